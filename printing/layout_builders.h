#pragma once
// Short-hands for writing the layouts as tables, the pieces that the gate passes and
// the transfer notes share, and the edits that derive a layout from its family's
// base design. Private to the layout files.

#include "printing/report_layout.h"

#include <QStringList>

#include <algorithm>

namespace printing::build {

constexpr TextStyle font(Face f, double pt, bool bold = false, bool underline = false)
{
    return TextStyle{f, pt, bold, underline};
}

// The fonts the documents use.
inline constexpr TextStyle A825 = font(Face::Arial, 8.25);
inline constexpr TextStyle A825B = font(Face::Arial, 8.25, true);
inline constexpr TextStyle A9 = font(Face::Arial, 9);
inline constexpr TextStyle A975B = font(Face::Arial, 9.75, true);
inline constexpr TextStyle A12BU = font(Face::Arial, 12, true, true);
inline constexpr TextStyle A1425BU = font(Face::Arial, 14.25, true, true);
inline constexpr TextStyle A18B = font(Face::Arial, 18, true);
inline constexpr TextStyle A18BU = font(Face::Arial, 18, true, true);
inline constexpr TextStyle A2025BU = font(Face::Arial, 20.25, true, true);
inline constexpr TextStyle U825 = font(Face::ArialUnicode, 8.25);
inline constexpr TextStyle U825B = font(Face::ArialUnicode, 8.25, true);
inline constexpr TextStyle U9 = font(Face::ArialUnicode, 9);
inline constexpr TextStyle U1125B = font(Face::ArialUnicode, 11.25, true);
inline constexpr TextStyle U18BU = font(Face::ArialUnicode, 18, true, true);
inline constexpr TextStyle N975B = font(Face::ArialNarrow, 9.75, true);
inline constexpr TextStyle K1125B = font(Face::ArialBlack, 11.25, true);

constexpr Align L = Align::Left;
constexpr Align C = Align::Centre;
constexpr Align R = Align::Right;

// Colours are written as the designs give them, blue-green-red.
constexpr QRgb bgr(unsigned v)
{
    return qRgb(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

inline Element label(const QString& text, int l, int t, int w, int h, TextStyle f, Align a = L)
{
    Element e;
    e.kind = ElementKind::Label;
    e.text = text;
    e.left = l;
    e.top = t;
    e.width = w;
    e.height = h;
    e.font = f;
    e.align = a;
    return e;
}

inline Element field(const QString& name, int l, int t, int w, int h, TextStyle f, Align a = L,
                     const QString& format = {})
{
    Element e = label(name, l, t, w, h, f, a);
    e.kind = ElementKind::Field;
    e.format = format;
    return e;
}

inline Element company(const QString& key, int l, int t, int w, int h, TextStyle f, Align a = L)
{
    Element e = label(key, l, t, w, h, f, a);
    e.kind = ElementKind::Company;
    return e;
}

// The company's name from its record; `fixedText` when the record has none.
inline Element companyName(const QString& fixedText, int l, int t, int w, int h, TextStyle f, Align a = L)
{
    Element e = company(kCompanyNameLine, l, t, w, h, f, a);
    e.fallback = fixedText;
    return e;
}

inline Element band(unsigned colourBgr, int l, int t, int w, int h)
{
    Element e;
    e.kind = ElementKind::Band;
    e.left = l;
    e.top = t;
    e.width = w;
    e.height = h;
    e.colour = bgr(colourBgr);
    return e;
}

inline Element rule(unsigned colourBgr, int l, int t, int w)
{
    Element e;
    e.kind = ElementKind::Rule;
    e.left = l;
    e.top = t;
    e.width = w;
    e.colour = bgr(colourBgr);
    return e;
}

inline Section section(int height, std::vector<Element> elements)
{
    return Section{height, std::move(elements)};
}

// A layout's frame: its name, command, window caption, report width and margins
// (left, right, top, bottom), with empty sections.
inline Layout layout(const QString& name, int command, const QString& caption, int width, int left, int right, int top,
                     int bottom)
{
    Layout r;
    r.name = name;
    r.command = command;
    r.caption = caption;
    r.width = width;
    r.marginLeft = left;
    r.marginRight = right;
    r.marginTop = top;
    r.marginBottom = bottom;
    return r;
}

// --- Edits that turn a family's base design into one of its members ------------

inline bool isLabel(const Element& e, const QString& text)
{
    return e.kind == ElementKind::Label && e.text == text;
}
inline bool isField(const Element& e, const QString& name)
{
    return e.kind == ElementKind::Field && e.text == name;
}

// Removes every label with one of the texts and every field with one of the names.
inline void removeLabels(Section& s, const QStringList& texts)
{
    std::erase_if(s.elements, [&](const Element& e) { return e.kind == ElementKind::Label && texts.contains(e.text); });
}
inline void removeFields(Section& s, const QStringList& names)
{
    std::erase_if(s.elements, [&](const Element& e) { return e.kind == ElementKind::Field && names.contains(e.text); });
}

// Replaces the first label with the text by another element; false when absent.
inline bool replaceLabel(Section& s, const QString& text, const Element& by)
{
    for (Element& e : s.elements)
        if (isLabel(e, text)) {
            e = by;
            return true;
        }
    return false;
}

// Moves the first label with the text.
inline void moveLabel(Section& s, const QString& text, int left, int top)
{
    for (Element& e : s.elements)
        if (isLabel(e, text)) {
            e.left = left;
            e.top = top;
            return;
        }
}

// Sets the width of every field with the name.
inline void setFieldWidth(Section& s, const QString& name, int width)
{
    for (Element& e : s.elements)
        if (isField(e, name))
            e.width = width;
}

// Shows the declared value `approx` beside `caption` in place of the computed total.
inline void declaredValue(Section& foot, const Element& caption, const Element& value)
{
    removeFields(foot, {QStringLiteral("Aggregate1")});
    replaceLabel(foot, QStringLiteral("TOTAL AMOUNT :"), caption);
    foot.elements.push_back(value);
}
inline Element declaredValueCaption()
{
    return label(QStringLiteral("APPROX DECLARED VALUE :"), 6365, 259, 2736, 240, U825B);
}
inline Element declaredValueField()
{
    return field(QStringLiteral("approx"), 9130, 259, 1440, 240, U825B);
}

// Removes the chalan line; the signature label takes the place given.
inline void dropChalanLine(Section& foot, int signatureLeft, int signatureTop)
{
    removeLabels(foot, {QStringLiteral("CHALAN NO :")});
    removeFields(foot, {QStringLiteral("chalan_no")});
    moveLabel(foot, QStringLiteral("SIGNATURE :"), signatureLeft, signatureTop);
}

// Draws every text of the section that is in `from` in `to` instead.
inline void swapFont(Section& s, TextStyle from, TextStyle to)
{
    for (Element& e : s.elements)
        if (e.kind != ElementKind::Band && e.kind != ElementKind::Rule && e.font.face == from.face
            && e.font.points == from.points && e.font.bold == from.bold && e.font.underline == from.underline)
            e.font = to;
}

// Draws the body of the document in Arial where its design uses Arial Unicode MS
// 8.25 (plain and bold).
inline void bodyInArial(Layout& r)
{
    for (Section* s : {&r.groupHeader, &r.line, &r.groupFooter, &r.reportFooter}) {
        swapFont(*s, U825, A825);
        swapFont(*s, U825B, A825B);
    }
}

// --- Pieces the gate passes and the transfer notes share -------------------------

// The foot: the total, the requisition and transport details, the chalan line and
// the despatch line. The transfer notes set the chalan line and the despatch line a
// little higher and wider.
inline Section transportFoot(bool transferNote)
{
    Section s = section(transferNote ? 2803 : 2809,
                        {
                            label(QStringLiteral("TOTAL AMOUNT :"), 7229, 201, 1814, 240, U825B),
                            field(QStringLiteral("Aggregate1"), 9072, 202, 1440, 240, U825B),
                            field(QStringLiteral("req_no"), 8870, 605, 1605, 240, U825),
                            label(QStringLiteral("REQUESTED BY :"), 86, 634, 1412, 240, U825),
                            label(QStringLiteral("REQ. DATE :"), 3485, 634, 1305, 240, U825),
                            field(QStringLiteral("req_date"), 5102, 634, 1440, 240, U825),
                            label(QStringLiteral("REQ. NO :"), 7344, 634, 1434, 240, U825),
                            field(QStringLiteral("requested_by"), 1555, 662, 1440, 240, U825),
                            field(QStringLiteral("Driver_name"), 5098, 950, 1670, 519, U825),
                            label(QStringLiteral("TRANSPOTER :"), 7344, 950, 1478, 240, U825),
                            field(QStringLiteral("transporter"), 8870, 950, 1670, 519, U825),
                            field(QStringLiteral("vehicle_no"), 1555, 979, 1584, 240, U825),
                            label(QStringLiteral("DRIVER NAME :"), 3485, 979, 1325, 240, U825),
                            label(QStringLiteral("VEHICLE NO :"), 86, 980, 1290, 240, U825),
                            field(QStringLiteral("vehicle_type"), 1555, 1412, 1575, 431, U825),
                            label(QStringLiteral("MAT ISSUED BY :"), 3485, 1440, 1411, 240, U825),
                            label(QStringLiteral("VEHICLE TYPE :"), 86, 1441, 1290, 240, U825),
                            label(QStringLiteral("REMARKS :"), 7344, 1469, 1305, 240, U825),
                            field(QStringLiteral("remarks"), 8870, 1469, 1670, 519, U825),
                            field(QStringLiteral("mat_issued_by"), 5131, 1470, 1665, 525, U825),
                            field(QStringLiteral("no_of_boxes"), 1584, 1958, 1440, 346, U825),
                            label(QStringLiteral("NO OF PIECES :"), 87, 1987, 1440, 240, U825),
                            label(QStringLiteral("FORM INFO :"), 3516, 1989, 1290, 240, U825),
                            field(QStringLiteral("form_info"), 5126, 2016, 1700, 288, U825),
                            label(QStringLiteral("SIGNATURE :"), 7344, 2455, 1305, 240, U825),
                        });
    auto& e = s.elements;
    if (transferNote) {
        e.push_back(label(QStringLiteral("CHALAN NO :"), 7344, 1991, 1305, 240, U825));
        e.push_back(field(QStringLiteral("chalan_no"), 8870, 2045, 1757, 240, U825));
        e.push_back(label(QStringLiteral("DESPATCHED IN MY PRESENCE AS IDENTIFIED BY ME"), 0, 2563, 5501, 240, U825B));
    } else {
        e.push_back(label(QStringLiteral("CHALAN NO :"), 7344, 2020, 1305, 240, U825));
        e.push_back(field(QStringLiteral("chalan_no"), 8870, 2016, 1757, 288, U825));
        e.push_back(label(QStringLiteral("DESPATCHED IN MY PRESENCE AS IDENTIFIED BY ME"), 7, 2569, 5350, 240, U825B));
    }
    return s;
}

// The block of signatures at the end of the document: 2057 high on the fresh RGP,
// 1900 high, with its labels 157 to 162 twips higher, on the other gate passes and
// the transfer notes.
inline Section signatureBlock(bool tall)
{
    struct Sign {
        const char* text;
        int left, width, height;
        TextStyle font;
        int tallTop, shortTop;
    };
    static constexpr Sign signs[] = {
        {"Authorised By :", 1662, 1305, 240, U825, 715, 553},
        {"Received :", 4375, 885, 285, U825, 715, 553},
        {"Checked By :", 55, 1305, 240, U825, 717, 560},
        {"......................", 5373, 1380, 240, U825B, 765, 608},
        {"Units in ok condition along with packing with copy of :", 6767, 3930, 240, U825, 771, 614},
        {"NRGP :", 4493, 645, 240, U825, 992, 835},
        {"SIGNATURE :", 55, 1305, 240, U825, 1542, 1385},
        {"SIGNATURE :", 1717, 1305, 240, U825, 1542, 1385},
        {"Received By :", 3543, 1305, 240, U825, 1542, 1385},
        {"Name / Sig: :", 5923, 1305, 240, U825, 1542, 1385},
        {"Mobile / No. :", 8861, 1305, 240, U825, 1544, 1387},
        {"Date :", 5923, 1305, 240, U825, 1817, 1660},
    };
    Section s{tall ? 2057 : 1900, {}};
    for (const Sign& g : signs)
        s.elements.push_back(
            label(QString::fromLatin1(g.text), g.left, tall ? g.tallTop : g.shortTop, g.width, g.height, g.font));
    return s;
}

// The SRN and FOC item columns: "UOM", "QUANTITY", "VALUE" and "TOTAL" after the
// description, in place of the fresh columns. The FOC lines print their price and
// amount; the SRN lines carry no values and print 0.
inline void stockColumns(Layout& r, bool foc, int headingTop, int totalLeft)
{
    removeLabels(r.groupHeader,
                 {QStringLiteral("UOM"), QStringLiteral("QTY(R)"), QStringLiteral("QTY(I)"), QStringLiteral("VALUE"),
                  QStringLiteral("TOTAL")});
    auto& h = r.groupHeader.elements;
    h.push_back(label(QStringLiteral("UOM"), 6184, headingTop, 447, 270, N975B));
    h.push_back(label(QStringLiteral("QUANTITY"), foc ? 7017 : 7072, headingTop, 915, 270, N975B));
    h.push_back(label(QStringLiteral("VALUE"), 8582, headingTop, 750, 270, N975B, R));
    h.push_back(label(QStringLiteral("TOTAL"), totalLeft, headingTop, 750, 270, N975B, R));

    r.line.elements = {
        field(QStringLiteral("item_code"), 58, 0, 2073, 605, A825),
        field(QStringLiteral("item_descreption"), 2275, 0, 3708, 547, A825),
        field(QStringLiteral("uom"), 6019, 0, 777, 240, A825, C),
    };
    if (foc) {
        r.line.elements.push_back(field(QStringLiteral("qty"), 6912, 29, 1125, 240, U9, C));
        r.line.elements.push_back(field(QStringLiteral("price"), 8177, 0, 1155, 240, A825, R));
        r.line.elements.push_back(field(QStringLiteral("amount"), 9389, 0, 1181, 240, A825, R));
    } else {
        r.line.elements.push_back(field(QStringLiteral("qty"), 7027, 29, 1005, 240, U9, C));
        r.line.elements.push_back(label(QStringLiteral("0"), 8155, 29, 1177, 240, A825, R));
        r.line.elements.push_back(label(QStringLiteral("0"), 9504, 29, 1009, 240, A825, R));
    }
}

} // namespace printing::build
