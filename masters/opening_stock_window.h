#pragma once

#include <QWidget>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace masters { struct OpeningEntry; }

// Form5: opening stock. One lot of fresh, S.R.N. or F.O.C stock per save, typed into
// a column of boxes; a lot matching a stored opening lot is merged into it on Yes.
class Form5 : public QWidget {
    Q_OBJECT
public:
    explicit Form5(QWidget* parent = nullptr);

    QFrame* Frame1;
    QLabel* Label11;            // banner
    QLabel* Label14;            // heading
    QRadioButton* Option1;      // "FRESH "
    QRadioButton* Option2;      // "S.R.N."
    QRadioButton* Option3;      // "F.O.C"
    QLineEdit* Text1;           // item code
    QLineEdit* Text2;           // description
    QLineEdit* Text7;           // unit
    QLineEdit* Text3;           // quantity (S.R.N.: total quantity)
    QLabel* Label1;
    QLineEdit* Text4;           // unit price (S.R.N.: OK quantity)
    QLabel* Label2;
    QLineEdit* Text5;           // amount (S.R.N.: faulty quantity)
    QLineEdit* Text6;           // remarks
    QPushButton* Command5;      // NEW RECORD
    QPushButton* Command4;      // SAVE RECORD
    QPushButton* Command1;      // CANCEL
    QPushButton* Command2;      // CLOSE

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Option1_Click();
    void Option2_Click();
    void Option3_Click();
    void Text5_GotFocus();
    void Command5_Click();
    void Command4_Click();
    void Command1_Click();
    void Command2_Click();

    masters::OpeningEntry entry() const;
    QList<QLineEdit*> boxes() const;
    void emptyBoxes();
    // After a save (or a No): boxes empty and closed, ready for the next record.
    void rest();
};
