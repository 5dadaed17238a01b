#include "receipts/srn_receipt_window.h"

#include "ui_srn_receipt_window.h"

Form11::Form11(QWidget* parent)
    : ReceiptWindow(receipts::srnReceiptWindow(), parent)
    , m_ui(std::make_unique<Ui::Form11>())
{
    m_ui->setupUi(this);
    setUpReceiptWindow();
}

Form11::~Form11() = default;
