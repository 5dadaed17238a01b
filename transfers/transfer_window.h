#pragma once
// The window every site transfer note shares: Add New (number, transport details of the
// previous note, site lists), the two site look-ups, the item grid with its editors and
// the issued-line picker, the per-row quantity limits, Save, Cancel, Find and Close.
// Each kind's window (Form13, Form14, Form15) builds its controls from its own form and
// hands its descriptor to this base; the controls are found by the descriptor's names.

#include "data/exact.h"
#include "transfers/transfer_kind.h"
#include "transfers/transfer_notes.h"
#include "ui/window_variant.h"

#include <QWidget>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QAbstractButton;

namespace ui {
class FlexGrid;
class GridEditing;
class ListView;
} // namespace ui

namespace transfers {

class TransferWindow : public QWidget, public ui::VariantWindow {
    Q_OBJECT
public:
    const TransferKind& kind() const { return m_notes.kind(); }
    // The gate-pass type the notes are stored under, shown in the hidden type caption.
    // Unset, the window has no type.
    void setVariant(const ui::WindowVariant& variant) override;
    // What the picked issued line had left to move: the most the row may move; nullopt
    // when no line was picked into it.
    std::optional<exact::Dec> rowLimit(int row) const;

protected:
    explicit TransferWindow(const TransferKind& kind, QWidget* parent = nullptr);
    // Wires the controls of the form; the derived window calls it after building them.
    void init();

private:
    template <class T>
    T* control(const QString& name) const;
    int columnOf(Role role) const;
    QString cell(int row, Role role) const;
    void setCell(int row, Role role, const QString& text);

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
    void fillSite(QComboBox* combo, QLineEdit* name, QLineEdit* address, bool withPhone);

    QWidget* chooseEditor(int row, int col);
    void afterCommit(int row, int col);
    void openPicker();
    void takeLine(int row);
    void clearPick(int row, bool wholeRow);
    void openQtyEditor();
    void commitQty(int row);
    void hidePicker();
    void commitPickerAndQty(int row);
    void commitAll();

    TransferNote readNote() const;

    TransferNotes m_notes;
    std::optional<ui::PassType> m_passType;
    ui::FlexGrid* m_grid = nullptr;
    ui::ListView* m_picker = nullptr;
    ui::GridEditing* m_editing = nullptr;
    QLineEdit* m_qtyEditor = nullptr;
    QComboBox* m_codeEditor = nullptr;
    QWidget* m_frame = nullptr;
    // The gate-pass line behind each grid row, kept with the row when rows move.
    std::vector<std::optional<Source>> m_sources;
    std::vector<IssuedLine> m_pickerLines;
    int m_pickerRow = -1;
    int m_qtyRow = -1;
    QString m_codeBefore;
    QString m_descriptionBefore;
};

} // namespace transfers
