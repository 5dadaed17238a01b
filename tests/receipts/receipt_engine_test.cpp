// The receipt engine against a real database file: duty spreading, the checks before
// a save, what a save writes, the update with its issued-stock guard, and failures.

#include "data/sql.h"
#include "data/values.h"
#include "receipts/duty_spreading.h"
#include "receipts/receipt_engine.h"
#include "tests/common/test_support.h"
#include "tests/receipts/receipt_fixtures.h"

#include <QTest>
#include <functional>

using namespace receipts;
using namespace receipt_fixtures;

namespace {

// A receipt stored earlier by someone else: 6 MTR of CBL-04 against PO/12.
void seedEarlierReceipt()
{
    // The first three values fill S No., G.E. No. and MRN No., the same column order the maxima
    // test relies on; GE0 and INV/7 are the values the duplicate gate-entry and duplicate-invoice
    // cases later collide with.
    testing::insertRow(QStringLiteral("fresh_receipt"),
                       {1,
                        QStringLiteral("GE0"),
                        1,
                        QStringLiteral("PO/12"),
                        {},
                        QStringLiteral("SUPPLIER A"),
                        {},
                        QStringLiteral("INV/7")});
    // This line holds 6 of the 10 MTR ordered, so a new receipt of CBL-04 against PO/12 has only 4
    // left before the over-order check refuses it.
    testing::insertRow(QStringLiteral("fresh_receipt_detail"),
                       {1, QStringLiteral("PO/12"), QStringLiteral("CBL-04"), QStringLiteral("CABLE 4 CORE"), 6.0});
    // GE0 is also registered in the geno table, which is where the duplicate gate-entry check
    // finds it.
    testing::insertRow(QStringLiteral("geno"), {QStringLiteral("GE0")});
}

// Every row of the tables a receipt writes, to compare before and after.
QStringList snapshot()
{
    // Equal lists before and after a call show that a refused or failed save wrote nothing to any
    // of these four tables, the gate-entry register included.
    return tableRows({"fresh_receipt", "fresh_receipt_detail", "stock_fresh", "geno"});
}

// Returns every column of the first matching lot in table order; binds fill the placeholders of
// the condition.
QVariantList lotRow(const QString& where, const QVariantList& binds = {})
{
    return db::firstRow(QStringLiteral("SELECT * FROM stock_fresh WHERE ") + where, binds);
}

} // namespace

// Each private slot is one QtTest function, and QTEST_MAIN runs them in declaration order; nearly
// every slot builds its own testing::Fixture, so a case starts from an empty database.
class ReceiptEngineTest : public QObject {
    Q_OBJECT

private slots:
    void distributeDutiesSpreadsByValue();
    void savesSpreadTheDutiesOverTheLinesSaved();
    void updateSpreadsAsTheLotsWereReceived();
    void saveChecksRefuseWithTheirMessage();
    void numbersAreReadInTheirOwnForm();
    void vendorRowsOfOneItemCountTogether();
    void saveStoresHeaderLinesAndOneLotPerLine();
    void shortMaterialIsStoredWithoutLot();
    void numbersFollowTheStoredMaxima();
    void failedSaveLeavesNothingAndRetryWorks();
    void updateRewritesTheLoadedReceipt();
    void updateRefusedOnceStockIsIssued();
    void correctionOfAReceiptChangedElsewhereIsToldSo();
    void correctionOfAHeaderChangedElsewhereIsToldSo();
    void correctionTakesBackWhatWasStored();
    void updateRefusesChangedGateEntryInUse();
    void failedUpdateLeavesEverythingAsItWas();
    void updateRefusesWhatANewSaveRefuses();
    void lookupsFindByEveryKey();
};

void ReceiptEngineTest::distributeDutiesSpreadsByValue()
{
    // One spreading scenario per entry: duties are the header duty texts, amounts and newPrices
    // the expected text of each line after the call, and total and totalInc the totals it returns.
    struct Case {
        const char* name;
        QStringList duties;
        std::vector<ReceiptLine> lines;
        QString total, totalInc;
        QStringList amounts, newPrices; // per line, after spreading
        QStringList totalOnly = {};     // duties that raise the total only
    };
    // Gives a line a code and a description, so it takes part in spreading; only its quantity and
    // value vary from case to case.
    auto priced = [](const QString& qty, const QString& value) {
        ReceiptLine l;
        l.itemCode = QStringLiteral("X");
        l.description = QStringLiteral("D");
        l.qty = qty;
        l.lineValue = value;
        return l;
    };
    // A line without a description, with AMOUNT and NEW PRICE preset to a marker, so the case can
    // show that spreading leaves both alone.
    ReceiptLine noDescription = priced(QStringLiteral("1"), QStringLiteral("50.00"));
    noDescription.description.clear();
    noDescription.amount = QStringLiteral("keep");
    noDescription.newPrice = QStringLiteral("keep");
    // A line without a value; only its AMOUNT is marked, so its NEW PRICE is expected to stay the
    // empty text it was built with.
    ReceiptLine noValue = priced(QStringLiteral("1"), QString());
    noValue.amount = QStringLiteral("keep");

    // Worked example: the duty 40 is shared by value, 100/400 and 300/400 of it, giving amounts
    // 110 and 330 and new prices 110/10 = 11.00 and 330/20 = 16.50. Thirds: duties 0.5, blank and
    // 0.5 make 1.00, and each of three 1.00 lines gets a third, so every amount shows 1.33; they
    // sum to 3.99 while the total including taxes is 4.00.
    const Case cases[] = {
        {"worked example",
         {QStringLiteral("40")},
         {priced(QStringLiteral("10"), QStringLiteral("100.00")),
          priced(QStringLiteral("20"), QStringLiteral("300.00"))},
         QStringLiteral("400.00"),
         QStringLiteral("440.00"),
         {QStringLiteral("110.00"), QStringLiteral("330.00")},
         {QStringLiteral("11.00"), QStringLiteral("16.50")}},
        {"thirds do not add up",
         {QStringLiteral("0.5"), QString(), QStringLiteral("0.5")},
         {priced(QStringLiteral("1"), QStringLiteral("1.00")), priced(QStringLiteral("1"), QStringLiteral("1.00")),
          priced(QStringLiteral("1"), QStringLiteral("1.00"))},
         QStringLiteral("3.00"),
         QStringLiteral("4.00"),
         {QStringLiteral("1.33"), QStringLiteral("1.33"), QStringLiteral("1.33")},
         {QStringLiteral("1.33"), QStringLiteral("1.33"), QStringLiteral("1.33")}},
        {"rows without description or value take no part",
         {QStringLiteral("12abc"), QStringLiteral("abc")},
         {noDescription, noValue},
         QStringLiteral("0.00"),
         QStringLiteral("12.00"),
         {QStringLiteral("keep"), QStringLiteral("keep")},
         {QStringLiteral("keep"), QString()}},
        {"excise and C.E.D raise the total only",
         {QStringLiteral("40"), QString(), QString(), QStringLiteral("0")},
         {priced(QStringLiteral("4"), QStringLiteral("100")), priced(QStringLiteral("3"), QStringLiteral("300"))},
         QStringLiteral("400.00"),
         QStringLiteral("455.00"),
         {QStringLiteral("110.00"), QStringLiteral("330.00")},
         {QStringLiteral("27.50"), QStringLiteral("110.00")},
         {QStringLiteral("10"), QStringLiteral("5")}},
        {"zero quantity after a priced line",
         {QStringLiteral("10")},
         {priced(QStringLiteral("2"), QStringLiteral("50")), priced(QStringLiteral("0"), QStringLiteral("50"))},
         QStringLiteral("100.00"),
         QStringLiteral("110.00"),
         {QStringLiteral("55.00"), QStringLiteral("55.00")},
         {QStringLiteral("27.50"), QStringLiteral("0.00")}},
        {"tenths add up exactly",
         {},
         {priced(QStringLiteral("1"), QStringLiteral("0.1")), priced(QStringLiteral("1"), QStringLiteral("0.2"))},
         QStringLiteral("0.30"),
         QStringLiteral("0.30"),
         {QStringLiteral("0.10"), QStringLiteral("0.20")},
         {QStringLiteral("0.10"), QStringLiteral("0.20")}},
        {"a half cent on ten million rounds up",
         {},
         {priced(QStringLiteral("1"), QStringLiteral("10000000.10")),
          priced(QStringLiteral("1"), QStringLiteral("0.20"))},
         QStringLiteral("10000000.30"),
         QStringLiteral("10000000.32"),
         {QStringLiteral("10000000.10"), QStringLiteral("0.20")},
         {QStringLiteral("10000000.10"), QStringLiteral("0.20")},
         {QStringLiteral("0.015")}},
        {"zero quantity",
         {},
         {priced(QStringLiteral("0"), QStringLiteral("80.00"))},
         QStringLiteral("80.00"),
         QStringLiteral("80.00"),
         {QStringLiteral("80.00")},
         {QStringLiteral("0.00")}},
    };
    // With duties '12abc' and 'abc' the total including taxes comes out 12.00 while neither line
    // is touched. The excise case spreads only the custom duty 40 (110 and 330, new prices 27.50
    // and 110.00) yet adds the total-only 10 and 5: 400 + 40 + 15 = 455.
    for (const Case& c : cases) {
        // Copied per case because distributeDuties rewrites AMOUNT and NEW PRICE in the vector it
        // is given. A zero quantity gets new price 0.00 and no division, as both zero-quantity
        // cases expect.
        std::vector<ReceiptLine> lines = c.lines;
        // The tenths case expects exactly 0.30 as the sum of 0.1 and 0.2. The half-cent case adds
        // the total-only 0.015 to 10000000.30 and expects 10000000.315 to round up to 10000000.32.
        const ReceiptTotals t = distributeDuties(c.duties, lines, c.totalOnly);
        QVERIFY2(t.totalAmount == c.total, c.name);
        QVERIFY2(t.totalIncTaxes == c.totalInc, c.name);
        // The loop runs over the lines produced, so each case must list an amount and a new price
        // for every one of its lines.
        for (int i = 0; i < int(lines.size()); ++i) {
            QVERIFY2(
                lines[i].amount == c.amounts[i],
                qPrintable(QStringLiteral("%1 amount %2: %3").arg(QLatin1String(c.name)).arg(i).arg(lines[i].amount)));
            QVERIFY2(
                lines[i].newPrice == c.newPrices[i],
                qPrintable(
                    QStringLiteral("%1 new price %2: %3").arg(QLatin1String(c.name)).arg(i).arg(lines[i].newPrice)));
        }
    }
}

