#include "reports/workbook_export.h"

#include "reports/sheet_numbers.h"

#include "data/company.h"
#include "data/database.h"
#include "data/exact.h"
#include "data/values.h"
#include "ui/shared_messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <locale.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <vector>

namespace reports {

SheetHeading SheetHeading::titled(const QString& title)
{
    SheetHeading h;
    h.title = title;
    return h;
}

SheetHeading SheetHeading::register_(const QString& companyCode, const QString& itemCode,
                                     const QString& itemDescription, const QVariantMap& companyRecord)
{
    auto line = [&](const QString& key, const QString& fixedText) {
        const QString own = companyRecord.value(key).toString().trimmed();
        return own.isEmpty() ? fixedText : own;
    };
    SheetHeading h;
    h.letterhead = true;
    h.companyName = line(company::kNameLine, reports::companyName(companyCode));
    h.companyAddress = line(company::kAddressLine, kWarehouseAddress);
    h.companyPhone = line(company::kPhoneLine, kWarehousePhone);
    h.itemCode = itemCode;
    h.itemDescription = itemDescription;
    return h;
}

QString companyName(const QString& companyCode)
{
    if (companyCode == QLatin1String("KML"))
        return QStringLiteral("KAVROL MOSTANE LTD");
    if (companyCode == QLatin1String("KZL"))
        return QStringLiteral("OPRAVI ZENTHOR LTD");
    return {};
}

namespace {

// A text as a cell holds it: cut to the cell limit, never inside a surrogate pair.
QByteArray cellText(const QString& s)
{
    if (s.size() <= kCellTextLimit)
        return s.toUtf8();
    qsizetype n = kCellTextLimit;
    if (s.at(n - 1).isHighSurrogate())
        --n;
    return s.left(n).toUtf8();
}

// A stored figure as the sheet holds it: the nearest double to the decimal it stands for
// (0.6, not the 0.6000000000000001 that 0.1 + 0.2 + 0.3 leaves). A figure beyond the
// decimals' range is written as it is.
double exactFigure(double v)
{
    return std::fabs(v) < 1e18 ? exact::Dec::fromDouble(v).toDouble() : v;
}

// The spreadsheet library sets numbers down with the C library's formatting, which
// follows the numeric locale (Qt takes it from the environment: "10,845" in a German
// one), while a workbook's figures always have a point. For as long as this lives the
// calling thread formats numbers in the C locale, its other categories and every other
// thread keeping their own; the thread's earlier locale comes back at the end.
class CNumbersOnThisThread {
public:
    CNumbersOnThisThread()
    {
        errno = 0;
        const locale_t base = duplocale(uselocale(locale_t(nullptr)));
        if (base)
            m_c = newlocale(LC_NUMERIC_MASK, "C", base); // takes `base` over when it succeeds
        if (!m_c) {
            failure = errno ? errno : ENOMEM;
            if (base)
                freelocale(base);
            return;
        }
        m_previous = uselocale(m_c);
    }
    ~CNumbersOnThisThread()
    {
        if (!m_c)
            return;
        uselocale(m_previous);
        freelocale(m_c);
    }
    CNumbersOnThisThread(const CNumbersOnThisThread&) = delete;
    CNumbersOnThisThread& operator=(const CNumbersOnThisThread&) = delete;

    int failure = 0; // the system's error number when the C numbers could not be taken

private:
    locale_t m_c = locale_t(nullptr);
    locale_t m_previous = locale_t(nullptr);
};

class Sheet {
public:
    Sheet(lxw_worksheet* ws, lxw_format* bold, lxw_format* date, lxw_format* money)
        : m_ws(ws)
        , m_bold(bold)
        , m_date(date)
        , m_money(money)
    {
    }

    // Rows and columns count from 1 here, as the layouts are described.
    void text(int row, int col, const QString& s, bool bold)
    {
        const QByteArray utf8 = cellText(s);
        check(worksheet_write_string(m_ws, lxw_row_t(row - 1), lxw_col_t(col - 1), utf8.constData(),
                                     bold ? m_bold : nullptr));
    }

    // A text already held as UTF-8 and within the cell limit, written as it is.
    void utf8(int row, int col, const char* text)
    {
        check(worksheet_write_string(m_ws, lxw_row_t(row - 1), lxw_col_t(col - 1), text, nullptr));
    }

