// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "register/TeacherPin.h"

#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>

#include <dlfcn.h>
#include <openssl/evp.h>

#include <algorithm>

#include "store/Schema.h"

namespace TeacherPin {

namespace {

// Chooses, checks, reads and forgets the one PIN of the register, kept in a single row found by
// this key. choose stores a random salt, the key that derive makes from PIN and salt, and the
// rounds used; check derives again from the typed PIN with the stored salt and rounds and
// compares. On a local database the tries and the lock are counted here through writeTries, while
// on Postgres the velandoria_pin functions hold the state and give the verdict. Each function
// reports a database failure as text in its result.
const QString rowKey = QStringLiteral("registro");

// The columns are known by position: 0 the row's key, 1 the salt, 2 the derived key, 3 the rounds,
// 4 the wrong tries, 5 the end of the lock. A change of order in the schema must be followed in
// every call.
QString field(int position)
{
    return Schema::quoted(Schema::teacherPin().fields[position].name);
}

// Same length and contents, looked at in full whatever the first difference.
bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    // XOR leaves a bit wherever two bytes differ and OR keeps it to the end: 0x41 against 0x43
    // gives 0x02, and no later byte can clear it. Leaving the loop early would make the time
    // depend on where the first difference is.
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

// Writes both counters together, so that a count and a lock from different moments are not mixed.
// The time goes in as a double, which holds whole milliseconds exactly up to 2^53, and the readers
// turn it back into qint64.
QString writeTries(const QSqlDatabase& db, int tries, qint64 lockedUntil)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ? WHERE %4 = ?")
                      .arg(Schema::quoted(Schema::teacherPin().name), field(4), field(5), field(0)));
    query.addBindValue(tries);
    query.addBindValue(double(lockedUntil));
    query.addBindValue(rowKey);
    return query.exec() ? QString() : query.lastError().text();
}

} // namespace

QString formProblem(const QString& pin)
{
    // Compares with '0' to '9' instead of using QChar::isDigit(), which would also take the digits
    // of other scripts. An empty PIN passes this test and is refused by the length below.
    const bool digits = std::all_of(pin.begin(), pin.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!digits || pin.size() < minDigits || pin.size() > maxDigits)
        return QStringLiteral("Il PIN deve avere da %1 a %2 cifre, senza lettere né spazi.")
            .arg(minDigits)
            .arg(maxDigits);
    return {};
}

QByteArray derive(const QString& pin, const QByteArray& salt, int rounds)
{
    // OpenSSL is opened when a PIN is first typed, not at every start of the program.
    struct Crypto {
        decltype(&PKCS5_PBKDF2_HMAC) pbkdf2 = nullptr;
        decltype(&EVP_sha256) sha256 = nullptr;
    };
    // Runs once, at the first call, and the outcome is kept: if the library or a symbol is not
    // found, later calls return an empty key until the program starts again. The library is not
    // closed, since the pointers lead into it.
    static const Crypto crypto = [] {
        Crypto found;
        if (void* library = ::dlopen("libcrypto.so.3", RTLD_NOW | RTLD_LOCAL)) {
            found.pbkdf2 = reinterpret_cast<decltype(&PKCS5_PBKDF2_HMAC)>(::dlsym(library, "PKCS5_PBKDF2_HMAC"));
            found.sha256 = reinterpret_cast<decltype(&EVP_sha256)>(::dlsym(library, "EVP_sha256"));
        }
        return found;
    }();
    if (!crypto.pbkdf2 || !crypto.sha256)
        return {};
    const QByteArray secret = pin.toUtf8();
    // The size of this buffer sets the length of the key, 32 bytes, the full output of SHA-256.
    // Another size would no longer match the keys already stored, as sameBytes wants equal
    // lengths.
    QByteArray key(32, '\0');
    if (crypto.pbkdf2(secret.constData(), int(secret.size()), reinterpret_cast<const unsigned char*>(salt.constData()),
                      int(salt.size()), rounds, crypto.sha256(), int(key.size()),
                      reinterpret_cast<unsigned char*>(key.data())) != 1)
        return {};
    return key;
}

