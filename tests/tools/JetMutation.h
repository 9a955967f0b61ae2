// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QByteArray>
#include <QFile>

#include <random>

// A real Jet file with some bytes changed, the same ones for the same seed on every machine (the output of
// std::mt19937 is fixed by the standard). The first page is left alone: the reader checks it before anything.
inline QByteArray mutatedJetFile(const QString& path, quint32 seed, int changedBytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    constexpr qsizetype firstPage = 0x1000;
    if (bytes.size() <= firstPage)
        return bytes;
    std::mt19937 random(seed);
    for (int i = 0; i < changedBytes; ++i) {
        const qsizetype at = firstPage + qsizetype(random() % quint32(bytes.size() - firstPage));
        bytes[at] = char(random() % 256);
    }
    return bytes;
}
