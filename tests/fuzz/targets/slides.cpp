// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <cstdlib>

#include "FuzzInput.h"
#include "timeline/SlideCatalogue.h"

// Any era file: every slide of the chapter is still there to ask for, and every problem names its file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzInput input(data, size);
    SlideCatalogue catalogue;
    const int era = size > 0 ? data[0] % TimelineTables::eraCount : 0;
    catalogue.read(era, input.text());
    for (int i = -1; i <= catalogue.chapterSize(era); ++i)
        (void)catalogue.chapterSlide(era, i).text();
    (void)catalogue.opening(era).text();
    for (const SlideCatalogue::Problem& problem : catalogue.problems())
        if (problem.file != SlideCatalogue::fileName(era) || problem.line < 0)
            std::abort();
    return 0;
}
