#include "data/database.h"

#include "data/schema.h"
#include "data/settings.h"
#include "data/sql.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryFile>

#include <filesystem>

namespace db {
namespace {
QString& chosenPath()
{
    static QString p;
    return p;
}
const char* kConnection = "quarvel";
} // namespace

void setDatabasePath(const QString& path)
{
    chosenPath() = path;
}

QString databasePath()
{
    return chosenPath().isEmpty() ? settings::databasePath() : chosenPath();
}

QSqlDatabase con()
{
    return QSqlDatabase::database(QLatin1String(kConnection), false);
}

bool isOpen()
{
    return QSqlDatabase::contains(QLatin1String(kConnection)) && con().isOpen();
}

void closeConnection()
{
    if (!QSqlDatabase::contains(QLatin1String(kConnection)))
        return;
    forgetStatements();
    {
        QSqlDatabase d = con();
        if (d.isOpen())
            d.close();
    }
    QSqlDatabase::removeDatabase(QLatin1String(kConnection));
}

namespace {
int& busyTimeoutMs()
{
    static int ms = 15000;
    return ms;
}
bool& damagedFlag()
{
    static bool damaged = false;
    return damaged;
}

struct Problem {
    QString text;
    OpenFailure kind = OpenFailure::None;
};

Problem refused(const QString& text)
{
    return {text, OpenFailure::Refused};
}

Problem busyAt(const QString& path)
{
    return {QStringLiteral("The database is in use by another workstation and cannot be opened now:\n%1")
                .arg(QDir::toNativeSeparators(path)),
            OpenFailure::Busy};
}

Problem damagedAt(const QString& path)
{
    return {QStringLiteral("%1\n%2").arg(damagedText(), QDir::toNativeSeparators(path)), OpenFailure::Damaged};
}

// SQLite takes a few names that are no file on disk: an empty name and ":memory:" (a
// database that vanishes at the end), and "file:" addresses.
bool namesAFileOnDisk(const QString& path)
{
    const QString p = path.trimmed();
    return !p.isEmpty() && p != QLatin1String(":memory:") && !p.startsWith(QLatin1String("file:"), Qt::CaseInsensitive);
}

// Opens and prepares the file; returns the clerk's text on failure, empty on success.
Problem openAndPrepare(const QString& path)
{
    const QFileInfo info(path);
    if (!namesAFileOnDisk(path) || (info.exists() && !info.isFile()))
        return refused(QStringLiteral("The database must be a file on disk:\n%1").arg(path));
    if (!info.absoluteDir().exists())
        return refused(QStringLiteral("The database folder does not exist:\n%1").arg(info.absolutePath()));
    if (info.exists() && !info.isReadable())
        return refused(QStringLiteral("The database file cannot be read:\n%1").arg(path));

    damagedFlag() = false;
    QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(kConnection));
    d.setDatabaseName(path);
    // A second workstation waits for a write lock instead of failing at once.
    d.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs()));
    if (!d.open())
        return refused(QStringLiteral("The database cannot be opened:\n%1\n%2").arg(path, d.lastError().text()));
    {
        QSqlQuery q(d);
        // Reading the catalogue fails on a file that is not a database or is damaged,
        // and waits out a workstation that holds the file.
        if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) || !q.next()) {
            switch (failureOf(q.lastError().nativeErrorCode().toInt())) {
            case Failure::Busy: return busyAt(path);
            case Failure::Damaged:
            case Failure::Other: break;
            }
            qWarning().noquote() << "Not a database:" << path << ":" << q.lastError().text();
            return {notADatabaseText(path), OpenFailure::Damaged};
        }
    }
    OpenFailure checked = OpenFailure::None;
    const QString damage = integrityProblem(d, &checked);
    if (checked != OpenFailure::None) {
        qWarning().noquote() << "Integrity check of" << path << ":" << damage;
        return checked == OpenFailure::Busy ? busyAt(path) : damagedAt(path);
    }
    QString schemaError;
    bool busy = false;
    if (!schema::create(d, &schemaError, &busy)) {
        if (busy)
            return busyAt(path);
        return refused(QStringLiteral("%1\n%2").arg(schemaError, QDir::toNativeSeparators(path)));
    }
    // Documents are read by column position: refuse a file whose tables differ.
    if (!schema::verify(d, &schemaError))
        return refused(QStringLiteral("%1\n%2").arg(schemaError, QDir::toNativeSeparators(path)));
    return {};
}
} // namespace

void setBusyTimeout(int ms)
{
    busyTimeoutMs() = ms;
}

bool isDamaged()
{
    return damagedFlag();
}

QString notADatabaseText(const QString& path)
{
    return QStringLiteral("The file is not a QUARVEL database, or its beginning is damaged:\n%1\n"
                          "QUARVEL has left it unchanged; nothing in it was lost. Please check that the "
                          "right file is chosen; if it is, restore the last backup.")
        .arg(QDir::toNativeSeparators(path));
}

QString damagedText()
{
    return QStringLiteral("The database file is damaged. To keep the damage from spreading, "
                          "nothing more is written to it.\n"
                          "Please close QUARVEL and restore the last backup.");
}

void markDamaged()
{
    if (damagedFlag())
        return;
    damagedFlag() = true;
    qWarning("The database file is damaged: it is written no further.");
    if (isOpen()) {
        // The engine itself refuses every change from now on.
        QSqlQuery q(con());
        q.exec(QStringLiteral("PRAGMA query_only = 1"));
    }
}

