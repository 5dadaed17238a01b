#include "data/database.h"

#include "data/schema.h"
#include "data/settings.h"
#include "data/sql.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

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
// Opens and prepares the file; returns the clerk's text on failure, empty on success.
QString openAndPrepare(const QString& path)
{
    const QFileInfo info(path);
    if (!info.absoluteDir().exists())
        return QStringLiteral("The database folder does not exist:\n%1").arg(info.absolutePath());
    if (info.exists() && !info.isReadable())
        return QStringLiteral("The database file cannot be read:\n%1").arg(path);

    QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(kConnection));
    d.setDatabaseName(path);
    // A second workstation waits for a write lock instead of failing at once.
    d.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=15000"));
    if (!d.open())
        return QStringLiteral("The database cannot be opened:\n%1\n%2").arg(path, d.lastError().text());
    {
        QSqlQuery q(d);
        // Reading the catalogue fails on a file that is not a database or is damaged.
        if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) || !q.next())
            return QStringLiteral("The file is not a QUARVEL database or is damaged:\n%1\n%2")
                .arg(path, q.lastError().text());
    }
    QString schemaError;
    if (!schema::create(d, &schemaError))
        return QStringLiteral("The database cannot be prepared:\n%1\n%2").arg(path, schemaError);
    // Documents are read by column position: refuse a file whose tables differ.
    if (!schema::verify(d, &schemaError))
        return QStringLiteral("%1\n%2").arg(schemaError, path);
    return {};
}
} // namespace

bool openAt(const QString& path, QString* error)
{
    closeConnection();
    const QString problem = openAndPrepare(path);
    if (problem.isEmpty())
        return true;
    if (error)
        *error = problem;
    closeConnection();
    return false;
}

bool OpenConnection(QString* error)
{
    if (isOpen())
        return true;
    const QString path = databasePath();
    // The user's data folder does not exist on a new account: make it for the default
    // file only. A chosen file whose folder is missing (an unmounted share) is refused.
    if (path == settings::defaultDatabasePath())
        QDir().mkpath(QFileInfo(path).absolutePath());
    return openAt(path, error);
}

bool backupTo(const QString& target, QString* error)
{
    if (!isOpen()) {
        if (error)
            *error = QStringLiteral("The database is not open.");
        return false;
    }
    // VACUUM INTO writes a consistent copy under a read lock; it refuses an existing
    // file, so write beside the target and move it into place.
    const QString temp = target + QStringLiteral(".part");
    QFile::remove(temp);
    QSqlQuery q(con());
    q.prepare(QStringLiteral("VACUUM INTO ?"));
    q.addBindValue(QDir::toNativeSeparators(temp));
    if (!q.exec()) {
        if (error)
            *error = q.lastError().text();
        QFile::remove(temp);
        return false;
    }
    if (QFile::exists(target) && !QFile::remove(target)) {
        if (error)
            *error = QStringLiteral("The earlier backup cannot be replaced:\n%1").arg(target);
        QFile::remove(temp);
        return false;
    }
    if (!QFile::rename(temp, target)) {
        if (error)
            *error = QStringLiteral("The backup cannot be written:\n%1").arg(target);
        QFile::remove(temp);
        return false;
    }
    return true;
}

} // namespace db
