// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include "app/Activity.h"
#include "app/CommonLabels.h"
#include "exercises/observation/ObservationExercise.h"
#include "ui/Screen.h"

class AnimatedCheckButton;
struct ScreenContext;
class PictureView;
class QComboBox;
class QLabel;
class QListWidget;

// The observation screen "FOsserva": a picture, a list of statements about it, and the check that gives one
// point per statement judged right and stores the points and the maximum in "osserva".
class ObservationScreen final : public Screen {
    Q_OBJECT
    Q_DISABLE_COPY(ObservationScreen)

public:
    static const Activity& activity();

    explicit ObservationScreen(ScreenContext& context, QWidget* parent = nullptr);

    const ObservationExercise& exercise() const { return m_exercise; }

private:
    void buildLayout();
    void chooseExercise(int index);
    void showExercise();
    void takeSelection();
    void checkAndSave();
    void showNumbers();

    ScreenContext& m_context;
    // Kept for the screen's life: the links of the frame it makes call back into it.
    CommonLabels m_common;
    ObservationExercise m_exercise;
    QListWidget* m_statements = nullptr;
    PictureView* m_picture = nullptr;
    QComboBox* m_choice = nullptr;
    AnimatedCheckButton* m_check = nullptr;
    QLabel* m_points = nullptr;
    QLabel* m_maximum = nullptr;
};
