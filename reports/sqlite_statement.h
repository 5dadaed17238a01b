#pragma once
// A report statement stepped straight through SQLite on the program's connection,
// without the per-value copies of the Qt layer.

#include "reports/report_query.h"

#include <QByteArray>
#include <QString>
#include <QVariantList>

#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace reports {

class LiteStatement {
public:
    // The program's connection as SQLite, or nullptr when it is another database.
    static sqlite3* connection();

    // Prepares the statement and binds its values. Throws db::Error.
    LiteStatement(sqlite3* db, const QString& sql, const QVariantList& binds);
    ~LiteStatement();
    LiteStatement(const LiteStatement&) = delete;
    LiteStatement& operator=(const LiteStatement&) = delete;

    // The next row: true while there is one. Throws db::Error.
    bool step();
    sqlite3_stmt* get() const { return m_stmt; }
    int columnCount() const;
    QStringList columnNames() const;
    // Adds the current row's cells, in column order, to the result.
    void addRowTo(ReportResult& r) const;

private:
    [[noreturn]] void fail(const char* step);
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
    QString m_sql;
    std::vector<QByteArray> m_texts; // bound texts, alive until the statement is done
};

} // namespace reports
