// The clerk's texts, each written out once here exactly as it must read, beside the
// constant the program shows it from. The other tests compare with the constants; this
// table is what catches a constant that reads wrong.

#include "data/values.h"
#include "data/database.h"
#include "data/schema.h"
#include "issues/gate_pass_engine.h"
#include "issues/moved_lines_guard.h"
#include "masters/opening_stock.h"
#include "printing/printing.h"
#include "purchasing/purchase_orders.h"
#include "receipts/receipt_engine.h"
#include "reports/document_reports.h"
#include "reports/issue_reports.h"
#include "reports/stock_register.h"
#include "reports/stock_reports.h"
#include "transfers/transfer_kind.h"
#include "transfers/transfer_notes.h"
#include "ui/messages.h"
#include "ui/shared_messages.h"

#include <QTest>

#include <cerrno>

// One row: the constant (or call) as the program has it, and the text it must be.
#define PIN(constant, text) QTest::newRow(#constant) << QString(constant) << QStringLiteral(text)

// Checks every text the program shows against the exact string it must read, as one data-driven Qt
// test. texts_data builds a table with one row per constant or message-building call. Through the
// PIN macro, each row is named by its own source expression and holds two values: the text the
// program produces and the literal it must equal. QTest then runs texts once per row, fetching
// both columns and comparing them, so a failure names the offending expression. The rows for
// builder functions also serve as worked examples of how each one places its row numbers, field
// names and values.
class MessagesTest : public QObject {
    Q_OBJECT
private slots:
    // QTest pairs this with texts() through the _data suffix and fills the whole table before the
    // first run of texts().
    void texts_data();
    void texts();
};

