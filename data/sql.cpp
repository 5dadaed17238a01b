#include "data/sql.h"

#include "data/database.h"
#include "data/schema.h"

#include <QDebug>
#include <QSqlDriver>
#include <QSqlError>
#include <QRegularExpression>
#include <QSqlRecord>

#include <unordered_map>

namespace db {
namespace {
// The clerk sees why the database refused; the statement goes to the log only.
[[noreturn]] void fail(const QSqlQuery& q, const QString& sql)
{
    const QSqlError e = q.lastError();
    qWarning().noquote() << "SQL failed:" << e.text() << "[" << sql << "]";
    throw Error(readableReason(e).toStdString());
}
std::function<void(const QString&)>& hook()
{
    static std::function<void(const QString&)> h;
    return h;
}
} // namespace

QString readableReason(const QSqlError& e)
{
    // SQLite's primary result code is the low byte of the extended one.
    switch (e.nativeErrorCode().toInt() & 0xff) {
    case 5:  // busy
    case 6:  // locked
        return QStringLiteral("The database is busy: another workstation is saving. Please try again.");
    case 8:  // read-only
        return QStringLiteral("The database cannot be written: the file or its folder is read-only.");
    case 10: // input/output error
        return QStringLiteral("The database file cannot be read or written (disk or network error).");
    case 13: // full
        return QStringLiteral("The disk holding the database is full.");
    default:
        break;
    }
    const QString text = e.databaseText().trimmed();
    return text.isEmpty() ? e.text().trimmed() : text;
}

void setStatementHook(std::function<void(const QString& sql)> h)
{
    hook() = std::move(h);
}

void notifyStatement(const QString& sql)
{
    if (hook())
        hook()(sql);
}

namespace {

// Prepared statements kept for the connection and used again: a save runs the same few
// statements line after line, and preparing is a good part of a short statement's time.
// Only the functions that read their whole answer before returning use them, so a
// statement is never reused while a caller still steps through it. Each thread has its
// own (a connection belongs to the thread that opened it).
class StatementCache {
public:
    // The statement prepared on the current connection, ready to bind and run. Throws Error.
    QSqlQuery& prepared(const QString& sql)
    {
        QSqlDatabase c = con();
        if (c.driver() != m_driver || c.connectionName() != m_connection) {
            clear();
            m_driver = c.driver();
            m_connection = c.connectionName();
        }
        if (auto it = m_entries.find(sql); it != m_entries.end()) {
            it->second.used = ++m_tick;
            return it->second.query;
        }
        if (m_entries.size() >= std::size_t(kLimit))
            evictOldest();
        QSqlQuery q(c);
        q.setForwardOnly(true);
        if (!q.prepare(sql))
            fail(q, sql);
        Entry& e = m_entries[sql];
        e.query = std::move(q);
        e.used = ++m_tick;
        return e.query;
    }

    void clear()
    {
        m_entries.clear();
        m_driver = nullptr;
        m_connection.clear();
    }

private:
    static constexpr int kLimit = 200;
    struct Entry {
        QSqlQuery query;
        quint64 used = 0;
    };
    void evictOldest()
    {
        auto oldest = m_entries.begin();
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
            if (it->second.used < oldest->second.used)
                oldest = it;
        m_entries.erase(oldest);
    }
    std::unordered_map<QString, Entry> m_entries;
    const QSqlDriver* m_driver = nullptr;
    QString m_connection;
    quint64 m_tick = 0;
};

StatementCache& cache()
{
    thread_local StatementCache c;
    return c;
}

// Runs a kept statement with its values; the caller reads it and then calls finish()
// (Finished does), which releases what the statement holds of the database.
QSqlQuery& run(const QString& sql, const QVariantList& binds)
{
    if (hook())
        hook()(sql);
    QSqlQuery& q = cache().prepared(sql);
    for (int i = 0; i < binds.size(); ++i)
        q.bindValue(i, binds[i]);
    if (!q.exec()) {
        q.finish();
        fail(q, sql);
    }
    return q;
}

struct Finished {
    QSqlQuery& q;
    ~Finished() { q.finish(); }
};

} // namespace

void forgetStatements()
{
    cache().clear();
}

namespace {
// A statement that changes rows and returns none: it can run as a kept statement.
bool writesOnly(const QString& sql)
{
    static const QRegularExpression write(QStringLiteral("^\\s*(INSERT|UPDATE|DELETE|REPLACE)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    return write.match(sql).hasMatch() && !sql.contains(QLatin1String("RETURNING"), Qt::CaseInsensitive);
}
} // namespace

QSqlQuery exec(const QString& sql, const QVariantList& binds)
{
    if (writesOnly(sql)) {
        QSqlQuery& kept = run(sql, binds);
        kept.finish();
        return QSqlQuery(con());
    }
    if (hook())
        hook()(sql);
    QSqlQuery q(con());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        fail(q, sql);
    for (const QVariant& v : binds)
        q.addBindValue(v);
    if (!q.exec())
        fail(q, sql);
    return q;
}

int execCount(const QString& sql, const QVariantList& binds)
{
    QSqlQuery& q = run(sql, binds);
    const Finished done{q};
    return q.numRowsAffected();
}

std::vector<Row> rows(const QString& sql, const QVariantList& binds)
{
    QSqlQuery& q = run(sql, binds);
    const Finished done{q};
    std::vector<Row> out;
    const int n = q.record().count();
    while (q.next()) {
        Row r;
        r.reserve(n);
        for (int i = 0; i < n; ++i)
            r.append(q.value(i));
        out.push_back(std::move(r));
    }
    return out;
}

Row firstRow(const QString& sql, const QVariantList& binds)
{
    QSqlQuery& q = run(sql, binds);
    const Finished done{q};
    Row r;
    if (q.next()) {
        const int n = q.record().count();
        for (int i = 0; i < n; ++i)
            r.append(q.value(i));
    }
    return r;
}

QVariant scalar(const QString& sql, const QVariantList& binds)
{
    QSqlQuery& q = run(sql, binds);
    const Finished done{q};
    return q.next() ? q.value(0) : QVariant();
}

bool exists(const QString& sql, const QVariantList& binds)
{
    QSqlQuery& q = run(sql, binds);
    const Finished done{q};
    return q.next();
}

QStringList column(const QString& sql, const QVariantList& binds)
{
    QSqlQuery& q = run(sql, binds);
    const Finished done{q};
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

qint64 nextNumber(const QString& table, const QString& col, const QString& where,
                  const QVariantList& binds)
{
    QString sql = QStringLiteral("SELECT MAX(%1) FROM %2").arg(col, table);
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    const QVariant v = scalar(sql, binds);
    return v.isNull() ? 1 : v.toLongLong() + 1;
}

void insertRow(const QString& table, const QVariantList& values)
{
    const QStringList cols = schema::columnNames(table);
    if (cols.isEmpty())
        throw Error("unknown table " + table.toStdString());
    if (values.size() > cols.size())
        throw Error("too many values for " + table.toStdString());
    QStringList names, marks;
    for (int i = 0; i < values.size(); ++i) {
        names << cols.at(i);
        marks << QStringLiteral("?");
    }
    execCount(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(table, names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
              values);
}

} // namespace db
