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
// onListPick() (or asks isListPick() in its handler of activated).

#include <QMetaObject>
#include <functional>

class QComboBox;
class QCoreApplication;
class QObject;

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

} // namespace ui
