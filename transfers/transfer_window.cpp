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

TransferWindow::TransferWindow(const TransferKind& kind, QWidget* parent)
    : QWidget(parent)
    , m_notes(kind)
{
}

template <class T>
T* TransferWindow::control(const QString& name) const
{
    if (name.isEmpty())
        return nullptr;
    T* c = findChild<T*>(name);
    if (!c)
        qFatal("%s has no control %s", qPrintable(kind().form), qPrintable(name));
    return c;
}

std::optional<exact::Dec> TransferWindow::rowLimit(int row) const
{
    if (row < 0 || row >= int(m_sources.size()) || !m_sources[row])
        return std::nullopt;
    return m_sources[row]->limit;
}

int TransferWindow::columnOf(Role role) const
{
    return int(kind().columns.indexOf(role));
}

QString TransferWindow::cell(int row, Role role) const
{
    const int c = columnOf(role);
    return c < 0 ? QString() : m_grid->text(row, c);
}

void TransferWindow::setCell(int row, Role role, const QString& text)
{
    if (const int c = columnOf(role); c >= 0)
        m_grid->setText(row, c, text);
}

QString TransferWindow::noteType() const
{
    return m_passType ? ui::passTypeText(*m_passType) : QString();
}

void TransferWindow::setVariant(const ui::WindowVariant& variant)
{
    if (const auto* type = std::get_if<ui::PassType>(&variant)) {
        m_passType = *type;
        control<QLabel>(kind().typeLabel)->setText(ui::passTypeText(*type));
    }
}

QString TransferWindow::bySite() const
{
    return control<QComboBox>(kind().byCombo)->currentText().trimmed();
}

QString TransferWindow::status() const
{
    if (!kind().hasStatus)
        return {};
    return control<QRadioButton>(kind().okOption)->isChecked() ? QStringLiteral("OK") : QStringLiteral("FAULTY");
}

