#include "issues/gate_pass_window.h"

#include "data/company.h"
#include "data/exact.h"
#include "data/sql.h"
#include "data/values.h"
#include "ui/choices.h"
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
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTimer>

namespace issues {

namespace {

QString textOf(const QWidget* w)
{
    if (auto* le = qobject_cast<const QLineEdit*>(w))
        return le->text();
    if (auto* pe = qobject_cast<const QPlainTextEdit*>(w))
        return pe->toPlainText();
    if (auto* cb = qobject_cast<const QComboBox*>(w))
        return cb->currentText();
    return {};
}

void setTextOf(QWidget* w, const QString& t)
{
    if (auto* le = qobject_cast<QLineEdit*>(w))
        le->setText(t);
    else if (auto* pe = qobject_cast<QPlainTextEdit*>(w))
        pe->setPlainText(t);
    else if (auto* cb = qobject_cast<QComboBox*>(w))
        cb->setEditText(t);
}

// The grid's delegate, which writes the quantity editor's text the window's way (checked
// against what the line may take) and the other editors' as any cell's.
bool isEnter(QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    const int k = static_cast<QKeyEvent*>(e)->key();
    return k == Qt::Key_Return || k == Qt::Key_Enter;
}

QString lotValue(const LotEntry& e, ColumnRole f)
{
    switch (f) {
    case ColumnRole::Qty: return e.qty;
    case ColumnRole::Price: return e.price;
    case ColumnRole::Ref: return e.ref;
    case ColumnRole::Uom: return e.uom;
    case ColumnRole::Mrn: return e.mrn;
    default: return {};
    }
}

// What the grid holds of a stored line: the fields its columns show, the lot it came
// from, what it may take and its transfer-note tag.
GatePassLine heldPart(const GatePassLine& stored, const QList<ColumnRole>& columns)
{
    GatePassLine l;
    for (const ColumnRole f : columns)
        l.set(f, stored.value(f));
    l.lotId = stored.lotId;
    l.available = stored.available;
    l.stnNo = stored.stnNo;
    l.stored = stored.stored;
    return l;
}

} // namespace

GatePassWindow::GatePassWindow(const GatePassKind& kind, const GatePassWindowKind& windowKind, QWidget* parent)
    : QWidget(parent)
    , m_engine(kind)
    , m_windowKind(windowKind)
    , m_lockRenewal(new QTimer(this))
{
    // While a pass is loaded, its edit lock is renewed well within the time after which
    // another workstation may take it over.
    m_lockRenewal->setObjectName(QStringLiteral("lockRenewal"));
    m_lockRenewal->setInterval(int(GatePassEngine::kLockStaleSeconds * 1000 / 4));
    connect(m_lockRenewal, &QTimer::timeout, this, &GatePassWindow::renewHeldLock);
}

GatePassWindow::~GatePassWindow()
{
    ui::silenceForTeardown(this);
    try {
        releaseHeldLock();
    } catch (const db::Error&) {
        // The program is ending; the lock stays as the database has it.
    }
}

void GatePassWindow::attach(const GatePassControls& controls)
{
    c = controls;
    m_lines = new GatePassLineModel;
    QList<ColumnRole> roles;
    for (const GridColumn& col : m_engine.kind().gridColumns)
        roles << col.field;
    m_lines->setColumns(roles);
    c.grid->setLineModel(m_lines);
    initGrids();

    // The requested-by list of the company code.
    if (c.requestedBy) {
        c.requestedBy->clear();
        QStringList entries = m_windowKind.otherEntries;
        const QString code = company::CompanyCode();
        for (const auto& [company, list] : m_windowKind.requestedByEntries)
            if (company == code)
                entries = list;
        c.requestedBy->addItems(entries);
        c.requestedBy->setCurrentIndex(-1);
    }
    QStringList lotHeadings;
    QList<int> lotWidths;
    for (const auto& [heading, field] : m_windowKind.lotColumns) {
        lotHeadings << heading;
        lotWidths << c.lots->width() / int(m_windowKind.lotColumns.size());
    }
    c.lots->setColumns(lotHeadings, lotWidths);

    connect(c.addNew, &QAbstractButton::clicked, this, &GatePassWindow::addNew);
    connect(c.edit, &QAbstractButton::clicked, this, &GatePassWindow::edit);
    connect(c.cancelAdd, &QAbstractButton::clicked, this, &GatePassWindow::cancelAdd);
    connect(c.cancelEdit, &QAbstractButton::clicked, this, &GatePassWindow::cancelEdit);
    connect(c.find, &QAbstractButton::clicked, this, &GatePassWindow::find);
    connect(c.close, &QAbstractButton::clicked, this, &QWidget::close);
    ui::markDropsEntry({c.cancelAdd, c.cancelEdit, c.close});
    connect(c.saveNew, &QAbstractButton::clicked, this, &GatePassWindow::saveNew);
    connect(c.saveEdit, &QAbstractButton::clicked, this, &GatePassWindow::saveEdit);
    // A site picked from the list fills its address lines; a typed id fills them only in a
    // window that looks each change of the box up. The site's contact, which the clerk can
    // neither see nor type, follows a typed id as well.
    ui::onEntryChosen(c.site, this, [this](ui::Chosen how) {
        if (how == ui::Chosen::Picked)
            sitePicked();
        else
            siteTyped(how == ui::Chosen::TypedListed);
    });
    if (m_windowKind.siteLookUpOnTyping)
        connect(c.site, &QComboBox::editTextChanged, this, &GatePassWindow::sitePicked);
    for (const auto& [code, option] : c.modeOptions)
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                modeChanged();
        });

    // Enter or a double-click opens the cell's editor (or the lot list); an editor left
    // empty leaves its cell as it was.
    m_editing = new ui::GridEditing(c.grid);
    m_editing->chooseEditor = [this](int row, int col) { return chooseEditor(row, col); };
    m_editing->emptyChangesNothing = [](QWidget*) { return true; };
    m_editing->takeCommit = [this](QWidget* editor, int row, int col, const QString& text) {
        if (editor != c.qtyEditor)
            return false;
        commitQuantity(row, col, text);
        return true;
    };
    m_editing->addOverlay(c.lots); // Escape or an emptied grid closes the lot list unpicked
    ui::FlexGrid* g = c.grid;
    connect(g, &ui::FlexGrid::cellClicked, this, &GatePassWindow::editTypedQuantity);
    // A lot is picked only by the clerk's pick: leaving the cell closes the list (the grid
    // commits the open editor into the cell left).
    connect(g, &ui::FlexGrid::leaveCell, c.lots, &QWidget::hide);
    connect(g, &ui::FlexGrid::mouseDown, this, [this](Qt::MouseButton b, const QPoint& at) {
        if (b == Qt::RightButton)
            ui::popups().popGrid(m_windowKind.popup, c.grid, at, [this] { return addRowRefused(); });
    });
    connect(c.lots, &ui::ListView::rowDoubleClicked, this, [this](int entry) { pickLot(entry, c.grid->row()); });
    connect(c.codeEditor, &QComboBox::editTextChanged, this, &GatePassWindow::codeTextChanged);
    connect(c.descriptionEditor, &QComboBox::editTextChanged, this, &GatePassWindow::descriptionTextChanged);
    c.number->installEventFilter(this);
    c.lots->installEventFilter(this);
}

