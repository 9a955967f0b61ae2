// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QLineEdit>
#include <QtTest>

#include "AppFixture.h"
#include "app/IdentificationPanel.h"
#include "ui/ButtonLabel.h"
#include "ui/ProgramWindow.h"

// Drives the identification panel against a temporary store and fake activity screens. Each test
// sets the requested activity, fills the NOME and COGNOME boxes and confirms, either through the
// label's clicked signal or by calling confirm(). It then checks the outcome from several sides:
// the session's current student, the messages collected, the rows stored and, where routing
// matters, which screen the navigator has made. Each test, and each data row, builds its own
// AppFixture, so no rows carry over between them.
class IdentificationTest final : public QObject {
    Q_OBJECT

private slots:
    void confirmRoutesAndPreparesTheRow_data();
    void confirmRoutesAndPreparesTheRow();
    void incompleteNameChangesNothing_data();
    void incompleteNameChangesNothing();
    void sameIdentityInALaterRunFindsTheSameRow();
    void boxesKeepTheirTextAndLimitLength();
    void failedRowLeavesPupilUnidentified();
};

// Pairs each requested activity with the table that should gain a row and the screen that should
// open. An empty table name means that no table may gain one.
void IdentificationTest::confirmRoutesAndPreparesTheRow_data()
{
    QTest::addColumn<QString>("activity");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("screen");
    QTest::newRow("questionario") << "questionario"
                                  << "questionari"
                                  << "FQuest";
    QTest::newRow("tabella") << "tabella"
                             << "tabelle"
                             << "Ftabella";
    QTest::newRow("schema") << "schema"
                            << "schemi"
                            << "Fschema";
    QTest::newRow("osserva") << "osserva"
                             << "osserva"
                             << "FOsserva";
    QTest::newRow("rielabora") << "rielabora"
                               << "rielabora"
                               << "Frielabora";
    QTest::newRow("concetti") << "concetti"
                              << "concetti"
                              << "fconcetti";
    QTest::newRow("archivio makes no row") << "archivio"
                                           << ""
                                           << "Risultati";
}

void IdentificationTest::confirmRoutesAndPreparesTheRow()
{
    QFETCH(QString, activity);
    QFETCH(QString, table);
    QFETCH(QString, screen);
    AppFixture app;
    IdentificationPanel panel(app.context);
    app.state.requestedActivity = activity;
    panel.show();
    panel.findChild<QLineEdit*>("NOME")->setText("  ab ");
    panel.findChild<QLineEdit*>("COGNOME")->setText(" de cd  ");
    // Emitting the signal, rather than calling confirm(), also tests that the panel is connected
    // to its label.
    emit panel.findChild<ButtonLabel*>("LabConferma")->clicked();

    // Surname first, in capitals: the outer blanks of "  ab " and " de cd  " go, while the one
    // inside "de cd" stays.
    QCOMPARE(app.session.currentStudent(), QStringLiteral("DE CD AB"));
    QVERIFY2(app.messages.isEmpty(), qPrintable(app.messages.join('|')));
    QVERIFY(!panel.isVisible());
    QWidget* shown = app.navigator.existingScreen(screen);
    QVERIFY(shown && shown->isVisible());
    // All six tables are counted, so a row in the wrong one fails too. For archivio the expected
    // name is empty and matches none, so every count must be 0.
    for (const char* t : {"questionari", "tabelle", "schemi", "osserva", "rielabora", "concetti"})
        QCOMPARE(app.rows(t), QString(t) == table ? 1 : 0);
    if (!table.isEmpty())
        QCOMPARE(app.files.scalar(QStringLiteral("SELECT nome FROM %1").arg(table)).toString(),
                 QStringLiteral("DE CD AB"));
}

// Blanks alone must count as missing, for either part, just like an empty box.
void IdentificationTest::incompleteNameChangesNothing_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("cognome");
    QTest::newRow("surname blanks") << "ab"
                                    << "   ";
    QTest::newRow("first name blanks") << "  "
                                       << "cd";
    QTest::newRow("both empty") << ""
                                << "";
}

