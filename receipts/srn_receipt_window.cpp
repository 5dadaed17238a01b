/*
 * Form11 builds its Designer form, hands each control to the shared receipt window by role in a
 * ReceiptControls, and lets setUpReceiptWindow() connect and load it. Roles the SRN kind has no
 * use for (order, supplier, totals, currency, phase) stay null.
 */
#include "receipts/srn_receipt_window.h"

#include "ui_srn_receipt_window.h"

Form11::Form11(QWidget* parent)
    : ReceiptWindow(receipts::srnReceiptWindow(), parent)
    , ui(std::make_unique<Ui::Form11>())
{
    // Must run before the ui-> members below are read, since setupUi creates the widgets they
    // point to.
    ui->setupUi(this);
    receipts::ReceiptControls c;
    c.addNew = ui->Command12;
    c.edit = ui->Command3;
    c.cancelNew = ui->Command23;
    c.cancelEdit = ui->Command2;
    c.saveNew = ui->Command1;
    c.saveEdit = ui->Command13;
    c.find = ui->Command8;
    c.printLast = ui->Command4;
    c.close = ui->Command9;
    c.frame = ui->Frame2;
    c.numberLabel = ui->Label26;
    c.grid = ui->MSFlexGrid2;
    c.codeEditor = ui->Combo8;
    c.descriptionEditor = ui->Combo11;
    c.textEditor = ui->Text35;
    c.statusEditor = ui->Combo3;
    c.siteList = ui->Combo1;
    c.siteAddress = ui->Combo2;
    c.sno = ui->Text1;
    c.mrnno = ui->Text27;
    // Text27 fills the MRN No. role but is stored in the "srnno" column; the site pick and its
    // address are stored as site_id and site_name.
    c.headerBoxes = {{"sno", ui->Text1},      {"geno", ui->Text28},       {"srnno", ui->Text27},
                     {"site_id", ui->Combo1}, {"site_name", ui->Combo2},  {"rdate", ui->Text2},
                     {"gr_no", ui->Text3},    {"transporter", ui->Text4}, {"vehicle_type", ui->Text5}};
    // Only these three boxes answer Enter with a look-up; there is no Form No. or invoice key.
    c.keyBoxes = {{ui->Text1, receipts::LookupKey::SNo},
                  {ui->Text27, receipts::LookupKey::MrnNo},
                  {ui->Text28, receipts::LookupKey::GeNo}};
    setUpReceiptWindow(c);
}

// Defined here, where Ui::Form11 is a complete type, which the unique_ptr needs in order to delete
// it.
Form11::~Form11() = default;
