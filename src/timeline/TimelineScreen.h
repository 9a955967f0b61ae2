// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QTimer>

#include <array>

#include "app/ScreenNames.h"
#include "timeline/SlideCatalogue.h"
#include "timeline/TimelineEngine.h"
#include "ui/Screen.h"

class ButtonLabel;
class GaugeView;
class HoldGesture;
struct ScreenContext;
class PictureView;
class QLabel;
class QListWidget;
class QPlainTextEdit;

// The time line "velandoria": the pupil holds the mouse button (or the space bar) on the label under the
// gauge to let time run, meets the ten eras and pages through their chapters into the questionnaires.
// The engine decides everything; this screen shows it and forwards the gestures.
class TimelineScreen final : public Screen {
    Q_OBJECT
    Q_DISABLE_COPY(TimelineScreen)

public:
    static inline const QString screenName = ScreenNames::timeline;
    static constexpr int stepPeriodMs = 10;

    explicit TimelineScreen(ScreenContext& context, QWidget* parent = nullptr);
    ~TimelineScreen() override;

    const TimelineEngine& engine() const { return m_engine; }
    const SlideCatalogue& catalogue() const { return m_catalogue; }
    ButtonLabel* label(TimelineControl control) const { return m_labels[size_t(control)]; }
    // One tick of the step timer, as the timer delivers it.
    void step();

protected:
    void restoreRestingColours() override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildLayout();
    void connectControl(TimelineControl control);
    void apply(const TimelineChanges& changes);
    void showControls();
    void showText();
    void showPictureSize();

    ScreenContext& m_context;
    SlideCatalogue m_catalogue;
    TimelineEngine m_engine;
    QTimer m_timer;
    std::array<ButtonLabel*, timelineControlCount> m_labels{};
    GaugeView* m_gauge = nullptr;
    HoldGesture* m_hold = nullptr;
    QLabel* m_counter = nullptr;
    QLabel* m_title = nullptr;
    QListWidget* m_eraList = nullptr;
    PictureView* m_picture = nullptr;
    QWidget* m_holdOval = nullptr;
    QPlainTextEdit* m_text = nullptr;
};
