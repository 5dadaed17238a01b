#include "printing/report_data.h"

#include "data/sql.h"
#include "data/values.h"

#include <cmath>
#include <map>

namespace printing {
namespace {

// One selected column: the table's column and the name the layouts know it by.
struct Column {
    QString column;
    QString name;
};

struct CommandDef {
    CommandInfo info;
    QString detailTable;
    QString headerTable;
    QString join;           // lines (d) to their header (h)
    QString where;
    std::vector<Column> detail;
    std::vector<Column> header;
    bool total = false;     // Aggregate1: the sum of the lines' amount
    bool gatePass = false;  // parameters: number, header type, line type
};

std::vector<Column> named(const QStringList& columns)
{
    std::vector<Column> out;
    for (const QString& c : columns) {
        const int as = c.indexOf(QLatin1String(" AS "));
        if (as < 0)
            out.push_back({c, c});
        else
            out.push_back({c.left(as), c.mid(as + 4)});
    }
    return out;
}

QStringList names(const std::vector<Column>& cols)
{
    QStringList out;
    for (const Column& c : cols)
        out << c.name;
    return out;
}

const std::map<int, CommandDef>& commands()
{
    static const std::map<int, CommandDef> all = [] {
        std::map<int, CommandDef> m;

        // Gate passes. Lines belong to the header of their own number and type, so an
        // NRGP and an RGP that share a number never mix.
        const QStringList passHeader = {
            QStringLiteral("vehicle_type"), QStringLiteral("vehicle_no"), QStringLiteral("type AS Expr1"),
            QStringLiteral("transporter"), QStringLiteral("site_name"), QStringLiteral("site_id"),
            QStringLiteral("site_address"), QStringLiteral("requested_by"), QStringLiteral("req_no"),
            QStringLiteral("req_date"), QStringLiteral("remarks"), QStringLiteral("PHONE"),
            QStringLiteral("nrgp_no AS Expr2"), QStringLiteral("no_of_boxes"), QStringLiteral("mat_issued_by"),
            QStringLiteral("issued_time"), QStringLiteral("issued_date"), QStringLiteral("form_info"),
            QStringLiteral("Driver_name"), QStringLiteral("chalan_no"), QStringLiteral("bilty_no"),
            QStringLiteral("approx"), QStringLiteral("issued_by"), QStringLiteral("lst"), QStringLiteral("cst"),
            QStringLiteral("reg")};
        const QStringList passGroup = {
            QStringLiteral("vehicle_type"), QStringLiteral("vehicle_no"), QStringLiteral("Expr1"),
            QStringLiteral("transporter"), QStringLiteral("site_name"), QStringLiteral("site_id"),
            QStringLiteral("site_address"), QStringLiteral("requested_by"), QStringLiteral("req_no"),
            QStringLiteral("req_date"), QStringLiteral("remarks"), QStringLiteral("PHONE"), QStringLiteral("Expr2"),
            QStringLiteral("no_of_boxes"), QStringLiteral("mat_issued_by"), QStringLiteral("issued_time"),
            QStringLiteral("issued_date"), QStringLiteral("form_info"), QStringLiteral("Driver_name"),
            QStringLiteral("chalan_no"), QStringLiteral("bilty_no"), QStringLiteral("issued_by"),
            QStringLiteral("lst"), QStringLiteral("cst"), QStringLiteral("reg")};
        QStringList passGroupApprox = passGroup;
        passGroupApprox.insert(passGroupApprox.indexOf(QStringLiteral("issued_by")), QStringLiteral("approx"));
        QStringList passGroupNoChalan = passGroup;
        passGroupNoChalan.removeAll(QStringLiteral("chalan_no"));

        const QStringList freshLines = {
            QStringLiteral("amount"), QStringLiteral("Invoice_no"), QStringLiteral("item_code"),
            QStringLiteral("item_descreption"), QStringLiteral("nrgp_no"), QStringLiteral("price"),
            QStringLiteral("qty"), QStringLiteral("qtyr"), QStringLiteral("type"), QStringLiteral("uom")};

        auto gatePass = [&](int n, const QString& prefix, const QStringList& lines, const QStringList& header,
                            const QStringList& group, bool total) {
            CommandDef c;
            c.info.number = n;
            c.detailTable = prefix + QStringLiteral("_issued_detail");
            c.headerTable = prefix + QStringLiteral("_issued");
            c.join = QStringLiteral("d.nrgp_no = h.nrgp_no AND d.type = h.type");
            c.where = QStringLiteral("d.nrgp_no = ? AND h.type = ? AND d.type = ?");
            c.detail = named(lines);
            c.header = named(header);
            c.info.groupColumns = group;
            c.total = total;
            c.gatePass = true;
            c.info.parameterCount = 3;
            m[n] = c;
        };
        QStringList freshLinesWithMrn = freshLines;
        freshLinesWithMrn.insert(2, QStringLiteral("mrnno"));
        QStringList header1 = passHeader;
        header1 << QStringLiteral("contactperson") << QStringLiteral("contactno");
        QStringList group1 = passGroup;
        group1 << QStringLiteral("contactperson") << QStringLiteral("contactno");
        gatePass(1, QStringLiteral("fresh"), freshLinesWithMrn, header1, group1, true);
        gatePass(2, QStringLiteral("fresh"), freshLines, passHeader, passGroup, true);
        const QStringList srnLines = {QStringLiteral("item_code"), QStringLiteral("item_descreption"),
                                      QStringLiteral("nrgp_no"), QStringLiteral("qty"), QStringLiteral("status"),
                                      QStringLiteral("type"), QStringLiteral("uom")};
        gatePass(3, QStringLiteral("srn"), srnLines, passHeader, passGroupApprox, false);
        gatePass(4, QStringLiteral("srn"), srnLines, passHeader, passGroupApprox, false);
        const QStringList focLines = {QStringLiteral("amount"), QStringLiteral("Invoice_no"),
                                      QStringLiteral("item_code"), QStringLiteral("item_descreption"),
                                      QStringLiteral("nrgp_no"), QStringLiteral("price"), QStringLiteral("qty"),
                                      QStringLiteral("type"), QStringLiteral("uom")};
        gatePass(5, QStringLiteral("foc"), focLines, passHeader, passGroupNoChalan, true);
        gatePass(6, QStringLiteral("foc"), focLines, passHeader, passGroupNoChalan, true);
        gatePass(10, QStringLiteral("fresh"), freshLines, passHeader, passGroupApprox, false);
        gatePass(11, QStringLiteral("fresh"), freshLines, passHeader, passGroupApprox, false);

        // Receipt notes.
        const QStringList receiptLines = {QStringLiteral("item_code"), QStringLiteral("item_descreption"),
                                          QStringLiteral("new_price"), QStringLiteral("qty"),
                                          QStringLiteral("TOTAL_AMOUNT"), QStringLiteral("uom")};
        const QStringList receiptHeader = {
            QStringLiteral("cess_on_custom"), QStringLiteral("cess_on_excise"), QStringLiteral("cst"),
            QStringLiteral("custom_duty"), QStringLiteral("excise_duty"), QStringLiteral("form31_no"),
            QStringLiteral("geno"), QStringLiteral("invoice_date"), QStringLiteral("invoice_no"),
            QStringLiteral("mrnno"), QStringLiteral("order_date"), QStringLiteral("order_no"),
            QStringLiteral("pcess_on_custom"), QStringLiteral("pcess_on_excise"), QStringLiteral("pcst"),
            QStringLiteral("pcustom_duty"), QStringLiteral("pexcise_duty"), QStringLiteral("pupst"),
            QStringLiteral("rdate"), QStringLiteral("received_code"), QStringLiteral("remarks"),
            QStringLiteral("sno"), QStringLiteral("supplier_address"), QStringLiteral("supplier_name"),
            QStringLiteral("total_value"), QStringLiteral("total_value_inc_tax"), QStringLiteral("upst")};
        auto receipt = [&](int n, const QString& prefix, const QStringList& group) {
            CommandDef c;
            c.info.number = n;
            c.detailTable = prefix + QStringLiteral("_receipt_detail");
            c.headerTable = prefix + QStringLiteral("_receipt");
            c.join = QStringLiteral("d.mrnno = h.mrnno");
            c.where = QStringLiteral("d.mrnno = ?");
            c.detail = named(receiptLines);
            c.header = named(receiptHeader);
            c.info.groupColumns = group;
            c.info.parameterCount = 1;
            m[n] = c;
        };
        receipt(7, QStringLiteral("fresh"), receiptHeader);
        QStringList focReceiptGroup = receiptHeader;
        focReceiptGroup.removeAll(QStringLiteral("order_date"));
        focReceiptGroup.removeAll(QStringLiteral("order_no"));
        receipt(8, QStringLiteral("foc"), focReceiptGroup);

        {
            // SRN receipt note: the lines of one SRN No., each with the header of its S No.
            CommandDef c;
            c.info.number = 9;
            c.detailTable = QStringLiteral("srn_receipt_detail");
            c.headerTable = QStringLiteral("srn_receipt");
            c.join = QStringLiteral("d.sno = h.sno");
            c.where = QStringLiteral("d.srnno = ?");
            c.detail = named({QStringLiteral("item_code"), QStringLiteral("item_descreption"), QStringLiteral("qty"),
                              QStringLiteral("remarks"), QStringLiteral("sno"), QStringLiteral("srnno"),
                              QStringLiteral("type"), QStringLiteral("uom")});
            c.header = named({QStringLiteral("geno"), QStringLiteral("rdate"), QStringLiteral("site_id"),
                              QStringLiteral("site_name"), QStringLiteral("sno AS Expr1"),
                              QStringLiteral("srnno AS Expr2")});
            c.info.groupColumns = {QStringLiteral("srnno"), QStringLiteral("geno"), QStringLiteral("rdate"),
                                   QStringLiteral("site_id"), QStringLiteral("site_name"), QStringLiteral("Expr1")};
            c.info.parameterCount = 1;
            m[9] = c;
        }

        // Site transfer notes.
        const QStringList noteHeader = {
            QStringLiteral("vehicle_type"), QStringLiteral("vehicle_no"), QStringLiteral("transporter"),
            QStringLiteral("site_name"), QStringLiteral("site_id"), QStringLiteral("site_address"),
            QStringLiteral("requested_by"), QStringLiteral("req_no"), QStringLiteral("req_date"),
            QStringLiteral("remarks"), QStringLiteral("PHONE"), QStringLiteral("stn_no AS Expr2"),
            QStringLiteral("no_of_boxes"), QStringLiteral("mat_issued_by"), QStringLiteral("issued_time"),
            QStringLiteral("issued_date"), QStringLiteral("form_info"), QStringLiteral("Driver_name"),
            QStringLiteral("chalan_no"), QStringLiteral("bilty_no"), QStringLiteral("approx"),
            QStringLiteral("issued_by"), QStringLiteral("issued_by2"), QStringLiteral("issued_by1"),
            QStringLiteral("lst"), QStringLiteral("cst"), QStringLiteral("reg")};
        auto note = [&](int n, const QString& suffix, const QStringList& lines, const QStringList& header,
                        bool total) {
            CommandDef c;
            c.info.number = n;
            c.detailTable = QStringLiteral("stn_issued_detail_") + suffix;
            c.headerTable = QStringLiteral("stn_issued_") + suffix;
            c.join = QStringLiteral("d.stn_no = h.stn_no");
            c.where = QStringLiteral("d.stn_no = ?");
            c.detail = named(lines);
            c.header = named(header);
            c.info.groupColumns = QStringList{QStringLiteral("stn_no")} + names(c.header);
            c.total = total;
            c.info.parameterCount = 1;
            m[n] = c;
        };
        QStringList freshNoteHeader = noteHeader;
        freshNoteHeader.insert(2, QStringLiteral("type AS Expr1"));
        note(12, QStringLiteral("fresh"),
             {QStringLiteral("amount"), QStringLiteral("Invoice_no"), QStringLiteral("item_code"),
              QStringLiteral("item_descreption"), QStringLiteral("stn_no"), QStringLiteral("price"),
              QStringLiteral("qty"), QStringLiteral("qtyr"), QStringLiteral("type"), QStringLiteral("uom")},
             freshNoteHeader, true);
        note(13, QStringLiteral("foc"),
             {QStringLiteral("amount"), QStringLiteral("Invoice_no"), QStringLiteral("item_code"),
              QStringLiteral("item_descreption"), QStringLiteral("stn_no"), QStringLiteral("price"),
              QStringLiteral("qty"), QStringLiteral("uom")},
             noteHeader, true);
        note(14, QStringLiteral("srn"),
             {QStringLiteral("item_code"), QStringLiteral("item_descreption"), QStringLiteral("stn_no"),
              QStringLiteral("qty"), QStringLiteral("status"), QStringLiteral("type"), QStringLiteral("uom")},
             noteHeader, false);

        for (auto& [n, c] : m) {
            c.info.lineColumns = names(c.detail) + names(c.header);
            if (c.total)
                c.info.groupColumns << QStringLiteral("Aggregate1");
        }
        return m;
    }();
    return all;
}

QString selectText(const CommandDef& c)
{
    QStringList list;
    for (const Column& col : c.detail)
        list << QStringLiteral("d.%1 AS %2").arg(col.column, col.name);
    for (const Column& col : c.header)
        list << QStringLiteral("h.%1 AS %2").arg(col.column, col.name);
    // Lines print in the order they were stored.
    return QStringLiteral("SELECT %1 FROM %2 d INNER JOIN %3 h ON %4 WHERE %5 ORDER BY d.rowid")
        .arg(list.join(QStringLiteral(", ")), c.detailTable, c.headerTable, c.join, c.where);
}

// A document number as the statement compares it: its numeric value.
QVariant numberParameter(const QVariant& v)
{
    const double d = (v.typeId() == QMetaType::QString) ? val::number(v.toString()) : v.toDouble();
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9e15)
        return QVariant(static_cast<qint64>(d));
    return QVariant(d);
}

QString groupKey(const QVariantMap& line, const QStringList& group)
{
    QString key;
    for (const QString& g : group) {
        const QVariant v = line.value(g.toLower());
        key += v.isNull() ? QStringLiteral("\x01") : v.toString();
        key += QChar(0x1F);
    }
    return key;
}

} // namespace

