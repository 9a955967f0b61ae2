// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The arguments of one of the program's commands, read as Unix commands read them: --help and --version,
// an Italian help text, messages that start with the command's own name, and exit status 2 for an argument
// the command does not take. It needs no application object, so a command that opens a display can answer
// --help where there is none.
class CommandLine final {
public:
    // usage: what follows the command's name in the help's first line, e.g. "[--database FILE] FILE.mdb".
    CommandLine(QString command, QString usage, QString description);

    void addOption(const QCommandLineOption& option);
    void addPositionalArgument(const QString& name, const QString& description);
    // How many positional arguments the command takes; none unless set.
    void setPositionalCount(int minimum, int maximum);

    // Reads the arguments, the command's own path first. When the command has nothing left to do, returns
    // its exit status: 0 once the help or the version is printed, 2 once the error is.
    std::optional<int> parse(const QStringList& arguments);
    std::optional<int> parse(int argc, char** argv);

    bool isSet(const QCommandLineOption& option) const;
    QString value(const QCommandLineOption& option) const;
    // Every value of an option given more than once.
    QStringList values(const QCommandLineOption& option) const;
    QStringList positionalArguments() const;

    QString helpText() const;
    QString versionText() const;
    // Prints "<command>: <message>" on standard error.
    void complain(const QString& message) const;
    // For an argument the parser took but the command cannot use (a subcommand it does not have): says so
    // as a wrong option is said, and gives the status to exit with, 2.
    int refuse(const QString& message) const;

private:
    struct Positional {
        QString name;
        QString description;
    };

    QString parseError(const QStringList& arguments) const;
    const QCommandLineOption* findOption(const QString& name) const;

    QString m_command;
    QString m_usage;
    QString m_description;
    QList<QCommandLineOption> m_options;
    QList<Positional> m_positionals;
    int m_minimumPositionals = 0;
    int m_maximumPositionals = 0;
    QCommandLineOption m_help;
    QCommandLineOption m_version;
    QCommandLineParser m_parser;
};
