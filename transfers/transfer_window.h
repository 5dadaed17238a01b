#pragma once
// The window every site transfer note shares: Add New (number, transport details of the
// previous note, site lists), the two site look-ups, the item grid with its editors and
// the issued-line picker, the per-row quantity limits, Save, Cancel, Find and Close.
// Each kind's window (Form13, Form14, Form15) sets up its own Designer form, names its
// window kind and hands its controls by role to init() in a TransferControls.

#include "data/exact.h"
#include "transfers/transfer_kind.h"
#include "transfers/transfer_window_kind.h"
#include "transfers/transfer_notes.h"
#include "ui/line_model.h"
#include "ui/window_variant.h"

#include <QPersistentModelIndex>
#include <QWidget>
#include <array>
#include <optional>
#include <utility>
#include <vector>

class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace ui {
class FlexGrid;
class GridEditing;
class ListView;
} // namespace ui

namespace transfers {

// The lines behind a transfer note's item grid, each with the gate-pass line it was
// picked from.
using TransferLineModel = ui::TypedLineModel<TransferLine>;

// The controls of a transfer note window, by their role. Optional ones may stay null.
struct TransferControls {
    QAbstractButton *addNew = nullptr, *cancel = nullptr, *save = nullptr, *find = nullptr, *close = nullptr;
    QWidget* frame = nullptr; // the entry area, enabled by Add New
    QLabel* type = nullptr;   // shows the gate-pass type text (hidden)
    ui::FlexGrid* grid = nullptr;
    ui::ListView* picker = nullptr; // the issued lines of a row's item
    QComboBox *codeEditor = nullptr, *descriptionEditor = nullptr;
    QLineEdit* rqtyEditor = nullptr; // optional: kinds whose RQTY is typed
    QLineEdit* qtyEditor = nullptr;
    QLineEdit* number = nullptr;
    QComboBox *by = nullptr, *to = nullptr; // Transfer By and Transfer To sites
    QLineEdit *byName = nullptr, *byAddress = nullptr, *toName = nullptr, *toAddress = nullptr;
    QLineEdit* phone = nullptr; // optional: the receiving site's phone
    QComboBox* requestedBy = nullptr;
    QRadioButton *ok = nullptr, *faulty = nullptr; // kinds whose lines carry a status
    std::array<QLabel*, 3> companyTexts{};         // the company's LST, CST and registration
    // Header boxes (text box, combo box or label) by the header column they are stored in.
    std::vector<std::pair<QString, QWidget*>> headerBoxes;
    // The seven transport boxes the previous note prefills, in the order of its columns.
    std::vector<QLineEdit*> transportBoxes;
};

class TransferWindow : public QWidget, public ui::VariantWindow {
    Q_OBJECT
public:
    ~TransferWindow() override;
    const TransferKind& kind() const { return m_notes.kind(); }
    const TransferWindowKind& windowKind() const { return m_windowKind; }
    // The gate-pass type the notes are stored under, shown in the hidden type caption.
    // Unset, the window has no type.
    void setVariant(const ui::WindowVariant& variant) override;
    // The grid's lines (model row r is grid row r + 1).
    const TransferLineModel& lines() const { return *m_lines; }
    // What the picked issued line had left to move: the most the row may move; nullopt
    // when no line was picked into it.
    std::optional<exact::Dec> rowLimit(int row) const;

protected:
    explicit TransferWindow(const TransferWindowKind& kind, QWidget* parent = nullptr);
    // Wires the controls of the form; the derived window calls it once its form is set up.
    void init(const TransferControls& controls);

private:
    int columnOf(ColumnRole role) const;
    // The line of grid row `row` (from 1).
    const TransferLine& line(int row) const { return m_lines->line(row - 1); }

    QString noteType() const;
    QString bySite() const;
    QString status() const;

    void layOutGrid();
    void clearGrid();
    void clearTextBoxes();
    void setEntry(bool entry);

    void addNew();
    void cancel();
    void save();
    void find();
    // Empties the site's name and address (and phone) and, for a listed id, fills them.
    void fillSite(QComboBox* combo, QLineEdit* name, QLineEdit* address, bool withPhone, bool listed = true);

    QWidget* chooseEditor(int row, int col);
    void afterCommit(int row, int col);
    void openPicker();
    void takeLine(int row);
    void clearPick(int row, bool wholeRow);
    bool mayRetypeQty(int row) const;
    void openQtyEditor();
    bool qtyAccepted(int row, const QString& typed) const;
    void qtyCommitted(int row);
    void hidePicker();
    void dropPicker();
    void commitAll();

    TransferNote readNote() const;

    const TransferWindowKind& m_windowKind;
    TransferNotes m_notes;
    TransferControls c;
    std::optional<ui::PassType> m_passType;
    ui::GridEditing* m_editing = nullptr;
    TransferLineModel* m_lines = nullptr;
    std::vector<IssuedLine> m_pickerLines;
    // The line the picker was opened for; it follows the line while rows move.
    QPersistentModelIndex m_pickerLine;
    QString m_codeBefore;
    QString m_descriptionBefore;
};

// The controls of the fresh and FOC windows, whose forms share their names but for the
// date box.
template <class Form> TransferControls freshLikeControls(Form& f, QLineEdit* dateBox)
{
    TransferControls c;
    c.addNew = f.Command2;
    c.cancel = f.Command22;
    c.save = f.Command4;
    c.find = f.Command10;
    c.close = f.Command11;
    c.frame = f.Frame1;
    c.type = f.Label8;
    c.grid = f.MSFlexGrid1;
    c.picker = f.ListView1;
    c.codeEditor = f.Combo3;
    c.descriptionEditor = f.Combo7;
    c.qtyEditor = f.Text49;
    c.number = f.Text11;
    c.by = f.Combo2;
    c.byName = f.Text3;
    c.byAddress = f.Text4;
    c.to = f.Combo5;
    c.toName = f.Text8;
    c.toAddress = f.Text10;
    c.requestedBy = f.Combo1;
    c.companyTexts = {f.Label7_0, f.Label7_1, f.Label7_2};
    c.headerBoxes = {
        {"stn_no", f.Text11},       {"issued_date", dateBox},    {"issued_time", f.Text12},  {"issued_by1", f.Text3},
        {"issued_by2", f.Text4},    {"bilty_no", f.Text5},       {"requested_by", f.Combo1}, {"chalan_no", f.Text9},
        {"req_date", f.Text13},     {"no_of_boxes", f.Text20},   {"site_id", f.Combo5},      {"site_name", f.Text8},
        {"site_address", f.Text10}, {"vehicle_no", f.Text16},    {"vehicle_type", f.Text17}, {"driver_name", f.Text18},
        {"transporter", f.Text26},  {"mat_issued_by", f.Text25}, {"remarks", f.Text15},      {"form_info", f.Text14},
        {"type", f.Label8},         {"phone", f.Text6},          {"req_no", f.Text1},        {"approx", f.Text7},
        {"issued_by", f.Combo2},    {"lst", f.Label7_0},         {"cst", f.Label7_1},        {"reg", f.Label7_2}};
    c.transportBoxes = {f.Text16, f.Text17, f.Text18, f.Text26, f.Text25, f.Text15, f.Text14};
    return c;
}

} // namespace transfers
