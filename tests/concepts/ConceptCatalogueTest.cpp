// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include "concepts/ConceptCatalogue.h"

namespace {

// Checks the built-in catalogue of history texts against tables written out here, and checks the
// catalogue reader against small inputs made up in the tests. The key table gives answers as
// words. These are turned into codes and lists before they are compared with what the catalogue
// holds for the same text number. Further tests look at the catalogue alone: the bounds on each
// text, the agreement between concepts and overconcepts, and the free wording, which is reduced to
// stems and searched for names that the key marks wrong. The tests share no changing state, so
// each can run alone.
const ConceptCatalogue& catalogue()
{
    return ConceptCatalogue::builtIn();
}

// A key written as the answer table of the exercise gives it: the words, not the codes.
struct Key {
    // The four words are looked up by codeOf, so they must be spelled as in its tables, accents
    // included. A misspelt word becomes -1 instead of stopping the build.
    const char* periodo;
    const char* durata;
    const char* luogo;
    const char* tempo;
};

// Turns an answer word into its code by choosing a table from the question, because the same
// number means different things in different questions: 1 is Lunga for Durata but Successione for
// Tempo. An unknown word gives -1, which is none of the codes in these tables, so a slip in the
// key table shows up as a failed comparison.
int codeOf(ConceptQuestion question, const char* word)
{
    // Periodo and Luogo offer the same two words with the same codes, so one table serves both.
    // The tables are static and are built once, on the first call that reaches them.
    static const QHash<QString, int> periodOrPlace{{"Esplicito", 1}, {"Implicito", 0}};
    static const QHash<QString, int> duration{{"Breve", 0}, {"Media", 2}, {"Lunga", 1}};
    static const QHash<QString, int> time{{"Contemporaneità", 0}, {"Successione", 1}};
    const QString w = QString::fromUtf8(word);
    switch (question) {
    case ConceptQuestion::Durata:
        return duration.value(w, -1);
    case ConceptQuestion::Tempo:
        return time.value(w, -1);
    case ConceptQuestion::Periodo:
    case ConceptQuestion::Luogo:
        // Both questions leave the switch here and are answered by the shared table after it.
        break;
    }
    return periodOrPlace.value(w, -1);
}

// Splits on semicolons and not on commas, because names such as «progresso, sviluppo» contain a
// comma themselves. «scambi culturali; progresso, sviluppo» therefore gives two names, and
// trimming removes the space after the semicolon. The order is kept, and the comparison in
// textsAndKeys depends on it.
QStringList list(const char* items)
{
    QStringList result;
    for (const QString& item : QString::fromUtf8(items).split(';'))
        result << item.trimmed();
    return result;
}

// The texts as the exercise quotes them, whole or by their opening, with their keys.
struct Row {
    // The number the catalogue is asked for, and also the name of the test row. The position in
    // the table plays no part.
    int number;
    const char* quoted;
    // Chooses the comparison: true asks for the exact text, false only for a text that begins with
    // the quoted words and goes on well beyond them.
    bool whole;
    Key key;
    // Names separated by semicolons, in the order in which the catalogue must hold them. The same
    // goes for the concepts below.
    const char* overconcepts;
    const char* concepts;
};
// Text 1 has Contemporaneità: the cities and the urban civilisation it tells of are one process.
const Row keyRows[] = {
    {1,
     "Con l'impero romano, sorsero in Europa moltissime città; si diffuse così la civiltà urbana.",
     true,
     {"Implicito", "Lunga", "Esplicito", "Contemporaneità"},
     "cultura; avvenimenti",
     "scambi culturali; progresso, sviluppo"},
    {2,
     "I Dori erano stanziati nella Grecia del Nord. Vivevano sopprattutto praticando la pastorizia.",
     true,
     {"Implicito", "Media", "Esplicito", "Contemporaneità"},
     "economia; popolazione",
     "settore produttivo; popolo"},
    {3,
     "Il santuario di Delfi era molto famoso",
     false,
     {"Implicito", "Media", "Esplicito", "Contemporaneità"},
     "cultura; popolazione",
     "religione; popolo; usi e costumi, tradizioni"},
    {4,
     "I Fenici vivevano in città-stato indipendenti le une dalle altre.",
     true,
     {"Implicito", "Media", "Implicito", "Contemporaneità"},
     "politica; popolazione",
     "forma dello stato; popolo"},
    {5,
     "In questo scontro dell'XI S. a.C., utilizzando",
     false,
     {"Esplicito", "Breve", "Implicito", "Contemporaneità"},
     "cultura; avvenimenti",
     "invenzione; battaglia"},
    {6,
     "Le prime civiltà nacquero in zone calde, pianeggianti e rese fertili dai fiumi.",
     true,
     {"Implicito", "Media", "Implicito", "Contemporaneità"},
     "spazio",
     "rapporto tra ambiente e avvenimento"},
    {7,
     "I Sumeri, provenienti dalle montagne, si insediarono",
     false,
     {"Implicito", "Media", "Esplicito", "Contemporaneità"},
     "spazio; avvenimenti; popolazione",
     "migrazione; popolo; rapporto tra ambiente e avvenimento"},
    {8,
     "Vi erano tre gruppi: i signori, ricchi",
     false,
     {"Implicito", "Media", "Implicito", "Contemporaneità"},
     "società",
     "classi, ceti sociali; gerarchia sociale"},
    {9,
     "Gli Ebrei credevano in un solo Dio",
     false,
     {"Implicito", "Lunga", "Implicito", "Contemporaneità"},
     "cultura; popolazione; politica; economia",
     "religione; popolo; forma dello stato; settore produttivo"},
    {10,
     "Dopo l'arrivo dei Dori, degli Ioni e",
     false,
     {"Implicito", "Breve", "Implicito", "Successione"},
     "popolazione; avvenimenti",
     "popolo; conquista, invasione; regresso, crisi"},
    {11,
     "Il territorio greco, molto montuoso, favorì la formazione di città-stato indipendenti governate da re.",
     true,
     {"Implicito", "Media", "Esplicito", "Contemporaneità"},
     "spazio; politica",
     "rapporto tra ambiente e avvenimento; forma dello stato"},
    {12,
     "Quando Atene era guidata dagli aristocratici, i",
     false,
     {"Implicito", "Breve", "Esplicito", "Contemporaneità"},
     "società; politica",
     "classi, ceti sociali; istituzioni politiche centrali e/o periferiche"},
    {13,
     "I Fenici non hanno lasciato studi famosi",
     false,
     {"Implicito", "Lunga", "Implicito", "Contemporaneità"},
     "cultura; popolazione",
     "sistema di scrittura; scienza; scambi culturali; popolo; invenzione"},
    {14,
     "Nel III S. d.C. l'impero romano fu",
     false,
     {"Esplicito", "Media", "Esplicito", "Successione"},
     "politica; avvenimenti",
     "forma dello stato; guerra; regresso, crisi"},
    {15,
     "Tra XI e XII secolo i Papi",
     false,
     {"Esplicito", "Media", "Implicito", "Successione"},
     "avvenimenti; politica; cultura",
     "guerra; rapporto stato-religione; religione"},
    {16,
     "A partire dal XV secolo, nel Centro",
     false,
     {"Esplicito", "Media", "Esplicito", "Successione"},
     "avvenimenti; economia; società",
     "progresso, sviluppo; settore produttivo; produttività; organizzazione del lavoro; classi, ceti sociali"},
    {17,
     "Dalle rotte commerciali con l'America, affluì in",
     false,
     {"Implicito", "Breve", "Esplicito", "Successione"},
     "avvenimenti; società; economia",
     "classi, ceti sociali; regresso, crisi; potere d'acquisto-prezzi; vie e mezzi di comunicazione"},
    {18,
     "Con la Pace di Augusta (1555), Carlo",
     false,
     {"Esplicito", "Breve", "Implicito", "Contemporaneità"},
     "avvenimenti; politica; cultura",
     "intesa, trattato, pace; rapporto stato-religione; giustizia-ingiustizia; religione"},
    {19,
     "Filippo II, per governare le province, istituì",
     false,
     {"Implicito", "Breve", "Implicito", "Contemporaneità"},
     "avvenimenti; politica",
     "riforma; istituzioni politiche centrali e/o periferiche"},
    {20,
     "Elisabetta I fece pagare meno tasse ai",
     false,
     {"Implicito", "Media", "Implicito", "Successione"},
     "avvenimenti; società; politica; economia",
     "classi, ceti sociali; progresso, sviluppo; concezioni politiche; settore produttivo"},
    {21,
     "Galileo fu molto importante nella storia del",
     false,
     {"Implicito", "Media", "Implicito", "Contemporaneità"},
     "cultura; avvenimenti",
     "progresso, sviluppo; scienza; invenzione"},
    {22,
     "Luigi XIV è considerato un simbolo della",
     false,
     {"Implicito", "Media", "Implicito", "Contemporaneità"},
     "politica",
     "forma dello stato; concezioni politiche"},
    {23,
     "Il campione dell'assolutismo, Luigi XIV, per sostenere",
     false,
     {"Implicito", "Breve", "Implicito", "Successione"},
     "politica; società",
     "forma dello stato; sistema fiscale; giustizia-ingiustizia; classi, ceti sociali"},
    {24,
     "Gli Illuministi francesi volevano uno stato più",
     false,
     {"Implicito", "Breve", "Implicito", "Contemporaneità"},
     "politica",
     "forma dello stato; concezioni politiche"},
    {25,
     "L'Assemblea Nazionale Costituente, il 4-8-1789, abrogò tutti",
     false,
     {"Esplicito", "Breve", "Implicito", "Successione"},
     "avvenimenti; politica",
     "riforma; progresso, sviluppo; sistema fiscale; giustizia-ingiustizia"},
    {26,
     "Il Congresso di Vienna, nel 1815, riuscì",
     false,
     {"Esplicito", "Breve", "Esplicito", "Contemporaneità"},
     "avvenimenti; politica; società",
     "classi, ceti sociali; regresso, crisi; forma dello stato; giustizia-ingiustizia"},
    {27,
     "Nel 1848 tutta l'Europa fu scossa da",
     false,
     {"Esplicito", "Breve", "Esplicito", "Contemporaneità"},
     "avvenimenti; politica",
     "rivoluzione; concezioni politiche"},
    {28,
     "L'Italia, dopo l'Unità, è nata con uno",
     false,
     {"Implicito", "Breve", "Esplicito", "Successione"},
     "politica",
     "forma dello stato; istituzioni politiche centrali e/o periferiche"},
    {29,
     "L'industria trasformò (e continua a trasformare) tutto",
     false,
     {"Implicito", "Media", "Implicito", "Successione"},
     "avvenimenti; economia; società; cultura",
     "rivoluzione; settore produttivo; ruolo sociale; usi e costumi, tradizioni"},
    {30,
     "Le grandi potenze europee, mentre sviluppavano le",
     false,
     {"Implicito", "Media", "Implicito", "Contemporaneità"},
     "avvenimenti; economia",
     "conquista, invasione; settore produttivo; mercato"},
    {31,
     "Nel 1907 nacque, tra Francia, Inghilterra e",
     false,
     {"Esplicito", "Breve", "Esplicito", "Contemporaneità"},
     "avvenimenti",
     "intesa, trattato, pace; regresso, crisi"},
    {32,
     "Una delle cause della I guerra mondiale",
     false,
     {"Implicito", "Media", "Implicito", "Successione"},
     "avvenimenti; popolazione; politica",
     "gruppi etnici e-o linguistici; guerra; forma dello stato"},
    {33,
     "Nei trattati di pace del 1919 ci",
     false,
     {"Esplicito", "Breve", "Implicito", "Contemporaneità"},
     "avvenimenti; popolazione; politica",
     "gruppi etnici e-o linguistici; intesa, trattato, pace; concezioni politiche"},
    {34,
     "Mussolini, tra il 1925 ed il 1928",
     false,
     {"Esplicito", "Breve", "Implicito", "Contemporaneità"},
     "avvenimenti; politica",
     "riforma; forma dello stato; partiti, movimenti politici"},
    {35,
     "Per gli operai europei la Rivoluzione russa",
     false,
     {"Implicito", "Breve", "Implicito", "Contemporaneità"},
     "avvenimenti; società; politica",
     "classi, ceti sociali; rivoluzione; concezioni politiche; giustizia-ingiustizia"},
    {36,
     "I nazisti attuarono la loro ideologia razzista",
     false,
     {"Implicito", "Breve", "Implicito", "Successione"},
     "popolazione; politica; avvenimenti",
     "popolo; concezioni politiche; giustizia-ingiustizia; strage, genocidio"},
    {37,
     "La II guerra mondiale è stata provocata",
     false,
     {"Implicito", "Breve", "Implicito", "Successione"},
     "avvenimenti; politica",
     "guerra; forma dello stato"},
    {38,
     "Nel corso del XX S., soprattutto nella",
     false,
     {"Esplicito", "Lunga", "Implicito", "Successione"},
     "avvenimenti; società; cultura",
     "ruolo sociale; rivoluzione; usi e costumi, tradizioni"},
    {39,
     "Dopo la II guerra mondiale, inizia la",
     false,
     {"Implicito", "Media", "Implicito", "Successione"},
     "avvenimenti; politica",
     "guerra; concezioni politiche"},
};

// A word reduced so that the forms of one Italian word meet: «partiti» and «partito», «politiche» and
// «politici» give the same stem.
QString stemOf(QString word)
{
    // Lower case comes first, since the vowels and the endings tested below are written in lower
    // case only.
    word = word.toLower();
    static const QString vowels = QStringLiteral("aeiouàèéìòù");
    // The length is tested before the last letter is read, so an empty word never reaches back().
    // Words of three letters or fewer keep their ending, and only one vowel is removed from the
    // others: «città» gives «citt».
    if (word.size() >= 4 && vowels.contains(word.back()))
        word.chop(1);
    // This must follow the removal of the vowel. «politiche» first becomes «politich» and only
    // then ends in «ch»; dropping the h gives «politic», the same stem as «politici».
    if (word.endsWith(QLatin1String("ch")) || word.endsWith(QLatin1String("gh")))
        word.chop(1);
    return word;
}

// The stems of the words of a text that carry meaning (four letters or more, not an article or preposition).
QSet<QString> stemsOf(const QString& text)
{
    // Any run of characters that are not letters separates words, so apostrophes and hyphens split
    // too, while accented letters stay inside their word. «potere d'acquisto-prezzi» gives potere,
    // d, acquisto and prezzi, and the length test below then drops the d.
    static const QRegularExpression separators(QStringLiteral("[^\\p{L}]+"));
    static const QSet<QString> grammar{"dello",  "della", "delle", "degli",  "dalla",  "dalle",  "nella",
                                       "nelle",  "sulla", "alla",  "alle",   "agli",   "come",   "con",
                                       "anche",  "ogni",  "loro",  "questo", "questa", "quello", "quella",
                                       "sempre", "molto", "molti", "più"};
    // A set, because the callers only ask whether a stem occurs, not how often or where.
    QSet<QString> stems;
    // The grammar words are compared in lower case but before stemming, so the list above must
    // hold full forms. Adding a stem such as «quell» there would not exclude «quella».
    for (const QString& word : text.split(separators, Qt::SkipEmptyParts))
        if (word.size() >= 4 && !grammar.contains(word.toLower()))
            stems.insert(stemOf(word));
    return stems;
}

// Words of the free text that name a concept or overconcept the key marks wrong, and why each may stay:
// a careful reader must not be led to an answer that is then marked wrong.
struct KeptWord {
    // The number of the text the exception belongs to; the same word in another text is still
    // reported.
    int text;
    // Any form of the word will do, since it is reduced to its stem before it is used.
    const char* word;
    const char* reason;
};
// None at present: every such word found so far could be reworded.
const std::vector<KeptWord> keptWords = {};

} // namespace

