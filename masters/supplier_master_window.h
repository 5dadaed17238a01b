#pragma once

#include "masters/master_window.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui { class ListView; }

// Form17: the supplier master. Adds suppliers one at a time, lists them on request and
// deletes the one chosen in the list through the main window's popup "sm1".
class Form17 : public masters::MasterWindow {
    Q_OBJECT
public:
    explicit Form17(QWidget* parent = nullptr);

    QLabel* Label2;
    QLabel* Label3;
    QFrame* Frame1;
    QLineEdit* Text1;           // name
    QLineEdit* Text3;           // first address line
    QLineEdit* Text2;           // second address line
    QPushButton* Command4;      // add
    QPushButton* Command3;      // list
    ui::ListView* ListView2;
    QPushButton* Command5;      // done

private:
    void Command4_Click();
    void Command3_Click();
    void smaster1_Click();
};
