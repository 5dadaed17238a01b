#include "printing/report_painter.h"

#include "data/database.h"
#include "data/values.h"
#include "ui/shared_messages.h"

#include <QBuffer>
#include <QDate>
#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cerrno>
#include <cmath>

namespace printing {
namespace {

constexpr int kTwipsPerInch = 1440;

// Columns that hold dates (stored as ISO text).
bool isDateColumn(const QString& column)
{
    static const QStringList dates = {QStringLiteral("issued_date"), QStringLiteral("req_date"),
                                      QStringLiteral("invoice_date"), QStringLiteral("rdate"),
                                      QStringLiteral("order_date")};
    return dates.contains(column.toLower());
}

QDate asDate(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return QDate::fromString(v.toString().trimmed().left(10), Qt::ISODate);
}

bool asNumber(const QVariant& v, double* out)
{
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    if (ok)
        *out = d;
    return ok;
}

int alignFlags(Align a)
{
    switch (a) {
    case Align::Centre: return Qt::AlignHCenter;
    case Align::Right: return Qt::AlignRight;
    case Align::Left: break;
    }
    return Qt::AlignLeft;
}

QString elementText(const Element& e, const ReportData& data, const Placed& at)
{
    switch (e.kind) {
    case ElementKind::Label: return e.text;
    case ElementKind::Company: {
        const QString line = data.company.value(e.text).toString();
        return line.isEmpty() ? e.fallback : line;
    }
    case ElementKind::Field: {
        const QString key = e.text.toLower();
        if (at.group < 0)
            return {};
        const ReportGroup& g = data.groups.at(std::size_t(at.group));
        const QVariant v = at.line >= 0 ? g.lines.at(std::size_t(at.line)).value(key) : g.fields.value(key);
        return formatValue(v, e.format, key);
    }
    case ElementKind::Band:
    case ElementKind::Rule: break;
    }
    return {};
}

void paintSection(QPainter& p, const ReportData& data, const Placed& at)
{
    for (const Element& e : at.section->elements) {
        const QRect box(e.left, at.top + e.top, e.width, e.height);
        if (e.kind == ElementKind::Band) {
            p.fillRect(box, QColor(e.colour));
            continue;
        }
        if (e.kind == ElementKind::Rule) {
            p.setPen(QPen(QColor(e.colour), 15));
            p.drawLine(box.left(), box.top(), box.left() + e.width, box.top());
            continue;
        }
        const QString text = elementText(e, data, at);
        if (text.isEmpty())
            continue;
        // Whole lines only, shrunk rather than cut (fitText).
        const FittedText fit = fitText(text, fontFor(e.font), box.width(), box.height());
        p.save();
        p.setFont(fit.font);
        p.setPen(Qt::black);
        int top = box.top();
        for (const QString& line : fit.lines) {
            p.drawText(QRect(box.left(), top, box.width(), fit.lineHeight),
                       alignFlags(e.align) | Qt::AlignTop | Qt::TextSingleLine, line);
            top += fit.lineHeight;
        }
        p.restore();
    }
}

QFont scaled(const QFont& font, double scale)
{
    QFont f = font;
    f.setPixelSize(std::max(1, int(std::floor(font.pixelSize() * scale))));
    return f;
}

// The text broken into lines no wider than `width` at word boundaries (anywhere, when
// `anywhere`); a line break in the text starts a new line.
QStringList wrapLines(const QString& text, const QFont& font, int width, bool anywhere)
{
    QStringList lines;
    QTextOption option;
    option.setWrapMode(anywhere ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::WordWrap);
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            lines << paragraph.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
    }
    return lines;
}

bool linesFit(const QStringList& lines, const QFont& font, int width, int maxLines)
{
    if (lines.size() > maxLines)
        return false;
    const QFontMetricsF m(font);
    for (const QString& l : lines)
        if (m.horizontalAdvance(l) > width)
            return false;
    return true;
}

} // namespace

