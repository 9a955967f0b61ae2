// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QImage>
#include <QWidget>

#include "timeline/TimelineEngine.h"

// The time gauge: a black square of 3735 x 3735 twips that keeps every dot and rectangle drawn on it.
// The drawing lives in an image of one pixel per canvas pixel and in a copy at the size the screen is
// shown at; a mark paints into both and repaints only its own rectangle, so the gauge is never redrawn
// or cleared as a whole.
class GaugeView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY(GaugeView)

public:
    static constexpr int canvasPixels = TimelineTables::gaugeWidth / TimelineTables::unitsPerPixel;
    static constexpr int penPixels = 2;

    explicit GaugeView(QWidget* parent = nullptr);

    void paintMark(const GaugeMark& mark);
    // The canvas pixels a mark covers, before clipping to the gauge.
    static QRect canvasRect(const GaugeMark& mark);
    // The drawing at canvas resolution, as the pupil sees it at 1024x768.
    const QImage& drawing() const { return m_canvas; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRect deviceRect(const QRect& canvasRect) const;
    void rebuildDeviceImage();

    QImage m_canvas;
    QImage m_device;
    qreal m_deviceScale = 1.0;
};
