// The transfer-note engine on a real database file: the save checks of each kind, the
// numbering and the copy of the previous note, the lines offered per site, the tags
// left on the moved gate-pass lines, all-or-nothing saves and the printed notes.

#include "data/schema.h"
#include "data/sql.h"
#include "printing/printing.h"
#include "tests/common/test_support.h"
#include "tests/transfers/transfer_fixtures.h"
#include "transfers/transfer_notes.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <functional>

using namespace transfers;
using fixtures::kNrgp;
using fixtures::kRgp;

namespace {

// The three kinds that tests loop over when every kind must behave the same way.
const TransferKind* const kKinds[] = {&freshTransfer(), &srnTransfer(), &focTransfer()};

// Returns the stn_no column of the kind's source-detail table for the row matching `where`. This
// is the tag a saved note leaves on each gate-pass line it moved.
QString tagOf(const TransferKind& k, const QString& where)
{
    return testing::value(QStringLiteral("SELECT stn_no FROM %1 WHERE %2").arg(k.sourceDetail, where)).toString();
}

} // namespace

// Each slot builds its own testing::Fixture, so the tables start empty in every test. Kinds looped
// over inside one slot share that database, which is why later kinds' assertions count rows per
// kind table.
class TransferNotesTest : public QObject {
    Q_OBJECT

private slots:
    void checksInTheirOrderPerKind();
    void numberingAndPrefill();
    void numberTakenMeanwhileByAnotherConnection();
    void tagsPerKind();
    void movesAtMostWhatEarlierNotesLeft();
    void focTagOncePerInvoice();
    void linesAndTagsFollowSiteAndGatePassType();
    void failureMidSaveLeavesNothing();
    void storedColumnsAndPrintedNotes();
    void linesStoreTheirIssuedLinesPrice();
    void amountIsRoundedToTheCentOnce();
};

