/*
 * Weighs an edited gate pass against what site transfer notes moved from it, and hands each edited
 * line its note tag. Stored and edited item lines are grouped into sources by code and
 * description, plus invoice and status where the kind's notes tell sources apart by them. Each
 * source's quantities are summed before and after the edit and compared with what the notes moved.
 * The first source that falls too low ends the check with a refusal.
 */
#include "issues/moved_lines_guard.h"

#include "data/exact.h"
#include "data/moved.h"

namespace issues {

namespace msg {
QString movedLineRemoved(const QString& itemCode, int row, const QString& notes)
{
    return QStringLiteral("The Line %1 of Row %2 Was Moved By Transfer Note %3 And Cannot Be Removed")
        .arg(itemCode, QString::number(row), notes);
}
QString qtyBelowMoved(int row, const QString& moved, const QString& notes)
{
    return QStringLiteral("The Quantity of Row %1 Should Not Be Below %2, Moved By Transfer Note %3")
        .arg(QString::number(row), moved, notes);
}
} // namespace msg

namespace {

// The text a line holds in the column `column`, by the kind's line columns.
QString columnText(const GatePassKind& kind, const GatePassLine& l, const char* column)
{
    // Looks the column up by its stored name. A kind without that column gives an empty text, so
    // for such a kind every line's invoice compares equal.
    for (const auto& [c, field] : kind.lineColumns)
        if (c == QLatin1String(column))
            return l.value(field).trimmed();
    return {};
}

moved::Key keyOf(const GatePassKind& kind, const QString& type, qint64 number, const GatePassLine& l,
                 const QString& status)
{
    return {number,
            type.trimmed(),
            l.itemCode.trimmed(),
            l.description.trimmed(),
            columnText(kind, l, "invoice_no"),
            status.trimmed()};
}

// Two keys of one source, as the notes of the kind tell sources apart.
bool sameSource(const moved::NoteLines& n, const moved::Key& a, const moved::Key& b)
{
    return a.code == b.code && a.description == b.description && (!n.byInvoice || a.invoice == b.invoice)
        && (!n.byStatus || a.status == b.status);
}

struct Source {
    moved::Key key;
    std::vector<std::size_t> stored; // indexes of its stored lines, in order
    std::vector<std::size_t> edited; // indexes of its edited lines, in order
};

} // namespace

MovedGuard guardMoved(const GatePassKind& kind, const QString& type, qint64 number,
                      const std::vector<GatePassLine>& stored, const std::vector<GatePassLine>& edited,
                      const QString& editedStatus)
{
    MovedGuard out;
    out.tags.resize(edited.size());
    const moved::NoteLines* notes = moved::forGatePassLines(kind.detailTable);
    // A detail table with no note lines needs no check: every tag stays empty and nothing is
    // refused.
    if (!notes)
        return out;

    std::vector<Source> sources;
    // Returns the first matching source or appends a new one. The reference is used at once,
    // before another push_back can move the vector's elements.
    auto sourceOf = [&](const moved::Key& key) -> Source& {
        for (Source& s : sources)
            if (sameSource(*notes, s.key, key))
                return s;
        sources.push_back({key, {}, {}});
        return sources.back();
    };
    for (std::size_t i = 0; i < stored.size(); ++i)
        if (stored[i].isItem())
            sourceOf(keyOf(kind, type, number, stored[i], columnText(kind, stored[i], "status"))).stored.push_back(i);
    for (std::size_t i = 0; i < edited.size(); ++i)
        if (edited[i].isItem())
            sourceOf(keyOf(kind, type, number, edited[i], editedStatus)).edited.push_back(i);

    for (const Source& s : sources) {
        // A source with no stored lines is not checked, and its edited lines keep empty tags.
        if (s.stored.empty())
            continue;
        auto total = [](const std::vector<GatePassLine>& lines, const std::vector<std::size_t>& which) {
            return exact::sum(which,
                              [&](std::size_t i) { return exact::Dec::parse(lines[i].qty).value_or(exact::Dec()); });
        };
        const exact::Dec before = total(stored, s.stored);
        const exact::Dec after = total(edited, s.edited);
        // Lowering a source below what the notes moved (a stored excess may stay).
        if (after < before) {
            const exact::Dec movedQty = moved::movedFrom(*notes, s.key);
            // Example: stored lines of 10 and 5 make 15, and the notes moved 12. Editing to 13
            // passes, and editing to 8 is refused. A total that stays the same or rises never
            // reaches the notes look-up.
            if (after < movedQty) {
                const QString by = moved::notesOf(*notes, s.key).join(QStringLiteral(", "));
                Refusal r;
                if (s.edited.empty()) {
                    // With every line of the source removed, the message names its first stored
                    // row, counted from 1, and no grid row is marked.
                    r.text = msg::movedLineRemoved(s.key.code, int(s.stored.front()) + 1, by);
                } else {
                    r.text = msg::qtyBelowMoved(int(s.edited.front()) + 1, movedQty.text(), by);
                    r.row = int(s.edited.front());
                }
                out.refusal = r;
                return out;
            }
        }
        // The tags: the i-th edited line of the source takes the i-th stored line's tag.
        for (std::size_t j = 0; j < s.edited.size(); ++j)
            out.tags[s.edited[j]] = stored[s.stored[std::min(j, s.stored.size() - 1)]].stnNo;
        if (!s.edited.empty())
            for (std::size_t j = s.edited.size(); j < s.stored.size(); ++j) {
                // Leftover stored tags are appended, with no separator, to the source's last
                // edited tag. Empty tags and tags it already contains are skipped.
                QString& last = out.tags[s.edited.back()];
                const QString& left = stored[s.stored[j]].stnNo;
                if (!left.isEmpty() && !last.contains(left))
                    last += left;
            }
    }
    return out;
}

} // namespace issues
