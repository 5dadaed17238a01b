// The controls the windows are built from, driven with keys and clicks.

#include "data/settings.h"
#include "data/values.h"
#include "tests/common/clerk_driver.h"
#include "tests/common/test_support.h"
#include "ui/datebox.h"
#include "ui/flexgrid.h"
#include "ui/grid_editing.h"
#include "ui/listview.h"
#include "ui/messages.h"
#include "ui/paste.h"
#include "ui/refusal.h"
#include "ui/shell.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QAbstractItemModelTester>
#include <QClipboard>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>
#include <QHeaderView>
#include <QImage>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>
#include <optional>

namespace {

// A window with a grid and two overlay editors, as the document windows use them.
struct GridWindow {
    QWidget window;
    ui::FlexGrid* grid = new ui::FlexGrid(&window);
    QLineEdit* text = new QLineEdit(&window);
    QComboBox* combo = new QComboBox(&window);
    ui::GridEditing* editing = new ui::GridEditing(grid);

    GridWindow()
    {
        window.resize(600, 300);
        grid->setGeometry(10, 10, 560, 250);
        grid->setRows(4);
        grid->setCols(3);
        grid->setHeadings({"Item", "Qty", "Unit"}, {150, 80, 80});
        text->hide();
        combo->setEditable(true);
        combo->addItems({"NOS", "KG"});
        combo->hide();
        editing->chooseEditor = [this](int, int c) -> QWidget* {
            return c == 2 ? static_cast<QWidget*>(combo) : static_cast<QWidget*>(text);
        };
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
};

// A family's line: two shown fields and one the grid never shows.
struct PartLine {
    QString code;
    QString qty;
    qint64 lotId = 0;

    QString value(ui::ColumnRole role) const
    {
        return role == ui::ColumnRole::Code ? code : role == ui::ColumnRole::Qty ? qty : QString();
    }
    void set(ui::ColumnRole role, const QString& text)
    {
        if (role == ui::ColumnRole::Code)
            code = text;
        else if (role == ui::ColumnRole::Qty)
            qty = text;
    }
};

} // namespace

class UiTest : public QObject {
    Q_OBJECT
private slots:
    void leaveCellSeesTheOldCell();
    void enterCommitsTheEditorIntoItsCell();
    void leavingTheCellCommitsIntoTheRowLeft();
    void untouchedEditorLeavesTheCell();
    void currentRowStartsAtFirstDataRow();
    void enterPressesTheFocusedButton();
    void clearKeepsRowsAndRemoveMovesRowsUp();
    void gridModelShowsLinesUnderTheHeading();
    void typedLinesKeepTheirHiddenFields();
    void gridPopupAddsAndDeletes();
    void gridPopupRefusesAdd();
    void dateBoxTakesTodayOnFocus();
    void dateBoxRefusesNoDate();
    void noDateIsRefusedUnlessTheEntryIsDropped();
    void guardShowsTheDatabaseFailure();
    void refusalShowsItsIconAndTitle();
    void datePickerTakesTypedDates();
    void datePickerRefusesNoDate();
    void datePickerUnderATwoDigitYear();
    void listRightPressSelectsRow();
    void saveDialogAsksAboutTheFileItGives_data();
    void saveDialogAsksAboutTheFileItGives();
    void pasteTakesOnlyText_data();
    void pasteTakesOnlyText();
    void pasteIsUndoneAsTheBoxsOwn();
};

void UiTest::leaveCellSeesTheOldCell()
{
    GridWindow w;
    QList<QPair<int, int>> seenOnLeave, seenOnEnter;
    connect(w.grid, &ui::FlexGrid::leaveCell, [&] { seenOnLeave.append({w.grid->row(), w.grid->col()}); });
    connect(w.grid, &ui::FlexGrid::enterCell, [&] { seenOnEnter.append({w.grid->row(), w.grid->col()}); });
    w.grid->setCurrent(1, 0);
    seenOnLeave.clear();
    seenOnEnter.clear();
    w.grid->setFocus();
    QTest::keyClick(w.grid, Qt::Key_Right);
    QTest::keyClick(w.grid, Qt::Key_Down);
    QCOMPARE(seenOnLeave, (QList<QPair<int, int>>{{1, 0}, {1, 1}}));
    QCOMPARE(seenOnEnter, (QList<QPair<int, int>>{{1, 1}, {2, 1}}));
}

void UiTest::enterCommitsTheEditorIntoItsCell()
{
    testing::Fixture f;
    GridWindow w;
    QStringList commits;
    w.editing->afterCommit = [&](int r, int c, const QString& t) {
        commits << QStringLiteral("%1,%2=%3").arg(r).arg(c).arg(t);
    };
    w.grid->setCurrent(2, 1);
    w.grid->setFocus();
    QTest::keyClick(w.grid, Qt::Key_Return);
    QVERIFY(w.text->isVisible());
    QVERIFY(w.text->text().isEmpty());
    QTest::keyClicks(w.text, "25");
    QTest::keyClick(w.text, Qt::Key_Return);
    QVERIFY(!w.text->isVisible());
    QCOMPARE(w.grid->text(2, 1), QStringLiteral("25"));
    QCOMPARE(commits, QStringList{"2,1=25"});
    // The editor opens empty again, not with the cell's text.
    QTest::keyClick(w.grid, Qt::Key_Return);
    QVERIFY(w.text->text().isEmpty());
}

void UiTest::leavingTheCellCommitsIntoTheRowLeft()
{
    GridWindow w;
    w.grid->setCurrent(1, 2);
    w.grid->setFocus();
    QTest::keyClick(w.grid, Qt::Key_Return);
    QVERIFY(w.combo->isVisible());
    w.combo->setEditText("KG");
    // The clerk clicks another row of the grid: the text lands in the row left.
    w.grid->setCurrent(3, 0);
    QCOMPARE(w.grid->text(1, 2), QStringLiteral("KG"));
    QCOMPARE(w.grid->text(3, 2), QString());
    QVERIFY(!w.combo->isVisible());
}

// An editor opens empty: only what the clerk typed or chose reaches the cell, whether
// the editor is closed by Enter, by the save's pending commit or by leaving the cell.
void UiTest::untouchedEditorLeavesTheCell()
{
    GridWindow w;
    auto open = [&](int col) {
        w.grid->setText(1, col, col == 2 ? "NOS" : "CABLE");
        w.grid->setCurrent(1, col);
        w.grid->setFocus();
        QTest::keyClick(w.grid, Qt::Key_Return);
    };
    open(0);
    QTest::keyClick(w.text, Qt::Key_Return);
    QCOMPARE(w.grid->text(1, 0), QStringLiteral("CABLE"));
    open(0);
    w.editing->commitPending();
    QCOMPARE(w.grid->text(1, 0), QStringLiteral("CABLE"));
    open(2);
    w.grid->setCurrent(2, 2);
    QCOMPARE(w.grid->text(1, 2), QStringLiteral("NOS"));

    // Typed text lands; so does an emptying the clerk typed.
    open(0);
    QTest::keyClicks(w.text, "WIRE");
    w.editing->commitPending();
    QCOMPARE(w.grid->text(1, 0), QStringLiteral("WIRE"));
    open(0);
    QTest::keyClicks(w.text, "X");
    QTest::keyClick(w.text, Qt::Key_Backspace);
    QTest::keyClick(w.text, Qt::Key_Return);
    QCOMPARE(w.grid->text(1, 0), QString());

    // A window may say that an empty editor leaves the cell alone.
    w.editing->emptyChangesNothing = [&](QWidget* e) { return e == w.text; };
    open(0);
    QTest::keyClicks(w.text, "X");
    QTest::keyClick(w.text, Qt::Key_Backspace);
    QTest::keyClick(w.text, Qt::Key_Return);
    QCOMPARE(w.grid->text(1, 0), QStringLiteral("CABLE"));
}

void UiTest::currentRowStartsAtFirstDataRow()
{
    testing::Fixture f;
    GridWindow w;
    QCOMPARE(w.grid->row(), 1);
    w.grid->setText(1, 0, "first");
    w.grid->setText(2, 0, "second");
    // "Delete Record" before any click removes the first line.
    ui::popups().popGrid("flex1", w.grid, {});
    ui::popups().menu("flex1")->findChild<QAction*>("dr")->trigger();
    QCOMPARE(w.grid->text(1, 0), QStringLiteral("second"));
    // The view's cursor, placed when the grid takes the focus, is on that row too.
    w.grid->setFocus();
    QCOMPARE(w.grid->currentIndex(), w.grid->cellIndex(1, 0));
}

// Enter and keypad Enter press the focused push or tool button once, also a dialog's
// default button.
void UiTest::enterPressesTheFocusedButton()
{
    testing::Fixture f;
    QDialog window;
    auto* layout = new QVBoxLayout(&window);
    auto* push = new QPushButton("Save");
    auto* tool = new QToolButton;
    layout->addWidget(push);
    layout->addWidget(tool);
    push->setDefault(true);
    QSignalSpy pushed(push, &QPushButton::clicked), tooled(tool, &QToolButton::clicked);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);

