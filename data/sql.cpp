#include "data/sql.h"

#include "data/database.h"
#include "data/schema.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlRecord>

namespace db {
namespace {
// The clerk sees why the database refused; the statement goes to the log only.
[[noreturn]] void fail(const QSqlQuery& q, const QString& sql)
{
    const QSqlError e = q.lastError();
    qWarning().noquote() << "SQL failed:" << e.text() << "[" << sql << "]";
    const QString reason = readableReason(e);
    // A file found damaged stays so: every later refusal is told as the damage.
    throw Error(reason.toStdString(),
                isDamaged() ? Failure::Damaged : failureOf(e.nativeErrorCode().toInt()));
}
std::function<void(const QString&)>& hook()
{
    static std::function<void(const QString&)> h;
    return h;
}
} // namespace

Failure failureOf(int sqliteCode)
{
    // SQLite's primary result code is the low byte of the extended one.
    switch (sqliteCode & 0xff) {
    case 5:  // busy
    case 6:  // locked
        return Failure::Busy;
    case 11: // corrupt: "database disk image is malformed"
    case 26: // not a database
        return Failure::Damaged;
    default:
        return Failure::Other;
    }
}

QString readableReason(const QSqlError& e)
{
    const QString text = e.databaseText().trimmed();
    return readableReason(e.nativeErrorCode().toInt(), text.isEmpty() ? e.text().trimmed() : text);
}

QString saveFailureText(const Error& e, const QString& failure, const QString& separator)
{
    switch (e.kind) {
    case Failure::Busy:
        return kBusySave;
    case Failure::Damaged:
        return QString::fromUtf8(e.what());
    case Failure::Other:
        break;
    }
    return failure + separator + QString::fromUtf8(e.what());
}

QString readableReason(int sqliteCode, const QString& engineText)
{
    if (failureOf(sqliteCode) == Failure::Damaged)
        markDamaged();
    if (isDamaged())
        return damagedText();
    switch (sqliteCode & 0xff) {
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
    return engineText;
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

QSqlQuery exec(const QString& sql, const QVariantList& binds)
{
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
    return exec(sql, binds).numRowsAffected();
}

std::vector<Row> rows(const QString& sql, const QVariantList& binds)
{
    QSqlQuery q = exec(sql, binds);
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
    QSqlQuery q = exec(sql, binds);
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
    QSqlQuery q = exec(sql, binds);
    return q.next() ? q.value(0) : QVariant();
}

bool exists(const QString& sql, const QVariantList& binds)
{
    QSqlQuery q = exec(sql, binds);
    return q.next();
}

QStringList column(const QString& sql, const QVariantList& binds)
{
    QSqlQuery q = exec(sql, binds);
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

void insert(const QString& table, const Values& columns)
{
    const QStringList known = schema::columnNames(table);
    if (known.isEmpty())
        throw Error("unknown table " + table.toStdString());
    if (columns.empty())
        throw Error("no columns to insert into " + table.toStdString());
    QStringList names, marks;
    QVariantList binds;
    for (const auto& [name, value] : columns) {
        if (!known.contains(name))
            throw Error("no column " + name.toStdString() + " in " + table.toStdString());
        if (names.contains(name))
            throw Error("column " + name.toStdString() + " named twice for " + table.toStdString());
        names << name;
        marks << QStringLiteral("?");
        binds << value;
    }
    exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
             .arg(table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
         binds);
}

Values columnsOf(const QString& table, const Values& columns)
{
    const QStringList known = schema::columnNames(table);
    Values out;
    for (const auto& c : columns)
        if (known.contains(c.first))
            out.push_back(c);
    return out;
}

} // namespace db
