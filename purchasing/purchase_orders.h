#pragma once
// Purchase orders: the header in porder, one row per item line in order_detail.
// Everything here works on plain values, so the window only reads its boxes and grid
// into an Order, calls these functions and shows their answer.

#include "data/values.h"
#include "ui/column_role.h"
#include "ui/refusal.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace purchasing {

// The header boxes as the clerk sees them (texts as typed or as loaded).
struct OrderHeader {
    QString orderNo;
    QString supplierName;
    QString supplierAddress;
    QString orderDate; // shown date form
    QString currency;
    QString totalValue;       // "Total Amount :"
    QString totalValueIncTax; // "Total Value Inc. Taxes :"

    bool operator==(const OrderHeader&) const = default;
};

// One line of the order grid, its seven cells as texts.
struct OrderLine {
    QString itemCode;
    QString description;
    QString uom;
    QString qty;
    QString price;
    QString amount;
    QString needByDate; // shown date form
    // The amount is the one the file holds and the line's QTY and PRICE have not changed
    // since it was read: it is shown, counted and stored again as it stands.
    bool amountAsStored = false;
    // What the file holds of the line's item where the window took it from: the item code
    // picked from the stock list, the description picked from the list of stock or earlier
    // orders (empty: typed). Taken back as stored, not judged as typed.
    val::StoredItem stored = {};

    // A row counts as filled when any of its cells holds more than blanks.
    bool isBlank() const;

    // The cell a grid column of the given role shows ("" and nothing kept for a role
    // an order line lacks).
    QString value(ui::ColumnRole role) const { return ui::fieldText(*this, role); }
    void set(ui::ColumnRole role, const QString& text) { ui::setFieldText(*this, role, text); }
    // The field a grid column of the role shows; nullptr for a role the line lacks.
    static QString OrderLine::*field(ui::ColumnRole role);

    bool operator==(const OrderLine&) const = default;
};

struct Order {
    OrderHeader header;
    std::vector<OrderLine> lines; // grid rows 1.. in grid order, blank rows included
    // The supplier name as the list of suppliers holds it, when the clerk picked it from
    // there ("" when typed): taken back as stored, not judged as typed.
    QString supplierPicked;
};

// Messages the order saves show, each written once.
namespace msg {
inline const QString ChangedElsewhere =
    QStringLiteral("This Order Was Changed On Another Workstation After You Looked It Up; Please Look It Up Again");
} // namespace msg

// What a check or a save answers: empty when it went through, else the refusal.
using Outcome = std::optional<ui::Refusal>;

// The checks both saves make on the window's input before touching the database;
// the first that fails is returned. `stored`: the order as stored, on a correction,
// whose number, supplier and lines (by their item) are taken back as stored, as are
// the supplier and the lines' texts the window took from its lists.
Outcome checkOrder(const Order& order, const Order* stored = nullptr);

// The lines a save stores: every row with an item code, in grid order. Blank rows are
// left out; a row with text but no item code never gets here (checkOrder refuses it).
std::vector<OrderLine> linesToStore(const Order& order);

// Stores a new order under header.orderNo. Refuses a number already used by a header
// or by lines. Header and lines land together or not at all. Throws db::Error when
// the database fails (nothing is then stored).
Outcome saveNewOrder(const Order& order);

// Rewrites the stored order header.orderNo with the given header and lines. `found`: the
// order as the clerk's look-up found it (loadOrder), nullptr when none was found. Refused
// while any fresh receipt names the order, for a number that has no header, and when the
// order stored now (header or lines) is not the one found: another workstation saved it
// meanwhile, and it is to be looked up again. Throws db::Error when the database fails
// (the stored order is then unchanged).
Outcome saveEditedOrder(const Order& order, const Order* found);

// A stored order as the window shows it: dates in the shown form, numbers as stored,
// absent values empty. Lines in stored order. Nothing when no header has the number.
std::optional<Order> loadOrder(const QString& orderNo);

// Whether any fresh receipt (domestic or imported) names the order.
bool isReceived(const QString& orderNo);

// Whether a stored order number begins with what the clerk has typed so far.
bool orderNumberBegins(const QString& typed);

// The lists the window offers.
QStringList orderNumbers();
QStringList supplierNames();  // suppliers of earlier orders
QStringList stockItemCodes(); // item codes held in fresh stock
// The first stored address of a supplier of an earlier order ("" when none).
QString supplierAddress(const QString& supplierName);
// The first description an item code has in fresh stock / on earlier orders ("" when none).
QString stockDescription(const QString& itemCode);
QString orderedDescription(const QString& itemCode);

// A line's amount worked out from its figures: QTY times PRICE, exactly, in "0.00" form,
// a blank figure counting 0 (a text that is no number counts by the number it begins
// with; the save refuses it). "" when the line has neither figure, or a figure beyond
// what an order may hold.
QString lineAmount(const OrderLine& line);

// The amount a line is stored with and counted in the total by: a stored line whose
// figures did not change keeps the amount the file holds; any other line takes the amount
// worked out from its figures when it has either, else the amount it holds.
QString storedAmount(const OrderLine& line);

// The total of the stored amounts of the rows that hold an item code, a description and
// an amount, "0.00".
QString orderTotal(const std::vector<OrderLine>& lines);

} // namespace purchasing