// A save spreads the duties over the lines as they stand, whether the window spread them
// or not: the totals, AMOUNT, NEW-U-PRICE and lot prices stored are those of the lines
// saved, for each kind with its own duties spread. The update spreads the same way.
void ReceiptEngineTest::savesSpreadTheDutiesOverTheLinesSaved()
{
    // A receipt kind together with the tables its lines and lots land in. Both saved and updated
    // list the two stored AMOUNTs, then the two NEW PRICEs, then total value and total including
    // tax, all as text read back from the database.
    struct Case {
        const char* name;
        const ReceiptKind& kind;
        const char* detail;
        const char* stock;
        // After the new save (values 100 and 300), then after the update (200 and 300).
        QStringList saved, updated; // amount 1, amount 2, new price 1, new price 2, totals
    };
    // Domestic: 55 over 400 puts 13.75 on the 100 line and 41.25 on the 300 line, giving 113.75
    // and 341.25, with new prices 113.75/4 = 28.4375 (stored 28.44) and 341.25/3 = 113.75. After
    // the update to 200 and 300, 55 over 500 gives 222 and 333, with prices 222/8 = 27.75 and 111.
    // Imported spreads only 40: 110 and 330, then 216 and 324, with prices 27 and 108.
    const Case cases[] = {
        // Custom duty 40, excise 10 and C.E.D 5 spread: 55 over 400.
        {"domestic",
         freshReceipt(),
         "fresh_receipt_detail",
         "stock_fresh",
         {"113.75", "341.25", "28.44", "113.75", "400", "455"},
         {"222", "333", "27.75", "111", "500", "555"}},
        // Only the custom duty spread; excise and C.E.D raise the total.
        {"imported",
         importedReceipt(),
         "fresh_receipt_detail",
         "stock_fresh",
         {"110", "330", "27.5", "110", "400", "455"},
         {"216", "324", "27", "108", "500", "555"}},
        {"free of charge",
         focReceipt(),
         "foc_receipt_detail",
         "stock_foc",
         {"113.75", "341.25", "28.44", "113.75", "400", "455"},
         {"222", "333", "27.75", "111", "500", "555"}},
    };
    for (const Case& c : cases) {
        // A fresh fixture per kind, so MRN 15 and every lot table start empty each time round.
        testing::Fixture f;
        // One engine per kind; the same saveNew and update serve all three kinds.
        const ReceiptEngine engine(c.kind);
        ReceiptHeader h = header(QStringLiteral("Stock Transfer"));
        // Its lots tell the update which kind the receipt was received as.
        if (&c.kind == &importedReceipt())
            h.origin = QStringLiteral("IMPORTED");
        // 40 + 10 + 5 = 55, the sum the domestic and free-of-charge cases spread over the lines.
        h["custom_duty"] = QStringLiteral("40");
        h["excise_duty"] = QStringLiteral("10");
        h["cess_on_excise"] = QStringLiteral("5");
        // The expected totals of 400 and 455 show that the save computes total_value from the
        // lines rather than storing this box.
        h["total_value"] = QStringLiteral("7"); // typed before the lines changed
        // Values are 4 x 25 = 100 and 3 x 100 = 300, the figures the traced amounts start from.
        std::vector<ReceiptLine> lines{
            line(QStringLiteral("CBL-04"), QStringLiteral("CABLE 4 CORE"), QStringLiteral("4"), QStringLiteral("25")),
            line(QStringLiteral("SW-01"), QStringLiteral("SWITCH"), QStringLiteral("3"), QStringLiteral("100"))};
        lines[1].amount = QStringLiteral("1.00"); // left from an earlier spreading
        // Reads AMOUNT and then NEW PRICE for each item, then the two header totals, in the order
        // of the expected lists; the header table's name is the detail table's name with '_detail'
        // removed.
        auto stored = [&] {
            QStringList out;
            for (const char* column : {"total_amount", "new_price"})
                for (const char* code : {"CBL-04", "SW-01"})
                    out << testing::value(QStringLiteral("SELECT %1 FROM %2 WHERE item_code = '%3'")
                                              .arg(QLatin1String(column), QLatin1String(c.detail), QLatin1String(code)))
                               .toString();
            for (const char* column : {"total_value", "total_value_inc_tax"})
                out << testing::value(QStringLiteral("SELECT %1 FROM %2")
                                          .arg(QLatin1String(column), QString::fromLatin1(c.detail).remove("_detail")))
                           .toString();
            return out;
        };
        // Ordering by item code puts CBL-04 before SW-01, so the lot prices line up with the first
        // and second new price.
        auto lotPrices = [&] {
            return db::column(
                QStringLiteral("SELECT new_price FROM %1 ORDER BY item_code").arg(QLatin1String(c.stock)));
        };
        QVERIFY2(engine.saveNew(h, lines).saved, c.name);
        QCOMPARE(stored(), c.saved);
        QCOMPARE(lotPrices(), (QStringList{c.saved[2], c.saved[3]}));

        // MRN 15 is the number header() gives the first receipt of an empty table, as the
        // header-storing test checks; the update works on the receipt as found.
        const StoredReceipt loaded = *engine.find(LookupKey::MrnNo, QStringLiteral("15"));
        std::vector<ReceiptLine> changed = loaded.lines;
        // Doubling the first line to 8 for 200 raises the total to 500, which reshares every duty,
        // the share on the untouched second line included.
        changed[0].qty = QStringLiteral("8");
        changed[0].lineValue = QStringLiteral("200.00");
        QVERIFY2(engine.update(loaded, shownHeader(loaded), changed).saved, c.name);
        QCOMPARE(stored(), c.updated);
        QCOMPARE(lotPrices(), (QStringList{c.updated[2], c.updated[3]}));
    }
}

// An update with nothing changed but the remarks keeps every amount: a receipt is spread
// as its lots were received, those without an origin (as the fresh window shown from the
// toolbar stores them) as domestic, whichever fresh window updates it. A receipt without
// lots is spread as the window that updates it.
void ReceiptEngineTest::updateSpreadsAsTheLotsWereReceived()
{
    // savedBy and savedOrigin decide how the lots are marked; updatedBy and updatingOrigin are the
    // window that corrects the receipt. code is shared by both lines, so a case has either two
    // lots or none.
    struct Case {
        const char* name;
        const ReceiptKind& savedBy;
        QString savedOrigin;
        const ReceiptKind& updatedBy;
        QString updatingOrigin;
        QString code;        // of both lines
        QStringList amounts; // the lines' AMOUNT after the update
    };
    // Domestic shares 55 over 4 x 25 = 100 and 12 x 25 = 300; imported shares only the custom duty
    // 40.
    const QStringList domestic{"113.75", "341.25"}, imported{"110", "330"};
    const QString cable = QStringLiteral("CBL-04"), shortMaterial = QStringLiteral("SHORT MTRL");
    // 'Domestic, updated as imported' keeps the domestic amounts because the lots say DOMESTIC.
    // The no-lots cases follow the updating window instead, so the same duties give either list.
    const Case cases[] = {
        {"no origin, updated as imported", freshReceipt(), {}, importedReceipt(), "IMPORTED", cable, domestic},
        {"no origin, updated as domestic", freshReceipt(), {}, freshReceipt(), {}, cable, domestic},
        {"imported, updated as domestic", importedReceipt(), "IMPORTED", freshReceipt(), {}, cable, imported},
        {"domestic, updated as imported", freshReceipt(), "DOMESTIC", importedReceipt(), "IMPORTED", cable, domestic},
        {"no lots, updated as imported", freshReceipt(), {}, importedReceipt(), "IMPORTED", shortMaterial, imported},
        {"no lots, updated as domestic", importedReceipt(), "IMPORTED", freshReceipt(), {}, shortMaterial, domestic},
    };
    for (const Case& c : cases) {
        testing::Fixture f;
        ReceiptHeader h = header(QStringLiteral("Stock Transfer"));
        h.origin = c.savedOrigin;
        h["custom_duty"] = QStringLiteral("40");
        h["excise_duty"] = QStringLiteral("10");
        h["cess_on_excise"] = QStringLiteral("5");
        QVERIFY2(
            ReceiptEngine(c.savedBy)
                .saveNew(h,
                         {line(c.code, QStringLiteral("CABLE 4 CORE"), QStringLiteral("4"), QStringLiteral("25")),
                          line(c.code, QStringLiteral("CABLE 2 CORE"), QStringLiteral("12"), QStringLiteral("25"))})
                .saved,
            c.name);
        // A separate engine of the updating kind, independent of the one that saved.
        const ReceiptEngine engine(c.updatedBy);
        const StoredReceipt loaded = *engine.find(LookupKey::MrnNo, QStringLiteral("15"));
        ReceiptHeader changed = shownHeader(loaded);
        // The updating window's own origin replaces the stored one.
        changed.origin = c.updatingOrigin;
        changed["remarks"] = QStringLiteral("RECOUNTED");
        // The lines go back unchanged, so only the origin and the remarks differ from what was
        // stored.
        QVERIFY2(engine.update(loaded, changed, loaded.lines).saved, c.name);
        // Both kinds are expected to keep their lines in fresh_receipt_detail; rowid order puts
        // the 4-unit line first.
        QCOMPARE(db::column(QStringLiteral("SELECT total_amount FROM fresh_receipt_detail ORDER BY rowid")), c.amounts);
        // SHORT MTRL lines get no lots, so those cases expect no lot rows at all.
        QCOMPARE(db::column(QStringLiteral("SELECT new_price FROM stock_fresh ORDER BY rowid")).size(),
                 c.code == cable ? 2 : 0);
    }
}

