// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QTest>

#include "../store/StoreFixture.h"
#include "session/ResultsSession.h"
#include "store/ResultsStore.h"

namespace {

// Checks that what a pupil earns ends in that pupil's row of the results tables, by driving a real
// session and store over a results file built for the case and reading the tables back with SQL.
// Results take two paths: save writes at once, while earn, hold and storePending keep a result
// until it is time to store it. Every case builds its own Fixture, so rows and messages do not
// carry over from one to the next. The slots ending in _data supply the rows for the slot named
// like them.
const QString anna = QStringLiteral("ROSSI ANNA");
const QString yara = QStringLiteral("YPSILON YARA");
const QDateTime morning(QDate(2026, 12, 21), QTime(9, 5));

// A fresh results file, open, with the pupil's messages collected.
struct Fixture {
    // Members are built in this order and destroyed in reverse. The session is built from the
    // store, so store must stay above it.
    StoreFixture files;
    ResultsStore store{QStringLiteral("results-session-test")};
    ResultsSession session{store};
    QStringList messages;

    Fixture()
    {
        files.build();
        store.open(files.path);
        // The lambda keeps this, so a Fixture must stay where it was built: a copy would still
        // report into the first one's messages.
        store.setFailureReporter([this](const QString& m) { messages << m; });
    }

    // The arguments become part of the SQL text, so they must be plain names without quotes. The
    // three-argument arg fills all places in one pass, so a % inside a value is not expanded
    // again.
    QVariant stored(const QString& table, const QString& field, const QString& pupil) const
    {
        return files.scalar(QStringLiteral("SELECT \"%1\" FROM %2 WHERE nome = '%3'").arg(field, table, pupil));
    }
    int rows(const QString& table) const
    {
        return files.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt();
    }
    // The concepts totals as the concepts screen hands them over: found, and when.
    std::optional<PendingResult> concepts(int found, const QDateTime& when) const
    {
        // Earning alone holds nothing: the caller passes the result to hold.
        return session.earn(Schema::ResultsTable::Concetti,
                            {{QStringLiteral("concettigiusti"), found}, {QStringLiteral("data"), when}});
    }
};

} // namespace

class ResultsSessionTest final : public QObject {
    Q_OBJECT

private slots:
    void savesIntoThePupilsRow_data();
    void savesIntoThePupilsRow();
    void heldResultsStayWithWhoEarnedThem_data();
    void heldResultsStayWithWhoEarnedThem();
    void onlyWhatIsNewIsWritten();
    void aFailedStoreKeepsTheResultHeld();
    void identificationMakesTheRowOnce();
    void invisibleCharactersAreRefusedByTheStore_data();
    void invisibleCharactersAreRefusedByTheStore();
};

void ResultsSessionTest::savesIntoThePupilsRow_data()
{
    QTest::addColumn<QString>("pupil");
    QTest::addColumn<QList<int>>("points"); // one save each, in turn
    QTest::addColumn<int>("rows");
    QTest::addColumn<QVariant>("stored");

    // With nobody identified the save still has to return true, yet no row may appear; the empty
    // QVariant stands for that missing row.
    QTest::newRow("nobody identified") << ResultsSession::nobody << QList<int>{7} << 0 << QVariant();
    QTest::newRow("the first save makes the row") << anna << QList<int>{7} << 1 << QVariant(7);
    // Saves 7, then 3: the row must hold 3, not 10, and the count must stay at 1.
    QTest::newRow("a later check replaces the result in the same row") << anna << QList<int>{7, 3} << 1 << QVariant(3);
}

void ResultsSessionTest::savesIntoThePupilsRow()
{
    QFETCH(QString, pupil);
    QFETCH(QList<int>, points);
    QFETCH(int, rows);
    QFETCH(QVariant, stored);
    Fixture f;
    // No table is named, so making the row is left to the first save.
    f.session.identify(pupil, std::nullopt);
    for (int p : points)
        QVERIFY(f.session.save(Schema::ResultsTable::Osserva, {{QStringLiteral("labvelandoria"), p}}));

    QCOMPARE(f.rows(QStringLiteral("osserva")), rows);
    const QVariant value = f.stored(QStringLiteral("osserva"), QStringLiteral("labvelandoria"), pupil);
    // Validity is compared first because toInt turns a missing value into 0, which would pass for
    // a stored 0.
    QCOMPARE(value.isValid(), stored.isValid());
    if (stored.isValid())
        QCOMPARE(value.toInt(), stored.toInt());
}

void ResultsSessionTest::heldResultsStayWithWhoEarnedThem_data()
{
    // What happens between the pupil at work earning 2 concepts and the results being stored.
    QTest::addColumn<QStringList>("between");
    QTest::newRow("nothing") << QStringList{};
    QTest::newRow("the archive shows another pupil") << QStringList{"show"};
    QTest::newRow("another pupil, then TORNA") << QStringList{"show", "back"};
    QTest::newRow("two other pupils") << QStringList{"show", "show other"};
}

