#include "receipts/receipt_engine.h"

#include "data/schema.h"
#include "data/sql.h"
#include "data/transaction.h"
#include "data/values.h"
#include "receipts/duty_spreading.h"

#include <algorithm>
#include <QRegularExpression>
#include <QSet>
#include <cmath>
#include <functional>

namespace receipts {
namespace {

// The register of gate-entry numbers in use, shared by every kind of receipt.
const QString kGateEntryRegister = QStringLiteral("geno");

enum class Conversion { Text, Number, Whole, Date };

Conversion conversionOf(const QString& column)
{
    static const QSet<QString> whole{QStringLiteral("sno"), QStringLiteral("mrnno"), QStringLiteral("srnno")};
    static const QSet<QString> dates{QStringLiteral("order_date"), QStringLiteral("invoice_date"),
                                     QStringLiteral("rdate")};
    static const QSet<QString> numbers{QStringLiteral("custom_duty"),
                                       QStringLiteral("excise_duty"),
                                       QStringLiteral("cess_on_custom"),
                                       QStringLiteral("cess_on_excise"),
                                       QStringLiteral("upst"),
                                       QStringLiteral("cst"),
                                       QStringLiteral("total_value"),
                                       QStringLiteral("total_value_inc_tax"),
                                       QStringLiteral("pcustom_duty"),
                                       QStringLiteral("pexcise_duty"),
                                       QStringLiteral("pcess_on_custom"),
                                       QStringLiteral("pcess_on_excise"),
                                       QStringLiteral("pupst"),
                                       QStringLiteral("pcst")};
    if (whole.contains(column))
        return Conversion::Whole;
    if (dates.contains(column))
        return Conversion::Date;
    if (numbers.contains(column))
        return Conversion::Number;
    return Conversion::Text;
}

// A stored document number shown in a box: the number the text begins with, rounded.
qint64 wholeNumber(const QString& text)
{
    return std::llround(val::number(text.trimmed()));
}

// A document number typed by hand for the first receipt of an empty table: digits only,
// above 0, and small enough that the numbers after it can still be given.
std::optional<qint64> typedFirstNumber(const QString& text)
{
    const QString t = text.trimmed();
    static const QRegularExpression digits(QStringLiteral("^\\+?\\d{1,18}$"));
    if (!digits.match(t).hasMatch())
        return std::nullopt;
    const qint64 n = t.toLongLong();
    if (n < 1 || n > kLastDocumentNumber)
        return std::nullopt;
    return n;
}

// A quantity, price or amount that has passed the checks; Null when empty.
QVariant amountOrNull(const QString& text)
{
    const auto v = val::amount(text);
    return v ? QVariant(*v) : QVariant();
}

double amountOrZero(const QString& text)
{
    return val::amount(text).value_or(0.0);
}

// The captions of the header's number boxes, for the clerk's messages.
QString numberCaption(const QString& column)
{
    static const QHash<QString, QString> captions{
        {QStringLiteral("custom_duty"), QStringLiteral("Custom Duty")},
        {QStringLiteral("excise_duty"), QStringLiteral("Excise Duty")},
        {QStringLiteral("cess_on_custom"), QStringLiteral("Cess Custom Duty")},
        {QStringLiteral("cess_on_excise"), QStringLiteral("C.E.D")},
        {QStringLiteral("upst"), QStringLiteral("UPST / CST")},
        {QStringLiteral("cst"), QStringLiteral("Additional Duty")},
        {QStringLiteral("total_value"), QStringLiteral("Total Amount")},
        {QStringLiteral("total_value_inc_tax"), QStringLiteral("Total Value Inc. Taxes")},
    };
    if (column.startsWith(QLatin1Char('p')) && captions.contains(column.mid(1)))
        return captions.value(column.mid(1)) + QStringLiteral(" %");
    return captions.value(column, column);
}

// Why a typed number cannot be stored, or nothing when it can (an empty text can).
std::optional<QString> amountFault(const QString& what, const QString& text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    const auto v = val::amount(text);
    if (!v)
        return msg::notANumber(what, text.trimmed());
    if (!val::withinAmountLimit(*v))
        return msg::tooLarge(what, text.trimmed());
    return std::nullopt;
}

// The present values of a one-column list, in the order read.
QStringList presentValues(const QString& sql)
{
    QStringList out;
    for (const db::Row& r : db::rows(sql))
        if (val::isPresent(r[0]))
            out << r[0].toString();
    return out;
}

QString orderKey(const QString& code, const QString& description)
{
    return code.trimmed() + QChar(0x1f) + description.trimmed();
}

// The stored value of a header box; Null for an empty box.
QVariant storedValue(const QString& column, const QString& text)
{
    switch (conversionOf(column)) {
    case Conversion::Whole: return text.trimmed().isEmpty() ? QVariant() : QVariant(wholeNumber(text));
    case Conversion::Number: return amountOrNull(text);
    case Conversion::Date: return val::storeDate(text);
    case Conversion::Text: break;
    }
    return val::textOrNull(text);
}

// A stored value in the form a box shows it.
QString shownValue(const QString& column, const QVariant& v)
{
    if (conversionOf(column) == Conversion::Date)
        return val::showDate(v);
    return val::text(v);
}

// Trimmed text that is never Null: the stock insert stores empty texts, not Nulls.
QVariant trimmedText(const QString& s)
{
    const QString t = s.trimmed();
    return QVariant(t.isEmpty() ? QString(QLatin1String("")) : t);
}

bool sameText(const QString& a, const QString& b)
{
    return a.trimmed() == b.trimmed();
}

// Quantities compare as exact decimals when both are numbers, otherwise as text.
bool sameQty(const QString& a, const QString& b)
{
    const std::optional<exact::Dec> x = exact::Dec::parse(a), y = exact::Dec::parse(b);
    return x && y ? *x == *y : sameText(a, b);
}

// The header column of a key; MrnNo is the kind's document number.
QString keyColumn(LookupKey key, const QString& numberColumn)
{
    switch (key) {
    case LookupKey::FormNo: return QStringLiteral("form31_no");
    case LookupKey::SNo: return QStringLiteral("sno");
    case LookupKey::GeNo: return QStringLiteral("geno");
    case LookupKey::MrnNo: return numberColumn;
    case LookupKey::InvoiceNo: return QStringLiteral("invoice_no");
    }
    return {};
}

bool isNumericKey(LookupKey key)
{
    return key == LookupKey::SNo || key == LookupKey::MrnNo;
}

// The rows of `table` whose `keyColumn` is `key`, each read into a T field by field;
// fields whose column the table does not have stay empty.
template <class T>
std::vector<T> rowsByColumn(const QString& table, const std::vector<std::pair<QString, QString T::*>>& fields,
                            const QString& keyColumn, qint64 key)
{
    const QStringList have = schema::columnNames(table);
    QStringList select;
    std::vector<QString T::*> into;
    for (const auto& [column, member] : fields)
        if (have.contains(column)) {
            select << column;
            into.push_back(member);
        }
    std::vector<T> out;
    for (const db::Row& r : db::rows(
             QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(select.join(QStringLiteral(", ")), table, keyColumn),
             {key})) {
        T item{};
        for (std::size_t i = 0; i < into.size(); ++i)
            item.*into[i] = val::text(r[int(i)]);
        out.push_back(item);
    }
    return out;
}

Refusal refusal(const QString& text, ui::Icon icon, int line = -1)
{
    return Refusal{text, icon, line};
}

SaveOutcome refused(const Refusal& r)
{
    SaveOutcome out;
    out.refusal = r;
    return out;
}

// The values of a list's column equal to the text, as the file holds them: what a box
// picked from the list took from it (the text is bound to every "?").
std::function<QStringList()> inMaster(const QString& sql, const QString& text)
{
    return [sql, text] {
        QStringList out;
        for (const db::Row& r : db::rows(sql, QVariantList(sql.count(QLatin1Char('?')), text.trimmed())))
            out << val::text(r[0]);
        return out;
    };
}

// Codes and names hold only characters that show. What the clerk did not type is taken
// back as the file holds it: on a correction the receipt's own stored values, a line's
// stored texts, and the supplier (of the master or of the order), site or order picked
// from its list.
std::optional<Refusal> hiddenCharacters(const ReceiptHeader& h, const std::vector<ReceiptLine>& lines,
                                        const StoredReceipt* loaded = nullptr)
{
    auto stored = [&](const char* column, const std::function<QStringList()>& master = {}) {
        const QString own = loaded ? loaded->header.value(QLatin1String(column)) : QString();
        return std::function<QStringList()>([own, master] { return (master ? master() : QStringList()) << own; });
    };
    const QString siteId = h[QStringLiteral("site_id")];
    if (const QString t = val::hiddenCharacterRefusal(
            {{QStringLiteral("G.E. No."), h[QStringLiteral("geno")], val::Holds::Code, stored("geno")},
             {QStringLiteral("P.O. No."), h[QStringLiteral("order_no")], val::Holds::Code,
              stored("order_no",
                     inMaster(QStringLiteral("SELECT order_no FROM porder WHERE order_no = ?"), h["order_no"]))},
             {QStringLiteral("Supplier Name"), h[QStringLiteral("supplier_name")], val::Holds::Name,
              stored("supplier_name",
                     inMaster(QStringLiteral("SELECT sname FROM suppliermaster WHERE sname = ? "
                                             "UNION SELECT supplier_name FROM porder WHERE supplier_name = ?"),
                              h["supplier_name"]))},
             {QStringLiteral("Invoice No."), h[QStringLiteral("invoice_no")], val::Holds::Code, stored("invoice_no")},
             {QStringLiteral("Site ID"), siteId, val::Holds::Code,
              stored("site_id", inMaster(QStringLiteral("SELECT site_id FROM sitemaster WHERE site_id = ?"), siteId))},
             {QStringLiteral("Site Address"), h[QStringLiteral("site_name")], val::Holds::Name,
              stored("site_name",
                     inMaster(QStringLiteral("SELECT address FROM sitemaster WHERE site_id = ?"), siteId))}});
        !t.isEmpty())
        return refusal(t, ui::Icon::Error);
    if (const auto r = val::hiddenCharacterInItemLines(
            lines, [](const ReceiptLine& l) { return l.itemCode; },
            [&](std::size_t i) { return std::vector<val::StoredItem>{lines[i].stored}; }))
        return refusal(r->text, ui::Icon::Error, r->row);
    // A line's site (the imported receipt's SITE ID column), picked from the sites.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const ReceiptLine& l = lines[i];
        const auto site = inMaster(QStringLiteral("SELECT site_id FROM sitemaster WHERE site_id = ?"), l.siteId);
        if (const QString t = val::hiddenCharacterRefusal(
                {{QStringLiteral("Site ID"), l.siteId, val::Holds::Code, [&] { return site() << l.stored.site; }}},
                QStringLiteral(" In Row %1").arg(i + 1));
            !t.isEmpty())
            return refusal(t, ui::Icon::Error, int(i));
    }
    return std::nullopt;
}

} // namespace

