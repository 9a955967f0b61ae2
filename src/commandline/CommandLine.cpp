// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "commandline/CommandLine.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

// Reads a command's arguments through Qt's parser, and answers in the command's place when they
// ask for help or version or are wrong. The caller declares options and positionals first, then
// calls parse(); an empty result means the command should go on, and the values are read after
// that. A declared option is kept twice: in the parser, which reads it, and in m_options, from
// which help rows and error messages are built. Help goes to standard output, complaints to
// standard error.
constexpr int helpWidth = 79;

// text broken at blanks into lines of at most width columns, every line after the first indented.
QString wrapped(const QString& text, qsizetype indent, qsizetype firstColumn = 0)
{
    QString result;
    qsizetype column = firstColumn;
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    for (qsizetype p = 0; p < paragraphs.size(); ++p) {
        if (p > 0) {
            result += QLatin1Char('\n') + QString(indent, QLatin1Char(' '));
            column = indent;
        }
        // The first word of a line gets no blank before it, as the label or the indent already
        // ends in blanks. It also skips the width check, so a word longer than the line stays
        // whole.
        bool lineStart = true;
        for (const QString& word : paragraphs[p].split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // The 1 is the blank before the word: from column 75 a word of 3 ends at 79 and stays,
            // one of 4 would reach 80 and moves down.
            if (!lineStart && column + 1 + word.size() > helpWidth) {
                result += QLatin1Char('\n') + QString(indent, QLatin1Char(' '));
                column = indent;
                lineStart = true;
            }
            if (!lineStart) {
                result += QLatin1Char(' ');
                ++column;
            }
            result += word;
            column += word.size();
            lineStart = false;
        }
    }
    return result;
}

QString spelled(const QString& name)
{
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

QString spelled(const QCommandLineOption& option)
{
    QStringList names;
    for (const QString& name : option.names())
        names << spelled(name);
    QString result = names.join(QStringLiteral(", "));
    if (!option.valueName().isEmpty())
        result += QLatin1Char(' ') + option.valueName();
    return result;
}

void write(FILE* stream, const QString& text)
{
    // The converted bytes live until this statement ends, long enough for fputs, which adds no
    // line end of its own.
    std::fputs(text.toLocal8Bit().constData(), stream);
}

} // namespace

