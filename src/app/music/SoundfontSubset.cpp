// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "app/music/SoundfontSubset.h"

#include <QFile>
#include <QHash>
#include <QtEndian>

#include <array>
#include <vector>

namespace {

// MIDI channels are numbered from 0 in the status byte, so this is the channel usually called 10.
constexpr int drumChannel = 9;
constexpr int drumBank = 128;
// The SoundFont generator whose amount is an index into the inst list. It is the one value in a
// preset's zones that has to change when instruments are renumbered.
constexpr quint16 instrumentGenerator = 41;

// Fields are little-endian and need not be aligned. There is no bounds check here: the two bytes
// from at must lie within data.
quint16 u16(const QByteArray& data, qsizetype at)
{
    return qFromLittleEndian<quint16>(data.constData() + at);
}

quint32 u32(const QByteArray& data, qsizetype at)
{
    return qFromLittleEndian<quint32>(data.constData() + at);
}

void put16(QByteArray& data, qsizetype at, quint16 value)
{
    qToLittleEndian<quint16>(value, data.data() + at);
}

// Builds a RIFF chunk: four bytes of id, the body's size in four little-endian bytes, then the
// body. No padding byte is added for an odd size, and none is needed, because the bodies passed in
// are made of records of even size.
QByteArray chunk(const char* id, const QByteArray& body)
{
    QByteArray out(id, 4);
    out.resize(8);
    qToLittleEndian<quint32>(quint32(body.size()), out.data() + 4);
    return out + body;
}

// One of the nine lists of the preset data: records of a fixed size, the last a terminal one.
struct Table {
    QByteArray data;
    int recordSize = 0;

    // Counts the terminal record too, so the real entries are count() - 1. The record size must be
    // set first; cut does so for every table before it counts.
    int count() const { return int(data.size() / recordSize); }
    QByteArray record(int i) const { return data.mid(qsizetype(i) * recordSize, recordSize); }
};

// The zones of one preset or instrument: its bags, with their generators and modulators, copied to the cut
// lists; instrument generators pointing into the kept instruments by their new numbers.
struct Zones {
    Table bags, generators, modulators;
    QByteArray keptBags, keptGenerators, keptModulators;

    // Copies the bags from firstBag up to but not including endBag. A bag stores only where its
    // generators and modulators start; they end where the next bag's start, so endBag itself must
    // be an existing record, if only the terminal one. Preset zones pass the map of instrument
    // numbers, instrument zones pass null. After false the kept lists may be half filled, and the
    // caller must give up the cut.
    bool copy(int firstBag, int endBag, const QHash<int, int>* instruments)
    {
        if (firstBag > endBag || endBag >= bags.count())
            return false;
        for (int bag = firstBag; bag < endBag; ++bag) {
            // A bag is two 16-bit indices, generators at 0 and modulators at 2; offsets 4 and 6
            // are the same fields of the following bag.
            const int firstGen = u16(bags.data, bag * 4), endGen = u16(bags.data, bag * 4 + 4);
            const int firstMod = u16(bags.data, bag * 4 + 2), endMod = u16(bags.data, bag * 4 + 6);
            if (firstGen > endGen || endGen >= generators.count() || firstMod > endMod || endMod >= modulators.count())
                return false;
            QByteArray entry(4, '\0');
            // Written before this bag's own records are added, so the current counts are its
            // start: with 48 bytes of generators kept, the bag starts at generator 12.
            put16(entry, 0, quint16(keptGenerators.size() / 4));
            put16(entry, 2, quint16(keptModulators.size() / 10));
            keptBags += entry;
            for (int g = firstGen; g < endGen; ++g) {
                QByteArray generator = generators.record(g);
                if (instruments && u16(generator, 0) == instrumentGenerator) {
                    const auto found = instruments->constFind(u16(generator, 2));
                    if (found == instruments->cend())
                        return false;
                    put16(generator, 2, quint16(*found));
                }
                keptGenerators += generator;
            }
            keptModulators += modulators.data.mid(qsizetype(firstMod) * 10, qsizetype(endMod - firstMod) * 10);
        }
        return true;
    }

