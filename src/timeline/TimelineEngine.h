// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

#include "timeline/TimelineTables.h"

class SlideCatalogue;
struct Slide;
struct SharedState;

// The labels of the time line whose captions, colours and states the engine decides.
enum class TimelineControl { Hold, JumpForward, JumpBack, Next, Previous, Menu, Exit };
constexpr int timelineControlCount = 7;

struct ControlState {
    QString caption;
    Rgb colour = 0;
    bool enabled = true;
    bool visible = true;
};

// A filled rectangle between two gauge points drawn with the 2-pixel pen; a dot has from == to.
struct GaugeMark {
    QPoint from;
    QPoint to;
    Rgb colour;
};

enum class MusicCommand { Stop, Play };

// Everything the screen shows, as the engine last left it.
struct TimelinePresentation {
    QString counter;
    QString title;
    QStringList eraList;
    QString picture; // a path relative to the working directory; empty leaves the picture area empty
    QString text;
    std::array<ControlState, timelineControlCount> controls;
    bool timerRunning = false;

    const ControlState& control(TimelineControl c) const { return controls[size_t(c)]; }
};

// What one operation changed, so that the screen repaints only that.
struct TimelineChanges {
    enum Part : unsigned {
        Counter = 1u << 0,
        Title = 1u << 1,
        EraList = 1u << 2,
        Picture = 1u << 3,
        Text = 1u << 4,
        Controls = 1u << 5,
        Timer = 1u << 6,
    };
    unsigned parts = 0;
    std::vector<GaugeMark> marks;    // in drawing order
    std::vector<MusicCommand> music; // in order; Play plays SharedState::musicTrack as the engine left it
    bool openQuestionnaire = false;  // a chapter has ended: the topic and subjects are already set
    QString contentProblem;          // a slide file met for the first time is broken: tell the pupil once

    bool has(Part part) const { return parts & part; }
};

// The time-travel screen without a window: the step timer's rule, the era openings, the jumps, the chapters
// and every caption, colour and enabled state of the driving labels.
class TimelineEngine final {
public:
    enum class AdvanceMode { Unset, Held, Jumped };

    static constexpr Rgb hoverColour = 0xFF0000;
    static constexpr Rgb buttonFace = 0xF0F0F0;
    static inline const QString layoutPicture = QStringLiteral("PerVeland/layout/crani.jpg");

    // The catalogue and the state must outlive the engine. The engine starts as the screen does.
    TimelineEngine(const SlideCatalogue& catalogue, SharedState& state);

    // The named operations of the time line.
    const TimelineChanges& step();
    const TimelineChanges& holdStart();
    const TimelineChanges& holdEnd();
    const TimelineChanges& jumpForward();
    const TimelineChanges& jumpBack();
    const TimelineChanges& nextSlide();
    const TimelineChanges& previousSlide();

    // The pupil's gestures on the labels, as the screen reports them.
    const TimelineChanges& press(TimelineControl control);
    const TimelineChanges& release(TimelineControl control);
    const TimelineChanges& click(TimelineControl control);
    const TimelineChanges& pointerOver(TimelineControl control);
    const TimelineChanges& pointerOverBackground();

    const TimelinePresentation& presentation() const { return m_shown; }
    // What the engine's last operation changed, the start included.
    const TimelineChanges& lastChanges() const { return m_changes; }
    int eraIndex() const { return m_eraIndex; }
    int tickCount() const { return m_tickCount; }
    int slideIndex() const { return m_slideIndex; }
    AdvanceMode advanceMode() const { return m_advanceMode; }
    QPoint pen() const { return m_pen; }
    Rgb fillColour() const { return m_fill; }
    bool isHolding() const { return m_holding; }

private:
    const TimelineChanges& begin();
    void start();
    void openEra(int era);
    void openFirstEra();
    void openLastEra();
    void openMiddleEra(int era);
    void runSlideProcedure();
    void endChapter(const TimelineTables::Chapter& chapter);
    void drawRegion(int era, Rgb colour);
    void mark(QPoint from, QPoint to, Rgb colour);
    void stopMusic();

    void setCounter(const QString& text);
    void setTitle(const QString& title);
    void setEraList(const QStringList& items);
    void showSlide(const Slide& slide);
    void meetContentOf(int era);
    void setPicture(const QString& path);
    void setText(const QString& text);
    void setTimer(bool running);
    ControlState& control(TimelineControl c);
    void setColour(TimelineControl c, Rgb colour);
    void setEnabled(TimelineControl c, bool enabled);
    void setVisible(TimelineControl c, bool visible);
    void setCaption(TimelineControl c, const QString& caption);
    bool usable(TimelineControl c) const;

    const SlideCatalogue& m_catalogue;
    SharedState& m_state;
    TimelinePresentation m_shown;
    TimelineChanges m_changes;
    std::array<bool, TimelineTables::eraCount> m_contentMet{};
    int m_eraIndex = 0;
    int m_tickCount = 0;
    int m_slideIndex = 0;
    AdvanceMode m_advanceMode = AdvanceMode::Unset;
    QPoint m_pen;
    Rgb m_fill = 0;
    bool m_holding = false;
};
