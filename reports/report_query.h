#pragma once
// What a report is made of: its statement with the values bound to it, how a few of
// its columns are shown, and the rows it gave. A small builder joins the pieces of a
// statement so each report only states its columns, tables and conditions.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>
#include <vector>

namespace reports {

// How a column's database value becomes the value shown and exported.
enum class ColumnFormat {
    Plain, // as the database returns it
    Money, // text with two decimals ("0.00"); Null stays Null
    Date,  // stored ISO text -> a date
    Price, // shown as the database returns it; exported shown with two decimals ("0.00")
};

// A report's statement and its bound values, kept together so that the export runs
// exactly what the grid showed.
struct ReportSql {
    QString sql;
    QVariantList binds;
    QVector<ColumnFormat> formats; // by column; missing entries are Plain

    bool isEmpty() const { return sql.trimmed().isEmpty(); }
};

// The rows of one run: field names in select-list order and the values of each row as
// the database gave them; the column formats are applied when a value is shown or
// exported, so a long report is not slowed by them.
//
// A report may hold a million rows, so the values are kept compactly: one typed slot of
// eight bytes and a type byte a cell, texts as UTF-8 in shared text blocks (a length
// before each and a NUL after), all in fixed-size blocks that never move once filled. A cell becomes a
// QVariant only when it is shown or written.
class ReportResult {
public:
    QStringList fields;
    QVector<ColumnFormat> formats; // by column; missing entries are Plain

    ReportResult() = default;
    ReportResult(ReportResult&&) noexcept = default;
    ReportResult& operator=(ReportResult&&) noexcept = default;
    ReportResult(const ReportResult& other);
    ReportResult& operator=(const ReportResult& other);

    bool isEmpty() const { return m_rows == 0; }
    std::size_t rowCount() const { return m_rows; }
    int columnCount() const { return int(fields.size()); }

    // A value with its column's format applied (Money: text; Date: a date).
    QVariant value(std::size_t row, int column) const;
    // The value as stored (integers as qlonglong, reals as double, texts as QString,
    // dates as QDate; Null as an invalid QVariant).
    QVariant raw(std::size_t row, int column) const;
    // The same rows with only the first n columns.
    ReportResult leading(int n) const;
    // A text cell's UTF-8 bytes, ended by a NUL (nullptr for a cell of another type).
    const char* utf8(std::size_t row, int column, quint32* size) const;

    // Filling, a row at a time, cell by cell in column order (fields set first).
    void addNull() { push(Null, Slot{0}); }
    void addInteger(qint64 v)
    {
        Slot s;
        s.i = v;
        push(Integer, s);
    }
    void addReal(double v)
    {
        Slot s;
        s.d = v;
        push(Real, s);
    }
    // A text cell's place among the texts held: a later cell with the same text may use
    // it again (addHeldText) instead of a copy.
    using TextRef = quint64;
    TextRef addText(const char* utf8, std::size_t size);
    void addHeldText(TextRef text)
    {
        Slot s;
        s.at = text;
        push(Text, s);
    }
    // Holds a text for later cells (addHeldText) without adding a cell now.
    TextRef holdText(const char* utf8, std::size_t size);
    void addText(const QString& v);
    void addDate(const QDate& d);
    void add(const QVariant& v);                // by the value's type
    void appendRow(const QVariantList& values); // missing cells are Null

    // Bytes held for the cells and texts (the blocks' whole size).
    std::size_t bytesHeld() const;
    // Bytes of the texts themselves, without their lengths.
    std::size_t textBytes() const { return m_textBytes; }

private:
    enum Type : unsigned char { Null, Integer, Real, Text, Day };
    union Slot {
        qint64 i;
        double d;
        quint64 at; // text: block index << 32 | offset in the block
    };
    static constexpr std::size_t kCellsPerBlock = 1 << 16;
    static constexpr std::size_t kTextBlock = 1 << 20;
    struct CellBlock {
        std::unique_ptr<Slot[]> values;
        std::unique_ptr<unsigned char[]> types;
    };
    void push(Type t, Slot s)
    {
        const std::size_t block = m_cellCount / kCellsPerBlock, at = m_cellCount % kCellsPerBlock;
        if (block == m_cells.size())
            m_cells.push_back({std::make_unique_for_overwrite<Slot[]>(kCellsPerBlock),
                               std::make_unique_for_overwrite<unsigned char[]>(kCellsPerBlock)});
        m_cells[block].values[at] = s;
        m_cells[block].types[at] = t;
        ++m_cellCount;
        if (++m_column == fields.size()) {
            m_column = 0;
            ++m_rows;
        }
    }
    const char* textAt(quint64 at, quint32* size) const;

    std::vector<CellBlock> m_cells;
    std::vector<std::unique_ptr<char[]>> m_texts;
    std::vector<std::size_t> m_textSizes; // capacity of each text block
    std::size_t m_textUsed = 0;           // used bytes of the last text block
    std::size_t m_cellCount = 0;
    qsizetype m_column = 0; // of the row being filled
    std::size_t m_rows = 0;
    std::size_t m_textBytes = 0;
};

// Runs the statement; the result keeps its column formats. Throws db::Error. `progress`,
// when given, is told the number of rows read so far now and then.
ReportResult run(const ReportSql& report, const std::function<void(qint64)>& progress = {});

// Builds one SELECT from pieces. Conditions are joined with AND; every value travels
// as a bound parameter, in the order the pieces are added.
class Query {
public:
    explicit Query(const QString& columns, const QVariantList& binds = {});

    Query& from(const QString& tables, const QVariantList& binds = {});
    Query& where(const QString& condition, const QVariantList& binds = {});
    Query& whereIf(bool apply, const QString& condition, const QVariantList& binds = {});
    Query& groupBy(const QString& columns);
    Query& orderBy(const QString& columns);
    Query& format(int column, ColumnFormat f);

    ReportSql build() const;

private:
    QString m_columns, m_from, m_groupBy, m_orderBy;
    QStringList m_where;
    QVariantList m_selectBinds, m_fromBinds, m_whereBinds;
    QVector<ColumnFormat> m_formats;
};

// One column of a select list: its expression and how it is shown.
struct ReportColumn {
    QString expr;
    ColumnFormat format = ColumnFormat::Plain;
};
using ReportColumns = std::vector<ReportColumn>;

inline ReportColumns operator+(ReportColumns a, const ReportColumns& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A query whose select list is these columns, in order, with their formats.
Query selectColumns(const ReportColumns& columns);

// The first column of the first row whose value is present and not empty, or "".
QString firstText(const QString& sql, const QVariantList& binds = {});

// A date as the statements compare it (stored ISO text).
QVariant isoDate(const QDate& d);

// A choice list of a criteria frame: the first column of every row that is present
// and not empty, each value once, sorted as text.
QStringList choiceList(const QString& sql, const QVariantList& binds = {});
// The item codes of a table's rows, and the descriptions of one code, as choice lists.
QStringList itemCodesOf(const QString& table);
QStringList descriptionsOf(const QString& table, const QString& itemCode);

} // namespace reports

namespace reports {

// The title of the report last run in the reports window; the export writes it.
QString& ReportTitle();

} // namespace reports
