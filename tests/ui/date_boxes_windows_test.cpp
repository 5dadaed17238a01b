// The date and time boxes of the document windows driven as a clerk drives them, each
// window opened from the main window's menu: a stored document shown for correction keeps
// its dates and times whatever box the clerk moves through, while a new entry takes
// today's; Cancel, Close and the title bar's close drop an entry whose date box holds no
// date, while leaving the box for another control still refuses it. Every case runs on a
// fresh database file.

#include "data/settings.h"
#include "data/sql.h"
#include "data/values.h"
#include "issues/gate_pass_engine.h"
#include "issues/gate_pass_kind.h"
#include "printing/printing.h"
#include "receipts/receipt_engine.h"
#include "receipts/receipt_kind.h"
#include "tests/common/clerk_driver.h"
#include "tests/common/test_support.h"
#include "tests/issues/gate_pass_fixtures.h"
#include "tests/issues/gate_pass_window_driver.h"
#include "tests/receipts/receipt_fixtures.h"
#include "tests/receipts/receipt_window_driver.h"
#include "ui/datebox.h"
#include "ui/shared_messages.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTreeWidget>
#include <QSpontaneKeyEvent>
#include <QWheelEvent>
#include <QTest>

#include <functional>
#include <optional>
#include <vector>

namespace {

using gate_pass_driver::Desk;
using gate_pass_driver::get;
using testing::tabInto;

const QString kNoDate = QStringLiteral("31/02/2026");

// Every stored value of the tables' date and time columns, each named by its table and
// column, so that a change to any of them shows.
QStringList storedDatesAndTimes(const QStringList& tables)
{
    QStringList out;
    for (const QString& table : tables) {
        if (table.isEmpty())
            continue;
        for (const db::Row& column : db::rows(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table})) {
            const QString name = column.at(0).toString();
            if (!name.endsWith(QLatin1String("date")) && !name.endsWith(QLatin1String("time")))
                continue;
            for (const db::Row& r : db::rows(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(name, table)))
                out << table + QLatin1Char('.') + name + QLatin1Char('=') + r.at(0).toString();
        }
    }
    return out;
}

// The clerk passes through a box of a stored document by Tab and then by a click (from
// `elsewhere`, another box), and it still shows what it showed.
void passThrough(QLineEdit* box, QLineEdit* elsewhere)
{
    const QString shown = box->text();
    tabInto(box);
    QApplication::processEvents();
    QCOMPARE(box->text(), shown);
    QTest::mouseClick(elsewhere, Qt::LeftButton);
    QVERIFY(elsewhere->hasFocus());
    QTest::mouseClick(box, Qt::LeftButton);
    QVERIFY(box->hasFocus());
    QApplication::processEvents();
    QCOMPARE(box->text(), shown);
}

// A new entry: the date and time boxes start empty (nothing of the document shown before
// is carried over) and take today's date, or the present time, when the clerk moves in by
// Tab or by a click (from `elsewhere`, another box).
void newEntryTakesTodaysDate(const std::vector<QLineEdit*>& dates, QLineEdit* time, QLineEdit* elsewhere)
{
    for (QLineEdit* box : dates)
        QVERIFY2(box->text().isEmpty(), qPrintable(box->objectName() + QLatin1Char(' ') + box->text()));
    for (QLineEdit* box : dates) {
        tabInto(box);
        QCOMPARE(box->text(), val::today());
        box->clear();
        QTest::mouseClick(elsewhere, Qt::LeftButton);
        QTest::mouseClick(box, Qt::LeftButton);
        QCOMPARE(box->text(), val::today());
    }
    if (time) {
        QVERIFY(time->text().isEmpty());
        QTest::mouseClick(elsewhere, Qt::LeftButton);
        const QString before = val::now();
        QTest::mouseClick(time, Qt::LeftButton);
        QVERIFY2(time->text() == before || time->text() == val::now(), qPrintable(time->text()));
    }
}

QString stored(const QString& sql)
{
    return testing::value(sql).toString();
}

// A receipt window, the receipt stored before it is opened and the boxes the clerk uses.
struct ReceiptCase {
    const char* menuItem;
    QString form;
    const receipts::ReceiptKind* kind;
    receipts::ReceiptHeader header;
    std::vector<receipts::ReceiptLine> lines;
    const char *edit, *key, *saveEdit, *addNew;
    std::vector<const char*> dates; // every date box of the header
    const char* changed;            // a box the correction changes
    QString changedColumn;          // where the header stores it
};

std::vector<ReceiptCase> receiptCases()
{
    using namespace receipt_fixtures;
    receipts::ReceiptHeader fresh = header();
    fresh["invoice_date"] = QStringLiteral("10/06/2008");
    fresh["order_date"] = QStringLiteral("01/06/2008"); // as order PO/12 has it
    receipts::ReceiptHeader imported = fresh;
    imported.origin = QStringLiteral("IMPORTED");
    receipts::ReceiptHeader foc = fresh;
    foc["received_code"] = QStringLiteral("Stock Transfer");
    foc["order_no"] = QString();
    receipts::ReceiptHeader srn = srnHeader();
    receipts::ReceiptLine returned =
        line(QStringLiteral("SW-01"), QStringLiteral("SWITCH"), QStringLiteral("2"), {}, QStringLiteral("NOS"));
    returned.unitPrice.clear();
    returned.lineValue.clear();
    returned.status = QStringLiteral("OK");
    const std::vector<receipts::ReceiptLine> cable{
        line(QStringLiteral("CBL-04"), QStringLiteral("CABLE 4 CORE"), QStringLiteral("4"), QStringLiteral("25"))};
    return {
        {"fr",
         QStringLiteral("Form10"),
         &receipts::freshReceipt(),
         fresh,
         cable,
         "Command5",
         "Text4",
         "Command3",
         "Command2",
         {"Text1", "Text10"},
         "Text18",
         QStringLiteral("remarks")},
        {"fri",
         QStringLiteral("Form101"),
         &receipts::importedReceipt(),
         imported,
         cable,
         "Command5",
         "Text4",
         "Command3",
         "Command2",
         {"Text1", "Text10"},
         "Text18",
         QStringLiteral("remarks")},
        {"or",
         QStringLiteral("Form2"),
         &receipts::focReceipt(),
         foc,
         cable,
         "Command5",
         "Text4",
         "Command15",
         "Command2",
         {"Text1", "Text10", "Text34"},
         "Text18",
         QStringLiteral("remarks")},
        {"sr",
         QStringLiteral("Form11"),
         &receipts::srnReceipt(),
         srn,
         {returned},
         "Command3",
         "Text27",
         "Command13",
         "Command12",
         {"Text2"},
         "Text4",
         QStringLiteral("transporter")},
    };
}

// A gate-pass window, the stock its stored pass took from and the boxes the clerk uses.
struct GatePassCase {
    const char* menuItem;
    QString form;
    const issues::GatePassKind* kind;
    std::function<void()> seedLot;
    QString itemCode, description;
    const char *edit, *number, *saveEdit, *addNew;
    std::vector<const char*> dates; // issue date, requested date
    const char* time;
    const char* remarks;
};

std::vector<GatePassCase> gatePassCases()
{
    using namespace gate_pass_fixtures;
    return {
        {"fi",
         QStringLiteral("Form12"),
         &issues::freshGatePass(),
         [] { freshLot(QStringLiteral("CBL-04"), QStringLiteral("CABLE 4 CORE"), 10, 25, QStringLiteral("INV/8")); },
         QStringLiteral("CBL-04"),
         QStringLiteral("CABLE 4 CORE"),
         "Command5",
         "Text2",
         "Command1",
         "Command2",
         {"Text21", "Text13"},
         "Text12",
         "Text15"},
        {"si",
         QStringLiteral("Form9"),
         &issues::srnGatePass(),
         [] {
             testing::insertRow(QStringLiteral("stock_srn"),
                                {QStringLiteral("IT-1"), QStringLiteral("Item IT-1"), 10.0, QVariant(),
                                 QStringLiteral("NOS"), QStringLiteral("OK"), 7, QStringLiteral("2008-01-01")});
         },
         QStringLiteral("IT-1"),
         QStringLiteral("Item IT-1"),
         "Command13",
         "Text6",
         "Command1",
         "Command7",
         {"Text8", "Text10"},
         "Text9",
         "Text24"},
        {"oi",
         QStringLiteral("Form3"),
         &issues::focGatePass(),
         [] {
             testing::insertRow(QStringLiteral("stock_foc"),
                                {QStringLiteral("IT-1"), QStringLiteral("Item IT-1"), QStringLiteral("VENDOR"), 10.0,
                                 2.0, 20.0, 2.0, QStringLiteral("F/1"), QVariant(), QVariant(), QStringLiteral("NOS"),
                                 21, QStringLiteral("2008-05-02")});
         },
         QStringLiteral("IT-1"),
         QStringLiteral("Item IT-1"),
         "Command5",
         "Text2",
         "Command1",
         "Command2",
         {"Text19", "Text13"},
         "Text12",
         "Text15"},
    };
}

// A window whose entry the clerk starts and then drops, and its date box.
struct DropCase {
    const char* menuItem;
    QString form;
    const char* start;  // the button that starts an entry (none: the window takes one at once)
    const char* date;   // a date box, or a date picker
    const char* cancel; // none: the window has no Cancel
    const char* close;
    const char* save;     // the button that saves the entry (the reports window: runs the report)
    int reportEntry = -1; // the reports window: the report whose frame shows the picker
};

