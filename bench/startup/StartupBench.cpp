// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <map>
#include <vector>

#include <signal.h>

#include "PrivateSoundServer.h"

namespace {

// The least a program can show: one full-screen Qt Widgets window that paints itself.
class BareWindow final : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::darkBlue); }
};

// What the resident memory is for, as the breakdown of the program's memory names it; the first rule
// whose word is in a mapping's path takes it.
struct Part {
    const char* name;
    std::vector<const char*> words;
};

const std::vector<Part>& parts()
{
    static const std::vector<Part> list = {
        {"the program itself", {"/velandoria", "/startup_bench"}},
        {"Qt Core, Gui, Widgets and the X11 backing store",
         {"libQt6Core", "libQt6Gui", "libQt6Widgets", "libQt6XcbQpa", "libqxcb", "libQt6DBus", "libxcb", "libX11",
          "libXau", "libXdmcp", "libxkbcommon", "SYSV", "memfd:", "/dev/shm"}},
        {"sound libraries (FluidSynth with its codecs, PulseAudio, ALSA, SDL, JACK)",
         {"fluidsynth",   "libpulse",    "pulsecommon",   "libasound",  "libsndfile",  "libFLAC", "libvorbis",
          "libopus",      "libogg",      "libmpg123",     "libmp3lame", "libSDL",      "libjack", "libportaudio",
          "libinstpatch", "libpipewire", "libsamplerate", "libasyncns", "libreadline", ".sf2"}},
        {"text (HarfBuzz, FreeType, fontconfig, the fonts)",
         {"harfbuzz", "freetype", "fontconfig", "graphite2", ".ttf", ".otf", ".pcf", "fonts"}},
        {"speech (eSpeak NG, Qt Multimedia, Qt Network)",
         {"espeak", "libQt6Multimedia", "libQt6Network", "velandoria-speech", "libpcaudio", "libsonic", "libproxy",
          "krb5", "gssapi", "k5crypto"}},
        {"results store (SQLite, Qt SQL)", {"sqlite", "libQt6Sql", ".db"}},
        {"pictures and printing (JPEG, Qt Print Support, CUPS)",
         {"jpeg", "libqgif", "libqsvg", "libQt6Svg", "libQt6PrintSupport", "cups", "velandoria-print"}},
        {"other system libraries (C and C++ runtime, GLib, D-Bus, ...)", {".so"}},
        {"heap and other anonymous memory", {""}},
    };
    return list;
}

using Breakdown = std::map<QString, double>; // MiB by part

struct Figures {
    double windowMs = -1; // from the start of the process to its full-screen window found on the display
    double paintMs = -1;  // to the first picture handed to the display
    double peakMiB = 0;
    QStringList libraries; // loaded at the first paint
    Breakdown resident;
    bool playing = false;
};

qint64 monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Peak resident memory of a running process, from the kernel's own count.
double peakMiB(qint64 pid)
{
    // The entry exists only while the process does, so this has to be read before the process is
    // ended.
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // The kernel gives the figure in kB, and dividing by 1024 makes it MiB: 51200 kB becomes 50.
    const QRegularExpression hwm(QStringLiteral("VmHWM:\\s+(\\d+) kB"));
    const auto match = hwm.match(QString::fromLatin1(status.readAll()));
    return match.hasMatch() ? match.captured(1).toDouble() / 1024 : 0;
}

// The resident memory of a running process now, mapping by mapping, put in its part.
Breakdown residentParts(qint64 pid)
{
    Breakdown resident;
    QFile smaps(QStringLiteral("/proc/%1/smaps").arg(pid));
    if (!smaps.open(QIODevice::ReadOnly))
        return resident;
    const QRegularExpression header(QStringLiteral("^[0-9a-f]+-[0-9a-f]+ \\S+ \\S+ \\S+ \\S+\\s*(.*)$"));
    QString path;
    // The kernel makes the file as it is read: it has no size to read up to.
    const QStringList lines = QString::fromLocal8Bit(smaps.readAll()).split(u'\n');
    for (const QString& line : lines) {
        if (const auto match = header.match(line); match.hasMatch()) {
            path = match.captured(1);
            continue;
        }
        if (!line.startsWith(QLatin1String("Rss:")))
            continue;
        const double mib = line.section(QLatin1Char(' '), 1, 1, QString::SectionSkipEmpty).toDouble() / 1024;
        // A named anonymous mapping ("[heap]", "[stack]", "[anon:...]") is anonymous memory.
        const QString file = path.startsWith(QLatin1Char('[')) ? QString() : path;
        for (const Part& part : parts()) {
            if (std::any_of(part.words.begin(), part.words.end(),
                            [&file](const char* word) { return file.contains(QLatin1String(word)); })) {
                resident[QString::fromUtf8(part.name)] += mib;
                break;
            }
        }
    }
    return resident;
}

