/*
 * Form19 is the item master. Its description frame, chosen at start, adds a description and a unit
 * under a code picked in Combo1. The code frame adds bare codes from Text2. Showing descriptions
 * records the code they belong to, and a right-click Delete acts on the list of the checked
 * option, keyed on that code.
 */
#include "masters/item_master_window.h"
#include "ui_item_master_window.h"

#include "data/sql.h"
#include "ui/choices.h"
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
    , ui(std::make_unique<Ui::Form19>())
{
    ui->setupUi(this);
    setColumns(ui->ListView2, {QStringLiteral("ITEM DESCRIPTION"), QStringLiteral("UOM")}, {0.5, 0.5});
    setColumns(ui->ListView1, {QStringLiteral("ITEM CODE")}, {1.0});

    connect(ui->Option1, &QRadioButton::clicked, this, &Form19::showCodeFrame);
    connect(ui->Option2, &QRadioButton::clicked, this, &Form19::showDescriptionFrame);
    connect(ui->Command4, &QPushButton::clicked, this, &Form19::storeDescription);
    connect(ui->Command3, &QPushButton::clicked, this, &Form19::showDescriptions);
    connect(ui->Command2, &QPushButton::clicked, this, &Form19::storeCode);
    connect(ui->Command1, &QPushButton::clicked, this, &Form19::showCodes);
    connect(ui->Command5, &QPushButton::clicked, this, &Form19::unload);
    popDeleteFrom(ui->ListView2, QStringLiteral("c1a"), this, [this] { deleteChosen(); });
    popDeleteFrom(ui->ListView1, QStringLiteral("c1a"), this, [this] { deleteChosen(); });

    // Opens on the description frame with its code list filled; the boxes keep the
    // blank they start with.
    ui->Option2->setChecked(true);
    // setChecked does not emit clicked, so the code frame is hidden and the code list filled here
    // rather than through showDescriptionFrame.
    ui->Frame2->hide();
    fillCodes();
}

Form19::~Form19() = default;

void Form19::showCodeFrame()
{
    ui->Frame2->show();
    ui->Frame4->hide();
}

void Form19::showDescriptionFrame()
{
    ui->Frame4->show();
    ui->Frame2->hide();
    ui->ListView2->clearRows();
    // The shown list is emptied with its recorded code, so a Delete cannot reach rows of an
    // earlier code.
    m_descriptionsCode.clear();
    ui->Text2->clear();
    ui->Text3->clear();
    fillCodes();
}

void Form19::fillCodes()
{
    ui::guarded([&] { ui::fillChoices(ui->Combo1, itemCodeChoices()); }, kChangeFailed);
}

void Form19::storeDescription()
{
    // Text1 is passed as the description and Text3 as the unit, matching the list's description
    // and UOM columns.
    if (!runAdd([&] { return addItemDescription(ui->Combo1->currentText(), ui->Text1->text(), ui->Text3->text()); }))
        return;
    // The code stays, so that several descriptions of one code go in one after another.
    ui->Text3->clear();
    ui->Text1->clear();
}

void Form19::showDescriptions()
{
    // Cleared before the check, so a refused or failed show leaves no list and no code recorded.
    ui->ListView2->clearRows();
    m_descriptionsCode.clear();
    if (ui->Combo1->currentText().trimmed().isEmpty()) {
        ui::info(QStringLiteral("Please select item code "));
        return;
    }
    const QString code = ui->Combo1->currentText();
    if (ui::guarded([&] { fillList(ui->ListView2, listItemDescriptions(code)); }, kChangeFailed))
        m_descriptionsCode = code;
}

void Form19::storeCode()
{
    if (!runAdd([&] { return addItemCode(ui->Text2->text()); }))
        return;
    ui->Text2->clear();
}

void Form19::showCodes()
{
    refill(ui->ListView1, [&] { return listItemCodes(); });
}

// Acts on the table of the option chosen on the window.
void Form19::deleteChosen()
{
    using Text = std::function<QString(int)>;
    // Description rows are keyed on columns 0 and 1, the description and the unit; a code row's
    // delete also takes every description of that code.
    if (ui->Option2->isChecked())
        deleteSelected(ui->ListView2, [this](const Text& t) { deleteItemDescription(m_descriptionsCode, t(0), t(1)); });
    else if (ui->Option1->isChecked())
        deleteSelected(ui->ListView1, [](const Text& t) { deleteItemCode(t(0)); });
}
