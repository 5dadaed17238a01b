#include "transfers/transfer_window.h"

#include "data/exact.h"
#include "data/sql.h"
#include "data/values.h"
#include "ui/flexgrid.h"
#include "ui/grid_editing.h"
#include "ui/listview.h"
#include "ui/messages.h"
#include "ui/refusal.h"
#include "ui/shell.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>

namespace transfers {
namespace {

// Enter in a widget, or the focus leaving it for another of the window, passed to a
// handler; Enter goes no further.
class EventFilter : public QObject {
public:
    enum Kind { Enter, FocusOut };
    EventFilter(QObject* parent, Kind kind, std::function<void()> handler)
        : QObject(parent)
        , m_kind(kind)
        , m_handler(std::move(handler))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (m_kind == Enter && e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(e)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_handler();
                return true;
            }
        } else if (m_kind == FocusOut && e->type() == QEvent::FocusOut) {
            const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
            if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason)
                m_handler();
        }
        return QObject::eventFilter(watched, e);
    }

private:
    Kind m_kind;
    std::function<void()> m_handler;
};

} // namespace

TransferWindow::TransferWindow(const TransferWindowKind& kind, QWidget* parent)
    : QWidget(parent)
    , m_windowKind(kind)
    , m_notes(*kind.storage)
{
}

std::optional<exact::Dec> TransferWindow::rowLimit(int row) const
{
    if (row < 0 || row >= int(m_sources.size()) || !m_sources[row])
        return std::nullopt;
    return m_sources[row]->limit;
}

int TransferWindow::columnOf(ColumnRole role) const
{
    return int(m_windowKind.columns.indexOf(role));
}

QString TransferWindow::cell(int row, ColumnRole role) const
{
    const int col = columnOf(role);
    return col < 0 ? QString() : c.grid->text(row, col);
}

void TransferWindow::setCell(int row, ColumnRole role, const QString& text)
{
    if (const int col = columnOf(role); col >= 0)
        c.grid->setText(row, col, text);
}

QString TransferWindow::noteType() const
{
    return m_passType ? ui::passTypeText(*m_passType) : QString();
}

void TransferWindow::setVariant(const ui::WindowVariant& variant)
{
    if (const auto* type = std::get_if<ui::PassType>(&variant)) {
        m_passType = *type;
        c.type->setText(ui::passTypeText(*type));
    }
}

QString TransferWindow::bySite() const
{
    return c.by->currentText().trimmed();
}

QString TransferWindow::status() const
{
    if (!kind().hasStatus)
        return {};
    return c.ok->isChecked() ? QStringLiteral("OK") : QStringLiteral("FAULTY");
}

