#pragma once

#include "masters/master_window.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace ui { class ListView; }

// Form20: the site master. Its shown frame adds sites with their addresses and
// contacts; the frame for SSA ids sits behind an option that is not offered. Deletes
// go through the main window's popup "c1b".
class Form20 : public masters::MasterWindow {
    Q_OBJECT
public:
    explicit Form20(QWidget* parent = nullptr);

    QLabel* Label2;
    QLabel* Label3;
    QRadioButton* Option1;      // "ADD SSA", not visible
    QRadioButton* Option2;      // "ADD SITE ADDRESS"

    // Sites.
    QFrame* Frame4;
    QLineEdit* Text3;           // site id
    QLineEdit* Text4;           // first address line
    QLineEdit* Text5;           // second address line
    QLineEdit* Text6;           // contact person
    QLineEdit* Text7;           // contact number
    QLineEdit* Text8;           // SSA id, optional
    QPushButton* Command4;      // add
    QPushButton* Command3;      // list
    ui::ListView* ListView2;

    // SSA ids.
    QFrame* Frame2;
    QLineEdit* Text2;           // SSA id
    QLineEdit* Text1;           // its address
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
    void ddb_Click();
};
