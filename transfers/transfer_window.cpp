#include "transfers/transfer_window.h"

#include "data/exact.h"
#include "data/sql.h"
#include "data/values.h"
#include "ui/choices.h"
#include "ui/clerk_moves.h"
#include "ui/datebox.h"
#include "ui/flexgrid.h"
#include "ui/grid_editing.h"
#include "ui/list_boxes.h"
#include "ui/listview.h"
#include "ui/messages.h"
#include "ui/refusal.h"
#include "ui/shell.h"
#include "ui/teardown.h"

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

// Enter in a widget, or the clerk moving on from it to another control of the window,
// passed to a handler; Enter goes no further.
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
        } else if (m_kind == FocusOut && ui::movedOn(watched, e)) {
            m_handler();
        }
        return QObject::eventFilter(watched, e);
    }

private:
    Kind m_kind;
    std::function<void()> m_handler;
};

} // namespace

TransferWindow::~TransferWindow()
{
    ui::silenceForTeardown(this);
}

TransferWindow::TransferWindow(const TransferWindowKind& kind, QWidget* parent)
    : QWidget(parent)
    , m_windowKind(kind)
    , m_notes(*kind.storage)
{
}

std::optional<exact::Dec> TransferWindow::rowLimit(int row) const
{
    if (row < 1 || row >= c.grid->rows() || !line(row).source)
        return std::nullopt;
    return line(row).source->limit;
}

int TransferWindow::columnOf(ColumnRole role) const
{
    return int(m_windowKind.columns.indexOf(role));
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

    // The grid shows typed lines: each keeps the gate-pass line it was picked from.
    m_lines = new TransferLineModel(this);
    m_lines->setColumns(k.columns);
    c.grid->setLineModel(m_lines);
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
        {"Add New Record", QStyle::SP_FileIcon},
        {"Cancel Process", QStyle::SP_DialogCancelButton},
        {"Delect Current Record", QStyle::SP_TrashIcon},
        {"Save Record", QStyle::SP_DialogSaveButton},
        {"Edit Current Record", QStyle::SP_FileDialogDetailedView},
        {"Find Record", QStyle::SP_FileDialogContentsView},
        {"Close Window", QStyle::SP_DialogCloseButton}};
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
    ui::markDropsEntry({c.cancel, c.close});

    // Sites: picking one from its list fills its name and address; the receiving site's
    // phone goes with it and follows every change of the site. A typed id fills nothing
    // where the clerk may type the name and address; where they are locked, they follow
    // a typed id too: a listed site's as on a pick, none for any other id.
    const auto connectSite = [this](QComboBox* site, QLineEdit* name, QLineEdit* address, bool withPhone) {
        if (name->isReadOnly() && address->isReadOnly())
            ui::onEntryChosen(site, this, [=, this](ui::Chosen how) {
                fillSite(site, name, address, withPhone, how != ui::Chosen::TypedOther);
            });
        else
            ui::onListPick(site, this, [=, this] { fillSite(site, name, address, withPhone); });
    };
    connectSite(c.by, c.byName, c.byAddress, false);
    connectSite(c.to, c.toName, c.toAddress, true);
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
    // A quantity emptied changes nothing.
    m_editing->emptyChangesNothing = [this](QWidget* editor) { return editor == c.qtyEditor; };
    // A retyped quantity over what the picked line has left is refused; the row keeps
    // its quantity.
    m_editing->takeCommit = [this](QWidget* editor, int row, int, const QString& text) {
        return editor == c.qtyEditor && !qtyAccepted(row, text);
    };
    // Escape or an emptied grid closes the picker with nothing taken.
    m_editing->addOverlay(c.picker, [this] {
        c.picker->clearRows();
        hidePicker();
    });
    connect(c.grid, &ui::FlexGrid::cellDoubleClicked, this, &TransferWindow::openPicker);
    connect(c.grid, &ui::FlexGrid::keyPressed, this, [this](int key) {
        if (key == Qt::Key_Return)
            openPicker();
    });
    connect(c.grid, &ui::FlexGrid::cellClicked, this, &TransferWindow::openQtyEditor);
    // Leaving a cell closes a picker still open there unused (the grid's editing commits a
    // typed quantity): only a line the clerk picks reaches the row.
    connect(c.grid, &ui::FlexGrid::leaveCell, this, &TransferWindow::dropPicker);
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
    // A picker the clerk leaves without taking a line goes away empty: nothing of it
    // reaches the row later.
    c.picker->installEventFilter(new EventFilter(this, EventFilter::FocusOut, [this] {
        c.picker->hide();
        c.picker->clearRows();
        m_pickerLine = QPersistentModelIndex();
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
    const int shown =
        int(std::count_if(k.headings.begin(), k.headings.end(), [](const QString& h) { return !h.isEmpty(); }));
    const int width = (c.grid->width() - 4) / std::max(shown, 1);
    for (const QString& h : k.headings)
        widths << (h.isEmpty() ? width / 2 : width);
    c.grid->setHeadings(k.headings, widths);
}

void TransferWindow::clearGrid()
{
    // A quantity being retyped goes with its line: emptying the grid closes its editor.
    c.grid->clearCells();
    layOutGrid();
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
            ui::fillChoices(combo, sites);
        }
    });
}

