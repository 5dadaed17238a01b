#include "masters/item_master_window.h"
#include "ui_item_master_window.h"

#include "data/sql.h"
#include "ui/listview.h"
#include "ui/messages.h"
#include "ui/refusal.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace masters;

Form19::Form19(QWidget* parent)
    : MasterWindow(parent)
{
    Ui::Form19 form;
    form.setupUi(this);
    Label2 = form.Label2;
    Label3 = form.Label3;
    Option1 = form.Option1;
    Option2 = form.Option2;
    Frame4 = form.Frame4;
    Combo1 = form.Combo1;
    Text1 = form.Text1;
    Text3 = form.Text3;
    Command4 = form.Command4;
    Command3 = form.Command3;
    ListView2 = form.ListView2;
    Frame2 = form.Frame2;
    Text2 = form.Text2;
    Command2 = form.Command2;
    Command1 = form.Command1;
    ListView1 = form.ListView1;
    Command5 = form.Command5;
    setColumns(ListView2, {QStringLiteral("ITEM DESCRIPTION"), QStringLiteral("UOM")}, {0.5, 0.5});
    setColumns(ListView1, {QStringLiteral("ITEM CODE")}, {1.0});

    connect(Option1, &QRadioButton::clicked, this, &Form19::Option1_Click);
    connect(Option2, &QRadioButton::clicked, this, &Form19::Option2_Click);
    connect(Command4, &QPushButton::clicked, this, &Form19::Command4_Click);
    connect(Command3, &QPushButton::clicked, this, &Form19::Command3_Click);
    connect(Command2, &QPushButton::clicked, this, &Form19::Command2_Click);
    connect(Command1, &QPushButton::clicked, this, &Form19::Command1_Click);
    connect(Command5, &QPushButton::clicked, this, &Form19::unload);
    popDeleteFrom(ListView2, QStringLiteral("c1a"), this, [this] { dda_Click(); });
    popDeleteFrom(ListView1, QStringLiteral("c1a"), this, [this] { dda_Click(); });

    // The code box keeps what the clerk types: no completion from its list.
    Combo1->setCompleter(nullptr);

    // Opens on the description frame with its code list filled; the boxes keep the
    // blank they start with.
    Option2->setChecked(true);
    Frame2->hide();
    fillCodes();
}

void Form19::Option1_Click()
{
    Frame2->show();
    Frame4->hide();
}

void Form19::Option2_Click()
{
    Frame4->show();
    Frame2->hide();
    ListView2->clearRows();
    Text2->clear();
    Text3->clear();
    fillCodes();
}

void Form19::fillCodes()
{
    ui::guarded([&] { fillChoices(Combo1, itemCodeChoices()); }, kChangeFailed);
}

void Form19::Command4_Click()
{
    if (!runAdd([&] { return addItemDescription(Combo1->currentText(), Text1->text(), Text3->text()); }))
        return;
    // The code stays, so that several descriptions of one code go in one after another.
    Text3->clear();
    Text1->clear();
}

void Form19::Command3_Click()
{
    ListView2->clearRows();
    if (Combo1->currentText().trimmed().isEmpty()) {
        ui::info(QStringLiteral("Please select item code "));
        return;
    }
    ui::guarded([&] { fillList(ListView2, listItemDescriptions(Combo1->currentText())); }, kChangeFailed);
}

void Form19::Command2_Click()
{
    if (!runAdd([&] { return addItemCode(Text2->text()); }))
        return;
    Text2->clear();
}

void Form19::Command1_Click()
{
    refill(ListView1, [&] { return listItemCodes(); });
}

// Acts on the table of the option chosen on the window.
void Form19::dda_Click()
{
    using Text = std::function<QString(int)>;
    if (Option2->isChecked())
        deleteSelected(ListView2, [](const Text& t) { deleteItemDescription(t(0), t(1)); });
    else if (Option1->isChecked())
        deleteSelected(ListView1, [](const Text& t) { deleteItemCode(t(0)); });
}
