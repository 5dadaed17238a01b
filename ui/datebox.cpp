#include "ui/datebox.h"

#include "data/values.h"
#include "ui/clerk_moves.h"
#include "ui/messages.h"
#include "ui/paste.h"
#include "ui/shared_messages.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <optional>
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

// The frame of the box's window when the focus went there (its title bar, or a control
// that takes no focus, pressed) rather than to another control; none otherwise.
QWidget* frameOf(const QWidget* box)
{
    QWidget* focus = QApplication::focusWidget();
    return focus && focus->isAncestorOf(box) ? focus : nullptr;
}

// What the focus leaving a box means.
enum class Leaving {
    Checked,   // the clerk moves on to another control: a date is taken, a non-date refused
    Unchecked, // the focus goes away and comes back (a menu, a popup, another window, the
               // window minimised, hidden or switched from), the box's window closes, or
               // the clerk chose a button that drops the entry by its shortcut: nothing is
               // taken or refused
    Pressed,   // a press gave the focus to another control, or (on a control that takes
               // no focus) to the frame of the box's window: the press tells what was chosen
};

Leaving leaving(const QWidget* box, const QFocusEvent* e)
{
    // A press on a control that takes no focus, or on the frame of the box's window, gives
    // the focus to the frame.
    const Qt::FocusReason reason = focusReason(box, e);
    if (reason == Qt::MouseFocusReason && box->isVisible() && frameOf(box))
        return Leaving::Pressed;
    if (focusMove(box, e) != FocusMove::MovedOn)
        return Leaving::Unchecked;
    // The widget the focus goes to already has it.
    const QWidget* next = QApplication::focusWidget();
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
//   back to the box with the typed text still in it, or refuses the text where the focus
//   went elsewhere,
// so that the box never goes back silently to a date the clerk did not type. A press not
// seen (none was under way) refuses nothing.
// The judgement runs queued on the box, never from this filter: the message it shows runs
// its own event loop, in which this object (put off for deletion) may go.
class PressedWidget final : public QObject {
public:
    PressedWidget(QWidget* box, std::function<void()> refuse)
        : QObject(box)
        , m_box(box)
        , m_frame(frameOf(box))
        , m_refuse(std::move(refuse))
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
    void released(const QWidget* at, const QMouseEvent* e)
    {
        if (!m_pressed) {
            done(); // the control pressed went, with its window
            return;
        }
        if (m_pressed == m_frame) {
            // The release closes the window, if it does, before the judgement runs.
            const QPointer<QWidget> box = m_box;
            judge([box, refuse = m_refuse] {
                const QWidget* focus = QApplication::focusWidget();
                if (focus != box && !box->isAncestorOf(focus))
                    refuse(); // where the window gave the focus back, the typed text stays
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
        deleteLater();
    }

    QPointer<QWidget> m_box;
    QPointer<QWidget> m_frame;
    std::function<void()> m_refuse;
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

bool DateBox::holdsNoDate() const
{
    const QString t = text().trimmed();
    return !t.isEmpty() && !val::isDate(t);
}

void DateBox::selectOnMovingIn()
{
    QLineEdit::selectAll();
}

bool DateBox::check()
{
    if (!holdsNoDate()) {
        take();
        return true;
    }
    return refuseDate(this, m_inCheck, [this] { QLineEdit::selectAll(); });
}

void DateBox::focusInEvent(QFocusEvent* e)
{
    const bool cameIn = focusMove(this, e) == FocusMove::MovedIn;
    if (m_fill && !m_inCheck && clerkMovedIn(this, e) && !showsStoredDocument(this))
        setText(val::today());
    QLineEdit::focusInEvent(e);
    if (!cameIn)
        return; // back: the text, the cursor and the selection are as the clerk left them
    // The clerk moved in: the whole text is selected, so that typing replaces it (once a
    // click has placed the cursor).
    QTimer::singleShot(0, this, [this] {
        if (hasFocus())
            selectOnMovingIn();
    });
}

void DateBox::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    if (m_inCheck)
        return;
    const Leaving left = leaving(this, e);
    if (left == Leaving::Unchecked)
        return; // nothing is taken: the focus comes back to the text as it is
    if (!holdsNoDate()) {
        // A press that gave the focus to the window's frame is no move on: the focus comes
        // back to the text.
        if (left != Leaving::Pressed || !frameOf(this))
            take();
        return;
    }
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
    if (left == Leaving::Pressed)
        new PressedWidget(this, refuse);
    else
        refuse();
}

namespace {

// The dates a picker holds.
std::pair<QDate, QDate> pickerRange()
{
    return {QDate(1752, 9, 14), QDate(9999, 12, 31)};
}

// The parts of a date form in the order it writes them, one letter each: 'd' (the day,
// or its weekday's name), 'M', 'y', or a blank for a word written as it stands.
QString partsOf(const QString& form)
{
    QString parts;
    bool quoted = false;
    QChar run; // the part being read; none between parts
    for (const QChar c : form) {
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
            run = QChar();
            continue;
        }
        if (!c.isLetterOrNumber()) {
            run = QChar();
            continue;
        }
        const QChar part =
            !quoted && (c == QLatin1Char('d') || c == QLatin1Char('M') || c == QLatin1Char('y')) ? c : QChar(u' ');
        if (part != run)
            parts += part;
        run = part;
    }
    return parts;
}

// Which of the text's words (its runs of letters and digits) the position `at` stands in
// or right after; a text's parts are its words.
qsizetype wordAt(const QString& text, qsizetype at)
{
    qsizetype word = 0;
    for (qsizetype i = 1; i < at && i < text.size(); ++i)
        if (!text.at(i).isLetterOrNumber() && text.at(i - 1).isLetterOrNumber())
            ++word;
    return word;
}

// Where the text's word `index` starts and how long it is; none when there is no such word.
std::pair<qsizetype, qsizetype> wordSpan(const QString& text, qsizetype index)
{
    qsizetype word = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!text.at(i).isLetterOrNumber() || (i > 0 && text.at(i - 1).isLetterOrNumber()))
            continue;
        if (++word < index)
            continue;
        qsizetype end = i;
        while (end < text.size() && text.at(end).isLetterOrNumber())
            ++end;
        return {i, end - i};
    }
    return {-1, 0};
}

// `d` with its part `part` stepped by `steps`, each part kept within its bounds (the day
// within its month, the month within its year) and the date within [first, last].
QDate stepped(const QDate& d, QChar part, int steps, const QDate& first, const QDate& last)
{
    int year = d.year(), month = d.month(), day = d.day();
    if (part == QLatin1Char('d'))
        day = std::clamp(day + steps, 1, d.daysInMonth());
    else if (part == QLatin1Char('M'))
        month = std::clamp(month + steps, 1, 12);
    else if (part == QLatin1Char('y'))
        year = std::clamp(year + steps, first.year(), last.year());
    else
        return d;
    day = std::min(day, QDate(year, month, 1).daysInMonth());
    return std::clamp(QDate(year, month, day), first, last);
}

// The calendar that drops from a picker's arrow. Escape or a click outside closes it
// with nothing picked; a press on the picker's arrow closes it without opening it again.
class CalendarPopup final : public QWidget {
public:
    explicit CalendarPopup(DatePicker* picker)
        : QWidget(picker, Qt::Popup)
        , m_picker(picker)
        , m_calendar(new QCalendarWidget(this))
    {
        setAttribute(Qt::WA_WindowPropagation);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(QMargins());
        layout->setSpacing(0);
        m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        // Digits typed in the calendar are the picker's, never a date of the calendar's own.
        m_calendar->setDateEditEnabled(false);
        layout->addWidget(m_calendar);
        for (QWidget* w : m_calendar->findChildren<QWidget*>())
            w->installEventFilter(this);
    }
    QCalendarWidget* calendar() const { return m_calendar; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // The keys of the month's menu in its heading are the menu's.
        if (e->type() != QEvent::KeyPress || qobject_cast<QMenu*>(watched))
            return false;
        auto* key = static_cast<QKeyEvent*>(e);
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
        // F4, Alt+Up and Alt+Down close it unpicked, as they close a list box's list.
        if ((key->key() == Qt::Key_F4 && modifiers == Qt::NoModifier)
            || ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) && modifiers == Qt::AltModifier)) {
            close();
            return true;
        }
        // A key that types in its days (not in the year box of its heading) closes it
        // unpicked and goes into the picker's text, where the clerk is typing a date.
        const QString typed = key->text();
        if (!qobject_cast<QAbstractItemView*>(watched) || typed.isEmpty() || !typed.at(0).isPrint()
            || (modifiers & ~Qt::GroupSwitchModifier))
            return false;
        const QPointer<DatePicker> picker = m_picker;
        close();
        if (picker) {
            QKeyEvent again(QEvent::KeyPress, key->key(), key->modifiers(), typed, key->isAutoRepeat(),
                            ushort(key->count()));
            QApplication::sendEvent(picker, &again);
        }
        return true;
    }

    void mousePressEvent(QMouseEvent* e) override
    {
        QRect arrow = m_picker->arrowRect();
        arrow.moveTo(m_picker->mapToGlobal(arrow.topLeft()));
        if (arrow.contains(e->globalPosition().toPoint()) || rect().contains(e->position().toPoint()))
            setAttribute(Qt::WA_NoMouseReplay);
        QWidget::mousePressEvent(e);
    }
    void hideEvent(QHideEvent* e) override
    {
        QWidget::hideEvent(e);
        m_picker->update(); // its arrow no longer pressed
    }

private:
    DatePicker* m_picker;
    QCalendarWidget* m_calendar;
};

} // namespace

