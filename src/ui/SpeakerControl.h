// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QWidget>

class ButtonLabel;
class PictureView;

// The speaker picture with its two invisible hotspots: the left half switches the music on, the right
// half switches it off. The screen that owns it names the hotspots as its own layout does.
class SpeakerControl final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY(SpeakerControl)

public:
    static inline const QString musicOnPicture = QStringLiteral("PerVeland/altoparlanti1.jpg");
    static inline const QString musicOffPicture = QStringLiteral("PerVeland/altoparlanti2.jpg");

    SpeakerControl(const QString& onName, const QString& offName, QWidget* parent = nullptr);

    ButtonLabel* onHotspot() const { return m_on; }
    // The picture shows whether music sounds, whatever was last clicked: off where it cannot sound.
    void showMusic(bool playing);
    ButtonLabel* offHotspot() const { return m_off; }

signals:
    void musicOnRequested();
    void musicOffRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    PictureView* m_picture;
    ButtonLabel* m_on;
    ButtonLabel* m_off;
};
