#pragma once
// The work every material receipt shares, whatever its kind: numbering, the purchase
// order it is received against, the checks before a save, the new save (header,
// gate-entry register, lines, one stock lot per line), the update of a stored receipt
// with its issued-stock guard, and the look-ups of stored receipts.
//
// The engine takes and returns plain values (receipt_lines.h) and shows nothing: a
// refusal comes back as the clerk's message for the window to show. A database
// failure throws db::Error; a save that throws has written nothing.

#include "data/exact.h"
#include "receipts/receipt_kind.h"
#include "receipts/receipt_lines.h"
#include "ui/shared_messages.h"

#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace receipts {

// The clerk's messages of the receipt saves and look-ups.
namespace msg {
inline const QString FillHeader = QStringLiteral("Please Fill Invoice and MRN Detail's");
inline const QString FillItems = QStringLiteral("Please Fill Item Detail's");
using ui::msg::BadDate;
inline const QString OrderNotMatch = QStringLiteral("Purchase Order Not Match");
using ui::msg::QtyNotPositive;
inline const QString ItemNotInOrder = QStringLiteral("Item Is Not Matched  To Purchase Order");
inline const QString QtyOverOrder = QStringLiteral("Quantity is More then Purchase Order");
inline const QString DuplicateGenoChecked = QStringLiteral("Duplicate GENO !!!!!!!");
inline const QString DuplicateGenoOther = QStringLiteral("Duplicate GENO!!!!!!!!!!!!!");
inline const QString DuplicateGenoChanged = QStringLiteral("Duplicate GENO");
inline const QString DuplicateInvoice = QStringLiteral("Duplicate Invoice No Please Change it !!!!");
inline const QString NumbersTaken = QStringLiteral("Please Select another serial no and mrnno");
inline const QString AlreadyIssued =
    QStringLiteral("Received Item Already Issued Please Contact Administrator For Updation");
inline const QString ChangedElsewhere =
    QStringLiteral("This Receipt Was Changed On Another Workstation After You Looked It Up; Please Look It Up Again");
inline const QString NotLoaded = QStringLiteral("Please Find The Receipt Before Saving");
inline const QString LastMrnNotFound = QStringLiteral("LAST MRNNO NOT FOUND");
inline const QString NotSaved = QStringLiteral("The Receipt Was Not Saved. Nothing Has Been Changed.");
inline const QString AlreadySelected = QStringLiteral("You Have Already selected");
inline const QString ExchangeRate = QStringLiteral("Please Enter Exchange Rate");
inline const QString BadExchangeRate = QStringLiteral("Please Enter The Exchange Rate As A Number Above 0");
inline const QString BadNumbers =
    QStringLiteral("S No. and MRN No. must be whole numbers above 0 that leave room for the next ones");
inline const QString BadSrnNumbers =
    QStringLiteral("S No. and SRN No. must be whole numbers above 0 that leave room for the next ones");
inline const QString StatusOkOrFaulty = QStringLiteral("OK / FAULTY must be OK or FAULTY");
inline const QString FillReceiptDate = QStringLiteral("Please Fill Receipt Date");
inline const QString DropEntry =
    QStringLiteral("The receipt being entered is not saved and will be lost. Print the last receipt anyway?");
inline const QString DropEntryForEdit =
    QStringLiteral("The receipt being entered is not saved and will be lost. Edit a stored receipt anyway?");
inline const QString StoredReceiptShown =
    QStringLiteral("The Receipt Shown Is Already Stored. Press Cancel, Then Edit To Change It.");
// A refused number: "Row 3: QTY \"1,000\" is not a number", "Custom Duty 1e13 is too large ...".
QString rowFault(int line, const QString& fault);
QString notANumber(const QString& what, const QString& text);
QString tooLarge(const QString& what, const QString& text);
// "VALUE 2500.00 is not QTY x UNIT PRICE (1560.00)".
QString valueNotQtyTimesPrice(const QString& value, const QString& expected);
} // namespace msg

// The last S No. or MRN No. that can be given: room is left for the numbers after a
// first one typed by hand, and every number stays exact wherever it is shown.
inline constexpr qint64 kLastDocumentNumber = 999999999999999;

// The messages of one look-up key: the empty key and not found, with their icons.
struct LookupTexts {
    QString emptyKey;
    QString notFound;
    ui::Icon emptyIcon = ui::Icon::Warning;
    ui::Icon notFoundIcon = ui::Icon::Error;
};
// `formNoName` names the Form No. in its two texts ("FORM31", "FORM").
LookupTexts lookupTexts(LookupKey key, const QString& formNoName);

// The issued-stock rule: every line as loaded (other than the kind's no-lot item)
// still finds a lot with its item code, description, quantity and unit; a lot serves
// one line only.
bool linesHaveTheirLots(const std::vector<ReceiptLine>& lines, const std::vector<StockLot>& lots,
                        const QString& noLotItem);

