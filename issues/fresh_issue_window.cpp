/*
 * Builds the fresh issue window on the shared gate-pass window and adds what the fresh kind needs
 * beyond it. It reads a company snapshot once into six labels, tracks the last stored number of
 * the current type in Label23, and runs the panel that splits one item into parts. Label22 holds
 * the split state: "1" confirmed, "0" refused, empty none. A change to the parts, the mode or the
 * first row withdraws a confirmation, and saveNewPass hands the parts, the ticked count and the
 * confirmation to the engine, which checks them again.
 */
#include "issues/fresh_issue_window.h"

#include "ui_fresh_issue_window.h"

#include "issues/fresh_shaped_controls.h"

#include "data/company.h"
#include "data/sql.h"
#include "data/values.h"
#include "ui/messages.h"
#include "ui/refusal.h"
#include "ui/shared_messages.h"

#include <QMdiSubWindow>

namespace msg = issues::msg;
using issues::ColumnRole;

namespace {

const issues::GatePassWindowKind& freshWindow()
{
    static const issues::GatePassWindowKind kind{
        QStringLiteral("flex3"),
        {{QStringLiteral("QTY."), ColumnRole::Qty},
         {QStringLiteral("UNIT PRICE"), ColumnRole::Price},
         {QStringLiteral("INVOICE NO"), ColumnRole::Ref},
         {QStringLiteral("UOM"), ColumnRole::Uom},
         {QStringLiteral("MRN No."), ColumnRole::Mrn}},
        {ColumnRole::Qty, ColumnRole::Price, ColumnRole::Amount, ColumnRole::Ref, ColumnRole::Uom},
        issues::requestedByOfCompany(),
        {},
        QStringLiteral("  NRGP (FRESH)"),
        QStringLiteral("   RGP (FRESH)"),
    };
    return kind;
}

} // namespace

Form12::Form12(QWidget* parent)
    : issues::GatePassWindow(issues::freshGatePass(), freshWindow(), parent)
    , ui(std::make_unique<Ui::Form12>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("Form12"));

    // Text21 is this form's issue-date box; the contact boxes also become header fields, so they
    // are read and stored like the others.
    issues::GatePassControls k = issues::freshShapedControls(*ui, ui->Text21);
    k.contactPerson = ui->Text11;
    k.contactNo = ui->Text22;
    k.requestedEditor = ui->Text19;
    // The option buttons, keyed by the fresh kind's stock mode codes.
    k.modeOptions = {
        {QStringLiteral("1"), ui->Option1}, {QStringLiteral("2"), ui->Option2}, {QStringLiteral("3"), ui->Option3}};
    k.headerBoxes.push_back({"contactperson", ui->Text11});
    k.headerBoxes.push_back({"contactno", ui->Text22});
    attach(k);

    // The heads of the parts list, and the company snapshot taken at the opening.
    const int pw = ui->ListView2->width() / 3;
    ui->ListView2->setColumns({QStringLiteral("ITEM DESCRIPTION"), QStringLiteral("Qty"), QStringLiteral("Amount %")},
                              {pw, pw, pw});
    // Only non-empty values replace the labels' text. A missing aboutus row leaves all six labels
    // as they are, because company() returns an empty Company unless the row has six columns.
    ui::guarded([&] {
        const issues::Company co = m_engine.company();
        QLabel* snapshot[] = {ui->Label24_0, ui->Label24_1, ui->Label24_2, ui->Label24_3, ui->Label24_4, ui->Label24_5};
        // This order matches the labels: fillNewHeader copies the first three into the issued-by
        // and phone boxes and keeps the last three as tax values.
        const QString values[] = {co.name, co.address, co.phone, co.lst, co.cst, co.reg};
        for (int i = 0; i < 6; ++i)
            if (!values[i].isEmpty())
                snapshot[i]->setText(values[i]);
    });

    connect(ui->Check1, &QCheckBox::toggled, this, &Form12::toggleParts);
    connect(ui->ListView2, &ui::ListView::rowDoubleClicked, this, &Form12::partValueEntry);
    // A confirmed split stands for the parts as confirmed: a tick, Qty or Amount % changed
    // afterwards withdraws it.
    connect(ui->ListView2, &QTreeWidget::itemChanged, this, [this] {
        // Only a confirmed split ("1") is cleared; a refused one ("0") stays as it is.
        if (ui->Label22->text() == QLatin1String("1"))
            ui->Label22->setText(QString());
    });
    connect(ui->Command8, &QPushButton::clicked, this, &Form12::confirmSplit);
    // Hides the panel without unticking Check1.
    connect(ui->Command7, &QPushButton::clicked, ui->Frame2, &QWidget::hide);
}

