/*
 * Form10 builds its form, adds Combo3 as supplier list, and hands the controls on.
 */
#include "receipts/fresh_receipt_window.h"

#include "ui_fresh_receipt_window.h"

Form10::Form10(QWidget* parent)
    : ReceiptWindow(receipts::domesticReceiptWindow(), parent)
    , ui(std::make_unique<Ui::Form10>())
{
    ui->setupUi(this);
    receipts::ReceiptControls c = receipts::freshControls(*ui);
    c.supplierList = ui->Combo3;
    setUpReceiptWindow(c);
}

Form10::~Form10() = default;
