#pragma once
// Running SQL on the program's connection. User text only ever travels as bound
// values; a statement the database refuses throws db::Error, whose text tells the
// clerk why; the statement itself is written to the log only.

#include <QString>
#include <QByteArrayView>
#include <QVariant>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

class QSqlError;
struct sqlite3;
struct sqlite3_stmt;

namespace db {

// What kind of failure a statement met: another workstation holding the file (the
// clerk may simply try again), a damaged file (nothing more is written to it), or any
// other refusal.
enum class Failure { Other, Busy, Damaged };

struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
    Error(const std::string& what, Failure failure, int sqliteCode = 0)
        : std::runtime_error(what)
        , kind(failure)
        , code(sqliteCode)
    {
    }
    Failure kind = Failure::Other;
    // SQLite's extended result code, 0 when the failure did not come from SQLite.
    int code = 0;
};

// Whether an SQLite result code says that a disk is full.
bool diskFull(int sqliteCode);

// The kind of an SQLite result code (extended codes included).
Failure failureOf(int sqliteCode);

using Row = QVariantList;

// A failure as the clerk reads it: why, without the statement (which goes to the log).
QString readableReason(const QSqlError& e);
// The same for an SQLite result code and the engine's own text. A damaged file is
// noted (db::markDamaged), so nothing more is written to it.
QString readableReason(int sqliteCode, const QString& engineText);
// The message a failed save shows: a busy file says that the entry is kept and can be
// saved again, a damaged file asks for the backup, anything else is `failure` followed
// by `separator` and the reason.
QString saveFailureText(const Error& e, const QString& failure, const QString& separator = QStringLiteral("\n"));
inline const QString kBusySave = QStringLiteral("The database is busy: another workstation is saving.\n"
                                                "Your entry is kept: save it again to store it.");

// Runs one statement with its bound values (positional "?") to its end. Throws Error.
void exec(const QString& sql, const QVariantList& binds = {});
// Rows changed by one INSERT, UPDATE or DELETE.
int execCount(const QString& sql, const QVariantList& binds = {});
// Every row of a query, each as its values in select-list order.
std::vector<Row> rows(const QString& sql, const QVariantList& binds = {});
// The first row, or an empty row when there is none.
Row firstRow(const QString& sql, const QVariantList& binds = {});
// The first value of the first row, or a null QVariant.
QVariant scalar(const QString& sql, const QVariantList& binds = {});
bool exists(const QString& sql, const QVariantList& binds = {});
// The values of the first column of every row, as text.
QStringList column(const QString& sql, const QVariantList& binds = {});

// One run of a statement stepped straight through SQLite on the program's connection:
// prepared once per connection and kept, bound, stepped by next(), reset when the run
// goes (which releases what it holds of the database). The helpers above run on it; a
// reader that takes the values itself (the reports) steps one too. The values come out
// as Qt SQL gives them (integers as qlonglong, reals as double, texts as QString, blobs
// as QByteArray, Null as a null QString). A statement is not run again while a run of
// it is stepping. Throws Error.
class Statement {
public:
    Statement(const QString& sql, const QVariantList& binds = {});
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // The next row: true while there is one.
    bool next();
    int columns() const;
    QString columnName(int i) const;
    QVariant value(int i) const;
    // Rows changed by the last write on the connection.
    int changes() const;
    // For readers that take the cells from SQLite themselves.
    sqlite3_stmt* handle() const { return m_stmt; }

private:
    int bind(int at, const QVariant& v);
    [[noreturn]] void fail();
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
    QString m_sql;
};

// One row of a statement read in place, its values typed as the database holds them:
// a caller that formats the values itself reads them here without a QVariant a cell.
// Valid only inside the callback of each().
class Cells {
public:
    enum Type { Null, Integer, Real, Text, Blob };
    int count() const;
    Type type(int i) const;
    qint64 integer(int i) const; // an Integer cell (others as the database converts them)
    double real(int i) const;    // a Real cell (others as the database converts them)
    // A Text or Blob cell's bytes (UTF-8 for a text), valid until the next row.
    QByteArrayView bytes(int i) const;
    // The value as rows() gives it.
    QVariant value(int i) const;

private:
    friend struct CellsAccess;
    void* m_stmt = nullptr; // the sqlite3_stmt standing on the row
};

// Runs the statement and calls `row` with each row in turn. Throws Error.
void each(const QString& sql, const QVariantList& binds, const std::function<void(const Cells&)>& row);

// The next document number: the column's maximum plus one over the rows that match
// `where` (empty: all rows); 1 for an empty table.
qint64 nextNumber(const QString& table, const QString& column, const QString& where = {},
                  const QVariantList& binds = {});

// A row to insert: each column by its name with its value, in any order.
using Values = std::vector<std::pair<QString, QVariant>>;

// Inserts one row, naming its columns: INSERT INTO table (c1, c2, ...) VALUES (?, ?, ...).
// Columns not named take their default (Null unless the layout gives one). An unknown
// table, a column the table does not have, a column named twice or no column at all
// throws Error before anything is written.
void insert(const QString& table, const Values& columns);

// The pairs whose column the table has, in their order: one row written to tables that
// hold different parts of the same columns.
Values columnsOf(const QString& table, const Values& columns);

// The functions above run statements prepared once per connection and kept. Closing the connection forgets them.
void forgetStatements();

// Tests install a hook that sees every statement before it runs and may throw to
// simulate a failing database.
void setStatementHook(std::function<void(const QString& sql)> hook);

} // namespace db
