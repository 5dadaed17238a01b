#pragma once
// What the benchmarks compare against: the same statement prepared once and stepped
// straight through the SQLite C API (every value of every row read, nothing kept), and
// the generated file of fresh lots the comparisons run on. Also the process's memory.

#include "data/database.h"
#include "data/sql.h"
#include "data/transaction.h"

#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QSqlDriver>
#include <QString>
#include <QVariant>

#include <sqlite3.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace bench {

inline sqlite3* handle()
{
    const QVariant h = db::con().driver()->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
        qFatal("not an SQLite connection");
    return *static_cast<sqlite3* const*>(h.data());
}

// One statement prepared once; run() binds its values, steps through every row reading
// each value, and resets it for the next run.
class Bare {
public:
    explicit Bare(const QString& sql)
    {
        const QByteArray utf8 = sql.toUtf8();
        if (sqlite3_prepare_v2(handle(), utf8.constData(), int(utf8.size()), &m_stmt, nullptr) != SQLITE_OK)
            qFatal("bare prepare: %s [%s]", sqlite3_errmsg(handle()), utf8.constData());
    }
    ~Bare() { sqlite3_finalize(m_stmt); }
    Bare(const Bare&) = delete;
    Bare& operator=(const Bare&) = delete;

    long long run(const QVariantList& binds = {})
    {
        std::vector<QByteArray> texts;
        texts.reserve(std::size_t(binds.size()));
        for (int i = 0; i < binds.size(); ++i) {
            const QVariant& v = binds[i];
            if (v.isNull())
                sqlite3_bind_null(m_stmt, i + 1);
            else if (v.typeId() == QMetaType::Double)
                sqlite3_bind_double(m_stmt, i + 1, v.toDouble());
            else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
                sqlite3_bind_int64(m_stmt, i + 1, v.toLongLong());
            else {
                texts.push_back(v.toString().toUtf8());
                sqlite3_bind_text(m_stmt, i + 1, texts.back().constData(), int(texts.back().size()), SQLITE_STATIC);
            }
        }
        long long rows = 0;
        const int n = sqlite3_column_count(m_stmt);
        volatile long long sink = 0;
        int rc;
        while ((rc = sqlite3_step(m_stmt)) == SQLITE_ROW) {
            for (int c = 0; c < n; ++c) {
                switch (sqlite3_column_type(m_stmt, c)) {
                case SQLITE_INTEGER: sink = sink + sqlite3_column_int64(m_stmt, c); break;
                case SQLITE_FLOAT: sink = sink + (long long)sqlite3_column_double(m_stmt, c); break;
                case SQLITE_NULL: break;
                default:
                    sink = sink + sqlite3_column_bytes(m_stmt, c) + (sqlite3_column_text(m_stmt, c) != nullptr);
                    break;
                }
            }
            ++rows;
        }
        if (rc != SQLITE_DONE)
            qFatal("bare step: %s", sqlite3_errmsg(handle()));
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
        return rows;
    }

private:
    sqlite3_stmt* m_stmt = nullptr;
};

// A statement run once, prepared and finalised: the bare statement of a report.
inline long long bareOnce(const QString& sql, const QVariantList& binds = {})
{
    Bare b(sql);
    return b.run(binds);
}

// The process's memory in kB from /proc/self/status ("VmRSS", "VmHWM"); 0 elsewhere.
inline long memoryKb(const char* field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field)) + 1).trimmed().split(' ').value(0).toLong();
    return 0;
}

// Starts a new peak: VmHWM counts again from the memory in use now.
inline void resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

inline const int kItems = 5000;
inline QString itemCode(int i)
{
    return QStringLiteral("IT-%1").arg(i, 5, 10, QLatin1Char('0'));
}
inline QString itemDescription(int i)
{
    return QStringLiteral("Item %1 description").arg(i);
}
inline const QString kNrgp = QStringLiteral("NON RETURNABLE GATE PASS/CHALLAN");
inline const QString kRgp = QStringLiteral("RETURNABLE GATE PASS/CHALLAN");
// The item whose lot list is timed: it holds kListedLots lots.
inline const int kListedItem = 4999;
inline const int kListedLots = 2000;

