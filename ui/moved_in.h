#pragma once
// What a box does when the clerk moves into it (a date box takes today's date, a total
// box spreads the duties afresh, the login's user name is selected) runs only when the
// clerk moved there himself: Tab, Backtab, a click on the box or a shortcut. The focus
// coming back to the box from a message, a popup or menu, another window or a button
// that hands it back runs nothing, so what the clerk typed there stays.

class QEvent;
class QFocusEvent;

namespace ui {

bool clerkMovedIn(const QFocusEvent* e);

// True for a FocusIn event that clerkMovedIn() accepts; false for every other event.
bool clerkMovedIn(const QEvent* e);

} // namespace ui
