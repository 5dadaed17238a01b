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
{
    Ui::Form17 form;
    form.setupUi(this);
    Label2 = form.Label2;
    Label3 = form.Label3;
    Frame1 = form.Frame1;
    Text1 = form.Text1;
    Text3 = form.Text3;
    Text2 = form.Text2;
    Command4 = form.Command4;
    Command3 = form.Command3;
    ListView2 = form.ListView2;
    Command5 = form.Command5;
    setColumns(ListView2, {QStringLiteral("Supplier Name"), QStringLiteral("Address"), QStringLiteral("Address1")},
               {1.0 / 3, 1.0 / 3, 1.0 / 3});

    connect(Command4, &QPushButton::clicked, this, &Form17::Command4_Click);
    connect(Command3, &QPushButton::clicked, this, &Form17::Command3_Click);
    connect(Command5, &QPushButton::clicked, this, &Form17::unload);
    popDeleteFrom(ListView2, QStringLiteral("sm1"), this, [this] { smaster1_Click(); });
}

void Form17::Command4_Click()
{
    if (!runAdd([&] { return addSupplier(Text1->text(), Text3->text(), Text2->text()); }))
        return;
    Text1->clear();
    Text3->clear();
    Text2->clear();
}

void Form17::Command3_Click()
{
    refill(ListView2, [&] { return listSuppliers(); });
}

void Form17::smaster1_Click()
{
    deleteSelected(ListView2, [](const std::function<QString(int)>& t) { deleteSupplier(t(0)); });
}
