// The data layer: value helpers, the database layout, opening files, transactions and
// backups on a real SQLite file.

#include "data/database.h"
#include "data/exact.h"
#include "data/schema.h"
#include "data/settings.h"
#include "data/sql.h"
#include "data/transaction.h"
#include "data/values.h"
#include "tests/common/test_support.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

// Each private slot is a case QtTest runs in the order declared; a slot named with _data fills a
// table of rows, and the slot of the same name without it runs once per row, reading the row's
// columns through QFETCH.
class DataTest : public QObject {
    Q_OBJECT
private slots:
    void presence_data();
    void presence();
    void leadingNumber_data();
    void leadingNumber();
    void format00_data();
    void format00();
    void amounts_data();
    void amounts();
    void quantities_data();
    void quantities();
    void exactFigures_data();
    void exactFigures();
    void lineValuesRoundOnce_data();
    void lineValuesRoundOnce();
    void exactStockMovesInTheDatabase();
    void dates();
    void datesUnderEachDateForm_data();
    void datesUnderEachDateForm();
    void shownDatesReadBack();
    void hiddenCharacters_data();
    void hiddenCharacters();
    void joinersInNames_data();
    void joinersInNames();
    void times();
    void storedValuesAreTakenBackAsStored();

    void layoutHasEveryTableInStoredOrder();
    void variantTablesShareTheirColumns();
    void textComparesIgnoringTrailingBlanks();
    void editLockDefaultsToZero();
    void insertNamesItsColumns();
    void insertRefusesNamesOutsideTheLayout();
    void documentNumbersPassSixteenBits();

    void missingFileIsCreated();
    void openingRefusals_data();
    void openingRefusals();
    void laterCallsKeepTheConnection();
    void chosenFileInMissingFolderIsRefused();
    void damagedFileIsRefusedAtStart();
    void damageFoundByAStatementStopsWriting();
    void busyFileAtStartIsToldAsBusy();
    void busySaveKeepsTheEntry();
    void startWhileAnotherWorkstationWrites();
    void olderLayoutGetsTheNewIndexes();
    void layoutFourGetsTheLockAndPassTypeColumns();
    void layoutSixGetsTheLotOfEachCannibalisedPart();
    void olderLayoutKeepsTheUsersOwnObjects_data();
    void olderLayoutKeepsTheUsersOwnObjects();
    void failuresReadWithoutTheStatement();

    void transactionRollsBackWhenLeftUncommitted();
    void keptStatementsRebindAndReleaseTheFile();
    void statementHookInjectsFailure();
    void backupWhileAnotherConnectionWrites();
    void backupReportsFailure();
    void backupMeetingDamageStopsWriting();
    void backupOnAFullDisk();
    void walFileWithPagesNotYetCopiedOpens();
};

void DataTest::presence_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("present");
    // Rows pin exact spellings: the four written forms of null here count as absent, while "nULL",
    // an empty text and zero all count as present, so absence means neither empty text nor zero,
    // and not every capitalisation of the word.
    QTest::newRow("null") << QVariant() << false;
    QTest::newRow("text null") << QVariant("null") << false;
    QTest::newRow("NULL") << QVariant("NULL") << false;
    QTest::newRow("Null") << QVariant("Null") << false;
    QTest::newRow("NUll") << QVariant("NUll") << false;
    QTest::newRow("nULL is a value") << QVariant("nULL") << true;
    QTest::newRow("empty text") << QVariant("") << true;
    QTest::newRow("zero") << QVariant(0) << true;
}

void DataTest::presence()
{
    QFETCH(QVariant, value);
    QFETCH(bool, present);
    QCOMPARE(val::isPresent(value), present);
}

void DataTest::leadingNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("number");
    // Each row expects the number read from the start of the text: blanks are skipped even between
    // digits ("1 2 3" gives 123), the first character that cannot continue the number ends it (a
    // second point leaves 1.2, a comma leaves 1), and text with no leading number gives 0.
    QTest::newRow("plain") << "12" << 12.0;
    QTest::newRow("unit after") << "12 kg" << 12.0;
    QTest::newRow("letters") << "abc" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("blanks around") << "  7.5  " << 7.5;
    QTest::newRow("blanks inside") << "1 2 3" << 123.0;
    QTest::newRow("negative") << "-4.25" << -4.25;
    QTest::newRow("second point stops") << "1.2.3" << 1.2;
    QTest::newRow("comma stops") << "1,234" << 1.0;
    QTest::newRow("point first") << ".5" << 0.5;
}

void DataTest::leadingNumber()
{
    QFETCH(QString, text);
    QFETCH(double, number);
    QCOMPARE(val::number(text), number);
}

void DataTest::format00_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("shown");
    // Every shown value carries two decimals and no grouping, halves rounded away from zero. 1.005
    // is held as a double just under 1.005 yet must show 1.01, so rounding the raw binary value
    // alone would fail; -0.001 must show 0.00 with no minus; 1e17 has more cents than a 64-bit
    // integer holds, and 1e19 more whole units.
    QTest::newRow("whole") << 5.0 << "5.00";
    QTest::newRow("half up") << 2.345 << "2.35";
    QTest::newRow("binary half") << 1.005 << "1.01";
    QTest::newRow("negative half away") << -2.345 << "-2.35";
    QTest::newRow("tiny negative") << -0.001 << "0.00";
    QTest::newRow("no grouping") << 1234567.891 << "1234567.89";
    QTest::newRow("zero") << 0.0 << "0.00";
    // 99.995 carries through every nine: a cent added to 99.99 gives 100.00.
    QTest::newRow("carry through nines") << 99.995 << "100.00";
    QTest::newRow("beyond 64-bit cents") << 1e17 << "100000000000000000.00";
    QTest::newRow("beyond 64-bit whole") << 1e19 << "10000000000000000000.00";
    QTest::newRow("large negative") << -1e17 << "-100000000000000000.00";
}

void DataTest::amounts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<double>("value");
    // Accepted texts may carry blanks around them, a sign, a leading point or an exponent; a
    // grouping comma, an inner blank or trailing letters refuse the whole text, unlike
    // val::number, which reads "1,234" as 1.
    QTest::newRow("plain") << " 12.5 " << true << 12.5;
    QTest::newRow("signed") << "-3" << true << -3.0;
    QTest::newRow("exponent") << "1E5" << true << 1e5;
    QTest::newRow("point first") << ".5" << true << 0.5;
    QTest::newRow("grouping comma") << "1,000" << false << 0.0;
    QTest::newRow("inner blank") << "1 2" << false << 0.0;
    QTest::newRow("trailing letters") << "5abc" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
    // 309 nines is beyond the largest finite double, about 1.8e308, and must be refused rather
    // than taken as an infinite amount.
    QTest::newRow("infinite") << QString(309, QLatin1Char('9')) << false << 0.0;
}

void DataTest::amounts()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(double, value);
    const auto a = val::amount(text);
    QCOMPARE(a.has_value(), accepted);
    // The value is compared only for accepted texts; a refused row's 0 is never looked at.
    if (accepted)
        QCOMPARE(*a, value);
}

// A typed quantity read at the stored scale: what every save refuses and what it stores.
void DataTest::quantities_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("stored");
    using Q = exact::Quantity;
    // The stored scale is six decimals: 0.0000005 rounds half up to 0.000001, 4.0000001 loses its
    // seventh place and stores 4, and whatever rounds to zero there (0.000000001, 4E-7,
    // -0.0000001) is the Zero fault whatever its sign. Blank text is Empty; "5abc" is NotNumber,
    // its leading 5 not taken.
    QTest::newRow("plain") << " 12.5 " << int(Q::None) << "12.5";
    QTest::newRow("exponent") << "1E3" << int(Q::None) << "1000";
    QTest::newRow("blank") << "  " << int(Q::Empty) << "0";
    QTest::newRow("leading number only") << "5abc" << int(Q::NotNumber) << "0";
    QTest::newRow("zero") << "0.00" << int(Q::Zero) << "0";
    QTest::newRow("zero at the stored scale") << "0.000000001" << int(Q::Zero) << "0";
    QTest::newRow("zero at the scale, exponent") << "4E-7" << int(Q::Zero) << "0";
    QTest::newRow("negative zero at the scale") << "-0.0000001" << int(Q::Zero) << "0";
    QTest::newRow("half a millionth rounds up") << "0.0000005" << int(Q::None) << "0.000001";
    QTest::newRow("beyond the scale is dropped") << "4.0000001" << int(Q::None) << "4";
    // "-2" is Negative and still stores -2, while "-1e13", whose size is beyond the limit, is
    // Negative but stores 0; 1e12 is the largest accepted and 1e13 is TooLarge.
    QTest::newRow("negative") << "-2" << int(Q::Negative) << "-2";
    QTest::newRow("large negative") << "-1e13" << int(Q::Negative) << "0";
    QTest::newRow("too large") << "1e13" << int(Q::TooLarge) << "0";
    QTest::newRow("at the limit") << "1e12" << int(Q::None) << "1000000000000";
}

void DataTest::quantities()
{
    QFETCH(QString, text);
    QFETCH(int, fault);
    QFETCH(QString, stored);
    const exact::Quantity q = exact::quantity(text);
    QCOMPARE(int(q.fault), fault);
    // ok() is checked against the fault for every row, and the stored text is compared even for
    // refused quantities.
    QCOMPARE(q.ok(), fault == int(exact::Quantity::None));
    QCOMPARE(q.value.text(), stored);
}

// Each case: a chain of stored figures added (+) or taken away (-) in order, and what the
// result must show exactly.
void DataTest::exactFigures_data()
{
    QTest::addColumn<QList<double>>("terms");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("text00");
    // In doubles 0.1 + 0.2 - 0.3 is about 5.55e-17, not 0; summed as Dec it must be exactly 0 and
    // show 0.00, and ten tenths must give exactly 1.
    QTest::newRow("0.1 + 0.2 - 0.3") << QList<double>{0.1, 0.2, -0.3} << "0"
                                     << "0.00";
    QTest::newRow("lot 0.3 less 0.1 less 0.2") << QList<double>{0.3, -0.1, -0.2} << "0"
                                               << "0.00";
    QTest::newRow("tenths to one") << QList<double>(10, 0.1) << "1"
                                   << "1.00";
    QTest::newRow("negative") << QList<double>{0.1, -0.35} << "-0.25"
                              << "-0.25";
    // 1.005 keeps three decimals in text() and rounds half away from zero to 1.01 in text00(), so
    // fromDouble must recover 1.005 from the double just under it.
    QTest::newRow("half cent away from zero") << QList<double>{1.005} << "1.005"
                                              << "1.01";
    QTest::newRow("large money") << QList<double>{999999999999.99, 0.01} << "1000000000000"
                                 << "1000000000000.00";
    // fromDouble keeps six decimals: 26.0416666666 rounds its seventh place up and gives
    // 26.041667, then 26.04 at the cent.
    QTest::newRow("seventh place rounds") << QList<double>{26.0416666666} << "26.041667"
                                          << "26.04";
}