    // A money value: the figure the grid shows, as a number with two decimals.
    void money(int row, int col, const QVariant& v)
    {
        if (v.isNull())
            return;
        check(worksheet_write_number(m_ws, lxw_row_t(row - 1), lxw_col_t(col - 1),
                                     val::format00(v.toDouble()).toDouble(), m_money));
    }

    // A price: its exact figure, shown with two decimals.
    void price(int row, int col, const QVariant& v)
    {
        if (!val::holdsNumber(v))
            return value(row, col, v, false);
        check(worksheet_write_number(m_ws, lxw_row_t(row - 1), lxw_col_t(col - 1), exactFigure(v.toDouble()), m_money));
    }

    void value(int row, int col, const QVariant& v, bool bold)
    {
        if (v.isNull())
            return;
        const lxw_row_t r = lxw_row_t(row - 1);
        const lxw_col_t c = lxw_col_t(col - 1);
        if (val::holdsNumber(v)) {
            check(worksheet_write_number(m_ws, r, c, exactFigure(v.toDouble()), bold ? m_bold : nullptr));
        } else if (v.typeId() == QMetaType::QDate) {
            const QDate d = v.toDate();
            lxw_datetime dt{d.year(), d.month(), d.day(), 0, 0, 0};
            check(worksheet_write_datetime(m_ws, r, c, &dt, m_date));
        } else {
            text(row, col, v.toString(), bold);
        }
    }

    void boldRow(int row) { check(worksheet_set_row(m_ws, lxw_row_t(row - 1), LXW_DEF_ROW_HEIGHT, m_bold)); }

    lxw_error failure = LXW_NO_ERROR;
    int failureErrno = 0; // the system's error number when the first failure came

private:
    void check(lxw_error e)
    {
        if (e != LXW_NO_ERROR && failure == LXW_NO_ERROR) {
            failure = e;
            failureErrno = errno;
        }
    }
    lxw_worksheet* m_ws;
    lxw_format* m_bold;
    lxw_format* m_date;
    lxw_format* m_money;
};

// Why the library could not write the workbook, in the clerk's words.
QString failureReason(lxw_error e, int error)
{
    switch (e) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED: return ui::msg::writeFailureReason(ENOMEM);
    case LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE:
        return QStringLiteral("the report has more rows or columns than a sheet holds (%1 rows, %2 columns)")
            .arg(LXW_ROW_MAX)
            .arg(LXW_COL_MAX);
    default: return ui::msg::writeFailureReason(error);
    }
}

} // namespace

