#include "issues/fresh_issue_window.h"

#include "ui_fresh_issue_window.h"

#include "data/company.h"
#include "data/sql.h"
#include "data/values.h"
#include "ui/messages.h"
#include "ui/shell.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>

namespace msg = issues::msg;

namespace {

enum Col { ColCode, ColDescription, ColRqty, ColQty, ColPrice, ColAmount, ColRef, ColUom, ColMrn };

// What a grid row keeps besides its texts, on its first cell (so it moves with the row).
enum Role { LotIdRole = Qt::UserRole, AvailableRole, StnNoRole };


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

bool isEnter(QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    const int k = static_cast<QKeyEvent*>(e)->key();
    return k == Qt::Key_Return || k == Qt::Key_Enter;
}

} // namespace

Form12::Form12(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::Form12>())
    , m_engine(issues::freshGatePass())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("Form12"));

    m_headerBoxes = {{"nrgp_no", ui->Text2},        {"issued_date", ui->Text21},   {"issued_time", ui->Text12},
                     {"issued_by", ui->Text3},      {"issued_by1", ui->Text4},     {"bilty_no", ui->Text5},
                     {"requested_by", ui->Combo1},  {"chalan_no", ui->Text9},      {"req_date", ui->Text13},
                     {"no_of_boxes", ui->Text20},   {"site_id", ui->Combo5},       {"site_name", ui->Text8},
                     {"site_address", ui->Text10},  {"vehicle_no", ui->Text16},    {"vehicle_type", ui->Text17},
                     {"driver_name", ui->Text18},   {"transporter", ui->Text26},   {"mat_issued_by", ui->Text25},
                     {"remarks", ui->Text15},       {"form_info", ui->Text14},     {"phone", ui->Text6},
                     {"req_no", ui->Text1},         {"approx", ui->Text7},         {"contactperson", ui->Text11},
                     {"contactno", ui->Text22}};

    // The load: empty lists, grid heads, the requested-by list of the company code, the
    // heads of the lot and parts lists, and the company snapshot.
    ui->MSFlexGrid1->setCols(9);
    ui->MSFlexGrid2->setCols(12);
    initIssueGrids();
    ui->Combo1->clear();
    const QString code = company::CompanyCode();
    if (code == QLatin1String("KML"))
        ui->Combo1->addItems({QStringLiteral("Vandrell"), QStringLiteral("KML"), QStringLiteral("KPRL")});
    else if (code == QLatin1String("KZL"))
        ui->Combo1->addItems({QStringLiteral("KZL"), QStringLiteral("OZL")});
    ui->Combo1->setCurrentIndex(-1);
    const int lw = ui->ListView1->width() / 5;
    ui->ListView1->setColumns({QStringLiteral("QTY."), QStringLiteral("UNIT PRICE"), QStringLiteral("INVOICE NO"),
                               QStringLiteral("UOM"), QStringLiteral("MRN No.")},
                              {lw, lw, lw, lw, lw});
    const int pw = ui->ListView2->width() / 3;
    ui->ListView2->setColumns({QStringLiteral("ITEM DESCRIPTION"), QStringLiteral("Qty"), QStringLiteral("Amount %")},
                              {pw, pw, pw});
    try {
        const issues::Company c = m_engine.company();
        QLabel* snapshot[] = {ui->Label24_0, ui->Label24_1, ui->Label24_2, ui->Label24_3, ui->Label24_4, ui->Label24_5};
        const QString values[] = {c.name, c.address, c.phone, c.lst, c.cst, c.reg};
        for (int i = 0; i < 6; ++i)
            if (!values[i].isEmpty())
                snapshot[i]->setText(values[i]);
    } catch (const db::Error& e) {
        ui::error(QString::fromUtf8(e.what()));
    }

    connect(ui->Command2, &QToolButton::clicked, this, &Form12::addNew);
    connect(ui->Command5, &QToolButton::clicked, this, &Form12::edit);
    connect(ui->Command22, &QToolButton::clicked, this, &Form12::cancelAdd);
    connect(ui->Command3, &QToolButton::clicked, this, &Form12::cancelEdit);
    connect(ui->Command10, &QToolButton::clicked, this, &Form12::find);
    connect(ui->Command11, &QToolButton::clicked, this, &QWidget::close);
    connect(ui->Command4, &QToolButton::clicked, this, &Form12::saveNew);
    connect(ui->Command1, &QToolButton::clicked, this, &Form12::saveEdit);
    connect(ui->Combo5, qOverload<int>(&QComboBox::activated), this, &Form12::sitePicked);
    for (QRadioButton* o : {ui->Option1, ui->Option2, ui->Option3})
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                modeChanged();
        });
    connect(ui->Check1, &QCheckBox::toggled, this, &Form12::viewItemsClicked);
    connect(ui->ListView2, &ui::ListView::rowDoubleClicked, this, &Form12::partValueEntry);
    connect(ui->Command8, &QPushButton::clicked, this, &Form12::confirmSplit);
    connect(ui->Command7, &QPushButton::clicked, ui->Frame2, &QWidget::hide);

    ui::FlexGrid* g = ui->MSFlexGrid1;
    connect(g, &ui::FlexGrid::cellDoubleClicked, this, &Form12::openCellEditor);
    connect(g, &ui::FlexGrid::keyPressed, this, [this](int key) {
        if (key == Qt::Key_Return)
            openCellEditor();
    });
    connect(g, &ui::FlexGrid::cellClicked, this, &Form12::gridClicked);
    connect(g, &ui::FlexGrid::leaveCell, this, &Form12::leaveCell);
    connect(g, &ui::FlexGrid::mouseDown, this, [this](Qt::MouseButton b, const QPoint& at) {
        if (b == Qt::RightButton)
            ui::popups().popGrid(QStringLiteral("flex3"), ui->MSFlexGrid1, at,
                                 [this] { return ui->Option3->isChecked(); });
    });
    connect(ui->ListView1, &ui::ListView::rowDoubleClicked, this,
            [this](int entry) { pickLot(entry, ui->MSFlexGrid1->row()); });
    connect(ui->Combo3, &QComboBox::editTextChanged, this, &Form12::codeTextChanged);
    connect(ui->Combo7, &QComboBox::editTextChanged, this, &Form12::descriptionTextChanged);
    for (QObject* o : std::initializer_list<QObject*>{ui->Combo3->lineEdit(), ui->Combo7->lineEdit(), ui->Text19,
                                                      ui->Text49, ui->Text2, ui->ListView1})
        o->installEventFilter(this);
}

