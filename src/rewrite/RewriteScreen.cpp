// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "rewrite/RewriteScreen.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalBlocker>

#include "app/Navigator.h"
#include "app/ScreenContext.h"
#include "app/ScreenNames.h"
#include "app/SharedState.h"
#include "print/Printing.h"
#include "rewrite/RewriteLayout.h"
#include "session/ResultsSession.h"
#include "speech/ReadAloudButton.h"
#include "ui/Accessibility.h"
#include "ui/AnimatedCheckButton.h"
#include "ui/ButtonLabel.h"
#include "ui/MessageBox.h"
#include "ui/Theme.h"

namespace {

// Builds the rielaboration screen and keeps its widgets in step with RewriteExercise, which holds
// the texts and the rules. Edits in a box go through takeEdit(), the checks through submit() and
// selections in the list through takeMarks(); each hands the change to the exercise and then shows
// what the exercise answers. A box and its draft in the exercise must stay equal, because the next
// edit is compared with that draft. Signals are blocked where a refresh must not count as the
// pupil's input.
const QString foundCaption = QStringLiteral("Hai individuato              idee centrali");

// A text that only informs, still reachable with the keyboard so that a screen reader reads it.
QLabel* infoLabel(Screen& screen, const QString& name, const QString& text, const QColor& colour,
                  const QColor& background, const CanvasPlace& where, bool bold = false,
                  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    QLabel* label = Theme::textLabel(&screen, name, text, colour, {alignment, background, bold});
    label->setFocusPolicy(Qt::TabFocus);
    // Runs of spaces collapse here, so a gap left in a caption for a counter is not part of the
    // accessible name.
    label->setAccessibleName(text.simplified());
    return screen.place(label, where);
}

} // namespace

const Activity& RewriteScreen::activity()
{
    // Built at the first call and shared by later ones. The factory makes a screen without a
    // parent, so whoever calls it has to take charge of the screen.
    static const Activity activity{QStringLiteral("rielabora"), ScreenNames::rewrite, Schema::ResultsTable::Rielabora,
                                   QStringLiteral("Rielaborare"),
                                   [](ScreenContext& context) { return new RewriteScreen(context); }};
    return activity;
}

// The topic set is read once, so a later change of rewriteSubject does not reach a screen already
// built. The saver keeps a reference to the results session, which must therefore outlive the
// screen.
RewriteScreen::RewriteScreen(ScreenContext& context, QWidget* parent)
    : Screen(ScreenNames::rewrite, Theme::background, fullCanvas, parent), m_context(context), m_common(*this, context),
      m_exercise(context.state.rewriteSubject, [&results = context.results](const Schema::FieldValues& fields) {
          return results.save(Schema::ResultsTable::Rielabora, fields);
      })
{
    setWindowTitle(QStringLiteral("rielaborazione personale"));
    // Has to run before showState(), which writes to the labels made here.
    buildLayout();
    showState();
}

