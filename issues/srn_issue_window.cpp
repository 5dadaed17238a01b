/*
 * Sets up the SRN issue window as a gate-pass window. A fixed kind description is built once and
 * handed, with the SRN gate pass, to the GatePassWindow base. The constructor then names each
 * control of the designer form, so the base can drive them through attach.
 */
#include "issues/srn_issue_window.h"

#include "ui_srn_issue_window.h"

namespace {

// Built on the first call and kept as a function-local static, so the reference returned stays
// valid for the program's life.
const issues::GatePassWindowKind& srnWindow()
{
    using issues::ColumnRole;
    // Three grid columns, each a caption paired with a role; the Qty and Uom roles appear again in
    // the next field.
    static const issues::GatePassWindowKind kind{
        QStringLiteral("flex6"),
        {{QStringLiteral("QTY."), ColumnRole::Qty},
         {QStringLiteral("UOM "), ColumnRole::Uom},
         {QStringLiteral("SRNNO. "), ColumnRole::Ref}},
        {ColumnRole::Qty, ColumnRole::Uom},
        {},
        {QStringLiteral("Vandrell"), QStringLiteral("KPRL"), QStringLiteral("KML"), QStringLiteral("KZL")},
        QStringLiteral("  NRGP (S.R.N.)"),
        QStringLiteral("  RGP (S.R.N.)"),
        true, // a site id typed into Combo1 is looked up as one picked
    };
    return kind;
}

} // namespace

Form9::Form9(QWidget* parent)
    : issues::GatePassWindow(issues::srnGatePass(), srnWindow(), parent)
    , ui(std::make_unique<Ui::Form9>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("Form9"));

    // Every member is filled before attach is called with k.
    issues::GatePassControls k;
    k.addNew = ui->Command7;
    k.edit = ui->Command13;
    k.cancelAdd = ui->Command25;
    k.cancelEdit = ui->Command24;
    k.find = ui->Command9;
    k.close = ui->Command8;
    k.saveNew = ui->Command3;
    k.saveEdit = ui->Command1;
    k.frame = ui->Frame2;
    k.number = ui->Text6;
    k.type = ui->Label2;
    k.numberCaption = ui->Label67;
    k.title = ui->Label8;
    k.site = ui->Combo1;
    k.requestedBy = ui->Combo2;
    k.siteName = ui->Text13;
    k.siteAddress = ui->Text21;
    k.issuedBy = ui->Text7;
    k.issuedBy1 = ui->Text12;
    k.phone = ui->Text2;
    k.grid = ui->MSFlexGrid2;
    k.lots = ui->ListView2;
    k.codeEditor = ui->Combo4;
    k.descriptionEditor = ui->Combo8;
    k.qtyEditor = ui->Text50;
    k.requestedEditor = ui->Text5;
    k.modeOptions = {{QStringLiteral("1"), ui->Option1}, {QStringLiteral("2"), ui->Option2}};
    // Each column name of the pass header is bound to the box that shows it; several of these
    // boxes, such as Text6, Text7, Combo1 and Combo2, are also named as controls above.
    k.headerBoxes = {{"nrgp_no", ui->Text6},       {"issued_date", ui->Text8},  {"issued_time", ui->Text9},
                     {"issued_by", ui->Text7},     {"issued_by1", ui->Text12},  {"bilty_no", ui->Text1},
                     {"requested_by", ui->Combo2}, {"chalan_no", ui->Text19},   {"req_date", ui->Text10},
                     {"no_of_boxes", ui->Text35},  {"site_id", ui->Combo1},     {"site_name", ui->Text13},
                     {"site_address", ui->Text21}, {"vehicle_no", ui->Text27},  {"vehicle_type", ui->Text28},
                     {"driver_name", ui->Text34},  {"transporter", ui->Text37}, {"mat_issued_by", ui->Text36},
                     {"remarks", ui->Text24},      {"form_info", ui->Text23},   {"phone", ui->Text2},
                     {"req_no", ui->Text3},        {"approx", ui->Text4}};
    attach(k);
    // Set after attach, so the number box bound to nrgp_no cannot be typed into.
    ui->Text6->setReadOnly(true);
}

// Defined here, where Ui::Form9 is a complete type, as std::unique_ptr needs in order to destroy
// it.
Form9::~Form9() = default;
