// Purchase-order checks, saves and loads against a real database file.

#include "data/exact.h"
#include "data/sql.h"
#include "data/values.h"
#include "purchasing/purchase_orders.h"
#include "tests/common/test_support.h"

#include <QTest>
#include <functional>

using namespace purchasing;

namespace {

using Change = std::function<void(Order&)>;

// Formats a date through val::showDate, the same form the window uses, so the tests never
// hard-code a date pattern. Stored dates are compared separately, as 2024-03-15 style text.
QString shown(int y, int m, int d)
{
    return val::showDate(QDate(y, m, d));
}

// A complete order: one line under the heading row, then one blank grid row.
Order sampleOrder(const QString& number = QStringLiteral("PO-1"))
{
    // The seven header values go in declared order: number, supplier, address, order date,
    // currency, total and total with taxes. saveLoadEditRoundTrip reads them back in that order
    // from SELECT * FROM porder.
    Order o;
    o.header = {number,
                QStringLiteral("Acme"),
                QStringLiteral("1 Mill Road"),
                shown(2024, 3, 15),
                QStringLiteral("Rs."),
                QStringLiteral("10.00"),
                QStringLiteral("11.80")};
    // Row 1 is 2.5 x 4 = 10.00, which agrees with the header total of 10.00. The empty second
    // element is the blank grid row that many tests overwrite through lines[1].
    o.lines = {{QStringLiteral("IC1"), QStringLiteral("Bolt"), QStringLiteral("NOS"), QStringLiteral("2.5"),
                QStringLiteral("4"), QStringLiteral("10.00"), shown(2024, 4, 1)},
               {}};
    return o;
}

// Builds a line with an empty unit, amount and need-by date and a price of "1", so its worked-out
// amount equals its quantity. For example, line("IC3", "Pin's", "3") is stored with amount 3, as
// checked in saveLoadEditRoundTrip.
OrderLine line(const QString& code, const QString& description, const QString& qty = QStringLiteral("1"))
{
    return {code, description, QString(), qty, QStringLiteral("1"), QString(), QString()};
}

// The column list is fixed so tests can index it: 0 code, 1 description, 2 unit, 3 qty, 4 price, 5
// amount, 6 need-by date. ORDER BY rowid returns lines in the order they were inserted.
std::vector<db::Row> storedLines(const QString& number)
{
    return db::rows(QStringLiteral("SELECT item_code, item_descreption, uom, qty, price, amount, "
                                   "need_by_date FROM order_detail WHERE order_no = ? ORDER BY rowid"),
                    {number});
}

// The clerk's correction of an order just looked up: the order found is the one stored now.
Outcome saveEdit(const Order& order)
{
    // Looks the order up again just before saving, so the snapshot handed over always matches what
    // is stored. When no order is stored under the number, nullptr is passed;
    // editWithoutHeaderIsRefused expects "Order No. NOT FOUND " in that case.
    const std::optional<Order> found = loadOrder(order.header.orderNo);
    return saveEditedOrder(order, found ? &*found : nullptr);
}

// Reads one qty value by item code alone, across all orders. Callers rely on the code occurring in
// only one stored line.
double storedQtyOf(const QString& code)
{
    return testing::value(QStringLiteral("SELECT qty FROM order_detail WHERE item_code = ?"), {code}).toDouble();
}

// Returns only the codes, in insertion order, so a test can see which lines an edit replaced and
// in what order.
QStringList storedCodes(const QString& number)
{
    return db::column(QStringLiteral("SELECT item_code FROM order_detail WHERE order_no = ? ORDER BY rowid"), {number});
}

} // namespace

// Registers the std::function type with Qt's metatype system. Without it, QTest::addColumn<Change>
// and QFETCH cannot hold the per-row edit.
Q_DECLARE_METATYPE(Change)

class PurchaseOrdersTest : public QObject {
    Q_OBJECT

private slots:
    // Each row names an edit applied to a fresh sample order, the refusal text expected from
    // checkOrder, and its icon. An empty text with icon None means the order passes.
    void checks_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");

        // One shared text covers a missing order number and any gap in the first line's code,
        // description, qty or price.
        const QString fillOrder = QStringLiteral("Please Fill Order No. And Fill Any Item");
        // Icons are kept as int because the data column is int; checks() converts the outcome's
        // icon the same way before comparing.
        const int warning = int(ui::Icon::Warning), info = int(ui::Icon::Information), error = int(ui::Icon::Error),
                  none = int(ui::Icon::None);
        // Adds one named data row in the column order declared above: change, message, icon.
        auto row = [](const char* name, Change c, const QString& message, int icon) {
            QTest::newRow(name) << c << message << icon;
        };

