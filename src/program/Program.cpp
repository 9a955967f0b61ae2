// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "program/Program.h"

#include <QFileInfo>
#include <QPointer>

#include "app/IdentificationPanel.h"
#include "app/MainMenu.h"
#include "app/ScreenNames.h"
#include "archive/ArchiveScreen.h"
#include "concepts/ConceptsScreen.h"
#include "exercises/observation/ObservationScreen.h"
#include "exercises/questionnaire/QuestionnaireScreen.h"
#include "exercises/questionnaire/QuestionnaireTopics.h"
#include "exercises/schemes/SchemeScreen.h"
#include "exercises/tables/TablesScreen.h"
#include "program/AfterFirstPaint.h"
#include "register/MistakesScreen.h"
#include "register/ProgressScreen.h"
#include "register/RegisterScreen.h"
#include "rewrite/RewriteScreen.h"
#include "speech/ReadAloud.h"
#include "store/DatabaseBuilder.h"
#include "store/QuestionBankSource.h"
#include "timeline/TimelineScreen.h"
#include "ui/MessageBox.h"
#include "ui/ProgramWindow.h"

// Owns what one run shares and turns it into a working program. The constructor initialises the
// members in the order the header declares them, so the navigator is handed a state, session and
// player that already exist, and the context is built last. It then registers a factory for each
// screen, and start() prepares the database, opens the store, arranges the music and shows the
// menu. The factories capture references into this object, so it must outlive the navigator's use
// of them, and its members must not move.
Program::Program(std::unique_ptr<MidiOutput> output)
    : m_music(m_state, std::move(output)),
      m_navigator(m_state, m_session, m_music), m_context{m_navigator, m_session, m_state, m_music, m_random}
{
    m_store.setFailureReporter([](const QString& message) { MessageBox::inform(nullptr, message); });
    registerScreens();
}

Program::~Program() = default;

const std::vector<const Activity*>& Program::activities()
{
    // Built on the first call and kept until the process ends, so a caller may hold on to the
    // reference. The entries point at what each screen's activity() returns; nothing here owns
    // them.
    static const std::vector<const Activity*> all = {
        &QuestionnaireScreen::activity(), &SchemeScreen::activity(),  &TablesScreen::activity(),
        &ObservationScreen::activity(),   &RewriteScreen::activity(), &ConceptsScreen::activity(),
        &ArchiveScreen::activity(),
    };
    return all;
}

// Runs in the constructor, before start() opens the store, so it only hands over factories. The
// ones that need m_store touch it when they are called, not here.
void Program::registerScreens()
{
    // Capturing these local references by reference binds the lambdas to m_navigator and m_context
    // themselves, so they stay valid after this function returns.
    Navigator& n = m_navigator;
    ScreenContext& c = m_context;
    n.registerScreen(ScreenNames::menu, [&c] { return new MainMenu(c); });
    n.registerScreen(ScreenNames::identification, [&c] { return new IdentificationPanel(c); });
    n.registerScreen(ScreenNames::timeline, [&c] { return new TimelineScreen(c); });
    for (const Activity* activity : activities())
        n.registerActivity(*activity, [&c, create = activity->create] { return create(c); });
    n.registerScreen(ScreenNames::classRegister, [this, &n] {
        RegisterScreen::Routes routes;
        routes.back = [&n] { n.showScreen(ScreenNames::archive); };
        // Unlike the two routes below, this one asks for the archive screen without showing it. If
        // the cast gives null, the request does nothing.
        routes.openPupil = [&n](const QString& nome) {
            if (auto* archive = qobject_cast<ArchiveScreen*>(n.existingScreen(ScreenNames::archive)))
                archive->showPupil(nome);
        };
        routes.exit = [&n] { n.exitProgram(); };
        // The screen is shown first and filled afterwards, so each visit loads the pupils the
        // register passes now rather than those of an earlier visit.
        routes.openMistakes = [&n](const QStringList& nomi, const QString& selection) {
            if (auto* mistakes = qobject_cast<MistakesScreen*>(n.showScreen(MistakesScreen::screenName)))
                mistakes->open(nomi, selection);
        };
        routes.openProgress = [&n](const QString& nome) {
            if (auto* progress = qobject_cast<ProgressScreen*>(n.showScreen(ProgressScreen::screenName)))
                progress->open(nome);
        };
        return new RegisterScreen(m_store, std::move(routes));
    });
    n.registerScreen(ProgressScreen::screenName, [this, &n] {
        ProgressScreen::Routes routes;
        routes.back = [&n] { n.showScreen(ScreenNames::classRegister); };
        routes.exit = [&n] { n.exitProgram(); };
        return new ProgressScreen(m_store, std::move(routes));
    });
    n.registerScreen(MistakesScreen::screenName, [this, &n] {
        MistakesScreen::Routes routes;
        routes.back = [&n] { n.showScreen(ScreenNames::classRegister); };
        routes.exit = [&n] { n.exitProgram(); };
        return new MistakesScreen(m_store, std::move(routes));
    });
}

