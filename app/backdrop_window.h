#pragma once
// Form38: the borderless picture behind the login window.
// Each activation shows the login window; a click ends the program.

#include <QPointer>
#include <QWidget>

class lo;

class Form38 : public QWidget {
    Q_OBJECT
public:
    explicit Form38(QWidget* parent = nullptr);

    // The login window, loaded and shown at top 4000, left 4500 twips when needed.
    lo* showLogin();
    lo* loginWindow() const { return m_login.data(); }
    // Called once the login is over: activation no longer brings a login window.
    void finish();

signals:
    void loggedIn();     // the login window's correct login
    void endRequested(); // click on the backdrop or "Cancel" of the login

protected:
    bool event(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    QPointer<lo> m_login;
    bool m_finished = false;
};