// Qt Test finds the private slots by their names and runs them in the order declared. A slot
// ending in _data is not a test: it fills the rows for the slot with the same name without the
// ending, which then runs once for each row. Renaming one of a pair means renaming the other.
class ConceptCatalogueTest final : public QObject {
    Q_OBJECT

private slots:
    void builtInReadsWithoutProblems();
    void questionsAndTheirCodes();
    void overconceptsAndTheirLists();
    void everyConceptBelongsToOneList();
    void textsAndKeys_data();
    void textsAndKeys();
    void everyTextKeepsTheRules_data();
    void everyTextKeepsTheRules();
    void freeWordsLeadToNoWrongAnswer_data();
    void freeWordsLeadToNoWrongAnswer();
    void helpParagraphs();
    void readerNamesTheFaultyLine_data();
    void readerNamesTheFaultyLine();
    void readerTakesSecondAnswers();
};

void ConceptCatalogueTest::builtInReadsWithoutProblems()
{
    // The problems are gathered before the check, so one failing run prints them all and not just
    // the first.
    QStringList problems;
    for (const auto& p : catalogue().problems())
        problems << p.toString();
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
}

// Compares the options position by position, so their order on offer counts as well as their
// codes. The two differ for Durata, where Breve, Media and Lunga carry 0, 2 and 1. The two leading
// spaces in some captions are part of what is compared; the captions of Tempo have none.
void ConceptCatalogueTest::questionsAndTheirCodes()
{
    struct Expected {
        ConceptQuestion question;
        QString caption;
        std::vector<QuestionOption> options;
    };
    const std::vector<Expected> expected = {
        {ConceptQuestion::Periodo, "Periodo", {{1, "  Esplicito"}, {0, "  Implicito"}}},
        {ConceptQuestion::Durata, "Durata", {{0, "  Breve"}, {2, "  Media"}, {1, "  Lunga"}}},
        {ConceptQuestion::Luogo, "Luogo", {{1, "  Esplicito"}, {0, "  Implicito"}}},
        {ConceptQuestion::Tempo, "Tempo", {{0, "Contemporaneità"}, {1, "Successione"}}},
    };
    for (const Expected& e : expected) {
        const QuestionDefinition& q = catalogue().question(e.question);
        QCOMPARE(q.caption, e.caption);
        // A failed QCOMPARE returns from the test, so the loop below indexes both lists only when
        // their lengths agree. A missing option is then a plain failure, not a read past the end.
        QCOMPARE(q.options.size(), e.options.size());
        for (size_t i = 0; i < e.options.size(); ++i) {
            QCOMPARE(q.options[i].caption, e.options[i].caption);
            QCOMPARE(q.options[i].code, e.options[i].code);
        }
    }
}