FittedText fitText(const QString& text, const QFont& font, int width, int height)
{
    FittedText fit;
    fit.font = font;
    fit.lineHeight = QFontMetrics(font).height();
    if (text.isEmpty() || width <= 0)
        return fit;
    const bool code = !text.contains(QRegularExpression(QStringLiteral("\\s")));

    // The layout's size when everything fits, else the largest smaller size that does,
    // in steps of 1% of the size. A box lower than one line still shows one whole line.
    const int full = std::max(1, font.pixelSize());
    const int step = std::max(1, full / 100);
    for (int px = full; px >= 1; px -= step) {
        if (!code && px < full * kMinTextScale)
            break;
        const QFont f = scaled(font, double(px) / full);
        const int lineHeight = QFontMetrics(f).height();
        const QStringList lines = code ? QStringList{text} : wrapLines(text, f, width, false);
        if (linesFit(lines, f, width, std::max(1, height / std::max(1, lineHeight)))) {
            fit.font = f;
            fit.lineHeight = lineHeight;
            fit.lines = lines;
            fit.shrunk = px != full;
            return fit;
        }
    }
    if (code) {
        // Narrower than one letter at the smallest size: still whole.
        fit.font = scaled(font, 1.0 / full);
        fit.lineHeight = QFontMetrics(fit.font).height();
        fit.lines = QStringList{text};
        fit.shrunk = true;
        return fit;
    }

    // Ordinary text that does not fit even at the smallest size: as many whole lines
    // as the box holds, the last one ending in "…".
    fit.font = scaled(font, kMinTextScale);
    fit.lineHeight = QFontMetrics(fit.font).height();
    fit.shrunk = true;
    const int lines = std::max(1, height / std::max(1, fit.lineHeight));
    const QStringList wrapped = wrapLines(text, fit.font, width, true);
    if (wrapped.size() <= lines) {
        fit.lines = wrapped; // whole, a long word broken where it had to be
        return fit;
    }
    fit.shortened = true;
    fit.lines = wrapped.mid(0, lines - 1);
    const QString rest = wrapped.mid(lines - 1).join(QLatin1Char(' '));
    // `rest` spans two lines or more, so it is always shortened.
    fit.lines << QFontMetrics(fit.font).elidedText(rest, Qt::ElideRight, width);
    return fit;
}

QPageLayout pageLayoutFor(const Layout& layout)
{
    // Margins in points (20 twips each), paper A4 portrait.
    const QMarginsF margins(layout.marginLeft / 20.0, layout.marginTop / 20.0, layout.marginRight / 20.0,
                            layout.marginBottom / 20.0);
    QPageLayout pl(QPageSize(QPageSize::A4), QPageLayout::Portrait, margins, QPageLayout::Point);
    pl.setMode(QPageLayout::StandardMode);
    return pl;
}

int printableHeight(const Layout& layout)
{
    const QSizeF paper = QPageSize(QPageSize::A4).size(QPageSize::Point);
    return qRound(paper.height() * 20) - layout.marginTop - layout.marginBottom;
}

std::vector<Page> paginate(const Layout& layout, const ReportData& data)
{
    const int height = printableHeight(layout);
    const int bodyTop = layout.pageHeader.height;
    const int bodyBottom = height - layout.pageFooter.height;

    std::vector<Page> pages(1);
    int y = bodyTop;
    bool pageHasBody = false;
    int lastGroup = -1;

    auto place = [&](const Section& s, int group, int line) {
        if (s.height <= 0)
            return;
        if (y + s.height > bodyBottom && pageHasBody) {
            pages.emplace_back();
            y = bodyTop;
            pageHasBody = false;
        }
        pages.back().items.push_back({&s, y, group, line});
        y += s.height;
        pageHasBody = true;
        if (group >= 0)
            lastGroup = group;
    };

    place(layout.reportHeader, data.groups.empty() ? -1 : 0, -1);
    for (int g = 0; g < int(data.groups.size()); ++g) {
        place(layout.groupHeader, g, -1);
        for (int l = 0; l < int(data.groups[std::size_t(g)].lines.size()); ++l)
            place(layout.line, g, l);
        place(layout.groupFooter, g, -1);
    }
    place(layout.reportFooter, lastGroup, -1);

    // Page header and footer on every page, showing the values of the page's document.
    for (Page& page : pages) {
        int group = lastGroup;
        for (const Placed& p : page.items)
            if (p.group >= 0) {
                group = p.group;
                break;
            }
        if (layout.pageHeader.height > 0)
            page.items.insert(page.items.begin(), Placed{&layout.pageHeader, 0, group, -1});
        if (layout.pageFooter.height > 0)
            page.items.push_back(Placed{&layout.pageFooter, bodyBottom, group, -1});
    }
    return pages;
}

