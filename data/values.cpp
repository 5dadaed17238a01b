#include "data/values.h"

#include "data/settings.h"

#include <QCalendar>
#include <algorithm>
#include <QLocale>
#include <cmath>
#include <QRegularExpression>
#include <algorithm>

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

QString numberText(const QString& s)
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
        } else if ((c == QLatin1Char('-') || c == QLatin1Char('+')) && !seenSign && !seenDigit && !seenPoint) {
            digits += c;
            seenSign = true;
        } else {
            break;
        }
    }
    return seenDigit ? digits : QString();
}

double number(const QString& s)
{
    const QString digits = numberText(s);
    return digits.isEmpty() ? 0.0 : digits.toDouble();
}

qint64 whole(const QString& s)
{
    return static_cast<qint64>(std::trunc(number(s)));
}

QString format00(double v)
{
    if (!std::isfinite(v))
        return QStringLiteral("0.00");
    // Round on the decimal text so that 1.005 (stored as 1.00499...) rounds up as typed,
    // and so that no value is too large for the rounding.
    const QString fixed = QString::number(std::fabs(v), 'f', 9);
    const int point = fixed.indexOf(QLatin1Char('.'));
    QString digits = fixed.left(point) + fixed.mid(point + 1, 2); // the whole cents
    if (fixed.at(point + 3).digitValue() >= 5) {
        int i = digits.size() - 1;
        while (i >= 0 && digits.at(i) == QLatin1Char('9'))
            digits[i--] = QLatin1Char('0');
        if (i >= 0)
            digits[i] = QChar(digits.at(i).unicode() + 1);
        else
            digits.prepend(QLatin1Char('1'));
    }
    while (digits.size() > 3 && digits.at(0) == QLatin1Char('0'))
        digits.remove(0, 1);
    const bool zero = digits.count(QLatin1Char('0')) == digits.size();
    const bool negative = v < 0 && !zero;
    return (negative ? QStringLiteral("-") : QString()) + digits.left(digits.size() - 2) + QLatin1Char('.')
        + digits.right(2);
}

