#include "reports/stock_reports.h"

#include "data/exact.h"
#include "data/sql.h"
#include "data/transaction.h"
#include "reports/sqlite_statement.h"

#include <sqlite3.h>

#include <algorithm>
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
        {"Command5", "FRESH STOCK REPORT (LOT WISE)",
         "Item_Code AS Item_Code,Item_Descreption AS Description,UOM AS UOM," + qty + " AS Quantity,"
         "New_Price AS Price," + exact::sqlRound(qty + "*New_Price") + " AS Total_Amount,mrnno AS mrnno,"
         "invoice_no AS invoice_no,supplier_name AS supplier_name",
         "stock_fresh", "Item_Code,Item_Descreption,UOM,New_Price,mrnno,invoice_no,supplier_name",
         {P, P, P, P, M, M}},
        {"Command31", "FRESH STOCK REPORT (CONSOLIDATED)",
         "Item_Code AS Item_Code,Item_Descreption AS Description,UOM AS UOM," + qty + " AS Quantity",
         "stock_fresh", "Item_Code,Item_Descreption,UOM", kNone},
        {"Command6", "FOC STOCK REPORT",
         "Item_Code AS Item_Code,Item_Descreption AS Item_Descreption,UOM AS UOM," + qty + " AS \"sum(Qty)\","
         "New_Price AS New_Price",
         "stock_foc", "Item_Code,Item_Descreption,UOM,New_Price", kNone},
        {"Command9", "SRN STOCK OK",
         "Item_Code AS Item_Code,Item_Descreption AS Item_Descreption,UOM AS UOM," + qty + " AS Qty,Remarks AS Remarks",
         "stock_srn", "Item_Code,Item_Descreption,UOM,Remarks", kNone},
        {"Command10", "SRN STOCK FAULTY",
         "Item_Code AS Item_Code,Item_Descreption AS Item_Descreption,UOM AS UOM," + qty + " AS qty,Remarks AS Remarks",
         "srn_stock_faulty", "Item_Code,Item_Descreption,UOM,Remarks", kNone},
        {"Command29", "CANNABLISE STOCK REPORT",
         "Item_Code AS Item_Code,Item_Descreption AS Item_Descreption,UOM AS UOM," + qty + " AS qty,New_Price AS price",
         "stock_cannablise", "Item_Code,Item_Descreption,UOM,New_Price", {P, P, P, P, M}},
    };
    return all;
}

struct AgeingTables {
    QString stock;
    QString receipt;   // header whose date a lot ages from "with invoice"; empty for SRN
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
    const QString dated = QStringLiteral(
        "FROM srn_receipt r WHERE r.srnno = %1.srnno AND r.rdate IS NOT NULL "
        "AND r.rdate NOT IN ('null', 'NULL', 'Null', 'NUll')").arg(t);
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
                                     "%1.uom AS uom,%1.qty AS qty,").arg(t.stock);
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
// reals by value, texts by their bytes, Null never.
struct MrnKey {
    enum Kind : unsigned char { None, Whole, Real, Text } kind = None;
    qint64 whole = 0;
    double real = 0;
    QByteArray text;

    static MrnKey of(sqlite3_stmt* s, int col)
    {
        MrnKey k;
        switch (sqlite3_column_type(s, col)) {
        case SQLITE_INTEGER:
            k.kind = Whole;
            k.whole = sqlite3_column_int64(s, col);
            break;
        case SQLITE_FLOAT: {
            const double d = sqlite3_column_double(s, col);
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
            k.kind = Text;
            k.text = QByteArray(reinterpret_cast<const char*>(sqlite3_column_blob(s, col)), sqlite3_column_bytes(s, col));
            break;
        }
        return k;
    }
};

// The receipts dated on or before the ageing date, grouped by MRN number: each group's
// receipts in date order, one chain of indexes per MRN. Whole MRN numbers (all of them,
// as the receipts number themselves) are looked up in a flat table by their distance
// from the smallest when they lie close together, else in a hash table; reals and texts
// in hash tables of their own. Each receipt keeps its invoice as a slice of one buffer
// and its age in days, so a lot's join reads a few bytes that stay in the cache.
class ReceiptsByMrn {
public:
    static constexpr quint32 kEnd = quint32(-1);

    struct Receipt {
        quint32 invoiceAt = 0;
        quint32 invoiceSize = 0;
        qint64 days = 0;
        bool invoiceNull = true;
        bool daysNull = true;
    };

