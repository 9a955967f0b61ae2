// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QtTest>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QSqlQuery>

#include "../../common/TestContext.h"
#include "../../speech/ReadAloudCheck.h"
#include "../../ui/LayoutCheck.h"
#include "../ScreenStandIns.h"
#include "QuestionnaireFixture.h"
#include "app/Navigator.h"
#include "app/ScreenNames.h"
#include "app/SharedState.h"
#include "app/music/MusicPlayer.h"
#include "exercises/questionnaire/QuestionnaireScreen.h"
#include "exercises/questionnaire/SlideReview.h"
#include "ui/AnimatedCheckButton.h"
#include "ui/ButtonLabel.h"
#include "ui/MessageBox.h"
#include "ui/PictureView.h"

using Box = Questionnaire::Box;

// The real screen over a database built from the shipped bank, with stand-ins for the screens it opens.
struct ScreenFixture {
    // Declared first because the program below is built on its store and has to be destroyed
    // before it.
    QuestionnaireFixture files;
    // Before the program: its stand-in screens write here until they are gone.
    QStringList log;
    // The texts of the message boxes, in the order they came up.
    QStringList messages;
    TestContext program{files.store};
    // This reference and the next point into program, so they have to be declared after it.
    SharedState& state = program.state;
    Navigator& navigator = program.navigator;
    QString source = qEnvironmentVariable("VELANDORIA_SOURCE_DIR");

    ScreenFixture()
    {
        // Results are saved under this name, and the tests look the row up by it.
        program.session.identify(QStringLiteral("VERDI LUCA"), std::nullopt);
        // The responder is set for the whole MessageBox class and captures this object, so the
        // destructor has to take it away again.
        MessageBox::setTestResponder([this](const QString& m) { messages << m; });
        // A factory may run long after this loop has ended, so it captures name by value; the log
        // is reached through this.
        for (const QString& name : {ScreenNames::menu, ScreenNames::timeline, ScreenNames::archive})
            navigator.registerScreen(name, [this, name] { return new StandInScreen(name, &log); });
        // Both folders belong to the source tree, and the first is the same bank the fixture's
        // database was built from.
        navigator.registerScreen(ScreenNames::questionnaire, [this] {
            return new QuestionnaireScreen(program.context, source + "/content/domande", source + "/content/slides");
        });
    }
    ~ScreenFixture() { MessageBox::setTestResponder({}); }

    // Goes through the navigator rather than building the screen here, so a screen that is still
    // alive can come back instead of a new one; menuAndBackKeepsTheQuestionnaire relies on that.
    // The result is null when the navigator returns something other than a questionnaire. The
    // fixed size gives the mouse clicks a known layout.
    QuestionnaireScreen* open()
    {
        auto* screen = qobject_cast<QuestionnaireScreen*>(navigator.showScreen(ScreenNames::questionnaire));
        if (screen)
            screen->resize(1024, 768);
        return screen;
    }
};

// Answers questionnaires on the real screen and checks the boxes, row colours, score, messages and
// saved row. Which statements are drawn is not assumed: the helpers read each row's key from the
// screen and work out which box is right, so a string such as "rwrr" describes the outcome and not
// the boxes. Each test has its own database and program.
class QuestionnaireScreenTest final : public QObject {
    Q_OBJECT

private slots:
    void answersByClicksAndSaves();
    void keyboardReachesEveryBox();
    void blankRowStopsTheCheck();
    void reviewShowsTheSlideOfARedRow();
    void menuAndBackKeepsTheQuestionnaire();
    void backToTheTimelineDestroysTheScreen();
    void dropDownRebuilds();
    void missingBankRowGivesOneMessage();
    void everyStatementCanBeReadAloud();

private:
    // Rows count from 0 although the captions on the V boxes count from 1. Check1_ names the V box
    // of a row and Check2_ the F box.
    static QCheckBox* box(QWidget* screen, int row, Box which)
    {
        return screen->findChild<QCheckBox*>(QStringLiteral("Check%1_%2").arg(which == Box::Vero ? 1 : 2).arg(row));
    }
    static void clickBox(QCheckBox* b)
    {
        // On the box itself: the F boxes have no caption to click on.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(b->height() / 2, b->height() / 2));
    }
    // 'r' clicks the right box, 'w' the wrong one, '-' leaves the row blank.
    static void answer(QuestionnaireScreen* screen, const QString& answers)
    {
        // One character is read for each row, so answers must be at least slotCount long.
        for (int i = 0; i < Questionnaire::slotCount; ++i) {
            const bool isTrue = screen->questionnaire().slot(i).key == 1;
            // 'r' on a true statement and 'w' on a false one both click V; the other two pairs
            // click F. A click toggles, so a row that is already ticked needs '-' to keep its
            // answer.
            if (answers[i] != '-')
                clickBox(box(screen, i, (answers[i] == 'r') == isTrue ? Box::Vero : Box::Falso));
        }
    }
    static void clickCheck(QWidget* screen)
    {
        auto* check = screen->findChild<AnimatedCheckButton*>();
        QTest::mouseClick(check, Qt::LeftButton, {}, check->rect().center());
    }
    static ButtonLabel* labelNamed(QWidget* screen, const QString& name)
    {
        return screen->findChild<ButtonLabel*>(name);
    }
    // The row's colour is taken from its statement label: dark red for a wrong answer after a
    // check, dark grey for a right one or a row not yet checked.
    static QColor background(QWidget* screen, int row)
    {
        return screen->findChild<QLabel*>(QStringLiteral("Label1_%1").arg(row))->palette().color(QPalette::Window);
    }
};

