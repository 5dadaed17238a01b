// The boxes a site pick fills that the clerk cannot type into (locked, or hidden) follow
// the site id in the site box, whether it was picked from the list or typed, in every
// window that has such boxes, driven from the main window's menu as a clerk drives it.
// Every case runs on a fresh database file.

#include "data/schema.h"
#include "data/sql.h"
#include "data/values.h"
#include "issues/fresh_issue_window.h"
#include "issues/gate_pass_kind.h"
#include "tests/common/clerk_driver.h"
#include "tests/common/test_support.h"
#include "tests/issues/gate_pass_fixtures.h"
#include "tests/issues/gate_pass_window_driver.h"
#include "tests/transfers/transfer_fixtures.h"
#include "transfers/transfer_kind.h"
#include "ui/flexgrid.h"
#include "ui/listview.h"

#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QTest>

#include <functional>

using gate_pass_driver::click;
using gate_pass_driver::get;

namespace {

// The FOC transfer note: its Transfer By site's name and address are locked. Site A's
// gate pass holds the line the note moves; B receives it; C sent nothing.
void seedFocNote()
{
    const transfers::TransferKind& k = transfers::focTransfer();
    fixtures::gatePass(k, 5, fixtures::kNrgp, QStringLiteral("A"));
    fixtures::gatePass(k, 9, fixtures::kNrgp, QStringLiteral("B"));
    fixtures::gatePass(k, 7, fixtures::kNrgp, QStringLiteral("C"));
    fixtures::issuedLine(k, 5, fixtures::kNrgp, QStringLiteral("CBL"), 10);
}

void completeFocNote(QWidget* w)
{
    QTest::keyClicks(get<QLineEdit>(w, "Text11"), "1"); // the first note
    testing::pickFromList(get<QComboBox>(w, "Combo5"), "B");
    get<QLineEdit>(w, "Text19")->setFocus(Qt::TabFocusReason); // the issue date takes today's
    auto* g = get<ui::FlexGrid>(w, "MSFlexGrid1");
    testing::typeCell(g, 1, 0, "CBL");
    testing::typeCell(g, 1, 1, "CBL DESC");
    gate_pass_driver::pickLot(g, get<ui::ListView>(w, "ListView1"), 1, 2, 0);
}

// The fresh gate pass: the site's contact person and number are hidden.
void seedFreshPass()
{
    testing::insertRow("aboutus", {"QUARVEL STORES", "1 Mill Road"});
    testing::insertRow("sitemaster", {"S1", "North yard", "Gate 2", "A. Rao", "98450"});
    testing::insertRow("sitemaster", {"S2", "South yard", "Gate 9", "B. Sen", "98111"});
    gate_pass_fixtures::freshLot("CBL-04", "CABLE 4 CORE", 10, 25, "INV/8");
    db::exec("INSERT INTO fresh_issued (nrgp_no, type) VALUES (41, ?)", {gate_pass_fixtures::NRGP});
}

void completeFreshPass(QWidget* w)
{
    get<QLineEdit>(w, "Text21")->setFocus(Qt::TabFocusReason); // the issue date takes today's
    auto* g = get<ui::FlexGrid>(w, "MSFlexGrid1");
    testing::typeCell(g, 1, 0, "CBL-04");
    testing::typeCell(g, 1, 1, "CABLE 4 CORE");
    gate_pass_driver::pickLot(g, get<ui::ListView>(w, "ListView1"), 1, 3, 0);
}

} // namespace

class SiteBoxesWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void lockedBoxesFollowTheSiteId();
    void saveTakesTheIdStillBeingTyped();
    void correctionStoresTheContactOfItsSite_data();
    void correctionStoresTheContactOfItsSite();
};

