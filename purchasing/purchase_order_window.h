#pragma once
// Form1: the purchase-order window. Enters new orders, finds a stored order by its
// number as the clerk types it, shows it and saves it back edited.

#include "purchasing/purchase_orders.h"

#include <QWidget>

class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace ui {
class DateBox;
class FlexGrid;
class GridEditing;
} // namespace ui

namespace purchasing {

class Form1 : public QWidget {
    Q_OBJECT
public:
    explicit Form1(QWidget* parent = nullptr);

    // The window's controls, each with the objectName of its member.
    QFrame* Frame3;
    QLabel* Label46;
    QLabel* Label45;
    QLabel* Label36;
    QLabel* Label44;
    QLabel* Label40;
    QLabel* Label43;
    QLabel* Label38;
    QLabel* Label1;
    QLabel* Label48;
    QLabel* Label47;
    QLineEdit* Text31;          // order number of a new order
    QComboBox* Combo3;          // order number in search mode
    ui::DateBox* Text3;         // order date
    QComboBox* Combo1;          // currency
    QComboBox* Combo4;          // supplier name
    QPlainTextEdit* Text1;      // supplier address
    QLineEdit* Text32;          // total amount
    QLineEdit* Text33;          // total value including taxes
    ui::FlexGrid* MSFlexGrid1;  // item lines
    QComboBox* Combo2;          // cell editor: item code
    QComboBox* Combo10;         // cell editor: description
    QLineEdit* Text2;           // cell editor: unit, quantity, price
    QDateEdit* DTPicker2;       // cell editor: need-by date
    QPushButton* Command21;     // Save
    QPushButton* Command3;      // Undo
    QPushButton* Command16;     // Add Record
    QPushButton* Command20;     // Edit
    QPushButton* Command18;     // Search / Undo Search
    QPushButton* Command17;     // Close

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
    void computeLineAmount(int row);
    void computeTotals();
    void gridRightPressed(Qt::MouseButton button, const QPoint& globalPos);

    bool showOutcome(const Outcome& outcome);

    ui::GridEditing* m_editing = nullptr;
    bool m_loading = false;
};

} // namespace purchasing
