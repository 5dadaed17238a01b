// Several workstations at once on one file, each mixing receipts (fresh, FOC, SRN), new
// and edited gate passes of every kind (fresh, SRN, FOC) and transfer notes of every
// kind on the same issued lines, with reads in between; in some rounds workstations are
// killed in the middle of their work. After each round the database must still add up:
//   - PRAGMA integrity_check "ok", no lot below zero, no document number twice;
//   - no gate pass or note without its lines, and no lines without their header;
//   - for every item (and SRN status): received = held in lots + issued;
//   - no lock whose holder is gone that cannot be taken over;
// and, the moved-quantity checks (on unless --no-moved-checks):
//   - no note line above what its gate-pass line still issues;
//   - no issued line moved more than it issues in total;
//   - every note's number in the tag (stn_no) of each line it moved.
//
//   stress_gate_pass [--saves N] [--workers W] [--kills K] [--no-moved-checks]
//        W workers of N operations each, then K rounds in which some workers are killed
//   stress_gate_pass --worker DB N SEED          one workstation (started by the above)

#include "data/exact.h"
#include "data/database.h"
#include "data/settings.h"
#include "data/sql.h"
#include "data/transaction.h"
#include "data/values.h"
#include "issues/gate_pass_engine.h"
#include "receipts/receipt_engine.h"
#include "transfers/transfer_notes.h"

#include <QCoreApplication>
#include <QDate>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cmath>
#include <cstdio>
#include <random>
#include <signal.h>

