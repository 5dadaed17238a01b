#include "receipts/fresh_receipt_window.h"

#include "ui_fresh_receipt_window.h"

Form10::Form10(QWidget* parent)
    : ReceiptWindow(receipts::domesticReceiptWindow(), parent)
    , m_ui(std::make_unique<Ui::Form10>())
{
    m_ui->setupUi(this);
    setUpReceiptWindow();
}

Form10::~Form10() = default;