// Each case takes fixtures::note(), which passes every check, applies exactly one change, and
// expects check() to refuse with that kind's text and icon. That pins which check fires first.
void TransferNotesTest::checksInTheirOrderPerKind()
{
    testing::Fixture f;
    using Change = std::function<void(TransferNote&)>;
    // Appends a second line (item SW on gate pass 6), so a failing quantity check has to name row
    // 2, not row 1.
    auto row2 = [](const QString& qty, double limit = 10) {
        return [=](TransferNote& n) { n.lines.push_back(fixtures::line(QStringLiteral("SW"), qty, 6, limit)); };
    };
    // Clearing both site ids makes the two sites equal. The fresh kind reports this before its
    // fill check, while the expected texts show each kind wording it in its own way.
    const Change bothSitesEmpty = [](TransferNote& n) {
        n.header[QStringLiteral("issued_by")] = QString();
        n.header[QStringLiteral("site_id")] = QString();
        n.header[QStringLiteral("stn_no")] = QString();
    };
    const Change noName = [](TransferNote& n) { n.header[QStringLiteral("site_name")] = QString(); };
    const Change noDate = [](TransferNote& n) { n.header[QStringLiteral("issued_date")] = QString(); };
    const Change badDate = [](TransferNote& n) { n.header[QStringLiteral("req_date")] = QStringLiteral("31/31/2026"); };
    const Change firstRowBlank = [](TransferNote& n) { n.lines.insert(n.lines.begin(), TransferLine{}); };
    // Leaves one blank line, so the note has a line but no item in it.
    const Change noLines = [](TransferNote& n) { n.lines = {TransferLine{}}; };
    const Change duplicate = [](TransferNote& n) { n.lines.push_back(n.lines.front()); };
    const Change otherInvoice = [](TransferNote& n) {
        n.lines.push_back(n.lines.front());
        n.lines.back().invoice = QStringLiteral("INV2");
    };
    const Change noPrice = [](TransferNote& n) { n.lines.front().price = QString(); };
    const Change noUom = [](TransferNote& n) { n.lines.front().uom = QString(); };
    const Change codeOnly = [](TransferNote& n) { n.lines.front().description = QString(); };
    // A line with no source counts as typed rather than picked from an issued line.
    const Change notPicked = [](TransferNote& n) { n.lines.front().source.reset(); };
    const Change badRqty = [](TransferNote& n) { n.lines.front().rqty = QStringLiteral("two"); };
    const Change rqtyBelowZero = [](TransferNote& n) { n.lines.front().rqty = QStringLiteral("-1"); };

    const QString fillFresh = QStringLiteral("Please Fill Nrgp No. & Issued To Detail's");
    // The icon defaults to Information, the icon most refusals use; cases that expect Warning or
    // Error name it.
    struct Case {
        const TransferKind& kind;
        const char* what;
        Change change;
        QString text;
        ui::Icon icon = ui::Icon::Information;
    };
    const Case cases[] = {
        // The kind's own checks, in their order.
        {freshTransfer(), "both sites empty before the fill check", bothSitesEmpty,
         QStringLiteral("Both Site's Not Same")},
        {freshTransfer(), "receiving site's name", noName, fillFresh},
        {freshTransfer(), "transfer date", noDate, QStringLiteral("Please Fill Issued Date ")},
        {freshTransfer(), "row 1 blank, row 2 filled", firstRowBlank, QStringLiteral("Please Select Any Item")},
        {freshTransfer(), "quantity empty", row2(QString()), QStringLiteral("Please Fill Quantity")},
        {freshTransfer(), "quantity 0.0", row2(QStringLiteral("0.0")), QStringLiteral("Quantity SHOULD NOT BE 0")},
        {freshTransfer(), "same gate-pass line twice", duplicate, QStringLiteral("Duplicate NRGP No.")},
        {srnTransfer(), "both sites empty", bothSitesEmpty, QStringLiteral("Same Site not Allowed")},
        {srnTransfer(), "receiving site's name", noName, QStringLiteral("Please Fill Nrgp/RGP No. And issue Detail's")},
        {srnTransfer(), "quantity 0 in row 2 too", row2(QStringLiteral("0")), QStringLiteral("Qty Should Not 0")},
        {srnTransfer(), "same gate-pass line twice", duplicate, QStringLiteral("Duplicate ITEM CODE")},
        {srnTransfer(), "a note without lines", noLines, QStringLiteral("Please Select Any Item")},
        {focTransfer(), "both sites empty", bothSitesEmpty, QStringLiteral("SAME SITE NOT ALLOWED"), ui::Icon::Warning},
        {focTransfer(), "receiving site's name", noName, fillFresh},
        {focTransfer(), "row 1 blank", firstRowBlank, QStringLiteral("Please Select Any Item")},
        {focTransfer(), "same line and invoice twice", duplicate, QStringLiteral("Duplicate Invoice No.")},
        // The checks every kind shares, naming the row.
        {freshTransfer(), "quantity above the row's own limit", row2(QStringLiteral("7.5"), 7),
         QStringLiteral("Quantity is Greater then Receipt In Row 2")},
        {focTransfer(), "quantity that is no number", row2(QStringLiteral("5abc")),
         QStringLiteral("Please Fill Correct Quantity In Row 2")},
        {srnTransfer(), "negative quantity", row2(QStringLiteral("-2")),
         QStringLiteral("Please Fill Correct Quantity In Row 2")},
        {freshTransfer(), "a row the save would skip: no unit price", noPrice,
         QStringLiteral("Please Fill Unit Price In Row 1")},
        {srnTransfer(), "a row the save would skip: no unit", noUom, QStringLiteral("Please Fill UOM In Row 1")},
        {focTransfer(), "code without description", codeOnly,
         QStringLiteral("Please Fill Item Code And Description In Row 1")},
        {freshTransfer(), "typed line, not picked", notPicked, QStringLiteral("Please Pick The Issued Line In Row 1")},
        {srnTransfer(), "requested quantity no number", badRqty, QStringLiteral("Please Fill Correct RQTY In Row 1")},
        {freshTransfer(), "requested quantity below 0", rqtyBelowZero,
         QStringLiteral("Please Fill Correct RQTY In Row 1")},
        {focTransfer(), "quantity 0 at the stored scale in row 2", row2(QStringLiteral("0.0000000001")),
         QStringLiteral("Quantity SHOULD NOT BE 0")},
        {freshTransfer(), "a date box holding no date", badDate, QStringLiteral("Please Fill Correct Date"),
         ui::Icon::Error},
        {srnTransfer(), "an item code holding a zero-width space",
         [](TransferNote& n) { n.lines[0].code += QChar(0x200B); },
         QStringLiteral("Item Code In Row 1 holds a character that does not show (a tab, a control character or an "
                        "invisible formatting character). Please type it again without it."),
         ui::Icon::Error},
        {freshTransfer(), "a site id holding an ideographic space",
         [](TransferNote& n) { n.header[QStringLiteral("site_id")] = QStringLiteral("S\u30001"); },
         QStringLiteral("Site ID holds a space other than the ordinary one (a no-break, wide or thin space). Please "
                        "type it again with ordinary spaces only."),
         ui::Icon::Error},
    };
    // A fresh note per case keeps one change from affecting the next; `what` labels a failure with
    // the kind's header table and the case.
    for (const Case& c : cases) {
        TransferNote n = fixtures::note();
        c.change(n);
        const auto r = TransferNotes(c.kind).check(n);
        const QByteArray what = (c.kind.headerTable + QStringLiteral(": ") + QLatin1String(c.what)).toUtf8();
        // check() returns an empty result when the note passes and a refusal with text and icon
        // when it does not.
        QVERIFY2(r, what.constData());
        QCOMPARE(r->text, c.text);
        QVERIFY2(r->icon == c.icon, what.constData());
    }

    // What passes: the same item from two invoices (FOC), a quantity at its limit.
    for (const TransferKind* k : kKinds)
        QVERIFY(!TransferNotes(*k).check(fixtures::note()));
    // The same item on one gate pass from a second invoice is no duplicate for FOC, since the
    // duplicate check there is keyed on the invoice too.
    TransferNote n = fixtures::note();
    otherInvoice(n);
    QVERIFY(!TransferNotes(focTransfer()).check(n));
    n = fixtures::note();
    // A quantity equal to its limit of 10 passes, so the limit is inclusive.
    n.lines.front().qty = QStringLiteral("10");
    QVERIFY(!TransferNotes(freshTransfer()).check(n));
    // A limit worked out as 0.3 less 0.1 is 0.2 exactly.
    n.lines.front().qty = QStringLiteral("0.2");
    // In doubles 0.3 - 0.1 comes out a little under 0.2. The check passing with quantity 0.2 shows
    // that the conversion to the exact decimal brings it back to 0.2.
    n.lines.front().source->limit = exact::Dec::fromDouble(0.3 - 0.1);
    QVERIFY(!TransferNotes(freshTransfer()).check(n));
}

