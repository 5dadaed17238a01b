#include "reports/stock_reports.h"

#include "data/exact.h"
#include "data/sql.h"
#include "data/transaction.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include <stdexcept>

namespace reports {
namespace {

const QString kStockNotFound = QStringLiteral("Stock Not Found");

struct CurrentStock {
    const char* button;
    const char* title;
    QString columns;
    const char* table;
    const char* groupBy;
    QVector<ColumnFormat> formats;
};

const QVector<ColumnFormat> kNone;
const ColumnFormat M = ColumnFormat::Money;
const ColumnFormat P = ColumnFormat::Plain;

const std::vector<CurrentStock>& currentStocks()
{
    // Quantities of a group add up exactly.
    static const QString qty = exact::sqlSum(QStringLiteral("Qty"));
    static const std::vector<CurrentStock> all = {
        {"Command5",
         "FRESH STOCK REPORT (LOT WISE)",
         "Item_Code AS Item_Code,Item_Descreption AS Description,UOM AS UOM," + qty
             + " AS Quantity,"
               "New_Price AS Price,"
             + exact::sqlRound(qty + "*New_Price")
             + " AS Total_Amount,mrnno AS mrnno,"
               "invoice_no AS invoice_no,supplier_name AS supplier_name",
         "stock_fresh",
         "Item_Code,Item_Descreption,UOM,New_Price,mrnno,invoice_no,supplier_name",
         {P, P, P, P, M, M}},
        {"Command31", "FRESH STOCK REPORT (CONSOLIDATED)",
         "Item_Code AS Item_Code,Item_Descreption AS Description,UOM AS UOM," + qty + " AS Quantity", "stock_fresh",
         "Item_Code,Item_Descreption,UOM", kNone},
        {"Command6",
         "FOC STOCK REPORT",
         "Item_Code AS Item_Code,Item_Descreption AS Item_Descreption,UOM AS UOM," + qty
             + " AS \"sum(Qty)\","
               "New_Price AS New_Price",
         "stock_foc",
         "Item_Code,Item_Descreption,UOM,New_Price",
         {P, P, P, P, ColumnFormat::Price}},
        {"Command9", "SRN STOCK OK",
         "Item_Code AS Item_Code,Item_Descreption AS Item_Descreption,UOM AS UOM," + qty + " AS Qty,Remarks AS Remarks",
         "stock_srn", "Item_Code,Item_Descreption,UOM,Remarks", kNone},
        {"Command10", "SRN STOCK FAULTY",
         "Item_Code AS Item_Code,Item_Descreption AS Item_Descreption,UOM AS UOM," + qty + " AS qty,Remarks AS Remarks",
         "srn_stock_faulty", "Item_Code,Item_Descreption,UOM,Remarks", kNone},
        {"Command29",
         "CANNABLISE STOCK REPORT",
         "Item_Code AS Item_Code,Item_Descreption AS Item_Descreption,UOM AS UOM," + qty + " AS qty,New_Price AS price",
         "stock_cannablise",
         "Item_Code,Item_Descreption,UOM,New_Price",
         {P, P, P, P, M}},
    };
    return all;
}

struct AgeingTables {
    QString stock;
    QString receipt; // header whose date a lot ages from "with invoice"; empty for SRN
};

AgeingTables ageingTables(AgeingCategory c)
{
    switch (c) {
    case AgeingCategory::Fresh: return {QStringLiteral("stock_fresh"), QStringLiteral("fresh_receipt")};
    case AgeingCategory::Foc: return {QStringLiteral("stock_foc"), QStringLiteral("foc_receipt")};
    case AgeingCategory::SrnOk: return {QStringLiteral("stock_srn"), {}};
    case AgeingCategory::SrnFaulty: return {QStringLiteral("srn_stock_faulty"), {}};
    }
    return {};
}

} // namespace

QStringList currentStockButtons()
{
    QStringList names;
    for (const CurrentStock& r : currentStocks())
        names << QString::fromLatin1(r.button);
    return names;
}

ReportRequest currentStockReport(const QString& button)
{
    for (const CurrentStock& r : currentStocks()) {
        if (button != QLatin1String(r.button))
            continue;
        // Rows come by item code; within one code in the order of the other groups, which
        // lets the grouping and the order both follow the table's covering index.
        Query q(r.columns);
        q.from(QString::fromLatin1(r.table))
            .groupBy(QString::fromLatin1(r.groupBy))
            .orderBy(QString::fromLatin1(r.groupBy));
        for (int i = 0; i < r.formats.size(); ++i)
            q.format(i, r.formats[i]);
        return {QString::fromLatin1(r.title), q.build(), kStockNotFound};
    }
    throw std::out_of_range("no current stock report " + button.toStdString());
}

ReportRequest cannibalisationIssueReport(const QDate& first, const QDate& last)
{
    // NRGP and RGP number apart: the pass is its number and its type (not known for
    // parts recorded before the type was kept).
    Query q(QStringLiteral("Item_Code AS Item_Code,Item_Descreption AS Item_Descreption,UOM AS UOM,%1 AS qty,"
                           "New_Price AS price,nrgpno AS nrgpno,nrgp_type AS nrgp_type")
                .arg(exact::sqlSum(QStringLiteral("Qty"))));
    q.from(QStringLiteral("cannablise_issue"))
        .where(QStringLiteral("received_date >= ?"), {isoDate(first)})
        .where(QStringLiteral("received_date <= ?"), {isoDate(last)})
        .groupBy(QStringLiteral("Item_Code,Item_Descreption,UOM,New_Price,nrgpno,nrgp_type"))
        .orderBy(QStringLiteral("Item_Code,Item_Descreption,UOM,New_Price,nrgpno,nrgp_type"))
        .format(4, ColumnFormat::Money);
    return {QStringLiteral("CANNABLISE ISSUE REPORT"), q.build(), kStockNotFound};
}

QString ageingStockTable(AgeingCategory c)
{
    return ageingTables(c).stock;
}

QStringList ageingItemCodes(AgeingCategory c)
{
    return itemCodesOf(ageingStockTable(c));
}

QStringList ageingDescriptions(AgeingCategory c, const QString& itemCode)
{
    return descriptionsOf(ageingStockTable(c), itemCode);
}

void refreshSrnReceivedDates(AgeingCategory c)
{
    if (c != AgeingCategory::SrnOk && c != AgeingCategory::SrnFaulty)
        return;
    const QString t = ageingStockTable(c);
    // The receipt's date, when it has one that counts as present.
    const QString dated = QStringLiteral("FROM srn_receipt r WHERE r.srnno = %1.srnno AND r.rdate IS NOT NULL "
                                         "AND r.rdate NOT IN ('null', 'NULL', 'Null', 'NUll')")
                              .arg(t);
    db::Transaction tx;
    db::exec(QStringLiteral("UPDATE %1 SET received_date = (SELECT r.rdate %2 ORDER BY r.rowid LIMIT 1) "
                            "WHERE srnno IS NOT NULL AND EXISTS (SELECT 1 %2)")
                 .arg(t, dated));
    tx.commit();
}

ReportRequest ageingReportByStatement(const AgeingCriteria& c)
{
    const AgeingTables t = ageingTables(c.category);
    const bool joined = c.withInvoice && !t.receipt.isEmpty();
    // Lots are matched to the receipt that made them by its MRN number.
    const QString ageDate = joined ? t.receipt + QStringLiteral(".rdate") : t.stock + QStringLiteral(".received_date");
    QString columns = QStringLiteral("%1.item_code AS item_code,%1.item_descreption AS item_descreption,"
                                     "%1.uom AS uom,%1.qty AS qty,")
                          .arg(t.stock);
    if (joined)
        columns += t.receipt + QStringLiteral(".invoice_no AS invoice_no,");
    columns += QStringLiteral("CAST(julianday(?) - julianday(%1) AS INTEGER) AS No_Of_Days").arg(ageDate);
    const QVariant before = isoDate(c.before);
    Query q(columns, {before});
    // The lots lead and each finds its receipt by its MRN number (a cross join keeps
    // that order, which reads the lots in one pass instead of jumping between them).
    q.from(joined ? QStringLiteral("%1 CROSS JOIN %2").arg(t.stock, t.receipt) : t.stock)
        .whereIf(joined, QStringLiteral("%1.mrnno = %2.mrnno").arg(t.stock, t.receipt))
        .whereIf(!c.allItems, t.stock + QStringLiteral(".item_code = ?"), {c.itemCode})
        .whereIf(!c.allItems, t.stock + QStringLiteral(".item_descreption = ?"), {c.description})
        .where(ageDate + QStringLiteral(" <= ?"), {before});
    return {kAgeingTitle, q.build(), QStringLiteral("Stock Not Found "), {}};
}

namespace {

// An MRN number as the statement's "=" compares two INTEGER columns: integers and
// reals by value, texts and blobs by their bytes (a text never equals a blob), Null never.
struct MrnKey {
    enum Kind : unsigned char { None, Whole, Real, Text, Blob } kind = None;
    qint64 whole = 0;
    double real = 0;
    QByteArray bytes;

