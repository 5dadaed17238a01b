#pragma once

#include "masters/master_window.h"

#include <memory>

namespace Ui {
class Form19;
}

// Form19: the item master. Its shown frame adds item descriptions with their units
// under an item code; the frame for bare item codes sits behind an option that is not
// offered. Deletes go through the main window's popup "c1a".
class Form19 : public masters::MasterWindow {
    Q_OBJECT
public:
    explicit Form19(QWidget* parent = nullptr);
    ~Form19() override;

private:
    void showCodeFrame();
    void showDescriptionFrame();
    void storeDescription();
    void showDescriptions();
    void storeCode();
    void showCodes();
    void deleteChosen();

    // Empties the code box's list and fills it with the stored item codes.
    void fillCodes();

    std::unique_ptr<Ui::Form19> ui;
    // The code the description list was last filled for; a delete from the list acts on
    // it, whatever the code box holds since.
    QString m_descriptionsCode;
};
