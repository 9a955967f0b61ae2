// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QComboBox>
#include <QtTest>

#include "../../app/AppFixture.h"
#include "../../ui/LayoutCheck.h"
#include "exercises/schemes/SchemeScreen.h"
#include "exercises/schemes/SchemeWidgets.h"

namespace {

// Both the identification and the SQL in stored() use this name, so saved rows are found only
// while the two agree. It goes into the query between single quotes, so it must hold no
// apostrophe.
const QString pupil = QStringLiteral("ROSSI ANNA");

// The screen over a real results database, opened by the navigator as the program opens it, for a pupil
// already identified.
struct SchemeFixture {
    AppFixture app;
    SchemeScreen* screen = nullptr;

    SchemeFixture()
    {
        app.session.identify(pupil, std::nullopt);
        app.navigator.registerScreen("FMenù", [this] { return new FakeScreen("FMenù", &app.log, &app.session); });
        app.navigator.registerScreen("Fschema", [this] { return new SchemeScreen(app.context); });
        // The cast gives null if the navigator hands back another kind of screen, and every helper
        // below goes through this pointer.
        screen = qobject_cast<SchemeScreen*>(app.navigator.showScreen("Fschema"));
    }

    // Looks the widget up by object name and type together, so a widget of the right name but
    // another class is a miss as well. The warning puts the missing name in the test output before
    // the caller uses the null result.
    template <class W = QWidget> W* child(const QString& name) const
    {
        W* w = screen->findChild<W*>(name);
        if (!w)
            qWarning("no widget %s", qPrintable(name));
        return w;
    }
    QWidget* textTile(int i) const { return child(QStringLiteral("Label1_%1").arg(i)); }
    QWidget* arrowTile(int i) const { return child(QStringLiteral("Image2_%1").arg(i)); }
    QLabel* box(int i) const { return child<QLabel>(QStringLiteral("Text1_%1").arg(i)); }
    SchemeWidgets::DiagramSlot* slot(int i) const
    {
        return child<SchemeWidgets::DiagramSlot>(QStringLiteral("Image1_%1").arg(i));
    }
    // Reads the two labels the pupil sees, right answers first: two right and one wrong give
    // "2/1".
    QString counters() const
    {
        return child<QLabel>("Labgiuste")->text() + "/" + child<QLabel>("Labsbagliate")->text();
    }

    // Input sent to the window handle passes through Qt's own routing to the widget under the
    // pointer or in focus, as real input does.
    QWindow* window() const { return screen->window()->windowHandle(); }
    // Points are given in the window, as the pointer reaches them.
    QPoint centreOf(const QWidget* w) const { return w->mapTo(w->window(), w->rect().center()); }

    // Presses on the item, moves the pointer over the window in steps, and lets go at the point.
    void drag(const QWidget* item, const QPoint& to) const
    {
        const QPoint from = centreOf(item);
        // The press picks the item, and the moves after it make this a drag. A plain click on a
        // tile must do nothing, which mouseDragsAreJudgedAndSavedBeforeTheMenu checks.
        QTest::mousePress(window(), Qt::LeftButton, {}, from);
        // Multiplying before dividing makes the last step land exactly on the target: for a
        // distance of (80, 40) the first move is (10, 5) away and the eighth (80, 40).
        for (int step = 1; step <= 8; ++step)
            QTest::mouseMove(window(), from + (to - from) * step / 8);
        QTest::mouseRelease(window(), Qt::LeftButton, {}, to);
    }
    void drag(const QWidget* item, const QWidget* target) const { drag(item, centreOf(target)); }

    // The key goes to whatever holds the focus. That matters during a carry, when the focus leaves
    // the tile for the targets.
    void key(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QTest::keyClick(window(), Qt::Key(k), modifiers);
    }
    void click(const QString& label) const { QTest::mouseClick(child(label), Qt::LeftButton); }

