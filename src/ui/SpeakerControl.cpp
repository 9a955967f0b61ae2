// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "ui/SpeakerControl.h"

#include "ui/ButtonLabel.h"
#include "ui/PictureView.h"

// Stretches one picture over the whole widget and lays two captionless labels side by side on top
// of it. A click swaps the picture and emits a request; starting or stopping the music is left to
// whoever receives the signal, and showMusic() sets the picture to the real state.
SpeakerControl::SpeakerControl(const QString& onName, const QString& offName, QWidget* parent)
    : QWidget(parent), m_picture(new PictureView(this)), m_on(new ButtonLabel(QString(), Qt::black, this)),
      m_off(new ButtonLabel(QString(), Qt::black, this))
{
    m_picture->setPicture(musicOnPicture);
    m_on->setObjectName(onName);
    m_off->setObjectName(offName);
    m_on->setAccessibleName(QStringLiteral("Musica sì"));
    m_off->setAccessibleName(QStringLiteral("Musica no"));
    m_on->setToolTip(m_on->accessibleName());
    m_off->setToolTip(m_off->accessibleName());
    for (ButtonLabel* hotspot : {m_on, m_off})
        hotspot->setHoverColour(QColor());

    connect(m_on, &ButtonLabel::clicked, this, [this] {
        // The picture changes before the signal goes out, so a directly connected slot that calls
        // showMusic() has the last word.
        m_picture->setPicture(musicOnPicture, PictureView::OnFailure::Keep);
        emit musicOnRequested();
    });
    connect(m_off, &ButtonLabel::clicked, this, [this] {
        m_picture->setPicture(musicOffPicture, PictureView::OnFailure::Keep);
        emit musicOffRequested();
    });
}

void SpeakerControl::showMusic(bool playing)
{
    m_picture->setPicture(playing ? musicOnPicture : musicOffPicture, PictureView::OnFailure::Keep);
    m_picture->setAccessibleName(playing ? QStringLiteral("Musica accesa") : QStringLiteral("Musica spenta"));
}

void SpeakerControl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_picture->setGeometry(rect());
    m_on->setGeometry(0, 0, width() / 2, height());
    // The right half takes the odd pixel: a width of 101 gives 50 and 51, leaving no dead column
    // at the edge.
    m_off->setGeometry(width() / 2, 0, width() - width() / 2, height());
}
