// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QtTest>

#include "concepts/ConceptCatalogue.h"
#include "store/QuestionBankSource.h"
#include "timeline/SlideCatalogue.h"

// A teacher's edit that breaks one of the program's own content files: the reader gives one message that
// names the file and the line, and everything else in the files is still there to be shown.
class ContentFaultsTest final : public QObject {
    Q_OBJECT

private slots:
    void oneMessageNamesFileAndLine_data();
    void oneMessageNamesFileAndLine();
};

namespace {

QString contentFolder(const QString& part)
{
    // The variable must point at the source tree. When it is unset the path starts at /content/,
    // and the test then stops because the damage could not be made.
    return qEnvironmentVariable("VELANDORIA_SOURCE_DIR") + QStringLiteral("/content/") + part;
}

// A file that cannot be opened gives empty bytes, the same as an empty file. The caller notices
// because the text it looks for is not there.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int lineOf(const QByteArray& bytes, const QByteArray& marker)
{
    const qsizetype at = bytes.indexOf(marker);
    return at < 0 ? -1 : int(bytes.left(at).count('\n')) + 1;
}

// A copy of a content folder with one file damaged: the first `from` replaced by `to`.
struct DamagedFolder {
    // The folder is deleted together with this object, which must therefore outlive the readers
    // that are given its path.
    QTemporaryDir dir;
    // Holds the bytes after the damage, because line numbers must be counted in the file that the
    // reader sees.
    QByteArray damaged;

    DamagedFolder(const QString& part, const QString& file, const QByteArray& from, const QByteArray& to)
    {
        const QDir source(contentFolder(part));
        // The other files are copied unchanged, so that the test can see whether they are still
        // read beside the damaged one.
        for (const QString& name : source.entryList(QDir::Files))
            QFile::copy(source.filePath(name), dir.filePath(name));
        damaged = bytesOf(source.filePath(file));
        // Only the first occurrence is replaced. When there is none the copy stays whole, and the
        // test fails for want of its marker or of a message.
        const qsizetype at = damaged.indexOf(from);
        if (at >= 0)
            damaged.replace(at, from.size(), to);
        // Replaces the copy made above; Truncate matters when the damaged text is shorter than the
        // original.
        QFile out(dir.filePath(file));
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            out.write(damaged);
    }
};

} // namespace

void ContentFaultsTest::oneMessageNamesFileAndLine_data()
{
    QTest::addColumn<QString>("part");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    // Where the message must point: the line of this text in the damaged file.
    QTest::addColumn<QByteArray>("at");
    QTest::addColumn<QString>("says");

    const QByteArray e = "\xc3\xa8"; // è in UTF-8; a Latin-1 editor writes \xe8
    QTest::newRow("slide section header deleted")
        << "slides"
        << "era3.txt" << QByteArray("[diapositiva 2]\n") << QByteArray() << QByteArray("[diapositiva 3]")
        << "manca la sezione [diapositiva 2]";
    // The line keeps its number and loses only its bar. lineOf() takes the first hit, so the
    // marker text must not stand earlier in the file.
    QTest::newRow("slide paragraph without its bar") << "slides"
                                                     << "era2.txt" << QByteArray("\n|") << QByteArray("\nUn paragrafo ")
                                                     << QByteArray("Un paragrafo ") << "riga non riconosciuta";
    // A single \xe8 opens a three-byte sequence in UTF-8, so without its two following bytes the
    // file is invalid from there. Valid Italian text does not contain that byte, so it serves as
    // its own marker.
    QTest::newRow("slide file not UTF-8")
        << "slides"
        << "era4.txt" << e << QByteArray("\xe8") << QByteArray("\xe8") << "non è salvato in UTF-8";
    // The first bar after a closing bracket goes, and the first "[diapositiva" of the file must
    // stand on that same line for the expected number to fit.
    QTest::newRow("question without its bar") << "domande"
                                              << "3-homo-erectus.txt" << QByteArray("] |") << QByteArray("] ")
                                              << QByteArray("[diapositiva") << "riga non riconosciuta";
    QTest::newRow("question bank not UTF-8")
        << "domande"
        << "5-neanderthal.txt" << e << QByteArray("\xe8") << QByteArray("\xe8") << "non è salvato in UTF-8";
    // The same kind of damage with another letter: \xc3\xa0 is à in UTF-8 and \xe0 is à in
    // Latin-1.
    QTest::newRow("concept catalogue not UTF-8") << "concetti"
                                                 << "catalogo.txt" << QByteArray("\xc3\xa0") << QByteArray("\xe0")
                                                 << QByteArray("\xe0") << "non è salvato in UTF-8";
    QTest::newRow("help text not UTF-8") << "concetti"
                                         << "aiuto.txt" << e << QByteArray("\xe8") << QByteArray("\xe8")
                                         << "non è salvato in UTF-8";
}

