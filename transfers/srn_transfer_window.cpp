#include "transfers/srn_transfer_window.h"

#include "ui_form14.h"

Form14::Form14(QWidget* parent)
    : transfers::TransferWindow(transfers::srnTransfer(), parent)
    , m_ui(new Ui::Form14)
{
    m_ui->setupUi(this);
    init();
}

Form14::~Form14()
{
    delete m_ui;
}