std::vector<DropCase> dropCases()
{
    return {
        {"fr", QStringLiteral("Form10"), "Command2", "Text10", "Command22", "Command11", "Command4"},
        {"fri", QStringLiteral("Form101"), "Command2", "Text1", "Command22", "Command11", "Command4"},
        {"sr", QStringLiteral("Form11"), "Command12", "Text2", "Command23", "Command9", "Command1"},
        {"or", QStringLiteral("Form2"), "Command2", "Text10", "Command22", "Command11", "Command4"},
        {"fi", QStringLiteral("Form12"), "Command2", "Text21", "Command22", "Command11", "Command4"},
        {"si", QStringLiteral("Form9"), "Command7", "Text8", "Command25", "Command8", "Command3"},
        {"oi", QStringLiteral("Form3"), "Command2", "Text13", "Command22", "Command11", "Command4"},
        {"STN", QStringLiteral("Form13"), "Command2", "Text21", "Command22", "Command11", "Command4"},
        {"STNSRN", QStringLiteral("Form14"), "Command7", "Text8", "Command25", "Command8", "Command3"},
        {"STNFOC", QStringLiteral("Form15"), "Command2", "Text19", "Command22", "Command11", "Command4"},
        {"po1", QStringLiteral("Form1"), "Command16", "Text3", "Command3", "Command17", "Command21"},
        {"sd", QStringLiteral("Form6"), nullptr, "DTPicker1", nullptr, "Command3", "Command14", 6},
    };
}

// The clerk clicks into the date box (or picker) and types a text that is no date over
// what it holds.
void typeNoDate(QWidget* box)
{
    auto* text = qobject_cast<QLineEdit*>(box);
    QTest::mouseClick(text, Qt::LeftButton);
    QVERIFY(box->hasFocus());
    QTRY_COMPARE(text->selectedText(), text->text()); // the box selects what it holds
    QTest::keyClicks(box, kNoDate);
    QCOMPARE(text->text(), kNoDate);
}

// Opens the window and starts an entry whose date box (or picker) holds no date.
// Its window restored from maximised, the clerk clicks back into the date box that holds
// the text typed: the click leaves it as it was typed.
void backAfterRestore(QWidget* box)
{
    if (!box->hasFocus())
        QTest::mouseClick(box, Qt::LeftButton);
    QTRY_VERIFY(box->hasFocus());
    QCOMPARE(static_cast<QLineEdit*>(box)->text(), kNoDate);
}

QWidget* startEntry(Desk& desk, const DropCase& c)
{
    QWidget* w = desk.open(c.menuItem, c.form);
    if (!w)
        return nullptr;
    if (c.start)
        gate_pass_driver::click(w, c.start);
    if (c.reportEntry >= 0) {
        auto* list = get<QListWidget>(w, "List1");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(c.reportEntry)).center());
    }
    typeNoDate(get(w, c.date));
    return w;
}

// Whether the clerk sees `c` where it stands in its window and can press its middle.
bool inSight(QWidget* window, QWidget* c)
{
    return c->isVisible() && window->childAt(window->mapFromGlobal(c->mapToGlobal(c->rect().center()))) == c;
}

// A caption of the window (a label) the clerk can press.
QWidget* aLabel(QWidget* window)
{
    for (QLabel* label : window->findChildren<QLabel*>())
        if (!label->text().trimmed().isEmpty() && inSight(window, label))
            return label;
    return nullptr;
}

// Another box of the window the clerk can click into: a text box or a date picker, none
// that fills itself in when the clerk moves into it.
QWidget* anotherBox(QWidget* window, QWidget* date)
{
    for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
        QWidget* holder = box->parentWidget();
        const bool fills = qobject_cast<ui::DateBox*>(box) && !qobject_cast<ui::DatePicker*>(box);
        if (box == date || fills || qobject_cast<ui::TimeBox*>(box) || qobject_cast<QComboBox*>(holder)
            || qobject_cast<QAbstractSpinBox*>(holder))
            continue;
        if (box->isEnabled() && (box->focusPolicy() & Qt::ClickFocus) && inSight(window, box))
            return box;
    }
    return nullptr;
}

// Every table's rows, counted.
QStringList everyTable()
{
    QStringList out;
    for (const db::Row& t :
         db::rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")))
        out << t.at(0).toString() + QLatin1Char('=') + QString::number(testing::count(t.at(0).toString()));
    return out;
}

enum class Press { Save, Label, AnotherBox, Frame };

QString typed(QWidget* box)
{
    return static_cast<QLineEdit*>(box)->text();
}

// After the boxes `shown`, the clerk is back in the date box with the text that is no date.
void backInTheBox(const ui::RecordingMessages& messages, const QStringList& shown, QWidget* date)
{
    QTRY_COMPARE(messages.texts(), shown);
    // What the refusal queued runs before the clerk's next move, as at a workstation.
    QApplication::processEvents();
    QTRY_VERIFY(date->hasFocus());
    QCOMPARE(typed(date), kNoDate);
}

// A window with a date picker whose date a button's work reads: the reports window on
// MATERIAL RECEIPT REPORT (RECEIPT DETAIL) or the receipt search window Period Wise (Find).
struct PickerWindow {
    QPointer<QWidget> window;
    ui::DatePicker* picker = nullptr;
    QWidget* run = nullptr; // the button whose work reads the picker
};

PickerWindow openPickerWindow(Desk& desk, bool search, const char* picker)
{
    PickerWindow p;
    if (search) {
        p.window = printing::openSearch({QStringLiteral("Form8"), ui::StockKind::Fresh, std::nullopt, {}});
        if (!p.window || !QTest::qWaitForWindowActive(p.window))
            return {};
        gate_pass_driver::choose(p.window, "Check1"); // Period Wise
        p.run = get(p.window, "Label10");             // Find
    } else {
        const DropCase c = dropCases().back();
        p.window = desk.open(c.menuItem, c.form);
        if (!p.window)
            return {};
        auto* list = get<QListWidget>(p.window, "List1");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(c.reportEntry)).center());
        p.run = get(p.window, c.save); // RECEIPT DETAIL
    }
    p.picker = get<ui::DatePicker>(p.window, picker);
    return p;
}

// Where a date picker's text is away from it for a while and comes back.
enum class Road {
    CalendarEscape,       // its calendar opened by the arrow, closed by Escape
    CalendarClickOutside, // closed by a click on the window outside it
    Minimised,            // its window (inside the main window) minimised and restored
    Hidden,               // its top-level window hidden and shown again
};

// How the clerk edits a text typed in a date picker before moving on.
enum class Edit {
    CursorKeys,  // moves the cursor and the selection by keys
    Mouse,       // a click in the text, a double-click, a drag
    CorrectDay,  // puts the cursor back to the day and types it again
    StepNoDate,  // the keys and the wheel that step, over a text that is no date
    StepDate,    // the same over a typed date
    MenuPaste,   // pastes into the text from its right-click menu
    MenuCut,     // cuts, undoes, deletes and selects from the menu
    MenuStep,    // steps from the menu
    InputMethod, // types through an input method
    Emptied,     // empties the text (Ctrl+U, the picker's clear())
    Assistive,   // an assistive technology edits the text
};

// The text box of a date picker (itself).
QLineEdit* textOf(QWidget* picker)
{
    auto* text = qobject_cast<QLineEdit*>(picker);
    return text ? text : picker->findChild<QLineEdit*>();
}

// A date box or picker the clerk works in, each in its window.
enum class Box {
    ReportsPicker, // the reports window, MATERIAL RECEIPT REPORT, the second RECEIPT DATE
    SearchPicker,  // the receipt search window, Period Wise, the first date
    ReceiptDate,   // the fresh receipt's Receipt Date, a new entry
    IssueDate,     // the fresh gate pass's issue date, a new entry
    OrderDate,     // the purchase order's date, a new order
    ReturnDate,    // the site-return receipt's date, a new entry
    TransferDate,  // the site transfer note's date, a new entry
};

// What the clerk does to the text in the box, and how the focus goes away and comes back.
enum class Move {
    ShiftEnd,      // Home, Shift+Right twice, Shift+End: selects to the end
    Minimised,     // the window minimised and restored
    OtherProgram,  // another program turned to and back
    MenuCut,       // a part selected and cut from the right-click menu
    MenuPaste,     // pasted over a part selected, from the menu
    MenuCopy,      // a part selected and copied, from the menu
    RightOnArrow,  // the right button on the picker's arrow: the text's menu, no calendar
    Calendar,      // the calendar opened by the arrow and closed by Escape, with the focus in
                   // the picker and from another box
    ClickOnYear,   // a click on the year of a picker without the focus, then Up
    StepOtherForm, // Up on a date typed as yyyy-MM-dd, the cursor in the year, then the month
};

// The box, in its window opened from the main window's menu (or the search window) and
// ready for an entry: the clerk has clicked into it and it holds today's date, selected.
struct OpenBox {
    QPointer<QWidget> window;
    QLineEdit* box = nullptr;
    ui::DatePicker* picker = nullptr; // the box, when it is a picker
    QLineEdit* elsewhere = nullptr;   // another box of the window
};

