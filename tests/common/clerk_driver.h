#pragma once
// The clerk's moves that every window's tests share: a pick from a list box or a
// right-click menu with the mouse, typing over a box, and the focus leaving a window and coming back to it the
// ways it does at a workstation (a message box, a menu, another window) without the
// clerk moving into the box again.

#include "ui/messages.h"
#include "ui/recording_messages.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionTitleBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <type_traits>
#include <utility>

namespace testing {

// Where the arrow of a control drawn as a list box stands (a list box, or a date picker
// with its calendar).
inline QRect arrowOf(QWidget* control, bool editable)
{
    QStyleOptionComboBox option;
    option.initFrom(control);
    option.editable = editable;
    option.subControls = QStyle::SC_All;
    return control->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, control);
}

// The clerk clicks the arrow of a control drawn as a list box with `button`.
inline void clickArrow(QWidget* control, bool editable, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseClick(control, button, {}, arrowOf(control, editable).center());
}

// The clerk clicks the list box's arrow: its list opens.
inline void openListWithMouse(QComboBox* combo)
{
    clickArrow(combo, combo->isEditable());
    QVERIFY2(QTest::qWaitForWindowExposed(combo->view()->window()), qPrintable(combo->objectName()));
}

// The clerk clicks the list box's arrow and, in the list that opens, its entry.
inline void pickWithMouse(QComboBox* combo, int entry)
{
    openListWithMouse(combo);
    if (QTest::currentTestFailed())
        return;
    QAbstractItemView* list = combo->view();
    QVERIFY(entry >= 0 && entry < list->model()->rowCount());
    const QPoint at = list->visualRect(list->model()->index(entry, combo->modelColumn())).center();
    // The list takes a release as a pick only after the pointer has moved over it; the
    // pointer may rest where the last pick left it.
    QTest::mouseMove(list->viewport(), at.y() > 1 ? QPoint(1, 1) : QPoint(1, list->viewport()->height() - 1));
    QTest::mouseMove(list->viewport(), at);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTRY_VERIFY2(!list->window()->isVisible(), qPrintable(combo->objectName()));
}

// The same, the entry named by its text.
inline void pickFromList(QComboBox* combo, const QString& entry)
{
    const int row = combo->findText(entry, Qt::MatchExactly);
    QVERIFY2(row >= 0, qPrintable(entry));
    pickWithMouse(combo, row);
    QCOMPARE(combo->currentText(), entry);
}

// The clerk clicks the date picker's arrow with `button`; the calendar that opens, or null
// when none does.
inline QWidget* openCalendar(QWidget* picker, Qt::MouseButton button = Qt::LeftButton)
{
    clickArrow(picker, true, button);
    QWidget* popup = QApplication::activePopupWidget();
    return popup && popup->parentWidget() == picker ? popup : nullptr;
}

// In the open calendar, the clerk clicks the day it shows chosen (the picker's date when
// it opened) and the calendar closes.
inline void pickChosenDay(QWidget* calendar)
{
    auto* days = calendar->findChild<QTableView*>();
    QVERIFY(days);
    QTest::mouseClick(days->viewport(), Qt::LeftButton, {}, days->visualRect(days->currentIndex()).center());
    QTRY_VERIFY(!calendar->isVisible());
}

// Clicks into the box (a text box, or a list box's text), selects all it holds and types
// `text` over it.
inline void typeOver(QWidget* box, const QString& text)
{
    if (auto* combo = qobject_cast<QComboBox*>(box))
        box = combo->lineEdit();
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
}

// The clerk Tabs into `box` from the control before it in the window's tab order.
inline void tabInto(QWidget* box)
{
    QWidget* before = box->previousInFocusChain();
    while (before != box
           && !(before->isVisible() && before->isEnabled() && (before->focusPolicy() & Qt::TabFocus)
                && !before->focusProxy()))
        before = before->previousInFocusChain();
    QVERIFY2(before != box, qPrintable(box->objectName()));
    before->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY2(box->hasFocus(), qPrintable(box->objectName()));
}

