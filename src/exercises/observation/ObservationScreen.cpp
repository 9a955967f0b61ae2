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
#include "exercises/observation/ObservationLayout.h"
#include "session/ResultsSession.h"
#include "speech/ReadAloudButton.h"
#include "ui/Accessibility.h"
#include "ui/AnimatedCheckButton.h"
#include "ui/BackgroundShape.h"
#include "ui/ButtonLabel.h"
#include "ui/PictureView.h"
#include "ui/Theme.h"

// Shows an observation exercise and passes the pupil's actions to ObservationExercise, which holds
// the state. The list's selection is copied into it by takeSelection(), the check button runs
// checkAndSave(), and the drop-down runs chooseExercise(). After a change of state, showExercise()
// and showNumbers() bring the widgets back in line with it. The activity describes the screen to
// the rest of the program and carries the function that creates it.
const Activity& ObservationScreen::activity()
{
    // Created on the first call and kept, so the returned reference stays valid. The factory gives
    // the new screen no parent, which leaves its ownership to the caller.
    static const Activity activity{QStringLiteral("osserva"), ScreenNames::observation, Schema::ResultsTable::Osserva,
                                   QStringLiteral("Osservare"),
                                   [](ScreenContext& context) { return new ObservationScreen(context); }};
    return activity;
}

ObservationScreen::ObservationScreen(ScreenContext& context, QWidget* parent)
    : Screen(ScreenNames::observation, Theme::black, fullCanvas, parent), m_context(context), m_common(*this, context),
      m_exercise(context.state.observeSubject)
{
    // Must come first: the other two calls write through widget pointers that are null until
    // buildLayout() sets them.
    buildLayout();
    showExercise();
    showNumbers();
}

// Creates the widgets as children of the screen, places them from the constants of
// ObservationLayout and connects the three signals that change the exercise. Texts that depend on
// the exercise or the score stay empty here and are filled by showExercise() and showNumbers().
void ObservationScreen::buildLayout()
{
    m_statements = place(new QListWidget(this), ObservationLayout::statements);
    m_statements->setObjectName(QStringLiteral("List1"));
    m_statements->setAccessibleName(QStringLiteral("Informazioni sull'immagine: seleziona quelle corrette"));
    // Each click switches one row and leaves the others alone, so the pupil can pick several
    // statements without holding a key.
    m_statements->setSelectionMode(QAbstractItemView::MultiSelection);
    m_statements->setWordWrap(true);
    m_statements->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_statements->setSpacing(2);
    Theme::colourControl(m_statements, Theme::background, Theme::pink, Theme::lilac, Theme::background);
    connect(m_statements, &QListWidget::itemSelectionChanged, this, &ObservationScreen::takeSelection);
    // The statements are list items, which cannot mark a word: the control reads the current one.
    auto* readAloud = place(new ReadAloudButton(m_statements, this), ObservationLayout::readAloud);
    readAloud->setAccessibleDescription(QStringLiteral("Legge l'informazione su cui sei nella lista"));

    m_picture = place(new PictureView(this), ObservationLayout::picture);
    // Reached by Tab, so that a screen reader says what the picture shows.
    m_picture->setFocusPolicy(Qt::TabFocus);
    Accessibility::exposeAsPicture(m_picture);
    m_picture->setObjectName(QStringLiteral("Image1"));

    auto* box = place(new QLabel(this), ObservationLayout::divider);
    box->setObjectName(QStringLiteral("Label4"));
    // Needed for the divider to be seen: without it the label would not fill itself with the
    // Window colour set below.
    box->setAutoFillBackground(true);
    QPalette boxPalette = box->palette();
    boxPalette.setColor(QPalette::Window, Theme::navy);
    box->setPalette(boxPalette);

    place(Theme::textLabel(
              this, QStringLiteral("Label1"),
              QStringLiteral("Osserva bene l'immagine, poi clicca sulle informazioni corrette, nella lista a sinistra"),
              Theme::lilac, {Qt::AlignCenter, Theme::black}),
          ObservationLayout::instructions);

    m_check = place(new AnimatedCheckButton(this), ObservationLayout::check);
    connect(m_check, &AnimatedCheckButton::clicked, this, &ObservationScreen::checkAndSave);

    const Theme::LabelLook right{Qt::AlignRight | Qt::AlignVCenter};
    place(Theme::textLabel(this, QStringLiteral("LabPunteggio"), QStringLiteral("Punteggio conseguito"), Theme::lilac,
                           right),
          ObservationLayout::pointsCaption);
    m_points = place(Theme::textLabel(this, QStringLiteral("Labpunti"), QString(), Theme::hoverRed),
                     ObservationLayout::points);
    place(Theme::textLabel(this, QStringLiteral("LabSu"), QStringLiteral("su :"), Theme::lilac, right),
          ObservationLayout::maximumCaption);
    m_maximum =
        place(Theme::textLabel(this, QStringLiteral("Labmax"), QString(), Theme::hoverRed), ObservationLayout::maximum);

    place(Theme::textLabel(this, QStringLiteral("LabScegli"),
                           QStringLiteral("Scegli, qui sotto, un'altra immagine da osservare"), Theme::lilac,
                           {Qt::AlignCenter, Theme::navy}),
          ObservationLayout::choiceCaption);
    m_choice = place(new QComboBox(this), ObservationLayout::choice);
    m_choice->setObjectName(QStringLiteral("Combo1"));
    m_choice->setAccessibleName(QStringLiteral("Scegli un'altra immagine da osservare"));
    m_choice->setEditable(false);
    // The key travels as item data, so chooseExercise() and showExercise() need neither the
    // caption nor the row number to identify an exercise.
    for (const ObservationDefinition& exercise : ObservationContent::exercises())
        m_choice->addItem(exercise.caption, exercise.key);
    Theme::colourControl(m_choice, Theme::navy, Theme::lilac, Theme::lilac, Theme::background);
    // The activated signal comes from the user's choice, not from setCurrentIndex(), so
    // showExercise() can set the row without starting another choice. It is also sent when the
    // current entry is picked again, which reloads the exercise with nothing selected and blanks
    // the numbers.
    connect(m_choice, &QComboBox::activated, this, &ObservationScreen::chooseExercise);

    m_common.otherLabs(ObservationLayout::otherLabs);

    // Siblings stack in order of creation, so the bar and the panel are made before the commands
    // that lie on them; made later, they would cover them.
    place(new BackgroundShape(Theme::background, 0, this), ObservationLayout::commandBar);
    // "Archivio dei risultati" rests grey on its own rounded panel.
    place(new BackgroundShape(Theme::darkGrey, 0.3, this), ObservationLayout::archivePanel);
    m_common.archive({ObservationLayout::archive, Theme::silver, Theme::hoverRed});
    m_common.menu({ObservationLayout::menu, Theme::pink, Theme::hoverRed});
    m_common.exit(QStringLiteral("Esco"), {ObservationLayout::exit, Theme::pink, Theme::hoverRed});
    m_common.speakers(QStringLiteral("Label2"), QStringLiteral("Label3"), ObservationLayout::speakers);
    // The area ends before x 512 and y 396. It takes in the list and the read-aloud control, which
    // end at x 508 and y 390, and leaves out the picture, which starts at x 516.
    setReadingAreas({ObservationLayout::statementsArea});
}

