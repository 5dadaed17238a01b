// The three transfer-note windows driven as a clerk drives them: the menu that opens
// them, Add New, picking sites from the lists, the grid's editors and issued-line
// picker, the quantity editor with its row limit, the row menu, Save, Cancel and Find.

#include "app/area_windows.h"
#include "app/main_window.h"
#include "data/sql.h"
#include "tests/common/clerk_driver.h"
#include "tests/common/test_support.h"
#include "tests/transfers/transfer_fixtures.h"
#include "transfers/foc_transfer_window.h"
#include "transfers/fresh_transfer_window.h"
#include "transfers/srn_transfer_window.h"
#include "ui/flexgrid.h"
#include "ui/listview.h"
#include "ui/shell.h"

#include <QAbstractButton>
#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QPointer>
#include <QRadioButton>
#include <QTest>

using namespace transfers;
using fixtures::kNrgp;
using fixtures::kRgp;

namespace {

// The controls the tests reach, by the names each form gives them.
struct Names {
    QString grid, picker, qtyEditor, codeEditor, descriptionEditor, addNew, cancel, save, find, frame, numberBox,
        byCombo, byName, toCombo, toName, toAddress, dateBox, phoneBox, faultyOption, typeLabel, requestedBy;
    QStringList transportBoxes;
};

Names namesOf(const QString& form)
{
    if (form == QLatin1String("Form14"))
        return {"MSFlexGrid2", "ListView2",
                "Text50",      "Combo4",
                "Combo8",      "Command7",
                "Command25",   "Command3",
                "Command9",    "Frame2",
                "Text11",      "Combo3",
                "Text7",       "Combo1",
                "Text13",      "Text21",
                "Text8",       "Text2",
                "Option2",     "Label2",
                "Combo2",      {"Text27", "Text28", "Text34", "Text37", "Text36", "Text24", "Text23"}};
    // Form13 and Form15 share their names but for the date box.
    return {"MSFlexGrid1",
            "ListView1",
            "Text49",
            "Combo3",
            "Combo7",
            "Command2",
            "Command22",
            "Command4",
            "Command10",
            "Frame1",
            "Text11",
            "Combo2",
            "Text3",
            "Combo5",
            "Text8",
            "Text10",
            form == QLatin1String("Form13") ? "Text21" : "Text19",
            QString(),
            QString(),
            "Label8",
            "Combo1",
            {"Text16", "Text17", "Text18", "Text26", "Text25", "Text15", "Text14"}};
}

// A window as the main window opens it: built, opened as an NRGP note, shown.
struct OpenWindow {
    QPointer<TransferWindow> w;
    const TransferKind& k;
    const TransferWindowKind& wk;
    const Names n;
    explicit OpenWindow(TransferWindow* window)
        : w(window)
        , k(window->kind())
        , wk(window->windowKind())
        , n(namesOf(wk.form))
    {
        w->setVariant(ui::PassType::Nrgp);
        w->resize(1340, 600);
        w->show();
        QApplication::setActiveWindow(w);
    }
    ~OpenWindow() { delete w.data(); }

    template <class T = QWidget> T* get(const QString& name) const
    {
        T* c = w->findChild<T*>(name);
        if (!c)
            qFatal("no control %s", qPrintable(name));
        return c;
    }
    QLineEdit* box(const QString& name) const { return get<QLineEdit>(name); }
    ui::FlexGrid* grid() const { return get<ui::FlexGrid>(n.grid); }
    ui::ListView* picker() const { return get<ui::ListView>(n.picker); }
    int col(ColumnRole r) const { return int(wk.columns.indexOf(r)); }
    void click(const QString& button) const { QTest::mouseClick(get<QAbstractButton>(button), Qt::LeftButton); }

    // Picks a site from a site list with the arrow keys.
    void choose(const QString& combo, const QString& site) const
    {
        auto* c = get<QComboBox>(combo);
        c->setFocus();
        c->setCurrentIndex(-1);
        for (int i = 0; i < c->count() && c->currentText() != site; ++i)
            QTest::keyClick(c, Qt::Key_Down);
        QCOMPARE(c->currentText(), site);
    }

