// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

#include "register/RegisterData.h"

// The register as a table: one row per pupil, the columns of RegisterColumns. Sorting goes by SortRole:
// names and classes by their rank in Italian collation, computed once when the pupils arrive.
class RegisterModel final : public QAbstractTableModel {
    Q_OBJECT
    Q_DISABLE_COPY(RegisterModel)

public:
    enum Role { SortRole = Qt::UserRole + 1, QualityRole, NomeRole };

    explicit RegisterModel(QObject* parent = nullptr);

    void setPupils(std::vector<RegisterPupil> pupils);
    void clear() { setPupils({}); }
    const RegisterPupil& pupil(int row) const { return m_pupils[std::size_t(row)]; }
    // The classes the pupils have, in Italian order.
    QStringList classes() const { return m_classes; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<RegisterPupil> m_pupils;
    std::vector<int> m_nameRank;
    std::vector<int> m_classRank;
    QStringList m_classes;
};
