#pragma once
// Form101: the fresh receipt of imported material, with a receiving site per line.
// Its controls are in its form (imported_receipt_window.ui); its work is the shared
// receipt window's.

#include "receipts/receipt_window.h"

#include <memory>

namespace Ui {
class Form101;
}

class Form101 : public receipts::ReceiptWindow {
    Q_OBJECT
public:
    explicit Form101(QWidget* parent = nullptr);
    ~Form101() override;

private:
    std::unique_ptr<Ui::Form101> ui;
};
