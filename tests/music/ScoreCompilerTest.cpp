// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QtTest>

#include "ScoreCompiler.h"
#include "SmfReader.h"
#include "SmfWriter.h"

namespace {

const QString header = QStringLiteral("title \"t\"\nmeter 4/4\n");

// "tick:length:key:velocity" for every note of the first track.
QStringList notesOf(const Score& score)
{
    // Needs at least one track, so callers check that compiling succeeded first.
    QStringList out;
    for (const ScoreNote& n : score.tracks.front().notes)
        out.append(QStringLiteral("%1:%2:%3:%4").arg(n.tick).arg(n.length).arg(n.key).arg(n.velocity));
    return out;
}

} // namespace

class ScoreCompilerTest final : public QObject {
    Q_OBJECT

private slots:
    void notes_data();
    void notes();
    void faults_data();
    void faults();
    void tempoMapTimesThePiece();
    void channelsSkipPercussion();
    void writtenFileReadsBack();
};

// Legato 100 makes a note sound for its full written length, so lengths can be read straight from
// the durations. 74 is the velocity when no dynamic is given, the same as mf.
void ScoreCompilerTest::notes_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("expected");

    const QString track = QStringLiteral("track \"a\" program 1\n legato 100 ");
    // The first letter is the note and what follows alters it: bb3 is 59 - 1 = 58, e##4 is 64 + 2
    // = 66. c-1 and g9 are the two ends of the MIDI range, 0 and 127.
    QTest::newRow("pitches, accidentals and octaves")
        << track + "c4/8 c#4 bb3 e##4 c-1 g9 r/4 |" << QStringList{"0:240:60:74",   "240:240:61:74", "480:240:58:74",
                                                                   "720:240:66:74", "960:240:0:74",  "1200:240:127:74"};
    // A dot adds half, a second dot a quarter: 480 + 240 + 120 = 840. /12 is a triplet eighth,
    // 1920 / 12 = 160, and f4 and g4 inherit it. /4+8 is 480 + 240 = 720.
    QTest::newRow("dots, triplets, sums, and a duration kept until changed")
        << track + "c4/4. d4/8 e4/12 f4 g4 a4/4 | b4/4.. r/16 c5/4+8 r/8 |"
        << QStringList{"0:720:60:74",    "720:240:62:74",  "960:160:64:74",  "1120:160:65:74",
                       "1280:160:67:74", "1440:480:69:74", "1920:840:71:74", "2880:720:72:74"};
    // d4 has no duration and lasts 480, like the rest before it, not 960 like the chord. In the
    // tied chords each key becomes one note of 960 + 480 = 1440.
    QTest::newRow("a chord holds all its notes; a rest keeps its own duration")
        << track + "[c4 e4 g4]/2 r/4 d4 | [c4 e4]/2~ [c4 e4]/4 g4/4 |"
        << QStringList{"0:960:60:74",     "0:960:64:74",     "0:960:67:74",   "1440:480:62:74",
                       "1920:1440:60:74", "1920:1440:64:74", "3360:480:67:74"};
    // d4 is followed by e4, so its tie finds no partner: it keeps its 240 ticks and e4 starts as a
    // new note.
    QTest::newRow("a tie joins only the same pitch")
        << track + "c4/2~ c4/8 d4/8~ e4/4 |" << QStringList{"0:1200:60:74", "1200:240:62:74", "1440:480:64:74"};
    // The half note counts in full and only the final quarter is halved: 960 + 240 = 1200, not
    // half of the whole 1440.
    QTest::newRow("legato shortens the last part of a tied note")
        << track + "legato 50 c4/2~ c4/4 d4/4 |" << QStringList{"0:1200:60:74", "1440:240:62:74"};
    QTest::newRow("dynamics and exact velocity")
        << track + "pp c4 f c4 velocity 100 c4 mf c4 |"
        << QStringList{"0:480:60:33", "480:480:60:88", "960:480:60:100", "1440:480:60:74"};
    // One pass of the outer repeat is twice d4 e4, 3840 ticks, plus f4, 1920. Its three passes
    // therefore start at 3840, 9600 and 15360.
    QTest::newRow("repeats twice, three times and nested")
        << track + "|: c4/1 :| |: |: d4/2 e4 :| f4/1 :|x3 |"
        << QStringList{"0:1920:60:74",    "1920:1920:60:74",  "3840:960:62:74",  "4800:960:64:74",  "5760:960:62:74",
                       "6720:960:64:74",  "7680:1920:65:74",  "9600:960:62:74",  "10560:960:64:74", "11520:960:62:74",
                       "12480:960:64:74", "13440:1920:65:74", "15360:960:62:74", "16320:960:64:74", "17280:960:62:74",
                       "18240:960:64:74", "19200:1920:65:74"};
    // Inside "two" the second step is raised by 12, giving 72 and 74. The last step is lowered
    // from its written pitch, giving 58 and 60, so no transposition carries over from the play
    // before.
    QTest::newRow("phrases play transposed and inside each other")
        << "define step { c4/8 d4 }\ndefine two { play step play step transpose 12 }\n" + track +
               "play two play step transpose -2 r/4 |"
        << QStringList{"0:240:60:74",   "240:240:62:74", "480:240:72:74",
                       "720:240:74:74", "960:240:58:74", "1200:240:60:74"};
}

