#include "receipts/receipt_window.h"

#include "data/exact.h"
#include "data/sql.h"
#include "data/values.h"
#include "receipts/duty_spreading.h"
#include "ui/choices.h"
#include "ui/clerk_moves.h"
#include "ui/datebox.h"
#include "ui/flexgrid.h"
#include "ui/grid_editing.h"
#include "ui/line_model.h"
#include "ui/list_boxes.h"
#include "ui/listview.h"
#include "ui/messages.h"
#include "ui/refusal.h"
#include "ui/shell.h"
#include "ui/teardown.h"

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
    p.drawRect(QRectF(9, 3, 14, 10)); // paper going in
    p.setBrush(QColor(120, 120, 130));
    p.drawRoundedRect(QRectF(3, 12, 26, 12), 2, 2); // body
    p.setBrush(Qt::white);
    p.drawRect(QRectF(8, 20, 16, 9)); // printed sheet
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

ReceiptWindow::~ReceiptWindow()
{
    ui::silenceForTeardown(this);
}

void ReceiptWindow::setVariant(const ui::WindowVariant& variant)
{
    if (const auto* origin = std::get_if<ui::Origin>(&variant)) {
        m_originValue = *origin;
        if (c.origin)
            c.origin->setText(ui::originText(*origin));
    }
}

void ReceiptWindow::setUpReceiptWindow(const ReceiptControls& controls)
{
    c = controls;

    // Picture buttons; each keeps its place when others of its strip hide.
    const std::pair<QToolButton*, QStyle::StandardPixmap> icons[] = {{c.addNew, QStyle::SP_FileIcon},
                                                                     {c.edit, QStyle::SP_FileDialogDetailedView},
                                                                     {c.find, QStyle::SP_FileDialogContentsView},
                                                                     {c.close, QStyle::SP_DialogCloseButton},
                                                                     {c.cancelNew, QStyle::SP_DialogCancelButton},
                                                                     {c.cancelEdit, QStyle::SP_DialogCancelButton},
                                                                     {c.saveNew, QStyle::SP_DialogApplyButton},
                                                                     {c.saveEdit, QStyle::SP_DialogApplyButton}};
    for (const auto& [button, icon] : icons) {
        button->setIcon(style()->standardIcon(icon));
        keepPlace(button);
    }
    c.printLast->setIcon(printerIcon());
    keepPlace(c.printLast);
    ui::markDropsEntry({c.cancelNew, c.cancelEdit, c.close});
    for (QWidget* e : {static_cast<QWidget*>(c.codeEditor), static_cast<QWidget*>(c.descriptionEditor),
                       static_cast<QWidget*>(c.textEditor), static_cast<QWidget*>(c.siteEditor),
                       static_cast<QWidget*>(c.statusEditor)})
        if (e)
            e->hide();
    for (QLabel* hidden : {c.loadedGeno, c.origin})
        if (hidden)
            hidden->hide();
    m_lines = new ReceiptLineModel;
    QList<ColumnRole> roles;
    for (const GridColumn& column : m_kind.columns)
        roles << column.field;
    m_lines->setColumns(roles);
    c.grid->setLineModel(m_lines);

    connectControls();

    // Load of the window.
    if (c.orderLines)
        c.orderLines->setColumns({QStringLiteral("ITEM CODE"), QStringLiteral("DESCRIPTION"), QStringLiteral("QTY."),
                                  QStringLiteral("UNIT PRICE"), QStringLiteral("AMOUNT"),
                                  QStringLiteral("NEED_BY_DATE"), QStringLiteral("UOM")});
    if (c.received)
        c.received->setColumns(
            {QStringLiteral("ITEM CODE"), QStringLiteral("RECEIVED QTY."), QStringLiteral("ITEM DESCRIPTION")});
    initItemGrid();
    ui::guarded([&] {
        if (c.orderNo && m_kind.orderPick) {
            const QSignalBlocker blockOrders(c.orderNo);
            c.orderNo->addItems(m_engine.orderNumbers());
            c.orderNo->setCurrentIndex(-1);
            c.orderNo->setEditText(QString());
        }
        if (c.supplierList) {
            const QSignalBlocker blockSuppliers(c.supplierList);
            c.supplierList->addItems(m_engine.supplierNames());
            c.supplierList->setCurrentIndex(-1);
        }
    });
    c.frame->setEnabled(false);
    if (c.receiptCode)
        c.receiptCode->setCurrentIndex(1); // "Stock Transfer", which runs the receipt-code rule
    if (c.phase)
        c.phase->setCurrentIndex(c.phase->findText(m_kind.defaultPhase));
    setMode(Mode::Idle);
    c.sno->setReadOnly(true);
    c.mrnno->setReadOnly(true);
}

