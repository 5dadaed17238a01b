#pragma once
// The stock reports of the reports window: current stock of each kind, cannibalised
// stock and the parts cannibalisations produced, and the ageing report with its lists.

#include "reports/report_query.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

namespace reports {

// A report with a title, its statement and the answer when it finds nothing. A report
// that is faster worked out in memory than by its statement carries its own runner,
// which gives the statement's rows.
struct ReportRequest {
    QString title;
    ReportSql query;
    QString notFound;
    std::function<ReportResult(const std::function<void(qint64)>& progress)> runner = {};

    ReportResult result(const std::function<void(qint64)>& progress = {}) const
    {
        return runner ? runner(progress) : run(query, progress);
    }
};

// The six current-stock buttons, by the button's name ("Command5", "Command31",
// "Command6", "Command9", "Command10", "Command29"). Throws std::out_of_range for
// another name.
ReportRequest currentStockReport(const QString& button);
QStringList currentStockButtons();

// Parts produced by cannibalisations between two days, both included.
ReportRequest cannibalisationIssueReport(const QDate& first, const QDate& last);

// Ageing report ------------------------------------------------------------------

enum class AgeingCategory { Fresh, Foc, SrnOk, SrnFaulty };

struct AgeingCriteria {
    AgeingCategory category = AgeingCategory::Fresh;
    bool withInvoice = true; // fresh and FOC lots age from their receipt and show its invoice
    bool allItems = false;
    QString itemCode;    // trimmed
    QString description; // trimmed
    QDate before;        // the ageing date
};

// The stock table of a category.
QString ageingStockTable(AgeingCategory c);

// Item codes in stock of the category; descriptions of one code.
QStringList ageingItemCodes(AgeingCategory c);
QStringList ageingDescriptions(AgeingCategory c, const QString& itemCode);

// SRN lots take the date of the SRN receipt that brought them in: one statement in one
// transaction. Lots whose SRN has no receipt or no date keep theirs. Throws db::Error.
void refreshSrnReceivedDates(AgeingCategory c);

inline const QString kAgeingTitle = QStringLiteral("AGEING REPORT");
inline const QString kSelectItemAndDescription = QStringLiteral("Please Select Item Code And description");
inline const QString kSelectSiteAddress = QStringLiteral("Please Select Site ID,NAME,Add.");
inline const QString kSelectSite = QStringLiteral("Please Select Site ID,NAME");

// The report for the criteria (the caller has checked the item when one is wanted).
// For all items of a kind with invoices the lots are matched to their receipts in
// memory (the receipts held in a hash table by MRN number), which reads each table once.
ReportRequest ageingReport(const AgeingCriteria& c);
// The same rows by the statement alone (for comparison).
ReportRequest ageingReportByStatement(const AgeingCriteria& c);

} // namespace reports
