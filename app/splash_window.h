#pragma once
// frmSplash: the start-up window that counts down from 5 before the backdrop comes.

#include <QWidget>
#include <memory>

class QTimer;

namespace Ui {
class frmSplash;
}

class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);
    ~frmSplash() override;

    // "Press Esc or else this dialog will be closed automatically after N seconds."
    static QString countdownText(int seconds);
    int countdown() const { return m_countdown; }

    QTimer* tmrDelay;

signals:
    // The splash is over: the backdrop is to be shown (the splash then closes itself).
    void finished();

public slots:
    // One tick of tmrDelay.
    void tick();

protected:
    void keyReleaseEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void end();
    int m_countdown = 5;
    bool m_ended = false;

    std::unique_ptr<Ui::frmSplash> ui;
};
