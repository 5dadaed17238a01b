#include "issues/gate_pass_kind.h"
#include "data/schema.h"
#include "ui/shared_messages.h"

namespace issues {

const GatePassKind& focGatePass()
{
    static const GatePassKind kind = [] {
        GatePassKind k;
        k.headerTable = QStringLiteral("foc_issued");
        k.detailTable = QStringLiteral("foc_issued_detail");
        k.stockTypeColumn.clear();
        k.lockColumn.clear();

        // A FOC lot is known by item, description, invoice and unit price; a used-up lot
        // is made again with the MRN and date of the FOC receipt of its invoice.
        LotSource foc;
        foc.table = QStringLiteral("stock_foc");
        foc.refColumn = QStringLiteral("invoice_no");
        foc.priceColumn = QStringLiteral("new_price");
        foc.receiptTable = QStringLiteral("foc_receipt");
        foc.receiptLinesTable = QStringLiteral("foc_receipt_detail");
        foc.openingRef = schema::kOpeningInvoice;
        foc.recreate = pricedLotRemade();
        k.modes = {{QStringLiteral("1"), QStringLiteral("FOC ISSUE"), foc, false, true, {}}};

        // The lines are the fresh lines without the requested quantity and the MRN: the
        // leading columns of theirs, shown in the same order.
        const GatePassKind& fresh = freshGatePass();
        k.lineColumns.assign(fresh.lineColumns.begin(), fresh.lineColumns.begin() + 7);
        k.gridColumns.clear();
        for (const GridColumn& c : fresh.gridColumns)
            if (c.field != ColumnRole::RequestedQty && c.field != ColumnRole::Mrn)
                k.gridColumns.push_back(c);
        k.linesHavePrice = true;
        k.listsNoLotItem = false;
        k.duplicateNewIgnoresDescription = true;
        k.newChecksIssueDate = false;
        k.firstLineNeedsItemOnly = true;
        k.copiesTransport = true;
        // Numbers count per type, and only the same type holds a number.
        k.numberUniqueAcrossTypes = false;

        k.numberTaken = ui::msg::NrgpNumberTaken;
        k.searchStock = ui::StockKind::Foc;
        return k;
    }();
    return kind;
}

} // namespace issues
