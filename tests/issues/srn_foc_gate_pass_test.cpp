// The site-return and free-of-charge gate passes on the gate-pass engine, on a real
// database file: their checks and messages, numbering, shortages, the lot list while
// editing and the edit save without an edit lock.

#include "data/schema.h"
#include "data/sql.h"
#include "data/values.h"
#include "issues/gate_pass_engine.h"
#include "issues/moved_lines_guard.h"
#include "masters/opening_stock.h"
#include "tests/common/test_support.h"
#include "tests/issues/gate_pass_fixtures.h"
#include "transfers/transfer_notes.h"

#include <QTest>
#include <functional>

using namespace gate_pass_fixtures;
using issues::GatePassEngine;
using issues::GatePassLine;
namespace msg = issues::msg;

namespace {

// The stock-type modes of an SRN pass: "1" picks lots from stock_srn and "2" from
// srn_stock_faulty, as the saves below show. The FOC and fresh tests pass "1" as their single
// mode.
const QString OK = QStringLiteral("1"), FAULTY = QStringLiteral("2");
// A shortage refusal is this text followed by the item code of the short line. For example, a
// short IT-2 gives SHORTAGE + "IT-2".
const QString SHORTAGE = QStringLiteral("Qty is Not sufficient already issued by another user qty name :- ");

// Each call builds a new engine over the SRN kind, so tests can call srn() inline without keeping
// one.
GatePassEngine srn()
{
    return GatePassEngine(issues::srnGatePass());
}

GatePassEngine foc()
{
    return GatePassEngine(issues::focGatePass());
}

// Inserts one lot row by position. The status is "OK" for stock_srn and "FAULTY" for any other
// table, and the fourth value is left null. The rowid from last_insert_rowid() is only that of
// this row because it is read right after the insert on the same connection.
qint64 srnLot(const QString& table, const QString& code, double qty, int srnNo, const QString& uom = "NOS")
{
    testing::insertRow(
        table,
        {code, "Item " + code, qty, QVariant(), uom, table == "stock_srn" ? "OK" : "FAULTY", srnNo, "2008-01-01"});
    return db::scalar("SELECT last_insert_rowid()").toLongLong();
}

// A FOC lot and the FOC receipt that carries its invoice.
qint64 focLot(const QString& code, double qty, double price, const QString& invoice, qint64 mrn = 21)
{
    // The sixth value is quantity times price, so 10 at 2.5 stores 25. The price appears twice,
    // and two of the values are null.
    testing::insertRow("stock_foc",
                       {code, "Item " + code, "VENDOR", qty, price, qty * price, price, invoice, QVariant(), QVariant(),
                        "NOS", mrn, "2008-05-02"});
    const qint64 id = db::scalar("SELECT last_insert_rowid()").toLongLong();
    // Only the first lot of an invoice creates its receipt, so lots sharing an invoice share one
    // receipt. The 27-value row sets only positions 0 and 2 (the MRN), 7 (the invoice) and 26 (the
    // date); the rest stay null.
    if (!db::exists("SELECT 1 FROM foc_receipt WHERE invoice_no = ?", {invoice})) {
        QVariantList r(27);
        r[0] = mrn;
        r[2] = mrn;
        r[7] = invoice;
        r[26] = "2008-05-02";
        testing::insertRow("foc_receipt", r);
    }
    return id;
}

// Picks lot number `lot` of the code from the engine's own lot list for `mode`, and stops the test
// when there are fewer lots. For kinds whose lines carry no price, such as SRN, price and amount
// are cleared so the line looks as the grid would hold it.
GatePassLine pick(const GatePassEngine& e, const QString& mode, const QString& code, const QString& qty, int lot = 0)
{
    const auto lots = e.lots(mode, code, "Item " + code);
    if (int(lots.size()) <= lot)
        qFatal("no lot %d of %s", lot, qPrintable(code));
    GatePassLine l = picked(lots[std::size_t(lot)], code, "Item " + code, qty);
    if (!e.kind().linesHavePrice) {
        l.price.clear();
        l.amount.clear();
    }
    return l;
}

// An SRN line as the grid holds it, not picked.
GatePassLine srnLine(const QString& code, const QString& qty, const QString& srnNo)
{
    // The SRN number goes in as the line's ref, the field the duplicate checks compare. No lot is
    // attached, so these lines only serve the checks.
    GatePassLine l = line(code, "Item " + code, qty, {}, srnNo);
    l.uom = "NOS";
    return l;
}

// A transfer note from the pass's site S1 moving `qty` of line `code` of NRGP `number`
// (invoice `invoice` where the kind keeps one).
transfers::TransferNote noteFrom(qint64 number, const QString& code, const QString& qty, const QString& invoice)
{
    // The note's header sends it from site S1 to S2 as an NRGP, with note number 12. The refusal
    // texts below expect that number.
    transfers::TransferNote n;
    n.header = {{"stn_no", "12"},
                {"issued_date", val::showDate(QDate(2008, 8, 1))},
                {"issued_by", "S1"},
                {"site_id", "S2"},
                {"site_name", "S2 NAME"},
                {"site_address", "S2 ADDRESS"},
                {"type", NRGP}};
    // The line's source names pass `number` of type NRGP, which is what ties the note to the
    // pass's line.
    n.status = "OK";
    transfers::TransferLine l;
    l.code = code;
    l.description = "Item " + code;
    l.qty = qty;
    l.price = "5";
    l.invoice = invoice;
    l.uom = "NOS";
    l.source = transfers::Source{number, NRGP, exact::Dec::fromUnits(100'000'000)};
    n.lines = {l};
    return n;
}

// The gate-pass kind and the transfer-note kind named "fresh", "srn" or "foc".
const issues::GatePassKind& gatePassOf(const QString& kind)
{
    // Any name other than "fresh" or "srn" falls through to the FOC kind; the same holds for
    // transferOf.
    return kind == "fresh" ? issues::freshGatePass() : kind == "srn" ? issues::srnGatePass() : issues::focGatePass();
}

const transfers::TransferKind& transferOf(const QString& kind)
{
    return kind == "fresh" ? transfers::freshTransfer()
        : kind == "srn"    ? transfers::srnTransfer()
                           : transfers::focTransfer();
}

} // namespace

class SrnFocGatePassTest : public QObject {
    Q_OBJECT

private slots:
    // --- Every kind against the transfer notes that moved its lines ----------------------

