#pragma once
// Reports over receipts, purchase orders and site transfer notes: the material receipt
// report, the purchase-order report with its balance enquiry, the excise report and the
// site transfer note report, with the choice lists of their criteria frames.

#include "reports/issue_reports.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

namespace reports {

// Material receipt report ---------------------------------------------------------

enum class ReceiptKind { Fresh, Foc, Srn };
enum class SrnLineStatus { Both, Ok, Faulty };

struct ReceiptCriteria {
    ReceiptKind kind = ReceiptKind::Fresh;
    bool itemWise = false;
    bool byDescription = true;
    QString code, description;                  // trimmed
    bool siteWise = false;                      // SRN only
    QString siteId;                             // trimmed
    SrnLineStatus status = SrnLineStatus::Both; // SRN only
    QDate from, to;
};

inline const QString kReceiptTitle = QStringLiteral("MATERIAL RECIPT REPORT");

std::optional<Refusal> checkReceiptCriteria(const ReceiptCriteria& c);
ReportRequest receiptReport(const ReceiptCriteria& c);
QStringList receiptItemCodes(ReceiptKind k);
QStringList receiptDescriptions(ReceiptKind k, const QString& code);
QStringList srnReceiptSites();

// Purchase-order report and balance enquiry -----------------------------------------

inline const QString kOrderTitle = QStringLiteral("PURCHASE ORDER REPORT");
inline const QString kSelectOrder = QStringLiteral("Please Select Any P.O NO.");

// Orders that fresh receipts name.
QStringList receivedOrders();
// Item codes of an order's lines, and the descriptions of one code on it.
QStringList orderItemCodes(const QString& order);
QStringList orderDescriptions(const QString& order, const QString& code);

ReportRequest purchaseOrderReport(const QString& order);

struct Balance {
    QString ordered;  // sum over the order's lines of the item; "" when none is present
    QString received; // sum over the receipt lines of the order and item; "" when none
};
// The item's ordered and received quantities; a refusal naming what is missing when
// the item code or the description is empty, or when the item is not on the order.
// Throws db::Error.
std::variant<Balance, Refusal> balanceEnquiry(const QString& order, const QString& code, const QString& description);
// The answer's lines as the clerk reads them (the untrimmed texts of the lists).
QString balanceMessage(const QString& order, const QString& code, const QString& description, const Balance& b);

// Excise report ------------------------------------------------------------------

inline const QString kExciseTitle = QStringLiteral("EXCISE REPORT");
ReportRequest exciseReport(const QDate& from, const QDate& to);

// Site transfer note report ----------------------------------------------------------

enum class TransferKind { Fresh, Foc, Srn };
enum class TransferSite { None, To, From }; // receiving or sending site

struct TransferCriteria {
    TransferKind kind = TransferKind::Fresh;
    bool itemWise = false;
    TransferSite site = TransferSite::None;
    QString code, description, siteId; // trimmed
    QDate from, to;
};

inline const QString kTransferTitle = QStringLiteral("STN REPORT");

std::optional<Refusal> checkTransferCriteria(const TransferCriteria& c);
ReportRequest transferReport(const TransferCriteria& c);
QStringList transferItemCodes(TransferKind k);
QStringList transferDescriptions(TransferKind k, const QString& code);
QStringList transferSites(TransferKind k, TransferSite side);
// Receiving site: its name; sending site: the sender's name.
QString transferSiteName(TransferKind k, TransferSite side, const QString& siteId);
QString transferSiteAddress(TransferKind k, const QString& siteId, const QString& siteName);

} // namespace reports