        row(
            "complete order", [](Order&) {}, QString(), none);
        row(
            "no order number", [](Order& o) { o.header.orderNo.clear(); }, fillOrder, warning);
        // A number made only of blanks counts as missing, so the number is judged after trimming.
        row(
            "order number of blanks", [](Order& o) { o.header.orderNo = QStringLiteral("   "); }, fillOrder, warning);
        // Only the first line is required to be complete. A full second line does not make up for
        // a first line without qty.
        row(
            "first line without qty, second complete",
            [](Order& o) {
                o.lines[0].qty.clear();
                o.lines[1] = line(QStringLiteral("IC2"), QStringLiteral("Nut"));
            },
            fillOrder, warning);
        row(
            "first line without price", [](Order& o) { o.lines[0].price.clear(); }, fillOrder, warning);
        row(
            "first line without item code", [](Order& o) { o.lines[0].itemCode.clear(); }, fillOrder, warning);
        row(
            "first line without description", [](Order& o) { o.lines[0].description.clear(); }, fillOrder, warning);
        // With no lines at all there is no first line, and the same refusal as an incomplete first
        // line follows.
        row(
            "no lines at all", [](Order& o) { o.lines.clear(); }, fillOrder, warning);
        // The first line is tested as typed: a description of blanks passes.
        row(
            "description of blanks", [](Order& o) { o.lines[0].description = QStringLiteral(" "); }, QString(), none);
        // ...but a first line of nothing but blanks stores nothing, so it is refused.
        row(
            "first line of blanks only",
            [](Order& o) {
                // Every field of the first line is a blank. Unlike the single blank description
                // above, this row would store nothing, so it gets the fill-order refusal.
                o.lines[0] = {
                    QStringLiteral(" "), QStringLiteral(" "), {}, QStringLiteral(" "), QStringLiteral(" "), {}, {}};
            },
            fillOrder, warning);
        // A supplier of blanks is treated as empty. Missing header fields get the Information
        // icon, while malformed values below get Error.
        row(
            "no supplier", [](Order& o) { o.header.supplierName = QStringLiteral("  "); },
            QStringLiteral("Please Fill Supplier Name"), info);
        // Both fields are empty, but only the supplier message comes back, which shows the
        // supplier is checked before the total.
        row(
            "no supplier and no total: supplier first",
            [](Order& o) {
                o.header.supplierName.clear();
                o.header.totalValue.clear();
            },
            QStringLiteral("Please Fill Supplier Name"), info);
        row(
            "no total", [](Order& o) { o.header.totalValue.clear(); }, QStringLiteral("Please Fill Total Amount"),
            info);
        row(
            "no total inc. taxes", [](Order& o) { o.header.totalValueIncTax = QStringLiteral(" "); },
            QStringLiteral("Please Fill Total Value Inc. Taxes"), info);
        // A missing date and a malformed date share one message, but unlike the other missing
        // fields they use the Error icon.
        row(
            "no order date", [](Order& o) { o.header.orderDate.clear(); }, QStringLiteral("Please Fill Correct Date"),
            error);
        // February has no 31st, so this text is refused as a date whatever its shape.
        row(
            "order date not a date", [](Order& o) { o.header.orderDate = QStringLiteral("31/02/2024"); },
            QStringLiteral("Please Fill Correct Date"), error);
        // Rows are counted from 1 across the whole grid, including the blank row 2. A described
        // row 3 below that gap still needs its own code.
        row(
            "filled row without item code below a gap",
            [](Order& o) { o.lines.push_back(line(QString(), QStringLiteral("Washer"))); },
            QStringLiteral("Please Fill Item Code In Row 3"), info);
        // Quantities, prices and amounts are numbers in full (an exponent allowed), finite,
        // and small enough to hold to the cent; the row is named.
        auto second = [](const QString& qty, const QString& price, const QString& amount) {
            // Returns an edit that fills grid row 2 with the given figures, so each number case is
            // reported as "In Row 2".
            return [=](Order& o) {
                o.lines[1] = line(QStringLiteral("IC2"), QStringLiteral("Nut"), qty);
                o.lines[1].price = price;
                o.lines[1].amount = amount;
            };
        };
        // A thousands separator makes the qty not a number in full, unlike amounts(), where
        // leading digits are read.
        row("qty grouped", second("1,000", "1", ""), QStringLiteral("Please Fill Correct QTY In Row 2"), error);
        row("qty with a blank inside", second("1 2", "1", ""), QStringLiteral("Please Fill Correct QTY In Row 2"),
            error);
        row("qty with letters after", second("5abc", "1", ""), QStringLiteral("Please Fill Correct QTY In Row 2"),
            error);
        // 1E5 is a number in full with an exponent, so it passes.
        row("qty with an exponent", second("1E5", "1", ""), QString(), none);
        // 309 nines is about 10^309, beyond the largest double (about 1.8 x 10^308). The price
        // does not read as a finite number and is refused.
        row("price beyond a double", second("1", QString(309, QLatin1Char('9')), ""),
            QStringLiteral("Please Fill Correct PRICE In Row 2"), error);
        // The amount cell is empty, yet 2,000,000 x 1,000,000 = 2 x 10^12 is worked out and
        // exceeds the 10^12 limit, so AMOUNT is named.
        row("amount above the limit", second("2000000", "1000000", ""),
            QStringLiteral("AMOUNT In Row 2 Is Too Large (Above 1000000000000)"), error);
        // A first-line qty that is present but not a number gets the specific QTY message, not the
        // fill-order one used for an empty qty.
        row(
            "first line's qty no number", [](Order& o) { o.lines[0].qty = QStringLiteral("two"); },
            QStringLiteral("Please Fill Correct QTY In Row 1"), error);
        // Trailing text after the digits makes the total refused, so the header total is read in
        // full.
        row(
            "total not a number", [](Order& o) { o.header.totalValue = QStringLiteral("10 Rs"); },
            QStringLiteral("Please Fill Correct Total Amount"), error);
        // A complete row 2 whose need-by date is not a date is refused, and the message names the
        // row.
        row(
            "need-by date not a date",
            [](Order& o) {
                o.lines[1] = line(QStringLiteral("IC2"), QStringLiteral("Nut"));
                o.lines[1].needByDate = QStringLiteral("soon");
            },
            QStringLiteral("Please Fill Correct Need-By-Date In Row 2"), error);
        // The shared tail of the hidden-character message; the field's name is put before it.
        const QString hidden = QStringLiteral(" holds a character that does not show (a tab, a control character or an "
                                              "invisible formatting character). Please type it again without it.");
        // U+200B, a zero-width space, is invisible in the grid, so the item code is refused even
        // though it looks like IC2.
        row(
            "item code with a zero-width space",
            [](Order& o) { o.lines[1] = line(QStringLiteral("IC2\u200B"), QStringLiteral("Nut")); },
            QStringLiteral("Item Code In Row 2") + hidden, error);
        // U+202E, a right-to-left override, reverses how the following text is shown, so the
        // supplier name is refused.
        row(
            "supplier name with a direction override",
            [](Order& o) { o.header.supplierName = QStringLiteral("\u202Eemca"); },
            QStringLiteral("Supplier Name") + hidden, error);
        // U+00A0, a no-break space, gets its own message about spaces, separate from the
        // hidden-character one.
        row(
            "order no. with a no-break space", [](Order& o) { o.header.orderNo = QStringLiteral("PO\u00A07"); },
            QStringLiteral("Order No. holds a space other than the ordinary one (a no-break, wide or thin space). "
                           "Please type it again with ordinary spaces only."),
            error);
    }

    // Outcome is empty on success and holds a Refusal otherwise. !out is compared with an empty
    // expected message, and value_or supplies an empty text and None icon for the success case.
    void checks()
    {
        QFETCH(Change, change);
        QFETCH(QString, message);
        QFETCH(int, icon);
        Order o = sampleOrder();
        change(o);
        const Outcome out = checkOrder(o);
        QCOMPARE(!out, message.isEmpty());
        // On success the fallback Refusal's empty text must equal the empty expected message.
        QCOMPARE(out.value_or(ui::Refusal{}).text, message);
        // Its own fallback carries Icon::None, so a passing order compares equal to the none
        // column.
        QCOMPARE(int(out.value_or(ui::Refusal{{}, ui::Icon::None}).icon), icon);
    }

    // A refused check stores nothing, for either save.
    void refusedCheckStoresNothing()
    {
        // Each database test builds its own Fixture before any save, so counts below start from an
        // empty database.
        testing::Fixture f;
        // PO-1 is stored with supplier Acme; an empty Outcome means saved.
        QVERIFY(!saveNewOrder(sampleOrder()));
        Order o = sampleOrder();
        o.header.supplierName.clear();
        // The edit is refused by the same check as a new order, even though PO-1 exists.
        QCOMPARE(saveEdit(o).value().text, QStringLiteral("Please Fill Supplier Name"));
        o.header.orderNo = QStringLiteral("PO-2");
        // has_value confirms the new-order save under PO-2 is refused as well.
        QVERIFY(saveNewOrder(o).has_value());
        // Still one header, with its supplier unchanged: neither refused save wrote anything.
        QCOMPARE(testing::count(QStringLiteral("porder")), 1);
        QCOMPARE(testing::value(QStringLiteral("SELECT supplier_name FROM porder")).toString(), QStringLiteral("Acme"));
    }

    // Unlike checkOrder, lineValue00 reads a leading number and ignores what follows, and counts
    // text with no leading number as 0. The result always has two decimals.
    void amounts_data()
    {
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("amount");
        QTest::newRow("decimal qty") << "2.5"
                                     << "4"
                                     << "10.00";
        QTest::newRow("empty price") << "3"
                                     << ""
                                     << "0.00";
        // "12 kg" reads as 12, so 12 x 1.5 = 18.00.
        QTest::newRow("qty with unit") << "12 kg"
                                       << "1.5"
                                       << "18.00";
        // "x5" has no leading number, so the price counts 0 and the amount is 0.00.
        QTest::newRow("price begins with a letter") << "2"
                                                    << "x5"
                                                    << "0.00";
        // 1 x 0.125 is exactly half a cent, which rounds up to 0.13.
        QTest::newRow("half rounds away from zero") << "1"
                                                    << "0.125"
                                                    << "0.13";
        // The save reads "1E3" as 1000: the amount must agree with it.
        QTest::newRow("qty with exponent") << "1E3"
                                           << "25.5"
                                           << "25500.00";
    }

    void amounts()
    {
        QFETCH(QString, qty);
        QFETCH(QString, price);
        QFETCH(QString, amount);
        // The qty and price go in as typed and come back as a cent-rounded string.
        QCOMPARE(exact::lineValue00(qty, price), amount);
    }

    // Only rows with a code, a description and an amount count; a row with figures counts
    // their product, worked out or not.
    void total()
    {
        // Six lines, each testing one rule: A counts 10.00 and B 2.5. C (blank description) and D
        // (no code) are left out. E has no amount but 5 x 5 = 25 counts. F's 1E3 counts 1000. 10 +
        // 2.5 + 25 + 1000 = 1037.50.
        std::vector<OrderLine> lines(6);
        lines[0] = {QStringLiteral("A"), QStringLiteral("a"), {}, {}, {}, QStringLiteral("10.00"), {}};
        lines[1] = {QStringLiteral("B"), QStringLiteral("b"), {}, {}, {}, QStringLiteral("2.5"), {}};
        lines[2] = {QStringLiteral("C"), QStringLiteral(" "), {}, {}, {}, QStringLiteral("100"), {}};
        lines[3] = {QString(), QStringLiteral("d"), {}, {}, {}, QStringLiteral("100"), {}};
        lines[4] = {QStringLiteral("E"), QStringLiteral("e"), {}, QStringLiteral("5"), QStringLiteral("5"), {}, {}};
        lines[5] = {QStringLiteral("F"), QStringLiteral("f"), {}, {}, {}, QStringLiteral("1E3"), {}};
        QCOMPARE(orderTotal(lines), QStringLiteral("1037.50"));
        // No lines gives a total of 0.00, not an empty string.
        QCOMPARE(orderTotal({}), QStringLiteral("0.00"));
    }

    // Each line is stored with its quantity times its price, whatever amount it held,
    // worked out exactly and to the cent as the window shows it; a blank figure counts 0,
    // and a line with neither figure keeps the amount it holds. The total worked out from
    // the lines agrees with what is stored.
    void lineAmountIsQtyTimesPrice_data()
    {
        // Each row is row 2 of the sample order; row 1 always adds 10.00. held is the amount cell
        // handed to the save, stored is the amount column read back, and total is what orderTotal
        // gives.
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("held");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("total");
        const auto row = [](const char* name, const char* qty, const char* price, const char* held, const char* stored,
                            const char* total) {
            QTest::newRow(name) << QString::fromLatin1(qty) << QString::fromLatin1(price) << QString::fromLatin1(held)
                                << QString::fromLatin1(stored) << QString::fromLatin1(total);
        };
        row("never worked out", "5", "1000", "", "5000", "5010.00");
        // The held 5000.00 is stale: 7 x 1000 = 7000 is stored, and the total is 10 + 7000 =
        // 7010.00.
        row("stale", "7", "1000", "5000.00", "7000", "7010.00");
        row("worked out", "5", "1000", "5000.00", "5000", "5010.00");
        // 1 x 1.005 is worked out in decimal and gives 1.01. The nearest binary double to 1.005
        // lies just below it and would round to 1.00.
        row("exact to the cent", "1", "1.005", "", "1.01", "11.01");
        // 0.333 x 0.015015 = 0.004999995, which rounds once to 0.00. Rounding first to 0.005 and
        // then to cents would give 0.01.
        row("to the cent once", "0.333", "0.015015", "", "0", "10.00");
        row("exponent", "1E3", "25.5", "", "25500", "25510.00");
        // A blank price counts 0, so 3 x 0 = 0 replaces the held 9.00.
        row("no price", "3", "", "9.00", "0", "10.00");
        row("no figures, amount held", "", "", "7.50", "7.5", "17.50");
        // No figures and no amount leave the amount column NULL, which storedAmount reports as
        // "none".
        row("no figures, no amount", "", "", "", "none", "10.00");
    }

    // Saves the order as new and checks the stored amount and header total. When row 2 has
    // figures, it then saves an edit handing over a stale amount.
    void lineAmountIsQtyTimesPrice()
    {
        QFETCH(QString, qty);
        QFETCH(QString, price);
        QFETCH(QString, held);
        QFETCH(QString, stored);
        QFETCH(QString, total);
        testing::Fixture f;
        // IFNULL turns a NULL amount into the text 'none' so every case compares as a string.
        const auto storedAmount = [] {
            return testing::value(QStringLiteral("SELECT IFNULL(amount, 'none') FROM order_detail "
                                                 "WHERE item_code = 'IC2'"))
                .toString();
        };
        // Row 1 holds 2.5 x 4 with its amount 10.00; the case is row 2.
        Order o = sampleOrder();
        // Only the code, description, qty, price and held amount are filled; the unit and need-by
        // date stay empty.
        o.lines[1] = {QStringLiteral("IC2"), QStringLiteral("Nut"), {}, qty, price, held, {}};
        // The total is computed before saving, so it reflects the same qty x price rule the save
        // uses.
        QCOMPARE(orderTotal(o.lines), total);

        // Both header totals are set from the lines so checkOrder accepts the order whatever the
        // row 2 figures are.
        o.header.totalValue = o.header.totalValueIncTax = orderTotal(o.lines);
        QVERIFY(!saveNewOrder(o));
        QCOMPARE(storedAmount(), stored);
        // Compared as doubles because the stored total is numeric while the expected total has two
        // decimals.
        QCOMPARE(testing::value(QStringLiteral("SELECT total_value FROM porder")).toDouble(), total.toDouble());

        // An edit that hands over a stale amount beside the figures stores their product.
        if (!qty.isEmpty() || !price.isEmpty()) {
            // A wrong amount beside real figures, to show the edit path also recomputes rather
            // than storing the cell.
            o.lines[1].amount = QStringLiteral("1.00");
            QVERIFY(!saveEdit(o));
            QCOMPARE(storedAmount(), stored);
        }
    }

    // Figures are stored at the scale the program keeps: a quantity that is 0 there is
    // stored as the 0 it shows (an order line may order 0), never as a speck.
    void figuresStoredAtTheStoredScale()
    {
        // Figures with more decimals than the stored scale keeps are expected to come back as
        // their stored-scale value.
        testing::Fixture f;
        Order o = sampleOrder();
        // 0.000000001 is stored as 0, matching the 0 the program shows, not a tiny nonzero value.
        o.lines[0].qty = QStringLiteral("0.000000001");
        // The trailing 0.0000004 does not survive storage, so 2.0 is read back.
        o.lines[0].price = QStringLiteral("2.0000004");
        QVERIFY(!saveNewOrder(o));
        const db::Row l = storedLines(o.header.orderNo).front();
        // Index 3 is qty and 4 is price in storedLines' column order.
        QCOMPARE(l.value(3).toDouble(), 0.0);
        QCOMPARE(l.value(4).toDouble(), 2.0);
    }

    // A new order is stored as typed (trimmed, numbers read in full, empty
    // cells Null), loads back as the window shows it, and an edit replaces its lines.
    void saveLoadEditRoundTrip()
    {
        // The number has surrounding blanks and an apostrophe, so trimming and quote handling are
        // both exercised by the save and the load.
        testing::Fixture f;
        Order o = sampleOrder(QStringLiteral(" PO'7 "));
        // The apostrophe, ampersand and surrounding blanks must come back as typed, except for the
        // trimmed blanks.
        o.header.supplierName = QStringLiteral(" O'Brien & Sons ");
        o.header.supplierAddress = QStringLiteral("Dock 4\nO'Connell St");
        // Blanks around an exponent form must still read as 12.
        o.lines[0].qty = QStringLiteral(" 1.2E1 ");
        // A leading minus with no digit before the point must read as -0.5.
        o.lines[0].price = QStringLiteral("-.5");
        o.lines[0].uom.clear();
        o.lines[0].needByDate.clear();
        // A filled row below the blank one is kept, not dropped.
        o.lines.push_back(line(QStringLiteral("IC3"), QStringLiteral("Pin's"), QStringLiteral("3")));
        // This row's need-by date is filled so its stored ISO form can be checked.
        o.lines.back().needByDate = shown(2024, 5, 2);
        // A trailing blank row, which must not become a stored line.
        o.lines.push_back({});

        // The save is expected to succeed despite blank rows between and after filled ones.
        QVERIFY(!saveNewOrder(o));

        const QString no = QStringLiteral("PO'7");
        // SELECT * returns the header columns in the order sampleOrder fills them.
        const db::Row h = db::firstRow(QStringLiteral("SELECT * FROM porder"));
        QCOMPARE(h.value(0).toString(), no);
        QCOMPARE(h.value(1).toString(), QStringLiteral("O'Brien & Sons"));
        QCOMPARE(h.value(2).toString(), QStringLiteral("Dock 4\nO'Connell St"));
        // The date typed in display form is stored as yyyy-MM-dd.
        QCOMPARE(h.value(3).toString(), QStringLiteral("2024-03-15"));
        QCOMPARE(h.value(4).toString(), QStringLiteral("Rs."));
        QCOMPARE(h.value(5).toDouble(), 10.0);
        QCOMPARE(h.value(6).toDouble(), 11.8);

        const auto lines = storedLines(no);
        // Two stored lines: both blank grid rows were dropped, and IC3 kept its place after IC1.
        QCOMPARE(lines.size(), std::size_t(2));
        QCOMPARE(lines[0].value(0).toString(), QStringLiteral("IC1"));
        QVERIFY(lines[0].value(2).isNull());          // empty UOM
        QCOMPARE(lines[0].value(3).toDouble(), 12.0); // " 1.2E1 "
        QCOMPARE(lines[0].value(4).toDouble(), -0.5); // "-.5"
        QVERIFY(lines[0].value(6).isNull());          // empty need-by date
        QCOMPARE(lines[1].value(0).toString(), QStringLiteral("IC3"));
        QCOMPARE(lines[1].value(1).toString(), QStringLiteral("Pin's"));
        QCOMPARE(lines[1].value(5).toDouble(), 3.0); // never shown, worked out from 3 x 1
        QCOMPARE(lines[1].value(6).toString(), QStringLiteral("2024-05-02"));

        // Loaded back by the number as typed, with blanks.
        std::optional<Order> loaded = loadOrder(QStringLiteral(" PO'7 "));
        QVERIFY(loaded);
        QCOMPARE(loaded->header.orderNo, no);
        QCOMPARE(loaded->header.orderDate, shown(2024, 3, 15));
        // Totals load as plain numbers ("10", "11.8"), not the typed "10.00".
        QCOMPARE(loaded->header.totalValue, QStringLiteral("10"));
        QCOMPARE(loaded->header.totalValueIncTax, QStringLiteral("11.8"));
        QCOMPARE(loaded->lines.size(), std::size_t(2));
        // The qty loads as 12, not as the typed " 1.2E1 ".
        QCOMPARE(loaded->lines[0].qty, QStringLiteral("12"));
        QCOMPARE(loaded->lines[0].uom, QString());
        QCOMPARE(loaded->lines[1].needByDate, shown(2024, 5, 2));
        // A number that only begins the stored one finds nothing, so the lookup is not a prefix
        // match.
        QVERIFY(!loadOrder(QStringLiteral("PO")));

        // Edit: fewer lines in a new order, header rewritten; an emptied address or
        // currency keeps its stored value.
        Order edited = *loaded;
        edited.header.supplierName = QStringLiteral("Zed");
        edited.header.supplierAddress = QStringLiteral("  ");
        edited.header.currency.clear();
        edited.header.orderDate = shown(2024, 3, 20);
        // Keeps only the loaded IC3 line plus a blank row, so the edit must delete IC1.
        edited.lines = {edited.lines[1], {}};
        edited.lines[0].qty = QStringLiteral("5");
        edited.lines[0].price = QStringLiteral("2");
        // The edit saves against the order just stored, through saveEdit's fresh lookup.
        QVERIFY(!saveEdit(edited));
        QCOMPARE(testing::count(QStringLiteral("porder")), 1);
        const db::Row h2 =
            db::firstRow(QStringLiteral("SELECT supplier_name, supplier_address, order_date, currency FROM porder"));
        QCOMPARE(h2.value(0).toString(), QStringLiteral("Zed"));
        // The blank address was not written; the stored address remains.
        QCOMPARE(h2.value(1).toString(), QStringLiteral("Dock 4\nO'Connell St"));
        QCOMPARE(h2.value(2).toString(), QStringLiteral("2024-03-20"));
        // An emptied currency likewise keeps "Rs.".
        QCOMPARE(h2.value(3).toString(), QStringLiteral("Rs."));
        // Only IC3 remains under the number, so the edit replaced the lines rather than adding to
        // them.
        QCOMPARE(storedCodes(no), QStringList{QStringLiteral("IC3")});

        // Any number of edits, each replacing all lines.
        edited.lines = {line(QStringLiteral("A1"), QStringLiteral("x")),
                        line(QStringLiteral("B1"), QStringLiteral("y"))};
        QVERIFY(!saveEdit(edited));
        // The second edit again replaces all lines, in grid order.
        QCOMPARE(storedCodes(no), (QStringList{QStringLiteral("A1"), QStringLiteral("B1")}));
    }

    // A used number is refused before anything is written, whether a header or only
    // lines carry it.
    void duplicateNumber_data()
    {
        // true stores a full order first; false stores only a detail row carrying the number, with
        // no header.
        QTest::addColumn<bool>("header");
        QTest::newRow("header stored") << true;
        QTest::newRow("lines without header") << false;
    }

    void duplicateNumber()
    {
        QFETCH(bool, header);
        testing::Fixture f;
        if (header)
            QVERIFY(!saveNewOrder(sampleOrder()));
        else
            testing::insertRow(QStringLiteral("order_detail"), {QStringLiteral("PO-1"), QStringLiteral("OLD")});
        // Remembered so the check can show that the refused save added no header in either case.
        const int headers = testing::count(QStringLiteral("porder"));

        // The trailing blank is trimmed, so this collides with the stored PO-1.
        Order again = sampleOrder(QStringLiteral("PO-1 "));
        again.header.supplierName = QStringLiteral("Other");
        again.lines[0].itemCode = QStringLiteral("NEW");
        const Outcome out = saveNewOrder(again);
        // value() throws if the save succeeded, so a missing refusal also fails the test.
        QCOMPARE(out.value().text, QStringLiteral("Duplicate Order No. Please Fill Correct"));
        QCOMPARE(out.value().icon, ui::Icon::Error);
        QCOMPARE(testing::count(QStringLiteral("porder")), headers);
        // Neither the new supplier nor the new item reached the database.
        QCOMPARE(testing::count(QStringLiteral("porder"), QStringLiteral("supplier_name = 'Other'")), 0);
        QCOMPARE(testing::count(QStringLiteral("order_detail"), QStringLiteral("item_code = 'NEW'")), 0);
    }

    // Once a fresh receipt names the order, the edit changes nothing.
    void receivedOrderIsNotEdited()
    {
        testing::Fixture f;
        // Two orders are stored so that one can be received and the other stay editable.
        QVERIFY(!saveNewOrder(sampleOrder()));
        QVERIFY(!saveNewOrder(sampleOrder(QStringLiteral("PO-2"))));
        // Values are positional; the fourth names the order, matching the column list sno, geno,
        // mrnno, order_no used in a later data row.
        testing::insertRow(QStringLiteral("fresh_receipt"), {1, QStringLiteral("GE1"), 1, QStringLiteral("PO-1")});

        Order o = sampleOrder();
        o.header.supplierName = QStringLiteral("Changed");
        o.lines[0].itemCode = QStringLiteral("NEW");
        const Outcome out = saveEdit(o);
        // The expected text ends with a space and is compared exactly.
        QCOMPARE(out.value().text, QStringLiteral("Material Already Receipt Contact Administrator For Correction "));
        QCOMPARE(out.value().icon, ui::Icon::Error);
        // The header keeps Acme, and the next line shows the lines are untouched too.
        QCOMPARE(testing::value(QStringLiteral("SELECT supplier_name FROM porder WHERE order_no = 'PO-1'")).toString(),
                 QStringLiteral("Acme"));
        QCOMPARE(storedCodes(QStringLiteral("PO-1")), QStringList{QStringLiteral("IC1")});
        // isReceived reports the receipt that caused the refusal.
        QVERIFY(isReceived(QStringLiteral("PO-1")));

        // An order without a receipt still can be edited.
        o.header.orderNo = QStringLiteral("PO-2");
        QVERIFY(!saveEdit(o));
        QCOMPARE(storedCodes(QStringLiteral("PO-2")), QStringList{QStringLiteral("NEW")});
    }

    // Both workstations look up PO-1; the other one saves first. This one's correction is
    // refused and the order stays as the other one stored it, header and lines; looked up
    // again, it saves. A received order is told as received first.
    void editOfAStaleLookUpIsRefused_data()
    {
        // Each entry is one SQL statement that the other connection runs between this look-up and
        // this save.
        QTest::addColumn<QStringList>("elsewhere"); // what the other workstation runs
        QTest::addColumn<QString>("refusal");
        // The refusal every changed-elsewhere case expects; the test compares against the
        // constant, not a copy of its text.
        const QString changed = msg::ChangedElsewhere;
        // With no statements run, the edit must save normally.
        QTest::newRow("nothing changed") << QStringList() << QString();
        QTest::newRow("header: address")
            << QStringList{"UPDATE porder SET supplier_address = 'B address' WHERE order_no = 'PO-1'"} << changed;
        QTest::newRow("header: total") << QStringList{"UPDATE porder SET total_value = 12 WHERE order_no = 'PO-1'"}
                                       << changed;
        QTest::newRow("line: quantity")
            << QStringList{"UPDATE order_detail SET qty = 9, amount = 36 WHERE item_code = 'IC1'"} << changed;
        QTest::newRow("line: need-by date")
            << QStringList{"UPDATE order_detail SET need_by_date = '2024-04-02' WHERE item_code = 'IC1'"} << changed;
        // An added line alone counts as a change, even with the header untouched.
        QTest::newRow("line added")
            << QStringList{"INSERT INTO order_detail (order_no, item_code) VALUES ('PO-1', 'IC9')"} << changed;
        QTest::newRow("line removed") << QStringList{"DELETE FROM order_detail WHERE item_code = 'IC2'"} << changed;
        // The order is both changed and received. The receipt message is expected, so receipt is
        // judged before staleness.
        QTest::newRow("changed, then received")
            << QStringList{"UPDATE porder SET supplier_address = 'B address' WHERE order_no = 'PO-1'",
                           "INSERT INTO fresh_receipt (sno, geno, mrnno, order_no) VALUES (1, 'GE1', 1, 'PO-1')"}
            << QStringLiteral("Material Already Receipt Contact Administrator For Correction ");
    }

    void editOfAStaleLookUpIsRefused()
    {
        QFETCH(QStringList, elsewhere);
        QFETCH(QString, refusal);
        // The Fixture's database path is handed to the other connection below.
        testing::Fixture f;
        Order o = sampleOrder();
        // A second stored line, IC2, gives the removal and quantity rows a target besides IC1.
        o.lines[1] = line(QStringLiteral("IC2"), QStringLiteral("Nut"));
        QVERIFY(!saveNewOrder(o));
        // The snapshot taken before the other workstation acts; it is later handed to
        // saveEditedOrder as the order found.
        const Order found = loadOrder(QStringLiteral("PO-1")).value();

        // A separate connection to the same database file, standing in for the second workstation.
        testing::OtherWorkstation other(f.database.path());
        for (const QString& sql : elsewhere)
            other.run(sql);
        // Reads every header and line row, so any partial write by the refused save would show up
        // as a difference.
        const auto storedOrder = [] {
            return std::pair{db::rows(QStringLiteral("SELECT * FROM porder")),
                             db::rows(QStringLiteral("SELECT * FROM order_detail ORDER BY rowid"))};
        };
        // Captured after the other workstation's writes, so "before" includes them.
        const auto before = storedOrder();

        Order edited = found;
        edited.header.supplierName = QStringLiteral("Acme Ltd");
        edited.lines[1].qty = QStringLiteral("5");
        // Hands over the older snapshot instead of reloading, unlike saveEdit.
        const Outcome out = saveEditedOrder(edited, &found);
        QCOMPARE(out.value_or(ui::Refusal{}).text, refusal);
        // Success case: both the header change and the row 2 qty change are stored.
        if (refusal.isEmpty()) {
            QCOMPARE(testing::value(QStringLiteral("SELECT supplier_name FROM porder")).toString(),
                     QStringLiteral("Acme Ltd"));
            QCOMPARE(storedQtyOf(QStringLiteral("IC2")), 5.0);
            return;
        }
        // Whichever refusal it is, the Error icon is used and every row is left as it was.
        QCOMPARE(out->icon, ui::Icon::Error);
        QCOMPARE(storedOrder(), before);
        // Looked up again, the change saves, over what the other workstation stored.
        if (refusal == msg::ChangedElsewhere) {
            const Order foundAgain = loadOrder(QStringLiteral("PO-1")).value();
            Order again = foundAgain;
            again.header.supplierName = QStringLiteral("Acme Ltd");
            // With a fresh snapshot, the same kind of edit saves over the other workstation's
            // data.
            QVERIFY(!saveEditedOrder(again, &foundAgain));
            QCOMPARE(testing::value(QStringLiteral("SELECT supplier_name FROM porder")).toString(),
                     QStringLiteral("Acme Ltd"));
        }
    }

    // An order an earlier version stored with a unit holding a no-break space and a
    // supplier name holding a joiner that joins nothing: its correction stores them again
    // as they were; a unit or name the clerk types is judged.
    void editTakesBackWhatWasStored()
    {
        testing::Fixture f;
        QVERIFY(!saveNewOrder(sampleOrder()));
        // U+00A0 is a no-break space and U+200D a zero-width joiner. Both would be refused if
        // typed, as the checks table shows.
        const QString unit = QStringLiteral("SQ\u00A0M"), supplier = QStringLiteral("Acme") + QChar(0x200D);
        // Written directly to the database, so the check that would refuse them is not run.
        db::exec(QStringLiteral("UPDATE order_detail SET uom = ?"), {unit});
        db::exec(QStringLiteral("UPDATE porder SET supplier_name = ?"), {supplier});
        // The snapshot carries the stored unit and supplier, hidden characters included.
        const Order loaded = loadOrder(QStringLiteral("PO-1")).value();

        // New texts holding the same kinds of characters but differing from what is stored.
        const QString typedUnit = QStringLiteral("SQ\u00A0FT"), typedName = QStringLiteral("Beta") + QChar(0x200D);
        // Each entry edits the loaded order and gives the exact refusal text expected for it.
        const struct {
            Change change;
            QString refusal;
        } typed[] = {
            {[&](Order& o) { o.lines[0].uom = typedUnit; },
             val::hiddenCharacterRefusal({{QStringLiteral("UOM"), typedUnit, val::Holds::Code}},
                                         QStringLiteral(" In Row 1"))},
            {[&](Order& o) {
                 // A new row 2 carries the very unit stored on row 1. It is still refused, so the
                 // exception applies to the value a row was loaded with, not to any text already
                 // present in the database.
                 o.lines.push_back({QStringLiteral("IC2"),
                                    QStringLiteral("Nut"),
                                    unit,
                                    QStringLiteral("1"),
                                    QStringLiteral("1"),
                                    {},
                                    {}});
             },
             val::hiddenCharacterRefusal({{QStringLiteral("UOM"), unit, val::Holds::Code}},
                                         QStringLiteral(" In Row 2"))},
            {[&](Order& o) { o.header.supplierName = typedName; },
             val::hiddenCharacterRefusal({{QStringLiteral("Supplier Name"), typedName}})},
        };
        // Each edit starts from the untouched loaded order, so one case cannot affect the next.
        for (const auto& t : typed) {
            Order o = loaded;
            t.change(o);
            QCOMPARE(saveEdit(o).value().text, t.refusal);
        }

        Order o = loaded;
        // Only the qty changes; the unit and supplier are left as loaded.
        o.lines[0].qty = QStringLiteral("3");
        QVERIFY(!saveEdit(o));
        // The stored unit and supplier keep their hidden characters, and the new qty is stored.
        QCOMPARE(db::firstRow(QStringLiteral("SELECT d.uom, d.qty, h.supplier_name FROM order_detail d JOIN porder h "
                                             "ON h.order_no = d.order_no")),
                 (db::Row{unit, 3.0, supplier}));
    }

    // An edit under a number that has no header is refused instead of storing lines
    // under it.
    void editWithoutHeaderIsRefused()
    {
        testing::Fixture f;
        // PO-9 was never stored, so saveEdit passes nullptr for the order found.
        const Outcome out = saveEdit(sampleOrder(QStringLiteral("PO-9")));
        QCOMPARE(out.value().text, QStringLiteral("Order No. NOT FOUND "));
        QCOMPARE(out.value().icon, ui::Icon::Error);
        // No lines were stored under the missing number either.
        QCOMPARE(testing::count(QStringLiteral("order_detail")), 0);
        QCOMPARE(testing::count(QStringLiteral("porder")), 0);
    }

    // A database failure while the lines are written leaves the stored order as it was.
    void failureWhileWritingLines_data()
    {
        // true fails while an existing order is being rewritten; false fails during a new order's
        // first save.
        QTest::addColumn<bool>("edit");
        QTest::newRow("edit") << true;
        QTest::newRow("new order") << false;
    }

    void failureWhileWritingLines()
    {
        QFETCH(bool, edit);
        testing::Fixture f;
        Order o = sampleOrder();
        // Two complete lines, so the second line insert can be made to fail after the first has
        // run.
        o.lines[1] = line(QStringLiteral("IC2"), QStringLiteral("Nut"));
        // Only the edit case stores the order beforehand; the new-order case starts empty.
        if (edit)
            QVERIFY(!saveNewOrder(o));

        Order changed = o;
        changed.header.supplierName = QStringLiteral("Changed");
        changed.lines[0].itemCode = QStringLiteral("NEW1");
        changed.lines[1].itemCode = QStringLiteral("NEW2");
        // Counts line inserts seen by the hook, so the failure lands on the second one.
        int inserts = 0;
        // The hook runs before each statement, and its exception stands in for a database failure
        // partway through.
        db::setStatementHook([&](const QString& sql) {
            // The second line fails: one line is already written by then.
            if (sql.startsWith(QStringLiteral("INSERT INTO order_detail")) && ++inserts == 2)
                throw db::Error("disk I/O error");
        });
        // The failure escapes the save as a db::Error rather than coming back as a refusal.
        QVERIFY_THROWS_EXCEPTION(db::Error, edit ? saveEdit(changed) : saveNewOrder(changed));
        // Clears the hook so the checks and the retry below run normally.
        db::setStatementHook({});

        if (edit) {
            // The header's new supplier did not survive, so the header write was undone together
            // with the lines.
            QCOMPARE(testing::value(QStringLiteral("SELECT supplier_name FROM porder")).toString(),
                     QStringLiteral("Acme"));
            // Both original lines are back, including IC1, which the edit had already replaced
            // before the failure.
            QCOMPARE(storedCodes(QStringLiteral("PO-1")), (QStringList{QStringLiteral("IC1"), QStringLiteral("IC2")}));
        } else {
            // The new order left neither a header nor its first line.
            QCOMPARE(testing::count(QStringLiteral("porder")), 0);
            QCOMPARE(testing::count(QStringLiteral("order_detail")), 0);
        }
        // The connection is usable again afterwards.
        QVERIFY(!(edit ? saveEdit(changed) : saveNewOrder(changed)));
        // The retry stored both new lines under PO-1, so the failed attempt left nothing behind
        // that blocks it.
        QCOMPARE(storedCodes(QStringLiteral("PO-1")), (QStringList{QStringLiteral("NEW1"), QStringLiteral("NEW2")}));
    }

    // The lists: suppliers and addresses of earlier orders, codes from fresh stock, and a
    // code's first description from stock or from earlier orders.
    void lists()
    {
        testing::Fixture f;
        Order o = sampleOrder();
        // An apostrophe in the supplier exercises quoting in the list queries.
        o.header.supplierName = QStringLiteral("D'Souza");
        o.lines[0].itemCode = QStringLiteral("ORD");
        o.lines[0].description = QStringLiteral("Ordered bolt");
        QVERIFY(!saveNewOrder(o));
        // A stock code that no order uses.
        testing::insertRow(QStringLiteral("stock_fresh"), {QStringLiteral("STK"), QStringLiteral("Stock nut")});
        // A code in both stock and an order, with a different description in each, so the two
        // lookups can be told apart.
        testing::insertRow(QStringLiteral("stock_fresh"), {QStringLiteral("ORD"), QStringLiteral("Stocked bolt")});
        // An extra header row that is not a full order; the number list below must leave it out.
        testing::insertRow(QStringLiteral("porder"), {QStringLiteral("null")});

        // Only the saved order's number is listed.
        QCOMPARE(orderNumbers(), QStringList{QStringLiteral("PO-1")});
        QCOMPARE(supplierNames(), QStringList{QStringLiteral("D'Souza")});
        // The trailing blank in the name is trimmed before the lookup.
        QCOMPARE(supplierAddress(QStringLiteral("D'Souza ")), QStringLiteral("1 Mill Road"));
        // An unknown supplier gives an empty string rather than a failure.
        QCOMPARE(supplierAddress(QStringLiteral("Nobody")), QString());
        // ORD comes before STK although STK was inserted first, and the stock list is expected in
        // that order.
        QCOMPARE(stockItemCodes(), (QStringList{QStringLiteral("ORD"), QStringLiteral("STK")}));
        QCOMPARE(stockDescription(QStringLiteral("STK")), QStringLiteral("Stock nut"));
        // STK was never ordered, so there is no ordered description.
        QCOMPARE(orderedDescription(QStringLiteral("STK")), QString());
        QCOMPARE(orderedDescription(QStringLiteral("ORD")), QStringLiteral("Ordered bolt"));
        // For ORD, stock and earlier orders each return their own description.
        QCOMPARE(stockDescription(QStringLiteral("ORD")), QStringLiteral("Stocked bolt"));
    }
};

// Generates main() to run every private slot above. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(PurchaseOrdersTest)

#include "purchase_orders_test.moc"
