#include "receipts/fresh_receipt_window.h"

#include "data/sql.h"
#include "data/values.h"
#include "receipts/duty_spreading.h"
#include "ui/datebox.h"
#include "ui/flexgrid.h"
#include "ui/grid_editing.h"
#include "ui/listview.h"
#include "ui/messages.h"
#include "ui/shell.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QPointer>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

using receipts::LookupKey;
using receipts::ReceiptLine;
namespace msg = receipts::msg;

namespace {

const QStringList kReceiptCodes{QStringLiteral("Vendor"), QStringLiteral("Stock Transfer"),
                                QStringLiteral("OLD P.O.")};
const QStringList kGridHeadings{QStringLiteral("ITEM CODE"), QStringLiteral("ITEM DESCRIPTION"),
                                QStringLiteral("QTY"),       QStringLiteral("UNIT PRICE"),
                                QStringLiteral("VALUE"),     QStringLiteral("NEW-U-PRICE"),
                                QStringLiteral("AMOUNT"),    QStringLiteral("UOM")};
enum GridColumn { ColCode, ColDescription, ColQty, ColUnitPrice, ColValue, ColNewPrice, ColAmount, ColUom };

// The designed width of the item grid, in twips.
constexpr int kGridTwips = 13560;

QString textOf(const QWidget* w)
{
    if (auto* le = qobject_cast<const QLineEdit*>(w))
        return le->text();
    if (auto* cb = qobject_cast<const QComboBox*>(w))
        return cb->currentText();
    return {};
}

QLabel* caption(const QString& text, QWidget* parent)
{
    return new QLabel(text, parent);
}

QLabel* heading(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setStyleSheet(QStringLiteral("background:#000080; color:white; font-weight:bold;"));
    return l;
}

// Selects an entry of a list-only combo box without running its click reaction;
// -1 (no selection) when the list does not hold the text.
void chooseQuietly(QComboBox* box, const QString& text)
{
    const QSignalBlocker block(box);
    box->setCurrentIndex(box->findText(text));
}

} // namespace

Form10::Form10(QWidget* parent)
    : QWidget(parent)
    , m_engine(receipts::freshReceipt())
{
    setObjectName(QStringLiteral("Form10"));
    setWindowTitle(QStringLiteral("FRESH RECEIPT(DOMESTIC MATERIAL)"));
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();

    // Load of the window.
    m_receiptEditMode = 0;
    ListView1->setColumns({QStringLiteral("ITEM CODE"), QStringLiteral("DESCRIPTION"), QStringLiteral("QTY."),
                           QStringLiteral("UNIT PRICE"), QStringLiteral("AMOUNT"),
                           QStringLiteral("NEED_BY_DATE"), QStringLiteral("UOM")});
    ListView2->setColumns({QStringLiteral("ITEM CODE"), QStringLiteral("RECEIVED QTY."),
                           QStringLiteral("ITEM DESCRIPTION")});
    initItemGrids();
    try {
        const QSignalBlocker blockOrders(Combo5);
        const QSignalBlocker blockSuppliers(Combo3);
        Combo5->addItems(m_engine.orderNumbers());
        Combo5->setCurrentIndex(-1);
        Combo5->setEditText(QString());
        Combo3->addItems(m_engine.supplierNames());
        Combo3->setCurrentIndex(-1);
    } catch (const db::Error& e) {
        ui::error(QString::fromStdString(e.what()));
    }
    Frame1->setEnabled(false);
    Combo7->setCurrentIndex(1);   // "Stock Transfer", which runs the receipt-code rule
    Combo1->setCurrentIndex(0);
    setMode(Mode::Idle);
    // As the window is opened, the edit save stands disabled under the new-receipt
    // save; the first Add New, cancel or save hides it.
    Command3->setVisible(true);
    Text2->setReadOnly(true);
    Text4->setReadOnly(true);
}

Form10::~Form10() = default;

// ---------------------------------------------------------------------------
// Controls

