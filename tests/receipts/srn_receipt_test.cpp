// The site-return (SRN) receipt: its checks and saves against a real database file
// (OK and FAULTY lots in their own tables, the shared gate-entry register, the update
// and its issued-stock guard), and Form11 driven as a clerk drives it.

#include "data/sql.h"
#include "data/values.h"
#include "printing/report_data.h"
#include "receipts/receipt_engine.h"
#include "receipts/srn_receipt_window.h"
#include "tests/common/clerk_driver.h"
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
using namespace receipt_driver;
using receipt_fixtures::headerWith;
using receipt_fixtures::lineWith;
using receipt_fixtures::shownHeader;

namespace {

using OpenWindow = OpenReceiptWindow<Form11>;
// Column indexes of the SRN grid MSFlexGrid2: code, description, quantity, remarks, unit, status.
// The tests pass them as the column argument to clickCell, typeCell and FlexGrid::text, so they
// must follow the grid's column order.
enum { SrnCode, SrnDescription, SrnQty, SrnRemarks, SrnUom, SrnStatus };

// An SRN header: S No. 3, SRN No. 15, G.E. No. GE1, from site SITE-N.
ReceiptHeader srnHeader()
{
    ReceiptHeader h;
    h["sno"] = QStringLiteral("3");
    h["srnno"] = QStringLiteral("15");
    // The G.E. No. has a space on each side. The save test expects it stored and registered as
    // 'GE1', so the save trims it.
    h["geno"] = QStringLiteral(" GE1 ");
    h["site_id"] = QStringLiteral("SITE-N");
    h["site_name"] = QStringLiteral("NORTH YARD");
    // The date is day/month/year text. The save test expects the faulty lot's received_date to
    // read 2008-06-12.
    h["rdate"] = QStringLiteral("12/06/2008");
    h["transporter"] = QStringLiteral("FAST CARRIERS");
    return h;
}

// Builds one return line. Its description is the code plus " RETURNED", its remarks are always
// BENT and its unit defaults to NOS. Its status, OK or FAULTY, decides which stock table the save
// writes it into.
ReceiptLine srnLine(const QString& code, const QString& qty, const QString& status,
                    const QString& uom = QStringLiteral("NOS"))
{
    ReceiptLine l;
    l.itemCode = code;
    l.description = code + QStringLiteral(" RETURNED");
    l.qty = qty;
    l.uom = uom;
    l.status = status;
    l.remarks = QStringLiteral("BENT");
    return l;
}

// Two SW-01 lines split by status (2 OK, 1 FAULTY) plus a SHORT MTRL line. Saved, they give two
// lots in stock_srn and one in srn_stock_faulty, and the update guard must match each lot to its
// own line.
std::vector<ReceiptLine> threeLines()
{
    return {srnLine(QStringLiteral("SW-01"), QStringLiteral("2"), QStringLiteral("OK")),
            srnLine(QStringLiteral("SW-01"), QStringLiteral("1"), QStringLiteral("FAULTY")),
            srnLine(QStringLiteral("SHORT MTRL"), QStringLiteral("5"), QStringLiteral("OK"))};
}

// Rows of the five tables an SRN save writes, as tableRows returns them. Equal lists before and
// after a failed or refused update show that nothing in any of them changed.
QStringList srnRows()
{
    return receipt_fixtures::tableRows({"srn_receipt", "srn_receipt_detail", "stock_srn", "srn_stock_faulty", "geno"});
}

} // namespace

// Each private slot runs as one Qt Test case. Each case builds its own testing::Fixture first, and
// the row counts it checks assume the tables start without SRN rows.
class SrnReceiptTest : public QObject {
    Q_OBJECT

private slots:
    void checksRefuseInTheirOrder();
    void saveStocksOkAndFaultyLinesApart();
    void updateRewritesTheLoadedReceiptOnly();
    void updateRefusedOnceStockIsIssuedOrOnFailure();
    void clerkReceivesAReturn();
    void lookupsByEveryKeyAndTheUpdate();
    void printLastAndFind();
    void addModeLooksNothingUpAndEditAsks();
    void siteAddressFillsOnAPickOnly();
};

