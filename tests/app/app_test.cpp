// The application shell: login and password change, splash, main window, company
// record and backup.

#include "tests/common/clerk_driver.h"
#include "tests/common/test_support.h"
#include "tests/issues/gate_pass_fixtures.h"
#include "tests/issues/gate_pass_window_driver.h"

#include "app/backdrop_window.h"
#include "app/backup_window.h"
#include "app/company_window.h"
#include "app/login.h"
#include "data/company.h"
#include "app/login_window.h"
#include "app/main_window.h"
#include "app/splash_window.h"
#include "app/startup.h"
#include "data/database.h"
#include "data/settings.h"
#include "data/sql.h"
#include "ui/flexgrid.h"
#include "ui/window_variant.h"

#include <functional>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QCryptographicHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <QTemporaryDir>
#include <QToolBar>

using testing::child;
using testing::count;
using testing::value;

namespace {
// Message boxes that answer a question by running a step (the other workstation lets
// go of the file) and then give the queued answer.
class AnsweringMessages final : public ui::Messages {
public:
    // Installs itself as the handler for every message box for as long as it lives, and remembers
    // the handler it displaced so that the destructor can put that one back.
    AnsweringMessages()
        : m_previous(&ui::messages())
    {
        ui::setMessages(this);
    }
    // If the remembered handler is this object itself, null is set instead, so that no pointer to
    // an object being destroyed is left installed.
    ~AnsweringMessages() override { ui::setMessages(m_previous == this ? nullptr : m_previous); }
    // Records every box, text and button kind in step. A box with only Ok returns true at once,
    // without running onQuestion and without using up an answer. Any other kind runs onQuestion
    // first and then takes the front answer, or false once the queue is empty. For example,
    // answers {true, false} give Retry, then Cancel, then false for every further question.
    bool message(const QString& text, ui::Icon, ui::Buttons buttons, const QString&) override
    {
        shown << text;
        kinds << buttons;
        if (buttons == ui::Buttons::Ok)
            return true;
        if (onQuestion)
            onQuestion();
        return answers.isEmpty() ? false : answers.takeFirst();
    }
    // A request for typed text, a folder or a save file gets an empty answer, so this class can
    // only drive yes/no and retry questions.
    QString input(const QString&, const QString&, const QString&) override { return {}; }
    QString chooseFolder(const QString&, const QString&) override { return {}; }
    QString chooseSaveFile(const QString&, const QString&, const QString&, const QString&) override { return {}; }

    // Every text in the order it was shown, Ok boxes included; kinds holds each box's buttons at
    // the same index.
    QStringList shown;
    QList<ui::Buttons> kinds;
    // Taken from the front, one for each question that is not Ok-only.
    QList<bool> answers;
    // Runs before the answer is taken. This lets a test change the world, such as releasing a
    // lock, between the question and the code acting on Retry.
    std::function<void()> onQuestion;

private:
    ui::Messages* m_previous;
};
} // namespace

namespace {

// Objects released with deleteLater are destroyed only when DeferredDelete events are delivered. A
// test does not run an event loop, so they are sent here explicitly, and QPointer checks that
// follow then see null.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Handles any events that the deletions themselves posted, such as a subwindow list updating
    // after its window is gone.
    QCoreApplication::processEvents();
}

// A stand-in for another area's window: labels by name, and a record of its closing.
class FakeWindow : public QWidget {
public:
    // The log pointer is not owned and may be null, in which case nothing is recorded; otherwise
    // the list must outlive the window.
    FakeWindow(const QStringList& labels, QStringList* log, const QString& name)
        : m_log(log)
        , m_name(name)
    {
        // Each name becomes the object name of a child QLabel, so label() can find it.
        for (const QString& l : labels)
            (new QLabel(this))->setObjectName(l);
    }
    // Logging from the destructor lets a test tell a window that was destroyed apart from one that
    // received a close event; exitEndsAtOnce relies on seeing only "let go".
    ~FakeWindow() override
    {
        if (m_log)
            *m_log << m_name + QStringLiteral(" let go");
    }
    // findChild returns the first QLabel with that object name; only names passed to the
    // constructor exist.
    QString label(const QString& name) const { return findChild<QLabel*>(name)->text(); }

protected:
    // Accepts every close, so a closing never stays open because of this window, and records it as
    // "closed".
    void closeEvent(QCloseEvent* e) override
    {
        if (m_log)
            *m_log << m_name + QStringLiteral(" closed");
        e->accept();
    }

private:
    QStringList* m_log;
    QString m_name;
};

// A window opened as one of its variants: keeps the last variant set.
class VariantFakeWindow : public FakeWindow, public ui::VariantWindow {
public:
    // Has no labels and no log, so neither its closing nor its destruction is recorded anywhere.
    explicit VariantFakeWindow(const QString& name)
        : FakeWindow({}, nullptr, name)
    {
    }
    // Keeps a copy of the last variant set, which the tests compare with the variant each menu
    // entry should pass.
    void setVariant(const ui::WindowVariant& v) override { variant = v; }
    // Stays default-constructed until setVariant is called; the toolbar receipt check expects such
    // a window to hold std::monostate.
    ui::WindowVariant variant;
};

// Searches all descendants by object name and returns null when none matches; callers that
// dereference the result depend on the name existing.
QAction* action(QWidget* w, const char* name)
{
    return w->findChild<QAction*>(QLatin1String(name));
}

// The pass table's stored password value for "Null" and "null" set-ups.
QVariant storedPasswordFor(const QString& stored)
{
    // "<Null>" becomes a null QVariant, which is written as SQL Null.
    if (stored == QLatin1String("<Null>"))
        return QVariant();
    // Drops the five characters of "hash:" and hashes the rest. For example, "hash:Secret" stores
    // login::hashPassword("Secret"), and a bare "hash:" stores the hash of empty text.
    if (stored.startsWith(QLatin1String("hash:")))
        return login::hashPassword(stored.mid(5));
    return stored; // clear text left by an older program, or the text "null"
}

} // namespace

// QtTest runs the private slots in declaration order, and each name ending in _data supplies rows
// to the slot of the same name without the suffix.
class AppTest : public QObject {
    Q_OBJECT
private slots:
    void loginAndPasswordChange_data();
    void loginAndPasswordChange();
    void backdropPlacesLogin();
    void loginNameSelectedOnlyWhenMovedInto();
    void splashCountsDown();
    void splashEscEndsAtOnce();
    void mainWindowMenusAndToolbar();
    void actionsWithoutFactoryAreDisabled();
    void menusOpenWindowsAsTheirVariants();
    void exitEndsAtOnce();
    void closeBoxClosesEveryWindowOnce();
    void exitLetsGoOfTheEditLock();
    void setMainEnabledDisablesMenus();
    void companyRecordRoundTrip();
    void companyAddressTakesNoEmptyPaste();
    void backupWhileAnotherWorkstationWrites();
    void backupFailureWritesNoSettings();
    void changeWithoutStoredRecordFails();
    void newcomerReachesLogin();
    void busyStartAsksToTryAgain();
    void backupNeverTouchesTheDatabase_data();
    void backupNeverTouchesTheDatabase();
};

