#include "masters/item_master_window.h"

#include "data/sql.h"
#include "ui/listview.h"
#include "ui/messages.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace masters;

Form19::Form19(QWidget* parent)
    : MasterWindow(parent, QStringLiteral("Form19"), QStringLiteral("Master"), 6345, 7305)
{
    Label2 = makeBanner(this, QStringLiteral("Label2"), QStringLiteral("  ITEM MASTER"), 0, 0, 6345, 435);
    Label3 = makeHeading(this, QStringLiteral("Label3"), QStringLiteral("  Code Details"), 120, 555, 6105, 315);
    Option1 = makeOption(this, QStringLiteral("Option1"), QStringLiteral("ADD ITEM"), 360, 960, 2400, 315);
    Option2 = makeOption(this, QStringLiteral("Option2"), QStringLiteral("ADD ITEM DESCRIPTION"), 3000, 960,
                         3000, 315);
    Option1->setVisible(false);

    Frame4 = makeFieldFrame(this, QStringLiteral("Frame4"), 120, 1380, 6105, 5280);
    makeLabel(Frame4, QStringLiteral("Label5"), QStringLiteral("Item Code  :"), 120, 240, 1560, 315);
    Combo1 = makeCombo(Frame4, QStringLiteral("Combo1"), true, 1800, 240, 4000, 315);
    makeLabel(Frame4, QStringLiteral("Label6"), QStringLiteral("Description :"), 120, 660, 1560, 315);
    Text1 = makeBox(Frame4, QStringLiteral("Text1"), 1800, 660, 4000, 315);
    makeLabel(Frame4, QStringLiteral("Label7"), QStringLiteral("UOM :"), 120, 1080, 1560, 315);
    Text3 = makeBox(Frame4, QStringLiteral("Text3"), 1800, 1080, 4000, 315);
    Command4 = makeButton(Frame4, QStringLiteral("Command4"), QStringLiteral("Add Code/ Name "), 240, 1560,
                          2700, 420);
    Command3 = makeButton(Frame4, QStringLiteral("Command3"), QStringLiteral("View List of option"), 3120,
                          1560, 2700, 420);
    ListView2 = makeList(Frame4, QStringLiteral("ListView2"),
                         {QStringLiteral("ITEM DESCRIPTION"), QStringLiteral("UOM")}, {0.5, 0.5}, 120, 2100,
                         5865, 3000);

    Frame2 = makeFieldFrame(this, QStringLiteral("Frame2"), 120, 1380, 6105, 5280);
    makeLabel(Frame2, QStringLiteral("Label4"), QStringLiteral("Item Code :"), 120, 240, 1560, 315);
    Text2 = makeBox(Frame2, QStringLiteral("Text2"), 1800, 240, 4000, 315);
    Command2 = makeButton(Frame2, QStringLiteral("Command2"), QStringLiteral("Add Code/ Name "), 240, 720,
                          2700, 420);
    Command1 = makeButton(Frame2, QStringLiteral("Command1"), QStringLiteral("View List of option"), 3120,
                          720, 2700, 420);
    ListView1 = makeList(Frame2, QStringLiteral("ListView1"), {QStringLiteral("ITEM CODE")}, {1.0}, 120,
                         1260, 5865, 3840);

    Command5 = makeButton(this, QStringLiteral("Command5"), QStringLiteral("Done"), 2210, 6780, 1920, 420);

    connect(Option1, &QRadioButton::clicked, this, &Form19::Option1_Click);
    connect(Option2, &QRadioButton::clicked, this, &Form19::Option2_Click);
    connect(Command4, &QPushButton::clicked, this, &Form19::Command4_Click);
    connect(Command3, &QPushButton::clicked, this, &Form19::Command3_Click);
    connect(Command2, &QPushButton::clicked, this, &Form19::Command2_Click);
    connect(Command1, &QPushButton::clicked, this, &Form19::Command1_Click);
    connect(Command5, &QPushButton::clicked, this, &Form19::unload);
    popDeleteFrom(ListView2, QStringLiteral("c1a"), this, [this] { dda_Click(); });
    popDeleteFrom(ListView1, QStringLiteral("c1a"), this, [this] { dda_Click(); });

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
    try {
        fillChoices(Combo1, itemCodeChoices());
    } catch (const db::Error& e) {
        showDatabaseError(e);
    }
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
    try {
        fillList(ListView2, listItemDescriptions(Combo1->currentText()));
    } catch (const db::Error& e) {
        showDatabaseError(e);
    }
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
    try {
        if (Option2->isChecked()) {
            const int row = ListView2->selectedRow();
            if (row >= 0)
                deleteItemDescription(ListView2->text(row, 0), ListView2->text(row, 1));
            ListView2->viewport()->update();
        } else if (Option1->isChecked()) {
            const int row = ListView1->selectedRow();
            if (row >= 0)
                deleteItemCode(ListView1->text(row, 0));
            ListView1->viewport()->update();
        }
    } catch (const db::Error& e) {
        showDatabaseError(e);
    }
}
