// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QSortFilterProxyModel>
#include <QStringList>

class RegisterModel;

// The pupils the teacher looks for: by part of the name (NameMatch) and by class, sorted by any column,
// by default surname, then name.
class RegisterFilter final : public QSortFilterProxyModel {
    Q_OBJECT
    Q_DISABLE_COPY(RegisterFilter)

public:
    static inline const QString allClasses = QStringLiteral("Tutte le classi");
    static inline const QString withoutClass = QStringLiteral("Senza classe");

    explicit RegisterFilter(RegisterModel& model, QObject* parent = nullptr);

    void setSearch(const QString& typed);
    // allClasses, withoutClass or a class as kept.
    void setClass(const QString& choice);
    // The names of the rows shown, top to bottom.
    QStringList shownNames() const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    RegisterModel& m_model;
    QStringList m_words;
    QString m_class = allClasses;
};
