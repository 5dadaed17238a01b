/*
 * Sums the spread duties and the values of the priced lines as exact decimals, then rewrites each
 * priced line's AMOUNT and NEW-U-PRICE from its share. spreadDuties reads the duty amounts from
 * the header columns the kind names and runs distributeDuties. It then writes the two totals back
 * into the header, so the header and lines always come from one pass.
 */
#include "receipts/duty_spreading.h"

#include "data/exact.h"

namespace receipts {
namespace {

// Both the value sum and the rewrite use this test, so every line whose value is counted also gets
// a share.
bool isPriced(const ReceiptLine& l)
{
    return !l.itemCode.trimmed().isEmpty() && !l.description.trimmed().isEmpty() && !l.lineValue.trimmed().isEmpty();
}

// Blank entries are skipped, so an empty duty box adds nothing and an empty list sums to zero.
exact::Dec sumOf(const QStringList& amounts)
{
    exact::Dec sum;
    for (const QString& d : amounts)
        if (!d.trimmed().isEmpty())
            sum += exact::Dec::fromTyped(d);
    return sum;
}

} // namespace

ReceiptTotals distributeDuties(const QStringList& spreadDuties, std::vector<ReceiptLine>& lines,
                               const QStringList& totalOnly)
{
    // Sums and shares are exact decimals; each line takes duties * value / values.
    const exact::Dec duties = sumOf(spreadDuties);

    exact::Dec values;
    for (const ReceiptLine& l : lines)
        if (isPriced(l))
            values += exact::Dec::fromTyped(l.lineValue);

    for (ReceiptLine& l : lines) {
        if (!isPriced(l))
            continue;
        const exact::Dec lineValue = exact::Dec::fromTyped(l.lineValue);
        const exact::Dec qty = exact::Dec::fromTyped(l.qty);
        // With no priced value there is nothing to divide by, so each line keeps its bare value.
        // Example: duties 10, values 100 and 300 (sum 400): the first line gets 100 + 10*100/400 =
        // 102.50.
        const exact::Dec amount =
            lineValue + (values.isZero() ? exact::Dec() : duties.times(lineValue).dividedBy(values));
        l.amount = amount.text00();
        // Continuing the example, a qty of 5 gives 102.50 / 5 = 20.50.
        l.newPrice = qty.isZero() ? QStringLiteral("0.00") : amount.dividedBy(qty).text00();
    }
    // The total including taxes adds the total-only duties, the line values and the spread duties.
    return {values.text00(), (sumOf(totalOnly) + values + duties).text00()};
}

void spreadDuties(const ReceiptKind& kind, ReceiptHeader& header, std::vector<ReceiptLine>& lines)
{
    if (!kind.pricedLines)
        return;
    // Turns a list of header column names into the texts their boxes hold, in the same order.
    auto amounts = [&](const QStringList& columns) {
        QStringList out;
        for (const QString& column : columns)
            out << header[column];
        return out;
    };
    const ReceiptTotals totals = distributeDuties(amounts(kind.spreadDuties), lines, amounts(kind.totalOnlyDuties));
    const std::pair<QString, QString> spread[] = {{QStringLiteral("total_value"), totals.totalAmount},
                                                  {QStringLiteral("total_value_inc_tax"), totals.totalIncTaxes}};
    for (const auto& [column, total] : spread)
        if (!header.typedTotals.contains(column) || header[column].trimmed().isEmpty())
            header[column] = total;
}

} // namespace receipts
