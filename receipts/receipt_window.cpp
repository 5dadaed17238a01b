#include "receipts/receipt_window.h"

#include "data/sql.h"
#include "data/values.h"
#include "receipts/duty_spreading.h"
#include "ui/flexgrid.h"
#include "ui/grid_editing.h"
#include "ui/listview.h"
#include "ui/messages.h"
#include "ui/refusal.h"
#include "ui/shell.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QHeaderView>
#include <QTreeWidgetItem>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <cmath>

namespace receipts {
namespace {

QString textOf(const QWidget* w)
{
    if (auto* le = qobject_cast<const QLineEdit*>(w))
        return le->text();
    if (auto* cb = qobject_cast<const QComboBox*>(w))
        return cb->currentText();
    return {};
}

// Selects an entry of a list-only combo box without running its click reaction;
// -1 (no selection) when the list does not hold the text.
void chooseQuietly(QComboBox* box, const QString& text)
{
    const QSignalBlocker block(box);
    box->setCurrentIndex(box->findText(text));
}

// A printer, so that the print-last button cannot be taken for Save.
QIcon printerIcon()
{
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 40), 1.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 3, 14, 10));           // paper going in
    p.setBrush(QColor(120, 120, 130));
    p.drawRoundedRect(QRectF(3, 12, 26, 12), 2, 2);   // body
    p.setBrush(Qt::white);
    p.drawRect(QRectF(8, 20, 16, 9));           // printed sheet
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.drawLine(QPointF(11, 23.5), QPointF(21, 23.5));
    p.drawLine(QPointF(11, 26.5), QPointF(19, 26.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 200, 60));
    p.drawEllipse(QPointF(25, 16), 1.5, 1.5);
    return QIcon(pm);
}

// A button keeps its place in its strip while it is hidden, so that no other button
// moves into it.
void keepPlace(QWidget* w)
{
    QSizePolicy sp = w->sizePolicy();
    sp.setRetainSizeWhenHidden(true);
    w->setSizePolicy(sp);
}

} // namespace

