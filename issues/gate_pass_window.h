#pragma once
// What every gate-pass window does the same way, whatever its kind: the buttons and
// their modes, the number of a new pass, the company snapshot, the site pick, the load
// for editing (and the lock it holds), the item grid with its code, description,
// requested-quantity and quantity editors and its lot list, the saves and Find.
//
// A window class sets up its Designer form, hands the controls it names to attach()
// in a GatePassControls, and keeps only what its kind really adds (the fresh window's
// split into parts). The grid's columns are the kind's gridColumns; the engine does
// every check and save.

#include "issues/gate_pass_engine.h"
#include "ui/edit_mode.h"
#include "ui/line_model.h"
#include "ui/window_variant.h"

#include <QWidget>
#include <optional>
#include <set>
#include <utility>
#include <vector>

class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTimer;

namespace ui {
class FlexGrid;
class GridEditing;
class ListView;
} // namespace ui

namespace issues {

// The item grid's lines: each column shows the field of its role (the kind's
// gridColumns), and a line keeps beside them the lot it was picked from, what it may take
// and the transfer-note tag of the stored line it was loaded from.
using GatePassLineModel = ui::TypedLineModel<GatePassLine>;

// The controls of a gate-pass window, by their role. Optional ones may stay null.
struct GatePassControls {
    QAbstractButton *addNew = nullptr, *edit = nullptr, *cancelAdd = nullptr, *cancelEdit = nullptr, *find = nullptr,
                    *close = nullptr, *saveNew = nullptr, *saveEdit = nullptr;
    QWidget* frame = nullptr; // the entry area, enabled by Add New and Edit
    QLineEdit* number = nullptr;
    QLabel* type = nullptr;          // shows the gate-pass type text (hidden)
    QLabel* numberCaption = nullptr; // "NRGP No." / "RGP No."
    QLabel* title = nullptr;         // the window's heading, which names the type
    QComboBox* site = nullptr;
    QComboBox* requestedBy = nullptr;
    QLineEdit *siteName = nullptr, *siteAddress = nullptr;
    QLineEdit *contactPerson = nullptr, *contactNo = nullptr; // optional
    QWidget *issuedBy = nullptr, *issuedBy1 = nullptr, *phone = nullptr;
    ui::FlexGrid* grid = nullptr; // the item grid
    ui::ListView* lots = nullptr;
    QComboBox *codeEditor = nullptr, *descriptionEditor = nullptr;
    QLineEdit* qtyEditor = nullptr;
    QLineEdit* requestedEditor = nullptr; // optional: kinds with a RQTY column
    // One option button per stock mode, by the mode's code (none: the kind's only mode).
    std::vector<std::pair<QString, QRadioButton*>> modeOptions;
    // Header boxes by the header column they are stored in.
    std::vector<std::pair<QString, QWidget*>> headerBoxes;
};

// What the window shows that differs between kinds besides the engine's kind.
struct GatePassWindowKind {
    QString popup; // the grid's row popup ("flex3")
    // The lot list's columns: heading and the lot field shown.
    std::vector<std::pair<QString, ColumnRole>> lotColumns;
    // The grid columns whose Enter or double-click opens the lot list.
    std::set<ColumnRole> lotListColumns;
    // The requested-by entries for each company code; a code not listed gets `otherEntries`.
    std::vector<std::pair<QString, QStringList>> requestedByEntries;
    QStringList otherEntries;
    // The heading for each gate-pass type ("  NRGP (FRESH)", "   RGP (FRESH)").
    QString nrgpTitle;
    QString rgpTitle;
    // The site look-up runs at every change of the site box's text, typed or set, not
    // only at a pick from its list.
    bool siteLookUpOnTyping = false;
};

class GatePassWindow : public QWidget, public ui::VariantWindow {
    Q_OBJECT
public:
    GatePassWindow(const GatePassKind& kind, const GatePassWindowKind& windowKind, QWidget* parent);
    ~GatePassWindow() override;

    // The gate-pass type the window issues under (NRGP or RGP): its passes are stored and
    // numbered under it, and its heading, number caption and type caption show it.
    // Unset, the window has no type.
    void setVariant(const ui::WindowVariant& variant) override;
    void setPassType(ui::PassType type);

protected:
    using Mode = ui::EditMode;

    // Called by the window's constructor once its form is set up.
    void attach(const GatePassControls& controls);

    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // What a kind may add to or change in the shared steps.
    virtual void fillNewHeader(); // Add New: number, company, transport
    // The number a new pass of the window's type shows: the type's next, locked; open for
    // the first number of a type.
    virtual void numberNewPass();
    // The window was relabelled to another gate-pass type (not while a pass is loaded for
    // editing): a new pass takes that type's number.
    virtual void relabelled();
    virtual void afterReset() { }
    virtual void afterModeChange() { }
    virtual void firstRowChanged() { } // row 1's item or lot changed
    virtual void selectRequestedBy(const QString& stored);
    virtual bool addRowRefused() const { return false; }
    virtual SaveOutcome saveNewPass(const GatePassHeader& header, const std::vector<GatePassLine>& lines);
    virtual void afterSaveNew(qint64 number) { (void)number; }

    // Buttons.
    virtual void addNew();
    virtual void edit();
    void cancelAdd();
    void cancelEdit();
    void find();
    void saveNew();
    void saveEdit();
    void resetToIdle();
    void clearTextBoxes();
    void clearGrids();
    void initGrids(); // the grid's headings and widths
    void fillSites();
    void sitePicked();
    void siteTyped(bool listed);
    void showContact(const std::optional<Site>& site);
    void loadForEdit();
    void showHeldNumber();
    void showLoaded(const StoredPass& pass);
    void releaseHeldLock();
    void renewHeldLock();
    void modeChanged();

    // Item grid.
    int column(ColumnRole f) const; // -1 when the kind has no such column
    QWidget* chooseEditor(int row, int col);
    void editTypedQuantity();
    // Commits the open editor; false when the quantity typed was refused.
    bool commitEditor();
    void commitQuantity(int row, int col, const QString& typed);
    void showLots();
    void pickLot(int entry, int row);
    void codeTextChanged();
    void descriptionTextChanged();
    // Empties a line after its item code (after its description too when `keepDescription`).
    void emptyLineAfterItem(int row, bool keepDescription);

    GatePassHeader readHeader() const;
    std::vector<GatePassLine> readLines() const;
    QString type() const;
    QString modeCode() const;
    void showRefusal(const Refusal& r);

    GatePassControls c;
    GatePassLineModel* m_lines = nullptr; // the item grid's lines
    ui::GridEditing* m_editing = nullptr; // opens the grid's editors over their cells
    GatePassEngine m_engine;
    const GatePassWindowKind& m_windowKind;
    Mode m_mode = Mode::Idle;
    QString m_headerLst, m_headerCst, m_headerReg;
    std::vector<LotEntry> m_lots; // what the lot list lists
    // The pass this window loaded for editing (and holds the lock of, where its kind locks).
    std::optional<StoredPass> m_loaded;
    std::optional<ui::PassType> m_passType;
    // A type chosen while a pass is loaded for editing: the loaded pass keeps its own type
    // until the edit ends, and the window then takes this one.
    std::optional<ui::PassType> m_pendingType;
    QTimer* m_lockRenewal;          // renews the lock of m_loaded
    bool m_quantityRefused = false; // by the last commit of the quantity editor
};

} // namespace issues
