#pragma once
// How values travel between boxes, grid cells and the database.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace val {

// A stored value counts as present when it is not Null and is not one of the texts
// "null", "NULL", "Null", "NUll".
bool isPresent(const QVariant& v);
// The value's text when present, otherwise "".
QString text(const QVariant& v);

// The number a text begins with: blanks skipped, "." as the decimal point;
// "12 kg" is 12, "abc" is 0.
double number(const QString& s);
// The text of that number as number() reads it ("12" for "1 2 kg", "-.5" for "-.5x"); empty
// when the text begins with none.
QString numberText(const QString& s);
// Whole-number reading of a text (its leading number, fraction dropped).
qint64 whole(const QString& s);

// "0.00": two decimals, halves rounded away from zero, no grouping; any finite value.
QString format00(double v);

// Quantities, prices and amounts that go into documents and stock: the trimmed text must
// be a number of the form [sign] digits [. digits] [E [sign] digits] and finite. Anything
// else ("1,000", "1 2", "5abc", "", a number too large for a double) gives nullopt.
// Look-up and search boxes keep the leading-number reading of number().
std::optional<double> amount(const QString& s);
// A figure worked out from typed quantities and prices (a line's amount, a total): a text
// in amount()'s form counts in full ("1E3" is 1000, as the save reads it); any other keeps
// its leading number.
double typedAmount(const QString& s);
// Quantities, prices and amounts above this cannot be held exactly to the cent; a save
// refuses them instead of storing a wrong value.
inline constexpr double kMaxAmount = 1e12;
bool withinAmountLimit(double v);
// A stored number as text, without a trailing ".0" for whole values.
QString plain(const QVariant& v);
// A number as plain decimal text: no grouping, no exponent, no trailing zeros,
// 15 significant digits ("0" for a value that is not finite).
QString plainNumber(double v);

// Trimmed text, or Null when it is empty: boxes left empty are stored as Null.
QVariant textOrNull(const QString& s);
// The leading number of a trimmed, non-empty text, or Null for an empty one.
QVariant numberOrNull(const QString& s);
QVariant wholeOrNull(const QString& s);

// Dates: stored as ISO text (yyyy-MM-dd), shown and typed in the workstation's form.
// A year written with two digits, in a form that shows it so or typed short under one
// that shows four, is one of 1950-2049: a date of those years shown reads back as itself.
QString dateFormat();
QDate parseDate(const QString& shown); // invalid when the text is no date
// A typed date and the form it was read in: the date form, one of its short forms, or
// yyyy-MM-dd; both empty when the text is no date.
struct TypedDate {
    QDate date;
    QString form;
};
TypedDate readTypedDate(const QString& shown);
bool isDate(const QString& shown);
QString showDate(const QDate& d);
QString showDate(const QVariant& stored); // stored ISO text or date -> shown form
QVariant storeDate(const QString& shown); // shown form -> ISO text, Null when empty or no date
QString today();

// Times in the "hh:mm AM/PM" form.
QString timeText(const QTime& t);
QString now();

// A value that holds a number (as a statement gives a REAL or INTEGER column), not text.
bool holdsNumber(const QVariant& v);

// Codes and names take only characters that show: control characters (tab and line
// breaks included), invisible formatting characters (zero-width spaces and joiners,
// direction marks and overrides, the byte-order mark, the soft hyphen), variation
// selectors, private-use characters and the other characters that print as nothing
// are refused, since two codes that print alike would split what belongs together.
bool hasHiddenCharacter(const QString& s);
// A space other than the ordinary one (no-break, ideographic, thin, hair ...): it prints
// like an ordinary space or like nothing. A code holds only the ordinary one.
bool hasOtherSpace(const QString& s);

// A box a save checks: its caption, its text as typed, whether it holds a code (which
// takes only the ordinary space) or a name, and what the file holds where the box's value
// came from. Only what the clerk typed or changed is judged: a value taken back from the
// file unchanged (a stored document's own value on a correction, the lot, issued line or
// master entry it was picked from) is stored again as it is, even where a rule made
// stricter since would refuse it. `stored` is asked only for a text that would be refused.
enum class Holds { Name, Code };
struct Box {
    QString caption;
    QString text;
    Holds holds = Holds::Name;
    std::function<QStringList()> stored = {};
};
// The refusal for the first box holding such a character (or, in a code, such a space)
// inside its trimmed text, naming it and `where` (" In Row 2"); empty when none does.
// A name may hold the zero-width joiner (U+200D) right after a virama, and the zero-width
// non-joiner (U+200C) right after a virama or between a letter that joins towards the next
// (dual- or left-joining) and one that joins towards the one before (dual- or
// right-joining), with only transparent marks between. Anywhere else they are refused:
// at a name's start, after a Latin letter, and at a word's end (before a space or at the
// name's end) unless a virama comes right before. A code (a unit of measure included)
// holds neither.
QString hiddenCharacterRefusal(const std::vector<Box>& boxes, const QString& where = {});

// What the file holds of a document line's item where the line came from: the stored
// line a correction loaded, the lot or issued line it was picked from. Texts the file
// gave none of stay empty.
struct StoredItem {
    QString code;
    QString description;
    QString uom;
    QString site; // the line's own site, where a document's lines carry one

    bool operator==(const StoredItem&) const = default;
};

// The same over a document's item lines: the first line whose Item Code, Description or
// UOM holds such a character, with the refusal naming the box and the row. `stored(i)`
// answers what the file holds for line i (a std::vector<StoredItem>); it is asked only
// for a line with a text that would be refused.
struct RowRefusal {
    int row = -1;
    QString text;
};
template <typename Lines, typename Code, typename Stored>
std::optional<RowRefusal> hiddenCharacterInItemLines(const Lines& lines, Code code, Stored stored)
{
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto& l = lines[i];
        std::optional<std::vector<StoredItem>> from;
        auto storedAs = [&](QString StoredItem::*field) {
            return [&from, &stored, i, field] {
                if (!from)
                    from = stored(i);
                QStringList texts;
                for (const StoredItem& s : *from)
                    texts << s.*field;
                return texts;
            };
        };
        const QString t = hiddenCharacterRefusal(
            {{QStringLiteral("Item Code"), code(l), Holds::Code, storedAs(&StoredItem::code)},
             {QStringLiteral("Description"), l.description, Holds::Name, storedAs(&StoredItem::description)},
             {QStringLiteral("UOM"), l.uom, Holds::Code, storedAs(&StoredItem::uom)}},
            QStringLiteral(" In Row %1").arg(i + 1));
        if (!t.isEmpty())
            return RowRefusal{int(i), t};
    }
    return std::nullopt;
}

} // namespace val
