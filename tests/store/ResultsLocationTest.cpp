// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "store/ResultsLocation.h"

// The one setting that sends the results to the school's server: what it may hold, and where it is read.
class ResultsLocationTest final : public QObject {
    Q_OBJECT

private slots:
    void addressIsReadOrRefused_data();
    void addressIsReadOrRefused();
    void settingComesFromEnvironmentThenUserThenSystem_data();
    void settingComesFromEnvironmentThenUserThenSystem();
};

void ResultsLocationTest::addressIsReadOrRefused_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("problem"); // part of the message; empty when the address is used
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("option"); // one of the options passed to libpq
    QTest::newRow("nothing: the file") << ""
                                       << ""
                                       << "/scuola/velandoria.db"
                                       << "";
    QTest::newRow("blanks only: the file") << "   "
                                           << ""
                                           << "/scuola/velandoria.db"
                                           << "";
    QTest::newRow("full address") << "postgresql://maestra@server.scuola:5433/velandoria"
                                  << ""
                                  << "postgresql://maestra@server.scuola:5433/velandoria"
                                  << "connect_timeout=3";
    QTest::newRow("short scheme, default port") << "postgres://maestra@server/velandoria"
                                                << ""
                                                << "postgresql://maestra@server/velandoria"
                                                << "keepalives=1";
    QTest::newRow("the technician's own timeout wins") << "postgresql://m@s/v?connect_timeout=10&sslmode=require"
                                                       << ""
                                                       << "postgresql://m@s/v"
                                                       << "connect_timeout=10";
    QTest::newRow("a password in the address") << "postgresql://maestra:segreto@server/velandoria"
                                               << "password"
                                               << ""
                                               << "";
    QTest::newRow("a password as an option") << "postgresql://maestra@server/velandoria?password=segreto"
                                             << "password"
                                             << ""
                                             << "";
    QTest::newRow("no database") << "postgresql://maestra@server"
                                 << "quale database"
                                 << ""
                                 << "";
    QTest::newRow("another kind of address") << "mysql://maestra@server/velandoria"
                                             << "postgresql://"
                                             << ""
                                             << "";
    QTest::newRow("a plain name") << "server.scuola"
                                  << "postgresql://"
                                  << ""
                                  << "";
    QTest::newRow("an unknown option") << "postgresql://m@s/v?host=altro"
                                       << "«host»"
                                       << ""
                                       << "";
    QTest::newRow("an option that would add another") << "postgresql://m@s/v?sslmode=require%20password%3Dx"
                                                      << "valore non valido"
                                                      << ""
                                                      << "";
}

void ResultsLocationTest::addressIsReadOrRefused()
{
    QFETCH(QString, setting);
    QFETCH(QString, problem);
    QFETCH(QString, shown);
    QFETCH(QString, option);
    const ResultsLocation location = ResultsLocation::choose(setting, "/scuola/velandoria.db", "/home/alunno/dati");
    if (!problem.isEmpty()) {
        QVERIFY2(location.problem.contains(problem), qPrintable(location.problem));
        QVERIFY(!location.problem.contains("segreto"));
        return;
    }
    QVERIFY2(location.problem.isEmpty(), qPrintable(location.problem));
    QCOMPARE(location.shown(), shown);
    if (option.isEmpty()) {
        QVERIFY(!location.onServer());
        QCOMPARE(location.file, QStringLiteral("/scuola/velandoria.db"));
        return;
    }
    QVERIFY(location.onServer());
    QCOMPARE(location.file, QStringLiteral("/home/alunno/dati/") + ResultsLocation::outboxFileName);
    QVERIFY2(location.options.contains(option), qPrintable(location.options.join(' ')));
    QCOMPARE(location.options.filter(option.section('=', 0, 0) + '=').size(), 1);
}

void ResultsLocationTest::settingComesFromEnvironmentThenUserThenSystem_data()
{
    QTest::addColumn<QString>("environment"); // "-": not set
    QTest::addColumn<QString>("user");        // "-": no such key in the user's file
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("read");
    QTest::newRow("only the system's file") << "-"
                                            << "-"
                                            << "postgresql://a@s/v"
                                            << "postgresql://a@s/v";
    QTest::newRow("the user's file over the system's") << "-"
                                                       << "postgresql://b@s/v"
                                                       << "postgresql://a@s/v"
                                                       << "postgresql://b@s/v";
    QTest::newRow("an empty user's key: this PC's file") << "-"
                                                         << ""
                                                         << "postgresql://a@s/v"
                                                         << "";
    QTest::newRow("the environment over both") << "postgresql://c@s/v"
                                               << "postgresql://b@s/v"
                                               << "postgresql://a@s/v"
                                               << "postgresql://c@s/v";
    QTest::newRow("nothing anywhere") << "-"
                                      << "-"
                                      << "-"
                                      << "";
    QTest::newRow("a comma in the address") << "-"
                                            << "-"
                                            << "postgresql://a@s/v?sslmode=require,x"
                                            << "postgresql://a@s/v?sslmode=require,x";
}

void ResultsLocationTest::settingComesFromEnvironmentThenUserThenSystem()
{
    QFETCH(QString, environment);
    QFETCH(QString, user);
    QFETCH(QString, system);
    QFETCH(QString, read);
    QTemporaryDir userFolder, systemFolder;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, userFolder.path());
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, systemFolder.path());
    const auto write = [](const QString& folder, const QString& value) {
        if (value == "-")
            return;
        QFile file(folder + "/velandoria/velandoria.conf");
        QDir().mkpath(folder + "/velandoria");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[General]\nrisultati=" + value.toUtf8() + "\n");
    };
    write(userFolder.path(), user);
    write(systemFolder.path(), system);
    if (environment == "-")
        qunsetenv("VELANDORIA_RISULTATI");
    else
        qputenv("VELANDORIA_RISULTATI", environment.toUtf8());
    QCOMPARE(ResultsLocation::readSetting(), read);
    qunsetenv("VELANDORIA_RISULTATI");
}

QTEST_GUILESS_MAIN(ResultsLocationTest)
#include "ResultsLocationTest.moc"
