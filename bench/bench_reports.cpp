// How the reports behave on a large database: N fresh lots (1,000,000 by default) with
// one receipt line and one gate-pass line each (five lines a document), and the other
// kinds in proportion. Each report's median time is printed beside the same statement
// prepared once and stepped straight through the SQLite C API in the same run, with the
// ratio; then the memory the result grid holds per row beyond the bare text, and the time
// and peak memory of exporting the lot-wise report from the rows held. Goals at 1,000,000
// lots: lot-wise stock and ageing within 1.5x, the 31-column issue report within 2x,
// ageing of all fresh items (joined in memory) no slower than PostgreSQL 15 on the same
// data (0.36 s at 500,000 lots), under 150 bytes a row held beyond the text, the export's
// peak under 300 MB.
//
//   build/bench/bench_reports [lots] [database file] [ageing]
// A file that exists is used as it is; otherwise it is generated first (a temporary file
// when none is named). With "ageing" only the ageing reports are timed.

#include "data/database.h"
#include "data/sql.h"
#include "data/transaction.h"
#include "reports/document_reports.h"
#include "reports/issue_reports.h"
#include "reports/report_query.h"
#include "reports/stock_register.h"
#include "reports/stock_reports.h"
#include "reports/workbook_export.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include "bench/lite.h"
#include "bench/timing.h"
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>

using namespace reports;

namespace {

// Spread::item never returns more than kItems - 1, so generated codes run from IT-00000 to
// IT-04999.
const int kItems = 5000;
const QDate kFirstDay(2018, 1, 1);
const int kDays = 3280; // about nine years
const QString kNrgp = QStringLiteral("NON RETURNABLE GATE PASS/CHALLAN");
const QString kRgp = QStringLiteral("RETURNABLE GATE PASS/CHALLAN");

// Pads to five digits, so code(42) is "IT-00042".
QString code(int i)
{
    return QStringLiteral("IT-%1").arg(i, 5, 10, QLatin1Char('0'));
}
// Takes i modulo kItems, so description(5042) would be "Item 42 description" while code(5042)
// stays "IT-05042".
QString description(int i)
{
    return QStringLiteral("Item %1 description").arg(i % kItems);
}

// Builds the insert text once from the table and column names; for foc_receipt with {mrnno,
// invoice_no, rdate} that is "INSERT INTO foc_receipt (mrnno,invoice_no,rdate) VALUES (?,?,?)".
class Inserter {
public:
    Inserter(const QString& table, const QStringList& columns)
        : m_bare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(table, columns.join(','), QStringList(columns.size(), QStringLiteral("?")).join(',')))
    {
    }
    // Binds the values by position, so each call must pass exactly as many values as there are
    // columns, in the same order.
    void operator()(const QVariantList& values) { m_bare.run(values); }

private:
    bench::Bare m_bare;
};

// Item numbers lean towards the low ones, as some items move far more than others.
struct Spread {
    // A fixed seed gives the same engine sequence on every run, so a regenerated file holds
    // comparable data.
    std::mt19937 rng{20260312};
    // Uses an exponential with mean kItems / 4 = 1250, truncated to an int. Item 0 is the most
    // likely, which is why main takes code(0) as the busiest item. About e^-4, some 1.8% of draws,
    // land past 4999 and are clamped onto item 4999.
    int item() { return int(std::min<double>(kItems - 1, std::exponential_distribution<double>(4.0 / kItems)(rng))); }
    // Offsets run from 0 to kDays - 1. The last possible day is 2018-01-01 plus 3279 days, which
    // is 2026-12-24, before the report date main uses.
    QString day()
    {
        return kFirstDay.addDays(std::uniform_int_distribution<int>(0, kDays - 1)(rng)).toString(Qt::ISODate);
    }
    // Whole quantities from 1 to 40, returned as double.
    double qty() { return std::uniform_int_distribution<int>(1, 40)(rng); }
    // Draws whole cents, so prices run from 1.00 to 999.99.
    double price() { return std::uniform_int_distribution<int>(100, 99999)(rng) / 100.0; }
};

