// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include "speech/SoundOutput.h"

class QMediaDevices;

// The audio outputs as Qt Multimedia sees them, and a stream through a QAudioSink on the default one.
class AudioSinkOutputs final : public SoundOutputs {
public:
    AudioSinkOutputs();
    ~AudioSinkOutputs() override;
    AudioSinkOutputs(const AudioSinkOutputs&) = delete;
    AudioSinkOutputs& operator=(const AudioSinkOutputs&) = delete;

    bool any() const override;
    void whenChanged(std::function<void()> changed) override;
    std::unique_ptr<SoundStream> open(int samplesPerSecond) override;

private:
    std::unique_ptr<QMediaDevices> m_devices;
};
