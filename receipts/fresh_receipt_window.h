#pragma once
// Form10: the fresh (domestic) material receipt note. Its controls are in its form
// (fresh_receipt_window.ui); its work is the shared receipt window's.

#include "receipts/receipt_window.h"

#include <memory>

namespace Ui {
class Form10;
}

class Form10 : public receipts::ReceiptWindow {
    Q_OBJECT
public:
    explicit Form10(QWidget* parent = nullptr);
    ~Form10() override;

private:
    std::unique_ptr<Ui::Form10> ui;
};
