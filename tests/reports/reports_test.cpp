// The reports window and its stock reports, run on real database files; workbooks
// written by the export are read back from the file.

#include "tests/common/test_support.h"
#include "tests/reports/report_fixture.h"
#include "tests/reports/xlsx_reader.h"

#include "app/area_windows.h"
#include "app/main_window.h"
#include "data/company.h"
#include "data/database.h"
#include "data/schema.h"
#include "data/sql.h"
#include "data/values.h"
#include "reports/report_model.h"
#include "reports/sheet_numbers.h"
#include "reports/reports_window.h"
#include "ui/datebox.h"
#include "reports/stock_register.h"
#include "reports/stock_reports.h"
#include "reports/workbook_export.h"
#include "ui/shared_messages.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTableView>
#include <QToolBar>
#include <QTest>

#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>
#include <filesystem>

using namespace reports;
using namespace reports_testing;

class ReportsTest : public QObject {
    Q_OBJECT
private slots:
    void currentStockReports();
    void cannibalisationIssuesOfAPeriod();
    void stockRegisterBalances();
    void stockRegisterIsExact();
    void ageingReport();
    void ageingOfAllItemsJoinedInMemory_data();
    void ageingOfAllItemsJoinedInMemory();
    void srnDatesComeFromTheirReceipts();
    void windowOpensFromMenuAndNavigates();
    void windowRunsAndExportsAReport();
    void windowStockRegisterAndLetterhead();
    void windowAgeingChecksItsItem();
    void windowAgeingCategoryChosenAgain();
    void windowDatesTypedAndLongRegisterAsks();
    void databaseErrorsAreShown();
    void earlierFilesGetTheReportIndexes();
    void resultKeepsEveryValue();
    void exportWritesWholeOrNothing();
    void cancelledExportLeavesNothing();
    void exportRefusesTheDatabaseByAnyName();
    void exportFailureToldInOwnWords();
    void exportWritesExactFigures();
    void exportWritesPointsUnderADecimalCommaLocale();
    void numberTextsAreTheShortest();
    void sheetNumbersRewrittenWhereverTheXmlIsCut();
    void numberCopyFailureIsTold();
};

// Each current-stock button over a small set of lots: headings, grouping, order and the
// "0.00" prices; item codes with apostrophes are plain values.
void ReportsTest::currentStockReports()
{
    struct Case {
        const char* button;
        const char* table;
        QList<Fields> lots;
        QStringList fields;
        QList<QStringList> rows;
    };
    const Fields oring{{"item_code", "O'RING"}, {"item_descreption", "Seal 4\""}, {"uom", "NOS"}};
    auto lot = [](Fields f, const Fields& more) { return f << more; };
    const QList<Case> cases = {
        {"Command5",
         "stock_fresh",
         {lot(oring,
              {{"qty", 2}, {"new_price", 12.5}, {"mrnno", 7}, {"invoice_no", "INV'1"}, {"supplier_name", "Acme"}}),
          lot(oring,
              {{"qty", 3}, {"new_price", 12.5}, {"mrnno", 7}, {"invoice_no", "INV'1"}, {"supplier_name", "Acme"}}),
          lot(oring,
              {{"qty", 1}, {"new_price", 12.5}, {"mrnno", 8}, {"invoice_no", "INV2"}, {"supplier_name", "Acme"}}),
          {{"item_code", "A1"},
           {"item_descreption", "Bolt"},
           {"uom", "KG"},
           {"qty", 0.5},
           {"new_price", 3.333},
           {"mrnno", 9},
           {"invoice_no", "INV3"}}},
         {"Item_Code", "Description", "UOM", "Quantity", "Price", "Total_Amount", "mrnno", "invoice_no",
          "supplier_name"},
         {{"A1", "Bolt", "KG", "0.5", "3.33", "1.67", "9", "INV3", ""},
          {"O'RING", "Seal 4\"", "NOS", "5", "12.50", "62.50", "7", "INV'1", "Acme"},
          {"O'RING", "Seal 4\"", "NOS", "1", "12.50", "12.50", "8", "INV2", "Acme"}}},
        {"Command31",
         "stock_fresh",
         {lot(oring, {{"qty", 2}, {"new_price", 12.5}}), lot(oring, {{"qty", 3}, {"new_price", 20}})},
         {"Item_Code", "Description", "UOM", "Quantity"},
         {{"O'RING", "Seal 4\"", "NOS", "5"}}},
        {"Command6",
         "stock_foc",
         {lot(oring, {{"qty", 2}, {"new_price", 12.5}}), lot(oring, {{"qty", 1.25}, {"new_price", 12.5}})},
         {"Item_Code", "Item_Descreption", "UOM", "sum(Qty)", "New_Price"},
         {{"O'RING", "Seal 4\"", "NOS", "3.25", "12.5"}}},
        {"Command9",
         "stock_srn",
         {lot(oring, {{"qty", 2}, {"remarks", "used"}}), lot(oring, {{"qty", 4}, {"remarks", "new"}}),
          lot(oring, {{"qty", 1}, {"remarks", "new"}})},
         {"Item_Code", "Item_Descreption", "UOM", "Qty", "Remarks"},
         {{"O'RING", "Seal 4\"", "NOS", "5", "new"}, {"O'RING", "Seal 4\"", "NOS", "2", "used"}}},
        {"Command10",
         "srn_stock_faulty",
         {lot(oring, {{"qty", 2}, {"remarks", "burnt"}})},
         {"Item_Code", "Item_Descreption", "UOM", "qty", "Remarks"},
         {{"O'RING", "Seal 4\"", "NOS", "2", "burnt"}}},
        {"Command29",
         "stock_cannablise",
         {lot(oring, {{"qty", 2}, {"new_price", 12.5}})},
         {"Item_Code", "Item_Descreption", "UOM", "qty", "price"},
         {{"O'RING", "Seal 4\"", "NOS", "2", "12.50"}}},
    };
    for (const Case& c : cases) {
        testing::Fixture f;
        const ReportRequest report = currentStockReport(QLatin1String(c.button));
        QCOMPARE(report.notFound, QStringLiteral("Stock Not Found"));
        QVERIFY2(run(report.query).isEmpty(), c.button);
        for (const Fields& l : c.lots)
            put(QLatin1String(c.table), l);
        const ReportResult r = run(report.query);
        QCOMPARE(r.fields, c.fields);
        QCOMPARE(shown(r), c.rows);
    }
}

void ReportsTest::cannibalisationIssuesOfAPeriod()
{
    testing::Fixture f;
    for (const char* day : {"2026-02-28", "2026-03-01", "2026-03-05", "2026-03-06"})
        put("cannablise_issue",
            {{"item_code", "P1"},
             {"item_descreption", QString::fromLatin1(day)},
             {"uom", "NOS"},
             {"qty", 1},
             {"new_price", 12.5},
             {"nrgpno", "4"},
             {"received_date", day}});
    const QDate first(2026, 3, 1), last(2026, 3, 5);
    const ReportResult r = run(cannibalisationIssueReport(first, last).query);
    QCOMPARE(r.fields, QStringList({"Item_Code", "Item_Descreption", "UOM", "qty", "price", "nrgpno", "nrgp_type"}));
    QCOMPARE(shown(r),
             (QList<QStringList>{{"P1", "2026-03-01", "NOS", "1", "12.50", "4", ""},
                                 {"P1", "2026-03-05", "NOS", "1", "12.50", "4", ""}}));
    QCOMPARE(run(cannibalisationIssueReport(last, last).query).rowCount(), std::size_t(1));
    QVERIFY(run(cannibalisationIssueReport(last, first).query).isEmpty());
}

