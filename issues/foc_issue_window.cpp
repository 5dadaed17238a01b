/*
 * Builds the FOC issue window as the shared gate-pass window run on the FOC gate-pass kind. It
 * adds a window kind built once, which holds column heads by role, a list of roles, the
 * requested-by entries of each company and the two type captions. It also attaches the controls
 * the fresh and FOC forms share.
 */
#include "issues/foc_issue_window.h"

#include "ui_foc_issue_window.h"

#include "issues/fresh_shaped_controls.h"

namespace {

const issues::GatePassWindowKind& focWindow()
{
    using issues::ColumnRole;
    static const issues::GatePassWindowKind kind{
        QStringLiteral("flex7"),
        {{QStringLiteral("QTY."), ColumnRole::Qty},
         {QStringLiteral("UNIT PRICE"), ColumnRole::Price},
         {QStringLiteral("INVOICE NO"), ColumnRole::Ref},
         {QStringLiteral("UOM"), ColumnRole::Uom}},
        {ColumnRole::Qty, ColumnRole::Price, ColumnRole::Amount, ColumnRole::Ref},
        issues::requestedByOfCompany(),
        {},
        QStringLiteral("  NRGP (FOC)"),
        QStringLiteral("   RGP (FOC)"),
    };
    return kind;
}

} // namespace

Form3::Form3(QWidget* parent)
    : issues::GatePassWindow(issues::focGatePass(), focWindow(), parent)
    , ui(std::make_unique<Ui::Form3>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("Form3"));

    // Text19 is this form's issue-date box; attach must follow setupUi, since the ui members it
    // gathers exist only after it.
    attach(issues::freshShapedControls(*ui, ui->Text19));
    ui->Text2->setReadOnly(true);
}

Form3::~Form3() = default;
