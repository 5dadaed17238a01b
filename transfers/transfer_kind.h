#pragma once
// What makes one kind of site transfer note different from another in what it stores:
// the gate passes it moves lines of, the tables it is stored in, the order and texts of
// its save checks, the form of the tag it leaves on each moved line and how it is
// printed and searched. The transfer-note engine (transfer_notes.h) does the rest, the
// same for every kind; what a window shows is its TransferWindowKind
// (transfer_window_kind.h).

#include "ui/column_role.h"
#include "ui/messages.h"
#include "ui/shared_messages.h"
#include "ui/window_variant.h"

#include <QList>
#include <QString>

namespace transfers {

using ui::ColumnRole;

// A save check of the kind's own order; the checks every kind shares follow them.
enum class Check {
    SameSite,     // Transfer By equals Transfer To
    HeaderFilled, // number, receiving site, its name and address
    DateFilled,   // transfer date
    FirstItem,    // row 1 holds an item code
    RowByRow,     // each line in turn: quantity filled, not 0, not taken twice
    ZeroQty,      // no line's quantity reads 0
    Duplicates,   // no issued line taken twice
};

struct TransferKind {
    // Gate passes whose lines the note moves.
    QString sourceHeader; // fresh_issued
    QString sourceDetail; // fresh_issued_detail
    // Lines are offered only from gate passes of the note's type (else of either type).
    bool linesOfNoteType = true;
    // The site lists hold only sites of gate passes of the note's type.
    bool sitesOfNoteType = true;
    // Lines carry an OK/FAULTY status chosen for the whole note.
    bool hasStatus = false;
    // The transport details are copied from note N-1 of the same type only.
    bool prefillOfNoteType = true;

    // Where the note is stored.
    QString headerTable;
    QString detailTable;

    // The save checks in order, and their texts.
    QList<Check> checks;
    QString sameSite;
    ui::Icon sameSiteIcon = ui::Icon::Information;
    QString fillHeader;
    QString fillDate;
    QString selectItem = ui::msg::SelectItem;
    QString fillQty;
    QString zeroQty;
    QString duplicate;
    // The duplicate test also compares the invoice number.
    bool duplicateByInvoice = false;
    // A refused first number.
    QString numberRefused;
    // The cell a stored line needs besides code, description and quantity.
    ColumnRole required = ColumnRole::Price;

    // The tag the save leaves on a moved gate-pass line: a line without a tag gets
    // "<no><after>" when setWhenAbsent, and any other gets ",<no><after>" appended.
    bool setWhenAbsent = false;
    QString tagAfter;

    // Printing and search.
    ui::StockKind searchStock = ui::StockKind::Fresh;
    int printCommand = 0;
};

inline const QString kNrgpType = QStringLiteral("NON RETURNABLE GATE PASS/CHALLAN");

const TransferKind& freshTransfer();
const TransferKind& srnTransfer();
const TransferKind& focTransfer();

} // namespace transfers
