// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "exercises/observation/ObservationScreen.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>

#include "app/Navigator.h"
#include "app/ScreenNames.h"
#include "app/SharedState.h"
#include "ui/AnimatedCheckButton.h"
#include "store/ResultsStore.h"
#include "ui/ButtonLabel.h"
#include "ui/PictureView.h"

namespace {

const QColor deepBlue{0x00, 0x00, 0x40};
const QColor navy{0x00, 0x00, 0x80};
const QColor lilac{0xC0, 0xC0, 0xFF};
const QColor pink{0xFF, 0xC0, 0xFF};
const QColor red{0xFF, 0x00, 0x00};
const QColor silver{0xC0, 0xC0, 0xC0};
const QColor darkGrey{0x40, 0x40, 0x40};
const QString sans = QStringLiteral("DejaVu Sans");

// Background shapes: the band along the bottom and the rounded panel behind the archive link. Moves over
// them reach the screen, which treats them as background.
class Panel final : public QWidget {
    Q_DISABLE_COPY(Panel)

public:
    Panel(const QColor& fill, qreal radius, QWidget* parent) : QWidget(parent), m_fill(fill), m_radius(radius) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_fill);
        const qreal r = m_radius * height();
        painter.drawRoundedRect(QRectF(rect()), r, r);
    }

private:
    QColor m_fill;
    qreal m_radius;
};

QLabel* textLabel(Screen& screen, const QString& name, const QString& text, const QColor& colour,
                  const QColor& background, const QRect& where, qreal fontPixels,
                  Qt::Alignment alignment = Qt::AlignCenter)
{
    auto* label = new QLabel(text, &screen);
    label->setObjectName(name);
    label->setAlignment(alignment);
    label->setWordWrap(true);
    QFont font(sans);
    font.setBold(true);
    label->setFont(font);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    if (background.isValid()) {
        p.setColor(QPalette::Window, background);
        label->setAutoFillBackground(true);
    }
    label->setPalette(p);
    return screen.place(label, where, fontPixels);
}

void colourArea(QWidget* widget, const QColor& base, const QColor& text)
{
    QPalette p = widget->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Base, base);
        p.setColor(group, QPalette::Window, base);
        p.setColor(group, QPalette::Button, base);
        p.setColor(group, QPalette::Text, text);
        p.setColor(group, QPalette::ButtonText, text);
        p.setColor(group, QPalette::WindowText, text);
        p.setColor(group, QPalette::Highlight, lilac);
        p.setColor(group, QPalette::HighlightedText, deepBlue);
    }
    widget->setPalette(p);
}

} // namespace

ObservationScreen::ObservationScreen(Navigator& navigator, QWidget* parent)
    : Screen(ScreenNames::observation, Qt::black, fullCanvas, parent), m_navigator(navigator),
      m_common(*this, navigator), m_exercise(navigator.state().observeSubject)
{
    buildLayout();
    showExercise();
    showNumbers();
}

void ObservationScreen::buildLayout()
{
    m_statements = place(new QListWidget(this), {8, 8, 500, 384}, 14);
    m_statements->setObjectName(QStringLiteral("List1"));
    m_statements->setAccessibleName(QStringLiteral("Informazioni sull'immagine: seleziona quelle corrette"));
    m_statements->setSelectionMode(QAbstractItemView::MultiSelection);
    m_statements->setWordWrap(true);
    m_statements->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_statements->setSpacing(2);
    colourArea(m_statements, deepBlue, pink);
    connect(m_statements, &QListWidget::itemSelectionChanged, this, &ObservationScreen::takeSelection);

    // The pictures are 4:3.
    m_picture = place(new PictureView(this), {516, 8, 500, 375});
    m_picture->setObjectName(QStringLiteral("Image1"));

    auto* box = place(new QLabel(this), {8, 396, 500, 10});
    box->setObjectName(QStringLiteral("Label4"));
    box->setAutoFillBackground(true);
    QPalette boxPalette = box->palette();
    boxPalette.setColor(QPalette::Window, navy);
    box->setPalette(boxPalette);

    textLabel(*this, QStringLiteral("Label1"),
              QStringLiteral("Osserva bene l'immagine, poi clicca sulle informazioni corrette, nella lista a sinistra"),
              lilac, Qt::black, {8, 412, 500, 52}, 15);

    m_check = place(new AnimatedCheckButton(this), {516, 396, 220, 64}, 15);
    connect(m_check, &AnimatedCheckButton::clicked, this, &ObservationScreen::checkAndSave);

    textLabel(*this, QStringLiteral("LabPunteggio"), QStringLiteral("Punteggio conseguito"), lilac, QColor(),
              {746, 400, 200, 26}, 15, Qt::AlignRight | Qt::AlignVCenter);
    m_points = textLabel(*this, QStringLiteral("Labpunti"), QString(), red, QColor(), {950, 400, 60, 26}, 18);
    textLabel(*this, QStringLiteral("LabSu"), QStringLiteral("su :"), lilac, QColor(), {746, 432, 200, 26}, 15,
              Qt::AlignRight | Qt::AlignVCenter);
    m_maximum = textLabel(*this, QStringLiteral("Labmax"), QString(), red, QColor(), {950, 432, 60, 26}, 18);

    textLabel(*this, QStringLiteral("LabScegli"), QStringLiteral("Scegli, qui sotto, un'altra immagine da osservare"),
              lilac, navy, {8, 480, 420, 26}, 14);
    m_choice = place(new QComboBox(this), {8, 510, 300, 32}, 14);
    m_choice->setObjectName(QStringLiteral("Combo1"));
    m_choice->setAccessibleName(QStringLiteral("Scegli un'altra immagine da osservare"));
    m_choice->setEditable(false);
    for (const ObservationDefinition& exercise : ObservationContent::exercises())
        m_choice->addItem(exercise.caption, exercise.key);
    colourArea(m_choice, navy, lilac);
    connect(m_choice, &QComboBox::activated, this, &ObservationScreen::chooseExercise);

    m_common.otherLabs({{QStringLiteral("Schemi"), ScreenNames::schemes},
                        {QStringLiteral("Tabelle"), ScreenNames::tables},
                        {QStringLiteral("Rielabora"), ScreenNames::rewrite}},
                       {516, 480, 230, 150});

    place(new Panel(deepBlue, 0, this), {0, 700, 1024, 68});
    // "Archivio dei risultati" rests grey on its own rounded panel.
    place(new Panel(darkGrey, 0.3, this), {556, 708, 260, 52});
    m_common.archive({{566, 712, 240, 44}, 18, silver, red});
    m_common.menu({{40, 712, 140, 44}, 18, pink, red});
    m_common.exit(QStringLiteral("Esco"), {{860, 712, 140, 44}, 18, pink, red});
    m_common.speakers(QStringLiteral("Label2"), QStringLiteral("Label3"), {330, 708, 96, 48});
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

    // The store tells the pupil once when a save fails, and the earlier result stays as it was.
    const SharedState& state = m_navigator.state();
    if (!state.isIdentified())
        return;
    ResultsStore& store = m_navigator.store();
    if (const auto row = store.findOrCreate(Schema::ResultsTable::Osserva, state.currentStudent))
        store.save(*row, ObservationExercise::fieldValues(*result, QDateTime::currentDateTime()));
}

void ObservationScreen::showNumbers()
{
    const auto text = [](std::optional<int> number) { return number ? QString::number(*number) : QString(); };
    m_points->setText(text(m_exercise.shownPoints()));
    m_maximum->setText(text(m_exercise.shownMaximum()));
}