QString formatValue(const QVariant& value, const QString& format, const QString& column)
{
    if (!value.isValid() || value.isNull())
        return {};
    if (format == QLatin1String("0.00")) {
        double d = 0;
        if (val::holdsNumber(value) || asNumber(value, &d))
            return val::format00(val::holdsNumber(value) ? value.toDouble() : d);
        return value.toString();
    }
    if (!format.isEmpty()) {
        const QDate d = asDate(value);
        return d.isValid() ? d.toString(format) : value.toString();
    }
    if (isDateColumn(column)) {
        const QDate d = asDate(value);
        if (d.isValid())
            return val::showDate(d);
    }
    if (val::holdsNumber(value))
        return val::plain(value);
    return value.toString();
}

QStringList pageTexts(const ReportData& data, const Page& page)
{
    QStringList texts;
    for (const Placed& at : page.items)
        for (const Element& e : at.section->elements) {
            const QString text = elementText(e, data, at);
            if (!text.isEmpty())
                texts << text;
        }
    return texts;
}

void paintPage(QPainter& painter, const Layout&, const ReportData& data, const Page& page)
{
    for (const Placed& at : page.items)
        paintSection(painter, data, at);
}

bool paintDocument(QPagedPaintDevice& device, const Layout& layout, const ReportData& data)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The painter starts at the printable area's corner; draw in twips.
    const double scale = double(device.logicalDpiX()) / kTwipsPerInch;
    const std::vector<Page> pages = paginate(layout, data);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i > 0 && !device.newPage())
            return false;
        painter.save();
        painter.scale(scale, double(device.logicalDpiY()) / kTwipsPerInch);
        paintPage(painter, layout, data, pages[i]);
        painter.restore();
    }
    return painter.end();
}

bool writePdf(const QString& path, const Layout& layout, const ReportData& data, QString* error)
{
    const QString what = QStringLiteral("PDF file");
    auto fail = [&](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    // A save replaces the file of its name: never the open database, by whatever name.
    if (db::isDatabaseFile(path))
        return fail(ui::msg::notOverDatabase(what, path));
    // The document is made in memory, then written beside its place under a name of its
    // own and renamed into place only when every byte is on the disk: a failed save leaves
    // an earlier file of the name as it was. In a folder where the clerk may change that
    // file but make none beside it, the file is written over in place (a failure part way
    // then leaves it part-written, as any save in place would).
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setResolution(1200);
        writer.setTitle(layout.caption);
        writer.setCreator(QStringLiteral("QUARVEL"));
        if (!writer.setPageLayout(pageLayoutFor(layout)) || !paintDocument(writer, layout, data))
            return fail(ui::msg::fileNotWritten(what, path, QStringLiteral("the document could not be drawn")));
    }
    QSaveFile file(path);
    file.setDirectWriteFallback(true);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return fail(ui::msg::fileNotWritten(what, path, ui::msg::writeFailureReason(errno)));
    const QByteArray& bytes = pdf.data();
    errno = 0;
    const bool written = file.write(bytes) == bytes.size();
    int why = errno;
    if (written) {
        errno = 0;
        if (file.commit())
            return true;
        why = errno;
    } else {
        file.cancelWriting();
    }
    return fail(ui::msg::fileNotWritten(what, path, ui::msg::writeFailureReason(why)));
}

std::vector<QImage> pageImages(const Layout& layout, const ReportData& data, int dpi)
{
    const QSizeF paper = QPageSize(QPageSize::A4).size(QPageSize::Inch);
    const QSize size(qRound(paper.width() * dpi), qRound(paper.height() * dpi));
    const double scale = double(dpi) / kTwipsPerInch;
    std::vector<QImage> out;
    for (const Page& page : paginate(layout, data)) {
        QImage img(size, QImage::Format_RGB32);
        img.setDotsPerMeterX(qRound(dpi / 0.0254));
        img.setDotsPerMeterY(qRound(dpi / 0.0254));
        img.fill(Qt::white);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.scale(scale, scale);
        p.translate(layout.marginLeft, layout.marginTop);
        paintPage(p, layout, data, page);
        p.end();
        out.push_back(std::move(img));
    }
    return out;
}

} // namespace printing
