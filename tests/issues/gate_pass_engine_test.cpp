// The gate-pass engine on a real database file: checks, numbering per type, the new save
// with its guarded lot decrements, the cannibalisation split, the edit lock and the edit
// save. Every case runs on a fresh database.

#include "data/schema.h"
#include "data/sql.h"
#include "data/values.h"
#include "issues/gate_pass_engine.h"
#include "reports/report_query.h"
#include "reports/stock_reports.h"
#include "tests/common/test_support.h"
#include "tests/issues/gate_pass_fixtures.h"

#include <QTest>
#include <functional>

using namespace gate_pass_fixtures;
using issues::GatePassEngine;
using issues::GatePassLine;
namespace msg = issues::msg;

namespace {

// Drives the gate-pass engine against a real database file, and most slots open their own fixture
// so no rows carry from one case to the next. Helpers at the top build engines, pick lots and
// write split rows. Most cases save a pass with saveNew and read the stock and pass tables back.
// Edit cases call loadForEdit, change the loaded lines and pass the same StoredPass to saveEdit,
// since the edit save works from what the load captured. OtherWorkstation opens a second
// connection to the same file to change rows between those steps.
const QString CBL = QStringLiteral("CBL-04");
const QString CABLE = QStringLiteral("CABLE 4 CORE");
const QString SW = QStringLiteral("SW-01");
const QString SWITCH = QStringLiteral("SWITCH");
const QString SHORT = QStringLiteral("SHORT MTRL");

// A new engine on the kind issues::freshGatePass returns is built on every call, so no engine
// object survives between steps; only the database carries state from one call to the next.
GatePassEngine engine()
{
    return GatePassEngine(issues::freshGatePass());
}

// Asks the engine for the lots of an item in a stock mode and returns the one at index. Mode
// defaults to "1", the mode the fresh-stock cases use. The list order is the engine's, oldest
// receipt first as lotListInEditModeCountsTheLoadedQuantityBack shows, so index 1 of two lots is
// the newer one.
issues::LotEntry lotOf(const QString& code, const QString& description, int index = 0, const QString& mode = "1")
{
    const auto lots = engine().lots(mode, code, description);
    // No lot at that index aborts the whole run through qFatal instead of failing one case, since
    // every caller goes on to pick from the entry.
    if (int(lots.size()) <= index)
        qFatal("no lot %d of %s", index, qPrintable(code));
    return lots[std::size_t(index)];
}

// Counts pass headers of one type, used to show that a refused save wrote no pass.
int passes(const QString& type)
{
    return testing::count(QStringLiteral("fresh_issued"), QStringLiteral("type = ?"), {type});
}

// Builds one split-dialog row from text as a user types it. Qty and amountPercent stay strings
// because splitParts and confirmSplit parse them, and an empty share makes the part take its
// portion of what the typed shares leave.
issues::SplitPart part(const char* name, const char* qty, const char* amount, bool ticked = true)
{
    issues::SplitPart p;
    p.name = name;
    p.qty = qty;
    p.amountPercent = amount;
    p.ticked = ticked;
    return p;
}

// Every column of a lot but its quantity, by name: what a remade lot must equal.
QVariantMap lotHeld(const QString& table, const QString& where, const QVariantList& binds = {})
{
    QVariantMap m;
    // The columns come from the schema in table order and are joined into the SELECT in that same
    // order, so r[i] belongs to columns[i]. Leaving out only qty lets a remade lot be compared
    // whole, with its ID, dates and origin, while its quantity is checked on its own.
    const QStringList columns = schema::columnNames(table);
    const db::Row r =
        db::firstRow(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(columns.join(','), table, where), binds);
    for (int i = 0; i < r.size(); ++i)
        if (columns[i] != "qty")
            m.insert(columns[i], r[i]);
    return m;
}

} // namespace

// Q_OBJECT and the private slots let QTEST_MAIN run each slot as a test, each _data slot feeding
// rows to the slot of the same name.
class GatePassEngineTest : public QObject {
    Q_OBJECT

private slots:
    // --- Checks before a new save -----------------------------------------------------

    void checksBeforeSaving()
    {
        // One check case. change edits the default header and lines before the check, mode is the
        // stock mode, and shown and confirmed are the two split flags. message is the expected
        // refusal text, and line is the 0-based row it points at, or -1 for none.
        struct Case {
            const char* name;
            std::function<void(issues::GatePassHeader&, std::vector<GatePassLine>&)> change;
            QString mode;
            bool shown, confirmed;
            QString message; // empty: passes
            int line;
        };
        const QString noCheck;
        const QString hidden =
            QStringLiteral("Item Code In Row 2 holds a character that does not show (a tab, a control "
                           "character or an invisible formatting character). Please type it again without it.");
        const QString spaceInSite =
            QStringLiteral("Site ID holds a space other than the ordinary one (a no-break, wide or thin space). Please "
                           "type it again with ordinary spaces only.");
        // The cases follow the engine's order of checks: header fields, the issue date, each line,
        // duplicates, then the split. "header before date" blanks both fields and still gets
        // FillHeader, and "line scan before split" gets QtyZero on an unconfirmed split. Messages
        // name rows from 1, as in qtyNotAboveZero(2) for l[1], while the returned row counts from
        // 0.
        const std::vector<Case> cases = {
            {"complete", {}, "1", false, false, noCheck, -1},
            {"no number", [](auto& h, auto&) { h["nrgp_no"] = ""; }, "1", false, false, msg::FillHeader, -1},
            {"blank address passes", [](auto& h, auto&) { h["site_name"] = " "; }, "1", false, false, noCheck, -1},
            {"no second address line", [](auto& h, auto&) { h["site_address"] = ""; }, "1", false, false,
             msg::FillHeader, -1},
            {"header before date",
             [](auto& h, auto&) {
                 h["site_id"] = "";
                 h["issued_date"] = "";
             },
             "1", false, false, msg::FillHeader, -1},
            {"no issue date", [](auto& h, auto&) { h["issued_date"] = ""; }, "1", false, false, msg::FillIssueDate, -1},
            {"issue date no date", [](auto& h, auto&) { h["issued_date"] = "31/02/2008"; }, "1", false, false,
             msg::BadDate, -1},
            {"first line without price", [](auto&, auto& l) { l[0].price = ""; }, "1", false, false, msg::SelectItem,
             0},
            {"later line without quantity", [](auto&, auto& l) { l[1].qty = "  "; }, "1", false, false, msg::FillQty,
             1},
            {"zero quantity", [](auto&, auto& l) { l[1].qty = " 0.00 "; }, "1", false, false, msg::QtyZero, 1},
            {"negative quantity", [](auto&, auto& l) { l[1].qty = "-5"; }, "1", false, false, msg::qtyNotAboveZero(2),
             1},
            {"quantity not a number", [](auto&, auto& l) { l[1].qty = "4 nos"; }, "1", false, false,
             msg::qtyNotNumber(2), 1},
            {"quantity too large", [](auto&, auto& l) { l[1].qty = "1e13"; }, "1", false, false,
             msg::tooLarge("Quantity", 2), 1},
            {"item without price named", [](auto&, auto& l) { l[1].price = ""; }, "1", false, false,
             msg::priceMissing(2), 1},
            {"price not a number", [](auto&, auto& l) { l[1].price = "ten"; }, "1", false, false,
             msg::notANumber("Unit Price", 2), 1},
            {"line without description told",
             [](auto&, auto& l) {
                 l[1].description = "";
                 l[1].qty = "0";
             },
             "1", false, false, msg::lineIncomplete(2), 1},
            {"empty rows passed over", [](auto&, auto& l) { l.insert(l.begin() + 1, GatePassLine{}); }, "1", false,
             false, noCheck, -1},
            {"duplicate invoice",
             [](auto&, auto& l) {
                 l[1] = l[0];
                 l[1].price = "99";
             },
             "1", false, false, msg::DuplicateInvoice, 0},
            {"same item other invoice",
             [](auto&, auto& l) {
                 l[1] = l[0];
                 l[1].ref = "INV/9";
             },
             "1", false, false, noCheck, -1},
            {"letter case differs",
             [](auto&, auto& l) {
                 l[1] = l[0];
                 l[1].itemCode = "cbl-04";
             },
             "1", false, false, noCheck, -1},
            {"split not confirmed", [](auto&, auto& l) { l.pop_back(); }, "3", true, false, msg::SelectCannablise, -1},
            {"split not shown", [](auto&, auto& l) { l.pop_back(); }, "3", false, true, msg::SelectCannablise, -1},
            {"line scan before split", [](auto&, auto& l) { l[0].qty = "0"; }, "3", false, false, msg::QtyZero, 0},
            {"second item in split", {}, "3", true, true, msg::OneItemCannablise, 1},
            {"split of one item", [](auto&, auto& l) { l.pop_back(); }, "3", true, true, noCheck, -1},
            {"item code holding a direction override", [](auto&, auto& l) { l[1].itemCode.prepend(QChar(0x202E)); },
             "1", false, false, hidden, 1},
            {"site id holding a no-break space", [](auto& h, auto&) { h["site_id"] = "S\u00A01"; }, "1", false, false,
             spaceInSite, -1},
        };
        // One fixture serves every case, since the loop only calls checkNew.
        testing::Fixture f;
        for (const Case& c : cases) {
            // Each case starts from the default header and two complete lines on one invoice, so
            // it differs from "complete" only by its change.
            issues::GatePassHeader h = header();
            std::vector<GatePassLine> lines{line(CBL, CABLE, "2", "25", "INV/8"),
                                            line(SW, SWITCH, "1", "100", "INV/8")};
            // A case without a change checks the defaults untouched. In mode "3" that keeps both
            // lines, which is what "second item in split" relies on.
            if (c.change)
                c.change(h, lines);
            const auto r = engine().checkNew(h, lines, c.mode, c.shown, c.confirmed);
            // An empty expected message means checkNew must return no refusal; otherwise text, row
            // and icon are all compared.
            QVERIFY2(c.message.isEmpty() == !r.has_value(), c.name);
            if (r) {
                QVERIFY2(r->text == c.message, qPrintable(QString::fromLatin1(c.name) + ": " + r->text));
                QCOMPARE(r->row, c.line);
                // Only the bad date and the two character checks are errors; every other refusal
                // in the table carries the information icon.
                QCOMPARE(r->icon,
                         c.message == msg::BadDate || c.message == hidden || c.message == spaceInSite
                             ? ui::Icon::Error
                             : ui::Icon::Information);
            }
        }
        // The edit's own header text, and a cannibalisation is never saved again.
        issues::GatePassHeader h = header();
        // With site_id blank the edit check answers FillIssuedTo, where the new-save table answers
        // FillHeader for a blank header field.
        h["site_id"] = "";
        QCOMPARE(engine().checkEdit(h, {line(CBL, CABLE, "2")}, "1")->text, msg::FillIssuedTo);
        // checkEdit refuses mode "3" with its own text even on a default header, so a
        // cannibalisation pass cannot be saved again through the edit path.
        QCOMPARE(engine().checkEdit(header(""), {line(CBL, CABLE, "2")}, "3")->text,
                 QStringLiteral("DCannablisation Not Allowed Call Admin for Enquiry"));
    }

