#include "receipts/imported_receipt_window.h"

#include "ui_imported_receipt_window.h"

Form101::Form101(QWidget* parent)
    : ReceiptWindow(receipts::importedReceiptWindow(), parent)
    , ui(std::make_unique<Ui::Form101>())
{
    ui->setupUi(this);
    receipts::ReceiptControls c = receipts::freshControls(*ui);
    c.siteEditor = ui->Combo2;
    // Excise duty and C.E.D raise the total but are not spread over the lines.
    c.spreadDuties = {ui->Text9, ui->Text20, ui->Text14, ui->Text15};
    c.totalOnlyDuties = {ui->Text12, ui->Text13};
    setUpReceiptWindow(c);
}

Form101::~Form101() = default;
