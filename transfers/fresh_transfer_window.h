#pragma once
// Form13: the fresh site transfer note: moves lines of fresh gate passes from one site on to another.

#include "transfers/transfer_window.h"

#include <memory>

namespace Ui {
class Form13;
}

class Form13 : public transfers::TransferWindow {
    Q_OBJECT
public:
    explicit Form13(QWidget* parent = nullptr);
    ~Form13() override;

private:
    std::unique_ptr<Ui::Form13> ui;
};