CommandLine::CommandLine(QString command, QString usage, QString description)
    : m_command(std::move(command)), m_usage(std::move(usage)), m_description(std::move(description)),
      m_help(QStringList{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Mostra questo aiuto ed esce.")),
      m_version(QStringLiteral("version"), QStringLiteral("Mostra la versione ed esce."))
{
    // Help and version go into the parser but not into m_options, so findOption() and helpText()
    // have to handle them separately.
    m_parser.addOption(m_help);
    m_parser.addOption(m_version);
}

void CommandLine::addOption(const QCommandLineOption& option)
{
    m_options << option;
    m_parser.addOption(option);
}

void CommandLine::addPositionalArgument(const QString& name, const QString& description)
{
    // This only describes the argument for the help and for the message about a missing one;
    // setPositionalCount() decides how many are accepted.
    m_positionals << Positional{name, description};
}

void CommandLine::setPositionalCount(int minimum, int maximum)
{
    m_minimumPositionals = minimum;
    m_maximumPositionals = maximum;
}

std::optional<int> CommandLine::parse(int argc, char** argv)
{
    QStringList arguments;
    // argv[0] is kept, because the other parse() expects the command's path first.
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return parse(arguments);
}

std::optional<int> CommandLine::parse(const QStringList& arguments)
{
    if (!m_parser.parse(arguments))
        return refuse(parseError(arguments));
    // Help and version come before the positional count, so --help works without the required
    // arguments. A parser error has already returned 2 by now, even if --help was given too.
    if (m_parser.isSet(m_help)) {
        write(stdout, helpText());
        return 0;
    }
    if (m_parser.isSet(m_version)) {
        write(stdout, versionText());
        return 0;
    }
    const QStringList positionals = m_parser.positionalArguments();
    // The maximum is also the index of the first argument too many: with a maximum of 1, "a b c"
    // names "b".
    if (positionals.size() > m_maximumPositionals)
        return refuse(QStringLiteral("argomento inatteso «%1»").arg(positionals.at(m_maximumPositionals)));
    // The number given is the index of the first one missing: with 1 of 2 given, the entry at
    // index 1 is named.
    if (positionals.size() < m_minimumPositionals)
        return refuse(QStringLiteral("manca l'argomento %1").arg(m_positionals.value(positionals.size()).name));
    return std::nullopt;
}

// Runs after the parser has failed and tries the causes in turn, ending with a general message
// when none fits.
QString CommandLine::parseError(const QStringList& arguments) const
{
    if (const QStringList unknown = m_parser.unknownOptionNames(); !unknown.isEmpty())
        return QStringLiteral("opzione sconosciuta «%1»").arg(spelled(unknown.constFirst()));
    for (const QString& argument : arguments.mid(1)) {
        // What follows "--" is positional, so "--help=x" after it is not an option with a value.
        if (argument == QLatin1String("--"))
            break;
        if (!argument.startsWith(QLatin1String("--")) || !argument.contains(QLatin1Char('=')))
            continue;
        const QString name = argument.mid(2).section(QLatin1Char('='), 0, 0);
        if (const QCommandLineOption* option = findOption(name); option && option->valueName().isEmpty())
            return QStringLiteral("l'opzione «--%1» non vuole un valore").arg(name);
    }
    // The parser takes whatever follows an option as its value, so only the last argument can lack one.
    const QString last = arguments.size() > 1 ? arguments.constLast() : QString();
    const QString name = last.startsWith(QLatin1String("--")) ? last.mid(2) : last.mid(1);
    if (const QCommandLineOption* option = findOption(name); option && !option->valueName().isEmpty())
        return QStringLiteral("all'opzione «%1» manca il valore %2").arg(last, option->valueName());
    return QStringLiteral("argomenti non validi");
}

// The pointer leads into this object's own members, so don't keep it across a later addOption().
const QCommandLineOption* CommandLine::findOption(const QString& name) const
{
    for (const QCommandLineOption* option : {&m_help, &m_version}) {
        if (option->names().contains(name))
            return option;
    }
    for (const QCommandLineOption& option : m_options) {
        if (option.names().contains(name))
            return &option;
    }
    return nullptr;
}

int CommandLine::refuse(const QString& message) const
{
    complain(message + QStringLiteral("\nPer l'elenco delle opzioni: %1 --help").arg(m_command));
    return 2;
}

void CommandLine::complain(const QString& message) const
{
    write(stderr, m_command + QStringLiteral(": ") + message + QLatin1Char('\n'));
}

bool CommandLine::isSet(const QCommandLineOption& option) const
{
    return m_parser.isSet(option);
}

QString CommandLine::value(const QCommandLineOption& option) const
{
    return m_parser.value(option);
}

QStringList CommandLine::values(const QCommandLineOption& option) const
{
    return m_parser.values(option);
}

QStringList CommandLine::positionalArguments() const
{
    return m_parser.positionalArguments();
}

QString CommandLine::helpText() const
{
    QList<QPair<QString, QString>> rows;
    for (const Positional& positional : m_positionals)
        rows << qMakePair(positional.name, positional.description);
    // Rows before this index are positionals, the rest options; it tells the loop below where the
    // second heading goes.
    const qsizetype argumentRows = rows.size();
    for (const QCommandLineOption& option : m_options)
        rows << qMakePair(spelled(option), option.description());
    rows << qMakePair(spelled(m_help), m_help.description()) << qMakePair(spelled(m_version), m_version.description());
    qsizetype labelWidth = 0;
    for (const auto& row : rows)
        labelWidth = std::max(labelWidth, row.first.size());
    const qsizetype indent = 2 + labelWidth + 2;

    QString text = wrapped(QStringLiteral("Uso: %1 %2").arg(m_command, m_usage), 4) + QLatin1Char('\n');
    text += wrapped(m_description, 0) + QLatin1Char('\n');
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (i == 0 && argumentRows > 0)
            text += QStringLiteral("\nArgomenti:\n");
        if (i == argumentRows)
            text += QStringLiteral("\nOpzioni:\n");
        const QString label = QStringLiteral("  ") + rows[i].first.leftJustified(labelWidth) + QStringLiteral("  ");
        // The label already fills indent columns, so the description starts counting there: with
        // labels of 10, at column 14.
        text += label + wrapped(rows[i].second, indent, indent) + QLatin1Char('\n');
    }
    text += QStringLiteral("\nIl manuale: man %1\n").arg(m_command);
    return text;
}

QString CommandLine::versionText() const
{
    return QStringLiteral("%1 (La Velandoria) %2\n").arg(m_command, QStringLiteral(VELANDORIA_VERSION));
}
