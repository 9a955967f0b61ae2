// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "exercises/observation/ObservationScreen.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>

#include "app/Navigator.h"
#include "app/ScreenContext.h"
#include "app/ScreenNames.h"
#include "app/SharedState.h"
#include "session/ResultsSession.h"
#include "speech/ReadAloudButton.h"
#include "ui/Accessibility.h"
#include "ui/AnimatedCheckButton.h"
#include "ui/BackgroundShape.h"
#include "ui/ButtonLabel.h"
#include "ui/PictureView.h"
#include "ui/Theme.h"

const Activity& ObservationScreen::activity()
{
    static const Activity activity{QStringLiteral("osserva"), ScreenNames::observation, Schema::ResultsTable::Osserva,
                                   QStringLiteral("Osservare"),
                                   [](ScreenContext& context) { return new ObservationScreen(context); }};
    return activity;
}

ObservationScreen::ObservationScreen(ScreenContext& context, QWidget* parent)
    : Screen(ScreenNames::observation, Theme::black, fullCanvas, parent), m_context(context), m_common(*this, context),
      m_exercise(context.state.observeSubject)
{
    buildLayout();
    showExercise();
    showNumbers();
}

void ObservationScreen::buildLayout()
{
    m_statements = place(new QListWidget(this), {8, 8, 500, 346}, 14);
    m_statements->setObjectName(QStringLiteral("List1"));
    m_statements->setAccessibleName(QStringLiteral("Informazioni sull'immagine: seleziona quelle corrette"));
    m_statements->setSelectionMode(QAbstractItemView::MultiSelection);
    m_statements->setWordWrap(true);
    m_statements->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_statements->setSpacing(2);
    Theme::colourControl(m_statements, Theme::background, Theme::pink, Theme::lilac, Theme::background);
    connect(m_statements, &QListWidget::itemSelectionChanged, this, &ObservationScreen::takeSelection);
    // The statements are list items, which cannot mark a word: the control reads the current one.
    auto* readAloud = place(new ReadAloudButton(m_statements, this), {468, 358, 40, 32});
    readAloud->setAccessibleDescription(QStringLiteral("Legge l'informazione su cui sei nella lista"));

    // The pictures are 4:3.
    m_picture = place(new PictureView(this), {516, 8, 500, 375});
    // Reached by Tab, so that a screen reader says what the picture shows.
    m_picture->setFocusPolicy(Qt::TabFocus);
    Accessibility::exposeAsPicture(m_picture);
    m_picture->setObjectName(QStringLiteral("Image1"));

    auto* box = place(new QLabel(this), {8, 396, 500, 10});
    box->setObjectName(QStringLiteral("Label4"));
    box->setAutoFillBackground(true);
    QPalette boxPalette = box->palette();
    boxPalette.setColor(QPalette::Window, Theme::navy);
    box->setPalette(boxPalette);

    place(Theme::textLabel(
              this, QStringLiteral("Label1"),
              QStringLiteral("Osserva bene l'immagine, poi clicca sulle informazioni corrette, nella lista a sinistra"),
              Theme::lilac, {Qt::AlignCenter, Theme::black}),
          {8, 412, 500, 52}, 15);

    m_check = place(new AnimatedCheckButton(this), {516, 396, 220, 64}, 15);
    connect(m_check, &AnimatedCheckButton::clicked, this, &ObservationScreen::checkAndSave);

    const Theme::LabelLook right{Qt::AlignRight | Qt::AlignVCenter};
    place(Theme::textLabel(this, QStringLiteral("LabPunteggio"), QStringLiteral("Punteggio conseguito"), Theme::lilac,
                           right),
          {746, 400, 200, 26}, 15);
    m_points =
        place(Theme::textLabel(this, QStringLiteral("Labpunti"), QString(), Theme::hoverRed), {950, 400, 60, 26}, 18);
    place(Theme::textLabel(this, QStringLiteral("LabSu"), QStringLiteral("su :"), Theme::lilac, right),
          {746, 432, 200, 26}, 15);
    m_maximum =
        place(Theme::textLabel(this, QStringLiteral("Labmax"), QString(), Theme::hoverRed), {950, 432, 60, 26}, 18);

    place(Theme::textLabel(this, QStringLiteral("LabScegli"),
                           QStringLiteral("Scegli, qui sotto, un'altra immagine da osservare"), Theme::lilac,
                           {Qt::AlignCenter, Theme::navy}),
          {8, 480, 420, 26}, 14);
    m_choice = place(new QComboBox(this), {8, 510, 300, 32}, 14);
    m_choice->setObjectName(QStringLiteral("Combo1"));
    m_choice->setAccessibleName(QStringLiteral("Scegli un'altra immagine da osservare"));
    m_choice->setEditable(false);
    for (const ObservationDefinition& exercise : ObservationContent::exercises())
        m_choice->addItem(exercise.caption, exercise.key);
    Theme::colourControl(m_choice, Theme::navy, Theme::lilac, Theme::lilac, Theme::background);
    connect(m_choice, &QComboBox::activated, this, &ObservationScreen::chooseExercise);

    m_common.otherLabs({516, 480, 230, 150});

    place(new BackgroundShape(Theme::background, 0, this), {0, 700, 1024, 68});
    // "Archivio dei risultati" rests grey on its own rounded panel.
    place(new BackgroundShape(Theme::darkGrey, 0.3, this), {556, 708, 260, 52});
    m_common.archive({{{566, 712, 240, 44}, 18}, Theme::silver, Theme::hoverRed});
    m_common.menu({{{40, 712, 140, 44}, 18}, Theme::pink, Theme::hoverRed});
    m_common.exit(QStringLiteral("Esco"), {{{860, 712, 140, 44}, 18}, Theme::pink, Theme::hoverRed});
    m_common.speakers(QStringLiteral("Label2"), QStringLiteral("Label3"), {330, 708, 96, 48});
    // The statements and their read-aloud control first, then the picture and the rest of the screen.
    setReadingAreas({{0, 0, 512, 396}});
}

void ObservationScreen::chooseExercise(int index)
{
    if (m_exercise.choose(m_choice->itemData(index).toString())) {
        showExercise();
        showNumbers();
    }
}

void ObservationScreen::showExercise()
{
    const QSignalBlocker quiet(m_statements);
    m_statements->clear();
    const ObservationDefinition* exercise = m_exercise.exercise();
    if (!exercise)
        return;
    m_picture->setPicture(exercise->picture);
    m_picture->setAccessibleName(exercise->caption);
    m_picture->setAccessibleDescription(exercise->description);
    for (const ObservationStatement& statement : exercise->statements)
        m_statements->addItem(statement.text);
    m_choice->setCurrentIndex(m_choice->findData(exercise->key));
}

void ObservationScreen::takeSelection()
{
    for (int i = 0; i < m_statements->count(); ++i)
        m_exercise.setSelected(i, m_statements->item(i)->isSelected());
}

void ObservationScreen::checkAndSave()
{
    const std::optional<ObservationExercise::CheckResult> result = m_exercise.check();
    if (!result)
        return;
    showNumbers();
    // The score is on the screen before the save, which may wait up to three seconds for a stalled server.
    repaint();
    m_context.results.save(Schema::ResultsTable::Osserva,
                           ObservationExercise::fieldValues(*result, QDateTime::currentDateTime()), result->answers);
}

void ObservationScreen::showNumbers()
{
    const auto text = [](std::optional<int> number) { return number ? QString::number(*number) : QString(); };
    m_points->setText(text(m_exercise.shownPoints()));
    m_maximum->setText(text(m_exercise.shownMaximum()));
}
