// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QProcess>
#include <QtTest>

#include "../store/StoreFixture.h"
#include "register/TeacherPin.h"

// Runs the PIN-reset program as a separate process against throwaway databases and judges it by
// exit code, error output and what is left on disk. One case checks that the PIN goes and the
// pupils' results stay, the other that a wrong path is reported and leaves no new file behind.
class ResetPinToolTest final : public QObject {
    Q_OBJECT

private slots:
    void forgetsOnlyThePin();
    void aMissingFileIsNotCreated();

private:
    static int run(const QStringList& arguments, QByteArray* errors = nullptr)
    {
        QProcess tool;
        tool.start(QStringLiteral(RESET_PIN_TOOL), arguments);
        // A tool that fails to start or runs past 30 seconds gives -1, which matches neither
        // expected exit code, and leaves errors untouched.
        if (!tool.waitForFinished(30000))
            return -1;
        if (errors)
            *errors = tool.readAllStandardError();
        return tool.exitCode();
    }
};

void ResetPinToolTest::forgetsOnlyThePin()
{
    StoreFixture files;
    QVERIFY(files.build());
    QVERIFY(files.exec(QStringLiteral("INSERT INTO questionari (nome, australopiteco) VALUES ('ROSSI ANNA', 8)")));
    files.withConnection(QStringLiteral("pin"),
                         [](QSqlDatabase& db) { QCOMPARE(TeacherPin::choose(db, QStringLiteral("2468")), QString()); });
    // The 1 here makes the later 0 meaningful: the row was there until the tool ran.
    QCOMPARE(files.scalar(QStringLiteral("SELECT count(*) FROM docente")).toInt(), 1);
    QByteArray errors;
    QCOMPARE(run({QStringLiteral("--database"), files.path}, &errors), 0);
    QCOMPARE(errors, QByteArray());
    QCOMPARE(files.scalar(QStringLiteral("SELECT count(*) FROM docente")).toInt(), 0);
    QCOMPARE(files.scalar(QStringLiteral("SELECT australopiteco FROM questionari")).toInt(), 8);
}

void ResetPinToolTest::aMissingFileIsNotCreated()
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("nessuno.db"));
    QByteArray errors;
    QCOMPARE(run({QStringLiteral("--database"), missing}, &errors), 1);
    QVERIFY2(errors.contains("non trovo"), errors.constData());
    QVERIFY(!QFile::exists(missing));
}

QTEST_GUILESS_MAIN(ResetPinToolTest)
#include "ResetPinToolTest.moc"
