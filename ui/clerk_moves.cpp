#include "ui/clerk_moves.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QHash>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWindowStateChangeEvent>

#include <optional>

namespace ui {
namespace {

// The judgement of the last focus event a control received, kept on the control: the
// event's type (one bit each), the move and the reason Qt gave it.
const char* const kJudged = "clerkMovesJudged";
constexpr int kIn = 0x100;
constexpr int kOut = 0x200;
constexpr int kReasonShift = 16;

int typeBit(const QEvent* e)
{
    return e->type() == QEvent::FocusIn ? kIn : kOut;
}

struct Judged {
    FocusMove move;
    Qt::FocusReason reason;
};

// What the judge found of the last focus event of type `type` (kIn, kOut) that `w`
// received, when that was the last focus event it received.
std::optional<Judged> judged(const QWidget* w, int type)
{
    const QVariant kept = w->property(kJudged);
    if (!kept.isValid() || !(kept.toInt() & type))
        return std::nullopt;
    return Judged{FocusMove(kept.toInt() & 0xff), Qt::FocusReason(kept.toInt() >> kReasonShift)};
}

// The control that really takes the focus for `w` (a list box for its text box).
const QWidget* focusTaker(const QWidget* w)
{
    while (w && w->focusProxy())
        w = w->focusProxy();
    return w;
}

// The window `w` belongs to: the window inside the main window that holds it, or its
// top-level window.
const QWidget* windowOf(const QWidget* w)
{
    for (; w; w = w->parentWidget())
        if (w->isWindow() || qobject_cast<const QMdiSubWindow*>(w))
            return w;
    return nullptr;
}

// Whether `w` shows to the clerk: it is visible and no window that holds it is minimised.
bool shown(const QWidget* w)
{
    if (!w->isVisible())
        return false;
    for (; w; w = w->parentWidget())
        if ((w->isWindow() || qobject_cast<const QMdiSubWindow*>(w)) && w->isMinimized())
            return false;
    return true;
}

bool awayReason(Qt::FocusReason reason)
{
    return reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason || reason == Qt::MenuBarFocusReason;
}

// The reasons by which the clerk himself moves to a control: a key or a click.
bool clerksReason(Qt::FocusReason reason)
{
    switch (reason) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::MouseFocusReason:
    case Qt::ShortcutFocusReason: return true;
    default: return false;
    }
}

// Whether the change `e` of a window's state maximises, un-maximises, minimises or
// restores it (not a mere activation).
bool sizeStateChanged(const QWidget* window, const QEvent* e)
{
    constexpr Qt::WindowStates sizes = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
    return (static_cast<const QWindowStateChangeEvent*>(e)->oldState() & sizes) != (window->windowState() & sizes);
}

class Judge final : public QObject {
public:
    using QObject::QObject;

    FocusMove judgeIn(const QWidget* w) const
    {
        const QWidget* window = windowOf(w);
        if (!shown(w) || m_changing.contains(window))
            return FocusMove::Passing;
        return window && m_last.value(window) == w ? FocusMove::Back : FocusMove::MovedIn;
    }

