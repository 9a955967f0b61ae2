// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "app/music/FluidSynthOutput.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QtEndian>

#include <alsa/error.h>
#include <fluidsynth.h>

#include <dlfcn.h>

#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "app/music/SoundfontSubset.h"

namespace {

const char* const soundfontPaths[] = {
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/soundfonts/default.sf2",
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
};
// A large set (FluidR3 is 140 MB on disk and more in memory) is used only when nothing smaller is there.
constexpr qint64 soundfontBudget = 32 * 1024 * 1024;

// FluidSynth is opened with the first piece rather than linked: it brings some twenty libraries of codecs and
// audio back-ends, which would otherwise all be loaded, and searched at every symbol lookup, before the first
// screen is up.
#define FLUID_FUNCTIONS(F)                                                                                             \
    F(delete_fluid_audio_driver)                                                                                       \
    F(delete_fluid_player)                                                                                             \
    F(delete_fluid_settings)                                                                                           \
    F(delete_fluid_synth)                                                                                              \
    F(fluid_player_add_mem)                                                                                            \
    F(fluid_player_get_current_tick)                                                                                   \
    F(fluid_player_get_status)                                                                                         \
    F(fluid_player_get_total_ticks)                                                                                    \
    F(fluid_player_play)                                                                                               \
    F(fluid_player_seek)                                                                                               \
    F(fluid_player_stop)                                                                                               \
    F(fluid_set_log_function)                                                                                          \
    F(fluid_settings_getint)                                                                                           \
    F(fluid_settings_getnum)                                                                                           \
    F(fluid_settings_setint)                                                                                           \
    F(fluid_settings_setnum)                                                                                           \
    F(fluid_settings_setstr)                                                                                           \
    F(fluid_synth_all_sounds_off)                                                                                      \
    F(fluid_synth_get_active_voice_count)                                                                              \
    F(fluid_synth_set_chorus_group_level)                                                                              \
    F(fluid_synth_set_gain)                                                                                            \
    F(fluid_synth_set_reverb_group_level)                                                                              \
    F(fluid_synth_sfload)                                                                                              \
    F(fluid_synth_sfunload)                                                                                            \
    F(fluid_synth_add_sfloader)                                                                                        \
    F(new_fluid_defsfloader)                                                                                           \
    F(fluid_sfloader_set_callbacks)                                                                                    \
    F(fluid_synth_system_reset)                                                                                        \
    F(fluid_synth_write_s16)                                                                                           \
    F(new_fluid_audio_driver)                                                                                          \
    F(new_fluid_player)                                                                                                \
    F(new_fluid_settings)                                                                                              \
    F(new_fluid_synth)

struct FluidLibrary {
#define DECLARE(name) decltype(&::name) name = nullptr;
    FLUID_FUNCTIONS(DECLARE)
#undef DECLARE
};

void discardFluidLog(int, const char*, void*) {}

void discardAlsaError(const char*, int, const char*, int, const char*, ...) {}

// Cut soundfonts are handed to FluidSynth under names of their own, from memory and the source file. FluidSynth
// opens one again, on the audio thread, whenever a preset needs its samples, so a cut soundfont is kept for
// the whole run.
const QString subsetScheme = QStringLiteral("velandoria-soundfont:");

struct SubsetRegistry {
    std::mutex mutex;
    QHash<QString, std::shared_ptr<const SoundfontSubset>> subsets;
};

SubsetRegistry& subsetRegistry()
{
    static SubsetRegistry registry;
    return registry;
}

struct SubsetFile {
    std::shared_ptr<const SoundfontSubset> subset;
    QFile source;
    qint64 position = 0;
};

void* openSubset(const char* name)
{
    SubsetRegistry& registry = subsetRegistry();
    std::lock_guard lock(registry.mutex);
    const auto found = registry.subsets.constFind(QString::fromUtf8(name));
    if (found == registry.subsets.cend())
        return nullptr; // a file on disk: the next loader reads it
    auto file = std::make_unique<SubsetFile>();
    file->subset = *found;
    file->source.setFileName(file->subset->sourcePath());
    if (!file->source.open(QIODevice::ReadOnly))
        return nullptr;
    return file.release();
}

int readSubset(void* buffer, fluid_long_long_t count, void* handle)
{
    auto* file = static_cast<SubsetFile*>(handle);
    if (!file->subset->read(file->position, static_cast<char*>(buffer), count, file->source))
        return FLUID_FAILED;
    file->position += count;
    return FLUID_OK;
}

int seekSubset(void* handle, fluid_long_long_t offset, int origin)
{
    auto* file = static_cast<SubsetFile*>(handle);
    const qint64 base = origin == SEEK_CUR ? file->position : origin == SEEK_END ? file->subset->size() : 0;
    if (base + offset < 0 || base + offset > file->subset->size())
        return FLUID_FAILED;
    file->position = base + offset;
    return FLUID_OK;
}

fluid_long_long_t tellSubset(void* handle)
{
    return static_cast<SubsetFile*>(handle)->position;
}

int closeSubset(void* handle)
{
    delete static_cast<SubsetFile*>(handle);
    return FLUID_OK;
}

// None when the library, or one of its functions, is missing: the music is then silent.
const FluidLibrary* fluidLibrary()
{
    static const FluidLibrary* const loaded = []() -> const FluidLibrary* {
        void* handle = dlopen(FLUIDSYNTH_SONAME, RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            return nullptr;
        static FluidLibrary library;
        bool complete = true;
#define RESOLVE(name)                                                                                                  \
    library.name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name));                                          \
    complete = complete && library.name;
        FLUID_FUNCTIONS(RESOLVE)
#undef RESOLVE
        if (!complete)
            return nullptr;
        // The program keeps no log, and a missing sound card is not an error worth a line on the terminal. ALSA
        // comes with FluidSynth, so it is reached through FluidSynth's own handle rather than linked.
        for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
            library.fluid_set_log_function(level, discardFluidLog, nullptr);
        if (auto setAlsaHandler =
                reinterpret_cast<decltype(&::snd_lib_error_set_handler)>(dlsym(handle, "snd_lib_error_set_handler")))
            setAlsaHandler(discardAlsaError);
        return &library;
    }();
    return loaded;
}

