// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "program/EndOfSession.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include "app/Navigator.h"
#include "store/ResultsStore.h"

namespace {
// The handler may only write to a pipe; the event loop reads the other end.
int signalPipe[2] = {-1, -1};
constexpr int endSignals[] = {SIGTERM, SIGINT, SIGHUP};
} // namespace

// A signal, relayed through the pipe to the event loop, and the session manager's request both
// lead to endNow.
EndOfSession::EndOfSession(Navigator& navigator, ResultsStore& store, QObject* parent)
    : QObject(parent), m_navigator(navigator), m_store(store)
{
    // Non-blocking, so that the drain loop below stops at an empty pipe and a full one cannot hold
    // up the handler.
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) == 0) {
        m_notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, [this] {
            char drained[16];
            // Emptied in one go: three signals waiting together cause a single endNow.
            while (::read(signalPipe[0], drained, sizeof drained) > 0) {
            }
            endNow();
        });
        // Handlers go in only once the pipe and its notifier exist; if pipe2 fails, the signals
        // keep their previous action.
        struct sigaction action = {};
        action.sa_handler = &EndOfSession::onSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (int number : endSignals)
            sigaction(number, &action, nullptr);
    }
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // The session may end the process right after this, so save now, not at the event loop's end.
        connect(gui, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { endNow(); });
    }
}

EndOfSession::~EndOfSession()
{
    // Default actions return before the pipe closes, so a late signal cannot write to a closed or
    // reused descriptor.
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    for (int number : endSignals)
        sigaction(number, &action, nullptr);
    for (int& end : signalPipe) {
        if (end >= 0)
            ::close(end);
        end = -1;
    }
}

void EndOfSession::onSignal(int)
{
    const char byte = 1;
    // write is among the few calls allowed in a signal handler; only the byte's arrival matters,
    // not its value.
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

void EndOfSession::endNow()
{
    // Set before exitProgram, so that a failure the store reports during it goes to stderr, on one
    // line.
    m_store.setFailureReporter([](const QString& message) {
        std::fprintf(stderr, "velandoria: %s\n", qPrintable(QString(message).replace(u'\n', u' ')));
    });
    m_navigator.exitProgram();
}