// One table for login and password change. `name`/`password`: the pass row before
// the window loads ("<none>": empty table; "<Null>": Null; "hash:x": hash of x; any
// other text stored as it stands). `after`: the password the stored hash must hold
// afterwards ("-": not checked).
void AppTest::loginAndPasswordChange_data()
{
    // For a "login" row, boxes holds {name, password}; for a "change" row it holds {old, new,
    // repeated}. An empty message means that no box may appear at all.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("success");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("newBoxesEmptied");

    const QString none = QStringLiteral("<none>");
    const QString adm = QStringLiteral("Administrator");
    const QString info = QStringLiteral("Information");
    const QString quarvel = QStringLiteral("QUARVEL");
    const QString wrongName = QStringLiteral("Your Login Name is Wrong");
    const QString wrongPw = QStringLiteral("Your Password is Wrong");
    const QString notMatch = QStringLiteral("Password Not Match,Please Re Enter");
    const QString oldWrong = QStringLiteral("Password is Wrong");
    const QString changed = QStringLiteral("Password Changed");
    // emptied defaults to false, so only the rows that pass true expect both new-password boxes to
    // be cleared.
    auto row = [](const char* tag, const QString& n, const QString& p, const char* act, const QStringList& boxes,
                  const QString& msg, const QString& title, bool ok, const QString& after, bool emptied = false) {
        QTest::newRow(tag) << n << p << QString::fromLatin1(act) << boxes << msg << title << ok << after << emptied;
    };

    // Login.
    row("empty table: default row, empty password", none, none, "login", {adm, ""}, "", "", true, "");
    // Blanks around both texts are trimmed before comparison, so "  Administrator  " with "   "
    // logs in like the default row.
    row("blanks around name and password ignored", none, none, "login", {"  Administrator  ", "   "}, "", "", true, "");
    row("name lower case refused", none, none, "login", {"administrator", ""}, wrongName, info, false, "");
    row("name upper case refused", none, none, "login", {"ADMINISTRATOR", ""}, wrongName, info, false, "");
    row("wrong password", none, none, "login", {adm, "x"}, wrongPw, info, false, "");
    // The stored hash of "Secret" rejects "secret", and after "Secret" checks that the refusal
    // left that hash in place.
    row("password case counts", adm, "hash:Secret", "login", {adm, "secret"}, wrongPw, info, false, "Secret");
    row("password trimmed", adm, "hash:Secret", "login", {adm, " Secret "}, "", "", true, "Secret");
    row("Null password is the empty password", adm, "<Null>", "login", {adm, ""}, "", "", true, "");
    // "-" skips the hash check; the refused login must leave the Null exactly as it was.
    row("Null password lets no other through", adm, "<Null>", "login", {adm, "anything"}, wrongPw, info, false, "-");
    row("\"null\" password lets no other through", adm, "null", "login", {adm, "1"}, wrongPw, info, false, "-");
    row("\"null\" password is the empty password", adm, "null", "login", {adm, ""}, "", "", true, "");
    // A clear-text stored password matches exactly once and is then replaced by its hash, which
    // the isHash check confirms.
    row("clear-text password accepted once, then hashed", adm, "Secret", "login", {adm, "Secret"}, "", "", true,
        "Secret");
    row("clear-text password compared exactly", adm, "Secret", "login", {adm, "SECRET"}, wrongPw, info, false, "-");
    // Only the lowercase text "null" is treated as empty at login; "NULL" is an ordinary
    // clear-text password.
    row("\"NULL\" password is clear text", adm, "NULL", "login", {adm, "NULL"}, "", "", true, "NULL");
    row("\"NULL\" password is not the empty password", adm, "NULL", "login", {adm, ""}, wrongPw, info, false, "-");
    // A Null user name never matches, not even an empty name box.
    row("Null user name matches nothing", "<Null>", "hash:", "login", {"", ""}, wrongName, info, false, "");
    row("\"null\" user name matches nothing", "null", "hash:", "login", {"null", ""}, wrongName, info, false, "");
    row("\"NULL\" user name is an ordinary name", "NULL", "hash:", "login", {"NULL", ""}, "", "", true, "");

    // Password change.
    row("change on the default row", none, none, "change", {"", "abc", "abc"}, changed, quarvel, true, "abc");
    // Case differs between the two new boxes, so the mismatch message appears and both boxes are
    // cleared.
    row("repetition compared exactly", none, none, "change", {"", "NewPass", "newpass"}, notMatch, quarvel, false, "",
        true);
    // The old password is also wrong here, but the mismatch message still wins, so the repetition
    // is checked first.
    row("repetition checked before the old password", none, none, "change", {"wrong", "abc", "abd"}, notMatch, quarvel,
        false, "", true);
    // A wrong old password leaves the new boxes as typed, since emptied stays false.
    row("old password wrong", none, none, "change", {"wrong", "a", "a"}, oldWrong, quarvel, false, "");
    row("old password compared exactly", adm, "hash:Secret", "change", {"secret", "n", "n"}, oldWrong, quarvel, false,
        "Secret");
    // " Secret " matches after trimming, and "  new pw  " equals its repetition "new pw" once both
    // are trimmed; the hash stored afterwards is of "new pw".
    row("new password stored trimmed", adm, "hash:Secret", "change", {" Secret ", "  new pw  ", "new pw"}, changed,
        quarvel, true, "new pw");
    // A stored Null and a stored "Null" both count as an empty old password, while the lowercase
    // "null" row below is taken as the clear-text password "null".
    row("Null stored password is the empty old password", adm, "<Null>", "change", {"", "x", "x"}, changed, quarvel,
        true, "x");
    row("\"Null\" stored password is the empty old password", adm, "Null", "change", {"", "x", "x"}, changed, quarvel,
        true, "x");
    row("\"null\" stored password is an old clear-text one", adm, "null", "change", {"", "x", "x"}, oldWrong, quarvel,
        false, "-");
    // A clear-text old password is accepted for the change, and the new password is stored as a
    // hash.
    row("clear-text old password, new one hashed", adm, "Secret", "change", {"Secret", "n", "n"}, changed, quarvel,
        true, "n");
}

void AppTest::loginAndPasswordChange()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, action);
    QFETCH(QStringList, boxes);
    QFETCH(QString, message);
    QFETCH(QString, title);
    QFETCH(bool, success);
    QFETCH(QString, after);
    QFETCH(bool, newBoxesEmptied);

    testing::Fixture f;
    if (name != QLatin1String("<none>")) {
        // A name of "<Null>" is stored as SQL Null, not as the text.
        const QVariant n = name == QLatin1String("<Null>") ? QVariant() : QVariant(name);
        testing::insertRow(QStringLiteral("pass"), {n, storedPasswordFor(password)});
    }

    lo w;
    QCOMPARE(company::CompanyCode(), QStringLiteral("KZL"));
    QCOMPARE(count(QStringLiteral("pass")), 1);
    // Counts loggedIn emissions from here on; every refused attempt must leave the count at 0.
    QSignalSpy loggedIn(&w, &lo::loggedIn);
    if (action == QLatin1String("login")) {
        child<QLineEdit>(&w, "Text1")->setText(boxes[0]);
        child<QLineEdit>(&w, "Text2")->setText(boxes[1]);
        QTest::mouseClick(child<QPushButton>(&w, "Command1"), Qt::LeftButton);
        QCOMPARE(loggedIn.count(), success ? 1 : 0);
    } else {
        // Command3 must swap Frame1 out for Frame2. isVisibleTo is used because the window is
        // never shown.
        QTest::mouseClick(child<QPushButton>(&w, "Command3"), Qt::LeftButton);
        QVERIFY(!child<QFrame>(&w, "Frame1")->isVisibleTo(&w) && child<QFrame>(&w, "Frame2")->isVisibleTo(&w));
        child<QLineEdit>(&w, "Text3")->setText(boxes[0]);
        child<QLineEdit>(&w, "Text4")->setText(boxes[1]);
        child<QLineEdit>(&w, "Text5")->setText(boxes[2]);
        // Command6 submits the old, new and repeated passwords from Text3, Text4 and Text5; a
        // change never emits loggedIn.
        QTest::mouseClick(child<QPushButton>(&w, "Command6"), Qt::LeftButton);
        QCOMPARE(loggedIn.count(), 0);
        // The old-password box keeps its text whatever the outcome.
        QCOMPARE(child<QLineEdit>(&w, "Text3")->text(), boxes[0]);
        QCOMPARE(child<QLineEdit>(&w, "Text4")->text().isEmpty() && child<QLineEdit>(&w, "Text5")->text().isEmpty(),
                 newBoxesEmptied);
        // Frame1 comes back only after a successful change; a refused one stays on Frame2.
        QCOMPARE(child<QFrame>(&w, "Frame1")->isVisibleTo(&w), success);
    }

    if (message.isEmpty()) {
        // The joined texts are printed when the check fails, so an unexpected box shows up in the
        // test log.
        QVERIFY2(f.messages.shown.isEmpty(), qPrintable(f.messages.texts().join('|')));
    } else {
        QCOMPARE(f.messages.texts(), QStringList{message});
        QCOMPARE(f.messages.shown[0].icon, ui::Icon::Information);
        QCOMPARE(f.messages.shown[0].title, title);
    }

    // Neither a login nor a change may add or remove pass rows.
    QCOMPARE(count(QStringLiteral("pass")), 1);
    const QVariant stored = value(QStringLiteral("SELECT password FROM pass"));
    // The stored value must now be a hash, must differ from the clear text, must match `after`,
    // and must reject `after` with an "x" appended, so a check that accepts anything cannot pass.
    if (after != QLatin1String("-")) {
        QVERIFY2(login::isHash(stored.toString()), qPrintable(stored.toString()));
        QVERIFY(stored.toString() != after);
        QVERIFY(login::passwordMatches(stored, after));
        QVERIFY(!login::passwordMatches(stored, after + QLatin1Char('x')));
    } else {
        // A refused login leaves a Null or clear-text value as it was.
        const QVariant before = storedPasswordFor(password);
        // Both Null-ness and text are compared, so a Null turned into empty text, or the reverse,
        // is caught.
        QCOMPARE(stored.isNull(), before.isNull());
        QCOMPARE(stored.toString(), before.toString());
    }
}

