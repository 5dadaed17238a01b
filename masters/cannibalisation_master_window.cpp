/*
 * Form18 keeps two masters behind two frames, switched by Option1 and Option2. In the item frame,
 * Enter or a double click on the code or description box opens a pick combo over it, filled from
 * fresh stock. The pick's text goes back into the box on Enter, when focus moves on, or when Add
 * is clicked. The part frame takes a code and description from the cannibalisable items and adds
 * part names under them. Showing the parts records the item they belong to, and a right-click
 * Delete acts on the list of the checked option using that record.
 */
#include "masters/cannibalisation_master_window.h"
#include "ui_cannibalisation_master_window.h"

#include "data/sql.h"
#include "ui/choices.h"
#include "ui/clerk_moves.h"
#include "ui/list_boxes.h"
#include "ui/listview.h"
#include "ui/messages.h"
#include "ui/refusal.h"
#include "ui/shared_messages.h"

#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace masters;

namespace {
// Only a key press can be Enter, so the cast comes after the type check; both the main Return key
// and the keypad Enter count.
bool isEnter(QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(e)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}
} // namespace

Form18::Form18(QWidget* parent)
    : MasterWindow(parent)
    , ui(std::make_unique<Ui::Form18>())
{
    ui->setupUi(this);
    setColumns(ui->ListView1, {QStringLiteral("ITEM CODE"), QStringLiteral("ITEM DESCRIPTION")}, {0.5, 0.5});
    setColumns(ui->ListView2, {QStringLiteral("CANNABLISE ITEM DESCRIPTION")}, {1.0});

    // The filter lets eventFilter catch Enter and double clicks on the two boxes, and Enter and
    // focus moves on their picks.
    for (QObject* o : {static_cast<QObject*>(ui->Text2), static_cast<QObject*>(ui->Text1),
                       static_cast<QObject*>(ui->Combo3), static_cast<QObject*>(ui->Combo4)})
        o->installEventFilter(this);

    connect(ui->Option1, &QRadioButton::clicked, this, &Form18::showItemFrame);
    connect(ui->Option2, &QRadioButton::clicked, this, &Form18::showPartFrame);
    // Clearing or refilling Combo1 also fires this; with empty text the handler does nothing.
    connect(ui->Combo1, &QComboBox::currentIndexChanged, this, &Form18::fillDescriptionsOfCode);
    connect(ui->Command2, &QPushButton::clicked, this, &Form18::storeItem);
    connect(ui->Command1, &QPushButton::clicked, this, &Form18::showItems);
    connect(ui->Command4, &QPushButton::clicked, this, &Form18::storePart);
    connect(ui->Command3, &QPushButton::clicked, this, &Form18::showParts);
    connect(ui->Command5, &QPushButton::clicked, this, &Form18::unload);
    popDeleteFrom(ui->ListView1, QStringLiteral("c1"), this, [this] { deleteChosen(); });
    popDeleteFrom(ui->ListView2, QStringLiteral("c1"), this, [this] { deleteChosen(); });

    // setChecked does not emit clicked, so the frames are set here by hand instead of through
    // showItemFrame.
    ui->Option1->setChecked(true);
    ui->Frame4->hide();
}

Form18::~Form18() = default;

bool Form18::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->Text2 || watched == ui->Text1) {
        if (isEnter(event) || event->type() == QEvent::MouseButtonDblClick) {
            if (watched == ui->Text2)
                openCodePick();
            else
                openDescriptionPick();
            // Returning true keeps the box itself from handling the Enter or double click.
            return true;
        }
    } else if (watched == ui->Combo3 || watched == ui->Combo4) {
        auto* pick = static_cast<QComboBox*>(watched);
        if (isEnter(event)) {
            closePick(pick);
            return true;
        }
        // The pick closes once the clerk has really moved on: its own list opening, and the
        // focus going away and back, take nothing from it.
        if (ui::movedOn(watched, event))
            ui::afterFocusLeaves(pick, pick, [this, pick] { closePick(pick); });
    }
    return MasterWindow::eventFilter(watched, event);
}

void Form18::openCodePick()
{
    ui->Combo3->show();
    ui->Combo3->raise();
    ui->Combo3->setFocus();
    ui::guarded([&] { ui::fillChoices(ui->Combo3, freshStockCodes()); }, kChangeFailed);
}

