#pragma once
// Form10: the fresh (domestic) material receipt note. A thin window over the receipt
// engine: it reads its boxes and item grid into plain values, lets the engine check,
// save, update and find receipts, and shows the answers.

#include "receipts/receipt_engine.h"

#include <QWidget>
#include <optional>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QToolButton;

namespace ui {
class DateBox;
class FlexGrid;
class GridEditing;
class ListView;
} // namespace ui

class Form10 : public QWidget {
    Q_OBJECT
public:
    explicit Form10(QWidget* parent = nullptr);
    ~Form10() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    enum class Mode { Idle, Add, Edit };

    void buildControls();
    void initItemGrids();
    void clearTextBoxes();
    void clearLists();
    void clearGrids();
    void setMode(Mode mode);
    void returnToIdle();

    // Handlers.
    void addNew();
    void edit();
    void cancelNew();
    void cancelEdit();
    void find();
    void printLast();
    void receiptCodeClicked();
    void applyReceiptCodeLocks();
    void loadPurchaseOrder();
    void supplierClicked();
    void saveNew();
    void saveEdit();
    void distributeDuties();
    void lookUp(receipts::LookupKey key, QLineEdit* box);
    void showStoredReceipt(const receipts::StoredReceipt& found);
    void fillLoadedGrids(const receipts::StoredReceipt& found);
    void copyOrderLine();
    void computeValue();
    QWidget* chooseEditor(int row, int col);
    void descriptionCommitted(int row, const QString& text);

    receipts::ReceiptHeader readHeader() const;
    std::vector<receipts::ReceiptLine> readLines() const;
    void writeLine(ui::FlexGrid* grid, int row, const receipts::ReceiptLine& line);
    void showRefusal(const receipts::Refusal& refusal);

    receipts::ReceiptEngine m_engine;
    Mode m_mode = Mode::Idle;
    // 1 once Edit has been pressed, 0 after Add New: the received-so-far list of an
    // order then leaves out the receipt being edited.
    int m_receiptEditMode = 0;
    // The stored receipt as the last look-up found it: its lines and stock lots as
    // loaded, which the update checks against.
    std::optional<receipts::StoredReceipt> m_loaded;

    // Top strip.
    QToolButton* Command2 = nullptr;   // Add New
    QToolButton* Command5 = nullptr;   // Edit
    QToolButton* Command10 = nullptr;  // Find
    QToolButton* Command23 = nullptr;  // print the last receipt
    QToolButton* Command11 = nullptr;  // Close
    QFrame* Frame1 = nullptr;
    // Frame strip.
    QToolButton* Command22 = nullptr;  // cancel a new receipt
    QToolButton* Command1 = nullptr;   // cancel an edit
    QToolButton* Command4 = nullptr;   // save a new receipt
    QToolButton* Command3 = nullptr;   // save an edited receipt

    QLabel* Label1 = nullptr;          // "MRN No."
    QLabel* Label25 = nullptr;         // G.E. No. as loaded (hidden)
    QLabel* Label28 = nullptr;         // material origin, set by the main window (hidden)

    QLineEdit* Text2 = nullptr;        // S No.
    QLineEdit* Text3 = nullptr;        // G.E. No.
    QLineEdit* Text4 = nullptr;        // MRN No.
    QComboBox* Combo5 = nullptr;       // P.O. No.
    QLineEdit* Text34 = nullptr;       // P.O. Date
    QLineEdit* Text6 = nullptr;        // supplier name (hidden)
    QComboBox* Combo3 = nullptr;       // supplier list
    QLineEdit* Text7 = nullptr;        // supplier address
    QLineEdit* Text8 = nullptr;        // invoice no.
    ui::DateBox* Text1 = nullptr;      // invoice date
    QLineEdit* Text18 = nullptr;       // remarks
    QComboBox* Combo7 = nullptr;       // receipt code
    QLineEdit* Text16 = nullptr;       // Form No.
    ui::DateBox* Text10 = nullptr;     // receipt date
    QComboBox* Combo1 = nullptr;       // phase
    QLineEdit* Text28 = nullptr;       // GR No.
    QLineEdit* Text29 = nullptr;       // transporter
    QLineEdit* Text30 = nullptr;       // vehicle type
    QLineEdit* Text17 = nullptr;       // currency
    QLineEdit* Text27 = nullptr;       // Oracle lot no.
    // Duties: percent and amount boxes; totals.
    QLineEdit* Text11 = nullptr;
    QLineEdit* Text9 = nullptr;
    QLineEdit* Text19 = nullptr;
    QLineEdit* Text20 = nullptr;
    QLineEdit* Text23 = nullptr;
    QLineEdit* Text14 = nullptr;
    QLineEdit* Text21 = nullptr;
    QLineEdit* Text12 = nullptr;
    QLineEdit* Text22 = nullptr;
    QLineEdit* Text13 = nullptr;
    QLineEdit* Text24 = nullptr;
    QLineEdit* Text15 = nullptr;
    QLineEdit* Text26 = nullptr;       // Total Amount
    QLineEdit* Text25 = nullptr;       // Total Value Inc. Taxes

    ui::ListView* ListView1 = nullptr; // purchase-order lines
    ui::ListView* ListView2 = nullptr; // received against the order
    ui::FlexGrid* MSFlexGrid1 = nullptr;
    ui::GridEditing* m_editing = nullptr;
    QComboBox* Combo6 = nullptr;       // item code editor
    QComboBox* Combo10 = nullptr;      // description editor
    QLineEdit* Text5 = nullptr;        // quantity, unit price and unit editor

    // Header boxes by the fresh_receipt column they are stored in.
    std::vector<std::pair<QString, QWidget*>> m_headerBoxes;
};