// The position is compared through ui::tw, using the values 4500 and 4000 given here.
void AppTest::backdropPlacesLogin()
{
    testing::Fixture f;
    Form38 backdrop;
    QPointer<lo> w = backdrop.showLogin();
    QVERIFY(w);
    QCOMPARE(w->pos(), QPoint(ui::tw(4500), ui::tw(4000)));
    QCOMPARE(w->windowTitle(), QStringLiteral("Login to Administrator"));
    QCOMPARE(child<QLineEdit>(w, "Text1")->text(), QStringLiteral("Administrator"));
    // A second showLogin while the first window exists returns that same window instead of making
    // another.
    QCOMPARE(backdrop.showLogin(), w.data()); // one login window at a time
    QSignalSpy end(&backdrop, &Form38::endRequested);
    // Command2 must emit endRequested exactly once.
    QTest::mouseClick(child<QPushButton>(w, "Command2"), Qt::LeftButton);
    QCOMPARE(end.count(), 1);
    // Deleting through the QPointer does nothing if the window is already gone, since it then
    // holds null.
    delete w;
}

// The user name is selected when the clerk moves into its box (the window opening on
// it, Backtab, a click), so that typing replaces it; the focus only coming back to the
// box (a refused login's message, another window, a menu) leaves what was typed, and
// the next keys go on from it.
void AppTest::loginNameSelectedOnlyWhenMovedInto()
{
    testing::Fixture f;
    lo w;
    w.show();
    // The window must be active for keyboard focus to land in it; without that, the focus checks
    // below would fail.
    QVERIFY(testing::activate(&w));
    QApplication::processEvents();
    auto* name = child<QLineEdit>(&w, "Text1");
    auto* password = child<QLineEdit>(&w, "Text2");
    // Opening the window puts the focus on the name box, which counts as moving into it.
    QCOMPARE(QApplication::focusWidget(), name);
    // The opening selected the box's text, so "Adm" replaces it and does not append to it.
    QTest::keyClicks(name, QStringLiteral("Adm"));
    QCOMPARE(name->text(), QStringLiteral("Adm"));

    QSignalSpy loggedIn(&w, &lo::loggedIn);
    {
        // Within this scope the refusal box takes the focus and then hands it back to the name box
        // when it closes.
        testing::MessagesTakeTheFocus boxes(f.messages);
        QTest::keyClick(name, Qt::Key_Return);
    }
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("Your Login Name is Wrong")});
    QCOMPARE(QApplication::focusWidget(), name);
    // Here the focus only came back, so nothing is selected: "Adm" + "in" + "is" + "trator" builds
    // up "Administrator" across the message box, another window and a menu.
    QTest::keyClicks(name, QStringLiteral("in"));
    testing::visitAnotherWindow(&w);
    QTest::keyClicks(name, QStringLiteral("is"));
    testing::openAndCloseMenu(name);
    QTest::keyClicks(name, QStringLiteral("trator"));
    QCOMPARE(name->text(), QStringLiteral("Administrator"));

    // Moved into again, by Backtab and by a click: typing replaces the name.
    QTest::mouseClick(password, Qt::LeftButton);
    QTest::keyClick(password, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), name);
    QTest::keyClicks(name, QStringLiteral("x"));
    QCOMPARE(name->text(), QStringLiteral("x"));
    QTest::mouseClick(password, Qt::LeftButton);
    // A click into the name box also selects it; queued events are handled before typing so that
    // "Administrator" replaces "x" completely.
    QTest::mouseClick(name, Qt::LeftButton);
    QApplication::processEvents();
    QTest::keyClicks(name, QStringLiteral("Administrator"));
    QCOMPARE(name->text(), QStringLiteral("Administrator"));
    // Return in the name box logs in, as it did for the refused attempt above.
    QTest::keyClick(name, Qt::Key_Return);
    QCOMPARE(loggedIn.count(), 1);
}

void AppTest::splashCountsDown()
{
    // Held in a QPointer because the splash disposes of itself after finishing; the last check
    // relies on the pointer turning null.
    QPointer<frmSplash> s = new frmSplash;
    QSignalSpy done(s.data(), &frmSplash::finished);
    // A one-second timer with a label starting at 5 seconds; tick() is called directly, so the
    // test never waits on the clock.
    QCOMPARE(s->tmrDelay->interval(), 1000);
    QVERIFY(s->tmrDelay->isActive());
    QCOMPARE(child<QLabel>(s, "lblTime")->text(),
             QStringLiteral("Press Esc or else this dialog will be closed automatically after 5 seconds."));
    // Five ticks count the label down from 4 to 0 without finishing; only the sixth tick emits
    // finished and stops the timer.
    for (int n = 4; n >= 0; --n) {
        s->tick();
        QCOMPARE(child<QLabel>(s, "lblTime")->text(), frmSplash::countdownText(n));
        QCOMPARE(done.count(), 0);
    }
    QCOMPARE(frmSplash::countdownText(0),
             QStringLiteral("Press Esc or else this dialog will be closed automatically after 0 seconds."));
    s->tick();
    QCOMPARE(done.count(), 1);
    QVERIFY(!s->tmrDelay->isActive());
    // The splash was released with deleteLater, so it is gone only after deferred deletes are
    // delivered.
    flushDeletes();
    QVERIFY(!s);
}

void AppTest::splashEscEndsAtOnce()
{
    QPointer<frmSplash> s = new frmSplash;
    QSignalSpy done(s.data(), &frmSplash::finished);
    // Neither a click on the text nor a release of another key ends the splash.
    QTest::mouseClick(child<QLabel>(s, "lblInfo"), Qt::LeftButton); // does nothing
    QTest::keyRelease(s.data(), Qt::Key_A);
    QCOMPARE(done.count(), 0);
    // Esc acts on key release, and a single release ends the splash at once without waiting for
    // the countdown.
    QTest::keyRelease(s.data(), Qt::Key_Escape);
    QCOMPARE(done.count(), 1);
    flushDeletes();
    QVERIFY(!s);
}

