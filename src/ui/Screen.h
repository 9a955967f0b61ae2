// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <vector>

#include "ui/CanvasPlace.h"

// A screen laid out on a fixed logical canvas that is scaled uniformly to the space it gets,
// so a screen looks the same at 1024x768, 1920x1080 and 4K. Positions and font sizes are given in canvas
// pixels; the margins left by another aspect ratio are filled with the background colour.
class Screen : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY(Screen)

public:
    static constexpr QSize fullCanvas{1024, 768};

    Screen(const QString& name, const QColor& background, QSize canvas = fullCanvas, QWidget* parent = nullptr);

    // Puts a child (or a deeper descendant, relative to its own parent) at a canvas rectangle and keeps
    // its font at fontPixels canvas pixels when fontPixels is positive.
    template <class W> W* place(W* widget, const QRect& canvasRect, qreal fontPixels = 0)
    {
        addPlacement(widget, canvasRect, fontPixels);
        return widget;
    }
    template <class W> W* place(W* widget, const CanvasPlace& where)
    {
        return place(widget, where.rect, where.fontPixels);
    }

    // A screen smaller than the display gets a frame, so that it stands out from the one behind it.
    void setBorderColour(const QColor& colour) { m_border = colour; }

    QSize canvasSize() const { return m_canvas; }
    qreal scale() const { return m_scale; }
    QRect toDevice(const QRect& canvasRect) const;

    // A panel is shown in front of the current screen at panelPosition, scaled as a full screen would be;
    // a modal panel blocks the screen behind it until it is hidden.
    virtual bool isPanel() const { return false; }
    virtual bool isModal() const { return isPanel(); }
    virtual QPoint panelPosition(QSize windowSize) const;
    // Called each time the window has put the panel up.
    virtual void panelShown() {}

    // Tab follows the reading order: left to right, line by line, area by area. The whole screen is one
    // area unless the screen names its own (canvas rectangles, in the order they are read); a control
    // belongs to the first area that holds its centre, and controls in no area come last.
    void setReadingAreas(std::vector<QRect> canvasAreas) { m_readingAreas = std::move(canvasAreas); }
    // The reading area that holds a point of the screen.
    int readingAreaAt(QPoint point) const;
    // The controls Tab reaches on this screen, in that order, shown or not.
    QList<QWidget*> readingOrder() const;

signals:
    void backgroundMoved();

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // Tab never leaves a panel for the screen behind it.
    bool focusNextPrevChild(bool next) override;

    // Called on every move over the background; sets every ButtonLabel back to its resting colour.
    virtual void restoreRestingColours();

private:
    struct Placement {
        QPointer<QWidget> widget;
        QRect canvasRect;
        qreal fontPixels;
    };

    void addPlacement(QWidget* widget, const QRect& canvasRect, qreal fontPixels);
    void apply(const Placement& placement) const;
    void relayout();
    void orderTabChain();

    QColor m_background;
    QColor m_border;
    QSize m_canvas;
    qreal m_scale = 1.0;
    QPoint m_origin;
    std::vector<Placement> m_placements;
    std::vector<QRect> m_readingAreas;
};
