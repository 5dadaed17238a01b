#pragma once
// The work every gate pass shares, whatever its kind: numbering per gate-pass type, the
// item, description and lot lists of a stock mode, the checks before a save, the new
// save (header, lines, guarded lot decrements, the parts of a cannibalisation), the load
// for editing under the edit lock, and the edit save that gives the loaded quantities
// back and takes the new ones.
//
// The engine takes and returns plain values (gate_pass_lines.h) and shows nothing: a
// refusal comes back as the clerk's message for the window to show. A database failure
// throws db::Error; a save that throws has written nothing.

#include "data/sql.h"
#include "issues/gate_pass_kind.h"
#include "issues/gate_pass_lines.h"
#include "ui/shared_messages.h"

#include <QStringList>
#include <optional>
#include <vector>

namespace issues {

// The clerk's messages of the gate-pass checks and saves.
namespace msg {
using ui::msg::FillHeader;
inline const QString FillIssuedTo = QStringLiteral("Please Fill Issued To Detail's");
using ui::msg::BadDate;
using ui::msg::DuplicateInvoice;
using ui::msg::FillIssueDate;
using ui::msg::FillQty;
using ui::msg::QtyZero;
using ui::msg::SelectItem;
inline const QString SelectCannablise = QStringLiteral("Plz Select Cannablise Item");
inline const QString OneItemCannablise = QStringLiteral("Only One Item Cannablise at a time");
inline const QString RecordNotFound = QStringLiteral("RECORD NOT FOUND");
inline const QString Abnormal = QStringLiteral("Abnormal Termination Please Reenter Your Details");
using ui::msg::SelectItemFirst;
inline const QString SplitNoneTicked = QStringLiteral("Plz select any item");
inline const QString SplitOver100 = QStringLiteral("Total amount % should not greater than 100");
inline const QString SplitUnder100 = QStringLiteral("Total Amount % is less than 100 !!!!!!!! is it Ok ?");
using ui::msg::DuplicateRecord;
using ui::msg::QtyOverAvailable;
using ui::msg::SelectItemCell;
// Refusals of values the stock and the document cannot take; each names its row.
QString qtyNotNumber(int row);
QString qtyNotAboveZero(int row);
QString priceMissing(int row);
QString lineIncomplete(int row);
QString notANumber(const QString& what, int row);
QString tooLarge(const QString& what, int row);
QString partNotNumber(const QString& part);
QString partShareBelowZero(const QString& part);
QString qtyrBelowZero(int row);
inline const QString ChangedElsewhere =
    QStringLiteral("This Gate Pass Was Changed By Another User After You Loaded It; Please Load It Again");
// The question that offers the lock of a holder that no longer answers.
QString staleLock(const LockHolder& holder);
inline const QString NumberNotWhole = QStringLiteral("The NRGP/RGP No. Should Be A Whole Number Above 0");
} // namespace msg

// The company snapshot copied into every new pass (absent values empty).
struct Company {
    QString name, address, phone, lst, cst, reg;
};

// A site's address lines and contact (absent values empty).
struct Site {
    QString address, address1, contactPerson, contactNo;
};

// The answer of "Press OK to Confirm" on a cannibalisation's parts list.
// A ticked part's Amount % below 0 is refused (ShareBelowZero) before the total is looked at.
enum class SplitConfirmation { NoneTicked, ShareBelowZero, Over100, AskUnder100, Confirmed };
SplitConfirmation confirmSplit(const std::vector<SplitPart>& parts, int* tickedCount = nullptr);

// The part lots a cannibalisation of `parentQty` units at `parentPrice` makes from the
// ticked parts: each part's quantity is its Qty times the parent quantity; its unit
// price the parent price times its share per unit (its Amount % divided by its Qty) / 100.
// The ticked parts without an Amount % divide equally what the given shares leave of
// 100 %, so the parts are never worth more than the item taken out.
std::vector<PartLot> splitParts(double parentQty, double parentPrice, const std::vector<SplitPart>& parts);

class GatePassEngine {
public:
    explicit GatePassEngine(const GatePassKind& kind);
    const GatePassKind& kind() const { return m_kind; }

