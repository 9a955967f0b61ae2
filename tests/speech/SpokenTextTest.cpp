// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QTest>

#include "speech/SpokenText.h"

// Checks how slide text is prepared for the voice, without making a sound: the wording to be
// spoken, the shown word that belongs to each spoken character, and the splitting of a text into
// words. Each check is a table of independent rows and a function that Qt Test runs once per row.
// The first two go through SpokenText::prepare, the third calls SpokenText::words alone. A new
// replacement rule touches both of the first two, since it changes the wording and also the way
// back to the shown text.
Q_DECLARE_METATYPE(TextRange)

namespace {

// A QString and not a literal, because C++ can't join two literals with +; the name also makes a
// character visible that looks like a plain blank.
const QString nbsp = QString(QChar(0x00A0));

// Finds the first occurrence only, so a row's expected word must not appear earlier in its text.
// In "nel 3000 a.C. nasce" the part "a.C" gives {9, 3}.
TextRange rangeOf(const QString& text, const QString& part)
{
    return {int(text.indexOf(part)), int(part.size())};
}

} // namespace

class SpokenTextTest final : public QObject {
    Q_OBJECT

private slots:
    void readsAsWritten_data();
    void readsAsWritten();
    void highlightsTheShownWord_data();
    void highlightsTheShownWord();
    void wordsOfAText_data();
    void wordsOfAText();
};

void SpokenTextTest::readsAsWritten_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("spoken");

    QTest::newRow("digit groups with blanks") << "circa 4 500 000 anni fa"
                                              << "circa 4500000 anni fa";
    QTest::newRow("digit groups with no-break spaces") << "circa 4" + nbsp + "500" + nbsp + "000 anni fa"
                                                       << "circa 4500000 anni fa";
    QTest::newRow("two numbers in a row stay two") << "tra 6 o 7 milioni"
                                                   << "tra 6 o 7 milioni";
    // The first group of a grouped number has one to three digits; 1924 has four, so the blank
    // after it separates two numbers.
    QTest::newRow("a year is no digit group") << "nel 1924 500 persone"
                                              << "nel 1924 500 persone";
    QTest::newRow("a decimal number") << "1,5 milioni"
                                      << "1,5 milioni";
    QTest::newRow("range with grouped numbers and cubic centimetres")
        << "1" + nbsp + "200-1" + nbsp + "400" + nbsp + "cm³"
        << "1200-1400 centimetri cubi";
    QTest::newRow("cubic centimetres straight after a number") << "650cm³."
                                                               << "650 centimetri cubi.";
    // cm³ is replaced even without a number, unlike the single letters m and g further down, which
    // could be anything.
    QTest::newRow("cubic centimetres alone") << "in cm³ (centimetri cubi)"
                                             << "in centimetri cubi (centimetri cubi)";
    QTest::newRow("one unit is singular") << "1 cm e 1 m"
                                          << "1 centimetro e 1 metro";
    // The whole number decides: the 1 before the comma must not bring back the singular of "1
    // metro".
    QTest::newRow("a decimal is plural") << "1,5 m"
                                         << "1,5 metri";
    QTest::newRow("units after numbers") << "alto 165 cm, 3 km, 40 kg, 2 m"
                                         << "alto 165 centimetri, 3 chilometri, 40 chilogrammi, 2 metri";
    QTest::newRow("a letter is no unit without a number") << "la m e la g"
                                                          << "la m e la g";
    QTest::newRow("era abbreviations") << "nel 3000 a.C. e nel 476 d.C. circa"
                                       << "nel 3000 avanti Cristo e nel 476 dopo Cristo circa";
    // Before a capital the point also ends the sentence and is kept; before a small letter, as in
    // the next row, it belongs to the abbreviation alone and goes.
    QTest::newRow("abbreviation ending a sentence") << "pietre, ossa ecc. Poi"
                                                    << "pietre, ossa eccetera. Poi";
    QTest::newRow("abbreviation inside a sentence") << "ossa ecc. e legno"
                                                    << "ossa eccetera e legno";
    QTest::newRow("century after a numeral") << "nell'XI S. a.C., utilizzando"
                                             << "nell'undicesimo secolo avanti Cristo, utilizzando";
    QTest::newRow("S. is no century without a numeral") << "Homo S.S. e Santo S."
                                                        << "Homo Sapiens Sapiens e Santo S.";
    QTest::newRow("number sign before a number") << "il n. 3 e il n"
                                                 << "il numero 3 e il n";
    // HSS is spelled out although an article is attached, while DNA stays as written. The next row
    // keeps the rule from spelling any word in capitals that follows an apostrophe.
    QTest::newRow("acronym after an elided article") << "l'HSS e il DNA"
                                                     << "l'acca esse esse e il DNA";
    QTest::newRow("capitals after an elided article") << "L'HOMO SAPIENS"
                                                      << "L'HOMO SAPIENS";
    QTest::newRow("E' opening a quoted paragraph") << " E' passato poco tempo."
                                                   << " È passato poco tempo.";
    QTest::newRow("accent typed as apostrophe in capitals") << "ECCO LA GRANDE NOVITA'"
                                                            << "ECCO LA GRANDE NOVITÀ";
    // The accent depends on the word: perche' takes the acute é, cosi' the grave ì.
    QTest::newRow("closed e of perche'") << "perche' e cosi'"
                                         << "perché e così";
    QTest::newRow("typographic apostrophe") << "E’ qui"
                                            << "È qui";
    QTest::newRow("elision is no accent") << "un po' di tempo"
                                          << "un po' di tempo";
    QTest::newRow("apostrophe inside a word") << "dell'uomo e l'Homo"
                                              << "dell'uomo e l'Homo";
    // The apostrophe after "scheggiata" closes a quotation. Without track of the opening one it
    // would read as an accent, as in NOVITA'.
    QTest::newRow("quotation ending on a vowel") << "detta 'pietra scheggiata', poi 'mano' e 'Sud'."
                                                 << "detta 'pietra scheggiata', poi 'mano' e 'Sud'.";
    QTest::newRow("accent after a closed quotation") << "la 'pietra' E' qui"
                                                     << "la 'pietra' È qui";
    // The quotation is left open, so the line break has to end it; otherwise the apostrophe of E'
    // would count as its closing mark. The first line also gets the stop of an unpunctuated title.
    QTest::newRow("quotation does not outlive its paragraph") << "un 'capo\r\nE' qui"
                                                              << "un 'capo.\r\nÈ qui";
    // Eight characters are shown and six spoken, as each letter and its combining accent become
    // one. The shown text must still come back in its uncomposed form.
    QTest::newRow("combining accents") << QString::fromUtf8("cosi\u0300 e\u0301") << "così é";
    QTest::newRow("accented letters stay") << "è già così, perché più"
                                           << "è già così, perché più";
    QTest::newRow("title gets a stop, sentence keeps its own")
        << "INTRODUZIONE\r\n\r\n Il viaggio inizia.\r\n\r\n Poi:"
        << "INTRODUZIONE.\r\n\r\n Il viaggio inizia.\r\n\r\n Poi:";
    QTest::newRow("empty") << ""
                           << "";
}

