/*
 * Builds the reports window and runs its reports. The constructor ties the navigator list to the
 * criteria frames and each button to its report. ShowReport and runRegister hand rows to
 * showResult, which lays Frame2_0 over the criteria and locks Frame1 until closeResult undoes
 * both. Each run sets the shared ReportTitle and m_state first, because transferToExcel reads them
 * later: it writes the register's held rows when there are any, otherwise the rows the model
 * holds, so it never runs the statement again.
 */
#include "reports/reports_window.h"

#include "reports/report_model.h"
#include "reports/stock_register.h"
#include "reports/workbook_export.h"
#include "ui_reports_window.h"

#include "data/company.h"
#include "data/database.h"
#include "data/sql.h"
#include "data/values.h"
#include "ui/datebox.h"
#include "ui/messages.h"
#include "ui/refusal.h"
#include "ui/teardown.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QHeaderView>
#include <QListWidget>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QStandardPaths>

using namespace reports;

namespace {

// Frames and labels pick up these rules through their object names or through the dynamic
// properties criteria, titleBar, wideTitle and smallLabel being "true".
const QString kStyle =
    QStringLiteral("QWidget#Form6, QFrame#Frame1, QFrame#Frame2_0 { background: #E0E0E0; }"
                   "QFrame#Frame5, QFrame[criteria=\"true\"] { background: white; }"
                   "QLabel[titleBar=\"true\"] { color: white; background: #168AC2;"
                   "  font-family: 'Liberation Serif'; font-size: 11pt; font-weight: bold; }"
                   "QLabel[wideTitle=\"true\"] { font-family: 'Liberation Sans'; }"
                   "QLabel[smallLabel=\"true\"], QListWidget#List1 { font-family: 'Liberation Sans'; font-size: 8pt; }"
                   "QPushButton { font-family: 'Liberation Serif'; font-size: 10pt; }");

// Shows how far a long run or export has come; stays hidden for short ones. With no
// total it shows that work goes on.
class Progress {
public:
    // QProgressDialog takes an int range, so a larger total is clipped to INT_MAX. A total of 0
    // gives a range of 0 to 0, the dialog's busy mode with no value to fill, which step handles on
    // its own.
    Progress(QWidget* parent, const QString& label, qint64 total, bool cancellable = false)
        : m_dialog(label, QString(), 0, int(std::min<qint64>(total, INT_MAX)), parent)
        , m_label(label)
    {
        m_dialog.setWindowTitle(ui::kTitle);
        m_dialog.setWindowModality(Qt::WindowModal);
        if (cancellable)
            m_dialog.setCancelButtonText(QStringLiteral("Cancel"));
        else
            m_dialog.setCancelButton(nullptr);
        m_dialog.setMinimumDuration(500);
        m_dialog.reset();
        m_clock.start();
        // The wait cursor covers exactly the life of this object. The destructor also runs when
        // the guarded work throws, so the cursor is put back before any error message.
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~Progress() { QApplication::restoreOverrideCursor(); }
    std::function<void(qint64)> step()
    {
        // When there is a total, setValue does the showing and event handling itself. When there
        // is none, the dialog is shown after the same 500 ms and events are processed here. User
        // input is excluded, so the window keeps painting but no click can start other work
        // mid-run.
        return [this](qint64 n) {
            if (m_dialog.maximum() > 0) {
                m_dialog.setValue(int(std::min<qint64>(n, m_dialog.maximum())));
                return;
            }
            if (!m_dialog.isVisible() && m_clock.elapsed() > 500)
                m_dialog.show();
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        };
    }
    // For work the clerk may stop: true while it may go on.
    std::function<bool(qint64)> cancellableStep()
    {
        // The value is capped one below the maximum, so with automatic reset the dialog never
        // resets and closes while writing still goes on. For example, a total of 1000 shows at
        // most 999. Returning false tells the writer to stop.
        return [this](qint64 n) {
            // The dialog's value keeps its Cancel button answering while the work runs.
            m_dialog.setValue(int(std::min<qint64>(n, std::max(m_dialog.maximum() - 1, 0))));
            return !m_dialog.wasCanceled() && ui::messages().keepGoing(m_label, n);
        };
    }

private:
    QProgressDialog m_dialog;
    QString m_label;
    QElapsedTimer m_clock;
};

// Tells when the clerk clicks the entry of a list that was already the current one
// (choosing another entry is told by the list's currentRowChanged).
class ClickOnCurrentEntry : public QObject {
public:
    // The object is parented to the list, so it is deleted with it. The filter sits on the
    // viewport because an item view gets its mouse presses there.
    ClickOnCurrentEntry(QListWidget* list, std::function<void(int)> clicked)
        : QObject(list)
        , m_list(list)
        , m_clicked(std::move(clicked))
    {
        list->viewport()->installEventFilter(this);
        connect(list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
            const int row = m_list->row(item);
            // A click only counts when it lands on the row that was current before the press. A
            // click on another entry already reached showFrame through currentRowChanged, so this
            // keeps it from running twice. With no current row, m_rowAtPress is -1 and never
            // matches.
            if (row >= 0 && row == m_rowAtPress)
                m_clicked(row);
        });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Seen before the list moves its current row to the entry pressed.
        if (event->type() == QEvent::MouseButtonPress)
            m_rowAtPress = m_list->currentRow();
        // Returning false lets the list still handle the press and move its current row.
        return false;
    }

private:
    QListWidget* m_list;
    std::function<void(int)> m_clicked;
    int m_rowAtPress = -1;
};

} // namespace

