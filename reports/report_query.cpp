#include "reports/report_query.h"

#include "data/sql.h"
#include "data/values.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace reports {

ReportResult ReportResult::leading(int n) const
{
    ReportResult r;
    r.fields = fields.mid(0, n);
    r.formats = formats.mid(0, n);
    r.rows.reserve(rows.size());
    for (const QVariantList& row : rows)
        r.rows.push_back(row.mid(0, n));
    return r;
}

namespace {

QVariant formatted(const QVariant& v, ColumnFormat f)
{
    if (f == ColumnFormat::Plain || v.isNull())
        return v;
    if (f == ColumnFormat::Money)
        return val::format00(v.toDouble());
    const QDate d = QDate::fromString(v.toString().left(10), Qt::ISODate);
    return d.isValid() ? QVariant(d) : v;
}

} // namespace

QVariant ReportResult::value(std::size_t row, int column) const
{
    const QVariant v = rows[row].value(column);
    return column < formats.size() ? formatted(v, formats[column]) : v;
}

ReportResult run(const ReportSql& report, const std::function<void(qint64)>& progress)
{
    QSqlQuery q = db::exec(report.sql, report.binds);
    ReportResult r;
    const QSqlRecord rec = q.record();
    const int n = rec.count();
    for (int i = 0; i < n; ++i)
        r.fields << rec.fieldName(i);
    r.formats = report.formats.mid(0, n);
    while (q.next()) {
        QVariantList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row.append(q.value(i));
        r.rows.push_back(std::move(row));
        if (progress && r.rows.size() % 5000 == 0)
            progress(qint64(r.rows.size()));
    }
    return r;
}

Query::Query(const QString& columns, const QVariantList& binds)
    : m_columns(columns), m_selectBinds(binds)
{
}

Query& Query::from(const QString& tables, const QVariantList& binds)
{
    m_from = tables;
    m_fromBinds = binds;
    return *this;
}

Query& Query::where(const QString& condition, const QVariantList& binds)
{
    m_where << condition;
    m_whereBinds << binds;
    return *this;
}

Query& Query::whereIf(bool apply, const QString& condition, const QVariantList& binds)
{
    return apply ? where(condition, binds) : *this;
}

Query& Query::groupBy(const QString& columns)
{
    m_groupBy = columns;
    return *this;
}

Query& Query::orderBy(const QString& columns)
{
    m_orderBy = columns;
    return *this;
}

Query& Query::format(int column, ColumnFormat f)
{
    if (m_formats.size() <= column)
        m_formats.resize(column + 1, ColumnFormat::Plain);
    m_formats[column] = f;
    return *this;
}

ReportSql Query::build() const
{
    ReportSql r;
    r.sql = QStringLiteral("SELECT ") + m_columns + QStringLiteral(" FROM ") + m_from;
    if (!m_where.isEmpty())
        r.sql += QStringLiteral(" WHERE ") + m_where.join(QStringLiteral(" AND "));
    if (!m_groupBy.isEmpty())
        r.sql += QStringLiteral(" GROUP BY ") + m_groupBy;
    if (!m_orderBy.isEmpty())
        r.sql += QStringLiteral(" ORDER BY ") + m_orderBy;
    r.binds = m_selectBinds + m_fromBinds + m_whereBinds;
    r.formats = m_formats;
    return r;
}

Query selectColumns(const ReportColumns& columns)
{
    QStringList exprs;
    for (const ReportColumn& c : columns)
        exprs << c.expr;
    Query q(exprs.join(QLatin1Char(',')));
    for (int i = 0; i < int(columns.size()); ++i)
        if (columns[std::size_t(i)].format != ColumnFormat::Plain)
            q.format(i, columns[std::size_t(i)].format);
    return q;
}

QString firstText(const QString& sql, const QVariantList& binds)
{
    for (const db::Row& row : db::rows(sql, binds)) {
        if (!row.isEmpty() && val::isPresent(row.first()) && !row.first().toString().isEmpty())
            return row.first().toString();
    }
    return {};
}

QVariant isoDate(const QDate& d)
{
    return d.toString(Qt::ISODate);
}

QStringList choiceList(const QString& sql, const QVariantList& binds)
{
    QStringList out;
    for (const db::Row& row : db::rows(sql, binds)) {
        if (row.isEmpty() || !val::isPresent(row.first()))
            continue;
        const QString v = row.first().toString();
        if (!v.isEmpty())
            out << v;
    }
    out.removeDuplicates();
    std::sort(out.begin(), out.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return out;
}

QStringList itemCodesOf(const QString& table)
{
    return choiceList(QStringLiteral("SELECT DISTINCT item_code FROM ") + table);
}

QStringList descriptionsOf(const QString& table, const QString& itemCode)
{
    return choiceList(QStringLiteral("SELECT DISTINCT item_descreption FROM %1 WHERE item_code = ?").arg(table),
                      {itemCode});
}

} // namespace reports

namespace reports {

QString& ReportTitle()
{
    static QString title;
    return title;
}

} // namespace reports
