#pragma once

#include "masters/master_window.h"

#include <memory>

namespace Ui {
class Form20;
}

// Form20: the site master. Its shown frame adds sites with their addresses and
// contacts; the frame for SSA ids sits behind an option that is not offered. Deletes
// go through the main window's popup "c1b".
class Form20 : public masters::MasterWindow {
    Q_OBJECT
public:
    explicit Form20(QWidget* parent = nullptr);
    ~Form20() override;

private:
    void Option1_Click();
    void Option2_Click();
    void Command4_Click();
    void Command3_Click();
    void Command2_Click();
    void Command1_Click();
    void ddb_Click();

    std::unique_ptr<Ui::Form20> ui;
};