void ReceiptWindow::connectControls()
{
    connect(c.addNew, &QToolButton::clicked, this, &ReceiptWindow::addNew);
    connect(c.edit, &QToolButton::clicked, this, &ReceiptWindow::edit);
    connect(c.cancelNew, &QToolButton::clicked, this, &ReceiptWindow::cancelNew);
    connect(c.cancelEdit, &QToolButton::clicked, this, &ReceiptWindow::cancelEdit);
    connect(c.find, &QToolButton::clicked, this, &ReceiptWindow::find);
    connect(c.printLast, &QToolButton::clicked, this, &ReceiptWindow::printLast);
    connect(c.close, &QToolButton::clicked, this, &QWidget::close);
    connect(c.saveNew, &QToolButton::clicked, this, &ReceiptWindow::saveNew);
    connect(c.saveEdit, &QToolButton::clicked, this, &ReceiptWindow::saveEdit);
    if (c.receiptCode && m_kind.orderPick)
        connect(c.receiptCode, &QComboBox::currentIndexChanged, this, &ReceiptWindow::applyReceiptCode);
    // A change of the order number, typed or set, loads the order; so does a pick from
    // the list, also of the number already shown (after a save the lists are empty
    // while the box keeps its number). The supplier list likewise.
    if (c.orderNo) {
        connect(c.orderNo, &QComboBox::currentTextChanged, this, &ReceiptWindow::loadPurchaseOrder);
        connect(c.orderNo, &QComboBox::activated, this, &ReceiptWindow::loadPurchaseOrder);
    }
    // A site picked from the list brings its address; a typed one does not.
    if (c.siteList)
        ui::onListPick(c.siteList, this, [this] { fillSiteAddress(); });
    if (c.supplierList) {
        connect(c.supplierList, &QComboBox::currentIndexChanged, this, &ReceiptWindow::fillSupplier);
        connect(c.supplierList, &QComboBox::activated, this, &ReceiptWindow::fillSupplier);
    }
    if (c.orderLines)
        connect(c.orderLines, &ui::ListView::rowDoubleClicked, this, &ReceiptWindow::copyOrderLine);

    m_editing = new ui::GridEditing(c.grid);
    m_editing->chooseEditor = [this](int row, int col) { return chooseEditor(row, col); };
    m_editing->emptyChangesNothing = [this](QWidget* editor) {
        return editor == c.descriptionEditor && m_kind.descriptionBringsUnit;
    };
    m_editing->afterCommit = [this](int row, int col, const QString& text) {
        if (col == columnOf(ColumnRole::Description) && m_kind.descriptionBringsUnit)
            descriptionCommitted(row, text);
        if (col == columnOf(ColumnRole::Status))
            m_lastStatus = text;
        if (col == columnOf(ColumnRole::Qty) || col == columnOf(ColumnRole::Price))
            valueFollows(row);
    };
    connect(c.grid, &ui::FlexGrid::cellClicked, this, [this] {
        if (c.grid->col() == columnOf(ColumnRole::Value))
            computeValue();
    });
    connect(c.grid, &ui::FlexGrid::keyPressed, this, [this](int key) {
        if (key == Qt::Key_Return && c.grid->col() == columnOf(ColumnRole::Value))
            computeValue();
    });
    connect(c.grid, &ui::FlexGrid::mouseDown, this, [this](Qt::MouseButton b, const QPoint& pos) {
        if (b == Qt::RightButton)
            ui::popups().popGrid(m_kind.rowMenu, c.grid, pos);
    });

    for (const auto& key : c.keyBoxes)
        key.first->installEventFilter(this);
    if (c.totalAmount)
        c.totalAmount->installEventFilter(this);
    // A total the clerk types stays typed until the clerk enters Total Amount again.
    for (const auto& [column, box] : totalBoxes())
        connect(box, &QLineEdit::textEdited, this, [this, column = column] { m_typedTotals.insert(column); });
    for (QComboBox* e : {c.codeEditor, c.descriptionEditor, c.siteEditor, c.statusEditor})
        if (e)
            e->installEventFilter(this);
    if (c.supplierList)
        c.supplierList->installEventFilter(this);
    if (c.orderNo) {
        c.orderNo->installEventFilter(this);
        c.orderNo->lineEdit()->installEventFilter(this);
    }
}