DatePicker::DatePicker(QWidget* parent)
    : DateBox(parent)
    , m_date(QDate::currentDate())
{
    setFillOnFocus(false);
    setFrame(false); // the picker draws its frame, with the arrow
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::WheelFocus);
    setAcceptDrops(false);
    // Digits and date separators (and letters, where the date form names the month or the
    // day) may be typed freely; whether they make a date is told when the text is taken.
    // Blanks around them (a date pasted from elsewhere) are taken off then, as a date box
    // takes them off.
    static const QRegularExpression digits(QStringLiteral("^\\s*[0-9/.\\- ]{0,10}\\s*$"));
    static const QRegularExpression named(QStringLiteral("^\\s*[0-9/.,\\- \\w]{0,30}\\s*$"));
    const QString form = val::dateFormat();
    const bool names = form.contains(QLatin1String("MMM")) || form.contains(QLatin1String("ddd"));
    setValidator(new QRegularExpressionValidator(names ? named : digits, this));
    // The clerk moving the cursor or the selection forgets where a click into the picker fell.
    const auto moved = [this] { m_stepAt = -1; };
    connect(this, &QLineEdit::cursorPositionChanged, this, moved);
    connect(this, &QLineEdit::selectionChanged, this, moved);
    setDate(m_date);
}

