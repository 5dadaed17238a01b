/*
 * lo holds two frames: Frame1 for the login and Frame2 for the password change, swapped by
 * Command3 and Command5. Its buttons and Enter keys call login::attemptLogin and
 * login::changePassword with the boxes as typed and show any message in the outcome. It emits
 * loggedIn on a good login and cancelled on Command2. On loading it makes sure the pass table has
 * a row and keeps the stored password in m_memory, which later attempts read and update.
 */
#include "app/login_window.h"
#include "ui_login_window.h"
#include "data/company.h"

#include "data/database.h"
#include "data/sql.h"
#include "ui/clerk_moves.h"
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
    : QWidget(parent,
              Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                  | Qt::CustomizeWindowHint)
    , ui(std::make_unique<Ui::lo>())
{
    // Deleted on close, so a holder's QPointer to it turns null and the next login window is a new
    // one.
    setAttribute(Qt::WA_DeleteOnClose);
    ui->setupUi(this);
    drawKey(ui->Picture1);
    drawKey(ui->Picture2);

    connect(ui->Command1, &QPushButton::clicked, this, &lo::attemptLogin);
    // Enter in either the name box or the password box logs in as the button does.
    connect(ui->Text1, &QLineEdit::returnPressed, this, &lo::attemptLogin);
    connect(ui->Text2, &QLineEdit::returnPressed, this, &lo::attemptLogin);
    connect(ui->Command2, &QPushButton::clicked, this, &lo::cancelled);
    connect(ui->Command3, &QPushButton::clicked, this, [this] {
        ui->Frame2->show();
        ui->Frame1->hide();
    });
    connect(ui->Command5, &QPushButton::clicked, this, [this] {
        ui->Frame2->hide();
        ui->Frame1->show();
    });
    connect(ui->Command6, &QPushButton::clicked, this, &lo::changePassword);
    ui->Text1->installEventFilter(this);
    // The window opens with the focus in the name, selected.
    ui->Text1->selectAll();

    // Load.
    QString error;
    if (!db::OpenConnection(&error)) {
        ui::error(error);
    } else {
        try {
            // A failure here is only reported: the window still opens, and each attempt reads the
            // table again.
            m_memory.password = login::ensureDefaultUser();
        } catch (const std::exception& e) {
            ui::error(QStringLiteral("The login cannot read its table:\n%1").arg(QString::fromUtf8(e.what())));
        }
    }
    // Set whether or not the database opened.
    company::CompanyCode() = QStringLiteral("KZL");
}

lo::~lo() = default;

bool lo::eventFilter(QObject* watched, QEvent* e)
{
    // The name is selected when the clerk moves into its box, so that typing replaces
    // it; the focus only coming back to the box leaves the cursor where it was.
    if (watched == ui->Text1 && ui::clerkMovedIn(watched, e))
        ui::selectAll(ui->Text1);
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
        o = login::attemptLogin(ui->Text1->text(), ui->Text2->text(), m_memory);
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
        o = login::changePassword(ui->Text3->text(), ui->Text4->text(), ui->Text5->text());
    } catch (const std::exception& e) {
        ui::error(QStringLiteral("The password cannot be changed:\n%1").arg(QString::fromUtf8(e.what())));
        return;
    }
    showOutcome(o);
    // Only a mismatch of the new and repeated boxes clears them; the old-password box keeps its
    // text in every case.
    if (o.clearNewBoxes) {
        ui->Text4->clear();
        ui->Text5->clear();
    }
    if (o.success) {
        ui->Frame2->hide();
        ui->Frame1->show();
    }
}