Form6::Form6(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::Form6>())
    , m_model(new ReportModel(this))
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("Form6"));
    setStyleSheet(kStyle);
    QString error;
    // A failed connection is only reported; the window is still built, and later look-ups fail
    // through ui::guarded.
    if (!db::OpenConnection(&error))
        ui::error(error);
    ui->MSHFlexGrid1->setModel(m_model);
    ui->MSHFlexGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui->MSHFlexGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    connect(ui->List1, &QListWidget::currentRowChanged, this, &Form6::showFrame);
    // Choosing the entry already shown shows it again, refilling its lists.
    new ClickOnCurrentEntry(ui->List1, [this](int row) { showFrame(row); });
    // Only frame 0 stays visible at first. Frame2_0, the result view, starts hidden but raised, so
    // when it is shown it lies over the criteria.
    m_frames = {ui->Frame3_0, ui->Frame3_1, ui->Frame3_2, ui->Frame3_3,  ui->Frame3_4,  ui->Frame3_5, ui->Frame3_6,
                ui->Frame3_7, ui->Frame3_8, ui->Frame3_9, ui->Frame3_10, ui->Frame3_11, ui->Frame3_12};
    for (std::size_t i = 1; i < m_frames.size(); ++i)
        m_frames[i]->hide();
    ui->Frame2_0->hide();
    ui->Frame2_0->raise();

    // Enter on a focused button presses it.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(true);
    connect(ui->Command1, &QPushButton::clicked, this, &Form6::transferToExcel);
    connect(ui->Command2, &QPushButton::clicked, this, &Form6::closeResult);
    connect(ui->Command3, &QPushButton::clicked, this, &QWidget::close);
    ui::markDropsEntry({ui->Command3});

    // The current-stock reports are named by the button that runs them.
    const std::pair<QPushButton*, const char*> stockButtons[] = {
        {ui->Command5, "Command5"}, {ui->Command31, "Command31"}, {ui->Command6, "Command6"},
        {ui->Command9, "Command9"}, {ui->Command10, "Command10"}, {ui->Command29, "Command29"}};
    // Each lambda keeps a pointer to a string literal, which lasts as long as the program.
    for (const auto& [button, name] : stockButtons)
        connect(button, &QPushButton::clicked, this, [this, name] { runCurrentStock(QLatin1String(name)); });
    connect(ui->Command30, &QPushButton::clicked, this, &Form6::runCannibalisationIssue);

    // Each set of options is one choice (a frame inside a frame would otherwise mix them).
    for (const auto& options : {QList<QAbstractButton*>{ui->Option21, ui->Option20, ui->Option19},
                                QList<QAbstractButton*>{ui->Option27, ui->Option28},
                                QList<QAbstractButton*>{ui->Option16, ui->Option17, ui->Option18, ui->Option22}}) {
        // Each QButtonGroup makes its options exclusive among themselves only, whatever frame they
        // sit in.
        auto* group = new QButtonGroup(this);
        for (QAbstractButton* o : options)
            group->addButton(o);
    }

    ui->Combo14->setEnabled(false);
    for (QRadioButton* o : {ui->Option21, ui->Option20, ui->Option19})
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                chooseRegisterKind();
        });
    connect(ui->Combo14, &QComboBox::activated, this, &Form6::listRegisterDescriptions);
    connect(ui->Command25, &QPushButton::clicked, this, &Form6::runRegister);

    ui->Combo15->setEnabled(false);
    // Each choice of a category runs, also of the one already chosen (an SRN category
    // brings the received dates up to date each time).
    for (QRadioButton* o : {ui->Option16, ui->Option17, ui->Option18, ui->Option22})
        connect(o, &QRadioButton::clicked, this, &Form6::chooseAgeingCategory);
    // Check7 (all items) locks both item boxes, since runAgeing then ignores them.
    connect(ui->Check7, &QCheckBox::toggled, this, [this](bool on) {
        ui->Combo15->setEnabled(!on);
        ui->Combo16->setEnabled(!on);
    });
    connect(ui->Combo15, &QComboBox::activated, this, &Form6::listAgeingDescriptions);
    connect(ui->Command26, &QPushButton::clicked, this, &Form6::runAgeing);

    setupDocumentFrames();

    // The choices a new window starts with; each runs its own click.
    ui->Option19->setChecked(true);
    // Option19 and Option27 run their toggled handlers here, and Option19 fills the register's
    // item codes. Option16 answers only clicked, which setChecked does not emit, so its category
    // is chosen by the explicit call below.
    ui->Option27->setChecked(true);
    ui->Option16->setChecked(true);
    chooseAgeingCategory();
}

