#include "transfers/foc_transfer_window.h"

#include "ui_form15.h"

Form15::Form15(QWidget* parent)
    : transfers::TransferWindow(transfers::focTransfer(), parent)
    , m_ui(new Ui::Form15)
{
    m_ui->setupUi(this);
    init();
}

Form15::~Form15()
{
    delete m_ui;
}