    QPoint centre(int r, int c) const { return grid()->visualRect(grid()->cellIndex(r, c)).center(); }
    void clickCell(int r, int c) const { QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, centre(r, c)); }
    // Click the cell, press Enter, type into the editor that opens and press Enter.
    void typeCell(int r, ColumnRole role, const QString& text) const
    {
        clickCell(r, col(role));
        QTest::keyClick(grid(), Qt::Key_Return);
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor && editor != grid());
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
    }
    // Names the item of a row and opens the picker by Enter on its quantity.
    void openPicker(int r, const QString& code) const
    {
        typeCell(r, ColumnRole::Code, code);
        typeCell(r, ColumnRole::Description, code + QStringLiteral(" DESC"));
        clickCell(r, col(ColumnRole::Qty));
        QTest::keyClick(grid(), Qt::Key_Return);
    }
    // Names the item of a row and takes picker entry `entry` by double-click.
    void pick(int r, const QString& code, int entry = 0) const
    {
        openPicker(r, code);
        QVERIFY(picker()->isVisible());
        const QPoint at = picker()->visualItemRect(picker()->topLevelItem(entry)).center();
        QTest::mouseClick(picker()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(picker()->viewport(), Qt::LeftButton, {}, at);
        QVERIFY(!picker()->isVisible());
    }
    // A single click on the quantity cell opens its editor, the grid's editor for the cell.
    void typeQty(int r, const QString& text) const
    {
        clickCell(r, col(ColumnRole::Qty));
        QLineEdit* editor = box(n.qtyEditor);
        QVERIFY(editor->isVisible());
        QCOMPARE(grid()->indexWidget(grid()->cellIndex(r, col(ColumnRole::Qty))), static_cast<QWidget*>(editor));
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
    }
    void rowMenu(int r, const QString& item) const
    {
        QTest::mousePress(grid()->viewport(), Qt::RightButton, {}, centre(r, 0));
        QCOMPARE(ui::popups().target(), grid());
        for (QAction* a : ui::popups().menu(wk.popup)->actions())
            if (a->text() == item)
                a->trigger();
    }
};

void seedSites(const TransferKind& k)
{
    fixtures::gatePass(k, 5, kNrgp, QStringLiteral("A"), QStringLiteral("111"));
    fixtures::gatePass(k, 6, kNrgp, QStringLiteral("A"), QStringLiteral("111"));
    fixtures::gatePass(k, 9, kNrgp, QStringLiteral("B"));
    fixtures::issuedLine(k, 5, kNrgp, QStringLiteral("CBL"), 10);
    fixtures::issuedLine(k, 5, kNrgp, QStringLiteral("SW"), 3);
    fixtures::issuedLine(k, 6, kNrgp, QStringLiteral("CBL"), 7);
}

TransferWindow* make(const QString& form)
{
    if (form == QLatin1String("Form13"))
        return new Form13;
    if (form == QLatin1String("Form14"))
        return new Form14;
    return new Form15;
}

} // namespace

class TransferWindowTest : public QObject {
    Q_OBJECT

private slots:
    void menuOpensEachNoteWithItsType();
    void clerkWritesANoteOfEachKind();
    void rowLimitsMoveWithTheirRows();
    void refusedSavesKeepTheInput();
    void srnPhoneFollowsTheSiteAndOptionsEmptyTheLines();
    void sitesFillOnAPickFromTheirLists();
    void pickerLeftUnusedTakesNoLine();
    void pickerOffersWhatIsLeftAndABeatenSaveKeepsTheEntry();
    void savedLineTakesThePickedLinesPrice();
    void pickedLineKeepsTheUnitAsStored();
};

void TransferWindowTest::menuOpensEachNoteWithItsType()
{
    testing::Fixture f;
    db::exec(QStringLiteral("INSERT INTO aboutus (lst, cst, reg) VALUES ('LST 9', NULL, 'REG 9')"));
    MDIForm1 main;
    registerAreaWindows(main);
    const std::pair<const char*, const char*> items[] = {{"STN", "Form13"}, {"STNSRN", "Form14"}, {"STNFOC", "Form15"}};
    for (const auto& [action, form] : items) {
        QAction* a = main.findChild<QAction*>(QLatin1String(action));
        QVERIFY(a && a->isEnabled());
        a->trigger();
        auto* w = qobject_cast<TransferWindow*>(main.formWindow(QLatin1String(form)));
        QVERIFY2(w, form);
        const Names n = namesOf(QLatin1String(form));
        QCOMPARE(w->findChild<QLabel*>(n.typeLabel)->text(), kNrgp);
        // Idle: Add New shown, Save disabled, the entry frame closed.
        QVERIFY(!w->findChild<QWidget*>(n.addNew)->isHidden());
        QVERIFY(!w->findChild<QWidget*>(n.save)->isEnabled());
        QVERIFY(!w->findChild<QWidget*>(n.frame)->isEnabled());
        QCOMPARE(w->findChild<QComboBox*>(n.requestedBy)->currentIndex(), -1);
        // The company's registration texts where present; an absent one keeps the design text.
        QCOMPARE(w->findChild<QLabel*>(QStringLiteral("Label7_0"))->text(), QStringLiteral("LST 9"));
        QCOMPARE(w->findChild<QLabel*>(QStringLiteral("Label7_1"))->text(),
                 QStringLiteral("C.S.T. No. : Not Registered"));
        // Every control lies inside the window's area of a 1366x768 screen.
        QVERIFY(w->minimumSize().width() <= 1366 && w->minimumSize().height() <= 640);
    }
}

