// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QPixmap>
#include <QWidget>

// A picture scaled to fit its rectangle, centred, keeping its proportions. A file that cannot be loaded
// leaves the area empty: pictures are decoration, never a reason to stop. The file is decoded when it is
// first painted, at the size it is shown (never above its own), so that a large source costs only the
// memory of what the display shows.
class PictureView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY(PictureView)

public:
    explicit PictureView(QWidget* parent = nullptr);

    enum class OnFailure { Clear, Keep };
    bool setPicture(const QString& path, OnFailure onFailure = OnFailure::Clear);
    void clear();
    // The picture is never drawn larger than its own size times this; zero lets it fill the area.
    void setLargestScale(qreal scale);
    QString picturePath() const { return m_path; }
    bool hasPicture() const { return !m_sourceSize.isEmpty(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect shownRect() const;
    // The picture decoded at size pixels, from the cache when it was decoded so before.
    QPixmap decoded(const QSize& size) const;

    QSize m_sourceSize;
    QPixmap m_pixmap; // as last decoded for the screen
    QString m_path;
    qreal m_largestScale = 0;
};
