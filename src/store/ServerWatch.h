// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QSqlDatabase>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// Bounds how long one exchange with the server may keep the screen waiting. A server whose processes are
// stopped still has its network answered by the kernel, so neither libpq nor the keepalives ever give up:
// when an exchange outlasts its time, the watch shuts the connection's socket, the waiting call returns with
// an error, and the store keeps the result in the outbox.
class ServerWatch final {
public:
    static constexpr std::chrono::milliseconds limit{3000};

    ServerWatch();
    ~ServerWatch();
    ServerWatch(const ServerWatch&) = delete;
    ServerWatch& operator=(const ServerWatch&) = delete;

    // While a Guard lives, the exchanges on db must end within limit.
    class Guard final {
    public:
        Guard(ServerWatch& watch, const QSqlDatabase& db);
        ~Guard();
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;

    private:
        ServerWatch& m_watch;
    };

    // Whether the last exchange watched ran out of time.
    bool expired();

private:
    void run();

    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_socket = -1; // -1: nothing to watch
    bool m_expired = false;
    bool m_stopping = false;
    std::chrono::steady_clock::time_point m_deadline;
    std::thread m_thread;
};
