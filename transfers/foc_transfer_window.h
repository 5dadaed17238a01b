#pragma once
// Form15: the FOC site transfer note: moves lines of FOC gate passes from one site on to another.

#include "transfers/transfer_window.h"

#include <memory>

namespace Ui {
class Form15;
}

class Form15 : public transfers::TransferWindow {
    Q_OBJECT
public:
    explicit Form15(QWidget* parent = nullptr);
    ~Form15() override;

private:
    std::unique_ptr<Ui::Form15> ui;
};
