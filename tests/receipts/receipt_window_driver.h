#pragma once
// Driving a receipt window as a clerk does: clicking its buttons, typing into its
// boxes and grid cells, double-clicking list rows. Shared by the receipt window tests.

#include "data/sql.h"
#include "receipts/receipt_engine.h"
#include "tests/common/grid_driver.h"
#include "ui/flexgrid.h"
#include "ui/listview.h"
#include "ui/recording_messages.h"
#include "ui/shell.h"
#include "ui/window_variant.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QToolButton>
#include <optional>

namespace receipt_driver {

enum { ColCode, ColDescription, ColQty, ColUnitPrice, ColValue, ColNewPrice, ColAmount, ColUom, ColSite };

// The window as the main window opens it from the menu: built, opened as its origin
// (the fresh windows; other kinds keep none), shown.
template <class Window> struct OpenReceiptWindow {
    QPointer<Window> w = new Window;
    explicit OpenReceiptWindow(std::optional<ui::Origin> origin = ui::Origin::Domestic)
    {
        if (origin)
            w->setVariant(*origin);
        w->resize(1200, 860);
        w->show();
        QApplication::setActiveWindow(w);
    }
    ~OpenReceiptWindow() { delete w.data(); }

    template <class T = QWidget> T* get(const char* name) const
    {
        T* c = w->template findChild<T*>(QLatin1String(name));
        if (!c)
            qFatal("no control %s", name);
        return c;
    }
    QLineEdit* box(const char* name) const { return get<QLineEdit>(name); }
    QComboBox* combo(const char* name) const { return get<QComboBox>(name); }
    QLabel* label(const char* name) const { return get<QLabel>(name); }
    ui::ListView* list(const char* name) const { return get<ui::ListView>(name); }
    ui::FlexGrid* grid(const char* name = "MSFlexGrid1") const { return get<ui::FlexGrid>(name); }
    void click(const char* button) const { QTest::mouseClick(get<QToolButton>(button), Qt::LeftButton); }
    // The clerk clicks into a box (from another control: one that has the focus already
    // is not entered again).
    void clickInto(const char* name) const
    {
        QLineEdit* b = box(name);
        QVERIFY(!b->hasFocus());
        QTest::mouseClick(b, Qt::LeftButton);
        QVERIFY(b->hasFocus());
    }
    void type(const char* name, const QString& text) const { QTest::keyClicks(box(name), text); }
    void enter(const char* name) const { QTest::keyClick(box(name), Qt::Key_Return); }
};

// In edit mode: Enter in an empty key box, then on a key that finds nothing, each
// with its message and icon; the box is left empty.
template <class Window>
void expectKeyMessages(const OpenReceiptWindow<Window>& w, ui::RecordingMessages& messages, const char* box,
                       const QString& empty, ui::Icon emptyIcon, const QString& notFound, ui::Icon notFoundIcon)
{
    w.enter(box);
    QCOMPARE(messages.texts(), QStringList{empty});
    QVERIFY(messages.lastIcon() == emptyIcon);
    w.type(box, QStringLiteral("99"));
    w.enter(box);
    QCOMPARE(messages.last(), notFound);
    QVERIFY(messages.lastIcon() == notFoundIcon);
    messages.clear();
    w.box(box)->clear();
}

// The buttons and item grid of a kind whose Edit stays usable while a new receipt is entered.
struct AddModeButtons {
    const char* addNew;
    const char* edit;
    const char* cancelNew;
    const char* cancelEdit;
    const char* grid = "MSFlexGrid1";
};

// Add mode of such a kind: Enter on a stored receipt's key looks nothing up and the
// typed key stays; Edit goes on at once while nothing is typed, and with an entry typed
// only after the clerk answers Yes to dropping it. In edit mode the key then finds the
// receipt, whose first line holds `storedCode`.
template <class Window>
void expectAddModeKeepsTheEntry(const OpenReceiptWindow<Window>& w, ui::RecordingMessages& messages,
                                const AddModeButtons& b, const char* keyBox, const QString& key,
                                const QString& storedCode)
{
    w.click(b.addNew);
    w.click(b.edit);
    QVERIFY(messages.shown.isEmpty());
    QVERIFY(w.template get<QToolButton>(b.cancelEdit)->isVisible());
    w.click(b.cancelEdit);

    w.click(b.addNew);
    w.type(keyBox, key);
    w.enter(keyBox);
    QVERIFY(messages.shown.isEmpty());
    QCOMPARE(w.box(keyBox)->text(), key);
    QVERIFY(w.grid(b.grid)->text(1, ColCode).isEmpty());

    messages.answer(false);
    w.click(b.edit);
    QCOMPARE(messages.texts(), QStringList{receipts::msg::DropEntryForEdit});
    QVERIFY(messages.lastIcon() == ui::Icon::Question);
    QCOMPARE(w.box(keyBox)->text(), key);
    QVERIFY(w.template get<QToolButton>(b.cancelNew)->isVisible());
    QVERIFY(!w.template get<QToolButton>(b.cancelEdit)->isVisible());

    messages.clear();
    messages.answer(true);
    w.click(b.edit);
    QCOMPARE(messages.texts(), QStringList{receipts::msg::DropEntryForEdit});
    QVERIFY(w.box(keyBox)->text().isEmpty());
    QVERIFY(w.template get<QToolButton>(b.cancelEdit)->isVisible());
    messages.clear();
    w.type(keyBox, key);
    w.enter(keyBox);
    QVERIFY(messages.shown.isEmpty());
    QCOMPARE(w.grid(b.grid)->text(1, ColCode), storedCode);
}

// A key box of the look-ups: what is typed into it, and the messages for an empty key
// and for one that finds nothing.
struct KeyLookup {
    const char* box;
    QString key;
    QString empty;
    QString notFound;
};

// The print and search services while a test runs: what the window asked for is
// recorded; like the real print, a print closes the window that asked.
struct RecordedDocuments {
    QList<QVariantList> printed;
    ui::SearchRequest searched;
    RecordedDocuments()
    {
        ui::documents().print = [this](int command, const QVariantList& params, QWidget* caller) {
            printed << (QVariantList{command} + params);
            if (caller)
                caller->close();
            return true;
        };
        ui::documents().openSearch = [this](const ui::SearchRequest& request) { searched = request; };
    }
    ~RecordedDocuments()
    {
        ui::documents().print = {};
        ui::documents().openSearch = {};
    }
};

// The print-last and Find buttons of a kind's window, and what they answer.
struct PrintLastAndFind {
    const char* print;
    const char* find;
    QString nothingToPrint; // the message while the kind's table is empty
    ui::StockKind stock;    // what the search window searches
    QString numberCaption;  // the number caption it shows
    const char* table;      // where the kind stores its receipts
    int command;            // the print command of the kind's note
};

// Print-last on an empty table says so and prints nothing; Find opens the receipt
// search on the kind's tab; print-last then prints the receipt of the highest number
// (not the latest stored) and closes the window.
template <class Window>
void expectPrintLastAndFind(const OpenReceiptWindow<Window>& w, ui::RecordingMessages& messages,
                            const PrintLastAndFind& p)
{
    RecordedDocuments documents;
    w.click(p.print);
    QCOMPARE(messages.texts(), QStringList{p.nothingToPrint});
    QVERIFY(documents.printed.isEmpty());

    w.click(p.find);
    QCOMPARE(documents.searched.window, QStringLiteral("Form8"));
    QVERIFY(documents.searched.stock == p.stock);
    QCOMPARE(documents.searched.numberCaption, p.numberCaption);

    testing::insertRow(QLatin1String(p.table), {1, QStringLiteral("GE1"), 40000});
    testing::insertRow(QLatin1String(p.table), {2, QStringLiteral("GE2"), 9});
    w.click(p.print);
    QCOMPARE(documents.printed, (QList<QVariantList>{{p.command, 40000}}));
    QTRY_VERIFY(w.w.isNull());
}

using testing::cellCentre;
using testing::clickCell;
using testing::typeCell;

inline void doubleClickRow(ui::ListView* list, int row)
{
    const QPoint at = list->visualItemRect(list->topLevelItem(row)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

// Suppliers, items, two sites and order PO/12 (10 MTR of CBL-04 at 25, 5 NOS of SW-01 at 100).
inline void seedMasters(const QString& currency = QStringLiteral("INR"))
{
    testing::insertRow(QStringLiteral("suppliermaster"), {QStringLiteral("SUPPLIER A"), QStringLiteral("1 MILL ROAD")});
    testing::insertRow(QStringLiteral("suppliermaster"), {QStringLiteral("SUPPLIER B"), QStringLiteral("9 DOCK LANE")});
    testing::insertRow(QStringLiteral("itemdetailmaster"),
                       {QStringLiteral("CBL-04"), QStringLiteral("CABLE 4 CORE"), QStringLiteral("MTR")});
    testing::insertRow(QStringLiteral("itemdetailmaster"),
                       {QStringLiteral("SW-01"), QStringLiteral("SWITCH - 2 WAY"), QStringLiteral("NOS")});
    testing::insertRow(QStringLiteral("sitemaster"), {QStringLiteral("SITE-N"), QStringLiteral("NORTH YARD")});
    testing::insertRow(QStringLiteral("sitemaster"), {QStringLiteral("SITE-S"), QStringLiteral("SOUTH YARD")});
    testing::insertRow(QStringLiteral("porder"),
                       {QStringLiteral("PO/12"), QStringLiteral("SUPPLIER A"), QStringLiteral("1 MILL ROAD"),
                        QStringLiteral("2008-06-01"), currency, 750.0, 800.0});
    testing::insertRow(QStringLiteral("order_detail"),
                       {QStringLiteral("PO/12"), QStringLiteral("CBL-04"), QStringLiteral("CABLE 4 CORE"),
                        QStringLiteral("MTR"), 10.0, 25.0, 250.0});
    testing::insertRow(QStringLiteral("order_detail"),
                       {QStringLiteral("PO/12"), QStringLiteral("SW-01"), QStringLiteral("SWITCH - 2 WAY"),
                        QStringLiteral("NOS"), 5.0, 100.0, 500.0});
}

} // namespace receipt_driver
