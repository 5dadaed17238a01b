#include "issues/gate_pass_kind.h"
#include "ui/shared_messages.h"

namespace issues {

const StockMode& GatePassKind::mode(const QString& code) const
{
    const int i = modeIndex(code);
    return modes.at(i < 0 ? 0 : std::size_t(i));
}

int GatePassKind::modeIndex(const QString& code) const
{
    for (std::size_t i = 0; i < modes.size(); ++i)
        if (modes[i].code == code)
            return int(i);
    return -1;
}

std::vector<std::pair<QString, Field>> pricedLotRemade()
{
    return {{QStringLiteral("item_code"), Field::Code},
            {QStringLiteral("item_descreption"), Field::Description},
            {QStringLiteral("qty"), Field::Qty},
            {QStringLiteral("stock_value"), Field::Amount},
            {QStringLiteral("new_price"), Field::Price},
            {QStringLiteral("invoice_no"), Field::Ref},
            {QStringLiteral("uom"), Field::Uom},
            {QStringLiteral("mrnno"), Field::ReceiptMrn},
            {QStringLiteral("received_date"), Field::ReceiptDate}};
}

const GatePassKind& freshGatePass()
{
    static const GatePassKind kind = [] {
        GatePassKind k;
        k.headerTable = QStringLiteral("fresh_issued");
        k.detailTable = QStringLiteral("fresh_issued_detail");
        k.stockTypeColumn = QStringLiteral("stock_type");
        k.lockColumn = QStringLiteral("EDIT");

        LotSource fresh;
        fresh.table = QStringLiteral("stock_fresh");
        fresh.refColumn = QStringLiteral("invoice_no");
        fresh.priceColumn = QStringLiteral("new_price");
        fresh.mrnColumn = QStringLiteral("mrnno");
        fresh.receiptTable = QStringLiteral("fresh_receipt");
        fresh.receiptLinesTable = QStringLiteral("fresh_receipt_detail");
        fresh.orderBy = QStringLiteral("mrnno");
        fresh.recreate = pricedLotRemade();

        LotSource parts;
        parts.table = QStringLiteral("stock_cannablise");
        parts.idColumn = QStringLiteral("ID");
        parts.refColumn = QStringLiteral("ID");
        parts.priceColumn = QStringLiteral("new_price");
        parts.madeRecordTable = QStringLiteral("cannablise_issue");
        // The line's Ref is the lot's own ID, not its invoice: the invoice comes from the
        // lot as it was.
        parts.recreate = {{QStringLiteral("item_code"), Field::Code},
                          {QStringLiteral("item_descreption"), Field::Description},
                          {QStringLiteral("qty"), Field::Qty},
                          {QStringLiteral("new_price"), Field::Price},
                          {QStringLiteral("uom"), Field::Uom},
                          {QStringLiteral("mrnno"), Field::Mrn}};

        k.modes = {
            {QStringLiteral("1"), QStringLiteral("FRESH ISSUE"), fresh, false, true, {}},
            {QStringLiteral("2"), QStringLiteral("CANNABLISE ISSUE"), parts, false, true, {}},
            {QStringLiteral("3"), QStringLiteral("CANNABLISATION"), fresh, true, false, {}},
        };

        k.lineColumns = {{QStringLiteral("item_code"), Field::Code},
                         {QStringLiteral("item_descreption"), Field::Description},
                         {QStringLiteral("qty"), Field::Qty},
                         {QStringLiteral("price"), Field::Price},
                         {QStringLiteral("amount"), Field::Amount},
                         {QStringLiteral("invoice_no"), Field::Ref},
                         {QStringLiteral("uom"), Field::Uom},
                         {QStringLiteral("qtyr"), Field::Qtyr},
                         {QStringLiteral("mrnno"), Field::Mrn}};
        k.linesHavePrice = true;
        k.gridColumns = {{QStringLiteral("ITEM CODE"), Field::Code},       {QStringLiteral("ITEM DESCRIPTION"), Field::Description},
                         {QStringLiteral("RQTY."), Field::Qtyr},          {QStringLiteral("QTY."), Field::Qty},
                         {QStringLiteral("UNIT PRICE"), Field::Price},    {QStringLiteral("AMOUNT"), Field::Amount},
                         {QStringLiteral("INVOICE NO."), Field::Ref},     {QStringLiteral("UOM"), Field::Uom},
                         {QStringLiteral("MRN NO."), Field::Mrn}};
        k.numberUniqueAcrossTypes = false;

        k.numberTaken = ui::msg::NrgpNumberTaken;
        k.locked = QStringLiteral("ANOTHER USER IS LOCKING THIS NRGP ");
        k.editRefused = QStringLiteral("DCannablisation Not Allowed Call Admin for Enquiry");
        k.searchStock = ui::StockKind::Fresh;
        return k;
    }();
    return kind;
}

} // namespace issues