// Both the order of the overconcepts and the order of the concepts under each are fixed here.
// Moving a name within its list fails this test even when nothing is added or lost.
void ConceptCatalogueTest::overconceptsAndTheirLists()
{
    const std::vector<std::pair<QString, QStringList>> expected = {
        {"politica",
         {"forma dello stato", "istituzioni politiche centrali e/o periferiche", "sistema fiscale",
          "concezioni politiche", "rapporto stato-religione", "partiti, movimenti politici", "giustizia-ingiustizia",
          "interessi di classe, di ceto"}},
        {"economia",
         {"settore produttivo", "tecnica", "produttività", "organizzazione del lavoro", "sistemi economici",
          "potere d'acquisto-prezzi", "vie e mezzi di comunicazione", "vita dei lavoratori",
          "rapporto produzione e fabbisogno", "mercato"}},
        {"società",
         {"classi, ceti sociali", "famiglia", "gerarchia sociale", "ruolo sociale", "uomini, donne, bambini",
          "emarginazione"}},
        {"cultura",
         {"scambi culturali", "arte", "sport e spettacoli", "religione", "scienza", "sistema di scrittura", "lingua",
          "usi e costumi, tradizioni", "invenzione"}},
        {"popolazione", {"popolo", "andamento demografico", "quantità", "gruppi etnici e-o linguistici"}},
        {"spazio",
         {"rapporto tra ambiente e economia", "rapporto tra ambiente e cultura",
          "rapporto tra ambiente e avvenimento"}},
        {"avvenimenti",
         {"battaglia", "guerra", "migrazione", "conquista, invasione", "rivolta", "riforma", "rivoluzione",
          "intesa, trattato, pace", "cambio di potere", "progresso, sviluppo", "regresso, crisi", "strage, genocidio"}},
    };
    const auto& overconcepts = catalogue().overconcepts();
    // Stops the test before the loop when the counts differ, since the loop takes its bound from
    // the expected list and uses it on both.
    QCOMPARE(overconcepts.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        QCOMPARE(overconcepts[i].name, expected[i].first);
        QCOMPARE(overconcepts[i].concepts, expected[i].second);
    }
}

