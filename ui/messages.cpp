/*
 * Routes every message, question and text prompt through one Messages object: the one passed to
 * setMessages if set, or else a static one that shows modal Qt dialogs over the active window. The
 * free helpers only choose the icon and the buttons. A question's result is true for Ok, Yes or
 * Retry. Choosing a save file goes through a non-native file dialog subclass that appends the
 * required suffix and asks its own replace question about the suffixed name.
 */
#include "ui/messages.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>

namespace ui {
namespace {

class QtMessages final : public Messages {
public:
    bool message(const QString& text, Icon icon, Buttons buttons, const QString& title) override
    {
        QMessageBox box(QApplication::activeWindow());
        box.setWindowTitle(title);
        box.setText(text);
        switch (icon) {
        case Icon::Information: box.setIcon(QMessageBox::Information); break;
        case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
        case Icon::Error: box.setIcon(QMessageBox::Critical); break;
        case Icon::Question: box.setIcon(QMessageBox::Question); break;
        // None leaves the box without an icon.
        case Icon::None: break;
        }
        switch (buttons) {
        case Buttons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
        case Buttons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
        case Buttons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
        case Buttons::RetryCancel: box.setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel); break;
        }
        // exec blocks until the box closes; No, Cancel or any other result gives false.
        const int r = box.exec();
        return r == QMessageBox::Ok || r == QMessageBox::Yes || r == QMessageBox::Retry;
    }

    QString input(const QString& prompt, const QString& title, const QString& initial) override
    {
        bool ok = false;
        const QString t =
            QInputDialog::getText(QApplication::activeWindow(), title, prompt, QLineEdit::Normal, initial, &ok);
        // A cancelled prompt gives an empty string, the same as an accepted empty entry.
        return ok ? t : QString();
    }

    QString chooseFolder(const QString& caption, const QString& start) override
    {
        return QFileDialog::getExistingDirectory(QApplication::activeWindow(), caption, start);
    }

    QString chooseSaveFile(const QString& caption, const QString& start, const QString& filter,
                           const QString& suffix) override
    {
        SaveDialog dialog(caption, start, filter, suffix);
        // An empty string when the dialog is rejected.
        return dialog.exec() == QDialog::Accepted ? dialog.chosen() : QString();
    }

private:
    // A save dialog that puts the suffix on the name before it asks whether to replace
    // the file: a name without a dot gets it from the dialog itself (its default suffix),
    // one with another ending ("q.db") here, so "q.db" is never asked about when
    // "q.db.pdf" is written. The dialog is the toolkit's own: a platform dialog would ask
    // its question before this one sees the name.
    class SaveDialog final : public QFileDialog {
    public:
        SaveDialog(const QString& caption, const QString& start, const QString& filter, const QString& suffix)
            : QFileDialog(QApplication::activeWindow(), caption, start, filter)
            , m_suffix(suffix)
        {
            setAcceptMode(AcceptSave);
            setFileMode(AnyFile);
            setOption(DontUseNativeDialog);
            setDefaultSuffix(suffix);
        }

        // m_chosen holds a name only when accept() added the suffix itself; otherwise the dialog's
        // own selection is the answer.
        QString chosen() const { return m_chosen.isEmpty() ? selectedFiles().value(0) : m_chosen; }

        void accept() override
        {
            // Cleared so that a replace question answered No earlier leaves no name behind.
            m_chosen.clear();
            const QStringList files = selectedFiles();
            const QString typed = files.value(0);
            const QString named = withSuffix(typed, m_suffix);
            // Hands over when no file or several are selected, the suffix is already on the name,
            // or the name is a folder.
            if (files.size() != 1 || named == typed || QFileInfo(typed).isDir()) {
                // The dialog asks about the name as it stands, or opens the folder.
                QFileDialog::accept();
                return;
            }
            // Answering No returns without accepting, which leaves the dialog open for another
            // name.
            if (QFileInfo::exists(named)
                && QMessageBox::warning(this, windowTitle(),
                                        QFileDialog::tr("%1 already exists.\nDo you want to replace it?")
                                            .arg(QFileInfo(named).fileName()),
                                        QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
                    != QMessageBox::Yes)
                return;
            m_chosen = named;
            // QDialog::accept closes the dialog directly, skipping QFileDialog's own check of the
            // typed name.
            QDialog::accept();
        }

    private:
        QString m_suffix;
        QString m_chosen;
    };
};

QtMessages& qtMessages()
{
    // Created on first use and kept until the program ends.
    static QtMessages m;
    return m;
}

Messages*& current()
{
    // Null until setMessages is called; setting it back to null returns to the Qt dialogs.
    static Messages* m = nullptr;
    return m;
}

} // namespace

QString withSuffix(const QString& name, const QString& suffix)
{
    // The ending is compared without case: "a.PDF" with suffix "pdf" stays as it is, "a.db"
    // becomes "a.db.pdf", and an empty suffix leaves any name unchanged.
    const QString ending = QLatin1Char('.') + suffix;
    return suffix.isEmpty() || name.endsWith(ending, Qt::CaseInsensitive) ? name : name + ending;
}

Messages& messages()
{
    // The installed object is only pointed to; nothing here deletes it.
    return current() ? *current() : qtMessages();
}

void setMessages(Messages* m)
{
    current() = m;
}

void info(const QString& text, const QString& title)
{
    // The result of a one-button message is dropped.
    messages().message(text, Icon::Information, Buttons::Ok, title);
}
void warning(const QString& text, const QString& title)
{
    messages().message(text, Icon::Warning, Buttons::Ok, title);
}
void error(const QString& text, const QString& title)
{
    messages().message(text, Icon::Error, Buttons::Ok, title);
}
void plain(const QString& text, const QString& title)
{
    messages().message(text, Icon::None, Buttons::Ok, title);
}

bool askYesNo(const QString& text, Icon icon, const QString& title)
{
    return messages().message(text, icon, Buttons::YesNo, title);
}

bool askOkCancel(const QString& text, Icon icon, const QString& title)
{
    return messages().message(text, icon, Buttons::OkCancel, title);
}

bool askRetryCancel(const QString& text, Icon icon, const QString& title)
{
    return messages().message(text, icon, Buttons::RetryCancel, title);
}

QString inputBox(const QString& prompt, const QString& title, const QString& initial)
{
    return messages().input(prompt, title, initial);
}

} // namespace ui