    // Reads the receipts: mrn, invoice and days in the statement's order (by MRN, then date).
    void read(LiteStatement& r)
    {
        std::vector<qint64> wholes;
        std::vector<std::pair<MrnKey, quint32>> others;
        while (r.step()) {
            sqlite3_stmt* s = r.get();
            MrnKey k = MrnKey::of(s, 0);
            if (k.kind == MrnKey::None)
                continue;
            Receipt rec;
            if (sqlite3_column_type(s, 1) != SQLITE_NULL) {
                const char* text = reinterpret_cast<const char*>(sqlite3_column_blob(s, 1));
                rec.invoiceNull = false;
                rec.invoiceAt = quint32(m_invoices.size());
                rec.invoiceSize = quint32(sqlite3_column_bytes(s, 1));
                m_invoices.append(text, rec.invoiceSize);
            }
            if (sqlite3_column_type(s, 2) != SQLITE_NULL) {
                rec.daysNull = false;
                rec.days = sqlite3_column_int64(s, 2);
            }
            const quint32 at = quint32(m_receipts.size());
            m_receipts.push_back(rec);
            const bool isWhole = k.kind == MrnKey::Whole;
            m_keys.push_back(isWhole ? Whole : Other);
            if (isWhole)
                wholes.push_back(k.whole);
            else
                others.emplace_back(std::move(k), at);
        }
        m_next.assign(m_receipts.size(), kEnd);

        // The whole numbers: a flat table when they lie close together.
        if (!wholes.empty()) {
            const auto [lo, hi] = std::minmax_element(wholes.begin(), wholes.end());
            const quint64 span = quint64(*hi) - quint64(*lo);
            m_flat = span < quint64(4 * wholes.size() + 1024);
            m_low = *lo;
            if (m_flat)
                m_heads.assign(std::size_t(span + 1), kEnd);
        }
        std::vector<quint32> tails(m_flat ? m_heads.size() : 0, kEnd);
        std::unordered_map<qint64, quint32> hashTails;
        std::size_t whole = 0, other = 0;
        for (quint32 at = 0; at < quint32(m_receipts.size()); ++at) {
            quint32* head = nullptr;
            quint32* tail = nullptr;
            if (m_keys[at] == Whole) {
                const qint64 mrn = wholes[whole++];
                if (m_flat) {
                    const std::size_t slot = std::size_t(quint64(mrn) - quint64(m_low));
                    head = &m_heads[slot];
                    tail = &tails[slot];
                } else {
                    head = &m_whole.try_emplace(mrn, kEnd).first->second;
                    tail = &hashTails.try_emplace(mrn, kEnd).first->second;
                }
            } else {
                const MrnKey& k = others[other++].first;
                if (k.kind == MrnKey::Real)
                    head = &m_real.try_emplace(k.real, kEnd).first->second;
                else
                    head = &m_text.try_emplace(k.text, kEnd).first->second;
                tail = &m_otherTails.try_emplace(head, kEnd).first->second;
            }
            // Appended at the chain's end: the receipts arrive in date order.
            if (*head == kEnd)
                *head = at;
            else
                m_next[*tail] = at;
            *tail = at;
        }
        m_keys.clear();
        m_keys.shrink_to_fit();
    }

    quint32 first(sqlite3_stmt* s, int col) const
    {
        if (sqlite3_column_type(s, col) == SQLITE_INTEGER) {
            const qint64 mrn = sqlite3_column_int64(s, col);
            if (m_flat) {
                const quint64 slot = quint64(mrn) - quint64(m_low);
                return slot < m_heads.size() ? m_heads[std::size_t(slot)] : kEnd;
            }
            const auto it = m_whole.find(mrn);
            return it == m_whole.end() ? kEnd : it->second;
        }
        const MrnKey k = MrnKey::of(s, col);
        switch (k.kind) {
        case MrnKey::Whole: return first(k.whole);
        case MrnKey::Real: { const auto it = m_real.find(k.real); return it == m_real.end() ? kEnd : it->second; }
        case MrnKey::Text: { const auto it = m_text.find(k.text); return it == m_text.end() ? kEnd : it->second; }
        case MrnKey::None: break;
        }
        return kEnd;
    }
    quint32 next(quint32 receipt) const { return m_next[receipt]; }
    std::size_t size() const { return m_receipts.size(); }
    const Receipt& receipt(quint32 at) const { return m_receipts[at]; }
    const char* invoice(const Receipt& r) const { return m_invoices.constData() + r.invoiceAt; }

private:
    enum KeyKind : unsigned char { Whole, Other };
    quint32 first(qint64 mrn) const
    {
        if (m_flat) {
            const quint64 slot = quint64(mrn) - quint64(m_low);
            return slot < m_heads.size() ? m_heads[std::size_t(slot)] : kEnd;
        }
        const auto it = m_whole.find(mrn);
        return it == m_whole.end() ? kEnd : it->second;
    }

