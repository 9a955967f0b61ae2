// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QAccessible>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "MemorySoundOutputs.h"
#include "ReadAloudProbe.h"
#include "RecordingVoice.h"
#include "modules/ModuleLoader.h"
#include "speech/ReadAloud.h"
#include "speech/ReadAloudButton.h"
#include "speech/SpeechModule.h"
#include "timeline/SlideCatalogue.h"

namespace {

// Presses a read-aloud control on real widgets and checks what a pupil would see and hear.
// initTestCase starts a private sound server through a shell script and builds one voice that the
// sound tests share; cleanupTestCase lets go of the voice and stops the server. In between, a
// sound test puts a text and its control in a window, acts by mouse, key or widget call, and
// watches marks, signals and button state. With VELANDORIA_NO_AUDIO set there is no shared voice,
// so those tests skip and the last one runs with a voice of its own.
const QString artefacts = QStringLiteral("test-artefacts");

// The Italian voice of the speech module, as the program opens it; null when the module does not open.
std::unique_ptr<SpeechVoice> moduleVoice()
{
    SpeechModule* module = ModuleLoader::find<SpeechModule>(ModuleLoader::speech);
    return module ? module->voice(SpeechVoice::italianVoice) : nullptr;
}

// The shortest slide of the time line that is more than a line: a real text, read in a few seconds.
QString shortSlide()
{
    const SlideCatalogue catalogue = SlideCatalogue::load();
    QString shortest;
    for (int era = 0; era < TimelineTables::eraCount; ++era) {
        for (int slide = 0; slide < catalogue.chapterSize(era); ++slide) {
            QString text = catalogue.chapterSlide(era, slide).text();
            text.replace(SlideCatalogue::paragraphBreak, QStringLiteral("\n")); // as the time line shows it
            // A text needs 15 words to count; among those, the fewest characters win, and a tie
            // keeps the earlier one. A text of 80 characters and 12 words is passed over for one
            // of 90 characters and 16 words.
            if (SpokenText::words(text).size() >= 15 && (shortest.isEmpty() || text.size() < shortest.size()))
                shortest = text;
        }
    }
    return shortest;
}

// A text and its control, as a screen places them.
struct Page {
    // The window is the parent of the other two, so its destructor deletes them and the plain
    // pointers need no delete. The voice handed in has to outlive the page: tests that make their
    // own declare it first.
    QWidget window;
    QPlainTextEdit* edit;
    ReadAloudButton* button;

    Page(const QString& text, ReadAloud& voice)
    {
        window.resize(700, 360);
        edit = new QPlainTextEdit(&window);
        edit->setObjectName(QStringLiteral("Text1"));
        edit->setReadOnly(true);
        edit->setGeometry(10, 50, 680, 300);
        edit->setPlainText(text);
        button = new ReadAloudButton(ReadAloudText::of(edit), &window, voice);
        button->setGeometry(10, 10, 40, 32);
        window.show();
    }

    // The mark on the text is its first extra selection, turned from two cursor positions into a
    // start and a length: a selection from 10 to 16 gives {10, 6}. No selection gives an empty
    // range, which the tests compare with TextRange{}.
    TextRange marked() const
    {
        const QList<QTextEdit::ExtraSelection> marks = edit->extraSelections();
        if (marks.isEmpty())
            return {};
        const QTextCursor& c = marks.first().cursor;
        return {c.selectionStart(), c.selectionEnd() - c.selectionStart()};
    }
};

} // namespace

class ReadAloudButtonTest final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void isAnAccessibleButtonInTheTabChain();
    void readsASlideWordByWord_data();
    void readsASlideWordByWord();
    void stopsOnSecondPressHideAndNewText_data();
    void stopsOnSecondPressHideAndNewText();
    void anotherControlTakesOver();
    void marksAWordInALabel_data();
    void marksAWordInALabel();
    void readsATextShownOnlyOnRequest();
    void readsTheCurrentItemOfAList();
    void menuSetsTheRate();
    void disabledWithoutAVoice_data();
    void disabledWithoutAVoice();
    void followsTheAudioOutput_data();
    void followsTheAudioOutput();
    void noAudioDeviceDisablesTheControl();

private:
    // Presses the control and waits until the voice has made the whole speech of its text, which it returns
    // (nothing when none came).
    SpeechChunk pressAndHear(ReadAloudButton* button);
    // Plays the speech up to where its word number word begins.
    void playToWord(const SpeechChunk& speech, size_t word)
    {
        QVERIFY(word < speech.words.size());
        m_outputs->playTo(speech.words[word].sample);
    }
    const MemorySoundOutputs::Track& lastTrack() const { return *m_outputs->tracks().back(); }

    RecordingVoice* m_heard = nullptr;       // m_voice's
    MemorySoundOutputs* m_outputs = nullptr; // m_voice's
    // Null until the server runs, and for the whole run when the no-audio variable is set; the
    // sound tests skip on null.
    std::unique_ptr<ReadAloud> m_voice;
};

