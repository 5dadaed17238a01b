// Every window on the clerk's screen: opened in the main window on a 1366×768 screen,
// each visible control lies inside the window's area and every caption, button text and
// heading shows whole with the fonts in use, and every multi-line box is the program's own,
// which takes only the text of a paste; and every editable list box of every window keeps
// what the clerk types.
//
// A new window joins by adding one row to windowTable().

#include "tests/common/clerk_driver.h"
#include "tests/common/test_support.h"

#include "app/area_windows.h"
#include "app/login_window.h"
#include "app/main_window.h"
#include "app/splash_window.h"
#include "data/sql.h"
#include "ui/flexgrid.h"
#include "ui/listview.h"
#include "ui/paste.h"
#include "ui/shell.h"

#ifdef QUARVEL_HAS_printing
#include "printing/report_layout.h"
#include "printing/report_window.h"
#endif

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QTemporaryDir>

#include <functional>

namespace {

// The main window's client area on a 1366×768 screen, less the desktop's task bar and
// the main window's own title bar.
constexpr int kScreenWidth = 1366;
constexpr int kScreenHeight = 768;
constexpr int kTaskBar = 40;
constexpr int kTitleBar = 31;

struct WindowRow {
    const char* name;
    // How the clerk reaches it; by default the main window's factory of `name`.
    std::function<QWidget*(MDIForm1&)> open = {};
};

QWidget* topLevel(QWidget* w)
{
    w->show();
    return w;
}

// A search window, opened the way a document window opens it.
QWidget* searchWindow(const char* name)
{
    ui::documents().openSearch({QString::fromLatin1(name)});
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name) && w->isVisible())
            return w;
    return nullptr;
}

// The reports window with the criteria frame of navigator entry `entry` shown and the
// given boxes and options chosen, so that every control of the frame is on view.
QWidget* reportsFrame(MDIForm1& main, int entry, std::initializer_list<const char*> choose)
{
    QWidget* w = main.openForm(QStringLiteral("Form6"));
    if (!w)
        return nullptr;
    w->findChild<QListWidget*>(QStringLiteral("List1"))->setCurrentRow(entry);
    for (const char* name : choose)
        w->findChild<QAbstractButton*>(QString::fromLatin1(name))->setChecked(true);
    return w;
}

const std::vector<WindowRow>& windowTable()
{
    static const std::vector<WindowRow> rows{
        {"frmSplash", [](MDIForm1&) { return topLevel(new frmSplash); }},
        {"lo", [](MDIForm1&) { return topLevel(new lo); }},
        {"Form4"},
        {"Frm_backup"},
        {"Form17"},
        {"Form18"},
        {"Form19"},
        {"Form20"},
        {"Form5"},
        {"Form1"},
        {"Form10"},
        {"Form101"},
        {"Form2"},
        {"Form11"},
        {"Form12"},
        {"Form6"},
        {"Form9"},
        {"Form3"},
        {"Form6 purchase orders", [](MDIForm1& m) { return reportsFrame(m, 5, {}); }},
        {"Form6 receipts",
         [](MDIForm1& m) {
             return reportsFrame(m, 6, {"Option3", "Check8"});
         }},
        {"Form6 issues", [](MDIForm1& m) { return reportsFrame(m, 7, {}); }},
        {"Form6 excise", [](MDIForm1& m) { return reportsFrame(m, 8, {}); }},
        {"Form6 invoice issues", [](MDIForm1& m) { return reportsFrame(m, 9, {}); }},
        {"Form6 transfer notes", [](MDIForm1& m) { return reportsFrame(m, 10, {}); }},
        {"Form13"},
        {"Form14"},
        {"Form15"},
#ifdef QUARVEL_HAS_printing
        {"Form7", [](MDIForm1&) { return searchWindow("Form7"); }},
        {"Form8", [](MDIForm1&) { return searchWindow("Form8"); }},
        {"Form16", [](MDIForm1&) { return searchWindow("Form16"); }},
        {"report",
         [](MDIForm1&) {
             printing::ReportData data;
             data.command = 7;
             data.groups.push_back({});
             return topLevel(new printing::ReportWindow(*printing::layoutForCommand(7), data));
         }},
#endif
    };
    return rows;
}

