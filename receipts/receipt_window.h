#pragma once
// The window every material receipt shares: modes (idle, add, edit), numbering, the
// receipt code and purchase-order pick, the item grid with its cell editors and the
// copy of order lines, duty spreading, the saves, the look-ups, Find and print-last.
// A receipt window sets up its Designer form, hands its controls by role to
// setUpReceiptWindow() in a ReceiptControls, and names its differences in a
// ReceiptWindowKind.

#include "receipts/receipt_engine.h"
#include "receipts/receipt_window_kind.h"
#include "ui/edit_mode.h"
#include "ui/window_variant.h"

#include <QSet>
#include <QWidget>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QToolButton;

namespace ui {
class FlexGrid;
class GridEditing;
class ListView;
template <class Line> class TypedLineModel;
} // namespace ui

namespace receipts {

// The item grid's lines: one ReceiptLine a row, each column showing the field of its role.
using ReceiptLineModel = ui::TypedLineModel<ReceiptLine>;

// The controls of a receipt window, by their role. Optional ones (a window without a
// purchase order, duties or hidden captions) stay null.
struct ReceiptControls {
    QToolButton *addNew = nullptr, *edit = nullptr, *cancelNew = nullptr, *cancelEdit = nullptr, *saveNew = nullptr,
                *saveEdit = nullptr, *find = nullptr, *printLast = nullptr, *close = nullptr;
    QFrame* frame = nullptr;
    QLabel* numberLabel = nullptr; // "MRN No.", handed to the search window
    QLabel* loadedGeno = nullptr;  // the G.E. No. as loaded (hidden)
    QLabel* origin = nullptr;      // shows the origin the window is opened as (hidden)
    ui::FlexGrid* grid = nullptr;
    ui::ListView* orderLines = nullptr;
    ui::ListView* received = nullptr;
    QComboBox *codeEditor = nullptr, *descriptionEditor = nullptr;
    QLineEdit* textEditor = nullptr;
    QComboBox* siteEditor = nullptr;   // a grid with a site column
    QComboBox* statusEditor = nullptr; // a grid with an OK / FAULTY column
    QComboBox* siteList = nullptr;     // a receipt from a site: its list of site ids
    QComboBox* siteAddress = nullptr;  //   and the address the pick fills
    QComboBox *receiptCode = nullptr, *orderNo = nullptr;
    QComboBox* supplierList = nullptr; // the supplier picked from a list
    QComboBox* phase = nullptr;
    QLineEdit *sno = nullptr, *mrnno = nullptr;
    QLineEdit *supplierName = nullptr, *supplierAddress = nullptr, *orderDate = nullptr, *currency = nullptr;
    QLineEdit *totalAmount = nullptr, *totalIncTaxes = nullptr;
    // Header boxes by the header-table column they are stored in.
    std::vector<std::pair<QString, QWidget*>> headerBoxes;
    // Key boxes: Enter in one of them, in edit mode, looks a stored receipt up.
    std::vector<std::pair<QLineEdit*, LookupKey>> keyBoxes;
};

class ReceiptWindow : public QWidget, public ui::VariantWindow {
    Q_OBJECT
public:
    ~ReceiptWindow() override;

    // The origin of the material a fresh receipt takes in: stored with its lots and
    // shown in the (hidden) origin caption. Unset, the lots carry no origin.
    void setVariant(const ui::WindowVariant& variant) override;

protected:
    ReceiptWindow(const ReceiptWindowKind& kind, QWidget* parent);
    // Takes the form's controls and runs the window's load.
    void setUpReceiptWindow(const ReceiptControls& controls);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    using Mode = ui::EditMode;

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
    void applyReceiptCode();
    void applyReceiptCodeLocks();
    void loadPurchaseOrder();
    void fillSupplier();
    void fillSiteList();
    void fillSiteAddress();
    void clearSite();
    void saveNew();
    void saveEdit();
    void finishSave(const std::function<SaveOutcome()>& save);
    void distributeDuties();
    void spreadAgain();
    const ReceiptKind& spreadingKind() const;
    std::vector<std::pair<QString, QLineEdit*>> totalBoxes() const;
    bool lookupsActive() const;
    bool entryTyped() const;
    void lookUp(LookupKey key, QLineEdit* box);
    void showStoredReceipt(const StoredReceipt& found);
    void showStoredPhase(const QString& stored);
    void forgetStoredPhase();
    void copyOrderLine();
    void computeValue();
    void valueFollows(int row);
    void refreshSuppliers();
    QWidget* chooseEditor(int row, int col);
    void descriptionCommitted(int row, const QString& text);