    push->setFocus();
    QTest::keyClick(push, Qt::Key_Return);
    QTest::keyClick(push, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(pushed.count(), 2);
    tool->setFocus();
    QVERIFY(tool->hasFocus());
    QTest::keyClick(tool, Qt::Key_Return);
    QCOMPARE(tooled.count(), 1);
    QCOMPARE(pushed.count(), 2);
    QVERIFY(window.isVisible());

    // A window that handles Enter on a button itself comes first: the button is not pressed.
    struct OwnEnter : QObject {
        int taken = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Return) {
                ++taken;
                return true;
            }
            return false;
        }
    } own;
    tool->installEventFilter(&own);
    QTest::keyClick(tool, Qt::Key_Return);
    QCOMPARE(own.taken, 1);
    QCOMPARE(tooled.count(), 1);
    tool->removeEventFilter(&own);
    QTest::keyClick(tool, Qt::Key_Return);
    QCOMPARE(tooled.count(), 2);
}

void UiTest::clearKeepsRowsAndRemoveMovesRowsUp()
{
    GridWindow w;
    for (int r = 1; r < 4; ++r)
        w.grid->setText(r, 0, QString::number(r));
    w.grid->removeRowAt(1);
    QCOMPARE(w.grid->rows(), 3);
    QCOMPARE(w.grid->text(1, 0), QStringLiteral("2"));
    QCOMPARE(w.grid->text(2, 0), QStringLiteral("3"));
    w.grid->clearCells();
    QCOMPARE(w.grid->rows(), 3);
    QCOMPARE(w.grid->text(0, 0), QString());
    QCOMPARE(w.grid->text(2, 0), QString());
}

