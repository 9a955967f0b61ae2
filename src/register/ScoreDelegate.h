// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QColor>
#include <QStyledItemDelegate>

// Paints a score's cell in the colour of how good it is; the number stays written in it, so colour is
// never the only sign.
class ScoreDelegate final : public QStyledItemDelegate {
    Q_OBJECT
    Q_DISABLE_COPY(ScoreDelegate)

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Light enough for black text on each, and told apart also by those who see red and green alike.
    static QColor colourFor(double quality);

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
