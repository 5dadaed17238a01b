#pragma once
// Running SQL on the program's connection. User text only ever travels as bound
// values; a statement the database refuses throws db::Error, whose text tells the
// clerk why; the statement itself is written to the log only.

#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <functional>
#include <stdexcept>
#include <vector>

class QSqlError;

namespace db {

struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

using Row = QVariantList;

// A failure as the clerk reads it: why, without the statement (which goes to the log).
QString readableReason(const QSqlError& e);

// Runs one statement with its bound values (positional "?"). Throws Error. An INSERT,
// UPDATE or DELETE runs as a kept statement and gives back an inactive query (execCount
// tells the rows it changed).
QSqlQuery exec(const QString& sql, const QVariantList& binds = {});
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

// The next document number: the column's maximum plus one over the rows that match
// `where` (empty: all rows); 1 for an empty table.
qint64 nextNumber(const QString& table, const QString& column, const QString& where = {},
                  const QVariantList& binds = {});

// Inserts one row by column position: values[i] goes into the table's i-th column;
// missing trailing values stay Null.
void insertRow(const QString& table, const QVariantList& values);

// The functions above that return values (all but exec) run statements prepared once
// per connection and kept. Closing the connection forgets them.
void forgetStatements();

// Tests install a hook that sees every statement before it runs and may throw to
// simulate a failing database.
void setStatementHook(std::function<void(const QString& sql)> hook);
// Tells the hook of a statement run outside exec() (a report read straight from SQLite).
void notifyStatement(const QString& sql);

} // namespace db
