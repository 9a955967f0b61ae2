// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include "../exercises/tables/ExerciseScreenFixture.h"
#include "../print/PrintTexts.h"
#include "../speech/ReadAloudCheck.h"
#include "../ui/LayoutCheck.h"
#include "print/Graphemes.h"
#include "rewrite/RewriteScreen.h"
#include "ui/AnimatedCheckButton.h"
#include "ui/ButtonLabel.h"

using namespace ExerciseInput;

namespace {

// Opens the real screen inside the application fixture and gives the cases short ways to reach its
// widgets by object name, to type and paste as a pupil would, and to read the database.
struct Fixture {
    ExerciseScreenFixture app{{ScreenNames::schemes, ScreenNames::tables, ScreenNames::observation}};
    RewriteScreen* screen = nullptr;

    Fixture()
    {
        screen = app.open<RewriteScreen>(ScreenNames::rewrite);
        // Focus and key events depend on the window being active, so this wait comes before any
        // input.
        QVERIFY(QTest::qWaitForWindowActive(screen));
    }

    // Gives null when no child has that name and type. The helpers that read a label's text
    // dereference the result at once, so the object names used here must match the screen's.
    template <class W> W* find(const QString& name) const { return screen->findChild<W*>(name); }
    QPlainTextEdit* box(int n) const { return find<QPlainTextEdit>(QStringLiteral("Text%1").arg(n)); }
    AnimatedCheckButton* check(int n) const { return find<AnimatedCheckButton>(QStringLiteral("controlla%1").arg(n)); }
    QString counter(int n) const { return find<QLabel>(QStringLiteral("LabCaratteri%1").arg(n))->text(); }
    QListWidget* ideas() const { return find<QListWidget>(QStringLiteral("List1")); }
    QString shown(const char* name) const { return find<QLabel>(QLatin1String(name))->text(); }
    ButtonLabel* label(const char* name) const { return find<ButtonLabel>(QLatin1String(name)); }
    QVariant stored(const QString& field) const { return app.stored(QStringLiteral("rielabora"), field); }

    // Moves the cursor to the end first, so repeated calls append: 119 letters and then one more
    // make 120.
    void type(int n, const QString& text) const
    {
        box(n)->setFocus(Qt::TabFocusReason);
        box(n)->moveCursor(QTextCursor::End);
        QTest::keyClicks(box(n), text);
    }
    // Goes through the clipboard and Ctrl+V, so the text arrives as a single edit and may hold
    // accents and emoji. It lands at the current cursor, which is not moved first, and replaces
    // whatever the clipboard held.
    void paste(int n, const QString& text) const
    {
        QGuiApplication::clipboard()->setText(text);
        box(n)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(box(n), Qt::Key_V, Qt::ControlModifier);
    }
};

} // namespace

// Drives the rewriting screen through mouse, keyboard and clipboard, and compares what the pupil
// sees with what reaches the database. Each case builds its own Fixture, so no text or row carries
// over; only the home directory is shared. The main path runs from writing through submitting and
// marking to printing, and the others look at pasting past the limit, whose row is saved or
// printed, tab order and accessible names, leaving for another lab, and reading the prompts aloud.
class RewriteScreenTest final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void writeSubmitMarkAndPrint();
    void pastingStopsAt255_data();
    void pastingStopsAt255();
    void secondThemeKeepsTheFirstCount();
    void savesGoToThePupilAtWork();
    void everythingIsNamedAndReachable();
    void otherLabsOpenWithoutSubmitting();
    void everyPromptCanBeReadAloud();

private:
    // Lives as long as the test object and is removed with it, along with the PDFs saved inside.
    QTemporaryDir m_home;
};

void RewriteScreenTest::initTestCase()
{
    // No printer anywhere, and a home of the test's own for the saved printouts.
    qputenv("CUPS_SERVER", QFile::encodeName(m_home.filePath(QStringLiteral("no-cups.sock"))));
    qputenv("HOME", QFile::encodeName(m_home.path()));
    // On Linux Qt reads the location of the Documents folder from the configuration directory, so
    // moving HOME alone could still leave printouts going to a folder set there.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath(QStringLiteral(".config"))));
}