    int columnOf(ColumnRole field) const;
    ReceiptHeader readHeader() const;
    std::vector<ReceiptLine> readLines() const;
    void showRefusal(const Refusal& refusal);

    const ReceiptWindowKind& m_kind;
    ReceiptEngine m_engine;
    Mode m_mode = Mode::Idle;
    // The stored receipt as the last look-up found it: its lines and stock lots as
    // loaded, which the update checks against.
    std::optional<StoredReceipt> m_loaded;
    std::optional<ui::Origin> m_originValue;
    // The totals (by column) the clerk typed after the last spreading: the spreadings that
    // follow a line's change and the saves keep them; moving into Total Amount replaces them.
    QSet<QString> m_typedTotals;
    // The PHASE box shows a stored phase its list does not offer (m_addedPhase, added to
    // the list while the receipt is shown) or no phase at all.
    bool m_showsStoredPhase = false;
    QString m_addedPhase;

    ReceiptControls c;
    ReceiptLineModel* m_lines = nullptr; // the grid's, which owns them
    ui::GridEditing* m_editing = nullptr;
    QString m_lastStatus;
};

// The controls the fresh and free-of-charge forms share by name: buttons, grid and
// editors, the order and supplier boxes, the duties and the header boxes from the
// serial number to the receipt date. The receipt's kind says which duties are spread.
template <class Form> ReceiptControls freshLikeControls(Form& f)
{
    ReceiptControls c;
    c.addNew = f.Command2;
    c.edit = f.Command5;
    c.cancelNew = f.Command22;
    c.cancelEdit = f.Command1;
    c.saveNew = f.Command4;
    c.find = f.Command10;
    c.printLast = f.Command23;
    c.close = f.Command11;
    c.frame = f.Frame1;
    c.numberLabel = f.Label1;
    c.grid = f.MSFlexGrid1;
    c.codeEditor = f.Combo6;
    c.descriptionEditor = f.Combo10;
    c.textEditor = f.Text5;
    c.receiptCode = f.Combo7;
    c.orderNo = f.Combo5;
    c.sno = f.Text2;
    c.mrnno = f.Text4;
    c.supplierName = f.Text6;
    c.supplierAddress = f.Text7;
    c.orderDate = f.Text34;
    c.totalAmount = f.Text26;
    c.totalIncTaxes = f.Text25;
    c.headerBoxes = {{"sno", f.Text2},
                     {"geno", f.Text3},
                     {"mrnno", f.Text4},
                     {"order_no", f.Combo5},
                     {"order_date", f.Text34},
                     {"supplier_name", f.Text6},
                     {"supplier_address", f.Text7},
                     {"invoice_no", f.Text8},
                     {"invoice_date", f.Text1},
                     {"remarks", f.Text18},
                     {"received_code", f.Combo7},
                     {"form31_no", f.Text16},
                     {"custom_duty", f.Text9},
                     {"excise_duty", f.Text12},
                     {"cess_on_custom", f.Text20},
                     {"cess_on_excise", f.Text13},
                     {"upst", f.Text14},
                     {"cst", f.Text15},
                     {"total_value", f.Text26},
                     {"total_value_inc_tax", f.Text25},
                     {"pcustom_duty", f.Text11},
                     {"pexcise_duty", f.Text21},
                     {"pcess_on_custom", f.Text19},
                     {"pcess_on_excise", f.Text22},
                     {"pupst", f.Text23},
                     {"pcst", f.Text24},
                     {"rdate", f.Text10}};
    c.keyBoxes = {{f.Text16, LookupKey::FormNo},
                  {f.Text2, LookupKey::SNo},
                  {f.Text3, LookupKey::GeNo},
                  {f.Text4, LookupKey::MrnNo},
                  {f.Text8, LookupKey::InvoiceNo}};
    return c;
}

// The fresh forms' controls: the shared ones, the order lists, the hidden captions,
// phase, currency, lot number and transport.
template <class Form> ReceiptControls freshControls(Form& f)
{
    ReceiptControls c = freshLikeControls(f);
    c.saveEdit = f.Command3;
    c.loadedGeno = f.Label25;
    c.origin = f.Label28;
    c.orderLines = f.ListView1;
    c.received = f.ListView2;
    c.phase = f.Combo1;
    c.currency = f.Text17;
    c.headerBoxes.insert(c.headerBoxes.end(),
                         {{"receipt_currency", f.Text17},
                          {"oracle_lot_no", f.Text27},
                          {"phase", f.Combo1},
                          {"gr_no", f.Text28},
                          {"transporter", f.Text29},
                          {"vehicle_type", f.Text30}});
    return c;
}

} // namespace receipts