// Receipts and issues on the first and last day of the period and after it; an NRGP and
// an RGP of the same number each count once, on their own day.
void ReportsTest::stockRegisterBalances()
{
    testing::Fixture f;
    const QString code = QStringLiteral("X'1"), desc = QStringLiteral("Cable");
    put("stock_fresh", {{"item_code", code}, {"item_descreption", desc}, {"qty", 6}});
    put("stock_fresh", {{"item_code", code}, {"item_descreption", desc}, {"qty", 4}});
    put("stock_fresh", {{"item_code", code}, {"item_descreption", "Other"}, {"qty", 100}});
    receipt("fresh", 1, "I1", "2026-02-27", code, desc, 50); // before the period
    receipt("fresh", 2, "I2", "2026-03-01", code, desc, 4);
    receipt("fresh", 3, "I3", "2026-03-03", code, desc, 2);
    receipt("fresh", 4, "I4", "2026-03-05", code, desc, 1); // after it
    gatePass("fresh", 1, kNrgp, "2026-03-01", code, desc, 3);
    gatePass("fresh", 1, kRgp, "2026-03-03", code, desc, 5);

    RegisterCriteria c{LedgerKind::Fresh, code, desc, QDate(2026, 3, 1), QDate(2026, 3, 3)};
    const std::vector<RegisterDay> days = stockRegister(c);
    // Stock 10, received since the first day 7, issued 8: the period opens at 11.
    const QList<QList<double>> expected = {{11, 4, 3, 12}, {12, 0, 0, 12}, {12, 2, 5, 9}};
    QCOMPARE(int(days.size()), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(days[std::size_t(i)].day, c.from.addDays(i));
        const RegisterDay& d = days[std::size_t(i)];
        QCOMPARE((QList<double>{d.ob, d.received, d.issued, d.cb}), expected[i]);
    }

    c.to = c.from;
    QCOMPARE(int(stockRegister(c).size()), 1);
    c.from = QDate(2026, 3, 4);
    QVERIFY(stockRegister(c).empty());

    // SRN: faulty lots count in the stock as faulty receipt lines count in receipts.
    put("stock_srn", {{"item_code", code}, {"item_descreption", desc}, {"qty", 2}});
    put("srn_stock_faulty", {{"item_code", code}, {"item_descreption", desc}, {"qty", 3}});
    put("srn_receipt", {{"srnno", 1}, {"rdate", "2026-03-02"}});
    put("srn_receipt_detail",
        {{"srnno", 1}, {"item_code", code}, {"item_descreption", desc}, {"qty", 2}, {"type", "OK"}});
    put("srn_receipt_detail",
        {{"srnno", 1}, {"item_code", code}, {"item_descreption", desc}, {"qty", 3}, {"type", "FAULTY"}});
    const auto srn = stockRegister({LedgerKind::Srn, code, desc, QDate(2026, 3, 1), QDate(2026, 3, 2)});
    QCOMPARE(int(srn.size()), 2);
    QCOMPARE(srn[0].ob, 0.0);
    QCOMPARE(srn[1].received, 5.0);
    QCOMPARE(srn[1].cb, 5.0);
    QCOMPARE(registerItemCodes(LedgerKind::Srn), QStringList{code});
    QCOMPARE(registerDescriptions(LedgerKind::Fresh, code), QStringList{desc});
}

// Received 0.1 and 0.2, issued 0.3, nothing left: every balance is the exact decimal on
// screen and in the exported workbook (no -5.55e-17, no 0.09999999999999995).
void ReportsTest::stockRegisterIsExact()
{
    testing::Fixture f;
    const QString code = QStringLiteral("X"), desc = QStringLiteral("Cable");
    receipt("fresh", 1, "I1", "2026-03-01", code, desc, 0.1);
    receipt("fresh", 2, "I2", "2026-03-02", code, desc, 0.2);
    gatePass("fresh", 1, kNrgp, "2026-03-03", code, desc, 0.3);

    const ReportResult r = registerResult(
        stockRegister({LedgerKind::Fresh, code, desc, QDate(2026, 3, 1), QDate(2026, 3, 3)}), code, desc);
    const QList<QStringList> balances = {
        {"0", "0.1", "0", "0.1"}, {"0.1", "0.2", "0", "0.3"}, {"0.3", "0", "0.3", "0"}};
    const QList<QStringList> rows = shown(r);
    QCOMPARE(rows.size(), 3);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(rows[i].mid(1, 4), balances[i]);

    const QString path = f.database.dir() + QStringLiteral("/exact.xlsx");
    QString error;
    QVERIFY(writeWorkbook(path, SheetHeading::register_(QStringLiteral("KZL"), code, desc), r.leading(5), &error));
    const testing::XlsxSheet sheet = testing::readFirstSheet(path);
    QCOMPARE(sheet.row(7), QStringList({"DATE", "OB", "RECEIVED", "ISSUED", "CB"}));
    for (int i = 0; i < 3; ++i)
        QCOMPARE(sheet.row(8 + i).mid(1), balances[i]);
}

// Days at the edge of the ageing date, and lots aged from the receipt with their MRN.
void ReportsTest::ageingReport()
{
    testing::Fixture f;
    const QDate d(2026, 3, 10);
    auto lot = [](const char* table, const char* code, const char* received, int mrnno) {
        put(QLatin1String(table),
            {{"item_code", code},
             {"item_descreption", "Desc"},
             {"uom", "NOS"},
             {"qty", 2},
             {"received_date", received},
             {"mrnno", mrnno},
             {"invoice_no", "INV9"}});
    };
    lot("stock_fresh", "O'RING", "2026-03-10", 5);
    lot("stock_fresh", "B", "2026-03-11", 6);
    lot("stock_fresh", "C", "2026-02-08", 7);
    // Two receipts share the invoice number; the lot belongs to MRN 5 only.
    receipt("fresh", 5, "INV9", "2026-03-01", "O'RING", "Desc", 2);
    receipt("fresh", 8, "INV9", "2026-02-01", "O'RING", "Desc", 9);

    AgeingCriteria all{AgeingCategory::Fresh, false, true, {}, {}, d};
    QCOMPARE(shown(run(reports::ageingReport(all).query)),
             (QList<QStringList>{{"O'RING", "Desc", "NOS", "2", "0"}, {"C", "Desc", "NOS", "2", "30"}}));

    AgeingCriteria one{AgeingCategory::Fresh, true, false, QStringLiteral("O'RING"), QStringLiteral("Desc"), d};
    const ReportResult withInvoice = run(reports::ageingReport(one).query);
    QCOMPARE(withInvoice.fields,
             QStringList({"item_code", "item_descreption", "uom", "qty", "invoice_no", "No_Of_Days"}));
    QCOMPARE(shown(withInvoice), (QList<QStringList>{{"O'RING", "Desc", "NOS", "2", "INV9", "9"}}));

    one.before = QDate(2026, 2, 28); // the receipt is after the date
    QVERIFY(run(reports::ageingReport(one).query).isEmpty());
    QCOMPARE(reports::ageingReport(one).notFound, QStringLiteral("Stock Not Found "));

    // SRN lots are the same under either invoice choice.
    put("stock_srn", {{"item_code", "S"}, {"item_descreption", "Desc"}, {"qty", 1}, {"received_date", "2026-03-09"}});
    AgeingCriteria srn{AgeingCategory::SrnOk, true, true, {}, {}, d};
    const auto withChoice = shown(run(reports::ageingReport(srn).query));
    srn.withInvoice = false;
    QCOMPARE(shown(run(reports::ageingReport(srn).query)), withChoice);
    QCOMPARE(withChoice.value(0).value(4), QStringLiteral("1"));
    QCOMPARE(ageingItemCodes(AgeingCategory::Fresh), QStringList({"B", "C", "O'RING"}));
    QCOMPARE(ageingDescriptions(AgeingCategory::Fresh, QStringLiteral("O'RING")), QStringList{"Desc"});
}

void ReportsTest::ageingOfAllItemsJoinedInMemory_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<bool>("farApart"); // MRN numbers too far apart for a flat table
    QTest::newRow("fresh") << int(AgeingCategory::Fresh) << false;
    QTest::newRow("FOC") << int(AgeingCategory::Foc) << false;
    QTest::newRow("fresh, MRNs far apart") << int(AgeingCategory::Fresh) << true;
    QTest::newRow("FOC, MRNs far apart") << int(AgeingCategory::Foc) << true;
}

