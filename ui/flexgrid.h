#pragma once
// The item grid of the document windows: a table view over a LineModel (text cells
// until the window gives it its family's typed lines), whose header shows the heading row. The grid's own interface
// counts the heading as row 0 and the lines from row 1, so grid row r is the model's row r - 1. The grid starts no
// editing itself; its delegate (GridEditing) opens the editor the window chooses.
//
// leaveCell() is raised before the current cell moves, while row() and col() still
// name the old cell; enterCell() follows once they name the new one.

#include "ui/line_model.h"

#include <QList>
#include <QStringList>
#include <QTableView>

namespace ui {

// Twips, the unit the window layouts are drawn in, to pixels (15 twips a pixel).
constexpr int tw(int twips)
{
    return twips / 15;
}

class FlexGrid : public QTableView {
    Q_OBJECT
public:
    explicit FlexGrid(QWidget* parent = nullptr);

    LineModel* lines() const { return m_model; }
    // Shows the given lines instead (the grid takes them over); the column count and the
    // headings move over to them, and the current cell stays where it was.
    void setLineModel(LineModel* model);

    // Counts include the heading row.
    int rows() const { return m_model->rowCount() + 1; }
    void setRows(int n); // a larger count adds empty rows at the bottom
    int cols() const { return m_model->columnCount(); }
    void setCols(int n);

    // Row 0 is the heading.
    QString text(int row, int col) const;
    void setText(int row, int col, const QString& text);
    // The model index of a line's cell; invalid for the heading row.
    QModelIndex cellIndex(int row, int col) const;

    // The current cell as the windows see it; it starts at the first data row.
    int row() const { return m_row; }
    int col() const { return m_col; }
    void setCurrent(int row, int col);

    // Empties every cell, the heading row included; the row count stays.
    void clearCells();
    // Removes one line; the lines below move up.
    void removeRowAt(int row);
    void setColWidth(int col, int pixels);
    // Sets the heading row's texts and widths in pixels.
    void setHeadings(const QStringList& texts, const QList<int>& widths = {});
    // Whether every cell of the row is blank.
    bool rowIsEmpty(int row) const;
    // Makes the cell after the given one (before it: forward false) current, along the
    // row and on to the next: the cell Tab moves to. False at the grid's end.
    bool moveToNextCell(int row, int col, bool forward);

signals:
    void leaveCell();
    void enterCell();
    void cellClicked();
    void cellDoubleClicked();
    void keyPressed(int key);
    void mouseDown(Qt::MouseButton button, const QPoint& globalPos);
    // Lines added or about to go, in grid rows.
    void rowsAdded(int first, int last);
    void rowsRemoving(int first, int last);
    // The lines were emptied or refilled, or lines were added or removed (not a change
    // of some cells): whatever was opened over a cell no longer belongs to it.
    void linesReplaced();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    void onCurrentChanged(const QModelIndex& current, const QModelIndex& previous);
    int viewRow() const; // the view's cursor as a grid row; -1 when none
    void watchModel();
    LineModel* m_model;
    int m_row = 1; // the current cell starts at the first data row
    int m_col = 0;
    bool m_removing = false;
};

} // namespace ui
