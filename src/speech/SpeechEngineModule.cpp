// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "speech/SpeechEngineModule.h"

#include "speech/AudioSinkOutputs.h"
#include "speech/SpeechSynthesizer.h"

// Makes a new synthesizer or set of audio outputs at each call and passes its ownership to the
// caller, keeping none itself.
std::unique_ptr<SpeechVoice> SpeechEngineModule::voice(const QString& name)
{
    return std::make_unique<SpeechSynthesizer>(name);
}

std::unique_ptr<SoundOutputs> SpeechEngineModule::soundOutputs()
{
    return std::make_unique<AudioSinkOutputs>();
}