const CommandInfo* commandInfo(int command)
{
    const auto it = commands().find(command);
    return it == commands().end() ? nullptr : &it->second.info;
}

ReportData DataEnvironment2::run(int command, const QVariantList& params)
{
    const auto it = commands().find(command);
    if (it == commands().end())
        throw db::Error(QStringLiteral("There is no document command %1.").arg(command).toStdString());
    const CommandDef& c = it->second;
    if (params.size() < c.info.parameterCount)
        throw db::Error(QStringLiteral("Document command %1 needs %2 values.")
                            .arg(command)
                            .arg(c.info.parameterCount)
                            .toStdString());

    QVariantList binds{numberParameter(params.at(0))};
    if (c.gatePass)
        binds << params.at(1).toString().trimmed() << params.at(2).toString().trimmed();

    QStringList columns;
    for (const Column& col : c.detail)
        columns << col.name.toLower();
    for (const Column& col : c.header)
        columns << col.name.toLower();

    ReportData data;
    data.command = command;
    std::map<QString, std::size_t> groupIndex;
    std::vector<QVariant> totals;     // per group: Null until a line has an amount
    for (const db::Row& row : db::rows(selectText(c), binds)) {
        QVariantMap line;
        for (int i = 0; i < columns.size() && i < row.size(); ++i)
            line.insert(columns.at(i), row.at(i));

        const QString key = groupKey(line, c.info.groupColumns);
        auto found = groupIndex.find(key);
        if (found == groupIndex.end()) {
            ReportGroup g;
            for (const QString& name : c.info.groupColumns)
                if (name != QLatin1String("Aggregate1"))
                    g.fields.insert(name.toLower(), line.value(name.toLower()));
            found = groupIndex.emplace(key, data.groups.size()).first;
            data.groups.push_back(std::move(g));
            totals.emplace_back();
        }
        const std::size_t gi = found->second;
        const QVariant amount = line.value(QStringLiteral("amount"));
        if (c.total && !amount.isNull())
            totals[gi] = totals[gi].toDouble() + amount.toDouble();
        data.groups[gi].lines.push_back(std::move(line));
    }
    if (c.total)
        for (std::size_t gi = 0; gi < data.groups.size(); ++gi)
            data.groups[gi].fields.insert(QStringLiteral("aggregate1"), totals[gi]);
    if (!data.groups.empty())
        data.company = companyLines();
    return data;
}

