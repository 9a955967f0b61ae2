// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QAbstractButton>
#include <QVariantAnimation>

// The check button of the exercise screens: a drawn stone tablet with a tick that shines while the pointer
// or the keyboard focus is on it and sinks while it is held. Space, Enter and a click press it.
class AnimatedCheckButton final : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY(AnimatedCheckButton)

public:
    static inline const QString accessibleCaption = QStringLiteral("Controlla le risposte");

    explicit AnimatedCheckButton(QWidget* parent = nullptr);

    bool isAnimating() const { return m_shine.state() == QAbstractAnimation::Running; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void updateAnimation();

    QVariantAnimation m_shine;
    bool m_hovered = false;
};
