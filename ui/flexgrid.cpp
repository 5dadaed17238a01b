#include "ui/flexgrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

namespace ui {

FlexGrid::FlexGrid(QWidget* parent)
    : QTableWidget(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(20);
    setRowCount(2);
    setColumnCount(2);
    styleHeading();
    connect(this, &QTableWidget::currentCellChanged, this,
            [this](int r, int c, int previousRow, int) { onCurrentChanged(r, c, previousRow < 0); });
}

void FlexGrid::setRows(int n)
{
    n = std::max(n, 1);
    setRowCount(n);
    if (m_row >= n)
        m_row = n - 1;
    else if (m_row < 1 && n > 1 && currentRow() < 0)
        m_row = 1;      // the first data row, until the clerk places the cursor
    styleHeading();
}

void FlexGrid::setCols(int n)
{
    setColumnCount(std::max(n, 1));
    styleHeading();
}

QString FlexGrid::text(int r, int c) const
{
    const QTableWidgetItem* it = item(r, c);
    return it ? it->text() : QString();
}

void FlexGrid::setText(int r, int c, const QString& t)
{
    if (r < 0 || c < 0 || r >= rowCount() || c >= columnCount())
        return;
    QTableWidgetItem* it = item(r, c);
    if (!it) {
        it = new QTableWidgetItem;
        setItem(r, c, it);
        if (r == 0)
            styleHeading();
    }
    it->setText(t);
}

void FlexGrid::setCurrent(int r, int c)
{
    setCurrentCell(r, c);
    // setCurrentCell on the cell that is already current raises nothing.
    m_row = r;
    m_col = c;
}

void FlexGrid::onCurrentChanged(int r, int c, bool firstPlacement)
{
    if (r < 0 || c < 0)
        return;
    // The first click or key places the view's cursor: it counts as entering the cell
    // even on the starting cell.
    if (r == m_row && c == m_col && !firstPlacement)
        return;
    emit leaveCell();
    m_row = r;
    m_col = c;
    emit enterCell();
}

void FlexGrid::clearCells()
{
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            if (QTableWidgetItem* it = item(r, c))
                it->setText(QString());
}

void FlexGrid::removeRowAt(int r)
{
    if (r < 0 || r >= rowCount())
        return;
    const QSignalBlocker block(this);
    removeRow(r);
    const int last = std::max(0, rowCount() - 1);
    if (currentRow() >= 0) {
        m_row = std::clamp(currentRow(), 0, last);
        m_col = std::max(0, currentColumn());
    } else {
        // No cursor placed yet: stay on a data row.
        m_row = std::clamp(m_row, std::min(1, last), last);
    }
}

void FlexGrid::setColWidth(int c, int px)
{
    setColumnWidth(c, px);
}

QRect FlexGrid::cellGeometry(int r, int c) const
{
    const QRect inViewport = visualRect(model()->index(r, c));
    const QPoint topLeft = viewport()->mapTo(parentWidget() ? parentWidget() : const_cast<FlexGrid*>(this),
                                             inViewport.topLeft());
    return QRect(topLeft, inViewport.size());
}

void FlexGrid::setHeadings(const QStringList& texts, const QList<int>& widths)
{
    if (columnCount() < texts.size())
        setColumnCount(int(texts.size()));
    for (int c = 0; c < texts.size(); ++c)
        setText(0, c, texts.at(c));
    for (int c = 0; c < widths.size() && c < columnCount(); ++c)
        setColumnWidth(c, widths.at(c));
    styleHeading();
}

bool FlexGrid::rowIsEmpty(int r) const
{
    for (int c = 0; c < columnCount(); ++c)
        if (!text(r, c).trimmed().isEmpty())
            return false;
    return true;
}

void FlexGrid::styleHeading()
{
    if (rowCount() == 0)
        return;
    for (int c = 0; c < columnCount(); ++c) {
        QTableWidgetItem* it = item(0, c);
        if (!it) {
            it = new QTableWidgetItem;
            setItem(0, c, it);
        }
        it->setBackground(palette().button());
        it->setFlags(Qt::ItemIsEnabled);
        QFont f = it->font();
        f.setBold(true);
        it->setFont(f);
    }
}

void FlexGrid::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        emit keyPressed(Qt::Key_Return);
        e->accept();
        return;
    }
    QTableWidget::keyPressEvent(e);
    if (!e->text().isEmpty())
        emit keyPressed(e->key());
}

void FlexGrid::focusInEvent(QFocusEvent* e)
{
    // The view would place its cursor on the heading row; place it on the current cell.
    if (!currentIndex().isValid() && m_row < rowCount() && m_col < columnCount())
        setCurrentCell(m_row, m_col);
    QTableWidget::focusInEvent(e);
}

void FlexGrid::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::RightButton) {
        emit mouseDown(e->button(), e->globalPosition().toPoint());
        e->accept();
        return;
    }
    QTableWidget::mousePressEvent(e);
    emit mouseDown(e->button(), e->globalPosition().toPoint());
    emit cellClicked();
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* e)
{
    QTableWidget::mouseDoubleClickEvent(e);
    emit cellDoubleClicked();
}

} // namespace ui