void TransferWindowTest::clerkWritesANoteOfEachKind()
{
    for (const char* form : {"Form13", "Form14", "Form15"}) {
        testing::Fixture f;
        OpenWindow w(make(QLatin1String(form)));
        const TransferKind& k = w.k;
        seedSites(k);
        db::exec(QStringLiteral("UPDATE %1 SET stn_no = ',3 ' WHERE item_code = 'SW'").arg(k.sourceDetail));
        ui::SearchRequest searched;
        ui::documents().openSearch = [&](const ui::SearchRequest& request) { searched = request; };

        // An empty table: the number box is open for the first number. Enter on the
        // focused button presses it.
        w.get(w.n.addNew)->setFocus();
        QTest::keyClick(w.get(w.n.addNew), Qt::Key_Return);
        QLineEdit* number = w.box(w.n.numberBox);
        QVERIFY(!number->isReadOnly());
        QVERIFY(number->text().isEmpty());
        QTest::keyClicks(number, QStringLiteral("12"));
        QCOMPARE(w.get<QComboBox>(w.n.byCombo)->count(), 2);
        w.choose(w.n.byCombo, QStringLiteral("A"));
        QCOMPARE(w.box(w.n.byName)->text(), QStringLiteral("A NAME"));
        w.choose(w.n.toCombo, QStringLiteral("B"));
        QCOMPARE(w.box(w.n.toAddress)->text(), QStringLiteral("B ADDRESS"));
        w.box(w.n.dateBox)->setFocus(Qt::TabFocusReason);
        QCOMPARE(w.box(w.n.dateBox)->text(), val::today());

        // The item lists offer what went to site A; the picker its issued lines.
        w.clickCell(1, w.col(ColumnRole::Code));
        QTest::keyClick(w.grid(), Qt::Key_Return);
        auto* codes = w.get<QComboBox>(w.n.codeEditor);
        QCOMPARE(codes->count(), 2);
        // The arrow key reaches the first entry of each list.
        QTest::keyClick(codes, Qt::Key_Down);
        QTest::keyClick(codes, Qt::Key_Return);
        QCOMPARE(w.grid()->text(1, 0), codes->itemText(0));
        w.clickCell(1, w.col(ColumnRole::Description));
        QTest::keyClick(w.grid(), Qt::Key_Return);
        auto* descriptions = w.get<QComboBox>(w.n.descriptionEditor);
        QTest::keyClick(descriptions, Qt::Key_Down);
        QTest::keyClick(descriptions, Qt::Key_Return);
        QCOMPARE(w.grid()->text(1, 1), codes->itemText(0) + QStringLiteral(" DESC"));
        w.pick(1, QStringLiteral("CBL"), 1);
        QCOMPARE(w.grid()->text(1, w.col(ColumnRole::Qty)), QStringLiteral("7"));
        QCOMPARE(w.grid()->text(1, w.col(ColumnRole::Ref)), QStringLiteral("6"));
        w.rowMenu(1, QStringLiteral("Add New Record"));
        w.pick(2, QStringLiteral("SW"));

        // Above the issued quantity is refused; within it the amount follows.
        w.typeQty(1, QStringLiteral("8"));
        QCOMPARE(f.messages.last(), msg::QtyOverAvailable);
        QCOMPARE(w.grid()->text(1, w.col(ColumnRole::Qty)), QStringLiteral("7"));
        f.messages.clear();
        w.typeQty(1, QStringLiteral("1E3")); // a thousand, as the save reads it
        QCOMPARE(f.messages.last(), msg::QtyOverAvailable);
        QCOMPARE(w.grid()->text(1, w.col(ColumnRole::Qty)), QStringLiteral("7"));
        w.typeQty(1, QStringLiteral("4"));
        QCOMPARE(w.grid()->text(1, w.col(ColumnRole::Qty)), QStringLiteral("4"));
        if (w.col(ColumnRole::Amount) >= 0)
            QCOMPARE(w.grid()->text(1, w.col(ColumnRole::Amount)), QStringLiteral("10"));

        f.messages.clear();
        w.click(w.n.find);
        QCOMPARE(searched.window, QStringLiteral("Form16"));
        QVERIFY(searched.stock == k.searchStock);
        QVERIFY(searched.type == ui::PassType::Nrgp);

        w.click(w.n.save);
        QCOMPARE(f.messages.texts(), QStringList());
        QCOMPARE(testing::count(k.headerTable, QStringLiteral("stn_no = 12 AND issued_by = 'A' AND site_id = 'B'")), 1);
        QCOMPARE(testing::count(k.detailTable, QStringLiteral("stn_no = 12")), 2);
        QCOMPARE(testing::value(QStringLiteral("SELECT qty FROM %1 WHERE nrgp_no = 6").arg(k.detailTable)).toDouble(),
                 4.0);
        const QString tag = k.setWhenAbsent ? QStringLiteral("12") + k.tagAfter : QStringLiteral(",12 ");
        QCOMPARE(
            testing::value(QStringLiteral("SELECT stn_no FROM %1 WHERE nrgp_no = 6").arg(k.sourceDetail)).toString(),
            tag);
        QCOMPARE(testing::value(QStringLiteral("SELECT stn_no FROM %1 WHERE item_code = 'SW'").arg(k.sourceDetail))
                     .toString(),
                 QStringLiteral(",3 ,12") + k.tagAfter);
        QVERIFY(testing::value(
                    QStringLiteral("SELECT stn_no FROM %1 WHERE nrgp_no = 5 AND item_code = 'CBL'").arg(k.sourceDetail))
                    .isNull());

        // Back to idle, emptied; the next Add New numbers 13 and copies the transport.
        QVERIFY(w.get<QWidget>(w.n.addNew)->isVisible());
        QVERIFY(!w.get<QWidget>(w.n.save)->isEnabled());
        QVERIFY(w.grid()->text(1, 0).isEmpty());
        QCOMPARE(w.grid()->text(0, 0), QStringLiteral("ITEM CODE"));
        db::exec(QStringLiteral("UPDATE %1 SET vehicle_no = 'HR-1'").arg(k.headerTable));
        w.click(w.n.addNew);
        QCOMPARE(number->text(), QStringLiteral("13"));
        QVERIFY(number->isReadOnly());
        QCOMPARE(w.box(w.n.transportBoxes.first())->text(), QStringLiteral("HR-1"));
        w.click(w.n.cancel);
        QVERIFY(w.get<QWidget>(w.n.addNew)->isVisible());
        QCOMPARE(w.get<QWidget>(w.n.frame)->isEnabled(), w.wk.frameStaysEnabled);
        ui::documents().openSearch = {};
    }
}

