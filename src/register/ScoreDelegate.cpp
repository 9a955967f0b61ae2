// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "register/ScoreDelegate.h"

#include "register/RegisterModel.h"

QColor ScoreDelegate::colourFor(double quality)
{
    if (quality < 0)
        return {0xFF, 0xFF, 0xFF};
    if (quality >= 0.8)
        return {0xA8, 0xE0, 0xF8}; // light blue: good
    if (quality >= 0.5)
        return {0xFF, 0xEC, 0x99}; // light yellow: half way
    return {0xF8, 0xB8, 0x90};     // light orange: to be gone over again
}

void ScoreDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const QVariant quality = index.data(RegisterModel::QualityRole);
    if (quality.isValid())
        option->backgroundBrush = colourFor(quality.toDouble());
}
