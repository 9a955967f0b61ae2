// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <fluidsynth.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>

#include "ScoreCompiler.h"
#include "SmfWriter.h"
#include "app/SharedState.h"
#include "app/music/FluidSynthOutput.h"
#include "app/music/MusicPlayer.h"

namespace {

// Everything written on file descriptor 2 between construction and text().
class StderrCapture final {
public:
    StderrCapture()
    {
        m_file.open();
        std::fflush(stderr);
        m_saved = dup(2);
        dup2(m_file.handle(), 2);
    }
    ~StderrCapture() { restore(); }
    QByteArray text()
    {
        restore();
        m_file.seek(0);
        return m_file.readAll();
    }

private:
    void restore()
    {
        if (m_saved < 0)
            return;
        std::fflush(stderr);
        dup2(m_saved, 2);
        ::close(m_saved);
        m_saved = -1;
    }
    QTemporaryFile m_file;
    int m_saved = -1;
};

struct Level {
    double seconds = 0;
    double peak = 0;
    double rms = 0;
};

// 16-bit PCM WAV, as FluidSynth writes it by default.
Level measureWav(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray d = file.readAll();
    int channels = 0;
    int rate = 0;
    for (qsizetype at = 12; at + 8 <= d.size();) {
        const QByteArray id = d.mid(at, 4);
        const qsizetype length = qFromLittleEndian<quint32>(d.constData() + at + 4);
        if (id == "fmt ") {
            channels = qFromLittleEndian<quint16>(d.constData() + at + 10);
            rate = int(qFromLittleEndian<quint32>(d.constData() + at + 12));
        } else if (id == "data" && channels > 0) {
            const qsizetype samples = std::min(length, d.size() - at - 8) / 2;
            const auto* pcm = reinterpret_cast<const qint16*>(d.constData() + at + 8);
            Level level;
            double sum = 0;
            for (qsizetype i = 0; i < samples; ++i) {
                const double v = qFromLittleEndian(pcm[i]) / 32768.0;
                level.peak = std::max(level.peak, std::abs(v));
                sum += v * v;
            }
            level.seconds = double(samples) / channels / rate;
            level.rms = samples ? std::sqrt(sum / samples) : 0;
            return level;
        }
        at += 8 + length + (length & 1);
    }
    return {};
}

// Faster than real time, through FluidSynth's own file renderer, at the gain the program plays with.
bool renderToWav(const QString& midi, const QString& wav, const QString& soundfont)
{
    fluid_settings_t* settings = new_fluid_settings();
    fluid_settings_setnum(settings, "synth.gain", FluidSynthOutput::gain);
    fluid_settings_setstr(settings, "audio.file.name", wav.toLocal8Bit().constData());
    fluid_settings_setstr(settings, "player.timing-source", "sample");
    fluid_synth_t* synth = new_fluid_synth(settings);
    bool ok = fluid_synth_sfload(synth, soundfont.toLocal8Bit().constData(), 1) != FLUID_FAILED;
    fluid_player_t* player = new_fluid_player(synth);
    ok = ok && fluid_player_add(player, midi.toLocal8Bit().constData()) == FLUID_OK;
    fluid_file_renderer_t* renderer = ok ? new_fluid_file_renderer(synth) : nullptr;
    if (renderer) {
        fluid_player_play(player);
        while (fluid_player_get_status(player) == FLUID_PLAYER_PLAYING) {
            if (fluid_file_renderer_process_block(renderer) != FLUID_OK)
                break;
        }
        delete_fluid_file_renderer(renderer);
    }
    delete_fluid_player(player);
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    return renderer != nullptr;
}

// Two short chords, well under a second.
QByteArray tinyMidi()
{
    const ScoreCompiler::Result r = ScoreCompiler::compile(QStringLiteral(
        "title \"breve\"\ntempo 240\nmeter 2/4\ntrack \"p\" program 1\n [c4 e4 g4]/4 [b3 d4 g4]/4 |"));
    return SmfWriter::write(r.score);
}

bool writeFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

FluidSynthOutput::Config fileDriver(const QString& wav)
{
    FluidSynthOutput::Config config;
    config.soundfonts = FluidSynthOutput::standardSoundfonts();
    config.drivers = {QStringLiteral("file")};
    config.audioFile = wav;
    return config;
}

} // namespace