// Ageing of all items with invoices, joined in memory, gives the statement's rows in its
// order: lots with several receipts of their MRN (one after the date), none, an MRN
// stored as a real, as text or as a blob, receipts without a date or invoice, lots without an MRN,
// MRNs below and above every receipt's, texts repeated down a column, empty texts.
void ReportsTest::ageingOfAllItemsJoinedInMemory()
{
    QFETCH(int, category);
    QFETCH(bool, farApart);
    testing::Fixture f;
    const AgeingCategory c = AgeingCategory(category);
    const QString stock = ageingStockTable(c);
    const QString kind = c == AgeingCategory::Fresh ? QStringLiteral("fresh") : QStringLiteral("foc");
    auto lot = [&](const char* code, double qty, const QVariant& mrnno, double price) {
        put(stock,
            {{"item_code", code},
             {"item_descreption", "Desc"},
             {"uom", "NOS"},
             {"qty", qty},
             {"mrnno", mrnno},
             {"new_price", price},
             {"invoice_no", "X"}});
    };
    lot("B", 2, 5, 1);
    lot("A", 3, 6, 2);
    lot("A", 1, 5, 1);
    lot("C", 4, 9, 1);                // no receipt
    lot("D", 5, QVariant(), 1);       // no MRN
    lot("E", 6, 7.0, 1);              // a real MRN matches the whole number
    lot("F", 7, "M8", 1);             // a text MRN matches the same text only
    lot("F", 8, QByteArray("M8"), 1); // a blob never equals a text
    lot("F", 9, QByteArray("M9"), 1); // but equals the same blob
    lot("B", 2.5, 5, 0.5);
    auto rec = [&](const QVariant& mrnno, const QVariant& invoice, const QVariant& day) {
        put(kind + QStringLiteral("_receipt"), {{"mrnno", mrnno}, {"invoice_no", invoice}, {"rdate", day}});
    };
    rec(5, "INV2", "2026-02-01");
    rec(5, "INV1", "2026-02-01");
    rec(5, "INV0", "2026-01-15");
    rec(5, "LATE", "2026-04-01"); // after the ageing date
    rec(6, QVariant(), "2026-03-01");
    rec(6, "NODATE", QVariant());
    rec(7, "INV7", "2025-12-31");
    rec("M8", "INV8", "2026-03-10");
    rec(QByteArray("M9"), "INV9", "2026-03-09");
    rec(QVariant(), "NOMRN", "2026-01-01");
    lot("A", 8, -2, 1);   // below every receipt's MRN
    lot("G", 9, 3000, 1); // above every receipt's MRN
    lot("G", 1, 7, 1);
    put(stock, {{"item_code", ""}, {"item_descreption", ""}, {"uom", ""}, {"qty", 1}, {"mrnno", 11}}); // empty texts
    for (int i = 0; i < 40; ++i) // more lots than are fetched ahead, with three, one or no receipts
        lot("K", i, 5 + i % 4, 1);
    rec(11, "", "2026-01-05");
    if (farApart) {
        rec(Q_INT64_C(4000000000000), "FAR", "2026-01-01");
        rec(-50, "NEG", "2026-01-02");
        lot("H", 2, Q_INT64_C(4000000000000), 1);
        lot("H", 3, -50, 1);
        lot("H", 4, Q_INT64_C(4000000000001), 1);
    }

    AgeingCriteria all{c, true, true, {}, {}, QDate(2026, 3, 10)};
    const ReportRequest request = reports::ageingReport(all);
    QVERIFY(request.runner);
    const ReportResult inMemory = request.result();
    const ReportResult byStatement = run(reports::ageingReportByStatement(all).query);
    QCOMPARE(inMemory.fields, byStatement.fields);
    QCOMPARE(inMemory.rowCount(), std::size_t(farApart ? 67 : 65));
    QCOMPARE(shown(inMemory), shown(byStatement));
    for (std::size_t r = 0; r < inMemory.rowCount(); ++r)
        for (int col = 0; col < inMemory.columnCount(); ++col)
            QCOMPARE(inMemory.raw(r, col), byStatement.raw(r, col));
}

void ReportsTest::srnDatesComeFromTheirReceipts()
{
    testing::Fixture f;
    for (const char* table : {"stock_srn", "srn_stock_faulty"}) {
        put(QLatin1String(table), {{"item_code", "A"}, {"srnno", 4}, {"received_date", "2020-01-01"}});
        put(QLatin1String(table), {{"item_code", "B"}, {"srnno", 4}, {"received_date", "2020-01-01"}});
        put(QLatin1String(table), {{"item_code", "C"}, {"srnno", 9}, {"received_date", "2020-01-02"}});
        put(QLatin1String(table), {{"item_code", "D"}, {"srnno", 5}, {"received_date", "2020-01-03"}});
    }
    put("srn_receipt", {{"srnno", 4}, {"rdate", "2026-03-02"}});
    put("srn_receipt", {{"srnno", 5}, {"rdate", QVariant()}});
    refreshSrnReceivedDates(AgeingCategory::Fresh);
    refreshSrnReceivedDates(AgeingCategory::SrnOk);
    const QString dates = QStringLiteral(
        "SELECT group_concat(received_date, ' ') FROM (SELECT received_date FROM %1 ORDER BY item_code)");
    QCOMPARE(testing::value(dates.arg("stock_srn")).toString(),
             QStringLiteral("2026-03-02 2026-03-02 2020-01-02 2020-01-03"));
    QCOMPARE(testing::value(dates.arg("srn_stock_faulty")).toString(),
             QStringLiteral("2020-01-01 2020-01-01 2020-01-02 2020-01-03"));
}

void ReportsTest::windowOpensFromMenuAndNavigates()
{
    testing::Fixture f;
    MDIForm1 main;
    registerAreaWindows(main);
    main.resize(1366, 768);
    main.show();
    const std::pair<QWidget*, const char*> openers[] = {{&main, "sd"}, {main.Toolbar1, "a4"}};
    for (auto [owner, name] : openers) {
        QAction* a = owner->findChild<QAction*>(QLatin1String(name));
        QVERIFY(a && a->isEnabled());
        a->trigger();
        QWidget* w = main.formWindow(QStringLiteral("Form6"));
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("REPORTS"));
        auto* list = child<QListWidget>(w, "List1");
        QCOMPARE(list->count(), 14);
        QCOMPARE(list->item(11)->text(), QStringLiteral("           STOCK REGISTER (PERIOD WISE)     "));
        QCOMPARE(list->horizontalScrollBar()->maximum(), 0); // every entry whole
        QVERIFY(child<QFrame>(w, "Frame3_0")->isVisible());
        // The criteria and the result buttons lie whole inside the window on a 1366x768 screen.
        QApplication::processEvents();
        auto inside = [w](const char* name) {
            QWidget* c = child<QWidget>(w, name);
            return w->rect().contains(QRect(c->mapTo(w, QPoint()), c->size()));
        };
        QVERIFY(inside("Frame5"));
        child<QFrame>(w, "Frame2_0")->show();
        QApplication::processEvents();
        QVERIFY(inside("Command1") && inside("Command2"));
        child<QFrame>(w, "Frame2_0")->hide();
        chooseEntry(w, 0);
        QVERIFY(child<QFrame>(w, "Frame3_0")->isVisible());
        chooseEntry(w, 12);
        QVERIFY(child<QFrame>(w, "Frame3_11")->isVisible());
        QVERIFY(!child<QFrame>(w, "Frame3_0")->isVisible());
        QTest::keyClick(list, Qt::Key_Down);
        QVERIFY(child<QFrame>(w, "Frame3_12")->isVisible());
        // Every control of a criteria frame lies inside it, its caption whole.
        for (QFrame* frame : w->findChildren<QFrame*>(QRegularExpression("^Frame3_\\d+$"))) {
            for (QWidget* c : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                QVERIFY2(frame->rect().contains(c->geometry()), qPrintable(c->objectName()));
                if (auto* b = qobject_cast<QAbstractButton*>(c))
                    QVERIFY2(b->fontMetrics().horizontalAdvance(b->text()) + 8 <= b->width(), qPrintable(b->text()));
                if (auto* l = qobject_cast<QLabel*>(c))
                    QVERIFY2(l->fontMetrics().horizontalAdvance(l->text()) <= l->width(), qPrintable(l->text()));
            }
        }
        click(w, "Command3");
        QTRY_VERIFY(!main.formWindow(QStringLiteral("Form6")));
    }
}