// The main window on the clerk's screen with the areas' windows, and the row's window
// opened in it as the clerk opens it; nullptr when it does not open.
QWidget* openOnScreen(MDIForm1& main, const WindowRow& entry)
{
    registerAreaWindows(main);
    main.resize(kScreenWidth, kScreenHeight - kTaskBar - kTitleBar);
    main.show();
    if (!QTest::qWaitForWindowExposed(&main))
        return nullptr;
    QWidget* window = entry.open ? entry.open(main) : main.openForm(QString::fromLatin1(entry.name));
    QCoreApplication::processEvents();
    return window;
}

QString plain(QString text)
{
    // "&Find" shows as "Find"; "&&" as "&".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

QString describe(const QWidget* w)
{
    return QStringLiteral("%1 (%2)").arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()));
}

// Why the text of `w` does not show whole; empty when it does.
QString cutCaption(QWidget* w)
{
    const QFontMetrics fm = w->fontMetrics();
    if (auto* l = qobject_cast<QLabel*>(w)) {
        if (l->text().isEmpty() || l->textFormat() == Qt::RichText || !l->pixmap().isNull())
            return {};
        const QRect room = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        if (l->wordWrap()) {
            const int needed = l->heightForWidth(l->width());
            return needed > l->height() ? QStringLiteral("needs %1 px of height, has %2").arg(needed).arg(l->height())
                                        : QString();
        }
        const int needed = fm.horizontalAdvance(plain(l->text()));
        return needed > room.width()
            ? QStringLiteral("\"%1\" needs %2 px, has %3").arg(l->text()).arg(needed).arg(room.width())
            : QString();
    }
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        if (b->text().isEmpty())
            return {};
        // The button's own idea of what its text needs (indicator and margins included).
        const int needed = b->sizeHint().width();
        return needed > b->width()
            ? QStringLiteral("\"%1\" needs %2 px, has %3").arg(b->text()).arg(needed).arg(b->width())
            : QString();
    }
    if (auto* g = qobject_cast<QGroupBox*>(w)) {
        const int needed = fm.horizontalAdvance(plain(g->title())) + 16;
        return needed > g->width() ? QStringLiteral("title needs %1 px, has %2").arg(needed).arg(g->width())
                                   : QString();
    }
    return {};
}

// Headings of lists and grids that do not show whole.
QStringList cutHeadings(QWidget* w)
{
    QStringList cut;
    if (auto* list = qobject_cast<ui::ListView*>(w)) {
        QHeaderView* header = list->header();
        const QFontMetrics fm = header->fontMetrics();
        for (int c = 0; c < list->columnCount(); ++c) {
            const QString text = list->headerItem()->text(c);
            const int needed = fm.horizontalAdvance(text) + 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin);
            if (!header->isSectionHidden(c) && header->sectionSize(c) > 0 && needed > header->sectionSize(c))
                cut << QStringLiteral("heading \"%1\" needs %2 px, has %3")
                           .arg(text)
                           .arg(needed)
                           .arg(header->sectionSize(c));
        }
    } else if (auto* grid = qobject_cast<ui::FlexGrid*>(w)) {
        // Headings are drawn in the header in their own (bold) font, inside its margins.
        QHeaderView* header = grid->horizontalHeader();
        const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        for (int c = 0; c < grid->cols(); ++c) {
            const QString text = grid->text(0, c);
            const int width = grid->columnWidth(c);
            if (text.isEmpty() || width <= 0 || grid->isColumnHidden(c))
                continue;
            const QVariant font = grid->model()->headerData(c, Qt::Horizontal, Qt::FontRole);
            const QFontMetrics fm(font.isValid() ? font.value<QFont>() : header->font());
            const int needed = fm.horizontalAdvance(text) + margins;
            if (needed > width)
                cut << QStringLiteral("heading \"%1\" needs %2 px, has %3").arg(text).arg(needed).arg(width);
        }
    }
    return cut;
}