namespace msg {

QString rowFault(int line, const QString& fault)
{
    return QStringLiteral("Row %1: %2").arg(line + 1).arg(fault);
}

QString notANumber(const QString& what, const QString& text)
{
    return QStringLiteral("%1 \"%2\" is not a number").arg(what, text);
}

QString tooLarge(const QString& what, const QString& text)
{
    return QStringLiteral("%1 %2 is too large (at most %3)").arg(what, text, QString::number(qint64(val::kMaxAmount)));
}

QString valueNotQtyTimesPrice(const QString& value, const QString& expected)
{
    return QStringLiteral("VALUE %1 is not QTY x UNIT PRICE (%2)").arg(value, expected);
}

} // namespace msg

LookupTexts lookupTexts(LookupKey key, const QString& formNoName)
{
    switch (key) {
    case LookupKey::FormNo:
        return {QStringLiteral("PLEASE FILL %1 NO.").arg(formNoName),
                QStringLiteral("%1 NO NOT FOUND").arg(formNoName)};
    case LookupKey::SNo: return {QStringLiteral("PLEASE FILL SERIAL NO."), QStringLiteral("SERIAL NO NOT FOUND")};
    case LookupKey::GeNo: return {QStringLiteral("PLEASE FILL GE NO."), QStringLiteral("GE NO NOT FOUND")};
    case LookupKey::MrnNo: return {QStringLiteral("PLEASE FILL MRN NO."), QStringLiteral("MRN NO NOT FOUND")};
    case LookupKey::InvoiceNo:
        return {QStringLiteral("PLEASE FILL INVOICE NO."), QStringLiteral("INVOICE NO NOT FOUND")};
    }
    return {};
}

