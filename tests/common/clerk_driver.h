#pragma once
// The clerk's moves that every window's tests share: a pick from a list box with the
// mouse, and the focus leaving a window and coming back to it the ways it does at a
// workstation (a message box, a menu, another window).

#include "ui/messages.h"
#include "ui/recording_messages.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <type_traits>

namespace testing {

// The clerk clicks the list box's arrow and, in the list that opens, its entry.
inline void pickWithMouse(QComboBox* combo, int entry)
{
    QTest::mouseClick(combo, Qt::LeftButton, {}, QPoint(combo->width() - 6, combo->height() / 2));
    QAbstractItemView* list = combo->view();
    QVERIFY(QTest::qWaitForWindowExposed(list->window()));
    QVERIFY(entry < list->model()->rowCount());
    const QPoint at = list->visualRect(list->model()->index(entry, 0)).center();
    // The list takes a release as a pick only after the pointer has moved over it.
    QTest::mouseMove(list->viewport(), at.y() > 1 ? QPoint(1, 1) : QPoint(1, list->viewport()->height() - 1));
    QTest::mouseMove(list->viewport(), at);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTRY_VERIFY(!list->window()->isVisible());
}

// The clerk turns to another window of the desktop and back to `window`: the focus
// leaves the window and comes back to the control that had it.
inline void visitAnotherWindow(QWidget* window)
{
    QWidget elsewhere;
    elsewhere.show();
    QApplication::setActiveWindow(&elsewhere);
    QApplication::setActiveWindow(window);
}

// A menu pops up over `over` and the clerk closes it with Escape: the focus goes to the
// menu and comes back.
inline void openAndCloseMenu(QWidget* over)
{
    QMenu menu;
    menu.addAction(QStringLiteral("Menu entry"));
    menu.popup(over->mapToGlobal(QPoint(0, over->height())));
    QVERIFY(menu.isVisible());
    QTRY_VERIFY(QApplication::activePopupWidget() == &menu);
    QTest::keyClick(&menu, Qt::Key_Escape);
    QTRY_VERIFY(!menu.isVisible());
}

// While it lives, every message box the program shows takes the focus as a box does:
// the active window is left for the box and activated again once the box is answered.
// What is shown and answered is the business of `recording`, as without it.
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
        box.show();
        QApplication::setActiveWindow(&box);
        const auto answered = answer();
        box.hide();
        if (owner)
            QApplication::setActiveWindow(owner);
        return answered;
    }

    ui::RecordingMessages& m_recording;
};

} // namespace testing
