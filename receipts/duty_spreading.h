#pragma once
// Spreads a receipt's duties over its lines in proportion to their values.

#include "receipts/receipt_kind.h"
#include "receipts/receipt_lines.h"

#include <QStringList>

namespace receipts {

struct ReceiptTotals {
    QString totalAmount;   // sum of the line values, "0.00"
    QString totalIncTaxes; // that sum plus every duty, "0.00"
};

// A line takes part when its item code, description and value are all filled. Each
// such line gets AMOUNT = value plus its share of the spread duties and NEW-U-PRICE =
// AMOUNT / qty ("0.00" when qty is 0); other lines are left as they are. Duties in
// `totalOnly` raise the total including taxes but reach no line.
ReceiptTotals distributeDuties(const QStringList& spreadDuties, std::vector<ReceiptLine>& lines,
                               const QStringList& totalOnly = {});

// The kind's spreading over a receipt as it stands: its header's duty amounts over its
// lines. Each priced line's AMOUNT and NEW-U-PRICE are rewritten, and the header's two
// totals ("total_value", "total_value_inc_tax") but for one the clerk typed
// (ReceiptHeader::typedTotals) that is not empty; a kind without priced lines is left
// as it is.
void spreadDuties(const ReceiptKind& kind, ReceiptHeader& header, std::vector<ReceiptLine>& lines);

} // namespace receipts
