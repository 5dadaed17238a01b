// The receipt windows (domestic Form10 and imported Form101) driven as a clerk drives
// them: buttons, typing into boxes, picking from lists, double-clicking order lines, the
// grid's cell editors, Enter in the key boxes. Every case runs on a fresh database file.

#include "data/settings.h"
#include "data/sql.h"
#include "data/values.h"
#include "receipts/foc_receipt_window.h"
#include "receipts/fresh_receipt_window.h"
#include "receipts/imported_receipt_window.h"
#include "receipts/receipt_engine.h"
#include "receipts/receipt_window.h"
#include "receipts/srn_receipt_window.h"
#include "tests/common/clerk_driver.h"
#include "tests/common/test_support.h"
#include "tests/receipts/receipt_fixtures.h"
#include "tests/receipts/receipt_window_driver.h"
#include "ui/flexgrid.h"
#include "ui/line_model.h"
#include "ui/listview.h"
#include "ui/shell.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QHeaderView>
#include <QMdiArea>
#include <QToolButton>
#include <functional>

#include "app/area_windows.h"
#include "app/main_window.h"

namespace msg = receipts::msg;

namespace {

using OpenWindow = receipt_driver::OpenReceiptWindow<Form10>;
using namespace receipt_driver;

// Add New, "Vendor", order PO/12, both order lines copied, 2 of the 5 switches,
// custom duty 45, the totals, G.E. No., invoice and today's receipt date.
void enterTypicalReceipt(const OpenWindow& w)
{
    w.click("Command2");
    auto* code = w.get<QComboBox>("Combo7");
    QTest::keyClick(code, Qt::Key_Up);
    QCOMPARE(code->currentText(), QStringLiteral("Vendor"));
    QTest::keyClicks(w.get<QComboBox>("Combo5")->lineEdit(), QStringLiteral("PO/12"));
    auto* lines = w.get<ui::ListView>("ListView1");
    QCOMPARE(lines->count(), 2);
    doubleClickRow(lines, 0);
    doubleClickRow(lines, 1);
    ui::FlexGrid* g = w.grid();
    typeCell(g, 2, ColQty, QStringLiteral("2"));
    clickCell(g, 2, ColValue);
    QCOMPARE(g->text(2, ColValue), QStringLiteral("200.00"));
    w.type("Text9", QStringLiteral("45"));
    w.clickInto("Text26");
    w.type("Text3", QStringLiteral("GE1"));
    w.type("Text8", QStringLiteral("INV/7"));
    w.box("Text10")->setFocus(Qt::TabFocusReason); // a date box takes today's date
}

// The typical receipt saved as S No. 1 under the given MRN No.
void saveTypicalReceipt(const OpenWindow& w, const QString& mrn)
{
    enterTypicalReceipt(w);
    w.type("Text2", QStringLiteral("1"));
    w.type("Text4", mrn);
    w.click("Command4");
}

// S No. and MRN No. 1, the G.E. No. and invoice given, today's receipt date, Save.
template <class Window>
void keyFirstNumbersAndSave(const OpenReceiptWindow<Window>& w, const QString& geNo, const QString& invoice)
{
    w.type("Text2", QStringLiteral("1"));
    w.type("Text4", QStringLiteral("1"));
    w.type("Text3", geNo);
    w.type("Text8", invoice);
    w.box("Text10")->setFocus(Qt::TabFocusReason); // a date box takes today's date
    w.click("Command4");
}

// A cable for SITE-N and a switch for SITE-S.
std::vector<receipts::ReceiptLine> linesForTwoSites()
{
    std::vector<receipts::ReceiptLine> lines{
        receipt_fixtures::line(QStringLiteral("CBL-04"), QStringLiteral("CABLE 4 CORE"), QStringLiteral("4"),
                               QStringLiteral("25")),
        receipt_fixtures::line(QStringLiteral("SW-01"), QStringLiteral("SWITCH - 2 WAY"), QStringLiteral("2"),
                               QStringLiteral("100"), QStringLiteral("NOS"))};
    lines[0].siteId = QStringLiteral("SITE-N");
    lines[1].siteId = QStringLiteral("SITE-S");
    return lines;
}

// Add New on an order in "$", "Vendor", PO/12; the clerk double-clicks its cable line
// (10 MTR listed at 25, amount 250) and answers the exchange rate with each answer in
// turn. An answer that is no number above 0 is refused and the rate asked again; a
// blank answer or Cancel copies the listed price and amount. The copy at a rate is saved
// and its lot valued at the converted price.
template <class Window> void copyAtTheRatesAnswered(std::optional<ui::Origin> origin)
{
    struct Case {
        const char* what;
        QStringList answers; // a null text is Cancel
        QString price, value;
        int refused; // answers refused before the last
    };
    const QString cancel;
    const Case cases[] = {
        {"letters, then a rate", {"abc", "80"}, "2020", "20200.00", 1},
        {"a decimal comma, then blank", {"83,5", "  "}, "25", "250", 1},
        {"0, then Cancel", {"0", cancel}, "25", "250", 1},
        {"negative figures, then a rate", {"-2", "-0.5", "83.5"}, "2108.375", "21083.75", 2},
        {"blank", {""}, "25", "250", 0},
        {"Cancel", {cancel}, "25", "250", 0},
        {"a rate", {"83.5"}, "2108.375", "21083.75", 0},
    };
    for (const Case& c : cases) {
        testing::Fixture f;
        seedMasters(QStringLiteral("$"));
        OpenReceiptWindow<Window> w(origin);
        w.click("Command2");
        QTest::keyClick(w.combo("Combo7"), Qt::Key_Up);
        QTest::keyClicks(w.combo("Combo5")->lineEdit(), QStringLiteral("PO/12"));
        for (const QString& answer : c.answers)
            f.messages.answer(answer);
        doubleClickRow(w.list("ListView1"), 0);

        QStringList asked{msg::ExchangeRate};
        for (int i = 0; i < c.refused; ++i)
            asked << msg::BadExchangeRate << msg::ExchangeRate;
        QCOMPARE(f.messages.texts(), asked);
        QVERIFY2(f.messages.unanswered.isEmpty() && f.messages.pendingAnswers() == 0, c.what);
        ui::FlexGrid* g = w.grid();
        QCOMPARE(g->text(1, ColCode), QStringLiteral("CBL-04"));
        QCOMPARE(g->text(1, ColUnitPrice), c.price);
        QCOMPARE(g->text(1, ColValue), c.value);
        if (c.refused == 0 || c.price == QLatin1String("25"))
            continue;

        f.messages.clear();
        if (origin == ui::Origin::Imported)
            typeCell(g, 1, ColSite, QStringLiteral("SITE-N"));
        keyFirstNumbersAndSave(w, QStringLiteral("GE1"), QStringLiteral("INV/1"));
        QCOMPARE(f.messages.texts(), QStringList());
        // The lot's new price (no duties here) is its unit price to the cent.
        QCOMPARE(
            db::firstRow(QStringLiteral("SELECT qty, stock_price, stock_value, new_price FROM stock_fresh")),
            (db::Row{10.0, c.price.toDouble(), c.value.toDouble(), val::number(val::format00(c.price.toDouble()))}));
    }
}

} // namespace

class ReceiptWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void typicalNewReceipt();
    void failedSaveKeepsTheInput();
    void orderLinesCopyIntoTheGrid();
    void lookupsByEveryKey();
    void editSavesTheLoadedReceipt();
    void printLastAndFind();
    void printLastAsksBeforeDroppingAnEntry();
    void strayOrderKeystrokeDoesNotEmptyAStoredReceipt();
    void enterOnTheGridCommitsAnOpenListEditor();
    void windowsFitTheMainWindowAt1366x768();
    void importedReceiptWithSitesAndDuties();
    void importedReceiptEditKeepsSitesWhicheverWindowSaves();
    void linesKeepTheirSitesUnseen();
    void stockTransferAfterAnOrderPickIsReceivedAgainstNoOrder();
    void valueFollowsQtyAndPriceIntoTheLots();
    void addNewStartsFromAnEmptyGrid();
    void refusedUpdateNamesItsRow();
    void lookupsServeAddMode();
    void importedAddModeLooksNothingUpAndEditAsks();
    void savesSpreadTheDutiesOverTheLinesAsTheyStand();
    void typedTotalsAreStored();
    void updateKeepsTheSpreadingTheReceiptWasReceivedWith();
    void cancelledEditOpensTheReceiptCode();
    void storedPhaseIsShownAndKept();
    void supplierPickIsKept();
    void datesKeepTheirCenturyUnderATwoDigitYear();
    void everyReceiptWindowCorrectsAStoredUnitAsStored();
    void everyReceiptWindowSaysWhyACorrectionIsRefused();
    void newReceiptTakesBackWhatItCopiedAsStored();
    void exchangeRateIsANumberAboveZero();
};

void ReceiptWindowsTest::typicalNewReceipt()
{
    testing::Fixture f;
    seedMasters();
    testing::insertRow(QStringLiteral("fresh_receipt"), {41, QStringLiteral("GE0"), 17});
    OpenWindow w;

    // A freshly opened window: "Stock Transfer", no order to pick, phase "0", idle.
    QCOMPARE(w.get<QComboBox>("Combo7")->currentText(), QStringLiteral("Stock Transfer"));
    QVERIFY(!w.get<QComboBox>("Combo5")->isEnabled());
    QCOMPARE(w.get<QComboBox>("Combo1")->currentText(), QStringLiteral("0"));
    QVERIFY(!w.get<QFrame>("Frame1")->isEnabled());

    w.click("Command2");
    QCOMPARE(w.box("Text2")->text(), QStringLiteral("42"));
    QCOMPARE(w.box("Text4")->text(), QStringLiteral("18"));
    QVERIFY(w.box("Text4")->isReadOnly());
    w.click("Command22");

    enterTypicalReceipt(w);
    ui::FlexGrid* g = w.grid();
    QCOMPARE(w.box("Text6")->text(), QStringLiteral("SUPPLIER A"));
    QCOMPARE(w.box("Text17")->text(), QStringLiteral("INR"));
    QCOMPARE(g->text(1, ColCode), QStringLiteral("CBL-04"));
    QCOMPARE(g->text(1, ColUnitPrice), QStringLiteral("25"));
    QCOMPARE(g->text(2, ColDescription), QStringLiteral("SWITCH - 2 WAY"));
    QCOMPARE(w.box("Text26")->text(), QStringLiteral("450.00"));
    QCOMPARE(w.box("Text25")->text(), QStringLiteral("495.00"));
    QCOMPARE(g->text(1, ColAmount), QStringLiteral("275.00"));
    QCOMPARE(g->text(1, ColNewPrice), QStringLiteral("27.50"));
    QCOMPARE(g->text(2, ColNewPrice), QStringLiteral("110.00"));
    // Enter in the P.O. box is no pick: the lines stay.
    QTest::keyClick(w.get<QComboBox>("Combo5"), Qt::Key_Return);
    QCOMPARE(g->text(2, ColQty), QStringLiteral("2"));

    w.click("Command4");
    QCOMPARE(f.messages.texts(), QStringList());
    QCOMPARE(
        testing::count(QStringLiteral("fresh_receipt"), QStringLiteral("sno = 42 AND mrnno = 18 AND geno = 'GE1'")), 1);
    QCOMPARE(testing::value(QStringLiteral("SELECT rdate FROM fresh_receipt WHERE mrnno = 18")).toString(),
             QDate::currentDate().toString(Qt::ISODate));
    QCOMPARE(testing::count(QStringLiteral("fresh_receipt_detail"), QStringLiteral("mrnno = 18")), 2);
    QCOMPARE(
        testing::count(QStringLiteral("stock_fresh"), QStringLiteral("mrnno = 18 AND material_origin = 'DOMESTIC'")),
        2);
    QCOMPARE(testing::value(QStringLiteral("SELECT new_price FROM stock_fresh WHERE item_code = 'SW-01'")).toDouble(),
             110.0);
    QCOMPARE(testing::count(QStringLiteral("geno"), QStringLiteral("genos = 'GE1'")), 1);

    // Back to idle, emptied, the receipt code and order number kept.
    QVERIFY(w.get<QToolButton>("Command2")->isVisible());
    QVERIFY(!w.get<QFrame>("Frame1")->isEnabled());
    QVERIFY(w.box("Text4")->text().isEmpty());
    QVERIFY(g->text(1, ColCode).isEmpty());
    auto* order = w.get<QComboBox>("Combo5");
    QCOMPARE(order->currentText(), QStringLiteral("PO/12"));

    // The next receipt on that order: picking the number the box already shows
    // lists the order again.
    w.click("Command2");
    QCOMPARE(w.get<ui::ListView>("ListView1")->count(), 0);
    QTest::keyClick(order, Qt::Key_Down);
    QCOMPARE(order->currentText(), QStringLiteral("PO/12"));
    QCOMPARE(w.get<ui::ListView>("ListView1")->count(), 2);
    QCOMPARE(w.get<ui::ListView>("ListView2")->count(), 2);
    QCOMPARE(w.box("Text6")->text(), QStringLiteral("SUPPLIER A"));

    // A quantity with an exponent is stored in full, so its value counts it in full.
    doubleClickRow(w.get<ui::ListView>("ListView1"), 0);
    int row = g->rows() - 1;
    while (row > 1 && g->text(row, ColCode).isEmpty())
        --row;
    QCOMPARE(g->text(row, ColUnitPrice), QStringLiteral("25"));
    typeCell(g, row, ColQty, QStringLiteral("1E1"));
    clickCell(g, row, ColValue);
    QCOMPARE(g->text(row, ColValue), QStringLiteral("250.00"));
}