    // --- Numbering -----------------------------------------------------------------------

    void numberingPerType()
    {
        testing::Fixture f;
        // One lot of 100 is enough for every save here, each taking 1.
        freshLot(CBL, CABLE, 100, 25, "INV/8");
        // The saves differ only in type and typed number, so the number each returns shows how the
        // engine chose it.
        auto save = [&](const QString& type, const QString& typed) {
            return engine().saveNew(type, header(typed), {picked(lotOf(CBL, CABLE), CBL, CABLE, "1")}, "1");
        };
        // A type with no pass yet has no last number.
        QVERIFY(!engine().lastNumber(NRGP));
        // The first pass of a type takes the typed number; one that is no whole number is refused.
        QCOMPARE(save(NRGP, "2.5").refusal->text, msg::NumberNotWhole);
        // 41 is taken as typed because no NRGP exists yet. The refused "2.5" wrote nothing, so
        // this save is still the first.
        QCOMPARE(save(NRGP, "41").number, 41);
        QCOMPARE(save(RGP, "41").number, 41); // an RGP may share the number
        // Once NRGP 41 exists the typed 5 is ignored: 41 + 1 = 42.
        QCOMPARE(save(NRGP, "5").number, 42); // then the type's highest plus one
        // Another workstation stores 43 after this one proposed it: the save takes 44.
        OtherWorkstation other(f.database.path());
        // This workstation's own last save would suggest 42 + 1 = 43. The engine reads the highest
        // number at save time, 43 from the other connection, and stores 44.
        other.run("INSERT INTO fresh_issued (nrgp_no, type) VALUES (43, ?)", {NRGP});
        QCOMPARE(save(NRGP, "43").number, 44);
        // The RGP number stays at 41, because NRGP saves since then do not move it.
        QCOMPARE(*engine().lastNumber(RGP), 41);
        // Large numbers are not bound to 16 bits.
        other.run("INSERT INTO fresh_issued (nrgp_no, type) VALUES (70000, ?)", {RGP});
        // 70000 + 1 = 70001 is beyond 65535. The detail count below confirms that the lines carry
        // the same number as the header.
        QCOMPARE(save(RGP, "1").number, 70001);
        QCOMPARE(testing::count("fresh_issued_detail", "nrgp_no = 70001 AND type = ?", {RGP}), 1);
    }

    // --- New save -------------------------------------------------------------------------

    void newSaveStoresPassAndTakesStock()
    {
        testing::Fixture f;
        // The arguments after the invoice are MRN and unit, which the stored detail row below
        // repeats as 15 and "MTR".
        const qint64 cable = freshLot(CBL, CABLE, 10, 25, "INV/8", 15, "MTR");
        const qint64 sw = freshLot(SW, SWITCH, 2, 100, "INV/8");
        // An empty lot this save does not take from stays: a save removes only what it emptied.
        const qint64 idle = freshLot("OLD-1", "OLD", 0, 5, "INV/7");
        std::vector<GatePassLine> lines{picked(lotOf(CBL, CABLE), CBL, CABLE, "0.4"),
                                        picked(lotOf(SW, SWITCH), SW, SWITCH, "2"), line(SHORT, "BOLTS", "7", "3")};
        // The requested quantity is separate from the issued one and is stored as given: 1.0
        // against 0.4 issued.
        lines[0].qtyr = "1";
        // Three lines: two picked from lots and a SHORT line typed by hand with no lot behind it.
        const auto out = engine().saveNew(NRGP, header("9"), lines, "1");
        QVERIFY(out.saved);
        QCOMPARE(out.linesStored, 3);
        QCOMPARE(lotQty(cable), 9.6);                                  // 0.4 taken, not rounded
        // 2 - 2 = 0, so the switch lot's row is deleted, not left at zero.
        QCOMPARE(testing::count("stock_fresh", "rowid = ?", {sw}), 0); // used up: removed
        const db::Row head = db::firstRow("SELECT nrgp_no, issued_date, lst, stock_type, EDIT, remarks, req_date "
                                          "FROM fresh_issued WHERE type = ?",
                                          {NRGP});
        // A new save stores EDIT as 0, and the other header values come from header("9").
        QCOMPARE(head.mid(0, 6), (db::Row{9, "2008-07-01", "LST-1", "1", 0, "urgent"}));
        QVERIFY(head[6].isNull()); // an empty box stays Null
        const auto stored = db::rows("SELECT item_code, qty, price, amount, invoice_no, uom, qtyr, mrnno, stn_no "
                                     "FROM fresh_issued_detail ORDER BY rowid");
        QCOMPARE(stored.size(), std::size_t(3));
        // The amount is the lot price times the quantity, 25 * 0.4 = 10, and mrnno 15 comes from
        // the lot.
        QCOMPARE(stored[0].mid(0, 8), (db::Row{CBL, 0.4, 25.0, 10.0, "INV/8", "MTR", 1.0, 15}));
        // A new save leaves stn_no Null.
        QVERIFY(stored[0][8].isNull());
        QCOMPARE(stored[2][0], QVariant(SHORT)); // stored, no stock
        // Of three lots only the switch lot was removed; the cable lot and the idle empty lot
        // remain.
        QCOMPARE(testing::count("stock_fresh"), 2);
        QCOMPARE(testing::count("stock_fresh", "rowid = ?", {idle}), 1);
    }

    // Lots of tenths: what passes take and give back leaves the exact decimal, so the last
    // of a lot can always be issued and a used-up lot is removed.
    void stockMovesAreExact()
    {
        testing::Fixture f;
        // Passes 1 and 2 take 0.1 and then 0.2 of a lot of 0.3.
        const qint64 tenths = freshLot(CBL, CABLE, 0.3, 25, "INV/8");
        QVERIFY(engine().saveNew(NRGP, header("1"), {picked(lotOf(CBL, CABLE), CBL, CABLE, "0.1")}, "1").saved);
        QCOMPARE(lotQty(tenths), 0.2);
        // The second save asks for the whole 0.2 left, and the lot row must go.
        const auto second = engine().saveNew(NRGP, header("2"), {picked(lotOf(CBL, CABLE), CBL, CABLE, "0.2")}, "1");
        QVERIFY2(second.saved, qPrintable(second.refusal ? second.refusal->text : QString()));
        QCOMPARE(testing::count("stock_fresh", "rowid = ?", {tenths}), 0);

        // A lot of 0.8 less 0.1: the edited pass counts 0.7 + 0.1 as 0.8 available and takes all of it.
        const qint64 lot = freshLot(SW, SWITCH, 0.8, 10, "INV/9", 16);
        // 0.8 - 0.1 leaves 0.7 in the lot; the 16 above is the MRN.
        QVERIFY(engine().saveNew(NRGP, header("3"), {picked(lotOf(SW, SWITCH), SW, SWITCH, "0.1")}, "1").saved);
        issues::StoredPass pass;
        QCOMPARE(engine().loadForEdit(NRGP, 3, pass), GatePassEngine::Load::Loaded);
        // The loaded line's available is the lot's 0.7 plus the 0.1 the pass holds. As binary
        // doubles 0.7 + 0.1 falls just under 0.8, yet 0.8 is shown.
        QCOMPARE(*pass.lines[0].available, 0.8);
        std::vector<GatePassLine> lines = pass.lines;
        lines[0].qty = QStringLiteral("0.8");
        // Raising the line to 0.8 takes the 0.7 still in the lot, which empties the lot.
        const auto edit = engine().saveEdit(pass, header("3"), lines);
        QVERIFY2(edit.saved, qPrintable(edit.refusal ? edit.refusal->text : QString()));
        QCOMPARE(testing::count("stock_fresh", "rowid = ?", {lot}), 0);

        // A line stores the quantity its lot gave, at the stored scale, new or edited.
        const qint64 five = freshLot(CBL, CABLE, 5, 25, "INV/10");
        // 2.0000004 is finer than the stored scale. The detail row stores 2.0 and the lot loses
        // exactly 2: 5 - 2 = 3.
        QVERIFY(engine().saveNew(NRGP, header("4"), {picked(lotOf(CBL, CABLE), CBL, CABLE, "2.0000004")}, "1").saved);
        const QString stored = QStringLiteral("SELECT qty FROM fresh_issued_detail WHERE nrgp_no = ?");
        QCOMPARE(testing::value(stored, {4}).toDouble(), 2.0);
        QCOMPARE(lotQty(five), 3.0);
        QCOMPARE(engine().loadForEdit(NRGP, 4, pass), GatePassEngine::Load::Loaded);
        lines = pass.lines;
        lines[0].qty = QStringLiteral("1.0000003");
        // The edit to 1.0000003 stores 1.0, and the lot gets back 2 - 1 = 1, which leaves 4.
        QVERIFY(engine().saveEdit(pass, header("4"), lines).saved);
        QCOMPARE(testing::value(stored, {4}).toDouble(), 1.0);
        QCOMPARE(lotQty(five), 4.0);
    }

