#pragma once
// What makes one kind of site transfer note different from another: the gate passes it
// moves lines of, the tables it is stored in, the grid and picker it shows, the order
// and texts of its save checks and the form of the tag it leaves on each moved line.
// The transfer-note engine (transfer_notes.h) and the window base (transfer_window.h)
// do the rest, the same for every kind.

#include "ui/window_variant.h"
#include "ui/messages.h"
#include "ui/shared_messages.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace transfers {

// What a grid column holds.
enum class Role { Code, Description, Rqty, Qty, Price, Amount, Invoice, Uom, Ref };

// A save check of the kind's own order; the checks every kind shares follow them.
enum class Check {
    SameSite,       // Transfer By equals Transfer To
    HeaderFilled,   // number, receiving site, its name and address
    DateFilled,     // transfer date
    FirstItem,      // row 1 holds an item code
    RowByRow,       // each line in turn: quantity filled, not 0, not taken twice
    ZeroQty,        // no line's quantity reads 0
    Duplicates,     // no issued line taken twice
};

struct TransferKind {
    QString form;                   // "Form13"
    QString title;                  // window caption

    // Gate passes whose lines the note moves.
    QString sourceHeader;           // fresh_issued
    QString sourceDetail;           // fresh_issued_detail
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

    // The grid: one role per column (an empty heading is allowed).
    QList<Role> columns;
    QStringList headings;
    // The picker: headings; entry text is the quantity.
    QStringList pickerHeadings;
    // Columns on which a double-click or Enter opens the picker.
    QList<int> pickerColumns;

    // Controls, by object name.
    QString typeLabel;              // hidden label showing the gate-pass type
    QString grid, picker;
    QString codeEditor, descriptionEditor, rqtyEditor, qtyEditor;   // rqtyEditor may be empty
    QString addNew, cancel, save, find, close;
    QString frame;
    QString numberBox, byCombo, toCombo, byName, byAddress, toName, toAddress, dateBox, phoneBox;
    QString okOption, faultyOption;     // hasStatus only
    // Header column -> control (text box, combo box or label) the save reads it from.
    QHash<QString, QString> headerControls;
    // The seven transport boxes the previous note prefills, in the order of its columns.
    QStringList transportBoxes;
    // Cancel and the end of a save leave the frame enabled.
    bool frameStaysEnabled = false;
    // Typing in the receiving site's box looks the site up at each change.
    bool toLookupOnEdit = false;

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
    Role required = Role::Price;

    // The tag the save leaves on a moved gate-pass line: a line without a tag gets
    // "<no><after>" when setWhenAbsent, and any other gets ",<no><after>" appended.
    bool setWhenAbsent = false;
    QString tagAfter;

    // Printing and search.
    ui::StockKind searchStock = ui::StockKind::Fresh;
    int printCommand = 0;
    QString popup;                  // the main window's row menu
};

inline const QString kNrgpType = QStringLiteral("NON RETURNABLE GATE PASS/CHALLAN");

const TransferKind& freshTransfer();
const TransferKind& srnTransfer();
const TransferKind& focTransfer();

} // namespace transfers
