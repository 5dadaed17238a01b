#include "ui/datebox.h"

#include "data/values.h"
#include "ui/messages.h"

#include <QFocusEvent>
#include <QTimer>

namespace ui {

DateBox::DateBox(QWidget* parent)
    : QLineEdit(parent)
{
}

bool DateBox::check()
{
    const QString t = text().trimmed();
    if (t.isEmpty() || val::isDate(t))
        return true;
    if (m_inCheck)
        return false;
    m_inCheck = true;
    error(QStringLiteral("Please Fill Correct Date"));
    setFocus();
    selectAll();
    m_inCheck = false;
    return false;
}

void DateBox::focusInEvent(QFocusEvent* e)
{
    if (m_fill && !m_inCheck)
        setText(val::today());
    QLineEdit::focusInEvent(e);
    QTimer::singleShot(0, this, [this] { QLineEdit::selectAll(); });
}

void DateBox::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    if (m_inCheck || e->reason() == Qt::PopupFocusReason || e->reason() == Qt::ActiveWindowFocusReason)
        return;
    const QString t = text().trimmed();
    if (!t.isEmpty() && !val::isDate(t)) {
        m_inCheck = true;
        error(QStringLiteral("Please Fill Correct Date"));
        QTimer::singleShot(0, this, [this] {
            setFocus(Qt::OtherFocusReason);
            QLineEdit::selectAll();
            m_inCheck = false;
        });
    }
}

TimeBox::TimeBox(QWidget* parent)
    : QLineEdit(parent)
{
}

void TimeBox::focusInEvent(QFocusEvent* e)
{
    setText(val::now());
    QLineEdit::focusInEvent(e);
}

void selectAll(QLineEdit* box)
{
    QTimer::singleShot(0, box, [box] { box->selectAll(); });
}

} // namespace ui