bool onServer(const QSqlDatabase& db)
{
    return Schema::engineOf(db) == Schema::Engine::Postgres;
}

// A missing row is not an error: the state comes back with chosen false. On a local database
// lockedUntil is given as stored, even when already past, so the caller has to compare it with the
// present time.
State read(const QSqlDatabase& db)
{
    if (onServer(db)) {
        // The server tells the state, never the key.
        QSqlQuery state(db);
        State result;
        if (!state.exec(QStringLiteral("SELECT scelto, tentativi, bloccato FROM velandoria_pin_stato()")) ||
            !state.next()) {
            result.error = state.lastError().text();
            return result;
        }
        result.chosen = state.value(0).toBool();
        result.wrongTries = state.value(1).toInt();
        result.lockedUntil = qint64(state.value(2).toDouble());
        return result;
    }
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %5 = ?")
                      .arg(field(2), field(4), field(5), Schema::quoted(Schema::teacherPin().name), field(0)));
    query.addBindValue(rowKey);
    State state;
    if (!query.exec()) {
        state.error = query.lastError().text();
        return state;
    }
    if (!query.next())
        return state;
    state.chosen = !query.value(0).toString().isEmpty();
    state.wrongTries = query.value(1).toInt();
    state.lockedUntil = qint64(query.value(2).toDouble());
    return state;
}

// On a local database a new PIN replaces the old one, while the server refuses when one is already
// there. The PIN's form is checked first, so nothing is derived or written for one that will not
// do.
QString choose(const QSqlDatabase& db, const QString& pin)
{
    if (const QString problem = formProblem(pin); !problem.isEmpty())
        return problem;
    QByteArray salt(16, '\0');
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    const QByteArray key = derive(pin, salt, iterations);
    if (key.isEmpty())
        return QStringLiteral("Il PIN non si può cifrare.");
    if (onServer(db)) {
        QSqlQuery chosen(db);
        chosen.prepare(QStringLiteral("SELECT velandoria_pin_scegli(?, ?, ?)"));
        chosen.addBindValue(QString::fromLatin1(salt.toBase64()));
        chosen.addBindValue(QString::fromLatin1(key.toBase64()));
        chosen.addBindValue(iterations);
        if (!chosen.exec() || !chosen.next())
            return chosen.lastError().text();
        return chosen.value(0).toBool() ? QString()
                                        : QStringLiteral("Un PIN c'è già: lo può azzerare il proprietario del server.");
    }
    const Schema::Table& table = Schema::teacherPin();
    QStringList columns, updates;
    for (int i = 0; i < int(table.fields.size()); ++i) {
        columns << field(i);
        // The key column is left out of the update, being the one the conflict is found on;
        // "excluded" is the row the INSERT tried to add.
        if (i > 0)
            updates << QStringLiteral("%1 = excluded.%1").arg(field(i));
    }
    QSqlQuery query(db);
    // The six placeholders are filled in the order of the table's fields, so a field added to the
    // schema needs a placeholder and a value here too.
    query.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (%3) DO UPDATE SET %4")
                      .arg(Schema::quoted(table.name), columns.join(u','), field(0), updates.join(u',')));
    query.addBindValue(rowKey);
    query.addBindValue(QString::fromLatin1(salt.toBase64()));
    query.addBindValue(QString::fromLatin1(key.toBase64()));
    query.addBindValue(double(iterations));
    query.addBindValue(0);
    query.addBindValue(0.0);
    return query.exec() ? QString() : query.lastError().text();
}