void SpokenTextTest::readsAsWritten()
{
    QFETCH(QString, shown);
    QFETCH(QString, spoken);
    const SpokenText text = SpokenText::prepare(shown);
    QCOMPARE(text.spoken(), spoken);
    // The shown text must stay untouched, because highlighted ranges are offsets into it.
    QCOMPARE(text.shown(), shown);
}

void SpokenTextTest::highlightsTheShownWord_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("spokenWord"); // where the voice is, in the spoken text
    QTest::addColumn<QString>("shownWord");  // what the pupil sees highlighted; empty for nothing

    QTest::newRow("copied word") << "Nasce, in AFRICA, il primo"
                                 << "AFRICA"
                                 << "AFRICA";
    QTest::newRow("grouped number") << "circa 4 500 000 anni"
                                    << "4500000"
                                    << "4 500 000";
    QTest::newRow("second word of a unit") << "circa 650 cm³ di volume"
                                           << "cubi"
                                           << "cm³";
    QTest::newRow("accent by apostrophe") << "Ora E' alta"
                                          << "È"
                                          << "E";
    QTest::newRow("elided word") << "vita dell'uomo"
                                 << "uomo"
                                 << "dell'uomo";
    // The highlight stops before the last point, since a shown word ends on its last letter or
    // digit.
    QTest::newRow("abbreviation") << "nel 3000 a.C. nasce"
                                  << "Cristo"
                                  << "a.C";
    QTest::newRow("spelled acronym") << "arriva l'HSS in Europa"
                                     << "esse"
                                     << "l'HSS";
    // The dash is part of no shown word, so while the voice is on it the word that follows is
    // highlighted.
    QTest::newRow("dash before a word") << "Inoltre:\r\n - ha una"
                                        << "-"
                                        << "ha";
    // The stop exists only in the spoken text and has no shown word to lead back to.
    QTest::newRow("stop added after a title") << "TITOLO\r\nTesto"
                                              << "."
                                              << "";
}

void SpokenTextTest::highlightsTheShownWord()
{
    QFETCH(QString, shown);
    QFETCH(QString, spokenWord);
    QFETCH(QString, shownWord);
    const SpokenText text = SpokenText::prepare(shown);
    const int at = int(text.spoken().indexOf(spokenWord));
    QVERIFY2(at >= 0, qPrintable(text.spoken()));
    const TextRange expected = shownWord.isEmpty() ? TextRange{} : rangeOf(shown, shownWord);
    // Each character of the spoken word must lead to the same range: all seven digits of 4500000
    // give "4 500 000".
    for (int i = at; i < at + spokenWord.size(); ++i)
        QCOMPARE(text.shownWordAt(i), expected);
}

void SpokenTextTest::wordsOfAText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("words");

    QTest::newRow("punctuation and quotes")
        << "«Eccola» che corre: 'pietra', (già)..." << QStringList{"Eccola", "che", "corre", "pietra", "già"};
    // An apostrophe between letters keeps one word together, while one at the end is left out,
    // whether it stands for an accent or an elision.
    QTest::newRow("elision and accent apostrophe")
        << "dell'uomo E' un po' NOVITA'" << QStringList{"dell'uomo", "E", "un", "po", "NOVITA"};
    // A no-break space inside a number joins its groups into one word; the plain blanks of "6 o 7"
    // separate.
    QTest::newRow("numbers with groups and units")
        << "da 900 a 1" + nbsp + "100 cm³, 6 o 7"
        << QStringList{"da", "900", "a", "1" + nbsp + "100", "cm³", "6", "o", "7"};
    QTest::newRow("bullet paragraph") << " . è più piccolo" << QStringList{"è", "più", "piccolo"};
}

void SpokenTextTest::wordsOfAText()
{
    QFETCH(QString, text);
    QFETCH(QStringList, words);
    QStringList found;
    for (const TextRange& word : SpokenText::words(text))
        found.append(text.mid(word.start, word.length));
    QCOMPARE(found, words);
}

QTEST_APPLESS_MAIN(SpokenTextTest)
#include "SpokenTextTest.moc"
