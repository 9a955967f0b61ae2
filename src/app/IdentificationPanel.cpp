// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "app/IdentificationPanel.h"

#include <QLabel>
#include <QLineEdit>

#include "app/ActivityRoutes.h"
#include "app/Identity.h"
#include "app/Navigator.h"
#include "app/ScreenNames.h"
#include "app/SharedState.h"
#include "store/ResultsStore.h"
#include "ui/ButtonLabel.h"
#include "ui/MessageBox.h"
#include "ui/Theme.h"

namespace {

constexpr QSize panelCanvas{560, 300};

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
    box->setMaxLength(IdentificationPanel::maxPartLength);
    box->setFrame(false);
    box->setAlignment(Qt::AlignCenter);
    box->setFont(Theme::font(Theme::sans, true));
    Theme::colourArea(box, background, Theme::navy);
    return box;
}

} // namespace

IdentificationPanel::IdentificationPanel(Navigator& navigator, QWidget* parent)
    : Screen(ScreenNames::identification, Theme::background, panelCanvas, parent), m_navigator(navigator),
      m_nome(nameBox(QStringLiteral("NOME"), Theme::lilac, this)), m_cognome(nameBox(QStringLiteral("COGNOME"), Theme::pink, this)),
      m_confirm(new ButtonLabel(QStringLiteral("Hai fatto? Clicca qui"), Theme::lilac, this))
{
    setBorderColour(Theme::lilac);
    m_nome->setAccessibleName(QStringLiteral("Nome"));
    m_cognome->setAccessibleName(QStringLiteral("Cognome"));
    place(prompt(QStringLiteral("Scrivi, qui sotto, il tuo NOME"), Theme::lilac, this), {24, 20, 360, 36}, 20);
    place(m_nome, {24, 60, 360, 64}, 32);
    place(prompt(QStringLiteral("... e qui il tuo COGNOME"), Theme::pink, this), {24, 150, 360, 36}, 20);
    place(m_cognome, {24, 190, 360, 64}, 32);
    m_confirm->setObjectName(QStringLiteral("LabConferma"));
    m_confirm->setBackgroundColour(Qt::black);
    m_confirm->setFont(Theme::font(Theme::sans, true));
    place(m_confirm, {408, 20, 132, 234}, 26);

    connect(m_confirm, &ButtonLabel::clicked, this, &IdentificationPanel::confirm);
    connect(m_nome, &QLineEdit::returnPressed, m_cognome, qOverload<>(&QWidget::setFocus));
    connect(m_cognome, &QLineEdit::returnPressed, this, &IdentificationPanel::confirm);
    // The two names in the left column first, then the button beside them.
    setReadingAreas({{0, 0, 396, 300}});
}

QPoint IdentificationPanel::panelPosition(QSize windowSize) const
{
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
    SharedState& state = m_navigator.state();
    const std::optional<ActivityRoute> route = ActivityRoutes::forKey(state.requestedActivity);
    if (route && route->table && !m_navigator.store().findOrCreate(*route->table, identity.text))
        return; // the store has told the pupil; the panel stays so the name can be confirmed again
    state.currentStudent = identity.text;
    if (route)
        m_navigator.openIdentifiedActivity(route->key);
    hide();
}
