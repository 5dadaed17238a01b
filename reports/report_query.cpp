/*
 * Holds report results compactly, and builds and runs report SQL. ReportResult stores each cell as
 * a slot plus a one-byte type in fixed-size blocks. Text is copied into large buffers and
 * referenced by a packed block and offset. Cells are added row by row, one per field, and read
 * back through raw() or value(); value() applies the column formats. Query assembles a SELECT and
 * gathers its binds in select, from, where order; run() executes it and streams rows into a
 * ReportResult. The choice-list helpers turn first-column values into sorted, de-duplicated lists.
 */
#include "reports/report_query.h"

#include "data/database.h"
#include "data/sql.h"
#include "data/values.h"

#include <algorithm>
#include <cstring>
#include <sqlite3.h>

namespace reports {

// Delegates to assignment, which rebuilds the cells and repacks the text into fresh buffers
// instead of sharing the source's.
ReportResult::ReportResult(const ReportResult& other)
{
    *this = other;
}

ReportResult& ReportResult::operator=(const ReportResult& other)
{
    if (this == &other)
        return *this;
    // leading() with the source's full column count yields a complete rebuilt copy, whose text
    // references point into its own blocks.
    ReportResult copy = other.leading(other.columnCount());
    *this = std::move(copy);
    return *this;
}

// An invalid date is stored as null. A valid date is stored as its Julian day in the integer slot,
// tagged Day so that raw() turns it back into a QDate.
void ReportResult::addDate(const QDate& d)
{
    if (!d.isValid())
        return addNull();
    Slot s;
    s.i = d.toJulianDay();
    push(Day, s);
}

ReportResult::TextRef ReportResult::addText(const char* utf8, std::size_t size)
{
    const TextRef text = holdText(utf8, size);
    addHeldText(text);
    return text;
}

// Each text is laid out as a 32-bit length, the bytes, then a NUL; "ABC" takes 4+3+1 = 8 bytes.
// When the current block lacks room, a new block of kTextBlock bytes is started, or one sized to
// the text if that is longer. The unused tail of the previous block stays unused. Blocks are held
// by unique_ptr and never move, so references stay valid as blocks are added.
ReportResult::TextRef ReportResult::holdText(const char* utf8, std::size_t size)
{
    const std::size_t need = sizeof(quint32) + size + 1;
    if (m_texts.empty() || m_textUsed + need > m_textSizes.back()) {
        const std::size_t cap = std::max(kTextBlock, need);
        m_texts.push_back(std::make_unique<char[]>(cap));
        m_textSizes.push_back(cap);
        m_textUsed = 0;
    }
    char* at = m_texts.back().get() + m_textUsed;
    const quint32 n = quint32(size);
    // memcpy is used because the offset need not be aligned for a quint32.
    std::memcpy(at, &n, sizeof n);
    if (size)
        std::memcpy(at + sizeof n, utf8, size);
    at[sizeof n + size] = '\0';
    // Block index in the high 32 bits and offset in the low: block 2 at offset 100 gives (2 << 32)
    // | 100.
    const TextRef text = (quint64(m_texts.size() - 1) << 32) | quint64(m_textUsed);
    m_textUsed += need;
    // Counts payload bytes only, not the length prefixes or terminators.
    m_textBytes += size;
    return text;
}

void ReportResult::addText(const QString& v)
{
    const QByteArray utf8 = v.toUtf8();
    addText(utf8.constData(), std::size_t(utf8.size()));
}

void ReportResult::add(const QVariant& v)
{
    // A null variant becomes a null cell whatever its type. Booleans are stored as integers.
    switch (v.isNull() ? QMetaType::UnknownType : v.typeId()) {
    case QMetaType::UnknownType: return addNull();
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return addInteger(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float: return addReal(v.toDouble());
    case QMetaType::QDate: return addDate(v.toDate());
    default: return addText(v.toString());
    }
}

void ReportResult::appendRow(const QVariantList& values)
{
    // Every row gets exactly fields.size() cells: missing trailing values become null and extra
    // ones are ignored. This keeps the row-major layout aligned.
    for (int i = 0; i < fields.size(); ++i)
        add(i < values.size() ? values[i] : QVariant());
}

const char* ReportResult::textAt(quint64 at, quint32* size) const
{
    const char* p = m_texts[std::size_t(at >> 32)].get() + (at & 0xffffffffu);
    std::memcpy(size, p, sizeof *size);
    return p + sizeof *size;
}

QVariant ReportResult::raw(std::size_t row, int column) const
{
    if (column < 0 || column >= fields.size() || row >= m_rows)
        return {};
    // Cells are stored row by row: with 3 fields, row 2 column 1 is cell 7, found in block 7 /
    // kCellsPerBlock.
    const std::size_t cell = row * std::size_t(fields.size()) + std::size_t(column);
    const CellBlock& b = m_cells[cell / kCellsPerBlock];
    const Slot s = b.values[cell % kCellsPerBlock];
    switch (b.types[cell % kCellsPerBlock]) {
    case Integer: return QVariant(qlonglong(s.i));
    case Real: return QVariant(s.d);
    case Day: return QVariant(QDate::fromJulianDay(s.i));
    case Text: {
        quint32 n = 0;
        const char* p = textAt(s.at, &n);
        return QVariant(QString::fromUtf8(p, qsizetype(n)));
    }
    default: return {};
    }
}

// Returns a pointer into the held buffer without copying, or nullptr for a cell that is not text.
const char* ReportResult::utf8(std::size_t row, int column, quint32* size) const
{
    if (column < 0 || column >= fields.size() || row >= m_rows)
        return nullptr;
    const std::size_t cell = row * std::size_t(fields.size()) + std::size_t(column);
    const CellBlock& b = m_cells[cell / kCellsPerBlock];
    if (b.types[cell % kCellsPerBlock] != Text)
        return nullptr;
    return textAt(b.values[cell % kCellsPerBlock].at, size);
}

// Reads the source with its own row stride of fields.size() columns while writing only the first
// n, so the new rows pack tighter.
ReportResult ReportResult::leading(int n) const
{
    ReportResult r;
    r.fields = fields.mid(0, n);
    r.formats = formats.mid(0, n);
    const int kept = int(r.fields.size());
    for (std::size_t row = 0; row < m_rows; ++row)
        for (int c = 0; c < kept; ++c) {
            const std::size_t cell = row * std::size_t(fields.size()) + std::size_t(c);
            const CellBlock& b = m_cells[cell / kCellsPerBlock];
            const Slot s = b.values[cell % kCellsPerBlock];
            const Type t = Type(b.types[cell % kCellsPerBlock]);
            if (t == Text) {
                quint32 size = 0;
                const char* p = textAt(s.at, &size);
                r.addText(p, size);
            } else {
                r.push(t, s);
            }
        }
    return r;
}

std::size_t ReportResult::bytesHeld() const
{
    // Counts every allocated cell block as full, plus the whole capacity of each text block.
    std::size_t bytes = m_cells.size() * kCellsPerBlock * (sizeof(Slot) + 1);
    for (std::size_t size : m_textSizes)
        bytes += size;
    return bytes;
}

namespace {

// Money goes through val::format00. For dates, a text such as a date followed by a time keeps only
// its first 10 characters as an ISO date; text that does not parse is returned unchanged. Price is
// passed through like Plain.
QVariant formatted(const QVariant& v, ColumnFormat f)
{
    if (f == ColumnFormat::Plain || f == ColumnFormat::Price || v.isNull())
        return v;
    if (f == ColumnFormat::Money)
        return val::format00(v.toDouble());
    const QDate d = QDate::fromString(v.toString().left(10), Qt::ISODate);
    return d.isValid() ? QVariant(d) : v;
}

} // namespace

QVariant ReportResult::value(std::size_t row, int column) const
{
    const QVariant v = raw(row, column);
    // A column beyond the format list is shown raw.
    return column < formats.size() ? formatted(v, formats[column]) : v;
}

namespace {

// Adds the statement's current row, cell by cell in column order, to the result.
void addRow(sqlite3_stmt* s, ReportResult& r)
{
    // SQLite's type for each cell of this row decides how it is stored; text and blob both fall to
    // the default branch. sqlite3_column_bytes is read after sqlite3_column_text, so it gives the
    // byte length of the UTF-8 text.
    const int n = sqlite3_column_count(s);
    for (int i = 0; i < n; ++i) {
        switch (sqlite3_column_type(s, i)) {
        case SQLITE_INTEGER: r.addInteger(sqlite3_column_int64(s, i)); break;
        case SQLITE_FLOAT: r.addReal(sqlite3_column_double(s, i)); break;
        case SQLITE_NULL: r.addNull(); break;
        default: {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
            r.addText(text, std::size_t(sqlite3_column_bytes(s, i)));
            break;
        }
        }
    }
}

} // namespace

ReportResult run(const ReportSql& report, const std::function<void(qint64)>& progress)
{
    // A report may return hundreds of thousands of rows: they are read straight from the
    // SQLite statement into the compact result. The values have the types Qt SQL gives
    // (integers as qlonglong, reals as double, text as QString).
    db::Statement stmt(report.sql, report.binds);
    ReportResult r;
    for (int i = 0; i < stmt.columns(); ++i)
        r.fields << stmt.columnName(i);
    // Formats are cut to the statement's actual column count.
    r.formats = report.formats.mid(0, r.fields.size());
    while (stmt.next()) {
        addRow(stmt.handle(), r);
        // Progress is reported on each multiple of 5000 rows, not for the final partial count.
        if (progress && r.rowCount() % 5000 == 0)
            progress(qint64(r.rowCount()));
    }
    return r;
}

Query::Query(const QString& columns, const QVariantList& binds)
    : m_columns(columns)
    , m_selectBinds(binds)
{
}

// Replaces any earlier FROM clause and its binds.
Query& Query::from(const QString& tables, const QVariantList& binds)
{
    m_from = tables;
    m_fromBinds = binds;
    return *this;
}

// Conditions are joined with AND in call order, and their binds are appended in the same order.
Query& Query::where(const QString& condition, const QVariantList& binds)
{
    m_where << condition;
    m_whereBinds << binds;
    return *this;
}

Query& Query::whereIf(bool apply, const QString& condition, const QVariantList& binds)
{
    return apply ? where(condition, binds) : *this;
}

Query& Query::groupBy(const QString& columns)
{
    m_groupBy = columns;
    return *this;
}

Query& Query::orderBy(const QString& columns)
{
    m_orderBy = columns;
    return *this;
}

Query& Query::format(int column, ColumnFormat f)
{
    // Any gap before the column is padded with Plain.
    if (m_formats.size() <= column)
        m_formats.resize(column + 1, ColumnFormat::Plain);
    m_formats[column] = f;
    return *this;
}

ReportSql Query::build() const
{
    ReportSql r;
    r.sql = QStringLiteral("SELECT ") + m_columns + QStringLiteral(" FROM ") + m_from;
    if (!m_where.isEmpty())
        r.sql += QStringLiteral(" WHERE ") + m_where.join(QStringLiteral(" AND "));
    if (!m_groupBy.isEmpty())
        r.sql += QStringLiteral(" GROUP BY ") + m_groupBy;
    if (!m_orderBy.isEmpty())
        r.sql += QStringLiteral(" ORDER BY ") + m_orderBy;
    // Binds are ordered select, from, where, matching the order in which their placeholders appear
    // in the SQL. GROUP BY and ORDER BY take no binds.
    r.binds = m_selectBinds + m_fromBinds + m_whereBinds;
    r.formats = m_formats;
    return r;
}

Query selectColumns(const ReportColumns& columns)
{
    QStringList exprs;
    for (const ReportColumn& c : columns)
        exprs << c.expr;
    // Formats are set only for non-Plain columns, so the format list ends at the last formatted
    // column.
    Query q(exprs.join(QLatin1Char(',')));
    for (int i = 0; i < int(columns.size()); ++i)
        if (columns[std::size_t(i)].format != ColumnFormat::Plain)
            q.format(i, columns[std::size_t(i)].format);
    return q;
}

// Returns the first row whose first value is present and not empty, or an empty string when there
// is none.
QString firstText(const QString& sql, const QVariantList& binds)
{
    for (const db::Row& row : db::rows(sql, binds)) {
        if (!row.isEmpty() && val::isPresent(row.first()) && !row.first().toString().isEmpty())
            return row.first().toString();
    }
    return {};
}

QVariant isoDate(const QDate& d)
{
    // Gives yyyy-MM-dd text, which orders correctly as a string; an invalid date gives an empty
    // string.
    return d.toString(Qt::ISODate);
}

// Nulls and empty values are dropped and duplicates removed. The sort is case-insensitive, with a
// case-sensitive tie-break: "abc", "ABC", "Abd" sort as "ABC", "abc", "Abd".
QStringList choiceList(const QString& sql, const QVariantList& binds)
{
    QStringList out;
    for (const db::Row& row : db::rows(sql, binds)) {
        if (row.isEmpty() || !val::isPresent(row.first()))
            continue;
        const QString v = row.first().toString();
        if (!v.isEmpty())
            out << v;
    }
    out.removeDuplicates();
    std::sort(out.begin(), out.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return out;
}

QStringList itemCodesOf(const QString& table)
{
    return choiceList(QStringLiteral("SELECT DISTINCT item_code FROM ") + table);
}

QStringList descriptionsOf(const QString& table, const QString& itemCode)
{
    // Lists the descriptions stored against one item code in the given table.
    return choiceList(QStringLiteral("SELECT DISTINCT item_descreption FROM %1 WHERE item_code = ?").arg(table),
                      {itemCode});
}

} // namespace reports

namespace reports {

QString& ReportTitle()
{
    // A function-local static, created empty on first use and shared by every caller through the
    // returned reference.
    static QString title;
    return title;
}

} // namespace reports
