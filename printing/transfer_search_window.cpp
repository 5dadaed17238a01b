#include "printing/transfer_search_window.h"

#include "data/values.h"
#include "printing/printing.h"

namespace printing {

Form16::Form16()
    : SearchWindow(Design{QStringLiteral("Form16"), QStringLiteral("FIND STN NRGP"), 6525, 4230, 60, 30,
                          QStringLiteral("Search the STN For NRGP Gate Pass(s) Whose"), QStringLiteral("STN No. is"),
                          QStringLiteral("OR ISSUED DATE BETWEEN"),
                          {QStringLiteral("STN No"), QStringLiteral("Issued Date"), QStringLiteral("SITE ID"),
                           QStringLiteral("SITE NAME")},
                          600, 2025, 5280, 2010, 60, 2325,
                          QStringLiteral("PLEASE FILL NRGP/RGP NO OR SELECT DATE"), kGatePassReportOpen, {12, 13, 14}})
{
    Label4 = hiddenCaption(1680, 2010);
}

std::vector<search::Entry> Form16::byNumber(search::Kind kind, const QString& typed, bool)
{
    return search::transferNotesByNumber(kind, val::number(typed));
}

std::vector<search::Entry> Form16::byRange(search::Kind kind, const QDate& from, const QDate& to)
{
    return search::transferNotesByDate(kind, from, to);
}

QString Form16::notFound(search::Kind, bool) const
{
    return QStringLiteral("STN No. Not Found");
}

} // namespace printing
