// The edit lock of a fresh gate pass and who holds it: a holder that answers keeps it, one
// that no longer answers (killed, silent for two minutes, a copy of the file, none
// recorded) is offered for take-over, and the holder it was taken from can no longer
// save. On the engine and through Form12 as the clerk drives it.
//
// The program doubles as the workstation that holds a lock and is then killed:
//   issues_lock_test --hold-lock DB TYPE NUMBER

#include "data/database.h"
#include "data/sql.h"
#include "issues/fresh_issue_window.h"
#include "tests/common/test_support.h"
#include "tests/issues/gate_pass_fixtures.h"
#include "tests/issues/gate_pass_window_driver.h"

#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QSysInfo>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <cstdio>
#include <signal.h>

using namespace gate_pass_fixtures;
using namespace gate_pass_driver;
using issues::GatePassEngine;
namespace msg = issues::msg;

namespace {

const QString CBL = QStringLiteral("CBL-04");
const QString CABLE = QStringLiteral("CABLE 4 CORE");

GatePassEngine engine()
{
    return GatePassEngine(issues::freshGatePass());
}

qint64 now()
{
    return QDateTime::currentSecsSinceEpoch();
}

// A lot of 10 and NRGP 5 taking 2 of it.
qint64 seedPass()
{
    const qint64 lot = freshLot(CBL, CABLE, 10, 25, "INV/8");
    if (!engine().saveNew(NRGP, header("5"), {picked(engine().lots("1", CBL, CABLE)[0], CBL, CABLE, "2")}, "1").saved)
        qFatal("seed pass not saved");
    return lot;
}

void storeHolder(const QString& host, qint64 pid, const QVariant& token, qint64 stamp)
{
    db::exec("UPDATE fresh_issued SET EDIT = 1, lock_host = ?, lock_pid = ?, lock_token = ?, lock_stamp = ? "
             "WHERE nrgp_no = 5",
             {host, pid, token, stamp});
}

// The id of a process of this workstation that has ended (and been reaped).
qint64 endedProcess()
{
    QProcess p;
    p.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    if (!p.waitForStarted())
        qFatal("cannot start sleep");
    const qint64 pid = p.processId();
    ::kill(pid_t(pid), SIGKILL);
    p.waitForFinished();
    return pid;
}

// The helper mode: load the pass for editing, tell the token, then wait to be killed.
int holdLock(const QString& path, const QString& type, qint64 number)
{
    QString error;
    if (!db::openAt(path, &error)) {
        std::fprintf(stderr, "hold-lock: %s\n", qPrintable(error));
        return 1;
    }
    issues::StoredPass pass;
    if (engine().loadForEdit(type, number, pass) != GatePassEngine::Load::Loaded)
        return 2;
    std::printf("%s\n", qPrintable(pass.lockToken));
    std::fflush(stdout);
    for (;;)
        QThread::sleep(1);
}

struct FreshDesk : Desk {
    Form12* open(const char* menuItem) { return qobject_cast<Form12*>(Desk::open(menuItem, QStringLiteral("Form12"))); }
};

// Edit, the number typed, Enter.
void loadInWindow(Form12* w, const char* number)
{
    click(w, "Command5");
    auto* box = get<QLineEdit>(w, "Text2");
    box->setText(QString::fromLatin1(number));
    QTest::keyClick(box, Qt::Key_Return);
}

} // namespace

