// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QPointer>

#include <array>

#include "app/Activity.h"
#include "exercises/questionnaire/Questionnaire.h"
#include "store/QuestionBankSource.h"
#include "timeline/SlideCatalogue.h"
#include "ui/Screen.h"

class AnimatedCheckButton;
class ButtonLabel;
struct ScreenContext;
class PictureStrip;
class QCheckBox;
class QComboBox;
class QLabel;
class ReadAloudButton;
class SlideReview;

// FQuest: the true/false questionnaire of one topic. It builds once when created and keeps its state when
// left by the common labels; its own label back to the time line destroys it.
class QuestionnaireScreen final : public Screen {
    Q_OBJECT
    Q_DISABLE_COPY(QuestionnaireScreen)

public:
    // The question-bank source is read only for the slide each statement names.
    static inline const QString defaultQuestionBankFolder = QStringLiteral(":/domande");
    static inline const QString dropDownPrompt = QStringLiteral("clicca sul triangolino");
    static inline const QString backCaption = QStringLiteral("Torno alla presentazione degli argomenti");

    explicit QuestionnaireScreen(ScreenContext& context, const QString& questionBankFolder = defaultQuestionBankFolder,
                                 const QString& slideFolder = SlideCatalogue::defaultFolder);

    static const Activity& activity();

    const Questionnaire& questionnaire() const { return m_questionnaire; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Row {
        QLabel* statement;
        ReadAloudButton* readAloud;
        ButtonLabel* review;
        QCheckBox* vero;
        QCheckBox* falso;
    };

    void addCommonLabels();
    void build();
    void chooseTopic(int index);
    void click(int slot, Questionnaire::Box box);
    void check();
    void backToTimeline();
    void openReview(int slot);
    void showRows();
    void showScore();
    void reportProblem();
    // Up and Down go to the same box of the statement above or below, Left and Right between V and F.
    bool moveAmongBoxes(QObject* watched, int key);

    ScreenContext& m_context;
    QuestionBankSource m_references;
    SlideCatalogue m_slides;
    Questionnaire m_questionnaire;
    QLabel* m_title;
    QLabel* m_header;
    std::array<Row, Questionnaire::slotCount> m_rows;
    QLabel* m_score;
    AnimatedCheckButton* m_check;
    QComboBox* m_topics;
    ButtonLabel* m_back;
    PictureStrip* m_strip;
    SlideReview* m_review;
    QPointer<QWidget> m_reviewOpener;
    bool m_problemToShow = false;
};
