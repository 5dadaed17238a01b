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
{
    Ui::Form20 form;
    form.setupUi(this);
    Label2 = form.Label2;
    Label3 = form.Label3;
    Option1 = form.Option1;
    Option2 = form.Option2;
    Frame4 = form.Frame4;
    Text3 = form.Text3;
    Text4 = form.Text4;
    Text5 = form.Text5;
    Text6 = form.Text6;
    Text7 = form.Text7;
    Text8 = form.Text8;
    Command4 = form.Command4;
    Command3 = form.Command3;
    ListView2 = form.ListView2;
    Frame2 = form.Frame2;
    Text2 = form.Text2;
    Text1 = form.Text1;
    Command2 = form.Command2;
    Command1 = form.Command1;
    ListView1 = form.ListView1;
    Command5 = form.Command5;
    setColumns(ListView2,
               {QStringLiteral("SITE ID"), QStringLiteral("ADDRESS"), QStringLiteral("ADDRESS1"),
                QStringLiteral("PERSON"), QStringLiteral("PHONE"), QStringLiteral("SSA ID")},
               {1.0 / 3, 1.0 / 3, 1.0 / 3, 1.0 / 3, 1.0 / 3, 1.0 / 3});
    setColumns(ListView1, {QStringLiteral("SSA ID"), QStringLiteral("ADDRESS")}, {0.5, 0.5});

    connect(Option1, &QRadioButton::clicked, this, &Form20::Option1_Click);
    connect(Option2, &QRadioButton::clicked, this, &Form20::Option2_Click);
    connect(Command4, &QPushButton::clicked, this, &Form20::Command4_Click);
    connect(Command3, &QPushButton::clicked, this, &Form20::Command3_Click);
    connect(Command2, &QPushButton::clicked, this, &Form20::Command2_Click);
    connect(Command1, &QPushButton::clicked, this, &Form20::Command1_Click);
    connect(Command5, &QPushButton::clicked, this, &Form20::unload);
    popDeleteFrom(ListView2, QStringLiteral("c1b"), this, [this] { ddb_Click(); });
    popDeleteFrom(ListView1, QStringLiteral("c1b"), this, [this] { ddb_Click(); });

    Option2->setChecked(true);
    Frame2->hide();
}

void Form20::Option1_Click()
{
    Frame2->show();
    Frame4->hide();
    ListView1->clearRows();
}

void Form20::Option2_Click()
{
    Frame4->show();
    Frame2->hide();
    ListView2->clearRows();
    Text4->clear();
    Text3->clear();
    Text5->clear();
}

void Form20::Command4_Click()
{
    if (!runAdd([&] { return addSite({Text3->text(), Text4->text(), Text5->text(), Text6->text(),
                                     Text7->text(), Text8->text()}); }))
        return;
    for (QLineEdit* box : {Text3, Text5, Text4, Text6, Text7, Text8})
        box->clear();
}

void Form20::Command3_Click()
{
    refill(ListView2, [&] { return listSites(); });
}

void Form20::Command2_Click()
{
    if (!runAdd([&] { return addSsa(Text2->text(), Text1->text()); }))
        return;
    Text1->clear();
    Text2->clear();
}

void Form20::Command1_Click()
{
    refill(ListView1, [&] { return listSsas(); });
}

// Acts on the table of the option chosen on the window.
void Form20::ddb_Click()
{
    using Text = std::function<QString(int)>;
    if (Option2->isChecked())
        deleteSelected(ListView2, [](const Text& t) { deleteSite(t(0)); });
    else if (Option1->isChecked())
        deleteSelected(ListView1, [](const Text& t) { deleteSsa(t(0)); });
}