// Each case breaks one header or line field of an otherwise valid receipt. expectRefusals then
// expects exactly that message text and icon back from the engine.
void SrnReceiptTest::checksRefuseInTheirOrder()
{
    testing::Fixture f;
    // The register already holds GE-FRESH, so a header naming "GE-FRESH " (trailing space) reaches
    // the duplicate check once trimmed.
    testing::insertRow(QStringLiteral("geno"), {QStringLiteral("GE-FRESH")});
    const ReceiptEngine engine(srnReceipt());
    const ReceiptLine good = srnLine(QStringLiteral("SW-01"), QStringLiteral("2"), QStringLiteral("OK"));
    // Shared tail of both hidden-character messages; each case prefixes its field's label, Site ID
    // or Site Address.
    const QString hidden = QStringLiteral(" holds a character that does not show (a tab, a control character or an "
                                          "invisible formatting character). Please type it again without it.");
    receipt_fixtures::expectRefusals(
        engine,
        {
            {"no S No.",
             headerWith(srnHeader(), "sno", QStringLiteral(" ")),
             {good},
             QStringLiteral("Please Fill Serial No."),
             ui::Icon::Warning},
            {"no G.E. No.",
             headerWith(srnHeader(), "geno", {}),
             {good},
             QStringLiteral("Please Fill Gate Entry No."),
             ui::Icon::Information},
            {"no SRN No.",
             headerWith(srnHeader(), "srnno", {}),
             {good},
             QStringLiteral("Please Fill SRN No"),
             ui::Icon::Information},
            {"no site",
             headerWith(srnHeader(), "site_id", {}),
             {good},
             QStringLiteral("PLEASE FILL SITE ID AND NAME"),
             ui::Icon::Information},
            {"row 1 without status", srnHeader(), lineWith(good, &ReceiptLine::status, {}),
             QStringLiteral("Please Select Any Item"), ui::Icon::Information},
            {"row 1 without description", srnHeader(), lineWith(good, &ReceiptLine::description, {}),
             QStringLiteral("Please Select Any Item"), ui::Icon::Information},
            // A header without lines is refused, never stored bare.
            {"row 1 without quantity", srnHeader(), lineWith(good, &ReceiptLine::qty, {}),
             msg::rowFault(0, msg::FillItems), ui::Icon::Warning},
            {"quantity 0", srnHeader(), lineWith(good, &ReceiptLine::qty, QStringLiteral("0")), msg::QtyNotPositive,
             ui::Icon::Information},
            {"G.E. registered by a fresh receipt",
             headerWith(srnHeader(), "geno", QStringLiteral("GE-FRESH ")),
             {good},
             QStringLiteral("Duplicate GENO"),
             ui::Icon::Information},
            {"site id with a zero-width space",
             headerWith(srnHeader(), "site_id", QStringLiteral("SITE") + QChar(0x200B) + QStringLiteral("-N")),
             {good},
             QStringLiteral("Site ID") + hidden,
             ui::Icon::Error},
            {"site address with a zero-width space",
             headerWith(srnHeader(), "site_name", QStringLiteral("NORTH") + QChar(0x200B) + QStringLiteral(" YARD")),
             {good},
             QStringLiteral("Site Address") + hidden,
             ui::Icon::Error},
        });
    // No refused case may leave a header behind.
    QCOMPARE(testing::count(QStringLiteral("srn_receipt")), 0);
    // The register still holds only the GE-FRESH row, so no refused save registered its G.E. No.
    QCOMPARE(testing::count(QStringLiteral("geno")), 1);
}

