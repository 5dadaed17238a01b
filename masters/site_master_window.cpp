/*
 * Builds the site master window: it sets up two lists, wires each button to adding, listing or
 * deleting sites and SSA ids, and hooks both lists to the same delete popup. On load the site
 * option is checked and the SSA frame hidden. Adds go through runAdd, and the boxes are cleared
 * only when it returns true.
 */
#include "masters/site_master_window.h"
#include "ui_site_master_window.h"

#include "data/sql.h"
#include "ui/listview.h"
#include "ui/messages.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace masters;

Form20::Form20(QWidget* parent)
    : MasterWindow(parent)
    , ui(std::make_unique<Ui::Form20>())
{
    ui->setupUi(this);
    // Each of the six columns gets a third of the list's width, so together they span twice its
    // width.
    setColumns(ui->ListView2,
               {QStringLiteral("SITE ID"), QStringLiteral("ADDRESS"), QStringLiteral("ADDRESS1"),
                QStringLiteral("PERSON"), QStringLiteral("PHONE"), QStringLiteral("SSA ID")},
               {1.0 / 3, 1.0 / 3, 1.0 / 3, 1.0 / 3, 1.0 / 3, 1.0 / 3});
    setColumns(ui->ListView1, {QStringLiteral("SSA ID"), QStringLiteral("ADDRESS")}, {0.5, 0.5});

    connect(ui->Option1, &QRadioButton::clicked, this, &Form20::showSsaFrame);
    connect(ui->Option2, &QRadioButton::clicked, this, &Form20::showSiteFrame);
    connect(ui->Command4, &QPushButton::clicked, this, &Form20::storeSite);
    connect(ui->Command3, &QPushButton::clicked, this, &Form20::showSites);
    connect(ui->Command2, &QPushButton::clicked, this, &Form20::storeSsa);
    connect(ui->Command1, &QPushButton::clicked, this, &Form20::showSsas);
    connect(ui->Command5, &QPushButton::clicked, this, &Form20::unload);
    // Both lists share the popup and the handler; deleteChosen uses the checked option to decide
    // which list it acts on.
    popDeleteFrom(ui->ListView2, QStringLiteral("c1b"), this, [this] { deleteChosen(); });
    popDeleteFrom(ui->ListView1, QStringLiteral("c1b"), this, [this] { deleteChosen(); });

    ui->Option2->setChecked(true);
    ui->Frame2->hide();
}

Form20::~Form20() = default;

void Form20::showSsaFrame()
{
    ui->Frame2->show();
    ui->Frame4->hide();
    // The SSA list is emptied on each switch, so rows from an earlier listing do not stay shown.
    ui->ListView1->clearRows();
}

void Form20::showSiteFrame()
{
    ui->Frame4->show();
    ui->Frame2->hide();
    // Only three of the site boxes are cleared here; Text6 to Text8 keep what was typed.
    ui->ListView2->clearRows();
    ui->Text4->clear();
    ui->Text3->clear();
    ui->Text5->clear();
}

void Form20::storeSite()
{
    if (!runAdd([&] {
            return addSite({ui->Text3->text(), ui->Text4->text(), ui->Text5->text(), ui->Text6->text(),
                            ui->Text7->text(), ui->Text8->text()});
        }))
        return;
    // Reached when runAdd returns true (stored, or refused as a duplicate); after missing input or
    // a failure the boxes keep their text.
    for (QLineEdit* box : {ui->Text3, ui->Text5, ui->Text4, ui->Text6, ui->Text7, ui->Text8})
        box->clear();
}

void Form20::showSites()
{
    refill(ui->ListView2, [&] { return listSites(); });
}

void Form20::storeSsa()
{
    // addSsa takes Text2's text first, then Text1's.
    if (!runAdd([&] { return addSsa(ui->Text2->text(), ui->Text1->text()); }))
        return;
    ui->Text1->clear();
    ui->Text2->clear();
}

void Form20::showSsas()
{
    refill(ui->ListView1, [&] { return listSsas(); });
}

// Acts on the table of the option chosen on the window.
void Form20::deleteChosen()
{
    using Text = std::function<QString(int)>;
    // The row is found by the text of its first column; with neither option checked nothing is
    // deleted.
    if (ui->Option2->isChecked())
        deleteSelected(ui->ListView2, [](const Text& t) { deleteSite(t(0)); });
    else if (ui->Option1->isChecked())
        deleteSelected(ui->ListView1, [](const Text& t) { deleteSsa(t(0)); });
}
