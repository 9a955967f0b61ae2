// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "exercises/observation/ObservationContent.h"

namespace {

// Supplies the picture-reading exercises as fixed data. Two builder functions each return one
// filled definition, exercises() gathers them in a static vector, and exercise() searches that
// vector by key. ObservationExercise keeps a pointer to the definition it finds and uses statement
// positions as indexes, so the vector must stay unchanged once it is built.
ObservationDefinition survey()
{
    // The values follow the member order of ObservationDefinition: key, caption, picture,
    // description, statements, then the fields for points, maximum and date. Seven of these are
    // plain strings, so two swapped by mistake would still compile. The nine statements make
    // maximum() 9, and a statement's place gives its answer number: the two zones of finds are
    // answer 8.
    return {
        QStringLiteral("velandoria1"),
        QStringLiteral("Rilievo di uno scavo"),
        QStringLiteral("PerVeland/imveland/lavorazione.jpg"),
        QStringLiteral("Disegno in pianta, visto dall'alto, intitolato \"Rilievo dello scavo - pianta del livello 2\". "
                       "L'area è divisa in quadrati di un metro, con le colonne segnate dalle lettere da A a F e le "
                       "righe dai numeri da 1 a 5; nei quadrati sono disegnati piccoli simboli. A lato ci sono la "
                       "freccia del nord, la scala di un metro e un riquadro con la scritta LEGENDA, che spiega i "
                       "simboli: reperti litici in pietra, nucleo, scheggia, lama, percussore, scarti, limite dello "
                       "scavo e reticolo di scavo."),
        {
            {QStringLiteral("Il disegno è completato da una legenda"), true},
            {QStringLiteral("il disegno rappresenta uno scavo archeologico."), true},
            {QStringLiteral("Le linee che s'incrociano sono state disegnate dagli uomini della velandoria."), false},
            {QStringLiteral("Gli oggetti rappresentati nel disegno sono strumenti litici."), true},
            {QStringLiteral("E' stata segnata la posizione dei bulini, dei grattatoi e delle punte di freccia."),
             false},
            {QStringLiteral("Lo scavo ha riportato alla luce soprattutto grattatoi."), false},
            {QStringLiteral("I reperti sono distribuiti casualmente nell'area."), false},
            {QStringLiteral("Nell'area scavata sono visibili due zone di distribuzione dei reperti."), true},
            {QStringLiteral("L'area è stata utilizzata da due persone che costruivano strumenti."), true},
        },
        QStringLiteral("labvelandoria"),
        QStringLiteral("velandoriasu"),
        QStringLiteral("datalabvelandoria"),
    };
}

// Its three field names differ from those of survey(), so a check of one picture does not write
// into the points, maximum or date of the other.
ObservationDefinition cavePainting()
{
    // Ten statements make maximum() 10. Five are marked true and five false, so a check with
    // nothing selected gives 5 points: the false ones left out count as right.
    return {
        QStringLiteral("velandoria2"),
        QStringLiteral("Pitture in grotta"),
        QStringLiteral("PerVeland/imveland/osserva2.jpg"),
        QStringLiteral("La parete di roccia di una grotta, chiara solo verso il centro. Vi sono dipinti un cavallo a "
                       "carbone, dai colori sbiaditi; un bisonte in ocra rossa con la testa e la criniera nere, che "
                       "copre in parte il cavallo; un cervo in ocra gialla, che copre in parte il bisonte. Alcune "
                       "frecce sono disegnate vicino agli animali. Sulla roccia si vedono anche impronte di mani "
                       "contornate di colore. In basso c'è una sporgenza di roccia con sopra una lampada di pietra."),
        {
            {QStringLiteral("Il dipinto è stato realizzato per abbellire la grotta."), false},
            {QStringLiteral("Il dipinto è ben realizzato, quindi lo ha fatto uno specialista."), true},
            {QStringLiteral("Nel dipinto si vedono solo elementi naturali."), false},
            {QStringLiteral("Il dipinto è stato realizzato in una zona della grotta ben illuminata."), false},
            {QStringLiteral("Nel dipinto si vedono delle frecce."), true},
            {QStringLiteral("Tutti i dipinti sono stati realizzati dalla stessa persona."), false},
            {QStringLiteral("I dipinti sono stati realizzati in momenti diversi, da persone diverse."), true},
            {QStringLiteral("Gli animali sono rappresentati con realismo, come sono in natura."), true},
            {QStringLiteral("Gli animali sono rappresentati in forme astratte, simboliche."), false},
            {QStringLiteral("Il disegno ha una funzione magico-religiosa"), true},
        },
        QStringLiteral("labvelandoria2"),
        QStringLiteral("velandoriasu2"),
        QStringLiteral("datalabvelandoria2"),
    };
}

} // namespace

const std::vector<ObservationDefinition>& ObservationContent::exercises()
{
    // Built on the first call and kept until the program ends, so references and pointers into it
    // stay valid. The order here is the order of the drop-down, and the constructor of
    // ObservationExercise takes front(), so the list must not be empty.
    static const std::vector<ObservationDefinition> all = {survey(), cavePainting()};
    return all;
}

// Returns a pointer into the static vector, which the caller must not delete, or nullptr for an
// unknown key. Keys have to be unique, because the search stops at the first match.
const ObservationDefinition* ObservationContent::exercise(const QString& key)
{
    for (const ObservationDefinition& definition : exercises())
        if (definition.key == key)
            return &definition;
    return nullptr;
}