bool linesHaveTheirLots(const std::vector<ReceiptLine>& lines, const std::vector<StockLot>& lots,
                        const QString& noLotItem)
{
    std::vector<bool> taken(lots.size(), false);
    for (const ReceiptLine& line : lines) {
        const QString code = line.itemCode.trimmed();
        if (code.isEmpty() || line.description.trimmed().isEmpty() || line.qty.trimmed().isEmpty())
            continue;
        if (!noLotItem.isEmpty() && code == noLotItem)
            continue;
        bool matched = false;
        for (std::size_t i = 0; i < lots.size() && !matched; ++i) {
            const StockLot& lot = lots[i];
            if (!taken[i] && sameText(lot.itemCode, code) && sameText(lot.description, line.description)
                && sameQty(lot.qty, line.qty) && sameText(lot.uom, line.uom) && sameText(lot.status, line.status)) {
                taken[i] = true;
                matched = true;
            }
        }
        if (!matched)
            return false;
    }
    return true;
}

bool isExchangeRate(const QString& text)
{
    const std::optional<double> rate = val::amount(text);
    return rate && *rate > 0;
}

QString convertedUnitPrice(const QString& listedPrice, const QString& exchangeRate)
{
    const double listed = val::number(listedPrice);
    if (exchangeRate.trimmed().isEmpty())
        return val::plainNumber(listed);
    // The rate counts in full, as isExchangeRate() reads it ("1E2" is 100).
    const double x = QString::number(listed * val::typedAmount(exchangeRate), 'g', 15).toDouble();
    return val::plainNumber(x + x * 0.01);
}

ReceiptEngine::ReceiptEngine(const ReceiptKind& kind)
    : m_kind(kind)
{
}

ReceiptEngine::Numbers ReceiptEngine::proposeNumbers() const
{
    // One indexed MAX per column: a single MAX over two columns would scan the table.
    const db::Row r = db::firstRow(QStringLiteral("SELECT (SELECT MAX(sno) FROM %1), (SELECT MAX(%2) FROM %1)")
                                       .arg(m_kind.headerTable, m_kind.numberColumn));
    Numbers n;
    if (r.size() == 2) {
        // Past the last number there is no next one: a save then refuses.
        if (!r[0].isNull())
            n.sno = std::min(r[0].toLongLong(), kLastDocumentNumber) + 1;
        if (!r[1].isNull())
            n.mrnno = std::min(r[1].toLongLong(), kLastDocumentNumber) + 1;
    }
    return n;
}

std::optional<qint64> ReceiptEngine::lastMrn() const
{
    const QVariant v =
        db::scalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(m_kind.numberColumn, m_kind.headerTable));
    if (v.isNull())
        return std::nullopt;
    return v.toLongLong();
}

QStringList ReceiptEngine::orderNumbers() const
{
    return presentValues(QStringLiteral("SELECT DISTINCT order_no FROM porder"));
}

QStringList ReceiptEngine::siteIds() const
{
    return presentValues(QStringLiteral("SELECT DISTINCT site_id FROM sitemaster"));
}

std::optional<QString> ReceiptEngine::siteAddress(const QString& siteId) const
{
    const QVariant v =
        db::scalar(QStringLiteral("SELECT address FROM sitemaster WHERE site_id = ?"), {trimmedText(siteId)});
    if (!val::isPresent(v))
        return std::nullopt;
    return v.toString();
}

QStringList ReceiptEngine::supplierNames() const
{
    return presentValues(QStringLiteral("SELECT DISTINCT sname FROM suppliermaster"));
}

std::optional<std::pair<QString, QString>> ReceiptEngine::supplier(const QString& name) const
{
    const db::Row r =
        db::firstRow(QStringLiteral("SELECT sname, address FROM suppliermaster WHERE sname = ?"), {trimmedText(name)});
    if (r.isEmpty())
        return std::nullopt;
    return std::make_pair(val::text(r[0]), val::text(r[1]));
}

