// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <fluidsynth.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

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
        // The file must be open before handle() has a descriptor to give to dup2.
        m_file.open();
        // Text buffered earlier still goes to the real stderr; without this flush it would land in
        // the capture.
        std::fflush(stderr);
        m_saved = dup(2);
        // Redirecting the descriptor, not a stream object, also catches what C libraries print by
        // themselves.
        dup2(m_file.handle(), 2);
    }
    ~StderrCapture() { restore(); }
    // Reading ends the capture: stderr is put back first, so later messages appear on the console
    // again.
    QByteArray text()
    {
        restore();
        // The duplicated descriptor shares its offset with the file, which now stands after the
        // last captured byte.
        m_file.seek(0);
        return m_file.readAll();
    }

private:
    // Runs from both text() and the destructor; m_saved falls back to -1 so that the second call
    // does nothing.
    void restore()
    {
        if (m_saved < 0)
            return;
        // What stdio still holds belongs to the capture and must leave the buffer before
        // descriptor 2 changes.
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
    double loudness = -100; // integrated loudness after ITU-R BS.1770, in LUFS
    double range = 0;       // loudness range after EBU Tech 3342, in LU
    double tailPeak = 0;    // the peak of the last 5 ms
};

// A biquad section in direct form II transposed.
struct Biquad {
    // Coefficients are already divided by a0, so the recurrence needs no division.
    double b0, b1, b2, a1, a2;
    // The filter's memory, zero at the start of a signal. Each channel needs its own instance, fed
    // in sample order.
    double z1 = 0, z2 = 0;
    double operator()(double x)
    {
        const double y = b0 * x + z1;
        // z1 takes the old z2, so this line has to come before z2 is updated.
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// The K weighting of BS.1770 (a high shelf for the head, then a high pass), for any sample rate.
std::array<Biquad, 2> kWeighting(double rate)
{
    const double k = std::tan(M_PI * 1681.974450955533 / rate);
    const double q = 0.7071752369554196;
    // The shelf's gain at high frequencies: about 4 dB, a factor of 1.585. At zero frequency the
    // first section's gain is 1.
    const double vh = std::pow(10.0, 3.999843853973347 / 20);
    const double vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1 + k / q + k * k;
    const double kh = std::tan(M_PI * 38.13547087602444 / rate);
    const double qh = 0.5003270373238773;
    const double ah = 1 + kh / qh + kh * kh;
    // The shelf comes first, the high pass second. The numerator 1, -2, 1 of the second sums to
    // zero, so a constant offset adds nothing to the loudness.
    return {Biquad{(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
                   2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0},
            Biquad{1, -2, 1, 2 * (kh * kh - 1) / ah, (1 - kh / qh + kh * kh) / ah}};
}

// Gated integrated loudness: 400 ms blocks every 100 ms, an absolute gate at -70 LUFS and a relative one 10 LU
// below the level of the blocks that pass it, so that pauses do not make a track seem quieter than it sounds.
double integratedLoudness(const std::vector<std::vector<double>>& weighted, int rate)
{
    // At 44100 Hz a block is 17640 frames and a hop 4410, so neighbouring blocks share three
    // quarters of their samples.
    const size_t block = size_t(rate) * 4 / 10;
    const size_t hop = size_t(rate) / 10;
    const size_t frames = weighted.front().size();
    std::vector<double> powers;
    // Only whole blocks count: a remainder at the end is dropped, and a signal under 400 ms yields
    // no block, hence -100.
    for (size_t start = 0; start + block <= frames; start += hop) {
        double power = 0;
        // Channel powers are added, not averaged, so the same signal on two channels measures 3 dB
        // louder than on one.
        for (const std::vector<double>& channel : weighted) {
            for (size_t i = start; i < start + block; ++i)
                power += channel[i] * channel[i];
        }
        powers.push_back(power / double(block));
    }
    const auto lufs = [](double power) { return -0.691 + 10 * std::log10(power); };
    // Averages the powers, not their decibel values, over the blocks above the gate. Zero means
    // that no block passed; the test for power > 0 keeps digital silence away from the logarithm.
    const auto gatedMean = [&](double gate) {
        double sum = 0;
        int count = 0;
        for (double power : powers) {
            if (power > 0 && lufs(power) > gate) {
                sum += power;
                ++count;
            }
        }
        return count ? sum / count : 0.0;
    };
    const double absolute = gatedMean(-70);
    // If the first pass gives -20 LUFS, the second counts blocks above -30. A first pass of -65
    // would put the relative gate at -75, so the maximum holds it at -70.
    return absolute > 0 ? lufs(gatedMean(std::max(-70.0, lufs(absolute) - 10))) : -100;
}

// The spread of the short-term loudness (3 s windows every 100 ms) between its 10th and 95th percentiles, after an
// absolute gate at -70 LUFS and a relative one 20 LU below their mean: how far a quiet passage falls below a loud
// one, the figure that decides whether background music stays audible without the volume being touched.
double loudnessRange(const std::vector<std::vector<double>>& weighted, int rate)
{
    const size_t window = size_t(rate) * 3;
    const size_t hop = size_t(rate) / 10;
    const size_t frames = weighted.front().size();
    const auto lufs = [](double power) { return -0.691 + 10 * std::log10(power); };
    std::vector<double> powers;
    for (size_t start = 0; start + window <= frames; start += hop) {
        double power = 0;
        for (const std::vector<double>& channel : weighted)
            for (size_t i = start; i < start + window; ++i)
                power += channel[i] * channel[i];
        if (power > 0 && lufs(power / double(window)) > -70)
            powers.push_back(power / double(window));
    }
    if (powers.empty())
        return 0;
    double mean = 0;
    for (double power : powers)
        mean += power / double(powers.size());
    std::vector<double> gated;
    for (double power : powers)
        if (lufs(power) > lufs(mean) - 20)
            gated.push_back(lufs(power));
    std::sort(gated.begin(), gated.end());
    const auto percentile = [&](double p) { return gated[size_t(std::lround(p * double(gated.size() - 1)))]; };
    return percentile(0.95) - percentile(0.10);
}

// Interleaved signed 16-bit samples, little-endian as in a WAV file or in host order from memory.
template <class Sample> Level measure(const Sample* pcm, qsizetype samples, int channels, int rate)
{
    const qsizetype tail = samples - qsizetype(rate) * channels / 200;
    Level level;
    double sum = 0;
    auto weighted = std::vector<std::vector<double>>(size_t(channels));
    std::vector<std::array<Biquad, 2>> filters(size_t(channels), kWeighting(rate));
    for (qsizetype i = 0; i < samples; ++i) {
        const double v = qint16(pcm[i]) / 32768.0;
        level.peak = std::max(level.peak, std::abs(v));
        if (i >= tail)
            level.tailPeak = std::max(level.tailPeak, std::abs(v));
        sum += v * v;
        std::array<Biquad, 2>& k = filters[size_t(i % channels)];
        weighted[size_t(i % channels)].push_back(k[1](k[0](v)));
    }
    level.seconds = double(samples) / channels / rate;
    level.rms = samples ? std::sqrt(sum / samples) : 0;
    level.loudness = samples ? integratedLoudness(weighted, rate) : -100;
    level.range = samples ? loudnessRange(weighted, rate) : 0;
    return level;
}

// What an offline output has rendered, from the given sample on.
Level measureRendered(const FluidSynthOutput& output, size_t from = 0)
{
    const std::vector<qint16>& samples = output.rendered();
    return measure(samples.data() + from, qsizetype(samples.size() - from), 2, output.renderedRate());
}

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
            return measure(reinterpret_cast<const qint16_le*>(d.constData() + at + 8), samples, channels, rate);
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
    // The player advances with the samples rendered. On the system clock, notes would fall in the
    // wrong places, since rendering does not run at playing speed.
    fluid_settings_setstr(settings, "player.timing-source", "sample");
    fluid_synth_t* synth = new_fluid_synth(settings);
    bool ok = fluid_synth_sfload(synth, soundfont.toLocal8Bit().constData(), 1) != FLUID_FAILED;
    fluid_player_t* player = new_fluid_player(synth);
    // Each step runs only if the one before succeeded; otherwise the renderer stays null, which
    // makes the function return false after the same clean-up.
    ok = ok && fluid_player_add(player, midi.toLocal8Bit().constData()) == FLUID_OK;
    fluid_file_renderer_t* renderer = ok ? new_fluid_file_renderer(synth) : nullptr;
    if (renderer) {
        fluid_player_play(player);
        // Each pass writes one block of audio, until the player has reached the end of the MIDI
        // file.
        while (fluid_player_get_status(player) == FLUID_PLAYER_PLAYING) {
            if (fluid_file_renderer_process_block(renderer) != FLUID_OK)
                break;
        }
        delete_fluid_file_renderer(renderer);
    }
    // Torn down in reverse: the player uses the synth and the synth uses the settings, so the
    // settings go last.
    delete_fluid_player(player);
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    return renderer != nullptr;
}

// Two short chords, well under a second.
QByteArray tinyMidi()
{
    // At 240 quarter notes a minute, two chords of a quarter each take half a second.
    const ScoreCompiler::Result r = ScoreCompiler::compile(
        QStringLiteral("title \"breve\"\ntempo 240\nmeter 2/4\ntrack \"p\" program 1\n [c4 e4 g4]/4 [b3 d4 g4]/4 |"));
    return SmfWriter::write(r.score);
}

// A format 0 file around the given event bytes, its chunk lengths right whatever the events hold.
QByteArray midiWithEvents(const QByteArray& events)
{
    // The explicit length of 14 keeps the zero bytes, at which a plain string literal would end.
    // The header announces 6 bytes: format 0, one track and 0x01E0 = 480 ticks to the quarter
    // note.
    QByteArray out = QByteArray("MThd\0\0\0\x06\0\0\0\x01\x01\xE0", 14) + "MTrk";
    char length[4];
    // Standard MIDI files store their numbers with the high byte first.
    qToBigEndian(quint32(events.size()), length);
    return out + QByteArray(length, 4) + events;
}

// A short write counts as failure. The file is closed on return, so callers can open it at once.
bool writeFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// Background music stays within this loudness range, the same for every track.
constexpr double maxLoudnessRange = 6.5;

// No audio thread: the test makes the sound itself, so a busy machine cannot starve it.
FluidSynthOutput::Config offline()
{
    FluidSynthOutput::Config config;
    config.soundfonts = FluidSynthOutput::standardSoundfonts();
    config.offline = true;
    return config;
}

// Renders in blocks of 64 ms until done() holds, or at most the given seconds of sound; whether done() held.
template <class Done> bool renderUntil(FluidSynthOutput& output, double seconds, Done done)
{
    const int block = output.renderedRate() * 64 / 1000;
    for (int rendered = 0; rendered < seconds * output.renderedRate(); rendered += block) {
        if (done())
            return true;
        output.render(block);
    }
    return done();
}

// Sends playback to an audio file, so the tests need no sound card. With one driver in the list
// there is no other to fall back on.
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
    void fileThatEndsAtOnceIsAFailure();
    void filesThatEndAtOnceLeaveThePlayerSilent();
    void stopEndsInAFade();
    void loweredVolumeKeepsAcrossFiles();
    void playerGoesOnToTheNextTrack();
    void failsSilently_data();
    void failsSilently();
    void nextOpenTriesAgain();
    void switchingTracksWhileSoundingIsSafe();
    void oneDriverServesEveryStart();
    void fileHeardAgainPlaysAgain();

private:
    // Renders a track on first request and keeps the result. The reference stays valid while other
    // tracks are added, because a std::map does not move its elements.
    const Level& renderedLevel(int track);
    double medianLoudness();

    // Holds the MIDI and WAV files of the tests, tiny.mid among them, and is deleted with the test
    // object.
    QTemporaryDir m_dir;
    std::map<int, Level> m_rendered;
};

void FluidSynthOutputTest::initTestCase()
{
    // A skip in initTestCase skips every test of the class, since even the failure cases need a
    // soundfont to reach the step they test.
    if (FluidSynthOutput::pickSoundfont(FluidSynthOutput::standardSoundfonts()).isEmpty())
        QSKIP("no General MIDI soundfont installed (scripts/setup installs timgm6mb-soundfont)");
    QVERIFY(m_dir.isValid());
    // Several later tests open this file by name.
    QVERIFY(writeFile(m_dir.filePath(QStringLiteral("tiny.mid")), tinyMidi()));
}

void FluidSynthOutputTest::renderedTrackSounds_data()
{
    QTest::addColumn<int>("track");
    for (int track = 1; track <= 7; ++track)
        QTest::newRow(qPrintable(MusicPlayer::trackFile(track))) << track;
}

const Level& FluidSynthOutputTest::renderedLevel(int track)
{
    if (!m_rendered.count(track)) {
        // The path from trackFile() starts with a folder; section() drops it and the data
        // directory from the environment takes its place.
        const QString midi =
            qEnvironmentVariable("VELANDORIA_DATA_DIR") + u'/' + MusicPlayer::trackFile(track).section(u'/', 1);
        const QString wav = m_dir.filePath(QStringLiteral("track%1.wav").arg(track));
        if (renderToWav(midi, wav, FluidSynthOutput::pickSoundfont(FluidSynthOutput::standardSoundfonts())))
            m_rendered[track] = measureWav(wav);
        else
            m_rendered[track] = Level{};
        // A minute of 16-bit stereo at 44100 Hz takes about 10 MB, and the measured figures are
        // all that is needed later.
        QFile::remove(wav);
    }
    return m_rendered[track];
}

double FluidSynthOutputTest::medianLoudness()
{
    std::vector<double> loudness;
    // The first row to get here renders the tracks still missing, so it takes much longer than the
    // rows after it.
    for (int track = 1; track <= 7; ++track)
        loudness.push_back(renderedLevel(track).loudness);
    // Puts the fourth smallest of the seven values at index 3, with three on either side. The
    // median, unlike a mean, is hardly moved by one track that is far off.
    std::nth_element(loudness.begin(), loudness.begin() + 3, loudness.end());
    return loudness[3];
}

void FluidSynthOutputTest::renderedTrackSounds()
{
    QFETCH(int, track);
    const Level& level = renderedLevel(track);
    QVERIFY2(level.seconds >= 60, qPrintable(QString::number(level.seconds)));
    QVERIFY2(level.rms > 0.01, qPrintable(QString::number(level.rms)));   // about -40 dB: clearly audible music
    QVERIFY2(level.peak < 0.95, qPrintable(QString::number(level.peak))); // and no clipping
    // The teacher sets the classroom volume on the first track; no later one may jump out or fade away.
    const double offset = level.loudness - medianLoudness();
    QVERIFY2(std::abs(offset) <= 1.5, qPrintable(QStringLiteral("%1 LUFS, %2 LU from the median of the seven")
                                                     .arg(level.loudness, 0, 'f', 1)
                                                     .arg(offset, 0, 'f', 1)));
    // Nor may a quiet stretch inside a track sink below the classroom's noise while the loud ones are right.
    QVERIFY2(level.range <= maxLoudnessRange,
             qPrintable(QStringLiteral("loudness range %1 LU").arg(level.range, 0, 'f', 1)));
    qInfo("%s: %.1f LUFS, loudness range %.1f LU", QTest::currentDataTag(), level.loudness, level.range);
}

void FluidSynthOutputTest::endOfShortFileIsReported()
{
    FluidSynthOutput output(offline());
    QVERIFY(output.open(m_dir.filePath(QStringLiteral("tiny.mid"))));
    QVERIFY(output.isOpen());
    output.play();
    QVERIFY(!output.hasFinished());
    QVERIFY(renderUntil(output, 10, [&] { return output.hasFinished(); }));
    QVERIFY2(measureRendered(output).rms > 0.001, "the chords sounded");
    output.close();
    QVERIFY(!output.isOpen());
    QVERIFY(!output.hasFinished());
}

// Valid from end to end but without a single tick: the player is done before it starts.
void FluidSynthOutputTest::fileThatEndsAtOnceIsAFailure()
{
    const QString empty = m_dir.filePath(QStringLiteral("empty.mid"));
    QVERIFY(writeFile(empty, midiWithEvents(QByteArray("\0\xFF\x2F\0", 4))));
    FluidSynthOutput output(offline());
    QVERIFY(output.open(empty));
    QVERIFY(!output.hasFailed());
    output.play();
    QVERIFY(renderUntil(output, 10, [&] { return output.hasFailed(); }));
    QVERIFY(!output.hasFinished());
    output.close();
    QVERIFY(!output.hasFailed());
}

// Each such file used to count as played, so the soundtrack skipped to the next one four times a second.
void FluidSynthOutputTest::filesThatEndAtOnceLeaveThePlayerSilent()
{
    // MusicPlayer opens its tracks relative to the current directory, so the test builds a
    // PerVeland folder of its own and moves there.
    QTemporaryDir cwd;
    QVERIFY(QDir(cwd.path()).mkpath(QStringLiteral("PerVeland")));
    for (int track = 1; track <= 7; ++track)
        QVERIFY(writeFile(cwd.filePath(MusicPlayer::trackFile(track)), midiWithEvents(QByteArray("\0\xFF\x2F\0", 4))));
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(cwd.path()));

