// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "exercises/questionnaire/SlideReview.h"

#include <QKeyEvent>
#include <QLabel>

#include "timeline/SlideCatalogue.h"
#include "ui/ButtonLabel.h"
#include "ui/PictureView.h"
#include "ui/Screen.h"
#include "ui/Theme.h"

SlideReview::SlideReview(Screen& screen, const QString& closeText) : QWidget(&screen)
{
    setObjectName(QStringLiteral("Rivedi"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Theme::background);
    setPalette(p);
    screen.place(this, QRect(QPoint(), Screen::fullCanvas));

    const Qt::Alignment topLeft = Qt::AlignLeft | Qt::AlignTop;
    m_statement = screen.place(Theme::textLabel(this, QStringLiteral("affermazione"), QString(), Theme::pink, topLeft),
                               {40, 24, 944, 56}, 17);
    // Slide pictures are 800 x 600.
    m_picture = screen.place(new PictureView(this), {40, 96, 440, 330});
    m_text = screen.place(
        Theme::textLabel(this, QStringLiteral("testo"), QString(), Theme::lilac, {topLeft, QColor(), false}),
        {504, 96, 480, 560}, 15);
    // The statement and the slide's text are shown as they are written.
    for (QLabel* label : {m_statement, m_text})
        label->setTextFormat(Qt::PlainText);
    m_text->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    m_close = screen.place(new ButtonLabel(closeText, Theme::lilac, this), {40, 680, 460, 36}, 20);
    m_close->setObjectName(QStringLiteral("LabChiudi"));
    m_close->setFont(Theme::font(Theme::sans, true));
    m_close->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(m_close, &ButtonLabel::clicked, this, [this] {
        hide();
        emit closed();
    });
    hide();
}

void SlideReview::open(const QString& statement, const Slide& slide)
{
    m_statement->setText(QStringLiteral("«%1»").arg(statement));
    m_picture->setPicture(SlideCatalogue::picturePath(slide.picture));
    QStringList paragraphs;
    for (const QString& paragraph : slide.paragraphs)
        if (!paragraph.trimmed().isEmpty())
            paragraphs << paragraph.trimmed();
    m_text->setText(paragraphs.join(QStringLiteral("\n\n")));
    m_text->setAccessibleName(m_text->text());
    show();
    raise();
    m_close->restoreResting();
    m_close->setFocus();
}

void SlideReview::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && isVisible()) {
        m_close->activate();
        return;
    }
    QWidget::keyPressEvent(event);
}
