// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QSqlRecord>
#include <QVariant>

// One row read back from the database. Fields are reached by name or by column position; an empty field
// reads as a null QVariant.
class StoredRow final {
public:
    explicit StoredRow(QSqlRecord record) : m_record(std::move(record)) {}

    QVariant value(const QString& field) const { return m_record.value(field); }
    QVariant value(int position) const { return m_record.value(position); }
    bool isEmpty(const QString& field) const { return m_record.isNull(field); }
    bool isEmpty(int position) const { return m_record.isNull(position); }
    int fieldCount() const { return m_record.count(); }
    QString fieldName(int position) const { return m_record.fieldName(position); }

private:
    QSqlRecord m_record;
};
