// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "concepts/ConceptCatalogue.h"

#include "store/QuestionBankSource.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace {

// Turns the catalogue and help files into the questions, overconcepts, numbered texts and help
// paragraphs that the lookups hand out. fromFiles() decodes the bytes, then read() goes through
// the catalogue and the help line by line. A line that can't be used doesn't stop the reading:
// report() adds it to m_problems and the next line is tried, so one pass gathers the faults of
// both files. A result with problems is still returned, with the parts that could be read.
const QString catalogueFile = QStringLiteral("catalogo.txt");
const QString helpFile = QStringLiteral("aiuto.txt");
// The position is the ConceptQuestion value and the index into m_questions and the keys, so the
// order must follow the enum.
const std::array<QString, conceptQuestionCount> questionNames = {QStringLiteral("Periodo"), QStringLiteral("Durata"),
                                                                 QStringLiteral("Luogo"), QStringLiteral("Tempo")};
// text() returns a reference, so the empty text has to outlive the call.
const ConceptText emptyText;

QByteArray resourceBytes(const QString& name)
{
    QFile file(QStringLiteral(":/concetti/") + name);
    // A resource that can't be opened reads as an empty file; the catalogue then reports its texts
    // and questions as missing.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The lines of a file without line ends and without a byte order mark.
QStringList linesOf(const QString& contents)
{
    // Empty lines are kept here, so that index + 1 is the line number in the file.
    QStringList lines = contents.split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    // The mark would otherwise stay glued to the first line and keep a header or a "#" there from
    // being recognised.
    if (!lines.isEmpty() && lines.front().startsWith(QChar(0xFEFF)))
        lines.front().remove(0, 1);
    return lines;
}

bool isSkipped(const QString& line)
{
    const QString trimmed = line.trimmed();
    return trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#'));
}

QStringList splitList(const QString& value)
{
    QStringList items;
    // Empty items are dropped, so "a; b;;" gives "a" and "b".
    for (const QString& item : value.split(QLatin1Char(';')))
        if (!item.trimmed().isEmpty())
            items << item.trimmed();
    return items;
}

std::optional<int> questionNamed(const QString& name)
{
    // Case is ignored so that the lowercase keys of a text section, such as "periodo", find
    // "Periodo".
    for (int q = 0; q < conceptQuestionCount; ++q)
        if (questionNames[q].compare(name, Qt::CaseInsensitive) == 0)
            return q;
    return std::nullopt;
}

} // namespace

std::optional<int> QuestionDefinition::optionWithCode(int code) const
{
    // Turns a stored code into a position on screen: with codes 3 and 7 in that order, 7 gives 1.
    // If a code is repeated, the first option wins.
    for (int i = 0; i < int(options.size()); ++i)
        if (options[i].code == code)
            return i;
    return std::nullopt;
}

QString ConceptCatalogue::Problem::toString() const
{
    // The message is filled in last, so a percent sign in it, quoted from a file, is not taken for
    // a placeholder.
    return line > 0 ? QStringLiteral("%1, riga %2: %3").arg(file).arg(line).arg(message)
                    : QStringLiteral("%1: %2").arg(file, message);
}

const ConceptCatalogue& ConceptCatalogue::builtIn()
{
    // Read on the first call and kept until the program ends, so the reference may be held.
    static const ConceptCatalogue catalogue = fromFiles(resourceBytes(catalogueFile), resourceBytes(helpFile));
    return catalogue;
}

const std::array<TextGroup, 4>& ConceptCatalogue::groups()
{
    // Both ends are included. The entry with all the texts must stay at index 3, which
    // allTextsGroup names.
    static const std::array<TextGroup, 4> table = {{
        {QStringLiteral("1°"), 1, 15},
        {QStringLiteral("2°"), 16, 29},
        {QStringLiteral("3°"), 30, 39},
        {QStringLiteral("Tutto"), 1, textCount},
    }};
    return table;
}

ConceptCatalogue ConceptCatalogue::read(const QString& catalogue, const QString& help)
{
    ConceptCatalogue result;
    // The captions are set before reading, so a question missing from the file still has its own.
    for (int q = 0; q < conceptQuestionCount; ++q)
        result.m_questions[q].caption = questionNames[q];
    result.readCatalogue(catalogue);
    result.readHelp(help);
    return result;
}

ConceptCatalogue ConceptCatalogue::fromFiles(const QByteArray& catalogue, const QByteArray& help)
{
    int catalogueNotUtf8 = 0;
    int helpNotUtf8 = 0;
    ConceptCatalogue result = read(contentText(catalogue, &catalogueNotUtf8), contentText(help, &helpNotUtf8));
    // The line stays 0 when the bytes decoded well. These problems are added after reading, so
    // they stand last in the list, not in line order.
    for (const auto& [file, line] : {std::pair(catalogueFile, catalogueNotUtf8), std::pair(helpFile, helpNotUtf8)})
        if (line > 0)
            result.report(file, line, QStringLiteral("il file non è salvato in UTF-8"));
    return result;
}

