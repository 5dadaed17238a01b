#pragma once
// What every test program shares: a fresh database file per case, settings kept in
// the test's own folder, recorded message boxes and popups that do not show.

#include "ui/recording_messages.h"

#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <QWidget>
#include <memory>

namespace testing {

class TestDatabase {
public:
    TestDatabase(); // opens a new, empty database with the whole layout
    ~TestDatabase();
    QString path() const;
    QString dir() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

// One case's world: database, settings, recorded messages.
struct Fixture {
    TestDatabase database;
    ui::RecordingMessages messages;
};

// Runs an SQL text with bound values on the test database and returns the first value.
QVariant value(const QString& sql, const QVariantList& binds = {});
int count(const QString& table, const QString& where = {}, const QVariantList& binds = {});

// Seeds one row by column position: values[i] goes into the table's i-th column, the
// rest stay Null. A short way to lay out stored rows; the program itself names columns.
void insertRow(const QString& table, const QVariantList& values);

// Another workstation's connection on the same file; each statement commits at once
// unless it begins a transaction of its own ("BEGIN IMMEDIATE" holds the write lock).
class OtherWorkstation {
public:
    explicit OtherWorkstation(const QString& path);
    ~OtherWorkstation();
    OtherWorkstation(const OtherWorkstation&) = delete;
    OtherWorkstation& operator=(const OtherWorkstation&) = delete;
    // Rows changed; a failing statement ends the test program.
    int run(const QString& sql, const QVariantList& binds = {});
};

// A window's control by its name; a missing one ends the test program with its name.
template <typename T> T* child(QWidget* w, const char* name)
{
    T* c = w->findChild<T*>(QLatin1String(name));
    if (!c)
        qFatal("no control %s", name);
    return c;
}

// While it lives, no file this process writes grows past `bytes`: a write beyond fails
// (EFBIG), as it would on a full disk. For the failure paths of the saves.
class FileSizeLimit {
public:
    explicit FileSizeLimit(qint64 bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    unsigned long long m_before = 0;
    void (*m_signal)(int) = nullptr;
};

} // namespace testing