QString integrityProblem(QSqlDatabase& d, OpenFailure* failure)
{
    *failure = OpenFailure::None;
    QSqlQuery q(d);
    // The engine reads the header and the catalogue on every start. The full quick
    // check reads every page (about a second per gigabyte when the file is in the
    // cache, many more when it is not), so it runs only on a file up to the limit;
    // in a larger file damage is found by the statement that meets it.
    qint64 pages = 0, pageSize = 0;
    if (q.exec(QStringLiteral("PRAGMA page_count")) && q.next())
        pages = q.value(0).toLongLong();
    if (q.exec(QStringLiteral("PRAGMA page_size")) && q.next())
        pageSize = q.value(0).toLongLong();
    const qint64 fileSize = QFileInfo(d.databaseName()).size();
    // A file cut short (a copy broken off, a full disk) holds fewer pages than its
    // header counts. A file in WAL mode is not measured so: its newest pages may still
    // wait in the -wal file beside it, and the page count includes them.
    bool wal = false;
    if (q.exec(QStringLiteral("PRAGMA journal_mode")) && q.next())
        wal = q.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0;
    q.finish();
    if (!wal && pages > 0 && pageSize > 0 && fileSize < pages * pageSize) {
        *failure = OpenFailure::Damaged;
        return QStringLiteral("The file is shorter than its header says.");
    }
    const bool full = pages * pageSize <= kFullCheckLimit;
    if (!q.exec(full ? QStringLiteral("PRAGMA quick_check(1)") : QStringLiteral("PRAGMA quick_check(sqlite_master)"))
        || !q.next()) {
        const Failure f = failureOf(q.lastError().nativeErrorCode().toInt());
        *failure = f == Failure::Busy ? OpenFailure::Busy : OpenFailure::Damaged;
        return q.lastError().text();
    }
    const QString answer = q.value(0).toString();
    if (answer == QLatin1String("ok"))
        return {};
    *failure = OpenFailure::Damaged;
    return answer;
}

bool openAt(const QString& path, QString* error, OpenFailure* why)
{
    closeConnection();
    const Problem problem = openAndPrepare(path);
    if (why)
        *why = problem.kind;
    if (problem.kind == OpenFailure::None)
        return true;
    if (error)
        *error = problem.text;
    closeConnection();
    return false;
}

bool OpenConnection(QString* error, OpenFailure* why)
{
    if (why)
        *why = OpenFailure::None;
    if (isOpen())
        return true;
    const QString path = databasePath();
    // The user's data folder does not exist on a new account: make it for the default
    // file only. A chosen file whose folder is missing (an unmounted share) is refused.
    if (path == settings::defaultDatabasePath())
        QDir().mkpath(QFileInfo(path).absolutePath());
    return openAt(path, error, why);
}

namespace {
// Whether two names reach the same file. Names of files that exist are compared by the
// files they lead to (device and inode, following links), so another spelling, a symbolic
// link and a hard link are all caught; otherwise by their canonical paths.
bool sameFile(const QString& a, const QString& b)
{
    std::error_code ec;
    const bool same = std::filesystem::equivalent(std::filesystem::path(a.toStdU16String()),
                                                  std::filesystem::path(b.toStdU16String()), ec);
    if (!ec && same)
        return true;
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}
} // namespace

bool isDatabaseFile(const QString& path)
{
    return isOpen() && sameFile(path, con().databaseName());
}

QString backupDiskFullText(const QString& target)
{
    return QStringLiteral("The disk holding the backup folder is full, so the backup was not written:\n%1\n"
                          "The database and any earlier backup in that folder are unchanged; nothing was lost.")
        .arg(QDir::toNativeSeparators(target));
}

bool backupTo(const QString& target, QString* error)
{
    auto fail = [error](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    if (!isOpen())
        return fail(QStringLiteral("The database is not open."));
    if (isDatabaseFile(target))
        return fail(
            QStringLiteral("The backup cannot replace the database itself:\n%1").arg(QDir::toNativeSeparators(target)));
    // VACUUM INTO writes a consistent copy under a read lock into a new or empty file;
    // the copy is made under a name of its own beside the target (never one that may be
    // taken, the database's included) and moved into place when whole.
    QTemporaryFile temp(QFileInfo(target).absolutePath() + QStringLiteral("/.quarvel-backup-XXXXXX"));
    temp.setAutoRemove(true);
    if (!temp.open())
        return fail(QStringLiteral("The backup cannot be written:\n%1\n%2")
                        .arg(QDir::toNativeSeparators(target), temp.errorString()));
    temp.close();
    // The copy is readable as the database's copies always were, not by its owner only.
    temp.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                        | QFileDevice::ReadOther);
    // The copy reads every page through the program's own statements, so damage met on
    // the way stops all writing as it does for any other statement.
    try {
        db::exec(QStringLiteral("VACUUM INTO ?"), {QDir::toNativeSeparators(temp.fileName())});
    } catch (const Error& e) {
        if (e.kind != Failure::Damaged && diskFull(e.code))
            return fail(backupDiskFullText(target));
        return fail(QString::fromUtf8(e.what()));
    }
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(temp.fileName().toStdU16String()),
                            std::filesystem::path(target.toStdU16String()), ec);
    if (ec)
        return fail(QStringLiteral("The backup cannot be written:\n%1\n%2")
                        .arg(QDir::toNativeSeparators(target), QString::fromLocal8Bit(ec.message().c_str())));
    temp.setAutoRemove(false); // moved: the name is the backup's now
    return true;
}

} // namespace db
