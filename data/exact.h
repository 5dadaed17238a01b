#pragma once
// Exact arithmetic for quantities and money.
//
// The file keeps quantities, prices and amounts as REAL, so a figure read back is the
// nearest double to what was typed (0.1 is 0.1000000000000000055...). Adding and
// subtracting such doubles leaves dust: 0.1 + 0.2 - 0.3 is 5.55e-17, a lot of 0.3 less
// 0.1 is 0.19999999999999998 and then refuses to give 0.2. Every sum, difference and
// comparison of quantities or money therefore goes through exact::Dec: a decimal held as
// whole millionths, read from a double by rounding to that scale, and written back as
// the nearest double to the decimal. Statements that add or subtract in the database
// round their result to the same scale with sqlRound().

#include <QString>
#include <QVariant>

#include <compare>
#include <optional>

namespace exact {

class Dec {
public:
    // Decimal places kept: more than any quantity, price or amount is typed with.
    static constexpr int kDigits = 6;

    constexpr Dec() = default;

    // The double rounded to kDigits places (halves away from zero); 0 for NaN or infinity.
    static Dec fromDouble(double v);
    // A stored or typed value: a number is rounded as fromDouble(); text in the strict
    // form of val::amount() is read exactly; Null, empty or any other text is 0.
    static Dec fromVariant(const QVariant& v);
    // Text of the form [sign] digits [. digits] [E [sign] digits], read exactly and
    // rounded to kDigits places; nullopt for anything else.
    static std::optional<Dec> parse(const QString& text);
    // A figure typed in a box, read as val::typedAmount() reads it but exactly: text in
    // val::amount()'s form in full, any other text by its leading number.
    static Dec fromTyped(const QString& text);
    static Dec fromUnits(qint64 millionths);

    // The nearest double to the decimal: what is bound into a statement.
    double toDouble() const;
    QVariant toVariant() const { return toDouble(); }
    // Plain decimal text without trailing zeros or exponent ("0.3", "25", "-1.5").
    QString text() const;
    // Two decimals, halves away from zero ("0.00" form).
    QString text00() const;

    bool isZero() const { return units_ == 0; }
    bool isNegative() const { return units_ < 0; }
    bool isPositive() const { return units_ > 0; }

    Dec operator-() const { return raw(-units_); }
    Dec operator+(Dec o) const { return raw(units_ + o.units_); }
    Dec operator-(Dec o) const { return raw(units_ - o.units_); }
    Dec& operator+=(Dec o)
    {
        units_ += o.units_;
        return *this;
    }
    Dec& operator-=(Dec o)
    {
        units_ -= o.units_;
        return *this;
    }
    // The exact product rounded once to `digits` places (0..kDigits), halves away from zero.
    Dec times(Dec o, int digits = kDigits) const;
    // The quotient rounded to kDigits places (halves away from zero); by zero it is zero.
    Dec dividedBy(Dec o) const;
    // Rounded to `digits` places (0..kDigits), halves away from zero.
    Dec rounded(int digits) const;

    auto operator<=>(const Dec& o) const = default;
    bool operator==(const Dec& o) const = default;

private:
    friend Dec lineValue(const QString& qty, const QString& price);
    friend Dec lineValue(const QString& qty, Dec price);
    static Dec raw(__int128 u)
    {
        Dec d;
        d.units_ = u;
        return d;
    }
    __int128 units_ = 0;
};

// Sum of stored values (doubles, Null counts 0), each rounded to the scale first.
template <typename Range, typename Fn> Dec sum(const Range& range, Fn value)
{
    Dec total;
    for (const auto& item : range)
        total += value(item);
    return total;
}

// A typed quantity as every save reads it before it checks and stores it: the text in
// val::amount()'s form, taken at the stored scale. A figure that is 0 at that scale
// (0.0000000001) is 0 and is refused as 0, never stored as a speck; what is stored is
// the value that was checked.
struct Quantity {
    enum Fault { None, Empty, NotNumber, Zero, Negative, TooLarge };
    Fault fault = Empty;
    // At the stored scale; 0 when the text is no number or above val::kMaxAmount.
    Dec value;
    bool ok() const { return fault == None; }
};
// The first fault in the order above: blank, no number, 0 at the stored scale, below 0,
// above val::kMaxAmount.
Quantity quantity(const QString& typed);

// A line's value (its amount) from its typed quantity and unit price: the exact product of
// every digit of both figures as typed, each read as val::typedAmount() reads it (a blank
// figure counts 0), rounded once to the cent, halves away from zero. The figures are not
// first taken to the stored scale: 1 x 0.0049995 is 0.00, 0.333 x 0.015015 is 0.00.
// 0 when the product is beyond what a Dec holds.
Dec lineValue(const QString& qty, const QString& price);
// The same for a typed quantity at a price as stored.
Dec lineValue(const QString& qty, Dec price);
// lineValue() in "0.00" form.
QString lineValue00(const QString& qty, const QString& price);

// A numeric SQL expression rounded to the stored scale, for statements that add or
// subtract quantities in the database: sqlRound("qty - ?") is "ROUND(qty - ?, 6)".
QString sqlRound(const QString& expression);
// The sum of a numeric SQL expression over a group, exact to the stored scale: each value
// is counted in whole millionths (exactly, up to 2^53 of them) and the total is the
// nearest double to the decimal; Null when the group has no value, as SUM().
QString sqlSum(const QString& expression);

} // namespace exact