void TransferWindow::init(const TransferControls& controls)
{
    c = controls;
    const TransferWindowKind& k = m_windowKind;
    setObjectName(k.form);
    setWindowTitle(k.title);

    // Row sources follow their rows when rows are added or removed.
    m_sources.assign(std::size_t(c.grid->rows()), std::nullopt);
    connect(c.grid, &ui::FlexGrid::rowsAdded, this, [this](int first, int last) {
        m_sources.insert(m_sources.begin() + std::min<std::size_t>(std::size_t(first), m_sources.size()),
                         std::size_t(last - first + 1), std::nullopt);
    });
    connect(c.grid, &ui::FlexGrid::rowsRemoving, this,
            [this](int first, int last) {
                if (first < int(m_sources.size()))
                    m_sources.erase(m_sources.begin() + first,
                                    m_sources.begin() + std::min<int>(last + 1, int(m_sources.size())));
                m_pickerRow = m_qtyRow = -1;
            });

    layOutGrid();
    QList<int> widths;
    for (int i = 0; i < k.pickerHeadings.size(); ++i)
        widths << c.picker->width() / int(k.pickerHeadings.size());
    c.picker->setColumns(k.pickerHeadings, widths);
    c.picker->hide();
    c.qtyEditor->hide();
    for (QWidget* w : {static_cast<QWidget*>(c.codeEditor), static_cast<QWidget*>(c.descriptionEditor),
                       static_cast<QWidget*>(c.rqtyEditor)})
        if (w)
            w->hide();

    // "Requested By" starts with no party chosen and keeps the clerk's choice from note to note.
    c.requestedBy->setCurrentIndex(-1);

    // The company's registration texts, where the record holds them.
    const QStringList company = m_notes.companyTexts();
    for (int i = 0; i < 3; ++i)
        if (!company.value(i).isEmpty())
            c.companyTexts[std::size_t(i)]->setText(company.value(i));

    // Buttons: pictures by what their tool tips say they do.
    const std::pair<const char*, QStyle::StandardPixmap> pictures[] = {
        {"Add New Record", QStyle::SP_FileIcon},          {"Cancel Process", QStyle::SP_DialogCancelButton},
        {"Delect Current Record", QStyle::SP_TrashIcon},  {"Save Record", QStyle::SP_DialogSaveButton},
        {"Edit Current Record", QStyle::SP_FileDialogDetailedView},
        {"Find Record", QStyle::SP_FileDialogContentsView}, {"Close Window", QStyle::SP_DialogCloseButton}};
    for (QAbstractButton* b : findChildren<QAbstractButton*>()) {
        for (const auto& [tip, picture] : pictures)
            if (b->toolTip() == QLatin1String(tip))
                b->setIcon(style()->standardIcon(picture));
        // Enter on a focused button presses it.
        if (qobject_cast<QToolButton*>(b)) {
            b->setFocusPolicy(Qt::StrongFocus);
            b->installEventFilter(new EventFilter(b, EventFilter::Enter, [b] { b->click(); }));
        }
    }
    connect(c.addNew, &QAbstractButton::clicked, this, &TransferWindow::addNew);
    connect(c.cancel, &QAbstractButton::clicked, this, &TransferWindow::cancel);
    connect(c.save, &QAbstractButton::clicked, this, &TransferWindow::save);
    connect(c.find, &QAbstractButton::clicked, this, &TransferWindow::find);
    connect(c.close, &QAbstractButton::clicked, this, &QWidget::close);

    // Sites: choosing one fills its name and address; the receiving site's phone goes
    // with it and follows every change of the site.
    connect(c.by, &QComboBox::activated, this, [this] { fillSite(c.by, c.byName, c.byAddress, false); });
    connect(c.to, &QComboBox::activated, this, [this] { fillSite(c.to, c.toName, c.toAddress, true); });
    if (k.toLookupOnEdit)
        connect(c.to, &QComboBox::editTextChanged, this, [this] { fillSite(c.to, c.toName, c.toAddress, true); });

    // Status options empty the lines: they were picked under the other status.
    if (kind().hasStatus) {
        c.ok->setChecked(true);
        for (QRadioButton* option : {c.ok, c.faulty})
            connect(option, &QRadioButton::clicked, this, [this] { clearGrid(); });
    }

    // The grid: editors by column, the picker, the quantity editor, the row menu.
    m_editing = new ui::GridEditing(c.grid);
    m_editing->chooseEditor = [this](int row, int col) { return chooseEditor(row, col); };
    m_editing->afterCommit = [this](int row, int col, const QString&) { afterCommit(row, col); };
    connect(c.grid, &ui::FlexGrid::cellDoubleClicked, this, &TransferWindow::openPicker);
    connect(c.grid, &ui::FlexGrid::keyPressed, this, [this](int key) {
        if (key == Qt::Key_Return)
            openPicker();
    });
    connect(c.grid, &ui::FlexGrid::cellClicked, this, &TransferWindow::openQtyEditor);
    // Leaving a cell takes the picker's line and the typed quantity into the row being left.
    connect(c.grid, &ui::FlexGrid::leaveCell, this, [this] { commitPickerAndQty(c.grid->row()); });
    connect(c.grid, &ui::FlexGrid::mouseDown, this, [this](Qt::MouseButton b, const QPoint& pos) {
        if (b == Qt::RightButton)
            ui::popups().popGrid(m_windowKind.popup, c.grid, pos);
    });
    // A double-click or Enter on the picker takes its chosen line into the row.
    const auto takeChosen = [this] {
        if (c.picker->count() > 0)
            takeLine(c.grid->row());
        hidePicker();
    };
    connect(c.picker, &ui::ListView::rowDoubleClicked, this, takeChosen);
    c.picker->installEventFilter(new EventFilter(this, EventFilter::Enter, takeChosen));
    c.qtyEditor->installEventFilter(new EventFilter(this, EventFilter::Enter, [this] { commitQty(c.grid->row()); }));
    // A picker the clerk leaves without taking a line goes away empty: nothing of it
    // reaches the row later.
    c.picker->installEventFilter(new EventFilter(this, EventFilter::FocusOut, [this] {
        c.picker->hide();
        c.picker->clearRows();
        m_pickerRow = -1;
    }));

    setEntry(false);
    if (k.frameStaysEnabled)
        c.frame->setEnabled(false);
}

