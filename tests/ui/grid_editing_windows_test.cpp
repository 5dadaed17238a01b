// The shared date boxes and grid editing driven in the windows of every family, as a
// clerk drives them: a typed date kept when a tool button is clicked; Tab, Escape and
// Enter in the cell editors and lists of the receipt, gate-pass, transfer and
// purchase-order grids; an editor or list left open while its grid is emptied or
// refilled closes without writing. Every case runs on a fresh database file.

#include "data/sql.h"
#include "data/values.h"
#include "purchasing/purchase_order_window.h"
#include "receipts/foc_receipt_window.h"
#include "receipts/fresh_receipt_window.h"
#include "receipts/receipt_engine.h"
#include "receipts/receipt_kind.h"
#include "receipts/srn_receipt_window.h"
#include "tests/common/clerk_driver.h"
#include "tests/common/test_support.h"
#include "tests/issues/gate_pass_fixtures.h"
#include "tests/issues/gate_pass_window_driver.h"
#include "tests/receipts/receipt_fixtures.h"
#include "tests/receipts/receipt_window_driver.h"
#include "tests/transfers/transfer_fixtures.h"
#include "transfers/fresh_transfer_window.h"
#include "ui/flexgrid.h"
#include "ui/listview.h"
#include "ui/shell.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

using namespace receipt_driver;