void ReceiptEngineTest::saveChecksRefuseWithTheirMessage()
{
    using Edit = std::function<void(ReceiptHeader&, std::vector<ReceiptLine>&)>;
    // text, icon and line are the refusal's message, icon and row. Row -1 marks a header fault;
    // otherwise it is the zero-based grid row, which messages show one-based, as in 'Item Code In
    // Row 2'.
    struct Case {
        const char* name;
        Edit edit;
        QString text;
        ui::Icon icon;
        int line;
    };
    // A CBL-04 line at 25; the default receipt is cable("4"), whose VALUE of 100.00 passes the
    // value check.
    const auto cable = [](const QString& qty) {
        return line(QStringLiteral("CBL-04"), QStringLiteral("CABLE 4 CORE"), qty, QStringLiteral("25"));
    };
    // Appended to the field caption to form the whole refusal text.
    const QString hidden = QStringLiteral(" holds a character that does not show (a tab, a control character or an "
                                          "invisible formatting character). Please type it again without it.");
    const QString otherSpace = QStringLiteral(" holds a space other than the ordinary one (a no-break, wide or thin "
                                              "space). Please type it again with ordinary spaces only.");
    // An SW-01 line in NOS at 100, so the grid can hold a second order item.
    const auto sw = [](const QString& qty) {
        return line(QStringLiteral("SW-01"), QStringLiteral("SWITCH"), qty, QStringLiteral("100"),
                    QStringLiteral("NOS"));
    };
    // Each case breaks one thing in an otherwise storable receipt. The over-order cases count the
    // 6 already received: 6 + 5 = 11, and 6 + 3 + 2 = 11, where the excess is reached on row 1,
    // the row reported.
    const Case cases[] = {
        {"empty invoice no.", [](auto& h, auto&) { h["invoice_no"].clear(); }, msg::FillHeader, ui::Icon::Warning, -1},
        {"blank G.E. No.", [](auto& h, auto&) { h["geno"] = QStringLiteral("   "); }, msg::FillHeader,
         ui::Icon::Warning, -1},
        {"empty receipt date", [](auto& h, auto&) { h["rdate"].clear(); }, msg::FillHeader, ui::Icon::Warning, -1},
        {"receipt date no date", [](auto& h, auto&) { h["rdate"] = QStringLiteral("31/31/2008"); }, msg::BadDate,
         ui::Icon::Error, -1},
        {"more rows than order lines",
         [&](auto&, auto& l) {
             // Three rows where the order has fewer lines is refused for the receipt as a whole,
             // with row -1.
             l = {cable(QStringLiteral("1")), sw(QStringLiteral("1")), cable(QStringLiteral("1"))};
         },
         msg::OrderNotMatch, ui::Icon::Warning, -1},
        {"vendor without a line", [](auto&, auto& l) { l = {ReceiptLine{}}; }, msg::FillItems, ui::Icon::Warning, -1},
        {"row without unit price",
         [&](auto& h, auto& l) {
             h["received_code"] = QStringLiteral("Stock Transfer");
             // Row 1 is complete except for its unit price, which is enough for a FillItems
             // refusal on that row.
             l = {cable(QStringLiteral("2")), cable(QStringLiteral("1"))};
             l[1].unitPrice.clear();
         },
         msg::rowFault(1, msg::FillItems), ui::Icon::Warning, 1},
        {"row holding only a unit",
         [&](auto&, auto& l) {
             l = {cable(QStringLiteral("2")), ReceiptLine{}};
             // A row holding nothing but a unit is not treated as blank: it is refused as unfilled
             // instead of being skipped.
             l[1].uom = QStringLiteral("NOS");
         },
         msg::rowFault(1, msg::FillItems), ui::Icon::Warning, 1},
        {"quantity zero", [&](auto&, auto& l) { l = {cable(QStringLiteral("0"))}; }, msg::QtyNotPositive,
         ui::Icon::Information, 0},
        {"negative quantity, stock transfer",
         [&](auto& h, auto& l) {
             h["received_code"] = QStringLiteral("Stock Transfer");
             // A negative quantity is refused on a stock transfer as well, with the same
             // Information icon as zero.
             l = {cable(QStringLiteral("-1"))};
         },
         msg::QtyNotPositive, ui::Icon::Information, 0},
        {"second row not on the order",
         [&](auto&, auto& l) {
             // The same item code with another description counts as not on the order.
             l = {cable(QStringLiteral("2")),
                  line(QStringLiteral("CBL-04"), QStringLiteral("CABLE 2 CORE"), QStringLiteral("1"),
                       QStringLiteral("9"))};
         },
         msg::ItemNotInOrder, ui::Icon::Warning, 1},
        {"over the order with earlier receipts", [&](auto&, auto& l) { l = {cable(QStringLiteral("5"))}; },
         msg::QtyOverOrder, ui::Icon::Warning, 0},
        {"two rows of one item over the order",
         [&](auto&, auto& l) {
             // The rows pass one at a time (6 + 3 = 9), then the running total goes over on row 1.
             l = {cable(QStringLiteral("3")), cable(QStringLiteral("2"))};
         },
         msg::QtyOverOrder, ui::Icon::Warning, 1},
        {"gate entry in use, vendor", [](auto& h, auto&) { h["geno"] = QStringLiteral("GE0"); },
         msg::DuplicateGenoChecked, ui::Icon::Information, -1},
        {"gate entry in use, other code",
         [&](auto& h, auto&) {
             // The trailing blank does not get the G.E. No. past the check; with a code other than
             // Vendor the message is DuplicateGenoOther.
             h["geno"] = QStringLiteral("GE0 ");
             h["received_code"] = QStringLiteral("OLD P.O.");
         },
         msg::DuplicateGenoOther, ui::Icon::Information, -1},
        {"invoice in use", [](auto& h, auto&) { h["invoice_no"] = QStringLiteral("INV/7"); }, msg::DuplicateInvoice,
         ui::Icon::Information, -1},
        // VALUE is QTY x UNIT PRICE to the cent, on every kind of receipt.
        {"value of the full order kept",
         [&](auto&, auto& l) {
             // Row 1 carries 250, the value of the full order, where 2 x 25 = 50.00 is required.
             l = {cable(QStringLiteral("2")), cable(QStringLiteral("2"))};
             l[1].lineValue = QStringLiteral("250");
         },
         msg::rowFault(1, msg::valueNotQtyTimesPrice(QStringLiteral("250"), QStringLiteral("50.00"))),
         ui::Icon::Warning, 1},
        {"value a cent out",
         [&](auto& h, auto& l) {
             h["received_code"] = QStringLiteral("Stock Transfer");
             // 4 x 25 = 100.00, so a single cent more is refused.
             l[0].lineValue = QStringLiteral("100.01");
         },
         msg::rowFault(0, msg::valueNotQtyTimesPrice(QStringLiteral("100.01"), QStringLiteral("100.00"))),
         ui::Icon::Warning, 0},
        // 0.333 x 0.015015 is 0.004999995: to the cent once, 0.00.
        {"value rounded to the cent twice",
         [&](auto& h, auto& l) {
             h["received_code"] = QStringLiteral("Stock Transfer");
             // Rounding first to 0.005 and then to the cent would give 0.01, so 0.01 here is
             // refused.
             l[0].qty = QStringLiteral("0.333");
             l[0].unitPrice = QStringLiteral("0.015015");
             l[0].lineValue = QStringLiteral("0.01");
         },
         msg::rowFault(0, msg::valueNotQtyTimesPrice(QStringLiteral("0.01"), QStringLiteral("0.00"))),
         ui::Icon::Warning, 0},
        {"no value", [&](auto&, auto& l) { l[0].lineValue.clear(); },
         msg::rowFault(0, msg::valueNotQtyTimesPrice(QStringLiteral("(empty)"), QStringLiteral("100.00"))),
         ui::Icon::Warning, 0},
        {"item code with a zero-width space",
         [&](auto&, auto& l) {
             // The zero-width space goes on row 1's code, and the message names Row 2.
             l = {cable(QStringLiteral("2")), cable(QStringLiteral("1"))};
             l[1].itemCode += QChar(0x200B);
         },
         QStringLiteral("Item Code In Row 2") + hidden, ui::Icon::Error, 1},
        {"invoice no. with a tab", [](auto& h, auto&) { h["invoice_no"] = QStringLiteral("INV\t8"); },
         QStringLiteral("Invoice No.") + hidden, ui::Icon::Error, -1},
        // The imported receipt's line site.
        {"line site with a zero-width space",
         [&](auto&, auto& l) { l[0].siteId = QStringLiteral("SITE") + QChar(0x200B) + QStringLiteral("-N"); },
         QStringLiteral("Site ID In Row 1") + hidden, ui::Icon::Error, 0},
        // A code takes only the ordinary space.
        {"G.E. No. with a no-break space", [](auto& h, auto&) { h["geno"] = QStringLiteral("GE\u00A09"); },
         QStringLiteral("G.E. No.") + otherSpace, ui::Icon::Error, -1},
        {"line site with an ideographic space", [&](auto&, auto& l) { l[0].siteId = QStringLiteral("SITE\u3000N"); },
         QStringLiteral("Site ID In Row 1") + otherSpace, ui::Icon::Error, 0},
    };

    for (const Case& c : cases) {
        // Each case starts from a fresh database holding the order and the earlier 6 MTR, so the
        // over-order sums hold.
        testing::Fixture f;
        seedOrder();
        seedEarlierReceipt(); // 6 of the 10 MTR of CBL-04 received already
        const QStringList before = snapshot();
        ReceiptHeader h = header();
        std::vector<ReceiptLine> lines{cable(QStringLiteral("4"))};
        c.edit(h, lines);
        // A refusal comes back in the SaveOutcome with its text, icon and row, not as an
        // exception.
        const SaveOutcome out = ReceiptEngine(freshReceipt()).saveNew(h, lines);
        QVERIFY2(!out.saved, c.name);
        QVERIFY2(out.refusal, c.name);
        QVERIFY2(out.refusal->text == c.text,
                 qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(c.name), out.refusal->text)));
        QVERIFY2(out.refusal->icon == c.icon, c.name);
        // The row must match exactly: -1 for a header fault, the zero-based index otherwise.
        QVERIFY2(out.refusal->row == c.line, c.name);
        // A refusal leaves all four tables as they were, the gate-entry register included.
        QVERIFY2(snapshot() == before, c.name);
    }

    // The same receipt within the order (6 earlier + 4 = 10) is stored.
    testing::Fixture f;
    seedOrder();
    seedEarlierReceipt();
    // With no edit at all, 6 + 4 reaches exactly the ordered 10 and is stored, so each refusal
    // above comes from its own edit.
    const SaveOutcome ok = ReceiptEngine(freshReceipt())
                               .saveNew(header(),
                                        {line(QStringLiteral("CBL-04"), QStringLiteral("CABLE 4 CORE"),
                                              QStringLiteral("4"), QStringLiteral("25"))});
    QVERIFY(ok.saved);
}

