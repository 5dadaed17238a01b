#include "purchasing/purchase_order_window.h"
#include "ui_purchase_order_window.h"

#include "data/database.h"
#include "data/sql.h"
#include "data/values.h"
#include "ui/datebox.h"
#include "ui/flexgrid.h"
#include "ui/grid_editing.h"
#include "ui/messages.h"
#include "ui/refusal.h"
#include "ui/shell.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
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

// Grid columns.
enum Col { ItemCode, Description, Uom, Qty, Price, Amount, NeedBy, ColCount };

const int kGridTwips = 12975;
// Combo editors opened by a double-click are wider than the cell.
const int kWideComboTwips = 3000;

// Marks a combo's text box while it reports that typing has finished.
const char* const kTypedFinish = "typedFinish";

// Makes a combo editable as the clerk knows it: it keeps what is typed (no completion
// from its list), and a typed text that equals an entry is not taken for a pick from
// the list (Qt reports it as activated when Enter is pressed or the box is left).
void makeEditable(QComboBox* combo)
{
    auto* edit = new QLineEdit(combo);
    QObject::connect(edit, &QLineEdit::editingFinished, edit, [edit] { edit->setProperty(kTypedFinish, true); });
    combo->setLineEdit(edit);
    QObject::connect(edit, &QLineEdit::editingFinished, edit, [edit] { edit->setProperty(kTypedFinish, false); });
    combo->setCompleter(nullptr);
    combo->setInsertPolicy(QComboBox::NoInsert);
}

// Whether the combo's activated signal comes from a pick in its list.
bool isListPick(const QComboBox* combo)
{
    return !combo->lineEdit() || !combo->lineEdit()->property(kTypedFinish).toBool();
}

// Empties an editable combo's list and text and fills the list; the text stays empty.
void fillList(QComboBox* combo, const QStringList& values)
{
    combo->clear();
    combo->addItems(values);
    combo->setCurrentIndex(-1);
    combo->setEditText(QString());
}

bool isFocusMove(const QEvent* event)
{
    const auto reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
}

// What the clerk reads before the reason of a database failure; the window keeps what
// the clerk typed.
const QString kDatabaseError = QStringLiteral("Database Error");
const QString kNotSaved = QStringLiteral("Purchase Order Not Saved. Please Try Again");

} // namespace

Form1::Form1(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    db::OpenConnection();
    buildControls();
    connectEvents();

    InitOrderGrid();
    DTPicker2->setDate(QDate::currentDate());
    ui::guarded([this] { fillOrderNumbers(); }, kDatabaseError);
}

void Form1::buildControls()
{
    Ui::Form1 form;
    form.setupUi(this);
    Frame3 = form.Frame3;
    Label46 = form.Label46;
    Label45 = form.Label45;
    Label36 = form.Label36;
    Label44 = form.Label44;
    Label40 = form.Label40;
    Label43 = form.Label43;
    Label38 = form.Label38;
    Label1 = form.Label1;
    Label48 = form.Label48;
    Label47 = form.Label47;
    Text31 = form.Text31;
    Combo3 = form.Combo3;
    Text3 = form.Text3;
    Combo1 = form.Combo1;
    Combo4 = form.Combo4;
    Text1 = form.Text1;
    Text32 = form.Text32;
    Text33 = form.Text33;
    MSFlexGrid1 = form.MSFlexGrid1;
    Combo2 = form.Combo2;
    Combo10 = form.Combo10;
    Text2 = form.Text2;
    DTPicker2 = form.DTPicker2;
    Command21 = form.Command21;
    Command3 = form.Command3;
    Command16 = form.Command16;
    Command20 = form.Command20;
    Command18 = form.Command18;
    Command17 = form.Command17;

    for (QComboBox* c : {Combo3, Combo4, Combo2, Combo10})
        makeEditable(c);
    Text3->setFillOnFocus(false);   // the order date is typed, never filled in
    Combo1->setCurrentIndex(-1);
    MSFlexGrid1->setCols(ColCount);
    MSFlexGrid1->setRows(2);
    DTPicker2->setDisplayFormat(val::dateFormat());
    // The window's own buttons lie over the frame's area and stay usable while it is disabled.
    for (QPushButton* b : {Command16, Command20, Command18, Command17})
        b->raise();

    m_editing = new ui::GridEditing(MSFlexGrid1);
}

