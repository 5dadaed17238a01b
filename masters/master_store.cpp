/*
 * Stores and reads the master tables through three helpers. Each add fills an AddSpec and passes
 * it to add. add refuses hidden characters, then empty required values, then a row already holding
 * the key, and otherwise inserts inside one transaction. Lists go through list, which drops rows
 * without a usable first column. Pick lists go through choices. Keys and values are trimmed with t
 * before they reach SQL, so a delete keyed on listed text meets the stored text.
 */
#include "masters/master_store.h"

#include "data/sql.h"
#include "data/transaction.h"
#include "data/values.h"
#include "ui/messages.h"

namespace masters {
namespace {

// The duplicate message shared by every master except item descriptions and sites.
const QString kNameInUse = QStringLiteral("Please use another name this is already use");

// One add of the master pattern: every required value must be filled (trimmed);
// the row is looked up by its identifying columns and added when none is found.
struct AddSpec {
    // Put into the look-up text unbound, so it is always one of the fixed table names below.
    QString table;
    // Paired by position with keyValues: the n-th column is compared with the n-th value.
    QStringList keyColumns; // the columns the look-up compares
    QVariantList keyValues; // trimmed
    // Any empty entry refuses the add with the missing message; their order does not matter.
    QVariantList required;  // trimmed texts that must not be empty
    db::Values values;      // the row to add, by column name
    QString missing;
    QString duplicate;
    // Only the duplicate refusal uses this title; addSupplier alone gives its own.
    QString duplicateTitle = ui::kTitle;
    // Given the raw, untrimmed texts, so the hidden-character check sees what was typed.
    std::vector<val::Box> codes; // codes and names by their box captions
};

AddResult add(const AddSpec& s)
{
    // The checks run in a fixed order: hidden characters, then missing values, and only then the
    // database, so a refused input never opens a transaction.
    if (const QString hidden = val::hiddenCharacterRefusal(s.codes); !hidden.isEmpty())
        return ui::Refusal{hidden};
    for (const QVariant& v : s.required)
        if (v.toString().isEmpty())
            return ui::Refusal{s.missing};

    // For addPart the key becomes "c_name = ? AND item_code = ? AND item_description = ?", bound
    // to the trimmed part name, code and description in that order.
    QStringList where;
    for (const QString& c : s.keyColumns)
        where << c + QStringLiteral(" = ?");
    // The look-up and the insert hold the write lock together, so two workstations
    // adding the same name store it once.
    db::Transaction tx;
    const bool found = db::exists(
        QStringLiteral("SELECT 1 FROM %1 WHERE %2").arg(s.table, where.join(QStringLiteral(" AND "))), s.keyValues);
    // A duplicate returns before the insert, so nothing is written; it alone carries the Error
    // icon, which runAdd takes as a finished add.
    if (found)
        return ui::Refusal{s.duplicate, ui::Icon::Error, -1, s.duplicateTitle};
    db::insert(s.table, s.values);
    tx.commit();
    return {};
}

// Rows of a list query; the first column decides whether a row is listed.
ListRows list(const QString& sql, const QVariantList& binds = {})
{
    ListRows out;
    for (const db::Row& r : db::rows(sql, binds)) {
        // The text test is exact, so "NULL" is dropped but "null" is listed.
        if (r.isEmpty() || r.first().isNull() || r.first().toString() == QLatin1String("NULL"))
            continue;
        QStringList texts;
        for (const QVariant& v : r)
            texts << (v.isNull() ? QString() : v.toString());
        out.push_back(texts);
    }
    return out;
}

// Values of a pick list, leaving out Null and the one spelling of "null" that the list skips.
QStringList choices(const QString& sql, const QVariantList& binds, const QString& skipped)
{
    QStringList out;
    for (const db::Row& r : db::rows(sql, binds)) {
        // Each caller names the spelling it skips; the comparison is exact, so other spellings
        // stay in the list.
        if (r.isEmpty() || r.first().isNull() || r.first().toString() == skipped)
            continue;
        out << r.first().toString();
    }
    return out;
}

// Strips leading and trailing whitespace only; inner spaces stay.
QString t(const QString& s)
{
    return s.trimmed();
}

} // namespace

// --- Suppliers ---------------------------------------------------------------

AddResult addSupplier(const QString& name, const QString& address, const QString& address1)
{
    // Only the name identifies a supplier, but both address lines are required too; only the name
    // is checked for hidden characters.
    AddSpec s;
    s.table = QStringLiteral("suppliermaster");
    s.keyColumns = {QStringLiteral("sname")};
    s.keyValues = {t(name)};
    s.required = {t(name), t(address), t(address1)};
    s.values = {{QStringLiteral("sname"), t(name)},
                {QStringLiteral("address"), t(address)},
                {QStringLiteral("address1"), t(address1)}};
    s.codes = {{QStringLiteral("Name"), name}};
    s.missing = QStringLiteral("Please Fill Supplier Name ID And ADDRESS");
    s.duplicate = kNameInUse;
    s.duplicateTitle = QStringLiteral("TESSOM");
    return add(s);
}

ListRows listSuppliers()
{
    return list(QStringLiteral("SELECT sname, address, address1 FROM suppliermaster"));
}

void deleteSupplier(const QString& name)
{
    // Trimmed as in the add, so a listed name finds its row.
    db::exec(QStringLiteral("DELETE FROM suppliermaster WHERE sname = ?"), {t(name)});
}

// --- Item codes and descriptions -------------------------------------------------

AddResult addItemCode(const QString& code)
{
    AddSpec s;
    s.table = QStringLiteral("itemmaster");
    s.keyColumns = {QStringLiteral("item_code")};
    s.keyValues = {t(code)};
    s.required = {t(code)};
    s.values = {{QStringLiteral("item_code"), t(code)}};
    s.codes = {{QStringLiteral("Item Code"), code, val::Holds::Code}};
    s.missing = QStringLiteral("Please Fill Item Name");
    s.duplicate = kNameInUse;
    return add(s);
}

ListRows listItemCodes()
{
    return list(QStringLiteral("SELECT item_code FROM itemmaster"));
}

void deleteItemCode(const QString& code)
{
    // One transaction, so the code and all its descriptions go together.
    db::Transaction tx;
    db::exec(QStringLiteral("DELETE FROM itemmaster WHERE item_code = ?"), {t(code)});
    db::exec(QStringLiteral("DELETE FROM itemdetailmaster WHERE item_code = ?"), {t(code)});
    tx.commit();
}

QStringList itemCodeChoices()
{
    // DISTINCT keeps one entry for each code.
    return choices(QStringLiteral("SELECT DISTINCT item_code FROM itemmaster"), {}, QStringLiteral("NUll"));
}

AddResult addItemDescription(const QString& code, const QString& description, const QString& uom)
{
    AddSpec s;
    s.table = QStringLiteral("itemdetailmaster");
    // The key is the whole triple, so a description may be stored under one code once for each
    // unit, for example Bolt in NOS and Bolt in KG.
    s.keyColumns = {QStringLiteral("uom"), QStringLiteral("item_code"), QStringLiteral("item_description")};
    s.keyValues = {t(uom), t(code), t(description)};
    s.required = {t(uom), t(description), t(code)};
    s.values = {{QStringLiteral("item_code"), t(code)},
                {QStringLiteral("item_description"), t(description)},
                {QStringLiteral("uom"), t(uom)}};
    s.codes = {{QStringLiteral("Item Code"), code, val::Holds::Code},
               {QStringLiteral("Description"), description},
               {QStringLiteral("UOM"), uom, val::Holds::Code}};
    s.missing = QStringLiteral("Please Fill Item name , description & UOM");
    s.duplicate = QStringLiteral("Please use another discription this is already use");
    return add(s);
}

ListRows listItemDescriptions(const QString& code)
{
    // Columns come in the order of Form19's description and UOM list.
    return list(QStringLiteral("SELECT item_description, uom FROM itemdetailmaster WHERE item_code = ?"), {t(code)});
}

void deleteItemDescription(const QString& code, const QString& description, const QString& uom)
{
    db::exec(QStringLiteral("DELETE FROM itemdetailmaster WHERE item_code = ? AND item_description = ? AND uom = ?"),
             {t(code), t(description), t(uom)});
}

// --- Sites and SSA ids -------------------------------------------------------------

AddResult addSite(const Site& site)
{
    AddSpec s;
    s.table = QStringLiteral("sitemaster");
    s.keyColumns = {QStringLiteral("site_id")};
    s.keyValues = {t(site.id)};
    // Five values are required, while site_id alone identifies the site.
    s.required = {t(site.id), t(site.address), t(site.address1), t(site.contactPerson), t(site.contactNo)};
    // An empty SSA id is stored as Null rather than as empty text.
    s.values = {{QStringLiteral("site_id"), t(site.id)},
                {QStringLiteral("address"), t(site.address)},
                {QStringLiteral("address1"), t(site.address1)},
                {QStringLiteral("contactperson"), t(site.contactPerson)},
                {QStringLiteral("contactno"), t(site.contactNo)},
                {QStringLiteral("ssaid"), t(site.ssaId).isEmpty() ? QVariant() : QVariant(t(site.ssaId))}};
    // The first address line is the site's name on gate passes and transfer notes.
    s.codes = {{QStringLiteral("Site ID"), site.id, val::Holds::Code},
               {QStringLiteral("Address"), site.address},
               {QStringLiteral("SSA ID"), site.ssaId, val::Holds::Code}};
    s.missing = QStringLiteral("Please Fill SITE ID,ADDRESS ");
    s.duplicate = QStringLiteral("Please use another Site ID this is already use");
    return add(s);
}

ListRows listSites()
{
    return list(QStringLiteral("SELECT site_id, address, address1, contactperson, contactno, ssaid FROM sitemaster"));
}

void deleteSite(const QString& id)
{
    db::exec(QStringLiteral("DELETE FROM sitemaster WHERE site_id = ?"), {t(id)});
}

AddResult addSsa(const QString& ssaId, const QString& address)
{
    // Both values are required; only the id identifies the row and is checked for hidden
    // characters.
    AddSpec s;
    s.table = QStringLiteral("ssamaster");
    s.keyColumns = {QStringLiteral("ssaid")};
    s.keyValues = {t(ssaId)};
    s.required = {t(address), t(ssaId)};
    s.values = {{QStringLiteral("ssaid"), t(ssaId)}, {QStringLiteral("address"), t(address)}};
    s.codes = {{QStringLiteral("SSA ID"), ssaId, val::Holds::Code}};
    s.missing = QStringLiteral("Please Fill SSA ID And ADDRESS");
    s.duplicate = kNameInUse;
    return add(s);
}

ListRows listSsas()
{
    return list(QStringLiteral("SELECT ssaid, address FROM ssamaster"));
}

void deleteSsa(const QString& ssaId)
{
    db::exec(QStringLiteral("DELETE FROM ssamaster WHERE ssaid = ?"), {t(ssaId)});
}

// --- Cannibalisable items and their parts -------------------------------------------

AddResult addCannibalisableItem(const QString& code, const QString& description)
{
    AddSpec s;
    s.table = QStringLiteral("cannablise1");
    s.keyColumns = {QStringLiteral("item_code"), QStringLiteral("item_description")};
    s.keyValues = {t(code), t(description)};
    s.required = {t(description), t(code)};
    s.values = {{QStringLiteral("item_code"), t(code)}, {QStringLiteral("item_description"), t(description)}};
    s.codes = {{QStringLiteral("Item Code"), code, val::Holds::Code}, {QStringLiteral("Description"), description}};
    s.missing = QStringLiteral("Please Fill Item Name And Description");
    s.duplicate = kNameInUse;
    return add(s);
}

ListRows listCannibalisableItems()
{
    return list(QStringLiteral("SELECT item_code, item_description FROM cannablise1"));
}

void deleteCannibalisableItem(const QString& code, const QString& description)
{
    // One trimmed key serves both deletes, and the transaction takes the item and every part
    // stored under it together.
    const QVariantList key{t(code), t(description)};
    db::Transaction tx;
    db::exec(QStringLiteral("DELETE FROM cannablise1 WHERE item_code = ? AND item_description = ?"), key);
    db::exec(QStringLiteral("DELETE FROM cannablise WHERE item_code = ? AND item_description = ?"), key);
    tx.commit();
}

QStringList cannibalisableCodes()
{
    return choices(QStringLiteral("SELECT DISTINCT item_code FROM cannablise1"), {}, QStringLiteral("NUll"));
}

QStringList cannibalisableDescriptions(const QString& code)
{
    return choices(QStringLiteral("SELECT DISTINCT item_description FROM cannablise1 WHERE item_code = ?"), {t(code)},
                   QStringLiteral("NUll"));
}

AddResult addPart(const QString& code, const QString& description, const QString& partName)
{
    AddSpec s;
    s.table = QStringLiteral("cannablise");
    // The part name together with its item is the key, so one part name may stand under several
    // items.
    s.keyColumns = {QStringLiteral("c_name"), QStringLiteral("item_code"), QStringLiteral("item_description")};
    s.keyValues = {t(partName), t(code), t(description)};
    s.required = {t(partName), t(description), t(code)};
    s.values = {{QStringLiteral("item_code"), t(code)},
                {QStringLiteral("item_description"), t(description)},
                {QStringLiteral("c_name"), t(partName)}};
    s.codes = {{QStringLiteral("Item Code"), code, val::Holds::Code},
               {QStringLiteral("Description"), description},
               {QStringLiteral("New Code"), partName}};
    s.missing = QStringLiteral("Please Fill Item name , description & new item name");
    s.duplicate = kNameInUse;
    return add(s);
}

ListRows listParts(const QString& code, const QString& description)
{
    return list(QStringLiteral("SELECT c_name FROM cannablise WHERE item_code = ? AND item_description = ?"),
                {t(code), t(description)});
}

void deletePart(const QString& code, const QString& description, const QString& partName)
{
    db::exec(QStringLiteral("DELETE FROM cannablise WHERE item_code = ? AND item_description = ? AND c_name = ?"),
             {t(code), t(description), t(partName)});
}

// --- Picks from fresh stock -------------------------------------------------------

QStringList freshStockCodes()
{
    // This table's pick lists skip the lower-case spelling, unlike the cannibalisable and item
    // code lists.
    return choices(QStringLiteral("SELECT DISTINCT item_code FROM stock_fresh"), {}, QStringLiteral("null"));
}

QStringList freshStockDescriptions(const QString& code)
{
    // The description column is spelled item_descreption in stock_fresh, as written here.
    return choices(QStringLiteral("SELECT DISTINCT item_descreption FROM stock_fresh WHERE item_code = ?"), {t(code)},
                   QStringLiteral("null"));
}

} // namespace masters