void ConceptCatalogueTest::everyConceptBelongsToOneList()
{
    // Kept across all the lists, so a concept repeated under a second overconcept is caught, as
    // well as one repeated within its own list.
    QSet<QString> seen;
    int total = 0;
    int longest = 0;
    for (const Overconcept& o : catalogue().overconcepts()) {
        for (const QString& c : o.concepts) {
            QVERIFY2(!seen.contains(c), qPrintable(c));
            seen.insert(c);
        }
        total += int(o.concepts.size());
        longest = std::max(longest, int(o.concepts.size()));
    }
    // The lists expected above hold 8, 10, 6, 9, 4, 3 and 12 concepts, which makes 52. Adding or
    // removing a concept means changing this number too.
    QCOMPARE(total, 52);
    // Equality, not an upper bound: the longest list, the 12 concepts of avvenimenti, must fill
    // the boxes exactly. If that list grows or shrinks, conceptBoxCount has to follow.
    QCOMPARE(longest, ConceptCatalogue::conceptBoxCount);
}

// Turns each row of the key table into test data, with words already changed to codes and names
// already split, so that the test itself only compares. The column names and types must match
// those fetched in textsAndKeys.
void ConceptCatalogueTest::textsAndKeys_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("quoted");
    QTest::addColumn<bool>("whole"); // the text is quoted whole, otherwise only its opening
    QTest::addColumn<QList<int>>("key");
    QTest::addColumn<QStringList>("overconcepts");
    QTest::addColumn<QStringList>("concepts");

    for (const Row& r : keyRows) {
        // The codes stand in the order Periodo, Durata, Luogo, Tempo, because the test compares
        // them by index with the key of the text. Text 14, with Esplicito, Media, Esplicito and
        // Successione, gives 1, 2, 1, 1.
        const QList<int> key{codeOf(ConceptQuestion::Periodo, r.key.periodo),
                             codeOf(ConceptQuestion::Durata, r.key.durata), codeOf(ConceptQuestion::Luogo, r.key.luogo),
                             codeOf(ConceptQuestion::Tempo, r.key.tempo)};
        QTest::addRow("text %d", r.number)
            << r.number << QString::fromUtf8(r.quoted) << r.whole << key << list(r.overconcepts) << list(r.concepts);
    }
}