// Run per kind on one database, each kind writing its own header table.
void TransferNotesTest::numberingAndPrefill()
{
    testing::Fixture f;
    for (const TransferKind* k : kKinds) {
        const TransferNotes notes(*k);
        // An empty table leaves the number to the clerk; a number that is no whole
        // number from 1 on is refused and nothing is stored.
        QVERIFY(!notes.proposeNumber());
        // With no notes stored there is nothing to copy the transport details from.
        QVERIFY(notes.previousTransport(-1, kNrgp).isEmpty());
        fixtures::gatePass(*k, 5, kNrgp, QStringLiteral("A"));
        fixtures::issuedLine(*k, 5, kNrgp, QStringLiteral("CBL"), 10);
        // Non-numeric text, zero, a fraction and empty text are all refused. Only non-empty input
        // is checked against the kind's numberRefused text, because an empty number may be refused
        // by an earlier check with other words.
        for (const char* bad : {"abc", "0", "1.5", ""}) {
            const SaveOutcome out = notes.save(fixtures::note(QLatin1String(bad)));
            QVERIFY(!out.saved);
            if (*bad)
                QCOMPARE(out.refusal->text, k->numberRefused);
        }
        QCOMPARE(testing::count(k->headerTable), 0);
        // On an empty table the typed number is used as it is.
        QCOMPARE(notes.save(fixtures::note(QStringLiteral("40"))).number, 40);

        // Note 41 of the other type: the next is 42; the fresh and FOC notes copy the
        // transport details only from a note of their own type, the SRN note from any.
        db::exec(QStringLiteral("INSERT INTO %1 (stn_no, type, vehicle_no, remarks) VALUES (41, ?, 'DL-1', NULL)")
                     .arg(k->headerTable),
                 {kRgp});
        // The next number is one past the highest stored note, whatever the type of that note: RGP
        // note 41 gives 42.
        QCOMPARE(*notes.proposeNumber(), 42);
        const QStringList previous = notes.previousTransport(41, kNrgp);
        if (k->prefillOfNoteType) {
            QVERIFY(previous.isEmpty());
            QCOMPARE(notes.previousTransport(40, kNrgp).value(0), QStringLiteral("HR-55 1234"));
        } else {
            // A kind that copies from any note returns seven fields for note 41: its vehicle
            // "DL-1", then six empty values.
            QCOMPARE(previous, QStringList({QStringLiteral("DL-1"), {}, {}, {}, {}, {}, {}}));
        }
        // The number shown at Add New does not hold once the table has moved on.
        QCOMPARE(notes.save(fixtures::note(QStringLiteral("40"))).number, 42);
    }
}

// A second connection takes the number shown to the clerk between the proposal and the save. The
// save must skip to the next number and tag the gate-pass line with that number, not the one
// shown.
void TransferNotesTest::numberTakenMeanwhileByAnotherConnection()
{
    testing::Fixture f;
    const TransferKind& k = freshTransfer();
    const TransferNotes notes(k);
    fixtures::gatePass(k, 5, kNrgp, QStringLiteral("A"));
    fixtures::issuedLine(k, 5, kNrgp, QStringLiteral("CBL"), 10);
    db::exec(QStringLiteral("INSERT INTO stn_issued_fresh (stn_no, type) VALUES (41, ?)"), {kNrgp});
    const qint64 shown = *notes.proposeNumber();
    QCOMPARE(shown, 42);
    {
        // A separate named connection to the same database file writes outside TransferNotes' own
        // connection.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        other.setDatabaseName(f.database.path());
        QVERIFY(other.open());
        QVERIFY(QSqlQuery(other).exec(QStringLiteral("INSERT INTO stn_issued_fresh (stn_no, type) VALUES (42, 'X')")));
        other.close();
    }
    // Removed only after the block has ended, so that no QSqlDatabase handle still uses the
    // connection when Qt drops it.
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
    const SaveOutcome out = notes.save(fixtures::note(QString::number(shown)));
    QVERIFY(out.saved);
    QCOMPARE(out.number, 43);
    // The other connection's note 42 stays untouched, and the new note's line is stored under 43.
    QCOMPARE(testing::count(QStringLiteral("stn_issued_fresh"), QStringLiteral("stn_no = 42")), 1);
    QCOMPARE(testing::count(QStringLiteral("stn_issued_detail_fresh"), QStringLiteral("stn_no = 43")), 1);
    // The fresh kind's tag format puts a comma before the number and a space after it.
    QCOMPARE(tagOf(k, QStringLiteral("nrgp_no = 5")), QStringLiteral(",43 "));
}

