/*
 * Form38 is a frameless tool window painted with a gradient and the program name. Each activation
 * before finish brings up a single lo login window, which is made once and reused while it lives
 * and whose loggedIn and cancelled signals Form38 forwards. Any click on the backdrop asks for the
 * end.
 */
#include "app/backdrop_window.h"

#include "app/login_window.h"
#include "ui/flexgrid.h"

#include <QEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

using ui::tw;

Form38::Form38(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Form38"));
    setAttribute(Qt::WA_DeleteOnClose);
    setGeometry(tw(885), tw(1200), tw(12030), tw(8670));
}

lo* Form38::showLogin()
{
    if (m_finished)
        return nullptr;
    // m_login is a QPointer, so once the login window deletes itself on close, a new one is made
    // and connected.
    if (!m_login) {
        m_login = new lo;
        connect(m_login, &lo::loggedIn, this, &Form38::loggedIn);
        connect(m_login, &lo::cancelled, this, &Form38::endRequested);
    }
    m_login->move(tw(4500), tw(4000));
    m_login->show();
    m_login->raise();
    m_login->activateWindow();
    return m_login;
}

void Form38::finish()
{
    m_finished = true;
}

bool Form38::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate && !m_finished)
        showLogin();
    return QWidget::event(e);
}

void Form38::mousePressEvent(QMouseEvent* e)
{
    e->accept();
    emit endRequested();
}

void Form38::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QLinearGradient g(0, 0, width(), height());
    g.setColorAt(0, QColor(22, 138, 194));
    g.setColorAt(1, QColor(8, 40, 70));
    p.fillRect(rect(), g);
    p.setPen(QColor(255, 255, 255, 60));
    QFont f(QStringLiteral("Verdana"));
    // A 600-pixel-high backdrop gets 100-pixel letters.
    f.setPixelSize(height() / 6);
    f.setBold(true);
    p.setFont(f);
    p.drawText(rect(), Qt::AlignCenter, QStringLiteral("QUARVEL"));
}
