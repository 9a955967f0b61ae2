// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "exercises/schemes/KeyboardDrag.h"

#include <algorithm>

namespace {

// Turns key presses into a pick, a walk over the targets and a drop. Without a carried item only a
// drop key on a focused palette item has an effect; from then on every key is consumed until the
// drop or the cancel clears both the item and its target.
bool isDropKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}

} // namespace

KeyboardDrag::Result KeyboardDrag::keyPress(int key, Qt::KeyboardModifiers modifiers,
                                            const std::optional<PaletteItem>& focused)
{
    if (!m_carried) {
        if (!focused || !isDropKey(key))
            return {};
        m_carried = focused;
        // With no target set, move(1) starts from the first one.
        m_target.reset();
        move(1);
        return {Step::Picked, DropOutcome::Ignored, true};
    }

    switch (key) {
    case Qt::Key_Escape:
        cancel();
        return {Step::Cancelled, DropOutcome::Ignored, true};
    case Qt::Key_Backtab:
    case Qt::Key_Left:
    case Qt::Key_Up:
        move(-1);
        return {Step::Moved, DropOutcome::Ignored, true};
    case Qt::Key_Tab:
        move(modifiers & Qt::ShiftModifier ? -1 : 1);
        return {Step::Moved, DropOutcome::Ignored, true};
    case Qt::Key_Right:
    case Qt::Key_Down:
        move(1);
        return {Step::Moved, DropOutcome::Ignored, true};
    default:
        break;
    }
    if (!isDropKey(key))
        return {Step::None, DropOutcome::Ignored, true};
    // Copied first, because cancel clears both members before the model judges the drop.
    const PaletteItem item = *m_carried;
    const std::optional<DropTarget> target = m_target;
    cancel();
    return {Step::Dropped, m_model.drop(item, target), true};
}

void KeyboardDrag::cancel()
{
    m_carried.reset();
    m_target.reset();
}

void KeyboardDrag::move(int by)
{
    const std::vector<DropTarget> list = m_model.targets();
    const auto at = m_target ? std::find(list.begin(), list.end(), *m_target) : list.end();
    // A target that left the screen (another scheme) starts the round again from the first.
    if (at == list.end()) {
        m_target = by > 0 ? list.front() : list.back();
        return;
    }
    const int count = int(list.size());
    // Adding count keeps the remainder from going negative: with 8 targets, a step back from 0
    // gives (0 - 1 + 8) % 8 = 7.
    const int next = (int(at - list.begin()) + by + count) % count;
    m_target = list.at(size_t(next));
}
