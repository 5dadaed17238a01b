#pragma once
// Short-hands for writing the layouts as tables, and the edits that derive a layout
// from its family's base design. Private to the layout files.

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
    e.left = l; e.top = t; e.width = w; e.height = h;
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

inline Element band(unsigned colourBgr, int l, int t, int w, int h)
{
    Element e;
    e.kind = ElementKind::Band;
    e.left = l; e.top = t; e.width = w; e.height = h;
    e.colour = bgr(colourBgr);
    return e;
}

inline Element rule(unsigned colourBgr, int l, int t, int w)
{
    Element e;
    e.kind = ElementKind::Rule;
    e.left = l; e.top = t; e.width = w;
    e.colour = bgr(colourBgr);
    return e;
}

inline Section section(int height, std::vector<Element> elements)
{
    return Section{height, std::move(elements)};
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
    std::erase_if(s.elements, [&](const Element& e) {
        return e.kind == ElementKind::Label && texts.contains(e.text);
    });
}
inline void removeFields(Section& s, const QStringList& names)
{
    std::erase_if(s.elements, [&](const Element& e) {
        return e.kind == ElementKind::Field && names.contains(e.text);
    });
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

// Draws every text of the section that is in `from` in `to` instead.
inline void swapFont(Section& s, TextStyle from, TextStyle to)
{
    for (Element& e : s.elements)
        if (e.kind != ElementKind::Band && e.kind != ElementKind::Rule && e.font.face == from.face
            && e.font.points == from.points && e.font.bold == from.bold
            && e.font.underline == from.underline)
            e.font = to;
}

// Moves every element of the section up by `by` twips (not above the section's top).
inline void raise(Section& s, int by)
{
    for (Element& e : s.elements)
        e.top = std::max(0, e.top - by);
}

} // namespace printing::build