// A sibling drawn over the text of label `l`, or nullptr.
QWidget* coveringSibling(QLabel* l)
{
    if (l->text().isEmpty() || l->wordWrap() || !l->parentWidget())
        return nullptr;
    const QSize textSize = l->fontMetrics().size(Qt::TextShowMnemonic, l->text());
    const QRect text =
        QStyle::alignedRect(l->layoutDirection(), l->alignment(), textSize, l->contentsRect()).translated(l->pos());
    const QObjectList& siblings = l->parentWidget()->children();
    // Later siblings are drawn on top.
    for (qsizetype i = siblings.indexOf(l) + 1; i < siblings.size(); ++i) {
        auto* w = qobject_cast<QWidget*>(siblings[i]);
        if (w && !w->isWindow() && w->isVisibleTo(l->parentWidget()) && w->geometry().intersects(text))
            return w;
    }
    return nullptr;
}

// Whether `w` lies on what a scroll area scrolls (a report's pages): the area itself is
// checked, not what it scrolls.
bool scrolled(QWidget* w, QWidget* window)
{
    for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<QScrollArea*>(p))
            return true;
    return false;
}

bool isControl(QWidget* w)
{
    // Qt's own parts of a control (scroll bars, viewports, a combo's line edit) are
    // checked through the control that holds them.
    return !w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_"));
}

// The problems of one open window: controls outside its area, captions cut.
QStringList problems(QWidget* window, const QRect& area)
{
    QStringList found;
    QWidget* frame = window->parentWidget() && qobject_cast<QMdiSubWindow*>(window->parentWidget())
        ? window->parentWidget()
        : window;
    const QRect outer = frame->isWindow() ? frame->frameGeometry() : QRect(frame->pos(), frame->size());
    if (!area.contains(outer))
        found << QStringLiteral("window %1,%2 %3×%4 outside the area %5×%6")
                     .arg(outer.x())
                     .arg(outer.y())
                     .arg(outer.width())
                     .arg(outer.height())
                     .arg(area.width())
                     .arg(area.height());
    const QRect inside = window->rect();
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || !isControl(w) || w->isWindow() || scrolled(w, window))
            continue;
        const QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
        if (!inside.contains(r))
            found << QStringLiteral("%1 at %2,%3 %4×%5 lies outside the window's %6×%7")
                         .arg(describe(w))
                         .arg(r.x())
                         .arg(r.y())
                         .arg(r.width())
                         .arg(r.height())
                         .arg(inside.width())
                         .arg(inside.height());
        // A control hidden behind its parent's edge is cut too.
        if (QWidget* p = w->parentWidget(); p && p != window && isControl(p) && !qobject_cast<QAbstractScrollArea*>(p)
            && !p->rect().contains(w->geometry()))
            found << QStringLiteral("%1 runs past the edge of %2").arg(describe(w), p->objectName());
        if (auto* l = qobject_cast<QLabel*>(w); l && coveringSibling(l))
            found << QStringLiteral("%1: \"%2\" is covered by %3")
                         .arg(describe(w), l->text(), coveringSibling(l)->objectName());
        // A multi-line box takes only the text of what is pasted or dropped on it.
        if ((qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w)) && !qobject_cast<ui::MultiLineBox*>(w))
            found << describe(w) + QStringLiteral(": a multi-line box that is no ui::MultiLineBox");
        if (const QString cut = cutCaption(w); !cut.isEmpty())
            found << describe(w) + QStringLiteral(": ") + cut;
        for (const QString& h : cutHeadings(w))
            found << describe(w) + QStringLiteral(": ") + h;
    }
    return found;
}

// The size each window had as it was put into its frame inside the main window.
class MadeSizes final : public QObject {
public:
    MadeSizes() { QCoreApplication::instance()->installEventFilter(this); }
    QSize of(QWidget* w) const { return m_sizes.value(w); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::ParentChange && o->isWidgetType()) {
            auto* w = static_cast<QWidget*>(o);
            if (qobject_cast<QMdiSubWindow*>(w->parentWidget()) && !m_sizes.contains(w))
                m_sizes.insert(w, w->size());
        }
        return false;
    }

private:
    QHash<QWidget*, QSize> m_sizes;
};

} // namespace

