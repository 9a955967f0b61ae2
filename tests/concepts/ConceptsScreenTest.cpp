// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "../app/AppFixture.h"
#include "../speech/ReadAloudCheck.h"
#include "../ui/LayoutCheck.h"
#include "app/ScreenNames.h"
#include "concepts/ConceptsScreen.h"
#include "ui/ButtonLabel.h"

namespace {

// The check boxes of each question, top to bottom, by the names the screen gives them.
const std::array<QStringList, conceptQuestionCount> optionNames = {
    QStringList{"Check1", "Check2"}, QStringList{"Check3", "Check7", "Check4"}, QStringList{"Check5", "Check6"},
    QStringList{"Check8", "Check9"}};

struct Fixture {
    AppFixture app;
    // Set by the constructor from what the navigator returns, and not deleted here. It stays good
    // for a second visit, because the navigator gives back the same screen.
    ConceptsScreen* screen = nullptr;

    explicit Fixture(const QString& pupil = QStringLiteral("VERDI LUCA"))
    {
        // The fake screens write to the application's log when shown, which is how a test knows
        // where a click led. The factories capture this, so the fixture must stay where it was
        // built.
        for (const QString& name : {ScreenNames::menu, ScreenNames::identification})
            app.navigator.registerScreen(name, [this, name] { return new FakeScreen(name, &app.log, &app.session); });
        app.navigator.registerScreen(ScreenNames::concepts, [this] { return new ConceptsScreen(app.context); });
        app.session.identify(pupil, std::nullopt);
        // The cast is sound because the factory registered just above for this name creates a
        // ConceptsScreen.
        screen = static_cast<ConceptsScreen*>(app.navigator.showScreen(ScreenNames::concepts));
    }

    // Read-only on purpose: the tests can look at the exercise but have to change it by clicks and
    // keys.
    const ConceptExercise& exercise() const { return screen->exercise(); }
    // A missing widget ends the program with its name, so callers use the result without testing
    // for null. Both the type and the object name must match.
    template <class W> W* find(const QString& name) const
    {
        W* w = screen->findChild<W*>(name);
        if (!w)
            qFatal("no widget %s", qPrintable(name));
        return w;
    }
    // o is the place on screen, not the number in the name: option 1 of Durata is Check7 and
    // option 2 is Check4.
    QCheckBox* option(ConceptQuestion q, int o) const { return find<QCheckBox>(optionNames[int(q)][o]); }
    ButtonLabel* overconcept(int i) const
    {
        const QString name = exercise().catalogue().overconcepts().at(i).name;
        // The seventh overconcept has a widget name of its own; the others are "lab" plus the name
        // in the catalogue, so one called politica would be labpolitica.
        return find<ButtonLabel>(i == 6 ? QStringLiteral("Labavvenimenti") : QStringLiteral("lab") + name);
    }
    ButtonLabel* box(int i) const { return find<ButtonLabel>(QStringLiteral("Label3_%1").arg(i)); }
    QString counter(const char* name) const { return find<QLabel>(QString::fromLatin1(name))->text(); }
    void click(QWidget* w) const { QTest::mouseClick(w, Qt::LeftButton); }
    void press(QWidget* w) const
    {
        // Focus goes to the widget first, as it would be for someone who had reached it with Tab,
        // and then Space activates it.
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Space);
    }

