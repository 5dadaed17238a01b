#pragma once
// Driving a gate-pass window as a clerk does: the main window with the areas' windows,
// a window opened from its menu item, clicks on named controls, typing into the grid's
// cell editors and picking a lot from the lot list.

#include "app/area_windows.h"
#include "app/main_window.h"
#include "printing/report_window.h"
#include "printing/search_window.h"
#include "tests/common/grid_driver.h"
#include "ui/flexgrid.h"
#include "ui/listview.h"

#include <QAction>
#include <QApplication>
#include <QTest>

namespace gate_pass_driver {

struct Desk {
    MDIForm1 main;
    Desk()
    {
        registerAreaWindows(main);
        main.resize(1366, 768);
        main.show();
        QApplication::setActiveWindow(&main);
    }
    ~Desk()
    {
        for (QWidget* t : QApplication::topLevelWidgets())
            if (qobject_cast<printing::SearchWindow*>(t) || qobject_cast<printing::ReportWindow*>(t))
                t->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QWidget* open(const char* menuItem, const QString& form)
    {
        QAction* a = main.findChild<QAction*>(QLatin1String(menuItem));
        if (!a || !a->isEnabled())
            qFatal("menu item %s is not enabled", menuItem);
        a->trigger();
        QApplication::processEvents();
        return main.formWindow(form);
    }
};

template <class T = QWidget> T* get(QWidget* w, const char* name)
{
    T* c = w->findChild<T*>(QLatin1String(name));
    if (!c)
        qFatal("no control %s", name);
    return c;
}

inline void click(QWidget* w, const char* button)
{
    QTest::mouseClick(get(w, button), Qt::LeftButton);
}

// An option button is clicked on its round mark, as a short caption leaves its middle bare.
inline void choose(QWidget* w, const char* option)
{
    QWidget* o = get(w, option);
    QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(6, o->height() / 2));
}

using testing::clickCell;
using testing::typeCell;

// Enter on the quantity cell opens the lot list; a double-click picks the lot.
inline void pickLot(ui::FlexGrid* g, ui::ListView* list, int r, int qtyCol, int lot)
{
    clickCell(g, r, qtyCol);
    QTest::keyClick(g, Qt::Key_Return);
    QVERIFY(list->isVisible());
    const QPoint at = list->visualItemRect(list->topLevelItem(lot)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

// A click on a picked quantity opens its editor: type a lower quantity and press Enter.
inline void typeQuantity(ui::FlexGrid* g, int r, int qtyCol, const QString& qty)
{
    clickCell(g, r, qtyCol);
    QWidget* editor = QApplication::focusWidget();
    QVERIFY(editor && editor != g);
    QTest::keyClicks(editor, qty);
    QTest::keyClick(editor, Qt::Key_Return);
}

// The search window Find opened, and the report its print opened, saved as PDF.
inline printing::SearchWindow* openSearch()
{
    for (QWidget* t : QApplication::topLevelWidgets())
        if (auto* s = qobject_cast<printing::SearchWindow*>(t); s && s->isVisible())
            return s;
    return nullptr;
}

} // namespace gate_pass_driver
