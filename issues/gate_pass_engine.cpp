#include "issues/gate_pass_engine.h"

#include "data/exact.h"
#include "data/schema.h"
#include "data/sql.h"
#include "data/transaction.h"
#include "data/values.h"
#include "issues/moved_lines_guard.h"

#include <QDateTime>
#include <QLocale>
#include <QSet>
#include <QTime>
#include <cmath>

namespace issues {

namespace msg {
QString qtyNotNumber(int row)
{
    return QStringLiteral("The Quantity of Row %1 Is Not A Number").arg(row);
}
QString qtyNotAboveZero(int row)
{
    return QStringLiteral("The Quantity of Row %1 Should Be Above 0").arg(row);
}
QString priceMissing(int row)
{
    return QStringLiteral("Please Fill The Unit Price of Row %1").arg(row);
}
QString lineIncomplete(int row)
{
    return QStringLiteral("Please Fill The Item Code and Description of Row %1").arg(row);
}
QString notANumber(const QString& what, int row)
{
    return QStringLiteral("The %1 of Row %2 Is Not A Number").arg(what).arg(row);
}
QString tooLarge(const QString& what, int row)
{
    return QStringLiteral("The %1 of Row %2 Is Too Large").arg(what).arg(row);
}
QString partNotNumber(const QString& part)
{
    return QStringLiteral("The Qty and Amount % of Part %1 Should Be Numbers (Qty Above 0)").arg(part);
}
QString partShareBelowZero(const QString& part)
{
    return QStringLiteral("The Amount % of Part %1 Should Not Be Below 0").arg(part);
}
QString qtyrBelowZero(int row)
{
    return QStringLiteral("The Requested Quantity of Row %1 Should Not Be Below 0").arg(row);
}
} // namespace msg

namespace {

enum class Kind { Text, Number, Whole, Date, Time };

// How a column stores its values, from the schema's column type.
Kind kindOf(const QString& table, const QString& column)
{
    static const QSet<QString> dates{QStringLiteral("issued_date"), QStringLiteral("req_date"),
                                     QStringLiteral("received_date"), QStringLiteral("rdate")};
    if (dates.contains(column))
        return Kind::Date;
    if (const schema::Table* t = schema::findTable(table))
        for (const schema::Column& c : t->columns)
            if (c.name.compare(column, Qt::CaseInsensitive) == 0) {
                if (c.type.startsWith(QLatin1String("REAL")))
                    return Kind::Number;
                if (c.type.startsWith(QLatin1String("INTEGER")))
                    return Kind::Whole;
                return Kind::Text;
            }
    return Kind::Text;
}

// A typed time in the stored "hh:mm AM/PM" form; a text that reads as no time is kept.
QString timeOfDay(const QString& typed)
{
    const QString t = typed.simplified().toUpper();
    for (const char* f : {"h:mm AP", "h:mmAP", "h:mm:ss AP", "h:mm:ssAP", "H:mm", "H:mm:ss", "h AP", "hAP"}) {
        const QTime time = QLocale::c().toTime(t, QString::fromLatin1(f));
        if (time.isValid())
            return val::timeText(time);
    }
    return typed.trimmed();
}

// The stored value of a checked text: Null when empty.
QVariant stored(Kind kind, const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    switch (kind) {
    case Kind::Number: return val::amount(t).value_or(val::number(t));
    case Kind::Whole: return qint64(std::llround(val::number(t)));
    case Kind::Date: return val::storeDate(t);
    case Kind::Time: return timeOfDay(t);
    case Kind::Text: break;
    }
    return t;
}

QString shown(Kind kind, const QVariant& v)
{
    return kind == Kind::Date ? val::showDate(v) : val::text(v);
}

bool isDateColumn(const QString& c)
{
    return c == QLatin1String("issued_date") || c == QLatin1String("req_date");
}

// How a header box's text is stored.
Kind headerKind(const QString& c)
{
    if (c == QLatin1String("issued_time"))
        return Kind::Time;
    return isDateColumn(c) ? Kind::Date : Kind::Text;
}

// The header columns a new save writes from the company snapshot always, even empty.
bool isSnapshotTax(const QString& c)
{
    return c == QLatin1String("lst") || c == QLatin1String("cst") || c == QLatin1String("reg");
}

Refusal refusal(const QString& text, int line = -1, ui::Icon icon = ui::Icon::Information)
{
    Refusal r;
    r.text = text;
    r.row = line;
    r.icon = icon;
    return r;
}

SaveOutcome refused(const Refusal& r)
{
    SaveOutcome out;
    out.refusal = r;
    return out;
}

// A stock shortage found inside a save: rolls the transaction back.
struct Shortage {
    QString itemCode;
};

const double kEpsilon = 1e-9;

// A line's quantity and requested quantity are taken and stored as the checks read them,
// at the stored scale; an empty requested quantity stays empty.
void atStoredScale(GatePassLine& l)
{
    l.qty = exact::quantity(l.qty).value.text();
    if (!l.qtyr.trimmed().isEmpty())
        l.qtyr = exact::quantity(l.qtyr).value.text();
}

} // namespace

SplitConfirmation confirmSplit(const std::vector<SplitPart>& parts, int* tickedCount)
{
    int n = 0;
    bool negative = false;
    exact::Dec total;
    for (const SplitPart& p : parts)
        if (p.ticked) {
            ++n;
            const exact::Dec share = exact::Dec::fromDouble(val::number(p.amountPercent.trimmed()));
            negative = negative || share.isNegative();
            total += share;
        }
    if (tickedCount)
        *tickedCount = n;
    if (n == 0)
        return SplitConfirmation::NoneTicked;
    if (negative)
        return SplitConfirmation::ShareBelowZero;
    const exact::Dec hundred = exact::Dec::fromDouble(100);
    if (total > hundred)
        return SplitConfirmation::Over100;
    if (total.isPositive() && total < hundred)
        return SplitConfirmation::AskUnder100;
    return SplitConfirmation::Confirmed;
}

std::vector<PartLot> splitParts(double parentQty, double parentPrice, const std::vector<SplitPart>& parts)
{
    // The parts share at most what was taken out: the ticked parts without an Amount %
    // divide equally what the given shares leave of 100.
    int unshared = 0;
    exact::Dec given;
    for (const SplitPart& p : parts)
        if (p.ticked) {
            if (p.amountPercent.trimmed().isEmpty())
                ++unshared;
            else
                given += exact::Dec::fromDouble(val::number(p.amountPercent.trimmed()));
        }
    const exact::Dec left = exact::Dec::fromDouble(100) - given;
    const double eachUnshared = unshared > 0 && left.isPositive() ? left.toDouble() / unshared : 0.0;
    std::vector<PartLot> out;
    for (const SplitPart& p : parts) {
        if (!p.ticked)
            continue;
        const double q = val::number(p.qty.trimmed());
        const QString a = p.amountPercent.trimmed();
        double share = 0;
        if (q > 0)
            share = (a.isEmpty() ? eachUnshared : val::number(a)) / q;
        out.push_back({p.name.trimmed(), q * parentQty, parentPrice * share / 100.0});
    }
    return out;
}

GatePassEngine::GatePassEngine(const GatePassKind& kind)
    : m_kind(kind)
{
}

std::optional<qint64> GatePassEngine::lastNumber(const QString& type) const
{
    const QVariant v = db::scalar(QStringLiteral("SELECT MAX(nrgp_no) FROM %1 WHERE type = ?").arg(m_kind.headerTable),
                                  {type.trimmed()});
    if (v.isNull())
        return std::nullopt;
    return v.toLongLong();
}

std::optional<qint64> GatePassEngine::nextNumber(const QString& type, std::optional<qint64> typed) const
{
    std::optional<qint64> number = typed;
    if (const std::optional<qint64> last = lastNumber(type))
        number = *last + 1;
    if (!number || !m_kind.numberUniqueAcrossTypes)
        return number;
    // Each type counts its own series; a number the other type holds is passed over.
    while (db::exists(QStringLiteral("SELECT 1 FROM %1 WHERE nrgp_no = ? AND type <> ?").arg(m_kind.headerTable),
                      {*number, type.trimmed()}))
        ++*number;
    return number;
}

Company GatePassEngine::company() const
{
    const db::Row r =
        db::firstRow(QStringLiteral("SELECT company_name, company_address, phone, lst, cst, reg FROM aboutus"));
    Company c;
    if (r.size() == 6) {
        // A stored "null" counts as absent here; the other spellings are copied.
        auto take = [&](int i) {
            return r[i].isNull() || r[i].toString() == QLatin1String("null") ? QString() : r[i].toString();
        };
        c = {take(0), take(1), take(2), take(3), take(4), take(5)};
    }
    return c;
}

QStringList GatePassEngine::siteIds() const
{
    QStringList out;
    for (const db::Row& r : db::rows(QStringLiteral("SELECT DISTINCT site_id FROM sitemaster")))
        if (!r[0].isNull() && r[0].toString() != QLatin1String("null"))
            out << r[0].toString();
    return out;
}

std::optional<Site> GatePassEngine::site(const QString& siteId) const
{
    const db::Row r = db::firstRow(
        QStringLiteral("SELECT address, address1, contactperson, contactno FROM sitemaster WHERE site_id = ?"),
        {siteId.trimmed()});
    if (r.isEmpty())
        return std::nullopt;
    auto take = [&](int i) {
        return r[i].isNull() || r[i].toString() == QLatin1String("Null") ? QString() : r[i].toString();
    };
    return Site{take(0), take(1), take(2), take(3)};
}

QStringList GatePassEngine::itemCodes(const QString& mode) const
{
    QStringList out;
    if (m_kind.listsNoLotItem)
        out << m_kind.noLotItem;
    for (const db::Row& r :
         db::rows(QStringLiteral("SELECT DISTINCT item_code FROM %1").arg(m_kind.mode(mode).source.table)))
        if (!r[0].isNull() && r[0].toString() != QLatin1String("null"))
            out << r[0].toString();
    return out;
}

QStringList GatePassEngine::descriptions(const QString& mode, const QString& itemCode) const
{
    const QString table = m_kind.mode(mode).source.table;
    const QString code = itemCode.trimmed();
    const std::vector<db::Row> found = code == m_kind.noLotItem
        ? db::rows(QStringLiteral("SELECT DISTINCT item_descreption FROM %1").arg(table))
        : db::rows(QStringLiteral("SELECT DISTINCT item_descreption FROM %1 WHERE item_code = ?").arg(table), {code});
    QStringList out;
    for (const db::Row& r : found)
        if (!r[0].isNull() && r[0].toString() != QLatin1String("null"))
            out << r[0].toString();
    return out;
}

namespace {

// A lot list's cell as val::text shows it, read straight from the statement: Null and
// the stored spellings of null as "", a real as its 15 significant digits, an integer
// or text as it stands. A text equal to the one above it in the column shares its copy
// (a column of units or invoices repeats).
class ShownColumn {
public:
    QString text(const db::Cells& row, int i)
    {
        switch (row.type(i)) {
        case db::Cells::Null: return {};
        case db::Cells::Integer: return QString::number(row.integer(i));
        case db::Cells::Real: {
            const double d = row.real(i);
            // A whole number below 10^15 has no exponent and no decimals in 15 digits.
            if (d == std::trunc(d) && std::fabs(d) < 1e15 && !(d == 0 && std::signbit(d)))
                return QString::number(qint64(d));
            return QString::number(d, 'g', 15);
        }
        case db::Cells::Text:
        case db::Cells::Blob: break;
        }
        const QByteArrayView b = row.bytes(i);
        if (m_hasLast && b == QByteArrayView(m_lastBytes))
            return m_last;
        m_lastBytes = b.toByteArray();
        m_hasLast = true;
        const bool null = b == "null" || b == "NULL" || b == "Null" || b == "NUll";
        m_last = null ? QString() : QString::fromUtf8(b);
        return m_last;
    }

private:
    bool m_hasLast = false;
    QByteArray m_lastBytes;
    QString m_last;
};

} // namespace

std::vector<LotEntry> GatePassEngine::lots(const QString& mode, const QString& itemCode, const QString& description,
                                           const StoredPass* loaded) const
{
    const LotSource& s = m_kind.mode(mode).source;
    const QString code = itemCode.trimmed(), desc = description.trimmed();
    const QString sql =
        QStringLiteral("SELECT %1, qty, %2, %3, uom, %4 FROM %5 WHERE item_code = ? AND item_descreption = ?%6")
            .arg(s.idColumn, s.priceColumn.isEmpty() ? QStringLiteral("NULL") : s.priceColumn, s.refColumn,
                 s.mrnColumn.isEmpty() ? QStringLiteral("NULL") : s.mrnColumn, s.table,
                 s.orderBy.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + s.orderBy);
    std::vector<LotEntry> out;
    // While editing, a pass with no lines lists nothing.
    if (loaded && loaded->lines.empty())
        return out;
    out.reserve(64);
    // The lots as stored, each value formatted once from its typed cell.
    ShownColumn qty, price, ref, uom, mrn;
    db::each(sql, {code, desc}, [&](const db::Cells& r) {
        const qint64 id = r.type(0) == db::Cells::Integer ? r.integer(0) : r.value(0).toLongLong();
        out.push_back({id, qty.text(r, 1), price.text(r, 2), ref.text(r, 3), uom.text(r, 4), mrn.text(r, 5), false});
    });
    if (!loaded)
        return out;

    const std::size_t stored = out.size();
    std::vector<bool> matched(loaded->lines.size(), false);
    for (std::size_t at = 0; at < stored; ++at) {
        LotEntry& e = out[at];
        for (std::size_t i = 0; i < loaded->lines.size(); ++i) {
            const GatePassLine& l = loaded->lines[i];
            // A loaded line whose lot is known (by its row, or by its MRN) counts back
            // into that lot only.
            if (matched[i] || (l.lotId > 0 && l.lotId != e.lotId)
                || (l.lotId <= 0 && !s.mrnColumn.isEmpty() && !l.mrn.trimmed().isEmpty()
                    && l.mrn.trimmed() != e.mrn.trimmed())
                || l.itemCode.trimmed() != code || l.description.trimmed() != desc
                || l.price.trimmed() != e.price.trimmed() || l.ref.trimmed() != e.ref.trimmed()
                || l.uom.trimmed() != e.uom.trimmed())
                continue;
            matched[i] = true;
            e.qty = (exact::Dec::fromDouble(val::number(e.qty)) + exact::Dec::fromDouble(val::number(l.qty))).text();
            break;
        }
    }
    for (std::size_t i = 0; i < loaded->lines.size(); ++i) {
        const GatePassLine& l = loaded->lines[i];
        if (matched[i] || l.itemCode.trimmed() != code || l.description.trimmed() != desc)
            continue;
        out.push_back({0, l.qty.trimmed(), l.price.trimmed(), l.ref.trimmed(), l.uom.trimmed(), l.mrn.trimmed(), true});
    }
    return out;
}

std::vector<SplitPart> GatePassEngine::partsOf(const QString& itemCode, const QString& description) const
{
    std::vector<SplitPart> out;
    for (const db::Row& r :
         db::rows(QStringLiteral("SELECT c_name FROM cannablise WHERE item_code = ? AND item_description = ?"),
                  {itemCode.trimmed(), description.trimmed()}))
        if (!r[0].isNull() && r[0].toString() != QLatin1String("NULL")) {
            SplitPart p;
            p.name = r[0].toString();
            out.push_back(p);
        }
    return out;
}

QString GatePassEngine::text(const QString& own, const QString& fallback) const
{
    return own.isEmpty() ? fallback : own;
}

std::vector<QString> GatePassEngine::duplicateKeys(const std::vector<GatePassLine>& lines, bool isNew) const
{
    // Two lines are the same when item code, description (unless the kind ignores it for
    // a new pass) and Ref agree, Ref compared as a number where it is one. A line that
    // names no item gets a null key and never counts.
    const bool withDescription = !(isNew && m_kind.duplicateNewIgnoresDescription);
    std::vector<QString> keys(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const GatePassLine& l = lines[i];
        if (!l.isItem())
            continue;
        const QString ref = l.ref.trimmed();
        QString& k = keys[i];
        k = l.itemCode.trimmed();
        k += QChar(0x1f);
        if (withDescription)
            k += l.description.trimmed();
        k += QChar(0x1f);
        k += m_kind.refIsNumber ? QString::number(val::number(ref) + 0.0, 'g', 17) : ref; // -0 as 0
    }
    return keys;
}

std::optional<Refusal> GatePassEngine::checkLines(const std::vector<GatePassLine>& lines, bool isNew) const
{
    // The first line must be complete.
    const QString firstLine = text(m_kind.firstLine, msg::SelectItem);
    if (lines.empty())
        return refusal(firstLine);
    const GatePassLine& first = lines.front();
    if (m_kind.firstLineNeedsItemOnly
            ? first.itemCode.trimmed().isEmpty()
            : (first.itemCode.trimmed().isEmpty() || first.description.trimmed().isEmpty()
               || first.qty.trimmed().isEmpty() || (m_kind.linesHavePrice && first.price.trimmed().isEmpty())))
        return refusal(firstLine, 0);

    // Lines of one item and Ref: each line's key, trimmed once, counted in one table.
    std::vector<QString> keys;
    QHash<QString, int> seen;
    bool counted = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const GatePassLine& l = lines[i];
        const int row = int(i) + 1, at = int(i);
        if (!l.isItem()) {
            // A row that holds something but names no item would be left out: say so.
            for (const QString& cell : {l.itemCode, l.description, l.qtyr, l.qty, l.price, l.amount, l.ref, l.uom})
                if (!cell.trimmed().isEmpty())
                    return refusal(msg::lineIncomplete(row), at);
            continue;
        }
        // A quantity that is 0 at the stored scale is 0.
        switch (exact::quantity(l.qty).fault) {
        case exact::Quantity::Empty: return refusal(msg::FillQty, at);
        case exact::Quantity::NotNumber: return refusal(msg::qtyNotNumber(row), at);
        case exact::Quantity::Zero: return refusal(text(m_kind.qtyZero, msg::QtyZero), at);
        case exact::Quantity::Negative: return refusal(msg::qtyNotAboveZero(row), at);
        case exact::Quantity::TooLarge: return refusal(msg::tooLarge(QStringLiteral("Quantity"), row), at);
        case exact::Quantity::None: break;
        }
        if (m_kind.linesHavePrice) {
            if (l.price.trimmed().isEmpty())
                return refusal(msg::priceMissing(row), at);
            const std::optional<double> price = val::amount(l.price);
            if (!price)
                return refusal(msg::notANumber(QStringLiteral("Unit Price"), row), at);
            if (!val::withinAmountLimit(*price))
                return refusal(msg::tooLarge(QStringLiteral("Unit Price"), row), at);
            if (!l.amount.trimmed().isEmpty()) {
                const std::optional<double> amount = val::amount(l.amount);
                if (!amount)
                    return refusal(msg::notANumber(QStringLiteral("Amount"), row), at);
                if (!val::withinAmountLimit(*amount))
                    return refusal(msg::tooLarge(QStringLiteral("Amount"), row), at);
            }
        }
        // A requested quantity is read at the stored scale as the quantity is; 0 there
        // (0.0000000001) is taken as 0.
        switch (exact::quantity(l.qtyr).fault) {
        case exact::Quantity::NotNumber: return refusal(msg::notANumber(QStringLiteral("Requested Quantity"), row), at);
        case exact::Quantity::Negative: return refusal(msg::qtyrBelowZero(row), at);
        case exact::Quantity::TooLarge: return refusal(msg::tooLarge(QStringLiteral("Requested Quantity"), row), at);
        case exact::Quantity::Empty:
        case exact::Quantity::Zero:
        case exact::Quantity::None: break;
        }
        if (!l.ref.trimmed().isEmpty()) {
            if (!counted) {
                keys = duplicateKeys(lines, isNew);
                for (const QString& k : keys)
                    if (!k.isNull())
                        ++seen[k];
                counted = true;
            }
            if (seen.value(keys[i]) > 1)
                return refusal(isNew ? text(m_kind.duplicateNew, msg::DuplicateInvoice)
                                     : text(m_kind.duplicateEdit, msg::DuplicateInvoice),
                               at);
        }
    }
    return std::nullopt;
}

