// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "GifWriter.h"

#include <QFile>
#include <QHash>
#include <QVector>

#include <algorithm>
#include <array>

namespace {

// Encodes an image as a one-frame GIF in memory and can write the result to a file. encode()
// counts the distinct colours, medianCut() reduces them to a palette, and each pixel becomes the
// index of its nearest palette entry. lzwCompress() then turns the indices into codes, which
// CodeWriter packs into bytes and sub-blocks. The palette size sets both the length of the colour
// table and the starting code width, so the palette must be complete before the header is written.
struct ColourCount {
    QRgb colour;
    quint32 count;
};

// A box of the median cut: a range of the histogram entries.
struct Box {
    // The range is half-open, from begin up to but not including end. Boxes never overlap, so
    // sorting the entries of one leaves the others intact.
    int begin;
    int end;
};

int channel(QRgb c, int which)
{
    return which == 0 ? qRed(c) : which == 1 ? qGreen(c) : qBlue(c);
}

// Finds the lowest and highest value of each channel over the box and returns the channel with the
// largest difference, which goes to *spread. On a tie the earlier channel wins, in the order red,
// green, blue. The box must hold at least one entry, or the starting limits would give a negative
// spread.
int widestChannel(const QVector<ColourCount>& colours, const Box& box, int* spread)
{
    std::array<int, 3> lo{255, 255, 255};
    std::array<int, 3> hi{0, 0, 0};
    for (int i = box.begin; i < box.end; ++i) {
        for (int ch = 0; ch < 3; ++ch) {
            lo[ch] = std::min(lo[ch], channel(colours[i].colour, ch));
            hi[ch] = std::max(hi[ch], channel(colours[i].colour, ch));
        }
    }
    int best = 0;
    for (int ch = 1; ch < 3; ++ch) {
        if (hi[ch] - lo[ch] > hi[best] - lo[best])
            best = ch;
    }
    *spread = hi[best] - lo[best];
    return best;
}

// Starts from one box holding the whole histogram and keeps splitting until there are maxColours
// boxes or none can be divided. Each box then yields one palette colour, the average of its
// colours weighted by pixel count. The histogram is taken by value because the splits reorder it.
QVector<QRgb> medianCut(QVector<ColourCount> colours, int maxColours)
{
    QVector<Box> boxes{{0, int(colours.size())}};
    while (boxes.size() < maxColours) {
        // Split the box with the widest channel range that still holds more than one colour.
        int chosen = -1;
        int chosenSpread = 0;
        int chosenChannel = 0;
        for (int b = 0; b < boxes.size(); ++b) {
            if (boxes[b].end - boxes[b].begin < 2)
                continue;
            int spread = 0;
            const int ch = widestChannel(colours, boxes[b], &spread);
            if (spread > chosenSpread) {
                chosen = b;
                chosenSpread = spread;
                chosenChannel = ch;
            }
        }
        // No box holds two different colours any more, so an image with maxColours colours or
        // fewer keeps them exactly.
        if (chosen < 0)
            break;
        // A copy is needed because the entry in boxes is overwritten below while the old end is
        // still to be used.
        const Box box = boxes[chosen];
        std::sort(colours.begin() + box.begin, colours.begin() + box.end,
                  [chosenChannel](const ColourCount& a, const ColourCount& b) {
                      return channel(a.colour, chosenChannel) < channel(b.colour, chosenChannel);
                  });
        quint64 total = 0;
        for (int i = box.begin; i < box.end; ++i)
            total += colours[i].count;
        // Split at the weighted median, keeping at least one colour on each side.
        quint64 running = 0;
        // With counts 1, 5, 2, 2 the total is 10; the running sum reaches 6 at the second entry,
        // and 12 >= 10 puts the split after it. With 1, 1, 8 the loop stops before the last entry,
        // so the heavy colour gets the right-hand box to itself.
        int split = box.begin + 1;
        for (int i = box.begin; i < box.end - 1; ++i) {
            running += colours[i].count;
            split = i + 1;
            if (running * 2 >= total)
                break;
        }
        boxes[chosen] = {box.begin, split};
        boxes.append({split, box.end});
    }
    QVector<QRgb> palette;
    for (const Box& box : boxes) {
        // The sums need 64 bits: 20 million white pixels already add up to 5.1 billion per
        // channel.
        quint64 sum[3] = {0, 0, 0};
        quint64 weight = 0;
        for (int i = box.begin; i < box.end; ++i) {
            for (int ch = 0; ch < 3; ++ch)
                sum[ch] += quint64(channel(colours[i].colour, ch)) * colours[i].count;
            weight += colours[i].count;
        }
        palette.append(qRgb(int(sum[0] / weight), int(sum[1] / weight), int(sum[2] / weight)));
    }
    return palette;
}

// Linear search by squared distance in RGB; the largest possible value, 3 * 255 * 255 = 195075,
// fits easily in an int. Among equally near entries the first one wins.
int nearest(const QVector<QRgb>& palette, QRgb c)
{
    int best = 0;
    int bestDistance = INT_MAX;
    for (int i = 0; i < palette.size(); ++i) {
        const int dr = qRed(c) - qRed(palette[i]);
        const int dg = qGreen(c) - qGreen(palette[i]);
        const int db = qBlue(c) - qBlue(palette[i]);
        const int d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

// Packs variable-width LZW codes least significant bit first into 255-byte sub-blocks.
class CodeWriter final {
public:
    // The output array is borrowed, not owned, and must outlive the writer.
    explicit CodeWriter(QByteArray* out) : m_out(out) {}

    // New bits go above those still waiting. Fewer than 8 bits remain after each call, so a 12-bit
    // code fills at most 19 of the 32. Codes 4 and 6 at width 3 give 4 | 6 << 3 = 0x34, with 6
    // bits waiting for the next code.
    void write(int code, int width)
    {
        m_bits |= quint32(code) << m_bitCount;
        m_bitCount += width;
        while (m_bitCount >= 8) {
            pushByte(char(m_bits & 0xff));
            m_bits >>= 8;
            m_bitCount -= 8;
        }
    }

    // Call once, after the last code. Leftover bits go out as a final byte padded with zeros, then
    // the partial block is flushed, and a zero length byte marks the end of the data.
    void finish()
    {
        if (m_bitCount > 0)
            pushByte(char(m_bits & 0xff));
        flushBlock();
        m_out->append('\0');
    }

private:
    void pushByte(char byte)
    {
        m_block.append(byte);
        if (m_block.size() == 255)
            flushBlock();
    }

    // Writes a length byte followed by the data. An empty block is skipped because its zero length
    // would read as the end of the data.
    void flushBlock()
    {
        if (m_block.isEmpty())
            return;
        m_out->append(char(m_block.size()));
        m_out->append(m_block);
        m_block.clear();
    }

    QByteArray* m_out;
    QByteArray m_block;
    quint32 m_bits = 0;
    int m_bitCount = 0;
};

// Codes below clearCode stand for single indices; longer sequences get new codes from endCode + 1
// upwards. prefix is always the code of the sequence matched so far and not yet written. With
// minCodeSize 2, the indices 1 1 1 1 come out as 4 (clear), 1, 6, 1, 5 (end): 6 is the pair 1 1,
// entered when the first 1 is written.
void lzwCompress(const QVector<quint8>& indices, int minCodeSize, QByteArray* out)
{
    const int clearCode = 1 << minCodeSize;
    const int endCode = clearCode + 1;
    constexpr int maxCode = 4095;
    CodeWriter writer(out);
    QHash<quint32, int> table; // (prefix code << 8 | next index) -> code
    int nextCode = endCode + 1;
    int width = minCodeSize + 1;
    writer.write(clearCode, width);
    if (indices.isEmpty()) {
        writer.write(endCode, width);
        writer.finish();
        return;
    }
    int prefix = indices[0];
    for (int i = 1; i < indices.size(); ++i) {
        const quint8 k = indices[i];
        const quint32 key = (quint32(prefix) << 8) | k;
        const auto found = table.constFind(key);
        // The longer sequence is already known, so it becomes the prefix and nothing is written
        // yet.
        if (found != table.constEnd()) {
            prefix = found.value();
            continue;
        }
        writer.write(prefix, width);
        // Starting at width 3, entering code 8 moves to 4 bits. Growth stops at 12 bits, where
        // 4095 is the highest code.
        if (nextCode <= maxCode) {
            table.insert(key, nextCode);
            // The decoder widens one code later than it adds the entry, so widen once the new code needs it.
            if (nextCode == (1 << width) && width < 12)
                ++width;
            ++nextCode;
        } else {
            // The table is full. The clear code must still go out at the current width, because
            // the decoder returns to the short width only after reading it.
            writer.write(clearCode, width);
            table.clear();
            nextCode = endCode + 1;
            width = minCodeSize + 1;
        }
        prefix = k;
    }
    // The loop leaves the last matched sequence unwritten.
    writer.write(prefix, width);
    writer.write(endCode, width);
    writer.finish();
}

// GIF stores 16-bit values low byte first: 300 becomes 2C 01.
void appendWord(QByteArray* out, int value)
{
    out->append(char(value & 0xff));
    out->append(char((value >> 8) & 0xff));
}

} // namespace

namespace GifWriter {

QByteArray encode(const QImage& source)
{
    // A fixed 32-bit format lets the scan lines below be read directly as QRgb values.
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, quint32> histogram;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            ++histogram[line[x] | 0xff000000u];
    }
    QVector<ColourCount> colours;
    colours.reserve(histogram.size());
    for (auto it = histogram.constBegin(); it != histogram.constEnd(); ++it)
        colours.append({it.key(), it.value()});
    const QVector<QRgb> palette = medianCut(colours, 256);

    // Remembers the palette index of each colour seen, so the search through the palette runs once
    // per distinct colour and not once per pixel.
    QHash<QRgb, quint8> lookup;
    QVector<quint8> indices;
    indices.reserve(image.width() * image.height());
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = line[x] | 0xff000000u;
            auto found = lookup.constFind(c);
            if (found == lookup.constEnd())
                found = lookup.insert(c, quint8(nearest(palette, c)));
            indices.append(found.value());
        }
    }