// On the school's server the PC derives the key with the salt it is given and the server compares and counts.
Check checkOnServer(const QSqlDatabase& db, const QString& pin)
{
    QSqlQuery state(db);
    if (!state.exec(QStringLiteral("SELECT scelto, sale, iterazioni FROM velandoria_pin_stato()")) || !state.next())
        return {Verdict::Failed, 0, 0, state.lastError().text()};
    if (!state.value(0).toBool())
        return {Verdict::NotChosen, 0, 0, {}};
    // Salt and rounds must be those kept with the PIN, not the present constant, or the right PIN
    // would give another key.
    const QByteArray typed =
        derive(pin, QByteArray::fromBase64(state.value(1).toString().toLatin1()), state.value(2).toInt());
    if (typed.isEmpty())
        return {Verdict::Failed, 0, 0, QStringLiteral("Il PIN non si può cifrare.")};
    QSqlQuery tried(db);
    tried.prepare(QStringLiteral("SELECT esito, rimasti, bloccato FROM velandoria_pin_prova(?)"));
    tried.addBindValue(QString::fromLatin1(typed.toBase64()));
    if (!tried.exec() || !tried.next())
        return {Verdict::Failed, 0, 0, tried.lastError().text()};
    const QString outcome = tried.value(0).toString();
    const Verdict verdict = outcome == QLatin1String("giusto")      ? Verdict::Right
                            : outcome == QLatin1String("sbagliato") ? Verdict::Wrong
                            : outcome == QLatin1String("bloccato")  ? Verdict::Locked
                                                                    : Verdict::NotChosen;
    return {verdict, tried.value(1).toInt(), qint64(tried.value(2).toDouble()), {}};
}

// Order matters here: the lock is looked at first, then the key is compared, then the outcome is
// written. A verdict is returned only once its counters are stored; if that write fails the answer
// is Failed, even for the right PIN.
Check check(const QSqlDatabase& db, const QString& pin, qint64 now)
{
    if (onServer(db))
        return checkOnServer(db, pin);
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT %1, %2, %3, %4, %5 FROM %6 WHERE %7 = ?")
                      .arg(field(1), field(2), field(3), field(4), field(5), Schema::quoted(Schema::teacherPin().name),
                           field(0)));
    query.addBindValue(rowKey);
    if (!query.exec())
        return {Verdict::Failed, 0, 0, query.lastError().text()};
    if (!query.next() || query.value(1).toString().isEmpty())
        return {Verdict::NotChosen, 0, 0, {}};
    const qint64 lockedUntil = qint64(query.value(4).toDouble());
    if (lockedUntil > now)
        return {Verdict::Locked, 0, lockedUntil, {}};
    // A lock that has run out wipes the count, so the teacher gets the full number of tries again.
    const int tries = lockedUntil > 0 ? 0 : query.value(3).toInt();
    const QByteArray salt = QByteArray::fromBase64(query.value(0).toString().toLatin1());
    const QByteArray stored = QByteArray::fromBase64(query.value(1).toString().toLatin1());
    const QByteArray typed = derive(pin, salt, query.value(2).toInt());
    if (!typed.isEmpty() && sameBytes(typed, stored)) {
        // Writes only when there is something to clear, so a right PIN at the first try leaves the
        // database alone.
        const QString error = tries > 0 || lockedUntil > 0 ? writeTries(db, 0, 0) : QString();
        return error.isEmpty() ? Check{Verdict::Right, 0, 0, {}} : Check{Verdict::Failed, 0, 0, error};
    }
    const int wrong = tries + 1;
    // With triesBeforeLock - 1 wrong tries stored, one more reaches the limit and locks. The count
    // goes back to 0 as the lock is set, since from then on the time alone decides.
    if (wrong >= triesBeforeLock) {
        const QString error = writeTries(db, 0, now + lockMilliseconds);
        return error.isEmpty() ? Check{Verdict::Locked, 0, now + lockMilliseconds, {}}
                               : Check{Verdict::Failed, 0, 0, error};
    }
    const QString error = writeTries(db, wrong, 0);
    return error.isEmpty() ? Check{Verdict::Wrong, triesBeforeLock - wrong, 0, {}}
                           : Check{Verdict::Failed, 0, 0, error};
}

// Removes the whole row, salt and counters included, so a lock goes away with the PIN. Deleting a
// row that is not there is no error.
QString reset(const QSqlDatabase& db)
{
    QSqlQuery query(db);
    query.prepare(
        QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(Schema::quoted(Schema::teacherPin().name), field(0)));
    query.addBindValue(rowKey);
    return query.exec() ? QString() : query.lastError().text();
}

} // namespace TeacherPin
