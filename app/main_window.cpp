#include "app/main_window.h"

#include "app/backup_window.h"
#include "app/company_window.h"
#include "data/database.h"
#include "ui/flexgrid.h"
#include "ui/messages.h"
#include "ui/window_variant.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>

#include <algorithm>

namespace {
using ui::Origin;
using ui::PassType;

// The size a window was made at, taking in its controls that lie past its own edges.
QSize formSize(const QWidget* window)
{
    QRect form(QPoint(0, 0), window->size());
    for (const QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isWindow())
            form |= child->geometry();
    return QSize(form.right() + 1, form.bottom() + 1).expandedTo(window->minimumSize());
}
} // namespace

MDIForm1::MDIForm1(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowTitle(QStringLiteral("QUARVEL"));
    setWindowIcon(style()->standardIcon(QStyle::SP_DriveHDIcon));

    mdiArea = new QMdiArea(this);
    mdiArea->setObjectName(QStringLiteral("mdiArea"));
    mdiArea->setBackground(QBrush(QColor(224, 224, 224)));
    // A fixed-size window (the backup) keeps its size when a maximised one was active.
    mdiArea->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdiArea);

    buildMenus();
    buildToolbar();

    m_endProgram = [] { QCoreApplication::quit(); };

    // The windows of this area.
    setWindowFactory(QStringLiteral("Form4"), [] { return new Form4; });
    setWindowFactory(QStringLiteral("Frm_backup"), [] { return new Frm_backup; });

    ui::setShell(this);

    // Load: the database connection (kept open since the login).
    QString error;
    if (!db::OpenConnection(&error))
        ui::error(error);
}

MDIForm1::~MDIForm1()
{
    if (ui::shell() == this)
        ui::setShell(nullptr);
}

QAction* MDIForm1::addFormAction(QAction* action, const QString& formName, const ui::WindowVariant& variant)
{
    m_formActions.append({action, formName});
    action->setEnabled(m_factories.contains(formName));
    connect(action, &QAction::triggered, this, [this, formName, variant] { openForm(formName, variant); });
    return action;
}

void MDIForm1::buildMenus()
{
    QMenuBar* bar = menuBar();
    auto top = [bar](const char* name, const QString& caption) {
        QMenu* m = bar->addMenu(caption);
        m->setObjectName(QLatin1String(name));
        m->menuAction()->setObjectName(QLatin1String(name));
        return m;
    };
    auto sub = [](QMenu* parent, const char* name, const QString& caption) {
        QMenu* m = parent->addMenu(caption);
        m->setObjectName(QLatin1String(name));
        m->menuAction()->setObjectName(QLatin1String(name));
        return m;
    };
    auto sep = [](QMenu* m, const char* name, bool hidden = false) {
        QAction* a = m->addSeparator();
        a->setObjectName(QLatin1String(name));
        if (hidden)
            a->setVisible(false);
        return a;
    };
    auto item = [this](QMenu* m, const char* name, const QString& caption, const QString& form,
                       const ui::WindowVariant& variant = {}) {
        QAction* a = m->addAction(caption);
        a->setObjectName(QLatin1String(name));
        return addFormAction(a, form, variant);
    };

    QMenu* rd = top("rd", QStringLiteral("&Receipts"));
    item(rd, "fr", QStringLiteral("&Fresh Receipt "), QStringLiteral("Form10"), Origin::Domestic);
    sep(rd, "aa", true);
    // Shown: the imported receipt window has no other way in.
    item(rd, "fri", QStringLiteral("Fr&esh Receipt (Imported)"), QStringLiteral("Form101"), Origin::Imported);
    sep(rd, "kjh");
    item(rd, "sr", QStringLiteral("&SRN Receipt"), QStringLiteral("Form11"));
    sep(rd, "ab");
    item(rd, "or", QStringLiteral("F&OC Receipt"), QStringLiteral("Form2"));

    QMenu* id = top("id", QStringLiteral("&Issues"));
    QMenu* nrgp = sub(id, "NRGP", QStringLiteral("NRGP"));
    item(nrgp, "fi", QStringLiteral("F&resh Issue"), QStringLiteral("Form12"), PassType::Nrgp);
    sep(nrgp, "hh11");
    item(nrgp, "si", QStringLiteral("SR&N Issue"), QStringLiteral("Form9"), PassType::Nrgp);
    sep(nrgp, "hhr");
    item(nrgp, "oi", QStringLiteral("FO&C Issue"), QStringLiteral("Form3"), PassType::Nrgp);
    sep(id, "hhh");
    QMenu* rgp = sub(id, "RGP1", QStringLiteral("RGP"));
    item(rgp, "fi1", QStringLiteral("F&resh Issue"), QStringLiteral("Form12"), PassType::Rgp);
    sep(rgp, "iu");
    item(rgp, "si1", QStringLiteral("SR&N Issue"), QStringLiteral("Form9"), PassType::Rgp);
    sep(rgp, "ew");
    item(rgp, "oi1", QStringLiteral("FO&C Issue"), QStringLiteral("Form3"), PassType::Rgp);
    sep(rgp, "gf");

    QMenu* cann = top("Cann", QStringLiteral("&Cannablise Item"));
    item(cann, "Canni", QStringLiteral("&Cannablise Item"), QStringLiteral("Form18"));

    QMenu* st = top("ST", QStringLiteral("&Site Transfer Note"));
    item(st, "STN", QStringLiteral("STN (FRESH)"), QStringLiteral("Form13"), PassType::Nrgp);
    sep(st, "hh1");
    item(st, "STNSRN", QStringLiteral("STN (SRN)"), QStringLiteral("Form14"), PassType::Nrgp);
    sep(st, "GGG");
    item(st, "STNFOC", QStringLiteral("STN (FOC)"), QStringLiteral("Form15"), PassType::Nrgp);

    QMenu* po = top("po", QStringLiteral("Purc&hase Order"));
    item(po, "po1", QStringLiteral("&Purchase Order"), QStringLiteral("Form1"));

    QMenu* report = top("report", QStringLiteral("R&eports"));
    item(report, "sd", QStringLiteral("Reports"), QStringLiteral("Form6"));
    sep(report, "rt");
    item(report, "BD", QStringLiteral("Backup database"), QStringLiteral("Frm_backup"));

    QMenu* about = top("about", QStringLiteral("Abo&ut"));
    item(about, "ci", QStringLiteral("Compan&y Information"), QStringLiteral("Form4"));

    // Hidden: "KML/KZL" does nothing; CompanyCode stays "KZL".
    QMenu* cc = top("cc", QStringLiteral("C&hange Company"));
    cc->addAction(QStringLiteral("KML/KZL"))->setObjectName(QStringLiteral("bb"));
    cc->menuAction()->setVisible(false);

    QMenu* master = top("master", QStringLiteral("&Master"));
    item(master, "sm", QStringLiteral("Site Master"), QStringLiteral("Form20"));
    sep(master, "kkl");
    item(master, "ssp", QStringLiteral("Supplier Master"), QStringLiteral("Form17"));
    sep(master, "bn");
    item(master, "im", QStringLiteral("Item Master"), QStringLiteral("Form19"));
    // Opening stock is entered from its own entry under Master.
    sep(master, "osl");
    item(master, "os", QStringLiteral("Opening Stock"), QStringLiteral("Form5"));

    // A menu-bar entry that acts on click: ends the program at once.
    QAction* exitAction = bar->addAction(QStringLiteral("E&XIT"));
    exitAction->setObjectName(QStringLiteral("exit"));
    connect(exitAction, &QAction::triggered, this, &MDIForm1::endAtOnce);
}

