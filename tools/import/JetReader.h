// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QString>

#include <memory>

#include "store/ResultsImport.h"

// A Jet (Access) file read through mdbtools. Only reads: the file is opened read-only.
class JetReader final : public ImportSource {
public:
    ~JetReader() override;
    JetReader(const JetReader&) = delete;
    JetReader& operator=(const JetReader&) = delete;

    // Nothing, with *error set in Italian, when the file is missing or is no Jet file.
    static std::unique_ptr<JetReader> open(const QString& path, QString* error);

    QString version() const; // "Jet 3", "Jet 4", ...
    QStringList tableNames() const override;
    std::optional<SourceTable> readTable(const QString& name, QString* error) const override;

private:
    explicit JetReader(void* handle) : m_handle(handle) {}
    void* m_handle; // MdbHandle*, kept opaque so that glib stays out of this header
};