void TransferWindow::layOutGrid()
{
    const TransferWindowKind& k = m_windowKind;
    if (c.grid->cols() != int(k.columns.size()))
        c.grid->setCols(int(k.columns.size()));
    QList<int> widths;
    const int shown = int(std::count_if(k.headings.begin(), k.headings.end(),
                                        [](const QString& h) { return !h.isEmpty(); }));
    const int width = (c.grid->width() - 4) / std::max(shown, 1);
    for (const QString& h : k.headings)
        widths << (h.isEmpty() ? width / 2 : width);
    c.grid->setHeadings(k.headings, widths);
}

void TransferWindow::clearGrid()
{
    c.grid->clearCells();
    layOutGrid();
    std::fill(m_sources.begin(), m_sources.end(), std::nullopt);
}

void TransferWindow::clearTextBoxes()
{
    for (QLineEdit* box : findChildren<QLineEdit*>()) {
        // The line edits inside combo boxes belong to the combo boxes.
        if (qobject_cast<QComboBox*>(box->parentWidget()))
            continue;
        box->clear();
    }
}

void TransferWindow::setEntry(bool entry)
{
    c.frame->setEnabled(entry || (m_windowKind.frameStaysEnabled && c.frame->isEnabled()));
    c.addNew->setVisible(!entry);
    c.cancel->setVisible(entry);
    c.save->setEnabled(entry);
}

void TransferWindow::addNew()
{
    hidePicker();
    m_editing->cancel();
    c.qtyEditor->hide();
    clearTextBoxes();
    clearGrid();
    setEntry(true);
    ui::guarded([&] {
        const auto next = m_notes.proposeNumber();
        c.number->setReadOnly(next.has_value());
        if (next) {
            c.number->setText(QString::number(*next));
            const QStringList transport = m_notes.previousTransport(*next - 1, noteType());
            for (std::size_t i = 0; i < std::size_t(transport.size()) && i < c.transportBoxes.size(); ++i)
                c.transportBoxes[i]->setText(transport.at(qsizetype(i)));
        }
        const QStringList sites = m_notes.sites(noteType());
        for (QComboBox* combo : {c.to, c.by}) {
            const QSignalBlocker block(combo);
            combo->clear();
            combo->addItems(sites);
            combo->setCurrentIndex(-1);
            combo->setEditText(QString());
        }
    });
}

void TransferWindow::cancel()
{
    hidePicker();
    c.picker->clearRows();
    m_editing->cancel();
    c.qtyEditor->hide();
    clearTextBoxes();
    clearGrid();
    setEntry(false);
}

void TransferWindow::find()
{
    if (ui::documents().openSearch)
        ui::documents().openSearch({QStringLiteral("Form16"), kind().searchStock, m_passType, {}});
}

void TransferWindow::fillSite(QComboBox* combo, QLineEdit* name, QLineEdit* address, bool withPhone)
{
    name->clear();
    address->clear();
    QLineEdit* phone = withPhone ? c.phone : nullptr;
    if (phone)
        phone->clear();
    ui::guarded([&] {
        if (const auto s = m_notes.site(combo->currentText())) {
            name->setText(s->name);
            address->setText(s->address);
            if (phone)
                phone->setText(s->phone);
        }
    });
}

