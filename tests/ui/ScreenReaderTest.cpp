// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QtTest>

#include "ProgramStates.h"
#include "exercises/observation/ObservationContent.h"

using ProgramStates::ProgramAtSize;

// What a screen reader finds on the real screens: roles, names, values and texts it can read.
class ScreenReaderTest final : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs a slot named like another plus "_data" first, and then runs the other once for
    // each row it added. The two names must stay in step, or the test finds no data to fetch.
    void controlsSayWhatTheyAre_data();
    void controlsSayWhatTheyAre();
    void passagesAndCountersCanBeRead_data();
    void passagesAndCountersCanBeRead();
    void readAloudControlsNameTheirStatement();
    void topicDropDownKeepsItsName();
    void pictureIsDescribedWithoutTheAnswers();
};

namespace {

// Looks through the screen's descendants by object name and gives null when none matches, so a
// renamed widget shows up as a null interface. The interface belongs to Qt's accessibility cache:
// callers must not delete it.
QAccessibleInterface* accessibleOf(Screen* screen, const QString& name)
{
    QWidget* widget = screen->findChild<QWidget*>(name);
    return widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
}

} // namespace

void ScreenReaderTest::controlsSayWhatTheyAre_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("object");
    // The role travels as an int, which is why the test casts the interface's own role before
    // comparing.
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::newRow("V is one of a pair") << "questionnaire"
                                        << "Check1_0" << int(QAccessible::RadioButton) << "Vero: ";
    QTest::newRow("F is the other") << "questionnaire"
                                    << "Check2_9" << int(QAccessible::RadioButton) << "Falso: ";
    QTest::newRow("next slide before an era")
        << "timeline"
        << "Labsuccessiva" << int(QAccessible::Button) << "Diapositiva successiva";
    QTest::newRow("previous slide before an era")
        << "timeline"
        << "Labprecedente" << int(QAccessible::Button) << "Diapositiva precedente";
    QTest::newRow("scheme text to carry") << "schemes"
                                          << "Label1_0" << int(QAccessible::Button) << "";
    QTest::newRow("scheme arrow to carry") << "schemes"
                                           << "Image2_0" << int(QAccessible::Button) << "";
    QTest::newRow("observation picture") << "observation"
                                         << "Image1" << int(QAccessible::Graphic) << "";
    QTest::newRow("slide text") << "timeline"
                                << "Text1" << int(QAccessible::EditableText) << "Testo della diapositiva";
}

void ScreenReaderTest::controlsSayWhatTheyAre()
{
    QFETCH(QString, state);
    QFETCH(QString, object);
    QFETCH(int, role);
    QFETCH(QString, name);
    // The body runs once per row, so each row builds its own program and reaches its state from
    // the start.
    ProgramAtSize p(QSize(1024, 768));
    Screen* screen = ProgramStates::reach(p, state);
    QAccessibleInterface* a = accessibleOf(screen, object);
    QVERIFY(a);
    QCOMPARE(int(a->role()), role);
    QVERIFY2(!a->text(QAccessible::Name).isEmpty(), "no name");
    // Only the beginning has to match: "Vero: " leaves free whatever follows the colon. A failure
    // prints the name that was found.
    QVERIFY2(a->text(QAccessible::Name).startsWith(name), qPrintable(a->text(QAccessible::Name)));
    // Of the rows above, Label1_0 and Image2_0 come in here. The underscore belongs to the test:
    // Image1, the observation picture, has none and stays out.
    if (object.startsWith("Label1_") || object.startsWith("Image2_")) {
        QVERIFY2(a->text(QAccessible::Description).startsWith("Invio lo prende"), "it does not say what Enter does");
        QVERIFY(a->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    }
    // Pressing through the accessibility action must do what a click does. The button has to be
    // unchecked beforehand, or the last check would prove nothing; state() returns a copy, so it
    // is asked again after the press.
    if (role == QAccessible::RadioButton) {
        QVERIFY(a->state().checkable);
        QVERIFY(!a->state().checked);
        a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(a->state().checked);
    }
}

void ScreenReaderTest::passagesAndCountersCanBeRead_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("object");
    // Chooses the branch of the test: true for a counter, read through the value interface, and
    // false for a passage, read through the text interface.
    QTest::addColumn<bool>("isValue");
    QTest::newRow("concept passage") << "concepts"
                                     << "Label1" << false;
    QTest::newRow("concept answers right") << "concepts"
                                           << "Label23" << true;
    QTest::newRow("overconcepts found in all") << "concepts"
                                               << "Label15" << true;
    QTest::newRow("characters of composition 1") << "rewrite"
                                                 << "LabCaratteri1" << true;
    QTest::newRow("central ideas found") << "rewrite"
                                         << "LabideeSI" << true;
    QTest::newRow("central ideas to find") << "rewrite"
                                           << "LabideeNO" << true;
}

