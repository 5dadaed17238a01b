#include "purchasing/purchase_order_window.h"

#include "data/database.h"
#include "data/sql.h"
#include "data/values.h"
#include "ui/datebox.h"
#include "ui/flexgrid.h"
#include "ui/grid_editing.h"
#include "ui/messages.h"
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

template <typename T>
T* make(QWidget* parent, const char* name)
{
    auto* w = new T(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

void place(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(tw(left), tw(top), tw(width), tw(height));
}

void paint(QWidget* w, const QColor& background, const QColor& foreground = Qt::black)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, background);
    p.setColor(QPalette::WindowText, foreground);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

QFont typeface(const char* family, double points, bool bold = false)
{
    QFont f{QString::fromLatin1(family)};
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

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

} // namespace

// Database failures end in a message; the window keeps what the clerk typed.
template <typename F>
void Form1::guarded(const QString& failure, F&& work)
{
    try {
        work();
    } catch (const db::Error& e) {
        ui::error(failure + QStringLiteral("\n") + QString::fromStdString(e.what()));
    }
}

Form1::Form1(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    db::OpenConnection();
    buildControls();
    connectEvents();

    InitOrderGrid();
    DTPicker2->setDate(QDate::currentDate());
    guarded(QStringLiteral("Database Error"), [this] { fillOrderNumbers(); });
}

void Form1::buildControls()
{
    setWindowTitle(QStringLiteral("Purchase Order"));
    resize(tw(11880), tw(8490));
    paint(this, QColor(224, 224, 224));

    Frame3 = make<QFrame>(this, "Frame3");
    place(Frame3, 480, 60, 14160, 10095);
    paint(Frame3, Qt::white);
    Frame3->setEnabled(false);

    auto band = [this](const char* name, const QString& caption, int left, int top, int width,
                       int height, const QColor& back, const QColor& fore) {
        QLabel* l = make<QLabel>(Frame3, name);
        l->setText(caption);
        place(l, left, top, width, height);
        paint(l, back, fore);
        l->setFont(typeface("Arial", 9.75, true));
        return l;
    };
    Label46 = band("Label46", QStringLiteral("  Purchase Order"), 0, 0, 14250, 270,
                   QColor(22, 138, 194), Qt::white);
    Label45 = band("Label45", QStringLiteral(" P.O. DETAIL'S"), 540, 480, 12975, 255,
                   QColor(224, 224, 224), Qt::black);
    Label36 = band("Label36", QStringLiteral(" ITEM DETAIL'S"), 540, 3870, 12975, 255,
                   QColor(224, 224, 224), Qt::black);

    auto rowLabel = [this](const char* name, const QString& caption, int top) {
        QLabel* l = make<QLabel>(Frame3, name);
        l->setText(caption);
        l->setFont(typeface("Times New Roman", 9.75));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        place(l, 2940, top, 2580, 285);
        return l;
    };
    Label44 = rowLabel("Label44", QStringLiteral("Purchase Order No. :"), 930);
    Label40 = rowLabel("Label40", QStringLiteral("Purchase Order Date :"), 1230);
    Label43 = rowLabel("Label43", QStringLiteral("Currency Symbol :"), 1530);
    Label38 = rowLabel("Label38", QStringLiteral("Supplier Name :"), 1860);
    Label1 = rowLabel("Label1", QStringLiteral("Supplier Address :"), 2190);
    Label48 = rowLabel("Label48", QStringLiteral("Total Amount :"), 2850);
    Label47 = rowLabel("Label47", QStringLiteral("Total Value Inc. Taxes :"), 3150);

    Text31 = make<QLineEdit>(Frame3, "Text31");
    place(Text31, 5610, 930, 5025, 285);

    Combo3 = make<QComboBox>(Frame3, "Combo3");
    makeEditable(Combo3);
    place(Combo3, 5610, 900, 5025, 315);
    Combo3->hide();

    Text3 = make<ui::DateBox>(Frame3, "Text3");
    Text3->setFillOnFocus(false);   // the order date is typed, never filled in
    place(Text3, 5610, 1230, 5025, 285);

    Combo1 = make<QComboBox>(Frame3, "Combo1");
    Combo1->addItems({QStringLiteral("Rs."), QStringLiteral("\u00A5"), QStringLiteral("\u00A3"),
                      QStringLiteral("\u00A3 "), QStringLiteral("\u20AC"), QStringLiteral("$")});
    Combo1->setCurrentIndex(-1);
    place(Combo1, 5610, 1530, 5025, 315);

    Combo4 = make<QComboBox>(Frame3, "Combo4");
    makeEditable(Combo4);
    place(Combo4, 5610, 1860, 5025, 315);

    Text1 = make<QPlainTextEdit>(Frame3, "Text1");
    Text1->setTabChangesFocus(true);
    place(Text1, 5610, 2190, 5025, 645);

    Text32 = make<QLineEdit>(Frame3, "Text32");
    place(Text32, 5610, 2850, 5025, 285);
    Text33 = make<QLineEdit>(Frame3, "Text33");
    place(Text33, 5610, 3150, 5025, 285);

    MSFlexGrid1 = make<ui::FlexGrid>(Frame3, "MSFlexGrid1");
    MSFlexGrid1->setCols(ColCount);
    MSFlexGrid1->setRows(2);
    place(MSFlexGrid1, 570, 4320, kGridTwips, 4605);

    auto editorCombo = [this](const char* name, int left, int top) {
        auto* c = make<QComboBox>(Frame3, name);
        makeEditable(c);
        place(c, left, top, 1125, 315);
        c->hide();
        return c;
    };
    Combo2 = editorCombo("Combo2", 600, 4590);
    Combo10 = editorCombo("Combo10", 1740, 4620);

    Text2 = make<QLineEdit>(Frame3, "Text2");
    place(Text2, 2760, 4620, 1335, 285);
    Text2->hide();

    DTPicker2 = make<QDateEdit>(Frame3, "DTPicker2");
    DTPicker2->setDisplayFormat(val::dateFormat());
    DTPicker2->setCalendarPopup(true);
    place(DTPicker2, 7080, 4620, 1095, 285);
    DTPicker2->hide();

    auto button = [](QWidget* parent, const char* name, const QString& caption, const QString& tip,
                     int left, int top) {
        auto* b = make<QPushButton>(parent, name);
        b->setText(caption);
        b->setToolTip(tip);
        b->setFont(typeface("Times New Roman", 9));
        QPalette p = b->palette();
        p.setColor(QPalette::Button, QColor(224, 224, 224));
        b->setPalette(p);
        place(b, left, top, 2940, 360);
        return b;
    };
    Command21 = button(Frame3, "Command21", QStringLiteral("Save"), QStringLiteral("Save Record"), 4020, 9090);
    Command21->setEnabled(false);
    Command3 = button(Frame3, "Command3", QStringLiteral("Undo"), QStringLiteral("Cancel Process"), 570, 9090);
    Command3->hide();
    Command16 = button(this, "Command16", QStringLiteral("Add Record"), QStringLiteral("Add New Record"), 1050, 9150);
    Command20 = button(this, "Command20", QStringLiteral("Edit"), QStringLiteral("Edit Current Record"), 4500, 9570);
    Command20->setEnabled(false);
    Command18 = button(this, "Command18", kSearch, QStringLiteral("Find Record"), 8070, 9180);
    Command17 = button(this, "Command17", QStringLiteral("Close"), QStringLiteral("Close Window"), 8040, 9570);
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
        guarded(QStringLiteral("Database Error"), [this] {
            const QString address = supplierAddress(Combo4->currentText());
            if (!address.isEmpty())
                Text1->setPlainText(address);
        });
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
    const int width = tw(qRound(kGridTwips / 7.0));
    MSFlexGrid1->setHeadings({QStringLiteral("ITEM CODE"), QStringLiteral("ITEM DESCREPTION"),
                              QStringLiteral("UOM"), QStringLiteral("QTY"), QStringLiteral("PRICE"),
                              QStringLiteral("AMOUNT"), QStringLiteral("NEED-BY-DATE")},
                             QList<int>(ColCount, width));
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
    guarded(QStringLiteral("Database Error"), [this] {
        fillList(Combo4, supplierNames());
        fillList(Combo2, stockItemCodes());
    });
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
    guarded(QStringLiteral("Database Error"), [this] { fillOrderNumbers(); });
    if (Command18->text() == kSearch) {
        Command18->setText(kUndoSearch);
        Frame3->setEnabled(true);
        Command16->setEnabled(false);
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
    bool read = false;
    guarded(QStringLiteral("Database Error"), [&] {
        order = loadOrder(number);
        read = true;
    });
    if (!read)
        return;
    if (!order) {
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
        guarded(QStringLiteral("Database Error"), [&] {
            description = byDoubleClick ? stockDescription(code) : orderedDescription(code);
        });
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
    if (outcome.ok)
        return true;
    switch (outcome.icon) {
    case ui::Icon::Warning: ui::warning(outcome.message); break;
    case ui::Icon::Error: ui::error(outcome.message); break;
    case ui::Icon::Information: ui::info(outcome.message); break;
    default: ui::plain(outcome.message); break;
    }
    return false;
}

void Form1::saveNew()
{
    m_editing->commitPending();
    const Order order = readOrder(Text31->text());
    bool saved = false;
    guarded(QStringLiteral("Purchase Order Not Saved. Please Try Again"),
            [&] { saved = showOutcome(saveNewOrder(order)); });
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
    guarded(QStringLiteral("Purchase Order Not Saved. Please Try Again"),
            [&] { saved = showOutcome(saveEditedOrder(order)); });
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
