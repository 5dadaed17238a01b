#pragma once
// The database layout: every table with its columns in stored order. Rows are written
// by column name (db::insert); the order is that of a created table and of `SELECT *`.

#include <QString>
#include <QStringList>
#include <vector>

class QSqlDatabase;

namespace schema {

struct Column {
    QString name;
    QString type; // SQL type with constraints, e.g. "TEXT COLLATE RTRIM", "REAL", "INTEGER NOT NULL DEFAULT 0"
};

struct Table {
    QString name;
    std::vector<Column> columns;
};

struct Index {
    QString name;
    QString table;
    QStringList columns;
};

// The invoice number that marks an opening lot of fresh or F.O.C stock (stock_fresh,
// stock_foc: a lot typed in as opening stock, made by no receipt), and the SRN No. of an
// opening lot of site-returned stock (stock_srn, srn_stock_faulty).
inline const QString kOpeningInvoice = QStringLiteral("N/A");
constexpr int kOpeningSrnNo = 0;

// The current layout version, kept in PRAGMA user_version.
int version();

const std::vector<Table>& tables();
const std::vector<Index>& indexes();

// Names of a table's columns in stored order (empty when the table is unknown).
QStringList columnNames(const QString& table);

// Creates every missing table and index and stamps the version; migrates older files.
// Only an empty file (nothing in its catalogue) is built from nothing; any other file
// must hold every table of this program, each with the columns the update from its
// layout needs (all of them, or a leading part in a layout before the last column step),
// and is refused untouched otherwise (also a newer layout). Views, triggers and tables
// of the user's own beside ours are left as they are. An update that does not come out
// whole is rolled back.
// Returns false and fills *error when the file is refused or the database refuses;
// *busy (when given) tells a file held by another workstation.
bool create(QSqlDatabase& db, QString* error, bool* busy = nullptr);

// The layout of one table (names compare without regard to case), or nullptr.
const Table* findTable(const QString& table);

// The statements that create() runs for a table and for an index.
QString createTableSql(const Table& table);
QString createIndexSql(const Index& index);

// PRAGMA user_version of the file; *ok (when given) tells whether it could be read.
int storedVersion(QSqlDatabase& db, bool* ok = nullptr);

// Checks that every table exists with exactly its columns in stored order.
// Returns false and fills *error with the clerk's text (the differences go to the log).
bool verify(QSqlDatabase& db, QString* error);

// What the clerk reads of a file that is refused untouched: another program's file (or
// one holding only part of this program's tables), and one of our tables whose columns
// the update cannot bring to this layout.
QString notOursText();
QString layoutDiffersText();

} // namespace schema