// An exchange rate as the clerk answered it: a number above 0 written as a typed amount
// is ("83.5"); letters, a decimal comma ("83,5"), 0 and a negative figure are not.
bool isExchangeRate(const QString& text);

// The unit price of a purchase-order line copied into a receipt: for an order in "$"
// the listed price times the exchange rate plus 1 per cent; otherwise (or with no
// rate) the listed price. Plain decimal text.
QString convertedUnitPrice(const QString& listedPrice, const QString& exchangeRate);

class ReceiptEngine {
public:
    explicit ReceiptEngine(const ReceiptKind& kind);
    const ReceiptKind& kind() const { return m_kind; }

    // The next S No. and MRN No. (the stored maxima plus one); none while no receipt is stored.
    struct Numbers {
        std::optional<qint64> sno;
        std::optional<qint64> mrnno;
    };
    Numbers proposeNumbers() const;
    std::optional<qint64> lastMrn() const;

    // Pick lists.
    QStringList orderNumbers() const;
    QStringList supplierNames() const;
    QStringList siteIds() const;
    // A site's address; nullopt when the site or its address is not stored.
    std::optional<QString> siteAddress(const QString& siteId) const;
    // A supplier's stored name and address (absent values empty); nullopt when unknown.
    std::optional<std::pair<QString, QString>> supplier(const QString& name) const;
    // Item codes of the catalogue, the no-lot item first.
    QStringList itemCodes() const;
    // (description, unit) of an item code; every description for the no-lot item.
    std::vector<std::pair<QString, QString>> descriptions(const QString& itemCode) const;

    // A purchase order with its lines and the quantities received against it, leaving
    // out the lines of the receipt `excludeMrn` (the one being edited).
    PurchaseOrder purchaseOrder(const QString& orderNo, std::optional<qint64> excludeMrn = {}) const;

    // The first stored receipt with the key; nullopt when there is none.
    std::optional<StoredReceipt> find(LookupKey key, const QString& keyText) const;

    // The checks of the lines before a save, with the purchase-order checks for the
    // kind's order-checked code (the lines of receipt `excludeMrn` do not count as received).
    std::optional<Refusal> checkAgainstOrder(const ReceiptHeader& header, const std::vector<ReceiptLine>& lines,
                                             std::optional<qint64> excludeMrn = {}) const;

    // Both saves first spread the kind's duties over the lines as they stand
    // (duty_spreading.h): the amounts and lot prices stored are those of the lines, and so
    // are the totals but for those the clerk typed (ReceiptHeader::typedTotals). An update
    // spreads by the kind the receipt was received as (spreadAs(), told by its lots).
    // Checks and stores a new receipt in one transaction; numbers are taken inside it.
    SaveOutcome saveNew(const ReceiptHeader& header, const std::vector<ReceiptLine>& lines) const;

    // Checks and rewrites the stored receipt `loaded` in one transaction: header
    // columns whose box is filled, all its lines and lots. Refused, inside the
    // transaction, while a lot of it has been issued from (AlreadyIssued, told first), and
    // when its stored header or lines are no longer those loaded (ChangedElsewhere).
    SaveOutcome update(const StoredReceipt& loaded, const ReceiptHeader& header,
                       const std::vector<ReceiptLine>& lines) const;

private:
    // An order's lines as the checks need them: ordered and received so far, and the
    // first line of each item and description.
    struct OrderCheck {
        struct Line {
            exact::Dec qty;
            exact::Dec received;
        };
        std::vector<Line> lines;
        QHash<QString, int> firstLine;
    };
    OrderCheck orderCheck(const QString& orderNo, std::optional<qint64> excludeMrn) const;

    // Receipts of the kind's order-checked code are checked against their purchase order.
    bool checkedAgainstOrder(const ReceiptHeader& h) const;
    bool linesHaveSites() const;
    std::optional<Refusal> checkHeader(const ReceiptHeader& h) const;
    std::optional<Refusal> checkLines(const ReceiptHeader& h, const std::vector<ReceiptLine>& lines,
                                      const OrderCheck& order) const;
    // The header of the first receipt whose `column` holds `key`, as a look-up shows it
    // (lines and lots not read); `numbered` tells whether it has its document number.
    std::optional<StoredReceipt> storedHeader(const QString& column, const QVariant& key,
                                              bool* numbered = nullptr) const;
    // A receipt's lines as stored, each with its item as the file holds it.
    std::vector<ReceiptLine> linesOf(qint64 number) const;
    std::vector<StockLot> lotsOf(qint64 number) const;
    // The kind's stock tables, and the one a line's lot goes into.
    QStringList stockTables() const;
    QString stockTableOf(const ReceiptLine& line) const;
    bool gateEntryRegistered(const QString& geno) const;
    void insertLines(const ReceiptHeader& h, qint64 mrnno, const std::vector<ReceiptLine>& lines, const QString& origin,
                     SaveOutcome& out) const;

    const ReceiptKind& m_kind;
};

} // namespace receipts