const Overconcept* ConceptCatalogue::overconcept(const QString& name) const
{
    // The match is exact, case included. The pointer leads into the vector, so adding an
    // overconcept may invalidate it.
    for (const Overconcept& o : m_overconcepts)
        if (o.name == name)
            return &o;
    return nullptr;
}

const ConceptText& ConceptCatalogue::text(int number) const
{
    if (number < 1 || number > textCount)
        return emptyText;
    return m_texts[number - 1];
}

void ConceptCatalogue::report(const QString& file, int line, const QString& message)
{
    m_problems.append({file, line, message});
}

// Goes line by line with one section open at a time. A header closes the section before it and
// points question, over or text at the entry that the following lines fill; what is missing
// altogether is checked at the end.
void ConceptCatalogue::readCatalogue(const QString& contents)
{
    static const QRegularExpression header(QStringLiteral("^\\[(domanda|sovraconcetto|testo) (.+)\\]$"));
    // The caption is captured with its blanks: "1 | Breve" gives " Breve".
    static const QRegularExpression optionLine(QStringLiteral("^\\s*(\\d+)\\s*\\|(.*)$"));
    // «periodo: …» gives the key; «periodo ammesso: …» a second right option, «concetti ammessi: …» more right
    // concepts.
    static const QRegularExpression keyLine(QStringLiteral("^\\s*([a-z]+)( ammess[oai])?:(.*)$"));

    enum class Section { None, Question, Overconcept, Text };
    Section section = Section::None;
    QuestionDefinition* question = nullptr;
    Overconcept* over = nullptr;
    ConceptText* text = nullptr;
    // The line of each text's header, 0 while the text has not been met; used to find repeated and
    // missing texts.
    std::vector<int> textLines(textCount, 0);
    // Kept apart from the key because an unset key holds 0, which could also be an option's code.
    std::array<bool, conceptQuestionCount> keySeen{};
    int sectionLine = 0;

    const auto closeText = [&] {
        if (!text)
            return;
        // The text's place in m_texts gives its number back: the first element is text 1.
        const int number = int(text - m_texts.data()) + 1;
        if (text->text.isEmpty())
            report(catalogueFile, sectionLine, QStringLiteral("il testo %1 non ha la riga «testo:»").arg(number));
        for (int q = 0; q < conceptQuestionCount; ++q)
            if (!keySeen[q])
                report(catalogueFile, sectionLine,
                       QStringLiteral("il testo %1 non ha la risposta di «%2»").arg(number).arg(questionNames[q]));
        if (text->overconcepts.isEmpty() || text->concepts.isEmpty())
            report(catalogueFile, sectionLine,
                   QStringLiteral("il testo %1 non ha sovraconcetti o concetti").arg(number));
        // Without this, a later call would check and report the same text again.
        text = nullptr;
    };

    const QStringList lines = linesOf(contents);
    for (int i = 0; i < lines.size(); ++i) {
        const int lineNumber = i + 1;
        const QString& line = lines.at(i);
        if (isSkipped(line))
            continue;

        if (const QRegularExpressionMatch match = header.match(line.trimmed()); match.hasMatch()) {
            // This must come before sectionLine changes, since the problems of the finished text
            // are reported at its own header.
            closeText();
            // The section stays None until the header is accepted, so the lines under a rejected
            // header are reported and not added to the section before.
            section = Section::None;
            question = nullptr;
            over = nullptr;
            sectionLine = lineNumber;
            const QString kind = match.captured(1);
            const QString name = match.captured(2).trimmed();
            if (kind == QLatin1String("domanda")) {
                if (const std::optional<int> q = questionNamed(name)) {
                    question = &m_questions[*q];
                    // A question given twice keeps only the options of its last section.
                    question->options.clear();
                    section = Section::Question;
                } else {
                    report(catalogueFile, lineNumber, QStringLiteral("«%1» non è una delle quattro domande").arg(name));
                }
            } else if (kind == QLatin1String("sovraconcetto")) {
                if (overconcept(name)) {
                    report(catalogueFile, lineNumber,
                           QStringLiteral("il sovraconcetto «%1» compare due volte").arg(name));
                } else {
                    m_overconcepts.push_back({name, {}});
                    // The address is taken after push_back, which may move the elements.
                    over = &m_overconcepts.back();
                    section = Section::Overconcept;
                }
            } else {
                bool ok = false;
                const int number = name.toInt(&ok);
                if (!ok || number < 1 || number > textCount) {
                    report(catalogueFile, lineNumber,
                           QStringLiteral("i testi sono numerati da 1 a %1, non «%2»").arg(textCount).arg(name));
                } else if (textLines[number - 1]) {
                    report(catalogueFile, lineNumber, QStringLiteral("il testo %1 compare due volte").arg(number));
                } else {
                    // The text counts as met from its header on, even if its lines turn out wrong,
                    // so it is not also reported as missing.
                    textLines[number - 1] = lineNumber;
                    text = &m_texts[number - 1];
                    keySeen = {};
                    section = Section::Text;
                }
            }
            continue;
        }

        switch (section) {
        case Section::None:
            report(catalogueFile, lineNumber, QStringLiteral("riga fuori da una sezione, o sezione non valida"));
            break;
        case Section::Question:
            if (const QRegularExpressionMatch match = optionLine.match(line); match.hasMatch())
                question->options.push_back({match.captured(1).toInt(), match.captured(2)});
            else
                report(catalogueFile, lineNumber, QStringLiteral("un'opzione si scrive «codice | scritta»"));
            break;
        case Section::Overconcept:
            // There is no form to check here: the whole line is one concept, semicolons included.
            over->concepts << line.trimmed();
            break;
        case Section::Text: {
            const QRegularExpressionMatch match = keyLine.match(line);
            const QString key = match.captured(1);
            const bool alsoRight = match.hasCaptured(2) && !match.captured(2).isEmpty();
            const QString value = match.captured(3).trimmed();
            // The captures of a failed match are empty, so reading them before this test does no
            // harm. The "ammesso" forms are tried before the plain ones; otherwise "testo ammesso:
            // x" would replace the text itself.
            if (!match.hasMatch()) {
                report(catalogueFile, lineNumber, QStringLiteral("una riga del testo si scrive «nome: valore»"));
            } else if (alsoRight && key == QLatin1String("concetti")) {
                text->alsoRightConcepts = splitList(value);
            } else if (alsoRight && !questionNamed(key)) {
                report(catalogueFile, lineNumber, QStringLiteral("«%1» non ammette una seconda risposta").arg(key));
            } else if (key == QLatin1String("testo")) {
                text->text = value;
            } else if (key == QLatin1String("sovraconcetti")) {
                text->overconcepts = splitList(value);
            } else if (key == QLatin1String("concetti")) {
                text->concepts = splitList(value);
            } else if (const std::optional<int> q = questionNamed(key)) {
                // Answers are looked up among the options read so far, so a question's section has
                // to come before the texts that use it.
                const auto& options = m_questions[*q].options;
                const auto option = std::find_if(options.begin(), options.end(), [&](const QuestionOption& o) {
                    return o.caption.trimmed().compare(value, Qt::CaseInsensitive) == 0;
                });
                if (option == options.end()) {
                    report(catalogueFile, lineNumber,
                           QStringLiteral("«%1» non è un'opzione di «%2»").arg(value, questionNames[*q]));
                } else if (alsoRight) {
                    // keySeen is left alone: a text with "periodo ammesso:" but no "periodo:"
                    // still lacks its answer.
                    text->alsoRight[*q] = option->code;
                } else {
                    // The code is stored, not the position, so reordering the options on screen
                    // leaves the keys valid.
                    text->key[*q] = option->code;
                    keySeen[*q] = true;
                }
            } else {
                report(catalogueFile, lineNumber, QStringLiteral("«%1» non è una riga della chiave").arg(key));
            }
            break;
        }
        }
    }
    // The last text has no header after it to close it.
    closeText();

    for (int n = 0; n < textCount; ++n)
        if (!textLines[n])
            report(catalogueFile, 0, QStringLiteral("manca il testo %1").arg(n + 1));
    // A question whose header is there but which has no usable option is reported as missing too.
    for (int q = 0; q < conceptQuestionCount; ++q)
        if (m_questions[q].options.empty())
            report(catalogueFile, 0, QStringLiteral("manca la domanda «%1»").arg(questionNames[q]));
}

void ConceptCatalogue::readHelp(const QString& contents)
{
    const QStringList lines = linesOf(contents);
    for (int i = 0; i < lines.size(); ++i) {
        if (isSkipped(lines.at(i)))
            continue;
        // The bar keeps what a bare line would lose: "|" alone is an empty paragraph, while an
        // empty line is skipped. It must be the first character; a blank before it makes the line
        // a problem.
        if (lines.at(i).startsWith(QLatin1Char('|')))
            m_help << lines.at(i).mid(1);
        else
            report(helpFile, i + 1, QStringLiteral("un paragrafo dell'aiuto comincia con «|»"));
    }
    if (m_help.isEmpty())
        report(helpFile, 0, QStringLiteral("l'aiuto è vuoto"));
}