QStringList ReceiptEngine::itemCodes() const
{
    QStringList out{m_kind.shortItem};
    const QString table = m_kind.itemListTable.isEmpty() ? QStringLiteral("itemdetailmaster") : m_kind.itemListTable;
    for (const db::Row& r : db::rows(QStringLiteral("SELECT DISTINCT item_code FROM %1").arg(table)))
        if (val::isPresent(r[0]))
            out << r[0].toString();
    return out;
}

std::vector<std::pair<QString, QString>> ReceiptEngine::descriptions(const QString& itemCode) const
{
    const QString code = itemCode.trimmed();
    if (!m_kind.itemListTable.isEmpty()) {
        // A stock table: its descriptions, without units.
        const std::vector<db::Row> found = code == m_kind.shortItem
            ? db::rows(QStringLiteral("SELECT DISTINCT item_descreption FROM %1").arg(m_kind.itemListTable))
            : db::rows(QStringLiteral("SELECT DISTINCT item_descreption FROM %1 WHERE item_code = ?")
                           .arg(m_kind.itemListTable),
                       {trimmedText(code)});
        std::vector<std::pair<QString, QString>> out;
        for (const db::Row& r : found)
            if (val::isPresent(r[0]))
                out.emplace_back(r[0].toString(), QString());
        return out;
    }
    const std::vector<db::Row> found = code == m_kind.shortItem
        ? db::rows(QStringLiteral("SELECT DISTINCT item_description, uom FROM itemdetailmaster"))
        : db::rows(QStringLiteral("SELECT DISTINCT item_description, uom FROM itemdetailmaster "
                                  "WHERE item_code = ?"),
                   {trimmedText(code)});
    std::vector<std::pair<QString, QString>> out;
    for (const db::Row& r : found)
        if (val::isPresent(r[0]))
            out.emplace_back(r[0].toString(), val::text(r[1]));
    return out;
}

PurchaseOrder ReceiptEngine::purchaseOrder(const QString& orderNo, std::optional<qint64> excludeMrn) const
{
    PurchaseOrder po;
    const QVariant key = trimmedText(orderNo);
    const db::Row head =
        db::firstRow(QStringLiteral("SELECT order_date, supplier_name, supplier_address, currency FROM porder "
                                    "WHERE order_no = ?"),
                     {key});
    if (head.isEmpty())
        return po;
    po.found = true;
    po.orderDate = val::showDate(head[0]);
    po.supplierName = val::text(head[1]);
    po.supplierAddress = val::text(head[2]);
    po.currency = val::text(head[3]);

    for (const db::Row& r :
         db::rows(QStringLiteral("SELECT item_code, item_descreption, qty, price, amount, need_by_date, uom "
                                 "FROM order_detail WHERE order_no = ?"),
                  {key})) {
        po.lines.push_back({val::plain(r[0]), val::plain(r[1]), val::plain(r[2]), val::plain(r[3]), val::plain(r[4]),
                            val::showDate(r[5]), val::plain(r[6])});
    }

    QString sql =
        QStringLiteral("SELECT item_code, qty, item_descreption FROM %1 WHERE order_no = ?").arg(m_kind.detailTable);
    QVariantList binds{key};
    if (excludeMrn) {
        sql += QStringLiteral(" AND mrnno <> ?");
        binds << *excludeMrn;
    }
    for (const db::Row& r : db::rows(sql, binds))
        po.received.push_back({val::plain(r[0]), val::plain(r[1]), val::plain(r[2])});
    return po;
}

ReceiptEngine::OrderCheck ReceiptEngine::orderCheck(const QString& orderNo, std::optional<qint64> excludeMrn) const
{
    // One statement: the order's lines, each with what every stored receipt line of the
    // same item and description has taken from the order so far.
    QString received = QStringLiteral("SELECT item_code, item_descreption, %2 AS received FROM %1 "
                                      "WHERE order_no = ?")
                           .arg(m_kind.detailTable, exact::sqlSum(QStringLiteral("qty")));
    const QVariant key = trimmedText(orderNo);
    QVariantList binds{key};
    if (excludeMrn) {
        received += QStringLiteral(" AND mrnno <> ?");
        binds << *excludeMrn;
    }
    received += QStringLiteral(" GROUP BY item_code, item_descreption");
    binds << key;
    OrderCheck out;
    for (const db::Row& r : db::rows(
             QStringLiteral("SELECT o.item_code, o.item_descreption, o.qty, r.received FROM order_detail o "
                            "LEFT JOIN (%1) r ON r.item_code = o.item_code AND r.item_descreption = o.item_descreption "
                            "WHERE o.order_no = ?")
                 .arg(received),
             binds)) {
        const QString k = orderKey(val::text(r[0]), val::text(r[1]));
        // Only the first line of an item and description is compared.
        if (!out.firstLine.contains(k))
            out.firstLine.insert(k, int(out.lines.size()));
        out.lines.push_back({exact::Dec::fromDouble(val::number(val::plain(r[2]))), exact::Dec::fromVariant(r[3])});
    }
    return out;
}

QStringList ReceiptEngine::stockTables() const
{
    QStringList tables{m_kind.stockTable};
    if (!m_kind.faultyStockTable.isEmpty())
        tables << m_kind.faultyStockTable;
    return tables;
}