void TransferWindow::init()
{
    const TransferKind& k = kind();
    setObjectName(k.form);
    setWindowTitle(k.title);
    m_grid = control<ui::FlexGrid>(k.grid);
    m_picker = control<ui::ListView>(k.picker);
    m_qtyEditor = control<QLineEdit>(k.qtyEditor);
    m_codeEditor = control<QComboBox>(k.codeEditor);
    m_frame = control<QWidget>(k.frame);

    // Row sources follow their rows when rows are added or removed.
    m_sources.assign(std::size_t(m_grid->rows()), std::nullopt);
    connect(m_grid, &ui::FlexGrid::rowsAdded, this, [this](int first, int last) {
        m_sources.insert(m_sources.begin() + std::min<std::size_t>(std::size_t(first), m_sources.size()),
                         std::size_t(last - first + 1), std::nullopt);
    });
    connect(m_grid, &ui::FlexGrid::rowsRemoving, this,
            [this](int first, int last) {
                if (first < int(m_sources.size()))
                    m_sources.erase(m_sources.begin() + first,
                                    m_sources.begin() + std::min<int>(last + 1, int(m_sources.size())));
                m_pickerRow = m_qtyRow = -1;
            });

    layOutGrid();
    QList<int> widths;
    for (int i = 0; i < k.pickerHeadings.size(); ++i)
        widths << m_picker->width() / int(k.pickerHeadings.size());
    m_picker->setColumns(k.pickerHeadings, widths);
    m_picker->hide();
    m_qtyEditor->hide();
    for (const QString& name : {k.codeEditor, k.descriptionEditor, k.rqtyEditor})
        if (QWidget* w = control<QWidget>(name))
            w->hide();

    // "Requested By" starts with no party chosen and keeps the clerk's choice from note to note.
    control<QComboBox>(k.headerControls.value(QStringLiteral("requested_by")))->setCurrentIndex(-1);

    // The company's registration texts, where the record holds them.
    const QStringList company = m_notes.companyTexts();
    for (int i = 0; i < 3; ++i)
        if (!company.value(i).isEmpty())
            control<QLabel>(QStringLiteral("Label7_%1").arg(i))->setText(company.value(i));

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
    connect(control<QAbstractButton>(k.addNew), &QAbstractButton::clicked, this, &TransferWindow::addNew);
    connect(control<QAbstractButton>(k.cancel), &QAbstractButton::clicked, this, &TransferWindow::cancel);
    connect(control<QAbstractButton>(k.save), &QAbstractButton::clicked, this, &TransferWindow::save);
    connect(control<QAbstractButton>(k.find), &QAbstractButton::clicked, this, &TransferWindow::find);
    connect(control<QAbstractButton>(k.close), &QAbstractButton::clicked, this, &QWidget::close);

    // Sites: choosing one fills its name and address; the receiving site's phone goes
    // with it and follows every change of the site.
    auto* by = control<QComboBox>(k.byCombo);
    auto* to = control<QComboBox>(k.toCombo);
    connect(by, &QComboBox::activated, this, [this, by] {
        fillSite(by, control<QLineEdit>(kind().byName), control<QLineEdit>(kind().byAddress), false);
    });
    connect(to, &QComboBox::activated, this, [this, to] {
        fillSite(to, control<QLineEdit>(kind().toName), control<QLineEdit>(kind().toAddress), true);
    });
    if (k.toLookupOnEdit)
        connect(to, &QComboBox::editTextChanged, this, [this, to] {
            fillSite(to, control<QLineEdit>(kind().toName), control<QLineEdit>(kind().toAddress), true);
        });

    // Status options empty the lines: they were picked under the other status.
    if (k.hasStatus) {
        auto* ok = control<QRadioButton>(k.okOption);
        ok->setChecked(true);
        for (QRadioButton* option : {ok, control<QRadioButton>(k.faultyOption)})
            connect(option, &QRadioButton::clicked, this, [this] { clearGrid(); });
    }

    // The grid: editors by column, the picker, the quantity editor, the row menu.
    m_editing = new ui::GridEditing(m_grid);
    m_editing->chooseEditor = [this](int row, int col) { return chooseEditor(row, col); };
    m_editing->afterCommit = [this](int row, int col, const QString&) { afterCommit(row, col); };
    connect(m_grid, &ui::FlexGrid::cellDoubleClicked, this, &TransferWindow::openPicker);
    connect(m_grid, &ui::FlexGrid::keyPressed, this, [this](int key) {
        if (key == Qt::Key_Return)
            openPicker();
    });
    connect(m_grid, &ui::FlexGrid::cellClicked, this, &TransferWindow::openQtyEditor);
    // Leaving a cell takes the picker's line and the typed quantity into the row being left.
    connect(m_grid, &ui::FlexGrid::leaveCell, this, [this] { commitPickerAndQty(m_grid->row()); });
    connect(m_grid, &ui::FlexGrid::mouseDown, this, [this](Qt::MouseButton b, const QPoint& pos) {
        if (b == Qt::RightButton)
            ui::popups().popGrid(kind().popup, m_grid, pos);
    });
    // A double-click or Enter on the picker takes its chosen line into the row.
    const auto takeChosen = [this] {
        if (m_picker->count() > 0)
            takeLine(m_grid->row());
        hidePicker();
    };
    connect(m_picker, &ui::ListView::rowDoubleClicked, this, takeChosen);
    m_picker->installEventFilter(new EventFilter(this, EventFilter::Enter, takeChosen));
    m_qtyEditor->installEventFilter(new EventFilter(this, EventFilter::Enter, [this] { commitQty(m_grid->row()); }));
    // A picker the clerk leaves without taking a line goes away empty: nothing of it
    // reaches the row later.
    m_picker->installEventFilter(new EventFilter(this, EventFilter::FocusOut, [this] {
        m_picker->hide();
        m_picker->clearRows();
        m_pickerRow = -1;
    }));

    setEntry(false);
    if (k.frameStaysEnabled)
        m_frame->setEnabled(false);
}

void TransferWindow::layOutGrid()
{
    const TransferKind& k = kind();
    if (m_grid->cols() != int(k.columns.size()))
        m_grid->setCols(int(k.columns.size()));
    QList<int> widths;
    const int shown = int(std::count_if(k.headings.begin(), k.headings.end(),
                                        [](const QString& h) { return !h.isEmpty(); }));
    const int width = (m_grid->width() - 4) / std::max(shown, 1);
    for (const QString& h : k.headings)
        widths << (h.isEmpty() ? width / 2 : width);
    m_grid->setHeadings(k.headings, widths);
}

