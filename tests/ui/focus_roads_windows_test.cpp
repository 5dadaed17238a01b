// The roads by which the window system takes the focus from the control the clerk is in
// and gives it back without the clerk moving: the menu bar (Alt tapped, a menu opened by
// its letter or by a click), the window inside the main window minimised by its own button
// and restored or switched away from and back, a popup, another program, the main window
// minimised. On each, every kind of control the clerk types in keeps its text, its cursor
// and its selection: a date box and a time box fill nothing, a picker takes nothing, no
// text is refused, Total Amount is not spread afresh and a grid's cell editor stays open.
// The roads are driven as the window system drives them, in the main window the program
// shows; where the offscreen platform does not move the focus as a desktop does (the
// menu bar's keyboard mode), the focus is moved as Qt moves it there.

#include "app/main_window.h"
#include "data/values.h"
#include "printing/search_window.h"
#include "tests/common/clerk_driver.h"
#include "tests/common/grid_driver.h"
#include "tests/common/test_support.h"
#include "tests/issues/gate_pass_window_driver.h"
#include "tests/transfers/transfer_fixtures.h"
#include "transfers/transfer_kind.h"
#include "ui/datebox.h"
#include "ui/flexgrid.h"
#include "ui/grid_editing.h"
#include "ui/listview.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>