// Each kind appends tags in its own format; the expected strings below spell them out.
void TransferNotesTest::tagsPerKind()
{
    testing::Fixture f;
    // Each kind saves note 12 (typed into an empty table), then note 15. Gate pass 5
    // holds two lines of the same item with different invoices, one already tagged:
    // each line gets its own tag, none overwrites the other's.
    struct Case {
        const TransferKind& kind;
        // An existing tag already on the second issued line (invoice INV2) before note 12 is
        // saved.
        QVariant before;    // the tagged line's tag before note 12
        QString afterFirst; // the line without a tag after note 12
        // The INV2 line's tag after note 12. Fresh and SRN append to it ("7 " becomes "7 ,12 "),
        // while FOC leaves it as it was, since its note names invoice INV1.
        QString taggedAfterFirst;
        // The untagged INV1 line's tag after notes 12 and 15, showing the second number appended
        // to the first.
        QString afterBoth;
    };
    const Case cases[] = {
        {freshTransfer(), QStringLiteral(",3 "), QStringLiteral(",12 "), QStringLiteral(",3 ,12 "),
         QStringLiteral(",12 ,15 ")},
        {srnTransfer(), QStringLiteral("7 "), QStringLiteral("12 "), QStringLiteral("7 ,12 "),
         QStringLiteral("12 ,15 ")},
        // FOC lines of other invoices are sources of their own: the tagged line is not the note's.
        {focTransfer(), QStringLiteral("12"), QStringLiteral("12"), QStringLiteral("12"), QStringLiteral("12,15")},
    };
    for (const Case& c : cases) {
        const TransferNotes notes(c.kind);
        fixtures::gatePass(c.kind, 5, kNrgp, QStringLiteral("A"));
        fixtures::issuedLine(c.kind, 5, kNrgp, QStringLiteral("CBL"), 10, {}, QStringLiteral("INV1"));
        fixtures::issuedLine(c.kind, 5, kNrgp, QStringLiteral("CBL"), 10, c.before, QStringLiteral("INV2"));
        // The first inserted line (INV1, untagged) and the last one (INV2, tagged) are told apart
        // by rowid.
        const QString fresh = QStringLiteral("rowid = (SELECT MIN(rowid) FROM %1)").arg(c.kind.sourceDetail);
        const QString tagged = QStringLiteral("rowid = (SELECT MAX(rowid) FROM %1)").arg(c.kind.sourceDetail);

        QVERIFY(notes.save(fixtures::note(QStringLiteral("12"))).saved);
        QCOMPARE(tagOf(c.kind, fresh), c.afterFirst);
        QCOMPARE(tagOf(c.kind, tagged), c.taggedAfterFirst);

        // Header 14 makes the next save number 15 = 14 + 1, even though fixtures::note() types
        // "1".
        db::exec(QStringLiteral("INSERT INTO %1 (stn_no) VALUES (14)").arg(c.kind.headerTable));
        QCOMPARE(notes.save(fixtures::note()).number, 15);
        QCOMPARE(tagOf(c.kind, fresh), c.afterBoth);
    }
    // FOC: an empty tag is present, so it is appended to.
    const TransferKind& foc = focTransfer();
    fixtures::gatePass(foc, 6, kNrgp, QStringLiteral("A"));
    // An empty string differs from NULL here: FOC appends to it as to any tag, giving ",16" rather
    // than "16".
    fixtures::issuedLine(foc, 6, kNrgp, QStringLiteral("SW"), 3, QStringLiteral(""));
    TransferNote n = fixtures::note();
    n.lines = {fixtures::line(QStringLiteral("SW"), QStringLiteral("3"), 6, 3)};
    // This kind's header table holds 12, 14 and 15 from the loop above, so the save takes 16.
    QCOMPARE(TransferNotes(foc).save(n).number, 16);
    QCOMPARE(tagOf(foc, QStringLiteral("nrgp_no = 6")), QStringLiteral(",16"));
}