OpenBox openBox(Desk& desk, Box which)
{
    OpenBox o;
    const auto entry = [&](const char* menuItem, const QString& form, const char* start, const char* date) {
        o.window = desk.open(menuItem, form);
        if (!o.window)
            return;
        gate_pass_driver::click(o.window, start);
        o.box = get<QLineEdit>(o.window, date);
    };
    switch (which) {
    case Box::ReportsPicker:
    case Box::SearchPicker: {
        const PickerWindow p = openPickerWindow(desk, which == Box::SearchPicker, "DTPicker2");
        o.window = p.window;
        o.picker = p.picker;
        if (o.picker) {
            o.picker->setDate(QDate::currentDate());
            o.box = textOf(o.picker);
        }
        break;
    }
    case Box::ReceiptDate: entry("fr", QStringLiteral("Form10"), "Command2", "Text10"); break;
    case Box::IssueDate: entry("fi", QStringLiteral("Form12"), "Command2", "Text21"); break;
    case Box::OrderDate: entry("po1", QStringLiteral("Form1"), "Command16", "Text3"); break;
    case Box::ReturnDate: entry("sr", QStringLiteral("Form11"), "Command12", "Text2"); break;
    case Box::TransferDate: entry("STN", QStringLiteral("Form13"), "Command2", "Text21"); break;
    }
    if (!o.box)
        return o;
    o.elsewhere = qobject_cast<QLineEdit*>(anotherBox(o.window, o.box));
    if (!o.elsewhere || !testing::activate(o.box))
        return {};
    QTest::mouseClick(o.elsewhere, Qt::LeftButton);
    QTest::mouseClick(o.box, Qt::LeftButton);
    if (!QTest::qWaitFor([&] { return o.box->hasFocus() && o.box->selectedText() == o.box->text(); }))
        return {};
    // The selection moving in queues is made before the clerk types (an empty box shows
    // none to wait for).
    QApplication::processEvents();
    return o;
}

// Where the clerk sees the text's character `at` (its left edge) in the box.
QPoint charAt(QLineEdit* box, int at)
{
    box->setCursorPosition(at);
    return box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center() + QPoint(2, 0);
}

// What the clerk does to a date picker by its keys, its wheel, its calendar and its menu.
enum class PickerMove {
    Wheel,           // the wheel over each part, the picker without and with the focus
    WheelLengthens,  // notches over a part whose steps lengthen the text
    WheelShortens,   // notches over a part whose steps shorten the text (date form d/M/yy)
    WheelLeavesPart, // notches with the pointer shaken over the part, then moved off it
    CalendarByKeys,  // Alt+Down, Alt+Up and F4 open the calendar, Escape and F4 close it
    TypedInCalendar, // a date typed while the calendar is open
    Undo,            // steps by keys, wheel and menu, and a day picked, each undone
    PasteWithBlanks, // a date pasted with blanks around it
    NamedMonthShort, // a short date typed under a date form with the month's name
    RightClickIn,    // a right-click into the picker, then Copy
};

// The wheel turned by one notch (up for a positive `notches`) over the picker's point
// `at`, as the window system turns it: the picker takes the focus it gives.
void turnWheel(QWidget* picker, QPoint at, int notches, Qt::KeyboardModifiers modifiers = {})
{
    QWheelEvent e(at, picker->mapToGlobal(at), {}, QPoint(0, 120 * notches), Qt::NoButton, modifiers, Qt::NoScrollPhase,
                  false);
    QSpontaneKeyEvent::setSpontaneous(&e); // as QTest sends its keys: sendEvent() would clear it
    QApplication::instance()->notify(picker, &e);
}

} // namespace

// The rows of a table of cases, each named by its window.
template <class Case> void rowsOf(const std::vector<Case>& cases)
{
    QTest::addColumn<int>("row");
    for (std::size_t i = 0; i < cases.size(); ++i)
        QTest::newRow(qPrintable(cases[i].form)) << int(i);
}

class DateBoxesWindowsTest : public QObject {
    Q_OBJECT

private slots:
    // Edit, the receipt looked up by its number, every date box passed through by Tab and
    // by a click, another box changed, Save: the receipt, its lines and its lots keep
    // their dates. Add New then starts from empty date boxes that take today's date.
    void receiptCorrectionKeepsItsDates_data() { rowsOf(receiptCases()); }
    void receiptCorrectionKeepsItsDates()
    {
        QFETCH(int, row);
        const ReceiptCase c = receiptCases().at(std::size_t(row));
        testing::Fixture f;
        receipt_driver::seedMasters();
        QVERIFY(receipts::ReceiptEngine(*c.kind).saveNew(c.header, c.lines).saved);
        const QStringList tables{c.kind->headerTable, c.kind->detailTable, c.kind->stockTable,
                                 c.kind->faultyStockTable};
        const QStringList before = storedDatesAndTimes(tables);
        QVERIFY2(before.contains(c.kind->headerTable + QStringLiteral(".rdate=2008-06-12")),
                 qPrintable(before.join(QLatin1Char(' '))));

        Desk desk;
        QWidget* w = desk.open(c.menuItem, c.form);
        QVERIFY(w);
        gate_pass_driver::click(w, c.edit);
        auto* key = get<QLineEdit>(w, c.key);
        QTest::keyClicks(key, QStringLiteral("15"));
        QTest::keyClick(key, Qt::Key_Return);
        auto* changed = get<QLineEdit>(w, c.changed);
        for (const char* date : c.dates)
            passThrough(get<QLineEdit>(w, date), changed);
        if (QTest::currentTestFailed())
            return;
        testing::typeOver(changed, QStringLiteral("RECOUNTED"));
        gate_pass_driver::click(w, c.saveEdit);
        QCOMPARE(f.messages.texts(), QStringList());
        QCOMPARE(stored(QStringLiteral("SELECT %1 FROM %2").arg(c.changedColumn, c.kind->headerTable)),
                 QStringLiteral("RECOUNTED"));
        QCOMPARE(storedDatesAndTimes(tables), before);

        gate_pass_driver::click(w, c.addNew);
        std::vector<QLineEdit*> dates;
        for (const char* date : c.dates)
            if (QLatin1String(date) != QLatin1String("Text34")) // the order's date is never filled in
                dates.push_back(get<QLineEdit>(w, date));
        newEntryTakesTodaysDate(dates, nullptr, changed);
    }

    // Edit, the pass loaded by its number, the issue date, time and requested date passed
    // through by Tab and by a click, the remarks changed, Save: the pass keeps its dates and
    // time. Add New then starts from empty boxes that take today's date and the present time.
    void gatePassCorrectionKeepsItsDatesAndTime_data() { rowsOf(gatePassCases()); }
    void gatePassCorrectionKeepsItsDatesAndTime()
    {
        using namespace gate_pass_fixtures;
        QFETCH(int, row);
        const GatePassCase c = gatePassCases().at(std::size_t(row));
        testing::Fixture f;
        testing::insertRow(QStringLiteral("sitemaster"),
                           {QStringLiteral("S1"), QStringLiteral("North yard"), QStringLiteral("Gate 2")});
        c.seedLot();
        const issues::GatePassEngine engine(*c.kind);
        const QString mode = c.kind->modes.front().code;
        issues::GatePassLine taken =
            picked(engine.lots(mode, c.itemCode, c.description).at(0), c.itemCode, c.description, QStringLiteral("2"));
        if (!c.kind->linesHavePrice) {
            taken.price.clear();
            taken.amount.clear();
        }
        issues::GatePassHeader h = header();
        h["req_date"] = val::showDate(QDate(2008, 6, 28));
        QVERIFY(engine.saveNew(NRGP, h, {taken}, mode).saved);
        const QStringList tables{c.kind->headerTable};
        const QStringList before = storedDatesAndTimes(tables);
        for (const QString& expected :
             {QStringLiteral(".issued_date=2008-07-01"), QStringLiteral(".issued_time=10:15 AM"),
              QStringLiteral(".req_date=2008-06-28")})
            QVERIFY2(before.contains(c.kind->headerTable + expected), qPrintable(before.join(QLatin1Char(' '))));

        Desk desk;
        QWidget* w = desk.open(c.menuItem, c.form);
        QVERIFY(w);
        gate_pass_driver::click(w, c.edit);
        auto* number = get<QLineEdit>(w, c.number);
        QTest::keyClicks(number, QStringLiteral("1"));
        QTest::keyClick(number, Qt::Key_Return);
        auto* remarks = get<QLineEdit>(w, c.remarks);
        QCOMPARE(remarks->text(), QStringLiteral("urgent"));
        std::vector<const char*> boxes = c.dates;
        boxes.push_back(c.time);
        for (const char* box : boxes)
            passThrough(get<QLineEdit>(w, box), remarks);
        if (QTest::currentTestFailed())
            return;
        testing::typeOver(remarks, QStringLiteral("recounted"));
        gate_pass_driver::click(w, c.saveEdit);
        QCOMPARE(f.messages.texts(), QStringList());
        QCOMPARE(stored(QStringLiteral("SELECT remarks FROM %1").arg(c.kind->headerTable)),
                 QStringLiteral("recounted"));
        QCOMPARE(storedDatesAndTimes(tables), before);

        gate_pass_driver::click(w, c.addNew);
        std::vector<QLineEdit*> dates;
        for (const char* date : c.dates)
            dates.push_back(get<QLineEdit>(w, date));
        newEntryTakesTodaysDate(dates, get<QLineEdit>(w, c.time), remarks);
    }

    // The order's date is typed, never filled in: a stored order found by Search keeps it
    // through Tab, a click and the edit save; the next new order does not start with it,
    // whether the clerk leaves the order by its save or by Undo Search.
    void orderCorrectionKeepsItsDate_data()
    {
        QTest::addColumn<bool>("byUndoSearch");
        QTest::newRow("edit saved") << false;
        QTest::newRow("undo search") << true;
    }
    void orderCorrectionKeepsItsDate()
    {
        QFETCH(bool, byUndoSearch);
        testing::Fixture f;
        receipt_driver::seedMasters();
        Desk desk;
        QWidget* w = desk.open("po1", QStringLiteral("Form1"));
        QVERIFY(w);
        gate_pass_driver::click(w, "Command18"); // Search
        QTest::keyClicks(get<QComboBox>(w, "Combo3")->lineEdit(), QStringLiteral("PO/12"));
        auto* date = get<QLineEdit>(w, "Text3");
        QCOMPARE(date->text(), val::showDate(QDate(2008, 6, 1)));
        passThrough(date, get<QLineEdit>(w, "Text32"));
        if (QTest::currentTestFailed())
            return;
        gate_pass_driver::click(w, byUndoSearch ? "Command18" : "Command20");
        QCOMPARE(f.messages.texts(), QStringList());
        QCOMPARE(stored(QStringLiteral("SELECT order_date FROM porder")), QStringLiteral("2008-06-01"));
        gate_pass_driver::click(w, "Command16"); // Add Record
        QCOMPARE(date->text(), QString());
    }

