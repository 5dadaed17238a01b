#pragma once
// Every message box, input box and file or folder chooser of the program goes through
// here, so that tests can read what was shown and answer the questions.

#include <QString>

namespace ui {

enum class Icon { None, Information, Warning, Error, Question };
enum class Buttons { Ok, YesNo, OkCancel, RetryCancel };

class Messages {
public:
    virtual ~Messages() = default;
    // Shows a box; true when the clerk answered OK or Yes.
    virtual bool message(const QString& text, Icon icon, Buttons buttons, const QString& title) = 0;
    // An input box; the empty text on Cancel.
    virtual QString input(const QString& prompt, const QString& title, const QString& initial) = 0;
    // A folder or a file to write; the empty text when the clerk cancels. The file's name
    // ends with `suffix` ("pdf"): a name given without it gets it (withSuffix) before the
    // clerk is asked whether to replace a file of that name, so the name answered is the
    // file the clerk was asked about.
    virtual QString chooseFolder(const QString& caption, const QString& start) = 0;
    virtual QString chooseSaveFile(const QString& caption, const QString& start, const QString& filter,
                                   const QString& suffix) = 0;
    // Long work that the clerk may stop asks now and then whether to go on, telling how
    // far it has come; false stops it. The window's own progress dialog shows the Cancel
    // button; this is asked besides it.
    virtual bool keepGoing(const QString& work, qint64 done)
    {
        Q_UNUSED(work);
        Q_UNUSED(done);
        return true;
    }
};

// The program's title, shown on boxes that carry none of their own.
inline const QString kTitle = QStringLiteral("QUARVEL");

// The name with "." and the suffix put on, unless it ends with them already (in any case).
QString withSuffix(const QString& name, const QString& suffix);

Messages& messages();
// Installs another implementation (tests); nullptr restores the Qt dialogs.
void setMessages(Messages* m);

void info(const QString& text, const QString& title = kTitle);
void warning(const QString& text, const QString& title = kTitle);
void error(const QString& text, const QString& title = kTitle);
void plain(const QString& text, const QString& title = kTitle);
bool askYesNo(const QString& text, Icon icon = Icon::None, const QString& title = kTitle);
bool askOkCancel(const QString& text, Icon icon = Icon::None, const QString& title = kTitle);
// True when the clerk chooses Retry.
bool askRetryCancel(const QString& text, Icon icon = Icon::None, const QString& title = kTitle);
QString inputBox(const QString& prompt, const QString& title = kTitle, const QString& initial = {});

} // namespace ui