    // Index of an overconcept that the current text has, or lacks.
    int overconceptWhere(bool inText) const
    {
        const auto& all = exercise().catalogue().overconcepts();
        for (int i = 0; i < int(all.size()); ++i)
            if (exercise().text().overconcepts.contains(all[i].name) == inText)
                return i;
        return -1;
    }
    // Index of a visible box whose concept the current text has (or accepts), or lacks; -1 when there is none.
    int boxWhere(bool inText) const
    {
        // Looks at visible boxes alone, so an overconcept has to be chosen first. isRightConcept
        // also takes accepted concepts, so a box found with false really counts as an error.
        for (int i = 0; i < exercise().visibleBoxCount(); ++i)
            if (exercise().text().isRightConcept(exercise().boxCaption(i)) == inText)
                return i;
        return -1;
    }
    // Draws until the text has an overconcept whose list also holds a concept the text lacks.
    int drawTextWithAWrongConcept()
    {
        // Looks at the text already on show before drawing another, and leaves the one it found
        // current. The result is the index of the overconcept; -1 after 500 texts without success.
        // Call it before making choices, because a draw starts a new exercise.
        for (int tries = 0; tries < 500; ++tries) {
            const auto& all = exercise().catalogue().overconcepts();
            for (int i = 0; i < int(all.size()); ++i)
                if (exercise().text().overconcepts.contains(all[i].name))
                    for (const QString& c : all[i].concepts)
                        if (!exercise().text().isRightConcept(c))
                            return i;
            click(find<QPushButton>("Cmdnuovo"));
        }
        return -1;
    }
    // Empty when the pupil has no saved row. It asks for the pupil of the session, so it needs a
    // session that is still identified and a store that is still open.
    std::optional<StoredRow> row() const
    {
        return app.store.lookup(Schema::ResultsTable::Concetti, app.session.currentStudent());
    }
};

QString accessibleName(QWidget* w)
{
    // Asks through Qt's accessibility interface, the way a screen reader would, so names that the
    // widget class builds itself are covered too.
    return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
}

} // namespace

// Each test builds its own Fixture, so counters, session and store start afresh and the order of
// the tests doesn't matter.
class ConceptsScreenTest final : public QObject {
    Q_OBJECT

private slots:
    void startsWithGroupAllAndAText();
    void oneExerciseByMouseIsSavedWhenLeavingForTheMenu();
    void oneExerciseByKeyboard();
    void wrongAnswerTurnsOnlyTheClickedOptionRed();
    void groupButtons();
    void nothingFoundSavesNothing();
    void bothVisitsAreSavedTogether();
    void exitSavesBeforeTheStoreCloses();
    void archiveLinkSavesAndTestsIdentification_data();
    void archiveLinkSavesAndTestsIdentification();
    void helpShowsEightParagraphs();
    void everythingFitsAtEveryDisplaySize();
    void textAndHelpCanBeReadAloud();
};

void ConceptsScreenTest::startsWithGroupAllAndAText()
{
    Fixture f;
    // The button of the current group is disabled, which is how the screen shows that the whole
    // range is selected at the start.
    QVERIFY(!f.find<QPushButton>("cmd0")->isEnabled());
    for (const char* name : {"cmd1", "cmd2", "cmd3"})
        QVERIFY(f.find<QPushButton>(name)->isEnabled());
    QCOMPARE(f.find<QLabel>("Label1")->text(), f.exercise().text().text);
    // These two labels tell how many overconcepts and concepts there are to find, so they come
    // from the text and not from the player's choices.
    QCOMPARE(f.counter("Label11"), QString::number(f.exercise().text().overconcepts.size()));
    QCOMPARE(f.counter("Label12"), QString::number(f.exercise().text().concepts.size()));
    for (const char* name :
         {"Label5", "Label6", "Label7", "Label8", "Label15", "Label16", "Label17", "Label18", "Label23", "Label24"})
        QCOMPARE(f.counter(name), QStringLiteral("0"));
    for (int i = 0; i < ConceptCatalogue::conceptBoxCount; ++i)
        QVERIFY(!f.box(i)->isVisible());
}

