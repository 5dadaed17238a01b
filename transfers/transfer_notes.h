#pragma once
// The work every site transfer note shares, whatever its kind: the next number, the
// transport details of the previous note, the sites, item codes, descriptions and
// issued lines a note may move, the checks before a save, and the save itself (header,
// lines and the tag on each moved gate-pass line, in one transaction).
//
// Plain values in and out; nothing is shown. A refusal comes back as the clerk's
// message; a database failure throws db::Error and leaves nothing written.

#include "data/exact.h"
#include "data/moved.h"
#include "transfers/transfer_kind.h"
#include "ui/refusal.h"
#include "ui/shared_messages.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace transfers {

// The refusals that every kind shares (the kind's own texts are in its descriptor).
namespace msg {
using ui::msg::BadDate;
using ui::msg::DuplicateRecord;
using ui::msg::QtyOverAvailable;
using ui::msg::SelectItemCell;
inline const QString RowIncomplete = QStringLiteral("Please Fill Item Code And Description In Row %1");
inline const QString RowNotPicked = QStringLiteral("Please Pick The Issued Line In Row %1");
inline const QString RowBadQty = QStringLiteral("Please Fill Correct Quantity In Row %1");
inline const QString RowOverLimit = QStringLiteral("Quantity is Greater then Receipt In Row %1");
inline const QString RowNoPrice = QStringLiteral("Please Fill Unit Price In Row %1");
inline const QString RowBadPrice = QStringLiteral("Please Fill Correct Unit Price In Row %1");
inline const QString RowNoUom = QStringLiteral("Please Fill UOM In Row %1");
inline const QString RowBadRqty = QStringLiteral("Please Fill Correct RQTY In Row %1");
inline const QString RowNotIssued =
    QStringLiteral("The Issued Line Of Row %1 Is Not On A Gate Pass Of The Transfer By Site");
// Another note moved from the row's issued line after it was picked: %1 the row, %2 what is left.
inline const QString RowMovedMeanwhile =
    QStringLiteral("Only %2 Of The Issued Line Of Row %1 Is Left To Move; Another Note Has Moved The Rest");
inline const QString NotSaved = QStringLiteral("The Transfer Note Was Not Saved. Nothing Has Been Changed.");
} // namespace msg

// The gate-pass line a grid row was picked from.
struct Source {
    qint64 nrgpNo = 0;
    QString type;     // the gate pass's type: NRGP and RGP numbers are separate series
    exact::Dec limit; // what was left of the issued line when picked: the most the row may move
    // The picked line's row in the gate-pass line table, whose unit price the save
    // stores (0: the first line of the source).
    qint64 lineId = 0;
};

// One line of the issued-line picker: qty is what earlier notes left of it to move.
struct IssuedLine {
    QString qty, price, invoice, uom;
    exact::Dec left;
    qint64 nrgpNo = 0;
    QString type;
    qint64 lineId = 0; // its row in the gate-pass line table
};

// One grid row as the clerk left it (texts as shown) with the gate-pass line it was
// picked from. The window's grid shows these lines, each column the field of its role;
// the reference column shows the source's number. The unit price and amount are only
// shown: the save stores the issued line's unit price and works out the amount.
struct TransferLine {
    QString code, description, rqty, qty, price, amount, invoice, uom;
    std::optional<Source> source;
    bool isBlank() const { return code.trimmed().isEmpty() && description.trimmed().isEmpty(); }
    QString value(ColumnRole role) const;
    // The reference follows the source and is not written.
    void set(ColumnRole role, const QString& text) { ui::setFieldText(*this, role, text); }
    // The field a grid column of the role shows; nullptr for the reference and the roles
    // a line lacks.
    static QString TransferLine::*field(ColumnRole role);
};

struct TransferNote {
    // Header texts by column of the header table (stn_no, issued_date, ..., reg).
    QHash<QString, QString> header;
    QString status;                  // "OK" / "FAULTY" for kinds with a status
    std::vector<TransferLine> lines; // grid rows 1.. in order
    QString text(const char* column) const { return header.value(QLatin1String(column)); }
};

using ui::Refusal;
using ui::SaveOutcome;

struct SiteDetails {
    QString name, address, phone;
};

// The seven transport columns a new note copies from the previous one.
inline const QStringList kTransportColumns = {QStringLiteral("vehicle_no"),    QStringLiteral("vehicle_type"),
                                              QStringLiteral("driver_name"),   QStringLiteral("transporter"),
                                              QStringLiteral("mat_issued_by"), QStringLiteral("remarks"),
                                              QStringLiteral("form_info")};

class TransferNotes {
public:
    explicit TransferNotes(const TransferKind& kind);
    const TransferKind& kind() const { return m_kind; }

    // The stored maximum plus one; none while no note of the kind is stored.
    std::optional<qint64> proposeNumber() const;
    // The transport columns of note `number` (of `type` where the kind says so), in
    // kTransportColumns order, absent ones empty; empty when there is no such note.
    QStringList previousTransport(qint64 number, const QString& type) const;
    // Sites that received gate passes of the kind (of `type` where the kind says so).
    QStringList sites(const QString& type) const;
    // The first gate pass's name, address and phone of a site; nullopt when none.
    std::optional<SiteDetails> site(const QString& siteId) const;
    // The company's registration texts lst, cst, reg (absent ones empty).
    QStringList companyTexts() const;

    // What the picker and the grid editors offer from the gate passes of `site`.
    QStringList itemCodes(const QString& site, const QString& type, const QString& status) const;
    QStringList descriptions(const QString& code, const QString& site, const QString& type,
                             const QString& status) const;
    // The issued lines of an item with what the stored notes left of each to move (the
    // moved quantity counted off a source's lines in their stored order); a line moved
    // whole is left out.
    std::vector<IssuedLine> issuedLines(const QString& code, const QString& description, const QString& site,
                                        const QString& type, const QString& status) const;

    // The kind's checks in order, then the checks every kind shares. Reads the file only
    // for a text that holds a character that does not show: a value the note took from
    // the file (the site, an issued line's item and unit) is taken back as stored.
    std::optional<Refusal> check(const TransferNote& note) const;
    // Checks and stores a note in one transaction; the number is taken inside it, each
    // row is refused when it moves more than the stored notes left of its source, and
    // each line stores the unit price of its issued line as stored there.
    SaveOutcome save(const TransferNote& note) const;

private:
    const moved::NoteLines& noteLines() const;

    const TransferKind& m_kind;
};

} // namespace transfers