// A gate-pass line can be moved in parts, but never beyond what is left of it. The save re-reads
// that balance and does not trust the limit the row was picked with.
void TransferNotesTest::movesAtMostWhatEarlierNotesLeft()
{
    testing::Fixture f;
    for (const TransferKind* k : kKinds) {
        const TransferNotes notes(*k);
        const QByteArray what = k->headerTable.toUtf8();
        // What the picker offers of the NRGP line, and of the RGP line.
        auto offeredOf = [&](const QString& type) {
            std::vector<IssuedLine> out;
            for (const IssuedLine& l : notes.issuedLines(QStringLiteral("CBL"), QStringLiteral("CBL DESC"),
                                                         QStringLiteral("A"), type, QStringLiteral("OK")))
                if (l.type == type)
                    out.push_back(l);
            return out;
        };
        auto offered = [&] { return offeredOf(kNrgp); };
        auto noteOf = [](const QString& qty, double limit) {
            TransferNote n = fixtures::note();
            n.lines = {fixtures::line(QStringLiteral("CBL"), qty, 5, limit)};
            return n;
        };
        // NRGP 5 issued 10; an RGP line of the item stays apart (SRN passes number both
        // types in one series, the others each type in its own).
        const qint64 rgp = k->linesOfNoteType ? 5 : 6;
        fixtures::gatePass(*k, 5, kNrgp, QStringLiteral("A"));
        fixtures::issuedLine(*k, 5, kNrgp, QStringLiteral("CBL"), 10);
        fixtures::gatePass(*k, rgp, kRgp, QStringLiteral("A"));
        fixtures::issuedLine(*k, rgp, kRgp, QStringLiteral("CBL"), 3);

        // Note A moves 4 of 10.
        QVERIFY2(notes.save(noteOf(QStringLiteral("4"), 10)).saved, what.constData());
        // After 4 of 10 have moved, the same line is offered again with 6 left, both as display
        // text and as an exact decimal.
        const auto left = offered();
        QCOMPARE(left.size(), std::size_t(1));
        QCOMPARE(left[0].qty, QStringLiteral("6"));
        QCOMPARE(left[0].left, exact::Dec::fromUnits(6'000'000));

        // Note B: 7 is refused at the picked row limit, and at the save when the row was
        // picked before note A was stored.
        QCOMPARE(notes.check(noteOf(QStringLiteral("7"), left[0].left.toDouble()))->text, msg::RowOverLimit.arg(1));
        // Picked before note A with the old limit of 10, check() lets 7 through. The save then
        // refuses, naming row 1 and the 6 actually left, and stores no line.
        const SaveOutcome stale = notes.save(noteOf(QStringLiteral("7"), 10));
        QVERIFY2(!stale.saved, what.constData());
        QCOMPARE(stale.refusal->text, msg::RowMovedMeanwhile.arg(1).arg(QStringLiteral("6")));
        QCOMPARE(testing::count(k->detailTable), 1);

        // 0.1 + 0.2 of it, then the 5.7 left: moved whole, the line is no longer offered.
        QVERIFY(notes.save(noteOf(QStringLiteral("0.1"), 6)).saved);
        QVERIFY(notes.save(noteOf(QStringLiteral("0.2"), 5.9)).saved);
        QCOMPARE(offered().at(0).qty, QStringLiteral("5.7"));
        // Moving the last 5.7 brings the balance to zero, and a line with nothing left is no
        // longer offered.
        QVERIFY(notes.save(noteOf(QStringLiteral("5.7"), 5.7)).saved);
        QVERIFY2(offered().empty(), what.constData());
        // The RGP line of the same item keeps its full 3, so balances stay separate by gate-pass
        // type.
        QCOMPARE(offeredOf(kRgp).size(), std::size_t(1));
        QCOMPARE(offeredOf(kRgp)[0].qty, QStringLiteral("3"));
        // Even a tiny quantity with a stale limit is refused once nothing is left, and the message
        // reports 0.
        QCOMPARE(notes.save(noteOf(QStringLiteral("0.001"), 10)).refusal->text,
                 msg::RowMovedMeanwhile.arg(1).arg(QStringLiteral("0")));
    }
}