namespace {

// The clerk's date, in the workstation's date form.
const QDate kTyped(2026, 12, 7);

// A click into a date box (which takes today's date, selected; a stored document's box
// keeps `shown`), then the date typed over it; then the focus goes elsewhere and comes
// back to the box, as it does around a message box, a popup or another window, and the
// box keeps the typed date.
void typeDate(QLineEdit* box, const QDate& date, const QString& shown = val::today())
{
    QTest::mouseClick(box, Qt::LeftButton);
    QCOMPARE(box->text(), shown);
    QApplication::processEvents(); // the box selects its text
    QTest::keyClicks(box, val::showDate(date));
    QWidget elsewhere;
    elsewhere.show();
    QApplication::setActiveWindow(&elsewhere);
    QApplication::setActiveWindow(box->window());
    QVERIFY(box->hasFocus());
    box->clearFocus();
    box->setFocus(Qt::OtherFocusReason);
    QVERIFY(box->hasFocus());
    QCOMPARE(box->text(), val::showDate(date));
}

// A FOC receipt's header typed as a clerk types it (S No. and MRN No. 1, G.E. No. GE1,
// invoice INV/1, the clerk's receipt date), then a click on Save.
void typeFocHeaderAndSave(const OpenReceiptWindow<Form2>& w)
{
    w.type("Text2", QStringLiteral("1"));
    w.type("Text4", QStringLiteral("1"));
    w.type("Text3", QStringLiteral("GE1"));
    w.type("Text8", QStringLiteral("INV/1"));
    typeDate(w.box("Text10"), kTyped);
    w.click("Command4");
}

QString stored(const QString& sql)
{
    return testing::value(sql).toString();
}

// The cell editor Enter opens on a cell.
QWidget* openEditor(ui::FlexGrid* g, int r, int c)
{
    testing::clickCell(g, r, c);
    QTest::keyClick(g, Qt::Key_Return);
    QWidget* editor = QApplication::focusWidget();
    return editor != g ? editor : nullptr;
}

// Tab, Escape and Enter in a grid's text-box editor: Tab writes what was typed and moves
// to the next cell (Backtab: the one before); Escape leaves the cell as it was; the
// focus never leaves the grid.
void expectTabAndEscape(ui::FlexGrid* g, int r, int col)
{
    QWidget* editor = openEditor(g, r, col);
    QVERIFY(editor);
    QTest::keyClicks(editor, QStringLiteral("7"));
    QTest::keyClick(editor, Qt::Key_Tab);
    QCOMPARE(g->text(r, col), QStringLiteral("7"));
    QVERIFY(!editor->isVisible());
    QVERIFY(g->hasFocus());
    QCOMPARE(g->col(), col + 1);
    QCOMPARE(openEditor(g, r, col), editor);
    QTest::keyClick(editor, Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(g->col(), col - 1);
    QCOMPARE(g->text(r, col), QStringLiteral("7"));
    QCOMPARE(openEditor(g, r, col), editor);
    QTest::keyClicks(editor, QStringLiteral("55"));
    QTest::keyClick(editor, Qt::Key_Escape);
    QVERIFY(!editor->isVisible());
    QVERIFY(g->hasFocus());
    QCOMPARE(g->text(r, col), QStringLiteral("7"));
    // Nor does the next editor show what Escape threw away.
    QTest::keyClick(g, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), editor);
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(g->text(r, col), QStringLiteral("7"));
    QVERIFY(g->hasFocus());
    // Tab in the grid itself moves along its cells.
    QTest::keyClick(g, Qt::Key_Tab);
    QVERIFY(g->hasFocus());
    QCOMPARE(g->col(), col + 1);
}

// Form13 showing its lines of site A: CBL (10 and 7) and SW (3), issued on NRGP 5 and 6.
struct TransferDesk {
    QPointer<Form13> w = new Form13;
    TransferDesk()
    {
        const transfers::TransferKind& k = w->kind();
        using namespace fixtures;
        gatePass(k, 5, kNrgp, QStringLiteral("A"), QStringLiteral("111"));
        gatePass(k, 6, kNrgp, QStringLiteral("A"), QStringLiteral("111"));
        issuedLine(k, 5, kNrgp, QStringLiteral("CBL"), 10);
        issuedLine(k, 5, kNrgp, QStringLiteral("SW"), 3);
        issuedLine(k, 6, kNrgp, QStringLiteral("CBL"), 7);
        w->setVariant(ui::PassType::Nrgp);
        w->resize(1340, 600);
        w->show();
        QApplication::setActiveWindow(w);
        QTest::mouseClick(get<QToolButton>("Command2"), Qt::LeftButton);
        testing::pickFromList(get<QComboBox>("Combo2"), QStringLiteral("A"));
    }
    ~TransferDesk() { delete w.data(); }
    template <class T = QWidget> T* get(const char* name) const { return testing::child<T>(w, name); }
    ui::FlexGrid* grid() const { return get<ui::FlexGrid>("MSFlexGrid1"); }
    int col(ui::ColumnRole role) const { return int(w->windowKind().columns.indexOf(role)); }
    // CBL typed into row 1 and Enter on its quantity: the picker of issued lines opens.
    ui::ListView* openPicker() const;
};

ui::ListView* TransferDesk::openPicker() const
{
    ui::FlexGrid* g = grid();
    auto* picker = get<ui::ListView>("ListView1");
    typeCell(g, 1, col(ui::ColumnRole::Code), QStringLiteral("CBL"));
    typeCell(g, 1, col(ui::ColumnRole::Description), QStringLiteral("CBL DESC"));
    testing::clickCell(g, 1, col(ui::ColumnRole::Qty));
    QTest::keyClick(g, Qt::Key_Return);
    return picker->isVisible() ? picker : nullptr;
}

// Form12 opened from its menu, Add New.
struct IssueDesk : gate_pass_driver::Desk {
    QWidget* w = nullptr;
    IssueDesk()
    {
        testing::insertRow("sitemaster", {"S1", "North yard", "Gate 2"});
        gate_pass_fixtures::freshLot("CBL-04", "CABLE 4 CORE", 10, 25, "INV/8", 15, "MTR");
        w = open("fi", QStringLiteral("Form12"));
        gate_pass_driver::click(w, "Command2");
    }
    ui::FlexGrid* grid() const { return gate_pass_driver::get<ui::FlexGrid>(w, "MSFlexGrid1"); }
    ui::ListView* lots() const { return gate_pass_driver::get<ui::ListView>(w, "ListView1"); }
    // The cable's code and description typed into row 1, and Enter on its quantity: the
    // lot list opens.
    void openLotList();
};
enum { IssueCode, IssueDescription, IssueRqty, IssueQty };

void IssueDesk::openLotList()
{
    ui::FlexGrid* g = grid();
    typeCell(g, 1, IssueCode, QStringLiteral("CBL-04"));
    typeCell(g, 1, IssueDescription, QStringLiteral("CABLE 4 CORE"));
    testing::clickCell(g, 1, IssueQty);
    QTest::keyClick(g, Qt::Key_Return);
    QVERIFY(lots()->isVisible());
}

// Form1, shown, Add Record pressed.
struct OrderDesk {
    QPointer<purchasing::Form1> w = new purchasing::Form1;
    OrderDesk()
    {
        w->show();
        QApplication::setActiveWindow(w);
        QTest::mouseClick(get<QPushButton>("Command16"), Qt::LeftButton);
    }
    ~OrderDesk() { delete w.data(); }
    template <class T = QWidget> T* get(const char* name) const { return testing::child<T>(w, name); }
    ui::FlexGrid* grid() const { return get<ui::FlexGrid>("MSFlexGrid1"); }
};
enum { OrderCode, OrderDescription, OrderUom, OrderQty, OrderPrice };

} // namespace

class GridEditingWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void typedDateIsStoredWhenSaveIsClicked();
    void tabAndEscapeInEachGrid();
    void escapeClosesLotListAndPicker();
    void tabClosesLotListsInTheGrid();
    void listBoxesKeepWhatIsTyped();
    void refilledReceiptGridDropsTheOpenEditor();
    void emptiedGridsCloseEditorsAndLists();
    void listEditorKeepsTheFocusAroundItsList_data();
    void listEditorKeepsTheFocusAroundItsList();
};

// A date typed into a date box and then a click on the Save tool button: the typed date
// is stored, on the FOC receipt (Receipt Date), the domestic receipt's update (Invoice
// Date) and the SRN receipt (Receipt Date).
void GridEditingWindowsTest::typedDateIsStoredWhenSaveIsClicked()
{
    const QString iso = kTyped.toString(Qt::ISODate);
    {
        testing::Fixture f;
        OpenReceiptWindow<Form2> w;
        w.click("Command2");
        ui::FlexGrid* g = w.grid();
        typeCell(g, 1, ColCode, QStringLiteral("SW-02"));
        typeCell(g, 1, ColDescription, QStringLiteral("SWITCH"));
        typeCell(g, 1, ColQty, QStringLiteral("4"));
        typeCell(g, 1, ColUnitPrice, QStringLiteral("25"));
        typeFocHeaderAndSave(w);
        QCOMPARE(f.messages.texts(), QStringList());
        QCOMPARE(stored(QStringLiteral("SELECT rdate FROM foc_receipt")), iso);
    }
    {
        testing::Fixture f;
        seedMasters();
        receipts::SaveOutcome out =
            receipts::ReceiptEngine(receipts::freshReceipt())
                .saveNew(receipt_fixtures::header(),
                         {receipt_fixtures::line(QStringLiteral("CBL-04"), QStringLiteral("CABLE 4 CORE"),
                                                 QStringLiteral("4"), QStringLiteral("25"))});
        QVERIFY(out.saved);
        OpenReceiptWindow<Form10> w;
        w.click("Command5");
        w.type("Text4", QStringLiteral("15"));
        w.enter("Text4");
        QCOMPARE(w.grid()->text(1, ColCode), QStringLiteral("CBL-04"));
        typeDate(w.box("Text1"), kTyped, QString()); // received without an invoice date
        w.click("Command3");
        QCOMPARE(f.messages.texts(), QStringList());
        QCOMPARE(stored(QStringLiteral("SELECT invoice_date FROM fresh_receipt WHERE mrnno = 15")), iso);
    }
    {
        testing::Fixture f;
        testing::insertRow(QStringLiteral("sitemaster"), {QStringLiteral("SITE-N"), QStringLiteral("NORTH YARD")});
        testing::insertRow(QStringLiteral("stock_srn"),
                           {QStringLiteral("SW-01"),
                            QStringLiteral("SWITCH"),
                            1.0,
                            {},
                            QStringLiteral("NOS"),
                            QStringLiteral("OK"),
                            1});
        OpenReceiptWindow<Form11> w(std::nullopt);
        w.click("Command12");
        w.type("Text1", QStringLiteral("1"));
        w.type("Text27", QStringLiteral("1"));
        w.type("Text28", QStringLiteral("GE1"));
        QTest::keyClick(w.combo("Combo1"), Qt::Key_Down);
        ui::FlexGrid* g = w.grid("MSFlexGrid2");
        QWidget* codes = openEditor(g, 1, 0); // the SRN stock's codes, after "SHORT MTRL"
        QVERIFY(codes);
        QTest::keyClick(codes, Qt::Key_Down);
        QTest::keyClick(codes, Qt::Key_Down);
        QTest::keyClick(codes, Qt::Key_Return);
        QCOMPARE(g->text(1, 0), QStringLiteral("SW-01"));
        typeCell(g, 1, 1, QStringLiteral("SWITCH"));
        typeCell(g, 1, 2, QStringLiteral("2"));
        QWidget* status = openEditor(g, 1, 5);
        QVERIFY(status);
        QTest::keyClick(status, Qt::Key_Down);
        QTest::keyClick(status, Qt::Key_Return);
        QCOMPARE(g->text(1, 5), QStringLiteral("OK"));
        typeDate(w.box("Text2"), kTyped);
        w.click("Command1");
        QCOMPARE(f.messages.texts().join(QLatin1Char('|')), QString());
        QCOMPARE(stored(QStringLiteral("SELECT rdate FROM srn_receipt")), iso);
    }
}

