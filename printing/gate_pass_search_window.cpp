/*
 * Form7 finds gate passes of one stock kind and one gate-pass type and prints the chosen one. Its
 * constructor gives SearchWindow the list headings, prompt and report-open setting. setRequest
 * stores the type. The type's text filters every search and goes to the print command. printEntry
 * turns the chosen number and kind into a print command through commandFor.
 */
#include "printing/gate_pass_search_window.h"
#include "ui_gate_pass_search_window.h"

#include "data/values.h"
#include "printing/printing.h"

#include <QLabel>

namespace printing {

Form7::Form7()
    : SearchWindow(Design{{QStringLiteral("NRGP/RGP No"), QStringLiteral("Issued Date"), QStringLiteral("SITE ID"),
                           QStringLiteral("SITE NAME")},
                          QStringLiteral("PLEASE FILL NRGP/RGP NO OR SELECT DATE"),
                          kGatePassReportOpen,
                          {}})
    , ui(std::make_unique<Ui::Form7>())
{
    ui->setupUi(this);
    attachControls(searchControls(*ui));
}

Form7::~Form7() = default;

// The base request is applied first. Without a type, Label2_0 keeps its earlier caption while
// Label4 is emptied.
void Form7::setRequest(const ui::SearchRequest& request)
{
    SearchWindow::setRequest(request);
    m_type = request.type;
    if (m_type)
        ui->Label2_0->setText(ui::passNumberCaption(*m_type));
    ui->Label4->setText(m_type ? ui::passTypeText(*m_type) : QString());
}

QString Form7::typeText() const
{
    return m_type ? ui::passTypeText(*m_type) : QString();
}

// The Enter flag is ignored here. The typed text becomes a number through val::number.
std::vector<search::Entry> Form7::byNumber(search::Kind kind, const QString& typed, bool)
{
    return search::gatePassesByNumber(kind, val::number(typed), typeText());
}

std::vector<search::Entry> Form7::byRange(search::Kind kind, const QDate& from, const QDate& to)
{
    return search::gatePassesByDate(kind, from, to, typeText());
}

QString Form7::notFound(search::Kind kind, bool enter) const
{
    // Only an SRN search run other than by Enter gets the NRGP-only message.
    if (kind == search::Kind::Srn && !enter)
        return QStringLiteral("NRGP No. Not Found");
    return QStringLiteral("NRGP/RGP No. Not Found");
}

int Form7::commandFor(search::Kind kind, bool nrgp, bool approx)
{
    switch (kind) {
    // For example, a fresh RGP pass with a declared value gives 11, and one without gives 2.
    case search::Kind::Fresh: return nrgp ? (approx ? 10 : 1) : (approx ? 11 : 2);
    case search::Kind::Srn: return nrgp ? 3 : 4;
    case search::Kind::Foc: return nrgp ? 5 : 6;
    case search::Kind::None: break;
    }
    return 0;
}

void Form7::printEntry(search::Kind kind, double number)
{
    // With no type set, nothing prints.
    if (!m_type)
        return;
    const bool nrgp = *m_type == ui::PassType::Nrgp;
    const QString type = typeText();
    // Halves go to the even neighbour: 12.5 becomes 12 and 13.5 becomes 14.
    const qint64 whole = search::roundHalfEven(number);
    const bool approx = kind == search::Kind::Fresh && search::hasApproxValue(whole, type);
    const int command = commandFor(kind, nrgp, approx);
    // The fresh NRGP command takes the number as its decimal text.
    const QVariant first = command == 1 ? QVariant(val::plain(number)) : QVariant(whole);
    // The type text fills both the second and third command values.
    printWith(command, {first, type, type});
}

} // namespace printing