void DataTest::exactFigures()
{
    QFETCH(QList<double>, terms);
    QFETCH(QString, text);
    QFETCH(QString, text00);
    // Each double goes through fromDouble before it is added, so the sum is built from Dec terms
    // and no binary error carries from one term to the next.
    const exact::Dec total = exact::sum(terms, [](double v) { return exact::Dec::fromDouble(v); });
    QCOMPARE(total.text(), text);
    QCOMPARE(total.text00(), text00);
    // Round trips: the text must parse back to the same Dec, the Dec's double must convert back to
    // it, and a QVariant holding the text must too, so storing either form loses nothing at six
    // decimals.
    QCOMPARE(exact::Dec::parse(text), total);
    QCOMPARE(exact::Dec::fromDouble(total.toDouble()), total);
    QCOMPARE(exact::Dec::fromVariant(QVariant(text)), total);
    // parse refuses a comma as the decimal point and expands an exponent; times keeps the exact
    // product (2.5 × 0.3 = 0.75) and dividedBy gives 1000 / 3 at six decimals, 333.333333.
    QVERIFY(!exact::Dec::parse("1,5").has_value());
    QCOMPARE(exact::Dec::parse("1E3")->text(), QStringLiteral("1000"));
    QCOMPARE(exact::Dec::parse("2.5")->times(*exact::Dec::parse("0.3")).text(), QStringLiteral("0.75"));
    QCOMPARE(exact::Dec::parse("1000")->dividedBy(*exact::Dec::parse("3")).text(), QStringLiteral("333.333333"));
}

// A line's value is its quantity times its price worked out from every digit of both and
// rounded to the cent once, halves away from zero. Where both figures lie within the
// stored scale, a stored price and two stored figures give the same.
void DataTest::lineValuesRoundOnce_data()
{
    QTest::addColumn<QString>("qty");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("storedScale");
    const auto row = [](const char* name, const char* qty, const char* price, const char* value, bool storedScale) {
        QTest::newRow(name) << QString::fromLatin1(qty) << QString::fromLatin1(price) << QString::fromLatin1(value)
                            << storedScale;
    };
    // Worked case: 0.333 × 0.015015 = 0.004999995, which rounds once to 0.00; rounding first to
    // six decimals would give 0.005000 and then 0.01. Likewise 2 pcs × 0.00249999 = 0.00499998
    // gives 0.00, 3 × 0.3333333333333 gives 1.00, 0.5 × 0.0100001 = 0.00500005 gives 0.01 and 0.25
    // × 0.5 = 0.125 gives 0.13.
    row("0.004999995 stays under the half cent", "0.333", "0.015015", "0.00", true);
    row("negative, under the half cent", "-0.333", "0.015015", "0.00", true);
    // Rows marked false hold a figure with more than six decimals: the price 0.0049995 read at the
    // stored scale would become 0.005000 and give 0.01, and the quantity 0.9999995 would become 1
    // and give 0.01 as well, so only lineValue00 is checked for them.
    row("price beyond the stored scale", "1", "0.0049995", "0.00", false);
    row("quantity beyond the stored scale", "0.9999995", "0.005", "0.00", false);
    row("price beyond the scale, with exponent", "1E3", "0.0000049995", "0.00", false);
    row("leading number of a text", "2 pcs", "0.00249999", "0.00", false);
    row("long fraction", "3", "0.3333333333333", "1.00", false);
    row("just over the half cent", "0.5", "0.0100001", "0.01", false);
    row("half cent away from zero", "0.25", "0.5", "0.13", true);
    row("negative half cent away from zero", "-1", "0.125", "-0.13", true);
    row("half cent from figures beyond the scale", "0.0000125", "400", "0.01", false);
    row("large", "999999999.999999", "1000", "1000000000000.00", true);
    // A blank quantity counts as zero and gives 0.00 rather than a refusal.
    row("blank quantity", "", "5", "0.00", true);
}

void DataTest::lineValuesRoundOnce()
{
    QFETCH(QString, qty);
    QFETCH(QString, price);
    QFETCH(QString, value);
    QFETCH(bool, storedScale);
    QCOMPARE(exact::lineValue00(qty, price), value);
    // The two arguments swapped must give the same value for every row.
    QCOMPARE(exact::lineValue00(price, qty), value);
    if (storedScale) {
        // For rows within the stored scale three more routes must agree: lineValue with a stored
        // price, the product of two stored figures at two decimals, and that product rounded to
        // two decimals again, which must change nothing.
        const exact::Dec p = exact::Dec::fromTyped(price), q = exact::Dec::fromTyped(qty);
        QCOMPARE(exact::lineValue(qty, p).text00(), value);
        QCOMPARE(q.times(p, 2).text00(), value);
        QCOMPARE(q.times(p, 2), q.times(p, 2).rounded(2));
    }
}

// A lot of 0.3 gives 0.1 and then 0.2 through guarded statements rounded to the scale,
// and ends at exactly 0.
void DataTest::exactStockMovesInTheDatabase()
{
    testing::Fixture f;
    // A temporary table on the Fixture's connection, holding one lot as a REAL, as doubles are
    // stored.
    db::exec("CREATE TEMP TABLE lot (qty REAL)");
    db::exec("INSERT INTO lot VALUES (?)", {0.3});
    // Each take is bound twice: inside the rounded expression and in the guard. In doubles 0.3 -
    // 0.1 is 0.19999999999999998; rounded by sqlRound the lot stores 0.2, so the second guard qty
    // >= 0.2 still matches. Unrounded, that guard fails, execCount gives 0 and the comparison with
    // 1 fails.
    for (double take : {0.1, 0.2})
        QCOMPARE(db::execCount(QStringLiteral("UPDATE lot SET qty = %1 WHERE qty >= ?").arg(exact::sqlRound("qty - ?")),
                               {take, take}),
                 1);
    // The lot must read back as exactly 0.0, not a tiny remainder.
    QCOMPARE(db::scalar("SELECT qty FROM lot").toDouble(), 0.0);
}

void DataTest::format00()
{
    QFETCH(double, value);
    QFETCH(QString, shown);
    QCOMPARE(val::format00(value), shown);
}

void DataTest::dates()
{
    testing::Fixture f;
    // A fresh Fixture's settings file is empty, so the date form read here is the default.
    QCOMPARE(val::dateFormat(), QStringLiteral("dd/MM/yyyy"));
    QCOMPARE(val::storeDate("05/03/2026").toString(), QStringLiteral("2026-03-05"));
    // "5/3/26" is read under dd/MM/yyyy despite single digits and a two-digit year; 31/02/2026 is
    // no real day and gives a null date, as does empty text.
    QCOMPARE(val::storeDate("5/3/26").toString(), QStringLiteral("2026-03-05"));
    QVERIFY(val::storeDate("31/02/2026").isNull());
    QVERIFY(val::storeDate("").isNull());
    QVERIFY(!val::isDate("tomorrow"));
    QCOMPARE(val::showDate(QVariant("2026-03-05")), QStringLiteral("05/03/2026"));
    QCOMPARE(val::showDate(QVariant()), QString());

    // The new setting takes effect on the next read: the same stored day is now typed and shown
    // month first.
    settings::setValue("Display/DateFormat", "MM/dd/yyyy");
    QCOMPARE(val::storeDate("03/05/2026").toString(), QStringLiteral("2026-03-05"));
    QCOMPARE(val::showDate(QVariant("2026-03-05")), QStringLiteral("03/05/2026"));
}

// A typed or shown date read under the workstation's date form. A two-digit year, in
// the form itself or typed short under a four-digit one, is a year of 1950-2049.
void DataTest::datesUnderEachDateForm_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored"); // empty: no date
    const auto row = [](const char* format, const char* typed, const char* stored) {
        QTest::addRow("%s %s", format, typed)
            << QString::fromLatin1(format) << QString::fromLatin1(typed) << QString::fromLatin1(stored);
    };
    // Under the window 49 is 2049 and 50 is 1950: 29/2/00 is in 2000, a leap year, and is taken,
    // while 29/2/50 falls in 1950 and 29/2/25 in 2025, neither of them leap years, and give no
    // date. An ISO date is read under d/M/yy too.
    row("d/M/yy", "1/6/26", "2026-06-01");
    row("d/M/yy", "13/12/26", "2026-12-13");
    row("d/M/yy", "01/06/26", "2026-06-01");
    row("d/M/yy", "31/12/49", "2049-12-31");
    row("d/M/yy", "1/1/50", "1950-01-01");
    row("d/M/yy", "31/12/99", "1999-12-31");
    row("d/M/yy", "29/2/00", "2000-02-29");
    row("d/M/yy", "29/2/24", "2024-02-29");
    row("d/M/yy", "29/2/25", "");
    row("d/M/yy", "29/2/50", "");
    row("d/M/yy", "2026-06-01", "2026-06-01");
    row("dd/MM/yy", "01/06/26", "2026-06-01");
    row("dd/MM/yy", "1/6/26", "2026-06-01");
    row("dd/MM/yy", "01/01/50", "1950-01-01");
    row("dd/MM/yy", "29/02/00", "2000-02-29");
    row("dd/MM/yy", "31/02/26", "");
    row("ddd dd/MM/yy", "Mon 01/06/26", "2026-06-01");
    row("ddd dd/MM/yy", "Thu 01/06/50", "1950-06-01");
    row("dd/MM/yyyy", "01/06/2026", "2026-06-01");
    row("dd/MM/yyyy", "01/06/1926", "1926-06-01");
    row("dd/MM/yyyy", "1/6/26", "2026-06-01");
    row("dd/MM/yyyy", "5/3/49", "2049-03-05");
    row("dd/MM/yyyy", "5/3/50", "1950-03-05");
    row("dd/MM/yyyy", "29/2/00", "2000-02-29");
    // Under dd-MMM-yyyy a short month name, a month number and a two-digit year are all read;
    // 29-Feb-2026 is refused since 2026 is no leap year. The last row reads a full month name.
    row("dd-MMM-yyyy", "07-Mar-2026", "2026-03-07");
    row("dd-MMM-yyyy", "7-Mar-2026", "2026-03-07");
    row("dd-MMM-yyyy", "7-03-2026", "2026-03-07");
    row("dd-MMM-yyyy", "7-Mar-26", "2026-03-07");
    row("dd-MMM-yyyy", "7-3-26", "2026-03-07");
    row("dd-MMM-yyyy", "29-Feb-2026", "");
    row("dd MMMM yyyy", "7 March 2026", "2026-03-07");
}

void DataTest::datesUnderEachDateForm()
{
    QFETCH(QString, format);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    testing::Fixture f;
    settings::setValue("Display/DateFormat", format);
    // storeDate gives a null QDate for refused text, whose toString() is empty, so an empty stored
    // column means no date; isDate must agree with it.
    QCOMPARE(val::storeDate(typed).toString(), stored);
    QCOMPARE(val::isDate(typed), !stored.isEmpty());
}

// The first and last day of every month of the years a two-digit year stands for read
// back as themselves from the text they are shown as, in each date form.
void DataTest::shownDatesReadBack()
{
    // One Fixture serves every form; each is set in turn before its dates are shown and read back.
    testing::Fixture f;
    for (const char* format : {"d/M/yy", "dd/MM/yy", "ddd d MMM yy", "dd/MM/yyyy"}) {
        settings::setValue("Display/DateFormat", QString::fromLatin1(format));
        // 100 years of 12 months with the first and last day of each give 2400 dates per form,
        // 9600 round trips; the last day is the next month's first less a day, which reaches 29
        // February in leap years.
        for (QDate month(1950, 1, 1); month.year() < 2050; month = month.addMonths(1)) {
            for (const QDate& d : {month, month.addMonths(1).addDays(-1)}) {
                const QString stored = d.toString(Qt::ISODate);
                const QString shown = val::showDate(QVariant(stored));
                const QString readBack = val::storeDate(shown).toString();
                // QFAIL stops at the first mismatch and names the form, the stored day, the shown
                // text and what it read back as.
                if (readBack != stored)
                    QFAIL(qPrintable(QStringLiteral("%1: %2 shown as %3 reads back as %4")
                                         .arg(QString::fromLatin1(format), stored, shown, readBack)));
            }
        }
    }
}

