#include "transfers/transfer_window_kind.h"

namespace transfers {

const TransferWindowKind& freshTransferWindow()
{
    static const TransferWindowKind k{
        &freshTransfer(),
        QStringLiteral("Form13"),
        QStringLiteral("STN FRESH"),
        {Role::Code, Role::Description, Role::Rqty, Role::Qty, Role::Price, Role::Amount, Role::Invoice, Role::Uom,
         Role::Ref},
        {QStringLiteral("ITEM CODE"), QStringLiteral("ITEM DESCRIPTION"), QStringLiteral("RQTY."),
         QStringLiteral("QTY."), QStringLiteral("UNIT PRICE"), QStringLiteral("AMOUNT"),
         QStringLiteral("INVOICE NO."), QStringLiteral("UOM"), QStringLiteral("Ref.NRGP")},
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
    static const TransferWindowKind k{
        &focTransfer(),
        QStringLiteral("Form15"),
        QStringLiteral("STN_FOC"),
        {Role::Code, Role::Description, Role::Qty, Role::Price, Role::Amount, Role::Invoice, Role::Uom, Role::Ref},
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
    static const TransferWindowKind k{
        &srnTransfer(),
        QStringLiteral("Form14"),
        QStringLiteral("STN (S.R.N.)"),
        {Role::Code, Role::Description, Role::Qty, Role::Uom, Role::Rqty, Role::Ref},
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