void ConceptsScreenTest::oneExerciseByMouseIsSavedWhenLeavingForTheMenu()
{
    Fixture f;
    const int over = f.drawTextWithAWrongConcept();
    QVERIFY(over >= 0);
    // Kept as a copy, so the key stays at hand whatever the clicks below do to the exercise.
    const ConceptText text = f.exercise().text();
    const auto& questions = f.exercise().catalogue().questions();
    for (int q = 0; q < conceptQuestionCount; ++q)
        f.click(f.option(ConceptQuestion(q), *questions[q].optionWithCode(text.key[q])));

    // The wrong overconcept goes first because it hides the boxes. In the opposite order there
    // would be no concept to click afterwards.
    f.click(f.overconcept(f.overconceptWhere(false)));
    f.click(f.overconcept(over));
    // Magenta marks a right choice and red a wrong one, for overconcepts and concept boxes alike.
    QCOMPARE(f.overconcept(over)->palette().color(QPalette::Window), QColor(0xFF, 0x00, 0xFF));
    QCOMPARE(f.overconcept(f.overconceptWhere(false))->palette().color(QPalette::Window), QColor(0xFF, 0x00, 0x00));
    // Can be asked now that the overconcept's boxes are showing. The text was drawn so that the
    // list also holds a wrong concept.
    const int right = f.boxWhere(true);
    const int wrong = f.boxWhere(false);
    QVERIFY(f.box(right)->isVisible());
    f.click(f.box(right));
    f.click(f.box(wrong));
    // Clicked twice on purpose: the error must still count once, so Label8 and Label18 stay at 1.
    f.click(f.box(wrong));
    QCOMPARE(f.box(right)->palette().color(QPalette::Window), QColor(0xFF, 0x00, 0xFF));
    QCOMPARE(f.box(wrong)->palette().color(QPalette::Window), QColor(0xFF, 0x00, 0x00));

    const QStringList shown = {f.counter("Label5"),  f.counter("Label6"),  f.counter("Label7"),  f.counter("Label8"),
                               f.counter("Label15"), f.counter("Label17"), f.counter("Label16"), f.counter("Label18"),
                               f.counter("Label23"), f.counter("Label24")};
    // One right and one wrong of both kinds, the same in the exercise and in the totals since this
    // is the first exercise, then four right answers and no wrong one.
    QCOMPARE(shown, (QStringList{"1", "1", "1", "1", "1", "1", "1", "1", "4", "0"}));

    // Nothing is written while the player works; the row appears on leaving for the menu.
    QVERIFY(!f.row());
    f.click(f.find<ButtonLabel>("Labmenù"));
    QVERIFY(f.app.log.contains("shown FMenù"));
    const std::optional<StoredRow> row = f.row();
    QVERIFY(row);
    QCOMPARE(row->value("spaziotempogiusti").toDouble(), 4.0);
    QCOMPARE(row->value("spaziotemposbagliati").toDouble(), 0.0);
    QCOMPARE(row->value("sovragiusti").toDouble(), 1.0);
    QCOMPARE(row->value("sovrasbagliati").toDouble(), 1.0);
    QCOMPARE(row->value("concettigiusti").toDouble(), 1.0);
    QCOMPARE(row->value("concettisbagliati").toDouble(), 1.0);
    // The moment of saving is the current time, so its format is checked and not its value.
    QVERIFY(QDateTime::fromString(row->value("data").toString(), "yyyy-MM-dd HH:mm:ss").isValid());
}

void ConceptsScreenTest::oneExerciseByKeyboard()
{
    Fixture f;
    const int over = f.drawTextWithAWrongConcept();
    const ConceptText text = f.exercise().text();
    // key[1] is the code for Durata. It has to become a place on screen before it can pick a check
    // box.
    const int durata = *f.exercise().catalogue().question(ConceptQuestion::Durata).optionWithCode(text.key[1]);
    QCheckBox* option = f.option(ConceptQuestion::Durata, durata);
    // A widget that takes focus by click alone couldn't be reached from the keyboard, although the
    // key press below would still work.
    QVERIFY(option->focusPolicy() & Qt::TabFocus);
    f.press(option);
    QVERIFY(option->isChecked());
    QCOMPARE(f.counter("Label23"), QStringLiteral("1"));

    ButtonLabel* label = f.overconcept(over);
    QVERIFY(label->focusPolicy() & Qt::TabFocus);
    f.press(label);
    QCOMPARE(f.counter("Label5"), QStringLiteral("1"));
    // Tab from the last overconcept lands on the first concept box.
    f.overconcept(6)->setFocus();
    // The boxes must be visible for this, which is why the overconcept was pressed first: Tab
    // passes over hidden widgets.
    QTest::keyClick(f.overconcept(6), Qt::Key_Tab);
    QCOMPARE(f.screen->focusWidget(), f.box(0));
    const int right = f.boxWhere(true);
    f.press(f.box(right));
    QCOMPARE(f.counter("Label7"), QStringLiteral("1"));

    // The caption is trimmed because padding used for its place on screen has no business in a
    // spoken name.
    QCOMPARE(accessibleName(option), QStringLiteral("Durata: ") + option->text().trimmed());
    QCOMPARE(accessibleName(label),
             QStringLiteral("Sovraconcetto ") + f.exercise().catalogue().overconcepts()[over].name);
    QVERIFY(accessibleName(f.box(right)).startsWith(QStringLiteral("Concetto ") + f.exercise().boxCaption(right)));
    // The name carries the value as well, so it must be renewed with each count: here it already
    // says 1 after the concept just found.
    QCOMPARE(accessibleName(f.find<QLabel>("Label7")), QStringLiteral("Concetti giusti in questo esercizio: 1"));
    QCOMPARE(accessibleName(f.find<QPushButton>("cmd3")), QStringLiteral("Gruppo 3°: testi da 30 a 39"));
}

