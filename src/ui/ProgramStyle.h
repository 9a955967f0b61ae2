// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QColor>
#include <QProxyStyle>

// The program's own touches over the platform style: one focus ring for every control, and check boxes,
// radio buttons and arrows that grow with the screen like the captions beside them.
class ProgramStyle final : public QProxyStyle {
    Q_OBJECT
    Q_DISABLE_COPY(ProgramStyle)

public:
    // Two bands, the light one outside: on any colour one of the two stands out by more than 4:1, so the
    // ring shows on every control and every background the screens use.
    static inline const QColor ringOuter{0xFF, 0xFF, 0x00};
    static inline const QColor ringInner{0x00, 0x00, 0x00};

    ProgramStyle();

    // The width of one band around a widget, in device pixels: 2 at 1024x768, more on a larger screen.
    static int ringBand(const QWidget* widget);
    // The program has one ring at a time; its frame asks for its margins without saying for which widget.
    void ringAround(const QWidget* widget) { m_band = ringBand(widget); }
    // The scale of the screen a widget stands on; 1 outside a screen.
    static qreal scaleOf(const QWidget* widget);

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;

private:
    int m_band = 2;
    static void drawRing(QPainter* painter, const QRect& outside, int band);
};
