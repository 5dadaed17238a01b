// How the gate-pass engine behaves on a database of some years' issues: 100,000 fresh
// lots (one item alone holding 10,000 of them) and 50,000 gate passes. Prints the median
// time of the lot list of that item and of a 1,000-line gate-pass save (checks, guarded
// decrements, lines), each beside its goal and beside the best single set-based SQL for
// the same answer, measured in the same run. Run by hand:
//   build/bench/bench_gate_pass [lots] [passes]

#include "data/database.h"
#include "data/settings.h"
#include "data/sql.h"
#include "data/transaction.h"
#include "data/values.h"
#include "issues/gate_pass_engine.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>

#include "bench/timing.h"
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

const QString kType = QStringLiteral("NON RETURNABLE GATE PASS/CHALLAN");
const QString kBigItem = QStringLiteral("BIG-1");

// Runs one statement prepared once with many rows of values.
void bulk(const QString& sql, int n, const std::function<QVariantList(int)>& row)
{
    QSqlQuery q(db::con());
    q.prepare(sql);
    for (int i = 0; i < n; ++i) {
        for (const QVariant& v : row(i))
            q.addBindValue(v);
        if (!q.exec())
            qFatal("generate: %s", qPrintable(sql));
    }
}

void generate(int lots, int passes)
{
    db::Transaction t;
    const int bigLots = std::min(10000, lots / 2);
    bulk("INSERT INTO stock_fresh (item_code, item_descreption, supplier_name, qty, stock_price, stock_value, "
         "new_price, invoice_no, uom, mrnno, received_date, material_origin) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)",
         lots, [&](int i) {
             const bool big = i < bigLots;
             const QString code = big ? kBigItem : QStringLiteral("IT-%1").arg(i % 3000);
             return QVariantList{code, big ? QStringLiteral("BIG ITEM") : QStringLiteral("Item"), "Supplier", 1000.0,
                                 10.0, 10000.0, 11.0 + (i % 7), QStringLiteral("INV-%1").arg(i), "NOS", i + 1,
                                 "2022-01-01", "DOMESTIC"};
         });
    bulk("INSERT INTO fresh_issued (nrgp_no, issued_date, site_id, site_name, site_address, type, stock_type) "
         "VALUES (?,?,?,?,?,?,'1')",
         passes, [&](int i) {
             return QVariantList{i + 1, QDate(2020, 1, 1).addDays(i % 2000).toString(Qt::ISODate), "S1", "Yard",
                                 "Gate", i % 2 ? kType : QStringLiteral("RETURNABLE GATE PASS/CHALLAN")};
         });
    bulk("INSERT INTO fresh_issued_detail (nrgp_no, item_code, item_descreption, qty, price, amount, invoice_no, "
         "type, uom, mrnno) VALUES (?,?,?,?,?,?,?,?,?,?)",
         passes * 2, [&](int i) {
             return QVariantList{i / 2 + 1, QStringLiteral("IT-%1").arg(i % 3000), "Item", 1.0, 11.0, 11.0,
                                 QStringLiteral("INV-%1").arg(i), (i / 2) % 2 ? kType : QStringLiteral("RETURNABLE GATE PASS/CHALLAN"),
                                 "NOS", i};
         });
    t.commit();
}