void ReceiptWindowsTest::failedSaveKeepsTheInput()
{
    testing::Fixture f;
    seedMasters();
    OpenWindow w;
    enterTypicalReceipt(w);
    w.type("Text2", QStringLiteral("1")); // first receipt: the clerk types the numbers
    w.type("Text4", QStringLiteral("1"));

    db::setStatementHook([](const QString& sql) {
        if (sql.contains(QLatin1String("INSERT INTO stock_fresh")))
            throw db::Error("disk I/O error");
    });
    w.click("Command4");
    QVERIFY(f.messages.last().startsWith(msg::NotSaved));
    QVERIFY(f.messages.lastIcon() == ui::Icon::Error);
    QCOMPARE(testing::count(QStringLiteral("fresh_receipt")), 0);
    QCOMPARE(testing::count(QStringLiteral("geno")), 0);
    QCOMPARE(w.box("Text3")->text(), QStringLiteral("GE1"));
    QCOMPARE(w.grid()->text(2, ColQty), QStringLiteral("2"));
    QVERIFY(w.get<QToolButton>("Command4")->isEnabled());

    // A refused row shows its message and nothing is stored either.
    db::setStatementHook({});
    f.messages.clear();
    typeCell(w.grid(), 1, ColQty, QStringLiteral("0"));
    w.click("Command4");
    QCOMPARE(f.messages.texts(), QStringList{msg::QtyNotPositive});
    QCOMPARE(testing::count(QStringLiteral("fresh_receipt")), 0);

    typeCell(w.grid(), 1, ColQty, QStringLiteral("10"));
    f.messages.clear();
    w.click("Command4");
    QCOMPARE(f.messages.texts(), QStringList());
    QCOMPARE(testing::count(QStringLiteral("stock_fresh"), QStringLiteral("mrnno = 1")), 2);
}

void ReceiptWindowsTest::orderLinesCopyIntoTheGrid()
{
    testing::Fixture f;
    seedMasters(QStringLiteral(" $ "));
    OpenWindow w;
    w.click("Command2");
    QTest::keyClick(w.get<QComboBox>("Combo7"), Qt::Key_Up);
    QTest::keyClicks(w.get<QComboBox>("Combo5")->lineEdit(), QStringLiteral("PO/12"));
    auto* lines = w.get<ui::ListView>("ListView1");
    ui::FlexGrid* g = w.grid();

    // An order in "$": the unit price is converted at the rate asked for, plus 1 per cent.
    f.messages.answer(QStringLiteral("80"));
    doubleClickRow(lines, 0);
    QCOMPARE(g->rows(), 3);
    QCOMPARE(g->text(1, ColUnitPrice), QStringLiteral("2020"));
    QCOMPARE(g->text(1, ColValue), QStringLiteral("20200.00"));
    QCOMPARE(g->text(1, ColUom), QStringLiteral("MTR"));
    // Cancelling the rate keeps the listed price and amount.
    f.messages.answer(QString());
    doubleClickRow(lines, 1);
    QCOMPARE(g->text(2, ColUnitPrice), QStringLiteral("100"));
    QCOMPARE(g->text(2, ColValue), QStringLiteral("500"));
    QCOMPARE(g->rows(), 4);

    // The same line again: refused before any rate is asked.
    f.messages.clear();
    doubleClickRow(lines, 0);
    QCOMPARE(f.messages.texts(), QStringList{msg::AlreadySelected});
    QVERIFY(f.messages.unanswered.isEmpty());
    QCOMPARE(g->rows(), 4);

    // The description editor brings the unit along, a description holding "-" whole.
    typeCell(g, 3, ColCode, QStringLiteral("SW-01"));
    clickCell(g, 3, ColDescription);
    QTest::keyClick(g, Qt::Key_Return);
    auto* descriptions = w.get<QComboBox>("Combo10");
    QCOMPARE(descriptions->count(), 1);
    QTest::keyClick(descriptions, Qt::Key_Down);
    QTest::keyClick(descriptions, Qt::Key_Return);
    QCOMPARE(g->text(3, ColDescription), QStringLiteral("SWITCH - 2 WAY"));
    QCOMPARE(g->text(3, ColUom), QStringLiteral("NOS"));

    // The item-code list starts with "SHORT MTRL".
    clickCell(g, 3, ColCode);
    QTest::keyClick(g, Qt::Key_Return);
    QCOMPARE(w.get<QComboBox>("Combo6")->itemText(0), QStringLiteral("SHORT MTRL"));
    QTest::keyClick(w.get<QComboBox>("Combo6"), Qt::Key_Escape);

    // A right press on the grid pops the row menu for this grid.
    QTest::mousePress(g->viewport(), Qt::RightButton, {}, cellCentre(g, 1, 0));
    QCOMPARE(ui::popups().target(), g);
    ui::popups().menu(QStringLiteral("flex2"))->findChild<QAction*>(QStringLiteral("anr1"))->trigger();
    QCOMPARE(g->rows(), 5);
}

namespace {

// Looks the stored receipt MRN 15 up by each of its keys in a fresh window of its own.
template <class Window> void lookUpByEveryKey(testing::Fixture& f, const QString& formNoName)
{
    receipts::ReceiptHeader h = receipt_fixtures::header();
    h.origin.clear();
    h["form31_no"] = QStringLiteral("F31");
    h["remarks"] = QStringLiteral("FIRST");
    h["phase"] = QStringLiteral("3");
    receipts::ReceiptLine cable{QStringLiteral("CBL-04"),
                                QStringLiteral("CABLE 4 CORE"),
                                QStringLiteral("4"),
                                QStringLiteral("25"),
                                QStringLiteral("100.00"),
                                {},
                                {},
                                QStringLiteral("MTR"),
                                {},
                                {},
                                {}};
    QVERIFY(receipts::ReceiptEngine(receipts::freshReceipt()).saveNew(h, {cable}).saved);

    const struct {
        const char* box;
        QString key;
        receipts::LookupKey lookup;
    } keys[] = {
        {"Text16", QStringLiteral("F31"), receipts::LookupKey::FormNo},
        {"Text2", QStringLiteral("3"), receipts::LookupKey::SNo},
        {"Text3", QStringLiteral("GE1"), receipts::LookupKey::GeNo},
        {"Text4", QStringLiteral("15"), receipts::LookupKey::MrnNo},
        {"Text8", QStringLiteral("INV/8"), receipts::LookupKey::InvoiceNo},
    };
    for (const auto& k : keys) {
        receipt_driver::OpenReceiptWindow<Window> w;
        // Idle: Enter does nothing.
        w.enter(k.box);
        QVERIFY(f.messages.shown.isEmpty());

        w.click("Command5");
        const receipts::LookupTexts texts = receipts::lookupTexts(k.lookup, formNoName);
        receipt_driver::expectKeyMessages(w, f.messages, k.box, texts.emptyKey, ui::Icon::Warning, texts.notFound,
                                          ui::Icon::Error);
        w.type(k.box, k.key);
        w.enter(k.box);
        QVERIFY2(f.messages.shown.isEmpty(), k.box);
        QCOMPARE(w.box("Text4")->text(), QStringLiteral("15"));
        QCOMPARE(w.box("Text2")->text(), QStringLiteral("3"));
        QCOMPARE(w.box("Text3")->text(), QStringLiteral("GE1"));
        QCOMPARE(w.box("Text10")->text(), QStringLiteral("12/06/2008"));
        QCOMPARE(w.box("Text18")->text(), QStringLiteral("FIRST"));
        QCOMPARE(w.combo("Combo7")->currentText(), QStringLiteral("Vendor"));
        QCOMPARE(w.combo("Combo5")->currentText(), QStringLiteral("PO/12"));
        QCOMPARE(w.box("Text6")->text(), QStringLiteral("SUPPLIER A"));
        if (auto* suppliers = w.w->template findChild<QComboBox*>(QStringLiteral("Combo3")))
            QCOMPARE(suppliers->currentText(), QStringLiteral("SUPPLIER A"));
        QCOMPARE(w.combo("Combo1")->currentText(), QStringLiteral("3"));
        QCOMPARE(w.label("Label25")->text(), QStringLiteral("GE1"));
        QCOMPARE(w.list("ListView1")->count(), 2);
        QCOMPARE(w.list("ListView2")->count(), 0); // its own lines do not count as received
        QCOMPARE(w.grid()->text(1, ColCode), QStringLiteral("CBL-04"));
        QCOMPARE(w.grid()->text(1, ColQty), QStringLiteral("4"));
        QCOMPARE(w.grid()->rows(), 3); // each loaded line adds a row below
        QVERIFY(w.box("Text4")->isReadOnly());
        QVERIFY(w.box("Text2")->isReadOnly());
    }
}

} // namespace

void ReceiptWindowsTest::lookupsByEveryKey()
{
    {
        testing::Fixture f;
        seedMasters();
        lookUpByEveryKey<Form10>(f, QStringLiteral("FORM31"));
    }
    testing::Fixture f;
    seedMasters();
    lookUpByEveryKey<Form101>(f, QStringLiteral("FORM"));
    QCOMPARE(receipts::lookupTexts(receipts::LookupKey::FormNo, QStringLiteral("FORM")).emptyKey,
             QStringLiteral("PLEASE FILL FORM NO."));
}