// Returns an empty string on success and otherwise the text to show the user. It needs no member,
// and start() calls it before the store is opened.
QString Program::prepareDatabase(const ResultsLocation& location)
{
    const QFileInfo file(location.file);
    const QString shown = location.shown();
    const QuestionBankSource bank = QuestionBankSource::readFolder(QStringLiteral(":/domande"));
    // A server location counts as existing without being asked. With unreadable questions it
    // therefore skips the build just as an existing file does.
    const bool existing = location.onServer() || file.exists();
    if (!bank.errors.isEmpty()) {
        // A teacher's edit that broke a line: the questions already in the results file stay in use, and
        // the program goes on; where there are none yet, the check at open says what is missing.
        MessageBox::inform(nullptr, QStringLiteral("Alcune domande dei questionari non si possono leggere:\n%1\n\n"
                                                   "Il programma usa le domande che aveva già.")
                                        .arg(bank.errors.mid(0, 5).join(u'\n')));
        // Leaves before the build, so a bank read only in part does not reach results that already
        // have questions. A new file goes on and is built from the topics that could be read.
        if (existing)
            return {};
    }
    const DatabaseBuilder::Result built = DatabaseBuilder::build(location, bank.topics);
    if (!built.ok)
        return QStringLiteral("Non riesco a preparare l'archivio dei risultati\n%1\n\n%2").arg(shown, built.message);
    return {};
}

// Makes a relative path absolute against the current folder: results.db started from /home/scuola
// becomes /home/scuola/results.db.
bool Program::start(const QString& databasePath)
{
    return start(ResultsLocation::sqliteFile(QFileInfo(databasePath).absoluteFilePath()));
}

// Both failure paths return before the music is arranged and the menu shown, so a refused database
// leaves neither behind.
bool Program::start(const ResultsLocation& location)
{
    m_state.musicTrack = 5;
    m_state.currentTopic = QStringLiteral("australopiteco");
    m_state.observeSubject = m_state.tableSubject = m_state.rewriteSubject = QStringLiteral("velandoria");
    m_session.reset();
    if (const QString problem = prepareDatabase(location); !problem.isEmpty()) {
        MessageBox::inform(nullptr, problem);
        return false;
    }
    QStringList bankTitles;
    for (const QuestionnaireTopic& topic : QuestionnaireTopics::all())
        bankTitles << topic.argomento;
    const ResultsStore::OpenResult opened = m_store.open(location, bankTitles);
    if (!opened.ok) {
        MessageBox::inform(nullptr, opened.reason);
        return false;
    }
    // The soundtrack starts once the menu has been painted: loading the synthesiser and its soundfont then
    // never holds the first screen back. The window goes before the player does, and the work with it.
    AfterFirstPaint::run(m_navigator.window(), [&music = m_music] { music.startMusic(); });
    // The voice may be made long after, or never; a test's earlier program may be gone by then. It also notices
    // a sound device coming, and the music follows it.
    ReadAloud::whenShared([music = QPointer<MusicPlayer>(&m_music)](ReadAloud& voice) {
        if (!music)
            return;
        // The player is the receiver, so Qt drops both connections when it is destroyed, even if
        // the voice lives on. Only a device becoming available is passed on; losing one does
        // nothing here.
        QObject::connect(&voice, &ReadAloud::speakingChanged, music, &MusicPlayer::setLowered);
        QObject::connect(&voice, &ReadAloud::availabilityChanged, music, [music](bool available) {
            if (available && music)
                music->deviceAppeared();
        });
    });
    // Comes last, with the store open and the music already waiting for the first paint.
    m_navigator.backToMenu();
    return true;
}