// Only called once the library is loaded: every call goes through an engine, and an engine is made only then.
const FluidLibrary& fluid()
{
    return *fluidLibrary();
}

// A variable-length quantity of at most four bytes, as a file's deltas and event lengths are written.
bool readVariableLength(const QByteArray& data, qsizetype& at, qsizetype end, quint32& value)
{
    value = 0;
    for (int i = 0; i < 4 && at < end; ++i) {
        const auto byte = quint8(data[at++]);
        value = (value << 7) | (byte & 0x7F);
        if (!(byte & 0x80))
            return true;
    }
    return false;
}

// The events of one MTrk body: deltas, status bytes (with running status), meta and system-exclusive lengths, and
// an end of track. FluidSynth reads them only when playback starts, on the audio thread, and a fault there would
// end the file at once.
bool isWholeTrack(const QByteArray& data, qsizetype at, qsizetype end)
{
    int running = 0;
    while (at < end) {
        quint32 value = 0;
        if (!readVariableLength(data, at, end, value) || at >= end)
            return false;
        int status = quint8(data[at]);
        if (status & 0x80)
            ++at;
        else if (running)
            status = running;
        else
            return false;
        if (status == 0xFF || status == 0xF0 || status == 0xF7) {
            const bool endOfTrack = status == 0xFF && at < end && quint8(data[at]) == 0x2F;
            if (status == 0xFF && ++at > end)
                return false;
            if (!readVariableLength(data, at, end, value) || value > quint64(end - at))
                return false;
            at += qsizetype(value);
            if (endOfTrack)
                return true;
            running = 0; // meta and system-exclusive events cancel running status
            continue;
        }
        if (status > 0xF0)
            return false; // system common and real-time messages have no place in a file
        running = status;
        const int kind = status & 0xF0;
        for (int i = (kind == 0xC0 || kind == 0xD0) ? 1 : 2; i > 0; --i) {
            if (at >= end || (quint8(data[at++]) & 0x80))
                return false;
        }
    }
    return false;
}

// A Standard MIDI File that FluidSynth's player can read to the end: header, chunk lengths and every event.
bool isPlayableMidiFile(const QByteArray& data)
{
    constexpr int playerTrackLimit = 128;
    if (data.size() < 14 || !data.startsWith("MThd") || qFromBigEndian<quint32>(data.constData() + 4) != 6)
        return false;
    const int format = qFromBigEndian<quint16>(data.constData() + 8);
    const int tracks = qFromBigEndian<quint16>(data.constData() + 10);
    const int division = qFromBigEndian<quint16>(data.constData() + 12);
    // A negative division is SMPTE timing, which the player does not implement.
    if (format > 2 || tracks < 1 || tracks > playerTrackLimit || division == 0 || (division & 0x8000))
        return false;
    int found = 0;
    for (qsizetype at = 14; at < data.size() && found < tracks;) {
        if (at + 8 > data.size())
            return false;
        const qint64 length = qFromBigEndian<quint32>(data.constData() + at + 4);
        if (at + 8 + length > data.size())
            return false;
        if (data.mid(at, 4) == "MTrk") {
            if (!isWholeTrack(data, at + 8, at + 8 + length))
                return false;
            ++found;
        }
        at += 8 + length;
    }
    return found == tracks;
}

