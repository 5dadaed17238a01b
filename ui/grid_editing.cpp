#include "ui/grid_editing.h"

#include "ui/datebox.h"
#include "ui/flexgrid.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

namespace ui {

GridEditing::GridEditing(FlexGrid* grid)
    : QStyledItemDelegate(grid)
    , m_grid(grid)
{
    grid->setItemDelegate(this);
    connect(grid, &FlexGrid::cellDoubleClicked, this, &GridEditing::open);
    connect(grid, &FlexGrid::keyPressed, this, [this](int key) {
        if (key == Qt::Key_Return)
            open();
    });
    connect(grid, &FlexGrid::linesReplaced, this, &GridEditing::linesReplaced);
}

QString GridEditing::editorText(QWidget* editor)
{
    if (auto* le = qobject_cast<QLineEdit*>(editor))
        return le->text();
    if (auto* cb = qobject_cast<QComboBox*>(editor))
        return cb->currentText();
    return {};
}

void GridEditing::clearEditor(QWidget* editor)
{
    if (auto* le = qobject_cast<QLineEdit*>(editor))
        le->clear();
    else if (auto* cb = qobject_cast<QComboBox*>(editor)) {
        if (cb->isEditable())
            cb->setEditText(QString());
        else
            cb->setCurrentIndex(-1);
    }
}

void GridEditing::open()
{
    if (!chooseEditor)
        return;
    const int r = m_grid->row(), c = m_grid->col();
    if (r < 1)
        return;
    if (QWidget* e = chooseEditor(r, c))
        openEditor(e, r, c);
}

void GridEditing::openEditor(QWidget* editor, int row, int col, int width)
{
    const QModelIndex cell = m_grid->cellIndex(row, col);
    if (!editor || !cell.isValid())
        return;
    // An editor moved while open keeps what the clerk typed into it; another open
    // editor is committed first.
    const bool moved = m_editor == editor;
    if (moved) {
        m_moving = true;
        close(false, false);
        m_moving = false;
    } else {
        commitPending();
    }
    m_opening = editor;
    m_width = width;
    m_grid->edit(cell);
    m_opening = nullptr;
    if (m_grid->indexWidget(cell) != editor)
        return;
    m_editor = editor;
    m_row = row;
    m_col = col;
    if (auto* cb = qobject_cast<QComboBox*>(editor); cb && cb->lineEdit()) {
        cb->lineEdit()->removeEventFilter(this);
        cb->lineEdit()->installEventFilter(this);
    }
    if (!moved) {
        m_openedText = editorText(editor);
        m_touched = false;
        watchEdits(editor);
    }
    editor->raise();
    editor->setFocus();
}

QWidget* GridEditing::createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const
{
    // The window's own control, only when the window asked for it.
    return m_opening;
}

void GridEditing::setEditorData(QWidget*, const QModelIndex&) const
{
    // The editor keeps its own text: it opens empty after its last commit.
}

void GridEditing::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    // Only what the clerk typed or chose is written: an editor left as it opened (it
    // opens empty) must not erase the cell. Enter on an editor showing a value takes it.
    const QString t = editorText(editor);
    const bool changed = m_touched || t != m_openedText || (m_confirmed && !t.isEmpty());
    if (!changed || (t.isEmpty() && emptyChangesNothing && emptyChangesNothing(editor)))
        return;
    if (takeCommit && takeCommit(editor, index.row() + 1, index.column(), t))
        return;
    model->setData(index, t);
    m_written = Written{index.row() + 1, index.column(), t};
}

void GridEditing::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // The editor stays the window's control: the cell's place is taken over into its
    // parent's coordinates. A text box takes the cell's height.
    QWidget* parent = editor->parentWidget();
    const QPoint topLeft = m_grid->viewport()->mapToGlobal(option.rect.topLeft());
    const QPoint at = parent ? parent->mapFromGlobal(topLeft) : topLeft;
    const bool ownHeight = qobject_cast<QLineEdit*>(editor) == nullptr;
    editor->setGeometry(at.x(), at.y(), m_width > 0 ? m_width : option.rect.width(),
                        ownHeight ? editor->sizeHint().height() : option.rect.height());
    editor->raise();
}

void GridEditing::destroyEditor(QWidget* editor, const QModelIndex&) const
{
    // The editor belongs to the window: it is only let go, never deleted.
    const_cast<GridEditing*>(this)->editorClosed(editor);
}

