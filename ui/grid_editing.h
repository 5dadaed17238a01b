#pragma once
// The item grid's delegate. A double-click or Enter on a cell opens the editor that the
// window chooses for its column (one of the window's own controls: a combo box, a date
// box or a text box), which the grid shows over the cell. The editor opens with its own
// text (empty after its last commit), not the cell's. Enter in the editor, or the grid's
// cursor leaving the cell, writes the editor's text into its cell and hides the editor;
// an editor the clerk left untouched leaves its cell as it was (Enter on an editor that
// shows a value, such as a date picker, takes that value). Tab commits as Enter does and
// moves on to the next cell (Backtab: the one before); Escape closes the editor without
// writing, the cell staying as it was. The focus leaving for another control does not
// close an editor: what the clerk typed stays in it, to be committed.
//
// An editor and the lists the window shows over a cell (addOverlay) never outlive the
// lines they were opened over: emptying or refilling the grid, or adding or removing
// lines, closes them without writing.

#include <QPointer>
#include <QStyledItemDelegate>
#include <functional>
#include <optional>

namespace ui {

class FlexGrid;

class GridEditing : public QStyledItemDelegate {
    Q_OBJECT
public:
    // Becomes the grid's delegate.
    explicit GridEditing(FlexGrid* grid);

    // Chooses the editor for a cell about to be edited (nullptr: none). The window
    // may fill the editor's list here.
    std::function<QWidget*(int row, int col)> chooseEditor;
    // Called when a commit has written a cell.
    std::function<void(int row, int col, const QString& text)> afterCommit;
    // When set and true for an editor, an empty text leaves the cell unchanged.
    std::function<bool(QWidget* editor)> emptyChangesNothing;
    // When set and it answers true, the window took the commit of a changed editor
    // itself: it wrote the line its own way, or refused the text (telling the clerk why)
    // and left the cell as it was. afterCommit is not called for such a commit.
    std::function<bool(QWidget* editor, int row, int col, const QString& text)> takeCommit;

    // Opens the chosen editor over the current cell.
    void open();
    // Opens a given editor over a cell (the windows that choose it outside a double-click
    // or Enter). A text box takes the cell's height; other editors (combo boxes, date
    // pickers) keep their own. `width`: the editor's width when not the cell's.
    void openEditor(QWidget* editor, int row, int col, int width = -1);
    // Writes the open editor's text into its cell and hides it; nothing when none is open.
    // `confirmed`: as Enter in the editor (an editor showing a value takes it).
    void commitPending(bool confirmed = false);
    // Hides the open editor without writing.
    void cancel();
    // A list the window shows over a cell (a lot list, a picker of issued lines): Escape,
    // Tab or Backtab in it closes it, the focus going back to the grid, as does any
    // emptying or refilling of the grid. `close` closes it
    // with nothing taken into the row (by default it is hidden).
    void addOverlay(QWidget* list, std::function<void()> close = {});
    QWidget* openEditorWidget() const { return m_editor; }
    int editColumn() const { return m_col; }

    static QString editorText(QWidget* editor);
    static void clearEditor(QWidget* editor);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Writes (when the clerk changed it) and closes the open editor.
    void close(bool write, bool confirmed);
    // The grid let an editor go: the window hears of what was written.
    void editorClosed(QWidget* editor);
    void watchEdits(QWidget* editor);
    void stopWatching();
    // Enter or Tab in the editor: a date editor first checks its text (false: refused).
    bool dateTaken() const;
    // The grid's lines were replaced: editor and lists close unwritten.
    void linesReplaced();
    struct Overlay {
        QPointer<QWidget> list;
        std::function<void()> close;
    };
    QList<Overlay> m_overlays;
    FlexGrid* m_grid;
    QPointer<QWidget> m_editor;   // the open editor
    QWidget* m_opening = nullptr; // the editor the grid is asked to open
    int m_width = -1;
    QString m_openedText;     // the editor's text when it opened
    bool m_touched = false;   // the clerk typed or chose in it since
    bool m_confirmed = false; // the commit under way is Enter's
    bool m_closing = false;   // a close under way
    bool m_moving = false;    // the open editor closes to open again elsewhere
    QList<QMetaObject::Connection> m_watches;
    // A commit written, for afterCommit once the editor is closed.
    struct Written {
        int row = -1;
        int col = -1;
        QString text;
    };
    mutable std::optional<Written> m_written;
    int m_row = -1; // the open editor's cell, in grid rows
    int m_col = -1;
};

} // namespace ui
