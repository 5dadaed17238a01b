/*
 * Maps each grid column role to the text member of a gate-pass line that holds it, so a line can
 * be read and written column by column; any role the line has no member for gives nullptr.
 */
#include "issues/gate_pass_lines.h"

namespace issues {

QString GatePassLine::*GatePassLine::field(ColumnRole f)
{
    switch (f) {
    case ColumnRole::Code: return &GatePassLine::itemCode;
    case ColumnRole::Description: return &GatePassLine::description;
    case ColumnRole::RequestedQty: return &GatePassLine::qtyr;
    case ColumnRole::Qty: return &GatePassLine::qty;
    case ColumnRole::Price: return &GatePassLine::price;
    case ColumnRole::Amount: return &GatePassLine::amount;
    case ColumnRole::Ref: return &GatePassLine::ref;
    case ColumnRole::Uom: return &GatePassLine::uom;
    case ColumnRole::Mrn: return &GatePassLine::mrn;
    case ColumnRole::Status: return &GatePassLine::status;
    case ColumnRole::ReceiptMrn: return &GatePassLine::receiptMrn;
    case ColumnRole::ReceiptDate: return &GatePassLine::receiptDate;
    // Any role not listed above ends here, so the result must be checked before it is used to
    // reach a member.
    default: return nullptr; // no field of a gate-pass line
    }
}

} // namespace issues
