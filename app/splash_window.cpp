/*
 * Shows a frameless tool window with a drawn picture and a countdown label, centred on the primary
 * screen, until the countdown runs out or Esc is pressed. tmrDelay fires once a second, and each
 * tick lowers m_countdown and refreshes the label. The tick that finds the count already at zero
 * calls end, which is guarded by m_ended. end emits finished, then closes the window, which
 * deletes itself on close. Esc reaches end from the window itself or, through the event filter,
 * from any child control.
 */
#include "app/splash_window.h"
#include "ui_splash_window.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace {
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
    // The font is an eighth of the picture's height, and the text is centred in the upper three
    // quarters. For a height of 240, that is a 30 px font centred in the top 180 px.
    f.setPixelSize(size.height() / 8);
    f.setBold(true);
    p.setFont(f);
    p.drawText(pm.rect().adjusted(0, 0, 0, -size.height() / 4), Qt::AlignCenter, QStringLiteral("QUARVEL"));
    return pm;
}
} // namespace

frmSplash::frmSplash(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
    , ui(std::make_unique<Ui::frmSplash>())
{
    setAttribute(Qt::WA_DeleteOnClose);
    ui->setupUi(this);
    // The picture is sized from the label as setupUi laid it out, so this must come after setupUi.
    ui->imgSplash->setPixmap(splashPicture(ui->imgSplash->size()));
    // A click on ui->lblInfo does nothing.

    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);

    // Load.
    tmrDelay = new QTimer(this);
    tmrDelay->setObjectName(QStringLiteral("tmrDelay"));
    // The label starts at 5 and reads 4, 3, 2, 1, 0 on the next five ticks; the sixth tick ends
    // the splash, about six seconds after start.
    tmrDelay->setInterval(1000);
    connect(tmrDelay, &QTimer::timeout, this, &frmSplash::tick);
    m_countdown = 5;
    ui->lblTime->setText(countdownText(m_countdown));
    tmrDelay->start();

    // Centres the window using the size it has now; it is not moved again.
    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

frmSplash::~frmSplash() = default;

QString frmSplash::countdownText(int seconds)
{
    return QStringLiteral("Press Esc or else this dialog will be closed automatically after ##x## seconds.")
        .replace(QStringLiteral("##x##"), QString::number(seconds));
}

void frmSplash::tick()
{
    if (m_ended)
        return;
    // The count is checked before it is lowered, so a label reading 0 stays up for one full
    // interval.
    if (m_countdown <= 0) {
        end();
        return;
    }
    --m_countdown;
    ui->lblTime->setText(countdownText(m_countdown));
    tmrDelay->start();
}

void frmSplash::end()
{
    // A tick after Esc, or a second Esc, does nothing, so finished is emitted once and the
    // backdrop is built once.
    if (m_ended)
        return;
    m_ended = true;
    tmrDelay->stop();
    // finished is emitted before close, while the splash is still open.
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
        // The Esc is consumed here, so the control never receives it.
        return true;
    }
    return QWidget::eventFilter(watched, e);
}