std::optional<Refusal> GatePassEngine::checkHiddenCharacters(const GatePassHeader& h,
                                                             const std::vector<GatePassLine>& lines,
                                                             const LotSource& source, const StoredPass* loaded) const
{
    // The site is picked from the site master, which gives its id and its name (the
    // master's address); a pass loaded for editing holds its own.
    const QString siteId = h[QStringLiteral("site_id")].trimmed();
    auto stored = [&](const QString& column, const QString& masterColumn) {
        return [&, column, masterColumn] {
            QStringList out;
            if (loaded)
                out << loaded->header.value(column);
            for (const db::Row& r :
                 db::rows(QStringLiteral("SELECT %1 FROM sitemaster WHERE site_id = ?").arg(masterColumn), {siteId}))
                out << val::text(r[0]);
            return out;
        };
    };
    if (const QString t =
            val::hiddenCharacterRefusal({{QStringLiteral("Site ID"), h[QStringLiteral("site_id")], val::Holds::Code,
                                          stored(QStringLiteral("site_id"), QStringLiteral("site_id"))},
                                         {QStringLiteral("Site Name"), h[QStringLiteral("site_name")], val::Holds::Name,
                                          stored(QStringLiteral("site_name"), QStringLiteral("address"))}});
        !t.isEmpty())
        return refusal(t, -1, ui::Icon::Error);
    // A line's item as stored where it was loaded, and as its lot holds it where one was picked.
    auto storedItems = [&](std::size_t i) {
        const GatePassLine& l = lines[i];
        std::vector<val::StoredItem> out{l.stored};
        if (l.lotId > 0) {
            const db::Row lot =
                db::firstRow(QStringLiteral("SELECT item_code, item_descreption, uom FROM %1 WHERE %2 = ?")
                                 .arg(source.table, source.idColumn),
                             {l.lotId});
            if (!lot.isEmpty())
                out.push_back({val::text(lot[0]), val::text(lot[1]), val::text(lot[2]), {}});
        }
        return out;
    };
    if (const auto r = val::hiddenCharacterInItemLines(
            lines, [](const GatePassLine& l) { return l.itemCode; }, storedItems))
        return refusal(r->text, r->row, ui::Icon::Error);
    return std::nullopt;
}

