#pragma once
// Per-user and per-workstation settings, kept under the program's title.

#include <QString>
#include <QVariant>

namespace settings {

QVariant value(const QString& key, const QVariant& fallback = {});
void setValue(const QString& key, const QVariant& value);

// Tests keep their settings in a file of their own instead of the user's store.
void useFile(const QString& iniPath);

// The database file: "Database/Path", default quarvel.db in the user's data folder.
QString databasePath();
// The file used when neither the setting nor --database names one: quarvel.db in the
// user's data folder.
QString defaultDatabasePath();
// How dates are shown and typed on this workstation: "Display/DateFormat", default dd/MM/yyyy.
QString dateFormat();

} // namespace settings
