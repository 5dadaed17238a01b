// The issue, receipt, purchase-order, excise and transfer-note reports, run on real
// database files and through the reports window as the clerk drives it.

#include "tests/common/test_support.h"
#include "tests/reports/report_fixture.h"
#include "tests/reports/xlsx_reader.h"

#include "data/settings.h"
#include "data/sql.h"
#include "data/values.h"
#include "reports/document_reports.h"
#include "reports/issue_reports.h"
#include "reports/report_model.h"
#include "reports/reports_window.h"
#include "ui/datebox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>

#include <array>
#include <functional>

using namespace reports;
using namespace reports_testing;

namespace {

// Checks the document reports in two ways: the criteria checks and query builders are called
// directly and their SQL is run on a seeded database, and the Form6 window is driven widget by
// widget as a clerk would use it. The helpers in the anonymous namespace write header and detail
// rows for each document kind through put. column reads one result column back as the grid would
// display it. Each test slot builds its own testing::Fixture, and loops that span several kinds
// build one per pass. The window reads its lists when a navigator entry is chosen, so rows are
// seeded before chooseEntry.
const QDate kFirst(2026, 3, 2);
// kLast is two days after kFirst, so the range holds three days and kFirst.addDays(1) is its only
// middle day.
const QDate kLast(2026, 3, 4);

// Gives the yyyy-MM-dd form, which every date column here is seeded with. In
// dateRangesIncludeBothEnds the same string is also the item code, so a listed line's day can be
// read straight from the result.
QString iso(const QDate& d)
{
    return d.toString(Qt::ISODate);
}

// A report's headings, written out in order and separated by blanks.
QStringList headings(const char* names)
{
    // Splits on single blanks, so a heading cannot itself contain a blank, and a doubled blank
    // would add an empty heading.
    return QString::fromLatin1(names).split(QLatin1Char(' '));
}

// The values of one named column (compared ignoring case) of a result.
QStringList column(const ReportResult& r, const QString& name)
{
    // QStringList::indexOf with a regular expression needs the whole field to match, and the
    // escaped name is taken literally. When a heading repeats, as stn_no does in the transfer
    // report or site_id in the SRN issue report, only the first occurrence is read.
    const int c = int(r.fields.indexOf(
        QRegularExpression(QRegularExpression::escape(name), QRegularExpression::CaseInsensitiveOption)));
    QStringList out;
    for (std::size_t row = 0; row < r.rowCount(); ++row)
        out << ReportModel::shown(r.value(row, c));
    return out;
}

// A gate-pass header of a kind with one line; SRN lines come from the SRN receipt `no`.
void issueLine(const QString& kind, qint64 no, const QString& type, const QString& day, const QString& code,
               const QString& description, const Fields& header = {})
{
    // The header is keyed by pass number and type together, and the caller's header fields are
    // appended after the three fixed ones.
    put(kind + QStringLiteral("_issued"), Fields{{"nrgp_no", no}, {"type", type}, {"issued_date", day}} + header);
    // Each detail line carries the same number and type as its header. That is how an NRGP and an
    // RGP sharing a number keep their own lines in issueLinesPairWithTheirOwnPass. Quantity is
    // always 1.
    Fields line{{"nrgp_no", no}, {"type", type}, {"item_code", code}, {"item_descreption", description}, {"qty", 1}};
    // An SRN line's srnno equals its pass number. A receipt with that srnno and site RET is
    // written only if none exists yet, so repeated numbers never duplicate it. This receipt is
    // where the "RET" expected in issueStatusAndReceiptJoin comes from.
    if (kind == QLatin1String("srn")) {
        line << qMakePair(QStringLiteral("srnno"), QVariant(no));
        if (!db::exists(QStringLiteral("SELECT 1 FROM srn_receipt WHERE srnno = ?"), {no}))
            put("srn_receipt", {{"srnno", no}, {"site_id", "RET"}});
    }
    put(kind + QStringLiteral("_issued_detail"), line);
}

// The receipt header is written once per sno, with srnno equal to sno. Later lines on the same sno
// share it, and the first call's site and date are the ones kept. The type argument becomes the
// line's OK or FAULTY status.
void srnReceiptLine(qint64 sno, const QString& site, const QString& day, const QString& code, const QString& type)
{
    if (!db::exists(QStringLiteral("SELECT 1 FROM srn_receipt WHERE sno = ?"), {sno}))
        put("srn_receipt", {{"sno", sno}, {"srnno", sno}, {"site_id", site}, {"rdate", day}});
    put("srn_receipt_detail", {{"sno", sno}, {"srnno", sno}, {"item_code", code}, {"type", type}, {"qty", 1}});
}

// The kind is a table suffix, so "fresh" writes stn_issued_fresh and stn_issued_detail_fresh.
// Every line gets the description "D".
void transferLine(const QString& kind, qint64 no, const QString& day, const QString& code, const Fields& header = {})
{
    put(QStringLiteral("stn_issued_") + kind, Fields{{"stn_no", no}, {"issued_date", day}} + header);
    put(QStringLiteral("stn_issued_detail_") + kind, {{"stn_no", no}, {"item_code", code}, {"item_descreption", "D"}});
}

// Only the kind and the two dates are set; every other criterion keeps the default of
// IssueCriteria.
IssueCriteria datesOnly(IssueKind kind, const QDate& from, const QDate& to)
{
    IssueCriteria c;
    c.kind = kind;
    c.from = from;
    c.to = to;
    return c;
}

// The window is shown because isVisible, as checked on Frame3_4 and Check8, is true only while
// every ancestor is shown.
std::unique_ptr<Form6> openWindow()
{
    auto w = std::make_unique<Form6>();
    w->resize(1200, 700);
    w->show();
    return w;
}

// Each frame has its own pair of pickers, for example DTPicker5 and DTPicker6 for excise and
// DTPicker3 and DTPicker4 for issues.
void setDates(QWidget* w, const char* first, const char* last, const QDate& from, const QDate& to)
{
    child<ui::DatePicker>(w, first)->setDate(from);
    child<ui::DatePicker>(w, last)->setDate(to);
}

} // namespace

// QtTest runs each private slot below as one test.
class DocumentReportsTest : public QObject {
    Q_OBJECT
private slots:
    void dateRangesIncludeBothEnds();
    void exciseDutiesInDecimals();
    void issueRefusals();
    void issueLinesPairWithTheirOwnPass();
    void issueStatusAndReceiptJoin();
    void issueWindowFiltersBySiteId();
    void invoiceWindow();
    void balanceEnquiry();
    void navigatorEntryChosenAgainRefills();
    void transferChecksAndAnswers();
    void transferWindowKindClearsSites();
    void srnReceiptsByStatusAndSite();
    void receiptWindowKindChanges();
    void databaseErrorsAreShown();
    void periodTypedWithATwoDigitYear();
};

