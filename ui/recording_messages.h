#pragma once
// A stand-in for the message boxes in tests: it keeps every box shown and answers
// questions, input boxes and choosers from a queue. Like a real box, each one runs an
// event loop while it shows (queued calls, timers and put-off deletions run), then
// answers. While it lives it is the one in use.

#include "ui/messages.h"

#include <QList>
#include <QStringList>
#include <QVariant>

namespace ui {

class RecordingMessages final : public Messages {
public:
    struct Shown {
        QString text;
        Icon icon;
        Buttons buttons;
        QString title;
    };

    RecordingMessages();
    ~RecordingMessages() override;

    bool message(const QString& text, Icon icon, Buttons buttons, const QString& title) override;
    QString input(const QString& prompt, const QString& title, const QString& initial) override;
    QString chooseFolder(const QString& caption, const QString& start) override;
    // Answers as the save dialog does: the queued name with the suffix put on.
    QString chooseSaveFile(const QString& caption, const QString& start, const QString& filter,
                           const QString& suffix) override;

    // Long work asks whether to go on: it is stopped once it has been asked `stopAfter`
    // times (never while negative); every question is counted.
    bool keepGoing(const QString& work, qint64 done) override
    {
        Q_UNUSED(work);
        Q_UNUSED(done);
        return stopAfter < 0 || ++progressAsked < stopAfter;
    }
    int stopAfter = -1;
    int progressAsked = 0;

    // Queues the next answer: a bool for a question, a text for an input box or chooser.
    void answer(const QVariant& next) { m_answers.append(next); }

    QList<Shown> shown;
    // Questions and inputs that found no queued answer (a test should expect none).
    QStringList unanswered;

    QStringList texts() const;
    QString last() const { return shown.isEmpty() ? QString() : shown.last().text; }
    Icon lastIcon() const { return shown.isEmpty() ? Icon::None : shown.last().icon; }
    void clear()
    {
        shown.clear();
        unanswered.clear();
    }
    int pendingAnswers() const { return int(m_answers.size()); }

private:
    QVariant next(const QString& asked);
    QList<QVariant> m_answers;
    Messages* m_previous = nullptr;
};

} // namespace ui
