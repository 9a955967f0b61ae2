// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "exercises/tables/TableContent.h"

namespace {

namespace Hominids {
// The values follow the order of the row headers listed in hominids() and start at 1, because row
// 0 of the grid holds the column headers. Adding or moving a hominid means changing both places
// together, otherwise its texts become the answers of another row.
enum Row { Australopithecus = 1, Habilis, Erectus, Sapiens, Neanderthal, SapiensSapiens };
// Tied in the same way to the order of the column headers: Looks = 1 goes with "Aspetto fisico",
// Dwellings = 4 with "Abitazioni". Being unscoped, the enumerators convert to the int fields of
// TableItem without a cast.
enum Column { Looks = 1, Activity, Tools, Dwellings };
} // namespace Hominids

namespace Periods {
// Row, Column and Activity occur for both tables, so each set needs its own namespace; in a single
// scope the names would clash.
enum Row { LowerMiddlePalaeolithic = 1, UpperPalaeolithic, Mesolithic, Neolithic };
// The order is that of the column headers in periods(), from WhenWhereWho = 1 for
// "Quando-Dove-Chi" to Society = 5 for "Società".
enum Column { WhenWhereWho = 1, Activity, Technique, Burials, Society };
} // namespace Periods

// Six rows by four columns make 24 cells, and the 24 items fill each of them once. This must stay
// so: a cell without an item would have an empty answer and count as right when left blank, while
// with two items on one cell the later would replace the earlier as its answer.
TableDefinition hominids()
{
    using namespace Hominids;
    // The values are matched to the fields of TableDefinition by position alone, so swapping two
    // of the same type compiles and goes unnoticed. The widths add up to 1200 + 4 * 2500 = 11200
    // twips, which the grid spreads over its full width, and each row of 630 twips is 42 canvas
    // pixels high.
    return {
        QStringLiteral("ominidi"),
        QStringLiteral("Gli ominidi"),
        {QStringLiteral("Aspetto fisico"), QStringLiteral("Attività"), QStringLiteral("Strumenti"),
         QStringLiteral("Abitazioni")},
        {QStringLiteral("Australopiteco"), QStringLiteral("Homo Habilis"), QStringLiteral("Homo Erectus"),
         QStringLiteral("Homo Sapiens"), QStringLiteral("Neanderthaliano"), QStringLiteral("Homo Sapiens Sapiens")},
        {
            {QStringLiteral("900-1200 cm3 di capacità cranica. Arriva fino a 170 cm."), Erectus, Looks},
            {QStringLiteral("Capacità cranica di 600-800 cm3. 130-140 cm di altezza."), Habilis, Looks},
            {QStringLiteral("E' alto 155-165 cm, ha un'ossatura robusta e una capacità cranica di 1400-1500 cm3"),
             Neanderthal, Looks},
            {QStringLiteral("E' come noi: noi siamo lui!"), SapiensSapiens, Looks},
            // The trailing blank belongs to the text.
            {QStringLiteral("Capacità cranica di 1100-1300 cm3. "), Sapiens, Looks},
            {QStringLiteral("Capacità cranica di 400-600 cm3. 120-130 cm di altezza."), Australopithecus, Looks},
            {QStringLiteral("Inventa l'arco e le frecce per la caccia e l'arpione per la pesca."), SapiensSapiens,
             Tools},
            {QStringLiteral("Non sono stati trovati reperti da lui prodotti."), Australopithecus, Tools},
            {QStringLiteral("Continua ad usare gli strumenti dell'Homo Sapiens"), Neanderthal, Tools},
            {QStringLiteral("Perfeziona gli strumenti dell'Homo Erectus."), Sapiens, Tools},
            {QStringLiteral("L'amigdala è, per un milione di anni il suo strumento caratteristico."), Erectus, Tools},
            {QStringLiteral("Inizia la produzione degli strumenti litici, costruti con pochi ritocchi."), Habilis,
             Tools},
            {QStringLiteral("Vive in Europa, nelle caverne per ripararsi dal grande freddo."), Neanderthal, Dwellings},
            {QStringLiteral("E' il primo a vivere in Africa, Asia ed Europa; costruisce le prime capanne."), Erectus,
             Dwellings},
            {QStringLiteral("Vive in grotte che spesso recano segni di riti magici"), SapiensSapiens, Dwellings},
            {QStringLiteral("Vive solo in Africa, all'aperto, nelle savane."), Habilis, Dwellings},
            {QStringLiteral("I suoi accampamenti sono in grotte ed all'aperto."), Sapiens, Dwellings},
            {QStringLiteral("Vive solo in Africa, ancora sugli alberi, vicino alla savana."), Australopithecus,
             Dwellings},
            {QStringLiteral("E' un vegetariano, vive di raccolta."), Australopithecus, Activity},
            {QStringLiteral("E' onnivoro: vive di caccia e raccolta."), Erectus, Activity},
            {QStringLiteral("E' onnivoro: caccia, raccolta e pesca."), Neanderthal, Activity},
            {QStringLiteral("Raccolta. Inizia anche a cacciare e a mangiare carne."), Habilis, Activity},
            {QStringLiteral("E' onnivoro: caccia, raccolta e pesca."), Sapiens, Activity},
            {QStringLiteral("E' onnivoro: caccia, raccolta e pesca."), SapiensSapiens, Activity},
        },
        1200,
        2500,
        630,
        QStringLiteral("tabvelandoria1err"),
        QStringLiteral("tabvelandoria1pun"),
        QStringLiteral("datavelandoria1"),
    };
}

// Four rows by five columns make 20 cells for 20 items. Some texts occur more than once, such as
// "Seppelliscono i morti." for three periods; since a check compares texts and not items, any of
// the equal entries fits any of those cells.
TableDefinition periods()
{
    using namespace Periods;
    // Filled by position like the hominids. The widths give the same total, 1200 + 5 * 2000 =
    // 11200 twips, so the narrower columns make room for the fifth; the four rows are taller, 1000
    // twips or about 67 canvas pixels each.
    return {
        QStringLiteral("periodi"),
        QStringLiteral("Periodi della Velandoria"),
        {QStringLiteral("Quando-Dove-Chi"), QStringLiteral("Attività"), QStringLiteral("Tecnica"),
         QStringLiteral("Sepolture"), QStringLiteral("Società")},
        // "Paleotitico" is the program's own spelling.
        {QStringLiteral("Paleolitico Inferiore e Medio"), QStringLiteral("Paleotitico Superiore"),
         QStringLiteral("Mesolitico"), QStringLiteral("Neolitico")},
        {
            {QStringLiteral("Inizia la litotecnica, prima con chopper, poi con strumenti differenziati."),
             LowerMiddlePalaeolithic, Technique},
            {QStringLiteral("Da 4,5 milioni a 40 mila anni fa. In Africa, Asia ed Europa. Gli ominidi"),
             LowerMiddlePalaeolithic, WhenWhereWho},
            {QStringLiteral("Da 11 000 a 5 500 anni fa. Parte dalla Mezzaluna fertile e si diffonde ovunque. HSS."),
             Neolithic, WhenWhereWho},
            {QStringLiteral("Raccolta, caccia, pesca, agricoltura, allevamento, scambi, riti magici."), Neolithic,
             Activity},
            {QStringLiteral("Inizialmente solo raccolta poi, anche caccia e pesca."), LowerMiddlePalaeolithic,
             Activity},
            {QStringLiteral("Branco"), LowerMiddlePalaeolithic, Society},
            {QStringLiteral("Gruppo più sciamano."), UpperPalaeolithic, Society},
            {QStringLiteral("Non seppelliscono i morti. Solo l'Uomo di Neanderthal ha iniziato a seppellirli."),
             LowerMiddlePalaeolithic, Burials},
            {QStringLiteral("Da 15 000 a 11 000 anni fa. Ovunque. HSS."), Mesolithic, WhenWhereWho},
            {QStringLiteral("Da 40 000 a 15 000 anni fa. Ovunque. HSS."), UpperPalaeolithic, WhenWhereWho},
            {QStringLiteral("Caccia, pesca, raccolta e riti magici."), UpperPalaeolithic, Activity},
            {QStringLiteral("Caccia, pesca, raccolta e riti magici."), Mesolithic, Activity},
            {QStringLiteral("Seppelliscono i morti."), UpperPalaeolithic, Burials},
            {QStringLiteral("Seppelliscono i morti."), Mesolithic, Burials},
            {QStringLiteral("Seppelliscono i morti."), Neolithic, Burials},
            {QStringLiteral("Gruppo più sciamano."), Mesolithic, Society},
            {QStringLiteral("Comunità formata da lavoratori, sciamani, capi e guerrieri."), Neolithic, Society},
            {QStringLiteral("Produce una grande varietà di strumenti per la caccia e la pesca."), UpperPalaeolithic,
             Technique},
            {QStringLiteral("I soliti strumenti, più macine, zappe, vasi e telai."), Neolithic, Technique},
            {QStringLiteral("Si specializza nella produzione di piccoli strumenti su lamelle di selce (microliti)."),
             Mesolithic, Technique},
        },
        1200,
        2000,
        1000,
        QStringLiteral("tabvelandoria2err"),
        QStringLiteral("tabvelandoria2pun"),
        QStringLiteral("datavelandoria2"),
    };
}

} // namespace

// Callers may keep pointers and references to the entries: the list is const and lasts until the
// program ends, so no entry moves. TablesExercise relies on this by holding a bare pointer to its
// table.
const std::vector<TableDefinition>& TableContent::tables()
{
    // Built once, at the first call. The order matters, because the first entry is the one a new
    // exercise opens with and the drop-down is filled in the same sequence.
    static const std::vector<TableDefinition> all = {hominids(), periods()};
    return all;
}

// Finds the definition by exact, case-sensitive comparison of its key. The first match wins, so a
// new table needs a key of its own.
const TableDefinition* TableContent::table(const QString& key)
{
    // The loop variable has to be a reference: with a copy, the returned address would point to an
    // object that is gone when the function returns.
    for (const TableDefinition& definition : tables())
        if (definition.key == key)
            return &definition;
    // Null is the normal answer to an unknown key, so callers test it before use.
    return nullptr;
}