namespace {

const QString kTypes[] = {QStringLiteral("NON RETURNABLE GATE PASS/CHALLAN"),
                          QStringLiteral("RETURNABLE GATE PASS/CHALLAN")};
const QString kSites[] = {QStringLiteral("S1"), QStringLiteral("S2"), QStringLiteral("S3")};
const int kItems = 4;
const QString kItem = QStringLiteral("Item");

QString itemCode(int i)
{
    return QStringLiteral("IT-%1").arg(i);
}

// The three families: the receipt that makes its lots, the gate pass that issues them and
// the transfer note that moves the issued lines.
enum Family { Fresh, Srn, Foc };
const Family kFamilies[] = {Fresh, Srn, Foc};

const issues::GatePassKind& passKind(Family f)
{
    return f == Fresh ? issues::freshGatePass() : f == Srn ? issues::srnGatePass() : issues::focGatePass();
}

const transfers::TransferKind& noteKind(Family f)
{
    return f == Fresh ? transfers::freshTransfer() : f == Srn ? transfers::srnTransfer() : transfers::focTransfer();
}

const receipts::ReceiptKind& receiptKind(Family f)
{
    return f == Fresh ? receipts::freshReceipt() : f == Srn ? receipts::srnReceipt() : receipts::focReceipt();
}

QString quarters(std::mt19937& rng, double upTo)
{
    std::uniform_int_distribution<int> d(1, std::max(1, int(upTo * 4)));
    return val::plainNumber(d(rng) / 4.0);
}

// A receipt of one to three items of the family, numbered by the save; `tag` keeps its
// invoice and gate-entry numbers apart from every other receipt.
receipts::SaveOutcome receive(Family f, std::mt19937& rng, const QString& tag)
{
    receipts::ReceiptHeader h;
    h["sno"] = "1";
    h["geno"] = "GE-" + tag;
    h["rdate"] = val::showDate(QDate(2024, 1, 1));
    if (f == Srn) {
        h["srnno"] = "1";
        h["site_id"] = kSites[rng() % 3];
        h["site_name"] = "Yard";
    } else {
        h["mrnno"] = "1";
        h["invoice_no"] = "INV-" + tag;
        h["supplier_name"] = "Supplier";
        h["received_code"] = "Stock Transfer";
        h["phase"] = "0";
        h.origin = "DOMESTIC";
    }
    std::vector<receipts::ReceiptLine> lines;
    const int count = 1 + int(rng() % 3);
    for (int k = 0; k < count; ++k) {
        receipts::ReceiptLine l;
        l.itemCode = itemCode(int(rng() % kItems));
        l.description = kItem;
        l.qty = QString::number(10 + rng() % 30);
        l.uom = "NOS";
        if (f == Srn) {
            l.status = rng() % 3 ? "OK" : "FAULTY";
        } else {
            l.unitPrice = QString::number(10 + rng() % 4);
            l.lineValue = val::format00(val::number(l.qty) * val::number(l.unitPrice));
            l.newPrice = l.unitPrice;
            l.amount = l.lineValue;
        }
        lines.push_back(l);
    }
    return receipts::ReceiptEngine(receiptKind(f)).saveNew(h, lines);
}

issues::GatePassHeader passHeader(const QString& site)
{
    issues::GatePassHeader h;
    h["nrgp_no"] = "1";
    h["site_id"] = site;
    h["site_name"] = "Yard " + site;
    h["site_address"] = "Gate";
    h["issued_date"] = val::showDate(QDate(2024, 5, 1));
    h["issued_time"] = "10:15 AM";
    return h;
}

// The stock mode a family issues from: fresh lots only for fresh passes, either SRN stock.
const issues::StockMode& modeOf(Family f, std::mt19937& rng)
{
    const issues::GatePassKind& k = passKind(f);
    return f == Srn ? k.modes[rng() % k.modes.size()] : k.modes.front();
}

bool newPass(Family f, std::mt19937& rng)
{
    const issues::GatePassEngine engine(passKind(f));
    const issues::StockMode& mode = modeOf(f, rng);
    std::vector<issues::GatePassLine> lines;
    const int count = 1 + int(rng() % 3);
    std::vector<int> items{0, 1, 2, 3};
    std::shuffle(items.begin(), items.end(), rng);
    for (int k = 0; k < count; ++k) {
        const QString code = itemCode(items[std::size_t(k)]);
        const std::vector<issues::LotEntry> lots = engine.lots(mode.code, code, kItem);
        if (lots.empty())
            continue;
        const issues::LotEntry& e = lots[rng() % lots.size()];
        issues::GatePassLine l;
        l.itemCode = code;
        l.description = kItem;
        l.qty = quarters(rng, std::min(val::number(e.qty), 6.0));
        l.price = e.price;
        l.amount = val::plainNumber(val::number(l.qty) * val::number(e.price));
        l.ref = e.ref;
        l.uom = e.uom;
        l.mrn = e.mrn;
        l.status = mode.lineStatus;
        l.lotId = e.lotId;
        l.available = val::number(e.qty);
        lines.push_back(l);
    }
    if (f == Fresh && !lines.empty() && rng() % 4 == 0) {
        issues::GatePassLine s;
        s.itemCode = "SHORT MTRL";
        s.description = "Bolts";
        s.qty = "3";
        s.price = "2";
        lines.push_back(s);
    }
    if (lines.empty())
        return false;
    return engine.saveNew(kTypes[rng() % 2], passHeader(kSites[rng() % 3]), lines, mode.code).saved;
}

// An edit of a stored pass: quantities changed within what each line may take, now and
// then a line dropped; a fresh pass is loaded under its lock (taken over when its holder
// is gone) and held a moment, as a clerk holds it while typing.
bool editPass(Family f, std::mt19937& rng)
{
    const issues::GatePassEngine engine(passKind(f));
    const QString type = kTypes[rng() % 2];
    const std::optional<qint64> last = engine.lastNumber(type);
    if (!last)
        return false;
    issues::StoredPass pass;
    const qint64 number = qint64(1 + rng() % quint64(*last));
    issues::GatePassEngine::Load load = engine.loadForEdit(type, number, pass);
    if (load == issues::GatePassEngine::Load::Stale) {
        const issues::LockHolder gone = pass.staleHolder;
        load = engine.loadForEdit(type, number, pass, gone);
    }
    if (load != issues::GatePassEngine::Load::Loaded)
        return false;
    std::vector<issues::GatePassLine> lines = pass.lines;
    for (issues::GatePassLine& l : lines)
        if (l.available && rng() % 2)
            l.qty = quarters(rng, *l.available);
    if (lines.size() > 1 && rng() % 3 == 0)
        lines.pop_back();
    if (rng() % 2 == 0)
        QThread::msleep(40);
    issues::GatePassHeader h;
    h.fields = pass.header;
    if (engine.saveEdit(pass, h, lines).saved)
        return true;
    engine.releaseLock(pass);
    return false;
}

// A note moving one or two lines of one stored pass to another site: a part of each
// line, or now and then all of it (so that notes race for the same quantity).
bool moveLines(Family f, std::mt19937& rng)
{
    const transfers::TransferKind& k = noteKind(f);
    const bool hasPrice = f != Srn;
    const db::Row pick = db::firstRow(QStringLiteral("SELECT d.nrgp_no, d.type, h.site_id FROM %1 d JOIN %2 h "
                                                     "ON h.nrgp_no = d.nrgp_no AND h.type = d.type "
                                                     "WHERE d.item_code <> 'SHORT MTRL' ORDER BY RANDOM() LIMIT 1")
                                          .arg(k.sourceDetail, k.sourceHeader));
    if (pick.isEmpty())
        return false;
    const qint64 no = pick[0].toLongLong();
    const QString type = val::text(pick[1]);
    const QString site = val::text(pick[2]);
    const std::vector<db::Row> rows = db::rows(
        QStringLiteral("SELECT item_code, item_descreption, qty, uom, %2 FROM %1 WHERE nrgp_no = ? AND type = ? "
                       "AND item_code <> 'SHORT MTRL' ORDER BY RANDOM() LIMIT %3")
            .arg(k.sourceDetail, hasPrice ? QStringLiteral("price, invoice_no") : QStringLiteral("status, ''"),
                 hasPrice ? QStringLiteral("2") : QStringLiteral("1")),
        {no, type});
    transfers::TransferNote note;
    const QString to = site == kSites[0] ? kSites[1] : kSites[0];
    note.header = {{"stn_no", "1"},
                   {"issued_date", val::showDate(QDate(2024, 6, 1))},
                   {"issued_time", "10:30 AM"},
                   {"issued_by", site},
                   {"issued_by1", "Yard " + site},
                   {"site_id", to},
                   {"site_name", "Yard " + to},
                   {"site_address", "Gate"},
                   {"type", type}};
    for (const db::Row& r : rows) {
        if (!hasPrice)
            note.status = val::text(r[4]); // one status per note: one line
        transfers::TransferLine l;
        l.code = val::text(r[0]);
        l.description = val::text(r[1]);
        const double issued = r[2].toDouble();
        l.qty = rng() % 3 ? quarters(rng, std::min(issued, 4.0)) : val::plainNumber(issued);
        l.uom = val::text(r[3]);
        if (hasPrice) {
            l.price = val::plainNumber(r[4].toDouble());
            l.invoice = val::text(r[5]);
        }
        l.source = transfers::Source{no, type, exact::Dec::fromDouble(issued)};
        note.lines.push_back(l);
    }
    if (note.lines.empty())
        return false;
    return transfers::TransferNotes(k).save(note).saved;
}

// One workstation.
int worker(const QString& path, int operations, unsigned seedValue)
{
    QString error;
    if (!db::openAt(path, &error)) {
        std::fprintf(stderr, "worker: %s\n", qPrintable(error));
        return 1;
    }
    // The workstation closes its connection as the program does when it ends.
    struct Close {
        ~Close() { db::closeConnection(); }
    } close;
    std::mt19937 rng(seedValue);
    int received = 0, stored = 0, edited = 0, moved = 0, reads = 0, refused = 0, failed = 0;
    for (int n = 0; n < operations; ++n) {
        const Family f = kFamilies[rng() % 3];
        const unsigned what = rng() % 20;
        try {
            if (what < 2) {
                if (receive(f, rng, QStringLiteral("%1-%2").arg(seedValue).arg(n)).saved)
                    ++received;
                else
                    ++refused;
            } else if (what < 9) {
                newPass(f, rng) ? ++stored : ++refused;
            } else if (what < 12) {
                editPass(f, rng) ? ++edited : ++refused;
            } else if (what < 19) {
                moveLines(f, rng) ? ++moved : ++refused;
            } else {
                const transfers::TransferNotes notes(noteKind(f));
                notes.issuedLines(itemCode(int(rng() % kItems)), kItem, kSites[rng() % 3], kTypes[rng() % 2], "OK");
                issues::GatePassEngine(passKind(f)).lots(passKind(f).modes.front().code, itemCode(0), kItem);
                ++reads;
            }
        } catch (const db::Error& e) {
            ++failed;
            std::fprintf(stderr, "worker: %s\n", e.what());
        }
    }
    std::printf("worker %u: %d received, %d passes, %d edited, %d notes, %d reads, %d refused, %d failed\n", seedValue,
                received, stored, edited, moved, reads, refused, failed);
    return failed > 0 ? 2 : 0;
}

// Lots of every family to start from, received through the receipt engine.
bool seed()
{
    std::mt19937 rng(99);
    for (const Family f : kFamilies)
        for (int r = 0; r < 4; ++r) {
            const receipts::SaveOutcome out = receive(f, rng, QStringLiteral("seed-%1-%2").arg(int(f)).arg(r));
            if (!out.saved) {
                std::fprintf(stderr, "seed receipt refused: %s\n", qPrintable(out.refusal->text));
                return false;
            }
        }
    return true;
}

struct Checker {
    const char* when;
    bool movedChecks;
    bool ok = true;
    int takenOver = 0;