void TransferWindow::clearGrid()
{
    m_grid->clearCells();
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
    const TransferKind& k = kind();
    m_frame->setEnabled(entry || (k.frameStaysEnabled && m_frame->isEnabled()));
    control<QWidget>(k.addNew)->setVisible(!entry);
    control<QWidget>(k.cancel)->setVisible(entry);
    control<QWidget>(k.save)->setEnabled(entry);
}

void TransferWindow::addNew()
{
    const TransferKind& k = kind();
    hidePicker();
    m_editing->cancel();
    m_qtyEditor->hide();
    clearTextBoxes();
    clearGrid();
    setEntry(true);
    auto* number = control<QLineEdit>(k.numberBox);
    ui::guarded([&] {
        const auto next = m_notes.proposeNumber();
        number->setReadOnly(next.has_value());
        if (next) {
            number->setText(QString::number(*next));
            const QStringList transport = m_notes.previousTransport(*next - 1, noteType());
            for (int i = 0; i < transport.size() && i < k.transportBoxes.size(); ++i)
                control<QLineEdit>(k.transportBoxes.at(i))->setText(transport.at(i));
        }
        const QStringList sites = m_notes.sites(noteType());
        for (const QString& name : {k.toCombo, k.byCombo}) {
            auto* combo = control<QComboBox>(name);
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
    m_picker->clearRows();
    m_editing->cancel();
    m_qtyEditor->hide();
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
    QLineEdit* phone = withPhone ? control<QLineEdit>(kind().phoneBox) : nullptr;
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
    const TransferKind& k = kind();
    const Role role = k.columns.value(col, Role::Amount);
    auto listEditor = [&]() -> QWidget* {
        if (role == Role::Code) {
            m_codeBefore = cell(row, Role::Code);
            m_codeEditor->clear();
            if (!bySite().isEmpty())
                m_codeEditor->addItems(m_notes.itemCodes(bySite(), noteType(), status()));
            // No entry chosen, so the arrow key goes to the first.
            m_codeEditor->setCurrentIndex(-1);
            return m_codeEditor;
        }
        if (role == Role::Description) {
            m_descriptionBefore = cell(row, Role::Description);
            auto* editor = control<QComboBox>(k.descriptionEditor);
            editor->clear();
            editor->addItems(m_notes.descriptions(cell(row, Role::Code), bySite(), noteType(), status()));
            editor->setCurrentIndex(-1);
            return editor;
        }
        return nullptr;
    };
    if (role == Role::Code || role == Role::Description) {
        QWidget* editor = nullptr;
        ui::guarded([&] { editor = listEditor(); });
        return editor;
    }
    if (role == Role::Rqty && !k.rqtyEditor.isEmpty())
        return control<QWidget>(k.rqtyEditor);
    return nullptr;
}

void TransferWindow::afterCommit(int row, int col)
{
    // A row whose item changes no longer holds the line picked for the old item.
    const Role role = kind().columns.value(col, Role::Amount);
    if (role == Role::Code && cell(row, Role::Code) != m_codeBefore) {
        setCell(row, Role::Description, QString());
        clearPick(row, false);
    } else if (role == Role::Description && cell(row, Role::Description) != m_descriptionBefore) {
        clearPick(row, false);
    }
}

void TransferWindow::clearPick(int row, bool wholeRow)
{
    for (int c = 0; c < m_grid->cols(); ++c) {
        const Role role = kind().columns.at(c);
        const bool picked = role != Role::Code && role != Role::Description && role != Role::Rqty;
        if (wholeRow || picked)
            m_grid->setText(row, c, QString());
    }
    if (row >= 0 && row < int(m_sources.size()))
        m_sources[row].reset();
}

void TransferWindow::openPicker()
{
    const int row = m_grid->row(), col = m_grid->col();
    if (row < 1 || !kind().pickerColumns.contains(col))
        return;
    if (cell(row, Role::Code).trimmed().isEmpty() || cell(row, Role::Description).trimmed().isEmpty()) {
        ui::info(msg::SelectItemCell);
        return;
    }
    m_qtyEditor->hide();
    if (!ui::guarded([&] {
        m_pickerLines = m_notes.issuedLines(cell(row, Role::Code), cell(row, Role::Description), bySite(),
                                            noteType(), status());
    }))
        return;
    m_picker->clearRows();
    const bool withPrice = kind().columns.contains(Role::Price);
    for (const IssuedLine& l : m_pickerLines) {
        if (withPrice)
            m_picker->addRow({l.qty, l.price, l.invoice, l.uom, QString::number(l.nrgpNo)});
        else
            m_picker->addRow({l.qty, l.uom, QString::number(l.nrgpNo)});
    }
    if (m_picker->count() > 0)
        m_picker->selectRow(0);
    m_pickerRow = row;
    m_picker->show();
    m_picker->raise();
    m_picker->setFocus();
}

void TransferWindow::hidePicker()
{
    m_picker->hide();
    m_pickerRow = -1;
    m_grid->setFocus();
}

void TransferWindow::takeLine(int row)
{
    const int entry = m_picker->selectedRow();
    if (row < 1 || entry < 0 || entry >= int(m_pickerLines.size()) || row != m_pickerRow)
        return;
    const IssuedLine& l = m_pickerLines[std::size_t(entry)];
    setCell(row, Role::Qty, l.qty);
    setCell(row, Role::Price, l.price.trimmed());
    setCell(row, Role::Invoice, l.invoice.trimmed());
    setCell(row, Role::Uom, l.uom.trimmed());
    setCell(row, Role::Ref, QString::number(l.nrgpNo));
    if (!l.qty.trimmed().isEmpty() && !l.price.trimmed().isEmpty())
        setCell(row, Role::Amount, exact::Dec::fromTyped(l.qty).times(exact::Dec::fromTyped(l.price)).text());
    if (row < int(m_sources.size()))
        m_sources[row] = Source{l.nrgpNo, l.type, l.left};

    // The same issued line in a row above: this row is emptied.
    auto key = [this](int r) {
        return QStringList{cell(r, Role::Code).trimmed(), cell(r, Role::Description).trimmed()};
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
    const int row = m_grid->row(), col = m_grid->col();
    if (row < 1 || col != columnOf(Role::Qty) || cell(row, Role::Qty).trimmed().isEmpty() || !rowLimit(row))
        return;
    if (columnOf(Role::Price) >= 0 && cell(row, Role::Price).trimmed().isEmpty())
        return;
    m_qtyRow = row;
    const QRect r = m_grid->cellGeometry(row, col);
    m_qtyEditor->clear();
    m_qtyEditor->setGeometry(r);
    m_qtyEditor->show();
    m_qtyEditor->raise();
    m_qtyEditor->setFocus();
}

void TransferWindow::commitQty(int row)
{
    const QString typed = m_qtyEditor->text();
    m_qtyEditor->hide();
    m_qtyEditor->clear();
    const bool sameRow = row == m_qtyRow;
    m_qtyRow = -1;
    m_grid->setFocus();
    if (!sameRow || typed.trimmed().isEmpty())
        return;
    const auto limit = rowLimit(row);
    const exact::Dec entered = exact::Dec::fromTyped(typed);
    if (!limit || entered > *limit) {
        ui::info(msg::QtyOverAvailable);
        return;
    }
    setCell(row, Role::Qty, typed);
    if (!cell(row, Role::Price).trimmed().isEmpty())
        setCell(row, Role::Amount, entered.times(exact::Dec::fromTyped(cell(row, Role::Price))).text());
}

void TransferWindow::commitAll()
{
    m_editing->commitPending();
    commitPickerAndQty(m_grid->row());
}

void TransferWindow::commitPickerAndQty(int row)
{
    if (m_picker->isVisible()) {
        if (m_picker->count() > 0)
            takeLine(row);
        hidePicker();
    }
    if (m_qtyEditor->isVisible())
        commitQty(row);
}

TransferNote TransferWindow::readNote() const
{
    TransferNote note;
    for (auto it = kind().headerControls.constBegin(); it != kind().headerControls.constEnd(); ++it) {
        QWidget* w = control<QWidget>(it.value());
        if (auto* box = qobject_cast<QLineEdit*>(w))
            note.header.insert(it.key(), box->text());
        else if (auto* combo = qobject_cast<QComboBox*>(w))
            note.header.insert(it.key(), combo->currentText());
        else if (auto* label = qobject_cast<QLabel*>(w))
            note.header.insert(it.key(), label->text());
    }
    note.status = status();
    for (int r = 1; r < m_grid->rows(); ++r) {
        TransferLine l{cell(r, Role::Code),  cell(r, Role::Description), cell(r, Role::Rqty),
                       cell(r, Role::Qty),   cell(r, Role::Price),       cell(r, Role::Invoice),
                       cell(r, Role::Uom),   std::nullopt};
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
