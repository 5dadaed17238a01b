#include "ui/messages.h"

#include <QApplication>
#include <QFileDialog>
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
        case Icon::None: break;
        }
        switch (buttons) {
        case Buttons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
        case Buttons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
        case Buttons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
        case Buttons::RetryCancel: box.setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel); break;
        }
        const int r = box.exec();
        return r == QMessageBox::Ok || r == QMessageBox::Yes || r == QMessageBox::Retry;
    }

    QString input(const QString& prompt, const QString& title, const QString& initial) override
    {
        bool ok = false;
        const QString t =
            QInputDialog::getText(QApplication::activeWindow(), title, prompt, QLineEdit::Normal, initial, &ok);
        return ok ? t : QString();
    }

    QString chooseFolder(const QString& caption, const QString& start) override
    {
        return QFileDialog::getExistingDirectory(QApplication::activeWindow(), caption, start);
    }

    QString chooseSaveFile(const QString& caption, const QString& start, const QString& filter) override
    {
        return QFileDialog::getSaveFileName(QApplication::activeWindow(), caption, start, filter);
    }
};

QtMessages& qtMessages()
{
    static QtMessages m;
    return m;
}

Messages*& current()
{
    static Messages* m = nullptr;
    return m;
}

} // namespace

Messages& messages()
{
    return current() ? *current() : qtMessages();
}

void setMessages(Messages* m)
{
    current() = m;
}

void info(const QString& text, const QString& title)
{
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