// Tab writes a text-box editor as Enter does and moves on; Escape leaves the cell as it
// was; a list editor's typed code is written by Tab too. In the receipt, gate-pass,
// transfer and purchase-order grids; after it all the entry is still there.
void GridEditingWindowsTest::tabAndEscapeInEachGrid()
{
    {
        testing::Fixture f;
        OpenReceiptWindow<Form2> w;
        w.click("Command2");
        ui::FlexGrid* g = w.grid();
        expectTabAndEscape(g, 1, ColQty);
        QWidget* codes = openEditor(g, 1, ColCode);
        QVERIFY(codes);
        QTest::keyClicks(codes, QStringLiteral("SW-02"));
        QTest::keyClick(codes, Qt::Key_Tab);
        QCOMPARE(g->text(1, ColCode), QStringLiteral("SW-02"));
        QCOMPARE(g->col(), int(ColDescription));
        QVERIFY(w.get<QFrame>("Frame1")->isEnabled()); // still entering
        QVERIFY(f.messages.texts().isEmpty());
    }
    {
        testing::Fixture f;
        IssueDesk d;
        ui::FlexGrid* g = d.grid();
        QWidget* codes = openEditor(g, 1, IssueCode);
        QVERIFY(codes);
        QTest::keyClicks(codes, QStringLiteral("CBL-04"));
        QTest::keyClick(codes, Qt::Key_Tab);
        QCOMPARE(g->text(1, IssueCode), QStringLiteral("CBL-04"));
        QCOMPARE(g->col(), int(IssueDescription));
        typeCell(g, 1, IssueDescription, QStringLiteral("CABLE 4 CORE"));
        expectTabAndEscape(g, 1, IssueRqty);
        QVERIFY(gate_pass_driver::get<QFrame>(d.w, "Frame1")->isEnabled());
    }
    {
        testing::Fixture f;
        TransferDesk d;
        expectTabAndEscape(d.grid(), 1, d.col(ui::ColumnRole::RequestedQty));
    }
    {
        testing::Fixture f;
        OrderDesk d;
        ui::FlexGrid* g = d.grid();
        expectTabAndEscape(g, 1, OrderQty);
        // The item code: typed, thrown away by Escape, typed again and written by Tab.
        auto* codes = d.get<QComboBox>("Combo2");
        QCOMPARE(openEditor(g, 1, OrderCode), codes);
        QTest::keyClicks(codes, QStringLiteral("AB"));
        QTest::keyClick(codes, Qt::Key_Escape);
        QVERIFY(!codes->isVisible());
        QCOMPARE(g->text(1, OrderCode), QString());
        QCOMPARE(openEditor(g, 1, OrderCode), codes);
        QCOMPARE(codes->currentText(), QString());
        QTest::keyClicks(codes, QStringLiteral("ABC"));
        QTest::keyClick(codes, Qt::Key_Tab);
        QCOMPARE(g->text(1, OrderCode), QStringLiteral("ABC"));
        QCOMPARE(g->col(), int(OrderDescription));
        QVERIFY(f.messages.texts().isEmpty());
    }
}

