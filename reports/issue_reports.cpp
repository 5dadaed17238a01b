/*
 * Builds the material issue report queries and the choice lists of its criteria frame for fresh,
 * FOC and SRN gate passes. The three kinds' tables share a name prefix, so prefix() turns a kind
 * into table names. issueCase() reduces the item-wise, description and site-wise choices to one of
 * six cases. That case picks the columns in issueColumns() and the required values and refusal
 * message in caseCheck(). checkIssueCriteria() is the gate for issueReport(), which binds code,
 * description and site id as they stand. The invoice report reuses the fresh line and header
 * columns.
 */
#include "reports/issue_reports.h"

#include <array>

namespace reports {
namespace {

// Short aliases keep the column tables below compact.
const ColumnFormat M = ColumnFormat::Money;
const ColumnFormat D = ColumnFormat::Date;

// Foc gives "foc", so issueHeaderTable() gives "foc_issued". The trailing return is reached only
// for a value outside the enum and yields an empty prefix.
QString prefix(IssueKind k)
{
    switch (k) {
    case IssueKind::Fresh: return QStringLiteral("fresh");
    case IssueKind::Foc: return QStringLiteral("foc");
    case IssueKind::Srn: return QStringLiteral("srn");
    }
    return {};
}

// Gate-pass lines (d) with their header (h): a line belongs to the pass of its number
// and type, since NRGP and RGP are numbered separately.
QString linesWithHeaders(IssueKind k)
{
    // Both %1 take the same prefix: Srn gives "srn_issued_detail d JOIN srn_issued h ...". Every
    // column expression in this file relies on the aliases d and h.
    return QStringLiteral("%1_issued_detail d JOIN %1_issued h ON h.nrgp_no = d.nrgp_no AND h.type = d.type")
        .arg(prefix(k));
}

// The header columns that follow the receiving site's id in every issue report.
const ReportColumns& headerTail()
{
    // Built once on first call and returned by reference; callers concatenate copies with +. Only
    // req_date carries the date format.
    static const ReportColumns cols = {
        {"h.site_name"},     {"h.site_address"}, {"h.requested_by"}, {"h.chalan_no"},   {"h.req_date", D},
        {"h.no_of_boxes"},   {"h.vehicle_no"},   {"h.vehicle_type"}, {"h.driver_name"}, {"h.transporter"},
        {"h.mat_issued_by"}, {"h.remarks"},      {"h.form_info"},    {"h.req_no"},      {"h.approx"},
    };
    return cols;
}

// Line and issue columns shared by the fresh and FOC reports and the invoice report.
const ReportColumns& issuedLine()
{
    // The list ends with h.site_id, so appending headerTail() puts the header columns right after
    // the site id.
    static const ReportColumns cols = {
        {"h.issued_date", D},   {"h.issued_time"}, {"h.issued_by"}, {"h.issued_by1"}, {"d.item_code"},
        {"d.item_descreption"}, {"d.uom"},         {"d.qty"},       {"d.price", M},   {"d.amount", M},
        {"d.invoice_no"},       {"h.bilty_no"},    {"h.site_id"},
    };
    return cols;
}

// Named Dd because D is already the date format alias.
enum Case { A, B, C, Dd, E, F };

// itemWise without siteWise gives A (code and description) or B (code alone); neither gives C;
// both give Dd or E; siteWise alone gives F. byDescription matters only when itemWise is set.
Case issueCase(const IssueCriteria& c)
{
    if (c.itemWise && !c.siteWise)
        return c.byDescription ? A : B;
    if (!c.itemWise && !c.siteWise)
        return C;
    if (c.itemWise)
        return c.byDescription ? Dd : E;
    return F;
}

// The columns of a kind's report in a case.
ReportColumns issueColumns(IssueKind k, Case cs, IssueStatus status)
{
    // Fresh in case A with status All gives nrgp_no, mrnno, req_no, stn_no, then the shared
    // columns. Any other case or status omits req_no, so that report has one column fewer.
    switch (k) {
    case IssueKind::Fresh: {
        // The item-and-description report of all issues also shows the requisition first.
        ReportColumns lead = {{"d.nrgp_no"}, {"d.mrnno"}};
        if (cs == A && status == IssueStatus::All)
            lead.push_back({"h.req_no"});
        lead.push_back({"d.stn_no"});
        return lead + issuedLine() + headerTail();
    }
    case IssueKind::Foc: return ReportColumns{{"h.nrgp_no"}, {"d.stn_no"}} + issuedLine() + headerTail();
    // SRN lines show their status and SRN number and have no price, amount or invoice columns.
    case IssueKind::Srn: {
        ReportColumns cols =
            ReportColumns{{"h.nrgp_no"},   {"d.stn_no"},     {"h.bilty_no"},  {"h.issued_date", D},   {"h.issued_time"},
                          {"h.issued_by"}, {"h.issued_by1"}, {"d.item_code"}, {"d.item_descreption"}, {"d.uom"},
                          {"d.qty"},       {"d.status"},     {"d.srnno"},     {"h.site_id"}}
            + headerTail();
        // With neither filter, each line also shows the site its material came back from
        // (empty for material of opening stock, which came back on no SRN receipt).
        if (cs == C)
            cols.push_back({"r.site_id"});
        return cols;
    }
    }
    // Reached only for a kind outside the enum.
    return {};
}

// Values each case needs, and its message by kind (fresh, FOC, SRN).
struct CaseCheck {
    // Which criteria values the case requires before the report may run.
    bool code, description, site;
    // Indexed by int(IssueKind): Fresh 0, Foc 1, Srn 2.
    std::array<QString, 3> message;
    ui::Icon icon;
};

const CaseCheck& caseCheck(Case cs)
{
    // Entries must follow the order of enum Case, since caseCheck() indexes by its value. A needs
    // code and description; B needs code; C needs nothing, so its empty messages are never shown.
    // Dd needs code, description and site; E needs code and site. F needs the site alone and uses
    // an information icon.
    static const std::array<CaseCheck, 6> checks = {{
        {true,
         true,
         false,
         {kSelectItemAndDescription, kSelectItemAndDescription, kSelectItemAndDescription},
         ui::Icon::Warning},
        {true,
         false,
         false,
         {"Please Select Item Code ", "Please Select Item Code", "Please Select Item Code "},
         ui::Icon::Warning},
        {false, false, false, {"", "", ""}, ui::Icon::None},
        {true,
         true,
         true,
         {"Please Select Item Code,description,Site ID,NAME,Add.",
          "Please Select Item Code,description,Site ID,Name and Add.",
          "Please Select Item Code,description,Site ID,Name and Add."},
         ui::Icon::Warning},
        {true,
         false,
         true,
         {"Please Select Item Code,Site ID,NAME,Add.", "Please Select Item Code,Site ID,Name and Add.",
          "Please Select Item Code,Site ID,Name and Add."},
         ui::Icon::Warning},
        {false, false, true, {kSelectSiteAddress, kSelectSiteAddress, kSelectSiteAddress}, ui::Icon::Information},
    }};
    return checks[std::size_t(cs)];
}

// Any choice other than Nrgp maps to the returnable text. issueReport() calls this only when the
// choice is not Both.
QVariant gatePassType(GatePassChoice t)
{
    return t == GatePassChoice::Nrgp ? QStringLiteral("NON RETURNABLE GATE PASS/CHALLAN")
                                     : QStringLiteral("RETURNABLE GATE PASS/CHALLAN");
}

} // namespace

QString issueHeaderTable(IssueKind k)
{
    return prefix(k) + QStringLiteral("_issued");
}

// With itemWise and siteWise set, byDescription false (case E) and an empty siteId, the refusal is
// message[kind] with a warning icon. Case C never refuses.
std::optional<Refusal> checkIssueCriteria(const IssueCriteria& c)
{
    const CaseCheck& check = caseCheck(issueCase(c));
    const bool missing = (check.code && c.code.isEmpty()) || (check.description && c.description.isEmpty())
        || (check.site && c.siteId.isEmpty());
    if (!missing)
        return std::nullopt;
    return Refusal{check.message[std::size_t(c.kind)], check.icon};
}

ReportRequest issueReport(const IssueCriteria& c)
{
    const Case cs = issueCase(c);
    const bool fresh = c.kind == IssueKind::Fresh;
    Query q = selectColumns(issueColumns(c.kind, cs, c.status));
    QString from = linesWithHeaders(c.kind);
    // The LEFT JOIN keeps lines with no SRN receipt, whose r.site_id is null. It must stay in step
    // with the case C column added in issueColumns(), which names the r alias.
    if (c.kind == IssueKind::Srn && cs == C)
        from += QStringLiteral(" LEFT JOIN srn_receipt r ON r.srnno = d.srnno");
    // Binds follow the conditions in call order, so each placeholder gets its value. Dates are
    // bound as ISO text, and both ends of the range are inclusive. The stock-type filter applies
    // to fresh issues only and binds the enum's number, e.g. Cannibalise gives "1".
    q.from(from)
        .whereIf(c.itemWise, QStringLiteral("d.item_code = ?"), {c.code})
        .whereIf(c.itemWise && c.byDescription, QStringLiteral("d.item_descreption = ?"), {c.description})
        .where(QStringLiteral("h.issued_date >= ?"), {isoDate(c.from)})
        .where(QStringLiteral("h.issued_date <= ?"), {isoDate(c.to)})
        .whereIf(c.siteWise, QStringLiteral("h.site_id = ?"), {c.siteId})
        .whereIf(c.type != GatePassChoice::Both, QStringLiteral("h.type = ?"), {gatePassType(c.type)})
        .whereIf(fresh && c.status != IssueStatus::All, QStringLiteral("h.stock_type = ?"),
                 {QString::number(int(c.status))});
    return {kIssueTitle, q.build(), kIssuedNotFound};
}

// Codes come from the kind's detail table; choiceList() de-duplicates and sorts them.
QStringList issueItemCodes(IssueKind k)
{
    return itemCodesOf(prefix(k) + QStringLiteral("_issued_detail"));
}

QStringList issueDescriptions(IssueKind k, const QString& code)
{
    return descriptionsOf(prefix(k) + QStringLiteral("_issued_detail"), code);
}

QStringList issueSiteIds(IssueKind k)
{
    return choiceList(QStringLiteral("SELECT DISTINCT site_id FROM %1_issued").arg(prefix(k)));
}

// ORDER BY rowid returns the name from the earliest stored pass; firstText() skips null or empty
// names.
QString issueSiteName(IssueKind k, const QString& siteId)
{
    return firstText(QStringLiteral("SELECT site_name FROM %1_issued WHERE site_id = ? ORDER BY rowid").arg(prefix(k)),
                     {siteId});
}

// Takes the address stored with that exact id and name pair.
QString issueSiteAddress(IssueKind k, const QString& siteId, const QString& siteName)
{
    return firstText(QStringLiteral("SELECT site_address FROM %1_issued WHERE site_id = ? AND site_name = ? "
                                    "ORDER BY rowid")
                         .arg(prefix(k)),
                     {siteId, siteName});
}

// Only fresh issue lines carry invoices here.
QStringList issuedInvoices()
{
    return choiceList(QStringLiteral("SELECT DISTINCT invoice_no FROM fresh_issued_detail"));
}

// Selects the gate-pass number, then the shared line and header columns. It has no date or site
// filter: every line of the invoice is listed.
ReportRequest invoiceIssueReport(const QString& invoice)
{
    Query q = selectColumns(ReportColumns{{"d.nrgp_no"}} + issuedLine() + headerTail());
    q.from(linesWithHeaders(IssueKind::Fresh)).where(QStringLiteral("d.invoice_no = ?"), {invoice});
    return {kInvoiceIssueTitle, q.build(), kIssuedNotFound};
}

} // namespace reports