void report(const char* name, double ms, double goal, double sqlMs)
{
    std::printf("%-44s %9.1f ms  (goal %6.0f ms)%s   set-based SQL: %8.1f ms\n", name, ms, goal,
                ms > goal ? "  OVER GOAL" : "", sqlMs);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!bench::openDatabase(dir, dir.filePath("bench.db")))
        return 1;
    const int lots = argc > 1 ? QString(argv[1]).toInt() : 100000;
    const int passes = argc > 2 ? QString(argv[2]).toInt() : 50000;
    QElapsedTimer gen;
    gen.start();
    generate(lots, passes);
    db::exec("ANALYZE");
    std::printf("generated %d lots and %d gate passes in %.1f s\n", lots, passes, gen.elapsed() / 1000.0);

    const issues::GatePassEngine engine(issues::freshGatePass());

    // The lot list of the item with 10,000 lots.
    std::size_t listed = 0;
    const double listMs = bench::medianMs(9, [&](int) { listed = engine.lots("1", kBigItem, "BIG ITEM").size(); });
    const double listSql = bench::medianMs(9, [&](int) {
        QSqlQuery q(db::con());
        q.setForwardOnly(true);
        q.prepare("SELECT rowid, qty, new_price, invoice_no, uom, mrnno FROM stock_fresh "
                  "WHERE item_code = ? AND item_descreption = ? ORDER BY mrnno");
        q.addBindValue(kBigItem);
        q.addBindValue("BIG ITEM");
        q.exec();
        while (q.next())
            for (int c = 0; c < 6; ++c)
                (void)q.value(c);
    });
    report(qPrintable(QStringLiteral("lot list of one item (%1 lots)").arg(listed)), listMs, 300, listSql);

    // A 1,000-line gate pass: each line takes 0.5 of its own lot.
    const std::vector<issues::LotEntry> offered = engine.lots("1", kBigItem, "BIG ITEM");
    issues::GatePassHeader h;
    h["nrgp_no"] = "1";
    h["site_id"] = "S1";
    h["site_name"] = "Yard";
    h["site_address"] = "Gate";
    h["issued_date"] = QDate(2024, 5, 1).toString(val::dateFormat());
    auto linesFrom = [&](int first) {
        std::vector<issues::GatePassLine> lines;
        for (int i = 0; i < 1000; ++i) {
            const issues::LotEntry& e = offered[std::size_t((first + i) % int(offered.size()))];
            issues::GatePassLine l;
            l.itemCode = kBigItem;
            l.description = "BIG ITEM";
            l.qty = "0.5";
            l.price = e.price;
            l.amount = val::plainNumber(0.5 * val::number(e.price));
            l.ref = e.ref;
            l.uom = e.uom;
            l.mrn = e.mrn;
            l.lotId = e.lotId;
            lines.push_back(l);
        }
        return lines;
    };
    std::vector<std::vector<issues::GatePassLine>> saves;
    for (int r = 0; r < 7; ++r)
        saves.push_back(linesFrom(r * 1000));
    bool allSaved = true;
    const double saveMs = bench::medianMs(7, [&](int r) { allSaved = engine.saveNew(kType, h, saves[std::size_t(r)], "1").saved && allSaved; });
    // The same stock answer and lines set-based: one guarded UPDATE over the 1,000 lots
    // and one INSERT of the 1,000 lines, in one transaction.
    const double saveSql = bench::medianMs(7, [&](int r) {
        const int first = 7000 + r * 1000;
        const qint64 from = offered[std::size_t(first % int(offered.size()))].lotId;
        db::Transaction t;
        db::exec("UPDATE stock_fresh SET qty = qty - 0.5 WHERE rowid IN (SELECT rowid FROM stock_fresh "
                 "WHERE item_code = ? AND rowid >= ? ORDER BY rowid LIMIT 1000) AND qty >= 0.5",
                 {kBigItem, from});
        db::exec("INSERT INTO fresh_issued_detail (nrgp_no, item_code, item_descreption, qty, price, amount, "
                 "invoice_no, type, uom, mrnno) SELECT ?, item_code, item_descreption, 0.5, new_price, "
                 "0.5 * new_price, invoice_no, ?, uom, mrnno FROM stock_fresh WHERE item_code = ? AND rowid >= ? "
                 "ORDER BY rowid LIMIT 1000",
                 {900000 + r, kType, kBigItem, from});
        t.commit();
    });
    report("1,000-line gate pass saved", saveMs, 200, saveSql);
    if (!allSaved) {
        std::fprintf(stderr, "a benchmark save was refused\n");
        return 1;
    }
    return 0;
}
