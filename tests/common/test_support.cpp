/*
 * Opens each case's database in its own temporary folder and gives the tests small ways to read
 * it, seed it and reach it from a second connection, plus a process-wide file size limit.
 * TestDatabase points the settings at that folder and installs the program's event filters on the
 * running application before opening, so a QCoreApplication has to exist first. OtherWorkstation
 * works through one fixed connection name, so two of them alive at once would share it.
 * OtherWorkstation and FileSizeLimit change process-wide state and put it back in their
 * destructors.
 */
#include "tests/common/test_support.h"

#include "data/database.h"
#include "data/schema.h"
#include "data/settings.h"
#include "data/sql.h"
#include "ui/clerk_moves.h"
#include "ui/enter_key.h"
#include "ui/list_boxes.h"
#include "ui/paste.h"
#include "ui/shell.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

namespace testing {

TestDatabase::TestDatabase()
{
    settings::useFile(m_dir.filePath(QStringLiteral("settings.ini")));
    ui::PopupMenus::showMenus() = false;
    ui::installEnterPressesButtons(QCoreApplication::instance());
    ui::installListBoxesKeepTyping(QCoreApplication::instance());
    ui::installClerkMoves(QCoreApplication::instance());
    ui::installPasteGuard(QCoreApplication::instance());
    // A hook left by an earlier case is cleared, so a failure it injects cannot reach this case's
    // opening.
    db::setStatementHook({});
    QString error;
    if (!db::openAt(path(), &error))
        qFatal("test database: %s", qPrintable(error));
}

TestDatabase::~TestDatabase()
{
    // Cleared again before closing, so a hook capturing a finished case's locals is not called
    // afterwards.
    db::setStatementHook({});
    db::closeConnection();
}

QString TestDatabase::path() const
{
    return m_dir.filePath(QStringLiteral("quarvel.db"));
}

QVariant value(const QString& sql, const QVariantList& binds)
{
    return db::scalar(sql, binds);
}

int count(const QString& table, const QString& where, const QVariantList& binds)
{
    QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + table;
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    return db::scalar(sql, binds).toInt();
}

void insertRow(const QString& table, const QVariantList& values)
{
    const QStringList columns = schema::columnNames(table);
    // Fewer values than columns are allowed: the trailing columns are left out of the insert.
    if (values.size() > columns.size())
        throw db::Error("too many values for " + table.toStdString());
    db::Values row;
    for (int i = 0; i < values.size(); ++i)
        row.emplace_back(columns.at(i), values.at(i));
    db::insert(table, row);
}

namespace {
const QString kOtherWorkstation = QStringLiteral("other-workstation");
}

OtherWorkstation::OtherWorkstation(const QString& path)
{
    QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kOtherWorkstation);
    d.setDatabaseName(path);
    // Waits up to 15 seconds for a lock held by the test's own connection instead of failing at
    // once.
    d.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=15000"));
    if (!d.open())
        qFatal("other workstation: %s", qPrintable(d.lastError().text()));
}

OtherWorkstation::~OtherWorkstation()
{
    QSqlDatabase::database(kOtherWorkstation).close();
    QSqlDatabase::removeDatabase(kOtherWorkstation);
}

int OtherWorkstation::run(const QString& sql, const QVariantList& binds)
{
    QSqlQuery q(QSqlDatabase::database(kOtherWorkstation));
    q.prepare(sql);
    for (const QVariant& v : binds)
        q.addBindValue(v);
    if (!q.exec())
        qFatal("other workstation: %s", qPrintable(q.lastError().text()));
    return q.numRowsAffected();
}

FileSizeLimit::FileSizeLimit(qint64 bytes)
{
    // The signal a write past the limit raises would end the program: the write fails instead.
    m_signal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit changes; the hard limit stays, so a `bytes` above it makes setrlimit
    // fail and ends the program.
    m_before = limit.rlim_cur;
    limit.rlim_cur = rlim_t(bytes);
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
        qFatal("cannot limit the file size");
}

FileSizeLimit::~FileSizeLimit()
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = rlim_t(m_before);
    setrlimit(RLIMIT_FSIZE, &limit);
    // The limit is put back before the handler, so no write past the limit can meet the old
    // handler in between.
    std::signal(SIGXFSZ, m_signal);
}

} // namespace testing