void ReceiptEngineTest::numbersAreReadInTheirOwnForm()
{
    using Edit = std::function<void(ReceiptHeader&, std::vector<ReceiptLine>&)>;
    // An empty refusal means the save must succeed; storedQty is then the lot quantity read back.
    struct Case {
        const char* name;
        Edit edit;
        QString refusal; // empty: stored
        double storedQty;
    };
    // qty(text) sets row 0's QTY text; field(column, text) sets a header box. Both return an Edit
    // for the table.
    const auto qty = [](const char* t) { return Edit([t](auto&, auto& l) { l[0].qty = QLatin1String(t); }); };
    const auto field = [](const char* column, const QString& t) {
        return Edit([column, t](auto& h, auto&) { h[QLatin1String(column)] = t; });
    };
    // 309 nines is beyond the largest double, so it cannot be held as a finite number; the case
    // expects it refused as no number, not as too large.
    const QString huge(309, QLatin1Char('9'));
    // '2e12' reads as a number but is refused as too large to hold to the cent. The S No. and MRN
    // No. cases need whole positive numbers, and kLastDocumentNumber is accepted as a first MRN
    // No.
    const Case cases[] = {
        {"grouped digits", qty("1,000"),
         msg::rowFault(0, msg::notANumber(QStringLiteral("QTY"), QStringLiteral("1,000"))), 0},
        {"blank inside", qty("1 2"), msg::rowFault(0, msg::notANumber(QStringLiteral("QTY"), QStringLiteral("1 2"))),
         0},
        {"trailing letters", qty("5abc"),
         msg::rowFault(0, msg::notANumber(QStringLiteral("QTY"), QStringLiteral("5abc"))), 0},
        {"letters", qty("abc"), msg::rowFault(0, msg::notANumber(QStringLiteral("QTY"), QStringLiteral("abc"))), 0},
        {"infinite", Edit([&](auto&, auto& l) { l[0].qty = huge; }),
         msg::rowFault(0, msg::notANumber(QStringLiteral("QTY"), huge)), 0},
        {"too large to hold to the cent", qty("2e12"),
         msg::rowFault(0, msg::tooLarge(QStringLiteral("QTY"), QStringLiteral("2e12"))), 0},
        // Compared to the cent: 3 x 0.1 is 0.30, however the product rounds.
        {"value of a fraction",
         Edit([](auto&, auto& l) {
             l[0].qty = QStringLiteral("3");
             l[0].unitPrice = QStringLiteral("0.1");
             l[0].lineValue = QStringLiteral("0.3");
         }),
         {},
         3},
        {"exponent",
         Edit([](auto&, auto& l) {
             // Blanks around the text and an upper-case exponent are accepted: the lot stores 100,
             // with the value set to 100 x 25 = 2500.00 so that only the number's form is tested.
             l[0].qty = QStringLiteral(" 1E2 ");
             l[0].lineValue = QStringLiteral("2500.00");
         }),
         {},
         100},
        {"unit price", Edit([](auto&, auto& l) { l[0].unitPrice = QStringLiteral("12,50"); }),
         msg::rowFault(0, msg::notANumber(QStringLiteral("UNIT PRICE"), QStringLiteral("12,50"))), 0},
        {"second row's value", Edit([](auto&, auto& l) {
             // Row 1 copies the valid row 0, so only its VALUE is faulty, and the message names
             // row 1.
             l.push_back(l[0]);
             l[1].lineValue = QStringLiteral("1.2.3");
         }),
         msg::rowFault(1, msg::notANumber(QStringLiteral("VALUE"), QStringLiteral("1.2.3"))), 0},
        {"duty amount", field("custom_duty", QStringLiteral("1,000")),
         msg::notANumber(QStringLiteral("Custom Duty"), QStringLiteral("1,000")), 0},
        {"duty percent", field("pexcise_duty", QStringLiteral("5%")),
         msg::notANumber(QStringLiteral("Excise Duty %"), QStringLiteral("5%")), 0},
        // The first numbers of an empty table are typed by hand.
        {"S No. of letters", field("sno", QStringLiteral("abc")), msg::BadNumbers, 0},
        {"negative S No.", field("sno", QStringLiteral("-5")), msg::BadNumbers, 0},
        {"S No. 0", field("sno", QStringLiteral("0")), msg::BadNumbers, 0},
        {"MRN No. with a fraction", field("mrnno", QStringLiteral("1.5")), msg::BadNumbers, 0},
        {"MRN No. leaving no room", field("mrnno", QStringLiteral("9223372036854775807")), msg::BadNumbers, 0},
        {"largest first MRN No.", field("mrnno", QString::number(kLastDocumentNumber)), {}, 4},
    };
    for (const Case& c : cases) {
        testing::Fixture f;
        ReceiptHeader h = header(QStringLiteral("Stock Transfer"));
        std::vector<ReceiptLine> lines{
            line(QStringLiteral("CBL-04"), QStringLiteral("CABLE 4 CORE"), QStringLiteral("4"), QStringLiteral("25"))};
        c.edit(h, lines);
        const SaveOutcome out = ReceiptEngine(freshReceipt()).saveNew(h, lines);
        if (c.refusal.isEmpty()) {
            QVERIFY2(out.saved, c.name);
            // The single line gives the only lot, so the unfiltered SELECT reads its quantity.
            QCOMPARE(testing::value(QStringLiteral("SELECT qty FROM stock_fresh")).toDouble(), c.storedQty);
            continue;
        }
        QVERIFY2(!out.saved, c.name);
        QVERIFY2(out.refusal->text == c.refusal,
                 qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(c.name), out.refusal->text)));
        // A refusal leaves no header row behind.
        QCOMPARE(testing::count(QStringLiteral("fresh_receipt")), 0);
    }

    // A stored number at the last one leaves no next number.
    testing::Fixture f;
    // The first value is the S No. column, so here it is the serial that already stands at
    // kLastDocumentNumber, with MRN No. 5.
    testing::insertRow(QStringLiteral("fresh_receipt"), {kLastDocumentNumber, QStringLiteral("GE0"), 5});
    // Refused with BadNumbers even though the receipt has no lines.
    const SaveOutcome out = ReceiptEngine(freshReceipt()).saveNew(header(QStringLiteral("Stock Transfer")), {});
    QVERIFY(!out.saved);
    QCOMPARE(out.refusal->text, msg::BadNumbers);
}

void ReceiptEngineTest::vendorRowsOfOneItemCountTogether()
{
    // 10 MTR of CBL-04 ordered, 8 received on two earlier receipts.
    const struct {
        // The quantities of the new receipt's rows, all of them CBL-04 at 25.
        QStringList quantities;
        int refusedRow; // -1: stored
    } cases[] = {{{QStringLiteral("2")}, -1},
                 {{QStringLiteral("3")}, 0},
                 {{QStringLiteral("1"), QStringLiteral("1")}, -1},
                 {{QStringLiteral("2"), QStringLiteral("1")}, 1},
                 {{QStringLiteral("3"), QStringLiteral("1")}, 0}};
    // With 2 MTR left, 2 and 1 + 1 fit. 3 is over on row 0. 2 + 1 reaches 10 on row 0 and goes
    // over on row 1. 3 + 1 is already over on row 0, which is the row reported.
    for (const auto& c : cases) {
        testing::Fixture f;
        seedOrder();
        // Two earlier lines of 5 and 3, under receipts 1 and 2, make the 8 already received.
        for (int r = 1; r <= 2; ++r)
            testing::insertRow(QStringLiteral("fresh_receipt_detail"),
                               {r, QStringLiteral("PO/12"), QStringLiteral("CBL-04"), QStringLiteral("CABLE 4 CORE"),
                                r == 1 ? 5.0 : 3.0});
        std::vector<ReceiptLine> lines;
        for (const QString& q : c.quantities)
            lines.push_back(line(QStringLiteral("CBL-04"), QStringLiteral("CABLE 4 CORE"), q, QStringLiteral("25")));
        const SaveOutcome out = ReceiptEngine(freshReceipt()).saveNew(header(), lines);
        // A case name for messages, such as '2+1'.
        const QString name = c.quantities.join(QLatin1Char('+'));
        if (c.refusedRow < 0) {
            QVERIFY2(out.saved, qPrintable(name));
            continue;
        }
        QVERIFY2(!out.saved && out.refusal->text == msg::QtyOverOrder, qPrintable(name));
        QCOMPARE(out.refusal->row, c.refusedRow);
        // A refused case writes no header row.
        QCOMPARE(testing::count(QStringLiteral("fresh_receipt")), 0);
    }
}

