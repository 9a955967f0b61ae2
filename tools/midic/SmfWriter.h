// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QByteArray>

#include "Score.h"

// Standard MIDI File, format 1: a conductor track (title, meter, key, tempi) and one track per instrument.
class SmfWriter final {
public:
    static QByteArray write(const Score& score);
};