// The grid's lines are a Qt model (checked by Qt's model tester through every change the
// windows make) whose header is the grid's heading row: grid row r is the model's row r - 1.
void UiTest::gridModelShowsLinesUnderTheHeading()
{
    GridWindow w;
    QAbstractItemModel* model = w.grid->model();
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model->rowCount(), 3);
    QCOMPARE(model->columnCount(), 3);
    QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Qty"));
    QVERIFY(model->headerData(1, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    QVERIFY(w.grid->horizontalHeader()->isVisible());

    // Lines move up when one goes; clearing empties the texts and the headings.
    for (int r = 1; r < 4; ++r)
        w.grid->setText(r, 0, QStringLiteral("L%1").arg(r));
    QCOMPARE(model->index(1, 0).data().toString(), QStringLiteral("L2"));
    w.grid->removeRowAt(2);
    QCOMPARE(w.grid->text(2, 0), QStringLiteral("L3"));
    w.grid->clearCells();
    QCOMPARE(w.grid->text(0, 1), QString());
    QCOMPARE(w.grid->text(2, 0), QString());
    // The heading is not a line: it is not removed.
    w.grid->removeRowAt(0);
    QCOMPARE(w.grid->rows(), 3);

    // Growing and shrinking, in rows and columns, as the windows lay their grids out.
    w.grid->setRows(6);
    w.grid->setCols(5);
    w.grid->setHeadings({"A", "B", "C", "D", "E", "F"}, {40, 40});
    QCOMPARE(model->rowCount(), 5);
    QCOMPARE(model->columnCount(), 6);
    QCOMPARE(w.grid->text(0, 5), QStringLiteral("F"));
    w.grid->setText(5, 5, "last");
    QCOMPARE(model->index(4, 5).data().toString(), QStringLiteral("last"));
    w.grid->setRows(1);
    QCOMPARE(model->rowCount(), 0);
    QCOMPARE(w.grid->row(), 0);
    w.grid->setCols(2);
    w.grid->setRows(3);
    QCOMPARE(w.grid->text(2, 1), QString());
}

void UiTest::typedLinesKeepTheirHiddenFields()
{
    GridWindow w;
    w.grid->setText(1, 0, "kept as text");
    auto* lines = new ui::TypedLineModel<PartLine>;
    lines->setColumns({ui::ColumnRole::Code, ui::ColumnRole::Qty, ui::ColumnRole::Uom});
    w.grid->setLineModel(lines);
    QAbstractItemModelTester tester(lines, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The grid keeps its rows and headings; the new lines start empty.
    QCOMPARE(w.grid->rows(), 4);
    QCOMPARE(w.grid->text(0, 1), QStringLiteral("Qty"));
    QCOMPARE(w.grid->text(1, 0), QString());

    for (int r = 0; r < 3; ++r)
        lines->change(r, [&](PartLine& l) {
            l.code = QStringLiteral("C%1").arg(r);
            l.lotId = 100 + r;
        });
    QCOMPARE(w.grid->text(2, 0), QStringLiteral("C1"));
    // A column whose role the line lacks shows and keeps nothing.
    w.grid->setText(1, 2, "NOS");
    QCOMPARE(w.grid->text(1, 2), QString());

    // The clerk types a quantity: it lands in the typed line, the hidden field stays.
    w.grid->setCurrent(2, 1);
    w.grid->setFocus();
    QTest::keyClick(w.grid, Qt::Key_Return);
    // The editor is the grid's own editor for the cell while it is open.
    QCOMPARE(w.grid->indexWidget(w.grid->cellIndex(2, 1)), static_cast<QWidget*>(w.text));
    QTest::keyClicks(w.text, "7.5");
    QTest::keyClick(w.text, Qt::Key_Return);
    QVERIFY(!w.grid->indexWidget(w.grid->cellIndex(2, 1)));
    QCOMPARE(lines->line(1).qty, QStringLiteral("7.5"));
    QCOMPARE(lines->line(1).lotId, 101);

    // Lines move up with their hidden fields; an emptied grid holds empty lines.
    w.grid->removeRowAt(1);
    QCOMPARE(lines->line(0).code, QStringLiteral("C1"));
    QCOMPARE(lines->line(0).lotId, 101);
    w.grid->setRows(5);
    QCOMPARE(lines->line(3).lotId, 0);
    w.grid->clearCells();
    QCOMPARE(lines->line(1).lotId, 0);
    QCOMPARE(lines->allLines().size(), 4);
}

void UiTest::gridPopupAddsAndDeletes()
{
    testing::Fixture f;
    GridWindow w;
    auto trigger = [](const char* menu, const char* item) {
        ui::popups().menu(menu)->findChild<QAction*>(item)->trigger();
    };
    w.grid->setRows(2);
    w.grid->setText(1, 0, "only");
    ui::popups().popGrid("flex2", w.grid, {});
    trigger("flex2", "dr1");
    QCOMPARE(f.messages.last(), QStringLiteral("One Item Should be Present"));
    QCOMPARE(f.messages.lastIcon(), ui::Icon::Information);
    QCOMPARE(w.grid->rows(), 2);

    trigger("flex2", "anr1");
    trigger("flex2", "anr1");
    QCOMPARE(w.grid->rows(), 4);
    w.grid->setText(2, 0, "second");
    w.grid->setCurrent(1, 0);
    trigger("flex2", "dr1");
    QCOMPARE(w.grid->rows(), 3);
    QCOMPARE(w.grid->text(1, 0), QStringLiteral("second"));
    QCOMPARE(f.messages.shown.size(), 1);
}

void UiTest::gridPopupRefusesAdd()
{
    testing::Fixture f;
    GridWindow w;
    bool cannibalising = true;
    ui::popups().popGrid("flex3", w.grid, {}, [&] { return cannibalising; });
    ui::popups().menu("flex3")->findChild<QAction*>("anr2")->trigger();
    QCOMPARE(f.messages.last(), QStringLiteral("Only One Item Cannablise At a time"));
    QCOMPARE(w.grid->rows(), 4);
    cannibalising = false;
    ui::popups().menu("flex3")->findChild<QAction*>("anr2")->trigger();
    QCOMPARE(w.grid->rows(), 5);
}

void UiTest::dateBoxTakesTodayOnFocus()
{
    testing::Fixture f;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* date = new ui::DateBox;
    auto* order = new ui::DateBox;
    order->setFillOnFocus(false);
    auto* time = new ui::TimeBox;
    auto* other = new QLineEdit;
    layout->addWidget(date);
    layout->addWidget(order);
    layout->addWidget(time);
    layout->addWidget(other);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);

    // Today's date (the time) when the clerk moves in; the text kept when the focus only
    // comes back (from a message, a popup, another window, a button handing it back).
    const std::pair<Qt::FocusReason, bool> reasons[] = {
        {Qt::TabFocusReason, true},           {Qt::BacktabFocusReason, true}, {Qt::MouseFocusReason, true},
        {Qt::ActiveWindowFocusReason, false}, {Qt::PopupFocusReason, false},  {Qt::OtherFocusReason, false},
    };
    for (const auto& [reason, fills] : reasons) {
        other->setFocus();
        date->setText("01/01/2020");
        time->setText("no time");
        date->setFocus(reason);
        QCOMPARE(date->text(), fills ? val::today() : QStringLiteral("01/01/2020"));
        time->setFocus(reason);
        QCOMPARE(time->text() != QStringLiteral("no time"), fills);
        order->setText("01/01/2020");
        order->setFocus(reason);
        QCOMPARE(order->text(), QStringLiteral("01/01/2020"));
    }
    // While the window shows a stored document, moving in keeps what the boxes hold, an
    // empty box included; once it leaves the document they fill again.
    ui::setShowsStoredDocument(&window, true);
    for (const Qt::FocusReason reason : {Qt::TabFocusReason, Qt::BacktabFocusReason, Qt::MouseFocusReason}) {
        for (const QString& held : {QStringLiteral("01/01/2020"), QString()}) {
            other->setFocus();
            date->setText(held);
            time->setText(held);
            date->setFocus(reason);
            QCOMPARE(date->text(), held);
            time->setFocus(reason);
            QCOMPARE(time->text(), held);
        }
    }
    ui::setShowsStoredDocument(&window, false);
    other->setFocus();
    date->setFocus(Qt::TabFocusReason);
    QCOMPARE(date->text(), val::today());
    other->setFocus();
    QVERIFY(f.messages.shown.isEmpty());
}

void UiTest::guardShowsTheDatabaseFailure()
{
    testing::Fixture f;
    struct Case {
        const char* name;
        db::Failure kind;
        bool save;
        QString failure, separator, shown;
    };
    const QString nl = QStringLiteral("\n");
    const Case cases[] = {
        {"reason alone", db::Failure::Other, false, {}, nl, QStringLiteral("no such table: x")},
        {"failure first", db::Failure::Other, false, QStringLiteral("Database Error"), nl,
         QStringLiteral("Database Error\nno such table: x")},
        {"busy look-up", db::Failure::Busy, false, QStringLiteral("Read failed:"), nl,
         QStringLiteral("Read failed:\nno such table: x")},
        {"save, own separator", db::Failure::Other, true, QStringLiteral("Not Saved"), QStringLiteral("\n\n"),
         QStringLiteral("Not Saved\n\nno such table: x")},
        {"busy save keeps the entry", db::Failure::Busy, true, QStringLiteral("Not Saved"), nl, db::kBusySave},
        {"damaged save", db::Failure::Damaged, true, QStringLiteral("Not Saved"), nl,
         QStringLiteral("no such table: x")},
    };
    for (const Case& c : cases) {
        f.messages.clear();
        const auto work = [&] { throw db::Error("no such table: x", c.kind); };
        const bool ran =
            c.save ? ui::guardedSave(work, c.failure, c.separator) : ui::guarded(work, c.failure, c.separator);
        QVERIFY2(!ran, c.name);
        QVERIFY2(f.messages.texts() == QStringList{c.shown}, c.name);
        QVERIFY2(f.messages.lastIcon() == ui::Icon::Error, c.name);
    }
    f.messages.clear();
    int runs = 0;
    QVERIFY(ui::guarded([&] { ++runs; }, QStringLiteral("x")));
    QVERIFY(ui::guardedSave([&] { ++runs; }, QStringLiteral("x")));
    QCOMPARE(runs, 2);
    QCOMPARE(f.messages.texts(), QStringList());
}

void UiTest::refusalShowsItsIconAndTitle()
{
    testing::Fixture f;
    ui::show(ui::Refusal{QStringLiteral("Please Fill Supplier Name")});
    ui::show(ui::Refusal{QStringLiteral("Name taken"), ui::Icon::Error, -1, QStringLiteral("TESSOM")});
    QCOMPARE(f.messages.shown.size(), 2);
    QCOMPARE(f.messages.shown[0].icon, ui::Icon::Information);
    QCOMPARE(f.messages.shown[0].title, ui::kTitle);
    QCOMPARE(f.messages.shown[1].text, QStringLiteral("Name taken"));
    QCOMPARE(f.messages.shown[1].icon, ui::Icon::Error);
    QCOMPARE(f.messages.shown[1].title, QStringLiteral("TESSOM"));
}

void UiTest::dateBoxRefusesNoDate()
{
    testing::Fixture f;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* date = new ui::DateBox;
    auto* other = new QLineEdit;
    layout->addWidget(date);
    layout->addWidget(other);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);

    date->setFocus();
    date->setText("32/13/2026");
    other->setFocus();
    QCOMPARE(f.messages.last(), QStringLiteral("Please Fill Correct Date"));
    QCOMPARE(f.messages.lastIcon(), ui::Icon::Error);
    QTRY_VERIFY(date->hasFocus());
    QCOMPARE(date->text(), QStringLiteral("32/13/2026"));
    QCOMPARE(date->selectedText(), QStringLiteral("32/13/2026"));

    // An empty box may be left.
    f.messages.clear();
    date->clear();
    other->setFocus();
    QVERIFY(f.messages.shown.isEmpty());
}

