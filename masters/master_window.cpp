#include "masters/master_window.h"

#include "data/sql.h"
#include "ui/flexgrid.h"
#include "ui/listview.h"
#include "ui/messages.h"
#include "ui/refusal.h"
#include "ui/shell.h"
#include "ui/teardown.h"

#include <QMdiSubWindow>
#include <QPointer>

namespace masters {

void setColumns(ui::ListView* list, const QStringList& headings, const QList<double>& shares)
{
    QList<int> widths;
    for (double share : shares)
        widths << int(list->width() * share);
    list->setColumns(headings, widths);
}

void fillList(ui::ListView* list, const ListRows& rows)
{
    list->clearRows();
    for (const QStringList& r : rows)
        list->addRow(r);
}

void popDeleteFrom(ui::ListView* list, const QString& menu, QWidget* owner, std::function<void()> onDelete)
{
    QObject::connect(list, &ui::ListView::mouseUp, owner,
                     [list, menu, owner, onDelete](Qt::MouseButton button, const QPoint& globalPos) {
                         if (button != Qt::RightButton || list->count() == 0)
                             return;
                         QPointer<QWidget> alive(owner);
                         ui::popups().popDelete(
                             menu,
                             [alive, onDelete] {
                                 if (alive)
                                     onDelete();
                             },
                             globalPos);
                     });
}

void refill(ui::ListView* list, const std::function<ListRows()>& query)
{
    list->clearRows();
    ui::guarded([&] { fillList(list, query()); }, kChangeFailed);
}

bool runAdd(const std::function<AddResult()>& add)
{
    AddResult r;
    if (!ui::guardedSave([&] { r = add(); }, kChangeFailed))
        return false;
    if (r)
        ui::show(*r);
    // A name already there ends the add as done (error); a missing value keeps it open.
    return !r || r->icon == ui::Icon::Error;
}

void deleteSelected(ui::ListView* list, const std::function<void(const std::function<QString(int)>& text)>& remove)
{
    // Only a row shown selected is the clerk's choice: the list's current row alone
    // (where Tab into the list, or a click on its empty part, leaves it) is none.
    const QList<QTreeWidgetItem*> chosen = list->selectedItems();
    const int row = chosen.isEmpty() ? -1 : list->indexOfTopLevelItem(chosen.first());
    if (row >= 0) {
        // The columns the delete was keyed on: every listed row with the same texts
        // there was deleted with it and leaves the list.
        QList<int> keyColumns;
        ui::guarded(
            [&] {
                remove([&](int column) {
                    if (!keyColumns.contains(column))
                        keyColumns << column;
                    return list->text(row, column);
                });
                QStringList key;
                for (int c : keyColumns)
                    key << list->text(row, c);
                for (int r = list->count() - 1; r >= 0; --r) {
                    QStringList texts;
                    for (int c : keyColumns)
                        texts << list->text(r, c);
                    if (texts == key)
                        delete list->takeTopLevelItem(r);
                }
                // Taking the chosen row makes the view choose its neighbour; that row is
                // not the clerk's choice, so a further Delete must find none.
                list->setCurrentItem(nullptr);
                list->clearSelection();
            },
            kChangeFailed);
    }
    list->viewport()->update();
}

MasterWindow::~MasterWindow()
{
    ui::silenceForTeardown(this);
}

MasterWindow::MasterWindow(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
}

void MasterWindow::unload()
{
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->close();
    else
        close();
}

void MasterWindow::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_placed)
        return;
    m_placed = true;
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->move(ui::tw(2500), ui::tw(500));
}

} // namespace masters
