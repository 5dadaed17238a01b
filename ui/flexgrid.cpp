/*
 * Presents a LineModel as a grid whose row 0 is the model's header and whose rows from 1 are the
 * model's lines, so each call converts grid row r to model row r - 1 and back. The windows'
 * current cell is kept in m_row and m_col, separate from the view's cursor, so it can point at a
 * data row before the clerk has clicked. The view's currentChanged keeps it in step and raises
 * leaveCell and enterCell around each move. Model changes reach listeners as signals in grid rows,
 * re-wired by watchModel whenever the model is swapped.
 */
#include "ui/flexgrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

namespace ui {

// FlexGrid

FlexGrid::FlexGrid(QWidget* parent)
    : QTableView(parent)
    , m_model(new TextLineModel(this))
{
    setModel(m_model);
    // Editing is started only by GridEditing, never by the view's own triggers.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(20);
    QHeaderView* heading = horizontalHeader();
    heading->setSectionsClickable(false);
    heading->setHighlightSections(false);
    heading->setSectionResizeMode(QHeaderView::Fixed);
    heading->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // At least a line's height, so the lines sit where they did under a heading row.
    heading->setMinimumHeight(verticalHeader()->defaultSectionSize());
    m_model->setColumnCount(2);
    // One line below the heading, so rows() starts at 2 and m_row = 1 names a real cell.
    m_model->setLineCount(1);
    watchModel();
}

// Also needed after each setModel, since the view then has a new selection model and the new
// model's signals are unconnected.
void FlexGrid::watchModel()
{
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, &FlexGrid::onCurrentChanged);
    connect(m_model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { emit rowsAdded(first + 1, last + 1); });
    connect(m_model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex&, int first, int last) { emit rowsRemoving(first + 1, last + 1); });
    for (auto replaced : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(m_model, replaced, this, [this] { emit linesReplaced(); });
    connect(m_model, &QAbstractItemModel::modelReset, this, &FlexGrid::linesReplaced);
    connect(m_model, &LineModel::emptied, this, &FlexGrid::linesReplaced);
}

void FlexGrid::setLineModel(LineModel* model)
{
    if (!model || model == m_model)
        return;
    // Headings and widths are read before the switch, because the header data belongs to the old
    // model.
    const int lineCount = m_model->rowCount(), colCount = m_model->columnCount();
    QStringList headings;
    QList<int> widths;
    for (int c = 0; c < colCount; ++c) {
        headings << m_model->headerData(c, Qt::Horizontal).toString();
        widths << columnWidth(c);
    }
    LineModel* old = m_model;
    QItemSelectionModel* oldSelection = selectionModel();
    m_model = model;
    model->setParent(this);
    // The new model is only grown to the old counts, never shrunk.
    if (model->columnCount() < colCount)
        model->setColumnCount(colCount);
    if (model->rowCount() < lineCount)
        model->setLineCount(lineCount);
    setModel(model);
    // setModel leaves the old selection model undeleted, so it is freed here before its model.
    delete oldSelection;
    delete old;
    watchModel();
    setHeadings(headings, widths);
}

int FlexGrid::viewRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() + 1 : -1;
}

void FlexGrid::setRows(int n)
{
    n = std::max(n, 1);
    // n counts the heading, so setRows(5) keeps 4 lines and a current row of 7 drops to 4.
    m_model->setLineCount(n - 1);
    if (m_row >= n)
        m_row = n - 1;
    else if (m_row < 1 && n > 1 && viewRow() < 0)
        m_row = 1; // the first data row, until the clerk places the cursor
}

void FlexGrid::setCols(int n)
{
    m_model->setColumnCount(std::max(n, 1));
}

QString FlexGrid::text(int r, int c) const
{
    if (r == 0)
        return m_model->headerData(c, Qt::Horizontal).toString();
    return cellIndex(r, c).data().toString();
}

void FlexGrid::setText(int r, int c, const QString& t)
{
    if (r < 0 || c < 0 || r >= rows() || c >= cols())
        return;
    if (r == 0)
        m_model->setHeaderData(c, Qt::Horizontal, t);
    else
        m_model->setData(cellIndex(r, c), t);
}

