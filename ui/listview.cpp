/*
 * Wraps QTreeWidget as a flat, read-only, single-selection list of top-level text rows addressed
 * by index. Reads of a missing row return empty results. A right press only selects, and releases
 * and double-clicks on rows are passed on as signals.
 */
#include "ui/listview.h"

#include <QHeaderView>
#include <QMouseEvent>

namespace ui {

ListView::ListView(QWidget* parent)
    : QTreeWidget(parent)
{
    // Rows are never nested, so no expand decoration is drawn; with no edit triggers the texts
    // change only through addRow.
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAllColumnsShowFocus(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void ListView::setColumns(const QStringList& headings, const QList<int>& widths)
{
    setColumnCount(int(headings.size()));
    setHeaderLabels(headings);
    // Only the first widths.size() columns are sized; the rest keep their default width.
    for (int c = 0; c < widths.size(); ++c)
        setColumnWidth(c, widths.at(c));
}

void ListView::addRow(const QStringList& texts)
{
    addTopLevelItem(new QTreeWidgetItem(texts));
}

QString ListView::text(int row, int col) const
{
    const QTreeWidgetItem* it = topLevelItem(row);
    return it ? it->text(col) : QString();
}

QStringList ListView::rowTexts(int row) const
{
    QStringList out;
    if (const QTreeWidgetItem* it = topLevelItem(row))
        for (int c = 0; c < columnCount(); ++c)
            out << it->text(c);
    return out;
}

int ListView::selectedRow() const
{
    // The selection wins, then the current item, then -1.
    const auto sel = selectedItems();
    if (!sel.isEmpty())
        return indexOfTopLevelItem(sel.first());
    return currentItem() ? indexOfTopLevelItem(currentItem()) : -1;
}

void ListView::selectRow(int row)
{
    if (QTreeWidgetItem* it = topLevelItem(row)) {
        setCurrentItem(it);
        it->setSelected(true);
    }
}

void ListView::mousePressEvent(QMouseEvent* e)
{
    // The base handler never sees a right press; a press outside any row selects nothing.
    if (e->button() == Qt::RightButton) {
        if (QTreeWidgetItem* it = itemAt(e->position().toPoint()))
            selectRow(indexOfTopLevelItem(it));
        e->accept();
        return;
    }
    QTreeWidget::mousePressEvent(e);
}

void ListView::mouseReleaseEvent(QMouseEvent* e)
{
    QTreeWidget::mouseReleaseEvent(e);
    // Emitted after the base handling, for every button.
    emit mouseUp(e->button(), e->globalPosition().toPoint());
}

void ListView::mouseDoubleClickEvent(QMouseEvent* e)
{
    QTreeWidget::mouseDoubleClickEvent(e);
    // Only a double-click that lands on a row is reported.
    if (QTreeWidgetItem* it = itemAt(e->position().toPoint()))
        emit rowDoubleClicked(indexOfTopLevelItem(it));
}

} // namespace ui