// Follows one pupil through the whole exercise, with each step relying on the state the previous
// one left: a refused text is completed, submitted, marked and then printed.
void RewriteScreenTest::writeSubmitMarkAndPrint()
{
    Fixture s;
    QCOMPARE(s.screen->windowTitle(), QStringLiteral("rielaborazione personale"));
    QVERIFY(!s.ideas()->isVisible());
    QCOMPARE(s.shown("LabIstruzioni"), RewriteExercise::writeInstruction);

    // Typed key by key, so plain letters only; accents and emoji arrive by pasting below.
    const QString text =
        PrintTexts::cut(QStringLiteral("Gli ominidi camminavano eretti e il cranio cresceva; con le mani "
                                       "libere fabbricavano strumenti di pietra. "),
                        120);
    // One letter short of the minimum, so the check must refuse it, say why and leave the text in
    // the box.
    s.type(1, text.left(119));
    QCOMPARE(s.counter(1), QStringLiteral("119"));
    QTest::mouseClick(s.check(1), Qt::LeftButton);
    QCOMPARE(s.app.messages, QStringList{QStringLiteral("Il testo è troppo breve")});
    QVERIFY(s.stored(QStringLiteral("velandoria1")).isNull());
    QCOMPARE(s.box(1)->toPlainText(), text.left(119));

    // The 120th letter is added to the text the refusal left in place.
    s.type(1, text.mid(119));
    QCOMPARE(s.counter(1), QStringLiteral("120"));
    // The check answers the keyboard as well.
    s.check(1)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(s.check(1), Qt::Key_Space);
    QCOMPARE(s.stored(QStringLiteral("velandoria1")).toString(), text);
    QCOMPARE(s.stored(QStringLiteral("velandoria1 su")).toInt(), 5);
    QVERIFY(!s.stored(QStringLiteral("data velandoria")).toString().isEmpty());
    QCOMPARE(s.box(1)->toPlainText(), QString());
    QCOMPARE(s.counter(1), QStringLiteral("0"));
    QVERIFY(s.ideas()->isVisible());
    QCOMPARE(s.ideas()->count(), 5);
    QCOMPARE(s.ideas()->item(0)->text(), QStringLiteral("E' aumentata la capacità cranica."));
    QCOMPARE(s.shown("LabIstruzioni"), RewriteExercise::markInstruction);

    // A click toggles its row, so the second click on row 2 takes it out again: rows 0 and 4
    // remain, and the count is 2.
    for (int row : {0, 2, 4, 2})
        clickRow(s.ideas(), row);
    QCOMPARE(s.shown("LabideeSI"), QStringLiteral("2"));
    QCOMPARE(s.stored(QStringLiteral("velandoria1 indovinati")).toDouble(), 2.0);
    QCOMPARE(s.shown("LabIstruzioni"), RewriteExercise::rewriteInstruction);

    // With no printer the page is saved, and the pupil told where.
    s.app.messages.clear();
    QTest::mouseClick(s.label("LabStampa"), Qt::LeftButton);
    QCOMPARE(s.app.messages.size(), 1);
    const QString folder = m_home.filePath(QStringLiteral("Documents"));
    // The pattern leaves the end of the name open and fixes only the title and the pupil.
    const QStringList saved = QDir(folder).entryList({QStringLiteral("Rielaborazione ROSSI ANNA *.pdf")});
    QCOMPARE(saved.size(), 1);
    QVERIFY2(s.app.messages.constFirst().contains(QDir(folder).filePath(saved.constFirst())),
             qPrintable(s.app.messages.constFirst()));
}