void TransferWindowTest::rowLimitsMoveWithTheirRows()
{
    testing::Fixture f;
    OpenWindow w(new Form13);
    const TransferLineModel& lines = w.w->lines();
    QVERIFY(w.grid()->lines() == &lines);
    // Qt's own checks of the model run while the clerk works the grid.
    QAbstractItemModelTester tester(w.grid()->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    seedSites(w.k);
    w.click(w.n.addNew);
    w.choose(w.n.byCombo, QStringLiteral("A"));
    w.rowMenu(1, QStringLiteral("Add New Record"));
    w.rowMenu(1, QStringLiteral("Add New Record"));
    w.rowMenu(1, QStringLiteral("Add New Record"));
    QCOMPARE(w.grid()->rows(), 5);
    w.pick(1, QStringLiteral("CBL"), 0); // gate pass 5: 10
    w.pick(2, QStringLiteral("SW"));     // 3
    w.pick(3, QStringLiteral("CBL"), 1); // gate pass 6: 7

    // The same issued line below a row that holds it is refused and the row emptied.
    w.pick(4, QStringLiteral("CBL"), 0);
    QCOMPARE(f.messages.last(), msg::DuplicateRecord);
    QVERIFY(w.grid()->rowIsEmpty(4));
    QVERIFY(!w.w->rowLimit(4));

    // Deleting the middle row moves the row below up with its own limit.
    w.clickCell(2, 0);
    w.rowMenu(2, QStringLiteral("Delete Record"));
    QCOMPARE(w.grid()->text(2, w.col(ColumnRole::Ref)), QStringLiteral("6"));
    QCOMPARE(w.w->rowLimit(2)->toDouble(), 7.0);
    QCOMPARE(lines.allLines().size(), 3);
    QCOMPARE(lines.line(1).source->nrgpNo, 6);
    QCOMPARE(lines.line(0).source->nrgpNo, 5);
    // A row added below is a line of its own; the picked lines keep theirs.
    w.rowMenu(1, QStringLiteral("Add New Record"));
    QVERIFY(!lines.line(3).source);
    QCOMPARE(lines.line(1).source->limit.toDouble(), 7.0);

    f.messages.clear();
    w.typeQty(2, QStringLiteral("5"));
    QCOMPARE(f.messages.texts(), QStringList());
    QCOMPARE(lines.line(1).qty, QStringLiteral("5"));
    QCOMPARE(lines.line(1).amount, QStringLiteral("12.5"));
    w.typeQty(2, QStringLiteral("7.5"));
    QCOMPARE(f.messages.last(), msg::QtyOverAvailable);
    QCOMPARE(lines.line(1).qty, QStringLiteral("5"));
    QCOMPARE(lines.line(1).amount, QStringLiteral("12.5"));
    // Typed and left by a click on another row: committed into its own row, checked there.
    w.clickCell(2, w.col(ColumnRole::Qty));
    QTest::keyClicks(w.box(w.n.qtyEditor), QStringLiteral("7"));
    w.clickCell(1, 0);
    QCOMPARE(lines.line(1).qty, QStringLiteral("7"));
    QCOMPARE(lines.line(0).qty, QStringLiteral("10"));

    // A new item in a row drops the line picked for the old one.
    w.typeCell(1, ColumnRole::Code, QStringLiteral("SW"));
    QVERIFY(w.grid()->text(1, w.col(ColumnRole::Qty)).isEmpty());
    QVERIFY(!w.w->rowLimit(1));
    QVERIFY(lines.line(0).description.isEmpty());

    // Cancel empties every line, its source with it.
    w.click(w.n.cancel);
    for (const TransferLine& l : lines.allLines())
        QVERIFY(l.isBlank() && l.qty.isEmpty() && !l.source);
}

void TransferWindowTest::refusedSavesKeepTheInput()
{
    testing::Fixture f;
    OpenWindow w(new Form15);
    const TransferKind& k = w.k;
    seedSites(k);
    w.click(w.n.addNew);
    QTest::keyClicks(w.box(w.n.numberBox), QStringLiteral("abc"));
    w.choose(w.n.byCombo, QStringLiteral("A"));
    w.choose(w.n.toCombo, QStringLiteral("B"));
    w.pick(1, QStringLiteral("CBL"));

    // The same site twice: the warning, the window as it was.
    w.choose(w.n.toCombo, QStringLiteral("A"));
    w.click(w.n.save);
    QCOMPARE(f.messages.last(), QStringLiteral("SAME SITE NOT ALLOWED"));
    QVERIFY(f.messages.lastIcon() == ui::Icon::Warning);
    w.choose(w.n.toCombo, QStringLiteral("B"));

    // A first number that is no number: refused, the clerk's entry kept.
    w.click(w.n.save);
    QCOMPARE(f.messages.last(), QStringLiteral("Please Select Another Stn No."));
    QCOMPARE(w.box(w.n.numberBox)->text(), QStringLiteral("abc"));
    QCOMPARE(w.grid()->text(1, 0), QStringLiteral("CBL"));

    // The database fails mid-save: told, nothing stored, everything kept.
    w.box(w.n.numberBox)->clear();
    QTest::keyClicks(w.box(w.n.numberBox), QStringLiteral("3"));
    db::setStatementHook([](const QString& sql) {
        if (sql.startsWith(QLatin1String("UPDATE foc_issued_detail")))
            throw db::Error("disk I/O error");
    });
    w.click(w.n.save);
    db::setStatementHook({});
    QVERIFY(f.messages.last().startsWith(msg::NotSaved));
    QVERIFY(f.messages.lastIcon() == ui::Icon::Error);
    QCOMPARE(testing::count(k.headerTable), 0);
    QCOMPARE(w.grid()->text(1, 0), QStringLiteral("CBL"));
    QVERIFY(w.get<QWidget>(w.n.save)->isEnabled());

    w.click(w.n.save);
    QCOMPARE(testing::count(k.headerTable, QStringLiteral("stn_no = 3")), 1);
    QCOMPARE(
        testing::value(QStringLiteral("SELECT stn_no FROM foc_issued_detail WHERE nrgp_no = 5 AND item_code = 'CBL'"))
            .toString(),
        QStringLiteral("3"));
}

void TransferWindowTest::srnPhoneFollowsTheSiteAndOptionsEmptyTheLines()
{
    testing::Fixture f;
    OpenWindow w(new Form14);
    const TransferKind& k = w.k;
    seedSites(k);
    fixtures::gatePass(k, 7, kRgp, QStringLiteral("C"));
    w.click(w.n.addNew);
    // Sites of either gate-pass type are listed.
    QCOMPARE(w.get<QComboBox>(w.n.toCombo)->count(), 3);
    w.choose(w.n.toCombo, QStringLiteral("A"));
    QCOMPARE(w.box(w.n.phoneBox)->text(), QStringLiteral("111"));
    // Typing another site looks it up at each change; its missing phone is no phone.
    QLineEdit* typed = w.get<QComboBox>(w.n.toCombo)->lineEdit();
    typed->selectAll();
    QTest::keyClicks(typed, QStringLiteral("C"));
    QCOMPARE(w.box(w.n.toName)->text(), QStringLiteral("C NAME"));
    QVERIFY(w.box(w.n.phoneBox)->text().isEmpty());

    w.choose(w.n.byCombo, QStringLiteral("A"));
    w.pick(1, QStringLiteral("CBL"));
    QVERIFY(w.w->rowLimit(1));
    // FAULTY lines are others: the grid is emptied, its headings kept; a quantity being
    // retyped goes with its line.
    w.clickCell(1, w.col(ColumnRole::Qty));
    QTest::keyClicks(w.box(w.n.qtyEditor), QStringLiteral("2"));
    QTest::mouseClick(w.get<QRadioButton>(w.n.faultyOption), Qt::LeftButton);
    QTest::keyClick(w.box(w.n.qtyEditor), Qt::Key_Return);
    QVERIFY(!w.box(w.n.qtyEditor)->isVisible());
    QVERIFY(w.grid()->rowIsEmpty(1));
    QCOMPARE(w.grid()->text(0, 5), QStringLiteral("OLD NRGP No."));
    QVERIFY(!w.w->rowLimit(1));
}

// A site box fills the site's name and address on a pick from its open list; a whole
// listed id typed and followed by Enter or Tab leaves them as the clerk typed them, and
// the note stores them so. Locked ones follow the typed id as on a pick, and the SRN
// note's receiving site is looked up at each change. Enter adds nothing to the site list.
void TransferWindowTest::sitesFillOnAPickFromTheirLists()
{
    const struct {
        const char* form;
        bool by; // the Transfer By box, else Transfer To
        const char *combo, *name, *address, *nameColumn, *addressColumn;
        bool typedInto; // the clerk may type into the name and address
        bool looksUp;   // a typed id is looked up (at each change, or as it is committed)
    } boxes[] = {
        {"Form13", true, "Combo2", "Text3", "Text4", "issued_by1", "issued_by2", true, false},
        {"Form13", false, "Combo5", "Text8", "Text10", "site_name", "site_address", true, false},
        {"Form14", true, "Combo3", "Text7", "Text12", "issued_by1", "issued_by2", true, false},
        {"Form14", false, "Combo1", "Text13", "Text21", "site_name", "site_address", true, true},
        {"Form15", true, "Combo2", "Text3", "Text4", "issued_by1", "issued_by2", false, true},
        {"Form15", false, "Combo5", "Text8", "Text10", "site_name", "site_address", true, false},
    };
    for (const auto& b : boxes) {
        testing::Fixture f;
        OpenWindow w(make(QLatin1String(b.form)));
        const TransferKind& k = w.k;
        seedSites(k);
        w.click(w.n.addNew);
        QTest::keyClicks(w.box(w.n.numberBox), QStringLiteral("12"));
        // The lines come from site A: the note goes from A to B.
        const QString id = b.by ? QStringLiteral("A") : QStringLiteral("B");
        const QString other = b.by ? QStringLiteral("B") : QStringLiteral("A");
        auto* site = w.get<QComboBox>(QLatin1String(b.combo));
        QLineEdit* name = w.box(QLatin1String(b.name));
        QLineEdit* address = w.box(QLatin1String(b.address));
        testing::pickFromList(w.get<QComboBox>(b.by ? w.n.toCombo : w.n.byCombo),
                              b.by ? QStringLiteral("B") : QStringLiteral("A"));
        const auto lines = [&] { return QStringList{name->text(), address->text()}; };
        const QStringList picked{other + QStringLiteral(" NAME"), other + QStringLiteral(" ADDRESS")};
        const QStringList typed{QStringLiteral("Typed name"), QStringLiteral("Typed way")};
        const QStringList kept =
            b.looksUp ? QStringList{id + QStringLiteral(" NAME"), id + QStringLiteral(" ADDRESS")} : typed;
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Tab}) {
            testing::pickFromList(site, other);
            QCOMPARE(lines(), picked);
            if (b.typedInto) {
                testing::typeOver(name, typed[0]);
                testing::typeOver(address, typed[1]);
            }
            testing::typeOver(site, id);
            QTest::keyClick(site, key);
            QCOMPARE(site->currentText(), id);
            QVERIFY2(lines() == kept, qPrintable(QStringLiteral("%1 %2: %3").arg(b.form, b.combo, lines().join('|'))));
            QCOMPARE(site->count(), 2);
        }
        w.box(w.n.dateBox)->setFocus(Qt::TabFocusReason);
        w.pick(1, QStringLiteral("CBL"));
        f.messages.clear();
        w.click(w.n.save);
        QCOMPARE(f.messages.texts(), QStringList());
        QCOMPARE(db::firstRow(QStringLiteral("SELECT issued_by, site_id, %1, %2 FROM %3")
                                  .arg(QLatin1String(b.nameColumn), QLatin1String(b.addressColumn), k.headerTable)),
                 (db::Row{QStringLiteral("A"), QStringLiteral("B"), kept[0], kept[1]}));
    }
}

