#pragma once

namespace ui {

// What a column of a document's item grid (or of a lot list) holds. Each family's
// column tables use the roles its lines have.
enum class ColumnRole {
    Code,           // item code
    Description,
    RequestedQty,
    Qty,
    Price,          // unit price
    Value,
    NewPrice,
    Amount,         // qty times price
    Invoice,
    Ref,            // a lot's reference: invoice number, lot ID or SRN number
    Uom,
    Mrn,            // MRN number of a fresh lot
    Site,
    Remarks,
    Status,         // the stock mode's line status (SRN: OK / FAULTY)
    ReceiptMrn,     // of the receipt that carries a gate-pass line's invoice
    ReceiptDate,    // of that receipt, stored form
    NeedByDate,     // an order line's need-by date, shown form
};

} // namespace ui
