#include "masters/opening_stock_window.h"

#include "data/database.h"
#include "data/sql.h"
#include "data/values.h"
#include "masters/opening_stock.h"
#include "masters/window_parts.h"
#include "ui/messages.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>

using namespace masters;

Form5::Form5(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("OPENING STOCK DETAILS"));
    setAttribute(Qt::WA_DeleteOnClose);

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setAutoFillBackground(true);
    QPalette white = Frame1->palette();
    white.setColor(QPalette::Window, Qt::white);
    Frame1->setPalette(white);
    place(Frame1, 420, 60, 10905, 7215);

    Label11 = makeBanner(Frame1, QStringLiteral("Label11"), QStringLiteral(" STOCK DETAIL"), 0, 0, 11310, 315);
    Label14 = makeHeading(Frame1, QStringLiteral("Label14"), QStringLiteral(" Opening Stock"), 510, 600, 10035,
                          255);

    Option1 = makeOption(Frame1, QStringLiteral("Option1"), QStringLiteral("FRESH "), 2550, 1560, 975, 375);
    Option2 = makeOption(Frame1, QStringLiteral("Option2"), QStringLiteral("S.R.N."), 4710, 1560, 975, 375);
    Option3 = makeOption(Frame1, QStringLiteral("Option3"), QStringLiteral("F.O.C"), 6660, 1560, 975, 375);

    const struct {
        const char* labelName;
        const char* caption;
        QLabel** label;
        const char* boxName;
        QLineEdit** box;
        int left, top, maxLength;
    } rows[] = {
        {"Label3", "Item Code", nullptr, "Text1", &Text1, 3630, 2490, 50},
        {"Label4", "Item Description", nullptr, "Text2", &Text2, 3630, 2790, 50},
        {"Label5", "UOM", nullptr, "Text7", &Text7, 3630, 3105, 110},
        {"Label6", "Quantity", nullptr, "Text3", &Text3, 3630, 3405, 50},
        {"Label1", "Unit Price", &Label1, "Text4", &Text4, 3645, 3705, 75},
        {"Label2", "Amount", &Label2, "Text5", &Text5, 3630, 4005, 110},
        {"Label7", "Remarks", nullptr, "Text6", &Text6, 3630, 4320, 110},
    };
    for (const auto& r : rows) {
        QLabel* l = makeLabel(Frame1, QLatin1String(r.labelName), QLatin1String(r.caption), 1150, r.top, 2000, 285);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (r.label)
            *r.label = l;
        QLineEdit* b = makeBox(Frame1, QLatin1String(r.boxName), r.left, r.top, 4275, 285, QString());
        b->setMaxLength(r.maxLength);
        b->installEventFilter(this);
        *r.box = b;
    }

    Command5 = makeButton(Frame1, QStringLiteral("Command5"), QStringLiteral("NEW RECORD"), 2430, 5175, 2970, 345);
    Command4 = makeButton(Frame1, QStringLiteral("Command4"), QStringLiteral("SAVE RECORD"), 5535, 5175, 2970, 345);
    Command1 = makeButton(Frame1, QStringLiteral("Command1"), QStringLiteral("CANCEL"), 2430, 5625, 2970, 345);
    Command2 = makeButton(Frame1, QStringLiteral("Command2"), QStringLiteral("CLOSE"), 5535, 5625, 2970, 345);
    Command4->installEventFilter(this);
    Command5->installEventFilter(this);

    connect(Option1, &QRadioButton::clicked, this, &Form5::Option1_Click);
    connect(Option2, &QRadioButton::clicked, this, &Form5::Option2_Click);
    connect(Option3, &QRadioButton::clicked, this, &Form5::Option3_Click);
    connect(Command5, &QPushButton::clicked, this, &Form5::Command5_Click);
    connect(Command4, &QPushButton::clicked, this, &Form5::Command4_Click);
    connect(Command1, &QPushButton::clicked, this, &Form5::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form5::Command2_Click);

    // Load: FRESH chosen, boxes closed except the unit, a new record to be started.
    Option1->setChecked(true);
    Option1_Click();
    for (QLineEdit* b : boxes())
        b->setEnabled(b == Text7);
    Command4->setEnabled(false);
    db::OpenConnection();
}

bool Form5::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && watched == Text5)
        Text5_GotFocus();
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter walks down the boxes to SAVE RECORD, then to NEW RECORD and back to the top.
            const QList<QWidget*> chain{Text1, Text2, Text7, Text3, Text4, Text5, Text6, Command4, Command5};
            const qsizetype at = chain.indexOf(static_cast<QWidget*>(watched));
            if (at >= 0) {
                chain.at((at + 1) % chain.size())->setFocus();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

QList<QLineEdit*> Form5::boxes() const
{
    return {Text1, Text2, Text7, Text3, Text4, Text5, Text6};
}

void Form5::emptyBoxes()
{
    for (QLineEdit* b : boxes())
        b->clear();
}

void Form5::rest()
{
    emptyBoxes();
    for (QLineEdit* b : boxes())
        b->setEnabled(false);
    Command5->setEnabled(true);
    Command4->setEnabled(false);
}

OpeningEntry Form5::entry() const
{
    OpeningEntry e;
    e.kind = Option2->isChecked() ? OpeningKind::Srn
           : Option3->isChecked() ? OpeningKind::Foc
                                  : OpeningKind::Fresh;
    e.itemCode = Text1->text();
    e.description = Text2->text();
    e.uom = Text7->text();
    e.quantity = Text3->text();
    e.priceOrOk = Text4->text();
    e.amountOrFaulty = Text5->text();
    e.remarks = Text6->text();
    return e;
}

void Form5::Option1_Click()
{
    Label1->setText(QStringLiteral("Unit Price"));
    Label2->setText(QStringLiteral("Amount"));
}

void Form5::Option2_Click()
{
    Label1->setText(QStringLiteral("OK Qty."));
    Label2->setText(QStringLiteral("Faulty Qty."));
}

// An F.O.C lot is entered like a fresh one, with a unit price and an amount.
void Form5::Option3_Click()
{
    Option1_Click();
}

void Form5::Text5_GotFocus()
{
    if (Option2->isChecked())
        return;
    if (Text3->text().trimmed().isEmpty() || Text4->text().trimmed().isEmpty())
        return;
    Text5->setText(val::format00(val::number(Text4->text().trimmed()) * val::number(Text3->text().trimmed())));
}

void Form5::Command5_Click()
{
    emptyBoxes();
    for (QLineEdit* b : boxes())
        b->setEnabled(true);
    Command4->setEnabled(true);
    Command5->setEnabled(false);
}

void Form5::Command4_Click()
{
    const OpeningEntry e = entry();
    const QString refusal = checkOpening(e);
    if (!refusal.isEmpty()) {
        ui::info(refusal);
        return;
    }
    try {
        const bool merge = matchingLotExists(e);
        if (merge && !ui::askYesNo(mergeQuestion(e.kind), ui::Icon::None)) {
            rest();
            return;
        }
        saveOpening(e, merge);
    } catch (const db::Error& err) {
        showDatabaseError(err);
        return;
    }
    rest();
}

void Form5::Command1_Click()
{
    emptyBoxes();
    Command5->setEnabled(true);
    Command4->setEnabled(false);
}

void Form5::Command2_Click()
{
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->close();
    else
        close();
}
