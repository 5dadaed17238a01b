#include "receipts/receipt_window_kind.h"
#include "ui/shared_messages.h"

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

const ReceiptWindowKind& focReceiptWindow()
{
    // The fresh header without phase, currency, lot number and transport; a typed
    // P.O. No.; items from FOC stock; every duty spread.
    static const ReceiptWindowKind kind = [] {
        ReceiptWindowKind k;
        k.storage = &focReceipt();
        k.formNoName = QStringLiteral("FORM 31");
        k.columns = {{QStringLiteral("ITEM CODE"), LineField::Code, 1},
                     {QStringLiteral("ITEM DESCRIPTION"), LineField::Description, 2},
                     {QStringLiteral("QTY"), LineField::Qty, 0.5},
                     {QStringLiteral("UNIT PRICE"), LineField::UnitPrice, 0.5},
                     {QStringLiteral("VALUE"), LineField::Value, 1},
                     {QStringLiteral("N-U-PRICE"), LineField::NewPrice, 1},
                     {QStringLiteral("AMOUNT"), LineField::Amount, 1},
                     {QStringLiteral("UOM"), LineField::Uom, 1}};
        k.spreadDuties = {kCustomDuty, kCessOnCustom, kUpstCst, kExciseDuty, kCed, kAdditionalDuty};
        k.orderPick = false;
        k.descriptionBringsUnit = false;
        k.rowMenu = QStringLiteral("flex5");
        ReceiptControls& c = k.controls;
        c.saveEdit = QStringLiteral("Command15");
        c.loadedGeno.clear();
        c.origin.clear();
        c.orderLines.clear();
        c.received.clear();
        c.phase.clear();
        c.currency.clear();
        c.headerBoxes = freshHeaderBoxes();
        c.headerBoxes.resize(27);   // sno .. rdate: the columns of foc_receipt
        c.keyBoxes = freshKeyBoxes();
        return k;
    }();
    return kind;
}

const ReceiptWindowKind& srnReceiptWindow()
{
    // A site instead of a purchase order, no prices or duties, each line OK or FAULTY.
    static const ReceiptWindowKind kind = [] {
        ReceiptWindowKind k;
        k.storage = &srnReceipt();
        k.keyTexts = {{LookupKey::SNo, {QStringLiteral("Please Enter Serial No."), QStringLiteral("Serial No. Not Found"),
                                        ui::Icon::None, ui::Icon::Information}},
                      {LookupKey::MrnNo, {QStringLiteral("Please Enter SRN No."), ui::msg::SrnNotFound,
                                          ui::Icon::None, ui::Icon::Information}},
                      {LookupKey::GeNo, {QStringLiteral("Please Enter GE No."), QStringLiteral("GE No. Not Found"),
                                         ui::Icon::None, ui::Icon::Information}}};
        k.columns = {{QStringLiteral("ITEM CODE"), LineField::Code, 1},
                     {QStringLiteral("ITEM DESCRIPTION"), LineField::Description, 1},
                     {QStringLiteral("QUANTITY"), LineField::Qty, 1},
                     {QStringLiteral("REMARKS"), LineField::Remarks, 1},
                     {QStringLiteral("UOM"), LineField::Uom, 1},
                     {QStringLiteral("OK / FAULTY"), LineField::Status, 1}};
        k.orderPick = false;
        k.descriptionBringsUnit = false;
        k.rowMenu = QStringLiteral("flex4");
        ReceiptControls c;
        c.addNew = QStringLiteral("Command12");
        c.edit = QStringLiteral("Command3");
        c.cancelNew = QStringLiteral("Command23");
        c.cancelEdit = QStringLiteral("Command2");
        c.saveNew = QStringLiteral("Command1");
        c.saveEdit = QStringLiteral("Command13");
        c.find = QStringLiteral("Command8");
        c.printLast = QStringLiteral("Command4");
        c.close = QStringLiteral("Command9");
        c.frame = QStringLiteral("Frame2");
        c.numberLabel = QStringLiteral("Label26");
        c.grid = QStringLiteral("MSFlexGrid2");
        c.codeEditor = QStringLiteral("Combo8");
        c.descriptionEditor = QStringLiteral("Combo11");
        c.textEditor = QStringLiteral("Text35");
        c.statusEditor = QStringLiteral("Combo3");
        c.siteList = QStringLiteral("Combo1");
        c.siteAddress = QStringLiteral("Combo2");
        c.sno = QStringLiteral("Text1");
        c.mrnno = QStringLiteral("Text27");
        for (QString* none : {&c.loadedGeno, &c.origin, &c.orderLines, &c.received, &c.receiptCode, &c.orderNo,
                              &c.phase, &c.supplierName, &c.supplierAddress, &c.orderDate, &c.currency,
                              &c.totalAmount, &c.totalIncTaxes})
            none->clear();
        c.headerBoxes = {{QStringLiteral("sno"), QStringLiteral("Text1")},
                         {QStringLiteral("geno"), QStringLiteral("Text28")},
                         {QStringLiteral("srnno"), QStringLiteral("Text27")},
                         {QStringLiteral("site_id"), QStringLiteral("Combo1")},
                         {QStringLiteral("site_name"), QStringLiteral("Combo2")},
                         {QStringLiteral("rdate"), QStringLiteral("Text2")},
                         {QStringLiteral("gr_no"), QStringLiteral("Text3")},
                         {QStringLiteral("transporter"), QStringLiteral("Text4")},
                         {QStringLiteral("vehicle_type"), QStringLiteral("Text5")}};
        c.keyBoxes = {{QStringLiteral("Text1"), LookupKey::SNo},
                      {QStringLiteral("Text27"), LookupKey::MrnNo},
                      {QStringLiteral("Text28"), LookupKey::GeNo}};
        k.controls = c;
        return k;
    }();
    return kind;
}

} // namespace receipts
