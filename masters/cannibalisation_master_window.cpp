#include "masters/cannibalisation_master_window.h"
#include "ui_cannibalisation_master_window.h"

#include "data/sql.h"
#include "ui/listview.h"
#include "ui/messages.h"
#include "ui/refusal.h"
#include "ui/shared_messages.h"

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
    : MasterWindow(parent)
{
    Ui::Form18 form;
    form.setupUi(this);
    Label2 = form.Label2;
    Label3 = form.Label3;
    Option1 = form.Option1;
    Option2 = form.Option2;
    Frame2 = form.Frame2;
    Text2 = form.Text2;
    Combo3 = form.Combo3;
    Text1 = form.Text1;
    Combo4 = form.Combo4;
    Command2 = form.Command2;
    Command1 = form.Command1;
    ListView1 = form.ListView1;
    Frame4 = form.Frame4;
    Combo1 = form.Combo1;
    Combo2 = form.Combo2;
    Text3 = form.Text3;
    Command4 = form.Command4;
    Command3 = form.Command3;
    ListView2 = form.ListView2;
    Command5 = form.Command5;
    setColumns(ListView1, {QStringLiteral("ITEM CODE"), QStringLiteral("ITEM DESCRIPTION")}, {0.5, 0.5});
    setColumns(ListView2, {QStringLiteral("CANNABLISE ITEM DESCRIPTION")}, {1.0});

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

    // The description pick keeps what the clerk types: no completion from its list.
    Combo4->setCompleter(nullptr);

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
    ui::guarded([&] { fillChoices(Combo3, freshStockCodes()); }, kChangeFailed);
}

void Form18::openDescriptionPick()
{
    if (Text2->text().trimmed().isEmpty()) {
        ui::info(ui::msg::SelectItemFirst);
        return;
    }
    Combo4->show();
    Combo4->raise();
    Combo4->setFocus();
    ui::guarded([&] { fillChoices(Combo4, freshStockDescriptions(Text2->text())); }, kChangeFailed);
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
    ui::guarded([&] { fillChoices(Combo1, cannibalisableCodes()); }, kChangeFailed);
}

void Form18::Combo1_Click()
{
    if (Combo1->currentText().trimmed().isEmpty())
        return;
    ui::guarded([&] { fillChoices(Combo2, cannibalisableDescriptions(Combo1->currentText())); }, kChangeFailed);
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
    ui::guarded([&] { fillList(ListView2, listParts(Combo1->currentText(), Combo2->currentText())); }, kChangeFailed);
}

// Acts on the table of the option chosen on the window.
void Form18::dd_Click()
{
    using Text = std::function<QString(int)>;
    if (Option1->isChecked())
        deleteSelected(ListView1, [](const Text& t) { deleteCannibalisableItem(t(0), t(1)); });
    else if (Option2->isChecked())
        deleteSelected(ListView2, [](const Text& t) { deletePart(t(0)); });
}
