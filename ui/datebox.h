#pragma once
// Date and time boxes. A date box takes today's date each time the clerk moves into it
// (Tab, Backtab, a click; unless told not to), never when the focus only comes back to it
// (from a message, a popup, another window or a button), nor while its window shows a
// stored document for correction: a stored document's dates are its own.
// Leaving a box that holds text that is no date shows "Please Fill Correct Date", puts
// the focus back and selects the text; not when the clerk leaves it for a button that
// drops the entry (Cancel, Close) or closes its window, since the text goes with the entry.
// A date picker (a date with a calendar) takes a typed date the same way.
// A time box takes the present time ("hh:mm AM/PM") when the clerk moves into it, as a
// date box takes today's date.

#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>

#include <initializer_list>

class QCalendarWidget;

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

private:
    bool m_fill = true;
    bool m_inCheck = false;
};

// A date with a calendar that also takes a date typed whole, in the forms a date box
// takes (05/03/2026, 5/3/26). The typed text becomes the date on Enter, when the box
// is left or on check(); until then it is edited as in a date box, whatever road the text
// comes by: keys (Ctrl+U empties it), clicks and drags, its right-click menu (which keeps
// the cursor and the selection while it is open), an input method, an assistive
// technology, the text box's own slots and clear(). Nothing is dropped on it or dragged out
// of it. Nothing else changes the text but a day picked in the calendar, a step of a typed
// date and the date taken. A text that is no date ("31/02/2026") is refused as a date box
// refuses it, and the date stays what it was; it does not step (arrow keys up and down,
// page keys, the wheel). Such a text stays shown while the focus is away (a popup, a menu,
// another program), while its calendar is open and after it closes with no day picked,
// and while its window is minimised or hidden, until the clerk moves on within the window
// (then it is refused) or drops the entry; a day picked in the calendar (clicked, chosen
// by Enter, or moved to by the arrow keys) replaces it. The text it shows for its date,
// left as it is, keeps that date.
class DatePicker : public QDateEdit {
    Q_OBJECT
public:
    explicit DatePicker(QWidget* parent = nullptr);
    // Takes the typed text as the date; false (after the message) when it is no date.
    bool check();
    // Stepping (the arrow keys up and down, the page keys, the wheel) steps a typed date
    // from that date, in the part the cursor stands in; a text that is no date does not step.
    void stepBy(int steps) override;
    // Empties the text, as a date box's clear does; the date stays until the text is taken.
    void clear() override;

protected:
    StepEnabled stepEnabled() const override;
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    QDateTime dateTimeFromText(const QString& text) const override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    // Tab leaves the picker as it leaves a date box (not for the month, then the year).
    bool focusNextPrevChild(bool next) override;

private:
    // The typed text as a date this picker can hold; invalid when it is none.
    QDate typedDate(const QString& text) const;
    // Whether `text` is a typed text that is no date (kept to be refused).
    bool holdsNoDate(const QString& text) const;
    void showTyped(const QString& text);
    // Whether the focus event is the focus going to or coming back from the picker's own
    // right-click menu.
    bool menuFocus(const QFocusEvent* e) const;
    // Gives the calendar popup a calendar whose picks the picker hears before the popup
    // closes on them, and watches the popup close.
    void watchCalendar();
    bool m_inCheck = false;
    bool m_inMenu = false; // its right-click menu is open
    QPointer<QCalendarWidget> m_calendar;
    QString m_typedAtCalendar; // a text that is no date, shown when the calendar opened
    QDate m_dateAtCalendar;    // the date when the calendar opened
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