namespace {

using gate_pass_driver::Desk;
using gate_pass_driver::get;

// The control the clerk types in, each in its window.
enum class Control {
    DateBox,     // the fresh receipt's Receipt Date, a new entry
    IssueDate,   // the fresh gate pass's Issue Date, a new entry
    Picker,      // the stock report's date picker
    TimeBox,     // the site transfer note's Time, a new entry
    NeedBy,      // the purchase order grid's need-by date editor, open over its cell
    ListEditor,  // the purchase order grid's item code editor, open over its cell
    ReceiptList, // the FOC receipt grid's item code editor, open over its cell
    TotalAmount, // the fresh receipt's Total Amount
};

// How the focus goes away and comes back.
enum class Road {
    AltTapped,        // Alt alone: the menu bar takes the keys; Escape gives them back
    AltLetter,        // Alt and a menu's letter, then Escape twice
    MenuEscape,       // a menu's title clicked, then Escape twice
    MenuClickBack,    // a menu's title clicked, then a click back in the control
    InnerMinimised,   // the window minimised by its own button, then restored
    InnerSwitched,    // another window inside the main window turned to, and back
    Popup,            // a menu pops up and is closed unpicked
    AnotherProgram,   // another program turned to and back
    MainMinimised,    // the main window minimised and restored
    Unmaximised,      // the window's restore button at the end of the menu bar clicked
    Remaximised,      // that, then the maximise button of its own title bar
    TitleDoubleClick, // the window un-maximised, then its title double-clicked
    SystemMenu,       // the window's system menu opened and its Restore chosen
    SearchWindow,     // Find opens a search window, which disables the main window; closed
};

// The control, in its window opened from the main window's menu, with a text typed and a
// part of it selected.
struct Typed {
    QPointer<QWidget> window;
    QWidget* control = nullptr;     // the control that has the focus
    QLineEdit* text = nullptr;      // its text
    QString typed;                  // what the clerk typed
    int selectFrom = 0;             // the part selected: where it starts,
    int selectLength = 0;           // and how long it is
    const char* menuItem = nullptr; // the main window's menu item that opens the window
    QString form;
};

// The clerk selects `length` characters from `from` by keys.
void selectByKeys(QWidget* w, int from, int length)
{
    QTest::keyClick(w, Qt::Key_Home);
    for (int i = 0; i < from; ++i)
        QTest::keyClick(w, Qt::Key_Right);
    for (int i = 0; i < length; ++i)
        QTest::keyClick(w, Qt::Key_Right, Qt::ShiftModifier);
}

Typed typeInto(Desk& desk, Control which)
{
    Typed t;
    const auto open = [&](const char* menuItem, const QString& form) {
        t.menuItem = menuItem;
        t.form = form;
        t.window = desk.open(menuItem, form);
        return t.window.data();
    };
    const auto clickInto = [&](QLineEdit* box, const QString& keys) {
        t.control = t.text = box;
        t.typed = keys;
        QTest::mouseClick(box, Qt::LeftButton);
        QApplication::processEvents(); // what moving in queues
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, keys);
    };
    // An editor open over a cell, with the focus: `keys` typed into it, and the part of
    // its text from `from`, `length` long, to be selected.
    const auto typeInEditor = [&](QWidget* editor, QLineEdit* text, const QString& keys, int from, int length) {
        t.control = editor;
        t.text = text;
        t.typed = keys;
        QTest::keyClicks(editor, keys);
        t.selectFrom = from;
        t.selectLength = length;
    };
    // The purchase order's first line: an item code, then the cell `col`'s editor opened.
    const auto orderEditor = [&](int col) -> QWidget* {
        QWidget* w = open("po1", QStringLiteral("Form1"));
        if (!w)
            return nullptr;
        gate_pass_driver::click(w, "Command16"); // Add Record
        auto* grid = get<ui::FlexGrid>(w, "MSFlexGrid1");
        if (col != 0)
            testing::typeCell(grid, 1, 0, QStringLiteral("IC1"));
        testing::clickCell(grid, 1, col);
        QTest::keyClick(grid, Qt::Key_Return);
        QApplication::processEvents();
        return QApplication::focusWidget();
    };
    // The text boxes of a new entry, after New.
    const struct {
        Control control;
        const char *menuItem, *form, *box, *typed;
        int selectFrom, selectLength;
    } entryBoxes[] = {
        {Control::DateBox, "fr", "Form10", "Text10", "05/03/2026", 3, 2},
        {Control::IssueDate, "fi", "Form12", "Text21", "05/03/2026", 0, 2},
        {Control::TotalAmount, "fr", "Form10", "Text26", "1234.50", 2, 2},
        {Control::TimeBox, "STN", "Form13", "Text12", "10:00 AM", 3, 2},
    };
    for (const auto& e : entryBoxes)
        if (e.control == which)
            if (QWidget* w = open(e.menuItem, QLatin1String(e.form))) {
                gate_pass_driver::click(w, "Command2"); // New
                clickInto(get<QLineEdit>(w, e.box), QLatin1String(e.typed));
                t.selectFrom = e.selectFrom;
                t.selectLength = e.selectLength;
            }
    switch (which) {
    case Control::DateBox:
    case Control::IssueDate:
    case Control::TotalAmount:
    case Control::TimeBox: break;
    case Control::Picker:
        if (QWidget* w = open("sd", QStringLiteral("Form6"))) {
            auto* list = get<QListWidget>(w, "List1");
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(6)).center());
            clickInto(get<QLineEdit>(w, "DTPicker1"), QStringLiteral("5/3/26"));
            t.selectFrom = 2;
            t.selectLength = 1;
        }
        break;
    case Control::NeedBy:
        if (QWidget* editor = orderEditor(6); editor && editor->objectName() == QLatin1String("DTPicker2"))
            typeInEditor(editor, static_cast<QLineEdit*>(editor), QStringLiteral("7/3/26"), 2, 1);
        break;
    case Control::ReceiptList:
        if (QWidget* w = open("or", QStringLiteral("Form2"))) {
            gate_pass_driver::click(w, "Command2");
            auto* grid = get<ui::FlexGrid>(w, "MSFlexGrid1");
            testing::clickCell(grid, 1, 0);
            QTest::keyClick(grid, Qt::Key_Return);
            if (auto* combo = get<QComboBox>(w, "Combo6"); combo->hasFocus())
                typeInEditor(combo, combo->lineEdit(), QStringLiteral("SW-01"), 3, 2);
        }
        break;
    case Control::ListEditor:
        if (QWidget* editor = orderEditor(0); editor && editor->objectName() == QLatin1String("Combo2"))
            typeInEditor(editor, static_cast<QComboBox*>(editor)->lineEdit(), QStringLiteral("IC7"), 1, 1);
        break;
    }
    if (t.control)
        selectByKeys(t.control, t.selectFrom, t.selectLength);
    return t;
}

// The window inside the main window that holds `w`.
QMdiSubWindow* innerWindowOf(QWidget* w)
{
    for (; w; w = w->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w))
            return sub;
    return nullptr;
}