QString GatePassWindow::type() const
{
    return m_passType ? ui::passTypeText(*m_passType) : QString();
}

void GatePassWindow::setVariant(const ui::WindowVariant& variant)
{
    if (const auto* type = std::get_if<ui::PassType>(&variant))
        setPassType(*type);
}

void GatePassWindow::setPassType(ui::PassType type)
{
    if (m_mode == Mode::Edit && m_loaded && m_passType) {
        m_pendingType = type == *m_passType ? std::nullopt : std::optional<ui::PassType>(type);
        return;
    }
    const bool changed = m_passType && *m_passType != type;
    m_pendingType.reset();
    m_passType = type;
    c.title->setText(type == ui::PassType::Rgp ? m_windowKind.rgpTitle : m_windowKind.nrgpTitle);
    c.numberCaption->setText(ui::passNumberCaption(type));
    c.type->setText(ui::passTypeText(type));
    if (changed)
        relabelled();
}

void GatePassWindow::relabelled()
{
    if (m_mode == Mode::Add)
        ui::guarded([&] { numberNewPass(); });
}

QString GatePassWindow::modeCode() const
{
    for (const auto& [code, option] : c.modeOptions)
        if (option->isChecked())
            return code;
    return m_engine.kind().modes.front().code;
}

int GatePassWindow::column(ColumnRole f) const
{
    return m_lines->columnOf(f);
}

