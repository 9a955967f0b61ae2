// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "register/ResultsDeletion.h"

#include <QSqlError>
#include <QSqlQuery>

#include "register/RegisterData.h"
#include "store/AnswerRecords.h"
#include "store/Schema.h"

namespace ResultsDeletion {

namespace {

// Deletes pupils by name from the results tables, the class table, the answer records and the
// results history, and on Postgres from the table of save moments too. deletePupils does it all in
// one transaction on the caller's connection, so a failed step rolls back what went before it and
// comes back as an Italian message with a count of 0. deleteClass turns a class into names through
// pupilsOfClass and hands them to deletePupils, so both ways of deleting share one path.
std::vector<const Schema::Table*> pupilTables(Schema::Engine engine)
{
    std::vector<const Schema::Table*> list;
    // Walks the enum by number, so its values must run from 0 without gaps and Concetti must stay
    // the last: a results table added after it would be left out of the deletion.
    for (int t = 0; t <= int(Schema::ResultsTable::Concetti); ++t)
        list.push_back(&Schema::results(Schema::ResultsTable(t)));
    list.push_back(&Schema::classes());
    if (engine == Schema::Engine::Postgres)
        list.push_back(&Schema::writeMoments());
    return list;
}

} // namespace

Outcome deletePupils(const QSqlDatabase& constDb, const QStringList& nomi)
{
    // The copy shares the caller's connection; it is needed because transaction(), commit() and
    // rollback() are not const.
    QSqlDatabase db = constDb;
    if (!db.transaction())
        return {QStringLiteral("La cancellazione non può cominciare: %1").arg(db.lastError().text()), 0};
    Outcome outcome;
    for (const Schema::Table* table : pupilTables(Schema::engineOf(db))) {
        QSqlQuery query(db);
        query.prepare(QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                          .arg(Schema::quoted(table->name), Schema::quoted(QStringLiteral("nome"))));
        for (const QString& nome : nomi) {
            query.addBindValue(nome);
            if (!query.exec()) {
                const QString error = query.lastError().text();
                db.rollback();
                return {QStringLiteral("Non è stato cancellato nulla: la tabella «%1» non si può cambiare (%2).")
                            .arg(table->name, error),
                        0};
            }
            // numRowsAffected() gives -1 when the driver cannot tell, and that must not lower the
            // total: 3, then -1, then 2 make 5. The answers and the history are not counted.
            outcome.removedRows += qMax(0, query.numRowsAffected());
        }
    }
    // The answers of every check, kept beside the results.
    if (QString error; !AnswerRecords::remove(db, nomi, &error)) {
        db.rollback();
        return {QStringLiteral("Non è stato cancellato nulla: le risposte non si possono cambiare (%1).").arg(error),
                0};
    }
    // The history of their results goes with them: it is the one time a line of it is removed.
    QSqlQuery history(db);
    history.prepare(QStringLiteral("DELETE FROM %1 WHERE nome = ?").arg(Schema::quoted(Schema::historyTable)));
    for (const QString& nome : nomi) {
        history.addBindValue(nome);
        if (!history.exec()) {
            const QString error = history.lastError().text();
            db.rollback();
            return {QStringLiteral("Non è stato cancellato nulla: la storia dei risultati non si può cambiare (%1).")
                        .arg(error),
                    0};
        }
    }
    if (!db.commit()) {
        const QString error = db.lastError().text();
        db.rollback();
        return {QStringLiteral("Non è stato cancellato nulla: %1").arg(error), 0};
    }
    return outcome;
}

Outcome deleteClass(const QSqlDatabase& db, const QString& classe)
{
    QString error;
    // The names are read before the transaction opens. The error is tested first, because a failed
    // query also gives an empty list and would pass for a class without pupils.
    const QStringList nomi = pupilsOfClass(db, classe, &error);
    if (!error.isEmpty())
        return {QStringLiteral("Le classi non si leggono: %1").arg(error), 0};
    if (nomi.isEmpty())
        return {QStringLiteral("Nessun alunno è nella classe «%1».").arg(RegisterData::normalClass(classe)), 0};
    return deletePupils(db, nomi);
}

QStringList pupilsOfClass(const QSqlDatabase& db, const QString& classe, QString* error)
{
    const Schema::Table& table = Schema::classes();
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE upper(%3) = ? ORDER BY 1")
                      .arg(Schema::quoted(table.fields[0].name), Schema::quoted(table.name),
                           Schema::quoted(table.fields[1].name)));
    // Both sides of the comparison are normalised, the stored class by upper() and the asked one
    // by normalClass. On success *error is left untouched, so the caller must pass in an empty
    // string.
    query.addBindValue(RegisterData::normalClass(classe));
    QStringList nomi;
    if (!query.exec()) {
        *error = query.lastError().text();
        return nomi;
    }
    while (query.next())
        nomi << query.value(0).toString();
    return nomi;
}

} // namespace ResultsDeletion