void ResultsSessionTest::heldResultsStayWithWhoEarnedThem()
{
    QFETCH(QStringList, between);
    Fixture f;
    // Naming the table makes ANNA's row now, so the count of 1 at the end shows that no pupil
    // merely shown got one.
    QVERIFY(f.session.identify(anna, Schema::ResultsTable::Concetti));
    f.session.hold(f.concepts(2, morning));
    for (const QString& step : between) {
        if (step == QLatin1String("show"))
            f.session.showPupil(yara);
        else if (step == QLatin1String("show other"))
            f.session.showPupil(QStringLiteral("VERDI LUCA"));
        else
            f.session.showPupilAtWork();
    }
    QVERIFY(f.session.storePending());
    QCOMPARE(f.stored(QStringLiteral("concetti"), QStringLiteral("concettigiusti"), anna).toInt(), 2);
    QCOMPARE(f.rows(QStringLiteral("concetti")), 1);
    QVERIFY(f.messages.isEmpty());
}

void ResultsSessionTest::onlyWhatIsNewIsWritten()
{
    Fixture f;
    f.session.identify(anna, std::nullopt);
    // Reads the stored time afresh at each call. It is the witness of a write: the totals alone
    // could not show that the same 2 had been written again.
    const auto date = [&f] { return f.stored(QStringLiteral("concetti"), QStringLiteral("data"), anna).toString(); };

    f.session.hold(f.concepts(2, morning));
    QVERIFY(f.session.storePending());
    QCOMPARE(date(), ResultsStore::timestamp(morning));
    QVERIFY(!f.session.hasPending());

    // Leaving again, or the same totals handed over later (another text drawn), is no news.
    QVERIFY(f.session.storePending());
    // Same total, but at 9:15 instead of 9:05. The time alone must not count as news, so the row
    // keeps 9:05.
    f.session.hold(f.concepts(2, morning.addSecs(600)));
    QVERIFY(!f.session.hasPending());
    QVERIFY(f.session.storePending());
    QCOMPARE(date(), ResultsStore::timestamp(morning));

    // Held twice before leaving: one write, the later one.
    f.session.hold(f.concepts(3, morning.addSecs(900)));
    // The 4 of 9:21 replaces the 3 of 9:20 while both are unsaved.
    f.session.hold(f.concepts(4, morning.addSecs(960)));
    QVERIFY(f.session.storePending());
    QCOMPARE(f.stored(QStringLiteral("concetti"), QStringLiteral("concettigiusti"), anna).toInt(), 4);
    QCOMPARE(date(), ResultsStore::timestamp(morning.addSecs(960)));
}

void ResultsSessionTest::aFailedStoreKeepsTheResultHeld()
{
    Fixture f;
    f.session.identify(anna, std::nullopt);
    f.session.hold(f.concepts(2, morning));
    f.store.close();
    QVERIFY(!f.session.storePending());
    QCOMPARE(f.messages.size(), 1);
    QVERIFY(f.session.hasPending());
    // Nothing is held again after reopening, so the 2 found below can come only from the result
    // kept through the failure.
    QVERIFY(f.store.open(f.files.path).ok);
    QVERIFY(f.session.storePending());
    QCOMPARE(f.stored(QStringLiteral("concetti"), QStringLiteral("concettigiusti"), anna).toInt(), 2);
}

void ResultsSessionTest::identificationMakesTheRowOnce()
{
    Fixture f;
    QVERIFY(f.session.identify(anna, Schema::ResultsTable::Tabelle));
    QCOMPARE(f.rows(QStringLiteral("tabelle")), 1);
    QCOMPARE(f.session.pupilAtWork(), anna);
    QVERIFY(f.session.isIdentified());
    // A row the store cannot make leaves the pupil at work as they were.
    QVERIFY(!f.session.identify(QStringLiteral("ROSSI\u200B ANNA"), Schema::ResultsTable::Tabelle));
    QCOMPARE(f.session.pupilAtWork(), anna);
    // Still 1: the refused name added no row beside ANNA's.
    QCOMPARE(f.rows(QStringLiteral("tabelle")), 1);
}

void ResultsSessionTest::invisibleCharactersAreRefusedByTheStore_data()
{
    QTest::addColumn<QString>("nome");
    QTest::newRow("zero-width space") << QString("ROSSI\u200B MARIO");
    QTest::newRow("right-to-left mark") << QString("ROSSI MARIO\u200F");
    QTest::newRow("right-to-left override") << QString("\u202EROSSI MARIO");
    QTest::newRow("tab") << QString("ROSSI\tMARIO");
    QTest::newRow("line break") << QString("ROSSI\nMARIO");
    QTest::newRow("bell") << QString("ROSSI\aMARIO");
    QTest::newRow("no-break space") << QString("ROSSI\u00A0MARIO");
}

// Calls the store directly, without a session, so the refusal must be the store's own. Saving is
// tried as well as creating, since a save can make a missing row; both must fail, leaving no row
// and one message apiece, hence 2.
void ResultsSessionTest::invisibleCharactersAreRefusedByTheStore()
{
    QFETCH(QString, nome);
    Fixture f;
    QVERIFY(!f.store.findOrCreate(Schema::ResultsTable::Osserva, nome));
    QVERIFY(!f.store.save({Schema::ResultsTable::Osserva, nome}, {{QStringLiteral("labvelandoria"), 5}}));
    QCOMPARE(f.rows(QStringLiteral("osserva")), 0);
    QCOMPARE(f.messages.size(), 2);
}

QTEST_GUILESS_MAIN(ResultsSessionTest)
#include "ResultsSessionTest.moc"
