// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QRect>
#include <QString>

#include <functional>
#include <vector>

class ButtonLabel;
class QLabel;
class QLineEdit;
class QTableView;
class QWidget;
class Screen;

// The look the teacher's screens share: lilac captions, white fields, pink links on navy.
namespace TeacherWidgets {

QLineEdit* field(Screen& screen, const QString& name, const QString& accessibleName, const QRect& where);
QLabel* caption(QWidget* parent, Screen& screen, const QString& text, const QRect& where, qreal pixels = 16,
                Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
ButtonLabel* button(Screen& screen, const QString& name, const QString& text, const QRect& where, qreal pixels = 17);
// A results table: white cells, lilac headers, navy selection.
void styleTable(QTableView* table);
// "TORNA" and "Esco" at the bottom right, as on the archive.
void backAndExit(Screen& screen, const std::function<void()>& back, const std::function<void()>& exit);
// Rows, header and columns of a table follow the scale of its screen, as every placed widget does; a column is
// at least as wide as its header's longest line.
void fitTable(QTableView* table, const std::vector<int>& canvasWidths, qreal scale);
// A new file in the teacher's Documents, "NAME yyyy-mm-dd.csv", numbered when that one exists.
QString documentsFile(const QString& name);

} // namespace TeacherWidgets