// Where the button `which` (close, minimise, restore) of the title bar of `window`, a window
// inside the main window, stands; one shown maximised has its buttons at the end of the main
// window's menu bar. The widget that draws the button, and the point in it.
inline std::pair<QWidget*, QPoint> titleBarButton(QWidget* window, QStyle::SubControl which)
{
    auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    if (!frame)
        frame = qobject_cast<QMdiSubWindow*>(window);
    if (!frame)
        return {};
    if (frame->isMaximized()) {
        QWidget* buttons = nullptr;
        for (QWidget* w : frame->window()->findChildren<QWidget*>())
            if (w->isVisible()
                && QLatin1String(w->metaObject()->className()) == QLatin1String("QMdi::ControllerWidget"))
                buttons = w;
        if (!buttons)
            return {};
        QStyleOptionComplex option;
        option.initFrom(buttons);
        option.subControls = QStyle::SC_MdiMinButton | QStyle::SC_MdiNormalButton | QStyle::SC_MdiCloseButton;
        const QStyle::SubControl mdi = which == QStyle::SC_TitleBarCloseButton ? QStyle::SC_MdiCloseButton
            : which == QStyle::SC_TitleBarMinButton                            ? QStyle::SC_MdiMinButton
                                                                               : QStyle::SC_MdiNormalButton;
        return {buttons, buttons->style()->subControlRect(QStyle::CC_MdiControls, &option, mdi, buttons).center()};
    }
    QStyleOptionTitleBar option;
    option.initFrom(frame);
    option.titleBarFlags = frame->windowFlags();
    option.titleBarState = int(frame->windowState());
    option.subControls = QStyle::SC_All;
    option.rect = QRect(0, 0, frame->width(), frame->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, frame));
    return {frame, frame->style()->subControlRect(QStyle::CC_TitleBar, &option, which, frame).center()};
}

// The clerk clicks the button `which` of the title bar of `window`, a window inside the
// main window.
inline void clickTitleBarButton(QWidget* window, QStyle::SubControl which)
{
    const auto [on, at] = titleBarButton(window, which);
    QVERIFY2(on, qPrintable(window->objectName()));
    // The button lights up under the pointer, which may rest where the last click left it.
    QTest::mouseMove(on, QPoint(at.x(), on->height() / 2 + 1));
    QTest::mouseMove(on, at);
    QTest::mouseClick(on, Qt::LeftButton, {}, at);
}

// The clerk clicks the close button of the title bar of `window`.
inline void closeFromTitleBar(QWidget* window)
{
    clickTitleBarButton(window, QStyle::SC_TitleBarCloseButton);
}

