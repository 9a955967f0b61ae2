// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <memory>

#include "modules/ModuleLoader.h"
#include "speech/ReadAloud.h"
#include "speech/ReadAloudButton.h"
#include "speech/SpeechModule.h"
#include "timeline/SlideCatalogue.h"

namespace {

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
            if (SpokenText::words(text).size() >= 15 && (shortest.isEmpty() || text.size() < shortest.size()))
                shortest = text;
        }
    }
    return shortest;
}

// A text and its control, as a screen places them.
struct Page {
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

    TextRange marked() const
    {
        const QList<QTextEdit::ExtraSelection> marks = edit->extraSelections();
        if (marks.isEmpty())
            return {};
        const QTextCursor& c = marks.first().cursor;
        return {c.selectionStart(), c.selectionEnd() - c.selectionStart()};
    }
};

struct WavFacts {
    int sampleRate = 0;
    qint64 samples = 0;
    int loudSamples = 0;
};

WavFacts readWav(const QString& path)
{
    QFile file(path);
    WavFacts facts;
    if (!file.open(QIODevice::ReadOnly))
        return facts;
    const QByteArray data = file.readAll();
    if (data.size() < 44 || !data.startsWith("RIFF"))
        return facts;
    facts.sampleRate = qFromLittleEndian<qint32>(data.constData() + 24);
    // parecord may leave the data length open; what follows the header is the sound.
    const qsizetype at = data.indexOf("data") + 8;
    for (qsizetype i = at; i + 1 < data.size(); i += 2) {
        ++facts.samples;
        if (qAbs(qFromLittleEndian<qint16>(data.constData() + i)) > 1000)
            ++facts.loudSamples;
    }
    return facts;
}

} // namespace

class ReadAloudButtonTest final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void isAnAccessibleButtonInTheTabChain();
    void readsASlideWordByWord();
    void stopsOnSecondPressHideAndNewText_data();
    void stopsOnSecondPressHideAndNewText();
    void marksAWordInALabel_data();
    void marksAWordInALabel();
    void readsATextShownOnlyOnRequest();
    void readsTheCurrentItemOfAList();
    void menuSetsTheRate();
    void disabledWithoutAVoice_data();
    void disabledWithoutAVoice();
    void followsTheAudioOutput();
    void noAudioDeviceDisablesTheControl();

private:
    bool pulse(const QStringList& arguments, QString* output = nullptr);

    QTemporaryDir m_server;
    bool m_serverRuns = false;
    std::unique_ptr<ReadAloud> m_voice;
};

bool ReadAloudButtonTest::pulse(const QStringList& arguments, QString* output)
{
    QProcess script;
    script.setProcessChannelMode(QProcess::MergedChannels);
    script.start(QStringLiteral("sh"), QStringList{QFINDTESTDATA("pulse-null.sh")} + arguments);
    const bool finished = script.waitForFinished(20000);
    if (output)
        *output = QString::fromLocal8Bit(script.readAll()).trimmed();
    return finished && script.exitStatus() == QProcess::NormalExit && script.exitCode() == 0;
}

void ReadAloudButtonTest::initTestCase()
{
    if (qEnvironmentVariableIsSet("VELANDORIA_NO_AUDIO"))
        return;
    QString output;
    if (!pulse({QStringLiteral("start"), m_server.path()}, &output))
        QSKIP(qPrintable(QStringLiteral("no private sound server here: ") + output));
    m_serverRuns = true;
    // Set before Qt Multimedia first looks for a sound server.
    qputenv("PULSE_SERVER", QFile::encodeName(QStringLiteral("unix:") + m_server.path() + QStringLiteral("/native")));
    m_voice = std::make_unique<ReadAloud>();
    QVERIFY2(m_voice->isAvailable(), "the Italian voice and the null sink are both there");
    QDir().mkpath(artefacts);
}

void ReadAloudButtonTest::cleanupTestCase()
{
    m_voice.reset();
    if (m_serverRuns)
        pulse({QStringLiteral("stop"), m_server.path()});
}