class GatePassLockTest : public QObject {
    Q_OBJECT

private slots:
    void killedHolderIsTakenOverAndCannotSave()
    {
        testing::Fixture f;
        const qint64 lot = seedPass();
        QProcess holder;
        holder.start(QCoreApplication::applicationFilePath(),
                     {"--hold-lock", f.database.path(), NRGP, QStringLiteral("5")});
        QVERIFY(holder.waitForReadyRead(15000));
        const QString heldToken = QString::fromLatin1(holder.readLine()).trimmed();
        QVERIFY(!heldToken.isEmpty());

        // While the holder lives, the lock is refused as today.
        issues::StoredPass pass;
        QCOMPARE(engine().loadForEdit(NRGP, 5, pass), GatePassEngine::Load::Locked);

        ::kill(pid_t(holder.processId()), SIGKILL);
        const qint64 heldPid = holder.processId();
        QVERIFY(holder.waitForFinished());
        QCOMPARE(engine().loadForEdit(NRGP, 5, pass), GatePassEngine::Load::Stale);
        QCOMPARE(pass.staleHolder.host, QSysInfo::machineHostName());
        QCOMPARE(pass.staleHolder.pid, heldPid);
        QCOMPARE(pass.staleHolder.token, heldToken);
        QVERIFY(msg::staleLock(pass.staleHolder).contains(QSysInfo::machineHostName()));

        // Taken over: a new holder with a new token.
        const issues::LockHolder gone = pass.staleHolder;
        QCOMPARE(engine().loadForEdit(NRGP, 5, pass, gone), GatePassEngine::Load::Loaded);
        QVERIFY(!pass.lockToken.isEmpty() && pass.lockToken != heldToken);
        QCOMPARE(testing::value("SELECT lock_pid FROM fresh_issued").toLongLong(), QCoreApplication::applicationPid());
        // Offering the same gone holder again takes nothing from the new one.
        issues::StoredPass again;
        QCOMPARE(engine().loadForEdit(NRGP, 5, again, gone), GatePassEngine::Load::Locked);

        // The old holder's save (had it only stalled) is refused and changes nothing.
        issues::StoredPass old = pass;
        old.lockToken = heldToken;
        std::vector<issues::GatePassLine> lines = pass.lines;
        lines[0].qty = "7";
        issues::SaveOutcome out = engine().saveEdit(old, header("5"), lines);
        QVERIFY(!out.saved);
        QCOMPARE(out.refusal->text, msg::ChangedElsewhere);
        QVERIFY(out.refusal->resetWindow);
        QCOMPARE(lotQty(lot), 8.0);
        QVERIFY(!engine().renewLock(old));
        engine().releaseLock(old);
        QCOMPARE(testing::value("SELECT lock_token FROM fresh_issued").toString(), pass.lockToken);

        // The new holder saves and leaves the pass free.
        out = engine().saveEdit(pass, header("5"), lines);
        QVERIFY(out.saved);
        QCOMPARE(lotQty(lot), 3.0);
        QCOMPARE(testing::count("fresh_issued",
                                "EDIT = 0 AND lock_host IS NULL AND lock_pid IS NULL "
                                "AND lock_token IS NULL AND lock_stamp IS NULL"),
                 1);
    }

    void whoseLockIsOffered_data()
    {
        QTest::addColumn<QString>("holder");
        QTest::addColumn<bool>("offered");
        QTest::newRow("another workstation, renewed") << "other fresh" << false;
        QTest::newRow("another workstation, silent 1:59") << "other 119" << false;
        QTest::newRow("another workstation, silent 2:01") << "other 121" << true;
        QTest::newRow("this workstation, process ended") << "ended" << true;
        QTest::newRow("this process, a window holds it") << "held here" << false;
        QTest::newRow("this process, copied into a restored file") << "restored copy" << true;
        QTest::newRow("no holder recorded") << "none" << true;
    }

    void whoseLockIsOffered()
    {
        QFETCH(QString, holder);
        QFETCH(bool, offered);
        testing::Fixture f;
        seedPass();
        const QString here = QSysInfo::machineHostName();
        const QString other = here + QStringLiteral("-OTHER");
        issues::StoredPass held;
        if (holder == "other fresh")
            storeHolder(other, 4242, "T-1", now());
        else if (holder == "other 119")
            storeHolder(other, 4242, "T-1", now() - 119);
        else if (holder == "other 121")
            storeHolder(other, 4242, "T-1", now() - 121);
        else if (holder == "ended")
            storeHolder(here, endedProcess(), "T-1", now());
        else if (holder == "held here")
            QCOMPARE(engine().loadForEdit(NRGP, 5, held), GatePassEngine::Load::Loaded);
        else if (holder == "restored copy")
            storeHolder(here, QCoreApplication::applicationPid(), "T-1", now());
        else
            db::exec("UPDATE fresh_issued SET EDIT = 1");

        issues::StoredPass pass;
        QCOMPARE(engine().loadForEdit(NRGP, 5, pass),
                 offered ? GatePassEngine::Load::Stale : GatePassEngine::Load::Locked);
        if (offered)
            QCOMPARE(engine().loadForEdit(NRGP, 5, pass, pass.staleHolder), GatePassEngine::Load::Loaded);
        else // a live holder is not taken over even when named
            QCOMPARE(engine().loadForEdit(NRGP, 5, pass, issues::LockHolder{other, 4242, "T-1", now()}),
                     GatePassEngine::Load::Locked);
        engine().releaseLock(held);
    }

    void renewalKeepsTheLockFresh()
    {
        testing::Fixture f;
        seedPass();
        issues::StoredPass held;
        QCOMPARE(engine().loadForEdit(NRGP, 5, held), GatePassEngine::Load::Loaded);
        // Two and a half minutes without a renewal: the lock looks left behind.
        db::exec("UPDATE fresh_issued SET lock_stamp = ?", {now() - 150});
        issues::StoredPass pass;
        QCOMPARE(engine().loadForEdit(NRGP, 5, pass), GatePassEngine::Load::Stale);
        QVERIFY(engine().renewLock(held));
        QVERIFY(testing::value("SELECT lock_stamp FROM fresh_issued").toLongLong() >= now() - 1);
        QCOMPARE(engine().loadForEdit(NRGP, 5, pass), GatePassEngine::Load::Locked);
    }

    // --- Through the window ---------------------------------------------------------------

