// The fresh issue window driven as a clerk drives it, from the main window's menu:
// buttons, boxes, the item grid's editors and lot list, the split panel, Enter in the
// number box, Find and the printed pass. Every case runs on a fresh database file.

#include "app/area_windows.h"
#include "app/main_window.h"
#include "data/database.h"
#include "data/sql.h"
#include "issues/fresh_issue_window.h"
#include "masters/opening_stock.h"
#include "printing/link_label.h"
#include "printing/printing.h"
#include "printing/report_window.h"
#include "printing/search_window.h"
#include "tests/common/clerk_driver.h"
#include "tests/common/test_support.h"
#include "tests/issues/gate_pass_fixtures.h"
#include "tests/issues/gate_pass_window_driver.h"
#include "ui/flexgrid.h"
#include "ui/listview.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

using namespace gate_pass_fixtures;
using namespace gate_pass_driver;
namespace msg = issues::msg;

namespace {

enum { ColCode, ColDescription, ColRqty, ColQty, ColPrice, ColAmount, ColRef, ColUom, ColMrn };

// Form12 as its menu opens it.
struct FreshDesk : gate_pass_driver::Desk {
    Form12* open(const char* menuItem)
    {
        return qobject_cast<Form12*>(gate_pass_driver::Desk::open(menuItem, QStringLiteral("Form12")));
    }
};

ui::FlexGrid* grid(QWidget* w)
{
    return get<ui::FlexGrid>(w, "MSFlexGrid1");
}

// Enter on a QTY. cell opens the lot list; a double-click picks the lot.
void pickLot(QWidget* w, int r, int lot)
{
    gate_pass_driver::pickLot(grid(w), get<ui::ListView>(w, "ListView1"), r, ColQty, lot);
}

// A line entered from left to right: code, description, lot, then a lower QTY.
void enterLine(QWidget* w, int r, const QString& code, const QString& description, int lot, const QString& qty = {})
{
    ui::FlexGrid* g = grid(w);
    typeCell(g, r, ColCode, code);
    typeCell(g, r, ColDescription, description);
    pickLot(w, r, lot);
    if (!qty.isEmpty()) {
        clickCell(g, r, ColQty);
        QWidget* editor = QApplication::focusWidget();
        QCOMPARE(editor->objectName(), QStringLiteral("Text49"));
        QTest::keyClicks(editor, qty);
        QTest::keyClick(editor, Qt::Key_Return);
    }
}

void seedMasters()
{
    testing::insertRow("aboutus",
                       {"QUARVEL STORES", "1 Mill Road", "Pune", QVariant(), QVariant(), QVariant(), "020-555",
                        QVariant(), QVariant(), "LST-9", "CST-9", "REG-9"});
    testing::insertRow("sitemaster", {"S1", "North yard", "Gate 2", "A. Rao", "98450"});
    testing::insertRow("sitemaster", {"S2", "South yard", QVariant(), QVariant(), QVariant()});
}

// Add New, site S1 picked, today's issue date.
void startPass(Form12* w)
{
    click(w, "Command2");
    testing::pickFromList(get<QComboBox>(w, "Combo5"), "S1");
    get<QLineEdit>(w, "Text21")->setFocus(Qt::TabFocusReason); // a date box takes today's date
}

} // namespace

