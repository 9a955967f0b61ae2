// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "exercises/questionnaire/SlideReview.h"

#include <QKeyEvent>
#include <QLabel>

#include "exercises/questionnaire/SlideReviewLayout.h"
#include "timeline/SlideCatalogue.h"
#include "ui/ButtonLabel.h"
#include "ui/PictureView.h"
#include "ui/Screen.h"
#include "ui/Theme.h"

SlideReview::SlideReview(Screen& screen, const QString& closeText) : QWidget(&screen)
{
    setObjectName(QStringLiteral("Rivedi"));
    // A plain child widget paints no background of its own, and the screen beneath would show
    // through.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Theme::background);
    setPalette(p);
    screen.place(this, QRect(QPoint(), Screen::fullCanvas));

    const Qt::Alignment topLeft = Qt::AlignLeft | Qt::AlignTop;
    m_statement = screen.place(Theme::textLabel(this, QStringLiteral("affermazione"), QString(), Theme::pink, topLeft),
                               SlideReviewLayout::statement);
    m_picture = screen.place(new PictureView(this), SlideReviewLayout::picture);
    m_text = screen.place(
        Theme::textLabel(this, QStringLiteral("testo"), QString(), Theme::lilac, {topLeft, QColor(), false}),
        SlideReviewLayout::text);
    // The statement and the slide's text are shown as they are written.
    for (QLabel* label : {m_statement, m_text})
        label->setTextFormat(Qt::PlainText);
    m_text->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    m_close = screen.place(new ButtonLabel(closeText, Theme::lilac, this), SlideReviewLayout::close);
    m_close->setObjectName(QStringLiteral("LabChiudi"));
    m_close->setFont(Theme::font(Theme::sans, true));
    m_close->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Hidden before the signal goes out, so a listener that moves the focus, as
    // QuestionnaireScreen does, no longer finds the review in the way.
    connect(m_close, &ButtonLabel::clicked, this, [this] {
        hide();
        emit closed();
    });
    // Without this the review would appear together with its parent screen; open() is what shows
    // it.
    hide();
}

void SlideReview::open(const QString& statement, const Slide& slide)
{
    m_statement->setText(QStringLiteral("«%1»").arg(statement));
    m_picture->setPicture(SlideCatalogue::picturePath(slide.picture));
    // Blank paragraphs are dropped and the others trimmed, then joined with one empty line between
    // them: "A ", " " and "B" become "A", an empty line and "B".
    QStringList paragraphs;
    for (const QString& paragraph : slide.paragraphs)
        if (!paragraph.trimmed().isEmpty())
            paragraphs << paragraph.trimmed();
    m_text->setText(paragraphs.join(QStringLiteral("\n\n")));
    m_text->setAccessibleName(m_text->text());
    show();
    // Puts the review above its sibling widgets, whatever order they were created in.
    raise();
    m_close->restoreResting();
    // The focus is set after show(), since a hidden widget cannot hold it; from here Enter or
    // Escape reaches the review.
    m_close->setFocus();
}

void SlideReview::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && isVisible()) {
        // Goes through the label, so Escape takes the same path as a click: hide, then closed().
        m_close->activate();
        return;
    }
    QWidget::keyPressEvent(event);
}
