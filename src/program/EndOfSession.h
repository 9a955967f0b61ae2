// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QObject>

class Navigator;
class QSocketNotifier;
class ResultsStore;

// Ends the run as the program's own exit does, with its pending saves, when the program is told to stop
// from outside: SIGTERM, SIGINT, SIGHUP, or the desktop session ending. Nobody is there to answer a
// message box then, so a save that fails is reported on the standard error instead.
class EndOfSession final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY(EndOfSession)

public:
    EndOfSession(Navigator& navigator, ResultsStore& store, QObject* parent = nullptr);
    ~EndOfSession() override;

private:
    void endNow();
    static void onSignal(int number);

    Navigator& m_navigator;
    ResultsStore& m_store;
    QSocketNotifier* m_notifier = nullptr;
};
