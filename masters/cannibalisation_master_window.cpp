#include "masters/cannibalisation_master_window.h"

#include "data/sql.h"
#include "ui/listview.h"
#include "ui/messages.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace masters;

namespace {
bool isEnter(QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(e)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}
} // namespace

Form18::Form18(QWidget* parent)
    : MasterWindow(parent, QStringLiteral("Form18"), QStringLiteral("Cannablise "), 6300, 7410)
{
    Label2 = makeBanner(this, QStringLiteral("Label2"), QStringLiteral("  CANNABLISE  DATA"), 0, 0, 6300, 435);
    Label3 = makeHeading(this, QStringLiteral("Label3"), QStringLiteral("  Code Details"), 120, 555, 6060, 315);
    Option1 = makeOption(this, QStringLiteral("Option1"), QStringLiteral("ADD ITEM"), 360, 960, 2400, 315);
    Option2 = makeOption(this, QStringLiteral("Option2"), QStringLiteral("ADD ITEM DESCRIPTION"), 3000, 960,
                         3000, 315);

    Frame2 = makeFieldFrame(this, QStringLiteral("Frame2"), 120, 1380, 6060, 5400);
    makeLabel(Frame2, QStringLiteral("Label4"), QStringLiteral("Item Code :"), 120, 240, 1560, 315);
    Text2 = makeBox(Frame2, QStringLiteral("Text2"), 1800, 240, 4000, 315);
    Combo3 = makeCombo(Frame2, QStringLiteral("Combo3"), false, 1800, 240, 4000, 315);
    makeLabel(Frame2, QStringLiteral("Label5"), QStringLiteral("Description :"), 120, 660, 1560, 315);
    Text1 = makeBox(Frame2, QStringLiteral("Text1"), 1800, 660, 4000, 315);
    Combo4 = makeCombo(Frame2, QStringLiteral("Combo4"), true, 1800, 660, 4000, 315);
    Combo3->hide();
    Combo4->hide();
    Command2 = makeButton(Frame2, QStringLiteral("Command2"), QStringLiteral("Add Code/ Name "), 240, 1140,
                          2700, 420);
    Command1 = makeButton(Frame2, QStringLiteral("Command1"), QStringLiteral("View List of option"), 3120,
                          1140, 2700, 420);
    ListView1 = makeList(Frame2, QStringLiteral("ListView1"),
                         {QStringLiteral("ITEM CODE"), QStringLiteral("ITEM DESCRIPTION")}, {0.5, 0.5}, 120,
                         1680, 5820, 3540);

    Frame4 = makeFieldFrame(this, QStringLiteral("Frame4"), 120, 1380, 6060, 5400);
    makeLabel(Frame4, QStringLiteral("Label6"), QStringLiteral("Item Code  :"), 120, 240, 1560, 315);
    Combo1 = makeCombo(Frame4, QStringLiteral("Combo1"), false, 1800, 240, 4000, 315);
    makeLabel(Frame4, QStringLiteral("Label7"), QStringLiteral("Description :"), 120, 660, 1560, 315);
    Combo2 = makeCombo(Frame4, QStringLiteral("Combo2"), false, 1800, 660, 4000, 315);
    makeLabel(Frame4, QStringLiteral("Label8"), QStringLiteral("New Code :"), 120, 1080, 1560, 315);
    Text3 = makeBox(Frame4, QStringLiteral("Text3"), 1800, 1080, 4000, 315);
    Command4 = makeButton(Frame4, QStringLiteral("Command4"), QStringLiteral("Add Code/ Name "), 240, 1560,
                          2700, 420);
    Command3 = makeButton(Frame4, QStringLiteral("Command3"), QStringLiteral("View List of option"), 3120,
                          1560, 2700, 420);
    ListView2 = makeList(Frame4, QStringLiteral("ListView2"), {QStringLiteral("CANNABLISE ITEM DESCRIPTION")},
                         {1.0}, 120, 2100, 5820, 3120);

    Command5 = makeButton(this, QStringLiteral("Command5"), QStringLiteral("Done"), 2190, 6900, 1920, 420);

    for (QObject* o : {static_cast<QObject*>(Text2), static_cast<QObject*>(Text1),
                       static_cast<QObject*>(Combo3), static_cast<QObject*>(Combo4)})
        o->installEventFilter(this);

    connect(Option1, &QRadioButton::clicked, this, &Form18::Option1_Click);
    connect(Option2, &QRadioButton::clicked, this, &Form18::Option2_Click);
    connect(Combo1, &QComboBox::currentIndexChanged, this, &Form18::Combo1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form18::Command2_Click);
    connect(Command1, &QPushButton::clicked, this, &Form18::Command1_Click);
    connect(Command4, &QPushButton::clicked, this, &Form18::Command4_Click);
    connect(Command3, &QPushButton::clicked, this, &Form18::Command3_Click);
    connect(Command5, &QPushButton::clicked, this, &Form18::unload);
    popDeleteFrom(ListView1, QStringLiteral("c1"), this, [this] { dd_Click(); });
    popDeleteFrom(ListView2, QStringLiteral("c1"), this, [this] { dd_Click(); });

    Option1->setChecked(true);
    Frame4->hide();
}

