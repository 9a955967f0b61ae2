// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include "app/Activity.h"
#include "app/CommonLabels.h"
#include "exercises/tables/TablesExercise.h"
#include "ui/Screen.h"

class AnimatedCheckButton;
struct ScreenContext;
class QComboBox;
class QLabel;
class QListWidget;
class QTableWidget;

// The tables screen "Ftabella": a two-way table to complete by picking a cell and then the list item that
// belongs there, by mouse or by the arrow keys and Enter. The check stores the counts in "tabelle".
class TablesScreen final : public Screen {
    Q_OBJECT
    Q_DISABLE_COPY(TablesScreen)

public:
    static const Activity& activity();

    explicit TablesScreen(ScreenContext& context, QWidget* parent = nullptr);

    const TablesExercise& exercise() const { return m_exercise; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void chooseTable(int index);
    void showTable();
    void showCell(int row, int column);
    void placeItem(int item);
    void checkAndSave();
    void showCounters();

    ScreenContext& m_context;
    // Kept for the screen's life: the links of the frame it makes call back into it.
    CommonLabels m_common;
    TablesExercise m_exercise;
    QTableWidget* m_grid = nullptr;
    QListWidget* m_items = nullptr;
    QComboBox* m_choice = nullptr;
    AnimatedCheckButton* m_check = nullptr;
    QLabel* m_right = nullptr;
    QLabel* m_wrong = nullptr;
};