class FreshIssueWindowTest : public QObject {
    Q_OBJECT

private slots:
    void clerksRoadNrgpPickSaveFindPrint()
    {
        testing::Fixture f;
        seedMasters();
        const qint64 cable = freshLot("CBL-04", "CABLE 4 CORE", 10, 25, "INV/8", 15, "MTR");
        freshLot("CBL-04", "CABLE 4 CORE", 3, 30, "INV/3", 12, "MTR");
        db::exec("INSERT INTO fresh_issued (nrgp_no, type) VALUES (41, ?), (7, ?)", {NRGP, RGP});
        FreshDesk desk;
        for (const char* button : {"a2", "a7"})
            QVERIFY(desk.main.findChild<QAction*>(button)->isEnabled());
        Form12* w = desk.open("fi");
        QVERIFY(w && w->isVisible());
        QCOMPARE(get<QLabel>(w, "Label2")->text(), QStringLiteral("  NRGP (FRESH)"));
        QCOMPARE(get<QLineEdit>(w, "Text2")->text(), QStringLiteral("41")); // the last NRGP, locked
        QVERIFY(get<QLineEdit>(w, "Text2")->isReadOnly());

        startPass(w);
        QCOMPARE(get<QLineEdit>(w, "Text2")->text(), QStringLiteral("42"));
        QCOMPARE(get<QLineEdit>(w, "Text3")->text(), QStringLiteral("QUARVEL STORES"));
        QCOMPARE(get<QLineEdit>(w, "Text10")->text(), QStringLiteral("Gate 2"));
        QCOMPARE(get<QLineEdit>(w, "Text11")->text(), QStringLiteral("A. Rao"));

        // The lot list shows the oldest receipt first; too much is refused, 0.4 is taken.
        enterLine(w, 1, "CBL-04", "CABLE 4 CORE", 1, "11");
        QCOMPARE(f.messages.last(), msg::QtyOverAvailable);
        ui::FlexGrid* g = grid(w);
        QCOMPARE(g->text(1, ColQty), QStringLiteral("10"));
        QCOMPARE(g->text(1, ColMrn), QStringLiteral("15"));
        f.messages.clear();
        clickCell(g, 1, ColQty);
        QTest::keyClicks(QApplication::focusWidget(), "1E3"); // a thousand, as the save reads it
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(f.messages.last(), msg::QtyOverAvailable);
        QCOMPARE(g->text(1, ColQty), QStringLiteral("10"));
        clickCell(g, 1, ColQty);
        QTest::keyClicks(QApplication::focusWidget(), "0.4");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(g->text(1, ColAmount), QStringLiteral("10"));
        typeCell(g, 1, ColRqty, "1");

        click(w, "Command4");
        QCOMPARE(testing::value("SELECT qty FROM stock_fresh WHERE rowid = ?", {cable}).toDouble(), 9.6);
        QCOMPARE(
            db::firstRow("SELECT item_code, qty, qtyr, mrnno FROM fresh_issued_detail WHERE nrgp_no = 42 AND type = ?",
                         {NRGP}),
            (db::Row{"CBL-04", 0.4, 1.0, 15}));
        QCOMPARE(testing::value("SELECT issued_by FROM fresh_issued WHERE nrgp_no = 42"), QVariant("QUARVEL STORES"));
        QCOMPARE(get<QLineEdit>(w, "Text2")->text(), QStringLiteral("42"));
        QVERIFY(!get<QToolButton>(w, "Command4")->isEnabled());

        // Find opens the gate-pass search for fresh NRGPs; it prints the pass.
        click(w, "Command10");
        printing::SearchWindow* search = nullptr;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* s = qobject_cast<printing::SearchWindow*>(t); s && s->isVisible())
                search = s;
        QVERIFY(search);
        QCOMPARE(testing::child<QLabel>(search, "Label2_0")->text(), QStringLiteral("NRGP No."));
        QTest::keyClicks(testing::child<QLineEdit>(search, "Text1"), "42");
        QTest::keyClick(testing::child<QLineEdit>(search, "Text1"), Qt::Key_Return);
        QTest::mouseClick(testing::child<printing::LinkLabel>(search, "Label6"), Qt::LeftButton);
        QVERIFY(printing::openReport());
        const QString pdf = f.database.dir() + QStringLiteral("/nrgp42");
        f.messages.answer(pdf);
        QTest::mouseClick(testing::child<QPushButton>(printing::openReport(), "SaveAsPdf"), Qt::LeftButton);
        QFile file(pdf + QStringLiteral(".pdf"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.read(5) == "%PDF-");
        printing::openReport()->close();

        // The RGP entry turns the same window into the RGP variant.
        QCOMPARE(desk.open("fi1"), w);
        w->activated();
        QCOMPARE(get<QLabel>(w, "Label7")->text(), QStringLiteral("RGP No."));
        QCOMPARE(get<QLineEdit>(w, "Text2")->text(), QStringLiteral("7"));
    }

    // A key typed into an editable combo box is delivered to the box, which hands it to its
    // line edit itself: Enter there must still put the code and the description into the row.
    void enterOnTheItemEditorsAsTheKeyboardDeliversIt()
    {
        testing::Fixture f;
        seedMasters();
        freshLot("CBL-04", "CABLE 4 CORE", 10, 25, "INV/8", 15, "MTR");
        FreshDesk desk;
        Form12* w = desk.open("fi");
        startPass(w);
        ui::FlexGrid* g = grid(w);
        const struct {
            int col;
            const char* editor;
            QString text;
        } cells[] = {{ColCode, "Combo3", "CBL-04"}, {ColDescription, "Combo7", "CABLE 4 CORE"}};
        for (const auto& cell : cells) {
            clickCell(g, 1, cell.col);
            QTest::keyClick(g, Qt::Key_Return);
            auto* box = get<QComboBox>(w, cell.editor);
            QVERIFY(box->isVisible());
            QTest::keyClicks(box, cell.text);
            QTest::keyClick(box, Qt::Key_Return);
            QCOMPARE(g->text(1, cell.col), cell.text);
            QVERIFY(!box->isVisible());
        }
        pickLot(w, 1, 0);
        QCOMPARE(g->text(1, ColQty), QStringLiteral("10"));

        // An editor opened and left as it opened (empty) leaves its cell as it was.
        typeCell(g, 1, ColRqty, "4");
        for (int col : {ColCode, ColDescription, ColRqty}) {
            const QString before = g->text(1, col);
            clickCell(g, 1, col);
            QTest::keyClick(g, Qt::Key_Return);
            QWidget* editor = QApplication::focusWidget();
            QVERIFY(editor && editor != g);
            QTest::keyClick(editor, Qt::Key_Return);
            QCOMPARE(g->text(1, col), before);
        }
    }

