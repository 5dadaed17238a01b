#include "printing/search_window.h"

#include "data/sql.h"
#include "data/values.h"
#include "printing/link_label.h"
#include "printing/printing.h"
#include "ui/flexgrid.h"
#include "ui/listview.h"
#include "ui/messages.h"
#include "ui/shell.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace printing {

using ui::tw;

namespace {

QFont arial(double points)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSizeF(points);
    return f;
}

QDateEdit* picker(QWidget* parent, const QString& name)
{
    auto* d = new QDateEdit(QDate::currentDate(), parent);
    d->setObjectName(name);
    d->setCalendarPopup(true);
    d->setDisplayFormat(val::dateFormat());
    return d;
}

// A find or a print that the database refused.
void refused(const QString& what, const db::Error& e)
{
    ui::error(QStringLiteral("%1\n%2").arg(what, QString::fromStdString(e.what())));
}

const QString kSearchFailed = QStringLiteral("The search could not be run.");

} // namespace

SearchWindow::SearchWindow(const Design& d)
    : QWidget(nullptr, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                           | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
    , m_emptyText(d.emptyText)
    , m_refusal(d.refusal)
    , m_commands(d.commands)
{
    setObjectName(d.name);
    setWindowTitle(d.caption);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(tw(d.width), tw(d.height));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    setPalette(pal);
    move(tw(2000), tw(1500));

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setGeometry(tw(d.tabLeft), tw(d.tabTop), tw(6360), tw(1950));
    auto* page = new QWidget;
    SSTab1->addTab(page, QStringLiteral("&Fresh"));

    Frame2_1 = new QFrame(page);
    Frame2_1->setObjectName(QStringLiteral("Frame2_1"));
    Frame2_1->setGeometry(tw(45), 0, tw(6225), tw(1500));

    Label1_0 = new QLabel(d.searchText, Frame2_1);
    Label1_0->setObjectName(QStringLiteral("Label1_0"));
    Label1_0->setFont(arial(9.75));
    Label1_0->setGeometry(tw(405), tw(180), tw(4260), tw(240));

    Label2_0 = new QLabel(d.numberText, Frame2_1);
    Label2_0->setObjectName(QStringLiteral("Label2_0"));
    Label2_0->setFont(arial(9));
    Label2_0->setGeometry(tw(405), tw(540), tw(1095), tw(240));

    Text1 = new QLineEdit(Frame2_1);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(tw(1650), tw(495), tw(2850), tw(330));

    Check1 = new QCheckBox(QStringLiteral("Period Wise"), Frame2_1);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setGeometry(tw(4620), tw(450), tw(1545), tw(375));

    Label3_0 = new QLabel(d.rangeText, Frame2_1);
    Label3_0->setObjectName(QStringLiteral("Label3_0"));
    Label3_0->setFont(arial(8.25));
    Label3_0->setGeometry(tw(180), tw(1080), tw(2220), tw(195));

    DTPicker2 = picker(Frame2_1, QStringLiteral("DTPicker2"));
    DTPicker2->setGeometry(tw(2490), tw(1020), tw(1530), tw(315));
    DTPicker3 = picker(Frame2_1, QStringLiteral("DTPicker3"));
    DTPicker3->setGeometry(tw(4110), tw(1020), tw(1560), tw(315));

    Label10 = new LinkLabel(QStringLiteral("&Find"), this);
    Label10->setObjectName(QStringLiteral("Label10"));
    Label10->setGeometry(tw(d.findLeft), tw(d.findTop), tw(600), tw(285));

    Label6 = new LinkLabel(QStringLiteral("&Print"), this);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->setGeometry(tw(d.printLeft), tw(d.printTop), tw(600), tw(285));

    ListView1 = new ui::ListView(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setGeometry(tw(d.listLeft), tw(d.listTop), tw(6360), tw(1860));
    m_columns = int(d.headings.size());
    QList<int> widths;
    for (int i = 0; i < m_columns; ++i)
        widths << tw(6360) / 4;
    ListView1->setColumns(d.headings, widths);
    ListView1->headerItem()->setTextAlignment(2, Qt::AlignHCenter);

    connect(Check1, &QCheckBox::toggled, this, &SearchWindow::periodWise);
    connect(Label10, &QPushButton::clicked, this, &SearchWindow::find);
    connect(Text1, &QLineEdit::returnPressed, this, &SearchWindow::enter);
    connect(Label6, &QPushButton::clicked, this, &SearchWindow::print);
}

SearchWindow::~SearchWindow()
{
    mainEnabled(true);
}

QLabel* SearchWindow::hiddenCaption(int left, int top)
{
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("Label4"));
    label->setGeometry(tw(left), tw(top), tw(3075), tw(345));
    label->hide();
    return label;
}

search::Kind SearchWindow::stockKind() const
{
    return search::kindOf(SSTab1->tabText(0));
}

void SearchWindow::setCaptions(const QList<QPair<QString, QString>>& captions)
{
    for (const auto& [name, text] : captions) {
        if (name == QLatin1String("SSTab1")) {
            SSTab1->setTabText(0, text);
            continue;
        }
        QWidget* w = findChild<QWidget*>(name);
        if (auto* l = qobject_cast<QLabel*>(w))
            l->setText(text);
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            b->setText(text);
    }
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
    if (enabled == !m_disabledMain)
        return;
    m_disabledMain = !enabled;
    ui::setMainEnabled(enabled);
}

void SearchWindow::periodWise(bool ticked)
{
    Text1->clear();
    Text1->setEnabled(!ticked);
}

void SearchWindow::addEntries(const std::vector<search::Entry>& found)
{
    for (search::Entry e : found) {
        while (e.size() < m_columns)
            e << QString();
        ListView1->addRow(e);
        ListView1->topLevelItem(ListView1->count() - 1)->setTextAlignment(2, Qt::AlignHCenter);
    }
    if (ListView1->count() > 0)
        ListView1->selectRow(0);
}

void SearchWindow::find()
{
    ListView1->clearRows();
    const search::Kind kind = stockKind();
    if (kind == search::Kind::None)
        return;
    if (!Check1->isChecked()) {
        numberSearch(kind, false);
        return;
    }
    try {
        addEntries(byRange(kind, DTPicker2->date(), DTPicker3->date()));
    } catch (const db::Error& e) {
        refused(kSearchFailed, e);
    }
}

void SearchWindow::enter()
{
    ListView1->clearRows();
    const search::Kind kind = stockKind();
    if (kind != search::Kind::None)
        numberSearch(kind, true);
}

void SearchWindow::numberSearch(search::Kind kind, bool enter)
{
    const QString typed = Text1->text().trimmed();
    if (typed.isEmpty())
        return;
    try {
        const std::vector<search::Entry> found = byNumber(kind, typed, enter);
        if (found.empty())
            ui::info(notFound(kind, enter));
        else
            addEntries(found);
    } catch (const db::Error& e) {
        refused(kSearchFailed, e);
    }
}

void SearchWindow::print()
{
    if (ListView1->count() == 0) {
        ui::info(m_emptyText);
        return;
    }
    const search::Kind kind = stockKind();
    if (kind == search::Kind::None)
        return;
    const int row = ListView1->selectedRow();
    if (row < 0) {
        ui::info(QStringLiteral("Please Select Any Record"));
        return;
    }
    const double number = val::number(ListView1->text(row, 0));
    if (ReportOpenFlag() == QLatin1String("1")) {
        ui::info(m_refusal);
        return;
    }
    try {
        printEntry(kind, number);
    } catch (const db::Error& e) {
        refused(QStringLiteral("The document could not be read."), e);
    }
}

void SearchWindow::printEntry(search::Kind kind, double number)
{
    const int command = m_commands[kind == search::Kind::Fresh ? 0 : kind == search::Kind::Foc ? 1 : 2];
    printWith(command, {search::roundHalfEven(number)});
}

bool SearchWindow::printWith(int command, const QVariantList& params)
{
    return PrintDocument(command, params, this, m_refusal);
}

} // namespace printing