    void fail(const QString& what)
    {
        std::fprintf(stderr, "%s: %s\n", when, qPrintable(what));
        ok = false;
    }
    int count(const QString& sql) { return db::scalar(sql).toInt(); }

    void tables()
    {
        if (const QString r = db::scalar("PRAGMA integrity_check").toString(); r != QLatin1String("ok"))
            fail("integrity_check: " + r);
        for (const char* t : {"stock_fresh", "stock_foc", "stock_srn", "srn_stock_faulty", "stock_cannablise"})
            if (const int n = count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE qty < 0").arg(QLatin1String(t))))
                fail(QStringLiteral("%1: %2 lots below zero").arg(QLatin1String(t)).arg(n));
        for (const Family f : kFamilies) {
            const issues::GatePassKind& k = passKind(f);
            const QString key = k.numberUniqueAcrossTypes ? QStringLiteral("nrgp_no") : QStringLiteral("type, nrgp_no");
            if (const int n =
                    count(QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM %1 GROUP BY %2 HAVING COUNT(*) > 1)")
                              .arg(k.headerTable, key)))
                fail(QStringLiteral("%1: %2 numbers stored twice").arg(k.headerTable).arg(n));
            orphans(k.headerTable, k.detailTable, QStringLiteral("h.type = d.type AND h.nrgp_no = d.nrgp_no"));
            const transfers::TransferKind& n = noteKind(f);
            if (const int c =
                    count(QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM %1 GROUP BY stn_no HAVING COUNT(*) > 1)")
                              .arg(n.headerTable)))
                fail(QStringLiteral("%1: %2 numbers stored twice").arg(n.headerTable).arg(c));
            orphans(n.headerTable, n.detailTable, QStringLiteral("h.stn_no = d.stn_no"));
        }
    }