void TransferWindowTest::pickerLeftUnusedTakesNoLine()
{
    // The clerk opens the picker, looks, and goes on elsewhere without taking a line:
    // the picker goes away empty and the save finds no quantity in the row.
    testing::Fixture f;
    OpenWindow w(new Form13);
    const TransferKind& k = w.k;
    seedSites(k);
    w.click(w.n.addNew);
    QTest::keyClicks(w.box(w.n.numberBox), QStringLiteral("4"));
    w.choose(w.n.byCombo, QStringLiteral("A"));
    w.choose(w.n.toCombo, QStringLiteral("B"));
    w.box(w.n.dateBox)->setFocus(Qt::TabFocusReason);
    w.openPicker(1, QStringLiteral("CBL"));
    QVERIFY(w.picker()->isVisible());
    QVERIFY(w.picker()->count() > 0);

    QTest::mouseClick(w.box(w.n.transportBoxes.value(5)), Qt::LeftButton);
    QVERIFY(!w.picker()->isVisible());
    QCOMPARE(w.picker()->count(), 0);

    w.click(w.n.save);
    QCOMPARE(f.messages.last(), QStringLiteral("Please Fill Quantity"));
    QVERIFY(w.grid()->text(1, w.col(ColumnRole::Qty)).isEmpty());
    QCOMPARE(testing::count(k.headerTable), 0);
    QVERIFY(
        testing::value(QStringLiteral("SELECT stn_no FROM fresh_issued_detail WHERE nrgp_no = 5 AND item_code = 'CBL'"))
            .isNull());

    // From the keyboard: Enter opens the picker, the arrow chooses, Enter takes.
    w.clickCell(1, w.col(ColumnRole::Qty));
    QTest::keyClick(w.grid(), Qt::Key_Return);
    QVERIFY(w.picker()->hasFocus());
    QTest::keyClick(w.picker(), Qt::Key_Down);
    QTest::keyClick(w.picker(), Qt::Key_Return);
    QVERIFY(!w.picker()->isVisible());
    QCOMPARE(w.grid()->text(1, w.col(ColumnRole::Ref)), QStringLiteral("6"));
    QCOMPARE(w.w->rowLimit(1)->toDouble(), 7.0);
}

