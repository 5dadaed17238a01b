#pragma once
// The program's one database connection.

#include <QSqlDatabase>
#include <QString>

namespace db {

// Why a file could not be opened: another workstation holds it (the clerk may try
// again), it is damaged, or it is refused for any other reason (missing folder, not a
// file on disk, another program's file, a newer layout).
enum class OpenFailure { None, Busy, Damaged, Refused };

// Opens the database named by the settings (or set by --database) once; later calls
// keep the open connection, so windows never lose theirs. A missing or empty file gets
// the whole layout; a file holding anything else is checked before anything in it is
// changed, and refused untouched when it is not a QUARVEL database of this or an
// older layout. On failure returns false and fills *error with a text for the clerk
// and *why with the kind of failure.
bool OpenConnection(QString* error = nullptr, OpenFailure* why = nullptr);

// Chooses the file that OpenConnection opens (the --database option).
void setDatabasePath(const QString& path);
QString databasePath();

// Opens the given file right away, replacing any earlier connection (start-up and tests).
bool openAt(const QString& path, QString* error = nullptr, OpenFailure* why = nullptr);
void closeConnection();
bool isOpen();

QSqlDatabase con();

// How long a statement waits for another workstation's lock before it reports the
// file busy (milliseconds; taken by the next open).
void setBusyTimeout(int ms);

// A damaged file, found at the start or by any statement, is written no further: the
// connection turns read-only and every failure is told as the damage.
void markDamaged();
bool isDamaged();
QString damagedText();
// What the start tells of a file that is no SQLite database at all (a text file).
QString notADatabaseText(const QString& path);

// The start's integrity check: the full quick check for a file up to this size, only
// the header and catalogue above it (the full check reads the whole file).
inline constexpr qint64 kFullCheckLimit = 32LL * 1024 * 1024;
// Returns the damage found (empty: none), *failure telling busy from damage.
QString integrityProblem(QSqlDatabase& d, OpenFailure* failure);

// Whether `path` reaches the open database's file (the same file under another
// spelling, through a link or a hard link).
bool isDatabaseFile(const QString& path);

// Copies the open database, consistently while others may write, to `target`
// (overwritten only by a whole copy). Returns false and fills *error on failure; damage
// met while reading turns the connection read-only (markDamaged).
bool backupTo(const QString& target, QString* error);
// What a backup into a folder whose disk is full tells the clerk.
QString backupDiskFullText(const QString& target);

} // namespace db
