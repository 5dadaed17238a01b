#pragma once
// What makes one receipt window different from another: the kind of receipt it
// stores, its item grid's columns, its lists' entries and its look-up messages. The
// window hands its controls by role (ReceiptControls, receipt_window.h) from its
// Designer form; ReceiptWindow does the rest.

#include "receipts/receipt_engine.h"
#include "receipts/receipt_kind.h"
#include "ui/column_role.h"

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace receipts {

using ui::ColumnRole;

struct GridColumn {
    QString heading;
    ColumnRole field;
    // Share of the grid's width, in parts of the sum of all shares.
    double share;
};

struct ReceiptWindowKind {
    const ReceiptKind* storage = nullptr;
    // Names the Form No. in the look-up messages ("FORM31", "FORM").
    QString formNoName;
    // Look-up messages of the keys whose texts are the kind's own.
    std::vector<std::pair<LookupKey, LookupTexts>> keyTexts;
    // The P.O. No. picks a purchase order with its lines; otherwise it is typed text
    // whose change empties the supplier boxes.
    bool orderPick = true;
    // A description picked from the list brings its unit ("CABLE - MTR").
    bool descriptionBringsUnit = true;
    // The main window's row menu of the item grid.
    QString rowMenu = QStringLiteral("flex2");
    std::vector<GridColumn> columns;
    // The PHASE entry the window opens with.
    QString defaultPhase;
    // Edit stays usable while a new receipt is entered (it drops that entry, after
    // asking). Where it does not, it is disabled in add mode as in edit mode, and the
    // look-ups, which act only while Edit is disabled, serve add mode too.
    bool editWhileAdding = true;
};

// The two fresh receipt windows.
const ReceiptWindowKind& domesticReceiptWindow();
const ReceiptWindowKind& importedReceiptWindow();
// The free-of-charge receipt window and the site-return receipt window.
const ReceiptWindowKind& focReceiptWindow();
const ReceiptWindowKind& srnReceiptWindow();

} // namespace receipts