QVariantMap companyLines()
{
    const db::Row r = db::firstRow(QStringLiteral(
        "SELECT company_address, city, state, code, country, phone, mobile, fax FROM aboutus"));
    auto at = [&](int i) { return r.size() > i ? val::text(r.at(i)).trimmed() : QString(); };
    auto joined = [](const QStringList& parts, const QString& sep) {
        QStringList kept;
        for (const QString& p : parts)
            if (!p.isEmpty())
                kept << p;
        return kept.join(sep);
    };
    const QString address = at(0), city = at(1), state = at(2), code = at(3), country = at(4);
    const QString cityLine = joined({city, joined({state, code}, QStringLiteral(" - "))}, QStringLiteral(", "));
    QStringList phones;
    if (!at(5).isEmpty())
        phones << QStringLiteral("Phone : ") + at(5);
    if (!at(6).isEmpty())
        phones << QStringLiteral("Mobile : ") + at(6);
    if (!at(7).isEmpty())
        phones << QStringLiteral("Fax : ") + at(7);

    QVariantMap m;
    m.insert(QStringLiteral("address"), joined({address, cityLine, country}, QStringLiteral(", ")));
    m.insert(QStringLiteral("phone"), phones.join(QStringLiteral("   ")));
    m.insert(QStringLiteral("street1"), address);
    m.insert(QStringLiteral("street2"), cityLine);
    m.insert(QStringLiteral("street3"), country);
    return m;
}

} // namespace printing
