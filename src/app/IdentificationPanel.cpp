// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "app/IdentificationPanel.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "app/IdentificationLayout.h"
#include "app/Identity.h"
#include "app/Navigator.h"
#include "app/ScreenContext.h"
#include "app/ScreenNames.h"
#include "app/SharedState.h"
#include "session/ResultsSession.h"
#include "ui/ButtonLabel.h"
#include "ui/MessageBox.h"
#include "ui/Theme.h"

namespace {

// Asks the pupil's first name and surname, has the results session identify the pupil for the
// activity requested in the shared state, and then opens that activity. The constructor lays out
// the two boxes and two labels and wires them, so that the confirm label and Enter in the second
// box lead to the same check. A name that is refused or an identification that fails leaves the
// panel open with its text, while going back empties both boxes.
QLabel* prompt(const QString& text, const QColor& colour, QWidget* parent)
{
    QLabel* label = Theme::textLabel(parent, text, colour, Qt::AlignLeft | Qt::AlignVCenter);
    label->setFont(Theme::font(Theme::sans, true));
    return label;
}

QLineEdit* nameBox(const QString& objectName, const QColor& background, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(objectName);
    // The limit holds for each box alone; the identity built from both can still be reported as
    // too long, which confirm handles.
    box->setMaxLength(IdentificationPanel::maxPartLength);
    box->setFrame(false);
    box->setAlignment(Qt::AlignCenter);
    box->setFont(Theme::font(Theme::sans, true));
    Theme::colourArea(box, background, Theme::navy);
    return box;
}

} // namespace

IdentificationPanel::IdentificationPanel(ScreenContext& context, QWidget* parent)
    : Screen(ScreenNames::identification, Theme::background, IdentificationLayout::canvas, parent), m_context(context),
      m_nome(nameBox(QStringLiteral("NOME"), Theme::lilac, this)),
      m_cognome(nameBox(QStringLiteral("COGNOME"), Theme::pink, this)),
      m_confirm(new ButtonLabel(QStringLiteral("Hai fatto? Clicca qui"), Theme::lilac, this)),
      m_back(new ButtonLabel(backCaption, Theme::pink, this))
{
    setBorderColour(Theme::lilac);
    setAccessibleName(QStringLiteral("Come ti chiami?"));
    m_nome->setAccessibleName(QStringLiteral("Nome"));
    m_cognome->setAccessibleName(QStringLiteral("Cognome"));
    place(prompt(QStringLiteral("Scrivi, qui sotto, il tuo NOME"), Theme::lilac, this),
          IdentificationLayout::nomePrompt);
    place(m_nome, IdentificationLayout::nome);
    place(prompt(QStringLiteral("... e qui il tuo COGNOME"), Theme::pink, this), IdentificationLayout::cognomePrompt);
    place(m_cognome, IdentificationLayout::cognome);
    m_confirm->setObjectName(QStringLiteral("LabConferma"));
    m_confirm->setBackgroundColour(Qt::black);
    m_confirm->setFont(Theme::font(Theme::sans, true));
    place(m_confirm, IdentificationLayout::confirm);
    m_back->setObjectName(QStringLiteral("LabTornaIndietro"));
    m_back->setFont(Theme::font(Theme::sans, true));
    m_back->setHoverColour(Theme::hoverRed);
    place(m_back, IdentificationLayout::back);

    connect(m_confirm, &ButtonLabel::clicked, this, &IdentificationPanel::confirm);
    connect(m_back, &ButtonLabel::clicked, this, &IdentificationPanel::goBack);
    // Enter in the first box only moves on to the second. setFocus also has an overload taking a
    // reason, so qOverload<> picks the one without arguments.
    connect(m_nome, &QLineEdit::returnPressed, m_cognome, qOverload<>(&QWidget::setFocus));
    connect(m_cognome, &QLineEdit::returnPressed, this, &IdentificationPanel::confirm);
    setReadingAreas({IdentificationLayout::namesArea});
}

void IdentificationPanel::keyPressEvent(QKeyEvent* event)
{
    // Escape does the same as the back label and ends here; other keys keep the handling of the
    // base class.
    if (event->key() == Qt::Key_Escape) {
        goBack();
        return;
    }
    Screen::keyPressEvent(event);
}

void IdentificationPanel::goBack()
{
    // Hiding alone would keep the typed text in the boxes for the next time the panel is shown.
    m_nome->clear();
    m_cognome->clear();
    hide();
}

QPoint IdentificationPanel::panelPosition(QSize windowSize) const
{
    // A window of 1024x768 gives x = 288 (288.45 cut to a whole number) and y = 54 (integer
    // division of 768 by 14).
    return {int(windowSize.width() / 3.55), windowSize.height() / 14};
}

void IdentificationPanel::panelShown()
{
    m_nome->setFocus(Qt::OtherFocusReason);
}

void IdentificationPanel::confirm()
{
    const Identity identity = buildIdentity(m_nome->text(), m_cognome->text());
    if (!identity.valid) {
        MessageBox::inform(this, identity.tooLong ? nameTooLong : incompleteName);
        return;
    }
    // The lookup may give null for the requested key, so each later use of the pointer is guarded.
    const Activity* activity = m_context.navigator.activity(m_context.state.requestedActivity);
    // An unknown key and an activity without a table both pass nullopt. Identification comes
    // before opening, so a failure here opens no activity.
    if (!m_context.results.identify(identity.text, activity ? activity->table : std::nullopt))
        return; // the store has told the pupil; the panel stays so the name can be confirmed again
    if (activity)
        m_context.navigator.openIdentifiedActivity(activity->key);
    hide();
}