    static MrnKey of(sqlite3_value* v)
    {
        MrnKey k;
        switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            k.kind = Whole;
            k.whole = sqlite3_value_int64(v);
            break;
        case SQLITE_FLOAT: {
            const double d = sqlite3_value_double(v);
            if (d >= -9.2e18 && d <= 9.2e18 && double(qint64(d)) == d) {
                k.kind = Whole;
                k.whole = qint64(d);
            } else {
                k.kind = Real;
                k.real = d;
            }
            break;
        }
        case SQLITE_NULL: break;
        default:
            k.kind = sqlite3_value_type(v) == SQLITE_TEXT ? Text : Blob;
            k.bytes = QByteArray(static_cast<const char*>(sqlite3_value_blob(v)), sqlite3_value_bytes(v));
            break;
        }
        return k;
    }

    bool operator==(const MrnKey& o) const
    {
        if (kind != o.kind)
            return false;
        switch (kind) {
        case Whole: return whole == o.whole;
        case Real: return real == o.real;
        case Text:
        case Blob: return bytes == o.bytes;
        case None: break;
        }
        return false;
    }
};

// The receipts dated on or before the ageing date, each with its invoice (held once in
// the result) and its age in days, chained by MRN number in the order the statement
// meets them: by date. Whole MRN numbers (all of them, as the receipts number
// themselves) have their first receipt at their distance from the smallest when they lie
// close together, so joining a lot reads one place in memory; else it is found in a hash
// table, as are those of reals, texts and blobs.
class ReceiptsByMrn {
public:
    static constexpr quint32 kNone = quint32(-1);
    static constexpr ReportResult::TextRef kNullText = ReportResult::TextRef(-1);

