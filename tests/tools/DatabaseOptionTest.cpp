// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QProcess>
#include <QtTest>

// `--database` names the results file of the program and of the teacher's tools: an empty value or a folder
// that does not exist is an error with a message, and nothing is made anywhere.
class DatabaseOptionTest final : public QObject {
    Q_OBJECT

private slots:
    void badValueIsRefused_data();
    void badValueIsRefused();
};

namespace {

QStringList everything(const QString& folder)
{
    QStringList found;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next();
    found.sort();
    return found;
}

} // namespace

void DatabaseOptionTest::badValueIsRefused_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("otherArguments");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");
    const struct {
        const char* name;
        QString command;
        QStringList otherArguments;
    } commands[] = {{"velandoria", QStringLiteral(PROGRAM), {}},
                    {"velandoria-esporta", QStringLiteral(EXPORT_TOOL), {}},
                    {"velandoria-importa", QStringLiteral(IMPORT_TOOL), {QStringLiteral("vecchio.mdb")}}};
    for (const auto& c : commands) {
        QTest::addRow("%s, empty", c.name) << c.command << c.otherArguments << ""
                                           << "manca il nome del file";
        QTest::addRow("%s, missing folder", c.name) << c.command << c.otherArguments << "mancante/velandoria.db"
                                                    << "mancante, in cui --database";
    }
}

void DatabaseOptionTest::badValueIsRefused()
{
    QFETCH(QString, command);
    QFETCH(QStringList, otherArguments);
    QFETCH(QString, value);
    QFETCH(QString, message);
    QTemporaryDir home;
    QTemporaryDir working;
    QProcess process;
    process.setWorkingDirectory(working.path());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.remove(QStringLiteral("XDG_DATA_HOME"));
    environment.remove(QStringLiteral("VELANDORIA_RISULTATI"));
    process.setProcessEnvironment(environment);
    process.start(command, QStringList{QStringLiteral("--database"), value} + otherArguments);
    QVERIFY(process.waitForStarted());

    // The program also shows the message in a box and waits for OK; the tools end at once.
    QByteArray errors;
    while (!QString::fromUtf8(errors).contains(message) && process.waitForReadyRead(20000))
        errors += process.readAllStandardError();
    errors += process.readAllStandardError();
    const bool program = command == QLatin1String(PROGRAM);
    if (program)
        process.kill();
    QVERIFY(process.state() == QProcess::NotRunning || process.waitForFinished(20000));
    if (!program)
        QCOMPARE(process.exitCode(), 2);
    QVERIFY2(QString::fromUtf8(errors).contains(message), errors.constData());
    QCOMPARE(everything(working.path()), QStringList());
    QCOMPARE(everything(home.path()), QStringList());
}

QTEST_GUILESS_MAIN(DatabaseOptionTest)
#include "DatabaseOptionTest.moc"