SpeechChunk ReadAloudButtonTest::pressAndHear(ReadAloudButton* button)
{
    const QString text = button->textToRead();
    const size_t from = m_heard->textCount();
    QTest::mouseClick(button, Qt::LeftButton);
    std::optional<SpeechChunk> speech;
    const bool heard = QTest::qWaitFor([&] { return bool(speech = m_heard->wholeSpeech(from, text)); }, 30000);
    return heard ? *speech : SpeechChunk{};
}

void ReadAloudButtonTest::initTestCase()
{
    // No sound server: a voice made as the program makes it has no output here.
    qputenv("PULSE_SERVER", "unix:/nonexistent/native");
    std::unique_ptr<SpeechVoice> synthesis = moduleVoice();
    QVERIFY2(synthesis && synthesis->isAvailable(),
             "the speech module and the Italian voice of eSpeak NG (package espeak-ng-data) are needed");
    auto heard = std::make_unique<RecordingVoice>(std::move(synthesis));
    m_heard = heard.get();
    auto outputs = std::make_unique<MemorySoundOutputs>();
    m_outputs = outputs.get();
    m_voice = ReadAloudProbe::through(std::move(heard), std::move(outputs));
    QVERIFY(m_voice->isAvailable());
    QDir().mkpath(artefacts);
}

void ReadAloudButtonTest::init()
{
    // Every case starts with nothing sounded yet: the speech goes on until the case plays it.
    m_outputs->playTo(0);
    m_voice->setRate(SpeechRate::Normal);
}

void ReadAloudButtonTest::isAnAccessibleButtonInTheTabChain()
{
    Page page(QStringLiteral("Eccola che corre."), *m_voice);
    QVERIFY(page.button->isVisible());
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(page.button);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::Button);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Leggi ad alta voce"));
    QVERIFY(accessible->actionInterface());
    page.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&page.window));
    page.edit->setFocus();
    QTest::keyClick(page.edit, Qt::Key_Backtab);
    QVERIFY(page.button->hasFocus());
    QSignalSpy speaking(m_voice.get(), &ReadAloud::speakingChanged);
    QTest::keyClick(page.button, Qt::Key_Return);
    QVERIFY(page.button->isReading());
    QTest::keyClick(page.button, Qt::Key_Space);
    QVERIFY(!page.button->isReading());
    QCOMPARE(speaking.count(), 2);
}

void ReadAloudButtonTest::readsASlideWordByWord_data()
{
    QTest::addColumn<SpeechRate>("rate");
    QTest::newRow("slow") << SpeechRate::Slow;
    QTest::newRow("normal") << SpeechRate::Normal;
    QTest::newRow("fast") << SpeechRate::Fast;
}

