#include "masters/site_master_window.h"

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
    : MasterWindow(parent, QStringLiteral("Form20"), QStringLiteral("SITE MASTERS"), 6345, 7800)
{
    Label2 = makeBanner(this, QStringLiteral("Label2"), QStringLiteral("  SITE MASTER"), 0, 0, 6345, 435);
    Label3 = makeHeading(this, QStringLiteral("Label3"), QStringLiteral("  Code Details"), 120, 555, 6105, 315);
    Option1 = makeOption(this, QStringLiteral("Option1"), QStringLiteral("ADD SSA"), 360, 960, 2400, 315);
    Option2 = makeOption(this, QStringLiteral("Option2"), QStringLiteral("ADD SITE ADDRESS"), 3000, 960,
                         3000, 315);
    Option1->setVisible(false);

    Frame4 = makeFieldFrame(this, QStringLiteral("Frame4"), 120, 1380, 6105, 5760);
    const struct {
        const char* label;
        const char* caption;
        QLineEdit** box;
        const char* name;
    } fields[] = {
        {"Label5", "Site ID  :", &Text3, "Text3"},
        {"Label6", "Address :", &Text4, "Text4"},
        {nullptr, nullptr, &Text5, "Text5"},
        {"Label7", "Cont. Person :", &Text6, "Text6"},
        {"Label8", "Cont. No. :", &Text7, "Text7"},
        {"Label9", "SSA ID :", &Text8, "Text8"},
    };
    int top = 240;
    for (const auto& f : fields) {
        if (f.label)
            makeLabel(Frame4, QLatin1String(f.label), QLatin1String(f.caption), 120, top, 1560, 315);
        *f.box = makeBox(Frame4, QLatin1String(f.name), 1800, top, 4000, 315);
        top += 360;
    }
    Command4 = makeButton(Frame4, QStringLiteral("Command4"), QStringLiteral("Add Code/ Name "), 240, 2500,
                          2700, 420);
    Command3 = makeButton(Frame4, QStringLiteral("Command3"), QStringLiteral("View List of option"), 3120,
                          2500, 2700, 420);
    ListView2 = makeList(Frame4, QStringLiteral("ListView2"),
                         {QStringLiteral("SITE ID"), QStringLiteral("ADDRESS"), QStringLiteral("ADDRESS1"),
                          QStringLiteral("PERSON"), QStringLiteral("PHONE"), QStringLiteral("SSA ID")},
                         {1.0 / 3, 1.0 / 3, 1.0 / 3, 1.0 / 3, 1.0 / 3, 1.0 / 3}, 120, 3060, 5865, 2520);

    Frame2 = makeFieldFrame(this, QStringLiteral("Frame2"), 120, 1380, 6105, 5760);
    makeLabel(Frame2, QStringLiteral("Label4"), QStringLiteral("SSA ID :"), 120, 240, 1560, 315);
    Text2 = makeBox(Frame2, QStringLiteral("Text2"), 1800, 240, 4000, 315);
    makeLabel(Frame2, QStringLiteral("Label1"), QStringLiteral("ADDRESS :"), 120, 600, 1560, 315);
    Text1 = makeBox(Frame2, QStringLiteral("Text1"), 1800, 600, 4000, 315);
    Command2 = makeButton(Frame2, QStringLiteral("Command2"), QStringLiteral("Add Code/ Name "), 240, 1080,
                          2700, 420);
    Command1 = makeButton(Frame2, QStringLiteral("Command1"), QStringLiteral("View List of option"), 3120,
                          1080, 2700, 420);
    ListView1 = makeList(Frame2, QStringLiteral("ListView1"), {QStringLiteral("SSA ID"), QStringLiteral("ADDRESS")},
                         {0.5, 0.5}, 120, 1620, 5865, 3960);

    Command5 = makeButton(this, QStringLiteral("Command5"), QStringLiteral("Done"), 2210, 7260, 1920, 420);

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
    try {
        if (Option2->isChecked()) {
            const int row = ListView2->selectedRow();
            if (row >= 0)
                deleteSite(ListView2->text(row, 0));
            ListView2->viewport()->update();
        } else if (Option1->isChecked()) {
            const int row = ListView1->selectedRow();
            if (row >= 0)
                deleteSsa(ListView1->text(row, 0));
            ListView1->viewport()->update();
        }
    } catch (const db::Error& e) {
        showDatabaseError(e);
    }
}