void ConceptsScreenTest::wrongAnswerTurnsOnlyTheClickedOptionRed()
{
    Fixture f;
    const int key = f.exercise().text().key[int(ConceptQuestion::Durata)];
    const int right = *f.exercise().catalogue().question(ConceptQuestion::Durata).optionWithCode(key);
    // Takes the option after the right one and wraps round: 0 gives 1, and 2 gives 0.
    const int wrong = (right + 1) % 3;
    f.click(f.option(ConceptQuestion::Durata, wrong));
    for (int o = 0; o < 3; ++o) {
        QCheckBox* box = f.option(ConceptQuestion::Durata, o);
        QVERIFY(!box->isEnabled());
        QCOMPARE(box->isChecked(), o == wrong);
        // Compares two truth values, so it fails both when the clicked option isn't red and when
        // another one is.
        QCOMPARE(box->palette().color(QPalette::Window) == QColor(0xFF, 0x00, 0x00), o == wrong);
    }
    // The question is closed and its boxes disabled, so the right option can't be added after the
    // wrong one, and neither counter moves.
    f.click(f.option(ConceptQuestion::Durata, right));
    QCOMPARE(f.counter("Label24"), QStringLiteral("1"));
    QCOMPARE(f.counter("Label23"), QStringLiteral("0"));

    f.click(f.find<QPushButton>("Cmdnuovo"));
    for (int o = 0; o < 3; ++o) {
        QVERIFY(f.option(ConceptQuestion::Durata, o)->isEnabled());
        QVERIFY(!f.option(ConceptQuestion::Durata, o)->isChecked());
    }
    // A new exercise reopens the boxes but keeps the error, because the question counters are
    // totals.
    QCOMPARE(f.counter("Label24"), QStringLiteral("1"));
}

void ConceptsScreenTest::groupButtons()
{
    Fixture f;
    f.click(f.find<QPushButton>("cmd3"));
    QVERIFY(!f.find<QPushButton>("cmd3")->isEnabled());
    QVERIFY(f.find<QPushButton>("cmd0")->isEnabled());
    // Twenty draws with the button for a new exercise show that the chosen group outlasts the
    // click that chose it. The label is compared each time, so the screen has to follow the
    // exercise.
    for (int i = 0; i < 20; ++i) {
        const int before = f.exercise().currentText();
        f.click(f.find<QPushButton>("Cmdnuovo"));
        QVERIFY(f.exercise().currentText() >= 30 && f.exercise().currentText() <= 39);
        QVERIFY(f.exercise().currentText() != before);
        QCOMPARE(f.find<QLabel>("Label1")->text(), f.exercise().text().text);
    }
}

void ConceptsScreenTest::nothingFoundSavesNothing()
{
    Fixture f;
    // It doesn't matter which of these first options are right, because answers to the questions
    // alone don't lead to a save.
    for (int q = 0; q < conceptQuestionCount; ++q)
        f.click(f.option(ConceptQuestion(q), 0));
    f.click(f.overconcept(f.overconceptWhere(false)));
    f.click(f.find<ButtonLabel>("Labmenù"));
    // Shows that the screen really was left, so the missing row below isn't just a click that did
    // nothing.
    QVERIFY(f.app.log.contains("shown FMenù"));
    QVERIFY(!f.row());
}