// The done-when of the feature: a press sends the whole speech of the slide, at the chosen rate, to the audio
// output, and marks each word from its first sample to the next word's; once the last sample has sounded,
// the mark goes and the music may come back.
void ReadAloudButtonTest::readsASlideWordByWord()
{
    QFETCH(SpeechRate, rate);
    m_voice->setRate(rate);
    Page page(shortSlide(), *m_voice);
    const QString text = page.button->textToRead();
    QVERIFY(SpokenText::words(text).size() >= 15);

    QSignalSpy speaking(m_voice.get(), &ReadAloud::speakingChanged);
    const SpeechChunk speech = pressAndHear(page.button);
    QVERIFY(!speech.words.empty());
    QVERIFY(page.button->isReading());
    QCOMPARE(speaking.count(), 1);
    QCOMPARE(speaking.at(0).at(0).toBool(), true);

    TextRange before;
    for (const WordMark& mark : speech.words) {
        const auto marks = [&](qint64 sample, const TextRange& word) {
            m_outputs->playTo(sample);
            return QTest::qWaitFor([&] { return page.marked() == word; });
        };
        const QString which =
            QStringLiteral("\"%1\" at %2").arg(text.mid(mark.word.start, mark.word.length)).arg(mark.sample);
        if (mark.sample > 0)
            QVERIFY2(marks(mark.sample - 1, before), qPrintable(QStringLiteral("a sample before ") + which));
        QVERIFY2(marks(mark.sample, mark.word), qPrintable(which));
        QVERIFY(page.button->isReading());
        before = mark.word;
        if (&mark == &speech.words[speech.words.size() / 2])
            page.window.grab().save(QDir(artefacts).absoluteFilePath(QStringLiteral("read-aloud-word.png")));
    }
    // The last word stays marked until its last sample has sounded.
    QTRY_COMPARE(lastTrack().sampleCount(), qint64(speech.samples.size() / 2));
    m_outputs->playTo(lastTrack().sampleCount() - 1);
    QTest::qWait(3 * ReadAloud::tickMs);
    QVERIFY(page.button->isReading());
    QCOMPARE(page.marked(), speech.words.back().word);
    m_outputs->playTo(MemorySoundOutputs::everything);
    QTRY_VERIFY(!page.button->isReading());
    QCOMPARE(page.marked(), TextRange{});
    QCOMPARE(speaking.count(), 2);
    QCOMPARE(speaking.at(1).at(0).toBool(), false);

    // What reached the output is the voice's speech of the text, all of it and nothing else: speech, not silence.
    const MemorySoundOutputs::Track& track = lastTrack();
    QVERIFY(!track.open);
    QCOMPARE(track.samplesPerSecond, m_heard->samplesPerSecond());
    QVERIFY(track.samples == speech.samples);
    const auto* samples = reinterpret_cast<const qint16*>(track.samples.constData());
    const qint64 loud = std::count_if(samples, samples + track.sampleCount(), [](qint16 s) { return qAbs(s) > 1000; });
    QVERIFY2(loud > track.sampleCount() / 20, qPrintable(QStringLiteral("%1 loud samples").arg(loud)));
}

void ReadAloudButtonTest::stopsOnSecondPressHideAndNewText_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("second press") << "press";
    QTest::newRow("screen hidden") << "hide";
    QTest::newRow("new text in the widget") << "text";
}

// Stopping ends the sound at once: the stream to the output is closed, and nothing of the old speech comes
// after it.
void ReadAloudButtonTest::stopsOnSecondPressHideAndNewText()
{
    QFETCH(QString, how);
    Page page(shortSlide(), *m_voice);
    QSignalSpy speaking(m_voice.get(), &ReadAloud::speakingChanged);
    playToWord(pressAndHear(page.button), 1);
    QTRY_VERIFY(!page.marked().isEmpty());
    QVERIFY(lastTrack().open);
    if (how == QLatin1String("press"))
        QTest::mouseClick(page.button, Qt::LeftButton);
    else if (how == QLatin1String("hide"))
        page.window.hide();
    else
        page.edit->setPlainText(QStringLiteral("Un altro testo."));
    QVERIFY(!page.button->isReading());
    QVERIFY(!m_voice->isSpeaking());
    QCOMPARE(page.marked(), TextRange{});
    QCOMPARE(speaking.count(), 2);
    QVERIFY(!lastTrack().open);
    const qint64 sounded = lastTrack().sampleCount();
    // No word of the old speech comes in late.
    m_outputs->playTo(MemorySoundOutputs::everything);
    QTest::qWait(3 * ReadAloud::tickMs);
    QCOMPARE(page.marked(), TextRange{});
    QCOMPARE(lastTrack().sampleCount(), sounded);
}

// One voice for every control: a press on another stops the first and reads the other's text from its start.
void ReadAloudButtonTest::anotherControlTakesOver()
{
    Page first(shortSlide(), *m_voice);
    Page second(QStringLiteral("Eccola che corre lungo il fiume."), *m_voice);
    playToWord(pressAndHear(first.button), 1);
    QTRY_VERIFY(!first.marked().isEmpty());
    const size_t tracks = m_outputs->tracks().size();
    const SpeechChunk speech = pressAndHear(second.button);
    QVERIFY(!first.button->isReading());
    QCOMPARE(first.marked(), TextRange{});
    QVERIFY(!m_outputs->tracks()[tracks - 1]->open);
    QCOMPARE(m_outputs->tracks().size(), tracks + 1);
    m_outputs->playTo(MemorySoundOutputs::everything);
    QTRY_VERIFY(!second.button->isReading());
    QVERIFY(!speech.samples.isEmpty());
    QVERIFY(lastTrack().samples == speech.samples);
    QCOMPARE(first.marked(), TextRange{});
}

void ReadAloudButtonTest::marksAWordInALabel_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("goesOn");
    QTest::addColumn<QString>("shownAfter");
    QTest::newRow("second press") << "press" << false << "Gli Australopitechi camminavano eretti, su due piedi.";
    // A questionnaire puts its statements again at every tick of a box.
    QTest::newRow("the same text put again")
        << "same" << true << "Gli Australopitechi camminavano eretti, su due piedi.";
    QTest::newRow("a new text") << "new" << false << "Lucy <era> alta quasi due metri.";
}