bool writeWorkbook(const QString& path, const SheetHeading& heading, const ReportResult& result, QString* error,
                   const std::function<bool(qint64)>& progress)
{
    if (error)
        error->clear();
    const QString what = QStringLiteral("workbook");
    auto refuse = [&](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    auto fail = [&](const QString& why) { return refuse(ui::msg::fileNotWritten(what, path, why)); };
    // The workbook is renamed into place: never over the open database, by whatever name.
    if (db::isDatabaseFile(path))
        return refuse(ui::msg::notOverDatabase(what, path));
    const QFileInfo target(path);
    if (target.isDir())
        return fail(ui::msg::writeFailureReason(EISDIR));
    if (target.exists() && !target.isWritable())
        return fail(QStringLiteral("the file is read-only"));
    // The workbook is written beside its place under a name of its own and renamed into
    // place when complete; until then an earlier file of the name stays as it was.
    const QString partName = target.absoluteDir().filePath(QStringLiteral(".%1-XXXXXX.part").arg(target.fileName()));
    int partErrno = 0;
    auto makePart = [&](QTemporaryFile& f) {
        errno = 0;
        const bool made = f.open();
        partErrno = errno;
        f.close();
        return made;
    };
    QTemporaryFile part(partName);
    if (!makePart(part))
        return fail(ui::msg::writeFailureReason(partErrno));
    const QByteArray file = QFile::encodeName(part.fileName());
    const QByteArray tmp = QFile::encodeName(QDir::tempPath());
    // Every number the library sets down, as it writes rows and as it closes the
    // workbook (the page margins among them), has a point.
    const CNumbersOnThisThread numbers;
    if (numbers.failure)
        return fail(ui::msg::writeFailureReason(numbers.failure));
    // Rows go to disk as they are written, so a long report needs little memory.
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = const_cast<char*>(tmp.constData());
    errno = 0;
    lxw_workbook* wb = workbook_new_opt(file.constData(), &options);
    if (!wb)
        return fail(ui::msg::writeFailureReason(errno));
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    lxw_format* bold = workbook_add_format(wb);
    format_set_bold(bold);
    lxw_format* date = workbook_add_format(wb);
    format_set_num_format(date, "dd/mm/yyyy");
    lxw_format* money = workbook_add_format(wb);
    format_set_num_format(money, "0.00");
    Sheet sheet(ws, bold, date, money);

    // The heading, row by row (rows must be written in order): (row, column, text).
    struct Cell {
        int row, col;
        QString text;
    };
    std::vector<Cell> cells;
    if (heading.letterhead) {
        cells = {{1, 3, heading.companyName},
                 {2, 1, heading.companyAddress},
                 {3, 3, heading.companyPhone},
                 {4, 3, QStringLiteral("STOCK REGISTER")},
                 {5, 1, QStringLiteral("ITEM CODE  :- ")},
                 {5, 3, heading.itemCode},
                 {6, 1, QStringLiteral("ITEM DESCRIPTION :- ")},
                 {6, 3, heading.itemDescription}};
    } else {
        cells = {{1, 3, heading.title}};
    }
    const int fieldRow = heading.fieldRow();
    for (int i = 0; i < result.fields.size(); ++i)
        cells.push_back({fieldRow, i + 1, result.fields[i]});
    auto next = cells.cbegin();
    for (int r = 1; r <= fieldRow; ++r) {
        sheet.boldRow(r);
        for (; next != cells.cend() && next->row == r; ++next)
            if (!next->text.isEmpty())
                sheet.text(r, next->col, next->text, true);
    }
    const int columns = result.columnCount();
    std::vector<ColumnFormat> format(std::size_t(columns), ColumnFormat::Plain);
    for (int i = 0; i < columns && i < result.formats.size(); ++i)
        format[std::size_t(i)] = result.formats[i];
    bool stopped = false;
    int row = fieldRow + 1;
    for (std::size_t r = 0; r < result.rowCount() && !stopped; ++r, ++row) {
        for (int i = 0; i < columns; ++i) {
            const ColumnFormat f = format[std::size_t(i)];
            quint32 size = 0;
            const char* text = f == ColumnFormat::Plain ? result.utf8(r, i, &size) : nullptr;
            if (text && size <= quint32(kCellTextLimit)) // bytes: never more characters than that
                sheet.utf8(row, i + 1, text);
            else if (f == ColumnFormat::Money)
                sheet.money(row, i + 1, result.raw(r, i));
            else if (f == ColumnFormat::Price)
                sheet.price(row, i + 1, result.raw(r, i));
            else
                sheet.value(row, i + 1, result.value(r, i), false);
        }
        if (progress && (r + 1) % 5000 == 0 && !progress(qint64(r + 1)))
            stopped = true;
    }
    errno = 0;
    const lxw_error closed = workbook_close(wb);
    const int closeErrno = errno;
    if (stopped)
        return false; // the part file goes with `part`
    if (sheet.failure != LXW_NO_ERROR)
        return fail(failureReason(sheet.failure, sheet.failureErrno));
    if (closed != LXW_NO_ERROR)
        return fail(failureReason(closed, closeErrno));
    // The library writes each number with 16 digits; the workbook put in place holds the
    // shortest text of each, copied from the library's file into a second one.
    QTemporaryFile copy(partName);
    if (!makePart(copy))
        return fail(ui::msg::writeFailureReason(partErrno));
    const QByteArray copied = QFile::encodeName(copy.fileName());
    const qint64 rowsWritten = qint64(result.rowCount());
    int copyErrno = 0;
    const PackageCopy outcome = copyWithShortestNumbers(
        file, copied,
        [&](qint64 sheetRow) { return !progress || progress(rowsWritten + std::max<qint64>(0, sheetRow - fieldRow)); },
        &copyErrno);
    if (outcome == PackageCopy::Stopped)
        return false; // both part files go with `part` and `copy`
    if (outcome == PackageCopy::Failed)
        return fail(ui::msg::writeFailureReason(copyErrno));
    part.remove();
    // The file gets the permissions a new file of the folder would have, or those of the
    // file it replaces.
    copy.setPermissions(target.exists() ? QFile::permissions(path)
                                        : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                | QFileDevice::ReadOther);
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(copied.constData()),
                            std::filesystem::path(QFile::encodeName(path).constData()), ec);
    if (ec)
        return fail(ui::msg::writeFailureReason(ec.value()));
    copy.setAutoRemove(false);
    return true;
}

} // namespace reports
