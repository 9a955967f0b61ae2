// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include "app/Identity.h"
#include "ui/Screen.h"

class ButtonLabel;
class QLineEdit;
struct ScreenContext;

// FRMNOME: asks the pupil's first name and surname once, prepares the pupil's row and opens the activity
// that was asked for. Escape or "Torna indietro" closes it and leaves everything as it was.
class IdentificationPanel final : public Screen {
    Q_OBJECT
    Q_DISABLE_COPY(IdentificationPanel)

public:
    // Long enough for any real name; the two together stay within the key's limit.
    static constexpr int maxPartLength = 40;
    static inline const QString incompleteName = incompleteNameMessage;
    static inline const QString nameTooLong =
        QStringLiteral("Il tuo nome e il tuo cognome insieme sono troppo lunghi: scrivili più corti.");

    static inline const QString backCaption = QStringLiteral("Torna indietro");

    explicit IdentificationPanel(ScreenContext& context, QWidget* parent = nullptr);

    void confirm();
    void goBack();
    bool isPanel() const override { return true; }
    QPoint panelPosition(QSize windowSize) const override;
    void panelShown() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    ScreenContext& m_context;
    QLineEdit* m_nome;
    QLineEdit* m_cognome;
    ButtonLabel* m_confirm;
    ButtonLabel* m_back;
};
