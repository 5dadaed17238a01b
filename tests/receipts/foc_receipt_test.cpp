// The free-of-charge receipt: its checks and saves against a real database file, and
// Form2 driven as a clerk drives it (typed order number, items from FOC stock, duty
// spreading, look-ups by every key, the update, print-last and Find).

#include "data/sql.h"
#include "data/values.h"
#include "receipts/foc_receipt_window.h"
#include "receipts/receipt_engine.h"
#include "tests/common/test_support.h"
#include "tests/receipts/receipt_fixtures.h"
#include "tests/receipts/receipt_window_driver.h"
#include "ui/flexgrid.h"
#include "ui/shell.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QFrame>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using namespace receipts;
using receipt_fixtures::headerWith;
using receipt_fixtures::line;
using receipt_fixtures::lineWith;
using namespace receipt_driver;

namespace {

using OpenWindow = OpenReceiptWindow<Form2>;

// A FOC receipt header: S No. 3, MRN No. 15, G.E. No. GE1, invoice INV/8, no order,
// custom duty 40.
ReceiptHeader focHeader()
{
    ReceiptHeader h;
    h["sno"] = QStringLiteral("3");
    h["mrnno"] = QStringLiteral("15");
    h["geno"] = QStringLiteral("GE1");
    h["invoice_no"] = QStringLiteral("INV/8");
    h["supplier_name"] = QStringLiteral("DONOR CO");
    h["remarks"] = QStringLiteral("SAMPLES");
    h["rdate"] = QStringLiteral("12/06/2008");
    h["received_code"] = QStringLiteral("Stock Transfer");
    h["custom_duty"] = QStringLiteral("40");
    return h;
}

// Values 100 and 300: with the custom duty spread, 4 cables at 27.50 and a "SHORT MTRL" line.
std::vector<ReceiptLine> twoLines()
{
    ReceiptLine cable =
        line(QStringLiteral("CBL-04"), QStringLiteral("CABLE 4 CORE"), QStringLiteral("4"), QStringLiteral("25"));
    ReceiptLine shortLine = line(QStringLiteral("SHORT MTRL"), QStringLiteral("LOOSE BOLTS"), QStringLiteral("3"),
                                 QStringLiteral("100"), QStringLiteral("NOS"));
    return {cable, shortLine};
}

// Every row of the FOC tables.
QStringList focRows()
{
    return receipt_fixtures::tableRows({"foc_receipt", "foc_receipt_detail", "stock_foc", "geno"});
}

} // namespace

class FocReceiptTest : public QObject {
    Q_OBJECT

private slots:
    void checksRefuseInTheirOrder();
    void saveStoresLinesAndLotsButNoGateEntry();
    void updateRewritesLinesKeepsKeysAndGuardsIssuedStock();
    void failedUpdateChangesNothing();
    void clerkEntersSpreadsAndSaves();
    void lookupsByEveryKeyAndTheUpdate();
    void printLastAndFind();
    void escapeLeavesTheCodeCellAndDateIsAskedFor();
    void addModeLooksNothingUpAndEditAsks();
};

