#pragma once
// Clerks press Enter on the focused button. Installed once on the application (the
// program's start and the test fixture), Enter and keypad Enter press a focused,
// enabled push or tool button exactly once, in every window. A window's own handling
// of Enter on a button (an event filter on it) comes first: the button is pressed only
// when nothing on the button took the key.

class QCoreApplication;

namespace ui {

// Installs the filter on the application; later calls do nothing.
void installEnterPressesButtons(QCoreApplication* app);

} // namespace ui
