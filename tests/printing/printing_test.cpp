// Printed documents and document search: the document commands on a small database,
// the one-report-at-a-time protocol, the fourteen layouts rendered to PDF, and the
// three search windows driven through their controls.

#include "tests/common/test_support.h"

#include "data/sql.h"
#include "printing/document_search.h"
#include "printing/gate_pass_search_window.h"
#include "printing/link_label.h"
#include "printing/printing.h"
#include "printing/receipt_search_window.h"
#include "printing/report_data.h"
#include "printing/report_layout.h"
#include "printing/report_painter.h"
#include "printing/report_window.h"
#include "printing/transfer_search_window.h"
#include "ui/datebox.h"
#include "ui/listview.h"
#include "ui/shared_messages.h"
#include "ui/shell.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QtMath>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace printing;
using testing::child;

namespace {

// Seeds a small database of gate passes, receipts and stock transfer notes, then checks the
// printing module against it from four sides: the numbered document commands run through
// DataEnvironment2::run, the fourteen layouts as they are paginated, formatted and rendered to
// PDF, the one-report-at-a-time protocol of PrintDocument, ReportOpenFlag and openReport, and the
// search windows Form7, Form8 and Form16 driven by clicks and keys on children found by object
// name. The helpers put, passLine and seedDocuments build every row the checks rely on. FakeShell
// stands in for the main window and records each enable or disable. Between tests, init installs
// that shell and cleanup closes all windows, so every test must leave no report open.
const QString NRGP = QStringLiteral("NON RETURNABLE GATE PASS/CHALLAN");
// The two type texts are written to the type column of headers and lines alike; commands take them
// as parameters, and the search windows show them as captions.
const QString RGP = QStringLiteral("RETURNABLE GATE PASS/CHALLAN");

// Builds a parameterised INSERT with one "?" per key. QVariantMap keeps its keys sorted, and
// keys() and values() come in that same order, so each bound value lines up with its column. For
// example {{"sno",1},{"mrnno",11}} becomes "INSERT INTO t (mrnno,sno) VALUES (?,?)" bound to [11,
// 1].
void put(const QString& table, const QVariantMap& values)
{
    QStringList marks;
    for (int i = 0; i < values.size(); ++i)
        marks << QStringLiteral("?");
    db::exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                 .arg(table, values.keys().join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
             values.values());
}

// Adds one issued-detail line of quantity 2 in NOS, described as the code plus " part". A
// defaulted amount is a null QVariant, so the column is written as NULL.
void passLine(const QString& prefix, int no, const QString& type, const QString& code, const QVariant& amount = {})
{
    QVariantMap v{{"nrgp_no", no}, {"item_code", code}, {"item_descreption", code + " part"},
                  {"qty", 2},      {"type", type},      {"uom", "NOS"}};
    // Lines under the srn prefix are written with no price or amount at all. Every other prefix
    // gets a price of 10 and the given amount.
    if (prefix != QLatin1String("srn")) {
        v.insert("price", 10);
        v.insert("amount", amount);
    }
    put(prefix + "_issued_detail", v);
}

// A handful of documents of every kind. Numbers are shared across kinds and gate-pass
// types on purpose: each command must pick only its own.
void seedDocuments()
{
    // This is the company record. The commands hand it over as data.company, and the header test
    // reads the street back through kCompanyStreet1.
    put("aboutus",
        {{"company_name", "Opravi"}, {"company_address", "12 Dock Road"}, {"city", "Portby"}, {"phone", "555-0101"}});
    // Each of the three prefixes gets the same three headers: number 5 as an NRGP (North), number
    // 5 as an RGP (East) and number 6 as an NRGP (West). A command that filters by number alone
    // would therefore find two headers for 5.
    for (const QString& prefix : {QStringLiteral("fresh"), QStringLiteral("srn"), QStringLiteral("foc")}) {
        put(prefix + "_issued",
            {{"nrgp_no", 5},
             {"type", NRGP},
             {"issued_date", "2008-03-05"},
             {"site_id", "S-NORTH"},
             {"site_name", "North yard"},
             {"issued_by", "KZL"},
             {"req_date", "2008-03-05"}});
        // Only the RGP 5 and NRGP 6 headers carry approx. The fresh-pass print test expects each
        // of them to take the "approx" layout, while NRGP 5, which has none, takes the plain one.
        put(prefix + "_issued",
            {{"nrgp_no", 5},
             {"type", RGP},
             {"issued_date", "2008-03-07"},
             {"site_id", "S-EAST"},
             {"site_name", "East yard"},
             {"approx", "1500"}});
        put(prefix + "_issued",
            {{"nrgp_no", 6},
             {"type", NRGP},
             {"issued_date", "2008-03-09"},
             {"site_id", "S-WEST"},
             {"site_name", "West yard"},
             {"approx", "x"}});
        // NRGP 5 gets A1 (100) and A2 (234.5), so its total is 334.5. RGP 5 gets B1 (7) and NRGP 6
        // gets C1 (1). Under srn these amounts are dropped by passLine.
        passLine(prefix, 5, NRGP, prefix + "-A1", 100);
        passLine(prefix, 5, NRGP, prefix + "-A2", 234.5);
        passLine(prefix, 5, RGP, prefix + "-B1", 7);
        passLine(prefix, 6, NRGP, prefix + "-C1", 1);
    }
    // Fresh MRN 11 has an invoice and two lines of 50. MRN 12 has one line and no invoice. MRN 13
    // has a header but no lines, which is the empty-document case used by several tests.
    put("fresh_receipt",
        {{"sno", 1},
         {"mrnno", 11},
         {"rdate", "2008-03-05"},
         {"supplier_name", "Acme"},
         {"supplier_address", "Acme Street"},
         {"invoice_no", "INV-11"}});
    put("fresh_receipt", {{"sno", 2}, {"mrnno", 12}, {"rdate", "2008-03-09"}, {"supplier_name", "Bolt"}});
    put("fresh_receipt", {{"sno", 3}, {"mrnno", 13}, {"rdate", "2008-03-10"}}); // no lines
    for (const char* code : {"X1", "X2"})
        put("fresh_receipt_detail", {{"mrnno", 11}, {"item_code", code}, {"qty", 1}, {"total_amount", 50}});
    put("fresh_receipt_detail", {{"mrnno", 12}, {"item_code", "Y1"}, {"qty", 1}});
    // The FOC receipt reuses MRN 11, so commands 7 and 8 show they each read their own tables.
    put("foc_receipt", {{"sno", 1}, {"mrnno", 11}, {"rdate", "2008-03-06"}, {"supplier_name", "Gift Co"}});
    put("foc_receipt_detail", {{"mrnno", 11}, {"item_code", "F1"}, {"qty", 3}});
    // SRN receipts carry both srnno and a serial sno. Their detail lines carry both as well, and
    // command 9 groups the lines by serial.
    put("srn_receipt",
        {{"sno", 1},
         {"srnno", 21},
         {"rdate", "2008-03-05"},
         {"site_id", "S-NORTH"},
         {"site_name", "North yard"},
         {"geno", "GE-1"}});
    // SRN 22, dated 8 March at S-EAST with no site name, is the receipt found when "21.5" is typed
    // and rounded half to even.
    put("srn_receipt", {{"sno", 2}, {"srnno", 22}, {"rdate", "2008-03-08"}, {"site_id", "S-EAST"}});
    put("srn_receipt_detail", {{"srnno", 21}, {"sno", 1}, {"item_code", "S1a"}, {"type", "OK"}});
    put("srn_receipt_detail", {{"srnno", 21}, {"sno", 1}, {"item_code", "S1b"}, {"type", "FAULTY"}});
    put("srn_receipt_detail", {{"srnno", 22}, {"sno", 2}, {"item_code", "S2a"}, {"type", "OK"}});
    // Each kind gets transfer note 31, dated 5 March with lines T1 and T2, and note 32, dated 1
    // April with line U1 and no type. Only the SRN note 31 is an RGP.
    for (const QString& kind : {QStringLiteral("fresh"), QStringLiteral("foc"), QStringLiteral("srn")}) {
        put("stn_issued_" + kind,
            {{"stn_no", 31},
             {"type", kind == "srn" ? RGP : NRGP},
             {"issued_date", "2008-03-05"},
             {"site_id", "S-" + kind.toUpper()},
             {"site_name", kind + " site"},
             {"approx", "900"}});
        put("stn_issued_" + kind, {{"stn_no", 32}, {"issued_date", "2008-04-01"}});
        // A single map is reused: it is inserted once, then changed and inserted again for T2,
        // then moved to note 32 as U1. Fresh and FOC lines keep an amount of 40, so fresh note 31
        // totals 80.
        QVariantMap line{{"stn_no", 31}, {"item_code", kind + "-T1"}, {"qty", 1}};
        if (kind != QLatin1String("srn"))
            line.insert("amount", 40);
        put("stn_issued_detail_" + kind, line);
        line.insert("item_code", kind + "-T2");
        put("stn_issued_detail_" + kind, line);
        line.insert("stn_no", 32);
        line.insert("item_code", kind + "-U1");
        put("stn_issued_detail_" + kind, line);
    }
}

// Returns the item codes in the group's own line order, so comparing against expected lists checks
// the order as well as the set.
QStringList itemCodes(const ReportGroup& g)
{
    QStringList out;
    for (const QVariantMap& l : g.lines)
        out << l.value("item_code").toString();
    return out;
}

// showChild only shows the widget, and there is no main widget. Each setMainEnabled call is
// appended to enabled, so a search window that disables the main window on opening and enables it
// on closing leaves {false, true}.
struct FakeShell : ui::Shell {
    QList<bool> enabled;
    void showChild(QWidget* w, bool) override { w->show(); }
    void setMainEnabled(bool e) override { enabled << e; }
    QWidget* mainWidget() override { return nullptr; }
};

void click(QWidget* w)
{
    QTest::mouseClick(w, Qt::LeftButton);
}

// Clears the box and then sends real keystrokes, so the box's own key handling and validation run
// as they would for a clerk.
void type(QLineEdit* box, const QString& text)
{
    box->clear();
    QTest::keyClicks(box, text);
}

// Gathers the text of one column across every row, top to bottom.
QStringList column(ui::ListView* list, int col)
{
    QStringList out;
    for (int r = 0; r < list->count(); ++r)
        out << list->text(r, col);
    return out;
}

// The row's rectangle is in viewport coordinates, and the click is sent to the viewport, which is
// the widget that receives mouse input for the rows. The row must be laid out and visible for its
// rectangle to be hit.
void doubleClickRow(ui::ListView* list, int row)
{
    const QRect r = list->visualItemRect(list->topLevelItem(row));
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, r.center());
}

