// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QColor>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

#include "speech/SpokenText.h"

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QTextEdit;
class QWidget;

// The text a read-aloud control reads and where it marks the word being spoken. Positions are those of
// text(), which is the text as the widget holds it.
class ReadAloudText {
public:
    static inline const QColor highlightBackground{0xFF, 0xFF, 0x00};
    static inline const QColor highlightText{0x00, 0x00, 0x00};

    virtual ~ReadAloudText() = default;

    virtual QString text() const = 0;
    // An empty range takes the mark away.
    virtual void highlight(const TextRange& word) = 0;
    // The widget, or null once it is gone.
    virtual QWidget* widget() const = 0;

    static std::unique_ptr<ReadAloudText> of(QPlainTextEdit* edit);
    static std::unique_ptr<ReadAloudText> of(QTextEdit* edit);
    static std::unique_ptr<ReadAloudText> of(QLabel* label);
    // The current item of a list (the first while there is none). An item draws its text itself, so no
    // word is marked in it: the current item shows which one is read.
    static std::unique_ptr<ReadAloudText> of(QListWidget* list);
    // A text the screen shows only on request, such as a help box, read on behalf of the widget that
    // opens it; there is no word to mark.
    static std::unique_ptr<ReadAloudText> unshown(QWidget* opener, std::function<QString()> text);
};
