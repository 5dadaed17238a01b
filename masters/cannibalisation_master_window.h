#pragma once

#include "masters/master_window.h"

#include <memory>

class QComboBox;

namespace Ui {
class Form18;
}

// Form18: the cannibalisation master. One frame keeps the items that may be
// cannibalised (code and description, typed or picked from fresh stock), the other
// the parts each such item yields. Deletes go through the main window's popup "c1".
class Form18 : public masters::MasterWindow {
    Q_OBJECT
public:
    explicit Form18(QWidget* parent = nullptr);
    ~Form18() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showItemFrame();
    void showPartFrame();
    void fillDescriptionsOfCode();
    void storeItem();
    void showItems();
    void storePart();
    void showParts();
    void deleteChosen();

    void openCodePick();
    void openDescriptionPick();
    // Copies the pick's text into its box and hides the pick.
    void closePick(QComboBox* pick);

    std::unique_ptr<Ui::Form18> ui;
    // The item whose parts the part list shows (code, description): a Delete there takes
    // the part from that item, whatever the boxes were changed to since.
    QString m_partsCode, m_partsDescription;
};