void ReceiptEngineTest::saveStoresHeaderLinesAndOneLotPerLine()
{
    testing::Fixture f;
    seedOrder();
    ReceiptHeader h = header();
    // Typed as dd/MM/yyyy and expected back as 2008-06-01.
    h["order_date"] = QStringLiteral("01/06/2008");
    h["custom_duty"] = QStringLiteral("25");
    h["total_value"] = QStringLiteral("250.00");
    ReceiptLine l =
        line(QStringLiteral("CBL-04"), QStringLiteral("CABLE 4 CORE"), QStringLiteral("10"), QStringLiteral("25"));
    // 27.5 = (250 + 25) / 10, the duty 25 spread over a single 250 line, so the window's figures
    // match what the save spreads.
    l.newPrice = QStringLiteral("27.5");
    l.amount = QStringLiteral("275.00");
    // The blank rows around the real line are skipped, so linesStored counts 1.
    std::vector<ReceiptLine> lines{ReceiptLine{}, l, ReceiptLine{}};

    const SaveOutcome out = ReceiptEngine(freshReceipt()).saveNew(h, lines);
    QVERIFY(out.saved);
    // The first receipt of an empty table takes the clerk's numbers.
    QCOMPARE(out.serial, 3);
    // Serial 3 and MRN 15 are the numbers header() carries, taken as they stand because the table
    // is empty.
    QCOMPARE(out.number, 15);
    QCOMPARE(out.linesStored, 1);

    // The lot of the worked example, column by column.
    const QVariantList lot = lotRow(QStringLiteral("mrnno = 15"));
    const QVariantList expected{QStringLiteral("CBL-04"),
                                QStringLiteral("CABLE 4 CORE"),
                                QStringLiteral("SUPPLIER A"),
                                10.0,
                                25.0,
                                250.0,
                                27.5,
                                QStringLiteral("INV/8"),
                                QString(),
                                QStringLiteral("PO/12"),
                                QStringLiteral("MTR"),
                                15,
                                QStringLiteral("2008-06-12"),
                                QStringLiteral("0"),
                                QStringLiteral("DOMESTIC")};
    QCOMPARE(lot.size(), expected.size());
    // Each column must equal its expected value and also must not be Null, so an empty text column
    // cannot pass as Null.
    for (int i = 0; i < expected.size(); ++i)
        QVERIFY2(lot[i] == expected[i] && !lot[i].isNull(),
                 qPrintable(QStringLiteral("column %1: %2").arg(i).arg(lot[i].toString())));
    // One lot for the one stored line, none for the blank rows.
    QCOMPARE(testing::count(QStringLiteral("stock_fresh")), 1);

    // Header: boxes left empty stay Null, filled ones are stored converted.
    const QVariantList head =
        db::firstRow(QStringLiteral("SELECT sno, geno, order_date, custom_duty, excise_duty, "
                                    "invoice_date, rdate, received_code, phase FROM fresh_receipt"));
    QCOMPARE(head[0].toLongLong(), 3);
    QCOMPARE(head[1].toString(), QStringLiteral("GE1"));
    QCOMPARE(head[2].toString(), QStringLiteral("2008-06-01"));
    QCOMPARE(head[3].toDouble(), 25.0);
    // Neither excise duty nor invoice date was typed, so both are Null. Received code 'Vendor' is
    // header()'s default.
    QVERIFY(head[4].isNull());
    QVERIFY(head[5].isNull());
    QCOMPARE(head[6].toString(), QStringLiteral("2008-06-12"));
    QCOMPARE(head[7].toString(), QStringLiteral("Vendor"));
    QCOMPARE(head[8].toString(), QStringLiteral("0"));
    // The G.E. No. is registered exactly once in the geno table.
    QCOMPARE(testing::count(QStringLiteral("geno"), QStringLiteral("genos = 'GE1'")), 1);

    // Detail columns are read by position: MRN No. at 0, quantity at 4, new price at 7 and amount
    // at 8.
    const QVariantList detail = db::firstRow(QStringLiteral("SELECT * FROM fresh_receipt_detail"));
    QCOMPARE(detail[0].toLongLong(), 15);
    QCOMPARE(detail[4].toDouble(), 10.0);
    QCOMPARE(detail[7].toDouble(), 27.5);
    QCOMPARE(detail[8].toDouble(), 275.0);
    QVERIFY(detail[10].isNull()); // no invoice date typed
    QVERIFY(detail[12].isNull()); // the domestic receipt has no site per line
}

void ReceiptEngineTest::shortMaterialIsStoredWithoutLot()
{
    testing::Fixture f;
    const std::vector<ReceiptLine> lines{
        line(QStringLiteral("SHORT MTRL"), QStringLiteral("LOOSE WIRE"), QStringLiteral("3"), QStringLiteral("1")),
        line(QStringLiteral("short mtrl"), QStringLiteral("LOOSE WIRE"), QStringLiteral("2"), QStringLiteral("1")),
        line(QStringLiteral("CBL-04"), QStringLiteral("CABLE 4 CORE"), QStringLiteral("1"), QStringLiteral("25")),
        // Typed with a trailing blank: stored trimmed, so it must be the no-lot item too,
        // or an update of the receipt would drop the lot it got.
        line(QStringLiteral("SHORT MTRL "), QStringLiteral("LOOSE WIRE"), QStringLiteral("4"), QStringLiteral("1"))};
    const ReceiptEngine engine(freshReceipt());
    const SaveOutcome out = engine.saveNew(header(QStringLiteral("Stock Transfer")), lines);
    QVERIFY(out.saved);
    QCOMPARE(testing::count(QStringLiteral("fresh_receipt_detail")), 4);
    // Four detail rows but only two lots, neither coded 'SHORT MTRL'. So besides CBL-04 the lot
    // goes to the lower-case 'short mtrl' row, which is not taken as the no-lot item.
    QCOMPARE(testing::count(QStringLiteral("stock_fresh")), 2);
    QCOMPARE(testing::count(QStringLiteral("stock_fresh"), QStringLiteral("item_code = 'SHORT MTRL'")), 0);
}

void ReceiptEngineTest::numbersFollowTheStoredMaxima()
{
    testing::Fixture f;
    const ReceiptEngine engine(freshReceipt());
    // With no receipt stored, nothing is proposed and there is no last MRN.
    QVERIFY(!engine.proposeNumbers().sno);
    QVERIFY(!engine.lastMrn());

    // S No. 41, MRN No. 40000: the proposal is each maximum plus one, 42 and 40001.
    testing::insertRow(QStringLiteral("fresh_receipt"), {41, QStringLiteral("GE0"), 40000});
    const auto proposed = engine.proposeNumbers();
    QCOMPARE(*proposed.sno, 42);
    QCOMPARE(*proposed.mrnno, 40001);

    // A receipt stored meanwhile on another workstation moves the numbers on: they are
    // taken when the save runs, whatever the boxes showed.
    testing::insertRow(QStringLiteral("fresh_receipt"), {42, QStringLiteral("GE9"), 40001});
    // The numbers come from the maxima at save time, one past the row added after the proposal: 43
    // and 40002.
    const SaveOutcome out = engine.saveNew(header(QStringLiteral("Stock Transfer")), {});
    QVERIFY(out.saved);
    QCOMPARE(out.serial, 43);
    QCOMPARE(out.number, 40002);
    // lastMrn reflects the receipt just saved.
    QCOMPARE(*engine.lastMrn(), 40002);
}

void ReceiptEngineTest::failedSaveLeavesNothingAndRetryWorks()
{
    testing::Fixture f;
    seedOrder();
    const std::vector<ReceiptLine> lines{
        line(QStringLiteral("CBL-04"), QStringLiteral("CABLE 4 CORE"), QStringLiteral("10"), QStringLiteral("25")),
        line(QStringLiteral("SW-01"), QStringLiteral("SWITCH"), QStringLiteral("5"), QStringLiteral("100"),
             QStringLiteral("NOS"))};
    // Counts inserts into stock_fresh; the second one throws, so the first lot is already written
    // when the failure hits.
    int lots = 0;
    // The hook is called with each statement's text, and throwing from it fails that statement.
    db::setStatementHook([&](const QString& sql) {
        if (sql.contains(QLatin1String("INSERT INTO stock_fresh")) && ++lots == 2)
            throw db::Error("disk full");
    });
    const ReceiptEngine engine(freshReceipt());
    // The db::Error reaches the caller; an empty snapshot shows that every write of the attempt,
    // the G.E. No. too, was undone.
    QVERIFY_THROWS_EXCEPTION(db::Error, engine.saveNew(header(), lines));
    QVERIFY(snapshot().isEmpty());

    // Nothing of the failed attempt (its gate-entry number above all) stands in the way.
    db::setStatementHook({});
    const SaveOutcome out = engine.saveNew(header(), lines);
    QVERIFY(out.saved);
    // Both lines get their lots on the retry.
    QCOMPARE(testing::count(QStringLiteral("stock_fresh")), 2);
}