class WindowLayoutTest : public QObject {
    Q_OBJECT
private slots:
    void everyWindowFits_data();
    void everyWindowFits();
    void everyListBoxKeepsWhatIsTyped_data() { everyWindowFits_data(); }
    void everyListBoxKeepsWhatIsTyped();
    void everyMaximisedWindowUnMaximisesWhole_data() { everyWindowFits_data(); }
    void everyMaximisedWindowUnMaximisesWhole();
    void findsCutCaptionsAndControlsOutside();
};

void WindowLayoutTest::everyWindowFits_data()
{
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(windowTable().size()); ++i)
        QTest::newRow(windowTable()[i].name) << i;
}

void WindowLayoutTest::everyWindowFits()
{
    QFETCH(int, row);
    const WindowRow& entry = windowTable()[row];
    testing::Fixture fixture;
    MDIForm1 main;
    QWidget* window = openOnScreen(main, entry);
    QVERIFY2(window, entry.name);

    const bool child = qobject_cast<QMdiSubWindow*>(window->parentWidget()) != nullptr;
    const QRect area =
        child ? QRect(QPoint(0, 0), main.mdiArea->viewport()->size()) : main.screen()->availableGeometry();
    const QStringList found = problems(window, area);
    window->close();
    QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("\n  ") + found.join(QStringLiteral("\n  "))));
}

// No editable list box of any window completes what the clerk types from its list or
// adds it to the list: in each box the clerk can reach when the window opens, the start
// of its first entry (a letter of its own in an empty list) typed and followed by Enter
// stays as typed, and the list keeps the entries it was given (a document window's after
// Add New).
void WindowLayoutTest::everyListBoxKeepsWhatIsTyped()
{
    QFETCH(int, row);
    const WindowRow& entry = windowTable()[row];
    testing::Fixture fixture;
    // Site lists to type the start of an entry into: a site of the master, and one that
    // a gate pass of each kind went to.
    testing::insertRow(QStringLiteral("sitemaster"), {QStringLiteral("SITE-1")});
    for (const char* table : {"fresh_issued", "srn_issued", "foc_issued"})
        db::exec(QStringLiteral(
                     "INSERT INTO %1 (nrgp_no, type, site_id) VALUES (1, 'NON RETURNABLE GATE PASS/CHALLAN', 'SITE-1')")
                     .arg(table));
    MDIForm1 main;
    QWidget* window = openOnScreen(main, entry);
    QVERIFY2(window, entry.name);
    // A document window's header boxes open with Add New.
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (b->toolTip() == QLatin1String("Add New Record") && b->isVisible() && b->isEnabled()) {
            QTest::mouseClick(b, Qt::LeftButton);
            break;
        }
    for (QComboBox* box : window->findChildren<QComboBox*>()) {
        if (!box->isEditable() || !box->isVisible() || !box->isEnabled())
            continue;
        QStringList listed;
        for (int i = 0; i < box->count(); ++i)
            listed << box->itemText(i);
        const QString typed = listed.isEmpty() ? QStringLiteral("Z") : listed.first().left(1);
        testing::typeOver(box, typed);
        QTest::keyClick(box, Qt::Key_Return);
        QStringList after;
        for (int i = 0; i < box->count(); ++i)
            after << box->itemText(i);
        const QString name = QString::fromLatin1(entry.name) + QLatin1Char(' ') + box->objectName();
        QVERIFY2(box->currentText() == typed, qPrintable(name + QStringLiteral(": ") + box->currentText()));
        QVERIFY2(after == listed, qPrintable(name + QStringLiteral(": ") + after.join(QLatin1Char('|'))));
    }
    window->close();
}