void AppTest::mainWindowMenusAndToolbar()
{
    testing::Fixture f;
    MDIForm1 m;
    // The main window must also register itself as ui::shell() while it exists.
    QCOMPARE(m.windowTitle(), QStringLiteral("QUARVEL"));
    QCOMPARE(m.mdiArea->background().color(), QColor(224, 224, 224));
    QCOMPARE(ui::shell(), static_cast<ui::Shell*>(&m));

    // Each entry holds an action's object name, its exact caption (with the & mnemonic and any
    // trailing space) and whether it is visible; "cc" is the only hidden one.
    const QList<std::tuple<const char*, const char*, bool>> items = {{"rd", "&Receipts", true},
                                                                     {"fr", "&Fresh Receipt ", true},
                                                                     {"fri", "Fr&esh Receipt (Imported)", true},
                                                                     {"sr", "&SRN Receipt", true},
                                                                     {"or", "F&OC Receipt", true},
                                                                     {"id", "&Issues", true},
                                                                     {"NRGP", "NRGP", true},
                                                                     {"fi", "F&resh Issue", true},
                                                                     {"si", "SR&N Issue", true},
                                                                     {"oi", "FO&C Issue", true},
                                                                     {"RGP1", "RGP", true},
                                                                     {"fi1", "F&resh Issue", true},
                                                                     {"si1", "SR&N Issue", true},
                                                                     {"oi1", "FO&C Issue", true},
                                                                     {"Cann", "&Cannablise Item", true},
                                                                     {"Canni", "&Cannablise Item", true},
                                                                     {"ST", "&Site Transfer Note", true},
                                                                     {"STN", "STN (FRESH)", true},
                                                                     {"STNSRN", "STN (SRN)", true},
                                                                     {"STNFOC", "STN (FOC)", true},
                                                                     {"po", "Purc&hase Order", true},
                                                                     {"po1", "&Purchase Order", true},
                                                                     {"report", "R&eports", true},
                                                                     {"sd", "Reports", true},
                                                                     {"BD", "Backup database", true},
                                                                     {"about", "Abo&ut", true},
                                                                     {"ci", "Compan&y Information", true},
                                                                     {"cc", "C&hange Company", false},
                                                                     {"bb", "KML/KZL", true},
                                                                     {"master", "&Master", true},
                                                                     {"sm", "Site Master", true},
                                                                     {"ssp", "Supplier Master", true},
                                                                     {"im", "Item Master", true},
                                                                     {"os", "Opening Stock", true},
                                                                     {"exit", "E&XIT", true}};
    for (const auto& [name, caption, visible] : items) {
        QAction* a = action(&m, name);
        QVERIFY2(a, name);
        QCOMPARE(a->text(), QString::fromUtf8(caption));
        QCOMPARE(a->isVisible(), visible);
    }
    // These names must exist as separator actions; "aa" is also expected to be hidden.
    for (const char* s : {"aa", "kjh", "ab", "hh11", "hhr", "hhh", "iu", "ew", "gf", "hh1", "GGG", "rt", "kkl", "bn"})
        QVERIFY2(action(&m, s) && action(&m, s)->isSeparator(), s);
    QVERIFY(!action(&m, "aa")->isVisible());
    // Menu bar order.
    QStringList bar;
    // Only top-level menu actions appear on the bar, so this fixes the order of the menus
    // themselves.
    for (QAction* a : m.menuBar()->actions())
        bar << a->objectName();
    QCOMPARE(bar, (QStringList{"rd", "id", "Cann", "ST", "po", "report", "about", "cc", "master", "exit"}));

    const QList<std::tuple<const char*, const char*, const char*>> buttons = {
        {"a1", "Receipt Fresh", "Open Receipt Note"},
        {"a2", "NRGP Fresh", "Open Issue Detail's (NRGP)"},
        {"a7", "RGP Fresh", "RGP Issue"},
        {"a3", "P.O.", "Open Purchase Order"},
        {"a4", "Reports", "Open Reports"},
        {"a5", "Company Info.", "Company Detail's"},
        {"a6", "Exit", "Exit Application"}};
    QStringList order;
    for (QAction* a : m.Toolbar1->actions())
        order << a->objectName();
    // The toolbar order is not the numeric order of the names: a7 sits between a2 and a3.
    QCOMPARE(order, (QStringList{"a1", "a2", "a7", "a3", "a4", "a5", "a6"}));
    for (const auto& [key, caption, tip] : buttons) {
        QAction* a = action(m.Toolbar1, key);
        QCOMPARE(a->text(), QString::fromUtf8(caption));
        QCOMPARE(a->toolTip(), QString::fromUtf8(tip));
        QVERIFY(!a->icon().isNull());
    }
}

void AppTest::actionsWithoutFactoryAreDisabled()
{
    testing::Fixture f;
    MDIForm1 m;
    // An action that opens a window registered through setWindowFactory is disabled while no
    // factory exists for that window.
    for (const char* n : {"fr",     "fri", "sr", "or", "fi",  "si", "oi", "fi1", "si1", "oi1", "Canni", "STN", "STNSRN",
                          "STNFOC", "po1", "sd", "sm", "ssp", "im", "os", "a1",  "a2",  "a7",  "a3",    "a4"})
        QVERIFY2(!action(&m, n)->isEnabled(), n);
    // These act on their own and need no factory, so they start enabled.
    for (const char* n : {"ci", "BD", "a5", "a6", "exit"})
        QVERIFY2(action(&m, n)->isEnabled(), n);
    // Registering a factory enables the matching action at once; "sr" is the entry for Form11.
    m.setWindowFactory(QStringLiteral("Form11"), [] { return new QWidget; });
    QVERIFY(action(&m, "sr")->isEnabled());
}