// A date box or picker holding no date, inside a window of an MDI area, left by a click:
// on a button marked as dropping the entry, whether it takes the focus on a click or not,
// or on the window's title bar, nothing is refused; on any other button it is refused and
// the clerk is put back in the box with the text selected, as Tab to another box does.
void UiTest::noDateIsRefusedUnlessTheEntryIsDropped()
{
    testing::Fixture f;
    QMdiArea area;
    auto* window = new QWidget;
    auto* layout = new QVBoxLayout(window);
    auto* date = new ui::DateBox;
    auto* picker = new ui::DatePicker;
    picker->setDate(QDate(2026, 5, 12));
    auto* other = new QLineEdit;
    auto* save = new QToolButton;   // takes the focus by Tab only, as a window's tool buttons do
    auto* cancel = new QToolButton; // likewise
    auto* close = new QPushButton(QStringLiteral("Close")); // takes the focus on a click
    auto* find = new QPushButton(QStringLiteral("Find"));
    for (QWidget* w : {static_cast<QWidget*>(date), static_cast<QWidget*>(picker), static_cast<QWidget*>(other),
                       static_cast<QWidget*>(save), static_cast<QWidget*>(cancel), static_cast<QWidget*>(close),
                       static_cast<QWidget*>(find)})
        layout->addWidget(w);
    ui::markDropsEntry({cancel, close, nullptr});
    QMdiSubWindow* frame = area.addSubWindow(window);
    frame->show();
    area.resize(600, 500);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    QApplication::setActiveWindow(&area);

    struct Click {
        const char* name;
        QWidget* target;
        QPoint at;
        bool refused;
    };
    const Click clicks[] = {
        {"tool button", save, {}, true},          {"push button", find, {}, true},
        {"another box", other, {}, true},         {"marked tool button", cancel, {}, false},
        {"marked push button", close, {}, false}, {"title bar", frame, {frame->width() / 2, 8}, false},
    };
    QLineEdit* pickerText = picker;
    const std::pair<QWidget*, QLineEdit*> boxes[] = {{date, date}, {picker, pickerText}};
    for (const auto& [box, text] : boxes) {
        for (const Click& c : clicks) {
            const QByteArray name = QByteArray(box->metaObject()->className()) + ", " + c.name;
            other->setFocus();
            QTest::mouseClick(text, Qt::LeftButton);
            QTRY_COMPARE(text->selectedText(), text->text());
            QTest::keyClicks(box, QStringLiteral("31/02/2026"));
            QTest::mouseClick(c.target, Qt::LeftButton, {}, c.at);
            // A press on the title bar is judged after it is let go.
            QApplication::processEvents();
            QApplication::processEvents();
            QCOMPARE(f.messages.texts(),
                     c.refused ? QStringList{QStringLiteral("Please Fill Correct Date")} : QStringList());
            // The clerk refused is back in the box with the text selected to retype; a
            // press on the title bar that leaves the window open gives the box back as the
            // clerk left it.
            if (c.refused || c.target == frame) {
                QTRY_VERIFY2(box->hasFocus(), name);
                QCOMPARE(text->text(), QStringLiteral("31/02/2026"));
                if (c.refused) {
                    QTRY_COMPARE(text->selectedText(), QStringLiteral("31/02/2026"));
                } else {
                    QApplication::processEvents();
                    QCOMPARE(text->selectedText(), QString());
                    QCOMPARE(text->cursorPosition(), 10);
                }
            }
            f.messages.clear();
            date->clear();
            picker->setDate(QDate(2026, 5, 12));
        }
    }
}

