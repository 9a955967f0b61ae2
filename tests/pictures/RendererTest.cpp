// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QBuffer>
#include <QImageReader>
#include <QRandomGenerator>
#include <QtTest>

#include "GifWriter.h"
#include "SvgRasterizer.h"

namespace {

// Checks the GIF encoder by a round trip: synthetic images are encoded, decoded again with Qt's
// own GIF reader and compared pixel by pixel. Images of at most 256 colours must come back
// unchanged, while a gradient with far more only has to stay within a mean error. A separate table
// of paths checks where the output of an SVG source belongs. Decoding ends in RGB32 so that both
// sides of a comparison share one format, and undecodable bytes give a null image that fails the
// size check.
QImage decode(const QByteArray& gif)
{
    QBuffer buffer;
    buffer.setData(gif);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

// The seed fixes both the palette and the pixels, so a failure can be repeated. The colour count
// must be at least 1, because each pixel picks a palette entry, and it is an upper limit, since
// random entries may coincide or stay unused.
QImage paletteImage(int width, int height, int colours, quint32 seed)
{
    QRandomGenerator random(seed);
    QVector<QRgb> palette;
    for (int i = 0; i < colours; ++i)
        palette.append(qRgb(int(random.bounded(256)), int(random.bounded(256)), int(random.bounded(256))));
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, palette[int(random.bounded(colours))]);
    }
    return image;
}

// Both sides must be at least 2 pixels, or the divisions by width - 1 and height - 1 fail. At
// 320x240 red runs from 0 to 255 across and green does the same downwards, while blue follows x +
// y up to 558 and so wraps at 256 and 512.
QImage gradientImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 255 / (width - 1), y * 255 / (height - 1), (x + y) % 256));
    }
    return image;
}

// Averages the absolute difference over the three channels, from 0 for equal images to 255 for
// black against white. The second image must be at least as large as the first, whose coordinates
// are used to read both.
double meanChannelError(const QImage& a, const QImage& b)
{
    quint64 sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum += quint64(qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q)));
        }
    }
    return double(sum) / (3.0 * a.width() * a.height());
}

} // namespace

class RendererTest final : public QObject {
    Q_OBJECT

private slots:
    void fewColoursSurviveExactly_data();
    void fewColoursSurviveExactly();
    void manyColoursStayClose();
    void outputPath_data();
    void outputPath();
};

void RendererTest::fewColoursSurviveExactly_data()
{
    QTest::addColumn<QImage>("image");
    QTest::newRow("one pixel") << paletteImage(1, 1, 1, 1);
    QTest::newRow("two colours: smallest code size") << paletteImage(17, 9, 2, 2);
    QTest::newRow("long run of one colour past the 4096 codes") << paletteImage(5000, 3, 1, 3);
    // Random pixels fill the code table quickly, so the encoder must clear and restart it many times.
    QTest::newRow("noise of 256 colours: table resets") << paletteImage(400, 300, 256, 4);
    // Five palette entries do not fit in 2 bits, which hold 4 values, so 3 are needed.
    QTest::newRow("noise of 5 colours: 3-bit table") << paletteImage(123, 77, 5, 5);
    QTest::newRow("odd width, 129 colours") << paletteImage(255, 3, 129, 6);
}

// With at most 256 colours the palette holds every one of them, so nothing may change.
void RendererTest::fewColoursSurviveExactly()
{
    QFETCH(QImage, image);
    const QImage decoded = decode(GifWriter::encode(image));
    QCOMPARE(decoded.size(), image.size());
    QCOMPARE(decoded, image.convertToFormat(QImage::Format_RGB32));
}

void RendererTest::manyColoursStayClose()
{
    const QImage image = gradientImage(320, 240);
    const QImage decoded = decode(GifWriter::encode(image));
    // This has to come before the error is measured, which reads the decoded image at the
    // original's coordinates.
    QCOMPARE(decoded.size(), image.size());
    QVERIFY2(meanChannelError(image, decoded) < 6.0, "the palette misses the picture's colours");
}

void RendererTest::outputPath_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("expected");
    // No row creates its files, so the expected result has to follow from the path text alone.
    QTest::newRow("root is the data folder") << "/src/data/pictures/root/errore.jpg.svg"
                                             << "/b/PerVeland/errore.jpg";
    QTest::newRow("subfolder kept") << "/src/data/pictures/imveland/lucy.jpg.svg"
                                    << "/b/PerVeland/imveland/lucy.jpg";
    QTest::newRow("gif") << "/src/data/pictures/imveland/evoluzione.gif.svg"
                         << "/b/PerVeland/imveland/evoluzione.gif";
    QTest::newRow("accented name") << QStringLiteral("/src/data/pictures/imveland/neodivinità.jpg.svg")
                                   << QStringLiteral("/b/PerVeland/imveland/neodivinità.jpg");
    QTest::newRow("svg only at the end") << "/src/data/pictures/layout/a.svg.jpg.svg"
                                         << "/b/PerVeland/layout/a.svg.jpg";
}

void RendererTest::outputPath()
{
    QFETCH(QString, source);
    QFETCH(QString, expected);
    QCOMPARE(SvgRasterizer::outputPathFor(source, QStringLiteral("/b/PerVeland")), expected);
}

// QImage and the image plugins work with a core application, so no display is needed.
QTEST_GUILESS_MAIN(RendererTest)
#include "RendererTest.moc"