void ReceiptWindowsTest::editSavesTheLoadedReceipt()
{
    testing::Fixture f;
    seedMasters();
    {
        OpenWindow w;
        saveTypicalReceipt(w, QStringLiteral("7"));
        QCOMPARE(testing::count(QStringLiteral("stock_fresh"), QStringLiteral("mrnno = 7")), 2);
    }
    OpenWindow w{std::nullopt}; // shown from the toolbar: no origin

    // A save in edit mode without a look-up is refused.
    w.click("Command5");
    w.type("Text4", QStringLiteral("7"));
    for (const char* b : {"Text2", "Text3", "Text8"})
        w.type(b, QStringLiteral("1"));
    w.box("Text10")->setFocus(Qt::TabFocusReason);
    w.click("Command3");
    QCOMPARE(f.messages.texts(), QStringList{msg::NotLoaded});
    f.messages.clear();

    // Found by its G.E. No.: the MRN box is locked on the receipt found.
    w.click("Command1");
    w.click("Command5");
    w.type("Text3", QStringLiteral("GE1"));
    w.enter("Text3");
    QVERIFY(w.box("Text4")->isReadOnly());
    QCOMPARE(w.grid()->text(2, ColQty), QStringLiteral("2"));
    typeCell(w.grid(), 2, ColQty, QStringLiteral("3"));
    w.type("Text18", QStringLiteral("RECOUNTED"));
    w.click("Command3");
    QCOMPARE(f.messages.texts(), QStringList());
    QCOMPARE(testing::value(QStringLiteral("SELECT remarks FROM fresh_receipt WHERE mrnno = 7")).toString(),
             QStringLiteral("RECOUNTED"));
    QCOMPARE(testing::value(QStringLiteral("SELECT qty FROM stock_fresh WHERE mrnno = 7 AND item_code = 'SW-01'"))
                 .toDouble(),
             3.0);
    QCOMPARE(
        testing::count(QStringLiteral("stock_fresh"), QStringLiteral("mrnno = 7 AND material_origin = 'DOMESTIC'")), 2);
    QVERIFY(!w.get<QFrame>("Frame1")->isEnabled());
    QVERIFY(w.get<QComboBox>("Combo7")->isEnabledTo(w.get<QFrame>("Frame1")));

    // Issued meanwhile: the update is refused and the window stays in edit mode.
    w.click("Command5");
    w.type("Text4", QStringLiteral("7"));
    w.enter("Text4");
    db::exec(QStringLiteral("UPDATE stock_fresh SET qty = 1 WHERE mrnno = 7 AND item_code = 'SW-01'"));
    w.click("Command3");
    QCOMPARE(f.messages.texts(), QStringList{msg::AlreadyIssued});
    QVERIFY(w.get<QToolButton>("Command3")->isVisible());
    QCOMPARE(w.box("Text4")->text(), QStringLiteral("7"));
}

void ReceiptWindowsTest::printLastAndFind()
{
    testing::Fixture f;
    OpenWindow w;
    expectPrintLastAndFind(w, f.messages,
                           {"Command23", "Command10", msg::LastMrnNotFound, ui::StockKind::Fresh,
                            QStringLiteral("MRN No."), "fresh_receipt", 7});
}

void ReceiptWindowsTest::printLastAsksBeforeDroppingAnEntry()
{
    testing::Fixture f;
    testing::insertRow(QStringLiteral("fresh_receipt"), {1, QStringLiteral("GE1"), 9});
    RecordedDocuments documents;
    auto& printed = documents.printed;
    OpenWindow w;
    auto* print = w.get<QToolButton>("Command23");
    auto* save = w.get<QToolButton>("Command4");
    // Not to be taken for Save: a picture of its own and a tooltip that says what it does.
    QVERIFY(!print->toolTip().isEmpty() && print->toolTip() != save->toolTip());
    QVERIFY(!print->icon().isNull());
    QVERIFY(print->icon().pixmap(24).toImage() != save->icon().pixmap(24).toImage());

    // Every button keeps its place whichever of its neighbours hide.
    auto places = [&] {
        QList<QRect> out;
        for (const char* b : {"Command5", "Command10", "Command23", "Command11"})
            out << w.get<QToolButton>(b)->geometry();
        return out;
    };
    const QList<QRect> idle = places();
    w.click("Command2");
    QCOMPARE(places(), idle);
    const QRect cancelNew = w.get<QToolButton>("Command22")->geometry();
    const QRect saveNew = save->geometry();
    w.click("Command5");
    QCOMPARE(places(), idle);
    QCOMPARE(w.get<QToolButton>("Command1")->geometry(), cancelNew);
    QCOMPARE(w.get<QToolButton>("Command3")->geometry(), saveNew);
    w.click("Command1");

    // An entry in progress is dropped only when the clerk says so.
    w.click("Command2");
    w.type("Text3", QStringLiteral("GE7"));
    f.messages.answer(false);
    w.click("Command23");
    QCOMPARE(f.messages.texts(), QStringList{msg::DropEntry});
    QVERIFY(f.messages.lastIcon() == ui::Icon::Question);
    QVERIFY(printed.isEmpty());
    QCOMPARE(w.box("Text3")->text(), QStringLiteral("GE7"));
    f.messages.answer(true);
    w.click("Command23");
    QCOMPARE(printed, (QList<QVariantList>{{7, 9}}));
    QTRY_VERIFY(w.w.isNull());
}

void ReceiptWindowsTest::strayOrderKeystrokeDoesNotEmptyAStoredReceipt()
{
    testing::Fixture f;
    seedMasters();
    receipts::ReceiptHeader h = receipt_fixtures::header(QStringLiteral("OLD P.O."));
    QVERIFY(receipts::ReceiptEngine(receipts::freshReceipt())
                .saveNew(h,
                         {receipt_fixtures::line(QStringLiteral("CBL-04"), QStringLiteral("CABLE 4 CORE"),
                                                 QStringLiteral("4"), QStringLiteral("25"))})
                .saved);
    OpenWindow w;
    w.click("Command5");
    w.type("Text4", QStringLiteral("15"));
    w.enter("Text4");
    QCOMPARE(w.grid()->text(1, ColCode), QStringLiteral("CBL-04"));
    QTest::keyClicks(w.get<QComboBox>("Combo5")->lineEdit(), QStringLiteral("x"));
    QVERIFY(w.grid()->text(1, ColCode).isEmpty());
    w.click("Command3");
    QCOMPARE(f.messages.texts(), QStringList{msg::FillItems});
    QCOMPARE(testing::count(QStringLiteral("fresh_receipt_detail"), QStringLiteral("mrnno = 15")), 1);
    QCOMPARE(testing::count(QStringLiteral("stock_fresh"), QStringLiteral("mrnno = 15")), 1);
    QCOMPARE(testing::value(QStringLiteral("SELECT order_no FROM fresh_receipt")).toString(), QStringLiteral("PO/12"));
}

// Each receipt window as the main window shows it on a 1366x768 screen: every control
// reachable without scrolling, every caption and heading whole.
void ReceiptWindowsTest::enterOnTheGridCommitsAnOpenListEditor()
{
    // A list editor that loses the focus hands it back to the grid and stays open; Enter
    // on the grid then takes what the clerk typed or picked, never opens the list afresh
    // (which threw the pick away and later wrote the emptied editor over the cell).
    testing::Fixture f;
    seedMasters();
    OpenWindow w;
    w.click("Command2");
    ui::FlexGrid* g = w.grid();
    typeCell(g, 1, ColCode, QStringLiteral("SW-01"));
    QCOMPARE(g->text(1, ColCode), QStringLiteral("SW-01"));

    clickCell(g, 1, ColCode);
    QTest::keyClick(g, Qt::Key_Return);
    auto* editor = qobject_cast<QComboBox*>(QApplication::focusWidget());
    QVERIFY(editor);
    QTest::keyClicks(editor, QStringLiteral("CBL-04"));
    g->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(g->hasFocus());
    QTest::keyClick(g, Qt::Key_Return);
    QCOMPARE(g->text(1, ColCode), QStringLiteral("CBL-04"));
    QVERIFY(!editor->isVisible());

    clickCell(g, 1, ColQty);
    QCOMPARE(g->text(1, ColCode), QStringLiteral("CBL-04"));
}

void ReceiptWindowsTest::windowsFitTheMainWindowAt1366x768()
{
    const struct {
        const char* menu;
        const char* form;
        const char* origin;
    } windows[] = {{"fr", "Form10", "DOMESTIC"}, {"fri", "Form101", "IMPORTED"}};
    for (const auto& win : windows) {
        testing::Fixture f;
        MDIForm1 main;
        registerAreaWindows(main);
        main.resize(1366, 768);
        main.show();
        main.findChild<QAction*>(QLatin1String(win.menu))->trigger();
        QWidget* w = main.formWindow(QLatin1String(win.form));
        QVERIFY2(w, win.form);
        QCOMPARE(w->findChild<QLabel*>(QStringLiteral("Label28"))->text(), QLatin1String(win.origin));
        QApplication::processEvents();
        // Every mode shows other buttons.
        for (const char* mode : {"Command2", "Command5"}) {
            w->findChild<QToolButton*>(QLatin1String(mode))->click();
            QApplication::processEvents();
            const QRect area = main.mdiArea->viewport()->rect();
            for (QWidget* c : w->findChildren<QWidget*>()) {
                if (!c->isVisible() || c->isWindow() || c->parentWidget()->inherits("QAbstractScrollArea")
                    || qobject_cast<QComboBox*>(c->parentWidget()) || c->parentWidget()->inherits("QAbstractItemView")
                    || c->inherits("QScrollBar") || c->inherits("QHeaderView"))
                    continue;
                const QRect at(c->mapTo(main.mdiArea->viewport(), QPoint(0, 0)), c->size());
                QVERIFY2(area.contains(at),
                         qPrintable(QStringLiteral("%1 %2 at %3,%4 %5x%6 outside %7x%8")
                                        .arg(QLatin1String(win.form), c->objectName())
                                        .arg(at.x())
                                        .arg(at.y())
                                        .arg(at.width())
                                        .arg(at.height())
                                        .arg(area.width())
                                        .arg(area.height())));
                if (auto* l = qobject_cast<QLabel*>(c))
                    QVERIFY2(l->fontMetrics().horizontalAdvance(l->text()) <= l->contentsRect().width(),
                             qPrintable(QLatin1String(win.form) + QLatin1Char(' ') + l->text()));
            }
            auto* grid = w->findChild<ui::FlexGrid*>(QStringLiteral("MSFlexGrid1"));
            for (int col = 0; col < grid->cols(); ++col)
                if (!grid->isColumnHidden(col))
                    QVERIFY2(QFontMetrics(grid->model()->headerData(col, Qt::Horizontal, Qt::FontRole).value<QFont>())
                                         .horizontalAdvance(grid->text(0, col))
                                     + 6
                                 <= grid->columnWidth(col),
                             qPrintable(grid->text(0, col)));
            for (auto* list : w->findChildren<ui::ListView*>())
                for (int col = 0; col < list->columnCount(); ++col) {
                    const QString heading = list->headerItem()->text(col);
                    QVERIFY2(list->header()->fontMetrics().horizontalAdvance(heading) + 12 <= list->columnWidth(col),
                             qPrintable(heading));
                }
        }
    }
}

