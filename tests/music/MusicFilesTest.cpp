// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QCryptographicHash>
#include <QFile>
#include <QtTest>

#include <algorithm>
#include <map>
#include <vector>

#include "SmfReader.h"
#include "app/music/MusicPlayer.h"

class MusicFilesTest final : public QObject {
    Q_OBJECT

private slots:
    void builtTrack_data();
    void builtTrack();
    void theSevenDiffer();
    void notesWithinTheirInstruments_data();
    void notesWithinTheirInstruments();
    void theCycledTunesDiffer();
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

// Sounding ranges of the General MIDI instruments the soundtrack uses, programs counted from 1 as in the note
// sources: what the real instrument plays, not what the soundfont will render.
struct Range {
    int program;
    const char* instrument;
    int lowest;
    int highest;
};
constexpr Range ranges[] = {
    {1, "pianoforte", 21, 108},             // A0-C8
    {7, "clavicembalo", 29, 89},            // F1-F6
    {13, "marimba", 45, 96},                // A2-C7
    {20, "organo", 24, 96},                 // C1 (pedal 16')-C7
    {25, "chitarra classica", 40, 83},      // E2-B5
    {33, "contrabbasso pizzicato", 28, 67}, // E1-G4
    {36, "basso fretless", 28, 67},         // E1-G4
    {41, "violino", 55, 100},               // G3-E7
    {43, "violoncello", 36, 81},            // C2-A5
    {44, "contrabbasso", 28, 67},           // E1-G4
    {47, "arpa", 23, 104},                  // B0-G#7
    {49, "archi", 28, 100},                 // the basses' E1 to the violins' E7
    {57, "tromba", 54, 84},                 // F#3-C6
    {58, "trombone", 40, 77},               // E2-F5
    {59, "tuba", 26, 65},                   // D1-F4
    {61, "corno", 35, 77},                  // B1-F5
    {69, "oboe", 58, 91},                   // Bb3-G6
    {71, "fagotto", 34, 75},                // Bb1-Eb5
    {72, "clarinetto", 50, 91},             // D3-G6 (sounding, in B flat)
    {74, "flauto", 60, 96},                 // C4-C7
    {75, "flauto dolce", 60, 98},           // tenor C4 to soprano D7
    {76, "flauto di Pan", 57, 96},          // A3-C7
    {90, "pad", 21, 108},                   // an electronic sound: the keyboard
};

bool isPercussion(const SmfReader::Track& t)
{
    return !t.events.empty() && t.events.front().channel == 9;
}

// The tune a listener follows: the highest note at each onset of the voice that lies highest on average.
std::vector<int> tuneOf(const SmfReader& smf, size_t length)
{
    const SmfReader::Track* top = nullptr;
    double topMean = -1;
    for (const SmfReader::Track& t : smf.tracks) {
        if (t.notes == 0 || isPercussion(t))
            continue;
        double sum = 0;
        for (const SmfReader::ChannelEvent& e : t.events)
            sum += (e.status == 0x90 && e.data2 > 0) ? e.data1 : 0;
        if (sum / t.notes > topMean) {
            topMean = sum / t.notes;
            top = &t;
        }
    }
    std::map<int, int> highest; // tick -> key
    if (top) {
        for (const SmfReader::ChannelEvent& e : top->events) {
            if (e.status == 0x90 && e.data2 > 0)
                highest[e.tick] = std::max(highest[e.tick], e.data1);
        }
    }
    std::vector<int> intervals;
    int previous = -1;
    for (const auto& [tick, key] : highest) {
        if (previous >= 0 && intervals.size() < length)
            intervals.push_back(key - previous);
        previous = key;
    }
    return intervals;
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

void MusicFilesTest::notesWithinTheirInstruments_data()
{
    builtTrack_data();
}

void MusicFilesTest::notesWithinTheirInstruments()
{
    QFETCH(int, track);
    const SmfReader smf = SmfReader::read(readTrack(track));
    QVERIFY2(smf.ok(), qPrintable(smf.error));
    for (const SmfReader::Track& t : smf.tracks) {
        if (t.notes == 0 || isPercussion(t))
            continue;
        const int program = *t.programs.begin() + 1;
        const auto* range =
            std::find_if(std::begin(ranges), std::end(ranges), [&](const Range& r) { return r.program == program; });
        QVERIFY2(range != std::end(ranges),
                 qPrintable(QStringLiteral("%1: no range for program %2").arg(t.name).arg(program)));
        for (const SmfReader::ChannelEvent& e : t.events) {
            if (e.status == 0x90 && e.data2 > 0 && (e.data1 < range->lowest || e.data1 > range->highest))
                QFAIL(qPrintable(QStringLiteral("%1 (%2): key %3 at tick %4 lies outside %5-%6")
                                     .arg(t.name, QLatin1String(range->instrument))
                                     .arg(e.data1)
                                     .arg(e.tick)
                                     .arg(range->lowest)
                                     .arg(range->highest)));
        }
    }
}

// The cycle plays tracks 1 to 6 one after the other: no two may open with the same tune, at any pitch or speed.
// Track 7 shares its score with track 6 on purpose and is heard only on the time line.
void MusicFilesTest::theCycledTunesDiffer()
{
    std::map<std::vector<int>, int> tunes;
    for (int track = 1; track <= 6; ++track) {
        const std::vector<int> tune = tuneOf(SmfReader::read(readTrack(track)), 24);
        QCOMPARE(tune.size(), size_t(24));
        const auto [at, added] = tunes.emplace(tune, track);
        QVERIFY2(added, qPrintable(QStringLiteral("%1 opens like %2")
                                       .arg(MusicPlayer::trackFile(track), MusicPlayer::trackFile(at->second))));
    }
}

QTEST_GUILESS_MAIN(MusicFilesTest)
#include "MusicFilesTest.moc"
