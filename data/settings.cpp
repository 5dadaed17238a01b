/*
 * Reads and writes settings through a fresh QSettings opened for each call, so no store object is
 * kept between calls. When useFile has named an INI path, every call goes to that file; otherwise
 * calls go to the platform's native store. setValue syncs at once instead of waiting for the store
 * to be destroyed.
 */
#include "data/settings.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <memory>

namespace settings {
namespace {
QString& overrideFile()
{
    static QString path;
    return path;
}

std::unique_ptr<QSettings> store()
{
    if (!overrideFile().isEmpty())
        return std::make_unique<QSettings>(overrideFile(), QSettings::IniFormat);
    return std::make_unique<QSettings>(QStringLiteral("QUARVEL"), QStringLiteral("QUARVEL"));
}
} // namespace

QVariant value(const QString& key, const QVariant& fallback)
{
    return store()->value(key, fallback);
}

void setValue(const QString& key, const QVariant& v)
{
    auto s = store();
    s->setValue(key, v);
    s->sync();
}

void useFile(const QString& iniPath)
{
    overrideFile() = iniPath;
}

QString databasePath()
{
    // A stored path of only spaces counts as unset, so the default is used.
    const QString stored = value(QStringLiteral("Database/Path")).toString().trimmed();
    return stored.isEmpty() ? defaultDatabasePath() : stored;
}

QString defaultDatabasePath()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // The home folder stands in when the platform gives no writable data folder.
    return QDir(dir.isEmpty() ? QDir::homePath() : dir).filePath(QStringLiteral("quarvel.db"));
}

QString dateFormat()
{
    const QString f = value(QStringLiteral("Display/DateFormat")).toString().trimmed();
    return f.isEmpty() ? QStringLiteral("dd/MM/yyyy") : f;
}

} // namespace settings