bool ReceiptWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (enter && c.orderNo && (watched == c.orderNo || watched == c.orderNo->lineEdit()))
            return true; // Enter picks nothing: the order shown stays loaded as it is
        if (enter && lookupsActive())
            for (const auto& [box, lookupKey] : c.keyBoxes)
                if (watched == box)
                    lookUp(lookupKey, box);
    } else if (c.supplierList && watched == c.supplierList
               && (ui::clerkMovedIn(watched, event) || event->type() == QEvent::MouseButtonPress)) {
        // Read again as the clerk turns to the list (the press that opens it comes before
        // the list shows); the focus coming back from the open list reads nothing, so the
        // entry being picked there stays the one picked.
        refreshSuppliers();
    } else if (c.totalAmount && watched == c.totalAmount && ui::clerkMovedIn(watched, event)) {
        // Moving into Total Amount spreads the duties afresh, both totals included; the
        // focus coming back to it (from a message, a menu, another window) keeps what the
        // clerk typed there.
        m_typedTotals.clear();
        distributeDuties();
    } else if (event->type() == QEvent::FocusOut
               && (watched == c.codeEditor || watched == c.descriptionEditor
                   || (c.siteEditor && watched == c.siteEditor) || (c.statusEditor && watched == c.statusEditor))) {
        // An open list editor the clerk leaves for another control hands the focus straight
        // back to the grid and stays open until Enter or a move to another cell commits it;
        // its own list opening, and the focus going away and back, take nothing from it.
        if (ui::movedOn(watched, event)) {
            auto* editor = static_cast<QComboBox*>(watched);
            ui::afterFocusLeaves(editor, this, [this, editor] {
                if (editor->isVisible() && c.frame->isEnabled())
                    c.grid->setFocus();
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
    for (ui::ListView* list : {c.orderLines, c.received}) {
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

int ReceiptWindow::columnOf(ColumnRole field) const
{
    return m_lines->columnOf(field);
}

void ReceiptWindow::initItemGrid()
{
    if (!c.grid)
        return;
    double shares = 0;
    for (const GridColumn& column : m_kind.columns)
        shares += column.share;
    const double width = std::max(c.grid->viewport()->width() - 2, 100);
    // Each column takes its share of the width, but never less than its heading needs
    // in the grid's bold heading font; the columns with room to spare give it up.
    QFont bold = c.grid->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    QStringList headings;
    std::vector<double> widths, needs;
    double missing = 0, spare = 0;
    for (const GridColumn& column : m_kind.columns) {
        headings << column.heading;
        const double w = width * column.share / shares;
        const double need = metrics.horizontalAdvance(column.heading) + 12;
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
    c.grid->setHeadings(headings, pixels);
}

void ReceiptWindow::clearTextBoxes()
{
    m_typedTotals.clear();
    for (QLineEdit* box : findChildren<QLineEdit*>())
        if (!qobject_cast<QComboBox*>(box->parentWidget()))
            box->clear();
}

void ReceiptWindow::clearLists()
{
    for (ui::ListView* list : {c.orderLines, c.received})
        if (list)
            list->clearRows();
}

void ReceiptWindow::clearSite()
{
    for (QComboBox* box : {c.siteList, c.siteAddress})
        if (box)
            box->setEditText(QString());
}

void ReceiptWindow::clearGrid()
{
    // An emptied grid holds one empty line: lines copied or typed next start at the top.
    c.grid->clearCells();
    c.grid->setRows(2);
    initItemGrid();
}

void ReceiptWindow::setMode(Mode mode)
{
    m_mode = mode;
    // Every change of mode leaves the stored receipt a look-up showed.
    ui::setShowsStoredDocument(this, false);
    c.frame->setEnabled(mode != Mode::Idle);
    c.addNew->setVisible(mode == Mode::Idle);
    c.edit->setEnabled(mode == Mode::Idle || (mode == Mode::Add && m_kind.editWhileAdding));
    c.cancelNew->setVisible(mode == Mode::Add);
    c.cancelEdit->setVisible(mode == Mode::Edit);
    c.saveNew->setVisible(mode != Mode::Edit);
    c.saveNew->setEnabled(mode == Mode::Add);
    c.saveEdit->setVisible(mode == Mode::Edit);
    c.saveEdit->setEnabled(mode == Mode::Edit);
}

void ReceiptWindow::returnToIdle()
{
    m_loaded.reset();
    forgetStoredPhase();
    clearTextBoxes();
    clearLists();
    clearGrid(); // closes an open cell editor unwritten
    clearSite();
    setMode(Mode::Idle);
    if (c.receiptCode)
        c.receiptCode->setEnabled(true);
}

// ---------------------------------------------------------------------------
// Modes and numbering

void ReceiptWindow::addNew()
{
    m_loaded.reset();
    forgetStoredPhase();
    clearTextBoxes();
    clearLists();
    clearGrid();
    ui::guarded([&] {
        const auto next = m_engine.proposeNumbers();
        c.sno->setReadOnly(next.sno.has_value());
        if (next.sno)
            c.sno->setText(QString::number(*next.sno));
        c.mrnno->setReadOnly(next.mrnno.has_value());
        if (next.mrnno)
            c.mrnno->setText(QString::number(*next.mrnno));
    });
    // A G.E. No. box locked by an earlier look-up opens again for the new receipt.
    for (const auto& [box, key] : c.keyBoxes)
        if (key == LookupKey::GeNo)
            box->setReadOnly(false);
    fillSiteList();
    setMode(Mode::Add);
}

// The look-ups act while Edit is disabled: in edit mode, and in add mode where the
// window disables Edit there (the fresh receipt, where the clerk checks whether a G.E.
// No. or an invoice has been received already).
bool ReceiptWindow::lookupsActive() const
{
    return m_mode == Mode::Edit || (m_mode == Mode::Add && !m_kind.editWhileAdding);
}

// Something of a new receipt has been typed or picked: a header box that Add New leaves
// empty, or a grid line.
bool ReceiptWindow::entryTyped() const
{
    for (const auto& [column, box] : c.headerBoxes) {
        // Numbered by Add New, or carried over from the receipt before.
        if (box == c.sno || box == c.mrnno || box == c.orderNo)
            continue;
        if (auto* combo = qobject_cast<const QComboBox*>(box); combo && !combo->isEditable())
            continue;
        if (!textOf(box).trimmed().isEmpty())
            return true;
    }
    for (const ReceiptLine& l : m_lines->allLines())
        for (ColumnRole role : m_lines->columns())
            if (!l.value(role).trimmed().isEmpty())
                return true;
    return false;
}

void ReceiptWindow::edit()
{
    // Edit drops a new receipt being entered: only when the clerk says so.
    if (m_mode == Mode::Add && entryTyped() && !ui::askYesNo(msg::DropEntryForEdit, ui::Icon::Question))
        return;
    m_loaded.reset();
    forgetStoredPhase();
    m_editing->cancel();
    setMode(Mode::Edit);
    clearTextBoxes();
    clearLists();
    clearGrid();
    if (c.receiptCode)
        c.receiptCode->setEnabled(false);
    c.sno->setReadOnly(false);
    c.mrnno->setReadOnly(false);
    for (const auto& [box, key] : c.keyBoxes)
        box->setReadOnly(false);
    if (c.loadedGeno)
        c.loadedGeno->clear();
}

void ReceiptWindow::cancelNew()
{
    returnToIdle();
    if (c.orderNo && m_kind.orderPick)
        c.orderNo->setEditText(QString());
}

void ReceiptWindow::cancelEdit()
{
    m_editing->cancel();
    c.grid->setRows(2);
    returnToIdle();
    c.sno->setReadOnly(true);
    c.mrnno->setReadOnly(true);
    if (c.orderNo && m_kind.orderPick)
        c.orderNo->setEditText(QString());
}

void ReceiptWindow::find()
{
    if (!ui::documents().openSearch)
        return;
    ui::documents().openSearch(
        {m_engine.kind().searchWindow, m_engine.kind().searchStock, std::nullopt, c.numberLabel->text()});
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
    const QString code = c.receiptCode->currentText();
    const bool orderOpen = code == QLatin1String("Vendor") || code == QLatin1String("OLD P.O.");
    const bool typedOrder = code == QLatin1String("OLD P.O.");
    c.orderNo->setEnabled(orderOpen);
    for (QLineEdit* b : {c.supplierName, c.supplierAddress, c.orderDate, c.currency})
        b->setReadOnly(!typedOrder);
}

void ReceiptWindow::applyReceiptCode()
{
    applyReceiptCodeLocks();
    for (QLineEdit* b : {c.supplierName, c.supplierAddress, c.orderDate, c.currency})
        b->clear();
    clearLists();
    clearGrid();
}

void ReceiptWindow::loadPurchaseOrder()
{
    for (QLineEdit* b : {c.supplierName, c.supplierAddress})
        if (b)
            b->clear();
    if (!m_kind.orderPick)
        return; // a typed order number: no order to load
    clearLists();
    clearGrid();
    const QString orderNo = c.orderNo->currentText().trimmed();
    if (orderNo.isEmpty())
        return;
    // While a receipt is edited, what the order has received so far leaves that receipt out.
    PurchaseOrder po;
    if (!ui::guarded([&] {
            po = m_engine.purchaseOrder(
                orderNo,
                m_mode == Mode::Edit ? std::optional<qint64>(val::whole(c.mrnno->text().trimmed())) : std::nullopt);
        }))
        return;
    if (!po.found)
        return;
    auto fill = [](QLineEdit* box, const QString& v) {
        if (!v.isEmpty())
            box->setText(v);
    };
    fill(c.orderDate, po.orderDate);
    fill(c.supplierName, po.supplierName);
    fill(c.supplierAddress, po.supplierAddress);
    fill(c.currency, po.currency);
    for (const OrderLine& l : po.lines)
        c.orderLines->addRow({l.itemCode, l.description, l.qty, l.unitPrice, l.amount, l.needByDate, l.uom});
    for (const ReceivedLine& l : po.received)
        c.received->addRow({l.itemCode, l.qty, l.description});
}

void ReceiptWindow::fillSupplier()
{
    c.supplierAddress->clear();
    c.supplierName->clear();
    ui::guarded([&] {
        if (const auto s = m_engine.supplier(c.supplierList->currentText())) {
            c.supplierName->setText(s->first);
            c.supplierAddress->setText(s->second);
        }
    });
}

void ReceiptWindow::refreshSuppliers()
{
    // Read again whenever the clerk turns to the list: a supplier added in the supplier
    // master meanwhile is offered without reopening the window. The pick shown stays.
    // A list that has not changed is left alone.
    QStringList names;
    try {
        names = m_engine.supplierNames();
    } catch (const db::Error&) {
        // The list keeps what it offered: a message here would take the focus and
        // give it back, reading again without end.
        return;
    }
    QStringList offered;
    for (int i = 0; i < c.supplierList->count(); ++i)
        offered << c.supplierList->itemText(i);
    if (names == offered)
        return;
    const QSignalBlocker block(c.supplierList);
    const QString shown = c.supplierList->currentIndex() >= 0 ? c.supplierList->currentText() : QString();
    c.supplierList->clear();
    c.supplierList->addItems(names);
    c.supplierList->setCurrentIndex(shown.isEmpty() ? -1 : c.supplierList->findText(shown));
}

void ReceiptWindow::fillSiteList()
{
    if (!c.siteList)
        return;
    const QSignalBlocker block(c.siteList);
    c.siteList->clear();
    ui::guarded([&] { c.siteList->addItems(m_engine.siteIds()); });
    c.siteList->setCurrentIndex(-1);
    c.siteList->setEditText(QString());
}

void ReceiptWindow::fillSiteAddress()
{
    ui::guarded([&] {
        if (const auto address = m_engine.siteAddress(c.siteList->currentText()))
            c.siteAddress->setEditText(*address);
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
        ui::fillChoices(box, entries);
        return box;
    };
    auto choose = [&]() -> QWidget* {
        switch (m_kind.columns[col].field) {
        case ColumnRole::Code: return fillList(c.codeEditor, m_engine.itemCodes());
        case ColumnRole::Description: {
            const QSignalBlocker block(c.descriptionEditor);
            c.descriptionEditor->clear();
            for (const auto& [description, uom] : m_engine.descriptions(m_lines->line(row - 1).itemCode))
                c.descriptionEditor->addItem(uom.isEmpty() ? description : description + QStringLiteral(" - ") + uom,
                                             QStringList{description, uom});
            c.descriptionEditor->setCurrentIndex(-1);
            c.descriptionEditor->setEditText(QString());
            return c.descriptionEditor;
        }
        case ColumnRole::Site: return c.siteEditor ? fillList(c.siteEditor, m_engine.siteIds()) : nullptr;
        case ColumnRole::Status:
            // It opens on the status chosen last, which Enter writes into this row too.
            chooseQuietly(c.statusEditor, m_lastStatus);
            return c.statusEditor;
        case ColumnRole::Qty:
        case ColumnRole::Price:
        case ColumnRole::Uom:
        case ColumnRole::Remarks: return c.textEditor;
        default: return nullptr;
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
    const int entry = c.descriptionEditor->findText(text, Qt::MatchExactly);
    const int cut = text.lastIndexOf(QStringLiteral(" - "));
    m_lines->change(row - 1, [&](ReceiptLine& l) {
        if (entry >= 0) {
            const QStringList parts = c.descriptionEditor->itemData(entry).toStringList();
            l.description = parts.value(0);
            l.uom = parts.value(1);
            // Taken from the catalogue, not typed: the save takes them back as stored.
            l.stored.description = l.description;
            l.stored.uom = l.uom;
        } else if (cut < 0) {
            l.description = text;
        } else {
            l.description = text.left(cut).trimmed();
            l.uom = text.mid(cut + 3).trimmed();
        }
    });
}

void ReceiptWindow::valueFollows(int row)
{
    // A committed quantity or unit price values its row at once; a row without either
    // has no value. Duties already spread are spread again, so that the row's amount,
    // its unit price with duties and the totals follow as well.
    if (columnOf(ColumnRole::Value) < 0 || row < 1)
        return;
    m_lines->change(row - 1, [](ReceiptLine& l) {
        l.lineValue = l.qty.trimmed().isEmpty() && l.unitPrice.trimmed().isEmpty()
            ? QString()
            : exact::lineValue00(l.qty, l.unitPrice);
    });
    spreadAgain();
}

void ReceiptWindow::spreadAgain()
{
    // Duties already spread (totals or a line's amount shown) are spread again after a
    // line's value changes, so that no AMOUNT or NEW-U-PRICE is left from the old value.
    if (!c.totalAmount)
        return;
    bool spread = !c.totalAmount->text().trimmed().isEmpty();
    for (const ReceiptLine& l : m_lines->allLines())
        spread = spread || !l.amount.trimmed().isEmpty() || !l.newPrice.trimmed().isEmpty();
    if (spread)
        distributeDuties();
}

void ReceiptWindow::computeValue()
{
    // The row's own quantity and unit price; a blank one counts 0.
    const int row = c.grid->row();
    if (row < 1)
        return;
    m_lines->change(row - 1, [](ReceiptLine& l) { l.lineValue = exact::lineValue00(l.qty, l.unitPrice); });
    spreadAgain();
}

void ReceiptWindow::copyOrderLine()
{
    if (c.orderLines->count() == 0)
        return;
    const int selected = c.orderLines->selectedRow();
    if (selected < 0)
        return;
    ReceiptLine line;
    line.itemCode = c.orderLines->text(selected, 0);
    line.description = c.orderLines->text(selected, 1);
    line.qty = c.orderLines->text(selected, 2);
    const QString listedPrice = c.orderLines->text(selected, 3);
    line.lineValue = c.orderLines->text(selected, 4);
    line.uom = c.orderLines->text(selected, 6);

    int lastEmpty = -1;
    for (int r = 0; r < m_lines->rowCount(); ++r) {
        const QString rowCode = m_lines->line(r).itemCode.trimmed();
        const QString rowDescription = m_lines->line(r).description.trimmed();
        if (rowCode.isEmpty())
            lastEmpty = r;
        else if (rowCode == line.itemCode.trimmed() && !rowDescription.isEmpty()
                 && rowDescription == line.description.trimmed()) {
            ui::info(msg::AlreadySelected);
            return;
        }
    }

    if (c.currency->text().trimmed() == QLatin1String("$")) {
        // A rate that is no number above 0 is refused and asked for again; a blank
        // answer or Cancel copies the listed price. The window may go while a box shows.
        const QPointer<ReceiptWindow> alive(this);
        QString rate;
        for (;;) {
            rate = ui::inputBox(msg::ExchangeRate);
            if (!alive)
                return;
            if (rate.trimmed().isEmpty() || isExchangeRate(rate))
                break;
            ui::warning(msg::BadExchangeRate);
            if (!alive)
                return;
        }
        line.unitPrice = convertedUnitPrice(listedPrice, rate);
        // The listed amount is in the order's currency: a converted line is valued
        // at its converted unit price.
        if (!rate.trimmed().isEmpty())
            line.lineValue = exact::lineValue00(line.qty, line.unitPrice);
    } else {
        line.unitPrice = convertedUnitPrice(listedPrice, QString());
    }

    c.grid->setRows(c.grid->rows() + 1);
    const int target = lastEmpty >= 0 ? lastEmpty : m_lines->rowCount() - 1;
    // The line's duty fields and site stay as the row had them.
    m_lines->change(target, [&](ReceiptLine& l) {
        l.itemCode = line.itemCode;
        l.description = line.description;
        l.qty = line.qty;
        l.unitPrice = line.unitPrice;
        l.lineValue = line.lineValue;
        l.uom = line.uom;
        // Taken from the order, not typed: the save takes them back as stored.
        l.stored.code = l.itemCode;
        l.stored.description = l.description;
        l.stored.uom = l.uom;
    });
}

std::vector<ReceiptLine> ReceiptWindow::readLines() const
{
    return {m_lines->allLines().begin(), m_lines->allLines().end()};
}

std::vector<std::pair<QString, QLineEdit*>> ReceiptWindow::totalBoxes() const
{
    if (!c.totalAmount || !c.totalIncTaxes)
        return {};
    return {{QStringLiteral("total_value"), c.totalAmount}, {QStringLiteral("total_value_inc_tax"), c.totalIncTaxes}};
}

// A stored receipt is spread as the kind it was received as (a domestic and an imported
// receipt share their tables), as its update stores it; a new one as the window's kind.
const ReceiptKind& ReceiptWindow::spreadingKind() const
{
    if (!m_loaded)
        return m_engine.kind();
    const bool storedLots = !m_loaded->lots.empty();
    return spreadAs(m_engine.kind(), storedLots, storedLots ? m_loaded->lots.front().origin : QString(),
                    readHeader().origin);
}

void ReceiptWindow::distributeDuties()
{
    if (totalBoxes().empty())
        return;
    // The same spreading as the saves': the duties over the lines as they stand, a total
    // the clerk typed kept as typed.
    ReceiptHeader h = readHeader();
    std::vector<ReceiptLine> lines = readLines();
    spreadDuties(spreadingKind(), h, lines);
    for (const auto& [column, box] : totalBoxes())
        if (box->text() != h[column])
            box->setText(h[column]);
    m_typedTotals = h.typedTotals;
    for (int i = 0; i < int(lines.size()); ++i)
        m_lines->setLine(i, lines[i]);
}

// ---------------------------------------------------------------------------
// Saves

ReceiptHeader ReceiptWindow::readHeader() const
{
    ReceiptHeader h;
    for (const auto& [column, box] : c.headerBoxes)
        h[column] = textOf(box);
    // A receipt whose code closes the P.O. No. box is received against no order: the
    // number the box still shows from an earlier pick is not stored, or the order would
    // count this material as received against it.
    if (m_kind.orderPick && c.orderNo && !c.orderNo->isEnabledTo(c.frame))
        h[QStringLiteral("order_no")] = QString();
    if (c.origin && m_originValue)
        h.origin = ui::originText(*m_originValue);
    for (const auto& [column, box] : totalBoxes())
        if (m_typedTotals.contains(column) && !box->text().trimmed().isEmpty())
            h.typedTotals.insert(column);
    return h;
}

void ReceiptWindow::showRefusal(const Refusal& refusal)
{
    ui::show(refusal);
    if (refusal.row >= 0 && refusal.row + 1 < c.grid->rows())
        c.grid->setCurrent(refusal.row + 1, columnOf(ColumnRole::Code));
}

void ReceiptWindow::saveNew()
{
    m_editing->commitPending();
    // A receipt a look-up showed in add mode is stored already: saving it as new would
    // store it a second time.
    if (m_loaded) {
        ui::info(msg::StoredReceiptShown);
        return;
    }
    // The grid shows what the save spreads and stores.
    distributeDuties();
    const QString shown = c.mrnno->text(), caption = c.numberLabel->text();
    SaveOutcome out;
    finishSave([&] { return out = m_engine.saveNew(readHeader(), readLines()); });
    // Last: nothing of the window is touched after the message.
    ui::tellNumberStored(out, shown, ui::msg::Document::Receipt, caption);
}

void ReceiptWindow::saveEdit()
{
    m_editing->commitPending();
    if (!m_loaded) {
        ui::info(msg::NotLoaded);
        return;
    }
    distributeDuties();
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

// The PHASE box shows the stored receipt's phase, and the update stores what it shows:
// a phase its list does not offer is added to the list while the receipt is shown, in
// the order of the numbers; a receipt stored without a phase shows none.
void ReceiptWindow::showStoredPhase(const QString& stored)
{
    forgetStoredPhase();
    const QSignalBlocker block(c.phase);
    int at = stored.isEmpty() ? -1 : c.phase->findText(stored);
    if (!stored.isEmpty() && at < 0) {
        bool numeric = false;
        const double value = stored.toDouble(&numeric);
        at = c.phase->count();
        for (int i = 0; numeric && i < c.phase->count(); ++i) {
            bool listedNumeric = false;
            if (c.phase->itemText(i).toDouble(&listedNumeric) > value && listedNumeric) {
                at = i;
                break;
            }
        }
        c.phase->insertItem(at, stored);
        m_addedPhase = stored;
    }
    c.phase->setCurrentIndex(at);
    m_showsStoredPhase = at < 0 || !m_addedPhase.isEmpty();
}

// Leaving a stored receipt whose phase the list does not offer: the entry added for it
// goes, and a box that still shows it (or no phase) shows the window's own phase again.
void ReceiptWindow::forgetStoredPhase()
{
    if (!c.phase || !m_showsStoredPhase)
        return;
    m_showsStoredPhase = false;
    const QSignalBlocker block(c.phase);
    const int added = m_addedPhase.isEmpty() ? -1 : c.phase->findText(m_addedPhase);
    const bool showsIt = c.phase->currentIndex() < 0 || c.phase->currentIndex() == added;
    if (added >= 0)
        c.phase->removeItem(added);
    m_addedPhase.clear();
    if (showsIt)
        c.phase->setCurrentIndex(c.phase->findText(m_kind.defaultPhase));
}

void ReceiptWindow::showStoredReceipt(const StoredReceipt& found)
{
    // A second look-up replaces the first whole: nothing of the earlier receipt stays
    // in a box to be written into this one (emptying the grid closes its editor unwritten).
    clearTextBoxes();
    clearGrid();
    c.grid->setRows(2);
    const auto& h = found.header;

    // The receipt code first, then the order: the order's lists stay loaded, so a
    // "Vendor" receipt found by any key can be checked and saved.
    if (c.receiptCode && h.contains(QStringLiteral("received_code"))) {
        chooseQuietly(c.receiptCode, h.value(QStringLiteral("received_code")));
        applyReceiptCodeLocks();
    }
    c.mrnno->setText(h.value(m_engine.kind().numberColumn));
    if (c.orderNo) {
        {
            const QSignalBlocker block(c.orderNo);
            c.orderNo->setEditText(h.value(QStringLiteral("order_no")));
        }
        loadPurchaseOrder();
    }
    clearSite();

    for (const auto& [column, box] : c.headerBoxes) {
        if (auto* line = qobject_cast<QLineEdit*>(box)) {
            if (h.contains(column))
                line->setText(h.value(column));
        } else if (auto* combo = qobject_cast<QComboBox*>(box);
                   combo && combo->isEditable() && combo != c.orderNo && h.contains(column)) {
            // A typed box (the site and its address): its text, no pick.
            const QSignalBlocker block(combo);
            combo->setEditText(h.value(column));
        }
    }
    // The supplier list shows the stored supplier when it holds the name; otherwise
    // it keeps what it showed. The stored name itself is in its own box.
    if (c.supplierList && h.contains(QStringLiteral("supplier_name"))
        && c.supplierList->findText(h.value(QStringLiteral("supplier_name"))) >= 0)
        chooseQuietly(c.supplierList, h.value(QStringLiteral("supplier_name")));
    if (c.phase)
        showStoredPhase(h.value(QStringLiteral("phase")));
    if (c.loadedGeno)
        c.loadedGeno->setText(h.value(QStringLiteral("geno")));

    // The lines go into the item grid from the first row down, each adding a row at
    // the bottom. The lines and lots as loaded stay in the window's loaded receipt.
    const int lines = int(found.lines.size());
    c.grid->setRows(c.grid->rows() + lines);
    for (int i = 0; i < lines; ++i)
        m_lines->setLine(i, found.lines[i]);
    m_loaded = found;
    ui::setShowsStoredDocument(this, true);
    // A stored total that the spreading of the stored lines does not give was typed by
    // the clerk: it stays as stored until the clerk enters Total Amount.
    if (!totalBoxes().empty()) {
        ReceiptHeader spread = readHeader();
        std::vector<ReceiptLine> spreadLines = readLines();
        spreadDuties(spreadingKind(), spread, spreadLines);
        for (const auto& [column, box] : totalBoxes())
            if (!box->text().trimmed().isEmpty()
                && exact::Dec::fromTyped(box->text()) != exact::Dec::fromTyped(spread[column]))
                m_typedTotals.insert(column);
    }
    // The update rewrites the receipt that was found, so its numbers stay as loaded.
    c.sno->setReadOnly(true);
    c.mrnno->setReadOnly(true);
    // A kind whose update keeps the stored G.E. No. shows it locked as well.
    if (m_mode == Mode::Edit && !m_engine.kind().updateRewritesGateEntry)
        for (const auto& [box, key] : c.keyBoxes)
            if (key == LookupKey::GeNo)
                box->setReadOnly(true);
}

} // namespace receipts