    void failedSavesKeepTheInput()
    {
        testing::Fixture f;
        seedMasters();
        const qint64 lot = freshLot("SW-01", "SWITCH", 5, 100, "INV/8");
        FreshDesk desk;
        Form12* w = desk.open("fi");
        startPass(w);
        get<QLineEdit>(w, "Text2")->setText("1");
        enterLine(w, 1, "SW-01", "SWITCH", 0);
        // A QTY. still being typed is committed by Save; too much stops the save.
        clickCell(grid(w), 1, ColQty);
        QTest::keyClicks(QApplication::focusWidget(), "99");
        click(w, "Command4");
        QCOMPARE(f.messages.last(), msg::QtyOverAvailable);
        QCOMPARE(testing::count("fresh_issued"), 0);
        // Another workstation takes one switch between the pick and the save.
        OtherWorkstation other(f.database.path());
        other.run("UPDATE stock_fresh SET qty = 4 WHERE rowid = ?", {lot});
        click(w, "Command4");
        QCOMPARE(f.messages.last(),
                 QStringLiteral("Qty is Not sufficient already issued by another user qty name :- SW-01"));
        QCOMPARE(f.messages.lastIcon(), ui::Icon::None);
        QCOMPARE(grid(w)->text(1, ColQty), QStringLiteral("5"));
        QVERIFY(get<QToolButton>(w, "Command4")->isEnabled());
        QCOMPARE(testing::count("fresh_issued"), 0);

        // A database failure: the error with its reason, nothing written, the program goes on.
        clickCell(grid(w), 1, ColQty);
        QTest::keyClicks(QApplication::focusWidget(), "2");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Another workstation saving past the busy time: the entry is kept, to be saved again.
        db::setBusyTimeout(50);
        QVERIFY(db::openAt(f.database.path()));
        db::setBusyTimeout(15000);
        other.run("BEGIN IMMEDIATE");
        click(w, "Command4");
        other.run("ROLLBACK");
        QCOMPARE(f.messages.last(),
                 QStringLiteral("The database is busy: another workstation is saving.\n"
                                "Your entry is kept: save it again to store it."));
        QCOMPARE(grid(w)->text(1, ColQty), QStringLiteral("2"));
        QCOMPARE(testing::count("fresh_issued"), 0);

        db::setStatementHook([](const QString& sql) {
            if (sql.startsWith("INSERT INTO fresh_issued_detail"))
                throw db::Error("disk I/O error");
        });
        click(w, "Command4");
        db::setStatementHook({});
        QVERIFY(f.messages.last().startsWith(msg::Abnormal));
        QVERIFY(f.messages.last().contains("disk I/O error"));
        QCOMPARE(f.messages.lastIcon(), ui::Icon::Error);
        QCOMPARE(testing::count("fresh_issued"), 0);
        QCOMPARE(testing::value("SELECT qty FROM stock_fresh").toDouble(), 4.0);
        click(w, "Command4");
        QCOMPARE(testing::value("SELECT qty FROM stock_fresh").toDouble(), 2.0);
    }

