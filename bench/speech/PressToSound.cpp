// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "PrivateSoundServer.h"
#include "speech/ReadAloud.h"
#include "speech/ReadAloudButton.h"
#include "timeline/SlideCatalogue.h"

// From a press on the read-aloud control to its first sound at the output, heard back from the null sink's
// monitor: the voice made with the control, as a screen makes it, the text prepared, synthesised, fed to
// the audio output and played by the sound server. The first press also opens the audio output.
namespace {

constexpr int monitorRate = 22050;
constexpr int later = 9;
constexpr double budgetMs = 200;

// Reads what the null sink plays, in small pieces, as it plays it.
class Monitor {
public:
    explicit Monitor(const PrivateSoundServer& sound)
    {
        m_record.setProcessEnvironment(sound.environment());
        m_record.start(QStringLiteral("parec"),
                       {QStringLiteral("--device=%1.monitor").arg(QLatin1String(PrivateSoundServer::sinkName)),
                        QStringLiteral("--raw"), QStringLiteral("--format=s16le"), QStringLiteral("--channels=1"),
                        QStringLiteral("--rate=%1").arg(monitorRate), QStringLiteral("--latency-msec=5")});
        // The monitor sends silence while nothing plays: its first bytes say the stream is up.
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 5000 && m_record.bytesAvailable() == 0)
            m_record.waitForReadyRead(100);
        m_record.readAll();
    }
    ~Monitor()
    {
        m_record.kill();
        m_record.waitForFinished();
    }
    bool running() const { return m_record.state() == QProcess::Running; }

    // Milliseconds until a sample louder than the floor arrives, events handled meanwhile; -1 when none comes.
    double untilSound(const QElapsedTimer& since, int timeoutMs)
    {
        while (since.elapsed() < timeoutMs) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            m_record.waitForReadyRead(1);
            const QByteArray data = m_record.readAll();
            const auto* samples = reinterpret_cast<const qint16*>(data.constData());
            for (qsizetype i = 0; i < data.size() / 2; ++i)
                if (std::abs(int(samples[i])) > 300)
                    return since.nsecsElapsed() / 1e6;
        }
        return -1;
    }
    void drain() { m_record.readAll(); }

private:
    QProcess m_record;
};

// The first slide of the first chapter, as the time line shows it.
QString firstSlideText()
{
    const SlideCatalogue catalogue = SlideCatalogue::load();
    for (int era = 0; era < TimelineTables::eraCount; ++era) {
        if (catalogue.chapterSize(era) > 0) {
            QString text = catalogue.chapterSlide(era, 0).text();
            return text.replace(SlideCatalogue::paragraphBreak, QStringLiteral("\n"));
        }
    }
    return {};
}

void settle(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

} // namespace

int main(int argc, char** argv)
{
    const PrivateSoundServer sound;
    if (!sound.running()) {
        std::printf("press to first sound: no private sound server (pulseaudio) here, not measured\n");
        return 0;
    }
    // Set before Qt Multimedia first looks for a sound server.
    qputenv("PULSE_SERVER", sound.address().toLocal8Bit());
    QApplication app(argc, argv);
    Monitor monitor(sound);
    if (!monitor.running()) {
        std::printf("press to first sound: parec (pulseaudio-utils) cannot record here, not measured\n");
        return 0;
    }
    const QString slide = firstSlideText();
    if (slide.isEmpty()) {
        std::printf("press to first sound: no slide texts in PerVeland/testi (run from the build folder)\n");
        return 1;
    }
    QWidget window;
    auto* text = new QLabel(slide, &window);
    text->setWordWrap(true);
    text->setGeometry(0, 0, 600, 400);

    QElapsedTimer pressed;
    pressed.start();
    auto* control = new ReadAloudButton(text, &window);
    control->setGeometry(610, 0, 40, 32);
    window.show();
    if (!control->isVisible()) {
        std::printf("press to first sound: no Italian voice or no audio output, not measured\n");
        return 0;
    }
    control->click();
    const double first = monitor.untilSound(pressed, 5000);

    std::vector<double> times;
    for (int i = 0; i < later; ++i) {
        control->click(); // stops
        settle(300);
        monitor.drain();
        pressed.restart();
        control->click();
        times.push_back(monitor.untilSound(pressed, 5000));
    }
    control->click();
    std::sort(times.begin(), times.end());
    std::printf("press to first sound at the output (null sink monitor, %d Hz)   goal < %.0f ms\n", monitorRate,
                budgetMs);
    std::printf("  first press, voice and audio output made with the control: %7.1f ms\n", first);
    std::printf("  later presses, median of %d / worst:                  %7.1f / %.1f ms\n", later, times[later / 2],
                times.back());
    return 0;
}