void ContentFaultsTest::oneMessageNamesFileAndLine()
{
    QFETCH(QString, part);
    QFETCH(QString, file);
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(QByteArray, at);
    QFETCH(QString, says);
    const DamagedFolder folder(part, file, from, to);
    QVERIFY(folder.dir.isValid());
    const int line = lineOf(folder.damaged, at);
    // Without this check a text that has changed in the content would look like a fault of the
    // reader.
    QVERIFY2(line > 0, "the damage was not made");

    QStringList messages;
    if (part == "slides") {
        const SlideCatalogue slides = SlideCatalogue::load(folder.dir.path());
        for (const SlideCatalogue::Problem& p : slides.problems())
            messages << p.toString();
        // What the damage did not touch is still shown, in this era and in the others.
        const int damagedEra = file.mid(3, 1).toInt();
        // Eras count from 1 and stop before eraCount. The damaged era is left out here because the
        // damage may have hit its opening.
        for (int era = 1; era < TimelineTables::eraCount; ++era)
            QVERIFY2(era == damagedEra || !slides.opening(era).paragraphs.isEmpty(),
                     qPrintable(QStringLiteral("era %1 lost its opening").arg(era)));
        // The last slide of the damaged chapter lies after the damage, so it shows that reading
        // went on to the end. A slide marked unchanged may have no paragraphs.
        const Slide& last = slides.chapterSlide(damagedEra, slides.chapterSize(damagedEra) - 1);
        QVERIFY(last.unchanged || !last.paragraphs.isEmpty());
    } else if (part == "domande") {
        const QuestionBankSource bank = QuestionBankSource::readFolder(folder.dir.path());
        messages = bank.errors;
        // The topic of the damaged file is expected as well: one bad line must not cost the whole
        // topic.
        QCOMPARE(int(bank.topics.size()), 8);
        for (const QuestionBankTopic& topic : bank.topics)
            QVERIFY(!topic.statements[0].isEmpty());
    } else {
        const ConceptCatalogue concepts = ConceptCatalogue::fromFiles(bytesOf(folder.dir.filePath("catalogo.txt")),
                                                                      bytesOf(folder.dir.filePath("aiuto.txt")));
        for (const ConceptCatalogue::Problem& p : concepts.problems())
            messages << p.toString();
        // Concept texts count from 1, so these two lines check the first and the last of them.
        QVERIFY(!concepts.text(1).text.isEmpty());
        QVERIFY(!concepts.text(ConceptCatalogue::textCount).text.isEmpty());
        QVERIFY(!concepts.helpParagraphs().isEmpty());
    }
    // Exactly one message: none would hide the fault, and several would mean that one damaged
    // place is reported again further on. On failure all of them are printed.
    QVERIFY2(messages.size() == 1, qPrintable(messages.join('\n')));
    const QString where = part == "domande" ? QStringLiteral("%1:%2:").arg(file).arg(line)
                                            : QStringLiteral("%1, riga %2:").arg(file).arg(line);
    QVERIFY2(messages.first().startsWith(where) && messages.first().contains(says), qPrintable(messages.first()));
}

QTEST_GUILESS_MAIN(ContentFaultsTest)
#include "ContentFaultsTest.moc"