bool pulseServerRuns()
{
    if (!qEnvironmentVariableIsEmpty("PULSE_SERVER"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // PipeWire serves the same socket through pipewire-pulse.
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/pulse/native"));
}

bool alsaCardPresent()
{
    return !QDir(QStringLiteral("/dev/snd")).entryList({QStringLiteral("pcmC*p")}, QDir::System).isEmpty();
}

} // namespace

// One synthesiser and one audio driver for the run. A player may not be made or freed while a driver renders, so
// each file keeps its player: a file heard again is rewound and played, and a start or a stop makes nothing.
struct FluidSynthOutput::Engine {
    struct Loaded {
        QByteArray file;
        fluid_player_t* player = nullptr;
    };

    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    QString soundfont;
    int fontId = FLUID_FAILED;
    SoundfontSubset::Programs programs; // those the loaded soundfont has
    bool wholeSoundfont = false;
    fluid_audio_driver_t* driver = nullptr;
    std::vector<Loaded> players;
    fluid_player_t* current = nullptr;
    double reverbLevel = 0;
    double chorusLevel = 0;

    ~Engine()
    {
        if (driver)
            fluid().delete_fluid_audio_driver(driver);
        for (const Loaded& loaded : players)
            fluid().delete_fluid_player(loaded.player);
        if (synth)
            fluid().delete_fluid_synth(synth);
        if (settings)
            fluid().delete_fluid_settings(settings);
    }

    fluid_player_t* knownPlayer(const QByteArray& data) const
    {
        for (const Loaded& loaded : players)
            if (loaded.file == data)
                return loaded.player;
        return nullptr;
    }

    // Only while no driver runs. None when the player cannot take the file.
    fluid_player_t* newPlayer(const QByteArray& data)
    {
        fluid_player_t* player = fluid().new_fluid_player(synth);
        if (!player)
            return nullptr;
        if (fluid().fluid_player_add_mem(player, data.constData(), size_t(data.size())) != FLUID_OK) {
            fluid().delete_fluid_player(player);
            return nullptr;
        }
        players.push_back({data, player});
        return player;
    }
};

FluidSynthOutput::Config FluidSynthOutput::Config::fromEnvironment()
{
    Config config;
    config.soundfonts = standardSoundfonts();
    if (const QString forced = qEnvironmentVariable("VELANDORIA_AUDIO_DRIVER"); !forced.isEmpty()) {
        config.drivers = {forced};
        config.audioFile = qEnvironmentVariable("VELANDORIA_AUDIO_FILE");
        return config;
    }
    if (pulseServerRuns())
        config.drivers.append(QStringLiteral("pulseaudio"));
    if (alsaCardPresent())
        config.drivers.append(QStringLiteral("alsa"));
    return config;
}

FluidSynthOutput::FluidSynthOutput() : FluidSynthOutput(Config::fromEnvironment())
{
    m_followsEnvironment = true;
}

FluidSynthOutput::FluidSynthOutput(Config config) : m_config(std::move(config)) {}

FluidSynthOutput::~FluidSynthOutput()
{
    close();
    if (m_engine)
        setDriverDown();
}

// Freeing a driver drops what it has rendered but not yet played, so the quiet end of a fade is waited for.
void FluidSynthOutput::setDriverDown()
{
    if (!m_engine->driver)
        return;
    int periodSize = 0;
    int periods = 0;
    double rate = 0;
    fluid().fluid_settings_getint(m_engine->settings, "audio.period-size", &periodSize);
    fluid().fluid_settings_getint(m_engine->settings, "audio.periods", &periods);
    fluid().fluid_settings_getnum(m_engine->settings, "synth.sample-rate", &rate);
    const double queuedMs = rate > 0 ? 1000.0 * periodSize * periods / rate : 0;
    std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(queuedMs + 2));
    fluid().delete_fluid_audio_driver(m_engine->driver);
    m_engine->driver = nullptr;
}

QStringList FluidSynthOutput::standardSoundfonts()
{
    QStringList paths;
    for (const char* path : soundfontPaths)
        paths.append(QString::fromLatin1(path));
    return paths;
}

