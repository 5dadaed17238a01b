#pragma once
// An editable list box keeps what the clerk types. Installed once on the application
// (the program's start and the test fixture), it takes the inline completion off every
// editable combo box as it is polished, shown, focused or typed into: typing the start
// of a listed entry leaves just what was typed, and Tab or Enter commits that text. The
// list only offers values; a pick from it still fills the box.

class QCoreApplication;

namespace ui {

// Installs the filter on the application; later calls do nothing.
void installListBoxesKeepTyping(QCoreApplication* app);

} // namespace ui
