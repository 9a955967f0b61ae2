// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <cstdint>
#include <random>

// The pseudo-random generator of the program, one per run, handed to the screens in their context. It starts from a
// fixed seed, so that the draws made before the first reseed are the same at every start, and is reseeded from the
// clock by the exercises that shuffle.
class RandomSource final {
public:
    static constexpr std::uint32_t startSeed = 20261221u;

    explicit RandomSource(std::uint32_t seed = startSeed) : m_engine(seed) {}

    // Uniform in [0, 1).
    double uniform();
    // Uniform whole number in first..last, both included.
    int between(int first, int last);
    void reseedFromClock();
    void reseed(std::uint32_t seed) { m_engine.seed(seed); }

private:
    std::mt19937 m_engine;
};