    void orphans(const QString& header, const QString& detail, const QString& join)
    {
        if (const int n =
                count(QStringLiteral("SELECT COUNT(*) FROM %1 h WHERE NOT EXISTS (SELECT 1 FROM %2 d WHERE %3)")
                          .arg(header, detail, join)))
            fail(QStringLiteral("%1: %2 without lines").arg(header).arg(n));
        if (const int n =
                count(QStringLiteral("SELECT COUNT(*) FROM %2 d WHERE NOT EXISTS (SELECT 1 FROM %1 h WHERE %3)")
                          .arg(header, detail, join)))
            fail(QStringLiteral("%1: %2 lines without their header").arg(detail).arg(n));
    }

    exact::Dec sum(const QString& sql, const QVariantList& binds)
    {
        return exact::Dec::fromVariant(
            db::scalar(QString(sql).replace(QLatin1String("SUM(qty)"), exact::sqlSum("qty")), binds));
    }

    // Received = held + issued, per item (and SRN status).
    void balances()
    {
        for (int i = 0; i < kItems; ++i) {
            const QString code = itemCode(i);
            struct Ledger {
                const char *name, *received, *held, *issued;
            };
            const Ledger ledgers[] = {
                {"fresh", "SELECT COALESCE(SUM(qty), 0) FROM fresh_receipt_detail WHERE item_code = ?",
                 "SELECT COALESCE(SUM(qty), 0) FROM stock_fresh WHERE item_code = ?",
                 "SELECT COALESCE(SUM(qty), 0) FROM fresh_issued_detail WHERE item_code = ?"},
                {"FOC", "SELECT COALESCE(SUM(qty), 0) FROM foc_receipt_detail WHERE item_code = ?",
                 "SELECT COALESCE(SUM(qty), 0) FROM stock_foc WHERE item_code = ?",
                 "SELECT COALESCE(SUM(qty), 0) FROM foc_issued_detail WHERE item_code = ?"},
                {"SRN OK", "SELECT COALESCE(SUM(qty), 0) FROM srn_receipt_detail WHERE item_code = ? AND type = 'OK'",
                 "SELECT COALESCE(SUM(qty), 0) FROM stock_srn WHERE item_code = ?",
                 "SELECT COALESCE(SUM(qty), 0) FROM srn_issued_detail WHERE item_code = ? AND status = 'OK'"},
                {"SRN FAULTY",
                 "SELECT COALESCE(SUM(qty), 0) FROM srn_receipt_detail WHERE item_code = ? AND type = 'FAULTY'",
                 "SELECT COALESCE(SUM(qty), 0) FROM srn_stock_faulty WHERE item_code = ?",
                 "SELECT COALESCE(SUM(qty), 0) FROM srn_issued_detail WHERE item_code = ? AND status = 'FAULTY'"},
            };
            for (const Ledger& l : ledgers) {
                const exact::Dec received = sum(l.received, {code}), held = sum(l.held, {code}),
                                 issued = sum(l.issued, {code});
                if (received != held + issued)
                    fail(QStringLiteral("%1 %2: received %3, held %4, issued %5")
                             .arg(QLatin1String(l.name), code, received.text(), held.text(), issued.text()));
            }
        }
    }