Form6::~Form6()
{
    ui::silenceForTeardown(this);
}

void Form6::onFrameShown(int index, std::function<void()> refill)
{
    // One refill per frame; registering the same index again replaces the earlier one.
    m_refills[index] = std::move(refill);
}

void Form6::showFrame(int listIndex)
{
    // Row 0, or -1 when nothing is current, shows no frame.
    if (listIndex < 1 || listIndex > 13)
        return;
    if (auto it = m_refills.find(listIndex); it != m_refills.end() && it->second)
        it->second();
    // List entry n shows m_frames[n - 1] and hides the other twelve.
    for (std::size_t i = 0; i < m_frames.size(); ++i)
        m_frames[i]->setVisible(int(i) == listIndex - 1);
}

bool Form6::ShowReport(const ReportRequest& report)
{
    // The title is set before the run, and held rows and the register letterhead are cleared, so
    // the export writes this report's grid rows under this title.
    ReportTitle() = report.title;
    m_state.reportSql = report.query;
    m_state.held.reset();
    m_state.stockRegisterMode = false;
    ReportResult rows;
    if (!ui::guarded(
            [&] {
                // With a total of 0 the dialog is in busy mode. The Progress ends with the lambda,
                // so the cursor is restored before any failure message from ui::guarded.
                Progress progress(this, QStringLiteral("Running the report..."), 0);
                rows = report.result(progress.step());
            },
            kReadFailed))
        return false;
    if (rows.isEmpty()) {
        ui::info(report.notFound);
        return false;
    }
    showResult(std::move(rows));
    return true;
}

void Form6::showResult(ReportResult rows)
{
    ui->Frame2_0->show();
    ui->Frame2_0->raise();
    // The criteria stay locked until closeResult, so they cannot change under the rows shown.
    ui->Frame1->setEnabled(false);
    m_model->setResult(std::move(rows));
    const int width = ui->MSHFlexGrid1->viewport()->width();
    // For example, a viewport 1200 pixels wide gives columns of 300, 300, 200, 200 and 200 pixels;
    // later columns keep their own widths.
    for (int c = 0; c < 5 && c < m_model->columnCount(); ++c)
        ui->MSHFlexGrid1->setColumnWidth(c, c < 2 ? width / 4 : width / 6);
    ui->MSHFlexGrid1->setFocus();
}

void Form6::closeResult()
{
    // With both the statement and the held rows cleared, a later export returns at once.
    m_state.reportSql = {};
    m_state.held.reset();
    ui->Frame2_0->hide();
    ui->Frame1->setEnabled(true);
    m_model->clear();
}

