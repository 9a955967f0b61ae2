// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QWidget>

#include <vector>

class ButtonLabel;
class QLabel;
class Screen;

// The "Altri LABORATORI" frame of the exercise screens: links to the other exercises, each naming the screen
// it shows. Moving over the frame's own background sets its links back to their resting colour.
class LaboratoriesFrame final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY(LaboratoriesFrame)

public:
    static inline const QString caption = QStringLiteral("Altri LABORATORI");

    struct Link {
        QString caption;
        QString screen;
    };

    // Lays itself and its links out on the screen's canvas at canvasRect.
    LaboratoriesFrame(Screen& screen, const QRect& canvasRect, const std::vector<Link>& links);

    const std::vector<ButtonLabel*>& links() const { return m_links; }

signals:
    void linkClicked(const QString& screen);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QLabel* m_title;
    std::vector<ButtonLabel*> m_links;
};