ReceiptWindow::ReceiptWindow(const ReceiptWindowKind& kind, QWidget* parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_engine(*kind.storage)
{
    setAttribute(Qt::WA_DeleteOnClose);
}

ReceiptWindow::~ReceiptWindow() = default;

void ReceiptWindow::setVariant(const ui::WindowVariant& variant)
{
    if (const auto* origin = std::get_if<ui::Origin>(&variant)) {
        m_originValue = *origin;
        if (m_origin)
            m_origin->setText(ui::originText(*origin));
    }
}

template <class T>
T* ReceiptWindow::control(const QString& name) const
{
    if (name.isEmpty())
        return nullptr;
    T* c = findChild<T*>(name);
    if (!c)
        qFatal("%s: no control %s", qPrintable(objectName()), qPrintable(name));
    return c;
}

void ReceiptWindow::setUpReceiptWindow()
{
    const ReceiptControls& n = m_kind.controls;
    m_addNew = control<QToolButton>(n.addNew);
    m_edit = control<QToolButton>(n.edit);
    m_cancelNew = control<QToolButton>(n.cancelNew);
    m_cancelEdit = control<QToolButton>(n.cancelEdit);
    m_saveNew = control<QToolButton>(n.saveNew);
    m_saveEdit = control<QToolButton>(n.saveEdit);
    m_find = control<QToolButton>(n.find);
    m_printLast = control<QToolButton>(n.printLast);
    m_close = control<QToolButton>(n.close);
    m_frame = control<QFrame>(n.frame);
    m_numberLabel = control<QLabel>(n.numberLabel);
    m_loadedGeno = control<QLabel>(n.loadedGeno);
    m_origin = control<QLabel>(n.origin);
    m_sno = control<QLineEdit>(n.sno);
    m_mrnno = control<QLineEdit>(n.mrnno);
    m_receiptCode = control<QComboBox>(n.receiptCode);
    m_orderNo = control<QComboBox>(n.orderNo);
    m_supplierList = control<QComboBox>(n.supplierList);
    m_phase = control<QComboBox>(n.phase);
    m_supplierName = control<QLineEdit>(n.supplierName);
    m_supplierAddress = control<QLineEdit>(n.supplierAddress);
    m_orderDate = control<QLineEdit>(n.orderDate);
    m_currency = control<QLineEdit>(n.currency);
    m_totalAmount = control<QLineEdit>(n.totalAmount);
    m_totalIncTaxes = control<QLineEdit>(n.totalIncTaxes);
    m_orderLines = control<ui::ListView>(n.orderLines);
    m_received = control<ui::ListView>(n.received);
    m_grid = control<ui::FlexGrid>(n.grid);
    m_codeEditor = control<QComboBox>(n.codeEditor);
    m_descriptionEditor = control<QComboBox>(n.descriptionEditor);
    m_textEditor = control<QLineEdit>(n.textEditor);
    m_siteEditor = control<QComboBox>(n.siteEditor);
    m_statusEditor = control<QComboBox>(n.statusEditor);
    m_siteList = control<QComboBox>(n.siteList);
    m_siteAddress = control<QComboBox>(n.siteAddress);
    for (const auto& [column, name] : n.headerBoxes)
        m_headerBoxes.emplace_back(column, control<QWidget>(name));
    for (const auto& [name, key] : n.keyBoxes)
        m_keyBoxes.emplace_back(control<QLineEdit>(name), key);

    // Picture buttons; each keeps its place when others of its strip hide.
    const std::pair<QToolButton*, QStyle::StandardPixmap> icons[] = {
        {m_addNew, QStyle::SP_FileIcon},           {m_edit, QStyle::SP_FileDialogDetailedView},
        {m_find, QStyle::SP_FileDialogContentsView}, {m_close, QStyle::SP_DialogCloseButton},
        {m_cancelNew, QStyle::SP_DialogCancelButton}, {m_cancelEdit, QStyle::SP_DialogCancelButton},
        {m_saveNew, QStyle::SP_DialogApplyButton},  {m_saveEdit, QStyle::SP_DialogApplyButton}};
    for (const auto& [button, icon] : icons) {
        button->setIcon(style()->standardIcon(icon));
        keepPlace(button);
    }
    m_printLast->setIcon(printerIcon());
    keepPlace(m_printLast);
    for (QWidget* e : {static_cast<QWidget*>(m_codeEditor), static_cast<QWidget*>(m_descriptionEditor),
                       static_cast<QWidget*>(m_textEditor), static_cast<QWidget*>(m_siteEditor),
                       static_cast<QWidget*>(m_statusEditor)})
        if (e)
            e->hide();
    for (QLabel* hidden : {m_loadedGeno, m_origin})
        if (hidden)
            hidden->hide();
    m_grid->setCols(int(m_kind.columns.size()));
    for (int c = 0; c < int(m_kind.columns.size()); ++c)
        m_grid->setColumnHidden(c, m_kind.columns[c].share <= 0);

    connectControls();

    // Load of the window.
    m_receiptEditMode = 0;
    if (m_orderLines)
        m_orderLines->setColumns({QStringLiteral("ITEM CODE"), QStringLiteral("DESCRIPTION"), QStringLiteral("QTY."),
                                  QStringLiteral("UNIT PRICE"), QStringLiteral("AMOUNT"),
                                  QStringLiteral("NEED_BY_DATE"), QStringLiteral("UOM")});
    if (m_received)
        m_received->setColumns({QStringLiteral("ITEM CODE"), QStringLiteral("RECEIVED QTY."),
                                QStringLiteral("ITEM DESCRIPTION")});
    initItemGrid();
    ui::guarded([&] {
        if (m_orderNo && m_kind.orderPick) {
            const QSignalBlocker blockOrders(m_orderNo);
            m_orderNo->addItems(m_engine.orderNumbers());
            m_orderNo->setCurrentIndex(-1);
            m_orderNo->setEditText(QString());
        }
        if (m_supplierList) {
            const QSignalBlocker blockSuppliers(m_supplierList);
            m_supplierList->addItems(m_engine.supplierNames());
            m_supplierList->setCurrentIndex(-1);
        }
    });
    m_frame->setEnabled(false);
    if (m_receiptCode)
        m_receiptCode->setCurrentIndex(1);   // "Stock Transfer", which runs the receipt-code rule
    if (m_phase)
        m_phase->setCurrentIndex(m_phase->findText(m_kind.defaultPhase));
    setMode(Mode::Idle);
    m_sno->setReadOnly(true);
    m_mrnno->setReadOnly(true);
}

void ReceiptWindow::connectControls()
{
    connect(m_addNew, &QToolButton::clicked, this, &ReceiptWindow::addNew);
    connect(m_edit, &QToolButton::clicked, this, &ReceiptWindow::edit);
    connect(m_cancelNew, &QToolButton::clicked, this, &ReceiptWindow::cancelNew);
    connect(m_cancelEdit, &QToolButton::clicked, this, &ReceiptWindow::cancelEdit);
    connect(m_find, &QToolButton::clicked, this, &ReceiptWindow::find);
    connect(m_printLast, &QToolButton::clicked, this, &ReceiptWindow::printLast);
    connect(m_close, &QToolButton::clicked, this, &QWidget::close);
    connect(m_saveNew, &QToolButton::clicked, this, &ReceiptWindow::saveNew);
    connect(m_saveEdit, &QToolButton::clicked, this, &ReceiptWindow::saveEdit);
    if (m_receiptCode && m_kind.orderPick)
        connect(m_receiptCode, &QComboBox::currentIndexChanged, this, &ReceiptWindow::receiptCodeClicked);
    // A change of the order number, typed or set, loads the order; so does a pick from
    // the list, also of the number already shown (after a save the lists are empty
    // while the box keeps its number). The supplier list likewise.
    if (m_orderNo) {
        connect(m_orderNo, &QComboBox::currentTextChanged, this, &ReceiptWindow::loadPurchaseOrder);
        connect(m_orderNo, &QComboBox::activated, this, &ReceiptWindow::loadPurchaseOrder);
    }
    // A site picked from the list brings its address; a typed one does not.
    if (m_siteList)
        connect(m_siteList, &QComboBox::activated, this, &ReceiptWindow::siteClicked);
    if (m_supplierList) {
        connect(m_supplierList, &QComboBox::currentIndexChanged, this, &ReceiptWindow::supplierClicked);
        connect(m_supplierList, &QComboBox::activated, this, &ReceiptWindow::supplierClicked);
    }
    if (m_orderLines)
        connect(m_orderLines, &ui::ListView::rowDoubleClicked, this, &ReceiptWindow::copyOrderLine);

    m_editing = new ui::GridEditing(m_grid);
    m_editing->chooseEditor = [this](int row, int col) { return chooseEditor(row, col); };
    m_editing->emptyChangesNothing = [this](QWidget* editor) {
        return editor == m_descriptionEditor && m_kind.descriptionBringsUnit;
    };
    m_editing->afterCommit = [this](int row, int col, const QString& text) {
        if (col == columnOf(LineField::Description) && m_kind.descriptionBringsUnit)
            descriptionCommitted(row, text);
        if (col == columnOf(LineField::Status))
            m_lastStatus = text;
        if (col == columnOf(LineField::Qty) || col == columnOf(LineField::UnitPrice))
            valueFollows(row);
    };
    connect(m_grid, &ui::FlexGrid::cellClicked, this, [this] {
        if (m_grid->col() == columnOf(LineField::Value))
            computeValue();
    });
    connect(m_grid, &ui::FlexGrid::keyPressed, this, [this](int key) {
        if (key == Qt::Key_Return && m_grid->col() == columnOf(LineField::Value))
            computeValue();
    });
    connect(m_grid, &ui::FlexGrid::mouseDown, this, [this](Qt::MouseButton b, const QPoint& pos) {
        if (b == Qt::RightButton)
            ui::popups().popGrid(m_kind.rowMenu, m_grid, pos);
    });

    for (const auto& key : m_keyBoxes)
        key.first->installEventFilter(this);
    if (m_totalAmount)
        m_totalAmount->installEventFilter(this);
    for (QComboBox* e : {m_codeEditor, m_descriptionEditor, m_siteEditor, m_statusEditor})
        if (e)
            e->installEventFilter(this);
    if (m_supplierList)
        m_supplierList->installEventFilter(this);
    if (m_orderNo) {
        m_orderNo->installEventFilter(this);
        m_orderNo->lineEdit()->installEventFilter(this);
    }
}

bool ReceiptWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (enter && m_orderNo && (watched == m_orderNo || watched == m_orderNo->lineEdit()))
            return true;   // Enter picks nothing: the order shown stays loaded as it is
        // The look-ups serve add mode too: the clerk can check there whether a G.E. No.
        // or an invoice has been received already.
        if (enter && m_mode != Mode::Idle)
            for (const auto& [box, lookupKey] : m_keyBoxes)
                if (watched == box)
                    lookUp(lookupKey, box);
    } else if (m_supplierList && watched == m_supplierList
               && (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress)) {
        refreshSuppliers();
    } else if (event->type() == QEvent::FocusIn && m_totalAmount && watched == m_totalAmount) {
        distributeDuties();
    } else if (event->type() == QEvent::FocusOut
               && (watched == m_codeEditor || watched == m_descriptionEditor
                   || (m_siteEditor && watched == m_siteEditor) || (m_statusEditor && watched == m_statusEditor))) {
        // An open list editor hands the focus straight back to the grid and stays open
        // until Enter or a move to another cell commits it.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
            QPointer<QWidget> editor = static_cast<QWidget*>(watched);
            QTimer::singleShot(0, this, [this, editor] {
                if (editor && editor->isVisible() && m_frame->isEnabled())
                    m_grid->setFocus();
            });
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ReceiptWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The order lines share their list's width in sevenths, the received lines in thirds;
    // no column is narrower than its heading.
    for (ui::ListView* list : {m_orderLines, m_received}) {
        if (!list)
            continue;
        const int columns = list->columnCount();
        for (int c = 0; columns > 0 && c < columns; ++c) {
            const int heading = list->header()->fontMetrics().horizontalAdvance(list->headerItem()->text(c)) + 16;
            list->setColumnWidth(c, std::max(heading, list->viewport()->width() / columns));
        }
    }
    initItemGrid();
}