// Every dated report lists the first and the last day of its range and nothing outside;
// a range given the wrong way round finds nothing and gives the report's answer.
void DocumentReportsTest::dateRangesIncludeBothEnds()
{
    // A report under test. name labels a failure, add seeds one line whose day and item code are
    // the same string, request builds the report for a range, and notFound is the expected answer
    // when nothing is found.
    struct DatedReport {
        const char* name;
        std::function<void(const QString& day, qint64 n)> add; // one line whose item code is the day
        std::function<ReportRequest(const QDate&, const QDate&)> request;
        QString notFound;
    };
    // Issue lines are NRGPs numbered n, with the day as both the issue date and the item code.
    const auto issue = [](IssueKind k, const char* kind) -> DatedReport {
        return {kind, [kind](const QString& day, qint64 n) { issueLine(kind, n, kNrgp, day, day, "D"); },
                [k](const QDate& a, const QDate& b) { return issueReport(datesOnly(k, a, b)); },
                "ISSUED Detail's Not Found"};
    };
    const auto receipts = [](ReceiptKind k, const char* kind) -> DatedReport {
        return {kind,
                [kind, k](const QString& day, qint64 n) {
                    // SRN receipts go through srnReceiptLine with site "S" and status OK. The
                    // other kinds use the fixture's receipt helper with invoice "INV" and quantity
                    // 1.
                    if (k == ReceiptKind::Srn)
                        srnReceiptLine(n, "S", day, day, "OK");
                    else
                        receipt(kind, n, "INV", day, day, "D", 1);
                },
                [k](const QDate& a, const QDate& b) {
                    ReceiptCriteria c;
                    c.kind = k;
                    c.from = a;
                    c.to = b;
                    return receiptReport(c);
                },
                "Receipt Detail's Not Found"};
    };
    const auto transfer = [](TransferKind k, const char* kind) -> DatedReport {
        return {kind, [kind](const QString& day, qint64 n) { transferLine(kind, n, day, day); },
                [k](const QDate& a, const QDate& b) {
                    TransferCriteria c;
                    c.kind = k;
                    c.from = a;
                    c.to = b;
                    return transferReport(c);
                },
                "ISSUED Detail's Not Found"};
    };
    // Ten reports in all: three issue kinds, three receipt kinds, excise and three transfer kinds.
    const std::vector<DatedReport> reports = {
        issue(IssueKind::Fresh, "fresh"),
        issue(IssueKind::Foc, "foc"),
        issue(IssueKind::Srn, "srn"),
        receipts(ReceiptKind::Fresh, "fresh"),
        receipts(ReceiptKind::Foc, "foc"),
        receipts(ReceiptKind::Srn, "srn"),
        {"excise",
         [](const QString& day, qint64 n) {
             // Stored excise 5 with percentage 10 puts the receipt on the excise report, because
             // receipts with no or zero excise are left out (see exciseDutiesInDecimals).
             put("fresh_receipt", {{"mrnno", n}, {"rdate", day}, {"excise_duty", 5}, {"pexcise_duty", 10}});
             put("fresh_receipt_detail", {{"mrnno", n}, {"item_code", day}, {"amount", 50}});
         },
         [](const QDate& a, const QDate& b) { return exciseReport(a, b); }, "Excise Detail's Not Found"},
        transfer(TransferKind::Fresh, "fresh"),
        transfer(TransferKind::Foc, "foc"),
        transfer(TransferKind::Srn, "srn"),
    };
    for (const DatedReport& r : reports) {
        // A new fixture per report lets n restart at 1 without two rows getting the same number.
        testing::Fixture f;
        qint64 n = 1;
        // Five days, numbered 1 to 5: the day before kFirst, kFirst, the middle day, kLast and the
        // day after. Only numbers 2, 3 and 4 may appear, in insertion order, which is also date
        // order.
        for (const QDate& d : {kFirst.addDays(-1), kFirst, kFirst.addDays(1), kLast, kLast.addDays(1)})
            r.add(iso(d), n++);
        const ReportRequest inRange = r.request(kFirst, kLast);
        QCOMPARE(column(run(inRange.query), "item_code"),
                 (QStringList{iso(kFirst), iso(kFirst.addDays(1)), iso(kLast)}));
        // The dates are passed the wrong way round, and the builder does not swap them. The query
        // must then find no rows while the request still carries the report's not-found message.
        const ReportRequest reversed = r.request(kLast, kFirst);
        // r.name names the failing report in the failure output.
        QVERIFY2(run(reversed.query).isEmpty(), r.name);
        QCOMPARE(reversed.notFound, r.notFound);
    }
}

