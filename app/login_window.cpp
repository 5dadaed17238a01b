#include "app/login_window.h"
#include "ui_login_window.h"
#include "data/company.h"

#include "data/database.h"
#include "data/sql.h"
#include "ui/datebox.h"
#include "ui/messages.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace {
// The small picture of each frame: a drawn key.
void drawKey(QLabel* picture)
{
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(22, 138, 194), 3));
    p.drawEllipse(3, 3, 12, 12);
    p.drawLine(14, 14, 28, 28);
    p.drawLine(22, 22, 26, 18);
    p.drawLine(26, 26, 30, 22);
    picture->setPixmap(pm);
}
} // namespace

lo::lo(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    Ui::lo form;
    form.setupUi(this);
    Frame1 = form.Frame1;
    Label1 = form.Label1;
    Text1 = form.Text1;
    Label2 = form.Label2;
    Text2 = form.Text2;
    Command1 = form.Command1;
    Command2 = form.Command2;
    Command3 = form.Command3;
    Frame2 = form.Frame2;
    Label4 = form.Label4;
    Text3 = form.Text3;
    Label3 = form.Label3;
    Text4 = form.Text4;
    Label5 = form.Label5;
    Text5 = form.Text5;
    Command6 = form.Command6;
    Command5 = form.Command5;
    drawKey(form.Picture1);
    drawKey(form.Picture2);

    connect(Command1, &QPushButton::clicked, this, &lo::attemptLogin);
    connect(Text1, &QLineEdit::returnPressed, this, &lo::attemptLogin);
    connect(Text2, &QLineEdit::returnPressed, this, &lo::attemptLogin);
    connect(Command2, &QPushButton::clicked, this, &lo::cancelled);
    connect(Command3, &QPushButton::clicked, this, [this] {
        Frame2->show();
        Frame1->hide();
    });
    connect(Command5, &QPushButton::clicked, this, [this] {
        Frame2->hide();
        Frame1->show();
    });
    connect(Command6, &QPushButton::clicked, this, &lo::changePassword);
    Text1->installEventFilter(this);

    // Load.
    QString error;
    if (!db::OpenConnection(&error)) {
        ui::error(error);
    } else {
        try {
            m_memory.password = login::ensureDefaultUser();
        } catch (const std::exception& e) {
            ui::error(QStringLiteral("The login cannot read its table:\n%1").arg(QString::fromUtf8(e.what())));
        }
    }
    company::CompanyCode() = QStringLiteral("KZL");
}

bool lo::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == Text1 && e->type() == QEvent::FocusIn)
        ui::selectAll(Text1);
    return QWidget::eventFilter(watched, e);
}

void lo::showOutcome(const login::Outcome& o)
{
    if (!o.message.isEmpty())
        ui::messages().message(o.message, o.icon, ui::Buttons::Ok, o.title);
}

void lo::attemptLogin()
{
    login::Outcome o;
    try {
        o = login::attemptLogin(Text1->text(), Text2->text(), m_memory);
    } catch (const std::exception& e) {
        ui::error(QStringLiteral("The login cannot read its table:\n%1").arg(QString::fromUtf8(e.what())));
        return;
    }
    showOutcome(o);
    if (o.success)
        emit loggedIn();
}

void lo::changePassword()
{
    login::Outcome o;
    try {
        o = login::changePassword(Text3->text(), Text4->text(), Text5->text());
    } catch (const std::exception& e) {
        ui::error(QStringLiteral("The password cannot be changed:\n%1").arg(QString::fromUtf8(e.what())));
        return;
    }
    showOutcome(o);
    if (o.clearNewBoxes) {
        Text4->clear();
        Text5->clear();
    }
    if (o.success) {
        Frame2->hide();
        Frame1->show();
    }
}
