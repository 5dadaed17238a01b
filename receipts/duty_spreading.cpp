#include "receipts/duty_spreading.h"

#include "data/values.h"

namespace receipts {
namespace {

bool isPriced(const ReceiptLine& l)
{
    return !l.itemCode.trimmed().isEmpty() && !l.description.trimmed().isEmpty()
        && !l.value.trimmed().isEmpty();
}

double sumOf(const QStringList& amounts)
{
    double sum = 0;
    for (const QString& d : amounts)
        if (!d.trimmed().isEmpty())
            sum += val::number(d);
    return sum;
}

} // namespace

ReceiptTotals distributeDuties(const QStringList& spreadDuties, std::vector<ReceiptLine>& lines,
                               const QStringList& totalOnly)
{
    const double duties = sumOf(spreadDuties);

    double values = 0;
    for (const ReceiptLine& l : lines)
        if (isPriced(l))
            values += val::number(l.value);

    const double percent = values == 0 ? 0.0 : 100.0 * (duties / values);

    for (ReceiptLine& l : lines) {
        if (!isPriced(l))
            continue;
        const double lineValue = val::number(l.value);
        const double qty = val::number(l.qty);
        const double amount = lineValue + (percent * lineValue) / 100.0;
        l.amount = val::format00(amount);
        l.newPrice = qty != 0 ? val::format00(amount / qty) : QStringLiteral("0.00");
    }
    return {val::format00(values), val::format00(sumOf(totalOnly) + (values + duties))};
}

} // namespace receipts
