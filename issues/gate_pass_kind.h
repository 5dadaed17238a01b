#pragma once
// What makes one kind of gate pass different from another: the header and line tables,
// the stock it issues from in each stock mode (lot table, how a lot is keyed and listed,
// how a used-up lot is made again), the grid columns a line fills, the edit lock, the
// numbering rule and the texts that differ. The gate-pass engine (gate_pass_engine.h)
// does the work every kind shares; a gate-pass window names its kind and keeps only its
// own controls and captions.
//
// Writing a new kind: fill a GatePassKind in a small .cpp beside the fresh one (see
// fresh_gate_pass_kind.cpp): the two tables, one StockMode per option the window offers
// (each with its LotSource), the line columns in `lineColumns`, and the policies below.
// Column types (number, whole number, text, date) come from the schema.

#include "ui/window_variant.h"
#include "issues/gate_pass_lines.h"

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace issues {

// One stock table a stock mode issues from.
struct LotSource {
    QString table; // e.g. "stock_fresh"
    // The lot's own row key: "rowid", or a key column such as "ID".
    QString idColumn = QStringLiteral("rowid");
    // The lot column a line records as its Ref field ("invoice_no", "ID", "srnno"):
    // shown in the lot list's third column.
    QString refColumn;
    // The unit price column ("new_price"), empty for stock without prices.
    QString priceColumn;
    // The MRN column ("mrnno"), empty where lots have none.
    QString mrnColumn;
    // The receipt header that made a lot: a used-up lot is made again as that receipt
    // made it (its number, date, supplier, order and remarks). Empty: no look-up.
    QString receiptTable;
    // That receipt's lines (their price and value, their remarks, their site for an
    // imported receipt).
    QString receiptLinesTable;
    // The column that numbers those receipts and their lots. Where it is the Ref column
    // (SRN lots), a line names its receipt by its Ref; otherwise by its MRN, or by the
    // receipt that carries its invoice (Ref).
    QString receiptNumberColumn = QStringLiteral("mrnno");
    // The Ref of the lots that came on no receipt (opening stock): a line of such a lot
    // that names no MRN is matched to no receipt by it. Empty: none.
    QString openingRef;
    // A record of the lots of this table as they were made (same columns without the
    // lot's own key, and the key of the lot each record made in `lot_id`): what a used-up
    // lot of it is made again from. Empty: none.
    QString madeRecordTable;
    // Lot list order (a column), empty for the table's own order.
    QString orderBy;
    // A lot is found again (give-back, re-issue) by item code, description, Ref, and the
    // unit price and unit when these are set.
    bool keyHasPrice = true;
    bool keyHasUom = false;
    // A lot made again for a line whose lot no longer exists: lot column <- line field.
    std::vector<std::pair<QString, ColumnRole>> recreate;
};

// One stock mode of the window (an option button).
struct StockMode {
    QString code;    // stored in the header's stock-type column ("1", "2", "3")
    QString caption; // "FRESH ISSUE"
    LotSource source;
    // The one line is taken out and split into its parts (cannibalisation).
    bool splitsIntoParts = false;
    // A stored pass of this mode may be saved again after an edit; when false the edit
    // save is refused with GatePassKind::editRefused.
    bool editable = true;
    // Text stored in the line's Status field ("OK", "FAULTY"), empty when none.
    QString lineStatus;
};

// A column of the window's item grid: its heading and the line field it shows.
struct GridColumn {
    QString heading;
    ColumnRole field;
};

struct GatePassKind {
    QString headerTable; // "fresh_issued"
    QString detailTable; // "fresh_issued_detail"
    // Header column holding the stock mode's code. Empty: a loaded pass's mode is the one
    // whose lineStatus its lines carry (or the first mode).
    QString stockTypeColumn;
    // Edit lock column (set to 1 while one window edits the pass); empty: no lock.
    QString lockColumn;
    std::vector<StockMode> modes;

    // Line columns of the detail table and the field each stores (nrgp_no, type and
    // stn_no are written by the engine). A kind without prices leaves Price/Amount out.
    std::vector<std::pair<QString, ColumnRole>> lineColumns;
    bool linesHavePrice = true;
    // The item grid's columns, left to right.
    std::vector<GridColumn> gridColumns;

    // Item code of lines issued without stock (stored, never checked against a lot).
    QString noLotItem = QStringLiteral("SHORT MTRL");
    // The item-code list offers the no-lot item first; false: only codes in stock.
    bool listsNoLotItem = true;
    // A lot's Ref is a number (SRN numbers): duplicates compare it as a number.
    bool refIsNumber = false;
    // The new save's duplicate test ignores the description (item code and Ref only).
    bool duplicateNewIgnoresDescription = false;
    // The checks ask for an issue date (new save, edit save).
    bool newChecksIssueDate = true;
    bool editChecksIssueDate = true;
    // Add New copies the transport details of the type's previous pass.
    bool copiesTransport = false;

    // The new save refuses a number that a pass of either type holds (numbers still
    // count per type, skipping the numbers the other type holds); false: only the same
    // type counts.
    bool numberUniqueAcrossTypes = false;
    // An edit may move the pass to another stock mode: the loaded quantities go back to
    // the loaded mode's stock, the lines are taken from the chosen one.
    bool editChoosesMode = false;
    // The first line is refused with `firstLine` only when it names no item; its other
    // cells are checked as every line's (a missing quantity asks for the quantity).
    bool firstLineNeedsItemOnly = false;

    // Header columns the edit save writes even when their box is empty (the transport,
    // remarks, form and requisition boxes and the company's tax particulars; a kind adds
    // its own, such as the site's contact); the others keep their stored value when the
    // box is emptied.
    QStringList editAlwaysColumns{
        QStringLiteral("bilty_no"),     QStringLiteral("chalan_no"),   QStringLiteral("vehicle_no"),
        QStringLiteral("vehicle_type"), QStringLiteral("driver_name"), QStringLiteral("transporter"),
        QStringLiteral("remarks"),      QStringLiteral("form_info"),   QStringLiteral("req_no"),
        QStringLiteral("approx"),       QStringLiteral("lst"),         QStringLiteral("cst"),
        QStringLiteral("reg")};

    // Texts that differ between kinds. Those left empty take the engine's own
    // (gate_pass_engine.h, msg).
    QString fillHeaderNew;  // number, site or its address lines empty (new save)
    QString fillHeaderEdit; // site or its address lines empty (edit save)
    QString firstLine;      // the first line incomplete
    QString qtyZero;        // a quantity of 0
    QString duplicateNew;   // the same lot twice (new save)
    QString duplicateEdit;  // the same lot twice (edit save)
    // The stored pass is no longer what this window loaded (kinds without a lock).
    QString changedElsewhere;
    QString shortage = QStringLiteral("Qty is Not sufficient already issued by another user qty name :- ");
    QString numberTaken;
    QString locked;
    QString notFound = QStringLiteral("NRGP/RGP No. NOT FOUND");
    QString editRefused;

    // The stock kind Form7 searches for this kind.
    ui::StockKind searchStock = ui::StockKind::Fresh;

    const StockMode& mode(const QString& code) const;
    int modeIndex(const QString& code) const;
};

// How a used-up lot of priced stock (fresh, FOC) is made again from a loaded line: with
// its price, invoice and unit, and the MRN and date of the receipt of its invoice (the
// lot's purchase price and value come from the lot or its receipt line).
std::vector<std::pair<QString, ColumnRole>> pricedLotRemade();

// Fresh gate passes (NRGP/RGP of fresh stock, lots of cannibalised parts, or a
// cannibalisation): fresh_issued, fresh_issued_detail.
const GatePassKind& freshGatePass();
// Site-return gate passes of OK or FAULTY stock: srn_issued, srn_issued_detail.
const GatePassKind& srnGatePass();
// Free-of-charge gate passes with prices: foc_issued, foc_issued_detail.
const GatePassKind& focGatePass();

} // namespace issues
