#include "ui/datebox.h"

#include "data/values.h"
#include "ui/messages.h"
#include "ui/moved_in.h"
#include "ui/shared_messages.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTimer>

namespace ui {

namespace {

// A text that is no date: the message once (the focus coming back while it shows does
// not ask again), then the clerk is put back in the box with the text to retype.
template <typename Reselect> bool refuseDate(QWidget* box, bool& inCheck, Reselect reselect)
{
    if (inCheck)
        return false;
    inCheck = true;
    error(msg::BadDate);
    box->setFocus();
    reselect();
    inCheck = false;
    return false;
}

} // namespace

DateBox::DateBox(QWidget* parent)
    : QLineEdit(parent)
{
}

bool DateBox::check()
{
    const QString t = text().trimmed();
    if (t.isEmpty() || val::isDate(t))
        return true;
    return refuseDate(this, m_inCheck, [this] { selectAll(); });
}

void DateBox::focusInEvent(QFocusEvent* e)
{
    if (m_fill && !m_inCheck && clerkMovedIn(e))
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
        error(msg::BadDate);
        QTimer::singleShot(0, this, [this] {
            setFocus(Qt::OtherFocusReason);
            QLineEdit::selectAll();
            m_inCheck = false;
        });
    }
}

DatePicker::DatePicker(QWidget* parent)
    : QDateEdit(parent)
{
    setDisplayFormat(val::dateFormat());
    // What is typed becomes the date only once it is whole (Enter, leaving, check()).
    setKeyboardTracking(false);
}

QDate DatePicker::typedDate(const QString& text) const
{
    // The text the picker shows for its date is that date, also where the date form
    // cannot tell its year from another century's (a date picked from the calendar).
    if (text.trimmed() == textFromDateTime(dateTime()).trimmed())
        return date();
    const QDate d = val::parseDate(text);
    return d.isValid() && d >= minimumDate() && d <= maximumDate() ? d : QDate();
}

QValidator::State DatePicker::validate(QString& input, int&) const
{
    // Digits and date separators (and letters, where the date form names the month)
    // may be typed freely; whether they make a date is told when the text is taken.
    static const QRegularExpression digits(QStringLiteral("^[0-9/.\\- ]{0,10}$"));
    static const QRegularExpression named(QStringLiteral("^[0-9/.,\\- \\w]{0,30}$"));
    const bool names = displayFormat().contains(QLatin1String("MMM")) || displayFormat().contains(QLatin1String("ddd"));
    if (!(names ? named : digits).match(input).hasMatch())
        return QValidator::Invalid;
    return typedDate(input).isValid() ? QValidator::Acceptable : QValidator::Intermediate;
}

void DatePicker::fixup(QString&) const
{
    // A text that is no date is kept as typed: it is refused, not changed.
}

QDateTime DatePicker::dateTimeFromText(const QString& text) const
{
    const QDate d = typedDate(text);
    return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateEdit::dateTimeFromText(text);
}

void DatePicker::edit(const std::function<void()>& change)
{
    // The date edit reads a moving cursor as a move between day, month and year and
    // would put the date back over a text that is being typed.
    const QSignalBlocker quiet(lineEdit());
    change();
}

void DatePicker::showTyped(const QString& text)
{
    edit([&] {
        lineEdit()->setText(text);
        lineEdit()->selectAll();
    });
}

bool DatePicker::check()
{
    const QString t = lineEdit()->text();
    if (t.trimmed().isEmpty() || typedDate(t).isValid()) {
        // A date is taken; an emptied picker shows its date again.
        interpretText();
        return true;
    }
    return refuseDate(this, m_inCheck, [&] { showTyped(t); });
}

void DatePicker::focusInEvent(QFocusEvent* e)
{
    QDateEdit::focusInEvent(e);
    // The whole date is selected, so that typing replaces it.
    QTimer::singleShot(0, this, [this] {
        if (hasFocus())
            edit([this] { lineEdit()->selectAll(); });
    });
}

void DatePicker::focusOutEvent(QFocusEvent* e)
{
    const QString typed = lineEdit()->text();
    const bool date = typed.trimmed().isEmpty() || typedDate(typed).isValid();
    const bool refuse =
        !date && !m_inCheck && e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason;
    if (date)
        interpretText();
    QDateEdit::focusOutEvent(e);
    if (!refuse)
        return;
    // The date stays as it was; the clerk is put back to correct what was typed.
    showTyped(typed);
    m_inCheck = true;
    error(msg::BadDate);
    QTimer::singleShot(0, this, [this, typed] {
        setFocus(Qt::OtherFocusReason);
        showTyped(typed); // taking the focus shows the date again
        m_inCheck = false;
    });
}

void DatePicker::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (!check()) {
            e->accept();
            return;
        }
        QDateEdit::keyPressEvent(e);
        edit([this] { lineEdit()->selectAll(); });
        return;
    }
    // Typed characters and their erasing go into the text as in a date box, not into
    // the day, month and year one by one.
    const bool typing = (!e->text().isEmpty() && e->text().at(0).isPrint()
                         && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        || e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete;
    if (typing) {
        edit([&] { QAbstractSpinBox::keyPressEvent(e); });
        return;
    }
    QDateEdit::keyPressEvent(e);
}

bool DatePicker::focusNextPrevChild(bool next)
{
    return QWidget::focusNextPrevChild(next);
}

TimeBox::TimeBox(QWidget* parent)
    : QLineEdit(parent)
{
}

void TimeBox::focusInEvent(QFocusEvent* e)
{
    if (clerkMovedIn(e))
        setText(val::now());
    QLineEdit::focusInEvent(e);
}

void selectAll(QLineEdit* box)
{
    QTimer::singleShot(0, box, [box] { box->selectAll(); });
}

} // namespace ui
