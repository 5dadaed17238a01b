#include "data/values.h"

#include "data/settings.h"

#include <QLocale>
#include <cmath>

namespace val {

bool isPresent(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return false;
    const QString s = v.toString();
    return s != QLatin1String("null") && s != QLatin1String("NULL") && s != QLatin1String("Null")
        && s != QLatin1String("NUll");
}

QString text(const QVariant& v)
{
    if (!isPresent(v))
        return {};
    if (v.typeId() == QMetaType::Double)
        return plain(v);
    return v.toString();
}

double number(const QString& s)
{
    QString digits;
    bool seenPoint = false, seenDigit = false, seenSign = false;
    for (const QChar c : s) {
        if (c.isSpace())
            continue;
        if (c.isDigit() && c.unicode() < 128) {
            digits += c;
            seenDigit = true;
        } else if (c == QLatin1Char('.') && !seenPoint) {
            digits += c;
            seenPoint = true;
        } else if ((c == QLatin1Char('-') || c == QLatin1Char('+')) && !seenSign && !seenDigit
                   && !seenPoint) {
            digits += c;
            seenSign = true;
        } else {
            break;
        }
    }
    if (!seenDigit)
        return 0.0;
    return digits.toDouble();
}

qint64 whole(const QString& s)
{
    return static_cast<qint64>(std::trunc(number(s)));
}

QString format00(double v)
{
    if (!std::isfinite(v))
        return QStringLiteral("0.00");
    // Round on the decimal text so that 1.005 (stored as 1.00499...) rounds up as typed.
    const QString fixed = QString::number(std::fabs(v), 'f', 9);
    const int point = fixed.indexOf(QLatin1Char('.'));
    QString intPart = fixed.left(point);
    QString frac = fixed.mid(point + 1);
    qint64 cents = intPart.toLongLong() * 100 + frac.left(2).toInt();
    if (frac.at(2).digitValue() >= 5)
        ++cents;
    const bool negative = v < 0 && cents != 0;
    return QStringLiteral("%1%2.%3")
        .arg(negative ? QStringLiteral("-") : QString())
        .arg(cents / 100)
        .arg(cents % 100, 2, 10, QLatin1Char('0'));
}

QString plain(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return {};
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
        const double d = v.toDouble();
        return QString::number(d, 'g', 15);
    }
    return v.toString();
}

QVariant textOrNull(const QString& s)
{
    const QString t = s.trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t);
}

QVariant numberOrNull(const QString& s)
{
    const QString t = s.trimmed();
    return t.isEmpty() ? QVariant() : QVariant(number(t));
}

QVariant wholeOrNull(const QString& s)
{
    const QString t = s.trimmed();
    return t.isEmpty() ? QVariant() : QVariant(whole(t));
}

QString dateFormat()
{
    return settings::dateFormat();
}

QDate parseDate(const QString& shown)
{
    const QString t = shown.trimmed();
    if (t.isEmpty())
        return {};
    QDate d = QDate::fromString(t, dateFormat());
    if (!d.isValid()) {
        // Accept the short forms a clerk types: one-digit day or month, two-digit year.
        QString f = dateFormat();
        f.replace(QStringLiteral("dd"), QStringLiteral("d")).replace(QStringLiteral("MM"), QStringLiteral("M"));
        d = QDate::fromString(t, f);
        if (!d.isValid()) {
            f.replace(QStringLiteral("yyyy"), QStringLiteral("yy"));
            d = QDate::fromString(t, f);
            if (d.isValid() && d.year() < 1950)
                d = d.addYears(100);
        }
    }
    if (!d.isValid())
        d = QDate::fromString(t, Qt::ISODate);
    return d;
}

bool isDate(const QString& shown)
{
    return parseDate(shown).isValid();
}

QString showDate(const QDate& d)
{
    return d.isValid() ? d.toString(dateFormat()) : QString();
}

QString showDate(const QVariant& stored)
{
    if (!isPresent(stored))
        return {};
    if (stored.typeId() == QMetaType::QDate)
        return showDate(stored.toDate());
    const QString s = stored.toString().trimmed();
    const QDate d = QDate::fromString(s.left(10), Qt::ISODate);
    return d.isValid() ? showDate(d) : s;
}

QVariant storeDate(const QString& shown)
{
    const QDate d = parseDate(shown);
    return d.isValid() ? QVariant(d.toString(Qt::ISODate)) : QVariant();
}

QString today()
{
    return showDate(QDate::currentDate());
}

QString timeText(const QTime& t)
{
    return QLocale::c().toString(t, QStringLiteral("hh:mm AP"));
}

QString now()
{
    return timeText(QTime::currentTime());
}

} // namespace val
