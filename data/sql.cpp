/*
 * Runs SQL by stepping SQLite statements directly on the handle behind the connection con()
 * returns. Each Statement borrows a prepared statement from a per-thread cache keyed by the SQL
 * text, binds values by position, and on destruction resets it for the next user. The helpers
 * exec, rows, scalar, each and the rest each wrap one Statement. Every failure becomes an Error
 * carrying a readable reason, a Failure kind and the extended SQLite code. The statement hook,
 * when set, sees each SQL text before it is prepared.
 */
#include "data/sql.h"

#include "data/database.h"
#include "data/schema.h"

#include <QDebug>
#include <QSqlDriver>
#include <QSqlError>

#include <sqlite3.h>

#include <unordered_map>

namespace db {
namespace {
// A function-local static, so the hook exists before any caller sets it; it stays empty until
// setStatementHook.
std::function<void(const QString&)>& hook()
{
    static std::function<void(const QString&)> h;
    return h;
}
} // namespace

// Sorts an extended SQLite code into the kinds callers act on; e.g. 261 masks to 5 and comes out
// Busy.
Failure failureOf(int sqliteCode)
{
    // SQLite's primary result code is the low byte of the extended one.
    switch (sqliteCode & 0xff) {
    case 5: // busy
    case 6: // locked
        return Failure::Busy;
    case 11: // corrupt: "database disk image is malformed"
    case 26: // not a database
        return Failure::Damaged;
    default: return Failure::Other;
    }
}

// Uses the same low-byte test as failureOf, for the code that has its own full-disk text in
// readableReason.
bool diskFull(int sqliteCode)
{
    return (sqliteCode & 0xff) == 13;
}

// Prefers the engine's own message and falls back to the whole Qt text when that is blank; a
// non-numeric native code reads as 0 and so takes no special case.
QString readableReason(const QSqlError& e)
{
    const QString text = e.databaseText().trimmed();
    return readableReason(e.nativeErrorCode().toInt(), text.isEmpty() ? e.text().trimmed() : text);
}

// A busy save gets the fixed kBusySave text and a damaged one the Error's message alone; only
// other failures are prefixed with the caller's text and separator.
QString saveFailureText(const Error& e, const QString& failure, const QString& separator)
{
    switch (e.kind) {
    case Failure::Busy: return kBusySave;
    case Failure::Damaged: return QString::fromUtf8(e.what());
    case Failure::Other: break;
    }
    return failure + separator + QString::fromUtf8(e.what());
}

// A corrupt or not-a-database code marks the database damaged first, and once isDamaged() is true
// every later reason is the damaged text, whatever the code.
QString readableReason(int sqliteCode, const QString& engineText)
{
    if (failureOf(sqliteCode) == Failure::Damaged)
        markDamaged();
    if (isDamaged())
        return damagedText();
    switch (sqliteCode & 0xff) {
    case 5: // busy
    case 6: // locked
        return QStringLiteral("The database is busy: another workstation is saving. Please try again.");
    case 8: // read-only
        return QStringLiteral("The database cannot be written: the file or its folder is read-only.");
    case 10: // input/output error
        return QStringLiteral("The database file cannot be read or written (disk or network error).");
    case 13: // full (diskFull)
        return QStringLiteral("The disk holding the database is full.");
    default: break;
    }
    // Codes without a case of their own pass the engine's message through unchanged.
    return engineText;
}

// Replaces any earlier hook; an empty function turns it off, since Statement calls it only when
// set.
void setStatementHook(std::function<void(const QString& sql)> h)
{
    hook() = std::move(h);
}

namespace {

// The statements are kept and stepped through SQLite itself: the values come out as Qt
// SQL gives them (integers as qlonglong, reals as double, texts as QString, blobs as
// QByteArray, Null as a null QString), without its per-row copies.
sqlite3* liteHandle()
{
    const QSqlDatabase c = con();
    const QSqlDriver* d = c.driver();
    const QVariant h = d && c.isOpen() ? d->handle() : QVariant();
    // Refuses unless the driver is open and its handle really is a sqlite3 pointer, so a
    // connection on another driver throws instead of being cast.
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0) {
        qWarning().noquote() << "SQL failed: no open SQLite connection" << c.connectionName();
        throw Error("The database is not open.", Failure::Other);
    }
    // The QVariant holds the pointer itself, so its data is read as a sqlite3* and dereferenced.
    return *static_cast<sqlite3* const*>(h.data());
}

// A column of the row a statement stands on, as Qt SQL would give it.
QVariant cellValue(sqlite3_stmt* s, int i)
{
    switch (sqlite3_column_type(s, i)) {
    case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_column_int64(s, i)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(s, i));
    // A NULL comes back as a null QString variant, as Qt SQL gives it, not as an invalid QVariant.
    case SQLITE_NULL: return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(s, i)), sqlite3_column_bytes(s, i)));
    default:
        // The text is built from the byte count, so embedded zero characters are kept.
        return QVariant(
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)), sqlite3_column_bytes(s, i)));
    }
}