void DataTest::hiddenCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("hidden");       // refused in a name
    QTest::addColumn<bool>("hiddenInCode"); // refused in a code
    const auto row = [](const char* tag, const QString& text, bool name, bool code) {
        QTest::newRow(tag) << text << name << code;
    };
    // Accents, other scripts, a pictograph made of a surrogate pair and ordinary inner blanks are
    // all taken, so no refusal may rest on text being outside ASCII.
    row("plain", QStringLiteral("ABC-12/x"), false, false);
    row("accents and other scripts", QStringLiteral("Café Ünï 日本 Ωμ ក្រុម"), false, false);
    row("a pictograph (surrogate pair)", QStringLiteral("Box \U0001F4E6"), false, false);
    row("blanks inside", QStringLiteral("Bolt M10 long"), false, false);
    // Controls, invisible formatting characters, variation selectors (the supplementary ones at
    // U+E0100 and U+E01EF given as surrogate pairs), the two Khmer inherent vowels, private-use
    // characters and a lone surrogate are refused in names and codes alike.
    row("zero-width space", QStringLiteral("ABC\u200B"), true, true);
    row("right-to-left override", QStringLiteral("\u202ECBA"), true, true);
    row("bell control", QStringLiteral("AB\u0007C"), true, true);
    row("NUL", QStringLiteral("AB") + QChar(0) + QStringLiteral("C"), true, true);
    row("tab", QStringLiteral("A\tBC"), true, true);
    row("line break inside", QStringLiteral("A\nBC"), true, true);
    row("C1 control", QStringLiteral("A\u0085B"), true, true);
    row("soft hyphen", QStringLiteral("AB\u00ADC"), true, true);
    row("byte-order mark", QStringLiteral("\uFEFFABC"), true, true);
    row("word joiner", QStringLiteral("A\u2060B"), true, true);
    row("Hangul filler", QStringLiteral("A\u3164B"), true, true);
    row("lone surrogate", QStringLiteral("A") + QChar(0xD800) + QStringLiteral("B"), true, true);
    row("variation selector 16", QStringLiteral("A\uFE0FB"), true, true);
    row("variation selector 1", QStringLiteral("A\uFE00B"), true, true);
    row("supplementary variation selector", QStringLiteral("A\U000E0100B"), true, true);
    row("last supplementary variation selector", QStringLiteral("A\U000E01EFB"), true, true);
    row("Khmer inherent vowel aq", QStringLiteral("A\u17B4B"), true, true);
    row("Khmer inherent vowel aa", QStringLiteral("A\u17B5B"), true, true);
    row("private use", QStringLiteral("A\uE000B"), true, true);
    row("supplementary private use", QStringLiteral("A\U000F0000B"), true, true);
    // Spaces other than the ordinary one print like it or like nothing: a code takes
    // none of them, a name may hold them.
    row("no-break space", QStringLiteral("AB\u00A0C"), false, true);
    row("ideographic space", QStringLiteral("AB\u3000C"), false, true);
    row("hair space", QStringLiteral("AB\u200AC"), false, true);
    row("narrow no-break space", QStringLiteral("AB\u202FC"), false, true);
    row("em space", QStringLiteral("AB\u2003C"), false, true);
    // A code refuses these spaces inside it but trims them at its ends, so the same characters
    // before and after ABC pass.
    row("other spaces around a code are trimmed", QStringLiteral("\u00A0ABC\u3000"), false, false);
}

void DataTest::hiddenCharacters()
{
    QFETCH(QString, text);
    QFETCH(bool, hidden);
    QFETCH(bool, hiddenInCode);
    // hasHiddenCharacter follows the name column: a space other than the ordinary one is not
    // hidden to it.
    QCOMPARE(val::hasHiddenCharacter(text), hidden);

    // The suffix follows the box's label in the refusal; the Item Code box beside holds "ok", so
    // only the Description text can cause one.
    const QString inName =
        val::hiddenCharacterRefusal({{"Item Code", "ok", val::Holds::Code}, {"Description", text}}, " In Row 3");
    QCOMPARE(inName.isEmpty(), !hidden);
    if (hidden)
        QVERIFY2(inName.startsWith("Description In Row 3 holds a character that does not show"), qPrintable(inName));

    // No suffix here: the refusal starts with the bare label. A code holding a hidden character
    // gets the hidden-character sentence, one holding only another space gets the space sentence.
    const QString inCode = val::hiddenCharacterRefusal({{"Description", "ok"}, {"Item Code", text, val::Holds::Code}});
    QCOMPARE(inCode.isEmpty(), !hiddenInCode);
    if (hiddenInCode)
        QVERIFY2(inCode.startsWith(hidden ? "Item Code holds a character that does not show"
                                          : "Item Code holds a space other than the ordinary one"),
                 qPrintable(inCode));
}

// A name may hold the zero-width joiner right after a virama (a half form, a conjunct, a
// chillu), and the non-joiner after a virama or between two letters that would otherwise
// join, with only combining marks between them and it. Anywhere else either changes
// nothing that shows, so the name would print as another one. A code never holds them.
void DataTest::joinersInNames_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("takenInName");
    const auto row = [](const char* tag, const QString& text, bool taken) { QTest::newRow(tag) << text << taken; };
    // After a virama: Devanagari, Malayalam (a chillu at a word's end), Sinhala.
    row("Hindi half form, then a word", QStringLiteral("\u0915\u094D\u200D\u0937 \u092D\u0902\u0921\u093E\u0930"),
        true);
    row("Malayalam chillu at the end", QStringLiteral("\u0D15\u0D3E\u0D30\u0D4D\u200D"), true);
    row("Malayalam chillu ending the second word", QStringLiteral("\u0D36\u0D4D\u0D30\u0D40 \u0D28\u0D4D\u200D"), true);
    row("Sinhala Sri Lanka", QStringLiteral("\u0DC1\u0DCA\u200D\u0DBB\u0DD3 \u0DBD\u0D82\u0D9A\u0DCF"), true);
    row("non-joiner after a Devanagari virama", QStringLiteral("\u0915\u094D\u200C\u0937"), true);
    row("Latin word then a Hindi half form", QStringLiteral("Bolt \u0915\u094D\u200D\u0937"), true);
    row("Brahmi virama (surrogate pair) then a joiner", QStringLiteral("\U00011013\U00011046\u200D\U00011031"), true);
    // Refused: a joiner after a plain consonant, at the end of a word with no virama, at the
    // start, right after another joiner, after a vowel sign and between two pictographs.
    row("joiner after a consonant", QStringLiteral("\u0915\u200D\u0937"), false);
    row("joiner at the end of a word", QStringLiteral("\u0915\u092E\u0932\u200D"), false);
    row("joiner at the start", QStringLiteral("\u200D\u0915\u0937"), false);
    row("joiner after a joiner", QStringLiteral("\u0915\u094D\u200D\u200D\u0937"), false);
    row("joiner after a vowel sign", QStringLiteral("\u0915\u093F\u200D"), false);
    row("joiner between pictographs", QStringLiteral("\U0001F468\u200D\U0001F469"), false);
    // Between joining letters: the first must join towards the next (dual- or
    // left-joining), the second towards the one before (dual- or right-joining).
    row("Persian word", QStringLiteral("\u0645\u06CC\u200C\u062E\u0648\u0627\u0647\u0645"), true);
    row("Persian word ending in a non-joiner", QStringLiteral("\u0645\u06CC\u200C\u062E\u0648\u0627\u0647\u0645\u200C"),
        false);
    row("non-joiner at the start", QStringLiteral("\u200C\u0645\u06CC"), false);
    row("non-joiner before a space", QStringLiteral("\u0645\u06CC\u200C \u062E\u0648"), false);
    row("non-joiner after a space", QStringLiteral("\u0645\u06CC \u200C\u062E\u0648"), false);
    row("vowel marks on both sides", QStringLiteral("\u0645\u064E\u200C\u064E\u0646"), true);
    row("left-joining letter before", QStringLiteral("\uA872\u200C\uA860"), true);
    row("Adlam letters (surrogate pairs)", QStringLiteral("\U0001E900\u200C\U0001E901"), true);
    // Alef joins no next letter, so a non-joiner after it is refused with or without a vowel mark;
    // a tatweel, a digit and a hyphen are not joining letters either.
    row("alef does not join the next letter", QStringLiteral("\u0627\u200C\u0644"), false);
    row("alef with a vowel mark", QStringLiteral("\u0627\u064E\u200C\u0644"), false);
    row("left-joining letter after", QStringLiteral("\u0645\u200C\uA872"), false);
    row("tatweel is no letter", QStringLiteral("\u0640\u200C\u0646"), false);
    row("non-joiner after a digit", QStringLiteral("12\u200C3"), false);
    row("non-joiner after a hyphen", QStringLiteral("A-\u200CB"), false);
    // Latin, Greek and Cyrillic letters neither join nor have a virama.
    row("non-joiner after Latin", QStringLiteral("ACME\u200C"), false);
    row("joiner between Latin letters", QStringLiteral("NO\u200DS"), false);
    row("joiner after Greek", QStringLiteral("\u03A9\u03BC\u200D"), false);
    row("non-joiner between Cyrillic letters", QStringLiteral("\u0411\u043E\u200C\u043B\u0442"), false);
    row("joiner after a combining accent", QStringLiteral("Cafe\u0301\u200D"), false);
    row("zero-width space between letters", QStringLiteral("\u0915\u200B\u0937"), false);
}

void DataTest::joinersInNames()
{
    QFETCH(QString, text);
    QFETCH(bool, takenInName);
    // The expected refusal is the whole sentence after the label, so any change to its wording
    // fails every refused row.
    const QString hidden = QStringLiteral(" holds a character that does not show (a tab, a control character or an "
                                          "invisible formatting character). Please type it again without it.");
    const QString inName = val::hiddenCharacterRefusal({{"Description", text}}, " In Row 2");
    // A name that is taken gives an empty refusal; a refused one starts with the label and the
    // suffix.
    QCOMPARE(inName, takenInName ? QString() : "Description In Row 2" + hidden);
    // Every row's text holds a joiner, a non-joiner or a zero-width space, so each is refused as a
    // code, whether a name takes it or not.
    QCOMPARE(val::hiddenCharacterRefusal({{"Site ID", text, val::Holds::Code}}), "Site ID" + hidden);
}

void DataTest::times()
{
    // timeText uses a 12-hour clock with two-digit hours: 13:30 shows as 01:30 PM and midnight as
    // 12:00 AM.
    QCOMPARE(val::timeText(QTime(9, 5)), QStringLiteral("09:05 AM"));
    QCOMPARE(val::timeText(QTime(13, 30)), QStringLiteral("01:30 PM"));
    QCOMPARE(val::timeText(QTime(0, 0)), QStringLiteral("12:00 AM"));
}

