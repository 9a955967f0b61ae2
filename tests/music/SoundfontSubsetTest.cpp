// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/music/FluidSynthOutput.h"
#include "app/music/MusicPlayer.h"
#include "app/music/SoundfontSubset.h"

namespace {

// Plays each music track through FluidSynth twice, once from the installed soundfont and once from
// a version cut to the programs of that piece, and demands the same samples from both. The setup
// slot stores the soundfont path in m_soundfont, which the comparison reads, so it has to run
// first. The data slot makes one row per track file; for each row the test writes the cut into
// m_dir and hands both files to render. A last test expects no cut from a text file's path or from
// a soundfont path that was never created.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The first seconds of a piece as FluidSynth plays it from a soundfont file, samples interleaved.
std::vector<float> render(const QString& soundfont, const QByteArray& piece, int seconds)
{
    fluid_settings_t* settings = new_fluid_settings();
    // Samples are then loaded for the presets in use, not for the whole soundfont at once.
    fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
    fluid_synth_t* synth = new_fluid_synth(settings);
    std::vector<float> samples;
    // A soundfont that fails to load leaves the result empty. The caller has to check for that,
    // because two empty renderings would compare equal.
    if (fluid_synth_sfload(synth, soundfont.toLocal8Bit().constData(), 1) != FLUID_FAILED) {
        fluid_player_t* player = new_fluid_player(synth);
        fluid_player_add_mem(player, piece.constData(), size_t(piece.size()));
        fluid_player_play(player);
        samples.resize(size_t(seconds) * 44100 * 2);
        // Both channels share one buffer: left starts at index 0, right at index 1, each advancing
        // by 2. Twelve seconds make 529,200 frames, or 1,058,400 floats.
        fluid_synth_write_float(synth, int(samples.size() / 2), samples.data(), 0, 2, samples.data(), 1, 2);
        delete_fluid_player(player);
    }
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    return samples;
}

void silentLog(int, const char*, void*) {}

} // namespace

// The soundfont cut to the presets of the pieces sounds exactly as the whole one does.
class SoundfontSubsetTest final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cutSoundsAsTheWhole_data();
    void cutSoundsAsTheWhole();
    void notASoundfontIsNotCut();

private:
    QString m_soundfont;
    QTemporaryDir m_dir;
};

void SoundfontSubsetTest::initTestCase()
{
    for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
        fluid_set_log_function(level, silentLog, nullptr);
    m_soundfont = FluidSynthOutput::pickSoundfont(FluidSynthOutput::standardSoundfonts());
    QVERIFY2(!m_soundfont.isEmpty(), "no General MIDI soundfont (package timgm6mb-soundfont)");
}

void SoundfontSubsetTest::cutSoundsAsTheWhole_data()
{
    QTest::addColumn<QString>("piece");
    // Track numbers start at 1 and the first empty name ends the list, so a gap in the numbering
    // would hide the later tracks.
    for (int track = 1; !MusicPlayer::trackFile(track).isEmpty(); ++track)
        QTest::newRow(qPrintable(MusicPlayer::trackFile(track))) << MusicPlayer::trackFile(track);
}

void SoundfontSubsetTest::cutSoundsAsTheWhole()
{
    QFETCH(QString, piece);
    const QByteArray midi = contents(piece);
    QVERIFY(!midi.isEmpty());
    const std::optional<SoundfontSubset> subset = SoundfontSubset::cut(m_soundfont, SoundfontSubset::programsOf(midi));
    QVERIFY(subset);
    QFile source(m_soundfont);
    QVERIFY(source.open(QIODevice::ReadOnly));
    QByteArray cut(subset->size(), '\0');
    QVERIFY(subset->read(0, cut.data(), cut.size(), source));
    QVERIFY2(cut.size() - source.size() < 0, "the cut soundfont is no smaller");
    const QString cutPath = m_dir.filePath(QStringLiteral("cut.sf2"));
    QFile written(cutPath);
    QVERIFY(written.open(QIODevice::WriteOnly) && written.write(cut) == cut.size());
    // Closing flushes the buffered bytes, which FluidSynth needs because it opens the file by its
    // path.
    written.close();

    const std::vector<float> whole = render(m_soundfont, midi, 12);
    const std::vector<float> fromCut = render(cutPath, midi, 12);
    QVERIFY(!whole.empty());
    // Without an audible sample, silence compared with silence would pass.
    QVERIFY(std::any_of(whole.begin(), whole.end(), [](float sample) { return std::abs(sample) > 0.01F; }));
    QVERIFY(fromCut == whole);
}

void SoundfontSubsetTest::notASoundfontIsNotCut()
{
    QVERIFY(!SoundfontSubset::cut(QStringLiteral("PerVeland/testi/era1.txt"), {}));
    QVERIFY(!SoundfontSubset::cut(m_dir.filePath(QStringLiteral("non-esiste.sf2")), {}));
}

QTEST_APPLESS_MAIN(SoundfontSubsetTest)
#include "SoundfontSubsetTest.moc"
