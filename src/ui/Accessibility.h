// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

class QAbstractButton;
class QComboBox;
class QLabel;
class QWidget;

// What a screen reader should learn from a widget that Qt would announce otherwise.
namespace Accessibility {

// A passage in a label: its whole text readable word by word and line by line, as in a text box.
void exposeText(QLabel* label);
// A label that shows a number: the number is its value, the label's name says what it counts.
void exposeValue(QLabel* label);
// One of two boxes that exclude each other: a radio button, checked or not.
void exposeAsRadio(QAbstractButton* button);
// A widget that acts on Enter: a push button whose press is that Enter.
void exposeAsButton(QWidget* widget);
// A picture that carries meaning: a graphic with a name and a description.
void exposeAsPicture(QWidget* picture);
// A drop-down that keeps its own name whatever is chosen; the choice is its value.
void keepName(QComboBox* comboBox);

} // namespace Accessibility