void QuestionnaireScreenTest::answersByClicksAndSaves()
{
    ScreenFixture f;
    QVERIFY(f.files.ready());
    QuestionnaireScreen* screen = f.open();
    QVERIFY(screen);
    // The test sets no topic, and the screen opens on this one.
    QCOMPARE(screen->findChild<QLabel*>("Label2")->text(), QStringLiteral("L'Australopiteco"));
    QCOMPARE(box(screen, 0, Box::Vero)->text(), QStringLiteral("1"));
    QCOMPARE(box(screen, 9, Box::Vero)->text(), QStringLiteral("10"));

    // V then F on the first row leaves only F ticked.
    clickBox(box(screen, 0, Box::Vero));
    clickBox(box(screen, 0, Box::Falso));
    QVERIFY(!box(screen, 0, Box::Vero)->isChecked());
    QVERIFY(box(screen, 0, Box::Falso)->isChecked());
    // A second click unticks F and leaves the row blank. Without it, answer() could click the same
    // box and clear the row instead of answering it.
    clickBox(box(screen, 0, Box::Falso));
    // Rows 1 and 6 are wrong, so the score is 10 - 2 = 8 and just those two turn red.
    answer(screen, "rwrrrrwrrr");
    clickCheck(screen);

    QVERIFY(f.messages.isEmpty());
    auto* score = screen->findChild<QLabel*>("Labrisult");
    QCOMPARE(score->text(), QStringLiteral("8"));
    // The label shows the bare number; a screen reader also gets its meaning and the total.
    QCOMPARE(score->accessibleName(), QStringLiteral("Risposte giuste: 8 su 10"));
    for (int i = 0; i < Questionnaire::slotCount; ++i)
        QCOMPARE(background(screen, i), (i == 1 || i == 6) ? QColor(0xA0, 0, 0) : QColor(0x40, 0x40, 0x40));
    // The score goes into the field named after the topic, in the pupil's row, with the date
    // beside it in data1.
    QCOMPARE(f.files.stored("VERDI LUCA", "australopiteco").toInt(), 8);
    QVERIFY(!f.files.stored("VERDI LUCA", "data1").toString().isEmpty());
}

void QuestionnaireScreenTest::keyboardReachesEveryBox()
{
    ScreenFixture f;
    QVERIFY(f.files.ready());
    QuestionnaireScreen* screen = f.open();
    // The application reports a focus widget only for its active window, and the test follows that
    // widget from box to box.
    QApplication::setActiveWindow(screen);
    QCheckBox* first = box(screen, 0, Box::Vero);
    first->setFocus();
    // The Tab order runs V, F, then V of the next row; after the last F it has to reach the check
    // button.
    for (int i = 0; i < Questionnaire::slotCount; ++i) {
        const QString text = screen->questionnaire().slot(i).text;
        QCOMPARE(box(screen, i, Box::Vero)->accessibleName(), "Vero: " + text);
        QCOMPARE(box(screen, i, Box::Falso)->accessibleName(), "Falso: " + text);
        QCOMPARE(QApplication::focusWidget(), box(screen, i, Box::Vero));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), box(screen, i, Box::Falso));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QVERIFY(box(screen, i, Box::Falso)->isChecked());
        // Falso is held as 0, the same value a false statement has as its key.
        QCOMPARE(screen->questionnaire().slot(i).answer, 0);
        // The hidden "Rivedi" label takes no focus before a check.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    auto* check = screen->findChild<AnimatedCheckButton*>();
    QCOMPARE(QApplication::focusWidget(), check);
    QCOMPARE(check->accessibleName(), QStringLiteral("Controlla le risposte"));
    QTest::keyClick(check, Qt::Key_Space);
    // Every row was answered Falso, so the score is the number of false statements: 10 minus the
    // sum of the keys, which are 1 for true and 0 for false. With four true statements it would be
    // 6.
    QCOMPARE(screen->findChild<QLabel*>("Labrisult")->text(),
             QString::number(10 - screen->questionnaire().slot(0).key - screen->questionnaire().slot(1).key -
                             screen->questionnaire().slot(2).key - screen->questionnaire().slot(3).key -
                             screen->questionnaire().slot(4).key - screen->questionnaire().slot(5).key -
                             screen->questionnaire().slot(6).key - screen->questionnaire().slot(7).key -
                             screen->questionnaire().slot(8).key - screen->questionnaire().slot(9).key));
}

