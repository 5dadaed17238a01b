#include "receipts/imported_receipt_window.h"

#include "ui_imported_receipt_window.h"

Form101::Form101(QWidget* parent)
    : ReceiptWindow(receipts::importedReceiptWindow(), parent)
    , m_ui(std::make_unique<Ui::Form101>())
{
    m_ui->setupUi(this);
    setUpReceiptWindow();
}

Form101::~Form101() = default;