QString ReceiptEngine::stockTableOf(const ReceiptLine& line) const
{
    return !m_kind.faultyStockTable.isEmpty() && line.status.trimmed() == QLatin1String("FAULTY")
        ? m_kind.faultyStockTable
        : m_kind.stockTable;
}

std::vector<StockLot> ReceiptEngine::lotsOf(qint64 number) const
{
    // The lots of every stock table of the kind, in table order.
    std::vector<StockLot> lots;
    for (const QString& table : stockTables()) {
        const std::vector<StockLot> found =
            rowsByColumn<StockLot>(table,
                                   {{QStringLiteral("item_code"), &StockLot::itemCode},
                                    {QStringLiteral("item_descreption"), &StockLot::description},
                                    {QStringLiteral("qty"), &StockLot::qty},
                                    {QStringLiteral("new_price"), &StockLot::newPrice},
                                    {QStringLiteral("uom"), &StockLot::uom},
                                    {m_kind.numberColumn, &StockLot::mrnno},
                                    {QStringLiteral("material_origin"), &StockLot::origin},
                                    {QStringLiteral("type"), &StockLot::status}},
                                   m_kind.numberColumn, number);
        lots.insert(lots.end(), found.begin(), found.end());
    }
    return lots;
}

std::vector<ReceiptLine> ReceiptEngine::linesOf(qint64 number) const
{
    std::vector<ReceiptLine> lines =
        rowsByColumn<ReceiptLine>(m_kind.detailTable,
                                  {{QStringLiteral("item_code"), &ReceiptLine::itemCode},
                                   {QStringLiteral("item_descreption"), &ReceiptLine::description},
                                   {QStringLiteral("qty"), &ReceiptLine::qty},
                                   {QStringLiteral("price"), &ReceiptLine::unitPrice},
                                   {QStringLiteral("amount"), &ReceiptLine::lineValue},
                                   {QStringLiteral("new_price"), &ReceiptLine::newPrice},
                                   {QStringLiteral("total_amount"), &ReceiptLine::amount},
                                   {QStringLiteral("uom"), &ReceiptLine::uom},
                                   {QStringLiteral("site_id"), &ReceiptLine::siteId},
                                   {QStringLiteral("remarks"), &ReceiptLine::remarks},
                                   {QStringLiteral("type"), &ReceiptLine::status}},
                                  m_kind.numberColumn, number);
    // Read from the file: a save takes the line's item back as stored.
    for (ReceiptLine& l : lines)
        l.stored = {l.itemCode, l.description, l.uom, l.siteId};
    return lines;
}

std::optional<StoredReceipt> ReceiptEngine::storedHeader(const QString& column, const QVariant& key,
                                                         bool* numbered) const
{
    const QStringList cols = schema::columnNames(m_kind.headerTable);
    const db::Row row =
        db::firstRow(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %4")
                         .arg(cols.join(QLatin1Char(',')), m_kind.headerTable, column, m_kind.numberColumn),
                     {key});
    if (row.isEmpty())
        return std::nullopt;

    StoredReceipt found;
    for (int i = 0; i < cols.size() && i < row.size(); ++i) {
        QString shown = shownValue(cols[i], row[i]);
        if (cols[i] == QLatin1String("phase"))
            shown = shown.trimmed();
        if (val::isPresent(row[i]) && !shown.isEmpty())
            found.header.insert(cols[i], shown);
    }
    const int mrnAt = int(cols.indexOf(m_kind.numberColumn));
    const bool hasNumber = mrnAt >= 0 && val::isPresent(row[mrnAt]);
    if (hasNumber)
        found.mrnno = row[mrnAt].toLongLong();
    if (numbered)
        *numbered = hasNumber;
    return found;
}

std::optional<StoredReceipt> ReceiptEngine::find(LookupKey key, const QString& keyText) const
{
    const QVariant bound = isNumericKey(key) ? QVariant(val::number(keyText.trimmed())) : trimmedText(keyText);
    bool numbered = false;
    std::optional<StoredReceipt> found = storedHeader(keyColumn(key, m_kind.numberColumn), bound, &numbered);
    if (!found || !numbered)
        return found;
    found->lines = linesOf(found->mrnno);
    if (m_kind.createsLots)
        found->lots = lotsOf(found->mrnno);
    return found;
}

bool ReceiptEngine::checkedAgainstOrder(const ReceiptHeader& h) const
{
    return !m_kind.orderCheckedCode.isEmpty() && h[QStringLiteral("received_code")] == m_kind.orderCheckedCode;
}

bool ReceiptEngine::linesHaveSites() const
{
    return schema::columnNames(m_kind.detailTable).contains(QStringLiteral("site_id"));
}

bool ReceiptEngine::gateEntryRegistered(const QString& geno) const
{
    return db::exists(QStringLiteral("SELECT genos FROM %1 WHERE genos = ?").arg(kGateEntryRegister),
                      {trimmedText(geno)});
}

std::optional<Refusal> ReceiptEngine::checkHeader(const ReceiptHeader& h) const
{
    for (const RequiredBox& required : m_kind.required)
        if (h[required.column].trimmed().isEmpty())
            return refusal(required.message, required.icon);
    for (const char* date : {"rdate", "invoice_date", "order_date"}) {
        const QString t = h[QLatin1String(date)].trimmed();
        if (!t.isEmpty() && !val::isDate(t))
            return refusal(msg::BadDate, ui::Icon::Error);
    }
    for (const QString& column : schema::columnNames(m_kind.headerTable))
        if (conversionOf(column) == Conversion::Number)
            if (const auto fault = amountFault(numberCaption(column), h[column]))
                return refusal(*fault, ui::Icon::Warning);
    return std::nullopt;
}

