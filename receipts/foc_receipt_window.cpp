#include "receipts/foc_receipt_window.h"

#include "ui_foc_receipt_window.h"

Form2::Form2(QWidget* parent)
    : ReceiptWindow(receipts::focReceiptWindow(), parent)
    , m_ui(std::make_unique<Ui::Form2>())
{
    m_ui->setupUi(this);
    setUpReceiptWindow();
}

Form2::~Form2() = default;
