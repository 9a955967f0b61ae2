// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QtTest>

#include "AppFixture.h"
#include "app/MainMenu.h"
#include "ui/ButtonLabel.h"
#include "ui/PictureView.h"

namespace {

// Builds a mouse move by hand and hands it to the widget, so the hover test needs neither a real
// pointer nor a window on screen. The widget is dereferenced at once, so the object name looked up
// by the caller must exist in the menu.
void moveOver(QWidget* widget)
{
    // The point (2, 2) lies just inside the widget's top left corner. No button is held, which
    // makes this a hover and not a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // sendEvent delivers synchronously and does not take ownership: the handlers have finished
    // when it returns, and the event may live on the stack.
    QApplication::sendEvent(widget, &move);
}

// The position in this list is the index used by the colour columns: 0 is LabVelandoria, 2 is
// Labtabella, 8 is Labesci. Changing the order means changing the colour lists and the indexes
// passed to with() as well.
const QStringList itemNames = {"LabVelandoria", "Labquest",    "Labtabella",  "Labschemi", "Labosserva",
                               "LabRIELABORA",  "Labconcetti", "Labarchivio", "Labesci"};

} // namespace

// Each run builds its own AppFixture and MainMenu, so colours, session and log start afresh. The
// hover test sends move events, while the click tests emit the labels' clicked signal directly and
// then look at the navigator, the shared state or the log.
class MenuTest final : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs this slot with the next one by its _data suffix and calls hoverAndBackground
    // once for each row added here.
    void hoverAndBackground_data();
    void hoverAndBackground();
    void gatedItemsWaitForIdentification();
    void timeLineNeedsNoIdentification();
    void identifiedPupilGoesStraightIn();
    void speakersSwitchTheMusic();
    void exitSavesPendingResultsBeforeClosing();
};

