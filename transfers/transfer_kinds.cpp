#include "transfers/transfer_kind.h"

namespace transfers {
namespace {

const QString kStnNumberTaken = QStringLiteral("Please Select Another Stn No.");

// The header columns every note stores, and the controls of the fresh and FOC windows
// that hold them (the two windows share their control names but for the date box).
QHash<QString, QString> freshLikeHeader(const QString& dateBox)
{
    return {
        {QStringLiteral("stn_no"), QStringLiteral("Text11")},
        {QStringLiteral("issued_date"), dateBox},
        {QStringLiteral("issued_time"), QStringLiteral("Text12")},
        {QStringLiteral("issued_by1"), QStringLiteral("Text3")},
        {QStringLiteral("issued_by2"), QStringLiteral("Text4")},
        {QStringLiteral("bilty_no"), QStringLiteral("Text5")},
        {QStringLiteral("requested_by"), QStringLiteral("Combo1")},
        {QStringLiteral("chalan_no"), QStringLiteral("Text9")},
        {QStringLiteral("req_date"), QStringLiteral("Text13")},
        {QStringLiteral("no_of_boxes"), QStringLiteral("Text20")},
        {QStringLiteral("site_id"), QStringLiteral("Combo5")},
        {QStringLiteral("site_name"), QStringLiteral("Text8")},
        {QStringLiteral("site_address"), QStringLiteral("Text10")},
        {QStringLiteral("vehicle_no"), QStringLiteral("Text16")},
        {QStringLiteral("vehicle_type"), QStringLiteral("Text17")},
        {QStringLiteral("driver_name"), QStringLiteral("Text18")},
        {QStringLiteral("transporter"), QStringLiteral("Text26")},
        {QStringLiteral("mat_issued_by"), QStringLiteral("Text25")},
        {QStringLiteral("remarks"), QStringLiteral("Text15")},
        {QStringLiteral("form_info"), QStringLiteral("Text14")},
        {QStringLiteral("type"), QStringLiteral("Label8")},
        {QStringLiteral("phone"), QStringLiteral("Text6")},
        {QStringLiteral("req_no"), QStringLiteral("Text1")},
        {QStringLiteral("approx"), QStringLiteral("Text7")},
        {QStringLiteral("issued_by"), QStringLiteral("Combo2")},
        {QStringLiteral("lst"), QStringLiteral("Label7_0")},
        {QStringLiteral("cst"), QStringLiteral("Label7_1")},
        {QStringLiteral("reg"), QStringLiteral("Label7_2")},
    };
}

void freshLikeControls(TransferKind& k, const QString& dateBox)
{
    k.typeLabel = QStringLiteral("Label8");
    k.grid = QStringLiteral("MSFlexGrid1");
    k.picker = QStringLiteral("ListView1");
    k.codeEditor = QStringLiteral("Combo3");
    k.descriptionEditor = QStringLiteral("Combo7");
    k.qtyEditor = QStringLiteral("Text49");
    k.addNew = QStringLiteral("Command2");
    k.cancel = QStringLiteral("Command22");
    k.save = QStringLiteral("Command4");
    k.find = QStringLiteral("Command10");
    k.close = QStringLiteral("Command11");
    k.frame = QStringLiteral("Frame1");
    k.numberBox = QStringLiteral("Text11");
    k.byCombo = QStringLiteral("Combo2");
    k.byName = QStringLiteral("Text3");
    k.byAddress = QStringLiteral("Text4");
    k.toCombo = QStringLiteral("Combo5");
    k.toName = QStringLiteral("Text8");
    k.toAddress = QStringLiteral("Text10");
    k.dateBox = dateBox;
    k.headerControls = freshLikeHeader(dateBox);
    k.transportBoxes = {QStringLiteral("Text16"), QStringLiteral("Text17"), QStringLiteral("Text18"),
                        QStringLiteral("Text26"), QStringLiteral("Text25"), QStringLiteral("Text15"),
                        QStringLiteral("Text14")};
    k.fillHeader = ui::msg::FillHeader;
    k.fillQty = ui::msg::FillQty;
    k.zeroQty = ui::msg::QtyZero;
}

// A kind's name and tables: the gate passes "<stem>_issued" with their lines
// "<stem>_issued_detail", stored as "stn_issued_<stem>" with "stn_issued_detail_<stem>".
TransferKind named(const char* form, const char* title, const char* stem)
{
    TransferKind k;
    k.form = QLatin1String(form);
    k.title = QLatin1String(title);
    const QString s = QLatin1String(stem);
    k.sourceHeader = s + QStringLiteral("_issued");
    k.sourceDetail = s + QStringLiteral("_issued_detail");
    k.headerTable = QStringLiteral("stn_issued_") + s;
    k.detailTable = QStringLiteral("stn_issued_detail_") + s;
    return k;
}

} // namespace

const TransferKind& freshTransfer()
{
    static const TransferKind k = [] {
        TransferKind k = named("Form13", "STN FRESH", "fresh");
        k.columns = {Role::Code, Role::Description, Role::Rqty, Role::Qty, Role::Price,
                     Role::Amount, Role::Invoice, Role::Uom, Role::Ref};
        k.headings = {QStringLiteral("ITEM CODE"), QStringLiteral("ITEM DESCRIPTION"), QStringLiteral("RQTY."),
                      QStringLiteral("QTY."), QStringLiteral("UNIT PRICE"), QStringLiteral("AMOUNT"),
                      QStringLiteral("INVOICE NO."), QStringLiteral("UOM"), QStringLiteral("Ref.NRGP")};
        k.pickerHeadings = {QStringLiteral("QTY."), QStringLiteral("UNIT PRICE"), QStringLiteral("INVOICE NO"),
                            QStringLiteral("UOM"), QStringLiteral("REF.NRGP/RGP")};
        k.pickerColumns = {3, 4, 5, 6, 7, 8};
        freshLikeControls(k, QStringLiteral("Text21"));
        k.rqtyEditor = QStringLiteral("Text19");
        k.checks = {Check::SameSite, Check::HeaderFilled, Check::DateFilled, Check::FirstItem, Check::RowByRow};
        k.sameSite = QStringLiteral("Both Site's Not Same");
        k.fillDate = ui::msg::FillIssueDate;
        k.duplicate = QStringLiteral("Duplicate NRGP No.");
        k.numberRefused = kStnNumberTaken;
        k.required = Role::Price;
        k.setWhenAbsent = false;
        k.tagAfter = QStringLiteral(" ");
        k.searchStock = ui::StockKind::Fresh;
        k.printCommand = 12;
        k.popup = QStringLiteral("flex8");
        return k;
    }();
    return k;
}

const TransferKind& focTransfer()
{
    static const TransferKind k = [] {
        TransferKind k = named("Form15", "STN_FOC", "foc");
        k.sitesOfNoteType = false;
        k.columns = {Role::Code, Role::Description, Role::Qty, Role::Price,
                     Role::Amount, Role::Invoice, Role::Uom, Role::Ref};
        k.headings = {QStringLiteral("ITEM CODE"), QStringLiteral("ITEM DESCRIPTION"), QStringLiteral("QTY."),
                      QStringLiteral("UNIT PRICE"), QStringLiteral("AMOUNT"), QStringLiteral("INVOICE NO."),
                      QStringLiteral("UOM"), QString()};
        k.pickerHeadings = {QStringLiteral("QTY."), QStringLiteral("UNIT PRICE"), QStringLiteral("INVOICE NO"),
                            QStringLiteral("UOM"), QStringLiteral("OLD NRGP No.")};
        k.pickerColumns = {2, 3, 4, 5};
        freshLikeControls(k, QStringLiteral("Text19"));
        k.checks = {Check::SameSite, Check::HeaderFilled, Check::FirstItem, Check::RowByRow};
        k.sameSite = QStringLiteral("SAME SITE NOT ALLOWED");
        k.sameSiteIcon = ui::Icon::Warning;
        k.duplicate = ui::msg::DuplicateInvoice;
        k.duplicateByInvoice = true;
        k.numberRefused = kStnNumberTaken;
        k.required = Role::Price;
        k.setWhenAbsent = true;
        k.tagAfter = QString();
        k.searchStock = ui::StockKind::Foc;
        k.printCommand = 13;
        k.popup = QStringLiteral("flex10");
        return k;
    }();
    return k;
}

const TransferKind& srnTransfer()
{
    static const TransferKind k = [] {
        TransferKind k = named("Form14", "STN (S.R.N.)", "srn");
        k.linesOfNoteType = false;
        k.sitesOfNoteType = false;
        k.hasStatus = true;
        k.prefillOfNoteType = false;
        k.columns = {Role::Code, Role::Description, Role::Qty, Role::Uom, Role::Rqty, Role::Ref};
        k.headings = {QStringLiteral("ITEM CODE"), QStringLiteral("ITEM DESCRIPTION"), QStringLiteral("QUANTITY"),
                      QStringLiteral("UOM"), QStringLiteral("RQTY"), QStringLiteral("OLD NRGP No.")};
        k.pickerHeadings = {QStringLiteral("QTY."), QStringLiteral("UOM "), QStringLiteral("OLD RGP/NRGP No.")};
        k.pickerColumns = {2};
        k.typeLabel = QStringLiteral("Label2");
        k.grid = QStringLiteral("MSFlexGrid2");
        k.picker = QStringLiteral("ListView2");
        k.codeEditor = QStringLiteral("Combo4");
        k.descriptionEditor = QStringLiteral("Combo8");
        k.rqtyEditor = QStringLiteral("Text5");
        k.qtyEditor = QStringLiteral("Text50");
        k.addNew = QStringLiteral("Command7");
        k.cancel = QStringLiteral("Command25");
        k.save = QStringLiteral("Command3");
        k.find = QStringLiteral("Command9");
        k.close = QStringLiteral("Command8");
        k.frame = QStringLiteral("Frame2");
        k.numberBox = QStringLiteral("Text11");
        k.byCombo = QStringLiteral("Combo3");
        k.byName = QStringLiteral("Text7");
        k.byAddress = QStringLiteral("Text12");
        k.toCombo = QStringLiteral("Combo1");
        k.toName = QStringLiteral("Text13");
        k.toAddress = QStringLiteral("Text21");
        k.dateBox = QStringLiteral("Text8");
        k.phoneBox = QStringLiteral("Text2");
        k.okOption = QStringLiteral("Option1");
        k.faultyOption = QStringLiteral("Option2");
        k.headerControls = {
            {QStringLiteral("stn_no"), QStringLiteral("Text11")},
            {QStringLiteral("issued_date"), QStringLiteral("Text8")},
            {QStringLiteral("issued_time"), QStringLiteral("Text9")},
            {QStringLiteral("issued_by1"), QStringLiteral("Text7")},
            {QStringLiteral("issued_by2"), QStringLiteral("Text12")},
            {QStringLiteral("bilty_no"), QStringLiteral("Text1")},
            {QStringLiteral("requested_by"), QStringLiteral("Combo2")},
            {QStringLiteral("chalan_no"), QStringLiteral("Text19")},
            {QStringLiteral("req_date"), QStringLiteral("Text10")},
            {QStringLiteral("no_of_boxes"), QStringLiteral("Text35")},
            {QStringLiteral("site_id"), QStringLiteral("Combo1")},
            {QStringLiteral("site_name"), QStringLiteral("Text13")},
            {QStringLiteral("site_address"), QStringLiteral("Text21")},
            {QStringLiteral("vehicle_no"), QStringLiteral("Text27")},
            {QStringLiteral("vehicle_type"), QStringLiteral("Text28")},
            {QStringLiteral("driver_name"), QStringLiteral("Text34")},
            {QStringLiteral("transporter"), QStringLiteral("Text37")},
            {QStringLiteral("mat_issued_by"), QStringLiteral("Text36")},
            {QStringLiteral("remarks"), QStringLiteral("Text24")},
            {QStringLiteral("form_info"), QStringLiteral("Text23")},
            {QStringLiteral("type"), QStringLiteral("Label2")},
            {QStringLiteral("phone"), QStringLiteral("Text2")},
            {QStringLiteral("req_no"), QStringLiteral("Text3")},
            {QStringLiteral("approx"), QStringLiteral("Text4")},
            {QStringLiteral("issued_by"), QStringLiteral("Combo3")},
            {QStringLiteral("lst"), QStringLiteral("Label7_0")},
            {QStringLiteral("cst"), QStringLiteral("Label7_1")},
            {QStringLiteral("reg"), QStringLiteral("Label7_2")},
        };
        k.transportBoxes = {QStringLiteral("Text27"), QStringLiteral("Text28"), QStringLiteral("Text34"),
                            QStringLiteral("Text37"), QStringLiteral("Text36"), QStringLiteral("Text24"),
                            QStringLiteral("Text23")};
        k.frameStaysEnabled = true;
        k.toLookupOnEdit = true;
        k.checks = {Check::SameSite, Check::HeaderFilled, Check::ZeroQty, Check::Duplicates};
        k.sameSite = QStringLiteral("Same Site not Allowed");
        k.fillHeader = QStringLiteral("Please Fill Nrgp/RGP No. And issue Detail's");
        k.zeroQty = ui::msg::QtyNotZero;
        k.duplicate = QStringLiteral("Duplicate ITEM CODE");
        k.numberRefused = QStringLiteral("Please Select Any Stn No.");
        k.required = Role::Uom;
        k.setWhenAbsent = true;
        k.tagAfter = QStringLiteral(" ");
        k.searchStock = ui::StockKind::Srn;
        k.printCommand = 14;
        k.popup = QStringLiteral("flex9");
        return k;
    }();
    return k;
}

} // namespace transfers
