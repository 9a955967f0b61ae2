// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "ui/ButtonLabel.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

// Plain labels reach the accessibility bus as static text without actions; ours are push buttons.
class ButtonLabelAccessible final : public QAccessibleWidget {
public:
    explicit ButtonLabelAccessible(ButtonLabel* label) : QAccessibleWidget(label, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            const QString name = widget()->accessibleName();
            // setCaption keeps the accessible name equal to the trimmed caption, so the fallback
            // serves when that name has been cleared.
            return name.isEmpty() ? label()->caption().trimmed() : name;
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.focusable = true;
        return s;
    }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& actionName) override
    {
        // activate() does not look at the enabled state itself, so the check belongs here.
        if (actionName == pressAction() && label()->isEnabled())
            label()->activate();
    }

private:
    ButtonLabel* label() const { return static_cast<ButtonLabel*>(widget()); }
};

QAccessibleInterface* buttonLabelFactory(const QString& className, QObject* object)
{
    // Qt asks for each class up the object's ancestry, so a subclass is served too once the
    // question reaches "ButtonLabel".
    if (className == QLatin1String("ButtonLabel") && object && object->isWidgetType())
        return new ButtonLabelAccessible(static_cast<ButtonLabel*>(object));
    return nullptr;
}

void installAccessibilityOnce()
{
    static const bool installed = [] {
        QAccessible::installFactory(buttonLabelFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace

ButtonLabel::ButtonLabel(const QString& caption, const QColor& restingColour, QWidget* parent)
    : QLabel(parent), m_restingColour(restingColour)
{
    // Comes before setCaption, which sets the accessible name and may make Qt look for an
    // interface; by then the factory must be registered.
    installAccessibilityOnce();
    setCaption(caption);
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, moves would arrive only while a mouse button is down, and mouseMoveEvent
    // could not renew the hover.
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    setWordWrap(true);
    setAlignment(Qt::AlignCenter);
    setCaptionColour(restingColour);
}

// Keeps the caption exactly as given for caption(), but shows and announces it trimmed. It also
// overwrites any accessible name set before.
void ButtonLabel::setCaption(const QString& caption)
{
    m_caption = caption;
    setText(caption.trimmed());
    setAccessibleName(caption.trimmed());
}

void ButtonLabel::setCaptionColour(const QColor& colour)
{
    QPalette p = palette();
    // Only the active and inactive groups are set, so a disabled label keeps the palette's
    // disabled colour.
    p.setColor(QPalette::Active, QPalette::WindowText, colour);
    p.setColor(QPalette::Inactive, QPalette::WindowText, colour);
    setPalette(p);
}

QColor ButtonLabel::captionColour() const
{
    return palette().color(QPalette::Active, QPalette::WindowText);
}

void ButtonLabel::setBackgroundColour(const QColor& colour)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, colour);
    setPalette(p);
    // Qt paints the Window colour of a child widget only when it fills its background, so the
    // palette alone would show nothing.
    setAutoFillBackground(true);
}

// Emits the whole sequence of a click at once, in the order a real press gives. The press flags
// stay untouched, so a hold in progress is not disturbed.
void ButtonLabel::activate()
{
    emit pressed();
    emit released();
    emit clicked();
}

// Without a valid hover colour the caption stays as it is, but the signal still goes out. Nothing
// here puts the resting colour back.
void ButtonLabel::showHover()
{
    if (m_hoverColour.isValid())
        setCaptionColour(m_hoverColour);
    emit hovered();
}

void ButtonLabel::enterEvent(QEnterEvent* event)
{
    showHover();
    QLabel::enterEvent(event);
}

void ButtonLabel::mouseMoveEvent(QMouseEvent* event)
{
    // Accepting the move keeps it from reaching the screen, which treats moves it sees as the background.
    if (!m_mouseDown)
        showHover();
    event->accept();
}

void ButtonLabel::mousePressEvent(QMouseEvent* event)
{
    m_mouseDown = true;
    event->accept();
    emit pressed();
}

void ButtonLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // A release without a remembered press is ignored, as when the label was disabled or hidden in
    // between.
    if (!m_mouseDown)
        return;
    m_mouseDown = false;
    event->accept();
    emit released();
    // Leaving the label before letting go ends the hold without a click. The enabled state is
    // tested after released(), since a slot connected to it may have disabled the label.
    if (rect().contains(event->position().toPoint()) && isEnabled())
        emit clicked();
}

bool ButtonLabel::isActivationKey(int key)
{
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}

void ButtonLabel::keyPressEvent(QKeyEvent* event)
{
    if (!isActivationKey(event->key())) {
        // Other keys go to the base class so that they can travel on to the parent.
        QLabel::keyPressEvent(event);
        return;
    }
    event->accept();
    // Auto-repeat is accepted but starts nothing, so holding Space gives one pressed().
    if (event->isAutoRepeat())
        return;
    // The key itself is stored, not just a flag: with Space down, a release of Enter does not
    // match and is no click.
    m_keyDown = event->key();
    emit pressed();
}

void ButtonLabel::keyReleaseEvent(QKeyEvent* event)
{
    if (!isActivationKey(event->key())) {
        QLabel::keyReleaseEvent(event);
        return;
    }
    event->accept();
    // Holding Space must keep the hold going, so auto-repeated releases are not releases. A release
    // whose press went elsewhere (the Enter that closed a message box) is no click either.
    if (event->isAutoRepeat() || m_keyDown != event->key())
        return;
    // Cleared before the signals, so slots already find the label without a held key.
    m_keyDown = 0;
    emit released();
    if (isEnabled())
        emit clicked();
}

void ButtonLabel::changeEvent(QEvent* event)
{
    // A label disabled or hidden while held never sees its release; forget the press.
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        forgetPress();
    QLabel::changeEvent(event);
}

void ButtonLabel::hideEvent(QHideEvent* event)
{
    forgetPress();
    QLabel::hideEvent(event);
}

void ButtonLabel::focusOutEvent(QFocusEvent* event)
{
    // The key's release goes to whoever has the focus now.
    m_keyDown = 0;
    QLabel::focusOutEvent(event);
}

// Drops the press silently: neither released() nor clicked() follows, so whoever started something
// on pressed() must end it by other means.
void ButtonLabel::forgetPress()
{
    m_mouseDown = false;
    m_keyDown = 0;
}