void ScreenReaderTest::passagesAndCountersCanBeRead()
{
    QFETCH(QString, state);
    QFETCH(QString, object);
    QFETCH(bool, isValue);
    ProgramAtSize p(QSize(1024, 768));
    Screen* screen = ProgramStates::reach(p, state);
    // Fetched as a QLabel rather than through accessibleOf, because the label's own text is what
    // the interface's answers are compared with.
    auto* label = screen->findChild<QLabel*>(object);
    QVERIFY(label);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(label);
    QVERIFY(a);
    QVERIFY2(!a->text(QAccessible::Name).isEmpty(), "no name");
    if (isValue) {
        QAccessibleValueInterface* value = a->valueInterface();
        QVERIFY2(value, "no value");
        // toInt gives 0 for text that is not a number, so a value of 0 would agree with a label
        // holding a word. The comparison of the strings on the next line closes that gap.
        QCOMPARE(value->currentValue().toInt(), label->text().toInt());
        QCOMPARE(a->text(QAccessible::Value), label->text());
    } else {
        QAccessibleTextInterface* text = a->textInterface();
        QVERIFY2(text, "no text");
        // With an empty label the two comparisons below would hold trivially, 0 characters against
        // 0.
        QVERIFY(!label->text().isEmpty());
        QCOMPARE(text->characterCount(), int(label->text().size()));
        // The end offset is exclusive, so 0 to characterCount() is the whole passage.
        QCOMPARE(text->text(0, text->characterCount()), label->text());
        int start = 0;
        int end = 0;
        // The first word, without the punctuation that may follow it (the passage is drawn at random).
        const QString firstWord = label->text().section(' ', 0, 0);
        // firstWord runs to the first space and may be "Casa," where the interface gives "Casa",
        // hence startsWith. Every string starts with an empty one, so end > 0 is needed to show
        // that a word was really found.
        QVERIFY2(firstWord.startsWith(text->textAtOffset(0, QAccessible::WordBoundary, &start, &end)) && end > 0,
                 qPrintable(firstWord));
    }
}

void ScreenReaderTest::readAloudControlsNameTheirStatement()
{
    ProgramAtSize p(QSize(1024, 768));
    Screen* screen = ProgramStates::reach(p, QStringLiteral("questionnaire"));
    QStringList names;
    // The controls share one object name, so they are told apart by their place in the reading
    // order. Comparing whole lists then checks number, order and wording together: a missing,
    // extra or swapped control fails.
    for (QWidget* w : screen->readingOrder())
        if (w->objectName() == QLatin1String("LeggiAdAltaVoce"))
            names << QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
    QStringList expected;
    for (int i = 1; i <= 10; ++i)
        expected << QStringLiteral("Leggi ad alta voce: affermazione %1").arg(i);
    QCOMPARE(names, expected);
}

void ScreenReaderTest::topicDropDownKeepsItsName()
{
    ProgramAtSize p(QSize(1024, 768));
    Screen* screen = ProgramStates::reach(p, QStringLiteral("questionnaire"));
    auto* topics = screen->findChild<QComboBox*>(QStringLiteral("Combo1"));
    QVERIFY(topics);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(topics);
    QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Scegli un altro questionario"));
    topics->setCurrentIndex(3);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the signal is sent by hand. The name must stay the same afterwards while the value follows
    // the item chosen.
    emit topics->activated(3);
    QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Scegli un altro questionario"));
    QCOMPARE(a->text(QAccessible::Value), topics->itemText(3));
    QCOMPARE(a->role(), QAccessible::ComboBox);
}

void ScreenReaderTest::pictureIsDescribedWithoutTheAnswers()
{
    for (const ObservationDefinition& exercise : ObservationContent::exercises()) {
        QVERIFY2(exercise.description.size() > 100, qPrintable(exercise.key));
        // The last character is dropped before searching, so a statement ending in a full stop is
        // also found in the middle of a sentence; case is ignored too. chopped(1) needs at least
        // one character, so a statement's text must not be empty.
        for (const ObservationStatement& statement : exercise.statements)
            QVERIFY2(!exercise.description.contains(statement.text.chopped(1), Qt::CaseInsensitive),
                     qPrintable(statement.text));
    }
    ProgramAtSize p(QSize(1024, 768));
    Screen* screen = ProgramStates::reach(p, QStringLiteral("observation"));
    QAccessibleInterface* a = accessibleOf(screen, QStringLiteral("Image1"));
    // Expects the "observation" state to show the first exercise of the list. Changing the order
    // of the exercises, or the one that state opens, breaks this line.
    QCOMPARE(a->text(QAccessible::Description), ObservationContent::exercises().front().description);
}

QTEST_MAIN(ScreenReaderTest)
#include "ScreenReaderTest.moc"