void RewriteScreen::buildLayout()
{
    namespace L = RewriteLayout;
    const auto& themes = m_exercise.themes();
    for (int i = 0; i < RewriteExercise::themeCount; ++i) {
        const int n = i + 1;
        // A topic set with fewer than three themes still gets all its widgets, so the arrays hold
        // no null pointers; an empty prompt hides the read-aloud control, the box and the check of
        // that row.
        const QString prompt = i < int(themes.size()) ? themes[i].prompt : QString();
        QLabel* promptLabel = infoLabel(*this, QStringLiteral("LabTema%1").arg(n), prompt, Theme::lilac,
                                        Theme::background, stepped(L::prompt, i, L::themeStep));
        auto* readAloud = place(new ReadAloudButton(promptLabel, this), stepped(L::readPrompt, i, L::themeStep));
        if (prompt.isEmpty())
            readAloud->hide();

        auto* box = place(new QPlainTextEdit(this), stepped(L::box, i, L::themeStep));
        box->setObjectName(QStringLiteral("Text%1").arg(n));
        box->setAccessibleName(QStringLiteral("Componimento %1").arg(n));
        box->setAccessibleDescription(prompt);
        // Tab moves on to the next control instead of typing a tab, so the keyboard alone can
        // leave the box.
        box->setTabChangesFocus(true);
        box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        box->setVisible(!prompt.isEmpty());
        Theme::colourArea(box, Theme::lilac, Theme::black);
        // n is captured by value because it ends with this turn of the loop. It is the 1-based
        // theme number the exercise expects, while the arrays use i.
        connect(box, &QPlainTextEdit::textChanged, this, [this, n] { takeEdit(n); });
        m_boxes[i] = box;

        auto* check = place(new AnimatedCheckButton(this), stepped(L::check, i, L::themeStep));
        check->setObjectName(QStringLiteral("controlla%1").arg(n));
        check->setAccessibleName(QStringLiteral("Salva il componimento %1").arg(n));
        check->setToolTip(check->accessibleName());
        check->setText(QString()); // the tablet alone: its caption would not fit beside a box
        check->setVisible(!prompt.isEmpty());
        connect(check, &AnimatedCheckButton::clicked, this, [this, n] { submit(n); });
        m_checks[i] = check;

        m_counters[i] = infoLabel(*this, QStringLiteral("LabCaratteri%1").arg(n), QStringLiteral("0"), Theme::black,
                                  Theme::periwinkle, stepped(L::characters, i, L::themeStep), true, Qt::AlignCenter);
        // Replaces the name infoLabel() took from the text, which would be just "0".
        m_counters[i]->setAccessibleName(QStringLiteral("Caratteri del componimento %1").arg(n));
        Accessibility::exposeValue(m_counters[i]);
    }

    m_instruction = infoLabel(*this, QStringLiteral("LabIstruzioni"), QString(), Theme::black, Theme::periwinkle,
                              L::instruction, true, Qt::AlignHCenter | Qt::AlignTop);
    m_instruction->setMargin(6);
    m_ideas = place(new QListWidget(this), L::ideas);
    m_ideas->setObjectName(QStringLiteral("List1"));
    m_ideas->setAccessibleName(QStringLiteral("Idee centrali: seleziona quelle presenti nel tuo componimento"));
    m_ideas->setSelectionMode(QAbstractItemView::MultiSelection);
    m_ideas->setWordWrap(true);
    m_ideas->setSpacing(3);
    m_ideas->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_ideas->setFrameShape(QFrame::NoFrame);
    Theme::colourArea(m_ideas, Theme::periwinkle, Theme::black);
    // Hidden until the first submission is stored, when showIdeas() fills and shows it over the
    // lower part of the instruction.
    m_ideas->hide();
    connect(m_ideas, &QListWidget::itemSelectionChanged, this, &RewriteScreen::takeMarks);

    // The found counter sits over the gap the caption leaves for it.
    QFont captionFont = Theme::font(Theme::sans);
    // The measurements below hold only if this font has the pixel size the caption is placed with.
    captionFont.setPixelSize(int(L::foundCaption.fontPixels));
    const QFontMetricsF metrics(captionFont);
    // The gap starts after the words and one space, and is 13 spaces wide. If the words were 100
    // pixels wide with their space, the counter would start at 756 + 100 = 856. A change to the
    // wording or spacing of foundCaption has to be repeated in these two lines.
    const int gapStart = L::column + int(metrics.horizontalAdvance(QStringLiteral("Hai individuato ")));
    const int gapWidth = int(metrics.horizontalAdvance(QString(13, QLatin1Char(' '))));
    QLabel* caption =
        infoLabel(*this, QStringLiteral("LabIndividuato"), foundCaption, Theme::lilac, QColor(), L::foundCaption);
    // Wrapping would send "idee centrali" to a second line and the gap would no longer lie under
    // the counter.
    caption->setWordWrap(false);
    caption->setAccessibleName(QStringLiteral("Idee centrali individuate"));
    m_found = infoLabel(*this, QStringLiteral("LabideeSI"), QStringLiteral("0"), Theme::lilac, QColor(),
                        L::measured(L::foundCount, gapStart, gapWidth), true, Qt::AlignCenter);
    m_found->setAccessibleName(QStringLiteral("Idee centrali individuate"));
    Accessibility::exposeValue(m_found);
    const QString couldFind = QStringLiteral("Avresti potuto trovarne");
    // The trailing space is measured too, so the number stands one space after the words; the
    // caption gets 4 more pixels of width as slack.
    const int couldFindWidth = int(metrics.horizontalAdvance(couldFind + QLatin1Char(' ')));
    infoLabel(*this, QStringLiteral("LabPotuto"), couldFind, Theme::periwinkle, QColor(),
              L::measured(L::couldFindCaption, L::column, couldFindWidth + 4));
    QLabel* offered = infoLabel(
        *this, QStringLiteral("LabideeNO"), QString::number(RewriteTopics::ideasPerTheme), Theme::periwinkle, QColor(),
        L::measured(L::offeredCount, L::column + couldFindWidth, L::offeredCount.rect.width()), true, Qt::AlignCenter);
    offered->setAccessibleName(QStringLiteral("Idee centrali da trovare"));
    Accessibility::exposeValue(offered);

    m_common.speakers(QStringLiteral("Label2"), QStringLiteral("Label3"), L::speakers);
    m_common.menu({L::menu, Theme::pink, Theme::hoverRed});
    m_common.otherLabs(L::otherLabs);
    m_common.archive({L::archive, Theme::pink, Theme::hoverRed});

    auto* printLabel = place(
        new ButtonLabel(QStringLiteral("Stampa i 3 testi scritti e l'autocorrezione"), Theme::pink, this), L::print);
    printLabel->setObjectName(QStringLiteral("LabStampa"));
    printLabel->setWordWrap(true);
    connect(printLabel, &ButtonLabel::clicked, this, &RewriteScreen::print);

    m_common.exit(QStringLiteral("Esco"), {L::exit, Theme::pink, Theme::hoverRed});
}

