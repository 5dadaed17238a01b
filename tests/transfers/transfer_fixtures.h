#pragma once
// Gate passes and issued lines as the issue windows store them, written with plain SQL,
// and a complete transfer note of each kind to change one thing at a time.

#include "data/sql.h"
#include "data/values.h"
#include "transfers/transfer_notes.h"

#include <QDate>

namespace fixtures {

inline const QString kNrgp = transfers::kNrgpType;
inline const QString kRgp = QStringLiteral("RETURNABLE GATE PASS/CHALLAN");

// A gate pass of the kind's source tables to `site`.
inline void gatePass(const transfers::TransferKind& k, qint64 no, const QString& type, const QString& site,
                     const QVariant& phone = {})
{
    db::exec(QStringLiteral("INSERT INTO %1 (nrgp_no, type, site_id, site_name, site_address, phone) "
                            "VALUES (?, ?, ?, ?, ?, ?)")
                 .arg(k.sourceHeader),
             {no, type, site, site + QStringLiteral(" NAME"), site + QStringLiteral(" ADDRESS"), phone});
}

// An issued line on gate pass (no, type); SRN lines carry status "OK".
inline void issuedLine(const transfers::TransferKind& k, qint64 no, const QString& type, const QString& code,
                       double qty, const QVariant& tag = {}, const QString& invoice = QStringLiteral("INV1"))
{
    if (k.hasStatus)
        db::exec(QStringLiteral("INSERT INTO %1 (nrgp_no, item_code, item_descreption, qty, status, type, uom, "
                                "stn_no) VALUES (?, ?, ?, ?, 'OK', ?, 'MTR', ?)")
                     .arg(k.sourceDetail),
                 {no, code, code + QStringLiteral(" DESC"), qty, type, tag});
    else
        db::exec(QStringLiteral("INSERT INTO %1 (nrgp_no, item_code, item_descreption, qty, price, invoice_no, "
                                "type, uom, stn_no) VALUES (?, ?, ?, ?, 2.5, ?, ?, 'MTR', ?)")
                     .arg(k.sourceDetail),
                 {no, code, code + QStringLiteral(" DESC"), qty, invoice, type, tag});
}

inline transfers::TransferLine line(const QString& code, const QString& qty, qint64 nrgp, double limit,
                                    const QString& type = kNrgp)
{
    transfers::TransferLine l;
    l.code = code;
    l.description = code + QStringLiteral(" DESC");
    l.qty = qty;
    l.price = QStringLiteral("2.5");
    l.invoice = QStringLiteral("INV1");
    l.uom = QStringLiteral("MTR");
    l.source = transfers::Source{nrgp, type, exact::Dec::fromDouble(limit)};
    return l;
}

// A note that passes every check: site A to site B, one line of gate pass 5.
inline transfers::TransferNote note(const QString& number = QStringLiteral("1"))
{
    transfers::TransferNote n;
    n.header = {{QStringLiteral("stn_no"), number},
                {QStringLiteral("issued_date"), val::showDate(QDate(2026, 12, 1))},
                {QStringLiteral("issued_time"), QStringLiteral("10:30 AM")},
                {QStringLiteral("issued_by"), QStringLiteral("A")},
                {QStringLiteral("issued_by1"), QStringLiteral("A NAME")},
                {QStringLiteral("site_id"), QStringLiteral("B")},
                {QStringLiteral("site_name"), QStringLiteral("B NAME")},
                {QStringLiteral("site_address"), QStringLiteral("B ADDRESS")},
                {QStringLiteral("vehicle_no"), QStringLiteral("HR-55 1234")},
                {QStringLiteral("type"), kNrgp},
                {QStringLiteral("lst"), QStringLiteral("LST 1")}};
    n.status = QStringLiteral("OK");
    n.lines = {line(QStringLiteral("CBL"), QStringLiteral("4"), 5, 10)};
    return n;
}

} // namespace fixtures
