#pragma once
// What the gate-pass tests share: fresh stock lots with their receipts, a filled header,
// lines picked from lots, and a second workstation on the same file (tests/common).

#include "data/sql.h"
#include "data/values.h"
#include "issues/gate_pass_engine.h"

#include "tests/common/test_support.h"

namespace gate_pass_fixtures {

inline const QString NRGP = QStringLiteral("NON RETURNABLE GATE PASS/CHALLAN");
inline const QString RGP = QStringLiteral("RETURNABLE GATE PASS/CHALLAN");

// A fresh lot with the receipt that carries its invoice; returns the lot's row id.
inline qint64 freshLot(const QString& code, const QString& description, double qty, double price,
                       const QString& invoice, qint64 mrn = 15, const QString& uom = QStringLiteral("NOS"))
{
    testing::insertRow(QStringLiteral("stock_fresh"),
                       {code, description, QStringLiteral("SUPPLIER A"), qty, price, qty * price, price, invoice,
                        QVariant(), QStringLiteral("PO/12"), uom, mrn, QStringLiteral("2008-06-12"), QVariant(),
                        QStringLiteral("DOMESTIC")});
    const qint64 id = db::scalar(QStringLiteral("SELECT last_insert_rowid()")).toLongLong();
    if (!db::exists(QStringLiteral("SELECT 1 FROM fresh_receipt WHERE invoice_no = ?"), {invoice})) {
        QVariantList r(27);
        r[0] = mrn;
        r[2] = mrn;
        r[7] = invoice;
        r[26] = QStringLiteral("2008-06-12");
        testing::insertRow(QStringLiteral("fresh_receipt"), r);
    }
    return id;
}

inline double lotQty(qint64 id, const QString& table = QStringLiteral("stock_fresh"),
                     const QString& key = QStringLiteral("rowid"))
{
    return db::scalar(QStringLiteral("SELECT qty FROM %1 WHERE %2 = ?").arg(table, key), {id}).toDouble();
}

// A header that passes the checks: number 1, site S1 with both address lines, issued today.
inline issues::GatePassHeader header(const QString& number = QStringLiteral("1"))
{
    issues::GatePassHeader h;
    h["nrgp_no"] = number;
    h["site_id"] = QStringLiteral("S1");
    h["site_name"] = QStringLiteral("North yard");
    h["site_address"] = QStringLiteral("Gate 2");
    h["issued_date"] = val::showDate(QDate(2008, 7, 1));
    h["issued_time"] = QStringLiteral("10:15 AM");
    h["issued_by"] = QStringLiteral("QUARVEL STORES");
    h["lst"] = QStringLiteral("LST-1");
    h["cst"] = QStringLiteral("CST-1");
    h["reg"] = QStringLiteral("REG-1");
    h["remarks"] = QStringLiteral("urgent");
    return h;
}

// A line as the lot pick fills it, taking `qty` of the lot.
inline issues::GatePassLine picked(const issues::LotEntry& lot, const QString& code, const QString& description,
                                   const QString& qty)
{
    issues::GatePassLine l;
    l.itemCode = code;
    l.description = description;
    l.qty = qty;
    l.price = lot.price;
    l.amount = val::plainNumber(val::number(qty) * val::number(lot.price));
    l.ref = lot.ref;
    l.uom = lot.uom;
    l.mrn = lot.mrn;
    l.lotId = lot.lotId;
    l.available = val::number(lot.qty);
    return l;
}

inline issues::GatePassLine line(const QString& code, const QString& description, const QString& qty,
                                 const QString& price = QStringLiteral("10"), const QString& ref = {})
{
    issues::GatePassLine l;
    l.itemCode = code;
    l.description = description;
    l.qty = qty;
    l.price = price;
    l.ref = ref;
    return l;
}

using testing::OtherWorkstation;

} // namespace gate_pass_fixtures