std::optional<Refusal> ReceiptEngine::checkLines(const ReceiptHeader& h, const std::vector<ReceiptLine>& lines,
                                                 const OrderCheck& order) const
{
    const bool againstOrder = checkedAgainstOrder(h);
    if (againstOrder) {
        const auto filled =
            std::count_if(lines.begin(), lines.end(), [](const ReceiptLine& l) { return l.isFilled(); });
        if (filled > qsizetype(order.lines.size()))
            return refusal(msg::OrderNotMatch, ui::Icon::Warning);
        if (filled == 0)
            return refusal(msg::FillItems, ui::Icon::Warning);
    }

    // The kind's checks of the first row come first.
    if (!m_kind.firstLineNoItem.isEmpty()) {
        const ReceiptLine first = lines.empty() ? ReceiptLine{} : lines.front();
        const bool named = !first.itemCode.trimmed().isEmpty()
            && (m_kind.pricedLines || (!first.description.trimmed().isEmpty() && !first.status.trimmed().isEmpty()));
        if (!named)
            return refusal(m_kind.firstLineNoItem, ui::Icon::Information, 0);
        if (!m_kind.firstLineNoQty.isEmpty() && first.qty.trimmed().isEmpty())
            return refusal(m_kind.firstLineNoQty, ui::Icon::Information, 0);
    }

    // Every row is checked before anything is stored. Quantities taken from each order
    // line by this receipt so far: rows of the same item count together against the order.
    std::vector<exact::Dec> taken(order.lines.size());
    for (int i = 0; i < int(lines.size()); ++i) {
        const ReceiptLine& l = lines[i];
        const QString* texts[] = {&l.itemCode, &l.description, &l.qty,    &l.unitPrice, &l.lineValue, &l.newPrice,
                                  &l.amount,   &l.uom,         &l.siteId, &l.remarks,   &l.status};
        const bool blank =
            std::all_of(std::begin(texts), std::end(texts), [](const QString* t) { return t->trimmed().isEmpty(); });
        if (blank)
            continue;
        // A row that names something but could not be stored whole is refused, never dropped.
        const bool complete =
            l.isFilled() && (m_kind.pricedLines ? !l.unitPrice.trimmed().isEmpty() : !l.qty.trimmed().isEmpty());
        if (!complete)
            return refusal(msg::rowFault(i, msg::FillItems), ui::Icon::Warning, i);
        if (!m_kind.faultyStockTable.isEmpty() && l.status.trimmed() != QLatin1String("OK")
            && l.status.trimmed() != QLatin1String("FAULTY"))
            return refusal(msg::rowFault(i, msg::StatusOkOrFaulty), ui::Icon::Warning, i);
        const std::pair<const char*, const QString*> numbers[] = {{"QTY", &l.qty},
                                                                  {"UNIT PRICE", &l.unitPrice},
                                                                  {"VALUE", &l.lineValue},
                                                                  {"NEW-U-PRICE", &l.newPrice},
                                                                  {"AMOUNT", &l.amount}};
        for (const auto& [what, text] : numbers)
            if (const auto fault = amountFault(QLatin1String(what), *text))
                return refusal(msg::rowFault(i, *fault), ui::Icon::Warning, i);
        const exact::Dec q = exact::Dec::fromTyped(l.qty);
        if (!q.isPositive())
            return refusal(msg::QtyNotPositive, ui::Icon::Information, i);
        // The line's value is its quantity at its unit price, to the cent: a value left
        // from before a change of either would misprice the lot and every report.
        if (m_kind.pricedLines) {
            const QString expected = exact::lineValue00(l.qty, l.unitPrice);
            if (exact::Dec::fromTyped(l.lineValue).text00() != expected)
                return refusal(
                    msg::rowFault(i,
                                  msg::valueNotQtyTimesPrice(l.lineValue.trimmed().isEmpty() ? QStringLiteral("(empty)")
                                                                                             : l.lineValue.trimmed(),
                                                             expected)),
                    ui::Icon::Warning, i);
        }
        if (!againstOrder)
            continue;

        const auto k = order.firstLine.constFind(orderKey(l.itemCode, l.description));
        if (k == order.firstLine.cend())
            return refusal(msg::ItemNotInOrder, ui::Icon::Warning, i);
        const OrderCheck::Line& ordered = order.lines[*k];
        taken[*k] += q;
        if (ordered.qty < ordered.received + taken[*k])
            return refusal(msg::QtyOverOrder, ui::Icon::Warning, i);
    }
    return std::nullopt;
}

std::optional<Refusal> ReceiptEngine::checkAgainstOrder(const ReceiptHeader& h, const std::vector<ReceiptLine>& lines,
                                                        std::optional<qint64> excludeMrn) const
{
    const OrderCheck order =
        checkedAgainstOrder(h) ? orderCheck(h[QStringLiteral("order_no")], excludeMrn) : OrderCheck{};
    return checkLines(h, lines, order);
}