QWidget* TransferWindow::chooseEditor(int row, int col)
{
    const ColumnRole role = m_windowKind.columns.value(col, ColumnRole::Amount);
    auto listEditor = [&]() -> QWidget* {
        if (role == ColumnRole::Code) {
            m_codeBefore = cell(row, ColumnRole::Code);
            c.codeEditor->clear();
            if (!bySite().isEmpty())
                c.codeEditor->addItems(m_notes.itemCodes(bySite(), noteType(), status()));
            // No entry chosen, so the arrow key goes to the first.
            c.codeEditor->setCurrentIndex(-1);
            return c.codeEditor;
        }
        if (role == ColumnRole::Description) {
            m_descriptionBefore = cell(row, ColumnRole::Description);
            QComboBox* editor = c.descriptionEditor;
            editor->clear();
            editor->addItems(m_notes.descriptions(cell(row, ColumnRole::Code), bySite(), noteType(), status()));
            editor->setCurrentIndex(-1);
            return editor;
        }
        return nullptr;
    };
    if (role == ColumnRole::Code || role == ColumnRole::Description) {
        QWidget* editor = nullptr;
        ui::guarded([&] { editor = listEditor(); });
        return editor;
    }
    if (role == ColumnRole::RequestedQty)
        return c.rqtyEditor;
    return nullptr;
}

void TransferWindow::afterCommit(int row, int col)
{
    // A row whose item changes no longer holds the line picked for the old item.
    const ColumnRole role = m_windowKind.columns.value(col, ColumnRole::Amount);
    if (role == ColumnRole::Code && cell(row, ColumnRole::Code) != m_codeBefore) {
        setCell(row, ColumnRole::Description, QString());
        clearPick(row, false);
    } else if (role == ColumnRole::Description && cell(row, ColumnRole::Description) != m_descriptionBefore) {
        clearPick(row, false);
    }
}

void TransferWindow::clearPick(int row, bool wholeRow)
{
    for (int col = 0; col < c.grid->cols(); ++col) {
        const ColumnRole role = m_windowKind.columns.at(col);
        const bool picked = role != ColumnRole::Code && role != ColumnRole::Description && role != ColumnRole::RequestedQty;
        if (wholeRow || picked)
            c.grid->setText(row, col, QString());
    }
    if (row >= 0 && row < int(m_sources.size()))
        m_sources[row].reset();
}

void TransferWindow::openPicker()
{
    const int row = c.grid->row(), col = c.grid->col();
    if (row < 1 || !m_windowKind.pickerColumns.contains(col))
        return;
    if (cell(row, ColumnRole::Code).trimmed().isEmpty() || cell(row, ColumnRole::Description).trimmed().isEmpty()) {
        ui::info(msg::SelectItemCell);
        return;
    }
    c.qtyEditor->hide();
    if (!ui::guarded([&] {
        m_pickerLines = m_notes.issuedLines(cell(row, ColumnRole::Code), cell(row, ColumnRole::Description), bySite(),
                                            noteType(), status());
    }))
        return;
    c.picker->clearRows();
    const bool withPrice = m_windowKind.columns.contains(ColumnRole::Price);
    for (const IssuedLine& l : m_pickerLines) {
        if (withPrice)
            c.picker->addRow({l.qty, l.price, l.invoice, l.uom, QString::number(l.nrgpNo)});
        else
            c.picker->addRow({l.qty, l.uom, QString::number(l.nrgpNo)});
    }
    if (c.picker->count() > 0)
        c.picker->selectRow(0);
    m_pickerRow = row;
    c.picker->show();
    c.picker->raise();
    c.picker->setFocus();
}

void TransferWindow::hidePicker()
{
    c.picker->hide();
    m_pickerRow = -1;
    c.grid->setFocus();
}