// A report run from its button, its rows in the grid, then exported and read back;
// CLOSE returns to the criteria and forgets the statement.
void ReportsTest::windowRunsAndExportsAReport()
{
    testing::Fixture f;
    Form6 w;
    w.resize(1200, 700);
    w.show();
    chooseEntry(&w, 1);
    // Each current-stock button, on whichever entry's frame it lies, runs the report named by it.
    for (const QString& button : currentStockButtons()) {
        ReportTitle().clear();
        child<QAbstractButton>(&w, qPrintable(button))->click();
        QCOMPARE(ReportTitle(), currentStockReport(button).title);
    }
    f.messages.clear();
    click(&w, "Command5");
    QCOMPARE(f.messages.texts(), QStringList{"Stock Not Found"});
    QCOMPARE(f.messages.lastIcon(), ui::Icon::Information);
    QVERIFY(!resultShown(&w));

    put("stock_fresh",
        {{"item_code", "O'RING"},
         {"item_descreption", "Seal"},
         {"uom", "NOS"},
         {"qty", 2},
         {"new_price", 12.5},
         {"mrnno", 7},
         {"invoice_no", "INV1"}});
    f.messages.clear();
    child<QPushButton>(&w, "Command5")->setFocus();
    QTest::keyClick(child<QPushButton>(&w, "Command5"), Qt::Key_Return);
    QVERIFY(f.messages.shown.isEmpty());
    QVERIFY(resultShown(&w));
    QCOMPARE(ReportTitle(), QStringLiteral("FRESH STOCK REPORT (LOT WISE)"));
    QCOMPARE(gridRows(child<QTableView>(&w, "MSHFlexGrid1")),
             (QList<QStringList>{{"O'RING", "Seal", "NOS", "2", "12.50", "25.00", "7", "INV1", ""}}));

    // The export writes the rows the grid shows: a lot added since is not in the sheet.
    put("stock_fresh",
        {{"item_code", "Z"},
         {"item_descreption", "Zip"},
         {"uom", "NOS"},
         {"qty", 1},
         {"new_price", 1},
         {"mrnno", 8},
         {"invoice_no", "INV2"},
         {"supplier_name", "Acme"}});
    const QString path = f.database.dir() + QStringLiteral("/stock");
    f.messages.answer(path);
    click(&w, "Command1");
    QVERIFY2(f.messages.shown.isEmpty(), qPrintable(f.messages.texts().join('|')));
    const testing::XlsxSheet sheet = testing::readFirstSheet(path + QStringLiteral(".xlsx"));
    QCOMPARE(sheet.text("C1"), QStringLiteral("FRESH STOCK REPORT (LOT WISE)"));
    QCOMPARE(sheet.row(2), QStringList());
    QCOMPARE(sheet.row(3),
             QStringList({"Item_Code", "Description", "UOM", "Quantity", "Price", "Total_Amount", "mrnno", "invoice_no",
                          "supplier_name"}));
    QCOMPARE(sheet.row(4), QStringList({"O'RING", "Seal", "NOS", "2", "12.5", "25", "7", "INV1"}));
    QVERIFY(!sheet.has("I4")); // Null stays an empty cell
    // Each kind of value with the cell type and number format it is written with:
    // money as a number shown with two decimals, so that the sheet can sum it.
    const struct {
        const char* ref;
        bool number;
        const char* format;
    } types[] = {{"A4", false, "General"},
                 {"D4", true, "General"},
                 {"E4", true, "0.00"},
                 {"F4", true, "0.00"},
                 {"G4", true, "General"}};
    for (const auto& t : types) {
        QVERIFY2(sheet.cells[t.ref].number == t.number, t.ref);
        QCOMPARE(sheet.cells[t.ref].format, QString::fromLatin1(t.format));
    }
    QCOMPARE(sheet.boldRows, (QSet<int>{1, 2, 3}));
    QVERIFY(sheet.cells["C1"].bold && sheet.cells["A3"].bold && !sheet.cells["A4"].bold);
    QCOMPARE(sheet.lastRow, 4);

    // A file that cannot be written is reported, and the window goes on.
    f.messages.answer(f.database.dir() + QStringLiteral("/no/such/folder/x.xlsx"));
    click(&w, "Command1");
    QCOMPARE(f.messages.lastIcon(), ui::Icon::Error);
    QVERIFY(resultShown(&w));

    click(&w, "Command2");
    QVERIFY(!resultShown(&w));
    QVERIFY(w.state().reportSql.isEmpty());
    QCOMPARE(w.result().rowCount(), 0);
    QVERIFY(child<QFrame>(&w, "Frame3_0")->isVisible());
}

void ReportsTest::windowStockRegisterAndLetterhead()
{
    testing::Fixture f;
    company::CompanyCode() = QStringLiteral("KZL");
    const QString code = QStringLiteral("X'1"), desc = QStringLiteral("Cable");
    put("stock_foc", {{"item_code", code}, {"item_descreption", desc}, {"qty", 7}});
    receipt("foc", 1, "I1", "2026-03-02", code, desc, 5);
    gatePass("foc", 1, kNrgp, "2026-03-03", code, desc, 1);
    gatePass("foc", 9, kRgp, "2026-03-03", QStringLiteral("Y"), QStringLiteral("Only issued"), 1);

    Form6 w;
    w.resize(1200, 700);
    w.show();
    chooseEntry(&w, 11);
    QVERIFY(child<QRadioButton>(&w, "Option19")->isChecked());
    click(&w, "Command25");
    QCOMPARE(f.messages.last(), QStringLiteral("Please Select any Item"));
    QCOMPARE(f.messages.lastIcon(), ui::Icon::Information);

    click(&w, "Option20");
    QCOMPARE(entries(&w, "Combo14"), QStringList({code, "Y"}));
    pick(&w, "Combo14", code);
    QCOMPARE(entries(&w, "Combo13"), QStringList{desc});
    pick(&w, "Combo13", desc);
    child<ui::DatePicker>(&w, "DTPicker9")->setDate(QDate(2026, 3, 4));
    child<ui::DatePicker>(&w, "DTPicker10")->setDate(QDate(2026, 3, 1));
    f.messages.clear();
    click(&w, "Command25");
    QCOMPARE(f.messages.texts(), QStringList{"Please Check Date "});
    QVERIFY(!resultShown(&w));

    child<ui::DatePicker>(&w, "DTPicker9")->setDate(QDate(2026, 3, 1));
    child<ui::DatePicker>(&w, "DTPicker10")->setDate(QDate(2026, 3, 4));
    f.messages.clear();
    click(&w, "Command25");
    QVERIFY(f.messages.shown.isEmpty());
    QVERIFY(resultShown(&w));
    const QString day1 = val::showDate(QDate(2026, 3, 1));
    const QString day4 = val::showDate(QDate(2026, 3, 4));
    const auto rows = gridRows(child<QTableView>(&w, "MSHFlexGrid1"));
    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows.first(), QStringList({day1, "3", "0", "0", "3", code, desc}));
    QCOMPARE(rows.last(), QStringList({day4, "7", "0", "0", "7", code, desc}));
    QCOMPARE(testing::count(QStringLiteral("stock_report")), 0); // nothing shared is written

    const QString path = f.database.dir() + QStringLiteral("/register.xlsx");
    f.messages.answer(path);
    click(&w, "Command1");
    QVERIFY(f.messages.shown.isEmpty());
    testing::XlsxSheet sheet = testing::readFirstSheet(path);
    QCOMPARE(sheet.text("C1"), QStringLiteral("OPRAVI ZENTHOR LTD"));
    QVERIFY(!sheet.text("A2").isEmpty() && !sheet.text("C3").isEmpty());
    QCOMPARE(sheet.text("C4"), QStringLiteral("STOCK REGISTER"));
    QCOMPARE(sheet.row(5), QStringList({"ITEM CODE  :- ", "", code}));
    QCOMPARE(sheet.row(6), QStringList({"ITEM DESCRIPTION :- ", "", desc}));
    QCOMPARE(sheet.row(7), QStringList({"DATE", "OB", "RECEIVED", "ISSUED", "CB"}));
    QCOMPARE(sheet.row(9).mid(1), QStringList({"3", "5", "0", "8"}));
    QVERIFY(sheet.cells["A8"].number); // a date, held as a day number
    QCOMPARE(sheet.lastRow, 11);
    QCOMPARE(sheet.boldRows, (QSet<int>{1, 2, 3, 4, 5, 6, 7}));

    // Exported again without a new run: the title layout.
    f.messages.answer(path);
    click(&w, "Command1");
    sheet = testing::readFirstSheet(path);
    QCOMPARE(sheet.text("C1"), QStringLiteral("STOCK REGISTER"));
    QCOMPARE(sheet.row(3), QStringList({"DATE", "OB", "RECEIVED", "ISSUED", "CB"}));
    QCOMPARE(sheet.lastRow, 7);

    // Another code leaves C1 empty; the rest of the letterhead stays.
    click(&w, "Command2");
    click(&w, "Command25");
    company::CompanyCode() = QStringLiteral("XYZ");
    f.messages.answer(path);
    click(&w, "Command1");
    sheet = testing::readFirstSheet(path);
    QVERIFY(!sheet.has("C1"));
    QCOMPARE(sheet.text("C4"), QStringLiteral("STOCK REGISTER"));

    // The company's record heads the letterhead as it heads the printed notes; the fixed
    // texts stand only where the record is empty.
    put("aboutus",
        {{"company_name", "Harbour Stores Ltd"},
         {"company_address", "1 Quay Road"},
         {"city", "Leith"},
         {"phone", "555"}});
    click(&w, "Command2");
    click(&w, "Command25");
    f.messages.answer(path);
    click(&w, "Command1");
    sheet = testing::readFirstSheet(path);
    QCOMPARE(sheet.text("C1"), QStringLiteral("Harbour Stores Ltd"));
    QCOMPARE(sheet.text("A2"), QStringLiteral("1 Quay Road, Leith"));
    QCOMPARE(sheet.text("C3"), QStringLiteral("Phone : 555"));
    QCOMPARE(sheet.text("C4"), QStringLiteral("STOCK REGISTER"));
    db::exec("UPDATE aboutus SET company_address = NULL, city = NULL, phone = ' '");
    click(&w, "Command2");
    click(&w, "Command25");
    f.messages.answer(path);
    click(&w, "Command1");
    sheet = testing::readFirstSheet(path);
    QCOMPARE(sheet.text("C1"), QStringLiteral("Harbour Stores Ltd"));
    QCOMPARE(sheet.text("A2"), kWarehouseAddress);
    QCOMPARE(sheet.text("C3"), kWarehousePhone);
    company::CompanyCode() = QStringLiteral("KZL");

    // Choosing another kind drops the chosen item.
    click(&w, "Command2");
    click(&w, "Option21");
    f.messages.clear();
    click(&w, "Command25");
    QCOMPARE(f.messages.texts(), QStringList{"Please Select any Item"});
}

