#pragma once
// What makes one kind of material receipt different from another: the tables it is
// stored in, whether its lines become stock lots, which register its gate-entry
// numbers go to, its duplicate refusals and its printed note. The receipt engine
// (receipt_engine.h) does the work that every kind shares; a receipt window names
// its kind and keeps only its own controls and captions.
//
// Column layouts come from the schema: a kind whose header or stock table holds a
// leading part of the fresh layout (the FOC tables) simply writes fewer columns.

#include <QString>

namespace receipts {

struct ReceiptKind {
    // Header, line and stock tables; columns in the fresh receipt's order.
    QString headerTable;
    QString detailTable;
    QString stockTable;

    // One stock lot per stored line, except lines of the item below.
    bool createsLots = true;
    // Item code (exact, as stored) whose lines are stored without a lot.
    QString noLotItem;

    // A gate-entry number already in the register refuses a new receipt; a kind that
    // registers its numbers adds the new one (and a changed one on update).
    bool registersGateEntry = true;
    // An invoice number already in the header table refuses a new receipt.
    bool refusesDuplicateInvoice = true;

    // Receipts with this code are checked line by line against their purchase order.
    QString orderCheckedCode;

    // Printing the last receipt: report command, parameter is the MRN No.
    int printCommand = 0;
    // The search window and the tab caption that selects this kind there.
    QString searchWindow;
    QString searchTab;
};

// Fresh material, domestic or imported: fresh_receipt, fresh_receipt_detail,
// stock_fresh, gate entries registered in geno.
const ReceiptKind& freshReceipt();

} // namespace receipts