void ReceiptWindowsTest::importedReceiptWithSitesAndDuties()
{
    testing::Fixture f;
    seedMasters(QStringLiteral("$"));
    db::exec(QStringLiteral("UPDATE order_detail SET price = 10 WHERE item_code = 'CBL-04'"));
    receipt_driver::OpenReceiptWindow<Form101> w(ui::Origin::Imported);
    QCOMPARE(w.w->windowTitle(), QStringLiteral("FRESH RECEIPT (IMPORTED MATERIAL)"));
    QCOMPARE(w.combo("Combo7")->currentText(), QStringLiteral("Stock Transfer"));
    QCOMPARE(w.combo("Combo1")->currentText(), QStringLiteral("2"));
    QCOMPARE(w.combo("Combo1")->findText(QStringLiteral("0")), -1);
    QVERIFY(!w.w->findChild<QComboBox*>(QStringLiteral("Combo3"))); // the supplier is typed or taken from the order

    w.click("Command2");
    QTest::keyClick(w.combo("Combo7"), Qt::Key_Up);
    QTest::keyClicks(w.combo("Combo5")->lineEdit(), QStringLiteral("PO/12"));
    QCOMPARE(w.box("Text6")->text(), QStringLiteral("SUPPLIER A"));
    ui::ListView* lines = w.list("ListView1");
    ui::FlexGrid* g = w.grid();

    // An order in "$": 10 at the rate 45 is 454.5; Cancel keeps the listed price; a
    // line already in the grid is not copied again.
    f.messages.answer(QStringLiteral("45"));
    doubleClickRow(lines, 0);
    QCOMPARE(g->text(1, ColUnitPrice), QStringLiteral("454.5"));
    f.messages.answer(QString());
    doubleClickRow(lines, 1);
    QCOMPARE(g->text(2, ColUnitPrice), QStringLiteral("100"));
    doubleClickRow(lines, 0);
    QCOMPARE(f.messages.texts(), (QStringList{msg::ExchangeRate, msg::ExchangeRate, msg::AlreadySelected}));
    f.messages.clear();

    // Sites from the site master, picked or typed.
    clickCell(g, 1, ColSite);
    QTest::keyClick(g, Qt::Key_Return);
    QComboBox* sites = w.combo("Combo2");
    QCOMPARE(sites->count(), 2);
    QTest::keyClick(sites, Qt::Key_Down);
    QTest::keyClick(sites, Qt::Key_Return);
    typeCell(g, 2, ColSite, QStringLiteral("SITE-S"));
    QCOMPARE(g->text(1, ColSite), QStringLiteral("SITE-N"));

    // Values 100 and 300, custom duty 40, excise 10, C.E.D 5: only the custom duty is
    // spread; excise and C.E.D raise the total.
    typeCell(g, 1, ColQty, QStringLiteral("4"));
    typeCell(g, 1, ColUnitPrice, QStringLiteral("25"));
    clickCell(g, 1, ColValue);
    typeCell(g, 2, ColQty, QStringLiteral("3"));
    clickCell(g, 2, ColValue);
    QCOMPARE(g->text(2, ColValue), QStringLiteral("300.00"));
    // A row's VALUE is its own quantity times its own price: a blank quantity counts 0,
    // not the last one read in another row. A typed description keeps its own "-".
    QTest::mousePress(g->viewport(), Qt::RightButton, {}, cellCentre(g, 1, 0));
    ui::popups().menu(QStringLiteral("flex2"))->findChild<QAction*>(QStringLiteral("anr1"))->trigger();
    typeCell(g, 3, ColUnitPrice, QStringLiteral("7"));
    clickCell(g, 3, ColValue);
    QCOMPARE(g->text(3, ColValue), QStringLiteral("0.00"));
    // Worked out exactly: a double product would make this 12345678.90.
    typeCell(g, 3, ColQty, QStringLiteral("1"));
    typeCell(g, 3, ColUnitPrice, QStringLiteral("12345678.905"));
    clickCell(g, 3, ColValue);
    QCOMPARE(g->text(3, ColValue), QStringLiteral("12345678.91"));
    typeCell(g, 3, ColDescription, QStringLiteral("PIPE - 2 INCH - NOS"));
    QCOMPARE(g->text(3, ColDescription), QStringLiteral("PIPE - 2 INCH"));
    QCOMPARE(g->text(3, ColUom), QStringLiteral("NOS"));
    QTest::mousePress(g->viewport(), Qt::RightButton, {}, cellCentre(g, 3, 0));
    ui::popups().menu(QStringLiteral("flex2"))->findChild<QAction*>(QStringLiteral("dr1"))->trigger();
    QCOMPARE(g->rows(), 4);
    QVERIFY(g->text(3, ColUnitPrice).isEmpty());

    w.type("Text9", QStringLiteral("40"));
    w.type("Text12", QStringLiteral("10"));
    w.type("Text13", QStringLiteral("5"));
    w.clickInto("Text26");
    QCOMPARE(w.box("Text26")->text(), QStringLiteral("400.00"));
    QCOMPARE(w.box("Text25")->text(), QStringLiteral("455.00"));
    QCOMPARE(g->text(1, ColAmount), QStringLiteral("110.00"));
    QCOMPARE(g->text(2, ColAmount), QStringLiteral("330.00"));
    QCOMPARE(g->text(1, ColNewPrice), QStringLiteral("27.50"));
    QCOMPARE(g->text(2, ColNewPrice), QStringLiteral("110.00"));

    keyFirstNumbersAndSave(w, QStringLiteral("GE9"), QStringLiteral("INV/9"));
    QCOMPARE(f.messages.texts(), QStringList());
    QCOMPARE(testing::value(QStringLiteral("SELECT site_id FROM fresh_receipt_detail WHERE item_code = 'CBL-04'"))
                 .toString(),
             QStringLiteral("SITE-N"));
    QCOMPARE(
        testing::value(QStringLiteral("SELECT site_id FROM fresh_receipt_detail WHERE item_code = 'SW-01'")).toString(),
        QStringLiteral("SITE-S"));
    QCOMPARE(
        testing::count(QStringLiteral("stock_fresh"), QStringLiteral("mrnno = 1 AND material_origin = 'IMPORTED'")), 2);
    QCOMPARE(testing::value(QStringLiteral("SELECT total_value_inc_tax FROM fresh_receipt")).toDouble(), 455.0);
    QVERIFY(!w.get<QFrame>("Frame1")->isEnabled());
}

void ReceiptWindowsTest::importedReceiptEditKeepsSitesWhicheverWindowSaves()
{
    testing::Fixture f;
    seedMasters();
    const receipts::ReceiptEngine engine(receipts::freshReceipt());
    receipts::ReceiptHeader h = receipt_fixtures::header();
    h.origin = QStringLiteral("IMPORTED");
    const std::vector<receipts::ReceiptLine> stored = linesForTwoSites();
    QVERIFY(engine.saveNew(h, stored).saved);
    QVERIFY(engine
                .saveNew(receipt_fixtures::header(QStringLiteral("16"), QStringLiteral("16"), QStringLiteral("GE2"),
                                                  QStringLiteral("INV/2")),
                         {receipt_fixtures::line(QStringLiteral("CBL-04"), QStringLiteral("CABLE 4 CORE"),
                                                 QStringLiteral("1"), QStringLiteral("25"))})
                .saved);
    auto sites = [] {
        return db::column(
            QStringLiteral("SELECT site_id FROM fresh_receipt_detail WHERE mrnno = 15 ORDER BY item_code"));
    };

    {
        receipt_driver::OpenReceiptWindow<Form101> w(ui::Origin::Imported);
        w.click("Command5");
        // A second look-up replaces the first whole.
        w.type("Text3", QStringLiteral("GE2"));
        w.enter("Text3");
        QCOMPARE(w.grid()->rows(), 3);
        w.box("Text3")->clear();
        w.type("Text3", QStringLiteral("GE1"));
        w.enter("Text3");
        QCOMPARE(w.box("Text4")->text(), QStringLiteral("15"));
        QVERIFY(w.box("Text4")->isReadOnly());
        QCOMPARE(w.grid()->rows(), 4);
        QCOMPARE(w.grid()->text(2, ColSite), QStringLiteral("SITE-S"));
        typeCell(w.grid(), 2, ColSite, QStringLiteral("SITE-N"));

        // A failure part-way leaves everything as it was and the window as it is.
        const QStringList before =
            db::column(QStringLiteral("SELECT site_id || qty FROM fresh_receipt_detail ORDER BY rowid"));
        db::setStatementHook([](const QString& sql) {
            if (sql.contains(QLatin1String("INSERT INTO stock_fresh")))
                throw db::Error("disk I/O error");
        });
        w.click("Command3");
        db::setStatementHook({});
        QVERIFY(f.messages.last().startsWith(msg::NotSaved));
        QCOMPARE(db::column(QStringLiteral("SELECT site_id || qty FROM fresh_receipt_detail ORDER BY rowid")), before);
        QCOMPARE(testing::count(QStringLiteral("stock_fresh"), QStringLiteral("mrnno = 15")), 2);
        QCOMPARE(w.grid()->text(2, ColSite), QStringLiteral("SITE-N"));
        f.messages.clear();

        w.click("Command3");
        QCOMPARE(f.messages.texts(), QStringList());
        QCOMPARE(sites(), (QStringList{QStringLiteral("SITE-N"), QStringLiteral("SITE-N")}));
        QCOMPARE(testing::count(QStringLiteral("stock_fresh"),
                                QStringLiteral("mrnno = 15 AND material_origin = 'IMPORTED'")),
                 2);
    }

    // The domestic window shows no site, yet its update keeps the stored ones.
    OpenWindow w;
    w.click("Command5");
    w.type("Text4", QStringLiteral("15"));
    w.enter("Text4");
    w.type("Text18", QStringLiteral("RECOUNTED"));
    w.click("Command3");
    QCOMPARE(f.messages.texts(), QStringList());
    QCOMPARE(testing::value(QStringLiteral("SELECT remarks FROM fresh_receipt WHERE mrnno = 15")).toString(),
             QStringLiteral("RECOUNTED"));
    QCOMPARE(sites(), (QStringList{QStringLiteral("SITE-N"), QStringLiteral("SITE-N")}));
    QCOMPARE(
        testing::count(QStringLiteral("stock_fresh"), QStringLiteral("mrnno = 15 AND material_origin = 'IMPORTED'")),
        2);
}