void ReceiptEngine::insertLines(const ReceiptHeader& h, qint64 number, const std::vector<ReceiptLine>& lines,
                                const QString& origin, SaveOutcome& out) const
{
    // Each table takes the columns it has.
    for (const ReceiptLine& l : lines) {
        if (!l.isFilled())
            continue;
        const db::Values detail{{m_kind.numberColumn, number},
                                {QStringLiteral("order_no"), val::textOrNull(h[QStringLiteral("order_no")])},
                                {QStringLiteral("item_code"), trimmedText(l.itemCode)},
                                {QStringLiteral("item_descreption"), val::textOrNull(l.description)},
                                {QStringLiteral("qty"), amountOrNull(l.qty)},
                                {QStringLiteral("price"), amountOrNull(l.unitPrice)},
                                {QStringLiteral("amount"), amountOrNull(l.lineValue)},
                                {QStringLiteral("new_price"), amountOrNull(l.newPrice)},
                                {QStringLiteral("total_amount"), amountOrNull(l.amount)},
                                {QStringLiteral("invoice_no"), val::textOrNull(h[QStringLiteral("invoice_no")])},
                                {QStringLiteral("invoice_date"), val::storeDate(h[QStringLiteral("invoice_date")])},
                                {QStringLiteral("uom"), val::textOrNull(l.uom)},
                                {QStringLiteral("site_id"), val::textOrNull(l.siteId)},
                                {QStringLiteral("remarks"), val::textOrNull(l.remarks)},
                                {QStringLiteral("type"), val::textOrNull(l.status)},
                                // The header's S No.: the printed note finds its lines by it.
                                {QStringLiteral("sno"), out.serial}};
        db::insert(m_kind.detailTable, db::columnsOf(m_kind.detailTable, detail));
        ++out.linesStored;

        // Item codes compare as everywhere else: trailing blanks do not count.
        if (!m_kind.createsLots || (!m_kind.noLotItem.isEmpty() && sameText(l.itemCode, m_kind.noLotItem)))
            continue;
        const QString stock = stockTableOf(l);
        const db::Values lot{{QStringLiteral("item_code"), trimmedText(l.itemCode)},
                             {QStringLiteral("item_descreption"), trimmedText(l.description)},
                             {QStringLiteral("supplier_name"), trimmedText(h[QStringLiteral("supplier_name")])},
                             {QStringLiteral("qty"), amountOrZero(l.qty)},
                             {QStringLiteral("stock_price"), amountOrZero(l.unitPrice)},
                             {QStringLiteral("stock_value"), amountOrZero(l.lineValue)},
                             {QStringLiteral("new_price"), amountOrZero(l.newPrice)},
                             {QStringLiteral("invoice_no"), trimmedText(h[QStringLiteral("invoice_no")])},
                             {QStringLiteral("stock_remarks"), trimmedText(h[QStringLiteral("remarks")])},
                             {QStringLiteral("stock_order_no"), trimmedText(h[QStringLiteral("order_no")])},
                             {QStringLiteral("uom"), trimmedText(l.uom)},
                             {m_kind.numberColumn, number},
                             {QStringLiteral("received_date"), val::storeDate(h[QStringLiteral("rdate")])},
                             {QStringLiteral("phase"), trimmedText(h[QStringLiteral("phase")])},
                             {QStringLiteral("material_origin"), trimmedText(origin)},
                             {QStringLiteral("remarks"), trimmedText(l.remarks)},
                             {QStringLiteral("type"), trimmedText(l.status)}};
        db::insert(stock, db::columnsOf(stock, lot));
    }
}

SaveOutcome ReceiptEngine::saveNew(const ReceiptHeader& typed, const std::vector<ReceiptLine>& typedLines) const
{
    // The duties are spread over the lines as they stand, so the totals, amounts and lot
    // prices checked and stored are always those of the lines saved.
    ReceiptHeader h = typed;
    std::vector<ReceiptLine> lines = typedLines;
    spreadDuties(m_kind, h, lines);
    if (auto r = hiddenCharacters(h, lines))
        return refused(*r);
    if (auto r = checkHeader(h))
        return refused(*r);

    db::Transaction transaction;
    const bool againstOrder = checkedAgainstOrder(h);
    if (auto r = checkAgainstOrder(h, lines))
        return refused(*r);

    // A receipt that would store no line is refused, never stored as a bare header.
    if (m_kind.needsLines
        && std::none_of(lines.begin(), lines.end(), [](const ReceiptLine& l) { return l.isFilled(); }))
        return refused(refusal(msg::FillItems, ui::Icon::Warning));

    const QString geno = h[QStringLiteral("geno")].trimmed();
    if (gateEntryRegistered(geno))
        return refused(refusal(!m_kind.duplicateGateEntry.isEmpty() ? m_kind.duplicateGateEntry
                                   : againstOrder                   ? msg::DuplicateGenoChecked
                                                                    : msg::DuplicateGenoOther,
                               ui::Icon::Information));
    if (m_kind.refusesDuplicateInvoice
        && db::exists(QStringLiteral("SELECT invoice_no FROM %1 WHERE invoice_no = ?").arg(m_kind.headerTable),
                      {trimmedText(h[QStringLiteral("invoice_no")])}))
        return refused(refusal(msg::DuplicateInvoice, ui::Icon::Information));

    // The numbers are the maxima plus one at the moment of saving; the clerk's typed
    // numbers count only for the first receipt of an empty table.
    const Numbers next = proposeNumbers();
    const std::optional<qint64> sno = next.sno ? next.sno : typedFirstNumber(h[QStringLiteral("sno")]);
    const std::optional<qint64> mrnno = next.mrnno ? next.mrnno : typedFirstNumber(h[m_kind.numberColumn]);
    if (!sno || !mrnno || *sno > kLastDocumentNumber || *mrnno > kLastDocumentNumber)
        return refused(refusal(m_kind.badNumbers, ui::Icon::Warning));
    SaveOutcome out;
    out.serial = *sno;
    out.number = *mrnno;
    if (db::exists(
            QStringLiteral("SELECT %2 FROM %1 WHERE sno = ? OR %2 = ?").arg(m_kind.headerTable, m_kind.numberColumn),
            {out.serial, out.number}))
        return refused(m_kind.numbersTaken);

    db::Values header;
    for (const QString& column : schema::columnNames(m_kind.headerTable)) {
        if (column == QLatin1String("sno"))
            header.emplace_back(column, out.serial);
        else if (column == m_kind.numberColumn)
            header.emplace_back(column, out.number);
        else
            header.emplace_back(column, storedValue(column, h[column]));
    }
    db::insert(m_kind.headerTable, header);
    if (m_kind.registersGateEntry)
        db::insert(kGateEntryRegister, {{QStringLiteral("genos"), geno}});
    insertLines(h, out.number, lines, h.origin, out);
    transaction.commit();
    out.saved = true;
    return out;
}

