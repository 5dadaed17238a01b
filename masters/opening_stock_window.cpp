#include "masters/opening_stock_window.h"
#include "ui_opening_stock_window.h"

#include "data/database.h"
#include "data/exact.h"
#include "data/sql.h"
#include "data/values.h"
#include "masters/master_window.h"
#include "masters/opening_stock.h"
#include "ui/clerk_moves.h"
#include "ui/messages.h"
#include "ui/refusal.h"
#include "ui/teardown.h"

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
    , ui(std::make_unique<Ui::Form5>())
{
    setAttribute(Qt::WA_DeleteOnClose);
    ui->setupUi(this);

    for (QLineEdit* b : boxes())
        b->installEventFilter(this);
    ui->Command4->installEventFilter(this);
    ui->Command5->installEventFilter(this);

    connect(ui->Option1, &QRadioButton::clicked, this, &Form5::showFreshLabels);
    connect(ui->Option2, &QRadioButton::clicked, this, &Form5::showSrnLabels);
    connect(ui->Option3, &QRadioButton::clicked, this, &Form5::showFocLabels);
    connect(ui->Command5, &QPushButton::clicked, this, &Form5::startRecord);
    connect(ui->Command4, &QPushButton::clicked, this, &Form5::saveRecord);
    connect(ui->Command1, &QPushButton::clicked, this, &Form5::cancelRecord);
    connect(ui->Command2, &QPushButton::clicked, this, &Form5::closeWindow);
    connect(ui->Text5, &QLineEdit::textEdited, this, [this] { m_amountWorkedOut = false; });

    // Load: FRESH chosen, boxes closed except the unit, a new record to be started.
    ui->Option1->setChecked(true);
    showFreshLabels();
    for (QLineEdit* b : boxes())
        b->setEnabled(b == ui->Text7);
    ui->Command4->setEnabled(false);
    db::OpenConnection();
}

Form5::~Form5()
{
    ui::silenceForTeardown(this);
}

bool Form5::eventFilter(QObject* watched, QEvent* event)
{
    // The amount is reckoned when the clerk moves into its box, not when the focus only
    // comes back to it: an amount typed over it stays.
    if (watched == ui->Text5 && ui::clerkMovedIn(watched, event))
        fillAmount();
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter walks down the boxes to SAVE RECORD, then to NEW RECORD and back to the top.
            // Where the next one takes no input (NEW RECORD while a record is entered), Enter
            // is left to the focused button, which it presses.
            const QList<QWidget*> chain{ui->Text1, ui->Text2, ui->Text7,    ui->Text3,   ui->Text4,
                                        ui->Text5, ui->Text6, ui->Command4, ui->Command5};
            const qsizetype at = chain.indexOf(static_cast<QWidget*>(watched));
            QWidget* next = at >= 0 ? chain.at((at + 1) % chain.size()) : nullptr;
            if (next && next->isEnabled()) {
                next->setFocus();
                // Enter moves the clerk into the next box as Tab does.
                if (next == ui->Text5)
                    fillAmount();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

QList<QLineEdit*> Form5::boxes() const
{
    return {ui->Text1, ui->Text2, ui->Text7, ui->Text3, ui->Text4, ui->Text5, ui->Text6};
}

void Form5::emptyBoxes()
{
    for (QLineEdit* b : boxes())
        b->clear();
    m_amountWorkedOut = false;
}

void Form5::rest()
{
    emptyBoxes();
    for (QLineEdit* b : boxes())
        b->setEnabled(false);
    ui->Command5->setEnabled(true);
    ui->Command4->setEnabled(false);
}

OpeningEntry Form5::entry() const
{
    OpeningEntry e;
    e.kind = ui->Option2->isChecked() ? OpeningKind::Srn
        : ui->Option3->isChecked()    ? OpeningKind::Foc
                                      : OpeningKind::Fresh;
    e.itemCode = ui->Text1->text();
    e.description = ui->Text2->text();
    e.uom = ui->Text7->text();
    e.quantity = ui->Text3->text();
    e.priceOrOk = ui->Text4->text();
    e.amountOrFaulty = ui->Text5->text();
    e.remarks = ui->Text6->text();
    return e;
}

void Form5::showFreshLabels()
{
    ui->Label1->setText(QStringLiteral("Unit Price"));
    ui->Label2->setText(QStringLiteral("Amount"));
}

void Form5::showSrnLabels()
{
    ui->Label1->setText(QStringLiteral("OK Qty."));
    ui->Label2->setText(QStringLiteral("Faulty Qty."));
}

// An F.O.C lot is entered like a fresh one, with a unit price and an amount.
void Form5::showFocLabels()
{
    showFreshLabels();
}

void Form5::fillAmount()
{
    if (ui->Option2->isChecked())
        return;
    if (ui->Text3->text().trimmed().isEmpty() || ui->Text4->text().trimmed().isEmpty())
        return;
    ui->Text5->setText(exact::lineValue00(ui->Text3->text(), ui->Text4->text()));
    m_amountWorkedOut = true;
}

void Form5::startRecord()
{
    emptyBoxes();
    for (QLineEdit* b : boxes())
        b->setEnabled(true);
    ui->Command4->setEnabled(true);
    ui->Command5->setEnabled(false);
    ui->Text1->setFocus();
}

void Form5::saveRecord()
{
    // A worked-out Amount follows a change of Quantity or Unit Price made after it; one
    // the clerk typed is kept as typed.
    if (m_amountWorkedOut)
        fillAmount();
    const OpeningEntry e = entry();
    const QString refusal = checkOpening(e);
    if (!refusal.isEmpty()) {
        ui::info(refusal);
        return;
    }
    bool merge = false;
    if (!ui::guardedSave([&] { merge = matchingLotExists(e); }, kChangeFailed))
        return;
    if (merge && !ui::askYesNo(mergeQuestion(e.kind), ui::Icon::None)) {
        rest();
        return;
    }
    if (!ui::guardedSave([&] { saveOpening(e, merge); }, kChangeFailed))
        return;
    rest();
}

void Form5::cancelRecord()
{
    emptyBoxes();
    ui->Command5->setEnabled(true);
    ui->Command4->setEnabled(false);
}

void Form5::closeWindow()
{
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->close();
    else
        close();
}