    // A pass of each kind issues 10 of IT-1 and 2 of IT-2 and is loaded for editing; then
    // a transfer note moves 6 of IT-1. The edit keeps the note's tag, may go down to the
    // 6 moved but not below, may not drop the line, and is refused whole when the stored
    // lines changed after the load.
    void everyKindEditAgainstTransferNotes_data()
    {
        // The rows are every kind crossed with every change, 3 times 5 = 15, each named "kind:
        // change".
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("change");
        for (const char* kind : {"fresh", "srn", "foc"})
            for (const char* change : {"header only", "down to moved", "below moved", "line removed", "elsewhere"})
                QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(kind), QLatin1String(change))))
                    << kind << change;
    }

    void everyKindEditAgainstTransferNotes()
    {
        QFETCH(QString, kind);
        QFETCH(QString, change);
        testing::Fixture f;
        const GatePassEngine e(gatePassOf(kind));
        const transfers::TransferKind& notes = transferOf(kind);
        const QString mode = "1";
        QString invoice;
        // Each kind gets two lots of 20, IT-1 and IT-2, in its own stock table. Fresh and FOC lots
        // each get their own invoice.
        for (const QString code : {"IT-1", "IT-2"}) {
            if (kind == "fresh")
                freshLot(code, "Item " + code, 20, 5, "INV-" + code);
            else if (kind == "srn")
                srnLot("stock_srn", code, 20, 7);
            else
                focLot(code, 20, 5, "INV-" + code);
        }
        // SRN lines carry no invoice, so the note's line goes with an empty one. The other kinds
        // move IT-1's invoice.
        if (kind != "srn")
            invoice = "INV-IT-1";
        // NRGP 8 issues 10 of IT-1 and 2 of IT-2, leaving 10 and 18 in the lots.
        QVERIFY(e.saveNew(NRGP, header("8"), {pick(e, mode, "IT-1", "10"), pick(e, mode, "IT-2", "2")}, mode).saved);
        const QString detail = e.kind().detailTable;
        // Only %1 is filled here, so %2 stays for the column that each later arg() puts in. For
        // example, lineOne.arg("qty") reads IT-1's quantity.
        const QString lineOne = QStringLiteral("SELECT %2 FROM %1 WHERE item_code = 'IT-1'").arg(detail);

        issues::StoredPass pass;
        // The load comes before the note on purpose, so the note's tag is written after the pass
        // was read. The edit must still keep that tag.
        QCOMPARE(e.loadForEdit(NRGP, 8, pass), GatePassEngine::Load::Loaded);
        // The note moves 6 of the 10 on IT-1. QVERIFY2 shows the note's refusal text when it was
        // not saved.
        const transfers::SaveOutcome note = transfers::TransferNotes(notes).save(noteFrom(8, "IT-1", "6", invoice));
        QVERIFY2(note.saved, note.refusal ? qPrintable(note.refusal->text) : "");
        // The tag the note wrote on IT-1's line. It must be non-empty for the later comparisons to
        // mean anything.
        const QVariant tag = testing::value(lineOne.arg("stn_no"));
        QVERIFY(!tag.toString().isEmpty());

        std::vector<GatePassLine> lines = pass.lines;
        issues::GatePassHeader h = header();
        h["remarks"] = "EDITED";
        QString refusal;
        // Unless a change lowers it, IT-1 keeps the 10 first issued.
        double lineOneAfter = 10;
        if (change == "down to moved") {
            lines[0].qty = "6";
            lineOneAfter = 6;
        } else if (change == "below moved") {
            lines[0].qty = "5.9";
            // 5.9 is below the 6 moved by note 12. The refusal names row 1, the moved 6 and the
            // note.
            refusal = msg::qtyBelowMoved(1, "6", "12");
        } else if (change == "line removed") {
            lines.erase(lines.begin());
            // Dropping IT-1, the first row, is refused because note 12 moved part of it.
            refusal = msg::movedLineRemoved("IT-1", 1, "12");
        } else if (change == "elsewhere") {
            // Another workstation saved the pass after this one loaded it.
            OtherWorkstation other(f.database.path());
            // IT-2's stored quantity changes behind the loaded pass, so the stored lines no longer
            // match what was loaded.
            other.run(QStringLiteral("UPDATE %1 SET qty = 1 WHERE item_code = 'IT-2'").arg(detail));
            // A kind may carry its own changed-elsewhere text; when it is empty, the common
            // message is expected.
            refusal = e.kind().changedElsewhere.isEmpty() ? msg::ChangedElsewhere : e.kind().changedElsewhere;
        }
        const issues::SaveOutcome out = e.saveEdit(pass, h, lines);
        if (!refusal.isEmpty()) {
            QVERIFY(!out.saved);
            QCOMPARE(out.refusal->text, refusal);
            // A refused edit leaves even the header alone. The remarks stay "urgent", the fixture
            // header's value, not "EDITED".
            QCOMPARE(testing::value(QStringLiteral("SELECT remarks FROM %1").arg(e.kind().headerTable)).toString(),
                     QStringLiteral("urgent"));
            // IT-1 still holds the 10 of the new save, whatever the refused change asked.
            QCOMPARE(testing::value(lineOne.arg("qty")).toDouble(), 10.0);
        } else {
            QVERIFY2(out.saved, out.refusal ? qPrintable(out.refusal->text) : "");
            QCOMPARE(testing::value(lineOne.arg("qty")).toDouble(), lineOneAfter);
        }
        // The tag the note wrote after the load is still there, and only on its line.
        QCOMPARE(testing::value(lineOne.arg("stn_no")), tag);
        // Exactly one detail row carries a tag, so the edit neither copied the tag onto IT-2 nor
        // dropped it from IT-1.
        QCOMPARE(testing::count(detail, "stn_no IS NOT NULL"), 1);
    }

    // A lot an earlier version stored with a unit holding a no-break space, to a site whose
    // stored name holds a joiner that joins nothing: a pass of each kind issues from the
    // lot, is corrected, and a transfer note moves from it; each stores the unit and the
    // name as the file holds them. A unit the clerk types is judged, on the pass and on
    // the note alike.
    void everyKindIssuesAndMovesAStoredUnitAsStored_data()
    {
        // One row per kind.
        QTest::addColumn<QString>("kind");
        for (const char* kind : {"fresh", "srn", "foc"})
            QTest::newRow(kind) << kind;
    }

    void everyKindIssuesAndMovesAStoredUnitAsStored()
    {
        QFETCH(QString, kind);
        testing::Fixture f;
        const GatePassEngine e(gatePassOf(kind));
        const transfers::TransferKind& notes = transferOf(kind);
        // The stored unit holds a no-break space (U+00A0). The typed unit differs, so a check that
        // judges it can be told apart.
        const QString unit = QStringLiteral("SQ\u00A0M"), typedUnit = QStringLiteral("SQ\u00A0FT");
        // The site name ends in a zero-width joiner (U+200D) with nothing after it to join.
        const QString siteName = QStringLiteral("North yard") + QChar(0x200D);
        testing::insertRow("sitemaster", {"S1", siteName, "Gate 2"});
        QString invoice = "INV-IT-1";
        if (kind == "fresh")
            freshLot("IT-1", "Item IT-1", 4, 5, invoice);
        else if (kind == "srn")
            srnLot("stock_srn", "IT-1", 4, 7);
        else
            focLot("IT-1", 4, 5, invoice);
        // SRN lines carry no invoice, so the note for that kind is built with an empty one.
        if (kind == "srn")
            invoice.clear();
        // The lots of the kind's first mode are the ones picked with mode "1". Their unit is
        // written by SQL, so no check judges it on the way in.
        const QString lots = e.kind().modes.front().source.table, detail = e.kind().detailTable;
        db::exec(QStringLiteral("UPDATE %1 SET uom = ?").arg(lots), {unit});
        issues::GatePassHeader h = header("8");
        h["site_name"] = siteName;
        // The expected refusal is built by the same hidden-character check, with the row suffix "
        // In Row N", so the test does not copy its wording.
        auto unitRefused = [](const QString& uom, int row) {
            return val::hiddenCharacterRefusal({{"UOM", uom, val::Holds::Code}}, QStringLiteral(" In Row %1").arg(row));
        };

        // A line of no stock takes the unit the clerk typed: judged.
        GatePassLine typed = line("SHORT MTRL", "LOOSE BOLTS", "1", e.kind().linesHavePrice ? "5" : "");
        typed.uom = unit;
        const issues::SaveOutcome refused = e.saveNew(NRGP, h, {pick(e, "1", "IT-1", "4"), typed}, "1");
        QVERIFY(!refused.saved);
        // The typed line is row 2, after the picked line, so the whole save is refused on that
        // row.
        QCOMPARE(refused.refusal->text, unitRefused(unit, 2));

        // The whole lot issued: its unit and the site's name as stored.
        const issues::SaveOutcome issued = e.saveNew(NRGP, h, {pick(e, "1", "IT-1", "4")}, "1");
        QVERIFY2(issued.saved, issued.refusal ? qPrintable(issued.refusal->text) : "");
        QCOMPARE(testing::value(QStringLiteral("SELECT uom FROM %1").arg(detail)).toString(), unit);
        QCOMPARE(testing::value(QStringLiteral("SELECT site_name FROM %1").arg(e.kind().headerTable)).toString(),
                 siteName);

        // Corrected: the lot it used up is given back and taken again; the line's unit as
        // stored, another typed over it judged.
        issues::StoredPass pass;
        QCOMPARE(e.loadForEdit(NRGP, 8, pass), GatePassEngine::Load::Loaded);
        std::vector<GatePassLine> lines = pass.lines;
        lines[0].uom = typedUnit;
        // The same loaded line with a typed unit over its stored one is refused as row 1.
        QCOMPARE(e.saveEdit(pass, h, lines).refusal->text, unitRefused(typedUnit, 1));
        lines = pass.lines;
        // Lines are reset from the loaded pass so the stored unit comes back, and only the
        // quantity drops from 4 to 3.
        lines[0].qty = "3";
        const issues::SaveOutcome corrected = e.saveEdit(pass, h, lines);
        QVERIFY2(corrected.saved, corrected.refusal ? qPrintable(corrected.refusal->text) : "");
        QCOMPARE(db::rows(QStringLiteral("SELECT uom, qty FROM %1").arg(detail)), (std::vector<db::Row>{{unit, 3.0}}));
        // The edit gives back the 4 and takes 3, so the lot stands at 1 with its stored unit.
        QCOMPARE(db::rows(QStringLiteral("SELECT uom, qty FROM %1").arg(lots)), (std::vector<db::Row>{{unit, 1.0}}));

        // Moved on by a transfer note: the unit of the gate-pass line as stored.
        transfers::TransferNote note = noteFrom(8, "IT-1", "2", invoice);
        // The note's line is judged just as the pass is: another typed unit is refused on row 1,
        // and the stored unit passes.
        note.lines[0].uom = typedUnit;
        const transfers::TransferNotes transfer(notes);
        QCOMPARE(transfer.save(note).refusal->text, unitRefused(typedUnit, 1));
        note.lines[0].uom = unit;
        const transfers::SaveOutcome moved = transfer.save(note);
        QVERIFY2(moved.saved, moved.refusal ? qPrintable(moved.refusal->text) : "");
        QCOMPARE(testing::value(QStringLiteral("SELECT uom FROM %1").arg(notes.detailTable)).toString(), unit);
    }

    // --- Site-return passes -------------------------------------------------------------

    void srnChecks()
    {
        // One check case: an optional change to a complete header and two lines, whether the edit
        // check or the new check runs, and the expected refusal text.
        struct Case {
            const char* name;
            std::function<void(issues::GatePassHeader&, std::vector<GatePassLine>&)> change;
            bool edit;
            // Hence passes is a default-constructed, empty QString.
            QString message; // empty: passes
        };
        const QString passes;
        const std::vector<Case> cases = {
            {"complete", {}, false, passes},
            {"no issue date needed", [](auto& h, auto&) { h["issued_date"] = ""; }, false, passes},
            {"no number", [](auto& h, auto&) { h["nrgp_no"] = ""; }, false,
             "Please Fill Nrgp/RGP No. And issue Detail's"},
            {"no site address", [](auto& h, auto&) { h["site_address"] = ""; }, false,
             "Please Fill Nrgp/RGP No. And issue Detail's"},
            {"edit: no site", [](auto& h, auto&) { h["site_id"] = ""; }, true, "Please Fill issue Detail's"},
            {"row 1 without quantity", [](auto&, auto& l) { l[0].qty = ""; }, false, "Qty Should Not 0"},
            {"row 1 quantity 0", [](auto&, auto& l) { l[0].qty = "0.0"; }, false, "Qty Should Not 0"},
            {"later quantity 0", [](auto&, auto& l) { l[1].qty = "00"; }, false, "Qty Should Not 0"},
            {"negative quantity", [](auto&, auto& l) { l[1].qty = "-5"; }, false, msg::qtyNotAboveZero(2)},
            {"quantity not a number", [](auto&, auto& l) { l[1].qty = "2 nos"; }, false, msg::qtyNotNumber(2)},
            {"same lot twice",
             [](auto&, auto& l) {
                 // "12.0" is the same SRN number as "12" written another way, so the two lines
                 // still count as one lot twice.
                 l[1] = l[0];
                 l[1].ref = "12.0";
             },
             false, "Duplicate ITEM CODE/SRNNO"},
            {"edit: same lot twice", [](auto&, auto& l) { l[1] = l[0]; }, true, "Duplicate ITEM CODE"},
            {"same item other SRN",
             [](auto&, auto& l) {
                 // The same item from SRN 13 is another lot, so it passes.
                 l[1] = l[0];
                 l[1].ref = "13";
             },
             false, passes},
        };
        testing::Fixture f;
        for (const Case& c : cases) {
            issues::GatePassHeader h = header();
            // A fresh header and the same two lines for every case: IT-1 qty 2 and IT-2 qty 1,
            // both from SRN 12.
            std::vector<GatePassLine> lines{srnLine("IT-1", "2", "12"), srnLine("IT-2", "1", "12")};
            if (c.change)
                c.change(h, lines);
            const auto r = c.edit ? srn().checkEdit(h, lines, OK) : srn().checkNew(h, lines, OK, false, false);
            // A refusal must come exactly when a message is expected, and the case name tells
            // which case failed.
            QVERIFY2(c.message.isEmpty() == !r.has_value(), c.name);
            if (r)
                QVERIFY2(r->text == c.message, qPrintable(QString::fromLatin1(c.name) + ": " + r->text));
        }
    }

    void srnEachTypeCountsItsOwnSeriesSkippingTheOthers()
    {
        testing::Fixture f;
        // A lot of 100 is enough for each one-unit save below, so no save here runs short.
        srnLot("stock_srn", "IT-1", 100, 3);
        auto save = [&](const QString& type, const QString& typed) {
            return srn().saveNew(type, header(typed), {pick(srn(), OK, "IT-1", "1")}, OK);
        };
        // The numbers so far are NRGP 5 and RGP 7. Later, NRGP typed 99 still gets 6, because a
        // type that already has passes takes the next number, not the typed one.
        QCOMPARE(save(NRGP, "5").number, 5); // the first number of a type is the typed one
        QVERIFY(!srn().nextNumber(RGP));     // no RGP yet: Add New asks for the first
        QCOMPARE(save(RGP, "7").number, 7);
        QCOMPARE(srn().nextNumber(NRGP), 6); // NRGPs follow NRGPs, not RGPs
        QCOMPARE(save(NRGP, "99").number, 6);
        // The next NRGP, 7, is held by an RGP: passed over, never refused for good.
        QCOMPARE(srn().nextNumber(NRGP), 8);
        // 7 is the RGP's, so the NRGP after 6 is 8. RGP then skips the NRGPs' 8 and takes 9, and a
        // typed 5 gives 10.
        QCOMPARE(save(NRGP, "7").number, 8);
        QCOMPARE(save(RGP, "8").number, 9); // 8 is an NRGP's
        QCOMPARE(save(RGP, "5").number, 10);
        // A typed first number held by the other type is passed over as well.
        db::exec("DELETE FROM srn_issued WHERE type = ?", {RGP});
        QCOMPARE(save(RGP, "6").number, 7);
        // Over the whole table no number repeats across the two types, unlike FOC, where NRGP and
        // RGP may share 12.
        QCOMPARE(testing::value("SELECT COUNT(DISTINCT nrgp_no) FROM srn_issued").toInt(),
                 testing::count("srn_issued"));
    }

    void srnNewSaveLinesStatusAndStock()
    {
        testing::Fixture f;
        // One OK lot of 5, and two FAULTY lots: IT-1 with 2, and IT-9, which is empty.
        const qint64 ok = srnLot("stock_srn", "IT-1", 5, 3);
        srnLot("srn_stock_faulty", "IT-1", 2, 3);
        srnLot("srn_stock_faulty", "IT-9", 0, 8); // an empty lot no save takes from: it stays
        // 1.5 from the OK lot leaves 3.5. The detail row records status OK, the lot's unit and its
        // SRN number 3.
        QVERIFY(srn().saveNew(NRGP, header("4"), {pick(srn(), OK, "IT-1", "1.5")}, OK).saved);
        QCOMPARE(lotQty(ok, "stock_srn"), 3.5);
        QCOMPARE(db::firstRow("SELECT item_code, qty, status, uom, srnno FROM srn_issued_detail"),
                 (db::Row{"IT-1", 1.5, "OK", "NOS", 3}));
        QCOMPARE(testing::count("srn_stock_faulty", "item_code = 'IT-9'"), 1);
        // The fixture header gets the next NRGP, 5. Taking all 2 of the FAULTY IT-1 removes that
        // row, while the empty IT-9 row, which no save took from, remains.
        QVERIFY(srn().saveNew(NRGP, header(), {pick(srn(), FAULTY, "IT-1", "2")}, FAULTY).saved);
        QCOMPARE(testing::value("SELECT status FROM srn_issued_detail WHERE nrgp_no = 5"), QVariant("FAULTY"));
        QCOMPARE(testing::count("srn_stock_faulty", "item_code = 'IT-1'"), 0); // emptied by the save: removed
        QCOMPARE(testing::count("srn_stock_faulty", "item_code = 'IT-9'"), 1);
        QCOMPARE(lotQty(ok, "stock_srn"), 3.5);
    }

    void srnShortageFromAnotherWorkstationRollsEverythingBack()
    {
        testing::Fixture f;
        const qint64 a = srnLot("stock_srn", "IT-1", 5, 3);
        const qint64 b = srnLot("stock_srn", "IT-2", 5, 3);
        // Both lines are picked while each lot holds 5. Then another connection lowers IT-2's lot
        // to 4, below the 5 asked.
        const std::vector<GatePassLine> lines{pick(srn(), OK, "IT-1", "5"), pick(srn(), OK, "IT-2", "5")};
        OtherWorkstation other(f.database.path());
        other.run("UPDATE stock_srn SET qty = 4 WHERE rowid = ?", {b});
        const auto out = srn().saveNew(NRGP, header("1"), lines, OK);
        // The refusal names IT-2, has no icon, and has row 1, the index of the second line.
        QCOMPARE(out.refusal->text, SHORTAGE + "IT-2");
        QCOMPARE(out.refusal->icon, ui::Icon::None);
        QCOMPARE(out.refusal->row, 1);
        // Line one would have used up its lot, yet the lot keeps its 5 and its row. No pass header
        // or line is stored.
        QCOMPARE(lotQty(a, "stock_srn"), 5.0); // the first line's lot untouched, not purged
        QCOMPARE(testing::count("srn_issued") + testing::count("srn_issued_detail"), 0);
    }

    void srnEditRoundTrips_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("unchanged") << "unchanged";
        QTest::newRow("used-up lot made again") << "used up";
        QTest::newRow("removed line gives back") << "removed";
        QTest::newRow("saved meanwhile elsewhere") << "elsewhere";
    }

    void srnEditRoundTrips()
    {
        QFETCH(QString, change);
        testing::Fixture f;
        // IT-1 has 6 in the FAULTY stock from SRN 3. IT-2 has 2 from SRN 9 in unit MTR, which RGP
        // 8 will use up.
        const qint64 a = srnLot("srn_stock_faulty", "IT-1", 6, 3);
        srnLot("srn_stock_faulty", "IT-2", 2, 9, "MTR");
        QVERIFY(
            srn()
                .saveNew(RGP, header("8"), {pick(srn(), FAULTY, "IT-1", "4"), pick(srn(), FAULTY, "IT-2", "2")}, FAULTY)
                .saved);
        // A note tag written on IT-1's stored line. The edit must keep it (checked at the end).
        db::exec("UPDATE srn_issued_detail SET stn_no = ',2' WHERE item_code = 'IT-1'");
        issues::StoredPass pass;
        QCOMPARE(srn().loadForEdit(RGP, 8, pass), GatePassEngine::Load::Loaded);
        QCOMPARE(pass.stockType, FAULTY);
        // The lot list while editing counts the 2 still in stock plus the 4 this pass holds.
        QCOMPARE(*pass.lines[0].available, 6.0); // 2 left plus the 4 loaded
        std::vector<GatePassLine> lines = pass.lines;
        // IT-1 is never changed here, so its lot stays at 2. IT-2's lot is gone unless the edit
        // gives some back.
        double itemOne = 2, itemTwo = 0;
        if (change == "used up") {
            // Lowering IT-2 from 2 to 0.5 gives 1.5 back, and since the lot was used up, a new row
            // is made for it.
            lines[1].qty = "0.5";
            itemTwo = 1.5;
        } else if (change == "removed") {
            lines.erase(lines.begin() + 1);
            itemTwo = 2;
        } else if (change == "elsewhere") {
            // Another workstation saved the same pass after this one loaded it.
            OtherWorkstation other(f.database.path());
            // The other connection stores new quantities for both the pass line and the lot. The
            // refused edit must leave exactly what that connection wrote.
            other.run("UPDATE srn_issued_detail SET qty = 3 WHERE item_code = 'IT-1'");
            other.run("UPDATE srn_stock_faulty SET qty = 3 WHERE rowid = ?", {a});
            const auto out = srn().saveEdit(pass, header(), lines);
            QCOMPARE(out.refusal->text, msg::ChangedElsewhere);
            QCOMPARE(lotQty(a, "srn_stock_faulty"), 3.0);
            QCOMPARE(testing::count("srn_issued_detail"), 2);
            return;
        }
        QVERIFY(srn().saveEdit(pass, header(), lines).saved);
        QCOMPARE(lotQty(a, "srn_stock_faulty"), itemOne);
        QCOMPARE(
            testing::value("SELECT COALESCE(SUM(qty), 0) FROM srn_stock_faulty WHERE item_code = 'IT-2'").toDouble(),
            itemTwo);
        // A remade IT-2 lot gets the unit MTR, status FAULTY and SRN number 9 of the line it came
        // from.
        if (itemTwo > 0) // made again with the line's unit, status and SRN number
            QCOMPARE(db::firstRow("SELECT uom, type, srnno FROM srn_stock_faulty WHERE item_code = 'IT-2'"),
                     (db::Row{"MTR", "FAULTY", 9}));
        // Nothing lands in the OK stock, since the pass was loaded in FAULTY mode.
        QCOMPARE(testing::count("stock_srn"), 0);
        QCOMPARE(db::firstRow("SELECT status, stn_no FROM srn_issued_detail WHERE item_code = 'IT-1'"),
                 (db::Row{"FAULTY", ",2"}));
        QCOMPARE(testing::count("srn_issued_detail"), change == "removed" ? 1 : 2);
    }

    // An edit may move the pass between OK and FAULTY stock: what was loaded goes back to
    // the stock it came from, the lines are taken from the stock chosen.
    void srnEditSwitchesBetweenOkAndFaulty()
    {
        testing::Fixture f;
        // IT-1 has 5 OK from SRN 3 and 4 FAULTY from SRN 7.
        const qint64 ok = srnLot("stock_srn", "IT-1", 5, 3);
        const qint64 faulty = srnLot("srn_stock_faulty", "IT-1", 4, 7);
        QVERIFY(srn().saveNew(NRGP, header("2"), {pick(srn(), OK, "IT-1", "2")}, OK).saved);
        issues::StoredPass pass;
        QCOMPARE(srn().loadForEdit(NRGP, 2, pass), GatePassEngine::Load::Loaded);
        QCOMPARE(pass.stockType, OK);
        // The edit returns the 2 to OK, giving 5, and takes 1.5 from FAULTY, giving 2.5. The line
        // now records FAULTY and SRN 7.
        QVERIFY(srn().saveEdit(pass, header(), {pick(srn(), FAULTY, "IT-1", "1.5")}, FAULTY).saved);
        QCOMPARE(lotQty(ok, "stock_srn"), 5.0);
        QCOMPARE(lotQty(faulty, "srn_stock_faulty"), 2.5);
        QCOMPARE(db::firstRow("SELECT status, qty, srnno FROM srn_issued_detail"), (db::Row{"FAULTY", 1.5, 7}));
        // And back, from the pass as it now stands.
        QCOMPARE(srn().loadForEdit(NRGP, 2, pass), GatePassEngine::Load::Loaded);
        QCOMPARE(pass.stockType, FAULTY);
        // Back to OK: the 1.5 returns to FAULTY, giving 4, and 1 is taken from OK, giving 4.
        QVERIFY(srn().saveEdit(pass, header(), {pick(srn(), OK, "IT-1", "1")}, OK).saved);
        QCOMPARE(lotQty(ok, "stock_srn"), 4.0);
        QCOMPARE(lotQty(faulty, "srn_stock_faulty"), 4.0);
        QCOMPARE(testing::value("SELECT status FROM srn_issued_detail"), QVariant("OK"));
        // A kind whose edit keeps the loaded mode ignores the choice.
        QVERIFY(!issues::freshGatePass().editChoosesMode);
    }

    // --- Free-of-charge passes ----------------------------------------------------------

    void focChecks()
    {
        struct Case {
            const char* name;
            std::function<void(issues::GatePassHeader&, std::vector<GatePassLine>&)> change;
            bool edit;
            QString message;
        };
        // An empty message means the case passes.
        const QString passes;
        const std::vector<Case> cases = {
            {"complete", {}, false, passes},
            {"new save needs no issue date", [](auto& h, auto&) { h["issued_date"] = ""; }, false, passes},
            {"edit needs the issue date", [](auto& h, auto&) { h["issued_date"] = ""; }, true, msg::FillIssueDate},
            {"no number", [](auto& h, auto&) { h["nrgp_no"] = ""; }, false, msg::FillHeader},
            {"edit: no site", [](auto& h, auto&) { h["site_name"] = ""; }, true, msg::FillIssuedTo},
            {"row 1 without item", [](auto&, auto& l) { l[0] = GatePassLine{}; }, false, msg::SelectItem},
            {"row 1 quantity empty", [](auto&, auto& l) { l[0].qty = ""; }, false, msg::FillQty},
            {"edit: row 1 quantity empty", [](auto&, auto& l) { l[0].qty = " "; }, true, msg::FillQty},
            {"later quantity empty", [](auto&, auto& l) { l[1].qty = " "; }, false, msg::FillQty},
            {"quantity 0", [](auto&, auto& l) { l[1].qty = "0"; }, false, msg::QtyZero},
            {"quantity 00", [](auto&, auto& l) { l[1].qty = "00"; }, false, msg::QtyZero},
            {"quantity 0.0", [](auto&, auto& l) { l[1].qty = "0.0"; }, false, msg::QtyZero},
            {"line without price", [](auto&, auto& l) { l[1].price = ""; }, false, msg::priceMissing(2)},
            {"same code and invoice",
             [](auto&, auto& l) {
                 l[1].itemCode = "IT-1";
                 l[1].ref = "F/1";
             },
             false, msg::DuplicateInvoice},
            {"edit: other description passes",
             [](auto&, auto& l) {
                 l[1].itemCode = "IT-1";
                 l[1].ref = "F/1";
             },
             true, passes},
            {"edit: same lot twice", [](auto&, auto& l) { l[1] = l[0]; }, true, msg::DuplicateInvoice},
        };
        testing::Fixture f;
        for (const Case& c : cases) {
            issues::GatePassHeader h = header();
            // Both lines carry a price (10 and 4) and an invoice (F/1 and F/2) in ref, as FOC
            // lines do.
            std::vector<GatePassLine> lines{line("IT-1", "Item IT-1", "2", "10", "F/1"),
                                            line("IT-2", "Item IT-2", "1", "4", "F/2")};
            if (c.change)
                c.change(h, lines);
            // The same mode "1" for every case; FOC has one stock.
            const auto r = c.edit ? foc().checkEdit(h, lines, "1") : foc().checkNew(h, lines, "1", false, false);
            QVERIFY2(c.message.isEmpty() == !r.has_value(), c.name);
            if (r)
                QVERIFY2(r->text == c.message, qPrintable(QString::fromLatin1(c.name) + ": " + r->text));
        }
    }

    void focNumberingPerTypeAndPricedLines()
    {
        testing::Fixture f;
        // One lot of 10 at 2.5 serves all four saves: 4+1+1+1 leaves 3.
        focLot("IT-1", 10, 2.5, "F/1");
        auto save = [&](const QString& type, const QString& typed, const QString& qty) {
            return foc().saveNew(type, header(typed), {pick(foc(), "1", "IT-1", qty)}, "1");
        };
        // NRGP 12 and RGP 12 coexist because each type numbers its own series. NRGP typed 1 then
        // gets 13, the next after 12.
        QCOMPARE(save(NRGP, "12", "4").number, 12);
        QCOMPARE(save(RGP, "12", "1").number, 12); // the other type may hold the same number
        QCOMPARE(save(NRGP, "1", "1").number, 13);
        // The stored line keeps the lot's price, and the amount is 4 times 2.5 = 10, along with
        // the lot's invoice and unit.
        QCOMPARE(
            db::firstRow(
                "SELECT qty, price, amount, invoice_no, uom FROM foc_issued_detail WHERE nrgp_no = 12 AND type = ?",
                {NRGP}),
            (db::Row{4.0, 2.5, 10.0, "F/1", "NOS"}));
        // 10 - 4 - 1 - 1 = 4 is left. The save that follows takes its 1 after this check.
        QCOMPARE(testing::value("SELECT qty FROM stock_foc").toDouble(), 4.0);
        // Another workstation stores the next NRGP meanwhile: the number is taken again.
        OtherWorkstation other(f.database.path());
        // A bare NRGP 14 stored by the other connection makes the save pass over 14 and take 15,
        // even though 14 was typed.
        other.run("INSERT INTO foc_issued (nrgp_no, type) VALUES (14, ?)", {NRGP});
        QCOMPARE(save(NRGP, "14", "1").number, 15);
    }

    void focShortageOnLineThreeLeavesLinesOneAndTwoUntouched()
    {
        testing::Fixture f;
        // Three lots of 5 at price 1, with invoices F/1 to F/3.
        const qint64 a = focLot("IT-1", 5, 1, "F/1"), b = focLot("IT-2", 5, 1, "F/2"), c = focLot("IT-3", 5, 1, "F/3");
        const std::vector<GatePassLine> lines{pick(foc(), "1", "IT-1", "5"), pick(foc(), "1", "IT-2", "2"),
                                              pick(foc(), "1", "IT-3", "5")};
        OtherWorkstation other(f.database.path());
        // Only line three runs short (4.5 against the 5 picked).
        other.run("UPDATE stock_foc SET qty = 4.5 WHERE rowid = ?", {c});
        const auto out = foc().saveNew(NRGP, header("1"), lines, "1");
        QCOMPARE(out.refusal->text, SHORTAGE + "IT-3");
        // Line one's lot, which the save would have used up, and line two's lot both keep their 5.
        QCOMPARE(lotQty(a, "stock_foc"), 5.0);
        QCOMPARE(lotQty(b, "stock_foc"), 5.0);
        QCOMPARE(lotQty(c, "stock_foc"), 4.5);
        QCOMPARE(testing::count("foc_issued") + testing::count("foc_issued_detail"), 0);
    }

    void focLotListWhileEditing()
    {
        testing::Fixture f;
        // IT-1 has 8 at 2 and IT-2 has 3 at 7. Pass 3 takes 3 of each, leaving 5 and nothing.
        focLot("IT-1", 8, 2, "F/1");
        focLot("IT-2", 3, 7, "F/2");
        QVERIFY(foc()
                    .saveNew(NRGP, header("3"), {pick(foc(), "1", "IT-1", "3"), pick(foc(), "1", "IT-2", "3")}, "1")
                    .saved);
        issues::StoredPass pass;
        QCOMPARE(foc().loadForEdit(NRGP, 3, pass), GatePassEngine::Load::Loaded);
        // Given the loaded pass, the list adds the 3 it holds to the 5 in stock.
        const auto held = foc().lots("1", "IT-1", "Item IT-1", &pass); // 5 held + 3 loaded
        QCOMPARE(held.size(), std::size_t(1));
        QCOMPARE(held[0].qty, QStringLiteral("8"));
        const auto usedUp = foc().lots("1", "IT-2", "Item IT-2", &pass); // used up: what the pass took
        QCOMPARE(usedUp.size(), std::size_t(1));
        // IT-2 is listed although its stock row is gone. It is marked consumed and shows what the
        // pass took and the price of the lot.
        QVERIFY(usedUp[0].consumed);
        QCOMPARE(usedUp[0].qty, QStringLiteral("3"));
        QCOMPARE(usedUp[0].price, QStringLiteral("7"));
    }

    void focEditRoundTrips_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("unchanged") << "unchanged";
        QTest::newRow("lowered 5 to 3 gives 2 back") << "lowered";
        QTest::newRow("removed used-up line made again") << "removed";
        QTest::newRow("saved meanwhile elsewhere") << "elsewhere";
        QTest::newRow("beyond the stock") << "beyond";
    }

    void focEditRoundTrips()
    {
        QFETCH(QString, change);
        testing::Fixture f;
        // IT-1 has 7 at 2 under MRN 31. IT-2 has 4 at 5 under MRN 32, and NRGP 9 uses it up.
        const qint64 a = focLot("IT-1", 7, 2, "F/1", 31);
        focLot("IT-2", 4, 5, "F/2", 32);
        QVERIFY(foc()
                    .saveNew(NRGP, header("9"), {pick(foc(), "1", "IT-1", "5"), pick(foc(), "1", "IT-2", "4")}, "1")
                    .saved);
        // RGP 9 takes 1 more of IT-1, leaving 1 in stock. It shares the number with the NRGP and
        // must come through every edit untouched.
        QVERIFY(foc().saveNew(RGP, header("9"), {pick(foc(), "1", "IT-1", "1")}, "1").saved);
        issues::StoredPass pass;
        QCOMPARE(foc().loadForEdit(NRGP, 9, pass), GatePassEngine::Load::Loaded);
        std::vector<GatePassLine> lines = pass.lines;
        double itemOne = 1, itemTwo = 0;
        if (change == "lowered") {
            // 5 lowered to 3 gives 2 back, for 1 + 2 = 3 in stock. The amount is set to 3 at price
            // 2.
            lines[0].qty = "3";
            lines[0].amount = "6";
            itemOne = 3;
        } else if (change == "removed") {
            lines.erase(lines.begin() + 1);
            itemTwo = 4;
        } else if (change == "beyond") {
            // 6.5 is more than the 1 in stock plus the 5 the pass holds, so it is refused as a
            // shortage of IT-1.
            lines[0].qty = "6.5";
        } else if (change == "elsewhere") {
            OtherWorkstation other(f.database.path());
            // The stored pass loses its IT-2 line and the stock regains that lot, as a save from
            // elsewhere would leave them.
            other.run("DELETE FROM foc_issued_detail WHERE item_code = 'IT-2' AND type = ?", {NRGP});
            other.run("INSERT INTO stock_foc (item_code, item_descreption, qty, new_price, invoice_no, uom) "
                      "VALUES ('IT-2', 'Item IT-2', 4, 5, 'F/2', 'NOS')");
        }
        const auto out = foc().saveEdit(pass, header(), lines);
        if (change == "beyond" || change == "elsewhere") {
            // Both refusals leave the stock as found. IT-1 stays at 1, and IT-2 stays at 0, or at
            // the other connection's 4.
            QCOMPARE(out.refusal->text, change == "beyond" ? SHORTAGE + "IT-1" : msg::ChangedElsewhere);
            QCOMPARE(lotQty(a, "stock_foc"), 1.0);
            QCOMPARE(testing::value("SELECT COALESCE(SUM(qty), 0) FROM stock_foc WHERE item_code = 'IT-2'").toDouble(),
                     change == "beyond" ? 0.0 : 4.0);
            return;
        }
        QVERIFY(out.saved);
        QCOMPARE(lotQty(a, "stock_foc"), itemOne);
        QCOMPARE(testing::value("SELECT COALESCE(SUM(qty), 0) FROM stock_foc WHERE item_code = 'IT-2'").toDouble(),
                 itemTwo);
        // The remade lot takes its price and invoice from the line. Its MRN and date come from the
        // receipt that focLot stored for F/2.
        if (itemTwo > 0) // made again with its receipt's MRN and date, and its price
            QCOMPARE(db::firstRow(
                         "SELECT new_price, invoice_no, mrnno, received_date FROM stock_foc WHERE item_code = 'IT-2'"),
                     (db::Row{5.0, "F/2", 32, "2008-05-02"}));
        // Only the NRGP 9 lines change. The RGP keeps its one line of 1.
        QCOMPARE(testing::count("foc_issued_detail", "type = ? AND nrgp_no = 9", {NRGP}), change == "removed" ? 1 : 2);
        QCOMPARE(db::rows("SELECT item_code, qty FROM foc_issued_detail WHERE type = ?", {RGP}),
                 (std::vector<db::Row>{{"IT-1", 1.0}}));
    }

    // A lot used up by a pass is made again by its edit as it was, every column but its
    // quantity: before the load from the receipt that made it (an SRN lot its remarks and
    // date, a FOC lot its purchase price and value), after the load from the lot as loaded.
    void usedUpLotMadeAgainAsItWas_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("afterLoad");
        QTest::newRow("SRN, used up by the pass") << "srn" << false;
        QTest::newRow("SRN, used up after the load") << "srn" << true;
        QTest::newRow("FOC, used up by the pass") << "foc" << false;
        QTest::newRow("FOC, used up after the load") << "foc" << true;
    }

    void usedUpLotMadeAgainAsItWas()
    {
        QFETCH(QString, kind);
        QFETCH(bool, afterLoad);
        testing::Fixture f;
        const bool isSrn = kind == "srn";
        const GatePassEngine e = isSrn ? srn() : foc();
        const QString table = isSrn ? "srn_stock_faulty" : "stock_foc";
        const QString mode = isSrn ? FAULTY : "1";
        // 4 received, as the receipt made the lot.
        if (isSrn) {
            // The receipt has an OK line ("WORKS") and a FAULTY line ("BENT SHAFT") for the same
            // item. A lot remade from it must take the FAULTY line's remarks.
            db::exec("INSERT INTO srn_receipt (sno, srnno, site_id, rdate) VALUES (4, 9, 'S1', '2008-03-04')");
            db::exec(
                "INSERT INTO srn_receipt_detail (srnno, item_code, item_descreption, qty, remarks, uom, type, sno) "
                "VALUES (9, 'IT-1', 'Item IT-1', 1, 'WORKS', 'NOS', 'OK', 4), "
                "(9, 'IT-1', 'Item IT-1', 4, 'BENT SHAFT', 'NOS', 'FAULTY', 4)");
            db::exec("INSERT INTO srn_stock_faulty (item_code, item_descreption, qty, remarks, uom, type, srnno, "
                     "received_date) VALUES ('IT-1', 'Item IT-1', 4, 'BENT SHAFT', 'NOS', 'FAULTY', 9, '2008-03-04')");
        } else {
            // The receipt and the lot carry a purchase price of 5 and a new price of 5.5, so a
            // remade lot shows which of the two it took.
            db::exec("INSERT INTO foc_receipt (sno, mrnno, order_no, supplier_name, invoice_no, remarks, rdate) "
                     "VALUES (6, 31, 'PO/5', 'VENDOR', 'F/1', 'by road', '2008-05-02')");
            db::exec("INSERT INTO foc_receipt_detail (mrnno, order_no, item_code, item_descreption, qty, price, "
                     "amount, new_price, total_amount, invoice_no, uom) "
                     "VALUES (31, 'PO/5', 'IT-1', 'Item IT-1', 4, 5, 20, 5.5, 22, 'F/1', 'NOS')");
            db::exec(
                "INSERT INTO stock_foc (item_code, item_descreption, supplier_name, qty, stock_price, stock_value, "
                "new_price, invoice_no, stock_remarks, stock_order_no, uom, mrnno, received_date) VALUES "
                "('IT-1', 'Item IT-1', 'VENDOR', 4, 5, 20, 5.5, 'F/1', 'by road', 'PO/5', 'NOS', 31, '2008-05-02')");
        }
        // Reads the first row of the lot table across every column except qty, so the comparison
        // covers all that the remade lot must keep.
        auto held = [&] {
            QVariantMap m;
            const QStringList columns = schema::columnNames(table);
            const db::Row r = db::firstRow(QStringLiteral("SELECT %1 FROM %2").arg(columns.join(','), table));
            for (int i = 0; i < r.size(); ++i)
                if (columns[i] != "qty")
                    m.insert(columns[i], r[i]);
            return m;
        };
        const QVariantMap was = held();

        // 4 uses up the lot at once. 3 leaves 1, which the other connection then deletes after the
        // load.
        QVERIFY(e.saveNew(NRGP, header("1"), {pick(e, mode, "IT-1", afterLoad ? "3" : "4")}, mode).saved);
        issues::StoredPass pass;
        QCOMPARE(e.loadForEdit(NRGP, 1, pass), GatePassEngine::Load::Loaded);
        if (afterLoad) {
            // Another pass takes the last one; only the lot as loaded tells what it was.
            OtherWorkstation other(f.database.path());
            // Deleting the lot and its receipts leaves the loaded pass as the only record of what
            // the lot was.
            other.run(QStringLiteral("DELETE FROM %1").arg(table));
            other.run(isSrn ? "DELETE FROM srn_receipt_detail" : "DELETE FROM foc_receipt_detail");
            other.run(isSrn ? "DELETE FROM srn_receipt" : "DELETE FROM foc_receipt");
        }
        // Either way no lot row exists before the edit.
        QCOMPARE(testing::count(table), 0);
        std::vector<GatePassLine> lines = pass.lines;
        lines[0].qty = "2";
        QVERIFY(e.saveEdit(pass, header(), lines).saved);
        // Before the load, 4 come back and 2 are taken: 2. After it, the 3 loaded come back and 2
        // are taken: 1.
        QCOMPARE(testing::value(QStringLiteral("SELECT qty FROM %1").arg(table)).toDouble(), afterLoad ? 1.0 : 2.0);
        QCOMPARE(held(), was);
    }

    // A typed requested quantity is stored at the stored scale, as the quantity is, by the
    // new save and the edit save of each kind with one (the FOC lines have none); one
    // that is 0 at that scale is 0, neither a speck nor below 0.
    void requestedQuantityStoredAtTheStoredScale_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("typed");
        // The stored column holds a number, or "null" when no value is expected, or "refused" when
        // the save must fail.
        QTest::addColumn<QString>("stored"); // "null": none stored; "refused"
        const struct {
            const char *name, *typed, *stored;
        } cases[] = {
            {"a speck", "0.000000001", "0"},
            {"a speck below 0", "-0.0000000001", "0"},
            {"rounded to the scale", "1.23456789", "1.234568"},
            {"half a millionth", "0.0000005", "0.000001"},
            {"with an exponent", " 1E3 ", "1000"},
            {"0", "0", "0"},
            {"empty", "", "null"},
            {"below 0", "-0.001", "refused"},
        };
        // Fresh and SRN only, each with the eight cases, 16 rows. FOC lines have no requested
        // quantity.
        for (const QString kind : {"fresh", "srn"})
            for (const auto& c : cases)
                QTest::newRow(qPrintable(kind + ", " + c.name)) << kind << QString(c.typed) << QString(c.stored);
    }

    void requestedQuantityStoredAtTheStoredScale()
    {
        QFETCH(QString, kind);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        testing::Fixture f;
        const bool isSrn = kind == "srn";
        const GatePassEngine e = isSrn ? srn() : GatePassEngine(issues::freshGatePass());
        const QString detail = isSrn ? "srn_issued_detail" : "fresh_issued_detail";
        if (isSrn)
            srnLot("stock_srn", "IT-1", 5, 9);
        else
            freshLot("IT-1", "Item IT-1", 5, 3, "INV/1");
        auto storedQtyr = [&] { return testing::value(QStringLiteral("SELECT qtyr FROM %1").arg(detail)); };

        // The line issues 2 of the lot of 5. Only its requested quantity varies between rows.
        GatePassLine l = pick(e, "1", "IT-1", "2");
        l.qtyr = typed;
        const auto out = e.saveNew(NRGP, header("1"), {l}, "1");
        if (stored == "refused") {
            QVERIFY(!out.saved);
            QCOMPARE(out.refusal->text, msg::qtyrBelowZero(1));
            return;
        }
        QVERIFY(out.saved);
        QCOMPARE(storedQtyr().isNull(), stored == "null");
        // For "null", both sides read 0, since the string "null" and a null QVariant both convert
        // to 0. The isNull check above is what tells the two apart.
        QCOMPARE(storedQtyr().toDouble(), stored.toDouble());

        // Typed again over the loaded line.
        issues::StoredPass pass;
        QCOMPARE(e.loadForEdit(NRGP, 1, pass), GatePassEngine::Load::Loaded);
        std::vector<GatePassLine> lines = pass.lines;
        // The same typed value over the loaded line must be stored the same way by the edit save.
        lines[0].qtyr = typed;
        QVERIFY(e.saveEdit(pass, header(), lines).saved);
        QCOMPARE(storedQtyr().isNull(), stored == "null");
        QCOMPARE(storedQtyr().toDouble(), stored.toDouble());
    }

    // An opening-stock lot (100 at 20, value 2000, remarks "os cable") used up and then
    // given back by an edit that drops its line. Before the load it has left no record but
    // the pass's line: it is made again at its value, quantity times price, without the
    // remarks that nothing kept. After the load it is made again as loaded, remarks and
    // all. Neither takes the MRN, date or remarks of a receipt whose invoice reads "N/A".
    void openingLotGivenBackKeepsItsValue_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("afterLoad");
        QTest::addColumn<bool>("receiptNA");
        QTest::newRow("fresh, used up by the pass") << "fresh" << false << false;
        QTest::newRow("fresh, used up by the pass, a receipt of invoice N/A") << "fresh" << false << true;
        QTest::newRow("fresh, used up after the load, a receipt of invoice N/A") << "fresh" << true << true;
        QTest::newRow("FOC, used up by the pass, a receipt of invoice N/A") << "foc" << false << true;
        QTest::newRow("FOC, used up after the load") << "foc" << true << false;
        QTest::newRow("SRN, used up by the pass") << "srn" << false << false;
        QTest::newRow("SRN, used up after the load") << "srn" << true << false;
    }

    void openingLotGivenBackKeepsItsValue()
    {
        QFETCH(QString, kind);
        QFETCH(bool, afterLoad);
        QFETCH(bool, receiptNA);
        testing::Fixture f;
        // Fresh gets its engine built inline; FOC and SRN use the helpers.
        const GatePassEngine e = kind == "fresh" ? GatePassEngine(issues::freshGatePass())
            : kind == "foc"                      ? foc()
                                                 : srn();
        const QString table = kind == "fresh" ? "stock_fresh" : kind == "foc" ? "stock_foc" : "stock_srn";
        // The remarks column of the lot table is "remarks" for SRN and "stock_remarks" for the
        // other two.
        const QString remarks = kind == "srn" ? "remarks" : "stock_remarks";
        const QString mode = "1";
        masters::OpeningEntry opening;
        opening.kind = kind == "fresh" ? masters::OpeningKind::Fresh
            : kind == "foc"            ? masters::OpeningKind::Foc
                                       : masters::OpeningKind::Srn;
        opening.itemCode = "IT-1";
        opening.description = "Item IT-1";
        opening.uom = "NOS";
        opening.quantity = "100";
        // The SRN entry puts "100" and "0" in these two fields. The others have price 20 and
        // amount 2000, which is 100 at 20.
        opening.priceOrOk = kind == "srn" ? "100" : "20";
        opening.amountOrFaulty = kind == "srn" ? "0" : "2000";
        opening.remarks = "os cable";
        // An empty result from the check means the entry is accepted, so the save that follows
        // stores it.
        QVERIFY(masters::checkOpening(opening).isEmpty());
        masters::saveOpening(opening, false);
        // A receipt of the same item under invoice "N/A", with MRN 50, remarks "not ours" and its
        // own date. The lot given back must not take any of these.
        if (receiptNA) {
            const QString receipt = kind == "fresh" ? "fresh_receipt" : "foc_receipt";
            db::exec(QStringLiteral("INSERT INTO %1 (sno, mrnno, supplier_name, order_no, invoice_no, remarks, rdate) "
                                    "VALUES (5, 50, 'VENDOR', 'PO/9', 'N/A', 'not ours', '2009-01-01')")
                         .arg(receipt));
            // %1_detail names the detail table of the same receipt, fresh_receipt_detail or
            // foc_receipt_detail.
            db::exec(QStringLiteral("INSERT INTO %1_detail (mrnno, item_code, item_descreption, qty, price, amount, "
                                    "new_price, invoice_no, uom) VALUES (50, 'IT-1', 'Item IT-1', 1, 7, 7, 7, 'N/A', "
                                    "'NOS')")
                         .arg(receipt));
        }
        // Another item the pass keeps.
        if (kind == "srn")
            srnLot("stock_srn", "IT-2", 5, 9);
        else if (kind == "foc")
            focLot("IT-2", 5, 3, "F/2");
        else
            freshLot("IT-2", "Item IT-2", 5, 3, "INV/2");
        auto held = [&] {
            QVariantMap m;
            const QStringList columns = schema::columnNames(table);
            const db::Row r = db::firstRow(
                QStringLiteral("SELECT %1 FROM %2 WHERE item_code = 'IT-1'").arg(columns.join(','), table));
            for (int i = 0; i < r.size(); ++i)
                if (columns[i] != "qty")
                    m.insert(columns[i], r[i]);
            return m;
        };
        // Snapshot of the opening lot before any pass. It is compared with the remade lot at the
        // end.
        const QVariantMap was = held();
        QCOMPARE(was.value(remarks), QVariant("os cable"));

        // 100 uses the lot up at once. 60 leaves 40, which the other connection deletes after the
        // load.
        const QString took = afterLoad ? "60" : "100";
        QVERIFY(e.saveNew(NRGP, header("1"), {pick(e, mode, "IT-1", took), pick(e, mode, "IT-2", "1")}, mode).saved);
        issues::StoredPass pass;
        QCOMPARE(e.loadForEdit(NRGP, 1, pass), GatePassEngine::Load::Loaded);
        if (afterLoad) // another workstation takes the other 40
            OtherWorkstation(f.database.path())
                .run(QStringLiteral("DELETE FROM %1 WHERE item_code = 'IT-1'").arg(table));
        QCOMPARE(testing::count(table, "item_code = 'IT-1'"), 0);
        std::vector<GatePassLine> lines = pass.lines;
        // The IT-1 line is dropped, so everything it took comes back. IT-2 keeps the pass from
        // being left with no line.
        lines.erase(lines.begin());
        QVERIFY(e.saveEdit(pass, header(), lines).saved);

        // Only what the pass took comes back: 100, or 60 when the 40 went elsewhere.
        QCOMPARE(testing::value(QStringLiteral("SELECT qty FROM %1 WHERE item_code = 'IT-1'").arg(table)).toDouble(),
                 took.toDouble());
        QVariantMap now = held(), expected = was;
        // Before the load no record kept the remarks, so the remade lot has none. All other
        // columns must still match the snapshot.
        if (!afterLoad) { // nothing kept the remarks of a lot used up before the load
            QVERIFY(now.take(remarks).isNull());
            expected.remove(remarks);
        }
        QCOMPARE(now, expected);
        // The value stays 2000 even when only 60 come back after the load, because it is taken
        // from the lot as loaded.
        if (kind != "srn")
            QCOMPARE(now.value("stock_value").toDouble(), 2000.0);
    }
};

QTEST_MAIN(SrnFocGatePassTest)
#include "srn_foc_gate_pass_test.moc"
