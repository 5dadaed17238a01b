#include "ui/teardown.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

namespace ui {

void silenceForTeardown(QWidget* window)
{
    // The boxes whose signals the focus leaving them sends: text boxes, list boxes and
    // date pickers. Item models and views keep theirs, which Qt itself listens to as
    // they go.
    const QList<QWidget*> parts = window->findChildren<QWidget*>();
    for (QWidget* part : parts)
        if (qobject_cast<QLineEdit*>(part) || qobject_cast<QComboBox*>(part) || qobject_cast<QAbstractSpinBox*>(part))
            part->blockSignals(true);
}

} // namespace ui