// Saves the three lines after a stored receipt and checks the numbers the save takes. It then
// checks where each line lands, and that the printed note, which joins lines to the header by S
// No., finds all three.
void SrnReceiptTest::saveStocksOkAndFaultyLinesApart()
{
    testing::Fixture f;
    const ReceiptEngine engine(srnReceipt());
    // A stored receipt with S No. 41 and SRN No. 57. The new save takes one past each maximum, 42
    // and 58, instead of the header's 3 and 15.
    testing::insertRow(QStringLiteral("srn_receipt"), {41, QStringLiteral("GE0"), 57});
    const SaveOutcome out = engine.saveNew(srnHeader(), threeLines());
    QVERIFY(out.saved);
    // Both numbers taken inside the save from the stored maxima.
    QCOMPARE(out.serial, 42);
    QCOMPARE(out.number, 58);
    QCOMPARE(testing::count(QStringLiteral("srn_receipt"), QStringLiteral("srnno = 58 AND sno = 42 AND geno = 'GE1'")),
             1);
    // The trimmed G.E. No. is added once to the gate-entry register's genos column.
    QCOMPARE(testing::count(QStringLiteral("geno"), QStringLiteral("genos = 'GE1'")), 1);
    // Lines carry the header's S No., so the printed note finds them.
    QCOMPARE(testing::count(QStringLiteral("srn_receipt_detail"), QStringLiteral("srnno = 58 AND sno = 42")), 3);
    // OK lines (SHORT MTRL too) into stock_srn, the FAULTY one into srn_stock_faulty.
    QCOMPARE(testing::count(QStringLiteral("stock_srn"), QStringLiteral("srnno = 58 AND type = 'OK'")), 2);
    // The faulty lot keeps quantity 1 and remarks BENT, and its date is turned from 12/06/2008
    // into 2008-06-12.
    QCOMPARE(testing::count(QStringLiteral("srn_stock_faulty"),
                            QStringLiteral("srnno = 58 AND type = 'FAULTY' AND qty = 1 AND remarks = 'BENT' "
                                           "AND received_date = '2008-06-12'")),
             1);
    QCOMPARE(testing::count(QStringLiteral("stock_srn"), QStringLiteral("item_code = 'SHORT MTRL'")), 1);

    // The printed SRN note joins the lines to their header by S No.: it finds all three.
    const printing::ReportData note = printing::DataEnvironment2::run(9, {58});
    QCOMPARE(int(note.groups.size()), 1);
    QCOMPARE(int(note.groups.front().lines.size()), 3);
    QCOMPARE(note.groups.front().fields.value(QStringLiteral("site_id")).toString(), QStringLiteral("SITE-N"));
}

// Two receipts share the same lines. Updating the first must not touch the second's lines or lots,
// and must not register a new G.E. No.
void SrnReceiptTest::updateRewritesTheLoadedReceiptOnly()
{
    testing::Fixture f;
    const ReceiptEngine engine(srnReceipt());
    // With srn_receipt empty, the header's own SRN No. 15 is kept; the second save then takes 16.
    QVERIFY(engine.saveNew(srnHeader(), threeLines()).saved);
    ReceiptHeader other = srnHeader();
    other["geno"] = QStringLiteral("GE2");
    QVERIFY(engine.saveNew(other, threeLines()).saved); // SRN 16

    // Loaded by G.E. No. The stored SRN number sits in the field named mrnno, and there is one lot
    // per line.
    const StoredReceipt loaded = *engine.find(LookupKey::GeNo, QStringLiteral("GE1"));
    QCOMPARE(loaded.mrnno, 15);
    QCOMPARE(int(loaded.lots.size()), 3);
    ReceiptHeader h = shownHeader(loaded);
    h["geno"] = QStringLiteral("GE9"); // kept as stored
    h["transporter"].clear();          // an emptied box keeps the stored value
    h["gr_no"] = QStringLiteral("GR-5");
    std::vector<ReceiptLine> lines = loaded.lines;
    lines[1].status = QStringLiteral("OK"); // the faulty switch was fine after all
    lines.pop_back();
    QVERIFY(engine.update(loaded, h, lines).saved);
    // geno stays GE1 though GE9 was shown, transporter keeps FAST CARRIERS though its box was
    // emptied, and gr_no takes GR-5.
    QCOMPARE(testing::value(
                 QStringLiteral("SELECT geno || '/' || transporter || '/' || gr_no FROM srn_receipt WHERE srnno = 15"))
                 .toString(),
             QStringLiteral("GE1/FAST CARRIERS/GR-5"));
    QCOMPARE(testing::count(QStringLiteral("srn_receipt_detail"), QStringLiteral("srnno = 15 AND sno = 3")), 2);
    QCOMPARE(testing::count(QStringLiteral("stock_srn"), QStringLiteral("srnno = 15")), 2);
    QCOMPARE(testing::count(QStringLiteral("srn_stock_faulty"), QStringLiteral("srnno = 15")), 0);
    // Still two register rows, one per save; GE9 was never added.
    QCOMPARE(testing::count(QStringLiteral("geno")), 2);
    // The other receipt keeps its lines and lots.
    QCOMPARE(testing::count(QStringLiteral("srn_receipt_detail"), QStringLiteral("srnno = 16")), 3);
    QCOMPARE(testing::count(QStringLiteral("srn_stock_faulty"), QStringLiteral("srnno = 16")), 1);
}

