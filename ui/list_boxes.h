#pragma once
// An editable list box keeps what the clerk types and offers only what it was given.
// Installed once on the application (the program's start and the test fixture), a filter
// sets up every editable combo box as it is polished, shown, focused or typed into: it
// takes the inline completion off, so typing the start of a listed entry leaves just what
// was typed and Tab or Enter commits that text; and it adds nothing typed to the list
// (Enter leaves the list as it was filled).
//
// Qt reports a typed text that equals an entry as activated when the box is left or
// Enter is pressed in it, just as it reports a pick from the list. The filter tells the
// two apart: a window that fills other boxes only on a pick connects through
// onListPick() (or asks isListPick() in its handler of activated). A window whose pick
// fills boxes the clerk cannot type into connects through onEntryChosen(), so that those
// boxes follow a typed text too.

#include <QMetaObject>
#include <functional>

class QComboBox;
class QCoreApplication;
class QObject;
class QWidget;

namespace ui {

// Installs the filter on the application; later calls do nothing.
void installListBoxesKeepTyping(QCoreApplication* app);

// Whether the activated signal the combo box is sending comes from the clerk's pick in
// its list (an entry of the open list clicked or taken with Enter, the arrow keys, the
// mouse wheel) rather than from a typed text that merely equals an entry (Tab, Enter,
// the box left). A box without a text box is always picked from.
bool isListPick(const QComboBox* combo);

// Runs `fill` on each pick from the combo box's list, never on a typed text that merely
// equals an entry; the connection lives as long as `context`.
QMetaObject::Connection onListPick(QComboBox* combo, QObject* context, std::function<void()> fill);

// How the text of a list box came to stand in it.
enum class Chosen {
    Picked,      // picked from the list
    TypedListed, // typed, and the text (without its outer blanks) is an entry of the list
    TypedOther,  // typed, and no entry of the list (an unknown text, or the box emptied)
};

// For a list box whose pick fills boxes the clerk cannot type into (locked or hidden): runs
// `fill(Chosen::Picked)` on each pick from the combo box's list, as onListPick() does, and
// runs `fill` with TypedListed or TypedOther when the clerk commits a typed text (Tab,
// Enter, the box left, or commitTypedEntries()) that differs from the one the box held
// when it was last picked from, set by the window or committed. A text the window sets
// runs nothing. The handler fills those boxes from a listed entry as a pick does and
// empties them for any other text. `fill` runs while `context` lives.
void onEntryChosen(QComboBox* combo, QObject* context, std::function<void(Chosen)> fill);

// Whether the focus is still with the list box: on it, on its text box, or in its own
// list, open.
bool keepsFocus(const QComboBox* combo);

// Runs `left` after a focus-out of the list box `combo`, once the focus has settled, when
// it has really left the box (keepsFocus() is false) and `context` lives. Opening the box's
// own list takes the focus from the box for a moment: as a popup's, and under a window
// system also, the first time a list opens in a window, by a second focus-out of another
// reason that hands the focus to the open list; neither is the box left. The box gets the
// focus back when its list closes (a pick, Escape, a click back in the box).
void afterFocusLeaves(QComboBox* combo, QObject* context, std::function<void()> left);

// Commits what the clerk typed into the list boxes under `window` that connect through
// onEntryChosen(), as leaving them does. A save calls it before it reads the boxes: a
// click on a button that takes no focus leaves the typing in the box uncommitted.
void commitTypedEntries(QWidget* window);

} // namespace ui
