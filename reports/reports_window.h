#pragma once
// Form6: the reports window. The navigator List1 shows one criteria frame at a time;
// a report button runs its report and, when it finds rows, shows them in the result
// view (MSHFlexGrid1) over the criteria, from where "TRANSFER TO EXCEL" writes them
// into a workbook.

#include "reports/document_reports.h"
#include "reports/issue_reports.h"
#include "reports/report_query.h"
#include "reports/stock_reports.h"

#include <QWidget>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <initializer_list>
#include <optional>

class QComboBox;

class QFrame;

namespace Ui {
class Form6;
}

namespace ui {
class DatePicker;
}

namespace reports {

// What the clerk reads before the reason when a report or a look-up fails (ui::guarded).
inline const QString kReadFailed = QStringLiteral("The report could not be read from the database:");

class ReportModel;

// What the window keeps between a report and its export.
struct ReportState {
    ReportSql reportSql;              // the statement of the report shown
    std::optional<ReportResult> held; // rows the export writes instead of the grid's (a register)
    bool stockRegisterMode = false;   // the export writes the register's letterhead
    QString registerItemCode, registerItemDescription;
};

} // namespace reports

class Form6 : public QWidget {
    Q_OBJECT
public:
    explicit Form6(QWidget* parent = nullptr);
    ~Form6() override;

    const reports::ReportState& state() const { return m_state; }
    const reports::ReportModel& result() const { return *m_model; }

    // The common run of a report button: keeps the title and statement, runs it, and
    // shows its rows or says that nothing was found. True when rows are shown.
    bool ShowReport(const reports::ReportRequest& report);

    // Called when List1 shows the criteria frame of entry `index` (1..13), before it
    // shows; the frames that refill a list on showing register here.
    void onFrameShown(int index, std::function<void()> refill);

private:
    void showFrame(int listIndex);
    void showResult(reports::ReportResult rows);
    void closeResult();
    void transferToExcel();

    void runCurrentStock(const QString& button);
    void runCannibalisationIssue();

    void chooseRegisterKind();
    void listRegisterDescriptions();
    void runRegister();

    void chooseAgeingCategory();
    void listAgeingDescriptions();
    void runAgeing();
    reports::AgeingCategory ageingCategory() const;

    // Takes the dates typed into a report's pickers; false (after the message) when one
    // holds a text that is no date: the report does not run on the date shown before.
    static bool datesTaken(std::initializer_list<ui::DatePicker*> pickers);
    // Fills a choice list; a database failure is shown and leaves it empty.
    void fill(QComboBox* box, const std::function<QStringList()>& values);
    // Shows a refusal of a report's criteria; true when there was one.
    static bool refused(const std::optional<reports::Refusal>& refusal);

    // The issue, receipt, purchase-order, excise and transfer-note frames
    // (reports_window_documents.cpp).
    void setupDocumentFrames();

    reports::IssueKind issueKind() const;
    void chooseIssueKind();
    void issueItemWise(bool on);
    void issueSiteWise(bool on);
    void listIssueDescriptions();
    void lookUpIssueSite();
    void runIssueReport();
    void runInvoiceIssue();

    reports::ReceiptKind receiptKind() const;
    void chooseReceiptKind();
    void receiptItemWise(bool on);
    void receiptSiteWise(bool on);
    void listReceiptDescriptions();
    void runReceiptReport();

    void listOrderItems();
    void listOrderDescriptions();
    void runPurchaseOrder();

    void runExcise();

    reports::TransferKind transferKind() const;
    reports::TransferSite transferSite() const;
    void chooseTransferKind();
    void transferItemWise(bool on);
    void transferSiteWise(reports::TransferSite side, bool on);
    void listTransferDescriptions();
    void lookUpTransferSite();
    void runTransferReport();

    std::unique_ptr<Ui::Form6> ui;
    std::array<QFrame*, 13> m_frames{}; // Frame3_0 .. Frame3_12, one per list entry
    reports::ReportModel* m_model;
    reports::ReportState m_state;
    std::map<int, std::function<void()>> m_refills;
};
