#include "printing/transfer_search_window.h"

#include "data/values.h"
#include "printing/printing.h"
#include "ui/flexgrid.h"
#include "ui/listview.h"
#include "ui/messages.h"

#include <QLabel>
#include <QPointer>

namespace printing {

using ui::tw;

Form16::Form16()
    : SearchWindow(Design{QStringLiteral("Form16"), QStringLiteral("FIND STN NRGP"), 6525, 4230, 60, 30,
                          QStringLiteral("Search the STN For NRGP Gate Pass(s) Whose"), QStringLiteral("STN No. is"),
                          QStringLiteral("OR ISSUED DATE BETWEEN"),
                          {QStringLiteral("STN No"), QStringLiteral("Issued Date"), QStringLiteral("SITE ID"),
                           QStringLiteral("SITE NAME")},
                          600, 2025, 5280, 2010, 60, 2325})
{
    Label4 = new QLabel(this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setGeometry(tw(1680), tw(2010), tw(3075), tw(345));
    Label4->hide();
}

Form16* Form16::open()
{
    // A window that has closed is on its way out: a new one takes its place.
    static QPointer<Form16> w;
    if (!w || !w->isVisible())
        w = new Form16;
    return w;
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

void Form16::print()
{
    if (refuseEmpty(QStringLiteral("PLEASE FILL NRGP/RGP NO OR SELECT DATE")))
        return;
    const search::Kind kind = stockKind();
    if (kind == search::Kind::None)
        return;
    const int row = chosenRow();
    if (row < 0)
        return;
    const qint64 number = search::roundHalfEven(val::number(ListView1->text(row, 0)));
    if (ReportOpenFlag() == QLatin1String("1")) {
        ui::info(kGatePassReportOpen);
        return;
    }
    const int command = kind == search::Kind::Fresh ? 12 : kind == search::Kind::Foc ? 13 : 14;
    PrintDocument(command, {number}, this, kGatePassReportOpen);
}

} // namespace printing
