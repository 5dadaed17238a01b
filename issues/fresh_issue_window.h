#pragma once
// Form12: the fresh issue window, a gate pass (NRGP or RGP, the type it is opened as)
// issuing fresh lots, lots of cannibalised parts, or one fresh item split into its
// parts. A gate-pass window (gate_pass_window.h) of the fresh kind; what it
// adds is the split panel and the company snapshot and last number it keeps from its
// opening. Its controls are in fresh_issue_window.ui.

#include "issues/gate_pass_window.h"

#include <memory>

namespace Ui {
class Form12;
}

class Form12 : public issues::GatePassWindow {
    Q_OBJECT
public:
    explicit Form12(QWidget* parent = nullptr);
    ~Form12() override;

    // What the window runs each time it becomes the active window (public for the
    // main window's frame and for tests).
    void activated();

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

    void fillNewHeader() override;
    void afterReset() override;
    void afterModeChange() override;
    void firstRowChanged() override;
    void selectRequestedBy(const QString& stored) override;
    bool addRowRefused() const override;
    issues::SaveOutcome saveNewPass(const issues::GatePassHeader& header,
                                    const std::vector<issues::GatePassLine>& lines) override;
    void afterSaveNew(qint64 number) override;
    void numberNewPass() override;
    void relabelled() override;

private:
    // The split into parts.
    void withdrawSplit();
    void toggleParts();
    void partValueEntry();
    void confirmSplit();
    std::vector<issues::SplitPart> readParts() const;

    std::unique_ptr<Ui::Form12> ui;
    int m_tickedCount = 0;
    QString m_numberedType; // the type whose number a new pass shows
};