// Runs at each change of a box. The exercise decides what stays, and the box is rewritten only
// when something was cut.
void RewriteScreen::takeEdit(int theme)
{
    QPlainTextEdit* box = m_boxes[theme - 1];
    const TextLimit::Fit fit = m_exercise.edit(theme, box->toPlainText());
    if (fit.cursor >= 0) {
        // The box refuses what goes past the limit, pasted or typed, and keeps the cursor where it was.
        const QSignalBlocker quiet(box);
        // With signals on, this would call takeEdit() again from within itself. It also sends the
        // cursor to the start, hence the repositioning below.
        box->setPlainText(fit.text);
        QTextCursor cursor = box->textCursor();
        // fit.cursor counts code units, as QTextCursor positions do, and not the characters shown
        // in the counter.
        cursor.setPosition(fit.cursor);
        box->setTextCursor(cursor);
    }
    m_counters[theme - 1]->setText(QString::number(m_exercise.length(theme)));
}

void RewriteScreen::submit(int theme)
{
    switch (m_exercise.submit(theme)) {
    case RewriteExercise::Submission::TooShort:
        MessageBox::inform(this, RewriteExercise::tooShortMessage);
        return;
    case RewriteExercise::Submission::NotSaved:
        return; // the store has told the pupil; the text stays in its box
    case RewriteExercise::Submission::Stored:
        break;
    }
    // The exercise has already emptied its draft. Clearing the box fires takeEdit() with both
    // texts empty, which sets the counter to 0.
    m_boxes[theme - 1]->clear();
    showIdeas();
    showState();
}

void RewriteScreen::showIdeas()
{
    // Clearing a list with selected rows would otherwise run takeMarks(), which would store a
    // count for the theme just submitted and move the instruction on too early.
    const QSignalBlocker quiet(m_ideas);
    m_ideas->clear();
    // textIndex() is at least 1 here because submit() calls this only after a stored submission;
    // at() needs it 0-based.
    const RewriteTopics::Theme& theme = m_exercise.themes().at(m_exercise.textIndex() - 1);
    for (const RewriteTopics::Idea& idea : theme.ideas) {
        // Giving the list as parent adds the item to it and makes the list its owner.
        auto* item = new QListWidgetItem(idea.statement, m_ideas);
        item->setToolTip(idea.explanation);
        item->setData(Qt::AccessibleDescriptionRole, idea.explanation);
    }
    m_ideas->show();
}

void RewriteScreen::takeMarks()
{
    // The whole selection is gathered each time, not just the change, so deselecting lowers the
    // count: rows 0 and 3 give 2, and dropping row 3 gives 1.
    QList<int> selected;
    for (int i = 0; i < m_ideas->count(); ++i)
        if (m_ideas->item(i)->isSelected())
            selected << i;
    m_exercise.markIdeas(selected);
    showState();
}

void RewriteScreen::print()
{
    // currentStudent() is also the pupil lookup() searches for, so the name on the page and the
    // row belong together.
    const QString pupil = m_context.results.currentStudent();
    const RewriteExercise::Printout printout =
        m_exercise.printout(pupil, m_context.results.lookup(Schema::ResultsTable::Rielabora));
    if (!printout.page) {
        MessageBox::inform(this, printout.message);
        return;
    }
    const PrintOutcome outcome = Printing::print(*printout.page, pupil);
    // An empty message means there is nothing to tell the pupil.
    if (const QString message = outcome.message(); !message.isEmpty())
        MessageBox::inform(this, message);
}

// Copies the exercise's state to the labels and changes nothing in the exercise, so it can be
// called after any step.
void RewriteScreen::showState()
{
    m_instruction->setText(m_exercise.instruction());
    m_instruction->setAccessibleName(m_exercise.instruction());
    m_found->setText(m_exercise.foundCount());
    m_found->setAccessibleDescription(m_exercise.foundCount());
    // Rows beyond the themes of the set are covered too, as length() gives 0 for them.
    for (int n = 1; n <= RewriteExercise::themeCount; ++n)
        m_counters[n - 1]->setText(QString::number(m_exercise.length(n)));
}
