#pragma once
// The window every material receipt shares: modes (idle, add, edit), numbering, the
// receipt code and purchase-order pick, the item grid with its cell editors and the
// copy of order lines, duty spreading, the saves, the look-ups, Find and print-last.
// A receipt window describes its controls in its form, calls setUpReceiptWindow() once
// the form is set up, and names its differences in a ReceiptWindowKind.

#include "receipts/receipt_engine.h"
#include "receipts/receipt_window_kind.h"
#include "ui/window_variant.h"

#include <QWidget>
#include <functional>
#include <optional>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QToolButton;

namespace ui {
class FlexGrid;
class GridEditing;
class ListView;
} // namespace ui

namespace receipts {

class ReceiptWindow : public QWidget, public ui::VariantWindow {
    Q_OBJECT
public:
    ~ReceiptWindow() override;

    // The origin of the material a fresh receipt takes in: stored with its lots and
    // shown in the (hidden) origin caption. Unset, the lots carry no origin.
    void setVariant(const ui::WindowVariant& variant) override;

protected:
    ReceiptWindow(const ReceiptWindowKind& kind, QWidget* parent);
    // Finds the form's controls by their names and runs the window's load.
    void setUpReceiptWindow();

    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    enum class Mode { Idle, Add, Edit };

    template <class T>
    T* control(const QString& name) const;
    void connectControls();
    void initItemGrid();
    void clearTextBoxes();
    void clearLists();
    void clearGrid();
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
    void fillSiteList();
    void siteClicked();
    void clearSite();
    void saveNew();
    void saveEdit();
    void finishSave(const std::function<SaveOutcome()>& save);
    void distributeDuties();
    void lookUp(LookupKey key, QLineEdit* box);
    void showStoredReceipt(const StoredReceipt& found);
    void copyOrderLine();
    void computeValue();
    void valueFollows(int row);
    void refreshSuppliers();
    QWidget* chooseEditor(int row, int col);
    void descriptionCommitted(int row, const QString& text);

    int columnOf(LineField field) const;
    ReceiptHeader readHeader() const;
    std::vector<ReceiptLine> readLines() const;
    void writeLine(int row, const ReceiptLine& line);
    void showRefusal(const Refusal& refusal);

    const ReceiptWindowKind& m_kind;
    ReceiptEngine m_engine;
    Mode m_mode = Mode::Idle;
    // 1 once Edit has been pressed, 0 after Add New: the received-so-far list of an
    // order then leaves out the receipt being edited.
    int m_receiptEditMode = 0;
    // The stored receipt as the last look-up found it: its lines and stock lots as
    // loaded, which the update checks against.
    std::optional<StoredReceipt> m_loaded;
    std::optional<ui::Origin> m_originValue;

    QToolButton* m_addNew = nullptr;
    QToolButton* m_edit = nullptr;
    QToolButton* m_cancelNew = nullptr;
    QToolButton* m_cancelEdit = nullptr;
    QToolButton* m_saveNew = nullptr;
    QToolButton* m_saveEdit = nullptr;
    QToolButton* m_find = nullptr;
    QToolButton* m_printLast = nullptr;
    QToolButton* m_close = nullptr;
    QFrame* m_frame = nullptr;
    QLabel* m_numberLabel = nullptr;
    QLabel* m_loadedGeno = nullptr;
    QLabel* m_origin = nullptr;
    QLineEdit* m_sno = nullptr;
    QLineEdit* m_mrnno = nullptr;
    QComboBox* m_receiptCode = nullptr;
    QComboBox* m_orderNo = nullptr;
    QComboBox* m_supplierList = nullptr;
    QComboBox* m_phase = nullptr;
    QLineEdit* m_supplierName = nullptr;
    QLineEdit* m_supplierAddress = nullptr;
    QLineEdit* m_orderDate = nullptr;
    QLineEdit* m_currency = nullptr;
    QLineEdit* m_totalAmount = nullptr;
    QLineEdit* m_totalIncTaxes = nullptr;
    ui::ListView* m_orderLines = nullptr;
    ui::ListView* m_received = nullptr;
    ui::FlexGrid* m_grid = nullptr;
    ui::GridEditing* m_editing = nullptr;
    QComboBox* m_codeEditor = nullptr;
    QComboBox* m_descriptionEditor = nullptr;
    QLineEdit* m_textEditor = nullptr;
    QComboBox* m_siteEditor = nullptr;
    QComboBox* m_statusEditor = nullptr;
    QString m_lastStatus;
    QComboBox* m_siteList = nullptr;
    QComboBox* m_siteAddress = nullptr;
    std::vector<std::pair<QString, QWidget*>> m_headerBoxes;
    std::vector<std::pair<QLineEdit*, LookupKey>> m_keyBoxes;
};

} // namespace receipts
