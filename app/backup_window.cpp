/*
 * Frm_backup lets the clerk pick a folder and copies the database there under targetName through
 * db::backupTo. It keeps the target path, date and time of the last good copy in three settings
 * that the window shows when it opens. A press of cmdSave or Enter runs backup synchronously: it
 * disables the button, checks the folder and copies. On success it stores the settings, reports
 * and closes; on any failure it reports the reason and enables the button again.
 */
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
    , ui(std::make_unique<Ui::Frm_backup>())
{
    ui->setupUi(this);
    // Enter on a focused button presses that button; anywhere else it presses ui->cmdSave
    // (keyPressEvent), so the key is handled once.
    for (QPushButton* b : {ui->cmdBrowse, ui->cmdSave, ui->cmdCancel})
        b->setAutoDefault(true);

    connect(ui->cmdBrowse, &QPushButton::clicked, this, [this] {
        // The dialog starts in the folder now typed; a cancelled choice returns an empty string
        // and leaves the box as it is.
        const QString folder = ui::messages().chooseFolder(QStringLiteral("Backup folder"), ui->Dir1->text());
        if (!folder.isEmpty())
            ui->Dir1->setText(QDir::toNativeSeparators(folder));
    });
    connect(ui->cmdSave, &QPushButton::clicked, this, &Frm_backup::backup);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &QWidget::close);

    // Load.
    ui->Dir1->setText(QDir::toNativeSeparators(QDir::currentPath()));
    const QString path = settings::value(QStringLiteral("Settings/BackupPath")).toString();
    const QString date = settings::value(QStringLiteral("Settings/BackupDate")).toString();
    const QString time = settings::value(QStringLiteral("Settings/BackupTime")).toString();
    ui->lbl_Status->setText(QStringLiteral("Select path and press Backup."));
    // An empty stored path is taken as no earlier backup, whatever the date and time settings
    // hold.
    if (!path.isEmpty()) {
        ui->lbl_path->setText(path);
        ui->lbl_lastdate->setText(date);
        ui->lbl_lasttime->setText(time);
    } else {
        ui->lbl_path->setText(QStringLiteral("No Backup made previously"));
        ui->lbl_lastdate->setText(QStringLiteral(" "));
        ui->lbl_lasttime->setText(QStringLiteral(" "));
    }
}

Frm_backup::~Frm_backup() = default;

void Frm_backup::keyPressEvent(QKeyEvent* e)
{
    // ui->cmdSave is the window's default button.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && ui->cmdSave->isEnabled()) {
        // While a backup runs cmdSave is disabled, so Enter then falls through to the base class
        // instead of starting a second copy.
        ui->cmdSave->click();
        return;
    }
    QWidget::keyPressEvent(e);
}

void Frm_backup::backup()
{
    ui->cmdSave->setEnabled(false);
    ui->lbl_Status->setText(QStringLiteral("Please Wait, Backup in Progress..."));
    // repaint paints at once: the copy below blocks the event loop, so a queued update would not
    // show until it ended.
    ui->lbl_Status->repaint();

    const QDateTime when = QDateTime::currentDateTime();
    const QString dateText = when.toString(QStringLiteral("dd, MMM, yyyy"));
    const QString timeText = QDateTime::currentDateTime().toString(QStringLiteral("hh:mm:ss AP"));

    // Example: folder "/data/bk", an existing directory, gives target "/data/bk/tessomback.db" in
    // native separators; a blank box or a path that is not a directory sets error, and no copy is
    // tried.
    const QString folder = ui->Dir1->text().trimmed();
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
        ui->lbl_Status->setText(QStringLiteral("Backup failed"));
        ui->cmdSave->setEnabled(true);
        ui::error(QStringLiteral("The backup could not be made:\n%1").arg(error), QStringLiteral("Backup"));
        return;
    }

    settings::setValue(QStringLiteral("Settings/BackupPath"), target);
    settings::setValue(QStringLiteral("Settings/BackupDate"), dateText);
    settings::setValue(QStringLiteral("Settings/BackupTime"), timeText);
    // The last-backup panel shows this backup, also under the message that reports it.
    ui->lbl_path->setText(target);
    ui->lbl_lastdate->setText(dateText);
    ui->lbl_lasttime->setText(timeText);
    ui->lbl_Status->setText(QStringLiteral("Backup sucessfull"));
    ui->cmdSave->setEnabled(true);
    ui::info(QStringLiteral("All data BackUp Succcessfully on disk"), QStringLiteral("Backup"));
    // The window closes only after the message is dismissed.
    close();
}