    // An entry whose date box holds no date, and the clerk presses Save (the reports
    // window: the report's button), a caption, another box or the window's title bar, each
    // with the stand-in's box running an event loop as a real one does, and once more with
    // the box taking the focus while it shows: the message is answered OK (none for the title
    // bar), the window lives, the box holds the typed text with the focus back in it, and
    // nothing is stored. Then the clerk goes on and is refused again.
    void refusedDateKeepsTheWindow_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("press");
        QTest::addColumn<bool>("focusTaken");
        const std::vector<DropCase> cases = dropCases();
        const std::pair<Press, const char*> presses[] = {{Press::Save, "save"},
                                                         {Press::Label, "label"},
                                                         {Press::AnotherBox, "another box"},
                                                         {Press::Frame, "frame"}};
        for (std::size_t i = 0; i < cases.size(); ++i)
            for (const auto& [press, name] : presses)
                for (const bool focusTaken : {false, true})
                    QTest::newRow(qPrintable(cases[i].form + QLatin1Char(' ') + QLatin1String(name)
                                             + (focusTaken ? QStringLiteral(", box takes the focus") : QString())))
                        << int(i) << int(press) << focusTaken;
    }
    void refusedDateKeepsTheWindow()
    {
        QFETCH(int, row);
        QFETCH(int, press);
        QFETCH(bool, focusTaken);
        const DropCase c = dropCases().at(std::size_t(row));
        testing::Fixture f;
        std::optional<testing::MessagesTakeTheFocus> focus;
        if (focusTaken)
            focus.emplace(f.messages);
        Desk desk;
        const QStringList before = everyTable();
        QPointer<QWidget> w = startEntry(desk, c);
        QVERIFY(w);
        QPointer<QWidget> date = get(w, c.date);
        switch (Press(press)) {
        case Press::Save: gate_pass_driver::click(w, c.save); break;
        case Press::Label: {
            QWidget* label = aLabel(w);
            QVERIFY(label);
            QTest::mouseClick(label, Qt::LeftButton);
            break;
        }
        case Press::AnotherBox: {
            QWidget* box = anotherBox(w, date);
            QVERIFY(box);
            QTest::mouseClick(box, Qt::LeftButton);
            break;
        }
        case Press::Frame: {
            auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget());
            QVERIFY(frame);
            frame->showNormal();
            backAfterRestore(date);
            QTest::mouseClick(frame, Qt::LeftButton, {}, QPoint(frame->width() / 2, 8));
            break;
        }
        }
        const QStringList refused = Press(press) == Press::Frame ? QStringList() : QStringList{ui::msg::BadDate};
        QVERIFY(date);
        backInTheBox(f.messages, refused, date);
        QTest::qWait(20);
        QCOMPARE(f.messages.texts(), refused);
        QVERIFY(w);
        QCOMPARE(desk.main.formWindow(c.form), w.data());
        QCOMPARE(everyTable(), before);

        f.messages.clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        backInTheBox(f.messages, {ui::msg::BadDate}, date);
    }

    // A press on a button that drops the entry (Cancel, Close) let go off it chose nothing:
    // the text is refused as for a press on the window's empty part, and the clerk is back
    // in the box with what was typed, the window open.
    void pressLetGoOffADroppingButtonRefuses_data() { rowsOf(dropCases()); }
    void pressLetGoOffADroppingButtonRefuses()
    {
        QFETCH(int, row);
        const DropCase c = dropCases().at(std::size_t(row));
        testing::Fixture f;
        Desk desk;
        QPointer<QWidget> w = startEntry(desk, c);
        QVERIFY(w);
        QWidget* date = get(w, c.date);
        for (const char* name : {c.cancel, c.close}) {
            if (!name)
                continue;
            QWidget* button = get(w, name);
            const QPoint off(button->width() / 2, -button->height());
            QTest::mousePress(button, Qt::LeftButton);
            QTest::mouseMove(button, off);
            QTest::mouseRelease(button, Qt::LeftButton, {}, off);
            backInTheBox(f.messages, {ui::msg::BadDate}, date);
            if (QTest::currentTestFailed())
                return;
            QVERIFY(w);
            QCOMPARE(desk.main.formWindow(c.form), w.data());
            f.messages.clear();
        }
    }

    // The focus taken from the box by a popup menu or another program leaves the text typed
    // in it, unjudged, until the clerk moves on within the window; a report does not run on
    // the date the picker showed before, however its button is pressed.
    void typedTextStaysWhileTheFocusIsAway_data() { rowsOf(dropCases()); }
    void typedTextStaysWhileTheFocusIsAway()
    {
        QFETCH(int, row);
        const DropCase c = dropCases().at(std::size_t(row));
        testing::Fixture f;
        Desk desk;
        QWidget* w = startEntry(desk, c);
        QVERIFY(w);
        QWidget* date = get(w, c.date);
        testing::openAndCloseMenu(date);
        backInTheBox(f.messages, {}, date);
        testing::visitAnotherWindow(date);
        QApplication::processEvents();
        backInTheBox(f.messages, {}, date);
        if (QTest::currentTestFailed())
            return;

        if (c.reportEntry >= 0) {
            get<QAbstractButton>(w, c.save)->click();
            backInTheBox(f.messages, {ui::msg::BadDate}, date);
            f.messages.clear();
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        backInTheBox(f.messages, {ui::msg::BadDate}, date);
    }

    // A picker holding a typed text that is no date, in the reports window (RECEIPT DATE)
    // and in a search window (its range, Period Wise): the text stays, unjudged and the
    // date unchanged, while its calendar is open and after it closes with no day picked,
    // and while its window is minimised or hidden and shown again. The report's button (or
    // Find) then refuses it and runs nothing; a day picked in the calendar replaces it.
    void typedTextStaysThroughCalendarAndHiding_data()
    {
        QTest::addColumn<bool>("search");
        QTest::addColumn<int>("roadNumber");
        QTest::newRow("reports, calendar closed by Escape") << false << int(Road::CalendarEscape);
        QTest::newRow("reports, calendar closed by a click outside") << false << int(Road::CalendarClickOutside);
        QTest::newRow("reports, window minimised") << false << int(Road::Minimised);
        QTest::newRow("reports, main window hidden") << false << int(Road::Hidden);
        QTest::newRow("search, calendar closed by Escape") << true << int(Road::CalendarEscape);
        QTest::newRow("search, calendar closed by a click outside") << true << int(Road::CalendarClickOutside);
        QTest::newRow("search, window hidden") << true << int(Road::Hidden);
    }
    void typedTextStaysThroughCalendarAndHiding()
    {
        QFETCH(bool, search);
        QFETCH(int, roadNumber);
        const Road road = Road(roadNumber);
        testing::Fixture f;
        Desk desk;
        const PickerWindow p = openPickerWindow(desk, search, search ? "DTPicker2" : "DTPicker1");
        QVERIFY(p.picker);
        const QPointer<QWidget> w = p.window;
        ui::DatePicker* picker = p.picker;
        QWidget* run = p.run;
        typeNoDate(picker);
        if (QTest::currentTestFailed())
            return;
        const QDate held = picker->date();

        switch (road) {
        case Road::CalendarEscape:
        case Road::CalendarClickOutside: {
            QWidget* calendar = testing::openCalendar(picker);
            QVERIFY(calendar);
            QCOMPARE(typed(picker), kNoDate);
            if (road == Road::CalendarClickOutside) {
                QWidget* label = aLabel(w);
                QVERIFY(label);
                QTest::mouseClick(calendar, Qt::LeftButton, {},
                                  calendar->mapFromGlobal(label->mapToGlobal(label->rect().center())));
            } else {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            }
            QTRY_VERIFY(!calendar->isVisible());
            break;
        }
        case Road::Minimised: {
            auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget());
            QVERIFY(frame);
            frame->showNormal();
            backAfterRestore(picker);
            frame->showMinimized();
            QApplication::processEvents();
            QCOMPARE(typed(picker), kNoDate);
            frame->showNormal();
            break;
        }
        case Road::Hidden:
            w->window()->hide();
            QApplication::processEvents();
            QCOMPARE(typed(picker), kNoDate);
            w->window()->show();
            QVERIFY(QTest::qWaitForWindowExposed(w->window()));
            break;
        }
        // A desktop makes the window active again once the calendar has closed or the window
        // has shown; the offscreen one leaves it to the clerk.
        QApplication::processEvents();
        QApplication::setActiveWindow(w->window());
        QApplication::processEvents();
        QCOMPARE(f.messages.texts(), QStringList());
        QCOMPARE(typed(picker), kNoDate);
        QCOMPARE(picker->date(), held);

        // The button's work reads the picker: the text is refused, nothing runs.
        QTest::mouseClick(run, Qt::LeftButton);
        backInTheBox(f.messages, {ui::msg::BadDate}, picker);
        QCOMPARE(picker->date(), held);
        if (search)
            QCOMPARE(get<QTreeWidget>(w, "ListView1")->topLevelItemCount(), 0);
        else
            QVERIFY(!get(w, "Frame2_0")->isVisible());
        f.messages.clear();

        // A day picked in the calendar replaces the text: one clicked, even the one the
        // picker held, or one moved to by the arrow keys (the calendar then closed by Escape).
        if (road == Road::Minimised || road == Road::Hidden)
            return;
        QWidget* calendar = testing::openCalendar(picker);
        QVERIFY(calendar);
        QDate picked = held;
        if (road == Road::CalendarEscape) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QTRY_VERIFY(!calendar->isVisible());
            picked = held.addDays(1);
        } else {
            testing::pickChosenDay(calendar);
        }
        QApplication::processEvents();
        QCOMPARE(typed(picker), val::showDate(picked));
        QCOMPARE(picker->date(), picked);
        QApplication::setActiveWindow(w->window());
        QTest::keyClick(picker, Qt::Key_Tab);
        QApplication::processEvents();
        QCOMPARE(f.messages.texts(), QStringList());
    }

    // The clerk edits the text typed in a picker (RECEIPT DATE of the reports window, the
    // search window's range) before moving on: moving the cursor and the selection by keys
    // and by the mouse leaves the text as typed; stepping (the arrow keys up and down, the
    // page keys, the wheel, the right-click menu) does nothing on a text that is no date and
    // steps a typed date from that date. Text that reaches it by the right-click menu, an
    // input method or an assistive technology, and emptying it, leave it as they make it.
    // Only then does the report (or Find) judge the text.
    void typedTextStaysWhileTheClerkEditsIt_data()
    {
        QTest::addColumn<bool>("search");
        QTest::addColumn<int>("editNumber");
        for (const bool search : {false, true}) {
            const char* window = search ? "search" : "reports";
            QTest::addRow("%s, cursor keys", window) << search << int(Edit::CursorKeys);
            QTest::addRow("%s, clicks and a drag", window) << search << int(Edit::Mouse);
            QTest::addRow("%s, day corrected in place", window) << search << int(Edit::CorrectDay);
            QTest::addRow("%s, stepping no date", window) << search << int(Edit::StepNoDate);
            QTest::addRow("%s, stepping a typed date", window) << search << int(Edit::StepDate);
            QTest::addRow("%s, menu paste", window) << search << int(Edit::MenuPaste);
            QTest::addRow("%s, menu cut, undo and delete", window) << search << int(Edit::MenuCut);
            QTest::addRow("%s, menu steps", window) << search << int(Edit::MenuStep);
            QTest::addRow("%s, input method", window) << search << int(Edit::InputMethod);
            QTest::addRow("%s, emptied", window) << search << int(Edit::Emptied);
            QTest::addRow("%s, assistive technology", window) << search << int(Edit::Assistive);
        }
    }
    void typedTextStaysWhileTheClerkEditsIt()
    {
        QFETCH(bool, search);
        QFETCH(int, editNumber);
        const Edit edit = Edit(editNumber);
        testing::Fixture f;
        Desk desk;
        const PickerWindow p = openPickerWindow(desk, search, "DTPicker2");
        QVERIFY(p.picker);
        ui::DatePicker* picker = p.picker;
        const QDate held(2026, 6, 15);
        picker->setDate(held);
        QLineEdit* text = textOf(picker);
        const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
            QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        };
        // The wheel turned over the text: the text passes it on to the picker as the window
        // system's own wheel is passed on.
        const auto wheel = [text, picker](int delta, QPoint over = {}) {
            if (over.isNull())
                over = text->rect().center();
            for (QWidget* w : {static_cast<QWidget*>(text), static_cast<QWidget*>(picker)}) {
                const QPointF at = w->mapFromGlobal(text->mapToGlobal(QPointF(over)));
                QWheelEvent e(at, w->mapToGlobal(at), {}, QPoint(0, delta), Qt::NoButton, {}, Qt::NoScrollPhase, false);
                QApplication::sendEvent(w, &e);
                if (e.isAccepted())
                    return;
            }
        };
        // After each move the clerk is still in the picker with the text as typed (a failure
        // is told for each move).
        const auto stays = [&](const QString& typed, const char* move) {
            QVERIFY2(picker->hasFocus(), move);
            QVERIFY2(text->text() == typed, qPrintable(QStringLiteral("%1: %2").arg(move, text->text())));
            QVERIFY2(picker->date() == held, move);
            QVERIFY2(f.messages.texts().isEmpty(), move);
        };

        // The clerk clicks into the picker, which selects the date it holds.
        const auto clickIn = [text] {
            QTest::mouseClick(text, Qt::LeftButton);
            QTRY_COMPARE(text->selectedText(), text->text());
        };
        // The clerk picks an entry from the right-click menu of the text.
        const auto menu = [text](const QString& entry) {
            return testing::pickFromContextMenu(text, text->rect().center(), entry);
        };

        QDate runsOn; // none: the report refuses the text
        switch (edit) {
        case Edit::CursorKeys: {
            typeNoDate(picker);
            const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
                {Qt::Key_Left, {}},
                {Qt::Key_Left, {}},
                {Qt::Key_Right, {}},
                {Qt::Key_Home, {}},
                {Qt::Key_Right, Qt::ShiftModifier},
                {Qt::Key_End, {}},
                {Qt::Key_Left, Qt::ControlModifier},
                {Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier},
                {Qt::Key_Right, Qt::ControlModifier},
                {Qt::Key_Home, Qt::ShiftModifier},
                {Qt::Key_End, Qt::ShiftModifier},
            };
            for (const auto& [key, modifiers] : keys) {
                press(key, modifiers);
                stays(kNoDate, qPrintable(QKeySequence(int(key) | int(modifiers)).toString()));
            }
            press(Qt::Key_Home);
            press(Qt::Key_Right, Qt::ShiftModifier | Qt::ControlModifier);
            QVERIFY(text->hasSelectedText()); // the selection moved as in a text box
            // The text cut and pasted back, a cut undone.
            press(Qt::Key_A, Qt::ControlModifier);
            press(Qt::Key_X, Qt::ControlModifier);
            stays(QString(), "cut");
            press(Qt::Key_V, Qt::ControlModifier);
            stays(kNoDate, "paste");
            press(Qt::Key_Home);
            press(Qt::Key_End, Qt::ShiftModifier);
            press(Qt::Key_X, Qt::ControlModifier);
            press(Qt::Key_Z, Qt::ControlModifier);
            stays(kNoDate, "undo");
            break;
        }
        case Edit::Mouse: {
            typeNoDate(picker);
            // Clicks in the day, the month and the year as typed.
            const int width = text->fontMetrics().horizontalAdvance(kNoDate);
            for (const int quarter : {1, 2, 3}) {
                const QPoint at(4 + width * quarter / 4, text->height() / 2);
                const int before = text->cursorPosition();
                QTest::mouseClick(text, Qt::LeftButton, {}, at);
                stays(kNoDate, "a click in the text");
                QVERIFY(text->cursorPosition() != before);
            }
            const QPoint middle(4 + width / 2, text->height() / 2);
            QTest::mouseDClick(text, Qt::LeftButton, {}, middle);
            stays(kNoDate, "a double-click");
            QTest::mousePress(text, Qt::LeftButton, {}, QPoint(2, middle.y()));
            QTest::mouseMove(text, middle);
            QTest::mouseRelease(text, Qt::LeftButton, {}, middle);
            stays(kNoDate, "a drag");
            break;
        }
        case Edit::CorrectDay:
            typeNoDate(picker);
            press(Qt::Key_End);
            for (int i = 0; i < 8; ++i)
                press(Qt::Key_Left);
            press(Qt::Key_Backspace);
            press(Qt::Key_Backspace);
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("28"));
            stays(QStringLiteral("28/02/2026"), "the day corrected");
            runsOn = QDate(2026, 2, 28);
            break;
        case Edit::StepNoDate:
            typeNoDate(picker);
            for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown}) {
                press(key);
                stays(kNoDate, qPrintable(QKeySequence(key).toString()));
            }
            wheel(120);
            stays(kNoDate, "the wheel up");
            wheel(-120);
            stays(kNoDate, "the wheel down");
            break;
        case Edit::StepDate:
            // The part of the date the cursor stands in steps (the year after typing), and
            // the part under the pointer for the wheel (the day).
            clickIn();
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("28/02/2026"));
            press(Qt::Key_Down);
            QCOMPARE(text->text(), QStringLiteral("28/02/2025"));
            QCOMPARE(picker->date(), QDate(2025, 2, 28));
            wheel(-120, charAt(text, 1));
            QCOMPARE(text->text(), QStringLiteral("27/02/2025"));
            press(Qt::Key_End);
            press(Qt::Key_PageUp);
            QCOMPARE(text->text(), QStringLiteral("27/02/2035"));
            QVERIFY(picker->hasFocus());
            QCOMPARE(f.messages.texts(), QStringList());
            runsOn = QDate(2035, 2, 27);
            break;
        case Edit::MenuPaste:
            // Pasted at the cursor, the text stays as it becomes, a date or not.
            clickIn();
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("31/02/20"));
            QGuiApplication::clipboard()->setText(QStringLiteral("26"));
            menu(QStringLiteral("Paste"));
            stays(kNoDate, "pasted into a text that is no date");
            press(Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1/3/"));
            QGuiApplication::clipboard()->setText(QStringLiteral("2026"));
            menu(QStringLiteral("Paste"));
            stays(QStringLiteral("1/3/2026"), "pasted into a date");
            runsOn = QDate(2026, 3, 1);
            break;
        case Edit::MenuCut: {
            typeNoDate(picker);
            const auto selectDay = [&] {
                press(Qt::Key_Home);
                press(Qt::Key_Right, Qt::ShiftModifier);
                press(Qt::Key_Right, Qt::ShiftModifier);
            };
            // The menu opened and closed keeps the cursor and the selection.
            selectDay();
            QVERIFY(!menu({}).isEmpty());
            stays(kNoDate, "the menu closed");
            QCOMPARE(text->selectedText(), QStringLiteral("31"));
            QCOMPARE(text->cursorPosition(), 2);
            menu(QStringLiteral("Cut"));
            stays(QStringLiteral("/02/2026"), "cut");
            QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("31"));
            menu(QStringLiteral("Undo"));
            stays(kNoDate, "undo");
            selectDay();
            menu(QStringLiteral("Delete"));
            stays(QStringLiteral("/02/2026"), "delete");
            menu(QStringLiteral("Select All"));
            stays(QStringLiteral("/02/2026"), "select all");
            QCOMPARE(text->selectedText(), text->text());
            press(Qt::Key_Home);
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("28"));
            stays(QStringLiteral("28/02/2026"), "the day typed again");
            runsOn = QDate(2026, 2, 28);
            break;
        }
        case Edit::MenuStep: {
            // A text that is no date does not step; a typed date steps in the part the
            // cursor stands in: the day, then the year.
            typeNoDate(picker);
            const QStringList entries = menu({});
            QVERIFY(entries.contains(QStringLiteral("Select All")));
            QVERIFY2(!entries.contains(QStringLiteral("Step up")) && !entries.contains(QStringLiteral("Step down")),
                     qPrintable(entries.join('|')));
            stays(kNoDate, "the menu over no date");
            press(Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("10/06/2026"));
            press(Qt::Key_Home);
            menu(QStringLiteral("Step up"));
            QCOMPARE(text->text(), QStringLiteral("11/06/2026"));
            press(Qt::Key_End);
            menu(QStringLiteral("Step down"));
            QCOMPARE(text->text(), QStringLiteral("11/06/2025"));
            QCOMPARE(picker->date(), QDate(2025, 6, 11));
            QVERIFY(picker->hasFocus());
            QCOMPARE(f.messages.texts(), QStringList());
            runsOn = QDate(2025, 6, 11);
            break;
        }
        case Edit::InputMethod: {
            // Each piece is composed, then committed; the first replaces the date selected.
            clickIn();
            QString made;
            for (const QString& piece : {QStringLiteral("2"), QStringLiteral("8"), QStringLiteral("/"),
                                         QStringLiteral("02"), QStringLiteral("/2026")}) {
                QInputMethodEvent composing(piece, {});
                QApplication::sendEvent(QApplication::focusWidget(), &composing);
                QInputMethodEvent committed;
                committed.setCommitString(piece);
                QApplication::sendEvent(QApplication::focusWidget(), &committed);
                made += piece;
                stays(made, "a commit");
            }
            runsOn = QDate(2026, 2, 28);
            break;
        }
        case Edit::Emptied: {
            // Ctrl+U does to the text what it does in any text box: it empties it where the
            // platform's key scheme binds it to deleting the line (X11's), and leaves it as
            // it is where it binds nothing (the offscreen platform the suite runs on). An
            // emptied picker shows its date again when taken.
            typeNoDate(picker);
            const bool empties = QKeySequence::keyBindings(QKeySequence::DeleteCompleteLine)
                                     .contains(QKeySequence(Qt::ControlModifier | Qt::Key_U));
            press(Qt::Key_U, Qt::ControlModifier);
            stays(empties ? QString() : kNoDate, "Ctrl+U");
            picker->clear();
            stays(QString(), "cleared");
            runsOn = held;
            break;
        }
        case Edit::Assistive: {
            // A screen reader or an on-screen keyboard moves the cursor and replaces the day.
            typeNoDate(picker);
            QAccessibleInterface* access = QAccessible::queryAccessibleInterface(picker);
            QVERIFY(access && access->textInterface() && access->editableTextInterface());
            access->textInterface()->setCursorPosition(4);
            stays(kNoDate, "the cursor moved");
            access->editableTextInterface()->replaceText(0, 2, QStringLiteral("28"));
            stays(QStringLiteral("28/02/2026"), "the day replaced");
            runsOn = QDate(2026, 2, 28);
            break;
        }
        }
        if (QTest::currentTestFailed())
            return;

        QTest::mouseClick(p.run, Qt::LeftButton);
        QApplication::processEvents();
        if (!runsOn.isValid()) {
            backInTheBox(f.messages, {ui::msg::BadDate}, picker);
            QCOMPARE(picker->date(), held);
            return;
        }
        QVERIFY2(!f.messages.texts().contains(ui::msg::BadDate), qPrintable(f.messages.texts().join('|')));
        QCOMPARE(picker->date(), runsOn);
        QCOMPARE(text->text(), val::showDate(runsOn));
    }

    // The text in a date box or picker is the clerk's: keys select as in a text box; the
    // focus going to a menu, another program or a minimised window and coming back leaves
    // the text, the cursor and the selection as they were, so typing goes on where it was;
    // the menu's Cut, Paste and Copy act at the selection. On a picker, the right button on
    // the arrow gives the text's menu and no calendar; a click into a part, then Up, steps
    // the part clicked; a date typed as yyyy-MM-dd steps the part the cursor stands in. The
    // text the clerk ends with is then taken as it stands.
    void theTextStaysTheClerks_data()
    {
        QTest::addColumn<int>("boxNumber");
        QTest::addColumn<int>("moveNumber");
        const std::pair<Box, const char*> boxes[] = {
            {Box::ReportsPicker, "reports picker"},   {Box::SearchPicker, "search picker"},
            {Box::ReceiptDate, "receipt date"},       {Box::IssueDate, "issue date"},
            {Box::OrderDate, "order date"},           {Box::ReturnDate, "site-return date"},
            {Box::TransferDate, "transfer note date"}};
        const std::pair<Move, const char*> moves[] = {{Move::ShiftEnd, "Shift+End"},
                                                      {Move::Minimised, "minimised"},
                                                      {Move::OtherProgram, "another program"},
                                                      {Move::MenuCut, "menu cut"},
                                                      {Move::MenuPaste, "menu paste"},
                                                      {Move::MenuCopy, "menu copy"},
                                                      {Move::RightOnArrow, "right button on the arrow"},
                                                      {Move::Calendar, "calendar closed unpicked"},
                                                      {Move::ClickOnYear, "click on the year, Up"},
                                                      {Move::StepOtherForm, "step yyyy-MM-dd"}};
        for (const auto& [box, boxName] : boxes)
            for (const auto& [move, moveName] : moves) {
                const bool picker = box == Box::ReportsPicker || box == Box::SearchPicker;
                if (picker || move < Move::RightOnArrow)
                    QTest::addRow("%s, %s", boxName, moveName) << int(box) << int(move);
            }
    }
    void theTextStaysTheClerks()
    {
        QFETCH(int, boxNumber);
        QFETCH(int, moveNumber);
        const Move move = Move(moveNumber);
        testing::Fixture f;
        Desk desk;
        const OpenBox o = openBox(desk, Box(boxNumber));
        QVERIFY(o.box);
        QLineEdit* box = o.box;
        const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
            QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        };
        const auto type = [](const QString& keys) { QTest::keyClicks(QApplication::focusWidget(), keys); };
        // The clerk is in the box with the text, the cursor and the selection as expected (a
        // failure tells the move).
        const auto stays = [&](const QString& text, int cursor, const QString& selected, const char* after) {
            // What the focus coming back queued runs before the clerk's next key, as at a
            // workstation.
            QApplication::processEvents();
            QVERIFY2(box->hasFocus(), after);
            QVERIFY2(box->text() == text, qPrintable(QStringLiteral("%1: %2").arg(after, box->text())));
            QVERIFY2(box->cursorPosition() == cursor,
                     qPrintable(QStringLiteral("%1: the cursor at %2").arg(after).arg(box->cursorPosition())));
            QVERIFY2(box->selectedText() == selected,
                     qPrintable(QStringLiteral("%1: %2 selected").arg(after, box->selectedText())));
            QVERIFY2(f.messages.texts().isEmpty(), after);
        };
        // The month of 14/03/2026 selected by keys.
        const auto selectMonth = [&] {
            press(Qt::Key_Home);
            for (int i = 0; i < 3; ++i)
                press(Qt::Key_Right);
            press(Qt::Key_Right, Qt::ShiftModifier);
            press(Qt::Key_Right, Qt::ShiftModifier);
        };
        const auto menu = [box](const QString& entry) {
            return testing::pickFromContextMenu(box, box->rect().center(), entry);
        };
        QClipboard* clipboard = QGuiApplication::clipboard();
        const QString date = QStringLiteral("14/03/2026");
        QString made; // the text the clerk ends with

        switch (move) {
        case Move::ShiftEnd:
            type(kNoDate);
            press(Qt::Key_Home);
            press(Qt::Key_Right, Qt::ShiftModifier);
            press(Qt::Key_Right, Qt::ShiftModifier);
            press(Qt::Key_End, Qt::ShiftModifier);
            stays(kNoDate, 10, kNoDate, "Shift+End");
            type(QStringLiteral("28/02/2026"));
            made = QStringLiteral("28/02/2026");
            break;
        case Move::Minimised:
        case Move::OtherProgram:
            type(QStringLiteral("07/03/20"));
            if (move == Move::Minimised)
                testing::minimiseAndRestore(box->window());
            else
                testing::visitAnotherWindow(box);
            QTRY_VERIFY(box->hasFocus());
            stays(QStringLiteral("07/03/20"), 8, {}, "back");
            type(QStringLiteral("26"));
            made = QStringLiteral("07/03/2026");
            break;
        case Move::MenuCut:
        case Move::MenuCopy: {
            // The month cut goes from the text; copied, it stays selected. Typing replaces
            // what is selected, at the cursor.
            const bool cut = move == Move::MenuCut;
            type(date);
            selectMonth();
            menu(cut ? QStringLiteral("Cut") : QStringLiteral("Copy"));
            stays(cut ? QStringLiteral("14//2026") : date, cut ? 3 : 5, cut ? QString() : QStringLiteral("03"),
                  cut ? "cut" : "copy");
            QCOMPARE(clipboard->text(), QStringLiteral("03"));
            type(QStringLiteral("05"));
            made = QStringLiteral("14/05/2026");
            break;
        }
        case Move::MenuPaste:
            clipboard->setText(QStringLiteral("05"));
            type(date);
            selectMonth();
            menu(QStringLiteral("Paste"));
            stays(QStringLiteral("14/05/2026"), 5, {}, "paste");
            press(Qt::Key_Backspace);
            type(QStringLiteral("6"));
            made = QStringLiteral("14/06/2026");
            break;
        case Move::RightOnArrow: {
            clipboard->setText(QStringLiteral("01/03/2026"));
            const QStringList entries = testing::pickFromContextMenu(
                o.picker, testing::arrowOf(o.picker, true).center(), QStringLiteral("Paste"));
            QVERIFY2(entries.contains(QStringLiteral("Paste")), qPrintable(entries.join('|')));
            QCOMPARE(QApplication::activePopupWidget(), nullptr); // no calendar
            stays(QStringLiteral("01/03/2026"), 10, {}, "pasted");
            made = QStringLiteral("01/03/2026");
            break;
        }
        case Move::Calendar: {
            // Typing goes on where it stood; moving in by the arrow selects the whole text,
            // so that typing replaces it.
            const auto openAndEscape = [&] {
                QWidget* calendar = testing::openCalendar(o.picker);
                QVERIFY(calendar);
                QApplication::processEvents(); // what the press queued runs while it is open
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                QTRY_VERIFY(!calendar->isVisible());
                QVERIFY(testing::backFromPopup(box, box));
            };
            type(QStringLiteral("07/03/20"));
            openAndEscape();
            stays(QStringLiteral("07/03/20"), 8, {}, "the calendar closed");
            type(QStringLiteral("26"));
            QTest::mouseClick(o.elsewhere, Qt::LeftButton);
            openAndEscape();
            stays(QStringLiteral("07/03/2026"), 10, QStringLiteral("07/03/2026"), "moved in by the arrow");
            type(QStringLiteral("01/04/2026"));
            made = QStringLiteral("01/04/2026");
            break;
        }
        case Move::ClickOnYear: {
            const QString shown = box->text();
            const QPoint year = charAt(box, 8);
            QTest::mouseClick(o.elsewhere, Qt::LeftButton);
            QTest::mouseClick(box, Qt::LeftButton, {}, year);
            QTRY_COMPARE(box->selectedText(), shown); // typing replaces it
            press(Qt::Key_Up);
            made = val::showDate(QDate::currentDate().addYears(1));
            QCOMPARE(box->text(), made);
            QCOMPARE(o.picker->date(), QDate::currentDate().addYears(1));
            break;
        }
        case Move::StepOtherForm:
            type(QStringLiteral("2026-03-05"));
            press(Qt::Key_Home);
            press(Qt::Key_Up);
            stays(QStringLiteral("05/03/2027"), 10, QStringLiteral("2027"), "the year stepped");
            press(Qt::Key_Up);
            stays(QStringLiteral("05/03/2028"), 10, QStringLiteral("2028"), "stepped again");
            press(Qt::Key_A, Qt::ControlModifier);
            type(QStringLiteral("2026-03-05"));
            press(Qt::Key_Home);
            for (int i = 0; i < 6; ++i)
                press(Qt::Key_Right);
            press(Qt::Key_Up);
            stays(QStringLiteral("05/04/2026"), 5, QStringLiteral("04"), "the month stepped");
            made = QStringLiteral("05/04/2026");
            break;
        }
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(box->text(), made);

        // The text stands as the clerk made it: a picker takes it as its date, a date box
        // is left with it.
        if (o.picker) {
            QVERIFY(o.picker->check());
            QCOMPARE(o.picker->date(), val::parseDate(made));
        } else {
            press(Qt::Key_Tab);
            QVERIFY(!box->hasFocus());
            QCOMPARE(box->text(), made);
        }
        QCOMPARE(f.messages.texts(), QStringList());
    }

    // A date picker (RECEIPT DATE of the reports window) driven by its keys, its wheel, its
    // calendar and its menu. Each notch of the wheel steps the part of the date under the
    // pointer, whether the picker had the focus or not, and leaves it selected; Alt+Down,
    // Alt+Up and F4 open the calendar as they open a list box's list, and Escape closes it
    // with the text as it was; keys typed in the open calendar close it and go into the
    // text; a step and a day picked are undone by Ctrl+Z; a date pasted with blanks around
    // it, and a short date under a date form naming the month, are taken; a right-click
    // into the picker shows the menu for the whole text it selects.
    void pickerKeysWheelAndCalendar_data()
    {
        QTest::addColumn<int>("moveNumber");
        QTest::newRow("wheel over each part") << int(PickerMove::Wheel);
        QTest::newRow("notches as the text lengthens") << int(PickerMove::WheelLengthens);
        QTest::newRow("notches as the text shortens") << int(PickerMove::WheelShortens);
        QTest::newRow("notches as the pointer leaves the part") << int(PickerMove::WheelLeavesPart);
        QTest::newRow("calendar opened and closed by keys") << int(PickerMove::CalendarByKeys);
        QTest::newRow("typed in the open calendar") << int(PickerMove::TypedInCalendar);
        QTest::newRow("steps and a pick undone") << int(PickerMove::Undo);
        QTest::newRow("pasted with blanks") << int(PickerMove::PasteWithBlanks);
        QTest::newRow("short date with the month's name") << int(PickerMove::NamedMonthShort);
        QTest::newRow("right-click in, Copy") << int(PickerMove::RightClickIn);
    }
    void pickerKeysWheelAndCalendar()
    {
        QFETCH(int, moveNumber);
        const PickerMove move = PickerMove(moveNumber);
        testing::Fixture f;
        if (move == PickerMove::NamedMonthShort)
            settings::setValue(QStringLiteral("Display/DateFormat"), QStringLiteral("dd-MMM-yyyy"));
        if (move == PickerMove::WheelShortens)
            settings::setValue(QStringLiteral("Display/DateFormat"), QStringLiteral("d/M/yy"));
        Desk desk;
        const OpenBox o = openBox(desk, Box::ReportsPicker);
        QVERIFY(o.picker);
        ui::DatePicker* picker = o.picker;
        QLineEdit* box = o.box;
        const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
            QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        };
        const auto type = [](const QString& keys) { QTest::keyClicks(QApplication::focusWidget(), keys); };
        // The clerk is in the picker with the text and the selection expected (a failure
        // tells the move).
        const auto shows = [&](const QString& text, const QString& selected, const char* after) {
            QApplication::processEvents(); // what the move queued runs before the clerk's next one
            QVERIFY2(box->hasFocus(), after);
            QVERIFY2(box->text() == text, qPrintable(QStringLiteral("%1: %2").arg(after, box->text())));
            QVERIFY2(box->selectedText() == selected,
                     qPrintable(QStringLiteral("%1: %2 selected").arg(after, box->selectedText())));
        };
        // The calendar open over the picker, or null.
        const auto calendar = [picker]() -> QWidget* {
            QWidget* popup = QApplication::activePopupWidget();
            return popup && popup->parentWidget() == picker ? popup : nullptr;
        };
        const QDate held(2026, 6, 15);
        const QString shown = QStringLiteral("15/06/2026");
        // The points over the day, the month and the year, taken before the date is set
        // (which leaves the cursor in the year).
        const QPoint day = charAt(box, 1), month = charAt(box, 4), year = charAt(box, 8);
        picker->setDate(held);

        switch (move) {
        case PickerMove::Wheel:
            QTest::mouseClick(o.elsewhere, Qt::LeftButton);
            turnWheel(picker, day, -1);
            shows(QStringLiteral("14/06/2026"), QStringLiteral("14"), "a notch down over the day, moving in");
            turnWheel(picker, day, -1);
            shows(QStringLiteral("13/06/2026"), QStringLiteral("13"), "a second notch over the day");
            turnWheel(picker, month, 1);
            shows(QStringLiteral("13/07/2026"), QStringLiteral("07"), "a notch up over the month");
            turnWheel(picker, year, 1, Qt::ControlModifier);
            shows(QStringLiteral("13/07/2036"), QStringLiteral("2036"), "Ctrl and a notch over the year");
            // The keys step the part the wheel left selected.
            press(Qt::Key_Down);
            shows(QStringLiteral("13/07/2035"), QStringLiteral("2035"), "Down after the wheel");
            QVERIFY(picker->check());
            QCOMPARE(picker->date(), QDate(2035, 7, 13));
            break;
        case PickerMove::WheelLengthens:
        case PickerMove::WheelShortens: {
            // The part under the pointer at the first notch is the one each further notch
            // steps, though the text moves under the pointer as a step lengthens or shortens it.
            const bool longer = move == PickerMove::WheelLengthens;
            press(Qt::Key_A, Qt::ControlModifier);
            type(longer ? QStringLiteral("1/3/2026") : QStringLiteral("10/3/26"));
            // The pointer over the middle of the month's 3, of the day's 0.
            const int at = longer ? 2 : 1;
            const QPoint over = (charAt(box, at) + charAt(box, at + 1)) / 2;
            for (int notch = 0; notch < 3; ++notch)
                turnWheel(picker, over, longer ? 1 : -1);
            if (longer)
                shows(QStringLiteral("01/06/2026"), QStringLiteral("06"), "three notches up over the month");
            else
                shows(QStringLiteral("7/3/26"), QStringLiteral("7"), "three notches down over the day");
            QVERIFY(picker->check());
            QCOMPARE(picker->date(), longer ? QDate(2026, 6, 1) : QDate(2026, 3, 7));
            break;
        }
        case PickerMove::WheelLeavesPart: {
            // A hand's shake over the part keeps the run on it; the pointer moved off where
            // the part stood ends the run, and the next notch steps the part under it.
            press(Qt::Key_A, Qt::ControlModifier);
            type(QStringLiteral("1/3/2026"));
            const QPoint over = (charAt(box, 2) + charAt(box, 3)) / 2;
            turnWheel(picker, over, 1);
            shows(QStringLiteral("01/04/2026"), QStringLiteral("04"), "a notch up over the month");
            turnWheel(picker, over + QPoint(1, 0), 1);
            shows(QStringLiteral("01/05/2026"), QStringLiteral("05"), "a notch with the pointer shaken");
            turnWheel(picker, charAt(box, 8), 1);
            shows(QStringLiteral("01/05/2027"), QStringLiteral("2027"), "a notch with the pointer over the year");
            QVERIFY(picker->check());
            QCOMPARE(picker->date(), QDate(2027, 5, 1));
            break;
        }
        case PickerMove::CalendarByKeys: {
            // Typed part-way, the cursor in the year: the calendar opens over the text and
            // closes leaving it, the cursor and the date as they were.
            press(Qt::Key_A, Qt::ControlModifier);
            type(QStringLiteral("07/03/20"));
            const std::pair<Qt::Key, Qt::KeyboardModifiers> opens[] = {
                {Qt::Key_Down, Qt::AltModifier}, {Qt::Key_Up, Qt::AltModifier}, {Qt::Key_F4, {}}};
            for (const auto& [key, modifiers] : opens) {
                const QString name = QKeySequence(int(key) | int(modifiers)).toString();
                press(key, modifiers);
                QWidget* open = calendar();
                QVERIFY2(open && open->isVisible(), qPrintable(name));
                QCOMPARE(box->text(), QStringLiteral("07/03/20"));
                // Escape closes it; so does the key that opened it, as it closes a list.
                press(key == Qt::Key_F4 ? Qt::Key_F4 : Qt::Key_Escape,
                      key == Qt::Key_F4 ? modifiers : Qt::KeyboardModifiers());
                QTRY_VERIFY2(!open->isVisible(), qPrintable(name));
                QVERIFY(testing::backFromPopup(box, box));
                QCOMPARE(box->cursorPosition(), 8);
                shows(QStringLiteral("07/03/20"), {}, qPrintable(name));
                QCOMPARE(picker->date(), held);
            }
            type(QStringLiteral("26"));
            QVERIFY(picker->check());
            QCOMPARE(picker->date(), QDate(2026, 3, 7));
            break;
        }
        case PickerMove::TypedInCalendar: {
            // The first key typed in the open calendar closes it unpicked and goes, with the
            // rest, into the text over what was selected.
            const auto typeInCalendar = [&](QWidget* open, const char* keys) {
                QVERIFY(open);
                QApplication::processEvents(); // what opening it queued runs while it is open
                QTest::keyClick(QApplication::focusWidget(), keys[0]);
                QTRY_VERIFY2(!open->isVisible(), keys);
                QVERIFY(testing::backFromPopup(box, box));
                type(QString::fromLatin1(keys + 1));
                shows(QString::fromLatin1(keys), {}, keys);
                QCOMPARE(picker->date(), held);
            };
            // Opened by the arrow from another box, which selects the whole text.
            QTest::mouseClick(o.elsewhere, Qt::LeftButton);
            typeInCalendar(testing::openCalendar(picker), "20/04/2025");
            // Opened by Alt+Down over the text selected.
            press(Qt::Key_A, Qt::ControlModifier);
            press(Qt::Key_Down, Qt::AltModifier);
            typeInCalendar(calendar(), "0504");
            QVERIFY(!picker->check());
            QCOMPARE(f.messages.texts(), QStringList{ui::msg::BadDate});
            QCOMPARE(picker->date(), held);
            f.messages.clear();
            // Arrow keys and Enter in the calendar still pick.
            press(Qt::Key_F4);
            QVERIFY(calendar());
            press(Qt::Key_Right);
            press(Qt::Key_Return);
            QTRY_VERIFY(!calendar());
            QVERIFY(testing::backFromPopup(box, box));
            shows(QStringLiteral("16/06/2026"), QStringLiteral("16/06/2026"), "picked by the keys");
            QCOMPARE(picker->date(), held.addDays(1));
            break;
        }
        case PickerMove::Undo: {
            press(Qt::Key_A, Qt::ControlModifier);
            type(shown);
            // Each step and each pick is undone on its own, back to the text as it stood,
            // selected.
            press(Qt::Key_Up);
            shows(QStringLiteral("15/06/2027"), QStringLiteral("2027"), "Up");
            press(Qt::Key_Up);
            shows(QStringLiteral("15/06/2028"), QStringLiteral("2028"), "Up again");
            press(Qt::Key_Z, Qt::ControlModifier);
            shows(QStringLiteral("15/06/2027"), QStringLiteral("15/06/2027"), "a step undone");
            press(Qt::Key_Z, Qt::ControlModifier);
            shows(shown, shown, "both steps undone");
            turnWheel(picker, month, 1);
            shows(QStringLiteral("15/07/2026"), QStringLiteral("07"), "the wheel");
            press(Qt::Key_Z, Qt::ControlModifier);
            shows(shown, shown, "the wheel undone");
            testing::pickFromContextMenu(box, day, QStringLiteral("Step down"));
            QCOMPARE(box->text(), QStringLiteral("14/06/2026"));
            press(Qt::Key_Z, Qt::ControlModifier);
            shows(shown, shown, "the menu's step undone");
            QWidget* open = testing::openCalendar(picker);
            QVERIFY(open);
            press(Qt::Key_Right);
            press(Qt::Key_Return);
            QTRY_VERIFY(!open->isVisible());
            QVERIFY(testing::backFromPopup(box, box));
            shows(QStringLiteral("16/06/2026"), QStringLiteral("16/06/2026"), "a day picked");
            press(Qt::Key_Z, Qt::ControlModifier);
            shows(shown, shown, "the pick undone");
            QVERIFY(picker->check());
            QCOMPARE(picker->date(), held);
            break;
        }
        case PickerMove::PasteWithBlanks:
            QGuiApplication::clipboard()->setText(QStringLiteral("  05/03/2026 "));
            press(Qt::Key_A, Qt::ControlModifier);
            press(Qt::Key_V, Qt::ControlModifier);
            shows(QStringLiteral("  05/03/2026 "), {}, "pasted");
            press(Qt::Key_Return);
            QCOMPARE(picker->date(), QDate(2026, 3, 5));
            QCOMPARE(box->text(), QStringLiteral("05/03/2026"));
            break;
        case PickerMove::NamedMonthShort:
            QCOMPARE(box->text(), QStringLiteral("15-Jun-2026"));
            press(Qt::Key_A, Qt::ControlModifier);
            type(QStringLiteral("7-Mar-2026"));
            press(Qt::Key_Return);
            QCOMPARE(picker->date(), QDate(2026, 3, 7));
            QCOMPARE(box->text(), QStringLiteral("07-Mar-2026"));
            break;
        case PickerMove::RightClickIn: {
            QTest::mouseClick(o.elsewhere, Qt::LeftButton);
            QGuiApplication::clipboard()->clear();
            const QStringList entries = testing::pickFromContextMenu(box, month, QStringLiteral("Copy"));
            for (const char* entry : {"Cut", "Copy", "Delete"})
                QVERIFY2(entries.contains(QLatin1String(entry)), qPrintable(entries.join('|')));
            QCOMPARE(QGuiApplication::clipboard()->text(), shown);
            shows(shown, shown, "copied");
            QCOMPARE(picker->date(), held);
            break;
        }
        }
        QCOMPARE(f.messages.texts(), QStringList());
    }

    // An entry whose date box holds no date: leaving the box for another control by Tab
    // refuses it as before; a click on Cancel, on Close and on the title bar's close drops
    // the entry without the message.
    void droppingAnEntryChecksNoDate_data() { rowsOf(dropCases()); }
    void droppingAnEntryChecksNoDate()
    {
        QFETCH(int, row);
        const DropCase c = dropCases().at(std::size_t(row));
        testing::Fixture f;
        Desk desk;
        const auto start = [&] { return startEntry(desk, c); };
        const auto closed = [&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return desk.main.formWindow(c.form) == nullptr;
        };

        QWidget* w = start();
        QVERIFY(w);
        QWidget* date = get(w, c.date);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(f.messages.texts(), QStringList{ui::msg::BadDate});
        QTRY_VERIFY(date->hasFocus());
        QCOMPARE(typed(date), kNoDate);
        f.messages.clear();

        if (c.cancel) {
            gate_pass_driver::click(w, c.cancel);
            QApplication::processEvents();
            QCOMPARE(f.messages.texts(), QStringList());
            QVERIFY(get(w, c.start)->isVisible()); // back where a new entry starts
            gate_pass_driver::click(w, c.start);
            typeNoDate(date);
        }

        gate_pass_driver::click(w, c.close);
        QApplication::processEvents();
        QCOMPARE(f.messages.texts(), QStringList());
        QVERIFY(closed());

        // The window shown maximised, its title bar's buttons in the main window's menu
        // bar; then restored to its own frame and title bar.
        for (const bool restored : {false, true}) {
            w = start();
            QVERIFY(w);
            if (restored) {
                w->parentWidget()->showNormal();
                backAfterRestore(get(w, c.date));
            }
            testing::closeFromTitleBar(w);
            QApplication::processEvents();
            QCOMPARE(f.messages.texts(), QStringList());
            QVERIFY2(closed(), restored ? "restored" : "maximised");
        }
    }
};

QTEST_MAIN(DateBoxesWindowsTest)
#include "date_boxes_windows_test.moc"
