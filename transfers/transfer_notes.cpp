/*
 * The transfer-note engine, driven by a TransferKind. Its read methods fill the window's lists
 * from the kind's gate-pass tables, and issuedLines offers each gate-pass line with what earlier
 * notes have not yet moved, as counted by moved::. check() validates a note without writing.
 * save() runs check() first, then, inside one transaction, picks the number, stores the header and
 * each line, re-counts what is left of every source and tags the source lines with the new number.
 * A refusal met partway through save returns before the commit.
 */
#include "transfers/transfer_notes.h"

#include "data/exact.h"
#include "data/moved.h"
#include "data/schema.h"
#include "data/sql.h"
#include "data/transaction.h"
#include "data/values.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTime>

#include <algorithm>
#include <cmath>

namespace transfers {
namespace {

// Refusals default to the Information icon; callers pass Error or the kind's icon where needed.
Refusal refusal(const QString& text, ui::Icon icon = ui::Icon::Information)
{
    return {text, icon};
}

// Only the refusal is set; the number and stored-line count keep their defaults.
SaveOutcome refused(const Refusal& r)
{
    SaveOutcome out;
    out.refusal = r;
    return out;
}

// Values the lists offer: present and not empty.
QStringList presentTexts(const std::vector<db::Row>& rows)
{
    // Rows with no columns, a missing first value or a blank first value are dropped. Kept values
    // are not trimmed, and duplicates are removed only by the callers' DISTINCT.
    QStringList out;
    for (const db::Row& r : rows)
        if (!r.isEmpty() && val::isPresent(r[0]) && !r[0].toString().trimmed().isEmpty())
            out << r[0].toString();
    return out;
}

// The stored time text: "hh:mm AM/PM" when the box holds a time, else the text as typed.
QVariant storedTime(const QString& shown)
{
    // An empty box stores NULL.
    const QString t = shown.trimmed();
    if (t.isEmpty())
        return {};
    // Formats are tried in order and the first valid parse wins. Upper-casing lets "9:05 pm" match
    // "h:mm AP" and store as a time. Text that matches no format is stored trimmed, as typed.
    for (const char* f : {"hh:mm AP", "h:mm AP", "hh:mm:ss AP", "h:mm:ss AP", "hh:mm:ss", "hh:mm", "h:mm"}) {
        const QTime time = QLocale::c().toTime(t.toUpper(), QLatin1String(f));
        if (time.isValid())
            return val::timeText(time);
    }
    return t;
}

// A first note number typed by the clerk: a whole number from 1 on.
std::optional<qint64> typedNumber(const QString& text)
{
    // At most 18 digits keeps toLongLong inside qint64. Signs, spaces inside the number and
    // decimals fail the match.
    static const QRegularExpression whole(QStringLiteral("^\\d{1,18}$"));
    const QString t = text.trimmed();
    if (!whole.match(t).hasMatch())
        return std::nullopt;
    const qint64 n = t.toLongLong();
    // "0" and "000" pass the pattern but are refused here; "007" gives 7.
    if (n < 1)
        return std::nullopt;
    return n;
}

// Two rows hold the same issued line.
bool sameLine(const TransferLine& a, const TransferLine& b, bool byInvoice)
{
    // Rows without a picked source never count as duplicates. The invoice is compared only for
    // kinds that tell lines apart by it.
    return a.source && b.source && a.code.trimmed() == b.code.trimmed()
        && a.description.trimmed() == b.description.trimmed() && a.source->nrgpNo == b.source->nrgpNo
        && a.source->type == b.source->type && (!byInvoice || a.invoice.trimmed() == b.invoice.trimmed());
}

// The kinds' own zero test: the quantity as a number (its leading number when it is not
// one in full) is 0 at the stored scale.
bool readsZero(const TransferLine& l)
{
    return exact::Dec::fromTyped(l.qty).isZero();
}

bool hasItem(const TransferLine& l)
{
    // A row counts as an item only when both its code and its description are non-blank.
    return !l.code.trimmed().isEmpty() && !l.description.trimmed().isEmpty();
}

// The source a picked row moves from: its gate-pass line's number and type, the item,
// the invoice and the note's status (where the kind's notes tell sources by them).
moved::Key sourceKey(const TransferLine& l, const QString& status)
{
    // Dereferences l.source, so it is called only for rows with a picked source. check refuses
    // non-blank rows without one before save reaches this.
    return {l.source->nrgpNo,        l.source->type,      l.code.trimmed(),
            l.description.trimmed(), l.invoice.trimmed(), status.trimmed()};
}

// Two gate-pass lines that the notes count as one source.
bool sameSource(const moved::NoteLines& n, const moved::Key& a, const moved::Key& b)
{
    // The invoice and status take part only when these notes tell sources apart by them.
    return a.nrgpNo == b.nrgpNo && a.type == b.type && a.code == b.code && a.description == b.description
        && (!n.byInvoice || a.invoice == b.invoice) && (!n.byStatus || a.status == b.status);
}

// The unit price of the issued line a row moves, as its gate pass stores it: the
// picked line's while it is still one of the source's lines (an edited gate pass
// stores its lines anew), else the source's first line's.
QVariant issuedPrice(const moved::NoteLines& n, const moved::Key& key, qint64 lineId)
{
    // The picked rowid is tried first, but only while it still meets the source condition.
    // Otherwise the lowest-rowid line of the source is used, and the result is empty when the
    // source has no line.
    QVariantList binds;
    const QString source = moved::lineCondition(n, key, binds);
    const db::Row picked =
        db::firstRow(QStringLiteral("SELECT price FROM %1 WHERE rowid = ? AND %2").arg(n.gatePassLines, source),
                     QVariantList{lineId} + binds);
    if (!picked.isEmpty())
        return picked[0];
    return db::scalar(
        QStringLiteral("SELECT price FROM %1 WHERE %2 ORDER BY rowid LIMIT 1").arg(n.gatePassLines, source), binds);
}

} // namespace

// A member pointer lets callers read or write the cell of a role generically. Roles without a text
// field give nullptr.
QString TransferLine::*TransferLine::field(ColumnRole role)
{
    switch (role) {
    case ColumnRole::Code: return &TransferLine::code;
    case ColumnRole::Description: return &TransferLine::description;
    case ColumnRole::RequestedQty: return &TransferLine::rqty;
    case ColumnRole::Qty: return &TransferLine::qty;
    case ColumnRole::Price: return &TransferLine::price;
    case ColumnRole::Amount: return &TransferLine::amount;
    case ColumnRole::Invoice: return &TransferLine::invoice;
    case ColumnRole::Uom: return &TransferLine::uom;
    default: return nullptr;
    }
}

QString TransferLine::value(ColumnRole role) const
{
    // The Ref column shows the gate-pass number of the picked source, or blank for an unpicked
    // row.
    if (role == ColumnRole::Ref)
        return source ? QString::number(source->nrgpNo) : QString();
    return ui::fieldText(*this, role);
}

TransferNotes::TransferNotes(const TransferKind& kind)
    : m_kind(kind)
{
}

// A kind whose source lines have no registered moved::NoteLines stops the program instead of
// miscounting.
const moved::NoteLines& TransferNotes::noteLines() const
{
    if (const moved::NoteLines* n = moved::forGatePassLines(m_kind.sourceDetail))
        return *n;
    qFatal("no transfer notes move lines of %s", qPrintable(m_kind.sourceDetail));
}

std::optional<qint64> TransferNotes::proposeNumber() const
{
    // MAX over an empty table is NULL, giving nullopt so that the first note takes the clerk's
    // number. With 41 as the highest number, the proposal is 42.
    const QVariant max = db::scalar(QStringLiteral("SELECT MAX(stn_no) FROM %1").arg(m_kind.headerTable));
    if (max.isNull())
        return std::nullopt;
    return max.toLongLong() + 1;
}

QStringList TransferNotes::previousTransport(qint64 number, const QString& type) const
{
    // Values come back in kTransportColumns order. The list is empty when no note has that number
    // and type.
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE stn_no = ?")
                      .arg(kTransportColumns.join(QStringLiteral(", ")), m_kind.headerTable);
    QVariantList binds{number};
    if (m_kind.prefillOfNoteType) {
        sql += QStringLiteral(" AND type = ?");
        binds << type.trimmed();
    }
    const db::Row row = db::firstRow(sql + QStringLiteral(" ORDER BY rowid LIMIT 1"), binds);
    QStringList out;
    for (const QVariant& v : row)
        out << val::text(v);
    return out;
}

QStringList TransferNotes::sites(const QString& type) const
{
    // Kinds without sitesOfNoteType list every site their gate passes went to.
    if (m_kind.sitesOfNoteType)
        return presentTexts(
            db::rows(QStringLiteral("SELECT DISTINCT site_id FROM %1 WHERE type = ?").arg(m_kind.sourceHeader),
                     {type.trimmed()}));
    return presentTexts(db::rows(QStringLiteral("SELECT DISTINCT site_id FROM %1").arg(m_kind.sourceHeader)));
}

std::optional<SiteDetails> TransferNotes::site(const QString& siteId) const
{
    // When a site appears on several gate passes, the earliest-stored one supplies its name,
    // address and phone.
    const db::Row row = db::firstRow(
        QStringLiteral("SELECT site_name, site_address, phone FROM %1 WHERE site_id = ? ORDER BY rowid LIMIT 1")
            .arg(m_kind.sourceHeader),
        {siteId.trimmed()});
    if (row.isEmpty())
        return std::nullopt;
    return SiteDetails{val::text(row[0]), val::text(row[1]), val::text(row[2])};
}

QStringList TransferNotes::companyTexts() const
{
    // There are always three entries, blank when aboutus has no row or fewer columns.
    const db::Row row = db::firstRow(QStringLiteral("SELECT lst, cst, reg FROM aboutus LIMIT 1"));
    QStringList out;
    for (int i = 0; i < 3; ++i)
        out << (i < row.size() ? val::text(row[i]) : QString());
    return out;
}

// The gate-pass lines of a site: joined to their header by number and type.
namespace {
// The binds are appended in the order of their placeholders. Callers add their own binds
// afterwards for conditions they append to the returned text, so the order must match.
QString linesOfSite(const TransferKind& k, QVariantList& binds, const QString& site, const QString& type,
                    const QString& status)
{
    QString sql = QStringLiteral(" FROM %1 d JOIN %2 h ON h.nrgp_no = d.nrgp_no AND h.type = d.type"
                                 " WHERE h.site_id = ?")
                      .arg(k.sourceDetail, k.sourceHeader);
    binds << site.trimmed();
    if (k.linesOfNoteType) {
        sql += QStringLiteral(" AND h.type = ?");
        binds << type.trimmed();
    }
    if (k.hasStatus) {
        sql += QStringLiteral(" AND d.status = ?");
        binds << status.trimmed();
    }
    return sql;
}
} // namespace

QStringList TransferNotes::itemCodes(const QString& site, const QString& type, const QString& status) const
{
    QVariantList binds;
    const QString from = linesOfSite(m_kind, binds, site, type, status);
    return presentTexts(db::rows(QStringLiteral("SELECT DISTINCT d.item_code") + from, binds));
}

QStringList TransferNotes::descriptions(const QString& code, const QString& site, const QString& type,
                                        const QString& status) const
{
    QVariantList binds;
    const QString from = linesOfSite(m_kind, binds, site, type, status);
    // This bind comes after those of linesOfSite because the item_code condition is appended after
    // its WHERE clause.
    binds << code.trimmed();
    return presentTexts(db::rows(
        QStringLiteral("SELECT DISTINCT d.item_descreption") + from + QStringLiteral(" AND d.item_code = ?"), binds));
}

std::vector<IssuedLine> TransferNotes::issuedLines(const QString& code, const QString& description, const QString& site,
                                                   const QString& type, const QString& status) const
{
    // Columns the kind's source table lacks are read as NULL, so one query serves every kind.
    const QStringList cols = schema::columnNames(m_kind.sourceDetail);
    auto column = [&](const char* name) {
        return cols.contains(QLatin1String(name)) ? QStringLiteral("d.") + QLatin1String(name) : QStringLiteral("NULL");
    };
    QVariantList binds;
    const QString from = linesOfSite(m_kind, binds, site, type, status);
    binds << code.trimmed() << description.trimmed();
    // The row holds, by index: 0 qty, 1 price, 2 invoice, 3 uom, 4 nrgp_no, 5 type, 6 status and 7
    // rowid.
    const auto rows =
        db::rows(QStringLiteral("SELECT d.qty, %1, %2, d.uom, d.nrgp_no, d.type, %3, d.rowid")
                         .arg(column("price"), column("invoice_no"), column("status"))
                     + from + QStringLiteral(" AND d.item_code = ? AND d.item_descreption = ? ORDER BY d.rowid"),
                 binds);
    // What the notes moved from a source is counted off its lines in their stored order.
    const moved::NoteLines& notes = noteLines();
    // For each source, the moved quantity not yet charged against its lines. It starts at the
    // source's moved total when the first of its lines is met.
    std::vector<std::pair<moved::Key, exact::Dec>> unallotted;
    std::vector<IssuedLine> out;
    for (const db::Row& r : rows) {
        const moved::Key key{r[4].toLongLong(),     val::text(r[5]),           code.trimmed(),
                             description.trimmed(), val::text(r[2]).trimmed(), val::text(r[6]).trimmed()};
        auto it = std::find_if(unallotted.begin(), unallotted.end(),
                               [&](const auto& k) { return sameSource(notes, k.first, key); });
        if (it == unallotted.end())
            it = unallotted.insert(unallotted.end(), {key, moved::movedFrom(notes, key)});
        const exact::Dec issued = exact::Dec::fromVariant(r[0]);
        // The clamp keeps both the charge and what is left non-negative. For a source with lines
        // issuing 10 and 5 and 12 moved, the first line is charged 10 and hidden, and the second
        // is charged 2 and offered with 3.
        const exact::Dec counted = std::max(exact::Dec(), std::min(issued, it->second));
        it->second -= counted;
        const exact::Dec left = issued - counted;
        if (!left.isPositive())
            continue;
        // The quantity left appears twice, as text for the cell and as an exact value.
        out.push_back({left.text(), val::plain(r[1]), val::text(r[2]), val::text(r[3]), left, r[4].toLongLong(),
                       val::text(r[5]), r[7].toLongLong()});
    }
    return out;
}

// Tests run in a fixed order: hidden characters first, then the kind's own checks in its order,
// then the date formats, then the shared row-by-row checks. The first failure found is returned.
std::optional<Refusal> TransferNotes::check(const TransferNote& note) const
{
    const auto& lines = note.lines;
    // Codes and names hold only characters that show. What the note took from the file
    // is taken back as stored: the site and its name as the gate passes to it hold them,
    // a line's item and unit as the gate-pass lines it moves from hold them.
    const QString siteId = note.text("site_id");
    // Each entry pairs a shown value with a way to fetch the value the file holds for it, so text
    // taken from the file is compared with its stored form.
    if (const QString t = val::hiddenCharacterRefusal(
            {{QStringLiteral("Site ID"), siteId, val::Holds::Code,
              [&] {
                  return QStringList{val::text(db::scalar(
                      QStringLiteral("SELECT site_id FROM %1 WHERE site_id = ? LIMIT 1").arg(m_kind.sourceHeader),
                      {siteId.trimmed()}))};
              }},
             {QStringLiteral("Site Name"), note.text("site_name"), val::Holds::Name,
              [&] {
                  const std::optional<SiteDetails> s = site(siteId);
                  return s ? QStringList{s->name} : QStringList();
              }}});
        !t.isEmpty())
        return Refusal{t, ui::Icon::Error};
    // Gives the stored code, description and unit of the gate-pass lines that row i moves from.
    // The list is empty for an unpicked row.
    auto issuedItem = [&](std::size_t i) {
        std::vector<val::StoredItem> out;
        const TransferLine& l = lines[i];
        if (!l.source)
            return out;
        QVariantList binds;
        const QString source = moved::lineCondition(noteLines(), sourceKey(l, note.status), binds);
        for (const db::Row& r : db::rows(QStringLiteral("SELECT item_code, item_descreption, uom FROM %1 WHERE %2")
                                             .arg(noteLines().gatePassLines, source),
                                         binds))
            out.push_back({val::text(r[0]), val::text(r[1]), val::text(r[2]), {}});
        return out;
    };
    if (const auto r = val::hiddenCharacterInItemLines(
            lines, [](const TransferLine& l) { return l.code; }, issuedItem))
        return Refusal{r->text, ui::Icon::Error};
    // Row i is compared against every other row that holds an item. Rows with no source never
    // match.
    auto duplicateOf = [&](std::size_t i) {
        for (std::size_t j = 0; j < lines.size(); ++j)
            if (j != i && hasItem(lines[j]) && sameLine(lines[i], lines[j], m_kind.duplicateByInvoice))
                return true;
        return false;
    };

    for (Check c : m_kind.checks) {
        switch (c) {
        case Check::SameSite:
            // Compares the sending site (issued_by) with the receiving site.
            if (note.text("issued_by").trimmed() == note.text("site_id").trimmed())
                return refusal(m_kind.sameSite, m_kind.sameSiteIcon);
            break;
        case Check::HeaderFilled:
            for (const char* col : {"stn_no", "site_id", "site_name", "site_address"})
                if (note.text(col).isEmpty())
                    return refusal(m_kind.fillHeader);
            break;
        case Check::DateFilled:
            if (note.text("issued_date").isEmpty())
                return refusal(m_kind.fillDate);
            break;
        case Check::FirstItem:
            // Only row 1 is tested; later rows with an item but an empty first row are refused
            // here.
            if (lines.empty() || lines.front().code.trimmed().isEmpty())
                return refusal(m_kind.selectItem);
            break;
        case Check::RowByRow:
            // Tests run row by row, so the first failing row decides. A duplicate in row 1 is
            // reported before an empty quantity in row 2.
            for (std::size_t i = 0; i < lines.size(); ++i) {
                const TransferLine& l = lines[i];
                if (!hasItem(l))
                    continue;
                if (l.qty.trimmed().isEmpty())
                    return refusal(m_kind.fillQty);
                if (readsZero(l))
                    return refusal(m_kind.zeroQty);
                if (duplicateOf(i))
                    return refusal(m_kind.duplicate);
            }
            break;
        case Check::ZeroQty:
            // All zero quantities are reported before any duplicate is looked for.
            for (const TransferLine& l : lines)
                if (hasItem(l) && readsZero(l))
                    return refusal(m_kind.zeroQty);
            break;
        case Check::Duplicates:
            for (std::size_t i = 0; i < lines.size(); ++i)
                if (hasItem(lines[i]) && duplicateOf(i))
                    return refusal(m_kind.duplicate);
            break;
        }
    }

    // Empty dates pass this test; only a filled date that fails to parse is refused.
    for (const char* col : {"issued_date", "req_date"}) {
        const QString t = note.text(col).trimmed();
        if (!t.isEmpty() && !val::isDate(t))
            return refusal(msg::BadDate, ui::Icon::Error);
    }

    int filled = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const TransferLine& l = lines[i];
        const int row = int(i) + 1;
        // Fully blank rows are skipped; they are neither refused nor counted.
        if (l.isBlank())
            continue;
        if (!hasItem(l))
            return refusal(msg::RowIncomplete.arg(row));
        if (!l.source)
            return refusal(msg::RowNotPicked.arg(row));
        const exact::Quantity qty = exact::quantity(l.qty);
        if (!qty.ok())
            return refusal(msg::RowBadQty.arg(row));
        // The limit is the quantity the issued line still had when it was picked. save re-counts
        // this under its lock.
        if (qty.value > l.source->limit)
            return refusal(msg::RowOverLimit.arg(row));
        // Both the unit price and price times quantity must fall within the amount limit; 12.5 at
        // 4 is tested as 12.5 and as 50.
        if (m_kind.required == ColumnRole::Price) {
            if (l.price.trimmed().isEmpty())
                return refusal(msg::RowNoPrice.arg(row));
            const auto price = val::amount(l.price);
            if (!price || !val::withinAmountLimit(std::fabs(*price))
                || !val::withinAmountLimit(std::fabs(*price * qty.value.toDouble())))
                return refusal(msg::RowBadPrice.arg(row));
        }
        if (m_kind.required == ColumnRole::Uom && l.uom.trimmed().isEmpty())
            return refusal(msg::RowNoUom.arg(row));
        // A requested quantity may be 0, never below it.
        if (const auto rqty = exact::quantity(l.rqty).fault;
            rqty != exact::Quantity::Empty && rqty != exact::Quantity::None && rqty != exact::Quantity::Zero)
            return refusal(msg::RowBadRqty.arg(row));
        ++filled;
    }
    // A note with only blank rows is refused with the kind's select-item text.
    if (filled == 0)
        return refusal(m_kind.selectItem);
    return std::nullopt;
}

