/*
 * Form101 builds its form, adds Combo2 as line site editor, and hands controls on.
 */
#include "receipts/imported_receipt_window.h"

#include "ui_imported_receipt_window.h"

Form101::Form101(QWidget* parent)
    : ReceiptWindow(receipts::importedReceiptWindow(), parent)
    , ui(std::make_unique<Ui::Form101>())
{
    ui->setupUi(this);
    receipts::ReceiptControls c = receipts::freshControls(*ui);
    c.siteEditor = ui->Combo2;
    setUpReceiptWindow(c);
}

Form101::~Form101() = default;
