/*
 * Reads back an .xlsx workbook's first sheet for tests, using nothing but zlib and Qt's XML
 * reader. The package is read and every zip member inflated into a map by name. Three parts of
 * that map are parsed on their own: the shared strings by index, the bold flag of each cell
 * format, and the number format code of each cell format. The sheet XML is then walked once, each
 * cell being resolved through those three lists into a SheetCell keyed by its reference. Any
 * structural problem ends in fail(), so callers get one std::runtime_error prefixed "xlsx: ".
 */
#include "tests/reports/xlsx_reader.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <QXmlStreamReader>

#include <stdexcept>
#include <zlib.h>

namespace testing {
namespace {

// Little-endian 16-bit read, the byte order zip headers use; bytes 0x34 0x12 give 0x1234.
quint32 u16(const QByteArray& b, qsizetype at)
{
    return quint8(b[at]) | quint8(b[at + 1]) << 8;
}
// Little-endian 32-bit read built from two 16-bit halves, low half first.
quint32 u32(const QByteArray& b, qsizetype at)
{
    return u16(b, at) | u16(b, at + 2) << 16;
}

[[noreturn]] void fail(const std::string& why)
{
    throw std::runtime_error("xlsx: " + why);
}

// The members of a zip archive by name, inflated.
QHash<QString, QByteArray> unzip(const QByteArray& zip)
{
    // The end-of-central-directory record sits at the end of the archive, so the search runs
    // backwards from the end.
    qsizetype eocd = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (eocd < 0)
        fail("no end of central directory");
    // In the zip format, offset 10 of that record holds the total number of entries and offset 16
    // the start of the central directory.
    const quint32 entries = u16(zip, eocd + 10);
    qsizetype at = u32(zip, eocd + 16);
    QHash<QString, QByteArray> out;
    // Each pass reads one central directory header and moves `at` to the next one, so the entries
    // must lie back to back as the format lays them out.
    for (quint32 i = 0; i < entries; ++i) {
        if (u32(zip, at) != 0x02014b50)
            fail("bad central directory");
        const quint32 method = u16(zip, at + 10);
        const quint32 csize = u32(zip, at + 20), usize = u32(zip, at + 24);
        const quint32 nlen = u16(zip, at + 28), xlen = u16(zip, at + 30), clen = u16(zip, at + 32);
        const quint32 local = u32(zip, at + 42);
        const QString name = QString::fromUtf8(zip.mid(at + 46, nlen));
        // Skips the fixed 46 bytes plus the variable-length name, extra field and comment; the
        // next header starts right after them.
        at += 46 + nlen + xlen + clen;
        // The data follows the 30-byte local header and its own name and extra lengths, read from
        // offsets 26 and 28 there, because these can differ from the central directory's.
        const qsizetype data = local + 30 + u16(zip, local + 26) + u16(zip, local + 28);
        const QByteArray packed = zip.mid(data, csize);
        // Method 0 means stored, so the bytes are kept as they are; any method other than 0 or 8
        // (deflate) is refused.
        if (method == 0) {
            out.insert(name, packed);
            continue;
        }
        if (method != 8)
            fail("unknown compression");
        // The output buffer is sized from the uncompressed size in the directory, so a single
        // inflate call with Z_FINISH has to reach Z_STREAM_END or the member counts as corrupt.
        QByteArray plain(qsizetype(usize), '\0');
        z_stream z{};
        // Negative window bits select raw deflate with no zlib header, which is how zip stores
        // members.
        if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
            fail("inflate");
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.constData()));
        z.avail_in = uInt(packed.size());
        z.next_out = reinterpret_cast<Bytef*>(plain.data());
        z.avail_out = uInt(plain.size());
        const int rc = inflate(&z, Z_FINISH);
        inflateEnd(&z);
        if (rc != Z_STREAM_END)
            fail("corrupt member " + name.toStdString());
        out.insert(name, plain);
    }
    return out;
}

// Each string's index in the result is its position among the si elements, which is what a cell of
// type "s" refers to. Every t inside one si is concatenated, so rich-text runs come back as one
// string.
QStringList sharedStrings(const QByteArray& xml)
{
    QStringList out;
    QXmlStreamReader r(xml);
    QString current;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("si"))
            current.clear();
        else if (r.isStartElement() && r.name() == QLatin1String("t"))
            current += r.readElementText();
        else if (r.isEndElement() && r.name() == QLatin1String("si"))
            out << current;
    }
    return out;
}

// Whether each cell format (by index) uses a bold font.
QList<bool> boldFormats(const QByteArray& xml)
{
    // Collects every font's bold flag first, then maps each cellXfs xf through its fontId. A
    // fontId outside the list gives false through value().
    QList<bool> fonts, formats;
    QXmlStreamReader r(xml);
    QString section;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            // cellStyleXfs is tracked as a section of its own so that its xf elements are not
            // taken for cell formats.
            if (r.name() == QLatin1String("fonts") || r.name() == QLatin1String("cellXfs")
                || r.name() == QLatin1String("cellStyleXfs"))
                section = r.name().toString();
            else if (section == QLatin1String("fonts") && r.name() == QLatin1String("font"))
                fonts << false;
            else if (section == QLatin1String("fonts") && r.name() == QLatin1String("b"))
                fonts.last() = true;
            else if (section == QLatin1String("cellXfs") && r.name() == QLatin1String("xf"))
                formats << fonts.value(r.attributes().value(QLatin1String("fontId")).toInt());
        } else if (r.isEndElement() && r.name().toString() == section) {
            section.clear();
        }
    }
    return formats;
}

