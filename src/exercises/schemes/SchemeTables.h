// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

#include <array>

// The two relation schemes as fixed data: the palette, the diagram of each scheme and its answer key.
// Positions and sizes are in twips, 15 to a pixel, from the top left corner of the diagram.
namespace SchemeTables {

constexpr int arrowCount = 6;
constexpr int textCount = 6;
constexpr int boxCount = 6;
constexpr int slotCount = 6;
constexpr int schemeCount = 2;

constexpr int unitsPerPixel = 15;
constexpr int slotSide = 975;

struct Arrow {
    QString picture;
    QString name; // says the direction, for assistive technology
};

// In palette order: right, down, up, left, down-left, down-right.
const std::array<Arrow, arrowCount>& arrows();
inline const QString errorPicture = QStringLiteral("PerVeland/errore.jpg");

struct TextBox {
    QPoint position;
    int key;       // the palette text that belongs here
    QString place; // where the box stands in the diagram, in words
};

struct ArrowSlot {
    QPoint position;
    bool shown;
    int key;  // the arrow that belongs here
    int from; // the boxes the arrow joins
    int to;
};

struct Scheme {
    QString key;     // the value of currentScheme
    QString caption; // as the drop-down lists it
    std::array<QString, textCount> texts;
    std::array<TextBox, boxCount> boxes;
    std::array<ArrowSlot, slotCount> arrowSlots;
    int filledBox; // starts with the text that belongs there
    QString rightField;
    QString wrongField;
    QString dateField;
};

const std::array<Scheme, schemeCount>& schemes();
const Scheme& scheme(int index);

// A box keeps its size in both schemes.
QRect boxRect(const Scheme& scheme, int box);
QRect slotRect(const Scheme& scheme, int slot);

} // namespace SchemeTables