void ReportsTest::windowAgeingChecksItsItem()
{
    testing::Fixture f;
    put("stock_srn",
        {{"item_code", "O'RING"},
         {"item_descreption", "Seal"},
         {"uom", "NOS"},
         {"qty", 2},
         {"srnno", 4},
         {"received_date", "2020-01-01"}});
    put("srn_receipt", {{"srnno", 4}, {"rdate", QDate::currentDate().addDays(-3).toString(Qt::ISODate)}});
    Form6 w;
    w.resize(1200, 700);
    w.show();
    chooseEntry(&w, 12);
    QVERIFY(child<QRadioButton>(&w, "Option16")->isChecked() && child<QRadioButton>(&w, "Option27")->isChecked());
    click(&w, "Option18");
    QCOMPARE(entries(&w, "Combo15"), QStringList{"O'RING"});
    pick(&w, "Combo15", QStringLiteral("O'RING"));
    click(&w, "Command26");
    QCOMPARE(f.messages.texts(), QStringList{"Please Select Item Code And description"});
    QCOMPARE(f.messages.lastIcon(), ui::Icon::Warning);
    QCOMPARE(ReportTitle(), QStringLiteral("AGEING REPORT"));

    pick(&w, "Combo16", QStringLiteral("Seal"));
    f.messages.clear();
    click(&w, "Command26");
    QVERIFY(f.messages.shown.isEmpty());
    QCOMPARE(gridRows(child<QTableView>(&w, "MSHFlexGrid1")),
             (QList<QStringList>{{"O'RING", "Seal", "NOS", "2", "3"}}));
    click(&w, "Command2");

    click(&w, "Check7");
    QVERIFY(!child<QComboBox>(&w, "Combo15")->isEnabled() && !child<QComboBox>(&w, "Combo16")->isEnabled());
    click(&w, "Option16");
    QVERIFY(child<QRadioButton>(&w, "Option16")->isChecked());
    QVERIFY(child<QComboBox>(&w, "Combo15")->isEnabled());
    QVERIFY(!child<QComboBox>(&w, "Combo16")->isEnabled());
    click(&w, "Command26");
    QCOMPARE(f.messages.texts(), QStringList{"Stock Not Found "});
}

// Choosing the SRN category already chosen brings the received dates and the item list
// up to date again.
void ReportsTest::windowAgeingCategoryChosenAgain()
{
    testing::Fixture f;
    put("stock_srn",
        {{"item_code", "BOLT"},
         {"item_descreption", "M10"},
         {"qty", 2},
         {"srnno", 4},
         {"received_date", "2020-01-01"}});
    put("srn_receipt", {{"srnno", 4}, {"rdate", "2026-03-02"}});
    Form6 w;
    w.resize(1200, 700);
    w.show();
    chooseEntry(&w, 12);
    click(&w, "Option18");
    const QString received = QStringLiteral("SELECT group_concat(received_date, ' ') FROM stock_srn");
    QCOMPARE(testing::value(received).toString(), QStringLiteral("2026-03-02"));

    // Another workstation corrects the receipt's date and receives a further lot.
    db::exec(QStringLiteral("UPDATE srn_receipt SET rdate = '2026-03-05'"));
    put("stock_srn",
        {{"item_code", "NUT"}, {"item_descreption", "M8"}, {"qty", 1}, {"srnno", 4}, {"received_date", "2020-01-01"}});
    click(&w, "Option18");
    QVERIFY(child<QRadioButton>(&w, "Option18")->isChecked());
    QCOMPARE(testing::value(received).toString(), QStringLiteral("2026-03-05 2026-03-05"));
    QCOMPARE(entries(&w, "Combo15"), (QStringList{"BOLT", "NUT"}));
}

// The report dates are typed; one that is no date is refused and the date stays. A
// register of more than three years asks before it runs.
void ReportsTest::windowDatesTypedAndLongRegisterAsks()
{
    testing::Fixture f;
    const QString code = QStringLiteral("A"), desc = QStringLiteral("Cable");
    put("stock_foc", {{"item_code", code}, {"item_descreption", desc}, {"qty", 7}});
    receipt("foc", 1, "I1", "2026-03-02", code, desc, 5);
    Form6 w;
    w.resize(1200, 700);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QApplication::setActiveWindow(&w);
    chooseEntry(&w, 11);
    click(&w, "Option20");
    pick(&w, "Combo14", code);
    pick(&w, "Combo13", desc);
    auto* from = child<ui::DatePicker>(&w, "DTPicker9");
    auto* to = child<ui::DatePicker>(&w, "DTPicker10");
    auto type = [](ui::DatePicker* box, const QString& keys) {
        box->setFocus();
        QLineEdit* text = box;
        QTRY_COMPARE(text->selectedText(), text->text());
        QTest::keyClicks(box, keys);
        QTest::keyClick(box, Qt::Key_Tab);
    };

    f.messages.clear();
    type(from, QStringLiteral("01/03/2026"));
    QCOMPARE(from->date(), QDate(2026, 3, 1));
    const QDate shown = to->date();
    type(to, QStringLiteral("31/02/2026"));
    QCOMPARE(f.messages.texts(), QStringList{"Please Fill Correct Date"});
    QCOMPARE(to->date(), shown);
    QTRY_VERIFY(to->hasFocus());
    f.messages.clear();
    type(to, QStringLiteral("4/3/26"));
    QCOMPARE(to->date(), QDate(2026, 3, 4));
    click(&w, "Command25");
    QVERIFY(f.messages.shown.isEmpty());
    QCOMPARE(gridRows(child<QTableView>(&w, "MSHFlexGrid1")).size(), 4);
    click(&w, "Command2");

    // Three years run at once; more asks, and No leaves the criteria as they are.
    type(from, QStringLiteral("04/03/2023"));
    click(&w, "Command25");
    QVERIFY(f.messages.shown.isEmpty());
    QVERIFY(resultShown(&w));
    click(&w, "Command2");
    type(from, QStringLiteral("03/03/2023"));
    f.messages.answer(false);
    click(&w, "Command25");
    QCOMPARE(f.messages.shown.size(), 1);
    QVERIFY2(f.messages.last().contains(QLatin1String("more than 3 years")), qPrintable(f.messages.last()));
    QCOMPARE(f.messages.lastIcon(), ui::Icon::Question);
    QVERIFY(!resultShown(&w));
    f.messages.answer(true);
    click(&w, "Command25");
    QVERIFY(resultShown(&w));
    QCOMPARE(gridRows(child<QTableView>(&w, "MSHFlexGrid1")).size(),
             int(QDate(2023, 3, 3).daysTo(QDate(2026, 3, 4))) + 1);
}

