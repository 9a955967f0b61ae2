// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "store/ServerSetup.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include "store/AnswerRecords.h"
#include "store/DatabaseBuilder.h"
#include "store/Schema.h"

namespace ServerSetup {

namespace {

// The kinds as the functions name them in the catalogue of fields.
QString kindName(Schema::FieldKind kind)
{
    // These words must stay the same as those velandoria_salva compares with v_tipo. A kind named
    // differently would reach its ELSE branch, which refuses every value other than null.
    switch (kind) {
    case Schema::FieldKind::Count:
        return QStringLiteral("conteggio");
    case Schema::FieldKind::Measure:
        return QStringLiteral("misura");
    case Schema::FieldKind::Timestamp:
        return QStringLiteral("data");
    case Schema::FieldKind::Text:
        break;
    }
    return QStringLiteral("testo");
}

// A date as the program writes it, or NULL for anything else: no error escapes, so the save can say which
// field is wrong.
const QString dateFunctionBody = QStringLiteral(R"SQL(
CREATE OR REPLACE FUNCTION velandoria_data(p_valore jsonb) RETURNS text
LANGUAGE plpgsql IMMUTABLE SET search_path = pg_catalog, pg_temp AS $body$
BEGIN
    IF jsonb_typeof(p_valore) <> 'string' OR p_valore #>> '{}' !~ '^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}$' THEN
        RETURN NULL;
    END IF;
    RETURN to_char((p_valore #>> '{}')::timestamp(0), 'YYYY-MM-DD HH24:MI:SS');
EXCEPTION WHEN OTHERS THEN
    RETURN NULL;
END
$body$)SQL");

const QString rowFunctionBody = QStringLiteral(R"SQL(
CREATE OR REPLACE FUNCTION velandoria_riga(p_tabella text, p_nome text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, %1, pg_temp AS $body$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM campi WHERE tabella = p_tabella) THEN
        RAISE EXCEPTION USING ERRCODE = '22023', MESSAGE = format('La tabella «%s» non esiste.', p_tabella);
    END IF;
    IF p_nome IS NULL OR length(btrim(p_nome)) = 0 OR length(p_nome) > %2 THEN
        RAISE EXCEPTION USING ERRCODE = '22023', MESSAGE = 'Il nome è vuoto o troppo lungo.';
    END IF;
    EXECUTE format('INSERT INTO %I (nome) VALUES ($1) ON CONFLICT DO NOTHING', p_tabella) USING p_nome;
END
$body$)SQL");

// p_trascorsi: milliseconds from the save to this call on the PC; the save's moment is the server's clock
// minus them. A save that arrived before (same p_id) is not written again. A field keeps a result that is
// later than this one.
const QString saveFunctionBody = QStringLiteral(R"SQL(
CREATE OR REPLACE FUNCTION velandoria_salva(p_id text, p_tabella text, p_nome text, p_valori jsonb,
                                            p_risposte jsonb, p_trascorsi bigint, p_regola text) RETURNS text
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, %1, pg_temp AS $body$
DECLARE
    v_quando timestamptz;
    v_momento double precision;
    v_coppia jsonb;
    v_campo text;
    v_valore jsonb;
    v_tipo text;
    v_tipo_sql text;
    v_testo text;
    v_prima double precision;
    v_scritto boolean;
    v_risposta jsonb;
BEGIN
    IF p_regola IS NULL OR p_regola NOT IN ('%3', '%4', '%5') THEN
        RAISE EXCEPTION USING ERRCODE = '22023', MESSAGE = 'La regola di ordine non è conosciuta.';
    END IF;
    IF p_trascorsi IS NULL OR p_trascorsi < 0 OR p_trascorsi > 31622400000 THEN
        RAISE EXCEPTION USING ERRCODE = '22023', MESSAGE = 'Il tempo trascorso dal salvataggio non va bene.';
    END IF;
    IF p_id IS NULL OR length(p_id) NOT BETWEEN 1 AND 64 THEN
        RAISE EXCEPTION USING ERRCODE = '22023', MESSAGE = 'Il salvataggio non ha un codice valido.';
    END IF;
    IF p_valori IS NULL OR jsonb_typeof(p_valori) <> 'array' OR p_risposte IS NULL
       OR jsonb_typeof(p_risposte) <> 'array' THEN
        RAISE EXCEPTION USING ERRCODE = '22023', MESSAGE = 'I valori del salvataggio non sono una lista.';
    END IF;
    PERFORM velandoria_riga(p_tabella, p_nome);
    -- The transaction's own moment: the entries an outbox sends in one transaction keep their spacing.
    v_quando := now() - make_interval(secs => p_trascorsi / 1000.0);
    v_momento := extract(epoch FROM v_quando) * 1000;
    INSERT INTO consegne (id, momento) VALUES (p_id, v_momento) ON CONFLICT DO NOTHING;
    IF NOT FOUND THEN
        RETURN 'già arrivato';
    END IF;
    -- Held until the commit: a save of another PC to this row waits, then writes after this one.
    EXECUTE format('SELECT 1 FROM %I WHERE nome = $1 FOR UPDATE', p_tabella) USING p_nome;
    FOR v_coppia IN SELECT value FROM jsonb_array_elements(p_valori) LOOP
        IF jsonb_typeof(v_coppia) <> 'array' OR jsonb_array_length(v_coppia) <> 2
           OR jsonb_typeof(v_coppia -> 0) <> 'string' THEN
            RAISE EXCEPTION USING ERRCODE = '22023', MESSAGE = 'Un valore del salvataggio non ha il suo campo.';
        END IF;
        v_campo := v_coppia ->> 0;
        v_valore := v_coppia -> 1;
        SELECT tipo, tipo_sql INTO v_tipo, v_tipo_sql FROM campi WHERE tabella = p_tabella AND campo = v_campo;
        IF NOT FOUND THEN
            RAISE EXCEPTION USING ERRCODE = '22023',
                MESSAGE = format('Il campo «%s» non esiste nella tabella %s.', v_campo, p_tabella);
        END IF;
        IF jsonb_typeof(v_valore) = 'null' THEN
            v_testo := NULL;
        ELSIF v_tipo = 'data' AND velandoria_data(v_valore) IS NOT NULL THEN
            v_testo := velandoria_data(v_valore);
        ELSIF v_tipo = 'testo' AND jsonb_typeof(v_valore) = 'string' AND length(v_valore #>> '{}') <= 255 THEN
            v_testo := v_valore #>> '{}';
        ELSIF v_tipo = 'misura' AND jsonb_typeof(v_valore) = 'number' THEN
            v_testo := v_valore::text;
        ELSIF v_tipo = 'conteggio' AND jsonb_typeof(v_valore) = 'number'
              AND v_valore::text::numeric = trunc(v_valore::text::numeric)
              AND v_valore::text::numeric BETWEEN -32768 AND 32767 THEN
            v_testo := v_valore::text::numeric::smallint::text;
        ELSE
            RAISE EXCEPTION USING ERRCODE = '22023',
                MESSAGE = format('Il valore «%s» non va bene per il campo «%s».', v_valore #>> '{}', v_campo);
        END IF;
        SELECT momento INTO v_prima FROM momenti WHERE nome = p_nome AND tabella = p_tabella AND campo = v_campo;
        v_scritto := v_prima IS NULL OR v_prima <= v_momento;
        IF v_scritto THEN
            EXECUTE format('UPDATE %I SET %I = $1::%s WHERE nome = $2', p_tabella, v_campo, v_tipo_sql)
                USING v_testo, p_nome;
            INSERT INTO momenti (nome, tabella, campo, momento) VALUES (p_nome, p_tabella, v_campo, v_momento)
                ON CONFLICT (nome, tabella, campo) DO UPDATE SET momento = GREATEST(momenti.momento, EXCLUDED.momento);
        END IF;
        INSERT INTO storia (nome, tabella, campo, valore, quando, pc, utente, regola, scritto)
            VALUES (p_nome, p_tabella, v_campo, v_testo, v_quando, coalesce(host(inet_client_addr()), 'locale'),
                    session_user, p_regola, v_scritto);
    END LOOP;
    -- The answers of the check: every one kept, and each pupil's latest one for each item.
    FOR v_risposta IN SELECT value FROM jsonb_array_elements(p_risposte) LOOP
        IF jsonb_typeof(v_risposta) <> 'array' OR jsonb_array_length(v_risposta) <> 4
           OR jsonb_typeof(v_risposta -> 0) <> 'string' OR jsonb_typeof(v_risposta -> 1) <> 'string'
           OR jsonb_typeof(v_risposta -> 2) <> 'string' OR jsonb_typeof(v_risposta -> 3) <> 'boolean'
           OR length(v_risposta ->> 0) > 255 OR length(v_risposta ->> 1) > 255 OR length(v_risposta ->> 2) > 255 THEN
            RAISE EXCEPTION USING ERRCODE = '22023', MESSAGE = 'Una risposta del salvataggio non va bene.';
        END IF;
        INSERT INTO risposte (nome, esercizio, argomento, voce, risposta, giusta, quando)
            VALUES (p_nome, p_tabella, v_risposta ->> 0, v_risposta ->> 1, v_risposta ->> 2,
                    CASE WHEN (v_risposta -> 3)::boolean THEN 1 ELSE 0 END, v_quando::timestamp(0));
        INSERT INTO ultime_risposte AS u (nome, esercizio, argomento, voce, risposta, giusta, quando)
            VALUES (p_nome, p_tabella, v_risposta ->> 0, v_risposta ->> 1, v_risposta ->> 2,
                    CASE WHEN (v_risposta -> 3)::boolean THEN 1 ELSE 0 END, v_quando::timestamp(0))
            ON CONFLICT (nome, esercizio, argomento, voce) DO UPDATE
            SET risposta = excluded.risposta, giusta = excluded.giusta, quando = excluded.quando
            WHERE u.quando <= excluded.quando;
    END LOOP;
    RETURN 'salvato';
END
$body$)SQL");

// The class register writes its classes and the teacher's PIN from the PCs' screens, row by row.
// %1 the schema, %2 the longest key, %3 tries before the lock, %4 the lock in milliseconds.
const QString registerFunctionsBody = QStringLiteral(R"SQL(
CREATE OR REPLACE FUNCTION velandoria_classe(p_nome text, p_classe text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = %1 AS $f$
BEGIN
    IF p_nome IS NULL OR length(p_nome) = 0 OR length(p_nome) > %2 THEN
        RAISE EXCEPTION 'alunno non valido';
    END IF;
    IF length(p_classe) > 40 THEN
        RAISE EXCEPTION 'classe troppo lunga';
    END IF;
    INSERT INTO classi (nome, classe) VALUES (p_nome, p_classe)
        ON CONFLICT (nome) DO UPDATE SET classe = excluded.classe;
END $f$;

CREATE OR REPLACE FUNCTION velandoria_pin_stato(OUT scelto boolean, OUT sale text, OUT iterazioni integer,
                                                OUT tentativi integer, OUT bloccato double precision)
LANGUAGE sql SECURITY DEFINER SET search_path = %1 AS $f$
    SELECT coalesce(impronta, '') <> '', sale, iterazioni::integer, tentativi::integer, "bloccato fino"
    FROM docente WHERE chiave = 'registro'
    UNION ALL SELECT false, NULL, NULL, 0, 0 WHERE NOT EXISTS (SELECT 1 FROM docente WHERE chiave = 'registro')
$f$;

-- A PIN is chosen once; only the owner forgets it.
CREATE OR REPLACE FUNCTION velandoria_pin_scegli(p_sale text, p_impronta text, p_iterazioni integer) RETURNS boolean
LANGUAGE plpgsql SECURITY DEFINER SET search_path = %1 AS $f$
BEGIN
    IF coalesce(p_impronta, '') = '' OR coalesce(p_sale, '') = '' OR p_iterazioni < 100000 THEN
        RAISE EXCEPTION 'PIN non valido';
    END IF;
    IF EXISTS (SELECT 1 FROM docente WHERE chiave = 'registro' AND coalesce(impronta, '') <> '') THEN
        RETURN false;
    END IF;
    INSERT INTO docente (chiave, sale, impronta, iterazioni, tentativi, "bloccato fino")
        VALUES ('registro', p_sale, p_impronta, p_iterazioni, 0, 0)
        ON CONFLICT (chiave) DO UPDATE SET sale = excluded.sale, impronta = excluded.impronta,
            iterazioni = excluded.iterazioni, tentativi = 0, "bloccato fino" = 0;
    RETURN true;
END $f$;

-- The key typed, derived on the PC with the salt it was given, is compared here, and the tries counted
-- here, on the server's clock: a PC can neither read the key nor undo a lock.
CREATE OR REPLACE FUNCTION velandoria_pin_prova(p_impronta text, OUT esito text, OUT rimasti integer,
                                                OUT bloccato double precision)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = %1 AS $f$
DECLARE
    riga docente%ROWTYPE;
    adesso double precision := extract(epoch FROM clock_timestamp()) * 1000;
    sbagliati integer;
BEGIN
    SELECT * INTO riga FROM docente WHERE chiave = 'registro' FOR UPDATE;
    IF NOT FOUND OR coalesce(riga.impronta, '') = '' THEN
        esito := 'nessuno'; rimasti := 0; bloccato := 0; RETURN;
    END IF;
    IF riga."bloccato fino" > adesso THEN
        esito := 'bloccato'; rimasti := 0; bloccato := riga."bloccato fino"; RETURN;
    END IF;
    sbagliati := CASE WHEN riga."bloccato fino" > 0 THEN 0 ELSE riga.tentativi END;
    IF p_impronta = riga.impronta THEN
        UPDATE docente SET tentativi = 0, "bloccato fino" = 0 WHERE chiave = 'registro';
        esito := 'giusto'; rimasti := 0; bloccato := 0; RETURN;
    END IF;
    sbagliati := sbagliati + 1;
    IF sbagliati >= %3 THEN
        UPDATE docente SET tentativi = 0, "bloccato fino" = adesso + %4 WHERE chiave = 'registro';
        esito := 'bloccato'; rimasti := 0; bloccato := adesso + %4; RETURN;
    END IF;
    UPDATE docente SET tentativi = sbagliati, "bloccato fino" = 0 WHERE chiave = 'registro';
    esito := 'sbagliato'; rimasti := %3 - sbagliati; bloccato := 0;
END $f$;
)SQL");

// What no PC reads or writes: the server's own bookkeeping, and the teacher's PIN, reached only through its
// functions.
const QStringList bookkeeping = {QStringLiteral("momenti"), QStringLiteral("consegne"), catalogueTable,
                                 Schema::teacherPin().name};

// Used by grantRights() to grant SELECT and by check() to test it, so a table added here is both
// granted and checked. A table that PCs must not read belongs in bookkeeping instead.
QStringList readableTables()
{
    // The answers and the history as well: what the class gets wrong, and how each pupil is getting on, are
    // read on a teacher's PC; both are written only through the functions.
    QStringList names{QStringLiteral("meta"), AnswerRecords::everyAnswer, AnswerRecords::latestAnswer,
                      Schema::historyTable};
    for (const Schema::Table* table : Schema::allTables())
        names << table->name;
    return names << Schema::classes().name;
}

// Runs statements through one query and keeps the server's text of the last failure, so that a
// chain of run() calls joined by || needs a single return of error(). A later success does not
// clear that text: error() has a meaning only right after a run() that returned false. What is
// prepared and executed through query() bypasses run(), and its error must be read from the query
// itself.
class Step final {
public:
    explicit Step(QSqlDatabase& db) : m_query(db) {}
    bool run(const QString& sql)
    {
        if (m_query.exec(sql))
            return true;
        m_error = m_query.lastError().databaseText();
        return false;
    }
    // The same object that run() uses: a run() replaces the prepared statement and the current
    // row, so values must be read before it.
    QSqlQuery& query() { return m_query; }
    QString error() const { return m_error; }

private:
    QSqlQuery m_query;
    QString m_error;
};

// Empty when the query fails, and also when the search path names no existing schema, because
// current_schema() is then NULL.
QString currentSchema(QSqlDatabase& db)
{
    QSqlQuery query(db);
    return query.exec(QStringLiteral("SELECT current_schema()")) && query.next() ? query.value(0).toString()
                                                                                 : QString();
}

// Refills the catalogue of fields, creates or replaces the functions that rely on it, and closes
// them to PUBLIC. Returns an empty string on success, otherwise the reason. It relies on the
// transaction opened by prepare(): the catalogue is emptied and refilled in separate statements,
// and a failure halfway must bring the old rows back. It has to run before grantRights(), which
// names the catalogue and these functions in its statements.
QString writeFunctions(QSqlDatabase& db)
{
    Step step(db);
    const QString schema = Schema::quoted(currentSchema(db));
    // An empty name comes back from quoted() as a bare pair of quotes. Going on would give the
    // functions a search_path with no schema in which to find their tables.
    if (schema == QStringLiteral("\"\""))
        return QStringLiteral("il server non dice in quale schema lavorare");
    const QString catalogue = Schema::quoted(catalogueTable);
    // The table survives from one set-up to the next, but its rows do not: a field that has left
    // the schema must not stay in the catalogue, or velandoria_salva would go on accepting it.
    if (!step.run(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (tabella text NOT NULL, campo text NOT NULL, "
                                 "tipo text NOT NULL, tipo_sql text NOT NULL, PRIMARY KEY (tabella, campo))")
                      .arg(catalogue)) ||
        !step.run(QStringLiteral("DELETE FROM %1").arg(catalogue)))
        return step.error();
    QSqlQuery& insert = step.query();
    insert.prepare(
        QStringLiteral("INSERT INTO %1 (tabella, campo, tipo, tipo_sql) VALUES (?, ?, ?, ?)").arg(catalogue));
    // Counts through the enum from 0 to Concetti included, so Concetti must stay the last
    // enumerator and the values must have no gaps. A table declared after it would be missing from
    // the catalogue, and velandoria_riga would answer that it does not exist.
    for (int i = 0; i <= int(Schema::ResultsTable::Concetti); ++i) {
        const Schema::Table& table = Schema::results(Schema::ResultsTable(i));
        for (const Schema::Field& field : table.fields) {
            // The key is the function's own parameter.
            if (field.name == table.keyField)
                continue;
            // The four values follow the order of the placeholders. After each exec() the next
            // addBindValue() starts again from the first one, so a single prepare() serves all the
            // fields.
            insert.addBindValue(table.name);
            insert.addBindValue(field.name);
            insert.addBindValue(kindName(field.kind));
            // Kept as SQL text because velandoria_salva carries every value as text and pastes
            // this type into its UPDATE as the cast, $1::type.
            insert.addBindValue(Schema::sqlType(field.kind, Schema::Engine::Postgres));
            if (!insert.exec())
                return insert.lastError().databaseText();
        }
    }
    if (!step.run(dateFunctionBody) || !step.run(rowFunctionBody.arg(schema).arg(Schema::maxNomeLength)) ||
        !step.run(saveFunctionBody.arg(schema).arg(OrderingRule::live, OrderingRule::elapsed, OrderingRule::pcClock)) ||
        !step.run(registerFunctionsBody.arg(schema)
                      .arg(Schema::maxNomeLength)
                      .arg(pinTriesBeforeLock)
                      .arg(pinLockMilliseconds)))
        return step.error();
    // Postgres lets PUBLIC execute a new function, and these mostly run with their owner's rights,
    // so without the revoke any role that can use the schema could call them. Replacing a function
    // keeps the grants it had; since only PUBLIC is named here, a PC role set up earlier keeps its
    // own when prepare() runs without a role.
    for (const QString& function : {saveFunction, rowFunction, QStringLiteral("velandoria_data(jsonb)"), classFunction,
                                    pinStateFunction, pinChooseFunction, pinTryFunction})
        if (!step.run(QStringLiteral("REVOKE ALL ON FUNCTION %1 FROM PUBLIC").arg(function)))
            return step.error();
    return {};
}

// Creates the role if it is missing, then resets its rights on the program's tables and grants
// what the PCs use, telling each step in *lines. Returns an empty string on success, otherwise the
// reason. The role's name must have passed roleNameProblem(), and a transaction must be open,
// because SAVEPOINT is refused outside one. Lines added before a failure stay in the list;
// prepare() clears them.
QString grantRights(QSqlDatabase& db, const QString& role, QStringList* lines)
{
    Step step(db);
    QSqlQuery& query = step.query();
    query.prepare(QStringLiteral("SELECT rolcanlogin FROM pg_roles WHERE rolname = ?"));
    query.addBindValue(role);
    if (!query.exec())
        return query.lastError().databaseText();
    const QString quotedRole = Schema::quoted(role);
    if (!query.next()) {
        // A refused CREATE ROLE leaves the transaction aborted, so nothing more can be tried in
        // it: the function returns and prepare() rolls back.
        if (!step.run(QStringLiteral("CREATE ROLE %1 LOGIN").arg(quotedRole)))
            return QStringLiteral("non posso creare l'utente %1 (%2): crealo con «createuser %1» e riprova")
                .arg(role, step.error());
        *lines << QStringLiteral("Creato l'utente %1, senza password: dagliene una con «ALTER ROLE %1 PASSWORD …» "
                                 "(o in psql «\\password %1») e scrivila in ~/.pgpass dei PC.")
                      .arg(role);
    } else {
        *lines << QStringLiteral("L'utente %1 c'era già.").arg(role);
        // The row of the first query is still current, since on this path no run() has used the
        // shared query yet. A role that cannot log in only causes a warning, and still receives
        // its rights below.
        if (!query.value(0).toBool())
            *lines << QStringLiteral("Attenzione: l'utente %1 non può collegarsi (NOLOGIN).").arg(role);
    }
    QStringList tables;
    for (const QString& name : readableTables())
        tables << Schema::quoted(name);
    // Two lists on purpose: the revoke covers the bookkeeping tables too, while the SELECT grant
    // further down covers only the readable ones.
    QStringList every = tables;
    for (const QString& name : bookkeeping)
        every << Schema::quoted(name);
    // The revokes come before the grants, because in the opposite order REVOKE ALL would take away
    // the SELECT just given. Every table named must exist: one that is missing makes its whole
    // statement fail, and the set-up with it.
    const QStringList statements = {
        // Whatever an earlier set-up by hand gave, the role keeps only what the screens need.
        QStringLiteral("REVOKE ALL ON %1 FROM %2").arg(every.join(QStringLiteral(", ")), quotedRole),
        QStringLiteral("REVOKE ALL ON ALL SEQUENCES IN SCHEMA %1 FROM %2")
            .arg(Schema::quoted(currentSchema(db)), quotedRole),
        QStringLiteral("GRANT USAGE ON SCHEMA %1 TO %2").arg(Schema::quoted(currentSchema(db)), quotedRole),
        QStringLiteral("GRANT SELECT ON %1 TO %2").arg(tables.join(QStringLiteral(", ")), quotedRole),
        QStringLiteral("GRANT EXECUTE ON FUNCTION %1, %2, %3, %4, %5, %6 TO %7")
            .arg(saveFunction, rowFunction, classFunction, pinStateFunction, pinChooseFunction, pinTryFunction,
                 quotedRole),
    };
    for (const QString& statement : statements)
        if (!step.run(statement))
            return step.error();
    // A server that stalls answers within seconds, so that no PC's screen waits on it. The program sets the
    // same limits at every connection; an owner without CREATEROLE may not set them on the role.
    const QStringList limits = {
        QStringLiteral("ALTER ROLE %1 SET statement_timeout = '2500ms'").arg(quotedRole),
        QStringLiteral("ALTER ROLE %1 SET lock_timeout = '2000ms'").arg(quotedRole),
        QStringLiteral("ALTER ROLE %1 SET idle_in_transaction_session_timeout = '10s'").arg(quotedRole),
    };
    // In Postgres one failed statement aborts the whole transaction. The savepoint confines a
    // refused ALTER ROLE to the three limits, so that the functions and the grants can still be
    // committed.
    if (!step.run(QStringLiteral("SAVEPOINT limiti")))
        return step.error();
    bool limited = true;
    // The && stops sending after the first refusal, as the aborted transaction would reject the
    // rest anyway. If the second limit fails, the third is not tried, and the rollback below also
    // takes back the first: the role gets all three or none.
    for (const QString& statement : limits)
        limited = limited && step.run(statement);
    if (!step.run(limited ? QStringLiteral("RELEASE SAVEPOINT limiti")
                          : QStringLiteral("ROLLBACK TO SAVEPOINT limiti")))
        return step.error();
    if (!limited)
        *lines << QStringLiteral(
                      "I tempi massimi dell'utente %1 non si possono impostare senza CREATEROLE: il programma "
                      "li imposta da sé a ogni collegamento.")
                      .arg(role);
    // GRANT takes identifiers, not bound values, so the server writes the statement itself and
    // quotes both names with %I. Database "scuola" and role "pc" give GRANT CONNECT ON DATABASE
    // scuola TO pc. The ::text cast tells the server the type of the placeholder.
    query.prepare(QStringLiteral("SELECT format('GRANT CONNECT ON DATABASE %I TO %I', current_database(), ?::text)"));
    query.addBindValue(role);
    if (!query.exec() || !query.next())
        return query.lastError().databaseText();
    // toString() makes its copy before run() reuses the query that holds the row.
    if (!step.run(query.value(0).toString()))
        return step.error();
    *lines << QStringLiteral(
                  "L'utente %1 legge i risultati e le domande e salva solo attraverso le funzioni del "
                  "programma; non tocca «momenti», «consegne», «storia» né le domande. Scrive righe soltanto "
                  "nelle tabelle del registro di classe, «classi» e «docente».")
                  .arg(role);
    return {};
}

// Asks the server one yes-or-no question. The SQL needs one placeholder, or two when a right is
// given, in the order object, right. A failed query, no row and NULL all count as no.
bool privilege(const QSqlDatabase& db, const QString& sql, const QString& object, const QString& right = {})
{
    QSqlQuery query(db);
    query.prepare(sql);
    query.addBindValue(object);
    if (!right.isEmpty())
        query.addBindValue(right);
    return query.exec() && query.next() && query.value(0).toBool();
}

} // namespace

// Returns an empty string for a usable name. One leading letter or underscore plus up to 62 more
// characters makes 63, the longest name Postgres keeps without cutting it. Capitals are refused
// because Postgres lowers them in unquoted names, and the commands suggested to the user show the
// name without quotes. "pc_aula1" passes; "PC1", "1pc" and an empty name do not.
QString roleNameProblem(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[a-z_][a-z0-9_]{0,62}$"));
    if (!plain.match(name).hasMatch())
        return QStringLiteral("«%1» non va bene come nome di utente: usa lettere minuscole, cifre e _.").arg(name);
    return {};
}

// With no current schema the privilege function returns NULL, which reads as false, so that case
// gives the same answer as a missing right.
bool mayPrepare(const QSqlDatabase& db)
{
    QSqlQuery query(db);
    return query.exec(QStringLiteral("SELECT has_schema_privilege(current_schema(), 'CREATE')")) && query.next() &&
           query.value(0).toBool();
}

// Goes from checks that change nothing, to the tables and questions, to the functions and rights.
// The last stage has a transaction of its own, opened after fill() has returned, so its rollback
// concerns the catalogue, the functions, the role and its rights. On failure the report holds only
// the error; ok becomes true as the very last step, after the commit.
Report prepare(QSqlDatabase& db, const std::vector<QuestionBankTopic>& topics, const QString& pcRole)
{
    Report report;
    // Without a role name the server is prepared all the same, and no role is created or given
    // rights.
    if (!pcRole.isEmpty()) {
        if (QString problem = roleNameProblem(pcRole); !problem.isEmpty()) {
            report.error = problem;
            return report;
        }
        // If the PCs' role were the one connected here, grantRights() would revoke the owner's
        // rights on its own tables, and the PCs would hold the very role that owns the functions.
        QSqlQuery me(db);
        if (me.exec(QStringLiteral("SELECT current_user")) && me.next() && me.value(0).toString() == pcRole) {
            report.error =
                QStringLiteral("I PC devono collegarsi come un utente diverso dal proprietario (%1).").arg(pcRole);
            return report;
        }
    }
    // Asked before fill(), so that a user without the right gets this explanation and not the text
    // of a failed CREATE TABLE.
    if (!mayPrepare(db)) {
        report.error = QStringLiteral("L'utente con cui ti sei collegato non può creare tabelle in questo database: "
                                      "collegati come il suo proprietario.");
        return report;
    }
    if (const QString problem = DatabaseBuilder::fill(db, topics, db.databaseName()); !problem.isEmpty()) {
        report.error = QStringLiteral("Tabelle e domande: %1").arg(problem);
        return report;
    }
    report.lines << QStringLiteral("Tabelle dei risultati, «storia» e domande pronte; nessun risultato è cambiato.");
    if (!db.transaction()) {
        report.error = db.lastError().databaseText();
        return report;
    }
    // Two set-ups running together would both empty and refill the catalogue; the lock makes the
    // second wait. It belongs to the transaction, so commit or rollback releases it. The result is
    // not tested here: after a failure the transaction is aborted, and writeFunctions() stops at
    // its first question to the server.
    QSqlQuery lock(db);
    lock.exec(QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(DatabaseBuilder::serverLock));
    QString problem = writeFunctions(db);
    if (problem.isEmpty() && !pcRole.isEmpty())
        problem = grantRights(db, pcRole, &report.lines);
    // The || keeps commit() from being tried once there is a problem. The lines are dropped
    // because the rollback undoes what they tell, including a role just created.
    if (!problem.isEmpty() || !db.commit()) {
        db.rollback();
        report.lines.clear();
        report.error = problem.isEmpty() ? db.lastError().databaseText() : problem;
        return report;
    }
    // Place 0 holds the line about the tables, so this one goes right after it and before those
    // added by grantRights(). Without a role the list has one entry, and inserting at 1 appends.
    report.lines.insert(1, QStringLiteral("Funzioni velandoria_riga e velandoria_salva pronte."));
    report.ok = true;
    return report;
}

// Looks at what the connected user can do, without changing anything. The report first covers the
// rights the program needs, which alone decide ok, then the rights beyond those, which only add
// warnings. It is therefore meant to be run as the PCs' role: an owner would get a warning for
// nearly every table.
Report check(const QSqlDatabase& db)
{
    Report report;
    QSqlQuery me(db);
    if (!me.exec(QStringLiteral("SELECT current_user, (SELECT rolsuper FROM pg_roles WHERE rolname = current_user)")) ||
        !me.next()) {
        report.error = me.lastError().databaseText();
        return report;
    }
    const QString user = me.value(0).toString();
    report.lines << QStringLiteral("Utente: %1").arg(user);
    // to_regclass() returns NULL for a missing table, and an error in the second test makes exec()
    // fail, so a missing table reads as no right in both cases. quote_ident() keeps names with
    // capitals or spaces whole. The privilege test also counts rights that reach the user through
    // PUBLIC or another role, which a look at its own grants would miss.
    const QString tableRight = QStringLiteral("SELECT to_regclass(quote_ident(?)) IS NOT NULL AND "
                                              "has_table_privilege(quote_ident(?), ?)");
    const auto onTable = [&](const QString& table, const QString& right) {
        QSqlQuery query(db);
        query.prepare(tableRight);
        // The table is bound twice because the statement has a placeholder for it in each of its
        // two tests.
        query.addBindValue(table);
        query.addBindValue(table);
        query.addBindValue(right);
        return query.exec() && query.next() && query.value(0).toBool();
    };
    // to_regprocedure() needs the argument types along with the name, as in
    // velandoria_data(jsonb). A function of the same name with other arguments does not count, and
    // a missing one gives NULL, hence false.
    const QString functionRight = QStringLiteral("SELECT to_regprocedure(?) IS NOT NULL AND "
                                                 "has_function_privilege(to_regprocedure(?), 'EXECUTE')");
    const auto onFunction = [&](const QString& function) {
        QSqlQuery query(db);
        query.prepare(functionRight);
        query.addBindValue(function);
        query.addBindValue(function);
        return query.exec() && query.next() && query.value(0).toBool();
    };

    const QStringList readable = readableTables();
    // The names are collected, not just counted, so that the report can say which tables lack the
    // right.
    QStringList unreadable;
    for (const QString& table : readable)
        if (!onTable(table, QStringLiteral("SELECT")))
            unreadable << table;
    const bool reads = unreadable.isEmpty();
    report.lines << (reads ? QStringLiteral("Legge i risultati e le domande: sì.")
                           : QStringLiteral("Legge i risultati e le domande: NO (%1).").arg(unreadable.join(", ")));
    // The same six functions that grantRights() grants. velandoria_data is left out because
    // velandoria_salva calls it with the owner's rights, so the PC role needs none on it.
    const bool saves = onFunction(saveFunction) && onFunction(rowFunction) && onFunction(classFunction) &&
                       onFunction(pinStateFunction) && onFunction(pinChooseFunction) && onFunction(pinTryFunction);
    report.lines << (saves ? QStringLiteral("Salva attraverso le funzioni del programma: sì.")
                           : QStringLiteral("Salva attraverso le funzioni del programma: NO (esegui «velandoria-server "
                                            "prepara» come proprietario del database)."));
    // Rights beyond what the PCs need. A superuser passes every privilege test, so it gets this
    // line and also one for each of the rights tried below.
    QStringList more;
    if (me.value(1).toBool())
        more << QStringLiteral("è un superutente del server");
    if (privilege(db, QStringLiteral("SELECT has_schema_privilege(current_schema(), ?)"), QStringLiteral("CREATE")))
        more << QStringLiteral("può creare e cambiare tabelle e funzioni");
    // Even the readable tables are tried for writing: PCs write through the functions, so a direct
    // INSERT, UPDATE, DELETE or TRUNCATE on them is already one right too many.
    QStringList every = readable + bookkeeping;
    for (const QString& table : every)
        for (const QString& right :
             {QStringLiteral("INSERT"), QStringLiteral("UPDATE"), QStringLiteral("DELETE"), QStringLiteral("TRUNCATE")})
            if (onTable(table, right))
                more << QStringLiteral("%1 su «%2»").arg(right, table);
    // For these tables reading is too much as well, since the PCs reach what they hold only
    // through functions that run as the owner.
    for (const QString& table : bookkeeping)
        if (onTable(table, QStringLiteral("SELECT")))
            more << QStringLiteral("SELECT su «%1»").arg(table);
    for (const QString& line : more)
        report.lines << QStringLiteral("Attenzione: può fare di più di quanto servono i PC: %1.").arg(line);
    if (more.isEmpty())
        report.lines << QStringLiteral("Non può fare nient'altro: va bene per i PC degli alunni.");
    // The extra rights are left out on purpose: a user who can read and save but also do more gets
    // ok with warnings.
    report.ok = reads && saves;
    return report;
}

} // namespace ServerSetup
