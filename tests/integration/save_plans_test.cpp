// Every statement a save runs, planned by the database: none may read a whole table of
// documents, lines, lots or orders while the write lock is held, so a save takes the
// same time on a file of ten thousand lots as on one of a million. The saves of every
// area run here once each, new and edited.

#include "data/sql.h"
#include "data/values.h"
#include "issues/gate_pass_engine.h"
#include "masters/opening_stock.h"
#include "purchasing/purchase_orders.h"
#include "receipts/receipt_engine.h"
#include "tests/common/test_support.h"
#include "tests/issues/gate_pass_fixtures.h"
#include "tests/receipts/receipt_fixtures.h"
#include "tests/transfers/transfer_fixtures.h"
#include "transfers/transfer_kind.h"

#include <QRegularExpression>
#include <QTest>

#include <functional>

namespace {

// The statements run by `work`, in order.
QStringList statementsOf(const std::function<void()>& work)
{
    // Each executed statement's text is appended to `out` through the hook. The hook captures
    // `out` by reference, so it is cleared on both the normal and the exception path. If it stayed
    // installed, it would write into a destroyed local once this function returns.
    QStringList out;
    db::setStatementHook([&](const QString& sql) { out << sql; });
    try {
        work();
    } catch (...) {
        db::setStatementHook({});
        throw;
    }
    db::setStatementHook({});
    return out;
}

// The plan steps that read a whole table without an index ("SCAN t"), each with its
// statement; a scan of a table in `small` (a handful of master rows) is allowed.
QStringList fullScans(const QStringList& statements, const QStringList& small = {})
{
    static const QRegularExpression planned(QStringLiteral("^\\s*(SELECT|INSERT|UPDATE|DELETE|REPLACE|WITH)\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    // Group 1 is the table name and group 2 is the rest of the step. "SCAN t USING INDEX i" walks
    // an index, not the table, so the caller lets it pass.
    static const QRegularExpression scan(QStringLiteral("^SCAN (?:TABLE )?(\\w+)(.*)$"));
    QStringList out;
    for (const QString& sql : statements) {
        if (!planned.match(sql).hasMatch())
            continue;
        // One null is bound per '?' placeholder so that EXPLAIN can prepare the statement. For
        // example, "rowid = ? AND qty = 0" gets a single null.
        const QVariantList nulls(sql.count(QLatin1Char('?')));
        // The plan text of each step is read from the row's last column.
        for (const db::Row& step : db::rows(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, nulls)) {
            const QString detail = step.last().toString();
            const QRegularExpressionMatch m = scan.match(detail);
            // A step passes when it is not a SCAN, when it scans through an index, when it is a
            // constant-row scan, or when its table is listed in `small` (compared
            // case-insensitively).
            if (!m.hasMatch() || m.captured(2).contains(QLatin1String("USING"))
                || m.captured(1) == QLatin1String("CONSTANT") || small.contains(m.captured(1), Qt::CaseInsensitive))
                continue;
            // Each finding reads as "SCAN stock_fresh <- DELETE FROM ...", so a failure message
            // shows both the step and its statement.
            out << detail + QStringLiteral(" <- ") + sql;
        }
    }
    return out;
}

// The statements that name a lot, line or receipt by a narrow key (its row, MRN, SRN or
// invoice number) but are planned by a wider index only (an item's lots or lines, which
// grow with the stock), each with its plan step.
QStringList wideSearches(const QStringList& statements)
{
    // Every narrow key compared to a placeholder is collected in lower case. "rowid = ? OR srnno =
    // ?" yields both rowid and srnno.
    static const QRegularExpression narrow(QStringLiteral("\\b(rowid|mrnno|srnno|invoice_no)\\s*=\\s*\\?"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression search(QStringLiteral("^SEARCH (?:TABLE )?(\\w+) USING (.*)$"));
    QStringList out;
    for (const QString& sql : statements) {
        QStringList keys;
        for (auto it = narrow.globalMatch(sql); it.hasNext();)
            keys << it.next().captured(1).toLower();
        // Only statements that name a narrow key and also filter on item_code can be planned by
        // the wider item index. All other statements are left to fullScans.
        if (keys.isEmpty() || !sql.contains(QLatin1String("item_code = ?"), Qt::CaseInsensitive))
            continue;
        const QVariantList nulls(sql.count(QLatin1Char('?')));
        for (const db::Row& step : db::rows(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, nulls)) {
            const QString detail = step.last().toString();
            const QRegularExpressionMatch m = search.match(detail);
            // A search by INTEGER PRIMARY KEY is already a direct row lookup.
            if (!m.hasMatch() || m.captured(2).startsWith(QLatin1String("INTEGER PRIMARY KEY")))
                continue;
            // A step is narrow when its index detail names one of the keys. "USING INDEX x
            // (item_code=? AND mrnno=?)" contains "mrnno=" and passes; "USING INDEX x
            // (item_code=?)" is reported.
            bool keyed = false;
            for (const QString& k : keys)
                keyed = keyed || m.captured(2).contains(k + QLatin1Char('='), Qt::CaseInsensitive);
            if (!keyed)
                out << detail + QStringLiteral(" <- ") + sql;
        }
    }
    return out;
}

// The statement list is evaluated once. It must be non-empty, so a hook that recorded nothing
// cannot pass vacuously. QVERIFY returns from the enclosing test slot, and the findings are
// printed one per line. The do/while(0) wrapper lets the macro be used as a single statement.
#define EXPECT_NO_SCAN(statements)                                                                                     \
    do {                                                                                                               \
        const QStringList s_ = (statements);                                                                           \
        QVERIFY(!s_.isEmpty());                                                                                        \
        const QStringList scans_ = fullScans(s_);                                                                      \
        QVERIFY2(scans_.isEmpty(), qPrintable(scans_.join(QLatin1Char('\n'))));                                        \
        const QStringList wide_ = wideSearches(s_);                                                                    \
        QVERIFY2(wide_.isEmpty(), qPrintable(wide_.join(QLatin1Char('\n'))));                                          \
    } while (0)

} // namespace

// Each slot builds its own Fixture, seeds the fewest rows a save needs, and checks the statements
// of a new save and then of an edit.
class SavePlansTest : public QObject {
    Q_OBJECT

private slots:
    // The check itself: a purge over the whole stock table is caught.
    void aFullScanIsCaught()
    {
        testing::Fixture f;
        // A delete filtered only on qty is expected to plan as exactly one SCAN step. Adding rowid
        // turns that step into a keyed lookup, so the second statement yields nothing.
        QCOMPARE(fullScans({QStringLiteral("DELETE FROM stock_fresh WHERE qty = 0")}).size(), 1);
        QVERIFY(fullScans({QStringLiteral("DELETE FROM stock_fresh WHERE rowid = ? AND qty = 0")}).isEmpty());
    }

    void receipts()
    {
        using namespace receipt_fixtures;
        testing::Fixture f;
        seedOrder();
        const receipts::ReceiptEngine engine(receipts::freshReceipt());
        EXPECT_NO_SCAN(statementsOf([&] {
            // Number proposal runs inside the capture, so its lookups are checked along with the
            // save.
            engine.proposeNumbers();
            QVERIFY(engine
                        .saveNew(header(),
                                 {line(QStringLiteral("CBL-04"), QStringLiteral("CABLE 4 CORE"), QStringLiteral("4"),
                                       QStringLiteral("25"))})
                        .saved);
        }));
        const auto loaded = engine.find(receipts::LookupKey::MrnNo, QStringLiteral("15"));
        QVERIFY(loaded);
        // The loaded header is copied field by field, and only the remarks are changed. The update
        // therefore runs its edit path over the same lines.
        receipts::ReceiptHeader h;
        for (auto it = loaded->header.begin(); it != loaded->header.end(); ++it)
            h[it.key()] = it.value();
        h["remarks"] = QStringLiteral("CHANGED");
        EXPECT_NO_SCAN(statementsOf([&] { QVERIFY(engine.update(*loaded, h, loaded->lines).saved); }));
    }

    void gatePasses_data()
    {
        // These strings are matched by gatePasses to pick the kind; any value other than "fresh"
        // or "srn" falls through to FOC.
        QTest::addColumn<QString>("kind");
        QTest::newRow("fresh") << "fresh";
        QTest::newRow("SRN") << "srn";
        QTest::newRow("FOC") << "foc";
    }

    void gatePasses()
    {
        using namespace gate_pass_fixtures;
        QFETCH(QString, kind);
        testing::Fixture f;
        const issues::GatePassKind& k = kind == "fresh" ? issues::freshGatePass()
            : kind == "srn"                             ? issues::srnGatePass()
                                                        : issues::focGatePass();
        const issues::GatePassEngine engine(k);
        // The first mode of the kind drives both the lot lookup and the save. Its source table is
        // the one checked for the emptied lot.
        const QString mode = k.modes.front().code;
        const QString table = k.modes.front().source.table;
        if (kind == "srn") {
            // Both SRN stock tables get a row for IT-1. The seventh field is "OK" in stock_srn and
            // "FAULTY" in srn_stock_faulty.
            for (const char* t : {"stock_srn", "srn_stock_faulty"})
                testing::insertRow(QLatin1String(t),
                                   {"IT-1", "Item IT-1", 5.0, QVariant(), "NOS",
                                    QLatin1String(t) == QLatin1String("stock_srn") ? "OK" : "FAULTY", 3, "2008-01-01"});
        } else if (kind == "foc") {
            testing::insertRow("stock_foc",
                               {"IT-1", "Item IT-1", "VENDOR", 5.0, 2.0, 10.0, 2.0, "F/1", QVariant(), QVariant(),
                                "NOS", 21, "2008-05-02"});
            // foc_receipt takes 27 columns. Only indexes 0, 2, 7 and 26 are set, to values shared
            // with the stock_foc row above; the rest stay null.
            QVariantList r(27);
            r[0] = 21;
            r[2] = 21;
            r[7] = "F/1";
            r[26] = "2008-05-02";
            testing::insertRow("foc_receipt", r);
        } else {
            freshLot("IT-1", "Item IT-1", 5, 2, "INV/8");
        }
        const auto lots = engine.lots(mode, "IT-1", "Item IT-1");
        QVERIFY(!lots.empty());
        // Picking 5 from a lot of 5 leaves it at zero. The count that follows expects the source
        // table then to hold no IT-1 row at all.
        const issues::GatePassLine l = picked(lots.front(), "IT-1", "Item IT-1", "5"); // empties the lot
        EXPECT_NO_SCAN(statementsOf([&] { QVERIFY(engine.saveNew(NRGP, header("4"), {l}, mode).saved); }));
        QCOMPARE(testing::count(table, "item_code = 'IT-1'"), 0);

        issues::StoredPass pass;
        // Pass 4 is the number given to header("4") in the new save.
        QCOMPARE(engine.loadForEdit(NRGP, 4, pass), issues::GatePassEngine::Load::Loaded);
        std::vector<issues::GatePassLine> lines = pass.lines;
        // Lowering the quantity from 5 to 2 makes the edit save differ from the stored pass.
        lines[0].qty = "2";
        EXPECT_NO_SCAN(statementsOf([&] { QVERIFY(engine.saveEdit(pass, header("4"), lines).saved); }));
    }

    void transferNotes()
    {
        testing::Fixture f;
        const transfers::TransferKind& k = transfers::freshTransfer();
        const transfers::TransferNotes notes(k);
        // A gate pass and an issued line are seeded for the note to refer to.
        fixtures::gatePass(k, 5, fixtures::kNrgp, QStringLiteral("A"));
        fixtures::issuedLine(k, 5, fixtures::kNrgp, QStringLiteral("CBL"), 10);
        EXPECT_NO_SCAN(statementsOf([&] {
            notes.proposeNumber();
            QVERIFY(notes.save(fixtures::note()).saved);
        }));
    }

    void orders()
    {
        testing::Fixture f;
        purchasing::Order o;
        o.header = {QStringLiteral("PO-1"),        QStringLiteral("Acme"),
                    QStringLiteral("1 Mill Road"), val::showDate(QDate(2024, 3, 15)),
                    QStringLiteral("Rs."),         QStringLiteral("10.00"),
                    QStringLiteral("11.80")};
        // The second order line is left default-constructed, next to one filled line.
        o.lines = {{QStringLiteral("IC1"), QStringLiteral("Bolt"), QStringLiteral("NOS"), QStringLiteral("2.5"),
                    QStringLiteral("4"), QStringLiteral("10.00"), val::showDate(QDate(2024, 4, 1))},
                   {}};
        // Success here is an empty or false return, as the negation shows. The same holds for
        // saveEditedOrder below.
        EXPECT_NO_SCAN(statementsOf([&] { QVERIFY(!purchasing::saveNewOrder(o)); }));
        // The stored order is passed to the edit as its prior state.
        const purchasing::Order found = purchasing::loadOrder(QStringLiteral("PO-1")).value();
        o.lines[0].qty = QStringLiteral("3");
        EXPECT_NO_SCAN(statementsOf([&] { QVERIFY(!purchasing::saveEditedOrder(o, &found)); }));
    }

    void openingStock_data()
    {
        QTest::addColumn<int>("kind");
        // The enum goes through the data table as an int and is converted back when the entry is
        // built.
        QTest::newRow("fresh") << int(masters::OpeningKind::Fresh);
        QTest::newRow("SRN") << int(masters::OpeningKind::Srn);
        QTest::newRow("FOC") << int(masters::OpeningKind::Foc);
    }

    void openingStock()
    {
        QFETCH(int, kind);
        testing::Fixture f;
        masters::OpeningEntry e;
        e.kind = masters::OpeningKind(kind);
        e.itemCode = QStringLiteral("IT-1");
        e.description = QStringLiteral("Cable");
        e.uom = QStringLiteral("MTR");
        e.quantity = QStringLiteral("10");
        // For SRN the two fields hold 6 and 4, which sum to the quantity of 10. For the other
        // kinds, 1.5 × 10 = 15 gives the amount. An empty string from checkOpening means the entry
        // is accepted.
        e.priceOrOk = e.kind == masters::OpeningKind::Srn ? QStringLiteral("6") : QStringLiteral("1.5");
        e.amountOrFaulty = e.kind == masters::OpeningKind::Srn ? QStringLiteral("4") : QStringLiteral("15");
        QCOMPARE(masters::checkOpening(e), QString());
        EXPECT_NO_SCAN(statementsOf([&] {
            // On the first pass no lot exists yet, so the lookup's result is ignored and the save
            // is called with false.
            masters::matchingLotExists(e);
            masters::saveOpening(e, false);
        }));
        EXPECT_NO_SCAN(statementsOf([&] {
            // After the first save a matching lot must exist, and the save is repeated with true.
            QVERIFY(masters::matchingLotExists(e));
            masters::saveOpening(e, true);
        }));
    }
};

// Runs every private slot, each data-driven slot once per row.
QTEST_MAIN(SavePlansTest)
#include "save_plans_test.moc"
