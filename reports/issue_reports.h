#pragma once
// The material issue report (fresh, FOC and SRN gate-pass lines by item, site, gate-pass
// type, issue status and issue dates) and the issue report of one invoice, with the
// choice lists and look-ups of their criteria frames.

#include "reports/report_query.h"
#include "reports/stock_reports.h"

#include "ui/refusal.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace reports {

using ui::Refusal;

enum class IssueKind { Fresh, Foc, Srn };
enum class GatePassChoice { Both, Nrgp, Rgp };
// Which fresh issues are listed (fresh kind only): all, or one stock type of the pass.
enum class IssueStatus { All, IssueFresh, Cannibalise, ForCannibalise };

struct IssueCriteria {
    IssueKind kind = IssueKind::Fresh;
    bool itemWise = false;
    bool byDescription = true; // item by code and description; false: code alone
    bool siteWise = false;
    QString code, description, siteId; // trimmed
    GatePassChoice type = GatePassChoice::Both;
    IssueStatus status = IssueStatus::All;
    QDate from, to;
};

inline const QString kIssueTitle = QStringLiteral("MATERIAL ISSUE REPORT");
inline const QString kIssuedNotFound = QStringLiteral("ISSUED Detail's Not Found");
inline const QString kSelectItemCode = QStringLiteral("Please Select Item Code");
inline const QString kSelectSiteId = QStringLiteral("Please Select Site Id");

// The gate-pass header table of a kind ("fresh_issued", ...).
QString issueHeaderTable(IssueKind k);

// The refusal of criteria that miss a value the case needs; nullopt when they can run.
// A site is chosen by its id: a pass stored under an older name or with no address is
// still the site's.
std::optional<Refusal> checkIssueCriteria(const IssueCriteria& c);
// The report of criteria that passed the check.
ReportRequest issueReport(const IssueCriteria& c);

// Choice lists and look-ups of the criteria frame, from the kind's gate passes.
QStringList issueItemCodes(IssueKind k);
QStringList issueDescriptions(IssueKind k, const QString& code);
QStringList issueSiteIds(IssueKind k);
// The site's name as its passes first give it, and the address stored with that name.
QString issueSiteName(IssueKind k, const QString& siteId);
QString issueSiteAddress(IssueKind k, const QString& siteId, const QString& siteName);

// Issue report of one invoice -------------------------------------------------------

inline const QString kInvoiceIssueTitle = QStringLiteral("MATERIAL ISSUE REPORT (INVOICE WISE)");
inline const QString kSelectInvoice = QStringLiteral("Please Select Any INVOICE NO.");

QStringList issuedInvoices();
ReportRequest invoiceIssueReport(const QString& invoice);

} // namespace reports