// The length column is what the box must hold at the end, in visible characters. In the second row
// only 55 of the 100 pasted fit after the first 200.
void RewriteScreenTest::pastingStopsAt255_data()
{
    QTest::addColumn<QString>("already");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<int>("length");
    QTest::newRow("300 into an empty box") << QString() << PrintTexts::withEmoji(300) << 255;
    QTest::newRow("100 after 200") << PrintTexts::composition(200) << PrintTexts::withEmoji(100) << 255;
    // 200 emoji are 400 code units, so a limit counted in units would cut them, while 200
    // characters fit whole.
    QTest::newRow("emoji count one each") << QString() << QString(QStringLiteral("😀")).repeated(200) << 200;
}

void RewriteScreenTest::pastingStopsAt255()
{
    QFETCH(QString, already);
    QFETCH(QString, pasted);
    QFETCH(int, length);
    Fixture s;
    if (!already.isEmpty())
        s.paste(2, already);
    s.paste(2, pasted);
    QCOMPARE(Graphemes::count(s.box(2)->toPlainText()), length);
    QCOMPARE(s.counter(2), QString::number(length));
    // The expected text is the start of both pastes joined, which relies on the first paste
    // leaving the cursor at its end.
    QCOMPARE(s.box(2)->toPlainText(), Graphemes::left(already + pasted, length));
    // Once the box is full, typed letters must be refused as well, with neither the counter nor
    // the text changing.
    if (length == 255) {
        QTest::keyClicks(s.box(2), QStringLiteral("xyz"));
        QCOMPARE(s.counter(2), QStringLiteral("255"));
        QCOMPARE(s.box(2)->toPlainText(), Graphemes::left(already + pasted, 255));
    }
}

void RewriteScreenTest::secondThemeKeepsTheFirstCount()
{
    Fixture s;
    s.paste(1, PrintTexts::composition(150));
    QTest::mouseClick(s.check(1), Qt::LeftButton);
    // Three different rows, each clicked once, give theme 1 a count of 3.
    for (int row : {0, 1, 3})
        clickRow(s.ideas(), row);
    s.paste(2, PrintTexts::withEmoji(160));
    QTest::mouseClick(s.check(2), Qt::LeftButton);
    QCOMPARE(s.stored(QStringLiteral("velandoria1 indovinati")).toDouble(), 3.0);
    QVERIFY(s.stored(QStringLiteral("velandoria2 indovinati")).isNull());
    QCOMPARE(s.shown("LabideeSI"), QStringLiteral("3"));
    // The new list comes up with nothing selected, although the counter still shows the 3 of theme
    // 1.
    QCOMPARE(s.ideas()->selectedItems().size(), 0);
    QCOMPARE(s.ideas()->item(0)->text(),
             QStringLiteral("Ha prodotto strumenti sempre più differenziati in base alle funzioni."));
    // This first click in the new list moves the counter from 3 to 1 and writes to theme 2's
    // column.
    clickRow(s.ideas(), 4);
    QCOMPARE(s.stored(QStringLiteral("velandoria2 indovinati")).toDouble(), 1.0);
    QCOMPARE(s.shown("LabideeSI"), QStringLiteral("1"));
}

void RewriteScreenTest::savesGoToThePupilAtWork()
{
    Fixture s;
    // The archive's search shows another pupil: the composition is still the pupil at work's.
    s.app.session.showPupil(QStringLiteral("VERDI LUCA"));
    s.paste(3, PrintTexts::composition(130));
    QTest::mouseClick(s.check(3), Qt::LeftButton);
    QCOMPARE(s.stored(QStringLiteral("velandoria3")).toString(), PrintTexts::composition(130));
    // A single row shows that the save created none for the pupil shown by the archive.
    QCOMPARE(s.app.files.scalar(QStringLiteral("SELECT count(*) FROM rielabora")).toInt(), 1);
    // Printing looks up the pupil the archive shows, who has no row.
    QTest::mouseClick(s.label("LabStampa"), Qt::LeftButton);
    QCOMPARE(s.app.messages, QStringList{QStringLiteral("Nome non trovato in 'RIELABORA'")});
}

