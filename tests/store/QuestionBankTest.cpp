// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QtTest>

#include "store/QuestionBankSource.h"
#include "timeline/SlideCatalogue.h"
#include "timeline/TimelineTables.h"

class QuestionBankTest final : public QObject {
    Q_OBJECT

private slots:
    void malformedFilesAreReported_data();
    void malformedFilesAreReported();
    void statementsKeepTheirKeys();
    void onlyTextFilesAreRead();
    void shippedBankHasEveryTopic_data();
    void shippedBankHasEveryTopic();
    void keyPatternsDifferBetweenTopics();
    void everyStatementNamesASlideOfItsChapter_data();
    void everyStatementNamesASlideOfItsChapter();

private:
    static QString tenStatements(int count = 10)
    {
        QString text;
        for (int i = 0; i < count; ++i)
            text += QStringLiteral("%1 [diapositiva %2] | Affermazione %3\n").arg(i % 3 ? 'F' : 'V').arg(i % 4).arg(i);
        return text;
    }
    static QString sourceDir() { return qEnvironmentVariable("VELANDORIA_SOURCE_DIR"); }
    static QuestionBankSource shippedBank() { return QuestionBankSource::readFolder(sourceDir() + "/content/domande"); }
    static QString keys(const QuestionBankTopic& topic)
    {
        QString pattern;
        for (bool isTrue : topic.isTrue)
            pattern += isTrue ? 'V' : 'F';
        return pattern;
    }
};

void QuestionBankTest::malformedFilesAreReported_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("complaint");
    const QString header = "chiave: neolitico\nargomento: Durante il Neolitico\n";
    QTest::newRow("nine statements") << header + tenStatements(9) << "ce ne sono 9";
    QTest::newRow("eleven statements") << header + tenStatements(11) << "più di dieci";
    QTest::newRow("no key") << "argomento: Durante il Neolitico\n" + tenStatements() << "chiave:";
    QTest::newRow("no title") << "chiave: neolitico\n" + tenStatements() << "argomento:";
    QTest::newRow("stray line") << header + "Vero o falso?\n" + tenStatements() << ":3: riga non riconosciuta";
    QTest::newRow("empty statement") << header + "V [diapositiva 1] |   \n" + tenStatements() << "vuota";
    QTest::newRow("no slide") << header + "F | Affermazione\n" + tenStatements(9) << ":3: manca la diapositiva";
    QTest::newRow("slide not a number") << header + "V [diapositiva uno] | Affermazione\n" + tenStatements(9)
                                        << ":3: riga non riconosciuta";
    // A slide half written is not taken for a statement without one.
    QTest::newRow("no space before the number")
        << header + "V [diapositiva2] | Affermazione\n" + tenStatements(9) << ":3: riga non riconosciuta";
    QTest::newRow("slide not closed") << header + "V [diapositiva 2 | Affermazione\n" + tenStatements(9)
                                      << ":3: riga non riconosciuta";
    QTest::newRow("no number") << header + "F [diapositiva ] | Affermazione\n" + tenStatements(9)
                               << ":3: riga non riconosciuta";
    QTest::newRow("text before the bar") << header + "V [diapositiva 2] e | Affermazione\n" + tenStatements(9)
                                         << ":3: riga non riconosciuta";
    QTest::newRow("no bar") << header + "V [diapositiva 2] Affermazione\n" + tenStatements(9)
                            << ":3: riga non riconosciuta";
    QTest::newRow("lower-case key") << header + "v [diapositiva 2] | Affermazione\n" + tenStatements(9)
                                    << ":3: riga non riconosciuta";
    QTest::newRow("only the key") << header + "V\n" + tenStatements(9) << ":3: riga non riconosciuta";
}

void QuestionBankTest::malformedFilesAreReported()
{
    QFETCH(QString, text);
    QFETCH(QString, complaint);
    QStringList errors;
    QuestionBankSource::parse(text, "8-neolitico.txt", &errors);
    QVERIFY(!errors.isEmpty());
    QVERIFY2(errors.join('\n').contains(complaint), qPrintable(errors.join('\n')));
    QVERIFY(errors.first().startsWith("8-neolitico.txt:"));
}

void QuestionBankTest::statementsKeepTheirKeys()
{
    QStringList errors;
    const QuestionBankTopic topic = QuestionBankSource::parse(
        "# commento\nchiave: homo habilis\nargomento: L'Homo habilis\n\n" + tenStatements(), "x.txt", &errors);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
    QCOMPARE(topic.key, QStringLiteral("homo habilis"));
    QCOMPARE(topic.argomento, QStringLiteral("L'Homo habilis"));
    QCOMPARE(topic.statements[4], QStringLiteral("Affermazione 4"));
    QCOMPARE(topic.isTrue[3], true);
    QCOMPARE(topic.isTrue[4], false);
    QCOMPARE(topic.slides[3], 3);
    QCOMPARE(topic.slides[4], 0);

    const QuestionBankTopic spaced = QuestionBankSource::parse(
        "chiave: neolitico\nargomento: Durante il Neolitico\nF[diapositiva  12]|Senza spazi\n" + tenStatements(9),
        "y.txt", &errors);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
    QCOMPARE(spaced.statements[0], QStringLiteral("Senza spazi"));
    QCOMPARE(spaced.slides[0], 12);
    QCOMPARE(spaced.isTrue[0], false);

    // Everything after the first bar is the statement, bars and brackets included.
    const QuestionBankTopic barred = QuestionBankSource::parse(
        "chiave: neolitico\nargomento: Durante il Neolitico\nV\t[diapositiva\t7]\t|  Vero | falso [sì]  \n" +
            tenStatements(9),
        "z.txt", &errors);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
    QCOMPARE(barred.statements[0], QStringLiteral("Vero | falso [sì]"));
    QCOMPARE(barred.slides[0], 7);
    QCOMPARE(barred.isTrue[0], true);
}

