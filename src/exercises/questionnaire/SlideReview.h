// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QWidget>

class ButtonLabel;
class PictureView;
class QLabel;
class Screen;
struct Slide;

// One slide of the time line shown again over the questionnaire, read-only, until its one label closes it.
class SlideReview final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY(SlideReview)

public:
    static inline const QString closeCaption = QStringLiteral("Torna al questionario");

    // Lays itself out over the whole canvas of the screen; its one label says where it goes back to.
    explicit SlideReview(Screen& screen, const QString& closeText = closeCaption);

    void open(const QString& statement, const Slide& slide);
    ButtonLabel* closeLabel() const { return m_close; }
    PictureView* picture() const { return m_picture; }
    QLabel* text() const { return m_text; }

signals:
    void closed();

protected:
    // Escape closes the slide as its label does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* m_statement;
    PictureView* m_picture;
    QLabel* m_text;
    ButtonLabel* m_close;
};