// A site picked with the mouse fills the boxes; another listed id typed over it and
// committed by Tab or Enter fills them as a pick does; an id the list does not hold, or
// an emptied box, empties them. A listed id typed and saved at once (a click on Save,
// which takes no focus in some windows) is stored with its own site's boxes. A stored
// gate pass corrected without a change of its site keeps the contact it was stored with,
// though the site master's has changed since.
void SiteBoxesWindowsTest::lockedBoxesFollowTheSiteId()
{
    const struct {
        const char *menuItem, *form, *site, *box1, *box2;
        std::function<void()> seed;
        std::function<void(QWidget*)> complete; // the rest of a note that saves
        QString picked, typed, unlisted;
        QHash<QString, QStringList> shows; // what the boxes show for each listed id
        const char* stored;                // the stored id and the two boxes
    } kinds[] = {
        {"STNFOC",
         "Form15",
         "Combo2",
         "Text3",
         "Text4",
         seedFocNote,
         completeFocNote,
         "C",
         "A",
         "Z",
         {{"A", {"A NAME", "A ADDRESS"}}, {"C", {"C NAME", "C ADDRESS"}}},
         "SELECT issued_by, issued_by1, issued_by2 FROM stn_issued_foc"},
        {"fi",
         "Form12",
         "Combo5",
         "Text11",
         "Text22",
         seedFreshPass,
         completeFreshPass,
         "S1",
         "S2",
         "S9",
         {{"S1", {"A. Rao", "98450"}}, {"S2", {"B. Sen", "98111"}}},
         "SELECT site_id, contactperson, contactno FROM fresh_issued WHERE nrgp_no = 42"},
    };
    for (const auto& k : kinds) {
        testing::Fixture f;
        k.seed();
        gate_pass_driver::Desk desk;
        QWidget* w = desk.open(k.menuItem, QLatin1String(k.form));
        QVERIFY2(w, k.form);
        click(w, "Command2"); // Add New
        auto* site = get<QComboBox>(w, k.site);
        const int listed = site->count();
        const auto boxes = [&] {
            return QStringList{get<QLineEdit>(w, k.box1)->text(), get<QLineEdit>(w, k.box2)->text()};
        };
        const QStringList none{QString(), QString()};
        const auto typeAndCommit = [&](const QString& id, Qt::Key key) {
            testing::typeOver(site, id);
            if (id.isEmpty())
                QTest::keyClick(site->lineEdit(), Qt::Key_Delete);
            QTest::keyClick(site->lineEdit(), key);
        };
        const auto says = [&](const char* step) {
            return QStringLiteral("%1, %2: %3").arg(QLatin1String(k.form), QLatin1String(step), boxes().join('|'));
        };

        testing::pickFromList(site, k.picked);
        QVERIFY2(boxes() == k.shows[k.picked], qPrintable(says("picked")));
        // A listed id typed stays uncommitted while the focus goes to the menu bar and to
        // another program and comes back; Tab then commits it.
        testing::typeOver(site, k.typed);
        testing::menuBarTakesTheKeys(desk.main.menuBar(), site, true); // Alt tapped, then Escape
        testing::visitAnotherWindow(site);
        QTRY_VERIFY(site->hasFocus());
        QCOMPARE(site->currentText(), k.typed);
        QVERIFY2(boxes() == k.shows[k.picked], qPrintable(says("listed id typed, away and back")));
        QTest::keyClick(site->lineEdit(), Qt::Key_Tab);
        QVERIFY2(boxes() == k.shows[k.typed], qPrintable(says("listed id typed, away and back, Tab")));
        typeAndCommit(k.typed, Qt::Key_Tab);
        QVERIFY2(boxes() == k.shows[k.typed], qPrintable(says("listed id typed, Tab")));
        typeAndCommit(k.unlisted, Qt::Key_Tab);
        QVERIFY2(boxes() == none, qPrintable(says("unlisted id typed, Tab")));
        typeAndCommit(k.picked, Qt::Key_Return);
        QVERIFY2(boxes() == k.shows[k.picked], qPrintable(says("listed id typed, Enter")));
        typeAndCommit(QString(), Qt::Key_Tab);
        QVERIFY2(boxes() == none, qPrintable(says("emptied, Tab")));
        QCOMPARE(site->count(), listed); // nothing typed was added to the list

        typeAndCommit(k.typed, Qt::Key_Tab);
        k.complete(w);
        testing::pickFromList(site, k.picked);
        testing::typeOver(site, k.typed);
        f.messages.clear();
        click(w, "Command4"); // Save
        QVERIFY2(f.messages.texts().isEmpty(), qPrintable(f.messages.texts().join('\n')));
        QCOMPARE(db::firstRow(QLatin1String(k.stored)), (db::Row{k.typed, k.shows[k.typed][0], k.shows[k.typed][1]}));
    }

    // The fresh pass stored above, loaded for correction after the site master changed S2's
    // contact: passing through the site box, or typing its id again, changes nothing.
    testing::Fixture f;
    seedFreshPass();
    gate_pass_driver::Desk desk;
    QWidget* w = desk.open("fi", QStringLiteral("Form12"));
    click(w, "Command2");
    testing::pickFromList(get<QComboBox>(w, "Combo5"), "S2");
    completeFreshPass(w);
    click(w, "Command4");
    db::exec("UPDATE sitemaster SET contactperson = 'C. Das' WHERE site_id = 'S2'");
    click(w, "Command5"); // Edit
    auto* number = get<QLineEdit>(w, "Text2");
    QTest::keyClicks(number, "42");
    QTest::keyClick(number, Qt::Key_Return);
    auto* site = get<QComboBox>(w, "Combo5");
    QCOMPARE(site->currentText(), QStringLiteral("S2"));
    QTest::mouseClick(site->lineEdit(), Qt::LeftButton);
    QTest::keyClick(site->lineEdit(), Qt::Key_Tab);
    testing::typeOver(site, "S2");
    QTest::keyClick(site->lineEdit(), Qt::Key_Tab);
    QCOMPARE(get<QLineEdit>(w, "Text11")->text(), QStringLiteral("B. Sen"));
    f.messages.clear();
    click(w, "Command1"); // Save of the correction
    QVERIFY2(f.messages.texts().isEmpty(), qPrintable(f.messages.texts().join('\n')));
    QCOMPARE(testing::value("SELECT contactperson FROM fresh_issued WHERE nrgp_no = 42").toString(),
             QStringLiteral("B. Sen"));
}

