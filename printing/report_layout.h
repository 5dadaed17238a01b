#pragma once
// A printed document's page design as data: sections of labels, fields, bands and
// rules placed in twips (1440 to the inch), the way the fourteen documents are drawn.
// The painter (report_painter.h) fills them from a command's grouped result.

#include "data/company.h"

#include <QFont>
#include <QRgb>
#include <QString>
#include <vector>

namespace printing {

// The faces the documents were designed in, drawn with metric-compatible free fonts.
enum class Face { Arial, ArialUnicode, ArialNarrow, ArialBlack };

struct TextStyle {
    Face face = Face::Arial;
    double points = 8.25;
    bool bold = false;
    bool underline = false;
};

enum class ElementKind {
    Label,   // fixed text
    Field,   // value of a column of the group or the line, with an optional format
    Company, // one of the company's own lines (name, address, ...) from its record
    Band,    // filled rectangle, column headings stand on it
    Rule,    // horizontal line
};

enum class Align { Left, Centre, Right };

struct Element {
    ElementKind kind = ElementKind::Label;
    QString text;     // label text, field (column) name or company line key
    QString format;   // "0.00", "dd/MM/yyyy", ... (fields only)
    QString fallback; // company lines: printed when the record leaves the line empty
    int left = 0, top = 0, width = 0, height = 0;
    TextStyle font;
    Align align = Align::Left;
    QRgb colour = 0; // bands and rules
};

struct Section {
    int height = 0; // 0: empty, takes no room
    std::vector<Element> elements;
};

struct Layout {
    QString name;    // "DataReport21"
    int command = 0; // the command that fills it (1..14)
    QString caption; // title of the report window
    int width = 0;   // report width in twips
    int marginLeft = 0, marginRight = 0, marginTop = 0, marginBottom = 0;
    Section reportHeader, pageHeader, groupHeader, line, groupFooter, pageFooter, reportFooter;
};

// The layout that command `command` (1..14) prints on; nullptr for another number.
const Layout* layoutForCommand(int command);
// All fourteen, in command order.
const std::vector<Layout>& layouts();

// The font to draw a text style with, sized in twips (a painter scaled to twips draws it
// at its point size).
QFont fontFor(const TextStyle& style);

// Company lines the layouts print (keys of ElementKind::Company).
inline const QString kCompanyNameLine = company::kNameLine;
inline const QString kCompanyAddressLine = company::kAddressLine;
inline const QString kCompanyPhoneLine = company::kPhoneLine;
inline const QString kCompanyStreet1 = company::kStreet1;
inline const QString kCompanyStreet2 = company::kStreet2;
inline const QString kCompanyStreet3 = company::kStreet3;

} // namespace printing
