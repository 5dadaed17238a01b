#pragma once
// Writes a report into a new .xlsx workbook: a heading, the field names, then one sheet
// row per result row. Two headings: the report's title in C1 (field names in row 3,
// data from row 4, rows 1-3 bold), or, for a stock register, a letterhead naming the
// item (field names in row 7, data from row 8, rows 1-7 bold).

#include "reports/report_query.h"

#include <QString>
#include <QVariantMap>

#include <functional>

namespace reports {

struct SheetHeading {
    bool letterhead = false;
    QString title; // title layout
    // Letterhead: the company's name, address and phone lines, and the item.
    QString companyName;
    QString companyAddress;
    QString companyPhone;
    QString itemCode;
    QString itemDescription;

    static SheetHeading titled(const QString& title);
    // The stock register's letterhead: each company line from the company's record
    // (company::letterheadLines()); where the record leaves it empty, the fixed text (the
    // name chosen by the company code).
    static SheetHeading register_(const QString& companyCode, const QString& itemCode, const QString& itemDescription,
                                  const QVariantMap& companyRecord = {});
    int fieldRow() const { return letterhead ? 7 : 3; } // counting from 1
};

// The letterhead's fixed company name for a company code ("" for an unknown code).
QString companyName(const QString& companyCode);
inline const QString kWarehouseAddress = QStringLiteral("Central Warehouse, Plot 14, Industrial Estate");
inline const QString kWarehousePhone = QStringLiteral("Phone : 0141-2750114");

// The longest text a spreadsheet cell holds; a longer one is cut to it.
inline constexpr int kCellTextLimit = 32767;

// Writes the workbook to `path` (replaced when it exists). Texts are written as text,
// numbers as numbers (the exact figure: the nearest double to the stored decimal, set down
// as the shortest text that reads back as it), dates
// as dates, money as a number shown with two decimals ("0.00", the figure the grid shows),
// a price as its exact figure shown with two decimals, Null as an empty cell. The
// workbook is written to a temporary file in the same folder and renamed into place only
// when it is complete, so a failed or cancelled export leaves nothing under `path` (an
// earlier file there stays). The open database's own file is refused by any name.
// `progress` is told how far the export has come now and then, counting each row twice
// (written, then its figures set down: workbookSteps() in all), and returns false to stop
// the export.
// Returns false and fills *error with the clerk's text, saying what happened, when the
// file cannot be written; a stopped export returns false with *error empty.
inline qint64 workbookSteps(const ReportResult& result)
{
    return 2 * qint64(result.rowCount());
}
bool writeWorkbook(const QString& path, const SheetHeading& heading, const ReportResult& result, QString* error,
                   const std::function<bool(qint64)>& progress = {});

} // namespace reports