namespace {

// A stored "Vendor" receipt (MRN 15) of all 10 MTR of CBL-04 and 2 NOS of SW-01,
// looked up by its MRN No. as the window does before an edit.
StoredReceipt storeAndLoad(const ReceiptEngine& engine)
{
    // The caller supplies the fixture. The order gives the limits the lines are checked against,
    // and 10 MTR uses all of CBL-04.
    seedOrder();
    ReceiptHeader h = header();
    h["transporter"] = QStringLiteral("FAST CARRIERS");
    h["remarks"] = QStringLiteral("FIRST");
    const SaveOutcome out = engine.saveNew(
        h,
        {line(QStringLiteral("CBL-04"), QStringLiteral("CABLE 4 CORE"), QStringLiteral("10"), QStringLiteral("25")),
         line(QStringLiteral("SW-01"), QStringLiteral("SWITCH"), QStringLiteral("2"), QStringLiteral("100"),
              QStringLiteral("NOS"))});
    // qFatal stops the whole run, since every later step needs this receipt.
    if (!out.saved)
        qFatal("fixture receipt not stored");
    // Dereferenced unchecked: the receipt just stored as MRN 15 is expected to be found.
    return *engine.find(LookupKey::MrnNo, QStringLiteral("15"));
}

} // namespace

void ReceiptEngineTest::updateRewritesTheLoadedReceipt()
{
    testing::Fixture f;
    const ReceiptEngine engine(freshReceipt());
    const StoredReceipt loaded = storeAndLoad(engine);
    // The loaded receipt carries its lines and also the lots stored for them.
    QCOMPARE(loaded.lines.size(), 2u);
    QCOMPARE(loaded.lots.size(), 2u);
    QCOMPARE(loaded.lines[0].qty, QStringLiteral("10"));
    // The receipt date comes back as dd/MM/yyyy.
    QCOMPARE(loaded.header.value(QStringLiteral("rdate")), QStringLiteral("12/06/2008"));

    ReceiptHeader h = shownHeader(loaded);
    h["remarks"] = QStringLiteral("CHANGED");
    h["transporter"].clear();          // an emptied box keeps the stored value
    h["geno"] = QStringLiteral("GE5"); // a changed gate entry is stored and registered
    h.origin.clear();                  // a window shown without its origin caption
    // CBL-04 stays at the whole ordered 10: the receipt's own stored lines do not
    // count as received against the order.
    std::vector<ReceiptLine> lines = loaded.lines;
    // SW-01 goes from 2 to 4 NOS, with value 4 x 100 = 400.00, which must reach both its detail
    // line and its lot.
    lines[1].qty = QStringLiteral("4");
    lines[1].lineValue = QStringLiteral("400.00");

    const SaveOutcome out = engine.update(loaded, h, lines);
    QVERIFY2(out.saved, out.refusal ? qPrintable(out.refusal->text) : "");
    const QVariantList head =
        db::firstRow(QStringLiteral("SELECT sno, geno, mrnno, remarks, transporter FROM fresh_receipt"));
    // S No. and MRN No. are kept as 3 and 15.
    QCOMPARE(head[0].toLongLong(), 3);
    QCOMPARE(head[1].toString(), QStringLiteral("GE5"));
    QCOMPARE(head[2].toLongLong(), 15);
    QCOMPARE(head[3].toString(), QStringLiteral("CHANGED"));
    QCOMPARE(head[4].toString(), QStringLiteral("FAST CARRIERS"));
    // Both GE1 and GE5 stand in the geno table: the new entry is registered and the old one stays.
    QCOMPARE(testing::count(QStringLiteral("geno")), 2);
    // The header is rewritten in place, not added as a second receipt.
    QCOMPARE(testing::count(QStringLiteral("fresh_receipt")), 1);
    QCOMPARE(
        testing::value(QStringLiteral("SELECT qty FROM fresh_receipt_detail WHERE item_code = 'SW-01'")).toDouble(),
        4.0);
    QCOMPARE(testing::count(QStringLiteral("fresh_receipt_detail")), 2);
    // Still one lot per line, the SW-01 lot now at 4.
    QCOMPARE(testing::count(QStringLiteral("stock_fresh")), 2);
    QCOMPARE(testing::value(QStringLiteral("SELECT qty FROM stock_fresh WHERE item_code = 'SW-01'")).toDouble(), 4.0);
    // With the origin caption cleared, both lots are still DOMESTIC.
    QCOMPARE(testing::count(QStringLiteral("stock_fresh"), QStringLiteral("material_origin = 'DOMESTIC'")), 2);
    // The lots' stock remarks follow the new header remarks.
    QCOMPARE(
        testing::value(QStringLiteral("SELECT stock_remarks FROM stock_fresh WHERE item_code = 'SW-01'")).toString(),
        QStringLiteral("CHANGED"));
}

void ReceiptEngineTest::updateRefusedOnceStockIsIssued()
{
    struct Case {
        const char* name;
        const char* issue; // what an issue on another workstation did after the look-up
        bool duplicateLines;
    };
    // Each issue touches only the lots: one lot cut from 10 to 7, one deleted, and one of two
    // identical lots deleted. The third case expects the guard to notice a missing lot even while
    // an equal one remains.
    const Case cases[] = {
        {"lot decremented", "UPDATE stock_fresh SET qty = 7 WHERE item_code = 'CBL-04'", false},
        {"lot used up", "DELETE FROM stock_fresh WHERE item_code = 'SW-01'", false},
        {"one of two equal lots used up", "DELETE FROM stock_fresh WHERE rowid = (SELECT MIN(rowid) FROM stock_fresh)",
         true},
    };
    for (const Case& c : cases) {
        testing::Fixture f;
        const ReceiptEngine engine(freshReceipt());
        StoredReceipt loaded;
        if (c.duplicateLines) {
            const ReceiptLine twice = line(QStringLiteral("CBL-04"), QStringLiteral("CABLE 4 CORE"),
                                           QStringLiteral("5"), QStringLiteral("25"));
            // Two equal lines of 5 under OLD P.O., stored as two identical lots.
            QVERIFY(engine.saveNew(header(QStringLiteral("OLD P.O.")), {twice, twice}).saved);
            loaded = *engine.find(LookupKey::MrnNo, QStringLiteral("15"));
        } else {
            loaded = storeAndLoad(engine);
        }
        // The stored receipt was loaded with its lots intact; the issue comes after.
        QVERIFY(linesHaveTheirLots(loaded.lines, loaded.lots, QStringLiteral("SHORT MTRL")));
        // The issue runs on the test's own connection, after the look-up.
        db::exec(QLatin1String(c.issue));
        // Taken after the issue, so the refusal is compared against the issued state.
        const QStringList before = snapshot();

        ReceiptHeader h = shownHeader(loaded);
        h["remarks"] = QStringLiteral("CHANGED");
        const SaveOutcome out = engine.update(loaded, h, loaded.lines);
        // Refused with AlreadyIssued and an Information icon.
        QVERIFY2(!out.saved && out.refusal, c.name);
        QCOMPARE(out.refusal->text, msg::AlreadyIssued);
        QVERIFY(out.refusal->icon == ui::Icon::Information);
        QVERIFY2(snapshot() == before, c.name);
    }
}