namespace {
// A window with a date picker showing 12/05/2026 and a box to move the focus to.
struct PickerWindow {
    QWidget window;
    ui::DatePicker* picker = new ui::DatePicker;
    QLineEdit* other = new QLineEdit;
    PickerWindow()
    {
        auto* layout = new QVBoxLayout(&window);
        picker->setDate(QDate(2026, 5, 12));
        layout->addWidget(picker);
        layout->addWidget(other);
        window.show();
    }
    QLineEdit* text() const { return picker; }
    // Focuses the picker (its whole text selected) and types.
    void type(const QString& keys)
    {
        picker->setFocus();
        QTRY_COMPARE(text()->selectedText(), text()->text());
        QTest::keyClicks(picker, keys);
    }
};
} // namespace

// A date is typed whole, in the forms a date box takes, and taken on leaving or Enter.
void UiTest::datePickerTakesTypedDates()
{
    testing::Fixture f;
    PickerWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    QApplication::setActiveWindow(&w.window);

    const struct {
        const char* typed;
        QDate date;
    } cases[] = {{"05/03/2025", QDate(2025, 3, 5)},
                 {"5/3/25", QDate(2025, 3, 5)},
                 {"29/02/2024", QDate(2024, 2, 29)},
                 {"31/12/2026", QDate(2026, 12, 31)}};
    for (const auto& c : cases) {
        w.picker->setDate(QDate(2026, 5, 12));
        w.type(QString::fromLatin1(c.typed));
        w.other->setFocus();
        QCOMPARE(w.picker->date(), c.date);
        QCOMPARE(w.text()->text(), c.date.toString(QStringLiteral("dd/MM/yyyy")));
    }
    // Tab leaves the picker with the date taken, as Enter takes it; letters are not taken.
    w.type(QStringLiteral("02/01/2025"));
    QTest::keyClick(w.picker, Qt::Key_Tab);
    QVERIFY(w.other->hasFocus());
    QCOMPARE(w.picker->date(), QDate(2025, 1, 2));
    w.type(QStringLiteral("07/08/2024"));
    QTest::keyClick(w.picker, Qt::Key_Return);
    QCOMPARE(w.picker->date(), QDate(2024, 8, 7));
    w.type(QStringLiteral("1x/1/2024"));
    QCOMPARE(w.text()->text(), QStringLiteral("1/1/2024"));
    QVERIFY(w.picker->check());
    QCOMPARE(w.picker->date(), QDate(2024, 1, 1));
    // The arrows still step the date.
    w.other->setFocus();
    w.type(QString());
    QTest::keyClick(w.picker, Qt::Key_Up);
    QCOMPARE(w.picker->date(), QDate(2024, 1, 2));
    QVERIFY(f.messages.shown.isEmpty());
}

// A typed text that is no date is refused with the date box's message and leaves the
// date as it was; the clerk is put back to correct it.
void UiTest::datePickerRefusesNoDate()
{
    testing::Fixture f;
    PickerWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    QApplication::setActiveWindow(&w.window);

    w.type(QStringLiteral("31/02/2026"));
    w.other->setFocus();
    QCOMPARE(f.messages.texts(), QStringList{"Please Fill Correct Date"});
    QCOMPARE(f.messages.lastIcon(), ui::Icon::Error);
    QCOMPARE(w.picker->date(), QDate(2026, 5, 12));
    QTRY_VERIFY(w.picker->hasFocus());
    QCOMPARE(w.text()->text(), QStringLiteral("31/02/2026"));
    QTRY_COMPARE(w.text()->selectedText(), QStringLiteral("31/02/2026"));

    f.messages.clear();
    QTest::keyClick(w.picker, Qt::Key_Return);
    QCOMPARE(f.messages.texts(), QStringList{"Please Fill Correct Date"});
    QCOMPARE(w.picker->date(), QDate(2026, 5, 12));
    f.messages.clear();
    QVERIFY(!w.picker->check());
    QCOMPARE(f.messages.texts(), QStringList{"Please Fill Correct Date"});

    // Corrected, it is taken.
    f.messages.clear();
    w.type(QStringLiteral("28/02/2026"));
    w.other->setFocus();
    QVERIFY(f.messages.shown.isEmpty());
    QCOMPARE(w.picker->date(), QDate(2026, 2, 28));
}

