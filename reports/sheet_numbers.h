#pragma once
// A workbook's number cells as the figures they are. The spreadsheet library writes each
// number with 16 significant digits, so the nearest double to 8935.94 appears in the
// sheet as "8935.940000000001"; this sets every number text down as the shortest text
// that reads back as the same double ("8935.94"), by copying the package the library
// wrote into a new one, a chunk at a time.

#include <QByteArray>

#include <functional>
#include <string>
#include <string_view>

namespace reports {

// The shortest text that reads back as `v`, laid out as the library lays out numbers:
// plain from 1E-04 up to below 1E+16, otherwise with an exponent ("8935.94", "-0.5",
// "1000000", "1E+25", "1E-07"). Written into `buffer`; not-a-number and infinity as "".
std::string_view shortestNumberText(double v, char (&buffer)[40]);

// Streams one sheet's XML through: the value text of each number cell (a <c> without a
// t= type, formula results included) becomes its shortest form; everything else, the
// shared or inline strings among it, passes as it is. The XML may be cut anywhere
// between two feeds.
class SheetNumberTexts {
public:
    // Appends to `out` what of `xml` is complete; an unfinished tag or number is held
    // for the next feed.
    void feed(std::string_view xml, std::string& out);
    // Appends whatever is still held (a sheet that ends inside a tag, as it was).
    void finish(std::string& out);
    // The row the sheet has reached (from 1; 0 before the first row).
    qint64 row() const { return m_row; }

private:
    void tag(std::string_view t);
    void number(std::string_view text, std::string& out);

    std::string m_held;        // an unfinished tag, or the part of a number text read so far
    bool m_numberCell = false; // inside a number cell
    bool m_inValue = false;    // inside a number cell's value text
    qint64 m_row = 0;
};

enum class PackageCopy { Done, Stopped, Failed };

// Copies the workbook package at `from` into a new file at `to`: its sheets through
// SheetNumberTexts, every other member as it is (still compressed). `rows` is told the
// sheet row reached now and then and returns false to stop the copy. On failure
// *error holds the system's error number (0 when none was told).
PackageCopy copyWithShortestNumbers(const QByteArray& from, const QByteArray& to,
                                    const std::function<bool(qint64)>& rows, int* error);

} // namespace reports