int ReceiptWindow::columnOf(LineField field) const
{
    for (int c = 0; c < int(m_kind.columns.size()); ++c)
        if (m_kind.columns[c].field == field)
            return c;
    return -1;
}

void ReceiptWindow::initItemGrid()
{
    if (!m_grid)
        return;
    double shares = 0;
    for (const GridColumn& c : m_kind.columns)
        shares += c.share;
    const double width = std::max(m_grid->viewport()->width() - 2, 100);
    // Each column takes its share of the width, but never less than its heading needs
    // in the grid's bold heading font; the columns with room to spare give it up.
    QFont bold = m_grid->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    QStringList headings;
    std::vector<double> widths, needs;
    double missing = 0, spare = 0;
    for (const GridColumn& c : m_kind.columns) {
        headings << c.heading;
        const double w = width * c.share / shares;
        const double need = c.share > 0 ? metrics.horizontalAdvance(c.heading) + 12 : 0;
        widths.push_back(w);
        needs.push_back(need);
        if (w < need)
            missing += need - w;
        else
            spare += w - need;
    }
    QList<int> pixels;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        double w = widths[i];
        if (w < needs[i])
            w = needs[i];
        else if (spare > 0)
            w -= (w - needs[i]) * std::min(1.0, missing / spare);
        pixels << int(std::floor(w));
    }
    m_grid->setHeadings(headings, pixels);
}