// Fills every non-fresh kind after bench::generateFresh, scaling each count by n(): with 100,000
// fresh lots k is 0.1, so n(40000) gives 4,000 notes. With 10 lots it would be int(0.4), which is
// 0, so the max(1, …) keeps at least one of each.
void generate(int freshLots)
{
    bench::generateFresh(freshLots);
    const double k = freshLots / 1e6; // the other kinds in proportion
    auto n = [k](int atMillion) { return std::max(1, int(atMillion * k)); };
    Spread s;
    // All generated rows go in under one transaction, committed at the end before ANALYZE.
    db::Transaction t;
    // Receipts: fresh 100,000 notes x 6 lines, FOC and SRN 40,000 x 5.
    auto receipts = [&s](const QString& kind, const QString& key, int notes, int lines) {
        // For SRN the header's second column is site_id rather than invoice_no, and each line
        // carries a type column. The other kinds take only the first four line columns.
        const bool srn = kind == QLatin1String("srn");
        Inserter head(kind + QStringLiteral("_receipt"),
                      {key, srn ? QStringLiteral("site_id") : QStringLiteral("invoice_no"), QStringLiteral("rdate")});
        const QStringList lineColumns{key, QStringLiteral("item_code"), QStringLiteral("item_descreption"),
                                      QStringLiteral("qty"), QStringLiteral("type")};
        Inserter line(kind + QStringLiteral("_receipt_detail"), srn ? lineColumns : lineColumns.mid(0, 4));
        // srnLine names the same inserter as line; the two branches differ only in the values they
        // pass.
        Inserter& srnLine = line;
        for (int n = 1; n <= notes; ++n) {
            // Notes are numbered from 1 per kind, with invoice text INV-<note> and a random
            // receipt day.
            head({n, QStringLiteral("INV-%1").arg(n), s.day()});
            for (int l = 0; l < lines; ++l) {
                const int i = s.item();
                if (srn)
                    srnLine(
                        {n, code(i), description(i), s.qty(), l % 4 ? QStringLiteral("OK") : QStringLiteral("FAULTY")});
                else
                    line({n, code(i), description(i), s.qty()});
            }
        }
    };
    // FOC notes are keyed by mrnno, SRN notes by srnno.
    receipts(QStringLiteral("foc"), QStringLiteral("mrnno"), n(40000), 5);
    receipts(QStringLiteral("srn"), QStringLiteral("srnno"), n(40000), 5);

    // Gate passes, numbered per type: fresh 100,000 x 6 lines, SRN and FOC 40,000 x 5.
    auto passes = [&s](const QString& kind, int count, int lines) {
        // Fills srn_issued/srn_issued_detail or foc_issued/foc_issued_detail, pairing each header
        // and its lines by number and type.
        Inserter head(kind + QStringLiteral("_issued"),
                      {QStringLiteral("nrgp_no"), QStringLiteral("type"), QStringLiteral("issued_date"),
                       QStringLiteral("site_id")});
        Inserter line(kind + QStringLiteral("_issued_detail"),
                      {QStringLiteral("nrgp_no"), QStringLiteral("type"), QStringLiteral("item_code"),
                       QStringLiteral("item_descreption"), QStringLiteral("qty")});
        for (int n = 1; n <= count; ++n) {
            // Every third pass is RGP; the rest are NRGP.
            const QString type = n % 3 ? kNrgp : kRgp;
            // Numbers each type from 1 with no gaps. n = 1, 2, 3, 4, 5, 6 gives NRGP 1, NRGP 2,
            // RGP 1, NRGP 3, NRGP 4, RGP 2.
            const int no = n % 3 ? n - n / 3 : n / 3;
            // n % 400 spreads passes over 400 sites, SITE-0 to SITE-399; SITE-7 is the site later
            // reports filter on.
            head({no, type, s.day(), QStringLiteral("SITE-%1").arg(n % 400)});
            for (int l = 0; l < lines; ++l) {
                const int i = s.item();
                line({no, type, code(i), description(i), s.qty()});
            }
        }
    };
    passes(QStringLiteral("srn"), n(40000), 5);
    passes(QStringLiteral("foc"), n(40000), 5);

    // Stock lots: 1,000,000 over the five stock tables.
    auto lots = [&s](const QString& table, int count, bool priced, bool srn) {
        QStringList cols{QStringLiteral("item_code"), QStringLiteral("item_descreption"), QStringLiteral("uom"),
                         QStringLiteral("qty"), QStringLiteral("received_date")};
        if (priced)
            cols << QStringLiteral("new_price") << QStringLiteral("invoice_no") << QStringLiteral("mrnno")
                 << QStringLiteral("supplier_name");
        if (srn)
            cols << QStringLiteral("srnno") << QStringLiteral("remarks");
        // stock_cannablise replaces the list with six columns; it is called with both flags off,
        // so its five base values plus the price appended below make six.
        if (table == QLatin1String("stock_cannablise"))
            cols = {QStringLiteral("item_code"), QStringLiteral("item_descreption"), QStringLiteral("uom"),
                    QStringLiteral("qty"),       QStringLiteral("received_date"),    QStringLiteral("new_price")};
        Inserter lot(table, cols);
        for (int n = 0; n < count; ++n) {
            const int i = s.item();
            QVariantList v{code(i), description(i), QStringLiteral("NOS"), s.qty(), s.day()};
            if (priced) {
                // mrn cycles from 1 to 100000, so lot 100000 reuses mrn 1; the invoice text
                // follows the mrn.
                const int mrn = 1 + n % 100000;
                v << s.price() << QStringLiteral("INV-%1").arg(mrn) << mrn
                  << QStringLiteral("Supplier %1").arg(n % 300);
            }
            if (srn)
                v << 1 + n % 40000 << (n % 5 ? QStringLiteral("ok") : QStringLiteral("dented"));
            if (table == QLatin1String("stock_cannablise"))
                v << s.price();
            lot(v);
        }
    };
    lots(QStringLiteral("stock_foc"), n(150000), true, false);
    lots(QStringLiteral("stock_srn"), n(150000), false, true);
    lots(QStringLiteral("srn_stock_faulty"), n(100000), false, true);
    lots(QStringLiteral("stock_cannablise"), n(100000), false, false);

    // Site transfer notes: fresh 20,000 x 5 lines, FOC and SRN 10,000 x 5.
    auto notes = [&s](const QString& kind, int count, int lines) {
        // Fills stn_issued_<kind> and stn_issued_detail_<kind>, numbering notes from 1 within each
        // kind.
        Inserter head(QStringLiteral("stn_issued_") + kind,
                      {QStringLiteral("stn_no"), QStringLiteral("issued_date"), QStringLiteral("site_id"),
                       QStringLiteral("site_name"), QStringLiteral("issued_by"), QStringLiteral("issued_by1")});
        Inserter line(QStringLiteral("stn_issued_detail_") + kind,
                      {QStringLiteral("stn_no"), QStringLiteral("item_code"), QStringLiteral("item_descreption"),
                       QStringLiteral("qty")});
        for (int n = 1; n <= count; ++n) {
            // The issued_by site is (n * 7) % 400, so note 3 goes to SITE-3 and is issued by
            // SITE-21.
            head({n, s.day(), QStringLiteral("SITE-%1").arg(n % 400), QStringLiteral("Site %1").arg(n % 400),
                  QStringLiteral("SITE-%1").arg((n * 7) % 400), QStringLiteral("Site %1").arg((n * 7) % 400)});
            for (int l = 0; l < lines; ++l) {
                const int i = s.item();
                line({n, code(i), description(i), s.qty()});
            }
        }
    };
    notes(QStringLiteral("fresh"), n(20000), 5);
    notes(QStringLiteral("foc"), n(10000), 5);
    notes(QStringLiteral("srn"), n(10000), 5);

    // Orders, duties and invoices that the receipt and issue reports read.
    for (const char* sql : {
             "UPDATE fresh_receipt SET order_no = 'PO-' || (mrnno % 2000), pexcise_duty = 16, pcess_on_excise = 2, "
             "  excise_duty = CASE WHEN mrnno % 4 = 0 THEN 100 ELSE 0 END",
             "UPDATE fresh_receipt_detail SET order_no = 'PO-' || (mrnno % 2000), new_price = 11.5, amount = qty * 10, "
             "  total_amount = qty * 11.5",
             "INSERT INTO order_detail (order_no, item_code, item_descreption, uom, qty) "
             "  SELECT order_no, item_code, item_descreption, 'NOS', 1000 FROM fresh_receipt_detail "
             "  GROUP BY order_no, item_code, item_descreption",
             "UPDATE srn_issued_detail SET srnno = 1 + rowid % 40000",
             "UPDATE srn_receipt SET sno = srnno",
             "UPDATE srn_receipt_detail SET sno = srnno",
         })
        db::exec(QString::fromLatin1(sql));

    // Cannibalised parts get an nrgpno stored as text, cycling from "0" to "8999".
    Inserter parts(QStringLiteral("cannablise_issue"),
                   {QStringLiteral("item_code"), QStringLiteral("item_descreption"), QStringLiteral("uom"),
                    QStringLiteral("qty"), QStringLiteral("new_price"), QStringLiteral("nrgpno"),
                    QStringLiteral("received_date")});
    for (int c = 0; c < n(50000); ++c) {
        const int i = s.item();
        parts({code(i), description(i), QStringLiteral("NOS"), s.qty(), s.price(), QString::number(c % 9000), s.day()});
    }
    // ANALYZE runs after the commit so the planner has statistics on every generated table before
    // anything is timed.
    t.commit();
    db::exec(QStringLiteral("ANALYZE"));
}

