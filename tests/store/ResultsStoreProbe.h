// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include "store/ResultsStore.h"

// What the tests ask the store about its contact with the school's server; the screens never need it.
struct ResultsStoreProbe {
    static bool isOnline(const ResultsStore& store) { return store.isOnline(); }
    static int waitingResults(const ResultsStore& store) { return store.waitingResults(); }
    static bool sendWaiting(ResultsStore& store) { return store.sendWaiting(); }
};
