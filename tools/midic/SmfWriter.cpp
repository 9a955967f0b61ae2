// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "SmfWriter.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

// Turns a Score into the bytes of a MIDI file, built entirely in memory. write() emits the header
// chunk, then the conductor track, then the instrument tracks in the order the score holds them.
// Both track builders gather Events at absolute ticks, in whatever order is convenient, and pass
// them to trackChunk(), which sorts them, converts ticks to delta times and closes the track.
// Tracks share no state, so each can be built on its own.
struct Event {
    int tick;
    int order; // at one tick: settings first, then note-offs, then note-ons
    QByteArray bytes;
};

// The numeric values are the sort order within a tick. A key struck again just as its previous
// note ends must be released first, or the late note-off would silence the new note.
enum : int { settingsFirst = 0, noteOff = 1, noteOn = 2 };

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out += char(v);
    return out;
}

QByteArray meta(int type, const QByteArray& data)
{
    // Every text and value written here is shorter than 128 bytes, so the length is one byte.
    return bytes({0xFF, type, int(data.size())}) + data;
}

QByteArray channelMessage(int status, int channel, int a, int b)
{
    return bytes({status | channel, a, b});
}

// Seven bits go in each byte, highest group first, with the top bit set on every byte but the
// last. 200 gives 0x48 and then 0x81 in the buffer, which is emitted backwards as 81 48. Four
// bytes hold 28 bits, so value must stay below 2^28.
void appendVariableLength(QByteArray& out, quint32 value)
{
    char buffer[4];
    int n = 0;
    buffer[n++] = char(value & 0x7F);
    while ((value >>= 7) != 0)
        buffer[n++] = char(0x80 | (value & 0x7F));
    while (n > 0)
        out += buffer[--n];
}

QByteArray chunk(const char* type, const QByteArray& body)
{
    QByteArray out(type, 4);
    char size[4];
    qToBigEndian(quint32(body.size()), size);
    out.append(size, 4);
    return out + body;
}

QByteArray trackChunk(std::vector<Event> events, int endTick)
{
    // The sort must be stable: settings at tick 0 compare equal and have to keep the order they
    // were pushed in, with the track name first.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return std::tie(a.tick, a.order) < std::tie(b.tick, b.order);
    });
    QByteArray body;
    int last = 0;
    for (const Event& e : events) {
        appendVariableLength(body, quint32(e.tick - last));
        body += e.bytes;
        last = e.tick;
    }
    // The track closes at endTick, or at its last event if that comes later, so this delta is
    // never negative.
    appendVariableLength(body, quint32(std::max(endTick, last) - last));
    body += meta(0x2F, {});
    return chunk("MTrk", body);
}

QByteArray text(const QString& s)
{
    return s.toUtf8().left(120);
}

QByteArray conductor(const Score& score)
{
    std::vector<Event> events;
    events.push_back({0, settingsFirst, meta(0x03, text(score.title))});
    if (!score.composer.isEmpty())
        events.push_back({0, settingsFirst, meta(0x01, text(score.composer))});
    // The format stores the meter unit as a power of two: 8 becomes 3.
    const int unitLog2 = int(std::lround(std::log2(score.meterUnit)));
    events.push_back({0, settingsFirst, meta(0x58, bytes({score.meterBeats, unitLog2, 24, 8}))});
    // Flats are negative and are stored as a two's complement byte: -3 becomes 0xFD.
    events.push_back({0, settingsFirst, meta(0x59, bytes({score.keySharps & 0xFF, int(score.keyMinor)}))});
    for (const TempoChange& t : score.tempi) {
        // Tempo is stored as microseconds per quarter in three bytes, high byte first: 120 gives
        // 500000, written 07 A1 20.
        const auto micros = quint32(std::lround(60'000'000.0 / t.quartersPerMinute));
        events.push_back({t.tick, settingsFirst,
                          meta(0x51, bytes({int(micros >> 16) & 0xFF, int(micros >> 8) & 0xFF, int(micros & 0xFF)}))});
    }
    return trackChunk(std::move(events), score.fileEndTick());
}

QByteArray instrument(const ScoreTrack& track)
{
    const int ch = track.channel;
    std::vector<Event> events = {
        {0, settingsFirst, meta(0x03, text(track.name))},
        {0, settingsFirst, bytes({0xC0 | ch, track.program})},
        {0, settingsFirst, channelMessage(0xB0, ch, 7, track.volume)},
        {0, settingsFirst, channelMessage(0xB0, ch, 10, track.pan)},
        {0, settingsFirst, channelMessage(0xB0, ch, 91, track.reverb)},
    };
    for (const ScoreNote& n : track.notes) {
        events.push_back({n.tick, noteOn, channelMessage(0x90, ch, n.key, n.velocity)});
        // A length of 0 would put the note-off on the same tick as its note-on, where it sorts
        // first and leaves the note sounding; hence at least one tick.
        events.push_back({n.tick + std::max(n.length, 1), noteOff, channelMessage(0x80, ch, n.key, 64)});
    }
    return trackChunk(std::move(events), track.endTick);
}

} // namespace

QByteArray SmfWriter::write(const Score& score)
{
    char header[6];
    qToBigEndian(quint16(1), header);
    // The extra one counts the conductor track.
    qToBigEndian(quint16(score.tracks.size() + 1), header + 2);
    qToBigEndian(quint16(Score::ticksPerQuarter), header + 4);
    QByteArray out = chunk("MThd", QByteArray(header, 6));
    out += conductor(score);
    for (const ScoreTrack& track : score.tracks)
        out += instrument(track);
    return out;
}
