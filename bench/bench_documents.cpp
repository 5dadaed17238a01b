// How the receipt look-ups, the purchase-order pick, a receipt save and the printing of
// a long receipt note behave on a database of some years' work, and how fast a start reaches
// the login window while another workstation holds a write. Prints the median time of each
// step beside its goal; a step over its goal is marked. Steps that run under the
// write lock are printed beside the best single SQL statement for the same answer, timed
// in the same run, and must stay within their ratio of it.

#include "app/login.h"
#include "app/login_window.h"
#include "data/database.h"
#include "ui/recording_messages.h"
#include "data/settings.h"
#include "data/sql.h"
#include "data/transaction.h"
#include "printing/printing.h"
#include "receipts/receipt_engine.h"
#include "receipts/receipt_kind.h"

#include <QApplication>
#include <QElapsedTimer>

#include "bench/timing.h"
#include <QSqlQuery>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>

namespace {

// Adds one order line whose amount is qty × price, for example 100 × 10 = 1000. The unit and
// need-by date are fixed.
void orderLine(const QString& po, const QString& code, const QString& description, double qty, double price)
{
    db::insert("order_detail",
               {{"order_no", po},
                {"item_code", code},
                {"item_descreption", description},
                {"uom", "NOS"},
                {"qty", qty},
                {"price", price},
                {"amount", qty * price},
                {"need_by_date", "2024-02-01"}});
}

// Adds one receipt line with two values: amount at the old price and total_amount at the new one,
// for example 5 × 10 = 50 and 5 × 11 = 55.
void receiptLine(int mrnno, const QString& po, const QString& code, const QString& description, double qty,
                 double price, double newPrice, const QString& invoice, const QString& date)
{
    db::insert("fresh_receipt_detail",
               {{"mrnno", mrnno},
                {"order_no", po},
                {"item_code", code},
                {"item_descreption", description},
                {"qty", qty},
                {"price", price},
                {"amount", qty * price},
                {"new_price", newPrice},
                {"total_amount", qty * newPrice},
                {"invoice_no", invoice},
                {"invoice_date", date},
                {"uom", "NOS"}});
}

// Fills the database inside one transaction: 300 suppliers, 3,000 items, receipts / 4 orders of
// linesPerReceipt lines, and `receipts` receipts. Each receipt has a G.E. entry plus one line and
// one stock row per line.
void generate(int receipts, int linesPerReceipt)
{
    db::Transaction t;
    for (int s = 0; s < 300; ++s)
        db::insert("suppliermaster",
                   {{"sname", QString("Supplier %1").arg(s)}, {"address", "Road"}, {"address1", "Town"}});
    for (int i = 0; i < 3000; ++i)
        db::insert(
            "itemdetailmaster",
            {{"item_code", QString("IT-%1").arg(i)}, {"item_description", QString("Item %1").arg(i)}, {"uom", "NOS"}});
    // With the default 200,000 receipts this makes 50,000 orders.
    const int orders = receipts / 4;
    for (int o = 0; o < orders; ++o) {
        db::insert("porder",
                   {{"order_no", QString("PO-%1").arg(o)},
                    {"supplier_name", QString("Supplier %1").arg(o % 300)},
                    {"supplier_address", "Road"},
                    {"order_date", "2024-01-01"},
                    {"currency", "Rs"},
                    {"total_value", 1000.0},
                    {"total_value_inc_tax", 1100.0}});
        for (int l = 0; l < linesPerReceipt; ++l)
            orderLine(QString("PO-%1").arg(o), QString("IT-%1").arg((o + l) % 3000),
                      QString("Item %1").arg((o + l) % 3000), 100.0, 10.0);
    }
    for (int r = 1; r <= receipts; ++r) {
        // Receipts cycle through the orders, about four per order. With 50,000 orders, receipts 1
        // and 50,001 both go to PO-0.
        const QString po = QString("PO-%1").arg((r - 1) % orders);
        // The receipt date is spread over 1,500 days from 2022-01-01 by r % 1500, so receipt 1501
        // falls on 2022-01-01 again.
        db::exec("INSERT INTO fresh_receipt (sno, geno, mrnno, order_no, supplier_name, invoice_no, "
                 "received_code, form31_no, rdate) VALUES (?, ?, ?, ?, ?, ?, 'Vendor', ?, ?)",
                 {r, QString("GE-%1").arg(r), r, po, "Supplier", QString("INV-%1").arg(r), QString("F31-%1").arg(r),
                  QDate(2022, 1, 1).addDays(r % 1500).toString(Qt::ISODate)});
        db::insert("geno", {{"genos", QString("GE-%1").arg(r)}});
        for (int l = 0; l < linesPerReceipt; ++l) {
            const QString code = QString("IT-%1").arg((r + l) % 3000);
            receiptLine(r, po, code, "Item", 5.0, 10.0, 11.0, QString("INV-%1").arg(r), "2022-01-01");
            // Each receipt line also gets a stock row valued at 5 × 10 = 50.
            db::insert("stock_fresh",
                       {{"item_code", code},
                        {"item_descreption", "Item"},
                        {"supplier_name", "Supplier"},
                        {"qty", 5.0},
                        {"stock_price", 10.0},
                        {"stock_value", 50.0},
                        {"new_price", 11.0},
                        {"invoice_no", QString("INV-%1").arg(r)},
                        {"stock_remarks", ""},
                        {"stock_order_no", po},
                        {"uom", "NOS"},
                        {"mrnno", r},
                        {"received_date", "2022-01-01"},
                        {"phase", "0"},
                        {"material_origin", "DOMESTIC"}});
        }
    }
    // Nothing is stored until this commit.
    t.commit();
}

// An order of 1,000 lines against which 20,000 lines have been received, 20 per line
// on receipts already stored.
void generateLargeOrder(int receipts)
{
    db::Transaction t;
    for (int l = 0; l < 1000; ++l)
        orderLine("PO-LARGE", QString("IT-%1").arg(l), QString("Item %1").arg(l), 1000000.0, 10.0);
    // Line r is item r % 1000 on receipt 1 + r % receipts. Each item therefore gets 20 lines of 3,
    // that is 60 received against 1,000,000 ordered.
    for (int r = 0; r < 20000; ++r) {
        const int l = r % 1000;
        receiptLine(1 + r % receipts, "PO-LARGE", QString("IT-%1").arg(l), QString("Item %1").arg(l), 3.0, 10.0, 10.0,
                    "INV", "2022-01-01");
    }
    t.commit();
}

// One timed step: goalMs is the limit on its median, runs is how many times body is timed, and
// body gets the run index.
struct Step {
    const char* name;
    double goalMs;
    int runs;
    std::function<void(int run)> body;
    // The best single statement for the same answer, and how many times its time the
    // step may take.
    std::function<void()> statement = {};
    // A maxRatio of 0 turns the ratio check off.
    double maxRatio = 0;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // The database lives in the temporary directory, which is removed when dir goes out of scope.
    if (!bench::openDatabase(dir, dir.filePath("bench.db")))
        return 1;
    // The first argument sets the receipt count; the default is 200,000.
    const int receipts = argc > 1 ? QString(argv[1]).toInt() : 200000;
    QElapsedTimer gen;
    gen.start();
    generate(receipts, 5);
    generateLargeOrder(receipts);
    std::printf("generated %d receipts with 5 lines each in %.1f s\n", receipts, gen.elapsed() / 1000.0);