// The number format code of each cell format (by index): a custom code, or the
// built-in ones a writer uses for "0.00" and dates.
QStringList numberFormats(const QByteArray& xml)
{
    // Starts from a few built-in ids; custom numFmt entries then add to or replace them. An id
    // with no code yields an empty string.
    QHash<int, QString> codes{{0, QStringLiteral("General")},
                              {1, QStringLiteral("0")},
                              {2, QStringLiteral("0.00")},
                              {14, QStringLiteral("m/d/yyyy")}};
    QStringList formats;
    QXmlStreamReader r(xml);
    bool inCellXfs = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("numFmt"))
            codes.insert(r.attributes().value(QLatin1String("numFmtId")).toInt(),
                         r.attributes().value(QLatin1String("formatCode")).toString());
        else if (r.isStartElement() && r.name() == QLatin1String("cellXfs"))
            inCellXfs = true;
        else if (r.isEndElement() && r.name() == QLatin1String("cellXfs"))
            inCellXfs = false;
        else if (inCellXfs && r.isStartElement() && r.name() == QLatin1String("xf"))
            formats << codes.value(r.attributes().value(QLatin1String("numFmtId")).toInt());
    }
    return formats;
}

} // namespace

// Only columns A to Z are read. Trailing empty cells are dropped, but inner ones are kept: A2="x"
// and C2="y" give ["x", "", "y"].
QStringList XlsxSheet::row(int r) const
{
    QStringList out;
    for (int c = 0; c < 26; ++c) {
        const QString ref = QString(QChar('A' + c)) + QString::number(r);
        out << text(ref);
    }
    while (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

QHash<QString, QByteArray> readPackage(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        fail("cannot open " + path.toStdString());
    return unzip(f.readAll());
}

// Shared strings and styles are optional parts: a missing member gives an empty byte array, which
// parses to empty lists. Only the sheet itself is required.
XlsxSheet readFirstSheet(const QString& path)
{
    const QHash<QString, QByteArray> zip = readPackage(path);
    const QByteArray sheetXml = zip.value(QStringLiteral("xl/worksheets/sheet1.xml"));
    if (sheetXml.isEmpty())
        fail("no first sheet");
    const QStringList strings = sharedStrings(zip.value(QStringLiteral("xl/sharedStrings.xml")));
    const QList<bool> bold = boldFormats(zip.value(QStringLiteral("xl/styles.xml")));
    const QStringList numFmts = numberFormats(zip.value(QStringLiteral("xl/styles.xml")));

    XlsxSheet sheet;
    QXmlStreamReader r(sheetXml);
    QString ref, type;
    SheetCell cell;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("row")) {
            // lastRow is the highest row number seen among the row elements, and a row counts as
            // bold only when it carries its own s attribute.
            const int n = r.attributes().value(QLatin1String("r")).toInt();
            sheet.lastRow = std::max(sheet.lastRow, n);
            if (r.attributes().hasAttribute(QLatin1String("s"))
                && bold.value(r.attributes().value(QLatin1String("s")).toInt()))
                sheet.boldRows.insert(n);
        } else if (r.isStartElement() && r.name() == QLatin1String("c")) {
            ref = r.attributes().value(QLatin1String("r")).toString();
            type = r.attributes().value(QLatin1String("t")).toString();
            // Resetting here keeps a cell's value, type and flags from leaking into the next cell.
            cell = {};
            // A cell without s reads index 0, the first cell format; "General" applies only when
            // the index lies past the list.
            cell.bold = bold.value(r.attributes().value(QLatin1String("s")).toInt());
            cell.format = numFmts.value(r.attributes().value(QLatin1String("s")).toInt(), QStringLiteral("General"));
        } else if (r.isStartElement() && r.name() == QLatin1String("v")) {
            const QString v = r.readElementText();
            // A missing t attribute means a number, as does "n"; "s", "str", "b" and "e" cells are
            // text.
            cell.number = type.isEmpty() || type == QLatin1String("n");
            // For shared strings the v element holds an index into the shared string list, not the
            // text itself.
            cell.value = type == QLatin1String("s") ? strings.value(v.toInt()) : v;
        } else if (r.isStartElement() && r.name() == QLatin1String("t")) {
            // Inline strings arrive as t elements inside the cell and are appended, which joins
            // rich-text runs.
            cell.value += r.readElementText();
        } else if (r.isEndElement() && r.name() == QLatin1String("c")) {
            // The cell is stored when its end tag is reached, so a styled cell with no value is
            // still kept, with empty text.
            sheet.cells.insert(ref, cell);
        }
    }
    // A parse error ends the atEnd() loop early, so it has to be checked here rather than inside
    // the loop.
    if (r.hasError())
        fail("bad sheet xml: " + r.errorString().toStdString());
    return sheet;
}

} // namespace testing