// Under a date form with a two-digit year the picker reads a typed year as one of
// 1950-2049, whatever date it held, and each date it shows reads back as itself when the
// clerk passes through it; one that form cannot tell from another century's is kept.
void UiTest::datePickerUnderATwoDigitYear()
{
    testing::Fixture f;
    settings::setValue("Display/DateFormat", "d/M/yy");
    PickerWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    QApplication::setActiveWindow(&w.window);
    QCOMPARE(w.text()->text(), QStringLiteral("12/5/26"));

    for (const QDate& d : {QDate(2026, 5, 12), QDate(2000, 2, 29), QDate(1950, 1, 1), QDate(2049, 12, 31),
                           QDate(2060, 3, 1), QDate(1926, 6, 1)}) {
        w.picker->setDate(d);
        w.type(QString());
        QTest::keyClick(w.picker, Qt::Key_Tab);
        QCOMPARE(w.picker->date(), d);
        w.type(QString());
        QTest::keyClick(w.picker, Qt::Key_Return);
        QCOMPARE(w.picker->date(), d);
        w.other->setFocus();
        QCOMPARE(w.picker->date(), d);
    }

    const struct {
        const char* typed;
        QDate date;
    } cases[] = {{"1/6/26", QDate(2026, 6, 1)},
                 {"13/12/26", QDate(2026, 12, 13)},
                 {"29/2/00", QDate(2000, 2, 29)},
                 {"31/12/49", QDate(2049, 12, 31)},
                 {"1/1/50", QDate(1950, 1, 1)}};
    for (const QDate& held : {QDate(1999, 1, 1), QDate(2026, 5, 12)})
        for (const auto& c : cases) {
            w.picker->setDate(held);
            w.type(QString::fromLatin1(c.typed));
            QTest::keyClick(w.picker, Qt::Key_Tab);
            QCOMPARE(w.picker->date(), c.date);
            QCOMPARE(w.text()->text(), QString::fromLatin1(c.typed));
        }
    // A typed short date steps from itself: the year the cursor stands in, then the day.
    w.picker->setDate(QDate(1999, 1, 1));
    w.type(QStringLiteral("1/6/26"));
    QTest::keyClick(w.picker, Qt::Key_Up);
    QCOMPARE(w.picker->date(), QDate(2027, 6, 1));
    QCOMPARE(w.text()->text(), QStringLiteral("1/6/27"));
    QTest::keyClick(w.picker, Qt::Key_Home);
    QTest::keyClick(w.picker, Qt::Key_Up);
    QCOMPARE(w.picker->date(), QDate(2027, 6, 2));
    QCOMPARE(w.text()->text(), QStringLiteral("2/6/27"));
    // One typed as yyyy-MM-dd steps the part the cursor stands in as typed: the year.
    w.other->setFocus();
    w.type(QStringLiteral("2026-03-05"));
    QTest::keyClick(w.picker, Qt::Key_Home);
    QTest::keyClick(w.picker, Qt::Key_Up);
    QCOMPARE(w.picker->date(), QDate(2027, 3, 5));
    QCOMPARE(w.text()->text(), QStringLiteral("5/3/27"));
    QCOMPARE(w.text()->selectedText(), QStringLiteral("27"));
    QVERIFY(f.messages.shown.isEmpty());
}

void UiTest::listRightPressSelectsRow()
{
    ui::ListView list;
    list.setColumns({"Code", "Name"}, {80, 120});
    list.addRow({"A1", "Cable"});
    list.addRow({"B2", "O'Brien"});
    list.resize(300, 200);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    int released = 0;
    connect(&list, &ui::ListView::mouseUp, [&](Qt::MouseButton b, const QPoint&) {
        if (b == Qt::RightButton)
            ++released;
    });
    const QRect second = list.visualItemRect(list.topLevelItem(1));
    QTest::mousePress(list.viewport(), Qt::RightButton, {}, second.center());
    QTest::mouseRelease(list.viewport(), Qt::RightButton, {}, second.center());
    QCOMPARE(list.selectedRow(), 1);
    QCOMPARE(list.text(1, 1), QStringLiteral("O'Brien"));
    QCOMPARE(released, 1);
}

// The program's save dialog, as the clerk uses it: a name typed without the file type's
// suffix gets it before the dialog asks whether to replace a file, so the question (if
// any) names the file the program then writes, and that is the name the dialog gives.
void UiTest::saveDialogAsksAboutTheFileItGives_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<bool>("replace");     // the answer to the question, if one is asked
    QTest::addColumn<QString>("question"); // the file the question names; empty: none
    QTest::addColumn<QString>("given");    // the file the dialog gives; empty: none
    QTest::newRow("another ending, that file exists")
        << "q.db" << QStringList{"q.db"} << false << QString() << "q.db.pdf";
    QTest::newRow("another ending, its PDF exists, replaced")
        << "q.db" << QStringList{"q.db", "q.db.pdf"} << true << "q.db.pdf"
        << "q.db.pdf";
    QTest::newRow("another ending, its PDF exists, kept")
        << "q.db" << QStringList{"q.db", "q.db.pdf"} << false << "q.db.pdf" << QString();
    QTest::newRow("no ending, that file exists")
        << "notes" << QStringList{"notes"} << false << QString() << "notes.pdf";
    QTest::newRow("no ending, its PDF exists, replaced") << "notes" << QStringList{"notes.pdf"} << true << "notes.pdf"
                                                         << "notes.pdf";
    QTest::newRow("the ending in capitals, replaced") << "R.PDF" << QStringList{"R.PDF"} << true << "R.PDF"
                                                      << "R.PDF";
    QTest::newRow("a new name") << "new" << QStringList{} << false << QString() << "new.pdf";
}

void UiTest::saveDialogAsksAboutTheFileItGives()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, existing);
    QFETCH(bool, replace);
    QFETCH(QString, question);
    QFETCH(QString, given);
    QTemporaryDir dir;
    for (const QString& name : existing) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QStringList asked;
    int typings = 0;
    QTimer clerk;
    clerk.setInterval(20);
    connect(&clerk, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            asked << box->text();
            box->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
        } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            // Typed once into the name box and Enter; a dialog still open after that is
            // cancelled.
            if (typings++ > 0) {
                dialog->reject();
                return;
            }
            auto* name = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            if (!name || !dialog->isAncestorOf(name))
                name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            name->setText(typed);
            // Pressed apart from this look, which watches for the question it may bring.
            QTimer::singleShot(0, name, [name] { QTest::keyClick(name, Qt::Key_Return); });
        }
    });
    clerk.start();
    const QString chosen = ui::messages().chooseSaveFile(QStringLiteral("Save as PDF"), dir.filePath("start.pdf"),
                                                         QStringLiteral("PDF files (*.pdf)"), QStringLiteral("pdf"));
    clerk.stop();
    QCOMPARE(chosen, given.isEmpty() ? QString() : dir.filePath(given));
    QCOMPARE(asked,
             question.isEmpty()
                 ? QStringList()
                 : QStringList{question + QStringLiteral(" already exists.\nDo you want to replace it?")});
}