void ReadAloudButtonTest::marksAWordInALabel()
{
    QFETCH(QString, how);
    QFETCH(bool, goesOn);
    QFETCH(QString, shownAfter);
    QWidget window;
    auto* label = new QLabel(QStringLiteral("Gli Australopitechi camminavano eretti, su due piedi."), &window);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(60, 10, 500, 40);
    auto* button = new ReadAloudButton(ReadAloudText::of(label), &window, *m_voice);
    button->setGeometry(10, 10, 40, 32);
    window.show();
    const QString plain = label->text();
    const SpeechChunk speech = pressAndHear(button);
    playToWord(speech, 0);
    QTRY_VERIFY(label->text().contains(QStringLiteral("<span")));
    QVERIFY(label->text().contains(QStringLiteral("#ffff00")));
    QCOMPARE(label->textFormat(), Qt::RichText);
    if (how == QLatin1String("press"))
        QTest::mouseClick(button, Qt::LeftButton);
    else
        label->setText(how == QLatin1String("same") ? plain : shownAfter);
    // The next word finds out what the label holds now.
    playToWord(speech, 1);
    if (goesOn) {
        QTRY_VERIFY(label->text().contains(QStringLiteral("<span")));
        QVERIFY(button->isReading());
        QTest::mouseClick(button, Qt::LeftButton);
    }
    QTRY_VERIFY(!button->isReading());
    QCOMPARE(label->text(), shownAfter);
    QCOMPARE(label->textFormat(), Qt::PlainText);
    // No word of the old speech comes in late.
    m_outputs->playTo(MemorySoundOutputs::everything);
    QTest::qWait(3 * ReadAloud::tickMs);
    QCOMPARE(label->text(), shownAfter);
}

// A help shown in a box: the control beside the label that opens it reads the text as it is at the press.
void ReadAloudButtonTest::readsATextShownOnlyOnRequest()
{
    QWidget window;
    auto* opener = new QLabel(QStringLiteral("Aiuto"), &window);
    opener->setGeometry(60, 10, 100, 32);
    QString help = QStringLiteral("Leggi il testo e trova i concetti.");
    auto* button = new ReadAloudButton(ReadAloudText::unshown(opener, [&help] { return help; }), &window, *m_voice);
    button->setGeometry(10, 10, 40, 32);
    window.show();
    QCOMPARE(button->textWidget(), opener);
    help = QStringLiteral("Scegli prima il periodo e la durata.");
    QCOMPARE(button->textToRead(), help);
    QSignalSpy words(m_voice.get(), &ReadAloud::wordChanged);
    const SpeechChunk speech = pressAndHear(button);
    QVERIFY(button->isReading());
    playToWord(speech, 0);
    QTRY_VERIFY(!words.isEmpty());
    QCOMPARE(opener->text(), QStringLiteral("Aiuto"));
    // Another help is not the one being read.
    help = QStringLiteral("Un altro aiuto.");
    playToWord(speech, 1);
    QTRY_VERIFY(!button->isReading());
    QCOMPARE(opener->text(), QStringLiteral("Aiuto"));
    QVERIFY(speech.samples.startsWith(lastTrack().samples));
}

// A list of statements: the current one is read, the first while there is none; moving on stops it.
void ReadAloudButtonTest::readsTheCurrentItemOfAList()
{
    QWidget window;
    auto* list = new QListWidget(&window);
    list->setSelectionMode(QAbstractItemView::MultiSelection);
    list->setGeometry(60, 10, 400, 200);
    auto* button = new ReadAloudButton(ReadAloudText::of(list), &window, *m_voice);
    button->setGeometry(10, 10, 40, 32);
    window.show();
    QCOMPARE(button->textToRead(), QString());
    list->addItems({QStringLiteral("Il disegno è completato da una legenda."),
                    QStringLiteral("Gli oggetti rappresentati sono strumenti litici.")});
    list->selectionModel()->clear();
    QCOMPARE(button->textToRead(), list->item(0)->text());
    list->selectionModel()->setCurrentIndex(list->model()->index(1, 0), QItemSelectionModel::NoUpdate);
    QCOMPARE(button->textToRead(), list->item(1)->text());
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(button->isReading());
    list->selectionModel()->setCurrentIndex(list->model()->index(0, 0), QItemSelectionModel::NoUpdate);
    QVERIFY(!button->isReading());
    QVERIFY(!lastTrack().open);
    // Reading changes neither the answers nor the items.
    QVERIFY(list->selectedItems().isEmpty());
    QCOMPARE(list->item(1)->text(), QStringLiteral("Gli oggetti rappresentati sono strumenti litici."));
}

