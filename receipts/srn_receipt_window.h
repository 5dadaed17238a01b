#pragma once
// Form11: the site-return (SRN) receipt, each line OK or FAULTY stock. Its controls are in its form
// (srn_receipt_window.ui); its work is the shared receipt window's.

#include "receipts/receipt_window.h"

#include <memory>

namespace Ui {
class Form11;
}

class Form11 : public receipts::ReceiptWindow {
    Q_OBJECT
public:
    explicit Form11(QWidget* parent = nullptr);
    ~Form11() override;

private:
    std::unique_ptr<Ui::Form11> ui;
};