    // Every lock left by a holder that is gone (every worker has ended) can be taken over.
    void locks()
    {
        const issues::GatePassEngine engine(issues::freshGatePass());
        for (const db::Row& r : db::rows("SELECT type, nrgp_no FROM fresh_issued WHERE EDIT <> 0")) {
            issues::StoredPass pass;
            const QString type = val::text(r[0]);
            const qint64 no = r[1].toLongLong();
            issues::GatePassEngine::Load load = engine.loadForEdit(type, no, pass);
            if (load == issues::GatePassEngine::Load::Stale) {
                const issues::LockHolder gone = pass.staleHolder;
                load = engine.loadForEdit(type, no, pass, gone);
            }
            if (load != issues::GatePassEngine::Load::Loaded)
                fail(QStringLiteral("the lock of gate pass %1 (%2) left by a gone holder cannot be taken over")
                         .arg(no)
                         .arg(type));
            else {
                engine.releaseLock(pass);
                ++takenOver;
            }
        }
    }

    // What notes moved against what the gate-pass lines issue, and the tags they left.
    void moved()
    {
        for (const Family f : kFamilies) {
            const transfers::TransferKind& k = noteKind(f);
            // A gate-pass line as notes know it: number (and type, where numbers are per
            // type), item, description, and the invoice (FOC) or the status (SRN).
            const QString extra = f == Foc ? QStringLiteral("invoice_no")
                : f == Srn                 ? QStringLiteral("status")
                                           : QStringLiteral("''");
            const bool byType = f != Srn;
            auto key = [&](const db::Row& r) {
                return QStringList{r[0].toString(), byType ? val::text(r[1]) : QString(), val::text(r[2]),
                                   val::text(r[3]), val::text(r[4])}
                    .join(QLatin1Char('|'));
            };
            QHash<QString, double> issued, movedTotal;
            QHash<QString, QStringList> tags;
            for (const db::Row& r :
                 db::rows(QStringLiteral("SELECT nrgp_no, type, item_code, item_descreption, %2, qty, "
                                         "COALESCE(stn_no, '') FROM %1")
                              .arg(k.sourceDetail, extra))) {
                issued[key(r)] += r[5].toDouble();
                tags[key(r)] << val::text(r[6]);
            }
            for (const db::Row& r :
                 db::rows(QStringLiteral("SELECT nrgp_no, type, item_code, item_descreption, %2, qty, "
                                         "stn_no FROM %1")
                              .arg(k.detailTable, extra))) {
                const QString line = key(r);
                const QString number = QString::number(r[6].toLongLong());
                const double qty = r[5].toDouble();
                movedTotal[line] += qty;
                if (qty > issued.value(line) + 1e-9)
                    fail(QStringLiteral("%1 note %2 moves %3 of %4, which issues %5")
                             .arg(k.detailTable, number)
                             .arg(qty)
                             .arg(line)
                             .arg(issued.value(line)));
                for (const QString& tag : tags.value(line)) {
                    bool found = false;
                    for (const QString& part : tag.split(QLatin1Char(',')))
                        found = found || part.trimmed() == number;
                    if (!found)
                        fail(QStringLiteral("%1: the tag \"%2\" of %3 lacks note %4")
                                 .arg(k.sourceDetail, tag, line, number));
                }
            }
            for (auto it = movedTotal.constBegin(); it != movedTotal.constEnd(); ++it)
                if (it.value() > issued.value(it.key()) + 1e-9)
                    fail(QStringLiteral("%1: %2 moved %3 of %4 issued")
                             .arg(k.sourceDetail, it.key())
                             .arg(it.value())
                             .arg(issued.value(it.key())));
        }
    }
};