// The clerk opens the menu bar's Issues menu, by its title or by Alt+I.
QMenu* openIssuesMenu(MDIForm1& main, bool byKey)
{
    QMenuBar* bar = main.menuBar();
    auto* issues = main.findChild<QMenu*>(QStringLiteral("id"));
    if (byKey)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_I, Qt::AltModifier);
    else
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(issues->menuAction()).center());
    if (!QTest::qWaitFor([&] { return QApplication::activePopupWidget() == issues; }))
        return nullptr;
    return issues;
}

// The clerk opens the Issues menu (by its letter or its title) and closes it by Escape: the
// menu bar keeps the keys, taken from `control`.
void menuLookedAt(MDIForm1& main, QWidget* control, bool byKey)
{
    QMenu* menu = openIssuesMenu(main, byKey);
    QVERIFY(menu);
    QTest::keyClick(menu, Qt::Key_Escape);
    QTRY_VERIFY(!menu->isVisible());
    // The menu bar keeps the keys after the menu closes. (The offscreen platform makes the
    // closed menu the active window, late; a desktop keeps the main window active.)
    QApplication::processEvents();
    if (!main.isActiveWindow())
        QApplication::setActiveWindow(&main);
    if (!main.menuBar()->hasFocus())
        testing::menuBarTakesTheKeys(main.menuBar(), control, false);
}

// Waits for the focus to be back in `control`, and for what its coming back queued.
void waitForFocus(QWidget* control)
{
    QTRY_VERIFY(control->hasFocus());
    QApplication::processEvents();
}