void TransferWindow::cancel()
{
    hidePicker();
    c.picker->clearRows();
    clearTextBoxes();
    clearGrid();
    setEntry(false);
}

void TransferWindow::find()
{
    if (ui::documents().openSearch)
        ui::documents().openSearch({QStringLiteral("Form16"), kind().searchStock, m_passType, {}});
}

void TransferWindow::fillSite(QComboBox* combo, QLineEdit* name, QLineEdit* address, bool withPhone, bool listed)
{
    name->clear();
    address->clear();
    QLineEdit* phone = withPhone ? c.phone : nullptr;
    if (phone)
        phone->clear();
    if (!listed)
        return;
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
            m_codeBefore = line(row).code;
            c.codeEditor->clear();
            if (!bySite().isEmpty())
                c.codeEditor->addItems(m_notes.itemCodes(bySite(), noteType(), status()));
            // No entry chosen, so the arrow key goes to the first.
            c.codeEditor->setCurrentIndex(-1);
            return c.codeEditor;
        }
        if (role == ColumnRole::Description) {
            m_descriptionBefore = line(row).description;
            QComboBox* editor = c.descriptionEditor;
            editor->clear();
            editor->addItems(m_notes.descriptions(line(row).code, bySite(), noteType(), status()));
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
    // Enter or a double-click on the quantity opens the picker; a click opens the
    // quantity editor (openQtyEditor).
    return nullptr;
}

void TransferWindow::afterCommit(int row, int col)
{
    // A row whose item changes no longer holds the line picked for the old item.
    const ColumnRole role = m_windowKind.columns.value(col, ColumnRole::Amount);
    if (role == ColumnRole::Code && line(row).code != m_codeBefore) {
        m_lines->change(row - 1, [](TransferLine& l) { l.description.clear(); });
        clearPick(row, false);
    } else if (role == ColumnRole::Description && line(row).description != m_descriptionBefore) {
        clearPick(row, false);
    } else if (role == ColumnRole::Qty) {
        qtyCommitted(row);
    }
}

void TransferWindow::clearPick(int row, bool wholeRow)
{
    // The item and the requested quantity stay unless the whole row goes.
    m_lines->change(row - 1, [wholeRow](TransferLine& l) {
        TransferLine emptied;
        if (!wholeRow) {
            emptied.code = l.code;
            emptied.description = l.description;
            emptied.rqty = l.rqty;
        }
        l = emptied;
    });
}

