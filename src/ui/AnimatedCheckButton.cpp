// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "ui/AnimatedCheckButton.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
const QColor stone{0xB0, 0x80, 0x50};
const QColor stoneDark{0x60, 0x40, 0x20};
const QColor tick{0x20, 0x90, 0x30};
const QColor ink{0x20, 0x10, 0x00};
constexpr int shinePeriodMs = 1400;
} // namespace

AnimatedCheckButton::AnimatedCheckButton(QWidget* parent) : QAbstractButton(parent), m_shine(this)
{
    setObjectName(QStringLiteral("AniPushButton1"));
    setText(accessibleCaption);
    setAccessibleName(accessibleCaption);
    setToolTip(accessibleCaption);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setMouseTracking(true);
    m_shine.setStartValue(0.0);
    m_shine.setEndValue(1.0);
    m_shine.setDuration(shinePeriodMs);
    // Loops until updateAnimation() stops it.
    m_shine.setLoopCount(-1);
    // Each new value schedules a repaint, and paintEvent() reads the value to place the band of
    // light.
    connect(&m_shine, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

// Brings the animation in line with the state: it runs while the button is enabled and has the
// pointer or the focus. If the pointer leaves a focused button, nothing changes and the sweep goes
// on without starting over.
void AnimatedCheckButton::updateAnimation()
{
    const bool wanted = isEnabled() && (m_hovered || hasFocus());
    if (wanted && !isAnimating())
        m_shine.start();
    else if (!wanted && isAnimating()) {
        m_shine.stop();
        // Stopping sends no further value, so without this repaint the last band of light would
        // stay on the stone.
        update();
    }
}

void AnimatedCheckButton::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    updateAnimation();
    QAbstractButton::enterEvent(event);
}

void AnimatedCheckButton::leaveEvent(QEvent* event)
{
    m_hovered = false;
    updateAnimation();
    QAbstractButton::leaveEvent(event);
}

void AnimatedCheckButton::focusInEvent(QFocusEvent* event)
{
    // Qt has moved the focus before it sends this event, so hasFocus() already gives the new
    // answer.
    updateAnimation();
    QAbstractButton::focusInEvent(event);
}

void AnimatedCheckButton::focusOutEvent(QFocusEvent* event)
{
    updateAnimation();
    QAbstractButton::focusOutEvent(event);
}

void AnimatedCheckButton::mouseMoveEvent(QMouseEvent* event)
{
    // The button is not background: moves over it must not reset the screen's labels.
    QAbstractButton::mouseMoveEvent(event);
    event->accept();
}

namespace {
bool isEnter(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}
} // namespace

// Enter works as Space does: the tablet sinks while the key is down and the check runs on release.
void AnimatedCheckButton::keyPressEvent(QKeyEvent* event)
{
    if (!isEnter(event)) {
        QAbstractButton::keyPressEvent(event);
        return;
    }
    // setDown() emits no signals; pressed, released and clicked all come from click() on release.
    if (!event->isAutoRepeat())
        setDown(true);
    event->accept();
}

void AnimatedCheckButton::keyReleaseEvent(QKeyEvent* event)
{
    if (!isEnter(event)) {
        QAbstractButton::keyReleaseEvent(event);
        return;
    }
    event->accept();
    // A held key sends repeated releases that are not real ones. A button that is not down never
    // got the press, for instance when that Enter closed a dialog.
    if (event->isAutoRepeat() || !isDown())
        return;
    setDown(false);
    click();
}

void AnimatedCheckButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Sizes follow the height. At 40 the unit is 2, and the tablet is inset by 2 at the top and
    // sides and 4 below; the extra 2 leaves room for the shadow, or for the tablet when it sinks.
    const qreal unit = height() / 20.0;
    QRectF tablet = QRectF(rect()).adjusted(unit, unit, -unit, -2 * unit);
    if (isDown())
        tablet.translate(0, unit);
    else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 120));
        painter.drawRoundedRect(tablet.translated(0, unit), 3 * unit, 3 * unit);
    }

    QPainterPath shape;
    shape.addRoundedRect(tablet, 3 * unit, 3 * unit);
    painter.setPen(QPen(hasFocus() ? Qt::white : stoneDark, unit * (hasFocus() ? 1.2 : 0.8)));
    painter.setBrush(isEnabled() ? stone : stone.darker(150));
    painter.drawPath(shape);

    if (isAnimating()) {
        // A band of light sweeping across the stone.
        const qreal x =
            tablet.left() - tablet.height() + m_shine.currentValue().toReal() * (tablet.width() + 2 * tablet.height());
        // The band reaches one tablet height to each side of x. At 0 it ends at the left edge and
        // at 1 it begins at the right edge, so the jump back at each loop is not seen.
        QLinearGradient glint(QPointF(x - tablet.height(), 0), QPointF(x + tablet.height(), 0));
        glint.setColorAt(0.0, QColor(255, 255, 255, 0));
        glint.setColorAt(0.5, QColor(255, 250, 220, 150));
        glint.setColorAt(1.0, QColor(255, 255, 255, 0));
        painter.save();
        // Keeps the light inside the rounded corners; save() and restore() stop the clip from
        // affecting the tick and the text.
        painter.setClipPath(shape);
        painter.fillRect(tablet, glint);
        painter.restore();
    }

    const qreal side = tablet.height() * 0.6;
    const QRectF mark(tablet.left() + tablet.height() * 0.25, tablet.center().y() - side / 2, side, side);
    QPainterPath check;
    check.moveTo(mark.left(), mark.center().y());
    check.lineTo(mark.left() + side * 0.38, mark.bottom());
    check.lineTo(mark.right(), mark.top());
    painter.setPen(QPen(tick, unit * 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(check);

    painter.setPen(ink);
    painter.setFont(font());
    // The text gets the space from 1.5 units right of the tick to one unit before the tablet's
    // edge, and moves with the tablet when it sinks.
    const QRectF words = tablet.adjusted(mark.right() - tablet.left() + unit * 1.5, 0, -unit, 0);
    painter.drawText(words, Qt::AlignCenter | Qt::TextWordWrap, text());
}