SaveOutcome TransferNotes::save(const TransferNote& note) const
{
    // Validation runs before the transaction opens, so these reads are not under the save's lock.
    if (auto r = check(note))
        return refused(*r);

    // Every return before the commit leaves the transaction uncommitted.
    db::Transaction transaction;
    SaveOutcome out;
    // The next number at the moment of saving; the clerk's number only for the first note.
    if (const auto next = proposeNumber()) {
        out.number = *next;
    } else if (const auto typed = typedNumber(note.text("stn_no"))) {
        out.number = *typed;
    } else {
        return refused(refusal(m_kind.numberRefused));
    }
    // This catches a typed first number that collides with a stored note.
    if (db::exists(QStringLiteral("SELECT stn_no FROM %1 WHERE stn_no = ?").arg(m_kind.headerTable), {out.number}))
        return refused(refusal(m_kind.numberRefused));

    const QString type = note.text("type").trimmed();
    db::Values header;
    // Every column of the header table gets a value; columns without a box in the note store NULL.
    for (const QString& column : schema::columnNames(m_kind.headerTable)) {
        const QString t = note.header.value(column);
        if (column == QLatin1String("stn_no"))
            header.emplace_back(column, out.number);
        else if (column == QLatin1String("issued_date") || column == QLatin1String("req_date"))
            header.emplace_back(column, val::storeDate(t.trimmed()));
        else if (column == QLatin1String("issued_time"))
            header.emplace_back(column, storedTime(t));
        else
            header.emplace_back(column, val::textOrNull(t));
    }
    db::insert(m_kind.headerTable, header);

    const moved::NoteLines& notes = noteLines();
    // Only kinds whose source lines store a price get a price and amount.
    const bool pricedSource = schema::columnNames(m_kind.sourceDetail).contains(QLatin1String("price"));
    const QString numberText = QString::number(out.number);
    // The sending site. Its gate passes are where the moved lines come from and where the tags go.
    const QString site = note.text("issued_by").trimmed();

    for (std::size_t i = 0; i < note.lines.size(); ++i) {
        const TransferLine& l = note.lines[i];
        if (l.isBlank())
            continue;
        // Quantities are stored as checked, at the stored scale.
        const exact::Dec qty = exact::quantity(l.qty).value;
        // What the stored notes left of the source, read under this save's lock: a note
        // saved since the pick may have moved it.
        const moved::Key key = sourceKey(l, note.status);
        // Zero means that the sending site has no such issued line, for example when the pick no
        // longer matches the file.
        const exact::Dec issued = moved::issued(notes, key, site);
        if (issued.isZero())
            return refused(refusal(msg::RowNotIssued.arg(int(i) + 1)));
        // With 10 issued and 7 already moved, a quantity of 4 is refused and the message reports 3
        // left. A negative remainder is reported as 0.
        const exact::Dec left = issued - moved::movedFrom(notes, key);
        if (qty > left)
            return refused(refusal(msg::RowMovedMeanwhile.arg(int(i) + 1).arg(std::max(left, exact::Dec()).text())));
        // A priced line's amount is its quantity at its price, worked out exactly and
        // rounded once to the cent.
        QVariant price, amount;
        if (pricedSource) {
            price = issuedPrice(notes, key, l.source->lineId);
            // An empty stored price leaves both the price and the amount NULL.
            if (val::isPresent(price))
                amount = exact::lineValue(l.qty, exact::Dec::fromVariant(price)).toVariant();
            else
                price = QVariant();
        }
        // Each kind's line table takes the columns it has.
        const db::Values row{{QStringLiteral("stn_no"), out.number},
                             {QStringLiteral("item_code"), l.code.trimmed()},
                             {QStringLiteral("item_descreption"), val::textOrNull(l.description)},
                             {QStringLiteral("qty"), qty.toVariant()},
                             {QStringLiteral("price"), price},
                             {QStringLiteral("amount"), amount},
                             {QStringLiteral("invoice_no"), val::textOrNull(l.invoice)},
                             {QStringLiteral("type"), val::textOrNull(type)},
                             {QStringLiteral("uom"), val::textOrNull(l.uom)},
                             {QStringLiteral("qtyr"),
                              l.rqty.trimmed().isEmpty() ? QVariant() : exact::quantity(l.rqty).value.toVariant()},
                             {QStringLiteral("nrgp_no"), l.source->nrgpNo},
                             {QStringLiteral("status"), val::textOrNull(note.status)}};
        // columnsOf keeps only the columns this kind's line table has.
        db::insert(m_kind.detailTable, db::columnsOf(m_kind.detailTable, row));

        // The tag: a line without one gets "<no><after>" when the kind sets it, any other
        // gets ",<no><after>" appended; one statement per row, on its source's lines only.
        QVariantList binds{m_kind.setWhenAbsent ? 1 : 0, numberText + m_kind.tagAfter,
                           QLatin1Char(',') + numberText + m_kind.tagAfter};
        const QString source = moved::lineCondition(notes, key, binds);
        binds << site;
        const QString tagSql =
            QStringLiteral("UPDATE %1 SET stn_no = CASE WHEN ? = 1 AND (stn_no IS NULL OR stn_no IN "
                           "('null', 'NULL', 'Null', 'NUll')) THEN ? ELSE COALESCE(stn_no, '') || ? END "
                           "WHERE %3 AND EXISTS (SELECT 1 FROM %2 h WHERE h.nrgp_no = %1.nrgp_no "
                           "AND h.type = %1.type AND h.site_id = ?)")
                .arg(m_kind.sourceDetail, m_kind.sourceHeader, source);
        // No tagged line means the source is gone for this site; the refusal returns before the
        // commit.
        if (db::execCount(tagSql, binds) == 0)
            return refused(refusal(msg::RowNotIssued.arg(int(i) + 1)));
        ++out.linesStored;
    }
    // Reached only when every non-blank row has been stored and tagged.
    transaction.commit();
    out.saved = true;
    return out;
}

} // namespace transfers