// Checks four ways an update of SRN 15 is turned away without change: a database error part-way, a
// lot partly issued, a lot in the wrong table, and a header deleted since the look-up. It then
// checks two equal lines sharing one remaining lot.
void SrnReceiptTest::updateRefusedOnceStockIsIssuedOrOnFailure()
{
    testing::Fixture f;
    const ReceiptEngine engine(srnReceipt());
    QVERIFY(engine.saveNew(srnHeader(), threeLines()).saved);
    const StoredReceipt loaded = *engine.find(LookupKey::SNo, QStringLiteral("3"));
    ReceiptHeader h = shownHeader(loaded);
    h["transporter"] = QStringLiteral("OTHER");

    // A failure part-way leaves the stored receipt as it was.
    const QStringList stored = srnRows();
    // The hook sees each statement run; throwing on the faulty-lot insert makes the update fail
    // part-way. The snapshot taken just before must still match afterwards, so the writes made
    // before the throw were undone.
    db::setStatementHook([](const QString& sql) {
        if (sql.contains(QLatin1String("INSERT INTO srn_stock_faulty")))
            throw db::Error("disk I/O error");
    });
    QVERIFY_THROWS_EXCEPTION(db::Error, engine.update(loaded, h, loaded.lines));
    // The hook is removed so the checks and later statements run normally.
    db::setStatementHook({});
    QCOMPARE(srnRows(), stored);

    // One of the faulty lot's units issued since the look-up: refused, nothing changes.
    db::exec(QStringLiteral("UPDATE srn_stock_faulty SET qty = 0.5 WHERE srnno = 15"));
    // Lowering the faulty lot from 1 to 0.5 stands for a partial issue. The lots no longer match
    // the loaded lines, so the guard refuses.
    const QStringList issued = srnRows();
    const SaveOutcome out = engine.update(loaded, h, loaded.lines);
    QVERIFY(!out.saved);
    QCOMPARE(out.refusal->text, msg::AlreadyIssued);
    QVERIFY(out.refusal->icon == ui::Icon::Information);
    QCOMPARE(srnRows(), issued);

    // An OK lot does not stand in for a FAULTY line of the same item and quantity.
    db::exec(QStringLiteral("DELETE FROM srn_stock_faulty"));
    // An OK lot of SW-01, quantity 1, for SRN 15. It is still refused, because the FAULTY line
    // needs its lot in srn_stock_faulty.
    testing::insertRow(QStringLiteral("stock_srn"),
                       {QStringLiteral("SW-01"),
                        QStringLiteral("SW-01 RETURNED"),
                        1.0,
                        {},
                        QStringLiteral("NOS"),
                        QStringLiteral("OK"),
                        15});
    QCOMPARE(engine.update(loaded, h, loaded.lines).refusal->text, msg::AlreadyIssued);

    // A receipt removed since the look-up is said to be gone, not rewritten.
    db::exec(QStringLiteral("DELETE FROM stock_srn WHERE qty = 1"));
    // The stray OK lot is gone and the faulty lot is back, so the lots match again. The deleted
    // header is the only thing left to refuse on, and the message says so.
    testing::insertRow(QStringLiteral("srn_stock_faulty"),
                       {QStringLiteral("SW-01"),
                        QStringLiteral("SW-01 RETURNED"),
                        1.0,
                        {},
                        QStringLiteral("NOS"),
                        QStringLiteral("FAULTY"),
                        15});
    db::exec(QStringLiteral("DELETE FROM srn_receipt"));
    const SaveOutcome gone = engine.update(loaded, h, loaded.lines);
    QVERIFY(!gone.saved);
    QCOMPARE(gone.refusal->text, QStringLiteral("Record NOT Found"));
    QVERIFY(gone.refusal->icon == ui::Icon::Information);

    // Two equal lines, one of whose lots was used up and removed: the lot left serves
    // one line only, so the update is refused.
    testing::insertRow(QStringLiteral("srn_receipt"), {30, QStringLiteral("GE30"), 30});
    // The seeded SRN 30 (inserted just above) makes this save number 31, as checked below.
    ReceiptHeader twice = srnHeader();
    twice["geno"] = QStringLiteral("GE2");
    const ReceiptLine same = srnLine(QStringLiteral("CBL-04"), QStringLiteral("3"), QStringLiteral("OK"));
    const SaveOutcome saved = engine.saveNew(twice, {same, same});
    QVERIFY(saved.saved);
    QCOMPARE(saved.number, 31);
    const StoredReceipt both = *engine.find(LookupKey::MrnNo, QString::number(saved.number));
    // Deletes one of the two identical CBL-04 lots, the one with the lower rowid. The lot that is
    // left must not be counted for both lines.
    db::exec(QStringLiteral("DELETE FROM stock_srn WHERE rowid = (SELECT MIN(rowid) FROM stock_srn WHERE srnno = ?)"),
             {saved.number});
    QCOMPARE(engine.update(both, shownHeader(both), both.lines).refusal->text, msg::AlreadyIssued);
}

