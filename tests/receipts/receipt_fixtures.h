#pragma once
// What the receipt tests share: order PO/12 and receipts against it.

#include "data/sql.h"
#include "data/values.h"
#include "receipts/receipt_engine.h"
#include "receipts/receipt_lines.h"

#include <QStringList>
#include <QTest>
#include <initializer_list>

namespace receipt_fixtures {

inline receipts::ReceiptLine line(const QString& code, const QString& description, const QString& qty,
                                  const QString& price, const QString& uom = QStringLiteral("MTR"))
{
    receipts::ReceiptLine l;
    l.itemCode = code;
    l.description = description;
    l.qty = qty;
    l.unitPrice = price;
    l.lineValue = val::format00(val::number(qty) * val::number(price));
    l.uom = uom;
    return l;
}

// Order PO/12: 10 MTR of CBL-04 at 25 and 5 NOS of SW-01 at 100.
inline void seedOrder()
{
    testing::insertRow(QStringLiteral("porder"),
                       {QStringLiteral("PO/12"), QStringLiteral("SUPPLIER A"), QStringLiteral("1 MILL ROAD"),
                        QStringLiteral("2008-06-01"), QStringLiteral("INR"), 750.0, 800.0});
    testing::insertRow(QStringLiteral("order_detail"),
                       {QStringLiteral("PO/12"), QStringLiteral("CBL-04"), QStringLiteral("CABLE 4 CORE"),
                        QStringLiteral("MTR"), 10.0, 25.0, 250.0, QStringLiteral("2008-07-01")});
    testing::insertRow(QStringLiteral("order_detail"),
                       {QStringLiteral("PO/12"), QStringLiteral("SW-01"), QStringLiteral("SWITCH"),
                        QStringLiteral("NOS"), 5.0, 100.0, 500.0});
}

// A site-return note's header: S No. 3, SRN No. 15, G.E. No. GE1, from SITE-N.
inline receipts::ReceiptHeader srnHeader()
{
    receipts::ReceiptHeader h;
    h["sno"] = QStringLiteral("3");
    h["srnno"] = QStringLiteral("15");
    h["geno"] = QStringLiteral("GE1");
    h["site_id"] = QStringLiteral("SITE-N");
    h["site_name"] = QStringLiteral("NORTH YARD");
    h["rdate"] = QStringLiteral("12/06/2008");
    return h;
}

// A receipt header against PO/12: S No. 3, MRN No. 15, G.E. No. GE1, invoice INV/8.
inline receipts::ReceiptHeader header(const QString& code = QStringLiteral("Vendor"))
{
    receipts::ReceiptHeader h;
    h["sno"] = QStringLiteral("3");
    h["geno"] = QStringLiteral("GE1");
    h["mrnno"] = QStringLiteral("15");
    h["order_no"] = QStringLiteral("PO/12");
    h["supplier_name"] = QStringLiteral("SUPPLIER A");
    h["invoice_no"] = QStringLiteral("INV/8");
    h["rdate"] = QStringLiteral("12/06/2008");
    h["received_code"] = code;
    h["phase"] = QStringLiteral("0");
    h.origin = QStringLiteral("DOMESTIC");
    return h;
}

inline receipts::ReceiptHeader header(const QString& sno, const QString& mrnno, const QString& geno,
                                      const QString& invoice)
{
    receipts::ReceiptHeader h = header();
    h["sno"] = sno;
    h["mrnno"] = mrnno;
    h["geno"] = geno;
    h["invoice_no"] = invoice;
    return h;
}

// A header with one column set to the text.
inline receipts::ReceiptHeader headerWith(receipts::ReceiptHeader h, const char* column, const QString& text)
{
    h[QLatin1String(column)] = text;
    return h;
}

// The lines of a receipt of one line, that line with one field set to the text.
inline std::vector<receipts::ReceiptLine> lineWith(receipts::ReceiptLine l, QString receipts::ReceiptLine::*field,
                                                   const QString& text)
{
    l.*field = text;
    return {l};
}

// The header of a loaded receipt as the window shows it.
inline receipts::ReceiptHeader shownHeader(const receipts::StoredReceipt& r)
{
    receipts::ReceiptHeader h;
    for (auto it = r.header.begin(); it != r.header.end(); ++it)
        h[it.key()] = it.value();
    return h;
}

// Every row of the tables, in the order stored, to compare before and after.
inline QStringList tableRows(std::initializer_list<const char*> tables)
{
    QStringList out;
    for (const char* table : tables)
        for (const db::Row& r : db::rows(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QLatin1String(table)))) {
            QStringList cells;
            for (const QVariant& v : r)
                cells << (v.isNull() ? QStringLiteral("<null>") : v.toString());
            out << QLatin1String(table) + QLatin1Char(':') + cells.join(QLatin1Char('|'));
        }
    return out;
}