    // The field name stands in double quotes because some columns have a space in their name, such
    // as "giusti velandoria1".
    QVariant stored(const QString& field) const
    {
        return app.files.scalar(QStringLiteral("SELECT \"%1\" FROM schemi WHERE nome = '%2'").arg(field, pupil));
    }
    // Gives right answers, wrong answers and the date for one scheme, for example {"2", "2",
    // "dated"}. Schemes count from 1 here, as in the column names, while the drop-down counts from
    // 0.
    QStringList storedScheme(int scheme) const
    {
        QStringList values;
        for (const char* f : {"giusti velandoria%1", "errori velandoria%1"})
            values << stored(QString::fromLatin1(f).arg(scheme)).toString();
        // The date itself changes with the day of the run, so only its presence is compared.
        values << (stored(QStringLiteral("datavelandoria%1").arg(scheme)).isNull() ? "no date" : "dated");
        return values;
    }
};

// Null and empty strings compare equal in Qt, so a null column matches the first two entries. A
// stored zero would read "0" and not match, which separates "never saved" from "saved with no
// answers".
const QStringList nothingStored{QString(), QString(), QStringLiteral("no date")};

} // namespace

// The class holds no state: each test builds its own SchemeFixture, so no screen or counter
// carries over from one test, or one data row, to the next.
class SchemeScreenTest final : public QObject {
    Q_OBJECT

private slots:
    void opensOnTheFirstSchemeWithNothingStored();
    void mouseDragsAreJudgedAndSavedBeforeTheMenu();
    void keyboardDropsAreJudgedAndSavedBeforeTheArchive();
    void keyboardTargetsSayWhereTheyAre();
    // Qt Test pairs this with the slot of the same name without _data and runs that slot once for
    // each row, so the two must be renamed together.
    void aClickPutsTheCarryBack_data();
    void aClickPutsTheCarryBack();
    void leavingSaves_data();
    void leavingSaves();
    void changingSchemeSavesAndClears();
    void everyTextFitsEveryBox_data();
    void everyTextFitsEveryBox();
    void labelsTurnRedAndBack_data();
    void labelsTurnRedAndBack();
};

void SchemeScreenTest::aClickPutsTheCarryBack_data()
{
    QTest::addColumn<QString>("clicked");
    // A keyboard carry starts at box 0, so the copy hangs there when the click comes.
    QTest::newRow("on the box it hangs over") << "Text1_0";
    QTest::newRow("on another box") << "Text1_3";
    QTest::newRow("on the screen's background") << "";
}

// A keyboard carry ends with a click, wherever it falls: the next Enter drops nothing. The copy that
// hangs beside its target while it is carried is as large as its tile, so its words stay readable.
void SchemeScreenTest::aClickPutsTheCarryBack()
{
    QFETCH(QString, clicked);
    SchemeFixture f;
    // The texts are kept from before the carry because a box can be filled from the start, so
    // empty is not the right thing to expect.
    QStringList before;
    for (int b = 0; b < 6; ++b)
        before << f.box(b)->text();
    f.textTile(4)->setFocus(Qt::TabFocusReason);
    f.key(Qt::Key_Return);
    // The pointer is used again after the click, so the copy has to be hidden at the end of a
    // carry, not deleted.
    QWidget* copy = f.child("dragPicture");
    QVERIFY(copy->isVisible());
    QCOMPARE(copy->size(), f.textTile(4)->size());
    // With no widget named, the click goes to the lower left edge of the screen: for a height of
    // 600, the point (1, 598).
    const QPoint at = clicked.isEmpty() ? f.screen->mapTo(f.screen->window(), QPoint(1, f.screen->height() - 2))
                                        : f.centreOf(f.child(clicked));
    QTest::mouseClick(f.window(), Qt::LeftButton, {}, at);
    QVERIFY(!copy->isVisible());
    // Enter now only picks the item up again.
    f.key(Qt::Key_Return);
    for (int b = 0; b < 6; ++b)
        QCOMPARE(f.box(b)->text(), before.at(b));
    // The texts alone could miss a drop on box 0, which shows a text from the start. A judged drop
    // would also move a counter.
    QCOMPARE(f.counters(), QStringLiteral("0/0"));
}

