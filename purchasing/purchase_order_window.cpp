#include "purchasing/purchase_order_window.h"
#include "ui_purchase_order_window.h"

#include "data/database.h"
#include "data/sql.h"
#include "data/values.h"
#include "ui/choices.h"
#include "ui/clerk_moves.h"
#include "ui/datebox.h"
#include "ui/flexgrid.h"
#include "ui/grid_editing.h"
#include "ui/list_boxes.h"
#include "ui/messages.h"
#include "ui/refusal.h"
#include "ui/shell.h"
#include "ui/teardown.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace purchasing {
namespace {

using ui::tw;

const QString kSearch = QStringLiteral("Search");
const QString kUndoSearch = QStringLiteral("Undo Search");

// What the grid's columns show, left to right.
using Role = ui::ColumnRole;
const QList<Role> kColumns = {Role::Code,  Role::Description, Role::Uom,       Role::Qty,
                              Role::Price, Role::Amount,      Role::NeedByDate};

const int kGridTwips = 12975;
// Combo editors opened by a double-click are wider than the cell.
const int kWideComboTwips = 3000;

// What the clerk reads before the reason of a database failure; the window keeps what
// the clerk typed.
const QString kDatabaseError = QStringLiteral("Database Error");
const QString kNotSaved = QStringLiteral("Purchase Order Not Saved. Please Try Again");

// Leaving search mode leaves the stored order found there: its date is no new order's.
void leaveStoredOrder(QWidget* window, QLineEdit* orderDate)
{
    if (ui::showsStoredDocument(window))
        orderDate->clear();
    ui::setShowsStoredDocument(window, false);
}

} // namespace

Form1::Form1(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::Form1>())
{
    setAttribute(Qt::WA_DeleteOnClose);
    db::OpenConnection();
    buildControls();
    connectEvents();

    InitOrderGrid();
    ui::guarded([this] { fillOrderNumbers(); }, kDatabaseError);
}

Form1::~Form1()
{
    ui::silenceForTeardown(this);
}

void Form1::buildControls()
{
    ui->setupUi(this);

    ui->Text3->setFillOnFocus(false); // the order date is typed, never filled in
    // The need-by date editor shows the last date written (today's at first), not today's
    // on every focus.
    ui->DTPicker2->setFillOnFocus(false);
    m_needByDate = val::today();
    ui->Combo1->setCurrentIndex(-1);
    m_lines = new OrderLineModel;
    m_lines->setColumns(kColumns);
    ui->MSFlexGrid1->setLineModel(m_lines);
    ui->MSFlexGrid1->setRows(2);
    // The window's own buttons lie over the frame's area and stay usable while it is disabled.
    for (QPushButton* b : {ui->Command16, ui->Command20, ui->Command18, ui->Command17})
        b->raise();

    m_editing = new ui::GridEditing(ui->MSFlexGrid1);
    // A typed need-by date that is no date never reaches its cell (the date box has told
    // the clerk); a date the clerk wrote (not the cell's own, passed through) is the one
    // the editor shows next on an empty cell.
    m_editing->takeCommit = [this](QWidget* editor, int, int, const QString& text) {
        return editor == ui->DTPicker2 && !text.trimmed().isEmpty() && !val::isDate(text);
    };
    m_editing->afterCommit = [this](int row, int col, const QString& text) {
        const Role role = kColumns.value(col);
        if (role == Role::NeedByDate && val::isDate(text) && text != m_needByDateOpened)
            m_needByDate = text;
        // A line's amount follows its quantity and price.
        if (role == Role::Qty || role == Role::Price)
            computeLineAmount(row);
    };
}

