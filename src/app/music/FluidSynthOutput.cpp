// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "app/music/FluidSynthOutput.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <alsa/asoundlib.h>
#include <fluidsynth.h>

#include <mutex>

namespace {

const char* const soundfontPaths[] = {
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/soundfonts/default.sf2",
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
};
// A large set (FluidR3 is 140 MB on disk and more in memory) is used only when nothing smaller is there.
constexpr qint64 soundfontBudget = 32 * 1024 * 1024;

void discardFluidLog(int, const char*, void*) {}
void discardAlsaError(const char*, int, const char*, int, const char*, ...) {}

// The program keeps no log and a missing sound card is not an error worth a line on the terminal.
void silenceLibraries()
{
    static std::once_flag once;
    std::call_once(once, [] {
        for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
            fluid_set_log_function(level, discardFluidLog, nullptr);
        snd_lib_error_set_handler(discardAlsaError);
    });
}

// Chunks whose lengths fit the file: FluidSynth would otherwise fail later, on the audio thread.
bool isWholeMidiFile(const QByteArray& data)
{
    if (data.size() < 14 || !data.startsWith("MThd") || qFromBigEndian<quint32>(data.constData() + 4) < 6)
        return false;
    const int tracks = qFromBigEndian<quint16>(data.constData() + 10);
    int found = 0;
    for (qint64 at = 8 + qFromBigEndian<quint32>(data.constData() + 4); at < data.size();) {
        if (at + 8 > data.size())
            return false;
        const qint64 length = qFromBigEndian<quint32>(data.constData() + at + 4);
        if (at + 8 + length > data.size())
            return false;
        found += data.mid(at, 4) == "MTrk";
        at += 8 + length;
    }
    return tracks > 0 && found == tracks;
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

struct FluidSynthOutput::Engine {
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    fluid_audio_driver_t* driver = nullptr;
    fluid_player_t* player = nullptr;

    ~Engine()
    {
        if (driver)
            delete_fluid_audio_driver(driver);
        if (player)
            delete_fluid_player(player);
        if (synth)
            delete_fluid_synth(synth);
        if (settings)
            delete_fluid_settings(settings);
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

FluidSynthOutput::FluidSynthOutput() : FluidSynthOutput(Config::fromEnvironment()) {}

FluidSynthOutput::FluidSynthOutput(Config config) : m_config(std::move(config))
{
    silenceLibraries();
}

FluidSynthOutput::~FluidSynthOutput() = default;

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
    if (!isWholeMidiFile(data))
        return false;

    if (!m_engine) {
        const QString soundfont = pickSoundfont(m_config.soundfonts);
        if (soundfont.isEmpty() || m_config.drivers.isEmpty())
            return false;
        auto engine = std::make_unique<Engine>();
        engine->settings = new_fluid_settings();
        fluid_settings_setnum(engine->settings, "synth.gain", gain);
        if (!m_config.audioFile.isEmpty())
            fluid_settings_setstr(engine->settings, "audio.file.name", m_config.audioFile.toLocal8Bit().constData());
        engine->synth = new_fluid_synth(engine->settings);
        if (!engine->synth || fluid_synth_sfload(engine->synth, soundfont.toLocal8Bit().constData(), 1) == FLUID_FAILED)
            return false;
        m_engine = std::move(engine);
    }
    m_engine->player = new_fluid_player(m_engine->synth);
    if (!m_engine->player || fluid_player_add_mem(m_engine->player, data.constData(), size_t(data.size())) != FLUID_OK) {
        if (m_engine->player)
            delete_fluid_player(m_engine->player);
        m_engine->player = nullptr;
        return false;
    }
    // Without a working driver the soundfont stays loaded and the next open asks the drivers again.
    for (const QString& driver : m_config.drivers) {
        fluid_settings_setstr(m_engine->settings, "audio.driver", driver.toLatin1().constData());
        m_engine->driver = new_fluid_audio_driver(m_engine->settings, m_engine->synth);
        if (m_engine->driver)
            break;
    }
    if (!m_engine->driver) {
        delete_fluid_player(m_engine->player);
        m_engine->player = nullptr;
        return false;
    }
    return true;
}

void FluidSynthOutput::play()
{
    if (isOpen())
        fluid_player_play(m_engine->player);
}

void FluidSynthOutput::close()
{
    if (!m_engine || !m_engine->player)
        return;
    fluid_player_stop(m_engine->player);
    // The audio thread drives the player from inside the synthesiser: it must be gone before the player is,
    // or it may render once more through a freed player.
    delete_fluid_audio_driver(m_engine->driver);
    m_engine->driver = nullptr;
    delete_fluid_player(m_engine->player);
    m_engine->player = nullptr;
    // The player leaves sounding notes behind when it stops in the middle of a file.
    fluid_synth_all_sounds_off(m_engine->synth, -1);
    fluid_synth_system_reset(m_engine->synth);
}

bool FluidSynthOutput::isOpen() const
{
    return m_engine && m_engine->player;
}

bool FluidSynthOutput::hasFinished() const
{
    return isOpen() && fluid_player_get_status(m_engine->player) == FLUID_PLAYER_DONE;
}
