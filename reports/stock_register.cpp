/*
 * Builds a day-by-day stock register for one item of one ledger. The item's present stock is
 * summed from the ledger's stock tables, and its receipts and issues from the first day on are
 * totalled by day. The first day's opening balance is worked back from that stock, and each day's
 * closing balance becomes the next day's opening. registerResult lays the days out as report rows,
 * and the code and description lists supply the item choices.
 */
#include "reports/stock_register.h"

#include "data/exact.h"
#include "data/sql.h"

#include <map>

namespace reports {
namespace {

// Table and key names for one ledger, spliced into the SQL with arg(); stock may span several
// tables, as the Srn ledger adds its faulty stock table.
struct LedgerTables {
    QStringList stock;
    QString receiptLines, receipts, receiptKey;
    QString issueLines, issues;
};

LedgerTables tables(LedgerKind k)
{
    switch (k) {
    case LedgerKind::Fresh:
        return {{QStringLiteral("stock_fresh")},       QStringLiteral("fresh_receipt_detail"),
                QStringLiteral("fresh_receipt"),       QStringLiteral("mrnno"),
                QStringLiteral("fresh_issued_detail"), QStringLiteral("fresh_issued")};
    case LedgerKind::Foc:
        return {{QStringLiteral("stock_foc")}, QStringLiteral("foc_receipt_detail"), QStringLiteral("foc_receipt"),
                QStringLiteral("mrnno"),       QStringLiteral("foc_issued_detail"),  QStringLiteral("foc_issued")};
    case LedgerKind::Srn:
        return {{QStringLiteral("stock_srn"), QStringLiteral("srn_stock_faulty")},
                QStringLiteral("srn_receipt_detail"),
                QStringLiteral("srn_receipt"),
                QStringLiteral("srnno"),
                QStringLiteral("srn_issued_detail"),
                QStringLiteral("srn_issued")};
    }
    // A kind outside the three gives empty names.
    return {};
}

// Quantities of the item by day, from `from` on, each line counted exactly.
std::map<QDate, exact::Dec> byDay(const QString& sql, const QVariantList& binds, exact::Dec* total)
{
    // Column 0 is the date and column 1 the quantity; keeping the first ten characters drops any
    // time after an ISO date.
    std::map<QDate, exact::Dec> out;
    *total = {};
    for (const db::Row& r : db::rows(sql, binds)) {
        const exact::Dec q = exact::Dec::fromVariant(r.value(1));
        *total += q;
        const QDate d = QDate::fromString(r.value(0).toString().left(10), Qt::ISODate);
        // A line whose date does not parse still counts in *total but in no day.
        if (d.isValid())
            out[d] += q;
    }
    return out;
}

} // namespace

QStringList registerItemCodes(LedgerKind kind)
{
    const LedgerTables t = tables(kind);
    return choiceList(QStringLiteral("SELECT DISTINCT item_code FROM %1 UNION SELECT DISTINCT item_code FROM %2")
                          .arg(t.receiptLines, t.issueLines));
}

QStringList registerDescriptions(LedgerKind kind, const QString& itemCode)
{
    const LedgerTables t = tables(kind);
    return choiceList(QStringLiteral("SELECT DISTINCT item_descreption FROM %1 WHERE item_code = ? "
                                     "UNION SELECT DISTINCT item_descreption FROM %2 WHERE item_code = ?")
                          .arg(t.receiptLines, t.issueLines),
                      {itemCode, itemCode});
}

std::vector<RegisterDay> stockRegister(const RegisterCriteria& c)
{
    std::vector<RegisterDay> days;
    // A missing or reversed range gives no days.
    if (!c.from.isValid() || !c.to.isValid() || c.to < c.from)
        return days;
    const LedgerTables t = tables(c.kind);
    const QVariantList item{c.itemCode, c.description};
    const QVariant from = isoDate(c.from);

    exact::Dec stock;
    // Stock is summed over every row matching both code and description in each stock table.
    for (const QString& table : t.stock)
        for (const db::Row& r : db::rows(
                 QStringLiteral("SELECT qty FROM %1 WHERE item_code = ? AND item_descreption = ?").arg(table), item))
            stock += exact::Dec::fromVariant(r.value(0));

    exact::Dec receivedSince, issuedSince;
    // Receipt lines join their headers on the ledger's key column; issue lines join on nrgp_no and
    // type. Both take every date from `from` on, including dates after `to`.
    const auto received = byDay(QStringLiteral("SELECT h.rdate, d.qty FROM %1 d INNER JOIN %2 h ON d.%3 = h.%3 "
                                               "WHERE d.item_code = ? AND d.item_descreption = ? AND h.rdate >= ?")
                                    .arg(t.receiptLines, t.receipts, t.receiptKey),
                                item + QVariantList{from}, &receivedSince);
    const auto issued = byDay(QStringLiteral("SELECT h.issued_date, d.qty FROM %1 d INNER JOIN %2 h "
                                             "ON d.nrgp_no = h.nrgp_no AND d.type = h.type "
                                             "WHERE d.item_code = ? AND d.item_descreption = ? AND h.issued_date >= ?")
                                  .arg(t.issueLines, t.issues),
                              item + QVariantList{from}, &issuedSince);

    // Undoing every movement since `from`: stock 100, received since 30, issued since 20 gives an
    // opening of 100 - 30 + 20 = 90.
    exact::Dec ob = stock - receivedSince + issuedSince;
    const qint64 span = c.from.daysTo(c.to);
    // The range is inclusive, so span + 1 days.
    days.reserve(std::size_t(span + 1));
    for (QDate day = c.from; day <= c.to; day = day.addDays(1)) {
        exact::Dec in, out;
        if (auto it = received.find(day); it != received.end())
            in = it->second;
        if (auto it = issued.find(day); it != issued.end())
            out = it->second;
        // Opening 90, in 10, out 5 closes at 95, which opens the next day.
        const exact::Dec cb = ob + in - out;
        RegisterDay r;
        r.day = day;
        // Sums stay exact; they become doubles only here, for the report.
        r.ob = ob.toDouble();
        r.received = in.toDouble();
        r.issued = out.toDouble();
        r.cb = cb.toDouble();
        ob = cb;
        days.push_back(r);
    }
    return days;
}

ReportResult registerResult(const std::vector<RegisterDay>& days, const QString& itemCode, const QString& description)
{
    ReportResult r;
    r.fields = {QStringLiteral("DATE"),
                QStringLiteral("OB"),
                QStringLiteral("RECEIVED"),
                QStringLiteral("ISSUED"),
                QStringLiteral("CB"),
                QStringLiteral("item_code"),
                QStringLiteral("item_description")};
    for (const RegisterDay& d : days)
        r.appendRow({d.day, d.ob, d.received, d.issued, d.cb, itemCode, description});
    return r;
}

} // namespace reports