// Does the same as doubleClickRow with a single click. Clicking several rows in turn builds up the
// selection the list allows.
void clickRow(ui::ListView* list, int row)
{
    const QRect r = list->visualItemRect(list->topLevelItem(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
}

// While it lives, this thread reads and writes files as their permissions say, even when
// it runs as root (as continuous integration does): the rights to pass over them are
// taken out of its effective set and given back afterwards.
class FolderPermissionsHeld {
public:
    // Saves the thread's current capability sets in m_before. If capget fails, nothing is dropped
    // and the destructor restores nothing. Version 3 uses two data words, with capability n at bit
    // n % 32 of word n / 32; capability 33, for example, would be bit 1 of the second word.
    FolderPermissionsHeld()
    {
        if (syscall(SYS_capget, &m_header, m_before) != 0)
            return;
        __user_cap_data_struct without[2];
        std::memcpy(without, m_before, sizeof without);
        // Only the effective set is cleared. The permitted set is kept, which is what lets the
        // destructor raise these rights again.
        for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
            without[cap / 32].effective &= ~(1u << (cap % 32));
        // m_dropped is true only if the kernel accepted the reduced sets. It decides whether the
        // destructor restores anything.
        m_dropped = syscall(SYS_capset, &m_header, without) == 0;
    }
    // Puts back exactly the sets saved by the constructor, and does so only after a successful
    // drop.
    ~FolderPermissionsHeld()
    {
        if (m_dropped)
            syscall(SYS_capset, &m_header, m_before);
    }
    // Copying is forbidden so the saved sets are restored once, by a single owner.
    FolderPermissionsHeld(const FolderPermissionsHeld&) = delete;
    FolderPermissionsHeld& operator=(const FolderPermissionsHeld&) = delete;

private:
    // A pid of 0 in the header refers to the calling thread.
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_before[2] = {};
    bool m_dropped = false;
};

} // namespace

// QtTest runs each private slot as a test, with init before it and cleanup after it. A slot named
// X_data supplies rows that X reads through QFETCH.
class PrintingTest : public QObject {
    Q_OBJECT

private slots:
    // Every test starts with the fake shell installed and an empty record of enable calls.
    void init()
    {
        ui::setShell(&m_shell);
        m_shell.enabled.clear();
    }

    // Closing all top-level windows and then flushing deferred deletes destroys any window
    // scheduled with deleteLater. Only after that can the report flag be checked empty. A test
    // that leaves a report open therefore fails here.
    void cleanup()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ui::setShell(nullptr);
        QVERIFY(ReportOpenFlag().isEmpty());
    }

    // --- Document commands ---------------------------------------------------------

    void commandsPickTheirOwnDocument_data()
    {
        // The columns are: the command number, its parameters, the field that carries the document
        // number, the expected number text, and the expected item codes in order. An empty code
        // list means the command must return no data.
        QTest::addColumn<int>("command");
        QTest::addColumn<QVariantList>("params");
        QTest::addColumn<QString>("numberField");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QStringList>("lines");

        // The number is passed as the text "5" here and as the integer 5 elsewhere, and both must
        // find the pass.
        QTest::newRow("1 fresh NRGP") << 1 << QVariantList{"5", NRGP, NRGP} << "expr2"
                                      << "5" << QStringList{"fresh-A1", "fresh-A2"};
        QTest::newRow("2 fresh RGP, same number") << 2 << QVariantList{5, RGP, RGP} << "expr2"
                                                  << "5" << QStringList{"fresh-B1"};
        // A header type and a line type that disagree must match nothing. No header alone is
        // returned.
        QTest::newRow("header and line types differ") << 1 << QVariantList{"5", NRGP, RGP} << ""
                                                      << "" << QStringList{};
        QTest::newRow("type the pass does not have") << 2 << QVariantList{6, RGP, RGP} << ""
                                                     << "" << QStringList{};
        QTest::newRow("3 SRN NRGP") << 3 << QVariantList{5, NRGP, NRGP} << "expr2"
                                    << "5" << QStringList{"srn-A1", "srn-A2"};
        QTest::newRow("4 SRN RGP") << 4 << QVariantList{5, RGP, RGP} << "expr2"
                                   << "5" << QStringList{"srn-B1"};
        QTest::newRow("5 FOC NRGP") << 5 << QVariantList{6, NRGP, NRGP} << "expr2"
                                    << "6" << QStringList{"foc-C1"};
        QTest::newRow("6 FOC RGP") << 6 << QVariantList{5, RGP, RGP} << "expr2"
                                   << "5" << QStringList{"foc-B1"};
        QTest::newRow("7 fresh receipt") << 7 << QVariantList{11} << "mrnno"
                                         << "11" << QStringList{"X1", "X2"};
        QTest::newRow("7 receipt without lines") << 7 << QVariantList{13} << ""
                                                 << "" << QStringList{};
        QTest::newRow("8 FOC receipt, same number") << 8 << QVariantList{11} << "mrnno"
                                                    << "11" << QStringList{"F1"};
        // For SRN receipts the number field is expr1 and holds the serial, "1", rather than the
        // SRN number 21.
        QTest::newRow("9 SRN receipt") << 9 << QVariantList{21} << "expr1"
                                       << "1" << QStringList{"S1a", "S1b"};
        QTest::newRow("10 fresh NRGP, approx") << 10 << QVariantList{6, NRGP, NRGP} << "expr2"
                                               << "6" << QStringList{"fresh-C1"};
        QTest::newRow("11 fresh RGP, approx") << 11 << QVariantList{5, RGP, RGP} << "expr2"
                                              << "5" << QStringList{"fresh-B1"};
        QTest::newRow("12 fresh STN") << 12 << QVariantList{31} << "stn_no"
                                      << "31" << QStringList{"fresh-T1", "fresh-T2"};
        QTest::newRow("13 FOC STN") << 13 << QVariantList{32} << "stn_no"
                                    << "32" << QStringList{"foc-U1"};
        // The SRN transfer note reports its number in expr2, while the fresh and FOC notes use
        // stn_no.
        QTest::newRow("14 SRN STN") << 14 << QVariantList{31} << "expr2"
                                    << "31" << QStringList{"srn-T1", "srn-T2"};
    }

    // Each row gets a fresh fixture and seed. When lines are expected, the command must yield
    // exactly one group with the right number and lines.
    void commandsPickTheirOwnDocument()
    {
        QFETCH(int, command);
        QFETCH(QVariantList, params);
        QFETCH(QString, numberField);
        QFETCH(QString, number);
        QFETCH(QStringList, lines);

        testing::Fixture f;
        seedDocuments();
        const ReportData data = DataEnvironment2::run(command, params);
        if (lines.isEmpty()) {
            QVERIFY(data.isEmpty());
            return;
        }
        QCOMPARE(int(data.groups.size()), 1);
        QCOMPARE(data.groups[0].fields.value(numberField).toString(), number);
        QCOMPARE(itemCodes(data.groups[0]), lines);
    }

    // Pass 5 exists as both types with different sites. Each command must take the header of the
    // type it was asked for, not merely the first header with that number.
    void commandsGatePassHeaderMatchesItsType()
    {
        testing::Fixture f;
        seedDocuments();
        const ReportData nrgp = DataEnvironment2::run(1, {"5", NRGP, NRGP});
        const ReportData rgp = DataEnvironment2::run(2, {5, RGP, RGP});
        QCOMPARE(nrgp.groups[0].fields.value("expr1").toString(), NRGP);
        QCOMPARE(nrgp.groups[0].fields.value("site_id").toString(), QStringLiteral("S-NORTH"));
        QCOMPARE(rgp.groups[0].fields.value("expr1").toString(), RGP);
        QCOMPARE(rgp.groups[0].fields.value("site_id").toString(), QStringLiteral("S-EAST"));
        // The total is the sum of the document's own lines.
        QCOMPARE(nrgp.groups[0].fields.value("aggregate1").toDouble(), 334.5);
        QCOMPARE(rgp.groups[0].fields.value("aggregate1").toDouble(), 7.0);
        QCOMPARE(DataEnvironment2::run(12, {31}).groups[0].fields.value("aggregate1").toDouble(), 80.0);
        // Amounts of 0.1 and 0.2 total exactly 0.3.
        put("fresh_issued", {{"nrgp_no", 7}, {"type", NRGP}, {"issued_date", "2008-03-09"}});
        passLine("fresh", 7, NRGP, "T1", 0.1);
        passLine("fresh", 7, NRGP, "T2", 0.2);
        // This uses == rather than the fuzzy QCOMPARE, so the command's total must come out as
        // exactly the double 0.3, which plain binary addition of 0.1 and 0.2 does not give.
        QVERIFY(DataEnvironment2::run(1, {7, NRGP, NRGP}).groups[0].fields.value("aggregate1").toDouble() == 0.3);
        // The company's own address is printed under its name.
        QCOMPARE(nrgp.company.value(kCompanyStreet1).toString(), QStringLiteral("12 Dock Road"));
    }

    // Lines are attached by serial, not by SRN number alone. The extra line S1c takes the header
    // of serial 2 (S-EAST), and groups come out in serial order: 1, then 2.
    void commandsSrnReceiptLinesTakeTheHeaderOfTheirOwnSerial()
    {
        testing::Fixture f;
        seedDocuments();
        // A line of SRN 21 filed under serial 2 belongs to that serial's header.
        put("srn_receipt_detail", {{"srnno", 21}, {"sno", 2}, {"item_code", "S1c"}});
        const ReportData data = DataEnvironment2::run(9, {21});
        QCOMPARE(int(data.groups.size()), 2);
        QCOMPARE(data.groups[0].fields.value("expr1").toInt(), 1);
        QCOMPARE(itemCodes(data.groups[0]), (QStringList{"S1a", "S1b"}));
        QCOMPARE(data.groups[1].fields.value("expr1").toInt(), 2);
        QCOMPARE(data.groups[1].fields.value("site_id").toString(), QStringLiteral("S-EAST"));
        QCOMPARE(itemCodes(data.groups[1]), QStringList{"S1c"});
    }

    // Every field a layout shows must be one its command hands over, or it would
    // silently print nothing.
    void layoutsBindOnlyWhatTheirCommandProvides()
    {
        // Field names are matched without regard to case. Group sections may bind only group
        // columns, and line sections only line columns. Page and report sections are given an
        // empty allowed list, so any field bound there fails.
        QCOMPARE(int(layouts().size()), 14);
        for (const Layout& l : layouts()) {
            const CommandInfo* info = commandInfo(l.command);
            QVERIFY2(info, qPrintable(l.name));
            auto check = [&](const Section& s, const QStringList& allowed, const char* where) {
                for (const Element& e : s.elements)
                    if (e.kind == ElementKind::Field)
                        QVERIFY2(allowed.contains(e.text, Qt::CaseInsensitive),
                                 qPrintable(QStringLiteral("%1 %2: %3").arg(l.name, where, e.text)));
            };
            check(l.groupHeader, info->groupColumns, "group header");
            check(l.groupFooter, info->groupColumns, "group footer");
            check(l.line, info->lineColumns, "line");
            for (const Section* s : {&l.reportHeader, &l.pageHeader, &l.pageFooter, &l.reportFooter})
                check(*s, {}, "page or report section");
            // Each fits its page across.
            QVERIFY2(l.width + l.marginLeft + l.marginRight <= 11906, qPrintable(l.name));
        }
    }

    // --- Layout and painting ------------------------------------------------------

    // Every fixed caption of the fourteen layouts fits its box at its own size, with
    // the fonts in use.
    void layoutsFixedCaptionsFitTheirBoxes()
    {
        // Each fixed label is fitted in its own font and box. Any caption that had to shrink or be
        // shortened is collected. Duplicates are removed because a caption can repeat across
        // sections.
        QStringList tooWide;
        for (const Layout& l : layouts())
            for (const Section* s : {&l.reportHeader, &l.pageHeader, &l.groupHeader, &l.line, &l.groupFooter,
                                     &l.pageFooter, &l.reportFooter})
                for (const Element& e : s->elements)
                    if (e.kind == ElementKind::Label) {
                        const FittedText fit = fitText(e.text, fontFor(e.font), e.width, e.height);
                        if (fit.shrunk || fit.shortened)
                            tooWide << QStringLiteral("%1: \"%2\" in %3").arg(l.name, e.text).arg(e.width);
                    }
        tooWide.removeDuplicates();
        QVERIFY2(tooWide.isEmpty(), qPrintable(tooWide.join(QLatin1Char('\n'))));
    }

    // Values are drawn in whole lines within their box; a number or code is shrunk,
    // never cut; other text keeps a readable size and shows where it was shortened.
    void valuesDrawnWholeWithinTheirBox_data()
    {
        // The box height is given in text lines. The last two columns give what fitText should
        // report.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("lines"); // lines the box is high
        QTest::addColumn<bool>("shrunk");
        QTest::addColumn<bool>("shortened");
        // In these rows, text without spaces that is too wide, such as codes, numbers and amounts,
        // is only ever shrunk. Text with spaces that still overflows after shrinking is both
        // shrunk and shortened.
        QTest::newRow("fits") << "PO/LDH/2008/0412" << 3000 << 1 << false << false;
        QTest::newRow("order number wider than its box") << "PO/LDH/2008/0412" << 1200 << 1 << true << false;
        QTest::newRow("long amount") << "123456789012.00" << 900 << 1 << true << false;
        QTest::newRow("code far too long") << QString(60, QLatin1Char('X')) << 600 << 1 << true << false;
        QTest::newRow("transporter over two lines")
            << "BLUE DART EXPRESS LOGISTICS MH-12-AB-1234" << 2401 << 2 << false << false;
        QTest::newRow("description of three lines in a box of two")
            << "CABLE ARMOURED COPPER FOUR CORE SIXTEEN SQ MM WITH TERMINATION KIT AND GLANDS FOR OUTDOOR "
               "PANEL MOUNTING AS PER DRAWING REVISION SEVEN"
            << 2400 << 2 << true << true;
        QTest::newRow("words in one line")
            << "RECEIVED IN GOOD CONDITION AT THE SITE STORE" << 900 << 1 << true << true;
    }

    void valuesDrawnWholeWithinTheirBox()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(int, lines);
        QFETCH(bool, shrunk);
        QFETCH(bool, shortened);
        // The height is the number of lines times the font's line height, plus 20 of slack. For
        // example, a 2-line box is 2 × height + 20, so two lines fit and a third does not.
        const QFont font = fontFor(TextStyle{Face::ArialUnicode, 8.25});
        const int height = lines * QFontMetrics(font).height() + 20;
        const FittedText fit = fitText(text, font, width, height);
        QCOMPARE(fit.shrunk, shrunk);
        QCOMPARE(fit.shortened, shortened);
        QVERIFY(!fit.lines.isEmpty());
        // All fitted lines must fit the box both down and across, measured in the font fitText
        // chose, not the starting font.
        QVERIFY2(fit.lines.size() * fit.lineHeight <= height, qPrintable(fit.lines.join('|')));
        const QFontMetricsF m(fit.font);
        for (const QString& l : fit.lines)
            QVERIFY2(m.horizontalAdvance(l) <= width, qPrintable(l));
        // There are three outcomes to check. A spaceless value must stay whole on one line.
        // Unshortened text must rejoin to the original with single spaces. Shortened text must end
        // in the horizontal ellipsis.
        if (!text.contains(QLatin1Char(' ')))
            QCOMPARE(fit.lines, QStringList{text}); // whole, on one line
        else if (!shortened)
            QCOMPARE(fit.lines.join(QLatin1Char(' ')), text);
        else
            QVERIFY(fit.lines.last().endsWith(QChar(0x2026)));
        // Unless the text was shortened, text with spaces must not drop below ceil(pixelSize ×
        // kMinTextScale). Spaceless values only need to stay at least 1 pixel.
        if (!shortened)
            QVERIFY(fit.font.pixelSize()
                    >= (text.contains(QLatin1Char(' ')) ? qCeil(font.pixelSize() * kMinTextScale) : 1));
    }

    // Site names and descriptions in other scripts print with an installed font that
    // has their letters.
    void valuesOtherScriptsHaveAFont()
    {
        // Every non-space character must be found in some family of the font's family list. That
        // family must both be installed and contain the glyph.
        const QFont font = fontFor(TextStyle{Face::ArialUnicode, 8.25});
        for (const QString& text : {QStringLiteral("Σταθμός Αθήνα"), QStringLiteral("Склад Москва"),
                                    QStringLiteral("מחסן"), QStringLiteral("مستودع")}) {
            bool covered = true;
            for (const QChar c : text) {
                if (c.isSpace())
                    continue;
                bool found = false;
                for (const QString& family : font.families()) {
                    QFont f(family);
                    // QFontInfo reports the family actually resolved. If the system substitutes
                    // another family, the names differ and that family does not count.
                    if (QFontInfo(f).family() == family && QFontMetrics(f).inFont(c)) {
                        found = true;
                        break;
                    }
                }
                covered = covered && found;
            }
            QVERIFY2(covered, qPrintable(text));
        }
    }

    void valuesPrintInTheirFormats_data()
    {
        // The columns are the stored value, the layout's format, the column name, which helps
        // decide how a value without a format is shown, and the expected text.
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("shown");

        QTest::newRow("dd/MM/yyyy") << QVariant("2008-03-05") << "dd/MM/yyyy"
                                    << "issued_date"
                                    << "05/03/2008";
        QTest::newRow("MM/dd/yyyy") << QVariant("2008-03-05") << "MM/dd/yyyy"
                                    << "issued_date"
                                    << "03/05/2008";
        QTest::newRow("M/d/yyyy") << QVariant("2008-03-05") << "M/d/yyyy"
                                  << "req_date"
                                  << "3/5/2008";
        QTest::newRow("dd/MM/yy") << QVariant("2008-03-05") << "dd/MM/yy"
                                  << "invoice_date"
                                  << "05/03/08";
        // With no format, a date falls back to the workstation's form, dd/MM/yyyy, so 2008-03-05
        // prints as 05/03/2008.
        QTest::newRow("date, no format") << QVariant("2008-03-05") << ""
                                         << "req_date"
                                         << "05/03/2008";
        QTest::newRow("0.00") << QVariant(1234.5) << "0.00"
                              << "price"
                              << "1234.50";
        // Without a format a number keeps its shortest text, so 1234.5 stays 1234.5. A null prints
        // nothing even under "0.00", and text that is not a number is kept as typed.
        QTest::newRow("number, no format") << QVariant(1234.5) << ""
                                           << "price"
                                           << "1234.5";
        QTest::newRow("whole number") << QVariant(qint64(12)) << ""
                                      << "mrnno"
                                      << "12";
        QTest::newRow("Null prints nothing") << QVariant() << "0.00"
                                             << "amount"
                                             << "";
        QTest::newRow("typed text kept") << QVariant("about 1500") << ""
                                         << "approx"
                                         << "about 1500";
    }

    void valuesPrintInTheirFormats()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, format);
        QFETCH(QString, column);
        QFETCH(QString, shown);
        testing::Fixture f; // the workstation's date form (dd/MM/yyyy)
        QCOMPARE(formatValue(value, format, column), shown);
    }

    // Every date a document prints reads day first, whatever the layout.
    void everyLayoutPrintsDatesDayFirst()
    {
        // Each date field of the group and line sections is formatted with its own layout format
        // for 5 March 2008. A format that puts the month first, giving "03/05/...", is collected
        // as wrong.
        testing::Fixture f;
        const QStringList dates = {"issued_date", "req_date", "invoice_date", "rdate", "order_date"};
        QStringList wrong;
        for (const Layout& l : layouts())
            for (const Section* s : {&l.groupHeader, &l.line, &l.groupFooter})
                for (const Element& e : s->elements)
                    if (e.kind == ElementKind::Field && dates.contains(e.text, Qt::CaseInsensitive)) {
                        const QString shown = formatValue(QVariant("2008-03-05"), e.format, e.text);
                        if (!shown.startsWith(QLatin1String("05/03/")))
                            wrong << QStringLiteral("%1 %2: %3").arg(l.name, e.text, shown);
                    }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }

    // The receipt and transfer notes are headed by the name in the company's record; the
    // fixed name stands only where the record has none.
    void notesHeadedByTheCompanysName_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QVariantList>("params");
        QTest::newRow("fresh receipt") << 7 << QVariantList{11};
        QTest::newRow("FOC receipt") << 8 << QVariantList{11};
        QTest::newRow("SRN receipt") << 9 << QVariantList{21};
        QTest::newRow("fresh transfer") << 12 << QVariantList{31};
        QTest::newRow("FOC transfer") << 13 << QVariantList{31};
        QTest::newRow("SRN transfer") << 14 << QVariantList{31};
    }

    void notesHeadedByTheCompanysName()
    {
        QFETCH(int, command);
        QFETCH(QVariantList, params);
        testing::Fixture f;
        seedDocuments();
        // The fixed name must be matched exactly, including its double space.
        const QString fixedName = QStringLiteral("OPRAVI ZENTHOR  LTD");
        const Layout& l = *layoutForCommand(command);
        // This re-runs the command on each call, so it picks up the aboutus row as it stands at
        // that moment. It returns only the texts placed on the first page.
        auto firstPage = [&] {
            const ReportData data = DataEnvironment2::run(command, params);
            return pageTexts(data, paginate(l, data).at(0));
        };
        db::exec(QStringLiteral("UPDATE aboutus SET company_name = ?"), {QStringLiteral("Harbour Stores Ltd")});
        QStringList texts = firstPage();
        QVERIFY2(texts.contains(QStringLiteral("Harbour Stores Ltd")), qPrintable(texts.join('|')));
        QVERIFY(!texts.contains(fixedName));
        const QString path = f.database.dir() + QStringLiteral("/note.pdf");
        QString error;
        // Rendering to PDF with the record's name is also required to succeed for every one of
        // these notes.
        QVERIFY2(renderToPdf(command, params, path, &error), qPrintable(error));

        // An empty string and an SQL NULL both count as having no name, and each brings back the
        // fixed name.
        for (const QVariant& none : {QVariant(QString()), QVariant()}) {
            db::exec(QStringLiteral("UPDATE aboutus SET company_name = ?"), {none});
            texts = firstPage();
            QVERIFY2(texts.contains(fixedName), qPrintable(texts.join('|')));
        }
    }

    void pagesHeadOnceLinesRunOnFootAfterLastLine()
    {
        // The data is built by hand, with no database: one group of 60 single-field lines for
        // commands 1 and 2, which is enough to need at least three pages.
        for (int command : {1, 2}) {
            const Layout& l = *layoutForCommand(command);
            ReportData data;
            data.command = command;
            data.groups.resize(1);
            for (int i = 0; i < 60; ++i)
                data.groups[0].lines.push_back({{"item_code", QString::number(i)}});
            const std::vector<Page> pages = paginate(l, data);
            QVERIFY(pages.size() >= 3);

            int lines = 0, heads = 0, foots = 0, reportFoots = 0;
            for (std::size_t p = 0; p < pages.size(); ++p) {
                int pageFooters = 0;
                for (const Placed& at : pages[p].items) {
                    // Every placed section must end within the printable height of its page.
                    QVERIFY(at.top + at.section->height <= printableHeight(l));
                    if (at.section == &l.line)
                        ++lines;
                    if (at.section == &l.groupHeader) {
                        ++heads;
                        // The group header may appear only on the first page and the group footer
                        // only on the last. A report footer 4 units high or less is not counted,
                        // so only the RGP layout's footer counts.
                        QCOMPARE(p, std::size_t(0));
                    }
                    if (at.section == &l.groupFooter) {
                        ++foots;
                        QCOMPARE(p, pages.size() - 1);
                    }
                    if (at.section == &l.reportFooter && l.reportFooter.height > 4)
                        ++reportFoots;
                    if (at.section == &l.pageFooter)
                        ++pageFooters;
                }
                // The fresh NRGP signs every page.
                QCOMPARE(pageFooters, command == 1 ? 1 : 0);
            }
            QCOMPARE(lines, 60);
            QCOMPARE(heads, 1);
            QCOMPARE(foots, 1);
            QCOMPARE(reportFoots, command == 2 ? 1 : 0);
        }
    }

    void everyLayoutRendersToPdf_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QVariantList>("params");
        // Each data tag is the layout name that its command must use, DataReport15 to DataReport28
        // for commands 1 to 14. The test body checks the two agree.
        QTest::newRow("DataReport15") << 1 << QVariantList{"5", NRGP, NRGP};
        QTest::newRow("DataReport16") << 2 << QVariantList{5, RGP, RGP};
        QTest::newRow("DataReport17") << 3 << QVariantList{5, NRGP, NRGP};
        QTest::newRow("DataReport18") << 4 << QVariantList{5, RGP, RGP};
        QTest::newRow("DataReport19") << 5 << QVariantList{5, NRGP, NRGP};
        QTest::newRow("DataReport20") << 6 << QVariantList{5, RGP, RGP};
        QTest::newRow("DataReport21") << 7 << QVariantList{11};
        QTest::newRow("DataReport22") << 8 << QVariantList{11};
        QTest::newRow("DataReport23") << 9 << QVariantList{21};
        QTest::newRow("DataReport24") << 10 << QVariantList{6, NRGP, NRGP};
        QTest::newRow("DataReport25") << 11 << QVariantList{5, RGP, RGP};
        QTest::newRow("DataReport26") << 12 << QVariantList{31};
        QTest::newRow("DataReport27") << 13 << QVariantList{31};
        QTest::newRow("DataReport28") << 14 << QVariantList{31};
    }

    void everyLayoutRendersToPdf()
    {
        QFETCH(int, command);
        QFETCH(QVariantList, params);
        testing::Fixture f;
        seedDocuments();
        // A usable file is taken to be more than 1000 bytes long and to start with the PDF
        // signature.
        QCOMPARE(layoutForCommand(command)->name, QString::fromLatin1(QTest::currentDataTag()));
        const QString path = f.database.dir() + QStringLiteral("/doc.pdf");
        QString error;
        QVERIFY2(renderToPdf(command, params, path, &error), qPrintable(error));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.size() > 1000);
        QVERIFY(file.read(5) == "%PDF-");
    }

    // Receipt 13 has no lines, so rendering must fail, set an error text and leave no file behind.
    void renderToPdfRefusesDocumentWithoutLines()
    {
        testing::Fixture f;
        seedDocuments();
        const QString path = f.database.dir() + QStringLiteral("/none.pdf");
        QString error;
        QVERIFY(!renderToPdf(7, {13}, path, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!QFile::exists(path));
    }

    // --- The print sequence ---------------------------------------------------------

    void printDocumentOneReportAtATime()
    {
        testing::Fixture f;
        seedDocuments();
        // The calling window, held in the main window, closes with its frame.
        QMdiArea mainArea;
        auto* receiptWindow = new QWidget;
        QPointer<QMdiSubWindow> frame = mainArea.addSubWindow(receiptWindow);
        mainArea.show();
        frame->show();

        QVERIFY(PrintDocument(7, {11}, receiptWindow));
        // The flag reads "1" while a report is open and is empty otherwise. openReport returns
        // that report window.
        QCOMPARE(ReportOpenFlag(), QStringLiteral("1"));
        QVERIFY(openReport());
        QCOMPARE(openReport()->windowTitle(), QStringLiteral("FRESH_RECEIPT"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(frame.isNull());
        QVERIFY(mainArea.subWindowList().isEmpty());

        // While it is open every print is refused with the asking window's own text.
        QWidget gatePassSearch;
        gatePassSearch.show();
        QVERIFY(!PrintDocument(1, {"5", NRGP, NRGP}, &gatePassSearch));
        QCOMPARE(f.messages.last(), kGatePassReportOpen);
        QCOMPARE(f.messages.lastIcon(), ui::Icon::Information);
        QVERIFY(gatePassSearch.isVisible());
        QVERIFY(!PrintDocument(8, {11}, &gatePassSearch));
        QCOMPARE(f.messages.last(), kReceiptReportOpen);
        QCOMPARE(ReportOpenFlag(), QStringLiteral("1"));

        // Closing the report window ends it; the same print then succeeds.
        openReport()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(ReportOpenFlag().isEmpty());
        QVERIFY(!openReport());
        QVERIFY(PrintDocument(1, {"5", NRGP, NRGP}, &gatePassSearch));
        QCOMPARE(openReport()->windowTitle(), QStringLiteral("GATEPASS FREH"));
        // The two lines of pass 5 fit on one page.
        QCOMPARE(openReport()->pageCount(), 1);
    }

    void printDocumentFailureLeavesNothingOpen()
    {
        testing::Fixture f;
        seedDocuments();
        QWidget caller;
        caller.show();

        // The hook throws on any statement that names fresh_receipt_detail, so command 7 fails
        // after its header query. It is removed before the checks so that later statements run
        // normally.
        db::setStatementHook([](const QString& sql) {
            if (sql.contains(QLatin1String("fresh_receipt_detail")))
                throw db::Error("disk I/O error");
        });
        QVERIFY(!PrintDocument(7, {11}, &caller));
        db::setStatementHook({});
        // The database's own error text reaches the clerk under the Error icon. No flag or report
        // is left behind, and the caller is not closed.
        QCOMPARE(f.messages.lastIcon(), ui::Icon::Error);
        QVERIFY(f.messages.last().contains(QLatin1String("disk I/O error")));
        QVERIFY(ReportOpenFlag().isEmpty());
        QVERIFY(!openReport());
        QVERIFY(caller.isVisible());

        // A document without lines opens nothing either, and says so.
        f.messages.clear();
        QVERIFY(!PrintDocument(7, {13}, &caller));
        QCOMPARE(f.messages.lastIcon(), ui::Icon::Information);
        QVERIFY(ReportOpenFlag().isEmpty());
        QVERIFY(caller.isVisible());

        // And the next print works.
        QVERIFY(PrintDocument(7, {11}, &caller));
    }

    // install registers the printing services behind ui::documents(). Through them, print opens
    // the SRN receipt, and a transfer-note print is refused with the gate-pass text while that
    // report is open.
    void installedServicesPrintAndOpenSearch()
    {
        testing::Fixture f;
        seedDocuments();
        install();
        QVERIFY(ui::documents().print(9, {21}, nullptr));
        QCOMPARE(openReport()->windowTitle(), QStringLiteral("SRNRECEIPT"));
        QVERIFY(!ui::documents().print(12, {31}, nullptr));
        QCOMPARE(f.messages.last(), kGatePassReportOpen);
        openReport()->close();

        // openSearch with "Form16" opens the transfer search. Its tab and type label follow the
        // kind and pass type asked for.
        ui::documents().openSearch({"Form16", ui::StockKind::Srn, ui::PassType::Rgp, {}});
        Form16* w = nullptr;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* s = qobject_cast<Form16*>(t))
                w = s;
        QVERIFY(w && w->isVisible());
        QCOMPARE(child<QTabWidget>(w, "SSTab1")->tabText(0), QStringLiteral("&SRN"));
        QCOMPARE(child<QLabel>(w, "Label4")->text(), RGP);
        // Resetting the services keeps the installed printing functions from carrying over into
        // later tests.
        ui::documents() = {};
    }

    void reportWindowSavesPdfWhereTheClerkChooses()
    {
        testing::Fixture f;
        seedDocuments();
        QVERIFY(PrintDocument(12, {31}, nullptr));
        const QString path = f.database.dir() + QStringLiteral("/stn");
        // The queued answer stands in for the name typed into the save dialog. A name with no
        // ending gets ".pdf", so "stn" is saved as stn.pdf.
        f.messages.answer(path);
        click(child<QPushButton>(openReport(), "SaveAsPdf"));
        QFile file(path + QStringLiteral(".pdf"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.read(5) == "%PDF-");

        // A file that cannot be written is reported.
        f.messages.answer(f.database.dir() + QStringLiteral("/no/such/folder/x.pdf"));
        click(child<QPushButton>(openReport(), "SaveAsPdf"));
        QCOMPARE(f.messages.lastIcon(), ui::Icon::Error);

        // A name with another ending gets ".pdf" too.
        f.messages.answer(f.database.dir() + QStringLiteral("/stn.db"));
        click(child<QPushButton>(openReport(), "SaveAsPdf"));
        QVERIFY(QFile::exists(f.database.dir() + QStringLiteral("/stn.db.pdf")));
        QVERIFY(!QFile::exists(f.database.dir() + QStringLiteral("/stn.db")));

        // The database's own file, by its name or through a link, is refused untouched.
        const QByteArray before = [&] {
            QFile db(f.database.path());
            return db.open(QIODevice::ReadOnly) ? db.readAll() : QByteArray();
        }();
        const QString link = f.database.dir() + QStringLiteral("/report.pdf");
        QVERIFY(QFile::link(f.database.path(), link));
        f.messages.clear();
        // Choosing the database's own name becomes name + ".pdf", which is a different file, so
        // the save goes ahead silently.
        f.messages.answer(f.database.path());
        click(child<QPushButton>(openReport(), "SaveAsPdf"));
        QVERIFY(f.messages.shown.isEmpty());
        QVERIFY(QFile::exists(f.database.path() + QStringLiteral(".pdf")));
        // The symbolic link already ends in .pdf, so nothing is appended. It is refused because it
        // leads to the database, and the message names the link.
        f.messages.answer(link);
        click(child<QPushButton>(openReport(), "SaveAsPdf"));
        QCOMPARE(f.messages.shown.size(), 1);
        QCOMPARE(f.messages.lastIcon(), ui::Icon::Error);
        QCOMPARE(f.messages.last(), QStringLiteral("The PDF file cannot be written over the database:\n") + link);
        const QString hardLink = f.database.dir() + QStringLiteral("/hard.pdf");
        // A hard link has its own name but is the same file as the database, so refusing it needs
        // a check on the file itself, not on its path. The same message follows.
        std::filesystem::create_hard_link(f.database.path().toStdString(), hardLink.toStdString());
        f.messages.answer(hardLink);
        click(child<QPushButton>(openReport(), "SaveAsPdf"));
        QCOMPARE(f.messages.shown.size(), 2);
        QCOMPARE(f.messages.last(), ui::msg::notOverDatabase("PDF file", hardLink));
        QFile db(f.database.path());
        QVERIFY(db.open(QIODevice::ReadOnly));
        QCOMPARE(db.readAll(), before);

        // Its own Close ends the report, so another may be printed.
        click(child<QPushButton>(openReport(), "Close"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!openReport());
        QVERIFY(PrintDocument(12, {31}, nullptr));
        openReport()->close();
    }

    // A save that fails part way (the file may not grow past 2 KB here, as on a full disk)
    // says so and leaves the earlier file of the name as it was, with nothing beside it;
    // with room again the document replaces it whole.
    void reportWindowSavesPdfWholeOrNotAtAll()
    {
        testing::Fixture f;
        seedDocuments();
        QVERIFY(PrintDocument(12, {31}, nullptr));
        const QString path = f.database.dir() + QStringLiteral("/stn.pdf");
        auto contents = [&] {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        {
            QFile earlier(path);
            QVERIFY(earlier.open(QIODevice::WriteOnly));
            earlier.write("earlier");
        }
        // The folder listing is taken before the save, so any temporary file left beside the PDF
        // would show up as a difference.
        const QStringList files = QDir(f.database.dir()).entryList(QDir::Files | QDir::Hidden);
        f.messages.answer(path);
        {
            // The limit lasts only for this scope. Writes past 2048 bytes fail with EFBIG, as on a
            // full disk.
            testing::FileSizeLimit full(2048);
            click(child<QPushButton>(openReport(), "SaveAsPdf"));
        }
        // Exactly one message must appear, giving the EFBIG reason. The earlier file keeps its
        // contents and no other file appears.
        QCOMPARE(f.messages.texts(),
                 QStringList{ui::msg::fileNotWritten("PDF file", path, ui::msg::writeFailureReason(EFBIG))});
        QCOMPARE(f.messages.lastIcon(), ui::Icon::Error);
        QCOMPARE(contents(), QByteArray("earlier"));
        QCOMPARE(QDir(f.database.dir()).entryList(QDir::Files | QDir::Hidden), files);

        f.messages.clear();
        f.messages.answer(path);
        // With no limit, the same name is replaced by the whole document. The folder still holds
        // the same set of names.
        click(child<QPushButton>(openReport(), "SaveAsPdf"));
        QVERIFY2(f.messages.shown.isEmpty(), qPrintable(f.messages.texts().join('|')));
        QVERIFY(contents().startsWith("%PDF-"));
        QCOMPARE(QDir(f.database.dir()).entryList(QDir::Files | QDir::Hidden), files);
        openReport()->close();
    }

    // In a folder where the clerk may not make files, a PDF still replaces a file of the
    // folder that the clerk may write (written over in place); a new name there is
    // refused in the program's words, and the database, by a link in that folder, stays
    // refused untouched.
    void reportWindowReplacesAPdfInAFolderThatTakesNoNewFile()
    {
        testing::Fixture f;
        seedDocuments();
        QVERIFY(PrintDocument(12, {31}, nullptr));
        const QString folder = f.database.dir() + QStringLiteral("/shared");
        QVERIFY(QDir().mkdir(folder));
        const QString path = folder + QStringLiteral("/stn.pdf");
        const QString link = folder + QStringLiteral("/db.pdf");
        const auto contents = [](const QString& name) {
            QFile file(name);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        {
            QFile earlier(path);
            QVERIFY(earlier.open(QIODevice::WriteOnly));
            earlier.write("earlier");
        }
        std::filesystem::create_hard_link(f.database.path().toStdString(), link.toStdString());
        const QByteArray database = contents(f.database.path());
        const QFileDevice::Permissions open = QFile::permissions(folder);
        // The folder becomes read and search only for everyone. No entry can be made in it, but
        // the existing stn.pdf can still be written in place.
        QVERIFY(QFile::setPermissions(folder,
                                      QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                          | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther));
        // If a QVERIFY returns early, the guard gives the folder back its permissions so the
        // fixture can remove it. On success it is dismissed and the permissions are restored with
        // a check.
        auto reopen = qScopeGuard([&] { QFile::setPermissions(folder, open); });
        {
            // Running as root would otherwise let the writes through. If the probe can still
            // create a file, permissions are not enforced here and the test is skipped.
            FolderPermissionsHeld held;
            QFile probe(folder + QStringLiteral("/probe"));
            if (probe.open(QIODevice::WriteOnly)) {
                probe.remove();
                QSKIP("folder permissions are not kept here");
            }
            f.messages.answer(path);
            // The existing file is written over in place, because no temporary file can be created
            // beside it, and no message appears.
            click(child<QPushButton>(openReport(), "SaveAsPdf"));
            QVERIFY2(f.messages.shown.isEmpty(), qPrintable(f.messages.texts().join('|')));
            QVERIFY(contents(path).startsWith("%PDF-"));

            // A new name needs a new entry in the folder, so it is refused with the EACCES reason.
            const QString fresh = folder + QStringLiteral("/new.pdf");
            f.messages.answer(fresh);
            click(child<QPushButton>(openReport(), "SaveAsPdf"));
            QCOMPARE(f.messages.texts(),
                     QStringList{ui::msg::fileNotWritten("PDF file", fresh, ui::msg::writeFailureReason(EACCES))});

            f.messages.clear();
            // db.pdf is a hard link to the database made inside the locked folder, and it is still
            // refused as the database.
            f.messages.answer(link);
            click(child<QPushButton>(openReport(), "SaveAsPdf"));
            QCOMPARE(f.messages.texts(), QStringList{ui::msg::notOverDatabase("PDF file", link)});
        }
        reopen.dismiss();
        QVERIFY(QFile::setPermissions(folder, open));
        QCOMPARE(contents(f.database.path()), database);
        // Only the link and the replaced PDF remain. There is no probe, no new.pdf and no
        // temporary file.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), (QStringList{"db.pdf", "stn.pdf"}));
        openReport()->close();
    }

    // --- Gate-pass search -------------------------------------------------------------

    void gatePassSearchFindsByNumberOfItsKindAndType()
    {
        testing::Fixture f;
        seedDocuments();
        // Opening the search disables the main window once. It will be enabled again only when the
        // window closes.
        auto* w = static_cast<Form7*>(openSearch({"Form7", ui::StockKind::Fresh, ui::PassType::Rgp, {}}));
        QCOMPARE(m_shell.enabled, QList<bool>{false});

        // Label10 is the Find link. Fresh RGPs numbered 5 give exactly the East yard pass dated 7
        // March.
        type(child<QLineEdit>(w, "Text1"), "5");
        click(child<LinkLabel>(w, "Label10"));
        QCOMPARE(child<ui::ListView>(w, "ListView1")->rowTexts(0),
                 (QStringList{"5", "07/03/2008", "S-EAST", "East yard"}));
        QCOMPARE(child<ui::ListView>(w, "ListView1")->count(), 1);

        // 6 exists only as an NRGP: not found among RGPs, by Find or Enter.
        type(child<QLineEdit>(w, "Text1"), "6");
        click(child<LinkLabel>(w, "Label10"));
        QCOMPARE(child<ui::ListView>(w, "ListView1")->count(), 0);
        QCOMPARE(f.messages.last(), QStringLiteral("NRGP/RGP No. Not Found"));
        QCOMPARE(f.messages.lastIcon(), ui::Icon::Information);

        // A number followed by letters searches the number; an empty box says nothing.
        type(child<QLineEdit>(w, "Text1"), "5 abc");
        QTest::keyClick(child<QLineEdit>(w, "Text1"), Qt::Key_Return);
        QCOMPARE(column(child<ui::ListView>(w, "ListView1"), 0), QStringList{"5"});
        f.messages.clear();
        type(child<QLineEdit>(w, "Text1"), "   ");
        click(child<LinkLabel>(w, "Label10"));
        QCOMPARE(child<ui::ListView>(w, "ListView1")->count(), 0);
        QVERIFY(f.messages.shown.isEmpty());
    }

    // For SRN the two entries give different texts: Find says "NRGP No. Not Found" and Enter says
    // "NRGP/RGP No. Not Found".
    void gatePassSearchSrnNotFoundTextsDifferForFindAndEnter()
    {
        testing::Fixture f;
        seedDocuments();
        auto* w = static_cast<Form7*>(openSearch({"Form7", ui::StockKind::Srn, ui::PassType::Nrgp, {}}));
        type(child<QLineEdit>(w, "Text1"), "99");
        click(child<LinkLabel>(w, "Label10"));
        QCOMPARE(f.messages.last(), QStringLiteral("NRGP No. Not Found"));
        QTest::keyClick(child<QLineEdit>(w, "Text1"), Qt::Key_Return);
        QCOMPARE(f.messages.last(), QStringLiteral("NRGP/RGP No. Not Found"));
    }

    // Check1 switches to a date range, clearing and disabling the number box. From 5 to 9 March,
    // the FOC NRGPs 5 and 6 are listed, both ends included. RGP 5 of 7 March is left out by type.
    void gatePassSearchPeriodWiseListsTheRangeInclusive()
    {
        testing::Fixture f;
        seedDocuments();
        auto* w = static_cast<Form7*>(openSearch({"Form7", ui::StockKind::Foc, ui::PassType::Nrgp, {}}));
        type(child<QLineEdit>(w, "Text1"), "5");
        click(child<QCheckBox>(w, "Check1"));
        QVERIFY(child<QLineEdit>(w, "Text1")->text().isEmpty());
        QVERIFY(!child<QLineEdit>(w, "Text1")->isEnabled());

        child<ui::DatePicker>(w, "DTPicker2")->setDate(QDate(2008, 3, 5));
        child<ui::DatePicker>(w, "DTPicker3")->setDate(QDate(2008, 3, 9));
        click(child<LinkLabel>(w, "Label10"));
        // NRGPs only, both ends included.
        QCOMPARE(column(child<ui::ListView>(w, "ListView1"), 0), (QStringList{"5", "6"}));

        // A range backwards lists nothing and says nothing.
        f.messages.clear();
        child<ui::DatePicker>(w, "DTPicker2")->setDate(QDate(2008, 3, 10));
        click(child<LinkLabel>(w, "Label10"));
        QCOMPARE(child<ui::ListView>(w, "ListView1")->count(), 0);
        QVERIFY(f.messages.shown.isEmpty());

        // A date typed and not left is taken by Find (which takes no focus); one that is
        // no date is refused and nothing is listed.
        auto typeDate = [w](ui::DatePicker* box, const QString& keys) {
            QVERIFY(QTest::qWaitForWindowActive(box->window()));
            // The clerk clicks into the other picker, then into this one.
            QTest::mouseClick(child<ui::DatePicker>(w, "DTPicker3"), Qt::LeftButton);
            QTest::mouseClick(box, Qt::LeftButton);
            QLineEdit* text = box;
            QTRY_COMPARE(text->selectedText(), text->text());
            QTest::keyClicks(box, keys);
        };
        // The typed 6 March has not been committed by leaving the box, yet Find uses it, giving a
        // range of 6 to 9 March, so only pass 6 is listed.
        typeDate(child<ui::DatePicker>(w, "DTPicker2"), QStringLiteral("06/03/2008"));
        click(child<LinkLabel>(w, "Label10"));
        QCOMPARE(column(child<ui::ListView>(w, "ListView1"), 0), QStringList{"6"});
        // 31/02/2008 is no date. A single message appears, the list is emptied, the picker keeps
        // its last valid date and focus is sent back to it.
        typeDate(child<ui::DatePicker>(w, "DTPicker2"), QStringLiteral("31/02/2008"));
        click(child<LinkLabel>(w, "Label10"));
        QCOMPARE(f.messages.texts(), QStringList{"Please Fill Correct Date"});
        QCOMPARE(child<ui::ListView>(w, "ListView1")->count(), 0);
        QCOMPARE(child<ui::DatePicker>(w, "DTPicker2")->date(), QDate(2008, 3, 6));
        // The clerk puts the date right before going on.
        QTRY_VERIFY(child<ui::DatePicker>(w, "DTPicker2")->hasFocus());
        // A valid date is typed back in so the picker is not left holding invalid text for the
        // rest of the test.
        child<ui::DatePicker>(w, "DTPicker2")->selectAll();
        QTest::keyClicks(child<ui::DatePicker>(w, "DTPicker2"), QStringLiteral("06/03/2008"));

        // Unchecking the range switch enables the number box again.
        click(child<QCheckBox>(w, "Check1"));
        QVERIFY(child<QLineEdit>(w, "Text1")->isEnabled());
    }

    // The columns are the stock kind, the pass type, the number typed and the report caption
    // expected. Only fresh passes with an approx value take the approx layouts; FOC NRGP 6 has one
    // and still gets its usual layout.
    void gatePassSearchPrintChoosesLayoutByTypeAndApproxValue_data()
    {
        using ui::PassType;
        using ui::StockKind;
        QTest::addColumn<StockKind>("kind");
        QTest::addColumn<PassType>("gatePassType");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("caption");
        QTest::newRow("fresh NRGP") << StockKind::Fresh << PassType::Nrgp << "5"
                                    << "GATEPASS FREH";
        QTest::newRow("fresh NRGP with value") << StockKind::Fresh << PassType::Nrgp << "6"
                                               << "APP_FRESH";
        QTest::newRow("fresh RGP with value") << StockKind::Fresh << PassType::Rgp << "5"
                                              << "aPP_FRESH_RGP";
        QTest::newRow("SRN RGP") << StockKind::Srn << PassType::Rgp << "5"
                                 << "GATEPASS SRN RGP";
        QTest::newRow("FOC NRGP") << StockKind::Foc << PassType::Nrgp << "6"
                                  << "GATEPASS FOC";
    }

    void gatePassSearchPrintChoosesLayoutByTypeAndApproxValue()
    {
        QFETCH(ui::StockKind, kind);
        QFETCH(ui::PassType, gatePassType);
        QFETCH(QString, number);
        QFETCH(QString, caption);
        testing::Fixture f;
        seedDocuments();
        // Label6 is the Print link. The QPointer shows that the search window is deleted after
        // printing and that the main window was enabled again.
        QPointer<SearchWindow> w = static_cast<SearchWindow*>(openSearch({"Form7", kind, gatePassType, {}}));
        type(child<QLineEdit>(w, "Text1"), number);
        QTest::keyClick(child<QLineEdit>(w, "Text1"), Qt::Key_Return);
        click(child<LinkLabel>(w, "Label6"));
        QVERIFY(openReport());
        QCOMPARE(openReport()->windowTitle(), caption);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(w.isNull()); // the search window closed and the main window is enabled again
        QCOMPARE(m_shell.enabled, (QList<bool>{false, true}));
    }

    void gatePassSearchApproxValueTest_data()
    {
        // Null, empty and the exact text "Null" mean there is no value. A blank or the lowercase
        // "null" counts as a value.
        QTest::addColumn<QVariant>("approx");
        QTest::addColumn<bool>("present");
        QTest::newRow("Null") << QVariant() << false;
        QTest::newRow("empty") << QVariant("") << false;
        QTest::newRow("the text Null") << QVariant("Null") << false;
        QTest::newRow("blanks") << QVariant(" ") << true;
        QTest::newRow("small null") << QVariant("null") << true;
        QTest::newRow("amount") << QVariant("1500") << true;
    }

    void gatePassSearchApproxValueTest()
    {
        QFETCH(QVariant, approx);
        QFETCH(bool, present);
        testing::Fixture f;
        // Pass 8 exists only as an NRGP, so asking for an RGP 8 is false whatever approx holds.
        put("fresh_issued", {{"nrgp_no", 8}, {"type", NRGP}, {"approx", approx}});
        QCOMPARE(search::hasApproxValue(8, NRGP), present);
        QVERIFY(!search::hasApproxValue(8, RGP));
    }

    void searchWindowsPrintRefusals()
    {
        testing::Fixture f;
        seedDocuments();
        // Printing with neither a number nor a date asks for one.
        auto* w = static_cast<Form7*>(openSearch({"Form7", ui::StockKind::Fresh, ui::PassType::Nrgp, {}}));
        click(child<LinkLabel>(w, "Label6"));
        QCOMPARE(f.messages.last(), QStringLiteral("PLEASE FILL NRGP/RGP NO OR SELECT DATE"));

        // While another report is open the window stays, with its list.
        QVERIFY(PrintDocument(7, {11}, nullptr));
        type(child<QLineEdit>(w, "Text1"), "5");
        click(child<LinkLabel>(w, "Label10"));
        click(child<LinkLabel>(w, "Label6"));
        QCOMPARE(f.messages.last(), kGatePassReportOpen);
        QVERIFY(w->isVisible());
        QCOMPARE(child<ui::ListView>(w, "ListView1")->count(), 1);
        openReport()->close();
        click(child<LinkLabel>(w, "Label6"));
        QCOMPARE(openReport()->windowTitle(), QStringLiteral("GATEPASS FREH"));
    }

    // --- Receipt search and labels ------------------------------------------------------

    void receiptSearchFindsByNumberAndRange()
    {
        testing::Fixture f;
        seedDocuments();
        // The fourth open parameter becomes the number caption. Find shows the invoice in column
        // 4, while Enter leaves that column blank.
        auto* w = static_cast<Form8*>(openSearch({"Form8", ui::StockKind::Fresh, std::nullopt, "MRN No."}));
        QCOMPARE(child<QLabel>(w, "Label2_1")->text(), QStringLiteral("MRN No."));

        // Find shows the invoice number, Enter does not.
        type(child<QLineEdit>(w, "Text1"), "11");
        click(child<LinkLabel>(w, "Label10"));
        QCOMPARE(child<ui::ListView>(w, "ListView1")->rowTexts(0),
                 (QStringList{"11", "05/03/2008", "Acme", "Acme Street", "INV-11", ""}));
        QTest::keyClick(child<QLineEdit>(w, "Text1"), Qt::Key_Return);
        QCOMPARE(child<ui::ListView>(w, "ListView1")->text(0, 4), QString());

        // Receipts 11 and 12 fall from 5 to 9 March, and 13, dated the 10th, does not. Find over a
        // range fills in the invoice too.
        click(child<QCheckBox>(w, "Check1"));
        child<ui::DatePicker>(w, "DTPicker2")->setDate(QDate(2008, 3, 5));
        child<ui::DatePicker>(w, "DTPicker3")->setDate(QDate(2008, 3, 9));
        click(child<LinkLabel>(w, "Label10"));
        QCOMPARE(column(child<ui::ListView>(w, "ListView1"), 0), (QStringList{"11", "12"}));
        QCOMPARE(child<ui::ListView>(w, "ListView1")->text(0, 4), QStringLiteral("INV-11"));
    }

    void receiptSearchKindsAndNotFound_data()
    {
        // An empty entry means nothing may be listed and notFound is the last message.
        QTest::addColumn<ui::StockKind>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("entry");
        QTest::addColumn<QString>("notFound");
        QTest::newRow("FOC") << ui::StockKind::Foc << "11" << QStringList{"11", "06/03/2008", "Gift Co", "", "", ""}
                             << "";
        QTest::newRow("FOC only in fresh") << ui::StockKind::Foc << "12" << QStringList{} << "MRN No. Not Found";
        QTest::newRow("SRN shows site") << ui::StockKind::Srn << "21"
                                        << QStringList{"21", "05/03/2008", "S-NORTH", "North yard", "", ""} << "";
        // "21.5" rounds half to even, to 22, which is the S-EAST receipt that has no site name.
        QTest::newRow("SRN rounds half to even")
            << ui::StockKind::Srn << "21.5" << QStringList{"22", "08/03/2008", "S-EAST", "", "", ""} << "";
        QTest::newRow("SRN not found") << ui::StockKind::Srn << "11" << QStringList{} << "SRN No. Not Found";
    }

    void receiptSearchKindsAndNotFound()
    {
        QFETCH(ui::StockKind, kind);
        QFETCH(QString, typed);
        QFETCH(QStringList, entry);
        QFETCH(QString, notFound);
        testing::Fixture f;
        seedDocuments();
        auto* w = static_cast<Form8*>(openSearch({"Form8", kind, std::nullopt, {}}));
        type(child<QLineEdit>(w, "Text1"), typed);
        click(child<LinkLabel>(w, "Label10"));
        if (entry.isEmpty()) {
            QCOMPARE(child<ui::ListView>(w, "ListView1")->count(), 0);
            QCOMPARE(f.messages.last(), notFound);
        } else {
            QCOMPARE(child<ui::ListView>(w, "ListView1")->rowTexts(0), entry);
        }
    }

    void receiptSearchPrintsTheChosenReceipt()
    {
        testing::Fixture f;
        seedDocuments();
        // Print asks for a number or date first. After FOC receipt 11 is found, printing opens its
        // report with line F1 and deletes the search window.
        QPointer<Form8> w = static_cast<Form8*>(openSearch({"Form8", ui::StockKind::Foc, std::nullopt, {}}));
        click(child<LinkLabel>(w, "Label6"));
        QCOMPARE(f.messages.last(), QStringLiteral("PLEASE FILL MRN/SRN NO OR SELECT DATE"));
        type(child<QLineEdit>(w, "Text1"), "11");
        click(child<LinkLabel>(w, "Label10"));
        click(child<LinkLabel>(w, "Label6"));
        QCOMPARE(openReport()->windowTitle(), QStringLiteral("foc receipt report"));
        QCOMPARE(itemCodes(openReport()->data().groups[0]), QStringList{"F1"});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(w.isNull());
    }

    void labelCountFromTypedQuantity_data()
    {
        QTest::addColumn<QString>("qty");
        QTest::addColumn<qint64>("labels");
        // The typed quantity rounds half to even, so 2.5 gives 2 and 3.5 gives 4. Empty, zero,
        // negative or non-numeric input gives one label.
        QTest::newRow("3") << "3" << qint64(3);
        QTest::newRow("2.5 to even") << "2.5" << qint64(2);
        QTest::newRow("3.5 to even") << "3.5" << qint64(4);
        QTest::newRow("1.4") << "1.4" << qint64(1);
        QTest::newRow("empty") << "" << qint64(1);
        QTest::newRow("zero") << "0" << qint64(1);
        QTest::newRow("negative") << "-2" << qint64(1);
        QTest::newRow("letters") << "abc" << qint64(1);
    }

    void labelCountFromTypedQuantity()
    {
        QFETCH(QString, qty);
        QFETCH(qint64, labels);
        QCOMPARE(search::labelCount(qty), labels);
    }

    void labelListAsksBeforeWritingAndReplacesOnlyOnYes()
    {
        testing::Fixture f;
        seedDocuments();
        // A row already in the label table, which a print must replace only when confirmed.
        put("label", {{"label_doc_no", "earlier"}});

        // Each call opens a new fresh receipt search and lists receipts 11 and 12. It sets 2
        // labels for row 0 through the double-click prompt; a blank answer leaves row 1 as it was,
        // and a later answer of 1 sets it. With the label switch on, both rows are then selected.
        auto listTwoReceipts = [&]() {
            auto* w = static_cast<Form8*>(openSearch({"Form8", ui::StockKind::Fresh, std::nullopt, {}}));
            click(child<QCheckBox>(w, "Check1"));
            child<ui::DatePicker>(w, "DTPicker2")->setDate(QDate(2008, 3, 5));
            child<ui::DatePicker>(w, "DTPicker3")->setDate(QDate(2008, 3, 9));
            click(child<LinkLabel>(w, "Label10"));
            // Quantities by double-click: 2 labels for MRN 11, a blank answer changes nothing.
            f.messages.answer(QStringLiteral("2"));
            doubleClickRow(child<ui::ListView>(w, "ListView1"), 0);
            f.messages.answer(QStringLiteral("  "));
            doubleClickRow(child<ui::ListView>(w, "ListView1"), 1);
            f.messages.answer(QStringLiteral("1"));
            doubleClickRow(child<ui::ListView>(w, "ListView1"), 1);
            child<QCheckBox>(w, "Check2")->setChecked(true); // the hidden "Print Label" switch
            child<ui::ListView>(w, "ListView1")->clearSelection();
            clickRow(child<ui::ListView>(w, "ListView1"), 0);
            clickRow(child<ui::ListView>(w, "ListView1"), 1);
            return QPointer<Form8>(w);
        };

        // No: nothing is written and what was there stays.
        QPointer<Form8> w = listTwoReceipts();
        // With the switch on, the label link Label4 is shown and the Print link Label6 is hidden.
        QVERIFY(child<LinkLabel>(w, "Label4")->isVisible());
        QVERIFY(!child<LinkLabel>(w, "Label6")->isVisible());
        QCOMPARE(child<ui::ListView>(w, "ListView1")->text(0, Form8::kQtyColumn), QStringLiteral("2"));
        QCOMPARE(child<ui::ListView>(w, "ListView1")->text(1, Form8::kQtyColumn), QStringLiteral("1"));
        // On No, the Yes/No question is asked and the table keeps its single row. The window still
        // closes and is deleted.
        f.messages.answer(false);
        click(child<LinkLabel>(w, "Label4"));
        QCOMPARE(f.messages.shown.last().text, QStringLiteral("R U sure to print the label ?"));
        QCOMPARE(f.messages.shown.last().buttons, ui::Buttons::YesNo);
        QCOMPARE(testing::count("label"), 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(w.isNull());

        // A failure part-way leaves the table as it was; the window stays.
        w = listTwoReceipts();
        // The hook throws on the second label INSERT. The table must come back to its old
        // contents, so the write runs as a single unit. The window stays open.
        int inserts = 0;
        db::setStatementHook([&](const QString& sql) {
            if (sql.startsWith(QLatin1String("INSERT INTO label")) && ++inserts == 2)
                throw db::Error("disk full");
        });
        f.messages.answer(true);
        click(child<LinkLabel>(w, "Label4"));
        db::setStatementHook({});
        QCOMPARE(f.messages.lastIcon(), ui::Icon::Error);
        QCOMPARE(testing::value("SELECT group_concat(label_doc_no) FROM label").toString(), QStringLiteral("earlier"));
        QVERIFY(w->isVisible());

        // Yes: the table holds this print's labels, in list order.
        f.messages.answer(true);
        click(child<LinkLabel>(w, "Label4"));
        // In SQLite, || with a NULL gives NULL, and group_concat skips NULLs. "12//09/03/2008"
        // therefore shows that receipt 12's missing invoice is stored as empty text.
        QCOMPARE(
            testing::value("SELECT group_concat(label_doc_no || '/' || label_invoice_no || '/' || label_rdate, ' ') "
                           "FROM label")
                .toString(),
            QStringLiteral("11/INV-11/05/03/2008 11/INV-11/05/03/2008 12//09/03/2008"));
        // Every queued dialog answer must have been used.
        QVERIFY(f.messages.unanswered.isEmpty());
    }

    void labelList_emptyListAndOversizedQuantity()
    {
        testing::Fixture f;
        seedDocuments();
        auto* w = static_cast<Form8*>(openSearch({"Form8", ui::StockKind::Fresh, std::nullopt, {}}));
        child<QCheckBox>(w, "Check2")->setChecked(true);
        // Printing labels with an empty list says there are no records.
        click(child<LinkLabel>(w, "Label4"));
        QCOMPARE(f.messages.last(), QStringLiteral("NO Record Present"));

        type(child<QLineEdit>(w, "Text1"), "11");
        click(child<LinkLabel>(w, "Label10"));
        // 40000 labels is more than 32767. The refusal names that limit, writes no rows and keeps
        // the window open.
        f.messages.answer(QStringLiteral("40000"));
        doubleClickRow(child<ui::ListView>(w, "ListView1"), 0);
        child<ui::ListView>(w, "ListView1")->selectRow(0);
        click(child<LinkLabel>(w, "Label4"));
        QVERIFY(f.messages.last().contains(QLatin1String("32767")));
        QCOMPARE(testing::count("label"), 0);
        QVERIFY(w->isVisible());
    }

    // --- Transfer note search -----------------------------------------------------------

    void transferSearch_findsAnyTypeAndPrints()
    {
        testing::Fixture f;
        seedDocuments();
        // The window is opened for NRGP, but transfer search has no type filter, so the SRN note
        // 31, an RGP, is still found.
        QPointer<Form16> w = static_cast<Form16*>(openSearch({"Form16", ui::StockKind::Srn, ui::PassType::Nrgp, {}}));
        // The SRN note is an RGP; the window has no type filter.
        type(child<QLineEdit>(w, "Text1"), "31");
        QTest::keyClick(child<QLineEdit>(w, "Text1"), Qt::Key_Return);
        QCOMPARE(child<ui::ListView>(w, "ListView1")->rowTexts(0),
                 (QStringList{"31", "05/03/2008", "S-SRN", "srn site"}));

        type(child<QLineEdit>(w, "Text1"), "33");
        click(child<LinkLabel>(w, "Label10"));
        QCOMPARE(f.messages.last(), QStringLiteral("STN No. Not Found"));

        // From 1 March to 1 April, note 32 of 1 April is included. Printing the second row opens
        // the SRN note with its single line and closes the search.
        click(child<QCheckBox>(w, "Check1"));
        child<ui::DatePicker>(w, "DTPicker2")->setDate(QDate(2008, 3, 1));
        child<ui::DatePicker>(w, "DTPicker3")->setDate(QDate(2008, 4, 1));
        click(child<LinkLabel>(w, "Label10"));
        QCOMPARE(column(child<ui::ListView>(w, "ListView1"), 0), (QStringList{"31", "32"}));
        clickRow(child<ui::ListView>(w, "ListView1"), 1);
        click(child<LinkLabel>(w, "Label6"));
        QCOMPARE(openReport()->windowTitle(), QStringLiteral("STN(SRN)"));
        QCOMPARE(itemCodes(openReport()->data().groups[0]), QStringList{"srn-U1"});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(w.isNull());
    }

private:
    // One fake shell serves the whole test object and is installed afresh by init.
    FakeShell m_shell;
};

// QTEST_MAIN creates the QApplication that the widgets need and runs every test slot in turn.
QTEST_MAIN(PrintingTest)
#include "printing_test.moc"