void SchemeScreenTest::opensOnTheFirstSchemeWithNothingStored()
{
    SchemeFixture f;
    // Identification made the row; this pupil was identified without it, and the screen itself makes none.
    QCOMPARE(f.app.rows("schemi"), 0);
    QCOMPARE(f.storedScheme(1), nothingStored);
    QCOMPARE(f.counters(), QStringLiteral("0/0"));
    // Scheme 1 opens with box 0 filled in. In scheme 2 it is box 1 that is given and box 0 that is
    // empty, as changingSchemeSavesAndClears checks.
    QCOMPARE(f.box(0)->text(), QStringLiteral("Per motivi ignoti, il clima sta diventando molto più freddo."));
}

void SchemeScreenTest::mouseDragsAreJudgedAndSavedBeforeTheMenu()
{
    SchemeFixture f;
    // The drags go through the native window, so it has to be on the display before the first
    // press.
    QVERIFY(QTest::qWaitForWindowExposed(f.window()));

    // A right text stays in the box as its new content, and a right arrow likewise leaves its
    // picture in the slot.
    f.drag(f.textTile(1), f.box(1));
    QCOMPARE(f.box(1)->text(), QStringLiteral("L'ambiente si modifica: cambia la vegetazione."));
    f.drag(f.arrowTile(1), f.slot(0));
    QCOMPARE(f.slot(0)->picturePath(), QStringLiteral("PerVeland/layout/freccia-giu.jpg"));
    // A wrong arrow is replaced by the error picture, as a wrong text is by the error words, so
    // the pupil's choice does not stay in view.
    f.drag(f.arrowTile(0), f.slot(1));
    QCOMPARE(f.slot(1)->picturePath(), QStringLiteral("PerVeland/errore.jpg"));
    f.drag(f.textTile(0), f.box(2));
    QCOMPARE(f.box(2)->text(), QStringLiteral("HAI SBAGLIATO!"));
    // Two right (text 1 on box 1, arrow 1 in slot 0) and two wrong (arrow 0 in slot 1, text 0 on
    // box 2).
    QCOMPARE(f.counters(), QStringLiteral("2/2"));

    // Wrong kinds are answered and change nothing; a drop beside the diagram, or a click, does nothing.
    f.drag(f.textTile(3), f.slot(2));
    f.drag(f.arrowTile(1), f.box(3));
    // The order follows the drags: the text on a slot is answered first, then the arrow on a box.
    QCOMPARE(f.app.messages, QStringList({"Qui può andare solo una freccia", "Qui può andare solo un testo"}));
    // The point is 4 pixels in from the diagram's top right corner, and it has to stay clear of
    // every box and slot for this check to mean anything.
    f.drag(f.textTile(3), f.child("diagram")->mapTo(f.screen->window(), QPoint(f.child("diagram")->width() - 4, 4)));
    QTest::mouseClick(f.window(), Qt::LeftButton, {}, f.centreOf(f.textTile(3)));
    // Still 2/2 after four more gestures: a drop of the wrong kind is refused, not counted as a
    // wrong answer.
    QCOMPARE(f.counters(), QStringLiteral("2/2"));
    QVERIFY(f.slot(2)->picturePath().isEmpty());
    QVERIFY(f.box(3)->text().isEmpty());
    QVERIFY(!f.child("dragPicture")->isVisible());

    // Judged drops live only on the screen until the pupil leaves it, so the database still has
    // nothing here.
    QCOMPARE(f.storedScheme(1), nothingStored);
    f.click("Labmenù");
    // The pupil had no row in the table before this, so the save has to create it as well as fill
    // it.
    QCOMPARE(f.storedScheme(1), QStringList({"2", "2", "dated"}));
    QCOMPARE(f.storedScheme(2), nothingStored);
    QVERIFY(f.app.log.contains("shown FMenù"));
}