    void newSaveShortageCausedByAnotherWorkstationChangesNothing()
    {
        testing::Fixture f;
        const qint64 cable = freshLot(CBL, CABLE, 10, 25, "INV/8");
        const qint64 sw = freshLot(SW, SWITCH, 5, 100, "INV/8");
        const std::vector<GatePassLine> lines{picked(lotOf(CBL, CABLE), CBL, CABLE, "10"),
                                              picked(lotOf(SW, SWITCH), SW, SWITCH, "5")};
        // Between the pick and the save another workstation issues 1 of the switches.
        OtherWorkstation other(f.database.path());
        // run returns the count of rows changed: the one switch lot, now 4 against the 5 the line
        // asks for.
        QCOMPARE(other.run("UPDATE stock_fresh SET qty = qty - 1 WHERE rowid = ?", {sw}), 1);
        // The cable line comes first and has enough, so its decrement runs before the switch
        // shortage is found; the refusal must undo it along with the rest.
        const auto out = engine().saveNew(NRGP, header(), lines, "1");
        QVERIFY(!out.saved);
        QCOMPARE(out.refusal->text,
                 QStringLiteral("Qty is Not sufficient already issued by another user qty name :- SW-01"));
        // A shortage refusal carries no icon, unlike the check refusals.
        QCOMPARE(out.refusal->icon, ui::Icon::None);
        QCOMPARE(lotQty(cable), 10.0); // the first line's decrement rolled back too
        QCOMPARE(lotQty(sw), 4.0);
        // Neither a header nor any detail row is left behind.
        QCOMPARE(testing::count("fresh_issued"), 0);
        QCOMPARE(testing::count("fresh_issued_detail"), 0);
    }

    void newSaveDatabaseFailureWritesNothing()
    {
        testing::Fixture f;
        const qint64 cable = freshLot(CBL, CABLE, 10, 25, "INV/8");
        const std::vector<GatePassLine> lines{picked(lotOf(CBL, CABLE), CBL, CABLE, "3"), line(SHORT, "BOLTS", "1")};
        // Counts the detail inserts the hook sees.
        int details = 0;
        // The hook sees every statement's text. It throws on the second detail insert, after the
        // first detail insert has run.
        db::setStatementHook([&](const QString& sql) {
            if (sql.startsWith("INSERT INTO fresh_issued_detail") && ++details == 2)
                throw db::Error("disk full");
        });
        // The db::Error escapes saveNew instead of coming back as a refusal.
        QVERIFY_THROWS_EXCEPTION(db::Error, engine().saveNew(NRGP, header(), lines, "1"));
        // The hook is cleared before the checks below so that it reaches no later statement in the
        // run.
        db::setStatementHook({});
        // The cable is still 10 and both pass tables are empty, so every statement run before the
        // failure was undone.
        QCOMPARE(lotQty(cable), 10.0);
        QCOMPARE(testing::count("fresh_issued"), 0);
        QCOMPARE(testing::count("fresh_issued_detail"), 0);
    }

    // --- Cannibalisation ------------------------------------------------------------------

    void splitSharesAndConfirmation()
    {
        // 2 units at 1000: A 60 % of one part each, B 40 % over two parts each.
        const auto ab = issues::splitParts(2, 1000, {part("A", "1", "60"), part("B", "2", "40")});
        // A's 60 % of the unit price 1000 is 600, over 1 piece per unit, and 2 units make 2
        // pieces. B's 40 % is 400, spread over 2 pieces per unit at 200 each, and 2 units make 4.
        QCOMPARE(ab.size(), std::size_t(2));
        QCOMPARE(ab[0].qty, 2.0);
        QCOMPARE(ab[0].price, 600.0);
        QCOMPARE(ab[1].qty, 4.0);
        QCOMPARE(ab[1].price, 200.0);
        // Four blank parts share 25 % each; an unticked part makes nothing.
        const auto four = issues::splitParts(1, 80,
                                             {part("A", "1", ""), part("B", "1", ""), part("C", "1", ""),
                                              part("D", "1", ""), part("E", "1", "50", false)});
        // Unticked E is left out of the result, and its 50 % takes nothing from what the four
        // blank parts share.
        QCOMPARE(four.size(), std::size_t(4));
        for (const auto& p : four)
            QCOMPARE(p.price, 20.0);
        // 30 % of 90 is 27 per unit, spread over 3 pieces: 9 each.
        QCOMPARE(issues::splitParts(1, 90, {part("A", "3", "30")})[0].price, 9.0); // share 10 per unit
        // Parts without a share divide what the given shares leave: never more than was taken.
        const struct {
            std::vector<issues::SplitPart> parts;
            std::vector<double> prices;
        } leftovers[] = {
            {{part("MOTOR", "1", "60"), part("IMPELLER", "1", ""), part("CASING", "1", "")}, {600, 200, 200}},
            {{part("MOTOR", "1", "60"), part("IMPELLER", "2", ""), part("CASING", "1", "", false)}, {600, 200}},
            {{part("MOTOR", "1", "100"), part("IMPELLER", "1", "")}, {1000, 0}},
            {{part("MOTOR", "1", "0"), part("IMPELLER", "1", "")}, {0, 1000}},
        };
        // Each row splits 2 units at 1000, so the parts must total 2 * 1000 = 2000. In the first
        // row the two blank parts share the 40 % left, 200 each. In the second the only ticked
        // blank part takes all 40 % over 2 pieces, 200 each on qty 4. A 100 % share leaves the
        // blank part 0, and a 0 % share leaves it everything.
        for (const auto& c : leftovers) {
            const auto made = issues::splitParts(2, 1000, c.parts);
            QCOMPARE(made.size(), c.prices.size());
            double worth = 0;
            for (std::size_t i = 0; i < made.size(); ++i) {
                QCOMPARE(made[i].price, c.prices[i]);
                worth += made[i].qty * made[i].price;
            }
            QCOMPARE(worth, 2000.0);
        }

        // The shares of 0.1, 64.1 and 35.8 add to 100 and confirm without being read as over or
        // under. All-blank shares confirm because they split evenly. The unticked part's 500 does
        // not count, so its row stays under 100. With nothing ticked the answer is NoneTicked,
        // whatever the shares.
        const struct {
            std::vector<issues::SplitPart> parts;
            issues::SplitConfirmation answer;
        } confirmations[] = {
            {{part("A", "1", "60"), part("B", "1", "40")}, issues::SplitConfirmation::Confirmed},
            {{part("A", "1", "0.1"), part("B", "1", "64.1"), part("C", "1", "35.8")},
             issues::SplitConfirmation::Confirmed},
            {{part("A", "1", "60"), part("B", "1", "50")}, issues::SplitConfirmation::Over100},
            {{part("A", "1", "30"), part("B", "1", "20")}, issues::SplitConfirmation::AskUnder100},
            {{part("A", "1", ""), part("B", "1", "")}, issues::SplitConfirmation::Confirmed},
            {{part("A", "1", "12abc"), part("B", "1", "500", false)}, issues::SplitConfirmation::AskUnder100},
            {{part("A", "1", "60", false)}, issues::SplitConfirmation::NoneTicked},
        };
        for (const auto& c : confirmations)
            QCOMPARE(issues::confirmSplit(c.parts), c.answer);
    }

    void cannibalisationTakesTheItemAndMakesPartLots()
    {
        testing::Fixture f;
        // A lot of 5 at 1000 per unit with MRN 15 and unit MTR, which the made parts carry over.
        const qint64 lot = freshLot(CBL, CABLE, 5, 1000, "INV/8", 15, "MTR");
        testing::insertRow("cannablise", {CBL, CABLE, "CORE"});
        testing::insertRow("cannablise", {CBL, CABLE, "SHEATH"});
        // The third part row has a Null name; partsOf leaves it out, so two parts come back.
        testing::insertRow("cannablise", {CBL, CABLE, QVariant()});
        auto parts = engine().partsOf(CBL, CABLE);
        QCOMPARE(parts.size(), std::size_t(2));
        // Both parts are ticked and given shares, and SHEATH gets 2 pieces per unit.
        parts[0].ticked = parts[1].ticked = true;
        parts[0].amountPercent = "60";
        parts[1].qty = "2";
        parts[1].amountPercent = "40";
        // confirmSplit fills ticked with the number of ticked parts. saveNew gets it with the
        // parts so the save can tell whether the ticking changed after the confirmation.
        int ticked = 0;
        QCOMPARE(issues::confirmSplit(parts, &ticked), issues::SplitConfirmation::Confirmed);
        // Mode "3" with both split flags true and the confirmed parts: 2 cables are taken and
        // turned into part lots.
        const auto out = engine().saveNew(NRGP, header("3"), {picked(lotOf(CBL, CABLE), CBL, CABLE, "2")}, "3", true,
                                          true, parts, ticked);
        QVERIFY(out.saved);
        QCOMPARE(lotQty(lot), 3.0);
        const auto made = db::rows("SELECT item_code, item_descreption, qty, new_price, invoice_no, uom, nrgpno, "
                                   "received_date, mrnno FROM stock_cannablise ORDER BY ID");
        QCOMPARE(made.size(), std::size_t(2));
        // CORE is 2 units * 1 piece = 2 at 60 % of 1000 = 600. It carries the cable's invoice,
        // unit and MRN, and the pass number as the text "3".
        QCOMPARE(made[0], (db::Row{CBL, "CORE", 2.0, 600.0, "INV/8", "MTR", "3", "2008-07-01", 15}));
        // SHEATH is 2 units * 2 pieces = 4 at 400 / 2 = 200.
        QCOMPARE(made[1][2], QVariant(4.0));
        QCOMPARE(made[1][3], QVariant(200.0));
        // cannablise_issue records exactly the rows that stock_cannablise received.
        QCOMPARE(db::rows("SELECT item_code, item_descreption, qty, new_price, invoice_no, uom, nrgpno, "
                          "received_date, mrnno FROM cannablise_issue ORDER BY rowid"),
                 made);
        // A part whose Qty is no number is refused before anything is written.
        parts[0].qty = "two";
        // ticked is given as 2 to match the two ticked parts, so the refusal comes only from the
        // part quantity.
        QCOMPARE(engine()
                     .saveNew(NRGP, header(), {picked(lotOf(CBL, CABLE), CBL, CABLE, "1")}, "3", true, true, parts, 2)
                     .refusal->text,
                 msg::partNotNumber("CORE"));
    }