// --- Window events -----------------------------------------------------------------------

void GatePassWindow::closeEvent(QCloseEvent* e)
{
    ui::guarded([&] { releaseHeldLock(); });
    QWidget::closeEvent(e);
}

void GatePassWindow::releaseHeldLock()
{
    if (!m_loaded)
        return;
    const StoredPass held = *m_loaded;
    m_loaded.reset();
    m_lockRenewal->stop();
    m_engine.releaseLock(held);
}

void GatePassWindow::renewHeldLock()
{
    if (!m_loaded || m_loaded->lockToken.isEmpty()) {
        m_lockRenewal->stop();
        return;
    }
    try {
        // A lock taken over by another workstation is not renewed; the edit save refuses.
        if (!m_engine.renewLock(*m_loaded))
            m_lockRenewal->stop();
    } catch (const db::Error&) {
        // The file is busy or out of reach: the next tick tries again.
    }
}

bool GatePassWindow::eventFilter(QObject* watched, QEvent* e)
{
    if (isEnter(e)) {
        if (watched == c.number) {
            if (!c.number->isReadOnly())
                loadForEdit();
            return true;
        }
        if (watched == c.lots) {
            pickLot(c.lots->selectedRow(), c.grid->row());
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}

// --- Modes ---------------------------------------------------------------------------------

void GatePassWindow::clearTextBoxes()
{
    for (const auto& [column, box] : c.headerBoxes)
        if (!qobject_cast<QComboBox*>(box))
            setTextOf(box, QString());
    if (c.requestedEditor)
        c.requestedEditor->clear();
    c.qtyEditor->clear();
}

void GatePassWindow::emptyLineAfterItem(int row, bool keepDescription)
{
    m_lines->change(row - 1, [&](GatePassLine& l) {
        GatePassLine kept;
        kept.itemCode = l.itemCode;
        if (keepDescription)
            kept.description = l.description;
        l = kept;
    });
}

void GatePassWindow::clearGrids()
{
    c.grid->clearCells(); // the lines' hidden fields with their texts
}

void GatePassWindow::initGrids()
{
    // Every column within the grid's width; the description takes a double share so
    // that its heading and texts show whole.
    const std::vector<GridColumn>& columns = m_engine.kind().gridColumns;
    const int n = int(columns.size());
    const int unit = (c.grid->width() - 4) / (n + 1);
    QStringList headings;
    QList<int> widths;
    for (const GridColumn& col : columns) {
        headings << col.heading;
        widths << (col.field == ColumnRole::Description ? 2 * unit : unit);
    }
    c.grid->setHeadings(headings, widths);
}

void GatePassWindow::fillSites()
{
    c.site->clear();
    c.site->addItems(m_engine.siteIds());
    c.site->setCurrentIndex(-1);
    c.site->setEditText(QString());
}

void GatePassWindow::numberNewPass()
{
    // The type's next number, locked; the first pass of a type takes the number typed (a
    // number the clerk is typing stays).
    if (const std::optional<qint64> next = m_engine.nextNumber(type())) {
        c.number->setText(QString::number(*next));
        c.number->setReadOnly(true);
    } else {
        if (c.number->isReadOnly())
            c.number->clear();
        c.number->setReadOnly(false);
    }
}

void GatePassWindow::fillNewHeader()
{
    numberNewPass();
    if (m_engine.kind().copiesTransport) {
        const QHash<QString, QString> previous =
            m_engine.previousTransport(type(), std::llround(val::number(c.number->text().trimmed())));
        for (const auto& [column, box] : c.headerBoxes)
            if (previous.contains(column))
                setTextOf(box, previous.value(column));
    }
    const Company co = m_engine.company();
    setTextOf(c.issuedBy, co.name);
    setTextOf(c.issuedBy1, co.address);
    setTextOf(c.phone, co.phone);
    m_headerLst = co.lst;
    m_headerCst = co.cst;
    m_headerReg = co.reg;
}

void GatePassWindow::addNew()
{
    ui::guarded([&] {
        clearTextBoxes();
        clearGrids();
        initGrids();
        c.frame->setEnabled(true);
        fillNewHeader();
        fillSites();
        c.saveEdit->setEnabled(false);
        c.saveEdit->hide();
        c.saveNew->show();
        c.saveNew->setEnabled(true);
        c.addNew->hide();
        c.edit->setEnabled(false);
        c.cancelAdd->show();
        c.cancelEdit->hide();
        m_mode = Mode::Add;
        ui::setShowsStoredDocument(this, false);
    });
}

void GatePassWindow::edit()
{
    ui::guarded([&] {
        clearTextBoxes();
        clearGrids();
        initGrids();
        c.frame->setEnabled(true);
        c.edit->setEnabled(false);
        c.saveEdit->show();
        c.saveEdit->setEnabled(true);
        c.saveNew->hide();
        c.saveNew->setEnabled(false);
        c.cancelEdit->show();
        c.cancelAdd->hide();
        c.addNew->hide();
        // The stock mode is the loaded pass's own: it cannot be changed while editing,
        // unless the kind's edit may choose it.
        for (const auto& [code, option] : c.modeOptions)
            option->setEnabled(m_engine.kind().editChoosesMode);
        if (!c.modeOptions.empty())
            c.modeOptions.front().second->setChecked(true);
        c.number->setReadOnly(false);
        fillSites();
        m_mode = Mode::Edit;
        ui::setShowsStoredDocument(this, false); // until a pass is loaded
    });
}

void GatePassWindow::cancelAdd()
{
    resetToIdle();
}

void GatePassWindow::cancelEdit()
{
    ui::guarded([&] { releaseHeldLock(); });
    resetToIdle();
}

void GatePassWindow::resetToIdle()
{
    clearTextBoxes();
    clearGrids();
    c.lots->clearRows();
    m_lots.clear();
    initGrids();
    c.frame->setEnabled(false);
    c.cancelEdit->hide();
    c.addNew->show();
    c.cancelAdd->hide();
    c.edit->setEnabled(true);
    m_editing->cancel();
    c.lots->hide();
    c.number->setReadOnly(true);
    c.saveEdit->setEnabled(false);
    c.saveEdit->hide();
    c.saveNew->show();
    c.saveNew->setEnabled(false);
    for (const auto& [code, option] : c.modeOptions)
        option->setEnabled(true);
    m_mode = Mode::Idle;
    ui::setShowsStoredDocument(this, false);
    afterReset();
    // A relabel chosen while a pass was being edited takes effect now.
    if (const std::optional<ui::PassType> chosen = std::exchange(m_pendingType, std::nullopt))
        setPassType(*chosen);
}

void GatePassWindow::find()
{
    if (ui::documents().openSearch)
        ui::documents().openSearch({QStringLiteral("Form7"), m_engine.kind().searchStock, m_passType, {}});
}

// --- Header --------------------------------------------------------------------------------

void GatePassWindow::sitePicked()
{
    c.siteName->clear();
    c.siteAddress->clear();
    ui::guarded([&] {
        const std::optional<Site> s = m_engine.site(c.site->currentText());
        if (s) {
            c.siteName->setText(s->address);
            c.siteAddress->setText(s->address1);
        }
        showContact(s);
    });
}

void GatePassWindow::siteTyped(bool listed)
{
    if (!c.contactPerson && !c.contactNo)
        return;
    if (!listed) {
        showContact(std::nullopt);
        return;
    }
    ui::guarded([&] { showContact(m_engine.site(c.site->currentText())); });
}

// The contact boxes hold the contact of the site in the site box, or nothing: a pass is
// never stored or printed with another site's contact.
void GatePassWindow::showContact(const std::optional<Site>& site)
{
    if (c.contactPerson)
        c.contactPerson->setText(site ? site->contactPerson : QString());
    if (c.contactNo)
        c.contactNo->setText(site ? site->contactNo : QString());
}

GatePassHeader GatePassWindow::readHeader() const
{
    GatePassHeader h;
    for (const auto& [column, box] : c.headerBoxes)
        h[column] = textOf(box);
    h["lst"] = m_headerLst;
    h["cst"] = m_headerCst;
    h["reg"] = m_headerReg;
    return h;
}

void GatePassWindow::loadForEdit()
{
    const qint64 number = std::llround(val::number(c.number->text().trimmed()));
    const QString t = type();
    ui::guarded([&] {
        // Enter on the pass already loaded loads it again, under the lock it holds.
        if (m_loaded && m_loaded->type == t && m_loaded->number == number)
            releaseHeldLock();
        StoredPass pass;
        GatePassEngine::Load load = m_engine.loadForEdit(t, number, pass);
        // A lock whose holder no longer answers is offered; Yes takes it over, unless
        // its holder changed meanwhile.
        if (load == GatePassEngine::Load::Stale) {
            if (!ui::askYesNo(msg::staleLock(pass.staleHolder), ui::Icon::Question))
                return;
            const LockHolder gone = pass.staleHolder;
            load = m_engine.loadForEdit(t, number, pass, gone);
        }
        switch (load) {
        case GatePassEngine::Load::NotFound:
            ui::info(m_engine.kind().notFound);
            showHeldNumber();
            return;
        case GatePassEngine::Load::Locked:
        case GatePassEngine::Load::Stale:
            ui::info(m_engine.kind().locked);
            showHeldNumber();
            return;
        case GatePassEngine::Load::Loaded: break;
        }
        // A second pass replaces the first whole, and the first is unlocked.
        releaseHeldLock();
        m_loaded = pass;
        if (!pass.lockToken.isEmpty())
            m_lockRenewal->start();
        showLoaded(pass);
    });
}

// A refused load leaves the window on the pass it holds, its number included.
void GatePassWindow::showHeldNumber()
{
    if (m_loaded)
        c.number->setText(QString::number(m_loaded->number));
}

void GatePassWindow::selectRequestedBy(const QString& stored)
{
    // The stored entry; a value the list does not hold shows as its last entry.
    const int n = c.requestedBy->count();
    const int at = c.requestedBy->findText(stored);
    if (n > 0)
        c.requestedBy->setCurrentIndex(at >= 0 ? at : n - 1);
}

void GatePassWindow::showLoaded(const StoredPass& pass)
{
    ui::setShowsStoredDocument(this, true);
    const QString typed = c.number->text();
    clearTextBoxes();
    clearGrids();
    initGrids();
    c.number->setText(typed);
    for (const auto& [column, box] : c.headerBoxes) {
        if (column == QLatin1String("nrgp_no") || !pass.header.contains(column))
            continue;
        if (box == c.requestedBy) {
            selectRequestedBy(pass.header.value(column));
            continue;
        }
        setTextOf(box, pass.header.value(column));
    }
    m_headerLst = pass.header.value(QStringLiteral("lst"), m_headerLst);
    m_headerCst = pass.header.value(QStringLiteral("cst"), m_headerCst);
    m_headerReg = pass.header.value(QStringLiteral("reg"), m_headerReg);
    for (const auto& [code, option] : c.modeOptions)
        if (code == pass.stockType)
            option->setChecked(true);

    // The lines as loaded stay in m_loaded, for the edit save.
    c.grid->setRows(std::max(c.grid->rows(), int(pass.lines.size()) + 2));
    for (std::size_t i = 0; i < pass.lines.size(); ++i)
        m_lines->setLine(int(i), heldPart(pass.lines[i], m_lines->columns()));
}

void GatePassWindow::modeChanged()
{
    clearGrids();
    initGrids();
    afterModeChange();
}

// --- Item grid -----------------------------------------------------------------------------

// The editor of a cell about to be edited; the lot columns open the lot list instead.
QWidget* GatePassWindow::chooseEditor(int row, int col)
{
    if (col < 0 || col >= int(m_engine.kind().gridColumns.size()))
        return nullptr;
    const ColumnRole f = m_engine.kind().gridColumns[std::size_t(col)].field;
    const GatePassLine& line = m_lines->line(row - 1);
    QWidget* editor = nullptr;
    ui::guarded([&] {
        if (f == ColumnRole::Code || f == ColumnRole::Description) {
            QComboBox* box = f == ColumnRole::Code ? c.codeEditor : c.descriptionEditor;
            const QStringList list = f == ColumnRole::Code ? m_engine.itemCodes(modeCode())
                                                           : m_engine.descriptions(modeCode(), line.itemCode);
            const QSignalBlocker block(box);
            ui::fillChoices(box, list);
            editor = box;
        } else if (f == ColumnRole::RequestedQty && c.requestedEditor) {
            editor = c.requestedEditor;
        } else if (m_windowKind.lotListColumns.count(f)) {
            if (line.itemCode.trimmed().isEmpty() || line.description.trimmed().isEmpty())
                ui::info(msg::SelectItemCell);
            else if (line.itemCode.trimmed() == m_engine.kind().noLotItem)
                editor = c.qtyEditor;
            else
                showLots();
        }
    });
    return editor;
}

void GatePassWindow::editTypedQuantity()
{
    const int r = c.grid->row(), qtyCol = column(ColumnRole::Qty);
    if (r < 1 || c.grid->col() != qtyCol)
        return;
    const GatePassLine& line = m_lines->line(r - 1);
    if (!line.qty.trimmed().isEmpty() && (column(ColumnRole::Price) < 0 || !line.price.trimmed().isEmpty())) {
        c.lots->hide(); // typing a quantity is not a pick
        m_editing->openEditor(c.qtyEditor, r, qtyCol);
    }
}

void GatePassWindow::showLots()
{
    ui::FlexGrid* g = c.grid;
    const int r = g->row();
    const StoredPass none;
    const StoredPass* loaded = m_mode == Mode::Edit ? (m_loaded ? &*m_loaded : &none) : nullptr;
    // Stock of another mode than the loaded pass's holds nothing the pass took.
    if (loaded && m_loaded && m_loaded->stockType != modeCode())
        loaded = nullptr;
    m_lots = m_engine.lots(modeCode(), g->text(r, column(ColumnRole::Code)),
                           g->text(r, column(ColumnRole::Description)), loaded);
    c.lots->clearRows();
    for (const LotEntry& e : m_lots) {
        QStringList texts;
        for (const auto& [heading, field] : m_windowKind.lotColumns)
            texts << lotValue(e, field);
        c.lots->addRow(texts);
    }
    if (!m_lots.empty())
        c.lots->selectRow(0);
    c.lots->show();
    c.lots->raise();
    c.lots->setFocus();
}

void GatePassWindow::pickLot(int entry, int row)
{
    ui::FlexGrid* g = c.grid;
    if (entry >= 0 && entry < int(m_lots.size()) && row >= 1) {
        const LotEntry& lot = m_lots[std::size_t(entry)];
        m_lines->change(row - 1, [&](GatePassLine& l) {
            for (const ColumnRole f :
                 {ColumnRole::Qty, ColumnRole::Price, ColumnRole::Ref, ColumnRole::Uom, ColumnRole::Mrn})
                if (column(f) >= 0)
                    l.set(f, lotValue(lot, f));
            if (column(ColumnRole::Amount) >= 0 && !lot.qty.trimmed().isEmpty() && !lot.price.trimmed().isEmpty())
                l.amount = exact::lineValue(lot.qty, lot.price).text();
            l.lotId = lot.lotId;
            l.available = val::number(lot.qty);
        });
        if (row == 1)
            firstRowChanged();
        // The same lot picked again below a row that holds it is refused.
        const GatePassLine& picked = m_lines->line(row - 1);
        const QString code = picked.itemCode.trimmed(), description = picked.description.trimmed(),
                      ref = picked.ref.trimmed();
        for (int above = 0; above < row - 1; ++above) {
            const GatePassLine& l = m_lines->line(above);
            const QString i = l.ref.trimmed();
            const bool sameRef = m_engine.kind().refIsNumber ? val::number(i) == val::number(ref) : i == ref;
            if (l.isItem() && !i.isEmpty() && l.itemCode.trimmed() == code && l.description.trimmed() == description
                && sameRef) {
                ui::info(msg::DuplicateRecord);
                m_lines->setLine(row - 1, {});
                break;
            }
        }
    }
    c.lots->hide();
    g->setFocus();
}

bool GatePassWindow::commitEditor()
{
    m_quantityRefused = false;
    m_editing->commitPending();
    c.lots->hide();
    return !m_quantityRefused;
}

// A new item code or description empties what the row held after it: the lot picked
// for another item no longer belongs to the row.
void GatePassWindow::codeTextChanged()
{
    if (!c.codeEditor->isVisible())
        return;
    const int r = c.grid->row();
    if (r < 1)
        return;
    emptyLineAfterItem(r, false);
    const QSignalBlocker block(c.descriptionEditor);
    c.descriptionEditor->clear();
    if (r == 1)
        firstRowChanged();
}

void GatePassWindow::descriptionTextChanged()
{
    if (!c.descriptionEditor->isVisible())
        return;
    const int r = c.grid->row();
    if (r < 1)
        return;
    emptyLineAfterItem(r, true);
    if (r == 1)
        firstRowChanged();
}

// The quantity editor: on a line of stock, a quantity up to what the line may take, its
// amount with it; on a line without stock, the text into the lot cell it was opened on.
void GatePassWindow::commitQuantity(int row, int col, const QString& typed)
{
    const GatePassLine& line = m_lines->line(row - 1);
    const ColumnRole f = m_engine.kind().gridColumns[std::size_t(col)].field;
    if (line.itemCode == m_engine.kind().noLotItem || line.description.isEmpty()) {
        if (m_windowKind.lotListColumns.count(f) && !typed.isEmpty())
            c.grid->setText(row, col, typed);
    } else if (!typed.trimmed().isEmpty()) {
        const bool priced = column(ColumnRole::Price) >= 0;
        const bool picked = !line.qty.trimmed().isEmpty() && (!priced || !line.price.trimmed().isEmpty());
        const exact::Dec available = picked && line.available ? exact::Dec::fromDouble(*line.available) : exact::Dec();
        const exact::Dec price = picked && priced ? exact::Dec::fromTyped(line.price.trimmed()) : exact::Dec();
        const exact::Dec qty = exact::Dec::fromTyped(typed.trimmed());
        if (qty > available) {
            ui::info(msg::QtyOverAvailable);
            m_quantityRefused = true;
        } else {
            m_lines->change(row - 1, [&](GatePassLine& l) {
                l.qty = typed;
                if (column(ColumnRole::Amount) >= 0)
                    l.amount = exact::lineValue(typed, price).text();
            });
        }
    }
    c.lots->hide();
}

std::vector<GatePassLine> GatePassWindow::readLines() const
{
    return {m_lines->allLines().begin(), m_lines->allLines().end()};
}

// --- Saves ---------------------------------------------------------------------------------

void GatePassWindow::showRefusal(const Refusal& r)
{
    if (r.row >= 0)
        c.grid->setCurrent(r.row + 1, 0);
    ui::show(r);
}

SaveOutcome GatePassWindow::saveNewPass(const GatePassHeader& header, const std::vector<GatePassLine>& lines)
{
    return m_engine.saveNew(type(), header, lines, modeCode());
}

void GatePassWindow::saveNew()
{
    ui::commitTypedEntries(this);
    // An editor still open is committed as leaving its cell would; a refused quantity stops the save.
    if (!commitEditor())
        return;
    const QString shown = textOf(c.number);
    SaveOutcome out;
    if (!ui::guardedSave([&] { out = saveNewPass(readHeader(), readLines()); }, msg::Abnormal, QStringLiteral("\n\n")))
        return;
    if (!out.saved) {
        showRefusal(*out.refusal);
        if (out.refusal->resetWindow)
            resetToIdle();
        return;
    }
    afterSaveNew(out.number);
    resetToIdle();
    // Last: nothing of the window is touched after the message. The window's heading
    // names the pass's type, so the message names its number alone.
    ui::tellNumberStored(out, shown, ui::msg::Document::GatePass, QStringLiteral("No."));
}

void GatePassWindow::saveEdit()
{
    ui::commitTypedEntries(this);
    if (!commitEditor())
        return;
    const GatePassHeader header = readHeader();
    const std::vector<GatePassLine> lines = readLines();
    if (const auto r = m_engine.checkEdit(header, lines, modeCode(), m_loaded ? &*m_loaded : nullptr)) {
        showRefusal(*r);
        return;
    }
    if (!m_loaded) {
        ui::info(msg::RecordNotFound);
        resetToIdle();
        return;
    }
    SaveOutcome out;
    if (!ui::guardedSave([&] { out = m_engine.saveEdit(*m_loaded, header, lines, modeCode()); }, msg::Abnormal,
                         QStringLiteral("\n\n")))
        return;
    if (!out.saved) {
        showRefusal(*out.refusal);
        if (out.refusal->resetWindow) {
            // The pass is gone or was changed elsewhere: the window lets it go, and its
            // lock with it where the lock is still this window's.
            ui::guarded([&] { releaseHeldLock(); });
            resetToIdle();
        }
        return;
    }
    m_loaded.reset(); // the save released the lock
    resetToIdle();
}

} // namespace issues