void Form10::buildControls()
{
    auto named = [](QWidget* w, const char* name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };
    auto button = [&](const char* name, QStyle::StandardPixmap icon, const QString& tip, QWidget* parent) {
        auto* b = new QToolButton(parent);
        named(b, name);
        b->setIcon(style()->standardIcon(icon));
        b->setIconSize(QSize(24, 24));
        if (!tip.isEmpty())
            b->setToolTip(tip);
        return b;
    };

    auto* outer = new QVBoxLayout(this);
    auto* strip = new QHBoxLayout;
    Command2 = button("Command2", QStyle::SP_FileIcon, QStringLiteral("Add New Record"), this);
    Command5 = button("Command5", QStyle::SP_FileDialogDetailedView, QStringLiteral("Edit Current Record"), this);
    Command10 = button("Command10", QStyle::SP_FileDialogContentsView, QStringLiteral("Find Record"), this);
    Command23 = button("Command23", QStyle::SP_DialogSaveButton, QString(), this);
    Command11 = button("Command11", QStyle::SP_DialogCloseButton, QStringLiteral("Close Window"), this);
    for (QToolButton* b : {Command2, Command5, Command10, Command23, Command11})
        strip->addWidget(b);
    strip->addStretch();
    outer->addLayout(strip);

    Label28 = new QLabel(this);
    named(Label28, "Label28");
    Label28->hide();
    Label25 = new QLabel(this);
    named(Label25, "Label25");
    Label25->hide();

    Frame1 = new QFrame(this);
    named(Frame1, "Frame1");
    Frame1->setFrameShape(QFrame::StyledPanel);
    outer->addWidget(Frame1, 1);
    auto* frame = new QVBoxLayout(Frame1);

    auto* band = new QLabel(QStringLiteral(" Material Receipt Note (FRESH)"), Frame1);
    band->setStyleSheet(QStringLiteral("background:#000080; color:white; font-weight:bold; font-size:14pt;"));
    frame->addWidget(band);

    // The two cancels share one place, the two saves the next one.
    auto* frameStrip = new QGridLayout;
    Command22 = button("Command22", QStyle::SP_DialogCancelButton, QStringLiteral("Cancel Process"), Frame1);
    Command1 = button("Command1", QStyle::SP_DialogCancelButton, QStringLiteral("Cancel Process"), Frame1);
    Command4 = button("Command4", QStyle::SP_DialogApplyButton, QStringLiteral("Save Record"), Frame1);
    Command3 = button("Command3", QStyle::SP_DialogApplyButton, QStringLiteral("Save Record"), Frame1);
    frameStrip->addWidget(Command22, 0, 0);
    frameStrip->addWidget(Command1, 0, 0);
    frameStrip->addWidget(Command4, 0, 1);
    frameStrip->addWidget(Command3, 0, 1);
    frameStrip->setColumnStretch(2, 1);
    frame->addLayout(frameStrip);

    auto box = [&](const char* name) {
        auto* b = new QLineEdit(Frame1);
        named(b, name);
        return b;
    };
    auto dateBox = [&](const char* name) {
        auto* b = new ui::DateBox(Frame1);
        named(b, name);
        return b;
    };
    auto list = [&](const char* name, bool editable) {
        auto* c = new QComboBox(Frame1);
        named(c, name);
        c->setEditable(editable);
        c->setInsertPolicy(QComboBox::NoInsert);
        return c;
    };

    Text2 = box("Text2");
    Text3 = box("Text3");
    Text4 = box("Text4");
    Text8 = box("Text8");
    Text1 = dateBox("Text1");
    Text16 = box("Text16");
    Text18 = box("Text18");
    Text10 = dateBox("Text10");
    Combo1 = list("Combo1", false);
    for (int p = 0; p <= 15; ++p)
        Combo1->addItem(QString::number(p));
    Text28 = box("Text28");
    Text29 = box("Text29");
    Text30 = box("Text30");

    frame->addWidget(heading(QStringLiteral(" RECEIPT DETAIL'S"), Frame1));
    auto* receipt = new QGridLayout;
    Label1 = caption(QStringLiteral("MRN No."), Frame1);
    named(Label1, "Label1");
    const std::vector<std::pair<QWidget*, QWidget*>> receiptPairs{
        {caption(QStringLiteral("S No."), Frame1), Text2},
        {caption(QStringLiteral("Invoice No."), Frame1), Text8},
        {caption(QStringLiteral("Form No."), Frame1), Text16},
        {caption(QStringLiteral("G.E. No."), Frame1), Text3},
        {caption(QStringLiteral("Invoice Date"), Frame1), Text1},
        {caption(QStringLiteral("Remarks"), Frame1), Text18},
        {Label1, Text4},
        {caption(QStringLiteral("Receipt Date"), Frame1), Text10},
        {caption(QStringLiteral("PHASE"), Frame1), Combo1},
        {caption(QStringLiteral("GR No."), Frame1), Text28},
        {caption(QStringLiteral("Transporter"), Frame1), Text29},
        {caption(QStringLiteral("Vehicle Type"), Frame1), Text30},
    };
    for (int i = 0; i < int(receiptPairs.size()); ++i) {
        receipt->addWidget(receiptPairs[i].first, i / 3, (i % 3) * 2);
        receipt->addWidget(receiptPairs[i].second, i / 3, (i % 3) * 2 + 1);
    }
    frame->addLayout(receipt);

    Combo7 = list("Combo7", false);
    Combo7->addItems(kReceiptCodes);
    Combo5 = list("Combo5", true);
    Combo3 = list("Combo3", false);
    Text6 = box("Text6");
    Text6->hide();
    Text34 = box("Text34");
    Text17 = box("Text17");
    Text7 = box("Text7");

    frame->addWidget(heading(QStringLiteral(" PURCHASE ORDER DETAIL'S"), Frame1));
    auto* order = new QGridLayout;
    const std::vector<std::pair<QString, QWidget*>> orderPairs{
        {QStringLiteral("Receipt Code"), Combo7}, {QStringLiteral("P.O. No."), Combo5},
        {QStringLiteral("Supplier Name"), Combo3}, {QStringLiteral("P.O. Date"), Text34},
        {QStringLiteral("Currency"), Text17},      {QStringLiteral("Supplier Add."), Text7},
    };
    for (int i = 0; i < int(orderPairs.size()); ++i) {
        order->addWidget(caption(orderPairs[i].first, Frame1), i / 3, (i % 3) * 2);
        order->addWidget(orderPairs[i].second, i / 3, (i % 3) * 2 + 1);
    }
    frame->addLayout(order);

    auto* lists = new QHBoxLayout;
    ListView1 = new ui::ListView(Frame1);
    named(ListView1, "ListView1");
    ListView2 = new ui::ListView(Frame1);
    named(ListView2, "ListView2");
    lists->addWidget(ListView1, 3);
    lists->addWidget(ListView2, 1);
    frame->addLayout(lists, 1);

    frame->addWidget(heading(QStringLiteral(" ITEM DETAIL'S"), Frame1));
    MSFlexGrid1 = new ui::FlexGrid(Frame1);
    named(MSFlexGrid1, "MSFlexGrid1");
    MSFlexGrid1->setCols(8);
    MSFlexGrid1->setRows(2);
    MSFlexGrid1->setMinimumHeight(ui::tw(2835));
    frame->addWidget(MSFlexGrid1, 2);

    // Cell editors: children of the grid's parent, placed over the current cell.
    Combo6 = list("Combo6", true);
    Combo10 = list("Combo10", true);
    Text5 = box("Text5");
    for (QWidget* e : {static_cast<QWidget*>(Combo6), static_cast<QWidget*>(Combo10), static_cast<QWidget*>(Text5)})
        e->hide();

    Text11 = box("Text11");
    Text9 = box("Text9");
    Text19 = box("Text19");
    Text20 = box("Text20");
    Text23 = box("Text23");
    Text14 = box("Text14");
    Text21 = box("Text21");
    Text12 = box("Text12");
    Text22 = box("Text22");
    Text13 = box("Text13");
    Text24 = box("Text24");
    Text15 = box("Text15");
    Text26 = box("Text26");
    Text25 = box("Text25");
    Text27 = box("Text27");

    auto* duties = new QGridLayout;
    duties->addWidget(caption(QStringLiteral("%"), Frame1), 0, 1);
    duties->addWidget(caption(QStringLiteral("Amount"), Frame1), 0, 2);
    duties->addWidget(caption(QStringLiteral("%"), Frame1), 0, 4);
    duties->addWidget(caption(QStringLiteral("Amount"), Frame1), 0, 5);
    const struct {
        const char* label;
        QLineEdit* percent;
        QLineEdit* amount;
    } dutyRows[] = {
        {"Custom Duty", Text11, Text9},      {"Cess Custom Duty ", Text19, Text20},
        {"UPST / CST", Text23, Text14},      {"Excise Duty", Text21, Text12},
        {"C.E.D", Text22, Text13},           {"Additional Duty", Text24, Text15},
    };
    for (int i = 0; i < 6; ++i) {
        const int row = 1 + i % 3, col = (i / 3) * 3;
        duties->addWidget(caption(QLatin1String(dutyRows[i].label), Frame1), row, col);
        duties->addWidget(dutyRows[i].percent, row, col + 1);
        duties->addWidget(dutyRows[i].amount, row, col + 2);
    }
    duties->addWidget(caption(QStringLiteral("Total Amount"), Frame1), 1, 6);
    duties->addWidget(Text26, 1, 7);
    duties->addWidget(caption(QStringLiteral("Total Value Inc. Taxes  "), Frame1), 2, 6);
    duties->addWidget(Text25, 2, 7);
    duties->addWidget(caption(QStringLiteral("Oracle Lot No."), Frame1), 3, 6);
    duties->addWidget(Text27, 3, 7);
    frame->addLayout(duties);

    m_headerBoxes = {
        {QStringLiteral("sno"), Text2},
        {QStringLiteral("geno"), Text3},
        {QStringLiteral("mrnno"), Text4},
        {QStringLiteral("order_no"), Combo5},
        {QStringLiteral("order_date"), Text34},
        {QStringLiteral("supplier_name"), Text6},
        {QStringLiteral("supplier_address"), Text7},
        {QStringLiteral("invoice_no"), Text8},
        {QStringLiteral("invoice_date"), Text1},
        {QStringLiteral("remarks"), Text18},
        {QStringLiteral("received_code"), Combo7},
        {QStringLiteral("form31_no"), Text16},
        {QStringLiteral("custom_duty"), Text9},
        {QStringLiteral("excise_duty"), Text12},
        {QStringLiteral("cess_on_custom"), Text20},
        {QStringLiteral("cess_on_excise"), Text13},
        {QStringLiteral("upst"), Text14},
        {QStringLiteral("cst"), Text15},
        {QStringLiteral("total_value"), Text26},
        {QStringLiteral("total_value_inc_tax"), Text25},
        {QStringLiteral("pcustom_duty"), Text11},
        {QStringLiteral("pexcise_duty"), Text21},
        {QStringLiteral("pcess_on_custom"), Text19},
        {QStringLiteral("pcess_on_excise"), Text22},
        {QStringLiteral("pupst"), Text23},
        {QStringLiteral("pcst"), Text24},
        {QStringLiteral("rdate"), Text10},
        {QStringLiteral("receipt_currency"), Text17},
        {QStringLiteral("oracle_lot_no"), Text27},
        {QStringLiteral("phase"), Combo1},
        {QStringLiteral("gr_no"), Text28},
        {QStringLiteral("transporter"), Text29},
        {QStringLiteral("vehicle_type"), Text30},
    };

    // Reactions.
    connect(Command2, &QToolButton::clicked, this, &Form10::addNew);
    connect(Command5, &QToolButton::clicked, this, &Form10::edit);
    connect(Command22, &QToolButton::clicked, this, &Form10::cancelNew);
    connect(Command1, &QToolButton::clicked, this, &Form10::cancelEdit);
    connect(Command10, &QToolButton::clicked, this, &Form10::find);
    connect(Command23, &QToolButton::clicked, this, &Form10::printLast);
    connect(Command11, &QToolButton::clicked, this, &QWidget::close);
    connect(Command4, &QToolButton::clicked, this, &Form10::saveNew);
    connect(Command3, &QToolButton::clicked, this, &Form10::saveEdit);
    connect(Combo7, &QComboBox::currentIndexChanged, this, &Form10::receiptCodeClicked);
    // A change of the order number, typed or set, loads the order; so does a pick from
    // the list, also of the number already shown (after a save the lists are empty
    // while the box keeps its number). The supplier list likewise.
    connect(Combo5, &QComboBox::currentTextChanged, this, &Form10::loadPurchaseOrder);
    connect(Combo5, &QComboBox::activated, this, &Form10::loadPurchaseOrder);
    connect(Combo3, &QComboBox::currentIndexChanged, this, &Form10::supplierClicked);
    connect(Combo3, &QComboBox::activated, this, &Form10::supplierClicked);
    connect(ListView1, &ui::ListView::rowDoubleClicked, this, &Form10::copyOrderLine);

    m_editing = new ui::GridEditing(MSFlexGrid1);
    m_editing->chooseEditor = [this](int row, int col) { return chooseEditor(row, col); };
    m_editing->emptyChangesNothing = [this](QWidget* editor) { return editor == Combo10; };
    m_editing->afterCommit = [this](int row, int col, const QString& text) {
        if (col == ColDescription)
            descriptionCommitted(row, text);
    };
    connect(MSFlexGrid1, &ui::FlexGrid::cellClicked, this, [this] {
        if (MSFlexGrid1->col() == ColValue)
            computeValue();
    });
    connect(MSFlexGrid1, &ui::FlexGrid::keyPressed, this, [this](int key) {
        if (key == Qt::Key_Return && MSFlexGrid1->col() == ColValue)
            computeValue();
    });
    connect(MSFlexGrid1, &ui::FlexGrid::mouseDown, this, [this](Qt::MouseButton b, const QPoint& pos) {
        if (b == Qt::RightButton)
            ui::popups().popGrid(QStringLiteral("flex2"), MSFlexGrid1, pos);
    });

    for (QLineEdit* key : {Text16, Text2, Text3, Text4, Text8})
        key->installEventFilter(this);
    Text26->installEventFilter(this);
    Combo6->installEventFilter(this);
    Combo10->installEventFilter(this);
    Combo5->installEventFilter(this);
    Combo5->lineEdit()->installEventFilter(this);
}