Form12::~Form12() = default;

// --- Window events -----------------------------------------------------------------------

bool Form12::event(QEvent* e)
{
    // Only a top-level window reacts here; as an MDI child, showEvent's hook on the subwindow
    // reports activation.
    if (e->type() == QEvent::WindowActivate && isWindow())
        activated();
    return GatePassWindow::event(e);
}

void Form12::showEvent(QShowEvent* e)
{
    GatePassWindow::showEvent(e);
    // Inside the main window the frame says when the window becomes the active one.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && !sub->property("form12").toBool()) {
        // The property marks the subwindow, so repeated shows connect only once.
        sub->setProperty("form12", true);
        connect(sub, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates was, Qt::WindowStates now) {
            // Only the change into the active state counts, so other state changes of an already
            // active window do not renumber.
            if ((now & Qt::WindowActive) && !(was & Qt::WindowActive))
                activated();
        });
    }
}

void Form12::activated()
{
    // While a pass is being edited the window stays on it: nothing is renumbered.
    if (m_mode == Mode::Edit)
        return;
    ui::guarded([&] {
        // A new pass relabelled to the other type takes that type's number.
        if (m_mode == Mode::Add && type() != m_numberedType)
            numberNewPass();
        // With no pass of the type yet, lastNumber is empty and both boxes keep their text.
        if (const std::optional<qint64> last = m_engine.lastNumber(type())) {
            ui->Label23->setText(QString::number(*last));
            if (m_mode == Mode::Idle) {
                ui->Text2->setReadOnly(true);
                ui->Text2->setText(QString::number(*last));
            }
        }
    });
}

// --- What the fresh window adds to the shared steps ----------------------------------------

// The next number of the window's type, locked; the first pass of a type takes the
// number typed.
void Form12::numberNewPass()
{
    m_numberedType = type();
    // If the last number is 41, Label23 shows 41 and Text2 proposes 42, read-only. With no pass of
    // the type, both are empty and Text2 becomes editable; saveNew then requires the typed number
    // to be whole and at least 1.
    const std::optional<qint64> last = m_engine.lastNumber(type());
    ui->Label23->setText(last ? QString::number(*last) : QString());
    ui->Text2->setText(last ? QString::number(*last + 1) : QString());
    ui->Text2->setReadOnly(last.has_value());
}

// The window follows the type it is relabelled to at once, as at its activation.
void Form12::relabelled()
{
    activated();
}

void Form12::fillNewHeader()
{
    ui->Label22->setText(QString());
    numberNewPass();
    // Fills the issued-by, address and phone boxes from the snapshot labels, and keeps the tax
    // values aside in members.
    ui->Text3->setText(ui->Label24_0->text());
    ui->Text4->setPlainText(ui->Label24_1->text());
    ui->Text6->setText(ui->Label24_2->text());
    m_headerLst = ui->Label24_3->text();
    m_headerCst = ui->Label24_4->text();
    m_headerReg = ui->Label24_5->text();
}

void Form12::afterReset()
{
    ui->Label22->setText(QString());
    ui->Check1->setChecked(false);
    // Text2 goes back to the last stored number.
    ui->Text2->setText(ui->Label23->text().trimmed());
}

void Form12::afterModeChange()
{
    // The parts tick shows only in mode 3, and picking that mode also sets the remarks box; any
    // mode change drops a confirmed split.
    ui->Check1->setVisible(ui->Option3->isChecked());
    if (ui->Option3->isChecked())
        ui->Text15->setText(QStringLiteral("For CANNABLISATION"));
    withdrawSplit();
}

void Form12::firstRowChanged()
{
    withdrawSplit();
}

void Form12::selectRequestedBy(const QString& stored)
{
    const int n = ui->Combo1->count();
    // The company's code is picked only when the stored value is that code and the box lists it;
    // anything else, empty included, picks the last entry. An empty box is left alone.
    const int at = ui->Combo1->findText(company::CompanyCode());
    if (n > 0)
        ui->Combo1->setCurrentIndex(stored == company::CompanyCode() && at >= 0 ? at : n - 1);
}

bool Form12::addRowRefused() const
{
    // Mode 3 splits a single item, so no rows can be added.
    return ui->Option3->isChecked();
}

issues::SaveOutcome Form12::saveNewPass(const issues::GatePassHeader& header,
                                        const std::vector<issues::GatePassLine>& lines)
{
    // Check1 tells whether the parts were shown and Label22 whether they were confirmed; the
    // engine rechecks the parts and requires the ticked count to equal m_tickedCount.
    return m_engine.saveNew(type(), header, lines, modeCode(), ui->Check1->isChecked(),
                            ui->Label22->text() == QLatin1String("1"), readParts(), m_tickedCount);
}