    struct Receipt {
        ReportResult::TextRef invoice = kNullText;
        qint64 days = 0;
        quint32 next = kNone; // the next receipt of the same MRN
        bool daysNull = true;
        bool isReceipt = false; // false: a place no MRN number uses
    };

    // Reads mrn, invoice and days ordered by MRN, then date: one MRN's receipts come
    // together. The invoices are held in `out` for the cells that show them.
    void read(db::Statement& r, ReportResult& out)
    {
        std::vector<Receipt> read;
        std::vector<std::pair<MrnKey, quint32>> runs; // each MRN and where its receipts begin in `read`
        while (r.next()) {
            sqlite3_stmt* s = r.handle();
            MrnKey k = MrnKey::of(sqlite3_column_value(s, 0));
            if (k.kind == MrnKey::None)
                continue;
            Receipt rec;
            rec.isReceipt = true;
            sqlite3_value* invoice = sqlite3_column_value(s, 1);
            if (sqlite3_value_type(invoice) != SQLITE_NULL) {
                const char* text = static_cast<const char*>(sqlite3_value_blob(invoice));
                rec.invoice = out.holdText(text ? text : "", std::size_t(sqlite3_value_bytes(invoice)));
            }
            sqlite3_value* days = sqlite3_column_value(s, 2);
            if (sqlite3_value_type(days) != SQLITE_NULL) {
                rec.daysNull = false;
                rec.days = sqlite3_value_int64(days);
            }
            if (runs.empty() || !(k == runs.back().first))
                runs.emplace_back(std::move(k), quint32(read.size()));
            read.push_back(rec);
        }

        // The whole numbers: in place when they lie close together.
        qint64 lo = 0, hi = 0;
        std::size_t wholes = 0;
        for (const auto& [k, begin] : runs) {
            if (k.kind != MrnKey::Whole)
                continue;
            lo = wholes ? std::min(lo, k.whole) : k.whole;
            hi = wholes ? std::max(hi, k.whole) : k.whole;
            ++wholes;
        }
        const quint64 span = quint64(hi) - quint64(lo);
        m_flat = wholes > 0 && span < quint64(4 * wholes + 1024);
        m_low = lo;
        if (m_flat)
            m_receipts.resize(std::size_t(span + 1));
        for (std::size_t i = 0; i < runs.size(); ++i) {
            const MrnKey& k = runs[i].first;
            const quint32 begin = runs[i].second;
            const quint32 end = i + 1 < runs.size() ? runs[i + 1].second : quint32(read.size());
            if (k.kind == MrnKey::Whole && m_flat) {
                place(read, begin, end, std::size_t(quint64(k.whole) - quint64(m_low)));
                continue;
            }
            const quint32 first = place(read, begin, end);
            switch (k.kind) {
            case MrnKey::Whole: m_whole.try_emplace(k.whole, first); break;
            case MrnKey::Real: m_real.try_emplace(k.real, first); break;
            case MrnKey::Text: m_text.try_emplace(k.bytes, first); break;
            case MrnKey::Blob: m_blob.try_emplace(k.bytes, first); break;
            case MrnKey::None: break;
            }
        }
    }

