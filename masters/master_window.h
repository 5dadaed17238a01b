#pragma once
// What the master and opening-stock windows share: list columns and filling, the popup
// delete of a list, the handling of a refused add, and the fixed-size child window that
// the masters open as. The controls themselves are described in each window's form.

#include "masters/master_store.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace ui {
class ListView;
}

namespace masters {

// Sets a list's columns; each gets its share of the list's width.
void setColumns(ui::ListView* list, const QStringList& headings, const QList<double>& shares);

// Empties a list and shows the rows.
void fillList(ui::ListView* list, const ListRows& rows);
// Empties a list and fills it from a query; a failure is shown and leaves it empty.
void refill(ui::ListView* list, const std::function<ListRows()>& query);

// A right-button release over a list that holds a row pops the named "Delete" menu of
// the main window; choosing its item runs `onDelete` while `owner` lives.
void popDeleteFrom(ui::ListView* list, const QString& menu, QWidget* owner, std::function<void()> onDelete);

// The popup's "Delete": removes the row shown selected in the list through `remove`,
// which reads the row's texts with `text(column)`; with no row selected it removes
// nothing. The row, and every listed row with the same texts in the columns read,
// leaves the list at once, and no other row is chosen in its place (the list has
// neither a selected nor a current row). A failure is shown and the list stays as it was.
void deleteSelected(ui::ListView* list, const std::function<void(const std::function<QString(int)>& text)>& remove);

// What the clerk reads before the reason of a database failure (ui::guarded); what was
// typed stays in the window.
inline const QString kChangeFailed = QStringLiteral("The database could not complete the change; nothing was stored.");

// Runs a master add and shows its refusal. True when the window should empty its
// boxes (stored, or refused as a duplicate); false after missing input or a failure,
// which keeps them (a busy file says so, as a document save does).
bool runAdd(const std::function<AddResult()>& add);

// A master window: a fixed-size child of the main window (its size comes from its
// form), placed at 2500, 500 twips, without minimise or maximise button; closing it
// ends it.
class MasterWindow : public QWidget {
    Q_OBJECT
public:
    explicit MasterWindow(QWidget* parent);
    ~MasterWindow() override;

    // "Done": closes the window (and the child frame that holds it).
    void unload();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool m_placed = false;
};

} // namespace masters
