// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QString>

#include <functional>

class QWidget;

// The one kind of message the program gives a pupil: a modal box titled with the program's name and a
// single OK button.
class MessageBox final {
public:
    static inline const QString title = QStringLiteral("La Velandoria");

    // With no parent the box is modal to the program's window.
    static void inform(QWidget* parent, const QString& text);
    static void setDefaultParent(QWidget* window);

    // Tests answer the boxes instead of a person; an empty responder restores the real box.
    using Responder = std::function<void(const QString& text)>;
    static void setTestResponder(Responder responder);
};