    const receipts::ReceiptEngine engine(receipts::freshReceipt());
    // A fixed seed makes every run look up the same receipts; pick returns 1 to receipts.
    std::mt19937 rng(7);
    auto pick = [&] { return int(rng() % receipts) + 1; };

    // A long receipt for the printing step.
    db::exec("INSERT INTO fresh_receipt (sno, geno, mrnno, order_no, rdate) VALUES (?, 'GE-X', ?, 'PO-0', "
             "'2026-01-01')",
             {receipts + 1, receipts + 1});
    for (int l = 0; l < 400; ++l)
        receiptLine(receipts + 1, "PO-0", QString("IT-%1").arg(l), "Item", 1.0, 1.0, 1.0, "INV-X", "2026-01-01");

    // A 1,000-line receipt against the large order, each line within what is left.
    receipts::ReceiptHeader largeHeader;
    largeHeader["received_code"] = "Vendor";
    largeHeader["order_no"] = "PO-LARGE";
    std::vector<receipts::ReceiptLine> largeLines(1000);
    for (int l = 0; l < 1000; ++l) {
        largeLines[l].itemCode = QString("IT-%1").arg(l);
        largeLines[l].description = QString("Item %1").arg(l);
        largeLines[l].qty = "2";
        largeLines[l].unitPrice = "10";
        largeLines[l].lineValue = "20.00";
        largeLines[l].uom = "NOS";
    }