// A new save the engine must refuse, with the clerk's message and its icon.
struct RefusalCase {
    const char* what;
    receipts::ReceiptHeader header;
    std::vector<receipts::ReceiptLine> lines;
    QString message;
    ui::Icon icon;
};

inline void expectRefusals(const receipts::ReceiptEngine& engine, const std::vector<RefusalCase>& cases)
{
    for (const RefusalCase& c : cases) {
        const receipts::SaveOutcome out = engine.saveNew(c.header, c.lines);
        QVERIFY2(!out.saved && out.refusal, c.what);
        QCOMPARE(out.refusal->text, c.message);
        QVERIFY2(out.refusal->icon == c.icon, c.what);
    }
}

// One receipt of a kind, as the tests of every kind share it: No. 15 (MRN or SRN) of
// 4 SQ M of floor tiles, received as "Stock Transfer" where a kind has receipt codes;
// which header box names its supplier or site, and one the clerk may change.
struct ReceiptOfKind {
    const char* name;
    const receipts::ReceiptKind& kind;
    receipts::ReceiptHeader header;
    receipts::ReceiptLine line;
    QString lotTable;      // where the line's lot is stored
    QString nameColumn;    // the header's supplier or site name
    QString nameCaption;   // its box's caption in a refusal
    QString changedColumn; // a header box changed on a correction
};

inline std::vector<ReceiptOfKind> receiptOfEveryKind()
{
    receipts::ReceiptLine tiles = line(QStringLiteral("TILE-1"), QStringLiteral("FLOOR TILE"), QStringLiteral("4"),
                                       QStringLiteral("25"), QStringLiteral("SQ M"));
    receipts::ReceiptHeader domestic = header(QStringLiteral("Stock Transfer"));
    receipts::ReceiptHeader imported = domestic;
    imported.origin = QStringLiteral("IMPORTED");
    receipts::ReceiptHeader foc = domestic;
    foc.origin.clear();
    foc["supplier_name"] = QStringLiteral("DONOR CO");
    foc.fields.remove(QStringLiteral("order_no"));
    foc.fields.remove(QStringLiteral("phase"));
    receipts::ReceiptHeader srn = srnHeader();
    srn["transporter"] = QStringLiteral("FAST CARRIERS");
    receipts::ReceiptLine returned = tiles;
    returned.unitPrice.clear();
    returned.lineValue.clear();
    returned.status = QStringLiteral("OK");
    const QString supplier = QStringLiteral("supplier_name"), supplierCaption = QStringLiteral("Supplier Name");
    return {{"fresh", receipts::freshReceipt(), domestic, tiles, QStringLiteral("stock_fresh"), supplier,
             supplierCaption, QStringLiteral("remarks")},
            {"imported", receipts::importedReceipt(), imported, tiles, QStringLiteral("stock_fresh"), supplier,
             supplierCaption, QStringLiteral("remarks")},
            {"FOC", receipts::focReceipt(), foc, tiles, QStringLiteral("stock_foc"), supplier, supplierCaption,
             QStringLiteral("remarks")},
            {"SRN", receipts::srnReceipt(), srn, returned, QStringLiteral("stock_srn"), QStringLiteral("site_name"),
             QStringLiteral("Site Address"), QStringLiteral("transporter")}};
}

// The receipt stored as an earlier version let a clerk store it: its lines and lot hold
// the unit `uom` and its header the name `name`, though the checks would refuse them now.
inline void storeAsEarlierVersionsDid(const ReceiptOfKind& r, const QString& uom, const QString& name)
{
    QVERIFY2(receipts::ReceiptEngine(r.kind).saveNew(r.header, {r.line}).saved, r.name);
    db::exec(QStringLiteral("UPDATE %1 SET uom = ?").arg(r.kind.detailTable), {uom});
    db::exec(QStringLiteral("UPDATE %1 SET uom = ?").arg(r.lotTable), {uom});
    db::exec(QStringLiteral("UPDATE %1 SET %2 = ?").arg(r.kind.headerTable, r.nameColumn), {name});
}

} // namespace receipt_fixtures
