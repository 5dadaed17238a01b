/*
 * Dec keeps a decimal as an __int128 count of millionths. Text is first read into Written, which
 * keeps every digit with its sign and scale, and roundedUnits turns that into millionths with a
 * single rounding. lineValue multiplies two Written figures digit by digit, so the product is
 * exact before its one rounding to the cent. text and text00 format straight from the units, and
 * sqlRound and sqlSum build SQL at the same scale.
 */
#include "data/exact.h"

#include "data/values.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <vector>

namespace exact {
namespace {

constexpr qint64 kScale = 1'000'000;
static_assert(Dec::kDigits == 6, "kScale follows kDigits");

// |value| / divisor rounded half away from zero, with value's sign.
__int128 divideRounded(__int128 value, __int128 divisor)
{
    // A zero divisor gives 0; this is how dividedBy returns zero.
    if (divisor == 0)
        return 0;
    const bool negative = (value < 0) != (divisor < 0);
    const __int128 a = value < 0 ? -value : value;
    const __int128 b = divisor < 0 ? -divisor : divisor;
    __int128 q = a / b;
    // Halves go away from zero: 25/10 gives q 2 with remainder 5, and 10 >= 10 makes it 3; -25/10
    // gives -3.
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

// Only the magnitude is written: text and text00 pass the absolute value and add the sign
// themselves.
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

// A decimal as written, every digit kept: its digits without the point, most significant
// first and without leading zeros (none for 0), and how many of them stand after the point
// (below 0: that many zeros follow them).
struct Written {
    bool negative = false;
    std::vector<int> digits;
    qint64 scale = 0;
};

// Whole digits a Dec holds: what Dec::parse() reads.
constexpr qint64 kWholeDigits = 30;

// Text of Dec::parse()'s form read without rounding; nullopt where parse() gives none.
std::optional<Written> written(const QString& text)
{
    // The groups are sign, whole digits, fraction digits and exponent; both digit groups may match
    // empty, which the check below refuses.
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

    Written w;
    // Leading zeros of the joined digits are skipped; trailing zeros are kept and counted by
    // scale.
    for (const QChar c : intDigits + fracDigits)
        if (!w.digits.empty() || c != u'0')
            w.digits.push_back(c.unicode() - u'0');
    // An all-zero figure is 0 whatever its exponent, so "0e999" is 0 rather than refused.
    if (w.digits.empty())
        return Written();
    if (!expOk || exponent > 60)
        return std::nullopt;
    if (exponent < -60)
        return Written();
    w.negative = m.captured(1) == QLatin1String("-");
    // Example: "12.50e1" gives digits 1,2,5,0 and scale 2 - 1 = 1, which is 125.0.
    w.scale = fracDigits.size() - exponent;
    if (qint64(w.digits.size()) - w.scale > kWholeDigits)
        return std::nullopt;
    return w;
}

Written writtenOf(Dec d)
{
    // A Dec whose whole part is past 30 digits is not read back by written() and counts as 0.
    return written(d.text()).value_or(Written());
}

// A figure as val::typedAmount() reads it, every digit kept.
Written typedFigure(const QString& text)
{
    // Text that val::amount accepts is read whole. Other text is read from val::numberText's
    // result, and falls back to fromTyped's rounded value when even that does not fit the form.
    const QString t = val::amount(text) ? text.trimmed() : val::numberText(text);
    if (t.isEmpty())
        return {};
    if (const std::optional<Written> w = written(t))
        return *w;
    return writtenOf(Dec::fromTyped(text));
}

// The exact product, digit by digit.
Written product(const Written& a, const Written& b)
{
    if (a.digits.empty() || b.digits.empty())
        return {};
    std::vector<int> p(a.digits.size() + b.digits.size(), 0);
    for (std::size_t i = a.digits.size(); i-- > 0;) {
        int carry = 0;
        for (std::size_t j = b.digits.size(); j-- > 0;) {
            // Digit i times digit j lands at position i+j+1, and the carry moves left; p has room
            // for every digit of the product.
            const int v = p[i + j + 1] + a.digits[i] * b.digits[j] + carry;
            p[i + j + 1] = v % 10;
            carry = v / 10;
        }
        p[i] += carry;
    }
    Written w;
    w.negative = a.negative != b.negative;
    // Scales add: 1.2 (scale 1) times 0.34 (scale 2) is 0.408 (scale 3).
    w.scale = a.scale + b.scale;
    const auto first = std::find_if(p.begin(), p.end(), [](int d) { return d != 0; });
    w.digits.assign(first, p.end());
    return w;
}

// The figure rounded once to `places` decimals (0..Dec::kDigits), halves away from zero,
// in millionths; nullopt when its whole part is beyond what a Dec holds.
std::optional<__int128> roundedUnits(const Written& w, int places)
{
    const qint64 size = qint64(w.digits.size());
    if (size - w.scale > kWholeDigits)
        return std::nullopt;
    // Digits dropped (below 0: zeros added) to leave `places` decimals.
    const qint64 drop = w.scale - places;
    const qint64 keep = size - std::max<qint64>(drop, 0);
    __int128 q = 0;
    for (qint64 i = 0; i < keep; ++i)
        q = q * 10 + w.digits[std::size_t(i)];
    if (drop < 0)
        q *= pow10(int(-drop));
    else if (keep >= 0 && keep < size && w.digits[std::size_t(keep)] >= 5)
        ++q;
    q *= pow10(Dec::kDigits - places);
    return w.negative ? -q : q;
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
    // Below 1e9 the scaled value stays within an exact integer range for llround. Larger values go
    // through their shortest text, so the digits read are the ones typed.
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
    // Whole numbers need no rounding; they are only scaled to millionths.
    case QMetaType::ULongLong: return raw(static_cast<__int128>(v.toLongLong()) * kScale);
    default: return parse(v.toString()).value_or(Dec());
    }
}

std::optional<Dec> Dec::parse(const QString& text)
{
    const std::optional<Written> w = written(text);
    if (!w)
        return std::nullopt;
    const std::optional<__int128> units = roundedUnits(*w, kDigits);
    if (!units)
        return std::nullopt;
    return raw(*units);
}

Dec Dec::fromTyped(const QString& text)
{
    if (val::amount(text))
        if (const std::optional<Dec> d = parse(text))
            return *d;
    // Text outside val::amount's form, or past what a Dec holds, falls back to the double that
    // val::typedAmount reads.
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
    // The fault is judged on the stored value, so 0.0000001 rounds to 0 and is refused as Zero.
    q.value = Dec::parse(t).value_or(Dec::fromDouble(*d));
    q.fault = q.value.isZero() ? Quantity::Zero : q.value.isNegative() ? Quantity::Negative : Quantity::None;
    return q;
}

Dec lineValue(const QString& qty, const QString& price)
{
    // Neither figure is first rounded to six places: 0.333 x 0.015015 = 0.004999995 rounds once to
    // 0.00.
    const std::optional<__int128> units = roundedUnits(product(typedFigure(qty), typedFigure(price)), 2);
    return units ? Dec::raw(*units) : Dec();
}

Dec lineValue(const QString& qty, Dec price)
{
    const std::optional<__int128> units = roundedUnits(product(typedFigure(qty), writtenOf(price)), 2);
    return units ? Dec::raw(*units) : Dec();
}

QString lineValue00(const QString& qty, const QString& price)
{
    return lineValue(qty, price).text00();
}

double Dec::toDouble() const
{
    constexpr __int128 exactLimit = static_cast<__int128>(1) << 53;
    // Below 2^53 units the count converts to double exactly, so one division gives the nearest
    // double; larger counts go through text.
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
        // The fraction is padded to six digits before trailing zeros go: 1500000 units give "1.5",
        // and 50 units give "0.00005".
        QString f = QString::number(frac).rightJustified(kDigits, u'0');
        while (f.endsWith(u'0'))
            f.chop(1);
        s += u'.' + f;
    }
    return units_ < 0 ? u'-' + s : s;
}

QString Dec::text00() const
{
    // Millionths become cents by dividing by 10^4 with halves away from zero: -12345 units
    // (-0.012345) is -1 cent, "-0.01".
    const __int128 cents = divideRounded(units_, kScale / 100);
    const __int128 a = cents < 0 ? -cents : cents;
    const QString s = wholeText(a / 100) + u'.' + QString::number(static_cast<int>(a % 100)).rightJustified(2, u'0');
    return cents < 0 ? u'-' + s : s;
}

Dec Dec::times(Dec o, int digits) const
{
    const int places = std::clamp(digits, 0, kDigits);
    // The product of two unit counts is in 10^-12; one rounded division leaves `places` decimals.
    // Example: 1.5 x 1.5 at places 0 is 2.25e12 / 1e12, which is 2, then scaled back to 2000000
    // units.
    return raw(divideRounded(units_ * o.units_, kScale * pow10(kDigits - places)) * pow10(kDigits - places));
}

Dec Dec::dividedBy(Dec o) const
{
    // The dividend is scaled first so the quotient stays in millionths.
    return raw(divideRounded(units_ * kScale, o.units_));
}

Dec Dec::rounded(int digits) const
{
    if (digits >= kDigits)
        return *this;
    // Negative digits count as 0 places, which rounds to whole numbers.
    const __int128 step = pow10(kDigits - std::max(digits, 0));
    return raw(divideRounded(units_, step) * step);
}

QString sqlRound(const QString& expression)
{
    return QStringLiteral("ROUND(%1, %2)").arg(expression).arg(Dec::kDigits);
}

QString sqlSum(const QString& expression)
{
    // The ".0" keeps SQLite from dividing as integers, so the millionth counts come back as a
    // decimal.
    return QStringLiteral("(SUM(ROUND((%1) * %2)) / %2.0)").arg(expression).arg(kScale);
}

} // namespace exact
