// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QColor>
#include <QLabel>

// A label that acts as a button, as every screen of the program uses them: the caption is the command.
// It takes keyboard focus (Space or Enter act as a press and release) and is announced to assistive
// technology as a push button named after its caption.
class ButtonLabel final : public QLabel {
    Q_OBJECT
    Q_DISABLE_COPY(ButtonLabel)

public:
    static inline const QColor defaultHoverColour{0xFF, 0x00, 0x00};

    explicit ButtonLabel(const QString& caption, const QColor& restingColour = Qt::white, QWidget* parent = nullptr);

    // The caption keeps its blanks exactly as the program gives it; the label shows it without the outer
    // ones, since leading blanks only ever served to push the word into place, which alignment does here.
    void setCaption(const QString& caption);
    QString caption() const { return m_caption; }

    void setRestingColour(const QColor& colour) { m_restingColour = colour; }
    QColor restingColour() const { return m_restingColour; }
    // An invalid colour leaves the caption as it is while the pointer is over the label.
    void setHoverColour(const QColor& colour) { m_hoverColour = colour; }
    QColor hoverColour() const { return m_hoverColour; }

    void setCaptionColour(const QColor& colour);
    QColor captionColour() const;
    void setBackgroundColour(const QColor& colour);
    void restoreResting() { setCaptionColour(m_restingColour); }

    // Runs the command as a click would; used by the accessibility press action.
    void activate();

signals:
    void clicked();
    void pressed();
    void released();
    void hovered();

protected:
    void enterEvent(QEnterEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void showHover();
    static bool isActivationKey(int key);
    void forgetPress();

    QString m_caption;
    QColor m_restingColour;
    QColor m_hoverColour = defaultHoverColour;
    bool m_mouseDown = false;
    int m_keyDown = 0; // the activation key whose press this label saw
};
