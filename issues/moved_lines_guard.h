#pragma once
// A gate-pass edit against what site transfer notes moved from the pass: no line the
// notes moved may go, nor fall below what they moved, and every line keeps the tag the
// notes left on it.

#include "issues/gate_pass_kind.h"
#include "issues/gate_pass_lines.h"

#include <optional>
#include <vector>

namespace issues {

namespace msg {
// A stored line the edit leaves out although notes moved it: the item, its loaded row, the notes.
QString movedLineRemoved(const QString& itemCode, int row, const QString& notes);
// An edited row below what notes moved of its line: the row, the moved quantity, the notes.
QString qtyBelowMoved(int row, const QString& moved, const QString& notes);
} // namespace msg

struct MovedGuard {
    std::optional<Refusal> refusal;
    // The tag each edited line is stored with (empty for lines that are not items).
    std::vector<QString> tags;
};

// Reads what the stored notes moved from the pass `type` `number`, whose stored lines
// are `stored` (tags included), and weighs the edited lines against it; `editedStatus`
// is the status the edited lines are stored with (empty where lines carry none).
// An edited line takes the tag of the stored line of its source (the i-th line of a
// source the i-th stored one's); tags of stored lines left over go to the source's last
// edited line.
MovedGuard guardMoved(const GatePassKind& kind, const QString& type, qint64 number,
                      const std::vector<GatePassLine>& stored, const std::vector<GatePassLine>& edited,
                      const QString& editedStatus);

} // namespace issues