    // Where the first receipt of a lot's MRN is, or kNone. A place in the flat table may
    // be empty (Receipt::isReceipt): it is answered without reading it, so that it can be
    // fetched into the cache (prefetch) well before it is read.
    quint32 placeOf(sqlite3_value* mrn) const
    {
        if (sqlite3_value_type(mrn) == SQLITE_INTEGER)
            return firstWhole(sqlite3_value_int64(mrn));
        const MrnKey k = MrnKey::of(mrn);
        switch (k.kind) {
        case MrnKey::Whole: return firstWhole(k.whole);
        case MrnKey::Real: return found(m_real, k.real);
        case MrnKey::Text: return found(m_text, k.bytes);
        case MrnKey::Blob: return found(m_blob, k.bytes);
        case MrnKey::None: break;
        }
        return kNone;
    }
    const Receipt& receipt(quint32 at) const { return m_receipts[at]; }
    void prefetch(quint32 at) const
    {
#if defined(__GNUC__)
        __builtin_prefetch(&m_receipts[at]);
#else
        Q_UNUSED(at);
#endif
    }

private:
    // Puts the receipts read[begin, end) of one MRN in a chain: the first at `slot` when
    // given, the others (or all) at the end. Answers where the first is.
    quint32 place(const std::vector<Receipt>& read, quint32 begin, quint32 end, std::size_t slot = kNone)
    {
        quint32 first = kNone, previous = kNone;
        for (quint32 i = begin; i < end; ++i) {
            std::size_t at = slot;
            if (i > begin || slot == kNone) {
                at = m_receipts.size();
                m_receipts.emplace_back();
            }
            m_receipts[at] = read[i];
            if (previous == kNone)
                first = quint32(at);
            else
                m_receipts[previous].next = quint32(at);
            previous = quint32(at);
        }
        return first;
    }
    quint32 firstWhole(qint64 mrn) const
    {
        if (!m_flat)
            return found(m_whole, mrn);
        const quint64 slot = quint64(mrn) - quint64(m_low);
        return slot < m_receipts.size() ? quint32(slot) : kNone;
    }
    template <typename Map, typename Key> static quint32 found(const Map& m, const Key& k)
    {
        const auto it = m.find(k);
        return it == m.end() ? kNone : it->second;
    }

    std::vector<Receipt> m_receipts;
    bool m_flat = false;
    qint64 m_low = 0;
    std::unordered_map<qint64, quint32> m_whole;
    std::unordered_map<double, quint32> m_real;
    std::unordered_map<QByteArray, quint32> m_text;
    std::unordered_map<QByteArray, quint32> m_blob;
};

// A lot's value as a cell of the result (its text held there).
struct LotCell {
    int type = SQLITE_NULL;
    qint64 integer = 0;
    double real = 0;
    ReportResult::TextRef text = 0;