    SharedState state;
    MusicPlayer player(state, std::make_unique<FluidSynthOutput>(fileDriver(cwd.filePath(QStringLiteral("out.wav")))));
    player.startMusic();
    // Eight polling intervals would be enough to skip several tracks if the failure counted as an
    // end.
    QTest::qWait(8 * MusicPlayer::pollIntervalMs);
    QCOMPARE(state.musicTrack, 5);
    QVERIFY(QDir::setCurrent(previous));
}

// A cut in the middle of a chord clicks on a sound card; the written audio must die away before it ends.
void FluidSynthOutputTest::stopEndsInAFade()
{
    const ScoreCompiler::Result r = ScoreCompiler::compile(QStringLiteral(
        "title \"accordo\"\ntempo 60\ntrack \"o\" program 20\n f legato 100 [c4 e4 g4 c5]/1 | [c4 e4 g4 c5]/1 |"));
    QVERIFY2(r.ok(), qPrintable(r.error));
    const QString chord = m_dir.filePath(QStringLiteral("chord.mid"));
    QVERIFY(writeFile(chord, SmfWriter::write(r.score)));
    FluidSynthOutput output(offline());
    QVERIFY(output.open(chord));
    output.play();
    output.render(output.renderedRate() * 7 / 10);
    const size_t sounding = output.rendered().size();
    output.close();
    const Level before = measure(output.rendered().data(), qsizetype(sounding), 2, output.renderedRate());
    QVERIFY2(before.peak > 0.03, qPrintable(QString::number(before.peak))); // the chord was sounding
    // What close() rendered is the fade, whose last millisecond is 40 dB below the chord.
    const Level fade = measureRendered(output, sounding);
    QVERIFY2(fade.seconds >= FluidSynthOutput::fadeMs / 1000.0 * 0.9, qPrintable(QString::number(fade.seconds)));
    const size_t lastMs = size_t(output.renderedRate() / 1000) * 2;
    const Level end = measureRendered(output, output.rendered().size() - lastMs);
    QVERIFY2(end.peak < before.peak / 100,
             qPrintable(QString::number(20 * std::log10(end.peak / before.peak)) + " dB"));
}