void ReadAloudButtonTest::isAnAccessibleButtonInTheTabChain()
{
    if (!m_voice)
        QSKIP("needs the sound server");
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

// The done-when of the feature: a press plays the slide through the sound server, where it is recorded,
// and marks every word in turn; at the end the mark goes and the music may come back.
void ReadAloudButtonTest::readsASlideWordByWord()
{
    if (!m_voice)
        QSKIP("needs the sound server");
    const QString text = shortSlide();
    QVERIFY(!text.isEmpty());
    Page page(text, *m_voice);
    m_voice->setRate(SpeechRate::Fast);

    const QString wav = QDir(artefacts).absoluteFilePath(QStringLiteral("read-aloud.wav"));
    QFile::remove(wav);
    QVERIFY(pulse({QStringLiteral("record"), m_server.path(), wav}));

    QList<TextRange> shown; // every mark the text showed, in order
    QTimer watch;
    watch.setInterval(2);
    connect(&watch, &QTimer::timeout, this, [&] {
        const TextRange now = page.marked();
        if (!now.isEmpty() && (shown.isEmpty() || shown.back() != now))
            shown.append(now);
    });
    watch.start();
    QSignalSpy speaking(m_voice.get(), &ReadAloud::speakingChanged);
    QTest::mouseClick(page.button, Qt::LeftButton);
    QVERIFY(page.button->isReading());
    QCOMPARE(speaking.count(), 1);
    QCOMPARE(speaking.at(0).at(0).toBool(), true);

    QTRY_VERIFY_WITH_TIMEOUT(shown.size() >= 6, 10000);
    page.window.grab().save(QDir(artefacts).absoluteFilePath(QStringLiteral("read-aloud-word.png")));
    QTRY_VERIFY_WITH_TIMEOUT(!page.button->isReading(), 60000);
    watch.stop();
    QVERIFY(pulse({QStringLiteral("end-record"), m_server.path()}));
    QCOMPARE(page.marked(), TextRange{});
    QCOMPARE(speaking.count(), 2);
    QCOMPARE(speaking.at(1).at(0).toBool(), false);

    // Marks follow the text; a word may pass too fast for one look, never out of order.
    const QList<TextRange> words = SpokenText::words(text);
    qsizetype next = 0;
    for (const TextRange& mark : shown) {
        while (next < words.size() && words[next].start < mark.start)
            ++next;
        QVERIFY2(next < words.size() && words[next].start == mark.start,
                 qPrintable(QStringLiteral("\"%1\" out of order").arg(text.mid(mark.start, mark.length))));
    }
    QVERIFY2(shown.size() >= words.size() * 3 / 4,
             qPrintable(QStringLiteral("%1 of %2 words marked").arg(shown.size()).arg(words.size())));
    QCOMPARE(shown.back().start, words.back().start);

    // The sound went out through the audio device: the recording holds speech as long as the synthesis.
    const std::unique_ptr<SpeechVoice> synthesis = moduleVoice();
    QVERIFY(synthesis);
    qint64 spoken = 0;
    synthesis->speak(SpokenText::prepare(text), SpeechRate::Fast, [&spoken](SpeechChunk&& piece) {
        spoken += piece.samples.size() / 2;
        return true;
    });
    const WavFacts recorded = readWav(wav);
    QCOMPARE(recorded.sampleRate, synthesis->samplesPerSecond());
    QVERIFY2(recorded.samples >= spoken * 9 / 10,
             qPrintable(QStringLiteral("%1 of %2").arg(recorded.samples).arg(spoken)));
    QVERIFY(recorded.loudSamples > recorded.samples / 20);
}

void ReadAloudButtonTest::stopsOnSecondPressHideAndNewText_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("second press") << "press";
    QTest::newRow("screen hidden") << "hide";
    QTest::newRow("new text in the widget") << "text";
}

void ReadAloudButtonTest::stopsOnSecondPressHideAndNewText()
{
    if (!m_voice)
        QSKIP("needs the sound server");
    QFETCH(QString, how);
    m_voice->setRate(SpeechRate::Normal);
    Page page(shortSlide(), *m_voice);
    QSignalSpy speaking(m_voice.get(), &ReadAloud::speakingChanged);
    QTest::mouseClick(page.button, Qt::LeftButton);
    QTRY_VERIFY(!page.marked().isEmpty());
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
    // No word of the old speech comes in late.
    QTest::qWait(3 * ReadAloud::tickMs);
    QCOMPARE(page.marked(), TextRange{});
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
    if (!m_voice)
        QSKIP("needs the sound server");
    QFETCH(QString, how);
    QFETCH(bool, goesOn);
    QFETCH(QString, shownAfter);
    m_voice->setRate(SpeechRate::Slow);
    QWidget window;
    auto* label = new QLabel(QStringLiteral("Gli Australopitechi camminavano eretti, su due piedi."), &window);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(60, 10, 500, 40);
    auto* button = new ReadAloudButton(ReadAloudText::of(label), &window, *m_voice);
    button->setGeometry(10, 10, 40, 32);
    window.show();
    const QString plain = label->text();
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY(label->text().contains(QStringLiteral("<span")));
    QVERIFY(label->text().contains(QStringLiteral("#ffff00")));
    QCOMPARE(label->textFormat(), Qt::RichText);
    if (how == QLatin1String("press"))
        QTest::mouseClick(button, Qt::LeftButton);
    else
        label->setText(how == QLatin1String("same") ? plain : shownAfter);
    if (goesOn) {
        // The mark comes back on the next word.
        QTRY_VERIFY(label->text().contains(QStringLiteral("<span")));
        QVERIFY(button->isReading());
        QTest::mouseClick(button, Qt::LeftButton);
    }
    QTRY_VERIFY(!button->isReading());
    QCOMPARE(label->text(), shownAfter);
    QCOMPARE(label->textFormat(), Qt::PlainText);
    // No word of the old speech comes in late.
    QTest::qWait(3 * ReadAloud::tickMs);
    QCOMPARE(label->text(), shownAfter);
    m_voice->setRate(SpeechRate::Normal);
}

