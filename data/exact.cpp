#include "data/exact.h"

#include "data/values.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace exact {
namespace {

constexpr qint64 kScale = 1'000'000;
static_assert(Dec::kDigits == 6, "kScale follows kDigits");

// |value| / divisor rounded half away from zero, with value's sign.
__int128 divideRounded(__int128 value, __int128 divisor)
{
    if (divisor == 0)
        return 0;
    const bool negative = (value < 0) != (divisor < 0);
    const __int128 a = value < 0 ? -value : value;
    const __int128 b = divisor < 0 ? -divisor : divisor;
    __int128 q = a / b;
    if ((a % b) * 2 >= b)
        ++q;
    return negative ? -q : q;
}

__int128 pow10(int n)
{
    __int128 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

QString wholeText(__int128 v)
{
    if (v == 0)
        return QStringLiteral("0");
    QString s;
    while (v > 0) {
        s.prepend(QChar(u'0' + static_cast<int>(v % 10)));
        v /= 10;
    }
    return s;
}

} // namespace

Dec Dec::fromUnits(qint64 millionths)
{
    return raw(millionths);
}

Dec Dec::fromDouble(double v)
{
    if (!std::isfinite(v))
        return {};
    if (std::fabs(v) < 1e9)
        return raw(std::llround(v * static_cast<double>(kScale)));
    // Large figures: read the shortest text that gives the double back, as typed.
    return parse(QString::number(v, 'g', QLocale::FloatingPointShortest)).value_or(Dec());
}

Dec Dec::fromVariant(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: return fromDouble(v.toDouble());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: return raw(static_cast<__int128>(v.toLongLong()) * kScale);
    default: return parse(v.toString()).value_or(Dec());
    }
}

std::optional<Dec> Dec::parse(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^([+-]?)(\\d*)(?:\\.(\\d*))?(?:[eE]([+-]?\\d+))?$"));
    const QRegularExpressionMatch m = form.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const QString intDigits = m.captured(2);
    const QString fracDigits = m.captured(3);
    if (intDigits.isEmpty() && fracDigits.isEmpty())
        return std::nullopt;
    bool expOk = true;
    const qint64 exponent = m.captured(4).isEmpty() ? 0 : m.captured(4).toLongLong(&expOk);

    QString digits = intDigits + fracDigits;
    while (!digits.isEmpty() && digits.at(0) == u'0')
        digits.remove(0, 1);
    if (digits.isEmpty())
        return Dec();
    if (!expOk || exponent > 60)
        return std::nullopt;
    if (exponent < -60)
        return Dec();

    // Place the decimal point after `point` digits of `digits`.
    const qint64 point = intDigits.size() - (intDigits.size() + fracDigits.size() - digits.size()) + exponent;
    QString whole, fraction;
    if (point <= 0) {
        fraction = QString(static_cast<int>(-point), u'0') + digits;
    } else if (point >= digits.size()) {
        whole = digits + QString(static_cast<int>(point - digits.size()), u'0');
    } else {
        whole = digits.left(point);
        fraction = digits.mid(point);
    }
    if (whole.size() > 30)
        return std::nullopt;

    __int128 units = 0;
    for (const QChar c : whole)
        units = units * 10 + (c.unicode() - u'0');
    units *= kScale;
    const QString kept = (fraction + QString(kDigits, u'0')).left(kDigits);
    __int128 part = 0;
    for (const QChar c : kept)
        part = part * 10 + (c.unicode() - u'0');
    units += part;
    if (fraction.size() > kDigits && fraction.at(kDigits).unicode() >= u'5')
        ++units;
    return raw(m.captured(1) == QLatin1String("-") ? -units : units);
}

Dec Dec::fromTyped(const QString& text)
{
    if (val::amount(text))
        if (const std::optional<Dec> d = parse(text))
            return *d;
    return fromDouble(val::typedAmount(text));
}

Quantity quantity(const QString& typed)
{
    Quantity q;
    const QString t = typed.trimmed();
    if (t.isEmpty())
        return q;
    const std::optional<double> d = val::amount(t);
    if (!d) {
        q.fault = Quantity::NotNumber;
        return q;
    }
    if (!val::withinAmountLimit(*d)) {
        q.fault = *d < 0 ? Quantity::Negative : Quantity::TooLarge;
        return q;
    }
    q.value = Dec::parse(t).value_or(Dec::fromDouble(*d));
    q.fault = q.value.isZero() ? Quantity::Zero : q.value.isNegative() ? Quantity::Negative : Quantity::None;
    return q;
}

QString lineValue00(const QString& qty, const QString& price)
{
    return Dec::fromTyped(qty).times(Dec::fromTyped(price)).text00();
}

double Dec::toDouble() const
{
    constexpr __int128 exactLimit = static_cast<__int128>(1) << 53;
    if (units_ > -exactLimit && units_ < exactLimit)
        return static_cast<double>(static_cast<qint64>(units_)) / static_cast<double>(kScale);
    return text().toDouble();
}

QString Dec::text() const
{
    const __int128 a = units_ < 0 ? -units_ : units_;
    QString s = wholeText(a / kScale);
    const qint64 frac = static_cast<qint64>(a % kScale);
    if (frac != 0) {
        QString f = QString::number(frac).rightJustified(kDigits, u'0');
        while (f.endsWith(u'0'))
            f.chop(1);
        s += u'.' + f;
    }
    return units_ < 0 ? u'-' + s : s;
}

QString Dec::text00() const
{
    const __int128 cents = divideRounded(units_, kScale / 100);
    const __int128 a = cents < 0 ? -cents : cents;
    const QString s = wholeText(a / 100) + u'.' + QString::number(static_cast<int>(a % 100)).rightJustified(2, u'0');
    return cents < 0 ? u'-' + s : s;
}

Dec Dec::times(Dec o) const
{
    return raw(divideRounded(units_ * o.units_, kScale));
}

Dec Dec::dividedBy(Dec o) const
{
    return raw(divideRounded(units_ * kScale, o.units_));
}

Dec Dec::rounded(int digits) const
{
    if (digits >= kDigits)
        return *this;
    const __int128 step = pow10(kDigits - std::max(digits, 0));
    return raw(divideRounded(units_, step) * step);
}

QString sqlRound(const QString& expression)
{
    return QStringLiteral("ROUND(%1, %2)").arg(expression).arg(Dec::kDigits);
}

QString sqlSum(const QString& expression)
{
    return QStringLiteral("(SUM(ROUND((%1) * %2)) / %2.0)").arg(expression).arg(kScale);
}

} // namespace exact
