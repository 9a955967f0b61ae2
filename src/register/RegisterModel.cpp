// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "register/RegisterModel.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <numeric>

namespace {

// Each text's place among all of them in Italian order; equal texts share a place.
std::vector<int> ranks(const std::vector<QString>& texts)
{
    QCollator collator{QLocale(QLocale::Italian, QLocale::Italy)};
    // Numeric mode compares runs of digits as numbers, so class 2A comes before 10A.
    collator.setNumericMode(true);
    // One sort key per text is made up front, because the sort below compares the same texts many
    // times and comparing keys is cheaper than collating strings again.
    std::vector<QCollatorSortKey> keys;
    keys.reserve(texts.size());
    for (const QString& text : texts)
        keys.push_back(collator.sortKey(text));
    std::vector<int> order(texts.size());
    std::iota(order.begin(), order.end(), 0);
    // What is sorted is the positions, not the texts, so each place can be written back to the row
    // it belongs to.
    std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) { return keys[a].compare(keys[b]) < 0; });
    std::vector<int> rank(texts.size());
    int place = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        // The place moves on only when the key differs from the one before. For Bianchi, Abate,
        // Bianchi the order is 1, 0, 2 and the ranks come out as 1, 0, 1.
        if (i > 0 && keys[order[i - 1]].compare(keys[order[i]]) != 0)
            ++place;
        rank[order[i]] = place;
    }
    return rank;
}

} // namespace

RegisterModel::RegisterModel(QObject* parent) : QAbstractTableModel(parent) {}

void RegisterModel::setPupils(std::vector<RegisterPupil> pupils)
{
    // The ranks and the class list must be ready before endResetModel, since views and the filter
    // read the model again then and SortRole looks up the ranks by row.
    beginResetModel();
    m_pupils = std::move(pupils);
    std::vector<QString> names, classes;
    names.reserve(m_pupils.size());
    classes.reserve(m_pupils.size());
    for (const RegisterPupil& pupil : m_pupils) {
        names.push_back(pupil.nome);
        classes.push_back(pupil.classe);
    }
    m_nameRank = ranks(names);
    m_classRank = ranks(classes);
    // Sorting pairs of rank and text puts the classes in Italian order and brings duplicates side
    // by side for unique. Pupils with no class add no entry.
    std::vector<std::pair<int, QString>> distinct;
    for (std::size_t i = 0; i < classes.size(); ++i)
        if (!classes[i].isEmpty())
            distinct.emplace_back(m_classRank[i], classes[i]);
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    m_classes.clear();
    for (const auto& entry : distinct)
        m_classes << entry.second;
    endResetModel();
}

int RegisterModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : int(m_pupils.size());
}

int RegisterModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : RegisterColumns::count;
}

QVariant RegisterModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const RegisterPupil& row = pupil(index.row());
    const int column = index.column();
    // The name is given for whichever column is asked, so a click on a score is enough to know the
    // pupil.
    if (role == NomeRole)
        return row.nome;
    if (column == RegisterColumns::Pupil || column == RegisterColumns::Class) {
        const bool name = column == RegisterColumns::Pupil;
        switch (role) {
        case Qt::DisplayRole:
            return name ? row.nome : row.classe;
        // The class rank is the high part of one number: class rank 2 and name rank 15 give
        // 2000015. This holds while name ranks stay below 1000000.
        case SortRole:
            // Pupils of one class, and pupils with no class, stay in the order of their names.
            return name ? m_nameRank[index.row()]
                        : qint64(m_classRank[index.row()]) * 1000000 + m_nameRank[index.row()];
        default:
            return {};
        }
    }
    const RegisterCell& cell = row.score(column);
    switch (role) {
    case Qt::DisplayRole:
        return cell.text();
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case SortRole:
        // A pupil who never did the exercise comes before every score.
        return cell.present ? cell.value : -1.0;
    case QualityRole:
        return cell.quality;
    case Qt::AccessibleTextRole:
        return cell.present ? cell.text() : QStringLiteral("nessun risultato");
    default:
        return {};
    }
}

QVariant RegisterModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers and sections out of range are left to the base class, which also keeps the
    // lookup below within the columns.
    if (orientation != Qt::Horizontal || section < 0 || section >= RegisterColumns::count)
        return QAbstractTableModel::headerData(section, orientation, role);
    const RegisterColumns::Column& column = RegisterColumns::all()[std::size_t(section)];
    switch (role) {
    case Qt::DisplayRole:
        return column.header.isEmpty() ? column.group : column.group + u'\n' + column.header;
    case Qt::ToolTipRole:
    case Qt::AccessibleTextRole:
        return column.spoken;
    default:
        return {};
    }
}
