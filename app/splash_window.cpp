#include "app/splash_window.h"

#include "ui/flexgrid.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QTimer>

using ui::tw;

namespace {
QFont verdana(double points, bool bold = true)
{
    QFont f(QStringLiteral("Verdana"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// The splash picture: a drawn band with the program's name.
QPixmap splashPicture(const QSize& size)
{
    QPixmap pm(size);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, QColor(22, 138, 194));
    g.setColorAt(1, QColor(10, 50, 90));
    p.fillRect(pm.rect(), g);
    p.setPen(Qt::white);
    QFont f(QStringLiteral("Verdana"));
    f.setPixelSize(size.height() / 8);
    f.setBold(true);
    p.setFont(f);
    p.drawText(pm.rect().adjusted(0, 0, 0, -size.height() / 4), Qt::AlignCenter, QStringLiteral("QUARVEL"));
    return pm;
}
} // namespace

frmSplash::frmSplash(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(tw(5940), tw(5625));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setFocusPolicy(Qt::StrongFocus);

    imgSplash = new QLabel(this);
    imgSplash->setObjectName(QStringLiteral("imgSplash"));
    imgSplash->setGeometry(tw(300), tw(240), tw(5325), tw(5145));
    imgSplash->setPixmap(splashPicture(imgSplash->size()));

    auto whiteText = [](QLabel* l) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, Qt::white);
        l->setPalette(p);
    };
    lblVersion = new QLabel(QStringLiteral("QUARVEL Stock Keeping"), this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setFont(verdana(8.25));
    whiteText(lblVersion);
    lblVersion->move(tw(360), tw(4920));
    lblVersion->adjustSize();

    Label1 = new QLabel(QStringLiteral("Version 3.0"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(verdana(8.25));
    whiteText(Label1);
    Label1->move(tw(4320), tw(5160));
    Label1->adjustSize();

    lblTime = new QLabel(this);
    lblTime->setObjectName(QStringLiteral("lblTime"));
    lblTime->setFont(verdana(6));
    lblTime->setGeometry(tw(480), tw(5400), tw(5400), tw(225));

    lblInfo = new QLabel(QStringLiteral("For support please contact your system administrator."), this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setFont(verdana(6));
    lblInfo->setAlignment(Qt::AlignCenter);
    {
        QPalette p = lblInfo->palette();
        p.setColor(QPalette::WindowText, QColor(179, 53, 17));
        lblInfo->setPalette(p);
    }
    lblInfo->setGeometry(tw(-480), 0, tw(6735), tw(255));
    // A click on lblInfo does nothing.

    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);

    // Load.
    tmrDelay = new QTimer(this);
    tmrDelay->setObjectName(QStringLiteral("tmrDelay"));
    tmrDelay->setInterval(1000);
    connect(tmrDelay, &QTimer::timeout, this, &frmSplash::tick);
    m_countdown = 5;
    lblTime->setText(countdownText(m_countdown));
    tmrDelay->start();

    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

QString frmSplash::countdownText(int seconds)
{
    return QStringLiteral("Press Esc or else this dialog will be closed automatically after ##x## seconds.")
        .replace(QStringLiteral("##x##"), QString::number(seconds));
}

void frmSplash::tick()
{
    if (m_ended)
        return;
    if (m_countdown <= 0) {
        end();
        return;
    }
    --m_countdown;
    lblTime->setText(countdownText(m_countdown));
    tmrDelay->start();
}

void frmSplash::end()
{
    if (m_ended)
        return;
    m_ended = true;
    tmrDelay->stop();
    emit finished();
    close();
}

void frmSplash::keyReleaseEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape)
        end();
    else
        QWidget::keyReleaseEvent(e);
}

bool frmSplash::eventFilter(QObject* watched, QEvent* e)
{
    // Key preview: the window sees the keys of its controls first.
    if (e->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
        end();
        return true;
    }
    return QWidget::eventFilter(watched, e);
}
