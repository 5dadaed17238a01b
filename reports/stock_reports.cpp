#include "reports/stock_reports.h"

#include "data/exact.h"
#include "data/sql.h"
#include "data/transaction.h"

#include <stdexcept>

namespace reports {
namespace {

const QString kStockNotFound = QStringLiteral("Stock Not Found");

struct CurrentStock {
    const char* button;
    const char* title;
    QString columns;
    const char* table;
    const char* groupBy;
    QVector<ColumnFormat> formats;
};

const QVector<ColumnFormat> kNone;
const ColumnFormat M = ColumnFormat::Money;
const ColumnFormat P = ColumnFormat::Plain;

const std::vector<CurrentStock>& currentStocks()
{
    // Quantities of a group add up exactly.
    static const QString qty = exact::sqlSum(QStringLiteral("Qty"));
    static const std::vector<CurrentStock> all = {
        {"Command5", "FRESH STOCK REPORT (LOT WISE)",
         "Item_Code AS Item_Code,Item_Descreption AS Description,UOM AS UOM," + qty + " AS Quantity,"
         "New_Price AS Price," + exact::sqlRound(qty + "*New_Price") + " AS Total_Amount,mrnno AS mrnno,"
         "invoice_no AS invoice_no,supplier_name AS supplier_name",
         "stock_fresh", "Item_Code,Item_Descreption,UOM,New_Price,mrnno,invoice_no,supplier_name",
         {P, P, P, P, M, M}},
        {"Command31", "FRESH STOCK REPORT (CONSOLIDATED)",
         "Item_Code AS Item_Code,Item_Descreption AS Description,UOM AS UOM," + qty + " AS Quantity",
         "stock_fresh", "Item_Code,Item_Descreption,UOM", kNone},
        {"Command6", "FOC STOCK REPORT",
         "Item_Code AS Item_Code,Item_Descreption AS Item_Descreption,UOM AS UOM," + qty + " AS \"sum(Qty)\","
         "New_Price AS New_Price",
         "stock_foc", "Item_Code,Item_Descreption,UOM,New_Price", kNone},
        {"Command9", "SRN STOCK OK",
         "Item_Code AS Item_Code,Item_Descreption AS Item_Descreption,UOM AS UOM," + qty + " AS Qty,Remarks AS Remarks",
         "stock_srn", "Item_Code,Item_Descreption,UOM,Remarks", kNone},
        {"Command10", "SRN STOCK FAULTY",
         "Item_Code AS Item_Code,Item_Descreption AS Item_Descreption,UOM AS UOM," + qty + " AS qty,Remarks AS Remarks",
         "srn_stock_faulty", "Item_Code,Item_Descreption,UOM,Remarks", kNone},
        {"Command29", "CANNABLISE STOCK REPORT",
         "Item_Code AS Item_Code,Item_Descreption AS Item_Descreption,UOM AS UOM," + qty + " AS qty,New_Price AS price",
         "stock_cannablise", "Item_Code,Item_Descreption,UOM,New_Price", {P, P, P, P, M}},
    };
    return all;
}

struct AgeingTables {
    QString stock;
    QString receipt;   // header whose date a lot ages from "with invoice"; empty for SRN
};

AgeingTables ageingTables(AgeingCategory c)
{
    switch (c) {
    case AgeingCategory::Fresh: return {QStringLiteral("stock_fresh"), QStringLiteral("fresh_receipt")};
    case AgeingCategory::Foc: return {QStringLiteral("stock_foc"), QStringLiteral("foc_receipt")};
    case AgeingCategory::SrnOk: return {QStringLiteral("stock_srn"), {}};
    case AgeingCategory::SrnFaulty: return {QStringLiteral("srn_stock_faulty"), {}};
    }
    return {};
}

} // namespace

QStringList currentStockButtons()
{
    QStringList names;
    for (const CurrentStock& r : currentStocks())
        names << QString::fromLatin1(r.button);
    return names;
}

ReportRequest currentStockReport(const QString& button)
{
    for (const CurrentStock& r : currentStocks()) {
        if (button != QLatin1String(r.button))
            continue;
        // Rows come by item code; within one code in the order of the other groups, which
        // lets the grouping and the order both follow the table's covering index.
        Query q(r.columns);
        q.from(QString::fromLatin1(r.table))
            .groupBy(QString::fromLatin1(r.groupBy))
            .orderBy(QString::fromLatin1(r.groupBy));
        for (int i = 0; i < r.formats.size(); ++i)
            q.format(i, r.formats[i]);
        return {QString::fromLatin1(r.title), q.build(), kStockNotFound};
    }
    throw std::out_of_range("no current stock report " + button.toStdString());
}

ReportRequest cannibalisationIssueReport(const QDate& first, const QDate& last)
{
    // NRGP and RGP number apart: the pass is its number and its type (not known for
    // parts recorded before the type was kept).
    Query q(QStringLiteral("Item_Code AS Item_Code,Item_Descreption AS Item_Descreption,UOM AS UOM,%1 AS qty,"
                           "New_Price AS price,nrgpno AS nrgpno,nrgp_type AS nrgp_type")
                .arg(exact::sqlSum(QStringLiteral("Qty"))));
    q.from(QStringLiteral("cannablise_issue"))
        .where(QStringLiteral("received_date >= ?"), {isoDate(first)})
        .where(QStringLiteral("received_date <= ?"), {isoDate(last)})
        .groupBy(QStringLiteral("Item_Code,Item_Descreption,UOM,New_Price,nrgpno,nrgp_type"))
        .orderBy(QStringLiteral("Item_Code,Item_Descreption,UOM,New_Price,nrgpno,nrgp_type"))
        .format(4, ColumnFormat::Money);
    return {QStringLiteral("CANNABLISE ISSUE REPORT"), q.build(), kStockNotFound};
}

QString ageingStockTable(AgeingCategory c)
{
    return ageingTables(c).stock;
}

QStringList ageingItemCodes(AgeingCategory c)
{
    return itemCodesOf(ageingStockTable(c));
}

QStringList ageingDescriptions(AgeingCategory c, const QString& itemCode)
{
    return descriptionsOf(ageingStockTable(c), itemCode);
}

void refreshSrnReceivedDates(AgeingCategory c)
{
    if (c != AgeingCategory::SrnOk && c != AgeingCategory::SrnFaulty)
        return;
    const QString t = ageingStockTable(c);
    // The receipt's date, when it has one that counts as present.
    const QString dated = QStringLiteral(
        "FROM srn_receipt r WHERE r.srnno = %1.srnno AND r.rdate IS NOT NULL "
        "AND r.rdate NOT IN ('null', 'NULL', 'Null', 'NUll')").arg(t);
    db::Transaction tx;
    db::exec(QStringLiteral("UPDATE %1 SET received_date = (SELECT r.rdate %2 ORDER BY r.rowid LIMIT 1) "
                            "WHERE srnno IS NOT NULL AND EXISTS (SELECT 1 %2)")
                 .arg(t, dated));
    tx.commit();
}

ReportRequest ageingReport(const AgeingCriteria& c)
{
    const AgeingTables t = ageingTables(c.category);
    const bool joined = c.withInvoice && !t.receipt.isEmpty();
    // Lots are matched to the receipt that made them by its MRN number.
    const QString ageDate = joined ? t.receipt + QStringLiteral(".rdate") : t.stock + QStringLiteral(".received_date");
    QString columns = QStringLiteral("%1.item_code AS item_code,%1.item_descreption AS item_descreption,"
                                     "%1.uom AS uom,%1.qty AS qty,").arg(t.stock);
    if (joined)
        columns += t.receipt + QStringLiteral(".invoice_no AS invoice_no,");
    columns += QStringLiteral("CAST(julianday(?) - julianday(%1) AS INTEGER) AS No_Of_Days").arg(ageDate);
    const QVariant before = isoDate(c.before);
    Query q(columns, {before});
    // The lots lead and each finds its receipt by its MRN number (a cross join keeps
    // that order, which reads the lots in one pass instead of jumping between them).
    q.from(joined ? QStringLiteral("%1 CROSS JOIN %2").arg(t.stock, t.receipt) : t.stock)
        .whereIf(joined, QStringLiteral("%1.mrnno = %2.mrnno").arg(t.stock, t.receipt))
        .whereIf(!c.allItems, t.stock + QStringLiteral(".item_code = ?"), {c.itemCode})
        .whereIf(!c.allItems, t.stock + QStringLiteral(".item_descreption = ?"), {c.description})
        .where(ageDate + QStringLiteral(" <= ?"), {before});
    return {kAgeingTitle, q.build(), QStringLiteral("Stock Not Found ")};
}

} // namespace reports