class FluidSynthOutputTest final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void renderedTrackSounds_data();
    void renderedTrackSounds();
    void endOfShortFileIsReported();
    void playerGoesOnToTheNextTrack();
    void failsSilently_data();
    void failsSilently();
    void nextOpenTriesAgain();
    void switchingTracksWhileSoundingIsSafe();

private:
    QTemporaryDir m_dir;
};

void FluidSynthOutputTest::initTestCase()
{
    if (FluidSynthOutput::pickSoundfont(FluidSynthOutput::standardSoundfonts()).isEmpty())
        QSKIP("no General MIDI soundfont installed (scripts/setup installs timgm6mb-soundfont)");
    QVERIFY(m_dir.isValid());
    QVERIFY(writeFile(m_dir.filePath(QStringLiteral("tiny.mid")), tinyMidi()));
}

void FluidSynthOutputTest::renderedTrackSounds_data()
{
    QTest::addColumn<int>("track");
    for (int track = 1; track <= 7; ++track)
        QTest::newRow(qPrintable(MusicPlayer::trackFile(track))) << track;
}

void FluidSynthOutputTest::renderedTrackSounds()
{
    QFETCH(int, track);
    const QString midi = qEnvironmentVariable("VELANDORIA_DATA_DIR") + u'/' +
                         MusicPlayer::trackFile(track).section(u'/', 1);
    const QString wav = m_dir.filePath(QStringLiteral("track%1.wav").arg(track));
    QVERIFY(renderToWav(midi, wav, FluidSynthOutput::pickSoundfont(FluidSynthOutput::standardSoundfonts())));
    const Level level = measureWav(wav);
    QVERIFY2(level.seconds >= 60, qPrintable(QString::number(level.seconds)));
    QVERIFY2(level.rms > 0.01, qPrintable(QString::number(level.rms))); // about -40 dB: clearly audible music
    QVERIFY2(level.peak < 0.95, qPrintable(QString::number(level.peak))); // and no clipping
    QFile::remove(wav);
}

void FluidSynthOutputTest::endOfShortFileIsReported()
{
    const QString wav = m_dir.filePath(QStringLiteral("short.wav"));
    {
        FluidSynthOutput output(fileDriver(wav));
        QVERIFY(output.open(m_dir.filePath(QStringLiteral("tiny.mid"))));
        QVERIFY(output.isOpen());
        output.play();
        QVERIFY(!output.hasFinished());
        QTRY_VERIFY_WITH_TIMEOUT(output.hasFinished(), 10000);
        output.close();
        QVERIFY(!output.isOpen());
        QVERIFY(!output.hasFinished());
    }
    const Level level = measureWav(wav);
    QVERIFY2(level.rms > 0.001, "the chords reached the audio file");
}

void FluidSynthOutputTest::playerGoesOnToTheNextTrack()
{
    QTemporaryDir cwd;
    QVERIFY(QDir(cwd.path()).mkpath(QStringLiteral("PerVeland")));
    for (int track : {5, 6})
        QVERIFY(writeFile(cwd.filePath(MusicPlayer::trackFile(track)), tinyMidi()));
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(cwd.path()));

    SharedState state;
    MusicPlayer player(state, std::make_unique<FluidSynthOutput>(fileDriver(cwd.filePath(QStringLiteral("out.wav")))));
    player.startMusic();
    QCOMPARE(state.musicTrack, 5);
    QTRY_COMPARE_WITH_TIMEOUT(state.musicTrack, 6, 10000);
    // Track 1 is missing here: after track 6 the player falls silent and stays on 1.
    QTRY_COMPARE_WITH_TIMEOUT(state.musicTrack, 1, 10000);
    player.stopMusic();
    QVERIFY(QDir::setCurrent(previous));
}