// Escape in the gate pass's lot list, and Escape, Tab or Backtab in the transfer note's
// picker, closes it with nothing picked; the grid keeps the focus.
void GridEditingWindowsTest::escapeClosesLotListAndPicker()
{
    {
        testing::Fixture f;
        IssueDesk d;
        ui::FlexGrid* g = d.grid();
        d.openLotList();
        QTest::keyClick(d.lots(), Qt::Key_Escape);
        QVERIFY(!d.lots()->isVisible());
        QVERIFY(g->hasFocus());
        QCOMPARE(g->text(1, IssueQty), QString());
        // Enter opens it again, and Enter there picks the lot.
        QTest::keyClick(g, Qt::Key_Return);
        QTest::keyClick(d.lots(), Qt::Key_Return);
        QCOMPARE(g->text(1, IssueQty), QStringLiteral("10"));
    }
    // The picker closes so on Tab and Backtab too.
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Tab, Qt::Key_Backtab}) {
        testing::Fixture f;
        TransferDesk d;
        ui::FlexGrid* g = d.grid();
        ui::ListView* picker = d.openPicker();
        QVERIFY(picker);
        QTest::keyClick(picker, key);
        QVERIFY(!picker->isVisible());
        QVERIFY(g->hasFocus());
        // Moving on takes nothing from the closed picker.
        testing::clickCell(g, 2, d.col(ui::ColumnRole::Code));
        QCOMPARE(g->text(1, d.col(ui::ColumnRole::Qty)), QString());
        QVERIFY(f.messages.texts().isEmpty());
    }
}

// Tab or Backtab in an open lot list of every gate-pass kind closes it unpicked as Escape
// does; the focus stays in the grid, and Enter then acts on the grid, never on a tool
// button of the window.
void GridEditingWindowsTest::tabClosesLotListsInTheGrid()
{
    {
        testing::Fixture f;
        IssueDesk d;
        ui::FlexGrid* g = d.grid();
        for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
            d.openLotList();
            QTest::keyClick(d.lots(), key);
            QVERIFY(!d.lots()->isVisible());
            QVERIFY(g->hasFocus());
            QCOMPARE(g->text(1, IssueQty), QString());
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(d.lots()->isVisible()); // Enter opened the list again, nothing else
        QTest::keyClick(d.lots(), Qt::Key_Return);
        QCOMPARE(g->text(1, IssueQty), QStringLiteral("10"));
        QVERIFY(f.messages.texts().isEmpty());
    }
    // The site-return (OK stock) and free-of-charge passes: their lot lists close on Tab
    // too.
    struct Kind {
        const char* menu;
        const char* form;
        const char* add;
        const char* grid;
        const char* lots;
        int qty;
    };
    for (const Kind& k : {Kind{"si", "Form9", "Command7", "MSFlexGrid2", "ListView2", 2},
                          Kind{"oi", "Form3", "Command2", "MSFlexGrid1", "ListView1", 2}}) {
        testing::Fixture f;
        testing::insertRow("stock_srn", {"IT-1", "PUMP", 4.0, QVariant(), "NOS", "OK", 3, "2008-01-01"});
        testing::insertRow(
            "stock_foc",
            {"IT-1", "PUMP", "VENDOR", 8.0, 2.5, 20.0, 2.5, "F/1", QVariant(), QVariant(), "NOS", 21, "2008-05-02"});
        gate_pass_driver::Desk d;
        QWidget* w = d.open(k.menu, QString::fromLatin1(k.form));
        QVERIFY(w);
        gate_pass_driver::click(w, k.add);
        if (QLatin1String(k.form) == QLatin1String("Form9"))
            gate_pass_driver::choose(w, "Option1");
        auto* g = gate_pass_driver::get<ui::FlexGrid>(w, k.grid);
        auto* lots = gate_pass_driver::get<ui::ListView>(w, k.lots);
        typeCell(g, 1, 0, QStringLiteral("IT-1"));
        typeCell(g, 1, 1, QStringLiteral("PUMP"));
        testing::clickCell(g, 1, k.qty);
        QTest::keyClick(g, Qt::Key_Return);
        QVERIFY2(lots->isVisible(), k.form);
        QTest::keyClick(lots, Qt::Key_Tab);
        QVERIFY2(!lots->isVisible(), k.form);
        QVERIFY2(g->hasFocus(), k.form);
        QCOMPARE(g->text(1, k.qty), QString());
    }
}

