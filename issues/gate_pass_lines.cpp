#include "issues/gate_pass_lines.h"

namespace issues {

QString GatePassLine::value(ColumnRole f) const
{
    switch (f) {
    case ColumnRole::Code: return itemCode;
    case ColumnRole::Description: return description;
    case ColumnRole::RequestedQty: return qtyr;
    case ColumnRole::Qty: return qty;
    case ColumnRole::Price: return price;
    case ColumnRole::Amount: return amount;
    case ColumnRole::Ref: return ref;
    case ColumnRole::Uom: return uom;
    case ColumnRole::Mrn: return mrn;
    case ColumnRole::Status: return status;
    case ColumnRole::ReceiptMrn: return receiptMrn;
    case ColumnRole::ReceiptDate: return receiptDate;
    default: break;     // no field of a gate-pass line
    }
    return {};
}

void GatePassLine::set(ColumnRole f, const QString& v)
{
    switch (f) {
    case ColumnRole::Code: itemCode = v; break;
    case ColumnRole::Description: description = v; break;
    case ColumnRole::RequestedQty: qtyr = v; break;
    case ColumnRole::Qty: qty = v; break;
    case ColumnRole::Price: price = v; break;
    case ColumnRole::Amount: amount = v; break;
    case ColumnRole::Ref: ref = v; break;
    case ColumnRole::Uom: uom = v; break;
    case ColumnRole::Mrn: mrn = v; break;
    case ColumnRole::Status: status = v; break;
    case ColumnRole::ReceiptMrn: receiptMrn = v; break;
    case ColumnRole::ReceiptDate: receiptDate = v; break;
    default: break;     // no field of a gate-pass line
    }
}

} // namespace issues
