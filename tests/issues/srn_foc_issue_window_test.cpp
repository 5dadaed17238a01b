// The SRN and FOC issue windows driven as a clerk drives them from the main window's
// menus: Add New with the copied transport details, the stock choice, the grid's
// editors and lot list, the save, the edit save, Find and both printed layouts.

#include "data/sql.h"
#include "ui/listview.h"
#include "ui/flexgrid.h"
#include "data/values.h"
#include "issues/foc_issue_window.h"
#include "issues/fresh_issue_window.h"
#include "issues/srn_issue_window.h"
#include "printing/link_label.h"
#include "printing/printing.h"
#include "tests/common/clerk_driver.h"
#include "tests/common/test_support.h"
#include "tests/issues/gate_pass_fixtures.h"
#include "tests/issues/gate_pass_window_driver.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

using namespace gate_pass_fixtures;
using namespace gate_pass_driver;
namespace msg = issues::msg;

namespace {

void seedMasters()
{
    testing::insertRow("aboutus",
                       {"QUARVEL STORES", "1 Mill Road", "Pune", QVariant(), QVariant(), QVariant(), "020-555",
                        QVariant(), QVariant(), "LST-9", "CST-9", "REG-9"});
    testing::insertRow("sitemaster", {"S1", "North yard", "Gate 2", "A. Rao", "98450"});
}

// A lot of item IT-1 in fresh, site-return (OK) and free-of-charge stock.
void seedLotOfEachStock()
{
    freshLot("IT-1", "Item IT-1", 60, 5, "INV/8");
    testing::insertRow("stock_srn", {"IT-1", "Item IT-1", 60.0, QVariant(), "NOS", "OK", 3, "2008-01-01"});
    testing::insertRow(
        "stock_foc",
        {"IT-1", "Item IT-1", "VENDOR", 60.0, 2.5, 150.0, 2.5, "F/1", QVariant(), QVariant(), "NOS", 21, "2008-05-02"});
}

// The pass's date, one line of IT-1 taking 1 from the first lot listed, then Save: the
// pass is stored without a message.
void saveOneLine(testing::Fixture& f, QWidget* w, const char* date, const char* grid, const char* lots, int qtyCol,
                 const char* save)
{
    get<QLineEdit>(w, date)->setText(val::showDate(QDate(2008, 7, 1)));
    auto* g = get<ui::FlexGrid>(w, grid);
    typeCell(g, 1, 0, "IT-1");
    typeCell(g, 1, 1, "Item IT-1");
    pickLot(g, get<ui::ListView>(w, lots), 1, qtyCol, 0);
    typeQuantity(g, 1, qtyCol, "1");
    f.messages.clear();
    click(w, save);
    QVERIFY2(f.messages.texts().isEmpty(), qPrintable(f.messages.texts().join('\n')));
}

void pickSite(QWidget* w, const char* combo)
{
    testing::pickFromList(get<QComboBox>(w, combo), "S1");
}

// Find, the pass's number and Enter, then its print saved as a PDF: the report shown.
const printing::ReportWindow* findAndPrint(testing::Fixture& f, QWidget* w, const char* findButton,
                                           const QString& number, const QString& pdf)
{
    click(w, findButton);
    printing::SearchWindow* search = openSearch();
    if (!search)
        return nullptr;
    QTest::keyClicks(testing::child<QLineEdit>(search, "Text1"), number);
    QTest::keyClick(testing::child<QLineEdit>(search, "Text1"), Qt::Key_Return);
    QTest::mouseClick(testing::child<printing::LinkLabel>(search, "Label6"), Qt::LeftButton);
    printing::ReportWindow* report = printing::openReport();
    if (!report)
        return nullptr;
    f.messages.answer(pdf);
    QTest::mouseClick(testing::child<QPushButton>(report, "SaveAsPdf"), Qt::LeftButton);
    QFile file(pdf + QStringLiteral(".pdf"));
    if (!file.open(QIODevice::ReadOnly) || file.read(5) != "%PDF-")
        return nullptr;
    return report;
}

QStringList printedCodes(const printing::ReportWindow* report)
{
    QStringList codes;
    for (const printing::ReportGroup& g : report->data().groups)
        for (const QVariantMap& l : g.lines)
            codes << l.value("item_code").toString();
    return codes;
}

} // namespace

class SrnFocIssueWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Each menu entry opens its window as its gate-pass type, which the window's heading,
    // number caption and hidden type caption show; the other entry turns it over.
    void menuEntriesCaptionTheirType()
    {
        testing::Fixture f;
        seedMasters();
        Desk desk;
        const struct {
            const char* item;
            const char* form;
            const char* title; // the heading label and its text
            const char* heading;
            const char* number; // the number caption
            const char* type;   // the hidden type caption
            QString typeText;
        } entries[] = {
            {"fi", "Form12", "Label2", "  NRGP (FRESH)", "Label7", "Label8", NRGP},
            {"fi1", "Form12", "Label2", "   RGP (FRESH)", "Label7", "Label8", RGP},
            {"si", "Form9", "Label8", "  NRGP (S.R.N.)", "Label67", "Label2", NRGP},
            {"si1", "Form9", "Label8", "  RGP (S.R.N.)", "Label67", "Label2", RGP},
            {"oi", "Form3", "Label2", "  NRGP (FOC)", "Label7", "Label8", NRGP},
            {"oi1", "Form3", "Label2", "   RGP (FOC)", "Label7", "Label8", RGP},
        };
        for (const auto& e : entries) {
            QWidget* w = desk.open(e.item, QLatin1String(e.form));
            QVERIFY2(w, e.item);
            QCOMPARE(get<QLabel>(w, e.title)->text(), QLatin1String(e.heading));
            QCOMPARE(get<QLabel>(w, e.number)->text(),
                     e.typeText == NRGP ? QStringLiteral("NRGP No.") : QStringLiteral("RGP No."));
            QCOMPARE(get<QLabel>(w, e.type)->text(), e.typeText);
        }
    }

    void srnIssueClerksRoad()
    {
        enum { Code, Description, Qty, Uom, Rqty, SrnNo };
        testing::Fixture f;
        seedMasters();
        testing::insertRow("stock_srn", {"IT-1", "PUMP", 4.0, QVariant(), "NOS", "OK", 3, "2008-01-01"});
        testing::insertRow("srn_stock_faulty", {"IT-1", "PUMP", 2.0, QVariant(), "NOS", "FAULTY", 3, "2008-01-01"});
        db::exec("INSERT INTO srn_issued (nrgp_no, type, vehicle_no, driver_name) VALUES (41, ?, 'MH-12', 'Ravi')",
                 {NRGP});
        db::exec("INSERT INTO srn_issued (nrgp_no, type, vehicle_no) VALUES (40, ?, 'KA-01')", {RGP});
        Desk desk;
        QWidget* w = desk.open("si", "Form9");
        QVERIFY(qobject_cast<Form9*>(w));
        QCOMPARE(get<QLabel>(w, "Label8")->text(), QStringLiteral("  NRGP (S.R.N.)"));
        QCOMPARE(get<QLabel>(w, "Label67")->text(), QStringLiteral("NRGP No."));

        // Add New: the type's next number, locked, and the previous pass's transport.
        click(w, "Command7");
        auto* number = get<QLineEdit>(w, "Text6");
        QCOMPARE(number->text(), QStringLiteral("42"));
        QVERIFY(number->isReadOnly());
        QCOMPARE(get<QLineEdit>(w, "Text27")->text(), QStringLiteral("MH-12"));
        QCOMPARE(get<QLineEdit>(w, "Text34")->text(), QStringLiteral("Ravi"));
        QCOMPARE(get<QLineEdit>(w, "Text7")->text(), QStringLiteral("QUARVEL STORES"));
        pickSite(w, "Combo1");
        QCOMPARE(get<QLineEdit>(w, "Text21")->text(), QStringLiteral("Gate 2"));

        // FAULTY stock: its lot, too much refused, a decimal taken.
        choose(w, "Option2");
        auto* g = get<ui::FlexGrid>(w, "MSFlexGrid2");
        QCOMPARE(g->text(0, SrnNo), QStringLiteral("SRNNO"));
        typeCell(g, 1, Code, "IT-1");
        typeCell(g, 1, Description, "PUMP");
        pickLot(g, get<ui::ListView>(w, "ListView2"), 1, Qty, 0);
        QCOMPARE(g->text(1, Qty), QStringLiteral("2"));
        QCOMPARE(g->text(1, SrnNo), QStringLiteral("3"));
        typeQuantity(g, 1, Qty, "3");
        QCOMPARE(f.messages.last(), msg::QtyOverAvailable);
        typeQuantity(g, 1, Qty, "1.5");
        typeCell(g, 1, Rqty, "2");
        click(w, "Command3");
        QCOMPARE(db::firstRow("SELECT item_code, qty, status, qtyr, srnno FROM srn_issued_detail WHERE nrgp_no = 42"),
                 (db::Row{"IT-1", 1.5, "FAULTY", 2.0, 3}));
        QCOMPARE(testing::value("SELECT qty FROM srn_stock_faulty").toDouble(), 0.5);
        QCOMPARE(testing::value("SELECT qty FROM stock_srn").toDouble(), 4.0);
        QVERIFY(!get<QToolButton>(w, "Command3")->isEnabled());

        const auto* report = findAndPrint(f, w, "Command9", "42", f.database.dir() + "/srn42");
        QVERIFY(report);
        QCOMPARE(report->layout().name, QStringLiteral("DataReport17"));
        QCOMPARE(printedCodes(report), QStringList{"IT-1"});
        printing::openReport()->close();
        desk.main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&desk.main));

        // The RGP entry relabels the window; its pass prints on the RGP layout.
        QCOMPARE(desk.open("si1", "Form9"), w);
        QCOMPARE(get<QLabel>(w, "Label67")->text(), QStringLiteral("RGP No."));
        click(w, "Command7");
        QCOMPARE(number->text(), QStringLiteral("43")); // RGP 41 and 42 would be NRGPs' numbers
        QCOMPARE(get<QLineEdit>(w, "Text27")->text(), QStringLiteral("KA-01"));
        pickSite(w, "Combo1");
        choose(w, "Option1");
        typeCell(g, 1, Code, "IT-1");
        typeCell(g, 1, Description, "PUMP");
        pickLot(g, get<ui::ListView>(w, "ListView2"), 1, Qty, 0);
        click(w, "Command3");
        QCOMPARE(testing::count("stock_srn"), 0);
        report = findAndPrint(f, w, "Command9", "43", f.database.dir() + "/srn43");
        QVERIFY(report);
        QCOMPARE(report->layout().name, QStringLiteral("DataReport18"));
        printing::openReport()->close();
        desk.main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&desk.main));

        // An edit moves the pass from OK to FAULTY stock.
        click(w, "Command13");
        number->setText("43");
        QTest::keyClick(number, Qt::Key_Return);
        QVERIFY(get<QRadioButton>(w, "Option1")->isChecked());
        QVERIFY(get<QRadioButton>(w, "Option2")->isEnabled());
        choose(w, "Option2");
        QVERIFY(g->text(1, Code).isEmpty());
        typeCell(g, 1, Code, "IT-1");
        typeCell(g, 1, Description, "PUMP");
        pickLot(g, get<ui::ListView>(w, "ListView2"), 1, Qty, 0);
        QCOMPARE(g->text(1, Qty), QStringLiteral("0.5")); // the faulty lot as it is
        click(w, "Command1");
        QCOMPARE(db::firstRow("SELECT qty, status FROM srn_issued_detail WHERE nrgp_no = 43"),
                 (db::Row{0.5, "FAULTY"}));
        QCOMPARE(testing::value("SELECT qty FROM stock_srn").toDouble(), 4.0);
        QCOMPARE(testing::count("srn_stock_faulty"), 0);
    }

    void focIssueClerksRoadWithEdit()
    {
        enum { Code, Description, Qty, Price, Amount, Invoice, Uom };
        testing::Fixture f;
        seedMasters();
        testing::insertRow(
            "stock_foc",
            {"FC-1", "VALVE", "VENDOR", 8.0, 2.5, 20.0, 2.5, "F/1", QVariant(), QVariant(), "NOS", 21, "2008-05-02"});
        db::exec("INSERT INTO foc_issued (nrgp_no, type, transporter) VALUES (12, ?, 'Blue Dart')", {NRGP});
        Desk desk;
        QWidget* w = desk.open("oi", "Form3");
        QVERIFY(qobject_cast<Form3*>(w));
        QCOMPARE(get<QLabel>(w, "Label2")->text(), QStringLiteral("  NRGP (FOC)"));
        click(w, "Command2");
        auto* number = get<QLineEdit>(w, "Text2");
        QCOMPARE(number->text(), QStringLiteral("13"));
        QCOMPARE(get<QLineEdit>(w, "Text26")->text(), QStringLiteral("Blue Dart"));
        pickSite(w, "Combo5");
        auto* g = get<ui::FlexGrid>(w, "MSFlexGrid1");
        typeCell(g, 1, Code, "FC-1");
        typeCell(g, 1, Description, "VALVE");
        pickLot(g, get<ui::ListView>(w, "ListView1"), 1, Qty, 0);
        typeQuantity(g, 1, Qty, "4");
        QCOMPARE(g->text(1, Amount), QStringLiteral("10"));
        QCOMPARE(g->text(1, Invoice), QStringLiteral("F/1"));
        click(w, "Command4");
        QCOMPARE(db::firstRow("SELECT qty, price, amount, invoice_no, uom FROM foc_issued_detail WHERE nrgp_no = 13"),
                 (db::Row{4.0, 2.5, 10.0, "F/1", "NOS"}));
        QCOMPARE(testing::value("SELECT qty FROM stock_foc").toDouble(), 4.0);

        // Edit: the pass loaded by number and Enter; the lot list counts its 4 back.
        click(w, "Command5");
        QTest::keyClicks(number, "13");
        QTest::keyClick(number, Qt::Key_Return);
        QCOMPARE(g->text(1, Qty), QStringLiteral("4"));
        QCOMPARE(get<QLineEdit>(w, "Text8")->text(), QStringLiteral("North yard"));
        pickLot(g, get<ui::ListView>(w, "ListView1"), 1, Qty, 0);
        QCOMPARE(g->text(1, Qty), QStringLiteral("8"));
        typeQuantity(g, 1, Qty, "5");
        get<QLineEdit>(w, "Text19")->setText(val::showDate(QDate(2008, 7, 1)));
        click(w, "Command1");
        QCOMPARE(testing::value("SELECT qty FROM foc_issued_detail WHERE nrgp_no = 13").toDouble(), 5.0);
        QCOMPARE(testing::value("SELECT qty FROM stock_foc").toDouble(), 3.0);
        QVERIFY(get<QToolButton>(w, "Command2")->isVisible());

        const auto* report = findAndPrint(f, w, "Command10", "13", f.database.dir() + "/foc13");
        QVERIFY(report);
        QCOMPARE(report->layout().name, QStringLiteral("DataReport19"));
        QCOMPARE(printedCodes(report), QStringList{"FC-1"});
        printing::openReport()->close();
        desk.main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&desk.main));

        QCOMPARE(desk.open("oi1", "Form3"), w);
        click(w, "Command2");
        QVERIFY(number->text().isEmpty()); // the first RGP: the clerk types its number
        QVERIFY(!number->isReadOnly());
        number->setText("700");
        pickSite(w, "Combo5");
        typeCell(g, 1, Code, "FC-1");
        typeCell(g, 1, Description, "VALVE");
        pickLot(g, get<ui::ListView>(w, "ListView1"), 1, Qty, 0);
        click(w, "Command4");
        report = findAndPrint(f, w, "Command10", "700", f.database.dir() + "/foc700");
        QVERIFY(report);
        QCOMPARE(report->layout().name, QStringLiteral("DataReport20"));
        printing::openReport()->close();
    }

    // The other type's menu entry on the window in use relabels it at once: a new pass
    // shows that type's next number and is stored under it without a word; a pass loaded
    // for editing keeps its own type, which the window leaves when the edit ends.
    void relabellingTheWindowInUse()
    {
        testing::Fixture f;
        seedMasters();
        seedLotOfEachStock();
        for (const char* t : {"fresh_issued", "srn_issued", "foc_issued"}) {
            db::exec(QStringLiteral("INSERT INTO %1 (nrgp_no, type, site_id) VALUES (1, ?, 'S1')").arg(t), {NRGP});
            db::exec(QStringLiteral("INSERT INTO %1 (nrgp_no, type) VALUES (7, ?)").arg(t), {RGP});
        }
        Desk desk;
        const struct {
            const char *nrgpItem, *rgpItem, *form, *table;
            const char *addNew, *edit, *cancelEdit, *save, *number, *type, *date, *site, *grid, *lots;
            int qtyCol;
        } windows[] = {
            {"fi", "fi1", "Form12", "fresh_issued", "Command2", "Command5", "Command3", "Command4", "Text2", "Label8",
             "Text21", "Combo5", "MSFlexGrid1", "ListView1", 3},
            {"si", "si1", "Form9", "srn_issued", "Command7", "Command13", "Command24", "Command3", "Text6", "Label2",
             "Text8", "Combo1", "MSFlexGrid2", "ListView2", 2},
            {"oi", "oi1", "Form3", "foc_issued", "Command2", "Command5", "Command3", "Command4", "Text2", "Label8",
             "Text19", "Combo5", "MSFlexGrid1", "ListView1", 2},
        };
        for (const auto& k : windows) {
            QWidget* w = desk.open(k.nrgpItem, QLatin1String(k.form));
            auto* number = get<QLineEdit>(w, k.number);
            click(w, k.addNew);
            QCOMPARE(number->text(), QStringLiteral("2"));
            QCOMPARE(desk.open(k.rgpItem, QLatin1String(k.form)), w);
            QCOMPARE(number->text(), QStringLiteral("8"));
            QVERIFY(number->isReadOnly());
            pickSite(w, k.site);
            saveOneLine(f, w, k.date, k.grid, k.lots, k.qtyCol, k.save);
            QCOMPARE(testing::count(QLatin1String(k.table), "type = ? AND nrgp_no = 8", {RGP}), 1);

            // NRGP 1 loaded for editing keeps its type while the RGP entry is chosen.
            desk.open(k.nrgpItem, QLatin1String(k.form));
            click(w, k.edit);
            number->setText("1");
            QTest::keyClick(number, Qt::Key_Return);
            QCOMPARE(get<QComboBox>(w, k.site)->currentText(), QStringLiteral("S1"));
            desk.open(k.rgpItem, QLatin1String(k.form));
            QCOMPARE(get<QLabel>(w, k.type)->text(), NRGP);
            click(w, k.cancelEdit);
            QCOMPARE(get<QLabel>(w, k.type)->text(), RGP);
        }
    }

    // A site id typed into the SRN window's site box is looked up as one picked (its
    // address lines fill, an unknown id empties them) and the pass saves; the fresh and
    // FOC windows look a site up only when it is picked from the list.
    void siteIdTypedIntoTheSiteBox()
    {
        testing::Fixture f;
        seedMasters();
        testing::insertRow("stock_srn", {"IT-1", "PUMP", 4.0, QVariant(), "NOS", "OK", 3, "2008-01-01"});
        Desk desk;
        const struct {
            const char* item;
            const char* form;
            const char* addNew;
            const char* site;
            const char* name;
            const char* address;
            bool looksUp;
        } windows[] = {
            {"si", "Form9", "Command7", "Combo1", "Text13", "Text21", true},
            {"oi", "Form3", "Command2", "Combo5", "Text8", "Text10", false},
            {"fi", "Form12", "Command2", "Combo5", "Text8", "Text10", false},
        };
        for (const auto& k : windows) {
            QWidget* w = desk.open(k.item, QLatin1String(k.form));
            click(w, k.addNew);
            auto* site = get<QComboBox>(w, k.site);
            QTest::mouseClick(site->lineEdit(), Qt::LeftButton);
            QTest::keyClicks(site->lineEdit(), "S1");
            QCOMPARE(get<QLineEdit>(w, k.name)->text(), k.looksUp ? QStringLiteral("North yard") : QString());
            QCOMPARE(get<QLineEdit>(w, k.address)->text(), k.looksUp ? QStringLiteral("Gate 2") : QString());
        }

        // The SRN pass with the typed site saves; an unknown id typed empties the lines.
        QWidget* w = desk.open("si", "Form9");
        QTest::keyClicks(get<QLineEdit>(w, "Text6"), "1"); // the first pass of the type
        auto* g = get<ui::FlexGrid>(w, "MSFlexGrid2");
        typeCell(g, 1, 0, "IT-1");
        typeCell(g, 1, 1, "PUMP");
        pickLot(g, get<ui::ListView>(w, "ListView2"), 1, 2, 0);
        f.messages.clear();
        click(w, "Command3");
        QVERIFY2(f.messages.texts().isEmpty(), qPrintable(f.messages.texts().join('\n')));
        QCOMPARE(db::firstRow("SELECT site_id, site_name, site_address FROM srn_issued"),
                 (db::Row{"S1", "North yard", "Gate 2"}));
        click(w, "Command7");
        auto* site = get<QComboBox>(w, "Combo1");
        QTest::keyClicks(site->lineEdit(), "S1");
        QTest::keyClick(site->lineEdit(), Qt::Key_9);
        QVERIFY(get<QLineEdit>(w, "Text13")->text().isEmpty());
        QVERIFY(get<QLineEdit>(w, "Text21")->text().isEmpty());
    }
    // Each window's site box fills the address lines on a pick from its open list; a
    // whole listed id typed and followed by Enter or Tab leaves the lines as the clerk
    // typed them, and the pass stores them so. The SRN window looks each typed id up
    // instead. Enter adds nothing to the site list.
    void siteFillsOnAPickFromItsList()
    {
        testing::Fixture f;
        seedMasters();
        testing::insertRow("sitemaster", {"S2", "South yard", "Gate 9"});
        seedLotOfEachStock();
        for (const char* t : {"fresh_issued", "srn_issued", "foc_issued"})
            db::exec(QStringLiteral("INSERT INTO %1 (nrgp_no, type) VALUES (1, ?)").arg(t), {NRGP});
        const QStringList s1{"North yard", "Gate 2"}, s2{"South yard", "Gate 9"}, typed{"Typed name", "Typed way"};
        Desk desk;
        const struct {
            const char *item, *form, *table, *addNew, *save, *site, *name, *address, *date, *grid, *lots;
            int qtyCol;
            bool looksUp;
        } windows[] = {
            {"fi", "Form12", "fresh_issued", "Command2", "Command4", "Combo5", "Text8", "Text10", "Text21",
             "MSFlexGrid1", "ListView1", 3, false},
            {"si", "Form9", "srn_issued", "Command7", "Command3", "Combo1", "Text13", "Text21", "Text8", "MSFlexGrid2",
             "ListView2", 2, true},
            {"oi", "Form3", "foc_issued", "Command2", "Command4", "Combo5", "Text8", "Text10", "Text19", "MSFlexGrid1",
             "ListView1", 2, false},
        };
        for (const auto& k : windows) {
            QWidget* w = desk.open(k.item, QLatin1String(k.form));
            click(w, k.addNew);
            auto* site = get<QComboBox>(w, k.site);
            auto* name = get<QLineEdit>(w, k.name);
            auto* address = get<QLineEdit>(w, k.address);
            QCOMPARE(site->count(), 2);
            const auto lines = [&] { return QStringList{name->text(), address->text()}; };
            for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Tab}) {
                testing::pickFromList(site, "S2");
                QCOMPARE(lines(), s2);
                testing::typeOver(name, typed[0]);
                testing::typeOver(address, typed[1]);
                testing::typeOver(site, "S1");
                QTest::keyClick(site, key);
                QCOMPARE(site->currentText(), QStringLiteral("S1"));
                QCOMPARE(lines(), k.looksUp ? s1 : typed);
                QCOMPARE(site->count(), 2);
            }
            saveOneLine(f, w, k.date, k.grid, k.lots, k.qtyCol, k.save);
            const QStringList kept = k.looksUp ? s1 : typed;
            QCOMPARE(
                db::firstRow(
                    QStringLiteral("SELECT site_id, site_name, site_address FROM %1 WHERE nrgp_no = 2").arg(k.table)),
                (db::Row{"S1", kept[0], kept[1]}));
        }
    }
};

QTEST_MAIN(SrnFocIssueWindowTest)
#include "srn_foc_issue_window_test.moc"
