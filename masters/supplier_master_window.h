#pragma once

#include "masters/master_window.h"

#include <memory>

namespace Ui {
class Form17;
}

// Form17: the supplier master. Adds suppliers one at a time, lists them on request and
// deletes the one chosen in the list through the main window's popup "sm1".
class Form17 : public masters::MasterWindow {
    Q_OBJECT
public:
    explicit Form17(QWidget* parent = nullptr);
    ~Form17() override;

private:
    void storeSupplier();
    void showSuppliers();
    void deleteChosen();

    std::unique_ptr<Ui::Form17> ui;
};