QString FluidSynthOutput::pickSoundfont(const QStringList& candidates)
{
    QString fallback;
    for (const QString& path : candidates) {
        const QFileInfo info(path);
        if (!info.isFile() || !info.isReadable())
            continue;
        if (info.size() <= soundfontBudget)
            return path;
        if (fallback.isEmpty())
            fallback = path;
    }
    return fallback;
}

bool FluidSynthOutput::open(const QString& path)
{
    close();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = file.readAll();
    if (!isPlayableMidiFile(data))
        return false;

    const SoundfontSubset::Programs programs = SoundfontSubset::programsOf(data);
    if (!m_engine) {
        // Without a sound device (or an offline render) or a soundfont the synthesiser's libraries are not even
        // loaded.
        if (m_followsEnvironment)
            m_config.drivers = Config::fromEnvironment().drivers;
        const QString soundfont = pickSoundfont(m_config.soundfonts);
        if (soundfont.isEmpty() || (m_config.drivers.isEmpty() && !m_config.offline) || !fluidLibrary())
            return false;
        auto engine = std::make_unique<Engine>();
        engine->settings = fluid().new_fluid_settings();
        fluid().fluid_settings_setnum(engine->settings, "synth.gain", gain);
        // Only the samples of the instruments a piece selects are read into memory, not the whole set's.
        fluid().fluid_settings_setint(engine->settings, "synth.dynamic-sample-loading", 1);
        // Half the library's default: the busiest piece sounds 61 voices at once.
        fluid().fluid_settings_setint(engine->settings, "synth.polyphony", 128);
        // Offline the piece keeps time by the samples made, not by the clock.
        if (m_config.offline)
            fluid().fluid_settings_setstr(engine->settings, "player.timing-source", "sample");
        if (!m_config.audioFile.isEmpty())
            fluid().fluid_settings_setstr(engine->settings, "audio.file.name",
                                          m_config.audioFile.toLocal8Bit().constData());
        engine->synth = fluid().new_fluid_synth(engine->settings);
        if (!engine->synth)
            return false;
        if (fluid_sfloader_t* subsets = fluid().new_fluid_defsfloader(engine->settings)) {
            fluid().fluid_sfloader_set_callbacks(subsets, openSubset, readSubset, seekSubset, tellSubset, closeSubset);
            fluid().fluid_synth_add_sfloader(engine->synth, subsets);
        }
        engine->soundfont = soundfont;
        engine->programs = {{}, {}};
        fluid().fluid_settings_getnum(engine->settings, "synth.reverb.level", &engine->reverbLevel);
        fluid().fluid_settings_getnum(engine->settings, "synth.chorus.level", &engine->chorusLevel);
        m_engine = std::move(engine);
        if (!loadSoundfont(programs)) {
            m_engine.reset();
            return false;
        }
        setLevel(1);
    } else if (!loadSoundfont(programs)) {
        return false;
    }
    // A player may be made or freed only while no driver renders: the first time a file is heard the driver is
    // set down for the moment it takes. Without a working driver the soundfont stays loaded and the next open asks
    // the drivers again, those of a sound server or a USB speaker that may have appeared since included.
    m_engine->current = m_engine->knownPlayer(data);
    if (!m_engine->current) {
        setDriverDown();
        m_engine->current = m_engine->newPlayer(data);
        if (!m_engine->current)
            return false;
    }
    if (!m_engine->driver && !m_config.offline) {
        if (m_followsEnvironment)
            m_config.drivers = Config::fromEnvironment().drivers;
        for (const QString& driver : m_config.drivers) {
            fluid().fluid_settings_setstr(m_engine->settings, "audio.driver", driver.toLatin1().constData());
            m_engine->driver = fluid().new_fluid_audio_driver(m_engine->settings, m_engine->synth);
            if (m_engine->driver)
                break;
        }
        if (!m_engine->driver) {
            m_engine->current = nullptr;
            return false;
        }
    }
    // A file heard before starts again from its beginning.
    fluid().fluid_player_seek(m_engine->current, 0);
    return true;
}