bool Form10::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter)
            && (watched == Combo5 || watched == Combo5->lineEdit()))
            return true;   // Enter picks nothing: the order shown stays loaded as it is
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            const std::pair<QLineEdit*, LookupKey> keys[] = {
                {Text16, LookupKey::FormNo}, {Text2, LookupKey::SNo}, {Text3, LookupKey::GeNo},
                {Text4, LookupKey::MrnNo},   {Text8, LookupKey::InvoiceNo}};
            for (const auto& [box, lookupKey] : keys)
                if (watched == box && !Command5->isEnabled())
                    lookUp(lookupKey, box);
        }
    } else if (event->type() == QEvent::FocusIn && watched == Text26) {
        distributeDuties();
    } else if (event->type() == QEvent::FocusOut && (watched == Combo6 || watched == Combo10)) {
        // An open code or description editor hands the focus straight back to the
        // grid and stays open until Enter or a move to another cell commits it.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
            QPointer<QWidget> editor = static_cast<QWidget*>(watched);
            QTimer::singleShot(0, this, [this, editor] {
                if (editor && editor->isVisible() && Frame1->isEnabled())
                    MSFlexGrid1->setFocus();
            });
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Form10::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The order lines share their list's width in sevenths, the received lines in thirds.
    for (ui::ListView* list : {ListView1, ListView2}) {
        const int columns = list->columnCount();
        for (int c = 0; columns > 0 && c < columns; ++c)
            list->setColumnWidth(c, list->viewport()->width() / columns);
    }
}

