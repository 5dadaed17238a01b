#pragma once
// lo: the login window with its password change frame.

#include "app/login.h"

#include <QWidget>
#include <memory>

namespace Ui {
class lo;
}

class lo : public QWidget {
    Q_OBJECT
public:
    explicit lo(QWidget* parent = nullptr);
    ~lo() override;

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

    std::unique_ptr<Ui::lo> ui;
};