// Earlier notes moved 4 of NRGP 5's 10 and all 7 of NRGP 6: the picker offers the 6
// left of NRGP 5 only, the row may move no more; a note stored elsewhere after the pick
// refuses the save, which names the row and keeps what the clerk entered.
void TransferWindowTest::pickerOffersWhatIsLeftAndABeatenSaveKeepsTheEntry()
{
    testing::Fixture f;
    OpenWindow w(make(QStringLiteral("Form13")));
    const TransferKind& k = w.k;
    seedSites(k);
    TransferNote earlier = fixtures::note(QStringLiteral("3"));
    earlier.lines.push_back(fixtures::line(QStringLiteral("CBL"), QStringLiteral("7"), 6, 7));
    QVERIFY(TransferNotes(k).save(earlier).saved);

    w.click(w.n.addNew);
    w.choose(w.n.byCombo, QStringLiteral("A"));
    w.choose(w.n.toCombo, QStringLiteral("B"));
    w.box(w.n.dateBox)->setFocus(Qt::TabFocusReason);
    w.openPicker(1, QStringLiteral("CBL"));
    QCOMPARE(w.picker()->count(), 1);
    QCOMPARE(w.picker()->topLevelItem(0)->text(0), QStringLiteral("6"));
    QTest::keyClick(w.picker(), Qt::Key_Return);
    QCOMPARE(w.grid()->text(1, w.col(ColumnRole::Qty)), QStringLiteral("6"));
    QCOMPARE(w.grid()->text(1, w.col(ColumnRole::Ref)), QStringLiteral("5"));
    QCOMPARE(w.w->rowLimit(1)->toDouble(), 6.0);
    w.typeQty(1, QStringLiteral("7"));
    QCOMPARE(f.messages.last(), msg::QtyOverAvailable);
    QCOMPARE(w.grid()->text(1, w.col(ColumnRole::Qty)), QStringLiteral("6"));

    TransferNote elsewhere = fixtures::note();
    elsewhere.lines.front().qty = QStringLiteral("1");
    QVERIFY(TransferNotes(k).save(elsewhere).saved);
    w.click(w.n.save);
    QCOMPARE(f.messages.last(), msg::RowMovedMeanwhile.arg(1).arg(QStringLiteral("5")));
    QCOMPARE(w.grid()->text(1, w.col(ColumnRole::Qty)), QStringLiteral("6"));
    QVERIFY(w.get(w.n.save)->isEnabled());
    w.typeQty(1, QStringLiteral("5"));
    w.click(w.n.save);
    QVERIFY(!w.get(w.n.save)->isEnabled());
    QCOMPARE(
        testing::value(QStringLiteral("SELECT SUM(qty) FROM stn_issued_detail_fresh WHERE nrgp_no = 5")).toDouble(),
        10.0);
}

