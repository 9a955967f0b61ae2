// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QFileInfo>
#include <QtTest>

#include "app/SharedState.h"
#include "app/music/MusicPlayer.h"

namespace {

// Plays nothing; the test decides when the open file has reached its end.
class FakeOutput final : public MidiOutput {
public:
    QStringList attempts; // every file asked for, opened or not
    QStringList missing;  // names that cannot be opened
    bool finished = false;
    bool playing = false;

    bool open(const QString& path) override
    {
        close();
        const QString name = QFileInfo(path).completeBaseName();
        attempts.append(name);
        m_open = !missing.contains(name);
        return m_open;
    }
    void play() override { playing = m_open; }
    void close() override { m_open = playing = finished = false; }
    bool isOpen() const override { return m_open; }
    bool hasFinished() const override { return m_open && finished; }

private:
    bool m_open = false;
};

} // namespace

class MusicPlayerTest final : public QObject {
    Q_OBJECT

private slots:
    void cycling_data();
    void cycling();
};

void MusicPlayerTest::cycling_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("missing");
    QTest::addColumn<QStringList>("attempts");
    QTest::addColumn<int>("track");
    QTest::addColumn<bool>("open");

    const QStringList none;
    QTest::newRow("start-up plays track 5") << QStringList{"start"} << none << QStringList{"sonata-c"} << 5 << true;
    QTest::newRow("after 5 comes 6") << QStringList{"start", "end"} << none << QStringList{"sonata-c", "fuguegm"} << 6
                                     << true;
    QTest::newRow("after 6 the cycle wraps to 1")
        << QStringList{"start", "end", "end"} << none << QStringList{"sonata-c", "fuguegm", "canyon"} << 1 << true;
    QTest::newRow("the whole cycle comes back to 5")
        << QStringList{"start", "end", "end", "end", "end", "end", "end"} << none
        << QStringList{"sonata-c", "fuguegm", "canyon", "passport", "air", "air2", "sonata-c"} << 5 << true;
    QTest::newRow("track 7 only when set, then 1")
        << QStringList{"track 7", "start", "end"} << none << QStringList{"fuguegm2", "canyon"} << 1 << true;
    QTest::newRow("stop is silence and leads nowhere")
        << QStringList{"start", "stop"} << none << QStringList{"sonata-c"} << 5 << false;
    QTest::newRow("music off then on plays 5 whatever played before")
        << QStringList{"start", "end", "end", "stop", "track 5", "start"} << none
        << QStringList{"sonata-c", "fuguegm", "canyon", "sonata-c"} << 5 << true;
    QTest::newRow("start while playing restarts the file")
        << QStringList{"start", "start"} << none << QStringList{"sonata-c", "sonata-c"} << 5 << true;
    QTest::newRow("stop with nothing playing") << QStringList{"stop"} << none << QStringList{} << 5 << false;
    QTest::newRow("a missing file is silence; the next start tries again")
        << QStringList{"start", "track 6", "start"} << QStringList{"sonata-c"} << QStringList{"sonata-c", "fuguegm"}
        << 6 << true;
    QTest::newRow("a missing next track stops the cycle")
        << QStringList{"start", "end"} << QStringList{"fuguegm"} << QStringList{"sonata-c", "fuguegm"} << 6 << false;
}

void MusicPlayerTest::cycling()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, missing);

    SharedState state;
    auto output = std::make_unique<FakeOutput>();
    FakeOutput& fake = *output;
    fake.missing = missing;
    MusicPlayer player(state, std::move(output));

    for (const QString& step : steps) {
        if (step == QLatin1String("start")) {
            player.startMusic();
        } else if (step == QLatin1String("stop")) {
            player.stopMusic();
        } else if (step == QLatin1String("end")) {
            QVERIFY(fake.isOpen());
            fake.finished = true;
            const qsizetype before = fake.attempts.size();
            QTRY_COMPARE(fake.attempts.size(), before + 1);
        } else {
            state.musicTrack = step.section(u' ', 1).toInt();
        }
    }

    QTEST(fake.attempts, "attempts");
    QTEST(state.musicTrack, "track");
    QTEST(fake.isOpen(), "open");
    QCOMPARE(fake.playing, fake.isOpen());
}

QTEST_GUILESS_MAIN(MusicPlayerTest)
#include "MusicPlayerTest.moc"
