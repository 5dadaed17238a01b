#pragma once
// Date and time boxes. A date box takes today's date each time it receives the focus
// (unless told not to); leaving a box that holds text that is no date shows
// "Please Fill Correct Date", puts the focus back and selects the text.
// A time box takes the present time ("hh:mm AM/PM") on focus.

#include <QLineEdit>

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
