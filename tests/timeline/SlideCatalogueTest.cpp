// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include "timeline/SlideCatalogue.h"

namespace {

// A paragraph as the catalogue of the time line identifies it: its exact opening, or the whole of it.
struct Expected {
    // In a comparison this text has to match character for character, its leading blank and
    // apostrophes included. A no-break space is a different character from an ordinary one, so
    // swapping the two here makes a row of entry() fail.
    QString text;
    // Chooses the check that entry() applies: true asks for equality with the whole paragraph,
    // false asks for this beginning plus a longer continuation that contains no breakable number.
    bool complete;
};
// Use it for a paragraph that runs on well beyond the quoted words. entry() demands more than 20
// further characters, so a paragraph that ends soon after the quotation has to be entered with
// whole() instead.
Expected starts(const QString& opening)
{
    return {opening, false};
}
// Suits short paragraphs and the blank ones, which are a single space. The comparison is exact, so
// a change to the punctuation at the end is noticed here, while starts() would let it through.
Expected whole(const QString& paragraph)
{
    return {paragraph, true};
}

// Chapter slides count from 0, so -1 cannot be mistaken for one of them. slideOf() tests for this
// value before it asks for a chapter slide, and so it is not used as an index.
constexpr int openingSlide = -1;

// One row of the expected content. The pair of era and slide says where to look in the catalogue,
// and the remaining fields say what must be found there.
struct Entry {
    // Becomes the name of the test row, so it is what a failure report shows. It should stay
    // unique and agree with era and slide, because nothing checks the name against those two
    // numbers.
    const char* name;
    int era;
    int slide; // openingSlide for the era opening
    // When true, entry() compares this flag alone and stops, which is why such rows leave picture
    // and paragraphs blank. The table has two of them, slide 0 of chapters 2 and 3.
    bool unchanged;
    QString picture;
    // The number of elements is part of the expectation, so the blank paragraphs at the end of a
    // slide need their own whole(" ") entries. Leaving one out makes the size comparison fail
    // before a single text is looked at.
    std::vector<Expected> paragraphs;
};

// Every opening and every chapter slide with its picture and the quoted beginnings of its paragraphs.
const std::vector<Entry>& entries()
{
    // Built on the first call and kept until the program ends, so the references that entry()
    // takes into it stay valid. The ten openings come first, at indexes 0 to 9, followed by the
    // slides of chapters 1 to 8. Eras 0 and 9 have an opening but no chapter rows. When a text in
    // the content folder changes, the row that quotes it has to change too, and for a repeated
    // text that means both the opening and the chapter slide.
    static const std::vector<Entry> table = {
        {"opening 0",
         0,
         openingSlide,
         false,
         QStringLiteral("precursori.jpg"),
         {whole(QStringLiteral("INTRODUZIONE")),
          starts(QStringLiteral(" Il viaggio nella Velandoria inizia partendo da")),
          starts(QStringLiteral(" Le cose però stavano lentamente cambiando: in")),
          starts(QStringLiteral(" Tutti gli abitanti della Terra, oggi, appartengono")),
          whole(QStringLiteral(
              " Vai col mouse sotto la finestra nera e tieni premuto il tasto sinistro per iniziare il viaggio..."))}},
        {"opening 1",
         1,
         openingSlide,
         false,
         QStringLiteral("lucy.jpg"),
         {whole(QStringLiteral("ECCO LA GRANDE NOVITA'")),
          starts(QStringLiteral(" Nasce, in AFRICA, il primo OMINIDE, cioè")),
          starts(QStringLiteral(" Se sei giunto qui facendo scorrere il")),
          whole(QStringLiteral(" Ora, per conoscere meglio gli AUSTRALOPITECHI, clicca qui sopra, su AVANTI >."))}},
        {"opening 2",
         2,
         openingSlide,
         false,
         QStringLiteral("chopper11.jpg"),
         {starts(QStringLiteral("Questa immagine mette in evidenza un grande"))}},
        {"opening 3",
         3,
         openingSlide,
         false,
         QStringLiteral("erectus.jpg"),
         {starts(QStringLiteral(" 1 900 000 anni fa compare un")),
          starts(QStringLiteral(" La capacità cranica va da 900 a")),
          starts(QStringLiteral(" Questo fatto costringe ad una riflessione: tutto")), whole(QStringLiteral(" "))}},
        {"opening 4",
         4,
         openingSlide,
         false,
         QStringLiteral("hsevoluz1.jpg"),
         {whole(QStringLiteral(" Circa 300 000 anni fa arriva il primo Homo Sapiens")),
          starts(QStringLiteral(" Paleantropologi ed archeologi hanno ancora opinioni molto")),
          starts(QStringLiteral(" Nell'attesa che nuove scoperte forniscano indicazioni più")),
          starts(QStringLiteral(" I primi Homo Sapiens, trovati in Africa")), whole(QStringLiteral(" "))}},
        {"opening 5",
         5,
         openingSlide,
         false,
         QStringLiteral("neand1.jpg"),
         {starts(QStringLiteral(" In Europa e nel Vicino Oriente, mentre")),
          starts(QStringLiteral(" La sostituzione è iniziata 120 000 anni"))}},
        {"opening 6",
         6,
         openingSlide,
         false,
         QStringLiteral("hss1.jpg"),
         {whole(QStringLiteral("Infine tocca a NOI: L'HOMO SAPIENS SAPIENS.")),
          starts(QStringLiteral(" Questa volta sono quasi tutti d'accordo: siamo"))}},
        {"opening 7",
         7,
         openingSlide,
         false,
         QStringLiteral("mesolit1.jpg"),
         {starts(QStringLiteral("15 000 anni fa, per l'HOMO SAPIENS")), whole(QStringLiteral(" "))}},
        {"opening 8",
         8,
         openingSlide,
         false,
         QStringLiteral("neolitico1.jpg"),
         {starts(QStringLiteral(" E' passato poco tempo. Solo alcune migliaia")),
          starts(QStringLiteral(" L'uomo non raccoglie più ciò che la")),
          whole(QStringLiteral(" E' l'inizio di un processo che giunge fino ai nostri giorni..."))}},
        {"opening 9",
         9,
         openingSlide,
         false,
         QStringLiteral("skull.jpg"),
         {starts(QStringLiteral(" Non ti resta che completare le esercitazioni")), whole(QStringLiteral(" ")),
          whole(QStringLiteral(" ")), whole(QStringLiteral(" ")), whole(QStringLiteral(" "))}},
        {"chapter 1 slide 0",
         1,
         0,
         false,
         QStringLiteral("lucy.jpg"),
         {whole(QStringLiteral("ECCO LA GRANDE NOVITA'")),
          starts(QStringLiteral(" Nasce, in AFRICA, il primo OMINIDE, cioè")),
          starts(QStringLiteral(" Se sei giunto qui facendo scorrere il")),
          whole(QStringLiteral(" Ora, per conoscere meglio gli AUSTRALOPITECHI, clicca qui sopra, su AVANTI >."))}},
        {"chapter 1 slide 1",
         1,
         1,
         false,
         QStringLiteral("afarensis.jpg"),
         {starts(QStringLiteral("Eccola che corre. E' alta un metro")),
          starts(QStringLiteral(" Il cervello degli Australopitechi ha un volume")), whole(QStringLiteral(" ")),
          whole(QStringLiteral(" "))}},
        {"chapter 1 slide 2",
         1,
         2,
         false,
         QStringLiteral("austr-hss.jpg"),
         {whole(QStringLiteral(" Mettiamo a confronto il cranio (ricostruito) di Lucy col nostro. Vediamo che:")),
          whole(QStringLiteral(" . è più piccolo (ricordi le dimensioni del cervello?)")),
          starts(QStringLiteral(" . sopra gli occhi ha un'arcata sopracciliare")),
          starts(QStringLiteral(" . molto importante è notare i denti"))}},
        {"chapter 1 slide 3",
         1,
         3,
         false,
         QStringLiteral("lucy2.jpg"),
         {starts(QStringLiteral("Il cranio di Lucy, visto da sotto"))}},
        {"chapter 1 slide 4",
         1,
         4,
         false,
         QStringLiteral("africa.jpg"),
         {starts(QStringLiteral("Vediamo una parte dell'Africa. Sulla carta sono")),
          starts(QStringLiteral("Per ricostruire la vita di milioni di")),
          starts(QStringLiteral("Spesso, partendo da pochi frammenti di ossa"))}},
        {"chapter 1 slide 5",
         1,
         5,
         false,
         QStringLiteral("savana.jpg"),
         {starts(QStringLiteral("L'Australopiteco continua a vivere vicino agli alberi")),
          starts(QStringLiteral("Ora può anche avventurarsi nella savana per")),
          starts(QStringLiteral("L'immagine lo ritrae mentre tenta di aprire"))}},
        {"chapter 1 slide 6",
         1,
         6,
         false,
         QStringLiteral("pericoli.jpg"),
         {starts(QStringLiteral("Nelle sue ricerche, nella savana, non era")),
          whole(QStringLiteral(" . aveva le mani libere e con quelle poteva lanciare pietre, bastoni, ossa...")),
          starts(QStringLiteral(" . viveva in società, cioè in branchi")),
          starts(QStringLiteral("Per concludere, va fatta una precisazione: si"))}},
        {"chapter 2 slide 0", 2, 0, true, {}, {}},
        {"chapter 2 slide 1",
         2,
         1,
         false,
         QStringLiteral("chopper11.jpg"),
         {starts(QStringLiteral("Questa immagine mette in evidenza un grande"))}},
        {"chapter 2 slide 2",
         2,
         2,
         false,
         QStringLiteral("chopper1.jpg"),
         {starts(QStringLiteral(" I primi strumenti prodotti non hanno mai")),
          starts(QStringLiteral(" Lo studio della dentatura ci fa capire")),
          starts(QStringLiteral(" E' alto 130-140 cm, si è ridotto")),
          starts(QStringLiteral(" Gli specialisti non hanno ancora risolto alcuni"))}},
        {"chapter 2 slide 3",
         2,
         3,
         false,
         QStringLiteral("chopper2.jpg"),
         {starts(QStringLiteral(" Ora abbandoniamo l'Homo Habilis e vediamo come")),
          whole(QStringLiteral(" Qui vediamo dei nuclei di selce appena scheggiati: vengono chiamati CHOPPER.")),
          whole(QStringLiteral(" ")), whole(QStringLiteral(" "))}},
        {"chapter 2 slide 4",
         2,
         4,
         false,
         QStringLiteral("bifacciale.jpg"),
         {starts(QStringLiteral(" Questo è lo strumento più caratteristico della")),
          starts(QStringLiteral(" Il primo a produrlo è stato l'Homo")), whole(QStringLiteral(" ")),
          whole(QStringLiteral(" "))}},
        {"chapter 2 slide 5",
         2,
         5,
         false,
         QStringLiteral("chopper3.jpg"),
         {starts(QStringLiteral(" Con questa immagine e con la successiva")),
          starts(QStringLiteral(" Accanto al bifacciale compaiono strumenti appuntiti per")),
          whole(QStringLiteral(" ")), whole(QStringLiteral(" "))}},
        {"chapter 2 slide 6",
         2,
         6,
         false,
         QStringLiteral("chopper21.jpg"),
         {whole(QStringLiteral(" Si vede bene come questi oggetti siano stati creati per scopi diversi.")),
          starts(QStringLiteral(" Siamo ancora in una fase culturale chiamata")),
          whole(QStringLiteral(" Fino a 150 000 anni anni fa si va avanti così....")), whole(QStringLiteral(" "))}},
        {"chapter 2 slide 7",
         2,
         7,
         false,
         QStringLiteral("chopper4.jpg"),
         {starts(QStringLiteral(" Questi strumenti sono già prodotti dell'Homo Sapiens")),
          starts(QStringLiteral(" Una parte di questi strumenti è prodotta")), whole(QStringLiteral(" ")),
          whole(QStringLiteral(" "))}},
        {"chapter 2 slide 8",
         2,
         8,
         false,
         QStringLiteral("chopper5.jpg"),
         {starts(QStringLiteral(" Questa nuova tecnica, che appartiene alla fase")),
          starts(QStringLiteral(" Gli strumenti sono sempre più differenziati perché")),
          starts(QStringLiteral(" Inoltre ora si usano molte armi da")), whole(QStringLiteral(" "))}},
        {"chapter 2 slide 9",
         2,
         9,
         false,
         QStringLiteral("chopper6.jpg"),
         {starts(QStringLiteral(" Per concludere il percorso riservato all'evoluzione della")),
          starts(QStringLiteral(" Il materiale più usato per la produzione")),
          starts(QStringLiteral(" Più dell'osso, sicuramente, gli uomini della Velandoria")),
          whole(QStringLiteral(" "))}},
        {"chapter 3 slide 0", 3, 0, true, {}, {}},
        {"chapter 3 slide 1",
         3,
         1,
         false,
         QStringLiteral("erectusb.jpg"),
         {starts(QStringLiteral(" 1 900 000 anni fa compare un")),
          starts(QStringLiteral(" La capacità cranica va da 900 a")),
          starts(QStringLiteral(" Questo fatto costringe ad una riflessione: tutto")), whole(QStringLiteral(" "))}},
        {"chapter 3 slide 2",
         3,
         2,
         false,
         QStringLiteral("erectus3.jpg"),
         {starts(QStringLiteral(" Anche l'Erectus è un essere 'sociale', viveva")),
          starts(QStringLiteral(" Il suo strumento tipico è l'amigdala (bifacciale)")), whole(QStringLiteral(" ")),
          whole(QStringLiteral(" "))}},
        {"chapter 3 slide 3",
         3,
         3,
         false,
         QStringLiteral("erectus4.jpg"),
         {starts(QStringLiteral(" L'Homo Erectus è famoso soprattutto per un")),
          starts(QStringLiteral(" Nelle migrazioni degli ominidi hanno probabilmente giocato")),
          starts(QStringLiteral(" In Italia, il reperto osseo più antico")), whole(QStringLiteral(" "))}},
        {"chapter 3 slide 4",
         3,
         4,
         false,
         QStringLiteral("erectus5.jpg"),
         {starts(QStringLiteral(" Ecco come i francesi hanno ricostruito l'Homo")),
          whole(QStringLiteral(" Il profilo mette in evidenza ancora un forte prognatismo.")),
          whole(QStringLiteral(" ")), whole(QStringLiteral(" "))}},
        {"chapter 3 slide 5",
         3,
         5,
         false,
         QStringLiteral("erectus6.jpg"),
         {starts(QStringLiteral(" Gli ultimi esemplari di Homo Erectus risalgono")),
          starts(QStringLiteral(" Non si può lasciare gli Erectus senza")),
          starts(QStringLiteral(" Durante la glaciazione di 400 000 anni")),
          starts(QStringLiteral(" Allo stesso periodo risalgono le prime capanne"))}},
        {"chapter 4 slide 0",
         4,
         0,
         false,
         QStringLiteral("hsevoluz1.jpg"),
         {whole(QStringLiteral(" Circa 300 000 anni fa arriva il primo Homo Sapiens")),
          starts(QStringLiteral(" Paleantropologi ed archeologi hanno ancora opinioni molto")),
          starts(QStringLiteral(" Nell'attesa che nuove scoperte forniscano indicazioni più")),
          starts(QStringLiteral(" I primi Homo Sapiens, trovati in Africa"))}},
        {"chapter 4 slide 1",
         4,
         1,
         false,
         QStringLiteral("evoluzione.gif"),
         {starts(QStringLiteral(" Dopo aver parlato della nascita e della")),
          starts(QStringLiteral(" Risponde a queste domande la TEORIA DELL'EVOLUZIONE")),
          starts(QStringLiteral(" SELEZIONE NATURALE e ADATTAMENTO all'AMBIENTE: gli esseri")),
          starts(QStringLiteral(" Se però, tra la specie che si")), whole(QStringLiteral(" "))}},
        {"chapter 4 slide 2",
         4,
         2,
         false,
         QStringLiteral("hsevoluz3.jpg"),
         {starts(QStringLiteral(" Ora si capisce perché scompare una forma")),
          starts(QStringLiteral(" I paleantropologi e gli archeologi continuano a")),
          whole(QStringLiteral(" Ancora si hanno risposte incerte e controverse. Infatti:")),
          starts(QStringLiteral(" se ci sono pochi fossili, molto diversi")),
          starts(QStringLiteral(" se, al contrario, ci sono molti fossili"))}},
        {"chapter 4 slide 3",
         4,
         3,
         false,
         QStringLiteral("erectus4.jpg"),
         {starts(QStringLiteral(" Sull'Homo Sapiens, c'è un'altra domanda che ancora")),
          starts(QStringLiteral(" L'Homo Sapiens è nato in Africa e")), whole(QStringLiteral(" ")),
          whole(QStringLiteral(" ")), whole(QStringLiteral(" "))}},
        {"chapter 4 slide 4",
         4,
         4,
         false,
         QStringLiteral("hsevoluz4.jpg"),
         {starts(QStringLiteral(" ...oppure quasi contemporaneamente, in LUOGHI DIVERSI, dall'Homo")),
          starts(QStringLiteral(" Se ti impegnerai nella ricerca storica e"))}},
        {"chapter 4 slide 5",
         4,
         5,
         false,
         QStringLiteral("hsevoluz2.jpg"),
         {starts(QStringLiteral(" Per finire osserva questa linea del tempo")),
          starts(QStringLiteral(" Leggi i nomi degli ominidi, i rapporti"))}},
        {"chapter 4 slide 6",
         4,
         6,
         false,
         QStringLiteral("hsevoluz5.jpg"),
         {whole(QStringLiteral(" ...ti pare che questa seconda linea del tempo sia identica alla precedente?")),
          whole(QStringLiteral(" perché non sono uguali?"))}},
        {"chapter 5 slide 0",
         5,
         0,
         false,
         QStringLiteral("neand1.jpg"),
         {starts(QStringLiteral(" In Europa e nel Vicino Oriente, mentre")),
          starts(QStringLiteral(" La sostituzione è iniziata 120 000 anni"))}},
        {"chapter 5 slide 1",
         5,
         1,
         false,
         QStringLiteral("neandertals.jpg"),
         {starts(QStringLiteral(" E' alto tra 155 e 165 cm")),
          whole(QStringLiteral(" - ha una muscolatura molto potente,")),
          starts(QStringLiteral(" - sul viso sono evidenti le arcate")),
          starts(QStringLiteral(" - ha un gran nasone, su un"))}},
        {"chapter 5 slide 2",
         5,
         2,
         false,
         QStringLiteral("neand11.jpg"),
         {starts(QStringLiteral(" Osserva attentamente questi due crani: riesci a"))}},
        {"chapter 5 slide 3",
         5,
         3,
         false,
         QStringLiteral("neand2.jpg"),
         {starts(QStringLiteral(" Sulla carta puoi vedere l'area di diffusione")), whole(QStringLiteral(" "))}},
        {"chapter 5 slide 4",
         5,
         4,
         false,
         QStringLiteral("neand3.jpg"),
         {starts(QStringLiteral(" L'Uomo di Neanderthal aveva proprio bisogno di")),
          starts(QStringLiteral(" Nei pressi delle grotte in cui si"))}},
        {"chapter 5 slide 5",
         5,
         5,
         false,
         QStringLiteral("neand4.jpg"),
         {starts(QStringLiteral(" Questa immagine dimostra che i neandertaliani non")),
          starts(QStringLiteral(" E' certo che i neandertaliani hanno cominciato")),
          whole(QStringLiteral(" L'Uomo di Neanderthal inizia i riti magico-religiosi."))}},
        {"chapter 6 slide 0",
         6,
         0,
         false,
         QStringLiteral("hss1.jpg"),
         {whole(QStringLiteral("Infine tocca a NOI: L'HOMO SAPIENS SAPIENS.")),
          starts(QStringLiteral(" Questa volta sono quasi tutti d'accordo: siamo"))}},
        {"chapter 6 slide 1",
         6,
         1,
         false,
         QStringLiteral("hssorso.jpg"),
         {starts(QStringLiteral("L'ambiente che l'HSS trova in Europa è"))}},
        {"chapter 6 slide 2",
         6,
         2,
         false,
         QStringLiteral("hsscaccia.jpg"),
         {whole(QStringLiteral("Per la caccia produce due grandi novità: l'arco con la freccia e..."))}},
        {"chapter 6 slide 3",
         6,
         3,
         false,
         QStringLiteral("hsspropulsore.jpg"),
         {starts(QStringLiteral(".. il propulsore, che serve a scagliare"))}},
        {"chapter 6 slide 4",
         6,
         4,
         false,
         QStringLiteral("hssartepar.jpg"),
         {starts(QStringLiteral(" Il progresso più grande è però nell'evoluzione"))}},
        {"chapter 6 slide 5",
         6,
         5,
         false,
         QStringLiteral("hssarteplas.jpg"),
         {starts(QStringLiteral("Usa i colori sulle pareti, scolpisce pietre"))}},
        {"chapter 6 slide 6",
         6,
         6,
         false,
         QStringLiteral("hssarte.jpg"),
         {starts(QStringLiteral("Probabilmente tutto questo fervore artistico aveva una"))}},
        {"chapter 6 slide 7",
         6,
         7,
         false,
         QStringLiteral("hsssciamano.jpg"),
         {starts(QStringLiteral("Chi realizzava quelle opere ancor oggi così"))}},
        {"chapter 6 slide 8",
         6,
         8,
         false,
         QStringLiteral("hssveneri.jpg"),
         {starts(QStringLiteral("Col passare dei millenni cresce l'importanza del"))}},
        {"chapter 6 slide 9",
         6,
         9,
         false,
         QStringLiteral("hsssepolt1.jpg"),
         {starts(QStringLiteral("L'evoluzione del pensiero magico-religioso è visibile anche"))}},
        {"chapter 6 slide 10",
         6,
         10,
         false,
         QStringLiteral("hsssepolt2.jpg"),
         {starts(QStringLiteral("Accanto ai corpi dei morti si comincia"))}},
        {"chapter 6 slide 11",
         6,
         11,
         false,
         QStringLiteral("hsscollana.jpg"),
         {starts(QStringLiteral("La creatività dell'HSS si vede anche nelle"))}},
        {"chapter 6 slide 12",
         6,
         12,
         false,
         QStringLiteral("hsslampada.jpg"),
         {starts(QStringLiteral(" Ecco un'altra sua invenzione: un lumino che")),
          starts(QStringLiteral(" Da questo momento, ciò che distingue un"))}},
        {"chapter 7 slide 0",
         7,
         0,
         false,
         QStringLiteral("mesolit1.jpg"),
         {starts(QStringLiteral("15 000 anni fa, per l'HOMO SAPIENS")), whole(QStringLiteral(" "))}},
        {"chapter 7 slide 1",
         7,
         1,
         false,
         QStringLiteral("mesolit2.jpg"),
         {starts(QStringLiteral("Gli scavi nei siti mesolitici dimostrano che"))}},
        {"chapter 7 slide 2",
         7,
         2,
         false,
         QStringLiteral("mesolit3.jpg"),
         {starts(QStringLiteral("E' TUTTA COLPA DEL CLIMA. Sta per"))}},
        {"chapter 8 slide 0",
         8,
         0,
         false,
         QStringLiteral("neolitico1.jpg"),
         {starts(QStringLiteral(" E' passato poco tempo. Solo alcune migliaia")),
          starts(QStringLiteral(" L'uomo non raccoglie più ciò che la")),
          whole(QStringLiteral(" E' l'inizio di un processo che giunge fino ai nostri giorni..."))}},
        {"chapter 8 slide 1",
         8,
         1,
         false,
         QStringLiteral("neovillaggio2.jpg"),
         {whole(QStringLiteral("La scoperta dell'agricoltura ha una serie di CONSEGUENZE.")),
          starts(QStringLiteral("1  Ora gli uomini e le donne"))}},
        {"chapter 8 slide 2",
         8,
         2,
         false,
         QStringLiteral("neoceramica.jpg"),
         {starts(QStringLiteral("2. Come si fa a conservare il"))}},
        {"chapter 8 slide 3",
         8,
         3,
         false,
         QStringLiteral("neoceramica2.jpg"),
         {starts(QStringLiteral("... diventa sempre più raffinata. Ciò che"))}},
        {"chapter 8 slide 4",
         8,
         4,
         false,
         QStringLiteral("neoceramica2.jpg"),
         {starts(QStringLiteral("3. Gli agricoltori ora hanno meno tempo"))}},
        {"chapter 8 slide 5",
         8,
         5,
         false,
         QStringLiteral("neovenere.jpg"),
         {starts(QStringLiteral("Le statuine trovate nei villaggi neolitici fanno")),
          starts(QStringLiteral("Ora osserva come sono state realizzate le"))}},
        {"chapter 8 slide 6",
         8,
         6,
         false,
         QStringLiteral("neodivinità.jpg"),
         {whole(QStringLiteral("... ma sempre sono legate ai culti della fertilità.")),
          starts(QStringLiteral("Questa volta però non ci si aspetta")),
          starts(QStringLiteral("Alcuni studiosi, cogliendo quanto fosse importante nella"))}},
        {"chapter 8 slide 7",
         8,
         7,
         false,
         QStringLiteral("neoallevamento.jpg"),
         {starts(QStringLiteral("Mentre nascevano i primi villaggi di agricoltori")),
          starts(QStringLiteral("a. Per la prima volta esistono gruppi")),
          starts(QStringLiteral("b. I due gruppi hanno modi di")),
          starts(QStringLiteral("c. Poiché diventa sempre più importante sapersi"))}},
    };
    // Returned by reference, not copied: entry_data() passes on just a position in this table, and
    // entry() looks the same position up again later.
    return table;
}

// The source folder comes from the environment because the test may be started from any working
// directory. With the variable unset qEnvironmentVariable() gives an empty string and the path
// becomes "/content/slides"; contentFilesHaveNoProblems() then reports the files that could not be
// read there.
QString contentFolder()
{
    return qEnvironmentVariable("VELANDORIA_SOURCE_DIR") + QStringLiteral("/content/slides");
}

// Where the text box could break a line inside a number ("1 350") or between a number and its unit
// ("650 cm³"); the free text holds no-break spaces there. Empty when there is no such place.
QString breakableNumber(const QString& text)
{
    // Compiled once and reused. The first alternative wants a group of exactly three digits: "1
    // 350" matches, "1 1350" does not, since a fourth digit follows. The second wants a unit that
    // ends there, so "3 m" matches and "3 mesi" does not. Unicode properties make "³" and accented
    // letters count as word characters, which is why "cm³" needs its own entry: plain "cm" is
    // refused when "³" follows. The blanks in the pattern are ordinary spaces, so a number held
    // together by a no-break space passes.
    static const QRegularExpression breakable(
        QStringLiteral(
            "\\d+ \\d{3}(?!\\d)|\\d+ (cm³|cm|mm|m|km|kg|%|centimetri|metri|chilometri|chili|milioni|mila)(?!\\w)"),
        QRegularExpression::UseUnicodePropertiesOption);
    // Gives the first match only, enough to name the place in a failure message. For "1 900 000
    // anni" that is "1 900". A match contains at least one digit, so an empty result can only mean
    // that nothing was found.
    return breakable.match(text).captured();
}

// Lets one loop-free test body serve both kinds of row. The result is a reference, so the
// catalogue passed in must outlive its use; entry() passes the member m_content, which does.
const Slide& slideOf(const SlideCatalogue& catalogue, int era, int slide)
{
    return slide == openingSlide ? catalogue.opening(era) : catalogue.chapterSlide(era, slide);
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs them in the order of
// declaration. A slot whose name ends in _data is not a test: it runs before the slot of the same
// name and supplies its rows. A new slot therefore needs to stand in this section, and a data slot
// has to match its test's name exactly.
class SlideCatalogueTest final : public QObject {
    Q_OBJECT

private slots:
    // Qt Test recognises this name and calls it once, ahead of the first test, so the tests below
    // may rely on m_content being loaded.
    void initTestCase();
    void contentFilesHaveNoProblems();
    void entry_data();
    void entry();
    void introductionDiffersFromTheFirstOpening();
    void variants();
    void joinRule_data();
    void joinRule();
    void paragraphLines_data();
    void paragraphLines();
    void brokenFile_data();
    void brokenFile();
    void missingFolderLeavesEmptySlides();
    void unusableFileOnDisk_data();
    void unusableFileOnDisk();

private:
    // Holds the real content files and is shared by the tests that only read it. Tests that parse
    // other text or load another folder make a catalogue of their own, so nothing they do can
    // alter what later tests see here.
    SlideCatalogue m_content;
};

void SlideCatalogueTest::initTestCase()
{
    // Nothing is checked at this point. load() keeps what went wrong in its list of problems, and
    // the next test looks at that list, so a bad file shows up there with its explanation.
    m_content = SlideCatalogue::load(contentFolder());
}

void SlideCatalogueTest::contentFilesHaveNoProblems()
{
    // The problems are gathered before anything is verified, so one failing run lists them all, a
    // line for each, instead of stopping at the first.
    QStringList problems;
    for (const SlideCatalogue::Problem& p : m_content.problems())
        problems << p.toString();
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

void SlideCatalogueTest::entry_data()
{
    // The rows carry a plain index instead of the expected data, which keeps the large table in
    // one place. Index 0 is "opening 0" and index 10 is "chapter 1 slide 0".
    QTest::addColumn<int>("index");
    for (size_t i = 0; i < entries().size(); ++i)
        QTest::newRow(entries()[i].name) << int(i);
}

void SlideCatalogueTest::entry()
{
    QFETCH(int, index);
    // The table is not rebuilt between the data slot and this one, so the index still points to
    // the entry whose name the row bears.
    const Entry& expected = entries()[size_t(index)];
    const Slide& slide = slideOf(m_content, expected.era, expected.slide);
    // Compared before the early return, so that a slide wrongly marked, or wrongly left unmarked,
    // fails in either direction. For an unchanged slide there is nothing further to compare: the
    // table gives no picture and no paragraphs for it.
    QCOMPARE(slide.unchanged, expected.unchanged);
    if (expected.unchanged)
        return;
    QCOMPARE(slide.picture, expected.picture);
    // Has to come before the loop. QCOMPARE leaves the function when it fails, so past this line
    // both lists have the same length and at() below stays within range. The cast gives both sides
    // the same type.
    QCOMPARE(slide.paragraphs.size(), qsizetype(expected.paragraphs.size()));
    for (size_t p = 0; p < expected.paragraphs.size(); ++p) {
        const QString& actual = slide.paragraphs.at(qsizetype(p));
        const Expected& want = expected.paragraphs[p];
        if (want.complete) {
            // Equality covers the spaces as well, so a complete paragraph needs no separate search
            // for breakable numbers: whichever kind of space the table has between two digits must
            // be in the content too.
            QCOMPARE(actual, want.text);
        } else {
            // A failure prints the paragraph as it was read, numbered from 1 as a reader would
            // count it. The length check that follows stops the content from ending with the
            // quotation: " E' alto tra 155 e 165 cm" has 25 characters, so that paragraph needs at
            // least 46.
            QVERIFY2(actual.startsWith(want.text),
                     qPrintable(QStringLiteral("paragraph %1: «%2»").arg(p + 1).arg(actual)));
            // A paragraph quoted as continuing goes on past its opening words.
            QVERIFY2(actual.size() > want.text.size() + 20,
                     qPrintable(QStringLiteral("paragraph %1 stops short").arg(p + 1)));
            // The quoted words keep their ordinary spaces; from their last character on, the text is free.
            const QString free = actual.mid(want.text.size() - 1);
            // The quotation is left out of the search because its numbers are written with
            // ordinary spaces, as in "165 cm". Its last character is kept in, since a number may
            // straddle the border: if a quotation ended in "155" and the text went on with " cm",
            // the searched part would begin with "5 cm" and be caught.
            QVERIFY2(
                breakableNumber(free).isEmpty(),
                qPrintable(QStringLiteral("paragraph %1 can break at «%2»").arg(p + 1).arg(breakableNumber(free))));
        }
    }
}

// Two texts are nearly the same and easy to mix up: the introduction and the opening of era 0.
// They share four of their five paragraphs and differ in a word of the third, "esseri" against
// "animali". This test pins both the likeness and the difference, so copying one over the other
// fails.
void SlideCatalogueTest::introductionDiffersFromTheFirstOpening()
{
    const Slide& introduction = m_content.introduction();
    const Slide& opening = m_content.opening(0);
    // The introduction is the one without a picture; the opening of era 0 has "precursori.jpg", as
    // its row in the table says.
    QVERIFY(introduction.picture.isEmpty());
    // Both sizes are settled first, because the at() calls below need indexes 0 to 4 to exist in
    // either list.
    QCOMPARE(introduction.paragraphs.size(), 5);
    QCOMPARE(opening.paragraphs.size(), 5);
    for (int p : {0, 1, 3, 4})
        QCOMPARE(introduction.paragraphs.at(p), opening.paragraphs.at(p));
    // The phrase is looked for inside the paragraph, not at its start, because the beginning would
    // not tell the two versions apart.
    QVERIFY(introduction.paragraphs.at(2).contains(
        QStringLiteral("si stavano diffondendo degli esseri (Driopiteco, Ramapiteco...)")));
    QVERIFY(opening.paragraphs.at(2).contains(
        QStringLiteral("si stavano diffondendo degli animali (Driopiteco, Ramapiteco...)")));
    // Only this paragraph needs the check here. The other four equal those of the opening, whose
    // paragraphs entry() has already compared or searched.
    QCOMPARE(breakableNumber(introduction.paragraphs.at(2)), QString());
}

// entry() looks mostly at how paragraphs begin, so it cannot tell apart two versions that differ
// further on. This test compares such pairs directly: where an opening returns as a chapter slide,
// it fixes which parts are identical and which are deliberately different.
void SlideCatalogueTest::variants()
{
    const Slide& sapiensOpening = m_content.opening(4);
    const Slide& sapiensFirst = m_content.chapterSlide(4, 0);
    // value() is used in place of at() since no size has been checked yet: for an index beyond the
    // end it gives an empty string, and the check fails in the ordinary way instead of aborting
    // the program.
    QVERIFY(
        sapiensOpening.paragraphs.value(3).endsWith(QStringLiteral("sono appena più moderni degli ultimi Erectus.")));
    QVERIFY(sapiensFirst.paragraphs.value(3).contains(
        QStringLiteral("sono fisicamente appena più 'moderni' e mantengono anche nei comportamenti")));
    // The opening carries a fifth, blank paragraph that the chapter slide lacks. Paragraphs 0 to 2
    // are the same in both, and the fourth, index 3, is where the wording parts.
    QCOMPARE(sapiensOpening.paragraphs.value(4), QStringLiteral(" "));
    QCOMPARE(sapiensFirst.paragraphs.size(), 4);
    QCOMPARE(sapiensOpening.paragraphs.mid(0, 3), sapiensFirst.paragraphs.mid(0, 3));

    // Both versions contain "ciò che gli serve" and diverge at the next character: the opening
    // stops with a full stop, the chapter slide goes on after a colon. Hence the comparison of
    // endings.
    QVERIFY(m_content.opening(8).paragraphs.value(1).endsWith(QStringLiteral("per ottenere ciò che gli serve.")));
    QVERIFY(m_content.chapterSlide(8, 0).paragraphs.value(1).endsWith(
        QStringLiteral("ciò che gli serve: diventa un PRODUTTORE.")));

    // Chapter 2 begins by repeating its opening; chapter 3 repeats the text under another picture.
    QCOMPARE(m_content.chapterSlide(2, 1).picture, m_content.opening(2).picture);
    // Slide 1 is compared, not slide 0, because slide 0 of chapters 2 and 3 is marked unchanged
    // and has no text of its own in the table.
    QCOMPARE(m_content.chapterSlide(2, 1).paragraphs, m_content.opening(2).paragraphs);
    QCOMPARE(m_content.chapterSlide(3, 1).paragraphs, m_content.opening(3).paragraphs);
    QCOMPARE(m_content.opening(3).picture, QStringLiteral("erectus.jpg"));
    QCOMPARE(m_content.chapterSlide(3, 1).picture, QStringLiteral("erectusb.jpg"));
    // Two slides in different chapters share one picture, "erectus4.jpg". Their paragraphs are not
    // compared, since the table gives them different texts.
    QCOMPARE(m_content.chapterSlide(4, 3).picture, m_content.chapterSlide(3, 3).picture);

    // The remaining openings are shown again, word for word, as slide 0 of their chapters.
    for (int era : {1, 5, 6, 7}) {
        // Eras 4 and 8 are left out because their wording differs, as checked above, and 2 and 3
        // because their repetition sits on slide 1. Eras 0 and 9 have no chapter rows.
        QCOMPARE(m_content.chapterSlide(era, 0).picture, m_content.opening(era).picture);
        QCOMPARE(m_content.chapterSlide(era, 0).paragraphs, m_content.opening(era).paragraphs);
    }
    // The opening of era 9 ends in four blank paragraphs. Joined, they are four spaces with three
    // separators of four characters between them: 4 + 3 × 4 = 16, the length taken from the right.
    // Trimming the text or dropping blank paragraphs would shorten this tail.
    QCOMPARE(m_content.opening(9).text().right(16), QStringLiteral(" \r\n\r\n \r\n\r\n \r\n\r\n "));
}

void SlideCatalogueTest::joinRule_data()
{
    // The rule under test: the separator is an empty line with Windows line ends, "\r\n\r\n",
    // placed between paragraphs and not after the last one. Three paragraphs therefore give two
    // separators, and one paragraph gives none.
    QTest::addColumn<QStringList>("paragraphs");
    QTest::addColumn<QString>("text");
    QTest::newRow("one paragraph as it is") << QStringList{" Solo"} << " Solo";
    QTest::newRow("one empty line between two") << QStringList{"Uno", " Due"} << "Uno\r\n\r\n Due";
    // Blank paragraphs count like the others, so the result ends in a space that has to survive.
    // The tail of the era 9 opening in variants() depends on this.
    QTest::newRow("blank paragraphs keep their separators")
        << QStringList{" Fine", " ", " "} << " Fine\r\n\r\n \r\n\r\n ";
    QTest::newRow("no paragraphs") << QStringList{} << QString();
}

void SlideCatalogueTest::joinRule()
{
    QFETCH(QStringList, paragraphs);
    QFETCH(QString, text);
    QCOMPARE(SlideCatalogue::joinParagraphs(paragraphs), text);
}

void SlideCatalogueTest::paragraphLines_data()
{
    // In a content file a paragraph is one line that starts with a bar. What follows the bar is
    // kept with its leading blank, since the texts in the table differ on exactly that point.
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("paragraph");
    QTest::newRow("leading blank kept") << "| Nasce, in AFRICA"
                                        << " Nasce, in AFRICA";
    QTest::newRow("no leading blank") << "|ECCO LA GRANDE NOVITA'"
                                      << "ECCO LA GRANDE NOVITA'";
    // A bar with nothing after it, or with blanks only, stands for a paragraph of one space. The
    // two rows together show that the number of blanks typed does not matter, so a file cannot
    // gain an invisible difference this way.
    QTest::newRow("bar alone is one blank") << "|"
                                            << " ";
    QTest::newRow("bar and blanks is one blank") << "|    "
                                                 << " ";
    // Covers a file saved with Windows line ends, where a carriage return is left at the end of
    // the line after splitting at the newline.
    QTest::newRow("carriage return dropped") << "| Fine.\r"
                                             << " Fine.";
    // Only the first bar is the mark; a later one belongs to the text.
    QTest::newRow("a bar inside stays") << "|a | b"
                                        << "a | b";
}

void SlideCatalogueTest::paragraphLines()
{
    QFETCH(QString, line);
    QFETCH(QString, paragraph);
    SlideCatalogue catalogue;
    // Era 9 is used because an opening is all its file needs. For an era with a chapter the same
    // short text would report missing slides, and the check for no problems would fail.
    catalogue.read(9, QStringLiteral("[apertura]\nimmagine: skull.jpg\n") + line + QLatin1Char('\n'));
    QVERIFY(catalogue.problems().isEmpty());
    QCOMPARE(catalogue.opening(9).paragraphs, QStringList{paragraph});
}

void SlideCatalogueTest::brokenFile_data()
{
    QTest::addColumn<int>("era");
    QTest::addColumn<QString>("contents");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("message");

    // The two building blocks have 3 and 9 lines, and the line numbers expected below are counted
    // from them. Adding or removing a line here moves those numbers.
    const QString opening = QStringLiteral("[apertura]\nimmagine: mesolit1.jpg\n|Testo\n");
    const QString chapter7 =
        QStringLiteral("[diapositiva 0]\nimmagine: a.jpg\n|a\n[diapositiva 1]\nimmagine: b.jpg\n|b\n"
                       "[diapositiva 2]\nimmagine: c.jpg\n|c\n");
    QTest::newRow("no opening") << 9 << "# solo un commento\n" << 0 << "manca la sezione [apertura]";
    QTest::newRow("paragraph without bar") << 9 << "[apertura]\nimmagine: skull.jpg\nTesto senza barra\n"
                                           << 3 << "riga non riconosciuta";
    QTest::newRow("text before any section") << 9 << "|Testo\n[apertura]\nimmagine: skull.jpg\n|Testo\n"
                                             << 1 << "testo fuori da una sezione";
    QTest::newRow("opening twice") << 9 << opening + opening << 4 << "[apertura] compare due volte";
    QTest::newRow("slide the chapter lacks") << 7 << opening + chapter7 + "[diapositiva 3]\nimmagine: d.jpg\n|d\n"
                                             << 13 << "[diapositiva 3] non appartiene a questa era";
    QTest::newRow("slide missing") << 7 << opening + "[diapositiva 0]\nimmagine: a.jpg\n|a\n"
                                   << 0 << "manca la sezione [diapositiva 1]";
    QTest::newRow("section without paragraphs") << 9 << "[apertura]\nimmagine: skull.jpg\n"
                                                << 1 << "[apertura] non ha paragrafi";
    QTest::newRow("section without picture") << 9 << "[apertura]\n|Testo\n"
                                             << 1 << "[apertura] non ha la riga «immagine:»";
    QTest::newRow("introduction outside era 0")
        << 9 << "[introduzione]\n|Testo\n" + opening << 1 << "[introduzione] non appartiene a questa era";
}

void SlideCatalogueTest::brokenFile()
{
    QFETCH(int, era);
    QFETCH(QString, contents);
    QFETCH(int, line);
    QFETCH(QString, message);
    SlideCatalogue catalogue;
    catalogue.read(era, contents);
    QStringList found;
    // One damaged file may give rise to several problems. The test asks that one of them has the
    // right file, line and message together, and does not mind the others; with "slide missing",
    // for example, slide 2 is absent as well as slide 1.
    bool matched = false;
    for (const SlideCatalogue::Problem& p : catalogue.problems()) {
        found << p.toString();
        matched = matched || (p.file == SlideCatalogue::fileName(era) && p.line == line && p.message.contains(message));
    }
    // On failure the message lists the problems that were found, which shows whether the line or
    // the wording was off.
    QVERIFY2(matched, qPrintable(found.join(QLatin1Char('\n'))));
}

// A catalogue without files must still be usable: it reports the problems, and its slides exist
// but are blank, so callers can ask for them as usual.
void SlideCatalogueTest::missingFolderLeavesEmptySlides()
{
    QTemporaryDir empty;
    const SlideCatalogue catalogue = SlideCatalogue::load(empty.path());
    // One problem for each of the ten eras, 0 to 9, and era 0 comes first. The text has no "riga"
    // part, as the trouble concerns the whole file and not a line in it.
    QCOMPARE(catalogue.problems().size(), 10);
    QCOMPARE(catalogue.problems().first().toString(), QStringLiteral("era0.txt: il file manca o non si può leggere"));
    QCOMPARE(catalogue.opening(1).text(), QString());
    QCOMPARE(catalogue.chapterSlide(6, 12).picture, QString());
    // The length of a chapter does not depend on the files: it is still 13 with nothing read.
    // Slide 12 is thus the last valid one, and 13, one past the end, is expected to give an empty
    // text instead of an error.
    QCOMPARE(catalogue.chapterSize(6), 13);
    QCOMPARE(catalogue.chapterSlide(6, 13).text(), QString());
}

void SlideCatalogueTest::unusableFileOnDisk_data()
{
    // Names the damage that the test does to era3.txt. The test compares it with "fifo", "folder",
    // "empty" and "blank"; whatever else stands here is treated as the case of the wrong encoding,
    // so a new kind needs a branch of its own.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("told"); // part of what the pupil reads
    QTest::newRow("empty") << "empty"
                           << "era3.txt: il file è vuoto"
                           << "testi/era3.txt ha un errore: il file è vuoto.";
    QTest::newRow("blank lines only") << "blank"
                                      << "era3.txt: il file è vuoto"
                                      << "il file è vuoto";
    // Opening a pipe for reading normally waits until someone opens it for writing, and here
    // nobody does. The loader has to recognise it beforehand; otherwise this row would hang
    // instead of failing.
    QTest::newRow("a pipe") << "fifo"
                            << "era3.txt: non è un file di testo, e il programma non lo legge"
                            << "testi/era3.txt ha un errore: non è un file di testo";
    QTest::newRow("a folder") << "folder"
                              << "era3.txt: non è un file di testo, e il programma non lo legge"
                              << "non è un file di testo";
    QTest::newRow("not UTF-8") << "latin1"
                               << "era3.txt, riga 2: il file non è salvato in UTF-8"
                               << "testi/era3.txt ha un errore alla riga 2: il file non è salvato in UTF-8.";
}

void SlideCatalogueTest::unusableFileOnDisk()
{
    QFETCH(QString, kind);
    QFETCH(QString, problem);
    QFETCH(QString, told);
    QTemporaryDir dir;
    // The name of the folder matters: the messages in the "told" column quote the path as
    // "testi/era3.txt".
    const QString folder = dir.filePath(QStringLiteral("testi"));
    QVERIFY(QDir().mkpath(folder));
    // Good copies of the whole set are put in place first, so that the damaged era is the only
    // possible source of problems and the list can be compared exactly.
    for (int era = 0; era < TimelineTables::eraCount; ++era)
        QVERIFY(QFile::copy(contentFolder() + u'/' + SlideCatalogue::fileName(era),
                            folder + u'/' + SlideCatalogue::fileName(era)));
    const QString path = folder + QStringLiteral("/era3.txt");
    QFile original(path);
    QVERIFY(original.open(QIODevice::ReadOnly));
    // Read before the file is removed, because the encoding case starts from the real contents and
    // adds just one bad line to them.
    QByteArray bytes = original.readAll();
    original.close();
    // The name must be free for what follows: mkfifo() and mkdir() both fail when something
    // already exists at that path.
    QVERIFY(QFile::remove(path));
    if (kind == QLatin1String("fifo")) {
        // mkfifo() comes from sys/stat.h and returns 0 on success. It is a POSIX call, so this
        // test needs a system that offers it.
        QVERIFY(::mkfifo(qPrintable(path), 0644) == 0);
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(path));
    } else {
        if (kind == QLatin1String("empty"))
            bytes.clear();
        else if (kind == QLatin1String("blank"))
            bytes = "\n  \n\t\n";
        else
            bytes.insert(bytes.indexOf('\n') + 1, "# Citt\xe0\n");
        // Declared inside this block so that it is flushed and closed at the closing brace. If it
        // were still open when load() runs, the bytes could be sitting in its buffer and the file
        // would look empty.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    const SlideCatalogue catalogue = SlideCatalogue::load(folder);
    QStringList found;
    for (const SlideCatalogue::Problem& p : catalogue.problems())
        found << p.toString();
    // The whole list is compared, so the damage has to yield exactly this problem. An unusable
    // file must not also be reported for the sections it consequently lacks.
    QCOMPARE(found, QStringList{problem});
    // Two forms of the same problem are tested: toString() gives the short line compared above,
    // problemMessage() the sentence for the pupil, asked for by era. An era without problems gives
    // an empty string, as the next check shows for era 4.
    QVERIFY2(catalogue.problemMessage(3).contains(told), qPrintable(catalogue.problemMessage(3)));
    QCOMPARE(catalogue.problemMessage(4), QString());
    // The other eras are read as they are.
    QCOMPARE(catalogue.opening(4).text(), m_content.opening(4).text());
}

// Provides main() with an application object that needs no display, which is enough for reading
// text. The moc output is included after it because the class with Q_OBJECT is defined in this
// source file, not in a header, and the generated code needs to see that definition.
QTEST_GUILESS_MAIN(SlideCatalogueTest)
#include "SlideCatalogueTest.moc"
