// The assembled program: the main window with every area's windows wired in, a stored
// receipt printed from the receipt window and found again through the search window, and
// a new document of every numbered kind saved after another workstation took its number.

#include "app/area_windows.h"
#include "app/main_window.h"
#include "data/sql.h"
#include "issues/gate_pass_engine.h"
#include "masters/opening_stock.h"
#include "printing/printing.h"
#include "printing/report_window.h"
#include "tests/common/clerk_driver.h"
#include "tests/common/test_support.h"
#include "tests/common/grid_driver.h"
#include "tests/issues/gate_pass_fixtures.h"
#include "tests/issues/gate_pass_window_driver.h"
#include "tests/transfers/transfer_fixtures.h"
#include "transfers/transfer_window.h"
#include "ui/flexgrid.h"
#include "ui/listview.h"
#include "ui/shared_messages.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <vector>

namespace {

// Drives the assembled main window and its area windows through Qt Test, and calls the save checks
// of the gate pass, transfer note and opening stock code directly. Each test starts from a
// testing::Fixture, whose database the seeds write into and whose recorded messages the checks
// compare. numberedWindows builds one description per numbering window, and the data-driven number
// test takes one by row index, seeds it, types an entry, and lets another workstation take the
// shown number before saving. Every helper that looks up a menu action by object name calls qFatal
// when it is missing, which ends the whole run rather than one test.
QAction* action(QWidget* main, const char* name)
{
    auto* a = main->findChild<QAction*>(QLatin1String(name));
    if (!a)
        qFatal("no action %s", name);
    return a;
}

// Stores one fresh receipt whose number serves as sno, mrnno and the G.E. suffix, so number 7
// gives "GE-7". The values are bound by position, so the supplier's apostrophe never reaches the
// SQL text.
void storeReceipt(qint64 mrnno)
{
    db::exec("INSERT INTO fresh_receipt (sno, geno, mrnno, order_no, supplier_name, invoice_no, "
             "received_code, rdate) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
             {mrnno, QString("GE-%1").arg(mrnno), mrnno, "PO-1", "O'Brien Traders", "INV-9", "Vendor", "2026-12-01"});
    // The detail line's figures agree with each other: amount 10 × 5 = 50, and total 10 × 5.5 = 55
    // at the new price.
    db::exec("INSERT INTO fresh_receipt_detail (mrnno, order_no, item_code, item_descreption, qty, price, "
             "amount, new_price, total_amount, invoice_no, uom) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {mrnno, "PO-1", "CAB-01", "Copper cable 4 mm", 10.0, 5.0, 50.0, 5.5, 55.0, "INV-9", "MTR"});
}

// What the checks of a save answer for one quantity typed into an otherwise complete
// document of `engine`: the refusal's text, empty when it passes.
QString quantityRefusal(const QString& engine, const QString& qty)
{
    // The family is chosen by the engine name's ending and the kind by its start. "SRN gate pass"
    // gives srnGatePass, and any start other than "fresh" or "SRN" falls to the FOC kind.
    if (engine.endsWith(QLatin1String("gate pass"))) {
        const issues::GatePassKind& k = engine.startsWith(QLatin1String("fresh")) ? issues::freshGatePass()
            : engine.startsWith(QLatin1String("SRN"))                             ? issues::srnGatePass()
                                                                                  : issues::focGatePass();
        // Every field of the one line is fixed except the quantity, so a refusal can only come
        // from the quantity under test.
        const std::vector<issues::GatePassLine> lines{gate_pass_fixtures::line(
            QStringLiteral("IT-1"), QStringLiteral("Item IT-1"), qty, QStringLiteral("10"), QStringLiteral("INV/8"))};
        // The first of the kind's modes is used. A present result carries the refusal, and an
        // absent one becomes an empty QString.
        const auto r =
            issues::GatePassEngine(k).checkNew(gate_pass_fixtures::header(), lines, k.modes.front().code, false, false);
        return r ? r->text : QString();
    }
    if (engine.endsWith(QLatin1String("note"))) {
        const transfers::TransferKind& k = engine.startsWith(QLatin1String("fresh")) ? transfers::freshTransfer()
            : engine.startsWith(QLatin1String("SRN"))                                ? transfers::srnTransfer()
                                                                                     : transfers::focTransfer();
        // Starts from the fixture's complete note and replaces only its first line's quantity.
        transfers::TransferNote n = fixtures::note();
        n.lines.front().qty = qty;
        const auto r = transfers::TransferNotes(k).check(n);
        return r ? r->text : QString();
    }
    // Any engine name that ends in neither "gate pass" nor "note" reaches the opening stock check.
    masters::OpeningEntry e;
    e.kind = engine.startsWith(QLatin1String("fresh")) ? masters::OpeningKind::Fresh
        : engine.startsWith(QLatin1String("SRN"))      ? masters::OpeningKind::Srn
                                                       : masters::OpeningKind::Foc;
    e.itemCode = QStringLiteral("IT-1");
    e.description = QStringLiteral("Cable");
    e.uom = QStringLiteral("MTR");
    e.quantity = qty;
    // For SRN, the two fields carry OK and faulty counts: OK repeats the tested quantity and
    // faulty is 0. The other kinds get a fixed price of 1.5 and an amount of 15.
    const bool srn = e.kind == masters::OpeningKind::Srn;
    e.priceOrOk = srn ? qty : QStringLiteral("1.5");
    e.amountOrFaulty = srn ? QStringLiteral("0") : QStringLiteral("15");
    return masters::checkOpening(e);
}

// A window that numbers the document it starts: its menu item, the buttons that start
// and save an entry, the box that shows the number, and where the document is stored.
struct NumberedWindow {
    // Object name of the main window's QAction that opens the window through the desk.
    const char* menuItem;
    QString form;
    // Object names, inside the window, of the Add New button, the number box and the save button.
    const char *addNew, *number, *save;
    // Passed with caption to savedUnderAnotherNumber to build the one message the test expects.
    ui::msg::Document document;
    QString caption;                          // its number's caption in the message
    QString table;                            // the header table
    QString column;                           // its number column
    QString type;                             // a gate pass's type: numbers count per type
    QString clerksMark;                       // a condition only the clerk's documents meet
    QString takeShown;                        // the other workstation's save under the number shown (bound)
    std::function<void()> seed;               // masters, stock and a first document
    std::function<void(QWidget*, int)> enter; // the clerk's entry `n` (1, 2), but for its number
};

using gate_pass_driver::get;
using testing::typeCell;

// A new receipt's G.E. No. and invoice, one line typed into the grid, today's receipt date.
void enterReceipt(QWidget* w, int n)
{
    // Row 1 of the grid gets code, description, quantity 4 and price 25 in columns 0 to 3.
    auto* g = get<ui::FlexGrid>(w, "MSFlexGrid1");
    typeCell(g, 1, 0, QStringLiteral("SW-02"));
    typeCell(g, 1, 1, QStringLiteral("SWITCH"));
    typeCell(g, 1, 2, QStringLiteral("4"));
    typeCell(g, 1, 3, QStringLiteral("25"));
    // n makes the G.E. No. and invoice of the second entry differ from the first.
    QTest::keyClicks(get<QLineEdit>(w, "Text3"), QStringLiteral("GE-%1").arg(n));
    QTest::keyClicks(get<QLineEdit>(w, "Text8"), QStringLiteral("INV-%1").arg(n));
    get<QLineEdit>(w, "Text10")->setFocus(Qt::TabFocusReason); // a date box takes today's date
}

// A site-return note's G.E. No., the first site, one line of the SRN stock's switch (OK)
// and today's receipt date.
void enterSrnReceipt(QWidget* w, int n)
{
    QTest::keyClicks(get<QLineEdit>(w, "Text28"), QStringLiteral("GE-%1").arg(n));
    // One Down key in the site combo selects its first site.
    QTest::keyClick(get<QComboBox>(w, "Combo1"), Qt::Key_Down);
    auto* g = get<ui::FlexGrid>(w, "MSFlexGrid2");
    // Return on the code cell opens a code list, which takes the focus that the next line reads.
    testing::clickCell(g, 1, 0);
    QTest::keyClick(g, Qt::Key_Return);
    QWidget* codes = QApplication::focusWidget(); // "SHORT MTRL", then the SRN stock's codes
    QTest::keyClick(codes, Qt::Key_Down);
    QTest::keyClick(codes, Qt::Key_Down);
    QTest::keyClick(codes, Qt::Key_Return);
    // Confirms the key presses landed on the seeded SRN switch, whatever the list's order.
    QCOMPARE(g->text(1, 0), QStringLiteral("SW-01"));
    typeCell(g, 1, 1, QStringLiteral("SWITCH"));
    typeCell(g, 1, 2, QStringLiteral("2"));
    // Column 5 takes the status. Return opens its editor, which then has focus, and "OK" is typed
    // into it.
    testing::clickCell(g, 1, 5);
    QTest::keyClick(g, Qt::Key_Return);
    QWidget* status = QApplication::focusWidget();
    QTest::keyClicks(status, QStringLiteral("OK"));
    QTest::keyClick(status, Qt::Key_Return);
    QCOMPARE(g->text(1, 5), QStringLiteral("OK"));
    // Moving focus into Text2 leaves the grid, so its last edit is committed before the date box
    // gets focus.
    get<QLineEdit>(w, "Text2")->setFocus(Qt::TabFocusReason);
}

// A gate pass to site S1 taking 1 of the first lot of IT-1 listed.
std::function<void(QWidget*, int)> enterGatePass(const char* site, const char* date, const char* grid, const char* lots,
                                                 int qtyCol)
{
    // The object names are captured by value as pointers to string literals. The entry index is
    // ignored, so both entries take the same lot and quantity.
    return [=](QWidget* w, int) {
        testing::pickFromList(get<QComboBox>(w, site), QStringLiteral("S1"));
        get<QLineEdit>(w, date)->setFocus(Qt::TabFocusReason);
        auto* g = get<ui::FlexGrid>(w, grid);
        typeCell(g, 1, 0, QStringLiteral("IT-1"));
        typeCell(g, 1, 1, QStringLiteral("Item IT-1"));
        // Picks row 0 of the lot list for grid row 1 before the quantity is typed into the same
        // column.
        gate_pass_driver::pickLot(g, get<ui::ListView>(w, lots), 1, qtyCol, 0);
        gate_pass_driver::typeQuantity(g, 1, qtyCol, QStringLiteral("1"));
    };
}

// A transfer note from site A to site B moving 1 of gate pass 5's cable.
std::function<void(QWidget*, int)> enterTransferNote(const char* by, const char* to, const char* date, const char* grid,
                                                     const char* picker)
{
    // The captured names are the combos, date box, grid and lot picker of one transfer window, so
    // one builder serves all three kinds.
    return [=](QWidget* w, int) {
        testing::pickFromList(get<QComboBox>(w, by), QStringLiteral("A"));
        testing::pickFromList(get<QComboBox>(w, to), QStringLiteral("B"));
        get<QLineEdit>(w, date)->setFocus(Qt::TabFocusReason);
        // Column positions come from the window's kind, since the three transfer windows place
        // code, description and quantity differently.
        const auto& columns = qobject_cast<transfers::TransferWindow*>(w)->windowKind().columns;
        const int qty = int(columns.indexOf(ui::ColumnRole::Qty));
        auto* g = get<ui::FlexGrid>(w, grid);
        typeCell(g, 1, int(columns.indexOf(ui::ColumnRole::Code)), QStringLiteral("CBL"));
        typeCell(g, 1, int(columns.indexOf(ui::ColumnRole::Description)), QStringLiteral("CBL DESC"));
        gate_pass_driver::pickLot(g, get<ui::ListView>(w, picker), 1, qty, 0);
        gate_pass_driver::typeQuantity(g, 1, qty, QStringLiteral("1"));
    };
}

// Yields 13 entries: three fresh and FOC receipt windows, one SRN receipt window, an NRGP and an
// RGP window for each of three issue forms, and three transfer note windows.
std::vector<NumberedWindow> numberedWindows()
{
    using ui::msg::Document;
    const QString nrgp = gate_pass_fixtures::NRGP, rgp = gate_pass_fixtures::RGP;
    // Each seed stores switch SW-01 in SRN stock, site SITE-N and a first header numbered 1, so
    // Add New must show a number above 1.
    const auto receipts = [](const QString& table, const QString& column) {
        return [=] {
            testing::insertRow(QStringLiteral("stock_srn"),
                               {QStringLiteral("SW-01"),
                                QStringLiteral("SWITCH"),
                                10.0,
                                {},
                                QStringLiteral("NOS"),
                                QStringLiteral("OK"),
                                1});
            testing::insertRow(QStringLiteral("sitemaster"), {QStringLiteral("SITE-N"), QStringLiteral("NORTH YARD")});
            db::exec(QStringLiteral("INSERT INTO %1 (sno, %2) VALUES (1, 1)").arg(table, column));
        };
    };
    // Each seed stores the company row, site S1 and 60 of IT-1 in fresh, SRN and FOC stock. It
    // also stores pass 1 as NRGP and pass 7 as RGP, so either type already has a number in use.
    const auto gatePasses = [](const QString& table) {
        return [=] {
            testing::insertRow(QStringLiteral("aboutus"),
                               {QStringLiteral("QUARVEL STORES"), QStringLiteral("1 Mill Road")});
            testing::insertRow(QStringLiteral("sitemaster"),
                               {QStringLiteral("S1"), QStringLiteral("North yard"), QStringLiteral("Gate 2")});
            gate_pass_fixtures::freshLot(QStringLiteral("IT-1"), QStringLiteral("Item IT-1"), 60, 5,
                                         QStringLiteral("INV/8"));
            testing::insertRow(QStringLiteral("stock_srn"),
                               {QStringLiteral("IT-1"),
                                QStringLiteral("Item IT-1"),
                                60.0,
                                {},
                                QStringLiteral("NOS"),
                                QStringLiteral("OK"),
                                3,
                                QStringLiteral("2008-01-01")});
            testing::insertRow(QStringLiteral("stock_foc"),
                               {QStringLiteral("IT-1"),
                                QStringLiteral("Item IT-1"),
                                QStringLiteral("VENDOR"),
                                60.0,
                                2.5,
                                150.0,
                                2.5,
                                QStringLiteral("F/1"),
                                {},
                                {},
                                QStringLiteral("NOS"),
                                21,
                                QStringLiteral("2008-05-02")});
            // One statement inserts both passes. The two types are bound in the order of the value
            // lists.
            db::exec(QStringLiteral("INSERT INTO %1 (nrgp_no, type) VALUES (1, ?), (7, ?)").arg(table),
                     {gate_pass_fixtures::NRGP, gate_pass_fixtures::RGP});
        };
    };
    // k is captured by reference, so the closure relies on the kind it was given still existing
    // when seed runs.
    const auto notes = [](const transfers::TransferKind& k) {
        return [&k] {
            // Gate passes 5 to site A and 9 to site B, ten CBL issued on pass 5, and note 1 stored
            // so the shown number exceeds 1.
            fixtures::gatePass(k, 5, fixtures::kNrgp, QStringLiteral("A"), QStringLiteral("111"));
            fixtures::gatePass(k, 9, fixtures::kNrgp, QStringLiteral("B"));
            fixtures::issuedLine(k, 5, fixtures::kNrgp, QStringLiteral("CBL"), 10);
            db::exec(QStringLiteral("INSERT INTO %1 (stn_no) VALUES (1)").arg(k.headerTable));
        };
    };
    // The other workstation's receipt goes in at MAX(sno) + 1, with the number column bound to the
    // shown number. Both %1 become the table, so after a seeded sno 1 its row gets sno 2.
    const QString receiptTaken = QStringLiteral("INSERT INTO %1 (sno, %2) SELECT MAX(sno) + 1, ? FROM %1");
    // The type is written into the SQL text, and only the number is bound.
    const QString passTaken = QStringLiteral("INSERT INTO %1 (nrgp_no, type) VALUES (?, '%2')");
    const QString noteTaken = QStringLiteral("INSERT INTO %1 (stn_no) VALUES (?)");
    std::vector<NumberedWindow> windows;
    // Form10 and Form101 are opened by different menu items but both store into fresh_receipt.
    for (const auto& [menu, form, table] :
         {std::tuple{"fr", "Form10", "fresh_receipt"}, std::tuple{"fri", "Form101", "fresh_receipt"},
          std::tuple{"or", "Form2", "foc_receipt"}})
        windows.push_back({menu,
                           QLatin1String(form),
                           "Command2",
                           "Text4",
                           "Command4",
                           Document::Receipt,
                           QStringLiteral("MRN No."),
                           QLatin1String(table),
                           QStringLiteral("mrnno"),
                           {},
                           QStringLiteral("geno IS NOT NULL"),
                           receiptTaken.arg(QLatin1String(table), QStringLiteral("mrnno")),
                           receipts(QLatin1String(table), QStringLiteral("mrnno")),
                           enterReceipt});
    // The SRN receipt window uses its own buttons, the Text27 number box and the srnno column, and
    // is filled by enterSrnReceipt.
    windows.push_back({"sr",
                       QStringLiteral("Form11"),
                       "Command12",
                       "Text27",
                       "Command1",
                       Document::Receipt,
                       QStringLiteral("SRN No."),
                       QStringLiteral("srn_receipt"),
                       QStringLiteral("srnno"),
                       {},
                       QStringLiteral("geno IS NOT NULL"),
                       receiptTaken.arg(QStringLiteral("srn_receipt"), QStringLiteral("srnno")),
                       receipts(QStringLiteral("srn_receipt"), QStringLiteral("srnno")),
                       enterSrnReceipt});
    // Each issue form has one menu item per gate pass type, and shares its buttons, grid and lot
    // list between the two.
    const struct {
        const char *nrgpItem, *rgpItem, *form, *table, *addNew, *number, *save, *site, *date, *grid, *lots;
        int qtyCol;
    } passes[] = {
        {"fi", "fi1", "Form12", "fresh_issued", "Command2", "Text2", "Command4", "Combo5", "Text21", "MSFlexGrid1",
         "ListView1", 3},
        {"si", "si1", "Form9", "srn_issued", "Command7", "Text6", "Command3", "Combo1", "Text8", "MSFlexGrid2",
         "ListView2", 2},
        {"oi", "oi1", "Form3", "foc_issued", "Command2", "Text2", "Command4", "Combo5", "Text19", "MSFlexGrid1",
         "ListView1", 2},
    };
    // The NRGP and RGP windows of a form share its table but differ in type. So the other
    // workstation's insert and the clerk's query both carry that type.
    for (const auto& p : passes)
        for (const auto& [item, type] : {std::pair{p.nrgpItem, nrgp}, std::pair{p.rgpItem, rgp}})
            windows.push_back({item, QLatin1String(p.form), p.addNew, p.number, p.save, Document::GatePass,
                               QStringLiteral("No."), QLatin1String(p.table), QStringLiteral("nrgp_no"), type,
                               QStringLiteral("site_id = 'S1'"), passTaken.arg(QLatin1String(p.table), type),
                               gatePasses(QLatin1String(p.table)),
                               enterGatePass(p.site, p.date, p.grid, p.lots, p.qtyCol)});
    // All three transfer windows show their number in Text11, so that name is not repeated here.
    const struct {
        const char* item;
        const char* form;
        const transfers::TransferKind& kind;
        const char *addNew, *save, *by, *to, *date, *grid, *picker;
    } transferNotes[] = {
        {"STN", "Form13", transfers::freshTransfer(), "Command2", "Command4", "Combo2", "Combo5", "Text21",
         "MSFlexGrid1", "ListView1"},
        {"STNSRN", "Form14", transfers::srnTransfer(), "Command7", "Command3", "Combo3", "Combo1", "Text8",
         "MSFlexGrid2", "ListView2"},
        {"STNFOC", "Form15", transfers::focTransfer(), "Command2", "Command4", "Combo2", "Combo5", "Text19",
         "MSFlexGrid1", "ListView1"},
    };
    // Rows the clerk saves are told apart by site_id 'B', the destination that enterTransferNote
    // picks.
    for (const auto& t : transferNotes)
        windows.push_back({t.item,
                           QLatin1String(t.form),
                           t.addNew,
                           "Text11",
                           t.save,
                           Document::TransferNote,
                           QStringLiteral("STN No."),
                           t.kind.headerTable,
                           QStringLiteral("stn_no"),
                           {},
                           QStringLiteral("site_id = 'B'"),
                           noteTaken.arg(t.kind.headerTable),
                           notes(t.kind),
                           enterTransferNote(t.by, t.to, t.date, t.grid, t.picker)});
    return windows;
}

} // namespace

class IntegrationTest : public QObject {
    Q_OBJECT
private slots:
    void everyMenuEntryHasItsWindow();
    void freshReceiptMenuSetsTheOrigin();
    void printLastShowsTheReceiptNoteOnce();
    void findOpensASearchInFrontOfTheMain_data();
    void findOpensASearchInFrontOfTheMain();
    void everySaveReadsAQuantityAtTheStoredScale_data();
    void everySaveReadsAQuantityAtTheStoredScale();
    void newDocumentSavedUnderAnotherNumberSaysSo_data();
    void newDocumentSavedUnderAnotherNumberSaysSo();
};

// Each row carries only the index into numberedWindows, named by form and menu item, and the test
// rebuilds the list to fetch it.
void IntegrationTest::newDocumentSavedUnderAnotherNumberSaysSo_data()
{
    QTest::addColumn<int>("row");
    const std::vector<NumberedWindow> windows = numberedWindows();
    for (std::size_t i = 0; i < windows.size(); ++i)
        QTest::newRow(qPrintable(windows[i].form + QLatin1Char(' ') + QLatin1String(windows[i].menuItem))) << int(i);
}

// Add New shows the next number; another workstation saves a document under it before the
// clerk saves: the clerk's document is stored under the next free number, and a message
// tells that number. A document stored under the number shown says nothing.
void IntegrationTest::newDocumentSavedUnderAnotherNumberSaysSo()
{
    QFETCH(int, row);
    const NumberedWindow c = numberedWindows().at(std::size_t(row));
    // The fixture comes before seed, so the seeded rows go into its database.
    testing::Fixture f;
    c.seed();
    gate_pass_driver::Desk desk;
    QWidget* w = desk.open(c.menuItem, c.form);
    QVERIFY(w);
    // clerksMark excludes seeded rows and the other workstation's row, which sets only number and
    // type. For a gate pass the type filter keeps the other type's passes out too.
    const QString clerks = QStringLiteral("SELECT %1 FROM %2 WHERE %3%4 ORDER BY %1")
                               .arg(c.column, c.table, c.clerksMark,
                                    c.type.isEmpty() ? QString() : QStringLiteral(" AND type = '%1'").arg(c.type));
    auto* number = get<QLineEdit>(w, c.number);

    gate_pass_driver::click(w, c.addNew);
    const qint64 shown = number->text().toLongLong();
    // The number box must be read-only and past the seeded number 1. The failure text shows what
    // it held.
    QVERIFY2(shown > 1 && number->isReadOnly(), qPrintable(number->text()));
    c.enter(w, 1);
    // The other workstation opens the fixture's database file on its own and runs takeShown with
    // the shown number bound, between typing and saving.
    testing::OtherWorkstation(f.database.path()).run(c.takeShown, {shown});
    // Messages are cleared here so that only what the save shows is compared.
    f.messages.clear();
    gate_pass_driver::click(w, c.save);
    // Exactly one message is expected, and it names the next number: with 2 shown and taken, the
    // clerk's document is saved as 3.
    QCOMPARE(f.messages.texts(), QStringList{ui::msg::savedUnderAnotherNumber(c.document, c.caption, shown + 1)});
    QVERIFY(f.messages.lastIcon() == ui::Icon::Information);
    // The clerk has exactly one row, under shown + 1, and not under the number the other
    // workstation took.
    QCOMPARE(db::column(clerks), QStringList{QString::number(shown + 1)});

    gate_pass_driver::click(w, c.addNew);
    // The next Add New skips both stored numbers: with 2 shown first, it now shows 4.
    QCOMPARE(number->text(), QString::number(shown + 2));
    c.enter(w, 2);
    f.messages.clear();
    gate_pass_driver::click(w, c.save);
    // A save under the number shown produces no message at all, not even an information one.
    QCOMPARE(f.messages.texts(), QStringList());
    QCOMPARE(db::column(clerks), (QStringList{QString::number(shown + 1), QString::number(shown + 2)}));
}

// A quantity that is 0 at the stored scale is refused as 0 by every document that takes
// one, while half a millionth (which the scale keeps as one millionth) passes.
void IntegrationTest::everySaveReadsAQuantityAtTheStoredScale_data()
{
    // The engine names are the ones quantityRefusal splits into family and kind.
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("zeroRefusal");
    // Gate passes and notes of the SRN kind use one wording, the other two kinds another, and
    // opening stock a third.
    const QString zero = QStringLiteral("Quantity SHOULD NOT BE 0");
    const QString notZero = QStringLiteral("Qty Should Not 0");
    const QString openingZero = QStringLiteral("Quantity Should Be More Than Zero");
    for (const auto& [engine, refusal] :
         {std::pair{"fresh gate pass", zero}, std::pair{"SRN gate pass", notZero}, std::pair{"FOC gate pass", zero},
          std::pair{"fresh note", zero}, std::pair{"SRN note", notZero}, std::pair{"FOC note", zero},
          std::pair{"fresh opening stock", openingZero}, std::pair{"SRN opening stock", openingZero},
          std::pair{"FOC opening stock", openingZero}})
        QTest::newRow(engine) << QString::fromLatin1(engine) << refusal;
}

void IntegrationTest::everySaveReadsAQuantityAtTheStoredScale()
{
    QFETCH(QString, engine);
    QFETCH(QString, zeroRefusal);
    testing::Fixture f;
    // Each value rounds to 0 at six decimals: 4E-7 is 0.0000004, which gives 0.000000, so the
    // refusal is the zero text.
    for (const char* qty : {"0", "0.000000001", "4E-7"})
        QCOMPARE(quantityRefusal(engine, QLatin1String(qty)), zeroRefusal);
    QCOMPARE(quantityRefusal(engine, QStringLiteral("0.0000005")), QString());
    // An ordinary quantity passes in every family, which shows that the refusals above come from
    // the quantity alone.
    QCOMPARE(quantityRefusal(engine, QStringLiteral("2")), QString());
}

void IntegrationTest::everyMenuEntryHasItsWindow()
{
    testing::Fixture f;
    MDIForm1 main;
    registerAreaWindows(main);
    // Each name must exist, or action stops the run, and must be enabled once the area windows are
    // registered.
    for (const char* built : {"fr",     "fri",    "po1", "ssp", "im", "sm",  "Canni", "os",  "ci", "BD", "STN",
                              "STNSRN", "STNFOC", "fi",  "fi1", "si", "si1", "oi",    "oi1", "sd", "or", "sr"})
        QVERIFY2(action(&main, built)->isEnabled(), built);
}

void IntegrationTest::freshReceiptMenuSetsTheOrigin()
{
    testing::Fixture f;
    MDIForm1 main;
    registerAreaWindows(main);
    main.show();
    // Opening Form10 through "a1" leaves the origin label empty.
    action(&main, "a1")->trigger();
    QWidget* receipt = main.formWindow("Form10");
    QVERIFY(receipt);
    QCOMPARE(receipt->findChild<QLabel*>("Label28")->text(), QString());
    action(&main, "fr")->trigger();
    // A second opening through "fr" reuses the same window rather than making a new one, and sets
    // its origin to DOMESTIC.
    QCOMPARE(main.formWindow("Form10"), receipt);
    QCOMPARE(receipt->findChild<QLabel*>("Label28")->text(), QStringLiteral("DOMESTIC"));
}

void IntegrationTest::printLastShowsTheReceiptNoteOnce()
{
    testing::Fixture f;
    storeReceipt(7);
    MDIForm1 main;
    registerAreaWindows(main);
    main.show();
    action(&main, "fr")->trigger();
    QPointer<QWidget> receipt = main.formWindow("Form10");
    QVERIFY(receipt);

    // The print button sets the report flag to "1" and opens the report window without any
    // message.
    receipt->findChild<QToolButton*>("Command23")->click();
    QCOMPARE(printing::ReportOpenFlag(), QStringLiteral("1"));
    QPointer<printing::ReportWindow> report = printing::openReport();
    QVERIFY(report);
    QVERIFY(f.messages.shown.isEmpty());
    // The QPointer becomes null once the receipt window is destroyed. QTRY keeps processing events
    // until then.
    QTRY_VERIFY(!receipt);

    // A second print while the note is open is refused.
    action(&main, "fr")->trigger();
    main.formWindow("Form10")->findChild<QToolButton*>("Command23")->click();
    QCOMPARE(f.messages.last(), QStringLiteral("Receipt Report Already Open Please Close "));

    // Closing the report clears the open flag. QTRY waits, since the clearing can follow the close
    // through the event loop.
    report->close();
    QTRY_COMPARE(printing::ReportOpenFlag(), QString());
}

void IntegrationTest::findOpensASearchInFrontOfTheMain_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("search");
    // Opening another window first puts a second sub-window behind the one that opens the search.
    QTest::addColumn<QString>("otherMenu"); // another window open behind it
    QTest::newRow("receipts") << "fr"
                              << "Form10"
                              << "Form8"
                              << "fi";
    QTest::newRow("gate passes") << "fi"
                                 << "Form12"
                                 << "Form7"
                                 << "fr";
    QTest::newRow("transfer notes") << "STN"
                                    << "Form13"
                                    << "Form16"
                                    << "fr";
}

