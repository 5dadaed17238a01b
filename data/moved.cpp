/*
 * Builds the SQL that measures what site transfer notes moved from gate-pass lines. Three lazily
 * built NoteLines values (fresh, SRN, FOC) name each kind's header, line and note-line tables, and
 * which of type, invoice and status split one source from another. lineCondition matches gate-pass
 * lines and noteCondition matches note lines; both append their bind values in placeholder order.
 * issued and movedFrom sum the qty of the matching rows, and notesOf lists the distinct note
 * numbers.
 */
#include "data/moved.h"

#include "data/sql.h"

namespace moved {
namespace {

// For "srn" this gives srn_issued, srn_issued_detail and stn_issued_detail_srn.
NoteLines named(const char* stem)
{
    const QString s = QLatin1String(stem);
    NoteLines n;
    n.gatePassHeader = s + QStringLiteral("_issued");
    n.gatePassLines = s + QStringLiteral("_issued_detail");
    n.noteLines = QStringLiteral("stn_issued_detail_") + s;
    return n;
}

// The note lines of `key`: by number, item, and type, invoice or status where they count.
QString noteCondition(const NoteLines& n, const Key& key, QVariantList& binds)
{
    // Unlike lineCondition, type is left out of the base condition, because note lines match on
    // type only when byType is set.
    QString sql = QStringLiteral("nrgp_no = ? AND item_code = ? AND item_descreption = ?");
    // Values are appended in the same order as the ? they fill; all text values are trimmed first.
    binds << key.nrgpNo << key.code.trimmed() << key.description.trimmed();
    if (n.byType) {
        sql += QStringLiteral(" AND type = ?");
        binds << key.type.trimmed();
    }
    if (n.byInvoice) {
        // IFNULL lets a NULL stored invoice match an empty key invoice.
        sql += QStringLiteral(" AND IFNULL(invoice_no, '') = ?");
        binds << key.invoice.trimmed();
    }
    if (n.byStatus) {
        sql += QStringLiteral(" AND IFNULL(status, '') = ?");
        binds << key.status.trimmed();
    }
    return sql;
}

} // namespace

const NoteLines& freshLines()
{
    static const NoteLines n = named("fresh");
    return n;
}

const NoteLines& srnLines()
{
    // For SRN notes the pass number alone names the pass, while OK and FAULTY lines count as
    // separate sources.
    static const NoteLines n = [] {
        NoteLines n = named("srn");
        n.byType = false;
        n.byStatus = true;
        return n;
    }();
    return n;
}

const NoteLines& focLines()
{
    static const NoteLines n = [] {
        NoteLines n = named("foc");
        n.byInvoice = true;
        return n;
    }();
    return n;
}

const NoteLines* forGatePassLines(const QString& table)
{
    // The match on table is exact and case-sensitive; an unknown table returns nullptr.
    for (const NoteLines* n : {&freshLines(), &srnLines(), &focLines()})
        if (n->gatePassLines == table)
            return n;
    return nullptr;
}

QString lineCondition(const NoteLines& n, const Key& key, QVariantList& binds, const QString& alias)
{
    // An empty alias leaves the columns unqualified; "d" gives "d.nrgp_no = ?".
    const QString a = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    QString sql = QStringLiteral("%1nrgp_no = ? AND %1type = ? AND %1item_code = ? AND %1item_descreption = ?").arg(a);
    binds << key.nrgpNo << key.type.trimmed() << key.code.trimmed() << key.description.trimmed();
    if (n.byInvoice) {
        sql += QStringLiteral(" AND IFNULL(%1invoice_no, '') = ?").arg(a);
        binds << key.invoice.trimmed();
    }
    if (n.byStatus) {
        sql += QStringLiteral(" AND IFNULL(%1status, '') = ?").arg(a);
        binds << key.status.trimmed();
    }
    return sql;
}

exact::Dec issued(const NoteLines& n, const Key& key, const QString& site)
{
    QVariantList binds;
    QString sql = QStringLiteral("SELECT d.qty FROM %1 d WHERE ").arg(n.gatePassLines)
        + lineCondition(n, key, binds, QStringLiteral("d"));
    // A blank site adds no filter; otherwise a line counts only if a header with the same number
    // and type carries that site.
    if (!site.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM %1 h WHERE h.nrgp_no = d.nrgp_no AND h.type = d.type "
                              "AND h.site_id = ?)")
                   .arg(n.gatePassHeader);
        binds << site.trimmed();
    }
    return exact::sum(db::rows(sql, binds), [](const db::Row& r) { return exact::Dec::fromVariant(r[0]); });
}

exact::Dec movedFrom(const NoteLines& n, const Key& key)
{
    QVariantList binds;
    const QString sql = QStringLiteral("SELECT qty FROM %1 WHERE ").arg(n.noteLines) + noteCondition(n, key, binds);
    return exact::sum(db::rows(sql, binds), [](const db::Row& r) { return exact::Dec::fromVariant(r[0]); });
}

QStringList notesOf(const NoteLines& n, const Key& key)
{
    QVariantList binds;
    const QString sql = QStringLiteral("SELECT DISTINCT stn_no FROM %1 WHERE ").arg(n.noteLines)
        + noteCondition(n, key, binds) + QStringLiteral(" ORDER BY stn_no");
    return db::column(sql, binds);
}

} // namespace moved