void SchemeScreenTest::keyboardDropsAreJudgedAndSavedBeforeTheArchive()
{
    SchemeFixture f;
    // The focus checks need an active window, since QApplication::focusWidget() is null without
    // one. Being exposed is not enough.
    QVERIFY(QTest::qWaitForWindowActive(f.window()));

    // Box 0 is the first target.
    f.textTile(4)->setFocus(Qt::TabFocusReason);
    f.key(Qt::Key_Return);
    // The first Enter picks the item up and moves the focus to a target. The second drops it and
    // gives the focus back to the tile, ready for another carry.
    QCOMPARE(QApplication::focusWidget(), f.box(0));
    f.key(Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), f.textTile(4));

    // Tab goes on to the slot below it.
    f.arrowTile(1)->setFocus(Qt::TabFocusReason);
    f.key(Qt::Key_Space);
    // An arrow also starts at box 0, which cannot take it, so one Tab is needed to reach the first
    // slot.
    f.key(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f.slot(0));
    // Key_Enter is the key on the number pad, a different code from Key_Return, so it is tried
    // separately.
    f.key(Qt::Key_Enter);
    QCOMPARE(f.slot(0)->picturePath(), QStringLiteral("PerVeland/layout/freccia-giu.jpg"));

    // Escape puts the item back, nothing is judged.
    f.textTile(2)->setFocus(Qt::TabFocusReason);
    f.key(Qt::Key_Return);
    // The carry is moved off its first target so that Escape is tried from the middle of the walk.
    f.key(Qt::Key_Down);
    f.key(Qt::Key_Escape);
    QCOMPARE(QApplication::focusWidget(), f.textTile(2));
    QVERIFY(!f.child("dragPicture")->isVisible());

    // Backwards from the first target to the last box, with a wrong text.
    f.key(Qt::Key_Return);
    // The walk wraps: the first step back from box 0 reaches box 5, the second slot 3. The hidden
    // slot 4 is not among the targets in this scheme.
    f.key(Qt::Key_Tab, Qt::ShiftModifier);
    f.key(Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), f.slot(3));
    f.key(Qt::Key_Return);
    QCOMPARE(f.app.messages, QStringList({"Qui può andare solo una freccia"}));
    // The refused drop ended the carry, so Space picks the text up again and the walk restarts at
    // box 0. One step back then reaches box 5. Were the carry still open, Space would only be
    // refused a second time at slot 3.
    f.key(Qt::Key_Space);
    f.key(Qt::Key_Tab, Qt::ShiftModifier);
    f.key(Qt::Key_Return);
    QCOMPARE(f.box(5)->text(), QStringLiteral("L'ambiente freddo viene popolato dai discendenti della gazzella "
                                              "geneticamente diversa."));
    // Text 4 on box 0, arrow 1 in slot 0 and text 2 on box 5 are the three right ones. The carry
    // put back and the refused drop count for nothing.
    QCOMPARE(f.counters(), QStringLiteral("3/0"));

    f.click("LabArchivio");
    QCOMPARE(f.storedScheme(1), QStringList({"3", "0", "dated"}));
    QVERIFY(f.app.log.contains("shown Risultati"));
}

void SchemeScreenTest::keyboardTargetsSayWhereTheyAre()
{
    SchemeFixture f;
    QVERIFY(QTest::qWaitForWindowActive(f.window()));
    // An arrow tile has no words of its own, so its name describes the arrow, while a text tile is
    // named by its text.
    QCOMPARE(f.arrowTile(5)->accessibleName(), QStringLiteral("Freccia in basso a destra"));
    QCOMPARE(f.textTile(1)->accessibleName(), QStringLiteral("L'ambiente si modifica: cambia la vegetazione."));

    f.arrowTile(1)->setFocus(Qt::TabFocusReason);
    f.key(Qt::Key_Return);
    // The accessible name tells where a target is and the description what it holds, so a pupil
    // who cannot see the diagram gets both at each stop.
    QStringList heard;
    for (int i = 0; i < 3; ++i) {
        heard << QApplication::focusWidget()->accessibleName() + ": " +
                     QApplication::focusWidget()->accessibleDescription();
        f.key(Qt::Key_Tab);
    }
    QCOMPARE(heard, QStringList({"Primo riquadro della colonna di sinistra: Per motivi ignoti, il clima sta "
                                 "diventando molto più freddo.",
                                 "Casella della freccia dal primo riquadro della colonna di sinistra al secondo "
                                 "riquadro della colonna di sinistra: vuota",
                                 "Secondo riquadro della colonna di sinistra: vuoto"}));
    // The loop ends with a third Tab, one stop past the last target heard. Two steps up therefore
    // pass box 1 and end on slot 0.
    f.key(Qt::Key_Up);
    f.key(Qt::Key_Up);
    f.key(Qt::Key_Return);
    // The description follows the content: it said "vuota" before the drop and now names the
    // arrow's direction.
    QCOMPARE(f.slot(0)->accessibleDescription(), QStringLiteral("Freccia verso il basso"));
}

