#include "app/login_window.h"
#include "data/company.h"

#include "data/database.h"
#include "data/sql.h"
#include "ui/datebox.h"
#include "ui/flexgrid.h"
#include "ui/messages.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

using ui::tw;

namespace {
// The small picture of each frame: a drawn key.
QLabel* keyPicture(QWidget* parent)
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
    auto* l = new QLabel(parent);
    l->setPixmap(pm);
    return l;
}
} // namespace

lo::lo(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("lo"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Login to Administrator"));
    setFixedSize(tw(4215), tw(1995));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(224, 224, 224));
    setPalette(pal);

    auto frame = [this](const char* name) {
        auto* f = new QFrame(this);
        f->setObjectName(QLatin1String(name));
        f->setFrameShape(QFrame::Box);
        f->setFrameShadow(QFrame::Sunken);
        f->setGeometry(tw(45), 0, tw(4110), tw(1965));
        return f;
    };
    auto label = [](QWidget* parent, const char* name, const QString& text, int x, int y) {
        auto* l = new QLabel(text, parent);
        l->setObjectName(QLatin1String(name));
        l->setGeometry(tw(x), tw(y), tw(1215), tw(285));
        return l;
    };
    auto box = [](QWidget* parent, const char* name, int x, int y, bool hidden) {
        auto* e = new QLineEdit(parent);
        e->setObjectName(QLatin1String(name));
        e->setGeometry(tw(x), tw(y), tw(2535), tw(315));
        if (hidden)
            e->setEchoMode(QLineEdit::Password);
        return e;
    };
    auto button = [](QWidget* parent, const char* name, const QString& text, int x, int y, int w) {
        auto* b = new QPushButton(text, parent);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(tw(x), tw(y), tw(w), tw(375));
        b->setAutoDefault(false);
        return b;
    };

    Frame1 = frame("Frame1");
    Label1 = label(Frame1, "Label1", QStringLiteral("&User  Name"), 720, 240);
    Text1 = box(Frame1, "Text1", 1440, 240, false);
    Text1->setText(QStringLiteral("Administrator"));
    Label1->setBuddy(Text1);
    Label2 = label(Frame1, "Label2", QStringLiteral("&Password"), 720, 660);
    Text2 = box(Frame1, "Text2", 1440, 660, true);
    Label2->setBuddy(Text2);
    Command1 = button(Frame1, "Command1", QStringLiteral("OK"), 1440, 1080, 1215);
    Command2 = button(Frame1, "Command2", QStringLiteral("Cancel"), 2760, 1080, 1215);
    Command3 = button(Frame1, "Command3", QStringLiteral("Change Password"), 1440, 1500, 2535);
    keyPicture(Frame1)->move(tw(150), tw(240));

    Frame2 = frame("Frame2");
    Label4 = label(Frame2, "Label4", QStringLiteral("Old Password"), 240, 160);
    Text3 = box(Frame2, "Text3", 1440, 160, true);
    Label3 = label(Frame2, "Label3", QStringLiteral("New Password"), 240, 580);
    Text4 = box(Frame2, "Text4", 1440, 580, true);
    Label5 = label(Frame2, "Label5", QStringLiteral("RE Password"), 240, 1000);
    Text5 = box(Frame2, "Text5", 1440, 1000, true);
    Command6 = button(Frame2, "Command6", QStringLiteral("OK"), 1440, 1440, 1215);
    Command5 = button(Frame2, "Command5", QStringLiteral("Cancel"), 2760, 1440, 1215);
    keyPicture(Frame2)->move(tw(150), tw(1440));
    Frame2->hide();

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