    // The highest number stored for the type; nullopt while none is.
    std::optional<qint64> lastNumber(const QString& type) const;
    // The number a new pass of the type takes: the type's highest plus one (nullopt while
    // none is stored), or `typed` for the first one; where a number may stand under one
    // type only, numbers that the other type holds are skipped.
    std::optional<qint64> nextNumber(const QString& type, std::optional<qint64> typed = std::nullopt) const;

    Company company() const;
    // The transport details of the pass of `type` numbered just below `number` (where the
    // other type's numbers are skipped: the type's highest number below it), by
    // header column (vehicle_no ... form_info); absent values left out.
    QHash<QString, QString> previousTransport(const QString& type, qint64 number) const;
    QStringList siteIds() const;
    std::optional<Site> site(const QString& siteId) const;

    // Lists of a stock mode: item codes (the no-lot item first), the descriptions of a
    // code (every description for the no-lot item), and the lots of an item. With a pass
    // loaded for editing, each lot it took from shows that quantity added back, and the
    // lots it used up follow as consumed entries.
    QStringList itemCodes(const QString& mode) const;
    QStringList descriptions(const QString& mode, const QString& itemCode) const;
    std::vector<LotEntry> lots(const QString& mode, const QString& itemCode, const QString& description,
                               const StoredPass* loaded = nullptr) const;

    // The parts the cannibalisation master lists for an item.
    std::vector<SplitPart> partsOf(const QString& itemCode, const QString& description) const;

    // The checks before a new save and before an edit save, in the clerk's order; the
    // first that fails is returned.
    std::optional<Refusal> checkNew(const GatePassHeader& header, const std::vector<GatePassLine>& lines,
                                    const QString& mode, bool partsShown, bool splitConfirmed,
                                    const std::vector<SplitPart>& parts = {}) const;
    // `loaded`: the pass as loaded for the edit, whose stored values are taken back as stored.
    std::optional<Refusal> checkEdit(const GatePassHeader& header, const std::vector<GatePassLine>& lines,
                                     const QString& mode, const StoredPass* loaded = nullptr) const;

    // Checks and stores a new pass of `type` in one transaction: the number is the
    // type's highest plus one (the typed number for the first pass of the type), each
    // lot is decremented with a guarded statement, a cannibalisation makes its part lots.
    SaveOutcome saveNew(const QString& type, const GatePassHeader& header, const std::vector<GatePassLine>& lines,
                        const QString& mode, bool partsShown = false, bool splitConfirmed = false,
                        const std::vector<SplitPart>& parts = {}, int tickedCount = 0) const;

    // Takes the edit lock of a stored pass (one conditional update recording this
    // workstation, this process and a new token, kept in `out.lockToken`) and reads it.
    // Locked: a holder that still answers has it. Stale: the holder no longer answers
    // (see lockHolderGone); `out.staleHolder` names it, and a load with `takeOver` set to
    // that holder takes the lock over, provided the stored holder is still that one.
    enum class Load { Loaded, NotFound, Locked, Stale };
    Load loadForEdit(const QString& type, qint64 number, StoredPass& out,
                     const std::optional<LockHolder>& takeOver = std::nullopt) const;
    // Marks the lock of a loaded pass as still held (its stamp set to now); false when
    // the lock is no longer this load's (taken over, released, or the pass is gone).
    bool renewLock(const StoredPass& held) const;
    // The lock of the pass is still this load's.
    bool holdsLock(const StoredPass& held) const;
    // Releases the lock of a loaded pass, only while it is still this load's.
    void releaseLock(const StoredPass& held) const;
    // A holder that no longer answers, at `now` (seconds since 1970, UTC): none recorded,
    // not renewed for kLockStaleSeconds, or a process of this workstation that is gone
    // (this very process, when no load of it holds the token).
    static bool lockHolderGone(const LockHolder& holder, qint64 now);
    static constexpr qint64 kLockStaleSeconds = 120;

