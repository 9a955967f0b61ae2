// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <array>

#include "app/Activity.h"
#include "app/CommonLabels.h"
#include "rewrite/RewriteExercise.h"
#include "ui/Screen.h"

class AnimatedCheckButton;
struct ScreenContext;
class QLabel;
class QListWidget;
class QPlainTextEdit;

// The rielaboration screen "Frielabora": three compositions written in the pupil's own words, each stored
// when its check is pressed, then marked against the central ideas of its theme; and their printout.
class RewriteScreen final : public Screen {
    Q_OBJECT
    Q_DISABLE_COPY(RewriteScreen)

public:
    static const Activity& activity();

    explicit RewriteScreen(ScreenContext& context, QWidget* parent = nullptr);

    const RewriteExercise& exercise() const { return m_exercise; }

private:
    void buildLayout();
    void takeEdit(int theme);
    void submit(int theme);
    void showIdeas();
    void takeMarks();
    void print();
    void showState();

    ScreenContext& m_context;
    CommonLabels m_common;
    RewriteExercise m_exercise;
    std::array<QPlainTextEdit*, RewriteExercise::themeCount> m_boxes{};
    std::array<QLabel*, RewriteExercise::themeCount> m_counters{};
    std::array<AnimatedCheckButton*, RewriteExercise::themeCount> m_checks{};
    QLabel* m_instruction = nullptr;
    QListWidget* m_ideas = nullptr;
    QLabel* m_found = nullptr;
};