void goAwayAndBack(Desk& desk, const Typed& t, Road road)
{
    MDIForm1& main = desk.main;
    QWidget* control = t.control;
    switch (road) {
    case Road::AltTapped: testing::menuBarTakesTheKeys(main.menuBar(), control, true); break;
    case Road::AltLetter:
    case Road::MenuEscape:
    case Road::MenuClickBack: {
        menuLookedAt(main, control, road == Road::AltLetter);
        if (QTest::currentTestFailed())
            return;
        if (road == Road::MenuClickBack) {
            // A click back in the control, just past the end of its text.
            const int end = t.text->fontMetrics().horizontalAdvance(t.typed) + 12;
            QVERIFY(end < t.text->width() - 24); // short of a picker's arrow
            QTest::mouseClick(t.text, Qt::LeftButton, {}, QPoint(end, t.text->height() / 2));
            break;
        }
        // A second Escape gives the keys back.
        QTest::keyClick(main.menuBar(), Qt::Key_Escape);
        if (!control->hasFocus())
            control->setFocus(Qt::MenuBarFocusReason); // as the menu bar gives the keys back
        break;
    }
    case Road::InnerMinimised: {
        QMdiSubWindow* sub = innerWindowOf(control);
        QVERIFY(sub && sub->isMaximized());
        testing::clickTitleBarButton(sub, QStyle::SC_TitleBarMinButton);
        QTRY_VERIFY(sub->isMinimized());
        QVERIFY(!control->hasFocus());
        testing::clickTitleBarButton(sub, QStyle::SC_TitleBarNormalButton);
        QTRY_VERIFY(!sub->isMinimized());
        break;
    }
    case Road::InnerSwitched: {
        // Another window opened from the menu, then this window again from its menu item.
        const bool order = t.form == QLatin1String("Form1");
        QWidget* other = desk.open(order ? "fr" : "po1", order ? QStringLiteral("Form10") : QStringLiteral("Form1"));
        QVERIFY(other);
        QCOMPARE(main.mdiArea->activeSubWindow(), innerWindowOf(other));
        QVERIFY(!control->hasFocus());
        QCOMPARE(desk.open(t.menuItem, t.form), t.window.data());
        break;
    }
    case Road::Unmaximised:
    case Road::Remaximised: {
        QMdiSubWindow* sub = innerWindowOf(control);
        QVERIFY(sub && sub->isMaximized());
        testing::clickTitleBarButton(sub, QStyle::SC_TitleBarNormalButton);
        QTRY_VERIFY(!sub->isMaximized());
        if (road == Road::Remaximised) {
            waitForFocus(control);
            if (QTest::currentTestFailed())
                return;
            testing::clickTitleBarButton(sub, QStyle::SC_TitleBarMaxButton);
            QTRY_VERIFY(sub->isMaximized());
        }
        break;
    }
    case Road::TitleDoubleClick: {
        // The window un-maximised, then its title double-clicked: it is maximised again.
        QMdiSubWindow* sub = innerWindowOf(control);
        testing::clickTitleBarButton(sub, QStyle::SC_TitleBarNormalButton);
        QTRY_VERIFY(!sub->isMaximized());
        waitForFocus(control);
        if (QTest::currentTestFailed())
            return;
        const auto [on, at] = testing::titleBarButton(sub, QStyle::SC_TitleBarLabel);
        QVERIFY(on);
        // The pointer rests on the title (which readies the window to be moved), then the
        // double-click.
        QTest::mouseMove(on, at);
        QTest::mouseMove(on, at + QPoint(1, 0));
        QMouseEvent twice(QEvent::MouseButtonDblClick, at, on->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(on, &twice);
        QTRY_VERIFY(sub->isMaximized());
        break;
    }
    case Road::SystemMenu: {
        QMdiSubWindow* sub = innerWindowOf(control);
        sub->showSystemMenu();
        QMenu* menu = sub->systemMenu();
        QTRY_VERIFY(menu->isVisible());
        QAction* restore = nullptr;
        for (QAction* a : menu->actions())
            if (a->isEnabled() && a->text().remove(QLatin1Char('&')) == QLatin1String("Restore"))
                restore = a;
        QVERIFY(restore);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(restore).center());
        QTRY_VERIFY(!menu->isVisible());
        QTRY_VERIFY(!sub->isMaximized());
        testing::backFromPopup(control, control);
        break;
    }
    case Road::SearchWindow: {
        QPointer<QWidget> search;
        QTest::mouseClick(get<QWidget>(t.window, "Command10"), Qt::LeftButton); // Find
        for (QWidget* top : QApplication::topLevelWidgets())
            if (qobject_cast<printing::SearchWindow*>(top) && top->isVisible())
                search = top;
        QVERIFY(search);
        QVERIFY(!main.isEnabled());
        QVERIFY(testing::activate(search));
        search->close();
        QTRY_VERIFY(main.isEnabled());
        QVERIFY(testing::activate(&main));
        break;
    }
    case Road::Popup: testing::openAndCloseMenu(control); break;
    case Road::AnotherProgram: testing::visitAnotherWindow(control); break;
    case Road::MainMinimised: testing::minimiseAndRestore(&main); break;
    }
}

// The control the clerk leaves by a road away before he moves on from it elsewhere in its
// window.
enum class Left {
    LinePicker, // the fresh transfer note's line picker, opened on a row and left unused
    IssuedBy,   // the FOC transfer note's Issued By: a site picked, another's id typed over it
    NoDate,     // the fresh receipt's Receipt Date holding a text that is no date
};

// How the clerk goes away and then moves on.
enum class Onward {
    AltThenClick,   // Alt tapped, then a click on another control
    MenuThenClick,  // a menu's title clicked, Escape, then a click on another control
    InnerThenClick, // another window inside the main window, this one again, then a click
    AltThenSave,    // Alt tapped, then Save clicked (it takes no focus)
};

struct LeftControl {
    QPointer<QWidget> window;
    QWidget* control = nullptr; // the control left
    QWidget* other = nullptr;   // the control the clerk clicks
    QPoint at;                  // where in it
    const char* menuItem = nullptr;
    QString form;
};

// The fresh transfer note: site A's gate passes 5 and 6 hold CBL, B receives.
void seedTransfer()
{
    const transfers::TransferKind& k = transfers::freshTransfer();
    fixtures::gatePass(k, 5, fixtures::kNrgp, QStringLiteral("A"));
    fixtures::gatePass(k, 6, fixtures::kNrgp, QStringLiteral("A"));
    fixtures::gatePass(k, 9, fixtures::kNrgp, QStringLiteral("B"));
    fixtures::issuedLine(k, 6, fixtures::kNrgp, QStringLiteral("CBL"), 7);
}

