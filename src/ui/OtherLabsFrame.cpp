// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "ui/OtherLabsFrame.h"

#include <QLabel>
#include <QMouseEvent>

#include "ui/ButtonLabel.h"
#include "ui/Theme.h"

// Builds a titled frame with one clickable label per link and turns a click into linkClicked with
// that link's screen name. The constructor sets the colours and fills m_links in the order given;
// resizeEvent then derives positions and font sizes from the frame's current height and width.
OtherLabsFrame::OtherLabsFrame(const std::vector<Link>& links, QWidget* parent)
    : QFrame(parent), m_title(Theme::textLabel(this, caption, Theme::pink))
{
    setObjectName(QStringLiteral("FrameLaboratori"));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    // Without tracking, moves arrive only while a button is held, and mouseMoveEvent could not
    // reset the links on a plain hover.
    setMouseTracking(true);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, Theme::pink);
    p.setColor(QPalette::Window, Theme::background);
    setPalette(p);
    setAutoFillBackground(true);
    m_title->setFont(Theme::font(Theme::sans, true));
    for (const Link& link : links) {
        auto* label = new ButtonLabel(link.caption, Theme::lilac, this);
        label->setObjectName(QStringLiteral("Lablab") + link.caption.trimmed());
        label->setBackgroundColour(Theme::navy);
        label->setFont(Theme::font(Theme::sans, true));
        // The screen name is copied into the lambda, as the caller's vector may be gone by the
        // time of a click.
        connect(label, &ButtonLabel::clicked, this, [this, name = link.screenName] { emit linkClicked(name); });
        m_links.push_back(label);
    }
}

void OtherLabsFrame::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // The caption sits on the top edge; the links share the rest, one under the other.
    const int margin = std::max(4, height() / 24);
    const int titleHeight = std::max(12, height() / 5);
    m_title->setGeometry(margin, 0, width() - 2 * margin, titleHeight);
    QFont titleFont = m_title->font();
    titleFont.setPixelSize(std::max(8, titleHeight * 11 / 20));
    m_title->setFont(titleFont);
    // Also keeps the division by count below from dividing by zero.
    if (m_links.empty())
        return;
    const int count = int(m_links.size());
    // With height 240 and four links, margin is 10 and titleHeight 48, so a slot is (240 - 48 -
    // 10) / 4 = 45; each link starts 5 pixels into its slot, is 33 high and has a 16-pixel font.
    const int slot = (height() - titleHeight - margin) / count;
    for (int i = 0; i < count; ++i) {
        ButtonLabel* link = m_links[size_t(i)];
        link->setGeometry(2 * margin, titleHeight + i * slot + slot / 8, width() - 4 * margin, slot * 3 / 4);
        QFont f = link->font();
        f.setPixelSize(std::max(8, slot * 3 / 8));
        link->setFont(f);
    }
}

void OtherLabsFrame::mouseMoveEvent(QMouseEvent* event)
{
    for (ButtonLabel* link : m_links)
        link->restoreResting();
    event->accept();
}