// Each row: the pointer visits the listed places in order (item object names, "background" or "picture");
// then every item must show the listed colour, the description and the picture must be as given.
void MenuTest::hoverAndBackground_data()
{
    // The column types must agree with the QFETCH types in the test, and each row must stream its
    // values in this same order.
    QTest::addColumn<QStringList>("moves");
    QTest::addColumn<QStringList>("colours"); // in the order of itemNames
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("picture");

    // The colours before any pointer move. They differ from the resting ones at index 2 alone:
    // Labtabella starts as #c0c0ff and becomes #ffc0ff after the first move over the background.
    const QStringList initial = {"#ffffff", "#c0c0ff", "#c0c0ff", "#ffffff", "#ffffff",
                                 "#8080ff", "#ffc0ff", "#ffc0ff", "#ff8080"};
    const QStringList resting = {"#ffffff", "#c0c0ff", "#ffc0ff", "#ffffff", "#ffffff",
                                 "#8080ff", "#ffc0ff", "#ffc0ff", "#ff8080"};
    // Takes the list by value, so initial and resting stay untouched and a row names just what
    // differs. For example, with(initial, {{0, "#ff0000"}}) is the initial list with LabVelandoria
    // in red. Indexes must lie within 0 to 8.
    const auto with = [](QStringList colours, std::initializer_list<std::pair<int, const char*>> changes) {
        for (const auto& [index, colour] : changes)
            colours[index] = colour;
        return colours;
    };

    QTest::newRow("nothing yet") << QStringList{} << initial << ""
                                 << "";
    QTest::newRow("first background move turns Tabelle pink") << QStringList{"background"} << resting << ""
                                                              << "";
    QTest::newRow("La Velandoria") << QStringList{"LabVelandoria"} << with(initial, {{0, "#ff0000"}})
                                   << "Accesso allo studio della VELANDORIA"
                                   << "PerVeland/imveland/hsssepolt1.jpg";
    // One move changes two labels here: Labquest turns red and Labtabella goes to its resting
    // pink.
    QTest::newRow("Questionari") << QStringList{"Labquest"} << with(initial, {{1, "#ff0000"}, {2, "#ffc0ff"}})
                                 << "Accesso ai moduli per verificare la conoscenza degli argomenti presentati."
                                 << "PerVeland/questionario.jpg";
    // The earlier item has to let go: index 5 is not listed as changed, so LabRIELABORA must be
    // back at #8080ff once Labtabella is red.
    QTest::newRow("Tabelle after Rielabora")
        << QStringList{"LabRIELABORA", "Labtabella"} << with(initial, {{2, "#ff0000"}})
        << "Accesso alle esercitazioni sulle TABELLE"
        << "PerVeland/laboratorio.jpg";
    // Labtabella is left white here, neither its initial nor its resting colour, once the pointer
    // has gone on to Labschemi.
    QTest::newRow("Schemi after Tabelle")
        << QStringList{"Labtabella", "Labschemi"} << with(initial, {{2, "#ffffff"}, {3, "#ff0000"}})
        << "Accesso alle esercitazioni con gli SCHEMI delle RELAZIONI."
        << "PerVeland/schemi.jpg";
    QTest::newRow("Osserva") << QStringList{"Labosserva"} << with(initial, {{2, "#ffffff"}, {4, "#ff0000"}})
                             << "Accesso alle esercitazioni basate sull'OSSERVAZIONE delle immagini."
                             << "PerVeland/osserva.jpg";
    QTest::newRow("Rielabora turns only itself red")
        << QStringList{"LabRIELABORA"} << with(initial, {{2, "#ffffff"}, {5, "#ff0000"}})
        << "Accesso alle esercitazioni che richiedono la RIELABORAZIONE PERSONALE"
        << "PerVeland/rielaborazione.jpg";
    // Index 1 stays red beside index 6: moving on to Labconcetti does not restore Labquest.
    QTest::newRow("Concetti after Questionari keeps Questionari red")
        << QStringList{"Labquest", "Labconcetti"} << with(initial, {{1, "#ff0000"}, {2, "#ffc0ff"}, {6, "#ff0000"}})
        << "Accesso agli esercizi di CONCETTUALIZZAZIONE."
        << "PerVeland/concetti.jpg";
    QTest::newRow("Archivio") << QStringList{"Labarchivio"} << with(initial, {{7, "#ff0000"}})
                              << "Accesso all'archivio dei RISULTATI conseguiti nelle esercitazioni."
                              << "PerVeland/archivio.jpg";
    // Labesci replaces the description but not the picture, so the one expected is still that of
    // Labarchivio, which also stays red.
    QTest::newRow("esci keeps the picture")
        << QStringList{"Labarchivio", "Labesci"} << with(initial, {{7, "#ff0000"}, {8, "#ff0000"}})
        << "Per chiudere il programma e uscire"
        << "PerVeland/archivio.jpg";
    QTest::newRow("speaker on: description only")
        << QStringList{"Label10"} << initial << "Per riavviare la colonna sonora..."
        << "";
    QTest::newRow("speaker off: description only")
        << QStringList{"Label11"} << initial << "Per interrompere la musica..."
        << "";
    // Index 1 returns to #c0c0ff while index 2 keeps the pink that Labquest gave it. Description
    // and picture stay as Labquest set them.
    QTest::newRow("large picture calls back Questionari only")
        << QStringList{"Labquest", "picture"} << with(initial, {{2, "#ffc0ff"}})
        << "Accesso ai moduli per verificare la conoscenza degli argomenti presentati."
        << "PerVeland/questionario.jpg";
    // Three items are visited first so that there are red labels, a text and a picture to clear.
    // The result is the resting list, not the initial one.
    QTest::newRow("background after items resets all")
        << QStringList{"Labquest", "LabRIELABORA", "Labesci", "background"} << resting << ""
        << "";
}

void MenuTest::hoverAndBackground()
{
    QFETCH(QStringList, moves);
    QFETCH(QStringList, colours);
    QFETCH(QString, description);
    QFETCH(QString, picture);
    // The fixture comes before the menu because the menu is built on its context. Destruction runs
    // the other way, so the context outlives the menu.
    AppFixture app;
    MainMenu menu(app.context);
    // The moves act on the same menu one after the other, so a row tests what a whole path leaves
    // behind and not just its last step.
    for (const QString& place : moves) {
        if (place == "background")
            moveOver(&menu);
        else if (place == "picture")
            moveOver(menu.findChild<PictureView*>("largePicture"));
        else
            moveOver(menu.findChild<ButtonLabel*>(place));
    }
    // QColor::name() gives lower-case "#rrggbb", so the expected colours must be written in lower
    // case too.
    QStringList shown;
    for (const QString& name : itemNames)
        shown << menu.findChild<ButtonLabel*>(name)->captionColour().name();
    QCOMPARE(shown, colours);
    QCOMPARE(menu.findChild<QLabel*>("menuDescription")->text(), description);
    // The picture is read from the model as a path, so the check does not depend on an image being
    // loaded or drawn.
    QCOMPARE(menu.model().picture(), picture);
}