// The domestic grid has no site column, yet each line keeps its stored site through
// the look-up, typing, rows removed and added, an order line copied, the save and the
// emptied grid; Qt's model tester watches the lines all along.
void ReceiptWindowsTest::linesKeepTheirSitesUnseen()
{
    testing::Fixture f;
    seedMasters();
    const std::vector<receipts::ReceiptLine> stored = linesForTwoSites();
    QVERIFY(receipts::ReceiptEngine(receipts::freshReceipt()).saveNew(receipt_fixtures::header(), stored).saved);

    OpenWindow w;
    ui::FlexGrid* g = w.grid();
    auto* lines = dynamic_cast<receipts::ReceiptLineModel*>(g->lines());
    QVERIFY(lines);
    QAbstractItemModelTester tester(lines, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(g->cols(), ColSite); // no site column, not even a hidden one
    auto sites = [&] {
        QStringList out;
        for (const receipts::ReceiptLine& l : lines->allLines())
            out << l.itemCode + QLatin1Char('@') + l.siteId;
        return out;
    };

    w.click("Command5");
    w.type("Text4", QStringLiteral("15"));
    w.enter("Text4");
    QCOMPARE(sites(), (QStringList{"CBL-04@SITE-N", "SW-01@SITE-S", "@"}));
    typeCell(g, 2, ColQty, QStringLiteral("3"));
    QCOMPARE(g->text(2, ColValue), QStringLiteral("300.00"));
    QCOMPARE(lines->line(1).siteId, QStringLiteral("SITE-S"));

    // The row menu removes the first line and adds one; the cable is copied back from
    // the order into the last empty line, which has no site.
    clickCell(g, 1, ColCode);
    QTest::mousePress(g->viewport(), Qt::RightButton, {}, cellCentre(g, 1, ColCode));
    QMenu* rowMenu = ui::popups().menu(QStringLiteral("flex2"));
    rowMenu->findChild<QAction*>(QStringLiteral("dr1"))->trigger();
    rowMenu->findChild<QAction*>(QStringLiteral("anr1"))->trigger();
    QCOMPARE(sites(), (QStringList{"SW-01@SITE-S", "@", "@"}));
    doubleClickRow(w.list("ListView1"), 0);
    QCOMPARE(sites(), (QStringList{"SW-01@SITE-S", "@", "CBL-04@", "@"}));
    QCOMPARE(g->text(3, ColQty), QStringLiteral("10"));

    w.click("Command3");
    QCOMPARE(f.messages.texts(), QStringList());
    QCOMPARE(db::column(QStringLiteral(
                 "SELECT item_code || '@' || COALESCE(site_id, '') || '@' || qty FROM fresh_receipt_detail "
                 "WHERE mrnno = 15 ORDER BY item_code")),
             (QStringList{"CBL-04@@10.0", "SW-01@SITE-S@3.0"}));
    // Back to idle: the emptied grid keeps no site.
    QCOMPARE(sites(), QStringList{"@"});
}

// The clerk picks an order under "Vendor", then changes the code to "Stock Transfer":
// the P.O. No. box is closed but still shows the order. The receipt is stored against
// no order, so the order's balance is untouched.
void ReceiptWindowsTest::stockTransferAfterAnOrderPickIsReceivedAgainstNoOrder()
{
    testing::Fixture f;
    seedMasters();
    receipt_driver::OpenReceiptWindow<Form101> w(ui::Origin::Imported);
    w.click("Command2");
    QComboBox* code = w.combo("Combo7");
    QTest::keyClick(code, Qt::Key_Up);
    QTest::keyClicks(w.combo("Combo5")->lineEdit(), QStringLiteral("PO/12"));
    QCOMPARE(w.list("ListView1")->count(), 2);
    QTest::keyClick(code, Qt::Key_Down);
    QCOMPARE(code->currentText(), QStringLiteral("Stock Transfer"));
    QVERIFY(!w.combo("Combo5")->isEnabled());
    QCOMPARE(w.combo("Combo5")->currentText(), QStringLiteral("PO/12"));

    ui::FlexGrid* g = w.grid();
    typeCell(g, 1, ColCode, QStringLiteral("CBL-04"));
    typeCell(g, 1, ColDescription, QStringLiteral("CABLE 4 CORE"));
    typeCell(g, 1, ColQty, QStringLiteral("4"));
    typeCell(g, 1, ColUnitPrice, QStringLiteral("25"));
    clickCell(g, 1, ColValue);
    typeCell(g, 1, ColSite, QStringLiteral("SITE-N"));
    w.clickInto("Text26");
    keyFirstNumbersAndSave(w, QStringLiteral("GE5"), QStringLiteral("INV/5"));
    QCOMPARE(f.messages.texts(), QStringList());
    QCOMPARE(testing::count(QStringLiteral("fresh_receipt"),
                            QStringLiteral("order_no IS NULL AND received_code = 'Stock Transfer'")),
             1);
    QCOMPARE(testing::count(QStringLiteral("fresh_receipt_detail"), QStringLiteral("order_no IS NULL AND qty = 4")), 1);
    QCOMPARE(
        testing::count(QStringLiteral("stock_fresh"), QStringLiteral("COALESCE(stock_order_no, '') = '' AND qty = 4")),
        1);
    QCOMPARE(testing::count(QStringLiteral("fresh_receipt_detail"), QStringLiteral("order_no = 'PO/12'")), 0);
}

// A received quantity below the ordered one: VALUE follows QTY (and the unit price)
// as soon as either is committed, the duties spread over the values as they now
// stand, and the lots carry the unit price worked out from them.
void ReceiptWindowsTest::valueFollowsQtyAndPriceIntoTheLots()
{
    testing::Fixture f;
    seedMasters();
    testing::insertRow(QStringLiteral("fresh_receipt"), {1, QStringLiteral("GE0"), 1});
    OpenWindow w;
    w.click("Command2");
    QTest::keyClick(w.get<QComboBox>("Combo7"), Qt::Key_Up);
    QTest::keyClicks(w.get<QComboBox>("Combo5")->lineEdit(), QStringLiteral("PO/12"));
    doubleClickRow(w.list("ListView1"), 0);
    doubleClickRow(w.list("ListView1"), 1);
    ui::FlexGrid* g = w.grid();
    QCOMPARE(g->text(1, ColValue), QStringLiteral("250")); // the order's amount, as listed

    typeCell(g, 1, ColQty, QStringLiteral("6"));
    typeCell(g, 2, ColQty, QStringLiteral("3"));
    QCOMPARE(g->text(1, ColValue), QStringLiteral("150.00"));
    QCOMPARE(g->text(2, ColValue), QStringLiteral("300.00"));
    w.type("Text9", QStringLiteral("45"));
    w.clickInto("Text26");
    QCOMPARE(w.box("Text26")->text(), QStringLiteral("450.00"));
    QCOMPARE(g->text(1, ColNewPrice), QStringLiteral("27.50"));

    // Changed again after the spreading: the value, the spread and the totals follow.
    typeCell(g, 1, ColQty, QStringLiteral("4"));
    typeCell(g, 2, ColUnitPrice, QStringLiteral("90"));
    QCOMPARE(g->text(1, ColValue), QStringLiteral("100.00"));
    QCOMPARE(g->text(2, ColValue), QStringLiteral("270.00"));
    QCOMPARE(w.box("Text26")->text(), QStringLiteral("370.00"));
    QCOMPARE(w.box("Text25")->text(), QStringLiteral("415.00"));
    QCOMPARE(g->text(1, ColNewPrice), QStringLiteral("28.04")); // 100 x 415 / 370 / 4

    w.type("Text3", QStringLiteral("GE1"));
    w.type("Text8", QStringLiteral("INV/7"));
    w.box("Text10")->setFocus(Qt::TabFocusReason);
    w.click("Command4");
    QCOMPARE(f.messages.texts(), QStringList());
    const db::Row cable = db::firstRow(
        QStringLiteral("SELECT qty, stock_price, stock_value, new_price FROM stock_fresh WHERE item_code = 'CBL-04'"));
    QCOMPARE(cable[0].toDouble(), 4.0);
    QCOMPARE(cable[1].toDouble(), 25.0);
    QCOMPARE(cable[2].toDouble(), 100.0);
    QCOMPARE(cable[3].toDouble(), 28.04);
    QCOMPARE(testing::value(QStringLiteral("SELECT stock_value FROM stock_fresh WHERE item_code = 'SW-01'")).toDouble(),
             270.0);
    QCOMPARE(testing::value(QStringLiteral("SELECT total_value FROM fresh_receipt WHERE mrnno = 2")).toDouble(), 370.0);

    // A value that does not follow its row (a stored receipt's, say) is refused, naming the row.
    w.click("Command2");
    QTest::keyClick(w.get<QComboBox>("Combo5"), Qt::Key_Down);
    doubleClickRow(w.list("ListView1"), 0);
    g->setText(1, ColValue, QStringLiteral("2500"));
    w.type("Text3", QStringLiteral("GE2"));
    w.type("Text8", QStringLiteral("INV/8"));
    w.box("Text10")->setFocus(Qt::TabFocusReason);
    w.click("Command4");
    QCOMPARE(
        f.messages.texts(),
        QStringList{msg::rowFault(0, msg::valueNotQtyTimesPrice(QStringLiteral("2500"), QStringLiteral("250.00")))});
    QCOMPARE(testing::count(QStringLiteral("fresh_receipt"), QStringLiteral("mrnno = 3")), 0);
}

// The receipt after a saved one starts with one empty line, so that the order's lines
// come in from the top.
void ReceiptWindowsTest::addNewStartsFromAnEmptyGrid()
{
    testing::Fixture f;
    seedMasters();
    OpenWindow w;
    saveTypicalReceipt(w, QStringLiteral("1"));
    QCOMPARE(testing::count(QStringLiteral("fresh_receipt")), 1);

    w.click("Command2");
    ui::FlexGrid* g = w.grid();
    QCOMPARE(g->rows(), 2);
    QTest::keyClick(w.get<QComboBox>("Combo5"), Qt::Key_Down);
    doubleClickRow(w.list("ListView1"), 1);
    QCOMPARE(g->text(1, ColCode), QStringLiteral("SW-01"));
    QCOMPARE(g->rows(), 3);
}

// A refused update names the row at fault.
void ReceiptWindowsTest::refusedUpdateNamesItsRow()
{
    testing::Fixture f;
    seedMasters();
    {
        OpenWindow w;
        saveTypicalReceipt(w, QStringLiteral("7"));
    }
    OpenWindow w;
    w.click("Command5");
    w.type("Text4", QStringLiteral("7"));
    w.enter("Text4");
    ui::FlexGrid* g = w.grid();
    QCOMPARE(g->text(2, ColUnitPrice), QStringLiteral("100"));
    // The clerk empties the unit price: types over it and rubs it out.
    clickCell(g, 2, ColUnitPrice);
    QTest::keyClick(g, Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(g->text(2, ColUnitPrice).isEmpty());
    w.click("Command3");
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("Row 2: Please Fill Item Detail's")});
    QCOMPARE(g->row(), 2);
    QCOMPARE(
        testing::value(QStringLiteral("SELECT price FROM fresh_receipt_detail WHERE item_code = 'SW-01'")).toDouble(),
        100.0);
}

// In add mode, Enter in a key box looks the stored receipt up, as in edit mode.
void ReceiptWindowsTest::lookupsServeAddMode()
{
    testing::Fixture f;
    seedMasters();
    receipts::ReceiptHeader h = receipt_fixtures::header();
    QVERIFY(receipts::ReceiptEngine(receipts::freshReceipt())
                .saveNew(h,
                         {receipt_fixtures::line(QStringLiteral("CBL-04"), QStringLiteral("CABLE 4 CORE"),
                                                 QStringLiteral("4"), QStringLiteral("25"))})
                .saved);
    OpenWindow w;
    w.click("Command2");
    w.type("Text8", QStringLiteral("INV/404"));
    w.enter("Text8");
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("INVOICE NO NOT FOUND")});
    f.messages.clear();
    w.type("Text3", QStringLiteral("GE1"));
    w.enter("Text3");
    QCOMPARE(f.messages.texts(), QStringList());
    QCOMPARE(w.box("Text4")->text(), QStringLiteral("15"));
    QCOMPARE(w.grid()->text(1, ColCode), QStringLiteral("CBL-04"));
    QVERIFY(w.get<QToolButton>("Command4")->isVisible());  // still adding
    QVERIFY(!w.get<QToolButton>("Command5")->isEnabled()); // Edit is disabled while adding

    // The receipt shown is stored already: saving it as new, even under another G.E. No.
    // and invoice, would store it twice.
    const QStringList before = receipt_fixtures::tableRows({"fresh_receipt", "fresh_receipt_detail", "stock_fresh"});
    for (const auto& [box, text] : {std::pair{"Text3", "GE2"}, std::pair{"Text8", "INV/9"}}) {
        w.box(box)->clear();
        w.type(box, QLatin1String(text));
    }
    w.click("Command4");
    QCOMPARE(f.messages.texts(), QStringList{msg::StoredReceiptShown});
    QCOMPARE(receipt_fixtures::tableRows({"fresh_receipt", "fresh_receipt_detail", "stock_fresh"}), before);
    f.messages.clear();

    for (const char* key : {"Text2", "Text4", "Text16"}) {
        w.click("Command22");
        w.click("Command2");
        w.box(key)->setReadOnly(false);
        w.box(key)->setText(key == QLatin1String("Text16") ? QStringLiteral("F-404") : QStringLiteral("404"));
        w.enter(key);
    }
    QCOMPARE(f.messages.texts(),
             (QStringList{QStringLiteral("SERIAL NO NOT FOUND"), QStringLiteral("MRN NO NOT FOUND"),
                          QStringLiteral("FORM31 NO NOT FOUND")}));
}

