#pragma once
// Moving the focus as the clerk moves it: away from a box and back to it without moving
// into it again (another window, a menu, a message box that takes the focus), and
// picking an entry of a list box with the mouse.

#include "ui/recording_messages.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QTest>
#include <QWidget>

namespace testing {

// Makes `w`'s window the active one, as a click on its title bar does.
inline bool activate(QWidget* w)
{
    QWidget* window = w->window();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

// Another window takes the focus, then the clerk comes back to `w`'s window: the focus
// returns to the control that held it.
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

// A menu opened over `w` and closed with Escape, nothing chosen: the focus returns to
// the control that held it.
inline void openAndCloseMenu(QWidget* w)
{
    QMenu menu(w);
    menu.addAction(QStringLiteral("Copy"));
    menu.popup(w->mapToGlobal(QPoint(4, 4)));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QTest::keyClick(&menu, Qt::Key_Escape);
    QTRY_VERIFY(!menu.isVisible());
}

// While it lives, every message box recorded by `recorded` takes the focus as a real
// one does: its own window is active while it is answered, and then the window that was
// active before is activated again, its focus where it was.
class MessagesTakeTheFocus final : public ui::Messages {
public:
    explicit MessagesTakeTheFocus(ui::RecordingMessages& recorded)
        : m_recorded(recorded)
    {
        ui::setMessages(this);
    }
    ~MessagesTakeTheFocus() override { ui::setMessages(&m_recorded); }
    MessagesTakeTheFocus(const MessagesTakeTheFocus&) = delete;
    MessagesTakeTheFocus& operator=(const MessagesTakeTheFocus&) = delete;

    bool message(const QString& text, ui::Icon icon, ui::Buttons buttons, const QString& title) override
    {
        QWidget* before = QApplication::activeWindow();
        QWidget box;
        box.setWindowTitle(title);
        box.resize(240, 120);
        box.show();
        activate(&box);
        const bool answer = m_recorded.message(text, icon, buttons, title);
        box.hide();
        if (before)
            activate(before);
        return answer;
    }
    QString input(const QString& prompt, const QString& title, const QString& initial) override
    {
        return m_recorded.input(prompt, title, initial);
    }
    QString chooseFolder(const QString& caption, const QString& start) override
    {
        return m_recorded.chooseFolder(caption, start);
    }
    QString chooseSaveFile(const QString& caption, const QString& start, const QString& filter,
                           const QString& suffix) override
    {
        return m_recorded.chooseSaveFile(caption, start, filter, suffix);
    }
    bool keepGoing(const QString& work, qint64 done) override { return m_recorded.keepGoing(work, done); }

private:
    ui::RecordingMessages& m_recorded;
};

// The clerk opens a combo's list with a click on its arrow and clicks its entry.
inline void pickWithMouse(QComboBox* combo, int entry)
{
    QTest::mouseClick(combo, Qt::LeftButton, {}, QPoint(combo->width() - 6, combo->height() / 2));
    QAbstractItemView* list = combo->view();
    QVERIFY(QTest::qWaitForWindowExposed(list->window()));
    const QPoint at = list->visualRect(list->model()->index(entry, 0)).center();
    QTest::mouseMove(list->viewport(), at);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTRY_VERIFY(!list->window()->isVisible());
}

} // namespace testing