void TransferWindow::openPicker()
{
    const int row = c.grid->row(), col = c.grid->col();
    if (row < 1 || !m_windowKind.pickerColumns.contains(col))
        return;
    if (line(row).code.trimmed().isEmpty() || line(row).description.trimmed().isEmpty()) {
        ui::info(msg::SelectItemCell);
        return;
    }
    // A quantity being retyped gives way to the picker.
    m_editing->cancel();
    if (!ui::guarded([&] {
            m_pickerLines = m_notes.issuedLines(line(row).code, line(row).description, bySite(), noteType(), status());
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
    m_pickerLine = c.grid->cellIndex(row, 0);
    c.picker->show();
    c.picker->raise();
    c.picker->setFocus();
}

void TransferWindow::hidePicker()
{
    c.picker->hide();
    m_pickerLine = QPersistentModelIndex();
    c.grid->setFocus();
}

void TransferWindow::takeLine(int row)
{
    const int entry = c.picker->selectedRow();
    if (row < 1 || entry < 0 || entry >= int(m_pickerLines.size()) || row - 1 != m_pickerLine.row())
        return;
    const IssuedLine& l = m_pickerLines[std::size_t(entry)];
    // The fields the kind's grid shows; the reference follows the source.
    m_lines->change(row - 1, [&](TransferLine& line) {
        auto put = [&](ColumnRole role, const QString& text) {
            if (columnOf(role) >= 0)
                line.set(role, text);
        };
        put(ColumnRole::Qty, l.qty);
        put(ColumnRole::Price, l.price.trimmed());
        put(ColumnRole::Invoice, l.invoice.trimmed());
        put(ColumnRole::Uom, l.uom.trimmed());
        if (!l.qty.trimmed().isEmpty() && !l.price.trimmed().isEmpty())
            put(ColumnRole::Amount, exact::lineValue(l.qty, l.price).text());
        line.source = Source{l.nrgpNo, l.type, l.left, l.lineId};
    });

    // The same issued line in a row above: this row is emptied.
    auto key = [this](int r) { return QStringList{line(r).code.trimmed(), line(r).description.trimmed()}; };
    for (int r = 1; r < row; ++r) {
        const std::optional<Source>& above = line(r).source;
        if (above && key(r) == key(row) && above->nrgpNo == l.nrgpNo && above->type == l.type) {
            ui::info(msg::DuplicateRecord);
            clearPick(row, true);
            return;
        }
    }
}

// A picked row's quantity may be lowered, where the kind's row has its price.
bool TransferWindow::mayRetypeQty(int row) const
{
    if (row < 1 || row >= c.grid->rows())
        return false;
    const TransferLine& l = line(row);
    return !l.qty.trimmed().isEmpty() && l.source && (columnOf(ColumnRole::Price) < 0 || !l.price.trimmed().isEmpty());
}

void TransferWindow::openQtyEditor()
{
    const int row = c.grid->row(), col = c.grid->col();
    if (col != columnOf(ColumnRole::Qty) || !mayRetypeQty(row))
        return;
    c.qtyEditor->clear();
    m_editing->openEditor(c.qtyEditor, row, col);
}

bool TransferWindow::qtyAccepted(int row, const QString& typed) const
{
    const auto limit = rowLimit(row);
    if (typed.trimmed().isEmpty())
        return false;
    if (!limit || exact::Dec::fromTyped(typed) > *limit) {
        ui::info(msg::QtyOverAvailable);
        return false;
    }
    return true;
}

void TransferWindow::qtyCommitted(int row)
{
    if (!line(row).price.trimmed().isEmpty())
        m_lines->change(row - 1, [](TransferLine& l) { l.amount = exact::lineValue(l.qty, l.price).text(); });
}

void TransferWindow::commitAll()
{
    m_editing->commitPending();
    dropPicker();
}

// A picker still open when the clerk leaves its cell or saves takes no line: a line is
// taken only by Enter or a double-click on it.
void TransferWindow::dropPicker()
{
    if (c.picker->isVisible()) {
        c.picker->clearRows();
        hidePicker();
    }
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
    note.lines.assign(m_lines->allLines().begin(), m_lines->allLines().end());
    return note;
}

void TransferWindow::save()
{
    ui::commitTypedEntries(this);
    commitAll();
    const QString shown = c.number->text();
    SaveOutcome out;
    if (!ui::guardedSave([&] { out = m_notes.save(readNote()); }, msg::NotSaved))
        return;
    if (!out.saved) {
        if (out.refusal)
            ui::show(*out.refusal);
        return;
    }
    cancel();
    // Last: nothing of the window is touched after the message.
    ui::tellNumberStored(out, shown, ui::msg::Document::TransferNote, QStringLiteral("STN No."));
}

} // namespace transfers
