// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <Qt>

#include <optional>

#include "exercises/schemes/SchemeModel.h"

// Drag and drop without a mouse: Enter or Space picks the palette item that has the focus, Tab moves it over
// the targets of the diagram in turn and the arrow keys to the nearest target that way, Enter drops it there
// and Escape puts it back. The drop is judged by the model, exactly as a drop of the mouse.
class KeyboardDrag final {
public:
    enum class Step { None, Picked, Moved, Dropped, Cancelled };

    struct Result {
        Step step = Step::None;
        DropOutcome outcome = DropOutcome::Ignored; // of a drop
        bool consumed = false;                      // while an item is carried every key is its own
    };

    explicit KeyboardDrag(SchemeModel& model) : m_model(model) {}

    // focused: the palette item that has the keyboard focus, if any.
    Result keyPress(int key, Qt::KeyboardModifiers modifiers, const std::optional<PaletteItem>& focused);
    void cancel();

    bool isCarrying() const { return m_carried.has_value(); }
    std::optional<PaletteItem> carried() const { return m_carried; }
    // The target the carried item is over.
    std::optional<DropTarget> target() const { return m_target; }

private:
    void move(int by);
    // To the nearest target whose middle lies that way (dx, dy: -1, 0 or 1) of the present one's.
    void moveToward(int dx, int dy);

    SchemeModel& m_model;
    std::optional<PaletteItem> m_carried;
    std::optional<DropTarget> m_target;
};
