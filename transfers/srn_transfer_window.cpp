/*
 * Builds the SRN transfer window on the SRN kind. Its form does not follow the fresh-style layout,
 * so each control the shared window drives is named here by hand. These include the OK and FAULTY
 * options for the note's status and the map from stored header columns to the boxes that show
 * them. init runs once, after the whole set is filled in.
 */
#include "transfers/srn_transfer_window.h"

#include "ui_form14.h"

Form14::Form14(QWidget* parent)
    : transfers::TransferWindow(transfers::srnTransferWindow(), parent)
    , ui(std::make_unique<Ui::Form14>())
{
    ui->setupUi(this);
    // Filled field by field; any control left unset keeps the default value TransferControls gives
    // it.
    transfers::TransferControls c;
    c.addNew = ui->Command7;
    c.cancel = ui->Command25;
    c.save = ui->Command3;
    c.find = ui->Command9;
    c.close = ui->Command8;
    c.frame = ui->Frame2;
    c.type = ui->Label2;
    c.grid = ui->MSFlexGrid2;
    c.picker = ui->ListView2;
    c.codeEditor = ui->Combo4;
    c.descriptionEditor = ui->Combo8;
    c.rqtyEditor = ui->Text5;
    c.qtyEditor = ui->Text50;
    c.number = ui->Text11;
    c.by = ui->Combo3;
    c.byName = ui->Text7;
    c.byAddress = ui->Text12;
    c.to = ui->Combo1;
    c.toName = ui->Text13;
    c.toAddress = ui->Text21;
    c.phone = ui->Text2;
    c.requestedBy = ui->Combo2;
    // The two options choose the OK or FAULTY status for every line of the note.
    c.ok = ui->Option1;
    c.faulty = ui->Option2;
    c.companyTexts = {ui->Label7_0, ui->Label7_1, ui->Label7_2};
    // Keys are the header table's column names, so a box stores and shows the column named beside
    // it.
    c.headerBoxes = {{"stn_no", ui->Text11},       {"issued_date", ui->Text8},  {"issued_time", ui->Text9},
                     {"issued_by1", ui->Text7},    {"issued_by2", ui->Text12},  {"bilty_no", ui->Text1},
                     {"requested_by", ui->Combo2}, {"chalan_no", ui->Text19},   {"req_date", ui->Text10},
                     {"no_of_boxes", ui->Text35},  {"site_id", ui->Combo1},     {"site_name", ui->Text13},
                     {"site_address", ui->Text21}, {"vehicle_no", ui->Text27},  {"vehicle_type", ui->Text28},
                     {"driver_name", ui->Text34},  {"transporter", ui->Text37}, {"mat_issued_by", ui->Text36},
                     {"remarks", ui->Text24},      {"form_info", ui->Text23},   {"type", ui->Label2},
                     {"phone", ui->Text2},         {"req_no", ui->Text3},       {"approx", ui->Text4},
                     {"issued_by", ui->Combo3},    {"lst", ui->Label7_0},       {"cst", ui->Label7_1},
                     {"reg", ui->Label7_2}};
    c.transportBoxes = {ui->Text27, ui->Text28, ui->Text34, ui->Text37, ui->Text36, ui->Text24, ui->Text23};
    // Called last, so the shared window sees the complete set of controls.
    init(c);
}

Form14::~Form14() = default;
