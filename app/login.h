#pragma once
// Login and password change over the one-row table `pass`, without a
// screen. The stored password is a salted slow hash (libsodium crypto_pwhash_str,
// interactive limits), never the password itself; no stored value lets any password
// through.

#include "ui/messages.h"

#include <QString>
#include <QVariant>

namespace login {

// The hash kept in pass.password for a password (throws std::runtime_error when the
// machine lacks the memory for it).
QString hashPassword(const QString& password);
// True for a value made by hashPassword (an Argon2 hash text).
bool isHash(const QString& stored);
// How a stored value is read: the login takes Null and the text "null" for the empty
// password and an old clear-text value as stored; the password change takes Null and
// the text "Null" for the empty password and a clear-text value trimmed.
enum class Reading { Login, Change };
// Whether `typed` is the password held by `stored`: a hash is verified, an old
// clear-text value is compared exactly.
bool passwordMatches(const QVariant& stored, const QString& typed, Reading reading = Reading::Login);

// Load of the login window: an empty `pass` table gets the row "Administrator" with
// the empty password (hashed). Returns the stored password of the first row.
// Throws db::Error.
QVariant ensureDefaultUser();

// What the login window keeps between attempts: the name and the password read last,
// used when the table was emptied after the window loaded.
struct Memory {
    QVariant name = QString();
    QVariant password;
};

// A message for the clerk (empty text: none) and what the window does next.
struct Outcome {
    bool success = false;
    QString message;
    QString title = ui::kTitle;
    ui::Icon icon = ui::Icon::Information;
    bool clearNewBoxes = false; // the change frame empties Text4 and Text5
};

// Login attempt with the user-name and password boxes as typed. A success with a
// stored clear-text (or missing) password stores its hash instead. Throws db::Error.
Outcome attemptLogin(const QString& nameBox, const QString& passwordBox, Memory& memory);

// Password change with the old, new and repeated boxes as typed. Throws db::Error.
Outcome changePassword(const QString& oldBox, const QString& newBox, const QString& repeatBox);

} // namespace login