void ConceptCatalogueTest::textsAndKeys()
{
    QFETCH(int, number);
    QFETCH(QString, quoted);
    QFETCH(bool, whole);
    QFETCH(QList<int>, key);
    QFETCH(QStringList, overconcepts);
    QFETCH(QStringList, concepts);

    const ConceptText& text = catalogue().text(number);
    // An opening of 38 characters, such as that of text 3, needs a text of more than 58 to pass
    // the second branch, so an entry holding little more than the quoted words fails.
    if (whole) {
        QCOMPARE(text.text, quoted);
    } else {
        QVERIFY2(text.text.startsWith(quoted), qPrintable(text.text));
        // Written in full, not left at its opening.
        QVERIFY(text.text.size() > quoted.size() + 20);
    }
    for (int q = 0; q < conceptQuestionCount; ++q)
        QCOMPARE(text.key[q], key[q]);
    // Lists are equal only when their order is equal too, so the catalogue must name the
    // overconcepts and concepts in the order of the key table.
    QCOMPARE(text.overconcepts, overconcepts);
    QCOMPARE(text.concepts, concepts);
}

void ConceptCatalogueTest::everyTextKeepsTheRules_data()
{
    QTest::addColumn<int>("number");
    // Counts up to textCount instead of walking through the key table, so the rules cover every
    // number in the catalogue's range even if the table has no row for it.
    for (int n = 1; n <= ConceptCatalogue::textCount; ++n)
        QTest::addRow("text %d", n) << n;
}

