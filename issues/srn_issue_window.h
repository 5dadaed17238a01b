#pragma once
// Form9: the SRN issue window, a gate pass (NRGP or RGP, as the main window's captions
// say) issuing site-return stock, OK or FAULTY. A gate-pass window
// (gate_pass_window.h) of the SRN kind; its controls are in srn_issue_window.ui.

#include "issues/gate_pass_window.h"

#include <memory>

namespace Ui {
class Form9;
}

class Form9 : public issues::GatePassWindow {
    Q_OBJECT
public:
    explicit Form9(QWidget* parent = nullptr);
    ~Form9() override;

private:
    std::unique_ptr<Ui::Form9> ui;
};