namespace {
enum class TextBox { Plain, Rich, Line, List, DateBox, DatePicker, CellEditor };
enum class PasteRoad { CtrlV, ShiftInsert, CtrlShiftInsert, MiddleButton, Menu, MenuEmptiedWhileOpen, Drop };
// What the clipboard (or what is dropped) holds: data of no format at all (X11's clipboard
// with no program owning it), an image or HTML only, text, or text from an owner that
// answers one request and goes.
enum class Offer { NoFormat, Image, Html, Text, OneAnswer };

// What a clipboard owner that answers one request leaves: it offers text until its first
// read, which gives the text; from then on it offers no format and gives nothing.
class OneAnswer final : public QMimeData {
public:
    explicit OneAnswer(QString text)
        : m_text(std::move(text))
    {
    }
    int reads() const { return m_reads; }
    QStringList formats() const override { return m_reads ? QStringList() : QStringList{QStringLiteral("text/plain")}; }
    bool hasFormat(const QString& format) const override { return formats().contains(format); }

protected:
    QVariant retrieveData(const QString& format, QMetaType) const override
    {
        if (!hasFormat(format))
            return {};
        ++m_reads;
        return m_text;
    }

private:
    QString m_text;
    mutable int m_reads = 0;
};

QMimeData* offered(Offer offer, const QString& text)
{
    if (offer == Offer::OneAnswer)
        return new OneAnswer(text);
    auto* data = new QMimeData;
    if (offer == Offer::Image)
        data->setImageData(QImage(4, 4, QImage::Format_RGB32));
    else if (offer == Offer::Html)
        data->setHtml(QStringLiteral("<b>%1</b>").arg(text));
    else if (offer == Offer::Text)
        data->setText(text);
    return data;
}

// A window with one text box of the kinds the windows use; a cell editor is the text box
// a grid opens over its cell.
struct PasteWindow {
    std::optional<GridWindow> grid;
    QWidget window;
    QWidget* box = nullptr;

    explicit PasteWindow(TextBox kind)
    {
        if (kind == TextBox::CellEditor) {
            grid.emplace();
            grid->grid->setCurrent(1, 0);
            grid->grid->setFocus();
            QTest::keyClick(grid->grid, Qt::Key_Return);
            box = grid->text;
            return;
        }
        auto* layout = new QVBoxLayout(&window);
        switch (kind) {
        case TextBox::Plain: box = new ui::MultiLineBox; break;
        case TextBox::Rich: box = new ui::TextOnlyPaste<QTextEdit>; break;
        case TextBox::Line: box = new QLineEdit; break;
        case TextBox::List: {
            auto* combo = new QComboBox;
            combo->setEditable(true);
            box = combo;
            break;
        }
        case TextBox::DateBox: box = new ui::DateBox; break;
        case TextBox::DatePicker: box = new ui::DatePicker; break;
        case TextBox::CellEditor: break;
        }
        layout->addWidget(box);
        window.show();
    }
    QWidget* top() { return grid ? &grid->window : &window; }
    // What the mouse, a menu and a drop reach: a multi-line box's viewport, a list box's text.
    QWidget* surface() const
    {
        if (auto* area = qobject_cast<QAbstractScrollArea*>(box))
            return area->viewport();
        if (auto* combo = qobject_cast<QComboBox*>(box))
            return combo->lineEdit();
        return box;
    }
    QString text() const
    {
        if (auto* plain = qobject_cast<QPlainTextEdit*>(box))
            return plain->toPlainText();
        if (auto* rich = qobject_cast<QTextEdit*>(box))
            return rich->toPlainText();
        return qobject_cast<QLineEdit*>(surface())->text();
    }
    QString selected() const
    {
        if (auto* plain = qobject_cast<QPlainTextEdit*>(box))
            return plain->textCursor().selectedText();
        if (auto* rich = qobject_cast<QTextEdit*>(box))
            return rich->textCursor().selectedText();
        return qobject_cast<QLineEdit*>(surface())->selectedText();
    }
    // Fills the box with `text`, all of it selected.
    void setSelected(const QString& text)
    {
        if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) {
            plain->setPlainText(text);
            plain->selectAll();
        } else if (auto* rich = qobject_cast<QTextEdit*>(box)) {
            rich->setPlainText(text);
            rich->selectAll();
        } else {
            auto* line = qobject_cast<QLineEdit*>(surface());
            line->setText(text);
            line->selectAll();
        }
    }
};

void drop(QWidget* on, const QMimeData* data)
{
    const QPointF at = QRectF(on->rect()).center();
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, data, Qt::LeftButton, {});
    QApplication::sendEvent(on, &enter);
    QDragMoveEvent move(at.toPoint(), Qt::CopyAction, data, Qt::LeftButton, {});
    QApplication::sendEvent(on, &move);
    QDropEvent dropped(at, Qt::CopyAction, data, Qt::LeftButton, {});
    QApplication::sendEvent(on, &dropped);
}

// Empties the clipboard as the clerk presses on an entry of an open menu; the entry let go
// does nothing when greyed, and the clerk then closes the menu with Escape.
struct EmptiedUnderTheMenu : QObject {
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* menu = qobject_cast<QMenu*>(o);
        if (menu && e->type() == QEvent::MouseButtonPress)
            QGuiApplication::clipboard()->setMimeData(new QMimeData);
        if (menu && e->type() == QEvent::MouseButtonRelease) {
            QMetaObject::invokeMethod(
                menu, [menu] { QTest::keyClick(menu, Qt::Key_Escape); }, Qt::QueuedConnection);
        }
        return false;
    }
};
} // namespace

void UiTest::pasteTakesOnlyText_data()
{
    QTest::addColumn<TextBox>("box");
    QTest::addColumn<PasteRoad>("road");
    QTest::addColumn<Offer>("offer");
    const std::pair<const char*, TextBox> boxes[] = {
        {"multi-line", TextBox::Plain},      {"rich multi-line", TextBox::Rich}, {"line", TextBox::Line},
        {"list box", TextBox::List},         {"date box", TextBox::DateBox},     {"date picker", TextBox::DatePicker},
        {"cell editor", TextBox::CellEditor}};
    const std::pair<const char*, PasteRoad> roads[] = {{"Ctrl+V", PasteRoad::CtrlV},
                                                       {"Shift+Insert", PasteRoad::ShiftInsert},
                                                       {"Ctrl+Shift+Insert", PasteRoad::CtrlShiftInsert},
                                                       {"middle button", PasteRoad::MiddleButton},
                                                       {"menu", PasteRoad::Menu},
                                                       {"menu emptied while open", PasteRoad::MenuEmptiedWhileOpen},
                                                       {"drop", PasteRoad::Drop}};
    const std::pair<const char*, Offer> offers[] = {{"no format", Offer::NoFormat},
                                                    {"image only", Offer::Image},
                                                    {"HTML only", Offer::Html},
                                                    {"text", Offer::Text},
                                                    {"one answer", Offer::OneAnswer}};
    for (const auto& [boxName, box] : boxes) {
        for (const auto& [roadName, road] : roads) {
            for (const auto& [offerName, offer] : offers) {
                if (box == TextBox::DatePicker && road == PasteRoad::Drop)
                    continue; // a date picker takes no drops
                if (road == PasteRoad::MenuEmptiedWhileOpen && offer != Offer::Text)
                    continue;
                QTest::addRow("%s, %s, %s", boxName, roadName, offerName) << box << road << offer;
            }
        }
    }
}