std::optional<Refusal> GatePassEngine::checkDatesAndLines(const GatePassHeader& h,
                                                          const std::vector<GatePassLine>& lines, bool isNew,
                                                          const LotSource& source, const StoredPass* loaded) const
{
    if (auto r = checkHiddenCharacters(h, lines, source, loaded))
        return r;
    if ((isNew ? m_kind.newChecksIssueDate : m_kind.editChecksIssueDate) && h[QStringLiteral("issued_date")].isEmpty())
        return refusal(msg::FillIssueDate);
    for (const QString& c : {QStringLiteral("issued_date"), QStringLiteral("req_date")})
        if (!h[c].trimmed().isEmpty() && !val::isDate(h[c].trimmed()))
            return refusal(msg::BadDate, -1, ui::Icon::Error);
    return checkLines(lines, isNew);
}

std::optional<Refusal> GatePassEngine::checkNew(const GatePassHeader& h, const std::vector<GatePassLine>& lines,
                                                const QString& mode, bool partsShown, bool splitConfirmed,
                                                const std::vector<SplitPart>& parts) const
{
    if (h[QStringLiteral("nrgp_no")].isEmpty() || h[QStringLiteral("site_id")].isEmpty()
        || h[QStringLiteral("site_name")].isEmpty() || h[QStringLiteral("site_address")].isEmpty())
        return refusal(text(m_kind.fillHeaderNew, msg::FillHeader));
    if (auto r = checkDatesAndLines(h, lines, true, m_kind.mode(mode).source, nullptr))
        return r;
    if (m_kind.mode(mode).splitsIntoParts) {
        if (!partsShown || !splitConfirmed)
            return refusal(msg::SelectCannablise);
        for (std::size_t i = 1; i < lines.size(); ++i)
            if (!lines[i].itemCode.trimmed().isEmpty())
                return refusal(msg::OneItemCannablise, int(i));
        for (const SplitPart& p : parts) {
            if (!p.ticked)
                continue;
            const bool amountOk = p.amountPercent.trimmed().isEmpty() || val::amount(p.amountPercent).has_value();
            if (!exact::quantity(p.qty).ok() || !amountOk)
                return refusal(msg::partNotNumber(p.name.trimmed()));
        }
    }
    return std::nullopt;
}