void DatePicker::setDate(const QDate& d)
{
    if (!d.isValid())
        return;
    const auto [first, last] = pickerRange();
    m_date = std::clamp(d, first, last);
    setText(val::showDate(m_date));
}

QDate DatePicker::typedDate(const QString& text) const
{
    // The text the picker shows for its date is that date, also where the date form
    // cannot tell its year from another century's.
    if (text.trimmed() == val::showDate(m_date))
        return m_date;
    const QDate d = val::parseDate(text);
    const auto [first, last] = pickerRange();
    return d.isValid() && d >= first && d <= last ? d : QDate();
}

bool DatePicker::holdsNoDate() const
{
    const QString t = text();
    return !t.trimmed().isEmpty() && !typedDate(t).isValid();
}

void DatePicker::take()
{
    // A typed date becomes the date, shown in the date form; an emptied picker shows its
    // date again.
    const QString t = text();
    const QDate d = t.trimmed().isEmpty() ? m_date : typedDate(t);
    if (!d.isValid())
        return;
    m_date = d;
    if (t != val::showDate(d))
        setText(val::showDate(d));
}

void DatePicker::selectOnMovingIn()
{
    // A notch of the wheel that brought the clerk in left the part it stepped selected.
    if (m_wheeledIn)
        return;
    // Where the click that brought the clerk in fell stays the part that steps.
    const int at = m_stepAt;
    DateBox::selectOnMovingIn();
    m_stepAt = at;
}

