#include "ui/recording_messages.h"

namespace ui {

namespace {
Messages* installed = nullptr;
}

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
    if (buttons == Buttons::Ok)
        return true;
    return next(text).toBool();
}

QString RecordingMessages::input(const QString& prompt, const QString& title, const QString&)
{
    shown.append({prompt, Icon::None, Buttons::OkCancel, title});
    return next(prompt).toString();
}

QString RecordingMessages::chooseFolder(const QString& caption, const QString&)
{
    return next(caption).toString();
}

QString RecordingMessages::chooseSaveFile(const QString& caption, const QString&, const QString&, const QString& suffix)
{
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