std::optional<double> amount(const QString& s)
{
    static const QRegularExpression form(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    const QString t = s.trimmed();
    if (!form.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

double typedAmount(const QString& s)
{
    return amount(s).value_or(number(s));
}

bool withinAmountLimit(double v)
{
    return std::isfinite(v) && std::fabs(v) <= kMaxAmount;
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

QString plainNumber(double v)
{
    if (!std::isfinite(v))
        return QStringLiteral("0");
    QString s = QString::number(v, 'g', 15);
    if (s.contains(QLatin1Char('e'))) {
        s = QString::number(v, 'f', 15);
        if (s.contains(QLatin1Char('.'))) {
            while (s.endsWith(QLatin1Char('0')))
                s.chop(1);
            if (s.endsWith(QLatin1Char('.')))
                s.chop(1);
        }
    }
    return s == QLatin1String("-0") ? QStringLiteral("0") : s;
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

namespace {

// Whether a date form writes the year with two digits ("yy") and nowhere with four
// ("yyyy"); text in single quotes is taken as it stands.
bool twoDigitYear(const QString& format)
{
    bool quoted = false, two = false, four = false;
    for (qsizetype i = 0; i < format.size();) {
        if (format.at(i) == QLatin1Char('\'')) {
            quoted = !quoted;
            ++i;
            continue;
        }
        qsizetype run = 1;
        while (i + run < format.size() && format.at(i + run) == format.at(i))
            ++run;
        if (!quoted && format.at(i) == QLatin1Char('y')) {
            two = two || run % 4 >= 2;
            four = four || run >= 4;
        }
        i += run;
    }
    return two && !four;
}

// The text read as a date in the given form. A two-digit year is one of 1950-2049, the
// years a date shown with two digits stands for.
QDate readDate(const QString& text, const QString& format)
{
    const QDate d = QDate::fromString(text, format); // "yy" is read as 19yy
    if (!twoDigitYear(format) || (d.isValid() && d.year() >= 1950))
        return d;
    // A year of 2000-2049. The Gregorian years 2000-2099 fall day for day (leap days and
    // weekdays alike) as the Julian years 1900-1999 do, so the text read as a Julian
    // 19yy is checked as the 20yy it stands for; its day and month are the same.
    static const QCalendar julian(QCalendar::System::Julian);
    const QDate j = QDate::fromString(text, format, julian);
    if (!j.isValid())
        return {};
    const QCalendar::YearMonthDay p = julian.partsFromDate(j);
    return p.year < 1950 ? QDate(p.year + 100, p.month, p.day) : QDate();
}

// A short form of a date form: each of its day and month numbers ("dd", "MM") written
// with one digit ("d", "M"), a month's name ("MMM", "MMMM") as well where `monthNumber`,
// and, where `twoDigits`, a four-digit year ("yyyy") with two. Text in single quotes is
// kept as it stands. A one-digit form also reads the number written with two digits.
QString shortForm(const QString& form, bool monthNumber, bool twoDigits)
{
    QString out;
    bool quoted = false;
    for (qsizetype i = 0; i < form.size();) {
        const QChar c = form.at(i);
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
            out += c;
            ++i;
            continue;
        }
        qsizetype run = 1;
        while (i + run < form.size() && form.at(i + run) == c)
            ++run;
        QString part(run, c);
        if (!quoted) {
            if ((c == QLatin1Char('d') && run == 2)
                || (c == QLatin1Char('M') && (run == 2 || (monthNumber && run >= 3))))
                part = QString(c);
            else if (c == QLatin1Char('y') && run == 4 && twoDigits)
                part = QStringLiteral("yy");
        }
        out += part;
        i += run;
    }
    return out;
}

} // namespace

TypedDate readTypedDate(const QString& shown)
{
    const QString t = shown.trimmed();
    if (t.isEmpty())
        return {};
    // The date form, then the short forms a clerk types: a one-digit day or month, the
    // month's number where the form names it, a two-digit year; then yyyy-MM-dd.
    const QString form = dateFormat();
    for (const QString& f : {form, shortForm(form, false, false), shortForm(form, true, false),
                             shortForm(form, false, true), shortForm(form, true, true)}) {
        const QDate d = readDate(t, f);
        if (d.isValid())
            return {d, f};
    }
    const QDate d = QDate::fromString(t, Qt::ISODate);
    if (!d.isValid())
        return {};
    return {d, QStringLiteral("yyyy-MM-dd")};
}

QDate parseDate(const QString& shown)
{
    return readTypedDate(shown).date;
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

namespace {

// A text's characters as code points; a half of a surrogate pair standing alone comes as
// itself.
std::vector<char32_t> codePoints(const QString& s)
{
    std::vector<char32_t> points;
    points.reserve(std::size_t(s.size()));
    for (qsizetype i = 0; i < s.size(); ++i) {
        char32_t c = s.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(s.at(i), s.at(i + 1));
            ++i;
        }
        points.push_back(c);
    }
    return points;
}

template <typename Test> bool anyCodePoint(const QString& s, Test test)
{
    const std::vector<char32_t> points = codePoints(s);
    return std::any_of(points.begin(), points.end(), test);
}

bool isHidden(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:    // Cc: C0 and C1 controls, tab, line feed
    case QChar::Other_Format:     // Cf: zero-width space, bidi marks and overrides, BOM
    case QChar::Other_Surrogate:  // half of a pair: no character at all
    case QChar::Other_PrivateUse: // no agreed glyph: prints as nothing or as a box
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph: return true;
    default: break;
    }
    if ((c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF)) // variation selectors
        return true;
    switch (c) {
    case 0x034F: // combining grapheme joiner
    case 0x115F:
    case 0x1160: // Hangul fillers
    case 0x3164:
    case 0xFFA0:
    case 0x17B4: // Khmer inherent vowels, which print as nothing
    case 0x17B5:
    case 0x2800: // blank Braille pattern
        return true;
    default: break;
    }
    return false;
}

bool isOtherSpace(char32_t c)
{
    return c != U' ' && QChar::category(c) == QChar::Separator_Space;
}

constexpr char32_t kZeroWidthNonJoiner = 0x200C;
constexpr char32_t kZeroWidthJoiner = 0x200D;
constexpr unsigned char kViramaClass = 9; // canonical combining class of a virama

// Whether the joiner or non-joiner at `at` does something: the joiner forms a half form,
// a conjunct or a chillu right after a virama; the non-joiner stops one after a virama,
// or parts two letters that would otherwise join: a letter that joins towards the next
// (dual- or left-joining), then the non-joiner, then one that joins towards the one
// before (dual- or right-joining), with only marks that let joining through between.
// These are the contextual rules of internationalised domain names (RFC 5892).
bool joinsSomething(const std::vector<char32_t>& points, std::size_t at)
{
    if (at > 0 && QChar::combiningClass(points[at - 1]) == kViramaClass)
        return true;
    if (points[at] != kZeroWidthNonJoiner)
        return false;
    std::size_t before = at;
    while (before > 0 && QChar::joiningType(points[before - 1]) == QChar::Joining_Transparent)
        --before;
    if (before == 0)
        return false;
    const QChar::JoiningType left = QChar::joiningType(points[before - 1]);
    if (left != QChar::Joining_Dual && left != QChar::Joining_Left)
        return false;
    std::size_t after = at + 1;
    while (after < points.size() && QChar::joiningType(points[after]) == QChar::Joining_Transparent)
        ++after;
    if (after == points.size())
        return false;
    const QChar::JoiningType right = QChar::joiningType(points[after]);
    return right == QChar::Joining_Dual || right == QChar::Joining_Right;
}

// A name's characters that do not show. The zero-width joiner and non-joiner stand in a
// name only where they join or part something (Devanagari half forms, Malayalam chillus,
// Sinhala conjuncts, Persian words); anywhere else (at a name's start, after a Latin
// letter, at a word's end with no virama right before) they change nothing that shows,
// so "ACME" with a non-joiner would print as "ACME" and yet be another name.
bool nameHasHiddenCharacter(const QString& s)
{
    const std::vector<char32_t> points = codePoints(s);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const char32_t c = points[i];
        if ((c == kZeroWidthNonJoiner || c == kZeroWidthJoiner) && joinsSomething(points, i))
            continue;
        if (isHidden(c))
            return true;
    }
    return false;
}

} // namespace

bool holdsNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return true;
    default: return false;
    }
}

