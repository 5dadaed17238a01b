#include "receipts/foc_receipt_window.h"

#include "ui_foc_receipt_window.h"

Form2::Form2(QWidget* parent)
    : ReceiptWindow(receipts::focReceiptWindow(), parent)
    , ui(std::make_unique<Ui::Form2>())
{
    ui->setupUi(this);
    // The fresh header without phase, currency, lot number and transport.
    receipts::ReceiptControls c = receipts::freshLikeControls(*ui);
    c.saveEdit = ui->Command15;
    setUpReceiptWindow(c);
}

Form2::~Form2() = default;
