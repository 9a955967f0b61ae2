// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "store/ServerWatch.h"

#include <QSqlDriver>
#include <QVariant>

#include <dlfcn.h>
#include <sys/socket.h>

namespace {

// libpq is asked for through the server's driver, which has loaded it: a program that keeps its results in a
// file never loads it, nor the libraries it brings.
int socketOf(const QSqlDatabase& db)
{
    if (!db.isOpen() || !db.driver())
        return -1;
    const QVariant handle = db.driver()->handle();
    // The driver hands its libpq connection out under the struct's own name.
    if (qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0)
        return -1;
    const void* connection = *static_cast<const void* const*>(handle.constData());
    using SocketOf = int (*)(const void*);
    static const SocketOf pqSocket = [] {
        void* libpq = ::dlopen("libpq.so.5", RTLD_NOW | RTLD_NOLOAD);
        return libpq ? reinterpret_cast<SocketOf>(::dlsym(libpq, "PQsocket")) : nullptr;
    }();
    return connection && pqSocket ? pqSocket(connection) : -1;
}

} // namespace

ServerWatch::ServerWatch() : m_thread([this] { run(); }) {}

ServerWatch::~ServerWatch()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_one();
    m_thread.join();
}

void ServerWatch::run()
{
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        if (m_socket < 0) {
            m_changed.wait(lock);
            continue;
        }
        if (m_changed.wait_until(lock, m_deadline) == std::cv_status::timeout && m_socket >= 0 &&
            std::chrono::steady_clock::now() >= m_deadline) {
            // The waiting call sees the connection end; the descriptor stays libpq's to close.
            ::shutdown(m_socket, SHUT_RDWR);
            m_socket = -1;
            m_expired = true;
        }
    }
}

ServerWatch::Guard::Guard(ServerWatch& watch, const QSqlDatabase& db) : m_watch(watch)
{
    {
        const std::lock_guard lock(m_watch.m_mutex);
        m_watch.m_socket = socketOf(db);
        m_watch.m_expired = false;
        m_watch.m_deadline = std::chrono::steady_clock::now() + limit;
    }
    m_watch.m_changed.notify_one();
}

ServerWatch::Guard::~Guard()
{
    {
        const std::lock_guard lock(m_watch.m_mutex);
        m_watch.m_socket = -1;
    }
    m_watch.m_changed.notify_one();
}

bool ServerWatch::expired()
{
    const std::lock_guard lock(m_mutex);
    return m_expired;
}