void ReceiptWindow::clearTextBoxes()
{
    for (QLineEdit* box : findChildren<QLineEdit*>())
        if (!qobject_cast<QComboBox*>(box->parentWidget()))
            box->clear();
}

void ReceiptWindow::clearLists()
{
    for (ui::ListView* list : {m_orderLines, m_received})
        if (list)
            list->clearRows();
}

void ReceiptWindow::clearSite()
{
    for (QComboBox* box : {m_siteList, m_siteAddress})
        if (box)
            box->setEditText(QString());
}

void ReceiptWindow::clearGrid()
{
    // An emptied grid holds one empty line: lines copied or typed next start at the top.
    m_grid->clearCells();
    m_grid->setRows(2);
    initItemGrid();
}

void ReceiptWindow::setMode(Mode mode)
{
    m_mode = mode;
    m_frame->setEnabled(mode != Mode::Idle);
    m_addNew->setVisible(mode == Mode::Idle);
    m_edit->setEnabled(mode != Mode::Edit);
    m_cancelNew->setVisible(mode == Mode::Add);
    m_cancelEdit->setVisible(mode == Mode::Edit);
    m_saveNew->setVisible(mode != Mode::Edit);
    m_saveNew->setEnabled(mode == Mode::Add);
    m_saveEdit->setVisible(mode == Mode::Edit);
    m_saveEdit->setEnabled(mode == Mode::Edit);
}

void ReceiptWindow::returnToIdle()
{
    m_loaded.reset();
    m_editing->cancel();
    clearTextBoxes();
    clearLists();
    clearGrid();
    clearSite();
    setMode(Mode::Idle);
    if (m_receiptCode)
        m_receiptCode->setEnabled(true);
}

// ---------------------------------------------------------------------------
// Modes and numbering

void ReceiptWindow::addNew()
{
    m_receiptEditMode = 0;
    m_loaded.reset();
    clearTextBoxes();
    clearLists();
    clearGrid();
    ui::guarded([&] {
        const auto next = m_engine.proposeNumbers();
        m_sno->setReadOnly(next.sno.has_value());
        if (next.sno)
            m_sno->setText(QString::number(*next.sno));
        m_mrnno->setReadOnly(next.mrnno.has_value());
        if (next.mrnno)
            m_mrnno->setText(QString::number(*next.mrnno));
    });
    // A G.E. No. box locked by an earlier look-up opens again for the new receipt.
    for (const auto& [box, key] : m_keyBoxes)
        if (key == LookupKey::GeNo)
            box->setReadOnly(false);
    fillSiteList();
    setMode(Mode::Add);
}

void ReceiptWindow::edit()
{
    m_receiptEditMode = 1;
    m_loaded.reset();
    m_editing->cancel();
    setMode(Mode::Edit);
    clearTextBoxes();
    clearLists();
    clearGrid();
    if (m_receiptCode)
        m_receiptCode->setEnabled(false);
    m_sno->setReadOnly(false);
    m_mrnno->setReadOnly(false);
    for (const auto& [box, key] : m_keyBoxes)
        box->setReadOnly(false);
    if (m_loadedGeno)
        m_loadedGeno->clear();
}

void ReceiptWindow::cancelNew()
{
    returnToIdle();
    if (m_orderNo && m_kind.orderPick)
        m_orderNo->setEditText(QString());
}

void ReceiptWindow::cancelEdit()
{
    m_editing->cancel();
    m_grid->setRows(2);
    returnToIdle();
    m_sno->setReadOnly(true);
    m_mrnno->setReadOnly(true);
    if (m_orderNo && m_kind.orderPick)
        m_orderNo->setEditText(QString());
}

void ReceiptWindow::find()
{
    if (!ui::documents().openSearch)
        return;
    ui::documents().openSearch(
        {m_engine.kind().searchWindow, m_engine.kind().searchStock, std::nullopt, m_numberLabel->text()});
}