    // --- What the engine takes from the lots, not from the window ------------------------

    void splitCheckedAgainAsItIsSaved()
    {
        testing::Fixture f;
        const qint64 lot = freshLot(CBL, CABLE, 5, 1000, "INV/8");
        // FOIL is unticked, so the confirmation counts 2 ticked parts.
        const std::vector<issues::SplitPart> confirmed{part("CORE", "1", "60"), part("SHEATH", "1", "40"),
                                                       part("FOIL", "1", "", false)};
        int ticked = 0;
        QCOMPARE(issues::confirmSplit(confirmed, &ticked), issues::SplitConfirmation::Confirmed);
        // -20 + 120 = 100, yet a share below zero is refused as such.
        QCOMPARE(issues::confirmSplit({part("CORE", "1", "-20"), part("SHEATH", "1", "120")}),
                 issues::SplitConfirmation::ShareBelowZero);
        // Changed after Press OK, each refused at the save: nothing is taken or made.
        const struct {
            const char* change;
            std::vector<issues::SplitPart> parts;
            QString refusal;
        } changed[] = {
            {"another part ticked",
             {part("CORE", "1", "60"), part("SHEATH", "1", "40"), part("FOIL", "1", "")},
             msg::SelectCannablise},
            {"a share raised",
             {part("CORE", "1", "60"), part("SHEATH", "1", "90"), part("FOIL", "1", "", false)},
             msg::SplitOver100},
            {"a share below 0",
             {part("CORE", "1", "-20"), part("SHEATH", "1", "120"), part("FOIL", "1", "", false)},
             msg::partShareBelowZero("CORE")},
            {"every part unticked",
             {part("CORE", "1", "60", false), part("SHEATH", "1", "40", false)},
             msg::SplitNoneTicked},
        };
        // Each save gives the confirmed count 2 with parts changed after it. A third part ticked
        // gives SelectCannablise, SHEATH raised to 90 makes 60 + 90 = 150, and the part at -20 is
        // named in its refusal.
        for (const auto& c : changed) {
            const auto out = engine().saveNew(NRGP, header("3"), {picked(lotOf(CBL, CABLE), CBL, CABLE, "1")}, "3",
                                              true, true, c.parts, ticked);
            QVERIFY2(!out.saved, c.change);
            QCOMPARE(out.refusal->text, c.refusal);
        }
        // After the four refusals the lot is still 5, and no part lot, issue record or pass
        // exists.
        QCOMPARE(lotQty(lot), 5.0);
        QCOMPARE(testing::count("stock_cannablise") + testing::count("cannablise_issue") + passes(NRGP), 0);
        // As confirmed, the parts together are worth what was taken out.
        QVERIFY(engine()
                    .saveNew(NRGP, header("3"), {picked(lotOf(CBL, CABLE), CBL, CABLE, "2")}, "3", true, true,
                             confirmed, ticked)
                    .saved);
        // 2 units make 2 CORE at 600 and 2 SHEATH at 400: 1200 + 800 = 2000.
        QCOMPARE(testing::value("SELECT SUM(qty * new_price) FROM stock_cannablise").toDouble(), 2000.0);
    }

    void cannibalisationsOfBothTypesWithOneNumberReportedApart()
    {
        testing::Fixture f;
        freshLot(CBL, CABLE, 10, 1000, "INV/8");
        std::vector<issues::SplitPart> parts{part("CORE", "1", "")};
        // Both types save number 6, each taking 3 from the same lot of 10. The single blank share
        // gives CORE the whole worth.
        for (const QString& type : {NRGP, RGP})
            QVERIFY(
                engine()
                    .saveNew(type, header("6"), {picked(lotOf(CBL, CABLE), CBL, CABLE, "3")}, "3", true, true, parts, 1)
                    .saved);
        // nrgp_type keeps the two cannibalisations apart, since the number alone repeats.
        QCOMPARE(db::rows("SELECT nrgpno, nrgp_type, qty FROM stock_cannablise ORDER BY ID"),
                 (std::vector<db::Row>{{"6", NRGP, 3.0}, {"6", RGP, 3.0}}));
        QCOMPARE(db::rows("SELECT nrgpno, nrgp_type, qty FROM cannablise_issue ORDER BY rowid"),
                 (std::vector<db::Row>{{"6", NRGP, 3.0}, {"6", RGP, 3.0}}));
        // The report for the issue day returns both. Each row has qty 3 in column 3 and number "6"
        // in column 5, and the set check on column 6 shows one row of each type in whatever order
        // the report gives.
        const reports::ReportResult r =
            reports::run(reports::cannibalisationIssueReport(QDate(2008, 7, 1), QDate(2008, 7, 1)).query);
        QCOMPARE(r.rowCount(), std::size_t(2));
        for (std::size_t i = 0; i < 2; ++i) {
            QCOMPARE(r.raw(i, 3).toDouble(), 3.0);
            QCOMPARE(r.raw(i, 5).toString(), QStringLiteral("6"));
        }
        QCOMPARE(QSet<QString>({r.raw(0, 6).toString(), r.raw(1, 6).toString()}), QSet<QString>({NRGP, RGP}));
    }

    void linesPriceAndAmountComeFromTheLot()
    {
        testing::Fixture f;
        // A lot price of 0.1 shows whether the amount is worked out from the lot: 3 * 0.1 = 0.3.
        const qint64 lot = freshLot(SW, SWITCH, 10, 0.1, "INV/8");
        GatePassLine l = picked(lotOf(SW, SWITCH), SW, SWITCH, "3");
        l.price = "999"; // whatever the window filled in
        l.amount = "1";
        QVERIFY(engine().saveNew(NRGP, header("1"), {l}, "1").saved);
        // Price and amount come from the lot, 0.1 and 3 * 0.1; the window's 999 and 1 are ignored.
        QCOMPARE(db::firstRow("SELECT price, amount FROM fresh_issued_detail"), (db::Row{0.1, 0.3}));
        QCOMPARE(lotQty(lot), 7.0);
        issues::StoredPass pass;
        QCOMPARE(engine().loadForEdit(NRGP, 1, pass), GatePassEngine::Load::Loaded);
        std::vector<GatePassLine> lines = pass.lines;
        lines[0].qty = "2";
        lines[0].amount = "7";
        // After the edit to 2 the amount is 2 * 0.1 = 0.2, not the 7 typed.
        QVERIFY(engine().saveEdit(pass, header(), lines).saved);
        QCOMPARE(db::firstRow("SELECT price, amount FROM fresh_issued_detail"), (db::Row{0.1, 0.2}));

        // 0.333 at 0.015015 is 0.004999995: to the cent once, 0.
        freshLot(CBL, CABLE, 1, 0.015015, "INV/9");
        // 0.333 * 0.015015 = 0.004999995, which rounds to cents once as 0.00. Rounding first to
        // three places would give 0.005 and then 0.01.
        QVERIFY(engine().saveNew(NRGP, header("2"), {picked(lotOf(CBL, CABLE), CBL, CABLE, "0.333")}, "1").saved);
        QCOMPARE(db::firstRow("SELECT price, amount FROM fresh_issued_detail WHERE nrgp_no = 2"),
                 (db::Row{0.015015, 0.0}));

        // A requested quantity is a number of at least 0 within the limit of quantities.
        const struct {
            const char* qtyr;
            QString refusal;
        } requested[] = {
            {"-1", msg::qtyrBelowZero(1)},
            {"1e308", msg::tooLarge("Requested Quantity", 1)},
            {"some", msg::notANumber("Requested Quantity", 1)},
            {"0", {}},
        };
        // Each case saves a new pass of one switch with its own requested quantity, and only "0"
        // is saved.
        for (const auto& c : requested) {
            GatePassLine r = picked(lotOf(SW, SWITCH), SW, SWITCH, "1");
            r.qtyr = c.qtyr;
            const auto out = engine().saveNew(NRGP, header(), {r}, "1");
            // The refusal texts count rows from 1, so the only line is row 1.
            QCOMPARE(out.saved, c.refusal.isEmpty());
            if (!out.saved)
                QCOMPARE(out.refusal->text, c.refusal);
        }
        QCOMPARE(testing::value("SELECT qtyr FROM fresh_issued_detail WHERE nrgp_no = 2").toDouble(), 0.0);
    }

