// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QByteArray>
#include <QString>

#include <map>
#include <set>
#include <vector>

// A Standard MIDI File reader written for the tests alone, so that the compiler's output is checked by code
// that shares nothing with it. It follows the file format as published: chunks, variable-length deltas,
// running status, meta and system-exclusive events.
struct SmfReader final {
    // Status and channel are split from one byte: 0x92 is stored as status 0x90 and channel 2. For
    // messages with a single data byte data2 is 0.
    struct ChannelEvent {
        // Absolute position, the sum of the deltas up to this event.
        int tick;
        int status; // high nibble
        int channel;
        int data1;
        int data2;
    };
    struct Track {
        QString name;
        std::set<int> programs;
        // Counts note-ons with a velocity above 0.
        int notes = 0;
        int endTick = 0;
        bool ended = false;
        std::vector<ChannelEvent> events;
    };

    // Empty means success. After a failure the other fields may be only partly filled.
    QString error;
    int format = -1;
    int division = 0;
    std::vector<Track> tracks;
    // Shared by all tracks; a later tempo at the same tick replaces the earlier one.
    std::map<int, int> tempi; // tick -> microseconds per quarter

    static SmfReader read(const QByteArray& data)
    {
        SmfReader r;
        r.parse(data);
        return r;
    }

    bool ok() const { return error.isEmpty(); }

    int endTick() const
    {
        int end = 0;
        for (const Track& t : tracks)
            end = std::max(end, t.endTick);
        return end;
    }

    // Adds up the stretches between tempo changes, each at the tempo in force before the change,
    // then the rest up to the last track's end. Until the first change it uses 500000
    // microseconds, 120 quarters per minute. A tempo at tick 0 closes a stretch of zero ticks and
    // adds nothing. Needs a nonzero division, so call it after a successful read.
    double seconds() const
    {
        double total = 0;
        int from = 0;
        int tempo = 500000;
        for (const auto& [tick, micros] : tempi) {
            total += double(tick - from) * tempo / division / 1e6;
            from = tick;
            tempo = micros;
        }
        return total + double(endTick() - from) * tempo / division / 1e6;
    }

private:
    // Reads a big-endian number of up to four bytes, for example 01 E0 as 480. The caller must
    // make sure that the bytes exist.
    static quint32 be(const QByteArray& d, qsizetype at, int bytes)
    {
        quint32 v = 0;
        for (int i = 0; i < bytes; ++i)
            v = (v << 8) | quint8(d[at + i]);
        return v;
    }

    void parse(const QByteArray& d)
    {
        // The 14 bytes are a four-byte name, a four-byte length and six bytes of header data.
        if (d.size() < 14 || d.left(4) != "MThd" || be(d, 4, 4) != 6) {
            error = QStringLiteral("no MThd header");
            return;
        }
        format = int(be(d, 8, 2));
        const int count = int(be(d, 10, 2));
        division = int(be(d, 12, 2));
        qsizetype at = 14;
        while (at < d.size()) {
            if (at + 8 > d.size()) {
                error = QStringLiteral("truncated chunk header");
                return;
            }
            const qsizetype length = be(d, at + 4, 4);
            if (at + 8 + length > d.size()) {
                error = QStringLiteral("chunk longer than the file");
                return;
            }
            // Chunks of other kinds are skipped by their length. When a track fails, parsing stops
            // at once, so the count check below cannot overwrite its error.
            if (d.mid(at, 4) == "MTrk" && !parseTrack(d.mid(at + 8, length)))
                return;
            at += 8 + length;
        }
        if (int(tracks.size()) != count)
            error = QStringLiteral("header announces %1 tracks, file has %2").arg(count).arg(tracks.size());
    }

    // Returns false so that parseTrack can report and leave in one statement. The failing track is
    // not stored yet, so the number is its index from 0.
    bool fail(const QString& why)
    {
        error = QStringLiteral("track %1: %2").arg(tracks.size()).arg(why);
        return false;
    }

    bool parseTrack(const QByteArray& d)
    {
        Track track;
        qsizetype at = 0;
        int tick = 0;
        int running = 0;
        // Open notes per channel and key. It must never drop below zero and must be back at zero
        // when the track ends.
        std::map<std::pair<int, int>, int> sounding;
        // Past the end it returns 0 and clears the flag. Nothing sets the flag again, so several
        // reads can share one check.
        const auto byte = [&](bool& okay) -> int {
            if (at >= d.size()) {
                okay = false;
                return 0;
            }
            return quint8(d[at++]);
        };
        // Takes seven bits per byte while the high bit is set, at most four bytes: 83 60 gives 3 *
        // 128 + 96 = 480.
        const auto varLength = [&](bool& okay) {
            quint32 v = 0;
            for (int i = 0; i < 4; ++i) {
                const int b = byte(okay);
                v = (v << 7) | quint32(b & 0x7F);
                if (!(b & 0x80))
                    return v;
            }
            okay = false;
            return v;
        };
        bool okay = true;
        while (at < d.size()) {
            tick += int(varLength(okay));
            int status = byte(okay);
            if (!okay)
                return fail(QStringLiteral("truncated event"));
            if (track.ended)
                return fail(QStringLiteral("events after the end of track"));
            if (status == 0xFF) {
                const int type = byte(okay);
                const quint32 length = varLength(okay);
                if (!okay || at + length > quint32(d.size()))
                    return fail(QStringLiteral("truncated meta event"));
                const QByteArray body = d.mid(at, length);
                at += length;
                if (type == 0x03)
                    track.name = QString::fromUtf8(body);
                if (type == 0x51 && length == 3)
                    tempi[tick] = int(be(body, 0, 3));
                if (type == 0x2F)
                    track.ended = true;
                continue;
            }
            if (status == 0xF0 || status == 0xF7) {
                // The right side runs first and moves the position past the length bytes; the
                // payload length is then added to that new position.
                at += varLength(okay);
                continue;
            }
            if (status < 0x80) {
                if (!running)
                    return fail(QStringLiteral("data byte without status"));
                // Running status: this byte is already the first data byte, so step back and let
                // it be read again as data1.
                --at;
                status = running;
            }
            running = status;
            const int kind = status & 0xF0;
            const int data1 = byte(okay);
            // Program change and channel pressure carry one data byte; reading a second would
            // swallow the next delta.
            const int data2 = (kind == 0xC0 || kind == 0xD0) ? 0 : byte(okay);
            if (!okay || data1 > 127 || data2 > 127)
                return fail(QStringLiteral("bad channel message"));
            const int channel = status & 0x0F;
            track.events.push_back({tick, kind, channel, data1, data2});
            if (kind == 0xC0)
                track.programs.insert(data1);
            // A note-on with velocity 0 counts as a release and falls through to the branch below.
            if (kind == 0x90 && data2 > 0) {
                ++track.notes;
                ++sounding[{channel, data1}];
            } else if (kind == 0x80 || kind == 0x90) {
                // Tests the count from before the decrement, so a release with nothing sounding
                // fails.
                if (sounding[{channel, data1}]-- <= 0)
                    return fail(QStringLiteral("note off without note on at tick %1").arg(tick));
            }
        }
        for (const auto& [note, count] : sounding) {
            if (count != 0)
                return fail(QStringLiteral("note %1 still sounding at the end").arg(note.second));
        }
        if (!track.ended)
            return fail(QStringLiteral("no end-of-track event"));
        // Reached only when all checks passed, so a stored track is complete; its end includes the
        // delta before the end-of-track event.
        track.endTick = tick;
        tracks.push_back(track);
        return true;
    }
};
