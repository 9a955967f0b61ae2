// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
//
// Preloaded into the measured process: at the first time a window's pixels are handed to the display, it
// writes down the clock and every shared library loaded by then, one a line, in the file that
// FIRST_PAINT_PROBE names. Qt Widgets hands every repaint over through QBackingStore::flush, which this
// library stands in front of.
#include <dlfcn.h>
#include <link.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

using Flush = void (*)(void*, const void*, void*, const void*);
constexpr const char* flushSymbol = "_ZN13QBackingStore5flushERK7QRegionP7QWindowRK6QPoint";

int listLibrary(dl_phdr_info* info, size_t, void* out)
{
    const char* name = info->dlpi_name;
    // The program itself has no name here, the kernel's vDSO is no file, and the probe is not the program's.
    if (name && *name && !std::strstr(name, "linux-vdso") && !std::strstr(name, "first_paint_probe"))
        std::fprintf(static_cast<FILE*>(out), "%s\n", name);
    return 0;
}

void writeDown()
{
    const char* path = std::getenv("FIRST_PAINT_PROBE");
    if (!path)
        return;
    FILE* out = std::fopen(path, "w");
    if (!out)
        return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::fprintf(out, "painted %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    dl_iterate_phdr(listLibrary, out);
    std::fclose(out);
}

} // namespace

extern "C" void
firstPaintProbeFlush(void* store, const void* region, void* window,
                     const void* offset) __asm__("_ZN13QBackingStore5flushERK7QRegionP7QWindowRK6QPoint");

extern "C" void firstPaintProbeFlush(void* store, const void* region, void* window, const void* offset)
{
    static const auto real = reinterpret_cast<Flush>(dlsym(RTLD_NEXT, flushSymbol));
    static bool told = false;
    real(store, region, window, offset);
    if (!told) {
        told = true;
        writeDown();
    }
}