void Form1::connectEvents()
{
    connect(Command16, &QPushButton::clicked, this, &Form1::addRecord);
    connect(Command3, &QPushButton::clicked, this, &Form1::undo);
    connect(Command18, &QPushButton::clicked, this, &Form1::searchOrUndoSearch);
    connect(Command17, &QPushButton::clicked, this, &QWidget::close);
    connect(Command21, &QPushButton::clicked, this, &Form1::saveNew);
    connect(Command20, &QPushButton::clicked, this, &Form1::saveEdit);

    // The stored order loads on a pick and on every keystroke in the number box.
    connect(Combo3, &QComboBox::activated, this, [this] {
        if (isListPick(Combo3) && inSearchMode())
            LoadStoredOrder();
    });
    connect(Combo3->lineEdit(), &QLineEdit::textEdited, this, [this] {
        if (inSearchMode())
            LoadStoredOrder();
    });

    connect(Combo4, &QComboBox::activated, this, [this] {
        if (!isListPick(Combo4))
            return;     // a typed name fills nothing
        ui::guarded([this] {
            const QString address = supplierAddress(Combo4->currentText());
            if (!address.isEmpty())
                Text1->setPlainText(address);
        }, kDatabaseError);
    });
    connect(Text3, &QLineEdit::returnPressed, Combo1, [this] { Combo1->setFocus(); });

    // The grid and its cell editors.
    connect(MSFlexGrid1, &ui::FlexGrid::cellDoubleClicked, this, [this] { openCellEditor(true); });
    connect(MSFlexGrid1, &ui::FlexGrid::keyPressed, this, [this](int key) {
        if (key == Qt::Key_Return)
            openCellEditor(false);
    });
    connect(MSFlexGrid1, &ui::FlexGrid::cellClicked, this, [this] {
        if (MSFlexGrid1->col() == Amount)
            computeLineAmount(MSFlexGrid1->row());
    });
    connect(MSFlexGrid1, &ui::FlexGrid::mouseDown, this, &Form1::gridRightPressed);
    connect(Combo2, &QComboBox::activated, this, [this](int index) {
        if (!isListPick(Combo2))
            return;
        const int r = MSFlexGrid1->row();
        if (r >= 1)
            MSFlexGrid1->setText(r, ItemCode, Combo2->itemText(index));
    });

    for (QObject* o : {static_cast<QObject*>(Command16), static_cast<QObject*>(Combo1),
                       static_cast<QObject*>(Text32), static_cast<QObject*>(Combo2),
                       static_cast<QObject*>(Combo2->lineEdit()), static_cast<QObject*>(Combo10),
                       static_cast<QObject*>(Combo10->lineEdit()), static_cast<QObject*>(DTPicker2)})
        o->installEventFilter(this);
}