std::optional<Refusal> GatePassEngine::checkEdit(const GatePassHeader& h, const std::vector<GatePassLine>& lines,
                                                 const QString& mode, const StoredPass* loaded) const
{
    if (h[QStringLiteral("site_id")].isEmpty() || h[QStringLiteral("site_name")].isEmpty()
        || h[QStringLiteral("site_address")].isEmpty())
        return refusal(text(m_kind.fillHeaderEdit, msg::FillIssuedTo));
    if (auto r = checkDatesAndLines(h, lines, false, m_kind.mode(mode).source, loaded))
        return r;
    if (!m_kind.mode(mode).editable)
        return refusal(m_kind.editRefused);
    return std::nullopt;
}

db::Values GatePassEngine::headerValues(const QString& type, qint64 number, const GatePassHeader& h,
                                        const QString& mode) const
{
    db::Values values;
    for (const QString& c : schema::columnNames(m_kind.headerTable)) {
        if (c == QLatin1String("nrgp_no"))
            values.emplace_back(c, number);
        else if (c == QLatin1String("type"))
            values.emplace_back(c, type.trimmed());
        else if (c == m_kind.stockTypeColumn)
            values.emplace_back(c, mode);
        else if (c == m_kind.lockColumn)
            values.emplace_back(c, 0);
        else if (c.startsWith(QLatin1String("lock_")))
            values.emplace_back(c, QVariant()); // no holder
        else if (isSnapshotTax(c))
            values.emplace_back(c, h[c].trimmed());
        else
            values.emplace_back(c, stored(headerKind(c), h[c]));
    }
    return values;
}

void GatePassEngine::insertLine(const QString& type, qint64 number, const GatePassLine& line,
                                const StockMode& mode) const
{
    db::Values values{{QStringLiteral("nrgp_no"), number}, {QStringLiteral("type"), type.trimmed()}};
    for (const auto& [column, field] : m_kind.lineColumns) {
        if (field == ColumnRole::Status)
            values.emplace_back(column, val::textOrNull(mode.lineStatus));
        else if (field == ColumnRole::Code)
            values.emplace_back(column, line.itemCode.trimmed()); // always written
        else
            values.emplace_back(column, stored(kindOf(m_kind.detailTable, column), line.value(field)));
    }
    if (!line.stnNo.isEmpty())
        values.emplace_back(QStringLiteral("stn_no"), line.stnNo);
    db::insert(m_kind.detailTable, values);
}

std::optional<qint64> GatePassEngine::findLot(const LotSource& s, const GatePassLine& line, double atLeast) const
{
    QString sql =
        QStringLiteral("SELECT %1 FROM %2 WHERE item_code = ? AND item_descreption = ? AND %3 = ? AND %4 >= ?")
            .arg(s.idColumn, s.table, s.refColumn, exact::sqlRound(QStringLiteral("qty")));
    QVariantList binds{line.itemCode.trimmed(), line.description.trimmed(), line.ref.trimmed(), atLeast};
    if (s.keyHasPrice && !s.priceColumn.isEmpty()) {
        sql += QStringLiteral(" AND abs(%1 - ?) < ?").arg(s.priceColumn);
        binds << val::number(line.price.trimmed()) << kEpsilon;
    }
    if (s.keyHasUom) {
        sql += QStringLiteral(" AND IFNULL(uom, '') = ?");
        binds << line.uom.trimmed();
    }
    sql += QStringLiteral(" ORDER BY %1 LIMIT 1").arg(s.idColumn);
    const QVariant v = db::scalar(sql, binds);
    if (v.isNull())
        return std::nullopt;
    return v.toLongLong();
}

bool GatePassEngine::take(const LotSource& s, GatePassLine& line) const
{
    const double qty = exact::Dec::fromTyped(line.qty).toDouble();
    // One guarded statement on the lot's own row: it holds at least the quantity and is
    // still the lot of this item and reference. What is left is exact to the stored scale.
    const QString update = QStringLiteral("UPDATE %1 SET qty = %4 WHERE %2 = ? AND item_code = ? "
                                          "AND item_descreption = ? AND %3 = ? AND %5 >= ?")
                               .arg(s.table, s.idColumn, s.refColumn, exact::sqlRound(QStringLiteral("qty - ?")),
                                    exact::sqlRound(QStringLiteral("qty")));
    auto takeFrom = [&](qint64 id) {
        return db::execCount(update,
                             {qty, id, line.itemCode.trimmed(), line.description.trimmed(), line.ref.trimmed(), qty})
            == 1;
    };
    if (line.lotId > 0 && takeFrom(line.lotId))
        return true;
    // A loaded line: the lot it came from (made again by the give-back when used up).
    if (const std::optional<qint64> own = line.lotId > 0 ? std::nullopt : ownLot(s, line); own && takeFrom(*own)) {
        line.lotId = *own;
        return true;
    }
    // Not picked in this window (a loaded line), or its lot is gone: a lot of the same key.
    if (const std::optional<qint64> id = findLot(s, line, qty); id && takeFrom(*id)) {
        line.lotId = *id;
        return true;
    }
    return false;
}

