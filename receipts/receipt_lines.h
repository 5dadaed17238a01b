#pragma once
// The values a receipt window hands to the receipt engine and gets back: the header
// as typed, the item lines, the purchase order it is received against, a stored
// receipt as found, and the answer of a save.

#include "data/values.h"
#include "ui/column_role.h"
#include "ui/refusal.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <optional>
#include <vector>

namespace receipts {

// The header as the clerk typed it, each text under the header-table column it is
// stored in ("sno", "geno", "mrnno", "order_no", ..., "vehicle_type").
struct ReceiptHeader {
    QHash<QString, QString> fields;
    // Origin of the lots this receipt creates ("DOMESTIC", "IMPORTED" or empty).
    QString origin;
    // The totals ("total_value", "total_value_inc_tax") the clerk typed after the last
    // spreading of the duties: a save stores them as typed (where not empty) and fills
    // only the others from its spreading.
    QSet<QString> typedTotals;

    QString operator[](const QString& column) const { return fields.value(column); }
    QString& operator[](const QString& column) { return fields[column]; }
};

// One item line, as the grid holds it (texts as typed). A field the window's grid has
// no column for (a stored line's site in the domestic window) travels with the line unseen.
struct ReceiptLine {
    QString itemCode;
    QString description;
    QString qty;
    QString unitPrice;
    QString lineValue; // qty times unit price, "0.00"
    QString newPrice;  // unit price including the line's share of the duties
    QString amount;    // value plus the line's share of the duties
    QString uom;
    QString siteId;  // kinds whose lines carry a site
    QString remarks; // kinds whose lines carry remarks
    QString status;  // "OK" or "FAULTY", kinds whose lines carry a status
    // What the line took from the file, as the file holds it: the stored line a look-up
    // loaded, or the order line or catalogue entry it was copied from. A save takes these
    // back as stored; what the clerk typed is judged. Empty for a typed line.
    val::StoredItem stored = {};

    // Every field, `stored` included: a line read again is the line read before.
    bool operator==(const ReceiptLine&) const = default;

    // A line takes part in the checks when it names an item and a description.
    bool isFilled() const { return !itemCode.trimmed().isEmpty() && !description.trimmed().isEmpty(); }

    // The text a grid column of the given role shows; empty for a role a line lacks.
    QString value(ui::ColumnRole role) const { return ui::fieldText(*this, role); }
    void set(ui::ColumnRole role, const QString& text) { ui::setFieldText(*this, role, text); }
    static QString ReceiptLine::*field(ui::ColumnRole role)
    {
        using ui::ColumnRole;
        switch (role) {
        case ColumnRole::Code: return &ReceiptLine::itemCode;
        case ColumnRole::Description: return &ReceiptLine::description;
        case ColumnRole::Qty: return &ReceiptLine::qty;
        case ColumnRole::Price: return &ReceiptLine::unitPrice;
        case ColumnRole::Value: return &ReceiptLine::lineValue;
        case ColumnRole::NewPrice: return &ReceiptLine::newPrice;
        case ColumnRole::Amount: return &ReceiptLine::amount;
        case ColumnRole::Uom: return &ReceiptLine::uom;
        case ColumnRole::Site: return &ReceiptLine::siteId;
        case ColumnRole::Remarks: return &ReceiptLine::remarks;
        case ColumnRole::Status: return &ReceiptLine::status;
        default: return nullptr;
        }
    }
};

// A stock lot of a stored receipt, as shown.
struct StockLot {
    QString itemCode;
    QString description;
    QString qty;
    QString newPrice;
    QString uom;
    QString mrnno;
    QString origin;
    QString status; // "OK" or "FAULTY" where the kind's lines have one
};

// A line of a purchase order, as listed.
struct OrderLine {
    QString itemCode;
    QString description;
    QString qty;
    QString unitPrice;
    QString amount;
    QString needByDate;
    QString uom;
};

// A quantity already received against an order, one stored receipt line each.
struct ReceivedLine {
    QString itemCode;
    QString qty;
    QString description;
};

struct PurchaseOrder {
    bool found = false;
    QString orderDate; // shown form; empty when not stored
    QString supplierName;
    QString supplierAddress;
    QString currency;
    std::vector<OrderLine> lines;
    std::vector<ReceivedLine> received;
};

// A stored receipt as a look-up finds it: the header's present values in their shown
// form by column (absent values are left out), its lines and its stock lots. Two
// header reads compare equal when every column holds the same value.
struct StoredReceipt {
    qint64 mrnno = 0;
    QHash<QString, QString> header;
    std::vector<ReceiptLine> lines;
    std::vector<StockLot> lots;
};

// A save's number is the receipt's document number (mrnno, srnno), its serial the sno.
using ui::Refusal;
using ui::SaveOutcome;

// The keys by which a stored receipt is found.
enum class LookupKey { FormNo, SNo, GeNo, MrnNo, InvoiceNo };

} // namespace receipts