void MessagesTest::texts_data()
{
    // The column names must match the names given to QFETCH in texts(), and the types must match
    // as well. PIN wraps every actual value in QString so that plain constants and builder results
    // all arrive as that one type.
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("expected");

    // --- Fixed texts: each must read exactly so, trailing blanks and spelling included.

    // Gate passes.
    PIN(issues::msg::FillHeader, "Please Fill Nrgp No. & Issued To Detail's");
    PIN(issues::msg::FillIssuedTo, "Please Fill Issued To Detail's");
    // The trailing blank is part of the expected text, so trimming the constant would fail this
    // row.
    PIN(issues::msg::FillIssueDate, "Please Fill Issued Date ");
    PIN(issues::msg::BadDate, "Please Fill Correct Date");
    PIN(issues::msg::SelectItem, "Please Select Any Item");
    PIN(issues::msg::FillQty, "Please Fill Quantity");
    PIN(issues::msg::QtyZero, "Quantity SHOULD NOT BE 0");
    PIN(issues::msg::DuplicateInvoice, "Duplicate Invoice No.");
    // The spelling is pinned exactly as it stands.
    PIN(issues::msg::SelectCannablise, "Plz Select Cannablise Item");
    PIN(issues::msg::OneItemCannablise, "Only One Item Cannablise at a time");
    PIN(issues::msg::RecordNotFound, "RECORD NOT FOUND");
    PIN(issues::msg::Abnormal, "Abnormal Termination Please Reenter Your Details");
    PIN(issues::msg::SelectItemFirst, "Please Select Any Item First");
    PIN(issues::msg::SplitNoneTicked, "Plz select any item");
    PIN(issues::msg::SplitOver100, "Total amount % should not greater than 100");
    PIN(issues::msg::SplitUnder100, "Total Amount % is less than 100 !!!!!!!! is it Ok ?");
    PIN(issues::msg::QtyOverAvailable, "Quantity is Greater then Receipt");
    PIN(issues::msg::DuplicateRecord, "Duplicate Record");
    PIN(issues::msg::SelectItemCell, "Please select item ");
    // This gate-pass type label is listed with the gate-pass texts even though its constant sits
    // in the transfers namespace.
    PIN(transfers::kNrgpType, "NON RETURNABLE GATE PASS/CHALLAN");

    // Receipts.
    PIN(receipts::msg::FillHeader, "Please Fill Invoice and MRN Detail's");
    // The same text is held by issues, receipts and transfers, each under its own BadDate
    // constant. Each one is pinned separately, so all three stay alike.
    PIN(receipts::msg::BadDate, "Please Fill Correct Date");
    PIN(receipts::msg::OrderNotMatch, "Purchase Order Not Match");
    PIN(receipts::msg::QtyNotPositive, "Quantity Should Not Be Negative");
    // The doubled space between "Matched" and "To" is part of the expected text.
    PIN(receipts::msg::ItemNotInOrder, "Item Is Not Matched  To Purchase Order");
    PIN(receipts::msg::QtyOverOrder, "Quantity is More then Purchase Order");
    // These three duplicate-GENO constants differ only in their exclamation marks and spacing, and
    // each is pinned to its own form.
    PIN(receipts::msg::DuplicateGenoChecked, "Duplicate GENO !!!!!!!");
    PIN(receipts::msg::DuplicateGenoOther, "Duplicate GENO!!!!!!!!!!!!!");
    PIN(receipts::msg::DuplicateGenoChanged, "Duplicate GENO");
    PIN(receipts::msg::DuplicateInvoice, "Duplicate Invoice No Please Change it !!!!");
    PIN(receipts::msg::NumbersTaken, "Please Select another serial no and mrnno");
    PIN(receipts::msg::AlreadyIssued, "Received Item Already Issued Please Contact Administrator For Updation");
    PIN(receipts::msg::ChangedElsewhere,
        "This Receipt Was Changed On Another Workstation After You Looked It Up; Please Look It Up Again");
    PIN(receipts::msg::LastMrnNotFound, "LAST MRNNO NOT FOUND");
    PIN(receipts::msg::AlreadySelected, "You Have Already selected");
    PIN(receipts::msg::ExchangeRate, "Please Enter Exchange Rate");
    PIN(receipts::msg::BadExchangeRate, "Please Enter The Exchange Rate As A Number Above 0");
    using receipts::LookupKey;
    // lookupTexts returns both texts for a lookup key: emptyKey and notFound. The fixed keys pass
    // an empty label and get their wording from the key alone.
    PIN(receipts::lookupTexts(LookupKey::SNo, {}).emptyKey, "PLEASE FILL SERIAL NO.");
    PIN(receipts::lookupTexts(LookupKey::SNo, {}).notFound, "SERIAL NO NOT FOUND");
    PIN(receipts::lookupTexts(LookupKey::GeNo, {}).emptyKey, "PLEASE FILL GE NO.");
    PIN(receipts::lookupTexts(LookupKey::GeNo, {}).notFound, "GE NO NOT FOUND");
    PIN(receipts::lookupTexts(LookupKey::MrnNo, {}).emptyKey, "PLEASE FILL MRN NO.");
    PIN(receipts::lookupTexts(LookupKey::MrnNo, {}).notFound, "MRN NO NOT FOUND");
    PIN(receipts::lookupTexts(LookupKey::InvoiceNo, {}).emptyKey, "PLEASE FILL INVOICE NO.");
    PIN(receipts::lookupTexts(LookupKey::InvoiceNo, {}).notFound, "INVOICE NO NOT FOUND");
    // For FormNo, the label passed in is set verbatim between the fixed words. "FORM 31" gives
    // "PLEASE FILL FORM 31 NO." and "FORM 31 NO NOT FOUND". The three labels check that no space
    // is added or dropped.
    PIN(receipts::lookupTexts(LookupKey::FormNo, "FORM").emptyKey, "PLEASE FILL FORM NO.");
    PIN(receipts::lookupTexts(LookupKey::FormNo, "FORM").notFound, "FORM NO NOT FOUND");
    PIN(receipts::lookupTexts(LookupKey::FormNo, "FORM31").emptyKey, "PLEASE FILL FORM31 NO.");
    PIN(receipts::lookupTexts(LookupKey::FormNo, "FORM31").notFound, "FORM31 NO NOT FOUND");
    PIN(receipts::lookupTexts(LookupKey::FormNo, "FORM 31").emptyKey, "PLEASE FILL FORM 31 NO.");
    PIN(receipts::lookupTexts(LookupKey::FormNo, "FORM 31").notFound, "FORM 31 NO NOT FOUND");
    PIN(schema::kOpeningInvoice, "N/A");

    // Site transfer notes.
    PIN(transfers::msg::BadDate, "Please Fill Correct Date");
    PIN(transfers::msg::SelectItemCell, "Please select item ");
    PIN(transfers::msg::DuplicateRecord, "Duplicate Record");
    PIN(transfers::msg::QtyOverAvailable, "Quantity is Greater then Receipt");

    // Shared by several kinds and windows.
    PIN(ui::msg::QtyNotZero, "Qty Should Not 0");
    PIN(ui::msg::EnterNewQty, "Please Enter The New Qty");
    PIN(ui::msg::NrgpNumberTaken, "Please Select another NRGP No.");
    PIN(ui::msg::SrnNotFound, "SRN No. Not Found");
    // savedUnderAnotherNumber joins the document kind's name, the number's label and the number.
    // Receipt with "MRN No." and 3 gives "...This Receipt Is Saved As MRN No. 3". Each of the
    // three kinds used here checks its own name.
    PIN(ui::msg::savedUnderAnotherNumber(ui::msg::Document::Receipt, "MRN No.", 3),
        "The Number Shown Was Taken Meanwhile: This Receipt Is Saved As MRN No. 3");
    PIN(ui::msg::savedUnderAnotherNumber(ui::msg::Document::GatePass, "No.", 12),
        "The Number Shown Was Taken Meanwhile: This Gate Pass Is Saved As No. 12");
    PIN(ui::msg::savedUnderAnotherNumber(ui::msg::Document::TransferNote, "STN No.", 7),
        "The Number Shown Was Taken Meanwhile: This Transfer Note Is Saved As STN No. 7");

    // Printing and reports.
    PIN(printing::kReceiptReportOpen, "Receipt Report Already Open Please Close ");
    PIN(printing::kGatePassReportOpen, "GatePass Report Already Open Please Close ");
    PIN(reports::kRegisterTitle, "STOCK REGISTER");
    PIN(reports::kSelectAnyItem, "Please Select any Item");
    PIN(reports::kCheckDate, "Please Check Date ");
    PIN(reports::kRegisterNotFound, "Stock Detail's Not Found");
    PIN(reports::kReceiptTitle, "MATERIAL RECIPT REPORT");
    PIN(reports::kOrderTitle, "PURCHASE ORDER REPORT");
    PIN(reports::kSelectOrder, "Please Select Any P.O NO.");
    PIN(reports::kExciseTitle, "EXCISE REPORT");
    PIN(reports::kTransferTitle, "STN REPORT");
    PIN(reports::kAgeingTitle, "AGEING REPORT");
    PIN(reports::kSelectItemAndDescription, "Please Select Item Code And description");
    PIN(reports::kSelectSiteAddress, "Please Select Site ID,NAME,Add.");
    PIN(reports::kSelectSite, "Please Select Site ID,NAME");
    PIN(reports::kIssueTitle, "MATERIAL ISSUE REPORT");
    PIN(reports::kIssuedNotFound, "ISSUED Detail's Not Found");
    PIN(reports::kSelectItemCode, "Please Select Item Code");
    PIN(reports::kSelectSiteId, "Please Select Site Id");
    PIN(reports::kInvoiceIssueTitle, "MATERIAL ISSUE REPORT (INVOICE WISE)");
    PIN(reports::kSelectInvoice, "Please Select Any INVOICE NO.");

    // The title of every message box without one of its own.
    PIN(ui::kTitle, "QUARVEL");

    // --- The program's own texts: the refusals and questions it added where a value
    // could not be stored or a change would have been lost. Pinned here too, so a
    // change to one is made on purpose.

    // Gate passes.
    PIN(issues::msg::ChangedElsewhere,
        "This Gate Pass Was Changed By Another User After You Loaded It; Please Load It Again");
    PIN(issues::msg::NumberNotWhole, "The NRGP/RGP No. Should Be A Whole Number Above 0");
    // The gate-pass builders print the row number they are given unchanged: 3 in gives "Row 3".
    PIN(issues::msg::qtyNotNumber(3), "The Quantity of Row 3 Is Not A Number");
    PIN(issues::msg::qtyNotAboveZero(3), "The Quantity of Row 3 Should Be Above 0");
    PIN(issues::msg::priceMissing(3), "Please Fill The Unit Price of Row 3");
    PIN(issues::msg::lineIncomplete(3), "Please Fill The Item Code and Description of Row 3");
    // The field name is placed first and the row after it, so "Unit Price" and 3 read "The Unit
    // Price of Row 3 Is Not A Number".
    PIN(issues::msg::notANumber("Unit Price", 3), "The Unit Price of Row 3 Is Not A Number");
    PIN(issues::msg::tooLarge("Unit Price", 3), "The Unit Price of Row 3 Is Too Large");
    // Part texts take the part's name rather than a row number.
    PIN(issues::msg::partNotNumber("GEAR"), "The Qty and Amount % of Part GEAR Should Be Numbers (Qty Above 0)");
    PIN(issues::msg::partShareBelowZero("GEAR"), "The Amount % of Part GEAR Should Not Be Below 0");
    PIN(issues::msg::qtyrBelowZero(3), "The Requested Quantity of Row 3 Should Not Be Below 0");
    // A default-built LockHolder records no workstation, which yields the take-over question; only
    // that empty holder is pinned.
    PIN(issues::msg::staleLock(issues::LockHolder{}),
        "This NRGP Is Locked, But No Workstation Is Recorded As Holding It. Take Over The Lock?");
    // The arguments are the line's code, its row and the note's number, in that order.
    PIN(issues::msg::movedLineRemoved("CBL-04", 2, "7"),
        "The Line CBL-04 of Row 2 Was Moved By Transfer Note 7 And Cannot Be Removed");
    // The moved quantity and the note number are passed as text, so "4" appears exactly as given.
    PIN(issues::msg::qtyBelowMoved(2, "4", "7"),
        "The Quantity of Row 2 Should Not Be Below 4, Moved By Transfer Note 7");

    // Receipts.
    PIN(receipts::msg::FillItems, "Please Fill Item Detail's");
    PIN(receipts::msg::NotLoaded, "Please Find The Receipt Before Saving");
    PIN(receipts::msg::NotSaved, "The Receipt Was Not Saved. Nothing Has Been Changed.");
    // These two texts differ only in MRN versus SRN, and both keep their lowercase wording.
    PIN(receipts::msg::BadNumbers, "S No. and MRN No. must be whole numbers above 0 that leave room for the next ones");
    PIN(receipts::msg::BadSrnNumbers,
        "S No. and SRN No. must be whole numbers above 0 that leave room for the next ones");
    PIN(receipts::msg::StatusOkOrFaulty, "OK / FAULTY must be OK or FAULTY");
    PIN(receipts::msg::FillReceiptDate, "Please Fill Receipt Date");
    PIN(receipts::msg::DropEntry,
        "The receipt being entered is not saved and will be lost. Print the last receipt anyway?");
    PIN(receipts::msg::DropEntryForEdit,
        "The receipt being entered is not saved and will be lost. Edit a stored receipt anyway?");
    PIN(receipts::msg::StoredReceiptShown,
        "The Receipt Shown Is Already Stored. Press Cancel, Then Edit To Change It.");
    // rowFault adds one to the index it is given: 0 reads "Row 1", then the fault text follows
    // unchanged.
    PIN(receipts::msg::rowFault(0, "Please Fill Item Detail's"), "Row 1: Please Fill Item Detail's");
    // Unlike the gate-pass notANumber, this one echoes the typed value in quotes instead of a row
    // number.
    PIN(receipts::msg::notANumber("QTY", "1,000"), "QTY \"1,000\" is not a number");
    // The value is echoed as typed ("1e13"), while the upper limit is fixed in the text.
    PIN(receipts::msg::tooLarge("Custom Duty", "1e13"), "Custom Duty 1e13 is too large (at most 1000000000000)");
    // Both amounts come in already formatted, so the two decimals appear as given.
    PIN(receipts::msg::valueNotQtyTimesPrice("2500.00", "1560.00"), "VALUE 2500.00 is not QTY x UNIT PRICE (1560.00)");

    // Purchase orders.
    PIN(purchasing::msg::ChangedElsewhere,
        "This Order Was Changed On Another Workstation After You Looked It Up; Please Look It Up Again");

    // Site transfer notes: %1 is the row, %2 what is left of the line.
    PIN(transfers::msg::RowIncomplete, "Please Fill Item Code And Description In Row %1");
    PIN(transfers::msg::RowNotPicked, "Please Pick The Issued Line In Row %1");
    PIN(transfers::msg::RowBadQty, "Please Fill Correct Quantity In Row %1");
    PIN(transfers::msg::RowOverLimit, "Quantity is Greater then Receipt In Row %1");
    PIN(transfers::msg::RowNoPrice, "Please Fill Unit Price In Row %1");
    PIN(transfers::msg::RowBadPrice, "Please Fill Correct Unit Price In Row %1");
    PIN(transfers::msg::RowNoUom, "Please Fill UOM In Row %1");
    PIN(transfers::msg::RowBadRqty, "Please Fill Correct RQTY In Row %1");
    PIN(transfers::msg::RowNotIssued, "The Issued Line Of Row %1 Is Not On A Gate Pass Of The Transfer By Site");
    // Here %2 appears before %1 in the text. QString::arg replaces the lowest-numbered marker
    // first, so a caller that passes the row first still fills %1 with it.
    PIN(transfers::msg::RowMovedMeanwhile,
        "Only %2 Of The Issued Line Of Row %1 Is Left To Move; Another Note Has Moved The Rest");
    PIN(transfers::msg::NotSaved, "The Transfer Note Was Not Saved. Nothing Has Been Changed.");

    // Codes and names: %1 the box, %2 the row where the box is a grid cell.
    PIN((val::hiddenCharacterRefusal({{"Item Code", "A\tB", val::Holds::Code}}, " In Row 2")),
        "Item Code In Row 2 holds a character that does not show (a tab, a control character or an invisible "
        "formatting character). Please type it again without it.");
    // A no-break space selects the other refusal, about unusual spaces. With no row suffix given,
    // the box name stands alone.
    PIN((val::hiddenCharacterRefusal({{"Site ID", "A\u00A0B", val::Holds::Code}})),
        "Site ID holds a space other than the ordinary one (a no-break, wide or thin space). Please type it again "
        "with ordinary spaces only.");
    // Database files refused at the start, and a backup that found its disk full.
    PIN(schema::notOursText(),
        "The file is not a QUARVEL database: it holds another program's data, or only part of this program's "
        "tables.\nQUARVEL has left it unchanged; nothing in it was lost.");
    PIN(schema::layoutDiffersText(),
        "The file's tables differ from this program's layout, so it cannot be brought up to date.\nQUARVEL has "
        "left it unchanged; nothing in it was lost.");
    // The file name passed in appears on a line of its own between the two sentences.
    PIN(db::notADatabaseText("q.db"),
        "The file is not a QUARVEL database, or its beginning is damaged:\nq.db\nQUARVEL has left it unchanged; "
        "nothing in it was lost. Please check that the right file is chosen; if it is, restore the last backup.");
    // The backup file's name is likewise set on its own line.
    PIN(db::backupDiskFullText("tessomback.db"),
        "The disk holding the backup folder is full, so the backup was not written:\ntessomback.db\nThe database "
        "and any earlier backup in that folder are unchanged; nothing was lost.");
    // Documents and workbooks saved to a file.
    PIN(ui::msg::fileNotWritten("PDF file", "/home/a.pdf", "the disk is full"),
        "The PDF file could not be written to /home/a.pdf: the disk is full.\nNothing was lost: any earlier file of "
        "that name is kept as it was.");
    // Only the kind of file and the path vary, with the path on its own line.
    PIN(ui::msg::notOverDatabase("workbook", "/home/rep.xlsx"),
        "The workbook cannot be written over the database:\n/home/rep.xlsx");
    // writeFailureReason turns an errno value into a phrase that fits fileNotWritten's sentence.
    PIN(ui::msg::writeFailureReason(ENOSPC), "the disk is full");
    PIN(ui::msg::writeFailureReason(EFBIG), "the file is larger than the disk allows");
    // EROFS reads as the folder or file not being writable, rather than as a read-only disk.
    PIN(ui::msg::writeFailureReason(EROFS), "the folder or the file may not be written to");
    PIN(ui::msg::writeFailureReason(ENOENT), "the folder does not exist");
    PIN(ui::msg::writeFailureReason(EISDIR), "a folder has that name");
    PIN(ui::msg::writeFailureReason(ENOMEM), "there is not enough memory");
    // Zero, which matches none of the codes above, gets the general phrase.
    PIN(ui::msg::writeFailureReason(0), "the file could not be saved there");
}

// Runs once for every row built by texts_data, with that row's name shown in the output.
void MessagesTest::texts()
{
    QFETCH(QString, actual);
    QFETCH(QString, expected);
    // On a mismatch, QCOMPARE prints both strings, so a wrong blank or letter can be seen
    // directly.
    QCOMPARE(actual, expected);
}

// Builds main on a QCoreApplication, since no row needs a window.
QTEST_GUILESS_MAIN(MessagesTest)
#include "messages_test.moc"