// Another workstation saves first: a correction of lines that are no longer those shown
// is refused as changed elsewhere and goes through once looked up again; stock issued
// from the lots is told as issued, also where the lines were changed as well (a new
// look-up would not let it be corrected). Nothing is written by a refused correction.
void ReceiptEngineTest::correctionOfAReceiptChangedElsewhereIsToldSo()
{
    struct Elsewhere {
        const char* what;
        // On the kind's {lines} and {lots} tables by its {no}; {value}: a priced line's value follows.
        QStringList statements;
        QString refusal;
    };
    // The first three cases change lines and lots alike and expect ChangedElsewhere. The last two
    // leave a lot below its line's quantity and expect AlreadyIssued.
    const Elsewhere cases[] = {
        {"a quantity corrected",
         {QStringLiteral("UPDATE {lines} SET qty = 6{value} WHERE {no} = 15"),
          QStringLiteral("UPDATE {lots} SET qty = 6 WHERE {no} = 15")},
         msg::ChangedElsewhere},
        {"a line added",
         {QStringLiteral("INSERT INTO {lines} ({no}, item_code, item_descreption, qty, uom{line}) "
                         "VALUES (15, 'TILE-2', 'WALL TILE', 1, 'NOS'{lineValues})"),
          QStringLiteral("INSERT INTO {lots} ({no}, item_code, item_descreption, qty, uom{lot}) "
                         "VALUES (15, 'TILE-2', 'WALL TILE', 1, 'NOS'{lotValues})")},
         msg::ChangedElsewhere},
        {"a line's unit corrected",
         {QStringLiteral("UPDATE {lines} SET uom = 'BOX' WHERE {no} = 15"),
          QStringLiteral("UPDATE {lots} SET uom = 'BOX' WHERE {no} = 15")},
         msg::ChangedElsewhere},
        {"stock issued", {QStringLiteral("UPDATE {lots} SET qty = 3 WHERE {no} = 15")}, msg::AlreadyIssued},
        {"corrected, then issued down to the quantity shown",
         {QStringLiteral("UPDATE {lines} SET qty = 6 WHERE {no} = 15"),
          QStringLiteral("UPDATE {lots} SET qty = 4 WHERE {no} = 15")},
         msg::AlreadyIssued},
    };
    // Every change is tried on each receipt kind from receiptOfEveryKind, each time on a new
    // fixture.
    for (const ReceiptOfKind& r : receiptOfEveryKind())
        for (const Elsewhere& c : cases) {
            const QByteArray name = QByteArray(r.name) + ": " + c.what;
            testing::Fixture f;
            const ReceiptEngine engine(r.kind);
            QVERIFY2(engine.saveNew(r.header, {r.line}).saved, name);
            const StoredReceipt loaded = *engine.find(LookupKey::MrnNo, QStringLiteral("15"));
            {
                // The changes go through a second connection to the same database file; its scope
                // ends with the block, before the update runs.
                testing::OtherWorkstation other(f.database.path());
                for (const QString& sql : c.statements) {
                    QString statement = sql;
                    // Table and column names come from the kind; a priced kind also has its amount
                    // set to 150 when the quantity changes.
                    statement.replace(QStringLiteral("{lines}"), r.kind.detailTable)
                        .replace(QStringLiteral("{lots}"), r.lotTable)
                        .replace(QStringLiteral("{no}"), r.kind.numberColumn)
                        .replace(QStringLiteral("{value}"),
                                 r.kind.pricedLines ? QStringLiteral(", amount = 150") : QString());
                    // A priced line has its price and value; a site-returned line and lot
                    // say whether they are OK or FAULTY.
                    const bool srn = !r.kind.faultyStockTable.isEmpty();
                    // Site-returned kinds fill type with 'OK'; priced kinds fill price and amount
                    // with 10 on the line and add nothing to the lot.
                    statement.replace(QStringLiteral("{lineValues}"), srn ? ", 'OK'" : ", 10, 10")
                        .replace(QStringLiteral("{line}"), srn ? ", type" : ", price, amount")
                        .replace(QStringLiteral("{lotValues}"), srn ? ", 'OK'" : "")
                        .replace(QStringLiteral("{lot}"), srn ? ", type" : "");
                    other.run(statement);
                }
            }
            // All ten tables are compared, since a receipt of any kind could be the one touched.
            const QStringList before =
                tableRows({"fresh_receipt", "fresh_receipt_detail", "stock_fresh", "foc_receipt", "foc_receipt_detail",
                           "stock_foc", "srn_receipt", "srn_receipt_detail", "stock_srn", "geno"});
            ReceiptHeader h = shownHeader(loaded);
            // Only a header column changes in the correction, so the refusal comes from the
            // changed lines or lots alone.
            h[r.changedColumn] = QStringLiteral("STALE");
            const SaveOutcome out = engine.update(loaded, h, loaded.lines);
            QVERIFY2(!out.saved && out.refusal, name);
            QCOMPARE(out.refusal->text, c.refusal);
            QVERIFY2(out.refusal->icon == ui::Icon::Information, name);
            QVERIFY2(
                tableRows({"fresh_receipt", "fresh_receipt_detail", "stock_fresh", "foc_receipt", "foc_receipt_detail",
                           "stock_foc", "srn_receipt", "srn_receipt_detail", "stock_srn", "geno"})
                    == before,
                name);

            // Looked up again, the receipt as it now stands is corrected.
            if (c.refusal == msg::ChangedElsewhere) {
                // A new look-up carries the lines and lots as they now stand, and the same header
                // change then stores.
                const StoredReceipt again = *engine.find(LookupKey::MrnNo, QStringLiteral("15"));
                ReceiptHeader h2 = shownHeader(again);
                h2[r.changedColumn] = QStringLiteral("LOOKED UP AGAIN");
                const SaveOutcome saved = engine.update(again, h2, again.lines);
                QVERIFY2(saved.saved, name);
                // The header table holds only this receipt, so an unfiltered SELECT reads it.
                QCOMPARE(testing::value(QStringLiteral("SELECT %1 FROM %2").arg(r.changedColumn, r.kind.headerTable))
                             .toString(),
                         QStringLiteral("LOOKED UP AGAIN"));
            }
        }
}

// Two clerks look the same receipt up. One saves a change of a header box (or another
// workstation changes a header column the window does not show). The other's
// correction of another box, made on the header as it was shown, is refused as made on a
// receipt changed on another workstation and writes nothing: saving it would put the
// stale boxes back over the change. Looked up again, it goes through and keeps the change.
void ReceiptEngineTest::correctionOfAHeaderChangedElsewhereIsToldSo()
{
    struct Change {
        const char* kind;
        const char* column; // changed by the first save, by its box
        QString text;
        const char* corrected; // the box the second clerk changes
        QString sql = {};      // instead: the change, as another workstation makes it
    };
    // Phase is not shown in the window, so another workstation's NULL is the only change, and the
    // expected value is the empty text.
    const Change changes[] = {
        {"fresh", "invoice_no", QStringLiteral("INV/9"), "form31_no"},
        {"fresh", "transporter", QStringLiteral("FAST CARRIERS"), "form31_no"},
        {"fresh", "phase", {}, "remarks", QStringLiteral("UPDATE fresh_receipt SET phase = NULL")},
        {"imported", "invoice_date", QStringLiteral("10/06/2008"), "form31_no"},
        {"FOC", "remarks", QStringLiteral("B remark"), "form31_no"},
        {"FOC", "supplier_address", QStringLiteral("2 DOCK ROAD"), "remarks"},
        {"SRN", "transporter", QStringLiteral("SLOW CARRIERS"), "gr_no"},
        {"SRN", "rdate", QStringLiteral("13/06/2008"), "vehicle_type"},
    };
    const auto everyTable = [] {
        return tableRows({"fresh_receipt", "fresh_receipt_detail", "stock_fresh", "foc_receipt", "foc_receipt_detail",
                          "stock_foc", "srn_receipt", "srn_receipt_detail", "stock_srn", "geno"});
    };
    for (const ReceiptOfKind& r : receiptOfEveryKind())
        for (const Change& c : changes) {
            // Only the changes written for this kind run.
            if (QLatin1String(c.kind) != QLatin1String(r.name))
                continue;
            const QByteArray name = QByteArray(r.name) + ": " + c.column;
            testing::Fixture f;
            const ReceiptEngine engine(r.kind);
            QVERIFY2(engine.saveNew(r.header, {r.line}).saved, name);
            const StoredReceipt shown = *engine.find(LookupKey::MrnNo, QStringLiteral("15"));
            // One clerk's change: a second look-up is updated and saved, while 'shown' keeps the
            // state from before it.
            if (c.sql.isEmpty()) {
                const StoredReceipt other = *engine.find(LookupKey::MrnNo, QStringLiteral("15"));
                ReceiptHeader changed = shownHeader(other);
                changed[QLatin1String(c.column)] = c.text;
                QVERIFY2(engine.update(other, changed, other.lines).saved, name);
            } else {
                // A temporary second connection runs the change at once.
                testing::OtherWorkstation(f.database.path()).run(c.sql);
            }
            const QStringList before = everyTable();

            ReceiptHeader stale = shownHeader(shown);
            stale[QLatin1String(c.corrected)] = QStringLiteral("CORRECTED");
            // The stale header, with one box corrected, is refused because it still holds the old
            // value of the changed column.
            const SaveOutcome out = engine.update(shown, stale, shown.lines);
            QVERIFY2(!out.saved && out.refusal, name);
            QCOMPARE(out.refusal->text, msg::ChangedElsewhere);
            QVERIFY2(out.refusal->icon == ui::Icon::Information, name);
            QVERIFY2(everyTable() == before, name);

            // Looked up again, the same correction saves, and both the earlier change and the
            // corrected box stand.
            const StoredReceipt again = *engine.find(LookupKey::MrnNo, QStringLiteral("15"));
            ReceiptHeader h = shownHeader(again);
            h[QLatin1String(c.corrected)] = QStringLiteral("CORRECTED");
            const SaveOutcome saved = engine.update(again, h, again.lines);
            QVERIFY2(saved.saved, saved.refusal ? qPrintable(saved.refusal->text) : name.constData());
            const StoredReceipt after = *engine.find(LookupKey::MrnNo, QStringLiteral("15"));
            QCOMPARE(after.header.value(QLatin1String(c.column)), c.text);
            QCOMPARE(after.header.value(QLatin1String(c.corrected)), QStringLiteral("CORRECTED"));
        }
}

