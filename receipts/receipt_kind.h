#pragma once
// What makes one kind of material receipt different from another: the tables it is
// stored in, whether its lines become stock lots, which register its gate-entry
// numbers go to, its checks and refusals and its printed note. The receipt engine
// (receipt_engine.h) does the work that every kind shares; a receipt window names
// its kind and keeps only its own controls and captions.
//
// Column layouts come from the schema: a kind whose header or stock table holds a
// leading part of the fresh layout (the FOC tables) simply writes fewer columns, and
// lines and lots are written by column name, so a kind with columns of its own (the
// site returns' remarks and OK / FAULTY status) fills them from the same line values.

#include "ui/window_variant.h"
#include "receipts/receipt_lines.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace receipts {

// A header box that must be filled before a save, with the clerk's message.
struct RequiredBox {
    QString column;
    QString message;
    ui::Icon icon = ui::Icon::Warning;
};

struct ReceiptKind {
    // Header, line and stock tables.
    QString headerTable;
    QString detailTable;
    QString stockTable;
    // Lines whose status is "FAULTY" are stocked here instead (empty: the kind has
    // no status on its lines).
    QString faultyStockTable;
    // The document number that ties lines and lots to their header ("mrnno", "srnno").
    QString numberColumn = QStringLiteral("mrnno");

    // One stock lot per stored line, except lines of the item below.
    bool createsLots = true;
    // Item code (exact, as stored) whose lines are stored without a lot.
    QString noLotItem;
    // Item code offered first in the item list; with it every description is offered.
    QString shortItem = QStringLiteral("SHORT MTRL");
    // Table whose item codes and descriptions the item grid offers; empty: the item
    // master, whose descriptions bring their unit.
    QString itemListTable;

    // Lines carry a unit price (and value); otherwise an OK / FAULTY status.
    bool pricedLines = true;
    // Header duty amounts spread over the priced lines in proportion to their values,
    // and those that only raise the total including taxes (duty_spreading.h).
    QStringList spreadDuties;
    QStringList totalOnlyDuties;

    // A new receipt that would store no line is refused.
    bool needsLines = false;

    // Boxes a save needs filled, in the order they are checked.
    std::vector<RequiredBox> required;
    // Checks of the first grid row before the others (empty: none): no item named,
    // no quantity typed.
    QString firstLineNoItem;
    QString firstLineNoQty;

    // A gate-entry number already in the register refuses a new receipt; a kind that
    // registers its numbers adds the new one.
    bool registersGateEntry = true;
    // The refusal of a registered gate-entry number (empty: the fresh receipts' texts).
    QString duplicateGateEntry;
    // An update stores a changed gate-entry number (and registers it).
    bool updateRewritesGateEntry = true;
    // An invoice number already in the header table refuses a new receipt.
    bool refusesDuplicateInvoice = true;
    // Refusal of a first S No. or document number typed by hand that cannot be given,
    // naming the window's own number boxes.
    QString badNumbers;
    // Refusal of numbers already stored, and of an update whose receipt is gone.
    Refusal numbersTaken;
    Refusal updateNotFound;
    // Print-last with no receipt stored.
    QString lastNotFound;

    // Receipts with this code are checked line by line against their purchase order.
    QString orderCheckedCode;

    // Printing the last receipt: report command, parameter is the document number.
    int printCommand = 0;
    // The search window and the stock kind it searches for this kind.
    QString searchWindow;
    ui::StockKind searchStock = ui::StockKind::Fresh;
};

// Fresh material, domestic or imported: fresh_receipt, fresh_receipt_detail,
// stock_fresh, gate entries registered in geno. Every duty is spread over the lines.
const ReceiptKind& freshReceipt();
// Imported fresh material: the same tables; excise duty and C.E.D raise the total but
// are not spread over the lines.
const ReceiptKind& importedReceipt();
// Free-of-charge material: foc_receipt, foc_receipt_detail, stock_foc; the gate entry
// is checked against the register but not added to it.
const ReceiptKind& focReceipt();
// The kind a stored receipt of `kind` was received as, told by the origin its lots were
// stored with: domestic and imported receipts share their tables, not their spreading
// of the duties. "IMPORTED" lots are imported; "DOMESTIC" lots and lots without an
// origin (the fresh receipt window shown from the toolbar stores none) are domestic.
// Any other kind, or an origin that tells neither, is `kind` itself.
const ReceiptKind& receivedAs(const ReceiptKind& kind, const QString& lotOrigin);
// The kind a receipt of `kind` is spread as when the window shown as `windowOrigin`
// saves it: a new one, or a stored one without lots, as the window; a stored one with
// lots as it was received (receivedAs()).
const ReceiptKind& spreadAs(const ReceiptKind& kind, bool storedLots, const QString& lotOrigin,
                            const QString& windowOrigin);
// Site returns: srn_receipt, srn_receipt_detail, OK lines into stock_srn and FAULTY
// lines into srn_stock_faulty; gate entries registered in geno.
const ReceiptKind& srnReceipt();

} // namespace receipts
