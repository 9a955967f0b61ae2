// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QColor>
#include <QWidget>

// A filled shape the layout draws behind labels: a band, a rounded panel or a pill. The pointer passes
// through it to the screen, which treats moves over it as background.
class BackgroundShape final : public QWidget {
    Q_DISABLE_COPY(BackgroundShape)

public:
    // The corners' radius is a fraction of the height: 0 for square corners, 0.5 for round ends.
    BackgroundShape(const QColor& fill, qreal radius, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_fill;
    qreal m_radius;
};