void ConceptCatalogueTest::everyTextKeepsTheRules()
{
    QFETCH(int, number);
    const ConceptText& text = catalogue().text(number);

    // Both bounds are allowed values. When a text falls outside them, the message gives its actual
    // length.
    QVERIFY2(text.text.size() >= 65 && text.text.size() <= 236, qPrintable(QString::number(text.text.size())));
    QVERIFY(!text.text.contains('\n'));
    QVERIFY(text.text.endsWith('.'));

    // At least one of each is required, so no text can have an empty answer. The upper bounds are
    // reached in the key table: text 9 has four overconcepts and text 13 has five concepts.
    QVERIFY(text.overconcepts.size() >= 1 && text.overconcepts.size() <= 4);
    QVERIFY(text.concepts.size() >= 1 && text.concepts.size() <= 5);
    // A set drops repeated names, so equal sizes mean that no name occurs twice.
    QCOMPARE(QSet<QString>(text.overconcepts.begin(), text.overconcepts.end()).size(), text.overconcepts.size());
    QCOMPARE(QSet<QString>(text.concepts.begin(), text.concepts.end()).size(), text.concepts.size());

    // Every right concept must stand under one of the text's own overconcepts. In text 10 «popolo»
    // is found under popolazione, and «regresso, crisi» under avvenimenti. An overconcept the
    // catalogue does not know counts as no match here and is named by the next loop.
    for (const QString& concept : text.concepts) {
        const bool listed = std::any_of(text.overconcepts.begin(), text.overconcepts.end(), [&](const QString& o) {
            const Overconcept* over = catalogue().overconcept(o);
            return over && over->concepts.contains(concept);
        });
        QVERIFY2(listed, qPrintable(concept));
    }
    // The opposite direction: each right overconcept must have at least one right concept in its
    // list. Without this check a text could ask for an overconcept under which there is nothing
    // right to choose.
    for (const QString& o : text.overconcepts) {
        const Overconcept* over = catalogue().overconcept(o);
        // Has to come before the search below, which follows the pointer. On failure the test ends
        // here and prints the unknown name.
        QVERIFY2(over, qPrintable(o));
        const bool backed = std::any_of(text.concepts.begin(), text.concepts.end(),
                                        [&](const QString& c) { return over->concepts.contains(c); });
        QVERIFY2(backed, qPrintable(o));
    }
    for (int q = 0; q < conceptQuestionCount; ++q) {
        // The key must be a code the question really offers. A code of 2, for instance, fits
        // Durata but not Tempo, which has only 0 and 1.
        QVERIFY2(catalogue().question(ConceptQuestion(q)).optionWithCode(text.key[q]).has_value(),
                 qPrintable(QString::number(q)));
        // The second answer is optional, and an empty optional differs from any number, so
        // questions without one pass. Only a second answer that repeats the key fails.
        QVERIFY2(text.alsoRight[q] != text.key[q], qPrintable(QString::number(q)));
    }
    // A second right concept is one the pupil can reach: under one of the text's overconcepts.
    for (const QString& concept : text.alsoRightConcepts) {
        QVERIFY2(!text.concepts.contains(concept), qPrintable(concept));
        const bool reachable = std::any_of(text.overconcepts.begin(), text.overconcepts.end(), [&](const QString& o) {
            // The pointer is followed without a test because the loop over the overconcepts above
            // has already ended the test for any name the catalogue lacks. Keep this loop after
            // that one.
            return catalogue().overconcept(o)->concepts.contains(concept);
        });
        QVERIFY2(reachable, qPrintable(concept));
    }
}

void ConceptCatalogueTest::freeWordsLeadToNoWrongAnswer_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("opening");
    // For a text quoted whole the opening is the complete text, so no free words are left and its
    // row finds no traps.
    for (const Row& r : keyRows)
        QTest::addRow("text %d", r.number) << r.number << QString::fromUtf8(r.quoted);
}

