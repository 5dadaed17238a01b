#include "masters/opening_stock_window.h"
#include "ui_opening_stock_window.h"

#include "data/database.h"
#include "data/exact.h"
#include "data/sql.h"
#include "data/values.h"
#include "masters/opening_stock.h"
#include "masters/master_window.h"
#include "ui/messages.h"
#include "ui/refusal.h"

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
    setAttribute(Qt::WA_DeleteOnClose);
    Ui::Form5 form;
    form.setupUi(this);
    Frame1 = form.Frame1;
    Label11 = form.Label11;
    Label14 = form.Label14;
    Option1 = form.Option1;
    Option2 = form.Option2;
    Option3 = form.Option3;
    Text1 = form.Text1;
    Text2 = form.Text2;
    Text7 = form.Text7;
    Text3 = form.Text3;
    Label1 = form.Label1;
    Text4 = form.Text4;
    Label2 = form.Label2;
    Text5 = form.Text5;
    Text6 = form.Text6;
    Command5 = form.Command5;
    Command4 = form.Command4;
    Command1 = form.Command1;
    Command2 = form.Command2;

    for (QLineEdit* b : boxes())
        b->installEventFilter(this);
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
            // Where the next one takes no input (NEW RECORD while a record is entered), Enter
            // is left to the focused button, which it presses.
            const QList<QWidget*> chain{Text1, Text2, Text7, Text3, Text4, Text5, Text6, Command4, Command5};
            const qsizetype at = chain.indexOf(static_cast<QWidget*>(watched));
            if (at >= 0 && chain.at((at + 1) % chain.size())->isEnabled()) {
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
    Text5->setText(exact::Dec::fromTyped(Text4->text()).times(exact::Dec::fromTyped(Text3->text())).text00());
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
    bool merge = false;
    if (!ui::guarded([&] { merge = matchingLotExists(e); }, kChangeFailed))
        return;
    if (merge && !ui::askYesNo(mergeQuestion(e.kind), ui::Icon::None)) {
        rest();
        return;
    }
    if (!ui::guarded([&] { saveOpening(e, merge); }, kChangeFailed))
        return;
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
