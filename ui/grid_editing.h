#pragma once
// Overlay cell editors for a FlexGrid. A double-click or Enter on a cell opens the
// editor that the window chooses for its column, placed over the cell. The editor
// opens with its own text (empty after its last commit), not the cell's. Enter in the
// editor, or the grid's leaveCell, writes the editor's text into the row being left
// and hides the editor; an editor the clerk left untouched leaves its cell as it was
// (Enter on an editor that shows a value, such as a date picker, takes that value).
// Escape does not close an editor: what the clerk typed stays in it, to be committed.

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

namespace ui {

class FlexGrid;

class GridEditing : public QObject {
    Q_OBJECT
public:
    explicit GridEditing(FlexGrid* grid);

    // Chooses the editor for a cell about to be edited (nullptr: none). The window
    // may fill the editor's list here.
    std::function<QWidget*(int row, int col)> chooseEditor;
    // Called when a commit has written a cell.
    std::function<void(int row, int col, const QString& text)> afterCommit;
    // When set and true for an editor, an empty text leaves the cell unchanged.
    std::function<bool(QWidget* editor)> emptyChangesNothing;

    // Opens the chosen editor over the current cell.
    void open();
    // Opens a given editor over a cell (the windows that place editors themselves). A
    // text box takes the cell's height; other editors (combo boxes, date pickers) keep
    // their own.
    void openEditor(QWidget* editor, int row, int col, int width = -1);
    // Writes the open editor's text into its cell and hides it; nothing when none is open.
    // `confirmed`: as Enter in the editor (an editor showing a value takes it).
    void commitPending(bool confirmed = false);
    // Hides the open editor without writing.
    void cancel();
    QWidget* openEditorWidget() const { return m_editor; }
    int editColumn() const { return m_col; }

    static QString editorText(QWidget* editor);
    static void clearEditor(QWidget* editor);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void commit(int row, bool confirmed = false);
    void watchEdits(QWidget* editor);
    FlexGrid* m_grid;
    QPointer<QWidget> m_editor;
    QString m_openedText;       // the editor's text when it opened
    bool m_touched = false;     // the clerk typed or chose in it since
    QList<QMetaObject::Connection> m_watches;
    int m_row = -1;
    int m_col = -1;
};

} // namespace ui
