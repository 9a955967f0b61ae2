// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "exercises/tables/LaboratoriesFrame.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "ui/ButtonLabel.h"
#include "ui/Screen.h"

namespace {
// Builds a titled frame with a column of links to other screens and reports a click through
// linkClicked with the target's screen name, leaving the navigation to whoever is connected. The
// constructor places everything once in canvas units, and painting later takes its measures from
// the title's current geometry.
const QColor frameColour{0x00, 0x00, 0x40};
const QColor titleColour{0xFF, 0xC0, 0xFF};
const QColor linkColour{0xC0, 0xC0, 0xFF};
const QColor linkBackground{0x00, 0x00, 0x80};
constexpr int titleHeight = 26;
constexpr int linkHeight = 30;
constexpr int margin = 10;
} // namespace

LaboratoriesFrame::LaboratoriesFrame(Screen& screen, const QRect& canvasRect, const std::vector<Link>& links)
    : QWidget(&screen), m_title(new QLabel(caption, this))
{
    setObjectName(QStringLiteral("FrameLaboratori"));
    setMouseTracking(true);
    screen.place(this, canvasRect);

    m_title->setObjectName(QStringLiteral("LabAltriLaboratori"));
    m_title->setAlignment(Qt::AlignCenter);
    QFont bold(QStringLiteral("DejaVu Sans"));
    bold.setBold(true);
    m_title->setFont(bold);
    QPalette p = m_title->palette();
    p.setColor(QPalette::WindowText, titleColour);
    m_title->setPalette(p);
    screen.place(m_title, {margin, 2, canvasRect.width() - 2 * margin, titleHeight - 4}, 14);

    // Shares the height left over equally between the links. With height 200 and four links, 200 -
    // 26 - 10 - 120 leaves 44, and 44 / 3 gives gaps of 14, so rows start at 26, 70, 114 and 158.
    // With one link or none there is no gap to divide by.
    const int spacing = links.size() > 1 ? (canvasRect.height() - titleHeight - margin - int(links.size()) * linkHeight) /
                                               int(links.size() - 1)
                                         : 0;
    int y = titleHeight;
    for (const Link& link : links) {
        auto* label = new ButtonLabel(link.caption, linkColour, this);
        label->setObjectName(QStringLiteral("Lab") + link.caption);
        label->setBackgroundColour(linkBackground);
        label->setFont(bold);
        screen.place(label, {margin, y, canvasRect.width() - 2 * margin, linkHeight}, 15);
        // The screen name is copied into the lambda because the links vector belongs to the caller
        // and may be gone by the time of a click.
        connect(label, &ButtonLabel::clicked, this, [this, screenName = link.screen] { emit linkClicked(screenName); });
        m_links.push_back(label);
        y += linkHeight + spacing;
    }
}

void LaboratoriesFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const qreal line = std::max(2.0, height() / 60.0);
    painter.setPen(QPen(frameColour.lighter(300), line));
    painter.setBrush(frameColour);
    const qreal top = m_title->geometry().center().y();
    painter.drawRect(QRectF(line / 2, top, width() - line, height() - top - line / 2));
    // The caption sits on the frame's top edge.
    const int gap = m_title->fontMetrics().horizontalAdvance(caption) + 12;
    QRect behindCaption(0, m_title->y(), gap, m_title->height());
    // Centred on the title, the 12 extra pixels become 6 on each side. The fill interrupts the
    // border there, and the title, a child widget, is then painted over it.
    behindCaption.moveCenter(m_title->geometry().center());
    painter.fillRect(behindCaption, frameColour);
}

// Moving onto the frame's own background means no link is under the pointer, so all return to
// their resting look. Accepting the event keeps it from passing on to the parent.
void LaboratoriesFrame::mouseMoveEvent(QMouseEvent* event)
{
    for (ButtonLabel* link : m_links)
        link->restoreResting();
    event->accept();
}