void Form6::transferToExcel()
{
    if (m_state.reportSql.isEmpty() && !m_state.held)
        return;
    QString name = ReportTitle().trimmed();
    // Each character outside the set becomes "-". For example, "Issue/Receipt: 2" becomes
    // "Issue-Receipt- 2". An empty title falls back to "report" below.
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9 ()._-]")), QStringLiteral("-"));
    const QString start = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                              .filePath((name.isEmpty() ? QStringLiteral("report") : name) + QStringLiteral(".xlsx"));
    // The dialog puts ".xlsx" on the name before it asks whether to replace a file: the
    // workbook is written to the file asked about.
    const QString path = ui::messages().chooseSaveFile(
        QStringLiteral("TRANSFER TO EXCEL"), start, QStringLiteral("Excel workbook (*.xlsx)"), QStringLiteral("xlsx"));
    // An empty path means the save dialog was dismissed.
    if (path.isEmpty())
        return;

    // The rows the grid holds are written (a computed report keeps its own export rows):
    // the statement is not run again, so the export adds no second copy of a long report.
    const ReportResult& rows = m_state.held ? *m_state.held : m_model->result();
    QVariantMap companyRecord;
    // The letterhead is read only for a register. If that read fails, the failure is shown and
    // nothing is written.
    if (m_state.stockRegisterMode && !ui::guarded([&] { companyRecord = company::letterheadLines(); }, kReadFailed))
        return;
    const SheetHeading heading = m_state.stockRegisterMode
        ? SheetHeading::register_(company::CompanyCode(), m_state.registerItemCode, m_state.registerItemDescription,
                                  companyRecord)
        : SheetHeading::titled(ReportTitle());
    QString error;
    bool written;
    {
        // The Progress lives in its own block, so its dialog and wait cursor are gone before any
        // error is shown.
        Progress progress(this, QStringLiteral("Writing the workbook..."), workbookSteps(rows), true);
        written = writeWorkbook(path, heading, rows, &error, progress.cancellableStep());
    }
    m_state.stockRegisterMode = false;
    // A failure with no error text is a stop asked for from the progress dialog, so no message is
    // shown.
    if (!written && !error.isEmpty())
        ui::error(error);
}

void Form6::runCurrentStock(const QString& button)
{
    ShowReport(currentStockReport(button));
}

bool Form6::datesTaken(std::initializer_list<ui::DatePicker*> pickers)
{
    // Stops at the first picker whose text is not a date; later pickers are not checked.
    for (ui::DatePicker* picker : pickers)
        if (!picker->check())
            return false;
    return true;
}

void Form6::runCannibalisationIssue()
{
    if (!datesTaken({ui->DTPicker12, ui->DTPicker13}))
        return;
    ShowReport(cannibalisationIssueReport(ui->DTPicker12->date(), ui->DTPicker13->date()));
}

bool Form6::refused(const std::optional<Refusal>& refusal)
{
    if (!refusal)
        return false;
    ui::show(*refusal);
    return true;
}

void Form6::fill(QComboBox* box, const std::function<QStringList()>& values)
{
    box->clear();
    // On a failure the box stays empty. An index of -1 leaves no entry chosen, so currentText
    // stays empty until the clerk picks one, and the run checks then refuse it.
    ui::guarded([&] { box->addItems(values()); }, kReadFailed);
    box->setCurrentIndex(-1);
}

namespace {
LedgerKind registerKind(const Ui::Form6& ui)
{
    if (ui.Option21->isChecked())
        return LedgerKind::Fresh;
    if (ui.Option20->isChecked())
        return LedgerKind::Foc;
    // Neither Option21 nor Option20 being checked means SRN, the kind the window starts with.
    return LedgerKind::Srn;
}
} // namespace

void Form6::chooseRegisterKind()
{
    // The descriptions belong to a code of the previous kind, so they are dropped.
    ui->Combo13->clear();
    const LedgerKind kind = registerKind(*ui);
    fill(ui->Combo14, [kind] { return registerItemCodes(kind); });
    ui->Combo14->setEnabled(true);
}

void Form6::listRegisterDescriptions()
{
    const LedgerKind kind = registerKind(*ui);
    const QString code = ui->Combo14->currentText().trimmed();
    fill(ui->Combo13, [kind, code] { return registerDescriptions(kind, code); });
}