void GatePassEngine::purgeEmptyLots(const LotSource& s, const std::vector<GatePassLine>& lines) const
{
    // Only the lots this save took from can have been emptied by it: each is removed by
    // its own key, so the save never reads the whole stock table under the write lock.
    QSet<qint64> done;
    const QString purge = QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND qty = 0").arg(s.table, s.idColumn);
    for (const GatePassLine& l : lines)
        if (l.isItem() && l.itemCode != m_kind.noLotItem && l.lotId > 0 && !done.contains(l.lotId)) {
            done.insert(l.lotId);
            db::exec(purge, {l.lotId});
        }
}

QHash<QString, QString> GatePassEngine::previousTransport(const QString& type, qint64 number) const
{
    static const QStringList columns{QStringLiteral("vehicle_no"),    QStringLiteral("vehicle_type"),
                                     QStringLiteral("driver_name"),   QStringLiteral("transporter"),
                                     QStringLiteral("mat_issued_by"), QStringLiteral("remarks"),
                                     QStringLiteral("form_info")};
    QHash<QString, QString> out;
    // Where the other type's numbers are skipped, the type's previous pass is its highest
    // number below.
    const QString which = m_kind.numberUniqueAcrossTypes
        ? QStringLiteral("type = ? AND nrgp_no < ? ORDER BY nrgp_no DESC LIMIT 1")
        : QStringLiteral("type = ? AND nrgp_no = ? - 1");
    const db::Row r = db::firstRow(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(columns.join(QLatin1Char(',')), m_kind.headerTable, which),
        {type.trimmed(), number});
    for (int i = 0; i < r.size(); ++i)
        if (val::isPresent(r[i]))
            out.insert(columns[i], val::text(r[i]));
    return out;
}

bool GatePassEngine::storedLinesMatch(const StoredPass& loaded, const StoredPass& now) const
{
    if (now.lines.size() != loaded.lines.size())
        return false;
    for (std::size_t i = 0; i < now.lines.size(); ++i)
        for (const auto& [column, field] : m_kind.lineColumns)
            if (now.lines[i].value(field).trimmed() != loaded.lines[i].value(field).trimmed())
                return false;
    return true;
}

void GatePassEngine::readLines(const QString& type, qint64 number, StoredPass& out) const
{
    QStringList select;
    for (const auto& [column, field] : m_kind.lineColumns)
        select << column;
    select << QStringLiteral("stn_no");
    for (const db::Row& d : db::rows(QStringLiteral("SELECT %1 FROM %2 WHERE type = ? AND nrgp_no = ? ORDER BY rowid")
                                         .arg(select.join(QLatin1Char(',')), m_kind.detailTable),
                                     {type, number})) {
        GatePassLine l;
        for (int i = 0; i < int(m_kind.lineColumns.size()); ++i)
            l.set(m_kind.lineColumns[std::size_t(i)].second, val::text(d[i]));
        l.stnNo = val::text(d.last());
        l.stored = {l.itemCode, l.description, l.uom, {}};
        out.lines.push_back(l);
    }
}

SaveOutcome GatePassEngine::saveNew(const QString& type, const GatePassHeader& header,
                                    const std::vector<GatePassLine>& linesIn, const QString& modeCode, bool partsShown,
                                    bool splitConfirmed, const std::vector<SplitPart>& parts, int tickedCount) const
{
    if (auto r = checkNew(header, linesIn, modeCode, partsShown, splitConfirmed, parts))
        return refused(*r);
    const StockMode& mode = m_kind.mode(modeCode);
    if (mode.splitsIntoParts)
        if (auto r = checkSplit(parts, tickedCount))
            return refused(*r);
    std::vector<GatePassLine> lines = linesIn;

    db::Transaction tx;
    qint64 number = 0;
    if (const std::optional<qint64> next = nextNumber(type)) {
        number = *next;
    } else {
        const std::optional<double> typed = val::amount(header[QStringLiteral("nrgp_no")]);
        if (!typed || *typed < 1 || std::floor(*typed) != *typed || *typed > 9e15)
            return refused(refusal(msg::NumberNotWhole));
        number = *nextNumber(type, qint64(*typed));
    }
    const bool taken = m_kind.numberUniqueAcrossTypes
        ? db::exists(QStringLiteral("SELECT 1 FROM %1 WHERE nrgp_no = ?").arg(m_kind.headerTable), {number})
        : db::exists(QStringLiteral("SELECT 1 FROM %1 WHERE nrgp_no = ? AND type = ?").arg(m_kind.headerTable),
                     {number, type.trimmed()});
    if (taken) {
        Refusal r = refusal(m_kind.numberTaken);
        r.resetWindow = true;
        return refused(r);
    }

    db::insert(m_kind.headerTable, headerValues(type, number, header, modeCode));
    SaveOutcome out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        GatePassLine& l = lines[i];
        if (!l.isItem())
            continue;
        atStoredScale(l);
        if (l.itemCode != m_kind.noLotItem) {
            if (!take(mode.source, l))
                return refused(refusal(m_kind.shortage + l.itemCode, int(i), ui::Icon::None));
            adoptLotPrice(mode.source, l);
        }
        insertLine(type, number, l, mode);
        ++out.linesStored;
    }
    if (mode.splitsIntoParts) {
        const GatePassLine& parent = lines.front();
        const QVariant issued = val::storeDate(header[QStringLiteral("issued_date")].trimmed());
        for (const PartLot& p :
             splitParts(val::number(parent.qty.trimmed()), val::number(parent.price.trimmed()), parts)) {
            const db::Values v{{QStringLiteral("item_code"), parent.itemCode.trimmed()},
                               {QStringLiteral("item_descreption"), p.name},
                               {QStringLiteral("qty"), p.qty},
                               {QStringLiteral("new_price"), p.price},
                               {QStringLiteral("invoice_no"), val::textOrNull(parent.ref)},
                               {QStringLiteral("uom"), val::textOrNull(parent.uom)},
                               {QStringLiteral("nrgpno"), QString::number(number)},
                               {QStringLiteral("received_date"), issued},
                               {QStringLiteral("mrnno"), stored(Kind::Whole, parent.mrn)},
                               {QStringLiteral("nrgp_type"), type.trimmed()}};
            db::insert(QStringLiteral("stock_cannablise"), v);
            // The record keeps the ID of the lot it made: what the lot is made again from
            // once a pass has used it up.
            db::Values record = v;
            record.emplace_back(QStringLiteral("lot_id"), db::scalar(QStringLiteral("SELECT last_insert_rowid()")));
            db::insert(QStringLiteral("cannablise_issue"), record);
        }
    }
    purgeEmptyLots(mode.source, lines);
    tx.commit();
    out.saved = true;
    out.number = number;
    return out;
}