void MenuTest::gatedItemsWaitForIdentification()
{
    AppFixture app;
    app.navigator.registerScreen("FRMNOME", [&app] { return new FakeScreen("FRMNOME", &app.log, &app.session); });
    MainMenu menu(app.context);
    // Signals are public functions in Qt, so the test can emit the label's click itself, without
    // geometry or focus.
    emit menu.findChild<ButtonLabel*>("Labtabella")->clicked();
    QCOMPARE(app.state.requestedActivity, QStringLiteral("tabella"));
    QVERIFY(app.navigator.existingScreen("FRMNOME")->isVisible());
    // A null result shows that the activity was not opened; the request waits in
    // requestedActivity.
    QVERIFY(!app.navigator.existingScreen("Ftabella"));
    // A second gated item chosen while the first still waits replaces the request: "tabella"
    // becomes "archivio".
    emit menu.findChild<ButtonLabel*>("Labarchivio")->clicked();
    QCOMPARE(app.state.requestedActivity, QStringLiteral("archivio"));
    QVERIFY(!app.navigator.existingScreen("Risultati"));
}

void MenuTest::timeLineNeedsNoIdentification()
{
    AppFixture app;
    // Set beforehand so that the last check means something: "osserva" must still be there after
    // the click, which shows that LabVelandoria leaves the pending request alone.
    app.state.requestedActivity = "osserva";
    MainMenu menu(app.context);
    emit menu.findChild<ButtonLabel*>("LabVelandoria")->clicked();
    QVERIFY(app.navigator.existingScreen("velandoria")->isVisible());
    QVERIFY(!app.navigator.existingScreen("FRMNOME"));
    QCOMPARE(app.state.requestedActivity, QStringLiteral("osserva"));
}

void MenuTest::identifiedPupilGoesStraightIn()
{
    AppFixture app;
    // Identified before the first click, so the gated items have no reason to ask for a name.
    app.session.identify("ROSSI ANNA", std::nullopt);
    MainMenu menu(app.context);
    emit menu.findChild<ButtonLabel*>("Labschemi")->clicked();
    // The pointer is kept to compare after a detour through Labquest. Getting the same one back
    // shows that the screen is reused and not built again.
    QWidget* schemi = app.navigator.existingScreen("Fschema");
    QVERIFY(schemi && schemi->isVisible());
    emit menu.findChild<ButtonLabel*>("Labquest")->clicked();
    QCOMPARE(app.state.requestedActivity, QStringLiteral("questionario"));
    emit menu.findChild<ButtonLabel*>("Labschemi")->clicked();
    QCOMPARE(app.navigator.existingScreen("Fschema"), schemi);
    QVERIFY(!app.navigator.existingScreen("FRMNOME"));
}

void MenuTest::speakersSwitchTheMusic()
{
    AppFixture app;
    MainMenu menu(app.context);
    // Any track other than 5 would do here: it makes the later check for 5 prove that the click on
    // Label10 set it.
    app.state.musicTrack = 3;
    emit menu.findChild<ButtonLabel*>("Label11")->clicked();
    // Label11 closes the music, and Label10 then opens a file again. The order matters because
    // log.last() sees the newest entry alone.
    QCOMPARE(app.log.last(), QStringLiteral("close"));
    emit menu.findChild<ButtonLabel*>("Label10")->clicked();
    QCOMPARE(app.state.musicTrack, 5);
    QCOMPARE(app.log.last(), QStringLiteral("open PerVeland/sonata-c.mid"));
    QCOMPARE(menu.findChild<ButtonLabel*>("Label10")->accessibleName(), QStringLiteral("Musica sì"));
    QCOMPARE(menu.findChild<ButtonLabel*>("Label11")->accessibleName(), QStringLiteral("Musica no"));
}

void MenuTest::exitSavesPendingResultsBeforeClosing()
{
    AppFixture app;
    app.session.identify("ROSSI ANNA", std::nullopt);
    MainMenu menu(app.context);
    // Two screens are shown so that the exit has results from more than one of them to save.
    app.navigator.showScreen("Fschema");
    app.navigator.showScreen("fconcetti");
    // The spy must exist before the click, since it records just what is emitted after it was
    // attached.
    QSignalSpy ended(&app.navigator, &Navigator::programEnded);
    emit menu.findChild<ButtonLabel*>("Labesci")->clicked();
    QCOMPARE(ended.size(), 1);
    // The store is already closed when the two rows are looked up, so a result not written before
    // closing would be missing below.
    QVERIFY(!app.store.isOpen());
    QCOMPARE(app.storedBy("Fschema", "ROSSI ANNA").toInt(), 1);
    QCOMPARE(app.storedBy("fconcetti", "ROSSI ANNA").toInt(), 1);
    QCOMPARE(app.log.last(), QStringLiteral("close"));
}

// Supplies main() with an application object. The moc file has to be included after it because the
// Q_OBJECT class is declared in a .cpp and not in a header.
QTEST_MAIN(MenuTest)
#include "MenuTest.moc"
