// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QtTest>

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QSqlQuery>
#include <QTableView>

#include "../common/TestContext.h"
#include "../exercises/questionnaire/QuestionnaireFixture.h"
#include "../ui/LayoutCheck.h"
#include "app/ScreenNames.h"
#include "exercises/questionnaire/QuestionnaireScreen.h"
#include "exercises/questionnaire/SlideReview.h"
#include "register/MistakesScreen.h"
#include "register/ProgressScreen.h"
#include "register/ResultsDeletion.h"
#include "ui/AnimatedCheckButton.h"
#include "ui/ButtonLabel.h"
#include "ui/MessageBox.h"

// Pupils do the australopiteco questionnaire on the real screen, by clicks; the teacher then opens what the
// class gets wrong for them.
class MistakesScreenTest final : public QObject {
    Q_OBJECT

private slots:
    void fromAChecktoTheRanking();
    void howOnePupilIsGettingOn();
    void fitEveryDisplay_data();
    void fitEveryDisplay();

private:
    // By the statements' places in the bank, whatever the shuffle: 'r' ticks the right box, 'w' the wrong one.
    static void doQuestionnaire(TestContext& program, const QString& pupil, const QString& answers)
    {
        program.session.identify(pupil, Schema::ResultsTable::Questionari);
        const QString source = qEnvironmentVariable("VELANDORIA_SOURCE_DIR");
        QuestionnaireScreen screen(program.context, source + "/content/domande", source + "/content/slides");
        screen.resize(1024, 768);
        screen.show();
        for (int i = 0; i < Questionnaire::slotCount; ++i) {
            const Questionnaire::Slot& slot = screen.questionnaire().slot(i);
            const bool vero = (answers[slot.place - 1] == 'r') == (slot.key == 1);
            auto* box = screen.findChild<QAbstractButton*>(QStringLiteral("Check%1_%2").arg(vero ? 1 : 2).arg(i));
            QVERIFY(box);
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->height() / 2, box->height() / 2));
        }
        auto* check = screen.findChild<AnimatedCheckButton*>();
        QTest::mouseClick(check, Qt::LeftButton, {}, check->rect().center());
        QVERIFY(screen.questionnaire().score());
    }
};

void MistakesScreenTest::fromAChecktoTheRanking()
{
    QuestionnaireFixture files;
    QVERIFY(files.ready());
    QStringList messages;
    MessageBox::setTestResponder([&messages](const QString& m) { messages << m; });
    TestContext program(files.store);
    // Anna gets 1 and 2 wrong; Bruno 1; Carla nothing wrong, and first tried with 3 wrong. Dario is in another
    // class.
    doQuestionnaire(program, "ROSSI ANNA", "wwrrrrrrrr");
    doQuestionnaire(program, "BIANCHI BRUNO", "wrrrrrrrrr");
    doQuestionnaire(program, "VERDI CARLA", "rrwrrrrrrr");
    doQuestionnaire(program, "VERDI CARLA", "rrrrrrrrrr");
    doQuestionnaire(program, "NERI DARIO", "rrrwwwwwww");

    const QString slides = qEnvironmentVariable("VELANDORIA_SOURCE_DIR") + "/content/slides";
    MistakesScreen screen(files.store, {}, slides);
    screen.resize(1024, 768);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    screen.open({"ROSSI ANNA", "BIANCHI BRUNO", "VERDI CARLA"}, "classe 2B");

    auto* table = screen.findChild<QTableView*>(QStringLiteral("CosaSbaglia"));
    QVERIFY(table);
    QCOMPARE(table->accessibleName(), MistakesModel::title);
    const QAbstractItemModel* model = table->model();
    QCOMPARE(model->rowCount(), 10);
    // Place 1: Anna and Bruno; place 2: Anna; place 3: nobody by Carla's latest try; then the rest in order.
    QStringList ranked;
    for (int row = 0; row < 4; ++row)
        ranked << screen.model().item(row).item + u' ' + model->index(row, MistakesModel::Wrong).data().toString();
    QCOMPARE(ranked, QStringList({"1 2 su 3", "2 1 su 3", "3 0 su 3", "4 0 su 3"}));
    QCOMPARE(model->index(0, MistakesModel::Wrong).data(Qt::AccessibleTextRole).toString(), QStringLiteral("2 su 3"));
    QCOMPARE(model->index(0, MistakesModel::Share).data().toString(), QStringLiteral("67 %"));
    QCOMPARE(model->index(0, MistakesModel::Subject).data().toString(), QStringLiteral("L'Australopiteco"));
    QVERIFY(!model->index(0, MistakesModel::Item).data().toString().isEmpty());
    QVERIFY(screen.findChild<QLabel*>(QStringLiteral("LabStato"))->text().contains(QStringLiteral("3 alunni")));

    // Enter on the first row: the slide that teaches it, and back to the ranking.
    table->setFocus();
    table->setCurrentIndex(model->index(0, 0));
    QTest::keyClick(table, Qt::Key_Return);
    auto* review = screen.findChild<SlideReview*>();
    QVERIFY2(messages.isEmpty(), qPrintable(messages.join('\n')));
    QVERIFY(review->isVisible());
    QVERIFY(!review->text()->text().isEmpty());
    QTest::mouseClick(review->closeLabel(), Qt::LeftButton);
    QVERIFY(!review->isVisible());
    QVERIFY(table->hasFocus());

    // Another exercise by the keyboard: nobody answered an observation.
    auto* exercise = screen.findChild<QComboBox*>(QStringLiteral("Esercizio"));
    exercise->setFocus();
    QTest::keyClick(exercise, Qt::Key_Down);
    QCOMPARE(exercise->currentIndex(), 1);
    QCOMPARE(model->rowCount(), 0);
    QTest::keyClick(exercise, Qt::Key_Up);
    QCOMPARE(model->rowCount(), 10);

    // Exported as shown; a file that is there is never written over.
    auto* file = screen.findChild<QLineEdit*>(QStringLiteral("FileEsporta"));
    QTemporaryDir dir;
    file->setText(dir.filePath("classe.csv"));
    QTest::mouseClick(screen.findChild<ButtonLabel*>(QStringLiteral("LabEsporta")), Qt::LeftButton);
    QFile csv(dir.filePath("classe.csv"));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = csv.readAll().split('\n');
    QCOMPARE(lines.size(), 12); // header, ten rows, and the end of the last line
    QVERIFY(lines[1].contains("2 su 3"));
    file->setText(dir.filePath("classe.csv"));
    messages.clear();
    QTest::mouseClick(screen.findChild<ButtonLabel*>(QStringLiteral("LabEsporta")), Qt::LeftButton);
    QCOMPARE(messages.size(), 1);
    QVERIFY(messages.first().contains(QStringLiteral("c'è già")));
    MessageBox::setTestResponder({});
}