void RewriteScreenTest::everythingIsNamedAndReachable()
{
    Fixture s;
    // Submitting first brings up the ideas list; only visible controls are checked below, so
    // without this step it would be passed over.
    s.paste(1, PrintTexts::composition(150));
    QTest::mouseClick(s.check(1), Qt::LeftButton);

    QSet<QWidget*> reached;
    QWidget* first = s.box(1);
    first->setFocus(Qt::TabFocusReason);
    QWidget* w = first;
    // Follows the focus chain as the Tab key would, from the first box until it comes round again.
    // The bound of 60 stops the walk if the chain never returns to its start.
    for (int i = 0; i < 60; ++i) {
        reached.insert(w);
        w = w->nextInFocusChain();
        // Hidden widgets and those that do not accept Tab are skipped. The loop ends at the latest
        // on the first box, which is visible and takes Tab focus.
        while (w && (!w->isVisible() || !(w->focusPolicy() & Qt::TabFocus)))
            w = w->nextInFocusChain();
        if (!w || w == first)
            break;
    }
    QStringList unreachable;
    QStringList unnamed;
    const QList<QWidget*> widgets = s.screen->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        // Plain labels count only when they have an object name, so unnamed decorative ones are
        // not required to be reachable.
        const bool control = qobject_cast<QPlainTextEdit*>(widget) || qobject_cast<AnimatedCheckButton*>(widget) ||
                             qobject_cast<QListWidget*>(widget) || qobject_cast<ButtonLabel*>(widget) ||
                             (qobject_cast<QLabel*>(widget) && !widget->objectName().isEmpty());
        if (!control || !widget->isVisible())
            continue;
        if (!reached.contains(widget))
            unreachable << widget->objectName() + QLatin1Char(' ') + widget->metaObject()->className();
        if (widget->accessibleName().isEmpty())
            unnamed << widget->objectName();
    }
    QCOMPARE(unreachable, QStringList());
    QCOMPARE(unnamed, QStringList());
    QCOMPARE(s.find<QLabel>(QStringLiteral("LabCaratteri2"))->accessibleName(),
             QStringLiteral("Caratteri del componimento 2"));
    // Each idea in the list must also carry a description for assistive technology, besides its
    // visible text.
    for (int i = 0; i < s.ideas()->count(); ++i)
        QVERIFY(!s.ideas()->item(i)->data(Qt::AccessibleDescriptionRole).toString().isEmpty());
}

void RewriteScreenTest::otherLabsOpenWithoutSubmitting()
{
    Fixture s;
    // Long enough to be submitted, so an empty column at the end means that leaving the screen did
    // not submit it.
    s.paste(1, PrintTexts::composition(150));
    const QList<ButtonLabel*> labels = s.screen->findChildren<ButtonLabel*>();
    ButtonLabel* observe = nullptr;
    // The button is found by its caption, and the check after the loop stops the test before a
    // null pointer could be clicked.
    for (ButtonLabel* label : labels)
        if (label->caption() == QStringLiteral("Osservare"))
            observe = label;
    QVERIFY(observe);
    QTest::mouseClick(observe, Qt::LeftButton);
    QCOMPARE(s.app.log, QStringList{QStringLiteral("shown FOsserva")});
    QVERIFY(s.stored(QStringLiteral("velandoria1")).isNull());
}

QTEST_MAIN(RewriteScreenTest)
#include "RewriteScreenTest.moc"

// Beside each of the three prompts, which still fit their narrower labels, at every display size.
void RewriteScreenTest::everyPromptCanBeReadAloud()
{
    Fixture s;
    for (const QSize& display : LayoutCheck::displays()) {
        // Keeps only the layout problems that mention a prompt label; those of other widgets do
        // not count in this case.
        QStringList found = LayoutCheck::problems(*s.screen, display).filter(QStringLiteral("LabTema"));
        for (int n = 1; n <= RewriteExercise::themeCount; ++n) {
            auto* prompt = s.find<QLabel>(QStringLiteral("LabTema%1").arg(n));
            QVERIFY(!prompt->text().isEmpty());
            // Read-aloud problems join the layout ones, so a failure lists everything found at
            // that display size in one message.
            found << ReadAloudCheck::problems(*s.screen, prompt);
        }
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }
}
