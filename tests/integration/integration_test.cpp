// The assembled program: the main window with every area's windows wired in, a stored
// receipt printed from the receipt window and found again through the search window.

#include "app/area_windows.h"
#include "app/main_window.h"
#include "data/sql.h"
#include "issues/gate_pass_engine.h"
#include "masters/opening_stock.h"
#include "printing/printing.h"
#include "printing/report_window.h"
#include "tests/common/clerk_driver.h"
#include "tests/common/test_support.h"
#include "tests/issues/gate_pass_fixtures.h"
#include "tests/transfers/transfer_fixtures.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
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

// What the checks of a save answer for one quantity typed into an otherwise complete
// document of `engine`: the refusal's text, empty when it passes.
QString quantityRefusal(const QString& engine, const QString& qty)
{
    if (engine.endsWith(QLatin1String("gate pass"))) {
        const issues::GatePassKind& k = engine.startsWith(QLatin1String("fresh")) ? issues::freshGatePass()
            : engine.startsWith(QLatin1String("SRN"))                             ? issues::srnGatePass()
                                                                                  : issues::focGatePass();
        const std::vector<issues::GatePassLine> lines{gate_pass_fixtures::line(
            QStringLiteral("IT-1"), QStringLiteral("Item IT-1"), qty, QStringLiteral("10"), QStringLiteral("INV/8"))};
        const auto r =
            issues::GatePassEngine(k).checkNew(gate_pass_fixtures::header(), lines, k.modes.front().code, false, false);
        return r ? r->text : QString();
    }
    if (engine.endsWith(QLatin1String("note"))) {
        const transfers::TransferKind& k = engine.startsWith(QLatin1String("fresh")) ? transfers::freshTransfer()
            : engine.startsWith(QLatin1String("SRN"))                                ? transfers::srnTransfer()
                                                                                     : transfers::focTransfer();
        transfers::TransferNote n = fixtures::note();
        n.lines.front().qty = qty;
        const auto r = transfers::TransferNotes(k).check(n);
        return r ? r->text : QString();
    }
    masters::OpeningEntry e;
    e.kind = engine.startsWith(QLatin1String("fresh")) ? masters::OpeningKind::Fresh
        : engine.startsWith(QLatin1String("SRN"))      ? masters::OpeningKind::Srn
                                                       : masters::OpeningKind::Foc;
    e.itemCode = QStringLiteral("IT-1");
    e.description = QStringLiteral("Cable");
    e.uom = QStringLiteral("MTR");
    e.quantity = qty;
    const bool srn = e.kind == masters::OpeningKind::Srn;
    e.priceOrOk = srn ? qty : QStringLiteral("1.5");
    e.amountOrFaulty = srn ? QStringLiteral("0") : QStringLiteral("15");
    return masters::checkOpening(e);
}

} // namespace

class IntegrationTest : public QObject {
    Q_OBJECT
private slots:
    void everyMenuEntryHasItsWindow();
    void freshReceiptMenuSetsTheOrigin();
    void printLastShowsTheReceiptNoteOnce();
    void findOpensASearchInFrontOfTheMain_data();
    void findOpensASearchInFrontOfTheMain();
    void everySaveReadsAQuantityAtTheStoredScale_data();
    void everySaveReadsAQuantityAtTheStoredScale();
};

// A quantity that is 0 at the stored scale is refused as 0 by every document that takes
// one, while half a millionth (which the scale keeps as one millionth) passes.
void IntegrationTest::everySaveReadsAQuantityAtTheStoredScale_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("zeroRefusal");
    const QString zero = QStringLiteral("Quantity SHOULD NOT BE 0");
    const QString notZero = QStringLiteral("Qty Should Not 0");
    const QString openingZero = QStringLiteral("Quantity Should Be More Than Zero");
    for (const auto& [engine, refusal] :
         {std::pair{"fresh gate pass", zero}, std::pair{"SRN gate pass", notZero}, std::pair{"FOC gate pass", zero},
          std::pair{"fresh note", zero}, std::pair{"SRN note", notZero}, std::pair{"FOC note", zero},
          std::pair{"fresh opening stock", openingZero}, std::pair{"SRN opening stock", openingZero},
          std::pair{"FOC opening stock", openingZero}})
        QTest::newRow(engine) << QString::fromLatin1(engine) << refusal;
}

void IntegrationTest::everySaveReadsAQuantityAtTheStoredScale()
{
    QFETCH(QString, engine);
    QFETCH(QString, zeroRefusal);
    testing::Fixture f;
    for (const char* qty : {"0", "0.000000001", "4E-7"})
        QCOMPARE(quantityRefusal(engine, QLatin1String(qty)), zeroRefusal);
    QCOMPARE(quantityRefusal(engine, QStringLiteral("0.0000005")), QString());
    QCOMPARE(quantityRefusal(engine, QStringLiteral("2")), QString());
}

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

void IntegrationTest::findOpensASearchInFrontOfTheMain_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("otherMenu"); // another window open behind it
    QTest::newRow("receipts") << "fr"
                              << "Form10"
                              << "Form8"
                              << "fi";
    QTest::newRow("gate passes") << "fi"
                                 << "Form12"
                                 << "Form7"
                                 << "fr";
    QTest::newRow("transfer notes") << "STN"
                                    << "Form13"
                                    << "Form16"
                                    << "fr";
}

// A search window stays in front of the main window: its window is transient for the
// main window's, and it stays usable while the main window, clicked or not, is disabled.
// Closed, it enables the main window again with the window that opened it still the
// active one.
void IntegrationTest::findOpensASearchInFrontOfTheMain()
{
    QFETCH(QString, menu);
    QFETCH(QString, form);
    QFETCH(QString, search);
    QFETCH(QString, otherMenu);
    testing::Fixture f;
    MDIForm1 main;
    registerAreaWindows(main);
    main.show();
    action(&main, qPrintable(otherMenu))->trigger();
    action(&main, qPrintable(menu))->trigger();
    QWidget* opener = main.formWindow(form);
    QMdiSubWindow* openerFrame = main.mdiArea->activeSubWindow();
    QVERIFY(openerFrame && openerFrame->widget() == opener);
    QTest::mouseClick(opener->findChild<QAbstractButton*>("Command10"), Qt::LeftButton);
    QWidget* found = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == search && w->isVisible())
            found = w;
    QVERIFY(found);
    QVERIFY(found->isWindow());
    QCOMPARE(found->windowHandle()->transientParent(), main.windowHandle());
    QVERIFY(!main.isEnabled());
    QTest::mouseClick(main.mdiArea->viewport(), Qt::LeftButton);
    QVERIFY(found->isVisible() && found->isEnabled());
    QVERIFY(found->findChild<QLineEdit*>("Text1")->isEnabled());
    found->close();
    QTRY_VERIFY(main.isEnabled());
    // The clerk is back in the window that opened the search, not in the other one.
    QVERIFY(testing::activate(&main));
    QTRY_COMPARE(main.mdiArea->activeSubWindow(), openerFrame);
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus == openerFrame || openerFrame->isAncestorOf(focus));
}

QTEST_MAIN(IntegrationTest)
#include "integration_test.moc"
