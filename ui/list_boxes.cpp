#include "ui/list_boxes.h"

#include "ui/app_filter.h"
#include "ui/clerk_moves.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace ui {
namespace {

// Set on a list box while the text typed into it is being finished (the box left, Enter
// pressed); an entry the box matches to the text then is no pick from its list.
const char* const kTypedFinish = "listBoxTypedFinish";
// Set on a list box's text box once the box is set up.
const char* const kSetUp = "listBoxSetUp";
// The name of the follower onEntryChosen() gives a list box.
const char* const kFollower = "listBoxEntryFollower";

// The editable combo box whose text box `watched` is, or the box itself.
QComboBox* listBoxOf(QObject* watched)
{
    auto* combo = qobject_cast<QComboBox*>(watched);
    if (!combo)
        if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
            combo = qobject_cast<QComboBox*>(edit->parentWidget());
            if (combo && combo->lineEdit() != edit)
                combo = nullptr;
        }
    return combo && combo->lineEdit() ? combo : nullptr;
}

// The editable combo box whose open list `watched` is part of (the list, its viewport or
// the frame around it).
QComboBox* openListOf(QObject* watched)
{
    auto* w = qobject_cast<QWidget*>(watched);
    for (int up = 0; w && up < 3; ++up, w = w->parentWidget())
        if (auto* combo = qobject_cast<QComboBox*>(w->parentWidget()))
            return combo->lineEdit() && (combo->view() == w || combo->view()->parentWidget() == w) ? combo : nullptr;
    return nullptr;
}

void setUp(QComboBox* combo)
{
    // Without a completer the box also matches a typed text to an entry only when the
    // two are the same to the letter, case included.
    if (combo->completer())
        combo->setCompleter(nullptr);
    if (combo->insertPolicy() != QComboBox::NoInsert)
        combo->setInsertPolicy(QComboBox::NoInsert);
    QLineEdit* edit = combo->lineEdit();
    if (edit->property(kSetUp).toBool())
        return;
    edit->setProperty(kSetUp, true);
    // The box took the text box's signal first, so its report of a matching entry has
    // gone out when the typing counts as finished here.
    QObject::connect(edit, &QLineEdit::editingFinished, combo, [combo] { combo->setProperty(kTypedFinish, false); });
}

bool finishesTyping(const QComboBox* combo, const QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<const QKeyEvent*>(event)->key();
        return key == Qt::Key_Return || key == Qt::Key_Enter;
    }
    if (event->type() == QEvent::FocusOut) {
        // The text box's own menu takes the focus without finishing the text.
        const QWidget* popup = QApplication::activePopupWidget();
        return static_cast<const QFocusEvent*>(event)->reason() != Qt::PopupFocusReason || !popup
            || popup->parentWidget() != combo->lineEdit();
    }
    return false;
}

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
        case QEvent::FocusOut:
        case QEvent::KeyPress:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::Wheel: break;
        default: return false;
        }
        // The combo box sees the keys first and hands them to its text box directly;
        // keys sent to the text box itself come here under its name.
        if (QComboBox* combo = listBoxOf(watched)) {
            setUp(combo);
            switch (event->type()) {
            case QEvent::FocusOut:
            case QEvent::KeyPress:
            case QEvent::FocusIn:
            case QEvent::MouseButtonPress:
            case QEvent::Wheel: combo->setProperty(kTypedFinish, finishesTyping(combo, event)); break;
            default: break;
            }
        } else if (event->type() != QEvent::Polish && event->type() != QEvent::Show) {
            // A key or a click in the open list picks from it.
            if (QComboBox* picked = openListOf(watched))
                picked->setProperty(kTypedFinish, false);
        }
        return false;
    }
};

