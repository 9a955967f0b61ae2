// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "timeline/TimelineTables.h"

namespace TimelineTables {

namespace {

// Holds the fixed data of the journey as three constant tables and hands them out by reference.
// The tables share one numbering: an era's index also selects its gauge region, and the chapters
// are stored one place lower because the introduction has none. Each table is built on the first
// call that needs it and lives until the program ends, so references and pointers into it stay
// valid.
constexpr int W = gaugeWidth;

const std::array<Region, lastEra>& regions()
{
    static const std::array<Region, lastEra> table = {{
        {{{{0, 10}, {W, 10}}, {{0, 30}, {W, 300}}, {{0, 330}, {520, 330}}}, {0, 10}},
        {{{{520, 330}, {W, 330}}, {{0, 360}, {W, 1920}}, {{0, 1950}, {1580, 1950}}}, {520, 330}},
        {{{{1580, 1950}, {W, 1950}}, {{0, 1980}, {W, 2310}}, {{0, 2340}, {2910, 2340}}}, {1580, 1950}},
        {{{{2910, 2340}, {W, 2340}}, {{0, 2370}, {W, 3390}}, {{0, 3420}, {1660, 3420}}}, {2910, 2340}},
        {{{{1660, 3420}, {W, 3420}}, {{0, 3450}, {W, 3510}}, {{0, 3540}, {1700, 3540}}}, {1660, 3420}},
        {{{{1700, 3540}, {W, 3540}}, {{0, 3570}, {W, 3570}}, {{0, 3600}, {900, 3600}}}, {1700, 3540}},
        {{{{900, 3600}, {2950, 3600}}}, {900, 3600}},
        {{{{2950, 3600}, {3300, 3600}}}, {2950, 3600}},
        {{{{3300, 3600}, {W, 3600}}}, {3300, 3600}},
    }};
    return table;
}

const std::array<Chapter, lastEra - 1>& chapters()
{
    static const std::array<Chapter, lastEra - 1> table = {{
        {"australopiteco", 7, "australopiteco", 1},
        {"chopper", 10, "homo habilis", 2},
        {"erectus", 6, "homo erectus", 1},
        {"sapiens", 7, "homo sapiens", 1},
        {"neandertal", 6, "neanderthal", 1},
        {"sapienssapiens", 13, "homo sapiens sapiens", 1},
        {"mesolitico", 3, "mesolitico", 1},
        {"neolitico", 8, "neolitico", 1},
    }};
    return table;
}

} // namespace

const std::array<Era, eraCount>& eras()
{
    // Thresholds must rise with the index. Read as steps of yearsPerStep they follow the dates:
    // 4166 steps of 120 years are 499 920, which takes 5 000 000 down to about 4 500 000.
    static const std::array<Era, eraCount> table = {{
        {"aaainizio", 0, "5000000", "5 000 000 Gli esseri antropomorfi", "Prima degli ominidi", 0x7D0000, 1},
        {"aaprimo", 4166, "4 500 000", "4 500 000 Australopiteco", "Australopiteco", 0xFF0000, 2},
        {"absecondo", 20810, "2 500 000", "2 500 000 Inizia la tecnica", "I primi strumenti", 0xDC0000, 3},
        {"acterzo", 25800, "1 900 000", "1 900 000 Homo Erectus", "Arriva l'Homo Erectus", 0xFFA000, 4},
        {"adquarto", 39130, "300 000", "300 000 I primi Homo Sapiens", "L'evoluzione che porta all'Homo Sapiens",
         0x6464C8, 5},
        {"aequinto", 40630, "120 000", "120 000 Neanderthaliano", "L'Uomo di Neanderthal", 0x5028B4, 6},
        {"afsesto", 41296, "40 000", "40 000 Homo Sapiens Sapiens", "Homo Sapiens Sapiens", 0x0050DC, 7},
        {"agsettimo", 41504, "15 000", "15 000 Mesolitico", "Il Mesolitico", 0x007DFF, 1},
        {"ahottavo", 41537, "11 000", "11 000 Neolitico", "Gli agricoltori del Neolitico", 0x0064C8, 2},
        {"ainono", 41580, "5500", "5 500 Inizio della STORIA", "Qui finisce la Velandoria: inizia la Storia", 0xFF00FF,
         7},
    }};
    return table;
}

const Era& era(int index)
{
    return eras().at(index);
}

const Region& region(int index)
{
    // at() throws std::out_of_range for a bad index, so era 9 must not be asked for here.
    return regions().at(index);
}

const Chapter* chapter(int eraIndex)
{
    // The [] below is unchecked, so this test is what bounds it. Era 8 reads entry 7, the last;
    // eras 0 and 9 give null, which callers must expect.
    if (eraIndex < 1 || eraIndex >= lastEra)
        return nullptr;
    return &chapters()[eraIndex - 1];
}

} // namespace TimelineTables