// A save reads the boxes as the typed id fills them, though the click on Save took no
// focus from the site box (a window on its own, where nothing else moves the focus).
void SiteBoxesWindowsTest::saveTakesTheIdStillBeingTyped()
{
    testing::Fixture f;
    seedFreshPass();
    Form12 w;
    w.setPassType(ui::PassType::Nrgp);
    w.resize(1340, 700);
    w.show();
    QVERIFY(testing::activate(&w));
    click(&w, "Command2");
    auto* site = get<QComboBox>(&w, "Combo5");
    testing::pickFromList(site, "S1");
    completeFreshPass(&w);
    testing::typeOver(site, "S2");
    click(&w, "Command4");
    QCOMPARE(db::firstRow("SELECT site_id, contactperson FROM fresh_issued WHERE nrgp_no = 42"),
             (db::Row{"S2", "B. Sen"}));
}

void SiteBoxesWindowsTest::correctionStoresTheContactOfItsSite_data()
{
    // Of the gate passes only the fresh one stores a contact.
    for (const issues::GatePassKind* k : {&issues::srnGatePass(), &issues::focGatePass()})
        QVERIFY2(!schema::columnNames(k->headerTable).contains(QStringLiteral("contactperson")),
                 qPrintable(k->headerTable));
    QTest::addColumn<QString>("site");
    QTest::addColumn<bool>("picked");
    QTest::addColumn<db::Row>("stored"); // site id, contact person and number
    QTest::newRow("site without a contact picked") << "S3" << true << db::Row{"S3", "", ""};
    QTest::newRow("unlisted id typed") << "S9" << false << db::Row{"S9", "", ""};
    QTest::newRow("site with a contact picked") << "S2" << true << db::Row{"S2", "B. Sen", "98111"};
}

// A stored pass of site S1 (contact A. Rao) corrected to another site, picked from the
// list or typed, stores the contact the site in the box has, none included: a pass is
// never stored with another site's contact.
void SiteBoxesWindowsTest::correctionStoresTheContactOfItsSite()
{
    QFETCH(QString, site);
    QFETCH(bool, picked);
    QFETCH(db::Row, stored);
    testing::Fixture f;
    seedFreshPass();
    testing::insertRow("sitemaster", {"S3", "East yard", "Gate 5"});
    gate_pass_driver::Desk desk;
    QWidget* w = desk.open("fi", QStringLiteral("Form12"));
    click(w, "Command2");
    auto* box = get<QComboBox>(w, "Combo5");
    testing::pickFromList(box, "S1");
    completeFreshPass(w);
    click(w, "Command4");
    QCOMPARE(db::firstRow("SELECT contactperson, contactno FROM fresh_issued WHERE nrgp_no = 42"),
             (db::Row{"A. Rao", "98450"}));

    click(w, "Command5"); // Edit
    auto* number = get<QLineEdit>(w, "Text2");
    QTest::keyClicks(number, "42");
    QTest::keyClick(number, Qt::Key_Return);
    QCOMPARE(box->currentText(), QStringLiteral("S1"));
    if (picked) {
        testing::pickFromList(box, site);
    } else {
        testing::typeOver(box, site);
        QTest::keyClick(box->lineEdit(), Qt::Key_Tab);
    }
    f.messages.clear();
    click(w, "Command1"); // Save of the correction
    QVERIFY2(f.messages.texts().isEmpty(), qPrintable(f.messages.texts().join('\n')));
    QCOMPARE(db::firstRow("SELECT site_id, COALESCE(contactperson, ''), COALESCE(contactno, '') FROM fresh_issued "
                          "WHERE nrgp_no = 42"),
             stored);
}

QTEST_MAIN(SiteBoxesWindowsTest)
#include "site_boxes_windows_test.moc"
