#include "data/schema.h"

#include "data/sql.h"

#include <QDebug>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSet>

#include <algorithm>

namespace schema {
namespace {

// Column kinds. Text compares with trailing blanks ignored; document numbers and
// counts are 64-bit integers; quantities, prices, amounts and duties are decimals;
// dates are ISO text (yyyy-MM-dd) and times their display text ("hh:mm AM/PM").
const QString kText = QStringLiteral("TEXT COLLATE RTRIM");
const QString kWhole = QStringLiteral("INTEGER");
const QString kDecimal = QStringLiteral("REAL");
const QString kDate = QStringLiteral("TEXT");
const QString kTime = QStringLiteral("TEXT");
// Edit lock of a fresh gate pass: a new pass never writes it, so it must start free.
const QString kEditFlag = QStringLiteral("INTEGER NOT NULL DEFAULT 0");
// Row key handed out by the database; never reused, because issue lines keep it.
const QString kAutoKey = QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");

using Columns = std::vector<Column>;

Column text(const char* name)
{
    return {QString::fromLatin1(name), kText};
}
Column whole(const char* name)
{
    return {QString::fromLatin1(name), kWhole};
}
Column decimal(const char* name)
{
    return {QString::fromLatin1(name), kDecimal};
}
Column date(const char* name)
{
    return {QString::fromLatin1(name), kDate};
}
Column timeOfDay(const char* name)
{
    return {QString::fromLatin1(name), kTime};
}

Columns firstOf(const Columns& all, std::size_t n)
{
    return Columns(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(std::min(n, all.size())));
}

// ---------------------------------------------------------------------------
// Shared layouts (several tables have the same columns, or a leading part of them).

// Fresh receipt header; the FOC receipt header is its first 27 columns.
Columns freshReceiptColumns()
{
    return {
        whole("sno"),
        text("geno"),
        whole("mrnno"),
        text("order_no"),
        date("order_date"),
        text("supplier_name"),
        text("supplier_address"),
        text("invoice_no"),
        date("invoice_date"),
        text("remarks"),
        text("received_code"),
        text("form31_no"),
        decimal("custom_duty"),
        decimal("excise_duty"),
        decimal("cess_on_custom"),
        decimal("cess_on_excise"),
        decimal("upst"),
        decimal("cst"),
        decimal("total_value"),
        decimal("total_value_inc_tax"),
        decimal("pcustom_duty"),
        decimal("pexcise_duty"),
        decimal("pcess_on_custom"),
        decimal("pcess_on_excise"),
        decimal("pupst"),
        decimal("pcst"),
        date("rdate"),
        text("receipt_currency"),
        text("oracle_lot_no"),
        text("phase"),
        text("gr_no"),
        text("transporter"),
        text("vehicle_type"),
    };
}

// Fresh receipt lines; the FOC receipt lines are its first 12 columns (no site).
Columns freshReceiptDetailColumns()
{
    return {
        whole("mrnno"),       text("order_no"),  text("item_code"),    text("item_descreption"), decimal("qty"),
        decimal("price"),     decimal("amount"), decimal("new_price"), decimal("total_amount"),  text("invoice_no"),
        date("invoice_date"), text("uom"),       text("site_id"),
    };
}

// Fresh stock lots; FOC stock lots are its first 13 columns (no phase, no origin).
Columns stockFreshColumns()
{
    return {
        text("item_code"),
        text("item_descreption"),
        text("supplier_name"),
        decimal("qty"),
        decimal("stock_price"),
        decimal("stock_value"),
        decimal("new_price"),
        text("invoice_no"),
        text("stock_remarks"),
        text("stock_order_no"),
        text("uom"),
        whole("mrnno"),
        date("received_date"),
        text("phase"),
        text("material_origin"),
    };
}

// Fresh gate-pass header; the SRN and FOC gate-pass headers are its first 27 columns.
Columns freshIssuedColumns()
{
    return {
        whole("nrgp_no"),
        date("issued_date"),
        timeOfDay("issued_time"),
        text("issued_by"),
        text("issued_by1"),
        text("bilty_no"),
        text("requested_by"),
        text("chalan_no"),
        date("req_date"),
        text("no_of_boxes"),
        text("site_id"),
        text("site_name"),
        text("site_address"),
        text("vehicle_no"),
        text("vehicle_type"),
        text("driver_name"),
        text("transporter"),
        text("mat_issued_by"),
        text("remarks"),
        text("form_info"),
        text("type"),
        text("phone"),
        text("req_no"),
        text("approx"),
        text("lst"),
        text("cst"),
        text("reg"),
        text("stock_type"),
        {QStringLiteral("EDIT"), kEditFlag},
        text("contactperson"),
        text("contactno"),
        // Who holds the edit lock: workstation, process, a token of the holding window,
        // and when the holder last said it is still there (seconds since 1970, UTC).
        text("lock_host"),
        whole("lock_pid"),
        text("lock_token"),
        whole("lock_stamp"),
    };
}

// Lots of cannibalised parts; the cannibalisation record has the same columns
// without the lot key.
Columns stockCannabliseColumns()
{
    return {
        {QStringLiteral("ID"), kAutoKey},
        text("item_code"),
        text("item_descreption"),
        decimal("qty"),
        decimal("new_price"),
        text("invoice_no"),
        text("uom"),
        text("nrgpno"),
        date("received_date"),
        whole("mrnno"),
        // The type (NRGP / RGP) of the pass in nrgpno: both types number from 1.
        text("nrgp_type"),
    };
}

// SRN stock lots: usable (stock_srn) and faulty (srn_stock_faulty) share one layout.
Columns srnStockColumns()
{
    return {
        text("item_code"), text("item_descreption"), decimal("qty"),        text("remarks"), text("uom"),
        text("type"),      whole("srnno"),           date("received_date"),
    };
}

// Site transfer note header, the same for fresh, SRN and FOC notes.
Columns stnHeaderColumns()
{
    return {
        whole("stn_no"),      date("issued_date"), timeOfDay("issued_time"),
        text("issued_by1"),   text("issued_by2"),  text("bilty_no"),
        text("requested_by"), text("chalan_no"),   date("req_date"),
        text("no_of_boxes"),  text("site_id"),     text("site_name"),
        text("site_address"), text("vehicle_no"),  text("vehicle_type"),
        text("driver_name"),  text("transporter"), text("mat_issued_by"),
        text("remarks"),      text("form_info"),   text("type"),
        text("phone"),        text("req_no"),      text("approx"),
        text("issued_by"),    text("lst"),         text("cst"),
        text("reg"),
    };
}

// ---------------------------------------------------------------------------

std::vector<Table> buildTables()
{
    std::vector<Table> t;

    // --- Application shell -------------------------------------------------

    // Login: one row, user name and password.
    t.push_back({QStringLiteral("pass"), {text("user_name"), text("password")}});

    // The company's own record: one row.
    t.push_back({QStringLiteral("aboutus"),
                 {text("company_name"), text("company_address"), text("city"), text("state"), text("code"),
                  text("country"), text("phone"), text("mobile"), text("fax"), text("lst"), text("cst"), text("reg")}});

    // --- Masters -------------------------------------------------------------

    // Suppliers.
    t.push_back({QStringLiteral("suppliermaster"), {text("sname"), text("address"), text("address1")}});

    // Item codes.
    t.push_back({QStringLiteral("itemmaster"), {text("item_code")}});

    // Item catalogue: code, description and unit.
    t.push_back({QStringLiteral("itemdetailmaster"), {text("item_code"), text("item_description"), text("uom")}});

    // Sites.
    t.push_back({QStringLiteral("sitemaster"),
                 {text("site_id"), text("address"), text("address1"), text("contactperson"), text("contactno"),
                  text("ssaid")}});

    // SSA ids.
    t.push_back({QStringLiteral("ssamaster"), {text("ssaid"), text("address")}});

    // Items that may be cannibalised.
    t.push_back({QStringLiteral("cannablise1"), {text("item_code"), text("item_description")}});

    // Parts that a cannibalisable item yields.
    t.push_back({QStringLiteral("cannablise"), {text("item_code"), text("item_description"), text("c_name")}});

    // --- Purchase orders -----------------------------------------------------

    // Purchase order header.
    t.push_back({QStringLiteral("porder"),
                 {text("order_no"), text("supplier_name"), text("supplier_address"), date("order_date"),
                  text("currency"), decimal("total_value"), decimal("total_value_inc_tax")}});

    // Purchase order lines.
    t.push_back({QStringLiteral("order_detail"),
                 {text("order_no"), text("item_code"), text("item_descreption"), text("uom"), decimal("qty"),
                  decimal("price"), decimal("amount"), date("need_by_date")}});

    // --- Fresh receipts --------------------------------------------------------

    // Fresh receipt header (domestic and imported).
    t.push_back({QStringLiteral("fresh_receipt"), freshReceiptColumns()});

    // Fresh receipt lines; only imported receipts fill site_id.
    t.push_back({QStringLiteral("fresh_receipt_detail"), freshReceiptDetailColumns()});

    // Fresh stock lots; the last column is the origin (DOMESTIC / IMPORTED).
    t.push_back({QStringLiteral("stock_fresh"), stockFreshColumns()});

    // Register of gate-entry numbers already used.
    t.push_back({QStringLiteral("geno"), {text("genos")}});

    // --- Fresh issues and cannibalisation --------------------------------------

    // Fresh gate-pass header (NRGP / RGP), with its edit lock.
    t.push_back({QStringLiteral("fresh_issued"), freshIssuedColumns()});

    // Fresh gate-pass lines; stn_no is the comma-joined list of transfer notes.
    t.push_back({QStringLiteral("fresh_issued_detail"),
                 {whole("nrgp_no"), text("item_code"), text("item_descreption"), decimal("qty"), decimal("price"),
                  decimal("amount"), text("invoice_no"), text("type"), text("uom"), decimal("qtyr"), text("stn_no"),
                  whole("mrnno")}});

    // Stock lots of cannibalised parts.
    t.push_back({QStringLiteral("stock_cannablise"), stockCannabliseColumns()});

    // Record of the parts each cannibalisation produced (never changed), with the ID of
    // the lot each part was stocked as.
    {
        Columns c = stockCannabliseColumns();
        c.erase(c.begin());
        c.push_back(whole("lot_id"));
        t.push_back({QStringLiteral("cannablise_issue"), c});
    }

    // --- Receipt labels --------------------------------------------------------

    // Label list of the receipt search, rewritten on every run.
    t.push_back({QStringLiteral("label"), {text("label_doc_no"), text("label_invoice_no"), text("label_rdate")}});

    // --- Site returns (SRN) ------------------------------------------------------

    // SRN receipt header.
    t.push_back({QStringLiteral("srn_receipt"),
                 {whole("sno"), text("geno"), whole("srnno"), text("site_id"), text("site_name"), date("rdate"),
                  text("gr_no"), text("transporter"), text("vehicle_type")}});

    // SRN receipt lines, each OK or FAULTY.
    t.push_back({QStringLiteral("srn_receipt_detail"),
                 {whole("srnno"), text("item_code"), text("item_descreption"), decimal("qty"), text("remarks"),
                  text("uom"), text("type"), whole("sno")}});

    // SRN stock lots of usable material.
    t.push_back({QStringLiteral("stock_srn"), srnStockColumns()});

    // SRN stock lots of faulty material.
    t.push_back({QStringLiteral("srn_stock_faulty"), srnStockColumns()});

    // SRN gate-pass header.
    t.push_back({QStringLiteral("srn_issued"), firstOf(freshIssuedColumns(), 27)});

    // SRN gate-pass lines; status tells which SRN stock the line came from.
    t.push_back({QStringLiteral("srn_issued_detail"),
                 {whole("nrgp_no"), text("item_code"), text("item_descreption"), decimal("qty"), text("status"),
                  text("type"), text("uom"), decimal("qtyr"), text("stn_no"), whole("srnno")}});

    // --- Free of charge (FOC) ------------------------------------------------------

    // FOC receipt header.
    t.push_back({QStringLiteral("foc_receipt"), firstOf(freshReceiptColumns(), 27)});

    // FOC receipt lines.
    t.push_back({QStringLiteral("foc_receipt_detail"), firstOf(freshReceiptDetailColumns(), 12)});

    // FOC stock lots.
    t.push_back({QStringLiteral("stock_foc"), firstOf(stockFreshColumns(), 13)});

    // FOC gate-pass header.
    t.push_back({QStringLiteral("foc_issued"), firstOf(freshIssuedColumns(), 27)});

    // FOC gate-pass lines, with price and amount.
    t.push_back({QStringLiteral("foc_issued_detail"),
                 {whole("nrgp_no"), text("item_code"), text("item_descreption"), decimal("qty"), decimal("price"),
                  decimal("amount"), text("invoice_no"), text("type"), text("uom"), text("stn_no")}});

    // --- Site transfer notes -------------------------------------------------------

    // Transfer note headers.
    t.push_back({QStringLiteral("stn_issued_fresh"), stnHeaderColumns()});
    t.push_back({QStringLiteral("stn_issued_srn"), stnHeaderColumns()});

    // Transfer note lines of fresh gate-pass lines.
    t.push_back(
        {QStringLiteral("stn_issued_detail_fresh"),
         {whole("stn_no"), text("item_code"), text("item_descreption"), decimal("qty"), decimal("price"),
          decimal("amount"), text("invoice_no"), text("type"), text("uom"), decimal("qtyr"), whole("nrgp_no")}});

    // Transfer note lines of SRN gate-pass lines.
    t.push_back({QStringLiteral("stn_issued_detail_srn"),
                 {whole("stn_no"), text("item_code"), text("item_descreption"), decimal("qty"), text("status"),
                  text("type"), text("uom"), decimal("qtyr"), whole("nrgp_no")}});

    // FOC transfer note header and lines.
    t.push_back({QStringLiteral("stn_issued_foc"), stnHeaderColumns()});
    t.push_back({QStringLiteral("stn_issued_detail_foc"),
                 {whole("stn_no"), text("item_code"), text("item_descreption"), decimal("qty"), decimal("price"),
                  decimal("amount"), text("invoice_no"), text("type"), text("uom"), whole("nrgp_no")}});

    // --- Reports -------------------------------------------------------------------

    // Stock register scratch rows, one per day; rewritten on every run.
    t.push_back({QStringLiteral("stock_report"),
                 {date("DATE"), decimal("OB"), decimal("RECEIVED"), decimal("ISSUED"), decimal("CB"), text("item_code"),
                  text("item_description")}});

    return t;
}

Index ix(const char* table, std::initializer_list<const char*> cols)
{
    Index i;
    i.table = QString::fromLatin1(table);
    for (const char* c : cols)
        i.columns << QString::fromLatin1(c);
    i.name = QStringLiteral("ix_") + i.table + QLatin1Char('_') + i.columns.join(QLatin1Char('_')).toLower();
    return i;
}

std::vector<Index> buildIndexes()
{
    return {
        // Masters
        ix("suppliermaster", {"sname"}),
        ix("itemmaster", {"item_code"}),
        ix("itemdetailmaster", {"item_code", "item_description"}),
        ix("sitemaster", {"site_id"}),
        ix("ssamaster", {"ssaid"}),
        ix("cannablise1", {"item_code", "item_description"}),
        ix("cannablise", {"item_code", "item_description"}),

        // Purchase orders
        ix("porder", {"order_no"}),
        ix("porder", {"supplier_name"}),
        ix("order_detail", {"order_no"}),
        ix("order_detail", {"item_code", "item_descreption"}),

        // Fresh receipts
        ix("fresh_receipt", {"sno"}),
        ix("fresh_receipt", {"mrnno"}),
        ix("fresh_receipt", {"geno"}),
        ix("fresh_receipt", {"invoice_no"}),
        ix("fresh_receipt", {"form31_no"}),
        ix("fresh_receipt", {"order_no"}),
        ix("fresh_receipt", {"rdate"}),
        ix("fresh_receipt_detail", {"mrnno"}),
        ix("fresh_receipt_detail", {"order_no"}),
        ix("fresh_receipt_detail", {"item_code", "item_descreption"}),
        ix("stock_fresh", {"item_code", "item_descreption"}),
        ix("stock_fresh", {"mrnno"}),
        ix("geno", {"genos"}),

        // Fresh issues and cannibalisation
        ix("fresh_issued", {"nrgp_no", "type"}),
        ix("fresh_issued", {"type", "nrgp_no"}),
        ix("fresh_issued", {"issued_date"}),
        ix("fresh_issued", {"site_id"}),
        ix("fresh_issued_detail", {"nrgp_no", "type"}),
        ix("fresh_issued_detail", {"item_code", "item_descreption"}),
        ix("fresh_issued_detail", {"invoice_no"}),
        ix("stock_cannablise", {"item_code", "item_descreption"}),
        ix("cannablise_issue", {"received_date"}),
        ix("cannablise_issue", {"lot_id"}),

        // Site returns
        ix("srn_receipt", {"sno"}),
        ix("srn_receipt", {"srnno"}),
        ix("srn_receipt", {"geno"}),
        ix("srn_receipt", {"rdate"}),
        ix("srn_receipt_detail", {"srnno"}),
        ix("srn_receipt_detail", {"sno"}),
        ix("srn_receipt_detail", {"item_code", "item_descreption"}),
        ix("stock_srn", {"item_code", "item_descreption"}),
        ix("stock_srn", {"srnno"}),
        ix("srn_stock_faulty", {"item_code", "item_descreption"}),
        ix("srn_stock_faulty", {"srnno"}),
        ix("srn_issued", {"nrgp_no", "type"}),
        ix("srn_issued", {"type", "nrgp_no"}),
        ix("srn_issued", {"issued_date"}),
        ix("srn_issued", {"site_id"}),
        ix("srn_issued_detail", {"nrgp_no", "type"}),
        ix("srn_issued_detail", {"item_code", "item_descreption"}),
        ix("srn_issued_detail", {"srnno"}),

        // Free of charge
        ix("foc_receipt", {"sno"}),
        ix("foc_receipt", {"mrnno"}),
        ix("foc_receipt", {"geno"}),
        ix("foc_receipt", {"invoice_no"}),
        ix("foc_receipt", {"form31_no"}),
        ix("foc_receipt", {"rdate"}),
        ix("foc_receipt_detail", {"mrnno"}),
        ix("foc_receipt_detail", {"item_code", "item_descreption"}),
        ix("stock_foc", {"item_code", "item_descreption"}),
        ix("stock_foc", {"mrnno"}),
        ix("foc_issued", {"nrgp_no", "type"}),
        ix("foc_issued", {"type", "nrgp_no"}),
        ix("foc_issued", {"issued_date"}),
        ix("foc_issued", {"site_id"}),
        ix("foc_issued_detail", {"nrgp_no", "type"}),
        ix("foc_issued_detail", {"item_code", "item_descreption"}),
        ix("foc_issued_detail", {"invoice_no"}),

        // Site transfer notes
        ix("stn_issued_fresh", {"stn_no"}),
        ix("stn_issued_fresh", {"issued_date"}),
        ix("stn_issued_srn", {"stn_no"}),
        ix("stn_issued_srn", {"issued_date"}),
        ix("stn_issued_foc", {"stn_no"}),
        ix("stn_issued_foc", {"issued_date"}),
        ix("stn_issued_detail_fresh", {"stn_no"}),
        ix("stn_issued_detail_fresh", {"nrgp_no"}),
        ix("stn_issued_detail_srn", {"stn_no"}),
        ix("stn_issued_detail_srn", {"nrgp_no"}),
        ix("stn_issued_detail_foc", {"stn_no"}),
        ix("stn_issued_detail_foc", {"nrgp_no"}),

        // Current stock reports: each groups and orders its lots by these columns and
        // reads the quantity from the index alone.
        ix("stock_fresh",
           {"item_code", "item_descreption", "uom", "new_price", "mrnno", "invoice_no", "supplier_name", "qty"}),
        ix("stock_foc", {"item_code", "item_descreption", "uom", "new_price", "qty"}),
        ix("stock_srn", {"item_code", "item_descreption", "uom", "remarks", "qty"}),
        ix("srn_stock_faulty", {"item_code", "item_descreption", "uom", "remarks", "qty"}),
        ix("stock_cannablise", {"item_code", "item_descreption", "uom", "new_price", "qty"}),
        // Ageing and stock register: a lot or line finds its receipt's date and invoice
        // in the index alone.
        ix("fresh_receipt", {"mrnno", "rdate", "invoice_no"}),
        ix("foc_receipt", {"mrnno", "rdate", "invoice_no"}),
        // Saves find one lot, or one receipt line, by its item and its own number (MRN,
        // SRN or invoice): in these the search stops at that lot instead of reading every
        // lot or line of the item, which grows with the stock.
        ix("fresh_receipt_detail", {"mrnno", "item_code", "item_descreption"}),
        ix("foc_receipt_detail", {"mrnno", "item_code", "item_descreption"}),
        ix("srn_receipt_detail", {"srnno", "item_code", "item_descreption"}),
        ix("stock_srn", {"item_code", "item_descreption", "srnno"}),
        ix("srn_stock_faulty", {"item_code", "item_descreption", "srnno"}),
        ix("stock_foc", {"item_code", "item_descreption", "invoice_no"}),
        ix("stock_fresh", {"item_code", "item_descreption", "invoice_no", "new_price"}),
    };
}

QString quoted(const QString& identifier)
{
    QString s = identifier;
    s.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

bool isBusy(const QSqlError& e)
{
    return db::failureOf(e.nativeErrorCode().toInt()) == db::Failure::Busy;
}

// The layout from which a table's columns are known exactly: a file of an earlier
// numbered layout gains the columns its tables lack at their end (addTrailingColumns),
// whatever their number; from this layout on, a table holds every column but those a
// later layout added (kAddedColumns).
constexpr int kLastColumnStep = 5;

// The columns added at the end of a table by a layout after kLastColumnStep.
struct AddedColumn {
    int layout;
    const char* table;
    const char* column;
};
constexpr AddedColumn kAddedColumns[] = {{7, "cannablise_issue", "lot_id"}};

// How many of a table's last columns a file of layout `stored` lacks (stored at least
// kLastColumnStep).
qsizetype columnsAddedAfter(int stored, const QString& table)
{
    qsizetype n = 0;
    for (const AddedColumn& a : kAddedColumns)
        n += a.layout > stored && table.compare(QLatin1String(a.table), Qt::CaseInsensitive) == 0;
    return n;
}

// What a file holds of this program's layout, read from its catalogue before anything is
// changed.
struct Catalogue {
    bool anything = false; // the catalogue names anything at all
    QStringList foreign;   // tables, views, triggers and indexes that are not this program's
    QStringList missing;   // this program's tables that the file lacks
    QStringList differing; // this program's tables whose columns do not fit
    QString unreadable;    // why the catalogue could not be read (empty: it could)

    bool whole() const { return missing.isEmpty() && differing.isEmpty(); }
    // The details for the log; the clerk reads the program's own sentence.
    QString details() const
    {
        QStringList lines = foreign;
        if (missing.size() == qsizetype(tables().size()))
            lines << QStringLiteral("none of this program's tables");
        else if (!missing.isEmpty())
            lines << QStringLiteral("missing tables: %1").arg(missing.join(QStringLiteral(", ")));
        return (lines + differing).join(QLatin1Char('\n'));
    }
};

// Reads the catalogue of a file of layout `stored`: each of this program's tables must be
// there with its columns in stored order; a layout before the last column step may hold
// a leading part of them, a later one all but those added after it.
Catalogue readCatalogue(QSqlDatabase& db, int stored, bool* busy)
{
    const bool leadingPartFits = stored > 0 && stored < kLastColumnStep;
    Catalogue c;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT type, name, tbl_name FROM sqlite_master"))) {
        if (busy)
            *busy = isBusy(q.lastError());
        c.unreadable = db::readableReason(q.lastError());
        return c;
    }
    QSet<QString> ours;
    while (q.next()) {
        const QString type = q.value(0).toString();
        const QString name = q.value(1).toString();
        c.anything = true;
        if (name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
            continue; // the engine's own (sequence, statistics, automatic indexes)
        if (type == QLatin1String("table") && findTable(name))
            ours.insert(findTable(name)->name);
        else if (type != QLatin1String("index") || !findTable(q.value(2).toString()))
            c.foreign << QStringLiteral("%1 %2").arg(type, name);
    }
    q.finish();
    for (const Table& t : tables()) {
        if (!ours.contains(t.name)) {
            c.missing << t.name;
            continue;
        }
        QSqlQuery info(db);
        if (!info.exec(QStringLiteral("PRAGMA table_info(%1)").arg(quoted(t.name)))) {
            if (busy)
                *busy = isBusy(info.lastError());
            c.unreadable = db::readableReason(info.lastError());
            return c;
        }
        QStringList found;
        while (info.next())
            found << info.value(1).toString();
        QStringList expected = columnNames(t.name);
        if (stored >= kLastColumnStep && stored < version())
            expected.resize(expected.size() - columnsAddedAfter(stored, t.name));
        bool fits =
            !found.isEmpty() && (leadingPartFits ? found.size() <= expected.size() : found.size() == expected.size());
        for (qsizetype k = 0; fits && k < found.size(); ++k)
            fits = found.at(k).compare(expected.at(k), Qt::CaseInsensitive) == 0;
        if (!fits)
            c.differing << QStringLiteral("table %1 has columns (%2), expected (%3)")
                               .arg(t.name, found.join(QStringLiteral(", ")), expected.join(QStringLiteral(", ")));
    }
    return c;
}

// Whether the layout may be built or brought up to date in this file, read before
// anything is changed: an empty file (nothing in its catalogue, no layout version), or
// one holding every table of this program, each with the columns the migration from its
// layout needs. What else the file holds (a view, a trigger or a table the user made
// beside ours) is kept as it is, as it is in a file of the current layout. Returns the
// reason for refusing the file, empty when it may change.
QString refusal(QSqlDatabase& db, int stored, bool* busy)
{
    const Catalogue c = readCatalogue(db, stored, busy);
    if (!c.unreadable.isEmpty())
        return QStringLiteral("The database's catalogue cannot be read: %1").arg(c.unreadable);
    if (!c.anything) {
        if (stored == 0)
            return {};
        qWarning().noquote() << "Refused: an empty file stamped with layout" << stored;
        return notOursText();
    }
    if (!c.missing.isEmpty()) {
        qWarning().noquote() << "Refused: not this program's file:\n" + c.details();
        return notOursText();
    }
    if (!c.differing.isEmpty()) {
        qWarning().noquote() << "Refused: the layout differs:\n" + c.details();
        return layoutDiffersText();
    }
    if (!c.foreign.isEmpty())
        qInfo().noquote() << "Kept as they are beside this program's tables:" << c.foreign.join(QStringLiteral(", "));
    return {};
}

QString newerLayout(int stored)
{
    return QStringLiteral("The database was made by a newer version of QUARVEL "
                          "(layout %1; this program knows layouts up to %2). "
                          "Please use the newer program.")
        .arg(stored)
        .arg(version());
}

// Brings a file of an older layout up to the current one. Runs inside create()'s
// transaction after the missing tables are created and before the indexes, so a
// step may add columns that an index then uses. Each case upgrades by one version
// and falls through to the next.
// Adds the columns a table of an older layout lacks at its end (ALTER TABLE ... ADD
// COLUMN), leaving its rows and its other columns as they are.
bool addTrailingColumns(QSqlDatabase& db, QString* error)
{
    for (const Table& t : tables()) {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(quoted(t.name)))) {
            setError(error, db::readableReason(q.lastError()));
            return false;
        }
        qsizetype found = 0;
        while (q.next())
            ++found;
        q.finish();
        for (auto c = t.columns.begin() + std::min<qsizetype>(found, t.columns.size()); c != t.columns.end(); ++c) {
            if (!q.exec(
                    QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(quoted(t.name), quoted(c->name), c->type))) {
                setError(error, db::readableReason(q.lastError()));
                return false;
            }
            q.finish();
        }
    }
    return true;
}

bool migrate(QSqlDatabase& db, int from, QString* error)
{
    switch (from) {
    case 0:
        // A new file, or one made before layouts were numbered: the tables created
        // above are already the current layout.
        break;
    case 1:
        // Layout 2 adds the covering indexes of the stock reports; create() makes every
        // missing index after this step.
        [[fallthrough]];
    case 2:
    case 3:
        // Layouts 3 and 4 added indexes only.
        [[fallthrough]];
    case 4:
        // Layout 5 records who holds a fresh gate pass's edit lock, and the pass type
        // beside the pass number of cannibalised parts.
        if (!addTrailingColumns(db, error))
            return false;
        [[fallthrough]];
    case 5:
        // Layout 6 adds indexes only: the lot and receipt-line lookups of the saves by
        // item and MRN, SRN or invoice number.
        [[fallthrough]];
    case 6:
        // Layout 7 records beside each cannibalised part the ID of the lot it was stocked
        // as (records made before keep none), and looks SRN receipt lines up by SRN and item.
        if (!addTrailingColumns(db, error))
            return false;
        break;
    default: break;
    }
    return true;
}

} // namespace

