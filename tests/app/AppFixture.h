// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QStringList>
#include <QWidget>

#include "../store/StoreFixture.h"
#include "app/Navigator.h"
#include "app/SharedState.h"
#include "app/music/MusicPlayer.h"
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

// A stand-in for an activity screen, remembering that it was shown.
class FakeScreen final : public QWidget, public PendingSave {
public:
    FakeScreen(const QString& name, QStringList* log, ResultsStore* store) : m_log(log), m_store(store)
    {
        setObjectName(name);
    }
    void savePending() override
    {
        m_log->append(objectName() + (m_store->isOpen() ? " saved with the store open" : " saved too late"));
    }

protected:
    void showEvent(QShowEvent*) override { m_log->append("shown " + objectName()); }

private:
    QStringList* m_log;
    ResultsStore* m_store;
};

// The program's state, an open store in a temporary folder and a navigator whose activity screens are fakes.
struct AppFixture {
    StoreFixture files;
    SharedState state;
    ResultsStore store{QStringLiteral("app-fixture")};
    QStringList log;
    QStringList messages;
    MusicPlayer music{state, std::make_unique<RecordingOutput>(&log)};
    Navigator navigator{state, store, music};

    AppFixture()
    {
        files.build();
        store.open(files.path);
        store.setFailureReporter([this](const QString& m) { messages << m; });
        MessageBox::setTestResponder([this](const QString& m) { messages << m; });
        for (const char* name : {"velandoria", "FQuest", "Ftabella", "Fschema", "FOsserva", "Frielabora", "fconcetti",
                                 "Risultati"})
            navigator.registerScreen(name, [this, name] { return new FakeScreen(name, &log, &store); });
    }
    ~AppFixture() { MessageBox::setTestResponder({}); }

    int rows(const QString& table) const
    {
        return files.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt();
    }
};
