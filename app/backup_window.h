#pragma once
// Frm_backup: copies the database the program uses to "tessomback.db" in a chosen
// folder and remembers where and when.

#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class Frm_backup : public QWidget {
    Q_OBJECT
public:
    explicit Frm_backup(QWidget* parent = nullptr);

    // The name of the copy in the chosen folder.
    static QString targetName() { return QStringLiteral("tessomback.db"); }

    QGroupBox* fra_last;
    QLabel* lbl_Date;
    QLabel* lbl_time;
    QLabel* lbl_apath;
    QLabel* lbl_lastdate;
    QLabel* lbl_lasttime;
    QLabel* lbl_path;

    QGroupBox* fra_back;
    QLineEdit* Dir1;            // the chosen folder
    QPushButton* cmdBrowse;     // picks the folder through the folder chooser
    QLabel* lbl_Status;
    QPushButton* cmdSave;
    QPushButton* cmdCancel;

public slots:
    // Click of cmdSave (or Enter): the backup.
    void backup();

protected:
    void keyPressEvent(QKeyEvent* e) override;
};