// Every road of a paste reads what is offered once and pastes its text once: data with no
// text (no program owning the clipboard, an image or HTML only) leaves the box, its selected
// text too, as it was, and the program goes on; an owner that answers one request has its
// text pasted. The middle button pastes the selection, and Ctrl+Shift+Insert does where the
// window system has one (X11: run this test on an X screen to take those roads).
void UiTest::pasteTakesOnlyText()
{
    QFETCH(TextBox, box);
    QFETCH(PasteRoad, road);
    QFETCH(Offer, offer);
    const bool selection = road == PasteRoad::MiddleButton || road == PasteRoad::CtrlShiftInsert;
    if (road == PasteRoad::MiddleButton && !QGuiApplication::clipboard()->supportsSelection())
        QSKIP("the window system has no selection for the middle button to paste");
    if (road == PasteRoad::CtrlShiftInsert
        && !QKeyEvent(QEvent::KeyPress, Qt::Key_Insert, Qt::ControlModifier | Qt::ShiftModifier)
                .matches(QKeySequence::Paste))
        QSKIP("Ctrl+Shift+Insert does not paste under this platform's keys");
    testing::Fixture f;
    PasteWindow w(box);
    QVERIFY(testing::activate(w.top()));
    w.box->setFocus();
    QTRY_VERIFY(w.box->hasFocus());
    const QString kept = QStringLiteral("12/05/2026");
    const QString pasted = QStringLiteral("05/03/2025");
    const bool text = offer == Offer::Text || offer == Offer::OneAnswer;
    const bool takes = text && road != PasteRoad::MenuEmptiedWhileOpen;
    // A paste of nothing would take the text selected; text is pasted into an empty box.
    w.setSelected(takes ? QString() : kept);
    QMimeData* data = offered(offer, pasted);
    const std::unique_ptr<QMimeData> dropped(road == PasteRoad::Drop ? data : nullptr);
    if (!dropped) {
        const bool fromSelection = selection && QGuiApplication::clipboard()->supportsSelection();
        QGuiApplication::clipboard()->setMimeData(data, fromSelection ? QClipboard::Selection : QClipboard::Clipboard);
    }
    const QPointer<QMimeData> held = data;

    QWidget* on = w.surface();
    switch (road) {
    case PasteRoad::CtrlV: QTest::keyClick(w.box, Qt::Key_V, Qt::ControlModifier); break;
    case PasteRoad::ShiftInsert: QTest::keyClick(w.box, Qt::Key_Insert, Qt::ShiftModifier); break;
    case PasteRoad::CtrlShiftInsert:
        QTest::keyClick(w.box, Qt::Key_Insert, Qt::ControlModifier | Qt::ShiftModifier);
        break;
    case PasteRoad::MiddleButton: QTest::mouseClick(on, Qt::MiddleButton, {}, on->rect().center()); break;
    case PasteRoad::Menu:
    case PasteRoad::MenuEmptiedWhileOpen: {
        EmptiedUnderTheMenu emptying;
        if (road == PasteRoad::MenuEmptiedWhileOpen)
            QCoreApplication::instance()->installEventFilter(&emptying);
        const QStringList entries = testing::pickFromContextMenu(on, on->rect().center(), QStringLiteral("Paste"));
        QCoreApplication::instance()->removeEventFilter(&emptying);
        // Paste is greyed when nothing offers text as the menu opens.
        QVERIFY2(entries.contains(QStringLiteral("Paste")) == text, qPrintable(entries.join(QLatin1Char(','))));
        break;
    }
    case PasteRoad::Drop: drop(on, data); break;
    }
    QCOMPARE(w.text(), takes ? pasted : kept);
    // The middle button's press places the cursor, as a click does.
    if (road != PasteRoad::MiddleButton)
        QCOMPARE(w.selected(), takes ? QString() : kept);
    if (const auto* one = dynamic_cast<const OneAnswer*>(held.data()))
        QCOMPARE(one->reads(), 1);
    QVERIFY(f.messages.shown.isEmpty());
}

// A paste the guard makes into a single-line box is undone and redone by Ctrl+Z and
// Ctrl+Y as the box's own paste is: by itself, apart from what was typed before and after.
void UiTest::pasteIsUndoneAsTheBoxsOwn()
{
    testing::Fixture f;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* guarded = new QLineEdit;
    auto* own = new QLineEdit;
    layout->addWidget(guarded);
    layout->addWidget(own);
    window.show();
    QVERIFY(testing::activate(&window));
    struct Case {
        const char* typed;
        int selectFrom, selectLength; // the selection made before the paste (-1: none)
        const char* after;            // typed after the paste
    };
    const Case cases[] = {
        {"ab", -1, 0, ""}, {"ab", -1, 0, "c"}, {"abc", 1, 1, ""}, {"abc", 2, -2, "d"}, {"", -1, 0, "e"}};
    for (const Case& c : cases) {
        const QString name =
            QStringLiteral("%1 %2,%3 %4").arg(c.typed).arg(c.selectFrom).arg(c.selectLength).arg(c.after);
        auto* data = new QMimeData;
        data->setText(QStringLiteral("XY"));
        QGuiApplication::clipboard()->setMimeData(data);
        for (QLineEdit* box : {guarded, own}) {
            box->clear();
            box->setFocus();
            QTRY_VERIFY(box->hasFocus());
            QTest::keyClicks(box, QString::fromLatin1(c.typed));
            if (c.selectFrom >= 0)
                box->setSelection(c.selectFrom, c.selectLength);
            if (box == guarded)
                QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            else
                box->paste();
            QTest::keyClicks(box, QString::fromLatin1(c.after));
        }
        QVERIFY2(guarded->text() == own->text(), qPrintable(name + QStringLiteral(": ") + guarded->text()));
        for (const QKeySequence::StandardKey key : {QKeySequence::Undo, QKeySequence::Undo, QKeySequence::Redo}) {
            for (QLineEdit* box : {guarded, own}) {
                box->setFocus();
                QTRY_VERIFY(box->hasFocus());
                QTest::keySequence(box, QKeySequence(key));
            }
            QVERIFY2(guarded->text() == own->text(), qPrintable(name + QStringLiteral(": ") + guarded->text()));
        }
    }
}

QTEST_MAIN(UiTest)
#include "ui_test.moc"