void ReceiptWindow::printLast()
{
    // A print closes this window: a receipt being entered is dropped only when the
    // clerk says so.
    if (m_mode != Mode::Idle && !ui::askYesNo(msg::DropEntry, ui::Icon::Question))
        return;
    std::optional<qint64> last;
    if (!ui::guarded([&] { last = m_engine.lastMrn(); }))
        return;
    if (!last) {
        ui::info(m_engine.kind().lastNotFound);
        return;
    }
    if (ui::documents().print)
        ui::documents().print(m_engine.kind().printCommand, {*last}, this);
}

// ---------------------------------------------------------------------------
// Receipt code, purchase order and supplier

void ReceiptWindow::applyReceiptCodeLocks()
{
    if (!m_kind.orderPick)
        return;
    const QString code = m_receiptCode->currentText();
    const bool orderOpen = code == QLatin1String("Vendor") || code == QLatin1String("OLD P.O.");
    const bool typedOrder = code == QLatin1String("OLD P.O.");
    m_orderNo->setEnabled(orderOpen);
    for (QLineEdit* b : {m_supplierName, m_supplierAddress, m_orderDate, m_currency})
        b->setReadOnly(!typedOrder);
}

void ReceiptWindow::receiptCodeClicked()
{
    applyReceiptCodeLocks();
    for (QLineEdit* b : {m_supplierName, m_supplierAddress, m_orderDate, m_currency})
        b->clear();
    clearLists();
    clearGrid();
}

void ReceiptWindow::loadPurchaseOrder()
{
    for (QLineEdit* b : {m_supplierName, m_supplierAddress})
        if (b)
            b->clear();
    if (!m_kind.orderPick)
        return;   // a typed order number: no order to load
    clearLists();
    clearGrid();
    const QString orderNo = m_orderNo->currentText().trimmed();
    if (orderNo.isEmpty())
        return;
    PurchaseOrder po;
    if (!ui::guarded([&] {
        po = m_engine.purchaseOrder(orderNo, m_receiptEditMode == 1
                                                 ? std::optional<qint64>(val::whole(m_mrnno->text().trimmed()))
                                                 : std::nullopt);
    }))
        return;
    if (!po.found)
        return;
    auto fill = [](QLineEdit* box, const QString& v) {
        if (!v.isEmpty())
            box->setText(v);
    };
    fill(m_orderDate, po.orderDate);
    fill(m_supplierName, po.supplierName);
    fill(m_supplierAddress, po.supplierAddress);
    fill(m_currency, po.currency);
    for (const OrderLine& l : po.lines)
        m_orderLines->addRow({l.itemCode, l.description, l.qty, l.unitPrice, l.amount, l.needByDate, l.uom});
    for (const ReceivedLine& l : po.received)
        m_received->addRow({l.itemCode, l.qty, l.description});
}

void ReceiptWindow::supplierClicked()
{
    m_supplierAddress->clear();
    m_supplierName->clear();
    ui::guarded([&] {
        if (const auto s = m_engine.supplier(m_supplierList->currentText())) {
            m_supplierName->setText(s->first);
            m_supplierAddress->setText(s->second);
        }
    });
}

void ReceiptWindow::refreshSuppliers()
{
    // Read again whenever the clerk turns to the list: a supplier added in the supplier
    // master meanwhile is offered without reopening the window. The pick shown stays.
    const QSignalBlocker block(m_supplierList);
    const QString shown = m_supplierList->currentIndex() >= 0 ? m_supplierList->currentText() : QString();
    try {
        const QStringList names = m_engine.supplierNames();
        m_supplierList->clear();
        m_supplierList->addItems(names);
    } catch (const db::Error&) {
        // The list keeps what it offered: a message here would take the focus and
        // give it back, reading again without end.
        return;
    }
    m_supplierList->setCurrentIndex(shown.isEmpty() ? -1 : m_supplierList->findText(shown));
}

void ReceiptWindow::fillSiteList()
{
    if (!m_siteList)
        return;
    const QSignalBlocker block(m_siteList);
    m_siteList->clear();
    ui::guarded([&] { m_siteList->addItems(m_engine.siteIds()); });
    m_siteList->setCurrentIndex(-1);
    m_siteList->setEditText(QString());
}

void ReceiptWindow::siteClicked()
{
    ui::guarded([&] {
        if (const auto address = m_engine.siteAddress(m_siteList->currentText()))
            m_siteAddress->setEditText(*address);
    });
}

// ---------------------------------------------------------------------------
// Item grid

