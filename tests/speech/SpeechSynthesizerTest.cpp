// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QTest>

#include "speech/SpeechSynthesizer.h"
#include "speech/WordFollower.h"
#include "timeline/SlideCatalogue.h"

namespace {

QString describe(const QString& text, const TextRange& range)
{
    return QStringLiteral("\"%1\" at %2").arg(text.mid(range.start, range.length)).arg(range.start);
}

} // namespace

// The cases run the real engine and check its sound against the word marks, which point into the
// shown text, not the spoken one. Qt Test runs initTestCase first and no case after it fails, so a
// missing voice is one failure, not one per slide.
class SpeechSynthesizerTest final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void everyWordOfASlideSounds_data();
    void everyWordOfASlideSounds();
    void highlightFollowsTheMarks();
    void sinkStopsTheSpeech();
    void ratesChangeTheLength();
    void missingVoiceSaysNothing();

private:
    SpeechSynthesizer m_voice;
};

void SpeechSynthesizerTest::initTestCase()
{
    QVERIFY2(m_voice.isAvailable(), "the Italian voice of eSpeak NG (package espeak-ng-data) is needed");
    QCOMPARE(SpeechSynthesizer::sampleRate(), 22050);
}

void SpeechSynthesizerTest::everyWordOfASlideSounds_data()
{
    QTest::addColumn<QString>("shown");
    const SlideCatalogue catalogue = SlideCatalogue::load();
    QVERIFY2(catalogue.problems().isEmpty(), "the slide texts are read from PerVeland/testi in the build folder");
    QTest::newRow("introduction") << catalogue.introduction().text();
    for (int era = 0; era < TimelineTables::eraCount; ++era) {
        QTest::addRow("era %d opening", era) << catalogue.opening(era).text();
        for (int slide = 0; slide < catalogue.chapterSize(era); ++slide) {
            // Row names keep the slide's own index, counted from 0, so they have gaps where an
            // unchanged slide is left out.
            if (!catalogue.chapterSlide(era, slide).unchanged)
                QTest::addRow("era %d slide %d", era, slide) << catalogue.chapterSlide(era, slide).text();
        }
    }
}

// The word events come back in reading order, each word of the text lies in one of them, and every event
// falls inside the sound.
void SpeechSynthesizerTest::everyWordOfASlideSounds()
{
    QFETCH(QString, shown);
    const SpokenText text = SpokenText::prepare(shown);
    const SpeechChunk speech = m_voice.render(text, SpeechRate::Normal);
    // samples holds bytes, two to a sample: 44100 bytes are 22050 samples, one second. The cast
    // keeps the division signed.
    const qint64 sampleCount = speech.samples.size() / qint64(sizeof(qint16));

    const QList<TextRange> words = SpokenText::words(shown);
    qsizetype next = 0;
    // Both start values lie before the text and the sound, so a word at offset 0 and a mark at
    // sample 0 pass.
    TextRange previous{-1, 0};
    qint64 previousSample = -1;
    for (const WordMark& mark : speech.words) {
        QVERIFY2(mark.word.start >= previous.end(), qPrintable(describe(shown, mark.word)));
        QVERIFY2(mark.sample > previousSample && mark.sample < sampleCount, qPrintable(describe(shown, mark.word)));
        // The event must begin at the first word not yet covered, so a word left out shows at the
        // next event. The bound comes first to keep words[next] inside the list.
        QVERIFY2(next < words.size() && mark.word.start == words[next].start,
                 qPrintable(QStringLiteral("%1 instead of %2")
                                .arg(describe(shown, mark.word), describe(shown, words.value(next)))));
        // One event may cover several words. An event shorter than its word leaves next in place,
        // and the following event or the check after the loop then fails.
        while (next < words.size() && mark.word.contains(words[next]))
            ++next;
        previous = mark.word;
        previousSample = mark.sample;
    }
    QVERIFY2(next == words.size(),
             qPrintable(QStringLiteral("no event from %1 on").arg(describe(shown, words.value(next)))));
}

void SpeechSynthesizerTest::highlightFollowsTheMarks()
{
    const QString shown = QStringLiteral("Eccola che corre. E' alta un metro e pesa circa 30 kg.");
    const SpeechChunk speech = m_voice.render(SpokenText::prepare(shown), SpeechRate::Normal);
    WordFollower follower;
    follower.add(speech.words);
    QVERIFY(speech.words.size() >= 2);
    QCOMPARE(follower.wordAt(-1), TextRange{});
    // A word holds from its own mark to the sample before the next one: with marks at 1000 and
    // 5000, 4999 still gives the first word and 5000 the second.
    for (size_t i = 0; i < speech.words.size(); ++i) {
        const WordMark& mark = speech.words[i];
        QCOMPARE(follower.wordAt(mark.sample), mark.word);
        if (i > 0)
            QCOMPARE(follower.wordAt(mark.sample - 1), speech.words[i - 1].word);
    }
    // This is the byte count, twice the number of samples, so the position lies past the end of
    // the sound, where the last word stays.
    QCOMPARE(follower.wordAt(speech.samples.size()), speech.words.back().word);
    QCOMPARE(shown.mid(speech.words.back().word.start, speech.words.back().word.length), QStringLiteral("kg"));
}

void SpeechSynthesizerTest::sinkStopsTheSpeech()
{
    const SpokenText text =
        SpokenText::prepare(QStringLiteral("Una frase lunga, che la voce non deve finire di dire."));
    int pieces = 0;
    // The sink accepts the first piece (1 < 2) and refuses the second (2 < 2 is false). The text
    // has to be long enough to give two pieces, and a call after the refusal would make the count
    // 3.
    const bool finished = m_voice.speak(text, SpeechRate::Normal, [&pieces](SpeechChunk&&) { return ++pieces < 2; });
    QVERIFY(!finished);
    QCOMPARE(pieces, 2);
    // The engine is free again for the next text.
    QVERIFY(m_voice.speak(text, SpeechRate::Normal, [](SpeechChunk&&) { return true; }));
}

void SpeechSynthesizerTest::ratesChangeTheLength()
{
    const SpokenText text =
        SpokenText::prepare(QStringLiteral("Il cervello degli Australopitechi ha un volume di circa 450 cm³."));
    const auto length = [&](SpeechRate rate) { return m_voice.render(text, rate).samples.size(); };
    const qsizetype slow = length(SpeechRate::Slow);
    const qsizetype normal = length(SpeechRate::Normal);
    const qsizetype fast = length(SpeechRate::Fast);
    // Only the order is checked, since the synthesis can vary by a few samples; byte counts serve
    // for that as well as sample counts.
    QVERIFY2(slow > normal && normal > fast, qPrintable(QStringLiteral("%1 %2 %3").arg(slow).arg(normal).arg(fast)));
}

void SpeechSynthesizerTest::missingVoiceSaysNothing()
{
    // Made while m_voice exists, so that the last check can show that a voice not found leaves the
    // working one usable.
    const SpeechSynthesizer missing(QStringLiteral("nessuna-voce"));
    QVERIFY(!missing.isAvailable());
    bool called = false;
    QVERIFY(!missing.speak(SpokenText::prepare(QStringLiteral("Ciao")), SpeechRate::Normal,
                           [&called](SpeechChunk&&) { return called = true; }));
    QVERIFY(!called);
    // The voice that is there still speaks.
    QVERIFY(!m_voice.render(SpokenText::prepare(QStringLiteral("Ciao")), SpeechRate::Normal).samples.isEmpty());
}

QTEST_APPLESS_MAIN(SpeechSynthesizerTest)
#include "SpeechSynthesizerTest.moc"
