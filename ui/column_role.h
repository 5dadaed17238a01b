#pragma once

#include <QString>

namespace ui {

// What a column of a document's item grid (or of a lot list) holds. Each family's
// column tables use the roles its lines have.
enum class ColumnRole {
    Code, // item code
    Description,
    RequestedQty,
    Qty,
    Price, // unit price
    Value,
    NewPrice,
    Amount, // qty times price
    Invoice,
    Ref, // a lot's reference: invoice number, lot ID or SRN number
    Uom,
    Mrn, // MRN number of a fresh lot
    Site,
    Remarks,
    Status,      // the stock mode's line status (SRN: OK / FAULTY)
    ReceiptMrn,  // of the receipt that carries a gate-pass line's invoice
    ReceiptDate, // of that receipt, stored form
    NeedByDate,  // an order line's need-by date, shown form
};

// A line's texts by column role, for lines whose shown fields are QString members:
// Line::field(role) names the member a column of the role shows (nullptr: a role the
// line lacks, which shows nothing and keeps nothing).
template <class Line> QString fieldText(const Line& line, ColumnRole role)
{
    const auto f = Line::field(role);
    return f ? line.*f : QString();
}

template <class Line> void setFieldText(Line& line, ColumnRole role, const QString& text)
{
    if (const auto f = Line::field(role))
        line.*f = text;
}

} // namespace ui