// A box whose text is what the file holds where it came from is not judged; any other
// text is, and what the file holds is asked for only when the text would be refused.
void DataTest::storedValuesAreTakenBackAsStored()
{
    // The unit holds a no-break space and the name ends in a zero-width joiner; typed as new text,
    // each would be refused.
    const QString unit = QStringLiteral("SQ\u00A0M"), name = QStringLiteral("ACME") + QChar(0x200D);
    const QString otherSpace = QStringLiteral("UOM holds a space other than the ordinary one (a no-break, wide or thin "
                                              "space). Please type it again with ordinary spaces only.");
    const QString hidden = QStringLiteral("Supplier Name holds a character that does not show (a tab, a control "
                                          "character or an invisible formatting character). Please type it again "
                                          "without it.");
    // Each case gives a box, what the file holds where it came from and the refusal expected; a
    // box whose text matches a stored text, blanks around either aside, passes though it holds a
    // refused character, and any other text is judged as usual.
    const struct {
        const char* what;
        val::Box box;
        QStringList stored;
        QString refusal;
    } cases[] = {
        {"the unit as stored", {"UOM", unit, val::Holds::Code}, {unit}, {}},
        {"the unit, blanks around it", {"UOM", QStringLiteral(" SQ\u00A0M "), val::Holds::Code}, {unit + ' '}, {}},
        {"one of several stored", {"UOM", unit, val::Holds::Code}, {QStringLiteral("BOX"), unit}, {}},
        {"another unit than stored", {"UOM", QStringLiteral("SQ\u00A0FT"), val::Holds::Code}, {unit}, otherSpace},
        {"nothing stored", {"UOM", unit, val::Holds::Code}, {}, otherSpace},
        {"the name as stored", {"Supplier Name", name}, {name}, {}},
        {"the name with another joiner", {"Supplier Name", name}, {QStringLiteral("ACME") + QChar(0x200C)}, hidden},
    };
    for (const auto& c : cases) {
        int asked = 0;
        val::Box box = c.box;
        // The stored list comes from a callback that counts its calls, so the test can tell how
        // often the file was asked.
        box.stored = [&] {
            ++asked;
            return c.stored;
        };
        // The Item Code box holds "OK", which is never refused, and its callback counts too; asked
        // must be 1 after each case, so that box is not asked and the tested one is asked exactly
        // once, even when nothing is stored.
        QCOMPARE(val::hiddenCharacterRefusal({{"Item Code", "OK", val::Holds::Code,
                                               [&] {
                                                   ++asked;
                                                   return QStringList();
                                               }},
                                              box}),
                 c.refusal);
        QVERIFY2(asked == 1, c.what);
    }
}

void DataTest::layoutHasEveryTableInStoredOrder()
{
    testing::Fixture f;
    QString error;
    QSqlDatabase d = db::con();
    // A newly made file must pass verify and carry the program's current layout version.
    QVERIFY2(schema::verify(d, &error), qPrintable(error));
    QCOMPARE(schema::storedVersion(d), schema::version());

    const QStringList expectedTables = {"pass",
                                        "aboutus",
                                        "suppliermaster",
                                        "itemmaster",
                                        "itemdetailmaster",
                                        "sitemaster",
                                        "ssamaster",
                                        "cannablise1",
                                        "cannablise",
                                        "porder",
                                        "order_detail",
                                        "fresh_receipt",
                                        "fresh_receipt_detail",
                                        "stock_fresh",
                                        "geno",
                                        "fresh_issued",
                                        "fresh_issued_detail",
                                        "stock_cannablise",
                                        "cannablise_issue",
                                        "label",
                                        "srn_receipt",
                                        "srn_receipt_detail",
                                        "stock_srn",
                                        "srn_stock_faulty",
                                        "srn_issued",
                                        "srn_issued_detail",
                                        "foc_receipt",
                                        "foc_receipt_detail",
                                        "stock_foc",
                                        "foc_issued",
                                        "foc_issued_detail",
                                        "stn_issued_fresh",
                                        "stn_issued_srn",
                                        "stn_issued_detail_fresh",
                                        "stn_issued_detail_srn",
                                        "stn_issued_foc",
                                        "stn_issued_detail_foc",
                                        "stock_report"};
    // Each listed name must have at least one column in the layout.
    for (const QString& t : expectedTables)
        QVERIFY2(!schema::columnNames(t).isEmpty(), qPrintable(t));

    // Column orders the documents rely on.
    const QStringList stockFresh = schema::columnNames("stock_fresh");
    // These sizes and positions are what documents reading by column position rely on; insertRow
    // also fills columns by position, so moving a column changes what every seeded row means.
    QCOMPARE(stockFresh.size(), 15);
    QCOMPARE(stockFresh.first(), QStringLiteral("item_code"));
    QCOMPARE(stockFresh.last(), QStringLiteral("material_origin"));
    QCOMPARE(schema::columnNames("fresh_receipt").size(), 33);
    QCOMPARE(schema::columnNames("fresh_issued").size(), 35);
    QCOMPARE(schema::columnNames("fresh_issued").at(30), QStringLiteral("contactno"));
    QCOMPARE(schema::columnNames("aboutus"),
             QStringList({"company_name", "company_address", "city", "state", "code", "country", "phone", "mobile",
                          "fax", "lst", "cst", "reg"}));
    QCOMPARE(schema::columnNames("pass"), QStringList({"user_name", "password"}));
    for (const char* t : {"stn_issued_fresh", "stn_issued_srn", "stn_issued_foc"})
        QCOMPARE(schema::columnNames(QString::fromLatin1(t)).size(), 28);
    // srn_stock_faulty has exactly stock_srn's columns, in the same order.
    QCOMPARE(schema::columnNames("stock_srn"), schema::columnNames("srn_stock_faulty"));
}

void DataTest::variantTablesShareTheirColumns()
{
    // The free-of-charge and return tables are the leading columns of the fresh ones.
    auto prefix = [](const QString& t, int n) { return schema::columnNames(t).mid(0, n); };
    // foc_receipt is fresh_receipt's first 27 of 33 columns; fresh_receipt_detail has site_id at
    // index 12, past the 12 columns of foc_receipt_detail; stock_foc lacks stock_fresh's last two
    // of 15, material_origin among them; the two issue tables are fresh_issued's first 27 of 35.
    QCOMPARE(schema::columnNames("foc_receipt"), prefix("fresh_receipt", 27));
    QCOMPARE(schema::columnNames("foc_receipt_detail"), prefix("fresh_receipt_detail", 12));
    QCOMPARE(schema::columnNames("fresh_receipt_detail").at(12), QStringLiteral("site_id"));
    QCOMPARE(schema::columnNames("stock_foc"), prefix("stock_fresh", 13));
    QCOMPARE(schema::columnNames("srn_issued"), prefix("fresh_issued", 27));
    QCOMPARE(schema::columnNames("foc_issued"), prefix("fresh_issued", 27));
}

void DataTest::textComparesIgnoringTrailingBlanks()
{
    testing::Fixture f;
    // The stored name carries two trailing blanks and an apostrophe, which needs no quoting as a
    // bound value. The first two counts show trailing blanks on either side are ignored; the third
    // shows letter case still counts.
    db::insert("suppliermaster", {{"sname", "O'Brien Traders  "}, {"address", "Main Road"}});
    QCOMPARE(testing::count("suppliermaster", "sname = ?", {"O'Brien Traders"}), 1);
    QCOMPARE(testing::count("suppliermaster", "sname = ?", {"O'Brien Traders     "}), 1);
    QCOMPARE(testing::count("suppliermaster", "sname = ?", {"o'brien traders"}), 0);
}

void DataTest::editLockDefaultsToZero()
{
    testing::Fixture f;
    // The insert gives no value for EDIT; the layout's default must give 0, not Null.
    db::exec("INSERT INTO fresh_issued (nrgp_no, type) VALUES (?, ?)", {1, "NON RETURNABLE GATE PASS/CHALLAN"});
    QCOMPARE(testing::value("SELECT EDIT FROM fresh_issued").toInt(), 0);
}

void DataTest::insertNamesItsColumns()
{
    testing::Fixture f;
    // Named in an order of their own; each value lands in its column, the rest stay Null.
    db::insert("stock_fresh", {{"uom", "NOS"}, {"qty", 2.5}, {"item_code", "CBL-04"}, {"mrnno", 7}});
    QCOMPARE(testing::value("SELECT item_code || '|' || qty || '|' || uom || '|' || mrnno FROM stock_fresh").toString(),
             QStringLiteral("CBL-04|2.5|NOS|7"));
    // Columns left unnamed stay Null, not empty text.
    QCOMPARE(testing::count("stock_fresh",
                            "item_descreption IS NULL AND supplier_name IS NULL"
                            " AND material_origin IS NULL"),
             1);

    // One row for tables that hold different parts of the same columns.
    const db::Values lot{{"item_code", "SW-01"}, {"qty", 1.0}, {"phase", "2"}, {"material_origin", "DOMESTIC"}};
    // columnsOf keeps only the pairs whose column the table has, in the order given: stock_foc
    // lacks phase and material_origin, leaving item_code and qty. An unknown table keeps none.
    const db::Values foc = db::columnsOf("stock_foc", lot);
    QCOMPARE(int(foc.size()), 2);
    QCOMPARE(foc.front().first, QStringLiteral("item_code"));
    QCOMPARE(foc.back().first, QStringLiteral("qty"));
    db::insert("stock_foc", foc);
    QCOMPARE(testing::count("stock_foc", "item_code = 'SW-01' AND qty = 1"), 1);
    QVERIFY(db::columnsOf("no_such_table", lot).empty());
}

void DataTest::insertRefusesNamesOutsideTheLayout()
{
    testing::Fixture f;
    const struct {
        const char* name;
        QString table;
        db::Values values;
    } cases[] = {
        {"unknown table", "suppliers", {{"sname", "A"}}},
        {"misspelt column", "suppliermaster", {{"sname", "A"}, {"adress", "Road"}}},
        {"column of another table", "suppliermaster", {{"sname", "A"}, {"item_code", "X"}}},
        {"column named twice", "suppliermaster", {{"sname", "A"}, {"sname", "B"}}},
        {"no column", "suppliermaster", {}},
    };
    // Refused before any statement reaches the database.
    QStringList ran;
    // The hook sees each statement before it runs; the list staying empty shows each refusal comes
    // before any SQL runs: an unknown table, a misspelt or foreign column, a column named twice
    // and no column at all.
    db::setStatementHook([&](const QString& sql) { ran << sql; });
    for (const auto& c : cases) {
        bool refused = false;
        // A case that does not throw leaves refused false and fails with its name.
        try {
            db::insert(c.table, c.values);
        } catch (const db::Error&) {
            refused = true;
        }
        QVERIFY2(refused, c.name);
        QVERIFY2(ran.isEmpty(), c.name);
    }
    // The hook captures `ran` by reference, so it is cleared before count's own statement runs.
    db::setStatementHook({});
    QCOMPARE(testing::count("suppliermaster"), 0);
}