// The bare statement: prepared once and stepped through the SQLite C API, every value
// of every row read, nothing kept.
qint64 step(const QString& sql, const QVariantList& binds)
{
    // Forwards to bench::bareOnce.
    return bench::bareOnce(sql, binds);
}

// The median of five runs; of 101 when a run takes only a few milliseconds, so that
// the short ones are not read from noise.
double medianMs(const std::function<void()>& work, int runs = 5)
{
    // A default of five runs; the received-date refresh below passes 3.
    return bench::medianMs(
        runs, [&](int) { work(); }, 101);
}

// The ratio is report / best, or 0 when best is 0. OVER appears only when a goal is given and
// strictly exceeded: 30 ms against 20 ms is 1.50, which is not over a 1.5 goal.
void line(const char* name, qint64 rows, double report, double best, double goal = 0)
{
    const double ratio = best > 0 ? report / best : 0;
    const bool over = goal > 0 && ratio > goal;
    char goalText[32] = "";
    if (goal > 0)
        std::snprintf(goalText, sizeof goalText, "  (goal %.1fx)", goal);
    std::printf("%-40s %9lld %11.1f %11.1f %7.2f%s%s\n", name, static_cast<long long>(rows), report, best, ratio,
                goalText, over ? "  OVER" : "");
}