// A FOC note that moves the same item from both invoices of one gate pass must tag each invoice's
// line exactly once. It must also keep each invoice's balance apart.
void TransferNotesTest::focTagOncePerInvoice()
{
    testing::Fixture f;
    // One FOC pass issued the same item under two invoices; a note moves from both.
    const TransferKind& k = focTransfer();
    const TransferNotes notes(k);
    fixtures::gatePass(k, 5, kNrgp, QStringLiteral("A"));
    fixtures::issuedLine(k, 5, kNrgp, QStringLiteral("CBL"), 10, {}, QStringLiteral("INV1"));
    fixtures::issuedLine(k, 5, kNrgp, QStringLiteral("CBL"), 10, {}, QStringLiteral("INV2"));
    TransferNote n = fixtures::note(QStringLiteral("15"));
    n.lines.push_back(fixtures::line(QStringLiteral("CBL"), QStringLiteral("10"), 5, 10));
    n.lines.back().invoice = QStringLiteral("INV2");
    QVERIFY(notes.save(n).saved);
    QCOMPARE(tagOf(k, QStringLiteral("invoice_no = 'INV1'")), QStringLiteral("15"));
    QCOMPARE(tagOf(k, QStringLiteral("invoice_no = 'INV2'")), QStringLiteral("15"));

    // Each invoice keeps its own balance: INV2 was moved whole, INV1 has 6 left.
    const auto left =
        notes.issuedLines(QStringLiteral("CBL"), QStringLiteral("CBL DESC"), QStringLiteral("A"), kNrgp, {});
    QCOMPARE(left.size(), std::size_t(1));
    QCOMPARE(left[0].invoice, QStringLiteral("INV1"));
    QCOMPARE(left[0].qty, QStringLiteral("6"));
    n = fixtures::note();
    n.lines.front().qty = QStringLiteral("6");
    // 6 from INV1 takes note 16, and only INV1's tag gains ",16", without the space the fresh kind
    // adds.
    QCOMPARE(notes.save(n).number, 16);
    QCOMPARE(tagOf(k, QStringLiteral("invoice_no = 'INV1'")), QStringLiteral("15,16"));
    QCOMPARE(tagOf(k, QStringLiteral("invoice_no = 'INV2'")), QStringLiteral("15"));
}

// Only the fresh and SRN kinds are covered, the two whose gate passes are created here with the
// same number 5 for both types.
void TransferNotesTest::linesAndTagsFollowSiteAndGatePassType()
{
    testing::Fixture f;
    // NRGP 5 went to site A, RGP 5 to site B, each with a line of the same item.
    for (const TransferKind* k : {&freshTransfer(), &srnTransfer()}) {
        const TransferNotes notes(*k);
        fixtures::gatePass(*k, 5, kNrgp, QStringLiteral("A"), QStringLiteral("111"));
        fixtures::gatePass(*k, 5, kRgp, QStringLiteral("B"));
        fixtures::issuedLine(*k, 5, kNrgp, QStringLiteral("CBL"), 4);
        fixtures::issuedLine(*k, 5, kRgp, QStringLiteral("CBL"), 9);

        QCOMPARE(notes.itemCodes(QStringLiteral("A"), kNrgp, QStringLiteral("OK")), QStringList{QStringLiteral("CBL")});
        QCOMPARE(notes.descriptions(QStringLiteral("CBL"), QStringLiteral("A"), kNrgp, QStringLiteral("OK")),
                 QStringList{QStringLiteral("CBL DESC")});
        const auto offered = notes.issuedLines(QStringLiteral("CBL"), QStringLiteral("CBL DESC"), QStringLiteral("A"),
                                               kNrgp, QStringLiteral("OK"));
        QCOMPARE(offered.size(), std::size_t(1));
        QCOMPARE(offered[0].qty, QStringLiteral("4"));
        QCOMPARE(offered[0].type, kNrgp);
        // Only kinds with a status column filter by it: SRN finds nothing under FAULTY, while
        // fresh still lists CBL.
        QVERIFY(notes.itemCodes(QStringLiteral("A"), kNrgp, QStringLiteral("FAULTY")).isEmpty() == k->hasStatus);
        // The phone comes from the gate pass created for site A.
        QCOMPARE(notes.site(QStringLiteral("A"))->phone, QStringLiteral("111"));

        // The save tags site A's NRGP line only.
        QVERIFY(notes.save(fixtures::note()).saved);
        // Exactly one issued line is tagged, and it is the NRGP one of site A, not the RGP line of
        // site B.
        QCOMPARE(testing::count(k->sourceDetail, QStringLiteral("stn_no IS NOT NULL")), 1);
        QCOMPARE(testing::count(k->sourceDetail, QStringLiteral("stn_no IS NOT NULL AND type = ?"), {kNrgp}), 1);

        // A line of another site's gate pass (the Transfer By site changed after the
        // pick) is refused, and nothing of the note is stored.
        TransferNote moved = fixtures::note();
        // The row names RGP gate pass 5, which went to site B, while the note is sent from site A.
        moved.lines = {fixtures::line(QStringLiteral("CBL"), QStringLiteral("2"), 5, 9, kRgp)};
        const SaveOutcome out = notes.save(moved);
        QVERIFY(!out.saved);
        QCOMPARE(out.refusal->text, msg::RowNotIssued.arg(1));
        // Both tables still hold only the one note saved just before, so the refused note wrote no
        // header and no line.
        QCOMPARE(testing::count(k->headerTable), 1);
        QCOMPARE(testing::count(k->detailTable), 1);
    }
}

