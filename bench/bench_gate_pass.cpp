// How a gate-pass save and the lot list grow with the size of the stock: for each size
// (10,000, 100,000 and 1,000,000 fresh lots by default) a file is generated and timed:
// the lot list of an item with 2,000 lots, a 20-line and a 1,000-line gate pass, each the
// median of several runs beside its bare statements (the same statements prepared once
// and stepped through the SQLite C API) in the same run. Goals (ratio to the bare
// statements): 20 lines within 3x and flat in the size, 1,000 lines within 4x, the lot
// list within 3x. Beside each save, the pages it wrote to the file (the index pages its
// lines changed, written at commit). Run by hand:
//   build/bench/bench_gate_pass [lots ...]

#include "bench/lite.h"
#include "bench/timing.h"

#include "data/database.h"
#include "data/sql.h"
#include "data/values.h"
#include "issues/gate_pass_engine.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <random>
#include <set>
#include <vector>

namespace {

struct Lot {
    qint64 id;
    QString code, description, price, invoice, mrn;
    double qty;
};

// `count` distinct lots at random, each still holding stock. The last one is emptied
// by its pass: it is one no other pass takes from, and no other pass takes from it.
struct Picker {
    std::mt19937 rng{7};
    std::set<qint64> picked, emptied;

    std::vector<Lot> lots(int count)
    {
        const qint64 top = db::scalar(QStringLiteral("SELECT MAX(rowid) FROM stock_fresh")).toLongLong();
        std::vector<Lot> out;
        std::set<qint64> mine;
        while (int(out.size()) < count) {
            const qint64 id = std::uniform_int_distribution<qint64>(1, top)(rng);
            const bool last = int(out.size()) + 1 == count;
            if (mine.count(id) || emptied.count(id) || (last && picked.count(id)))
                continue;
            const db::Row r = db::firstRow(QStringLiteral("SELECT item_code, item_descreption, new_price, invoice_no, "
                                                          "mrnno, qty FROM stock_fresh WHERE rowid = ? AND qty >= 20"),
                                           {id});
            if (r.isEmpty())
                continue;
            mine.insert(id);
            picked.insert(id);
            if (last)
                emptied.insert(id);
            out.push_back({id, r[0].toString(), r[1].toString(), val::plainNumber(r[2].toDouble()), r[3].toString(),
                           r[4].toString(), r[5].toDouble()});
        }
        return out;
    }
};

// The lines of a pass: 2 of each lot's quantity, the last line the whole lot (it is
// emptied and removed).
std::vector<issues::GatePassLine> linesFor(const std::vector<Lot>& lots)
{
    std::vector<issues::GatePassLine> lines;
    for (std::size_t i = 0; i < lots.size(); ++i) {
        const Lot& lot = lots[i];
        issues::GatePassLine l;
        l.itemCode = lot.code;
        l.description = lot.description;
        const double qty = i + 1 == lots.size() ? lot.qty : 2;
        l.qty = val::plainNumber(qty);
        l.price = lot.price;
        l.amount = val::plainNumber(qty * val::number(lot.price));
        l.ref = lot.invoice;
        l.uom = QStringLiteral("NOS");
        l.mrn = lot.mrn;
        l.lotId = lot.id;
        lines.push_back(l);
    }
    return lines;
}

// The pages the connection wrote to the file since the last call.
long long pagesWritten()
{
    int now = 0, high = 0;
    sqlite3_db_status(bench::handle(), SQLITE_DBSTATUS_CACHE_WRITE, &now, &high, 1);
    return now;
}

void print(const char* what, int lots, double ms, double bare, double goal)
{
    const double ratio = bare > 0 ? ms / bare : 0;
    std::printf("%-34s %9d %10.2f %10.2f %7.2f  (goal %.0fx)%s\n", what, lots, ms, bare, ratio, goal,
                ratio > goal ? "  OVER" : "");
}

void runSize(int size)
{
    QTemporaryDir dir;
    if (!bench::openDatabase(dir, dir.filePath(QStringLiteral("bench.db"))))
        qFatal("no database");
    QElapsedTimer gen;
    gen.start();
    bench::generateFresh(size);
    std::fprintf(stderr, "generated %d fresh lots in %.1f s\n", size, gen.elapsed() / 1000.0);

    const issues::GatePassEngine engine(issues::freshGatePass());
    const QString code = bench::itemCode(bench::kListedItem), desc = bench::itemDescription(bench::kListedItem);

    // The lot list of the item with 2,000 lots.
    std::size_t listed = 0;
    const double list = bench::medianMs(9, [&](int) { listed = engine.lots(QStringLiteral("1"), code, desc).size(); });
    bench::Bare listBare(QStringLiteral("SELECT rowid, qty, new_price, invoice_no, uom, mrnno FROM stock_fresh "
                                        "WHERE item_code = ? AND item_descreption = ? ORDER BY mrnno"));
    const double listBareMs = bench::medianMs(9, [&](int) { listBare.run({code, desc}); });
    print(qPrintable(QStringLiteral("lot list (%1 lots)").arg(listed)), size, list, listBareMs, 3);
    // Its statement alone through the data layer (the rest is the lot list's own work).
    const QString listSql = QStringLiteral("SELECT rowid, qty, new_price, invoice_no, uom, mrnno FROM stock_fresh "
                                           "WHERE item_code = ? AND item_descreption = ? ORDER BY mrnno");
    const double rowsMs = bench::medianMs(9, [&](int) { db::rows(listSql, {code, desc}); });
    std::printf("%-34s %9d %10.2f %10.2f %7.2f\n", "  of which the statement (db::rows)", size, rowsMs, listBareMs,
                rowsMs / listBareMs);

    // Gate passes of 20 and 1,000 lines; the bare statements do what the save does: the
    // number check, the header, and for each line the guarded decrement, the line and the
    // purge of its lot when emptied, in one write transaction.
    Picker picker;
    issues::GatePassHeader h;
    h["site_id"] = QStringLiteral("S1");
    h["site_name"] = QStringLiteral("Yard");
    h["site_address"] = QStringLiteral("Gate");
    h["issued_date"] = QDate(2026, 5, 1).toString(val::dateFormat());
    for (int lines : {20, 1000}) {
        const int runs = 5;
        std::vector<std::vector<issues::GatePassLine>> passes, barePasses;
        for (int r = 0; r < runs; ++r) {
            passes.push_back(linesFor(picker.lots(lines)));
            barePasses.push_back(linesFor(picker.lots(lines)));
        }
        bool saved = true;
        pagesWritten();
        const double ms = bench::medianMs(runs, [&](int r) {
            h["nrgp_no"] = QString::number(9000000 + r);
            saved = engine.saveNew(bench::kNrgp, h, passes[std::size_t(r)], QStringLiteral("1")).saved && saved;
        });
        if (!saved)
            qFatal("a benchmark save was refused");
        const double savePages = double(pagesWritten()) / runs;
        bench::Bare last("SELECT MAX(nrgp_no) FROM fresh_issued WHERE type = ?");
        bench::Bare taken("SELECT 1 FROM fresh_issued WHERE nrgp_no = ? AND type = ?");
        bench::Bare head("INSERT INTO fresh_issued (nrgp_no, type, issued_date, site_id, site_name, site_address, "
                         "stock_type) VALUES (?,?,?,?,?,?,'1')");
        bench::Bare take("UPDATE stock_fresh SET qty = round(qty - ?, 9) WHERE rowid = ? AND item_code = ? "
                         "AND item_descreption = ? AND invoice_no = ? AND qty >= ?");
        bench::Bare line("INSERT INTO fresh_issued_detail (nrgp_no, type, item_code, item_descreption, qty, price, "
                         "amount, invoice_no, uom, mrnno) VALUES (?,?,?,?,?,?,?,?,?,?)");
        bench::Bare purge("DELETE FROM stock_fresh WHERE rowid = ? AND qty = 0");
        bench::Bare begin("BEGIN IMMEDIATE"), commit("COMMIT");
        const double bare = bench::medianMs(runs, [&](int r) {
            const qint64 no = 9100000 + r;
            begin.run();
            last.run({bench::kNrgp});
            taken.run({no, bench::kNrgp});
            head.run({no, bench::kNrgp, QStringLiteral("2026-05-01"), QStringLiteral("S1"), QStringLiteral("Yard"),
                      QStringLiteral("Gate")});
            for (const issues::GatePassLine& l : barePasses[std::size_t(r)]) {
                const double q = l.qty.toDouble();
                take.run({q, l.lotId, l.itemCode, l.description, l.ref, q});
                line.run({no, bench::kNrgp, l.itemCode, l.description, q, l.price.toDouble(), l.amount.toDouble(),
                          l.ref, l.uom, l.mrn.toLongLong()});
                purge.run({l.lotId});
            }
            commit.run();
        });
        const double barePages = double(pagesWritten()) / runs;
        print(qPrintable(QStringLiteral("gate pass save, %1 lines").arg(lines)), size, ms, bare, lines == 20 ? 3 : 4);
        // What grows with the stock: the index pages a save changes, each written at commit.
        std::printf("%-34s %9d %10.0f %10.0f\n", "  pages written a save", size, savePages, barePages);
    }
    db::closeConnection();
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(QString::fromLocal8Bit(argv[i]).toInt());
    if (sizes.empty())
        sizes = {10000, 100000, 1000000};
    std::printf("%-34s %9s %10s %10s %7s\n", "operation", "lots", "ms", "bare ms", "ratio");
    for (int size : sizes)
        runSize(size);
    return 0;
}