// Follows what a list box shows for onEntryChosen(): a child of the box.
class EntryFollower : public QObject {
public:
    EntryFollower(QComboBox* combo, QObject* context, std::function<void(Chosen)> fill)
        : QObject(combo)
        , m_combo(combo)
        , m_context(context)
        , m_fill(std::move(fill))
    {
        setObjectName(QLatin1String(kFollower));
        QLineEdit* edit = combo->lineEdit();
        m_settled = edit->text();
        // A text the window sets (or a pick puts in) leaves the box unmodified; what the
        // clerk types modifies it.
        connect(edit, &QLineEdit::textChanged, this, [this, edit](const QString& text) {
            if (!edit->isModified())
                m_settled = text;
        });
        // The box takes the text box's signal first: a typed text that equals an entry is
        // already matched to it when the typing counts as committed here. The focus going
        // away and back (a menu, another window) commits nothing; the text box, which tells
        // of a text only once, is then committed when the clerk moves on.
        connect(edit, &QLineEdit::editingFinished, this, [this] {
            if (!focusIsAway(m_combo)) {
                commitTyped();
                return;
            }
            // What the box matched the typed text to as the focus left settles nothing.
            m_settled = m_settledAtLeaving;
            m_uncommitted = true;
        });
        combo->installEventFilter(this);
        connect(combo, &QComboBox::activated, this, [this] {
            if (!isListPick(m_combo))
                return;
            settle();
            run(Chosen::Picked);
        });
    }

    void commitTyped()
    {
        m_uncommitted = false;
        const QString text = m_combo->lineEdit()->text();
        if (text.trimmed() == m_settled.trimmed())
            return;
        settle();
        const QString entry = text.trimmed();
        run(!entry.isEmpty() && m_combo->findText(entry) >= 0 ? Chosen::TypedListed : Chosen::TypedOther);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::FocusOut)
            m_settledAtLeaving = m_settled;
        if (m_uncommitted && movedOn(watched, e))
            commitTyped();
        return false;
    }

private:
    void settle()
    {
        m_combo->lineEdit()->setModified(false);
        m_settled = m_combo->lineEdit()->text();
    }
    void run(Chosen how)
    {
        if (m_context)
            m_fill(how);
    }

    QComboBox* m_combo;
    QPointer<QObject> m_context;
    std::function<void(Chosen)> m_fill;
    // The text the boxes it fills were last filled for, or that the window last set.
    QString m_settled;
    QString m_settledAtLeaving; // m_settled as the focus last left the box
    bool m_uncommitted = false; // a text the focus going away did not commit
};

} // namespace

void installListBoxesKeepTyping(QCoreApplication* app)
{
    installAppFilter<ListBoxesKeepTyping>(app);
}

bool isListPick(const QComboBox* combo)
{
    return !combo->lineEdit() || !combo->property(kTypedFinish).toBool();
}

QMetaObject::Connection onListPick(QComboBox* combo, QObject* context, std::function<void()> fill)
{
    return QObject::connect(combo, &QComboBox::activated, context, [combo, fill = std::move(fill)] {
        if (isListPick(combo))
            fill();
    });
}

void onEntryChosen(QComboBox* combo, QObject* context, std::function<void(Chosen)> fill)
{
    if (!combo->lineEdit()) {
        onListPick(combo, context, [fill = std::move(fill)] { fill(Chosen::Picked); });
        return;
    }
    new EntryFollower(combo, context, std::move(fill));
}

bool keepsFocus(const QComboBox* combo)
{
    const QWidget* focus = QApplication::focusWidget();
    return combo->view()->isVisible() || focus == combo || combo->isAncestorOf(focus);
}

void afterFocusLeaves(QComboBox* combo, QObject* context, std::function<void()> left)
{
    QTimer::singleShot(0, context, [combo = QPointer<QComboBox>(combo), left = std::move(left)] {
        if (combo && !keepsFocus(combo))
            left();
    });
}

void commitTypedEntries(QWidget* window)
{
    for (QObject* follower : window->findChildren<QObject*>(QLatin1String(kFollower)))
        static_cast<EntryFollower*>(follower)->commitTyped();
}

} // namespace ui