void AppTest::menusOpenWindowsAsTheirVariants()
{
    testing::Fixture f;
    MDIForm1 m;
    int made = 0;
    // Counts the Form12 windows actually made, to show that later openings reuse one window.
    m.setWindowFactory(QStringLiteral("Form12"), [&made] {
        ++made;
        return new VariantFakeWindow("Form12");
    });
    // `form` is captured by value, but it points to a string literal, which outlives every lambda.
    for (const char* form : {"Form10", "Form101", "Form9", "Form3", "Form13", "Form14", "Form15"})
        m.setWindowFactory(QLatin1String(form), [form] { return new VariantFakeWindow(form); });

    // Each menu entry opens its window as its variant.
    using ui::Origin;
    using ui::PassType;
    // Several entries share one form: "fi" and "fi1" both open Form12 and differ only in the pass
    // type they pass.
    const struct {
        const char* action;
        const char* form;
        ui::WindowVariant variant;
    } entries[] = {
        {"fr", "Form10", Origin::Domestic},   {"fri", "Form101", Origin::Imported}, {"fi", "Form12", PassType::Nrgp},
        {"si", "Form9", PassType::Nrgp},      {"oi", "Form3", PassType::Nrgp},      {"fi1", "Form12", PassType::Rgp},
        {"si1", "Form9", PassType::Rgp},      {"oi1", "Form3", PassType::Rgp},      {"STN", "Form13", PassType::Nrgp},
        {"STNSRN", "Form14", PassType::Nrgp}, {"STNFOC", "Form15", PassType::Nrgp}};
    for (const auto& e : entries) {
        action(&m, e.action)->trigger();
        // The static_cast assumes formWindow returns the widget the factory made. Each window must
        // also be wrapped in an MDI subwindow.
        auto* w = static_cast<VariantFakeWindow*>(m.formWindow(QLatin1String(e.form)));
        QVERIFY2(w && w->variant == e.variant, e.action);
        QVERIFY(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
    }

    // The same window turns into the other variant.
    auto* issue = static_cast<VariantFakeWindow*>(m.formWindow(QStringLiteral("Form12")));
    // The loop opened Form12 twice, through "fi" and "fi1", yet only one window was made.
    QCOMPARE(made, 1);
    // The toolbar buttons a2 and a7 switch the same open Form12 between Nrgp and Rgp.
    action(m.Toolbar1, "a2")->trigger();
    QCOMPARE(m.formWindow(QStringLiteral("Form12")), issue);
    QVERIFY(issue->variant == ui::WindowVariant(PassType::Nrgp));
    action(m.Toolbar1, "a7")->trigger();
    QVERIFY(issue->variant == ui::WindowVariant(PassType::Rgp));
    QCOMPARE(made, 1);

    // The toolbar's receipt button names no origin: a window it makes has none, an
    // open one keeps its own.
    m.mdiArea->closeAllSubWindows();
    flushDeletes();
    // Made by a1, the window is never given a variant and must become the active subwindow.
    action(m.Toolbar1, "a1")->trigger();
    auto* receipt = static_cast<VariantFakeWindow*>(m.formWindow(QStringLiteral("Form10")));
    QVERIFY(std::holds_alternative<std::monostate>(receipt->variant));
    QCOMPARE(m.mdiArea->activeSubWindow()->widget(), receipt);
    // "fr" reuses the open receipt window and sets Domestic; a1 afterwards leaves that origin in
    // place.
    action(&m, "fr")->trigger();
    QCOMPARE(m.formWindow(QStringLiteral("Form10")), receipt);
    action(m.Toolbar1, "a1")->trigger();
    QVERIFY(receipt->variant == ui::WindowVariant(Origin::Domestic));

    // Closed windows are made anew on the next opening.
    m.mdiArea->closeAllSubWindows();
    flushDeletes();
    // Once its window is closed and deleted, formWindow returns null, and "fi" makes a second
    // window (made becomes 2).
    QVERIFY(!m.formWindow(QStringLiteral("Form12")));
    action(&m, "fi")->trigger();
    QCOMPARE(made, 2);

    // Own windows: the company window maximised, the backup window at its fixed size;
    // a window that closes itself takes its frame along.
    action(&m, "ci")->trigger();
    auto* company = qobject_cast<Form4*>(m.formWindow(QStringLiteral("Form4")));
    QVERIFY(company && qobject_cast<QMdiSubWindow*>(company->parentWidget())->isMaximized());
    // Command2 closes the company window; after the flush, neither it nor its frame is listed.
    QTest::mouseClick(child<QPushButton>(company, "Command2"), Qt::LeftButton);
    flushDeletes();
    QVERIFY(!m.formWindow(QStringLiteral("Form4")));
    action(&m, "BD")->trigger();
    auto* backup = m.formWindow(QStringLiteral("Frm_backup"));
    auto* frame = qobject_cast<QMdiSubWindow*>(backup->parentWidget());
    // A minimum size equal to the maximum size means the backup frame cannot be resized.
    QVERIFY(frame && !frame->isMaximized() && frame->minimumSize() == frame->maximumSize());
    QCOMPARE(frame->windowTitle(), QStringLiteral("Backup Records"));
    const int before = int(m.mdiArea->subWindowList().size());
    // cmdCancel closes the backup window, and its subwindow goes with it, one fewer in the list.
    QTest::mouseClick(child<QPushButton>(backup, "cmdCancel"), Qt::LeftButton);
    flushDeletes();
    QCOMPARE(int(m.mdiArea->subWindowList().size()), before - 1);
}

// E&XIT and the toolbar's Exit end the program without asking any window: the company
// window writes nothing back, a window's destructor still lets go of what it holds.
void AppTest::exitEndsAtOnce()
{
    // Run once for the menu entry and once for the toolbar button, each with its own fixture.
    for (const char* trigger : {"exit", "a6"}) {
        testing::Fixture f;
        QStringList log;
        MDIForm1 m;
        // Replaces the real end of the program with a log entry, so the test keeps running and can
        // check the order.
        m.setEndProgram([&log] { log << QStringLiteral("end"); });
        m.setWindowFactory(QStringLiteral("Form11"), [&log] { return new FakeWindow({}, &log, "Form11"); });
        m.show();
        action(&m, "sr")->trigger();
        action(&m, "ci")->trigger();
        auto* company = qobject_cast<Form4*>(m.formWindow(QStringLiteral("Form4")));
        QVERIFY(company);
        // Box 0 now holds text that a closing would write to the aboutus table.
        company->setBoxText(0, QStringLiteral("Acme"));
        // A file that cannot be written: a window asked to close would fail and stay.
        db::exec(QStringLiteral("PRAGMA query_only = 1"));
        action(&m, trigger)->trigger();
        // Form11 logs "let go" and never "closed": it was destroyed without a close event, before
        // the end hook ran.
        QCOMPARE(log, (QStringList{"Form11 let go", "end"}));
        QVERIFY(!m.isVisible());
        QVERIFY(!m.formWindow(QStringLiteral("Form4")) && m.mdiArea->subWindowList().isEmpty());
        QVERIFY2(f.messages.shown.isEmpty(), qPrintable(f.messages.texts().join('\n')));
        // Writes are turned back on before counting rows, and aboutus must still be empty.
        db::exec(QStringLiteral("PRAGMA query_only = 0"));
        QCOMPARE(count(QStringLiteral("aboutus")), 0);
        flushDeletes();
    }
}

// The main window's close box runs each window's own closing once (the company record is
// written); a closing that fails is told once and the program ends all the same.
void AppTest::closeBoxClosesEveryWindowOnce()
{
    // Once with writes allowed and once with writes refused, so both the saved and the failed
    // closing are covered.
    for (const bool writable : {true, false}) {
        testing::Fixture f;
        QStringList log;
        {
            MDIForm1 m;
            m.setEndProgram([&log] { log << QStringLiteral("end"); });
            m.setWindowFactory(QStringLiteral("Form11"), [&log] { return new FakeWindow({}, &log, "Form11"); });
            m.show();
            action(&m, "sr")->trigger();
            action(&m, "ci")->trigger();
            qobject_cast<Form4*>(m.formWindow(QStringLiteral("Form4")))->setBoxText(0, QStringLiteral("Acme"));
            if (!writable)
                db::exec(QStringLiteral("PRAGMA query_only = 1"));
            // close() must succeed even when the company record cannot be written.
            QVERIFY(m.close());
            QVERIFY(!m.isVisible());
            flushDeletes();
            QVERIFY(!m.formWindow(QStringLiteral("Form4")) && m.mdiArea->subWindowList().isEmpty());
        }
        // Each window is closed once before the end hook and destroyed only afterwards: "closed",
        // "end", "let go".
        QCOMPARE(log, (QStringList{"Form11 closed", "end", "Form11 let go"}));
        if (writable) {
            QVERIFY(f.messages.shown.isEmpty());
            QCOMPARE(value(QStringLiteral("SELECT company_name FROM aboutus")).toString(), QStringLiteral("Acme"));
        } else {
            // The failed save is reported exactly once, with a message starting with this prefix,
            // and nothing reaches the table.
            QCOMPARE(f.messages.shown.size(), 1);
            QVERIFY2(f.messages.last().startsWith(QStringLiteral("The company record could not be saved:")),
                     qPrintable(f.messages.last()));
            db::exec(QStringLiteral("PRAGMA query_only = 0"));
            QCOMPARE(count(QStringLiteral("aboutus")), 0);
        }
    }
}

// Ending by E&XIT still lets go of the edit lock of a gate pass open for editing.
void AppTest::exitLetsGoOfTheEditLock()
{
    using namespace gate_pass_fixtures;
    testing::Fixture f;
    // Saves NRGP pass 6 with 2 units taken from the first lot of CBL-04, so there is a stored pass
    // to open.
    const issues::GatePassEngine engine(issues::freshGatePass());
    freshLot("CBL-04", "CABLE 4 CORE", 10, 25, "INV/8");
    QVERIFY(engine
                .saveNew(NRGP, header("6"),
                         {picked(engine.lots("1", "CBL-04", "CABLE 4 CORE")[0], "CBL-04", "CABLE 4 CORE", "2")}, "1")
                .saved);
    gate_pass_driver::Desk desk;
    bool ended = false;
    desk.main.setEndProgram([&ended] { ended = true; });
    QWidget* w = desk.open("fi", QStringLiteral("Form12"));
    // Command5, then the pass number and Return, open pass 6 so that its EDIT column reads 1.
    QTest::mouseClick(child<QAbstractButton>(w, "Command5"), Qt::LeftButton);
    auto* number = child<QLineEdit>(w, "Text2");
    QTest::keyClicks(number, "6");
    QTest::keyClick(number, Qt::Key_Return);
    QCOMPARE(value(QStringLiteral("SELECT EDIT FROM fresh_issued WHERE nrgp_no = 6")).toInt(), 1);
    // Exit must reset that EDIT value to 0 before the end hook runs; otherwise the pass would stay
    // marked for other workstations.
    action(&desk.main, "exit")->trigger();
    QVERIFY(ended);
    QCOMPARE(value(QStringLiteral("SELECT EDIT FROM fresh_issued WHERE nrgp_no = 6")).toInt(), 0);
}

void AppTest::setMainEnabledDisablesMenus()
{
    testing::Fixture f;
    MDIForm1 m;
    // Turning it off disables the menu bar, the toolbar and the MDI area together.
    ui::setMainEnabled(false);
    QVERIFY(!m.menuBar()->isEnabled() && !m.Toolbar1->isEnabled() && !m.mdiArea->isEnabled());
    ui::setMainEnabled(true);
    QVERIFY(m.menuBar()->isEnabled() && m.Toolbar1->isEnabled());
}

void AppTest::companyRecordRoundTrip()
{
    testing::Fixture f;
    {
        // Box i is filled, read back and cleared again, so only the values set after the loop are
        // saved.
        Form4 w; // empty table: boxes empty, closing adds the row
        QCOMPARE(w.windowTitle(), QStringLiteral("Company Information"));
        // Box i is the control named Text1_i.
        for (int i = 0; i < 12; ++i) {
            w.setBoxText(i, QString::number(i));
            QWidget* box = w.findChild<QWidget*>(QStringLiteral("Text1_%1").arg(i));
            auto* line = qobject_cast<QLineEdit*>(box);
            // Boxes are either QLineEdit or QPlainTextEdit, and setBoxText must fill either kind.
            QCOMPARE(line ? line->text() : static_cast<QPlainTextEdit*>(box)->toPlainText(), QString::number(i));
            w.setBoxText(i, QString());
        }
        // Box 0 is written to company_name with its surrounding spaces kept; box 9 is written to
        // lst.
        w.setBoxText(0, QStringLiteral("  Acme Ltd  "));
        w.setBoxText(9, QStringLiteral("LST-1"));
        w.setBoxText(2, QStringLiteral("   "));
        w.show();
        QTest::mouseClick(child<QPushButton>(&w, "Command2"), Qt::LeftButton);
        QVERIFY(!w.isVisible());
    }
    QCOMPARE(count(QStringLiteral("aboutus")), 1);
    QCOMPARE(value(QStringLiteral("SELECT company_name FROM aboutus")).toString(), QStringLiteral("  Acme Ltd  "));
    QCOMPARE(value(QStringLiteral("SELECT lst FROM aboutus")).toString(), QStringLiteral("LST-1"));
    QVERIFY(value(QStringLiteral("SELECT city FROM aboutus")).isNull());
    // Box 8 shows the fax value and box 7 the mobile value: "Null" reads as an empty box, while
    // "null" stays as text.
    db::exec(QStringLiteral("UPDATE aboutus SET fax = 'Null', mobile = 'null'"));
    {
        Form4 w;
        QCOMPARE(w.boxText(0), QStringLiteral("  Acme Ltd  "));
        QCOMPARE(w.boxText(8), QString());              // "Null" shows as an empty box
        QCOMPARE(w.boxText(7), QStringLiteral("null")); // only "Null" counts as absent
        // An emptied box leaves its column as stored, so company_name keeps "  Acme Ltd  " and fax
        // keeps "Null".
        w.setBoxText(0, QString());                     // an emptied box keeps the stored value
        w.setBoxText(1, QStringLiteral("1 Main Road\nTown"));
        w.show();
        // Closing the window saves the record, here updating the one row instead of adding a
        // second.
        w.close();
    }
    QCOMPARE(count(QStringLiteral("aboutus")), 1);
    QCOMPARE(value(QStringLiteral("SELECT company_name FROM aboutus")).toString(), QStringLiteral("  Acme Ltd  "));
    QCOMPARE(value(QStringLiteral("SELECT company_address FROM aboutus")).toString(),
             QStringLiteral("1 Main Road\nTown"));
    QCOMPARE(value(QStringLiteral("SELECT fax FROM aboutus")).toString(), QStringLiteral("Null"));
    QVERIFY(f.messages.shown.isEmpty());
}

// Ctrl+V in the Address with no program owning the clipboard (data with no format at all)
// pastes nothing and the window goes on; text on the clipboard is pasted and saved.
void AppTest::companyAddressTakesNoEmptyPaste()
{
    testing::Fixture f;
    Form4 w;
    w.show();
    QVERIFY(testing::activate(&w));
    auto* address = child<QPlainTextEdit>(&w, "Text1_1");
    // The click gives the address box the focus; QTRY_VERIFY waits for it, because focus can
    // arrive through later events.
    QTest::mouseClick(address->viewport(), Qt::LeftButton);
    QTRY_VERIFY(address->hasFocus());
    // A QMimeData with no formats stands for a clipboard that no program owns; pasting it must
    // leave the box empty and raise no message.
    QGuiApplication::clipboard()->setMimeData(new QMimeData);
    QTest::keyClick(address, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(address->toPlainText(), QString());
    auto* text = new QMimeData;
    text->setText(QStringLiteral("1 Main Road\nTown"));
    QGuiApplication::clipboard()->setMimeData(text);
    QTest::keyClick(address, Qt::Key_V, Qt::ControlModifier);
    // Command2 hides the window and saves the pasted two-line address.
    QTest::mouseClick(child<QPushButton>(&w, "Command2"), Qt::LeftButton);
    QVERIFY(!w.isVisible());
    QCOMPARE(value(QStringLiteral("SELECT company_address FROM aboutus")).toString(),
             QStringLiteral("1 Main Road\nTown"));
    QVERIFY(f.messages.shown.isEmpty());
}

void AppTest::backupWhileAnotherWorkstationWrites()
{
    testing::Fixture f;
    {
        QPointer<Frm_backup> w = new Frm_backup;
        // With no backup recorded in the settings, the labels show these fixed texts.
        QCOMPARE(child<QLabel>(w, "lbl_path")->text(), QStringLiteral("No Backup made previously"));
        QCOMPARE(child<QLabel>(w, "lbl_lastdate")->text(), QStringLiteral(" "));
        QCOMPARE(child<QLabel>(w, "lbl_Status")->text(), QStringLiteral("Select path and press Backup."));
        delete w;
    }
    db::exec(QStringLiteral("INSERT INTO sitemaster (site_id) VALUES ('S1')"));

    // A second workstation on the same file: one committed row, one in an open transaction.
    {
        // A second connection to the same file plays the other workstation: S2 is committed, and
        // S3 sits inside a BEGIN IMMEDIATE transaction that holds the write lock through the
        // backup.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        other.setDatabaseName(f.database.path());
        QVERIFY(other.open());
        QSqlQuery q(other);
        QVERIFY2(q.exec(QStringLiteral("INSERT INTO sitemaster (site_id) VALUES ('S2')")),
                 qPrintable(q.lastError().text()));
        QVERIFY(q.exec(QStringLiteral("BEGIN IMMEDIATE")));
        QVERIFY(q.exec(QStringLiteral("INSERT INTO sitemaster (site_id) VALUES ('S3')")));

        QTemporaryDir folder;
        QPointer<Frm_backup> w = new Frm_backup;
        w->show();
        // Queues the folder as the answer to cmdBrowse's folder question.
        f.messages.answer(folder.path());
        QTest::mouseClick(child<QPushButton>(w, "cmdBrowse"), Qt::LeftButton);
        QCOMPARE(QDir(child<QLineEdit>(w, "Dir1")->text()), QDir(folder.path()));
        QTest::mouseClick(child<QPushButton>(w, "cmdSave"), Qt::LeftButton);

        QCOMPARE(f.messages.texts(), QStringList{"All data BackUp Succcessfully on disk"});
        QCOMPARE(f.messages.shown[0].title, QStringLiteral("Backup"));
        QCOMPARE(f.messages.shown[0].icon, ui::Icon::Information);
        // After success the window is hidden, but it must still exist so that its labels can be
        // checked.
        QVERIFY(!w || !w->isVisible());
        // The backup is always written under this fixed name in the chosen folder.
        const QString target = QDir(folder.path()).filePath(QStringLiteral("tessomback.db"));
        // Its last-backup panel shows the backup just made.
        QVERIFY(w);
        // Separators are normalised because the label and the settings hold native paths.
        QCOMPARE(QDir::fromNativeSeparators(child<QLabel>(w, "lbl_path")->text()), target);
        QCOMPARE(child<QLabel>(w, "lbl_lastdate")->text(),
                 settings::value(QStringLiteral("Settings/BackupDate")).toString());
        QCOMPARE(child<QLabel>(w, "lbl_lasttime")->text(),
                 settings::value(QStringLiteral("Settings/BackupTime")).toString());
        QCOMPARE(QDir::fromNativeSeparators(settings::value(QStringLiteral("Settings/BackupPath")).toString()), target);
        // The date is stored as a two-digit day, a three-letter month starting with a capital, and
        // a four-digit year, separated by commas.
        QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d, [A-Z][a-z]{2}, \\d{4}$"))
                    .match(settings::value(QStringLiteral("Settings/BackupDate")).toString())
                    .hasMatch());
        // The time is stored as a 12-hour hh:mm:ss followed by AM or PM.
        QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d (AM|PM)$"))
                    .match(settings::value(QStringLiteral("Settings/BackupTime")).toString())
                    .hasMatch());
        // The other transaction is rolled back and the connection closed before the copy is
        // opened.
        q.exec(QStringLiteral("ROLLBACK"));
        q.finish();
        other.close();

        {
            QSqlDatabase copy = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("copy"));
            copy.setDatabaseName(target);
            QVERIFY(copy.open());
            QSqlQuery c(copy);
            QVERIFY(c.exec(QStringLiteral("PRAGMA integrity_check")) && c.next());
            QCOMPARE(c.value(0).toString(), QStringLiteral("ok"));
            // The copy passes integrity_check and holds S1 and S2 only; S3, never committed, must
            // not appear.
            QVERIFY(c.exec(QStringLiteral(
                        "SELECT group_concat(site_id) FROM (SELECT site_id FROM sitemaster ORDER BY site_id)"))
                    && c.next());
            QCOMPARE(c.value(0).toString(), QStringLiteral("S1,S2"));
            c.finish();
            copy.close();
        }
        // Removed only after the QSqlDatabase handle has left scope, as QSqlDatabase expects.
        QSqlDatabase::removeDatabase(QStringLiteral("copy"));

        // The next opening shows this backup.
        Frm_backup again;
        QCOMPARE(QDir::fromNativeSeparators(child<QLabel>(&again, "lbl_path")->text()), target);
        QCOMPARE(child<QLabel>(&again, "lbl_lastdate")->text(),
                 settings::value(QStringLiteral("Settings/BackupDate")).toString());
        delete w;
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
}

