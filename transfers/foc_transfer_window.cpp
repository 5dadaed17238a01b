/*
 * Builds the FOC transfer window on the FOC window kind, then sets up its form and hands its
 * fresh-style controls to init.
 */
#include "transfers/foc_transfer_window.h"

#include "ui_form15.h"

Form15::Form15(QWidget* parent)
    : transfers::TransferWindow(transfers::focTransferWindow(), parent)
    , ui(std::make_unique<Ui::Form15>())
{
    ui->setupUi(this);
    init(transfers::freshLikeControls(*ui, ui->Text19));
}

Form15::~Form15() = default;