// Duties are worked out in decimals from the receipt's percentages and shown with two
// decimals, and the export writes what the grid shows.
void DocumentReportsTest::exciseDutiesInDecimals()
{
    testing::Fixture f;
    const QString day = iso(kFirst);
    const auto receiptWith = [&](qint64 mrnno, const QVariant& excise, const QVariant& percent, const QVariant& cess) {
        put("fresh_receipt",
            {{"mrnno", mrnno},
             {"sno", mrnno},
             {"rdate", day},
             {"excise_duty", excise},
             {"pexcise_duty", percent},
             {"pcess_on_excise", cess}});
        put("fresh_receipt_detail",
            {{"mrnno", mrnno},
             {"item_code", QStringLiteral("I%1").arg(mrnno)},
             {"amount", 1000},
             {"total_amount", 1234.567}});
    };
    // Receipt 1: 16 percent of 1000 gives 160.00, and 2 percent cess on that 160 gives 3.20.
    receiptWith(1, 160, 16, 2);
    receiptWith(2, 50, QVariant(), 2); // no percentage: no duty figures
    receiptWith(3, 0, 16, 2);          // no excise: not listed
    // Stored excise is null here while the percentage is set. Like receipt 3, it is missing from
    // the expected list.
    receiptWith(4, QVariant(), 16, 2);

    const ReportResult r = run(exciseReport(kFirst, kFirst).query);
    QCOMPARE(column(r, "Item_Code"), (QStringList{"I1", "I2"}));
    // 1234.567 is shown rounded to two decimals, as 1234.57.
    QCOMPARE(column(r, "Invoice_Value"), (QStringList{"1234.57", "1234.57"}));
    // I2 has no percentage, so both of its duty cells are empty rather than zero.
    QCOMPARE(column(r, "EXCISE"), (QStringList{"160.00", ""}));
    QCOMPARE(column(r, "CESS"), (QStringList{"3.20", ""}));

    auto w = openWindow();
    // Entry 8 is the excise frame, with pickers DTPicker5 and DTPicker6 and run button Command19.
    chooseEntry(w.get(), 8);
    setDates(w.get(), "DTPicker5", "DTPicker6", kFirst, kFirst);
    click(w.get(), "Command19");
    QVERIFY(resultShown(w.get()));
    const QList<QStringList> grid = gridRows(child<QTableView>(w.get(), "MSHFlexGrid1"));
    const QString path = f.database.dir() + QStringLiteral("/excise.xlsx");
    // The export path is queued as the answer to the export's prompt, inside the fixture's
    // database directory.
    f.messages.answer(path);
    click(w.get(), "Command1");
    // The export counts as a success only if no message was raised. Any texts are joined into the
    // failure output.
    QVERIFY2(f.messages.shown.isEmpty(), qPrintable(f.messages.texts().join('|')));
    const testing::XlsxSheet sheet = testing::readFirstSheet(path);
    // The sheet puts the title in C1 and the headings in row 3, and its data starts at row 4.
    QCOMPARE(sheet.text("C1"), QStringLiteral("EXCISE REPORT"));
    const QStringList exciseHeadings = headings("SNO RECD_DATES Invoice_No Item_Code Description Supplier_Name "
                                                "Supplier_Address UOM Qty Invoice_Value EXCISE CESS remarks");
    // The query's field names and the sheet's heading row must both equal the same thirteen
    // headings.
    QCOMPARE(r.fields, exciseHeadings);
    QCOMPARE(sheet.row(3), exciseHeadings);
    // The money columns are numbers shown with two decimals: the grid's figures.
    for (int i = 0; i < grid.size(); ++i)
        for (int c = 9; c < 12; ++c) {
            // Columns 9 to 11 are Invoice_Value, EXCISE and CESS, so c maps to letters J to L.
            // Grid row i maps to sheet row 4+i.
            const QString ref = QString(QChar('A' + c)) + QString::number(4 + i);
            if (grid[i][c].isEmpty()) {
                // An empty grid cell leaves no cell at all in the sheet, not a blank or zero cell.
                QVERIFY(!sheet.has(ref));
                continue;
            }
            QVERIFY(sheet.cells[ref].number);
            QCOMPARE(sheet.cells[ref].format, QStringLiteral("0.00"));
            // The stored number, formatted back to two decimals, must equal the grid text.
            QCOMPARE(val::format00(sheet.text(ref).toDouble()), grid[i][c]);
        }
}

// Which criteria the issue report refuses, with which message and icon.
void DocumentReportsTest::issueRefusals()
{
    // A set of criteria and the refusal expected for it. An empty message with Icon::None means
    // the report runs.
    struct Case {
        IssueKind kind;
        bool item, byDescription, site;
        QString code, description, siteId;
        QString message; // "" when the report runs
        ui::Icon icon;
    };
    // Short aliases keep each row of the table on one line.
    const ui::Icon W = ui::Icon::Warning, I = ui::Icon::Information, N = ui::Icon::None;
    const IssueKind Fr = IssueKind::Fresh, Fo = IssueKind::Foc, Sr = IssueKind::Srn;
    // Messages are compared exactly. Fresh and SRN end "Item Code " with a blank and FOC does not,
    // and Fresh says "NAME,Add." where FOC and SRN say "Name and Add.".
    const std::vector<Case> cases = {
        {Fr, true, true, false, "A", "", "", "Please Select Item Code And description", W},
        {Fr, true, false, false, "", "", "", "Please Select Item Code ", W},
        {Fo, true, false, false, "", "", "", "Please Select Item Code", W},
        {Sr, true, false, false, "", "", "", "Please Select Item Code ", W},
        {Fr, true, false, false, "A", "", "", "", N}, // the description is not read
        {Fr, true, true, true, "A", "D", "", "Please Select Item Code,description,Site ID,NAME,Add.", W},
        {Sr, true, true, true, "A", "", "S", "Please Select Item Code,description,Site ID,Name and Add.", W},
        {Fr, true, false, true, "", "", "S", "Please Select Item Code,Site ID,NAME,Add.", W},
        {Fo, true, false, true, "A", "", "", "Please Select Item Code,Site ID,Name and Add.", W},
        {Fo, false, true, true, "", "", "", "Please Select Site ID,NAME,Add.", I},
        {Fr, false, true, true, "", "", "S", "", N}, // a site is its id
        {Sr, false, true, false, "", "", "", "", N},
    };
    for (const Case& c : cases) {
        IssueCriteria crit = datesOnly(c.kind, kFirst, kLast);
        crit.itemWise = c.item;
        crit.byDescription = c.byDescription;
        crit.siteWise = c.site;
        crit.code = c.code;
        crit.description = c.description;
        crit.siteId = c.siteId;
        // A null result means the criteria pass. It is compared as an empty text and Icon::None
        // against the table.
        const auto refusal = checkIssueCriteria(crit);
        QCOMPARE(refusal ? refusal->text : QString(), c.message);
        QCOMPARE(refusal ? refusal->icon : ui::Icon::None, c.icon);
    }
}

// An NRGP and an RGP of the same number each keep their own lines, in every kind and in
// the invoice report.
void DocumentReportsTest::issueLinesPairWithTheirOwnPass()
{
    // Each kind gets a fresh fixture, so every kind reuses pass number 1.
    for (const auto& [kind, name] :
         {std::pair{IssueKind::Fresh, "fresh"}, std::pair{IssueKind::Foc, "foc"}, std::pair{IssueKind::Srn, "srn"}}) {
        testing::Fixture f;
        // Both passes are number 1 and differ only in type. Item code N or R tells which pass a
        // line belongs to, and two rows rather than four show that each line met only its own
        // header.
        issueLine(name, 1, kNrgp, iso(kFirst), "N", "D");
        issueLine(name, 1, kRgp, iso(kFirst), "R", "D");
        IssueCriteria c = datesOnly(kind, kFirst, kFirst);
        QCOMPARE(column(run(issueReport(c).query), "item_code"), (QStringList{"N", "R"}));
        c.type = GatePassChoice::Nrgp;
        QCOMPARE(column(run(issueReport(c).query), "item_code"), QStringList{"N"});
        c.type = GatePassChoice::Rgp;
        QCOMPARE(column(run(issueReport(c).query), "item_code"), QStringList{"R"});
    }
    testing::Fixture f;
    issueLine("fresh", 1, kNrgp, iso(kFirst), "N", "D");
    issueLine("fresh", 1, kRgp, iso(kFirst), "R", "D");
    // The apostrophe in INV'1 checks that an invoice number with a quote reaches the statement
    // intact.
    db::exec(QStringLiteral("UPDATE fresh_issued_detail SET invoice_no = ?"), {QStringLiteral("INV'1")});
    const ReportResult r = run(invoiceIssueReport(QStringLiteral("INV'1")).query);
    QCOMPARE(column(r, "item_code"), (QStringList{"N", "R"}));
    QCOMPARE(r.fields,
             headings("nrgp_no issued_date issued_time issued_by issued_by1 item_code item_descreption uom "
                      "qty price amount invoice_no bilty_no site_id site_name site_address requested_by "
                      "chalan_no req_date no_of_boxes vehicle_no vehicle_type driver_name transporter "
                      "mat_issued_by remarks form_info req_no approx"));
    // Both lines carry INV'1, yet the invoice list shows it once.
    QCOMPARE(issuedInvoices(), QStringList{"INV'1"});
}

