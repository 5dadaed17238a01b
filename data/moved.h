#pragma once
// What site transfer notes moved from the lines of a gate pass.
//
// A transfer note records each line it moves in its own line table, by the gate pass's
// number, the item code and description, and the line's type, invoice or status where
// these tell one gate-pass line from another. The lines of a gate pass that share such
// a key are one source: what the notes may still move from it is what the pass issued
// under the key less what the stored notes moved from it. The transfer-note save takes
// no more than that, and a gate-pass edit goes no lower than what was moved.

#include "data/exact.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace moved {

// How the notes of one kind know the gate-pass lines they move.
struct NoteLines {
    QString gatePassHeader; // "fresh_issued"
    QString gatePassLines;  // "fresh_issued_detail"
    QString noteLines;      // "stn_issued_detail_fresh"
    // A note line's type is the type of the gate pass it moved from (the notes move
    // lines of their own type only). Otherwise it is the note's own type, and the number
    // alone names the pass: such passes are numbered over both types.
    bool byType = true;
    // Lines that differ by invoice are sources of their own (FOC).
    bool byInvoice = false;
    // Lines that differ by status are sources of their own (SRN: OK / FAULTY).
    bool byStatus = false;
};

const NoteLines& freshLines();
const NoteLines& srnLines();
const NoteLines& focLines();
// The notes that move lines of the gate-pass line table `table`; nullptr for none.
const NoteLines* forGatePassLines(const QString& table);

// One source: a gate pass's lines of one item (and invoice or status where they count).
struct Key {
    qint64 nrgpNo = 0;
    QString type;
    QString code, description;
    QString invoice; // byInvoice only
    QString status;  // byStatus only
    bool operator==(const Key&) const = default;
};

// Condition on the gate-pass line columns (of `alias`, "" for none) that selects the
// lines of `key`; its values are appended to `binds`.
QString lineCondition(const NoteLines& n, const Key& key, QVariantList& binds, const QString& alias = {});

// What the gate pass issued under `key`: its lines of that key summed (only a pass to
// `site` counts when `site` is given).
exact::Dec issued(const NoteLines& n, const Key& key, const QString& site = {});
// What the stored notes moved from `key`.
exact::Dec movedFrom(const NoteLines& n, const Key& key);
// The numbers of the notes that moved from `key`, lowest first.
QStringList notesOf(const NoteLines& n, const Key& key);

} // namespace moved
