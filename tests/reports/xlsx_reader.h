#pragma once
// Reads back what a workbook's first sheet holds: unzips the package and reads the
// cells, shared or inline strings, and which rows and cells are bold.

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>

namespace testing {

struct SheetCell {
    QString value; // the text, or the number as written
    bool number = false;
    bool bold = false;
    QString format = QStringLiteral("General"); // the number format code ("0.00", "dd/mm/yyyy")
};

struct XlsxSheet {
    QMap<QString, SheetCell> cells; // by reference, e.g. "C1"
    QSet<int> boldRows;             // rows (from 1) whose own format is bold
    int lastRow = 0;

    QString text(const QString& ref) const { return cells.value(ref).value; }
    bool has(const QString& ref) const { return cells.contains(ref); }
    // The values of one row, columns A.. up to the last written one.
    QStringList row(int r) const;
};

// Throws std::runtime_error when the file is no readable workbook.
XlsxSheet readFirstSheet(const QString& path);
// Every member of the workbook's package by name, inflated ("xl/worksheets/sheet1.xml").
QHash<QString, QByteArray> readPackage(const QString& path);

} // namespace testing