// Starts xdotool anew on each call and waits for it, so the cost of one search is part of the
// start-up time that measure() reports, for both programs alike.
bool windowShown(const QString& title)
{
    QProcess search;
    // The anchors ask for the whole title, and unmapped windows are left out. A match prints a
    // window id, so any output means the window is up.
    search.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                             QStringLiteral("--name"), QStringLiteral("^%1$").arg(title)});
    search.waitForFinished();
    return !search.readAllStandardOutput().trimmed().isEmpty();
}

// One start of a program, in a home of its own, with its first paint written down by the probe; then the
// peak memory after it has run for some seconds (the program's music playing by then, where it has sound).
Figures measure(const QString& program, const QStringList& arguments, const QString& title,
                const PrivateSoundServer* sound)
{
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A home of its own: the program makes a results file there, never in the user's.
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    environment.remove(QStringLiteral("XDG_DATA_HOME"));
    environment.remove(QStringLiteral("XDG_CONFIG_HOME"));
    environment.remove(QStringLiteral("PULSE_SERVER"));
    if (sound)
        environment.insert(QStringLiteral("PULSE_SERVER"), sound->address());
    const QString probe = home.filePath(QStringLiteral("first-paint"));
    environment.insert(QStringLiteral("FIRST_PAINT_PROBE"), probe);
    environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(FIRST_PAINT_PROBE_LIBRARY));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    Figures figures;
    QElapsedTimer clock;
    const qint64 started = monotonicNs();
    clock.start();
    process.start(program, arguments);
    process.waitForStarted();
    while (clock.elapsed() < 20000) {
        if (windowShown(title)) {
            figures.windowMs = clock.nsecsElapsed() / 1e6;
            break;
        }
        QThread::usleep(2000);
    }
    QThread::sleep(3);
    figures.peakMiB = peakMiB(process.processId());
    figures.resident = residentParts(process.processId());
    figures.playing = sound && sound->somethingPlays();
    ::kill(pid_t(process.processId()), SIGTERM);
    if (!process.waitForFinished(10000))
        process.kill();
    QFile written(probe);
    if (written.open(QIODevice::ReadOnly)) {
        const QStringList lines = QString::fromLocal8Bit(written.readAll()).split(u'\n', Qt::SkipEmptyParts);
        if (!lines.isEmpty() && lines.first().startsWith(QLatin1String("painted ")))
            figures.paintMs = (lines.first().mid(8).toLongLong() - started) / 1e6;
        figures.libraries = lines.mid(1);
    }
    return figures;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

QString loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()).section(u' ', 0, 2)
                                          : QStringLiteral("?");
}

// The figures of one kind of start over every run.
struct Series {
    std::vector<Figures> runs;

    std::vector<double> values(double Figures::*figure) const
    {
        // A figure that could not be taken (no window found, no first paint written down) is left out.
        std::vector<double> all;
        for (const Figures& run : runs)
            if (run.*figure > 0)
                all.push_back(run.*figure);
        return all;
    }
    double median(double Figures::*figure) const { return ::median(values(figure)); }
    // Each run against the bare window's run just before it: the machine's load drifts less within a pair.
    double pairedRatio(const Series& bare, double Figures::*figure) const
    {
        std::vector<double> ratios;
        for (size_t i = 0; i < runs.size() && i < bare.runs.size(); ++i)
            if (runs[i].*figure > 0 && bare.runs[i].*figure > 0)
                ratios.push_back(runs[i].*figure / bare.runs[i].*figure);
        return ::median(ratios);
    }
    double libraries() const
    {
        std::vector<double> counts;
        for (const Figures& run : runs)
            if (!run.libraries.isEmpty())
                counts.push_back(run.libraries.size());
        return ::median(counts);
    }
    double part(const QString& name) const
    {
        std::vector<double> mib;
        for (const Figures& run : runs)
            mib.push_back(run.resident.count(name) ? run.resident.at(name) : 0);
        return ::median(mib);
    }
};

