#pragma once
// What the main window offers the windows it holds: showing a child window, owning a
// window that stays in front of it, being disabled while a search window is open, and
// its hidden popup menus.

#include <QList>
#include <QObject>
#include <QPair>
#include <QVariant>
#include <QPointer>

#include "ui/window_variant.h"
#include <functional>
#include <optional>
#include <map>

class QMenu;
class QWidget;

namespace ui {

class FlexGrid;

class Shell {
public:
    virtual ~Shell() = default;
    virtual void showChild(QWidget* window, bool maximised) = 0;
    virtual void setMainEnabled(bool enabled) = 0;
    // The main window itself, in front of which a search window stays.
    virtual QWidget* mainWidget() = 0;
};

Shell* shell();
void setShell(Shell* s);

// Shows a window as a child of the main window, or on its own when there is none.
void showChild(QWidget* window, bool maximised = true);
void setMainEnabled(bool enabled);
// The main window, or null when there is none (a window tested on its own).
QWidget* mainWindow();

// The hidden popup menus: "flex1" .. "flex10" add and remove item-grid rows,
// "c1", "c1a", "c1b", "sm1" carry a master list's "Delete".
class PopupMenus : public QObject {
    Q_OBJECT
public:
    PopupMenus();
    ~PopupMenus() override;

    QMenu* menu(const QString& name) const;

    // Pops a grid menu for `grid`. When addRefused says yes, "Add New Record" shows
    // "Only One Item Cannablise At a time" instead of adding.
    void popGrid(const QString& name, FlexGrid* grid, const QPoint& globalPos, std::function<bool()> addRefused = {});
    // Pops a master list's "Delete" menu; choosing it runs onDelete.
    void popDelete(const QString& name, std::function<void()> onDelete, const QPoint& globalPos);

    FlexGrid* target() const;

    // The menu items' actions, for any grid.
    static void addRecord(FlexGrid* grid);
    static bool deleteRecord(FlexGrid* grid);

    // Tests switch the showing of the menu off and trigger its actions themselves.
    static bool& showMenus();

private:
    std::map<QString, QMenu*> m_menus;
    QPointer<FlexGrid> m_grid;
    std::function<bool()> m_addRefused;
    std::function<void()> m_onDelete;
};

PopupMenus& popups();

// What a document window's Find searches: the search window ("Form7" gate passes,
// "Form8" receipts, "Form16" transfer notes), the stock kind, the gate-pass type
// (gate passes; transfer notes only show it) and the number caption a receipt search
// shows.
struct SearchRequest {
    QString window;
    StockKind stock = StockKind::Fresh;
    std::optional<PassType> type = {};
    QString numberCaption = {};
};

// Printing and document search, provided by the printing area once the program is
// assembled (printing::install()); the document windows call them through here.
struct DocumentServices {
    // Prints a stored document with report command `command` (1..14) and its
    // parameters; false when refused or failed (the clerk has been told why).
    std::function<bool(int command, const QVariantList& params, QWidget* caller)> print;
    // Opens a search window (or brings the open one forward) for what its caller searches.
    std::function<void(const SearchRequest& request)> openSearch;
};
DocumentServices& documents();

} // namespace ui
