/*
 * Describes the fresh receipt once: built by the lambda on the first call, then the same object is
 * returned to every caller.
 */
#include "receipts/receipt_kind.h"

namespace receipts {

const ReceiptKind& freshReceipt()
{
    static const ReceiptKind kind = [] {
        ReceiptKind k;
        k.headerTable = QStringLiteral("fresh_receipt");
        k.detailTable = QStringLiteral("fresh_receipt_detail");
        k.stockTable = QStringLiteral("stock_fresh");
        k.createsLots = true;
        // ReceiptEngine::insertLines stores lines with this item code but gives them no stock lot.
        k.noLotItem = QStringLiteral("SHORT MTRL");
        k.registersGateEntry = true;
        k.refusesDuplicateInvoice = true;
        // Receipts whose received_code equals this are checked against their purchase order.
        k.orderCheckedCode = QStringLiteral("Vendor");
        k.printCommand = 7;
        k.searchWindow = QStringLiteral("Form8");
        k.searchTab = QStringLiteral("&Fresh");
        return k;
    }();
    return kind;
}

} // namespace receipts