void AppTest::backupFailureWritesNoSettings()
{
    testing::Fixture f;
    Frm_backup w;
    w.show();
    QApplication::setActiveWindow(&w);
    child<QLineEdit>(&w, "Dir1")->setFocus();
    // The parent of this folder does not exist either, so the backup must fail.
    child<QLineEdit>(&w, "Dir1")->setText(QDir(f.database.dir()).filePath(QStringLiteral("missing/folder")));
    // Enter in the folder box triggers the backup; exactly one message appears, so it ran once.
    QTest::keyClick(child<QLineEdit>(&w, "Dir1"), Qt::Key_Return); // Enter presses BackUp, once
    QCOMPARE(f.messages.shown.size(), 1);
    QCOMPARE(f.messages.shown[0].icon, ui::Icon::Error);
    QCOMPARE(f.messages.shown[0].title, QStringLiteral("Backup"));
    QVERIFY(f.messages.last().contains(QStringLiteral("does not exist")));
    QCOMPARE(child<QLabel>(&w, "lbl_Status")->text(), QStringLiteral("Backup failed"));
    // After a failure the button stays enabled and the window open, so the clerk can try again.
    QVERIFY(child<QPushButton>(&w, "cmdSave")->isEnabled());
    QVERIFY(w.isVisible());
    // None of the three backup settings may be written when the backup fails.
    QVERIFY(settings::value(QStringLiteral("Settings/BackupPath")).toString().isEmpty());
    QVERIFY(settings::value(QStringLiteral("Settings/BackupDate")).toString().isEmpty());
    QVERIFY(settings::value(QStringLiteral("Settings/BackupTime")).toString().isEmpty());
}

