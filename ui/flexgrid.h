#pragma once
// The item grid of the document windows: a grid of text cells with one fixed heading
// row (row 0). Cells are not edited in place; the windows move their own editors over
// the current cell (see GridEditing).
//
// leaveCell() is raised before the current cell moves, while row() and col() still
// name the old cell; enterCell() follows once they name the new one.

#include <QTableWidget>

namespace ui {

// Twips, the unit the window layouts are drawn in, to pixels (15 twips a pixel).
constexpr int tw(int twips) { return twips / 15; }

class FlexGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit FlexGrid(QWidget* parent = nullptr);

    int rows() const { return rowCount(); }
    void setRows(int n);            // a larger count adds empty rows at the bottom
    int cols() const { return columnCount(); }
    void setCols(int n);

    QString text(int row, int col) const;
    void setText(int row, int col, const QString& text);

    // The current cell as the windows see it; it starts at the first data row.
    int row() const { return m_row; }
    int col() const { return m_col; }
    void setCurrent(int row, int col);

    // Empties every cell, the heading row included; the row count stays.
    void clearCells();
    // Removes one row; the rows below move up.
    void removeRowAt(int row);
    void setColWidth(int col, int pixels);
    // A cell's place in the coordinates of the grid's parent widget.
    QRect cellGeometry(int row, int col) const;
    // Sets the heading row's texts and widths in pixels.
    void setHeadings(const QStringList& texts, const QList<int>& widths = {});
    // The filled lines below the heading row, as texts (a line is filled when column 0 is).
    bool rowIsEmpty(int row) const;

signals:
    void leaveCell();
    void enterCell();
    void cellClicked();
    void cellDoubleClicked();
    void keyPressed(int key);
    void mouseDown(Qt::MouseButton button, const QPoint& globalPos);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    void onCurrentChanged(int row, int col, bool firstPlacement);
    void styleHeading();
    int m_row = 1;      // the current cell starts at the first data row
    int m_col = 0;
};

} // namespace ui