void DatePicker::stepBy(int steps)
{
    // The part the cursor stands in (where a selection starts, or where the click that
    // brought the clerk in fell).
    stepPart(steps, partAt(m_stepAt >= 0 ? m_stepAt : hasSelectedText() ? selectionStart() : cursorPosition()));
}

std::optional<std::pair<QDate, QString>> DatePicker::typedForm() const
{
    const QString shown = text();
    if (shown.trimmed().isEmpty() || shown.trimmed() == val::showDate(m_date))
        return std::pair{m_date, val::dateFormat()};
    if (!typedDate(shown).isValid())
        return std::nullopt; // a text that is no date
    const val::TypedDate typed = val::readTypedDate(shown);
    return std::pair{typed.date, typed.form};
}

QChar DatePicker::partAt(int at) const
{
    const auto typed = typedForm();
    if (!typed)
        return {};
    // The part at `at` among the parts as typed.
    const QString parts = partsOf(typed->second);
    if (parts.isEmpty())
        return {};
    return parts.at(std::min(wordAt(text(), at), parts.size() - 1));
}

bool DatePicker::stepPart(int steps, QChar part)
{
    const auto typed = typedForm();
    if (!typed || part.isNull())
        return false; // a text that is no date does not step
    const auto [first, last] = pickerRange();
    m_date = stepped(typed->first, part, steps, first, last);
    const QString now = val::showDate(m_date);
    replaceText(now);
    // The part stepped is selected, so that the next step steps it again.
    const auto [start, length] = wordSpan(now, partsOf(val::dateFormat()).indexOf(part));
    if (start >= 0)
        setSelection(int(start), int(length));
    else
        selectAll();
    return true;
}

void DatePicker::replaceText(const QString& now)
{
    // Put in as the clerk's own typing over the whole text is, so that Ctrl+Z takes it back.
    if (text() == now)
        return;
    selectAll();
    insert(now);
    if (text() != now)
        setText(now); // a text the validator would not let in
}

QStyleOptionComboBox DatePicker::comboOption() const
{
    QStyleOptionComboBox option;
    option.initFrom(this);
    option.editable = true;
    option.frame = true;
    option.subControls = QStyle::SC_ComboBoxFrame | QStyle::SC_ComboBoxEditField | QStyle::SC_ComboBoxArrow;
    option.activeSubControls = m_overArrow ? QStyle::SC_ComboBoxArrow : QStyle::SC_None;
    if (m_popup && m_popup->isVisible())
        option.state |= QStyle::State_Sunken;
    else
        option.state &= ~QStyle::State_Sunken;
    return option;
}

QRect DatePicker::arrowRect() const
{
    const QStyleOptionComboBox option = comboOption();
    return style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this);
}

QRect DatePicker::editField() const
{
    const QStyleOptionComboBox option = comboOption();
    return style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
}

void DatePicker::initStyleOption(QStyleOptionFrame* option) const
{
    // The text is laid out and drawn in the box's edit field, beside the arrow.
    DateBox::initStyleOption(option);
    option->rect = editField();
    option->lineWidth = 0;
    option->midLineWidth = 0;
}

void DatePicker::paintEvent(QPaintEvent* e)
{
    {
        // The frame and the arrow, drawn as a list box's that can be typed into.
        QStylePainter painter(this);
        painter.drawComplexControl(QStyle::CC_ComboBox, comboOption());
    }
    DateBox::paintEvent(e);
}

