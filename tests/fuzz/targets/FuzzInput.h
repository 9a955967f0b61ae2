// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

// The fuzzer's bytes as the readers get them: raw, as text, or cut into fields at NUL bytes.
struct FuzzInput {
    QByteArray bytes;

    FuzzInput(const uint8_t* data, size_t size) : bytes(reinterpret_cast<const char*>(data), qsizetype(size)) {}
    QString text() const { return QString::fromUtf8(bytes); }
    QString field(int index) const
    {
        const QList<QByteArray> parts = bytes.split('\0');
        return index < parts.size() ? QString::fromUtf8(parts[index]) : QString();
    }
};