// The start of a listed entry typed into a list box stays as typed when Tab or Enter
// follows, and so does a listed entry typed in other letter case, and the list keeps its
// entries: a gate pass's Site ID (header) and ITEM CODE (cell editor), a transfer note's
// item code, and a FOC receipt line, which is stored as typed.
void GridEditingWindowsTest::listBoxesKeepWhatIsTyped()
{
    {
        testing::Fixture f;
        IssueDesk d;
        auto* site = gate_pass_driver::get<QComboBox>(d.w, "Combo5");
        QCOMPARE(site->count(), 1);
        for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Return}) {
            testing::typeOver(site, QStringLiteral("S"));
            QTest::keyClick(site, key);
            QCOMPARE(site->currentText(), QStringLiteral("S"));
            QCOMPARE(site->count(), 1);
        }
        ui::FlexGrid* g = d.grid();
        for (const QString& typed : {QStringLiteral("CBL"), QStringLiteral("cbl-04")}) {
            auto* codes = qobject_cast<QComboBox*>(openEditor(g, 1, IssueCode));
            QVERIFY(codes);
            const int listed = codes->count();
            QVERIFY(listed > 0);
            QTest::keyClicks(codes, typed);
            QTest::keyClick(codes, Qt::Key_Return);
            QCOMPARE(g->text(1, IssueCode), typed);
            QCOMPARE(codes->count(), listed);
        }
    }
    {
        testing::Fixture f;
        TransferDesk d;
        ui::FlexGrid* g = d.grid();
        const int code = d.col(ui::ColumnRole::Code);
        QWidget* codes = openEditor(g, 1, code);
        QVERIFY(codes);
        QTest::keyClicks(codes, QStringLiteral("C"));
        QTest::keyClick(codes, Qt::Key_Tab);
        QCOMPARE(g->text(1, code), QStringLiteral("C"));
    }
    {
        testing::Fixture f;
        testing::insertRow(QStringLiteral("stock_foc"),
                           {QStringLiteral("CEM-50"), QStringLiteral("CEMENT BAG 50KG - BAG"), 5.0});
        OpenReceiptWindow<Form2> w;
        w.click("Command2");
        ui::FlexGrid* g = w.grid();
        for (const auto& [col, typed] : {std::pair{int(ColCode), QStringLiteral("CEM")},
                                         std::pair{int(ColDescription), QStringLiteral("CEMENT BAG 50KG")}}) {
            QWidget* editor = openEditor(g, 1, col);
            QVERIFY(editor);
            QTest::keyClicks(editor, typed);
            QTest::keyClick(editor, Qt::Key_Tab);
            QCOMPARE(g->text(1, col), typed);
        }
        typeCell(g, 1, ColQty, QStringLiteral("4"));
        typeCell(g, 1, ColUnitPrice, QStringLiteral("25"));
        typeFocHeaderAndSave(w);
        QCOMPARE(f.messages.texts().join(QLatin1Char('|')), QString());
        QCOMPARE(stored(QStringLiteral("SELECT item_code || '|' || item_descreption FROM foc_receipt_detail")),
                 QStringLiteral("CEM|CEMENT BAG 50KG"));
        QCOMPARE(testing::value(QStringLiteral("SELECT COUNT(*) FROM stock_foc")).toInt(), 2);
    }
}

