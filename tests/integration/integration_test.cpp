// The assembled program: the main window with every area's windows wired in, a stored
// receipt printed from the receipt window and found again through the search window.

#include "app/area_windows.h"
#include "app/main_window.h"
#include "data/sql.h"
#include "printing/printing.h"
#include "printing/report_window.h"
#include "tests/common/test_support.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QToolButton>
#include <QtTest>

namespace {

QAction* action(QWidget* main, const char* name)
{
    auto* a = main->findChild<QAction*>(QLatin1String(name));
    if (!a)
        qFatal("no action %s", name);
    return a;
}

void storeReceipt(qint64 mrnno)
{
    db::exec("INSERT INTO fresh_receipt (sno, geno, mrnno, order_no, supplier_name, invoice_no, "
             "received_code, rdate) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
             {mrnno, QString("GE-%1").arg(mrnno), mrnno, "PO-1", "O'Brien Traders", "INV-9", "Vendor", "2026-12-01"});
    db::exec("INSERT INTO fresh_receipt_detail (mrnno, order_no, item_code, item_descreption, qty, price, "
             "amount, new_price, total_amount, invoice_no, uom) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {mrnno, "PO-1", "CAB-01", "Copper cable 4 mm", 10.0, 5.0, 50.0, 5.5, 55.0, "INV-9", "MTR"});
}

} // namespace

class IntegrationTest : public QObject {
    Q_OBJECT
private slots:
    void everyMenuEntryHasItsWindow();
    void freshReceiptMenuSetsTheOrigin();
    void printLastShowsTheReceiptNoteOnce();
    void findOpensTheReceiptSearchAndDisablesTheMain();
};

void IntegrationTest::everyMenuEntryHasItsWindow()
{
    testing::Fixture f;
    MDIForm1 main;
    registerAreaWindows(main);
    for (const char* built : {"fr",     "fri",    "po1", "ssp", "im", "sm",  "Canni", "os",  "ci", "BD", "STN",
                              "STNSRN", "STNFOC", "fi",  "fi1", "si", "si1", "oi",    "oi1", "sd", "or", "sr"})
        QVERIFY2(action(&main, built)->isEnabled(), built);
}

void IntegrationTest::freshReceiptMenuSetsTheOrigin()
{
    testing::Fixture f;
    MDIForm1 main;
    registerAreaWindows(main);
    main.show();
    action(&main, "a1")->trigger();
    QWidget* receipt = main.formWindow("Form10");
    QVERIFY(receipt);
    QCOMPARE(receipt->findChild<QLabel*>("Label28")->text(), QString());
    action(&main, "fr")->trigger();
    QCOMPARE(main.formWindow("Form10"), receipt);
    QCOMPARE(receipt->findChild<QLabel*>("Label28")->text(), QStringLiteral("DOMESTIC"));
}

void IntegrationTest::printLastShowsTheReceiptNoteOnce()
{
    testing::Fixture f;
    storeReceipt(7);
    MDIForm1 main;
    registerAreaWindows(main);
    main.show();
    action(&main, "fr")->trigger();
    QPointer<QWidget> receipt = main.formWindow("Form10");
    QVERIFY(receipt);

    receipt->findChild<QToolButton*>("Command23")->click();
    QCOMPARE(printing::ReportOpenFlag(), QStringLiteral("1"));
    QPointer<printing::ReportWindow> report = printing::openReport();
    QVERIFY(report);
    QVERIFY(f.messages.shown.isEmpty());
    QTRY_VERIFY(!receipt);

    // A second print while the note is open is refused.
    action(&main, "fr")->trigger();
    main.formWindow("Form10")->findChild<QToolButton*>("Command23")->click();
    QCOMPARE(f.messages.last(), QStringLiteral("Receipt Report Already Open Please Close "));

    report->close();
    QTRY_COMPARE(printing::ReportOpenFlag(), QString());
}

void IntegrationTest::findOpensTheReceiptSearchAndDisablesTheMain()
{
    testing::Fixture f;
    MDIForm1 main;
    registerAreaWindows(main);
    main.show();
    action(&main, "fr")->trigger();
    main.formWindow("Form10")->findChild<QToolButton*>("Command10")->click();
    QWidget* search = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("Form8") && w->isVisible())
            search = w;
    QVERIFY(search);
    QVERIFY(!main.isEnabled());
    search->close();
    QTRY_VERIFY(main.isEnabled());
}

QTEST_MAIN(IntegrationTest)
#include "integration_test.moc"