// Gate pass 6 issued the item twice, at 2.5 and at 4; the clerk picks the second. The
// note stores that line's unit price as its gate pass holds it when the note is saved.
void TransferWindowTest::savedLineTakesThePickedLinesPrice()
{
    for (const char* form : {"Form13", "Form15"}) {
        testing::Fixture f;
        OpenWindow w(make(QLatin1String(form)));
        const TransferKind& k = w.k;
        seedSites(k);
        fixtures::issuedLine(k, 6, kNrgp, QStringLiteral("CBL"), 2);
        const QString second = QStringLiteral("rowid = (SELECT MAX(rowid) FROM %1)").arg(k.sourceDetail);
        db::exec(QStringLiteral("UPDATE %1 SET price = 4 WHERE %2").arg(k.sourceDetail, second));

        w.click(w.n.addNew);
        QTest::keyClicks(w.box(w.n.numberBox), QStringLiteral("1"));
        w.choose(w.n.byCombo, QStringLiteral("A"));
        w.choose(w.n.toCombo, QStringLiteral("B"));
        w.box(w.n.dateBox)->setFocus(Qt::TabFocusReason);
        w.pick(1, QStringLiteral("CBL"), 2);
        QCOMPARE(w.grid()->text(1, w.col(ColumnRole::Price)), QStringLiteral("4"));
        QCOMPARE(w.grid()->text(1, w.col(ColumnRole::Amount)), QStringLiteral("8"));

        // The gate pass's line is priced anew after the pick: the note takes its price.
        db::exec(QStringLiteral("UPDATE %1 SET price = 4.5 WHERE %2").arg(k.sourceDetail, second));
        w.click(w.n.save);
        QCOMPARE(f.messages.texts(), QStringList());
        const db::Row stored = db::firstRow(QStringLiteral("SELECT price, amount FROM %1").arg(k.detailTable));
        QCOMPARE(stored.value(0).toDouble(), 4.5);
        QCOMPARE(stored.value(1).toDouble(), 9.0);
    }
}