void QuestionnaireScreenTest::blankRowStopsTheCheck()
{
    ScreenFixture f;
    QVERIFY(f.files.ready());
    QuestionnaireScreen* screen = f.open();
    // Row 8 stays blank. One gap is enough to stop the check before a score is shown, a row is
    // coloured or a result is saved.
    answer(screen, "rrrrrrrr-r");
    clickCheck(screen);
    QCOMPARE(f.messages,
             QStringList{"Non hai fornito TUTTE LE RISPOSTE.  Prima di continuare, controlla e completa le risposte."});
    QCOMPARE(screen->findChild<QLabel*>("Labrisult")->text(), QString());
    for (int i = 0; i < Questionnaire::slotCount; ++i)
        QCOMPARE(background(screen, i), QColor(0x40, 0x40, 0x40));
    // The answers already given must survive the refused check, so that the pupil has only the gap
    // to fill.
    QVERIFY(box(screen, 0, Box::Vero)->isChecked() || box(screen, 0, Box::Falso)->isChecked());
    QVERIFY(!f.files.store.lookup(ResultsStore::ResultsTable::Questionari, "VERDI LUCA"));
}

void QuestionnaireScreenTest::reviewShowsTheSlideOfARedRow()
{
    ScreenFixture f;
    QVERIFY(f.files.ready());
    // Set before the screen is opened, because the topic is read when the questionnaire is built.
    f.state.currentTopic = "homo erectus";
    QuestionnaireScreen* screen = f.open();
    for (int i = 0; i < Questionnaire::slotCount; ++i)
        QVERIFY(!labelNamed(screen, QStringLiteral("Rivedi_%1").arg(i))->isVisible());
    // Rows 2 and 8 are wrong, so those two alone offer their slide and the score is 8.
    answer(screen, "rrwrrrrrwr");
    clickCheck(screen);
    for (int i = 0; i < Questionnaire::slotCount; ++i)
        QCOMPARE(labelNamed(screen, QStringLiteral("Rivedi_%1").arg(i))->isVisible(), i == 2 || i == 8);

    // A copy, kept to compare with the slot once the review has been closed.
    const Questionnaire::Slot missed = screen->questionnaire().slot(8);
    const SlideCatalogue slides = SlideCatalogue::load(f.source + "/content/slides");
    // Chapter 3 is the one behind this topic, and the slot's slide number counts within that
    // chapter. The catalogue is loaded here separately, so the expected picture and text do not
    // come from the screen under test.
    const Slide& taught = slides.chapterSlide(3, missed.slide);
    QTest::mouseClick(labelNamed(screen, "Rivedi_8"), Qt::LeftButton);
    auto* review = screen->findChild<SlideReview*>();
    QVERIFY(review->isVisible());
    QCOMPARE(review->picture()->picturePath(), SlideCatalogue::picturePath(taught.picture));
    QVERIFY(review->text()->text().contains(taught.paragraphs.first().trimmed()));
    QVERIFY(!review->text()->text().contains("\r"));

    // The questionnaire under it is left exactly as it was.
    QTest::mouseClick(review->closeLabel(), Qt::LeftButton);
    QVERIFY(!review->isVisible());
    QCOMPARE(background(screen, 8), QColor(0xA0, 0, 0));
    QCOMPARE(screen->findChild<QLabel*>("Labrisult")->text(), QStringLiteral("8"));
    QCOMPARE(screen->questionnaire().slot(8).text, missed.text);
    // Row 8 was answered wrongly, so a true statement has F ticked and a false one has V.
    QVERIFY(box(screen, 8, missed.key ? Box::Falso : Box::Vero)->isChecked());
    // The single row comes from the check; looking at a slide must not add another.
    QCOMPARE(f.files.rows(), 1);
}

