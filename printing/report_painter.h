#pragma once
// The one painter of every document: lays a layout's sections out over pages and
// paints them in twips onto a printer, a PDF file or page images.

#include "printing/report_data.h"
#include "printing/report_layout.h"

#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <vector>

class QPagedPaintDevice;
class QPainter;

namespace printing {

// A section placed on a page: which section, where (twips from the top of the page's
// printable area), and whose values it shows.
struct Placed {
    const Section* section = nullptr;
    int top = 0;
    int group = -1; // index into ReportData::groups, -1 for none
    int line = -1;  // index into the group's lines, -1 outside the line section
};

struct Page {
    std::vector<Placed> items;
};

// The paper every document is printed on, with the layout's own margins.
QPageLayout pageLayoutFor(const Layout& layout);
// Height of the printable area in twips.
int printableHeight(const Layout& layout);

// Lays the document out: the report header once, the page header at the top of
// every page, per group its header, its lines and its footer, the page footer at the
// bottom of every page, the report footer once at the end. A section that does not
// fit on what is left of a page starts the next one.
std::vector<Page> paginate(const Layout& layout, const ReportData& data);

// How a value is printed: Null prints nothing; a format ("0.00", "dd/MM/yyyy",
// "M/d/yyyy", ...) applies to numbers and dates; without one, stored dates print in
// the workstation's date form and numbers in their plain form (1234.5).
QString formatValue(const QVariant& value, const QString& format, const QString& column = {});

// How a text is drawn in its box: only whole lines, each within the box's width. A
// text that does not fit at the layout's size is drawn smaller; a number or code (a
// text without blanks) is never cut, however small it must get; other text keeps at
// least kMinTextScale of its size and ends in "…" when it still does not fit.
struct FittedText {
    QFont font;         // the font to draw with (the layout's, or smaller)
    QStringList lines;  // whole lines, top to bottom
    int lineHeight = 0; // twips from one line's top to the next
    bool shrunk = false;
    bool shortened = false; // text left out (ends in "…")
};
inline constexpr double kMinTextScale = 0.6;
FittedText fitText(const QString& text, const QFont& font, int width, int height);

// Paints one page; the painter's origin is the top left corner of the printable area
// and its unit the twip.
void paintPage(QPainter& painter, const Layout& layout, const ReportData& data, const Page& page);

// The texts a page prints (labels, values and company lines), in drawing order.
QStringList pageTexts(const ReportData& data, const Page& page);

// Paints every page onto a printer or PDF writer whose page layout is already set.
bool paintDocument(QPagedPaintDevice& device, const Layout& layout, const ReportData& data);

// Writes the document to a PDF file, whole or not at all: an earlier file of the name is
// replaced only by a complete document and stays as it was when the save fails. The open
// database's own file is refused by any name. False, with *error the clerk's text saying
// what happened, when the file cannot be written.
bool writePdf(const QString& path, const Layout& layout, const ReportData& data, QString* error = nullptr);

// Every page as an image, whole paper with margins, at `dpi`.
std::vector<QImage> pageImages(const Layout& layout, const ReportData& data, int dpi);

} // namespace printing