void Form10::initItemGrids()
{
    // Widths in parts of the grid's width: the description takes two parts, quantity
    // and unit price half a part each (halves to the even neighbour).
    auto px = [](double v) { return int(std::nearbyint(v)); };
    const double eighth = std::max(MSFlexGrid1->viewport()->width(), ui::tw(kGridTwips)) / 8.0;
    MSFlexGrid1->setHeadings(kGridHeadings, {px(eighth), px(2 * eighth), px(0.5 * eighth), px(0.5 * eighth),
                                             px(eighth), px(eighth), px(eighth), px(eighth)});
}

void Form10::clearTextBoxes()
{
    for (QLineEdit* box : findChildren<QLineEdit*>())
        if (!qobject_cast<QComboBox*>(box->parentWidget()))
            box->clear();
}

void Form10::clearLists()
{
    ListView1->clearRows();
    ListView2->clearRows();
}

void Form10::clearGrids()
{
    MSFlexGrid1->clearCells();
    initItemGrids();
}

void Form10::setMode(Mode mode)
{
    m_mode = mode;
    Frame1->setEnabled(mode != Mode::Idle);
    Command2->setVisible(mode == Mode::Idle);
    Command5->setEnabled(mode == Mode::Idle);
    Command22->setVisible(mode == Mode::Add);
    Command1->setVisible(mode == Mode::Edit);
    Command4->setVisible(mode != Mode::Edit);
    Command4->setEnabled(mode == Mode::Add);
    Command3->setVisible(mode == Mode::Edit);
    Command3->setEnabled(mode == Mode::Edit);
}