void SchemeScreenTest::leavingSaves_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("drops");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("shown");
    // Leaving without a judged drop must write nothing at all, neither zeros nor a date.
    QTest::newRow("menu without a drop") << "Labmenù" << false << nothingStored << "shown FMenù";
    QTest::newRow("archive without a drop") << "LabArchivio" << false << nothingStored << "shown Risultati";
    // Leaving the program shows no other screen, so this row expects no log entry.
    QTest::newRow("exit") << "Labesci" << true << QStringList({"1", "1", "dated"}) << QString();
    // Every way out of the screen stores what it holds, the links too.
    QTest::newRow("a link") << "LablabTabelle" << true << QStringList({"1", "1", "dated"}) << "shown Ftabella";
    QTest::newRow("the other link") << "LablabRielaborare" << true << QStringList({"1", "1", "dated"})
                                    << "shown Frielabora";
}

void SchemeScreenTest::leavingSaves()
{
    QFETCH(QString, label);
    QFETCH(bool, drops);
    QFETCH(QString, shown);
    SchemeFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(f.window()));
    if (drops) {
        // The same tile is used twice, right on box 0 and wrong on box 1, which gives the 1/1 of
        // the data rows. A tile is not used up by a drop.
        f.drag(f.textTile(4), f.box(0));
        f.drag(f.textTile(4), f.box(1));
    }
    f.click(label);
    // QTEST compares with the "stored" column of the current row, which is why that column has no
    // QFETCH.
    QTEST(f.storedScheme(1), "stored");
    if (!shown.isEmpty())
        QVERIFY2(f.app.log.contains(shown), qPrintable(f.app.log.join(", ")));
    if (label == "LablabTabelle") {
        // The counters wait on the screen, and an end of the program from elsewhere still stores them.
        QCOMPARE(f.counters(), QStringLiteral("1/1"));
        f.app.navigator.exitProgram();
        // The second save writes the counters as they stand. Were they added to the stored ones,
        // this would read 2 and 2.
        QCOMPARE(f.storedScheme(1), QStringList({"1", "1", "dated"}));
    }
}

void SchemeScreenTest::changingSchemeSavesAndClears()
{
    SchemeFixture f;
    QVERIFY(QTest::qWaitForWindowActive(f.window()));
    // One of these two drops is right and the other wrong, so that both counters have something to
    // save and to clear.
    f.drag(f.arrowTile(1), f.slot(3));
    f.drag(f.textTile(2), f.box(3));
    // Scheme 1 has no use for slot 4, so its visibility tells which scheme is laid out.
    QVERIFY(!f.slot(4)->isVisible());

    auto* combo = f.child<QComboBox>("Combo1");
    combo->setFocus(Qt::TabFocusReason);
    // On a closed drop-down the Down key selects the next entry at once, with no list to confirm.
    f.key(Qt::Key_Down);
    QCOMPARE(combo->currentText(), QStringLiteral("Velandoria2"));
    // The save has to come before the counters are cleared, and under the old scheme's number.
    // Otherwise scheme 1 would get zeros, or scheme 2 the answers of scheme 1.
    QCOMPARE(f.storedScheme(1), QStringList({"1", "1", "dated"}));
    QCOMPARE(f.counters(), QStringLiteral("0/0"));
    QVERIFY(f.slot(4)->isVisible());
    QVERIFY(f.slot(3)->picturePath().isEmpty());
    QCOMPARE(f.box(1)->text(), QStringLiteral("Hanno bisogno di contenitori per conservare il grano e l'acqua."));
    QVERIFY(f.box(0)->text().isEmpty());
    // The tiles change with the scheme too, not just the diagram. textTile() returns a plain
    // QWidget, hence the cast to read the words.
    QCOMPARE(qobject_cast<QLabel*>(f.textTile(1))->text(), QStringLiteral("Inventano la ceramica."));

    // The diamond's lower left slot takes the down-right arrow.
    f.drag(f.arrowTile(5), f.slot(4));
    QCOMPARE(f.counters(), QStringLiteral("1/0"));
    f.click("Labmenù");
    QCOMPARE(f.storedScheme(2), QStringList({"1", "0", "dated"}));
    // Saving scheme 2 writes its own columns and leaves the earlier result of scheme 1 as it was.
    QCOMPARE(f.storedScheme(1), QStringList({"1", "1", "dated"}));
}

