/*
 * Builds the fresh transfer window on the fresh kind, taking the fresh-style controls but pointing
 * the requested-quantity editor at Text19.
 */
#include "transfers/fresh_transfer_window.h"

#include "ui_form13.h"

Form13::Form13(QWidget* parent)
    : transfers::TransferWindow(transfers::freshTransferWindow(), parent)
    , ui(std::make_unique<Ui::Form13>())
{
    // The generated widgets exist only after setupUi, so the controls can only be gathered after
    // it.
    ui->setupUi(this);
    transfers::TransferControls c = transfers::freshLikeControls(*ui, ui->Text21);
    c.rqtyEditor = ui->Text19;
    init(c);
}

Form13::~Form13() = default;
