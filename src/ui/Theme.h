// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QWidget;

// The look every screen shares: its colours, its fonts and its plain text labels.
namespace Theme {

inline const QColor background{0x00, 0x00, 0x40};
inline const QColor navy{0x00, 0x00, 0x80};
inline const QColor lilac{0xC0, 0xC0, 0xFF};
inline const QColor pink{0xFF, 0xC0, 0xFF};
inline const QColor hoverRed{0xFF, 0x00, 0x00};
inline const QColor magenta{0xFF, 0x00, 0xFF};
inline const QColor white{0xFF, 0xFF, 0xFF};
inline const QColor black{0x00, 0x00, 0x00};
inline const QColor disabledCaption{0x80, 0x80, 0x80};
inline const QColor darkGrey{0x40, 0x40, 0x40};
inline const QColor silver{0xC0, 0xC0, 0xC0};
inline const QColor periwinkle{0x80, 0x80, 0xFF};
inline const QColor mediumBlue{0x00, 0x00, 0xC0};
inline const QColor yellow{0xFF, 0xFF, 0x00};
// Red text on the dark grey panels: pure red reads there at 2.6:1, this one at 3.9:1.
inline const QColor lightRed{0xFF, 0x70, 0x70};

// Free fonts close to the layouts': DejaVu Serif for the titles, DejaVu Sans for the labels, Comic Neue
// for the handwritten captions, DejaVu Sans Mono for typed pages.
inline const QString serif = QStringLiteral("DejaVu Serif");
inline const QString sans = QStringLiteral("DejaVu Sans");
inline const QString comic = QStringLiteral("Comic Neue");
inline const QString mono = QStringLiteral("DejaVu Sans Mono");

QFont font(const QString& family, bool bold = false, bool italic = false);

// A text that only informs: coloured, aligned, wrapped, optionally on its own background.
QLabel* textLabel(QWidget* parent, const QString& text, const QColor& colour, Qt::Alignment alignment = Qt::AlignCenter,
                  const QColor& fill = QColor());

// How a screen's caption stands: in the sans, bold unless told, wrapped unless told.
struct LabelLook {
    LabelLook(Qt::Alignment align = Qt::AlignCenter, const QColor& fill = QColor(), bool inBold = true,
              bool wrapped = true)
        : alignment(align), background(fill), bold(inBold), wrap(wrapped)
    {
    }

    Qt::Alignment alignment;
    QColor background; // none: the screen shows through
    bool bold;
    bool wrap;
};
// The same text label, named for tests and screen readers, in the screens' sans.
QLabel* textLabel(QWidget* parent, const QString& name, const QString& text, const QColor& colour,
                  const LabelLook& look = LabelLook());

void setTextColour(QWidget* widget, const QColor& colour);
// Base, window and text colours of an editing or list area, the same in every state.
void colourArea(QWidget* widget, const QColor& base, const QColor& text);
// The same for a drop-down, a check box or a list: their faces and captions too, and the selection's colours
// when given.
void colourControl(QWidget* widget, const QColor& base, const QColor& text, const QColor& highlight = QColor(),
                   const QColor& highlightedText = QColor());

} // namespace Theme
