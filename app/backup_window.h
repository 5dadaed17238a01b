#pragma once
// Frm_backup: copies the database the program uses to "tessomback.db" in a chosen
// folder and remembers where and when.

#include <QWidget>
#include <memory>

namespace Ui {
class Frm_backup;
}

class Frm_backup : public QWidget {
    Q_OBJECT
public:
    explicit Frm_backup(QWidget* parent = nullptr);
    ~Frm_backup() override;

    // The name of the copy in the chosen folder.
    static QString targetName() { return QStringLiteral("tessomback.db"); }

public slots:
    // Click of cmdSave (or Enter): the backup.
    void backup();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    std::unique_ptr<Ui::Frm_backup> ui;
};