void MistakesScreenTest::howOnePupilIsGettingOn()
{
    QuestionnaireFixture files;
    QVERIFY(files.ready());
    TestContext program(files.store);
    // Anna: 9, then 10, then 7 right in the questionnaire; Bruno once, and then deleted at the end of the year.
    doQuestionnaire(program, "ROSSI ANNA", "rwrrrrrrrr");
    doQuestionnaire(program, "ROSSI ANNA", "rrrrrrrrrr");
    doQuestionnaire(program, "ROSSI ANNA", "rrrwwwrrrr");
    doQuestionnaire(program, "BIANCHI BRUNO", "rrrrrrrrrr");
    program.session.identify("ROSSI ANNA", std::nullopt);
    QVERIFY(program.session.save(Schema::ResultsTable::Tabelle, {{"tabvelandoria1err", 5}, {"tabvelandoria1pun", 19}}));
    QVERIFY(program.session.save(Schema::ResultsTable::Tabelle, {{"tabvelandoria1err", 2}, {"tabvelandoria1pun", 22}}));

    ProgressScreen screen(files.store, {});
    screen.resize(1024, 768);
    screen.show();
    screen.open("ROSSI ANNA");
    auto* table = screen.findChild<QTableView*>(QStringLiteral("ComeVa"));
    QCOMPARE(table->accessibleName(), QStringLiteral("Come va"));
    QStringList rows;
    for (int r = 0; r < table->model()->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < table->model()->columnCount(); ++c)
            cells << table->model()->index(r, c).data().toString();
        rows << cells.join(u'|');
    }
    QCOMPARE(rows, QStringList({"Questionario Australopiteco: giusti su 10|9|7|10|3",
                                "Tabella Gli ominidi: giusti|19|22|22|2", "Tabella Gli ominidi: errori|5|2|2|2"}));

    // A pupil deleted at the end of the year leaves no history and no answers behind.
    QString error = files.store.withConnection(
        [](QSqlDatabase& db) { return ResultsDeletion::deletePupils(db, {"BIANCHI BRUNO"}).error; });
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QSqlQuery left(QSqlDatabase::database(QStringLiteral("questionnaire-fixture")));
    for (const char* history : {"storia", "risposte", "ultime_risposte"}) {
        QVERIFY(left.exec(QStringLiteral("SELECT count(*) FROM %1 WHERE nome = 'BIANCHI BRUNO'").arg(history)) &&
                left.next());
        QCOMPARE(left.value(0).toInt(), 0);
    }
    screen.open("BIANCHI BRUNO");
    QCOMPARE(table->model()->rowCount(), 0);
}

void MistakesScreenTest::fitEveryDisplay_data()
{
    QTest::addColumn<bool>("mistakes");
    QTest::addColumn<QSize>("display");
    for (const QSize& size : LayoutCheck::displays()) {
        QTest::addRow("what the class gets wrong %dx%d", size.width(), size.height()) << true << size;
        QTest::addRow("how a pupil is getting on %dx%d", size.width(), size.height()) << false << size;
    }
}

// Both screens, filled, at every display: nothing clipped, overlapping or off screen.
void MistakesScreenTest::fitEveryDisplay()
{
    QFETCH(bool, mistakes);
    QFETCH(QSize, display);
    QuestionnaireFixture files;
    QVERIFY(files.ready());
    TestContext program(files.store);
    doQuestionnaire(program, "ROSSI ANNA", "wwrrrrrrrr");
    std::unique_ptr<Screen> screen;
    if (mistakes) {
        auto* shown =
            new MistakesScreen(files.store, {}, qEnvironmentVariable("VELANDORIA_SOURCE_DIR") + "/content/slides");
        screen.reset(shown);
        shown->open({"ROSSI ANNA"}, "classe 2B");
    } else {
        auto* shown = new ProgressScreen(files.store, {});
        screen.reset(shown);
        shown->open("ROSSI ANNA");
    }
    const QStringList problems = LayoutCheck::problems(*screen, display);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
}

QTEST_MAIN(MistakesScreenTest)
#include "MistakesScreenTest.moc"