// The fresh report's issue status picks the pass's stock type, and the item-and-description
// report of all issues shows the requisition beside the pass. With neither item nor site
// chosen, the SRN report shows beside each line the site its material came back from, and
// lists as well the lines that came back on no SRN receipt (opening stock, SRN No. 0, or a
// receipt gone), their returning site empty.
void DocumentReportsTest::issueStatusAndReceiptJoin()
{
    testing::Fixture f;
    const QString day = iso(kFirst);
    // Passes 1 to 3 have a stock_type equal to their number, so the nrgp_no column reads back
    // which stock type a status chose.
    for (int type = 1; type <= 3; ++type)
        issueLine("fresh", type, kNrgp, day, "A", "D", {{"stock_type", QString::number(type)}, {"req_no", "R9"}});
    IssueCriteria c = datesOnly(IssueKind::Fresh, kFirst, kFirst);
    const std::vector<std::pair<IssueStatus, QStringList>> statuses = {{IssueStatus::All, {"1", "2", "3"}},
                                                                       {IssueStatus::IssueFresh, {"1"}},
                                                                       {IssueStatus::Cannibalise, {"2"}},
                                                                       {IssueStatus::ForCannibalise, {"3"}}};
    for (const auto& [status, passes] : statuses) {
        c.status = status;
        QCOMPARE(column(run(issueReport(c).query), "nrgp_no"), passes);
    }
    // With item and description chosen and status All, req_no appears after mrnno as well as near
    // the end. With IssueFresh, the early req_no is absent.
    c.itemWise = true;
    c.code = QStringLiteral("A");
    c.description = QStringLiteral("D");
    c.status = IssueStatus::All;
    ReportResult r = run(issueReport(c).query);
    QCOMPARE(r.fields,
             headings("nrgp_no mrnno req_no stn_no issued_date issued_time issued_by issued_by1 item_code "
                      "item_descreption uom qty price amount invoice_no bilty_no site_id site_name "
                      "site_address requested_by chalan_no req_date no_of_boxes vehicle_no vehicle_type "
                      "driver_name transporter mat_issued_by remarks form_info req_no approx"));
    c.status = IssueStatus::IssueFresh;
    QCOMPARE(run(issueReport(c).query).fields,
             headings("nrgp_no mrnno stn_no issued_date issued_time issued_by issued_by1 item_code item_descreption "
                      "uom qty price amount invoice_no bilty_no site_id site_name site_address requested_by "
                      "chalan_no req_date no_of_boxes vehicle_no vehicle_type driver_name transporter "
                      "mat_issued_by remarks form_info req_no approx"));

    // Line A keeps the RET receipt that issueLine wrote for srnno 1. Line B loses its receipt to
    // the delete below, and line C is written directly with srnno 0 and no receipt.
    issueLine("srn", 1, kNrgp, day, "A", "D", {{"site_id", "S"}});
    issueLine("srn", 2, kNrgp, day, "B", "D", {{"site_id", "S"}});
    db::exec(QStringLiteral("DELETE FROM srn_receipt WHERE srnno = 2"));
    put("srn_issued", {{"nrgp_no", 3}, {"type", kRgp}, {"issued_date", day}, {"site_id", "S"}});
    put("srn_issued_detail", {{"nrgp_no", 3}, {"type", kRgp}, {"item_code", "C"}, {"srnno", 0}, {"qty", 1}});
    IssueCriteria srn = datesOnly(IssueKind::Srn, kFirst, kFirst);
    r = run(issueReport(srn).query);
    QMap<QString, QString> returnedFrom;
    for (std::size_t row = 0; row < r.rowCount(); ++row)
        returnedFrom.insert(ReportModel::shown(r.value(row, 7)), ReportModel::shown(r.value(row, 29)));
    // All three lines are listed, so a line is not dropped for lacking a receipt; its returning
    // site is then empty.
    QCOMPARE(r.rowCount(), std::size_t(3));
    QCOMPARE(returnedFrom, (QMap<QString, QString>{{"A", "RET"}, {"B", ""}, {"C", ""}}));
    QCOMPARE(r.fields,
             headings("nrgp_no stn_no bilty_no issued_date issued_time issued_by issued_by1 item_code "
                      "item_descreption uom qty status srnno site_id site_name site_address requested_by "
                      "chalan_no req_date no_of_boxes vehicle_no vehicle_type driver_name transporter "
                      "mat_issued_by remarks form_info req_no approx site_id"));
    // Only pass 3 is an RGP, so choosing RGP leaves line C.
    srn.type = GatePassChoice::Rgp;
    QCOMPARE(column(run(issueReport(srn).query), "item_code"), QStringList{"C"});
    srn.type = GatePassChoice::Both;
    // Site-wise matches the pass's own site S, which all three passes carry.
    srn.siteWise = true;
    srn.siteId = QStringLiteral("S");
    QCOMPARE(column(run(issueReport(srn).query), "item_code"), (QStringList{"A", "B", "C"}));
}

