// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QObject>

#include <memory>

#include "speech/SoundOutput.h"
#include "speech/SpeechVoice.h"

// What the speech module gives the program: eSpeak NG's voices and Qt Multimedia's audio outputs.
class SpeechModule {
public:
    virtual ~SpeechModule() = default;

    virtual std::unique_ptr<SpeechVoice> voice(const QString& name) = 0;
    // Only where a sound server runs: Qt Multimedia complains on the terminal where none does.
    virtual std::unique_ptr<SoundOutputs> soundOutputs() = 0;
};

#define SpeechModule_iid "it.velandoria.SpeechModule/1"
Q_DECLARE_INTERFACE(SpeechModule, SpeechModule_iid)