    // The terminal records, and the three lists as chunks.
    bool finish(const char* bagId, const char* modId, const char* genId, QByteArray& out)
    {
        // Bag, generator and modulator indices are 16 bits wide and were narrowed without a test
        // while copying; 70000 would have become 4464. Testing the final totals here rejects such
        // a cut before it is returned.
        if (keptBags.size() / 4 > 0xFFFF || keptGenerators.size() / 4 > 0xFFFF || keptModulators.size() / 10 > 0xFFFF)
            return false;
        QByteArray terminal(4, '\0');
        // The terminal bag holds the final totals, which close the last kept bag. The modulator
        // and generator lists end with the terminal records of the source.
        put16(terminal, 0, quint16(keptGenerators.size() / 4));
        put16(terminal, 2, quint16(keptModulators.size() / 10));
        out += chunk(bagId, keptBags + terminal);
        out += chunk(modId, keptModulators + modulators.record(modulators.count() - 1));
        out += chunk(genId, keptGenerators + generators.record(generators.count() - 1));
        return true;
    }
};

} // namespace

// Walks the chunks after the 14 bytes of the file header and collects the program changes of every
// track. Bank selection is not looked at, which is why cut keeps a program in all banks.
SoundfontSubset::Programs SoundfontSubset::programsOf(const QByteArray& midi)
{
    Programs programs;
    for (qsizetype at = 14; at + 8 <= midi.size();) {
        const qsizetype length = qsizetype(qFromBigEndian<quint32>(midi.constData() + at + 4));
        // A track that claims more bytes than the file has is read as far as the data goes.
        const qsizetype end = std::min(midi.size(), at + 8 + length);
        const bool track = midi.mid(at, 4) == "MTrk";
        qsizetype i = at + 8;
        at = end;
        if (!track)
            continue;
        int running = 0;
        while (i < end) {
            // The bytes of a delta time have the high bit set except the last: for 81 48 the loop
            // passes 81 and the increment below passes 48.
            while (i < end && (quint8(midi[i]) & 0x80)) // the delta time
                ++i;
            if (++i >= end)
                break;
            // A byte under 0x80 is already data, and the previous status applies again (running
            // status); i then stays where it is. With no status to repeat, the rest of the track
            // is left out.
            int status = quint8(midi[i]);
            if (status & 0x80)
                ++i;
            else if (running)
                status = running;
            else
                break;
            // Meta and system exclusive events carry their own length, seven bits to a byte: 81 48
            // gives 1 * 128 + 72 = 200 bytes to skip. They also cancel the running status.
            if (status == 0xFF || status == 0xF0 || status == 0xF7) {
                if (status == 0xFF)
                    ++i;
                quint32 skip = 0;
                while (i < end && (quint8(midi[i]) & 0x80))
                    skip = (skip << 7) | (quint8(midi[i++]) & 0x7F);
                if (i < end)
                    skip = (skip << 7) | quint8(midi[i++]);
                i += qsizetype(skip);
                running = 0;
                continue;
            }
            running = status;
            const int kind = status & 0xF0;
            // C9 10, for example, adds program 16 to the drums, while C0 10 adds it to the melodic
            // ones.
            if (kind == 0xC0 && i < end)
                ((status & 0x0F) == drumChannel ? programs.drums : programs.melodic).insert(quint8(midi[i]) & 0x7F);
            i += (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
        }
    }
    return programs;
}

// Loads the INFO and pdta lists but only notes where sdta lies. Then it chooses presets, finds the
// instruments they use, and rebuilds the lists with new indices. Any inconsistency gives nullopt,
// never a partial subset.
std::optional<SoundfontSubset> SoundfontSubset::cut(const QString& path, const Programs& programs)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray riff = file.read(12);
    if (riff.size() != 12 || !riff.startsWith("RIFF") || riff.mid(8, 4) != "sfbk")
        return std::nullopt;
    SoundfontSubset subset;
    subset.m_sourcePath = path;
    QByteArray info;
    QHash<QByteArray, Table> tables;
    for (qint64 at = 12; at + 12 <= file.size();) {
        file.seek(at);
        const QByteArray header = file.read(12);
        const qint64 length = u32(header, 4);
        if (header.size() != 12 || header.left(4) != "LIST" || length < 4 || at + 8 + length > file.size())
            return std::nullopt;
        const QByteArray kind = header.mid(8, 4);
        if (kind == "INFO") {
            file.seek(at);
            info = file.read(8 + length);
        } else if (kind == "sdta") {
            // Offset and length take in the eight bytes of the list's own header, so read can copy
            // it verbatim.
            subset.m_sampleOffset = at;
            subset.m_sampleLength = 8 + length;
        } else if (kind == "pdta") {
            const QByteArray body = file.read(length - 4);
            for (qsizetype sub = 0; sub + 8 <= body.size();) {
                const qsizetype size = u32(body, sub + 4);
                if (sub + 8 + size > body.size())
                    return std::nullopt;
                tables.insert(body.mid(sub, 4), Table{body.mid(sub + 8, size), 0});
                // RIFF chunks start at even offsets: an odd size is followed by one padding byte
                // that the size leaves out.
                sub += 8 + size + (size & 1);
            }
        }
        at += 8 + length + (length & 1);
    }
    static const std::array<std::pair<const char*, int>, 9> sizes = {{{"phdr", 38},
                                                                      {"pbag", 4},
                                                                      {"pmod", 10},
                                                                      {"pgen", 4},
                                                                      {"inst", 22},
                                                                      {"ibag", 4},
                                                                      {"imod", 10},
                                                                      {"igen", 4},
                                                                      {"shdr", 46}}};
    for (const auto& [id, size] : sizes) {
        // For an id the file lacks, this inserts an empty table, which the test below refuses.
        // Passing that test means at least one whole record, so the terminal one can be read.
        Table& table = tables[id];
        table.recordSize = size;
        if (table.data.isEmpty() || table.data.size() % size)
            return std::nullopt;
    }
    if (info.isEmpty() || subset.m_sampleLength == 0)
        return std::nullopt;

    // All nine ids are in the hash by now, so later lookups insert nothing and these references
    // stay valid.
    const Table& presetHeaders = tables["phdr"];
    const Table& instruments = tables["inst"];
    std::vector<int> keptPresets;
    // The terminal header is not a preset. In each record of 38 bytes the program is at 20, the
    // bank at 22 and the first bag at 24; offset 62 is the first bag of the next record.
    for (int p = 0; p + 1 < presetHeaders.count(); ++p) {
        const int program = u16(presetHeaders.data, p * 38 + 20), bank = u16(presetHeaders.data, p * 38 + 22);
        if ((bank == drumBank ? programs.drums : programs.melodic).contains(program))
            keptPresets.push_back(p);
    }
    // The instruments the kept presets use, numbered anew in their order in the file.
    Zones presetZones{tables["pbag"], tables["pgen"], tables["pmod"], {}, {}, {}};
    // Gathers the instrument numbers as keys with 0 as a placeholder, then numbers them in
    // ascending order: instruments 3, 7 and 12 become 0, 1 and 2.
    QHash<int, int> renumbered;
    for (int p : keptPresets) {
        const int firstBag = u16(presetHeaders.data, p * 38 + 24), endBag = u16(presetHeaders.data, p * 38 + 62);
        if (firstBag > endBag || endBag >= presetZones.bags.count())
            return std::nullopt;
        for (int bag = firstBag; bag < endBag; ++bag)
            for (int g = u16(presetZones.bags.data, bag * 4); g < u16(presetZones.bags.data, bag * 4 + 4); ++g)
                if (g < presetZones.generators.count() &&
                    u16(presetZones.generators.data, g * 4) == instrumentGenerator)
                    renumbered.insert(u16(presetZones.generators.data, g * 4 + 2), 0);
    }
    QList<int> used = renumbered.keys();
    std::sort(used.begin(), used.end());
    for (int i = 0; i < used.size(); ++i) {
        // The terminal record cannot be used as an instrument, and the copy further down needs the
        // header after each one to know where its bags end.
        if (used[i] + 1 >= instruments.count())
            return std::nullopt;
        renumbered[used[i]] = i;
    }

    QByteArray keptHeaders;
    for (int p : keptPresets) {
        QByteArray header = presetHeaders.record(p);
        // Must come before the copy, which makes keptBags grow: the size at this point is the
        // preset's first bag.
        put16(header, 24, quint16(presetZones.keptBags.size() / 4));
        keptHeaders += header;
        if (!presetZones.copy(u16(presetHeaders.data, p * 38 + 24), u16(presetHeaders.data, p * 38 + 62), &renumbered))
            return std::nullopt;
    }
    QByteArray presetsEnd = presetHeaders.record(presetHeaders.count() - 1);
    put16(presetsEnd, 24, quint16(presetZones.keptBags.size() / 4));

    Zones instrumentZones{tables["ibag"], tables["igen"], tables["imod"], {}, {}, {}};
    QByteArray keptInstruments;
    for (int i : used) {
        QByteArray header = instruments.record(i);
        put16(header, 20, quint16(instrumentZones.keptBags.size() / 4));
        keptInstruments += header;
        // Null, as these generators hold no instrument numbers. Their sample numbers stay right
        // because the shdr list is kept whole.
        if (!instrumentZones.copy(u16(instruments.data, i * 22 + 20), u16(instruments.data, i * 22 + 42), nullptr))
            return std::nullopt;
    }
    QByteArray instrumentsEnd = instruments.record(instruments.count() - 1);
    put16(instrumentsEnd, 20, quint16(instrumentZones.keptBags.size() / 4));

    QByteArray lists = chunk("phdr", keptHeaders + presetsEnd);
    if (!presetZones.finish("pbag", "pmod", "pgen", lists))
        return std::nullopt;
    lists += chunk("inst", keptInstruments + instrumentsEnd);
    if (!instrumentZones.finish("ibag", "imod", "igen", lists))
        return std::nullopt;
    lists += chunk("shdr", tables["shdr"].data);
    subset.m_presets = chunk("LIST", QByteArray("pdta") + lists);

    subset.m_head = QByteArray("RIFF") + QByteArray(4, '\0') + QByteArray("sfbk") + info;
    // The RIFF size counts everything after its own first eight bytes, the samples left in the
    // source included.
    qToLittleEndian<quint32>(quint32(subset.m_head.size() - 8 + subset.m_sampleLength + subset.m_presets.size()),
                             subset.m_head.data() + 4);
    return subset;
}

// Presents three pieces as one file: the head in memory, the samples in the source, the preset
// lists in memory. A request may cross them: with a head of 100 bytes, 30 bytes from offset 90
// take 10 from the head and 20 from the start of the sdta list. After a failed source read, into
// may be partly written.
bool SoundfontSubset::read(qint64 offset, char* into, qint64 length, QFile& source) const
{
    // With this range check passed, whatever lies beyond the samples is sure to fit in m_presets,
    // so the last branch can take all that remains.
    if (offset < 0 || length < 0 || offset + length > size())
        return false;
    const qint64 headEnd = m_head.size(), samplesEnd = headEnd + m_sampleLength;
    while (length > 0) {
        qint64 taken = 0;
        if (offset < headEnd) {
            taken = std::min(length, headEnd - offset);
            std::copy_n(m_head.constData() + offset, taken, into);
        } else if (offset < samplesEnd) {
            taken = std::min(length, samplesEnd - offset);
            if (!source.seek(m_sampleOffset + offset - headEnd) || source.read(into, taken) != taken)
                return false;
        } else {
            taken = length;
            std::copy_n(m_presets.constData() + (offset - samplesEnd), taken, into);
        }
        offset += taken;
        into += taken;
        length -= taken;
    }
    return true;
}
