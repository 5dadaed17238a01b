#include "data/values.h"

#include "data/settings.h"

#include <QCalendar>
#include <algorithm>
#include <QLocale>
#include <cmath>
#include <QRegularExpression>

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
        } else if ((c == QLatin1Char('-') || c == QLatin1Char('+')) && !seenSign && !seenDigit && !seenPoint) {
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

} // namespace

QDate parseDate(const QString& shown)
{
    const QString t = shown.trimmed();
    if (t.isEmpty())
        return {};
    QDate d = readDate(t, dateFormat());
    if (!d.isValid()) {
        // Accept the short forms a clerk types: one-digit day or month, two-digit year.
        QString f = dateFormat();
        f.replace(QStringLiteral("dd"), QStringLiteral("d")).replace(QStringLiteral("MM"), QStringLiteral("M"));
        d = readDate(t, f);
        if (!d.isValid())
            d = readDate(t, f.replace(QStringLiteral("yyyy"), QStringLiteral("yy")));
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

namespace {

// Each character of a text as a code point; a half of a surrogate pair standing alone
// comes as itself.
template <typename Test> bool anyCodePoint(const QString& s, Test test)
{
    for (qsizetype i = 0; i < s.size(); ++i) {
        char32_t c = s.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(s.at(i), s.at(i + 1));
            ++i;
        }
        if (test(c))
            return true;
    }
    return false;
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

bool isLetterOrMark(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing: return true;
    default: return false;
    }
}

// The scripts whose letters the zero-width non-joiner and joiner shape: the Indic scripts
// and their kin (half forms, conjuncts, chillus), Sinhala, Tibetan, Myanmar, Khmer and
// the scripts of South-East Asia that stack consonants, and the joining scripts (Arabic,
// Syriac, N'Ko, Mongolian and the like), where the non-joiner breaks a word's joining.
// Latin, Greek, Cyrillic and the other scripts are drawn the same with them or without.
bool shapesWithJoiners(QChar::Script script)
{
    switch (script) {
    case QChar::Script_Devanagari:
    case QChar::Script_Bengali:
    case QChar::Script_Gurmukhi:
    case QChar::Script_Gujarati:
    case QChar::Script_Oriya:
    case QChar::Script_Tamil:
    case QChar::Script_Telugu:
    case QChar::Script_Kannada:
    case QChar::Script_Malayalam:
    case QChar::Script_Sinhala:
    case QChar::Script_Tibetan:
    case QChar::Script_Myanmar:
    case QChar::Script_Khmer:
    case QChar::Script_Limbu:
    case QChar::Script_Buginese:
    case QChar::Script_TaiTham:
    case QChar::Script_Balinese:
    case QChar::Script_Sundanese:
    case QChar::Script_Lepcha:
    case QChar::Script_Javanese:
    case QChar::Script_Batak:
    case QChar::Script_Chakma:
    case QChar::Script_SylotiNagri:
    case QChar::Script_Saurashtra:
    case QChar::Script_MeeteiMayek:
    case QChar::Script_Kaithi:
    case QChar::Script_Brahmi:
    case QChar::Script_Sharada:
    case QChar::Script_Takri:
    case QChar::Script_Grantha:
    case QChar::Script_Khojki:
    case QChar::Script_Modi:
    case QChar::Script_Siddham:
    case QChar::Script_Tirhuta:
    case QChar::Script_Newa:
    case QChar::Script_Dogra:
    case QChar::Script_Nandinagari:
    case QChar::Script_Arabic:
    case QChar::Script_Syriac:
    case QChar::Script_Thaana:
    case QChar::Script_Nko:
    case QChar::Script_Mandaic:
    case QChar::Script_Mongolian:
    case QChar::Script_PhagsPa:
    case QChar::Script_Manichaean:
    case QChar::Script_PsalterPahlavi:
    case QChar::Script_HanifiRohingya:
    case QChar::Script_Sogdian:
    case QChar::Script_Adlam: return true;
    default: return false;
    }
}

// A name's characters that do not show. The zero-width non-joiner and joiner that follow
// a letter or a combining mark of a script they shape (Devanagari half forms, Malayalam
// chillus, Sinhala conjuncts, Persian words) may stand in a name; a combining mark
// shared by many scripts counts as of the letter it sits on. After a Latin, Greek or
// Cyrillic letter, a digit or anything else they are refused: there they change nothing
// that shows, so "ACME" with a joiner would print as "ACME" and yet be another name.
bool nameHasHiddenCharacter(const QString& s)
{
    bool afterShapedLetter = false;
    return anyCodePoint(s, [&afterShapedLetter](char32_t c) {
        const bool joiner = c == 0x200C || c == 0x200D;
        const bool takes = joiner && afterShapedLetter;
        if (!isLetterOrMark(c))
            afterShapedLetter = false;
        else if (const QChar::Script script = QChar::script(c); script != QChar::Script_Inherited)
            afterShapedLetter = shapesWithJoiners(script);
        return !takes && isHidden(c);
    });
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
