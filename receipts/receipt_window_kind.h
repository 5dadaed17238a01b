#pragma once
// What makes one receipt window different from another: the kind of receipt it
// stores, its item grid's columns, its lists' entries, which duties it spreads, and the
// names of its controls in its form. ReceiptWindow (receipt_window.h) does the rest.

#include "receipts/receipt_engine.h"
#include "receipts/receipt_kind.h"

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace receipts {

// What a column of the item grid holds.
enum class LineField { Code, Description, Qty, UnitPrice, Value, NewPrice, Amount, Uom, Site, Remarks, Status };

struct GridColumn {
    QString heading;
    LineField field;
    // Share of the grid's width, in parts of the sum of all shares; 0 keeps the column
    // hidden (it still travels with its row, as a line's site does in windows without
    // a site column).
    double share;
};

// The control names of a receipt window's roles; the defaults are the fresh windows'.
// An empty name: the window has no such control (a window without a purchase order,
// duties or hidden captions).
struct ReceiptControls {
    QString addNew = QStringLiteral("Command2");
    QString edit = QStringLiteral("Command5");
    QString cancelNew = QStringLiteral("Command22");
    QString cancelEdit = QStringLiteral("Command1");
    QString saveNew = QStringLiteral("Command4");
    QString saveEdit = QStringLiteral("Command3");
    QString find = QStringLiteral("Command10");
    QString printLast = QStringLiteral("Command23");
    QString close = QStringLiteral("Command11");
    QString frame = QStringLiteral("Frame1");
    QString numberLabel = QStringLiteral("Label1");     // "MRN No.", handed to the search window
    QString loadedGeno = QStringLiteral("Label25");     // the G.E. No. as loaded (hidden)
    QString origin = QStringLiteral("Label28");         // shows the origin the window is opened as (hidden)
    QString grid = QStringLiteral("MSFlexGrid1");
    QString orderLines = QStringLiteral("ListView1");
    QString received = QStringLiteral("ListView2");
    QString codeEditor = QStringLiteral("Combo6");
    QString descriptionEditor = QStringLiteral("Combo10");
    QString textEditor = QStringLiteral("Text5");
    QString siteEditor;                                 // none unless the grid has a site column
    QString statusEditor;                               // none unless the grid has an OK / FAULTY column
    QString siteList;                                   // a receipt from a site: its list of site ids
    QString siteAddress;                                //   and the address the pick fills
    QString receiptCode = QStringLiteral("Combo7");
    QString orderNo = QStringLiteral("Combo5");
    QString supplierList;                               // none unless the supplier is picked from a list
    QString phase = QStringLiteral("Combo1");
    QString sno = QStringLiteral("Text2");
    QString mrnno = QStringLiteral("Text4");
    QString supplierName = QStringLiteral("Text6");
    QString supplierAddress = QStringLiteral("Text7");
    QString orderDate = QStringLiteral("Text34");
    QString currency = QStringLiteral("Text17");
    QString totalAmount = QStringLiteral("Text26");
    QString totalIncTaxes = QStringLiteral("Text25");

    // Header boxes by the header-table column they are stored in.
    std::vector<std::pair<QString, QString>> headerBoxes;
    // Key boxes: Enter in one of them, in edit mode, looks a stored receipt up.
    std::vector<std::pair<QString, LookupKey>> keyBoxes;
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
    // Duty amount boxes spread over the lines, and those that only raise the total.
    QStringList spreadDuties;
    QStringList totalOnlyDuties;
    ReceiptControls controls;
};

// The header boxes and key boxes of the fresh receipt windows (domestic and imported).
std::vector<std::pair<QString, QString>> freshHeaderBoxes();
std::vector<std::pair<QString, LookupKey>> freshKeyBoxes();

// The two fresh receipt windows.
const ReceiptWindowKind& domesticReceiptWindow();
const ReceiptWindowKind& importedReceiptWindow();
// The free-of-charge receipt window and the site-return receipt window.
const ReceiptWindowKind& focReceiptWindow();
const ReceiptWindowKind& srnReceiptWindow();

} // namespace receipts