void TransferWindow::takeLine(int row)
{
    const int entry = c.picker->selectedRow();
    if (row < 1 || entry < 0 || entry >= int(m_pickerLines.size()) || row != m_pickerRow)
        return;
    const IssuedLine& l = m_pickerLines[std::size_t(entry)];
    setCell(row, ColumnRole::Qty, l.qty);
    setCell(row, ColumnRole::Price, l.price.trimmed());
    setCell(row, ColumnRole::Invoice, l.invoice.trimmed());
    setCell(row, ColumnRole::Uom, l.uom.trimmed());
    setCell(row, ColumnRole::Ref, QString::number(l.nrgpNo));
    if (!l.qty.trimmed().isEmpty() && !l.price.trimmed().isEmpty())
        setCell(row, ColumnRole::Amount, exact::Dec::fromTyped(l.qty).times(exact::Dec::fromTyped(l.price)).text());
    if (row < int(m_sources.size()))
        m_sources[row] = Source{l.nrgpNo, l.type, l.left};

    // The same issued line in a row above: this row is emptied.
    auto key = [this](int r) {
        return QStringList{cell(r, ColumnRole::Code).trimmed(), cell(r, ColumnRole::Description).trimmed()};
    };
    for (int r = 1; r < row; ++r) {
        if (r >= int(m_sources.size()) || !m_sources[r] || key(r) != key(row))
            continue;
        if (m_sources[r]->nrgpNo == l.nrgpNo && m_sources[r]->type == l.type) {
            ui::info(msg::DuplicateRecord);
            clearPick(row, true);
            return;
        }
    }
}

void TransferWindow::openQtyEditor()
{
    const int row = c.grid->row(), col = c.grid->col();
    if (row < 1 || col != columnOf(ColumnRole::Qty) || cell(row, ColumnRole::Qty).trimmed().isEmpty() || !rowLimit(row))
        return;
    if (columnOf(ColumnRole::Price) >= 0 && cell(row, ColumnRole::Price).trimmed().isEmpty())
        return;
    m_qtyRow = row;
    const QRect r = c.grid->cellGeometry(row, col);
    c.qtyEditor->clear();
    c.qtyEditor->setGeometry(r);
    c.qtyEditor->show();
    c.qtyEditor->raise();
    c.qtyEditor->setFocus();
}

void TransferWindow::commitQty(int row)
{
    const QString typed = c.qtyEditor->text();
    c.qtyEditor->hide();
    c.qtyEditor->clear();
    const bool sameRow = row == m_qtyRow;
    m_qtyRow = -1;
    c.grid->setFocus();
    if (!sameRow || typed.trimmed().isEmpty())
        return;
    const auto limit = rowLimit(row);
    const exact::Dec entered = exact::Dec::fromTyped(typed);
    if (!limit || entered > *limit) {
        ui::info(msg::QtyOverAvailable);
        return;
    }
    setCell(row, ColumnRole::Qty, typed);
    if (!cell(row, ColumnRole::Price).trimmed().isEmpty())
        setCell(row, ColumnRole::Amount, entered.times(exact::Dec::fromTyped(cell(row, ColumnRole::Price))).text());
}

void TransferWindow::commitAll()
{
    m_editing->commitPending();
    commitPickerAndQty(c.grid->row());
}

void TransferWindow::commitPickerAndQty(int row)
{
    if (c.picker->isVisible()) {
        if (c.picker->count() > 0)
            takeLine(row);
        hidePicker();
    }
    if (c.qtyEditor->isVisible())
        commitQty(row);
}

TransferNote TransferWindow::readNote() const
{
    TransferNote note;
    for (const auto& [column, w] : c.headerBoxes) {
        if (auto* box = qobject_cast<QLineEdit*>(w))
            note.header.insert(column, box->text());
        else if (auto* combo = qobject_cast<QComboBox*>(w))
            note.header.insert(column, combo->currentText());
        else if (auto* label = qobject_cast<QLabel*>(w))
            note.header.insert(column, label->text());
    }
    note.status = status();
    for (int r = 1; r < c.grid->rows(); ++r) {
        TransferLine l{cell(r, ColumnRole::Code),  cell(r, ColumnRole::Description), cell(r, ColumnRole::RequestedQty),
                       cell(r, ColumnRole::Qty),   cell(r, ColumnRole::Price),       cell(r, ColumnRole::Invoice),
                       cell(r, ColumnRole::Uom),   std::nullopt};
        if (r < int(m_sources.size()))
            l.source = m_sources[r];
        note.lines.push_back(l);
    }
    return note;
}

void TransferWindow::save()
{
    commitAll();
    SaveOutcome out;
    if (!ui::guardedSave([&] { out = m_notes.save(readNote()); }, msg::NotSaved))
        return;
    if (!out.saved) {
        if (out.refusal)
            ui::show(*out.refusal);
        return;
    }
    cancel();
}

} // namespace transfers