void IdentificationTest::incompleteNameChangesNothing()
{
    QFETCH(QString, nome);
    QFETCH(QString, cognome);
    AppFixture app;
    IdentificationPanel panel(app.context);
    app.state.requestedActivity = "questionario";
    panel.show();
    panel.findChild<QLineEdit*>("NOME")->setText(nome);
    panel.findChild<QLineEdit*>("COGNOME")->setText(cognome);
    emit panel.findChild<ButtonLabel*>("LabConferma")->clicked();
    // The fixture gathers store failures and message boxes in the same list, so this also proves
    // that the store reported nothing.
    QCOMPARE(app.messages, QStringList{"Il tuo nome non è completo.."});
    QCOMPARE(app.session.currentStudent(), QStringLiteral("nessuno"));
    QVERIFY(panel.isVisible());
    // The box must still hold exactly what was typed, blanks included, so that the pupil can
    // correct it.
    QCOMPARE(panel.findChild<QLineEdit*>("NOME")->text(), nome);
    // Null here means that the screen was never made, not merely that it is hidden.
    QVERIFY(!app.navigator.existingScreen("FQuest"));
    QCOMPARE(app.rows("questionari"), 0);
}

void IdentificationTest::sameIdentityInALaterRunFindsTheSameRow()
{
    AppFixture app;
    // Both pairs give CD AB, although they differ in case and outer blanks.
    for (const auto& [nome, cognome] : {std::pair{"ab", "cd"}, std::pair{" Ab", "CD "}}) {
        SharedState freshRun;
        // app.state is a reference into the program, so this assignment resets the program's own
        // state as a new start would, while the store keeps its rows. It must come before
        // requestedActivity is set, or it would wipe it.
        app.state = freshRun;
        IdentificationPanel panel(app.context);
        app.state.requestedActivity = "osserva";
        panel.findChild<QLineEdit*>("NOME")->setText(nome);
        panel.findChild<QLineEdit*>("COGNOME")->setText(cognome);
        panel.confirm();
        QCOMPARE(app.session.currentStudent(), QStringLiteral("CD AB"));
    }
    // Two confirmations but one row: the second round found the row made by the first.
    QCOMPARE(app.rows("osserva"), 1);
}

void IdentificationTest::boxesKeepTheirTextAndLimitLength()
{
    AppFixture app;
    IdentificationPanel panel(app.context);
    auto* nome = panel.findChild<QLineEdit*>("NOME");
    auto* cognome = panel.findChild<QLineEdit*>("COGNOME");
    app.state.requestedActivity = "tabella";
    // Sixty characters must exceed maxPartLength for this to prove anything. One box is filled by
    // key events and the other by setText(), so the limit is tested on both routes.
    QTest::keyClicks(nome, QString(60, 'a'));
    QCOMPARE(nome->text().size(), IdentificationPanel::maxPartLength);
    cognome->setText(QString(60, 'b'));
    QVERIFY(cognome->text().size() <= IdentificationPanel::maxPartLength);
    panel.confirm();
    QVERIFY(app.messages.isEmpty());
    // Two parts at full length plus the blank that joins them.
    QCOMPARE(app.session.currentStudent().size(), 2 * IdentificationPanel::maxPartLength + 1);
    QCOMPARE(app.rows("tabelle"), 1);
    // Presenting the panel again must not clear the boxes.
    app.navigator.window().present(&panel);
    QCOMPARE(nome->text(), QString(IdentificationPanel::maxPartLength, 'a'));
}

void IdentificationTest::failedRowLeavesPupilUnidentified()
{
    AppFixture app;
    IdentificationPanel panel(app.context);
    app.state.requestedActivity = "schema";
    QSqlQuery(QSqlDatabase::database("app-fixture")).exec("PRAGMA query_only = ON");
    panel.findChild<QLineEdit*>("NOME")->setText("ab");
    panel.findChild<QLineEdit*>("COGNOME")->setText("cd");
    panel.show();
    panel.confirm();
    // Exactly one message: the failure must be reported, and not twice.
    QCOMPARE(app.messages.size(), 1);
    // The name must not be taken over before its row is stored; otherwise the pupil would count as
    // identified with nowhere to keep results.
    QCOMPARE(app.session.currentStudent(), QStringLiteral("nessuno"));
    QVERIFY(panel.isVisible());
    QVERIFY(!app.navigator.existingScreen("Fschema"));
}

// The panel is a widget and needs the QApplication that this macro creates.
QTEST_MAIN(IdentificationTest)
#include "IdentificationTest.moc"