void ObservationScreen::chooseExercise(int index)
{
    // If the key is refused, the state has not changed and the screen is left as it is.
    if (m_exercise.choose(m_choice->itemData(index).toString())) {
        showExercise();
        showNumbers();
    }
}

// Fills the list, the picture with its accessible texts and the drop-down from the loaded
// exercise. The rows are added in statement order, because takeSelection() uses the row number as
// the statement index.
void ObservationScreen::showExercise()
{
    // Emptying a list with selected rows would otherwise call takeSelection() while the list and
    // the newly loaded exercise do not match. The block ends with the method, on the early return
    // too.
    const QSignalBlocker quiet(m_statements);
    m_statements->clear();
    const ObservationDefinition* exercise = m_exercise.exercise();
    // Happens when the screen opens for a subject without exercises. The list stays empty, but the
    // drop-down still works, since choose() does not look at the subject.
    if (!exercise)
        return;
    m_picture->setPicture(exercise->picture);
    m_picture->setAccessibleName(exercise->caption);
    m_picture->setAccessibleDescription(exercise->description);
    for (const ObservationStatement& statement : exercise->statements)
        m_statements->addItem(statement.text);
    // Keeps the drop-down in step with the exercise, also on opening, when no choice has been made
    // there.
    m_choice->setCurrentIndex(m_choice->findData(exercise->key));
}

// Copies the state of every row, since the signal does not tell which one changed. Rows the pupil
// has just unselected are written back as false in the same pass.
void ObservationScreen::takeSelection()
{
    for (int i = 0; i < m_statements->count(); ++i)
        m_exercise.setSelected(i, m_statements->item(i)->isSelected());
}

void ObservationScreen::checkAndSave()
{
    // Without a loaded exercise there is no result, so nothing is shown or saved.
    const std::optional<ObservationExercise::CheckResult> result = m_exercise.check();
    if (!result)
        return;
    // Setting a label's text only schedules its painting for the event loop, hence the explicit
    // repaint before the save.
    showNumbers();
    // The score is on the screen before the save, which may wait up to three seconds for a stalled server.
    repaint();
    // Fields and answers come from the same result, so the stored points match the stored
    // judgements. A later check saves again with its own time.
    m_context.results.save(Schema::ResultsTable::Osserva,
                           ObservationExercise::fieldValues(*result, QDateTime::currentDateTime()), result->answers);
}

void ObservationScreen::showNumbers()
{
    // No number gives a blank label, which differs from 0: blank follows a new choice, while 0 is
    // also a score.
    const auto text = [](std::optional<int> number) { return number ? QString::number(*number) : QString(); };
    m_points->setText(text(m_exercise.shownPoints()));
    m_maximum->setText(text(m_exercise.shownMaximum()));
}
