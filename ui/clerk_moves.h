#pragma once
// One judge of the clerk's moves: what a move of the keyboard focus means for a control.
//
// The clerk moves in when the focus comes to a control from another control of the same
// shown window (Tab, Backtab, a click, a label's shortcut), or when the program puts the
// clerk there (a window opened, a save, a refusal). The clerk moves on when the focus goes
// to another control of the same shown, active window. Every other move is away and back:
// the menu bar, a popup or menu, a message, another program, the main window minimised or
// disabled while a search window shows, a window inside the main window maximised,
// un-maximised, minimised, restored (by its buttons, its system menu or a double-click on
// its title) or switched away from. Such a move fills nothing, takes nothing, refuses
// nothing, commits or closes no editor and selects nothing: the clerk comes back to the
// same control with the same text, cursor and selection. Where a window's change of state
// leaves the focus on another control of it, the judge puts it back where the clerk was.
// When the focus comes back to another control than the one it left, by the clerk's key or
// click (or the program putting him there), that is a move in there; and where the clerk
// did it, it is also his move on from the control he left: that control hears the focus
// going first, judged a move on, so that its leave rules run as on a straight move.
//
// A "window" here is a window inside the main window, or a top-level window. The judge
// decides from where the focus comes from and goes to and from the window's state, not
// from Qt's focus reason alone: hiding a window moves its focus on with a Tab's reason,
// and restoring it gives the focus back with no reason of its own.
//
// Installed once on the application (the program's start and the test fixture), it sees
// every focus event before the control does. A text or list box (the QLineEdit and
// QComboBox family) gets the events of away and back with the reason of another window
// (Qt::ActiveWindowFocusReason), under which it keeps its selection and selects nothing.

#include <Qt>

class QCoreApplication;
class QEvent;
class QFocusEvent;
class QObject;
class QWidget;

namespace ui {

enum class FocusMove {
    MovedIn, // the clerk, or the program, put the focus in the control
    Back,    // the focus came back to the control it left by another road
    MovedOn, // the clerk moved on to another control of the same window
    Away,    // the focus went away by another road (or the control's window hides)
    Passing, // the focus passes through a control of a window that is hidden or minimised
};

// Installs the judge on the application; later calls do nothing.
void installClerkMoves(QCoreApplication* app);

// What the focus event `e` that `w` receives means (a FocusIn: MovedIn, Back or Passing;
// a FocusOut: MovedOn or Away). The same answer for every handler of the one event.
FocusMove focusMove(const QWidget* w, const QFocusEvent* e);

// The reason Qt gave the focus event `e` that `w` receives (a text or list box may get it
// with another reason; see above).
Qt::FocusReason focusReason(const QWidget* w, const QFocusEvent* e);

// A FocusIn by which the clerk moved in by Tab, Backtab, a click or a shortcut: what a box
// does when the clerk moves into it (a date box takes today's date) runs on it.
bool clerkMovedIn(const QObject* w, const QEvent* e);
// A FocusIn by which the clerk or the program moved in.
bool movedIn(const QObject* w, const QEvent* e);
// A FocusOut by which the clerk moved on to another control of the same window.
bool movedOn(const QObject* w, const QEvent* e);
// Whether the focus left `w` by a road away and has not come back (it is with a menu, a
// popup, another window, or `w`'s window is hidden).
bool focusIsAway(const QWidget* w);

} // namespace ui