QModelIndex FlexGrid::cellIndex(int r, int c) const
{
    return r >= 1 ? m_model->index(r - 1, c) : QModelIndex();
}

void FlexGrid::setCurrent(int r, int c)
{
    if (const QModelIndex i = cellIndex(r, c); i.isValid())
        setCurrentIndex(i);
    // Placing the cursor on the cell that is already current raises nothing.
    m_row = r;
    m_col = c;
}

void FlexGrid::onCurrentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // While a line is removed the view shifts its cursor itself; removeRowAt sets the cell
    // afterwards, so no leave or enter is raised.
    if (m_removing || !current.isValid())
        return;
    const int r = current.row() + 1, c = current.column();
    // The first click or key places the view's cursor: it counts as entering the cell
    // even on the starting cell.
    if (r == m_row && c == m_col && previous.isValid())
        return;
    emit leaveCell();
    m_row = r;
    m_col = c;
    emit enterCell();
}

void FlexGrid::clearCells()
{
    m_model->clearTexts();
}

void FlexGrid::removeRowAt(int r)
{
    if (r < 1 || r >= rows())
        return;
    m_removing = true;
    m_model->removeRows(r - 1, 1);
    m_removing = false;
    const int last = rows() - 1;
    if (viewRow() >= 0) {
        m_row = std::clamp(viewRow(), 0, last);
        m_col = std::max(0, currentIndex().column());
    } else {
        // No cursor placed yet: stay on a data row.
        m_row = std::clamp(m_row, std::min(1, last), last);
    }
}

void FlexGrid::setColWidth(int c, int px)
{
    setColumnWidth(c, px);
}

void FlexGrid::setHeadings(const QStringList& texts, const QList<int>& widths)
{
    if (cols() < texts.size())
        setCols(int(texts.size()));
    for (int c = 0; c < texts.size(); ++c)
        setText(0, c, texts.at(c));
    for (int c = 0; c < widths.size() && c < cols(); ++c)
        setColumnWidth(c, widths.at(c));
}

bool FlexGrid::rowIsEmpty(int r) const
{
    for (int c = 0; c < cols(); ++c)
        if (!text(r, c).trimmed().isEmpty())
            return false;
    return true;
}

bool FlexGrid::moveToNextCell(int r, int c, bool forward)
{
    // Hidden and zero-width columns are passed over.
    auto shown = [this](int col) { return !isColumnHidden(col) && columnWidth(col) > 0; };
    const int step = forward ? 1 : -1;
    // Past a row's end the column restarts at -1 (or cols()), so the step lands on column 0 (or
    // the last one) of the next row; with 3 columns, forward from (1, 2) gives (2, 0). The search
    // ends at the heading or below the last line.
    for (int row = r, col = c + step; row >= 1 && row < rows(); col += step) {
        if (col < 0 || col >= cols()) {
            row += step;
            col = forward ? -1 : cols();
            continue;
        }
        if (shown(col)) {
            setCurrent(row, col);
            return true;
        }
    }
    return false;
}

void FlexGrid::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Enter is kept from the view and reported as Return, which GridEditing takes to open the
        // editor.
        emit keyPressed(Qt::Key_Return);
        e->accept();
        return;
    }
    QTableView::keyPressEvent(e);
    // Only keys that type text are reported, after the view has moved its cursor on arrow keys.
    if (!e->text().isEmpty())
        emit keyPressed(e->key());
}

void FlexGrid::focusInEvent(QFocusEvent* e)
{
    // Place the view's cursor on the current cell, not on the view's first cell.
    if (!currentIndex().isValid())
        if (const QModelIndex i = cellIndex(m_row, m_col); i.isValid())
            setCurrentIndex(i);
    QTableView::focusInEvent(e);
}

void FlexGrid::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::RightButton) {
        // A right click leaves the cursor where it is; only the position is reported.
        emit mouseDown(e->button(), e->globalPosition().toPoint());
        e->accept();
        return;
    }
    QTableView::mousePressEvent(e);
    emit mouseDown(e->button(), e->globalPosition().toPoint());
    emit cellClicked();
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* e)
{
    QTableView::mouseDoubleClickEvent(e);
    // Raised after the view has moved its cursor to the clicked cell, so GridEditing opens over
    // that cell.
    emit cellDoubleClicked();
}

} // namespace ui
