// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include "speech/SpeechModule.h"

// The speech module's root: eSpeak NG's voices and Qt Multimedia's outputs.
class SpeechEngineModule final : public QObject, public SpeechModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID SpeechModule_iid)
    Q_INTERFACES(SpeechModule)

public:
    std::unique_ptr<SpeechVoice> voice(const QString& name) override;
    std::unique_ptr<SoundOutputs> soundOutputs() override;
};