void Form6::runRegister()
{
    ReportTitle() = kRegisterTitle;
    // These are cleared before any check, so a refused or failed run leaves no item behind for the
    // letterhead.
    m_state.registerItemCode.clear();
    m_state.registerItemDescription.clear();
    RegisterCriteria c;
    c.itemCode = ui->Combo14->currentText().trimmed();
    c.description = ui->Combo13->currentText().trimmed();
    if (c.itemCode.isEmpty() || c.description.isEmpty()) {
        ui::info(kSelectAnyItem);
        return;
    }
    m_state.stockRegisterMode = false;
    if (!datesTaken({ui->DTPicker9, ui->DTPicker10}))
        return;
    c.from = ui->DTPicker9->date();
    c.to = ui->DTPicker10->date();
    if (c.to < c.from) {
        ui::info(kCheckDate);
        return;
    }
    // A register of many years runs long (a row for every day): the clerk says first.
    constexpr int kLongRegisterYears = 3;
    // For example, from 1 Jan 2020 to 2 Jan 2023: 1 Jan 2023 is before 2 Jan 2023, so the clerk is
    // asked. A span of exactly three years runs without asking.
    if (c.from.addYears(kLongRegisterYears) < c.to
        && !ui::askYesNo(QStringLiteral("The register from %1 to %2 covers more than %3 years and may take a "
                                        "long time.\nRun it?")
                             .arg(val::showDate(c.from), val::showDate(c.to))
                             .arg(kLongRegisterYears),
                         ui::Icon::Question))
        return;
    c.kind = registerKind(*ui);
    std::vector<RegisterDay> days;
    if (!ui::guarded(
            [&] {
                // No step is handed on, so only the wait cursor shows while the register is built.
                Progress progress(this, QStringLiteral("Running the report..."), 0);
                days = stockRegister(c);
            },
            kReadFailed))
        return;
    // The untrimmed texts are kept for the letterhead.
    m_state.registerItemCode = ui->Combo14->currentText();
    m_state.registerItemDescription = ui->Combo13->currentText();
    ReportResult rows = registerResult(days, c.itemCode, c.description);
    m_state.reportSql = {};
    // The grid shows every column of the register, while the export writes only the first
    // kRegisterExportColumns of a copy kept here. The statement is cleared so the export goes by
    // these held rows.
    m_state.held = rows.leading(kRegisterExportColumns);
    m_state.stockRegisterMode = true;
    if (rows.isEmpty()) {
        ui::info(kRegisterNotFound);
        return;
    }
    showResult(std::move(rows));
}

AgeingCategory Form6::ageingCategory() const
{
    if (ui->Option17->isChecked())
        return AgeingCategory::Foc;
    if (ui->Option18->isChecked())
        return AgeingCategory::SrnOk;
    if (ui->Option22->isChecked())
        return AgeingCategory::SrnFaulty;
    // With none of the other three checked, the category is Fresh.
    return AgeingCategory::Fresh;
}

void Form6::chooseAgeingCategory()
{
    const AgeingCategory c = ageingCategory();
    ui->Combo16->clear();
    fill(ui->Combo15, [c] { return ageingItemCodes(c); });
    ui->Combo15->setEnabled(true);
    // This runs on every choice of a category. A failure shows its own message, but the lists
    // filled above stay.
    ui::guarded([&] { refreshSrnReceivedDates(c); },
                QStringLiteral("The received dates of the SRN stock could not be brought up to date:"));
}

void Form6::listAgeingDescriptions()
{
    const AgeingCategory c = ageingCategory();
    const QString code = ui->Combo15->currentText().trimmed();
    fill(ui->Combo16, [c, code] { return ageingDescriptions(c, code); });
}

void Form6::runAgeing()
{
    ReportTitle() = kAgeingTitle;
    AgeingCriteria c;
    c.category = ageingCategory();
    c.withInvoice = ui->Option27->isChecked();
    c.allItems = ui->Check7->isChecked();
    c.itemCode = ui->Combo15->currentText().trimmed();
    c.description = ui->Combo16->currentText().trimmed();
    if (!datesTaken({ui->DTPicker11}))
        return;
    c.before = ui->DTPicker11->date();
    // An item code and a description are needed unless all items are chosen.
    if (!c.allItems && (c.itemCode.isEmpty() || c.description.isEmpty())) {
        ui::warning(kSelectItemAndDescription);
        return;
    }
    ShowReport(ageingReport(c));
}
