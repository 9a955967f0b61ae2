// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

// A private PulseAudio server whose only output is a null sink: the program's sound really plays on a machine
// without a sound card or a user's session, and what it plays can be heard back from the sink's monitor.
class PrivateSoundServer {
public:
    static constexpr const char* sinkName = "velandoria_null";

    PrivateSoundServer()
    {
        m_running = QProcess::execute(QStringLiteral("sh"),
                                      {QStringLiteral(PULSE_NULL_SCRIPT), QStringLiteral("start"), m_dir.path()}) == 0;
    }
    ~PrivateSoundServer()
    {
        if (m_running)
            QProcess::execute(QStringLiteral("sh"),
                              {QStringLiteral(PULSE_NULL_SCRIPT), QStringLiteral("stop"), m_dir.path()});
    }
    PrivateSoundServer(const PrivateSoundServer&) = delete;
    PrivateSoundServer& operator=(const PrivateSoundServer&) = delete;

    bool running() const { return m_running; }
    QString address() const { return QStringLiteral("unix:%1/native").arg(m_dir.path()); }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PULSE_SERVER"), address());
        return environment;
    }

    // Whether some program is sending sound to the server now.
    bool somethingPlays() const
    {
        QProcess list;
        list.setProcessEnvironment(environment());
        list.start(QStringLiteral("pactl"),
                   {QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")});
        list.waitForFinished();
        return !list.readAllStandardOutput().trimmed().isEmpty();
    }

private:
    QTemporaryDir m_dir;
    bool m_running = false;
};