// Escape in the item-code editor closes it, the cell as it was; the code typed again and
// entered is written, so the line is valued and totalled. A receipt without a receipt
// date is asked for its date.
void FocReceiptTest::escapeLeavesTheCodeCellAndDateIsAskedFor()
{
    testing::Fixture f;
    testing::insertRow(QStringLiteral("stock_foc"), {QStringLiteral("SW-01"), QStringLiteral("SWITCH"), {}, 1.0});
    OpenWindow w;
    w.click("Command2");
    ui::FlexGrid* g = w.grid();
    clickCell(g, 1, ColCode);
    QTest::keyClick(g, Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("SW"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(QApplication::focusWidget(), g);
    QCOMPARE(g->text(1, ColCode), QString());
    QTest::keyClick(g, Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("SW-02"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(g->text(1, ColCode), QStringLiteral("SW-02"));
    typeCell(g, 1, ColDescription, QStringLiteral("SWITCH"));
    typeCell(g, 1, ColQty, QStringLiteral("4"));
    typeCell(g, 1, ColUnitPrice, QStringLiteral("25"));
    QCOMPARE(g->text(1, ColValue), QStringLiteral("100.00"));
    w.clickInto("Text26");
    QCOMPARE(w.box("Text26")->text(), QStringLiteral("100.00"));

    w.type("Text2", QStringLiteral("1"));
    w.type("Text4", QStringLiteral("1"));
    w.type("Text3", QStringLiteral("GE1"));
    w.type("Text8", QStringLiteral("INV/1"));
    w.click("Command4");
    QCOMPARE(f.messages.texts(), QStringList{msg::FillReceiptDate});
    QCOMPARE(testing::count(QStringLiteral("foc_receipt")), 0);
    f.messages.clear();
    w.box("Text10")->setFocus(Qt::TabFocusReason); // a date box takes today's date
    w.click("Command4");
    QCOMPARE(f.messages.texts(), QStringList());
    QCOMPARE(testing::count(QStringLiteral("stock_foc"), QStringLiteral("item_code = 'SW-02' AND stock_value = 100")),
             1);
}

void FocReceiptTest::checksRefuseInTheirOrder()
{
    testing::Fixture f;
    testing::insertRow(QStringLiteral("geno"), {QStringLiteral("GE-FRESH")});
    const ReceiptEngine engine(focReceipt());
    const ReceiptLine good =
        line(QStringLiteral("CBL-04"), QStringLiteral("CABLE 4 CORE"), QStringLiteral("4"), QStringLiteral("25"));
    receipt_fixtures::expectRefusals(
        engine,
        {
            {"no invoice", headerWith(focHeader(), "invoice_no", {}), {good}, msg::FillHeader, ui::Icon::Warning},
            {"G.E. of blanks",
             headerWith(focHeader(), "geno", QStringLiteral("  ")),
             {good},
             msg::FillHeader,
             ui::Icon::Warning},
            {"no receipt date", headerWith(focHeader(), "rdate", {}), {good}, msg::FillReceiptDate, ui::Icon::Warning},
            {"no lines", focHeader(), {}, QStringLiteral("Please Select any Item "), ui::Icon::Information},
            {"row 1 without item", focHeader(), lineWith(good, &ReceiptLine::itemCode, QStringLiteral(" ")),
             QStringLiteral("Please Select any Item "), ui::Icon::Information},
            {"row 1 without qty", focHeader(), lineWith(good, &ReceiptLine::qty, {}),
             QStringLiteral("Quantity Should Not Be Blank"), ui::Icon::Information},
            {"row 1 qty 0", focHeader(), lineWith(good, &ReceiptLine::qty, QStringLiteral("0")), msg::QtyNotPositive,
             ui::Icon::Information},
            {"qty not a number", focHeader(), lineWith(good, &ReceiptLine::qty, QStringLiteral("4 boxes")),
             msg::rowFault(0, msg::notANumber(QStringLiteral("QTY"), QStringLiteral("4 boxes"))), ui::Icon::Warning},
            // A row the save would drop (no unit price) is refused, never left out silently.
            {"row without price", focHeader(), lineWith(good, &ReceiptLine::unitPrice, {}),
             msg::rowFault(0, msg::FillItems), ui::Icon::Warning},
            {"row 2 qty -3",
             focHeader(),
             {good, line(QStringLiteral("SW-01"), QStringLiteral("SWITCH"), QStringLiteral("-3"), QStringLiteral("1"))},
             msg::QtyNotPositive,
             ui::Icon::Information},
            {"G.E. registered by a fresh receipt",
             headerWith(focHeader(), "geno", QStringLiteral("GE-FRESH")),
             {good},
             QStringLiteral("Duplicate GENO"),
             ui::Icon::Information},
        });
    QCOMPARE(testing::count(QStringLiteral("foc_receipt")), 0);
}

void FocReceiptTest::saveStoresLinesAndLotsButNoGateEntry()
{
    testing::Fixture f;
    const ReceiptEngine engine(focReceipt());
    testing::insertRow(QStringLiteral("foc_receipt"), {40, QStringLiteral("GE0"), 57});
    const SaveOutcome out = engine.saveNew(focHeader(), twoLines());
    QVERIFY(out.saved);
    // Numbered from the stored maxima, whatever the boxes held.
    QCOMPARE(out.serial, 41);
    QCOMPARE(out.number, 58);
    QCOMPARE(testing::count(QStringLiteral("foc_receipt_detail"), QStringLiteral("mrnno = 58")), 2);
    // "SHORT MTRL" is stored as a line without a lot; the lot has all 13 columns.
    QCOMPARE(testing::count(QStringLiteral("stock_foc")), 1);
    const db::Row lot = db::firstRow(QStringLiteral("SELECT * FROM stock_foc"));
    QCOMPARE(lot.size(), 13);
    QCOMPARE(lot[0].toString(), QStringLiteral("CBL-04"));
    QCOMPARE(lot[2].toString(), QStringLiteral("DONOR CO"));
    QCOMPARE(lot[3].toDouble(), 4.0);
    QCOMPARE(lot[6].toDouble(), 27.5);
    QCOMPARE(lot[8].toString(), QStringLiteral("SAMPLES"));
    QCOMPARE(lot[11].toLongLong(), 58);
    QCOMPARE(lot[12].toString(), QStringLiteral("2008-06-12"));
    // The gate entry is checked, never registered: a later FOC receipt may use it again.
    QCOMPARE(testing::count(QStringLiteral("geno")), 0);
    QVERIFY(engine.saveNew(focHeader(), twoLines()).saved);
    QCOMPARE(testing::count(QStringLiteral("foc_receipt"), QStringLiteral("geno = 'GE1'")), 2);
}

void FocReceiptTest::updateRewritesLinesKeepsKeysAndGuardsIssuedStock()
{
    testing::Fixture f;
    const ReceiptEngine engine(focReceipt());
    QVERIFY(engine.saveNew(focHeader(), twoLines()).saved);
    ReceiptHeader other = focHeader();
    other["geno"] = QStringLiteral("GE2");
    QVERIFY(engine.saveNew(other, twoLines()).saved); // MRN 16, untouched below

    const StoredReceipt loaded = *engine.find(LookupKey::MrnNo, QStringLiteral("15"));
    QCOMPARE(int(loaded.lines.size()), 2);
    QCOMPARE(int(loaded.lots.size()), 1);
    ReceiptHeader h = receipt_fixtures::shownHeader(loaded);
    h["geno"] = QStringLiteral("GE9"); // the update never rewrites the G.E. No.
    h["remarks"] = QStringLiteral("RECOUNTED");
    h["supplier_name"].clear(); // an emptied box keeps the stored value
    std::vector<ReceiptLine> lines = loaded.lines;
    lines[0].qty = QStringLiteral("5");
    lines[0].lineValue = val::format00(5 * val::number(lines[0].unitPrice));
    lines.push_back(line(QStringLiteral("SW-01"), QStringLiteral("SWITCH"), QStringLiteral("2"), QStringLiteral("10")));
    const SaveOutcome out = engine.update(loaded, h, lines);
    QVERIFY(out.saved);
    QCOMPARE(
        testing::value(
            QStringLiteral("SELECT geno || '/' || remarks || '/' || supplier_name FROM foc_receipt WHERE mrnno = 15"))
            .toString(),
        QStringLiteral("GE1/RECOUNTED/DONOR CO"));
    QCOMPARE(testing::count(QStringLiteral("foc_receipt_detail"), QStringLiteral("mrnno = 15")), 3);
    QCOMPARE(testing::count(QStringLiteral("stock_foc"), QStringLiteral("mrnno = 15")), 2);
    QCOMPARE(testing::value(QStringLiteral("SELECT qty FROM stock_foc WHERE mrnno = 15 AND item_code = 'CBL-04'"))
                 .toDouble(),
             5.0);
    QCOMPARE(testing::count(QStringLiteral("foc_receipt_detail"), QStringLiteral("mrnno = 16")), 2);
    QCOMPARE(testing::count(QStringLiteral("geno")), 0);

    // Two of the five issued since the look-up: refused, nothing changed.
    const StoredReceipt again = *engine.find(LookupKey::MrnNo, QStringLiteral("15"));
    db::exec(QStringLiteral("UPDATE stock_foc SET qty = 3 WHERE mrnno = 15 AND item_code = 'CBL-04'"));
    const QStringList before = focRows();
    const SaveOutcome refused = engine.update(again, h, lines);
    QVERIFY(!refused.saved);
    QCOMPARE(refused.refusal->text, msg::AlreadyIssued);
    QCOMPARE(focRows(), before);
}

void FocReceiptTest::failedUpdateChangesNothing()
{
    testing::Fixture f;
    const ReceiptEngine engine(focReceipt());
    QVERIFY(engine.saveNew(focHeader(), twoLines()).saved);
    const StoredReceipt loaded = *engine.find(LookupKey::SNo, QStringLiteral("3"));
    ReceiptHeader h = focHeader();
    h["remarks"] = QStringLiteral("CHANGED");
    const QStringList before = focRows();
    db::setStatementHook([](const QString& sql) {
        if (sql.contains(QLatin1String("INSERT INTO stock_foc")))
            throw db::Error("disk I/O error");
    });
    QVERIFY_THROWS_EXCEPTION(db::Error, engine.update(loaded, h, loaded.lines));
    db::setStatementHook({});
    QCOMPARE(focRows(), before);

    // A receipt removed since the look-up is said to be gone, not rewritten.
    db::exec(QStringLiteral("DELETE FROM foc_receipt"));
    const SaveOutcome gone = engine.update(loaded, h, loaded.lines);
    QVERIFY(!gone.saved);
    QCOMPARE(gone.refusal->text, QStringLiteral("MRN NO NOT FOUND"));
    QCOMPARE(testing::count(QStringLiteral("foc_receipt_detail")), 2);
}

void FocReceiptTest::clerkEntersSpreadsAndSaves()
{
    testing::Fixture f;
    testing::insertRow(QStringLiteral("stock_foc"),
                       {QStringLiteral("CBL-04"), QStringLiteral("CABLE 4 CORE"), {}, 1.0});
    testing::insertRow(QStringLiteral("stock_foc"),
                       {QStringLiteral("SW-01"), QStringLiteral("SWITCH - 2 WAY"), {}, 1.0});
    OpenWindow w;
    QCOMPARE(w.combo("Combo7")->currentText(), QStringLiteral("Stock Transfer"));
    QCOMPARE(w.combo("Combo7")->count(), 2);
    QVERIFY(!w.get<QFrame>("Frame1")->isEnabled());

    w.click("Command2");
    QVERIFY(!w.box("Text2")->isReadOnly()); // empty table: the first numbers are typed
    w.type("Text2", QStringLiteral("1"));
    w.type("Text4", QStringLiteral("1"));
    w.type("Text6", QStringLiteral("DONOR CO"));
    w.type("Text7", QStringLiteral("HARBOUR ROAD"));
    // The P.O. No. is typed text: every change empties the supplier boxes.
    QTest::keyClicks(w.combo("Combo5")->lineEdit(), QStringLiteral("P"));
    QVERIFY(w.box("Text6")->text().isEmpty() && w.box("Text7")->text().isEmpty());
    w.type("Text6", QStringLiteral("DONOR CO"));
    // The P.O. Date keeps its text on focus and is checked on leaving.
    auto* orderDate = w.box("Text34");
    orderDate->setFocus();
    QTest::keyClicks(orderDate, QStringLiteral("abc"));
    w.clickInto("Text18");
    QTRY_COMPARE(f.messages.texts(), QStringList{msg::BadDate});
    QCOMPARE(orderDate->text(), QStringLiteral("abc"));
    f.messages.clear();
    orderDate->clear();

    ui::FlexGrid* g = w.grid();
    // Item codes from FOC stock, "SHORT MTRL" first; descriptions without units.
    clickCell(g, 1, ColCode);
    QTest::keyClick(g, Qt::Key_Return);
    auto* codes = w.combo("Combo6");
    QCOMPARE(codes->count(), 3);
    QCOMPARE(codes->itemText(0), QStringLiteral("SHORT MTRL"));
    QTest::keyClicks(codes, QStringLiteral("SW-01"));
    QTest::keyClick(codes, Qt::Key_Return);
    clickCell(g, 1, ColDescription);
    QTest::keyClick(g, Qt::Key_Return);
    auto* descriptions = w.combo("Combo10");
    QCOMPARE(descriptions->count(), 1);
    QTest::keyClick(descriptions, Qt::Key_Down);
    QTest::keyClick(descriptions, Qt::Key_Return);
    QCOMPARE(g->text(1, ColDescription), QStringLiteral("SWITCH - 2 WAY"));
    QVERIFY(g->text(1, ColUom).isEmpty());
    typeCell(g, 1, ColQty, QStringLiteral("4"));
    typeCell(g, 1, ColUnitPrice, QStringLiteral("25"));
    typeCell(g, 1, ColUom, QStringLiteral("NOS"));
    clickCell(g, 1, ColValue);
    QCOMPARE(g->text(1, ColValue), QStringLiteral("100.00"));

    // A right press pops the FOC row menu for this grid.
    QTest::mousePress(g->viewport(), Qt::RightButton, {}, cellCentre(g, 1, 0));
    QCOMPARE(ui::popups().target(), g);
    ui::popups().menu(QStringLiteral("flex5"))->findChild<QAction*>(QStringLiteral("anr4"))->trigger();
    QCOMPARE(g->rows(), 3);
    typeCell(g, 2, ColCode, QStringLiteral("CBL-04"));
    typeCell(g, 2, ColDescription, QStringLiteral("CABLE 4 CORE"));
    typeCell(g, 2, ColQty, QStringLiteral("3"));
    typeCell(g, 2, ColUnitPrice, QStringLiteral("100"));
    clickCell(g, 2, ColValue);

    // Values 100 and 300, custom duty 40: spread in proportion to the values.
    w.type("Text9", QStringLiteral("40"));
    w.clickInto("Text26");
    QCOMPARE(w.box("Text26")->text(), QStringLiteral("400.00"));
    QCOMPARE(w.box("Text25")->text(), QStringLiteral("440.00"));
    QCOMPARE(g->text(1, ColAmount), QStringLiteral("110.00"));
    QCOMPARE(g->text(2, ColAmount), QStringLiteral("330.00"));
    QCOMPARE(g->text(1, ColNewPrice), QStringLiteral("27.50"));
    QCOMPARE(g->text(2, ColNewPrice), QStringLiteral("110.00"));

    w.type("Text3", QStringLiteral("GE1"));
    w.type("Text8", QStringLiteral("INV/1"));
    w.box("Text10")->setFocus(Qt::TabFocusReason);
    w.click("Command4");
    QCOMPARE(f.messages.texts(), QStringList());
    QCOMPARE(testing::count(QStringLiteral("foc_receipt"), QStringLiteral("mrnno = 1 AND total_value_inc_tax = 440")),
             1);
    QCOMPARE(testing::count(QStringLiteral("stock_foc"), QStringLiteral("mrnno = 1 AND new_price = 110")), 1);
    // Idle again; the P.O. No. and the receipt code keep their text.
    QVERIFY(!w.get<QFrame>("Frame1")->isEnabled());
    QVERIFY(w.box("Text3")->text().isEmpty());
    QCOMPARE(w.combo("Combo5")->currentText(), QStringLiteral("P"));

    w.click("Command2");
    QCOMPARE(w.box("Text4")->text(), QStringLiteral("2"));
    QVERIFY(w.box("Text4")->isReadOnly());
}

void FocReceiptTest::lookupsByEveryKeyAndTheUpdate()
{
    testing::Fixture f;
    const ReceiptEngine engine(focReceipt());
    ReceiptHeader h = focHeader();
    h["form31_no"] = QStringLiteral("F31");
    QVERIFY(engine.saveNew(h, twoLines()).saved);
    ReceiptHeader other = focHeader();
    other["sno"] = QStringLiteral("4");
    other["mrnno"] = QStringLiteral("16");
    QVERIFY(engine.saveNew(other, twoLines()).saved); // MRN 16

    const KeyLookup keys[] = {
        {"Text16", QStringLiteral(" F31 "), QStringLiteral("PLEASE FILL FORM 31 NO."),
         QStringLiteral("FORM 31 NO NOT FOUND")},
        {"Text2", QStringLiteral("003"), QStringLiteral("PLEASE FILL SERIAL NO."),
         QStringLiteral("SERIAL NO NOT FOUND")},
        {"Text3", QStringLiteral("GE1"), QStringLiteral("PLEASE FILL GE NO."), QStringLiteral("GE NO NOT FOUND")},
        // The key is read as the number it begins with: never spliced into a statement.
        {"Text4", QStringLiteral("15 or 1=1"), QStringLiteral("PLEASE FILL MRN NO."),
         QStringLiteral("MRN NO NOT FOUND")},
        {"Text8", QStringLiteral("INV/8"), QStringLiteral("PLEASE FILL INVOICE NO."),
         QStringLiteral("INVOICE NO NOT FOUND")},
    };
    for (const auto& k : keys) {
        OpenWindow w;
        w.click("Command5");
        expectKeyMessages(w, f.messages, k.box, k.empty, ui::Icon::Warning, k.notFound, ui::Icon::Error);
        w.type(k.box, k.key);
        w.enter(k.box);
        QVERIFY2(f.messages.shown.isEmpty(), k.box);
        QCOMPARE(w.box("Text4")->text(), QStringLiteral("15"));
        QCOMPARE(w.box("Text6")->text(), QStringLiteral("DONOR CO"));
        QCOMPARE(w.grid()->text(2, ColCode), QStringLiteral("SHORT MTRL"));
        for (const char* locked : {"Text2", "Text3", "Text4"})
            QVERIFY2(w.box(locked)->isReadOnly(), locked);
    }

    // The update of the loaded receipt: a "SHORT MTRL" line does not stand in its way,
    // and only receipt 15 is rewritten.
    OpenWindow w;
    w.click("Command5");
    w.type("Text4", QStringLiteral("15 or 1=1"));
    w.enter("Text4");
    typeCell(w.grid(), 1, ColQty, QStringLiteral("6"));
    w.click("Command15");
    QCOMPARE(f.messages.texts(), QStringList());
    QCOMPARE(testing::value(QStringLiteral("SELECT qty FROM stock_foc WHERE mrnno = 15")).toDouble(), 6.0);
    QCOMPARE(testing::value(QStringLiteral("SELECT qty FROM stock_foc WHERE mrnno = 16")).toDouble(), 4.0);
    QCOMPARE(testing::count(QStringLiteral("foc_receipt_detail")), 4);
    QVERIFY(!w.get<QFrame>("Frame1")->isEnabled());
    // The next new receipt can be given its G.E. No. again.
    w.click("Command2");
    w.type("Text3", QStringLiteral("GE5"));
    QCOMPARE(w.box("Text3")->text(), QStringLiteral("GE5"));
}

// In add mode Enter on the G.E. No. of a stored receipt loads nothing, so Save cannot
// store that receipt a second time; Edit stays usable and asks before dropping an entry.
void FocReceiptTest::addModeLooksNothingUpAndEditAsks()
{
    testing::Fixture f;
    QVERIFY(ReceiptEngine(focReceipt()).saveNew(focHeader(), twoLines()).saved);
    OpenWindow w;
    expectAddModeKeepsTheEntry(w, f.messages, {"Command2", "Command5", "Command22", "Command1"}, "Text3",
                               QStringLiteral("GE1"), QStringLiteral("CBL-04"));
    QCOMPARE(testing::count(QStringLiteral("foc_receipt")), 1);
    QCOMPARE(testing::count(QStringLiteral("stock_foc")), 1);
}

void FocReceiptTest::printLastAndFind()
{
    testing::Fixture f;
    OpenWindow w;
    // The print button says what it does: a clerk looking for Find must not print
    // (and close the window) instead.
    const QString printTip = w.get<QToolButton>("Command23")->toolTip();
    QVERIFY(!printTip.isEmpty());
    for (const char* other : {"Command2", "Command5", "Command10", "Command11", "Command4", "Command15"})
        QVERIFY2(printTip != w.get<QToolButton>(other)->toolTip(), other);
    expectPrintLastAndFind(w, f.messages,
                           {"Command23", "Command10", msg::LastMrnNotFound, ui::StockKind::Foc,
                            QStringLiteral("MRN No."), "foc_receipt", 8});
}

QTEST_MAIN(FocReceiptTest)
#include "foc_receipt_test.moc"
