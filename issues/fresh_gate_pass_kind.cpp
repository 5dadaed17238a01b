/*
 * Finds a gate-pass kind's stock modes by code and builds the fresh kind: its header and detail
 * tables, the two lot sources it issues from, three stock modes, how line roles map to detail
 * columns and grid heads, and its messages. The kind is built once in a function-local static and
 * returned by reference, so every caller shares one instance.
 */
#include "issues/gate_pass_kind.h"
#include "data/schema.h"
#include "ui/shared_messages.h"

namespace issues {

const StockMode& GatePassKind::mode(const QString& code) const
{
    // An unknown code falls back to the first mode, so modes must not be empty: at(0) on an empty
    // vector throws std::out_of_range.
    const int i = modeIndex(code);
    return modes.at(i < 0 ? 0 : std::size_t(i));
}

int GatePassKind::modeIndex(const QString& code) const
{
    // A linear search; if two modes share a code, the first one wins.
    for (std::size_t i = 0; i < modes.size(); ++i)
        if (modes[i].code == code)
            return int(i);
    return -1;
}

// The columns a used-up fresh lot is remade with, each filled from the line's value of that role;
// mrnno takes the line's receipt MRN, not its own MRN.
std::vector<std::pair<QString, ColumnRole>> pricedLotRemade()
{
    return {{QStringLiteral("item_code"), ColumnRole::Code},
            {QStringLiteral("item_descreption"), ColumnRole::Description},
            {QStringLiteral("qty"), ColumnRole::Qty},
            {QStringLiteral("new_price"), ColumnRole::Price},
            {QStringLiteral("invoice_no"), ColumnRole::Ref},
            {QStringLiteral("uom"), ColumnRole::Uom},
            {QStringLiteral("mrnno"), ColumnRole::ReceiptMrn},
            {QStringLiteral("received_date"), ColumnRole::ReceiptDate}};
}

const GatePassKind& freshGatePass()
{
    static const GatePassKind kind = [] {
        GatePassKind k;
        k.headerTable = QStringLiteral("fresh_issued");
        k.detailTable = QStringLiteral("fresh_issued_detail");
        k.stockTypeColumn = QStringLiteral("stock_type");
        k.lockColumn = QStringLiteral("EDIT");

        // Fresh lots are keyed by invoice number and listed in MRN order. With a receipt table
        // set, a used-up lot is rebuilt from its receipt and receipt lines; a line with no MRN
        // whose Ref is the opening invoice is taken as an opening lot with no receipt.
        LotSource fresh;
        fresh.table = QStringLiteral("stock_fresh");
        fresh.refColumn = QStringLiteral("invoice_no");
        fresh.priceColumn = QStringLiteral("new_price");
        fresh.mrnColumn = QStringLiteral("mrnno");
        fresh.receiptTable = QStringLiteral("fresh_receipt");
        fresh.receiptLinesTable = QStringLiteral("fresh_receipt_detail");
        fresh.openingRef = schema::kOpeningInvoice;
        fresh.orderBy = QStringLiteral("mrnno");
        fresh.recreate = pricedLotRemade();

        // Part lots name themselves by their ID, so the Ref and id columns agree. A give-back then
        // tries to restore the same ID and remaps the lines when another lot holds it, and a
        // used-up lot is found again in cannablise_issue by lot_id.
        LotSource parts;
        parts.table = QStringLiteral("stock_cannablise");
        parts.idColumn = QStringLiteral("ID");
        parts.refColumn = QStringLiteral("ID");
        parts.priceColumn = QStringLiteral("new_price");
        parts.madeRecordTable = QStringLiteral("cannablise_issue");
        // The line's Ref is the lot's own ID, not its invoice: the invoice comes from the
        // lot as it was.
        parts.recreate = {{QStringLiteral("item_code"), ColumnRole::Code},
                          {QStringLiteral("item_descreption"), ColumnRole::Description},
                          {QStringLiteral("qty"), ColumnRole::Qty},
                          {QStringLiteral("new_price"), ColumnRole::Price},
                          {QStringLiteral("uom"), ColumnRole::Uom},
                          {QStringLiteral("mrnno"), ColumnRole::Mrn}};

        // Codes 1 to 3 match the window's Option1 to Option3. The third mode issues from fresh
        // lots with both flags set the other way; it is the mode the window's parts panel and
        // split checks serve.
        k.modes = {
            {QStringLiteral("1"), QStringLiteral("FRESH ISSUE"), fresh, false, true, {}},
            {QStringLiteral("2"), QStringLiteral("CANNABLISE ISSUE"), parts, false, true, {}},
            {QStringLiteral("3"), QStringLiteral("CANNABLISATION"), fresh, true, false, {}},
        };

        // Line roles in stored column order: new lines are written in this order, with the item
        // code always written, and read back in this order with stn_no appended. An edit also
        // compares the lines role by role against those stored.
        k.lineColumns = {{QStringLiteral("item_code"), ColumnRole::Code},
                         {QStringLiteral("item_descreption"), ColumnRole::Description},
                         {QStringLiteral("qty"), ColumnRole::Qty},
                         {QStringLiteral("price"), ColumnRole::Price},
                         {QStringLiteral("amount"), ColumnRole::Amount},
                         {QStringLiteral("invoice_no"), ColumnRole::Ref},
                         {QStringLiteral("uom"), ColumnRole::Uom},
                         {QStringLiteral("qtyr"), ColumnRole::RequestedQty},
                         {QStringLiteral("mrnno"), ColumnRole::Mrn}};
        // Lines carry prices: each line must have a unit price, and the price and amount are then
        // overwritten from the lot taken.
        k.linesHavePrice = true;
        k.gridColumns = {{QStringLiteral("ITEM CODE"), ColumnRole::Code},
                         {QStringLiteral("ITEM DESCRIPTION"), ColumnRole::Description},
                         {QStringLiteral("RQTY."), ColumnRole::RequestedQty},
                         {QStringLiteral("QTY."), ColumnRole::Qty},
                         {QStringLiteral("UNIT PRICE"), ColumnRole::Price},
                         {QStringLiteral("AMOUNT"), ColumnRole::Amount},
                         {QStringLiteral("INVOICE NO."), ColumnRole::Ref},
                         {QStringLiteral("UOM"), ColumnRole::Uom},
                         {QStringLiteral("MRN NO."), ColumnRole::Mrn}};
        // Each type counts its own series: a taken number is checked within the type only, and the
        // previous pass is number minus 1 of the same type.
        k.numberUniqueAcrossTypes = false;
        // The site's contact follows the site in the box, none included: a correction to a
        // site without one never keeps the contact of the site the pass named before.
        k.editAlwaysColumns << QStringLiteral("contactperson") << QStringLiteral("contactno");

        k.numberTaken = ui::msg::NrgpNumberTaken;
        k.locked = QStringLiteral("ANOTHER USER IS LOCKING THIS NRGP ");
        k.editRefused = QStringLiteral("DCannablisation Not Allowed Call Admin for Enquiry");
        k.searchStock = ui::StockKind::Fresh;
        return k;
    }();
    return kind;
}

} // namespace issues