// The hook makes the second INSERT into the kind's detail table throw, half way through a save of
// two lines. The counts after it show that the header, the first line and its tag were all undone.
void TransferNotesTest::failureMidSaveLeavesNothing()
{
    testing::Fixture f;
    for (const TransferKind* k : kKinds) {
        fixtures::gatePass(*k, 5, kNrgp, QStringLiteral("A"));
        fixtures::issuedLine(*k, 5, kNrgp, QStringLiteral("CBL"), 10);
        fixtures::issuedLine(*k, 5, kNrgp, QStringLiteral("SW"), 10);
        TransferNote n = fixtures::note();
        n.lines.push_back(fixtures::line(QStringLiteral("SW"), QStringLiteral("1"), 5, 10));
        // The second line's insert fails: the header, the first line and its tag are gone too.
        int inserts = 0;
        db::setStatementHook([&](const QString& sql) {
            if (sql.contains(k->detailTable) && sql.startsWith(QLatin1String("INSERT")) && ++inserts == 2)
                throw db::Error("disk full");
        });
        QVERIFY_THROWS_EXCEPTION(db::Error, TransferNotes(*k).save(n));
        // Cleared before the counts, so that the SELECTs and the retry run without the hook.
        db::setStatementHook({});
        QCOMPARE(testing::count(k->headerTable), 0);
        QCOMPARE(testing::count(k->detailTable), 0);
        QCOMPARE(testing::count(k->sourceDetail, QStringLiteral("stn_no IS NOT NULL")), 0);
        // The same note then saves, so the failed attempt left no number or tag behind to collide
        // with.
        QVERIFY(TransferNotes(*k).save(n).saved);
    }
}

// Checks, per kind, how header fields are normalised when stored and that the stored note can be
// printed to a PDF.
void TransferNotesTest::storedColumnsAndPrintedNotes()
{
    testing::Fixture f;
    for (const TransferKind* k : kKinds) {
        fixtures::gatePass(*k, 5, kNrgp, QStringLiteral("A"));
        fixtures::issuedLine(*k, 5, kNrgp, QStringLiteral("CBL"), 10);
        TransferNote n = fixtures::note(QStringLiteral("7"));
        // Quantities are stored at the stored scale, as they were checked.
        n.lines.front().rqty = QStringLiteral("6.0000000001");
        n.lines.front().qty = QStringLiteral("4.0000001");
        n.header[QStringLiteral("issued_time")] = QStringLiteral("9:05 pm");
        const SaveOutcome out = TransferNotes(*k).save(n);
        QVERIFY(out.saved);
        QCOMPARE(out.linesStored, 1);
        const db::Row h = db::firstRow(
            QStringLiteral("SELECT issued_date, issued_time, issued_by, issued_by2, lst, type, site_id FROM %1")
                .arg(k->headerTable));
        // The date, built by val::showDate from a QDate, is stored as yyyy-MM-dd.
        QCOMPARE(h[0].toString(), QStringLiteral("2026-12-01"));
        // "9:05 pm" is stored zero-padded with an upper-case AM/PM marker.
        QCOMPARE(h[1].toString(), QStringLiteral("09:05 PM"));
        QCOMPARE(h[2].toString(), QStringLiteral("A"));
        QVERIFY(h[3].isNull());
        QCOMPARE(h[4].toString(), QStringLiteral("LST 1"));
        QCOMPARE(h[5].toString(), kNrgp);
        QCOMPARE(h[6].toString(), QStringLiteral("B"));
        // When a kind's detail table has no qtyr column, the query selects the constant 6, so the
        // same comparison holds for every kind.
        const bool withRqty = schema::columnNames(k->detailTable).contains(QStringLiteral("qtyr"));
        const db::Row quantities =
            db::firstRow(QStringLiteral("SELECT qty, %1 FROM %2 WHERE stn_no = 7 AND nrgp_no = 5")
                             .arg(withRqty ? QStringLiteral("qtyr") : QStringLiteral("6"), k->detailTable));
        QCOMPARE(quantities.value(0).toDouble(), 4.0);
        QCOMPARE(quantities.value(1).toDouble(), 6.0);
        if (k->required == ColumnRole::Price)
            QCOMPARE(testing::value(QStringLiteral("SELECT amount FROM %1").arg(k->detailTable)).toDouble(), 10.0);
        if (k->hasStatus)
            QCOMPARE(testing::value(QStringLiteral("SELECT status FROM %1").arg(k->detailTable)).toString(),
                     QStringLiteral("OK"));

        const QString path = f.database.dir() + QStringLiteral("/%1.pdf").arg(k->headerTable);
        QString error;
        QVERIFY2(printing::renderToPdf(k->printCommand, {qint64(7)}, path, &error), qPrintable(error));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Only the file's signature is checked, not its content.
        QVERIFY(file.read(5) == "%PDF-");
    }
}