    std::vector<Receipt> m_receipts;
    QByteArray m_invoices;
    std::vector<KeyKind> m_keys;
    bool m_flat = false;
    qint64 m_low = 0;
    std::vector<quint32> m_heads;   // flat: by MRN - m_low
    std::unordered_map<qint64, quint32> m_whole;
    std::unordered_map<double, quint32> m_real;
    std::unordered_map<QByteArray, quint32> m_text;
    std::unordered_map<quint32*, quint32> m_otherTails;
    std::vector<quint32> m_next;
};

// Ageing of every lot with its receipt's invoice: the receipts are read once into a table
// by MRN number and the lots once in the report's order, each joined in memory to the
// receipts of its MRN. Gives the rows of the statement, in the order its plan gives
// them: fresh lots by the stock table's report index, FOC lots as stored, each lot's
// receipts by date.
ReportResult ageingJoinedInMemory(const AgeingCriteria& c, const std::function<void(qint64)>& progress)
{
    const AgeingTables t = ageingTables(c.category);
    sqlite3* lite = LiteStatement::connection();
    if (!lite)
        return run(ageingReportByStatement(c).query, progress);
    const QVariant before = isoDate(c.before);

    // Receipts: invoice and age in days, worked out by the database as the statement does.
    ReceiptsByMrn byMrn;
    {
        LiteStatement r(lite,
                        QStringLiteral("SELECT mrnno, invoice_no, CAST(julianday(?) - julianday(rdate) AS INTEGER) "
                                       "FROM %1 WHERE rdate <= ? ORDER BY mrnno, rdate, invoice_no").arg(t.receipt),
                        {before, before});
        byMrn.read(r);
    }

    const QString order = c.category == AgeingCategory::Fresh
        ? QStringLiteral("item_code,item_descreption,uom,new_price,mrnno,invoice_no,supplier_name,qty")
        : QStringLiteral("rowid");   // no index holds a FOC lot's MRN: the statement reads the table
    LiteStatement lots(lite,
                       QStringLiteral("SELECT item_code,item_descreption,uom,qty,mrnno FROM %1 ORDER BY %2").arg(t.stock, order),
                       {});
    ReportResult out;
    out.fields = {QStringLiteral("item_code"), QStringLiteral("item_descreption"), QStringLiteral("uom"),
                  QStringLiteral("qty"), QStringLiteral("invoice_no"), QStringLiteral("No_Of_Days")};
    // A lot's texts are held once while they repeat down the column (the lots come by
    // item), a receipt's invoice once however many lots it made.
    constexpr ReportResult::TextRef kNotHeld = ReportResult::TextRef(-1);
    struct Above {
        std::string bytes;
        ReportResult::TextRef held = kNotHeld;
    } above[4];
    std::vector<ReportResult::TextRef> invoices(byMrn.size(), kNotHeld);
    std::size_t nextProgress = 5000;
    while (lots.step()) {
        sqlite3_stmt* s = lots.get();
        for (quint32 r = byMrn.first(s, 4); r != ReceiptsByMrn::kEnd; r = byMrn.next(r)) {
            for (int col = 0; col < 4; ++col) {
                Above& a = above[col];
                switch (sqlite3_column_type(s, col)) {
                case SQLITE_INTEGER: out.addInteger(sqlite3_column_int64(s, col)); a.held = kNotHeld; break;
                case SQLITE_FLOAT: out.addReal(sqlite3_column_double(s, col)); a.held = kNotHeld; break;
                case SQLITE_NULL: out.addNull(); a.held = kNotHeld; break;
                default: {
                    // The bytes as stored: column_text would copy each value to end it with a NUL.
                    const char* text = reinterpret_cast<const char*>(sqlite3_column_blob(s, col));
                    const std::size_t size = std::size_t(sqlite3_column_bytes(s, col));
                    if (!text)
                        text = "";
                    if (a.held != kNotHeld && a.bytes.size() == size && std::memcmp(a.bytes.data(), text, size) == 0) {
                        out.addHeldText(a.held);
                    } else {
                        a.held = out.addText(text, size);
                        a.bytes.assign(text, size);
                    }
                    break;
                }
                }
            }
            const ReceiptsByMrn::Receipt& rec = byMrn.receipt(r);
            if (rec.invoiceNull)
                out.addNull();
            else if (invoices[r] != kNotHeld)
                out.addHeldText(invoices[r]);
            else
                invoices[r] = out.addText(byMrn.invoice(rec), rec.invoiceSize);
            if (rec.daysNull)
                out.addNull();
            else
                out.addInteger(rec.days);
            if (progress && out.rowCount() >= nextProgress) {
                progress(qint64(out.rowCount()));
                nextProgress += 5000;
            }
        }
    }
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