// Gate passes an earlier version stored with a unit holding a no-break space, to a site
// whose stored name holds a joiner that joins nothing: a note of each kind moves a line
// picked from them, and stores the unit and the site's name as the gate passes hold them.
void TransferWindowTest::pickedLineKeepsTheUnitAsStored()
{
    for (const char* form : {"Form13", "Form14", "Form15"}) {
        testing::Fixture f;
        OpenWindow w(make(QLatin1String(form)));
        const TransferKind& k = w.k;
        seedSites(k);
        const QString unit = QStringLiteral("SQ\u00A0M"), siteName = QStringLiteral("B NAME") + QChar(0x200D);
        db::exec(QStringLiteral("UPDATE %1 SET uom = ?").arg(k.sourceDetail), {unit});
        db::exec(QStringLiteral("UPDATE %1 SET site_name = ? WHERE site_id = 'B'").arg(k.sourceHeader), {siteName});

        w.click(w.n.addNew);
        QTest::keyClicks(w.box(w.n.numberBox), QStringLiteral("1"));
        w.choose(w.n.byCombo, QStringLiteral("A"));
        w.choose(w.n.toCombo, QStringLiteral("B"));
        QCOMPARE(w.box(w.n.toName)->text(), siteName);
        w.box(w.n.dateBox)->setFocus(Qt::TabFocusReason);
        w.pick(1, QStringLiteral("CBL"));
        QCOMPARE(w.grid()->text(1, w.col(ColumnRole::Uom)), unit);
        w.click(w.n.save);
        QVERIFY2(f.messages.texts().isEmpty(), qPrintable(f.messages.texts().join(QLatin1Char('\n'))));
        QCOMPARE(testing::value(QStringLiteral("SELECT uom FROM %1").arg(k.detailTable)).toString(), unit);
        QCOMPARE(testing::value(QStringLiteral("SELECT site_name FROM %1").arg(k.headerTable)).toString(), siteName);
    }
}

QTEST_MAIN(TransferWindowTest)
#include "transfer_window_test.moc"
