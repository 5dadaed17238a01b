#include "issues/gate_pass_kind.h"

namespace issues {

const GatePassKind& focGatePass()
{
    static const GatePassKind kind = [] {
        GatePassKind k;
        k.headerTable = QStringLiteral("foc_issued");
        k.detailTable = QStringLiteral("foc_issued_detail");
        k.stockTypeColumn.clear();
        k.lockColumn.clear();

        // A FOC lot is known by item, description, invoice and unit price; a used-up lot
        // is made again with the MRN and date of the FOC receipt of its invoice.
        LotSource foc;
        foc.table = QStringLiteral("stock_foc");
        foc.refColumn = QStringLiteral("invoice_no");
        foc.priceColumn = QStringLiteral("new_price");
        foc.receiptTable = QStringLiteral("foc_receipt");
        foc.recreate = {{QStringLiteral("item_code"), Field::Code},
                        {QStringLiteral("item_descreption"), Field::Description},
                        {QStringLiteral("qty"), Field::Qty},
                        {QStringLiteral("stock_value"), Field::Amount},
                        {QStringLiteral("new_price"), Field::Price},
                        {QStringLiteral("invoice_no"), Field::Ref},
                        {QStringLiteral("uom"), Field::Uom},
                        {QStringLiteral("mrnno"), Field::ReceiptMrn},
                        {QStringLiteral("received_date"), Field::ReceiptDate}};
        k.modes = {{QStringLiteral("1"), QStringLiteral("FOC ISSUE"), foc, false, true, {}}};

        k.lineColumns = {{QStringLiteral("item_code"), Field::Code},
                         {QStringLiteral("item_descreption"), Field::Description},
                         {QStringLiteral("qty"), Field::Qty},
                         {QStringLiteral("price"), Field::Price},
                         {QStringLiteral("amount"), Field::Amount},
                         {QStringLiteral("invoice_no"), Field::Ref},
                         {QStringLiteral("uom"), Field::Uom}};
        k.linesHavePrice = true;
        k.gridColumns = {{QStringLiteral("ITEM CODE"), Field::Code},     {QStringLiteral("ITEM DESCRIPTION"), Field::Description},
                         {QStringLiteral("QTY."), Field::Qty},          {QStringLiteral("UNIT PRICE"), Field::Price},
                         {QStringLiteral("AMOUNT"), Field::Amount},     {QStringLiteral("INVOICE NO."), Field::Ref},
                         {QStringLiteral("UOM"), Field::Uom}};
        k.listsNoLotItem = false;
        k.duplicateNewIgnoresDescription = true;
        k.newChecksIssueDate = false;
        k.copiesTransport = true;
        // Numbers count per type, and only the same type holds a number.
        k.numberUniqueAcrossTypes = false;
        k.editAlwaysColumns = {QStringLiteral("bilty_no"), QStringLiteral("chalan_no"),
                               QStringLiteral("vehicle_no"), QStringLiteral("vehicle_type"),
                               QStringLiteral("driver_name"), QStringLiteral("transporter"),
                               QStringLiteral("remarks"), QStringLiteral("form_info"),
                               QStringLiteral("req_no"), QStringLiteral("approx"),
                               QStringLiteral("lst"), QStringLiteral("cst"), QStringLiteral("reg")};

        k.shortage = QStringLiteral("Qty is Not sufficient already issued by another user qty name :- ");
        k.numberTaken = QStringLiteral("Please Select another NRGP No.");
        k.notFound = QStringLiteral("NRGP/RGP No. NOT FOUND");
        k.searchTab = QStringLiteral("&FOC");
        return k;
    }();
    return kind;
}

} // namespace issues