void Form12::afterSaveNew(qint64 number)
{
    // Label23 follows the saved number, so a later reset shows it in Text2.
    ui->Label23->setText(QString::number(number));
}

// --- The split into parts ------------------------------------------------------------------

// A confirmed split belongs to the item and mode it was made for.
void Form12::withdrawSplit()
{
    ui->Label22->setText(QString());
    ui->Check1->setChecked(false);
}

void Form12::toggleParts()
{
    if (!ui->Check1->isChecked()) {
        ui->Frame2->hide();
        return;
    }
    // The split applies to the item in grid row 1.
    auto firstRow = [&](ColumnRole role) { return ui->MSFlexGrid1->text(1, column(role)).trimmed(); };
    const QString code = firstRow(ColumnRole::Code), description = firstRow(ColumnRole::Description);
    // Without a code, description and price, the tick is undone.
    if (code.isEmpty() || description.isEmpty() || firstRow(ColumnRole::Price).isEmpty()) {
        ui::info(msg::SelectItemFirst);
        ui->Check1->setChecked(false);
        return;
    }
    ui->Frame2->show();
    ui->Frame2->raise();
    // A confirmed split keeps its list as confirmed; otherwise the list is rebuilt from the item's
    // stored parts, each unticked with an empty Qty and Amount %.
    if (ui->Label22->text() == QLatin1String("1"))
        return;
    ui->ListView2->clearRows();
    ui::guarded([&] {
        for (const issues::SplitPart& p : m_engine.partsOf(code, description)) {
            ui->ListView2->addRow({p.name, p.qty, p.amountPercent});
            ui->ListView2->topLevelItem(ui->ListView2->count() - 1)->setCheckState(0, Qt::Unchecked);
        }
    });
}

void Form12::partValueEntry()
{
    const int row = ui->ListView2->selectedRow();
    if (row < 0)
        return;
    // Option4 edits Qty (column 1) and Option5 edits Amount % (column 2); with neither checked, a
    // double-click does nothing. A blank answer keeps the cell, and a new value withdraws a
    // confirmed split through itemChanged.
    const bool qty = ui->Option4->isChecked();
    if (!qty && !ui->Option5->isChecked())
        return;
    const QString answer = ui::inputBox(qty ? ui::msg::EnterNewQty : QStringLiteral("Please Enter The New Amount %"));
    if (!answer.trimmed().isEmpty())
        ui->ListView2->topLevelItem(row)->setText(qty ? 1 : 2, answer);
}

std::vector<issues::SplitPart> Form12::readParts() const
{
    std::vector<issues::SplitPart> parts;
    for (int i = 0; i < ui->ListView2->count(); ++i) {
        const QTreeWidgetItem* it = ui->ListView2->topLevelItem(i);
        // Column 0 holds both the part's name and its tick.
        parts.push_back({it->text(0), it->text(1), it->text(2), it->checkState(0) == Qt::Checked});
    }
    return parts;
}

void Form12::confirmSplit()
{
    // Also stores how many parts are ticked, which the save compares against the parts as they are
    // then.
    switch (issues::confirmSplit(readParts(), &m_tickedCount)) {
    case issues::SplitConfirmation::NoneTicked:
        ui::info(msg::SplitNoneTicked);
        ui->Label22->setText(QStringLiteral("0"));
        break;
    case issues::SplitConfirmation::ShareBelowZero:
        // Names the first ticked part whose Amount % is below zero.
        for (const issues::SplitPart& p : readParts())
            if (p.ticked && val::number(p.amountPercent.trimmed()) < 0) {
                ui::info(msg::partShareBelowZero(p.name.trimmed()));
                break;
            }
        ui->Label22->setText(QStringLiteral("0"));
        break;
    case issues::SplitConfirmation::Over100:
        ui::info(msg::SplitOver100);
        ui->Label22->setText(QStringLiteral("0"));
        break;
    // Shares of 60 and 30 total 90: OK confirms, and Cancel leaves Label22 as it was. Ticked parts
    // whose Amount % is all blank total 0 and are confirmed at once; the save then divides 100
    // equally among them.
    case issues::SplitConfirmation::AskUnder100:
        if (ui::askOkCancel(msg::SplitUnder100))
            ui->Label22->setText(QStringLiteral("1"));
        break;
    case issues::SplitConfirmation::Confirmed: ui->Label22->setText(QStringLiteral("1")); break;
    }
}
