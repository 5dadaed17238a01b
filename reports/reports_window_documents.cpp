// The reports window's frames for issues, receipts, purchase orders, excise duty and
// site transfer notes: how their boxes fill and enable one another, and their buttons.

#include "reports/reports_window.h"

#include "ui_reports_window.h"

#include "data/sql.h"

#include <QButtonGroup>

using namespace reports;

namespace {

// Leaves none of a frame's options chosen.
void clearOptions(std::initializer_list<QRadioButton*> options)
{
    // A checked auto-exclusive option refuses setChecked(false). Switching exclusivity off for a
    // moment lets it clear, and switching it back on keeps the options exclusive for the clerk.
    for (QRadioButton* o : options) {
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
}

void emptyAndDisable(std::initializer_list<QComboBox*> boxes)
{
    for (QComboBox* b : boxes) {
        b->clear();
        b->setEnabled(false);
    }
}

// Runs `step` when the option becomes chosen, by the clerk or by code.
void onChosen(QRadioButton* option, QObject* context, const std::function<void()>& step)
{
    // Toggled fires on both becoming chosen and being left, so only true runs the step. The
    // connection ends with the context object.
    QObject::connect(option, &QRadioButton::toggled, context, [step](bool on) {
        if (on)
            step();
    });
}

} // namespace

void Form6::setupDocumentFrames()
{
    // Three groups: issue kind, receipt kind and transfer kind.
    for (const auto& options : {QList<QAbstractButton*>{ui->Option6, ui->Option5, ui->Option4},
                                QList<QAbstractButton*>{ui->Option1, ui->Option2, ui->Option3},
                                QList<QAbstractButton*>{ui->Option7, ui->Option8, ui->Option9}}) {
        auto* group = new QButtonGroup(this);
        for (QAbstractButton* o : options)
            group->addButton(o);
    }

    // Material issue report.
    for (QRadioButton* o : {ui->Option6, ui->Option5, ui->Option4})
        onChosen(o, this, [this] { chooseIssueKind(); });
    connect(ui->Check2, &QCheckBox::toggled, this, &Form6::issueItemWise);
    connect(ui->Check3, &QCheckBox::toggled, this, &Form6::issueSiteWise);
    // Describing by description (Option23) unlocks the description box; the other choice locks it.
    onChosen(ui->Option23, this, [this] { ui->Combo4->setEnabled(true); });
    onChosen(ui->Option24, this, [this] { ui->Combo4->setEnabled(false); });
    connect(ui->Combo5, &QComboBox::activated, this, &Form6::listIssueDescriptions);
    connect(ui->Combo6, &QComboBox::activated, this, &Form6::lookUpIssueSite);
    connect(ui->Command17, &QPushButton::clicked, this, &Form6::runIssueReport);
    ui->Frame8->setEnabled(false);
    // The handlers are connected before these setChecked calls, so each call runs its handler now.
    // Here Option24 locks Combo4.
    ui->Option24->setChecked(true);
    emptyAndDisable({ui->Combo5, ui->Combo4, ui->Combo6});
    ui->Text1->setText(QStringLiteral(" "));
    ui->Text2->setText(QStringLiteral(" "));
    ui->Option12->setChecked(true);
    ui->Option32->setChecked(true);
    // Checking Option6 last runs chooseIssueKind, which clears the item-wise and site-wise boxes
    // and unlocks Frame11 for Fresh.
    ui->Option6->setChecked(true);

    // Issue report of one invoice.
    onFrameShown(9, [this] { fill(ui->Combo7, [] { return issuedInvoices(); }); });
    // The invoice list is refilled each time frame 9 is shown (see onFrameShown above).
    connect(ui->Command20, &QPushButton::clicked, this, &Form6::runInvoiceIssue);

    // Material receipt report.
    for (QRadioButton* o : {ui->Option1, ui->Option2, ui->Option3})
        onChosen(o, this, [this] { chooseReceiptKind(); });
    connect(ui->Check1, &QCheckBox::toggled, this, &Form6::receiptItemWise);
    connect(ui->Check8, &QCheckBox::toggled, this, &Form6::receiptSiteWise);
    onChosen(ui->Option26, this, [this] { ui->Combo3->setEnabled(true); });
    onChosen(ui->Option25, this, [this] { ui->Combo3->setEnabled(false); });
    connect(ui->Combo2, &QComboBox::activated, this, &Form6::listReceiptDescriptions);
    connect(ui->Command14, &QPushButton::clicked, this, &Form6::runReceiptReport);
    ui->Frame9->setEnabled(false);
    emptyAndDisable({ui->Combo2, ui->Combo3});
    // These widgets belong to SRN receipts. chooseReceiptKind shows Check8 and Frame6 only for
    // SRN, and receiptSiteWise shows Label36 and Combo17.
    for (QWidget* w : std::initializer_list<QWidget*>{ui->Check8, ui->Frame6, ui->Label36, ui->Combo17})
        w->hide();
    ui->Option15->setChecked(true);
    ui->Option1->setChecked(true);

    // Purchase-order report and balance enquiry.
    onFrameShown(5, [this] { fill(ui->Combo1, [] { return receivedOrders(); }); });
    // The toggled value is not passed on; listOrderItems reads Check6 itself.
    connect(ui->Check6, &QCheckBox::toggled, this, &Form6::listOrderItems);
    // A new order refreshes its item codes only while the balance enquiry (Check6) is on.
    connect(ui->Combo1, &QComboBox::activated, this, [this] {
        if (ui->Check6->isChecked())
            listOrderItems();
    });
    connect(ui->Combo11, &QComboBox::activated, this, &Form6::listOrderDescriptions);
    connect(ui->Command13, &QPushButton::clicked, this, &Form6::runPurchaseOrder);

    // Excise report.
    connect(ui->Command19, &QPushButton::clicked, this, &Form6::runExcise);

    // Site transfer note report.
    for (QRadioButton* o : {ui->Option7, ui->Option8, ui->Option9})
        onChosen(o, this, [this] { chooseTransferKind(); });
    connect(ui->Check5, &QCheckBox::toggled, this, &Form6::transferItemWise);
    // Check4 picks the receiving site and Check9 the sending one; transferSiteWise keeps at most
    // one of them checked.
    connect(ui->Check4, &QCheckBox::toggled, this, [this](bool on) { transferSiteWise(TransferSite::To, on); });
    connect(ui->Check9, &QCheckBox::toggled, this, [this](bool on) { transferSiteWise(TransferSite::From, on); });
    connect(ui->Combo10, &QComboBox::activated, this, &Form6::listTransferDescriptions);
    connect(ui->Combo8, &QComboBox::activated, this, &Form6::lookUpTransferSite);
    connect(ui->Command22, &QPushButton::clicked, this, &Form6::runTransferReport);
    emptyAndDisable({ui->Combo10, ui->Combo9, ui->Combo8});
    ui->Text5->setText(QStringLiteral(" "));
    ui->Text4->setText(QStringLiteral(" "));
    // Runs chooseTransferKind for the starting kind.
    ui->Option7->setChecked(true);
}

// Material issue report ----------------------------------------------------------------

IssueKind Form6::issueKind() const
{
    if (ui->Option5->isChecked())
        return IssueKind::Foc;
    if (ui->Option4->isChecked())
        return IssueKind::Srn;
    // With neither Option5 nor Option4 checked, the kind is Fresh.
    return IssueKind::Fresh;
}

void Form6::chooseIssueKind()
{
    // Toggled fires only on a change, so the handlers that empty the item and site boxes run only
    // if those boxes were checked. Frame11 takes part only for Fresh issues.
    ui->Check2->setChecked(false);
    ui->Check3->setChecked(false);
    ui->Frame11->setEnabled(issueKind() == IssueKind::Fresh);
}

void Form6::issueItemWise(bool on)
{
    if (!on) {
        ui->Frame8->setEnabled(false);
        clearOptions({ui->Option23, ui->Option24});
        emptyAndDisable({ui->Combo5, ui->Combo4});
        return;
    }
    const IssueKind kind = issueKind();
    // The item codes come from the kind chosen now. Option23 is checked next, and from the
    // unchecked state left by clearOptions, so its handler unlocks Combo4.
    fill(ui->Combo5, [kind] { return issueItemCodes(kind); });
    ui->Combo5->setEnabled(true);
    ui->Frame8->setEnabled(true);
    ui->Option23->setChecked(true);
}

void Form6::issueSiteWise(bool on)
{
    if (!on) {
        emptyAndDisable({ui->Combo6});
        ui->Text1->clear();
        ui->Text2->clear();
        return;
    }
    const IssueKind kind = issueKind();
    fill(ui->Combo6, [kind] { return issueSiteIds(kind); });
    ui->Combo6->setEnabled(true);
}

void Form6::listIssueDescriptions()
{
    // Descriptions are listed only when the issue is described by description.
    if (!ui->Option23->isChecked())
        return;
    const QString code = ui->Combo5->currentText().trimmed();
    if (code.isEmpty()) {
        ui::info(kSelectItemCode);
        return;
    }
    ui->Combo4->setEnabled(true);
    const IssueKind kind = issueKind();
    fill(ui->Combo4, [kind, code] { return issueDescriptions(kind, code); });
}

void Form6::lookUpIssueSite()
{
    const QString site = ui->Combo6->currentText().trimmed();
    if (site.isEmpty()) {
        ui::info(kSelectSiteId);
        return;
    }
    const IssueKind kind = issueKind();
    // Both are cleared first, so a failed look-up leaves them empty rather than showing another
    // site's details.
    ui->Text1->clear();
    ui->Text2->clear();
    ui::guarded(
        [&] {
            ui->Text1->setText(issueSiteName(kind, site));
            // The address look-up uses the site name just shown, trimmed.
            ui->Text2->setText(issueSiteAddress(kind, site, ui->Text1->text().trimmed()));
        },
        kReadFailed);
}

void Form6::runIssueReport()
{
    ReportTitle() = kIssueTitle;
    IssueCriteria c;
    c.kind = issueKind();
    c.itemWise = ui->Check2->isChecked();
    c.byDescription = ui->Option23->isChecked();
    c.siteWise = ui->Check3->isChecked();
    c.code = ui->Combo5->currentText().trimmed();
    c.description = ui->Combo4->currentText().trimmed();
    c.siteId = ui->Combo6->currentText().trimmed();
    // Option10 and Option11 choose one kind of gate pass; anything else means both.
    c.type = ui->Option10->isChecked() ? GatePassChoice::Nrgp
        : ui->Option11->isChecked()    ? GatePassChoice::Rgp
                                       : GatePassChoice::Both;
    c.status = ui->Option29->isChecked() ? IssueStatus::IssueFresh
        : ui->Option30->isChecked()      ? IssueStatus::Cannibalise
        : ui->Option31->isChecked()      ? IssueStatus::ForCannibalise
                                         : IssueStatus::All;
    if (!datesTaken({ui->DTPicker3, ui->DTPicker4}))
        return;
    c.from = ui->DTPicker3->date();
    c.to = ui->DTPicker4->date();
    // A refusal is shown and the report does not run.
    if (refused(checkIssueCriteria(c)))
        return;
    ShowReport(issueReport(c));
}

void Form6::runInvoiceIssue()
{
    ReportTitle() = kInvoiceIssueTitle;
    const QString invoice = ui->Combo7->currentText().trimmed();
    if (invoice.isEmpty()) {
        ui::warning(kSelectInvoice);
        return;
    }
    ShowReport(invoiceIssueReport(invoice));
}

// Material receipt report -----------------------------------------------------------------

ReceiptKind Form6::receiptKind() const
{
    if (ui->Option2->isChecked())
        return ReceiptKind::Foc;
    if (ui->Option3->isChecked())
        return ReceiptKind::Srn;
    return ReceiptKind::Fresh;
}

void Form6::chooseReceiptKind()
{
    const bool srn = receiptKind() == ReceiptKind::Srn;
    ui->Check1->setChecked(false);
    // A site chosen for SRN receipts does not stay behind for another kind.
    ui->Check8->setChecked(false);
    // Unchecking Check8 above also hid the site box through receiptSiteWise, so a kind other than
    // SRN leaves no site behind.
    ui->Check8->setVisible(srn);
    ui->Frame6->setVisible(srn);
}

void Form6::receiptItemWise(bool on)
{
    if (!on) {
        // Both description options are cleared, so the next item-wise choice starts again from
        // Option26.
        clearOptions({ui->Option25, ui->Option26});
        ui->Frame9->setEnabled(false);
        emptyAndDisable({ui->Combo2, ui->Combo3});
        return;
    }
    ui->Frame9->setEnabled(true);
    // Choosing Option26 unlocks Combo3 through its handler, though the box stays empty until an
    // item code is picked.
    ui->Option26->setChecked(true);
    const ReceiptKind kind = receiptKind();
    fill(ui->Combo2, [kind] { return receiptItemCodes(kind); });
    ui->Combo2->setEnabled(true);
}

void Form6::receiptSiteWise(bool on)
{
    // Cleared on each change, so an unchecked site choice leaves no text for runReceiptReport to
    // read.
    ui->Combo17->clear();
    ui->Label36->setVisible(on);
    ui->Combo17->setVisible(on);
    if (on)
        fill(ui->Combo17, [] { return srnReceiptSites(); });
}

void Form6::listReceiptDescriptions()
{
    const QString code = ui->Combo2->currentText().trimmed();
    if (code.isEmpty()) {
        ui::info(kSelectItemCode);
        return;
    }
    ui->Combo3->setEnabled(true);
    const ReceiptKind kind = receiptKind();
    fill(ui->Combo3, [kind, code] { return receiptDescriptions(kind, code); });
}

void Form6::runReceiptReport()
{
    ReportTitle() = kReceiptTitle;
    ReceiptCriteria c;
    c.kind = receiptKind();
    c.itemWise = ui->Check1->isChecked();
    c.byDescription = ui->Option26->isChecked();
    c.code = ui->Combo2->currentText().trimmed();
    c.description = ui->Combo3->currentText().trimmed();
    c.siteWise = ui->Check8->isChecked();
    c.siteId = ui->Combo17->currentText().trimmed();
    // Option13 and Option14 choose one SRN line status; anything else means both.
    c.status = ui->Option13->isChecked() ? SrnLineStatus::Ok
        : ui->Option14->isChecked()      ? SrnLineStatus::Faulty
                                         : SrnLineStatus::Both;
    if (!datesTaken({ui->DTPicker1, ui->DTPicker2}))
        return;
    c.from = ui->DTPicker1->date();
    c.to = ui->DTPicker2->date();
    if (refused(checkReceiptCriteria(c)))
        return;
    ShowReport(receiptReport(c));
}

// Purchase-order report and balance enquiry ------------------------------------------------

void Form6::listOrderItems()
{
    // Both lists are rebuilt from the order now chosen. Descriptions stay locked until an item
    // code is picked.
    ui->Combo11->clear();
    ui->Combo12->clear();
    const bool on = ui->Check6->isChecked();
    ui->Combo11->setEnabled(on);
    ui->Combo12->setEnabled(false);
    if (!on)
        return;
    const QString order = ui->Combo1->currentText().trimmed();
    fill(ui->Combo11, [order] { return orderItemCodes(order); });
}

void Form6::listOrderDescriptions()
{
    const QString order = ui->Combo1->currentText().trimmed();
    const QString code = ui->Combo11->currentText().trimmed();
    ui->Combo12->setEnabled(true);
    fill(ui->Combo12, [order, code] { return orderDescriptions(order, code); });
}

void Form6::runPurchaseOrder()
{
    ReportTitle() = kOrderTitle;
    const QString order = ui->Combo1->currentText().trimmed();
    if (order.isEmpty()) {
        ui::warning(kSelectOrder);
        return;
    }
    // Without Check6 the order's report fills the grid. With it, the balance of one item of the
    // order is shown as a message and the grid is left alone.
    if (!ui->Check6->isChecked()) {
        ShowReport(purchaseOrderReport(order));
        return;
    }
    ui::guarded(
        [&] {
            const auto answer =
                balanceEnquiry(order, ui->Combo11->currentText().trimmed(), ui->Combo12->currentText().trimmed());
            // The answer is either a Refusal or a Balance. A refusal is shown and nothing more.
            if (const Refusal* r = std::get_if<Refusal>(&answer)) {
                refused(*r);
                return;
            }
            // The message quotes the boxes untrimmed.
            ui::plain(balanceMessage(ui->Combo1->currentText(), ui->Combo11->currentText(), ui->Combo12->currentText(),
                                     std::get<Balance>(answer)));
        },
        kReadFailed);
}

// Excise report -----------------------------------------------------------------------

void Form6::runExcise()
{
    if (!datesTaken({ui->DTPicker5, ui->DTPicker6}))
        return;
    ShowReport(exciseReport(ui->DTPicker5->date(), ui->DTPicker6->date()));
}

// Site transfer note report --------------------------------------------------------------

TransferKind Form6::transferKind() const
{
    if (ui->Option8->isChecked())
        return TransferKind::Foc;
    if (ui->Option9->isChecked())
        return TransferKind::Srn;
    return TransferKind::Fresh;
}

TransferSite Form6::transferSite() const
{
    // To wins if both boxes are checked; None means neither is.
    if (ui->Check4->isChecked())
        return TransferSite::To;
    if (ui->Check9->isChecked())
        return TransferSite::From;
    return TransferSite::None;
}

void Form6::chooseTransferKind()
{
    // Every list of the previous kind goes, the sending sites included.
    ui->Check5->setChecked(false);
    // Unchecking these runs their handlers, which empty the site list and the site name and
    // address.
    ui->Check4->setChecked(false);
    ui->Check9->setChecked(false);
}

void Form6::transferItemWise(bool on)
{
    // Emptied first, so turning item-wise on lists the codes of the current kind afresh.
    emptyAndDisable({ui->Combo10, ui->Combo9});
    if (!on)
        return;
    const TransferKind kind = transferKind();
    fill(ui->Combo10, [kind] { return transferItemCodes(kind); });
    ui->Combo10->setEnabled(true);
}

void Form6::transferSiteWise(TransferSite side, bool on)
{
    // Unchecking the other box runs this method for that side with false, which empties Combo8 and
    // the site texts. The lines below then refill Combo8 for this side.
    QCheckBox* other = side == TransferSite::To ? ui->Check9 : ui->Check4;
    if (on && other->isChecked())
        other->setChecked(false);
    if (!on) {
        emptyAndDisable({ui->Combo8});
        ui->Text5->clear();
        ui->Text4->clear();
        return;
    }
    const TransferKind kind = transferKind();
    fill(ui->Combo8, [kind, side] { return transferSites(kind, side); });
    ui->Combo8->setEnabled(true);
}

void Form6::listTransferDescriptions()
{
    const QString code = ui->Combo10->currentText().trimmed();
    if (code.isEmpty()) {
        ui::info(kSelectItemCode);
        return;
    }
    ui->Combo9->setEnabled(true);
    const TransferKind kind = transferKind();
    fill(ui->Combo9, [kind, code] { return transferDescriptions(kind, code); });
}

void Form6::lookUpTransferSite()
{
    const TransferSite side = transferSite();
    // With no side chosen there is no site to look up.
    if (side == TransferSite::None)
        return;
    const QString site = ui->Combo8->currentText().trimmed();
    if (site.isEmpty()) {
        ui::info(side == TransferSite::To ? kSelectSiteId : QStringLiteral("Please Select ISSUED By"));
        return;
    }
    const TransferKind kind = transferKind();
    ui->Text5->clear();
    ui->Text4->clear();
    ui::guarded(
        [&] {
            ui->Text5->setText(transferSiteName(kind, side, site));
            // Only a receiving site's address is looked up; a sending site shows its name only.
            if (side == TransferSite::To)
                ui->Text4->setText(transferSiteAddress(kind, site, ui->Text5->text().trimmed()));
        },
        kReadFailed);
}

void Form6::runTransferReport()
{
    ReportTitle() = kTransferTitle;
    TransferCriteria c;
    c.kind = transferKind();
    c.itemWise = ui->Check5->isChecked();
    c.site = transferSite();
    c.code = ui->Combo10->currentText().trimmed();
    c.description = ui->Combo9->currentText().trimmed();
    c.siteId = ui->Combo8->currentText().trimmed();
    if (!datesTaken({ui->DTPicker7, ui->DTPicker8}))
        return;
    c.from = ui->DTPicker7->date();
    c.to = ui->DTPicker8->date();
    // A refusal from the criteria check is shown and stops the run.
    if (refused(checkTransferCriteria(c)))
        return;
    ShowReport(transferReport(c));
}
