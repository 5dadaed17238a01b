#pragma once

#include "masters/master_window.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace ui { class ListView; }

// Form18: the cannibalisation master. One frame keeps the items that may be
// cannibalised (code and description, typed or picked from fresh stock), the other
// the parts each such item yields. Deletes go through the main window's popup "c1".
class Form18 : public masters::MasterWindow {
    Q_OBJECT
public:
    explicit Form18(QWidget* parent = nullptr);

    QLabel* Label2;
    QLabel* Label3;
    QRadioButton* Option1;      // "ADD ITEM"
    QRadioButton* Option2;      // "ADD ITEM DESCRIPTION"

    // Items that may be cannibalised.
    QFrame* Frame2;
    QLineEdit* Text2;           // item code
    QComboBox* Combo3;          // code pick, shown over Text2 while picking
    QLineEdit* Text1;           // description
    QComboBox* Combo4;          // description pick, shown over Text1 while picking
    QPushButton* Command2;      // add
    QPushButton* Command1;      // list
    ui::ListView* ListView1;

    // Parts of an item.
    QFrame* Frame4;
    QComboBox* Combo1;          // item code
    QComboBox* Combo2;          // item description
    QLineEdit* Text3;           // part name
    QPushButton* Command4;      // add
    QPushButton* Command3;      // list
    ui::ListView* ListView2;

    QPushButton* Command5;      // done

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Option1_Click();
    void Option2_Click();
    void Combo1_Click();
    void Command2_Click();
    void Command1_Click();
    void Command4_Click();
    void Command3_Click();
    void dd_Click();

    void openCodePick();
    void openDescriptionPick();
    // Copies the pick's text into its box and hides the pick.
    void closePick(QComboBox* pick);
};