QWidget* ReceiptWindow::chooseEditor(int row, int col)
{
    if (col < 0 || col >= int(m_kind.columns.size()))
        return nullptr;
    // The cell's editor is still open (a list editor hands the focus back to the grid):
    // Enter takes what it shows, as Enter in the editor does, instead of opening it afresh.
    if (QWidget* open = m_editing->openEditorWidget(); open && open->isVisible() && m_editing->editColumn() == col) {
        m_editing->commitPending(true);
        return nullptr;
    }
    auto fillList = [](QComboBox* box, const QStringList& entries) {
        const QSignalBlocker block(box);
        box->clear();
        box->addItems(entries);
        box->setCurrentIndex(-1);
        box->setEditText(QString());
        return box;
    };
    auto choose = [&]() -> QWidget* {
        switch (m_kind.columns[col].field) {
        case LineField::Code:
            return fillList(m_codeEditor, m_engine.itemCodes());
        case LineField::Description: {
            const QSignalBlocker block(m_descriptionEditor);
            m_descriptionEditor->clear();
            for (const auto& [description, uom] :
                 m_engine.descriptions(m_grid->text(row, columnOf(LineField::Code))))
                m_descriptionEditor->addItem(uom.isEmpty() ? description : description + QStringLiteral(" - ") + uom,
                                             QStringList{description, uom});
            m_descriptionEditor->setCurrentIndex(-1);
            m_descriptionEditor->setEditText(QString());
            return m_descriptionEditor;
        }
        case LineField::Site:
            return m_siteEditor ? fillList(m_siteEditor, m_engine.siteIds()) : nullptr;
        case LineField::Status:
            // It opens on the status chosen last, which Enter writes into this row too.
            chooseQuietly(m_statusEditor, m_lastStatus);
            return m_statusEditor;
        case LineField::Qty:
        case LineField::UnitPrice:
        case LineField::Uom:
        case LineField::Remarks:
            return m_textEditor;
        default:
            return nullptr;
        }
    };
    QWidget* editor = nullptr;
    ui::guarded([&] { editor = choose(); });
    return editor;
}

void ReceiptWindow::descriptionCommitted(int row, const QString& text)
{
    // A description chosen from the list brings its unit. Typed text is a description
    // with its unit after the last " - " when it has one; a "-" inside a description
    // does not cut it.
    const int descriptionCol = columnOf(LineField::Description);
    const int uomCol = columnOf(LineField::Uom);
    const int entry = m_descriptionEditor->findText(text, Qt::MatchExactly);
    if (entry >= 0) {
        const QStringList parts = m_descriptionEditor->itemData(entry).toStringList();
        m_grid->setText(row, descriptionCol, parts.value(0));
        m_grid->setText(row, uomCol, parts.value(1));
        return;
    }
    const int cut = text.lastIndexOf(QStringLiteral(" - "));
    if (cut < 0) {
        m_grid->setText(row, descriptionCol, text);
        return;
    }
    m_grid->setText(row, descriptionCol, text.left(cut).trimmed());
    m_grid->setText(row, uomCol, text.mid(cut + 3).trimmed());
}

void ReceiptWindow::valueFollows(int row)
{
    // A committed quantity or unit price values its row at once; a row without either
    // has no value. Duties already spread are spread again, so that the row's amount,
    // its unit price with duties and the totals follow as well.
    const int valueCol = columnOf(LineField::Value);
    if (valueCol < 0 || row < 1)
        return;
    const QString qty = m_grid->text(row, columnOf(LineField::Qty));
    const QString price = m_grid->text(row, columnOf(LineField::UnitPrice));
    m_grid->setText(row, valueCol,
                    qty.trimmed().isEmpty() && price.trimmed().isEmpty()
                        ? QString()
                        : val::format00(val::typedAmount(qty) * val::typedAmount(price)));
    if (m_totalAmount && !m_totalAmount->text().trimmed().isEmpty())
        distributeDuties();
}

void ReceiptWindow::computeValue()
{
    // The row's own quantity and unit price; a blank one counts 0.
    const int row = m_grid->row();
    if (row < 1)
        return;
    const double value = val::typedAmount(m_grid->text(row, columnOf(LineField::Qty)))
        * val::typedAmount(m_grid->text(row, columnOf(LineField::UnitPrice)));
    m_grid->setText(row, columnOf(LineField::Value), val::format00(value));
}

