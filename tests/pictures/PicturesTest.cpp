// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
// The built data folder against what the program loads: every name present, decodable as its format, of the
// size the screens are laid out for, and made from its current source.
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <QtTest>

#include <cmath>

#include "SvgRasterizer.h"

namespace {

struct LoadedPicture {
    const char* path; // relative to the data folder
    int width;
    int height;
};

// The pictures the screens load by name; the slide pictures come from the slide texts.
const LoadedPicture screenPictures[] = {
    {"archivio.jpg", 800, 600},
    {"concetti.jpg", 800, 600},
    {"laboratorio.jpg", 800, 600},
    {"osserva.jpg", 800, 600},
    {"questionario.jpg", 800, 600},
    {"rielaborazione.jpg", 800, 600},
    {"schemi.jpg", 800, 600},
    {"altoparlanti1.jpg", 240, 120},
    {"altoparlanti2.jpg", 240, 120},
    {"errore.jpg", 80, 80},
    {"imveland/lavorazione.jpg", 1000, 750},
    {"imveland/osserva2.jpg", 1000, 750},
    {"imveland/hsssepolt1.jpg", 800, 600},
    {"layout/crani.jpg", 311, 272},
    {"layout/menu.jpg", 800, 600},
    {"layout/freccia-destra.jpg", 80, 80},
    {"layout/freccia-giu.jpg", 80, 80},
    {"layout/freccia-su.jpg", 80, 80},
    {"layout/freccia-sinistra.jpg", 80, 80},
    {"layout/freccia-giu-sinistra.jpg", 80, 80},
    {"layout/freccia-giu-destra.jpg", 80, 80},
    {"layout/verifica1.jpg", 160, 64},
    {"layout/verifica2.jpg", 160, 64},
    {"layout/verifica3.jpg", 160, 64},
    {"layout/verifica4.jpg", 160, 64},
    {"layout/controlla.jpg", 64, 64},
    {"layout/cornice-menu.jpg", 180, 60},
    {"layout/cornice-torna.jpg", 180, 60},
    {"layout/striscia1.jpg", 1024, 48},
    {"layout/striscia2.jpg", 1024, 48},
};

constexpr int slideWidth = 800;
constexpr int slideHeight = 600;

QString dataDir()
{
    return qEnvironmentVariable("VELANDORIA_DATA_DIR");
}

QString sourceDir()
{
    return qEnvironmentVariable("VELANDORIA_SOURCE_DIR");
}

// The "immagine:" lines of every slide file, each name once.
QStringList slidePictureNames()
{
    QStringList names;
    const QDir slides(QDir(sourceDir()).filePath(QStringLiteral("content/slides")));
    for (const QString& file : slides.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name)) {
        QFile text(slides.filePath(file));
        if (!text.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        while (!text.atEnd()) {
            const QString line = QString::fromUtf8(text.readLine()).trimmed();
            if (!line.startsWith(QLatin1String("immagine:")))
                continue;
            const QString name = line.mid(int(qstrlen("immagine:"))).trimmed();
            if (!names.contains(name))
                names.append(name);
        }
    }
    return names;
}

QByteArray formatOf(const QString& name)
{
    return name.endsWith(QLatin1String(".gif"), Qt::CaseInsensitive) ? QByteArray("gif") : QByteArray("jpeg");
}

QStringList svgSources()
{
    QStringList sources;
    QDirIterator it(QDir(sourceDir()).filePath(QStringLiteral("data/pictures")), {QStringLiteral("*.svg")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        sources.append(it.next());
    sources.sort();
    return sources;
}

// Compared at a quarter of the size, where JPEG's blockiness and colour subsampling have averaged out.
double meanChannelError(const QImage& full, const QImage& fullExpected)
{
    const QSize small = full.size() / 4;
    const QImage a = full.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage b = fullExpected.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    quint64 sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            sum += quint64(qAbs(qRed(p[x]) - qRed(q[x])) + qAbs(qGreen(p[x]) - qGreen(q[x])) +
                           qAbs(qBlue(p[x]) - qBlue(q[x])));
        }
    }
    return double(sum) / (3.0 * a.width() * a.height());
}

// A label must be about 13 px high on a 1024x768 screen. The time line shows an 800x600 slide at 400x300,
// hence 26 px in the source, scaled with the source width (the observation pictures are 1000 wide); the
// menu shows its hover pictures at 440x330 and the small layout pictures appear at their own size.
double minimumLabelSize(const QString& source, int sourceWidth)
{
    const QString folder = QFileInfo(source).dir().dirName();
    if (folder == QLatin1String("imveland"))
        return 26.0 * sourceWidth / 800.0;
    if (folder == QLatin1String("root"))
        return 24.0;
    return 13.0;
}

// The scale a transform list applies to lengths: the square root of its determinant.
double transformScale(const QString& transform)
{
    static const QRegularExpression call(QStringLiteral(R"((\w+)\s*\(([^)]*)\))"));
    static const QRegularExpression separator(QStringLiteral(R"([\s,]+)"));
    double scale = 1.0;
    for (auto it = call.globalMatch(transform); it.hasNext();) {
        const auto match = it.next();
        QList<double> args;
        for (const QString& arg : match.captured(2).split(separator, Qt::SkipEmptyParts))
            args.append(arg.toDouble());
        const QString name = match.captured(1);
        if (name == QLatin1String("scale") && !args.isEmpty())
            scale *= std::sqrt(std::abs(args[0] * (args.size() > 1 ? args[1] : args[0])));
        else if (name == QLatin1String("matrix") && args.size() == 6)
            scale *= std::sqrt(std::abs(args[0] * args[3] - args[1] * args[2]));
    }
    return scale;
}

struct Label {
    QString text;
    double size; // in source pixels, after the transforms of its groups
};

// Every text or tspan with characters of its own, at the size it is drawn.
QList<Label> labelsOf(const QString& source, int* width)
{
    QFile file(source);
    QList<Label> labels;
    if (!file.open(QIODevice::ReadOnly))
        return labels;
    QXmlStreamReader xml(&file);
    struct Level {
        double scale;
        double fontSize;
    };
    QList<Level> stack{{1.0, 16.0}};
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto attributes = xml.attributes();
            Level level = stack.last();
            level.scale *= transformScale(attributes.value(QLatin1String("transform")).toString());
            if (attributes.hasAttribute(QLatin1String("font-size")))
                level.fontSize = attributes.value(QLatin1String("font-size")).toDouble();
            if (xml.name() == QLatin1String("svg"))
                *width = attributes.value(QLatin1String("width")).toInt();
            stack.append(level);
        } else if (xml.isEndElement()) {
            stack.removeLast();
        } else if (xml.isCharacters() && !xml.isWhitespace() && stack.size() > 1) {
            labels.append({xml.text().toString().trimmed(), stack.last().fontSize * stack.last().scale});
        }
    }
    return labels;
}

} // namespace

