#pragma once
// The work every gate pass shares, whatever its kind: numbering per gate-pass type, the
// item, description and lot lists of a stock mode, the checks before a save, the new
// save (header, lines, guarded lot decrements, the parts of a cannibalisation), the load
// for editing under the edit lock, and the edit save that gives the loaded quantities
// back and takes the new ones.
//
// The engine takes and returns plain values (gate_pass_model.h) and shows nothing: a
// refusal comes back as the clerk's message for the window to show. A database failure
// throws db::Error; a save that throws has written nothing.

#include "issues/gate_pass_kind.h"
#include "issues/gate_pass_model.h"

#include <QStringList>
#include <optional>
#include <vector>

namespace issues {

// The clerk's messages of the gate-pass checks and saves.
namespace msg {
inline const QString FillHeader = QStringLiteral("Please Fill Nrgp No. & Issued To Detail's");
inline const QString FillIssuedTo = QStringLiteral("Please Fill Issued To Detail's");
inline const QString FillIssueDate = QStringLiteral("Please Fill Issued Date ");
inline const QString BadDate = QStringLiteral("Please Fill Correct Date");
inline const QString SelectItem = QStringLiteral("Please Select Any Item");
inline const QString FillQty = QStringLiteral("Please Fill Quantity");
inline const QString QtyZero = QStringLiteral("Quantity SHOULD NOT BE 0");
inline const QString DuplicateInvoice = QStringLiteral("Duplicate Invoice No.");
inline const QString SelectCannablise = QStringLiteral("Plz Select Cannablise Item");
inline const QString OneItemCannablise = QStringLiteral("Only One Item Cannablise at a time");
inline const QString RecordNotFound = QStringLiteral("RECORD NOT FOUND");
inline const QString Abnormal = QStringLiteral("Abnormal Termination Please Reenter Your Details");
inline const QString SelectItemFirst = QStringLiteral("Please Select Any Item First");
inline const QString SplitNoneTicked = QStringLiteral("Plz select any item");
inline const QString SplitOver100 = QStringLiteral("Total amount % should not greater than 100");
inline const QString SplitUnder100 = QStringLiteral("Total Amount % is less than 100 !!!!!!!! is it Ok ?");
inline const QString QtyOverAvailable = QStringLiteral("Quantity is Greater then Receipt");
inline const QString DuplicateRecord = QStringLiteral("Duplicate Record");
inline const QString SelectItemCell = QStringLiteral("Please select item ");
// Refusals of values the stock and the document cannot take; each names its row.
QString qtyNotNumber(int row);
QString qtyNotAboveZero(int row);
QString priceMissing(int row);
QString lineIncomplete(int row);
QString notANumber(const QString& what, int row);
QString tooLarge(const QString& what, int row);
QString partNotNumber(const QString& part);
inline const QString ChangedElsewhere =
    QStringLiteral("This Gate Pass Was Changed By Another User After You Loaded It; Please Load It Again");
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
enum class SplitConfirmation { NoneTicked, Over100, AskUnder100, Confirmed };
SplitConfirmation confirmSplit(const std::vector<SplitPart>& parts, int* tickedCount = nullptr);

// The part lots a cannibalisation of `parentQty` units at `parentPrice` makes from the
// ticked parts: each part's quantity is its Qty times the parent quantity; its unit
// price the parent price times its share per unit (its Amount %, or 100 / tickedCount
// when empty, divided by its Qty) / 100.
std::vector<PartLot> splitParts(double parentQty, double parentPrice, const std::vector<SplitPart>& parts,
                                int tickedCount);


class GatePassEngine {
public:
    explicit GatePassEngine(const GatePassKind& kind);
    const GatePassKind& kind() const { return m_kind; }

    // The highest number stored for the type (for a kind whose numbers are unique across
    // both types, over both); nullopt while none is.
    std::optional<qint64> lastNumber(const QString& type) const;

    Company company() const;
    // The transport details of the pass of `type` numbered just below `number` (numbered
    // over both types: the type's highest number below it), by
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
    std::optional<Refusal> checkEdit(const GatePassHeader& header, const std::vector<GatePassLine>& lines,
                                     const QString& mode) const;

    // Checks and stores a new pass of `type` in one transaction: the number is the
    // type's highest plus one (the typed number for the first pass of the type), each
    // lot is decremented with a guarded statement, a cannibalisation makes its part lots.
    SaveOutcome saveNew(const QString& type, const GatePassHeader& header, const std::vector<GatePassLine>& lines,
                        const QString& mode, bool partsShown = false, bool splitConfirmed = false,
                        const std::vector<SplitPart>& parts = {}, int tickedCount = 0) const;

    // Takes the edit lock of a stored pass (one conditional update) and reads it.
    enum class Load { Loaded, NotFound, Locked };
    Load loadForEdit(const QString& type, qint64 number, StoredPass& out) const;
    // Releases the lock of a pass this caller loaded.
    void releaseLock(const QString& type, qint64 number) const;

    // Checks and rewrites the loaded pass in one transaction: the header, the loaded
    // quantities given back (used-up lots made again), the lines stored again (keeping
    // their transfer-note numbers) and taken with guarded decrements; releases the lock.
    SaveOutcome saveEdit(const StoredPass& loaded, const GatePassHeader& header,
                         const std::vector<GatePassLine>& lines) const;

private:
    QString text(const QString& own, const QString& fallback) const;
    std::optional<Refusal> checkLines(const std::vector<GatePassLine>& lines, bool isNew) const;
    // Each line's duplicate key (null for a line naming no item).
    std::vector<QString> duplicateKeys(const std::vector<GatePassLine>& lines, bool isNew) const;
    std::optional<Refusal> checkDatesAndLines(const GatePassHeader& h, const std::vector<GatePassLine>& lines,
                                              bool isNew) const;
    void readLines(const QString& type, qint64 number, StoredPass& out) const;
    // The stored lines of the loaded pass are still the lines it was loaded with.
    bool storedLinesMatch(const StoredPass& loaded) const;
    QVariantList headerValues(const QString& type, qint64 number, const GatePassHeader& header,
                              const QString& mode) const;
    void insertLine(const QString& type, qint64 number, const GatePassLine& line, const StockMode& mode) const;
    // Takes the line's quantity from its lot; false when no lot of its key holds it.
    bool take(const LotSource& source, GatePassLine& line) const;
    void giveBack(const LotSource& source, const GatePassLine& line, QHash<QString, QString>& remap) const;
    std::optional<qint64> findLot(const LotSource& source, const GatePassLine& line, double atLeast) const;
    // Removes the lots the lines took from that are now empty.
    void purgeEmptyLots(const LotSource& source, const std::vector<GatePassLine>& lines) const;

    const GatePassKind& m_kind;
};

} // namespace issues
