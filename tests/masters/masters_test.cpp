// Masters and opening stock: the windows driven as a clerk drives them, and their data
// work against a real database file.

#include "data/database.h"
#include "data/sql.h"
#include "masters/cannibalisation_master_window.h"
#include "masters/item_master_window.h"
#include "masters/master_store.h"
#include "masters/opening_stock.h"
#include "masters/opening_stock_window.h"
#include "masters/site_master_window.h"
#include "masters/supplier_master_window.h"
#include "tests/common/clerk_driver.h"
#include "tests/common/test_support.h"
#include "ui/listview.h"
#include "ui/shell.h"

#include <QAction>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <functional>
#include <memory>
#include <tuple>

using testing::count;
using testing::value;
using ui::Icon;

// Drives the supplier, item, site and cannibalisation master windows and the opening-stock window
// through simulated key presses and mouse clicks, then checks the messages raised and the rows
// left in a real database. Each case starts with a fresh testing::Fixture in init. Each ends in
// cleanup, which also fails the case if a prepared Yes/No answer was never used by a question.
// Helpers in the anonymous namespace find child widgets by object name, type text key by key,
// trigger popup-menu actions and flatten list rows into pipe-joined strings. Some cases call the
// masters functions directly instead of going through a window; the metatype declaration lets Icon
// be a QTest data column.
Q_DECLARE_METATYPE(ui::Icon)

namespace {

// A window as the main window holds it: shown, and gone at the end of the case even
// when it closed itself.
template <class W> struct Window {
    // QPointer becomes null if the window deletes itself on close, so the destructor never deletes
    // a window twice: deleting a null pointer does nothing.
    QPointer<W> w{new W};
    // Shown at once so its child widgets can take focus, clicks and keys as they would on screen.
    Window() { w->show(); }
    ~Window() { delete w.data(); }
    W* operator->() const { return w.data(); }
    // The implicit conversion lets a Window be passed straight to the helpers below, which take
    // QWidget*.
    operator W*() const { return w.data(); }
};

using testing::child;

// Shorthand for the line edit with this object name, such as "Text1"; each caller names the box as
// the window's widget is named.
QLineEdit* box(QWidget* w, const char* name)
{
    return child<QLineEdit>(w, name);
}

// Sends the text one key click at a time rather than calling setText, so the handlers that watch
// key presses and text edits run as they would for a clerk. Keys go to the widget itself, whatever
// holds the focus.
void type(QWidget* w, const char* name, const QString& text)
{
    QWidget* target = w->findChild<QWidget*>(QLatin1String(name));
    // An editable combo takes its text through its embedded line edit, so the keys are sent there;
    // a non-editable combo or any other widget gets them directly.
    if (auto* combo = qobject_cast<QComboBox*>(target); combo && combo->isEditable())
        target = combo->lineEdit();
    // A character beyond ASCII comes as a keyboard layout of its script sends it: a key
    // the toolkit does not name, carrying the character.
    for (const QChar c : text) {
        // Below 0x80 toLatin1 is exact, and QTest can turn the character into a named key; higher
        // characters take the other branch.
        if (c.unicode() < 0x80)
            QTest::keyClick(target, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// QVERIFY2 returns only from this helper, but the failure is still recorded against the running
// case, with the button's object name as the message, because a click on a disabled button would
// be dropped and the case would go on in the wrong state.
void click(QWidget* w, const char* name)
{
    QAbstractButton* b = child<QAbstractButton>(w, name);
    QVERIFY2(b->isEnabled(), name);
    QTest::mouseClick(b, Qt::LeftButton);
}

void pressEnter(QWidget* w, const char* name)
{
    // Return is sent to the named widget directly, not to whichever widget has the focus.
    QTest::keyClick(child<QWidget>(w, name), Qt::Key_Return);
}

// Right button pressed and released over a list row, then the popup's "Delete" chosen.
void popupDelete(QWidget* w, const char* list, int row, const char* menu, const char* item)
{
    // Looks up the list by object name, the same way the list names in the MasterList table are
    // used.
    auto* l = child<ui::ListView>(w, list);
    // The centre of the row's visual rectangle, in viewport coordinates, which is where the mouse
    // events below must be sent.
    const QPoint at = l->visualItemRect(l->topLevelItem(row)).center();
    // Press and release are sent separately rather than as one click, so the list sees both events
    // just as a right click with a real mouse would produce them.
    QTest::mousePress(l->viewport(), Qt::RightButton, {}, at);
    QTest::mouseRelease(l->viewport(), Qt::RightButton, {}, at);
    // The popup is found by object name through ui::popups() and its action is triggered directly,
    // so the menu is never shown on screen and the case never waits for it.
    ui::popups().menu(QLatin1String(menu))->findChild<QAction*>(QLatin1String(item))->trigger();
}

// Each row becomes its column texts joined by '|', for example "Bell|1 Way|York", so that whole
// rows can be compared in one QStringList; the order is the list's own order.
QStringList listed(QWidget* w, const char* list)
{
    auto* l = child<ui::ListView>(w, list);
    QStringList out;
    for (int r = 0; r < l->count(); ++r)
        out << l->rowTexts(r).join(QLatin1Char('|'));
    return out;
}

// Right button pressed and released over the empty part of a list, under its rows,
// then the popup's "Delete" chosen.
void popupDeleteOnEmptyPart(ui::ListView* l, const char* menu, const char* item)
{
    // Centred across the width and 4 pixels above the bottom edge of the viewport; the QVERIFY
    // below requires no row there, so the list must be shorter than its viewport.
    const QPoint empty(l->viewport()->width() / 2, l->viewport()->height() - 4);
    QVERIFY(!l->itemAt(empty));
    QTest::mousePress(l->viewport(), Qt::RightButton, {}, empty);
    QTest::mouseRelease(l->viewport(), Qt::RightButton, {}, empty);
    // Same direct trigger as in popupDelete: the action runs with whatever row the list counts as
    // chosen, not the row under the pointer.
    ui::popups().menu(QLatin1String(menu))->findChild<QAction*>(QLatin1String(item))->trigger();
}

// A list's Delete takes a row only when the clerk chose one: moving into the list with
// Tab (which makes its first row the current one, shown unselected), or clicking a row
// and then the list's empty part, chooses none, and Delete on the empty part deletes
// nothing; a row clicked before is the one that goes.
void deleteTakesOnlyAChosenRow(QWidget* w, const char* list, const char* menu, const char* item, const QString& table)
{
    // The window must be active for Tab to move the focus from widget to widget within it.
    QVERIFY(testing::activate(w));
    auto* l = child<ui::ListView>(w, list);
    // At least two rows are needed: row 1 is deleted at the end and row 0 must be seen to stay.
    QVERIFY(l->count() >= 2);
    // The rows and the table count are taken once here, and each delete that should take nothing
    // is compared against them.
    const QStringList rows = listed(w, list);
    const int stored = count(table);

    // Tabs at most 30 times until the list has the focus; the bound keeps a tab chain that never
    // reaches the list from looping forever, and the QCOMPARE after it then fails.
    for (int i = 0; i < 30 && QApplication::focusWidget() != l; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), l);
    // First case: the list has focus from Tab alone, so its first row is current but not selected,
    // and Delete on the empty part must leave both the table and the list unchanged.
    popupDeleteOnEmptyPart(l, menu, item);
    QCOMPARE(count(table), stored);
    QCOMPARE(listed(w, list), rows);

    // On the row's first cell: a list wider than its window shows only part of a row.
    const auto rowCentre = [&](int r) {
        // Ten pixels in from the row's left edge lands on its first cell even when the list is
        // wider than the window and the row's centre lies off screen.
        const QRect rect = l->visualItemRect(l->topLevelItem(r));
        return QPoint(rect.left() + 10, rect.center().y());
    };
    // Clicking row 0 and then the empty part below the rows must clear the selection, which the
    // next check requires before Delete is tried again.
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, rowCentre(0));
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {},
                      QPoint(l->viewport()->width() / 2, l->viewport()->height() - 4));
    QVERIFY(l->selectedItems().isEmpty());
    popupDeleteOnEmptyPart(l, menu, item);
    QCOMPARE(count(table), stored);
    QCOMPARE(listed(w, list), rows);

    // Row 1 clicked, then Delete on the empty part: the row that goes is the one clicked, not the
    // one under the right button.
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, rowCentre(1));
    popupDeleteOnEmptyPart(l, menu, item);
    // Only requires fewer stored rows, not a given count; the list checks that row 1 went and row
    // 0 stayed.
    QVERIFY(count(table) < stored);
    QVERIFY(!listed(w, list).contains(rows.at(1)));
    QVERIFY(listed(w, list).contains(rows.at(0)));
}

// The five master lists a clerk reaches, each with three stored rows, shown by its list
// button, and one more row that the clerk adds through its window's boxes.
struct MasterList {
    // Object name of the ListView on the window, passed to listed and popupDelete.
    const char* list;
    // Object name of the popup menu found through ui::popups().
    const char* menu;
    // Object name of the Delete action inside that menu.
    const char* item;
    // Table whose row count shows whether a delete or an add reached the database.
    QString table;
    std::function<void()> seed;               // stores the three rows
    std::function<QWidget*()> open;           // shows the window with the rows listed
    std::function<void(QWidget*)> showList;   // the list button
    std::function<void(QWidget*)> addOneMore; // typed into the boxes, Add clicked
};

// Allocates and shows a window the caller owns; deleteLeavesNoRowChosen deletes it through a scope
// guard.
template <class W> QWidget* shown()
{
    auto* w = new W;
    w->show();
    return w;
}

// Built once, as a function-local static, on the first call; the order of entries matters because
// deleteLeavesNoRowChosen_data selects them by index 0 to 4.
const QList<MasterList>& masterLists()
{
    static const QList<MasterList> lists = {
        {"ListView2", "sm1", "smaster1", QStringLiteral("suppliermaster"),
         [] {
             // Each masters add returns an empty result when it stores the row, so QVERIFY(!...)
             // asserts that the row went in without a message.
             for (const char* name : {"ALPHA", "BETA", "GAMMA"})
                 QVERIFY(!masters::addSupplier(QLatin1String(name), QStringLiteral("1 Way"), QStringLiteral("York")));
         },
         [] {
             // Command3 is the supplier window's list button, so the window opens with the three
             // seeded rows listed.
             QWidget* w = shown<Form17>();
             click(w, "Command3");
             return w;
         },
         [](QWidget* w) { click(w, "Command3"); },
         [](QWidget* w) {
             type(w, "Text1", QStringLiteral("DELTA"));
             type(w, "Text3", QStringLiteral("2 Way"));
             type(w, "Text2", QStringLiteral("Hull"));
             click(w, "Command4");
         }},
        {"ListView2", "c1a", "dda", QStringLiteral("itemdetailmaster"),
         [] {
             // Three descriptions under one code: the item list shows the descriptions of one code
             // at a time.
             for (const char* description : {"Bolt", "Nut", "Washer"})
                 QVERIFY(!masters::addItemDescription(QStringLiteral("A1"), QLatin1String(description),
                                                      QStringLiteral("NOS")));
         },
         [] {
             QWidget* w = shown<Form19>();
             // The code is typed before listing because the list shows only that code's
             // descriptions; with no code, View List answers with a message instead.
             type(w, "Combo1", QStringLiteral("A1"));
             click(w, "Command3");
             return w;
         },
         [](QWidget* w) { click(w, "Command3"); },
         [](QWidget* w) {
             // The unit goes into Text3 and the description into Text1; Add is Command4 as in the
             // other masters.
             type(w, "Text1", QStringLiteral("Rivet"));
             type(w, "Text3", QStringLiteral("KG"));
             click(w, "Command4");
         }},
        {"ListView2", "c1b", "ddb", QStringLiteral("sitemaster"),
         [] {
             // Site fields in order: id, address, second line, contact name, contact number and an
             // empty SSA id.
             for (const char* id : {"S1", "S2", "S3"})
                 QVERIFY(!masters::addSite({QLatin1String(id), "Dock Rd", "Pune", "Ravi", "555", ""}));
         },
         [] {
             QWidget* w = shown<Form20>();
             click(w, "Command3");
             return w;
         },
         [](QWidget* w) { click(w, "Command3"); },
         [](QWidget* w) {
             // The site boxes Text3 to Text7 take id, address, second line, contact name and
             // contact number; Text8, the SSA id, stays empty.
             type(w, "Text3", QStringLiteral("S4"));
             type(w, "Text4", QStringLiteral("Hill Rd"));
             type(w, "Text5", QStringLiteral("Goa"));
             type(w, "Text6", QStringLiteral("Anu"));
             type(w, "Text7", QStringLiteral("777"));
             click(w, "Command4");
         }},
        {"ListView1", "c1", "dd", QStringLiteral("cannablise1"),
         [] {
             // Three item codes under one description fill the item list in ListView1, shown by
             // Command1.
             for (const char* code : {"R1", "T7", "V9"})
                 QVERIFY(!masters::addCannibalisableItem(QLatin1String(code), QStringLiteral("Radio")));
         },
         [] {
             // Form18 opens on the item frame, whose list button is Command1.
             QWidget* w = shown<Form18>();
             click(w, "Command1");
             return w;
         },
         [](QWidget* w) { click(w, "Command1"); },
         [](QWidget* w) {
             // On the item frame Text2 holds the code and Text1 the description, with Add on
             // Command2.
             type(w, "Text2", QStringLiteral("X2"));
             type(w, "Text1", QStringLiteral("Mixer"));
             click(w, "Command2");
         }},
        {"ListView2", "c1", "dd", QStringLiteral("cannablise"),
         [] {
             // The three parts belong to item R1/"Radio", which is added first.
             QVERIFY(!masters::addCannibalisableItem(QStringLiteral("R1"), QStringLiteral("Radio")));
             for (const char* part : {"Fan", "Dial", "Knob"})
                 QVERIFY(!masters::addPart(QStringLiteral("R1"), QStringLiteral("Radio"), QLatin1String(part)));
         },
         [] {
             QWidget* w = shown<Form18>();
             // Option2 switches to the part frame, where code and description are chosen from
             // combos before Command3 lists that item's parts.
             click(w, "Option2");
             testing::pickFromList(child<QComboBox>(w, "Combo1"), QStringLiteral("R1"));
             testing::pickFromList(child<QComboBox>(w, "Combo2"), QStringLiteral("Radio"));
             click(w, "Command3");
             return w;
         },
         [](QWidget* w) { click(w, "Command3"); },
         [](QWidget* w) {
             // A part takes only its own name in Text3; code and description come from the combos
             // already chosen.
             type(w, "Text3", QStringLiteral("Speaker"));
             click(w, "Command4");
         }},
    };
    return lists;
}