void AppTest::changeWithoutStoredRecordFails()
{
    testing::Fixture f;
    lo w;
    // Another workstation empties the table after the window loaded.
    db::exec(QStringLiteral("DELETE FROM pass"));
    QTest::mouseClick(child<QPushButton>(&w, "Command3"), Qt::LeftButton);
    child<QLineEdit>(&w, "Text4")->setText(QStringLiteral("new"));
    child<QLineEdit>(&w, "Text5")->setText(QStringLiteral("new"));
    // The change must fail with a message containing "not changed", stay on Frame2, and must not
    // add a row back.
    QTest::mouseClick(child<QPushButton>(&w, "Command6"), Qt::LeftButton);
    QCOMPARE(f.messages.shown.size(), 1);
    QVERIFY(f.messages.last() != QStringLiteral("Password Changed"));
    QVERIFY2(f.messages.last().contains(QStringLiteral("not changed")), qPrintable(f.messages.last()));
    QVERIFY(child<QFrame>(&w, "Frame2")->isVisibleTo(&w));
    QCOMPARE(count(QStringLiteral("pass")), 0);
}

// The way a newcomer meets the program: a new account with no data folder and no
// settings, started as the README says.
void AppTest::newcomerReachesLogin()
{
    // A fresh HOME with the XDG variables removed leaves the program only its HOME-based defaults,
    // as for a new account; offscreen needs no display.
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* k : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        env.remove(QString::fromLatin1(k));
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess program;
    program.setProcessEnvironment(env);
    // Merged channels let the markers be found whether the program writes them to stdout or to
    // stderr.
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QStringLiteral(QUARVEL_EXE), {});
    QVERIFY(program.waitForStarted());

    QByteArray output;
    QElapsedTimer waited;
    waited.start();
    // Waits until the marker appears, the program exits, or 60 seconds pass, reading at most every
    // 500 ms.
    while (!output.contains("login window open") && program.state() == QProcess::Running && waited.elapsed() < 60000) {
        program.waitForReadyRead(500);
        output += program.readAll();
    }
    // A last read picks up output that arrived after the loop ended; the process is then killed,
    // because it stays at the login window.
    output += program.readAll();
    program.kill();
    program.waitForFinished();
    QVERIFY2(output.contains("login window open"), output.constData());
    const QString expected = QDir(home.path()).filePath(QStringLiteral(".local/share/QUARVEL/QUARVEL/quarvel.db"));
    // The program must name the database it created under the new HOME, and that file must exist.
    QVERIFY2(output.contains(expected.toUtf8()), output.constData());
    QVERIFY(QFile::exists(expected));
}