// The score is read only after ok(), so a row that fails to compile shows the compiler's message.
void ScoreCompilerTest::notes()
{
    QFETCH(QString, source);
    const ScoreCompiler::Result result = ScoreCompiler::compile(header + source);
    QVERIFY2(result.ok(), qPrintable(result.error));
    QTEST(notesOf(result.score), "expected");
}

// Line numbers in the messages include the two header lines: the track line is 3 and its notes
// start on 4.
void ScoreCompilerTest::faults_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("error");

    const QString track = QStringLiteral("track \"a\" program 1\n");
    QTest::newRow("bar an eighth too long") << track + "c4/1 |\nc4/2 d4/4 e4/4 f4/8 |"
                                            << "riga 5: la battuta non torna: il segno cade 1/8";
    // The repeat sign closes a bar as well: only 3/4 has been filled when it comes.
    QTest::newRow("bar check inside a repeat") << track + "|: c4/2 d4/4 :|"
                                               << "riga 4: la battuta non torna";
    QTest::newRow("unknown word") << track + "c4 h4"
                                  << "riga 4: parola sconosciuta «h4»";
    QTest::newRow("duration that is no fraction of the bar") << track + "c4/7"
                                                             << "riga 4: durata non valida «/7»";
    QTest::newRow("note above the MIDI range") << track + "g#9"
                                               << "riga 4: nota fuori dall'estensione";
    QTest::newRow("transposed out of range") << "define hi { g9 }\n" + track + "play hi transpose 1"
                                             << "riga 3: la trasposizione";
    QTest::newRow("chord left open") << track + "[c4 e4 g4"
                                     << "riga 4: accordo senza «]»";
    QTest::newRow("duration inside a chord") << track + "[c4/4 e4]"
                                             << "nell'accordo la durata va dopo";
    QTest::newRow("phrase never defined") << track + "play nothing"
                                          << "riga 4: «nothing» non è definito";
    // The loop goes through a second phrase, so looking for a phrase that names itself directly
    // would not find it.
    QTest::newRow("phrase playing itself") << "define a { play b }\ndefine b { play a }\n" + track + "play a"
                                           << "richiama se stesso";
    QTest::newRow("repeat end without start") << track + "c4/1 :|"
                                              << "riga 4: «:|» senza «|:»";
    QTest::newRow("repeat start without end") << track + "|: c4/1 |"
                                              << "riga 4: «|:» senza «:|»";
    QTest::newRow("phrase without closing brace") << "define a { c4\n"
                                                  << "riga 3: manca la «}»";
    QTest::newRow("program out of range") << "track \"a\" program 0\n"
                                          << "riga 3: «program» vuole un numero da 1";
    QTest::newRow("no tracks at all") << QString() << "nessuna traccia";
    QTest::newRow("title without quotes") << "title Canyon\n" + track << "riga 3: «title» vuole un testo";
}

void ScoreCompilerTest::faults()
{
    QFETCH(QString, source);
    QFETCH(QString, error);
    const ScoreCompiler::Result result = ScoreCompiler::compile(header + source);
    QVERIFY(!result.ok());
    // Rows give just a part of the message, with or without its line number.
    QVERIFY2(result.error.startsWith(error) || result.error.contains(error), qPrintable(result.error));
}

