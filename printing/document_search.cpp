#include "printing/document_search.h"

#include "data/sql.h"
#include "data/transaction.h"
#include "data/values.h"

#include <cmath>
#include <optional>

namespace printing::search {
namespace {

QVariant numberValue(double v)
{
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 9e15)
        return QVariant(static_cast<qint64>(v));
    return QVariant(v);
}

// Rows as list entries: the second column is a date.
std::vector<Entry> entries(const std::vector<db::Row>& rows)
{
    std::vector<Entry> out;
    out.reserve(rows.size());
    for (const db::Row& r : rows) {
        Entry e;
        for (int i = 0; i < r.size(); ++i)
            e << (i == 1 ? val::showDate(r.at(i)) : val::plain(r.at(i)));
        out.push_back(e);
    }
    return out;
}

// Where a search reads one kind of document: its table, the columns a list entry
// shows (number first, date second), its number column and its date column.
struct Source {
    const char* table = nullptr;
    const char* columns = nullptr;
    const char* number = nullptr;
    const char* date = nullptr;
};

// The table of the stock kind; none for another kind.
const char* tableOf(Kind kind, const char* fresh, const char* foc, const char* srn)
{
    return kind == Kind::Fresh ? fresh : kind == Kind::Foc ? foc : kind == Kind::Srn ? srn : nullptr;
}

Source gatePasses(Kind kind)
{
    return {tableOf(kind, "fresh_issued", "foc_issued", "srn_issued"), "nrgp_no, issued_date, site_id, site_name",
            "nrgp_no", "issued_date"};
}

Source transferNotes(Kind kind)
{
    return {tableOf(kind, "stn_issued_fresh", "stn_issued_foc", "stn_issued_srn"),
            "stn_no, issued_date, site_id, site_name", "stn_no", "issued_date"};
}

// An SRN receipt shows its site where the others show their supplier.
Source receipts(Kind kind, bool withInvoice)
{
    switch (kind) {
    case Kind::Fresh:
        return {"fresh_receipt",
                withInvoice ? "mrnno, rdate, supplier_name, supplier_address, invoice_no"
                            : "mrnno, rdate, supplier_name, supplier_address",
                "mrnno", "rdate"};
    case Kind::Foc: return {"foc_receipt", "mrnno, rdate, supplier_name, supplier_address", "mrnno", "rdate"};
    case Kind::Srn: return {"srn_receipt", "srnno, rdate, site_id, site_name", "srnno", "rdate"};
    case Kind::None: break;
    }
    return {};
}

// Runs `condition` (with its binds) over the source, adding the type condition when
// a type is given.
std::vector<Entry> select(const Source& s, const QString& condition, QVariantList binds,
                          const std::optional<QString>& type, const QString& tail)
{
    if (!s.table)
        return {};
    QString sql =
        QStringLiteral("SELECT %1 FROM %2 WHERE ").arg(QLatin1String(s.columns), QLatin1String(s.table)) + condition;
    if (type) {
        sql += QStringLiteral(" AND type = ?");
        binds << *type;
    }
    return entries(db::rows(sql + tail, binds));
}

// The document with the number: at most one.
std::vector<Entry> byNumber(const Source& s, double number, const std::optional<QString>& type = {})
{
    return select(s, QStringLiteral("%1 = ?").arg(QLatin1String(s.number)), {numberValue(number)}, type,
                  QStringLiteral(" LIMIT 1"));
}

// The documents dated between two days, both included.
std::vector<Entry> byDate(const Source& s, const QDate& from, const QDate& to, const std::optional<QString>& type = {})
{
    const QLatin1String date(s.date), number(s.number);
    return select(s, QStringLiteral("%1 >= ? AND %1 <= ?").arg(date),
                  {from.toString(Qt::ISODate), to.toString(Qt::ISODate)}, type,
                  QStringLiteral(" ORDER BY %1, %2").arg(date, number));
}

} // namespace

qint64 roundHalfEven(double v)
{
    if (!std::isfinite(v))
        return 0;
    return static_cast<qint64>(std::nearbyint(v)); // default rounding: to nearest, ties to even
}

std::vector<Entry> gatePassesByNumber(Kind kind, double number, const QString& type)
{
    return byNumber(gatePasses(kind), number, type);
}

std::vector<Entry> gatePassesByDate(Kind kind, const QDate& from, const QDate& to, const QString& type)
{
    return byDate(gatePasses(kind), from, to, type);
}

bool hasApproxValue(qint64 number, const QString& type)
{
    const db::Row r =
        db::firstRow(QStringLiteral("SELECT approx FROM fresh_issued WHERE nrgp_no = ? AND type = ?"), {number, type});
    if (r.isEmpty() || r.at(0).isNull())
        return false;
    const QString approx = r.at(0).toString();
    return approx != QLatin1String("Null") && !approx.isEmpty();
}

std::vector<Entry> receiptsByNumber(Kind kind, double number, bool withInvoice)
{
    return byNumber(receipts(kind, withInvoice), number);
}

std::vector<Entry> receiptsByDate(Kind kind, const QDate& from, const QDate& to)
{
    return byDate(receipts(kind, true), from, to);
}

std::vector<Entry> transferNotesByNumber(Kind kind, double number)
{
    return byNumber(transferNotes(kind), number);
}

std::vector<Entry> transferNotesByDate(Kind kind, const QDate& from, const QDate& to)
{
    return byDate(transferNotes(kind), from, to);
}

qint64 labelCount(const QString& qty)
{
    const double n = val::number(qty.trimmed());
    return n >= 1 ? roundHalfEven(n) : 1;
}

void writeLabels(const std::vector<LabelEntry>& list)
{
    // Empty cells are written as empty text, not Null.
    auto text = [](const QString& s) { return s.isNull() ? QStringLiteral("") : s; };
    db::Transaction t;
    db::exec(QStringLiteral("DELETE FROM label"));
    for (const LabelEntry& e : list) {
        const qint64 n = labelCount(e.qty);
        for (qint64 i = 0; i < n; ++i)
            db::insert(QStringLiteral("label"),
                       {{QStringLiteral("label_doc_no"), text(e.docNo)},
                        {QStringLiteral("label_invoice_no"), text(e.invoiceNo)},
                        {QStringLiteral("label_rdate"), text(e.rdate)}});
    }
    t.commit();
}

} // namespace printing::search