// Builds a QSqlError shaped like the Qt driver's so readableReason words it the same way, logs the
// SQL, then throws; the kind is Damaged whenever the database is marked damaged, even if this code
// alone would be Other.
[[noreturn]] void liteFail(sqlite3* db, const QString& sql)
{
    const QSqlError e(QStringLiteral("Unable to execute statement"), QString::fromUtf8(sqlite3_errmsg(db)),
                      QSqlError::StatementError, QString::number(sqlite3_extended_errcode(db)));
    qWarning().noquote() << "SQL failed:" << e.text() << "[" << sql << "]";
    const QString reason = readableReason(e);
    const int code = sqlite3_extended_errcode(db);
    throw Error(reason.toStdString(), isDamaged() ? Failure::Damaged : failureOf(code), code);
}

// Holds the prepared statements of one sqlite3 handle, at most kLimit of them, and drops the least
// recently used first; each use stamps its entry with a rising tick.
class LiteCache {
public:
    ~LiteCache() { clear(); }
    sqlite3_stmt* prepared(sqlite3* db, const QString& sql)
    {
        // A different handle, e.g. after the database is reopened, finalises every old statement,
        // since they belong to the old connection.
        if (db != m_db) {
            clear();
            m_db = db;
        }
        if (auto it = m_stmts.find(sql); it != m_stmts.end()) {
            it->second.used = ++m_tick;
            return it->second.stmt;
        }
        // Evicts before preparing, so the map never grows past kLimit; finding the oldest scans
        // every entry.
        if (m_stmts.size() >= kLimit)
            evictOldest();
        sqlite3_stmt* stmt = nullptr;
        const QByteArray utf8 = sql.toUtf8();
        if (sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &stmt, nullptr) != SQLITE_OK) {
            // A failed prepare can still leave a statement to release; finalising a null one does
            // nothing.
            sqlite3_finalize(stmt);
            liteFail(db, sql);
        }
        // Stored only after a successful prepare, so a failing SQL text is never cached and is
        // prepared again next time.
        m_stmts[sql] = {stmt, ++m_tick};
        return stmt;
    }
    void clear()
    {
        for (auto& [sql, e] : m_stmts)
            sqlite3_finalize(e.stmt);
        m_stmts.clear();
        // With the handle forgotten, the next prepared() adopts whatever handle it is given.
        m_db = nullptr;
    }

private:
    static constexpr std::size_t kLimit = 200;
    struct Entry {
        sqlite3_stmt* stmt = nullptr;
        quint64 used = 0;
    };
    void evictOldest()
    {
        auto oldest = m_stmts.begin();
        for (auto it = m_stmts.begin(); it != m_stmts.end(); ++it)
            if (it->second.used < oldest->second.used)
                oldest = it;
        sqlite3_finalize(oldest->second.stmt);
        m_stmts.erase(oldest);
    }
    std::unordered_map<QString, Entry> m_stmts;
    sqlite3* m_db = nullptr;
    quint64 m_tick = 0;
};

LiteCache& liteCache()
{
    // thread_local, so threads never share or finalise each other's statements.
    thread_local LiteCache c;
    return c;
}

} // namespace

// SQLite numbers its parameters from 1, so list entry 0 binds to the first placeholder.
Statement::Statement(const QString& sql, const QVariantList& binds)
    : m_db(liteHandle())
    , m_sql(sql)
{
    if (hook())
        hook()(sql);
    // Statements with the same SQL text get the same handle from the cache, so one must be
    // finished before another with that text is stepped.
    m_stmt = liteCache().prepared(m_db, sql);
    for (int i = 0; i < binds.size(); ++i)
        if (bind(i + 1, binds[i]) != SQLITE_OK)
            fail();
}

// Resetting and clearing the bindings hands the cached statement back clean; it is never finalised
// here, because the cache owns it.
Statement::~Statement()
{
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

// Any step result other than a row or done throws through fail, so a loop ends either normally or
// with an Error.
bool Statement::next()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        fail();
    return false;
}

int Statement::columns() const
{
    return sqlite3_column_count(m_stmt);
}

QString Statement::columnName(int i) const
{
    return QString::fromUtf8(sqlite3_column_name(m_stmt, i));
}

QVariant Statement::value(int i) const
{
    return cellValue(m_stmt, i);
}

// sqlite3_changes counts the last finished INSERT, UPDATE or DELETE on the connection, so it means
// something only after stepping to the end, as execCount does.
int Statement::changes() const
{
    return sqlite3_changes(m_db);
}