void ConceptsScreenTest::bothVisitsAreSavedTogether()
{
    Fixture f;
    f.click(f.overconcept(f.overconceptWhere(true)));
    f.click(f.find<ButtonLabel>("Labmenù"));
    QCOMPARE(f.row()->value("sovragiusti").toDouble(), 1.0);

    // The navigator returns the same object, so the totals of the first visit are still there for
    // the second.
    QCOMPARE(f.app.navigator.showScreen(ScreenNames::concepts), f.screen);
    // Needed because the first overconcept found may come up again, and within one exercise it
    // wouldn't count twice.
    f.click(f.find<QPushButton>("Cmdnuovo"));
    f.click(f.overconcept(f.overconceptWhere(true)));
    f.click(f.find<ButtonLabel>("Labmenù"));
    // The second save holds the total of both visits, 2, and not just the 1 found since the last
    // save.
    QCOMPARE(f.row()->value("sovragiusti").toDouble(), 2.0);
}

void ConceptsScreenTest::exitSavesBeforeTheStoreCloses()
{
    Fixture f;
    f.click(f.overconcept(f.overconceptWhere(true)));
    // Has to listen before the click, or the signal would be missed.
    QSignalSpy ended(&f.app.navigator, &Navigator::programEnded);
    f.click(f.find<ButtonLabel>("Labesci"));
    QCOMPARE(ended.count(), 1);
    QVERIFY(!f.app.store.isOpen());
    // The store is closed by now, so the row is read with a query on the file. A value of 1 proves
    // that the save came before the closing.
    QCOMPARE(f.app.files.scalar("SELECT sovragiusti FROM concetti WHERE nome = 'VERDI LUCA'").toDouble(), 1.0);
}

void ConceptsScreenTest::archiveLinkSavesAndTestsIdentification_data()
{
    QTest::addColumn<bool>("identified");
    QTest::addColumn<QString>("opens");
    QTest::newRow("pupil identified") << true << "shown Risultati";
    QTest::newRow("nobody identified") << false << "shown FRMNOME";
}

void ConceptsScreenTest::archiveLinkSavesAndTestsIdentification()
{
    QFETCH(bool, identified);
    QFETCH(QString, opens);
    Fixture f;
    // Gives the exercise something worth saving, so in the row without a pupil the missing
    // identification is the reason why nothing is written.
    f.click(f.overconcept(f.overconceptWhere(true)));
    if (!identified)
        f.app.session.reset();
    // Starts from another value, so the comparison below proves that the click set it.
    f.app.state.requestedActivity = "archivio";
    f.click(f.find<ButtonLabel>("LabArchivio"));
    QVERIFY2(f.app.log.contains(opens), qPrintable(f.app.log.join(", ")));
    QCOMPARE(f.app.state.requestedActivity, QStringLiteral("concetti"));
    // Counts rows in the table instead of using row(), which needs a pupil in the session.
    QCOMPARE(f.app.rows("concetti"), identified ? 1 : 0);
}

void ConceptsScreenTest::helpShowsEightParagraphs()
{
    Fixture f;
    const int text = f.exercise().currentText();
    f.click(f.find<QPushButton>("cmdaiuto"));
    QCOMPARE(f.app.messages.size(), 1);
    const QStringList lines = f.app.messages.front().split('\n');
    QCOMPARE(lines.size(), 8);
    QVERIFY(lines[0].startsWith(".A.. "));
    // The indent of the third paragraph must survive up to the message box, so its five spaces are
    // part of the check.
    QVERIFY(lines[2].startsWith("     1.. "));
    // Reading the help must not draw a new text or count as an answer.
    QCOMPARE(f.exercise().currentText(), text);
    QCOMPARE(f.counter("Label23"), QStringLiteral("0"));
}

