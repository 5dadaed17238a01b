#include "receipts/receipt_window_kind.h"

namespace receipts {

std::vector<std::pair<QString, QString>> freshHeaderBoxes()
{
    return {
        {QStringLiteral("sno"), QStringLiteral("Text2")},
        {QStringLiteral("geno"), QStringLiteral("Text3")},
        {QStringLiteral("mrnno"), QStringLiteral("Text4")},
        {QStringLiteral("order_no"), QStringLiteral("Combo5")},
        {QStringLiteral("order_date"), QStringLiteral("Text34")},
        {QStringLiteral("supplier_name"), QStringLiteral("Text6")},
        {QStringLiteral("supplier_address"), QStringLiteral("Text7")},
        {QStringLiteral("invoice_no"), QStringLiteral("Text8")},
        {QStringLiteral("invoice_date"), QStringLiteral("Text1")},
        {QStringLiteral("remarks"), QStringLiteral("Text18")},
        {QStringLiteral("received_code"), QStringLiteral("Combo7")},
        {QStringLiteral("form31_no"), QStringLiteral("Text16")},
        {QStringLiteral("custom_duty"), QStringLiteral("Text9")},
        {QStringLiteral("excise_duty"), QStringLiteral("Text12")},
        {QStringLiteral("cess_on_custom"), QStringLiteral("Text20")},
        {QStringLiteral("cess_on_excise"), QStringLiteral("Text13")},
        {QStringLiteral("upst"), QStringLiteral("Text14")},
        {QStringLiteral("cst"), QStringLiteral("Text15")},
        {QStringLiteral("total_value"), QStringLiteral("Text26")},
        {QStringLiteral("total_value_inc_tax"), QStringLiteral("Text25")},
        {QStringLiteral("pcustom_duty"), QStringLiteral("Text11")},
        {QStringLiteral("pexcise_duty"), QStringLiteral("Text21")},
        {QStringLiteral("pcess_on_custom"), QStringLiteral("Text19")},
        {QStringLiteral("pcess_on_excise"), QStringLiteral("Text22")},
        {QStringLiteral("pupst"), QStringLiteral("Text23")},
        {QStringLiteral("pcst"), QStringLiteral("Text24")},
        {QStringLiteral("rdate"), QStringLiteral("Text10")},
        {QStringLiteral("receipt_currency"), QStringLiteral("Text17")},
        {QStringLiteral("oracle_lot_no"), QStringLiteral("Text27")},
        {QStringLiteral("phase"), QStringLiteral("Combo1")},
        {QStringLiteral("gr_no"), QStringLiteral("Text28")},
        {QStringLiteral("transporter"), QStringLiteral("Text29")},
        {QStringLiteral("vehicle_type"), QStringLiteral("Text30")},
    };
}

std::vector<std::pair<QString, LookupKey>> freshKeyBoxes()
{
    return {{QStringLiteral("Text16"), LookupKey::FormNo},
            {QStringLiteral("Text2"), LookupKey::SNo},
            {QStringLiteral("Text3"), LookupKey::GeNo},
            {QStringLiteral("Text4"), LookupKey::MrnNo},
            {QStringLiteral("Text8"), LookupKey::InvoiceNo}};
}

namespace {

std::vector<GridColumn> freshColumns(double siteShare)
{
    return {{QStringLiteral("ITEM CODE"), LineField::Code, 1},
            {QStringLiteral("ITEM DESCRIPTION"), LineField::Description, 2},
            {QStringLiteral("QTY"), LineField::Qty, 0.5},
            {QStringLiteral("UNIT PRICE"), LineField::UnitPrice, 0.5},
            {QStringLiteral("VALUE"), LineField::Value, 1},
            {QStringLiteral("NEW-U-PRICE"), LineField::NewPrice, 1},
            {QStringLiteral("AMOUNT"), LineField::Amount, 1},
            {QStringLiteral("UOM"), LineField::Uom, 1},
            {QStringLiteral("SITE ID"), LineField::Site, siteShare}};
}

// A fresh receipt window: the fresh tables and controls, its own grid, phase and duties.
ReceiptWindowKind freshWindow(const QString& formNoName, double siteShare, const QString& defaultPhase,
                              const QStringList& spreadDuties, const QStringList& totalOnlyDuties)
{
    ReceiptWindowKind k;
    k.storage = &freshReceipt();
    k.formNoName = formNoName;
    k.columns = freshColumns(siteShare);
    k.defaultPhase = defaultPhase;
    k.spreadDuties = spreadDuties;
    k.totalOnlyDuties = totalOnlyDuties;
    k.controls.headerBoxes = freshHeaderBoxes();
    k.controls.keyBoxes = freshKeyBoxes();
    return k;
}

const QString kCustomDuty = QStringLiteral("Text9");
const QString kCessOnCustom = QStringLiteral("Text20");
const QString kUpstCst = QStringLiteral("Text14");
const QString kExciseDuty = QStringLiteral("Text12");
const QString kCed = QStringLiteral("Text13");
const QString kAdditionalDuty = QStringLiteral("Text15");

} // namespace

const ReceiptWindowKind& domesticReceiptWindow()
{
    // The site of a stored line stays with it, unseen, when this window rewrites it.
    static const ReceiptWindowKind kind = [] {
        ReceiptWindowKind k = freshWindow(QStringLiteral("FORM31"), 0, QStringLiteral("0"),
                                          {kCustomDuty, kCessOnCustom, kUpstCst, kExciseDuty, kCed, kAdditionalDuty}, {});
        k.controls.supplierList = QStringLiteral("Combo3");
        return k;
    }();
    return kind;
}

const ReceiptWindowKind& importedReceiptWindow()
{
    // Excise duty and C.E.D raise the total but are not spread over the lines.
    static const ReceiptWindowKind kind = [] {
        ReceiptWindowKind k = freshWindow(QStringLiteral("FORM"), 1, QStringLiteral("2"),
                                          {kCustomDuty, kCessOnCustom, kUpstCst, kAdditionalDuty}, {kExciseDuty, kCed});
        k.controls.siteEditor = QStringLiteral("Combo2");
        return k;
    }();
    return kind;
}

} // namespace receipts