void ReadAloudButtonTest::menuSetsTheRate()
{
    Page page(QStringLiteral("Eccola."), *m_voice);
    Page other(QStringLiteral("Corre."), *m_voice);
    page.button->setFocus();
    QTest::keyClick(page.button, Qt::Key_F10, Qt::ShiftModifier);
    QMenu* menu = page.button->rateMenu();
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(menu->actions().size(), 3);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions().at(0)).center());
    QCOMPARE(m_voice->rate(), SpeechRate::Slow);
    // One rate for every control: the pupil chooses once.
    QVERIFY(other.button->rateMenu()->actions().at(0)->isChecked());
    QVERIFY(!other.button->rateMenu()->actions().at(1)->isChecked());
    QVERIFY(!pressAndHear(other.button).samples.isEmpty());
    QCOMPARE(m_heard->lastRate(), SpeechRate::Slow);
}

void ReadAloudButtonTest::disabledWithoutAVoice_data()
{
    QTest::addColumn<bool>("moduleThere");
    QTest::newRow("no Italian voice") << true;
    QTest::newRow("no speech module") << false;
}

void ReadAloudButtonTest::disabledWithoutAVoice()
{
    QFETCH(bool, moduleThere);
    SpeechModule* module = ModuleLoader::find<SpeechModule>(ModuleLoader::speech);
    QVERIFY(module);
    auto outputs = std::make_unique<MemorySoundOutputs>();
    const MemorySoundOutputs& heard = *outputs;
    const std::unique_ptr<ReadAloud> mute = ReadAloudProbe::through(
        moduleThere ? module->voice(QStringLiteral("nessuna-voce")) : nullptr, std::move(outputs));
    QVERIFY(!mute->isAvailable());
    Page page(QStringLiteral("Eccola che corre."), *mute);
    page.button->show();
    QVERIFY(page.button->isVisible());
    QVERIFY(!page.button->isEnabled());
    QVERIFY(page.edit->isVisible());
    mute->speak(page.edit->toPlainText(), page.button);
    QVERIFY(!mute->isSpeaking());
    QVERIFY(heard.tracks().empty());
}

void ReadAloudButtonTest::followsTheAudioOutput_data()
{
    QTest::addColumn<bool>("told");
    QTest::newRow("the outputs tell") << true;
    // Qt's signal does not always come: the list of outputs is looked at now and then.
    QTest::newRow("the change is looked for") << false;
}

// A speaker pulled out stops the reading and disables the control, which says why; plugged in again, it reads.
void ReadAloudButtonTest::followsTheAudioOutput()
{
    QFETCH(bool, told);
    // Made visible before its window is shown, as a screen builds its controls.
    QWidget window;
    auto* edit = new QPlainTextEdit(QStringLiteral("Eccola che corre lungo il fiume."), &window);
    auto* button = new ReadAloudButton(ReadAloudText::of(edit), &window, *m_voice);
    button->setVisible(true);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(button->isVisible());

    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(button->isReading());
    m_outputs->plug(false, told);
    QTRY_VERIFY_WITH_TIMEOUT(!button->isEnabled(), 10 * ReadAloud::outputWatchMs);
    QVERIFY(button->isVisible());
    QCOMPARE(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Description), ReadAloudButton::noAudio);
    QVERIFY(!button->isReading());
    QVERIFY(!lastTrack().open);
    QVERIFY(edit->isVisible());

    m_outputs->plug(true, told);
    QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), 10 * ReadAloud::outputWatchMs);
    QVERIFY(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Description) != ReadAloudButton::noAudio);
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(button->isReading());
    QVERIFY(lastTrack().open);
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(!button->isReading());
}

// The program's own voice where no sound server runs: the control is there, disabled, and says why.
void ReadAloudButtonTest::noAudioDeviceDisablesTheControl()
{
    ReadAloud voice;
    QVERIFY(!voice.isAvailable());
    Page page(QStringLiteral("Eccola che corre."), voice);
    page.button->show();
    QVERIFY(page.button->isVisible());
    QVERIFY(!page.button->isEnabled());
    QCOMPARE(QAccessible::queryAccessibleInterface(page.button)->text(QAccessible::Description),
             ReadAloudButton::noAudio);
    QVERIFY(page.edit->isVisible());
}

QTEST_MAIN(ReadAloudButtonTest)
#include "ReadAloudButtonTest.moc"
