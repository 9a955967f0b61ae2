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
    QStringList broken;   // names that open but end at once, without playing, as a file with corrupt events does
    // Raised by the test and cleared by close(), so one raised flag cannot also end the file
    // opened after it.
    bool finished = false;
    bool playing = false;

    // Closing first drops the state of the previous file. The name is recorded before the check
    // for missing ones, so refused files count as attempts too.
    bool open(const QString& path) override
    {
        close();
        m_name = QFileInfo(path).completeBaseName();
        attempts.append(m_name);
        m_open = !missing.contains(m_name);
        return m_open;
    }
    // Without an open file this leaves playing false, so playing implies m_open.
    void play() override { playing = m_open; }
    void close() override { m_open = playing = finished = false; }
    bool isOpen() const override { return m_open; }
    // A broken name reports its end through hasFailed() alone, which lets the rows tell a natural
    // end, after which the next track opens, from a failure, after which none does.
    bool hasFinished() const override { return m_open && finished && !broken.contains(m_name); }
    bool hasFailed() const override { return playing && broken.contains(m_name); }

private:
    bool m_open = false;
    QString m_name;
};

} // namespace

class MusicPlayerTest final : public QObject {
    Q_OBJECT

private slots:
    void cycling_data();
    void cycling();
};

// Each row is a script of steps, the names the output refuses or breaks on, then what must hold
// afterwards: the files asked for in order, the track number in the shared state, and whether a
// file is still open.
void MusicPlayerTest::cycling_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("missing");
    QTest::addColumn<QStringList>("broken");
    QTest::addColumn<QStringList>("attempts");
    QTest::addColumn<int>("track");
    QTest::addColumn<bool>("open");

    const QStringList none;
    QTest::newRow("start-up plays track 5")
        << QStringList{"start"} << none << none << QStringList{"sonata-c"} << 5 << true;
    QTest::newRow("after 5 comes 6") << QStringList{"start", "end"} << none << none
                                     << QStringList{"sonata-c", "fuguegm"} << 6 << true;
    QTest::newRow("after 6 the cycle wraps to 1") << QStringList{"start", "end", "end"} << none << none
                                                  << QStringList{"sonata-c", "fuguegm", "canyon"} << 1 << true;
    // Six ends after the start: 5, 6, 1, 2, 3, 4 and 5 again, hence seven attempts.
    QTest::newRow("the whole cycle comes back to 5")
        << QStringList{"start", "end", "end", "end", "end", "end", "end"} << none << none
        << QStringList{"sonata-c", "fuguegm", "canyon", "passport", "air", "air2", "sonata-c"} << 5 << true;
    QTest::newRow("track 7 only when set, then 1")
        << QStringList{"track 7", "start", "end"} << none << none << QStringList{"fuguegm2", "canyon"} << 1 << true;
    QTest::newRow("stop is silence and leads nowhere")
        << QStringList{"start", "stop"} << none << none << QStringList{"sonata-c"} << 5 << false;
    // The two ends leave the state at track 1 and stop does not reset it; the "track 5" step
    // writes the number back before the new start.
    QTest::newRow("music off then on plays 5 whatever played before")
        << QStringList{"start", "end", "end", "stop", "track 5", "start"} << none << none
        << QStringList{"sonata-c", "fuguegm", "canyon", "sonata-c"} << 5 << true;
    QTest::newRow("start while playing restarts the file")
        << QStringList{"start", "start"} << none << none << QStringList{"sonata-c", "sonata-c"} << 5 << true;
    // No step sets a track here, so 5 is the number already in place before any music starts.
    QTest::newRow("stop with nothing playing") << QStringList{"stop"} << none << none << QStringList{} << 5 << false;
    QTest::newRow("a missing file is silence; the next start tries again")
        << QStringList{"start", "track 6", "start"} << QStringList{"sonata-c"} << none
        << QStringList{"sonata-c", "fuguegm"} << 6 << true;
    // The expected track is 6 although nothing is open: the number moves on even when the file
    // cannot be opened.
    QTest::newRow("a missing next track stops the cycle") << QStringList{"start", "end"} << QStringList{"fuguegm"}
                                                          << none << QStringList{"sonata-c", "fuguegm"} << 6 << false;
    QTest::newRow("a file that ends at once is silence, not a skip to the next")
        << QStringList{"start", "wait"} << none << QStringList{"sonata-c"} << QStringList{"sonata-c"} << 5 << false;
    // A missing device is played by a missing file: open() fails until "device comes" empties the
    // list, and the same name is then tried a second time.
    QTest::newRow("no sound device at start: the music starts when one comes")
        << QStringList{"start", "device comes"} << QStringList{"sonata-c"} << none
        << QStringList{"sonata-c", "sonata-c"} << 5 << true;
    QTest::newRow("music turned off stays off when a device comes")
        << QStringList{"start", "stop", "device comes"} << QStringList{"sonata-c"} << none << QStringList{"sonata-c"}
        << 5 << false;
    QTest::newRow("a device coming while the music plays changes nothing")
        << QStringList{"start", "device comes"} << none << none << QStringList{"sonata-c"} << 5 << true;
    // Only fuguegm is reached. The other two names are there so that a player skipping ahead would
    // show up as extra attempts.
    QTest::newRow("every file damaged: one attempt after the end, then silence")
        << QStringList{"start", "end", "wait"} << none << QStringList{"fuguegm", "canyon", "passport"}
        << QStringList{"sonata-c", "fuguegm"} << 6 << false;
}

void MusicPlayerTest::cycling()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, missing);
    QFETCH(QStringList, broken);

    SharedState state;
    auto output = std::make_unique<FakeOutput>();
    // Taken before the move, because the test goes on steering the output after the player has
    // received the pointer.
    FakeOutput& fake = *output;
    fake.missing = missing;
    fake.broken = broken;
    MusicPlayer player(state, std::move(output));

    for (const QString& step : steps) {
        if (step == QLatin1String("start")) {
            player.startMusic();
        } else if (step == QLatin1String("stop")) {
            player.stopMusic();
        } else if (step == QLatin1String("end")) {
            // hasFinished() needs an open file, so without one the wait below could only time out.
            QVERIFY(fake.isOpen());
            fake.finished = true;
            // Counted before the event loop runs again. QTRY_COMPARE then keeps processing events
            // until the player has noticed the end and asked for one more file.
            const qsizetype before = fake.attempts.size();
            QTRY_COMPARE(fake.attempts.size(), before + 1);
        } else if (step == QLatin1String("device comes")) {
            // Emptied before the call, so that an attempt made inside deviceAppeared() can
            // succeed.
            fake.missing.clear();
            player.deviceAppeared();
        } else if (step == QLatin1String("wait")) {
            // Long enough for the player to notice the failure and, were it to retry, to open another file.
            QTest::qWait(3 * MusicPlayer::pollIntervalMs);
        } else {
            // Any other step lands here: "track 6" is cut at the blank and writes 6 to the state,
            // without telling the player.
            state.musicTrack = step.section(u' ', 1).toInt();
        }
    }

    QTEST(fake.attempts, "attempts");
    QTEST(state.musicTrack, "track");
    QTEST(fake.isOpen(), "open");
    // Catches a file that was opened but not started.
    QCOMPARE(fake.playing, fake.isOpen());
}

QTEST_GUILESS_MAIN(MusicPlayerTest)
#include "MusicPlayerTest.moc"