void Form1::connectEvents()
{
    connect(ui->Command16, &QPushButton::clicked, this, &Form1::addRecord);
    connect(ui->Command3, &QPushButton::clicked, this, &Form1::undo);
    connect(ui->Command18, &QPushButton::clicked, this, &Form1::searchOrUndoSearch);
    connect(ui->Command17, &QPushButton::clicked, this, &QWidget::close);
    // Undo, Close and Undo Search drop the order on screen (Search itself is pressed only
    // while no order is open to type into).
    ui::markDropsEntry({ui->Command3, ui->Command17, ui->Command18});
    connect(ui->Command21, &QPushButton::clicked, this, &Form1::saveNew);
    connect(ui->Command20, &QPushButton::clicked, this, &Form1::saveEdit);

    // The stored order loads on a pick and on every keystroke in the number box.
    connect(ui->Combo3, &QComboBox::activated, this, [this] {
        if (ui::isListPick(ui->Combo3) && inSearchMode())
            LoadStoredOrder();
    });
    connect(ui->Combo3->lineEdit(), &QLineEdit::textEdited, this, [this] {
        if (inSearchMode())
            LoadStoredOrder();
    });

    connect(ui->Combo4, &QComboBox::activated, this, [this](int index) {
        if (!ui::isListPick(ui->Combo4))
            return; // a typed name fills nothing
        m_supplierPicked = ui->Combo4->itemText(index);
        ui::guarded(
            [this] {
                const QString address = supplierAddress(ui->Combo4->currentText());
                if (!address.isEmpty())
                    ui->Text1->setPlainText(address);
            },
            kDatabaseError);
    });
    connect(ui->Text3, &QLineEdit::returnPressed, ui->Combo1, [this] { ui->Combo1->setFocus(); });

    // The grid and its cell editors.
    connect(ui->MSFlexGrid1, &ui::FlexGrid::cellDoubleClicked, this, [this] { openCellEditor(true); });
    connect(ui->MSFlexGrid1, &ui::FlexGrid::keyPressed, this, [this](int key) {
        if (key == Qt::Key_Return)
            openCellEditor(false);
    });
    connect(ui->MSFlexGrid1, &ui::FlexGrid::cellClicked, this, [this] {
        if (ui->MSFlexGrid1->col() == m_lines->columnOf(Role::Amount))
            computeLineAmount(ui->MSFlexGrid1->row());
    });
    connect(ui->MSFlexGrid1, &ui::FlexGrid::mouseDown, this, &Form1::gridRightPressed);
    connect(ui->Combo2, &QComboBox::activated, this, [this](int index) {
        if (!ui::isListPick(ui->Combo2))
            return;
        const int r = ui->MSFlexGrid1->row();
        if (r >= 1)
            m_lines->change(r - 1, [&](OrderLine& l) { l.itemCode = l.stored.code = ui->Combo2->itemText(index); });
    });
    // A description picked from the list is one the file holds; the commit writes it.
    connect(ui->Combo10, &QComboBox::activated, this, [this](int index) {
        const int r = ui->MSFlexGrid1->row();
        if (ui::isListPick(ui->Combo10) && r >= 1)
            m_lines->change(r - 1, [&](OrderLine& l) { l.stored.description = ui->Combo10->itemText(index); });
    });

    for (QObject* o : {static_cast<QObject*>(ui->Command16), static_cast<QObject*>(ui->Combo1),
                       static_cast<QObject*>(ui->Text32), static_cast<QObject*>(ui->Combo2),
                       static_cast<QObject*>(ui->Combo2->lineEdit()), static_cast<QObject*>(ui->Combo10),
                       static_cast<QObject*>(ui->Combo10->lineEdit()), static_cast<QObject*>(ui->DTPicker2)})
        o->installEventFilter(this);
}

