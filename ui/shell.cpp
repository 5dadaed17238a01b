/*
 * Holds the process-wide main-window hook and the shared popup menus. The free functions send
 * showChild, setMainEnabled and mainWindow through the registered Shell, and fall back to a plain
 * show or null when none is set. PopupMenus builds every menu once, in its constructor. popGrid
 * and popDelete store the target grid or callback before popping, so an action triggered later
 * acts on whatever the last pop stored.
 */
#include "ui/shell.h"

#include "ui/flexgrid.h"
#include "ui/grid_editing.h"
#include "ui/messages.h"

#include <QMenu>
#include <QWidget>

namespace ui {
namespace {
Shell*& currentShell()
{
    // A function-local static, so shell() and setShell() share one pointer, null until setShell
    // runs.
    static Shell* s = nullptr;
    return s;
}
} // namespace

Shell* shell()
{
    return currentShell();
}
void setShell(Shell* s)
{
    currentShell() = s;
}

void showChild(QWidget* window, bool maximised)
{
    if (Shell* s = shell()) {
        s->showChild(window, maximised);
        return;
    }
    // With no shell, the window is shown as a top-level window and brought forward.
    window->show();
    window->raise();
    window->activateWindow();
}

void setMainEnabled(bool enabled)
{
    if (Shell* s = shell())
        s->setMainEnabled(enabled);
}

QWidget* mainWindow()
{
    Shell* s = shell();
    return s ? s->mainWidget() : nullptr;
}

bool& PopupMenus::showMenus()
{
    static bool on = true;
    return on;
}

PopupMenus::PopupMenus()
{
    // Grid menus: flex1 .. flex10 with "anr"/"dr", "anr1"/"dr1" .. "anr9"/"dr9".
    for (int n = 1; n <= 10; ++n) {
        const QString name = QStringLiteral("flex%1").arg(n);
        // For n=1 this gives "anr"/"dr"; for n=4 it gives "anr3"/"dr3".
        const QString suffix = n == 1 ? QString() : QString::number(n - 1);
        auto* m = new QMenu(name);
        m->setObjectName(name);
        QAction* add = m->addAction(QStringLiteral("Add New Record"));
        add->setObjectName(QStringLiteral("anr") + suffix);
        m->addSeparator();
        QAction* del = m->addAction(QStringLiteral("Delete Record"));
        del->setObjectName(QStringLiteral("dr") + suffix);
        // The lambdas read m_grid and m_addRefused when triggered, so all ten menus act on the
        // grid last passed to popGrid. Being a QPointer, m_grid reads null once that grid is
        // destroyed.
        connect(add, &QAction::triggered, this, [this] {
            if (!m_grid)
                return;
            if (m_addRefused && m_addRefused()) {
                info(QStringLiteral("Only One Item Cannablise At a time"));
                return;
            }
            addRecord(m_grid);
        });
        connect(del, &QAction::triggered, this, [this] {
            if (m_grid)
                deleteRecord(m_grid);
        });
        m_menus[name] = m;
    }
    const std::pair<const char*, const char*> dels[] = {
        {"c1", "dd"}, {"c1a", "dda"}, {"c1b", "ddb"}, {"sm1", "smaster1"}};
    for (const auto& [menuName, itemName] : dels) {
        auto* m = new QMenu(QStringLiteral("del"));
        m->setObjectName(QLatin1String(menuName));
        QAction* d = m->addAction(QStringLiteral("Delete"));
        d->setObjectName(QLatin1String(itemName));
        connect(d, &QAction::triggered, this, [this] {
            if (m_onDelete)
                m_onDelete();
        });
        m_menus[QLatin1String(menuName)] = m;
    }
}

// The menus are created without a parent, so they are deleted here.
PopupMenus::~PopupMenus()
{
    for (auto& [name, m] : m_menus)
        delete m;
}

QMenu* PopupMenus::menu(const QString& name) const
{
    const auto it = m_menus.find(name);
    return it == m_menus.end() ? nullptr : it->second;
}

void PopupMenus::popGrid(const QString& name, FlexGrid* grid, const QPoint& globalPos, std::function<bool()> addRefused)
{
    m_grid = grid;
    m_addRefused = std::move(addRefused);
    // The target is stored even when showMenus() is off, so a test can trigger the actions itself.
    if (QMenu* m = menu(name); m && showMenus())
        m->popup(globalPos);
}

void PopupMenus::popDelete(const QString& name, std::function<void()> onDelete, const QPoint& globalPos)
{
    m_onDelete = std::move(onDelete);
    if (QMenu* m = menu(name); m && showMenus())
        m->popup(globalPos);
}

void PopupMenus::addRecord(FlexGrid* grid)
{
    // An editor still open is written first, as leaving its cell would: adding a line
    // closes it.
    if (auto* editing = qobject_cast<GridEditing*>(grid->itemDelegate()))
        editing->commitPending();
    grid->setRows(grid->rows() + 1);
}

bool PopupMenus::deleteRecord(FlexGrid* grid)
{
    // Row 0 is never removed because r < 1 is refused, so at two rows the single remaining line
    // stays.
    if (grid->rows() == 2) {
        info(QStringLiteral("One Item Should be Present"));
        return false;
    }
    const int r = grid->row();
    if (r < 1)
        return false;
    grid->removeRowAt(r);
    return true;
}

FlexGrid* PopupMenus::target() const
{
    return m_grid.data();
}

PopupMenus& popups()
{
    // Allocated once and never deleted, so the menus live until the process exits.
    static PopupMenus* p = new PopupMenus;
    return *p;
}

DocumentServices& documents()
{
    static DocumentServices services;
    return services;
}

} // namespace ui