// A help shown in a box: the control beside the label that opens it reads the text as it is at the press.
void ReadAloudButtonTest::readsATextShownOnlyOnRequest()
{
    if (!m_voice)
        QSKIP("needs the sound server");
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
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(button->isReading());
    QTRY_VERIFY(!words.isEmpty());
    QCOMPARE(opener->text(), QStringLiteral("Aiuto"));
    // Another help is not the one being read.
    help = QStringLiteral("Un altro aiuto.");
    QTRY_VERIFY(!button->isReading());
    QCOMPARE(opener->text(), QStringLiteral("Aiuto"));
}

// A list of statements: the current one is read, the first while there is none; moving on stops it.
void ReadAloudButtonTest::readsTheCurrentItemOfAList()
{
    if (!m_voice)
        QSKIP("needs the sound server");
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
    // Reading changes neither the answers nor the items.
    QVERIFY(list->selectedItems().isEmpty());
    QCOMPARE(list->item(1)->text(), QStringLiteral("Gli oggetti rappresentati sono strumenti litici."));
}

void ReadAloudButtonTest::menuSetsTheRate()
{
    if (!m_voice)
        QSKIP("needs the sound server");
    m_voice->setRate(SpeechRate::Normal);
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
    m_voice->setRate(SpeechRate::Normal);
}

void ReadAloudButtonTest::disabledWithoutAVoice_data()
{
    QTest::addColumn<QString>("voice");
    QTest::addColumn<bool>("moduleThere");
    QTest::newRow("no Italian voice") << QStringLiteral("nessuna-voce") << true;
    QTest::newRow("no speech module") << SpeechVoice::italianVoice << false;
}

void ReadAloudButtonTest::disabledWithoutAVoice()
{
    QFETCH(QString, voice);
    QFETCH(bool, moduleThere);
    if (!m_voice)
        QSKIP("needs the sound server");
    const QByteArray modules = qgetenv("VELANDORIA_MODULES");
    const QTemporaryDir empty;
    if (!moduleThere)
        qputenv("VELANDORIA_MODULES", empty.path().toLocal8Bit());
    ReadAloud mute(voice);
    qputenv("VELANDORIA_MODULES", modules);
    QVERIFY(!mute.isAvailable());
    Page page(QStringLiteral("Eccola che corre."), mute);
    page.button->show();
    QVERIFY(page.button->isVisible());
    QVERIFY(!page.button->isEnabled());
    QVERIFY(page.edit->isVisible());
    mute.speak(page.edit->toPlainText(), page.button);
    QVERIFY(!mute.isSpeaking());
}

void ReadAloudButtonTest::followsTheAudioOutput()
{
    if (!m_voice)
        QSKIP("needs the sound server");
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
    QVERIFY(pulse({QStringLiteral("unplug"), m_server.path()}));
    QTRY_VERIFY_WITH_TIMEOUT(!button->isEnabled(), 5000);
    QVERIFY(button->isVisible());
    QCOMPARE(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Description), ReadAloudButton::noAudio);
    QVERIFY(!button->isReading());
    QVERIFY(edit->isVisible());

    QVERIFY(pulse({QStringLiteral("plug"), m_server.path()}));
    QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), 5000);
    QVERIFY(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Description) != ReadAloudButton::noAudio);
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(button->isReading());
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(!button->isReading());
}

// Qt Multimedia looks for the sound server once per process: the case runs again in a process of its own,
// whose sound server is not there.
void ReadAloudButtonTest::noAudioDeviceDisablesTheControl()
{
    if (!qEnvironmentVariableIsSet("VELANDORIA_NO_AUDIO")) {
        QProcess alone;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("VELANDORIA_NO_AUDIO"), QStringLiteral("1"));
        environment.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:/nonexistent/native"));
        alone.setProcessEnvironment(environment);
        alone.setProcessChannelMode(QProcess::MergedChannels);
        alone.start(QCoreApplication::applicationFilePath(), {QStringLiteral("noAudioDeviceDisablesTheControl")});
        QVERIFY(alone.waitForFinished(60000));
        QVERIFY2(alone.exitStatus() == QProcess::NormalExit && alone.exitCode() == 0, alone.readAll().constData());
        return;
    }
    ReadAloud voice;
    const std::unique_ptr<SpeechVoice> synthesis = moduleVoice();
    QVERIFY(synthesis && synthesis->isAvailable());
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