GatePassEngine::Load GatePassEngine::loadForEdit(const QString& typeIn, qint64 number, StoredPass& out,
                                                 const std::optional<LockHolder>& takeOver) const
{
    const QString type = typeIn.trimmed();
    QString token;
    if (!m_kind.lockColumn.isEmpty()) {
        token = newLockToken();
        if (!takeLock(type, number, token, takeOver)) {
            const std::optional<LockHolder> holder = lockHolder(type, number);
            if (!holder)
                return Load::NotFound;
            if (!lockHolderGone(*holder, QDateTime::currentSecsSinceEpoch()))
                return Load::Locked;
            out = StoredPass{};
            out.type = type;
            out.number = number;
            out.staleHolder = *holder;
            return Load::Stale;
        }
    }
    const QStringList cols = schema::columnNames(m_kind.headerTable);
    const db::Row r = db::firstRow(
        QStringLiteral("SELECT * FROM %1 WHERE type = ? AND nrgp_no = ?").arg(m_kind.headerTable), {type, number});
    if (r.isEmpty())
        return Load::NotFound;
    out = StoredPass{};
    out.type = type;
    out.number = number;
    for (int i = 0; i < cols.size() && i < r.size(); ++i)
        if (val::isPresent(r[i]))
            out.header.insert(cols[i], shown(isDateColumn(cols[i]) ? Kind::Date : Kind::Text, r[i]));
    readLines(type, number, out);
    out.lockToken = token;
    // The stock mode: stored in the header, or (kinds without that column) told by the
    // status of the lines.
    out.stockType = m_kind.stockTypeColumn.isEmpty() ? QString() : out.header.value(m_kind.stockTypeColumn);
    if (m_kind.stockTypeColumn.isEmpty() && !out.lines.empty())
        for (const StockMode& m : m_kind.modes)
            if (!m.lineStatus.isEmpty() && m.lineStatus == out.lines.front().status.trimmed())
                out.stockType = m.code;
    if (m_kind.modeIndex(out.stockType) < 0)
        out.stockType = m_kind.modes.front().code;
    const StockMode& mode = m_kind.mode(out.stockType);
    for (GatePassLine& l : out.lines) {
        // The receipt that carries a fresh line's invoice: what a used-up lot is made again
        // from. An opening lot came on none, whatever receipt carries its invoice text.
        const bool opening =
            !mode.source.openingRef.isEmpty() && l.mrn.trimmed().isEmpty() && l.ref.trimmed() == mode.source.openingRef;
        if (!mode.source.receiptTable.isEmpty() && mode.source.receiptNumberColumn != mode.source.refColumn
            && !l.ref.trimmed().isEmpty() && !opening) {
            // The receipt of the line's own MRN first: one invoice may come on several receipts.
            const db::Row rec = db::firstRow(QStringLiteral("SELECT mrnno, rdate FROM %1 WHERE invoice_no = ? "
                                                            "ORDER BY mrnno = ? DESC, rowid LIMIT 1")
                                                 .arg(mode.source.receiptTable),
                                             {l.ref.trimmed(), stored(Kind::Whole, l.mrn)});
            if (!rec.isEmpty()) {
                l.receiptMrn = val::text(rec[0]);
                l.receiptDate = val::text(rec[1]);
            }
        }
        if (l.receiptMrn.isEmpty())
            l.receiptMrn = l.mrn;
    }
    // What each loaded line may take again: its lot's quantity plus its own.
    for (GatePassLine& l : out.lines) {
        if (l.itemCode == m_kind.noLotItem)
            continue;
        exact::Dec available = exact::Dec::fromDouble(val::number(l.qty));
        if (const std::optional<qint64> id = ownLot(mode.source, l)) {
            available += exact::Dec::fromVariant(db::scalar(
                QStringLiteral("SELECT qty FROM %1 WHERE %2 = ?").arg(mode.source.table, mode.source.idColumn), {*id}));
            l.lotId = *id;
            const QStringList lotColumns = schema::columnNames(mode.source.table);
            const db::Row lot =
                db::firstRow(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                 .arg(lotColumns.join(QLatin1Char(',')), mode.source.table, mode.source.idColumn),
                             {*id});
            for (int i = 0; i < lot.size(); ++i)
                if (lotColumns[i].compare(mode.source.idColumn, Qt::CaseInsensitive) != 0)
                    l.lotRow.insert(lotColumns[i], lot[i]);
        }
        l.available = available.toDouble();
    }
    return Load::Loaded;
}

void GatePassEngine::giveBack(const LotSource& s, const GatePassLine& line, QHash<QString, QString>& remap) const
{
    const double qty = exact::Dec::fromDouble(val::number(line.qty.trimmed())).toDouble();
    if (const std::optional<qint64> id = ownLot(s, line)) {
        db::exec(QStringLiteral("UPDATE %1 SET qty = %3 WHERE %2 = ?")
                     .arg(s.table, s.idColumn, exact::sqlRound(QStringLiteral("qty + ?"))),
                 {qty, *id});
        return;
    }
    // The lot was used up (and deleted): make it again as it was.
    db::Values values;
    const QHash<QString, QVariant> remade = remadeLot(s, line);
    for (auto it = remade.constBegin(); it != remade.constEnd(); ++it)
        values.emplace_back(it.key(), it.value());
    // A lot named by its own key (ID) takes that key again where no other lot holds it:
    // the pass's lines and the record of how the lot was made still name it.
    const bool ownKey = s.refColumn == s.idColumn;
    if (ownKey) {
        const QVariant id = stored(Kind::Whole, line.ref);
        if (!id.isNull() && !db::exists(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(s.table, s.idColumn), {id}))
            values.emplace_back(s.idColumn, id);
    }
    db::insert(s.table, values);
    // Where it got another key, the lines that name the old one follow it.
    if (ownKey) {
        const QString made = db::scalar(QStringLiteral("SELECT last_insert_rowid()")).toString();
        if (made != line.ref.trimmed())
            remap.insert(line.ref.trimmed(), made);
    }
}