// A database that refuses a statement: the clerk is told, the window stays usable.
void ReportsTest::databaseErrorsAreShown()
{
    testing::Fixture f;
    put("stock_foc", {{"item_code", "A"}, {"item_descreption", "D"}, {"qty", 1}});
    Form6 w;
    w.resize(1200, 700);
    w.show();
    chooseEntry(&w, 2);
    db::setStatementHook([](const QString& sql) {
        if (sql.contains(QLatin1String("stock_foc")))
            throw db::Error("disk I/O error");
    });
    click(&w, "Command6");
    QCOMPARE(f.messages.lastIcon(), ui::Icon::Error);
    QVERIFY(f.messages.last().contains(QLatin1String("disk I/O error")));
    QVERIFY(!resultShown(&w));
    db::setStatementHook({});
    click(&w, "Command6");
    QVERIFY(resultShown(&w));

    // A statement the database itself refuses is shown the same way.
    db::exec(QStringLiteral("ALTER TABLE stock_foc RENAME TO stock_foc_gone"));
    Form6 again;
    again.resize(1200, 700);
    again.show();
    chooseEntry(&again, 2);
    click(&again, "Command6");
    QCOMPARE(f.messages.lastIcon(), ui::Icon::Error);
    QVERIFY(f.messages.last().contains(QLatin1String("stock_foc")));
    QVERIFY(!resultShown(&again));
}

// A file of the layout before the reports' indexes gets them when it is opened.
void ReportsTest::earlierFilesGetTheReportIndexes()
{
    testing::Fixture f;
    const QString index = QStringLiteral("ix_fresh_receipt_mrnno_rdate_invoice_no");
    const QString has = QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = ?");
    QCOMPARE(testing::value(has, {index}).toInt(), 1);
    db::exec(QStringLiteral("DROP INDEX ") + index);
    db::exec(QStringLiteral("PRAGMA user_version = 1"));
    db::closeConnection();
    QVERIFY(db::openAt(f.database.path()));
    QCOMPARE(testing::value(has, {index}).toInt(), 1);
    QCOMPARE(testing::value(QStringLiteral("PRAGMA user_version")).toInt(), schema::version());
}

// The compact result gives back every value with its type, across its blocks of cells
// and texts, in a copy and in its leading columns.
void ReportsTest::resultKeepsEveryValue()
{
    ReportResult r;
    r.fields = {"n", "x", "t", "d", "z"};
    r.formats = {ColumnFormat::Plain, ColumnFormat::Money};
    const int rows = 40000; // 200,000 cells and about 2 MB of text: several blocks of each
    const QString unicode = QStringLiteral("Dichtung \u00e4\u00f6 \U0001F600 ");
    for (int i = 0; i < rows; ++i)
        r.appendRow({qlonglong(i) - 20000, i * 0.25, unicode + QString::number(i).repeated(i % 7),
                     QDate(2026, 1, 1).addDays(i % 400), i % 3 ? QVariant() : QVariant(QString())});
    QCOMPARE(r.rowCount(), std::size_t(rows));
    const ReportResult copy = r;
    const ReportResult lead = r.leading(2);
    for (int i : {0, 1, 13106, 13107, 29999, rows - 1}) {
        const std::size_t row = std::size_t(i);
        QCOMPARE(r.raw(row, 0), QVariant(qlonglong(i) - 20000));
        QCOMPARE(r.raw(row, 1), QVariant(i * 0.25));
        QCOMPARE(r.value(row, 1), QVariant(val::format00(i * 0.25)));
        QCOMPARE(r.raw(row, 2), QVariant(unicode + QString::number(i).repeated(i % 7)));
        QCOMPARE(r.raw(row, 3), QVariant(QDate(2026, 1, 1).addDays(i % 400)));
        QCOMPARE(r.raw(row, 4).isNull(), i % 3 != 0);
        QCOMPARE(r.raw(row, 4).typeId() == QMetaType::QString, i % 3 == 0);
        for (int c = 0; c < 5; ++c)
            QCOMPARE(copy.raw(row, c), r.raw(row, c));
        QCOMPARE(lead.raw(row, 1), r.raw(row, 1));
        QVERIFY(!lead.raw(row, 2).isValid());
    }
    QCOMPARE(lead.columnCount(), 2);
    QVERIFY(!r.raw(std::size_t(rows), 0).isValid());
}

// The export writes a complete workbook under the chosen name or nothing: a text over
// the cell limit is cut to it, and no temporary file is left beside it.
void ReportsTest::exportWritesWholeOrNothing()
{
    testing::Fixture f;
    ReportResult r;
    r.fields = {"code", "note"};
    const QString smile = QStringLiteral("\U0001F600");
    const struct {
        const char* what;
        QString text;
        int kept;
    } cases[] = {
        {"at the limit", QString(kCellTextLimit, 'a'), kCellTextLimit},
        {"over the limit", QString(40000, 'b'), kCellTextLimit},
        {"a pair across the limit", QString(kCellTextLimit - 1, 'c') + smile, kCellTextLimit - 1},
    };
    for (const auto& c : cases)
        r.appendRow({QString::fromLatin1(c.what), c.text});
    const QString path = f.database.dir() + QStringLiteral("/long.xlsx");
    {
        QFile old(path); // an earlier workbook of the name is replaced
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("earlier");
    }
    QString error;
    QVERIFY2(writeWorkbook(path, SheetHeading::titled("LONG"), r, &error), qPrintable(error));
    const testing::XlsxSheet sheet = testing::readFirstSheet(path);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(sheet.text(QStringLiteral("A%1").arg(4 + i)), QString::fromLatin1(cases[i].what));
        QCOMPARE(sheet.text(QStringLiteral("B%1").arg(4 + i)), cases[i].text.left(cases[i].kept));
    }
    QCOMPARE(QDir(f.database.dir()).entryList({"*.part", ".*.part"}, QDir::Files | QDir::Hidden), QStringList());

    // A folder that cannot take the file: reported, nothing written.
    const QString missing = f.database.dir() + QStringLiteral("/no/such/x.xlsx");
    QVERIFY(!writeWorkbook(missing, SheetHeading::titled("X"), r, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!QFile::exists(missing));
}

