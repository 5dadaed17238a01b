#include "reports/report_query.h"

#include "data/database.h"
#include "data/sql.h"
#include "data/values.h"

#include <QDebug>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <sqlite3.h>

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

namespace {

// The same through the Qt layer, for a connection that is not SQLite.
ReportResult runThroughQt(const ReportSql& report, const std::function<void(qint64)>& progress)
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

} // namespace

ReportResult run(const ReportSql& report, const std::function<void(qint64)>& progress)
{
    // A report may return hundreds of thousands of rows: they are read straight from the
    // SQLite statement, without the per-row copies of the Qt layer. The values have the
    // same types Qt SQL gives (integers as qlonglong, reals as double, text as QString).
    const QVariant handle = db::con().driver()->handle();
    sqlite3* lite = handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0
        ? *static_cast<sqlite3* const*>(handle.data()) : nullptr;
    if (!lite)
        return runThroughQt(report, progress);
    db::notifyStatement(report.sql);

    sqlite3_stmt* stmt = nullptr;
    const QByteArray sql = report.sql.toUtf8();
    auto fail = [&](const char* step) {
        const QString reason = QString::fromUtf8(sqlite3_errmsg(lite));
        qWarning().noquote() << "SQL failed:" << step << reason << "[" << report.sql << "]";
        sqlite3_finalize(stmt);
        const int code = sqlite3_errcode(lite);
        throw db::Error(db::readableReason(code, reason).toStdString(),
                        db::isDamaged() ? db::Failure::Damaged : db::failureOf(code));
    };
    if (sqlite3_prepare_v2(lite, sql.constData(), int(sql.size()), &stmt, nullptr) != SQLITE_OK)
        fail("prepare");
    std::vector<QByteArray> texts;   // kept alive until the statement has run
    texts.reserve(std::size_t(report.binds.size()));
    for (int i = 0; i < report.binds.size(); ++i) {
        const QVariant& v = report.binds[i];
        int rc = SQLITE_OK;
        switch (v.isNull() ? QMetaType::UnknownType : v.typeId()) {
        case QMetaType::UnknownType: rc = sqlite3_bind_null(stmt, i + 1); break;
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong: rc = sqlite3_bind_int64(stmt, i + 1, v.toLongLong()); break;
        case QMetaType::Double:
        case QMetaType::Float: rc = sqlite3_bind_double(stmt, i + 1, v.toDouble()); break;
        default:
            texts.push_back(v.toString().toUtf8());
            rc = sqlite3_bind_text(stmt, i + 1, texts.back().constData(), int(texts.back().size()), SQLITE_STATIC);
            break;
        }
        if (rc != SQLITE_OK)
            fail("bind");
    }

    ReportResult r;
    const int n = sqlite3_column_count(stmt);
    for (int i = 0; i < n; ++i)
        r.fields << QString::fromUtf8(sqlite3_column_name(stmt, i));
    r.formats = report.formats.mid(0, n);
    for (;;) {
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_ROW)
            fail("step");
        QVariantList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i) {
            switch (sqlite3_column_type(stmt, i)) {
            case SQLITE_INTEGER: row.append(QVariant(qlonglong(sqlite3_column_int64(stmt, i)))); break;
            case SQLITE_FLOAT: row.append(QVariant(sqlite3_column_double(stmt, i))); break;
            case SQLITE_NULL: row.append(QVariant()); break;
            default:
                row.append(QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)),
                                                      sqlite3_column_bytes(stmt, i))));
                break;
            }
        }
        r.rows.push_back(std::move(row));
        if (progress && r.rows.size() % 5000 == 0)
            progress(qint64(r.rows.size()));
    }
    sqlite3_finalize(stmt);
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