    // Checks and rewrites the loaded pass in one transaction: refused when its stored
    // lines changed since the load, or when a line transfer notes moved would go or fall
    // below what they moved; the header, the loaded quantities given back (used-up lots
    // made again), the lines stored again (each with the transfer-note tag stored on its
    // line now) and taken with guarded decrements; releases the lock.
    // `stockMode`: the mode the lines are taken from, for a kind whose edit may choose it
    // (empty, or any other kind: the loaded pass's mode).
    SaveOutcome saveEdit(const StoredPass& loaded, const GatePassHeader& header, const std::vector<GatePassLine>& lines,
                         const QString& stockMode = {}) const;

private:
    QString text(const QString& own, const QString& fallback) const;
    std::optional<Refusal> checkLines(const std::vector<GatePassLine>& lines, bool isNew) const;
    // Each line's duplicate key (null for a line naming no item).
    std::vector<QString> duplicateKeys(const std::vector<GatePassLine>& lines, bool isNew) const;
    std::optional<Refusal> checkDatesAndLines(const GatePassHeader& h, const std::vector<GatePassLine>& lines,
                                              bool isNew, const LotSource& source, const StoredPass* loaded) const;
    // Codes and names hold only characters that show; what the lines and header took from
    // the file (the lot picked, the line as loaded, the site) is taken back as stored.
    std::optional<Refusal> checkHiddenCharacters(const GatePassHeader& h, const std::vector<GatePassLine>& lines,
                                                 const LotSource& source, const StoredPass* loaded) const;
    void readLines(const QString& type, qint64 number, StoredPass& out) const;
    // The stored lines `now` of the loaded pass are still the lines it was loaded with
    // (transfer-note tags aside).
    bool storedLinesMatch(const StoredPass& loaded, const StoredPass& now) const;
    db::Values headerValues(const QString& type, qint64 number, const GatePassHeader& header,
                            const QString& mode) const;
    void insertLine(const QString& type, qint64 number, const GatePassLine& line, const StockMode& mode) const;
    // Takes the line's quantity from its lot; false when no lot of its key holds it.
    bool take(const LotSource& source, GatePassLine& line) const;
    void giveBack(const LotSource& source, const GatePassLine& line, QHash<QString, QString>& remap) const;
    std::optional<qint64> findLot(const LotSource& source, const GatePassLine& line, double atLeast) const;
    // Removes the lots the lines took from that are now empty.
    void purgeEmptyLots(const LotSource& source, const std::vector<GatePassLine>& lines) const;
    // The edit lock: taking it (free, or over `takeOver` while that holder is still the
    // stored one and gone), the stored holder, and clearing it where `token` holds it.
    bool takeLock(const QString& type, qint64 number, const QString& token,
                  const std::optional<LockHolder>& takeOver) const;
    std::optional<LockHolder> lockHolder(const QString& type, qint64 number) const;
    bool clearLock(const QString& type, qint64 number, const QString& token) const;
    static QString newLockToken();
    static void forgetLockToken(const QString& token);
    // The parts of a cannibalisation as they stand at the save.
    std::optional<Refusal> checkSplit(const std::vector<SplitPart>& parts, int tickedCount) const;
    // A taken line's unit price is its lot's; its amount, quantity times that price.
    void adoptLotPrice(const LotSource& source, GatePassLine& line) const;
    // The lot a loaded line was taken from: its key and, where the lot records them, the
    // line's MRN and receipt date; the first lot of the key for a line without an MRN.
    std::optional<qint64> ownLot(const LotSource& source, const GatePassLine& line) const;
    // The lot's row as a used-up lot of the line is made again: what the lot held (as
    // loaded, or as its receipt or record tells), with the line's own columns.
    QHash<QString, QVariant> remadeLot(const LotSource& source, const GatePassLine& line) const;

    const GatePassKind& m_kind;
};

} // namespace issues
