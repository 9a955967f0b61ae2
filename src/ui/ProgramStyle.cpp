// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "ui/ProgramStyle.h"

#include <QAbstractItemView>
#include <QFocusFrame>
#include <QPainter>
#include <QStyleFactory>

#include <cmath>

#include "ui/Screen.h"

// Fusion does the general drawing, while this proxy replaces the focus marks and enlarges the
// check and radio indicators. Sizes come from the scale of the Screen a widget stands on. For the
// focus frame the band width is held in m_band, which ringAround() must set before the frame asks
// for its margins and mask; the same value then serves to paint it, so the three agree.
ProgramStyle::ProgramStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

qreal ProgramStyle::scaleOf(const QWidget* widget)
{
    if (auto* frame = qobject_cast<const QFocusFrame*>(widget); frame && frame->widget())
        widget = frame->widget();
    // The nearest Screen going up the parents decides, the widget itself included.
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (auto* screen = qobject_cast<const Screen*>(w))
            return screen->scale();
    return 1.0;
}

int ProgramStyle::ringBand(const QWidget* widget)
{
    // Rounded to whole pixels and never under 2: a scale of 1.5 gives 3, and 0.5 still gives 2.
    return std::max(2, int(std::lround(2 * scaleOf(widget))));
}

void ProgramStyle::drawRing(QPainter* painter, const QRect& outside, int band)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(Qt::NoPen);
    // With a band of 2, a 40x20 rectangle gets its outermost 2 pixels in the outer colour and the
    // next 2 in the inner one, leaving the 32x12 centre unpainted. The clip regions keep each fill
    // to its own band.
    const QRegion outer = QRegion(outside) - QRegion(outside.adjusted(band, band, -band, -band));
    const QRect middle = outside.adjusted(band, band, -band, -band);
    const QRegion inner = QRegion(middle) - QRegion(middle.adjusted(band, band, -band, -band));
    painter->setClipRegion(outer);
    painter->fillRect(outside, ringOuter);
    painter->setClipRegion(inner);
    painter->fillRect(outside, ringInner);
    painter->restore();
}

void ProgramStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const
{
    if (element == CE_FocusFrame) {
        drawRing(painter, option->rect, m_band);
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void ProgramStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const
{
    // Outside item views nothing is drawn, or a control would carry Qt's focus mark as well as the
    // ring. A row takes its band from its own view, not from m_band.
    if (element == PE_FrameFocusRect) {
        // The ring around the control already shows the focus; inside a list it marks the current row.
        if (qobject_cast<const QAbstractItemView*>(widget))
            drawRing(painter, option->rect, ringBand(widget));
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

int ProgramStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* returnData) const
{
    // The frame shows only the ring, as wide as the screen it stands on wants it.
    if (hint == SH_FocusFrame_Mask && widget) {
        if (auto* mask = qstyleoption_cast<QStyleHintReturnMask*>(returnData)) {
            // Two bands, the same as the frame's margins below, so the hole cut in the mask is as
            // large as the control and leaves it uncovered.
            const int margin = 2 * m_band;
            mask->region = QRegion(widget->rect()) - QRegion(widget->rect().adjusted(margin, margin, -margin, -margin));
            return 1;
        }
    }
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

int ProgramStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    case PM_FocusFrameHMargin:
    case PM_FocusFrameVMargin:
        return 2 * m_band;
    // The base style's size is the lower limit: at a scale of 1.5 the indicator is at least 24
    // pixels, and a small screen never shrinks it below the style's own.
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
        // As tall as the 14 to 16 pixel captions beside them.
        return std::max(QProxyStyle::pixelMetric(metric, option, widget), int(std::lround(16 * scaleOf(widget))));
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}