SaveOutcome GatePassEngine::saveEdit(const StoredPass& loaded, const GatePassHeader& h,
                                     const std::vector<GatePassLine>& linesIn, const QString& stockMode) const
{
    const QString takenMode = m_kind.editChoosesMode && m_kind.modeIndex(stockMode) >= 0 ? stockMode : loaded.stockType;
    if (auto r = checkEdit(h, linesIn, takenMode, &loaded))
        return refused(*r);
    const StockMode& loadedMode = m_kind.mode(loaded.stockType);
    const StockMode& mode = m_kind.mode(takenMode);
    const QString type = loaded.type;
    const qint64 number = loaded.number;

    db::Transaction tx;
    if (!db::exists(QStringLiteral("SELECT 1 FROM %1 WHERE type = ? AND nrgp_no = ?").arg(m_kind.headerTable),
                    {type, number})) {
        Refusal r = refusal(msg::RecordNotFound);
        r.resetWindow = true;
        return refused(r);
    }
    // Another workstation may have saved the pass since it was loaded (without a lock, or
    // after taking a lock over): giving back what this window loaded would then give the
    // same stock back twice. The stored lines are read again here, tags included.
    StoredPass now;
    readLines(type, number, now);
    if (!storedLinesMatch(loaded, now)) {
        Refusal r = refusal(text(m_kind.changedElsewhere, msg::ChangedElsewhere));
        r.resetWindow = true;
        return refused(r);
    }
    // The lock may have been taken over from this window since it was loaded.
    if (!m_kind.lockColumn.isEmpty() && !holdsLock(loaded)) {
        forgetLockToken(loaded.lockToken);
        Refusal r = refusal(text(m_kind.changedElsewhere, msg::ChangedElsewhere));
        r.resetWindow = true;
        return refused(r);
    }
    // No line below what transfer notes moved of it; each keeps the tag they left.
    const MovedGuard moved = guardMoved(m_kind, type, number, now.lines, linesIn, mode.lineStatus);
    if (moved.refusal)
        return refused(*moved.refusal);

    // The header, in place: a box marked "always" is written even when emptied, the
    // others keep their stored value when their box is empty.
    QStringList sets;
    QVariantList binds;
    for (const QString& c : schema::columnNames(m_kind.headerTable)) {
        if (c == QLatin1String("nrgp_no") || c == QLatin1String("type") || c == m_kind.stockTypeColumn
            || c == m_kind.lockColumn || c.startsWith(QLatin1String("lock_")))
            continue;
        const bool always = m_kind.editAlwaysColumns.contains(c);
        if (!always && h[c].trimmed().isEmpty())
            continue;
        sets << c + QStringLiteral(" = ?");
        binds << stored(headerKind(c), h[c]);
    }
    binds << type << number;
    if (!sets.isEmpty())
        db::exec(QStringLiteral("UPDATE %1 SET %2 WHERE type = ? AND nrgp_no = ?")
                     .arg(m_kind.headerTable, sets.join(QStringLiteral(", "))),
                 binds);

    // Give back what the pass took as loaded.
    QHash<QString, QString> remap;
    for (const GatePassLine& l : loaded.lines)
        if (l.isItem() && l.itemCode != m_kind.noLotItem && val::number(l.qty) > 0)
            giveBack(loadedMode.source, l, remap);

    db::exec(QStringLiteral("DELETE FROM %1 WHERE type = ? AND nrgp_no = ?").arg(m_kind.detailTable), {type, number});

    SaveOutcome out;
    std::vector<GatePassLine> lines = linesIn;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        GatePassLine& l = lines[i];
        if (!l.isItem())
            continue;
        atStoredScale(l);
        l.stnNo = moved.tags[i];
        if (const auto it = remap.constFind(l.ref.trimmed());
            it != remap.constEnd() && l.itemCode != m_kind.noLotItem) {
            l.ref = *it;
            l.lotId = 0;
        }
        if (l.itemCode != m_kind.noLotItem && !take(mode.source, l))
            return refused(refusal(m_kind.shortage + l.itemCode, int(i), ui::Icon::None));
        if (l.itemCode != m_kind.noLotItem)
            adoptLotPrice(mode.source, l);
        insertLine(type, number, l, mode);
        ++out.linesStored;
    }
    purgeEmptyLots(mode.source, lines);
    if (!m_kind.lockColumn.isEmpty())
        clearLock(type, number, loaded.lockToken);
    tx.commit();
    forgetLockToken(loaded.lockToken);
    out.saved = true;
    out.number = number;
    return out;
}

std::optional<Refusal> GatePassEngine::checkSplit(const std::vector<SplitPart>& parts, int tickedCount) const
{
    // The confirmation stands for the parts it was given: the save checks them again as
    // they are now, ticked as the confirmation counted them.
    int ticked = 0;
    exact::Dec total;
    for (const SplitPart& p : parts) {
        if (!p.ticked)
            continue;
        ++ticked;
        const exact::Dec share = exact::Dec::fromDouble(val::number(p.amountPercent.trimmed()));
        if (share.isNegative())
            return refusal(msg::partShareBelowZero(p.name.trimmed()));
        total += share;
    }
    if (ticked == 0)
        return refusal(msg::SplitNoneTicked);
    if (total > exact::Dec::fromDouble(100))
        return refusal(msg::SplitOver100);
    if (ticked != tickedCount)
        return refusal(msg::SelectCannablise);
    return std::nullopt;
}

void GatePassEngine::adoptLotPrice(const LotSource& s, GatePassLine& line) const
{
    if (s.priceColumn.isEmpty() || !m_kind.linesHavePrice || line.lotId <= 0)
        return;
    const QVariant price = db::scalar(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(s.priceColumn, s.table, s.idColumn), {line.lotId});
    const exact::Dec p = exact::Dec::fromVariant(price);
    line.price = p.text();
    line.amount = (val::amount(line.qty) ? exact::lineValue(line.qty, p) : exact::Dec()).text();
}

std::optional<qint64> GatePassEngine::ownLot(const LotSource& s, const GatePassLine& line) const
{
    QString key = QStringLiteral("item_code = ? AND item_descreption = ? AND %1 = ?").arg(s.refColumn);
    QVariantList binds{line.itemCode.trimmed(), line.description.trimmed(), line.ref.trimmed()};
    if (s.keyHasPrice && !s.priceColumn.isEmpty()) {
        key += QStringLiteral(" AND abs(%1 - ?) < ?").arg(s.priceColumn);
        binds << val::number(line.price.trimmed()) << kEpsilon;
    }
    if (s.keyHasUom) {
        key += QStringLiteral(" AND IFNULL(uom, '') = ?");
        binds << line.uom.trimmed();
    }
    // The narrowest match first: MRN and receipt date, then MRN alone. A line's MRN names
    // its lot: when no lot of the key has it, the lot was used up.
    std::vector<std::pair<QString, QVariantList>> tries;
    const QString mrn = line.mrn.trimmed();
    if (!s.mrnColumn.isEmpty() && !mrn.isEmpty()) {
        const QVariant m = stored(Kind::Whole, mrn);
        if (!line.receiptDate.trimmed().isEmpty())
            tries.push_back({QStringLiteral(" AND %1 = ? AND received_date = ?").arg(s.mrnColumn),
                             {m, line.receiptDate.trimmed()}});
        tries.push_back({QStringLiteral(" AND %1 = ?").arg(s.mrnColumn), {m}});
    } else {
        // A line that names no MRN: the first lot of its key.
        tries.push_back({QString(), {}});
    }
    for (const auto& [extra, extraBinds] : tries) {
        const QVariant v = db::scalar(
            QStringLiteral("SELECT %1 FROM %2 WHERE %3%4 ORDER BY %1 LIMIT 1").arg(s.idColumn, s.table, key, extra),
            binds + extraBinds);
        if (!v.isNull())
            return v.toLongLong();
    }
    return std::nullopt;
}