void seedFocTransfer()
{
    const transfers::TransferKind& k = transfers::focTransfer();
    fixtures::gatePass(k, 5, fixtures::kNrgp, QStringLiteral("A"));
    fixtures::gatePass(k, 7, fixtures::kNrgp, QStringLiteral("C"));
    fixtures::gatePass(k, 9, fixtures::kNrgp, QStringLiteral("B"));
}

void leave(Desk& desk, Left which, LeftControl& l)
{
    switch (which) {
    case Left::LinePicker: {
        seedTransfer();
        l.menuItem = "STN";
        l.form = QStringLiteral("Form13");
        QWidget* w = l.window = desk.open(l.menuItem, l.form);
        gate_pass_driver::click(w, "Command2");                         // Add New
        QTest::mouseClick(get<QLineEdit>(w, "Text21"), Qt::LeftButton); // Transfer Date takes today's
        QTest::keyClicks(get<QLineEdit>(w, "Text11"), QStringLiteral("5"));
        testing::pickFromList(get<QComboBox>(w, "Combo2"), QStringLiteral("A"));
        testing::pickFromList(get<QComboBox>(w, "Combo5"), QStringLiteral("B"));
        auto* grid = get<ui::FlexGrid>(w, "MSFlexGrid1");
        testing::typeCell(grid, 1, 0, QStringLiteral("CBL"));
        testing::typeCell(grid, 1, 1, QStringLiteral("CBL DESC"));
        testing::clickCell(grid, 1, 3); // QTY
        QTest::keyClick(grid, Qt::Key_Return);
        auto* picker = get<ui::ListView>(w, "ListView1");
        QVERIFY(picker->hasFocus());
        QCOMPARE(picker->count(), 1);
        l.control = picker;
        l.other = grid->viewport();
        l.at = testing::cellCentre(grid, 1, 0); // ITEM CODE
        break;
    }
    case Left::IssuedBy: {
        seedFocTransfer();
        l.menuItem = "STNFOC";
        l.form = QStringLiteral("Form15");
        QWidget* w = l.window = desk.open(l.menuItem, l.form);
        gate_pass_driver::click(w, "Command2");
        auto* site = get<QComboBox>(w, "Combo2");
        testing::pickFromList(site, QStringLiteral("C"));
        QCOMPARE(get<QLineEdit>(w, "Text3")->text(), QStringLiteral("C NAME"));
        testing::typeOver(site, QStringLiteral("A"));
        l.control = site;
        l.other = get<QLineEdit>(w, "Text11"); // STN No.
        break;
    }
    case Left::NoDate: {
        l.menuItem = "fr";
        l.form = QStringLiteral("Form10");
        QWidget* w = l.window = desk.open(l.menuItem, l.form);
        gate_pass_driver::click(w, "Command2"); // New
        auto* date = get<QLineEdit>(w, "Text10");
        QTest::mouseClick(date, Qt::LeftButton);
        QApplication::processEvents(); // what moving in queues
        testing::typeOver(date, QStringLiteral("31/02/2026"));
        l.control = date;
        l.other = get<QLineEdit>(w, "Text18"); // Remarks
        break;
    }
    }
    if (l.other && l.at.isNull())
        l.at = l.other->rect().center();
}

void goAwayAndOn(Desk& desk, const LeftControl& l, Onward road)
{
    MDIForm1& main = desk.main;
    switch (road) {
    case Onward::AltThenClick:
    case Onward::AltThenSave: testing::menuBarTakesTheKeys(main.menuBar(), l.control, false); break;
    case Onward::MenuThenClick: menuLookedAt(main, l.control, false); break;
    case Onward::InnerThenClick: {
        QWidget* other = desk.open("po1", QStringLiteral("Form1"));
        QVERIFY(other);
        QVERIFY(!l.control->hasFocus());
        QCOMPARE(desk.open(l.menuItem, l.form), l.window.data());
        break;
    }
    }
    if (QTest::currentTestFailed())
        return;
    if (road == Onward::AltThenSave)
        QTest::mouseClick(get<QWidget>(l.window, "Command4"), Qt::LeftButton); // Save
    else
        QTest::mouseClick(l.other, Qt::LeftButton, {}, l.at);
}

} // namespace

class FocusRoadsWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void theClerkComesBackAsHeLeft_data()
    {
        QTest::addColumn<int>("control");
        QTest::addColumn<int>("road");
        const std::pair<Control, const char*> controls[] = {{Control::DateBox, "date box"},
                                                            {Control::IssueDate, "issue date"},
                                                            {Control::Picker, "picker"},
                                                            {Control::TimeBox, "time box"},
                                                            {Control::NeedBy, "need-by editor"},
                                                            {Control::ListEditor, "list editor"},
                                                            {Control::ReceiptList, "receipt list editor"},
                                                            {Control::TotalAmount, "total amount"}};
        const std::pair<Road, const char*> roads[] = {{Road::AltTapped, "Alt tapped"},
                                                      {Road::AltLetter, "Alt+I, Escape twice"},
                                                      {Road::MenuEscape, "menu clicked, Escape twice"},
                                                      {Road::MenuClickBack, "menu clicked, Escape, click back"},
                                                      {Road::InnerMinimised, "window minimised and restored"},
                                                      {Road::InnerSwitched, "another window and back"},
                                                      {Road::Popup, "popup"},
                                                      {Road::AnotherProgram, "another program"},
                                                      {Road::MainMinimised, "main window minimised"},
                                                      {Road::Unmaximised, "window un-maximised"},
                                                      {Road::Remaximised, "window un-maximised and maximised"},
                                                      {Road::TitleDoubleClick, "title double-clicked"},
                                                      {Road::SystemMenu, "system menu's Restore"},
                                                      {Road::SearchWindow, "search window"}};
        // The windows with a Find that opens a search window.
        const QList<Control> finding{Control::DateBox, Control::IssueDate, Control::TotalAmount, Control::ReceiptList};
        for (const auto& [control, controlName] : controls)
            for (const auto& [road, roadName] : roads)
                if (road != Road::SearchWindow || finding.contains(control))
                    QTest::addRow("%s, %s", controlName, roadName) << int(control) << int(road);
    }
    void theClerkComesBackAsHeLeft()
    {
        QFETCH(int, control);
        QFETCH(int, road);
        testing::Fixture f;
        Desk desk;
        const Typed t = typeInto(desk, Control(control));
        QVERIFY(t.control);
        QLineEdit* text = t.text;
        const int cursor = t.selectFrom + t.selectLength;
        const QString selected = t.typed.mid(t.selectFrom, t.selectLength);
        QCOMPARE(text->text(), t.typed);
        QCOMPARE(text->selectedText(), selected);

        goAwayAndBack(desk, t, Road(road));
        if (QTest::currentTestFailed())
            return;

        QTRY_VERIFY(t.control->hasFocus());
        QApplication::processEvents(); // what the focus coming back queued runs before the next key
        QVERIFY(t.control->hasFocus());
        QCOMPARE(text->text(), t.typed);
        // A click back in the control places the cursor where it fell, past the end.
        const bool clicked = Road(road) == Road::MenuClickBack;
        QCOMPARE(text->cursorPosition(), clicked ? int(t.typed.size()) : cursor);
        QCOMPARE(text->selectedText(), clicked ? QString() : selected);
        QVERIFY(t.control->isVisible()); // a cell editor is still open
        QCOMPARE(f.messages.texts(), QStringList());
    }

    void theClerkMovesOnFromTheControlHeLeft_data()
    {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("road");
        const std::pair<Left, const char*> controls[] = {
            {Left::LinePicker, "line picker"}, {Left::IssuedBy, "issued by"}, {Left::NoDate, "no date"}};
        const std::pair<Onward, const char*> roads[] = {{Onward::AltThenClick, "Alt, a click elsewhere"},
                                                        {Onward::MenuThenClick, "menu, Escape, a click elsewhere"},
                                                        {Onward::InnerThenClick, "another window and back, a click"},
                                                        {Onward::AltThenSave, "Alt, Save"}};
        for (const auto& [left, leftName] : controls)
            for (const auto& [road, roadName] : roads)
                if (road != Onward::AltThenSave || left == Left::LinePicker) // the others' saves refuse first
                    QTest::addRow("%s, %s", leftName, roadName) << int(left) << int(road);
    }
    // After a road away, a click on another control of the window is the clerk's move on
    // from the control he left: its leave rules run as if he had gone there straight. The
    // line picker closes unused and Save takes no line from it; the typed site id fills the
    // locked boxes; a text that is no date is refused and the clerk is put back in it.
    void theClerkMovesOnFromTheControlHeLeft()
    {
        QFETCH(int, left);
        QFETCH(int, road);
        testing::Fixture f;
        Desk desk;
        LeftControl l;
        leave(desk, Left(left), l);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(l.control && l.control->hasFocus());
        f.messages.clear();

        goAwayAndOn(desk, l, Onward(road));
        if (QTest::currentTestFailed())
            return;
        QApplication::processEvents(); // what the move queued

        const bool saved = Onward(road) == Onward::AltThenSave;
        switch (Left(left)) {
        case Left::LinePicker: {
            auto* picker = get<ui::ListView>(l.window, "ListView1");
            QVERIFY(!picker->isVisible());
            QCOMPARE(picker->count(), 0);
            QCOMPARE(get<ui::FlexGrid>(l.window, "MSFlexGrid1")->text(1, 3), QString());
            QCOMPARE(f.messages.texts(), saved ? QStringList{QStringLiteral("Please Fill Quantity")} : QStringList());
            QCOMPARE(testing::count(QStringLiteral("stn_issued_detail_fresh")), 0);
            QVERIFY(
                testing::value(QStringLiteral("SELECT stn_no FROM fresh_issued_detail WHERE nrgp_no = 6")).isNull());
            break;
        }
        case Left::IssuedBy:
            QCOMPARE(get<QLineEdit>(l.window, "Text3")->text(), QStringLiteral("A NAME"));
            QCOMPARE(get<QLineEdit>(l.window, "Text4")->text(), QStringLiteral("A ADDRESS"));
            QVERIFY(l.other->hasFocus());
            break;
        case Left::NoDate: {
            auto* date = static_cast<QLineEdit*>(l.control);
            QTRY_COMPARE(f.messages.texts(), QStringList{QStringLiteral("Please Fill Correct Date")});
            QTRY_VERIFY(date->hasFocus());
            QApplication::processEvents();
            QCOMPARE(date->text(), QStringLiteral("31/02/2026"));
            QCOMPARE(date->selectedText(), date->text());
            QCOMPARE(testing::count(QStringLiteral("fresh_receipt")), 0);
            break;
        }
        }
    }

    // A window that opens maximised is a window opened, not the clerk changing its state:
    // the control it puts the clerk in is his, and his first Tab out of it is his move on,
    // whose leave rules run (a text that is no date is refused and he is put back in it).
    void aWindowOpenedMaximisedPutsTheClerkInItsControl()
    {
        testing::Fixture f;
        MDIForm1 main;
        QPointer<ui::DateBox> date;
        main.setWindowFactory(QStringLiteral("Probe"), [&date] {
            auto* w = new QWidget;
            w->resize(400, 200);
            date = new ui::DateBox(w);
            date->setObjectName(QStringLiteral("Date"));
            date->setGeometry(10, 10, 120, 24);
            auto* next = new QLineEdit(w);
            next->setObjectName(QStringLiteral("Next"));
            next->setGeometry(10, 50, 120, 24);
            return w;
        });
        main.show();
        QVERIFY(testing::activate(&main));
        QWidget* window = main.openForm(QStringLiteral("Probe"));
        QVERIFY(window && date);
        QVERIFY(qobject_cast<QMdiSubWindow*>(window->parentWidget())->isMaximized());
        QTRY_VERIFY(date->hasFocus());
        QApplication::processEvents();
        QTest::keyClicks(date, QStringLiteral("31/02/2026"));
        QTest::keyClick(date, Qt::Key_Tab);
        QTRY_COMPARE(f.messages.texts(), QStringList{QStringLiteral("Please Fill Correct Date")});
        QTRY_VERIFY(date->hasFocus());
        QCOMPARE(date->text(), QStringLiteral("31/02/2026"));
    }
};

QTEST_MAIN(FocusRoadsWindowsTest)
#include "focus_roads_windows_test.moc"