void ReceiptWindow::copyOrderLine()
{
    if (m_orderLines->count() == 0)
        return;
    const int selected = m_orderLines->selectedRow();
    if (selected < 0)
        return;
    ReceiptLine line;
    line.itemCode = m_orderLines->text(selected, 0);
    line.description = m_orderLines->text(selected, 1);
    line.qty = m_orderLines->text(selected, 2);
    const QString listedPrice = m_orderLines->text(selected, 3);
    line.value = m_orderLines->text(selected, 4);
    line.uom = m_orderLines->text(selected, 6);

    const int codeCol = columnOf(LineField::Code);
    const int descriptionCol = columnOf(LineField::Description);
    int lastEmpty = -1;
    for (int r = 1; r < m_grid->rows(); ++r) {
        const QString rowCode = m_grid->text(r, codeCol).trimmed();
        const QString rowDescription = m_grid->text(r, descriptionCol).trimmed();
        if (rowCode.isEmpty())
            lastEmpty = r;
        else if (rowCode == line.itemCode.trimmed() && !rowDescription.isEmpty()
                 && rowDescription == line.description.trimmed()) {
            ui::info(msg::AlreadySelected);
            return;
        }
    }

    if (m_currency->text().trimmed() == QLatin1String("$")) {
        const QString rate = ui::inputBox(msg::ExchangeRate);
        line.unitPrice = convertedUnitPrice(listedPrice, rate);
        // The listed amount is in the order's currency: a converted line is valued
        // at its converted unit price.
        if (!rate.trimmed().isEmpty())
            line.value = val::format00(val::typedAmount(line.qty) * val::typedAmount(line.unitPrice));
    } else {
        line.unitPrice = convertedUnitPrice(listedPrice, QString());
    }

    m_grid->setRows(m_grid->rows() + 1);
    const int target = lastEmpty > 0 ? lastEmpty : m_grid->rows() - 1;
    // The line's duty cells and site stay as the row had them.
    const std::pair<LineField, QString> cells[] = {
        {LineField::Code, line.itemCode}, {LineField::Description, line.description},
        {LineField::Qty, line.qty},       {LineField::UnitPrice, line.unitPrice},
        {LineField::Value, line.value},   {LineField::Uom, line.uom}};
    for (const auto& [field, text] : cells)
        m_grid->setText(target, columnOf(field), text);
}

std::vector<ReceiptLine> ReceiptWindow::readLines() const
{
    std::vector<ReceiptLine> lines;
    for (int r = 1; r < m_grid->rows(); ++r) {
        ReceiptLine l;
        for (int c = 0; c < int(m_kind.columns.size()); ++c) {
            const QString t = m_grid->text(r, c);
            switch (m_kind.columns[c].field) {
            case LineField::Code: l.itemCode = t; break;
            case LineField::Description: l.description = t; break;
            case LineField::Qty: l.qty = t; break;
            case LineField::UnitPrice: l.unitPrice = t; break;
            case LineField::Value: l.value = t; break;
            case LineField::NewPrice: l.newPrice = t; break;
            case LineField::Amount: l.amount = t; break;
            case LineField::Uom: l.uom = t; break;
            case LineField::Site: l.siteId = t; break;
            case LineField::Remarks: l.remarks = t; break;
            case LineField::Status: l.status = t; break;
            }
        }
        lines.push_back(l);
    }
    return lines;
}

void ReceiptWindow::writeLine(int row, const ReceiptLine& l)
{
    for (int c = 0; c < int(m_kind.columns.size()); ++c) {
        const QString* t = nullptr;
        switch (m_kind.columns[c].field) {
        case LineField::Code: t = &l.itemCode; break;
        case LineField::Description: t = &l.description; break;
        case LineField::Qty: t = &l.qty; break;
        case LineField::UnitPrice: t = &l.unitPrice; break;
        case LineField::Value: t = &l.value; break;
        case LineField::NewPrice: t = &l.newPrice; break;
        case LineField::Amount: t = &l.amount; break;
        case LineField::Uom: t = &l.uom; break;
        case LineField::Site: t = &l.siteId; break;
        case LineField::Remarks: t = &l.remarks; break;
        case LineField::Status: t = &l.status; break;
        }
        m_grid->setText(row, c, *t);
    }
}

void ReceiptWindow::distributeDuties()
{
    if (!m_totalAmount || !m_totalIncTaxes)
        return;
    auto texts = [this](const QStringList& names) {
        QStringList out;
        for (const QString& name : names)
            out << control<QLineEdit>(name)->text();
        return out;
    };
    std::vector<ReceiptLine> lines = readLines();
    const ReceiptTotals totals =
        receipts::distributeDuties(texts(m_kind.spreadDuties), lines, texts(m_kind.totalOnlyDuties));
    m_totalAmount->setText(totals.totalAmount);
    m_totalIncTaxes->setText(totals.totalIncTaxes);
    for (int i = 0; i < int(lines.size()); ++i) {
        m_grid->setText(i + 1, columnOf(LineField::NewPrice), lines[i].newPrice);
        m_grid->setText(i + 1, columnOf(LineField::Amount), lines[i].amount);
    }
}

// ---------------------------------------------------------------------------
// Saves

ReceiptHeader ReceiptWindow::readHeader() const
{
    ReceiptHeader h;
    for (const auto& [column, box] : m_headerBoxes)
        h[column] = textOf(box);
    // A receipt whose code closes the P.O. No. box is received against no order: the
    // number the box still shows from an earlier pick is not stored, or the order would
    // count this material as received against it.
    if (m_kind.orderPick && m_orderNo && !m_orderNo->isEnabledTo(m_frame))
        h[QStringLiteral("order_no")] = QString();
    if (m_origin && m_originValue)
        h.origin = ui::originText(*m_originValue);
    return h;
}

