// Several workstations sharing one database file. The other workstation is a second
// connection of its own on the same file; where it has to hold a lock while this
// workstation saves, it runs in a thread of its own and lets go only once this
// workstation's save is already waiting for it.

#include "data/exact.h"
#include "data/sql.h"
#include "data/values.h"
#include "masters/opening_stock.h"
#include "purchasing/purchase_orders.h"
#include "receipts/receipt_engine.h"
#include "tests/common/test_support.h"
#include "tests/receipts/receipt_fixtures.h"
#include "tests/transfers/transfer_fixtures.h"
#include "transfers/transfer_notes.h"

#include <QSemaphore>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

namespace {

// Another workstation in the middle of its own work on the same file.
//
// Write: it takes the write lock (BEGIN IMMEDIATE) and runs its statements, still
// uncommitted. Read: it steps into the first row of its one query and stays there,
// as a report being read holds the file.
//
// It keeps what it holds until this workstation is about to run the statement
// `until`, holds on a little longer so that statement has to wait, then commits (or
// rolls back) and lets go.
class OtherWorkstation {
public:
    enum class Hold { Write, Read };

    OtherWorkstation(const QString& path, Hold hold, const QStringList& statements, bool commit = true,
                     const QString& until = QStringLiteral("BEGIN IMMEDIATE"))
    {
        db::setStatementHook([this, until](const QString& sql) {
            if (sql == until && !m_reached.exchange(true))
                m_go.release();
        });
        m_thread = std::thread([=, this] { run(path, hold, statements, commit); });
        // Until this workstation reaches `until` the thread writes nothing more.
        m_started = m_holding.tryAcquire(1, 10000) ? m_error : QStringLiteral("the other workstation did not start");
    }

    ~OtherWorkstation() { finish(); }

    // Empty while it holds what it was told to; otherwise what went wrong.
    QString holding() const { return m_started; }

    // Waits for it to let go; its error, if any.
    QString finish()
    {
        if (m_thread.joinable()) {
            m_go.release(); // lets it go even when this workstation never got there
            m_thread.join();
        }
        db::setStatementHook({});
        return m_error;
    }

    // Whether this workstation reached the statement it had to wait at.
    bool waitedFor() const { return m_reached; }

private:
    void run(const QString& path, Hold hold, const QStringList& statements, bool commit)
    {
        const QString name = QStringLiteral("other-workstation");
        {
            QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            d.setDatabaseName(path);
            d.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=15000"));
            if (d.open()) {
                work(d, hold, statements, commit);
                d.close();
            } else {
                m_error = d.lastError().text();
                m_holding.release();
            }
        }
        QSqlDatabase::removeDatabase(name);
    }

