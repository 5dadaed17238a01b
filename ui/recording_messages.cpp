#include "ui/recording_messages.h"

#include <QEventLoop>
#include <QTimer>

#include <functional>

namespace ui {

namespace {
Messages* installed = nullptr;

// A box that is shown runs its own event loop until it is answered: the calls queued
// meanwhile, the timers that are due and the deletions put off until the loop turns all
// run under it. The stand-in answers at once, after a few turns of such a loop, so that
// what a box meets under a clerk it meets in a test.
void whileShown()
{
    QEventLoop loop;
    int turns = 3;
    std::function<void()> turn = [&] {
        if (--turns == 0)
            loop.quit();
        else
            QTimer::singleShot(0, &loop, turn);
    };
    QTimer::singleShot(0, &loop, turn);
    loop.exec();
}
} // namespace

RecordingMessages::RecordingMessages()
{
    m_previous = installed;
    installed = this;
    setMessages(this);
}

RecordingMessages::~RecordingMessages()
{
    installed = m_previous;
    setMessages(m_previous);
}

QVariant RecordingMessages::next(const QString& asked)
{
    if (m_answers.isEmpty()) {
        unanswered << asked;
        return {};
    }
    return m_answers.takeFirst();
}

bool RecordingMessages::message(const QString& text, Icon icon, Buttons buttons, const QString& title)
{
    shown.append({text, icon, buttons, title});
    whileShown();
    if (buttons == Buttons::Ok)
        return true;
    return next(text).toBool();
}

QString RecordingMessages::input(const QString& prompt, const QString& title, const QString&)
{
    shown.append({prompt, Icon::None, Buttons::OkCancel, title});
    whileShown();
    return next(prompt).toString();
}

QString RecordingMessages::chooseFolder(const QString& caption, const QString&)
{
    whileShown();
    return next(caption).toString();
}

QString RecordingMessages::chooseSaveFile(const QString& caption, const QString&, const QString&, const QString& suffix)
{
    whileShown();
    const QString chosen = next(caption).toString();
    return chosen.isEmpty() ? chosen : withSuffix(chosen, suffix);
}

QStringList RecordingMessages::texts() const
{
    QStringList out;
    for (const Shown& s : shown)
        out << s.text;
    return out;
}

} // namespace ui
