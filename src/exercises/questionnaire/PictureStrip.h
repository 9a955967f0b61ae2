// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QPixmap>
#include <QStringList>
#include <QWidget>

#include <vector>

// A decorative band of small pictures side by side, like a strip of film; missing files leave a dark frame.
class PictureStrip final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY(PictureStrip)

public:
    explicit PictureStrip(const QStringList& paths, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<QPixmap> m_pictures;
};
