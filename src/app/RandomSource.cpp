// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "app/RandomSource.h"

#include <chrono>

double RandomSource::uniform()
{
    // 32 random bits over 2^32 can never reach 1, unlike generate_canonical on some libraries.
    return static_cast<double>(m_engine()) / 4294967296.0;
}

int RandomSource::between(int first, int last)
{
    const int count = last - first + 1;
    const int drawn = first + static_cast<int>(uniform() * count);
    return drawn > last ? last : drawn;
}

void RandomSource::reseedFromClock()
{
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count() ^
                       std::chrono::system_clock::now().time_since_epoch().count();
    m_engine.seed(static_cast<std::uint32_t>(ticks ^ (ticks >> 32)));
}