// The clerk narrows FOC issues to an item and a site: the site's passes are listed under
// every name and address they were stored with; choosing another kind empties the lists
// without a message.
void DocumentReportsTest::issueWindowFiltersBySiteId()
{
    testing::Fixture f;
    const QString day = iso(kFirst);
    // Passes 1 and 2 are site S1 with Seal under different names. Pass 3 is site S2, pass 4 is S1
    // with Other, and fresh pass 9 must not show under FOC. Only passes 1 and 2 should be listed.
    issueLine("foc", 1, kNrgp, day, "O'RING", "Seal", {{"site_id", "S1"}, {"site_name", "Old Name"}});
    issueLine("foc", 2, kNrgp, day, "O'RING", "Seal",
              {{"site_id", "S1"}, {"site_name", "New Name"}, {"site_address", "Main Road"}});
    issueLine("foc", 3, kNrgp, day, "O'RING", "Seal", {{"site_id", "S2"}});
    issueLine("foc", 4, kNrgp, day, "O'RING", "Other", {{"site_id", "S1"}});
    issueLine("fresh", 9, kNrgp, day, "FRESH ONLY", "X");

    auto w = openWindow();
    QWidget* win = w.get();
    // Entry 7 is the issue frame. Option5 selects FOC, as the later item list shows, and that
    // disables Frame11.
    chooseEntry(win, 7);
    QVERIFY(child<QFrame>(win, "Frame11")->isEnabled());
    click(win, "Option5");
    QVERIFY(!child<QFrame>(win, "Frame11")->isEnabled());
    click(win, "Check2");
    // Check2 fills Combo5 with FOC item codes only, and the four lines' shared code appears once.
    QCOMPARE(entries(win, "Combo5"), QStringList{"O'RING"});
    QVERIFY(child<QRadioButton>(win, "Option23")->isChecked());
    pick(win, "Combo5", "O'RING");
    // The descriptions offered are those stored with the chosen code, in sorted order.
    QCOMPARE(entries(win, "Combo4"), (QStringList{"Other", "Seal"}));
    pick(win, "Combo4", "Seal");
    click(win, "Check3");
    QCOMPARE(entries(win, "Combo6"), (QStringList{"S1", "S2"}));
    pick(win, "Combo6", "S1");
    // Choosing S1 shows pass 1's name and its empty address, yet pass 2, stored as New Name, is
    // still listed, because passes are matched by site id.
    QCOMPARE(child<QLineEdit>(win, "Text1")->text(), QStringLiteral("Old Name"));
    QCOMPARE(child<QLineEdit>(win, "Text2")->text(), QString());
    setDates(win, "DTPicker3", "DTPicker4", kFirst, kFirst);
    click(win, "Command17");
    QVERIFY2(f.messages.shown.isEmpty(), qPrintable(f.messages.texts().join('|')));
    // The report title is read from a global, not from the window.
    QCOMPARE(ReportTitle(), kIssueTitle);
    // The window keeps the statement it ran, and running it again returns the same passes.
    QCOMPARE(column(run(w->state().reportSql), "nrgp_no"), (QStringList{"1", "2"}));
    QCOMPARE(w->result().columnCount(), 30);
    click(win, "Command2");

    // Another kind clears both boxes and their lists, and says nothing.
    click(win, "Option4");
    QVERIFY(!child<QCheckBox>(win, "Check2")->isChecked() && !child<QCheckBox>(win, "Check3")->isChecked());
    QVERIFY(entries(win, "Combo5").isEmpty() && entries(win, "Combo4").isEmpty() && entries(win, "Combo6").isEmpty());
    QVERIFY(!child<QComboBox>(win, "Combo5")->isEnabled());
    QVERIFY(child<QLineEdit>(win, "Text1")->text().isEmpty());
    QVERIFY(f.messages.shown.isEmpty());

    // A refused run keeps the statement of the last report.
    click(win, "Option6");
    click(win, "Check2");
    // Option6 is the fresh kind, and its item list holds only the fresh pass's code.
    QCOMPARE(entries(win, "Combo5"), QStringList{"FRESH ONLY"});
    click(win, "Command17");
    // The item box is ticked but no code is picked, so the run is refused.
    QCOMPARE(f.messages.texts(), QStringList{"Please Select Item Code And description"});
    QCOMPARE(f.messages.lastIcon(), ui::Icon::Warning);
}

// The invoice frame lists the invoices of fresh issue lines and refuses a run without one.
void DocumentReportsTest::invoiceWindow()
{
    testing::Fixture f;
    issueLine("fresh", 1, kNrgp, iso(kFirst), "A", "D");
    db::exec(QStringLiteral("UPDATE fresh_issued_detail SET invoice_no = ?"), {QStringLiteral("INV'7")});
    auto w = openWindow();
    QWidget* win = w.get();
    // Entry 9 is the invoice frame. Its list comes from the invoice numbers of fresh issue lines.
    chooseEntry(win, 9);
    QCOMPARE(entries(win, "Combo7"), QStringList{"INV'7"});
    click(win, "Command20");
    QCOMPARE(f.messages.texts(), QStringList{kSelectInvoice});
    QCOMPARE(f.messages.lastIcon(), ui::Icon::Warning);
    // The title is already the invoice report's, even though the run was refused.
    QCOMPARE(ReportTitle(), kInvoiceIssueTitle);
    pick(win, "Combo7", "INV'7");
    click(win, "Command20");
    QVERIFY(resultShown(win));
    // Columns 5 and 6 of the invoice report are item_code and item_descreption.
    QCOMPARE(gridRows(child<QTableView>(win, "MSHFlexGrid1")).first().mid(5, 2), (QStringList{"A", "D"}));
}