bool Form1::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    const bool dateEditorOpen = watched == ui->DTPicker2 && m_editing->openEditorWidget() == ui->DTPicker2;
    if (type == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(event);
        const bool enter = ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter;
        if (watched == ui->Command16 && enter) {
            ui->Text31->setFocus();
            return true;
        }
        // A key chosen in the currency list moves on to the supplier.
        if (watched == ui->Combo1 && !ke->text().isEmpty()) {
            ui->Combo4->setFocus();
            return false;
        }
    } else if (watched == ui->Text32 && ui::clerkMovedIn(watched, event)) {
        // The totals are reckoned when the clerk moves into the box, not when the focus
        // only comes back to it: a total typed over them stays. A figure still in its
        // cell's editor counts (the need-by date, which counts for nothing, is left to
        // its own check).
        if (m_editing->openEditorWidget() != ui->DTPicker2)
            m_editing->commitPending();
        computeTotals();
    } else if (ui::movedOn(watched, event)) {
        // The list editors the clerk leaves hand the focus back to the grid and stay open;
        // their own lists opening takes nothing from them.
        auto* combo = watched == ui->Combo2 || watched == ui->Combo2->lineEdit() ? ui->Combo2
            : watched == ui->Combo10 || watched == ui->Combo10->lineEdit()       ? ui->Combo10
                                                                                 : nullptr;
        if (combo && combo->isVisible())
            ui::afterFocusLeaves(combo, combo, [this, combo] {
                if (combo->isVisible())
                    ui->MSFlexGrid1->setFocus();
            });
        // The date editor writes the date it shows when it loses the focus, as Enter does;
        // a text that is no date is left to the date box, which refuses it.
        if (const QString typed = ui->DTPicker2->text().trimmed();
            dateEditorOpen && ui->DTPicker2->isVisible() && (typed.isEmpty() || val::isDate(typed))) {
            m_editing->commitPending(true);
            ui->MSFlexGrid1->setFocus();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Form1::InitOrderGrid()
{
    // Seven equal columns, except that the description's bold heading needs more room
    // than the unit's: the unit gives the description what it lacks.
    const int width = tw(qRound(kGridTwips / 7.0));
    QList<int> widths(kColumns.size(), width);
    const int description = m_lines->columnOf(Role::Description), uom = m_lines->columnOf(Role::Uom);
    widths[description] = width * 4 / 3;
    widths[uom] = 2 * width - widths[description];
    ui->MSFlexGrid1->setHeadings({QStringLiteral("ITEM CODE"), QStringLiteral("ITEM DESCREPTION"),
                                  QStringLiteral("UOM"), QStringLiteral("QTY"), QStringLiteral("PRICE"),
                                  QStringLiteral("AMOUNT"), QStringLiteral("NEED-BY-DATE")},
                                 widths);
}

bool Form1::inSearchMode() const
{
    return ui->Command18->text().trimmed() == kUndoSearch;
}

void Form1::emptyWindow()
{
    ui->MSFlexGrid1->clearCells();
    InitOrderGrid();
    ui->Text31->clear();
    ui->Text32->clear();
    ui->Text33->clear();
    ui->Text1->clear();
    ui->Combo4->setEditText(QString());
    m_supplierPicked.clear();
    m_found.reset();
    // The order date and the currency carry over to the next order; a text that is no
    // date goes with the entry it was typed into.
    if (!val::isDate(ui->Text3->text()))
        ui->Text3->clear();
}

void Form1::fillOrderNumbers()
{
    ui::fillChoices(ui->Combo3, orderNumbers());
}

void Form1::addRecord()
{
    ui->Frame3->setEnabled(true);
    ui->Command21->setEnabled(true);
    ui->Command18->setEnabled(false);
    ui->Command16->hide();
    ui->Command3->show();
    emptyWindow();
    ui->Text31->setFocus();
    ui::guarded(
        [this] {
            ui::fillChoices(ui->Combo4, supplierNames());
            ui::fillChoices(ui->Combo2, stockItemCodes());
        },
        kDatabaseError);
}

void Form1::undo()
{
    emptyWindow();
    // The item-code and text editors close unwritten; the others stay as they are.
    if (QWidget* open = m_editing->openEditorWidget(); open == ui->Combo2 || open == ui->Text2)
        m_editing->cancel();
    ui->Combo2->hide();
    ui->Text2->hide();
    ui->Frame3->setEnabled(false);
    ui->Command21->setEnabled(false);
    ui->Command16->show();
    ui->Command3->hide();
    ui->Command18->setEnabled(true);
}

void Form1::searchOrUndoSearch()
{
    ui::guarded([this] { fillOrderNumbers(); }, kDatabaseError);
    if (ui->Command18->text() == kSearch) {
        ui->Command18->setText(kUndoSearch);
        ui->Frame3->setEnabled(true);
        ui->Command16->setEnabled(false);
        // A found order is saved by Edit; Save stores new orders only.
        ui->Command21->setEnabled(false);
        ui->Text31->hide();
        ui->Combo3->show();
        return;
    }
    ui->Command18->setText(kSearch);
    ui->Frame3->setEnabled(false);
    ui->Command16->setEnabled(true);
    ui->Command20->setEnabled(false);
    ui->Combo3->hide();
    ui->Text31->show();
    emptyWindow();
    leaveStoredOrder(this, ui->Text3);
    ui->Command21->setEnabled(false);
    ui->Command18->setEnabled(true);
}

void Form1::setCurrency(const QString& currency)
{
    int i = ui->Combo1->findText(currency);
    if (i < 0) {
        // A currency stored from elsewhere still shows; it joins the list for this window.
        ui->Combo1->addItem(currency);
        i = ui->Combo1->count() - 1;
    }
    ui->Combo1->setCurrentIndex(i);
}

void Form1::LoadStoredOrder()
{
    if (m_loading)
        return;
    m_loading = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{m_loading};

    emptyWindow();
    // A stored order shows its own date and currency, or none: never the last order's.
    ui->Text3->clear();
    ui->Combo1->setCurrentIndex(-1);
    ui::setShowsStoredDocument(this, false);

    const QString number = ui->Combo3->currentText().trimmed();
    if (number.isEmpty()) {
        ui::info(QStringLiteral("Please Fill ORDER NO"));
        return;
    }
    std::optional<Order> order;
    if (!ui::guarded([&] { order = loadOrder(number); }, kDatabaseError))
        return;
    if (!order) {
        // While the typed text can still become a stored number the clerk goes on
        // typing: a message now would take the next keystrokes.
        bool partOfNumber = false;
        ui::guarded([&] { partOfNumber = orderNumberBegins(ui->Combo3->currentText()); }, kDatabaseError);
        if (!partOfNumber)
            ui::error(QStringLiteral("Order No. NOT FOUND "));
        return;
    }

    const OrderHeader& h = order->header;
    if (!h.orderNo.isEmpty() && ui->Combo3->currentText() != h.orderNo)
        ui->Combo3->setEditText(h.orderNo);
    if (!h.orderDate.trimmed().isEmpty())
        ui->Text3->setText(h.orderDate);
    if (!h.currency.trimmed().isEmpty())
        setCurrency(h.currency);
    if (!h.supplierName.trimmed().isEmpty())
        ui->Combo4->setEditText(h.supplierName);
    if (!h.supplierAddress.trimmed().isEmpty())
        ui->Text1->setPlainText(h.supplierAddress);
    if (!h.totalValue.trimmed().isEmpty())
        ui->Text32->setText(h.totalValue);
    if (!h.totalValueIncTax.trimmed().isEmpty())
        ui->Text33->setText(h.totalValueIncTax);
    ui->Command20->setEnabled(true);
    ui->Command21->setEnabled(false);
    ui::setShowsStoredDocument(this, true);
    m_found = order;

    // Each line goes under the last and adds a row, so one empty row stays below them.
    int row = 0;
    for (const OrderLine& l : order->lines) {
        m_lines->setLine(row++, l);
        ui->MSFlexGrid1->setRows(ui->MSFlexGrid1->rows() + 1);
    }
}

void Form1::openCellEditor(bool byDoubleClick)
{
    const int r = ui->MSFlexGrid1->row(), c = ui->MSFlexGrid1->col();
    if (r < 1 || c < 0 || c >= kColumns.size())
        return;
    // The cell's editor is still open (a list editor hands the focus back to the grid):
    // it writes what it shows, as Enter in the editor does, instead of opening afresh.
    if (QWidget* open = m_editing->openEditorWidget(); open && open->isVisible() && m_editing->editColumn() == c) {
        m_editing->commitPending(true);
        return;
    }
    const int comboWidth = byDoubleClick ? tw(kWideComboTwips) : -1;
    switch (kColumns.at(c)) {
    case Role::Code: m_editing->openEditor(ui->Combo2, r, c, comboWidth); break;
    case Role::Description: {
        // At most one entry: the code's first description in stock (double-click) or on
        // earlier orders (Enter).
        const QString code = m_lines->line(r - 1).itemCode.trimmed();
        QString description;
        ui::guarded([&] { description = byDoubleClick ? stockDescription(code) : orderedDescription(code); },
                    kDatabaseError);
        ui::fillChoices(ui->Combo10, description.isEmpty() ? QStringList() : QStringList{description});
        m_editing->openEditor(ui->Combo10, r, c, comboWidth);
        break;
    }
    case Role::Uom:
    case Role::Qty:
    case Role::Price: m_editing->openEditor(ui->Text2, r, c); break;
    case Role::Amount: computeLineAmount(r); break;
    case Role::NeedByDate: {
        // A cell that holds a date shows it; an empty one the last date the clerk wrote.
        const QString cell = m_lines->line(r - 1).needByDate;
        m_needByDateOpened = val::isDate(cell) ? cell : m_needByDate;
        ui->DTPicker2->setText(m_needByDateOpened);
        // Enter or Tab in it is checked by the grid's editing, which keeps an impossible
        // date in the editor.
        m_editing->openEditor(ui->DTPicker2, r, c);
        ui->DTPicker2->selectAll(); // typing replaces the date shown
        break;
    }
    default: break;
    }
}

void Form1::computeLineAmount(int row)
{
    if (row < 1 || row > m_lines->allLines().size())
        return;
    m_lines->change(row - 1, [](OrderLine& l) {
        l.amountAsStored = false;
        l.amount = lineAmount(l);
    });
}

void Form1::computeTotals()
{
    const QString total = orderTotal(readOrder(QString()).lines);
    ui->Text32->setText(total);
    ui->Text33->setText(total);
}

void Form1::gridRightPressed(Qt::MouseButton button, const QPoint& globalPos)
{
    if (button == Qt::RightButton)
        ui::popups().popGrid(QStringLiteral("flex1"), ui->MSFlexGrid1, globalPos);
}

Order Form1::readOrder(const QString& orderNo) const
{
    Order o;
    o.header = {orderNo,           ui->Combo4->currentText(), ui->Text1->toPlainText(),
                ui->Text3->text(), ui->Combo1->currentText(), ui->Text32->text(),
                ui->Text33->text()};
    o.lines.assign(m_lines->allLines().begin(), m_lines->allLines().end());
    o.supplierPicked = m_supplierPicked;
    return o;
}

bool Form1::showOutcome(const Outcome& outcome)
{
    if (!outcome)
        return true;
    ui::show(*outcome);
    return false;
}

bool Form1::commitEditors()
{
    // An open date editor writes the date it shows; holding no date, it stops the save
    // (the clerk is told).
    const bool date = m_editing->openEditorWidget() == ui->DTPicker2;
    if (date && !ui->DTPicker2->check())
        return false;
    m_editing->commitPending(date);
    return true;
}

void Form1::saveNew()
{
    if (!commitEditors())
        return;
    const Order order = readOrder(ui->Text31->text());
    bool saved = false;
    ui::guarded([&] { saved = showOutcome(saveNewOrder(order)); }, kNotSaved);
    if (!saved)
        return;
    emptyWindow();
    ui->Command21->setEnabled(false);
    ui->Command16->show();
    ui->Command3->hide();
    ui->Command18->setEnabled(true);
}

void Form1::saveEdit()
{
    if (!commitEditors())
        return;
    const Order order = readOrder(ui->Combo3->currentText());
    bool saved = false;
    ui::guarded([&] { saved = showOutcome(saveEditedOrder(order, m_found ? &*m_found : nullptr)); }, kNotSaved);
    if (!saved)
        return;
    emptyWindow();
    leaveStoredOrder(this, ui->Text3);
    ui->Command18->setText(kSearch);
    ui->Command18->setEnabled(true);
    ui->Frame3->setEnabled(false);
    ui->Command16->setEnabled(true);
    ui->Command20->setEnabled(false);
    ui->Command21->setEnabled(false);
    ui->Combo3->hide();
    ui->Text31->show();
}

} // namespace purchasing