SaveOutcome ReceiptEngine::update(const StoredReceipt& loaded, const ReceiptHeader& typed,
                                  const std::vector<ReceiptLine>& typedLines) const
{
    ReceiptHeader h = typed;
    std::vector<ReceiptLine> lines = typedLines;
    if (auto r = hiddenCharacters(h, lines, &loaded))
        return refused(*r);
    db::Transaction transaction;
    const std::optional<StoredReceipt> headerNow = storedHeader(m_kind.numberColumn, loaded.mrnno);
    if (!headerNow)
        return refused(m_kind.updateNotFound);
    // The header, lines and lots are read again here, under the write lock. An issue made from
    // the lots on another workstation since the look-up refuses the update, and is told
    // first: looking the receipt up again would not let it be corrected. The lines as
    // stored now must find their lots: after a correction made elsewhere meanwhile, a lot
    // can be back at a loaded quantity only because stock was issued from it, and
    // rewriting it would give that stock back. A header or lines stored now that are not
    // those the clerk was shown were changed on another workstation: saving would put back
    // unseen what the clerk was shown, over what was changed there.
    const std::vector<ReceiptLine> storedNow = linesOf(loaded.mrnno);
    const std::vector<StockLot> lots = m_kind.createsLots ? lotsOf(loaded.mrnno) : std::vector<StockLot>{};
    if (m_kind.createsLots && !linesHaveTheirLots(storedNow, lots, m_kind.noLotItem))
        return refused(refusal(msg::AlreadyIssued, ui::Icon::Information));
    if (headerNow->header != loaded.header || storedNow != loaded.lines)
        return refused(refusal(msg::ChangedElsewhere, ui::Icon::Information));
    // The lots keep the origin they were stored with, and the receipt the spreading of
    // the kind it was received as, whichever window updates it: lines left as they were
    // keep their amounts and lot prices.
    const QString origin = lots.empty() ? h.origin : lots.front().origin;
    spreadDuties(spreadAs(m_kind, !lots.empty(), origin, h.origin), h, lines);
    if (auto r = checkHeader(h))
        return refused(*r);

    if (auto r = checkAgainstOrder(h, lines, loaded.mrnno))
        return refused(*r);
    // An update never leaves a receipt without its lines.
    if (std::none_of(lines.begin(), lines.end(), [](const ReceiptLine& l) { return l.isFilled(); }))
        return refused(refusal(msg::FillItems, ui::Icon::Warning));

    const QString geno = h[QStringLiteral("geno")].trimmed();
    const bool genoChanged =
        m_kind.updateRewritesGateEntry && geno != loaded.header.value(QStringLiteral("geno")).trimmed();
    if (genoChanged && gateEntryRegistered(geno))
        return refused(refusal(msg::DuplicateGenoChanged, ui::Icon::Information));
    // Another receipt's invoice number is refused as on a new save; the receipt's own is not.
    if (m_kind.refusesDuplicateInvoice
        && db::exists(
            QStringLiteral("SELECT invoice_no FROM %1 WHERE invoice_no = ? AND mrnno <> ?").arg(m_kind.headerTable),
            {trimmedText(h[QStringLiteral("invoice_no")]), loaded.mrnno}))
        return refused(refusal(msg::DuplicateInvoice, ui::Icon::Information));

    // Header: the receipt's keys stay; every other column takes its box when filled
    // and keeps its stored value when the box is empty.
    QStringList sets;
    QVariantList binds;
    const QStringList cols = schema::columnNames(m_kind.headerTable);
    for (int i = 3; i < cols.size(); ++i) {
        if (h[cols[i]].trimmed().isEmpty())
            continue;
        sets << cols[i] + QStringLiteral(" = ?");
        binds << storedValue(cols[i], h[cols[i]]);
    }
    if (genoChanged) {
        sets << QStringLiteral("geno = ?");
        binds << geno;
    }
    if (!sets.isEmpty()) {
        binds << loaded.mrnno;
        db::exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                     .arg(m_kind.headerTable, sets.join(QStringLiteral(", ")), m_kind.numberColumn),
                 binds);
    }
    if (genoChanged && m_kind.registersGateEntry)
        db::insert(kGateEntryRegister, {{QStringLiteral("genos"), geno}});

    db::exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(m_kind.detailTable, m_kind.numberColumn),
             {loaded.mrnno});
    if (m_kind.createsLots)
        for (const QString& table : stockTables())
            db::exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table, m_kind.numberColumn), {loaded.mrnno});

    SaveOutcome out;
    out.serial = wholeNumber(loaded.header.value(QStringLiteral("sno")));
    out.number = loaded.mrnno;
    insertLines(h, loaded.mrnno, lines, origin, out);
    transaction.commit();
    out.saved = true;
    return out;
}

} // namespace receipts