    void work(QSqlDatabase& d, Hold hold, const QStringList& statements, bool commit)
    {
        QSqlQuery q(d);
        bool good = true;
        if (hold == Hold::Write) {
            good = q.exec(QStringLiteral("BEGIN IMMEDIATE"));
            for (const QString& s : statements)
                good = good && q.exec(s);
        } else {
            good = q.exec(statements.value(0)) && q.next();
        }
        if (!good)
            m_error = q.lastError().text();
        m_holding.release();
        if (good) {
            m_go.tryAcquire(1, 10000);
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        if (hold == Hold::Read) {
            q.finish();
        } else if (good && commit) {
            if (!q.exec(QStringLiteral("COMMIT")))
                m_error = q.lastError().text();
        } else {
            q.exec(QStringLiteral("ROLLBACK"));
        }
    }

    std::thread m_thread;
    QSemaphore m_holding;
    QSemaphore m_go;
    std::atomic<bool> m_reached{false};
    QString m_error; // written by its thread
    QString m_started;
};

// One statement on another workstation's connection, committed at once.
void runElsewhere(const QString& path, const QString& sql)
{
    const QString name = QStringLiteral("other-at-once");
    {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        d.setDatabaseName(path);
        QVERIFY(d.open());
        QSqlQuery q(d);
        QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
        q.finish();
        d.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// --- Receipts ----------------------------------------------------------------

using namespace receipts;
using namespace receipt_fixtures;

ReceiptLine cable(const QString& qty)
{
    return line(QStringLiteral("CBL-04"), QStringLiteral("CABLE 4 CORE"), qty, QStringLiteral("25"),
                QStringLiteral("MTR"));
}

ReceiptLine switches(const QString& qty)
{
    return line(QStringLiteral("SW-01"), QStringLiteral("SWITCH"), qty, QStringLiteral("100"), QStringLiteral("NOS"));
}

// The first receipt, S No. 3 / MRN No. 15: 4 MTR of CBL-04 and 2 NOS of SW-01 against PO/12.
StoredReceipt storeFirstReceipt(const ReceiptEngine& engine)
{
    seedOrder();
    ReceiptHeader h = header(QStringLiteral("3"), QStringLiteral("15"), QStringLiteral("GE1"), QStringLiteral("INV/1"));
    h["remarks"] = QStringLiteral("FIRST");
    const SaveOutcome out = engine.saveNew(h, {cable(QStringLiteral("4")), switches(QStringLiteral("2"))});
    if (!out.saved)
        qFatal("first receipt not stored");
    return *engine.find(LookupKey::MrnNo, QStringLiteral("15"));
}

// What another workstation's receipt save writes: header, gate entry, one line and
// its lot of CBL-04.
QStringList receiptElsewhere(int sno, int mrnno, const QString& geno, int cableQty)
{
    return {
        QStringLiteral(
            "INSERT INTO fresh_receipt (sno, geno, mrnno, order_no, supplier_name, invoice_no, received_code) "
            "VALUES (%1, '%3', %2, 'PO/12', 'SUPPLIER A', 'INV/B', 'Vendor')")
            .arg(sno)
            .arg(mrnno)
            .arg(geno),
        QStringLiteral("INSERT INTO geno (genos) VALUES ('%1')").arg(geno),
        QStringLiteral(
            "INSERT INTO fresh_receipt_detail (mrnno, order_no, item_code, item_descreption, qty, price, uom) "
            "VALUES (%1, 'PO/12', 'CBL-04', 'CABLE 4 CORE', %2, 25, 'MTR')")
            .arg(mrnno)
            .arg(cableQty),
        QStringLiteral("INSERT INTO stock_fresh (item_code, item_descreption, qty, new_price, uom, mrnno) "
                       "VALUES ('CBL-04', 'CABLE 4 CORE', %2, 25, 'MTR', %1)")
            .arg(mrnno)
            .arg(cableQty),
    };
}

// An issue from the lot of an item of a receipt, as the gate pass takes it: one
// guarded decrement on the lot's own row.
QString issueFromLot(const QString& itemCode, qint64 mrnno, int qty)
{
    return QStringLiteral("UPDATE stock_fresh SET qty = qty - %3 WHERE rowid = "
                          "(SELECT rowid FROM stock_fresh WHERE item_code = '%1' AND mrnno = %2) AND qty >= %3")
        .arg(itemCode)
        .arg(mrnno)
        .arg(qty);
}

// Every receipt's numbers are its own, and every stored line has its lot.
void expectSoundReceipts()
{
    QCOMPARE(testing::value(QStringLiteral("SELECT COUNT(DISTINCT sno) FROM fresh_receipt")).toInt(),
             testing::count(QStringLiteral("fresh_receipt")));
    QCOMPARE(testing::value(QStringLiteral("SELECT COUNT(DISTINCT mrnno) FROM fresh_receipt")).toInt(),
             testing::count(QStringLiteral("fresh_receipt")));
    QCOMPARE(testing::count(QStringLiteral("fresh_receipt_detail"),
                            QStringLiteral("mrnno NOT IN (SELECT mrnno FROM fresh_receipt)")),
             0);
    QCOMPARE(testing::count(QStringLiteral("stock_fresh")), testing::count(QStringLiteral("fresh_receipt_detail")));
}

} // namespace

class MultiUserTest : public QObject {
    Q_OBJECT

private slots:
    void newReceiptRacingAnotherWorkstation();
    void receiptUpdateWaitsForAnIssueInFlight();
    void receiptUpdateAfterAnotherEditAndAnIssue();
    void orderEditRacingAReceipt();
    void openingMergeRacingTheLot();
    void transferNotesRacingForTheLastOfALine();
};

// Both workstations were offered the same S No. and MRN No.; the other one is in the
// middle of its save when this one saves. This save waits for it and then numbers,
// checks and stores against what the other one stored.
void MultiUserTest::newReceiptRacingAnotherWorkstation()
{
    struct Case {
        const char* name;
        OtherWorkstation::Hold hold;
        QStringList elsewhere;
        QString waitAt;
        std::optional<qint64> sno, mrnno; // numbers this save gets; none when refused
        QString refusal;
    };
    const Case cases[] = {
        {"same numbers offered",
         OtherWorkstation::Hold::Write,
         receiptElsewhere(4, 16, QStringLiteral("GE-B"), 2),
         QStringLiteral("BEGIN IMMEDIATE"),
         5,
         17,
         {}},
        {"same gate entry",
         OtherWorkstation::Hold::Write,
         receiptElsewhere(4, 16, QStringLiteral("GE-A"), 2),
         QStringLiteral("BEGIN IMMEDIATE"),
         {},
         {},
         msg::DuplicateGenoChecked},
        {"together more than ordered",
         OtherWorkstation::Hold::Write,
         receiptElsewhere(4, 16, QStringLiteral("GE-B"), 5),
         QStringLiteral("BEGIN IMMEDIATE"),
         {},
         {},
         msg::QtyOverOrder},
        {"a report is being read",
         OtherWorkstation::Hold::Read,
         {QStringLiteral("SELECT * FROM fresh_receipt")},
         QStringLiteral("COMMIT"),
         4,
         16,
         {}},
    };
    for (const Case& c : cases) {
        testing::Fixture f;
        const ReceiptEngine engine(freshReceipt());
        storeFirstReceipt(engine);
        const ReceiptEngine::Numbers offered = engine.proposeNumbers();
        QCOMPARE(*offered.sno, 4);
        QCOMPARE(*offered.mrnno, 16);
        const int before = testing::count(QStringLiteral("fresh_receipt"));

        OtherWorkstation other(f.database.path(), c.hold, c.elsewhere, true, c.waitAt);
        QVERIFY2(other.holding().isEmpty(), qPrintable(other.holding()));
        SaveOutcome out;
        try {
            out = engine.saveNew(
                header(QStringLiteral("4"), QStringLiteral("16"), QStringLiteral("GE-A"), QStringLiteral("INV/A")),
                {cable(QStringLiteral("4")), switches(QStringLiteral("3"))});
        } catch (const db::Error& e) {
            QFAIL(qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(c.name), QString::fromStdString(e.what()))));
        }
        QVERIFY2(other.waitedFor(), c.name);
        const QString otherError = other.finish();
        QVERIFY2(otherError.isEmpty(), qPrintable(otherError));

        const int elsewhere = c.hold == OtherWorkstation::Hold::Write ? 1 : 0;
        if (c.sno) {
            QVERIFY2(out.saved, out.refusal ? qPrintable(out.refusal->text) : c.name);
            QCOMPARE(out.serial, *c.sno);
            QCOMPARE(out.number, *c.mrnno);
            QCOMPARE(testing::count(QStringLiteral("fresh_receipt")), before + elsewhere + 1);
            QCOMPARE(testing::count(QStringLiteral("fresh_receipt_detail"), QStringLiteral("mrnno = ?"), {out.number}),
                     2);
            QCOMPARE(testing::count(QStringLiteral("stock_fresh"), QStringLiteral("mrnno = ?"), {out.number}), 2);
            QCOMPARE(testing::count(QStringLiteral("geno"), QStringLiteral("genos = 'GE-A'")), 1);
        } else {
            QVERIFY2(!out.saved && out.refusal, c.name);
            QCOMPARE(out.refusal->text, c.refusal);
            QCOMPARE(testing::count(QStringLiteral("fresh_receipt")), before + elsewhere);
            QCOMPARE(testing::count(QStringLiteral("fresh_receipt"), QStringLiteral("invoice_no = 'INV/A'")), 0);
        }
        // The other workstation's receipt is there, whole, under its own numbers.
        QCOMPARE(testing::count(QStringLiteral("fresh_receipt"), QStringLiteral("mrnno = 16 AND invoice_no = 'INV/B'")),
                 elsewhere);
        expectSoundReceipts();
    }
}

// A clerk edits a receipt while a gate pass on another workstation is issuing from
// its lot. The update waits for the issue and then checks the lots as the issue left
// them: an issue that landed refuses the update, one that was called off does not.
void MultiUserTest::receiptUpdateWaitsForAnIssueInFlight()
{
    for (const bool issueLands : {true, false}) {
        testing::Fixture f;
        const ReceiptEngine engine(freshReceipt());
        const StoredReceipt loaded = storeFirstReceipt(engine);

        OtherWorkstation other(f.database.path(), OtherWorkstation::Hold::Write,
                               {issueFromLot(QStringLiteral("CBL-04"), 15, 3)}, issueLands);
        QVERIFY2(other.holding().isEmpty(), qPrintable(other.holding()));
        ReceiptHeader h = shownHeader(loaded);
        h["remarks"] = QStringLiteral("CHANGED");
        const SaveOutcome out = engine.update(loaded, h, loaded.lines);
        QVERIFY(other.waitedFor());
        QVERIFY(other.finish().isEmpty());

        const auto cableLot =
            testing::value(QStringLiteral("SELECT qty FROM stock_fresh WHERE item_code = 'CBL-04'")).toDouble();
        const QString remarks = testing::value(QStringLiteral("SELECT remarks FROM fresh_receipt")).toString();
        if (issueLands) {
            QVERIFY(!out.saved && out.refusal);
            QCOMPARE(out.refusal->text, msg::AlreadyIssued);
            QCOMPARE(cableLot, 1.0);
            QCOMPARE(remarks, QStringLiteral("FIRST"));
        } else {
            QVERIFY2(out.saved, out.refusal ? qPrintable(out.refusal->text) : "");
            QCOMPARE(cableLot, 4.0);
            QCOMPARE(remarks, QStringLiteral("CHANGED"));
        }
        QCOMPARE(testing::count(QStringLiteral("stock_fresh"), QStringLiteral("mrnno = 15")), 2);
    }
}

// Two clerks load the same receipt. One raises its SW-01 line from 2 to 5 and saves.
// The first clerk's update is refused as made on a receipt changed on another
// workstation, to be looked up again. Where a gate pass then issued 3 of them, so that
// the lot holds 2 again, what the first clerk loaded, the update is refused as issued:
// the stored receipt no longer has the stock it received, and rewriting the lot would
// give back the 3 issued.
void MultiUserTest::receiptUpdateAfterAnotherEditAndAnIssue()
{
    for (const bool issued : {false, true}) {
        testing::Fixture f;
        const ReceiptEngine engine(freshReceipt());
        const StoredReceipt first = storeFirstReceipt(engine);

        const StoredReceipt second = *engine.find(LookupKey::MrnNo, QStringLiteral("15"));
        std::vector<ReceiptLine> raised = second.lines;
        raised[1].qty = QStringLiteral("5");
        raised[1].lineValue = val::format00(5 * val::number(raised[1].unitPrice));
        QVERIFY(engine.update(second, shownHeader(second), raised).saved);
        if (issued) {
            runElsewhere(f.database.path(), issueFromLot(QStringLiteral("SW-01"), 15, 3));
            QCOMPARE(testing::value(QStringLiteral("SELECT qty FROM stock_fresh WHERE item_code = 'SW-01'")).toDouble(),
                     2.0);
        }

        ReceiptHeader h = shownHeader(first);
        h["remarks"] = QStringLiteral("STALE");
        const SaveOutcome out = engine.update(first, h, first.lines);
        QVERIFY(!out.saved && out.refusal);
        QCOMPARE(out.refusal->text, issued ? msg::AlreadyIssued : msg::ChangedElsewhere);
        QCOMPARE(
            testing::value(QStringLiteral("SELECT qty FROM fresh_receipt_detail WHERE item_code = 'SW-01'")).toDouble(),
            5.0);
        QCOMPARE(testing::value(QStringLiteral("SELECT qty FROM stock_fresh WHERE item_code = 'SW-01'")).toDouble(),
                 issued ? 2.0 : 5.0);
        QCOMPARE(testing::value(QStringLiteral("SELECT remarks FROM fresh_receipt")).toString(),
                 QStringLiteral("FIRST"));
    }
}

// A purchase order is loaded for correction while material is being received against
// it on another workstation. The edit waits for that save: once the receipt has landed
// the edit is refused and the order stays as it was; a receipt called off leaves the
// edit free.
void MultiUserTest::orderEditRacingAReceipt()
{
    for (const bool receiptLands : {true, false}) {
        testing::Fixture f;
        seedOrder();
        const std::optional<purchasing::Order> found = purchasing::loadOrder(QStringLiteral("PO/12"));
        std::optional<purchasing::Order> order = found;
        QVERIFY(order && !purchasing::isReceived(QStringLiteral("PO/12")));
        order->lines[0].qty = QStringLiteral("8");
        order->lines[0].amount = exact::lineValue00(QStringLiteral("8"), order->lines[0].price);

        OtherWorkstation other(f.database.path(), OtherWorkstation::Hold::Write,
                               receiptElsewhere(1, 1, QStringLiteral("GE-B"), 6), receiptLands);
        QVERIFY2(other.holding().isEmpty(), qPrintable(other.holding()));
        const purchasing::Outcome out = purchasing::saveEditedOrder(*order, &*found);
        QVERIFY(other.waitedFor());
        QVERIFY(other.finish().isEmpty());

        const double ordered =
            testing::value(QStringLiteral("SELECT qty FROM order_detail WHERE item_code = 'CBL-04'")).toDouble();
        if (receiptLands) {
            QVERIFY(out.has_value());
            QCOMPARE(out.value().text,
                     QStringLiteral("Material Already Receipt Contact Administrator For Correction "));
            QCOMPARE(ordered, 10.0);
        } else {
            QVERIFY2(!out, qPrintable(out.value_or(ui::Refusal{}).text));
            QCOMPARE(ordered, 8.0);
        }
        QCOMPARE(testing::count(QStringLiteral("order_detail")), 2);
    }
}

// The clerk was asked about a matching opening lot and said Yes; meanwhile another
// workstation deletes that lot or adds to it. The merge waits, then adds to what is
// there or starts the lot again: no quantity is lost into a deleted row or overwritten.
void MultiUserTest::openingMergeRacingTheLot()
{
    using masters::OpeningEntry;
    using masters::OpeningKind;
    struct Check {
        const char* sql;
        double expected;
    };
    struct Case {
        const char* name;
        OpeningEntry first, merged;
        QString elsewhere;
        std::vector<Check> checks;
    };
    const OpeningEntry fresh3{OpeningKind::Fresh, "BLT-8", "BOLT M8", "NOS", "3", "2.5", "7.5", {}};
    const OpeningEntry fresh2{OpeningKind::Fresh, "BLT-8", "BOLT M8", "NOS", "2", "2.5", "5", {}};
    const OpeningEntry srn4{OpeningKind::Srn, "BLT-8", "BOLT M8", "NOS", "4", "3", "1", {}};
    const OpeningEntry srn3{OpeningKind::Srn, "BLT-8", "BOLT M8", "NOS", "3", "2", "1", {}};
    const Case cases[] = {
        {"fresh lot deleted",
         fresh3,
         fresh2,
         QStringLiteral("DELETE FROM stock_fresh"),
         {{"SELECT COUNT(*) FROM stock_fresh", 1},
          {"SELECT qty FROM stock_fresh", 2},
          {"SELECT stock_value FROM stock_fresh", 5}}},
        {"fresh lot added to",
         fresh3,
         fresh2,
         QStringLiteral("UPDATE stock_fresh SET qty = qty + 5, stock_value = stock_value + 12.5"),
         {{"SELECT COUNT(*) FROM stock_fresh", 1},
          {"SELECT qty FROM stock_fresh", 10},
          {"SELECT stock_value FROM stock_fresh", 25}}},
        {"usable S.R.N. lot deleted",
         srn4,
         srn3,
         QStringLiteral("DELETE FROM stock_srn"),
         {{"SELECT COUNT(*) FROM stock_srn", 1},
          {"SELECT qty FROM stock_srn", 2},
          {"SELECT COUNT(*) FROM srn_stock_faulty", 1},
          {"SELECT qty FROM srn_stock_faulty", 2}}},
    };
    for (const Case& c : cases) {
        testing::Fixture f;
        masters::saveOpening(c.first, false);
        QVERIFY2(masters::matchingLotExists(c.merged), c.name);

        OtherWorkstation other(f.database.path(), OtherWorkstation::Hold::Write, {c.elsewhere});
        QVERIFY2(other.holding().isEmpty(), qPrintable(other.holding()));
        masters::saveOpening(c.merged, true);
        QVERIFY(other.waitedFor());
        QVERIFY(other.finish().isEmpty());

        for (const Check& check : c.checks)
            QVERIFY2(qFuzzyCompare(testing::value(QLatin1String(check.sql)).toDouble(), check.expected),
                     qPrintable(QStringLiteral("%1: %2 = %3")
                                    .arg(QLatin1String(c.name), QLatin1String(check.sql),
                                         testing::value(QLatin1String(check.sql)).toString())));
    }
}

// Of an issued line of 10 a note moved 4; two workstations each picked the 6 left. The
// other one is in the middle of saving its note of 6 when this one saves: this save waits
// for it, reads the balance again and is refused, naming the row; a note called off
// leaves this one free.
void MultiUserTest::transferNotesRacingForTheLastOfALine()
{
    using namespace transfers;
    for (const TransferKind* k : {&freshTransfer(), &srnTransfer(), &focTransfer()})
        for (const bool otherLands : {true, false}) {
            testing::Fixture f;
            const TransferNotes notes(*k);
            fixtures::gatePass(*k, 5, fixtures::kNrgp, QStringLiteral("A"));
            fixtures::issuedLine(*k, 5, fixtures::kNrgp, QStringLiteral("CBL"), 10);
            TransferNote first = fixtures::note(QStringLiteral("7"));
            QVERIFY(notes.save(first).saved);
            const auto offered = notes.issuedLines(QStringLiteral("CBL"), QStringLiteral("CBL DESC"),
                                                   QStringLiteral("A"), fixtures::kNrgp, QStringLiteral("OK"));
            QCOMPARE(offered.size(), std::size_t(1));
            QCOMPARE(offered[0].qty, QStringLiteral("6"));

            // The other workstation's note 8: its header and its line of 6.
            const QString distinct = k->hasStatus ? QStringLiteral("status") : QStringLiteral("invoice_no");
            const QString value = k->hasStatus ? QStringLiteral("OK") : QStringLiteral("INV1");
            OtherWorkstation other(
                f.database.path(), OtherWorkstation::Hold::Write,
                {QStringLiteral("INSERT INTO %1 (stn_no, type) VALUES (8, '%2')").arg(k->headerTable, fixtures::kNrgp),
                 QStringLiteral("INSERT INTO %1 (stn_no, item_code, item_descreption, qty, %2, type, nrgp_no) "
                                "VALUES (8, 'CBL', 'CBL DESC', 6, '%3', '%4', 5)")
                     .arg(k->detailTable, distinct, value, fixtures::kNrgp)},
                otherLands);
            QVERIFY2(other.holding().isEmpty(), qPrintable(other.holding()));
            TransferNote mine = fixtures::note();
            mine.lines = {fixtures::line(QStringLiteral("CBL"), QStringLiteral("6"), 5, offered[0].left.toDouble())};
            const transfers::SaveOutcome out = notes.save(mine);
            QVERIFY(other.waitedFor());
            QVERIFY(other.finish().isEmpty());

            const QByteArray what = k->headerTable.toUtf8();
            if (otherLands) {
                QVERIFY2(!out.saved && out.refusal, what.constData());
                QCOMPARE(out.refusal->text, transfers::msg::RowMovedMeanwhile.arg(1).arg(QStringLiteral("0")));
                QCOMPARE(testing::count(k->headerTable), 2);
            } else {
                QVERIFY2(out.saved, out.refusal ? qPrintable(out.refusal->text) : what.constData());
                QCOMPARE(out.number, 8);
            }
            // Never more moved than issued.
            QCOMPARE(testing::value(QStringLiteral("SELECT SUM(qty) FROM %1").arg(k->detailTable)).toDouble(), 10.0);
        }
}

QTEST_MAIN(MultiUserTest)
#include "multiuser_test.moc"