    void windowRenewsWhileItHolds()
    {
        testing::Fixture f;
        seedPass();
        FreshDesk desk;
        Form12* w = desk.open("fi");
        auto* timer = w->findChild<QTimer*>("lockRenewal");
        QVERIFY(timer);
        QVERIFY(!timer->isActive());
        loadInWindow(w, "5");
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 30000);
        db::exec("UPDATE fresh_issued SET lock_stamp = ?", {now() - 150});
        timer->setInterval(10);
        QTRY_VERIFY(testing::value("SELECT lock_stamp FROM fresh_issued").toLongLong() >= now() - 1);
        click(w, "Command3"); // Cancel releases the lock, and nothing renews it any more
        QVERIFY(!timer->isActive());
        QCOMPARE(testing::value("SELECT EDIT FROM fresh_issued").toInt(), 0);
    }

    void clerkTakesOverAndTheOldWindowCannotSave()
    {
        testing::Fixture f;
        const qint64 lot = seedPass();
        FreshDesk desk;
        Form12* first = desk.open("fi");
        loadInWindow(first, "5");
        QCOMPARE(testing::value("SELECT EDIT FROM fresh_issued").toInt(), 1);

        QPointer<Form12> second = new Form12;
        second->setPassType(ui::PassType::Nrgp);
        second->show();
        // While the first window answers, the second is refused as today.
        loadInWindow(second, "5");
        QCOMPARE(f.messages.last(), QStringLiteral("ANOTHER USER IS LOCKING THIS NRGP "));

        // The first window stops answering (its workstation froze): after two minutes
        // the clerk is asked, naming the workstation; No leaves the lock as it is.
        db::exec("UPDATE fresh_issued SET lock_stamp = ?", {now() - 130});
        const QString token = testing::value("SELECT lock_token FROM fresh_issued").toString();
        f.messages.answer(false);
        loadInWindow(second, "5");
        QCOMPARE(f.messages.shown.last().icon, ui::Icon::Question);
        QVERIFY(f.messages.last().contains(QSysInfo::machineHostName()));
        QCOMPARE(testing::value("SELECT lock_token FROM fresh_issued").toString(), token);
        f.messages.answer(true);
        QTest::keyClick(get<QLineEdit>(second, "Text2"), Qt::Key_Return);
        QVERIFY(f.messages.unanswered.isEmpty());
        QVERIFY(testing::value("SELECT lock_token FROM fresh_issued").toString() != token);

        // The first window's save is refused and gives nothing back twice.
        click(first, "Command1");
        QCOMPARE(f.messages.last(), msg::ChangedElsewhere);
        QCOMPARE(lotQty(lot), 8.0);
        QCOMPARE(testing::value("SELECT EDIT FROM fresh_issued").toInt(), 1);
        first->close(); // closing it leaves the second window's lock alone
        QCOMPARE(testing::value("SELECT EDIT FROM fresh_issued").toInt(), 1);

        click(second, "Command1");
        QCOMPARE(testing::value("SELECT EDIT FROM fresh_issued").toInt(), 0);
        QCOMPARE(lotQty(lot), 8.0);
        delete second.data();
    }

    // A save refused because the stored lines changed since the load lets the pass go
    // with its lock: loading it again is not refused as locked, and nothing renews the
    // lock the window no longer holds.
    void refusedEditSaveReleasesItsLock()
    {
        testing::Fixture f;
        const qint64 lot = seedPass();
        FreshDesk desk;
        Form12* w = desk.open("fi");
        loadInWindow(w, "5");
        auto* timer = w->findChild<QTimer*>("lockRenewal");
        QVERIFY(timer->isActive());
        // A program without the lock changes the stored line meanwhile.
        OtherWorkstation other(f.database.path());
        other.run("UPDATE fresh_issued_detail SET qty = 3 WHERE nrgp_no = 5");
        click(w, "Command1");
        QCOMPARE(f.messages.last(), msg::ChangedElsewhere);
        QVERIFY(get<QToolButton>(w, "Command2")->isVisible()); // idle again
        QCOMPARE(testing::value("SELECT EDIT FROM fresh_issued").toInt(), 0);
        QVERIFY(testing::value("SELECT lock_token FROM fresh_issued").isNull());
        QVERIFY(!timer->isActive());
        QCOMPARE(lotQty(lot), 8.0);

        f.messages.clear();
        loadInWindow(w, "5");
        QVERIFY(f.messages.texts().isEmpty());
        QCOMPARE(get<QLineEdit>(w, "Text8")->text(), QStringLiteral("North yard"));
        QCOMPARE(testing::value("SELECT EDIT FROM fresh_issued").toInt(), 1);
        click(w, "Command3");
    }
};

int main(int argc, char* argv[])
{
    if (argc == 5 && QByteArray(argv[1]) == "--hold-lock") {
        QCoreApplication app(argc, argv);
        return holdLock(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                        QByteArray(argv[4]).toLongLong());
    }
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    GatePassLockTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "gate_pass_lock_test.moc"
