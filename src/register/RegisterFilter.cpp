// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "register/RegisterFilter.h"

#include "register/NameMatch.h"
#include "register/RegisterModel.h"

// Narrows the register to the pupils matching the typed words and the chosen class, sorted by
// pupil at first. setSearch() and setClass() run the filter again only when the choice really
// changed, and shownNames() gives the names left, in the order shown.
RegisterFilter::RegisterFilter(RegisterModel& model, QObject* parent) : QSortFilterProxyModel(parent), m_model(model)
{
    setSourceModel(&model);
    setSortRole(RegisterModel::SortRole);
    sort(RegisterColumns::Pupil, Qt::AscendingOrder);
}

void RegisterFilter::setSearch(const QString& typed)
{
    QStringList words = NameMatch::words(typed);
    if (words == m_words)
        return;
    m_words = std::move(words);
    invalidateRowsFilter();
}

void RegisterFilter::setClass(const QString& choice)
{
    if (choice == m_class)
        return;
    m_class = choice;
    invalidateRowsFilter();
}

QStringList RegisterFilter::shownNames() const
{
    QStringList names;
    names.reserve(rowCount());
    for (int row = 0; row < rowCount(); ++row)
        names << index(row, 0).data(RegisterModel::NomeRole).toString();
    return names;
}

bool RegisterFilter::filterAcceptsRow(int sourceRow, const QModelIndex&) const
{
    const RegisterPupil& pupil = m_model.pupil(sourceRow);
    // Three cases: withoutClass keeps pupils with an empty class, allClasses keeps everyone, and
    // any other choice needs the very same text.
    if (m_class == withoutClass ? !pupil.classe.isEmpty() : m_class != allClasses && pupil.classe != m_class)
        return false;
    return NameMatch::matches(pupil.words, m_words);
}
