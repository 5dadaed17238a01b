#include "app/login.h"

#include "data/sql.h"

#include <QDebug>
#include <sodium.h>
#include <stdexcept>

namespace login {
namespace {

void initSodium()
{
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("The password library cannot be started.");
}

// The first row of `pass` as "select * from pass" returns it.
struct PassRow {
    bool found = false;
    qint64 rowid = 0;
    QVariant name;
    QVariant password;
};

PassRow firstPassRow()
{
    const db::Row r =
        db::firstRow(QStringLiteral("SELECT rowid, user_name, password FROM pass ORDER BY rowid LIMIT 1"));
    PassRow p;
    if (r.isEmpty())
        return p;
    p.found = true;
    p.rowid = r.at(0).toLongLong();
    p.name = r.at(1);
    p.password = r.at(2);
    return p;
}

// Whether the row took the new hash (false when it was deleted meanwhile).
bool storePassword(qint64 rowid, const QString& password)
{
    return db::execCount(QStringLiteral("UPDATE pass SET password = ? WHERE rowid = ?"),
                         {hashPassword(password), rowid})
        == 1;
}

Outcome message(const QString& text, const QString& title = ui::kTitle)
{
    Outcome o;
    o.message = text;
    o.title = title;
    return o;
}

} // namespace

QString hashPassword(const QString& password)
{
    initSodium();
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        throw std::runtime_error("The password cannot be protected: not enough memory.");
    return QString::fromLatin1(out);
}

bool isHash(const QString& stored)
{
    return stored.startsWith(QLatin1String("$argon2"));
}

bool passwordMatches(const QVariant& stored, const QString& typed, Reading reading)
{
    const QLatin1String absent = reading == Reading::Login ? QLatin1String("null") : QLatin1String("Null");
    if (stored.isNull() || stored.toString() == absent)
        return typed.isEmpty();
    const QString s = reading == Reading::Login ? stored.toString() : stored.toString().trimmed();
    if (!isHash(s))
        return s == typed; // clear text left by an older program: exact
    initSodium();
    const QByteArray hash = s.toLatin1();
    const QByteArray utf8 = typed.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), utf8.constData(), static_cast<unsigned long long>(utf8.size()))
        == 0;
}

QVariant ensureDefaultUser()
{
    const PassRow row = firstPassRow();
    if (row.found)
        return row.password;
    const QString hash = hashPassword(QString());
    db::insert(QStringLiteral("pass"),
               {{QStringLiteral("user_name"), QStringLiteral("Administrator")}, {QStringLiteral("password"), hash}});
    return hash;
}

Outcome attemptLogin(const QString& nameBox, const QString& passwordBox, Memory& memory)
{
    const PassRow row = firstPassRow();
    if (row.found) {
        memory.name = row.name;
        memory.password = row.password;
    }
    // A Null or "null" stored name matches nothing.
    const bool nameOk = !memory.name.isNull() && memory.name.toString() != QLatin1String("null")
        && memory.name.toString() == nameBox.trimmed();
    if (!nameOk)
        return message(QStringLiteral("Your Login Name is Wrong"), QStringLiteral("Information"));

    const QString typed = passwordBox.trimmed();
    if (!passwordMatches(memory.password, typed))
        return message(QStringLiteral("Your Password is Wrong"), QStringLiteral("Information"));

    // A clear-text or missing password is replaced by its hash on the first good login.
    const bool hashed = !memory.password.isNull() && isHash(memory.password.toString());
    if (row.found && !hashed) {
        try {
            storePassword(row.rowid, typed);
            memory.password = db::scalar(QStringLiteral("SELECT password FROM pass WHERE rowid = ?"), {row.rowid});
        } catch (const std::exception&) {
            // The login stands; the value is converted at a later login.
            qWarning("The stored password could not be converted to a hash.");
        }
    }
    Outcome ok;
    ok.success = true;
    return ok;
}

Outcome changePassword(const QString& oldBox, const QString& newBox, const QString& repeatBox)
{
    const QString fresh = newBox.trimmed();
    // The repetition is compared exactly: a Caps Lock slip in one box must not store a
    // password the clerk never typed twice.
    if (fresh != repeatBox.trimmed()) {
        Outcome o = message(QStringLiteral("Password Not Match,Please Re Enter"));
        o.clearNewBoxes = true;
        return o;
    }
    const PassRow row = firstPassRow();
    if (!passwordMatches(row.found ? row.password : QVariant(), oldBox.trimmed(), Reading::Change))
        return message(QStringLiteral("Password is Wrong"));
    // With no stored row (the table emptied meanwhile) nothing would hold the new
    // password: that is a failure, not a change.
    if (!row.found || !storePassword(row.rowid, fresh)) {
        Outcome o = message(QStringLiteral("The password was not changed: the login record is missing."));
        o.icon = ui::Icon::Warning;
        return o;
    }
    Outcome o = message(QStringLiteral("Password Changed"));
    o.success = true;
    return o;
}

} // namespace login