// Drives Form11 through a whole new return: site pick, grid rows, the status editor, refused saves
// and the final save. Afterwards the window is back to idle and proposes the next number.
void SrnReceiptTest::clerkReceivesAReturn()
{
    testing::Fixture f;
    // SITE-N has an address, SITE-S has none; the combo gets both, in this order.
    testing::insertRow(QStringLiteral("sitemaster"), {QStringLiteral("SITE-N"), QStringLiteral("NORTH YARD")});
    testing::insertRow(QStringLiteral("sitemaster"), {QStringLiteral("SITE-S"), {}});
    // The only stocked item. The code list below then has two entries, SHORT MTRL first and SW-01
    // second.
    testing::insertRow(
        QStringLiteral("stock_srn"),
        {QStringLiteral("SW-01"), QStringLiteral("SWITCH"), 1.0, {}, QStringLiteral("NOS"), QStringLiteral("OK"), 1});
    OpenWindow w;
    // The entry frame stays disabled until Command12 is clicked.
    QVERIFY(!w.get<QFrame>("Frame2")->isEnabled());
    w.click("Command12");
    QVERIFY(!w.box("Text1")->isReadOnly()); // empty table: the first numbers are typed
    w.type("Text1", QStringLiteral("1"));
    w.type("Text27", QStringLiteral("1"));
    w.type("Text28", QStringLiteral("GE1"));
    auto* site = w.combo("Combo1");
    QCOMPARE(site->count(), 2);
    // Down picks SITE-N and fills Combo2 with NORTH YARD. The next Down reaches SITE-S, whose
    // empty address leaves Combo2 alone. Up returns to SITE-N, the site the save must store.
    QTest::keyClick(site, Qt::Key_Down);
    QCOMPARE(site->currentText(), QStringLiteral("SITE-N"));
    QCOMPARE(w.combo("Combo2")->currentText(), QStringLiteral("NORTH YARD"));
    // A site without an address leaves the address as it was.
    QTest::keyClick(site, Qt::Key_Down);
    QCOMPARE(w.combo("Combo2")->currentText(), QStringLiteral("NORTH YARD"));
    QTest::keyClick(site, Qt::Key_Up);

    ui::FlexGrid* g = w.grid("MSFlexGrid2");
    // Row 0 is the header; its status cell names both choices.
    QCOMPARE(g->text(0, SrnStatus), QStringLiteral("OK / FAULTY"));
    clickCell(g, 1, SrnCode);
    QTest::keyClick(g, Qt::Key_Return);
    auto* codes = w.combo("Combo8");
    QCOMPARE(codes->count(), 2);
    QCOMPARE(codes->itemText(0), QStringLiteral("SHORT MTRL"));
    // Two Downs then Enter land on SW-01, the list's second entry, which is written into row 1.
    QTest::keyClick(codes, Qt::Key_Down);
    QTest::keyClick(codes, Qt::Key_Down);
    QTest::keyClick(codes, Qt::Key_Return);
    QCOMPARE(g->text(1, SrnCode), QStringLiteral("SW-01"));
    typeCell(g, 1, SrnDescription, QStringLiteral("SWITCH"));
    typeCell(g, 1, SrnQty, QStringLiteral("2"));
    typeCell(g, 1, SrnRemarks, QStringLiteral("DENTED"));
    typeCell(g, 1, SrnUom, QStringLiteral("NOS"));
    clickCell(g, 1, SrnStatus);
    QTest::keyClick(g, Qt::Key_Return);
    auto* status = w.combo("Combo3");
    // As with codes, two Downs and Enter choose FAULTY, so row 1 becomes a faulty lot.
    QTest::keyClick(status, Qt::Key_Down);
    QTest::keyClick(status, Qt::Key_Down);
    QTest::keyClick(status, Qt::Key_Return);
    QCOMPARE(g->text(1, SrnStatus), QStringLiteral("FAULTY"));

    // A second row from the SRN row menu; named but without a quantity it is refused,
    // naming its row.
    QTest::mousePress(g->viewport(), Qt::RightButton, {}, cellCentre(g, 1, 0));
    // The right-click made the grid the popup target. Triggering anr3 on menu flex4 adds a row, so
    // the grid then has the header and two entry rows.
    QCOMPARE(ui::popups().target(), g);
    ui::popups().menu(QStringLiteral("flex4"))->findChild<QAction*>(QStringLiteral("anr3"))->trigger();
    QCOMPARE(g->rows(), 3);
    typeCell(g, 2, SrnCode, QStringLiteral("SW-02"));
    typeCell(g, 2, SrnDescription, QStringLiteral("SWITCH 2"));
    w.click("Command1");
    QCOMPARE(f.messages.texts(), QStringList{msg::rowFault(1, msg::FillItems)});
    QCOMPARE(g->row(), 2);
    QCOMPARE(testing::count(QStringLiteral("srn_receipt")), 0);
    f.messages.clear();
    typeCell(g, 2, SrnQty, QStringLiteral("1"));
    // The status editor opens on the last choice; Enter writes it here too, also when
    // the open editor has handed the focus back to the grid.
    clickCell(g, 2, SrnStatus);
    QTest::keyClick(g, Qt::Key_Return);
    QCOMPARE(status->currentText(), QStringLiteral("FAULTY"));
    // Focus is handed back to the grid while the editor is open. Enter on the grid still writes
    // FAULTY and hides the editor.
    g->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(g->hasFocus());
    QTest::keyClick(g, Qt::Key_Return);
    QCOMPARE(g->text(2, SrnStatus), QStringLiteral("FAULTY"));
    QVERIFY(!status->isVisible());
    // With the cell emptied, the editor still opens on FAULTY, the last choice, rather than on the
    // cell's text.
    g->setText(2, SrnStatus, QString());
    clickCell(g, 2, SrnStatus);
    QTest::keyClick(g, Qt::Key_Return);
    QCOMPARE(status->currentText(), QStringLiteral("FAULTY"));
    QTest::keyClick(status, Qt::Key_Return);
    QCOMPARE(g->text(2, SrnStatus), QStringLiteral("FAULTY"));
    clickCell(g, 2, SrnStatus);
    QTest::keyClick(g, Qt::Key_Return);
    // Up from FAULTY picks OK, so row 2 is saved as an OK lot in stock_srn.
    QTest::keyClick(status, Qt::Key_Up);
    QTest::keyClick(status, Qt::Key_Return);

    // A first SRN No. that is no whole number is refused, naming this window's boxes.
    w.box("Text27")->clear();
    // "SRN1" is not a whole number, so the save is refused and nothing is stored.
    w.type("Text27", QStringLiteral("SRN1"));
    w.click("Command1");
    QCOMPARE(f.messages.texts(), QStringList{msg::BadSrnNumbers});
    QCOMPARE(testing::count(QStringLiteral("srn_receipt")), 0);
    f.messages.clear();
    w.box("Text27")->clear();
    w.type("Text27", QStringLiteral("1"));

    // Saves SRN 1 with the picked site. Row 1 goes to srn_stock_faulty with remarks DENTED and row
    // 2 to stock_srn as OK.
    w.click("Command1");
    QCOMPARE(f.messages.texts(), QStringList());
    QCOMPARE(testing::count(QStringLiteral("srn_receipt"),
                            QStringLiteral("srnno = 1 AND site_id = 'SITE-N' AND site_name = 'NORTH YARD'")),
             1);
    QCOMPARE(testing::count(QStringLiteral("srn_stock_faulty"), QStringLiteral("srnno = 1 AND remarks = 'DENTED'")), 1);
    QCOMPARE(testing::count(QStringLiteral("stock_srn"),
                            QStringLiteral("srnno = 1 AND item_code = 'SW-02' AND type = 'OK'")),
             1);
    // Idle again, site boxes emptied.
    QVERIFY(!w.get<QFrame>("Frame2")->isEnabled());
    QVERIFY(w.combo("Combo1")->currentText().isEmpty());
    QVERIFY(w.combo("Combo2")->currentText().isEmpty());
    // With SRN 1 stored, Command12 proposes 2 and locks the box; only an empty table lets the
    // first number be typed.
    w.click("Command12");
    QCOMPARE(w.box("Text27")->text(), QStringLiteral("2"));
    QVERIFY(w.box("Text27")->isReadOnly());
}