void Form10::returnToIdle()
{
    m_loaded.reset();
    m_editing->cancel();
    clearTextBoxes();
    clearLists();
    clearGrids();
    setMode(Mode::Idle);
    Combo7->setEnabled(true);
}

// ---------------------------------------------------------------------------
// Modes and numbering

void Form10::addNew()
{
    m_receiptEditMode = 0;
    m_loaded.reset();
    clearTextBoxes();
    clearLists();
    clearGrids();
    Frame1->setEnabled(true);
    try {
        const auto next = m_engine.proposeNumbers();
        Text2->setReadOnly(next.sno.has_value());
        if (next.sno)
            Text2->setText(QString::number(*next.sno));
        Text4->setReadOnly(next.mrnno.has_value());
        if (next.mrnno)
            Text4->setText(QString::number(*next.mrnno));
    } catch (const db::Error& e) {
        ui::error(QString::fromStdString(e.what()));
    }
    setMode(Mode::Add);
}

void Form10::edit()
{
    m_receiptEditMode = 1;
    m_loaded.reset();
    setMode(Mode::Edit);
    clearTextBoxes();
    clearLists();
    clearGrids();
    Combo7->setEnabled(false);
    Text2->setReadOnly(false);
    Text4->setReadOnly(false);
    Label25->clear();
}

void Form10::cancelNew()
{
    returnToIdle();
    Combo5->setEditText(QString());
}

