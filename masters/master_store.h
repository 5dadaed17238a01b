#pragma once
// The master lists: suppliers, item codes and descriptions, sites, SSA ids, and the
// cannibalisable items with their parts. Each add trims its values, checks that the
// required ones are filled, looks the row up by the columns that identify it and adds
// it only when nothing is found. Lists and deletes take and give plain texts.

#include "ui/refusal.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace masters {

// Empty when added; else why not: a hidden character or a missing value (information)
// or a name already there (error, under the title the master gives it).
using AddResult = std::optional<ui::Refusal>;

// The rows of a list: the first column's text, then the further columns ("" for Null).
// A row whose first column is Null or the text "NULL" is left out.
using ListRows = std::vector<QStringList>;

// --- Suppliers (suppliermaster) ----------------------------------------------

AddResult addSupplier(const QString& name, const QString& address, const QString& address1);
ListRows listSuppliers();
void deleteSupplier(const QString& name);

// --- Item codes (itemmaster) and descriptions (itemdetailmaster) --------------

AddResult addItemCode(const QString& code);
ListRows listItemCodes();
// The code with all its descriptions.
void deleteItemCode(const QString& code);
// The codes offered in the description frame's code box (Null and "NUll" left out).
QStringList itemCodeChoices();

AddResult addItemDescription(const QString& code, const QString& description, const QString& uom);
// Description and unit of every row of the code.
ListRows listItemDescriptions(const QString& code);
// The description with that unit under that one code; other codes keep theirs.
void deleteItemDescription(const QString& code, const QString& description, const QString& uom);

// --- Sites (sitemaster) and SSA ids (ssamaster) ------------------------------

struct Site {
    QString id, address, address1, contactPerson, contactNo, ssaId;
};

AddResult addSite(const Site& site);
ListRows listSites();
void deleteSite(const QString& id);

AddResult addSsa(const QString& ssaId, const QString& address);
ListRows listSsas();
void deleteSsa(const QString& ssaId);

// --- Cannibalisable items (cannablise1) and their parts (cannablise) -----------

AddResult addCannibalisableItem(const QString& code, const QString& description);
ListRows listCannibalisableItems();
// The item with every part stored under its code and description.
void deleteCannibalisableItem(const QString& code, const QString& description);
// Codes and descriptions offered in the part frame (Null and "NUll" left out).
QStringList cannibalisableCodes();
QStringList cannibalisableDescriptions(const QString& code);

AddResult addPart(const QString& code, const QString& description, const QString& partName);
// The part names of one item (one column a row).
ListRows listParts(const QString& code, const QString& description);
// The part of that one item; other items keep their parts of the same name.
void deletePart(const QString& code, const QString& description, const QString& partName);

// --- Picks from fresh stock (Null and "null" left out) -------------------------

QStringList freshStockCodes();
QStringList freshStockDescriptions(const QString& code);

} // namespace masters
