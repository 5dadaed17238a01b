#pragma once
// A paste with nothing to paste is no paste. Installed once on the application (the
// program's start and the test fixture), the guard lets no text box (a line edit, an
// editable list box or spin box, a date picker, a multi-line box, a grid's cell editor)
// take a paste while the clipboard holds no text: the paste keys (Ctrl+V, Shift+Insert),
// the middle button (where the window system has a selection, the selection is what it
// pastes), the text menu's Paste (shown greyed, and refused if the clipboard empties while
// the menu is open) and a drop leave the box as it was.
//
// Under X11 with no program owning the clipboard, Qt hands out clipboard data holding no
// format at all; Qt 6.4's multi-line text control asks that data for its first format
// without looking whether it has one, and the program ends there. A line edit survives it
// but a paste of nothing would still clear the text selected in it.

class QCoreApplication;

namespace ui {

// Installs the guard on the application; later calls do nothing.
void installPasteGuard(QCoreApplication* app);

} // namespace ui
