// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <memory>

#include "speech/ReadAloud.h"

// The program's voice with a voice and audio outputs the test gives, instead of the computer's.
struct ReadAloudProbe {
    static std::unique_ptr<ReadAloud> through(std::unique_ptr<SpeechVoice> voice, std::unique_ptr<SoundOutputs> outputs)
    {
        return std::unique_ptr<ReadAloud>(new ReadAloud({std::move(voice), std::move(outputs)}, nullptr));
    }
};