void SrnReceiptTest::lookupsByEveryKeyAndTheUpdate()
{
    testing::Fixture f;
    const ReceiptEngine engine(srnReceipt());
    QVERIFY(engine.saveNew(srnHeader(), threeLines()).saved);
    ReceiptHeader other = srnHeader();
    other["geno"] = QStringLiteral("GE2");
    other["site_id"] = QStringLiteral("SITE-S");
    QVERIFY(
        engine.saveNew(other, {srnLine(QStringLiteral("CBL-04"), QStringLiteral("9"), QStringLiteral("OK"))}).saved);

    // Each entry gives a key box, a key to type, the message for an empty box and the message for
    // an unknown key. " 003 " must still find S No. 3.
    const KeyLookup keys[] = {
        {"Text1", QStringLiteral(" 003 "), QStringLiteral("Please Enter Serial No."),
         QStringLiteral("Serial No. Not Found")},
        // Read as the number it begins with, never spliced into a statement.
        {"Text27", QStringLiteral("15 or 1=1"), QStringLiteral("Please Enter SRN No."),
         QStringLiteral("SRN No. Not Found")},
        {"Text28", QStringLiteral(" GE1 "), QStringLiteral("Please Enter GE No."), QStringLiteral("GE No. Not Found")},
    };
    // For each key, a fresh window checks the empty and not-found messages, then loads GE2: one
    // line plus a blank row, three rows. Loading receipt 15 by the key must replace it whole:
    // header, three lines and a blank row, five rows.
    for (const auto& k : keys) {
        OpenWindow w;
        w.enter(k.box); // not in edit mode: nothing
        QVERIFY(f.messages.shown.isEmpty());
        w.click("Command3");
        expectKeyMessages(w, f.messages, k.box, k.empty, ui::Icon::None, k.notFound, ui::Icon::Information);
        // A second look-up replaces the first whole.
        w.box("Text28")->clear();
        w.type("Text28", QStringLiteral("GE2"));
        w.enter("Text28");
        QCOMPARE(w.grid("MSFlexGrid2")->rows(), 3);
        // The load just made locked the key boxes, as the end of the loop checks, so they are
        // unlocked here to type the next key.
        for (const char* open : {"Text1", "Text27", "Text28"})
            w.box(open)->setReadOnly(false);
        w.box(k.box)->clear();
        w.type(k.box, k.key);
        w.enter(k.box);
        QVERIFY2(f.messages.shown.isEmpty(), k.box);
        QCOMPARE(w.box("Text27")->text(), QStringLiteral("15"));
        QCOMPARE(w.combo("Combo1")->currentText(), QStringLiteral("SITE-N"));
        QCOMPARE(w.combo("Combo2")->currentText(), QStringLiteral("NORTH YARD"));
        QCOMPARE(w.box("Text2")->text(), QStringLiteral("12/06/2008"));
        ui::FlexGrid* g = w.grid("MSFlexGrid2");
        QCOMPARE(g->rows(), 5);
        QCOMPARE(g->text(2, SrnStatus), QStringLiteral("FAULTY"));
        QVERIFY(g->text(4, SrnCode).isEmpty());
        for (const char* locked : {"Text1", "Text27", "Text28"})
            QVERIFY2(w.box(locked)->isReadOnly(), locked);
    }

    // A window with no receipt loaded. Command13 is refused until Enter in Text27 loads SRN 15.
    OpenWindow w;
    w.click("Command3");
    // A save without a look-up is refused: nothing to rewrite.
    w.type("Text27", QStringLiteral("15"));
    w.click("Command13");
    QCOMPARE(f.messages.texts(), QStringList{msg::NotLoaded});
    f.messages.clear();
    // Loads SRN 15; row 1's SW-01 quantity goes from 2 to 4. The save rewrites only that receipt,
    // leaves SRN 16's lot in place and returns the window to idle.
    w.enter("Text27");
    typeCell(w.grid("MSFlexGrid2"), 1, SrnQty, QStringLiteral("4"));
    w.click("Command13");
    QCOMPARE(f.messages.texts(), QStringList());
    QCOMPARE(
        testing::value(QStringLiteral("SELECT qty FROM stock_srn WHERE srnno = 15 AND item_code = 'SW-01'")).toDouble(),
        4.0);
    QCOMPARE(testing::count(QStringLiteral("stock_srn"), QStringLiteral("srnno = 16")), 1);
    QVERIFY(w.get<QToolButton>("Command3")->isEnabled());
    QVERIFY(!w.get<QFrame>("Frame2")->isEnabled());
}