// A window that opens maximised, un-maximised, shows its whole form: at least the size it
// was made, every control that showed maximised still showing, none outside the window or
// cut, the window inside the main window's area where it fits there and scroll bars where
// it runs past the area's edges.
void WindowLayoutTest::everyMaximisedWindowUnMaximisesWhole()
{
    QFETCH(int, row);
    const WindowRow& entry = windowTable()[row];
    testing::Fixture fixture;
    const MadeSizes made;
    MDIForm1 main;
    QWidget* window = openOnScreen(main, entry);
    QVERIFY2(window, entry.name);
    auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    if (!sub || !sub->isMaximized()) {
        window->close();
        QSKIP("the window does not open maximised");
    }
    QList<QPointer<QWidget>> shown;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->isVisible() && isControl(w))
            shown << w;

    sub->showNormal();
    QCoreApplication::processEvents();
    QVERIFY(!sub->isMaximized());
    const QSize size = window->size();
    const QSize atMaking = made.of(window);
    QVERIFY2(size.width() >= atMaking.width() && size.height() >= atMaking.height(),
             qPrintable(QStringLiteral("%1×%2, made %3×%4")
                            .arg(size.width())
                            .arg(size.height())
                            .arg(atMaking.width())
                            .arg(atMaking.height())));
    for (const QPointer<QWidget>& w : shown)
        QVERIFY2(w && w->isVisible(), qPrintable(w ? describe(w) : QStringLiteral("a control")));
    // Every control inside the window and its caption whole, wherever the window stands.
    const QStringList found = problems(window, QRect(sub->pos(), sub->size()));
    QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("\n  ") + found.join(QStringLiteral("\n  "))));
    const QSize area = main.mdiArea->viewport()->size();
    QVERIFY(sub->x() >= 0 && sub->y() >= 0);
    QCOMPARE(sub->geometry().right() >= area.width(), main.mdiArea->horizontalScrollBar()->maximum() > 0);
    QCOMPARE(sub->geometry().bottom() >= area.height(), main.mdiArea->verticalScrollBar()->maximum() > 0);
    if (sub->width() <= area.width())
        QVERIFY(sub->geometry().right() < area.width());
    if (sub->height() <= area.height())
        QVERIFY(sub->geometry().bottom() < area.height());
    window->close();
}

// The check itself: a window with a cut caption, a covered caption, a cut heading and a
// button past its edge shows each of them.
void WindowLayoutTest::findsCutCaptionsAndControlsOutside()
{
    testing::Fixture fixture;
    MDIForm1 main;
    main.resize(kScreenWidth, kScreenHeight - kTaskBar - kTitleBar);
    main.setWindowFactory(QStringLiteral("Bad"), [] {
        auto* w = new QWidget;
        w->setFixedSize(300, 200);
        auto* cut = new QLabel(QStringLiteral("A caption far too long for its box"), w);
        cut->setObjectName(QStringLiteral("Cut"));
        cut->setGeometry(10, 10, 40, 20);
        auto* covered = new QLabel(QStringLiteral("Covered caption"), w);
        covered->setObjectName(QStringLiteral("Covered"));
        covered->setGeometry(10, 40, 200, 20);
        auto* box = new QLineEdit(w);
        box->setObjectName(QStringLiteral("Box"));
        box->setGeometry(40, 40, 100, 20);
        auto* list = new ui::ListView(w);
        list->setObjectName(QStringLiteral("List"));
        list->setGeometry(10, 70, 200, 80);
        list->setColumns({QStringLiteral("A LONG LIST HEADING"), QStringLiteral("B")}, {30, 30});
        auto* outside = new QPushButton(QStringLiteral("OK"), w);
        outside->setObjectName(QStringLiteral("Outside"));
        outside->setGeometry(260, 170, 80, 24);
        return w;
    });
    main.show();
    QWidget* window = main.openForm(QStringLiteral("Bad"));
    QVERIFY(window);
    const QString found =
        problems(window, QRect(QPoint(0, 0), main.mdiArea->viewport()->size())).join(QLatin1Char('\n'));
    for (const char* name :
         {"Cut (QLabel)", "Covered (QLabel)", "List (ui::ListView): heading", "Outside (QPushButton) at"})
        QVERIFY2(found.contains(QLatin1String(name)), qPrintable(found));
}

int main(int argc, char** argv)
{
    // The clerk's screen: 1366×768.
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screen.json"));
    QFile f(config);
    if (!f.open(QIODevice::WriteOnly))
        return 1;
    f.write(QStringLiteral(R"({"screens":[{"name":"clerk","x":0,"y":0,"width":%1,"height":%2,"logicalDpi":96}]})")
                .arg(kScreenWidth)
                .arg(kScreenHeight)
                .toUtf8());
    f.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toUtf8());
    QApplication app(argc, argv);
    WindowLayoutTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "window_layout_test.moc"
