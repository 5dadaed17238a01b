/*
 * Builds the SQL behind the receipt, purchase-order, excise and site-transfer reports, and the
 * choice lists their criteria boxes offer. Each report joins a detail table (d) with its header
 * (h), picks formatted columns through selectColumns(), and adds bound filters with Query's
 * where() and whereIf(). It returns the title, the built statement and the text to show when
 * nothing is found. The check functions run first on the same criteria and return a Refusal naming
 * what the clerk still has to pick, or nothing when the criteria are complete.
 */
#include "reports/document_reports.h"

#include "data/exact.h"
#include "data/sql.h"
#include "data/values.h"

#include <array>

namespace reports {
namespace {

// Short names for the column formats: money columns are marked M and date columns D in the lists
// below.
const ColumnFormat M = ColumnFormat::Money;
const ColumnFormat D = ColumnFormat::Date;

// A stored sum as the clerk reads it: the plain number, or "" when there is none.
QString quantityText(const QVariant& v)
{
    // A value val::isPresent rejects becomes empty text rather than a number, so a missing sum
    // shows blank instead of zero.
    return val::isPresent(v) ? val::plain(v) : QString();
}

// A receipt line's quantity times its price, exact to the stored scale.
QString lineTotal()
{
    // Refers to the d alias, so it is used only in statements whose detail table is aliased d.
    return exact::sqlRound(QStringLiteral("d.qty*d.new_price")) + QStringLiteral(" AS Total");
}

// Receipts ----------------------------------------------------------------------

QString receiptPrefix(ReceiptKind k)
{
    // The prefix names both tables of a kind; for example Foc gives foc_receipt_detail and
    // foc_receipt.
    switch (k) {
    case ReceiptKind::Fresh: return QStringLiteral("fresh");
    case ReceiptKind::Foc: return QStringLiteral("foc");
    case ReceiptKind::Srn: return QStringLiteral("srn");
    }
    return {};
}

// Receipt lines (d) with their header (h), and the columns of the kind's report.
struct ReceiptLayout {
    QString from;
    ReportColumns columns;
};

ReceiptLayout receiptLayout(ReceiptKind k)
{
    // SRN lines join their header on sno rather than mrnno and carry the OK/FAULTY type and site
    // columns in place of order, price and invoice columns.
    if (k == ReceiptKind::Srn)
        return {QStringLiteral("srn_receipt_detail d JOIN srn_receipt h ON h.sno = d.sno"),
                {{"h.sno"},
                 {"d.srnno"},
                 {"d.type"},
                 {"h.geno"},
                 {"h.rdate", D},
                 {"d.item_code"},
                 {"d.item_descreption"},
                 {"d.uom"},
                 {"d.qty"},
                 {"d.remarks"},
                 {"h.site_id"},
                 {"h.site_name"}}};
    // The prefix fills both %1 places; for example Fresh gives "fresh_receipt_detail d JOIN
    // fresh_receipt h ON h.mrnno = d.mrnno".
    return {QStringLiteral("%1_receipt_detail d JOIN %1_receipt h ON h.mrnno = d.mrnno").arg(receiptPrefix(k)),
            {{"h.sno"},
             {"d.order_no"},
             {"h.order_date", D},
             {"d.mrnno"},
             {"h.geno"},
             {"h.rdate", D},
             {"d.item_code"},
             {"d.item_descreption"},
             {"d.uom"},
             {"d.qty"},
             {"d.new_price", M},
             {lineTotal(), M},
             {"d.invoice_no"},
             {"d.invoice_date", D},
             {"h.supplier_name"},
             {"h.supplier_address"},
             {"h.remarks"},
             {"h.received_code"},
             {"h.form31_no"}}};
}

// Transfer notes -------------------------------------------------------------------

QString transferSuffix(TransferKind k)
{
    switch (k) {
    case TransferKind::Fresh: return QStringLiteral("fresh");
    case TransferKind::Foc: return QStringLiteral("foc");
    case TransferKind::Srn: return QStringLiteral("srn");
    }
    return {};
}

ReportColumns transferColumns(TransferKind k)
{
    // Eleven lead columns come first, then the kind's priced columns, then seventeen header
    // columns, in that order. An SRN note therefore has 29 columns (status only) and the other
    // kinds have 31.
    const ReportColumns lead = {
        {"d.stn_no"},     {"h.stn_no"},    {"h.issued_date", D},   {"h.issued_time"}, {"h.issued_by2"}, {"h.issued_by"},
        {"h.issued_by1"}, {"d.item_code"}, {"d.item_descreption"}, {"d.uom"},         {"d.qty"}};
    const ReportColumns priced = k == TransferKind::Srn
        ? ReportColumns{{"d.status"}}
        : ReportColumns{{"d.price", M}, {"d.amount", M}, {"d.invoice_no"}};
    const ReportColumns header = {{"h.bilty_no"},      {"h.site_id"},      {"h.site_name"},   {"h.site_address"},
                                  {"h.requested_by"},  {"h.chalan_no"},    {"h.req_date", D}, {"h.no_of_boxes"},
                                  {"h.vehicle_no"},    {"h.vehicle_type"}, {"h.driver_name"}, {"h.transporter"},
                                  {"h.mat_issued_by"}, {"h.remarks"},      {"h.form_info"},   {"h.req_no"},
                                  {"h.approx"}};
    return lead + priced + header;
}

// What each transfer case needs and says, by kind (fresh, FOC, SRN).
struct TransferCheck {
    bool item;
    TransferSite site;
    std::array<QString, 3> message;
    ui::Icon icon;
};

const TransferCheck& transferCheck(bool itemWise, TransferSite site)
{
    // One entry for each pairing of item-wise and site side (2 × 3). The not-item-wise, no-site
    // entry has empty texts; it is never shown, because checkTransferCriteria finds nothing
    // missing in that case.
    static const std::array<TransferCheck, 6> checks = {{
        {true,
         TransferSite::None,
         {kSelectItemAndDescription, kSelectItemAndDescription, kSelectItemAndDescription},
         ui::Icon::Warning},
        {false, TransferSite::None, {"", "", ""}, ui::Icon::None},
        {true,
         TransferSite::To,
         {"Please Select Item Code,description,Site ID,NAME,Add.",
          "Please Select Item Code,description,Site ID,Name and Add.",
          "Please Select Item Code,description,Site ID,Name and Add."},
         ui::Icon::Warning},
        {false, TransferSite::To, {kSelectSiteAddress, kSelectSiteAddress, kSelectSiteAddress}, ui::Icon::Information},
        {true,
         TransferSite::From,
         {"Please Select Item Code,description,Site ID,NAME", "Please Select Item Code,description,Site ID,Name",
          "Please Select Item Code,description,Site ID,Name "},
         ui::Icon::Warning},
        {false, TransferSite::From, {kSelectSite, kSelectSite, kSelectSite}, ui::Icon::Information},
    }};
    // The first entry matching both fields wins. Since all six pairings are listed, the fallback
    // below is reached only by a site value outside the three enumerators.
    for (const TransferCheck& c : checks)
        if (c.item == itemWise && c.site == site)
            return c;
    return checks[1];
}

} // namespace

// Material receipt report -------------------------------------------------------------

std::optional<Refusal> checkReceiptCriteria(const ReceiptCriteria& c)
{
    // Criteria that are not item-wise always pass; the date range is not checked here.
    if (!c.itemWise)
        return std::nullopt;
    // By description both code and description are needed; otherwise only the code. For example,
    // item-wise, not by description and an empty code gives "Please Select Item Code ".
    if (c.byDescription && (c.code.isEmpty() || c.description.isEmpty()))
        return Refusal{kSelectItemAndDescription, ui::Icon::Warning};
    if (!c.byDescription && c.code.isEmpty())
        return Refusal{QStringLiteral("Please Select Item Code "), ui::Icon::Warning};
    return std::nullopt;
}

ReportRequest receiptReport(const ReceiptCriteria& c)
{
    // The site filter applies only to SRN, so the siteWise flag of fresh or FOC criteria has no
    // effect. Both date bounds are inclusive, so equal from and to dates select a single day.
    const bool srn = c.kind == ReceiptKind::Srn;
    const ReceiptLayout layout = receiptLayout(c.kind);
    Query q = selectColumns(layout.columns);
    q.from(layout.from)
        .whereIf(srn && c.siteWise, QStringLiteral("h.site_id = ?"), {c.siteId})
        .whereIf(c.itemWise, QStringLiteral("d.item_code = ?"), {c.code})
        .whereIf(c.itemWise && c.byDescription, QStringLiteral("d.item_descreption = ?"), {c.description})
        .where(QStringLiteral("h.rdate >= ?"), {isoDate(c.from)})
        .where(QStringLiteral("h.rdate <= ?"), {isoDate(c.to)})
        .whereIf(srn && c.status != SrnLineStatus::Both, QStringLiteral("d.type = ?"),
                 {c.status == SrnLineStatus::Ok ? QStringLiteral("OK") : QStringLiteral("FAULTY")});
    // Ascending text order puts FAULTY lines before OK lines, because "FAULTY" sorts before "OK".
    if (srn)
        q.orderBy(QStringLiteral("d.type ASC"));
    return {kReceiptTitle, q.build(), QStringLiteral("Receipt Detail's Not Found")};
}

// Codes come from the detail table of the chosen kind, e.g. srn_receipt_detail for SRN.
QStringList receiptItemCodes(ReceiptKind k)
{
    return itemCodesOf(receiptPrefix(k) + QStringLiteral("_receipt_detail"));
}

QStringList receiptDescriptions(ReceiptKind k, const QString& code)
{
    return descriptionsOf(receiptPrefix(k) + QStringLiteral("_receipt_detail"), code);
}

// Offers only site ids that already appear on a stored SRN receipt.
QStringList srnReceiptSites()
{
    return choiceList(QStringLiteral("SELECT DISTINCT site_id FROM srn_receipt"));
}

// Purchase orders ----------------------------------------------------------------

QStringList receivedOrders()
{
    // Lists only orders that at least one fresh receipt was stored against.
    return choiceList(QStringLiteral("SELECT DISTINCT order_no FROM fresh_receipt"));
}

QStringList orderItemCodes(const QString& order)
{
    return choiceList(QStringLiteral("SELECT DISTINCT item_code FROM order_detail WHERE order_no = ?"), {order});
}

QStringList orderDescriptions(const QString& order, const QString& code)
{
    return choiceList(QStringLiteral("SELECT DISTINCT item_descreption FROM order_detail "
                                     "WHERE order_no = ? AND item_code = ?"),
                      {order, code});
}

// Lists every fresh receipt line stored against the order, with no date or item filter.
ReportRequest purchaseOrderReport(const QString& order)
{
    Query q = selectColumns({{"h.sno"},
                             {"d.order_no"},
                             {"d.mrnno"},
                             {"h.geno"},
                             {"h.rdate", D},
                             {"d.item_code"},
                             {"d.item_descreption"},
                             {"d.uom"},
                             {"d.qty"},
                             {"d.new_price", M},
                             {lineTotal(), M},
                             {"d.invoice_no"},
                             {"d.invoice_date", D}});
    q.from(QStringLiteral("fresh_receipt_detail d JOIN fresh_receipt h ON h.mrnno = d.mrnno"))
        .where(QStringLiteral("d.order_no = ?"), {order});
    return {kOrderTitle, q.build(), QStringLiteral("P.O. Not Found")};
}

// Both picks are checked before any query runs. An empty code with an empty description asks for
// both; an empty code alone asks for the code.
std::variant<Balance, Refusal> balanceEnquiry(const QString& order, const QString& code, const QString& description)
{
    // What the clerk has not chosen yet is asked for before the order is searched.
    if (code.isEmpty())
        return Refusal{description.isEmpty() ? kSelectItemAndDescription : QStringLiteral("Please Select Item Code"),
                       ui::Icon::Warning};
    if (description.isEmpty())
        return Refusal{QStringLiteral("Please Select Item Description"), ui::Icon::Warning};
    // The same three-placeholder clause is used by each of the three subqueries, so the binds are
    // repeated three times, nine values in all, in subquery order.
    const QString item = QStringLiteral(" WHERE order_no = ? AND item_code = ? AND item_descreption = ?");
    const QVariantList binds = {order, code, description};
    const db::Row row = db::firstRow(QStringLiteral("SELECT EXISTS (SELECT 1 FROM order_detail%1), "
                                                    "(SELECT %2 FROM order_detail%1), "
                                                    "(SELECT %2 FROM fresh_receipt_detail%1)")
                                         .arg(item, exact::sqlSum(QStringLiteral("qty"))),
                                     binds + binds + binds);
    // The EXISTS column separates "item not on the order" from an item that is ordered but not yet
    // received, whose received sum then shows through quantityText.
    if (!row.value(0).toBool())
        return Refusal{QStringLiteral("The item is not on P.O. NO. %1").arg(order), ui::Icon::Warning};
    return Balance{quantityText(row.value(1)), quantityText(row.value(2))};
}

QString balanceMessage(const QString& order, const QString& code, const QString& description, const Balance& b)
{
    // Five lines, one each for order, code, description, ordered quantity and received quantity,
    // joined by newlines.
    return QStringList{QStringLiteral("P.O. NO. :- ") + order, QStringLiteral("ITEM CODE   :-  ") + code,
                       QStringLiteral("ITEM DESCRIPTION  :-  ") + description,
                       QStringLiteral("TOTAL QTY :-  ") + b.ordered, QStringLiteral("RECEIVED QTY :- ") + b.received}
        .join(QLatin1Char('\n'));
}

// Excise report ----------------------------------------------------------------------

ReportRequest exciseReport(const QDate& from, const QDate& to)
{
    // Duties are worked out in decimals from the receipt's percentages and shown with
    // two decimals; the grid and the export read the same statement.
    Query q = selectColumns({{"h.sno AS SNO"},
                             {"h.rdate AS RECD_DATES", D},
                             {"d.invoice_no AS Invoice_No"},
                             {"d.item_code AS Item_Code"},
                             {"d.item_descreption AS Description"},
                             {"h.supplier_name AS Supplier_Name"},
                             {"h.supplier_address AS Supplier_Address"},
                             {"d.uom AS UOM"},
                             {"d.qty AS Qty"},
                             {"d.total_amount AS Invoice_Value", M},
                             {"d.amount * h.pexcise_duty / 100.0 AS EXCISE", M},
                             {"d.amount * h.pexcise_duty / 100.0 * h.pcess_on_excise / 100.0 AS CESS", M},
                             {"h.remarks AS remarks"}});
    // Receipts with no excise duty are left out. For example, amount 1000 with pexcise_duty 10 and
    // pcess_on_excise 2 gives EXCISE 100 and CESS 2.
    q.from(QStringLiteral("fresh_receipt_detail d JOIN fresh_receipt h ON h.mrnno = d.mrnno"))
        .where(QStringLiteral("h.rdate >= ?"), {isoDate(from)})
        .where(QStringLiteral("h.rdate <= ?"), {isoDate(to)})
        .where(QStringLiteral("h.excise_duty <> 0"));
    return {kExciseTitle, q.build(), QStringLiteral("Excise Detail's Not Found")};
}

// Site transfer notes -------------------------------------------------------------------

std::optional<Refusal> checkTransferCriteria(const TransferCriteria& c)
{
    // A refusal needs a missing pick: an item-wise search without both code and description, or a
    // site side chosen without a site id. For example, To with an empty id gives
    // kSelectSiteAddress with an Information icon.
    const TransferCheck& check = transferCheck(c.itemWise, c.site);
    const bool missing = (c.itemWise && (c.code.isEmpty() || c.description.isEmpty()))
        || (c.site != TransferSite::None && c.siteId.isEmpty());
    if (!missing)
        return std::nullopt;
    // The message is picked by the kind's value as an index into the entry's three texts.
    return Refusal{check.message[std::size_t(c.kind)], check.icon};
}

ReportRequest transferReport(const TransferCriteria& c)
{
    // The suffix fills both table names; for example Srn gives stn_issued_detail_srn and
    // stn_issued_srn.
    const QString s = transferSuffix(c.kind);
    Query q = selectColumns(transferColumns(c.kind));
    q.from(QStringLiteral("stn_issued_detail_%1 d JOIN stn_issued_%1 h ON h.stn_no = d.stn_no").arg(s))
        .whereIf(c.itemWise, QStringLiteral("d.item_code = ?"), {c.code})
        .whereIf(c.itemWise, QStringLiteral("d.item_descreption = ?"), {c.description})
        .where(QStringLiteral("h.issued_date >= ?"), {isoDate(c.from)})
        .where(QStringLiteral("h.issued_date <= ?"), {isoDate(c.to)})
        .whereIf(c.site == TransferSite::To, QStringLiteral("h.site_id = ?"), {c.siteId})
        .whereIf(c.site == TransferSite::From, QStringLiteral("h.issued_by = ?"), {c.siteId});
    // Only a fresh, item-wise search with no site side says "STN Detail's Not Found"; every other
    // case says "ISSUED Detail's Not Found".
    const bool stnAnswer = c.kind == TransferKind::Fresh && c.itemWise && c.site == TransferSite::None;
    return {kTransferTitle, q.build(),
            stnAnswer ? QStringLiteral("STN Detail's Not Found") : QStringLiteral("ISSUED Detail's Not Found")};
}

QStringList transferItemCodes(TransferKind k)
{
    return itemCodesOf(QStringLiteral("stn_issued_detail_") + transferSuffix(k));
}

QStringList transferDescriptions(TransferKind k, const QString& code)
{
    return descriptionsOf(QStringLiteral("stn_issued_detail_") + transferSuffix(k), code);
}

QStringList transferSites(TransferKind k, TransferSite side)
{
    // From lists the issued_by values and To lists the site_id values of the kind's header table.
    const QString column = side == TransferSite::From ? QStringLiteral("issued_by") : QStringLiteral("site_id");
    return choiceList(QStringLiteral("SELECT DISTINCT %1 FROM stn_issued_%2").arg(column, transferSuffix(k)));
}

QString transferSiteName(TransferKind k, TransferSite side, const QString& siteId)
{
    const bool from = side == TransferSite::From;
    // From reads issued_by1 matched on issued_by; To reads site_name matched on site_id. Among
    // several stored rows, the one with the lowest rowid supplies the answer.
    return firstText(QStringLiteral("SELECT %1 FROM stn_issued_%2 WHERE %3 = ? ORDER BY rowid")
                         .arg(from ? QStringLiteral("issued_by1") : QStringLiteral("site_name"), transferSuffix(k),
                              from ? QStringLiteral("issued_by") : QStringLiteral("site_id")),
                     {siteId});
}

QString transferSiteAddress(TransferKind k, const QString& siteId, const QString& siteName)
{
    // Matches on both id and name, so an id stored with two names can give two different
    // addresses.
    return firstText(QStringLiteral("SELECT site_address FROM stn_issued_%1 WHERE site_id = ? AND site_name = ? "
                                    "ORDER BY rowid")
                         .arg(transferSuffix(k)),
                     {siteId, siteName});
}

} // namespace reports