bool hasHiddenCharacter(const QString& s)
{
    return anyCodePoint(s, isHidden);
}

bool hasOtherSpace(const QString& s)
{
    return anyCodePoint(s, isOtherSpace);
}

namespace {

// A text equal to what the file holds where the box's value came from.
bool takenBackAsStored(const Box& b, const QString& text)
{
    if (!b.stored)
        return false;
    const QStringList stored = b.stored();
    return std::any_of(stored.begin(), stored.end(), [&](const QString& s) { return s.trimmed() == text; });
}

} // namespace

QString hiddenCharacterRefusal(const std::vector<Box>& boxes, const QString& where)
{
    // Blanks and line breaks around a text are trimmed off before it is stored.
    for (const Box& b : boxes) {
        const QString text = b.text.trimmed();
        const bool hidden = b.holds == Holds::Code ? hasHiddenCharacter(text) : nameHasHiddenCharacter(text);
        const bool otherSpace = !hidden && b.holds == Holds::Code && hasOtherSpace(text);
        if ((!hidden && !otherSpace) || takenBackAsStored(b, text))
            continue;
        if (hidden)
            return QStringLiteral("%1%2 holds a character that does not show (a tab, a control character or an "
                                  "invisible formatting character). Please type it again without it.")
                .arg(b.caption, where);
        return QStringLiteral("%1%2 holds a space other than the ordinary one (a no-break, wide or thin "
                              "space). Please type it again with ordinary spaces only.")
            .arg(b.caption, where);
    }
    return {};
}

} // namespace val
