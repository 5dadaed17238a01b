/*
 * Builds the three site transfer window kinds (fresh, FOC and SRN), each as a function-local
 * static made on the first call and returned by reference, so a TransferWindow can keep a
 * reference to it for its whole life. Each kind's columns and headings run in the same order, one
 * heading per column role.
 */
#include "transfers/transfer_window_kind.h"

namespace transfers {

const TransferWindowKind& freshTransferWindow()
{
    // The braces fill TransferWindowKind by position, so reordering its fields shifts these values
    // into the wrong members, and the two bools would swap without any compile error.
    static const TransferWindowKind k{
        &freshTransfer(),
        QStringLiteral("Form13"),
        QStringLiteral("STN FRESH"),
        {ColumnRole::Code, ColumnRole::Description, ColumnRole::RequestedQty, ColumnRole::Qty, ColumnRole::Price,
         ColumnRole::Amount, ColumnRole::Invoice, ColumnRole::Uom, ColumnRole::Ref},
        {QStringLiteral("ITEM CODE"), QStringLiteral("ITEM DESCRIPTION"), QStringLiteral("RQTY."),
         QStringLiteral("QTY."), QStringLiteral("UNIT PRICE"), QStringLiteral("AMOUNT"), QStringLiteral("INVOICE NO."),
         QStringLiteral("UOM"), QStringLiteral("Ref.NRGP")},
        {QStringLiteral("QTY."), QStringLiteral("UNIT PRICE"), QStringLiteral("INVOICE NO"), QStringLiteral("UOM"),
         QStringLiteral("REF.NRGP/RGP")},
        {3, 4, 5, 6, 7, 8},
        false,
        false,
        QStringLiteral("flex8"),
    };
    return k;
}

const TransferWindowKind& focTransferWindow()
{
    // FOC lacks the RQTY column found in the fresh kind; its Ref column keeps an empty heading,
    // which the kind allows.
    static const TransferWindowKind k{
        &focTransfer(),
        QStringLiteral("Form15"),
        QStringLiteral("STN_FOC"),
        {ColumnRole::Code, ColumnRole::Description, ColumnRole::Qty, ColumnRole::Price, ColumnRole::Amount,
         ColumnRole::Invoice, ColumnRole::Uom, ColumnRole::Ref},
        {QStringLiteral("ITEM CODE"), QStringLiteral("ITEM DESCRIPTION"), QStringLiteral("QTY."),
         QStringLiteral("UNIT PRICE"), QStringLiteral("AMOUNT"), QStringLiteral("INVOICE NO."), QStringLiteral("UOM"),
         QString()},
        {QStringLiteral("QTY."), QStringLiteral("UNIT PRICE"), QStringLiteral("INVOICE NO"), QStringLiteral("UOM"),
         QStringLiteral("OLD NRGP No.")},
        {2, 3, 4, 5},
        false,
        false,
        QStringLiteral("flex10"),
    };
    return k;
}

const TransferWindowKind& srnTransferWindow()
{
    // SRN alone keeps the frame enabled after Cancel and Save and looks up the receiving site as
    // it is typed; its picker opens from one column only.
    static const TransferWindowKind k{
        &srnTransfer(),
        QStringLiteral("Form14"),
        QStringLiteral("STN (S.R.N.)"),
        {ColumnRole::Code, ColumnRole::Description, ColumnRole::Qty, ColumnRole::Uom, ColumnRole::RequestedQty,
         ColumnRole::Ref},
        {QStringLiteral("ITEM CODE"), QStringLiteral("ITEM DESCRIPTION"), QStringLiteral("QUANTITY"),
         QStringLiteral("UOM"), QStringLiteral("RQTY"), QStringLiteral("OLD NRGP No.")},
        {QStringLiteral("QTY."), QStringLiteral("UOM "), QStringLiteral("OLD RGP/NRGP No.")},
        {2},
        true,
        true,
        QStringLiteral("flex9"),
    };
    return k;
}

} // namespace transfers
