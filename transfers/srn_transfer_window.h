#pragma once
// Form14: the SRN site transfer note: moves lines of SRN gate passes (OK or FAULTY stock) on to another site.

#include "transfers/transfer_window.h"

#include <memory>

namespace Ui {
class Form14;
}

class Form14 : public transfers::TransferWindow {
    Q_OBJECT
public:
    explicit Form14(QWidget* parent = nullptr);
    ~Form14() override;

private:
    std::unique_ptr<Ui::Form14> ui;
};