// While a text is read aloud the soundtrack plays softer, also in the next file, until it is raised again.
void FluidSynthOutputTest::loweredVolumeKeepsAcrossFiles()
{
    const ScoreCompiler::Result r = ScoreCompiler::compile(
        QStringLiteral("title \"accordo\"\ntempo 60\ntrack \"o\" program 20\n f legato 100 [c4 e4 g4 c5]/1 |"));
    QVERIFY2(r.ok(), qPrintable(r.error));
    const QString chord = m_dir.filePath(QStringLiteral("chord.mid"));
    QVERIFY(writeFile(chord, SmfWriter::write(r.score)));
    const auto peakOf = [&](double volume, bool secondFile) {
        FluidSynthOutput output(offline());
        output.setVolume(volume);
        if (secondFile) {
            // The volume was set before an earlier file; it holds for this one too.
            if (!output.open(chord))
                return -1.0;
            output.close();
        }
        if (!output.open(chord))
            return -1.0;
        output.play();
        output.render(output.renderedRate() / 2);
        return measureRendered(output).peak;
    };
    const double full = peakOf(1.0, false);
    const double lowered = peakOf(MusicPlayer::loweredVolume, false);
    const double loweredLater = peakOf(MusicPlayer::loweredVolume, true);
    QVERIFY2(full > 0.03, qPrintable(QString::number(full)));
    for (const double soft : {lowered, loweredLater}) {
        const double ratio = soft / full;
        QVERIFY2(ratio > MusicPlayer::loweredVolume * 0.7 && ratio < MusicPlayer::loweredVolume * 1.3,
                 qPrintable(QString::number(ratio)));
    }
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
    auto offlineOutput = std::make_unique<FluidSynthOutput>(offline());
    FluidSynthOutput& output = *offlineOutput;
    MusicPlayer player(state, std::move(offlineOutput));
    player.startMusic();
    QCOMPARE(state.musicTrack, 5);
    // Each piece is rendered to its end at once; the player sees the end at its next look.
    output.render(output.renderedRate() * 5);
    QTRY_COMPARE_WITH_TIMEOUT(state.musicTrack, 6, 4 * MusicPlayer::pollIntervalMs);
    // Track 1 is missing here: after track 6 the player falls silent and stays on 1.
    output.render(output.renderedRate() * 5);
    QTRY_COMPARE_WITH_TIMEOUT(state.musicTrack, 1, 4 * MusicPlayer::pollIntervalMs);
    player.stopMusic();
    QVERIFY(QDir::setCurrent(previous));
}

