// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "store/QuestionBankSource.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

QuestionBankTopic QuestionBankSource::parse(const QString& text, const QString& fileName, QStringList* errors)
{
    // "V [diapositiva 3] | text": the key, the slide that teaches the statement, the statement.
    static const QRegularExpression statementLine(
        QStringLiteral("^([VF])\\s*(?:\\[diapositiva\\s+(\\d+)\\]\\s*)?\\|(.*)$"));
    QuestionBankTopic topic;
    int count = 0;
    const QStringList lines = text.split(QLatin1Char('\n'));
    const auto complain = [&](int line, const QString& what) {
        errors->append(QStringLiteral("%1:%2: %3").arg(fileName).arg(line).arg(what));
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
                complain(i + 1, QStringLiteral("manca la diapositiva che la spiega, per esempio «%1 [diapositiva 2] | ...»")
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
    if (count < QuestionBankTopic::statementCount)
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
        source.topics.push_back(parse(QString::fromUtf8(file.readAll()), name, &source.errors));
    }
    return source;
}