bool Form1::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(event);
        const bool enter = ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter;
        if (watched == Command16 && enter) {
            Text31->setFocus();
            return true;
        }
        // A key chosen in the currency list moves on to the supplier.
        if (watched == Combo1 && !ke->text().isEmpty()) {
            Combo4->setFocus();
            return false;
        }
    } else if (type == QEvent::FocusIn && watched == Text32) {
        computeTotals();
    } else if (type == QEvent::FocusOut && isFocusMove(event)) {
        // The list editors hand the focus back to the grid and stay open.
        auto* combo = watched == Combo2 || watched == Combo2->lineEdit()     ? Combo2
                      : watched == Combo10 || watched == Combo10->lineEdit() ? Combo10
                                                                               : nullptr;
        if (combo && combo->isVisible())
            QTimer::singleShot(0, combo, [this, combo] {
                QWidget* f = QApplication::focusWidget();
                if (combo->isVisible() && f != combo && f != combo->lineEdit())
                    MSFlexGrid1->setFocus();
            });
        // The date picker writes its date when it loses the focus.
        if (watched == DTPicker2 && DTPicker2->isVisible()
            && m_editing->openEditorWidget() == DTPicker2) {
            m_editing->commitPending();
            MSFlexGrid1->setFocus();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Form1::InitOrderGrid()
{
    // Seven equal columns, except that the description's bold heading needs more room
    // than the unit's: the unit gives the description what it lacks.
    const int width = tw(qRound(kGridTwips / 7.0));
    QList<int> widths(ColCount, width);
    widths[Description] = width * 4 / 3;
    widths[Uom] = 2 * width - widths[Description];
    MSFlexGrid1->setHeadings({QStringLiteral("ITEM CODE"), QStringLiteral("ITEM DESCREPTION"),
                              QStringLiteral("UOM"), QStringLiteral("QTY"), QStringLiteral("PRICE"),
                              QStringLiteral("AMOUNT"), QStringLiteral("NEED-BY-DATE")},
                             widths);
}

bool Form1::inSearchMode() const
{
    return Command18->text().trimmed() == kUndoSearch;
}

void Form1::emptyWindow()
{
    MSFlexGrid1->clearCells();
    InitOrderGrid();
    Text31->clear();
    Text32->clear();
    Text33->clear();
    Text1->clear();
    Combo4->setEditText(QString());
    // The order date and the currency carry over to the next order.
}

void Form1::fillOrderNumbers()
{
    fillList(Combo3, orderNumbers());
}

void Form1::addRecord()
{
    Frame3->setEnabled(true);
    Command21->setEnabled(true);
    Command18->setEnabled(false);
    Command16->hide();
    Command3->show();
    emptyWindow();
    Text31->setFocus();
    ui::guarded([this] {
        fillList(Combo4, supplierNames());
        fillList(Combo2, stockItemCodes());
    }, kDatabaseError);
}

void Form1::undo()
{
    emptyWindow();
    // The item-code and text editors close unwritten; the others stay as they are.
    if (QWidget* open = m_editing->openEditorWidget(); open == Combo2 || open == Text2)
        m_editing->cancel();
    Combo2->hide();
    Text2->hide();
    Frame3->setEnabled(false);
    Command21->setEnabled(false);
    Command16->show();
    Command3->hide();
    Command18->setEnabled(true);
}

void Form1::searchOrUndoSearch()
{
    ui::guarded([this] { fillOrderNumbers(); }, kDatabaseError);
    if (Command18->text() == kSearch) {
        Command18->setText(kUndoSearch);
        Frame3->setEnabled(true);
        Command16->setEnabled(false);
        // A found order is saved by Edit; Save stores new orders only.
        Command21->setEnabled(false);
        Text31->hide();
        Combo3->show();
        return;
    }
    Command18->setText(kSearch);
    Frame3->setEnabled(false);
    Command16->setEnabled(true);
    Command20->setEnabled(false);
    Combo3->hide();
    Text31->show();
    emptyWindow();
    Command21->setEnabled(false);
    Command18->setEnabled(true);
}

void Form1::setCurrency(const QString& currency)
{
    int i = Combo1->findText(currency);
    if (i < 0) {
        // A currency stored from elsewhere still shows; it joins the list for this window.
        Combo1->addItem(currency);
        i = Combo1->count() - 1;
    }
    Combo1->setCurrentIndex(i);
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
    Text3->clear();
    Combo1->setCurrentIndex(-1);

    const QString number = Combo3->currentText().trimmed();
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
        ui::guarded([&] { partOfNumber = orderNumberBegins(Combo3->currentText()); }, kDatabaseError);
        if (!partOfNumber)
            ui::error(QStringLiteral("Order No. NOT FOUND "));
        return;
    }

    const OrderHeader& h = order->header;
    if (!h.orderNo.isEmpty() && Combo3->currentText() != h.orderNo)
        Combo3->setEditText(h.orderNo);
    if (!h.orderDate.trimmed().isEmpty())
        Text3->setText(h.orderDate);
    if (!h.currency.trimmed().isEmpty())
        setCurrency(h.currency);
    if (!h.supplierName.trimmed().isEmpty())
        Combo4->setEditText(h.supplierName);
    if (!h.supplierAddress.trimmed().isEmpty())
        Text1->setPlainText(h.supplierAddress);
    if (!h.totalValue.trimmed().isEmpty())
        Text32->setText(h.totalValue);
    if (!h.totalValueIncTax.trimmed().isEmpty())
        Text33->setText(h.totalValueIncTax);
    Command20->setEnabled(true);
    Command21->setEnabled(false);

    // Each line goes under the last and adds a row, so one empty row stays below them.
    int r = 1;
    for (const OrderLine& l : order->lines) {
        const QString cells[ColCount] = {l.itemCode, l.description, l.uom, l.qty,
                                         l.price, l.amount, l.needByDate};
        for (int c = 0; c < ColCount; ++c)
            if (!cells[c].isEmpty())
                MSFlexGrid1->setText(r, c, cells[c]);
        MSFlexGrid1->setRows(MSFlexGrid1->rows() + 1);
        ++r;
    }
}

void Form1::openCellEditor(bool byDoubleClick)
{
    const int r = MSFlexGrid1->row(), c = MSFlexGrid1->col();
    if (r < 1)
        return;
    const int comboWidth = byDoubleClick ? tw(kWideComboTwips) : -1;
    switch (c) {
    case ItemCode:
        m_editing->openEditor(Combo2, r, c, comboWidth);
        break;
    case Description: {
        // At most one entry: the code's first description in stock (double-click) or on
        // earlier orders (Enter).
        const QString code = MSFlexGrid1->text(r, ItemCode).trimmed();
        QString description;
        ui::guarded([&] {
            description = byDoubleClick ? stockDescription(code) : orderedDescription(code);
        }, kDatabaseError);
        fillList(Combo10, description.isEmpty() ? QStringList() : QStringList{description});
        m_editing->openEditor(Combo10, r, c, comboWidth);
        break;
    }
    case Uom:
    case Qty:
    case Price:
        m_editing->openEditor(Text2, r, c);
        break;
    case Amount:
        computeLineAmount(r);
        break;
    case NeedBy:
        m_editing->openEditor(DTPicker2, r, c);
        break;
    default:
        break;
    }
}

void Form1::computeLineAmount(int row)
{
    if (row < 1)
        return;
    MSFlexGrid1->setText(row, Amount,
                         lineAmount(MSFlexGrid1->text(row, Qty), MSFlexGrid1->text(row, Price)));
}

void Form1::computeTotals()
{
    const QString total = orderTotal(readOrder(QString()).lines);
    Text32->setText(total);
    Text33->setText(total);
}

void Form1::gridRightPressed(Qt::MouseButton button, const QPoint& globalPos)
{
    if (button == Qt::RightButton)
        ui::popups().popGrid(QStringLiteral("flex1"), MSFlexGrid1, globalPos);
}

Order Form1::readOrder(const QString& orderNo) const
{
    Order o;
    o.header = {orderNo, Combo4->currentText(), Text1->toPlainText(), Text3->text(),
                Combo1->currentText(), Text32->text(), Text33->text()};
    for (int r = 1; r < MSFlexGrid1->rows(); ++r) {
        auto cell = [&](int c) { return MSFlexGrid1->text(r, c); };
        o.lines.push_back({cell(ItemCode), cell(Description), cell(Uom), cell(Qty), cell(Price),
                           cell(Amount), cell(NeedBy)});
    }
    return o;
}

bool Form1::showOutcome(const Outcome& outcome)
{
    if (!outcome)
        return true;
    ui::show(*outcome);
    return false;
}

void Form1::saveNew()
{
    m_editing->commitPending();
    const Order order = readOrder(Text31->text());
    bool saved = false;
    ui::guarded([&] { saved = showOutcome(saveNewOrder(order)); }, kNotSaved);
    if (!saved)
        return;
    emptyWindow();
    Command21->setEnabled(false);
    Command16->show();
    Command3->hide();
    Command18->setEnabled(true);
}

void Form1::saveEdit()
{
    m_editing->commitPending();
    const Order order = readOrder(Combo3->currentText());
    bool saved = false;
    ui::guarded([&] { saved = showOutcome(saveEditedOrder(order)); }, kNotSaved);
    if (!saved)
        return;
    emptyWindow();
    Command18->setText(kSearch);
    Command18->setEnabled(true);
    Frame3->setEnabled(false);
    Command16->setEnabled(true);
    Command20->setEnabled(false);
    Command21->setEnabled(false);
    Combo3->hide();
    Text31->show();
}

} // namespace purchasing