// Cancel on the export's progress leaves nothing under the chosen name (an earlier
// workbook there stays as it was) and no temporary file beside it.
void ReportsTest::cancelledExportLeavesNothing()
{
    testing::Fixture f;
    db::exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 12000) "
             "INSERT INTO stock_fresh (item_code, item_descreption, uom, qty, new_price, mrnno, invoice_no) "
             "SELECT 'IT' || i, 'Item', 'NOS', 1, 2.5, i, 'INV' || i FROM n");
    Form6 w;
    w.resize(1200, 700);
    w.show();
    chooseEntry(&w, 1);
    click(&w, "Command5");
    QVERIFY(resultShown(&w));
    QCOMPARE(w.result().rowCount(), 12000);

    const QString fresh = f.database.dir() + QStringLiteral("/new.xlsx");
    const QString earlier = f.database.dir() + QStringLiteral("/earlier.xlsx");
    {
        QFile old(earlier);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("earlier");
    }
    // Cancel at the second report of progress (10,000 rows written), or at the third,
    // while the written rows' figures are set down.
    for (const QString& path : {fresh, earlier}) {
        for (int stop : {2, 3}) {
            f.messages.clear();
            f.messages.progressAsked = 0;
            f.messages.stopAfter = stop;
            f.messages.answer(path);
            click(&w, "Command1");
            QCOMPARE(f.messages.progressAsked, stop);
            QVERIFY2(f.messages.shown.isEmpty(), qPrintable(f.messages.texts().join('|'))); // no failure told
        }
    }
    QVERIFY(!QFile::exists(fresh));
    QFile old(earlier);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("earlier"));
    QCOMPARE(QDir(f.database.dir()).entryList({"*.part", ".*.part"}, QDir::Files | QDir::Hidden), QStringList());

    // Not cancelled: the whole report.
    f.messages.stopAfter = -1;
    f.messages.answer(fresh);
    click(&w, "Command1");
    QCOMPARE(testing::readFirstSheet(fresh).lastRow, 3 + 12000);
}

namespace {
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A window showing the fresh lot-wise stock of `lots` lots.
void showFreshStock(Form6& w, int lots)
{
    db::exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                            "INSERT INTO stock_fresh (item_code, item_descreption, uom, qty, new_price, mrnno, "
                            "invoice_no) SELECT 'IT' || i, 'Item', 'NOS', 1, 2.5, i, 'INV' || i FROM n")
                 .arg(lots));
    w.resize(1200, 700);
    w.show();
    chooseEntry(&w, 1);
    click(&w, "Command5");
    QVERIFY(resultShown(&w));
}
} // namespace

// The export never replaces the open database: the file itself (started on under a
// workbook's name), another spelling of it, a link or a hard link to it are refused, and
// the database stays as it was.
void ReportsTest::exportRefusesTheDatabaseByAnyName()
{
    testing::Fixture f;
    const QString own = f.database.dir() + QStringLiteral("/rep.xlsx");
    db::closeConnection();
    QVERIFY(QFile::copy(f.database.path(), own));
    QVERIFY(db::openAt(own));
    const QString link = f.database.dir() + QStringLiteral("/link.xlsx");
    const QString hard = f.database.dir() + QStringLiteral("/hard.xlsx");
    QVERIFY(QFile::link(own, link));
    std::filesystem::create_hard_link(own.toStdString(), hard.toStdString());
    Form6 w;
    showFreshStock(w, 3);
    const QByteArray before = contents(own);
    // A name without the ending is the same file once the dialog has put ".xlsx" on it.
    for (const QString& name : {own, f.database.dir() + QStringLiteral("/./rep.xlsx"), link, hard,
                                f.database.dir() + QStringLiteral("/rep")}) {
        f.messages.clear();
        f.messages.answer(name);
        click(&w, "Command1");
        QCOMPARE(f.messages.texts(), QStringList{ui::msg::notOverDatabase("workbook", ui::withSuffix(name, "xlsx"))});
        QCOMPARE(f.messages.lastIcon(), ui::Icon::Error);
        QVERIFY(contents(own) == before);
        QVERIFY(QFileInfo(link).isSymLink());
        QVERIFY(resultShown(&w));
    }
    QCOMPARE(testing::count(QStringLiteral("stock_fresh")), 3);
}

// An export that fails part way (the file may not grow past 4 KB here, as on a full
// disk) tells the clerk in the program's own words what happened and that nothing was
// lost: the earlier workbook of the name stays, nothing is left beside it, the report
// stays on screen.
void ReportsTest::exportFailureToldInOwnWords()
{
    testing::Fixture f;
    Form6 w;
    showFreshStock(w, 400);
    const QString path = f.database.dir() + QStringLiteral("/stock.xlsx");
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("earlier");
    }
    const QStringList files = QDir(f.database.dir()).entryList(QDir::Files | QDir::Hidden);
    f.messages.answer(path);
    {
        testing::FileSizeLimit full(4096);
        click(&w, "Command1");
    }
    QCOMPARE(f.messages.texts(),
             QStringList{ui::msg::fileNotWritten("workbook", path, ui::msg::writeFailureReason(EFBIG))});
    QCOMPARE(f.messages.lastIcon(), ui::Icon::Error);
    QCOMPARE(contents(path), QByteArray("earlier"));
    QCOMPARE(QDir(f.database.dir()).entryList(QDir::Files | QDir::Hidden), files);
    QVERIFY(resultShown(&w));
}

// Figures are written as the exact decimals they stand for, whatever dust a sum left in
// the stored double; the FOC stock price is shown with two decimals in the workbook like
// the other money cells, while the grid shows it as stored.
void ReportsTest::exportWritesExactFigures()
{
    testing::Fixture f;
    const double dusty = std::nextafter(8935.94, 1e9); // 8935.940000000002
    for (double qty : {0.1, 0.2})
        put("stock_foc",
            {{"item_code", "A"}, {"item_descreption", "Pump"}, {"uom", "NOS"}, {"qty", qty}, {"new_price", dusty}});
    const ReportResult foc = run(currentStockReport(QStringLiteral("Command6")).query);
    QCOMPARE(shown(foc), (QList<QStringList>{{"A", "Pump", "NOS", "0.3", "8935.94"}}));
    const QString path = f.database.dir() + QStringLiteral("/foc.xlsx");
    QString error;
    QVERIFY2(writeWorkbook(path, SheetHeading::titled("FOC STOCK REPORT"), foc, &error), qPrintable(error));
    // The sheet holds the figure's own text, not the library's 16 digits ("8935.940000000001").
    testing::XlsxSheet sheet = testing::readFirstSheet(path);
    QCOMPARE(sheet.row(4), QStringList({"A", "Pump", "NOS", "0.3", "8935.94"}));
    QVERIFY(sheet.cells["E4"].number);
    QCOMPARE(sheet.cells["E4"].format, QStringLiteral("0.00"));
    QCOMPARE(sheet.cells["D4"].format, QStringLiteral("General"));

    // Any report's figures, money cells, whole numbers and figures beyond the decimals'
    // range: the shortest text that reads back as the double written.
    ReportResult r;
    r.fields = {"amount", "sum", "no", "large", "debit", "money", "huge", "text"};
    r.formats = {ColumnFormat::Plain, ColumnFormat::Plain, ColumnFormat::Plain,
                 ColumnFormat::Plain, ColumnFormat::Plain, ColumnFormat::Money};
    r.appendRow({dusty, 0.1 + 0.2 + 0.3, qlonglong(7), qlonglong(1234567890123456), -dusty, 0.1 + 0.2, 1e25,
                 QStringLiteral("8935.940000000001")});
    r.appendRow({0.1 + 0.2, -0.25, qlonglong(1000000), qlonglong(-4000000000000), -0.1 - 0.2, 8935.94, -1.5e-5});
    QVERIFY2(writeWorkbook(path, SheetHeading::titled("X"), r, &error), qPrintable(error));
    sheet = testing::readFirstSheet(path);
    QCOMPARE(sheet.row(4),
             QStringList({"8935.94", "0.6", "7", "1234567890123456", "-8935.94", "0.3", "1E+25", "8935.940000000001"}));
    QCOMPARE(sheet.row(5), QStringList({"0.3", "-0.25", "1000000", "-4000000000000", "-0.3", "8935.94", "-1.5E-05"}));
    QVERIFY(!sheet.cells["H4"].number);
    QCOMPARE(sheet.cells["F5"].format, QStringLiteral("0.00"));
}

