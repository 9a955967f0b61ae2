// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QAbstractButton>

#include <memory>

#include "speech/ReadAloudText.h"
#include "speech/SpeechVoice.h"

class QActionGroup;
class QMenu;
class ReadAloud;

// The "leggi ad alta voce" control: a small speaker with sound lines beside a text. A press reads the text
// and marks each word as it sounds; another press, a new text in the widget or the screen going away
// stops it. Its menu (right button, the menu key or Shift+F10) sets the rate: slow, normal or fast.
// Where there is no voice or no audio output it stays in place, disabled, and says why.
class ReadAloudButton final : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY(ReadAloudButton)

public:
    static inline const QString accessibleCaption = QStringLiteral("Leggi ad alta voce");
    static inline const QString noAudio = QStringLiteral("Nessun dispositivo audio");

    ReadAloudButton(std::unique_ptr<ReadAloudText> text, QWidget* parent, ReadAloud& voice);
    ReadAloudButton(QPlainTextEdit* edit, QWidget* parent);
    ReadAloudButton(QTextEdit* edit, QWidget* parent);
    ReadAloudButton(QLabel* label, QWidget* parent);
    ReadAloudButton(QListWidget* list, QWidget* parent);
    ~ReadAloudButton() override;

    bool isReading() const;
    // The widget whose text it reads, or null once that is gone, and that text.
    QWidget* textWidget() const { return m_text->widget(); }
    QString textToRead() const { return m_text->text(); }
    QMenu* rateMenu() const { return m_menu; }

    QSize sizeHint() const override { return {40, 32}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void toggle();
    void stopReading();
    void showRate(SpeechRate rate);
    void showAvailability();

    std::unique_ptr<ReadAloudText> m_text;
    QString m_reading; // the text as it was when the press came
    ReadAloud& m_voice;
    QMenu* m_menu;
    QActionGroup* m_rates;
    bool m_hovered = false;
};