    // The table length must be a power of two with at least two entries: 5 colours need 3 bits,
    // giving 8 entries, of which the last three are filled with black.
    int tableBits = 1;
    while ((1 << tableBits) < palette.size())
        ++tableBits;
    // GIF doesn't allow an LZW code size below 2, even when the colour table has just two entries.
    const int minCodeSize = std::max(2, tableBits);

    QByteArray out("GIF89a");
    appendWord(&out, image.width());
    appendWord(&out, image.height());
    // Sizes are stored as bits minus one, so a 256-colour table gives 0x80 | 0x70 | 0x07 = 0xF7.
    out.append(char(0x80 | ((tableBits - 1) << 4) | (tableBits - 1))); // global table, its size
    out.append('\0');                                                  // background colour index
    out.append('\0');                                                  // square pixels
    for (int i = 0; i < (1 << tableBits); ++i) {
        const QRgb c = i < palette.size() ? palette[i] : qRgb(0, 0, 0);
        out.append(char(qRed(c)));
        out.append(char(qGreen(c)));
        out.append(char(qBlue(c)));
    }
    // The image descriptor: the frame starts at 0, 0 and covers the full canvas.
    out.append(',');
    appendWord(&out, 0);
    appendWord(&out, 0);
    appendWord(&out, image.width());
    appendWord(&out, image.height());
    out.append('\0'); // no local table, not interlaced
    out.append(char(minCodeSize));
    lzwCompress(indices, minCodeSize, &out);
    out.append(';');
    return out;
}

// Opening truncates the file, so earlier contents are lost even if the write then fails. A short
// write also returns false.
bool save(const QImage& image, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray data = encode(image);
    return file.write(data) == data.size();
}

} // namespace GifWriter