// The balance enquiry asks for the item and description not chosen yet, sums the
// order's lines of the item, follows the chosen order and refuses an item that is not on it.
void DocumentReportsTest::balanceEnquiry()
{
    testing::Fixture f;
    // PO1 has item A on two lines, 5 and 7, so its total is 12. B totals 3, and C is on PO2 only.
    put("order_detail", {{"order_no", "PO1"}, {"item_code", "A"}, {"item_descreption", "Alpha"}, {"qty", 5}});
    put("order_detail", {{"order_no", "PO1"}, {"item_code", "A"}, {"item_descreption", "Alpha"}, {"qty", 7}});
    put("order_detail", {{"order_no", "PO1"}, {"item_code", "B"}, {"item_descreption", "Beta"}, {"qty", 3}});
    put("order_detail", {{"order_no", "PO2"}, {"item_code", "C"}, {"item_descreption", "Gamma"}, {"qty", 1}});
    // The order list is filled from the orders named on fresh receipts, as
    // navigatorEntryChosenAgainRefills also shows.
    put("fresh_receipt", {{"mrnno", 1}, {"sno", 1}, {"order_no", "PO1"}, {"rdate", iso(kFirst)}});
    put("fresh_receipt", {{"mrnno", 2}, {"sno", 2}, {"order_no", "PO2"}, {"rdate", iso(kFirst)}});
    // Item A is received twice on PO1, 4 and 2.5 at price 2, for 6.5 received.
    for (double qty : {4.0, 2.5})
        put("fresh_receipt_detail",
            {{"mrnno", 1},
             {"order_no", "PO1"},
             {"item_code", "A"},
             {"item_descreption", "Alpha"},
             {"qty", qty},
             {"new_price", 2}});

    auto w = openWindow();
    QWidget* win = w.get();
    chooseEntry(win, 5);
    QCOMPARE(entries(win, "Combo1"), (QStringList{"PO1", "PO2"}));
    // Running before any order is picked is refused with kSelectOrder.
    click(win, "Command13");
    QCOMPARE(f.messages.last(), kSelectOrder);
    QCOMPARE(f.messages.lastIcon(), ui::Icon::Warning);

    pick(win, "Combo1", "PO1");
    click(win, "Command13");
    QVERIFY(resultShown(win));
    // The first receipt line shows quantity 4, price 2.00 and amount 4 × 2 = 8.00.
    QCOMPARE(gridRows(child<QTableView>(win, "MSHFlexGrid1")).first().mid(8, 3), (QStringList{"4", "2.00", "8.00"}));
    click(win, "Command2");

    f.messages.clear();
    // Check6 switches to the item enquiry and lists the item codes on PO1 once each.
    click(win, "Check6");
    QCOMPARE(entries(win, "Combo11"), (QStringList{"A", "B"}));
    // What is not chosen yet is asked for.
    click(win, "Command13");
    QCOMPARE(f.messages.last(), QStringLiteral("Please Select Item Code And description"));
    pick(win, "Combo11", "A");
    click(win, "Command13");
    QCOMPARE(f.messages.last(), QStringLiteral("Please Select Item Description"));
    QCOMPARE(f.messages.lastIcon(), ui::Icon::Warning);
    pick(win, "Combo12", "Alpha");
    click(win, "Command13");
    // The answer is a plain message: total 12 from 5 + 7 and received 6.5 from 4 + 2.5, with no
    // icon.
    QCOMPARE(f.messages.last(),
             QStringLiteral("P.O. NO. :- PO1\nITEM CODE   :-  A\nITEM DESCRIPTION  :-  Alpha\n"
                            "TOTAL QTY :-  12\nRECEIVED QTY :- 6.5"));
    QCOMPARE(f.messages.lastIcon(), ui::Icon::None);
    pick(win, "Combo11", "B");
    pick(win, "Combo12", "Beta");
    click(win, "Command13");
    // B was never received, so its received figure is empty, not zero.
    QVERIFY(f.messages.last().endsWith(QLatin1String("TOTAL QTY :-  3\nRECEIVED QTY :- ")));

    // The item lists follow the order chosen; an item of another order is refused.
    pick(win, "Combo1", "PO2");
    // Picking PO2 narrows the codes to C and empties the descriptions.
    QCOMPARE(entries(win, "Combo11"), QStringList{"C"});
    QVERIFY(entries(win, "Combo12").isEmpty());
    // The window cannot offer A on PO2, so the refusal is checked through the function itself.
    const auto answer = reports::balanceEnquiry(QStringLiteral("PO2"), QStringLiteral("A"), QStringLiteral("Alpha"));
    QVERIFY(std::holds_alternative<Refusal>(answer));
    QCOMPARE(std::get<Refusal>(answer).text, QStringLiteral("The item is not on P.O. NO. PO2"));
    QVERIFY(!resultShown(win));
}

// Choosing the navigator entry already shown fills its lists again, with what was
// saved meanwhile.
void DocumentReportsTest::navigatorEntryChosenAgainRefills()
{
    testing::Fixture f;
    put("fresh_receipt", {{"mrnno", 1}, {"sno", 1}, {"order_no", "PO1"}, {"rdate", iso(kFirst)}});
    auto w = openWindow();
    QWidget* win = w.get();
    chooseEntry(win, 5);
    QCOMPARE(entries(win, "Combo1"), QStringList{"PO1"});
    // This receipt is saved after the lists were filled.
    put("fresh_receipt", {{"mrnno", 2}, {"sno", 2}, {"order_no", "PO2"}, {"rdate", iso(kFirst)}});
    // Choosing the same entry again reads the lists anew, and the frame stays shown.
    chooseEntry(win, 5);
    QCOMPARE(entries(win, "Combo1"), (QStringList{"PO1", "PO2"}));
    QVERIFY(child<QFrame>(win, "Frame3_4")->isVisible());
}

// Each kind and case of the transfer-note report: what it refuses, and its answer when it
// finds nothing.
void DocumentReportsTest::transferChecksAndAnswers()
{
    // Whether the report is item-wise and which site it filters by, with the expected refusal for
    // each kind. The icon is the same for all three kinds.
    struct Case {
        bool item;
        TransferSite site;
        std::array<QString, 3> message; // fresh, FOC, SRN; "" when nothing is missing
        // Sending-site messages end "NAME", "Name" or "Name " depending on the kind, and are
        // compared exactly.
        ui::Icon icon;
    };
    const QString none;
    const std::vector<Case> cases = {
        {true,
         TransferSite::None,
         {"Please Select Item Code And description", "Please Select Item Code And description",
          "Please Select Item Code And description"},
         ui::Icon::Warning},
        {false, TransferSite::None, {none, none, none}, ui::Icon::None},
        {true,
         TransferSite::To,
         {"Please Select Item Code,description,Site ID,NAME,Add.",
          "Please Select Item Code,description,Site ID,Name and Add.",
          "Please Select Item Code,description,Site ID,Name and Add."},
         ui::Icon::Warning},
        {false,
         TransferSite::To,
         {"Please Select Site ID,NAME,Add.", "Please Select Site ID,NAME,Add.", "Please Select Site ID,NAME,Add."},
         ui::Icon::Information},
        {true,
         TransferSite::From,
         {"Please Select Item Code,description,Site ID,NAME", "Please Select Item Code,description,Site ID,Name",
          "Please Select Item Code,description,Site ID,Name "},
         ui::Icon::Warning},
        {false,
         TransferSite::From,
         {"Please Select Site ID,NAME", "Please Select Site ID,NAME", "Please Select Site ID,NAME"},
         ui::Icon::Information},
    };
    // One fixture serves every case, since only the check and the not-found text are read, never
    // rows.
    testing::Fixture f;
    for (const Case& c : cases) {
        for (int k = 0; k < 3; ++k) {
            TransferCriteria t;
            // The casts rely on TransferKind values 0, 1 and 2 being fresh, FOC and SRN, the order
            // of the message array.
            t.kind = TransferKind(k);
            t.itemWise = c.item;
            t.site = c.site;
            const auto refusal = checkTransferCriteria(t);
            QCOMPARE(refusal ? refusal->text : QString(), c.message[k]);
            QCOMPARE(refusal ? refusal->icon : ui::Icon::None, c.icon);
            // With code, description and site id all filled, every case passes the check.
            t.code = QStringLiteral("A");
            t.description = QStringLiteral("D");
            t.siteId = QStringLiteral("S");
            QVERIFY(!checkTransferCriteria(t));
            // Only the fresh item-wise report with no site filter answers "STN Detail's Not
            // Found"; every other case gives the ISSUED message.
            const bool stn = k == 0 && c.item && c.site == TransferSite::None;
            QCOMPARE(transferReport(t).notFound,
                     stn ? QStringLiteral("STN Detail's Not Found") : QStringLiteral("ISSUED Detail's Not Found"));
        }
    }
    // The sending site is matched by its id whatever name the note stored.
    transferLine("srn", 1, iso(kFirst), "A", {{"issued_by", "S"}, {"issued_by1", "Old"}});
    // Note 2 was sent from T, so filtering on sending site S leaves only note 1, whose stored name
    // Old is not compared.
    transferLine("srn", 2, iso(kFirst), "A", {{"issued_by", "T"}});
    TransferCriteria t;
    t.kind = TransferKind::Srn;
    t.site = TransferSite::From;
    t.siteId = QStringLiteral("S");
    t.from = t.to = kFirst;
    const ReportResult r = run(transferReport(t).query);
    QCOMPARE(column(r, "stn_no"), (QStringList{"1"}));
    // The heading list repeats stn_no and includes issued_by2; column() above read the first
    // stn_no.
    QCOMPARE(r.fields,
             headings("stn_no stn_no issued_date issued_time issued_by2 issued_by issued_by1 item_code "
                      "item_descreption uom qty status bilty_no site_id site_name site_address requested_by "
                      "chalan_no req_date no_of_boxes vehicle_no vehicle_type driver_name transporter "
                      "mat_issued_by remarks form_info req_no approx"));
}

