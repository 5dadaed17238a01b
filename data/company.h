#pragma once
// The company code of this run: set to "KZL" when the login window loads. The issue
// windows choose their issuing-party list by it and the reports their letterhead.

#include <QString>

namespace company {

QString& CompanyCode();

} // namespace company
