// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "store/QuestionBankSource.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

QString contentText(const QByteArray& bytes, int* notUtf8Line)
{
    *notUtf8Line = 0;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    // Line by line, as a file pasted together from two editors may mix both.
    QStringList lines;
    const QList<QByteArray> raw = bytes.split('\n');
    for (int i = 0; i < raw.size(); ++i) {
        QStringDecoder line(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        lines << line.decode(raw[i]);
        if (line.hasError()) {
            lines.last() = QString::fromLatin1(raw[i]);
            if (*notUtf8Line == 0)
                *notUtf8Line = i + 1;
        }
    }
    return lines.join(QLatin1Char('\n'));
}

QuestionBankTopic QuestionBankSource::parse(const QString& text, const QString& fileName, QStringList* errors)
{
    // "V [diapositiva 3] | text": the key, the slide that teaches the statement, the statement.
    static const QRegularExpression statementLine(
        QStringLiteral("^([VF])\\s*(?:\\[diapositiva\\s+(\\d+)\\]\\s*)?\\|(.*)$"));
    QuestionBankTopic topic;
    int count = 0;
    const QStringList lines = text.split(QLatin1Char('\n'));
    int badLines = 0;
    const auto complain = [&](int line, const QString& what) {
        errors->append(QStringLiteral("%1:%2: %3").arg(fileName).arg(line).arg(what));
        badLines += line > 0;
    };
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QRegularExpressionMatch statement = statementLine.match(line);
        if (line.startsWith(QLatin1String("chiave:"))) {
            topic.key = line.mid(7).trimmed();
        } else if (line.startsWith(QLatin1String("argomento:"))) {
            topic.argomento = line.mid(10).trimmed();
        } else if (statement.hasMatch()) {
            const QString words = statement.captured(3).trimmed();
            if (words.isEmpty())
                complain(i + 1, QStringLiteral("affermazione vuota"));
            else if (statement.captured(2).isEmpty())
                complain(i + 1,
                         QStringLiteral("manca la diapositiva che la spiega, per esempio «%1 [diapositiva 2] | ...»")
                             .arg(statement.captured(1)));
            else if (count >= QuestionBankTopic::statementCount)
                complain(i + 1, QStringLiteral("più di dieci affermazioni"));
            else {
                topic.statements[count] = words;
                topic.isTrue[count] = statement.captured(1) == QLatin1String("V");
                topic.slides[count] = statement.captured(2).toInt();
                ++count;
            }
        } else {
            complain(i + 1, QStringLiteral("riga non riconosciuta: %1").arg(line));
        }
    }
    if (topic.key.isEmpty())
        complain(0, QStringLiteral("manca la riga «chiave:»"));
    if (topic.argomento.isEmpty())
        complain(0, QStringLiteral("manca la riga «argomento:»"));
    // A statement lost to a line already named is not counted missing a second time.
    if (count < QuestionBankTopic::statementCount && badLines == 0)
        complain(0, QStringLiteral("servono dieci affermazioni, ce ne sono %1").arg(count));
    return topic;
}

QuestionBankSource QuestionBankSource::readFolder(const QString& folder)
{
    QuestionBankSource source;
    const QDir dir(folder);
    const QStringList files = dir.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    if (files.isEmpty())
        source.errors << QStringLiteral("%1: nessun file di domande").arg(folder);
    for (const QString& name : files) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            source.errors << QStringLiteral("%1: non si legge").arg(file.fileName());
            continue;
        }
        int notUtf8 = 0;
        const QString text = contentText(file.readAll(), &notUtf8);
        if (notUtf8 > 0)
            source.errors << QStringLiteral("%1:%2: il file non è salvato in UTF-8").arg(name).arg(notUtf8);
        source.topics.push_back(parse(text, name, &source.errors));
    }
    return source;
}