// The imported receipt looks receipts up only in edit mode; Edit stays usable in add mode.
void ReceiptWindowsTest::importedAddModeLooksNothingUpAndEditAsks()
{
    testing::Fixture f;
    seedMasters();
    QVERIFY(receipts::ReceiptEngine(receipts::importedReceipt())
                .saveNew(receipt_fixtures::header(), linesForTwoSites())
                .saved);
    receipt_driver::OpenReceiptWindow<Form101> w(ui::Origin::Imported);
    expectAddModeKeepsTheEntry(w, f.messages, {"Command2", "Command5", "Command22", "Command1"}, "Text3",
                               QStringLiteral("GE1"), QStringLiteral("CBL-04"));
    QCOMPARE(testing::count(QStringLiteral("fresh_receipt")), 1);
}

// A receipt saved without the focus ever entering Total Amount is stored with its duties
// spread (domestic: every duty; imported: excise and C.E.D raise the total only), and a
// click on VALUE that changes it spreads the duties again.
void ReceiptWindowsTest::savesSpreadTheDutiesOverTheLinesAsTheyStand()
{
    // The AMOUNT and NEW-U-PRICE of a line of value 100 once spread, and the AMOUNT at 900;
    // then what the save stored: the line's AMOUNT and NEW-U-PRICE, the lot's price and
    // the two totals.
    auto enterAndSave = [](auto& w, testing::Fixture& f, const QStringList& shown, QStringList& stored) {
        w.click("Command2");
        ui::FlexGrid* g = w.grid();
        typeCell(g, 1, ColCode, QStringLiteral("CBL-04"));
        typeCell(g, 1, ColDescription, QStringLiteral("CABLE 4 CORE - MTR"));
        typeCell(g, 1, ColQty, QStringLiteral("4"));
        typeCell(g, 1, ColUnitPrice, QStringLiteral("25"));
        w.type("Text9", QStringLiteral("40"));
        w.type("Text12", QStringLiteral("10"));
        w.clickInto("Text26");
        QCOMPARE(g->text(1, ColAmount), shown[0]);
        // A VALUE that does not follow its row (set from elsewhere) and spread, then a click
        // on it: AMOUNT and NEW-U-PRICE follow the value the click works out.
        g->setText(1, ColValue, QStringLiteral("900.00"));
        w.clickInto("Text18");
        w.clickInto("Text26");
        QCOMPARE(g->text(1, ColAmount), shown[2]);
        clickCell(g, 1, ColValue);
        QCOMPARE(g->text(1, ColValue), QStringLiteral("100.00"));
        QCOMPARE(g->text(1, ColAmount), shown[0]);
        QCOMPARE(g->text(1, ColNewPrice), shown[1]);

        // The duties change and no focus enters Total Amount before the save.
        w.box("Text9")->clear();
        w.type("Text9", QStringLiteral("20"));
        g->setText(1, ColAmount, QString());
        g->setText(1, ColNewPrice, QString());
        keyFirstNumbersAndSave(w, QStringLiteral("GE1"), QStringLiteral("INV/1"));
        QCOMPARE(f.messages.texts(), QStringList());
        for (const QVariant& v : db::firstRow(
                 QStringLiteral("SELECT d.total_amount, d.new_price, s.new_price, r.total_value, r.total_value_inc_tax "
                                "FROM fresh_receipt_detail d JOIN stock_fresh s ON s.mrnno = d.mrnno "
                                "JOIN fresh_receipt r ON r.mrnno = d.mrnno")))
            stored << v.toString();
    };
    {
        // Custom duty 40 and excise 10 on a value of 100, all spread; then 20 and 10.
        testing::Fixture f;
        seedMasters();
        OpenWindow w;
        QStringList stored;
        enterAndSave(w, f, {"150.00", "37.50", "950.00"}, stored);
        QCOMPARE(stored, (QStringList{"130", "32.5", "32.5", "100", "130"}));
    }
    testing::Fixture f;
    seedMasters();
    receipt_driver::OpenReceiptWindow<Form101> w(ui::Origin::Imported);
    QStringList stored;
    enterAndSave(w, f, {"140.00", "35.00", "940.00"}, stored);
    QCOMPARE(stored, (QStringList{"120", "30", "30", "100", "130"}));
}

