#include "printing/gate_pass_search_window.h"

#include "data/values.h"
#include "printing/printing.h"
#include "ui/flexgrid.h"
#include "ui/listview.h"
#include "ui/messages.h"

#include <QLabel>
#include <QPointer>

namespace printing {

using ui::tw;

Form7::Form7()
    : SearchWindow(Design{QStringLiteral("Form7"), QStringLiteral("Find NRGP / RGP"), 6555, 4260, 90, 45,
                          QStringLiteral("Search the NRGP / RGP Gate Pass(s) Whose"), QStringLiteral("NRGP No. is"),
                          QStringLiteral("OR ISSUED DATE BETWEEN"),
                          {QStringLiteral("NRGP/RGP No"), QStringLiteral("Issued Date"), QStringLiteral("SITE ID"),
                           QStringLiteral("SITE NAME")},
                          630, 2040, 5310, 2040, 90, 2340})
{
    Label4 = new QLabel(this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setGeometry(tw(1800), tw(2010), tw(3075), tw(345));
    Label4->hide();
}

Form7* Form7::open()
{
    // A window that has closed is on its way out: a new one takes its place.
    static QPointer<Form7> w;
    if (!w || !w->isVisible())
        w = new Form7;
    return w;
}

QString Form7::typeText() const
{
    return Label4->text().trimmed();
}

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
    if (kind == search::Kind::Srn && !enter)
        return QStringLiteral("NRGP No. Not Found");
    return QStringLiteral("NRGP/RGP No. Not Found");
}

int Form7::commandFor(search::Kind kind, bool nrgp, bool approx)
{
    switch (kind) {
    case search::Kind::Fresh:
        return nrgp ? (approx ? 10 : 1) : (approx ? 11 : 2);
    case search::Kind::Srn:
        return nrgp ? 3 : 4;
    case search::Kind::Foc:
        return nrgp ? 5 : 6;
    case search::Kind::None:
        break;
    }
    return 0;
}

void Form7::print()
{
    if (refuseEmpty(QStringLiteral("PLEASE FILL NRGP/RGP NO OR SELECT DATE")))
        return;
    const search::Kind kind = stockKind();
    if (kind == search::Kind::None)
        return;
    const int row = chosenRow();
    if (row < 0)
        return;
    const double number = val::number(ListView1->text(row, 0));
    if (ReportOpenFlag() == QLatin1String("1")) {
        ui::info(kGatePassReportOpen);
        return;
    }
    const QString caption = Label2_0->text().trimmed();
    bool nrgp = false;
    if (caption == QLatin1String("NRGP No."))
        nrgp = true;
    else if (caption != QLatin1String("RGP No."))
        return;

    const QString type = typeText();
    const qint64 whole = search::roundHalfEven(number);
    const bool approx = kind == search::Kind::Fresh && search::hasApproxValue(whole, type);
    const int command = commandFor(kind, nrgp, approx);
    // The fresh NRGP command takes the number as its decimal text.
    const QVariant first = command == 1 ? QVariant(val::plain(number)) : QVariant(whole);
    PrintDocument(command, {first, type, type}, this, kGatePassReportOpen);
}

} // namespace printing
