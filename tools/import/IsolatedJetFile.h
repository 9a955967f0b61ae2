// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>

#include "store/ResultsImport.h"

// Every table of a Jet file, read by a child process. On a damaged file the reader library can loop for
// ever, eat gigabytes and flood standard error: the child is ended when it takes too long, grows too large
// or writes too much, and the file is then reported as unreadable. The importer never waits on it longer.
// The child is a fresh run of the importer's own program, so that nothing the reader library kept from an
// earlier file changes how it reads this one.
class IsolatedJetFile final : public ImportSource {
public:
    struct Limits {
        int milliseconds = 30000;
        qint64 memoryBytes = qint64(512) << 20;
        qint64 errorBytes = 64 << 10;
    };

    // Nothing, with *error set in Italian, when the file cannot be read whole within the limits. reader: a
    // program that starts with serveAsChild().
    static std::unique_ptr<IsolatedJetFile> read(const QString& path, QString* error, const QString& reader,
                                                 const Limits& limits);
    static std::unique_ptr<IsolatedJetFile> read(const QString& path, QString* error, const QString& reader)
    {
        return read(path, error, reader, Limits());
    }
    // In the child, at the very start of main(): reads the file it was given and writes it on standard
    // output, and gives the status to end with; nothing in any other run.
    static std::optional<int> serveAsChild();

    QString version() const { return m_version; }
    QStringList tableNames() const override { return m_names; }
    std::optional<SourceTable> readTable(const QString& name, QString* error) const override;

private:
    IsolatedJetFile() = default;

    struct Table {
        std::optional<SourceTable> contents;
        QString error; // when the reader could not read it
    };
    QString m_version;
    QStringList m_names;
    std::map<QString, Table> m_tables;
};