void QuestionnaireScreenTest::menuAndBackKeepsTheQuestionnaire()
{
    ScreenFixture f;
    QVERIFY(f.files.ready());
    QuestionnaireScreen* screen = f.open();
    answer(screen, "rrrrr-----");
    QTest::mouseClick(labelNamed(screen, "Labmenù"), Qt::LeftButton);
    QVERIFY(f.log.contains("shown FMenù"));

    // Back from the end of chapter 8: the old questionnaire, not the new topic.
    f.state.currentTopic = "neolitico";
    // The same pointer shows that going to the menu left the screen alive, so the topic set in the
    // meantime is not loaded.
    QCOMPARE(f.open(), screen);
    QCOMPARE(screen->findChild<QLabel*>("Label2")->text(), QStringLiteral("L'Australopiteco"));
    QVERIFY(box(screen, 4, Box::Vero)->isChecked() || box(screen, 4, Box::Falso)->isChecked());
    // The dashes keep the first five answers; clicking those boxes again would untick them. Five
    // old and five new right answers make 10.
    answer(screen, "-----rrrrr");
    clickCheck(screen);
    QCOMPARE(f.files.stored("VERDI LUCA", "australopiteco").toInt(), 10);
    // Null rather than the fixture's marker text: the pupil's row exists, but nothing was saved
    // for the other topic.
    QVERIFY(f.files.stored("VERDI LUCA", "neolitico").isNull());
}

void QuestionnaireScreenTest::backToTheTimelineDestroysTheScreen()
{
    ScreenFixture f;
    QVERIFY(f.files.ready());
    // QPointer turns null when the screen is destroyed, which a plain pointer could not show.
    QPointer<QuestionnaireScreen> screen = f.open();
    ButtonLabel* back = labelNamed(screen, "Labtorno");
    QCOMPARE(back->caption(), QStringLiteral("Torno alla presentazione degli argomenti"));
    QTest::mouseClick(back, Qt::LeftButton);
    QVERIFY(f.log.contains("shown velandoria"));
    // A deferred deletion waits for an event loop that does not run here, so it is carried out by
    // hand before the pointer is looked at.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(screen.isNull());

    f.state.currentTopic = "mesolitico";
    // With the old screen gone a new one is built, and this time it does read the current topic.
    QuestionnaireScreen* again = f.open();
    QCOMPARE(again->findChild<QLabel*>("Label2")->text(), QStringLiteral("Durante il Mesolitico"));
}

void QuestionnaireScreenTest::dropDownRebuilds()
{
    ScreenFixture f;
    QVERIFY(f.files.ready());
    QuestionnaireScreen* screen = f.open();
    auto* topics = screen->findChild<QComboBox*>("Combo1");
    QCOMPARE(topics->count(), 8);
    QCOMPARE(topics->itemText(5), QStringLiteral("Homo Sapiens Sapiens"));
    // No entry is current at first, so the box shows its placeholder although a questionnaire is
    // already on the screen.
    QCOMPARE(topics->currentIndex(), -1);
    QCOMPARE(topics->placeholderText(), QStringLiteral("clicca sul triangolino"));
    answer(screen, "wwwwwwwwww");
    clickCheck(screen);
    QCOMPARE(f.files.stored("VERDI LUCA", "australopiteco").toInt(), 0);

    // A stray arrow key on the closed list changes nothing.
    QTest::keyClick(topics, Qt::Key_Down);
    QCOMPARE(topics->currentIndex(), -1);
    QCOMPARE(screen->findChild<QLabel*>("Labrisult")->text(), QStringLiteral("0"));

    // The same topic picked from the list starts over.
    for (int pick : {0, 6}) {
        // Space opens the list, and the popup may need a moment to appear, hence the waiting check
        // below.
        QTest::keyClick(topics, Qt::Key_Space);
        QAbstractItemView* list = topics->view();
        QTRY_VERIFY(list->isVisible());
        // Starting from the first row makes the number of Down presses equal to the index: none
        // for 0, six for 6.
        list->setCurrentIndex(topics->model()->index(0, 0));
        for (int i = 0; i < pick; ++i)
            QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(topics->currentText(), QuestionnaireTopics::all()[pick].caption);
        // The choice is written back to the shared state, so the rest of the program sees the new
        // topic.
        QCOMPARE(f.state.currentTopic, QuestionnaireTopics::all()[pick].key);
        QCOMPARE(screen->findChild<QLabel*>("Label2")->text(), QuestionnaireTopics::all()[pick].argomento);
        QCOMPARE(screen->findChild<QLabel*>("Labrisult")->text(), QString());
        for (int i = 0; i < Questionnaire::slotCount; ++i) {
            // Neither the red rows nor the ticks of the previous questionnaire may be left over.
            QCOMPARE(background(screen, i), QColor(0x40, 0x40, 0x40));
            QVERIFY(!box(screen, i, Box::Vero)->isChecked() && !box(screen, i, Box::Falso)->isChecked());
        }
    }
    // The loop ended on index 6, the Mesolitico questionnaire, so these ten right answers belong
    // to that topic and the earlier one keeps its 0.
    answer(screen, "rrrrrrrrrr");
    clickCheck(screen);
    QCOMPARE(f.files.stored("VERDI LUCA", "mesolitico").toInt(), 10);
    QCOMPARE(f.files.stored("VERDI LUCA", "australopiteco").toInt(), 0);
}

