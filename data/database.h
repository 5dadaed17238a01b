#pragma once
// The program's one database connection.

#include <QSqlDatabase>
#include <QString>

namespace db {

// Opens the database named by the settings (or set by --database) once; later calls
// keep the open connection, so windows never lose theirs. A missing file is created
// with the whole layout. On failure returns false and fills *error with a text for
// the clerk.
bool OpenConnection(QString* error = nullptr);

// Chooses the file that OpenConnection opens (the --database option).
void setDatabasePath(const QString& path);
QString databasePath();

// Opens the given file right away, replacing any earlier connection (start-up and tests).
bool openAt(const QString& path, QString* error = nullptr);
void closeConnection();
bool isOpen();

QSqlDatabase con();

// Copies the open database, consistently while others may write, to `target`
// (overwritten). Returns false and fills *error on failure.
bool backupTo(const QString& target, QString* error);

} // namespace db