bool DatePicker::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
    case QEvent::HoverLeave: {
        // The pointer leaving the picker ends a run of the wheel's notches: the next notch
        // steps the part under it.
        if (e->type() == QEvent::HoverLeave)
            m_wheelPart = QChar();
        const bool over =
            e->type() != QEvent::HoverLeave && arrowRect().contains(static_cast<QHoverEvent*>(e)->position().toPoint());
        if (over != m_overArrow) {
            m_overArrow = over;
            setCursor(over ? Qt::ArrowCursor : Qt::IBeamCursor);
            update();
        }
        break;
    }
    default: break;
    }
    return DateBox::event(e);
}

void DatePicker::focusInEvent(QFocusEvent* e)
{
    m_clickedIn = movedIn(this, e) && focusReason(this, e) == Qt::MouseFocusReason;
    DateBox::focusInEvent(e);
}

void DatePicker::mousePressEvent(QMouseEvent* e)
{
    if (arrowRect().contains(e->position().toPoint())) {
        // Only the left button opens the calendar; the others do nothing on the arrow (the
        // right one gives the text's menu). A press that moved the clerk in selects the whole
        // text now: the calendar takes the focus before the selection moving in queues.
        if (std::exchange(m_clickedIn, false))
            selectOnMovingIn();
        e->accept();
        if (e->button() == Qt::LeftButton)
            openCalendar();
        return;
    }
    DateBox::mousePressEvent(e);
    if (!std::exchange(m_clickedIn, false))
        return;
    if (e->button() != Qt::RightButton) {
        m_stepAt = cursorPosition();
        return;
    }
    // The right button moving the clerk in selects the whole text now, so that the text's
    // menu it opens shows what it can do with it (Copy copies the date); the menu's steps
    // step the part pressed.
    selectOnMovingIn();
    m_stepAt = cursorPositionAt(e->position().toPoint());
}

void DatePicker::mouseReleaseEvent(QMouseEvent* e)
{
    // A button let go over the arrow puts nothing in the text (a middle-click pastes).
    if (arrowRect().contains(e->position().toPoint()) && e->button() != Qt::LeftButton) {
        e->accept();
        return;
    }
    DateBox::mouseReleaseEvent(e);
}

void DatePicker::keyPressEvent(QKeyEvent* e)
{
    // Alt+Down, Alt+Up and F4 open the calendar, as they open a list box's list.
    const Qt::KeyboardModifiers modifiers = e->modifiers() & ~Qt::KeypadModifier;
    if ((e->key() == Qt::Key_F4 && modifiers == Qt::NoModifier)
        || ((e->key() == Qt::Key_Down || e->key() == Qt::Key_Up) && modifiers == Qt::AltModifier)) {
        e->accept();
        if (!isReadOnly())
            openCalendar();
        return;
    }
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!check()) {
            e->accept();
            return;
        }
        selectAll();
        break;
    case Qt::Key_Up: stepBy(1); return;
    case Qt::Key_Down: stepBy(-1); return;
    case Qt::Key_PageUp: stepBy(10); return;
    case Qt::Key_PageDown: stepBy(-10); return;
    default: break;
    }
    DateBox::keyPressEvent(e);
}

void DatePicker::wheelEvent(QWheelEvent* e)
{
    // Each notch steps the part of the date under the pointer, whether the picker had the
    // focus or not (the wheel gives it the focus); with Ctrl, by ten. The part under the
    // pointer at the first notch of a run is the one the run steps while the pointer stays
    // where that part stood and nothing else changes the text: a step that lengthens or
    // shortens the text moves the parts under the pointer, which has not moved off it.
    m_wheel += e->angleDelta().y();
    const int steps = m_wheel / 120;
    m_wheel -= steps * 120;
    e->accept();
    if (steps == 0)
        return;
    const bool movedIn = std::exchange(m_clickedIn, false);
    const QPoint at = e->position().toPoint();
    const bool run =
        !m_wheelPart.isNull() && text() == m_wheelText && at.x() >= m_wheelSpan.first && at.x() <= m_wheelSpan.second;
    if (!run)
        m_wheelSpan = wordPixels(at);
    const QChar part = run ? m_wheelPart : partAt(cursorPositionAt(at));
    const bool stepped = stepPart(e->modifiers() & Qt::ControlModifier ? steps * 10 : steps, part);
    m_wheelPart = stepped ? part : QChar();
    m_wheelText = text();
    if (!stepped || !movedIn)
        return;
    // The whole-text selection moving in queues does not replace the part stepped.
    m_wheeledIn = true;
    QTimer::singleShot(0, this, [this] { m_wheeledIn = false; });
}

