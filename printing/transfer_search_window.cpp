/*
 * Form16 is the search window for transfer notes. Its design gives four list columns, its two
 * messages and the commands 12, 13 and 14 for Fresh, FOC and SRN. Number and date searches go to
 * the search module's transfer-note queries.
 */
#include "printing/transfer_search_window.h"
#include "ui_transfer_search_window.h"

#include "data/values.h"
#include "printing/printing.h"

namespace printing {

Form16::Form16()
    : SearchWindow(Design{{QStringLiteral("STN No"), QStringLiteral("Issued Date"), QStringLiteral("SITE ID"),
                           QStringLiteral("SITE NAME")},
                          QStringLiteral("PLEASE FILL NRGP/RGP NO OR SELECT DATE"),
                          kGatePassReportOpen,
                          {12, 13, 14}})
    , ui(std::make_unique<Ui::Form16>())
{
    ui->setupUi(this);
    attachControls(searchControls(*ui));
}

Form16::~Form16() = default;

void Form16::setRequest(const ui::SearchRequest& request)
{
    SearchWindow::setRequest(request);
    // Label4 shows the pass type when the request has one; otherwise it is cleared.
    ui->Label4->setText(request.type ? ui::passTypeText(*request.type) : QString());
}

std::vector<search::Entry> Form16::byNumber(search::Kind kind, const QString& typed, bool)
{
    // The enter flag is ignored here, so Enter and Find search alike.
    return search::transferNotesByNumber(kind, val::number(typed));
}

std::vector<search::Entry> Form16::byRange(search::Kind kind, const QDate& from, const QDate& to)
{
    return search::transferNotesByDate(kind, from, to);
}

QString Form16::notFound(search::Kind, bool) const
{
    // The same message is used for every stock kind.
    return QStringLiteral("STN No. Not Found");
}

} // namespace printing