void GridEditing::editorClosed(QWidget* editor)
{
    editor->hide();
    if (editor != m_editor)
        return;
    m_editor = nullptr;
    if (m_moving)
        return;
    stopWatching();
    if (const std::optional<Written> written = std::exchange(m_written, std::nullopt); written && afterCommit)
        afterCommit(written->row, written->col, written->text);
    if (m_editor != editor)
        clearEditor(editor);
}

void GridEditing::watchEdits(QWidget* editor)
{
    stopWatching();
    auto touched = [this] { m_touched = true; };
    if (auto* le = qobject_cast<QLineEdit*>(editor))
        m_watches << connect(le, &QLineEdit::textEdited, this, touched);
    if (auto* cb = qobject_cast<QComboBox*>(editor)) {
        m_watches << connect(cb, &QComboBox::activated, this, touched);
        if (cb->lineEdit())
            m_watches << connect(cb->lineEdit(), &QLineEdit::textEdited, this, touched);
    }
}

void GridEditing::stopWatching()
{
    for (const QMetaObject::Connection& c : m_watches)
        disconnect(c);
    m_watches.clear();
}

void GridEditing::close(bool write, bool confirmed)
{
    QWidget* e = m_editor;
    // Closing hands the focus back to the grid, on which a window may commit again.
    if (!e || m_closing)
        return;
    m_closing = true;
    m_confirmed = confirmed;
    if (write)
        emit commitData(e);
    emit closeEditor(e, QAbstractItemDelegate::NoHint);
    m_confirmed = false;
    m_closing = false;
    // An editor the grid no longer knew (its line went) is let go here.
    if (m_editor == e)
        editorClosed(e);
}

void GridEditing::commitPending(bool confirmed)
{
    close(true, confirmed);
}

void GridEditing::cancel()
{
    m_written.reset();
    if (QWidget* e = m_editor; e && !m_closing) {
        // What was typed goes unchecked and unwritten: emptied quietly before the editor
        // hands the focus back (a date box left with no date would ask for one).
        const QSignalBlocker quiet(e);
        clearEditor(e);
    }
    close(false, false);
}

void GridEditing::addOverlay(QWidget* list, std::function<void()> close)
{
    if (!list)
        return;
    if (!close)
        close = [list] { list->hide(); };
    m_overlays.append({list, std::move(close)});
    list->installEventFilter(this);
}

void GridEditing::linesReplaced()
{
    cancel();
    for (const Overlay& o : m_overlays)
        if (o.list && o.list->isVisible()) {
            // The focus stays in the grid, not on whatever control follows the list.
            const bool focused = o.list->isAncestorOf(QApplication::focusWidget()) || o.list->hasFocus();
            o.close();
            if (focused)
                m_grid->setFocus();
        }
}

bool GridEditing::dateTaken() const
{
    if (auto* box = qobject_cast<DateBox*>(m_editor))
        return box->check();
    return true;
}

bool GridEditing::eventFilter(QObject* watched, QEvent* event)
{
    // Enter commits; Tab commits and moves on; Escape closes unwritten. The focus
    // leaving is left to the editor and the window (the grid's own handling would
    // close the editor on it).
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* ke = static_cast<QKeyEvent*>(event);
    if (ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const int key = ke->key();
    if (m_editor && (watched == m_editor || watched->parent() == m_editor)) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            if (!dateTaken())
                return true;
            const int row = m_row, col = m_col;
            commitPending(true);
            m_grid->setFocus();
            if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
                m_grid->moveToNextCell(row, col, key == Qt::Key_Tab && !(ke->modifiers() & Qt::ShiftModifier));
            return true;
        }
        if (key == Qt::Key_Escape) {
            cancel();
            m_grid->setFocus();
            return true;
        }
        return false;
    }
    // A list over a cell closes unpicked on Escape, and on Tab or Backtab too: the focus
    // stays in the grid and never goes on to the window's buttons while the list is open.
    if (key == Qt::Key_Escape || key == Qt::Key_Tab || key == Qt::Key_Backtab)
        for (const Overlay& o : m_overlays)
            if (o.list && (watched == o.list || watched->parent() == o.list) && o.list->isVisible()) {
                o.close();
                m_grid->setFocus();
                return true;
            }
    return false;
}

} // namespace ui
