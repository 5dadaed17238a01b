#include "transfers/fresh_transfer_window.h"

#include "ui_form13.h"

Form13::Form13(QWidget* parent)
    : transfers::TransferWindow(transfers::freshTransfer(), parent)
    , m_ui(new Ui::Form13)
{
    m_ui->setupUi(this);
    init();
}

Form13::~Form13()
{
    delete m_ui;
}
