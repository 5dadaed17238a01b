/*
 * Common behaviour of the document search windows, with the reading left to subclasses through
 * byNumber, byRange and notFound. Find runs a number search, or a date-range search when Period
 * Wise is ticked; Enter in the number box runs a number search flagged as typed with Enter. Found
 * entries are padded to the column count, listed, and the first row is selected. Print checks the
 * list, the stock kind, the chosen row and the report-open flag before printing with the stock
 * kind's command. Showing the window disables the main window, and closing or destroying it
 * enables it again.
 */
#include "printing/search_window.h"

#include "data/sql.h"
#include "data/values.h"
#include "printing/link_label.h"
#include "printing/printing.h"
#include "ui/datebox.h"
#include "ui/flexgrid.h"
#include "ui/listview.h"
#include "ui/messages.h"
#include "ui/refusal.h"
#include "ui/shell.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QWindow>

namespace printing {

using ui::tw;

namespace {

const QString kSearchFailed = QStringLiteral("The search could not be run.");

} // namespace

SearchWindow::SearchWindow(const Design& d)
    : QWidget(nullptr,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                  | Qt::CustomizeWindowHint)
    , m_headings(d.headings)
    , m_emptyText(d.emptyText)
    , m_refusal(d.refusal)
    , m_commands(d.commands)
{
    setAttribute(Qt::WA_DeleteOnClose);
    // A dialog of the main window's, it stays in front of it while it is open. It is no
    // child widget of the main window, which is disabled meanwhile with all it holds.
    if (QWidget* owner = ui::mainWindow()) {
        // Both windows get native handles first, so windowHandle() is not null when the transient
        // parent is set.
        owner->winId();
        winId();
        windowHandle()->setTransientParent(owner->windowHandle());
    }
}

void SearchWindow::attachControls(const SearchControls& controls)
{
    c = controls;
    move(tw(2000), tw(1500));
    m_columns = int(m_headings.size());
    QList<int> widths;
    // Each column gets a quarter of the list's width, whatever the number of headings.
    for (int i = 0; i < m_columns; ++i)
        widths << c.list->width() / 4;
    c.list->setColumns(m_headings, widths);
    // Column 2 is centred in the header here and in every added row, so the list needs at least
    // three columns.
    c.list->headerItem()->setTextAlignment(2, Qt::AlignHCenter);

    connect(c.periodWise, &QCheckBox::toggled, this, &SearchWindow::periodWise);
    connect(c.find, &QPushButton::clicked, this, &SearchWindow::find);
    connect(c.number, &QLineEdit::returnPressed, this, &SearchWindow::enter);
    connect(c.print, &QPushButton::clicked, this, &SearchWindow::print);
}

SearchWindow::~SearchWindow()
{
    mainEnabled(true);
}

void SearchWindow::setRequest(const ui::SearchRequest& request)
{
    // No default: a kind outside the three leaves the earlier m_stock, though the tab caption
    // still changes.
    switch (request.stock) {
    case ui::StockKind::Fresh: m_stock = search::Kind::Fresh; break;
    case ui::StockKind::Foc: m_stock = search::Kind::Foc; break;
    case ui::StockKind::Srn: m_stock = search::Kind::Srn; break;
    }
    c.tab->setTabText(0, ui::stockTabCaption(request.stock));
}

void SearchWindow::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    mainEnabled(false);
}

void SearchWindow::closeEvent(QCloseEvent* e)
{
    mainEnabled(true);
    QWidget::closeEvent(e);
}

void SearchWindow::mainEnabled(bool enabled)
{
    // Only a real change reaches ui::setMainEnabled; for example, enabling while the main window
    // was never disabled does nothing.
    if (enabled == !m_disabledMain)
        return;
    m_disabledMain = !enabled;
    ui::setMainEnabled(enabled);
}

void SearchWindow::periodWise(bool ticked)
{
    // Ticking clears and locks the number box so only the dates count; unticking frees it empty.
    c.number->clear();
    c.number->setEnabled(!ticked);
}

void SearchWindow::addEntries(const std::vector<search::Entry>& found)
{
    // Each entry is a copy, so padding with empty strings leaves `found` untouched; longer entries
    // are not cut.
    for (search::Entry e : found) {
        while (e.size() < m_columns)
            e << QString();
        c.list->addRow(e);
        c.list->topLevelItem(c.list->count() - 1)->setTextAlignment(2, Qt::AlignHCenter);
    }
    if (c.list->count() > 0)
        c.list->selectRow(0);
}

void SearchWindow::find()
{
    // The list is emptied before any check, so a search that stops early leaves it empty.
    c.list->clearRows();
    const search::Kind kind = stockKind();
    if (kind == search::Kind::None)
        return;
    if (!c.periodWise->isChecked()) {
        numberSearch(kind, false);
        return;
    }
    // The link takes no focus: dates typed into the range are taken here.
    if (!c.from->check() || !c.to->check())
        return;
    // A range with no documents just leaves the list empty; unlike the number search, no notFound
    // message is shown.
    ui::guarded([&] { addEntries(byRange(kind, c.from->date(), c.to->date())); }, kSearchFailed);
}

void SearchWindow::enter()
{
    c.list->clearRows();
    const search::Kind kind = stockKind();
    if (kind != search::Kind::None)
        numberSearch(kind, true);
}

void SearchWindow::numberSearch(search::Kind kind, bool enter)
{
    const QString typed = c.number->text().trimmed();
    // An empty or all-blank number returns silently.
    if (typed.isEmpty())
        return;
    ui::guarded(
        [&] {
            const std::vector<search::Entry> found = byNumber(kind, typed, enter);
            if (found.empty())
                ui::info(notFound(kind, enter));
            else
                addEntries(found);
        },
        kSearchFailed);
}

void SearchWindow::print()
{
    if (c.list->count() == 0) {
        ui::info(m_emptyText);
        return;
    }
    const search::Kind kind = stockKind();
    if (kind == search::Kind::None)
        return;
    const int row = c.list->selectedRow();
    if (row < 0) {
        ui::info(QStringLiteral("Please Select Any Record"));
        return;
    }
    // The document number is read from the chosen row's first column.
    const double number = val::number(c.list->text(row, 0));
    // The open-report check comes after the row checks, so the clerk hears of a missing choice
    // first.
    if (ReportOpenFlag() == QLatin1String("1")) {
        ui::info(m_refusal);
        return;
    }
    ui::guarded([&] { printEntry(kind, number); }, QStringLiteral("The document could not be read."));
}

void SearchWindow::printEntry(search::Kind kind, double number)
{
    // Fresh uses commands[0], Foc uses commands[1], and any other kind uses commands[2].
    const int command = m_commands[kind == search::Kind::Fresh ? 0 : kind == search::Kind::Foc ? 1 : 2];
    printWith(command, {search::roundHalfEven(number)});
}

bool SearchWindow::printWith(int command, const QVariantList& params)
{
    return PrintDocument(command, params, this, m_refusal);
}

} // namespace printing