    void editUnderTheLock()
    {
        testing::Fixture f;
        seedMasters();
        freshLot("CBL-04", "CABLE 4 CORE", 10, 25, "INV/8");
        const issues::GatePassEngine engine(issues::freshGatePass());
        for (const char* n : {"5", "6"})
            QVERIFY(engine
                        .saveNew(NRGP, header(n),
                                 {picked(engine.lots("1", "CBL-04", "CABLE 4 CORE")[0], "CBL-04", "CABLE 4 CORE", "2")},
                                 "1")
                        .saved);
        FreshDesk desk;
        Form12* w = desk.open("fi");
        click(w, "Command5");
        auto* number = get<QLineEdit>(w, "Text2");
        QVERIFY(!number->isReadOnly());
        QTest::keyClicks(number, "5");
        QTest::keyClick(number, Qt::Key_Return);
        QCOMPARE(grid(w)->text(1, ColQty), QStringLiteral("2"));
        QCOMPARE(get<QLineEdit>(w, "Text8")->text(), QStringLiteral("North yard"));
        QCOMPARE(testing::value("SELECT EDIT FROM fresh_issued WHERE nrgp_no = 5").toInt(), 1);

        // Another workstation's window is refused; closing it idle clears no lock.
        {
            QPointer<Form12> other = new Form12;
            other->setPassType(ui::PassType::Nrgp);
            other->show();
            click(other, "Command5");
            QTest::keyClicks(get<QLineEdit>(other, "Text2"), "5");
            QTest::keyClick(get<QLineEdit>(other, "Text2"), Qt::Key_Return);
            QCOMPARE(f.messages.last(), QStringLiteral("ANOTHER USER IS LOCKING THIS NRGP "));
            other->close();
            delete other.data();
        }
        QVERIFY(testing::activate(w)); // the clerk is back at the first workstation
        QCOMPARE(testing::value("SELECT EDIT FROM fresh_issued WHERE nrgp_no = 5").toInt(), 1);

        // A second Enter load replaces the first whole and unlocks it.
        number->setText("6");
        QTest::keyClick(number, Qt::Key_Return);
        QCOMPARE(testing::value("SELECT EDIT FROM fresh_issued WHERE nrgp_no = 5").toInt(), 0);
        QCOMPARE(testing::value("SELECT EDIT FROM fresh_issued WHERE nrgp_no = 6").toInt(), 1);

        // Relabelling, activation and retyping the number do not retarget the save.
        clickCell(grid(w), 1, ColQty);
        QTest::keyClicks(QApplication::focusWidget(), "3");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        number->setText("5");
        desk.open("fi1");
        w->activated();
        click(w, "Command1");
        QCOMPARE(testing::value("SELECT qty FROM fresh_issued_detail WHERE nrgp_no = 6").toDouble(), 3.0);
        QCOMPARE(testing::value("SELECT qty FROM fresh_issued_detail WHERE nrgp_no = 5").toDouble(), 2.0);
        QCOMPARE(testing::value("SELECT qty FROM stock_fresh").toDouble(), 5.0);
        QCOMPARE(testing::value("SELECT SUM(EDIT) FROM fresh_issued").toInt(), 0);
        QVERIFY(get<QToolButton>(w, "Command2")->isVisible());

        // Cancel and close release what the window holds.
        desk.open("fi");
        click(w, "Command5");
        number->setText("5");
        QTest::keyClick(number, Qt::Key_Return);
        click(w, "Command3");
        QCOMPARE(testing::value("SELECT EDIT FROM fresh_issued WHERE nrgp_no = 5").toInt(), 0);
        click(w, "Command5");
        number->setText("5");
        QTest::keyClick(number, Qt::Key_Return);
        click(w, "Command11");
        QCOMPARE(testing::value("SELECT EDIT FROM fresh_issued WHERE nrgp_no = 5").toInt(), 0);

        // So does the end of the program.
        w = desk.open("fi");
        click(w, "Command5");
        get<QLineEdit>(w, "Text2")->setText("6");
        QTest::keyClick(get<QLineEdit>(w, "Text2"), Qt::Key_Return);
        QCOMPARE(testing::value("SELECT EDIT FROM fresh_issued WHERE nrgp_no = 6").toInt(), 1);
        desk.main.setEndProgram([] {});
        desk.main.close();
        QCOMPARE(testing::value("SELECT EDIT FROM fresh_issued WHERE nrgp_no = 6").toInt(), 0);
    }

    // A quantity typed over a picked lot stays typed: the lot list open beneath the QTY
    // editor is closed by the commit or the refusal, and moving on picks nothing.
    void typedQuantityIsKeptByKeyboard()
    {
        testing::Fixture f;
        seedMasters();
        freshLot("SW-01", "SWITCH", 60, 5, "INV/8");
        FreshDesk desk;
        Form12* w = desk.open("fi");
        startPass(w);
        ui::FlexGrid* g = grid(w);
        auto* lots = get<ui::ListView>(w, "ListView1");
        typeCell(g, 1, ColCode, "SW-01");
        typeCell(g, 1, ColDescription, "SWITCH");
        clickCell(g, 1, ColQty);
        QTest::keyClick(g, Qt::Key_Return); // the lot list
        QVERIFY(lots->isVisible());
        QTest::keyClick(lots, Qt::Key_Return); // the lot of 60 picked
        QCOMPARE(g->text(1, ColQty), QStringLiteral("60"));
        QTest::keyClick(g, Qt::Key_Return); // the list again, left open
        QVERIFY(lots->isVisible());
        for (const char* typed : {"70", "25"}) {
            clickCell(g, 1, ColQty);
            QWidget* editor = QApplication::focusWidget();
            QCOMPARE(editor->objectName(), QStringLiteral("Text49"));
            QTest::keyClicks(editor, typed);
            QTest::keyClick(editor, Qt::Key_Return);
            QVERIFY(!lots->isVisible());
        }
        QCOMPARE(f.messages.texts().count(msg::QtyOverAvailable), 1);
        QCOMPARE(g->text(1, ColQty), QStringLiteral("25"));
        // The list opened and left by moving on: no pick.
        QTest::keyClick(g, Qt::Key_Return);
        QVERIFY(lots->isVisible());
        g->setFocus();
        QTest::keyClick(g, Qt::Key_Right);
        QVERIFY(!lots->isVisible());
        QCOMPARE(g->text(1, ColQty), QStringLiteral("25"));
        QCOMPARE(g->text(1, ColAmount), QStringLiteral("125"));
        // A quantity typed and not yet committed stays in its editor (the grid's editor of
        // the cell) while the lot list opens and a pick closes it; moving on commits it.
        clickCell(g, 1, ColQty);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        QCOMPARE(g->indexWidget(g->cellIndex(1, ColQty)), static_cast<QWidget*>(editor));
        QTest::keyClicks(editor, "30");
        g->setFocus();
        QTest::keyClick(g, Qt::Key_Return);
        QVERIFY(lots->isVisible());
        QTest::keyClick(lots, Qt::Key_Return);
        QVERIFY(!lots->isVisible());
        QCOMPARE(g->text(1, ColQty), QStringLiteral("60"));
        QVERIFY(editor->isVisible());
        QCOMPARE(editor->text(), QStringLiteral("30"));
        QTest::keyClick(g, Qt::Key_Right);
        QVERIFY(!editor->isVisible());
        QCOMPARE(g->text(1, ColQty), QStringLiteral("30"));
        QCOMPARE(g->text(1, ColAmount), QStringLiteral("150"));
        get<QLineEdit>(w, "Text2")->setText("1");
        click(w, "Command4");
        QCOMPARE(testing::value("SELECT qty FROM fresh_issued_detail").toDouble(), 30.0);
        QCOMPARE(testing::value("SELECT qty FROM stock_fresh").toDouble(), 30.0);
    }

