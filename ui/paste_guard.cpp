#include "ui/paste_guard.h"

#include "ui/app_filter.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace ui {

namespace {

// The Paste of a text box's own menu: a multi-line box's is named, a line edit's is told by
// its text (before the shortcut), in the words the line edit itself gives it.
bool isPaste(const QMenu* menu, const QAction* a)
{
    if (a->objectName() == QLatin1StringView("edit-paste"))
        return true;
    return qobject_cast<const QLineEdit*>(menu->parentWidget())
        && a->text().section(QLatin1Char('\t'), 0, 0) == QCoreApplication::translate("QLineEdit", "&Paste");
}

bool holdsText(const QMimeData* data)
{
    return data && data->hasText() && !data->text().isEmpty();
}

bool somethingToPaste(QClipboard::Mode mode)
{
    return holdsText(QGuiApplication::clipboard()->mimeData(mode));
}

// The text box an event to `o` is for: a box the clerk can type into. A multi-line box
// takes its keys itself and its mouse and drops through its viewport.
QWidget* textBox(QObject* o)
{
    if (!o->isWidgetType())
        return nullptr;
    auto* w = static_cast<QWidget*>(o);
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w->parentWidget()); area && area->viewport() == w)
        w = area;
    if (auto* line = qobject_cast<QLineEdit*>(w))
        return line->isReadOnly() ? nullptr : line;
    if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
        return plain->isReadOnly() ? nullptr : plain;
    if (auto* rich = qobject_cast<QTextEdit*>(w))
        return rich->isReadOnly() ? nullptr : rich;
    // An editable list box and a spin box take the keys and hand them to their line edit.
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->lineEdit() && !combo->lineEdit()->isReadOnly() ? combo : nullptr;
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(w))
        return spin->isReadOnly() ? nullptr : spin;
    return nullptr;
}

// Where a paste key takes its text from: Ctrl+Shift+Insert pastes the selection where the
// window system has one, as the text boxes read it.
QClipboard::Mode keyMode(const QKeyEvent* key)
{
    const bool selection = key->key() == Qt::Key_Insert
        && (key->modifiers() & ~Qt::KeypadModifier) == (Qt::ControlModifier | Qt::ShiftModifier);
    return selection && QGuiApplication::clipboard()->supportsSelection() ? QClipboard::Selection
                                                                          : QClipboard::Clipboard;
}

class PasteGuard final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress: {
            // The box accepts the paste key's shortcut override itself, so the key comes to it
            // here and no shortcut of the window takes it.
            if (auto* menu = qobject_cast<QMenu*>(o)) {
                greyPaste(menu);
                return false;
            }
            auto* key = static_cast<QKeyEvent*>(e);
            return key->matches(QKeySequence::Paste) && textBox(o) && refuse(e, somethingToPaste(keyMode(key)));
        }
        case QEvent::MouseButtonRelease:
            if (auto* menu = qobject_cast<QMenu*>(o)) {
                greyPaste(menu);
                return false;
            }
            // The middle button pastes the selection as it is let go.
            return static_cast<QMouseEvent*>(e)->button() == Qt::MiddleButton
                && QGuiApplication::clipboard()->supportsSelection() && textBox(o)
                && refuse(e, somethingToPaste(QClipboard::Selection));
        case QEvent::Show:
            if (auto* menu = qobject_cast<QMenu*>(o))
                greyPaste(menu);
            return false;
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop: return textBox(o) && refuse(e, holdsText(static_cast<QDropEvent*>(e)->mimeData()));
        default: return false;
        }
    }

private:
    // Takes the event away from the box when there is nothing to paste.
    static bool refuse(QEvent* e, bool somethingThere)
    {
        if (somethingThere)
            return false;
        if (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove || e->type() == QEvent::Drop)
            e->ignore();
        else
            e->accept();
        return true;
    }

    // A text box's menu offers Paste only while the clipboard holds text. It is looked at
    // again as the menu shows and before each key and button let go in it, so that a Paste
    // the clipboard emptied under cannot be chosen. A Paste greyed stays greyed.
    static void greyPaste(QMenu* menu)
    {
        for (QAction* a : menu->actions()) {
            if (a->isEnabled() && isPaste(menu, a) && !somethingToPaste(QClipboard::Clipboard))
                a->setEnabled(false);
        }
    }
};

} // namespace

void installPasteGuard(QCoreApplication* app)
{
    installAppFilter<PasteGuard>(app);
}

} // namespace ui
