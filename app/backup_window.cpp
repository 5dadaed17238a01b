#include "app/backup_window.h"
#include "ui_backup_window.h"

#include "data/database.h"
#include "data/settings.h"
#include "ui/messages.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>


Frm_backup::Frm_backup(QWidget* parent)
    : QWidget(parent)
{
    Ui::Frm_backup form;
    form.setupUi(this);
    fra_last = form.fra_last;
    lbl_Date = form.lbl_Date;
    lbl_time = form.lbl_time;
    lbl_apath = form.lbl_apath;
    lbl_lastdate = form.lbl_lastdate;
    lbl_lasttime = form.lbl_lasttime;
    lbl_path = form.lbl_path;
    fra_back = form.fra_back;
    Dir1 = form.Dir1;
    cmdBrowse = form.cmdBrowse;
    lbl_Status = form.lbl_Status;
    cmdSave = form.cmdSave;
    cmdCancel = form.cmdCancel;
    // Enter on a focused button presses that button; anywhere else it presses cmdSave
    // (keyPressEvent), so the key is handled once.
    for (QPushButton* b : {cmdBrowse, cmdSave, cmdCancel})
        b->setAutoDefault(true);

    connect(cmdBrowse, &QPushButton::clicked, this, [this] {
        const QString folder = ui::messages().chooseFolder(QStringLiteral("Backup folder"), Dir1->text());
        if (!folder.isEmpty())
            Dir1->setText(QDir::toNativeSeparators(folder));
    });
    connect(cmdSave, &QPushButton::clicked, this, &Frm_backup::backup);
    connect(cmdCancel, &QPushButton::clicked, this, &QWidget::close);

    // Load.
    Dir1->setText(QDir::toNativeSeparators(QDir::currentPath()));
    const QString path = settings::value(QStringLiteral("Settings/BackupPath")).toString();
    const QString date = settings::value(QStringLiteral("Settings/BackupDate")).toString();
    const QString time = settings::value(QStringLiteral("Settings/BackupTime")).toString();
    lbl_Status->setText(QStringLiteral("Select path and press Backup."));
    if (!path.isEmpty()) {
        lbl_path->setText(path);
        lbl_lastdate->setText(date);
        lbl_lasttime->setText(time);
    } else {
        lbl_path->setText(QStringLiteral("No Backup made previously"));
        lbl_lastdate->setText(QStringLiteral(" "));
        lbl_lasttime->setText(QStringLiteral(" "));
    }
}

void Frm_backup::keyPressEvent(QKeyEvent* e)
{
    // cmdSave is the window's default button.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && cmdSave->isEnabled()) {
        cmdSave->click();
        return;
    }
    QWidget::keyPressEvent(e);
}

void Frm_backup::backup()
{
    cmdSave->setEnabled(false);
    lbl_Status->setText(QStringLiteral("Please Wait, Backup in Progress..."));
    lbl_Status->repaint();

    const QDateTime when = QDateTime::currentDateTime();
    const QString dateText = when.toString(QStringLiteral("dd, MMM, yyyy"));
    const QString timeText = QDateTime::currentDateTime().toString(QStringLiteral("hh:mm:ss AP"));

    const QString folder = Dir1->text().trimmed();
    QString error;
    QString target;
    if (folder.isEmpty())
        error = QStringLiteral("No folder is chosen.");
    else if (!QFileInfo(folder).isDir())
        error = QStringLiteral("The folder does not exist:\n%1").arg(folder);
    else
        target = QDir::toNativeSeparators(QDir(folder).absoluteFilePath(targetName()));

    // The copy refuses to replace the file in use (db::backupTo).
    if (error.isEmpty() && !db::backupTo(target, &error) && error.isEmpty())
        error = QStringLiteral("The copy failed.");

    if (!error.isEmpty()) {
        // A failure is never shown as success; the settings keep the last good backup.
        lbl_Status->setText(QStringLiteral("Backup failed"));
        cmdSave->setEnabled(true);
        ui::error(QStringLiteral("The backup could not be made:\n%1").arg(error), QStringLiteral("Backup"));
        return;
    }

    settings::setValue(QStringLiteral("Settings/BackupPath"), target);
    settings::setValue(QStringLiteral("Settings/BackupDate"), dateText);
    settings::setValue(QStringLiteral("Settings/BackupTime"), timeText);
    // The last-backup panel shows this backup, also under the message that reports it.
    lbl_path->setText(target);
    lbl_lastdate->setText(dateText);
    lbl_lasttime->setText(timeText);
    lbl_Status->setText(QStringLiteral("Backup sucessfull"));
    cmdSave->setEnabled(true);
    ui::info(QStringLiteral("All data BackUp Succcessfully on disk"), QStringLiteral("Backup"));
    close();
}