// A stored row as texts, "-" for Null.
QStringList texts(const db::Row& row)
{
    QStringList out;
    for (const QVariant& v : row)
        out << (v.isNull() ? QStringLiteral("-") : v.toString());
    return out;
}

// Takes its argument by value and returns it sorted, for comparisons where the database gives rows
// in no fixed order.
QStringList sorted(QStringList s)
{
    s.sort();
    return s;
}

} // namespace

// The fixture fx is created anew for every case, so each case sees an empty database and an empty
// record of messages.
class MastersTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::Fixture> fx;

    // The one message a case expects, with its icon and title.
    void expectMessage(const QString& text, Icon icon, const QString& title = QStringLiteral("QUARVEL"))
    {
        // An empty text means that no message may have been shown at all; icon and title are then
        // not checked.
        if (text.isEmpty()) {
            QCOMPARE(fx->messages.texts(), QStringList());
            return;
        }
        // Exactly one message must have been shown; its icon and title are read from the last, and
        // only, entry.
        QCOMPARE(fx->messages.texts(), QStringList{text});
        QCOMPARE(fx->messages.shown.last().icon, icon);
        QCOMPARE(fx->messages.shown.last().title, title);
    }

private slots:
    // QtTest calls init before each test function and each data row, so every row starts from a
    // fresh database.
    void init() { fx = std::make_unique<testing::Fixture>(); }
    void cleanup()
    {
        // A prepared answer left over means a question the case expected was never asked.
        QVERIFY(fx->messages.unanswered.isEmpty());
        fx.reset();
    }

    // --- Supplier master -----------------------------------------------------------

    void supplierAdd_data()
    {
        // Columns of each row: the three boxes typed, the expected message with its icon and
        // title, and the number of stored suppliers afterwards.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("address1");
        QTest::addColumn<QString>("message");
        QTest::addColumn<Icon>("icon");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("suppliers");

        // One message covers a missing name, address or second line alike, with the Information
        // icon.
        const QString missing = QStringLiteral("Please Fill Supplier Name ID And ADDRESS");
        const QString inUse = QStringLiteral("Please use another name this is already use");
        // "ACME" is stored before each case.
        QTest::newRow("new supplier") << "O'Brien Traders"
                                      << "12 Dock Rd"
                                      << "Leeds"
                                      << "" << Icon::None << "" << 2;
        // A name of blanks only is refused as missing, as after trimming nothing is left.
        QTest::newRow("blank name") << "   "
                                    << "12 Dock Rd"
                                    << "Leeds" << missing << Icon::Information << "QUARVEL" << 1;
        QTest::newRow("no address") << "Bell"
                                    << ""
                                    << "Leeds" << missing << Icon::Information << "QUARVEL" << 1;
        QTest::newRow("no second line") << "Bell"
                                        << "12 Dock Rd"
                                        << "  " << missing << Icon::Information << "QUARVEL" << 1;
        // The name is seeded before each row, so adding it again is refused with the Error icon
        // and a different title from the other refusals.
        QTest::newRow("stored name") << "ACME"
                                     << "1 Way"
                                     << "York" << inUse << Icon::Error << "TESSOM" << 1;
        // Trailing blanks are trimmed before the duplicate check, so "ACME   " is refused like
        // "ACME".
        QTest::newRow("stored name, trailing blanks") << "ACME   "
                                                      << "1 Way"
                                                      << "York" << inUse << Icon::Error << "TESSOM" << 1;
        // Names are compared with their case, so "Acme" is stored beside "ACME" and the count
        // becomes 2.
        QTest::newRow("other case is another name") << "Acme"
                                                    << "1 Way"
                                                    << "York"
                                                    << "" << Icon::None << "" << 2;
        // Persian words are written with the zero-width non-joiner.
        QTest::newRow("Persian name") << QStringLiteral("\u0645\u06CC\u200C\u062E\u0648\u0627\u0647\u0645 Traders")
                                      << "1 Way"
                                      << "York"
                                      << "" << Icon::None << "" << 2;
        // The refusal names the box ("Name") and asks for the name to be typed again, with the
        // Information icon as for missing input.
        const QString hidden =
            QStringLiteral("Name holds a character that does not show (a tab, a control character "
                           "or an invisible formatting character). Please type it again without it.");
        // A joiner that joins nothing would make a second name that prints as the first.
        QTest::newRow("Latin name with a non-joiner") << QStringLiteral("ACME\u200C") << "1 Way"
                                                      << "York" << hidden << Icon::Information << "QUARVEL" << 1;
        // Unlike the row above, this name ends in the joiner and so is refused, though the same
        // joiner inside the name is accepted.
        QTest::newRow("Persian name ending in a non-joiner")
            << QStringLiteral("\u0645\u06CC\u200C\u062E\u0648\u0627\u0647\u0645\u200C") << "1 Way"
            << "York" << hidden << Icon::Information << "QUARVEL" << 1;
        // A trailing joiner is refused in this script too: a joiner at the end of a name joins
        // nothing.
        QTest::newRow("Hindi name ending in a joiner") << QStringLiteral("\u0915\u092E\u0932\u200D") << "1 Way"
                                                       << "York" << hidden << Icon::Information << "QUARVEL" << 1;
    }

    // The expected count includes the seeded supplier, so 2 means the typed one was stored and 1
    // means it was refused.
    void supplierAdd()
    {
        QFETCH(QString, name);
        QFETCH(QString, address);
        QFETCH(QString, address1);
        QFETCH(QString, message);
        QFETCH(Icon, icon);
        QFETCH(QString, title);
        QFETCH(int, suppliers);

        // Seeded with another address than the rows use, so the check on the address below can
        // only match a row this case stored.
        QVERIFY(!masters::addSupplier(QStringLiteral("ACME"), QStringLiteral("Old Rd"), QStringLiteral("Hull")));
        Window<Form17> w;
        type(w, "Text1", name);
        type(w, "Text3", address);
        type(w, "Text2", address1);
        // Command4 is Add; the boxes were filled key by key through type.
        click(w, "Command4");

        expectMessage(message, icon, title);
        QCOMPARE(count(QStringLiteral("suppliermaster")), suppliers);
        // A refusal for missing input keeps the boxes; an add or a duplicate empties them.
        const bool kept = icon == Icon::Information;
        QCOMPARE(box(w, "Text1")->text().trimmed(), kept ? name.trimmed() : QString());
        QCOMPARE(box(w, "Text2")->text().trimmed(), kept ? address1.trimmed() : QString());
        // When stored, the address is looked up under the trimmed name and must be the trimmed
        // address.
        if (suppliers == 2)
            QCOMPARE(value(QStringLiteral("SELECT address FROM suppliermaster WHERE sname = ?"), {name.trimmed()}),
                     QVariant(address.trimmed()));
    }

    void supplierListAndPopupDelete()
    {
        Window<Form17> w;
        // The name is typed with three trailing blanks to show they are trimmed before storing.
        type(w, "Text1", QStringLiteral("O'Brien Traders   "));
        type(w, "Text3", QStringLiteral("St. Mary's Rd"));
        type(w, "Text2", QStringLiteral("Leeds"));
        click(w, "Command4");
        // A second supplier stored without the window, so the list holds two rows from different
        // paths.
        QVERIFY(!masters::addSupplier(QStringLiteral("Bell"), QStringLiteral("1 Way"), QStringLiteral("York")));
        // A Null name and the text 'NULL' are written straight into the table; the listing below
        // expects neither to be shown.
        db::exec(QStringLiteral("INSERT INTO suppliermaster (sname, address) VALUES (NULL, 'x'), ('NULL', 'y')"));

        // Stored trimmed; an add does not fill the list, the list button does.
        QCOMPARE(value(QStringLiteral("SELECT length(sname) FROM suppliermaster WHERE address = ?"),
                       {QStringLiteral("St. Mary's Rd")})
                     .toInt(),
                 15);
        // Adding does not list: the list stays empty until its button is clicked.
        QVERIFY(listed(w, "ListView2").isEmpty());
        click(w, "Command3");
        // Sorted because the listing gives the rows in no fixed order.
        QCOMPARE(sorted(listed(w, "ListView2")),
                 (QStringList{"Bell|1 Way|York", "O'Brien Traders|St. Mary's Rd|Leeds"}));

        // The row index is looked up because the row order is not fixed.
        const int obrien = listed(w, "ListView2").indexOf(QStringLiteral("O'Brien Traders|St. Mary's Rd|Leeds"));
        // The deleted supplier is matched by its trimmed name, and Bell must survive.
        popupDelete(w, "ListView2", obrien, "sm1", "smaster1");
        QCOMPARE(
            count(QStringLiteral("suppliermaster"), QStringLiteral("sname = ?"), {QStringLiteral("O'Brien Traders")}),
            0);
        QCOMPARE(count(QStringLiteral("suppliermaster"), QStringLiteral("sname = 'Bell'")), 1);
        // No question, no report; the row leaves the list at once.
        expectMessage({}, Icon::None);
        // The row leaves the list at once, and listing again shows the same single row.
        QCOMPARE(listed(w, "ListView2"), QStringList{"Bell|1 Way|York"});
        click(w, "Command3");
        QCOMPARE(listed(w, "ListView2"), QStringList{"Bell|1 Way|York"});
    }

    // Every master list deletes only a row the clerk chose.
    void listsDeleteOnlyAChosenRow()
    {
        // Two rows per master: deleteTakesOnlyAChosenRow needs at least two, one to delete and one
        // that must stay.
        QVERIFY(!masters::addSupplier(QStringLiteral("Acme"), QStringLiteral("1 Way"), QStringLiteral("York")));
        QVERIFY(!masters::addSupplier(QStringLiteral("Bell"), QStringLiteral("2 Way"), QStringLiteral("Hull")));
        QVERIFY(!masters::addItemDescription(QStringLiteral("A1"), QStringLiteral("Bolt"), QStringLiteral("NOS")));
        QVERIFY(!masters::addItemDescription(QStringLiteral("A1"), QStringLiteral("Nut"), QStringLiteral("NOS")));
        QVERIFY(!masters::addSite({"S1", "Dock Rd", "Pune", "Ravi", "555", ""}));
        QVERIFY(!masters::addSite({"S2", "Hill Rd", "Goa", "Anu", "777", ""}));
        QVERIFY(!masters::addCannibalisableItem(QStringLiteral("R1"), QStringLiteral("Radio")));
        QVERIFY(!masters::addCannibalisableItem(QStringLiteral("T7"), QStringLiteral("Tuner")));
        // Both parts go under R1/"Radio", the item the part frame is set to below.
        QVERIFY(!masters::addPart(QStringLiteral("R1"), QStringLiteral("Radio"), QStringLiteral("Fan")));
        QVERIFY(!masters::addPart(QStringLiteral("R1"), QStringLiteral("Radio"), QStringLiteral("Dial")));

        {
            // Each window lives in its own block so it is deleted before the next one opens.
            Window<Form17> w;
            click(w, "Command3");
            deleteTakesOnlyAChosenRow(w, "ListView2", "sm1", "smaster1", QStringLiteral("suppliermaster"));
        }
        {
            Window<Form19> w;
            type(w, "Combo1", QStringLiteral("A1"));
            click(w, "Command3");
            deleteTakesOnlyAChosenRow(w, "ListView2", "c1a", "dda", QStringLiteral("itemdetailmaster"));
        }
        {
            Window<Form20> w;
            click(w, "Command3");
            deleteTakesOnlyAChosenRow(w, "ListView2", "c1b", "ddb", QStringLiteral("sitemaster"));
        }
        {
            // One Form18 covers two lists: first the item list on its item frame, then the part
            // list after Option2 and both picks.
            Window<Form18> w;
            click(w, "Command1");
            deleteTakesOnlyAChosenRow(w, "ListView1", "c1", "dd", QStringLiteral("cannablise1"));
            click(w, "Option2");
            auto* codes = child<QComboBox>(w, "Combo1");
            // The entries are chosen with the mouse through the combo's popup rather than by
            // setting the index.
            testing::pickWithMouse(codes, codes->findText(QStringLiteral("R1")));
            auto* descriptions = child<QComboBox>(w, "Combo2");
            testing::pickWithMouse(descriptions, descriptions->findText(QStringLiteral("Radio")));
            click(w, "Command3");
            deleteTakesOnlyAChosenRow(w, "ListView2", "c1", "dd", QStringLiteral("cannablise"));
        }
        // None of these deletes may show a message, either a question or a report.
        expectMessage({}, Icon::None);
    }

    // A Delete takes the row the clerk chose and leaves no other row chosen in its place:
    // a second Delete on the list's empty part takes nothing, nor does one after the list
    // is shown again, after a delete or after an add.
    void deleteLeavesNoRowChosen_data()
    {
        // The row's number is the index into masterLists(), which holds the list in that order.
        QTest::addColumn<int>("which");
        QTest::newRow("suppliers") << 0;
        QTest::newRow("item descriptions") << 1;
        QTest::newRow("sites") << 2;
        QTest::newRow("cannibalisable items") << 3;
        QTest::newRow("parts") << 4;
    }

    void deleteLeavesNoRowChosen()
    {
        QFETCH(int, which);
        // The list data is taken by reference from the static table, which lives for the whole
        // run.
        const MasterList& m = masterLists().at(which);
        m.seed();
        // QPointer so the scope guard deletes the window only if it still exists; the guard also
        // runs when a failing QVERIFY returns early.
        QPointer<QWidget> w = m.open();
        const auto close = qScopeGuard([&] { delete w.data(); });
        QVERIFY(testing::activate(w));
        auto* l = child<ui::ListView>(w, m.list);
        const QStringList rows = listed(w, m.list);
        QCOMPARE(rows.size(), 3);
        // Stricter than in deleteTakesOnlyAChosenRow: neither a selected row nor a current row may
        // be left.
        const auto noRowChosen = [l] { return l->selectedItems().isEmpty() && !l->currentItem(); };

        const QRect first = l->visualItemRect(l->topLevelItem(0));
        // Row 0 is clicked on its first cell, then deleted through the popup at the same row.
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, QPoint(first.left() + 10, first.center().y()));
        popupDelete(w, m.list, 0, m.menu, m.item);
        // The list must drop exactly row 0, keeping the other two in their order.
        QCOMPARE(listed(w, m.list), rows.mid(1));
        QCOMPARE(count(m.table), 2);
        QVERIFY(noRowChosen());

        // A second Delete on the empty part must take nothing: the deleted row leaves no other row
        // chosen in its place.
        popupDeleteOnEmptyPart(l, m.menu, m.item);
        QCOMPARE(count(m.table), 2);
        QCOMPARE(listed(w, m.list), rows.mid(1));

        // Listing again may give another order, hence the sorted compare, and must not choose a
        // row either.
        m.showList(w);
        QCOMPARE(sorted(listed(w, m.list)), sorted(rows.mid(1)));
        QVERIFY(noRowChosen());
        popupDeleteOnEmptyPart(l, m.menu, m.item);
        QCOMPARE(count(m.table), 2);

        // After adding a fourth row and listing again, three rows show; a Delete with nothing
        // chosen must keep all three stored.
        m.addOneMore(w);
        m.showList(w);
        QCOMPARE(l->count(), 3);
        QVERIFY(noRowChosen());
        popupDeleteOnEmptyPart(l, m.menu, m.item);
        QCOMPARE(count(m.table), 3);
        expectMessage({}, Icon::None);
    }

    // --- Item master -------------------------------------------------------------------

    void itemDescriptionAdd_data()
    {
        // Columns: the code, description and unit typed, the expected message and icon, and the
        // stored count of item descriptions.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("uom");
        QTest::addColumn<QString>("message");
        QTest::addColumn<Icon>("icon");
        QTest::addColumn<int>("rows");

        // One message covers a missing code, description or unit.
        const QString missing = QStringLiteral("Please Fill Item name , description & UOM");
        const QString inUse = QStringLiteral("Please use another discription this is already use");
        // A1 / "Bolt M8" / NOS is stored before each case.
        QTest::newRow("new description") << "A1"
                                         << "Washer 3/8\""
                                         << "NOS"
                                         << "" << Icon::None << 2;
        // Same code and description with another unit is stored, so a duplicate needs all three to
        // match.
        QTest::newRow("same item, other unit") << "A1"
                                               << "Bolt M8"
                                               << "KG"
                                               << "" << Icon::None << 2;
        // The same description under another code is stored too.
        QTest::newRow("same description, other code") << "B2"
                                                      << "Bolt M8"
                                                      << "NOS"
                                                      << "" << Icon::None << 2;
        // Trailing blanks are trimmed from description and unit before the duplicate check, so
        // this row matches the seeded one.
        QTest::newRow("same item and unit") << "A1"
                                            << "Bolt M8  "
                                            << "NOS " << inUse << Icon::Error << 1;
        // A code of blanks only counts as missing.
        QTest::newRow("no code") << "  "
                                 << "Bolt M8"
                                 << "NOS" << missing << Icon::Information << 1;
        QTest::newRow("no description") << "A1"
                                        << ""
                                        << "NOS" << missing << Icon::Information << 1;
        QTest::newRow("no unit") << "A1"
                                 << "Nut"
                                 << "   " << missing << Icon::Information << 1;
        // Hindi half forms and the Sinhala "Sri" are written with a zero-width joiner.
        QTest::newRow("Hindi half form") << "A1" << QStringLiteral("\u0915\u094D\u200D\u0937 Bolt") << "NOS"
                                         << "" << Icon::None << 2;
        QTest::newRow("Sinhala Sri") << "A1" << QStringLiteral("\u0DC1\u0DCA\u200D\u0DBB\u0DD3 Bolt") << "NOS"
                                     << "" << Icon::None << 2;
        // A zero-width space in a description is refused, with the message naming the
        // "Description" box.
        QTest::newRow("zero-width space") << "A1" << QStringLiteral("Bolt\u200BM8") << "NOS"
                                          << "Description holds a character that does not show (a tab, a control "
                                             "character or an invisible formatting character). Please type it again "
                                             "without it."
                                          << Icon::Information << 1;
        // A unit is a code: no joiner, even after a letter of a script that shapes with it.
        QTest::newRow("unit with a joiner") << "A1"
                                            << "Nut" << QStringLiteral("NOS\u200D")
                                            << "UOM holds a character that does not show (a tab, a control "
                                               "character or an invisible formatting character). Please type it "
                                               "again without it."
                                            << Icon::Information << 1;
        // Even in a script that shapes with the joiner, a unit holding one is refused.
        QTest::newRow("Hindi unit with a joiner")
            << "A1"
            << "Nut" << QStringLiteral("\u0915\u094D\u200D\u0937")
            << "UOM holds a character that does not show (a tab, a control character or an invisible formatting "
               "character). Please type it again without it."
            << Icon::Information << 1;
    }

    // The seeded A1/"Bolt M8"/NOS makes the expected count 2 when the typed entry is stored and 1
    // when it is refused.
    void itemDescriptionAdd()
    {
        QFETCH(QString, code);
        QFETCH(QString, description);
        QFETCH(QString, uom);
        QFETCH(QString, message);
        QFETCH(Icon, icon);
        QFETCH(int, rows);

        QVERIFY(!masters::addItemDescription(QStringLiteral("A1"), QStringLiteral("Bolt M8"), QStringLiteral("NOS")));
        Window<Form19> w;
        // The window opens on the description frame, and the option for the code frame is not
        // shown.
        QVERIFY(child<QRadioButton>(w, "Option2")->isChecked());
        QVERIFY(!child<QRadioButton>(w, "Option1")->isVisible());
        // The code is typed into the editable combo, through its line edit.
        type(w, "Combo1", code);
        type(w, "Text1", description);
        type(w, "Text3", uom);
        click(w, "Command4");

        expectMessage(message, icon);
        QCOMPARE(count(QStringLiteral("itemdetailmaster")), rows);
        // When stored, the row holds the trimmed code, description and unit, exactly once.
        if (rows == 2)
            QCOMPARE(count(QStringLiteral("itemdetailmaster"),
                           QStringLiteral("item_code = ? AND item_description = ? AND uom = ?"),
                           {code.trimmed(), description.trimmed(), uom.trimmed()}),
                     1);
        // Only an Information refusal keeps the description box; a store or an Error duplicate
        // empties it.
        const bool kept = icon == Icon::Information;
        QCOMPARE(box(w, "Text1")->text().trimmed(), kept ? description.trimmed() : QString());
        // The code stays for the next description of the same item.
        QCOMPARE(child<QComboBox>(w, "Combo1")->currentText(), code);
    }

    void itemDescriptionListAndPopupDelete()
    {
        // Four rows: two codes sharing a description and unit, one description in two units, and a
        // description with an apostrophe.
        for (const auto& [code, description, uom] : {std::tuple{"A1", "Bolt M8", "NOS"},
                                                     {"B2", "Bolt M8", "NOS"},
                                                     {"A1", "Bolt M8", "KG"},
                                                     {"A1", "Nut O'Neil", "NOS"}})
            QVERIFY(!masters::addItemDescription(QLatin1String(code), QLatin1String(description), QLatin1String(uom)));
        // Codes written straight into itemmaster, with the text 'NUll' and a Null; the combo below
        // lists only A1 and B2.
        db::exec(QStringLiteral("INSERT INTO itemmaster VALUES ('A1'), ('B2'), ('NUll'), (NULL)"));

        Window<Form19> w;
        // The first two entries are sorted before comparing because their order is not fixed; the
        // count then rules out any third entry.
        QCOMPARE(
            sorted(QStringList{child<QComboBox>(w, "Combo1")->itemText(0), child<QComboBox>(w, "Combo1")->itemText(1)}),
            (QStringList{"A1", "B2"}));
        QCOMPARE(child<QComboBox>(w, "Combo1")->count(), 2);

        // Listing with no code chosen is refused with a message and lists nothing.
        click(w, "Command3");
        expectMessage(QStringLiteral("Please select item code "), Icon::Information);
        QVERIFY(listed(w, "ListView2").isEmpty());
        // Cleared so that the expectMessage calls below see only messages shown after this point.
        fx->messages.clear();

        type(w, "Combo1", QStringLiteral("A1"));
        click(w, "Command3");
        const QStringList rows = listed(w, "ListView2");
        // Only A1's descriptions are listed, each with its unit.
        QCOMPARE(sorted(rows), (QStringList{"Bolt M8|KG", "Bolt M8|NOS", "Nut O'Neil|NOS"}));

        // All stored triples as "code|description|unit", sorted, so the whole table is checked
        // after each delete.
        const auto stored = [] {
            return sorted(db::column(QStringLiteral("SELECT item_code || '|' || item_description || '|' || uom "
                                                    "FROM itemdetailmaster")));
        };
        // The description goes with its unit from the code listed only: another code keeps
        // the same description and unit, and the same description in another unit stays.
        popupDelete(w, "ListView2", int(rows.indexOf(QStringLiteral("Bolt M8|NOS"))), "c1a", "dda");
        QCOMPARE(stored(), (QStringList{"A1|Bolt M8|KG", "A1|Nut O'Neil|NOS", "B2|Bolt M8|NOS"}));
        QCOMPARE(sorted(listed(w, "ListView2")), (QStringList{"Bolt M8|KG", "Nut O'Neil|NOS"}));
        // Another code put in the box, the list not viewed again: it still shows A1's.
        type(w, "Combo1", QStringLiteral("B2"));
        // The box now says B2, but the row deleted is A1's, the code that was listed.
        popupDelete(w, "ListView2", int(listed(w, "ListView2").indexOf(QStringLiteral("Nut O'Neil|NOS"))), "c1a",
                    "dda");
        QCOMPARE(stored(), (QStringList{"A1|Bolt M8|KG", "B2|Bolt M8|NOS"}));
        QCOMPARE(listed(w, "ListView2"), QStringList{"Bolt M8|KG"});
        expectMessage({}, Icon::None);

        // A code typed into the code box stays as typed, not completed to a longer code.
        QVERIFY(!masters::addItemCode(QStringLiteral("C10")));
        Window<Form19> again;
        // The window must be active for the focus set below to take effect.
        again->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(again));
        child<QComboBox>(again, "Combo1")->setFocus();
        // Keys go to the widget that really holds the focus, as a clerk's would, rather than
        // through type.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("C1"));
        QCOMPARE(child<QComboBox>(again, "Combo1")->currentText(), QStringLiteral("C1"));
        type(again, "Text1", QStringLiteral("Washer"));
        type(again, "Text3", QStringLiteral("NOS"));
        click(again, "Command4");
        // The description is stored under "C1" as typed, not under "C10".
        QCOMPARE(count(QStringLiteral("itemdetailmaster"),
                       QStringLiteral("item_code = 'C1' AND item_description = 'Washer'")),
                 1);
    }

    // Codes that print alike are one code: a code or name holding a control or invisible
    // character is refused, naming its box, and nothing is stored.
    void hiddenCharactersAreRefused()
    {
        // The one code that is stored; the descriptions below refer to it.
        QVERIFY(!masters::addItemCode(QStringLiteral("ABC")));
        const QString refused =
            QStringLiteral(" holds a character that does not show (a tab, a control character or an "
                           "invisible formatting character). Please type it again without it.");
        // Four codes each holding a hidden or control character; each refusal names the "Item
        // Code" box and uses the Information icon.
        for (const QString& code : {QStringLiteral("ABC\u200B"), QStringLiteral("\u202E") + QStringLiteral("CBA"),
                                    QStringLiteral("AB\u0007C"), QStringLiteral("A\tBC")}) {
            // A refused add gives a result with a value holding the icon and the text shown.
            const masters::AddResult r = masters::addItemCode(code);
            QCOMPARE(r.value().icon, ui::Icon::Information);
            QCOMPARE(r.value().text, QStringLiteral("Item Code") + refused);
        }
        // The same refusal applies to descriptions, naming the "Description" box.
        QCOMPARE(masters::addItemDescription(QStringLiteral("ABC"), QStringLiteral("Pipe\u00AD"), QStringLiteral("MTR"))
                     .value()
                     .text,
                 QStringLiteral("Description") + refused);
        // A supplier name beginning with an invisible character is refused, naming the "Name" box.
        QCOMPARE(
            masters::addSupplier(QStringLiteral("\uFEFFAcme"), QStringLiteral("a"), QStringLiteral("b")).value().text,
            QStringLiteral("Name") + refused);
        QCOMPARE(masters::addItemDescription(QStringLiteral("ABC"), QStringLiteral("Pipe\uFE0F"), QStringLiteral("MTR"))
                     .value()
                     .text,
                 QStringLiteral("Description") + refused);
        // A part name is refused too; its box is called "New Code" in the message.
        QCOMPARE(
            masters::addPart(QStringLiteral("ABC"), QStringLiteral("Pump"), QStringLiteral("Gear\uE000")).value().text,
            QStringLiteral("New Code") + refused);
        // The site's first address line is its name on gate passes and transfer notes.
        masters::Site site{QStringLiteral("S1"), QStringLiteral("Depot\u200B"), QStringLiteral("b"),
                           QStringLiteral("c"),  QStringLiteral("d"),           QString()};
        // The site's address is checked as well as its id, and the refusal names "Address".
        QCOMPARE(masters::addSite(site).value().text, QStringLiteral("Address") + refused);

        // A code takes only the ordinary space; a name may hold another.
        const QString otherSpace = QStringLiteral(
            " holds a space other than the ordinary one (a no-break, wide or thin space). Please type it "
            "again with ordinary spaces only.");
        // Each of the three spaces is refused in a code with the other-space message, not the
        // hidden-character one.
        for (const QString& code :
             {QStringLiteral("AB\u00A0C"), QStringLiteral("AB\u3000C"), QStringLiteral("AB\u200AC")})
            QCOMPARE(masters::addItemCode(code).value().text, QStringLiteral("Item Code") + otherSpace);
        // The address is reset to plain text so that only the id can be refused.
        site.id = QStringLiteral("S\u00A01");
        site.address = QStringLiteral("Depot");
        QCOMPARE(masters::addSite(site).value().text, QStringLiteral("Site ID") + otherSpace);
        // SSA ids, and below cannibalisable item codes, get the same other-space refusal.
        QCOMPARE(masters::addSsa(QStringLiteral("SSA\u202F1"), QStringLiteral("a")).value().text,
                 QStringLiteral("SSA ID") + otherSpace);
        QCOMPARE(masters::addCannibalisableItem(QStringLiteral("P\u00A01"), QStringLiteral("Pump")).value().text,
                 QStringLiteral("Item Code") + otherSpace);
        // A description, unlike a code, may hold a no-break space, and this one is stored.
        QVERIFY(!masters::addItemDescription(QStringLiteral("ABC"), QStringLiteral("Pipe\u00A0Long"),
                                             QStringLiteral("MTR")));

        // Only ABC and the one description were stored; every refusal above left its table
        // untouched.
        QCOMPARE(count(QStringLiteral("itemmaster")), 1);
        QCOMPARE(count(QStringLiteral("itemdetailmaster")), 1);
        for (const char* table : {"suppliermaster", "sitemaster", "ssamaster", "cannablise1", "cannablise"})
            QCOMPARE(count(QLatin1String(table)), 0);
        // Blanks and line breaks around a code are trimmed as before.
        QVERIFY(!masters::addItemCode(QStringLiteral("XYZ\t\n")));
    }

    void itemCodeFrame()
    {
        // Behind the option that is not offered: a code, and its delete that takes the
        // code's descriptions along.
        QCOMPARE(masters::addItemCode(QStringLiteral("  ")).value().text, QStringLiteral("Please Fill Item Name"));
        // Stored trimmed, so the exact same code after it is refused as a duplicate with the Error
        // icon.
        QVERIFY(!masters::addItemCode(QStringLiteral("O'K-1 ")));
        const masters::AddResult again = masters::addItemCode(QStringLiteral("O'K-1"));
        QCOMPARE(again.value().icon, ui::Icon::Error);
        QCOMPARE(again.value().text, QStringLiteral("Please use another name this is already use"));
        QVERIFY(!masters::addItemDescription(QStringLiteral("O'K-1"), QStringLiteral("Pipe"), QStringLiteral("MTR")));
        // A description is accepted under Z9 though Z9 was never stored as a code.
        QVERIFY(!masters::addItemDescription(QStringLiteral("Z9"), QStringLiteral("Pipe"), QStringLiteral("MTR")));
        // Only codes stored in itemmaster are listed, so Z9 does not appear.
        QCOMPARE(masters::listItemCodes(), masters::ListRows{QStringList{"O'K-1"}});

        // Deleting the code also deletes its descriptions; Z9's description stays, leaving one
        // row.
        masters::deleteItemCode(QStringLiteral("O'K-1"));
        QCOMPARE(count(QStringLiteral("itemmaster")), 0);
        QCOMPARE(count(QStringLiteral("itemdetailmaster")), 1);
    }

    // --- Site master ---------------------------------------------------------------------

    void siteAdd_data()
    {
        // The six site boxes in order: id, address, second line, contact name, contact number and
        // SSA id.
        QTest::addColumn<QStringList>("boxes"); // Text3 .. Text8
        QTest::addColumn<QString>("message");
        QTest::addColumn<Icon>("icon");
        QTest::addColumn<int>("sites");

        // One message for a missing id, address line, contact name or contact number; only the SSA
        // id may be empty.
        const QString missing = QStringLiteral("Please Fill SITE ID,ADDRESS ");
        // Site "S1" is stored before each case.
        QTest::newRow("with SSA id") << QStringList{"S'2", "Main Rd", "Pune", "Ravi", "555", "SSA9"} << "" << Icon::None
                                     << 2;
        QTest::newRow("without SSA id") << QStringList{"S2", "Main Rd", "Pune", "Ravi", "555", ""} << "" << Icon::None
                                        << 2;
        // A contact number of a single blank is missing input.
        QTest::newRow("no contact number")
            << QStringList{"S2", "Main Rd", "Pune", "Ravi", " ", "SSA9"} << missing << Icon::Information << 1;
        QTest::newRow("blank id") << QStringList{"   ", "Main Rd", "Pune", "Ravi", "555", ""} << missing
                                  << Icon::Information << 1;
        // A trailing blank is trimmed before the duplicate check against the seeded "S1".
        QTest::newRow("stored id") << QStringList{"S1 ", "Main Rd", "Pune", "Ravi", "555", ""}
                                   << "Please use another Site ID this is already use" << Icon::Error << 1;
        // Malayalam written with an old-style chillu needs a zero-width joiner; an id never
        // holds one.
        QTest::newRow("Malayalam address with an old-style chillu") << QStringList{
            "S2", QStringLiteral("\u0D15\u0D4A\u0D1A\u0D4D\u0D1A\u0D3F\u0D28\u0D4D\u200D Rd"), "Pune", "Ravi", "555",
            ""} << "" << Icon::None << 2;
        QTest::newRow("joiner in the id")
            << QStringList{QStringLiteral("S\u200D2"), "Main Rd", "Pune", "Ravi", "555", ""}
            << "Site ID holds a character that does not show (a tab, a control character or an invisible formatting "
               "character). Please type it again without it."
            << Icon::Information << 1;
    }

    // The seeded site makes the expected count 2 for an add and 1 for a refusal.
    void siteAdd()
    {
        QFETCH(QStringList, boxes);
        QFETCH(QString, message);
        QFETCH(Icon, icon);
        QFETCH(int, sites);

        QVERIFY(!masters::addSite({"S1", "a", "b", "c", "d", ""}));
        Window<Form20> w;
        const char* names[] = {"Text3", "Text4", "Text5", "Text6", "Text7", "Text8"};
        for (int i = 0; i < 6; ++i)
            type(w, names[i], boxes.at(i));
        click(w, "Command4");

        expectMessage(message, icon);
        QCOMPARE(count(QStringLiteral("sitemaster")), sites);
        const bool kept = icon == Icon::Information;
        // Only an Information refusal keeps the SSA id box; after an add or a duplicate it is
        // empty.
        QCOMPARE(box(w, "Text8")->text().trimmed(), kept ? boxes.at(5).trimmed() : QString());
        if (sites == 2) {
            // Columns read by position: 1 is the address, 4 the contact number, and 5 the SSA id,
            // stored as Null when the box was empty.
            const db::Row row =
                db::firstRow(QStringLiteral("SELECT * FROM sitemaster WHERE site_id = ?"), {boxes.at(0)});
            QCOMPARE(row.at(1).toString(), boxes.at(1));
            QCOMPARE(row.at(4).toString(), boxes.at(4));
            QCOMPARE(row.at(5).isNull(), boxes.at(5).isEmpty());
        }
    }

    void siteListAndPopupDelete()
    {
        QVERIFY(!masters::addSite({"O'Hara Yard", "Dock Rd", "Pune", "Ravi", "555", ""}));
        QVERIFY(!masters::addSite({"S2", "Hill Rd", "Goa", "Anu", "777", "SSA1"}));
        Window<Form20> w;
        click(w, "Command3");
        const QStringList rows = listed(w, "ListView2");
        // A site without an SSA id lists an empty last cell, hence the trailing '|'.
        QCOMPARE(sorted(rows), (QStringList{"O'Hara Yard|Dock Rd|Pune|Ravi|555|", "S2|Hill Rd|Goa|Anu|777|SSA1"}));

        // Delete removes that site from the table and its row from the list, with no question
        // asked.
        popupDelete(w, "ListView2", int(rows.indexOf(QStringLiteral("O'Hara Yard|Dock Rd|Pune|Ravi|555|"))), "c1b",
                    "ddb");
        QCOMPARE(count(QStringLiteral("sitemaster")), 1);
        QCOMPARE(listed(w, "ListView2"), QStringList{"S2|Hill Rd|Goa|Anu|777|SSA1"});
        expectMessage({}, Icon::None);
    }

    void ssaFrame()
    {
        // An address of a single blank is refused as missing.
        QCOMPARE(masters::addSsa(QStringLiteral("SSA1"), QStringLiteral(" ")).value().text,
                 QStringLiteral("Please Fill SSA ID And ADDRESS"));
        QVERIFY(!masters::addSsa(QStringLiteral("SSA'1"), QStringLiteral("Hill Rd")));
        // Trailing blanks are trimmed, so "SSA'1  " is a duplicate and refused with the Error
        // icon.
        QCOMPARE(masters::addSsa(QStringLiteral("SSA'1  "), QStringLiteral("x")).value().icon, ui::Icon::Error);
        // The list row holds the id and address of the one stored SSA.
        QCOMPARE(masters::listSsas(), masters::ListRows{(QStringList{"SSA'1", "Hill Rd"})});
        masters::deleteSsa(QStringLiteral("SSA'1"));
        QCOMPARE(count(QStringLiteral("ssamaster")), 0);
    }

    // --- Cannibalisation master ---------------------------------------------------------

    void cannibalisationAdd_data()
    {
        // partFrame picks between the item frame (code and description typed) and the part frame
        // (combos and a part name).
        QTest::addColumn<bool>("partFrame");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("part");
        QTest::addColumn<QString>("message");
        QTest::addColumn<Icon>("icon");
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("parts");

        // Duplicates of items and of parts share one message.
        const QString inUse = QStringLiteral("Please use another name this is already use");
        // Items R1/"Radio" and R1/"Radio Mk2" with the part "Fan" under R1/"Radio" are stored first.
        QTest::newRow("item, code never in stock") << false << "X'9"
                                                   << "Hand-made"
                                                   << ""
                                                   << "" << Icon::None << 3 << 1;
        // One code may carry several descriptions; each is another item.
        QTest::newRow("item, second description") << false << "R1"
                                                  << "Radio Mk3"
                                                  << ""
                                                  << "" << Icon::None << 3 << 1;
        // Trailing blanks on the description are trimmed, so this matches the stored "Radio".
        QTest::newRow("item stored") << false << "R1"
                                     << "Radio  "
                                     << "" << inUse << Icon::Error << 2 << 1;
        QTest::newRow("item without description")
            << false << "R1"
            << " "
            << ""
            << "Please Fill Item Name And Description" << Icon::Information << 2 << 1;
        QTest::newRow("part") << true << "R1"
                              << "Radio"
                              << "Speaker"
                              << "" << Icon::None << 2 << 2;
        // The stored part name with a trailing blank is a duplicate for its own item.
        QTest::newRow("part stored for the item") << true << "R1"
                                                  << "Radio"
                                                  << "Fan " << inUse << Icon::Error << 2 << 1;
        // The same part name is accepted under another description of the same code.
        QTest::newRow("part of another item") << true << "R1"
                                              << "Radio Mk2"
                                              << "Fan"
                                              << "" << Icon::None << 2 << 2;
        // An empty description leaves the description combo with no current entry, so the part add
        // is refused as missing input.
        QTest::newRow("part without description")
            << true << "R1"
            << ""
            << "Fan"
            << "Please Fill Item name , description & new item name" << Icon::Information << 2 << 1;
    }

    void cannibalisationAdd()
    {
        QFETCH(bool, partFrame);
        QFETCH(QString, code);
        QFETCH(QString, description);
        QFETCH(QString, part);
        QFETCH(QString, message);
        QFETCH(Icon, icon);
        QFETCH(int, items);
        QFETCH(int, parts);

        // Two items and one part stored before every row, giving the base counts of 2 and 1.
        QVERIFY(!masters::addCannibalisableItem(QStringLiteral("R1"), QStringLiteral("Radio")));
        QVERIFY(!masters::addCannibalisableItem(QStringLiteral("R1"), QStringLiteral("Radio Mk2")));
        QVERIFY(!masters::addPart(QStringLiteral("R1"), QStringLiteral("Radio"), QStringLiteral("Fan")));

        Window<Form18> w;
        if (!partFrame) {
            type(w, "Text2", code); // typed by hand, not picked
            type(w, "Text1", description);
            click(w, "Command2");
        } else {
            click(w, "Option2");
            auto* codes = child<QComboBox>(w, "Combo1");
            // findText gives -1 for a text not in the combo, and setCurrentIndex(-1) leaves no
            // entry chosen, which is how the row with an empty description reaches the refusal.
            codes->setCurrentIndex(codes->findText(code));
            auto* descriptions = child<QComboBox>(w, "Combo2");
            descriptions->setCurrentIndex(descriptions->findText(description));
            type(w, "Text3", part);
            click(w, "Command4");
            // The item stays chosen for its next part.
            QCOMPARE(codes->currentText(), code);
        }
        expectMessage(message, icon);
        QCOMPARE(count(QStringLiteral("cannablise1")), items);
        QCOMPARE(count(QStringLiteral("cannablise")), parts);
    }

    void cannibalisationPicksFromFreshStock()
    {
        // Fresh stock rows the pick lists are read from: R1 twice, an apostrophe code and the text
        // "null".
        for (const auto& [code, description] :
             {std::pair{"R1", "Radio"}, {"R1", "Radio Mk2"}, {"T'7", "Tuner"}, {"null", "x"}})
            testing::insertRow(QStringLiteral("stock_fresh"), {QLatin1String(code), QLatin1String(description)});
        // A stock row with a Null code; the code pick below lists only R1 and T'7.
        testing::insertRow(QStringLiteral("stock_fresh"), {QVariant(), QStringLiteral("y")});

        Window<Form18> w;
        auto* codePick = child<QComboBox>(w, "Combo3");
        auto* descriptionPick = child<QComboBox>(w, "Combo4");

        // No description list before a code.
        QTest::mouseDClick(box(w, "Text1"), Qt::LeftButton);
        expectMessage(QStringLiteral("Please Select Any Item First"), Icon::Information);
        QVERIFY(descriptionPick->isHidden());
        fx->messages.clear();

        // Leaving the code list without a choice empties the code box.
        type(w, "Text2", QStringLiteral("typed"));
        QTest::mouseDClick(box(w, "Text2"), Qt::LeftButton);
        QVERIFY(!codePick->isHidden());
        QStringList codes;
        for (int i = 0; i < codePick->count(); ++i)
            codes << codePick->itemText(i);
        // R1 appears once though it has two stock rows, and neither the Null code nor the text
        // "null" is offered.
        QCOMPARE(sorted(codes), (QStringList{"R1", "T'7"}));
        // Enter without a choice closes the pick and empties the code box.
        pressEnter(w, "Combo3");
        QVERIFY(codePick->isHidden());
        QCOMPARE(box(w, "Text2")->text(), QString());

        // Enter on the code box opens the pick again.
        pressEnter(w, "Text2");
        codePick->setCurrentIndex(codePick->findText(QStringLiteral("T'7")));
        pressEnter(w, "Combo3");
        QCOMPARE(box(w, "Text2")->text(), QStringLiteral("T'7"));

        // The description pick lists only the chosen code's descriptions: T'7 has one, "Tuner".
        pressEnter(w, "Text1");
        QVERIFY(!descriptionPick->isHidden());
        QCOMPARE(descriptionPick->count(), 1);
        QCOMPARE(descriptionPick->itemText(0), QStringLiteral("Tuner"));
        // A description typed into the pick is taken as well.
        type(w, "Combo4", QStringLiteral("Tuner (spare)"));
        pressEnter(w, "Combo4");
        QCOMPARE(box(w, "Text1")->text(), QStringLiteral("Tuner (spare)"));

        // The item is stored with the picked code and the typed description.
        click(w, "Command2");
        QCOMPARE(count(QStringLiteral("cannablise1"), QStringLiteral("item_code = ? AND item_description = ?"),
                       {QStringLiteral("T'7"), QStringLiteral("Tuner (spare)")}),
                 1);

        // A typed description that begins a longer stored one stays as typed.
        w->activateWindow();
        // The window is reactivated so the focus and key clicks below reach it.
        QVERIFY(QTest::qWaitForWindowActive(w));
        box(w, "Text2")->setFocus();
        pressEnter(w, "Text2");
        codePick->setCurrentIndex(codePick->findText(QStringLiteral("R1")));
        pressEnter(w, "Combo3");
        pressEnter(w, "Text1");
        // Enter on the description box moves the focus into the description pick.
        QCOMPARE(QApplication::focusWidget(), descriptionPick);
        // "Radio M" begins the stored "Radio Mk2", yet Enter must put exactly the typed text into
        // the box.
        QTest::keyClicks(descriptionPick, QStringLiteral("Radio M"));
        pressEnter(w, "Combo4");
        QCOMPARE(box(w, "Text1")->text(), QStringLiteral("Radio M"));
    }

    // On a freshly opened window the first click on a pick's arrow opens its list and
    // keeps the pick open; the entry picked there goes into the box on Enter, for the
    // code and for the description alike.
    void cannibalisationFirstDropDownKeepsThePick()
    {
        testing::insertRow(QStringLiteral("stock_fresh"), {QStringLiteral("R1"), QStringLiteral("Radio")});
        testing::insertRow(QStringLiteral("stock_fresh"), {QStringLiteral("T7"), QStringLiteral("Tuner")});
        Window<Form18> w;
        w->activateWindow();
        // The window must be active, as on first opening, for the first-click behaviour to be
        // tested.
        QVERIFY(QTest::qWaitForWindowActive(w));
        for (const auto& [boxName, pickName, want] :
             {std::tuple{"Text2", "Combo3", "T7"}, std::tuple{"Text1", "Combo4", "Tuner"}}) {
            auto* pick = child<QComboBox>(w, pickName);
            // A double click on the box shows its pick.
            QTest::mouseDClick(box(w, boxName), Qt::LeftButton);
            QVERIFY(!pick->isHidden());
            // Six pixels in from the right edge is over the combo's arrow, which opens its popup
            // list.
            QTest::mouseClick(pick, Qt::LeftButton, {}, QPoint(pick->width() - 6, pick->height() / 2));
            // QTRY_VERIFY waits until the popup list is shown.
            QTRY_VERIFY(pick->view()->isVisible());
            // Pending events are run so that any deferred hiding of the pick would already have
            // happened before the check.
            QApplication::processEvents();
            QVERIFY2(!pick->isHidden(), pickName);
            // End moves to the last entry, T7 for codes and the single "Tuner" for T7's
            // descriptions; Return chooses it and closes the popup.
            QTest::keyClick(pick->view(), Qt::Key_End);
            QTest::keyClick(pick->view(), Qt::Key_Return);
            QTRY_VERIFY(!pick->view()->isVisible());
            QApplication::processEvents();
            QVERIFY2(!pick->isHidden(), pickName);
            // Enter on the still visible pick hides it and puts the entry into its box.
            pressEnter(w, pickName);
            QVERIFY(pick->isHidden());
            QCOMPARE(box(w, boxName)->text(), QLatin1String(want));
        }
    }

    // An entry picked in a pick list, by mouse or by keyboard, and Add clicked at once:
    // the pick goes into its box before the add reads it.
    void cannibalisationAddTakesThePickJustMade_data()
    {
        QTest::addColumn<QString>("pick");
        // A code typed before the pick is replaced by the picked "T7"; for the description rows
        // "T7" stays as typed.
        QTest::addColumn<QString>("code"); // typed before the pick
        QTest::addColumn<QString>("description");
        // Whether the entry is picked through the popup with the mouse or with F4 and the arrow
        // keys.
        QTest::addColumn<bool>("byMouse");
        QTest::newRow("code by mouse") << "Combo3"
                                       << "R1"
                                       << "Tuner" << true;
        QTest::newRow("code by keyboard") << "Combo3"
                                          << "R1"
                                          << "Tuner" << false;
        QTest::newRow("description by mouse") << "Combo4"
                                              << "T7"
                                              << "Old" << true;
        QTest::newRow("description by keyboard") << "Combo4"
                                                 << "T7"
                                                 << "Old" << false;
    }

    void cannibalisationAddTakesThePickJustMade()
    {
        QFETCH(QString, pick);
        QFETCH(QString, code);
        QFETCH(QString, description);
        QFETCH(bool, byMouse);
        testing::insertRow(QStringLiteral("stock_fresh"), {QStringLiteral("R1"), QStringLiteral("Radio")});
        testing::insertRow(QStringLiteral("stock_fresh"), {QStringLiteral("T7"), QStringLiteral("Tuner")});

        Window<Form18> w;
        QVERIFY(testing::activate(w));
        type(w, "Text2", code);
        type(w, "Text1", description);
        // The code pick rows pick "T7" over a typed "R1"; the description rows pick "Tuner" over a
        // typed "Old".
        const bool codePick = pick == QLatin1String("Combo3");
        auto* list = child<QComboBox>(w, codePick ? "Combo3" : "Combo4");
        QTest::mouseDClick(box(w, codePick ? "Text2" : "Text1"), Qt::LeftButton);
        QVERIFY(!list->isHidden());
        // The picked entry's index, found by text; both stock rows make it present.
        const int entry = list->findText(codePick ? QStringLiteral("T7") : QStringLiteral("Tuner"));
        QVERIFY(entry >= 0);
        if (byMouse) {
            testing::pickWithMouse(list, entry);
        } else {
            // F4 opens the combo's popup list; Home then Down the entry's index lands on it, and
            // Return chooses it.
            QTest::keyClick(list, Qt::Key_F4);
            QTRY_VERIFY(list->view()->isVisible());
            QTest::keyClick(list->view(), Qt::Key_Home);
            for (int i = 0; i < entry; ++i)
                QTest::keyClick(list->view(), Qt::Key_Down);
            QTest::keyClick(list->view(), Qt::Key_Return);
            QTRY_VERIFY(!list->view()->isVisible());
        }
        // Add is clicked at once, with no Enter on the pick first.
        click(w, "Command2");
        expectMessage({}, Icon::None);
        // Exactly one row, T7/"Tuner", whichever box the pick was made in.
        QCOMPARE(db::rows(QStringLiteral("SELECT item_code, item_description FROM cannablise1")),
                 (std::vector<db::Row>{{QStringLiteral("T7"), QStringLiteral("Tuner")}}));
        // The pick closes once its entry is taken into the box.
        QVERIFY(list->isHidden());
    }

    // A part deleted from the list goes from the item the list shows (the one View List was
    // pressed for, whatever the boxes were changed to since); other items keep their parts
    // of the same name. An item goes with all its parts; the code's other description keeps
    // its own.
    void cannibalisationListsAndDeletes()
    {
        // All stored parts as "code|description|part", sorted.
        const auto stored = [] {
            return sorted(db::column(QStringLiteral("SELECT item_code || '|' || item_description || '|' || c_name "
                                                    "FROM cannablise")));
        };
        // One code with two descriptions, and below a part "FAN" under three different items.
        for (const auto& [code, description] :
             {std::pair{"CBL2", "CABLE ROLL"}, {"MOT1", "MOTOR ASSY"}, {"MOT1", "MOTOR ASSY MK2"}})
            QVERIFY(!masters::addCannibalisableItem(QLatin1String(code), QLatin1String(description)));
        for (const auto& [code, description, part] : {std::tuple{"CBL2", "CABLE ROLL", "FAN"},
                                                      {"MOT1", "MOTOR ASSY", "ROTOR"},
                                                      {"MOT1", "MOTOR ASSY", "STATOR"},
                                                      {"MOT1", "MOTOR ASSY", "FAN"},
                                                      {"MOT1", "MOTOR ASSY MK2", "FAN"}})
            QVERIFY(!masters::addPart(QLatin1String(code), QLatin1String(description), QLatin1String(part)));

        Window<Form18> w;
        click(w, "Option2");
        auto* codes = child<QComboBox>(w, "Combo1");
        codes->setCurrentIndex(codes->findText(QStringLiteral("MOT1")));
        // A code without a description is refused when listing parts, and nothing is listed.
        click(w, "Command3");
        expectMessage(QStringLiteral("Please select item code & description"), Icon::Information);
        QVERIFY(listed(w, "ListView2").isEmpty());
        fx->messages.clear();

        auto* descriptions = child<QComboBox>(w, "Combo2");
        descriptions->setCurrentIndex(descriptions->findText(QStringLiteral("MOTOR ASSY")));
        click(w, "Command3");
        QStringList parts = listed(w, "ListView2");
        QCOMPARE(sorted(parts), (QStringList{"FAN", "ROTOR", "STATOR"}));

        // FAN goes only from MOT1/"MOTOR ASSY": CBL2's and "MOTOR ASSY MK2"'s FAN stay.
        popupDelete(w, "ListView2", int(parts.indexOf(QStringLiteral("FAN"))), "c1", "dd");
        QCOMPARE(sorted(listed(w, "ListView2")), (QStringList{"ROTOR", "STATOR"}));
        QCOMPARE(stored(),
                 (QStringList{"CBL2|CABLE ROLL|FAN", "MOT1|MOTOR ASSY MK2|FAN", "MOT1|MOTOR ASSY|ROTOR",
                              "MOT1|MOTOR ASSY|STATOR"}));

        // Another description chosen, the list not viewed again: it still shows MOTOR ASSY.
        descriptions->setCurrentIndex(descriptions->findText(QStringLiteral("MOTOR ASSY MK2")));
        // The list still shows "MOTOR ASSY"'s parts, so STATOR is deleted from that item.
        parts = listed(w, "ListView2");
        popupDelete(w, "ListView2", int(parts.indexOf(QStringLiteral("STATOR"))), "c1", "dd");
        QCOMPARE(listed(w, "ListView2"), QStringList{"ROTOR"});
        QCOMPARE(stored(), (QStringList{"CBL2|CABLE ROLL|FAN", "MOT1|MOTOR ASSY MK2|FAN", "MOT1|MOTOR ASSY|ROTOR"}));

        // Back to the item frame, whose list and Delete work on ListView1.
        click(w, "Option1");
        click(w, "Command1");
        const QStringList items = listed(w, "ListView1");
        // Deleting the item takes its remaining part ROTOR with it; "MOTOR ASSY MK2" keeps its
        // FAN.
        popupDelete(w, "ListView1", int(items.indexOf(QStringLiteral("MOT1|MOTOR ASSY"))), "c1", "dd");
        QCOMPARE(sorted(listed(w, "ListView1")), (QStringList{"CBL2|CABLE ROLL", "MOT1|MOTOR ASSY MK2"}));
        QCOMPARE(stored(), (QStringList{"CBL2|CABLE ROLL|FAN", "MOT1|MOTOR ASSY MK2|FAN"}));
        expectMessage({}, Icon::None);
    }

    // --- Opening stock -----------------------------------------------------------------

    void openingChecks_data()
    {
        QTest::addColumn<QString>("option");
        // The boxes in the order used below: code, description, unit, quantity, unit price or OK
        // quantity, amount or faulty quantity, remarks.
        QTest::addColumn<QStringList>("boxes"); // Text1 Text2 Text7 Text3 Text4 Text5 Text6
        QTest::addColumn<QString>("message");

        // Rows for the fresh option, Option1.
        const auto fresh = [](const char* tag, QStringList b, const char* message) {
            QTest::newRow(tag) << "Option1" << b << QString::fromLatin1(message);
        };
        // The code is checked before the description, quantity and so on, so each row leaves only
        // one box in fault.
        fresh("fresh: blank item code", {"   ", "Bolt", "NOS", "3", "2", "6", ""}, "Please Fill Item Code");
        fresh("fresh: no description", {"A1", "", "NOS", "3", "2", "6", ""}, "Please Fill Item Description");
        fresh("fresh: no quantity", {"A1", "Bolt", "NOS", " ", "2", "6", ""}, "Please Fill Quantity");
        fresh("fresh: no unit price", {"A1", "Bolt", "NOS", "3", "", "6", ""}, "Please Fill Unit Price");
        fresh("fresh: no amount", {"A1", "Bolt", "NOS", "3", "2", "", ""}, "Please Fill Amount");
        fresh("fresh: no unit", {"A1", "Bolt", "", "3", "2", "6", ""}, "Please Fill UOM");
        fresh("fresh: zero quantity", {"A1", "Bolt", "NOS", "0", "2", "6", ""}, "Quantity Should Be More Than Zero");
        fresh("fresh: negative quantity", {"A1", "Bolt", "NOS", "-3", "2", "6", ""},
              "Quantity Should Be More Than Zero");
        // Quantities, prices and amounts are numbers in full, small enough to hold to the cent.
        fresh("fresh: quantity no number", {"A1", "Bolt", "NOS", "abc", "2", "6", ""}, "Please Fill Correct Quantity");
        // A thousands separator makes the quantity no number.
        fresh("fresh: quantity grouped", {"A1", "Bolt", "NOS", "1,000", "2", "6", ""}, "Please Fill Correct Quantity");
        fresh("fresh: price with a letter", {"A1", "Bolt", "NOS", "3", "5abc", "6", ""},
              "Please Fill Correct Unit Price");
        // 1e999 is beyond the range of a double, so it is refused as no number.
        fresh("fresh: amount beyond a double", {"A1", "Bolt", "NOS", "3", "2", "1e999", ""},
              "Please Fill Correct Amount");
        // 2e12 is above the 1e12 limit on a quantity.
        fresh("fresh: quantity above the limit", {"A1", "Bolt", "NOS", "2e12", "2", "6", ""},
              "Quantity Is Too Large (Above 1000000000000)");
        // 1e7 times 1e6 is 1e13, above the 1e12 limit, so the amount is refused although the typed
        // amount is 6.
        fresh("fresh: quantity times price above the limit", {"A1", "Bolt", "NOS", "1e7", "1e6", "6", ""},
              "Amount Is Too Large (Above 1000000000000)");
        // F.O.C, Option3, is checked like fresh.
        QTest::newRow("foc: no unit") << "Option3" << QStringList{"A1", "Bolt", "", "3", "2", "6", ""}
                                      << "Please Fill UOM";
        QTest::newRow("foc: zero quantity")
            << "Option3" << QStringList{"A1", "Bolt", "NOS", "0", "2", "6", ""} << "Quantity Should Be More Than Zero";
        // Rows for S.R.N., Option2, where the fourth, fifth and sixth boxes are total, OK and
        // faulty quantities.
        const auto srn = [](const char* tag, QStringList b, const char* message) {
            QTest::newRow(tag) << "Option2" << b << QString::fromLatin1(message);
        };
        srn("srn: no total", {"A1", "Bolt", "NOS", "", "2", "1", ""}, "Please Fill TOTAL Quantity");
        srn("srn: no OK qty", {"A1", "Bolt", "NOS", "3", "", "1", ""}, "Please Fill OK Qty.");
        srn("srn: no faulty qty", {"A1", "Bolt", "NOS", "3", "2", "", ""}, "Please Fill Faulty Qty.");
        // Total 0 is refused even though 0 + 0 adds up to it.
        srn("srn: zero total", {"A1", "Bolt", "NOS", "0", "0", "0", ""}, "Quantity Should Be More Than Zero");
        srn("srn: OK qty no number", {"A1", "Bolt", "NOS", "3", "2 1", "1", ""}, "Please Fill Correct OK Qty.");
        // 4 + -1 makes the total 3, yet the negative faulty quantity is refused first.
        srn("srn: negative faulty", {"A1", "Bolt", "NOS", "3", "4", "-1", ""}, "Quantity Should Not Be Negative");
        // 1 + 1 is 2, not the total 3.
        srn("srn: parts do not make the total", {"A1", "Bolt", "NOS", "3", "1", "1", ""},
            "OK Qty. And Faulty Qty. Should Add Up To TOTAL Quantity");

        // Codes and names hold only characters that show.
        const QString hidden = QStringLiteral(" holds a character that does not show (a tab, a control character or an "
                                              "invisible formatting character). Please type it again without it.");
        // Hidden characters, each put into each named box: 6 × 3 gives 18 rows.
        const struct {
            const char* name;
            QString text;
        } hiddenChars[] = {{"zero-width space", QStringLiteral("\u200B")},
                           {"NUL", QString(QChar(0))},
                           {"tab", QStringLiteral("\t")},
                           {"line feed", QStringLiteral("\n")},
                           {"right-to-left override", QStringLiteral("\u202E")},
                           {"variation selector", QStringLiteral("\uFE0F")}};
        const struct {
            int at;
            const char* caption;
        } named[] = {{0, "Item Code"}, {1, "Item Description"}, {2, "UOM"}};
        for (const auto& c : hiddenChars)
            for (const auto& b : named) {
                QStringList boxes{"A1", "Bolt", "NOS", "3", "2", "6", ""};
                // The character goes after the box's first character, so "A1" becomes "A", the
                // character, then "1".
                boxes[b.at] = boxes[b.at].left(1) + c.text + boxes[b.at].mid(1);
                QTest::addRow("fresh: %s in %s", c.name, b.caption)
                    << "Option1" << boxes << QLatin1String(b.caption) + hidden;
            }
        srn("srn: zero-width space in the unit", {"A1", "Bolt", "\u200B", "3", "2", "1", ""},
            "UOM holds a character that does not show (a tab, a control character or an invisible formatting "
            "character). Please type it again without it.");
        QTest::newRow("foc: tab in the code") << "Option3" << QStringList{"A\t1", "Bolt", "NOS", "3", "2", "6", ""}
                                              << QStringLiteral("Item Code") + hidden;
        const QString otherSpace = QStringLiteral(
            "Item Code holds a space other than the ordinary one (a no-break, wide or thin space). Please "
            "type it again with ordinary spaces only.");
        // The tag shows each space's code point in hex.
        for (const QString& space : {QStringLiteral("\u00A0"), QStringLiteral("\u3000"), QStringLiteral("\u200A")})
            QTest::addRow("fresh: U+%04X in the code", space.at(0).unicode())
                << "Option1" << QStringList{"A" + space + "1", "Bolt", "NOS", "3", "2", "6", ""} << otherSpace;
    }

    void openingChecks()
    {
        QFETCH(QString, option);
        QFETCH(QStringList, boxes);
        QFETCH(QString, message);

        // Command5 is NEW RECORD, which opens the boxes for entry; the option is clicked after it.
        Window<Form5> w;
        click(w, "Command5");
        click(w, qPrintable(option));
        const char* names[] = {"Text1", "Text2", "Text7", "Text3", "Text4", "Text5", "Text6"};
        // setText fills the boxes without moving the focus, so no amount is worked out over the
        // one given.
        for (int i = 0; i < 7; ++i)
            box(w, names[i])->setText(boxes.at(i));
        click(w, "Command4");

        expectMessage(message, Icon::Information);
        // A refused entry stores nothing in any of the four stock tables.
        for (const char* table : {"stock_fresh", "stock_srn", "srn_stock_faulty", "stock_foc"})
            QCOMPARE(count(QLatin1String(table)), 0);
        // Nothing on the window changes: still in entry, the boxes as typed.
        QVERIFY(child<QPushButton>(w, "Command4")->isEnabled());
        QCOMPARE(box(w, "Text2")->text(), boxes.at(1));
    }

    void openingFreshLotsAndMerge()
    {
        Window<Form5> w;
        QVERIFY(testing::activate(w));
        // Under the fresh option the fifth box is labelled Unit Price.
        QCOMPARE(child<QLabel>(w, "Label1")->text(), QStringLiteral("Unit Price"));
        // One record: NEW RECORD, the boxes typed, then a click on Unit Price and Tab into Amount,
        // which works the amount out before the remarks and SAVE RECORD.
        const auto enter = [&](const QString& code, const QString& quantity, const QString& price,
                               const QString& remarks) {
            click(w, "Command5");
            type(w, "Text1", code);
            type(w, "Text2", QStringLiteral("Bolt M8 "));
            type(w, "Text7", QStringLiteral("NOS"));
            type(w, "Text3", quantity);
            type(w, "Text4", price);
            QTest::mouseClick(box(w, "Text4"), Qt::LeftButton);
            QTest::keyClick(box(w, "Text4"), Qt::Key_Tab); // into Amount
            type(w, "Text6", remarks);
            click(w, "Command4");
        };

        // A new lot, its amount computed on entering the Amount box.
        enter(QStringLiteral("O'Brien-1"), QStringLiteral("3"), QStringLiteral("2.5"), QString());
        expectMessage({}, Icon::None);
        // The description is stored trimmed; 3 at 2.5 gives the amount 7.5, and the fixed "N/A"
        // and Nulls fill the other columns.
        QCOMPARE(texts(db::firstRow(QStringLiteral("SELECT * FROM stock_fresh"))),
                 (QStringList{"O'Brien-1", "Bolt M8", "-", "3", "-", "7.5", "2.5", "N/A", "-", "-", "NOS", "-", "-",
                              "-", "-"}));
        // Resting: boxes empty and closed, NEW RECORD open.
        QCOMPARE(box(w, "Text1")->text(), QString());
        // After a save the boxes are empty and disabled, NEW RECORD enabled and SAVE RECORD
        // disabled.
        QVERIFY(!box(w, "Text1")->isEnabled() && !box(w, "Text7")->isEnabled());
        QVERIFY(child<QPushButton>(w, "Command5")->isEnabled());
        QVERIFY(!child<QPushButton>(w, "Command4")->isEnabled());

        // Same item and price: merged on Yes ...
        fx->messages.answer(true);
        // 2.50 equals the stored 2.5, so the question comes; on Yes the lot becomes 3 + 2 = 5 at a
        // value of 7.5 + 5.0 = 12.5, and the new remarks are not stored.
        enter(QStringLiteral("O'Brien-1"), QStringLiteral("2"), QStringLiteral("2.50"), QStringLiteral("second"));
        QCOMPARE(fx->messages.texts(), QStringList{"SAME PRICE ITEM ALREADY PRESENT YOU WANT TO UPDATE"});
        QCOMPARE(fx->messages.shown.last().icon, Icon::None);
        QCOMPARE(fx->messages.shown.last().buttons, ui::Buttons::YesNo);
        QCOMPARE(count(QStringLiteral("stock_fresh")), 1);
        QCOMPARE(value(QStringLiteral("SELECT qty FROM stock_fresh")).toDouble(), 5.0);
        QCOMPARE(value(QStringLiteral("SELECT stock_value FROM stock_fresh")).toDouble(), 12.5);
        QVERIFY(value(QStringLiteral("SELECT stock_remarks FROM stock_fresh")).isNull());

        // ... nothing on No, yet the window rests ...
        fx->messages.clear();
        fx->messages.answer(false);
        // On No the lot stays at 5, and the window still rests with its boxes empty and closed.
        enter(QStringLiteral("O'Brien-1"), QStringLiteral("4"), QStringLiteral("2.5"), QString());
        QCOMPARE(value(QStringLiteral("SELECT qty FROM stock_fresh")).toDouble(), 5.0);
        QVERIFY(!box(w, "Text3")->isEnabled());
        QCOMPARE(box(w, "Text3")->text(), QString());

        // ... another price is another lot, and so is a price typed with three decimals,
        // which is stored rounded and so never matches again.
        fx->messages.clear();
        // 2.75 is another price, so a new lot is added without a question.
        enter(QStringLiteral("O'Brien-1"), QStringLiteral("1"), QStringLiteral("2.75"), QString());
        // 1.255 is stored as 1.26, so the second 1.255 does not match it, and no question is
        // shown.
        enter(QStringLiteral("O'Brien-1"), QStringLiteral("1"), QStringLiteral("1.255"), QString());
        enter(QStringLiteral("O'Brien-1"), QStringLiteral("1"), QStringLiteral("1.255"), QString());
        expectMessage({}, Icon::None);
        QCOMPARE(count(QStringLiteral("stock_fresh"), QStringLiteral("new_price = 1.26")), 2);
        // Four lots: the merged one, 2.75 and two at 1.26.
        QCOMPARE(count(QStringLiteral("stock_fresh")), 4);
    }

    // The amount is reckoned whenever the clerk moves into its box, unless S.R.N. is
    // chosen.
    void openingAmountBox()
    {
        Window<Form5> w;
        QVERIFY(testing::activate(w));
        click(w, "Command5");
        auto* amount = box(w, "Text5");
        // A click on Remarks first, so the click on Amount is a move into the box.
        const auto moveIntoAmount = [&] {
            QTest::mouseClick(box(w, "Text6"), Qt::LeftButton);
            QTest::mouseClick(amount, Qt::LeftButton);
        };
        // "3 kg" is typed as the quantity; the 7.50 further on shows that 3 is taken from it.
        type(w, "Text3", QStringLiteral("3 kg"));
        moveIntoAmount();
        // With no unit price nothing is worked out and the box stays empty.
        QCOMPARE(amount->text(), QString()); // no unit price yet
        type(w, "Text4", QStringLiteral("2.5"));
        moveIntoAmount();
        // 3 × 2.5 is shown with two decimals.
        QCOMPARE(amount->text(), QStringLiteral("7.50"));
        // Ctrl+A selects the worked-out amount so that 9 replaces it.
        QTest::keyClick(amount, Qt::Key_A, Qt::ControlModifier);
        type(w, "Text5", QStringLiteral("9"));
        // Under S.R.N. the boxes are relabelled, and moving into the fifth box leaves the typed 9.
        click(w, "Option2");
        QCOMPARE(child<QLabel>(w, "Label1")->text(), QStringLiteral("OK Qty."));
        QCOMPARE(child<QLabel>(w, "Label2")->text(), QStringLiteral("Faulty Qty."));
        moveIntoAmount();
        QCOMPARE(amount->text(), QStringLiteral("9"));
        // F.O.C lots carry a price and an amount like fresh ones.
        click(w, "Option3");
        QCOMPARE(child<QLabel>(w, "Label1")->text(), QStringLiteral("Unit Price"));
        moveIntoAmount();
        QCOMPARE(amount->text(), QStringLiteral("7.50"));
        // A quantity with an exponent is stored in full, so its amount counts it in full.
        box(w, "Text3")->clear();
        // 1E3 counts as 1000, so 1000 × 2.5 gives 2500.00.
        type(w, "Text3", QStringLiteral("1E3"));
        moveIntoAmount();
        QCOMPARE(amount->text(), QStringLiteral("2500.00"));
    }

    // Moving into Amount by Enter, Tab or Backtab reckons it; an amount typed over it
    // stays when the focus only comes back to the box (another window, a menu, a
    // refused save's message) and is the one stored.
    void openingTypedAmountStays()
    {
        Window<Form5> w;
        QVERIFY(testing::activate(w));
        click(w, "Command5");
        auto* amount = box(w, "Text5");
        type(w, "Text1", QStringLiteral("A1"));
        type(w, "Text2", QStringLiteral("Bolt"));
        type(w, "Text3", QStringLiteral("5"));
        type(w, "Text4", QStringLiteral("10"));
        // Each way into Amount must put the focus there with 5 × 10 shown as 50.00; 55 is then
        // typed over it.
        const auto typeOver = [&] {
            QCOMPARE(QApplication::focusWidget(), amount);
            QCOMPARE(amount->text(), QStringLiteral("50.00"));
            QTest::keyClick(amount, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(amount, QStringLiteral("55"));
            QCOMPARE(amount->text(), QStringLiteral("55"));
        };
        // Enter and Tab from Unit Price move forward into Amount, Backtab from Remarks moves back
        // into it.
        for (const auto& [from, key] : {std::pair{"Text4", Qt::Key_Return}, std::pair{"Text4", Qt::Key_Tab},
                                        std::pair{"Text6", Qt::Key_Backtab}}) {
            QTest::mouseClick(box(w, from), Qt::LeftButton);
            QTest::keyClick(box(w, from), key);
            typeOver();
        }

        // Focus returning from another window, or from a menu, must not work the amount out over
        // the typed 55.
        testing::visitAnotherWindow(w);
        QCOMPARE(QApplication::focusWidget(), amount);
        QCOMPARE(amount->text(), QStringLiteral("55"));
        testing::openAndCloseMenu(amount);
        QCOMPARE(QApplication::focusWidget(), amount);
        QCOMPARE(amount->text(), QStringLiteral("55"));
        {
            // While this object lives, a shown message takes the focus; its scope ends after the
            // refused save.
            testing::MessagesTakeTheFocus boxes(fx->messages);
            click(w, "Command4");
        }
        // The unit was never typed, so the save is refused, and the typed 55 survives the focus
        // coming back.
        expectMessage(QStringLiteral("Please Fill UOM"), Icon::Information);
        fx->messages.clear();
        QCOMPARE(amount->text(), QStringLiteral("55"));

        type(w, "Text7", QStringLiteral("NOS"));
        click(w, "Command4");
        expectMessage({}, Icon::None);
        // Once the unit is given, the typed 55 is the amount stored.
        QCOMPARE(value(QStringLiteral("SELECT stock_value FROM stock_fresh")).toDouble(), 55.0);
    }

    // An Amount the window worked out follows a later change of Quantity or Unit Price when
    // the record is saved; one the clerk typed is stored as typed. S.R.N. works nothing out:
    // its Faulty Qty. is stored as typed.
    void openingAmountOfTheQuantitySaved_data()
    {
        QTest::addColumn<QString>("option");
        // The three boxes typed: Quantity, Unit Price or OK Qty., and Amount, left as worked out
        // when empty.
        QTest::addColumn<QStringList>("typed"); // Quantity, Unit Price / OK Qty., Amount ("": worked out)
        QTest::addColumn<QString>("changed");   // the box gone back to
        QTest::addColumn<QString>("retyped");
        QTest::addColumn<QString>("stored"); // SQL
        QTest::addColumn<double>("value");
        const QString fresh = QStringLiteral("SELECT stock_value FROM stock_fresh");
        const QString foc = QStringLiteral("SELECT stock_value FROM stock_foc");
        // 10 × 7.5 gives 75 when entering Amount; quantity 12 before the save stores 12 × 7.5 =
        // 90.
        QTest::newRow("fresh, quantity") << "Option1" << QStringList{"10", "7.5", ""} << "Text3"
                                         << "12" << fresh << 90.0;
        // Unit price changed to 8 stores 10 × 8 = 80.
        QTest::newRow("fresh, unit price") << "Option1" << QStringList{"10", "7.5", ""} << "Text4"
                                           << "8" << fresh << 80.0;
        QTest::newRow("F.O.C, quantity") << "Option3" << QStringList{"10", "7.5", ""} << "Text3"
                                         << "12" << foc << 90.0;
        // 0.333 x 0.015015 is 0.004999995.
        QTest::newRow("fresh, to the cent once") << "Option1" << QStringList{"1", "0.015015", ""} << "Text3"
                                                 << "0.333" << fresh << 0.0;
        // A typed 70 stays 70 although the quantity later changes to 12.
        QTest::newRow("fresh, typed amount") << "Option1" << QStringList{"10", "7.5", "70"} << "Text3"
                                             << "12" << fresh << 70.0;
        QTest::newRow("F.O.C, typed amount") << "Option3" << QStringList{"10", "7.5", "70"} << "Text4"
                                             << "8" << foc << 70.0;
        // Total 10, OK 9, faulty 3, then OK retyped as 7: 7 + 3 = 10, so the save passes and the
        // faulty 3 is stored.
        QTest::newRow("S.R.N., faulty quantity") << "Option2" << QStringList{"10", "9", "3"} << "Text4"
                                                 << "7"
                                                 << "SELECT qty FROM srn_stock_faulty" << 3.0;
    }

    void openingAmountOfTheQuantitySaved()
    {
        QFETCH(QString, option);
        QFETCH(QStringList, typed);
        QFETCH(QString, changed);
        QFETCH(QString, retyped);
        QFETCH(QString, stored);
        QFETCH(double, value);

        Window<Form5> w;
        QVERIFY(testing::activate(w));
        click(w, "Command5");
        click(w, qPrintable(option));
        type(w, "Text1", QStringLiteral("CBL2"));
        type(w, "Text2", QStringLiteral("CABLE ROLL"));
        type(w, "Text7", QStringLiteral("MTR"));
        type(w, "Text3", typed.at(0));
        type(w, "Text4", typed.at(1));
        auto* amount = box(w, "Text5");
        // Tab from Unit Price moves into Amount, where the amount is worked out.
        QTest::mouseClick(box(w, "Text4"), Qt::LeftButton);
        QTest::keyClick(box(w, "Text4"), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), amount);
        if (!typed.at(2).isEmpty()) {
            QTest::keyClick(amount, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(amount, typed.at(2));
        }
        // Tab leaves Amount before the changed box is retyped.
        QTest::keyClick(amount, Qt::Key_Tab);

        // The changed box is clicked, its text selected and replaced, then the record saved.
        QLineEdit* back = box(w, qPrintable(changed));
        QTest::mouseClick(back, Qt::LeftButton);
        QTest::keyClick(back, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(back, retyped);
        click(w, "Command4");

        expectMessage({}, Icon::None);
        // The stored value is read with the SQL given in the row.
        QCOMPARE(testing::value(stored).toDouble(), value);
    }

    void openingEnterWalksTheBoxes()
    {
        Window<Form5> w;
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        // NEW RECORD opens the record at Item Code: what the clerk types next goes there.
        click(w, "Command5");
        // The keys go to whatever holds the focus; landing in Item Code proves NEW RECORD put the
        // focus there.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("A1"));
        QCOMPARE(box(w, "Text1")->text(), QStringLiteral("A1"));
        // The Enter order: description, unit, quantity, unit price, amount, remarks, then SAVE
        // RECORD.
        const char* chain[] = {"Text2", "Text7", "Text3", "Text4", "Text5", "Text6", "Command4"};
        for (const char* next : chain) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget()->objectName(), QLatin1String(next));
        }
        // Enter on the focused SAVE RECORD presses it, once.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        expectMessage(QStringLiteral("Please Fill Item Description"), Icon::Information);

        // A saved record rests the window; Enter on NEW RECORD opens the next at Item Code.
        fx->messages.clear();
        const char* rest[] = {"Text2", "Text7", "Text3", "Text4", "Text5"};
        const char* typed[] = {"Bolt", "NOS", "3", "2", "6"};
        // Filled with setText, leaving the focus on SAVE RECORD for the next Enter.
        for (int i = 0; i < 5; ++i)
            box(w, rest[i])->setText(QLatin1String(typed[i]));
        // Enter on SAVE RECORD saves this time, and the window rests.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        expectMessage({}, Icon::None);
        QCOMPARE(count(QStringLiteral("stock_fresh")), 1);
        // The focus is put on NEW RECORD by hand before pressing Enter there.
        child<QPushButton>(w, "Command5")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The next record opens at Item Code, where "B2" lands.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("B2"));
        QCOMPARE(box(w, "Text1")->text(), QStringLiteral("B2"));
    }

    // Another workstation holds the write lock past the busy wait: a master add or an
    // opening-stock save says that the entry is kept, and keeps it to be saved again.
    void busySavesKeepTheBoxes()
    {
        // The fixture's connection is closed and the database reopened with a short busy wait of
        // 50 ms, so a locked write gives up promptly.
        db::closeConnection();
        db::setBusyTimeout(50);
        QVERIFY(db::openAt(fx->database.path()));
        db::setBusyTimeout(15000);
        // A second connection to the same file, acting as the other workstation.
        testing::OtherWorkstation other(fx->database.path());
        const QString busy = QStringLiteral("The database is busy: another workstation is saving.\n"
                                            "Your entry is kept: save it again to store it.");

        Window<Form17> suppliers;
        type(suppliers, "Text1", QStringLiteral("Acme"));
        type(suppliers, "Text2", QStringLiteral("1 Road"));
        type(suppliers, "Text3", QStringLiteral("Town"));
        Window<Form5> opening;
        click(opening, "Command5");
        const char* names[] = {"Text1", "Text2", "Text7", "Text3", "Text4", "Text5"};
        const char* typed[] = {"A1", "Bolt", "NOS", "3", "2", "6"};
        for (int i = 0; i < 6; ++i)
            type(opening, names[i], QLatin1String(typed[i]));

        // BEGIN IMMEDIATE takes the SQLite write lock and keeps it until the ROLLBACK below.
        other.run(QStringLiteral("BEGIN IMMEDIATE"));
        // Each blocked save logs an "SQL failed" warning; ignoreMessage expects exactly one per
        // save, so it is set before each click.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("SQL failed")));
        click(suppliers, "Command4");
        expectMessage(busy, Icon::Error);
        fx->messages.clear();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("SQL failed")));
        click(opening, "Command4");
        expectMessage(busy, Icon::Error);
        // ROLLBACK releases the write lock.
        other.run(QStringLiteral("ROLLBACK"));

        // Both windows keep every box as typed, SAVE RECORD stays enabled, and neither table got a
        // row.
        QCOMPARE(box(suppliers, "Text1")->text(), QStringLiteral("Acme"));
        QCOMPARE(box(suppliers, "Text3")->text(), QStringLiteral("Town"));
        QCOMPARE(box(opening, "Text1")->text(), QStringLiteral("A1"));
        QCOMPARE(box(opening, "Text5")->text(), QStringLiteral("6"));
        QVERIFY(child<QPushButton>(opening, "Command4")->isEnabled());
        QCOMPARE(count(QStringLiteral("suppliermaster")), 0);
        QCOMPARE(count(QStringLiteral("stock_fresh")), 0);

        // Saved again once the other workstation is done.
        fx->messages.clear();
        // Saved again with the lock free, both entries are stored without a message.
        click(suppliers, "Command4");
        click(opening, "Command4");
        expectMessage({}, Icon::None);
        QCOMPARE(count(QStringLiteral("suppliermaster")), 1);
        QCOMPARE(count(QStringLiteral("stock_fresh")), 1);
    }

    void openingSrnLots()
    {
        Window<Form5> w;
        // One S.R.N. record: NEW RECORD, Option2, then total, OK and faulty quantities in the
        // three boxes.
        const auto enter = [&](const QString& total, const QString& ok, const QString& faulty, const QString& uom) {
            click(w, "Command5");
            click(w, "Option2");
            type(w, "Text1", QStringLiteral("R'1"));
            type(w, "Text2", QStringLiteral("Relay"));
            type(w, "Text7", uom);
            type(w, "Text3", total);
            type(w, "Text4", ok);
            type(w, "Text5", faulty);
            type(w, "Text6", QStringLiteral("from site"));
            click(w, "Command4");
        };

        // The OK part becomes an OK lot, the faulty part a faulty lot, without a note number;
        // an empty unit is accepted.
        enter(QStringLiteral("5"), QStringLiteral("3"), QStringLiteral("2"), QString());
        expectMessage({}, Icon::None);
        // The OK lot carries 3, srnno 0 and status "OK"; the empty unit is stored as Null.
        QCOMPARE(texts(db::firstRow(QStringLiteral("SELECT * FROM stock_srn"))),
                 (QStringList{"R'1", "Relay", "3", "from site", "-", "OK", "0", "-"}));
        QCOMPARE(texts(db::firstRow(QStringLiteral("SELECT * FROM srn_stock_faulty"))),
                 (QStringList{"R'1", "Relay", "2", "from site", "-", "FAULTY", "0", "-"}));

        // Any usable lot of the item brings the question, also one that a site return note
        // brought in; Yes then starts the opening lot of the unit typed and leaves the
        // note's lot alone.
        testing::insertRow(QStringLiteral("stock_srn"), {"R'1", "Relay", 7.0, QVariant(), "NOS", "OK", 12});
        fx->messages.answer(true);
        // That lot brings the question; on Yes, with no opening lot in NOS, a new one is added,
        // making three stock_srn rows.
        enter(QStringLiteral("4"), QStringLiteral("4"), QStringLiteral("0"), QStringLiteral("NOS"));
        QCOMPARE(fx->messages.texts(), QStringList{"SAME ITEM ALREADY PRESENT YOU WANT TO UPDATE"});
        QCOMPARE(fx->messages.shown.last().icon, Icon::None);
        QCOMPARE(count(QStringLiteral("stock_srn"), QStringLiteral("srnno = 0 AND uom = 'NOS'")), 1);
        QCOMPARE(count(QStringLiteral("stock_srn")), 3);
        // The faulty quantity was 0, so no faulty lot was added.
        QCOMPARE(count(QStringLiteral("srn_stock_faulty")), 1);

        // Yes adds each part to its opening lot, in one go.
        fx->messages.clear();
        fx->messages.answer(true);
        // 1 OK and 2 faulty are added to the opening lots: 3 + 1 = 4 and 2 + 2 = 4, and the note's
        // lot stays 7.
        enter(QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("2"), QString());
        QCOMPARE(fx->messages.texts(), QStringList{"SAME ITEM ALREADY PRESENT YOU WANT TO UPDATE"});
        QCOMPARE(value(QStringLiteral("SELECT qty FROM stock_srn WHERE srnno = 0 AND uom IS NULL")).toDouble(), 4.0);
        QCOMPARE(value(QStringLiteral("SELECT qty FROM srn_stock_faulty")).toDouble(), 4.0);
        QCOMPARE(value(QStringLiteral("SELECT qty FROM stock_srn WHERE srnno = 12")).toDouble(), 7.0);

        // A faulty part that is 0 at the stored scale is no part: no faulty lot of it.
        fx->messages.clear();
        fx->messages.answer(true);
        // The faulty part rounds to 0 at the stored scale, so only the BOX OK lot of 2 is added.
        enter(QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("0.0000000001"), QStringLiteral("BOX"));
        QCOMPARE(value(QStringLiteral("SELECT qty FROM stock_srn WHERE uom = 'BOX'")).toDouble(), 2.0);
        QCOMPARE(count(QStringLiteral("srn_stock_faulty")), 1);

        // A failure half-way leaves both lots as they were and the entry on the window.
        fx->messages.clear();
        fx->messages.answer(true);
        // The hook runs before each statement and throws on the faulty update, after the OK update
        // has gone through.
        db::setStatementHook([](const QString& sql) {
            if (sql.startsWith(QLatin1String("UPDATE srn_stock_faulty")))
                throw db::Error("disk full");
        });
        enter(QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("2"), QString());
        // The hook is removed before the checks below, whose own statements must run.
        db::setStatementHook({});
        QCOMPARE(fx->messages.shown.last().icon, Icon::Error);
        // Both opening lots are still 4: the OK update made before the failure did not stay.
        QCOMPARE(value(QStringLiteral("SELECT qty FROM stock_srn WHERE srnno = 0 AND uom IS NULL")).toDouble(), 4.0);
        QCOMPARE(value(QStringLiteral("SELECT qty FROM srn_stock_faulty")).toDouble(), 4.0);
        // The entry stays on the window with SAVE RECORD enabled, to be saved again.
        QCOMPARE(box(w, "Text5")->text(), QStringLiteral("2"));
        QVERIFY(child<QPushButton>(w, "Command4")->isEnabled());
    }

    void openingFocLots()
    {
        // Calls the opening-stock functions directly, without a window.
        masters::OpeningEntry e;
        e.kind = masters::OpeningKind::Foc;
        // The trailing blank is trimmed: the stored code is "F'1".
        e.itemCode = QStringLiteral("F'1 ");
        e.description = QStringLiteral("Cable");
        e.uom = QStringLiteral("MTR");
        e.quantity = QStringLiteral("10");
        e.priceOrOk = QStringLiteral("1.5");
        e.amountOrFaulty = QStringLiteral("15");
        e.remarks = QStringLiteral("gift");
        // An empty string means the entry passes every check.
        QCOMPARE(masters::checkOpening(e), QString());
        QVERIFY(!masters::matchingLotExists(e));
        // With merge false the entry is added as a new lot, with the same shape of row as fresh
        // stock and in stock_foc only.
        masters::saveOpening(e, false);
        QCOMPARE(texts(db::firstRow(QStringLiteral("SELECT * FROM stock_foc"))),
                 (QStringList{"F'1", "Cable", "-", "10", "-", "15", "1.5", "N/A", "gift", "-", "MTR", "-", "-"}));
        QCOMPARE(count(QStringLiteral("stock_fresh")), 0);

        QVERIFY(masters::matchingLotExists(e));
        // Merged: quantity 10 + 10 = 20 and value 15 + 15 = 30, still one lot.
        masters::saveOpening(e, true);
        QCOMPARE(count(QStringLiteral("stock_foc")), 1);
        QCOMPARE(value(QStringLiteral("SELECT qty FROM stock_foc")).toDouble(), 20.0);
        QCOMPARE(value(QStringLiteral("SELECT stock_value FROM stock_foc")).toDouble(), 30.0);

        // A lot issued away between the question and the save is added anew.
        db::exec(QStringLiteral("DELETE FROM stock_foc"));
        masters::saveOpening(e, true);
        QCOMPARE(value(QStringLiteral("SELECT qty FROM stock_foc")).toDouble(), 10.0);

        // Tenths added to the lot make the exact decimal: 10 + 0.1 + 0.2 is 10.3.
        for (const char* tenths : {"0.1", "0.2"}) {
            // Each tenth is saved as its own merge into the one lot.
            e.quantity = QString::fromLatin1(tenths);
            masters::saveOpening(e, true);
        }
        // Compared with == rather than a fuzzy compare, so the stored quantity must be exactly the
        // double read from 10.3.
        QVERIFY(value(QStringLiteral("SELECT qty FROM stock_foc")).toDouble() == 10.3);
    }
};

// Provides main: creates the application object and runs every private slot, feeding data rows to
// the cases that have them.
QTEST_MAIN(MastersTest)
#include "masters_test.moc"