    void typedTimeStoredAsHoursMinutesAmPm()
    {
        testing::Fixture f;
        freshLot(SW, SWITCH, 10, 5, "INV/8");
        const struct {
            const char* typed;
            QVariant stored;
        } times[] = {
            {"2:30 pm", "02:30 PM"}, {"14:05", "02:05 PM"}, {"10:15 AM", "10:15 AM"},
            {"9:07:30", "09:07 AM"}, {"", QVariant()},
        };
        // n is both the typed pass number and the lookup key. Each typed number is one above the
        // last saved, so the engine keeps it.
        qint64 n = 1;
        for (const auto& t : times) {
            auto h = header(QString::number(n));
            // The typed forms are 12-hour with lower-case pm, 24-hour, upper-case AM, and one with
            // seconds, which the stored form leaves out.
            h["issued_time"] = t.typed;
            QVERIFY(engine().saveNew(NRGP, h, {picked(lotOf(SW, SWITCH), SW, SWITCH, "1")}, "1").saved);
            const QVariant v = testing::value("SELECT issued_time FROM fresh_issued WHERE nrgp_no = ?", {n});
            // An empty time is stored Null. A Null read back is turned into an invalid QVariant so
            // it equals the expected QVariant().
            QCOMPARE(v.isNull() ? QVariant() : v, t.stored);
            ++n;
        }
        issues::StoredPass pass;
        QCOMPARE(engine().loadForEdit(NRGP, 1, pass), GatePassEngine::Load::Loaded);
        auto h = header();
        h["issued_time"] = "23:59";
        // The edit keeps the lines and changes only the time: 23:59 becomes 11:59 PM.
        QVERIFY(engine().saveEdit(pass, h, pass.lines).saved);
        QCOMPARE(testing::value("SELECT issued_time FROM fresh_issued WHERE nrgp_no = 1"), QVariant("11:59 PM"));
    }

    // --- Give-back to the lot the line came from -------------------------------------------

    void giveBackReturnsToTheLineOwnLot_data()
    {
        // picked is the lot's index in the list, 0 for the older receipt (MRN 15) and 1 for the
        // newer (MRN 20). took is what the new pass takes, and first and second are the two lots
        // after the edit lowers the line to 3.
        QTest::addColumn<int>("picked");
        QTest::addColumn<QString>("took");
        QTest::addColumn<double>("first");
        QTest::addColumn<double>("second");
        // For the older lot 10 - 4 + 1 = 7, and the newer stays at 10.
        QTest::newRow("older lot") << 0 << "4" << 7.0 << 10.0;
        QTest::newRow("newer lot") << 1 << "4" << 10.0 << 7.0;
        // Taking all 10 empties the newer lot, and the edit must remake it with the 10 - 3 = 7
        // given back.
        QTest::newRow("newer lot used up") << 1 << "10" << 10.0 << 7.0;
    }

    void giveBackReturnsToTheLineOwnLot()
    {
        QFETCH(int, picked);
        QFETCH(QString, took);
        QFETCH(double, first);
        QFETCH(double, second);
        testing::Fixture f;
        // Two lots of one key (item, invoice, price) from two receipts.
        freshLot(CBL, CABLE, 10, 25, "INV/8", 15);
        // A second receipt, MRN 20, on the same invoice and price as the fixture lot, with its
        // detail line and its lot of 10. The two lots share one key and differ only by receipt.
        db::exec("INSERT INTO fresh_receipt (mrnno, sno, order_no, invoice_no, rdate, supplier_name) "
                 "VALUES (20, 20, 'PO/12', 'INV/8', '2008-09-01', 'SUPPLIER A')");
        db::exec("INSERT INTO fresh_receipt_detail (mrnno, order_no, item_code, item_descreption, qty, price, amount, "
                 "new_price, invoice_no, uom) VALUES (20, 'PO/12', ?, ?, 10, 25, 250, 25, 'INV/8', 'NOS')",
                 {CBL, CABLE});
        db::exec("INSERT INTO stock_fresh (item_code, item_descreption, supplier_name, qty, stock_price, stock_value, "
                 "new_price, invoice_no, stock_order_no, uom, mrnno, received_date, material_origin) "
                 "VALUES (?, ?, 'SUPPLIER A', 10, 25, 250, 25, 'INV/8', 'PO/12', 'NOS', 20, '2008-09-01', 'DOMESTIC')",
                 {CBL, CABLE});
        // Captured before any pass touches the newer lot, so it can later be checked that
        // give-back restores every other column.
        const QVariantMap newer = lotHeld("stock_fresh", "mrnno = 20");
        QVERIFY(engine()
                    .saveNew(NRGP, header("1"),
                             {gate_pass_fixtures::picked(lotOf(CBL, CABLE, picked), CBL, CABLE, took)}, "1")
                    .saved);
        issues::StoredPass pass;
        QCOMPARE(engine().loadForEdit(NRGP, 1, pass), GatePassEngine::Load::Loaded);
        // The lot list counts what the pass took back into its own lot only.
        double listed[2] = {};
        // Entries are told apart by MRN: 20 is the newer lot, and every other entry counts toward
        // the older.
        for (const issues::LotEntry& e : engine().lots("1", CBL, CABLE, &pass))
            listed[e.mrn == "20" ? 1 : 0] += e.qty.toDouble();
        // The older lot lists 10 in each row: either untouched, or 6 left plus the 4 the pass
        // took. Both together list the 20 received, so the pass's quantity is added back to its
        // own lot only.
        QCOMPARE(listed[0], 10.0);
        QCOMPARE(listed[0] + listed[1], 20.0);
        std::vector<GatePassLine> lines = pass.lines;
        lines[0].qty = "3";
        QVERIFY(engine().saveEdit(pass, header(), lines).saved);
        QCOMPARE(testing::value("SELECT qty FROM stock_fresh WHERE mrnno = 15").toDouble(), first);
        QCOMPARE(testing::value("SELECT qty FROM stock_fresh WHERE mrnno = 20").toDouble(), second);
        // Still two lots: the remade newer lot is not merged into the older lot of the same key.
        QCOMPARE(testing::count("stock_fresh"), 2);
        QCOMPARE(lotHeld("stock_fresh", "mrnno = 20"), newer);
    }

    void giveBackRemakesAUsedUpLotWhole()
    {
        testing::Fixture f;
        // An imported lot and its receipt.
        db::exec("INSERT INTO fresh_receipt (sno, mrnno, supplier_name, order_no, invoice_no, remarks, rdate, phase) "
                 "VALUES (31, 31, 'OVERSEAS CO', 'PO/77', 'IMP/1', 'by sea', '2009-02-03', 'PHASE 2')");
        // A receipt line and lot of 4 relays with a new price of 110 apart from the stock price of
        // 80, and an imported origin. A remade lot can get these only from its receipt or from
        // what was loaded.
        db::exec("INSERT INTO fresh_receipt_detail (mrnno, order_no, item_code, item_descreption, qty, price, "
                 "amount, new_price, invoice_no, uom, site_id) VALUES (31, 'PO/77', 'RLY-9', 'RELAY', 4, 80, 320, 110, "
                 "'IMP/1', 'NOS', 'S1')");
        auto importedLot = [] {
            db::exec("INSERT INTO stock_fresh (item_code, item_descreption, supplier_name, qty, stock_price, "
                     "stock_value, new_price, invoice_no, stock_remarks, stock_order_no, uom, mrnno, received_date, "
                     "phase, material_origin) VALUES ('RLY-9', 'RELAY', 'OVERSEAS CO', 4, 80, 320, 110, 'IMP/1', "
                     "'by sea', 'PO/77', 'NOS', 31, '2009-02-03', 'PHASE 2', 'IMPORTED')");
        };
        importedLot();
        const QVariantMap imported = lotHeld("stock_fresh", "mrnno = 31");
        // Confirms the origin the case depends on was stored before any pass touches the lot.
        QCOMPARE(imported.value("material_origin"), QVariant("IMPORTED"));

        // Used up by the pass itself: its receipt tells what it held.
        QVERIFY(
            engine().saveNew(NRGP, header("1"), {picked(lotOf("RLY-9", "RELAY"), "RLY-9", "RELAY", "4")}, "1").saved);
        // Taking all 4 removes the lot.
        QCOMPARE(testing::count("stock_fresh"), 0);
        issues::StoredPass pass;
        QCOMPARE(engine().loadForEdit(NRGP, 1, pass), GatePassEngine::Load::Loaded);
        std::vector<GatePassLine> lines = pass.lines;
        lines[0].qty = "3";
        // Lowering to 3 gives back 1, and the lot comes back equal in every column but qty to the
        // one captured.
        QVERIFY(engine().saveEdit(pass, header(), lines).saved);
        QCOMPARE(testing::value("SELECT qty FROM stock_fresh").toDouble(), 1.0);
        QCOMPARE(lotHeld("stock_fresh", "1"), imported);

        // Used up by another workstation after the load: the lot as it was loaded.
        QCOMPARE(engine().loadForEdit(NRGP, 1, pass), GatePassEngine::Load::Loaded);
        // With the lot and both receipt tables deleted, nothing in the database can rebuild the
        // lot. The 1 given back can only be remade from what loadForEdit captured.
        OtherWorkstation other(f.database.path());
        other.run("DELETE FROM stock_fresh");
        other.run("DELETE FROM fresh_receipt");
        other.run("DELETE FROM fresh_receipt_detail");
        lines = pass.lines;
        lines[0].qty = "2";
        QVERIFY(engine().saveEdit(pass, header(), lines).saved);
        // The pass held 3 and now holds 2, so 1 comes back into a lot rebuilt whole, origin
        // included.
        QCOMPARE(testing::value("SELECT qty FROM stock_fresh").toDouble(), 1.0);
        QCOMPARE(lotHeld("stock_fresh", "1"), imported);

        // A part lot used up by a pass: made again with its invoice, pass and date.
        freshLot(CBL, CABLE, 5, 1000, "INV/8");
        // Mode "3" splits 1 cable into CORE at 60 % and SHEATH at 40 %, and the part lots carry
        // the cable's invoice.
        QVERIFY(engine()
                    .saveNew(NRGP, header("3"), {picked(lotOf(CBL, CABLE), CBL, CABLE, "1")}, "3", true, true,
                             {part("CORE", "1", "60"), part("SHEATH", "1", "40")}, 2)
                    .saved);
        const QVariantMap core = lotHeld("stock_cannablise", "item_descreption = 'CORE'");
        QCOMPARE(core.value("invoice_no"), QVariant("INV/8"));
        // Mode "2" picks from the part lots; the returned pass number is kept to load the pass
        // below.
        const qint64 partsPass =
            engine().saveNew(NRGP, header(), {picked(lotOf(CBL, "CORE", 0, "2"), CBL, "CORE", "1")}, "2").number;
        // Issuing the one CORE removes its lot.
        QCOMPARE(testing::count("stock_cannablise", "item_descreption = 'CORE'"), 0);
        QCOMPARE(engine().loadForEdit(NRGP, partsPass, pass), GatePassEngine::Load::Loaded);
        lines = pass.lines;
        lines[0].qty = "0.5";
        // Lowering to 0.5 gives 0.5 back into a part lot remade with every captured column, so its
        // ID, invoice, pass and date match.
        QVERIFY(engine().saveEdit(pass, header(), lines).saved);
        QCOMPARE(testing::value("SELECT qty FROM stock_cannablise WHERE item_descreption = 'CORE'").toDouble(), 0.5);
        QCOMPARE(lotHeld("stock_cannablise", "item_descreption = 'CORE'"), core);
    }