int version()
{
    return 7;
}

const std::vector<Table>& tables()
{
    static const std::vector<Table> t = buildTables();
    return t;
}

const std::vector<Index>& indexes()
{
    static const std::vector<Index> i = buildIndexes();
    return i;
}

const Table* findTable(const QString& table)
{
    for (const Table& t : tables())
        if (t.name.compare(table, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

QStringList columnNames(const QString& table)
{
    QStringList names;
    if (const Table* t = findTable(table))
        for (const Column& c : t->columns)
            names << c.name;
    return names;
}

QString createTableSql(const Table& table)
{
    QStringList defs;
    for (const Column& c : table.columns)
        defs << quoted(c.name) + QLatin1Char(' ') + c.type;
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)")
        .arg(quoted(table.name), defs.join(QStringLiteral(", ")));
}

QString createIndexSql(const Index& index)
{
    QStringList cols;
    for (const QString& c : index.columns)
        cols << quoted(c);
    return QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
        .arg(quoted(index.name), quoted(index.table), cols.join(QStringLiteral(", ")));
}

int storedVersion(QSqlDatabase& db, bool* ok)
{
    QSqlQuery q(db);
    const bool good = q.exec(QStringLiteral("PRAGMA user_version")) && q.next();
    if (ok)
        *ok = good;
    return good ? q.value(0).toInt() : 0;
}

bool create(QSqlDatabase& db, QString* error, bool* busy)
{
    if (busy)
        *busy = false;
    if (!db.isOpen()) {
        setError(error, QStringLiteral("The database is not open."));
        return false;
    }

    // A file whose layout is current needs no change: read its version without a lock,
    // so a start does not wait for another workstation's write.
    {
        bool readable = false;
        const int current = storedVersion(db, &readable);
        if (readable && current == version())
            return true;
        // Nothing is changed in a file before it is known to be ours (or empty).
        if (readable && current > version()) {
            setError(error, newerLayout(current));
            return false;
        }
        const QString refused = refusal(db, readable ? current : 0, busy);
        if (!refused.isEmpty()) {
            setError(error, refused);
            return false;
        }
    }

    QSqlQuery q(db);
    // The layout must change: take the write lock before reading the version again,
    // so two workstations opening a new file at once do not both build it.
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        if (busy)
            *busy = isBusy(q.lastError());
        setError(
            error,
            QStringLiteral("The database is locked or cannot be written: %1").arg(db::readableReason(q.lastError())));
        return false;
    }
    q.finish();

    auto failAndRollback = [&](const QString& text) {
        setError(error, text);
        QSqlQuery r(db);
        r.exec(QStringLiteral("ROLLBACK"));
        return false;
    };
    auto run = [&](const QString& sql) {
        if (!q.exec(sql)) {
            qWarning().noquote() << "Layout step failed:" << q.lastError().text() << "[" << sql << "]";
            failAndRollback(db::readableReason(q.lastError()));
            return false;
        }
        q.finish();
        return true;
    };

    bool ok = false;
    const int stored = storedVersion(db, &ok);
    if (!ok)
        return failAndRollback(QStringLiteral("The layout version of the database cannot be read."));
    if (stored > version())
        return failAndRollback(newerLayout(stored));
    // Checked again under the lock: another workstation may have changed the file.
    if (const QString refused = refusal(db, stored, busy); !refused.isEmpty())
        return failAndRollback(refused);

    for (const Table& t : tables())
        if (!run(createTableSql(t)))
            return false;

    if (stored < version()) {
        QString migrateError;
        if (!migrate(db, stored, &migrateError))
            return failAndRollback(QStringLiteral("The database cannot be brought up to date: %1").arg(migrateError));
    }

    for (const Index& i : indexes())
        if (!run(createIndexSql(i)))
            return false;

    if (stored != version())
        if (!run(QStringLiteral("PRAGMA user_version = %1").arg(version())))
            return false;

    // The file is kept only when it came out whole; otherwise it is left as it was.
    if (const Catalogue c = readCatalogue(db, false, busy); !c.unreadable.isEmpty() || !c.whole()) {
        qWarning().noquote() << "Layout incomplete after the update:" << c.unreadable << c.details();
        return failAndRollback(layoutDiffersText());
    }

    if (!run(QStringLiteral("COMMIT")))
        return false;
    return true;
}

bool verify(QSqlDatabase& db, QString* error)
{
    const Catalogue c = readCatalogue(db, false, nullptr);
    if (!c.unreadable.isEmpty()) {
        setError(error, QStringLiteral("The database's catalogue cannot be read: %1").arg(c.unreadable));
        return false;
    }
    if (c.whole())
        return true;
    qWarning().noquote() << "Refused: the layout differs:\n" + c.details();
    // None of this program's tables, or only some: another program's file.
    setError(error, c.missing.isEmpty() ? layoutDiffersText() : notOursText());
    return false;
}

QString notOursText()
{
    return QStringLiteral("The file is not a QUARVEL database: it holds another program's data, or only part of "
                          "this program's tables.\nQUARVEL has left it unchanged; nothing in it was lost.");
}

QString layoutDiffersText()
{
    return QStringLiteral("The file's tables differ from this program's layout, so it cannot be brought up to "
                          "date.\nQUARVEL has left it unchanged; nothing in it was lost.");
}

} // namespace schema
