// Two workstations saving gate passes against the same lots at once, and a workstation
// killed in the middle of its saves. After each round the database must still add up:
// no lot below zero, no (type, number) twice, for every item the quantity received equal
// to the quantity held in lots plus the quantity issued, no gate pass without its lines
// and no lines without their gate pass, and PRAGMA integrity_check "ok".
//
//   stress_gate_pass [--saves N] [--kills K]     two workers of N saves each, then K kills
//   stress_gate_pass --worker DB N SEED          one workstation (started by the above)

#include "data/database.h"
#include "data/exact.h"
#include "data/settings.h"
#include "data/sql.h"
#include "data/transaction.h"
#include "data/values.h"
#include "issues/gate_pass_engine.h"

#include <QCoreApplication>
#include <QDate>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <random>
#include <signal.h>

namespace {

const QString kTypes[] = {QStringLiteral("NON RETURNABLE GATE PASS/CHALLAN"), QStringLiteral("RETURNABLE GATE PASS/CHALLAN")};
const int kItems = 6;
const int kLotsPerItem = 4;

QString itemCode(int i)
{
    return QStringLiteral("IT-%1").arg(i);
}

// Lots of a few items, each with the receipt line it was received on.
void seed()
{
    db::Transaction t;
    for (int i = 0; i < kItems; ++i)
        for (int l = 0; l < kLotsPerItem; ++l) {
            const QString invoice = QStringLiteral("INV-%1-%2").arg(i).arg(l);
            const int mrn = i * kLotsPerItem + l + 1;
            db::insertRow("fresh_receipt_detail", {mrn, "PO-1", itemCode(i), "Item", 40.0, 10.0, 400.0, 10.0 + l, 400.0,
                                                   invoice, "2024-01-01", "NOS"});
            db::insertRow("stock_fresh", {itemCode(i), "Item", "Supplier", 40.0, 10.0, 400.0, 10.0 + l, invoice, QVariant(),
                                          "PO-1", "NOS", mrn, "2024-01-01", QVariant(), "DOMESTIC"});
        }
    t.commit();
}

issues::GatePassHeader header()
{
    issues::GatePassHeader h;
    h["nrgp_no"] = "1";
    h["site_id"] = "S1";
    h["site_name"] = "Yard";
    h["site_address"] = "Gate";
    h["issued_date"] = val::showDate(QDate(2024, 5, 1));
    return h;
}

QString quantity(std::mt19937& rng, double upTo)
{
    std::uniform_int_distribution<int> d(1, std::max(1, int(upTo * 4)));
    return val::plainNumber(d(rng) / 4.0);
}

// One workstation: new passes of one to three lines, now and then an edit of a stored one.
int worker(const QString& path, int saves, unsigned seedValue)
{
    QString error;
    if (!db::openAt(path, &error)) {
        std::fprintf(stderr, "worker: %s\n", qPrintable(error));
        return 1;
    }
    std::mt19937 rng(seedValue);
    const issues::GatePassEngine engine(issues::freshGatePass());
    int stored = 0, refused = 0, failed = 0, edited = 0;
    for (int n = 0; n < saves; ++n) {
        const QString type = kTypes[rng() % 2];
        try {
            if (rng() % 5 == 0) {
                const std::optional<qint64> last = engine.lastNumber(type);
                if (!last)
                    continue;
                issues::StoredPass pass;
                if (engine.loadForEdit(type, qint64(1 + rng() % *last), pass) != issues::GatePassEngine::Load::Loaded)
                    continue;
                std::vector<issues::GatePassLine> lines = pass.lines;
                for (issues::GatePassLine& l : lines)
                    if (l.available)
                        l.qty = quantity(rng, *l.available);
                if (lines.size() > 1 && rng() % 2)
                    lines.pop_back();
                if (engine.saveEdit(pass, header(), lines).saved)
                    ++edited;
                else
                    engine.releaseLock(type, pass.number);
                continue;
            }
            std::vector<issues::GatePassLine> lines;
            const int count = 1 + int(rng() % 3);
            std::vector<int> items{0, 1, 2, 3, 4, 5};
            std::shuffle(items.begin(), items.end(), rng);
            for (int k = 0; k < count; ++k) {
                const std::vector<issues::LotEntry> lots = engine.lots("1", itemCode(items[std::size_t(k)]), "Item");
                if (lots.empty())
                    continue;
                const issues::LotEntry& e = lots[rng() % lots.size()];
                issues::GatePassLine l;
                l.itemCode = itemCode(items[std::size_t(k)]);
                l.description = "Item";
                l.qty = quantity(rng, std::min(val::number(e.qty), 6.0));
                l.price = e.price;
                l.ref = e.ref;
                l.uom = e.uom;
                l.mrn = e.mrn;
                l.lotId = e.lotId;
                lines.push_back(l);
            }
            if (rng() % 4 == 0) {
                issues::GatePassLine s;
                s.itemCode = "SHORT MTRL";
                s.description = "Bolts";
                s.qty = "3";
                s.price = "2";
                lines.push_back(s);
            }
            if (lines.empty() || lines.front().itemCode == QLatin1String("SHORT MTRL"))
                continue;
            if (engine.saveNew(type, header(), lines, "1").saved)
                ++stored;
            else
                ++refused;
        } catch (const db::Error& e) {
            ++failed;
            std::fprintf(stderr, "worker: %s\n", e.what());
        }
    }
    std::printf("worker %u: %d stored, %d edited, %d refused, %d failed\n", seedValue, stored, edited, refused, failed);
    return failed > 0 ? 2 : 0;
}

// What must hold after every round; prints what does not.
bool check(const QString& path, const char* when)
{
    QString error;
    if (!db::openAt(path, &error)) {
        std::fprintf(stderr, "%s: cannot open: %s\n", when, qPrintable(error));
        return false;
    }
    bool ok = true;
    auto fail = [&](const QString& what) {
        std::fprintf(stderr, "%s: %s\n", when, qPrintable(what));
        ok = false;
    };
    if (const QString r = db::scalar("PRAGMA integrity_check").toString(); r != QLatin1String("ok"))
        fail("integrity_check: " + r);
    if (const int n = db::scalar("SELECT COUNT(*) FROM stock_fresh WHERE qty < 0").toInt())
        fail(QStringLiteral("%1 lots below zero").arg(n));
    if (const int n = db::scalar("SELECT COUNT(*) FROM (SELECT 1 FROM fresh_issued GROUP BY type, nrgp_no "
                                 "HAVING COUNT(*) > 1)").toInt())
        fail(QStringLiteral("%1 gate-pass numbers stored twice").arg(n));
    if (const int n = db::scalar("SELECT COUNT(*) FROM fresh_issued h WHERE NOT EXISTS (SELECT 1 FROM "
                                 "fresh_issued_detail d WHERE d.type = h.type AND d.nrgp_no = h.nrgp_no)").toInt())
        fail(QStringLiteral("%1 gate passes without lines").arg(n));
    if (const int n = db::scalar("SELECT COUNT(*) FROM fresh_issued_detail d WHERE NOT EXISTS (SELECT 1 FROM "
                                 "fresh_issued h WHERE d.type = h.type AND d.nrgp_no = h.nrgp_no)").toInt())
        fail(QStringLiteral("%1 lines without their gate pass").arg(n));
    for (int i = 0; i < kItems; ++i) {
        const QString code = itemCode(i);
        auto total = [&](const char* table) {
            return exact::Dec::fromVariant(db::scalar(
                QStringLiteral("SELECT %1 FROM %2 WHERE item_code = ?").arg(exact::sqlSum("qty"), table), {code}));
        };
        const exact::Dec received = total("fresh_receipt_detail"), held = total("stock_fresh"),
                         issued = total("fresh_issued_detail");
        if (received != held + issued)
            fail(QStringLiteral("%1: received %2, held %3, issued %4").arg(code, received.text(), held.text(), issued.text()));
    }
    const int passes = db::scalar("SELECT COUNT(*) FROM fresh_issued").toInt();
    db::closeConnection();
    std::printf("%s: %s (%d gate passes)\n", when, ok ? "ok" : "FAILED", passes);
    return ok;
}

QProcess* startWorker(const QString& path, int saves, unsigned seedValue)
{
    auto* p = new QProcess;
    p->setProcessChannelMode(QProcess::ForwardedChannels);
    p->start(QCoreApplication::applicationFilePath(),
             {"--worker", path, QString::number(saves), QString::number(seedValue)});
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

    int saves = 200, kills = 5;
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--saves"))
            saves = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--kills"))
            kills = args[i + 1].toInt();
    }
    QTemporaryDir dir;
    settings::useFile(dir.filePath("settings.ini"));
    const QString path = dir.filePath("stress.db");
    QString error;
    if (!db::openAt(path, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    seed();
    db::closeConnection();

    bool ok = true;
    // Two workstations at once against the same lots.
    QProcess* a = startWorker(path, saves, 1);
    QProcess* b = startWorker(path, saves, 2);
    for (QProcess* p : {a, b}) {
        p->waitForFinished(-1);
        if (p->exitStatus() != QProcess::NormalExit || p->exitCode() != 0) {
            std::fprintf(stderr, "a worker failed (exit %d)\n", p->exitCode());
            ok = false;
        }
        delete p;
    }
    ok = check(path, "after two workstations") && ok;

    // A workstation killed at random moments while it saves.
    std::mt19937 rng(7);
    for (int k = 1; k <= kills; ++k) {
        QProcess* p = startWorker(path, 100000, 100 + unsigned(k));
        QThread::msleep(50 + rng() % 250);
        ::kill(pid_t(p->processId()), SIGKILL);
        p->waitForFinished(-1);
        delete p;
        ok = check(path, qPrintable(QStringLiteral("after kill %1").arg(k))) && ok;
    }
    std::printf("%s\n", ok ? "stress: ok" : "stress: FAILED");
    return ok ? 0 : 1;
}
