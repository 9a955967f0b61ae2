// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "store/QuestionBankSource.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

#include <optional>

// Decodes everything as UTF-8 and falls back to single lines only when that fails. notUtf8Line
// receives the first line that was not UTF-8, counted from 1, or 0 when there is none.
QString contentText(const QByteArray& bytes, int* notUtf8Line)
{
    *notUtf8Line = 0;
    // Stateless makes a character cut off at the end an error, where the decoder would otherwise
    // keep its bytes for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    // Line by line, as a file pasted together from two editors may mix both.
    QStringList lines;
    // Splitting the raw bytes cuts no character in two: in UTF-8 and in Latin-1 this byte is only
    // ever a line break.
    const QList<QByteArray> raw = bytes.split('\n');
    for (int i = 0; i < raw.size(); ++i) {
        QStringDecoder line(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        lines << line.decode(raw[i]);
        if (line.hasError()) {
            // Latin-1 has a character for every byte, so this second reading cannot fail.
            lines.last() = QString::fromLatin1(raw[i]);
            if (*notUtf8Line == 0)
                *notUtf8Line = i + 1;
        }
    }
    return lines.join(QLatin1Char('\n'));
}

namespace {

struct StatementLine {
    bool isTrue = false;
    QStringView slide; // empty when the line names none
    QStringView words;
};

qsizetype skipSpaces(QStringView line, qsizetype at)
{
    while (at < line.size() && line[at].isSpace())
        ++at;
    return at;
}

// "V [diapositiva 3] | text": the key, the slide that teaches the statement, the statement. Read by hand:
// the bank is read at every start, before the menu, and a regular expression would bring its compiler and
// its engine's code into memory for these few lines.
std::optional<StatementLine> readStatement(QStringView line)
{
    if (line.isEmpty() || (line[0] != u'V' && line[0] != u'F'))
        return std::nullopt;
    StatementLine statement;
    statement.isTrue = line[0] == u'V';
    qsizetype at = skipSpaces(line, 1);
    // "[diapositiva N]" may be left out, but not half written: then the line is not a statement at all.
    static constexpr QStringView opening = u"[diapositiva";
    if (line.mid(at).startsWith(opening)) {
        const qsizetype digits = skipSpaces(line, at + opening.size());
        qsizetype end = digits;
        while (end < line.size() && line[end].isDigit())
            ++end;
        if (digits == at + opening.size() || end == digits || end >= line.size() || line[end] != u']')
            return std::nullopt;
        statement.slide = line.mid(digits, end - digits);
        at = skipSpaces(line, end + 1);
    }
    if (at >= line.size() || line[at] != u'|')
        return std::nullopt;
    statement.words = line.mid(at + 1);
    return statement;
}

} // namespace

QuestionBankTopic QuestionBankSource::parse(const QString& text, const QString& fileName, QStringList* errors)
{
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
        const std::optional<StatementLine> statement = readStatement(line);
        if (line.startsWith(QLatin1String("chiave:"))) {
            topic.key = line.mid(7).trimmed();
        } else if (line.startsWith(QLatin1String("argomento:"))) {
            topic.argomento = line.mid(10).trimmed();
        } else if (statement) {
            const QString words = statement->words.trimmed().toString();
            if (words.isEmpty())
                complain(i + 1, QStringLiteral("affermazione vuota"));
            else if (statement->slide.isEmpty())
                complain(i + 1,
                         QStringLiteral("manca la diapositiva che la spiega, per esempio «%1 [diapositiva 2] | ...»")
                             .arg(line[0]));
            else if (count >= QuestionBankTopic::statementCount)
                complain(i + 1, QStringLiteral("più di dieci affermazioni"));
            else {
                topic.statements[count] = words;
                topic.isTrue[count] = statement->isTrue;
                topic.slides[count] = statement->slide.toInt();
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
    // Picked by hand rather than by a name filter, which QDir matches with a regular expression.
    QStringList files = dir.entryList(QDir::Files, QDir::Name);
    files.removeIf([](const QString& name) { return !name.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive); });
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
