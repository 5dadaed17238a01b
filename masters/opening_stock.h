#pragma once
// Opening stock: one lot of fresh, site-returned (S.R.N.) or free-of-charge stock per
// save, typed in before the first receipts. A lot that matches a stored opening lot
// can be merged into it instead.
//
// Fresh and F.O.C lots are opening lots of stock_fresh / stock_foc with invoice "N/A",
// matched by item code, description and unit price. An S.R.N. entry gives a total, an
// OK and a faulty quantity: the OK part becomes a lot of stock_srn (type "OK"), the
// faulty part a lot of srn_stock_faulty (type "FAULTY"), both with SRN No. 0 (no site
// return note). The clerk is asked before an S.R.N. save whenever stock_srn holds the
// item (code and description); a merge adds each part to the opening lot of its table
// with the same unit, or starts that lot when there is none.

#include <QString>

namespace masters {

enum class OpeningKind { Fresh, Srn, Foc };

// The boxes of the window as typed. For S.R.N. `priceOrOk` is the OK quantity and
// `amountOrFaulty` the faulty quantity.
struct OpeningEntry {
    OpeningKind kind = OpeningKind::Fresh;
    QString itemCode, description, uom, quantity, priceOrOk, amountOrFaulty, remarks;
};

// The first check that fails, as the message to show (information icon); empty when
// the entry may be saved.
QString checkOpening(const OpeningEntry& e);

// The question asked when a matching lot is stored already.
QString mergeQuestion(OpeningKind kind);

// Whether the save must ask first: for fresh and F.O.C a stored opening lot at the
// same unit price, for S.R.N. any lot of the item in stock_srn.
bool matchingLotExists(const OpeningEntry& e);

// Stores the entry in one transaction. With `merge` its quantities (and, for fresh and
// F.O.C, its amount) are added to the matching opening lot; where there is none (gone
// meanwhile, or, for S.R.N., never started) a lot is added anew. Throws db::Error; then nothing is stored.
void saveOpening(const OpeningEntry& e, bool merge);

} // namespace masters
