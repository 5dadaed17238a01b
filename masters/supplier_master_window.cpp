#include "masters/supplier_master_window.h"

#include "data/sql.h"
#include "ui/listview.h"
#include "ui/messages.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace masters;

Form17::Form17(QWidget* parent)
    : MasterWindow(parent, QStringLiteral("Form17"), QStringLiteral("Supplier master"), 6240, 7005)
{
    Label2 = makeBanner(this, QStringLiteral("Label2"), QStringLiteral("SUPPLIER MASTER"), 0, 0, 6240, 435);
    Label3 = makeHeading(this, QStringLiteral("Label3"), QStringLiteral("  Supplier Details"), 120, 555,
                         6000, 315);
    Frame1 = makeFieldFrame(this, QStringLiteral("Frame1"), 120, 870, 6000, 5430);

    makeLabel(Frame1, QStringLiteral("Label1"), QStringLiteral("Name :"), 120, 240, 1560, 315);
    Text1 = makeBox(Frame1, QStringLiteral("Text1"), 1800, 240, 4000, 315);
    makeLabel(Frame1, QStringLiteral("Label4"), QStringLiteral("Address :"), 120, 660, 1560, 315);
    Text3 = makeBox(Frame1, QStringLiteral("Text3"), 1800, 660, 4000, 315);
    Text2 = makeBox(Frame1, QStringLiteral("Text2"), 1800, 1020, 4000, 315);
    Command4 = makeButton(Frame1, QStringLiteral("Command4"), QStringLiteral("Add Code/ Name "), 240, 1500,
                          2640, 420);
    Command3 = makeButton(Frame1, QStringLiteral("Command3"), QStringLiteral("View List of option"), 3120,
                          1500, 2640, 420);
    ListView2 = makeList(Frame1, QStringLiteral("ListView2"),
                         {QStringLiteral("Supplier Name"), QStringLiteral("Address"), QStringLiteral("Address1")},
                         {1.0 / 3, 1.0 / 3, 1.0 / 3}, 120, 2040, 5760, 3240);
    Command5 = makeButton(this, QStringLiteral("Command5"), QStringLiteral("Done"), 2160, 6420, 1920, 420);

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
    const int row = ListView2->selectedRow();
    if (row < 0)
        return;
    try {
        deleteSupplier(ListView2->text(row, 0));
    } catch (const db::Error& e) {
        showDatabaseError(e);
    }
    ListView2->viewport()->update();
}
