#include "ui/grid_editing.h"

#include "ui/flexgrid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>

namespace ui {

GridEditing::GridEditing(FlexGrid* grid)
    : QObject(grid)
    , m_grid(grid)
{
    connect(grid, &FlexGrid::cellDoubleClicked, this, &GridEditing::open);
    connect(grid, &FlexGrid::keyPressed, this, [this](int key) {
        if (key == Qt::Key_Return)
            open();
    });
    // The row being left is still current while leaveCell runs.
    connect(grid, &FlexGrid::leaveCell, this, [this] {
        if (m_editor && m_editor->isVisible())
            commit(m_grid->row());
    });
}

QString GridEditing::editorText(QWidget* editor)
{
    if (auto* le = qobject_cast<QLineEdit*>(editor))
        return le->text();
    if (auto* cb = qobject_cast<QComboBox*>(editor))
        return cb->currentText();
    if (auto* de = qobject_cast<QDateEdit*>(editor))
        return de->date().toString(de->displayFormat());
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
    if (m_editor && m_editor != editor && m_editor->isVisible())
        commit(m_row);
    // An editor moved while open keeps what the clerk typed into it.
    const bool reopened = m_editor == editor && editor->isVisible();
    m_editor = editor;
    m_row = row;
    m_col = col;
    editor->removeEventFilter(this);
    editor->installEventFilter(this);
    if (auto* cb = qobject_cast<QComboBox*>(editor); cb && cb->lineEdit()) {
        cb->lineEdit()->removeEventFilter(this);
        cb->lineEdit()->installEventFilter(this);
    }
    if (!reopened) {
        m_openedText = editorText(editor);
        m_touched = false;
        watchEdits(editor);
    }
    const QRect cell = m_grid->cellGeometry(row, col);
    const bool ownHeight = qobject_cast<QLineEdit*>(editor) == nullptr;
    editor->setGeometry(cell.left(), cell.top(), width > 0 ? width : cell.width(),
                        ownHeight ? editor->sizeHint().height() : cell.height());
    editor->show();
    editor->raise();
    editor->setFocus();
}

void GridEditing::watchEdits(QWidget* editor)
{
    for (const QMetaObject::Connection& c : m_watches)
        disconnect(c);
    m_watches.clear();
    auto touched = [this] { m_touched = true; };
    if (auto* le = qobject_cast<QLineEdit*>(editor))
        m_watches << connect(le, &QLineEdit::textEdited, this, touched);
    if (auto* cb = qobject_cast<QComboBox*>(editor)) {
        m_watches << connect(cb, &QComboBox::activated, this, touched);
        if (cb->lineEdit())
            m_watches << connect(cb->lineEdit(), &QLineEdit::textEdited, this, touched);
    }
    if (auto* de = qobject_cast<QDateEdit*>(editor))
        m_watches << connect(de, &QDateEdit::dateChanged, this, touched);
}

void GridEditing::commit(int row, bool confirmed)
{
    QWidget* e = m_editor;
    if (!e)
        return;
    const QString t = editorText(e);
    e->hide();
    m_editor = nullptr;
    for (const QMetaObject::Connection& c : m_watches)
        disconnect(c);
    m_watches.clear();
    // Only what the clerk typed or chose is written: an editor left as it opened (it
    // opens empty) must not erase the cell. Enter on an editor showing a value takes it.
    const bool changed = m_touched || t != m_openedText || (confirmed && !t.isEmpty());
    const bool skip = !changed || (t.isEmpty() && emptyChangesNothing && emptyChangesNothing(e));
    if (!skip && row >= 1 && m_col >= 0) {
        m_grid->setText(row, m_col, t);
        if (afterCommit)
            afterCommit(row, m_col, t);
    }
    clearEditor(e);
}

void GridEditing::commitPending(bool confirmed)
{
    if (m_editor && m_editor->isVisible())
        commit(m_row, confirmed);
}

void GridEditing::cancel()
{
    if (m_editor) {
        m_editor->hide();
        m_editor = nullptr;
    }
    for (const QMetaObject::Connection& c : m_watches)
        disconnect(c);
    m_watches.clear();
}

bool GridEditing::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(event);
        if ((ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) && m_editor
            && (watched == m_editor || watched->parent() == m_editor)) {
            commit(m_row, true);
            m_grid->setFocus();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace ui
