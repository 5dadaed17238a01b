// The purchase-order window driven as a clerk drives it: typing into its boxes,
// clicking and pressing Enter on the grid, working its cell editors and buttons.

#include "data/settings.h"
#include "data/sql.h"
#include "data/values.h"
#include "purchasing/purchase_order_window.h"
#include "tests/common/clerk_driver.h"
#include "tests/common/grid_driver.h"
#include "tests/common/test_support.h"
#include "ui/datebox.h"
#include "ui/flexgrid.h"
#include "ui/shell.h"

#include <QAbstractItemModelTester>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace purchasing;

namespace {

// The window's controls, found by the names the clerk's documents give them.
struct Controls {
    QWidget* w;
    QFrame* Frame3 = testing::child<QFrame>(w, "Frame3");
    QLineEdit* Text31 = testing::child<QLineEdit>(w, "Text31");         // order number of a new order
    QComboBox* Combo3 = testing::child<QComboBox>(w, "Combo3");         // order number in search mode
    ui::DateBox* Text3 = testing::child<ui::DateBox>(w, "Text3");       // order date
    QComboBox* Combo1 = testing::child<QComboBox>(w, "Combo1");         // currency
    QComboBox* Combo4 = testing::child<QComboBox>(w, "Combo4");         // supplier name
    QPlainTextEdit* Text1 = testing::child<QPlainTextEdit>(w, "Text1"); // supplier address
    QLineEdit* Text32 = testing::child<QLineEdit>(w, "Text32");         // total amount
    QLineEdit* Text33 = testing::child<QLineEdit>(w, "Text33");         // total value including taxes
    ui::FlexGrid* MSFlexGrid1 = testing::child<ui::FlexGrid>(w, "MSFlexGrid1");
    QComboBox* Combo2 = testing::child<QComboBox>(w, "Combo2");           // cell editor: item code
    QComboBox* Combo10 = testing::child<QComboBox>(w, "Combo10");         // cell editor: description
    QLineEdit* Text2 = testing::child<QLineEdit>(w, "Text2");             // cell editor: unit, quantity, price
    ui::DateBox* DTPicker2 = testing::child<ui::DateBox>(w, "DTPicker2"); // cell editor: need-by date
    QPushButton* Command21 = testing::child<QPushButton>(w, "Command21"); // Save
    QPushButton* Command3 = testing::child<QPushButton>(w, "Command3");   // Undo
    QPushButton* Command16 = testing::child<QPushButton>(w, "Command16"); // Add Record
    QPushButton* Command20 = testing::child<QPushButton>(w, "Command20"); // Edit
    QPushButton* Command18 = testing::child<QPushButton>(w, "Command18"); // Search / Undo Search
};

// The window, shown and active, closed with the test case; -> reaches its controls.
// Qt's model tester watches the grid's lines all along.
struct OpenWindow {
    QPointer<Form1> w = new Form1;
    Controls c{w};
    OrderLineModel* lines = dynamic_cast<OrderLineModel*>(c.MSFlexGrid1->lines());
    std::unique_ptr<QAbstractItemModelTester> tester;
    OpenWindow()
    {
        if (!lines)
            qFatal("the order grid shows no order lines");
        tester =
            std::make_unique<QAbstractItemModelTester>(lines, QAbstractItemModelTester::FailureReportingMode::QtTest);
        w->resize(1000, 720);
        w->show();
        QApplication::setActiveWindow(w);
    }
    ~OpenWindow()
    {
        tester.reset();
        delete w.data();
    }
    const Controls* operator->() const { return &c; }
};

using testing::cellCentre;
using testing::typeCell;

void click(ui::FlexGrid* g, int r, int c)
{
    testing::clickCell(g, r, c);
}

void doubleClick(ui::FlexGrid* g, int r, int c)
{
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, cellCentre(g, r, c));
}

// The grid's row menu, opened on a cell: "anr" adds a row, "dr" deletes the cell's row.
void rowMenu(ui::FlexGrid* g, int r, const char* action)
{
    click(g, r, 0);
    QTest::mousePress(g->viewport(), Qt::RightButton, {}, cellCentre(g, r, 0));
    ui::popups().menu(QStringLiteral("flex1"))->findChild<QAction*>(QLatin1String(action))->trigger();
}

// The clerk presses Search and types an order number into the order list.
void searchOrder(OpenWindow& w, const QString& order)
{
    QTest::mouseClick(w->Command18, Qt::LeftButton);
    QTest::mouseClick(w->Combo3->lineEdit(), Qt::LeftButton);
    QTest::keyClicks(w->Combo3, order);
}

QString shown(int y, int m, int d)
{
    return val::showDate(QDate(y, m, d));
}

// A day that no month has, written in the workstation's date form.
QString impossibleDate()
{
    return val::dateFormat()
        .replace(QStringLiteral("dd"), QStringLiteral("31"))
        .replace(QStringLiteral("MM"), QStringLiteral("02"))
        .replace(QStringLiteral("yyyy"), QStringLiteral("2026"));
}

using testing::pickWithMouse;

// Types `text` key by key as the keyboard sends it, characters beyond Latin-1 (a joiner)
// included.
void typeText(QWidget* box, const QString& text)
{
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

QString storedQty(const QString& order, const QString& code)
{
    return val::plain(testing::value(
        QStringLiteral("SELECT qty FROM order_detail WHERE order_no = ? AND item_code = ?"), {order, code}));
}

// The window active, Add Record clicked, order PO-9 of 15/03/2024 typed.
void startOrder(OpenWindow& w)
{
    QVERIFY(testing::activate(w.w));
    QTest::mouseClick(w->Command16, Qt::LeftButton);
    QTest::keyClicks(w->Text31, QStringLiteral("PO-9"));
    QTest::mouseClick(w->Text3, Qt::LeftButton);
    QTest::keyClicks(w->Text3, shown(2024, 3, 15));
}

} // namespace

class PurchaseOrderWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Save stores new orders only: it stays disabled at the start, in search mode and
    // after a load. Escape closes the item-code editor, the cell as it was. Enter on a
    // focused Add Record moves to the order number, as the window handles it.
    void saveOnlyForNewOrdersEscapeLeavesCellEnterOnAdd()
    {
        testing::Fixture f;
        OpenWindow w;
        ui::FlexGrid* g = w->MSFlexGrid1;
        QVERIFY(!w->Command21->isEnabled());
        QTest::mouseClick(w->Command18, Qt::LeftButton);
        QVERIFY(!w->Command21->isEnabled());
        QTest::mouseClick(w->Command18, Qt::LeftButton);

        QTest::mouseClick(w->Command16, Qt::LeftButton);
        QVERIFY(w->Command21->isEnabled());
        QTest::keyClicks(w->Text31, QStringLiteral("P1"));
        QTest::keyClicks(w->Text3, shown(2024, 3, 15));
        QTest::keyClicks(w->Combo4, QStringLiteral("SUPPLIER A"));
        click(g, 1, 0);
        QTest::keyClick(g, Qt::Key_Return);
        QTest::keyClicks(w->Combo2, QStringLiteral("AB"));
        QTest::keyClick(w->Combo2, Qt::Key_Escape);
        QCOMPARE(g->text(1, 0), QString());
        QTest::keyClick(g, Qt::Key_Return);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ABC"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(g->text(1, 0), QStringLiteral("ABC"));
        typeCell(g, 1, 1, QStringLiteral("Bolt"));
        typeCell(g, 1, 3, QStringLiteral("2"));
        typeCell(g, 1, 4, QStringLiteral("4"));
        click(g, 1, 5);
        QTest::mouseClick(w->Text32, Qt::LeftButton); // the totals
        QTest::mouseClick(w->Command21, Qt::LeftButton);
        QCOMPARE(f.messages.texts(), QStringList());
        QCOMPARE(testing::count(QStringLiteral("order_detail"), QStringLiteral("item_code = 'ABC'")), 1);

        // Saved: Enter on the focused Add Record goes to the order number; no new entry starts.
        w->Command16->setFocus();
        QTest::keyClick(w->Command16, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w->Text31);
        QVERIFY(w->Command16->isVisible() && !w->Command3->isVisible());

        // A load shows the order for Edit, never for Save.
        QTest::mouseClick(w->Command18, Qt::LeftButton);
        QTest::keyClicks(w->Combo3->lineEdit(), QStringLiteral("P1"));
        QCOMPARE(g->text(1, 0), QStringLiteral("ABC"));
        QVERIFY(w->Command20->isEnabled());
        QVERIFY(!w->Command21->isEnabled());
    }

    void enterNewOrder()
    {
        testing::Fixture f;
        testing::insertRow(QStringLiteral("stock_fresh"), {QStringLiteral("STK-9"), QStringLiteral("Stock nut")});
        OpenWindow w;
        ui::FlexGrid* g = w->MSFlexGrid1;
        QCOMPARE(g->rows(), 2);
        QCOMPARE(g->text(0, 5), QStringLiteral("AMOUNT"));
        QVERIFY(!w->Frame3->isEnabled());

        QTest::mouseClick(w->Command16, Qt::LeftButton);
        QVERIFY(w->Frame3->isEnabled());
        QVERIFY(w->Command3->isVisible() && !w->Command16->isVisible());
        QVERIFY(!w->Command18->isEnabled());
        QCOMPARE(QApplication::focusWidget(), w->Text31);

        QTest::keyClicks(w->Text31, QStringLiteral("PO'55"));
        QTest::mouseClick(w->Text3, Qt::LeftButton);
        QCOMPARE(w->Text3->text(), QString()); // the order date is not filled in on focus
        QTest::keyClicks(w->Text3, shown(2024, 3, 15));
        QTest::keyClick(w->Text3, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w->Combo1);
        QTest::keyClick(w->Combo1, '$');
        QCOMPARE(w->Combo1->currentText(), QStringLiteral("$"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("O'Brien & Sons"));
        QCOMPARE(w->Combo4->currentText(), QStringLiteral("O'Brien & Sons"));
        QTest::mouseClick(w->Text1->viewport(), Qt::LeftButton);
        QTest::keyClicks(w->Text1, QStringLiteral("Dock 4"));

        // First line by Enter on each cell; the editors open as wide as the cell.
        click(g, 1, 0);
        QTest::keyClick(g, Qt::Key_Return);
        QVERIFY(w->Combo2->isVisible());
        QCOMPARE(w->Combo2->width(), g->visualRect(g->cellIndex(1, 0)).width());
        QTest::keyClicks(w->Combo2, QStringLiteral("IC1"));
        QTest::keyClick(w->Combo2, Qt::Key_Return);
        QVERIFY(!w->Combo2->isVisible());
        typeCell(g, 1, 1, QStringLiteral("Bolt's head"));
        typeCell(g, 1, 2, QStringLiteral("NOS"));
        typeCell(g, 1, 3, QStringLiteral("2.5"));
        typeCell(g, 1, 4, QStringLiteral("4"));
        click(g, 1, 5);
        QCOMPARE(g->text(1, 5), QStringLiteral("10.00"));
        click(g, 1, 6);
        QTest::keyClick(g, Qt::Key_Return);
        QVERIFY(w->DTPicker2->isVisible());
        QTest::keyClick(w->DTPicker2, Qt::Key_Return);
        QCOMPARE(g->text(1, 6), val::today());

        // A second line through the grid popup, its code and description picked from
        // the lists that a double-click opens 3000 twips wide.
        QTest::mousePress(g->viewport(), Qt::RightButton, {}, cellCentre(g, 1, 0));
        ui::popups().menu(QStringLiteral("flex1"))->findChild<QAction*>(QStringLiteral("anr"))->trigger();
        QCOMPARE(g->rows(), 3);
        doubleClick(g, 2, 0);
        QVERIFY(w->Combo2->isVisible());
        QCOMPARE(w->Combo2->width(), ui::tw(3000));
        QCOMPARE(w->Combo2->currentText(), QString());
        QTest::keyClick(w->Combo2, Qt::Key_Down);
        QCOMPARE(g->text(2, 0), QStringLiteral("STK-9")); // a pick writes at once
        QVERIFY(w->Combo2->isVisible());
        doubleClick(g, 2, 1); // leaving the cell commits the code
        QVERIFY(!w->Combo2->isVisible());
        QVERIFY(w->Combo10->isVisible());
        QCOMPARE(w->Combo10->count(), 1);
        QCOMPARE(w->Combo10->currentText(), QString());
        QTest::keyClick(w->Combo10, Qt::Key_Down);
        QTest::keyClick(w->Combo10, Qt::Key_Return);
        QCOMPARE(g->text(2, 1), QStringLiteral("Stock nut"));
        typeCell(g, 2, 3, QStringLiteral("3"));
        typeCell(g, 2, 4, QStringLiteral("2"));
        QTest::keyClick(g, Qt::Key_Right);
        QTest::keyClick(g, Qt::Key_Return); // Enter on AMOUNT computes it
        QCOMPARE(g->text(2, 5), QStringLiteral("6.00"));

        QTest::mouseClick(w->Text32, Qt::LeftButton);
        QCOMPARE(w->Text32->text(), QStringLiteral("16.00"));
        QCOMPARE(w->Text33->text(), QStringLiteral("16.00"));
        w->Text33->selectAll();
        QTest::keyClicks(w->Text33, QStringLiteral("18.88"));

        QTest::mouseClick(w->Command21, Qt::LeftButton);
        QCOMPARE(f.messages.texts(), QStringList());

        const db::Row h = db::firstRow(QStringLiteral("SELECT * FROM porder"));
        QCOMPARE(h.value(0).toString(), QStringLiteral("PO'55"));
        QCOMPARE(h.value(1).toString(), QStringLiteral("O'Brien & Sons"));
        QCOMPARE(h.value(2).toString(), QStringLiteral("Dock 4"));
        QCOMPARE(h.value(3).toString(), QStringLiteral("2024-03-15"));
        QCOMPARE(h.value(4).toString(), QStringLiteral("$"));
        QCOMPARE(h.value(5).toDouble(), 16.0);
        QCOMPARE(h.value(6).toDouble(), 18.88);
        const auto lines = db::rows(QStringLiteral("SELECT * FROM order_detail ORDER BY rowid"));
        QCOMPARE(lines.size(), std::size_t(2));
        QCOMPARE(lines[0],
                 (db::Row{QStringLiteral("PO'55"), QStringLiteral("IC1"), QStringLiteral("Bolt's head"),
                          QStringLiteral("NOS"), 2.5, 4.0, 10.0, QDate::currentDate().toString(Qt::ISODate)}));
        QCOMPARE(lines[1].value(1).toString(), QStringLiteral("STK-9"));
        QCOMPARE(lines[1].value(6).toDouble(), 6.0);

        // Ready for the next order: emptied, but date and currency carry over.
        QVERIFY(!w->Command21->isEnabled());
        QVERIFY(w->Command16->isVisible() && !w->Command3->isVisible());
        QVERIFY(w->Command18->isEnabled());
        QVERIFY(w->Frame3->isEnabled());
        QCOMPARE(w->Text31->text(), QString());
        QCOMPARE(w->Combo4->currentText(), QString());
        QCOMPARE(w->Text32->text(), QString());
        QCOMPARE(g->rows(), 3);
        QCOMPARE(g->text(1, 0), QString());
        QCOMPARE(g->text(0, 0), QStringLiteral("ITEM CODE"));
        QCOMPARE(w->Text3->text(), shown(2024, 3, 15));
        QCOMPARE(w->Combo1->currentText(), QStringLiteral("$"));

        // The same number again is refused and the window keeps the order. A supplier
        // typed in full fills no address, one picked from the list does; a typed item
        // code stays as typed, not completed from the list.
        QTest::mouseClick(w->Command16, Qt::LeftButton);
        QTest::keyClicks(w->Text31, QStringLiteral("PO'55"));
        QTest::keyClicks(w->Combo4, QStringLiteral("O'Brien & Sons"));
        QTest::keyClick(w->Combo4, Qt::Key_Return);
        QCOMPARE(w->Text1->toPlainText(), QString());
        w->Combo4->setCurrentIndex(-1);
        QTest::keyClick(w->Combo4, Qt::Key_Down);
        QCOMPARE(w->Text1->toPlainText(), QStringLiteral("Dock 4"));
        w->Combo4->setCurrentIndex(-1);
        QTest::keyClicks(w->Combo4, QStringLiteral("Acme"));
        typeCell(g, 1, 0, QStringLiteral("STK"));
        typeCell(g, 1, 1, QStringLiteral("x"));
        typeCell(g, 1, 3, QStringLiteral("1"));
        typeCell(g, 1, 4, QStringLiteral("1"));
        w->Text32->setText(QStringLiteral("1.00"));
        w->Text33->setText(QStringLiteral("1.00"));
        QTest::mouseClick(w->Command21, Qt::LeftButton);
        QCOMPARE(f.messages.last(), QStringLiteral("Duplicate Order No. Please Fill Correct"));
        QCOMPARE(f.messages.lastIcon(), ui::Icon::Error);
        QCOMPARE(w->Text31->text(), QStringLiteral("PO'55"));
        QCOMPARE(g->text(1, 0), QStringLiteral("STK"));
        QVERIFY(w->Command21->isEnabled());
        QCOMPARE(testing::count(QStringLiteral("order_detail")), 2);
    }

    // Every keystroke in the order-number search box stays; "not found" only comes once
    // no stored number begins with the text typed so far.
    void searchBoxKeepsEveryKeystroke()
    {
        testing::Fixture f;
        testing::insertRow(QStringLiteral("porder"), {QStringLiteral("PO/2026/001"), QStringLiteral("Acme")});
        testing::insertRow(QStringLiteral("porder"), {QStringLiteral("PO/2026/0012"), QStringLiteral("Zed")});

        OpenWindow w;
        searchOrder(w, QStringLiteral("PO/2026/001"));
        QCOMPARE(f.messages.texts(), QStringList());
        QCOMPARE(w->Combo3->currentText(), QStringLiteral("PO/2026/001"));
        QCOMPARE(w->Combo4->currentText(), QStringLiteral("Acme"));

        QTest::keyClick(w->Combo3->lineEdit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w->Combo3, QStringLiteral("PO/2027"));
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("Order No. NOT FOUND ")});
        QCOMPARE(f.messages.lastIcon(), ui::Icon::Error);
        QCOMPARE(w->Combo3->currentText(), QStringLiteral("PO/2027"));
        QCOMPARE(w->Combo4->currentText(), QString());
    }

    void findEditAndRefuse()
    {
        testing::Fixture f;
        Order po;
        po.header = {QStringLiteral("PO-1"), QStringLiteral("Acme"),  QStringLiteral("1 Mill Road"), shown(2024, 3, 15),
                     QStringLiteral("Rs."),  QStringLiteral("10.00"), QStringLiteral("10.00")};
        po.lines = {{QStringLiteral("IC1"),
                     QStringLiteral("Bolt"),
                     QStringLiteral("NOS"),
                     QStringLiteral("2"),
                     QStringLiteral("4"),
                     QStringLiteral("8.00"),
                     {}},
                    {QStringLiteral("IC2"),
                     QStringLiteral("Nut"),
                     {},
                     QStringLiteral("1"),
                     QStringLiteral("2"),
                     QStringLiteral("2.00"),
                     {}}};
        QVERIFY(!saveNewOrder(po));
        // An order stored without date and currency.
        testing::insertRow(QStringLiteral("porder"), {QStringLiteral("N7"), QStringLiteral("Zed")});
        testing::insertRow(QStringLiteral("order_detail"), {QStringLiteral("N7"), QStringLiteral("Z1")});

        OpenWindow w;
        ui::FlexGrid* g = w->MSFlexGrid1;
        QTest::mouseClick(w->Command18, Qt::LeftButton);
        QCOMPARE(w->Command18->text(), QStringLiteral("Undo Search"));
        QVERIFY(w->Combo3->isVisible() && !w->Text31->isVisible());
        QCOMPARE(w->Combo3->count(), 2);

        // The order loads as its number is typed; its beginnings are not refused.
        QTest::mouseClick(w->Combo3->lineEdit(), Qt::LeftButton);
        QTest::keyClicks(w->Combo3, QStringLiteral("PO-1"));
        QCOMPARE(f.messages.texts(), QStringList());
        QVERIFY(w->Command20->isEnabled());
        QCOMPARE(w->Text3->text(), shown(2024, 3, 15));
        QCOMPARE(w->Combo1->currentText(), QStringLiteral("Rs."));
        QCOMPARE(w->Combo4->currentText(), QStringLiteral("Acme"));
        QCOMPARE(w->Text32->text(), QStringLiteral("10"));
        QCOMPARE(g->rows(), 4);
        QCOMPARE(g->text(2, 0), QStringLiteral("IC2"));
        QCOMPARE(g->text(2, 3), QStringLiteral("1"));

        // An order without date and currency does not show the last order's.
        f.messages.clear();
        QTest::keyClick(w->Combo3->lineEdit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w->Combo3, QStringLiteral("N7"));
        QCOMPARE(f.messages.texts(), QStringList());
        QCOMPARE(w->Combo4->currentText(), QStringLiteral("Zed"));
        QCOMPARE(w->Text3->text(), QString());
        QCOMPARE(w->Combo1->currentIndex(), -1);
        QCOMPARE(g->text(1, 0), QStringLiteral("Z1"));
        QCOMPARE(g->text(2, 0), QString());

        QTest::keyClick(w->Combo3->lineEdit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(w->Combo3->lineEdit(), Qt::Key_Backspace);
        QCOMPARE(f.messages.last(), QStringLiteral("Please Fill ORDER NO"));
        QCOMPARE(f.messages.lastIcon(), ui::Icon::Information);

        QTest::keyClicks(w->Combo3, QStringLiteral("PO-1"));
        typeCell(g, 2, 3, QStringLiteral("7"));
        click(g, 2, 5);
        QCOMPARE(g->text(2, 5), QStringLiteral("14.00"));

        // A failing database: a message, nothing changed, the window keeps the edit.
        f.messages.clear();
        db::setStatementHook([](const QString& sql) {
            if (sql.startsWith(QStringLiteral("INSERT INTO order_detail")))
                throw db::Error("disk full");
        });
        QTest::mouseClick(w->Command20, Qt::LeftButton);
        db::setStatementHook({});
        QVERIFY(f.messages.last().startsWith(QStringLiteral("Purchase Order Not Saved")));
        QCOMPARE(storedQty(QStringLiteral("PO-1"), QStringLiteral("IC2")), QStringLiteral("1"));
        QCOMPARE(g->text(2, 3), QStringLiteral("7"));
        QVERIFY(w->Command20->isEnabled());

        QTest::mouseClick(w->Command20, Qt::LeftButton);
        QCOMPARE(storedQty(QStringLiteral("PO-1"), QStringLiteral("IC2")), QStringLiteral("7"));
        QCOMPARE(testing::count(QStringLiteral("order_detail"), QStringLiteral("order_no = 'PO-1'")), 2);
        QCOMPARE(w->Command18->text(), QStringLiteral("Search"));
        QVERIFY(!w->Frame3->isEnabled());
        QVERIFY(!w->Command20->isEnabled() && !w->Command21->isEnabled());
        QVERIFY(w->Command16->isEnabled());
        QVERIFY(w->Text31->isVisible() && !w->Combo3->isVisible());

        // Once received against, the order cannot be edited.
        testing::insertRow(QStringLiteral("fresh_receipt"), {1, QStringLiteral("GE1"), 1, QStringLiteral("PO-1")});
        searchOrder(w, QStringLiteral("PO-1"));
        typeCell(g, 1, 3, QStringLiteral("99"));
        f.messages.clear();
        QTest::mouseClick(w->Command20, Qt::LeftButton);
        QCOMPARE(f.messages.texts(),
                 QStringList{QStringLiteral("Material Already Receipt Contact Administrator For Correction ")});
        QCOMPARE(f.messages.lastIcon(), ui::Icon::Error);
        QCOMPARE(storedQty(QStringLiteral("PO-1"), QStringLiteral("IC1")), QStringLiteral("2"));
        QVERIFY(w->Command20->isEnabled());
        QCOMPARE(w->Command18->text(), QStringLiteral("Undo Search"));

        // Undo Search empties the window, keeping its rows.
        const int rows = g->rows();
        QTest::mouseClick(w->Command18, Qt::LeftButton);
        QCOMPARE(g->text(1, 0), QString());
        QCOMPARE(g->rows(), rows);
        QVERIFY(!w->Command20->isEnabled());
    }

    // The grid's lines are order lines: a loaded order's lines whole, edited by the clerk,
    // moved up by a deleted row, joined by an added one, and saved as they stand.
    void gridLinesAreTheOrderLines()
    {
        testing::Fixture f;
        Order po;
        po.header = {QStringLiteral("PO-1"),  QStringLiteral("Acme"), {}, shown(2024, 3, 15), {},
                     QStringLiteral("10.00"), QStringLiteral("10.00")};
        po.lines = {{QStringLiteral("IC1"), QStringLiteral("Bolt"), QStringLiteral("NOS"), QStringLiteral("2"),
                     QStringLiteral("4"), QStringLiteral("8.00"), shown(2024, 4, 1)},
                    {QStringLiteral("IC2"),
                     QStringLiteral("Nut"),
                     {},
                     QStringLiteral("1"),
                     QStringLiteral("2"),
                     QStringLiteral("2.00"),
                     {}}};
        QVERIFY(!saveNewOrder(po));

        OpenWindow w;
        ui::FlexGrid* g = w->MSFlexGrid1;
        searchOrder(w, QStringLiteral("PO-1"));
        OrderLine ic1 = {QStringLiteral("IC1"), QStringLiteral("Bolt"), QStringLiteral("NOS"), QStringLiteral("2"),
                         QStringLiteral("4"),   QStringLiteral("8"),    shown(2024, 4, 1)};
        OrderLine ic2 = {QStringLiteral("IC2"), QStringLiteral("Nut"), {}, QStringLiteral("1"),
                         QStringLiteral("2"),   QStringLiteral("2"),   {}};
        ic1.amountAsStored = ic2.amountAsStored = true; // as the file holds them
        QCOMPARE(w.lines->allLines(), (QList<OrderLine>{ic1, ic2, {}}));
        QCOMPARE(g->text(1, 6), shown(2024, 4, 1));

        typeCell(g, 2, 3, QStringLiteral("5"));
        click(g, 2, 5);
        ic2.qty = QStringLiteral("5");
        ic2.amount = QStringLiteral("10.00");
        ic2.amountAsStored = false;
        QCOMPARE(w.lines->line(1), ic2);

        rowMenu(g, 1, "dr");
        QCOMPARE(w.lines->allLines(), (QList<OrderLine>{ic2, {}}));
        rowMenu(g, 2, "anr");
        QCOMPARE(w.lines->allLines(), (QList<OrderLine>{ic2, {}, {}}));
        QCOMPARE(g->rows(), 4);
        typeCell(g, 3, 0, QStringLiteral("IC3"));
        typeCell(g, 3, 1, QStringLiteral("Washer"));
        typeCell(g, 3, 3, QStringLiteral("3"));
        typeCell(g, 3, 4, QStringLiteral("1"));
        QCOMPARE(w.lines->line(2),
                 (OrderLine{QStringLiteral("IC3"),
                            QStringLiteral("Washer"),
                            {},
                            QStringLiteral("3"),
                            QStringLiteral("1"),
                            QStringLiteral("3.00"),
                            {}}));

        f.messages.clear();
        QTest::mouseClick(w->Command20, Qt::LeftButton);
        QCOMPARE(f.messages.texts(), QStringList());
        const auto stored = db::rows(QStringLiteral("SELECT item_code, qty, IFNULL(amount, 'none') "
                                                    "FROM order_detail WHERE order_no = 'PO-1' ORDER BY rowid"));
        QCOMPARE(stored, (std::vector<db::Row>{{QStringLiteral("IC2"), 5.0, 10.0}, {QStringLiteral("IC3"), 3.0, 3.0}}));
        // The window empties for the next search: as many lines, all empty.
        QCOMPARE(w.lines->allLines(), (QList<OrderLine>{{}, {}, {}}));
    }

    // A line's AMOUNT is its QTY times its PRICE, shown as soon as either is typed or
    // changed, with no click on AMOUNT, worked out exactly to the cent; Total Amount,
    // worked out when the clerk moves into it, adds those amounts, and Save stores them.
    void amountFollowsQtyAndPrice_data()
    {
        QTest::addColumn<QStringList>("steps"); // "QTY 5" typed into the cell; "AMOUNT" clicked
        QTest::addColumn<QString>("amount");
        QTest::newRow("qty, then price") << QStringList{"QTY 5", "PRICE 1000"} << "5000.00";
        QTest::newRow("price, then qty") << QStringList{"PRICE 1000", "QTY 5"} << "5000.00";
        QTest::newRow("qty changed after the amount was shown")
            << QStringList{"QTY 5", "PRICE 1000", "AMOUNT", "QTY 7"} << "7000.00";
        QTest::newRow("both changed, exact to the cent")
            << QStringList{"QTY 5", "PRICE 1000", "QTY 1", "PRICE 1.005"} << "1.01";
        // The price is typed into its editor and the clerk clicks Total Amount at once.
        QTest::newRow("price left in its editor") << QStringList{"QTY 5", "OPEN PRICE 1000"} << "5000.00";
    }

    void amountFollowsQtyAndPrice()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, amount);
        testing::Fixture f;
        OpenWindow w;
        ui::FlexGrid* g = w->MSFlexGrid1;
        startOrder(w);
        QTest::keyClicks(w->Combo4, QStringLiteral("Acme"));
        typeCell(g, 1, 0, QStringLiteral("IC1"));
        typeCell(g, 1, 1, QStringLiteral("Bolt"));
        for (const QString& step : steps) {
            const QString cell = step.section(QLatin1Char(' '), 0, 0);
            if (cell == QStringLiteral("AMOUNT")) {
                click(g, 1, 5);
            } else if (cell == QStringLiteral("OPEN")) {
                click(g, 1, 4);
                QTest::keyClick(g, Qt::Key_Return);
                QTest::keyClicks(QApplication::focusWidget(), step.section(QLatin1Char(' '), 2));
                break;
            } else
                typeCell(g, 1, cell == QStringLiteral("QTY") ? 3 : 4, step.section(QLatin1Char(' '), 1));
        }
        QTest::mouseClick(w->Text32, Qt::LeftButton);
        QCOMPARE(g->text(1, 5), amount);
        QCOMPARE(w->Text32->text(), amount);
        QCOMPARE(w->Text33->text(), amount);
        QTest::mouseClick(w->Command21, Qt::LeftButton);
        QCOMPARE(f.messages.texts(), QStringList());
        QCOMPARE(testing::value(QStringLiteral("SELECT amount FROM order_detail")).toDouble(), amount.toDouble());
        const db::Row totals = db::firstRow(QStringLiteral("SELECT total_value, total_value_inc_tax FROM porder"));
        QCOMPARE(totals, (db::Row{amount.toDouble(), amount.toDouble()}));
    }

    // A stored order shows its amounts as stored, and a line whose QTY and PRICE the
    // clerk leaves alone keeps its amount, counted and stored again as the file holds it
    // (empty, or stale from an earlier version). A changed QTY or PRICE works its line's
    // amount out again, and Total Amount counts the amounts shown.
    void storedOrderAmounts()
    {
        testing::Fixture f;
        testing::insertRow(QStringLiteral("porder"),
                           {QStringLiteral("PO-5"),
                            QStringLiteral("Acme"),
                            {},
                            QStringLiteral("2024-03-15"),
                            QStringLiteral("Rs."),
                            99.0,
                            99.0});
        testing::insertRow(
            QStringLiteral("order_detail"),
            {QStringLiteral("PO-5"), QStringLiteral("IC1"), QStringLiteral("Bolt"), {}, 5.0, 1000.0, {}});
        testing::insertRow(QStringLiteral("order_detail"),
                           {QStringLiteral("PO-5"), QStringLiteral("IC2"), QStringLiteral("Nut"), {}, 2.0, 3.0, 99.0});
        testing::insertRow(QStringLiteral("order_detail"),
                           {QStringLiteral("PO-5"), QStringLiteral("IC3"), QStringLiteral("Pin"), {}, 2.0, 4.0, 9.0});
        OpenWindow w;
        ui::FlexGrid* g = w->MSFlexGrid1;
        searchOrder(w, QStringLiteral("PO-5"));
        QCOMPARE(g->text(1, 5), QString());
        QCOMPARE(g->text(2, 5), QStringLiteral("99"));
        QCOMPARE(g->text(3, 5), QStringLiteral("9"));
        QCOMPARE(w->Text32->text(), QStringLiteral("99"));

        typeCell(g, 2, 3, QStringLiteral("4"));
        QCOMPARE(g->text(2, 5), QStringLiteral("12.00"));
        QCOMPARE(g->text(1, 5), QString());
        QTest::mouseClick(w->Text32, Qt::LeftButton);
        QCOMPARE(w->Text32->text(), QStringLiteral("21.00"));

        QTest::mouseClick(w->Command20, Qt::LeftButton);
        QCOMPARE(f.messages.texts(), QStringList());
        QCOMPARE(db::rows(QStringLiteral("SELECT item_code, IFNULL(amount, 'none') FROM order_detail ORDER BY rowid")),
                 (std::vector<db::Row>{{QStringLiteral("IC1"), QStringLiteral("none")},
                                       {QStringLiteral("IC2"), 12.0},
                                       {QStringLiteral("IC3"), 9.0}}));
        QCOMPARE(testing::value(QStringLiteral("SELECT total_value FROM porder")).toDouble(), 21.0);
    }

    // The need-by date editor's right-click menu acts on the clerk's text at the selection:
    // the editor stays open with the text, the cursor and the selection as the menu left
    // them, typing goes on there, and Enter writes the date made into the cell.
    void needByDateEditorKeepsTheTextThroughItsMenu_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("made");
        const QString date = shown(2026, 3, 14);
        QTest::newRow("cut") << "Cut" << QString() << QStringLiteral("14//2026") << 3 << QString() << "05"
                             << shown(2026, 5, 14);
        QTest::newRow("paste") << "Paste"
                               << "05" << shown(2026, 5, 14) << 5 << QString() << QString() << shown(2026, 5, 14);
        QTest::newRow("copy") << "Copy" << QString() << date << 5 << "03"
                              << "06" << shown(2026, 6, 14);
    }
    void needByDateEditorKeepsTheTextThroughItsMenu()
    {
        QFETCH(QString, entry);
        QFETCH(QString, clipboard);
        QFETCH(QString, after);
        QFETCH(int, cursor);
        QFETCH(QString, selected);
        QFETCH(QString, typed);
        QFETCH(QString, made);
        testing::Fixture f;
        OpenWindow w;
        ui::FlexGrid* g = w->MSFlexGrid1;
        QTest::mouseClick(w->Command16, Qt::LeftButton);
        typeCell(g, 1, 0, QStringLiteral("IC1"));
        click(g, 1, 6);
        QTest::keyClick(g, Qt::Key_Return);
        ui::DateBox* editor = w->DTPicker2;
        QVERIFY(editor->isVisible());
        QApplication::processEvents(); // the selection moving in queues is made before typing
        QCOMPARE(editor->selectedText(), editor->text());
        QTest::keyClicks(editor, shown(2026, 3, 14));
        QTest::keyClick(editor, Qt::Key_Home);
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(editor, Qt::Key_Right);
        QTest::keyClick(editor, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(editor, Qt::Key_Right, Qt::ShiftModifier);
        if (!clipboard.isEmpty())
            QGuiApplication::clipboard()->setText(clipboard);

        testing::pickFromContextMenu(editor, editor->rect().center(), entry);
        QApplication::processEvents(); // what the focus coming back queued
        QVERIFY(editor->isVisible());
        QVERIFY(editor->hasFocus());
        QCOMPARE(editor->text(), after);
        QCOMPARE(editor->cursorPosition(), cursor);
        QCOMPARE(editor->selectedText(), selected);
        if (entry != QLatin1String("Paste"))
            QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("03"));
        QTest::keyClicks(editor, typed);
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(g->text(1, 6), made);
        QVERIFY(f.messages.shown.isEmpty());
    }

    // The need-by date editor is a date box: a typed date is taken whole, an impossible
    // one is refused and never reaches the cell, and leaving the editor (a click on
    // another cell or box, Save) writes the date it shows, as Enter does. It shows
    // today's date at first, then the last date written.
    void needByDateEditorTakesTheTypedDate()
    {
        testing::Fixture f;
        OpenWindow w;
        ui::FlexGrid* g = w->MSFlexGrid1;
        QTest::mouseClick(w->Command16, Qt::LeftButton);
        QTest::keyClicks(w->Text31, QStringLiteral("P9"));
        QTest::keyClicks(w->Text3, shown(2026, 8, 1));
        QTest::keyClicks(w->Combo4, QStringLiteral("Acme"));
        rowMenu(g, 1, "anr");
        rowMenu(g, 2, "anr");
        for (int r = 1; r <= 3; ++r) {
            typeCell(g, r, 0, QStringLiteral("IC%1").arg(r));
            typeCell(g, r, 1, QStringLiteral("Bolt"));
            typeCell(g, r, 3, QStringLiteral("1"));
            typeCell(g, r, 4, QStringLiteral("2"));
        }

        // Typed whole, Enter.
        click(g, 1, 6);
        QTest::keyClick(g, Qt::Key_Return);
        QVERIFY(w->DTPicker2->isVisible());
        QCOMPARE(w->DTPicker2->text(), val::today());
        QTest::keyClicks(w->DTPicker2, shown(2026, 8, 15));
        QTest::keyClick(w->DTPicker2, Qt::Key_Return);
        QCOMPARE(g->text(1, 6), shown(2026, 8, 15));
        QVERIFY(!w->DTPicker2->isVisible());

        // An impossible date: told, the editor stays to be corrected, the cell stays empty.
        click(g, 2, 6);
        QTest::keyClick(g, Qt::Key_Return);
        QCOMPARE(w->DTPicker2->text(), shown(2026, 8, 15));
        QTest::keyClicks(w->DTPicker2, impossibleDate());
        QTest::keyClick(w->DTPicker2, Qt::Key_Return);
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("Please Fill Correct Date")});
        QCOMPARE(f.messages.lastIcon(), ui::Icon::Error);
        QVERIFY(w->DTPicker2->isVisible());
        QCOMPARE(g->text(2, 6), QString());
        // Corrected, then left by a click on another cell.
        w->DTPicker2->selectAll();
        QTest::keyClicks(w->DTPicker2, shown(2026, 9, 30));
        click(g, 2, 2);
        QCOMPARE(g->text(2, 6), shown(2026, 9, 30));
        QVERIFY(!w->DTPicker2->isVisible());

        // Opened and left untouched by a click on a box: the date it shows is written and
        // the focus goes back to the grid.
        click(g, 3, 6);
        QTest::keyClick(g, Qt::Key_Return);
        QCOMPARE(w->DTPicker2->text(), shown(2026, 9, 30));
        QTest::mouseClick(w->Text1->viewport(), Qt::LeftButton);
        QCOMPARE(g->text(3, 6), shown(2026, 9, 30));
        QCOMPARE(QApplication::focusWidget(), g);
        QTest::mouseClick(w->Text32, Qt::LeftButton); // the totals

        // Save with an impossible date open in the editor stores nothing; corrected, the
        // order is stored with the dates shown.
        f.messages.clear();
        click(g, 3, 6);
        QTest::keyClick(g, Qt::Key_Return);
        QTest::keyClicks(w->DTPicker2, impossibleDate());
        QTest::mouseClick(w->Command21, Qt::LeftButton);
        QTRY_COMPARE(f.messages.texts(), QStringList{QStringLiteral("Please Fill Correct Date")});
        QCOMPARE(testing::count(QStringLiteral("porder")), 0);
        QCOMPARE(g->text(3, 6), shown(2026, 9, 30));
        QTRY_COMPARE(QApplication::focusWidget(), w->DTPicker2);
        w->DTPicker2->selectAll();
        QTest::keyClicks(w->DTPicker2, shown(2026, 10, 2));
        QTest::mouseClick(w->Command21, Qt::LeftButton);
        QTRY_COMPARE(f.messages.texts(), QStringList{QStringLiteral("Please Fill Correct Date")});
        const auto stored = db::rows(QStringLiteral("SELECT need_by_date FROM order_detail ORDER BY rowid"));
        QCOMPARE(stored,
                 (std::vector<db::Row>{
                     {QStringLiteral("2026-08-15")}, {QStringLiteral("2026-09-30")}, {QStringLiteral("2026-10-02")}}));
    }

    // In a newly opened window, a description picked from the editor's list with the
    // mouse is written by the Enter that follows, wherever the focus went after the pick.
    void descriptionPickedWithMouseKeptByEnter()
    {
        testing::Fixture f;
        testing::insertRow(QStringLiteral("order_detail"),
                           {QStringLiteral("P0"), QStringLiteral("IC1"), QStringLiteral("Hex bolt")});
        OpenWindow w;
        ui::FlexGrid* g = w->MSFlexGrid1;
        QTest::mouseClick(w->Command16, Qt::LeftButton);
        typeCell(g, 1, 0, QStringLiteral("IC1"));
        click(g, 1, 1);
        QTest::keyClick(g, Qt::Key_Return);
        QVERIFY(w->Combo10->isVisible());
        QCOMPARE(w->Combo10->count(), 1);
        pickWithMouse(w->Combo10, 0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(g->text(1, 1), QStringLiteral("Hex bolt"));
        QVERIFY(!w->Combo10->isVisible());

        // The grid has the focus with the editor open (it hands the focus back): Enter
        // there writes what the editor shows, as Enter in it does.
        click(g, 1, 1);
        QTest::keyClick(g, Qt::Key_Return);
        QTest::keyClicks(w->Combo10, QStringLiteral("Nut"));
        g->setFocus();
        QTest::keyClick(g, Qt::Key_Return);
        QCOMPARE(g->text(1, 1), QStringLiteral("Nut"));
        QVERIFY(!w->Combo10->isVisible());
    }

    // The totals are reckoned when the clerk moves into Total Amount; a total typed over
    // them stays when the focus only comes back to the box (another window, a menu, a
    // refused save's message) and is the one stored.
    void typedTotalStaysWhenTheFocusComesBack()
    {
        testing::Fixture f;
        OpenWindow w;
        startOrder(w);
        ui::FlexGrid* g = w->MSFlexGrid1;
        typeCell(g, 1, 0, QStringLiteral("IC1"));
        typeCell(g, 1, 1, QStringLiteral("Bolt"));
        typeCell(g, 1, 3, QStringLiteral("13"));
        typeCell(g, 1, 4, QStringLiteral("100"));
        click(g, 1, 5);

        const auto typeTotal = [&] {
            QTest::mouseClick(w->Text32, Qt::LeftButton);
            QCOMPARE(w->Text32->text(), QStringLiteral("1300.00"));
            QCOMPARE(w->Text33->text(), QStringLiteral("1300.00"));
            QTest::keyClick(w->Text32, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(w->Text32, QStringLiteral("1400"));
        };
        const auto totalsKept = [&] {
            QCOMPARE(w->Text32->text(), QStringLiteral("1400"));
            QCOMPARE(w->Text33->text(), QStringLiteral("1300.00"));
        };
        typeTotal();
        testing::visitAnotherWindow(w.w);
        QCOMPARE(QApplication::focusWidget(), w->Text32);
        totalsKept();
        testing::openAndCloseMenu(w->Text32);
        QCOMPARE(QApplication::focusWidget(), w->Text32);
        totalsKept();
        {
            testing::MessagesTakeTheFocus boxes(f.messages);
            QTest::mouseClick(w->Command21, Qt::LeftButton);
        }
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("Please Fill Supplier Name")});
        totalsKept();

        // Moving into the box again reckons afresh.
        typeTotal();
        QTest::mouseClick(w->Combo4->lineEdit(), Qt::LeftButton);
        QTest::keyClicks(w->Combo4, QStringLiteral("Acme"));
        testing::visitAnotherWindow(w.w);
        QTest::mouseClick(w->Command21, Qt::LeftButton);
        QCOMPARE(f.messages.texts().size(), 1);
        const db::Row h = db::firstRow(QStringLiteral("SELECT total_value, total_value_inc_tax FROM porder"));
        QCOMPARE(h.value(0).toDouble(), 1400.0);
        QCOMPARE(h.value(1).toDouble(), 1300.0);
    }

    // The supplier and the item code picked from their lists with the mouse, Save
    // clicked at once: the order stores what was picked.
    void mousePicksAreStored()
    {
        testing::Fixture f;
        testing::insertRow(QStringLiteral("porder"),
                           {QStringLiteral("P0"), QStringLiteral("Acme"), QStringLiteral("Dock 4")});
        testing::insertRow(QStringLiteral("stock_fresh"), {QStringLiteral("STK-9"), QStringLiteral("Stock nut")});
        OpenWindow w;
        startOrder(w);
        ui::FlexGrid* g = w->MSFlexGrid1;
        pickWithMouse(w->Combo4, w->Combo4->findText(QStringLiteral("Acme")));
        QCOMPARE(w->Text1->toPlainText(), QStringLiteral("Dock 4"));
        typeCell(g, 1, 1, QStringLiteral("Nut"));
        typeCell(g, 1, 3, QStringLiteral("2"));
        typeCell(g, 1, 4, QStringLiteral("3"));
        click(g, 1, 5);
        QTest::mouseClick(w->Text32, Qt::LeftButton);
        click(g, 1, 0);
        QTest::keyClick(g, Qt::Key_Return);
        pickWithMouse(w->Combo2, w->Combo2->findText(QStringLiteral("STK-9")));
        QTest::mouseClick(w->Command21, Qt::LeftButton);
        QCOMPARE(f.messages.texts(), QStringList());
        QCOMPARE(testing::value(QStringLiteral("SELECT supplier_name FROM porder WHERE order_no = 'PO-9'")).toString(),
                 QStringLiteral("Acme"));
        QCOMPARE(
            testing::value(QStringLiteral("SELECT item_code FROM order_detail WHERE order_no = 'PO-9'")).toString(),
            QStringLiteral("STK-9"));
    }

    // A double-clicked QTY. editor opens empty; saved untouched, the quantity stays.
    void untouchedEditorKeepsTheQuantity()
    {
        testing::Fixture f;
        Order po;
        po.header = {QStringLiteral("PO-1"), QStringLiteral("Acme"), {}, shown(2024, 3, 15), {},
                     QStringLiteral("8.00"), QStringLiteral("8.00")};
        po.lines = {{QStringLiteral("IC1"),
                     QStringLiteral("Bolt"),
                     {},
                     QStringLiteral("2"),
                     QStringLiteral("4"),
                     QStringLiteral("8.00"),
                     {}}};
        QVERIFY(!saveNewOrder(po));

        OpenWindow w;
        ui::FlexGrid* g = w->MSFlexGrid1;
        searchOrder(w, QStringLiteral("PO-1"));
        QCOMPARE(g->text(1, 3), QStringLiteral("2"));
        doubleClick(g, 1, 3);
        QVERIFY(w->Text2->isVisible());
        QCOMPARE(w->Text2->text(), QString());
        f.messages.clear();
        QTest::mouseClick(w->Command20, Qt::LeftButton);
        QCOMPARE(f.messages.texts(), QStringList());
        QCOMPARE(storedQty(QStringLiteral("PO-1"), QStringLiteral("IC1")), QStringLiteral("2"));
    }

    // Under a date form with a two-digit year, the order date and a need-by date typed
    // short are stored in their own century and shown again as typed.
    void datesTypedWithATwoDigitYearKeepTheirCentury()
    {
        testing::Fixture f;
        settings::setValue(QStringLiteral("Display/DateFormat"), QStringLiteral("d/M/yy"));
        OpenWindow w;
        ui::FlexGrid* g = w->MSFlexGrid1;
        QTest::mouseClick(w->Command16, Qt::LeftButton);
        QTest::keyClicks(w->Text31, QStringLiteral("P26"));
        QTest::mouseClick(w->Text3, Qt::LeftButton);
        QTest::keyClicks(w->Text3, QStringLiteral("1/6/26"));
        QTest::keyClick(w->Text3, Qt::Key_Tab);
        QTest::keyClicks(w->Combo4, QStringLiteral("SUPPLIER A"));
        typeCell(g, 1, 0, QStringLiteral("IC1"));
        typeCell(g, 1, 1, QStringLiteral("Bolt"));
        typeCell(g, 1, 3, QStringLiteral("2"));
        typeCell(g, 1, 4, QStringLiteral("4"));
        click(g, 1, 6);
        QTest::keyClick(g, Qt::Key_Return);
        QVERIFY(w->DTPicker2->isVisible());
        QTest::keyClicks(w->DTPicker2, QStringLiteral("15/8/26"));
        QTest::keyClick(w->DTPicker2, Qt::Key_Return);
        QTest::mouseClick(w->Text32, Qt::LeftButton); // the totals
        QTest::mouseClick(w->Command21, Qt::LeftButton);
        QCOMPARE(f.messages.texts(), QStringList());
        QCOMPARE(testing::value(QStringLiteral("SELECT order_date FROM porder WHERE order_no = 'P26'")).toString(),
                 QStringLiteral("2026-06-01"));
        QCOMPARE(testing::value(QStringLiteral("SELECT need_by_date FROM order_detail")).toString(),
                 QStringLiteral("2026-08-15"));

        searchOrder(w, QStringLiteral("P26"));
        QCOMPARE(w->Text3->text(), QStringLiteral("1/6/26"));
        QCOMPARE(g->text(1, 6), QStringLiteral("15/8/26"));
    }

    // Both workstations found PO-1; the other one saved first. Edit is refused with the
    // window keeping what the clerk typed, and the order stays as the other one stored
    // it; looked up again, the change saves over the other one's.
    void editOfAStaleLookUpIsRefused()
    {
        testing::Fixture f;
        Order po;
        po.header = {QStringLiteral("PO-1"), QStringLiteral("Acme"), QStringLiteral("1 Mill Road"), shown(2024, 3, 15),
                     QStringLiteral("Rs."),  QStringLiteral("8.00"), QStringLiteral("8.00")};
        po.lines = {{QStringLiteral("IC1"),
                     QStringLiteral("Bolt"),
                     {},
                     QStringLiteral("2"),
                     QStringLiteral("4"),
                     QStringLiteral("8.00"),
                     {}}};
        QVERIFY(!saveNewOrder(po));
        OpenWindow w;
        ui::FlexGrid* g = w->MSFlexGrid1;
        searchOrder(w, QStringLiteral("PO-1"));
        testing::OtherWorkstation(f.database.path())
            .run(QStringLiteral("UPDATE porder SET supplier_address = 'B address'"));

        typeCell(g, 1, 3, QStringLiteral("3"));
        QTest::mouseClick(w->Command20, Qt::LeftButton);
        QCOMPARE(f.messages.texts(), QStringList{msg::ChangedElsewhere});
        QCOMPARE(f.messages.lastIcon(), ui::Icon::Error);
        QCOMPARE(storedQty(QStringLiteral("PO-1"), QStringLiteral("IC1")), QStringLiteral("2"));
        QCOMPARE(testing::value(QStringLiteral("SELECT supplier_address FROM porder")).toString(),
                 QStringLiteral("B address"));
        QCOMPARE(g->text(1, 3), QStringLiteral("3"));
        QVERIFY(w->Command20->isEnabled());

        f.messages.clear();
        QTest::keyClick(w->Combo3->lineEdit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w->Combo3, QStringLiteral("PO-1"));
        QCOMPARE(w->Text1->toPlainText(), QStringLiteral("B address"));
        typeCell(g, 1, 3, QStringLiteral("3"));
        QTest::mouseClick(w->Command20, Qt::LeftButton);
        QCOMPARE(f.messages.texts(), QStringList());
        QCOMPARE(storedQty(QStringLiteral("PO-1"), QStringLiteral("IC1")), QStringLiteral("3"));
        QCOMPARE(testing::value(QStringLiteral("SELECT supplier_address FROM porder")).toString(),
                 QStringLiteral("B address"));
    }

    // The need-by date editor opened on a stored line's date shows that date, and leaving
    // it unchanged however the clerk does keeps it; on an empty cell it still shows the
    // last date the clerk wrote (today's, none written).
    void passingThroughAStoredNeedByDateKeepsIt_data()
    {
        QTest::addColumn<QString>("leave");
        for (const char* leave : {"Tab", "Enter", "another cell", "a box"})
            QTest::newRow(leave) << QString::fromLatin1(leave);
    }

    void passingThroughAStoredNeedByDateKeepsIt()
    {
        QFETCH(QString, leave);
        testing::Fixture f;
        testing::insertRow(QStringLiteral("porder"),
                           {QStringLiteral("PO-101"),
                            QStringLiteral("Acme"),
                            {},
                            QStringLiteral("2026-03-01"),
                            QStringLiteral("Rs."),
                            20.0,
                            20.0});
        testing::insertRow(QStringLiteral("order_detail"),
                           {QStringLiteral("PO-101"),
                            QStringLiteral("IC1"),
                            QStringLiteral("Bolt"),
                            {},
                            2.0,
                            4.0,
                            8.0,
                            QStringLiteral("2026-12-05")});
        testing::insertRow(
            QStringLiteral("order_detail"),
            {QStringLiteral("PO-101"), QStringLiteral("IC2"), QStringLiteral("Nut"), {}, 1.0, 12.0, 12.0, {}});
        OpenWindow w;
        ui::FlexGrid* g = w->MSFlexGrid1;
        searchOrder(w, QStringLiteral("PO-101"));
        doubleClick(g, 1, 6);
        QVERIFY(w->DTPicker2->isVisible());
        QCOMPARE(w->DTPicker2->text(), shown(2026, 12, 5));
        if (leave == QStringLiteral("Tab"))
            QTest::keyClick(w->DTPicker2, Qt::Key_Tab);
        else if (leave == QStringLiteral("Enter"))
            QTest::keyClick(w->DTPicker2, Qt::Key_Return);
        else if (leave == QStringLiteral("another cell"))
            click(g, 1, 2);
        else
            QTest::mouseClick(w->Text1->viewport(), Qt::LeftButton);
        QVERIFY(!w->DTPicker2->isVisible());
        QCOMPARE(g->text(1, 6), shown(2026, 12, 5));

        doubleClick(g, 2, 6);
        QCOMPARE(w->DTPicker2->text(), val::today());
        QTest::keyClick(w->DTPicker2, Qt::Key_Escape);
        QTest::mouseClick(w->Command20, Qt::LeftButton);
        QCOMPARE(f.messages.texts(), QStringList());
        QCOMPARE(db::rows(QStringLiteral("SELECT item_code, IFNULL(need_by_date, 'none') FROM order_detail "
                                         "ORDER BY rowid")),
                 (std::vector<db::Row>{{QStringLiteral("IC1"), QStringLiteral("2026-12-05")},
                                       {QStringLiteral("IC2"), QStringLiteral("none")}}));
    }

    // The order date carries over from one new order to the next only when it is a date:
    // a text that is no date goes with the entry Undo drops, without a message.
    void undoDropsAnOrderDateThatIsNoDate_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("next");
        QTest::newRow("impossible date") << impossibleDate() << QString();
        QTest::newRow("part of a date") << QStringLiteral("31/") << QString();
        QTest::newRow("a date") << shown(2024, 3, 15) << shown(2024, 3, 15);
    }

    void undoDropsAnOrderDateThatIsNoDate()
    {
        QFETCH(QString, typed);
        QFETCH(QString, next);
        testing::Fixture f;
        OpenWindow w;
        QVERIFY(testing::activate(w.w));
        QTest::mouseClick(w->Command16, Qt::LeftButton);
        QTest::keyClicks(w->Text31, QStringLiteral("PO-100"));
        QTest::keyClick(w->Text31, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w->Text3);
        QTest::keyClicks(w->Text3, typed);
        QTest::mouseClick(w->Command3, Qt::LeftButton);
        QTest::mouseClick(w->Command16, Qt::LeftButton);
        QCOMPARE(f.messages.texts(), QStringList());
        QCOMPARE(w->Text3->text(), next);
    }

    // Undo Search drops the found order as Undo drops a new one: a text that is no date
    // typed over its date goes with it, without a message, and the stored date stays.
    void undoSearchDropsAnOrderDateThatIsNoDate()
    {
        testing::Fixture f;
        testing::insertRow(QStringLiteral("porder"),
                           {QStringLiteral("PO-7"), QStringLiteral("Acme"), QString(), QStringLiteral("2026-12-01")});
        OpenWindow w;
        QVERIFY(testing::activate(w.w));
        searchOrder(w, QStringLiteral("PO-7"));
        QCOMPARE(w->Text3->text(), shown(2026, 12, 1));
        testing::typeOver(w->Text3, impossibleDate());
        QTest::mouseClick(w->Command18, Qt::LeftButton);
        QApplication::processEvents();
        QCOMPARE(f.messages.texts(), QStringList());
        QCOMPARE(w->Command18->text(), QStringLiteral("Search"));
        QTest::mouseClick(w->Command16, Qt::LeftButton);
        QCOMPARE(w->Text3->text(), QString());
        QCOMPARE(testing::value(QStringLiteral("SELECT order_date FROM porder")).toString(),
                 QStringLiteral("2026-12-01"));
    }

    // A new order takes back as the file holds them the supplier picked from the list and
    // the item code and description picked from stock, though each holds a joiner that
    // joins nothing; the same texts typed are judged and refused.
    void newOrderTakesBackPicksAsStored_data()
    {
        QTest::addColumn<QString>("typed"); // the box typed into instead of picked from
        QTest::addColumn<QString>("refusal");
        const QString joiner(QChar(0x200D));
        QTest::newRow("all picked") << QString() << QString();
        QTest::newRow("supplier typed") << "supplier"
                                        << val::hiddenCharacterRefusal(
                                               {{QStringLiteral("Supplier Name"), "Acme" + joiner}});
        QTest::newRow("item code typed") << "code"
                                         << val::hiddenCharacterRefusal(
                                                {{QStringLiteral("Item Code"), "STK-9" + joiner, val::Holds::Code}},
                                                QStringLiteral(" In Row 1"));
        QTest::newRow("description typed")
            << "description"
            << val::hiddenCharacterRefusal({{QStringLiteral("Description"), "Stock nut" + joiner}},
                                           QStringLiteral(" In Row 1"));
    }

    void newOrderTakesBackPicksAsStored()
    {
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        testing::Fixture f;
        const QString joiner(QChar(0x200D));
        const QString supplier = "Acme" + joiner, code = "STK-9" + joiner, description = "Stock nut" + joiner;
        testing::insertRow(QStringLiteral("porder"), {QStringLiteral("P0"), supplier, QStringLiteral("Dock 4")});
        testing::insertRow(QStringLiteral("stock_fresh"), {code, description});
        OpenWindow w;
        ui::FlexGrid* g = w->MSFlexGrid1;
        startOrder(w);

        if (typed == QStringLiteral("supplier")) {
            QTest::mouseClick(w->Combo4->lineEdit(), Qt::LeftButton);
            typeText(w->Combo4, supplier);
        } else {
            testing::pickFromList(w->Combo4, supplier);
        }
        QCOMPARE(w->Combo4->currentText(), supplier);

        if (typed == QStringLiteral("code")) {
            click(g, 1, 0);
            QTest::keyClick(g, Qt::Key_Return);
            typeText(w->Combo2, code);
            QTest::keyClick(w->Combo2, Qt::Key_Return);
        } else {
            doubleClick(g, 1, 0);
            pickWithMouse(w->Combo2, w->Combo2->findText(code));
            QTest::keyClick(w->Combo2, Qt::Key_Return);
        }
        QCOMPARE(g->text(1, 0), code);

        if (typed == QStringLiteral("description")) {
            click(g, 1, 1);
            QTest::keyClick(g, Qt::Key_Return);
            typeText(w->Combo10, description);
        } else {
            doubleClick(g, 1, 1); // the code's description in stock
            QTest::keyClick(w->Combo10, Qt::Key_Down);
        }
        QTest::keyClick(w->Combo10, Qt::Key_Return);
        QCOMPARE(g->text(1, 1), description);

        typeCell(g, 1, 3, QStringLiteral("2"));
        typeCell(g, 1, 4, QStringLiteral("3"));
        QTest::mouseClick(w->Text32, Qt::LeftButton); // the totals
        QTest::mouseClick(w->Command21, Qt::LeftButton);
        if (!refusal.isEmpty()) {
            QCOMPARE(f.messages.texts(), QStringList{refusal});
            QCOMPARE(testing::count(QStringLiteral("porder"), QStringLiteral("order_no = 'PO-9'")), 0);
            return;
        }
        QCOMPARE(f.messages.texts(), QStringList());
        QCOMPARE(
            db::firstRow(QStringLiteral("SELECT h.supplier_name, d.item_code, d.item_descreption FROM porder h "
                                        "JOIN order_detail d ON d.order_no = h.order_no WHERE h.order_no = 'PO-9'")),
            (db::Row{supplier, code, description}));
    }
};

QTEST_MAIN(PurchaseOrderWindowTest)

#include "purchase_order_window_test.moc"