// Each window with duties: a total typed after the spreading (the invoice's own, with its
// round-off) is stored as typed, through a line changed meanwhile, while the lines and
// lots take the spread prices. Moving into Total Amount (a click, Tab, Backtab) spreads
// both totals afresh; the focus only coming back to it (from a refused save's message, a
// menu, another window) keeps what the clerk typed there. A typed total emptied is filled
// from the spreading.
template <class Window>
void typedTotalsAreStoredBy(std::optional<ui::Origin> origin, const char* headerTable, const char* stockTable)
{
    testing::Fixture f;
    testing::MessagesTakeTheFocus boxesTakeTheFocus(f.messages);
    seedMasters();
    OpenReceiptWindow<Window> w(origin);
    ui::FlexGrid* g = w.grid();
    // Over what the box holds, as the clerk types over a selection.
    auto typeOver = [&](const char* box, const QString& text) {
        QTest::keyClick(w.box(box), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(w.box(box), Qt::Key_Backspace);
        w.type(box, text);
    };
    // 10 cables at 25 and a custom duty of 45, spread: 250.00 and 295.00.
    auto enterReceipt = [&] {
        w.click("Command2");
        typeCell(g, 1, ColCode, QStringLiteral("CBL-04"));
        typeCell(g, 1, ColDescription, QStringLiteral("CABLE 4 CORE"));
        typeCell(g, 1, ColQty, QStringLiteral("10"));
        typeCell(g, 1, ColUnitPrice, QStringLiteral("25"));
        w.type("Text9", QStringLiteral("45"));
        w.clickInto("Text15");
        QTest::keyClick(w.box("Text15"), Qt::Key_Tab);
        QVERIFY(w.box("Text26")->hasFocus());
        QCOMPARE(w.box("Text25")->text(), QStringLiteral("295.00"));
    };
    auto stored = [&](int mrnno) {
        const db::Row r =
            db::firstRow(QStringLiteral("SELECT r.total_value, r.total_value_inc_tax, s.new_price FROM %1 r JOIN %2 s "
                                        "ON s.mrnno = r.mrnno WHERE r.mrnno = ?")
                             .arg(QLatin1String(headerTable), QLatin1String(stockTable)),
                         {mrnno});
        QStringList out;
        for (const QVariant& v : r)
            out << v.toString();
        return out;
    };

    enterReceipt();
    typeOver("Text25", QStringLiteral("300.00"));
    typeCell(g, 1, ColQty, QStringLiteral("10")); // a line committed again spreads again
    QCOMPARE(g->text(1, ColNewPrice), QStringLiteral("29.50"));
    QCOMPARE(w.box("Text25")->text(), QStringLiteral("300.00"));
    keyFirstNumbersAndSave(w, QStringLiteral("GE1"), QStringLiteral("INV/1"));
    QCOMPARE(f.messages.texts(), QStringList());
    QCOMPARE(stored(1), (QStringList{"250", "300", "29.5"}));

    enterReceipt();
    typeOver("Text25", QStringLiteral("300.00"));
    w.clickInto("Text18");
    w.clickInto("Text26");
    QCOMPARE(w.box("Text25")->text(), QStringLiteral("295.00"));
    w.clickInto("Text25");
    typeOver("Text25", QStringLiteral("300.00"));
    QTest::keyClick(w.box("Text25"), Qt::Key_Backtab);
    QVERIFY(w.box("Text26")->hasFocus());
    QCOMPARE(w.box("Text25")->text(), QStringLiteral("295.00"));
    typeOver("Text25", QString());

    // A click on Save that is refused (no G.E. No.), whose message takes the focus from
    // Total Amount and gives it back; a menu; another window: each keeps the typed total.
    const std::pair<const char*, std::function<void()>> focusAwayAndBack[] = {
        {"refused save", [&] { w.click("Command4"); }},
        {"menu", [&] { testing::openAndCloseMenu(w.box("Text26")); }},
        {"another window", [&] { testing::visitAnotherWindow(w.w); }},
    };
    QStringList kept;
    for (const auto& [what, move] : focusAwayAndBack) {
        typeOver("Text26", QStringLiteral("251.00"));
        move();
        QVERIFY2(w.box("Text26")->hasFocus(), what);
        kept << w.box("Text26")->text();
    }
    QCOMPARE(kept, (QStringList{"251.00", "251.00", "251.00"}));
    QCOMPARE(f.messages.texts(), QStringList{msg::FillHeader});
    f.messages.clear();

    w.type("Text3", QStringLiteral("GE2"));
    w.type("Text8", QStringLiteral("INV/2"));
    w.box("Text10")->setFocus(Qt::TabFocusReason);
    w.click("Command4");
    QCOMPARE(f.messages.texts(), QStringList());
    QCOMPARE(stored(2), (QStringList{"251", "295", "29.5"}));
}

void ReceiptWindowsTest::typedTotalsAreStored()
{
    typedTotalsAreStoredBy<Form10>(ui::Origin::Domestic, "fresh_receipt", "stock_fresh");
    typedTotalsAreStoredBy<Form101>(ui::Origin::Imported, "fresh_receipt", "stock_fresh");
    typedTotalsAreStoredBy<Form2>(std::nullopt, "foc_receipt", "stock_foc");
}

// A receipt updated through the other fresh window with only its remarks corrected keeps
// every amount, lot price and total (a typed one included): it is spread as the kind it
// was received as, which the window's spreading shows as well. Lots without an origin
// (the domestic window shown from the toolbar stores none) were received as domestic.
template <class Window>
void updateThroughTheOtherWindow(std::optional<ui::Origin> receivedAs, ui::Origin windowOrigin,
                                 const QStringList& lotPrices, const QString& shownPrice)
{
    testing::Fixture f;
    seedMasters();
    receipts::ReceiptHeader h = receipt_fixtures::header();
    h.origin = receivedAs ? ui::originText(*receivedAs) : QString();
    h["custom_duty"] = QStringLiteral("40");
    h["excise_duty"] = QStringLiteral("10");
    h["cess_on_excise"] = QStringLiteral("5");
    h["total_value_inc_tax"] = QStringLiteral("456.00");
    h.typedTotals = {QStringLiteral("total_value_inc_tax")};
    const auto& kind = receivedAs == ui::Origin::Imported ? receipts::importedReceipt() : receipts::freshReceipt();
    QVERIFY(receipts::ReceiptEngine(kind)
                .saveNew(h,
                         {receipt_fixtures::line(QStringLiteral("CBL-04"), QStringLiteral("CABLE 4 CORE"),
                                                 QStringLiteral("4"), QStringLiteral("25")),
                          receipt_fixtures::line(QStringLiteral("SW-01"), QStringLiteral("SWITCH - 2 WAY"),
                                                 QStringLiteral("3"), QStringLiteral("100"), QStringLiteral("NOS"))})
                .saved);
    auto amounts = [] {
        return db::column(QStringLiteral("SELECT total_value || '/' || total_value_inc_tax FROM fresh_receipt"))
            + db::column(
                   QStringLiteral("SELECT item_code || '/' || qty || '/' || stock_price || '/' || stock_value "
                                  "|| '/' || new_price || '/' || material_origin FROM stock_fresh ORDER BY rowid"))
            + receipt_fixtures::tableRows({"fresh_receipt_detail"});
    };
    const QStringList before = amounts();
    QCOMPARE(db::column(QStringLiteral("SELECT new_price FROM stock_fresh ORDER BY rowid")), lotPrices);
    QCOMPARE(testing::value(QStringLiteral("SELECT total_value_inc_tax FROM fresh_receipt")).toString(),
             QStringLiteral("456"));

    OpenReceiptWindow<Window> w(windowOrigin);
    w.click("Command5");
    w.type("Text4", QStringLiteral("15"));
    w.enter("Text4");
    w.type("Text18", QStringLiteral("RECOUNTED"));
    w.click("Command3");
    QCOMPARE(f.messages.texts(), QStringList());
    QCOMPARE(testing::value(QStringLiteral("SELECT remarks FROM fresh_receipt")).toString(),
             QStringLiteral("RECOUNTED"));
    QCOMPARE(amounts(), before);

    // Entering Total Amount spreads it as received, both totals afresh.
    w.click("Command5");
    w.type("Text4", QStringLiteral("15"));
    w.enter("Text4");
    QCOMPARE(w.box("Text25")->text(), QStringLiteral("456"));
    w.clickInto("Text26");
    QCOMPARE(w.grid()->text(1, ColNewPrice), shownPrice);
    QCOMPARE(w.box("Text25")->text(), QStringLiteral("455.00"));
    w.click("Command1");
}

void ReceiptWindowsTest::updateKeepsTheSpreadingTheReceiptWasReceivedWith()
{
    // Values 100 and 300, custom duty 40, excise 10, C.E.D 5: imported lots at 27.5 and
    // 110 (excise and C.E.D not spread), domestic ones at 28.44 and 113.75.
    updateThroughTheOtherWindow<Form10>(ui::Origin::Imported, ui::Origin::Domestic, {"27.5", "110"}, "27.50");
    updateThroughTheOtherWindow<Form101>(ui::Origin::Domestic, ui::Origin::Imported, {"28.44", "113.75"}, "28.44");
    updateThroughTheOtherWindow<Form101>(std::nullopt, ui::Origin::Imported, {"28.44", "113.75"}, "28.44");
}

// Cancelling an edit leaves the receipt code open for the next receipt.
void ReceiptWindowsTest::cancelledEditOpensTheReceiptCode()
{
    testing::Fixture f;
    seedMasters();
    QVERIFY(receipts::ReceiptEngine(receipts::freshReceipt())
                .saveNew(receipt_fixtures::header(),
                         {receipt_fixtures::line(QStringLiteral("CBL-04"), QStringLiteral("CABLE 4 CORE"),
                                                 QStringLiteral("4"), QStringLiteral("25"))})
                .saved);
    OpenWindow w;
    auto* code = w.get<QComboBox>("Combo7");
    auto* frame = w.get<QFrame>("Frame1");
    w.click("Command5");
    QVERIFY(!code->isEnabledTo(frame));
    w.type("Text4", QStringLiteral("15"));
    w.enter("Text4");
    QCOMPARE(w.grid()->text(1, ColCode), QStringLiteral("CBL-04"));

    w.click("Command1");
    QVERIFY(code->isEnabledTo(frame));
    w.click("Command2");
    QVERIFY(code->isEnabled());
}

// A look-up shows the stored phase in PHASE, one the list does not offer as well, and an
// update stores it in the receipt and its lots unless the clerk picks another. Once the
// receipt is left, the list is the window's own again.
template <class Window>
void phaseShownAndKeptBy(std::optional<ui::Origin> origin, const QString& storedPhase, const QString& picked,
                         const QString& windowPhase)
{
    testing::Fixture f;
    seedMasters();
    receipts::ReceiptHeader h = receipt_fixtures::header(QStringLiteral("Stock Transfer"));
    h["phase"] = storedPhase;
    QVERIFY(receipts::ReceiptEngine(receipts::freshReceipt())
                .saveNew(h,
                         {receipt_fixtures::line(QStringLiteral("CBL-04"), QStringLiteral("CABLE 4 CORE"),
                                                 QStringLiteral("4"), QStringLiteral("25"))})
                .saved);
    auto storedPhases = [] {
        return db::column(QStringLiteral("SELECT phase FROM fresh_receipt UNION ALL SELECT phase FROM stock_fresh"));
    };
    OpenReceiptWindow<Window> w(origin);
    auto* phase = w.combo("Combo1");
    const int listed = phase->count();
    const bool offered = phase->findText(storedPhase) >= 0;
    QCOMPARE(phase->currentText(), windowPhase);

    // Looked up after another phase was shown; only the remarks corrected.
    w.click("Command5");
    testing::pickWithMouse(phase, 3);
    QVERIFY(phase->currentText() != storedPhase);
    w.type("Text4", QStringLiteral("15"));
    w.enter("Text4");
    QCOMPARE(phase->currentText(), storedPhase);
    w.type("Text18", QStringLiteral("RECOUNTED"));
    w.click("Command3");
    QCOMPARE(f.messages.texts(), QStringList());
    QCOMPARE(storedPhases(), (QStringList{storedPhase, storedPhase}));
    QCOMPARE(phase->count(), listed);
    QCOMPARE(phase->currentText(), offered ? storedPhase : windowPhase);

    // Another phase picked: that one is stored.
    w.click("Command5");
    w.type("Text4", QStringLiteral("15"));
    w.enter("Text4");
    QCOMPARE(phase->currentText(), storedPhase);
    testing::pickWithMouse(phase, phase->findText(picked));
    w.click("Command3");
    QCOMPARE(f.messages.texts(), QStringList());
    QCOMPARE(storedPhases(), (QStringList{picked, picked}));
    QCOMPARE(phase->count(), listed);
    QCOMPARE(phase->currentText(), picked);
}

void ReceiptWindowsTest::storedPhaseIsShownAndKept()
{
    // The imported window's list has no "0"; the domestic one's stops at "15".
    phaseShownAndKeptBy<Form101>(ui::Origin::Imported, QStringLiteral("0"), QStringLiteral("3"), QStringLiteral("2"));
    phaseShownAndKeptBy<Form10>(ui::Origin::Domestic, QStringLiteral("21"), QStringLiteral("5"), QStringLiteral("0"));
    phaseShownAndKeptBy<Form10>(std::nullopt, QStringLiteral("7"), QStringLiteral("5"), QStringLiteral("0"));
}

// The supplier list is read again as the clerk turns to it, so that a supplier added in
// the supplier master meanwhile is offered; a pick from it, with the mouse from the open
// list or with the keys, fills the supplier's name and address and is stored.
void ReceiptWindowsTest::supplierPickIsKept()
{
    testing::Fixture f;
    seedMasters();
    OpenWindow w;
    w.click("Command2");
    testing::pickWithMouse(w.combo("Combo7"), 2);
    QCOMPARE(w.combo("Combo7")->currentText(), QStringLiteral("OLD P.O."));
    auto* suppliers = w.combo("Combo3");
    auto shows = [&](const char* name, const char* address) {
        QCOMPARE(suppliers->currentText(), QLatin1String(name));
        QCOMPARE(w.box("Text6")->text(), QLatin1String(name));
        QCOMPARE(w.box("Text7")->text(), QLatin1String(address));
    };

    testing::pickWithMouse(suppliers, 1);
    shows("SUPPLIER B", "9 DOCK LANE");
    testing::insertRow(QStringLiteral("suppliermaster"), {QStringLiteral("SUPPLIER C"), QStringLiteral("3 HILL ROAD")});
    testing::pickWithMouse(suppliers, 2);
    QCOMPARE(suppliers->count(), 3);
    shows("SUPPLIER C", "3 HILL ROAD");

    // Tab into the list reads it again and keeps the pick shown; Down picks the next,
    // and so does a pick with the keys in the open list.
    testing::insertRow(QStringLiteral("suppliermaster"), {QStringLiteral("SUPPLIER D"), QStringLiteral("4 PIER ROAD")});
    QTest::mouseClick(w.combo("Combo5")->lineEdit(), Qt::LeftButton);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(suppliers->hasFocus());
    QCOMPARE(suppliers->count(), 4);
    shows("SUPPLIER C", "3 HILL ROAD");
    QTest::keyClick(suppliers, Qt::Key_Down);
    shows("SUPPLIER D", "4 PIER ROAD");
    QTest::keyClick(suppliers, Qt::Key_Down, Qt::AltModifier);
    QVERIFY(QTest::qWaitForWindowExposed(suppliers->view()->window()));
    QTest::keyClick(suppliers->view(), Qt::Key_Up);
    QTest::keyClick(suppliers->view(), Qt::Key_Up);
    QTest::keyClick(suppliers->view(), Qt::Key_Return);
    QTRY_VERIFY(!suppliers->view()->window()->isVisible());
    shows("SUPPLIER B", "9 DOCK LANE");

    testing::pickWithMouse(suppliers, 0);
    shows("SUPPLIER A", "1 MILL ROAD");
    typeCell(w.grid(), 1, ColCode, QStringLiteral("CBL-04"));
    typeCell(w.grid(), 1, ColDescription, QStringLiteral("CABLE 4 CORE"));
    typeCell(w.grid(), 1, ColQty, QStringLiteral("4"));
    typeCell(w.grid(), 1, ColUnitPrice, QStringLiteral("25"));
    keyFirstNumbersAndSave(w, QStringLiteral("GE1"), QStringLiteral("INV/1"));
    QCOMPARE(f.messages.texts(), QStringList());
    QCOMPARE(db::firstRow(QStringLiteral("SELECT supplier_name, supplier_address FROM fresh_receipt")),
             (db::Row{QStringLiteral("SUPPLIER A"), QStringLiteral("1 MILL ROAD")}));
    QCOMPARE(testing::value(QStringLiteral("SELECT supplier_name FROM stock_fresh")).toString(),
             QStringLiteral("SUPPLIER A"));
}

// Under a date form with a two-digit year, the dates a receipt is given (today's in the
// date boxes, the order's) are stored in their own century, and a stored receipt loaded
// and updated unchanged keeps its dates.
void ReceiptWindowsTest::datesKeepTheirCenturyUnderATwoDigitYear()
{
    testing::Fixture f;
    settings::setValue(QStringLiteral("Display/DateFormat"), QStringLiteral("d/M/yy"));
    seedMasters();
    db::exec(QStringLiteral("UPDATE porder SET order_date = '2026-05-20'"));
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    const auto stored = [] {
        return db::firstRow(
            QStringLiteral("SELECT order_date, invoice_date, rdate FROM fresh_receipt WHERE mrnno = 7"));
    };
    OpenWindow w;
    enterTypicalReceipt(w);
    w.box("Text1")->setFocus(Qt::TabFocusReason); // the invoice date box takes today's date too
    QCOMPARE(w.box("Text1")->text(), val::today());
    w.type("Text2", QStringLiteral("1"));
    w.type("Text4", QStringLiteral("7"));
    w.click("Command4");
    QCOMPARE(f.messages.texts(), QStringList());
    QCOMPARE(stored(), (db::Row{QStringLiteral("2026-05-20"), today, today}));
    QCOMPARE(
        testing::value(QStringLiteral("SELECT MIN(received_date) || MAX(received_date) FROM stock_fresh")).toString(),
        today + today);

    db::exec(QStringLiteral("UPDATE fresh_receipt SET invoice_date = '2026-03-02', rdate = '2026-03-05'"));
    w.click("Command5");
    w.type("Text4", QStringLiteral("7"));
    w.enter("Text4");
    QCOMPARE(w.box("Text10")->text(), QStringLiteral("5/3/26"));
    w.click("Command3");
    QCOMPARE(f.messages.texts(), QStringList());
    QCOMPARE(stored(),
             (db::Row{QStringLiteral("2026-05-20"), QStringLiteral("2026-03-02"), QStringLiteral("2026-03-05")}));
}

namespace {

// The controls a correction in a receipt window goes through.
struct CorrectionControls {
    const char* key;        // the MRN (SRN) No. box
    const char* cancelEdit; // the Cancel of edit mode
    const char* save;       // the Save of edit mode
    const char* grid;
    int uomColumn;
    const char* changedBox; // the box of the receipt's changed column
    const char* edit = "Command5";
};

// A receipt of the kind in its window: Edit and the number looked up, a header box
// typed over and Save, and what the file holds of its line, lot and header.
template <class Window> struct CorrectionWindow {
    const receipt_fixtures::ReceiptOfKind& r;
    const CorrectionControls& c;
    OpenReceiptWindow<Window> w;
    CorrectionWindow(const receipt_fixtures::ReceiptOfKind& kind, std::optional<ui::Origin> origin,
                     const CorrectionControls& controls)
        : r(kind)
        , c(controls)
        , w(origin)
    {
    }
    void lookUp() const
    {
        w.click(c.edit);
        w.type(c.key, QStringLiteral("15"));
        w.enter(c.key);
    }
    void changeAndSave(const QString& text) const
    {
        w.box(c.changedBox)->clear();
        w.type(c.changedBox, text);
        w.click(c.save);
    }
    // The line's unit, the lot's unit, the supplier's or site's name and the changed box.
    db::Row stored() const
    {
        return db::firstRow(
            QStringLiteral(
                "SELECT d.uom, l.uom, h.%1, h.%2 FROM %3 h JOIN %4 d ON d.%5 = h.%5 JOIN %6 l ON l.%5 = h.%5")
                .arg(r.nameColumn, r.changedColumn, r.kind.headerTable, r.kind.detailTable, r.kind.numberColumn,
                     r.lotTable));
    }
};

// The four receipt windows, each with its kind's receipt, in a case of its own.
void forEveryReceiptWindow(const std::function<void(testing::Fixture&, const receipt_fixtures::ReceiptOfKind&)>& store,
                           const std::function<void(testing::Fixture&, const CorrectionWindow<Form10>&)>& fresh,
                           const std::function<void(testing::Fixture&, const CorrectionWindow<Form101>&)>& imported,
                           const std::function<void(testing::Fixture&, const CorrectionWindow<Form2>&)>& foc,
                           const std::function<void(testing::Fixture&, const CorrectionWindow<Form11>&)>& srn)
{
    const std::vector<receipt_fixtures::ReceiptOfKind> kinds = receipt_fixtures::receiptOfEveryKind();
    const CorrectionControls freshControls{"Text4", "Command1", "Command3", "MSFlexGrid1", ColUom, "Text18"};
    const CorrectionControls focControls{"Text4", "Command1", "Command15", "MSFlexGrid1", ColUom, "Text18"};
    const CorrectionControls srnControls{"Text27", "Command2", "Command13", "MSFlexGrid2", 4, "Text4", "Command3"};
    {
        testing::Fixture f;
        store(f, kinds[0]);
        fresh(f, CorrectionWindow<Form10>(kinds[0], ui::Origin::Domestic, freshControls));
    }
    {
        testing::Fixture f;
        store(f, kinds[1]);
        imported(f, CorrectionWindow<Form101>(kinds[1], ui::Origin::Imported, freshControls));
    }
    {
        testing::Fixture f;
        store(f, kinds[2]);
        foc(f, CorrectionWindow<Form2>(kinds[2], ui::Origin::Domestic, focControls));
    }
    {
        testing::Fixture f;
        store(f, kinds[3]);
        srn(f, CorrectionWindow<Form11>(kinds[3], ui::Origin::Domestic, srnControls));
    }
}

const QString kStoredUnit = QStringLiteral("SQ\u00A0M");

// The clerk corrects a receipt that an earlier version stored with a unit holding a
// no-break space and a supplier or site name holding a joiner that joins nothing: the
// unit and the name are stored again as they were. A unit typed over it is judged.
template <class Window> void correctAsStored(testing::Fixture& f, const CorrectionWindow<Window>& cw)
{
    const QString storedName = cw.r.header[cw.r.nameColumn] + QChar(0x200D);
    cw.lookUp();
    QCOMPARE(cw.w.grid(cw.c.grid)->text(1, cw.c.uomColumn), kStoredUnit);
    cw.changeAndSave(QStringLiteral("RECOUNTED"));
    QCOMPARE(f.messages.texts(), QStringList());
    QCOMPARE(cw.stored(), (db::Row{kStoredUnit, kStoredUnit, storedName, QStringLiteral("RECOUNTED")}));

    cw.lookUp();
    typeCell(cw.w.grid(cw.c.grid), 1, cw.c.uomColumn, QStringLiteral("SQ\u00A0FT"));
    cw.changeAndSave(QStringLiteral("TYPED"));
    QCOMPARE(
        f.messages.texts(),
        QStringList{val::hiddenCharacterRefusal(
            {{QStringLiteral("UOM"), QStringLiteral("SQ\u00A0FT"), val::Holds::Code}}, QStringLiteral(" In Row 1"))});
    QCOMPARE(cw.stored(), (db::Row{kStoredUnit, kStoredUnit, storedName, QStringLiteral("RECOUNTED")}));
}

// Another workstation corrects the receipt's line after the look-up: Save says the
// receipt was changed elsewhere, and the correction goes through once it is looked up
// again. Stock issued after the look-up: Save says it was issued.
template <class Window> void correctStale(testing::Fixture& f, const CorrectionWindow<Window>& cw)
{
    const receipt_fixtures::ReceiptOfKind& r = cw.r;
    cw.lookUp();
    {
        testing::OtherWorkstation other(f.database.path());
        for (const QString& table : {r.kind.detailTable, r.lotTable})
            other.run(QStringLiteral("UPDATE %1 SET uom = 'BOX'").arg(table));
    }
    const QString before = cw.stored().last().toString();
    cw.changeAndSave(QStringLiteral("STALE"));
    QCOMPARE(f.messages.texts(), QStringList{msg::ChangedElsewhere});
    QVERIFY(f.messages.lastIcon() == ui::Icon::Information);
    QVERIFY(cw.w.template get<QToolButton>(cw.c.save)->isVisible());
    QCOMPARE(cw.stored().last().toString(), before);
    f.messages.clear();
    cw.w.click(cw.c.cancelEdit);
    cw.lookUp();
    QCOMPARE(cw.w.grid(cw.c.grid)->text(1, cw.c.uomColumn), QStringLiteral("BOX"));
    cw.changeAndSave(QStringLiteral("LOOKED UP AGAIN"));
    QCOMPARE(f.messages.texts(), QStringList());
    QCOMPARE(cw.stored().first().toString(), QStringLiteral("BOX"));
    QCOMPARE(cw.stored().last().toString(), QStringLiteral("LOOKED UP AGAIN"));

    cw.lookUp();
    testing::OtherWorkstation(f.database.path()).run(QStringLiteral("UPDATE %1 SET qty = 3").arg(r.lotTable));
    cw.changeAndSave(QStringLiteral("STALE"));
    QCOMPARE(f.messages.texts(), QStringList{msg::AlreadyIssued});
    QCOMPARE(cw.stored().last().toString(), QStringLiteral("LOOKED UP AGAIN"));
}

} // namespace

void ReceiptWindowsTest::everyReceiptWindowCorrectsAStoredUnitAsStored()
{
    forEveryReceiptWindow(
        [](testing::Fixture&, const receipt_fixtures::ReceiptOfKind& r) {
            receipt_fixtures::storeAsEarlierVersionsDid(r, kStoredUnit, r.header[r.nameColumn] + QChar(0x200D));
        },
        correctAsStored<Form10>, correctAsStored<Form101>, correctAsStored<Form2>, correctAsStored<Form11>);
}

void ReceiptWindowsTest::everyReceiptWindowSaysWhyACorrectionIsRefused()
{
    forEveryReceiptWindow(
        [](testing::Fixture&, const receipt_fixtures::ReceiptOfKind& r) {
            QVERIFY(receipts::ReceiptEngine(r.kind).saveNew(r.header, {r.line}).saved);
        },
        correctStale<Form10>, correctStale<Form101>, correctStale<Form2>, correctStale<Form11>);
}

// A new receipt takes the unit of an order line it copies and of a catalogue entry whose
// description it picks, and the order's supplier, as the file holds them, a no-break
// space and a joiner that joins nothing included. A unit the clerk types is judged.
void ReceiptWindowsTest::newReceiptTakesBackWhatItCopiedAsStored()
{
    testing::Fixture f;
    seedMasters();
    const QString orderUnit = QStringLiteral("SQ\u00A0M"), catalogueUnit = QStringLiteral("PC\u00A0S");
    const QString supplier = QStringLiteral("SUPPLIER A") + QChar(0x200D);
    db::exec(QStringLiteral("UPDATE order_detail SET uom = ? WHERE item_code = 'CBL-04'"), {orderUnit});
    db::exec(QStringLiteral("UPDATE itemdetailmaster SET uom = ? WHERE item_code = 'SW-01'"), {catalogueUnit});
    db::exec(QStringLiteral("UPDATE porder SET supplier_name = ?"), {supplier});
    OpenWindow w;
    enterTypicalReceipt(w);
    ui::FlexGrid* g = w.grid();
    QCOMPARE(g->text(1, ColUom), orderUnit);
    clickCell(g, 2, ColDescription);
    QTest::keyClick(g, Qt::Key_Return);
    auto* descriptions = w.get<QComboBox>("Combo10");
    QTest::keyClick(descriptions, Qt::Key_Down);
    QTest::keyClick(descriptions, Qt::Key_Return);
    QCOMPARE(g->text(2, ColUom), catalogueUnit);

    // Typed over, the order's unit is the clerk's and is judged.
    typeCell(g, 1, ColUom, QStringLiteral("SQ\u00A0FT"));
    w.type("Text2", QStringLiteral("1"));
    w.type("Text4", QStringLiteral("15"));
    w.click("Command4");
    QCOMPARE(
        f.messages.texts(),
        QStringList{val::hiddenCharacterRefusal(
            {{QStringLiteral("UOM"), QStringLiteral("SQ\u00A0FT"), val::Holds::Code}}, QStringLiteral(" In Row 1"))});
    QCOMPARE(testing::count(QStringLiteral("fresh_receipt")), 0);
    f.messages.clear();

    typeCell(g, 1, ColUom, QStringLiteral("SQ M"));
    w.click("Command4");
    QCOMPARE(f.messages.texts(), QStringList());
    QCOMPARE(db::column(QStringLiteral("SELECT uom FROM fresh_receipt_detail ORDER BY rowid")),
             (QStringList{QStringLiteral("SQ M"), catalogueUnit}));
    QCOMPARE(db::column(QStringLiteral("SELECT uom FROM stock_fresh ORDER BY rowid")),
             (QStringList{QStringLiteral("SQ M"), catalogueUnit}));
    QCOMPARE(testing::value(QStringLiteral("SELECT supplier_name FROM fresh_receipt")).toString(), supplier);
}

// Both windows that copy order lines ask the rate of an order in "$".
void ReceiptWindowsTest::exchangeRateIsANumberAboveZero()
{
    copyAtTheRatesAnswered<Form10>(ui::Origin::Domestic);
    copyAtTheRatesAnswered<Form101>(ui::Origin::Imported);
}

QTEST_MAIN(ReceiptWindowsTest)
#include "receipt_windows_test.moc"