void QuestionnaireScreenTest::missingBankRowGivesOneMessage()
{
    ScreenFixture f;
    QVERIFY(f.files.ready());
    // Deleted before the screen is opened, so building the questionnaire finds no row for this
    // topic.
    QSqlQuery(QSqlDatabase::database("questionnaire-fixture"))
        .exec("DELETE FROM domande WHERE argomento = 'Durante il Neolitico'");
    f.state.currentTopic = "neolitico";
    QuestionnaireScreen* screen = f.open();
    // One message for the missing topic, not one for each of the rows left without a statement.
    QCOMPARE(f.messages.size(), 1);
    QVERIFY2(f.messages.first().contains("«Durante il Neolitico»"), qPrintable(f.messages.first()));
    auto* check = screen->findChild<AnimatedCheckButton*>();
    QVERIFY(!check->isEnabled());
    QVERIFY(!box(screen, 0, Box::Vero)->isEnabled());
    // Clicks on disabled controls do nothing, so the message count stays at 1 and no result is
    // saved.
    clickCheck(screen);
    clickBox(box(screen, 0, Box::Vero));
    QCOMPARE(f.messages.size(), 1);
    QVERIFY(!f.files.store.lookup(ResultsStore::ResultsTable::Questionari, "VERDI LUCA"));
}

QTEST_MAIN(QuestionnaireScreenTest)
#include "QuestionnaireScreenTest.moc"

// Beside every statement, at every display size, and still beside it once another questionnaire is chosen.
void QuestionnaireScreenTest::everyStatementCanBeReadAloud()
{
    ScreenFixture f;
    QVERIFY(f.files.ready());
    QuestionnaireScreen* screen = f.open();
    // Finds the ten labels anew at each call, so the lookup after the change of questionnaire does
    // not depend on pointers taken before it.
    const auto statements = [screen] {
        QList<QLabel*> labels;
        for (int i = 0; i < Questionnaire::slotCount; ++i)
            labels << screen->findChild<QLabel*>(QStringLiteral("Label1_%1").arg(i));
        return labels;
    };
    for (const QSize& display : LayoutCheck::displays()) {
        // The layout is redone for each size, because a control that sits well beside its
        // statement at one size may not do so at another.
        ReadAloudCheck::layOut(*screen, display);
        for (QLabel* statement : statements()) {
            const QStringList found = ReadAloudCheck::problems(*screen, statement);
            QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
        }
    }
    // Each control comes in the Tab order just after its statement, before the row's "Rivedi" and V.
    for (int i = 0; i < Questionnaire::slotCount; ++i) {
        ReadAloudButton* control = ReadAloudCheck::controlsOf(*screen, statements().at(i)).first();
        QCOMPARE(ReadAloudCheck::nextTabStop(control), screen->findChild<QWidget*>(QStringLiteral("Rivedi_%1").arg(i)));
    }
    const QString before = screen->questionnaire().slot(0).text;
    // Sending the signal directly loads the topic at index 3 without opening the list; the changed
    // first statement then proves that the rows were rebuilt.
    emit screen->findChild<QComboBox*>(QStringLiteral("Combo1"))->activated(3);
    QVERIFY(screen->questionnaire().slot(0).text != before);
    // Exactly one control for each statement: a rebuild must neither lose the old one nor add a
    // second.
    for (QLabel* statement : statements())
        QCOMPARE(ReadAloudCheck::controlsOf(*screen, statement).size(), 1);
}
