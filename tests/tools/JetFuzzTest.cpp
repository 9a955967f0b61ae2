// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QtTest>

#include "IsolatedJetFile.h"
#include "JetMutation.h"

// Hundreds of damaged copies of the two real Jet files: each one is read, or refused as unreadable, within
// the reader's limits; none stops the importer, none leaves it waiting.
class JetFuzzTest final : public QObject {
    Q_OBJECT

private slots:
    void everyMutationEnds_data();
    void everyMutationEnds();
};

void JetFuzzTest::everyMutationEnds_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("Monitor.mdb, Jet 4") << "Monitor.mdb";
    QTest::newRow("testodbc.mdb, Jet 3") << "testodbc.mdb";
}

void JetFuzzTest::everyMutationEnds()
{
    QFETCH(QString, file);
    const QString original = QStringLiteral(JET_FILES "/") + file;
    if (!QFileInfo::exists(original))
        QSKIP("the Jet files could not be fetched from Debian's packages");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mutato.mdb"));
    constexpr int mutations = 160;
    int read = 0;
    QStringList reasons;
    for (quint32 seed = 1; seed <= mutations; ++seed) {
        // From a single byte to a few hundred.
        const QByteArray bytes = mutatedJetFile(original, seed, 1 + int(seed * 37 % 300));
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(bytes) == bytes.size());
        out.close();
        QString error;
        const std::unique_ptr<IsolatedJetFile> jet =
            IsolatedJetFile::read(path, &error, QStringLiteral(IMPORT_TOOL), {2000, qint64(256) << 20, 64 << 10});
        if (jet) {
            ++read;
            // What was read can be asked for table by table without another look at the file.
            for (const QString& name : jet->tableNames())
                jet->readTable(name, &error);
        } else {
            QVERIFY2(error.contains(QStringLiteral("mutato.mdb")), qPrintable(error));
            reasons << error.section(QStringLiteral(": "), 1);
        }
    }
    reasons.removeDuplicates();
    qInfo("%d of %d mutations read; refusals: %s", read, mutations, qPrintable(reasons.join(QStringLiteral(" | "))));
}

QTEST_GUILESS_MAIN(JetFuzzTest)
#include "JetFuzzTest.moc"