// Gathers the stems of every right name and the full list of wrong names, then reports each free
// word that matches a wrong name and no right one. In text 3 a free «cultura» would pass, because
// cultura is a right overconcept, but «ambiente» would be reported through «rapporto tra ambiente
// e cultura».
void ConceptCatalogueTest::freeWordsLeadToNoWrongAnswer()
{
    QFETCH(int, number);
    QFETCH(QString, opening);
    const ConceptText& text = catalogue().text(number);
    // The cut below goes by length alone, so the text must first be shown to begin with the quoted
    // words.
    QVERIFY(text.text.startsWith(opening));
    const QSet<QString> freeWords = stemsOf(text.text.mid(opening.size()));

    QSet<QString> kept;
    for (const KeptWord& k : keptWords) {
        if (k.text != number)
            continue;
        kept.insert(stemOf(QString::fromUtf8(k.word)));
        // An exception the text no longer needs is dropped, not kept.
        QVERIFY2(freeWords.contains(stemOf(QString::fromUtf8(k.word))), k.word);
    }

    // A word shared by a right name (the «stato» of «forma dello stato») leads the reader to a right answer too.
    QSet<QString> rightWords;
    // Wrong names are only collected here and are judged after the loop, when the right stems are
    // complete. In text 38 the wrong «gerarchia sociale» comes before the right «ruolo sociale»;
    // judged at once, a free «sociale» would be reported although a right name shares it.
    QStringList wrongNames;
    QStringList traps;
    for (const Overconcept& o : catalogue().overconcepts()) {
        // A plain search is enough for overconcepts, since the reader refuses a second answer for
        // them. Concepts may have one, so they are asked through isRightConcept below.
        const bool overRight = text.overconcepts.contains(o.name);
        if (overRight)
            rightWords.unite(stemsOf(o.name));
        else
            wrongNames << o.name;
        // Runs under wrong overconcepts too, so all their concepts join the names the text must
        // not suggest.
        for (const QString& concept : o.concepts) {
            if (text.isRightConcept(concept))
                rightWords.unite(stemsOf(concept));
            else
            wrongNames << concept;
        }
    }
    for (const QString& name : wrongNames)
        for (const QString& stem : stemsOf(name))
            if (freeWords.contains(stem) && !rightWords.contains(stem) && !kept.contains(stem))
                traps << QStringLiteral("«%1» (%2)").arg(stem, name);
    // Each trap shows the stem and the name it leads to, so the person rewording the text sees
    // every clash at once. One stem appears several times when several wrong names contain it.
    QVERIFY2(traps.isEmpty(), qPrintable(traps.join(", ")));
}

void ConceptCatalogueTest::helpParagraphs()
{
    const QStringList help = catalogue().helpParagraphs();
    // Fixes the length before the paragraphs are indexed: two lettered ones at 0 and 1, then steps
    // 1 to 6 at 2 to 7.
    QCOMPARE(help.size(), 8);
    QVERIFY(help[0].startsWith(".A.. "));
    QVERIFY(help[1].startsWith(".B.. "));
    for (int step = 1; step <= 6; ++step)
        QVERIFY2(help[step + 1].startsWith(QStringLiteral("     %1.. ").arg(step)), qPrintable(help[step + 1]));
    // Index 3 is step 2, and index 4 further down is step 3, because the two lettered paragraphs
    // come first.
    QVERIFY(help[3].endsWith(
        "Controllare, nelle caselline a destra, il numero di sovraconcetti e concetti presenti nel testo."));
    QVERIFY(help[4].endsWith("Cliccare su uno dei sovraconcetti (caselle verdi) che si ritiene pertinente col testo."));
    // Eight paragraphs joined by single line breaks have seven breaks, so no paragraph may contain
    // one or be followed by an extra one.
    QCOMPARE(catalogue().helpText().count('\n'), 7);
}