void DataTest::documentNumbersPassSixteenBits()
{
    testing::Fixture f;
    // An empty table starts at 1, and each next number is one above the highest stored: after
    // 32767, the top of a signed 16-bit value, it must be 32768. With a filter only rows of that
    // type count, so the non-returnable series is still empty and gives 1 while the returnable one
    // gives 41 after 40.
    QCOMPARE(db::nextNumber("fresh_receipt", "mrnno"), 1);
    db::exec("INSERT INTO fresh_receipt (sno, mrnno) VALUES (?, ?)", {32767, 32767});
    QCOMPARE(db::nextNumber("fresh_receipt", "mrnno"), 32768);
    db::exec("INSERT INTO fresh_issued (nrgp_no, type) VALUES (?, ?)", {40, "RETURNABLE GATE PASS/CHALLAN"});
    QCOMPARE(db::nextNumber("fresh_issued", "nrgp_no", "type = ?", {"NON RETURNABLE GATE PASS/CHALLAN"}), 1);
    QCOMPARE(db::nextNumber("fresh_issued", "nrgp_no", "type = ?", {"RETURNABLE GATE PASS/CHALLAN"}), 41);
}

void DataTest::missingFileIsCreated()
{
    QTemporaryDir dir;
    // No Fixture in this case, so the settings are pointed at this case's own folder by hand
    // before opening.
    settings::useFile(dir.filePath("settings.ini"));
    const QString path = dir.filePath("new.db");
    QString error;
    // The path does not exist yet: openAt makes the file and lays out the schema in it.
    QVERIFY2(db::openAt(path, &error), qPrintable(error));
    QVERIFY(QFile::exists(path));
    {
        // The handle lives in its own scope so it is gone before closeConnection removes the
        // connection; Qt warns when a connection is removed while a handle still uses it.
        QSqlDatabase d = db::con();
        QVERIFY(schema::verify(d, &error));
    }
    db::closeConnection();
    // Opening it again keeps what it holds.
    QVERIFY(db::openAt(path, &error));
    db::closeConnection();
}

namespace {
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    // A missing or unreadable path gives an empty array, so the before and after comparisons still
    // hold for the folder and :memory: cases.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs statements on a file through a connection of its own (another program's).
void runRaw(const QString& path, const QStringList& statements)
{
    {
        // A connection under the fixed name "raw", removed only once the scope has let go of the
        // handle and query.
        QSqlDatabase raw = QSqlDatabase::addDatabase("QSQLITE", "raw");
        raw.setDatabaseName(path);
        QVERIFY(raw.open());
        QSqlQuery q(raw);
        for (const QString& sql : statements)
            QVERIFY2(q.exec(sql), qPrintable(sql + ": " + q.lastError().text()));
        // The query is let go before close, so nothing still refers to the connection when it
        // closes and is removed.
        q = QSqlQuery();
        raw.close();
    }
    QSqlDatabase::removeDatabase("raw");
}
} // namespace

namespace {
// A second workstation's connection to the same file.
struct OtherWorkstation {
    QSqlDatabase con;
    // Uses the fixed connection name "other", so only one of these may live at a time, and
    // backupWhileAnotherConnectionWrites adds a connection of the same name for itself.
    explicit OtherWorkstation(const QString& path)
    {
        con = QSqlDatabase::addDatabase("QSQLITE", "other");
        con.setDatabaseName(path);
        con.open();
    }
    bool run(const QString& sql)
    {
        QSqlQuery q(con);
        // Returns only whether the statement ran; q is finished when it goes out of scope, so no
        // statement stays open on the connection.
        return q.exec(sql);
    }
    ~OtherWorkstation()
    {
        con.close();
        // The member handle is emptied before removeDatabase, so no handle still refers to the
        // connection being removed.
        con = QSqlDatabase();
        QSqlDatabase::removeDatabase("other");
    }
};
} // namespace

// A file the program did not make is never changed: only an empty file takes the
// layout, anything else is checked whole first and refused untouched, in the program's
// own sentences.
void DataTest::openingRefusals_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("expected"); // empty: the file opens
    // Each row's expected text is compared with the start of the refusal only.
    const QString notADatabase = "The file is not a QUARVEL database, or its beginning is damaged";
    QTest::newRow("missing folder") << "folder"
                                    << "The database folder does not exist";
    QTest::newRow("not a database") << "garbage" << notADatabase;
    QTest::newRow("a text file") << "text" << notADatabase;
    // notOursText answers a file whose tables are not all ours: another program's tables even when
    // stamped with our current layout, our pass table beside a foreign one, one of our tables
    // alone with a row, and a stamp with no tables. layoutDiffersText answers our full set of
    // tables with one laid out differently.
    QTest::newRow("another program's tables") << "foreign" << schema::notOursText();
    QTest::newRow("another program's file stamped with our layout") << "stamped current" << schema::notOursText();
    QTest::newRow("our tables beside another program's") << "mixed" << schema::notOursText();
    QTest::newRow("only our pass table") << "only pass" << schema::notOursText();
    QTest::newRow("only our item table") << "only itemmaster" << schema::notOursText();
    QTest::newRow("our table with other columns") << "columns" << schema::layoutDiffersText();
    QTest::newRow("layout 5 without the lock and pass-type columns") << "layout 5 short" << schema::layoutDiffersText();
    QTest::newRow("newer layout") << "newer"
                                  << "The database was made by a newer version of QUARVEL";
    QTest::newRow("empty schema, layout version set") << "stamped" << schema::notOursText();
    QTest::newRow(":memory:") << ":memory:"
                              << "The database must be a file on disk";
    QTest::newRow("a folder") << "dir"
                              << "The database must be a file on disk";
    // An empty file is the one kind that opens: it takes the layout and ends at the current
    // version.
    QTest::newRow("empty file") << "empty"
                                << "";
}

void DataTest::openingRefusals()
{
    QFETCH(QString, kind);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    QString path = dir.filePath("q.db");
    // Every table of the layout, as the program makes them.
    QStringList allTables;
    // The statements the program itself would run, so a file built from them differs from the
    // program's own only where a case changes it.
    for (const schema::Table& t : schema::tables())
        allTables << schema::createTableSql(t);
    if (kind == "folder") {
        // Three levels of folders that do not exist; the refusal must not make them.
        path = dir.filePath("no/such/folder/q.db");
    } else if (kind == ":memory:") {
        path = ":memory:";
    } else if (kind == "dir") {
        // A folder named like the database file stands where the file should be.
        QVERIFY(QDir(dir.path()).mkdir("q.db"));
    } else if (kind == "garbage" || kind == "text" || kind == "empty") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A file of 4096 'x' bytes or a short CSV text; "empty" writes nothing and leaves a
        // zero-byte file.
        if (kind == "garbage")
            file.write(QByteArray(4096, 'x'));
        else if (kind == "text")
            file.write("Item code;Description;Qty\nCBL-04;Cable 4 mm;20\n");
    } else if (kind == "foreign" || kind == "stamped current") {
        // Another program's table with a row, stamped either 3 or the program's current version,
        // so the stamp alone cannot make a file ours.
        runRaw(path,
               {"CREATE TABLE customers (id INTEGER PRIMARY KEY, name TEXT)",
                "INSERT INTO customers (name) VALUES ('Smith')",
                QStringLiteral("PRAGMA user_version = %1").arg(kind == "foreign" ? 3 : schema::version())});
    } else if (kind == "mixed") {
        runRaw(path,
               {schema::createTableSql(*schema::findTable("pass")), "CREATE TABLE customers (id, name)",
                "PRAGMA user_version = 2"});
    } else if (kind == "only pass" || kind == "only itemmaster") {
        // Dropping the five characters "only " leaves the table name, pass or itemmaster; the
        // table gets one row with 'x' in its first column.
        const QString table = kind.mid(5);
        runRaw(path,
               {schema::createTableSql(*schema::findTable(table)),
                QStringLiteral("INSERT INTO %1 (%2) VALUES ('x')").arg(table, schema::columnNames(table).at(0))});
    } else if (kind == "columns") {
        // The program's pass table gives way to one with the same two columns in the other order,
        // and that alone must refuse the file.
        allTables.removeAll(schema::createTableSql(*schema::findTable("pass")));
        runRaw(path, QStringList{"CREATE TABLE pass (password TEXT, user_name TEXT)"} + allTables);
    } else if (kind == "layout 5 short") {
        // Stamped with the layout that brought these columns, but made without them.
        runRaw(path,
               allTables
                   + QStringList{"ALTER TABLE fresh_issued DROP COLUMN lock_stamp",
                                 "ALTER TABLE fresh_issued DROP COLUMN lock_token",
                                 "ALTER TABLE fresh_issued DROP COLUMN lock_pid",
                                 "ALTER TABLE fresh_issued DROP COLUMN lock_host",
                                 "ALTER TABLE stock_cannablise DROP COLUMN nrgp_type", "PRAGMA user_version = 5"});
    } else if (kind == "stamped") {
        // No table at all, only the version stamp.
        runRaw(path, {"PRAGMA user_version = 3"});
    } else if (kind == "newer") {
        // Our full layout stamped 99, above the program's own version.
        runRaw(path, allTables + QStringList{"PRAGMA user_version = 99"});
    }
    const QByteArray before = fileBytes(path);
    QString error;
    db::OpenFailure why = db::OpenFailure::None;
    // `why` tells the kind of failure; every refusal here must be neither None nor Busy.
    const bool opened = db::openAt(path, &error, &why);
    if (expected.isEmpty()) {
        QVERIFY2(opened, qPrintable(error));
        {
            QSqlDatabase d = db::con();
            QVERIFY(schema::verify(d, &error));
            QCOMPARE(schema::storedVersion(d), schema::version());
        }
        db::closeConnection();
        return;
    }
    QVERIFY(!opened);
    QVERIFY2(error.startsWith(expected), qPrintable(error));
    // A refused regular file's message must also say it was left unchanged; the newer-layout
    // refusal is not held to that sentence.
    if (QFileInfo(path).isFile() && kind != "newer")
        QVERIFY2(error.contains("left it unchanged; nothing in it was lost"), qPrintable(error));
    QVERIFY(why != db::OpenFailure::None && why != db::OpenFailure::Busy);
    // After a refusal no connection stays open.
    QVERIFY(!db::isOpen());
    // Byte for byte as it was, and nothing made beside it.
    QCOMPARE(fileBytes(path), before);
    // Only the database file itself may remain in the folder, hidden files counted, or nothing
    // when there was no file: a refusal leaves no journal or other file beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), QFileInfo(path).isFile() ? 1 : 0);
    // ":memory:" must not have been taken as a file name in the working folder.
    QVERIFY(!QFile::exists(":memory:"));
}