// In add mode Enter in a key box loads nothing; Edit stays usable there and asks before
// dropping an entry.
void SrnReceiptTest::addModeLooksNothingUpAndEditAsks()
{
    testing::Fixture f;
    QVERIFY(ReceiptEngine(srnReceipt()).saveNew(srnHeader(), threeLines()).saved);
    OpenWindow w;
    // The helper is handed the controls to try and the key and item to type. Afterwards the one
    // receipt saved above must still be the only one.
    expectAddModeKeepsTheEntry(w, f.messages, {"Command12", "Command3", "Command23", "Command2", "MSFlexGrid2"},
                               "Text28", QStringLiteral("GE1"), QStringLiteral("SW-01"));
    QCOMPARE(testing::count(QStringLiteral("srn_receipt")), 1);
}

void SrnReceiptTest::printLastAndFind()
{
    testing::Fixture f;
    OpenWindow w;
    // Names the print-last and find commands and the message when no SRN exists. It also passes
    // the stock kind, the key label, the table and the same report number the save test prints
    // with.
    expectPrintLastAndFind(w, f.messages,
                           {"Command4", "Command8", QStringLiteral("LAST SRN NO NOT FOUND"), ui::StockKind::Srn,
                            QStringLiteral("SRN No."), "srn_receipt", 9});
}

