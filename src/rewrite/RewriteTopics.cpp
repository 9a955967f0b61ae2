// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "rewrite/RewriteTopics.h"

namespace RewriteTopics {

namespace {

// Holds the fixed texts of the rewriting exercise and the names of the fields its results are
// stored under. A caller passes a subject name to themes, which picks the matching list, and
// passes the same name with a theme's number to the field functions. The number stands for the
// theme's place in the list, counted from 1, so changing the order of the themes would tie
// compositions already stored to another prompt. Nothing here changes after the list is first
// built, and the functions share no other state.
const std::vector<Theme>& velandoria()
{
    // Built at the first call and kept until the program ends, so a reference to it stays valid.
    // In each theme the prompt comes first, then the heading, then the ideas; the extra braces
    // open the std::array, the plain array inside it and the first Idea. A sixth idea would not
    // compile, but a missing one would compile and leave an Idea with two empty strings, so all
    // five have to be written out.
    static const std::vector<Theme> themes{
        {QStringLiteral("Il processo di ominazione: dall'Australopiteco all'HSS. Descrivi, sinteticamente i "
                        "cambiamenti nell'aspetto fisico."),
         QStringLiteral("Processo di ominazione"),
         {{{QStringLiteral("E' aumentata la capacità cranica."),
            QStringLiteral("Il cranio è diventato più grande e con lui il cervello: circa 450 centimetri cubi "
                           "nell'Australopiteco, circa 1 400 nell'uomo di oggi.")},
           {QStringLiteral("Gli esseri sono diventati più alti."),
            QStringLiteral("Gli Australopitechi erano alti poco più di un metro; Homo erectus e Homo sapiens "
                           "arrivavano all'altezza di un uomo di oggi.")},
           {QStringLiteral("L'angolo facciale, da 50° è passato a 90°."),
            QStringLiteral("L'angolo facciale dice quanto il viso sporge in avanti: il muso sporgente dei primi "
                           "ominidi è diventato il viso quasi verticale dell'uomo moderno.")},
           {QStringLiteral("Ha progressivamente conquistato una perfetta stazione eretta."),
            QStringLiteral("La stazione eretta è lo stare e camminare in piedi su due gambe. I primi ominidi si "
                           "arrampicavano ancora sugli alberi; con Homo erectus il passo è diventato come il nostro.")},
           {QStringLiteral("L'HSS si è lentamente differenziato: ora ci sono i bianchi, i neri, i gialli."),
            QStringLiteral("Vivendo in climi diversi, gli uomini moderni hanno preso colori della pelle e tratti del "
                           "viso diversi; ma sono tutti Homo sapiens sapiens, una sola specie.")}}}},
        {QStringLiteral("La cultura nella Velandoria: descrivi sinteticamente i cambiamenti della cultura nella "
                        "Velandoria."),
         QStringLiteral("Evoluzione culturale"),
         {{{QStringLiteral("Ha prodotto strumenti sempre più differenziati in base alle funzioni."),
            QStringLiteral("Dal chopper, un ciottolo scheggiato, si è passati all'amigdala lavorata sulle due facce, "
                           "poi a raschiatoi, punte e lame e infine ai microliti: ogni strumento per un lavoro.")},
           {QStringLiteral("Le caratteristiche fisiche degli ominidi producono culture diverse"),
            QStringLiteral("Un cervello più grande e mani più abili hanno permesso strumenti, tecniche e idee nuove: "
                           "ogni specie di ominide ha avuto la sua cultura.")},
           {QStringLiteral("L'adattamento ad ambienti diversi producono culture diverse"),
            QStringLiteral("Chi viveva nella savana, nelle foreste o vicino ai ghiacci dell'era glaciale ha "
                           "inventato modi diversi di cacciare, di vestirsi e di ripararsi.")},
           {QStringLiteral("L'agricoltura ha provocato una rivoluzione culturale."),
            QStringLiteral("Nel Neolitico, circa 11 000 anni fa, gli uomini hanno cominciato a coltivare i campi e "
                           "ad allevare animali: sono nati i villaggi, la ceramica e la tessitura.")},
           {QStringLiteral("Alla fine della Velandoria si confrontano la cultura dei nomadi e quella dei sedentari."),
            QStringLiteral("I pastori nomadi si spostavano con le greggi in cerca di pascoli; gli agricoltori "
                           "sedentari vivevano nei villaggi accanto ai campi. Scambiavano merci, ma a volte si "
                           "scontravano.")}}}},
        {QStringLiteral("Il lavoro dello storico: descrivi sinteticamente come si ricostruisce la Velandoria."),
         QStringLiteral("Il lavoro dello storico"),
         {{{QStringLiteral("La ricostruzione avviene grazie alla ricerca e osservazione di reperti fossili."),
            QStringLiteral("I reperti sono le tracce lasciate dal passato: ossa fossili, strumenti di pietra, resti "
                           "di fuochi e di capanne. Lo studioso li cerca e li osserva con attenzione.")},
           {QStringLiteral("L'attività principale è lo scavo archeologico."),
            QStringLiteral("Nello scavo si toglie la terra strato dopo strato e di ogni oggetto si annota il punto "
                           "esatto in cui è stato trovato.")},
           {QStringLiteral("E' molto importante poter datare i reperti."),
            QStringLiteral("Datare vuol dire scoprire quanti anni ha un reperto: lo dicono lo strato di terra in cui "
                           "si trova e metodi scientifici, come quello del carbonio 14.")},
           {QStringLiteral("Da pochi frammenti ossei si cerca di ricostruire l'intero corpo."),
            QStringLiteral("Confrontando un pezzo di cranio o di femore con scheletri conosciuti, gli studiosi "
                           "ricostruiscono l'altezza, la postura e l'aspetto di un ominide.")},
           {QStringLiteral("E' un'attività multidisciplinare: storici, paleoantropologi, fisici, chimici, medici..."),
            QStringLiteral("Multidisciplinare vuol dire che lavorano insieme esperti di molte materie: il "
                           "paleoantropologo studia le ossa degli ominidi, il fisico e il chimico aiutano a datare, "
                           "il medico riconosce malattie e ferite.")}}}},
    };
    // Handed out by reference: callers read the one list, and the texts are not copied at each
    // call.
    return themes;
}

} // namespace

// Gives a list for any subject, so a caller can loop over the result without a null test. It has
// to check the size before it indexes, because an unknown subject gives a list with no themes.
const std::vector<Theme>& themes(const QString& subject)
{
    // Static because the function returns a reference: a local vector would be gone by the time
    // the caller read it.
    static const std::vector<Theme> none;
    // The match is exact, capitals included: "Velandoria" or an empty name gets the empty list. A
    // further topic set needs its own branch here.
    return subject == QLatin1String("velandoria") ? velandoria() : none;
}

// Gives the base name on which the two idea fields are built. A change here renames all three, and
// they must go on matching the columns of the table.
QString compositionField(const QString& subject, int n)
{
    // For "velandoria" and 2 this gives "velandoria2". The number is not checked, so code that
    // counts themes from 0 has to add 1 first.
    return subject + QString::number(n);
}

// Names the field that goes with recognisedIdeasField for the same n: this one for the ideas
// offered, the other for those recognised among them.
QString offeredIdeasField(const QString& subject, int n)
{
    // For "velandoria" and 2 this gives "velandoria2 su". The space belongs to the name, so SQL
    // has to put the name in quotes.
    return compositionField(subject, n) + QStringLiteral(" su");
}

// Takes the same 1-based n as compositionField, so that the composition and its two idea fields
// belong to one theme.
QString recognisedIdeasField(const QString& subject, int n)
{
    // For "velandoria" and 2 this gives "velandoria2 indovinati", again with a space that SQL
    // needs quoted.
    return compositionField(subject, n) + QStringLiteral(" indovinati");
}

// Takes no theme number: the themes of a set share one date field.
QString dateField(const QString& subject)
{
    // Here the fixed word stands in front: "velandoria" gives "data velandoria".
    return QStringLiteral("data ") + subject;
}

} // namespace RewriteTopics