QStringList fileNames(const QStringList& paths)
{
    QStringList names;
    for (const QString& path : paths)
        names << QFileInfo(path).fileName();
    names.sort();
    return names;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && QByteArray(argv[1]) == "--bare-window") {
        QApplication app(argc, argv);
        BareWindow window;
        window.setWindowTitle(QStringLiteral("bare window"));
        // Sized to the display as the program sizes its window: without a window manager a full-screen request
        // alone leaves it at 640x480, with a backing store a third of the program's.
        if (const QScreen* display = QGuiApplication::primaryScreen())
            window.setGeometry(display->geometry());
        window.showFullScreen();
        return app.exec();
    }
    QCoreApplication app(argc, argv);
    // Eleven runs of the program built here unless told otherwise: "--runs 3" for a quick look, "--program
    // FILE" to measure another build of it, an earlier one say, against the same bare window.
    int runs = 11;
    QString measured = QStringLiteral(VELANDORIA_PROGRAM);
    for (int i = 1; i + 1 < argc; i += 2) {
        if (QByteArray(argv[i]) == "--runs")
            runs = std::max(1, atoi(argv[i + 1]));
        else if (QByteArray(argv[i]) == "--program")
            measured = QString::fromLocal8Bit(argv[i + 1]);
    }
    const PrivateSoundServer sound;
    const PrivateSoundServer* withSound = sound.running() ? &sound : nullptr;
    const QString loadBefore = loadAverage();
    Series bare, music, silent;
    for (int i = 0; i < runs; ++i) {
        bare.runs.push_back(measure(QCoreApplication::applicationFilePath(), {QStringLiteral("--bare-window")},
                                    QStringLiteral("bare window"), withSound));
        music.runs.push_back(measure(measured, {}, QStringLiteral("La Velandoria"), withSound));
        silent.runs.push_back(measure(measured, {}, QStringLiteral("La Velandoria"), nullptr));
    }
    int played = 0;
    for (const Figures& run : music.runs)
        played += run.playing ? 1 : 0;

    const std::vector<double> bareWindow = bare.values(&Figures::windowMs);
    std::printf("machine: %d cores, load average (1, 5, 15 min) %s before and %s after; the bare window's start-up "
                "ranged %.1f-%.1f ms\n",
                QThread::idealThreadCount(), qPrintable(loadBefore), qPrintable(loadAverage()),
                *std::min_element(bareWindow.begin(), bareWindow.end()),
                *std::max_element(bareWindow.begin(), bareWindow.end()));
    std::printf("median of %d runs                      bare window    program   ratio   goal"
                "   (ratio: the median of each run's against the bare window's run just before it)\n",
                runs);
    const double bs = bare.median(&Figures::windowMs), ps = silent.median(&Figures::windowMs);
    std::printf("start-up to the window, no music     %8.1f ms  %7.1f ms   %4.2fx   < 1.5x\n", bs, ps,
                silent.pairedRatio(bare, &Figures::windowMs));
    const double bp = bare.median(&Figures::paintMs), pp = silent.median(&Figures::paintMs);
    std::printf("start-up to the first paint          %8.1f ms  %7.1f ms   %4.2fx\n", bp, pp,
                silent.pairedRatio(bare, &Figures::paintMs));
    const double bm = bare.median(&Figures::peakMiB), sm = silent.median(&Figures::peakMiB);
    std::printf("peak memory after 3 s, no music      %8.1f MiB %7.1f MiB  %4.2fx   < 1.5x\n", bm, sm,
                silent.pairedRatio(bare, &Figures::peakMiB));
    if (withSound) {
        const double mm = music.median(&Figures::peakMiB);
        std::printf("peak memory after 3 s, music playing %8.1f MiB %7.1f MiB  %4.2fx   < 2x\n", bm, mm,
                    music.pairedRatio(bare, &Figures::peakMiB));
    }
    const double bl = bare.libraries(), pl = silent.libraries();
    std::printf("shared libraries at the first paint  %8.0f     %7.0f      %4.2fx   as few as the first screen needs\n",
                bl, pl, pl / bl);
    if (withSound)
        std::printf("the program's music played in %d of %d runs (a private sound server with a null sink)\n", played,
                    runs);
    else
        std::printf("no private sound server could start (pulseaudio): the program ran without its music\n");

    QSet<QString> bareLibraries, extra;
    int noted = 0;
    for (const Figures& run : bare.runs)
        bareLibraries.unite(QSet<QString>(run.libraries.begin(), run.libraries.end()));
    for (const Figures& run : silent.runs) {
        noted += run.libraries.isEmpty() ? 0 : 1;
        for (const QString& library : run.libraries)
            if (!bareLibraries.contains(library))
                extra.insert(library);
    }
    std::printf("loaded by the program before its first paint, beyond the bare window's (first paint noted in %d of %d "
                "runs): %s\n",
                noted, runs, qPrintable(fileNames(extra.values()).join(QStringLiteral(", "))));

    std::printf("\nresident memory after 3 s by part (MiB, medians; file pages of shared libraries included)\n");
    std::printf("%-76s %6s %8s %8s\n", "part", "bare", "no music", "music");
    for (const Part& part : parts()) {
        const QString name = QString::fromUtf8(part.name);
        std::printf("%-76s %6.1f %8.1f %8.1f\n", part.name, bare.part(name), silent.part(name),
                    withSound ? music.part(name) : 0.0);
    }
    return 0;
}