// Choosing another kind leaves no site of the previous kind behind; the two site boxes
// are never ticked together.
void DocumentReportsTest::transferWindowKindClearsSites()
{
    testing::Fixture f;
    transferLine("fresh", 1, iso(kFirst), "A",
                 {{"issued_by", "FROM1"},
                  {"issued_by1", "Sender"},
                  {"site_id", "TO1"},
                  {"site_name", "Receiver"},
                  {"site_address", "Road"}});
    transferLine("foc", 1, iso(kFirst), "B", {{"issued_by", "FROM2"}, {"site_id", "TO2"}});

    auto w = openWindow();
    QWidget* win = w.get();
    // Entry 10 is the transfer frame. Check9 is the sending site, whose ids come from issued_by
    // and whose names go into Text5.
    chooseEntry(win, 10);
    click(win, "Check9");
    QCOMPARE(entries(win, "Combo8"), QStringList{"FROM1"});
    pick(win, "Combo8", "FROM1");
    QCOMPARE(child<QLineEdit>(win, "Text5")->text(), QStringLiteral("Sender"));
    // Ticking Check4, the receiving site, unticks Check9, refills Combo8 from site_id and clears
    // the sending name.
    click(win, "Check4");
    QVERIFY(!child<QCheckBox>(win, "Check9")->isChecked());
    QCOMPARE(entries(win, "Combo8"), QStringList{"TO1"});
    QVERIFY(child<QLineEdit>(win, "Text5")->text().isEmpty());
    pick(win, "Combo8", "TO1");
    // Choosing TO1 shows its stored address in Text4.
    QCOMPARE(child<QLineEdit>(win, "Text4")->text(), QStringLiteral("Road"));
    setDates(win, "DTPicker7", "DTPicker8", kFirst, kFirst);
    click(win, "Command22");
    QVERIFY(resultShown(win));
    // The transfer grid has 31 columns.
    QCOMPARE(w->result().columnCount(), 31);
    click(win, "Command2");

    click(win, "Check9");
    // Option8 changes kind; it unticks both site boxes, empties the list and shows no message.
    click(win, "Option8");
    QVERIFY(!child<QCheckBox>(win, "Check9")->isChecked() && !child<QCheckBox>(win, "Check4")->isChecked());
    QVERIFY(entries(win, "Combo8").isEmpty());
    QVERIFY(f.messages.shown.isEmpty());
    click(win, "Check9");
    // The FOC kind lists only the FOC note's sending site.
    QCOMPARE(entries(win, "Combo8"), QStringList{"FROM2"});
    click(win, "Command22");
    // Nothing was picked, so the run gives the sending-site refusal with the Information icon, as
    // in transferChecksAndAnswers.
    QCOMPARE(f.messages.texts(), QStringList{"Please Select Site ID,NAME"});
    QCOMPARE(f.messages.lastIcon(), ui::Icon::Information);
    QCOMPARE(ReportTitle(), kTransferTitle);
}

// SRN receipt lines come FAULTY before OK, narrowed by status and returning site.
void DocumentReportsTest::srnReceiptsByStatusAndSite()
{
    testing::Fixture f;
    const QString day = iso(kFirst);
    // Three lines share receipt 1 at site S1; receipt 2 at S2 has one FAULTY line.
    srnReceiptLine(1, "S1", day, "A", "OK");
    srnReceiptLine(1, "S1", day, "B", "FAULTY");
    srnReceiptLine(1, "S1", day, "C", "OK");
    srnReceiptLine(2, "S2", day, "D", "FAULTY");
    ReceiptCriteria c;
    c.kind = ReceiptKind::Srn;
    c.from = c.to = kFirst;
    // All FAULTY lines come before all OK lines, across receipts.
    QCOMPARE(column(run(receiptReport(c).query), "type"), (QStringList{"FAULTY", "FAULTY", "OK", "OK"}));
    c.status = SrnLineStatus::Ok;
    QCOMPARE(column(run(receiptReport(c).query), "item_code"), (QStringList{"A", "C"}));
    c.status = SrnLineStatus::Both;
    c.siteWise = true;
    c.siteId = QStringLiteral("S1");
    // Within site S1 the FAULTY B leads, then A and C in insertion order.
    QCOMPARE(column(run(receiptReport(c).query), "item_code"), (QStringList{"B", "A", "C"}));
    c.itemWise = true;
    c.byDescription = false;
    // Item by code alone with no code asks for the code; the message ends with a blank.
    QCOMPARE(checkReceiptCriteria(c)->text, QStringLiteral("Please Select Item Code "));
    c.byDescription = true;
    c.code = QStringLiteral("A");
    // In description mode a code alone is not enough, and both are asked for.
    QCOMPARE(checkReceiptCriteria(c)->text, QStringLiteral("Please Select Item Code And description"));
}

