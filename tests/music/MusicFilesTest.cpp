// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QCryptographicHash>
#include <QFile>
#include <QtTest>

#include "SmfReader.h"
#include "app/music/MusicPlayer.h"

class MusicFilesTest final : public QObject {
    Q_OBJECT

private slots:
    void builtTrack_data();
    void builtTrack();
    void theSevenDiffer();
};

namespace {

QByteArray readTrack(int track)
{
    QFile file(qEnvironmentVariable("VELANDORIA_DATA_DIR") + u'/' + MusicPlayer::trackFile(track).section(u'/', 1));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Programs of the tracks that play notes, percussion left out.
std::multiset<int> instruments(const SmfReader& smf)
{
    std::multiset<int> programs;
    for (const SmfReader::Track& t : smf.tracks) {
        const bool percussion = !t.events.empty() && t.events.front().channel == 9;
        if (t.notes > 0 && !percussion)
            programs.insert(t.programs.begin(), t.programs.end());
    }
    return programs;
}

} // namespace

void MusicFilesTest::builtTrack_data()
{
    QTest::addColumn<int>("track");
    for (int track = 1; track <= 7; ++track)
        QTest::newRow(qPrintable(MusicPlayer::trackFile(track))) << track;
}

void MusicFilesTest::builtTrack()
{
    QFETCH(int, track);
    const QByteArray data = readTrack(track);
    QVERIFY2(!data.isEmpty(), "the build writes the file into PerVeland");
    const SmfReader smf = SmfReader::read(data);
    QVERIFY2(smf.ok(), qPrintable(smf.error));
    QCOMPARE(smf.format, 1);
    QVERIFY(smf.division > 0);
    QVERIFY2(smf.seconds() >= 60.0, qPrintable(QString::number(smf.seconds())));
    QCOMPARE(smf.tracks.front().notes, 0); // the conductor track
    int voices = 0;
    for (const SmfReader::Track& t : smf.tracks) {
        voices += t.notes > 0;
        if (t.notes > 0)
            QVERIFY2(t.programs.size() == 1, qPrintable(t.name)); // every voice names its instrument
    }
    QVERIFY2(voices >= 2, "melody and accompaniment");
}

void MusicFilesTest::theSevenDiffer()
{
    QSet<QByteArray> hashes;
    QList<std::multiset<int>> ensembles;
    for (int track = 1; track <= 7; ++track) {
        const QByteArray data = readTrack(track);
        hashes.insert(QCryptographicHash::hash(data, QCryptographicHash::Sha256));
        const std::multiset<int> ensemble = instruments(SmfReader::read(data));
        QVERIFY2(!ensembles.contains(ensemble), qPrintable(MusicPlayer::trackFile(track)));
        ensembles.append(ensemble);
    }
    QCOMPARE(hashes.size(), 7);
}

QTEST_GUILESS_MAIN(MusicFilesTest)
#include "MusicFilesTest.moc"
