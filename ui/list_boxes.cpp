#include "ui/list_boxes.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>

namespace ui {
namespace {

class ListBoxesKeepTyping : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Polish:
        case QEvent::Show:
        case QEvent::FocusIn:
        case QEvent::KeyPress:
        case QEvent::InputMethod: break;
        default: return false;
        }
        // The combo box sees the keys first and hands them to its line edit directly;
        // keys sent to the line edit itself come here under its name.
        auto* combo = qobject_cast<QComboBox*>(watched);
        if (!combo)
            if (auto* edit = qobject_cast<QLineEdit*>(watched))
                combo = qobject_cast<QComboBox*>(edit->parentWidget());
        // Without a completer the box also matches a typed text to an entry only when
        // the two are the same to the letter, case included.
        if (combo && combo->lineEdit() && combo->completer())
            combo->setCompleter(nullptr);
        return false;
    }
};

} // namespace

void installListBoxesKeepTyping(QCoreApplication* app)
{
    static QPointer<QCoreApplication> installedOn;
    if (!app || installedOn == app)
        return;
    installedOn = app;
    app->installEventFilter(new ListBoxesKeepTyping(app));
}

} // namespace ui
