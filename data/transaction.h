#pragma once
// One save, one transaction: BEGIN IMMEDIATE takes the write lock up front, so two
// workstations never interleave a stock check and its decrement. Leaving the scope
// without commit() rolls everything back.

namespace db {

class Transaction {
public:
    Transaction(); // throws db::Error when the lock cannot be had
    ~Transaction();
    void commit(); // throws db::Error
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    bool m_open = false;
};

} // namespace db
