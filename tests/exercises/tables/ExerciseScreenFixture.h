// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QComboBox>
#include <QListWidget>
#include <QStringList>
#include <QTest>

#include "../../common/TestContext.h"
#include "../../store/StoreFixture.h"
#include "../ScreenStandIns.h"
#include "app/ScreenNames.h"
#include "store/ResultsStore.h"
#include "ui/MessageBox.h"

// An identified pupil, a fresh results database and a navigator that knows the exercise screen under test
// and stand-ins for the screens named; every other screen does not exist yet.
struct ExerciseScreenFixture {
    static inline const QString pupil = QStringLiteral("ROSSI ANNA");

    StoreFixture files;
    ResultsStore store{QStringLiteral("exercise-screen-test")};
    // Before the program: its stand-in screens write here until they are gone.
    QStringList log;
    QStringList messages;
    TestContext program{store};
    SharedState& state = program.state;
    ResultsSession& session = program.session;
    Navigator& navigator = program.navigator;

    explicit ExerciseScreenFixture(const QStringList& standIns)
    {
        files.build();
        store.open(files.path);
        store.setFailureReporter([this](const QString& m) { messages << m; });
        MessageBox::setTestResponder([this](const QString& m) { messages << m; });
        session.identify(pupil, std::nullopt);
        program.knowActivities();
        for (const QString& name : standIns)
            navigator.registerScreen(name, [this, name] { return new StandInScreen(name, &log); });
    }
    ~ExerciseScreenFixture() { MessageBox::setTestResponder({}); }

    // Opens the screen under test as the program does; a test that types waits for its window to be active.
    template <class S> S* open(const QString& name)
    {
        navigator.registerScreen(name, [this] { return new S(program.context); });
        auto* screen = static_cast<S*>(navigator.showScreen(name));
        screen->activateWindow();
        return screen;
    }

    QVariant stored(const QString& table, const QString& field) const
    {
        return files.scalar(QStringLiteral("SELECT \"%1\" FROM %2 WHERE nome = '%3'").arg(field, table, pupil));
    }
};

namespace ExerciseInput {

inline void clickRow(QListWidget* list, int row)
{
    QListWidgetItem* item = list->item(row);
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(item).center());
}

// Walks a closed drop-down to index with the arrow keys.
inline void chooseByKeys(QComboBox* combo, int index)
{
    combo->setFocus(Qt::TabFocusReason);
    while (combo->currentIndex() < index)
        QTest::keyClick(combo, Qt::Key_Down);
    while (combo->currentIndex() > index)
        QTest::keyClick(combo, Qt::Key_Up);
}

// Moves the current row of a focused list to row with the arrow keys.
inline void arrowTo(QListWidget* list, int row)
{
    while (list->currentRow() < row)
        QTest::keyClick(list, Qt::Key_Down);
    while (list->currentRow() > row)
        QTest::keyClick(list, Qt::Key_Up);
}

} // namespace ExerciseInput