class PicturesTest final : public QObject {
    Q_OBJECT

private slots:
    void loadedPictureDecodes_data();
    void loadedPictureDecodes();
    void everySourceIsBuiltFresh_data();
    void everySourceIsBuiltFresh();
    void noTwoPicturesAreIdentical();
    void labelsAreReadableWhereShown_data();
    void labelsAreReadableWhereShown();
};

void PicturesTest::loadedPictureDecodes_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QStringList listed;
    for (const LoadedPicture& picture : screenPictures) {
        listed.append(QString::fromUtf8(picture.path));
        QTest::newRow(picture.path) << listed.last() << QSize(picture.width, picture.height);
    }
    for (const QString& name : slidePictureNames()) {
        const QString path = QStringLiteral("imveland/") + name;
        if (listed.contains(path))
            continue;
        QTest::newRow(qPrintable(path)) << path << QSize(slideWidth, slideHeight);
    }
}

void PicturesTest::loadedPictureDecodes()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    const QString file = QDir(dataDir()).filePath(path);
    QVERIFY2(QFileInfo::exists(file), qPrintable(file + QStringLiteral(" is missing")));
    QImageReader reader(file);
    reader.setDecideFormatFromContent(true);
    QCOMPARE(reader.format(), formatOf(path));
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(image.size(), size);
}

void PicturesTest::everySourceIsBuiltFresh_data()
{
    QTest::addColumn<QString>("source");
    const QStringList sources = svgSources();
    QVERIFY(!sources.isEmpty());
    for (const QString& source : sources)
        QTest::newRow(qPrintable(QFileInfo(source).fileName())) << source;
}

// The built file must be this source drawn at its declared size: catches a stale output, a wrong size or a
// broken encoder. JPEG and the GIF palette allow a small difference, a different drawing does not.
void PicturesTest::everySourceIsBuiltFresh()
{
    QFETCH(QString, source);
    QString error;
    const QImage expected = SvgRasterizer::render(source, &error);
    QVERIFY2(!expected.isNull(), qPrintable(error));
    QSvgRenderer svg(source);
    QCOMPARE(expected.size(), svg.defaultSize());
    QVERIFY2(svg.viewBoxF().size() == QSizeF(svg.defaultSize()), "the viewBox does not match width and height");

    const QString built = SvgRasterizer::outputPathFor(source, dataDir());
    const QImage image = QImage(built).convertToFormat(QImage::Format_RGB32);
    QVERIFY2(!image.isNull(), qPrintable(built + QStringLiteral(" does not load")));
    QCOMPARE(image.size(), expected.size());
    const double difference = meanChannelError(image, expected);
    QVERIFY2(difference < 6.0, qPrintable(QStringLiteral("differs from its source by %1").arg(difference)));
}

void PicturesTest::noTwoPicturesAreIdentical()
{
    QHash<QByteArray, QString> seen;
    QDirIterator it(dataDir(), {QStringLiteral("*.jpg"), QStringLiteral("*.gif")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray hash = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
        const QString relative = QDir(dataDir()).relativeFilePath(path);
        QVERIFY2(!seen.contains(hash), qPrintable(relative + QStringLiteral(" is a copy of ") + seen.value(hash)));
        seen.insert(hash, relative);
    }
    QVERIFY(!seen.isEmpty());
}

void PicturesTest::labelsAreReadableWhereShown_data()
{
    QTest::addColumn<QString>("source");
    for (const QString& source : svgSources()) {
        int width = 0;
        if (!labelsOf(source, &width).isEmpty())
            QTest::newRow(qPrintable(QFileInfo(source).fileName())) << source;
    }
}

void PicturesTest::labelsAreReadableWhereShown()
{
    QFETCH(QString, source);
    int width = 0;
    const QList<Label> labels = labelsOf(source, &width);
    const double minimum = minimumLabelSize(source, width);
    QStringList tooSmall;
    for (const Label& label : labels) {
        if (label.size < minimum - 1e-6)
            tooSmall.append(QStringLiteral("\"%1\" %2 px").arg(label.text).arg(label.size));
    }
    QVERIFY2(tooSmall.isEmpty(),
             qPrintable(QStringLiteral("below %1 px: ").arg(minimum) + tooSmall.join(QStringLiteral(", "))));
}

QTEST_MAIN(PicturesTest)
#include "PicturesTest.moc"