int Statement::bind(int at, const QVariant& v)
{
    if (v.isNull())
        return sqlite3_bind_null(m_stmt, at);
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return sqlite3_bind_int64(m_stmt, at, v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float: return sqlite3_bind_double(m_stmt, at, v.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because the local array
        // dies on return.
        return sqlite3_bind_blob(m_stmt, at, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }
    default: {
        const QString t = v.toString();
        // Anything else binds as its toString text in UTF-16, with the length given in bytes.
        return sqlite3_bind_text16(m_stmt, at, t.utf16(), int(t.size() * sizeof(QChar)), SQLITE_TRANSIENT);
    }
    }
}

void Statement::fail()
{
    liteFail(m_db, m_sql);
}

// Finalises this thread's cached statements only; other threads keep theirs.
void forgetStatements()
{
    liteCache().clear();
}

// Steps to the end, so a statement that returns rows still runs fully; its results are dropped.
void exec(const QString& sql, const QVariantList& binds)
{
    Statement r(sql, binds);
    while (r.next()) { }
}

int execCount(const QString& sql, const QVariantList& binds)
{
    Statement r(sql, binds);
    while (r.next()) { }
    return r.changes();
}

// The column count is read once, before stepping; each row is a fresh list of values shaped as Qt
// SQL gives them.
std::vector<Row> rows(const QString& sql, const QVariantList& binds)
{
    Statement r(sql, binds);
    std::vector<Row> out;
    const int n = r.columns();
    while (r.next()) {
        Row row;
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row.append(r.value(i));
        out.push_back(std::move(row));
    }
    return out;
}

// Only the first row is stepped; an empty result gives an empty Row.
Row firstRow(const QString& sql, const QVariantList& binds)
{
    Statement r(sql, binds);
    Row row;
    if (r.next())
        for (int i = 0; i < r.columns(); ++i)
            row.append(r.value(i));
    return row;
}

// No row gives an invalid QVariant, while a row holding NULL gives a null QString variant, so
// callers can tell the two apart.
QVariant scalar(const QString& sql, const QVariantList& binds)
{
    Statement r(sql, binds);
    return r.next() ? r.value(0) : QVariant();
}

// Returns true as soon as one row comes back; the rest of the result is never stepped.
bool exists(const QString& sql, const QVariantList& binds)
{
    Statement r(sql, binds);
    return r.next();
}

// Each value is turned to text by toString, so a NULL comes out as an empty string.
QStringList column(const QString& sql, const QVariantList& binds)
{
    Statement r(sql, binds);
    QStringList out;
    while (r.next())
        out << r.value(0).toString();
    return out;
}

// Lets each() point a Cells at the statement it is stepping.
struct CellsAccess {
    static void set(Cells& c, sqlite3_stmt* stmt) { c.m_stmt = stmt; }
};

namespace {
// Cells keeps the statement as a void*, and this turns it back.
sqlite3_stmt* stmtOf(void* p)
{
    return static_cast<sqlite3_stmt*>(p);
}
} // namespace

int Cells::count() const
{
    return sqlite3_column_count(stmtOf(m_stmt));
}

Cells::Type Cells::type(int i) const
{
    switch (sqlite3_column_type(stmtOf(m_stmt), i)) {
    case SQLITE_INTEGER: return Integer;
    case SQLITE_FLOAT: return Real;
    case SQLITE_NULL: return Null;
    case SQLITE_BLOB: return Blob;
    default: return Text;
    }
}

qint64 Cells::integer(int i) const
{
    return sqlite3_column_int64(stmtOf(m_stmt), i);
}

double Cells::real(int i) const
{
    return sqlite3_column_double(stmtOf(m_stmt), i);
}

// The view points into SQLite's own buffer, so it is valid only until the row is stepped or the
// column is read another way; a NULL gives a null pointer and zero length.
QByteArrayView Cells::bytes(int i) const
{
    sqlite3_stmt* s = stmtOf(m_stmt);
    // A blob is read as it is stored, a text as UTF-8.
    const char* p = sqlite3_column_type(s, i) == SQLITE_BLOB ? static_cast<const char*>(sqlite3_column_blob(s, i))
                                                             : reinterpret_cast<const char*>(sqlite3_column_text(s, i));
    return QByteArrayView(p, sqlite3_column_bytes(s, i));
}

QVariant Cells::value(int i) const
{
    return cellValue(stmtOf(m_stmt), i);
}

// Cells is declared before the Statement, so it is destroyed after it. It stays bound to the
// current row, so the callback must not keep it or its bytes after returning.
void each(const QString& sql, const QVariantList& binds, const std::function<void(const Cells&)>& row)
{
    Cells cells;
    Statement r(sql, binds);
    CellsAccess::set(cells, r.handle());
    while (r.next())
        row(cells);
}

// Returns MAX of the column over the rows the where clause keeps, plus one; numbers 3 and 7 give
// 8, and no rows gives NULL and so 1. Table, column and where are spliced into the text, and only
// binds are parameters.
qint64 nextNumber(const QString& table, const QString& col, const QString& where, const QVariantList& binds)
{
    QString sql = QStringLiteral("SELECT MAX(%1) FROM %2").arg(col, table);
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    const QVariant v = scalar(sql, binds);
    return v.isNull() ? 1 : v.toLongLong() + 1;
}

// Every name is checked against the schema before any SQL is built, and the list order sets the
// order of names, placeholders and binds; e.g. name and rate give INSERT INTO t (name, rate)
// VALUES (?, ?).
void insert(const QString& table, const Values& columns)
{
    // Names must match the schema's spelling exactly, since contains compares with case.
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
    execCount(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
              binds);
}

// Keeps the pairs whose column the table has, in their given order, and drops the rest without
// error; an unknown table drops them all.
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
