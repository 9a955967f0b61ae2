// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "ui/Screen.h"

#include <QGroupBox>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "ui/ButtonLabel.h"

// Keeps each placement in canvas pixels and works out device geometry from it afresh on every
// resize, so rounding errors don't add up. resizeEvent() calls relayout(), which sets the shared
// scale and origin, and apply() turns them into a widget's geometry and font. Tab order is read
// off the resulting positions: when the screen shows, orderTabChain() links the controls in the
// order readingOrder() finds. A panel then walks that same focus chain, but wraps round inside
// itself.
Screen::Screen(const QString& name, const QColor& background, QSize canvas, QWidget* parent)
    : QWidget(parent), m_background(background), m_canvas(canvas)
{
    setObjectName(name);
    setWindowTitle(QStringLiteral("La Velandoria"));
    // Without tracking, move events come only while a button is held, and a plain hover over the
    // background would not reset the labels.
    setMouseTracking(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, background);
    setPalette(p);
    setAutoFillBackground(true);
    resize(canvas);
}

// Rounds the edges, not the size, so rectangles that touch on the canvas still touch on the
// device. At scale 1.5, x 1 and width 1 give edges 2 and 3, and a neighbour at x 2 starts at 3.
// The margin is not included; callers add m_origin.
QRect Screen::toDevice(const QRect& r) const
{
    const auto px = [this](int v) { return int(std::lround(v * m_scale)); };
    return QRect(px(r.x()), px(r.y()), px(r.x() + r.width()) - px(r.x()), px(r.y() + r.height()) - px(r.y()));
}

void Screen::addPlacement(QWidget* widget, const QRect& canvasRect, qreal fontPixels)
{
    m_placements.push_back({widget, canvasRect, fontPixels});
    apply(m_placements.back());
}

void Screen::apply(const Placement& placement) const
{
    QWidget* w = placement.widget;
    // The QPointer turns null once the widget is deleted; its entry stays in the list and is
    // skipped.
    if (!w)
        return;
    QRect r = toDevice(placement.canvasRect);
    // Only direct children take the margin. A deeper widget's rectangle is relative to its own
    // parent, so the margin would shift it a second time.
    if (w->parentWidget() == this)
        r.translate(m_origin);
    w->setGeometry(r);
    if (placement.fontPixels > 0) {
        QFont f = w->font();
        // Computed from the stored canvas size, not the current font, so repeated calls don't
        // compound. Qt wants a pixel size above zero, hence the floor of 1.
        f.setPixelSize(std::max(1, int(std::lround(placement.fontPixels * m_scale))));
        w->setFont(f);
    }
}

void Screen::relayout()
{
    // The tighter dimension decides. For 1024x768 in 1920x1080 the ratios are 1.875 and 1.40625;
    // the smaller gives 1440x1080 and an origin of (240, 0).
    m_scale = std::min(qreal(width()) / m_canvas.width(), qreal(height()) / m_canvas.height());
    const QSize used(int(std::lround(m_canvas.width() * m_scale)), int(std::lround(m_canvas.height() * m_scale)));
    m_origin = QPoint((width() - used.width()) / 2, (height() - used.height()) / 2);
    for (const Placement& p : m_placements)
        apply(p);
}

bool Screen::event(QEvent* event)
{
    // Controls may come and go while the screen is away; the order is made again each time it shows.
    if (event->type() == QEvent::Show)
        orderTabChain();
    return QWidget::event(event);
}

// Returns the index of the first match, or the number of areas when none holds the point, which
// sorts such controls last. With no areas named, every point gets 0.
int Screen::readingAreaAt(QPoint point) const
{
    int area = 0;
    while (area < int(m_readingAreas.size()) && !toDevice(m_readingAreas[area]).translated(m_origin).contains(point))
        ++area;
    return area;
}

QList<QWidget*> Screen::readingOrder() const
{
    struct Control {
        QWidget* widget;
        QRect rect;
        int area;
    };
    std::vector<Control> controls;
    for (QWidget* widget : findChildren<QWidget*>()) {
        if (!(widget->focusPolicy() & Qt::TabFocus) || widget->isWindow())
            continue;
        // Parts of a compound control, and controls of a screen shown inside this one, are not this screen's.
        bool own = true;
        // Climbs from the control to this screen. A group box may take Tab focus itself, yet its
        // contents remain controls in their own right, so it doesn't disqualify them.
        for (QWidget* above = widget->parentWidget(); above && above != this; above = above->parentWidget())
            if (qobject_cast<Screen*>(above) || above->focusProxy() ||
                ((above->focusPolicy() & Qt::TabFocus) && !qobject_cast<QGroupBox*>(above)))
                own = false;
        if (!own || widget->focusProxy())
            continue;
        // Mapped to this screen, so that controls nested at different depths can be compared.
        const QRect rect(widget->mapTo(this, QPoint()), widget->size());
        controls.push_back({widget, rect, readingAreaAt(rect.center())});
    }
    std::stable_sort(controls.begin(), controls.end(), [](const Control& a, const Control& b) {
        return a.area != b.area ? a.area < b.area : a.rect.top() < b.rect.top();
    });
    // A line: the controls whose tops stand above the middle of the line's first one.
    QList<QWidget*> order;
    for (auto line = controls.begin(); line != controls.end();) {
        auto end = line + 1;
        // The list is sorted by top within an area, so the first control that fails ends the line.
        // With a first control at top 100 and height 40, the middle is 119: a top of 118 joins,
        // 119 starts a new line.
        while (end != controls.end() && end->area == line->area && end->rect.top() < line->rect.center().y())
            ++end;
        std::stable_sort(line, end, [](const Control& a, const Control& b) { return a.rect.left() < b.rect.left(); });
        for (auto c = line; c != end; ++c)
            order << c->widget;
        line = end;
    }
    return order;
}

void Screen::orderTabChain()
{
    const QList<QWidget*> order = readingOrder();
    // Each call places the second widget after the first, so the pairs must be linked from front
    // to back.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void Screen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

QPoint Screen::panelPosition(QSize windowSize) const
{
    return {(windowSize.width() - width()) / 2, (windowSize.height() - height()) / 2};
}

void Screen::mouseMoveEvent(QMouseEvent* event)
{
    restoreRestingColours();
    emit backgroundMoved();
    QWidget::mouseMoveEvent(event);
}

void Screen::restoreRestingColours()
{
    for (ButtonLabel* label : findChildren<ButtonLabel*>())
        label->restoreResting();
}

void Screen::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_background);
    if (m_border.isValid()) {
        const int width = std::max(2, int(std::lround(3 * m_scale)));
        painter.setPen(QPen(m_border, width));
        // The pen straddles its path, so the rectangle is inset to keep the frame inside the
        // widget. A width of 3 insets 1 at left and top, and 2 at right and bottom, where
        // drawRect() reaches one pixel further.
        painter.drawRect(rect().adjusted(width / 2, width / 2, -(width + 1) / 2, -(width + 1) / 2));
    }
}

bool Screen::focusNextPrevChild(bool next)
{
    if (!isPanel())
        return QWidget::focusNextPrevChild(next);
    // Cycle through the panel's own focusable widgets only.
    QList<QWidget*> chain;
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
        if (isAncestorOf(w) && w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            chain << w;
    if (chain.isEmpty())
        return false;
    const int at = chain.indexOf(focusWidget());
    const int count = int(chain.size());
    // Adding count - 1 steps back without going negative: from 0 of 4, (0 + 3) % 4 is 3. When the
    // focus is on none of the chain, either direction starts at the first.
    const int to = at < 0 ? 0 : (at + (next ? 1 : count - 1)) % count;
    chain[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}
