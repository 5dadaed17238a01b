#include "purchasing/purchase_orders.h"

#include "data/exact.h"
#include "data/sql.h"
#include "data/transaction.h"
#include "data/values.h"
#include "ui/shared_messages.h"

namespace purchasing {
namespace {

const QString kFillOrder = QStringLiteral("Please Fill Order No. And Fill Any Item");
const QString kFillSupplier = QStringLiteral("Please Fill Supplier Name");
const QString kFillTotal = QStringLiteral("Please Fill Total Amount");
const QString kFillTotalIncTax = QStringLiteral("Please Fill Total Value Inc. Taxes");
const QString kDuplicate = QStringLiteral("Duplicate Order No. Please Fill Correct");
const QString kReceived = QStringLiteral("Material Already Receipt Contact Administrator For Correction ");
const QString kNotFound = QStringLiteral("Order No. NOT FOUND ");

QString key(const Order& order)
{
    return order.header.orderNo.trimmed();
}

// Present values of a one-column query, in the order returned.
QStringList presentValues(const QString& sql, const QVariantList& binds = {})
{
    QStringList out;
    for (const db::Row& r : db::rows(sql, binds))
        if (val::isPresent(r.value(0)))
            out << r.value(0).toString();
    return out;
}

QString firstPresent(const QString& sql, const QVariantList& binds)
{
    const db::Row r = db::firstRow(sql, binds);
    return r.isEmpty() ? QString() : val::text(r.value(0));
}

// A stored value as the window shows it: "" for Null and for `absent`, a number
// without formatting, anything else as stored.
QString shownValue(const QVariant& v, QLatin1String absent = QLatin1String())
{
    if (v.isNull() || (absent.size() > 0 && v.toString() == absent))
        return {};
    return v.typeId() == QMetaType::Double ? val::plain(v) : v.toString();
}

QString shownDate(const QVariant& v, QLatin1String absent = QLatin1String())
{
    return shownValue(v, absent).isEmpty() ? QString() : val::showDate(v);
}

// A quantity, price or amount to store: Null for an empty box, else its number at the
// stored scale (checkOrder has refused any text that is not one), so a quantity of
// 0.000000001 is stored as the 0 it shows, not as a speck.
QVariant amountOrNull(const QString& s)
{
    const std::optional<double> v = val::amount(s);
    return v ? exact::Dec::parse(s.trimmed()).value_or(exact::Dec::fromDouble(*v)).toVariant() : QVariant();
}

// Why a typed quantity, price or amount cannot be stored (empty: it can). An empty
// box is left to the other checks.
QString amountProblem(const QString& typed, const QString& what, const QString& where)
{
    if (typed.trimmed().isEmpty())
        return {};
    const std::optional<double> v = val::amount(typed);
    if (!v)
        return QStringLiteral("Please Fill Correct %1%2").arg(what, where);
    if (!val::withinAmountLimit(*v))
        return QStringLiteral("%1%2 Is Too Large (Above %3)")
            .arg(what, where, val::format00(val::kMaxAmount).chopped(3));
    return {};
}

// Whether a line holds a quantity or a price to work its amount out from.
bool hasFigures(const OrderLine& line)
{
    return !line.qty.trimmed().isEmpty() || !line.price.trimmed().isEmpty();
}

void insertLines(const QString& orderNo, const Order& order)
{
    for (const OrderLine& l : linesToStore(order)) {
        db::insert(QStringLiteral("order_detail"),
                   {{QStringLiteral("order_no"), orderNo},
                    {QStringLiteral("item_code"), l.itemCode.trimmed()},
                    {QStringLiteral("item_descreption"), val::textOrNull(l.description)},
                    {QStringLiteral("uom"), val::textOrNull(l.uom)},
                    {QStringLiteral("qty"), amountOrNull(l.qty)},
                    {QStringLiteral("price"), amountOrNull(l.price)},
                    {QStringLiteral("amount"), amountOrNull(storedAmount(l))},
                    {QStringLiteral("need_by_date"), val::storeDate(l.needByDate)}});
    }
}

} // namespace

bool OrderLine::isBlank() const
{
    for (const QString* s : {&itemCode, &description, &uom, &qty, &price, &amount, &needByDate})
        if (!s->trimmed().isEmpty())
            return false;
    return true;
}

QString OrderLine::*OrderLine::field(ui::ColumnRole role)
{
    using R = ui::ColumnRole;
    switch (role) {
    case R::Code: return &OrderLine::itemCode;
    case R::Description: return &OrderLine::description;
    case R::Uom: return &OrderLine::uom;
    case R::Qty: return &OrderLine::qty;
    case R::Price: return &OrderLine::price;
    case R::Amount: return &OrderLine::amount;
    case R::NeedByDate: return &OrderLine::needByDate;
    default: return nullptr;
    }
}

namespace {
Outcome refused(const QString& text, ui::Icon icon)
{
    return ui::Refusal{text, icon};
}

// Codes and names hold only characters that show. What the clerk did not type is taken
// back as the file holds it: on a correction the stored order's number and supplier, and
// its lines of the item of a line; the supplier picked from the list; what a line took
// from the lists of stock and earlier orders.
QString hiddenCharacters(const Order& order, const Order* stored)
{
    const OrderHeader& h = order.header;
    auto storedAs = [stored](QString OrderHeader::*field, const QString& picked = {}) {
        return [stored, field, picked] {
            QStringList out = stored ? QStringList{stored->header.*field} : QStringList();
            if (!picked.isEmpty())
                out << picked;
            return out;
        };
    };
    if (const QString hidden = val::hiddenCharacterRefusal(
            {{QStringLiteral("Order No."), h.orderNo, val::Holds::Code, storedAs(&OrderHeader::orderNo)},
             {QStringLiteral("Supplier Name"), h.supplierName, val::Holds::Name,
              storedAs(&OrderHeader::supplierName, order.supplierPicked)}});
        !hidden.isEmpty())
        return hidden;
    auto storedItems = [&](std::size_t i) {
        std::vector<val::StoredItem> out{order.lines[i].stored};
        if (stored)
            for (const OrderLine& l : stored->lines)
                if (l.itemCode.trimmed() == order.lines[i].itemCode.trimmed())
                    out.push_back({l.itemCode, l.description, l.uom, {}});
        return out;
    };
    if (const auto r = val::hiddenCharacterInItemLines(
            order.lines, [](const OrderLine& l) { return l.itemCode; }, storedItems))
        return r->text;
    return {};
}
} // namespace

Outcome checkOrder(const Order& order, const Order* stored)
{
    const OrderHeader& h = order.header;
    if (const QString hidden = hiddenCharacters(order, stored); !hidden.isEmpty())
        return refused(hidden, ui::Icon::Error);
    // The first line's cells are tested as typed: blanks count as filled.
    const OrderLine* first = order.lines.empty() ? nullptr : &order.lines.front();
    if (key(order).isEmpty() || !first || first->itemCode.isEmpty() || first->description.isEmpty()
        || first->qty.isEmpty() || first->price.isEmpty())
        return refused(kFillOrder, ui::Icon::Warning);
    if (h.supplierName.trimmed().isEmpty())
        return refused(kFillSupplier, ui::Icon::Information);
    if (h.totalValue.trimmed().isEmpty())
        return refused(kFillTotal, ui::Icon::Information);
    if (h.totalValueIncTax.trimmed().isEmpty())
        return refused(kFillTotalIncTax, ui::Icon::Information);
    if (!val::isDate(h.orderDate))
        return refused(ui::msg::BadDate, ui::Icon::Error);
    for (const auto& [typed, what] : {std::pair{&h.totalValue, QStringLiteral("Total Amount")},
                                      std::pair{&h.totalValueIncTax, QStringLiteral("Total Value Inc. Taxes")}})
        if (const QString problem = amountProblem(*typed, what, QString()); !problem.isEmpty())
            return refused(problem, ui::Icon::Error);

    // Every filled row is stored, so every filled row must be storable.
    for (std::size_t i = 0; i < order.lines.size(); ++i) {
        const OrderLine& l = order.lines[i];
        if (l.isBlank())
            continue;
        const int row = int(i) + 1;
        if (l.itemCode.trimmed().isEmpty())
            return refused(QStringLiteral("Please Fill Item Code In Row %1").arg(row), ui::Icon::Information);
        if (!l.needByDate.trimmed().isEmpty() && !val::isDate(l.needByDate))
            return refused(QStringLiteral("Please Fill Correct Need-By-Date In Row %1").arg(row), ui::Icon::Error);
        const QString where = QStringLiteral(" In Row %1").arg(row);
        for (const auto& [typed, what] :
             {std::pair{&l.qty, QStringLiteral("QTY")}, std::pair{&l.price, QStringLiteral("PRICE")}})
            if (const QString problem = amountProblem(*typed, what, where); !problem.isEmpty())
                return refused(problem, ui::Icon::Error);
        // The amount checked is the one stored: the figures' product.
        if (const QString problem = amountProblem(storedAmount(l), QStringLiteral("AMOUNT"), where); !problem.isEmpty())
            return refused(problem, ui::Icon::Error);
    }
    if (linesToStore(order).empty())
        return refused(kFillOrder, ui::Icon::Warning);
    return {};
}

std::vector<OrderLine> linesToStore(const Order& order)
{
    std::vector<OrderLine> out;
    for (const OrderLine& l : order.lines)
        if (!l.itemCode.trimmed().isEmpty())
            out.push_back(l);
    return out;
}

Outcome saveNewOrder(const Order& order)
{
    if (Outcome c = checkOrder(order))
        return c;
    const QString no = key(order);
    const OrderHeader& h = order.header;

    db::Transaction t;
    // Lines without a header count as a used number too: they must not end up under
    // a new header.
    if (db::exists(QStringLiteral("SELECT 1 FROM porder WHERE order_no = ?"), {no})
        || db::exists(QStringLiteral("SELECT 1 FROM order_detail WHERE order_no = ?"), {no}))
        return refused(kDuplicate, ui::Icon::Error);

    db::insert(QStringLiteral("porder"),
               {{QStringLiteral("order_no"), no},
                {QStringLiteral("supplier_name"), h.supplierName.trimmed()},
                {QStringLiteral("supplier_address"), val::textOrNull(h.supplierAddress)},
                {QStringLiteral("order_date"), val::storeDate(h.orderDate)},
                {QStringLiteral("currency"), val::textOrNull(h.currency)},
                {QStringLiteral("total_value"), amountOrNull(h.totalValue)},
                {QStringLiteral("total_value_inc_tax"), amountOrNull(h.totalValueIncTax)}});
    insertLines(no, order);
    t.commit();
    return {};
}

Outcome saveEditedOrder(const Order& order, const Order* found)
{
    if (Outcome c = checkOrder(order, found))
        return c;
    const QString no = key(order);
    const OrderHeader& h = order.header;

    db::Transaction t;
    if (isReceived(no))
        return refused(kReceived, ui::Icon::Error);
    const std::optional<Order> stored = loadOrder(no);
    if (!stored)
        return refused(kNotFound, ui::Icon::Error);
    // What the window shows is the order as found: saved over a newer one, it would put
    // back what another workstation changed since.
    if (!found || stored->header != found->header || stored->lines != found->lines)
        return refused(msg::ChangedElsewhere, ui::Icon::Error);

    // A box left empty keeps the stored value.
    db::exec(QStringLiteral("UPDATE porder SET supplier_name = COALESCE(?, supplier_name), "
                            "supplier_address = COALESCE(?, supplier_address), "
                            "order_date = COALESCE(?, order_date), currency = COALESCE(?, currency), "
                            "total_value = COALESCE(?, total_value), "
                            "total_value_inc_tax = COALESCE(?, total_value_inc_tax) WHERE order_no = ?"),
             {val::textOrNull(h.supplierName), val::textOrNull(h.supplierAddress), val::storeDate(h.orderDate),
              val::textOrNull(h.currency), amountOrNull(h.totalValue), amountOrNull(h.totalValueIncTax), no});
    db::exec(QStringLiteral("DELETE FROM order_detail WHERE order_no = ?"), {no});
    insertLines(no, order);
    t.commit();
    return {};
}

std::optional<Order> loadOrder(const QString& orderNo)
{
    const QString no = orderNo.trimmed();
    const db::Row r =
        db::firstRow(QStringLiteral("SELECT order_no, supplier_name, supplier_address, order_date, currency, "
                                    "total_value, total_value_inc_tax FROM porder WHERE order_no = ?"),
                     {no});
    if (r.isEmpty())
        return std::nullopt;

    Order o;
    // The header shows every value that is not Null; a line every value that is not
    // Null and not the text "Null".
    o.header = {shownValue(r.value(0)), shownValue(r.value(1)), shownValue(r.value(2)), shownDate(r.value(3)),
                shownValue(r.value(4)), shownValue(r.value(5)), shownValue(r.value(6))};
    const auto lines =
        db::rows(QStringLiteral("SELECT item_code, item_descreption, uom, qty, price, amount, need_by_date "
                                "FROM order_detail WHERE order_no = ? ORDER BY rowid"),
                 {no});
    const QLatin1String null("Null");
    for (const db::Row& l : lines)
        o.lines.push_back({shownValue(l.value(0), null), shownValue(l.value(1), null), shownValue(l.value(2), null),
                           shownValue(l.value(3), null), shownValue(l.value(4), null), shownValue(l.value(5), null),
                           shownDate(l.value(6), null), true});
    return o;
}

bool isReceived(const QString& orderNo)
{
    return db::exists(QStringLiteral("SELECT 1 FROM fresh_receipt WHERE order_no = ?"), {orderNo.trimmed()});
}

bool orderNumberBegins(const QString& typed)
{
    // Leading blanks are not part of a number; a trailing one may be, as it is typed.
    QString prefix = typed;
    while (!prefix.isEmpty() && prefix.front().isSpace())
        prefix.remove(0, 1);
    return db::exists(QStringLiteral("SELECT 1 FROM porder WHERE substr(order_no, 1, length(?)) = ? LIMIT 1"),
                      {prefix, prefix});
}

QStringList orderNumbers()
{
    return presentValues(QStringLiteral("SELECT DISTINCT order_no FROM porder ORDER BY order_no"));
}

QStringList supplierNames()
{
    return presentValues(QStringLiteral("SELECT DISTINCT supplier_name FROM porder ORDER BY supplier_name"));
}

QStringList stockItemCodes()
{
    return presentValues(QStringLiteral("SELECT DISTINCT item_code FROM stock_fresh ORDER BY item_code"));
}

QString supplierAddress(const QString& supplierName)
{
    return firstPresent(QStringLiteral("SELECT supplier_address FROM porder WHERE supplier_name = ? "
                                       "ORDER BY rowid"),
                        {supplierName.trimmed()});
}

QString stockDescription(const QString& itemCode)
{
    return firstPresent(QStringLiteral("SELECT DISTINCT item_descreption FROM stock_fresh "
                                       "WHERE item_code = ?"),
                        {itemCode.trimmed()});
}

QString orderedDescription(const QString& itemCode)
{
    return firstPresent(QStringLiteral("SELECT DISTINCT item_descreption FROM order_detail "
                                       "WHERE item_code = ?"),
                        {itemCode.trimmed()});
}

QString lineAmount(const OrderLine& line)
{
    if (!hasFigures(line))
        return {};
    for (const QString* figure : {&line.qty, &line.price})
        if (!val::withinAmountLimit(val::typedAmount(*figure)))
            return {};
    return exact::lineValue00(line.qty, line.price);
}

QString storedAmount(const OrderLine& line)
{
    return hasFigures(line) && !line.amountAsStored ? lineAmount(line) : line.amount;
}

QString orderTotal(const std::vector<OrderLine>& lines)
{
    exact::Dec total;
    for (const OrderLine& l : lines) {
        if (l.itemCode.trimmed().isEmpty() || l.description.trimmed().isEmpty())
            continue;
        if (const QString amount = storedAmount(l); !amount.trimmed().isEmpty())
            total += exact::Dec::fromTyped(amount);
    }
    return total.text00();
}

} // namespace purchasing