    const std::vector<Step> steps = {
        {"check of 1,000 lines against an order", 200, 20,
         [&](int) {
             // A refusal is printed but does not mark the step over; only time does.
             if (const auto r = engine.checkAgainstOrder(largeHeader, largeLines))
                 std::fprintf(stderr, "check refused: %s\n", qPrintable(r->text));
         },
         [] {
             // Sums the received quantity per item of the large order.
             db::rows("SELECT item_code, item_descreption, SUM(qty) FROM fresh_receipt_detail WHERE order_no = ? "
                      "GROUP BY item_code, item_descreption",
                      {"PO-LARGE"});
         },
         2},
        {"numbering (S No. and MRN No.)", 1, 200, [&](int) { engine.proposeNumbers(); },
         [] { db::scalar("SELECT MAX(mrnno) FROM fresh_receipt"); }, 2},
        {"look-up by MRN No.", 20, 200, [&](int) { engine.find(receipts::LookupKey::MrnNo, QString::number(pick())); }},
        {"look-up by G.E. No.", 20, 200,
         [&](int) { engine.find(receipts::LookupKey::GeNo, QString("GE-%1").arg(pick())); }},
        {"look-up by invoice no.", 20, 200,
         [&](int) { engine.find(receipts::LookupKey::InvoiceNo, QString("INV-%1").arg(pick())); }},
        {"look-up by Form No.", 20, 200,
         [&](int) { engine.find(receipts::LookupKey::FormNo, QString("F31-%1").arg(pick())); }},
        {"purchase-order pick", 30, 200,
         [&](int) { engine.purchaseOrder(QString("PO-%1").arg(pick() % (receipts / 4))); }},
        {"order and supplier lists", 150, 10,
         [&](int) {
             engine.orderNumbers();
             engine.supplierNames();
         }},
        {"save of a 50-line receipt", 150, 10,
         [&](int run) {
             receipts::ReceiptHeader h;
             const auto n = engine.proposeNumbers();
             (void)n;
             // The proposed numbers are replaced with receipts + 10 + run. Each run then saves a
             // new number that clears the long receipt at receipts + 1.
             h["sno"] = QString::number(receipts + 10 + run);
             h["mrnno"] = QString::number(receipts + 10 + run);
             h["geno"] = QString("GE-NEW-%1").arg(run);
             h["invoice_no"] = QString("INV-NEW-%1").arg(run);
             h["rdate"] = "01/12/2026";
             h["received_code"] = "Stock Transfer";
             std::vector<receipts::ReceiptLine> lines(50);
             for (int l = 0; l < 50; ++l) {
                 lines[l].itemCode = QString("IT-%1").arg(l);
                 lines[l].description = "Item";
                 lines[l].qty = "2";
                 lines[l].unitPrice = "10";
                 lines[l].lineValue = "20.00";
                 lines[l].newPrice = "10";
                 lines[l].amount = "20.00";
                 lines[l].uom = "NOS";
             }
             const auto out = engine.saveNew(h, lines);
             if (!out.saved)
                 std::fprintf(stderr, "save refused: %s\n", out.refusal ? qPrintable(out.refusal->text) : "failure");
         }},
        {"receipt note of 400 lines to PDF", 2000, 3,
         [&](int) {
             QString err;
             // Prints the long receipt into the temporary directory, overwriting the file on each
             // run.
             if (!printing::renderToPdf(7, {receipts + 1}, dir.filePath("note.pdf"), &err))
                 std::fprintf(stderr, "print failed: %s\n", qPrintable(err));
         }},
    };