// The site's address comes with a site picked from the list; a whole listed id typed
// into the box (then Tab or Enter) leaves the address the clerk typed, and Enter adds
// nothing to the list.
void SrnReceiptTest::siteAddressFillsOnAPickOnly()
{
    // Both sites have addresses, so a wrong fill would show.
    testing::Fixture f;
    testing::insertRow(QStringLiteral("sitemaster"), {QStringLiteral("SITE-N"), QStringLiteral("NORTH YARD")});
    testing::insertRow(QStringLiteral("sitemaster"), {QStringLiteral("SITE-S"), QStringLiteral("SOUTH YARD")});
    OpenWindow w;
    w.click("Command12");
    auto* site = w.combo("Combo1");
    auto* address = w.combo("Combo2");
    // For Tab and then Enter, a whole listed id typed over the box keeps the typed address. Enter
    // adds no third entry to the list.
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Return}) {
        testing::typeOver(address, QStringLiteral("GATE 4, RING ROAD"));
        testing::typeOver(site, QStringLiteral("SITE-S"));
        QTest::keyClick(site->lineEdit(), key);
        QCOMPARE(site->currentText(), QStringLiteral("SITE-S"));
        QCOMPARE(address->currentText(), QStringLiteral("GATE 4, RING ROAD"));
        QCOMPARE(site->count(), 2);
    }
    // Only a pick from the list brings in the site's address.
    testing::pickFromList(site, QStringLiteral("SITE-N"));
    QCOMPARE(address->currentText(), QStringLiteral("NORTH YARD"));
}

QTEST_MAIN(SrnReceiptTest)
#include "srn_receipt_test.moc"
