// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "exercises/schemes/SchemeWidgets.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

#include "ui/Accessibility.h"
#include "ui/Screen.h"
#include "ui/Theme.h"

namespace SchemeWidgets {

namespace {

// Paints the panels, tiles, boxes and arrow slots of a diagram and keeps the diagram in proportion
// when its area is resized. The setters store state and ask for a repaint; the paint handlers read
// that state later and draw the content first, then a frame over it. Line widths follow the scale
// of the Screen the widget sits in, while DiagramArea remembers its children's places in twips and
// works out their pixels and font size again from its own width.
const QColor boxText{0x00, 0x00, 0xFF};

// The scale is found through the top-level window, and any window that is not a Screen counts as
// scale 1. The result never falls below 1: a 2 pixel line at scale 0.2 comes to 0.4, rounds to 0
// and is raised to 1.
int penWidth(const QWidget* w, qreal canvasPixels)
{
    const auto* screen = qobject_cast<const Screen*>(w->window());
    return std::max(1, int(std::lround(canvasPixels * (screen ? screen->scale() : 1.0))));
}

void drawHighlight(QWidget* w)
{
    QPainter painter(w);
    const int width = penWidth(w, 4);
    painter.setPen(QPen(Theme::yellow, width));
    // A pen is centred on its path, so the rectangle moves in by half the width; otherwise the
    // outer half of the line would be clipped at the widget's edge.
    painter.drawRect(QRectF(w->rect()).adjusted(width / 2.0, width / 2.0, -width / 2.0, -width / 2.0));
}

} // namespace

RoundedPanel::RoundedPanel(const QColor& fill, const QColor& border, QWidget* parent)
    : QWidget(parent), m_fill(fill), m_border(border)
{
    setMouseTracking(true);
}

void RoundedPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal pen = penWidth(this, 2);
    painter.setPen(QPen(m_border, pen));
    painter.setBrush(m_fill);
    const qreal radius = penWidth(this, 10);
    painter.drawRoundedRect(QRectF(rect()).adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2), radius, radius);
}

PaletteTile::PaletteTile(const PaletteItem& item, QWidget* parent) : QLabel(parent), m_item(item)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // A button to a screen reader, which says what its Enter does.
    Accessibility::exposeAsButton(this);
    setAccessibleDescription(QStringLiteral("Invio lo prende; le frecce lo portano su un riquadro dello schema, "
                                            "Invio ve lo lascia, Esc lo rimette a posto"));
    setCursor(Qt::OpenHandCursor);
    setAlignment(Qt::AlignCenter);
    if (item.kind == PaletteItem::Kind::Arrow) {
        setPixmap(QPixmap(SchemeTables::arrows().at(size_t(item.index)).picture));
        setScaledContents(true);
    } else {
        setWordWrap(true);
        setMargin(2);
        QPalette p = palette();
        p.setColor(QPalette::Window, Theme::lilac);
        p.setColor(QPalette::WindowText, Qt::black);
        setPalette(p);
        // A plain child widget does not paint its Window colour by itself, so the lilac would not
        // show without this.
        setAutoFillBackground(true);
        QFont f = font();
        f.setBold(true);
        setFont(f);
    }
}

void PaletteTile::setCarried(bool carried)
{
    m_carried = carried;
    update();
}

// grab() runs paintEvent before it returns, so m_plain is raised for that call alone and
// suppresses both the carried and the focus frame.
QPixmap PaletteTile::picture()
{
    m_plain = true;
    const QPixmap pixmap = grab();
    m_plain = false;
    return pixmap;
}

void PaletteTile::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (m_plain || (!m_carried && !hasFocus()))
        return;
    QPainter painter(this);
    // Being carried wins over having the focus: a tile in both states gets the solid yellow frame
    // of 4 canvas pixels, not the dotted black one of 2.
    const int width = penWidth(this, m_carried ? 4 : 2);
    painter.setPen(QPen(m_carried ? Theme::yellow : Qt::black, width, m_carried ? Qt::SolidLine : Qt::DotLine));
    painter.drawRect(QRectF(rect()).adjusted(width / 2.0, width / 2.0, -width / 2.0, -width / 2.0));
}

