/*
 * Builds the four receipt window kinds. Each public function keeps its kind in a function-local
 * static that is built on the first call and returned by reference, so a window can hold `const
 * ReceiptWindowKind&` for as long as it lives. The domestic and imported windows share
 * freshWindow() and freshColumns() and differ only in storage, Form No. name, site column, default
 * phase and, for domestic, Edit in add mode. The FOC and SRN kinds set their own columns, turn off
 * the order pick and the unit brought by a description, and name their own row menus.
 */
#include "receipts/receipt_window_kind.h"
#include "ui/shared_messages.h"

namespace receipts {

namespace {

// Shares add up to 8 without the site column, so ITEM DESCRIPTION (2) takes a quarter of the
// width. With the site column the sum is 9 and it takes 2/9.
std::vector<GridColumn> freshColumns(bool siteColumn)
{
    std::vector<GridColumn> columns{{QStringLiteral("ITEM CODE"), ColumnRole::Code, 1},
                                    {QStringLiteral("ITEM DESCRIPTION"), ColumnRole::Description, 2},
                                    {QStringLiteral("QTY"), ColumnRole::Qty, 0.5},
                                    {QStringLiteral("UNIT PRICE"), ColumnRole::Price, 0.5},
                                    {QStringLiteral("VALUE"), ColumnRole::Value, 1},
                                    {QStringLiteral("NEW-U-PRICE"), ColumnRole::NewPrice, 1},
                                    {QStringLiteral("AMOUNT"), ColumnRole::Amount, 1},
                                    {QStringLiteral("UOM"), ColumnRole::Uom, 1}};
    // SITE ID is appended after UOM, so it is always the last column when present.
    if (siteColumn)
        columns.push_back({QStringLiteral("SITE ID"), ColumnRole::Site, 1});
    return columns;
}

// A fresh receipt window: the fresh tables, its own grid and phase.
ReceiptWindowKind freshWindow(const ReceiptKind& storage, const QString& formNoName, bool siteColumn,
                              const QString& defaultPhase)
{
    // Fields not set here keep the struct's defaults: order pick on, description brings unit, row
    // menu "flex2", Edit usable while adding, and no kind-specific look-up texts.
    ReceiptWindowKind k;
    k.storage = &storage;
    k.formNoName = formNoName;
    k.columns = freshColumns(siteColumn);
    k.defaultPhase = defaultPhase;
    return k;
}

} // namespace

const ReceiptWindowKind& domesticReceiptWindow()
{
    // No site column: the site of a stored line stays with it, unseen, when this window
    // rewrites it.
    // Edit is disabled while a receipt is added, and the look-ups serve add mode too.
    static const ReceiptWindowKind kind = [] {
        ReceiptWindowKind k = freshWindow(freshReceipt(), QStringLiteral("FORM31"), false, QStringLiteral("0"));
        k.editWhileAdding = false;
        return k;
    }();
    return kind;
}

const ReceiptWindowKind& importedReceiptWindow()
{
    // Keeps editWhileAdding at its default (true), unlike the domestic window, and adds the SITE
    // ID column.
    static const ReceiptWindowKind kind =
        freshWindow(importedReceipt(), QStringLiteral("FORM"), true, QStringLiteral("2"));
    return kind;
}

const ReceiptWindowKind& focReceiptWindow()
{
    // A typed P.O. No.; items from FOC stock.
    static const ReceiptWindowKind kind = [] {
        ReceiptWindowKind k;
        k.storage = &focReceipt();
        k.formNoName = QStringLiteral("FORM 31");
        // The same roles and shares as a fresh grid without the site column (sum 8); only the
        // NEW-U-PRICE heading reads N-U-PRICE.
        k.columns = {{QStringLiteral("ITEM CODE"), ColumnRole::Code, 1},
                     {QStringLiteral("ITEM DESCRIPTION"), ColumnRole::Description, 2},
                     {QStringLiteral("QTY"), ColumnRole::Qty, 0.5},
                     {QStringLiteral("UNIT PRICE"), ColumnRole::Price, 0.5},
                     {QStringLiteral("VALUE"), ColumnRole::Value, 1},
                     {QStringLiteral("N-U-PRICE"), ColumnRole::NewPrice, 1},
                     {QStringLiteral("AMOUNT"), ColumnRole::Amount, 1},
                     {QStringLiteral("UOM"), ColumnRole::Uom, 1}};
        // With no order pick, the P.O. No. is typed, and a change to it empties the supplier
        // boxes.
        k.orderPick = false;
        k.descriptionBringsUnit = false;
        k.rowMenu = QStringLiteral("flex5");
        return k;
    }();
    return kind;
}

const ReceiptWindowKind& srnReceiptWindow()
{
    // A site instead of a purchase order, no prices or duties, each line OK or FAULTY.
    static const ReceiptWindowKind kind = [] {
        ReceiptWindowKind k;
        k.storage = &srnReceipt();
        // Only these three keys get SRN wording; the other keys fall back to the shared texts.
        // formNoName stays empty.
        k.keyTexts = {
            {LookupKey::SNo,
             {QStringLiteral("Please Enter Serial No."), QStringLiteral("Serial No. Not Found"), ui::Icon::None,
              ui::Icon::Information}},
            {LookupKey::MrnNo,
             {QStringLiteral("Please Enter SRN No."), ui::msg::SrnNotFound, ui::Icon::None, ui::Icon::Information}},
            {LookupKey::GeNo,
             {QStringLiteral("Please Enter GE No."), QStringLiteral("GE No. Not Found"), ui::Icon::None,
              ui::Icon::Information}}};
        // All six shares are 1, so each column gets one sixth of the width; no price, value or
        // amount columns exist.
        k.columns = {{QStringLiteral("ITEM CODE"), ColumnRole::Code, 1},
                     {QStringLiteral("ITEM DESCRIPTION"), ColumnRole::Description, 1},
                     {QStringLiteral("QUANTITY"), ColumnRole::Qty, 1},
                     {QStringLiteral("REMARKS"), ColumnRole::Remarks, 1},
                     {QStringLiteral("UOM"), ColumnRole::Uom, 1},
                     {QStringLiteral("OK / FAULTY"), ColumnRole::Status, 1}};
        k.orderPick = false;
        k.descriptionBringsUnit = false;
        k.rowMenu = QStringLiteral("flex4");
        return k;
    }();
    return kind;
}

} // namespace receipts