void Form10::cancelEdit()
{
    m_editing->cancel();
    MSFlexGrid1->setRows(2);
    returnToIdle();
    Text2->setReadOnly(true);
    Text4->setReadOnly(true);
    Combo5->setEditText(QString());
}

void Form10::find()
{
    if (!ui::documents().openSearch)
        return;
    const QString number = Label1->text();
    ui::documents().openSearch(m_engine.kind().searchWindow, {{QStringLiteral("Label2_0"), number},
                                                             {QStringLiteral("Label2_1"), number},
                                                             {QStringLiteral("SSTab1"), m_engine.kind().searchTab}});
}

void Form10::printLast()
{
    std::optional<qint64> last;
    try {
        last = m_engine.lastMrn();
    } catch (const db::Error& e) {
        ui::error(QString::fromStdString(e.what()));
        return;
    }
    if (!last) {
        ui::info(msg::LastMrnNotFound);
        return;
    }
    // A successful print closes this window, as every print request does.
    if (ui::documents().print)
        ui::documents().print(m_engine.kind().printCommand, {*last}, this);
}

// ---------------------------------------------------------------------------
// Receipt code, purchase order and supplier

void Form10::applyReceiptCodeLocks()
{
    const QString code = Combo7->currentText();
    const bool orderOpen = code == QLatin1String("Vendor") || code == QLatin1String("OLD P.O.");
    const bool typedOrder = code == QLatin1String("OLD P.O.");
    Combo5->setEnabled(orderOpen);
    for (QLineEdit* b : {Text6, Text7, Text34, Text17})
        b->setReadOnly(!typedOrder);
}

void Form10::receiptCodeClicked()
{
    applyReceiptCodeLocks();
    for (QLineEdit* b : {Text6, Text7, Text34, Text17})
        b->clear();
    clearLists();
    clearGrids();
}

void Form10::loadPurchaseOrder()
{
    Text6->clear();
    Text7->clear();
    clearLists();
    clearGrids();
    const QString orderNo = Combo5->currentText().trimmed();
    if (orderNo.isEmpty())
        return;
    receipts::PurchaseOrder po;
    try {
        po = m_engine.purchaseOrder(orderNo, m_receiptEditMode == 1
                                                 ? std::optional<qint64>(val::whole(Text4->text().trimmed()))
                                                 : std::nullopt);
    } catch (const db::Error& e) {
        ui::error(QString::fromStdString(e.what()));
        return;
    }
    if (!po.found)
        return;
    auto fill = [](QLineEdit* box, const QString& v) {
        if (!v.isEmpty())
            box->setText(v);
    };
    fill(Text34, po.orderDate);
    fill(Text6, po.supplierName);
    fill(Text7, po.supplierAddress);
    fill(Text17, po.currency);
    for (const receipts::OrderLine& l : po.lines)
        ListView1->addRow({l.itemCode, l.description, l.qty, l.unitPrice, l.amount, l.needByDate, l.uom});
    for (const receipts::ReceivedLine& l : po.received)
        ListView2->addRow({l.itemCode, l.qty, l.description});
}

void Form10::supplierClicked()
{
    Text7->clear();
    Text6->clear();
    try {
        if (const auto s = m_engine.supplier(Combo3->currentText())) {
            Text6->setText(s->first);
            Text7->setText(s->second);
        }
    } catch (const db::Error& e) {
        ui::error(QString::fromStdString(e.what()));
    }
}

// ---------------------------------------------------------------------------
// Item grid

QWidget* Form10::chooseEditor(int row, int col)
{
    try {
        switch (col) {
        case ColCode: {
            const QSignalBlocker block(Combo6);
            Combo6->clear();
            Combo6->addItems(m_engine.itemCodes());
            Combo6->setCurrentIndex(-1);
            Combo6->setEditText(QString());
            return Combo6;
        }
        case ColDescription: {
            const QSignalBlocker block(Combo10);
            Combo10->clear();
            for (const auto& [description, uom] : m_engine.descriptions(MSFlexGrid1->text(row, ColCode)))
                Combo10->addItem(description + QStringLiteral(" - ") + uom,
                                 QStringList{description, uom});
            Combo10->setCurrentIndex(-1);
            Combo10->setEditText(QString());
            return Combo10;
        }
        case ColQty:
        case ColUnitPrice:
        case ColUom:
            return Text5;
        default:
            return nullptr;
        }
    } catch (const db::Error& e) {
        ui::error(QString::fromStdString(e.what()));
        return nullptr;
    }
}