// Makes `w`'s window the active one, as a click on its title bar does.
inline bool activate(QWidget* w)
{
    QWidget* window = w->window();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

// The clerk turns to another window of the desktop and back to `w`'s window: the focus
// leaves the window and comes back to the control that had it.
inline void visitAnotherWindow(QWidget* w)
{
    QWidget other;
    other.setWindowTitle(QStringLiteral("Another program"));
    other.resize(200, 100);
    other.show();
    QVERIFY(activate(&other));
    other.hide();
    QVERIFY(activate(w));
}

// The menu bar takes the keys as Qt gives them to it when Alt is tapped (on the offscreen
// platform the key alone does not reach it) and, with `back`, gives them back to `control`
// as it does on Escape.
inline void menuBarTakesTheKeys(QMenuBar* bar, QWidget* control, bool back)
{
    bar->setFocus(Qt::MenuBarFocusReason);
    QVERIFY(bar->hasFocus());
    if (back)
        control->setFocus(Qt::MenuBarFocusReason);
}

// The clerk minimises the top-level window `top` and restores it: the window system takes
// its focus away and gives it back.
inline void minimiseAndRestore(QWidget* top)
{
    top->showMinimized();
    QApplication::processEvents();
    // The offscreen platform leaves the window active; a desktop does not.
    QApplication::setActiveWindow(nullptr);
    QVERIFY(!top->isActiveWindow());
    top->showNormal();
    QApplication::setActiveWindow(top);
    QVERIFY(top->isActiveWindow());
}

// After a popup (a menu, a list, a calendar) over `w`'s window has closed, the focus is
// back with `focus` (when it had it): a desktop never makes a popup the active window, but
// the offscreen platform does, and may do so late, once the popup has closed, leaving the
// window inactive with no focus; the window is then made active again, as a desktop keeps
// it.
// Whether it is.
inline bool backFromPopup(QWidget* w, const QPointer<QWidget>& focus)
{
    QApplication::processEvents(); // the window system's late word on the popup
    if (!w->window()->isActiveWindow())
        activate(w);
    return QTest::qWaitFor([&] { return !focus || focus->hasFocus(); });
}

// A menu pops up over `w` and the clerk closes it with Escape, nothing chosen: the focus
// goes to the menu and comes back to the control that held it.
inline void openAndCloseMenu(QWidget* w)
{
    const QPointer<QWidget> focus = QApplication::focusWidget();
    QMenu menu(w);
    menu.addAction(QStringLiteral("Copy"));
    menu.popup(w->mapToGlobal(QPoint(4, 4)));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QTRY_VERIFY(QApplication::activePopupWidget() == &menu);
    QTest::keyClick(&menu, Qt::Key_Escape);
    QTRY_VERIFY(!menu.isVisible());
    QVERIFY(backFromPopup(w, focus));
}

// The clerk right-clicks `w` at `at` and, in the menu that opens, clicks the entry named
// `entry` (its text without the & and the shortcut); with no `entry`, or none of that name
// enabled, the menu is closed by Escape. Gives the entries the menu showed enabled; none
// when no menu opened or it did not close. Returns once the menu has closed and the focus is
// back where the press left it (in `w`, where the press moved the clerk in).
inline QStringList pickFromContextMenu(QWidget* w, QPoint at, const QString& entry = {})
{
    // The menu gives the focus back to its window only while that window is active.
    if (!activate(w))
        return {};
    QStringList enabled;
    QPointer<QMenu> shown;
    bool seen = false;
    // Answers the menu once it shows, whether it runs its own loop or not.
    const auto answer = [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (seen || !menu || !menu->isVisible())
            return;
        seen = true;
        shown = menu;
        QAction* chosen = nullptr;
        for (QAction* a : menu->actions()) {
            const QString name = a->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
            if (a->isSeparator() || !a->isEnabled())
                continue;
            enabled << name;
            if (name == entry)
                chosen = a;
        }
        if (!chosen) {
            QTest::keyClick(menu, Qt::Key_Escape);
            return;
        }
        const QPoint on = menu->actionGeometry(chosen).center();
        QTest::mouseMove(menu, on);
        QTest::mouseClick(menu, Qt::LeftButton, {}, on);
    };
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, answer);
    poll.start();
    // The menu opens on the press, as under X11.
    QTest::mousePress(w, Qt::RightButton, {}, at);
    const QPointer<QWidget> focus = QApplication::focusWidget();
    QContextMenuEvent open(QContextMenuEvent::Mouse, at, w->mapToGlobal(at));
    QApplication::sendEvent(w, &open);
    QTest::mouseRelease(w, Qt::RightButton, {}, at);
    const bool closed = QTest::qWaitFor([&] { return seen && (!shown || !shown->isVisible()); });
    poll.stop();
    if (!closed)
        return {};
    backFromPopup(w, focus);
    return enabled;
}

// While it lives, every message box, input box and file chooser the program shows takes
// the focus as a real one does: its own window is active while it is answered, and then
// the window that was active before is activated again, its focus where it was. What is
// shown and answered is the business of `recording`, as without it.
class MessagesTakeTheFocus final : public ui::Messages {
public:
    explicit MessagesTakeTheFocus(ui::RecordingMessages& recording)
        : m_recording(recording)
    {
        ui::setMessages(this);
    }
    ~MessagesTakeTheFocus() override { ui::setMessages(&m_recording); }
    MessagesTakeTheFocus(const MessagesTakeTheFocus&) = delete;
    MessagesTakeTheFocus& operator=(const MessagesTakeTheFocus&) = delete;

    bool message(const QString& text, ui::Icon icon, ui::Buttons buttons, const QString& title) override
    {
        return whileShown([&] { return m_recording.message(text, icon, buttons, title); });
    }
    QString input(const QString& prompt, const QString& title, const QString& initial) override
    {
        return whileShown([&] { return m_recording.input(prompt, title, initial); });
    }
    QString chooseFolder(const QString& caption, const QString& start) override
    {
        return whileShown([&] { return m_recording.chooseFolder(caption, start); });
    }
    QString chooseSaveFile(const QString& caption, const QString& start, const QString& filter,
                           const QString& suffix) override
    {
        return whileShown([&] { return m_recording.chooseSaveFile(caption, start, filter, suffix); });
    }
    bool keepGoing(const QString& work, qint64 done) override { return m_recording.keepGoing(work, done); }

private:
    template <class Answer> std::invoke_result_t<Answer> whileShown(Answer answer)
    {
        QPointer<QWidget> owner = QApplication::activeWindow();
        QWidget box;
        box.setWindowFlag(Qt::Dialog);
        box.resize(240, 120);
        box.show();
        activate(&box);
        const auto answered = answer();
        box.hide();
        if (owner)
            activate(owner);
        return answered;
    }

    ui::RecordingMessages& m_recording;
};

} // namespace testing
