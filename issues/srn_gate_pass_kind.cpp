/*
 * Builds the gate-pass kind for SRN stock on the first call and returns that same instance on
 * every later call, because the static local is initialised once by the lambda. It names the
 * header and detail tables and two stock modes, each drawing lots from its own stock table. It
 * also sets the stored line columns and grid columns by role, the kind's flags and its refusal
 * texts.
 */
#include "issues/gate_pass_kind.h"
#include "ui/shared_messages.h"

namespace issues {

const GatePassKind& srnGatePass()
{
    static const GatePassKind kind = [] {
        GatePassKind k;
        k.headerTable = QStringLiteral("srn_issued");
        k.detailTable = QStringLiteral("srn_issued_detail");
        // No stock-type column: a loaded pass's stock is told by its lines' status.
        k.stockTypeColumn.clear();
        k.lockColumn.clear();

        // An SRN lot is known by item, description, unit and SRN number; it has no price.
        auto source = [](const QString& table) {
            LotSource s;
            s.table = table;
            s.refColumn = QStringLiteral("srnno");
            s.keyHasPrice = false;
            s.keyHasUom = true;
            // A used-up lot is made again with the remarks and date its SRN receipt gave it.
            s.receiptTable = QStringLiteral("srn_receipt");
            s.receiptLinesTable = QStringLiteral("srn_receipt_detail");
            s.receiptNumberColumn = QStringLiteral("srnno");
            // Each receipt-line column maps to the role it fills in the re-made lot. The receipt's
            // "type" column fills the status.
            s.recreate = {{QStringLiteral("item_code"), ColumnRole::Code},
                          {QStringLiteral("item_descreption"), ColumnRole::Description},
                          {QStringLiteral("qty"), ColumnRole::Qty},
                          {QStringLiteral("uom"), ColumnRole::Uom},
                          {QStringLiteral("type"), ColumnRole::Status},
                          {QStringLiteral("srnno"), ColumnRole::Ref}};
            return s;
        };
        // The two modes differ only in their code, labels and stock table; every other field is
        // the same.
        k.modes = {
            {QStringLiteral("1"), QStringLiteral("OK "), source(QStringLiteral("stock_srn")), false, true,
             QStringLiteral("OK")},
            {QStringLiteral("2"), QStringLiteral("FAULTY"), source(QStringLiteral("srn_stock_faulty")), false, true,
             QStringLiteral("FAULTY")},
        };

        // Stored columns by role. guardMoved reads a line's status through the "status" entry here
        // and finds no "invoice_no" entry, so SRN lines have an empty invoice in its keys.
        k.lineColumns = {{QStringLiteral("item_code"), ColumnRole::Code},
                         {QStringLiteral("item_descreption"), ColumnRole::Description},
                         {QStringLiteral("qty"), ColumnRole::Qty},
                         {QStringLiteral("status"), ColumnRole::Status},
                         {QStringLiteral("uom"), ColumnRole::Uom},
                         {QStringLiteral("qtyr"), ColumnRole::RequestedQty},
                         {QStringLiteral("srnno"), ColumnRole::Ref}};
        k.linesHavePrice = false;
        // Six grid columns, one of them RQTY, so a window of this kind needs the
        // requested-quantity editor. No column shows a price, which matches linesHavePrice being
        // false.
        k.gridColumns = {{QStringLiteral("ITEM CODE"), ColumnRole::Code},
                         {QStringLiteral("ITEM DESCRIPTION"), ColumnRole::Description},
                         {QStringLiteral("QUANTITY"), ColumnRole::Qty},
                         {QStringLiteral("UOM"), ColumnRole::Uom},
                         {QStringLiteral("RQTY"), ColumnRole::RequestedQty},
                         {QStringLiteral("SRNNO"), ColumnRole::Ref}};
        k.listsNoLotItem = false;
        k.refIsNumber = true;
        k.newChecksIssueDate = false;
        k.editChecksIssueDate = false;
        k.copiesTransport = true;
        k.numberUniqueAcrossTypes = true;
        k.editChoosesMode = true;

        k.fillHeaderNew = QStringLiteral("Please Fill Nrgp/RGP No. And issue Detail's");
        k.fillHeaderEdit = QStringLiteral("Please Fill issue Detail's");
        // The empty-first-line refusal and the zero-quantity refusal show the same shared text.
        k.firstLine = ui::msg::QtyNotZero;
        k.qtyZero = ui::msg::QtyNotZero;
        k.duplicateNew = QStringLiteral("Duplicate ITEM CODE/SRNNO");
        k.duplicateEdit = QStringLiteral("Duplicate ITEM CODE");
        k.numberTaken = QStringLiteral("please  select another nrgp_no");
        k.searchStock = ui::StockKind::Srn;
        return k;
    }();
    return kind;
}

} // namespace issues
