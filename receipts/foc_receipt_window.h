#pragma once
// Form2: the free-of-charge material receipt note. Its controls are in its form (foc_receipt_window.ui); its work is
// the shared receipt window's.

#include "receipts/receipt_window.h"

#include <memory>

namespace Ui {
class Form2;
}

class Form2 : public receipts::ReceiptWindow {
    Q_OBJECT
public:
    explicit Form2(QWidget* parent = nullptr);
    ~Form2() override;

private:
    std::unique_ptr<Ui::Form2> ui;
};