// A pupil who clicks the speaker hotspots quickly replaces the file while the audio thread is rendering it.
void FluidSynthOutputTest::switchingTracksWhileSoundingIsSafe()
{
    FluidSynthOutput output(fileDriver(m_dir.filePath(QStringLiteral("switching.wav"))));
    const QString tiny = m_dir.filePath(QStringLiteral("tiny.mid"));
    for (int i = 0; i < 300; ++i) {
        // Opens over a file that is still playing, with no close() between, so open() itself has
        // to replace it.
        QVERIFY(output.open(tiny));
        output.play();
        // Two passes in three switch at once and the third lets a millisecond go by, so the switch
        // meets the audio thread at different moments.
        if (i % 3 == 0)
            QTest::qWait(1);
    }
    output.close();
    QVERIFY(!output.isOpen());
}

// The file driver starts its file afresh whenever a driver is made: one file holding both plays shows that
// stopping and starting again kept the driver, whose making and freeing used to hold up the screen at each start.
void FluidSynthOutputTest::oneDriverServesEveryStart()
{
    const ScoreCompiler::Result r = ScoreCompiler::compile(QStringLiteral(
        "title \"accordo\"\ntempo 60\ntrack \"o\" program 20\n f legato 100 [c4 e4 g4 c5]/1 | [c4 e4 g4 c5]/1 |"));
    QVERIFY2(r.ok(), qPrintable(r.error));
    const QString chord = m_dir.filePath(QStringLiteral("again-chord.mid"));
    QVERIFY(writeFile(chord, SmfWriter::write(r.score)));
    const QString wav = m_dir.filePath(QStringLiteral("one-driver.wav"));
    {
        FluidSynthOutput output(fileDriver(wav));
        for (int start = 0; start < 2; ++start) {
            QVERIFY(output.open(chord));
            output.play();
            QTest::qWait(500);
            output.close();
        }
    }
    const Level level = measureWav(wav);
    QVERIFY2(level.seconds > 0.8, qPrintable(QString::number(level.seconds) + " s"));
    QVERIFY2(level.peak > 0.03, qPrintable(QString::number(level.peak)));
}

