/*
 * Builds the company's letterhead lines from the one `aboutus` row: each column is read by
 * position and trimmed, blank parts are dropped before the pieces are joined, so no stray
 * separators remain. CompanyCode keeps the run's code in a function-local static that every caller
 * shares through the returned reference.
 */
#include "data/company.h"

#include "data/sql.h"
#include "data/values.h"

#include <QStringList>

namespace company {

QString& CompanyCode()
{
    static QString code;
    return code;
}

QVariantMap letterheadLines()
{
    const db::Row r = db::firstRow(QStringLiteral(
        "SELECT company_address, city, state, code, country, phone, mobile, fax, company_name FROM aboutus"));
    // A row shorter than nine columns gives "" for each missing position instead of reading past
    // its end.
    auto at = [&](int i) { return r.size() > i ? val::text(r.at(i)).trimmed() : QString(); };
    auto joined = [](const QStringList& parts, const QString& sep) {
        QStringList kept;
        for (const QString& p : parts)
            if (!p.isEmpty())
                kept << p;
        return kept.join(sep);
    };
    const QString address = at(0), city = at(1), state = at(2), code = at(3), country = at(4);
    // Example: city "Pune", state "KA", code "" gives "Pune, KA"; all three blank gives "".
    const QString cityLine = joined({city, joined({state, code}, QStringLiteral(" - "))}, QStringLiteral(", "));
    QStringList phones;
    if (!at(5).isEmpty())
        phones << QStringLiteral("Phone : ") + at(5);
    if (!at(6).isEmpty())
        phones << QStringLiteral("Mobile : ") + at(6);
    if (!at(7).isEmpty())
        phones << QStringLiteral("Fax : ") + at(7);

    QVariantMap m;
    m.insert(kNameLine, at(8));
    m.insert(kAddressLine, joined({address, cityLine, country}, QStringLiteral(", ")));
    m.insert(kPhoneLine, phones.join(QStringLiteral("   ")));
    m.insert(kStreet1, address);
    m.insert(kStreet2, cityLine);
    m.insert(kStreet3, country);
    return m;
}

} // namespace company
