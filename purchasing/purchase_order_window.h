#pragma once
// Form1: the purchase-order window. Enters new orders, finds a stored order by its
// number as the clerk types it, shows it and saves it back edited.

#include "purchasing/purchase_orders.h"
#include "ui/line_model.h"

#include <QWidget>
#include <memory>

namespace ui {
class GridEditing;
}

namespace Ui {
class Form1;
}

namespace purchasing {

// The order grid's lines, each an OrderLine.
using OrderLineModel = ui::TypedLineModel<OrderLine>;

class Form1 : public QWidget {
    Q_OBJECT
public:
    explicit Form1(QWidget* parent = nullptr);
    ~Form1() override;

    // Lays out the grid's columns and writes its headings; rows stay as they are.
    void InitOrderGrid();
    // Fills the window from the stored order named in Combo3 (search mode only).
    void LoadStoredOrder();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void connectEvents();

    void addRecord();
    void undo();
    void searchOrUndoSearch();
    void saveNew();
    void saveEdit();

    void emptyWindow();
    void fillOrderNumbers();
    void setCurrency(const QString& currency);
    Order readOrder(const QString& orderNo) const;
    bool inSearchMode() const;

    // Grid cell editing and amounts.
    void openCellEditor(bool byDoubleClick);
    // Works a grid row's AMOUNT out from its QTY and PRICE: whenever the clerk changes
    // either, and on a click or Enter on AMOUNT. A stored order's lines show their stored
    // amounts until then.
    void computeLineAmount(int row);
    void computeTotals();
    void gridRightPressed(Qt::MouseButton button, const QPoint& globalPos);

    bool showOutcome(const Outcome& outcome);
    // Writes the open cell editor before a save; false when it holds no date to write.
    bool commitEditors();

    OrderLineModel* m_lines = nullptr; // MSFlexGrid1's lines
    ui::GridEditing* m_editing = nullptr;
    bool m_loading = false;
    QString m_needByDate;         // what the need-by date editor shows when it opens on an empty cell
    QString m_needByDateOpened;   // what it showed when it last opened
    QString m_supplierPicked;     // the supplier as picked from the list ("" when typed)
    std::optional<Order> m_found; // the stored order as the look-up found it

    std::unique_ptr<Ui::Form1> ui;
};

} // namespace purchasing