namespace {
// Overwrites the start of a table's first page, as a disk fault would, and moves the
// file's change counter on so that an open connection reads the page again.
void damageTable(const QString& path, const QString& table)
{
    // The table's root page number and the page size are read through a connection of its own,
    // closed and removed before the bytes are touched.
    qint64 root = 0, pageSize = 0;
    {
        QSqlDatabase raw = QSqlDatabase::addDatabase("QSQLITE", "raw");
        raw.setDatabaseName(path);
        QVERIFY(raw.open());
        QSqlQuery q(raw);
        QVERIFY(q.exec("SELECT rootpage FROM sqlite_master WHERE type = 'table' AND name = '" + table + "'")
                && q.next());
        root = q.value(0).toLongLong();
        QVERIFY(q.exec("PRAGMA page_size") && q.next());
        pageSize = q.value(0).toLongLong();
        q = QSqlQuery();
        raw.close();
    }
    QSqlDatabase::removeDatabase("raw");
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    // SQLite numbers pages from 1, so the root page starts at (root - 1) × pageSize: with
    // 4096-byte pages and root 5 that is offset 16384. 300 bytes of 0x55 cover the page's header
    // and the start of its cell pointers.
    QVERIFY(f.seek((root - 1) * pageSize));
    QVERIFY(f.write(QByteArray(300, '\x55')) == 300);
    // The file change counter is the 4-byte big-endian number at offset 24 of the header; adding
    // one to its last byte changes it (a wrap from 0xFF to 0 still differs), which makes an open
    // connection drop its cached pages.
    QVERIFY(f.seek(24));
    QByteArray counter = f.read(4);
    counter[3] = char(counter.at(3) + 1);
    QVERIFY(f.seek(24));
    f.write(counter);
}

void fillStock(int lots)
{
    // One transaction for all lots, committed at the end; each row is seeded by position through
    // insertRow, its twelfth value running from 1 to `lots`.
    db::Transaction t;
    for (int i = 0; i < lots; ++i)
        testing::insertRow("stock_fresh",
                           {QStringLiteral("ITEM%1").arg(i), "Bolt M10 with a long description", "Supplier", 5.0, 2.0,
                            10.0, 2.0, "INV", "", "PO", "NOS", i + 1});
    t.commit();
}
} // namespace

void DataTest::damagedFileIsRefusedAtStart()
{
    testing::Fixture f;
    fillStock(200);
    // Closed first, so the damage is made to a file no connection of this process has open.
    db::closeConnection();
    damageTable(f.database.path(), "stock_fresh");
    const QByteArray before = fileBytes(f.database.path());
    QString error;
    db::OpenFailure why = db::OpenFailure::None;
    // Opening runs an integrity check that logs a warning matching "Integrity check";
    // ignoreMessage expects it, and the case fails if it is not logged.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Integrity check"));
    QVERIFY(!db::openAt(f.database.path(), &error, &why));
    QCOMPARE(why, db::OpenFailure::Damaged);
    // The refusal names the damage, asks for the last backup and ends with the path in the
    // platform's separators.
    QCOMPARE(error,
             QStringLiteral("The database file is damaged. To keep the damage from spreading, nothing more "
                            "is written to it.\nPlease close QUARVEL and restore the last backup.\n")
                 + QDir::toNativeSeparators(f.database.path()));
    // The damaged file was not written to by the refused opening.
    QCOMPARE(fileBytes(f.database.path()), before);
}

void DataTest::damageFoundByAStatementStopsWriting()
{
    testing::Fixture f;
    fillStock(200);
    // Here the Fixture's connection stays open; the changed counter makes its next read see the
    // damaged page.
    damageTable(f.database.path(), "stock_fresh");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("SQL failed"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("damaged"));
    try {
        db::Transaction t;
        // mrnno = 150 matches one of the 200 seeded lots, so the statement has to read the damaged
        // table.
        db::exec("UPDATE stock_fresh SET qty = qty - 1 WHERE mrnno = 150");
        QFAIL("the damage went unnoticed");
    } catch (const db::Error& e) {
        QCOMPARE(e.kind, db::Failure::Damaged);
        QCOMPARE(QString::fromUtf8(e.what()), db::damagedText());
        QVERIFY(db::damagedText().contains("restore the last backup"));
    }
    // The damaged state stays set after the failed statement and is what refuses the next save.
    QVERIFY(db::isDamaged());
    // A save on undamaged tables is refused too, and told as the damage.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("SQL failed"));
    try {
        db::Transaction t;
        db::insert("geno", {{"genos", "GE-1"}});
        t.commit();
        QFAIL("written after the damage was found");
    } catch (const db::Error& e) {
        QCOMPARE(e.kind, db::Failure::Damaged);
        QCOMPARE(QString::fromUtf8(e.what()), db::damagedText());
        // For damage, saveFailureText gives the damage text itself, not the heading passed in.
        QCOMPARE(db::saveFailureText(e, "Abnormal"), db::damagedText());
    }
    // The refused insert left geno empty.
    QCOMPARE(testing::count("geno"), 0);
}

void DataTest::busyFileAtStartIsToldAsBusy()
{
    testing::Fixture f;
    // Closed so the next open meets the other workstation's lock; the 50 ms wait keeps the refusal
    // quick.
    db::closeConnection();
    db::setBusyTimeout(50);
    {
        OtherWorkstation other(f.database.path());
        // Another workstation holds the file (a long save that has begun writing).
        QVERIFY(other.run("PRAGMA locking_mode = EXCLUSIVE"));
        QVERIFY(other.run("BEGIN EXCLUSIVE"));
        QString error;
        db::OpenFailure why = db::OpenFailure::None;
        QVERIFY(!db::openAt(f.database.path(), &error, &why));
        // Busy is a failure kind of its own, told with the path, unlike every refusal in
        // openingRefusals.
        QCOMPARE(why, db::OpenFailure::Busy);
        QCOMPARE(error,
                 "The database is in use by another workstation and cannot be opened now:\n"
                     + QDir::toNativeSeparators(f.database.path()));
        QVERIFY(other.run("ROLLBACK"));
    }
    // The usual wait is set back before reopening; the reopened connection is the one the
    // Fixture's destructor closes.
    db::setBusyTimeout(15000);
    QVERIFY(db::openAt(f.database.path()));
}

void DataTest::busySaveKeepsTheEntry()
{
    testing::Fixture f;
    db::closeConnection();
    db::setBusyTimeout(50);
    // This case's connection is opened while the 50 ms wait is set.
    QVERIFY(db::openAt(f.database.path()));
    db::setBusyTimeout(15000);
    OtherWorkstation other(f.database.path());
    // The other connection takes the write lock and keeps it until the ROLLBACK below.
    QVERIFY(other.run("BEGIN IMMEDIATE"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("SQL failed"));
    try {
        // Constructing the transaction must already throw Busy, so it asks for the write lock as
        // it begins, before any write.
        db::Transaction t;
        QFAIL("the lock was had");
    } catch (const db::Error& e) {
        QCOMPARE(e.kind, db::Failure::Busy);
        // For a busy failure the heading and separator passed in are not used; the text tells the
        // clerk the entry is kept.
        QCOMPARE(db::saveFailureText(e, "Abnormal Termination Please Reenter Your Details", "\n\n"),
                 QStringLiteral("The database is busy: another workstation is saving.\n"
                                "Your entry is kept: save it again to store it."));
    }
    QVERIFY(other.run("ROLLBACK"));
    // A real failure keeps its own text.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("SQL failed"));
    try {
        // A statement naming a missing column fails as Other, and saveFailureText then starts with
        // the heading and the separator given.
        db::exec("INSERT INTO geno (no_such_column) VALUES (1)");
    } catch (const db::Error& e) {
        QCOMPARE(e.kind, db::Failure::Other);
        QVERIFY(db::saveFailureText(e, "Abnormal Termination Please Reenter Your Details", "\n\n")
                    .startsWith("Abnormal Termination Please Reenter Your Details\n\n"));
    }
}

void DataTest::laterCallsKeepTheConnection()
{
    testing::Fixture f;
    // A temporary table is seen only by the connection that made it.
    db::exec("CREATE TEMP TABLE marker (x)");
    // Called with the database already open, OpenConnection reports success.
    QVERIFY(db::OpenConnection());
    // A temporary table lives only on its own connection: it is still there.
    QVERIFY(db::exists("SELECT 1 FROM sqlite_temp_master WHERE name = 'marker'"));
}

void DataTest::transactionRollsBackWhenLeftUncommitted()
{
    testing::Fixture f;
    try {
        // The transaction is left by an exception without commit; its destructor must undo the row
        // inserted in it.
        db::Transaction t;
        db::insert("geno", {{"genos", "GE-1"}});
        throw db::Error("stop");
    } catch (const db::Error&) {
    }
    QCOMPARE(testing::count("geno"), 0);
    {
        // A committed transaction keeps its row.
        db::Transaction t;
        db::insert("geno", {{"genos", "GE-2"}});
        t.commit();
    }
    QCOMPARE(testing::count("geno"), 1);
}

void DataTest::statementHookInjectsFailure()
{
    testing::Fixture f;
    // The hook sees each statement's text before it runs; throwing from it makes the call that ran
    // the statement throw in turn.
    db::setStatementHook([](const QString& sql) {
        if (sql.contains("INSERT INTO geno"))
            throw db::Error("disk full");
    });
    QVERIFY_THROWS_EXCEPTION(db::Error, db::insert("geno", {{"genos", "GE-1"}}));
    db::setStatementHook({});
    // The hook threw before the insert reached the database, so geno stays empty.
    QCOMPARE(testing::count("geno"), 0);
}

void DataTest::backupWhileAnotherConnectionWrites()
{
    testing::Fixture f;
    // One committed row that every backup must hold.
    db::insert("geno", {{"genos", "before"}});

    // A second workstation holds an open write transaction with uncommitted rows.
    QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "other");
    // The same name "other" as the local OtherWorkstation, none of which is alive in this case.
    other.setDatabaseName(f.database.path());
    QVERIFY(other.open());
    {
        QSqlQuery q(other);
        // BEGIN IMMEDIATE takes the write lock, and the inserted row stays uncommitted while the
        // first backup runs, so that backup must succeed with the lock held elsewhere.
        QVERIFY(q.exec("BEGIN IMMEDIATE"));
        QVERIFY(q.exec("INSERT INTO geno (genos) VALUES ('uncommitted')"));

        const QString target = f.database.dir() + "/tessomback.db";
        QString error;
        QVERIFY2(db::backupTo(target, &error), qPrintable(error));
        QVERIFY(q.exec("COMMIT"));

        // A second backup overwrites the first and now holds the committed row.
        QVERIFY2(db::backupTo(target, &error), qPrintable(error));
        QSqlDatabase copy = QSqlDatabase::addDatabase("QSQLITE", "copy");
        copy.setDatabaseName(target);
        QVERIFY(copy.open());
        QSqlQuery c(copy);
        QVERIFY(c.exec("SELECT genos FROM geno ORDER BY genos"));
        QStringList found;
        while (c.next())
            found << c.value(0).toString();
        QCOMPARE(found, QStringList({"before", "uncommitted"}));
        // integrity_check answers "ok" in its one row for a sound file.
        QVERIFY(c.exec("PRAGMA integrity_check") && c.next());
        QCOMPARE(c.value(0).toString(), QStringLiteral("ok"));
        // The query and then the handle are let go before the connections are removed at the end.
        c = QSqlQuery();
        copy.close();
    }
    other.close();
    other = QSqlDatabase();
    QSqlDatabase::removeDatabase("other");
    QSqlDatabase::removeDatabase("copy");
}

void DataTest::backupReportsFailure()
{
    testing::Fixture f;
    QString error;
    // A target in a folder that does not exist fails with a message, not an exception.
    QVERIFY(!db::backupTo(f.database.dir() + "/missing/tessomback.db", &error));
    QVERIFY(!error.isEmpty());
}

