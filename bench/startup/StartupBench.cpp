// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <signal.h>

#include "PrivateSoundServer.h"

namespace {

// The least a program can show: one full-screen Qt Widgets window that paints itself.
class BareWindow final : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), Qt::darkBlue);
        // Only the first paint reports; later repaints just fill the window again.
        if (!m_told) {
            m_told = true;
            std::puts("painted");
            // Output to a pipe, as under QProcess, is held in a buffer, so without the flush the
            // word would not leave the process while the window stays open.
            std::fflush(stdout);
        }
    }

private:
    bool m_told = false;
};

// The result of one run: startMs stays -1 if no window appeared in time, and peakMiB is 0 if the
// kernel's figure could not be read.
struct Figures {
    double startMs;
    double peakMiB;
    bool playing;
};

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

// From the start of the process to its full-screen window on the display, then the peak memory after it
// has run for some seconds (the program's music playing by then).
Figures measure(const QString& program, const QStringList& arguments, const QString& title,
                const PrivateSoundServer& sound)
{
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A home of its own: the program makes a results file there, never in the user's.
    environment.insert(QStringLiteral("HOME"), home.path());
    // PulseAudio clients look for their server's socket under this directory by default, so the
    // private server has to be named explicitly below.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    // If set, these would take precedence over HOME and lead the program back to the user's own
    // directories.
    environment.remove(QStringLiteral("XDG_DATA_HOME"));
    environment.remove(QStringLiteral("XDG_CONFIG_HOME"));
    if (sound.running())
        environment.insert(QStringLiteral("PULSE_SERVER"), sound.address());
    // Declared after home and so destroyed before it: the child is gone by the time its directory
    // is removed.
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    // Started before the process, so that creating it counts too.
    clock.start();
    process.start(program, arguments);
    process.waitForStarted();
    double startMs = -1;
    while (clock.elapsed() < 20000) {
        if (windowShown(title)) {
            startMs = clock.nsecsElapsed() / 1e6;
            break;
        }
        // This pause and the length of one search set how finely the start-up time is resolved.
        QThread::usleep(2000);
    }
    // The peak only ever grows, so one reading after the wait also covers the start-up.
    QThread::sleep(3);
    const double peak = peakMiB(process.processId());
    const bool playing = sound.running() && sound.somethingPlays();
    ::kill(pid_t(process.processId()), SIGTERM);
    // SIGTERM leaves the program ten seconds to end by itself before it is killed.
    if (!process.waitForFinished(10000))
        process.kill();
    return {startMs, peak, playing};
}

// Takes a copy, so sorting leaves the caller's order alone. The list must not be empty; with 11
// values the result is index 5, the sixth smallest.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    // The benchmark starts its own executable again with this argument to get the bare window. The
    // check comes before the QCoreApplication below because a process may hold only one
    // application object.
    if (argc > 1 && QByteArray(argv[1]) == "--bare-window") {
        QApplication app(argc, argv);
        BareWindow window;
        window.setWindowTitle(QStringLiteral("bare window"));
        window.showFullScreen();
        return app.exec();
    }
    QCoreApplication app(argc, argv);
    const int runs = 11;
    const PrivateSoundServer sound;
    std::vector<double> bareStart, bareMemory, programStart, programMemory;
    int played = 0;
    // The two programs take turns within each run, so a slow spell of the machine falls on both
    // rather than on one.
    for (int i = 0; i < runs; ++i) {
        const Figures bare = measure(QCoreApplication::applicationFilePath(), {QStringLiteral("--bare-window")},
                                     QStringLiteral("bare window"), sound);
        const Figures program = measure(QStringLiteral(VELANDORIA_PROGRAM), {}, QStringLiteral("La Velandoria"), sound);
        played += program.playing ? 1 : 0;
        bareStart.push_back(bare.startMs);
        bareMemory.push_back(bare.peakMiB);
        programStart.push_back(program.startMs);
        programMemory.push_back(program.peakMiB);
    }
    const double bs = median(bareStart), bm = median(bareMemory), ps = median(programStart), pm = median(programMemory);
    std::printf("median of %d runs        bare window   program   ratio   goal\n", runs);
    // A ratio is program over bare window: 140 ms against 100 ms prints 1.40x.
    std::printf("start-up to the window   %8.1f ms  %6.1f ms   %4.2fx  < 1.5x\n", bs, ps, ps / bs);
    std::printf("peak memory after 3 s    %8.1f MiB %6.1f MiB  %4.2fx  < 1.5x\n", bm, pm, pm / bm);
    if (sound.running())
        std::printf("the program's music played in %d of %d runs (a private sound server with a null sink)\n", played, runs);
    else
        std::printf("no private sound server could start (pulseaudio): the program ran without its music\n");
    return 0;
}
