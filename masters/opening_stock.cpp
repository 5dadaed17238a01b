/*
 * Checks, matches and stores opening-stock entries: checkOpening returns the first refusal,
 * matchingLotExists decides whether the clerk must be asked, and saveOpening stores the entry.
 * saveOpening sends S.R.N. entries to saveSrn and fresh or F.O.C entries to savePriced, inside one
 * transaction. With `merge`, each of these looks up the stored opening lot by row id and adds to
 * it; without one it inserts a lot. The helpers read the boxes as numbers on the assumption that
 * checkOpening has already passed the entry, so the check must come before any save.
 */
#include "masters/opening_stock.h"

#include "data/exact.h"
#include "data/schema.h"
#include "data/sql.h"
#include "data/transaction.h"
#include "data/values.h"
#include "ui/shared_messages.h"

#include <QVariant>
#include <cmath>

namespace masters {
namespace {

// The boxes' numbers as checkOpening accepted them (strict form).
double num(const QString& s)
{
    // A box that val::amount refuses reads as 0 here; only checkOpening's refusal keeps such a box
    // from reaching a save.
    return val::amount(s).value_or(0.0);
}
// A quantity box's number at the stored scale: what the check passed is what is stored.
double qtyOf(const QString& s)
{
    // Uses exact::quantity, as checkOpening's zero test does, so the quantity stored is the one
    // that test saw at the stored scale.
    return exact::quantity(s).value.toDouble();
}
double round2(double v)
{
    // Goes through the text val::format00 gives and back, so the stored price or value is the
    // figure that text shows.
    return val::format00(v).toDouble();
}

// stock_fresh and stock_foc share their leading columns; opening lots fill the same ones.
QString priceTable(OpeningKind k)
{
    // Every kind but Foc maps to stock_fresh; only the priced paths call this, so Srn never
    // reaches it.
    return k == OpeningKind::Foc ? QStringLiteral("stock_foc") : QStringLiteral("stock_fresh");
}

// The row id of the first opening lot of the entry's item at the typed unit price.
QVariant pricedLot(const OpeningEntry& e)
{
    // The lot must carry the opening invoice and match the trimmed code and description and the
    // typed price as a number; callers read a null result as no lot.
    return db::scalar(QStringLiteral("SELECT rowid FROM %1 WHERE item_code = ? AND item_descreption = ?"
                                     " AND new_price = ? AND invoice_no = ?")
                          .arg(priceTable(e.kind)),
                      {e.itemCode.trimmed(), e.description.trimmed(), num(e.priceOrOk), schema::kOpeningInvoice});
}

void savePriced(const OpeningEntry& e, bool merge)
{
    const QString table = priceTable(e.kind);
    // A merge whose lot has gone meanwhile falls through to the insert below, so the entry is
    // never lost.
    if (merge) {
        const QVariant id = pricedLot(e);
        if (!id.isNull()) {
            // The sums are worked out in SQL on the row as it stands and wrapped by
            // exact::sqlRound, so the stored quantity and value grow by the entry's figures.
            db::exec(QStringLiteral("UPDATE %1 SET qty = %2, stock_value = %3 WHERE rowid = ?")
                         .arg(table, exact::sqlRound(QStringLiteral("qty + ?")),
                              exact::sqlRound(QStringLiteral("stock_value + ?"))),
                     {qtyOf(e.quantity), num(e.amountOrFaulty), id});
            // The lot was updated, so no new lot is inserted.
            return;
        }
    }
    // Supplier, stock price, order number and the rest stay Null.
    db::insert(table,
               {{QStringLiteral("item_code"), e.itemCode.trimmed()},
                {QStringLiteral("item_descreption"), e.description.trimmed()},
                {QStringLiteral("qty"), qtyOf(e.quantity)},
                {QStringLiteral("stock_value"), round2(num(e.amountOrFaulty))},
                {QStringLiteral("new_price"), round2(num(e.priceOrOk))},
                {QStringLiteral("invoice_no"), schema::kOpeningInvoice},
                {QStringLiteral("stock_remarks"), val::textOrNull(e.remarks)},
                {QStringLiteral("uom"), e.uom.trimmed()}});
}

// One table's share of an S.R.N. entry: its target table, the type stored with it and its
// quantity.
struct SrnPart {
    QString table;
    QString type;
    double qty;
};

// Only positive parts are kept: OK 7 and faulty 3 give two parts, while OK 10 and faulty 0 give
// one part, for stock_srn only.
std::vector<SrnPart> srnParts(const OpeningEntry& e)
{
    std::vector<SrnPart> parts;
    if (const double ok = qtyOf(e.priceOrOk); ok > 0)
        parts.push_back({QStringLiteral("stock_srn"), QStringLiteral("OK"), ok});
    if (const double faulty = qtyOf(e.amountOrFaulty); faulty > 0)
        parts.push_back({QStringLiteral("srn_stock_faulty"), QStringLiteral("FAULTY"), faulty});
    return parts;
}

// The unit is bound twice so that a Null unit matches a stored Null unit, which plain equality in
// SQL would not.
QVariant srnLot(const OpeningEntry& e, const QString& table)
{
    const QVariant uom = val::textOrNull(e.uom);
    return db::scalar(QStringLiteral("SELECT rowid FROM %1 WHERE item_code = ? AND item_descreption = ?"
                                     " AND (uom = ? OR (uom IS NULL AND ? IS NULL)) AND srnno = ?")
                          .arg(table),
                      {e.itemCode.trimmed(), e.description.trimmed(), uom, uom, schema::kOpeningSrnNo});
}

void saveSrn(const OpeningEntry& e, bool merge)
{
    // Each part merges or inserts on its own: an OK lot may be updated while a faulty lot is
    // started in the same save.
    for (const SrnPart& p : srnParts(e)) {
        if (merge) {
            const QVariant id = srnLot(e, p.table);
            if (!id.isNull()) {
                db::exec(QStringLiteral("UPDATE %1 SET qty = %2 WHERE rowid = ?")
                             .arg(p.table, exact::sqlRound(QStringLiteral("qty + ?"))),
                         {p.qty, id});
                // This part is done; the next part gets its own lookup.
                continue;
            }
        }
        // received_date stays Null.
        db::insert(p.table,
                   {{QStringLiteral("item_code"), e.itemCode.trimmed()},
                    {QStringLiteral("item_descreption"), e.description.trimmed()},
                    {QStringLiteral("qty"), p.qty},
                    {QStringLiteral("remarks"), val::textOrNull(e.remarks)},
                    {QStringLiteral("uom"), val::textOrNull(e.uom)},
                    {QStringLiteral("type"), p.type},
                    {QStringLiteral("srnno"), schema::kOpeningSrnNo}});
    }
}

} // namespace

// Checks run in a fixed order (hidden characters, empty boxes, numbers and limits, a positive
// quantity, then the S.R.N. split), and the first failure is returned.
QString checkOpening(const OpeningEntry& e)
{
    // Codes and names hold only characters that show.
    if (const QString hidden = val::hiddenCharacterRefusal({{QStringLiteral("Item Code"), e.itemCode, val::Holds::Code},
                                                            {QStringLiteral("Item Description"), e.description},
                                                            {QStringLiteral("UOM"), e.uom, val::Holds::Code}});
        !hidden.isEmpty())
        return hidden;
    const bool srn = e.kind == OpeningKind::Srn;
    // A null message marks a box that may stay empty: the unit is optional for S.R.N. only.
    const struct {
        const QString& box;
        const char* message;
    } required[] = {
        {e.itemCode, "Please Fill Item Code"},
        {e.description, "Please Fill Item Description"},
        {e.quantity, srn ? "Please Fill TOTAL Quantity" : "Please Fill Quantity"},
        {e.priceOrOk, srn ? "Please Fill OK Qty." : "Please Fill Unit Price"},
        {e.amountOrFaulty, srn ? "Please Fill Faulty Qty." : "Please Fill Amount"},
        {e.uom, srn ? nullptr : "Please Fill UOM"},
    };
    // Boxes are checked in window order, so with both code and description empty the clerk is told
    // about the code.
    for (const auto& r : required)
        if (r.message && r.box.trimmed().isEmpty())
            return QString::fromLatin1(r.message);

    // Quantities, prices and amounts go into stock: each must be a number in full, and
    // small enough that the lot's value is held to the cent.
    const struct {
        const QString& box;
        const char* name;
    } numbers[] = {
        {e.quantity, srn ? "TOTAL Quantity" : "Quantity"},
        {e.priceOrOk, srn ? "OK Qty." : "Unit Price"},
        {e.amountOrFaulty, srn ? "Faulty Qty." : "Amount"},
    };
    for (const auto& n : numbers) {
        // Each box must parse as a whole number; "12abc" is refused and not read as 12. The limit
        // is shown with its ".00" cut off.
        const std::optional<double> v = val::amount(n.box);
        if (!v)
            return QStringLiteral("Please Fill Correct %1").arg(QLatin1String(n.name));
        if (!val::withinAmountLimit(*v))
            return QStringLiteral("%1 Is Too Large (Above %2)")
                .arg(QLatin1String(n.name), val::format00(val::kMaxAmount).chopped(3));
    }
    // Each box may be within the limit while their product is not: Quantity 1000 at a price near
    // the limit gives an Amount over it.
    if (!srn && !val::withinAmountLimit(num(e.quantity) * num(e.priceOrOk)))
        return QStringLiteral("Amount Is Too Large (Above %1)").arg(val::format00(val::kMaxAmount).chopped(3));

    // A quantity that is 0 at the stored scale is 0.
    if (!exact::quantity(e.quantity).value.isPositive())
        return QStringLiteral("Quantity Should Be More Than Zero");
    if (srn) {
        // The typed decimals are compared exactly: OK 7 plus faulty 3 against a total of 10
        // passes, while 7 plus 2 against 10 is refused.
        const exact::Dec ok = exact::Dec::fromTyped(e.priceOrOk), faulty = exact::Dec::fromTyped(e.amountOrFaulty);
        if (ok.isNegative() || faulty.isNegative())
            return ui::msg::QtyNotPositive;
        if (ok + faulty != exact::Dec::fromTyped(e.quantity))
            return QStringLiteral("OK Qty. And Faulty Qty. Should Add Up To TOTAL Quantity");
    }
    // Empty means the entry may be saved.
    return {};
}

QString mergeQuestion(OpeningKind kind)
{
    return kind == OpeningKind::Srn ? QStringLiteral("SAME ITEM ALREADY PRESENT YOU WANT TO UPDATE")
                                    : QStringLiteral("SAME PRICE ITEM ALREADY PRESENT YOU WANT TO UPDATE");
}

bool matchingLotExists(const OpeningEntry& e)
{
    if (e.kind != OpeningKind::Srn)
        return !pricedLot(e).isNull();
    // Any usable site-returned lot of the item brings the question, whichever note
    // brought it in; Yes then adds to the item's opening lots.
    return db::exists(QStringLiteral("SELECT 1 FROM stock_srn WHERE item_code = ? AND item_descreption = ?"),
                      {e.itemCode.trimmed(), e.description.trimmed()});
}

// The helpers' statements all run inside this transaction; a db::Error thrown before commit leaves
// it uncommitted, so one part of an S.R.N. entry is never stored without the other.
void saveOpening(const OpeningEntry& e, bool merge)
{
    db::Transaction tx;
    if (e.kind == OpeningKind::Srn)
        saveSrn(e, merge);
    else
        savePriced(e, merge);
    tx.commit();
}

} // namespace masters
