#pragma once
// The company code of this run: set to "KZL" when the login window loads. The issue
// windows choose their issuing-party list by it and the reports their letterhead.
// The company's own record (the one row of `aboutus`) as the letterheads print it.

#include <QString>
#include <QVariantMap>

namespace company {

QString& CompanyCode();

// Keys of the record's letterhead lines.
inline const QString kNameLine = QStringLiteral("name");
inline const QString kAddressLine = QStringLiteral("address");
inline const QString kPhoneLine = QStringLiteral("phone");
inline const QString kStreet1 = QStringLiteral("street1");
inline const QString kStreet2 = QStringLiteral("street2");
inline const QString kStreet3 = QStringLiteral("street3");

// The record's lines, trimmed, an absent value as "": the name, the address on one line
// (street, city, state - code, country), the phone numbers on one line, and the address
// as three lines. Throws db::Error when the database refuses.
QVariantMap letterheadLines();

} // namespace company
