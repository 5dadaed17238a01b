#include "app/backup_window.h"

#include "data/database.h"
#include "data/settings.h"
#include "ui/flexgrid.h"
#include "ui/messages.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using ui::tw;

Frm_backup::Frm_backup(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Frm_backup"));
    setWindowTitle(QStringLiteral("Backup Records"));
    setFixedSize(tw(7365), tw(5145));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    auto label = [](QWidget* parent, const char* name, const QString& text, int x, int y, int w, bool bold) {
        auto* l = new QLabel(text, parent);
        l->setObjectName(QLatin1String(name));
        l->setGeometry(tw(x), tw(y), tw(w), tw(285));
        if (bold) {
            QFont f = l->font();
            f.setBold(true);
            l->setFont(f);
        }
        return l;
    };

    fra_last = new QGroupBox(QStringLiteral("Last backup"), this);
    fra_last->setObjectName(QStringLiteral("fra_last"));
    fra_last->setGeometry(tw(120), tw(120), tw(7125), tw(1455));
    lbl_Date = label(fra_last, "lbl_Date", QStringLiteral("Date   :"), 240, 360, 900, false);
    lbl_time = label(fra_last, "lbl_time", QStringLiteral("Time   :"), 240, 720, 900, false);
    lbl_apath = label(fra_last, "lbl_apath", QStringLiteral("Path   :"), 240, 1080, 900, false);
    lbl_lastdate = label(fra_last, "lbl_lastdate", QString(), 1200, 360, 5760, true);
    lbl_lasttime = label(fra_last, "lbl_lasttime", QString(), 1200, 720, 5760, true);
    lbl_path = label(fra_last, "lbl_path", QString(), 1200, 1080, 5760, true);

    fra_back = new QGroupBox(QStringLiteral("Current backup"), this);
    fra_back->setObjectName(QStringLiteral("fra_back"));
    fra_back->setGeometry(tw(120), tw(1695), tw(7125), tw(3315));

    auto* folderCaption = new QLabel(QStringLiteral("Folder :"), fra_back);
    folderCaption->setGeometry(tw(240), tw(420), tw(900), tw(285));
    Dir1 = new QLineEdit(fra_back);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->setGeometry(tw(1200), tw(390), tw(4320), tw(345));
    folderCaption->setBuddy(Dir1);
    cmdBrowse = new QPushButton(QStringLiteral("B&rowse..."), fra_back);
    cmdBrowse->setObjectName(QStringLiteral("cmdBrowse"));
    cmdBrowse->setToolTip(QStringLiteral("Choose the folder"));
    cmdBrowse->setGeometry(tw(5640), tw(375), tw(1245), tw(375));

    lbl_Status = new QLabel(fra_back);
    lbl_Status->setObjectName(QStringLiteral("lbl_Status"));
    lbl_Status->setGeometry(tw(240), tw(1080), tw(6645), tw(855));
    lbl_Status->setWordWrap(true);
    lbl_Status->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette red = lbl_Status->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    lbl_Status->setPalette(red);

    cmdSave = new QPushButton(QStringLiteral("&BackUp"), fra_back);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdSave->setToolTip(QStringLiteral("Backup"));
    cmdSave->setGeometry(tw(3960), tw(2520), tw(1335), tw(495));
    cmdSave->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), fra_back);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setToolTip(QStringLiteral("Cancel"));
    cmdCancel->setGeometry(tw(5520), tw(2520), tw(1335), tw(495));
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

    // The copy must not replace the file in use (a database kept in the chosen folder
    // under the backup's name).
    if (error.isEmpty() && QFileInfo::exists(target)
        && QFileInfo(target).canonicalFilePath() == QFileInfo(db::con().databaseName()).canonicalFilePath())
        error = QStringLiteral("The backup cannot replace the database itself.");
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
    lbl_Status->setText(QStringLiteral("Backup sucessfull"));
    cmdSave->setEnabled(true);
    ui::info(QStringLiteral("All data BackUp Succcessfully on disk"), QStringLiteral("Backup"));
    close();
}
