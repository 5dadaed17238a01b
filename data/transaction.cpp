/*
 * Takes the write lock on construction and rolls back on destruction unless commit() succeeded
 * first.
 */
#include "data/transaction.h"

#include "data/database.h"
#include "data/sql.h"

#include <QSqlQuery>

namespace db {

Transaction::Transaction()
{
    exec(QStringLiteral("BEGIN IMMEDIATE"));
    m_open = true;
}

Transaction::~Transaction()
{
    if (m_open) {
        // A plain query, not exec(), so a failed rollback cannot throw out of the destructor.
        QSqlQuery q(con());
        q.exec(QStringLiteral("ROLLBACK"));
    }
}

void Transaction::commit()
{
    exec(QStringLiteral("COMMIT"));
    // Cleared only after COMMIT succeeds, so a throwing commit still rolls back.
    m_open = false;
}

} // namespace db
