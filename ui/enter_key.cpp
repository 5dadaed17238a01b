#include "ui/enter_key.h"

#include "ui/app_filter.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

namespace ui {
namespace {

// The press waits until the button's window has had the key: a window that handles
// Enter on a button itself (moving the focus on, say) comes first. A key that nobody
// on the button took travels on to the button's parent, and there the button is pressed.
class EnterPressesButtons : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        if (key->modifiers() & ~Qt::KeypadModifier)
            return false;

        if (auto* button = pressable(watched)) {
            // First sight of the key, on the focused button: let the button's own
            // filters and the button see it.
            m_key = key;
            m_button = button;
            return false;
        }
        if (m_key != key || !m_button)
            return false;
        auto* parent = qobject_cast<QWidget*>(watched);
        QAbstractButton* button = m_button;
        m_key = nullptr;
        m_button = nullptr;
        if (!parent || !parent->isAncestorOf(button) || !button->hasFocus() || !button->isEnabled()
            || !button->isVisible())
            return false;
        // Taken here, so that a default button of the window cannot press a second
        // one; a held key presses once.
        if (!key->isAutoRepeat())
            button->click();
        return true;
    }

private:
    static QAbstractButton* pressable(QObject* watched)
    {
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (!button || !(qobject_cast<QPushButton*>(button) || qobject_cast<QToolButton*>(button)))
            return nullptr;
        if (!button->hasFocus() || !button->isEnabled() || !button->isVisible())
            return nullptr;
        return button;
    }

    const QKeyEvent* m_key = nullptr;
    QPointer<QAbstractButton> m_button;
};

} // namespace

void installEnterPressesButtons(QCoreApplication* app)
{
    installAppFilter<EnterPressesButtons>(app);
}

} // namespace ui