void MDIForm1::buildToolbar()
{
    Toolbar1 = addToolBar(QStringLiteral("Toolbar1"));
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    Toolbar1->setFloatable(false);
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    Toolbar1->setIconSize(QSize(20, 20));
    Toolbar1->setMinimumHeight(ui::tw(570));

    auto button = [this](const char* key, const QString& caption, const QString& tip, QStyle::StandardPixmap icon) {
        QAction* a = Toolbar1->addAction(style()->standardIcon(icon), caption);
        a->setObjectName(QLatin1String(key));
        a->setToolTip(tip);
        return a;
    };
    addFormAction(
        button("a1", QStringLiteral("Receipt Fresh"), QStringLiteral("Open Receipt Note"), QStyle::SP_FileIcon),
        QStringLiteral("Form10"), {});
    addFormAction(button("a2", QStringLiteral("NRGP Fresh"), QStringLiteral("Open Issue Detail's (NRGP)"),
                         QStyle::SP_ArrowForward),
                  QStringLiteral("Form12"), PassType::Nrgp);
    addFormAction(button("a7", QStringLiteral("RGP Fresh"), QStringLiteral("RGP Issue"), QStyle::SP_BrowserReload),
                  QStringLiteral("Form12"), PassType::Rgp);
    addFormAction(
        button("a3", QStringLiteral("P.O."), QStringLiteral("Open Purchase Order"), QStyle::SP_FileDialogDetailedView),
        QStringLiteral("Form1"), {});
    addFormAction(
        button("a4", QStringLiteral("Reports"), QStringLiteral("Open Reports"), QStyle::SP_FileDialogContentsView),
        QStringLiteral("Form6"), {});
    addFormAction(
        button("a5", QStringLiteral("Company Info."), QStringLiteral("Company Detail's"), QStyle::SP_ComputerIcon),
        QStringLiteral("Form4"), {});
    QAction* exit =
        button("a6", QStringLiteral("Exit"), QStringLiteral("Exit Application"), QStyle::SP_DialogCloseButton);
    connect(exit, &QAction::triggered, this, &MDIForm1::endAtOnce);
}

