/*
 * Form8 supplies the receipt lookups that SearchWindow calls through byNumber, byRange and
 * notFound. The Design passed in the constructor gives the list headings, the prompt for an empty
 * search, the refusal text and the print commands 7, 8 and 9. On top of that it keeps a label
 * mode. Ticking Check2 lets several rows be selected and swaps Label4 and Label6. A double-click
 * sets a row's label quantity. Label4 hands the selected rows to search::writeLabels.
 */
#include "printing/receipt_search_window.h"
#include "ui_receipt_search_window.h"

#include "data/sql.h"
#include "data/values.h"
#include "printing/link_label.h"
#include "printing/printing.h"
#include "ui/flexgrid.h"
#include "ui/listview.h"
#include "ui/messages.h"
#include "ui/refusal.h"
#include "ui/shared_messages.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

namespace printing {

Form8::Form8()
    : SearchWindow(
        Design{{QStringLiteral("MRN / SRN No"), QStringLiteral("Receipt Date"), QStringLiteral("Supplier Name"),
                QStringLiteral("Supplier Address"), QStringLiteral("Invoice no"), QStringLiteral("Qty")},
               QStringLiteral("PLEASE FILL MRN/SRN NO OR SELECT DATE"),
               kReceiptReportOpen,
               {7, 8, 9}})
    , ui(std::make_unique<Ui::Form8>())
{
    ui->setupUi(this);
    // searchControls reads the widgets that setupUi has just created, so the order of these two
    // calls matters.
    attachControls(searchControls(*ui));

    connect(ui->Check2, &QCheckBox::toggled, this, &Form8::printLabelSwitch);
    connect(ui->ListView1, &ui::ListView::rowDoubleClicked, this, &Form8::labelQuantity);
    connect(ui->Label4, &QPushButton::clicked, this, &Form8::printLabels);
}

Form8::~Form8() = default;

void Form8::setRequest(const ui::SearchRequest& request)
{
    SearchWindow::setRequest(request);
    // Only a null caption keeps the designer's text. An empty but non-null caption blanks both
    // labels.
    if (!request.numberCaption.isNull()) {
        ui->Label2_0->setText(request.numberCaption);
        ui->Label2_1->setText(request.numberCaption);
    }
}

std::vector<search::Entry> Form8::byNumber(search::Kind kind, const QString& typed, bool enter)
{
    double number = val::number(typed);
    // SRN numbers are compared as whole numbers, rounded half to even: 12.5 becomes 12 and 13.5
    // becomes 14. The last argument is true for Find and false for Enter.
    if (kind == search::Kind::Srn)
        number = double(search::roundHalfEven(number));
    // Only Find shows a fresh receipt's invoice number.
    return search::receiptsByNumber(kind, number, !enter);
}

std::vector<search::Entry> Form8::byRange(search::Kind kind, const QDate& from, const QDate& to)
{
    return search::receiptsByDate(kind, from, to);
}

QString Form8::notFound(search::Kind kind, bool) const
{
    // The second argument plays no part here.
    return kind == search::Kind::Srn ? ui::msg::SrnNotFound : QStringLiteral("MRN No. Not Found");
}

void Form8::printLabelSwitch(bool ticked)
{
    ui->ListView1->setSelectionMode(ticked ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
    ui->Label4->setVisible(ticked);
    ui->Label6->setVisible(!ticked);
}

void Form8::labelQuantity(int row)
{
    const QString answer = ui::inputBox(ui::msg::EnterNewQty, ui::kTitle, QString());
    // A blank or all-space answer leaves the quantity as it was. Any other answer is stored as
    // typed, without a number check.
    if (answer.trimmed().isEmpty())
        return;
    QTreeWidgetItem* item = ui->ListView1->topLevelItem(row);
    if (item)
        item->setText(kQtyColumn, answer);
}

void Form8::printLabels()
{
    if (ui->ListView1->count() == 0) {
        ui::info(QStringLiteral("NO Record Present"));
        return;
    }
    std::vector<search::LabelEntry> chosen;
    for (int r = 0; r < ui->ListView1->count(); ++r) {
        const QTreeWidgetItem* item = ui->ListView1->topLevelItem(r);
        // Only the selected rows become labels.
        if (!item->isSelected())
            continue;
        // The entry takes columns 0, 4 and 1 and the quantity column, in that order.
        search::LabelEntry e{item->text(0).trimmed(), item->text(4).trimmed(), item->text(1).trimmed(),
                             item->text(kQtyColumn).trimmed()};
        // A single row over the limit stops the whole print before anything is written.
        if (search::labelCount(e.qty) > search::kMaxLabels) {
            ui::info(QStringLiteral("Label Qty Should Not Exceed %1").arg(search::kMaxLabels));
            return;
        }
        chosen.push_back(e);
    }
    // Asked before anything is written: No leaves the table as it was.
    if (ui::askYesNo(QStringLiteral("R U sure to print the label ?"))
        && !ui::guarded([&] { search::writeLabels(chosen); }, QStringLiteral("The labels could not be written.")))
        return;
    // Reached when the clerk answers No, and when the clerk answers Yes and the write succeeds.
    // Only a failed write keeps the window open.
    close();
}

} // namespace printing