void ConceptCatalogueTest::readerNamesTheFaultyLine_data()
{
    QTest::addColumn<QString>("contents");
    QTest::addColumn<QString>("problem");

    const QString questions = "[domanda Periodo]\n1 |  Esplicito\n0 |  Implicito\n"
                              "[domanda Durata]\n0 |  Breve\n2 |  Media\n1 |  Lunga\n"
                              "[domanda Luogo]\n1 |  Esplicito\n0 |  Implicito\n"
                              "[domanda Tempo]\n0 |Contemporaneità\n1 |Successione\n";
    const QString goodKey = "periodo: Implicito\ndurata: Media\nluogo: Implicito\ntempo: Successione\n"
                            "sovraconcetti: spazio\nconcetti: rapporto tra ambiente e cultura\n";
    QTest::newRow("option that the question lacks")
        << questions + "[testo 1]\ntesto: Un testo.\nperiodo: Implicito\ndurata: Lunghissima\n"
        << "catalogo.txt, riga 17: «Lunghissima» non è un'opzione di «Durata»";
    // An answer that is absent has no line of its own, so the message names the line of the
    // section heading.
    QTest::newRow("text without its time") << questions + "[testo 2]\ntesto: Un testo.\nperiodo: Esplicito\n"
                                           << "catalogo.txt, riga 14: il testo 2 non ha la risposta di «Tempo»";
    QTest::newRow("number out of range") << questions + "[testo 40]\ntesto: Un testo.\n" + goodKey
                                         << "catalogo.txt, riga 14: i testi sono numerati da 1 a 39, non «40»";
    QTest::newRow("text twice") << questions + "[testo 3]\ntesto: A.\n" + goodKey + "[testo 3]\ntesto: B.\n" + goodKey
                                << "catalogo.txt, riga 22: il testo 3 compare due volte";
    QTest::newRow("line outside a section") << "testo: fuori posto\n" + questions
                                            << "catalogo.txt, riga 1: riga fuori da una sezione, o sezione non valida";
    // No line is expected in this message, since nothing in the contents corresponds to a text
    // that is not there.
    QTest::newRow("missing text") << questions << "catalogo.txt: manca il testo 39";
    QTest::newRow("second answer where none is allowed")
        << questions + "[testo 4]\ntesto: Un testo.\n" + goodKey + "sovraconcetti ammessi: cultura\n"
        << "catalogo.txt, riga 22: «sovraconcetti» non ammette una seconda risposta";
    QTest::newRow("second answer that the question lacks")
        << questions + "[testo 5]\ntesto: Un testo.\n" + goodKey + "luogo ammesso: Altrove\n"
        << "catalogo.txt, riga 22: «Altrove» non è un'opzione di «Luogo»";
    QTest::newRow("unknown question") << "[domanda Colore]\n1 | rosso\n"
                                      << "catalogo.txt, riga 1: «Colore» non è una delle quattro domande";
}

void ConceptCatalogueTest::readerNamesTheFaultyLine()
{
    QFETCH(QString, contents);
    QFETCH(QString, problem);
    const ConceptCatalogue read = ConceptCatalogue::read(contents, QStringLiteral("|.A.. aiuto\n"));
    QStringList problems;
    for (const auto& p : read.problems())
        problems << p.toString();
    // Looks for the expected message among the others instead of asking for it alone, because
    // these short inputs lack most of the texts and that is a problem in its own right. On failure
    // all the messages are printed.
    QVERIFY2(problems.contains(problem), qPrintable(problems.join('\n')));
}

void ConceptCatalogueTest::readerTakesSecondAnswers()
{
    // Just enough for one text with second answers: the one question used, an overconcept with two
    // concepts, and the text. The other questions and texts are left out, so the problems of this
    // catalogue are not checked here.
    const ConceptCatalogue read = ConceptCatalogue::read(
        "[domanda Durata]\n0 |  Breve\n2 |  Media\n1 |  Lunga\n[sovraconcetto spazio]\nrapporto tra ambiente e "
        "cultura\n"
        "rapporto tra ambiente e economia\n[testo 7]\ntesto: Un testo.\ndurata: Lunga\ndurata ammessa: Media\n"
        "concetti: rapporto tra ambiente e cultura\nconcetti ammessi: rapporto tra ambiente e economia\n",
        "|.A.. aiuto\n");
    const ConceptText& text = read.text(7);
    // The first answer, Lunga, stays the key with code 1, and the second, Media, is held apart
    // with code 2. The third check shows that a question without a second answer holds nullopt,
    // not a code such as 0, which would mean Implicito.
    QCOMPARE(text.keyCode(ConceptQuestion::Durata), 1);
    QCOMPARE(text.alsoRight[int(ConceptQuestion::Durata)], std::optional<int>(2));
    QCOMPARE(text.alsoRight[int(ConceptQuestion::Periodo)], std::nullopt);
    // The second concept must not join the main list: it is accepted as right by isRightConcept
    // but is not among the concepts the key asks for.
    QCOMPARE(text.concepts, QStringList{"rapporto tra ambiente e cultura"});
    QVERIFY(text.isRightCode(ConceptQuestion::Durata, 2));
    // Breve is neither the key nor the second answer, so accepting Media must not make every
    // duration right.
    QVERIFY(!text.isRightCode(ConceptQuestion::Durata, 0));
    QVERIFY(text.isRightConcept("rapporto tra ambiente e economia"));
}

// Supplies a main that runs the class without a graphical application, so the tests need no
// display. The moc file included after it is required because a class with Q_OBJECT is declared in
// a source file and not in a header.
QTEST_GUILESS_MAIN(ConceptCatalogueTest)
#include "ConceptCatalogueTest.moc"
