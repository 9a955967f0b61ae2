// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include "app/music/MidiOutput.h"

// Plays nothing: for screens under test or measure, whose speakers only pass their clicks on.
class SilentOutput final : public MidiOutput {
public:
    bool open(const QString&) override { return false; }
    void play() override {}
    void close() override {}
    bool isOpen() const override { return false; }
    bool hasFinished() const override { return false; }
};
