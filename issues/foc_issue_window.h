#pragma once
// Form3: the FOC issue window, a gate pass (NRGP or RGP, as the main window's captions
// say) issuing free-of-charge stock with its prices. A gate-pass window
// (gate_pass_window.h) of the FOC kind; its controls are in foc_issue_window.ui.

#include "issues/gate_pass_window.h"

#include <memory>

namespace Ui {
class Form3;
}

class Form3 : public issues::GatePassWindow {
    Q_OBJECT
public:
    explicit Form3(QWidget* parent = nullptr);
    ~Form3() override;

private:
    std::unique_ptr<Ui::Form3> ui;
};