// A quantity typed but not entered, then the receipt code changed, the order picked and
// a line copied: the copied line keeps its own quantity and value when the clerk clicks
// another cell.
void GridEditingWindowsTest::refilledReceiptGridDropsTheOpenEditor()
{
    testing::Fixture f;
    seedMasters();
    OpenReceiptWindow<Form10> w;
    w.click("Command2");
    ui::FlexGrid* g = w.grid();
    QWidget* qty = openEditor(g, 1, ColQty);
    QVERIFY(qty);
    QTest::keyClicks(qty, QStringLiteral("55"));
    auto* code = w.get<QComboBox>("Combo7");
    QTest::keyClick(code, Qt::Key_Up);
    QCOMPARE(code->currentText(), QStringLiteral("Vendor"));
    QTest::keyClicks(w.get<QComboBox>("Combo5")->lineEdit(), QStringLiteral("PO/12"));
    doubleClickRow(w.list("ListView1"), 0);
    QVERIFY(!qty->isVisible());
    clickCell(g, 1, ColUom);
    QCOMPARE(g->text(1, ColQty), QStringLiteral("10"));
    QCOMPARE(g->text(1, ColValue), QStringLiteral("250"));
    // Nor does the next quantity editor open with the 55.
    QCOMPARE(openEditor(g, 1, ColQty), qty);
    QCOMPARE(qobject_cast<QLineEdit*>(qty)->text(), QString());
    // A line added from the row menu writes the open editor first: nothing typed is lost.
    QTest::keyClicks(qty, QStringLiteral("8"));
    const int rows = g->rows();
    QTest::mousePress(g->viewport(), Qt::RightButton, {}, cellCentre(g, 1, ColCode));
    ui::popups().menu(QStringLiteral("flex2"))->findChild<QAction*>(QStringLiteral("anr1"))->trigger();
    QCOMPARE(g->rows(), rows + 1);
    QCOMPARE(g->text(1, ColQty), QStringLiteral("8"));
}

// An editor or list open while its grid is emptied closes unwritten: the gate pass's
// mode change (editor and lot list), the transfer note's Cancel and the purchase
// order's Undo, each followed by a fresh entry and a click on another cell.
void GridEditingWindowsTest::emptiedGridsCloseEditorsAndLists()
{
    {
        testing::Fixture f;
        IssueDesk d;
        ui::FlexGrid* g = d.grid();
        d.openLotList();
        gate_pass_driver::choose(d.w, "Option2"); // cannibalised parts: the lines go
        QVERIFY(!d.lots()->isVisible());
        gate_pass_driver::choose(d.w, "Option1");
        QWidget* codes = openEditor(g, 1, IssueCode);
        QVERIFY(codes);
        QTest::keyClicks(codes, QStringLiteral("CBL-04"));
        gate_pass_driver::choose(d.w, "Option2");
        QVERIFY(!codes->isVisible());
        testing::clickCell(g, 2, IssueRqty);
        QCOMPARE(g->text(1, IssueCode), QString());
        QCOMPARE(g->text(1, IssueQty), QString());
    }
    {
        testing::Fixture f;
        TransferDesk d;
        ui::FlexGrid* g = d.grid();
        QWidget* codes = openEditor(g, 1, d.col(ui::ColumnRole::Code));
        QVERIFY(codes);
        QTest::keyClicks(codes, QStringLiteral("SW"));
        QTest::mouseClick(d.get<QToolButton>("Command22"), Qt::LeftButton);
        QTest::mouseClick(d.get<QToolButton>("Command2"), Qt::LeftButton);
        QVERIFY(!codes->isVisible());
        testing::clickCell(g, 2, d.col(ui::ColumnRole::Code));
        QCOMPARE(g->text(1, d.col(ui::ColumnRole::Code)), QString());
    }
    {
        testing::Fixture f;
        OrderDesk d;
        ui::FlexGrid* g = d.grid();
        QWidget* description = openEditor(g, 1, OrderDescription);
        QVERIFY(description);
        QTest::keyClicks(description, QStringLiteral("BOLT"));
        QTest::mouseClick(d.get<QPushButton>("Command3"), Qt::LeftButton);
        QTest::mouseClick(d.get<QPushButton>("Command16"), Qt::LeftButton);
        QVERIFY(!description->isVisible());
        testing::clickCell(g, 1, OrderQty);
        QCOMPARE(g->text(1, OrderDescription), QString());
    }
}

// How the clerk closes a list editor's open list.
enum class ListClosed { ClickBackInEditor, Escape, Pick };
Q_DECLARE_METATYPE(ListClosed)