// The receipt frame: SRN shows its own boxes; another kind clears the item and site
// choices, quietly.
void DocumentReportsTest::receiptWindowKindChanges()
{
    testing::Fixture f;
    // The FOC item code holds an apostrophe, and the receipt's quantity is 2.
    receipt("foc", 1, "INV", iso(kFirst), "F'1", "Foc item", 2);
    srnReceiptLine(1, "S1", iso(kFirst), "A", "OK");

    auto w = openWindow();
    QWidget* win = w.get();
    // Entry 6 is the receipt frame. Check8 for the returning site stays hidden until Option3
    // selects SRN.
    chooseEntry(win, 6);
    QVERIFY(!child<QCheckBox>(win, "Check8")->isVisible());
    click(win, "Option3");
    click(win, "Check8");
    QCOMPARE(entries(win, "Combo17"), QStringList{"S1"});
    click(win, "Check1");
    QCOMPARE(entries(win, "Combo2"), QStringList{"A"});

    // Option2 changes kind; it unticks and hides the SRN site box and clears the item choice, with
    // no message.
    click(win, "Option2");
    QVERIFY(!child<QCheckBox>(win, "Check8")->isChecked() && !child<QComboBox>(win, "Combo17")->isVisible());
    QVERIFY(!child<QCheckBox>(win, "Check1")->isChecked() && entries(win, "Combo2").isEmpty());
    QVERIFY(f.messages.shown.isEmpty());

    click(win, "Check1");
    pick(win, "Combo2", "F'1");
    pick(win, "Combo3", "Foc item");
    setDates(win, "DTPicker1", "DTPicker2", kFirst, kFirst);
    click(win, "Command14");
    QVERIFY2(resultShown(win), qPrintable(f.messages.texts().join('|')));
    QCOMPARE(ReportTitle(), kReceiptTitle);
    // Columns 6 and 7 show the code and description, and column 9 the quantity 2.
    QCOMPARE(gridRows(child<QTableView>(win, "MSHFlexGrid1")).first().mid(6, 4),
             (QStringList{"F'1", "Foc item", "", "2"}));
}

// A failing list fill or enquiry is shown and the window goes on.
void DocumentReportsTest::databaseErrorsAreShown()
{
    testing::Fixture f;
    put("order_detail", {{"order_no", "PO1"}, {"item_code", "A"}, {"item_descreption", "Alpha"}, {"qty", 1}});
    // This receipt only makes PO1 appear in the order list.
    put("fresh_receipt", {{"mrnno", 1}, {"order_no", "PO1"}});
    auto w = openWindow();
    QWidget* win = w.get();
    chooseEntry(win, 7);
    // From here on, any statement naming fresh_issued_detail, or containing a sum in any case,
    // fails with a database error. The lists filled before this line are unaffected.
    db::setStatementHook([](const QString& sql) {
        if (sql.contains(QLatin1String("fresh_issued_detail"))
            || sql.contains(QLatin1String("sum("), Qt::CaseInsensitive))
            throw db::Error("disk I/O error");
    });
    click(win, "Check2");
    // The item list fill fails; the error is shown with the Error icon and the list stays empty.
    QCOMPARE(f.messages.lastIcon(), ui::Icon::Error);
    QVERIFY(entries(win, "Combo5").isEmpty());

    // The order and item lists of the enquiry match neither condition, so they still fill.
    chooseEntry(win, 5);
    pick(win, "Combo1", "PO1");
    click(win, "Check6");
    pick(win, "Combo11", "A");
    pick(win, "Combo12", "Alpha");
    f.messages.clear();
    click(win, "Command13");
    // The enquiry's totals fail, and the message carries the database's own text.
    QCOMPARE(f.messages.lastIcon(), ui::Icon::Error);
    QVERIFY(f.messages.last().contains(QLatin1String("disk I/O error")));
    // An empty hook lets statements through again, and the same enquiry then answers normally.
    db::setStatementHook({});
    click(win, "Command13");
    QVERIFY(f.messages.last().startsWith(QLatin1String("P.O. NO. :- PO1")));
}

// Under a date form with a two-digit year, a period typed into the pickers finds the
// receipts of that period, not those of a century before.
void DocumentReportsTest::periodTypedWithATwoDigitYear()
{
    testing::Fixture f;
    // The display date form has a two-digit year, so "26" could stand for 1926 or 2026.
    settings::setValue(QStringLiteral("Display/DateFormat"), QStringLiteral("d/M/yy"));
    // The 1926 receipt would be found if "26" were read as 1926. The 2027 one falls one day after
    // the range.
    receipt("fresh", 1, "INV", "1926-06-15", "OLD", "Cable", 1);
    receipt("fresh", 2, "INV", "2026-05-01", "FIRST", "Cable", 1);
    receipt("fresh", 3, "INV", "2026-12-31", "LAST", "Cable", 1);
    receipt("fresh", 4, "INV", "2027-01-01", "LATER", "Cable", 1);
    auto w = openWindow();
    QWidget* win = w.get();
    // The window must be exposed and active for the typed keys to reach the pickers.
    QVERIFY(QTest::qWaitForWindowExposed(win));
    QApplication::setActiveWindow(win);
    chooseEntry(win, 6);
    // Each picker is a line edit. Typing waits until its whole text is selected so the keys
    // replace it, and Tab then leaves the box so the typed date takes effect.
    const auto type = [win](const char* picker, const QString& keys) {
        auto* box = child<ui::DatePicker>(win, picker);
        box->setFocus();
        QLineEdit* text = box;
        QTRY_COMPARE(text->selectedText(), text->text());
        QTest::keyClicks(box, keys);
        QTest::keyClick(box, Qt::Key_Tab);
    };
    type("DTPicker1", QStringLiteral("1/5/26"));
    type("DTPicker2", QStringLiteral("31/12/26"));
    click(win, "Command14");
    QVERIFY2(resultShown(win), qPrintable(f.messages.texts().join('|')));
    QStringList codes;
    // Column 6 of the receipt grid is the item code. The codes are sorted because row order is not
    // under test.
    for (const QStringList& row : gridRows(child<QTableView>(win, "MSHFlexGrid1")))
        codes << row.at(6);
    codes.sort();
    QCOMPARE(codes, (QStringList{"FIRST", "LAST"}));
}

// The moc output is included here because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(DocumentReportsTest)
#include "document_reports_test.moc"