    int over = 0;
    std::printf("%-40s %10s %10s %14s %7s\n", "step", "median ms", "goal ms", "statement ms", "ratio");
    // Times the body, and the statement over the same number of runs if there is one. The step is
    // late if its median exceeds the goal or, with maxRatio set, if median / statement exceeds
    // maxRatio. A median of 30 ms beside a 10 ms statement gives 3.00x, which is OVER at a ratio
    // of 2 even though the goal is 200 ms. A statement timed at 0 gives a ratio of 0, which never
    // fails.
    auto measure = [&](const Step& s) {
        const double median = bench::medianMs(s.runs, s.body);
        bool late = median > s.goalMs;
        if (s.statement) {
            const double best = bench::medianMs(s.runs, [&](int) { s.statement(); });
            const double ratio = best > 0 ? median / best : 0;
            late = late || (s.maxRatio > 0 && ratio > s.maxRatio);
            std::printf("%-40s %10.3f %10.0f %14.3f %6.2fx%s\n", s.name, median, s.goalMs, best, ratio,
                        late ? "  OVER" : "");
        } else {
            std::printf("%-40s %10.2f %10.0f%s\n", s.name, median, s.goalMs, late ? "  OVER" : "");
        }
        // Late steps are counted for the exit code.
        over += late;
    };
    for (const Step& s : steps)
        measure(s);

    // A start while another workstation holds a long write (a large save, a backup):
    // opening the file and loading the login must not wait for it. Beside it, the one
    // statement a start cannot do without: reading the layout version on a new connection.
    login::ensureDefaultUser();
    const QString path = dir.filePath("bench.db");
    // Drops the connection so each start below opens the file itself.
    db::closeConnection();
    db::setDatabasePath(path);
    {
        QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "other");
        other.setDatabaseName(path);
        other.open();
        QSqlQuery hold(other);
        // BEGIN IMMEDIATE takes the write lock at once, and the insert holds it open until the
        // ROLLBACK after the step.
        hold.exec("BEGIN IMMEDIATE");
        hold.exec("INSERT INTO geno (genos) VALUES ('held by another workstation')");
        ui::RecordingMessages messages;
        auto layoutVersion = [&] {
            // Opens a fresh connection and reads the layout version. It then releases the query
            // and the handle before removeDatabase, since Qt warns when a connection still in use
            // is removed.
            QSqlDatabase ref = QSqlDatabase::addDatabase("QSQLITE", "reference");
            ref.setDatabaseName(path);
            ref.open();
            QSqlQuery q(ref);
            q.exec("PRAGMA user_version");
            q.next();
            q = QSqlQuery();
            ref.close();
            ref = QSqlDatabase();
            QSqlDatabase::removeDatabase("reference");
        };
        measure({"start to login beside a held write", 500, 20,
                 [&](int) {
                     // Closing first makes every run a cold start on a new connection.
                     db::closeConnection();
                     lo login;
                     // Anything recorded during the start is printed as a refusal, then cleared
                     // for the next run.
                     if (!messages.shown.isEmpty())
                         std::fprintf(stderr, "start refused: %s\n", qPrintable(messages.last()));
                     messages.clear();
                 },
                 layoutVersion});
        // The rollback releases the lock. The query and handle are reset before removeDatabase for
        // the same reason as in layoutVersion.
        hold.exec("ROLLBACK");
        hold = QSqlQuery();
        other.close();
        other = QSqlDatabase();
        QSqlDatabase::removeDatabase("other");
    }
    db::closeConnection();
    // Exits with 2 if any step was late, 0 if none; 1 is kept for a database that would not open.
    return over == 0 ? 0 : 2;
}
