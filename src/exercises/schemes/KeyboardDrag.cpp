// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "exercises/schemes/KeyboardDrag.h"

#include <algorithm>
#include <cstdlib>

namespace {

bool isDropKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}

} // namespace

KeyboardDrag::Result KeyboardDrag::keyPress(int key, Qt::KeyboardModifiers modifiers,
                                            const std::optional<PaletteItem>& focused)
{
    // With nothing carried, only a drop key on a focused item is taken. Every other key is
    // returned unconsumed, so the usual focus handling goes on.
    if (!m_carried) {
        if (!focused || !isDropKey(key))
            return {};
        m_carried = focused;
        // An empty target makes move(1) start at the first one in the model's list.
        m_target.reset();
        move(1);
        return {Step::Picked, DropOutcome::Ignored, true};
    }

    switch (key) {
    case Qt::Key_Escape:
        cancel();
        return {Step::Cancelled, DropOutcome::Ignored, true};
    case Qt::Key_Backtab:
        move(-1);
        return {Step::Moved, DropOutcome::Ignored, true};
    case Qt::Key_Tab:
        // Shift+Tab can arrive as Backtab or as Tab with the modifier; both step backwards.
        move(modifiers & Qt::ShiftModifier ? -1 : 1);
        return {Step::Moved, DropOutcome::Ignored, true};
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        moveToward(key == Qt::Key_Left    ? -1
                   : key == Qt::Key_Right ? 1
                                          : 0,
                   key == Qt::Key_Up     ? -1
                   : key == Qt::Key_Down ? 1
                                         : 0);
        return {Step::Moved, DropOutcome::Ignored, true};
    default:
        break;
    }
    if (!isDropKey(key))
        return {Step::None, DropOutcome::Ignored, true};
    // Copied because cancel() clears both members. Nothing is carried any more by the time the
    // model judges the drop.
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
        // The list must not be empty here, since front() and back() need an element.
        m_target = by > 0 ? list.front() : list.back();
        return;
    }
    const int count = int(list.size());
    // Adding count keeps the sum from going negative: with 5 targets, one step back from index 0
    // gives (0 - 1 + 5) % 5 = 4, the last.
    const int next = (int(at - list.begin()) + by + count) % count;
    m_target = list.at(size_t(next));
}

void KeyboardDrag::moveToward(int dx, int dy)
{
    if (!m_target) {
        move(1);
        return;
    }
    const QPoint from = m_model.targetRect(*m_target).center();
    std::optional<DropTarget> best;
    long bestScore = 0;
    for (const DropTarget& candidate : m_model.targets()) {
        const QPoint to = m_model.targetRect(candidate).center();
        // Along the arrow and across it: only what lies ahead counts, and straight ahead before aside.
        const long along = long(to.x() - from.x()) * dx + long(to.y() - from.y()) * dy;
        const long across = std::abs(long(to.x() - from.x()) * dy) + std::abs(long(to.y() - from.y()) * dx);
        // This also skips the present target, whose distance is 0.
        if (along <= 0)
            continue;
        // Going right, a target 100 ahead and 30 aside scores 100 + 2 * 30 = 160 and loses to one
        // 150 straight ahead. On a tie the earlier in the list stays.
        const long score = along + 2 * across;
        if (!best || score < bestScore) {
            best = candidate;
            bestScore = score;
        }
    }
    // With nothing ahead the item stays over its present target.
    if (best)
        m_target = best;
}