std::pair<int, int> DatePicker::wordPixels(QPoint at)
{
    const QString shown = text();
    const auto wordUnder = [&](int x) { return wordAt(shown, cursorPositionAt(QPoint(x, at.y()))); };
    const qsizetype word = wordUnder(at.x());
    int left = at.x(), right = at.x();
    while (left > 0 && wordUnder(left - 1) == word)
        --left;
    while (right < width() - 1 && wordUnder(right + 1) == word)
        ++right;
    return {left, right};
}

void DatePicker::contextMenuEvent(QContextMenuEvent* e)
{
    // The text's own menu, with the picker's steps. Opening and closing it leaves the text,
    // the cursor and the selection as they are.
    QMenu* menu = textMenu(this);
    menu->addSeparator();
    const bool steps = !isReadOnly() && !holdsNoDate();
    QAction* up = menu->addAction(tr("&Step up"));
    QAction* down = menu->addAction(tr("Step &down"));
    up->setEnabled(steps);
    down->setEnabled(steps);
    connect(up, &QAction::triggered, this, [this] { stepBy(1); });
    connect(down, &QAction::triggered, this, [this] { stepBy(-1); });
    menu->popup(e->globalPos());
}

void DatePicker::openCalendar()
{
    if (!m_popup) {
        auto* popup = new CalendarPopup(this);
        m_calendar = popup->calendar();
        const auto [first, last] = pickerRange();
        m_calendar->setDateRange(first, last);
        // A day clicked or chosen by Enter is picked and closes the calendar; one moved to by
        // the arrow keys is picked as the calendar stays open.
        const auto chosen = [this, popup](QDate d) {
            pick(d);
            popup->close();
        };
        connect(m_calendar, &QCalendarWidget::clicked, this, chosen);
        connect(m_calendar, &QCalendarWidget::activated, this, chosen);
        connect(m_calendar, &QCalendarWidget::selectionChanged, this, [this] {
            if (!m_settingCalendar)
                pick(m_calendar->selectedDate());
        });
        m_popup = popup;
    }
    // The calendar shows the date typed, or the picker's date when the text is no date.
    const QDate typed = typedDate(text());
    m_settingCalendar = true;
    m_calendar->setSelectedDate(typed.isValid() ? typed : m_date);
    m_settingCalendar = false;
    m_calendar->setFocus();

    // Below the picker, or above it where the screen has no room below.
    const QSize size = m_popup->sizeHint();
    const QRect screen = this->screen()->availableGeometry();
    QPoint at = mapToGlobal(isRightToLeft() ? rect().bottomRight() - QPoint(size.width() - 1, -1)
                                            : rect().bottomLeft() + QPoint(0, 1));
    if (at.y() + size.height() > screen.bottom() + 1)
        at.setY(mapToGlobal(rect().topLeft()).y() - size.height());
    at.setX(std::clamp(at.x(), screen.left(), std::max(screen.left(), screen.right() + 1 - size.width())));
    at.setY(std::clamp(at.y(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - size.height())));
    m_popup->move(at);
    m_popup->show();
    update();
}

void DatePicker::pick(const QDate& d)
{
    if (!d.isValid())
        return;
    m_date = d;
    replaceText(val::showDate(d));
    selectAll();
}

TimeBox::TimeBox(QWidget* parent)
    : QLineEdit(parent)
{
}

void TimeBox::focusInEvent(QFocusEvent* e)
{
    if (clerkMovedIn(this, e) && !showsStoredDocument(this))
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
