/*
 * Defines the three transfer kinds: fresh, FOC and SRN. Each is a TransferKind built once, on
 * first use, and handed out by const reference. named() derives a kind's four table names from a
 * stem, and freshLikeTexts fills the refusal texts that fresh and FOC share. Each kind then sets
 * its own save-check order and texts, its tag form, its search stock and its print command.
 */
#include "transfers/transfer_kind.h"

namespace transfers {
namespace {

// Shared by fresh and FOC as the text shown when a first note number is refused.
const QString kStnNumberTaken = QStringLiteral("Please Select Another Stn No.");

// A kind's tables: the gate passes "<stem>_issued" with their lines
// "<stem>_issued_detail", stored as "stn_issued_<stem>" with "stn_issued_detail_<stem>".
TransferKind named(const char* stem)
{
    // For example, named("srn") gives srn_issued, srn_issued_detail, stn_issued_srn and
    // stn_issued_detail_srn.
    TransferKind k;
    const QString s = QLatin1String(stem);
    k.sourceHeader = s + QStringLiteral("_issued");
    k.sourceDetail = s + QStringLiteral("_issued_detail");
    k.headerTable = QStringLiteral("stn_issued_") + s;
    k.detailTable = QStringLiteral("stn_issued_detail_") + s;
    return k;
}

// The texts the fresh and FOC notes share.
void freshLikeTexts(TransferKind& k)
{
    k.fillHeader = ui::msg::FillHeader;
    k.fillQty = ui::msg::FillQty;
    k.zeroQty = ui::msg::QtyZero;
}

} // namespace

const TransferKind& freshTransfer()
{
    // A function-local static is built once, on first call, and the reference stays valid for the
    // rest of the program.
    static const TransferKind k = [] {
        TransferKind k = named("fresh");
        freshLikeTexts(k);
        // RowByRow already tests zero quantities and duplicates line by line, so fresh lists
        // neither ZeroQty nor Duplicates.
        k.checks = {Check::SameSite, Check::HeaderFilled, Check::DateFilled, Check::FirstItem, Check::RowByRow};
        k.sameSite = QStringLiteral("Both Site's Not Same");
        k.fillDate = ui::msg::FillIssueDate;
        k.duplicate = QStringLiteral("Duplicate NRGP No.");
        k.numberRefused = kStnNumberTaken;
        k.required = ColumnRole::Price;
        k.setWhenAbsent = false;
        // Tags are always appended. For note 42 a line tagged "7" becomes "7,42 ", and an untagged
        // one becomes ",42 ".
        k.tagAfter = QStringLiteral(" ");
        k.searchStock = ui::StockKind::Fresh;
        k.printCommand = 12;
        return k;
    }();
    return k;
}

const TransferKind& focTransfer()
{
    static const TransferKind k = [] {
        TransferKind k = named("foc");
        // FOC site lists take sites of every type, while the offered lines stay of the note's
        // type.
        k.sitesOfNoteType = false;
        freshLikeTexts(k);
        // There is no DateFilled, so an FOC note may be saved without a transfer date.
        k.checks = {Check::SameSite, Check::HeaderFilled, Check::FirstItem, Check::RowByRow};
        k.sameSite = QStringLiteral("SAME SITE NOT ALLOWED");
        k.sameSiteIcon = ui::Icon::Warning;
        k.duplicate = ui::msg::DuplicateInvoice;
        k.duplicateByInvoice = true;
        k.numberRefused = kStnNumberTaken;
        k.required = ColumnRole::Price;
        // For note 42, an untagged line gets "42" and a line tagged "7" becomes "7,42".
        k.setWhenAbsent = true;
        k.tagAfter = QString();
        k.searchStock = ui::StockKind::Foc;
        k.printCommand = 13;
        return k;
    }();
    return k;
}

const TransferKind& srnTransfer()
{
    static const TransferKind k = [] {
        TransferKind k = named("srn");
        // SRN offers lines and sites of either type, and copies transport details from note N-1
        // whatever its type.
        k.linesOfNoteType = false;
        k.sitesOfNoteType = false;
        k.hasStatus = true;
        k.prefillOfNoteType = false;
        // There is no FirstItem or RowByRow here. Notes with no filled line are still refused by
        // the shared check, which uses the default selectItem text.
        k.checks = {Check::SameSite, Check::HeaderFilled, Check::ZeroQty, Check::Duplicates};
        k.sameSite = QStringLiteral("Same Site not Allowed");
        k.fillHeader = QStringLiteral("Please Fill Nrgp/RGP No. And issue Detail's");
        k.zeroQty = ui::msg::QtyNotZero;
        k.duplicate = QStringLiteral("Duplicate ITEM CODE");
        k.numberRefused = QStringLiteral("Please Select Any Stn No.");
        // A stored SRN line needs a unit in place of a price.
        k.required = ColumnRole::Uom;
        k.setWhenAbsent = true;
        k.tagAfter = QStringLiteral(" ");
        k.searchStock = ui::StockKind::Srn;
        k.printCommand = 14;
        return k;
    }();
    return k;
}

} // namespace transfers
