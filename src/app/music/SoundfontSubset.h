// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>

#include <optional>

class QFile;

// A SoundFont 2 file cut down to the presets some pieces select. FluidSynth builds every preset and
// instrument zone of a soundfont it loads, each with its whole table of generators: several MiB for a General
// MIDI set of which the pieces use a handful. The cut file keeps the sample data where it is, in the source
// file, read only when a preset needs it.
class SoundfontSubset final {
public:
    // The programs a Standard MIDI File selects, apart for the drum channel; program 0 always, as every
    // channel starts with it.
    struct Programs {
        QSet<int> melodic{0};
        QSet<int> drums{0};

        bool covers(const Programs& other) const
        {
            return melodic.contains(other.melodic) && drums.contains(other.drums);
        }
        void add(const Programs& other)
        {
            melodic.unite(other.melodic);
            drums.unite(other.drums);
        }
    };
    static Programs programsOf(const QByteArray& midi);

    // The soundfont at path with the presets of those programs (in every bank; the drum kits of bank 128 by
    // the drum programs), or nothing when the file is not a soundfont that can be cut.
    static std::optional<SoundfontSubset> cut(const QString& path, const Programs& programs);

    QString sourcePath() const { return m_sourcePath; }
    qint64 size() const { return m_head.size() + m_sampleLength + m_presets.size(); }
    // Copies length bytes from offset into into; the samples are read from source, the source file opened.
    bool read(qint64 offset, char* into, qint64 length, QFile& source) const;

private:
    QString m_sourcePath;
    QByteArray m_head;         // the RIFF header, with the new size, and the INFO list as the source has it
    qint64 m_sampleOffset = 0; // the sdta list in the source
    qint64 m_sampleLength = 0;
    QByteArray m_presets; // the pdta list, cut
};