// A correction stores again what the file holds as the file holds it, though the checks
// would refuse it now: a unit stored with a no-break space in the lines and the lot, a
// supplier or site name stored with a joiner that joins nothing. What the clerk types or
// changes is judged as on a new receipt, the changed unit, a new line and a new name alike.
void ReceiptEngineTest::correctionTakesBackWhatWasStored()
{
    // A unit holding a no-break space, which the checks refuse when it is typed.
    const QString storedUnit = QStringLiteral("SQ\u00A0M");
    for (const ReceiptOfKind& r : receiptOfEveryKind()) {
        testing::Fixture f;
        const ReceiptEngine engine(r.kind);
        // The kind's name column with a zero-width joiner appended.
        const QString storedName = r.header[r.nameColumn] + QChar(0x200D);
        // Stores the receipt with this unit and name directly, since saveNew would refuse both.
        storeAsEarlierVersionsDid(r, storedUnit, storedName);
        const StoredReceipt loaded = *engine.find(LookupKey::MrnNo, QStringLiteral("15"));
        // The unit is loaded exactly as stored.
        QCOMPARE(loaded.lines.at(0).uom, storedUnit);
        ReceiptHeader h = shownHeader(loaded);
        h[r.changedColumn] = QStringLiteral("RECOUNTED");

        // A new line, TILE-2, typed with the stored unit.
        ReceiptLine typedLine = r.line;
        typedLine.itemCode = QStringLiteral("TILE-2");
        typedLine.uom = storedUnit;
        struct Typed {
            const char* what;
            std::function<void(ReceiptHeader&, std::vector<ReceiptLine>&)> change;
            QString refusal;
            int row;
        };
        // The unit is checked as a code (Holds::Code), so its no-break space is refused, and the
        // messages name Rows 1 and 2 for rows 0 and 1. The name's check takes no Holds argument,
        // and its joiner is refused as a hidden character.
        const Typed typed[] = {
            {"the unit typed over", [](auto&, auto& l) { l[0].uom = QStringLiteral("SQ\u00A0FT"); },
             val::hiddenCharacterRefusal({{QStringLiteral("UOM"), QStringLiteral("SQ\u00A0FT"), val::Holds::Code}},
                                         QStringLiteral(" In Row 1")),
             0},
            {"a new line typed with the stored unit", [&](auto&, auto& l) { l.push_back(typedLine); },
             val::hiddenCharacterRefusal({{QStringLiteral("UOM"), storedUnit, val::Holds::Code}},
                                         QStringLiteral(" In Row 2")),
             1},
            {"another name typed",
             [&](auto& header, auto&) { header[r.nameColumn] = QStringLiteral("BETA") + QChar(0x200D); },
             val::hiddenCharacterRefusal({{r.nameCaption, QStringLiteral("BETA") + QChar(0x200D)}}), -1},
        };
        const QStringList before =
            tableRows({"fresh_receipt", "fresh_receipt_detail", "stock_fresh", "foc_receipt", "foc_receipt_detail",
                       "stock_foc", "srn_receipt", "srn_receipt_detail", "stock_srn"});
        // Each typed change runs on copies of the header and the lines; none may write anything.
        for (const Typed& t : typed) {
            ReceiptHeader th = h;
            std::vector<ReceiptLine> lines = loaded.lines;
            t.change(th, lines);
            const SaveOutcome out = engine.update(loaded, th, lines);
            QVERIFY2(!out.saved && out.refusal, t.what);
            QCOMPARE(out.refusal->text, t.refusal);
            QCOMPARE(out.refusal->row, t.row);
        }
        QCOMPARE(tableRows({"fresh_receipt", "fresh_receipt_detail", "stock_fresh", "foc_receipt", "foc_receipt_detail",
                            "stock_foc", "srn_receipt", "srn_receipt_detail", "stock_srn"}),
                 before);

        // The unchanged stored unit and name go back through the same update and are accepted.
        const SaveOutcome out = engine.update(loaded, h, loaded.lines);
        QVERIFY2(out.saved, out.refusal ? qPrintable(out.refusal->text) : r.name);
        // Joins header, line and lot on the kind's number column, to read the unit from both line
        // and lot along with the name and the changed box.
        const db::Row stored = db::firstRow(
            QStringLiteral(
                "SELECT d.uom, l.uom, h.%1, h.%2 FROM %3 h JOIN %4 d ON d.%5 = h.%5 JOIN %6 l ON l.%5 = h.%5")
                .arg(r.nameColumn, r.changedColumn, r.kind.headerTable, r.kind.detailTable, r.kind.numberColumn,
                     r.lotTable));
        QCOMPARE(stored, (db::Row{storedUnit, storedUnit, storedName, QStringLiteral("RECOUNTED")}));
    }
}

void ReceiptEngineTest::updateRefusesChangedGateEntryInUse()
{
    testing::Fixture f;
    const ReceiptEngine engine(freshReceipt());
    const StoredReceipt loaded = storeAndLoad(engine);
    // GE7 exists only in the geno register, with no receipt behind it.
    testing::insertRow(QStringLiteral("geno"), {QStringLiteral("GE7")});
    const QStringList before = snapshot();

    ReceiptHeader h = shownHeader(loaded);
    h["received_code"] = QStringLiteral("OLD P.O."); // every code, not "Vendor" alone
    h["geno"] = QStringLiteral("GE7");
    const SaveOutcome out = engine.update(loaded, h, loaded.lines);
    QVERIFY(!out.saved);
    // Changing to a G.E. No. already registered gives its own message, DuplicateGenoChanged.
    QCOMPARE(out.refusal->text, msg::DuplicateGenoChanged);
    QCOMPARE(snapshot(), before);
}

void ReceiptEngineTest::failedUpdateLeavesEverythingAsItWas()
{
    testing::Fixture f;
    const ReceiptEngine engine(freshReceipt());
    const StoredReceipt loaded = storeAndLoad(engine);
    const QStringList before = snapshot();
    ReceiptHeader h = shownHeader(loaded);
    h["remarks"] = QStringLiteral("CHANGED");
    h["geno"] = QStringLiteral("GE5");

    // The failure comes after the header rewrite and both deletes.
    bool deleted = false;
    // deleted is set by the lot delete; the next detail insert after it throws.
    db::setStatementHook([&](const QString& sql) {
        if (sql.startsWith(QLatin1String("DELETE FROM stock_fresh")))
            deleted = true;
        else if (deleted && sql.contains(QLatin1String("INSERT INTO fresh_receipt_detail")))
            throw db::Error("connection lost");
    });
    QVERIFY_THROWS_EXCEPTION(db::Error, engine.update(loaded, h, loaded.lines));
    // Shows the failure struck after the lots were deleted, so the rollback had deletes to undo.
    QVERIFY(deleted);
    QCOMPARE(snapshot(), before);

    db::setStatementHook({});
    // The same loaded receipt updates once the hook is removed: the failed attempt left nothing
    // that makes it look changed elsewhere.
    QVERIFY(engine.update(loaded, h, loaded.lines).saved);
    QCOMPARE(testing::value(QStringLiteral("SELECT remarks FROM fresh_receipt")).toString(), QStringLiteral("CHANGED"));
    // Both lots are rebuilt.
    QCOMPARE(testing::count(QStringLiteral("stock_fresh")), 2);
}

void ReceiptEngineTest::updateRefusesWhatANewSaveRefuses()
{
    testing::Fixture f;
    const ReceiptEngine engine(freshReceipt());
    const StoredReceipt loaded = storeAndLoad(engine);
    // A second receipt, GE2 with INV/9 and no lines, for the duplicate-invoice case to collide
    // with.
    ReceiptHeader other = header(QStringLiteral("Stock Transfer"));
    other["geno"] = QStringLiteral("GE2");
    other["invoice_no"] = QStringLiteral("INV/9");
    QVERIFY(engine.saveNew(other, {}).saved);
    // Taken once: every case must leave the tables exactly as they are here.
    const QStringList before = snapshot();

    const struct {
        const char* name;
        std::function<void(ReceiptHeader&, std::vector<ReceiptLine>&)> edit;
        QString text;
    } cases[] = {
        // A stray keystroke in the P.O. box empties the grid: the receipt keeps its lines.
        {"no line left",
         [](auto& h, auto& l) {
             h["order_no"] = QStringLiteral("PO/12x");
             h["received_code"] = QStringLiteral("OLD P.O.");
             // Three blank rows leave nothing to store, and the update refuses with FillItems
             // instead of saving a receipt without lines.
             l.assign(3, ReceiptLine{});
         },
         msg::FillItems},
        {"another receipt's invoice", [](auto& h, auto&) { h["invoice_no"] = QStringLiteral("INV/9 "); },
         msg::DuplicateInvoice},
        {"a row the update would drop", [](auto&, auto& l) { l[1].unitPrice.clear(); },
         msg::rowFault(1, msg::FillItems)},
        {"a quantity that is no number", [](auto&, auto& l) { l[1].qty = QStringLiteral("2 0"); },
         msg::rowFault(1, msg::notANumber(QStringLiteral("QTY"), QStringLiteral("2 0")))},
    };
    for (const auto& c : cases) {
        ReceiptHeader h = shownHeader(loaded);
        std::vector<ReceiptLine> lines = loaded.lines;
        c.edit(h, lines);
        // Each case starts from the loaded receipt, so only its own edit is judged.
        const SaveOutcome out = engine.update(loaded, h, lines);
        QVERIFY2(!out.saved && out.refusal, c.name);
        QVERIFY2(out.refusal->text == c.text,
                 qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(c.name), out.refusal->text)));
        // The second receipt must be untouched as well.
        QVERIFY2(snapshot() == before, c.name);
    }
}

void ReceiptEngineTest::lookupsFindByEveryKey()
{
    testing::Fixture f;
    const ReceiptEngine engine(freshReceipt());
    seedOrder();
    ReceiptHeader h = header(QStringLiteral("Stock Transfer"));
    h["form31_no"] = QStringLiteral("F31");
    // Saved without lines, since only its header keys matter here.
    QVERIFY(engine.saveNew(h, {}).saved);
    // A second receipt, so that each key must pick the right one.
    ReceiptHeader other = header(QStringLiteral("Stock Transfer"));
    other["geno"] = QStringLiteral("GE2");
    other["invoice_no"] = QStringLiteral("INV/9");
    other["form31_no"] = QStringLiteral("F32");
    QVERIFY(engine.saveNew(other, {}).saved);

    // Blanks around ' 3 ' and 'GE1 ' are ignored, and '15abc' is expected to find MRN 15. F31 and
    // INV/8 belong to the first receipt; F32 and INV/9 to the second.
    const std::pair<LookupKey, QString> keys[] = {{LookupKey::FormNo, QStringLiteral("F31")},
                                                  {LookupKey::SNo, QStringLiteral(" 3 ")},
                                                  {LookupKey::GeNo, QStringLiteral("GE1 ")},
                                                  {LookupKey::MrnNo, QStringLiteral("15abc")},
                                                  {LookupKey::InvoiceNo, QStringLiteral("INV/8")}};
    for (const auto& [key, text] : keys) {
        const auto found = engine.find(key, text);
        QVERIFY2(found, qPrintable(text));
        // Every key finds the first receipt, MRN 15 with G.E. No. GE1.
        QCOMPARE(found->mrnno, 15);
        QCOMPARE(found->header.value(QStringLiteral("geno")), QStringLiteral("GE1"));
        // '77' matches neither receipt under any key, so find returns nothing.
        QVERIFY(!engine.find(key, QStringLiteral("77")));
    }
}

// QTEST_MAIN supplies main() and runs every slot; the .moc include carries the Q_OBJECT code for a
// class declared in this file.
QTEST_MAIN(ReceiptEngineTest)
#include "receipt_engine_test.moc"
