#pragma once
// Date and time boxes. What a move of the focus means is judged in one place
// (ui/clerk_moves.h). A date box takes today's date each time the clerk moves into it
// (Tab, Backtab, a click; unless told not to), never when the focus only comes back to it
// (from the menu bar, a popup, a message, another program, its window minimised, restored
// or switched from), nor while its window shows a stored document for correction: a stored
// document's dates are its own. Only the clerk moving in (or the program putting the clerk
// there) selects the whole text; the focus going away and coming back leaves the text, the
// cursor and the selection as they were, and takes and refuses nothing.
// Moving on from a box that holds text that is no date shows "Please Fill Correct Date",
// puts the focus back and selects the text; not when the clerk leaves it for a button that
// drops the entry (Cancel, Close) or closes its window, since the text goes with the entry.
// A date picker is a date box with a calendar button; it takes a typed date the same way.
// A time box takes the present time ("hh:mm AM/PM") when the clerk moves into it, as a
// date box takes today's date.

#include <QDate>
#include <QLineEdit>
#include <QPointer>

#include <initializer_list>
#include <optional>
#include <utility>

class QCalendarWidget;
class QStyleOptionComboBox;

namespace ui {

class DateBox : public QLineEdit {
    Q_OBJECT
    // Settable in a form: a box that keeps its text on focus (a purchase-order date).
    Q_PROPERTY(bool fillOnFocus READ fillOnFocus WRITE setFillOnFocus)
public:
    explicit DateBox(QWidget* parent = nullptr);
    void setFillOnFocus(bool on) { m_fill = on; }
    bool fillOnFocus() const { return m_fill; }
    // Checks the text as leaving the box does; false (after the message) when it is no date.
    bool check();

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    // Whether the box holds a text it refuses (one that is no date).
    virtual bool holdsNoDate() const;
    // What the box does with the date it holds when the clerk moves on or it is checked.
    virtual void take() { }
    // Selects the whole text once the clerk has moved in.
    virtual void selectOnMovingIn();

private:
    bool m_fill = true;
    bool m_inCheck = false;
};

// A date box with a calendar button inside its right edge: the clerk types a date whole,
// in the forms a date box takes (05/03/2026, 5/3/26, 2026-03-05), or picks a day in the
// calendar. The text is the clerk's, edited as in any date box; nothing else writes it
// but a day picked in the calendar (clicked, chosen by Enter, or moved to by the arrow
// keys), a step of a typed date and the date taken. The typed text becomes the date on
// Enter, when the clerk moves on within the window, or on check(); an emptied picker then
// shows its date again. A text that is no date ("31/02/2026") is refused as a date box
// refuses it, and the date stays what it was; blanks around a date (one pasted) are taken
// off. Stepping (the arrow keys up and down, the page keys, the right-click menu's Step up
// and Step down) steps a typed date in the part the cursor stands in, in whatever form it
// was typed; each notch of the wheel steps the part under the pointer, with the focus or
// without (the wheel gives it), and the notches that follow step that part again while the
// pointer stays where that part stood and the text as they left it (a step that lengthens or
// shortens the text moves the other parts under the pointer). The result shows with that
// part selected; a text that is no date does not step. A step and a day picked are undone by Ctrl+Z as typing is. The
// left button on the arrow, Alt+Down, Alt+Up and F4 open the calendar; Escape, F4, Alt+Up
// and Alt+Down close it unpicked, and a key that types closes it unpicked and goes into
// the text. A right-click that moves the clerk in selects the whole text before its menu
// shows. Nothing is dropped on it. It starts on today's date.
class DatePicker : public DateBox {
    Q_OBJECT
public:
    explicit DatePicker(QWidget* parent = nullptr);
    // The date last taken, picked or stepped (not a text still being typed).
    QDate date() const { return m_date; }
    // Shows `d` as the picker's date.
    void setDate(const QDate& d);
    // Steps the part of the date the cursor stands in.
    void stepBy(int steps);
    // Where the arrow stands, in the picker's own coordinates.
    QRect arrowRect() const;

protected:
    bool holdsNoDate() const override;
    void take() override;
    void selectOnMovingIn() override;
    void initStyleOption(QStyleOptionFrame* option) const override;
    bool event(QEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    // The typed text as a date this picker can hold; invalid when it is none.
    QDate typedDate(const QString& text) const;
    // The typed text's date and the form it was typed in (the picker's date in the date
    // form for an empty text); none when the text is no date.
    std::optional<std::pair<QDate, QString>> typedForm() const;
    // The part of the date ('d', 'M' or 'y') at the text's position `at`; none when the
    // text is no date.
    QChar partAt(int at) const;
    // The pixels across the picker over which the pointer at `at` stands over the same
    // word of the text as shown.
    std::pair<int, int> wordPixels(QPoint at);
    // Steps the part `part` of the typed date; false when nothing stepped.
    bool stepPart(int steps, QChar part);
    // Shows `now` as the clerk's typing would, so that Ctrl+Z takes it back.
    void replaceText(const QString& now);
    QStyleOptionComboBox comboOption() const;
    QRect editField() const;
    void openCalendar();
    // A day picked in the calendar: it becomes the date, shown selected.
    void pick(const QDate& d);
    QDate m_date;
    QPointer<QWidget> m_popup;
    QCalendarWidget* m_calendar = nullptr;
    bool m_settingCalendar = false;
    bool m_overArrow = false;
    bool m_clickedIn = false;        // the focus came with a click not yet placed
    int m_stepAt = -1;               // where that click fell, while the text stays as it selected it
    int m_wheel = 0;                 // wheel turns not yet a whole step
    QChar m_wheelPart;               // the part a run of the wheel's notches steps, while
    std::pair<int, int> m_wheelSpan; // the pointer stays across where it stood at the first
    QString m_wheelText;             // notch and the text as the last notch left it
    bool m_wheeledIn = false;        // the wheel brought the clerk in and stepped
};

class TimeBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TimeBox(QWidget* parent = nullptr);

protected:
    void focusInEvent(QFocusEvent* e) override;
};

// Selects the whole text of a box (what the windows do on focus).
void selectAll(QLineEdit* box);

// A window says when it shows a stored document for correction (a look-up whose
// document can be saved again) and when it leaves it (a new entry, Cancel, a save).
// Meanwhile its date and time boxes keep what they hold when the clerk moves into them.
void setShowsStoredDocument(QWidget* window, bool shows);
// Whether the window that holds `box` (or `box` itself) shows a stored document.
bool showsStoredDocument(const QWidget* box);

// Marks the buttons that drop the entry being made (Cancel, Close; null ones are left
// out): a date box or picker left for one of them by a click (whether the button takes
// the focus or not) or its shortcut checks no date; a press on one let go elsewhere chose
// nothing and refuses a non-date as a press on the window's empty part does. A press on
// the frame of its window (the title bar of a window inside the main window) is judged
// when it is let go: it checks no date when it closed the window, and refuses a non-date
// when it did not.
void markDropsEntry(std::initializer_list<QWidget*> buttons);

} // namespace ui