// Fresh lots as some years of work leave them: `lots` lots of 5,000 items of skewed
// popularity (item 4999 holding 2,000 of them), one receipt line and one gate-pass line
// a lot, five lines a document; dates over nine years.
inline void generateFresh(int lots)
{
    std::mt19937 rng(20260312);
    const QDate first(2018, 1, 1);
    auto item = [&] {
        return int(std::min<double>(kItems - 2, std::exponential_distribution<double>(4.0 / kItems)(rng)));
    };
    auto day = [&] { return first.addDays(std::uniform_int_distribution<int>(0, 3279)(rng)).toString(Qt::ISODate); };
    db::Transaction t;
    Bare receipt("INSERT INTO fresh_receipt (mrnno, sno, geno, order_no, supplier_name, invoice_no, rdate) "
                 "VALUES (?,?,?,?,?,?,?)");
    Bare receiptLine("INSERT INTO fresh_receipt_detail (mrnno, order_no, item_code, item_descreption, qty, uom, "
                     "new_price, amount, total_amount) VALUES (?,?,?,?,?,'NOS',?,?,?)");
    Bare pass("INSERT INTO fresh_issued (nrgp_no, type, issued_date, site_id, site_name, site_address, stock_type) "
              "VALUES (?,?,?,?,?,'Gate','1')");
    Bare passLine("INSERT INTO fresh_issued_detail (nrgp_no, type, item_code, item_descreption, qty, price, amount, "
                  "invoice_no, uom, mrnno) VALUES (?,?,?,?,?,?,?,?,'NOS',?)");
    Bare lot("INSERT INTO stock_fresh (item_code, item_descreption, supplier_name, qty, stock_price, stock_value, "
             "new_price, invoice_no, uom, mrnno, received_date, material_origin) "
             "VALUES (?,?,?,?,?,?,?,?,'NOS',?,?,'DOMESTIC')");
    const int listedEvery = std::max(1, lots / kListedLots);
    QString rdate;
    for (int n = 0; n < lots; ++n) {
        const int mrn = n / 5 + 1;
        if (n % 5 == 0) {
            rdate = day();
            receipt.run({mrn, mrn, QStringLiteral("GE-%1").arg(mrn), QStringLiteral("PO-%1").arg(mrn % 2000),
                         QStringLiteral("Supplier %1").arg(mrn % 300), QStringLiteral("INV-%1").arg(mrn), rdate});
            const QString type = mrn % 3 ? kNrgp : kRgp;
            pass.run(
                {mrn, type, day(), QStringLiteral("SITE-%1").arg(mrn % 400), QStringLiteral("Site %1").arg(mrn % 400)});
        }
        const int i = (n % listedEvery == 0 && n / listedEvery < kListedLots) ? kListedItem : item();
        const double qty = std::uniform_int_distribution<int>(20, 60)(rng);
        const double price = std::uniform_int_distribution<int>(100, 99999)(rng) / 100.0;
        receiptLine.run({mrn, QStringLiteral("PO-%1").arg(mrn % 2000), itemCode(i), itemDescription(i), qty + 5, price,
                         (qty + 5) * price, (qty + 5) * price});
        passLine.run({mrn, mrn % 3 ? kNrgp : kRgp, itemCode(i), itemDescription(i), 5.0, price, 5 * price,
                      QStringLiteral("INV-%1").arg(mrn), mrn});
        lot.run({itemCode(i), itemDescription(i), QStringLiteral("Supplier %1").arg(mrn % 300), qty, price, qty * price,
                 price, QStringLiteral("INV-%1").arg(mrn), mrn, rdate});
    }
    t.commit();
    db::exec(QStringLiteral("ANALYZE"));
}

} // namespace bench
