#pragma once
// Form12: the fresh issue window, a gate pass (NRGP or RGP, as the main window's
// captions say) issuing fresh lots, lots of cannibalised parts, or one fresh item split
// into its parts. A thin window over the gate-pass engine: it reads its boxes and item
// grid into plain values, lets the engine list, check, save, lock and load, and shows
// the answers. Its controls are in fresh_issue_window.ui.

#include "issues/gate_pass_engine.h"

#include <QWidget>
#include <memory>
#include <optional>

namespace Ui {
class Form12;
}
class QComboBox;
class QLineEdit;

class Form12 : public QWidget {
    Q_OBJECT
public:
    explicit Form12(QWidget* parent = nullptr);
    ~Form12() override;

    // What the window runs each time it becomes the active window (public for the
    // main window's frame and for tests).
    void activated();

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    enum class Mode { Idle, Add, Edit };

    // Buttons.
    void addNew();
    void edit();
    void cancelAdd();
    void cancelEdit();
    void find();
    void saveNew();
    void saveEdit();
    void resetToIdle();
    void clearTextBoxes();
    void clearGrids();
    void initIssueGrids();
    void fillSites();

    // Header.
    void sitePicked();
    void loadForEdit();
    void showLoaded(const issues::StoredPass& pass);
    void releaseHeldLock();

    // Stock mode and split.
    QString modeCode() const;
    void modeChanged();
    void withdrawSplit();
    void viewItemsClicked();
    void partValueEntry();
    void confirmSplit();
    std::vector<issues::SplitPart> readParts() const;

    // Item grid.
    void openCellEditor();
    void gridClicked();
    void openEditor(QWidget* editor, int col);
    bool leaveCell();
    void commitList(QComboBox* editor, int col, int row);
    void commitCode(int row);
    void commitDescription(int row);
    void commitRequested(int row);
    bool commitQuantity(int row);
    void showLots();
    void pickLot(int entry, int row);
    void codeTextChanged();
    void descriptionTextChanged();
    void clearRowData(int row);

    issues::GatePassHeader readHeader() const;
    std::vector<issues::GatePassLine> readLines() const;
    QString type() const;
    void showRefusal(const issues::Refusal& r);

    std::unique_ptr<Ui::Form12> ui;
    issues::GatePassEngine m_engine;
    Mode m_mode = Mode::Idle;
    int m_editMode = 0;
    int m_editColumn = 9;
    int m_tickedCount = 0;
    QString m_headerLst, m_headerCst, m_headerReg;
    std::vector<issues::LotEntry> m_lots;       // what ListView1 lists
    // The pass this window loaded for editing and holds the lock of.
    std::optional<issues::StoredPass> m_loaded;
    // Boxes by the header column they are stored in.
    std::vector<std::pair<QString, QWidget*>> m_headerBoxes;
    bool m_committing = false;
};
