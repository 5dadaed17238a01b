#pragma once

#include "masters/master_window.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace ui { class ListView; }

// Form19: the item master. Its shown frame adds item descriptions with their units
// under an item code; the frame for bare item codes sits behind an option that is not
// offered. Deletes go through the main window's popup "c1a".
class Form19 : public masters::MasterWindow {
    Q_OBJECT
public:
    explicit Form19(QWidget* parent = nullptr);

    QLabel* Label2;
    QLabel* Label3;
    QRadioButton* Option1;      // "ADD ITEM", not visible
    QRadioButton* Option2;      // "ADD ITEM DESCRIPTION"

    // Descriptions.
    QFrame* Frame4;
    QComboBox* Combo1;          // item code
    QLineEdit* Text1;           // description
    QLineEdit* Text3;           // unit
    QPushButton* Command4;      // add
    QPushButton* Command3;      // list
    ui::ListView* ListView2;

    // Item codes.
    QFrame* Frame2;
    QLineEdit* Text2;
    QPushButton* Command2;      // add
    QPushButton* Command1;      // list
    ui::ListView* ListView1;

    QPushButton* Command5;      // done

private:
    void Option1_Click();
    void Option2_Click();
    void Command4_Click();
    void Command3_Click();
    void Command2_Click();
    void Command1_Click();
    void dda_Click();

    // Empties the code box's list and fills it with the stored item codes.
    void fillCodes();
};
