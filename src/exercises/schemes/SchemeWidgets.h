// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QColor>
#include <QLabel>
#include <QPixmap>
#include <QWidget>

#include <utility>
#include <vector>

#include "exercises/schemes/SchemeModel.h"

// The pieces of the relation-schemes screen. They only show; the screen watches their events.
namespace SchemeWidgets {

// A rounded panel behind a group of controls; moving over it counts as moving over the background.
class RoundedPanel final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY(RoundedPanel)

public:
    RoundedPanel(const QColor& fill, const QColor& border, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_fill;
    QColor m_border;
};

// A palette item the pupil drags: a text on a light ground or an arrow picture. It takes the keyboard focus,
// so that it can be picked up without a mouse.
class PaletteTile final : public QLabel {
    Q_OBJECT
    Q_DISABLE_COPY(PaletteTile)

public:
    PaletteTile(const PaletteItem& item, QWidget* parent);

    PaletteItem item() const { return m_item; }
    // Marked while it is carried by the keyboard.
    void setCarried(bool carried);
    // The tile as it looks at rest, for the picture that follows the pointer.
    QPixmap picture();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PaletteItem m_item;
    bool m_carried = false;
    bool m_plain = false;
};

// Marks the target a dragged item would fall on.
class Highlightable {
public:
    virtual ~Highlightable() = default;
    virtual void setHighlighted(bool highlighted) = 0;
};

// A text box of the diagram: bold blue text, centred, on white.
class DiagramBox final : public QLabel, public Highlightable {
    Q_OBJECT
    Q_DISABLE_COPY(DiagramBox)

public:
    explicit DiagramBox(QWidget* parent);
    void setHighlighted(bool highlighted) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_highlighted = false;
};

// An arrow slot: a bordered square that stretches the picture it holds.
class DiagramSlot final : public QWidget, public Highlightable {
    Q_OBJECT
    Q_DISABLE_COPY(DiagramSlot)

public:
    explicit DiagramSlot(QWidget* parent);
    void setPicture(const QString& path);
    QString picturePath() const { return m_path; }
    void setHighlighted(bool highlighted) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_path;
    QPixmap m_pixmap;
    bool m_highlighted = false;
};

// The diagram: lays its boxes and slots out from their twips, scaled with the screen, so that they keep their
// places whatever the display.
class DiagramArea final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY(DiagramArea)

public:
    // twipsWidth: the width of the area in twips; fontPixels: the box font at the area's canvas width.
    DiagramArea(int twipsWidth, int canvasWidth, qreal fontPixels, QWidget* parent);

    void setTwips(QWidget* child, const QRect& twips);
    // The point of the diagram, in twips, under a point of this widget.
    QPoint toTwips(const QPoint& local) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void apply(QWidget* child, const QRect& twips) const;

    int m_twipsWidth;
    int m_canvasWidth;
    qreal m_fontPixels;
    std::vector<std::pair<QWidget*, QRect>> m_children;
};

} // namespace SchemeWidgets