void MDIForm1::setWindowFactory(const QString& formName, std::function<QWidget*()> make)
{
    if (make)
        m_factories.insert(formName, std::move(make));
    else
        m_factories.remove(formName);
    for (const auto& [action, form] : m_formActions)
        if (action && form == formName)
            action->setEnabled(m_factories.contains(formName));
}

QWidget* MDIForm1::formWindow(const QString& formName) const
{
    return m_open.value(formName).data();
}

QWidget* MDIForm1::openForm(const QString& formName, const ui::WindowVariant& variant)
{
    const auto factory = m_factories.constFind(formName);
    if (factory == m_factories.constEnd())
        return nullptr;
    QPointer<QWidget>& window = m_open[formName];
    try {
        if (!window) {
            window = (*factory)();
            if (!window)
                return nullptr;
            if (window->objectName().isEmpty())
                window->setObjectName(formName);
        }
        if (!std::holds_alternative<std::monostate>(variant)) {
            if (auto* variantWindow = dynamic_cast<ui::VariantWindow*>(window.data()))
                variantWindow->setVariant(variant);
            else
                qWarning("%s is opened without variants", qPrintable(formName));
        }
        showChild(window, window->minimumSize() != window->maximumSize());
    } catch (const std::exception& e) {
        ui::error(QStringLiteral("The window cannot be opened:\n%1").arg(QString::fromUtf8(e.what())));
        return nullptr;
    }
    return window;
}

void MDIForm1::showChild(QWidget* window, bool maximised)
{
    if (!window)
        return;
    if (auto* existing = qobject_cast<QMdiSubWindow*>(window->parentWidget());
        existing && existing->mdiArea() == mdiArea) {
        window->show();
        existing->show();
        mdiArea->setActiveSubWindow(existing);
        existing->raise();
        return;
    }
    window->setAttribute(Qt::WA_DeleteOnClose);
    const bool fixed = !maximised;
    const Qt::WindowFlags flags = fixed
        ? Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
        : Qt::WindowFlags();
    QMdiSubWindow* sub = mdiArea->addSubWindow(window, flags);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // A window that closes itself takes its frame along. The frame is held as a plain
    // QObject: when the frame itself is being destroyed (its children go first), it is
    // no longer a QMdiSubWindow and must not be treated as one.
    QPointer<QObject> guard(sub);
    connect(window, &QObject::destroyed, sub, [guard] {
        if (guard)
            guard->deleteLater();
    });
    if (maximised) {
        // Un-maximised, the window shows its whole form at the size it was made, inside the
        // area where it fits there; scroll bars show what lies past the area's edges.
        sub->resize(formSize(window).grownBy(sub->contentsMargins()));
        const QSize room = mdiArea->viewport()->size() - sub->size();
        sub->move(std::clamp(sub->x(), 0, std::max(0, room.width())),
                  std::clamp(sub->y(), 0, std::max(0, room.height())));
        sub->showMaximized();
    } else {
        sub->adjustSize();
        sub->setFixedSize(sub->size());
        sub->show();
    }
    window->show();
    mdiArea->setActiveSubWindow(sub);
}

void MDIForm1::setMainEnabled(bool enabled)
{
    // Disabling the main window takes the focus from the child window the clerk was in
    // (the one whose Find opened the search). Enabled again, the main window gives the
    // focus back to the control that had it, so that window, not the first one in the
    // focus chain, is the active one when the main window is activated again; the focus
    // only comes back, so the control does nothing it does when the clerk moves into it.
    if (!enabled && isEnabled()) {
        m_activeWhileDisabled = mdiArea->currentSubWindow();
        m_focusWhileDisabled = focusWidget(); // the control that has, or will get, this window's focus
    }
    setEnabled(enabled);
    if (!enabled)
        return;
    if (m_activeWhileDisabled)
        mdiArea->setActiveSubWindow(m_activeWhileDisabled);
    if (m_focusWhileDisabled && m_focusWhileDisabled->isEnabled())
        m_focusWhileDisabled->setFocus(Qt::ActiveWindowFocusReason);
    m_activeWhileDisabled = nullptr;
    m_focusWhileDisabled = nullptr;
}

void MDIForm1::closeChildren()
{
    mdiArea->closeAllSubWindows();
    // A window whose close handling failed has told the clerk so once; it goes too.
    discardChildren();
}

void MDIForm1::discardChildren()
{
    // Destroyed without being asked: a window writes nothing back, and what it holds of
    // the program's own (a gate pass's edit lock) is let go by its destructor.
    for (QMdiSubWindow* sub : mdiArea->subWindowList())
        delete sub;
}

void MDIForm1::endAtOnce()
{
    discardChildren();
    hide();
    if (m_endProgram)
        m_endProgram();
}

void MDIForm1::closeEvent(QCloseEvent* e)
{
    // Every child window runs its own close handling first (the company record is
    // written, a gate pass open for editing is unlocked); the program ends also when
    // one of them fails.
    closeChildren();
    e->accept();
    if (m_endProgram)
        m_endProgram();
}