    FocusMove judgeOut(const QWidget* w, const QFocusEvent* e) const
    {
        if (w == m_movingOn)
            return FocusMove::MovedOn;
        const QWidget* window = windowOf(w);
        if (!shown(w) || awayReason(e->reason()) || !window || m_last.value(window) != w || m_changing.contains(window))
            return FocusMove::Away;
        // The control the focus goes to already has it: another control of the same window
        // (not the window's frame, nor the menu bar, nor a control of another window).
        const QWidget* next = QApplication::focusWidget();
        if (!next || next == w || next == window || qobject_cast<const QMenuBar*>(next) || !shown(next)
            || windowOf(next) != window)
            return FocusMove::Away;
        return FocusMove::MovedOn;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::WindowStateChange) {
            // A window not shown yet is being opened (maximised), which is no change of its
            // state: the control it puts the clerk in is moved into.
            if (auto* window = qobject_cast<QMdiSubWindow*>(watched);
                window && window->isVisible() && sizeStateChanged(window, e))
                stateChanging(window);
            return false;
        }
        if ((e->type() != QEvent::FocusIn && e->type() != QEvent::FocusOut) || !watched->isWidgetType()
            || watched == m_resending)
            return false;
        auto* w = static_cast<QWidget*>(watched);
        const auto* fe = static_cast<QFocusEvent*>(e);
        FocusMove move = FocusMove::Away;
        if (e->type() == QEvent::FocusIn) {
            move = judgeIn(w);
            if (move == FocusMove::MovedIn && drifted(w, fe)) {
                move = FocusMove::Passing;
            } else if (move != FocusMove::Passing) {
                if (move == FocusMove::MovedIn && clerksReason(fe->reason()))
                    moveOnFromLeft(w, fe->reason());
                remember(w);
            } else if (const QWidget* window = windowOf(w); window && m_last.value(window)) {
                m_drift.insert(window, w);
            }
        } else {
            move = judgeOut(w, fe);
            forgetGone(w);
        }
        w->setProperty(kJudged, typeBit(e) | int(move) | (int(fe->reason()) << kReasonShift));
        // A text or list box gets a move away and back as the focus going to another
        // window and coming back: it keeps its selection and selects nothing.
        const bool away = move == FocusMove::Away || move == FocusMove::Back || move == FocusMove::Passing;
        if (!away || fe->reason() == Qt::PopupFocusReason || fe->reason() == Qt::ActiveWindowFocusReason
            || !(qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)))
            return false;
        QFocusEvent same(e->type(), Qt::ActiveWindowFocusReason);
        const QPointer<QObject> before = std::exchange(m_resending, watched);
        QCoreApplication::sendEvent(w, &same);
        m_resending = before;
        return true;
    }

private:
    // `w` is the control the clerk is in, in its window (the window's frame is no control).
    void remember(QWidget* w)
    {
        QWidget* window = const_cast<QWidget*>(windowOf(w));
        if (!window || window == w)
            return;
        watch(window);
        m_last.insert(window, w);
        m_drift.remove(window);
    }

    // What the judge keeps of a window goes with it.
    void watch(QWidget* window)
    {
        if (m_watched.contains(window))
            return;
        m_watched.insert(window);
        connect(window, &QObject::destroyed, this, [this, window] {
            m_watched.remove(window);
            m_last.remove(window);
            m_drift.remove(window);
            m_changing.remove(window);
        });
    }

    // The clerk moves by a key or a click to `w` while the control he was last in, in that
    // window, was left by a road away (the menu bar, another window) and the focus has not
    // come back to it: that is his move on from it, as if he had gone there straight. The
    // control left hears the focus going to `w` first, and its leave rules run (take,
    // refuse, commit, close unused); a refusal puts him back there.
    void moveOnFromLeft(const QWidget* w, Qt::FocusReason reason)
    {
        const QWidget* window = windowOf(w);
        const QPointer<QWidget> left = window && window != w ? m_last.value(window) : nullptr;
        if (!left || left == w || !isAway(left) || !left->isEnabled() || !shown(left))
            return;
        QFocusEvent out(QEvent::FocusOut, reason);
        const QPointer<QWidget> before = std::exchange(m_movingOn, left);
        QCoreApplication::sendEvent(left, &out);
        m_movingOn = before;
    }

    static bool isAway(const QWidget* w)
    {
        const std::optional<Judged> j = judged(w, kOut);
        return j && j->move == FocusMove::Away;
    }

    // A control its window disables or hides (not the window itself hiding, nor a window
    // that holds it being disabled, as the main window is while a search window shows) is
    // left for good: the focus coming to it again is a move in.
    void forgetGone(const QWidget* w)
    {
        const QWidget* window = windowOf(w);
        if (window && m_last.value(window) == w && (!w->isEnabledTo(window) || !w->isVisibleTo(window)))
            m_last.remove(window);
    }

    // Hiding a window moves its focus on to the next control as a Tab does, and the window
    // shown or activated again may give the focus to that control rather than to the one
    // the clerk was in: the focus is then put back where the clerk was.
    bool drifted(const QWidget* w, const QFocusEvent* e)
    {
        const QWidget* window = windowOf(w);
        if (!window || (e->reason() != Qt::OtherFocusReason && e->reason() != Qt::ActiveWindowFocusReason)
            || m_drift.value(window) != w)
            return false;
        m_drift.remove(window);
        return putBack(window);
    }

    // A window inside the main window maximised, un-maximised, minimised or restored (by
    // its buttons, its system menu or a double-click) hides and shows itself, and Qt moves
    // its focus on and back meanwhile: every focus event there passes, and once the change
    // is done the clerk is put back in the control he was in.
    void stateChanging(QWidget* window)
    {
        if (m_changing.contains(window))
            return;
        watch(window);
        m_changing.insert(window);
        QTimer::singleShot(0, window, [this, window] {
            m_changing.remove(window);
            if (!window->isMinimized())
                putBack(window);
        });
    }

    // Puts the focus back, once the events under way have run, in the control the clerk was
    // last in, in `window`, where the focus stays in that window on another control. Whether
    // there is such a control to go back to.
    bool putBack(const QWidget* window)
    {
        const QPointer<QWidget> was = m_last.value(window);
        if (!was || !was->isEnabled() || !shown(was))
            return false;
        // Unless the clerk has moved to another control meanwhile.
        QTimer::singleShot(0, was, [this, was] {
            const QWidget* focus = QApplication::focusWidget();
            if (was && !was->hasFocus() && was->isEnabled() && shown(was) && focus && windowOf(focus) == windowOf(was)
                && m_last.value(windowOf(was)) == was)
                was->setFocus(Qt::OtherFocusReason);
        });
        return true;
    }

    // The control the clerk was last in, in each window.
    QHash<const QWidget*, QPointer<QWidget>> m_last;
    // The control a window's hiding moved its focus on to, in each window.
    QHash<const QWidget*, QPointer<QWidget>> m_drift;
    // The windows the judge keeps something of, and those changing their state.
    QSet<const QWidget*> m_watched;
    QSet<const QWidget*> m_changing;
    QPointer<QObject> m_resending; // a control getting its event again, judged already
    QPointer<QWidget> m_movingOn;  // a control left by a road away that the clerk moves on from
};

