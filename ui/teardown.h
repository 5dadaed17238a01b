#pragma once
// A window being destroyed runs none of its handlers. As a window goes, the focus leaves
// the control it was in; a list box then reports a typed text that equals an entry as
// picked, and a handler would fill boxes, read the database or reach the window's own
// parts that are already gone. Each window family's destructor calls this first.

class QWidget;

namespace ui {

// Blocks the signals of the text boxes, list boxes and date pickers the window holds,
// for the rest of its life.
void silenceForTeardown(QWidget* window);

} // namespace ui
