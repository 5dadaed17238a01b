#pragma once
// The stock register: for one item of one kind of stock, one row per day of a period
// with the opening balance, the quantities received and issued, and the closing
// balance. Computed from the item's lines, added up exactly, and one walk over the days
// in memory, so no shared scratch table is needed and two workstations never see each
// other's rows. Every balance is the exact decimal (received 0.1 and 0.2, issued 0.3: 0).

#include "reports/report_query.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace reports {

enum class LedgerKind { Fresh, Foc, Srn };

struct RegisterDay {
    QDate day;
    double ob = 0, received = 0, issued = 0, cb = 0;
};

struct RegisterCriteria {
    LedgerKind kind = LedgerKind::Srn;
    QString itemCode;    // trimmed
    QString description; // trimmed
    QDate from, to;
};

// Item codes ever received or issued as the kind; descriptions of one code.
QStringList registerItemCodes(LedgerKind kind);
QStringList registerDescriptions(LedgerKind kind, const QString& itemCode);

// One row per day from `from` to `to` (empty when `to` is before `from`). The opening
// balance is today's stock less what was received since `from` plus what was issued
// since then. Gate-pass lines count with the pass of their own number and type. For
// SRN the stock is that of OK and faulty lots, as receipts and issues count both.
// Throws db::Error.
std::vector<RegisterDay> stockRegister(const RegisterCriteria& c);

// The register as the grid shows it: DATE, OB, RECEIVED, ISSUED, CB, item_code,
// item_description. The export writes the first five columns.
ReportResult registerResult(const std::vector<RegisterDay>& days, const QString& itemCode, const QString& description);
inline constexpr int kRegisterExportColumns = 5;

inline const QString kRegisterTitle = QStringLiteral("STOCK REGISTER");
inline const QString kSelectAnyItem = QStringLiteral("Please Select any Item");
inline const QString kCheckDate = QStringLiteral("Please Check Date ");
inline const QString kRegisterNotFound = QStringLiteral("Stock Detail's Not Found");

} // namespace reports