// Switching the music on always plays track 5 again, so one file is heard to its end more than once.
void FluidSynthOutputTest::fileHeardAgainPlaysAgain()
{
    FluidSynthOutput output(offline());
    const QString tiny = m_dir.filePath(QStringLiteral("tiny.mid"));
    for (int time = 0; time < 2; ++time) {
        QVERIFY(output.open(tiny));
        output.play();
        QVERIFY(!output.hasFinished());
        QVERIFY(renderUntil(output, 10, [&] { return output.hasFinished(); }));
        QVERIFY(!output.hasFailed());
        output.close();
    }
}

void FluidSynthOutputTest::failsSilently_data()
{
    QTest::addColumn<QStringList>("soundfonts");
    QTest::addColumn<QStringList>("drivers");
    QTest::addColumn<QString>("file");
    // Either empty or NAME=value, set for the duration of that row.
    QTest::addColumn<QByteArray>("environment");

    const QStringList standard = FluidSynthOutput::standardSoundfonts();
    const QString tiny = QStringLiteral("tiny.mid");
    QTest::newRow("alsa without a sound card") << standard << QStringList{"alsa"} << tiny << QByteArray("ALSA_CARD=99");
    QTest::newRow("pulseaudio without a server")
        << standard << QStringList{"pulseaudio"} << tiny << QByteArray("PULSE_SERVER=unix:/nonexistent/native");
    QTest::newRow("a driver this FluidSynth lacks") << standard << QStringList{"nosuchdriver"} << tiny << QByteArray();
    QTest::newRow("no driver to try") << standard << QStringList{} << tiny << QByteArray();
    QTest::newRow("no soundfont") << QStringList{"/nonexistent/gm.sf2"} << QStringList{"file"} << tiny << QByteArray();
    QTest::newRow("missing MIDI file") << standard << QStringList{"file"} << QStringLiteral("absent.mid")
                                       << QByteArray();
    QTest::newRow("truncated MIDI file") << standard << QStringList{"file"} << QStringLiteral("truncated.mid")
                                         << QByteArray();
    QTest::newRow("not a MIDI file") << standard << QStringList{"file"} << QStringLiteral("text.mid") << QByteArray();
    QTest::newRow("whole chunks, corrupt events")
        << standard << QStringList{"file"} << QStringLiteral("no-status.mid") << QByteArray();
    QTest::newRow("whole chunks, a meta event longer than its track")
        << standard << QStringList{"file"} << QStringLiteral("long-meta.mid") << QByteArray();
    QTest::newRow("whole chunks, no end of track")
        << standard << QStringList{"file"} << QStringLiteral("no-end.mid") << QByteArray();
}