void Form18::openDescriptionPick()
{
    // Descriptions are looked up by code, so without a code in Text2 there is nothing to offer.
    if (ui->Text2->text().trimmed().isEmpty()) {
        ui::info(ui::msg::SelectItemFirst);
        return;
    }
    ui->Combo4->show();
    ui->Combo4->raise();
    ui->Combo4->setFocus();
    ui::guarded([&] { ui::fillChoices(ui->Combo4, freshStockDescriptions(ui->Text2->text())); }, kChangeFailed);
}

void Form18::closePick(QComboBox* pick)
{
    // Makes a second call harmless: storeItem and the focus-leave callback may both close the same
    // pick, and a pick already hidden must not overwrite its box again.
    if (pick->isHidden())
        return;
    QLineEdit* box = pick == ui->Combo3 ? ui->Text2 : ui->Text1;
    box->setText(pick->currentText());
    box->show();
    pick->hide();
}

void Form18::showItemFrame()
{
    ui->Frame2->show();
    ui->Frame4->hide();
}

void Form18::showPartFrame()
{
    ui->Frame4->show();
    ui->Frame2->hide();
    // The list and its recorded item are emptied together, so a Delete cannot act on parts shown
    // for an earlier choice.
    ui->ListView2->clearRows();
    m_partsCode.clear();
    m_partsDescription.clear();
    ui->Text3->clear();
    ui->Combo1->clear();
    ui->Combo2->clear();
    ui::guarded([&] { ui::fillChoices(ui->Combo1, cannibalisableCodes()); }, kChangeFailed);
}

void Form18::fillDescriptionsOfCode()
{
    if (ui->Combo1->currentText().trimmed().isEmpty())
        return;
    ui::guarded([&] { ui::fillChoices(ui->Combo2, cannibalisableDescriptions(ui->Combo1->currentText())); },
                kChangeFailed);
}

void Form18::storeItem()
{
    // The click on Add took the focus from a pick still open: what it shows goes into its
    // box before the add reads the boxes, however soon the click came.
    closePick(ui->Combo3);
    closePick(ui->Combo4);
    // runAdd is true on success and also on a name already there, so the boxes empty in both
    // cases; they stay filled after a missing value or a failed save.
    if (!runAdd([&] { return addCannibalisableItem(ui->Text2->text(), ui->Text1->text()); }))
        return;
    ui->Text1->clear();
    ui->Text2->clear();
}

void Form18::showItems()
{
    refill(ui->ListView1, [&] { return listCannibalisableItems(); });
}

void Form18::storePart()
{
    if (!runAdd([&] { return addPart(ui->Combo1->currentText(), ui->Combo2->currentText(), ui->Text3->text()); }))
        return;
    // The item stays chosen, so that several parts of it go in one after another.
    ui->Text3->clear();
}

void Form18::showParts()
{
    ui->ListView2->clearRows();
    m_partsCode.clear();
    m_partsDescription.clear();
    // Cleared before the check, so a refused or failed show leaves an empty list with no item
    // recorded.
    if (ui->Combo1->currentText().trimmed().isEmpty() || ui->Combo2->currentText().trimmed().isEmpty()) {
        ui::info(QStringLiteral("Please select item code & description"));
        return;
    }
    const QString code = ui->Combo1->currentText(), description = ui->Combo2->currentText();
    // The item is recorded only when the list filled without error.
    if (ui::guarded([&] { fillList(ui->ListView2, listParts(code, description)); }, kChangeFailed)) {
        m_partsCode = code;
        m_partsDescription = description;
    }
}

// Acts on the table of the option chosen on the window.
void Form18::deleteChosen()
{
    using Text = std::function<QString(int)>;
    // Item rows are keyed on both columns, and their parts go with them; part rows use the
    // recorded item and the part name in column 0.
    if (ui->Option1->isChecked())
        deleteSelected(ui->ListView1, [](const Text& t) { deleteCannibalisableItem(t(0), t(1)); });
    else if (ui->Option2->isChecked())
        deleteSelected(ui->ListView2, [this](const Text& t) { deletePart(m_partsCode, m_partsDescription, t(0)); });
}
