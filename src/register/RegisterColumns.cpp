// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "register/RegisterColumns.h"

namespace RegisterColumns {

namespace {

// Builds the register's header list once and hands it out through all(). The position in the list
// is the column number, so the order of the push_backs has to follow RegisterColumns::Index
// exactly: nothing here checks it. The list ends with 25 entries, the value of Index::count.
std::vector<Column> makeColumns()
{
    std::vector<Column> list{{QStringLiteral("Alunno"), QString(), QStringLiteral("Alunno")},
                             {QStringLiteral("Classe"), QString(), QStringLiteral("Classe")}};
    // Columns 2 to 9, in the order in which the questionnaire reader of RegisterData lists its
    // fields. Swapping two topics here alone would put scores under the wrong heading.
    const std::pair<const char*, const char*> topics[] = {
        {"Austral.", "Australopiteco"}, {"Habilis", "Homo habilis"}, {"Erectus", "Homo erectus"},
        {"Sapiens", "Homo sapiens"},    {"Neand.", "Neanderthal"},   {"S. sap.", "Homo sapiens sapiens"},
        {"Mesol.", "Mesolitico"},       {"Neol.", "Neolitico"}};
    for (const auto& [shortName, name] : topics)
        list.push_back({QStringLiteral("Quest."), QString::fromUtf8(shortName),
                        QStringLiteral("Questionario %1, giusti su 10").arg(QString::fromUtf8(name))});
    // Columns 10 to 13. Right comes just before wrong for each table, because rightWrong in
    // RegisterData writes the wrong answers to the column after the right ones.
    for (const auto& [set, name] : {std::pair{1, "Gli ominidi"}, std::pair{2, "Periodi della Velandoria"}}) {
        list.push_back({QStringLiteral("Tabella %1").arg(set), QStringLiteral("giusti"),
                        QStringLiteral("Tabella %1, giusti").arg(QString::fromUtf8(name))});
        list.push_back({QStringLiteral("Tabella %1").arg(set), QStringLiteral("errori"),
                        QStringLiteral("Tabella %1, errori").arg(QString::fromUtf8(name))});
    }
    // Columns 14 to 17, paired in the same way.
    for (int set = 1; set <= 2; ++set) {
        list.push_back({QStringLiteral("Schema %1").arg(set), QStringLiteral("giusti"),
                        QStringLiteral("Schema %1, giusti").arg(set)});
        list.push_back({QStringLiteral("Schema %1").arg(set), QStringLiteral("errori"),
                        QStringLiteral("Schema %1, errori").arg(set)});
    }
    // Columns 18 and 19, one per picture: right and offered share a single cell.
    for (int set = 1; set <= 2; ++set)
        list.push_back({QStringLiteral("Osserva"), QStringLiteral("figura %1").arg(set),
                        QStringLiteral("Osservazione della figura %1, giusti su proposti").arg(set)});
    // Columns 20 and 21, Compositions and CentralIdeas.
    list.push_back({QStringLiteral("Rielab."), QStringLiteral("testi"),
                    QStringLiteral("Rielaborazione, composizioni scritte su 3")});
    list.push_back({QStringLiteral("Rielab."), QStringLiteral("idee"),
                    QStringLiteral("Rielaborazione, idee centrali riconosciute")});
    list.push_back(
        {QStringLiteral("Concetti"), QStringLiteral("giusti"), QStringLiteral("Concettualizzazione, totale giusti")});
    // Has to stay right after the total of right answers, being written as its column + 1.
    list.push_back({QStringLiteral("Concetti"), QStringLiteral("sbagliati"),
                    QStringLiteral("Concettualizzazione, totale sbagliati")});
    list.push_back(
        {QStringLiteral("Ultimo"), QStringLiteral("risultato"), QStringLiteral("Data dell'ultimo risultato")});
    return list;
}

} // namespace

// The list is made at the first call and then kept, so references to it stay valid while the
// program runs.
const std::vector<Column>& all()
{
    static const std::vector<Column> list = makeColumns();
    return list;
}

} // namespace RegisterColumns