// A search window stays in front of the main window: its window is transient for the
// main window's, and it stays usable while the main window, clicked or not, is disabled.
// Closed, it enables the main window again with the window that opened it still the
// active one.
void IntegrationTest::findOpensASearchInFrontOfTheMain()
{
    QFETCH(QString, menu);
    QFETCH(QString, form);
    QFETCH(QString, search);
    QFETCH(QString, otherMenu);
    testing::Fixture f;
    MDIForm1 main;
    registerAreaWindows(main);
    main.show();
    action(&main, qPrintable(otherMenu))->trigger();
    // The window opened second becomes the active sub-window, which the next two lines rely on.
    action(&main, qPrintable(menu))->trigger();
    QWidget* opener = main.formWindow(form);
    QMdiSubWindow* openerFrame = main.mdiArea->activeSubWindow();
    QVERIFY(openerFrame && openerFrame->widget() == opener);
    // Command10 in the opening window shows the search window.
    QTest::mouseClick(opener->findChild<QAbstractButton*>("Command10"), Qt::LeftButton);
    QWidget* found = nullptr;
    // The search is found among top-level widgets by object name and visibility. The last match is
    // kept.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == search && w->isVisible())
            found = w;
    QVERIFY(found);
    QVERIFY(found->isWindow());
    // The search's native window is transient for the main window's, which keeps it in front.
    QCOMPARE(found->windowHandle()->transientParent(), main.windowHandle());
    QVERIFY(!main.isEnabled());
    // A click on the disabled main window must leave the search shown, enabled and editable.
    QTest::mouseClick(main.mdiArea->viewport(), Qt::LeftButton);
    QVERIFY(found->isVisible() && found->isEnabled());
    QVERIFY(found->findChild<QLineEdit*>("Text1")->isEnabled());
    found->close();
    // QTRY waits for the main window to be enabled again after the close.
    QTRY_VERIFY(main.isEnabled());
    // The clerk is back in the window that opened the search, not in the other one.
    QVERIFY(testing::activate(&main));
    // The sub-window that opened the search is active again, rather than the one opened first.
    QTRY_COMPARE(main.mdiArea->activeSubWindow(), openerFrame);
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus == openerFrame || openerFrame->isAncestorOf(focus));
}

// QTEST_MAIN creates the application and runs each private slot, its _data slot first. The moc
// include is needed because the Q_OBJECT class is defined in this file.
QTEST_MAIN(IntegrationTest)
#include "integration_test.moc"