// What must hold after every round; prints what does not.
bool check(const QString& path, const char* when, bool movedChecks)
{
    QString error;
    if (!db::openAt(path, &error)) {
        std::fprintf(stderr, "%s: cannot open: %s\n", when, qPrintable(error));
        return false;
    }
    Checker c{when, movedChecks};
    c.tables();
    c.balances();
    c.locks();
    if (movedChecks)
        c.moved();
    QStringList counts;
    for (const Family f : kFamilies)
        counts << QStringLiteral("%1 %2, %3 %4")
                      .arg(passKind(f).headerTable)
                      .arg(c.count("SELECT COUNT(*) FROM " + passKind(f).headerTable))
                      .arg(noteKind(f).headerTable)
                      .arg(c.count("SELECT COUNT(*) FROM " + noteKind(f).headerTable));
    db::closeConnection();
    std::printf("%s: %s (%s; %d left locks taken over)\n", when, c.ok ? "ok" : "FAILED",
                qPrintable(counts.join(QStringLiteral("; "))), c.takenOver);
    return c.ok;
}

QProcess* startWorker(const QString& path, int operations, unsigned seedValue)
{
    auto* p = new QProcess;
    p->setProcessChannelMode(QProcess::ForwardedChannels);
    p->start(QCoreApplication::applicationFilePath(),
             {"--worker", path, QString::number(operations), QString::number(seedValue)});
    if (!p->waitForStarted())
        qFatal("cannot start a worker");
    return p;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 5 && args[1] == QLatin1String("--worker"))
        return worker(args[2], args[3].toInt(), args[4].toUInt());

    int saves = 200, kills = 5, workers = 4;
    bool movedChecks = true;
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--no-moved-checks"))
            movedChecks = false;
        else if (i + 1 < args.size() && args[i] == QLatin1String("--saves"))
            saves = args[++i].toInt();
        else if (i + 1 < args.size() && args[i] == QLatin1String("--kills"))
            kills = args[++i].toInt();
        else if (i + 1 < args.size() && args[i] == QLatin1String("--workers"))
            workers = std::max(2, args[++i].toInt());
    }
    QTemporaryDir dir;
    settings::useFile(dir.filePath("settings.ini"));
    const QString path = dir.filePath("stress.db");
    QString error;
    if (!db::openAt(path, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const bool seeded = seed();
    db::closeConnection();
    if (!seeded)
        return 1;

    bool ok = true;
    unsigned seedValue = 1;
    // Every workstation at once, to the end of its work.
    {
        std::vector<QProcess*> running;
        for (int w = 0; w < workers; ++w)
            running.push_back(startWorker(path, saves, seedValue++));
        for (QProcess* p : running) {
            p->waitForFinished(-1);
            if (p->exitStatus() != QProcess::NormalExit || p->exitCode() != 0) {
                std::fprintf(stderr, "a worker failed (exit %d)\n", p->exitCode());
                ok = false;
            }
            delete p;
        }
        ok = check(path, "after the workstations", movedChecks) && ok;
    }

    // Rounds in which some workstations are killed at random moments while the others
    // carry on to the end of their work.
    std::mt19937 rng(7);
    for (int k = 1; k <= kills; ++k) {
        std::vector<QProcess*> running;
        for (int w = 0; w < workers; ++w)
            running.push_back(startWorker(path, saves, seedValue++));
        const int victims = 1 + int(rng() % unsigned(workers - 1));
        for (int v = 0; v < victims; ++v) {
            QThread::msleep(30 + rng() % 200);
            ::kill(pid_t(running[std::size_t(v)]->processId()), SIGKILL);
        }
        for (std::size_t w = 0; w < running.size(); ++w) {
            running[w]->waitForFinished(-1);
            if (int(w) >= victims
                && (running[w]->exitStatus() != QProcess::NormalExit || running[w]->exitCode() != 0)) {
                std::fprintf(stderr, "a worker failed (exit %d)\n", running[w]->exitCode());
                ok = false;
            }
            delete running[w];
        }
        ok = check(path, qPrintable(QStringLiteral("after kill round %1").arg(k)), movedChecks) && ok;
    }
    std::printf("%s\n", ok ? "stress: ok" : "stress: FAILED");
    return ok ? 0 : 1;
}