// A backup reads every page: damage it meets stops all writing, as any statement's does,
// and the earlier backup stays as it was.
void DataTest::backupMeetingDamageStopsWriting()
{
    testing::Fixture f;
    fillStock(200);
    const QString target = f.database.dir() + "/tessomback.db";
    QString error;
    // A good first backup whose bytes are kept to compare with.
    QVERIFY2(db::backupTo(target, &error), qPrintable(error));
    const QByteArray earlier = fileBytes(target);
    damageTable(f.database.path(), "stock_fresh");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("SQL failed"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("damaged"));
    // The second backup meets the damage: it gives the damage text and sets the damaged state, as
    // a failed statement does.
    QVERIFY(!db::backupTo(target, &error));
    QCOMPARE(error, db::damagedText());
    QVERIFY(db::isDamaged());
    QCOMPARE(fileBytes(target), earlier);
    // No leftover file matching .quarvel-backup* is left in the folder, hidden ones included.
    QCOMPARE(QDir(f.database.dir()).entryList({".quarvel-backup*"}, QDir::Files | QDir::Hidden), QStringList());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("SQL failed"));
    try {
        db::Transaction t;
        db::insert("geno", {{"genos", "GE-1"}});
        t.commit();
        QFAIL("written after the backup met the damage");
    } catch (const db::Error& e) {
        QCOMPARE(e.kind, db::Failure::Damaged);
    }
    // geno stays empty after the refused save.
    QCOMPARE(testing::count("geno"), 0);
}

// A backup into a folder whose disk fills up says so in the program's own words, keeps
// the earlier backup and leaves the database as it was. The disk is a small file system
// of its own, mounted for this case alone in a namespace of the test's own (the case runs
// again inside it).
void DataTest::backupOnAFullDisk()
{
    // Empty in the outer run; the run inside the namespace finds the mount point in it and takes
    // the branch below.
    const QString full = qEnvironmentVariable("QUARVEL_FULL_DISK");
    if (full.isEmpty()) {
        // unshare -rm makes a user and a mount namespace; running true in them probes whether this
        // system allows that without privileges, and the case is skipped when it does not.
        if (QProcess::execute("unshare", {"-rm", "true"}) != 0)
            QSKIP("no mount namespace of our own here for a small file system");
        QTemporaryDir mountPoint;
        QProcess inside;
        inside.setProcessChannelMode(QProcess::MergedChannels);
        // Inside the namespace sh mounts a 1 MiB tmpfs on the temporary folder, sets
        // QUARVEL_FULL_DISK to it and runs this test program again with only this case named: $1
        // is the folder, $2 the program's own path, and the "sh" word fills $0.
        inside.start("unshare",
                     {"-rm", "sh", "-c",
                      "mount -t tmpfs -o size=1m tmpfs \"$1\" && QUARVEL_FULL_DISK=\"$1\" exec \"$2\" "
                      "backupOnAFullDisk",
                      "sh", mountPoint.path(), QCoreApplication::applicationFilePath()});
        // Up to two minutes for the inner run; its merged output is shown when it fails.
        QVERIFY(inside.waitForFinished(120000));
        QVERIFY2(inside.exitStatus() == QProcess::NormalExit && inside.exitCode() == 0, inside.readAll().constData());
        return;
    }
    testing::Fixture f;
    const QString target = full + "/tessomback.db";
    QString error;
    // The first backup fits on the 1 MiB disk.
    QVERIFY2(db::backupTo(target, &error), qPrintable(error));
    const QByteArray earlier = fileBytes(target);
    // 5000 more lots make the database bigger than the space left, so the next backup cannot be
    // written whole.
    fillStock(5000); // now more than what is left of the disk
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("SQL failed"));
    QVERIFY(!db::backupTo(target, &error));
    // backupDiskFullText gives exactly this text: the target on its own line between the two
    // sentences.
    QCOMPARE(error, db::backupDiskFullText(target));
    QCOMPARE(error,
             "The disk holding the backup folder is full, so the backup was not written:\n" + target
                 + "\nThe database and any earlier backup in that folder are unchanged; nothing was lost.");
    QCOMPARE(fileBytes(target), earlier);
    // Only the earlier backup remains on the small disk, no partial file beside it.
    QCOMPARE(QDir(full).entryList(QDir::Files | QDir::Hidden), QStringList{"tessomback.db"});
    // A full backup disk is not damage: the database still takes writes afterwards.
    QVERIFY(!db::isDamaged());
    db::insert("geno", {{"genos", "GE-1"}});
    QCOMPARE(testing::count("geno"), 1);
}

// A healthy file in WAL mode whose newest pages another workstation has not yet copied
// into it is shorter than its page count: it is no damage.
void DataTest::walFileWithPagesNotYetCopiedOpens()
{
    testing::Fixture f;
    // Closed so that only the other workstation holds the file while its WAL grows.
    db::closeConnection();
    OtherWorkstation other(f.database.path());
    // WAL mode with automatic checkpoints off keeps the new pages in the WAL file, not copied into
    // the main file.
    QVERIFY(other.run("PRAGMA journal_mode = WAL"));
    QVERIFY(other.run("PRAGMA wal_autocheckpoint = 0"));
    // A recursive query makes 20000 rows in one statement.
    QVERIFY(other.run("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
                      "INSERT INTO geno (genos) SELECT 'GE-' || i FROM n"));
    {
        QSqlQuery q(other.con);
        QVERIFY(q.exec("SELECT page_count * page_size FROM pragma_page_count(), pragma_page_size()") && q.next());
        // The page count times the page size is more than the main file's size on disk, so the
        // file looks short.
        QVERIFY(q.value(0).toLongLong() > QFileInfo(f.database.path()).size());
    }
    QString error;
    db::OpenFailure why = db::OpenFailure::None;
    // openAt must take the short main file as healthy, and the 20000 rows must be read through the
    // WAL the other connection still holds.
    QVERIFY2(db::openAt(f.database.path(), &error, &why), qPrintable(error));
    QVERIFY(!db::isDamaged());
    QCOMPARE(testing::count("geno"), 20000);
    // Closed while `other`, declared earlier, is still alive.
    db::closeConnection();
}

void DataTest::chosenFileInMissingFolderIsRefused()
{
    // A configured file on a share that is not mounted: refused, nothing created.
    QTemporaryDir dir;
    settings::useFile(dir.filePath("settings.ini"));
    // The "share" folder does not exist in the temporary folder.
    const QString path = dir.filePath("share/quarvel.db");
    settings::setValue("Database/Path", path);
    // An empty path leaves OpenConnection to the Database/Path setting written just above.
    db::setDatabasePath({});
    QString error;
    QVERIFY(!db::OpenConnection(&error));
    QVERIFY2(error.contains("The database folder does not exist"), qPrintable(error));
    // The refusal made no folder.
    QVERIFY(!QDir(dir.filePath("share")).exists());
}

void DataTest::startWhileAnotherWorkstationWrites()
{
    testing::Fixture f;
    db::closeConnection();
    OtherWorkstation other(f.database.path());
    // The other connection holds the write lock with an uncommitted row.
    QVERIFY(other.run("BEGIN IMMEDIATE"));
    QVERIFY(other.run("INSERT INTO geno (genos) VALUES ('long save')"));
    // The layout is current: the start reads it and goes on without the write lock.
    QString error;
    QVERIFY2(db::openAt(f.database.path(), &error), qPrintable(error));
    // The opened connection does not see the uncommitted row; after the commit it sees one.
    QCOMPARE(testing::count("geno"), 0);
    QVERIFY(other.run("COMMIT"));
    QCOMPARE(testing::count("geno"), 1);
}

void DataTest::olderLayoutGetsTheNewIndexes()
{
    struct Older {
        int layout;
        QStringList added;
    };
    // Each older layout number with the indexes it lacked; the case drops them, stamps the number
    // and opens again.
    const std::vector<Older> olders = {
        {1, {"ix_porder_supplier_name", "ix_order_detail_item_code_item_descreption"}},
        // Layout 6: the saves' lookups by item and MRN, SRN or invoice number.
        {5,
         {"ix_fresh_receipt_detail_mrnno_item_code_item_descreption",
          "ix_foc_receipt_detail_mrnno_item_code_item_descreption", "ix_stock_srn_item_code_item_descreption_srnno",
          "ix_srn_stock_faulty_item_code_item_descreption_srnno", "ix_stock_foc_item_code_item_descreption_invoice_no",
          "ix_stock_fresh_item_code_item_descreption_invoice_no_new_price"}},
    };
    for (const Older& older : olders) {
        // One Fixture per layout, so each run starts from a fresh current file.
        testing::Fixture f;
        for (const QString& name : older.added)
            db::exec(QStringLiteral("DROP INDEX %1").arg(name));
        // Layout 7 added the lot of each cannibalised part.
        db::exec("DROP INDEX ix_cannablise_issue_lot_id");
        // SQLite will not drop an indexed column, so lot_id's index goes first.
        db::exec("ALTER TABLE cannablise_issue DROP COLUMN lot_id");
        // openAt on the file stamped with the older number must bring it up to the current
        // version.
        db::exec(QStringLiteral("PRAGMA user_version = %1").arg(older.layout));
        QString error;
        QVERIFY2(db::openAt(f.database.path(), &error), qPrintable(error));
        QSqlDatabase d = db::con();
        QCOMPARE(schema::storedVersion(d), schema::version());
        // Each dropped index and the lot_id index must exist again.
        for (const QString& name : older.added + QStringList{"ix_cannablise_issue_lot_id"})
            QVERIFY2(db::exists("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?", {name}),
                     qPrintable(name));
    }
}

// A file of layout 4 keeps its rows and gains the lock holder's columns and the pass
// type of cannibalised parts.
void DataTest::layoutFourGetsTheLockAndPassTypeColumns()
{
    testing::Fixture f;
    const QStringList lockColumns = {"lock_host", "lock_pid", "lock_token", "lock_stamp"};
    // The lock holder's four columns and both nrgp_type columns are dropped to match layout 4.
    for (const QString& c : lockColumns)
        db::exec(QStringLiteral("ALTER TABLE fresh_issued DROP COLUMN %1").arg(c));
    for (const char* t : {"stock_cannablise", "cannablise_issue"})
        db::exec(QStringLiteral("ALTER TABLE %1 DROP COLUMN nrgp_type").arg(QLatin1String(t)));
    db::exec("DROP INDEX ix_cannablise_issue_lot_id");
    db::exec("ALTER TABLE cannablise_issue DROP COLUMN lot_id");
    // A row saved under layout 4 must survive the upgrade.
    db::exec("INSERT INTO fresh_issued (nrgp_no, type) VALUES (7, 'NRGP')");
    db::exec("PRAGMA user_version = 4");
    QString error;
    QVERIFY2(db::openAt(f.database.path(), &error), qPrintable(error));
    QSqlDatabase d = db::con();
    QCOMPARE(schema::storedVersion(d), schema::version());
    QVERIFY2(schema::verify(d, &error), qPrintable(error));
    // The upgraded row has no lock holder and its EDIT value is 0.
    QCOMPARE(db::scalar("SELECT COUNT(*) FROM fresh_issued WHERE nrgp_no = 7 AND lock_token IS NULL").toInt(), 1);
    QCOMPARE(db::scalar("SELECT EDIT FROM fresh_issued WHERE nrgp_no = 7").toInt(), 0);
}

