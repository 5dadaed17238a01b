/*
 * Defines the fourteen document commands as data and runs them. define turns a command's tables,
 * keys and column lists into a CommandDef, and commands() builds that table once. selectText
 * writes one command's SELECT. DataEnvironment2::run binds the parameters and reads the rows. It
 * splits them into groups by the values of the group columns, and for totalling commands it sums
 * each group's amounts. commandInfo gives the same definitions without running anything.
 */
#include "printing/report_data.h"

#include "data/company.h"
#include "data/exact.h"
#include "data/sql.h"
#include "data/values.h"

#include <cmath>
#include <map>

namespace printing {
namespace {

// One selected column: the table's column and the name the layouts know it by.
struct Column {
    // The name under which the table's column is read.
    QString column;
    // The name under which the row's value is keyed, lowercased, in a line and in the group
    // fields.
    QString name;
};

struct CommandDef {
    CommandInfo info;
    QString detailTable;
    QString headerTable;
    QString join; // lines (d) to their header (h)
    // Always starts with one placeholder for the document number.
    QString where;
    std::vector<Column> detail;
    std::vector<Column> header;
    bool total = false;    // Aggregate1: the sum of the lines' amount
    bool gatePass = false; // parameters: number, header type, line type
};

// A column list written as one text: "a, b, c AS d".
QStringList cols(const char* list)
{
    // Splits only on a comma followed by one space: "a,b" stays as a single entry.
    return QString::fromLatin1(list).split(QStringLiteral(", "));
}

std::vector<Column> named(const QStringList& columns)
{
    std::vector<Column> out;
    for (const QString& c : columns) {
        // The match is case-sensitive. "sno AS Expr1" gives column "sno" and name "Expr1"; the +4
        // skips " AS ".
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

// One command: its lines (detail table d) joined to their header (h) on `joinKey`,
// picked by the lines' `whereKey`. Gate passes also match the type, of the header
// and of every line, so an NRGP and an RGP that share a number never mix. Without a
// grouping list the group is the line's `whereKey` and every header column.
CommandDef define(int n, const QString& detail, const QString& header, const QString& joinKey, const QString& whereKey,
                  const QStringList& lines, const QStringList& headerColumns, QStringList group, bool total,
                  bool gatePass = false)
{
    CommandDef c;
    c.info.number = n;
    c.detailTable = detail;
    c.headerTable = header;
    // Example: joinKey nrgp_no gives "d.nrgp_no = h.nrgp_no".
    c.join = QStringLiteral("d.%1 = h.%1").arg(joinKey);
    c.where = QStringLiteral("d.%1 = ?").arg(whereKey);
    // The two extra placeholders come in this order, header type then line type, which is the
    // order in which run binds parameters 1 and 2.
    if (gatePass) {
        c.join += QStringLiteral(" AND d.type = h.type");
        c.where += QStringLiteral(" AND h.type = ? AND d.type = ?");
    }
    c.detail = named(lines);
    c.header = named(headerColumns);
    // Detail names come first, then header names. selectText and run use the same order, so each
    // row value is keyed by its position.
    c.info.lineColumns = names(c.detail) + names(c.header);
    // When no group is given, as for notes 12 to 14, the group is stn_no followed by every header
    // name, including Expr1 and Expr2.
    c.info.groupColumns = group.isEmpty() ? QStringList{whereKey} + names(c.header) : group;
    // Aggregate1 is listed so that layouts may show it. run skips it when it copies a group's
    // fields from the first line.
    if (total)
        c.info.groupColumns << QStringLiteral("Aggregate1");
    c.total = total;
    c.gatePass = gatePass;
    // Gate passes take number, header type and line type; all other commands take only the number.
    c.info.parameterCount = gatePass ? 3 : 1;
    return c;
}

const std::map<int, CommandDef>& commands()
{
    // Built once, on first use; later calls return the same map.
    static const std::map<int, CommandDef> all = [] {
        std::map<int, CommandDef> m;

        // Gate passes.
        const QStringList passHeader = cols(
            "vehicle_type, vehicle_no, type AS Expr1, transporter, site_name, site_id, site_address, "
            "requested_by, req_no, req_date, remarks, PHONE, nrgp_no AS Expr2, no_of_boxes, mat_issued_by, "
            "issued_time, issued_date, form_info, Driver_name, chalan_no, bilty_no, approx, issued_by, lst, cst, reg");
        const QStringList passGroup =
            cols("vehicle_type, vehicle_no, Expr1, transporter, site_name, site_id, site_address, requested_by, "
                 "req_no, req_date, remarks, PHONE, Expr2, no_of_boxes, mat_issued_by, issued_time, issued_date, "
                 "form_info, Driver_name, chalan_no, bilty_no, issued_by, lst, cst, reg");
        QStringList passGroupApprox = passGroup;
        // approx is selected in passHeader but passGroup leaves it out, so this adds it just
        // before issued_by.
        passGroupApprox.insert(passGroupApprox.indexOf(QStringLiteral("issued_by")), QStringLiteral("approx"));
        QStringList passGroupNoChalan = passGroup;
        // chalan_no is still selected for 5 and 6, but it neither splits their groups nor appears
        // among the group fields.
        passGroupNoChalan.removeAll(QStringLiteral("chalan_no"));
        const QStringList contact = cols("contactperson, contactno");

        const QStringList freshLines =
            cols("amount, Invoice_no, item_code, item_descreption, nrgp_no, price, qty, qtyr, type, uom");
        const QStringList srnLines = cols("item_code, item_descreption, nrgp_no, qty, status, type, uom");
        const QStringList focLines =
            cols("amount, Invoice_no, item_code, item_descreption, nrgp_no, price, qty, type, uom");
        QStringList freshLinesWithMrn = freshLines;
        // Inserted at index 2, after Invoice_no, so only command 1's lines carry mrnno.
        freshLinesWithMrn.insert(2, QStringLiteral("mrnno"));

        auto gatePass = [&](int n, const QString& prefix, const QStringList& lines, const QStringList& header,
                            const QStringList& group, bool total) {
            m[n] = define(n, prefix + QStringLiteral("_issued_detail"), prefix + QStringLiteral("_issued"),
                          QStringLiteral("nrgp_no"), QStringLiteral("nrgp_no"), lines, header, group, total, true);
        };
        // Command 1 also selects the contact columns and groups by them.
        gatePass(1, QStringLiteral("fresh"), freshLinesWithMrn, passHeader + contact, passGroup + contact, true);
        gatePass(2, QStringLiteral("fresh"), freshLines, passHeader, passGroup, true);
        gatePass(3, QStringLiteral("srn"), srnLines, passHeader, passGroupApprox, false);
        gatePass(4, QStringLiteral("srn"), srnLines, passHeader, passGroupApprox, false);
        gatePass(5, QStringLiteral("foc"), focLines, passHeader, passGroupNoChalan, true);
        gatePass(6, QStringLiteral("foc"), focLines, passHeader, passGroupNoChalan, true);
        gatePass(10, QStringLiteral("fresh"), freshLines, passHeader, passGroupApprox, false);
        gatePass(11, QStringLiteral("fresh"), freshLines, passHeader, passGroupApprox, false);

        // Receipt notes.
        const QStringList receiptLines = cols("item_code, item_descreption, new_price, qty, TOTAL_AMOUNT, uom");
        const QStringList receiptHeader =
            cols("cess_on_custom, cess_on_excise, cst, custom_duty, excise_duty, form31_no, geno, invoice_date, "
                 "invoice_no, mrnno, order_date, order_no, pcess_on_custom, pcess_on_excise, pcst, pcustom_duty, "
                 "pexcise_duty, pupst, rdate, received_code, remarks, sno, supplier_address, supplier_name, "
                 "total_value, total_value_inc_tax, upst");
        QStringList focReceiptGroup = receiptHeader;
        focReceiptGroup.removeAll(QStringLiteral("order_date"));
        focReceiptGroup.removeAll(QStringLiteral("order_no"));
        m[7] =
            define(7, QStringLiteral("fresh_receipt_detail"), QStringLiteral("fresh_receipt"), QStringLiteral("mrnno"),
                   QStringLiteral("mrnno"), receiptLines, receiptHeader, receiptHeader, false);
        // order_date and order_no are still read into each line, but they are not group columns,
        // so command 8's group fields lack them.
        m[8] = define(8, QStringLiteral("foc_receipt_detail"), QStringLiteral("foc_receipt"), QStringLiteral("mrnno"),
                      QStringLiteral("mrnno"), receiptLines, receiptHeader, focReceiptGroup, false);
        // SRN receipt note: the lines of one SRN No., each with the header of its S No.
        m[9] = define(9, QStringLiteral("srn_receipt_detail"), QStringLiteral("srn_receipt"), QStringLiteral("sno"),
                      QStringLiteral("srnno"), cols("item_code, item_descreption, qty, remarks, sno, srnno, type, uom"),
                      cols("geno, rdate, site_id, site_name, sno AS Expr1, srnno AS Expr2"),
                      cols("srnno, geno, rdate, site_id, site_name, Expr1"), false);

        // Site transfer notes, grouped by the line's number and every header column.
        const QStringList noteHeader = cols(
            "vehicle_type, vehicle_no, transporter, site_name, site_id, site_address, requested_by, req_no, "
            "req_date, remarks, PHONE, stn_no AS Expr2, no_of_boxes, mat_issued_by, issued_time, issued_date, "
            "form_info, Driver_name, chalan_no, bilty_no, approx, issued_by, issued_by2, issued_by1, lst, cst, reg");
        QStringList freshNoteHeader = noteHeader;
        // Only the fresh note selects the header type, at index 2 as Expr1.
        freshNoteHeader.insert(2, QStringLiteral("type AS Expr1"));
        auto note = [&](int n, const QString& suffix, const char* lines, const QStringList& header, bool total) {
            // Passing {} for the group selects the default grouping that define builds.
            m[n] = define(n, QStringLiteral("stn_issued_detail_") + suffix, QStringLiteral("stn_issued_") + suffix,
                          QStringLiteral("stn_no"), QStringLiteral("stn_no"), cols(lines), header, {}, total);
        };
        note(12, QStringLiteral("fresh"),
             "amount, Invoice_no, item_code, item_descreption, stn_no, price, qty, qtyr, type, uom", freshNoteHeader,
             true);
        note(13, QStringLiteral("foc"), "amount, Invoice_no, item_code, item_descreption, stn_no, price, qty, uom",
             noteHeader, true);
        note(14, QStringLiteral("srn"), "item_code, item_descreption, stn_no, qty, status, type, uom", noteHeader,
             false);
        return m;
    }();
    return all;
}

QString selectText(const CommandDef& c)
{
    // Example for command 2: "SELECT d.amount AS amount, … FROM fresh_issued_detail d INNER JOIN
    // fresh_issued h ON d.nrgp_no = h.nrgp_no AND d.type = h.type WHERE d.nrgp_no = ? AND h.type =
    // ? AND d.type = ? ORDER BY d.rowid".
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
    // Text is read with val::number. A finite whole value below 9e15 binds as a 64-bit integer, so
    // 1205.0 binds as 1205 while 12.5 stays a double. Below that bound, a double holds every whole
    // number exactly.
    const double d = (v.typeId() == QMetaType::QString) ? val::number(v.toString()) : v.toDouble();
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9e15)
        return QVariant(static_cast<qint64>(d));
    return QVariant(d);
}

QString groupKey(const QVariantMap& line, const QStringList& group)
{
    // A null value adds the marker \x01, so null and "" never share a group. The 0x1F separator
    // keeps "ab","c" apart from "a","bc". Aggregate1 is null in every line, so it adds the same
    // marker to every key and never splits a group.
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
    // The pointer refers into the built-once map, so it stays valid after the call.
    const auto it = commands().find(command);
    return it == commands().end() ? nullptr : &it->second.info;
}

ReportData DataEnvironment2::run(int command, const QVariantList& params)
{
    const auto it = commands().find(command);
    // Thrown as db::Error, so callers report it the same way as a refusal from the database.
    if (it == commands().end())
        throw db::Error(QStringLiteral("There is no document command %1.").arg(command).toStdString());
    const CommandDef& c = it->second;
    // Any values beyond parameterCount are ignored.
    if (params.size() < c.info.parameterCount)
        throw db::Error(QStringLiteral("Document command %1 needs %2 values.")
                            .arg(command)
                            .arg(c.info.parameterCount)
                            .toStdString());

    // Binds are added in the order of the placeholders: number, then for gate passes the header
    // type and the line type, both trimmed.
    QVariantList binds{numberParameter(params.at(0))};
    if (c.gatePass)
        binds << params.at(1).toString().trimmed() << params.at(2).toString().trimmed();

    // Lowercased names, in select order, so that column i names row value i.
    QStringList columns;
    for (const Column& col : c.detail)
        columns << col.name.toLower();
    for (const Column& col : c.header)
        columns << col.name.toLower();

    ReportData data;
    data.command = command;
    std::map<QString, std::size_t> groupIndex;
    std::vector<std::optional<exact::Dec>> totals; // per group: none until a line has an amount
    for (const db::Row& row : db::rows(selectText(c), binds)) {
        QVariantMap line;
        // Stops at whichever is shorter, the column names or the row values.
        for (int i = 0; i < columns.size() && i < row.size(); ++i)
            line.insert(columns.at(i), row.at(i));

        const QString key = groupKey(line, c.info.groupColumns);
        auto found = groupIndex.find(key);
        // Groups are created in the order their first line arrives, which is d.rowid order.
        if (found == groupIndex.end()) {
            ReportGroup g;
            // The group's fields come from its first line only.
            for (const QString& name : c.info.groupColumns)
                if (name != QLatin1String("Aggregate1"))
                    g.fields.insert(name.toLower(), line.value(name.toLower()));
            found = groupIndex.emplace(key, data.groups.size()).first;
            data.groups.push_back(std::move(g));
            // totals runs in step with data.groups: index gi means the same group in both.
            totals.emplace_back();
        }
        const std::size_t gi = found->second;
        const QVariant amount = line.value(QStringLiteral("amount"));
        // Lines whose amount is null are skipped. The sum is kept as exact::Dec and turned into a
        // double only once, at the end.
        if (c.total && !amount.isNull())
            totals[gi] = totals[gi].value_or(exact::Dec()) + exact::Dec::fromDouble(amount.toDouble());
        data.groups[gi].lines.push_back(std::move(line));
    }
    // A group with no amounts gets a null aggregate1 rather than 0, so it prints empty.
    if (c.total)
        for (std::size_t gi = 0; gi < data.groups.size(); ++gi)
            data.groups[gi].fields.insert(QStringLiteral("aggregate1"),
                                          totals[gi] ? QVariant(totals[gi]->toDouble()) : QVariant());
    // Letterhead lines are read only when there is something to print.
    if (!data.groups.empty())
        data.company = company::letterheadLines();
    return data;
}

} // namespace printing