void FluidSynthOutputTest::failsSilently()
{
    QFETCH(QStringList, soundfonts);
    QFETCH(QStringList, drivers);
    QFETCH(QString, file);
    QFETCH(QByteArray, environment);

    QVERIFY(writeFile(m_dir.filePath(QStringLiteral("truncated.mid")), tinyMidi().left(40)));
    QVERIFY(writeFile(m_dir.filePath(QStringLiteral("text.mid")), "MThd? no, a note to the teacher\n"));
    // A data byte where the first status byte should be, with no running status to fall back on.
    QVERIFY(writeFile(m_dir.filePath(QStringLiteral("no-status.mid")),
                      midiWithEvents(QByteArray("\0\x3C\x40\0\xFF\x2F\0", 7))));
    QVERIFY(writeFile(m_dir.filePath(QStringLiteral("long-meta.mid")), midiWithEvents(QByteArray("\0\xFF\x03\x40"
                                                                                                 "ab"
                                                                                                 "\0\xFF\x2F\0",
                                                                                                 10))));
    QVERIFY(writeFile(m_dir.filePath(QStringLiteral("no-end.mid")),
                      midiWithEvents(QByteArray("\0\x90\x3C\x40\x60\x80\x3C\x40", 8))));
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
    // A failed open must not leave the output unusable: the same object has to play the next good
    // file.
    QVERIFY(!output.open(m_dir.filePath(QStringLiteral("absent.mid"))));
    QVERIFY(output.open(m_dir.filePath(QStringLiteral("tiny.mid"))));
    QVERIFY(output.isOpen());
}

QTEST_GUILESS_MAIN(FluidSynthOutputTest)
#include "FluidSynthOutputTest.moc"
