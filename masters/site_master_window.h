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
    void showSsaFrame();
    void showSiteFrame();
    void storeSite();
    void showSites();
    void storeSsa();
    void showSsas();
    void deleteChosen();

    std::unique_ptr<Ui::Form20> ui;
};
