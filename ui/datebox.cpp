#include "ui/datebox.h"

#include "data/values.h"
#include "ui/messages.h"
#include "ui/moved_in.h"
#include "ui/shared_messages.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <utility>

namespace ui {

namespace {

const char* const kShowsStoredDocument = "showsStoredDocument";
const char* const kDropsEntry = "dropsEntry";

// Whether `w`, or a widget that holds it inside `outer`, is a button that drops the entry.
bool dropsEntry(const QWidget* w, const QWidget* outer = nullptr)
{
    for (; w && w != outer; w = w->parentWidget())
        if (w->property(kDropsEntry).toBool())
            return true;
    return false;
}

// What the focus leaving a box that holds no date means.
enum class Leaving {
    Checked,   // the clerk moves on to another control: the date is refused
    Unchecked, // the focus goes to a popup or another window and comes back, the box's
               // window closes (or the part that holds it hides), or the clerk chose a
               // button that drops the entry by its shortcut: nothing to refuse
    Pressed,   // a press gave the focus to another control, or (on a control that takes
               // no focus) to the frame of the box's window: the press tells what was chosen
};

Leaving leaving(const QWidget* box, const QFocusEvent* e)
{
    const Qt::FocusReason reason = e->reason();
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason || !box->isVisible())
        return Leaving::Unchecked;
    // The widget the focus goes to already has it.
    const QWidget* next = QApplication::focusWidget();
    if (!next)
        return Leaving::Checked;
    if (reason == Qt::ShortcutFocusReason && dropsEntry(next))
        return Leaving::Unchecked;
    if (reason == Qt::MouseFocusReason)
        return Leaving::Pressed;
    return Leaving::Checked;
}

// The press that moved the focus off the box reaches the widget under the pointer right
// after and tells what was chosen:
// - a control that does not drop the entry (another box, a button, a label, the window's
//   empty part) refuses the text as leaving the box by Tab does, and the press goes no
//   further: the control does not act on it (a Save does not save);
// - a button that drops the entry refuses nothing when it is let go over it (its click
//   drops the entry); let go elsewhere, nothing was chosen and the text is refused as for
//   a press on the window's empty part;
// - the frame itself (its title bar) is judged when it is let go: closing the window drops
//   the entry; a press that leaves the window open (moving it, a click) gives the focus
//   back to the box with the typed text still in it (`keep`), or refuses the text where
//   the focus went elsewhere,
// so that the box never goes back silently to a date the clerk did not type. A press not
// seen (none was under way) refuses nothing.
// The judgement runs queued on the box, never from this filter: the message it shows runs
// its own event loop, in which this object (put off for deletion) may go.
class PressedWidget final : public QObject {
public:
    PressedWidget(QWidget* box, std::function<void()> refuse, std::function<void()> keep = {})
        : QObject(box)
        , m_box(box)
        , m_frame(frameOf(box))
        , m_refuse(std::move(refuse))
        , m_keep(std::move(keep))
    {
        qApp->installEventFilter(this);
        QTimer::singleShot(0, this, [this] {
            if (!m_seen)
                done();
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (m_seen) {
            // The release reaches the window first, then the control the press fell on,
            // whose own place it tells as the control's click reads it.
            if (e->type() == QEvent::MouseButtonRelease && watched->isWidgetType())
                released(static_cast<QWidget*>(watched), static_cast<QMouseEvent*>(e));
            return false;
        }
        if (e->type() != QEvent::MouseButtonPress)
            return false;
        m_seen = true;
        m_pressed = qobject_cast<QWidget*>(watched);
        if (!m_pressed) {
            done();
            return false;
        }
        if (m_pressed == m_frame || dropsEntry(m_pressed, m_frame))
            return false; // judged when it is let go
        judge(m_refuse);
        return true;
    }

private:
    // The frame the press gave the focus to; none when it went to a button.
    static QWidget* frameOf(const QWidget* box)
    {
        QWidget* focus = QApplication::focusWidget();
        return focus && focus->isAncestorOf(box) ? focus : nullptr;
    }

    void released(const QWidget* at, const QMouseEvent* e)
    {
        if (!m_pressed) {
            done(); // the control pressed went, with its window
            return;
        }
        if (m_pressed == m_frame) {
            // The release closes the window, if it does, before the judgement runs.
            const QPointer<QWidget> box = m_box;
            judge([box, refuse = m_refuse, keep = m_keep] {
                const QWidget* focus = QApplication::focusWidget();
                if (focus != box && !box->isAncestorOf(focus))
                    refuse();
                else if (keep)
                    keep(); // the window gave the focus back: the typed text stays
            });
            return;
        }
        const QWidget* button = m_pressed;
        while (button && !button->property(kDropsEntry).toBool())
            button = button->parentWidget();
        if (button && button->rect().contains(button->mapFromGlobal(at->mapToGlobal(e->position().toPoint()))))
            done(); // the button's click drops the entry
        else
            judge(m_refuse);
    }

    // Runs the judgement from the box, once this filter is gone; a box its window closed
    // or hid meanwhile is judged no more.
    void judge(std::function<void()> work)
    {
        if (m_box) {
            const QPointer<QWidget> box = m_box;
            QTimer::singleShot(0, m_box, [box, work = std::move(work)] {
                if (box && box->isVisible())
                    work();
            });
        }
        done();
    }

    void done()
    {
        qApp->removeEventFilter(this);
        m_refuse = {};
        m_keep = {};
        deleteLater();
    }

    QPointer<QWidget> m_box;
    QPointer<QWidget> m_frame;
    std::function<void()> m_refuse;
    std::function<void()> m_keep;
    QPointer<QWidget> m_pressed; // the control the press fell on
    bool m_seen = false;
};

// A text that is no date: the message once (the focus coming back while it shows does
// not ask again), then the clerk is put back in the box with the text to retype.
template <typename Reselect> bool refuseDate(QWidget* box, bool& inCheck, Reselect reselect)
{
    if (inCheck)
        return false;
    inCheck = true;
    const QPointer<QWidget> alive = box;
    error(msg::BadDate);
    if (!alive)
        return false; // its window went while the message showed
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
    if (m_fill && !m_inCheck && clerkMovedIn(e) && !showsStoredDocument(this))
        setText(val::today());
    QLineEdit::focusInEvent(e);
    QTimer::singleShot(0, this, [this] { QLineEdit::selectAll(); });
}

void DateBox::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    const QString t = text().trimmed();
    if (m_inCheck || t.isEmpty() || val::isDate(t))
        return;
    const auto refuse = [this] {
        m_inCheck = true;
        const QPointer<DateBox> alive = this;
        error(msg::BadDate);
        if (!alive)
            return;
        QTimer::singleShot(0, this, [this] {
            setFocus(Qt::OtherFocusReason);
            QLineEdit::selectAll();
            m_inCheck = false;
        });
    };
    switch (leaving(this, e)) {
    case Leaving::Unchecked: break;
    case Leaving::Pressed: new PressedWidget(this, refuse); break;
    case Leaving::Checked: refuse(); break;
    }
}

DatePicker::DatePicker(QWidget* parent)
    : QDateEdit(parent)
{
    setDisplayFormat(val::dateFormat());
    // What is typed becomes the date only once it is whole (Enter, leaving, check()).
    setKeyboardTracking(false);
    // The date edit hears nothing of its text box, whatever reaches the text there: left to
    // hear it, it would read a moving cursor as a move between day, month and year and put
    // its date back over a text being typed. It reads the text when the picker takes it
    // (Enter, leaving, check()) or steps it (stepBy()). The text box takes no drop and
    // drags nothing out (as the date edit sets it up).
    lineEdit()->blockSignals(true);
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

bool DatePicker::holdsNoDate(const QString& text) const
{
    return !text.trimmed().isEmpty() && !typedDate(text).isValid();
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

void DatePicker::showTyped(const QString& text)
{
    lineEdit()->setText(text);
    lineEdit()->selectAll();
}

bool DatePicker::menuFocus(const QFocusEvent* e) const
{
    return m_inMenu && e->reason() == Qt::PopupFocusReason;
}

bool DatePicker::check()
{
    const QString t = lineEdit()->text();
    if (!holdsNoDate(t)) {
        // A date is taken; an emptied picker shows its date again.
        interpretText();
        return true;
    }
    return refuseDate(this, m_inCheck, [&] { showTyped(t); });
}

void DatePicker::focusInEvent(QFocusEvent* e)
{
    if (menuFocus(e)) {
        // Back from its menu: the text, the cursor and the selection are as the menu left them.
        QDateEdit::focusInEvent(e);
        return;
    }
    // A text that is no date, kept while the focus was away, is still there to correct:
    // the date edit would show its date again on taking the focus.
    const QString shown = lineEdit()->text();
    QDateEdit::focusInEvent(e);
    if (holdsNoDate(shown))
        showTyped(shown);
    // The whole date is selected, so that typing replaces it.
    QTimer::singleShot(0, this, [this] {
        if (hasFocus())
            lineEdit()->selectAll();
    });
}

void DatePicker::focusOutEvent(QFocusEvent* e)
{
    if (menuFocus(e)) {
        // To its menu: the clerk is still editing the text, which stays as it is, its cursor
        // and selection with it (the date edit would show its date again).
        lineEdit()->event(e);
        QWidget::focusOutEvent(e);
        return;
    }
    const QString typed = lineEdit()->text();
    const bool date = !holdsNoDate(typed);
    const Leaving left = date || m_inCheck ? Leaving::Unchecked : leaving(this, e);
    if (date)
        interpretText();
    QDateEdit::focusOutEvent(e);
    // A text that is no date stays as typed (the focus gone to a popup, a menu or another
    // program, a press not yet judged, the window minimised or hidden), until the clerk
    // moves on within the window or drops the entry; the date edit has just shown its date
    // again.
    if (!date)
        showTyped(typed);
    // The date stays as it was; the clerk is put back to correct what was typed.
    const auto refuse = [this, typed] {
        showTyped(typed);
        m_inCheck = true;
        const QPointer<DatePicker> alive = this;
        error(msg::BadDate);
        if (!alive)
            return;
        QTimer::singleShot(0, this, [this, typed] {
            setFocus(Qt::OtherFocusReason);
            showTyped(typed); // taking the focus shows the date again
            m_inCheck = false;
        });
    };
    switch (left) {
    case Leaving::Unchecked: break;
    case Leaving::Pressed: new PressedWidget(this, refuse, [this, typed] { showTyped(typed); }); break;
    case Leaving::Checked: refuse(); break;
    }
}

void DatePicker::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (!check()) {
            e->accept();
            return;
        }
        QDateEdit::keyPressEvent(e);
        lineEdit()->selectAll();
        return;
    }
    switch (e->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        QDateEdit::keyPressEvent(e); // steps (stepBy())
        return;
    default: break;
    }
    // Every other key (typing, erasing, moving the cursor and the selection, cut, paste,
    // undo) acts on the text as in a date box: not on the day, month and year one by one,
    // nor moving the focus on as the date edit does on Ctrl with an arrow. The key that
    // empties a text box (Ctrl+U under X11) empties it as it empties a date box, not one
    // part of the date.
    if (e->matches(QKeySequence::DeleteCompleteLine)) {
        lineEdit()->event(e);
        return;
    }
    QAbstractSpinBox::keyPressEvent(e);
}

void DatePicker::clear()
{
    lineEdit()->clear();
}

void DatePicker::contextMenuEvent(QContextMenuEvent* e)
{
    // The text box's menu with the picker's steps. Its Undo, Redo, Cut, Copy, Paste, Delete
    // and Select All act on the text as in a date box, at the cursor and the selection the
    // clerk left; Step up and Step down step as the keys do (stepBy()).
    const QPointer<DatePicker> alive = this;
    m_inMenu = true;
    QDateEdit::contextMenuEvent(e);
    if (alive)
        m_inMenu = false;
}

void DatePicker::mousePressEvent(QMouseEvent* e)
{
    QStyleOptionComboBox option;
    option.initFrom(this);
    option.editable = true;
    option.subControls = QStyle::SC_All;
    if (!calendarPopup()
        || style()->hitTestComplexControl(QStyle::CC_ComboBox, &option, e->position().toPoint(), this)
            != QStyle::SC_ComboBoxArrow) {
        QDateEdit::mousePressEvent(e);
        return;
    }
    // The arrow opens the calendar: what the picker shows now comes back if it closes with
    // no day picked.
    watchCalendar();
    const QString shown = lineEdit()->text();
    m_typedAtCalendar = holdsNoDate(shown) ? shown : QString();
    m_dateAtCalendar = date();
    QDateEdit::mousePressEvent(e);
}

void DatePicker::watchCalendar()
{
    if (m_calendar)
        return;
    auto* calendar = new QCalendarWidget(this);
    calendar->setCalendar(this->calendar());
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // A day picked (clicked, or chosen by Enter) replaces the typed text. Heard before the
    // popup hears it and closes.
    const auto picked = [this] { m_typedAtCalendar.clear(); };
    connect(calendar, &QCalendarWidget::clicked, this, picked);
    connect(calendar, &QCalendarWidget::activated, this, picked);
    setCalendarWidget(calendar);
    m_calendar = calendar;
    calendar->window()->installEventFilter(this);
}

bool DatePicker::eventFilter(QObject* watched, QEvent* e)
{
    // The calendar closed with no day picked (nor moved to by the arrow keys, which the date
    // follows) has put its date back and shown it over the typed text. The popup has done
    // so by the time it tells its parent it has hidden.
    if (m_calendar && watched == m_calendar->window() && e->type() == QEvent::HideToParent) {
        const QString typed = std::exchange(m_typedAtCalendar, QString());
        if (!typed.isEmpty() && date() == m_dateAtCalendar)
            showTyped(typed);
    }
    return QDateEdit::eventFilter(watched, e);
}

void DatePicker::showEvent(QShowEvent* e)
{
    // A text that is no date, kept while the picker was hidden (its window minimised or
    // hidden), is still there to correct: the date edit shows its date again on showing.
    const QString shown = lineEdit()->text();
    QDateEdit::showEvent(e);
    if (holdsNoDate(shown))
        showTyped(shown);
}

QAbstractSpinBox::StepEnabled DatePicker::stepEnabled() const
{
    // A text that is no date does not step; the date steps as far as its bounds let it.
    if (holdsNoDate(lineEdit()->text()))
        return StepNone;
    return StepUpEnabled | StepDownEnabled;
}

void DatePicker::stepBy(int steps)
{
    const QString shown = lineEdit()->text();
    if (holdsNoDate(shown))
        return;
    // The part of the date the cursor stands in (where a selection starts) steps: its place
    // among the parts typed, counted by the separators before it.
    const int at = lineEdit()->hasSelectedText() ? lineEdit()->selectionStart() : lineEdit()->cursorPosition();
    int section = 0;
    for (int i = 1; i < at && i < shown.size(); ++i)
        if (!shown.at(i).isLetterOrNumber() && shown.at(i - 1).isLetterOrNumber())
            ++section;
    // A typed date steps from itself, an emptied picker from its date.
    const QDate typed = typedDate(shown);
    if (typed.isValid() && typed != date())
        setDate(typed);
    else
        interpretText();
    // The date edit takes that part as the one to step when it hears the cursor move to it
    // from the end of the text, which starts no part.
    lineEdit()->setCursorPosition(lineEdit()->text().size());
    lineEdit()->blockSignals(false);
    setCurrentSectionIndex(std::min(section, sectionCount() - 1));
    lineEdit()->blockSignals(true);
    QDateEdit::stepBy(steps);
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
    if (clerkMovedIn(e) && !showsStoredDocument(this))
        setText(val::now());
    QLineEdit::focusInEvent(e);
}

void selectAll(QLineEdit* box)
{
    QTimer::singleShot(0, box, [box] { box->selectAll(); });
}

void setShowsStoredDocument(QWidget* window, bool shows)
{
    window->setProperty(kShowsStoredDocument, shows);
}

bool showsStoredDocument(const QWidget* box)
{
    for (const QWidget* w = box; w; w = w->parentWidget())
        if (w->property(kShowsStoredDocument).toBool())
            return true;
    return false;
}

void markDropsEntry(std::initializer_list<QWidget*> buttons)
{
    for (QWidget* b : buttons)
        if (b)
            b->setProperty(kDropsEntry, true);
}

} // namespace ui
