#include "printing/document_search.h"

#include "data/sql.h"
#include "data/transaction.h"
#include "data/values.h"

#include <cmath>

namespace printing::search {
namespace {

QString tableFor(Kind kind, const char* fresh, const char* foc, const char* srn)
{
    switch (kind) {
    case Kind::Fresh:
        return QString::fromLatin1(fresh);
    case Kind::Foc:
        return QString::fromLatin1(foc);
    case Kind::Srn:
        return QString::fromLatin1(srn);
    case Kind::None:
        break;
    }
    return {};
}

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

QString iso(const QDate& d)
{
    return d.toString(Qt::ISODate);
}

} // namespace

Kind kindOf(const QString& tabCaption)
{
    if (tabCaption == QLatin1String("&Fresh"))
        return Kind::Fresh;
    if (tabCaption == QLatin1String("&FOC"))
        return Kind::Foc;
    if (tabCaption == QLatin1String("&SRN"))
        return Kind::Srn;
    return Kind::None;
}

qint64 roundHalfEven(double v)
{
    if (!std::isfinite(v))
        return 0;
    return static_cast<qint64>(std::nearbyint(v));   // default rounding: to nearest, ties to even
}

std::vector<Entry> gatePassesByNumber(Kind kind, double number, const QString& type)
{
    const QString table = tableFor(kind, "fresh_issued", "foc_issued", "srn_issued");
    if (table.isEmpty())
        return {};
    return entries(db::rows(QStringLiteral("SELECT nrgp_no, issued_date, site_id, site_name FROM %1 "
                                           "WHERE nrgp_no = ? AND type = ? LIMIT 1")
                                .arg(table),
                            {numberValue(number), type}));
}

std::vector<Entry> gatePassesByDate(Kind kind, const QDate& from, const QDate& to, const QString& type)
{
    const QString table = tableFor(kind, "fresh_issued", "foc_issued", "srn_issued");
    if (table.isEmpty())
        return {};
    return entries(db::rows(QStringLiteral("SELECT nrgp_no, issued_date, site_id, site_name FROM %1 "
                                           "WHERE issued_date >= ? AND issued_date <= ? AND type = ? "
                                           "ORDER BY issued_date, nrgp_no")
                                .arg(table),
                            {iso(from), iso(to), type}));
}

bool hasApproxValue(qint64 number, const QString& type)
{
    const db::Row r = db::firstRow(QStringLiteral("SELECT approx FROM fresh_issued WHERE nrgp_no = ? AND type = ?"),
                                   {number, type});
    if (r.isEmpty() || r.at(0).isNull())
        return false;
    const QString approx = r.at(0).toString();
    return approx != QLatin1String("Null") && !approx.isEmpty();
}

std::vector<Entry> receiptsByNumber(Kind kind, double number, bool withInvoice)
{
    QString sql;
    switch (kind) {
    case Kind::Fresh:
        sql = withInvoice ? QStringLiteral("SELECT mrnno, rdate, supplier_name, supplier_address, invoice_no "
                                           "FROM fresh_receipt WHERE mrnno = ? LIMIT 1")
                          : QStringLiteral("SELECT mrnno, rdate, supplier_name, supplier_address "
                                           "FROM fresh_receipt WHERE mrnno = ? LIMIT 1");
        break;
    case Kind::Foc:
        sql = QStringLiteral("SELECT mrnno, rdate, supplier_name, supplier_address FROM foc_receipt "
                             "WHERE mrnno = ? LIMIT 1");
        break;
    case Kind::Srn:
        sql = QStringLiteral("SELECT srnno, rdate, site_id, site_name FROM srn_receipt WHERE srnno = ? LIMIT 1");
        break;
    case Kind::None:
        return {};
    }
    return entries(db::rows(sql, {numberValue(number)}));
}

std::vector<Entry> receiptsByDate(Kind kind, const QDate& from, const QDate& to)
{
    QString sql;
    switch (kind) {
    case Kind::Fresh:
        sql = QStringLiteral("SELECT mrnno, rdate, supplier_name, supplier_address, invoice_no FROM fresh_receipt "
                             "WHERE rdate >= ? AND rdate <= ? ORDER BY rdate, mrnno");
        break;
    case Kind::Foc:
        sql = QStringLiteral("SELECT mrnno, rdate, supplier_name, supplier_address FROM foc_receipt "
                             "WHERE rdate >= ? AND rdate <= ? ORDER BY rdate, mrnno");
        break;
    case Kind::Srn:
        sql = QStringLiteral("SELECT srnno, rdate, site_id, site_name FROM srn_receipt "
                             "WHERE rdate >= ? AND rdate <= ? ORDER BY rdate, srnno");
        break;
    case Kind::None:
        return {};
    }
    return entries(db::rows(sql, {iso(from), iso(to)}));
}

std::vector<Entry> transferNotesByNumber(Kind kind, double number)
{
    const QString table = tableFor(kind, "stn_issued_fresh", "stn_issued_foc", "stn_issued_srn");
    if (table.isEmpty())
        return {};
    return entries(db::rows(
        QStringLiteral("SELECT stn_no, issued_date, site_id, site_name FROM %1 WHERE stn_no = ? LIMIT 1").arg(table),
        {numberValue(number)}));
}

std::vector<Entry> transferNotesByDate(Kind kind, const QDate& from, const QDate& to)
{
    const QString table = tableFor(kind, "stn_issued_fresh", "stn_issued_foc", "stn_issued_srn");
    if (table.isEmpty())
        return {};
    return entries(db::rows(QStringLiteral("SELECT stn_no, issued_date, site_id, site_name FROM %1 "
                                           "WHERE issued_date >= ? AND issued_date <= ? "
                                           "ORDER BY issued_date, stn_no")
                                .arg(table),
                            {iso(from), iso(to)}));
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
            db::exec(QStringLiteral("INSERT INTO label (label_doc_no, label_invoice_no, label_rdate) VALUES (?, ?, ?)"),
                     {text(e.docNo), text(e.invoiceNo), text(e.rdate)});
    }
    t.commit();
}

} // namespace printing::search