// One statement for the whole register, for comparison: days from a recursive walk,
// running sums by a window.
QString registerStatement()
{
    // Takes ten binds in order: from, to; code, description, from for receipts; the same for
    // issues; code, description for current stock. The opening balance is current stock minus
    // receipts plus issues since `from`. Each day's opening adds the earlier days' net movement:
    // with an opening of 100 and day one receiving 5 and issuing 2, day one closes at 103 and day
    // two opens at 103.
    return QStringLiteral(
        "WITH RECURSIVE days(d) AS (SELECT ? UNION ALL SELECT date(d, '+1 day') FROM days WHERE d < ?), "
        "rec AS (SELECT h.rdate AS d, SUM(x.qty) AS q FROM fresh_receipt_detail x JOIN fresh_receipt h "
        "  ON x.mrnno = h.mrnno WHERE x.item_code = ? AND x.item_descreption = ? AND h.rdate >= ? GROUP BY h.rdate), "
        "iss AS (SELECT h.issued_date AS d, SUM(x.qty) AS q FROM fresh_issued_detail x JOIN fresh_issued h "
        "  ON x.nrgp_no = h.nrgp_no AND x.type = h.type WHERE x.item_code = ? AND x.item_descreption = ? "
        "  AND h.issued_date >= ? GROUP BY h.issued_date), "
        "ob AS (SELECT (SELECT COALESCE(SUM(qty), 0) FROM stock_fresh WHERE item_code = ? AND item_descreption = ?) "
        "  - (SELECT COALESCE(SUM(q), 0) FROM rec) + (SELECT COALESCE(SUM(q), 0) FROM iss) AS v), "
        "moves AS (SELECT days.d AS d, COALESCE(r.q, 0) AS rq, COALESCE(i.q, 0) AS iq FROM days "
        "  LEFT JOIN rec r ON r.d = days.d LEFT JOIN iss i ON i.d = days.d) "
        "SELECT d, ob.v + COALESCE(SUM(rq - iq) OVER (ORDER BY d ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING), "
        "0), "
        "  rq, iq, ob.v + SUM(rq - iq) OVER (ORDER BY d) FROM moves, ob ORDER BY d");
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    // Defaults to 1,000,000; a non-numeric argument converts to 0.
    const int freshLots = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000000;
    const QString path = argc > 2 ? QString::fromLocal8Bit(argv[2]) : dir.filePath(QStringLiteral("bench.db"));
    // Read before the database is opened; only a file that was absent then is generated.
    const bool exists = QFileInfo::exists(path);
    // "ageing" must be the third argument, so a database path has to be given before it.
    const bool ageingOnly = argc > 3 && qstrcmp(argv[3], "ageing") == 0;
    if (!bench::openDatabase(dir, path))
        return 1;
    if (!exists) {
        QElapsedTimer gen;
        gen.start();
        generate(freshLots);
        std::printf("generated %d fresh lots (and the other kinds in proportion) in %.0f s\n", freshLots,
                    gen.elapsed() / 1000.0);
    }

    std::printf("%-40s %9s %11s %11s %7s\n", "report", "rows", "report ms", "bare ms", "ratio");
    // Times the report building its whole result against stepping the same SQL and binds bare. The
    // row count comes from the report's own result.
    auto compareRequest = [](const char* name, const ReportRequest& r, double goal) {
        qint64 rows = 0;
        const double report = medianMs([&] { rows = qint64(r.result().rowCount()); });
        const double best = medianMs([&] { step(r.query.sql, r.query.binds); });
        line(name, rows, report, best, goal);
    };
    // Wraps a bare ReportSql in a request with empty title fields, so plain queries go through the
    // same comparison.
    auto compare = [&](const char* name, const ReportSql& q, double goal = 0) {
        compareRequest(name, ReportRequest{QString(), q, QString(), {}}, goal);
    };
    // With "ageing" the list is empty and no stock report runs. Only the Command5 report, which is
    // the lot-wise one exported below, carries the 1.5x goal; 0 means no goal.
    for (const QString& button : ageingOnly ? QStringList() : currentStockButtons()) {
        const ReportRequest r = currentStockReport(button);
        compare(qPrintable(r.title), r.query, button == QLatin1String("Command5") ? 1.5 : 0);
    }
    if (!ageingOnly)
        compare("CANNABLISE ISSUE REPORT (a year)",
                cannibalisationIssueReport(QDate(2025, 1, 1), QDate(2025, 12, 31)).query);

    // A fixed report date keeps ages the same between runs, and every generated day falls before
    // it.
    const QDate today(2026, 12, 31);
    const QString busy = code(0), busyDescription = description(0);
    const struct {
        const char* name;
        AgeingCriteria c;
    } ageing[] = {
        {"AGEING fresh, invoice, one item", {AgeingCategory::Fresh, true, false, busy, busyDescription, today}},
        {"AGEING fresh, invoice, all items", {AgeingCategory::Fresh, true, true, {}, {}, today}},
        {"AGEING FOC, no invoice, all items", {AgeingCategory::Foc, false, true, {}, {}, today}},
        {"AGEING SRN(OK), one item", {AgeingCategory::SrnOk, false, false, busy, busyDescription, today}},
    };
    // The 1.5x goal applies only to the all-items report with invoice.
    for (const auto& a : ageing)
        compareRequest(a.name, reports::ageingReport(a.c), a.c.allItems && a.c.withInvoice ? 1.5 : 0);
    {
        // All fresh items, joined in memory, beside the statement as the report ran it before.
        const AgeingCriteria all{AgeingCategory::Fresh, true, true, {}, {}, today};
        // The same request is timed three ways: its result as the report builds it, its statement
        // run through the report layer, and the statement stepped bare.
        const ReportRequest r = reports::ageingReport(all);
        qint64 rows = 0;
        const double joined = medianMs([&] { rows = qint64(r.result().rowCount()); });
        const double statement = medianMs([&] { run(r.query); });
        const double bare = medianMs([&] { step(r.query.sql, r.query.binds); });
        std::printf("%-40s %9lld %11.1f %11.1f %7.2f  (statement through the report: %.1f ms; goal at 500,000 lots: "
                    "%.0f ms)\n",
                    "AGEING all fresh, joined in memory", static_cast<long long>(rows), joined, bare, joined / bare,
                    statement, 360.0);
    }
    // The ageing-only mode stops here, before the register and the other reports.
    if (ageingOnly)
        return 0;

    {
        // Covers the calendar year 2024 for item 0.
        const RegisterCriteria c{LedgerKind::Fresh, busy, busyDescription, QDate(2024, 1, 1), QDate(2024, 12, 31)};
        qint64 rows = 0;
        const double report = medianMs([&] { rows = qint64(stockRegister(c).size()); });
        const QVariant from = isoDate(c.from);
        // Orders the binds to match the statement's placeholders.
        const QVariantList binds{from, isoDate(c.to), busy,           busyDescription, from, busy, busyDescription,
                                 from, busy,          busyDescription};
        const double best = medianMs([&] { step(registerStatement(), binds); });
        line("STOCK REGISTER (busiest item, a year)", rows, report, best);
    }
    // Issue, receipt, purchase-order, excise and transfer-note reports.
    const QDate monthStart(2025, 3, 1), monthEnd(2025, 3, 31), yearStart(2025, 1, 1), yearEnd(2025, 12, 31);
    // Builds issue criteria with only the kind and the date range set; every other field keeps its
    // default.
    const auto issue = [&](IssueKind k, const QDate& a, const QDate& b) {
        IssueCriteria c;
        c.kind = k;
        c.from = a;
        c.to = b;
        return c;
    };
    {
        IssueCriteria item = issue(IssueKind::Fresh, yearStart, yearEnd);
        item.itemWise = true;
        item.code = busy;
        item.description = busyDescription;
        IssueCriteria site = issue(IssueKind::Foc, yearStart, yearEnd);
        site.siteWise = true;
        site.siteId = QStringLiteral("SITE-7");
        IssueCriteria nrgp = issue(IssueKind::Srn, monthStart, monthEnd);
        nrgp.type = GatePassChoice::Nrgp;
        compare("ISSUE fresh, all, a month", issueReport(issue(IssueKind::Fresh, monthStart, monthEnd)).query);
        // The range 2000–2030 covers every generated day, from 2018 to 2026.
        const ReportRequest allYears = issueReport(issue(IssueKind::Fresh, QDate(2000, 1, 1), QDate(2030, 12, 31)));
        // Reads the column count by running the statement once with LIMIT 1 appended, so the title
        // shows how wide the report is.
        compare(qPrintable(QStringLiteral("ISSUE fresh, all years (%1 columns)")
                               .arg(run(ReportSql{allYears.query.sql + QStringLiteral(" LIMIT 1"), allYears.query.binds,
                                                  allYears.query.formats})
                                        .columnCount())),
                allYears.query, 2);
        compare("ISSUE fresh, busiest item, a year", issueReport(item).query);
        compare("ISSUE FOC, one site, a year", issueReport(site).query);
        compare("ISSUE SRN, NRGP, a month", issueReport(nrgp).query);
        compare("ISSUE by invoice", invoiceIssueReport(QStringLiteral("INV-77")).query);
    }
    {
        ReceiptCriteria fresh;
        fresh.from = monthStart;
        fresh.to = monthEnd;
        // The SRN criteria copy the month range, then change kind, item and dates.
        ReceiptCriteria srn = fresh;
        srn.kind = ReceiptKind::Srn;
        srn.itemWise = true;
        srn.code = busy;
        srn.description = busyDescription;
        srn.from = yearStart;
        srn.to = yearEnd;
        compare("RECEIPT fresh, a month", receiptReport(fresh).query);
        compare("RECEIPT SRN, busiest item, a year", receiptReport(srn).query);
        // The order numbers are 'PO-' || (mrnno % 2000), so PO-77 is one of the generated orders.
        compare("P.O. DETAILS (one order)", purchaseOrderReport(QStringLiteral("PO-77")).query);
        compare("EXCISE REPORT, a month", exciseReport(monthStart, monthEnd).query);
        // The enquiry beside the two sums alone (it also tells whether the item is on the order).
        const QVariantList item{QStringLiteral("PO-0"), busy, busyDescription};
        const double report = medianMs([&] { balanceEnquiry(QStringLiteral("PO-0"), busy, busyDescription); });
        const double best = medianMs([&] {
            step(QStringLiteral("SELECT (SELECT sum(qty) FROM order_detail WHERE order_no = ? AND item_code = ? "
                                "AND item_descreption = ?), (SELECT sum(qty) FROM fresh_receipt_detail "
                                "WHERE order_no = ? AND item_code = ? AND item_descreption = ?)"),
                 item + item);
        });
        line("P.O. balance enquiry", 1, report, best);
    }
    {
        TransferCriteria dates;
        dates.from = yearStart;
        dates.to = yearEnd;
        TransferCriteria from = dates;
        from.kind = TransferKind::Srn;
        from.site = TransferSite::From;
        from.siteId = QStringLiteral("SITE-7");
        compare("STN fresh, a year", transferReport(dates).query);
        compare("STN SRN, from one site, a year", transferReport(from).query);
    }
    {
        // The refresh runs only three times because it rewrites stock rows.
        const double refresh = medianMs([] { refreshSrnReceivedDates(AgeingCategory::SrnOk); }, 3);
        std::printf("%-38s %9s %11.1f\n", "SRN received-date refresh (150,000)", "", refresh);
    }
    {
        // The lot-wise report as the window holds it, then exported from the rows held.
        const long before = bench::memoryKb("VmRSS:");
        const ReportResult rows = run(currentStockReport(QStringLiteral("Command5")).query);
        const long held = bench::memoryKb("VmRSS:") - before;
        // The max(1, …) keeps an empty result from dividing by zero.
        const double perRow =
            double(rows.bytesHeld() - rows.textBytes()) / double(std::max<std::size_t>(1, rows.rowCount()));
        std::printf("%-40s %9zu  %.1f bytes a row beyond the text (goal 150); text %.1f MB, held %.1f MB, "
                    "process grew %.1f MB\n",
                    "window: lot-wise rows held", rows.rowCount(), perRow, rows.textBytes() / 1e6,
                    rows.bytesHeld() / 1e6, held / 1024.0);
        const QString file = dir.filePath(QStringLiteral("export.xlsx"));
        // The peak is reset so VmHWM afterwards reflects the export rather than generation or the
        // earlier reports.
        bench::resetPeak();
        const long base = bench::memoryKb("VmRSS:");
        QElapsedTimer t;
        t.start();
        QString why;
        if (!writeWorkbook(file, SheetHeading::titled(QStringLiteral("FRESH STOCK REPORT (LOT WISE)")), rows, &why))
            qFatal("%s", qPrintable(why));
        // nsecsElapsed / 1e6 gives milliseconds.
        const double ms = double(t.nsecsElapsed()) / 1e6;
        // VmHWM is the resident high-water mark in kB, divided by 1024 for MB.
        const long peak = bench::memoryKb("VmHWM:");
        std::printf("%-40s %9zu %11.1f  peak %.0f MB (goal 300; %.0f MB before the export, rows held included)\n",
                    "export of the lot-wise rows to .xlsx", rows.rowCount(), ms, peak / 1024.0, base / 1024.0);
    }
    db::closeConnection();
    return 0;
}
