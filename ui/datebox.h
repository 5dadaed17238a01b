#pragma once
// Date and time boxes. A date box takes today's date each time the clerk moves into it
// (Tab, Backtab, a click; unless told not to), never when the focus only comes back to it
// (from a message, a popup, another window or a button); leaving a box that holds text that is no date shows
// "Please Fill Correct Date", puts the focus back and selects the text.
// A date picker (a date with a calendar) takes a typed date the same way.
// A time box takes the present time ("hh:mm AM/PM") when the clerk moves into it.

#include <QDateEdit>
#include <QLineEdit>

#include <functional>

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
// is left or on check(); a text that is no date ("31/02/2026") is refused as a date
// box refuses it, and the date stays what it was. The text it shows for its date, left
// as it is, keeps that date.
class DatePicker : public QDateEdit {
    Q_OBJECT
public:
    explicit DatePicker(QWidget* parent = nullptr);
    // Takes the typed text as the date; false (after the message) when it is no date.
    bool check();

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    QDateTime dateTimeFromText(const QString& text) const override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    // Tab leaves the picker as it leaves a date box (not for the month, then the year).
    bool focusNextPrevChild(bool next) override;

private:
    // The typed text as a date this picker can hold; invalid when it is none.
    QDate typedDate(const QString& text) const;
    // Changes the text or the selection without the date edit taking it as a date.
    void edit(const std::function<void()>& change);
    void showTyped(const QString& text);
    bool m_inCheck = false;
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

} // namespace ui
