// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QStringList>
#include <QWidget>

#include "../common/TestContext.h"
#include "../store/StoreFixture.h"
#include "store/ResultsStore.h"
#include "ui/MessageBox.h"

// Counts what the music player is asked to do, without a synthesiser.
class RecordingOutput final : public MidiOutput {
public:
    explicit RecordingOutput(QStringList* log) : m_log(log) {}
    bool open(const QString& path) override
    {
        m_log->append("open " + path);
        return false;
    }
    void play() override {}
    void close() override { m_log->append("close"); }
    bool isOpen() const override { return false; }
    bool hasFinished() const override { return false; }

private:
    QStringList* m_log;
};

// A stand-in for an activity screen, remembering that it was shown. Each time it is shown the pupil at work
// earns a result on it (its table and count), which it leaves with the results session as a real screen does.
class FakeScreen final : public QWidget {
public:
    FakeScreen(const QString& name, QStringList* log, ResultsSession* session) : m_log(log), m_session(session)
    {
        setObjectName(name);
    }

    // The table and count field where each fake screen puts its result.
    static std::pair<Schema::ResultsTable, QString> resultField(const QString& name)
    {
        if (name == QLatin1String("Fschema"))
            return {Schema::ResultsTable::Schemi, QStringLiteral("giusti velandoria1")};
        if (name == QLatin1String("fconcetti"))
            return {Schema::ResultsTable::Concetti, QStringLiteral("concettigiusti")};
        return {Schema::ResultsTable::Osserva, QStringLiteral("labvelandoria")};
    }

protected:
    void showEvent(QShowEvent*) override
    {
        m_log->append("shown " + objectName());
        const auto [table, field] = resultField(objectName());
        m_session->hold(m_session->earn(table, {{field, ++m_shown}}));
    }

private:
    QStringList* m_log;
    ResultsSession* m_session;
    int m_shown = 0;
};

// The program's state, an open store in a temporary folder and a navigator whose activity screens are fakes.
struct AppFixture {
    StoreFixture files;
    ResultsStore store{QStringLiteral("app-fixture")};
    QStringList log;
    QStringList messages;
    TestContext program{store, std::make_unique<RecordingOutput>(&log)};
    SharedState& state = program.state;
    ResultsSession& session = program.session;
    MusicPlayer& music = program.music;
    Navigator& navigator = program.navigator;
    ScreenContext& context = program.context;

    AppFixture()
    {
        files.build();
        store.open(files.path);
        store.setFailureReporter([this](const QString& m) { messages << m; });
        MessageBox::setTestResponder([this](const QString& m) { messages << m; });
        program.knowActivities();
        for (const char* name :
             {"velandoria", "FQuest", "Ftabella", "Fschema", "FOsserva", "Frielabora", "fconcetti", "Risultati"})
            navigator.registerScreen(name, [this, name] { return new FakeScreen(name, &log, &session); });
    }
    ~AppFixture() { MessageBox::setTestResponder({}); }

    int rows(const QString& table) const
    {
        return files.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt();
    }
    // What the fake screen of that name left for the pupil, as stored.
    QVariant storedBy(const QString& screen, const QString& pupil) const
    {
        const auto [table, field] = FakeScreen::resultField(screen);
        return files.scalar(
            QStringLiteral("SELECT \"%1\" FROM %2 WHERE nome = '%3'").arg(field, Schema::results(table).name, pupil));
    }
};