void ReceiptWindow::showRefusal(const Refusal& refusal)
{
    ui::show(refusal);
    if (refusal.row >= 0 && refusal.row + 1 < m_grid->rows())
        m_grid->setCurrent(refusal.row + 1, columnOf(LineField::Code));
}

void ReceiptWindow::saveNew()
{
    m_editing->commitPending();
    finishSave([this] { return m_engine.saveNew(readHeader(), readLines()); });
}

void ReceiptWindow::saveEdit()
{
    m_editing->commitPending();
    if (!m_loaded) {
        ui::info(msg::NotLoaded);
        return;
    }
    finishSave([this] { return m_engine.update(*m_loaded, readHeader(), readLines()); });
}

// Runs a save; a refusal or a failure keeps the window's input, a stored receipt
// returns the window to idle.
void ReceiptWindow::finishSave(const std::function<SaveOutcome()>& save)
{
    SaveOutcome out;
    if (!ui::guardedSave([&] { out = save(); }, msg::NotSaved))
        return;
    if (!out.saved) {
        showRefusal(*out.refusal);
        return;
    }
    returnToIdle();
}

// ---------------------------------------------------------------------------
// Look-ups

void ReceiptWindow::lookUp(LookupKey key, QLineEdit* box)
{
    LookupTexts texts = lookupTexts(key, m_kind.formNoName);
    for (const auto& [k, own] : m_kind.keyTexts)
        if (k == key)
            texts = own;
    if (box->text().isEmpty()) {
        ui::messages().message(texts.emptyKey, texts.emptyIcon, ui::Buttons::Ok, ui::kTitle);
        return;
    }
    std::optional<StoredReceipt> found;
    if (!ui::guarded([&] { found = m_engine.find(key, box->text()); }))
        return;
    if (!found) {
        ui::messages().message(texts.notFound, texts.notFoundIcon, ui::Buttons::Ok, ui::kTitle);
        return;
    }
    showStoredReceipt(*found);
}

void ReceiptWindow::showStoredReceipt(const StoredReceipt& found)
{
    // A second look-up replaces the first whole: nothing of the earlier receipt stays
    // in a box to be written into this one.
    m_editing->cancel();
    clearTextBoxes();
    clearGrid();
    m_grid->setRows(2);
    const auto& h = found.header;

    // The receipt code first, then the order: the order's lists stay loaded, so a
    // "Vendor" receipt found by any key can be checked and saved.
    if (m_receiptCode && h.contains(QStringLiteral("received_code"))) {
        chooseQuietly(m_receiptCode, h.value(QStringLiteral("received_code")));
        applyReceiptCodeLocks();
    }
    m_mrnno->setText(h.value(m_engine.kind().numberColumn));
    if (m_orderNo) {
        {
            const QSignalBlocker block(m_orderNo);
            m_orderNo->setEditText(h.value(QStringLiteral("order_no")));
        }
        loadPurchaseOrder();
    }
    clearSite();

    for (const auto& [column, box] : m_headerBoxes) {
        if (auto* line = qobject_cast<QLineEdit*>(box)) {
            if (h.contains(column))
                line->setText(h.value(column));
        } else if (auto* combo = qobject_cast<QComboBox*>(box);
                   combo && combo->isEditable() && combo != m_orderNo && h.contains(column)) {
            // A typed box (the site and its address): its text, no pick.
            const QSignalBlocker block(combo);
            combo->setEditText(h.value(column));
        }
    }
    // The supplier list shows the stored supplier when it holds the name; otherwise
    // it keeps what it showed. The stored name itself is in its own box.
    if (m_supplierList && h.contains(QStringLiteral("supplier_name"))
        && m_supplierList->findText(h.value(QStringLiteral("supplier_name"))) >= 0)
        chooseQuietly(m_supplierList, h.value(QStringLiteral("supplier_name")));
    // A stored phase the list does not offer leaves the box as it was.
    if (m_phase && h.contains(QStringLiteral("phase")) && m_phase->findText(h.value(QStringLiteral("phase"))) >= 0)
        chooseQuietly(m_phase, h.value(QStringLiteral("phase")));
    if (m_loadedGeno)
        m_loadedGeno->setText(h.value(QStringLiteral("geno")));

    // The lines go into the item grid from the first row down, each adding a row at
    // the bottom. The lines and lots as loaded stay in the window's loaded receipt.
    const int lines = int(found.lines.size());
    m_grid->setRows(m_grid->rows() + lines);
    for (int i = 0; i < lines; ++i)
        writeLine(i + 1, found.lines[i]);
    m_loaded = found;
    // The update rewrites the receipt that was found, so its numbers stay as loaded.
    m_sno->setReadOnly(true);
    m_mrnno->setReadOnly(true);
    // A kind whose update keeps the stored G.E. No. shows it locked as well.
    if (m_mode == Mode::Edit && !m_engine.kind().updateRewritesGateEntry)
        for (const auto& [box, key] : m_keyBoxes)
            if (key == LookupKey::GeNo)
                box->setReadOnly(true);
}

} // namespace receipts