    // A line without stock: Enter on one of its lot cells opens the quantity editor there,
    // and what is typed lands in that cell; on a line without an item it opens nothing.
    void lineWithoutStockTakesItsLotCellsAsTyped()
    {
        testing::Fixture f;
        seedMasters();
        FreshDesk desk;
        Form12* w = desk.open("fi");
        startPass(w);
        ui::FlexGrid* g = grid(w);
        clickCell(g, 1, ColQty);
        QTest::keyClick(g, Qt::Key_Return);
        QCOMPARE(f.messages.last(), msg::SelectItemCell);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(g));
        typeCell(g, 1, ColCode, "SHORT MTRL");
        typeCell(g, 1, ColDescription, "GLAND");
        const struct {
            int col;
            QString text;
        } cells[] = {{ColQty, "3"}, {ColPrice, "12.5"}, {ColRef, "CASH"}, {ColUom, "NOS"}};
        for (const auto& cell : cells) {
            clickCell(g, 1, cell.col);
            QTest::keyClick(g, Qt::Key_Return);
            QWidget* editor = QApplication::focusWidget();
            QCOMPARE(editor->objectName(), QStringLiteral("Text49"));
            QTest::keyClicks(editor, cell.text);
            QTest::keyClick(editor, Qt::Key_Return);
            QCOMPARE(g->text(1, cell.col), cell.text);
        }
        get<QLineEdit>(w, "Text2")->setText("1");
        click(w, "Command4");
        QCOMPARE(
            db::firstRow("SELECT item_code, item_descreption, qty, price, invoice_no, uom FROM fresh_issued_detail"),
            (db::Row{"SHORT MTRL", "GLAND", 3.0, 12.5, "CASH", "NOS"}));
    }

    // Each grid line carries the lot it was picked from, what it may take and the tag of
    // the stored line it was loaded from: they travel with the line as rows are added and
    // deleted, go with the item typed over, come with a pass loaded and go when emptied.
    void linesCarryTheirLotWithThem()
    {
        testing::Fixture f;
        seedMasters();
        const qint64 cable = freshLot("CBL-04", "CABLE 4 CORE", 10, 25, "INV/8", 15, "MTR");
        const qint64 sw = freshLot("SW-01", "SWITCH", 6, 100, "INV/9", 16);
        FreshDesk desk;
        Form12* w = desk.open("fi");
        ui::FlexGrid* g = grid(w);
        auto* lines = dynamic_cast<issues::GatePassLineModel*>(g->lines());
        QVERIFY(lines);
        QAbstractItemModelTester tester(lines, QAbstractItemModelTester::FailureReportingMode::QtTest);
        auto popup = [&](int r, const char* action) {
            QTest::mouseClick(g->viewport(), Qt::RightButton, {}, testing::cellCentre(g, r, ColCode));
            ui::popups().menu("flex3")->findChild<QAction*>(QLatin1String(action))->trigger();
        };
        auto noLineHoldsALot = [&] {
            for (const issues::GatePassLine& l : lines->allLines())
                if (l.lotId != 0 || l.available || !l.stnNo.isEmpty())
                    return false;
            return true;
        };

        startPass(w);
        get<QLineEdit>(w, "Text2")->setText("1");
        enterLine(w, 1, "CBL-04", "CABLE 4 CORE", 0, "4");
        popup(1, "anr2");
        popup(1, "anr2");
        enterLine(w, 3, "SW-01", "SWITCH", 0, "2");
        QCOMPARE(lines->line(0).lotId, cable);
        QCOMPARE(lines->line(0).available.value_or(0), 10.0);
        QCOMPARE(lines->line(0).qty, QStringLiteral("4"));
        QCOMPARE(lines->line(2).lotId, sw);

        // The empty middle row deleted: the switch moves up with its lot.
        clickCell(g, 2, ColCode);
        popup(2, "dr2");
        QCOMPARE(lines->rowCount(), 2);
        QCOMPARE(lines->line(1).lotId, sw);
        QCOMPARE(lines->line(1).available.value_or(0), 6.0);
        // Another item typed over a line takes the lot away; the pick brings it back.
        typeCell(g, 2, ColCode, "CBL-04");
        QCOMPARE(lines->line(1).lotId, qint64(0));
        QVERIFY(!lines->line(1).available);
        QVERIFY(lines->line(1).qty.isEmpty());
        enterLine(w, 2, "SW-01", "SWITCH", 0, "2");
        QCOMPARE(lines->line(1).lotId, sw);
        click(w, "Command4");
        QCOMPARE(testing::count("fresh_issued_detail"), 2);
        QVERIFY(noLineHoldsALot());

        // Loaded for editing: each line with its lot, its own quantity back and its tag.
        db::exec("UPDATE fresh_issued_detail SET stn_no = 'T-7' WHERE item_code = 'SW-01'");
        click(w, "Command5");
        auto* number = get<QLineEdit>(w, "Text2");
        number->setText("1");
        QTest::keyClick(number, Qt::Key_Return);
        QCOMPARE(lines->line(0).lotId, cable);
        QCOMPARE(lines->line(0).available.value_or(0), 10.0);
        QCOMPARE(lines->line(1).lotId, sw);
        QCOMPARE(lines->line(1).available.value_or(0), 6.0);
        QCOMPARE(lines->line(1).stnNo, QStringLiteral("T-7"));
        QCOMPARE(g->text(2, ColQty), QStringLiteral("2"));
        // A quantity typed keeps the line's lot and tag.
        typeQuantity(g, 2, ColQty, "1");
        QCOMPARE(lines->line(1).qty, QStringLiteral("1"));
        QCOMPARE(lines->line(1).stnNo, QStringLiteral("T-7"));
        QCOMPARE(lines->line(1).lotId, sw);
        click(w, "Command3");
        QVERIFY(noLineHoldsALot());
    }

    // A pass takes a whole opening-stock lot, with a requested quantity of a speck; its
    // edit drops that line. The requested quantity is stored at the stored scale, and the
    // lot comes back with its value.
    void droppedLineGivesAnOpeningLotBackWithItsValue()
    {
        testing::Fixture f;
        seedMasters();
        masters::OpeningEntry opening;
        opening.itemCode = "CBL-04";
        opening.description = "CABLE 4 CORE";
        opening.uom = "MTR";
        opening.quantity = "100";
        opening.priceOrOk = "20";
        opening.amountOrFaulty = "2000";
        opening.remarks = "os cable";
        masters::saveOpening(opening, false);
        freshLot("SW-01", "SWITCH", 6, 100, "INV/9", 16);
        FreshDesk desk;
        Form12* w = desk.open("fi");
        ui::FlexGrid* g = grid(w);
        auto popup = [&](int r, const char* action) {
            clickCell(g, r, ColCode);
            QTest::mouseClick(g->viewport(), Qt::RightButton, {}, testing::cellCentre(g, r, ColCode));
            ui::popups().menu("flex3")->findChild<QAction*>(QLatin1String(action))->trigger();
        };

        startPass(w);
        get<QLineEdit>(w, "Text2")->setText("1");
        enterLine(w, 1, "CBL-04", "CABLE 4 CORE", 0);
        typeCell(g, 1, ColRqty, "0.000000001");
        popup(1, "anr2");
        enterLine(w, 2, "SW-01", "SWITCH", 0, "2");
        click(w, "Command4");
        QCOMPARE(db::firstRow("SELECT qty, qtyr FROM fresh_issued_detail WHERE item_code = 'CBL-04'"),
                 (db::Row{100.0, 0.0}));
        QCOMPARE(testing::count("stock_fresh", "item_code = 'CBL-04'"), 0);

        click(w, "Command5");
        auto* number = get<QLineEdit>(w, "Text2");
        QTest::keyClicks(number, "1");
        QTest::keyClick(number, Qt::Key_Return);
        QCOMPARE(g->text(1, ColCode), QStringLiteral("CBL-04"));
        popup(1, "dr2");
        QCOMPARE(g->text(1, ColCode), QStringLiteral("SW-01"));
        click(w, "Command1");
        QCOMPARE(testing::count("fresh_issued_detail"), 1);
        QCOMPARE(db::firstRow("SELECT qty, new_price, stock_value, invoice_no, uom FROM stock_fresh "
                              "WHERE item_code = 'CBL-04'"),
                 (db::Row{100.0, 20.0, 2000.0, "N/A", "MTR"}));
    }

    // The number shown is the number of the window's type, and the number stored.
    void numberFollowsTheTypeAndTheSaveSaysAnotherNumber()
    {
        testing::Fixture f;
        seedMasters();
        freshLot("SW-01", "SWITCH", 60, 5, "INV/8");
        FreshDesk desk;
        Form12* w = desk.open("fi");
        auto* number = get<QLineEdit>(w, "Text2");
        // An empty file: Add New, Cancel, Add New still lets the clerk type the first number.
        startPass(w);
        QVERIFY(number->text().isEmpty() && !number->isReadOnly());
        click(w, "Command22");
        startPass(w);
        QVERIFY(number->text().isEmpty() && !number->isReadOnly());
        number->setText("41");
        enterLine(w, 1, "SW-01", "SWITCH", 0, "1");
        click(w, "Command4");
        QCOMPARE(testing::value("SELECT nrgp_no FROM fresh_issued WHERE type = ?", {NRGP}).toInt(), 41);
        db::exec("INSERT INTO fresh_issued (nrgp_no, type) VALUES (7, ?)", {RGP});

        // Relabelled while a new pass is open: it takes the other type's number.
        startPass(w);
        QCOMPARE(number->text(), QStringLiteral("42"));
        desk.open("fi1");
        w->activated();
        QCOMPARE(number->text(), QStringLiteral("8"));
        QVERIFY(number->isReadOnly());
        // Another workstation stores RGP 8 meanwhile: the save says which number it took.
        OtherWorkstation other(f.database.path());
        other.run("INSERT INTO fresh_issued (nrgp_no, type, EDIT) VALUES (8, ?, 0)", {RGP});
        enterLine(w, 1, "SW-01", "SWITCH", 0, "1");
        f.messages.clear();
        click(w, "Command4");
        QCOMPARE(f.messages.last(), ui::msg::savedUnderAnotherNumber(ui::msg::Document::GatePass, "No.", 9));
        QCOMPARE(testing::count("fresh_issued", "type = ? AND nrgp_no = 9", {RGP}), 1);
        QCOMPARE(number->text(), QStringLiteral("9"));
        // Relabelled while idle: Add New numbers in the new type's series.
        desk.open("fi");
        startPass(w);
        QCOMPARE(number->text(), QStringLiteral("42"));
        enterLine(w, 1, "SW-01", "SWITCH", 0, "1");
        f.messages.clear();
        click(w, "Command4");
        QVERIFY(f.messages.texts().isEmpty());
        QCOMPARE(testing::count("fresh_issued", "type = ? AND nrgp_no = 42", {NRGP}), 1);
    }

    // A refused load leaves the window on the pass it holds.
    void refusedSecondLoadKeepsTheLoadedNumber()
    {
        testing::Fixture f;
        seedMasters();
        freshLot("SW-01", "SWITCH", 60, 5, "INV/8");
        const issues::GatePassEngine engine(issues::freshGatePass());
        for (const char* n : {"5", "6"})
            QVERIFY(engine
                        .saveNew(NRGP, header(n),
                                 {picked(engine.lots("1", "SW-01", "SWITCH")[0], "SW-01", "SWITCH", "2")}, "1")
                        .saved);
        // Held by a workstation that is still there.
        db::exec("UPDATE fresh_issued SET EDIT = 1, lock_host = 'STORE-PC-2', lock_pid = 1, lock_token = 'held', "
                 "lock_stamp = CAST(strftime('%s', 'now') AS INTEGER) WHERE nrgp_no = 6");
        FreshDesk desk;
        Form12* w = desk.open("fi");
        click(w, "Command5");
        auto* number = get<QLineEdit>(w, "Text2");
        number->setText("5");
        QTest::keyClick(number, Qt::Key_Return);
        for (const char* other : {"6", "99"}) {
            number->setText(other);
            QTest::keyClick(number, Qt::Key_Return);
            QCOMPARE(number->text(), QStringLiteral("5"));
        }
        QCOMPARE(f.messages.texts(),
                 (QStringList{QStringLiteral("ANOTHER USER IS LOCKING THIS NRGP "),
                              QStringLiteral("NRGP/RGP No. NOT FOUND")}));
        QCOMPARE(grid(w)->text(1, ColQty), QStringLiteral("2"));
    }

    void cannibalisationThroughTheSplitPanel()
    {
        testing::Fixture f;
        seedMasters();
        freshLot("CBL-04", "CABLE 4 CORE", 5, 1000, "INV/8");
        testing::insertRow("cannablise", {"CBL-04", "CABLE 4 CORE", "CORE"});
        testing::insertRow("cannablise", {"CBL-04", "CABLE 4 CORE", "SHEATH"});
        FreshDesk desk;
        Form12* w = desk.open("fi");
        startPass(w);
        get<QLineEdit>(w, "Text2")->setText("1");
        click(w, "Option3");
        QCOMPARE(get<QLineEdit>(w, "Text15")->text(), QStringLiteral("For CANNABLISATION"));
        auto* viewItems = get<QCheckBox>(w, "Check1");
        QVERIFY(viewItems->isVisible());
        click(w, "Check1"); // no item yet
        QCOMPARE(f.messages.last(), msg::SelectItemFirst);
        QVERIFY(!viewItems->isChecked());

        // A second row is refused in this mode.
        ui::popups().popGrid("flex3", grid(w), {}, [] { return true; });
        ui::popups().menu("flex3")->actions().first()->trigger();
        QCOMPARE(f.messages.last(), QStringLiteral("Only One Item Cannablise At a time"));

        enterLine(w, 1, "CBL-04", "CABLE 4 CORE", 0, "2");
        click(w, "Check1");
        auto* parts = get<ui::ListView>(w, "ListView2");
        QCOMPARE(parts->count(), 2);
        auto share = [&](int row, const char* answer) {
            parts->topLevelItem(row)->setCheckState(0, Qt::Checked);
            parts->selectRow(row);
            f.messages.answer(QString::fromLatin1(answer));
            emit parts->rowDoubleClicked(row);
        };
        share(0, "60");
        share(1, "40");
        click(get<QWidget>(w, "Frame2"), "Option4");
        f.messages.answer(QStringLiteral("2"));
        emit parts->rowDoubleClicked(1);
        click(w, "Command8");
        QCOMPARE(get<QLabel>(w, "Label22")->text(), QStringLiteral("1"));
        click(w, "Command4");
        QCOMPARE(testing::value("SELECT qty FROM stock_fresh").toDouble(), 3.0);
        QCOMPARE(db::rows("SELECT item_descreption, qty, new_price FROM stock_cannablise ORDER BY ID"),
                 (std::vector<db::Row>{{"CORE", 2.0, 600.0}, {"SHEATH", 4.0, 200.0}}));

        // A confirmation is withdrawn when the mode changes.
        startPass(w);
        enterLine(w, 1, "CBL-04", "CABLE 4 CORE", 0, "1");
        click(w, "Check1");
        parts->topLevelItem(0)->setCheckState(0, Qt::Checked);
        click(w, "Command8");
        QCOMPARE(get<QLabel>(w, "Label22")->text(), QStringLiteral("1"));
        click(w, "Option1");
        click(w, "Option3");
        QCOMPARE(get<QLabel>(w, "Label22")->text(), QString());

        // A part ticked or a share changed after Press OK withdraws the confirmation.
        enterLine(w, 1, "CBL-04", "CABLE 4 CORE", 0, "1");
        click(w, "Check1");
        parts->topLevelItem(0)->setCheckState(0, Qt::Checked);
        parts->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
        click(w, "Command8");
        QCOMPARE(get<QLabel>(w, "Label22")->text(), QStringLiteral("1"));
        parts->topLevelItem(1)->setCheckState(0, Qt::Checked);
        QCOMPARE(get<QLabel>(w, "Label22")->text(), QString());
        click(w, "Command8");
        click(get<QWidget>(w, "Frame2"), "Option5");
        share(1, "90");
        QCOMPARE(get<QLabel>(w, "Label22")->text(), QString());
        click(w, "Command4");
        QCOMPARE(f.messages.last(), msg::SelectCannablise);
        QCOMPARE(testing::count("stock_cannablise"), 2);
    }

    // A lot an earlier version stored with a unit holding a no-break space, for a site
    // whose name holds a joiner that joins nothing: the clerk issues from the lot, then
    // corrects the pass. Both saves store the unit and the name as the file holds them.
    void storedUnitAndSiteNameAreIssuedAsStored()
    {
        testing::Fixture f;
        seedMasters();
        const QString unit = QStringLiteral("SQ\u00A0M"), siteName = QStringLiteral("North yard") + QChar(0x200D);
        db::exec("UPDATE sitemaster SET address = ? WHERE site_id = 'S1'", {siteName});
        freshLot("TILE-1", "FLOOR TILE", 10, 25, "INV/8", 15, unit);
        FreshDesk desk;
        Form12* w = desk.open("fi");
        ui::FlexGrid* g = grid(w);
        startPass(w);
        QCOMPARE(get<QLineEdit>(w, "Text8")->text(), siteName);
        get<QLineEdit>(w, "Text2")->setText("1");
        enterLine(w, 1, "TILE-1", "FLOOR TILE", 0, "4");
        QCOMPARE(g->text(1, ColUom), unit);
        click(w, "Command4");
        QCOMPARE(f.messages.texts(), QStringList());
        QCOMPARE(db::firstRow("SELECT d.uom, d.qty, h.site_name FROM fresh_issued_detail d JOIN fresh_issued h "
                              "ON h.nrgp_no = d.nrgp_no AND h.type = d.type"),
                 (db::Row{unit, 4.0, siteName}));

        click(w, "Command5");
        auto* number = get<QLineEdit>(w, "Text2");
        number->setText("1");
        QTest::keyClick(number, Qt::Key_Return);
        QCOMPARE(g->text(1, ColUom), unit);
        typeQuantity(g, 1, ColQty, "3");
        click(w, "Command1");
        QCOMPARE(f.messages.texts(), QStringList());
        QCOMPARE(db::firstRow("SELECT d.uom, d.qty, h.site_name FROM fresh_issued_detail d JOIN fresh_issued h "
                              "ON h.nrgp_no = d.nrgp_no AND h.type = d.type"),
                 (db::Row{unit, 3.0, siteName}));
        QCOMPARE(db::firstRow("SELECT uom, qty FROM stock_fresh"), (db::Row{unit, 7.0}));
    }
};

QTEST_MAIN(FreshIssueWindowTest)
#include "fresh_issue_window_test.moc"
