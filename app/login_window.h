#pragma once
// lo: the login window with its password change frame.

#include "app/login.h"

#include <QWidget>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class lo : public QWidget {
    Q_OBJECT
public:
    explicit lo(QWidget* parent = nullptr);

    QFrame* Frame1;
    QLabel* Label1;
    QLineEdit* Text1;
    QLabel* Label2;
    QLineEdit* Text2;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;

    QFrame* Frame2;
    QLabel* Label4;
    QLineEdit* Text3;
    QLabel* Label3;
    QLineEdit* Text4;
    QLabel* Label5;
    QLineEdit* Text5;
    QPushButton* Command6;
    QPushButton* Command5;

signals:
    // A correct name and password: the main window is to be shown.
    void loggedIn();
    // "Cancel": the program ends.
    void cancelled();

public slots:
    void attemptLogin();
    void changePassword();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void showOutcome(const login::Outcome& o);
    login::Memory m_memory;
};
