#include "data/company.h"

namespace company {

QString& CompanyCode()
{
    static QString code;
    return code;
}

} // namespace company
