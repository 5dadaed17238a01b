#include "ui/paste.h"

#include "ui/app_filter.h"
#include "ui/datebox.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyleHints>

namespace ui {

namespace {

// One read of the clipboard in `mode`: the text it gave, empty when it gave none.
QString readText(QClipboard::Mode mode)
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(mode);
    return data && data->hasText() ? data->text() : QString();
}

// Whether the clipboard offers text, asked of its forms only (no data is read).
bool offersText(QClipboard::Mode mode)
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(mode);
    return data && data->hasText();
}

// The single-line box the clerk can type into that a key or a button let go on `o` is for:
// a line edit, or the text of an editable list box or a spin box (which take the keys and
// hand them to it).
QLineEdit* lineBox(QObject* o)
{
    QLineEdit* box = qobject_cast<QLineEdit*>(o);
    if (auto* combo = qobject_cast<QComboBox*>(o))
        box = combo->lineEdit();
    else if (auto* spin = qobject_cast<QAbstractSpinBox*>(o); spin && !spin->isReadOnly())
        box = spin->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    return box && !box->isReadOnly() ? box : nullptr;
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

// Makes what the box is given next a step of its own for Ctrl+Z, as a paste is: moving the
// cursor does that. The cursor and the selection are put back as they were, and nobody
// hears of the move.
void separateUndo(QLineEdit* box)
{
    if (box->text().isEmpty())
        return;
    const QSignalBlocker quiet(box);
    const int cursor = box->cursorPosition();
    const int start = box->selectionStart();
    const int selected = box->selectionLength();
    box->setCursorPosition(cursor > 0 ? cursor - 1 : cursor + 1);
    if (selected > 0 && cursor == start)
        box->setSelection(start + selected, -selected);
    else if (selected > 0)
        box->setSelection(start, selected);
    else
        box->setCursorPosition(cursor);
}

// Pastes `text` read from the clipboard into `box` as its own paste does (over the selected
// text, through its validator and length, undone by one Ctrl+Z); no text changes nothing.
void pasteInto(QLineEdit* box, const QString& text)
{
    if (text.isEmpty())
        return;
    separateUndo(box);
    box->insert(text);
    separateUndo(box);
}

// What a menu entry shows of its shortcut, as the text boxes' own menus show it.
QString shortcutText(QKeySequence::StandardKey key)
{
    if (key == QKeySequence::UnknownKey || QCoreApplication::testAttribute(Qt::AA_DontShowShortcutsInContextMenus)
        || !QGuiApplication::styleHints()->showShortcutsInContextMenus())
        return {};
    return QLatin1Char('\t') + QKeySequence(key).toString(QKeySequence::NativeText);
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
            auto* key = static_cast<QKeyEvent*>(e);
            QLineEdit* box = key->matches(QKeySequence::Paste) ? lineBox(o) : nullptr;
            if (!box)
                return false;
            pasteInto(box, readText(keyMode(key)));
            e->accept();
            return true;
        }
        case QEvent::MouseButtonRelease: {
            // The middle button pastes the selection as it is let go.
            QLineEdit* box = static_cast<QMouseEvent*>(e)->button() == Qt::MiddleButton
                    && QGuiApplication::clipboard()->supportsSelection()
                ? lineBox(o)
                : nullptr;
            if (!box)
                return false;
            if (const QString text = readText(QClipboard::Selection); !text.isEmpty()) {
                box->deselect();
                pasteInto(box, text);
            }
            e->accept();
            return true;
        }
        case QEvent::ContextMenu: {
            // A line edit's own menu, and an editable list box's for its text (its text hands
            // the menu on to it); a date picker adds its steps to the menu itself.
            // A spin box keeps its own menu.
            QLineEdit* box = qobject_cast<QAbstractSpinBox*>(o) ? nullptr : lineBox(o);
            if (!box || static_cast<QWidget*>(o)->contextMenuPolicy() != Qt::DefaultContextMenu
                || qobject_cast<DatePicker*>(o))
                return false;
            textMenu(box)->popup(static_cast<QContextMenuEvent*>(e)->globalPos());
            e->accept();
            return true;
        }
        default: return false;
        }
    }
};

} // namespace

void installPasteGuard(QCoreApplication* app)
{
    installAppFilter<PasteGuard>(app);
}

QMenu* textMenu(QLineEdit* box)
{
    auto* menu = new QMenu(box);
    menu->setObjectName(QStringLiteral("qt_edit_menu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const auto entry = [menu, box](const char* text, QKeySequence::StandardKey key, const char* icon, bool enabled,
                                   auto act) {
        QAction* a = menu->addAction(QCoreApplication::translate("QLineEdit", text) + shortcutText(key));
        a->setObjectName(QLatin1String(icon));
        if (const QIcon shown = QIcon::fromTheme(QLatin1String(icon)); !shown.isNull())
            a->setIcon(shown);
        a->setEnabled(enabled);
        QObject::connect(a, &QAction::triggered, box, act);
    };
    const bool editable = !box->isReadOnly();
    const bool selected = box->hasSelectedText() && box->echoMode() == QLineEdit::Normal;
    if (editable) {
        entry("&Undo", QKeySequence::Undo, "edit-undo", box->isUndoAvailable(), [box] { box->undo(); });
        entry("&Redo", QKeySequence::Redo, "edit-redo", box->isRedoAvailable(), [box] { box->redo(); });
        menu->addSeparator();
        entry("Cu&t", QKeySequence::Cut, "edit-cut", selected, [box] { box->cut(); });
    }
    entry("&Copy", QKeySequence::Copy, "edit-copy", selected, [box] { box->copy(); });
    if (editable) {
        // Paste reads the clipboard as it is chosen, once.
        entry("&Paste", QKeySequence::Paste, "edit-paste", offersText(QClipboard::Clipboard),
              [box] { pasteInto(box, readText(QClipboard::Clipboard)); });
        entry("Delete", QKeySequence::UnknownKey, "edit-delete", box->hasSelectedText(), [box] {
            if (box->hasSelectedText())
                box->del();
        });
    }
    menu->addSeparator();
    const bool all = box->selectionStart() == 0 && box->selectionLength() == box->text().size();
    entry("Select All", QKeySequence::SelectAll, "edit-select-all", !box->text().isEmpty() && !all,
          [box] { box->selectAll(); });
    return menu;
}

} // namespace ui