void ConceptsScreenTest::everythingFitsAtEveryDisplaySize()
{
    Fixture f;
    const auto& overconcepts = f.exercise().catalogue().overconcepts();
    for (int o = 0; o < int(overconcepts.size()); ++o) {
        // The longest texts and every concept list must fit: draw until this overconcept is right.
        for (int tries = 0; tries < 500 && !f.exercise().text().overconcepts.contains(overconcepts[o].name); ++tries)
            f.click(f.find<QPushButton>("Cmdnuovo"));
        // The overconcept must be right for its boxes to appear, and the box count below confirms
        // that its whole list is on screen before the layout is measured.
        f.click(f.overconcept(o));
        QCOMPARE(f.exercise().visibleBoxCount(), int(overconcepts[o].concepts.size()));
        for (const QSize& display : LayoutCheck::displays()) {
            const QStringList problems = LayoutCheck::problems(*f.screen, display);
            QVERIFY2(problems.isEmpty(), qPrintable(overconcepts[o].name + ": " + problems.join("; ")));
        }
    }
    // Every text of the catalogue fits the text window, not only the ones drawn.
    QLabel* window = f.find<QLabel>("Label1");
    for (const QSize& display : LayoutCheck::displays()) {
        // Called here to lay the screen out at this size; its findings were judged above. Without
        // it the label would keep the size of the previous display.
        LayoutCheck::problems(*f.screen, display);
        // The space left for text is smaller than the label: the margin comes off on all four
        // sides of the contents.
        const QRect room =
            window->contentsRect().adjusted(window->margin(), window->margin(), -window->margin(), -window->margin());
        for (int n = 1; n <= ConceptCatalogue::textCount; ++n) {
            const QString& text = f.exercise().catalogue().text(n).text;
            // Wraps the text at the width of the room and gives the height it needs, which may
            // exceed the height of the room. That is why the heights are compared.
            const QRect needed = window->fontMetrics().boundingRect(room, Qt::TextWordWrap, text);
            QVERIFY2(needed.height() <= room.height(), qPrintable(QStringLiteral("text %1").arg(n)));
        }
    }
}

// The text's control reads the text on show, the next one too; the help's control, beside its button, reads
// the help the box shows.
void ConceptsScreenTest::textAndHelpCanBeReadAloud()
{
    Fixture f;
    QLabel* text = f.find<QLabel>("Label1");
    auto* help = f.find<QPushButton>("cmdaiuto");
    for (const QSize& display : LayoutCheck::displays()) {
        // The screen is laid out before the controls are checked, because their place depends on
        // the display size.
        ReadAloudCheck::layOut(*f.screen, display);
        const QStringList found = ReadAloudCheck::problems(*f.screen, text) + ReadAloudCheck::problems(*f.screen, help);
        QVERIFY2(found.isEmpty(), qPrintable(found.join('\n')));
    }
    ReadAloudButton* readText = ReadAloudCheck::controlsOf(*f.screen, text).first();
    ReadAloudButton* readHelp = ReadAloudCheck::controlsOf(*f.screen, help).first();
    // Tab from the text, or from the help button, must lead straight to the control that reads it,
    // so the two are met together.
    QCOMPARE(ReadAloudCheck::nextTabStop(text), readText);
    QCOMPARE(ReadAloudCheck::nextTabStop(help), readHelp);
    QCOMPARE(readText->textToRead(), f.exercise().text().text);
    // A copy, since the exercise moves on to another text. The loop stops as soon as the wording
    // differs, not just the number.
    const QString first = f.exercise().text().text;
    for (int tries = 0; tries < 50 && f.exercise().text().text == first; ++tries)
        f.click(f.find<QPushButton>("Cmdnuovo"));
    QVERIFY(f.exercise().text().text != first);
    // The same control as before the draw must now give the new text, so what it reads can't be
    // fixed when it is created.
    QCOMPARE(readText->textToRead(), f.exercise().text().text);
    f.click(help);
    QCOMPARE(f.app.messages.size(), 1);
    QCOMPARE(readHelp->textToRead(), f.app.messages.front());
}

// Widgets need a full QApplication, which this macro sets up before running the tests.
QTEST_MAIN(ConceptsScreenTest)
#include "ConceptsScreenTest.moc"
