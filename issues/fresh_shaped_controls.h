#pragma once
// The controls that the fresh and FOC issue forms name alike, gathered for the shared
// gate-pass window: each form adds what it names differently (its issue-date box, the
// fresh form's stock options, requested-quantity editor and contact boxes).

#include "issues/gate_pass_window.h"

namespace issues {

template <class Form> GatePassControls freshShapedControls(Form& ui, QWidget* issueDate)
{
    GatePassControls k;
    k.addNew = ui.Command2;
    k.edit = ui.Command5;
    k.cancelAdd = ui.Command22;
    k.cancelEdit = ui.Command3;
    k.find = ui.Command10;
    k.close = ui.Command11;
    k.saveNew = ui.Command4;
    k.saveEdit = ui.Command1;
    k.frame = ui.Frame1;
    k.number = ui.Text2;
    k.type = ui.Label8;
    k.numberCaption = ui.Label7;
    k.title = ui.Label2;
    k.site = ui.Combo5;
    k.requestedBy = ui.Combo1;
    k.siteName = ui.Text8;
    k.siteAddress = ui.Text10;
    k.issuedBy = ui.Text3;
    k.issuedBy1 = ui.Text4;
    k.phone = ui.Text6;
    k.grid = ui.MSFlexGrid1;
    k.lots = ui.ListView1;
    k.codeEditor = ui.Combo3;
    k.descriptionEditor = ui.Combo7;
    k.qtyEditor = ui.Text49;
    k.headerBoxes = {{"nrgp_no", ui.Text2},       {"issued_date", issueDate}, {"issued_time", ui.Text12},
                     {"issued_by", ui.Text3},     {"issued_by1", ui.Text4},   {"bilty_no", ui.Text5},
                     {"requested_by", ui.Combo1}, {"chalan_no", ui.Text9},    {"req_date", ui.Text13},
                     {"no_of_boxes", ui.Text20},  {"site_id", ui.Combo5},     {"site_name", ui.Text8},
                     {"site_address", ui.Text10}, {"vehicle_no", ui.Text16},  {"vehicle_type", ui.Text17},
                     {"driver_name", ui.Text18},  {"transporter", ui.Text26}, {"mat_issued_by", ui.Text25},
                     {"remarks", ui.Text15},      {"form_info", ui.Text14},   {"phone", ui.Text6},
                     {"req_no", ui.Text1},        {"approx", ui.Text7}};
    return k;
}

// The requested-by entries of these forms, by company code.
inline std::vector<std::pair<QString, QStringList>> requestedByOfCompany()
{
    return {{QStringLiteral("KML"), {QStringLiteral("Vandrell"), QStringLiteral("KML"), QStringLiteral("KPRL")}},
            {QStringLiteral("KZL"), {QStringLiteral("KZL"), QStringLiteral("OZL")}}};
}

} // namespace issues
