#pragma once
// The clerk's messages that more than one kind of document (or window) shows, each
// written once. An area's own `msg` namespace takes the ones it uses by name.

#include <QString>

namespace ui::msg {
inline const QString BadDate = QStringLiteral("Please Fill Correct Date");
inline const QString FillHeader = QStringLiteral("Please Fill Nrgp No. & Issued To Detail's");
inline const QString FillIssueDate = QStringLiteral("Please Fill Issued Date ");
inline const QString SelectItem = QStringLiteral("Please Select Any Item");
inline const QString SelectItemFirst = QStringLiteral("Please Select Any Item First");
inline const QString SelectItemCell = QStringLiteral("Please select item ");
inline const QString FillQty = QStringLiteral("Please Fill Quantity");
inline const QString QtyZero = QStringLiteral("Quantity SHOULD NOT BE 0");
inline const QString QtyNotZero = QStringLiteral("Qty Should Not 0");
inline const QString QtyNotPositive = QStringLiteral("Quantity Should Not Be Negative");
inline const QString QtyOverAvailable = QStringLiteral("Quantity is Greater then Receipt");
inline const QString EnterNewQty = QStringLiteral("Please Enter The New Qty");
inline const QString DuplicateInvoice = QStringLiteral("Duplicate Invoice No.");
inline const QString DuplicateRecord = QStringLiteral("Duplicate Record");
inline const QString NrgpNumberTaken = QStringLiteral("Please Select another NRGP No.");
inline const QString SrnNotFound = QStringLiteral("SRN No. Not Found");
} // namespace ui::msg