// Gate pass N issued the item twice, at 2.5 and at 4 (one source). Whatever price a row
// hands in, the save stores the unit price of its issued line as the gate pass holds it.
void TransferNotesTest::linesStoreTheirIssuedLinesPrice()
{
    testing::Fixture f;
    struct Case {
        const char* what;
        QString handedIn;
        // 1-based index into the lines offered for this gate pass; 0 leaves the row without a line
        // id.
        int picked; // the issued line named by the row (0: none)
        bool pickedStoredAnew;
        double price;
    };
    const Case cases[] = {
        {"below 0 handed in, no line named: the source's first line", QStringLiteral("-5"), 0, false, 2.5},
        {"an exponent handed in, the second line picked", QStringLiteral("1E3"), 2, false, 4},
        {"the other line's price handed in, the first picked", QStringLiteral("4"), 1, false, 2.5},
        {"the picked line's gate pass stored its lines anew", QStringLiteral("4"), 2, true, 2.5},
    };
    for (const TransferKind* k : {&freshTransfer(), &focTransfer()}) {
        const TransferNotes notes(*k);
        // Each case uses its own gate pass, 11 to 14, so no case reads lines or balances left by
        // another.
        qint64 no = 10;
        for (const Case& c : cases) {
            ++no;
            const QString last = QStringLiteral("rowid = (SELECT MAX(rowid) FROM %1)").arg(k->sourceDetail);
            // Adds a second CBL line and sets the price of the newest source-detail row to 4.
            auto issueAt4 = [&] {
                fixtures::issuedLine(*k, no, kNrgp, QStringLiteral("CBL"), 10);
                db::exec(QStringLiteral("UPDATE %1 SET price = 4 WHERE %2").arg(k->sourceDetail, last));
            };
            fixtures::gatePass(*k, no, kNrgp, QStringLiteral("A"));
            fixtures::issuedLine(*k, no, kNrgp, QStringLiteral("CBL"), 10);
            issueAt4();
            std::vector<IssuedLine> offered;
            for (const IssuedLine& l : notes.issuedLines(QStringLiteral("CBL"), QStringLiteral("CBL DESC"),
                                                         QStringLiteral("A"), kNrgp, QStringLiteral("OK")))
                if (l.nrgpNo == no)
                    offered.push_back(l);
            // Both lines stay separate offers because their prices differ. The second is the one
            // at 4.
            QCOMPARE(offered.size(), std::size_t(2));
            QCOMPARE(offered[1].price, QStringLiteral("4"));

            TransferNote n = fixtures::note();
            n.lines = {fixtures::line(QStringLiteral("CBL"), QStringLiteral("4"), no, 10)};
            n.lines.front().price = c.handedIn;
            if (c.picked > 0)
                n.lines.front().source->lineId = offered[std::size_t(c.picked - 1)].lineId;
            if (c.pickedStoredAnew) {
                // Its row id now belongs to a line of another item.
                db::exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(k->sourceDetail, last));
                fixtures::issuedLine(*k, no, kNrgp, QStringLiteral("SW"), 1);
                issueAt4();
            }
            const SaveOutcome out = notes.save(n);
            const QByteArray what = (k->headerTable + QStringLiteral(": ") + QLatin1String(c.what)).toUtf8();
            QVERIFY2(out.saved, what.constData());
            const db::Row stored = db::firstRow(
                QStringLiteral("SELECT price, amount FROM %1 WHERE stn_no = ?").arg(k->detailTable), {out.number});
            QVERIFY2(stored.value(0).toDouble() == c.price, what.constData());
            // The amount is the stored price times the quantity of 4, so it follows the issued
            // price as well: 4 × 2.5 = 10 or 4 × 4 = 16.
            QVERIFY2(stored.value(1).toDouble() == c.price * 4, what.constData());
        }
    }
}

// A line's amount is its quantity at its issued line's price, rounded to the cent once:
// 0.333 at 0.015015 is 0.004999995, stored as 0.
void TransferNotesTest::amountIsRoundedToTheCentOnce()
{
    // Rounding 0.004999995 to the cent gives 0. Rounding it first to three places would give
    // 0.005, and then 0.01, so the expected 0 shows only one rounding happens.
    testing::Fixture f;
    for (const TransferKind* k : {&freshTransfer(), &focTransfer()}) {
        fixtures::gatePass(*k, 5, kNrgp, QStringLiteral("A"));
        fixtures::issuedLine(*k, 5, kNrgp, QStringLiteral("CBL"), 10);
        // Sets the price on every source line of the kind; only one line exists at this point.
        db::exec(QStringLiteral("UPDATE %1 SET price = 0.015015").arg(k->sourceDetail));
        TransferNote n = fixtures::note();
        n.lines.front().qty = QStringLiteral("0.333");
        QVERIFY(TransferNotes(*k).save(n).saved);
        QCOMPARE(db::firstRow(QStringLiteral("SELECT price, amount FROM %1").arg(k->detailTable)),
                 (db::Row{0.015015, 0.0}));
    }
}

// Builds main(), which runs every private slot of TransferNotesTest in declaration order.
QTEST_MAIN(TransferNotesTest)
#include "transfer_notes_test.moc"