    // --- Edit lock ------------------------------------------------------------------------

    void editLock()
    {
        testing::Fixture f;
        // A pass numbered 17 with every other column Null and type NRGP last, enough for
        // loadForEdit to find it.
        testing::insertRow("fresh_issued",
                           {17,         QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
                            QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
                            QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), NRGP});
        issues::StoredPass pass;
        // A load that succeeds sets EDIT to 1.
        QCOMPARE(engine().loadForEdit(NRGP, 17, pass), GatePassEngine::Load::Loaded);
        QCOMPARE(testing::value("SELECT EDIT FROM fresh_issued").toInt(), 1);
        // Another workstation's load is refused while the lock is held.
        OtherWorkstation other(f.database.path());
        // A take of the lock guarded by EDIT = 0 matches no row while the flag is 1.
        QCOMPARE(other.run("UPDATE fresh_issued SET EDIT = 1 WHERE type = ? AND nrgp_no = 17 AND EDIT = 0", {NRGP}), 0);
        // A second load through a new engine with the same pass object is refused as Locked.
        QCOMPARE(engine().loadForEdit(NRGP, 17, pass), GatePassEngine::Load::Locked);
        // Lookup goes by type and number: NRGP 17 exists but RGP 17 does not.
        QCOMPARE(engine().loadForEdit(RGP, 17, pass), GatePassEngine::Load::NotFound);
        // Releasing clears the flag, so the other connection's guarded update now matches one row.
        engine().releaseLock(pass);
        // A lock set with no holder recorded (an older program) is offered for take-over.
        QCOMPARE(other.run("UPDATE fresh_issued SET EDIT = 1 WHERE type = ? AND nrgp_no = 17 AND EDIT = 0", {NRGP}), 1);
        // A flag set by a plain update with no holder recorded is reported Stale, not Locked, and
        // staleHolder carries an empty token.
        QCOMPARE(engine().loadForEdit(NRGP, 17, pass), GatePassEngine::Load::Stale);
        QVERIFY(pass.staleHolder.token.isEmpty());
    }

    // --- Edit save ------------------------------------------------------------------------

    void editRoundTrips_data()
    {
        // Each row names one change made to the loaded NRGP 8 before saveEdit, and the slot
        // branches on that string.
        QTest::addColumn<QString>("change");
        QTest::newRow("unchanged") << "unchanged";
        QTest::newRow("used-up lot made again") << "used up";
        QTest::newRow("removed line gives back") << "removed";
        QTest::newRow("added line takes") << "added";
        QTest::newRow("quantity lowered") << "lowered";
        QTest::newRow("quantity beyond stock") << "beyond";
    }

    void editRoundTrips()
    {
        QFETCH(QString, change);
        testing::Fixture f;
        // Three lots: cable 10 (MRN 15, MTR), switches 3 (MRN 16), and lamps 4 (MRN 17), which
        // only the "added" row uses.
        const qint64 cable = freshLot(CBL, CABLE, 10, 25, "INV/8", 15, "MTR");
        const qint64 sw = freshLot(SW, SWITCH, 3, 100, "INV/9", 16);
        freshLot("LMP-2", "LAMP", 4, 7, "INV/10", 17);
        // NRGP 8 takes 4 cable and all 3 switches, plus a hand-typed SHORT line with no lot.
        const std::vector<GatePassLine> first{picked(lotOf(CBL, CABLE), CBL, CABLE, "4"),
                                              picked(lotOf(SW, SWITCH), SW, SWITCH, "3"),
                                              line(SHORT, "BOLTS", "7", "3")};
        QVERIFY(engine().saveNew(NRGP, header("8"), first, "1").saved);
        // The same number as an RGP, which the edit must not touch.
        QVERIFY(engine().saveNew(RGP, header("8"), {picked(lotOf(CBL, CABLE), CBL, CABLE, "1")}, "1").saved);
        QCOMPARE(testing::count("stock_fresh", "rowid = ?", {sw}), 0); // the switches were used up
        // An odd stored stn_no, with a leading comma and a trailing space, which the edit must
        // carry unchanged into the rewritten line.
        db::exec("UPDATE fresh_issued_detail SET stn_no = ',4 ' WHERE item_code = ? AND type = ?", {CBL, NRGP});

        issues::StoredPass pass;
        QCOMPARE(engine().loadForEdit(NRGP, 8, pass), GatePassEngine::Load::Loaded);
        QCOMPARE(pass.lines.size(), std::size_t(3));
        QCOMPARE(*pass.lines[0].available, 9.0); // 5 left in the lot plus the 4 taken
        QCOMPARE(*pass.lines[1].available, 3.0); // its lot is gone: what the pass took
        std::vector<GatePassLine> lines = pass.lines;
        // The expected results when nothing changes: cable 10 - 4 - 1 = 5 left, no switches, and 3
        // detail lines.
        double cableLeft = 5, switchesLeft = 0;
        int stored = 3;
        if (change == "used up") {
            lines[1].qty = "2";
            switchesLeft = 1; // made again with 3, 2 taken
        } else if (change == "removed") {
            lines.erase(lines.begin() + 1);
            // Removing the switch line gives all 3 back into a remade lot.
            switchesLeft = 3;
            stored = 2;
        } else if (change == "added") {
            // The added lamp line takes all 4 and empties that lot.
            lines.push_back(picked(lotOf("LMP-2", "LAMP"), "LMP-2", "LAMP", "4"));
            stored = 4;
        } else if (change == "lowered") {
            lines[0].qty = "1.5";
            // Going from 4 down to 1.5 gives back 2.5: 5 + 2.5 = 7.5.
            cableLeft = 7.5;
        } else if (change == "beyond") {
            // 9.5 is more than the 9 available: 5 in the lot plus the 4 the pass held.
            lines[0].qty = "9.5";
        }
        const auto out = engine().saveEdit(pass, header(), lines);
        // The refused edit changes nothing: cable is still 5, no switch lot is remade, the three
        // lines stay, and the edit flag stays set.
        if (change == "beyond") {
            QCOMPARE(out.refusal->text,
                     QStringLiteral("Qty is Not sufficient already issued by another user qty name :- CBL-04"));
            QCOMPARE(lotQty(cable), 5.0);
            QCOMPARE(testing::count("stock_fresh", "item_code = ?", {SW}), 0);
            QCOMPARE(testing::count("fresh_issued_detail", "type = ?", {NRGP}), 3);
            QCOMPARE(testing::value("SELECT EDIT FROM fresh_issued WHERE type = ?", {NRGP}).toInt(), 1);
            return;
        }
        QVERIFY(out.saved);
        QCOMPARE(lotQty(cable), cableLeft);
        // COALESCE makes a removed lot read as 0 instead of Null.
        QCOMPARE(testing::value("SELECT COALESCE(SUM(qty), 0) FROM stock_fresh WHERE item_code = ?", {SW}).toDouble(),
                 switchesLeft);
        if (switchesLeft > 0) // the lot made again carries its receipt's MRN and date; with no
                              // line of the receipt left, its value is the 3 given back at 100
            QCOMPARE(db::firstRow("SELECT invoice_no, new_price, mrnno, received_date, stock_value FROM stock_fresh "
                                  "WHERE item_code = ?",
                                  {SW}),
                     (db::Row{"INV/9", 100.0, 16, "2008-06-12", 300.0}));
        QCOMPARE(testing::value("SELECT COALESCE(SUM(qty), 0) FROM stock_fresh WHERE item_code = 'LMP-2'").toDouble(),
                 change == "added" ? 0.0 : 4.0);
        QCOMPARE(testing::count("stock_fresh", "item_code = 'LMP-2'"), change == "added" ? 0 : 1); // emptied: removed
        // The lines are counted under the pass's own number and type after the rewrite.
        QCOMPARE(testing::count("fresh_issued_detail", "type = ? AND nrgp_no = 8", {NRGP}), stored);
        QCOMPARE(testing::count("stock_fresh", "item_code = ?", {SHORT}), 0); // stored again, no stock
        QCOMPARE(testing::value("SELECT stn_no FROM fresh_issued_detail WHERE type = ? AND item_code = ?", {NRGP, CBL}),
                 QVariant(",4 "));
        // A saved edit clears the edit flag.
        QCOMPARE(testing::value("SELECT EDIT FROM fresh_issued WHERE type = ?", {NRGP}).toInt(), 0);
        // The RGP of the same number is untouched.
        QCOMPARE(db::rows("SELECT item_code, qty FROM fresh_issued_detail WHERE type = ?", {RGP}),
                 (std::vector<db::Row>{{CBL, 1.0}}));
        // The RGP's remarks are still those of its first save.
        QCOMPARE(testing::value("SELECT remarks FROM fresh_issued WHERE type = ?", {RGP}), QVariant("urgent"));
    }

    void editSaveHeaderRulesAndTheLoadedPassOnly()
    {
        testing::Fixture f;
        freshLot(CBL, CABLE, 10, 25, "INV/8");
        QVERIFY(engine().saveNew(NRGP, header("8"), {picked(lotOf(CBL, CABLE), CBL, CABLE, "4")}, "1").saved);
        // With NRGP 8 saved, the engine numbers this pass 9.
        QVERIFY(engine().saveNew(NRGP, header(), {picked(lotOf(CBL, CABLE), CBL, CABLE, "1")}, "1").saved); // 9
        issues::StoredPass pass;
        QCOMPARE(engine().loadForEdit(NRGP, 8, pass), GatePassEngine::Load::Loaded);
        // The loaded header holds the date as val::showDate formats it.
        QCOMPARE(pass.header.value("issued_date"), val::showDate(QDate(2008, 7, 1)));
        issues::GatePassHeader h = header("9"); // the number box now says 9: the loaded pass counts
        h["remarks"] = "";                      // written even empty
        h["issued_by"] = "";                    // kept when emptied
        h["driver_name"] = "R. Nair";
        // The edit is written to the loaded pass 8 even though the number box says 9.
        QVERIFY(engine().saveEdit(pass, h, pass.lines).saved);
        const db::Row edited =
            db::firstRow("SELECT remarks, issued_by, driver_name FROM fresh_issued WHERE nrgp_no = 8");
        // The empty remarks were written as Null over the earlier text.
        QVERIFY(edited[0].isNull());
        // issued_by kept its stored value though it was emptied, and the driver name was written.
        QCOMPARE(edited.mid(1), (db::Row{"QUARVEL STORES", "R. Nair"}));
        QVERIFY(testing::value("SELECT driver_name FROM fresh_issued WHERE nrgp_no = 9").isNull());
        // Lot rowid 1 is the only lot: 10 - 4 - 1 = 5. The unchanged lines moved no stock.
        QCOMPARE(lotQty(1), 5.0);
        // A pass deleted meanwhile is not found.
        db::exec("DELETE FROM fresh_issued WHERE nrgp_no = 8");
        // The edit save looks the pass up again and refuses it once it is gone.
        QCOMPARE(engine().saveEdit(pass, h, pass.lines).refusal->text, msg::RecordNotFound);
    }

    void editSaveCannibalisedPartsFollowTheirRemadeLot()
    {
        testing::Fixture f;
        // A part lot written straight into stock_cannablise: 2 CORE at 600.
        db::exec("INSERT INTO stock_cannablise (item_code, item_descreption, qty, new_price, invoice_no, uom, mrnno) "
                 "VALUES (?, 'CORE', 2, 600, 'INV/8', 'MTR', 15)",
                 {CBL});
        // Mode "2" lists the part lots.
        const auto lot = lotOf(CBL, "CORE", 0, "2");
        QCOMPARE(lot.ref, QString::number(lot.lotId)); // a part lot is named by its ID
        QVERIFY(engine().saveNew(NRGP, header("4"), {picked(lot, CBL, "CORE", "2")}, "2").saved);
        QCOMPARE(testing::count("stock_cannablise"), 0);
        // The line stores the part lot's ID in invoice_no as its reference.
        QCOMPARE(testing::value("SELECT invoice_no FROM fresh_issued_detail"), QVariant(QString::number(lot.lotId)));

        issues::StoredPass pass;
        QCOMPARE(engine().loadForEdit(NRGP, 4, pass), GatePassEngine::Load::Loaded);
        // The loaded pass records the stock mode it was issued from.
        QCOMPARE(pass.stockType, QStringLiteral("2"));
        // In the lot list the used-up lot is offered as consumed, with what the pass took.
        const auto listed = engine().lots("2", CBL, "CORE", &pass);
        QCOMPARE(listed.size(), std::size_t(1));
        QVERIFY(listed[0].consumed);
        QCOMPARE(listed[0].qty, QStringLiteral("2"));
        std::vector<GatePassLine> lines = pass.lines;
        lines[0].qty = "1.5";
        // 2 - 1.5 = 0.5 goes back into a remade lot.
        QVERIFY(engine().saveEdit(pass, header(), lines).saved);
        // The lot was made again under its own ID, which the line still names; it took from it.
        const db::Row remade = db::firstRow("SELECT ID, qty FROM stock_cannablise");
        QCOMPARE(remade[1].toDouble(), 0.5);
        QCOMPARE(remade[0].toLongLong(), lot.lotId);
        QCOMPARE(testing::value("SELECT invoice_no FROM fresh_issued_detail"), QVariant(remade[0].toString()));
        // Where another lot holds the ID meanwhile, the lot is made under a new one and the line follows it.
        QCOMPARE(engine().loadForEdit(NRGP, 4, pass), GatePassEngine::Load::Loaded);
        lines = pass.lines;
        lines[0].qty = "2";
        // Raising the line back to 2 takes that 0.5 and empties the lot again.
        QVERIFY(engine().saveEdit(pass, header(), lines).saved); // used up again
        // An unrelated part takes the freed ID, so the next remake cannot reuse it.
        db::exec("INSERT INTO stock_cannablise (ID, item_code, item_descreption, qty, new_price) "
                 "VALUES (?, 'OTHER', 'PART', 1, 5)",
                 {lot.lotId});
        QCOMPARE(engine().loadForEdit(NRGP, 4, pass), GatePassEngine::Load::Loaded);
        lines = pass.lines;
        lines[0].qty = "1";
        // Lowering to 1 gives back 1 under a fresh ID.
        QVERIFY(engine().saveEdit(pass, header(), lines).saved);
        const db::Row moved = db::firstRow("SELECT ID, qty FROM stock_cannablise WHERE item_descreption = 'CORE'");
        QVERIFY(moved[0].toLongLong() != lot.lotId);
        QCOMPARE(moved[1].toDouble(), 1.0);
        QCOMPARE(testing::value("SELECT invoice_no FROM fresh_issued_detail"), QVariant(moved[0].toString()));
        // The unrelated row holding the old ID keeps its qty of 1.
        QCOMPARE(testing::value("SELECT qty FROM stock_cannablise WHERE ID = ?", {lot.lotId}).toDouble(), 1.0);
    }

    // A part lot used up by a pass is made again from the record of the cannibalisation
    // that made it, not from another pass's record of a part alike.
    void partLotMadeAgainFromItsOwnCannibalisation()
    {
        testing::Fixture f;
        freshLot(CBL, CABLE, 5, 1000, "INV-A");
        freshLot(CBL, CABLE, 5, 1000, "INV-B"); // the same MRN
        // With one blank share, CORE takes the whole cable's worth.
        const std::vector<issues::SplitPart> parts{part("CORE", "1", "")};
        // NRGP 1 splits from the first lot and RGP 1 from the second, on different days. Two alike
        // CORE lots end up with the same number but differ in type, invoice and date.
        issues::GatePassHeader first = header("1");
        first["issued_date"] = val::showDate(QDate(2026, 2, 1));
        QVERIFY(engine()
                    .saveNew(NRGP, first, {picked(lotOf(CBL, CABLE, 0), CBL, CABLE, "1")}, "3", true, true, parts, 1)
                    .saved);
        issues::GatePassHeader second = header("1");
        second["issued_date"] = val::showDate(QDate(2026, 2, 2));
        QVERIFY(engine()
                    .saveNew(RGP, second, {picked(lotOf(CBL, CABLE, 1), CBL, CABLE, "1")}, "3", true, true, parts, 1)
                    .saved);
        // Index 0 in mode "2" is the NRGP part lot, as its invoice and type below confirm.
        const issues::LotEntry fromNrgp = lotOf(CBL, "CORE", 0, "2");
        // Captured before any pass takes from it.
        const QVariantMap made = lotHeld("stock_cannablise", "ID = ?", {fromNrgp.lotId});
        QCOMPARE(made.value("invoice_no"), QVariant("INV-A"));
        QCOMPARE(made.value("nrgp_type"), QVariant(NRGP));

        // Issued whole on NRGP 2, then edited down to half: the other half comes back.
        QVERIFY(engine().saveNew(NRGP, header("2"), {picked(fromNrgp, CBL, "CORE", "1")}, "2").saved);
        // Issuing the whole 1 removes it.
        QCOMPARE(testing::count("stock_cannablise", "ID = ?", {fromNrgp.lotId}), 0);
        issues::StoredPass pass;
        QCOMPARE(engine().loadForEdit(NRGP, 2, pass), GatePassEngine::Load::Loaded);
        std::vector<GatePassLine> lines = pass.lines;
        lines[0].qty = "0.5";
        QVERIFY(engine().saveEdit(pass, header(), lines).saved);
        // Read by ID in stock_cannablise: 1 - 0.5 = 0.5.
        QCOMPARE(lotQty(fromNrgp.lotId, "stock_cannablise", "ID"), 0.5);
        // Every other column matches the captured NRGP part lot, not the RGP part of the same
        // number.
        QCOMPARE(lotHeld("stock_cannablise", "ID = ?", {fromNrgp.lotId}), made);
    }

    void lotListInEditModeCountsTheLoadedQuantityBack()
    {
        testing::Fixture f;
        // Lot MRN 20 of 15 and lot MRN 12 of 6. The list puts MRN 12 first, so index 1 is the MRN
        // 20 lot.
        freshLot(CBL, CABLE, 15, 25, "INV/8", 20);
        freshLot(CBL, CABLE, 6, 30, "INV/3", 12);
        // NRGP 2 takes 5 of the 15.
        QVERIFY(engine().saveNew(NRGP, header("2"), {picked(lotOf(CBL, CABLE, 1), CBL, CABLE, "5")}, "1").saved);
        const auto fresh = engine().lots("1", CBL, CABLE);
        QCOMPARE(fresh.size(), std::size_t(2));
        QCOMPARE(fresh[0].mrn, QStringLiteral("12")); // oldest receipt first
        // 15 - 5 = 10.
        QCOMPARE(fresh[1].qty, QStringLiteral("10"));
        issues::StoredPass pass;
        QCOMPARE(engine().loadForEdit(NRGP, 2, pass), GatePassEngine::Load::Loaded);
        // With the loaded pass, the list adds its 5 back to its own lot, 10 + 5 = 15, and leaves
        // the other lot at 6.
        const auto editing = engine().lots("1", CBL, CABLE, &pass);
        QCOMPARE(editing[1].qty, QStringLiteral("15"));
        QCOMPARE(editing[0].qty, QStringLiteral("6"));
        issues::StoredPass empty;
        // An empty StoredPass as context yields no lots at all.
        QVERIFY(engine().lots("1", CBL, CABLE, &empty).empty());
        QCOMPARE(engine().itemCodes("1"), (QStringList{SHORT, CBL}));
        QCOMPARE(engine().descriptions("2", SHORT), QStringList{});
    }

    // The lot list shows each stored value as the value reading shows it, whatever type
    // the file holds it in: reals in 15 digits, whole reals without decimals, integers
    // and texts as they stand, Null and the stored spellings of null as blank; a text
    // equal to the row above shows the same.
    void lotList_showsStoredValuesAsTheyRead()
    {
        testing::Fixture f;
        // Nine lots whose columns mix storage types: reals including -0.0 and 0.1 + 0.2, texts,
        // integers, Null, and text spellings of null.
        const QVariantList qtys{5.0, 2.5, 1e15, 123456789012345.0, -0.0, 0.1 + 0.2, QStringLiteral("7"), 3, QVariant()};
        const QVariantList prices{25.0,  0.333333333333333,      1e-7, QVariant(), QStringLiteral("null"), 12,
                                  -4.75, QStringLiteral("1.50"), 2.0};
        const QVariantList invoices{QStringLiteral("INV/8"), QStringLiteral("INV/8"), QStringLiteral("NULL"),
                                    QStringLiteral("NUll"),  QStringLiteral("Null"),  42,
                                    QStringLiteral("INV/9"), QStringLiteral("INV/9"), QStringLiteral("ÄÖ/1")};
        const QVariantList mrns{15, 16, QStringLiteral("17A"), QVariant(), 18.0, 19.5, 20, 21, 22};
        // i % 2 stores NOS on odd rows and leaves uom Null on even ones.
        for (int i = 0; i < qtys.size(); ++i)
            db::insert(QStringLiteral("stock_fresh"),
                       {{"item_code", CBL},
                        {"item_descreption", CABLE},
                        {"qty", qtys[i]},
                        {"new_price", prices[i]},
                        {"invoice_no", invoices[i]},
                        {"uom", i % 2 ? QVariant(QStringLiteral("NOS")) : QVariant()},
                        {"mrnno", mrns[i]}});
        const auto lots = engine().lots("1", CBL, CABLE);
        // Ordered by mrnno to line up with the lot list; val::text is the reference reading of
        // each stored value.
        const std::vector<db::Row> stored = db::rows(
            QStringLiteral("SELECT rowid, qty, new_price, invoice_no, uom, mrnno FROM stock_fresh WHERE item_code = ? "
                           "AND item_descreption = ? ORDER BY mrnno"),
            {CBL, CABLE});
        QCOMPARE(lots.size(), stored.size());
        for (std::size_t i = 0; i < lots.size(); ++i) {
            const db::Row& r = stored[i];
            const issues::LotEntry& e = lots[i];
            QCOMPARE(e.lotId, r[0].toLongLong());
            QCOMPARE(e.qty, val::text(r[1]));
            QCOMPARE(e.price, val::text(r[2]));
            QCOMPARE(e.ref, val::text(r[3]));
            QCOMPARE(e.uom, val::text(r[4]));
            QCOMPARE(e.mrn, val::text(r[5]));
            QVERIFY(!e.consumed);
        }
        // A few as the clerk reads them.
        auto byMrn = [&](const QString& mrn) {
            for (const issues::LotEntry& e : lots)
                if (e.mrn == mrn)
                    return e;
            qFatal("no lot of MRN %s", qPrintable(mrn));
        };
        // The whole real 5.0 shows as "5".
        QCOMPARE(byMrn("15").qty, QStringLiteral("5"));
        QCOMPARE(byMrn("16").qty, QStringLiteral("2.5"));
        // The text "NULL" in invoice_no shows blank.
        QCOMPARE(byMrn("17A").ref, QString());
        // The real MRN 18.0 shows as "18", and its price, the text "null", shows blank.
        QCOMPARE(byMrn("18").price, QString());
        // 0.1 + 0.2 as a double is 0.30000000000000004, which in 15 significant digits shows as
        // "0.3".
        QCOMPARE(byMrn("19.5").qty, QStringLiteral("0.3"));
        // The integer 42 in invoice_no shows as "42".
        QCOMPARE(byMrn("19.5").ref, QStringLiteral("42"));
        QCOMPARE(byMrn("22").ref, QStringLiteral("ÄÖ/1"));
        QCOMPARE(byMrn("20").price, QStringLiteral("-4.75"));
    }

    // --- Another kind on the same engine ------------------------------------------------

    // A kind shaped like the site-return passes: two stock tables chosen by the line
    // status, lots keyed by unit and SRN number, no prices, no lock, numbers unique
    // across both types.
    void engineServesAKindOfAnotherShape()
    {
        // Built field by field so the engine runs on other tables: a header and a detail table,
        // one lot source per stock mode, and columns that lines and remade lots fill by role.
        issues::GatePassKind k;
        k.headerTable = "srn_issued";
        k.detailTable = "srn_issued_detail";
        issues::LotSource ok;
        ok.table = "stock_srn";
        ok.refColumn = "srnno";
        ok.keyHasPrice = false;
        ok.keyHasUom = true;
        // recreate maps each column of a remade lot to the role whose value fills it. The key has
        // a unit instead of a price.
        ok.recreate = {{"item_code", issues::ColumnRole::Code}, {"item_descreption", issues::ColumnRole::Description},
                       {"qty", issues::ColumnRole::Qty},        {"uom", issues::ColumnRole::Uom},
                       {"type", issues::ColumnRole::Status},    {"srnno", issues::ColumnRole::Ref}};
        // The faulty source matches the OK one except for its table.
        issues::LotSource faulty = ok;
        faulty.table = "srn_stock_faulty";
        k.modes = {{"OK", "OK ", ok, false, true, "OK"}, {"FAULTY", "FAULTY", faulty, false, true, "FAULTY"}};
        k.lineColumns = {{"item_code", issues::ColumnRole::Code}, {"item_descreption", issues::ColumnRole::Description},
                         {"qty", issues::ColumnRole::Qty},        {"status", issues::ColumnRole::Status},
                         {"uom", issues::ColumnRole::Uom},        {"qtyr", issues::ColumnRole::RequestedQty},
                         {"srnno", issues::ColumnRole::Ref}};
        // Lines store no price or amount.
        k.linesHavePrice = false;
        // One number sequence runs over both types.
        k.numberUniqueAcrossTypes = true;
        // This kind's own shortage and number-taken texts.
        k.shortage = "short: ";
        k.numberTaken = "taken";
        const GatePassEngine srn(k);

        testing::Fixture f;
        // One OK lot of 5 and one faulty lot of 2, both under SRN 3.
        testing::insertRow("stock_srn", {"IT-1", "Item", 5.0, QVariant(), "NOS", "OK", 3, "2008-01-01"});
        testing::insertRow("srn_stock_faulty", {"IT-1", "Item", 2.0, QVariant(), "NOS", "FAULTY", 3, "2008-01-01"});
        // A line picked from a mode's first lot, with price and amount cleared since this kind has
        // none.
        auto lineOf = [&](const QString& mode, const QString& qty) {
            const issues::LotEntry lot = srn.lots(mode, "IT-1", "Item").at(0);
            GatePassLine l = picked(lot, "IT-1", "Item", qty);
            l.price.clear();
            l.amount.clear();
            return l;
        };
        // NRGP 4 takes all 5 OK items, and the lot row goes.
        QVERIFY(srn.saveNew(NRGP, header("4"), {lineOf("OK", "5")}, "OK").saved);
        QCOMPARE(testing::count("stock_srn"), 0);
        QCOMPARE(db::firstRow("SELECT item_code, qty, status, srnno FROM srn_issued_detail"),
                 (db::Row{"IT-1", 5.0, "OK", 3}));
        // The first RGP does not take the number an NRGP holds: numbers count over both types.
        QCOMPARE(srn.saveNew(RGP, header("4"), {lineOf("FAULTY", "1")}, "FAULTY").number, 5);

        issues::StoredPass pass;
        QCOMPARE(srn.loadForEdit(NRGP, 4, pass), GatePassEngine::Load::Loaded);
        QCOMPARE(pass.stockType, QStringLiteral("OK"));
        // The emptied OK lot is still listed for the loaded pass, marked consumed.
        QVERIFY(srn.lots("OK", "IT-1", "Item", &pass).at(0).consumed);
        std::vector<GatePassLine> lines = pass.lines;
        lines[0].qty = "2";
        // Going down to 2 gives back 3 into a lot remade with unit, status and SRN from the roles.
        QVERIFY(srn.saveEdit(pass, header(), lines).saved);
        QCOMPARE(db::firstRow("SELECT qty, uom, type, srnno FROM stock_srn"), (db::Row{3.0, "NOS", "OK", 3}));
        // 2 - 1 = 1.
        QCOMPARE(testing::value("SELECT qty FROM srn_stock_faulty").toDouble(), 1.0); // the RGP took 1
    }
};

// QTEST_MAIN supplies main and runs every private slot, with each _data slot feeding rows to its
// test slot.
QTEST_MAIN(GatePassEngineTest)
#include "gate_pass_engine_test.moc"