void Form10::descriptionCommitted(int row, const QString& text)
{
    // A description chosen from the list brings its unit; typed text is split at "-".
    const int entry = Combo10->findText(text, Qt::MatchExactly);
    if (entry >= 0) {
        const QStringList parts = Combo10->itemData(entry).toStringList();
        MSFlexGrid1->setText(row, ColDescription, parts.value(0));
        MSFlexGrid1->setText(row, ColUom, parts.value(1));
        return;
    }
    const QStringList pieces = text.split(QLatin1Char('-'));
    MSFlexGrid1->setText(row, ColDescription, pieces.value(0));
    if (pieces.size() > 1)
        MSFlexGrid1->setText(row, ColUom, pieces.at(1));
}

void Form10::computeValue()
{
    const int row = MSFlexGrid1->row();
    if (row < 1)
        return;
    const double value = val::number(MSFlexGrid1->text(row, ColQty)) * val::number(MSFlexGrid1->text(row, ColUnitPrice));
    MSFlexGrid1->setText(row, ColValue, val::format00(value));
}

void Form10::copyOrderLine()
{
    if (ListView1->count() == 0)
        return;
    const int selected = ListView1->selectedRow();
    if (selected < 0)
        return;
    const QString code = ListView1->text(selected, 0);
    const QString description = ListView1->text(selected, 1);
    const QString qty = ListView1->text(selected, 2);
    const QString listedPrice = ListView1->text(selected, 3);
    const QString amount = ListView1->text(selected, 4);
    const QString uom = ListView1->text(selected, 6);

    int lastEmpty = -1;
    for (int r = 1; r < MSFlexGrid1->rows(); ++r) {
        const QString rowCode = MSFlexGrid1->text(r, ColCode).trimmed();
        const QString rowDescription = MSFlexGrid1->text(r, ColDescription).trimmed();
        if (rowCode.isEmpty())
            lastEmpty = r;
        else if (rowCode == code.trimmed() && !rowDescription.isEmpty()
                 && rowDescription == description.trimmed()) {
            ui::info(msg::AlreadySelected);
            return;
        }
    }

    QString unitPrice;
    QString value = amount;
    if (Text17->text().trimmed() == QLatin1String("$")) {
        const QString rate = ui::inputBox(msg::ExchangeRate);
        unitPrice = receipts::convertedUnitPrice(listedPrice, rate);
        // The listed amount is in the order's currency: a converted line is valued
        // at its converted unit price.
        if (!rate.trimmed().isEmpty())
            value = val::format00(val::number(qty) * val::number(unitPrice));
    } else {
        unitPrice = receipts::convertedUnitPrice(listedPrice, QString());
    }

    MSFlexGrid1->setRows(MSFlexGrid1->rows() + 1);
    const int target = lastEmpty > 0 ? lastEmpty : MSFlexGrid1->rows() - 1;
    MSFlexGrid1->setText(target, ColCode, code);
    MSFlexGrid1->setText(target, ColDescription, description);
    MSFlexGrid1->setText(target, ColQty, qty);
    MSFlexGrid1->setText(target, ColUnitPrice, unitPrice);
    MSFlexGrid1->setText(target, ColValue, value);
    MSFlexGrid1->setText(target, ColUom, uom);
}

std::vector<ReceiptLine> Form10::readLines() const
{
    std::vector<ReceiptLine> lines;
    for (int r = 1; r < MSFlexGrid1->rows(); ++r) {
        ReceiptLine l;
        l.itemCode = MSFlexGrid1->text(r, ColCode);
        l.description = MSFlexGrid1->text(r, ColDescription);
        l.qty = MSFlexGrid1->text(r, ColQty);
        l.unitPrice = MSFlexGrid1->text(r, ColUnitPrice);
        l.value = MSFlexGrid1->text(r, ColValue);
        l.newPrice = MSFlexGrid1->text(r, ColNewPrice);
        l.amount = MSFlexGrid1->text(r, ColAmount);
        l.uom = MSFlexGrid1->text(r, ColUom);
        lines.push_back(l);
    }
    return lines;
}

void Form10::writeLine(ui::FlexGrid* grid, int row, const ReceiptLine& l)
{
    const QString cells[] = {l.itemCode, l.description, l.qty, l.unitPrice, l.value, l.newPrice, l.amount, l.uom};
    for (int c = 0; c < 8; ++c)
        grid->setText(row, c, cells[c]);
}

void Form10::distributeDuties()
{
    std::vector<ReceiptLine> lines = readLines();
    const receipts::ReceiptTotals totals = receipts::distributeDuties(
        {Text9->text(), Text20->text(), Text14->text(), Text12->text(), Text13->text(), Text15->text()}, lines);
    Text26->setText(totals.totalAmount);
    Text25->setText(totals.totalIncTaxes);
    for (int i = 0; i < int(lines.size()); ++i) {
        MSFlexGrid1->setText(i + 1, ColNewPrice, lines[i].newPrice);
        MSFlexGrid1->setText(i + 1, ColAmount, lines[i].amount);
    }
}