void ScoreCompilerTest::tempoMapTimesThePiece()
{
    const ScoreCompiler::Result result = ScoreCompiler::compile(
        header +
        "tempo 60\ntrack \"a\" program 1\n c4/1 | tempo 120 c4/1 |\ntrack \"b\" program 1\n r/1 | r/2 tempo 30 r/2 |");
    QVERIFY2(result.ok(), qPrintable(result.error));
    const std::vector<TempoChange>& tempi = result.score.tempi;
    // One tempo stands before the tracks and each track adds one. They form a single map for the
    // whole piece, though the last is written in a track of rests.
    QCOMPARE(tempi.size(), size_t(3));
    QCOMPARE(tempi[1].tick, 1920);
    // Track b changes tempo after a whole and a half rest: 1920 + 960.
    QCOMPARE(tempi[2].tick, 2880);
    // four beats at 60, two at 120, two at 30
    QCOMPARE(result.score.secondsAt(result.score.endTick()), 4.0 + 1.0 + 4.0);
}

// Channels count from 1 in the source and from 0 in the score. The tenth and eleventh tracks get
// 10 and 11, leaving 9 to the kit that asks for channel 10.
void ScoreCompilerTest::channelsSkipPercussion()
{
    QString source = header;
    for (int i = 0; i < 11; ++i)
        source += QStringLiteral("track \"t%1\" program 1\n c4/1 |\n").arg(i);
    source += QStringLiteral("track \"kit\" channel 10 program 1\n c2/1 |\n");
    const ScoreCompiler::Result result = ScoreCompiler::compile(source);
    QVERIFY2(result.ok(), qPrintable(result.error));
    QList<int> channels;
    for (const ScoreTrack& t : result.score.tracks)
        channels.append(t.channel);
    QCOMPARE(channels, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 9}));
}

// Follows one score through compiler, writer and reader, so the numbers below are those found in
// the finished bytes.
void ScoreCompilerTest::writtenFileReadsBack()
{
    const ScoreCompiler::Result result = ScoreCompiler::compile(
        header + "tempo 90\nkey g minor\ntrack \"Organo\" program 20 volume 90\n legato 100 g4/4 g4 [g4 bb4 d5]/2 |");
    QVERIFY2(result.ok(), qPrintable(result.error));
    const SmfReader smf = SmfReader::read(SmfWriter::write(result.score));
    QVERIFY2(smf.ok(), qPrintable(smf.error));
    QCOMPARE(smf.format, 1);
    QCOMPARE(smf.division, 480);
    QCOMPARE(int(smf.tracks.size()), 2);
    QCOMPARE(smf.tracks[0].name, QStringLiteral("t"));
    // Microseconds per quarter note: 60,000,000 / 90, rounded.
    QCOMPARE(smf.tempi.at(0), 666667);
    QCOMPARE(smf.tracks[1].name, QStringLiteral("Organo"));
    // The source counts programs from 1, the file from 0.
    QCOMPARE(smf.tracks[1].programs, std::set<int>{19});
    // Two single notes and a chord of three.
    QCOMPARE(smf.tracks[1].notes, 5);
    // The repeated g4 must be released before it sounds again, or a synthesiser cuts the second note.
    std::vector<int> atSecondBeat;
    // With legato 100 the first g4, key 67, ends at tick 480, exactly where the second begins, so
    // the order of the two events matters.
    for (const SmfReader::ChannelEvent& e : smf.tracks[1].events) {
        if (e.tick == 480 && e.data1 == 67)
            atSecondBeat.push_back(e.status);
    }
    QCOMPARE(atSecondBeat, (std::vector<int>{0x80, 0x90}));
    // The conductor track runs one beat past the last note.
    QCOMPARE(smf.tracks[0].endTick, 1920 + 480);
    // Five beats of 2/3 second. The tolerance absorbs the rounding of the stored tempo, under 2
    // microseconds over the piece.
    QVERIFY(qAbs(smf.seconds() - 2400 / 480 * (60.0 / 90)) < 1e-5);
}

QTEST_GUILESS_MAIN(ScoreCompilerTest)
#include "ScoreCompilerTest.moc"