bool Form18::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Text2 || watched == Text1) {
        if (isEnter(event) || event->type() == QEvent::MouseButtonDblClick) {
            if (watched == Text2)
                openCodePick();
            else
                openDescriptionPick();
            return true;
        }
    } else if (watched == Combo3 || watched == Combo4) {
        auto* pick = static_cast<QComboBox*>(watched);
        if (isEnter(event)) {
            closePick(pick);
            return true;
        }
        if (event->type() == QEvent::FocusOut
            && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            closePick(pick);
    }
    return MasterWindow::eventFilter(watched, event);
}

void Form18::openCodePick()
{
    Combo3->show();
    Combo3->raise();
    Combo3->setFocus();
    try {
        fillChoices(Combo3, freshStockCodes());
    } catch (const db::Error& e) {
        showDatabaseError(e);
    }
}

void Form18::openDescriptionPick()
{
    if (Text2->text().trimmed().isEmpty()) {
        ui::info(QStringLiteral("Please Select Any Item First"));
        return;
    }
    Combo4->show();
    Combo4->raise();
    Combo4->setFocus();
    try {
        fillChoices(Combo4, freshStockDescriptions(Text2->text()));
    } catch (const db::Error& e) {
        showDatabaseError(e);
    }
}

void Form18::closePick(QComboBox* pick)
{
    if (pick->isHidden())
        return;
    QLineEdit* box = pick == Combo3 ? Text2 : Text1;
    box->setText(pick->currentText());
    box->show();
    pick->hide();
}

void Form18::Option1_Click()
{
    Frame2->show();
    Frame4->hide();
}

void Form18::Option2_Click()
{
    Frame4->show();
    Frame2->hide();
    ListView2->clearRows();
    Text3->clear();
    Combo1->clear();
    Combo2->clear();
    try {
        fillChoices(Combo1, cannibalisableCodes());
    } catch (const db::Error& e) {
        showDatabaseError(e);
    }
}

void Form18::Combo1_Click()
{
    if (Combo1->currentText().trimmed().isEmpty())
        return;
    try {
        fillChoices(Combo2, cannibalisableDescriptions(Combo1->currentText()));
    } catch (const db::Error& e) {
        showDatabaseError(e);
    }
}

void Form18::Command2_Click()
{
    if (!runAdd([&] { return addCannibalisableItem(Text2->text(), Text1->text()); }))
        return;
    Text1->clear();
    Text2->clear();
}

void Form18::Command1_Click()
{
    refill(ListView1, [&] { return listCannibalisableItems(); });
}

void Form18::Command4_Click()
{
    if (!runAdd([&] { return addPart(Combo1->currentText(), Combo2->currentText(), Text3->text()); }))
        return;
    // The item stays chosen, so that several parts of it go in one after another.
    Text3->clear();
}

void Form18::Command3_Click()
{
    ListView2->clearRows();
    if (Combo1->currentText().trimmed().isEmpty() || Combo2->currentText().trimmed().isEmpty()) {
        ui::info(QStringLiteral("Please select item code & description"));
        return;
    }
    try {
        fillList(ListView2, listParts(Combo1->currentText(), Combo2->currentText()));
    } catch (const db::Error& e) {
        showDatabaseError(e);
    }
}

// Acts on the table of the option chosen on the window.
void Form18::dd_Click()
{
    try {
        if (Option1->isChecked()) {
            const int row = ListView1->selectedRow();
            if (row >= 0)
                deleteCannibalisableItem(ListView1->text(row, 0), ListView1->text(row, 1));
            ListView1->viewport()->update();
        } else if (Option2->isChecked()) {
            const int row = ListView2->selectedRow();
            if (row >= 0)
                deletePart(ListView2->text(row, 0));
            ListView2->viewport()->update();
        }
    } catch (const db::Error& e) {
        showDatabaseError(e);
    }
}