void SchemeScreenTest::everyTextFitsEveryBox_data()
{
    QTest::addColumn<int>("scheme");
    QTest::addColumn<QSize>("display");
    // One row for each pair of scheme and display size. The index is 0-based and the row name adds
    // 1, so index 0 is "Velandoria1".
    for (int scheme = 0; scheme < SchemeTables::schemeCount; ++scheme)
        for (const QSize& size : LayoutCheck::displays())
            QTest::addRow("Velandoria%d %dx%d", scheme + 1, size.width(), size.height()) << scheme << size;
}

// A pupil may drop any text on any box: each of them, and the error text, must show whole in every box.
void SchemeScreenTest::everyTextFitsEveryBox()
{
    QFETCH(int, scheme);
    QFETCH(QSize, display);
    SchemeFixture f;
    // The screen opens on index 0, so one Down reaches index 1. A third scheme would need more
    // steps here.
    if (scheme == 1) {
        auto* combo = f.child<QComboBox>("Combo1");
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Down);
    }
    // Measured once as the scheme opens, before the boxes are overwritten below.
    QStringList problems = LayoutCheck::problems(*f.screen, display);
    QStringList texts{QStringLiteral("HAI SBAGLIATO!")};
    for (int t = 0; t < SchemeTables::textCount; ++t)
        texts << f.screen->model().paletteText(t);
    for (const QString& text : texts) {
        // The text is set directly, because dropping a wrong one would leave the error words in
        // the box and the text itself would never be measured. All boxes carry it at once, so one
        // check per text covers them all.
        for (int b = 0; b < SchemeTables::boxCount; ++b)
            f.box(b)->setText(text);
        problems << LayoutCheck::problems(*f.screen, display);
    }
    // The layout is checked once at the start and once per text, so a fault unrelated to the texts
    // would be listed each time.
    problems.removeDuplicates();
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
}

void SchemeScreenTest::labelsTurnRedAndBack_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QColor>("resting");
    QTest::newRow("Menù") << "Labmenù" << QColor(0xFF, 0xC0, 0xFF);
    QTest::newRow("archive") << "LabArchivio" << QColor(0x00, 0x00, 0x80);
    QTest::newRow("exit") << "Labesci" << QColor(0x80, 0x80, 0xFF);
    QTest::newRow("Tabelle") << "LablabTabelle" << QColor(0xC0, 0xC0, 0xFF);
    QTest::newRow("Osservare") << "LablabOsservare" << QColor(0xC0, 0xC0, 0xFF);
    QTest::newRow("Rielaborare") << "LablabRielaborare" << QColor(0xC0, 0xC0, 0xFF);
}

void SchemeScreenTest::labelsTurnRedAndBack()
{
    QFETCH(QString, label);
    QFETCH(QColor, resting);
    SchemeFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(f.window()));
    auto* l = f.child<ButtonLabel>(label);
    // Checked before the pointer moves, so that the return to this colour at the end is a real
    // return.
    QCOMPARE(l->captionColour(), resting);
    QTest::mouseMove(f.window(), f.centreOf(l));
    QCOMPARE(l->captionColour(), QColor(0xFF, 0x00, 0x00));
    // The links come back from the frame's own background, the others from the screen's.
    QWidget* frame = f.child("FrameLaboratori");
    // A point 2 pixels inside the lower left corner of the frame, (2, 118) for a height of 120, or
    // inside the upper left corner of the diagram. Both have to be free of other widgets.
    const QPoint background = frame->isAncestorOf(l) ? frame->mapTo(f.screen->window(), QPoint(2, frame->height() - 2))
                                                     : f.child("diagram")->mapTo(f.screen->window(), QPoint(2, 2));
    QTest::mouseMove(f.window(), background);
    QCOMPARE(l->captionColour(), resting);
}

QTEST_MAIN(SchemeScreenTest)
#include "SchemeScreenTest.moc"