QHash<QString, QVariant> GatePassEngine::remadeLot(const LotSource& s, const GatePassLine& line) const
{
    const QStringList columns = schema::columnNames(s.table);
    auto has = [&](const QString& c) { return columns.contains(c, Qt::CaseInsensitive); };
    QHash<QString, QVariant> row;
    auto put = [&](const QString& column, const QVariant& v) {
        if (has(column) && val::isPresent(v))
            row.insert(column, v);
    };
    if (!line.lotRow.isEmpty()) {
        // The lot as it stood when the pass was loaded.
        for (auto it = line.lotRow.constBegin(); it != line.lotRow.constEnd(); ++it)
            put(it.key(), it.value());
    } else if (!s.receiptTable.isEmpty()) {
        // Used up before the load: what its receipt put into it. The receipt is the one
        // the line names: by its Ref (SRN lots) or by its MRN (or the receipt of its invoice).
        const bool byRef = s.refColumn == s.receiptNumberColumn;
        const QString numberText = byRef   ? line.ref.trimmed()
            : line.mrn.trimmed().isEmpty() ? line.receiptMrn.trimmed()
                                           : line.mrn.trimmed();
        const QVariant number = stored(Kind::Whole, numberText);
        const QString& numberColumn = s.receiptNumberColumn;

        // The receipt's own columns, by the lot column each fills.
        static const std::pair<QString, QString> fromHeader[] = {
            {QStringLiteral("supplier_name"), QStringLiteral("supplier_name")},
            {QStringLiteral("order_no"), QStringLiteral("stock_order_no")},
            {QStringLiteral("remarks"), QStringLiteral("stock_remarks")},
            {QStringLiteral("rdate"), QStringLiteral("received_date")},
            {QStringLiteral("phase"), QStringLiteral("phase")}};
        const QStringList receiptColumns = schema::columnNames(s.receiptTable);
        QStringList wanted, into;
        for (const auto& [receiptColumn, lotColumn] : fromHeader)
            if (receiptColumns.contains(receiptColumn) && has(lotColumn)) {
                wanted << receiptColumn;
                into << lotColumn;
            }
        if (!wanted.isEmpty()) {
            const bool invoiced = receiptColumns.contains(QStringLiteral("invoice_no"));
            const db::Row r = db::firstRow(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %4rowid LIMIT 1")
                                               .arg(wanted.join(QLatin1Char(',')), s.receiptTable, numberColumn,
                                                    invoiced ? QStringLiteral("invoice_no = ? DESC, ") : QString()),
                                           invoiced ? QVariantList{number, line.ref.trimmed()} : QVariantList{number});
            for (int i = 0; i < r.size(); ++i)
                put(into[i], r[i]);
        }

        // The receipt's line of the item: the lot's purchase price and value, its remarks,
        // and for an imported receipt its site. Where several lines fit, the one of the
        // line's unit, status and price.
        if (!s.receiptLinesTable.isEmpty()) {
            const QStringList lineColumns = schema::columnNames(s.receiptLinesTable);
            static const std::pair<QString, QString> fromLine[] = {
                {QStringLiteral("price"), QStringLiteral("stock_price")},
                {QStringLiteral("amount"), QStringLiteral("stock_value")},
                {QStringLiteral("remarks"), QStringLiteral("remarks")}};
            QStringList select, lineInto;
            for (const auto& [lineColumn, lotColumn] : fromLine)
                if (lineColumns.contains(lineColumn) && has(lotColumn)) {
                    select << lineColumn;
                    lineInto << lotColumn;
                }
            const bool sited = lineColumns.contains(QStringLiteral("site_id"));
            select << (sited ? QStringLiteral("site_id") : QStringLiteral("NULL"));
            QStringList order;
            QVariantList binds{number, line.itemCode.trimmed(), line.description.trimmed()};
            if (lineColumns.contains(QStringLiteral("uom"))) {
                order << QStringLiteral("IFNULL(uom, '') = ? DESC");
                binds << line.uom.trimmed();
            }
            if (lineColumns.contains(QStringLiteral("type")) && !line.status.trimmed().isEmpty()) {
                order << QStringLiteral("IFNULL(type, '') = ? DESC");
                binds << line.status.trimmed();
            }
            if (lineColumns.contains(QStringLiteral("new_price")) && !s.priceColumn.isEmpty()) {
                order << QStringLiteral("abs(IFNULL(new_price, 0) - ?) < ? DESC");
                binds << val::number(line.price.trimmed()) << kEpsilon;
            }
            order << QStringLiteral("rowid");
            const db::Row d = db::firstRow(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND item_code = ? "
                                                          "AND item_descreption = ? ORDER BY %4 LIMIT 1")
                                               .arg(select.join(QLatin1Char(',')), s.receiptLinesTable, numberColumn,
                                                    order.join(QStringLiteral(", "))),
                                           binds);
            if (!d.isEmpty()) {
                for (int i = 0; i < lineInto.size(); ++i)
                    put(lineInto[i], d[i]);
                // The origin the receipt's other lots carry; an imported receipt names sites.
                if (has(QStringLiteral("material_origin"))) {
                    const QVariant site = d.last();
                    const QVariant origin = db::scalar(QStringLiteral("SELECT material_origin FROM %1 WHERE %2 = ? "
                                                                      "AND IFNULL(material_origin, '') <> '' LIMIT 1")
                                                           .arg(s.table, numberColumn),
                                                       {number});
                    put(QStringLiteral("material_origin"),
                        val::isPresent(origin)
                            ? origin
                            : QVariant(val::isPresent(site) ? QStringLiteral("IMPORTED") : QStringLiteral("DOMESTIC")));
                }
            }
        }
    } else if (!s.madeRecordTable.isEmpty()) {
        // Used up before the load: the record of the lot as it was made. The line names
        // its lot by the lot's own key, which the record of the lot keeps; a record made
        // before records kept it is matched by the item, unit, price and MRN.
        const QStringList recorded = schema::columnNames(s.madeRecordTable);
        db::Row r;
        if (s.refColumn == s.idColumn && recorded.contains(QStringLiteral("lot_id")))
            r = db::firstRow(QStringLiteral("SELECT %1 FROM %2 WHERE lot_id = ? AND item_code = ? "
                                            "AND item_descreption = ? ORDER BY rowid LIMIT 1")
                                 .arg(recorded.join(QLatin1Char(',')), s.madeRecordTable),
                             {stored(Kind::Whole, line.ref), line.itemCode.trimmed(), line.description.trimmed()});
        if (r.isEmpty()) {
            QString where = QStringLiteral("item_code = ? AND item_descreption = ? AND IFNULL(uom, '') = ?");
            QVariantList binds{line.itemCode.trimmed(), line.description.trimmed(), line.uom.trimmed()};
            if (!s.priceColumn.isEmpty()) {
                where += QStringLiteral(" AND abs(%1 - ?) < ?").arg(s.priceColumn);
                binds << val::number(line.price.trimmed()) << kEpsilon;
            }
            binds << stored(Kind::Whole, line.mrn);
            r = db::firstRow(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY mrnno IS ? DESC, rowid DESC LIMIT 1")
                                 .arg(recorded.join(QLatin1Char(',')), s.madeRecordTable, where),
                             binds);
        }
        for (int i = 0; i < r.size(); ++i)
            put(recorded[i], r[i]);
    }
    // The line's own columns. A lot as loaded keeps its own MRN and date: the receipt
    // found by the line's invoice may be another's (an opening lot has none).
    const bool asLoaded = !line.lotRow.isEmpty();
    for (const auto& [column, field] : s.recreate) {
        if (asLoaded && (field == ColumnRole::ReceiptMrn || field == ColumnRole::ReceiptDate))
            continue;
        const QVariant v = stored(kindOf(s.table, column), line.value(field));
        if (val::isPresent(v) || !row.contains(column))
            row.insert(column, v);
    }
    // A lot always has its value: where no record of the lot tells it, the quantity given
    // back at the lot's price, to the cent.
    const QString value = QStringLiteral("stock_value");
    if (has(value) && !s.priceColumn.isEmpty() && !val::isPresent(row.value(value)))
        row.insert(value,
                   exact::Dec::fromVariant(row.value(QStringLiteral("qty")))
                       .times(exact::Dec::fromVariant(row.value(s.priceColumn)), 2)
                       .toDouble());
    row.remove(s.idColumn);
    return row;
}

} // namespace issues