// A file of layout 6 keeps its cannibalisation records and gains the lot each part was
// stocked as (none for the records it holds) with its index.
void DataTest::layoutSixGetsTheLotOfEachCannibalisedPart()
{
    testing::Fixture f;
    db::exec("DROP INDEX ix_cannablise_issue_lot_id");
    // Layout 6 also lacked this srn_receipt_detail index, which the upgrade must add back.
    db::exec("DROP INDEX ix_srn_receipt_detail_srnno_item_code_item_descreption");
    db::exec("ALTER TABLE cannablise_issue DROP COLUMN lot_id");
    // A part recorded before lot_id existed; the upgrade must keep it and leave its lot_id Null.
    db::exec("INSERT INTO cannablise_issue (item_code, item_descreption, qty, nrgpno) VALUES ('P1', 'CORE', 2, '4')");
    db::exec("PRAGMA user_version = 6");
    QString error;
    QVERIFY2(db::openAt(f.database.path(), &error), qPrintable(error));
    QSqlDatabase d = db::con();
    QCOMPARE(schema::storedVersion(d), schema::version());
    QVERIFY2(schema::verify(d, &error), qPrintable(error));
    const db::Row kept = db::firstRow("SELECT item_descreption, qty, lot_id FROM cannablise_issue");
    QCOMPARE(kept.mid(0, 2), (db::Row{"CORE", 2.0}));
    QVERIFY(kept[2].isNull());
    for (const char* index : {"ix_cannablise_issue_lot_id", "ix_srn_receipt_detail_srnno_item_code_item_descreption"})
        QVERIFY2(db::exists("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?", {index}), index);
}

// A view, a trigger or a table the user made beside ours (in the sqlite3 shell) does not
// keep an older file from being brought up to date: they stay as they were, and the
// trigger still fires. A file lacking our tables, or holding one with other columns,
// stays refused byte for byte with such an object beside it.
void DataTest::olderLayoutKeepsTheUsersOwnObjects_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<QString>("object");   // view, trigger or table
    QTest::addColumn<QString>("ourPart");  // what the file holds of ours: all, part, columns, none
    QTest::addColumn<QString>("expected"); // empty: brought up to date
    // Six rows of an older layout with all our tables, one per layout and object kind, each
    // brought up to date; three more with a view or table beside a file not fully ours, each
    // refused.
    for (const int layout : {4, 6})
        for (const char* object : {"view", "trigger", "table"})
            QTest::addRow("layout %d, a %s of the user's", layout, object)
                << layout << QString::fromLatin1(object) << "all" << QString();
    QTest::newRow("a view beside only part of our tables") << 6 << "view"
                                                           << "part" << schema::notOursText();
    QTest::newRow("a view beside our table with other columns") << 6 << "view"
                                                                << "columns" << schema::layoutDiffersText();
    QTest::newRow("a table beside another program's") << 6 << "table"
                                                      << "none" << schema::notOursText();
}

void DataTest::olderLayoutKeepsTheUsersOwnObjects()
{
    QFETCH(int, layout);
    QFETCH(QString, object);
    QFETCH(QString, ourPart);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath("q.db");
    QStringList statements;
    // "none" holds another program's table only; otherwise our tables, or only itemmaster for
    // "part", and one item P1.
    if (ourPart == "none") {
        statements << "CREATE TABLE customers (id INTEGER PRIMARY KEY, name TEXT)";
    } else {
        for (const schema::Table& t : schema::tables())
            if (ourPart != "part" || t.name == "itemmaster")
                statements << schema::createTableSql(t);
        statements << "INSERT INTO itemmaster (item_code) VALUES ('P1')";
    }
    // "columns" renames pass.password, so the pass table no longer matches ours.
    if (ourPart == "columns")
        statements << "ALTER TABLE pass RENAME COLUMN password TO secret";
    // What a file of the older layout lacks.
    if (ourPart == "all") {
        // Both layouts lack lot_id; layout 4 also lacks the lock columns and both nrgp_type
        // columns.
        statements << "ALTER TABLE cannablise_issue DROP COLUMN lot_id";
        if (layout < 5) {
            for (const char* c : {"lock_host", "lock_pid", "lock_token", "lock_stamp"})
                statements << QStringLiteral("ALTER TABLE fresh_issued DROP COLUMN %1").arg(QLatin1String(c));
            for (const char* t : {"stock_cannablise", "cannablise_issue"})
                statements << QStringLiteral("ALTER TABLE %1 DROP COLUMN nrgp_type").arg(QLatin1String(t));
        }
    }
    // The user's own objects, as made in the sqlite3 shell.
    QStringList own = {"CREATE TABLE my_notes (note TEXT)"};
    // The view replaces my_notes; the trigger comes after my_notes, which it writes into; the
    // table kind keeps my_notes alone.
    if (object == "view")
        own = {"CREATE VIEW my_items AS SELECT item_code FROM itemmaster"};
    else if (object == "trigger")
        own << "CREATE TRIGGER my_note AFTER INSERT ON itemmaster BEGIN INSERT INTO my_notes (note) VALUES "
               "(NEW.item_code); END";
    statements << own;
    // A note in the user's own table that must still be there after the upgrade.
    if (object == "table")
        statements << "INSERT INTO my_notes (note) VALUES ('check the pumps')";
    statements << QStringLiteral("PRAGMA user_version = %1").arg(layout);
    runRaw(path, statements);
    const QByteArray before = fileBytes(path);

    QString error;
    // No `why` asked for: only the result and the text are looked at.
    const bool opened = db::openAt(path, &error);
    if (!expected.isEmpty()) {
        QVERIFY(!opened);
        QVERIFY2(error.startsWith(expected), qPrintable(error));
        // A refused file is byte for byte as before, and the folder holds only q.db.
        QCOMPARE(fileBytes(path), before);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"q.db"});
        return;
    }
    QVERIFY2(opened, qPrintable(error));
    {
        QSqlDatabase d = db::con();
        QCOMPARE(schema::storedVersion(d), schema::version());
        QVERIFY2(schema::verify(d, &error), qPrintable(error));
    }
    // The upgrade added lot_id.
    QVERIFY(db::exists("SELECT 1 FROM pragma_table_info('cannablise_issue') WHERE name = 'lot_id'"));
    QStringList kept;
    // The SQL text SQLite keeps for each of the user's objects, in the order they were made, must
    // be exactly the text that was run.
    for (const db::Row& r : db::rows("SELECT sql FROM sqlite_master WHERE name LIKE 'my%' ORDER BY rowid"))
        kept << r.at(0).toString();
    QCOMPARE(kept, own);
    // The view still reads our item P1; the trigger still fires on a new item and notes P2; the
    // table still holds its note.
    if (object == "view")
        QCOMPARE(db::rows("SELECT item_code FROM my_items"), std::vector<db::Row>{{"P1"}});
    if (object == "trigger") {
        db::insert("itemmaster", {{"item_code", "P2"}});
        QCOMPARE(db::rows("SELECT note FROM my_notes"), std::vector<db::Row>{{"P2"}});
    }
    if (object == "table")
        QCOMPARE(db::rows("SELECT note FROM my_notes"), std::vector<db::Row>{{"check the pumps"}});
    db::closeConnection();
}

void DataTest::failuresReadWithoutTheStatement()
{
    testing::Fixture f;
    // The failing statement is logged as a warning that contains it; ignoreMessage expects that
    // line.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("INSERT INTO geno"));
    try {
        db::exec("INSERT INTO geno (no_such_column) VALUES (?)", {"x"});
        QFAIL("no failure");
    } catch (const db::Error& e) {
        const QString text = QString::fromUtf8(e.what());
        QVERIFY2(text.contains("no column named no_such_column"), qPrintable(text));
        // The thrown text carries SQLite's reason but neither the statement nor bracketed codes.
        QVERIFY2(!text.contains("INSERT") && !text.contains('['), qPrintable(text));
    }
    // A write lock held elsewhere reads as what it is.
    const QSqlError busy("Unable to fetch row", "database is locked", QSqlError::StatementError, "5");
    QVERIFY(db::readableReason(busy).contains("another workstation"));
}

// Statements are kept and run again: each run takes its own values, a read leaves no
// lock on the file once it has returned (another workstation can take the file for
// itself), a refused run leaves the statement usable, and a new connection gets its own.
void DataTest::keptStatementsRebindAndReleaseTheFile()
{
    testing::Fixture f;
    // A real table, not a temporary one, so its rows are still there after reopening at the end.
    db::exec("CREATE TABLE kept (v)");
    // The same INSERT runs three times with 10, 20 and 30, each reporting one row.
    for (int i = 1; i <= 3; ++i)
        QCOMPARE(db::execCount("INSERT INTO kept (v) VALUES (?)", {i * 10}), 1);
    // The same SELECT runs with three values; a kept statement must not answer with an earlier
    // one.
    for (int i : {1, 7, -3})
        QCOMPARE(db::scalar("SELECT ? * 2", {i}).toInt(), i * 2);
    QCOMPARE(db::firstRow("SELECT v FROM kept ORDER BY v"), (db::Row{10}));
    QVERIFY(db::exists("SELECT 1 FROM kept WHERE v > ?", {5}));
    // column gives each row's first value as text, here "20" and "30".
    QCOMPARE(db::column("SELECT v FROM kept WHERE v > ? ORDER BY v", {15}), (QStringList{"20", "30"}));
    {
        OtherWorkstation other(f.database.path());
        // With no busy wait, BEGIN EXCLUSIVE succeeds only if this test's connection holds no lock
        // left from the reads above.
        QVERIFY(other.run("PRAGMA busy_timeout = 0"));
        QVERIFY(other.run("BEGIN EXCLUSIVE"));
        QVERIFY(other.run("ROLLBACK"));
    }
    // Values and their types as Qt SQL gives them, and every kind of value bound.
    const QVariantList bound{
        qlonglong(1) << 40, 2.5, QStringLiteral("Dichtung \u00e4 \U0001F600"), QVariant(), QByteArray("\0\1b", 3), true,
        QDate(2026, 3, 1)};
    const QString values = QStringLiteral("SELECT ?, ?, ?, ?, ?, ?, ?");
    // The same values through a plain QSqlQuery on the same connection give the types and values
    // firstRow must match one by one.
    QSqlQuery qt(db::con());
    qt.prepare(values);
    for (const QVariant& v : bound)
        qt.addBindValue(v);
    QVERIFY(qt.exec() && qt.next());
    const db::Row kept = db::firstRow(values, bound);
    QCOMPARE(kept.size(), int(bound.size()));
    for (int i = 0; i < kept.size(); ++i) {
        QCOMPARE(kept[i].typeId(), qt.value(i).typeId());
        QCOMPARE(kept[i].isNull(), qt.value(i).isNull());
        QCOMPARE(kept[i], qt.value(i));
    }
    // finish() ends the plain query's read before the next steps.
    qt.finish();

    // A hook refusing every statement makes scalar throw; once cleared, the same statement runs
    // with 4 and gives 8, so the refused run left it usable.
    db::setStatementHook([](const QString&) { throw db::Error("refused"); });
    QVERIFY_THROWS_EXCEPTION(db::Error, db::scalar("SELECT ? * 2", {4}));
    db::setStatementHook({});
    QCOMPARE(db::scalar("SELECT ? * 2", {4}).toInt(), 8);

    // After closing and opening again the rows are there and statements run on the new connection.
    db::closeConnection();
    QVERIFY(db::openAt(f.database.path()));
    QCOMPARE(db::scalar("SELECT COUNT(*) FROM kept WHERE v > ?", {15}).toInt(), 2);
}

// Runs the cases under a QCoreApplication; a case name given as an argument runs that case alone,
// which backupOnAFullDisk uses for its inner run.
QTEST_GUILESS_MAIN(DataTest)
#include "data_test.moc"
