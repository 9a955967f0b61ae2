// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QFrame>
#include <QString>

#include <vector>

class ButtonLabel;
class QLabel;

// The framed "Altri LABORATORI" group of links to the other exercise screens. Moving over the frame's
// own background sets its links back to their resting colour.
class OtherLabsFrame final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY(OtherLabsFrame)

public:
    static inline const QString caption = QStringLiteral("Altri LABORATORI");

    struct Link {
        QString caption;
        QString screenName;
    };

    OtherLabsFrame(const std::vector<Link>& links, QWidget* parent = nullptr);

    const std::vector<ButtonLabel*>& links() const { return m_links; }

signals:
    void linkClicked(const QString& screenName);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QLabel* m_title;
    std::vector<ButtonLabel*> m_links;
};