DiagramBox::DiagramBox(QWidget* parent) : QLabel(parent)
{
    setMouseTracking(true);
    setWordWrap(true);
    setAlignment(Qt::AlignCenter);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setMargin(2);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::WindowText, boxText);
    setPalette(p);
    setAutoFillBackground(true);
    QFont f = font();
    f.setBold(true);
    setFont(f);
}

void DiagramBox::setHighlighted(bool highlighted)
{
    m_highlighted = highlighted;
    update();
}

void DiagramBox::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (m_highlighted)
        drawHighlight(this);
}

DiagramSlot::DiagramSlot(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
}

void DiagramSlot::setPicture(const QString& path)
{
    // The same path again costs neither a file read nor a repaint, which also means that a file
    // changed on disk is not read again.
    if (path == m_path)
        return;
    m_path = path;
    // A picture that cannot be read leaves the slot empty; the verdict is in the counters all the same.
    m_pixmap = path.isEmpty() ? QPixmap() : QPixmap(path);
    update();
}

void DiagramSlot::setHighlighted(bool highlighted)
{
    m_highlighted = highlighted;
    update();
}

void DiagramSlot::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Theme::silver);
    if (!m_pixmap.isNull())
        painter.drawPixmap(rect(), m_pixmap);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    // drawHighlight opens a second painter on this widget, and a widget can have just one active
    // at a time, so this one must end first.
    painter.end();
    if (m_highlighted)
        drawHighlight(this);
}

DiagramArea::DiagramArea(int twipsWidth, int canvasWidth, qreal fontPixels, QWidget* parent)
    : QWidget(parent), m_twipsWidth(twipsWidth), m_canvasWidth(canvasWidth), m_fontPixels(fontPixels)
{
    setMouseTracking(true);
}

// A child given twice has its rectangle replaced, not listed twice. The list holds plain pointers
// and nothing here removes one, so a child must stay alive as long as the area can be resized.
void DiagramArea::setTwips(QWidget* child, const QRect& twips)
{
    for (auto& [widget, rect] : m_children)
        if (widget == child) {
            rect = twips;
            apply(child, twips);
            return;
        }
    m_children.emplace_back(child, twips);
    apply(child, twips);
}

QPoint DiagramArea::toTwips(const QPoint& local) const
{
    // One factor serves both axes. With 12000 twips over 800 pixels it is 15, so the point (10,
    // 20) becomes (150, 300).
    const qreal twipsPerPixel = qreal(m_twipsWidth) / std::max(1, width());
    return QPoint(int(local.x() * twipsPerPixel), int(local.y() * twipsPerPixel));
}

void DiagramArea::apply(QWidget* child, const QRect& twips) const
{
    const qreal pixelsPerTwip = qreal(width()) / m_twipsWidth;
    const auto px = [pixelsPerTwip](int v) { return int(std::lround(v * pixelsPerTwip)); };
    // Both edges are rounded and then subtracted, so neighbours meet without a gap. At 0.1 pixels
    // per twip, x 14 and width 11 give edges 1 and 3, and a neighbour at 25 starts at 3; rounding
    // the width alone would end the child at 2. QRect::right() is x + width - 1, hence the + 1.
    child->setGeometry(px(twips.x()), px(twips.y()), px(twips.right() + 1) - px(twips.x()),
                       px(twips.bottom() + 1) - px(twips.y()));
    QFont f = child->font();
    // The font follows the area's width: 12 pixels on a canvas width of 600 become 18 when the
    // area is 900 wide. Qt accepts only sizes above zero, hence the floor of 1.
    f.setPixelSize(std::max(1, int(std::lround(m_fontPixels * width() / m_canvasWidth))));
    child->setFont(f);
}

void DiagramArea::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    for (const auto& [widget, rect] : m_children)
        apply(widget, rect);
}

} // namespace SchemeWidgets
