// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QString>

#include <array>
#include <functional>
#include <vector>

#include "ui/CanvasPlace.h"

class ButtonLabel;
class QLabel;
class QLineEdit;
class QTableView;
class QWidget;
class Screen;

// The look the teacher's screens share: lilac captions, white fields, pink links on navy.
namespace TeacherWidgets {

QLineEdit* field(Screen& screen, const QString& name, const QString& accessibleName, const CanvasPlace& where);
QLabel* caption(QWidget* parent, Screen& screen, const QString& text, const CanvasPlace& where,
                Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
ButtonLabel* button(Screen& screen, const QString& name, const QString& text, const CanvasPlace& where);
// The title and the status line at the top of the screen.
QLabel* heading(Screen& screen, const QString& text);
QLabel* statusLine(Screen& screen);
// A results table: white cells, lilac headers, navy selection.
void styleTable(QTableView* table);
// "TORNA" and "Esco" at the bottom right.
void backAndExit(Screen& screen, const std::function<void()>& back, const std::function<void()>& exit);
// Rows, header and columns of a table follow the scale of its screen, as every placed widget does; a column is
// at least as wide as its header's longest line.
void fitTable(QTableView* table, const std::vector<int>& canvasWidths, qreal scale);
template <std::size_t N> void fitTable(QTableView* table, const std::array<int, N>& canvasWidths, qreal scale)
{
    fitTable(table, std::vector<int>(canvasWidths.begin(), canvasWidths.end()), scale);
}
// A new file in the teacher's Documents, "NAME yyyy-mm-dd.csv", numbered when that one exists.
QString documentsFile(const QString& name);

} // namespace TeacherWidgets
