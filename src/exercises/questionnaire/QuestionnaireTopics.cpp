// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "exercises/questionnaire/QuestionnaireTopics.h"

#include "timeline/TimelineTables.h"

namespace QuestionnaireTopics {

// Keeps the fixed list of questionnaire topics and looks topics up by key. The table is built on
// the first call and shared after that, so the pointer find returns into it stays valid. find
// compares keys exactly, capitals included, while chapterEra goes through the chapters of the time
// line and never consults the table.
const std::array<QuestionnaireTopic, count>& all()
{
    static const std::array<QuestionnaireTopic, count> table = {{
        {"Australopiteco", "australopiteco", "L'Australopiteco", "australopiteco", "data1"},
        {"Homo Habilis", "homo habilis", "L'Homo habilis", "homo habilis", "data2"},
        {"Homo Erectus", "homo erectus", "l'Homo erectus", "homo erectus", "data3"},
        {"Homo Sapiens", "homo sapiens", "l'Homo sapiens (ed Evoluzione)", "homo sapiens", "data4"},
        {"Neanderthal", "neanderthal", "l'Uomo di Neanderthal", "neanderthal", "data5"},
        {"Homo Sapiens Sapiens", "homo sapiens sapiens", "l'Homo sapiens sapiens (Paleolitico Sup.)",
         "homo sapiens sapiens", "data6"},
        {"Mesolitico", "mesolitico", "Durante il Mesolitico", "mesolitico", "data7"},
        {"Neolitico", "neolitico", "Durante il Neolitico", "neolitico", "data8"},
    }};
    return table;
}

const QuestionnaireTopic* find(const QString& key)
{
    for (const QuestionnaireTopic& topic : all())
        if (topic.key == key)
            return &topic;
    return nullptr;
}

int chapterEra(const QString& key)
{
    // Starts from 1 because 0 is the answer for no match. An era whose chapter is null is passed
    // over, and the first match wins.
    for (int era = 1; era < TimelineTables::eraCount; ++era)
        if (const TimelineTables::Chapter* chapter = TimelineTables::chapter(era); chapter && chapter->topic == key)
            return era;
    return 0;
}

} // namespace QuestionnaireTopics