// The soundfont cut to the presets of the pieces played so far and of this one; the whole soundfont where it
// cannot be cut.
bool FluidSynthOutput::loadSoundfont(const SoundfontSubset::Programs& needed)
{
    Engine& engine = *m_engine;
    if (engine.fontId != FLUID_FAILED && (engine.wholeSoundfont || engine.programs.covers(needed)))
        return true;
    // The soundfont is changed only while no driver renders.
    setDriverDown();
    SoundfontSubset::Programs programs = engine.programs;
    programs.add(needed);
    int id = FLUID_FAILED;
    if (std::optional<SoundfontSubset> subset = SoundfontSubset::cut(engine.soundfont, programs)) {
        SubsetRegistry& registry = subsetRegistry();
        QString name;
        {
            std::lock_guard lock(registry.mutex);
            name = subsetScheme + QString::number(registry.subsets.size());
            registry.subsets.insert(name, std::make_shared<const SoundfontSubset>(std::move(*subset)));
        }
        id = fluid().fluid_synth_sfload(engine.synth, name.toUtf8().constData(), 1);
    }
    const bool whole = id == FLUID_FAILED;
    if (whole)
        id = fluid().fluid_synth_sfload(engine.synth, engine.soundfont.toLocal8Bit().constData(), 1);
    if (id == FLUID_FAILED)
        return false;
    if (engine.fontId != FLUID_FAILED)
        fluid().fluid_synth_sfunload(engine.synth, engine.fontId, 1);
    engine.fontId = id;
    engine.programs = programs;
    engine.wholeSoundfont = whole;
    return true;
}

void FluidSynthOutput::play()
{
    if (isOpen())
        fluid().fluid_player_play(m_engine->current);
}

void FluidSynthOutput::close()
{
    if (!m_engine || !m_engine->current)
        return;
    fadeOut();
    fluid().fluid_player_stop(m_engine->current);
    m_engine->current = nullptr;
    // The player leaves sounding notes behind when it stops in the middle of a file.
    fluid().fluid_synth_all_sounds_off(m_engine->synth, -1);
    fluid().fluid_synth_system_reset(m_engine->synth);
    setLevel(1);
}

// Cutting sounding notes leaves a step in the waveform that a sound card plays as a click. The gain and the
// effect returns (the reverb tail is not under the gain) fall to zero along a quadratic curve, and the notes are
// silenced only once the driver has played the quiet end, queued audio included. Offline the fade is rendered,
// a millisecond at a time, instead of waited for.
void FluidSynthOutput::fadeOut()
{
    if (fluid().fluid_synth_get_active_voice_count(m_engine->synth) == 0)
        return;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    for (double done = 0; done < 1;) {
        setLevel((1 - done) * (1 - done));
        if (m_config.offline) {
            render(renderedRate() / 1000);
            done += 1.0 / fadeMs;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            done = std::chrono::duration<double, std::milli>(Clock::now() - start).count() / fadeMs;
        }
    }
    setLevel(0);
}

void FluidSynthOutput::render(int frames)
{
    if (!m_config.offline || !m_engine || frames <= 0)
        return;
    const size_t at = m_rendered.size();
    m_rendered.resize(at + 2 * size_t(frames));
    qint16* out = m_rendered.data() + at;
    fluid().fluid_synth_write_s16(m_engine->synth, frames, out, 0, 2, out, 1, 2);
}

int FluidSynthOutput::renderedRate() const
{
    double rate = 0;
    if (m_engine)
        fluid().fluid_settings_getnum(m_engine->settings, "synth.sample-rate", &rate);
    return int(rate);
}

void FluidSynthOutput::setLevel(double level)
{
    level *= m_volume;
    fluid().fluid_synth_set_gain(m_engine->synth, float(gain * level));
    fluid().fluid_synth_set_reverb_group_level(m_engine->synth, -1, m_engine->reverbLevel * level);
    fluid().fluid_synth_set_chorus_group_level(m_engine->synth, -1, m_engine->chorusLevel * level);
}

void FluidSynthOutput::setVolume(double volume)
{
    m_volume = volume;
    if (m_engine)
        setLevel(1);
}

bool FluidSynthOutput::isOpen() const
{
    return m_engine && m_engine->current;
}

// A file the player could not load ends before its first tick, or with no tracks at all.
bool FluidSynthOutput::endedWithoutPlaying() const
{
    return fluid().fluid_player_get_current_tick(m_engine->current) == 0 ||
           fluid().fluid_player_get_total_ticks(m_engine->current) == 0;
}

bool FluidSynthOutput::hasFinished() const
{
    return isOpen() && fluid().fluid_player_get_status(m_engine->current) == FLUID_PLAYER_DONE &&
           !endedWithoutPlaying();
}

bool FluidSynthOutput::hasFailed() const
{
    // The tracks are read only once the player is done with them.
    return isOpen() && fluid().fluid_player_get_status(m_engine->current) == FLUID_PLAYER_DONE && endedWithoutPlaying();
}
