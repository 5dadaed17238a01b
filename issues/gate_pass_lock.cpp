// The edit lock of a gate pass: who holds it (workstation, process, a token per load and
// the time the holder last renewed it), taking it, renewing it, releasing it, and
// telling a holder that no longer answers from one that does.

#include "issues/gate_pass_engine.h"

#include "data/sql.h"
#include "data/values.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QMutex>
#include <QSet>
#include <QSysInfo>
#include <QUuid>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <signal.h>
#endif

namespace issues {

namespace {

// The tokens that loads of this process hold: a lock naming this process and a token
// not among them was left behind (a restored copy of the file, or an earlier run that
// had the same process id).
QMutex tokensMutex;
QSet<QString>& heldTokens()
{
    static QSet<QString> tokens;
    return tokens;
}

void remember(const QString& token)
{
    QMutexLocker lock(&tokensMutex);
    heldTokens().insert(token);
}

void forget(const QString& token)
{
    QMutexLocker lock(&tokensMutex);
    heldTokens().remove(token);
}

bool heldHere(const QString& token)
{
    QMutexLocker lock(&tokensMutex);
    return heldTokens().contains(token);
}

bool processGone(qint64 pid)
{
#ifdef Q_OS_UNIX
    if (pid <= 0)
        return true;
    return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
#else
    (void)pid;
    return false; // only the stamp tells
#endif
}

qint64 now()
{
    return QDateTime::currentSecsSinceEpoch();
}

} // namespace

namespace msg {
QString staleLock(const LockHolder& h)
{
    if (h.token.isEmpty())
        return QStringLiteral("This NRGP Is Locked, But No Workstation Is Recorded As Holding It. "
                              "Take Over The Lock?");
    const QDateTime seen = QDateTime::fromSecsSinceEpoch(h.stamp).toLocalTime();
    return QStringLiteral("This NRGP Is Locked By Workstation %1, Last Seen %2 %3, Which No Longer Answers. "
                          "Take Over The Lock?")
        .arg(h.host.isEmpty() ? QStringLiteral("(unnamed)") : h.host, val::showDate(seen.date()),
             seen.time().toString(QStringLiteral("hh:mm AP")));
}
} // namespace msg

bool GatePassEngine::lockHolderGone(const LockHolder& h, qint64 at)
{
    if (h.token.isEmpty())
        return true;
    if (at - h.stamp > kLockStaleSeconds)
        return true;
    if (h.host != QSysInfo::machineHostName())
        return false;
    if (h.pid == QCoreApplication::applicationPid())
        return !heldHere(h.token);
    return processGone(h.pid);
}

std::optional<LockHolder> GatePassEngine::lockHolder(const QString& type, qint64 number) const
{
    const db::Row r = db::firstRow(QStringLiteral("SELECT lock_host, lock_pid, lock_token, lock_stamp FROM %1 "
                                                  "WHERE type = ? AND nrgp_no = ?")
                                       .arg(m_kind.headerTable),
                                   {type, number});
    if (r.isEmpty())
        return std::nullopt;
    LockHolder h;
    h.host = val::text(r[0]);
    h.pid = r[1].toLongLong();
    h.token = val::text(r[2]);
    h.stamp = r[3].toLongLong();
    return h;
}

bool GatePassEngine::takeLock(const QString& type, qint64 number, const QString& token,
                              const std::optional<LockHolder>& takeOver) const
{
    // Test and set in one statement: a free pass (lock 0) is taken, and a held one only
    // while its stored holder is still the gone holder the clerk agreed to replace.
    QString sql = QStringLiteral("UPDATE %1 SET %2 = 1, lock_host = ?, lock_pid = ?, lock_token = ?, lock_stamp = ? "
                                 "WHERE type = ? AND nrgp_no = ? AND (%2 = 0")
                      .arg(m_kind.headerTable, m_kind.lockColumn);
    QVariantList binds{QSysInfo::machineHostName(), QCoreApplication::applicationPid(), token, now(), type, number};
    if (takeOver && lockHolderGone(*takeOver, now())) {
        sql += QStringLiteral(" OR (COALESCE(lock_token, '') = COALESCE(?, '') AND COALESCE(lock_stamp, 0) = ? "
                              "AND COALESCE(lock_host, '') = COALESCE(?, '') AND COALESCE(lock_pid, 0) = ?)");
        binds << takeOver->token << takeOver->stamp << takeOver->host << takeOver->pid;
    }
    sql += QLatin1Char(')');
    if (db::execCount(sql, binds) != 1)
        return false;
    remember(token);
    return true;
}

bool GatePassEngine::renewLock(const StoredPass& held) const
{
    if (m_kind.lockColumn.isEmpty() || held.lockToken.isEmpty())
        return false;
    return db::execCount(QStringLiteral("UPDATE %1 SET lock_stamp = ? WHERE type = ? AND nrgp_no = ? AND %2 <> 0 "
                                        "AND lock_token = ?")
                             .arg(m_kind.headerTable, m_kind.lockColumn),
                         {now(), held.type, held.number, held.lockToken})
        == 1;
}

bool GatePassEngine::holdsLock(const StoredPass& held) const
{
    if (m_kind.lockColumn.isEmpty())
        return true;
    return !held.lockToken.isEmpty()
        && db::exists(QStringLiteral("SELECT 1 FROM %1 WHERE type = ? AND nrgp_no = ? AND %2 <> 0 AND lock_token = ?")
                          .arg(m_kind.headerTable, m_kind.lockColumn),
                      {held.type, held.number, held.lockToken});
}

bool GatePassEngine::clearLock(const QString& type, qint64 number, const QString& token) const
{
    return db::execCount(QStringLiteral("UPDATE %1 SET %2 = 0, lock_host = NULL, lock_pid = NULL, lock_token = NULL, "
                                        "lock_stamp = NULL WHERE type = ? AND nrgp_no = ? AND lock_token = ?")
                             .arg(m_kind.headerTable, m_kind.lockColumn),
                         {type, number, token})
        == 1;
}

void GatePassEngine::releaseLock(const StoredPass& held) const
{
    if (m_kind.lockColumn.isEmpty() || held.lockToken.isEmpty())
        return;
    clearLock(held.type, held.number, held.lockToken);
    forget(held.lockToken);
}

QString GatePassEngine::newLockToken()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

void GatePassEngine::forgetLockToken(const QString& token)
{
    forget(token);
}

} // namespace issues