Form12::~Form12()
{
    try {
        releaseHeldLock();
    } catch (const db::Error&) {
        // The program is ending; the lock stays as the database has it.
    }
}

QString Form12::type() const
{
    return ui->Label8->text().trimmed();
}

QString Form12::modeCode() const
{
    return ui->Option3->isChecked() ? QStringLiteral("3") : ui->Option2->isChecked() ? QStringLiteral("2")
                                                                                     : QStringLiteral("1");
}

// --- Window events -----------------------------------------------------------------------

bool Form12::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate && isWindow())
        activated();
    return QWidget::event(e);
}

void Form12::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Inside the main window the frame says when the window becomes the active one.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && !sub->property("form12").toBool()) {
        sub->setProperty("form12", true);
        connect(sub, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates was, Qt::WindowStates now) {
            if ((now & Qt::WindowActive) && !(was & Qt::WindowActive))
                activated();
        });
    }
}

void Form12::activated()
{
    // While a pass is being edited the window stays on it: nothing is renumbered.
    if (m_mode == Mode::Edit)
        return;
    try {
        if (const std::optional<qint64> last = m_engine.lastNumber(type())) {
            ui->Label23->setText(QString::number(*last));
            if (m_mode == Mode::Idle) {
                ui->Text2->setReadOnly(true);
                ui->Text2->setText(QString::number(*last));
            }
        }
    } catch (const db::Error& e) {
        ui::error(QString::fromUtf8(e.what()));
    }
}

void Form12::closeEvent(QCloseEvent* e)
{
    try {
        releaseHeldLock();
    } catch (const db::Error& err) {
        ui::error(QString::fromUtf8(err.what()));
    }
    QWidget::closeEvent(e);
}

void Form12::releaseHeldLock()
{
    if (!m_loaded)
        return;
    const issues::StoredPass held = *m_loaded;
    m_loaded.reset();
    m_engine.releaseLock(held.type, held.number);
}