    void addTo(ReportResult& out) const
    {
        switch (type) {
        case SQLITE_INTEGER: out.addInteger(integer); break;
        case SQLITE_FLOAT: out.addReal(real); break;
        case SQLITE_NULL: out.addNull(); break;
        default: out.addHeldText(text); break;
        }
    }
};

// Ageing of every lot with its receipt's invoice: the receipts are read once into a table
// by MRN number and the lots once in the report's order, each joined in memory to the
// receipts of its MRN. Gives the rows of the statement, in the order its plan gives
// them: fresh lots by the stock table's report index, FOC lots as stored, each lot's
// receipts by date.
ReportResult ageingJoinedInMemory(const AgeingCriteria& c, const std::function<void(qint64)>& progress)
{
    const AgeingTables t = ageingTables(c.category);
    const QVariant before = isoDate(c.before);
    ReportResult out;
    out.fields = {QStringLiteral("item_code"), QStringLiteral("item_descreption"), QStringLiteral("uom"),
                  QStringLiteral("qty"),       QStringLiteral("invoice_no"),       QStringLiteral("No_Of_Days")};

    // Receipts: invoice and age in days, worked out by the database as the statement does.
    ReceiptsByMrn byMrn;
    {
        db::Statement r(QStringLiteral("SELECT mrnno, invoice_no, CAST(julianday(?) - julianday(rdate) AS INTEGER) "
                                       "FROM %1 WHERE rdate <= ? ORDER BY mrnno, rdate, invoice_no")
                            .arg(t.receipt),
                        {before, before});
        byMrn.read(r, out);
    }

    const QString order = c.category == AgeingCategory::Fresh
        ? QStringLiteral("item_code,item_descreption,uom,new_price,mrnno,invoice_no,supplier_name,qty")
        : QStringLiteral("rowid"); // no index holds a FOC lot's MRN: the statement reads the table
    db::Statement lots(
        QStringLiteral("SELECT item_code,item_descreption,uom,qty,mrnno FROM %1 ORDER BY %2").arg(t.stock, order), {});
    // A lot's texts are held once while they repeat down the column (the lots come by item).
    // Each value is taken from the statement once (sqlite3_column_value) and read there,
    // on this thread, before the next step.
    struct Above {
        std::string bytes;
        ReportResult::TextRef held = 0;
        bool any = false;
    } above[4];
    auto cellOf = [&out](sqlite3_value* v, Above& a) {
        LotCell cell;
        cell.type = sqlite3_value_type(v);
        switch (cell.type) {
        case SQLITE_INTEGER: cell.integer = sqlite3_value_int64(v); break;
        case SQLITE_FLOAT: cell.real = sqlite3_value_double(v); break;
        case SQLITE_NULL: break;
        default: {
            // The bytes as stored: a text would be copied to end it with a NUL.
            const char* text = static_cast<const char*>(sqlite3_value_blob(v));
            const std::size_t size = std::size_t(sqlite3_value_bytes(v));
            if (!text)
                text = "";
            if (!a.any || a.bytes.size() != size || std::memcmp(a.bytes.data(), text, size) != 0) {
                a.held = out.holdText(text, size);
                a.bytes.assign(text, size);
                a.any = true;
            }
            cell.text = a.held;
            break;
        }
        }
        return cell;
    };

    // The lots come by item, their MRNs from all over the receipts: each lot waits a few
    // lots while its receipts are fetched into the cache, then gives a row for each.
    struct Waiting {
        LotCell cells[4];
        quint32 receipt;
    };
    constexpr std::size_t kAhead = 16;
    std::array<Waiting, kAhead> waiting;
    std::size_t lotsRead = 0, lotsJoined = 0, nextProgress = 5000;
    auto join = [&](const Waiting& w) {
        if (!byMrn.receipt(w.receipt).isReceipt)
            return;
        for (quint32 r = w.receipt; r != ReceiptsByMrn::kNone; r = byMrn.receipt(r).next) {
            for (const LotCell& cell : w.cells)
                cell.addTo(out);
            const ReceiptsByMrn::Receipt& rec = byMrn.receipt(r);
            if (rec.invoice == ReceiptsByMrn::kNullText)
                out.addNull();
            else
                out.addHeldText(rec.invoice);
            if (rec.daysNull)
                out.addNull();
            else
                out.addInteger(rec.days);
        }
        if (progress && out.rowCount() >= nextProgress) {
            progress(qint64(out.rowCount()));
            nextProgress = out.rowCount() + 5000;
        }
    };
    while (lots.next()) {
        sqlite3_stmt* s = lots.handle();
        const quint32 r = byMrn.placeOf(sqlite3_column_value(s, 4));
        if (r == ReceiptsByMrn::kNone)
            continue;
        byMrn.prefetch(r);
        if (lotsRead - lotsJoined == kAhead)
            join(waiting[lotsJoined++ % kAhead]);
        Waiting& w = waiting[lotsRead++ % kAhead];
        w.receipt = r;
        for (int col = 0; col < 4; ++col)
            w.cells[col] = cellOf(sqlite3_column_value(s, col), above[col]);
    }
    while (lotsJoined < lotsRead)
        join(waiting[lotsJoined++ % kAhead]);
    return out;
}

} // namespace

ReportRequest ageingReport(const AgeingCriteria& c)
{
    ReportRequest r = ageingReportByStatement(c);
    if (c.allItems && c.withInvoice && !ageingTables(c.category).receipt.isEmpty())
        r.runner = [c](const std::function<void(qint64)>& progress) { return ageingJoinedInMemory(c, progress); };
    return r;
}

} // namespace reports