// A pupil who clicks the speaker hotspots quickly replaces the file while the audio thread is rendering it.
void FluidSynthOutputTest::switchingTracksWhileSoundingIsSafe()
{
    FluidSynthOutput output(fileDriver(m_dir.filePath(QStringLiteral("switching.wav"))));
    const QString tiny = m_dir.filePath(QStringLiteral("tiny.mid"));
    for (int i = 0; i < 300; ++i) {
        QVERIFY(output.open(tiny));
        output.play();
        if (i % 3 == 0)
            QTest::qWait(1);
    }
    output.close();
    QVERIFY(!output.isOpen());
}

void FluidSynthOutputTest::failsSilently_data()
{
    QTest::addColumn<QStringList>("soundfonts");
    QTest::addColumn<QStringList>("drivers");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("environment");

    const QStringList standard = FluidSynthOutput::standardSoundfonts();
    const QString tiny = QStringLiteral("tiny.mid");
    QTest::newRow("alsa without a sound card") << standard << QStringList{"alsa"} << tiny << QByteArray("ALSA_CARD=99");
    QTest::newRow("pulseaudio without a server")
        << standard << QStringList{"pulseaudio"} << tiny << QByteArray("PULSE_SERVER=unix:/nonexistent/native");
    QTest::newRow("a driver this FluidSynth lacks") << standard << QStringList{"nosuchdriver"} << tiny << QByteArray();
    QTest::newRow("no driver to try") << standard << QStringList{} << tiny << QByteArray();
    QTest::newRow("no soundfont") << QStringList{"/nonexistent/gm.sf2"} << QStringList{"file"} << tiny << QByteArray();
    QTest::newRow("missing MIDI file") << standard << QStringList{"file"} << QStringLiteral("absent.mid") << QByteArray();
    QTest::newRow("truncated MIDI file") << standard << QStringList{"file"} << QStringLiteral("truncated.mid")
                                         << QByteArray();
    QTest::newRow("not a MIDI file") << standard << QStringList{"file"} << QStringLiteral("text.mid") << QByteArray();
}

void FluidSynthOutputTest::failsSilently()
{
    QFETCH(QStringList, soundfonts);
    QFETCH(QStringList, drivers);
    QFETCH(QString, file);
    QFETCH(QByteArray, environment);

    QVERIFY(writeFile(m_dir.filePath(QStringLiteral("truncated.mid")), tinyMidi().left(40)));
    QVERIFY(writeFile(m_dir.filePath(QStringLiteral("text.mid")), "MThd? no, a note to the teacher\n"));
    const qsizetype equals = environment.indexOf('=');
    const QByteArray name = environment.left(equals);
    if (!name.isEmpty())
        qputenv(name.constData(), environment.mid(equals + 1));

    FluidSynthOutput::Config config;
    config.soundfonts = soundfonts;
    config.drivers = drivers;
    config.audioFile = m_dir.filePath(QStringLiteral("silent.wav"));
    StderrCapture capture;
    {
        FluidSynthOutput output(config);
        QVERIFY(!output.open(m_dir.filePath(file)));
        output.play();
        QVERIFY(!output.isOpen());
        QVERIFY(!output.hasFinished());
        output.close();
    }
    const QByteArray printed = capture.text();
    if (!name.isEmpty())
        qunsetenv(name.constData());
    QCOMPARE(printed, QByteArray());
}

void FluidSynthOutputTest::nextOpenTriesAgain()
{
    FluidSynthOutput output(fileDriver(m_dir.filePath(QStringLiteral("again.wav"))));
    QVERIFY(!output.open(m_dir.filePath(QStringLiteral("absent.mid"))));
    QVERIFY(output.open(m_dir.filePath(QStringLiteral("tiny.mid"))));
    QVERIFY(output.isOpen());
}

QTEST_GUILESS_MAIN(FluidSynthOutputTest)
#include "FluidSynthOutputTest.moc"
