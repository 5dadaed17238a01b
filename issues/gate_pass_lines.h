#pragma once
// The values a gate-pass window hands to the gate-pass engine and gets back: the header
// as typed, the item lines (each with the lot it was picked from), the lots offered for a
// line, a pass loaded for editing, the parts of a cannibalisation and a save's answer.

#include "data/values.h"
#include "ui/column_role.h"
#include "ui/refusal.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

namespace issues {

// The fields of a line are named by what a grid column of them holds.
using ui::ColumnRole;

// The header as the clerk typed it, each text under the header column it is stored in
// ("nrgp_no", "issued_date", ..., "contactno").
struct GatePassHeader {
    QHash<QString, QString> fields;
    QString operator[](const QString& column) const { return fields.value(column); }
    QString& operator[](const QString& column) { return fields[column]; }
};

// One item line. Texts as the grid shows them; lotId names the stock lot the line was
// picked from (0: none picked, or not known since the pass was loaded).
struct GatePassLine {
    QString itemCode;
    QString description;
    QString qtyr;
    QString qty;
    QString price;
    QString amount;
    QString ref;
    QString uom;
    QString mrn;
    QString status; // kinds whose lines record the stock they came from
    qint64 lotId = 0;
    // The quantity the line may take: its lot's quantity when picked (plus what the pass
    // being edited took from it).
    std::optional<double> available;
    // Kept from the stored line an edit loaded (transfer-note numbers).
    QString stnNo;
    // Loaded lines: the item code, description and unit as stored, which a save takes
    // back as stored; what the clerk typed over them is judged.
    val::StoredItem stored = {};
    // Loaded lines: the receipt that carries the invoice (fresh stock).
    QString receiptMrn;
    QString receiptDate;
    // Loaded lines: the lot the line was taken from, column by column, as it stood when the
    // pass was loaded (empty when it was used up): what a used-up lot is made again from.
    QHash<QString, QVariant> lotRow;

    QString value(ColumnRole f) const { return ui::fieldText(*this, f); }
    void set(ColumnRole f, const QString& v) { ui::setFieldText(*this, f, v); }
    // The field a grid column of the role shows; nullptr for a role the line lacks.
    static QString GatePassLine::*field(ColumnRole f);
    // A line takes part in the checks and the save when it names an item and a description.
    bool isItem() const { return !itemCode.trimmed().isEmpty() && !description.trimmed().isEmpty(); }
};

// A lot offered for a line. `consumed`: a lot the pass being edited used up (it no
// longer exists; the edit save makes it again).
struct LotEntry {
    qint64 lotId = 0;
    QString qty;
    QString price;
    QString ref;
    QString uom;
    QString mrn;
    bool consumed = false;
};

// Who holds a pass's edit lock, as stored: the workstation, its process, the token of
// the holding window and when the holder last renewed it (seconds since 1970, UTC).
// An empty token: no holder recorded (a lock set by an older program).
struct LockHolder {
    QString host;
    qint64 pid = 0;
    QString token;
    qint64 stamp = 0;
};

// A stored pass loaded for editing: the header's present values in their shown form by
// column, its stock mode and its lines as stored.
struct StoredPass {
    QString type;
    qint64 number = 0;
    QString stockType;
    QHash<QString, QString> header;
    std::vector<GatePassLine> lines;
    // The token of the edit lock this load took (kinds with a lock).
    QString lockToken;
    // A load refused because the lock's holder no longer answers: that holder.
    LockHolder staleHolder;
};

// One part of a cannibalisation split, as the parts list holds it.
struct SplitPart {
    QString name;
    QString qty = QStringLiteral("1");
    QString amountPercent;
    bool ticked = false;
};

// A part lot that a cannibalisation makes.
struct PartLot {
    QString name;
    double qty = 0;
    double price = 0;
};

using ui::Refusal;
using ui::SaveOutcome;

} // namespace issues