bool Form12::eventFilter(QObject* watched, QEvent* e)
{
    if (isEnter(e)) {
        const int row = ui->MSFlexGrid1->row();
        if (watched == ui->Text2) {
            if (!ui->Text2->isReadOnly())
                loadForEdit();
            return true;
        }
        if (watched == ui->Combo3->lineEdit()) {
            commitCode(row);
            return true;
        }
        if (watched == ui->Combo7->lineEdit()) {
            commitDescription(row);
            return true;
        }
        if (watched == ui->Text19) {
            commitRequested(row);
            return true;
        }
        if (watched == ui->Text49) {
            commitQuantity(row);
            return true;
        }
        if (watched == ui->ListView1) {
            pickLot(ui->ListView1->selectedRow(), row);
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}

// --- Modes ---------------------------------------------------------------------------------

void Form12::clearTextBoxes()
{
    for (const auto& [column, box] : m_headerBoxes)
        if (!qobject_cast<QComboBox*>(box))
            setTextOf(box, QString());
    ui->Text19->clear();
    ui->Text49->clear();
}

void Form12::clearRowData(int row)
{
    if (QTableWidgetItem* it = ui->MSFlexGrid1->item(row, ColCode)) {
        it->setData(LotIdRole, QVariant());
        it->setData(AvailableRole, QVariant());
        it->setData(StnNoRole, QVariant());
    }
}

void Form12::clearGrids()
{
    ui->MSFlexGrid1->clearCells();
    ui->MSFlexGrid2->clearCells();
    for (int r = 0; r < ui->MSFlexGrid1->rows(); ++r)
        clearRowData(r);
}

void Form12::initIssueGrids()
{
    // Every column of the item grid, "MRN NO." included, within the grid's width; the
    // description takes a larger share so that its heading shows whole.
    const int w1 = (ui->MSFlexGrid1->width() - 4) / 10, w2 = ui->MSFlexGrid2->width() / 8;
    QList<int> widths1, widths2;
    for (int c = 0; c < 9; ++c)
        widths1 << (c == ColDescription ? 2 * w1 : w1);
    for (int c = 0; c < 8; ++c)
        widths2 << w2;
    QStringList headings;
    for (const issues::GridColumn& c : m_engine.kind().gridColumns)
        headings << c.heading;
    ui->MSFlexGrid1->setHeadings(headings, widths1);
    QStringList loaded = headings.mid(0, 8);
    loaded << QString() << QString() << QString() << headings.last();
    ui->MSFlexGrid2->setHeadings(loaded, widths2);
}

void Form12::fillSites()
{
    ui->Combo5->clear();
    ui->Combo5->addItems(m_engine.siteIds());
    ui->Combo5->setCurrentIndex(-1);
    ui->Combo5->setEditText(QString());
}

void Form12::addNew()
{
    try {
        m_editMode = 0;
        ui->Label22->setText(QString());
        clearTextBoxes();
        clearGrids();
        initIssueGrids();
        ui->Frame1->setEnabled(true);
        const QString last = ui->Label23->text().trimmed();
        if (!last.isEmpty())
            ui->Text2->setText(QString::number(val::whole(last) + 1));
        ui->Text3->setText(ui->Label24_0->text());
        ui->Text4->setPlainText(ui->Label24_1->text());
        ui->Text6->setText(ui->Label24_2->text());
        m_headerLst = ui->Label24_3->text();
        m_headerCst = ui->Label24_4->text();
        m_headerReg = ui->Label24_5->text();
        fillSites();
        ui->Command1->setEnabled(false);
        ui->Command1->hide();
        ui->Command4->show();
        ui->Command4->setEnabled(true);
        ui->Command2->hide();
        ui->Command5->setEnabled(false);
        ui->Command22->show();
        ui->Command3->hide();
        m_mode = Mode::Add;
    } catch (const db::Error& e) {
        ui::error(QString::fromUtf8(e.what()));
    }
}

void Form12::edit()
{
    try {
        m_editMode = 1;
        clearTextBoxes();
        clearGrids();
        initIssueGrids();
        ui->Frame1->setEnabled(true);
        ui->Command5->setEnabled(false);
        ui->Command1->show();
        ui->Command1->setEnabled(true);
        ui->Command4->hide();
        ui->Command4->setEnabled(false);
        ui->Command3->show();
        ui->Command22->hide();
        ui->Command2->hide();
        for (QRadioButton* o : {ui->Option1, ui->Option2, ui->Option3})
            o->setEnabled(false);
        ui->Option1->setChecked(true);
        ui->Text2->setReadOnly(false);
        fillSites();
        m_mode = Mode::Edit;
    } catch (const db::Error& e) {
        ui::error(QString::fromUtf8(e.what()));
    }
}

void Form12::cancelAdd()
{
    resetToIdle();
}

void Form12::cancelEdit()
{
    try {
        releaseHeldLock();
    } catch (const db::Error& e) {
        ui::error(QString::fromUtf8(e.what()));
    }
    resetToIdle();
}

void Form12::resetToIdle()
{
    clearTextBoxes();
    clearGrids();
    ui->ListView1->clearRows();
    m_lots.clear();
    initIssueGrids();
    ui->Frame1->setEnabled(false);
    ui->Command3->hide();
    ui->Command2->show();
    ui->Command22->hide();
    ui->Command5->setEnabled(true);
    ui->Combo3->hide();
    ui->Text49->hide();
    ui->ListView1->hide();
    ui->Text2->setReadOnly(true);
    ui->Command1->setEnabled(false);
    ui->Command1->hide();
    ui->Command4->show();
    ui->Command4->setEnabled(false);
    ui->Label22->setText(QString());
    ui->Check1->setChecked(false);
    for (QRadioButton* o : {ui->Option1, ui->Option2, ui->Option3})
        o->setEnabled(true);
    ui->Text2->setText(ui->Label23->text().trimmed());
    m_mode = Mode::Idle;
}

void Form12::find()
{
    if (ui::documents().openSearch)
        ui::documents().openSearch(QStringLiteral("Form7"), {{QStringLiteral("Label2_0"), ui->Label7->text()},
                                                             {QStringLiteral("Label4"), ui->Label8->text()},
                                                             {QStringLiteral("SSTab1"), m_engine.kind().searchTab}});
}

// --- Header --------------------------------------------------------------------------------

void Form12::sitePicked()
{
    ui->Text8->clear();
    ui->Text10->clear();
    try {
        if (const std::optional<issues::Site> s = m_engine.site(ui->Combo5->currentText())) {
            ui->Text8->setText(s->address);
            ui->Text10->setText(s->address1);
            if (!s->contactPerson.isEmpty())
                ui->Text11->setText(s->contactPerson);
            if (!s->contactNo.isEmpty())
                ui->Text22->setText(s->contactNo);
        }
    } catch (const db::Error& e) {
        ui::error(QString::fromUtf8(e.what()));
    }
}

issues::GatePassHeader Form12::readHeader() const
{
    issues::GatePassHeader h;
    for (const auto& [column, box] : m_headerBoxes)
        h[column] = textOf(box);
    h["lst"] = m_headerLst;
    h["cst"] = m_headerCst;
    h["reg"] = m_headerReg;
    return h;
}

void Form12::loadForEdit()
{
    const qint64 number = std::llround(val::number(ui->Text2->text().trimmed()));
    const QString t = type();
    try {
        // Enter on the pass already loaded loads it again, under the lock it holds.
        if (m_loaded && m_loaded->type == t && m_loaded->number == number)
            releaseHeldLock();
        issues::StoredPass pass;
        switch (m_engine.loadForEdit(t, number, pass)) {
        case issues::GatePassEngine::Load::NotFound:
            ui::info(m_engine.kind().notFound);
            return;
        case issues::GatePassEngine::Load::Locked:
            ui::info(m_engine.kind().locked);
            return;
        case issues::GatePassEngine::Load::Loaded:
            break;
        }
        // A second pass replaces the first whole, and the first is unlocked.
        releaseHeldLock();
        m_loaded = pass;
        showLoaded(pass);
    } catch (const db::Error& e) {
        ui::error(QString::fromUtf8(e.what()));
    }
}

void Form12::showLoaded(const issues::StoredPass& pass)
{
    const QString typed = ui->Text2->text();
    clearTextBoxes();
    clearGrids();
    initIssueGrids();
    ui->Text2->setText(typed);
    for (const auto& [column, box] : m_headerBoxes) {
        if (column == QLatin1String("nrgp_no") || !pass.header.contains(column))
            continue;
        if (column == QLatin1String("requested_by")) {
            const int n = ui->Combo1->count();
            const int at = ui->Combo1->findText(company::CompanyCode());
            if (n > 0)
                ui->Combo1->setCurrentIndex(pass.header.value(column) == company::CompanyCode() && at >= 0 ? at : n - 1);
            continue;
        }
        setTextOf(box, pass.header.value(column));
    }
    m_headerLst = pass.header.value(QStringLiteral("lst"), m_headerLst);
    m_headerCst = pass.header.value(QStringLiteral("cst"), m_headerCst);
    m_headerReg = pass.header.value(QStringLiteral("reg"), m_headerReg);
    QRadioButton* option = pass.stockType == QLatin1String("3")   ? ui->Option3
                           : pass.stockType == QLatin1String("2") ? ui->Option2
                                                                  : ui->Option1;
    option->setChecked(true);

    ui::FlexGrid* g = ui->MSFlexGrid1;
    ui::FlexGrid* loaded = ui->MSFlexGrid2;
    const int rows = std::max(g->rows(), int(pass.lines.size()) + 2);
    g->setRows(rows);
    loaded->setRows(rows);
    for (std::size_t i = 0; i < pass.lines.size(); ++i) {
        const issues::GatePassLine& l = pass.lines[i];
        const int r = int(i) + 1;
        const std::vector<issues::GridColumn>& columns = m_engine.kind().gridColumns;
        for (int c = 0; c < int(columns.size()); ++c) {
            g->setText(r, c, l.value(columns[std::size_t(c)].field));
            if (c < 8)
                loaded->setText(r, c, l.value(columns[std::size_t(c)].field));
        }
        loaded->setText(r, 9, l.receiptMrn);
        loaded->setText(r, 10, l.receiptDate);
        loaded->setText(r, 11, l.mrn);
        QTableWidgetItem* it = g->item(r, ColCode);
        it->setData(LotIdRole, l.lotId);
        if (l.available)
            it->setData(AvailableRole, *l.available);
        it->setData(StnNoRole, l.stnNo);
    }
}

// --- Stock mode and split ------------------------------------------------------------------

void Form12::modeChanged()
{
    ui->Check1->setVisible(ui->Option3->isChecked());
    clearGrids();
    initIssueGrids();
    if (ui->Option3->isChecked())
        ui->Text15->setText(QStringLiteral("For CANNABLISATION"));
    withdrawSplit();
}

// A confirmed split belongs to the item and mode it was made for.
void Form12::withdrawSplit()
{
    ui->Label22->setText(QString());
    ui->Check1->setChecked(false);
}

void Form12::viewItemsClicked()
{
    if (!ui->Check1->isChecked()) {
        ui->Frame2->hide();
        return;
    }
    const QString code = ui->MSFlexGrid1->text(1, ColCode).trimmed();
    const QString description = ui->MSFlexGrid1->text(1, ColDescription).trimmed();
    if (code.isEmpty() || description.isEmpty() || ui->MSFlexGrid1->text(1, ColPrice).trimmed().isEmpty()) {
        ui::info(msg::SelectItemFirst);
        ui->Check1->setChecked(false);
        return;
    }
    ui->Frame2->show();
    ui->Frame2->raise();
    if (ui->Label22->text() == QLatin1String("1"))
        return;
    ui->ListView2->clearRows();
    try {
        for (const issues::SplitPart& p : m_engine.partsOf(code, description)) {
            ui->ListView2->addRow({p.name, p.qty, p.amountPercent});
            ui->ListView2->topLevelItem(ui->ListView2->count() - 1)->setCheckState(0, Qt::Unchecked);
        }
    } catch (const db::Error& e) {
        ui::error(QString::fromUtf8(e.what()));
    }
}

void Form12::partValueEntry()
{
    const int row = ui->ListView2->selectedRow();
    if (row < 0)
        return;
    const bool qty = ui->Option4->isChecked();
    if (!qty && !ui->Option5->isChecked())
        return;
    const QString answer = ui::inputBox(qty ? QStringLiteral("Please Enter The New Qty")
                                            : QStringLiteral("Please Enter The New Amount %"));
    if (!answer.trimmed().isEmpty())
        ui->ListView2->topLevelItem(row)->setText(qty ? 1 : 2, answer);
}

std::vector<issues::SplitPart> Form12::readParts() const
{
    std::vector<issues::SplitPart> parts;
    for (int i = 0; i < ui->ListView2->count(); ++i) {
        const QTreeWidgetItem* it = ui->ListView2->topLevelItem(i);
        parts.push_back({it->text(0), it->text(1), it->text(2), it->checkState(0) == Qt::Checked});
    }
    return parts;
}

void Form12::confirmSplit()
{
    switch (issues::confirmSplit(readParts(), &m_tickedCount)) {
    case issues::SplitConfirmation::NoneTicked:
        ui::info(msg::SplitNoneTicked);
        ui->Label22->setText(QStringLiteral("0"));
        break;
    case issues::SplitConfirmation::Over100:
        ui::info(msg::SplitOver100);
        ui->Label22->setText(QStringLiteral("0"));
        break;
    case issues::SplitConfirmation::AskUnder100:
        if (ui::askOkCancel(msg::SplitUnder100))
            ui->Label22->setText(QStringLiteral("1"));
        break;
    case issues::SplitConfirmation::Confirmed:
        ui->Label22->setText(QStringLiteral("1"));
        break;
    }
}

// --- Item grid -----------------------------------------------------------------------------

void Form12::openEditor(QWidget* editor, int col)
{
    ui::FlexGrid* g = ui->MSFlexGrid1;
    const QRect cell = g->cellGeometry(g->row(), col);
    const bool cellHeight = qobject_cast<QLineEdit*>(editor) != nullptr;
    editor->setGeometry(cell.left(), cell.top(), cell.width(), cellHeight ? cell.height() : editor->sizeHint().height());
    editor->show();
    editor->raise();
    editor->setFocus();
    m_editColumn = col;
}

void Form12::openCellEditor()
{
    ui::FlexGrid* g = ui->MSFlexGrid1;
    const int r = g->row(), c = g->col();
    if (r < 1)
        return;
    try {
        if (c == ColCode || c == ColDescription) {
            QComboBox* editor = c == ColCode ? ui->Combo3 : ui->Combo7;
            const QStringList list = c == ColCode ? m_engine.itemCodes(modeCode())
                                                  : m_engine.descriptions(modeCode(), g->text(r, ColCode));
            const QSignalBlocker block(editor);
            editor->clear();
            editor->addItems(list);
            editor->setCurrentIndex(-1);
            editor->setEditText(QString());
            openEditor(editor, c);
        } else if (c == ColRqty) {
            openEditor(ui->Text19, c);
        } else if (c >= ColQty && c <= ColUom) {
            m_editColumn = c;
            if (g->text(r, ColCode).trimmed().isEmpty() || g->text(r, ColDescription).trimmed().isEmpty())
                ui::info(msg::SelectItemCell);
            else if (g->text(r, ColCode).trimmed() == m_engine.kind().noLotItem)
                openEditor(ui->Text49, c);
            else
                showLots();
        }
    } catch (const db::Error& e) {
        ui::error(QString::fromUtf8(e.what()));
    }
}

void Form12::gridClicked()
{
    ui::FlexGrid* g = ui->MSFlexGrid1;
    const int r = g->row();
    if (r >= 1 && g->col() == ColQty && !g->text(r, ColQty).trimmed().isEmpty()
        && !g->text(r, ColPrice).trimmed().isEmpty())
        openEditor(ui->Text49, ColQty);
}

void Form12::showLots()
{
    ui::FlexGrid* g = ui->MSFlexGrid1;
    const int r = g->row();
    const issues::StoredPass none;
    const issues::StoredPass* loaded = m_editMode == 1 ? (m_loaded ? &*m_loaded : &none) : nullptr;
    m_lots = m_engine.lots(modeCode(), g->text(r, ColCode), g->text(r, ColDescription), loaded);
    ui->ListView1->clearRows();
    for (const issues::LotEntry& e : m_lots)
        ui->ListView1->addRow({e.qty, e.price, e.ref, e.uom, e.mrn});
    if (!m_lots.empty())
        ui->ListView1->selectRow(0);
    ui->ListView1->show();
    ui->ListView1->raise();
    ui->ListView1->setFocus();
}

void Form12::pickLot(int entry, int row)
{
    ui::FlexGrid* g = ui->MSFlexGrid1;
    if (entry >= 0 && entry < int(m_lots.size()) && row >= 1) {
        const issues::LotEntry& lot = m_lots[std::size_t(entry)];
        g->setText(row, ColQty, lot.qty);
        g->setText(row, ColPrice, lot.price);
        g->setText(row, ColRef, lot.ref);
        g->setText(row, ColUom, lot.uom);
        g->setText(row, ColMrn, lot.mrn);
        if (!lot.qty.trimmed().isEmpty() && !lot.price.trimmed().isEmpty())
            g->setText(row, ColAmount, issues::plainNumber(val::number(lot.qty) * val::number(lot.price)));
        QTableWidgetItem* it = g->item(row, ColCode);
        it->setData(LotIdRole, lot.lotId);
        it->setData(AvailableRole, val::number(lot.qty));
        if (row == 1)
            withdrawSplit();
        const QString code = g->text(row, ColCode).trimmed(), description = g->text(row, ColDescription).trimmed(),
                      ref = g->text(row, ColRef).trimmed();
        for (int above = 1; above < row; ++above) {
            const QString c = g->text(above, ColCode).trimmed(), d = g->text(above, ColDescription).trimmed(),
                          i = g->text(above, ColRef).trimmed();
            if (!c.isEmpty() && !d.isEmpty() && !i.isEmpty() && c == code && d == description && i == ref) {
                ui::info(msg::DuplicateRecord);
                for (int col = ColCode; col <= ColMrn; ++col)
                    g->setText(row, col, QString());
                clearRowData(row);
                break;
            }
        }
    }
    ui->ListView1->hide();
    g->setFocus();
}

// Commits every open editor into the row being left; false when the QTY. typed was refused.
bool Form12::leaveCell()
{
    const int row = ui->MSFlexGrid1->row();
    if (ui->Combo3->isVisible())
        commitCode(row);
    if (ui->Combo7->isVisible())
        commitDescription(row);
    if (ui->ListView1->isVisible()) {
        // Leaving the cell completes the pick of the selected lot.
        if (ui->ListView1->count() > 0)
            pickLot(ui->ListView1->selectedRow() < 0 ? 0 : ui->ListView1->selectedRow(), row);
        ui->ListView1->hide();
    }
    if (ui->Text19->isVisible())
        commitRequested(row);
    if (ui->Text49->isVisible())
        return commitQuantity(row);
    return true;
}

void Form12::codeTextChanged()
{
    if (!ui->Combo3->isVisible() && !m_committing)
        return;
    const int r = ui->MSFlexGrid1->row();
    if (r < 1)
        return;
    for (int c = ColDescription; c <= ColUom; ++c)
        ui->MSFlexGrid1->setText(r, c, QString());
    clearRowData(r);
    const QSignalBlocker block(ui->Combo7);
    ui->Combo7->clear();
    if (r == 1)
        withdrawSplit();
}

void Form12::descriptionTextChanged()
{
    if (!ui->Combo7->isVisible() && !m_committing)
        return;
    const int r = ui->MSFlexGrid1->row();
    if (r < 1)
        return;
    for (int c = ColRqty; c <= ColUom; ++c)
        ui->MSFlexGrid1->setText(r, c, QString());
    clearRowData(r);
    if (r == 1)
        withdrawSplit();
}

// The code and description editors: the text into the row's cell, then the editor is
// emptied, which clears the later cells of that row as a change of its text does.
void Form12::commitList(QComboBox* editor, int col, int row)
{
    if (row >= 1)
        ui->MSFlexGrid1->setText(row, col, editor->currentText());
    editor->hide();
    m_committing = true;
    editor->setEditText(QString());
    m_committing = false;
    m_editColumn = 9;
    ui->MSFlexGrid1->setFocus();
}

void Form12::commitCode(int row)
{
    commitList(ui->Combo3, ColCode, row);
}

void Form12::commitDescription(int row)
{
    commitList(ui->Combo7, ColDescription, row);
}

void Form12::commitRequested(int row)
{
    if (row >= 1)
        ui->MSFlexGrid1->setText(row, ColRqty, ui->Text19->text());
    ui->Text19->hide();
    ui->Text19->clear();
    m_editColumn = 9;
    ui->MSFlexGrid1->setFocus();
}

bool Form12::commitQuantity(int row)
{
    bool accepted = true;
    ui::FlexGrid* g = ui->MSFlexGrid1;
    const QString typed = ui->Text49->text();
    if (row >= 1) {
        if (g->text(row, ColCode) == m_engine.kind().noLotItem || g->text(row, ColDescription).isEmpty()) {
            if (m_editColumn >= ColQty && m_editColumn <= ColUom)
                g->setText(row, m_editColumn, typed);
            m_editColumn = 9;
        } else if (!typed.trimmed().isEmpty()) {
            const bool picked = !g->text(row, ColQty).trimmed().isEmpty() && !g->text(row, ColPrice).trimmed().isEmpty();
            const QVariant slot = g->item(row, ColCode) ? g->item(row, ColCode)->data(AvailableRole) : QVariant();
            const double available = picked ? slot.toDouble() : 0;
            const double price = picked ? val::number(g->text(row, ColPrice).trimmed()) : 0;
            const double qty = val::number(typed.trimmed());
            if (qty > available) {
                ui::info(msg::QtyOverAvailable);
                accepted = false;
            } else {
                g->setText(row, ColQty, typed);
                g->setText(row, ColAmount, issues::plainNumber(price * qty));
            }
        }
    }
    ui->Text49->hide();
    ui->Text49->clear();
    g->setFocus();
    return accepted;
}

std::vector<issues::GatePassLine> Form12::readLines() const
{
    const ui::FlexGrid* g = ui->MSFlexGrid1;
    std::vector<issues::GatePassLine> lines;
    for (int r = 1; r < g->rows(); ++r) {
        issues::GatePassLine l;
        const std::vector<issues::GridColumn>& columns = m_engine.kind().gridColumns;
        for (int c = 0; c < int(columns.size()); ++c)
            l.set(columns[std::size_t(c)].field, g->text(r, c));
        if (const QTableWidgetItem* it = g->item(r, ColCode)) {
            l.lotId = it->data(LotIdRole).toLongLong();
            if (it->data(AvailableRole).isValid())
                l.available = it->data(AvailableRole).toDouble();
            l.stnNo = it->data(StnNoRole).toString();
        }
        lines.push_back(l);
    }
    return lines;
}

// --- Saves ---------------------------------------------------------------------------------

void Form12::showRefusal(const issues::Refusal& r)
{
    if (r.line >= 0)
        ui->MSFlexGrid1->setCurrent(r.line + 1, ColCode);
    switch (r.icon) {
    case ui::Icon::None:
        ui::plain(r.text);
        break;
    case ui::Icon::Error:
        ui::error(r.text);
        break;
    default:
        ui::info(r.text);
        break;
    }
}

void Form12::saveNew()
{
    // An editor still open is committed as leaving its cell would; a refused QTY. stops the save.
    if (!leaveCell())
        return;
    issues::SaveOutcome out;
    try {
        out = m_engine.saveNew(type(), readHeader(), readLines(), modeCode(), ui->Check1->isChecked(),
                               ui->Label22->text() == QLatin1String("1"), readParts(), m_tickedCount);
    } catch (const db::Error& e) {
        ui::error(msg::Abnormal + QStringLiteral("\n\n") + QString::fromUtf8(e.what()));
        return;
    }
    if (!out.saved) {
        showRefusal(*out.refusal);
        if (out.refusal->resetWindow)
            resetToIdle();
        return;
    }
    ui->Label23->setText(QString::number(out.number));
    resetToIdle();
}

void Form12::saveEdit()
{
    if (!leaveCell())
        return;
    const issues::GatePassHeader header = readHeader();
    const std::vector<issues::GatePassLine> lines = readLines();
    if (const auto r = m_engine.checkEdit(header, lines, modeCode())) {
        showRefusal(*r);
        return;
    }
    if (!m_loaded) {
        ui::info(msg::RecordNotFound);
        resetToIdle();
        return;
    }
    issues::SaveOutcome out;
    try {
        out = m_engine.saveEdit(*m_loaded, header, lines);
    } catch (const db::Error& e) {
        ui::error(msg::Abnormal + QStringLiteral("\n\n") + QString::fromUtf8(e.what()));
        return;
    }
    if (!out.saved) {
        showRefusal(*out.refusal);
        if (out.refusal->resetWindow) {
            m_loaded.reset();       // the pass is gone, and its lock with it
            resetToIdle();
        }
        return;
    }
    m_loaded.reset();               // the save released the lock
    resetToIdle();
}