// ---------------------------------------------------------------------------
// Saves

receipts::ReceiptHeader Form10::readHeader() const
{
    receipts::ReceiptHeader h;
    for (const auto& [column, box] : m_headerBoxes)
        h[column] = textOf(box);
    // The origin is set by the main window after the window was built.
    h.origin = Label28->text().trimmed();
    return h;
}

void Form10::showRefusal(const receipts::Refusal& refusal)
{
    ui::messages().message(refusal.text, refusal.icon, ui::Buttons::Ok, ui::kTitle);
    if (refusal.line >= 0 && refusal.line + 1 < MSFlexGrid1->rows())
        MSFlexGrid1->setCurrent(refusal.line + 1, ColCode);
}

void Form10::saveNew()
{
    m_editing->commitPending();
    receipts::SaveOutcome out;
    try {
        out = m_engine.saveNew(readHeader(), readLines());
    } catch (const db::Error& e) {
        ui::error(msg::NotSaved + QLatin1Char('\n') + QString::fromStdString(e.what()));
        return;
    }
    if (!out.saved) {
        showRefusal(*out.refusal);
        return;
    }
    returnToIdle();
}

void Form10::saveEdit()
{
    m_editing->commitPending();
    if (!m_loaded) {
        ui::info(msg::NotLoaded);
        return;
    }
    receipts::SaveOutcome out;
    try {
        out = m_engine.update(*m_loaded, readHeader(), readLines());
    } catch (const db::Error& e) {
        ui::error(msg::NotSaved + QLatin1Char('\n') + QString::fromStdString(e.what()));
        return;
    }
    if (!out.saved) {
        showRefusal(*out.refusal);
        return;
    }
    returnToIdle();
}

// ---------------------------------------------------------------------------
// Look-ups

void Form10::lookUp(LookupKey key, QLineEdit* box)
{
    const receipts::LookupTexts texts = receipts::lookupTexts(key);
    if (box->text().isEmpty()) {
        ui::warning(texts.emptyKey);
        return;
    }
    std::optional<receipts::StoredReceipt> found;
    try {
        found = m_engine.find(key, box->text());
    } catch (const db::Error& e) {
        ui::error(QString::fromStdString(e.what()));
        return;
    }
    if (!found) {
        ui::error(texts.notFound);
        return;
    }
    showStoredReceipt(*found);
}

// The lines go into the item grid from the first row down, each adding a row at the
// bottom. The lines and lots as loaded stay in the window's loaded receipt.
void Form10::fillLoadedGrids(const receipts::StoredReceipt& found)
{
    const int lines = int(found.lines.size());
    MSFlexGrid1->setRows(MSFlexGrid1->rows() + lines);
    for (int i = 0; i < lines; ++i)
        writeLine(MSFlexGrid1, i + 1, found.lines[i]);
}

void Form10::showStoredReceipt(const receipts::StoredReceipt& found)
{
    // A second look-up replaces the first whole: nothing of the earlier receipt stays
    // in a box to be written into this one.
    m_editing->cancel();
    clearTextBoxes();
    clearGrids();
    const auto& h = found.header;

    if (h.contains(QStringLiteral("received_code"))) {
        chooseQuietly(Combo7, h.value(QStringLiteral("received_code")));
        applyReceiptCodeLocks();
    }
    Text4->setText(h.value(QStringLiteral("mrnno")));
    {
        const QSignalBlocker block(Combo5);
        Combo5->setEditText(h.value(QStringLiteral("order_no")));
    }
    loadPurchaseOrder();

    for (const auto& [column, box] : m_headerBoxes) {
        if (auto* line = qobject_cast<QLineEdit*>(box)) {
            if (h.contains(column))
                line->setText(h.value(column));
        }
    }
    // The supplier list shows the stored supplier when it holds the name; otherwise
    // it keeps what it showed. The stored name itself is in Text6.
    if (h.contains(QStringLiteral("supplier_name")) && Combo3->findText(h.value(QStringLiteral("supplier_name"))) >= 0)
        chooseQuietly(Combo3, h.value(QStringLiteral("supplier_name")));
    if (h.contains(QStringLiteral("phase")))
        chooseQuietly(Combo1, h.value(QStringLiteral("phase")));
    Label25->setText(h.value(QStringLiteral("geno")));

    fillLoadedGrids(found);
    m_loaded = found;
    // The update rewrites the receipt that was found, so its numbers stay as loaded.
    Text2->setReadOnly(true);
    Text4->setReadOnly(true);
}
