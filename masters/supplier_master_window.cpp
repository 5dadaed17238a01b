/*
 * Builds the supplier master window: one list with three equal columns, buttons for adding,
 * listing and closing, and the "sm1" popup for deleting. An add clears its three boxes only when
 * runAdd returns true.
 */
#include "masters/supplier_master_window.h"
#include "ui_supplier_master_window.h"

#include "data/sql.h"
#include "ui/listview.h"
#include "ui/messages.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace masters;

Form17::Form17(QWidget* parent)
    : MasterWindow(parent)
    , ui(std::make_unique<Ui::Form17>())
{
    ui->setupUi(this);
    setColumns(ui->ListView2, {QStringLiteral("Supplier Name"), QStringLiteral("Address"), QStringLiteral("Address1")},
               {1.0 / 3, 1.0 / 3, 1.0 / 3});

    connect(ui->Command4, &QPushButton::clicked, this, &Form17::storeSupplier);
    connect(ui->Command3, &QPushButton::clicked, this, &Form17::showSuppliers);
    connect(ui->Command5, &QPushButton::clicked, this, &Form17::unload);
    popDeleteFrom(ui->ListView2, QStringLiteral("sm1"), this, [this] { deleteChosen(); });
}

Form17::~Form17() = default;

void Form17::storeSupplier()
{
    // addSupplier takes the boxes in the order Text1, Text3, Text2.
    if (!runAdd([&] { return addSupplier(ui->Text1->text(), ui->Text3->text(), ui->Text2->text()); }))
        return;
    ui->Text1->clear();
    ui->Text3->clear();
    ui->Text2->clear();
}

void Form17::showSuppliers()
{
    refill(ui->ListView2, [&] { return listSuppliers(); });
}

void Form17::deleteChosen()
{
    // The supplier is removed by the text in the selected row's first column.
    deleteSelected(ui->ListView2, [](const std::function<QString(int)>& t) { deleteSupplier(t(0)); });
}
