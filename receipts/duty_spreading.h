#pragma once
// Spreads a receipt's duties over its lines in proportion to their values.

#include "receipts/receipt_model.h"

#include <QStringList>

namespace receipts {

struct ReceiptTotals {
    QString totalAmount;        // sum of the line values, "0.00"
    QString totalIncTaxes;      // that sum plus the duties, "0.00"
};

// A line takes part when its item code, description and value are all filled. Each
// such line gets AMOUNT = value plus its share of the duty sum and NEW-U-PRICE =
// AMOUNT / qty ("0.00" when qty is 0); other lines are left as they are.
ReceiptTotals distributeDuties(const QStringList& dutyAmounts, std::vector<ReceiptLine>& lines);

} // namespace receipts
