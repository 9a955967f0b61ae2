// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QtTest>

#include "store/QuestionBankSource.h"

class QuestionBankTest final : public QObject {
    Q_OBJECT

private slots:
    void malformedFilesAreReported_data();
    void malformedFilesAreReported();
    void statementsKeepTheirKeys();
    void shippedBankHasEveryTopic_data();
    void shippedBankHasEveryTopic();

private:
    static QString tenStatements(int count = 10)
    {
        QString text;
        for (int i = 0; i < count; ++i)
            text += QStringLiteral("%1 | Affermazione %2\n").arg(i % 3 ? 'F' : 'V').arg(i);
        return text;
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
    QTest::newRow("empty statement") << header + "V |   \n" + tenStatements() << "vuota";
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
}

void QuestionBankTest::shippedBankHasEveryTopic_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("argomento");
    QTest::newRow("1") << 0 << "australopiteco" << "L'Australopiteco";
    QTest::newRow("2") << 1 << "homo habilis" << "L'Homo habilis";
    QTest::newRow("3") << 2 << "homo erectus" << "l'Homo erectus";
    QTest::newRow("4") << 3 << "homo sapiens" << "l'Homo sapiens (ed Evoluzione)";
    QTest::newRow("5") << 4 << "neanderthal" << "l'Uomo di Neanderthal";
    QTest::newRow("6") << 5 << "homo sapiens sapiens" << "l'Homo sapiens sapiens (Paleolitico Sup.)";
    QTest::newRow("7") << 6 << "mesolitico" << "Durante il Mesolitico";
    QTest::newRow("8") << 7 << "neolitico" << "Durante il Neolitico";
}

void QuestionBankTest::shippedBankHasEveryTopic()
{
    QFETCH(int, position);
    QFETCH(QString, key);
    QFETCH(QString, argomento);
    const QuestionBankSource bank =
        QuestionBankSource::readFolder(qEnvironmentVariable("VELANDORIA_SOURCE_DIR") + "/content/domande");
    QVERIFY2(bank.errors.isEmpty(), qPrintable(bank.errors.join('\n')));
    QCOMPARE(int(bank.topics.size()), 8);
    const QuestionBankTopic& topic = bank.topics.at(position);
    QCOMPARE(topic.key, key);
    QCOMPARE(topic.argomento, argomento);
    const int trueCount = int(std::count(topic.isTrue.begin(), topic.isTrue.end(), true));
    QVERIFY2(trueCount >= 3 && trueCount <= 7, "a questionnaire needs both true and false statements");
    QSet<QString> distinct(topic.statements.begin(), topic.statements.end());
    QCOMPARE(distinct.size(), QuestionBankTopic::statementCount);
}

QTEST_GUILESS_MAIN(QuestionBankTest)
#include "QuestionBankTest.moc"