// A process whose C library writes numbers with a decimal comma (Qt takes its locale
// from a German environment) still gets a workbook whose every figure has a point: the
// number cells, the page margins and whatever other figure the package holds. The
// process keeps its locale.
void ReportsTest::exportWritesPointsUnderADecimalCommaLocale()
{
    testing::Fixture f;
    const QByteArray before = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        QSKIP("the de_DE.UTF-8 locale is not installed (scripts/setup.sh generates it)");
    const auto restore = qScopeGuard([&] { std::setlocale(LC_ALL, before.constData()); });
    QCOMPARE(QByteArray(std::localeconv()->decimal_point), QByteArray(","));

    ReportResult r;
    r.fields = {"qty", "amount", "price", "day", "no", "tiny"};
    r.formats = {ColumnFormat::Plain, ColumnFormat::Money, ColumnFormat::Price};
    r.appendRow({10.845, 8935.94, 120.5, QDate(2024, 3, 15), qlonglong(12), 1.5e-5});
    r.appendRow({-0.25, 0.1 + 0.2, std::nextafter(8935.94, 1e9), {}, qlonglong(-7), 1e25});
    const QString path = f.database.dir() + QStringLiteral("/comma.xlsx");
    QString error;
    QVERIFY2(writeWorkbook(path, SheetHeading::register_(QStringLiteral("KZL"), "A", "Pump"), r, &error),
             qPrintable(error));
    QCOMPARE(QByteArray(std::localeconv()->decimal_point), QByteArray(","));

    const testing::XlsxSheet sheet = testing::readFirstSheet(path);
    QCOMPARE(sheet.row(8), QStringList({"10.845", "8935.94", "120.5", "45366", "12", "1.5E-05"}));
    QCOMPARE(sheet.row(9), QStringList({"-0.25", "0.3", "8935.94", "", "-7", "1E+25"}));
    const QHash<QString, QByteArray> package = testing::readPackage(path);
    QVERIFY(
        package.value(QStringLiteral("xl/worksheets/sheet1.xml"))
            .contains(R"(<pageMargins left="0.7" right="0.7" top="0.75" bottom="0.75" header="0.3" footer="0.3"/>)"));
    const QRegularExpression commaFigure(QStringLiteral(R"([>"]-?\d+,\d+(E[-+]\d+)?[<"])"));
    for (auto member = package.cbegin(); member != package.cend(); ++member) {
        const QRegularExpressionMatch m = commaFigure.match(QString::fromUtf8(member.value()));
        QVERIFY2(!m.hasMatch(), qPrintable(member.key() + QStringLiteral(": ") + m.captured()));
    }
}

// Each double's shortest text reads back as that double and keeps the library's layout:
// plain from 1E-04 up to below 1E+16, otherwise with an exponent.
void ReportsTest::numberTextsAreTheShortest()
{
    const struct {
        double v;
        const char* text;
    } cases[] = {
        {8935.94, "8935.94"},
        {-8935.94, "-8935.94"},
        {0.1 + 0.2, "0.30000000000000004"},
        {0, "0"},
        {1000000, "1000000"},
        {1e15, "1000000000000000"},
        {9007199254740993.0, "9007199254740992"},
        {1e16, "1E+16"},
        {123456789012345678.0, "1.2345678901234568E+17"},
        {1e25, "1E+25"},
        {-1.5e300, "-1.5E+300"},
        {0.0001234, "0.0001234"},
        {0.00001234, "1.234E-05"},
        {5e-324, "5E-324"},
        {120.5, "120.5"},
        {std::nan(""), ""},
        {HUGE_VAL, ""},
    };
    for (const auto& c : cases) {
        char buffer[40];
        const std::string_view text = shortestNumberText(c.v, buffer);
        QCOMPARE(QString::fromLatin1(text.data(), qsizetype(text.size())), QString::fromLatin1(c.text));
        double back = 0;
        if (!text.empty()) {
            QVERIFY(std::from_chars(text.data(), text.data() + text.size(), back).ec == std::errc());
            QCOMPARE(back, c.v);
        }
    }
}

// The sheet's number cells (no type, formula results too) take their shortest text,
// strings (shared indexes, inline and formula strings) and other parts stay as they are,
// wherever the XML is cut between two chunks.
void ReportsTest::sheetNumbersRewrittenWhereverTheXmlIsCut()
{
    const std::string in = "<worksheet><cols><col min=\"1\" max=\"2\"/></cols><sheetData>"
                           "<row r=\"3\" spans=\"1:4\"><c r=\"A3\" s=\"1\"><v>8935.940000000001</v></c>"
                           "<c r=\"B3\" t=\"s\"><v>12</v></c>"
                           "<c r=\"C3\" t=\"inlineStr\"><is><t>0.6000000000000001</t></is></c>"
                           "<c r=\"D3\"><f>A3*1</f><v>-8935.940000000001</v></c>"
                           "<c r=\"E3\" t=\"str\"><f>\"x\"</f><v>8935.940000000001</v></c><c r=\"F3\" s=\"2\"/>"
                           "</row><row r=\"12001\"><c r=\"A12001\"><v>9.999999999999999E+22</v></c>"
                           "<c r=\"B12001\"><v>45000</v></c><c r=\"C12001\"><v>n/a</v></c></row>"
                           "</sheetData></worksheet>";
    const std::string expected = "<worksheet><cols><col min=\"1\" max=\"2\"/></cols><sheetData>"
                                 "<row r=\"3\" spans=\"1:4\"><c r=\"A3\" s=\"1\"><v>8935.94</v></c>"
                                 "<c r=\"B3\" t=\"s\"><v>12</v></c>"
                                 "<c r=\"C3\" t=\"inlineStr\"><is><t>0.6000000000000001</t></is></c>"
                                 "<c r=\"D3\"><f>A3*1</f><v>-8935.94</v></c>"
                                 "<c r=\"E3\" t=\"str\"><f>\"x\"</f><v>8935.940000000001</v></c><c r=\"F3\" s=\"2\"/>"
                                 "</row><row r=\"12001\"><c r=\"A12001\"><v>1E+23</v></c>"
                                 "<c r=\"B12001\"><v>45000</v></c><c r=\"C12001\"><v>n/a</v></c></row>"
                                 "</sheetData></worksheet>";
    for (std::size_t cut = 0; cut <= in.size(); ++cut) {
        for (std::size_t second = cut; second <= in.size(); second += 7) {
            SheetNumberTexts numbers;
            std::string out;
            numbers.feed(std::string_view(in).substr(0, cut), out);
            numbers.feed(std::string_view(in).substr(cut, second - cut), out);
            numbers.feed(std::string_view(in).substr(second), out);
            numbers.finish(out);
            if (out != expected)
                QFAIL(qPrintable(QStringLiteral("cut at %1 and %2: %3").arg(cut).arg(second).arg(out.c_str())));
            QCOMPARE(numbers.row(), 12001);
        }
    }
}

// The copy that sets the numbers down fails on a file that is no workbook and on a
// disk that takes no more, telling the system's reason; the export tells it as any
// failed write.
void ReportsTest::numberCopyFailureIsTold()
{
    testing::Fixture f;
    ReportResult r;
    r.fields = {"no", "amount"};
    for (int i = 0; i < 20000; ++i)
        r.appendRow({qlonglong(i), 8935.94 + i});
    const QString written = f.database.dir() + QStringLiteral("/written.xlsx");
    QString error;
    QVERIFY2(writeWorkbook(written, SheetHeading::titled("X"), r, &error), qPrintable(error));
    const QByteArray to = QFile::encodeName(f.database.dir() + QStringLiteral("/copy.xlsx"));
    int why = -1;
    QCOMPARE(copyWithShortestNumbers(QFile::encodeName(written), to, {}, &why), PackageCopy::Done);
    QCOMPARE(why, 0);
    QCOMPARE(testing::readFirstSheet(QString::fromLocal8Bit(to)).text("B20003"), QStringLiteral("28934.94"));

    const QByteArray notAWorkbook = QFile::encodeName(f.database.path());
    QCOMPARE(copyWithShortestNumbers(notAWorkbook, to, {}, &why), PackageCopy::Failed);
    {
        testing::FileSizeLimit full(QFileInfo(written).size() / 2);
        QCOMPARE(copyWithShortestNumbers(QFile::encodeName(written), to, {}, &why), PackageCopy::Failed);
    }
    QCOMPARE(ui::msg::writeFailureReason(why), ui::msg::writeFailureReason(EFBIG));
    QCOMPARE(copyWithShortestNumbers(QFile::encodeName(written), QFile::encodeName(f.database.dir() + "/no/x.xlsx"), {},
                                     &why),
             PackageCopy::Failed);
    QCOMPARE(ui::msg::writeFailureReason(why), ui::msg::writeFailureReason(ENOENT));
}

QTEST_MAIN(ReportsTest)
#include "reports_test.moc"