// A file held by another workstation at the start is told as busy, and Retry opens it
// once the other workstation lets go.
void AppTest::busyStartAsksToTryAgain()
{
    testing::TestDatabase database;
    const QString path = database.path();
    // Closes the fixture's own connection so that startup::openDatabase opens the file itself at
    // this path.
    db::closeConnection();
    db::setDatabasePath(path);
    // A 50 ms busy timeout makes each attempt on the locked file fail quickly instead of waiting.
    db::setBusyTimeout(50);
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        other.setDatabaseName(path);
        QVERIFY(other.open());
        QSqlQuery q(other);
        // Exclusive locking mode together with BEGIN EXCLUSIVE keeps every other connection out of
        // the file.
        QVERIFY(q.exec(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE")));
        QVERIFY(q.exec(QStringLiteral("BEGIN EXCLUSIVE")));

        // The path appears with native separators, exactly as the question shows it.
        const QString busy = QStringLiteral("The database is in use by another workstation and cannot be opened now:\n")
            + QDir::toNativeSeparators(path) + QStringLiteral("\n\nTry again?");
        AnsweringMessages messages;
        // Retry while still held, Cancel: the start ends without a database.
        messages.answers = {true, false};
        QVERIFY(!startup::openDatabase());
        QCOMPARE(messages.shown, QStringList({busy, busy}));
        QCOMPARE(messages.kinds, QList<ui::Buttons>({ui::Buttons::RetryCancel, ui::Buttons::RetryCancel}));
        QVERIFY(!db::isOpen());

        // The other workstation finishes while the question is open: Retry opens the file.
        messages.shown.clear();
        messages.answers = {true};
        // Runs while the question is open, so the lock is released before Retry is answered; the
        // single question and the open database that follow show that one retry was enough.
        messages.onQuestion = [&] {
            q.exec(QStringLiteral("ROLLBACK"));
            q.exec(QStringLiteral("PRAGMA locking_mode = NORMAL"));
            q.exec(QStringLiteral("SELECT 1 FROM pass")); // lets the exclusive lock go
            q.finish();
        };
        QVERIFY(startup::openDatabase());
        QCOMPARE(messages.shown, QStringList({busy}));
        QVERIFY(db::isOpen());
        // The query is reset before closing so that the connection holds no active statement when
        // it is removed.
        q = QSqlQuery();
        other.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
    // Puts back a 15000 ms timeout and an empty path for the tests that run afterwards.
    db::setBusyTimeout(15000);
    db::setDatabasePath({});
}

// The backup's copy is made under a name of its own and never replaces the database,
// whatever the database is called or wherever a name leads.
void AppTest::backupNeverTouchesTheDatabase_data()
{
    QTest::addColumn<QString>("databaseName"); // in the folder chosen for the backup
    QTest::addColumn<bool>("linked");          // tessomback.db links to the database
    QTest::addColumn<bool>("made");
    // A database named like the copy in progress must still get its backup made, and must be left
    // untouched.
    QTest::newRow("database named as the copy in progress") << "tessomback.db.part" << false << true;
    // When the database is itself named tessomback.db, the backup must be refused.
    QTest::newRow("database named as the backup") << "tessomback.db" << false << false;
    // When tessomback.db is a link to the database, the backup must also be refused; writing
    // through the link would overwrite the database.
    QTest::newRow("backup's name links to the database") << "live.db" << true << false;
}

void AppTest::backupNeverTouchesTheDatabase()
{
    QFETCH(QString, databaseName);
    QFETCH(bool, linked);
    QFETCH(bool, made);
    ui::RecordingMessages messages;
    QTemporaryDir folder;
    // Settings go to a file in the temporary folder, so a refused backup can be shown to leave
    // BackupPath empty.
    settings::useFile(folder.filePath(QStringLiteral("settings.ini")));
    const QString path = folder.filePath(databaseName);
    QString error;
    QVERIFY2(db::openAt(path, &error), qPrintable(error));
    db::exec(QStringLiteral("INSERT INTO sitemaster (site_id) VALUES ('S1')"));
    const QString target = folder.filePath(QStringLiteral("tessomback.db"));
    // The link is made after the database is open, pointing the backup's name at the live file.
    if (linked)
        QVERIFY(QFile::link(path, target));
    // SHA-256 of the database file's bytes, or an empty array when the file cannot be read.
    auto digest = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                           : QByteArray();
    };
    const QByteArray before = digest();

    {
        Frm_backup w;
        w.show();
        child<QLineEdit>(&w, "Dir1")->setText(QDir::toNativeSeparators(folder.path()));
        QTest::mouseClick(child<QPushButton>(&w, "cmdSave"), Qt::LeftButton);
        QCOMPARE(messages.shown.size(), 1);
        if (made) {
            QCOMPARE(messages.last(), QStringLiteral("All data BackUp Succcessfully on disk"));
        } else {
            // The refusal names the target in native separators, sets the status to failed and
            // writes no BackupPath.
            QCOMPARE(messages.last(),
                     QStringLiteral("The backup could not be made:\nThe backup cannot replace the "
                                    "database itself:\n")
                         + QDir::toNativeSeparators(target));
            QCOMPARE(child<QLabel>(&w, "lbl_Status")->text(), QStringLiteral("Backup failed"));
            QVERIFY(settings::value(QStringLiteral("Settings/BackupPath")).toString().isEmpty());
        }
    }
    // The database is where it was, as it was, and still takes rows.
    QVERIFY(QFileInfo(path).isFile());
    QCOMPARE(digest(), before);
    // The database still takes inserts: S1 plus S2 gives 2 rows.
    db::exec(QStringLiteral("INSERT INTO sitemaster (site_id) VALUES ('S2')"));
    QCOMPARE(count(QStringLiteral("sitemaster")), 2);
    if (made) {
        // The copy was taken before S2, so it holds 1 row.
        QSqlDatabase copy = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("copy"));
        copy.setDatabaseName(target);
        QVERIFY(copy.open());
        QSqlQuery c(copy);
        QVERIFY(c.exec(QStringLiteral("SELECT count(*) FROM sitemaster")) && c.next());
        QCOMPARE(c.value(0).toInt(), 1);
        // The query and the handle are released before removeDatabase, so that no connection is
        // still in use.
        c = QSqlQuery();
        copy.close();
        copy = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("copy"));
    }
    // No copy in progress is left behind.
    QStringList left = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
    left.removeAll(QStringLiteral("settings.ini"));
    QStringList expected{databaseName};
    // tessomback.db is expected only when it was made or linked; any other leftover fails the
    // comparison.
    if (made || linked)
        expected << QStringLiteral("tessomback.db");
    left.sort();
    expected.sort();
    QCOMPARE(left, expected);
    db::closeConnection();
}

// Creates the application object and runs every slot of AppTest; the moc include is needed because
// Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(AppTest)
#include "app_test.moc"
