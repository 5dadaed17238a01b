/*
 * Counts a focus arrival as the clerk's own move only for Tab, Backtab, a click or a shortcut.
 */
#include "ui/moved_in.h"

#include <QFocusEvent>

namespace ui {

bool clerkMovedIn(const QFocusEvent* e)
{
    switch (e->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::MouseFocusReason:
    case Qt::ShortcutFocusReason: return true;
    default: return false;
    }
}

bool clerkMovedIn(const QEvent* e)
{
    // The type is checked first, so only FocusIn events reach the cast.
    return e->type() == QEvent::FocusIn && clerkMovedIn(static_cast<const QFocusEvent*>(e));
}

} // namespace ui