void QuestionBankTest::onlyTextFilesAreRead()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QByteArray topic = "chiave: neolitico\nargomento: Durante il Neolitico\n" + tenStatements().toUtf8();
    const auto write = [&folder](const QString& name, const QByteArray& text) {
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    write("2-b.TXT", topic);
    write("1-a.txt", topic);
    write("1-a.txt~", "copia dell'editor");
    write("note.md", "appunti");
    write(".nascosto.txt", "nascosto");
    QVERIFY(QDir(folder.path()).mkdir("3-cartella.txt"));
    const QuestionBankSource bank = QuestionBankSource::readFolder(folder.path());
    QVERIFY2(bank.errors.isEmpty(), qPrintable(bank.errors.join('\n')));
    QCOMPARE(int(bank.topics.size()), 2);

    QVERIFY(QFile::remove(folder.filePath("1-a.txt")) && QFile::remove(folder.filePath("2-b.TXT")));
    QCOMPARE(QuestionBankSource::readFolder(folder.path()).errors,
             QStringList{folder.path() + ": nessun file di domande"});
}

void QuestionBankTest::shippedBankHasEveryTopic_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("argomento");
    QTest::newRow("1") << 0 << "australopiteco"
                       << "L'Australopiteco";
    QTest::newRow("2") << 1 << "homo habilis"
                       << "L'Homo habilis";
    QTest::newRow("3") << 2 << "homo erectus"
                       << "l'Homo erectus";
    QTest::newRow("4") << 3 << "homo sapiens"
                       << "l'Homo sapiens (ed Evoluzione)";
    QTest::newRow("5") << 4 << "neanderthal"
                       << "l'Uomo di Neanderthal";
    QTest::newRow("6") << 5 << "homo sapiens sapiens"
                       << "l'Homo sapiens sapiens (Paleolitico Sup.)";
    QTest::newRow("7") << 6 << "mesolitico"
                       << "Durante il Mesolitico";
    QTest::newRow("8") << 7 << "neolitico"
                       << "Durante il Neolitico";
}

void QuestionBankTest::shippedBankHasEveryTopic()
{
    QFETCH(int, position);
    QFETCH(QString, key);
    QFETCH(QString, argomento);
    const QuestionBankSource bank = shippedBank();
    QVERIFY2(bank.errors.isEmpty(), qPrintable(bank.errors.join('\n')));
    QCOMPARE(int(bank.topics.size()), 8);
    const QuestionBankTopic& topic = bank.topics.at(position);
    QCOMPARE(topic.key, key);
    QCOMPARE(topic.argomento, argomento);
    QSet<QString> distinct(topic.statements.begin(), topic.statements.end());
    QCOMPARE(distinct.size(), QuestionBankTopic::statementCount);

    // A pupil must not be able to score by guessing the order of the keys.
    const QString pattern = keys(topic);
    const int trueCount = int(pattern.count('V'));
    QVERIFY2(trueCount >= 4 && trueCount <= 6, qPrintable(pattern));
    QVERIFY2(pattern != "VFVFVFVFVF" && pattern != "FVFVFVFVFV", qPrintable(pattern));
    QVERIFY2(!pattern.contains("VVVV") && !pattern.contains("FFFF"), qPrintable(pattern));
}

void QuestionBankTest::keyPatternsDifferBetweenTopics()
{
    const QuestionBankSource bank = shippedBank();
    QSet<QString> patterns;
    QSet<QChar> firstKeys;
    for (const QuestionBankTopic& topic : bank.topics) {
        patterns.insert(keys(topic));
        firstKeys.insert(keys(topic).front());
    }
    QCOMPARE(patterns.size(), int(bank.topics.size()));
    QCOMPARE(firstKeys.size(), 2);
}

void QuestionBankTest::everyStatementNamesASlideOfItsChapter_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("statement");
    QTest::addColumn<int>("slide");
    for (const QuestionBankTopic& topic : shippedBank().topics)
        for (int i = 0; i < QuestionBankTopic::statementCount; ++i)
            QTest::addRow("%s %d", qPrintable(topic.key), i + 1) << topic.key << i << topic.slides[i];
}

void QuestionBankTest::everyStatementNamesASlideOfItsChapter()
{
    QFETCH(QString, key);
    QFETCH(int, slide);
    int era = 0;
    for (int e = 1; e < TimelineTables::eraCount; ++e)
        if (const TimelineTables::Chapter* chapter = TimelineTables::chapter(e); chapter && chapter->topic == key)
            era = e;
    QVERIFY2(era > 0, "the topic is the topic of no chapter");
    const SlideCatalogue catalogue = SlideCatalogue::load(sourceDir() + "/content/slides");
    QVERIFY2(slide >= 0 && slide < catalogue.chapterSize(era),
             qPrintable(QStringLiteral("chapter %1 has %2 slides").arg(era).arg(catalogue.chapterSize(era))));
    // The slide is shown again to a pupil who got the statement wrong, so it must show something of its own.
    const Slide& shown = catalogue.chapterSlide(era, slide);
    QVERIFY2(!shown.unchanged, "the slide only keeps the previous one on the screen");
    QVERIFY(!shown.picture.isEmpty());
    QVERIFY(!shown.text().trimmed().isEmpty());
}

QTEST_GUILESS_MAIN(QuestionBankTest)
#include "QuestionBankTest.moc"