QPointer<Judge>& judge()
{
    static QPointer<Judge> installed;
    return installed;
}

} // namespace

void installClerkMoves(QCoreApplication* app)
{
    if (!app || (judge() && judge()->parent() == app))
        return;
    judge() = new Judge(app);
    app->installEventFilter(judge());
}

FocusMove focusMove(const QWidget* w, const QFocusEvent* e)
{
    w = focusTaker(w);
    if (const std::optional<Judged> j = judged(w, typeBit(e)))
        return j->move;
    // An event the judge did not see (none is installed) is judged as it stands.
    if (e->type() == QEvent::FocusIn)
        return judge() ? judge()->judgeIn(w) : shown(w) ? FocusMove::MovedIn : FocusMove::Passing;
    return judge() ? judge()->judgeOut(w, e) : shown(w) ? FocusMove::MovedOn : FocusMove::Away;
}

Qt::FocusReason focusReason(const QWidget* w, const QFocusEvent* e)
{
    const std::optional<Judged> j = judged(focusTaker(w), typeBit(e));
    return j ? j->reason : e->reason();
}

bool movedIn(const QObject* w, const QEvent* e)
{
    return e->type() == QEvent::FocusIn && w->isWidgetType()
        && focusMove(static_cast<const QWidget*>(w), static_cast<const QFocusEvent*>(e)) == FocusMove::MovedIn;
}

bool clerkMovedIn(const QObject* w, const QEvent* e)
{
    return movedIn(w, e)
        && clerksReason(focusReason(static_cast<const QWidget*>(w), static_cast<const QFocusEvent*>(e)));
}

bool movedOn(const QObject* w, const QEvent* e)
{
    return e->type() == QEvent::FocusOut && w->isWidgetType()
        && focusMove(static_cast<const QWidget*>(w), static_cast<const QFocusEvent*>(e)) == FocusMove::MovedOn;
}

bool focusIsAway(const QWidget* w)
{
    const std::optional<Judged> j = judged(focusTaker(w), kOut);
    return j && j->move == FocusMove::Away;
}

} // namespace ui