void GridEditingWindowsTest::listEditorKeepsTheFocusAroundItsList_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("addNew");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<ListClosed>("closed");
    const struct {
        const char *menu, *form, *addNew, *grid;
    } windows[] = {
        {"fr", "Form10", "Command2", "MSFlexGrid1"},     {"fri", "Form101", "Command2", "MSFlexGrid1"},
        {"sr", "Form11", "Command12", "MSFlexGrid2"},    {"or", "Form2", "Command2", "MSFlexGrid1"},
        {"fi", "Form12", "Command2", "MSFlexGrid1"},     {"si", "Form9", "Command7", "MSFlexGrid2"},
        {"oi", "Form3", "Command2", "MSFlexGrid1"},      {"STN", "Form13", "Command2", "MSFlexGrid1"},
        {"STNSRN", "Form14", "Command7", "MSFlexGrid2"}, {"STNFOC", "Form15", "Command2", "MSFlexGrid1"},
        {"po1", "Form1", "Command16", "MSFlexGrid1"},
    };
    const std::pair<const char*, ListClosed> closes[] = {
        {"click back", ListClosed::ClickBackInEditor}, {"Escape", ListClosed::Escape}, {"pick", ListClosed::Pick}};
    for (const auto& w : windows)
        for (const auto& [how, closed] : closes)
            QTest::addRow("%s, %s", w.form, how)
                << QString::fromLatin1(w.menu) << QString::fromLatin1(w.form) << QString::fromLatin1(w.addNew)
                << QString::fromLatin1(w.grid) << closed;
}

// The item code's list editor, in a newly opened window: its list opened by the arrow
// takes the focus from it the way a window system does the first time (a popup's focus
// change, then a second one handing the focus to the list), and closes by a click back in
// the editor, Escape or a pick. The editor has the focus again and what the clerk types
// goes into it.
void GridEditingWindowsTest::listEditorKeepsTheFocusAroundItsList()
{
    QFETCH(QString, menu);
    QFETCH(QString, form);
    QFETCH(QString, addNew);
    QFETCH(QString, grid);
    QFETCH(ListClosed, closed);
    testing::Fixture f;
    testing::insertRow("sitemaster", {"S1", "North yard", "Gate 2"});
    gate_pass_driver::Desk desk;
    QWidget* w = desk.open(menu.toLatin1().constData(), form);
    QVERIFY(w);
    QTest::mouseClick(gate_pass_driver::get<QAbstractButton>(w, addNew.toLatin1().constData()), Qt::LeftButton);
    auto* g = gate_pass_driver::get<ui::FlexGrid>(w, grid.toLatin1().constData());
    int code = 0;
    while (code < g->cols() && g->text(0, code).trimmed() != QLatin1String("ITEM CODE"))
        ++code;
    QVERIFY(code < g->cols());
    auto* editor = qobject_cast<QComboBox*>(openEditor(g, 1, code));
    QVERIFY(editor);
    // A list opens only with an entry in it; which entries it lists is no matter here.
    if (editor->count() == 0)
        editor->addItem(QStringLiteral("MOTOR-01"));

    testing::openListWithMouse(editor);
    QAbstractItemView* list = editor->view();
    QFocusEvent handedToList(QEvent::FocusOut, Qt::OtherFocusReason);
    QApplication::sendEvent(editor, &handedToList);
    QApplication::processEvents();
    QVERIFY(list->isVisible());

    switch (closed) {
    case ListClosed::ClickBackInEditor: {
        // The open list holds the pointer: the click in the editor reaches it first.
        const QPoint at = list->window()->mapFromGlobal(editor->lineEdit()->mapToGlobal(QPoint(5, 5)));
        QTest::mouseClick(list->window(), Qt::LeftButton, {}, at);
        break;
    }
    case ListClosed::Escape: QTest::keyClick(list, Qt::Key_Escape); break;
    case ListClosed::Pick: {
        const QPoint at = list->visualRect(list->model()->index(0, editor->modelColumn())).center();
        QTest::mouseMove(list->viewport(), at);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        break;
    }
    }
    QTRY_VERIFY(!list->window()->isVisible());
    QApplication::processEvents();
    QWidget* focus = QApplication::focusWidget();
    QVERIFY2(focus == editor || editor->isAncestorOf(focus), qPrintable(focus ? focus->objectName() : QString()));
    QVERIFY(editor->isVisible());
    const QString before = editor->currentText();
    QTest::keyClicks(focus, QStringLiteral("MOTOR-04"));
    QCOMPARE(editor->currentText(), before + QStringLiteral("MOTOR-04"));
}

QTEST_MAIN(GridEditingWindowsTest)
#include "grid_editing_windows_test.moc"
