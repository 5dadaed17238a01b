/*
 * Builds each receipt kind once, as a function-local static filled by a lambda on the first call,
 * so every caller and the engine's stored reference share one object that lives to the end of the
 * program. The imported and FOC kinds start from a copy of the fresh kind and change only what
 * differs; site returns start from the defaults. receivedAs() and spreadAs() choose between the
 * two fresh kinds by an origin text, comparing kinds by address.
 */
#include "receipts/receipt_engine.h"
#include "receipts/receipt_kind.h"
#include "ui/shared_messages.h"

namespace receipts {

const ReceiptKind& freshReceipt()
{
    static const ReceiptKind kind = [] {
        ReceiptKind k;
        k.headerTable = QStringLiteral("fresh_receipt");
        k.detailTable = QStringLiteral("fresh_receipt_detail");
        k.stockTable = QStringLiteral("stock_fresh");
        k.createsLots = true;
        // Lines of this item are stored without a stock lot; it is also the item the list offers
        // first.
        k.noLotItem = QStringLiteral("SHORT MTRL");
        k.spreadDuties = {QStringLiteral("custom_duty"), QStringLiteral("cess_on_custom"), QStringLiteral("upst"),
                          QStringLiteral("excise_duty"), QStringLiteral("cess_on_excise"), QStringLiteral("cst")};
        // Required boxes are checked in this order, so an empty S No. is reported before an empty
        // receipt date.
        for (const char* column : {"sno", "rdate", "mrnno", "geno", "invoice_no"})
            k.required.push_back({QLatin1String(column), msg::FillHeader, ui::Icon::Warning});
        k.registersGateEntry = true;
        k.refusesDuplicateInvoice = true;
        k.badNumbers = msg::BadNumbers;
        k.numbersTaken = {msg::NumbersTaken, ui::Icon::Information};
        // An update whose receipt is gone shows the MRN No. look-up's not-found text.
        k.updateNotFound = {lookupTexts(LookupKey::MrnNo, {}).notFound, ui::Icon::Error};
        k.lastNotFound = msg::LastMrnNotFound;
        k.orderCheckedCode = QStringLiteral("Vendor");
        k.printCommand = 7;
        k.searchWindow = QStringLiteral("Form8");
        k.searchStock = ui::StockKind::Fresh;
        return k;
    }();
    return kind;
}

const ReceiptKind& importedReceipt()
{
    static const ReceiptKind kind = [] {
        // Starts from the fresh kind, so it shares its tables, numbering refusals, order checks
        // and print command.
        ReceiptKind k = freshReceipt();
        k.spreadDuties = {QStringLiteral("custom_duty"), QStringLiteral("cess_on_custom"), QStringLiteral("upst"),
                          QStringLiteral("cst")};
        // Excise duty and its cess are moved out of the spread list, so they raise only the total
        // including taxes.
        k.totalOnlyDuties = {QStringLiteral("excise_duty"), QStringLiteral("cess_on_excise")};
        return k;
    }();
    return kind;
}

namespace {

// A fresh kind by the origin text; `none` for an empty one, `kind` for any other text.
const ReceiptKind& kindOfOrigin(const ReceiptKind& kind, const QString& originText, const ReceiptKind& none)
{
    // Only the two fresh statics themselves are told apart by origin; FOC and site-return kinds
    // come back unchanged.
    if (&kind != &freshReceipt() && &kind != &importedReceipt())
        return kind;
    const QString origin = originText.trimmed();
    if (origin.isEmpty())
        return none;
    // The origin is trimmed first, so an origin stored with surrounding spaces still matches.
    if (origin == ui::originText(ui::Origin::Imported))
        return importedReceipt();
    if (origin == ui::originText(ui::Origin::Domestic))
        return freshReceipt();
    return kind;
}

} // namespace

const ReceiptKind& receivedAs(const ReceiptKind& kind, const QString& lotOrigin)
{
    // An empty lot origin counts as domestic: `none` is the fresh kind.
    return kindOfOrigin(kind, lotOrigin, freshReceipt());
}

const ReceiptKind& spreadAs(const ReceiptKind& kind, bool storedLots, const QString& lotOrigin,
                            const QString& windowOrigin)
{
    // With stored lots, their origin decides: "IMPORTED" lots give importedReceipt() whatever the
    // window shows. Without lots, the window's origin decides, and an empty one keeps `kind`,
    // because `none` is `kind` here.
    return storedLots ? receivedAs(kind, lotOrigin) : kindOfOrigin(kind, windowOrigin, kind);
}

const ReceiptKind& focReceipt()
{
    // Fresh layout, leading columns only; no purchase-order checks, items offered
    // from FOC stock, the gate entry checked but never registered or rewritten.
    static const ReceiptKind kind = [] {
        // Copying the fresh kind keeps its spread duties, number refusals, search window and
        // last-not-found text.
        ReceiptKind k = freshReceipt();
        k.headerTable = QStringLiteral("foc_receipt");
        k.detailTable = QStringLiteral("foc_receipt_detail");
        k.stockTable = QStringLiteral("stock_foc");
        k.itemListTable = QStringLiteral("stock_foc");
        // The receipt date dates every lot: an empty one is asked for by name.
        k.required.clear();
        for (const char* column : {"sno", "mrnno", "geno", "invoice_no"})
            k.required.push_back({QLatin1String(column), msg::FillHeader, ui::Icon::Warning});
        // The receipt date is checked last and has its own message.
        k.required.push_back({QStringLiteral("rdate"), msg::FillReceiptDate, ui::Icon::Warning});
        k.firstLineNoItem = QStringLiteral("Please Select any Item ");
        k.firstLineNoQty = QStringLiteral("Quantity Should Not Be Blank");
        k.needsLines = true;
        k.registersGateEntry = false;
        k.duplicateGateEntry = msg::DuplicateGenoChanged;
        k.updateRewritesGateEntry = false;
        k.refusesDuplicateInvoice = false;
        k.orderCheckedCode.clear();
        k.printCommand = 8;
        k.searchStock = ui::StockKind::Foc;
        return k;
    }();
    return kind;
}

const ReceiptKind& srnReceipt()
{
    // One lot per line, "SHORT MTRL" included, in the stock table of its status.
    static const ReceiptKind kind = [] {
        // Starts from the defaults, so there are no spread duties, no order-checked code and no
        // no-lot item.
        ReceiptKind k;
        k.headerTable = QStringLiteral("srn_receipt");
        k.detailTable = QStringLiteral("srn_receipt_detail");
        k.stockTable = QStringLiteral("stock_srn");
        k.faultyStockTable = QStringLiteral("srn_stock_faulty");
        k.numberColumn = QStringLiteral("srnno");
        k.createsLots = true;
        k.itemListTable = QStringLiteral("stock_srn");
        // Lines carry an OK / FAULTY status instead of a price, and FAULTY lines go into the
        // faulty stock table.
        k.pricedLines = false;
        k.required = {
            {QStringLiteral("sno"), QStringLiteral("Please Fill Serial No."), ui::Icon::Warning},
            {QStringLiteral("geno"), QStringLiteral("Please Fill Gate Entry No."), ui::Icon::Information},
            {QStringLiteral("srnno"), QStringLiteral("Please Fill SRN No"), ui::Icon::Information},
            {QStringLiteral("site_id"), QStringLiteral("PLEASE FILL SITE ID AND NAME"), ui::Icon::Information}};
        k.firstLineNoItem = ui::msg::SelectItem;
        k.needsLines = true;
        // The gate entry is added to the register on a new save, but an update keeps the stored
        // one.
        k.registersGateEntry = true;
        k.duplicateGateEntry = msg::DuplicateGenoChanged;
        k.updateRewritesGateEntry = false;
        k.refusesDuplicateInvoice = false;
        k.badNumbers = msg::BadSrnNumbers;
        k.numbersTaken = {QStringLiteral("Duplicate SRN No. or SNO."), ui::Icon::Error};
        k.updateNotFound = {QStringLiteral("Record NOT Found"), ui::Icon::Information};
        k.lastNotFound = QStringLiteral("LAST SRN NO NOT FOUND");
        k.printCommand = 9;
        k.searchWindow = QStringLiteral("Form8");
        k.searchStock = ui::StockKind::Srn;
        return k;
    }();
    return kind;
}

} // namespace receipts
