// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "exercises/questionnaire/Questionnaire.h"

#include "store/QuestionBankSource.h"

namespace {

// Runs a true/false questionnaire from a question-bank row to a score. build() finds the topic and
// its row, copies the row into ten slots and shuffles them; click() records the answers, and
// check() scores them once none is missing. resultFields() and answers() then turn the outcome
// into data to store. A non-null m_topic means that the questionnaire is built, and refuse()
// clears it whenever a step of the build fails.
const QString cannotStart =
    QStringLiteral("\n\nQuesto questionario non si può svolgere e non verrà salvato nessun risultato.");

// Finds the slide for a statement by topic key and exact text. No references, or no match, gives
// nullopt, which the caller turns into -1; the questionnaire still works without it.
std::optional<int> slideOf(const QuestionBankSource* references, const QString& key, const QString& statement)
{
    if (!references)
        return std::nullopt;
    for (const QuestionBankTopic& topic : references->topics) {
        if (topic.key != key)
            continue;
        for (int i = 0; i < QuestionBankTopic::statementCount; ++i)
            if (topic.statements[i] == statement)
                return topic.slides[i];
    }
    return std::nullopt;
}

} // namespace

// Returns false so that a failing step can end with "return refuse(...)". Slots already filled are
// emptied too, so a row found damaged halfway leaves nothing behind.
bool Questionnaire::refuse(const QString& problem)
{
    m_topic = nullptr;
    m_title.clear();
    m_slots = {};
    m_problem = problem;
    return false;
}

bool Questionnaire::build(const QString& currentTopic, const RowLookup& lookup, const QuestionBankSource* references)
{
    m_slots = {};
    m_score.reset();
    m_unanswered = 0;
    m_problem.clear();
    std::optional<StoredRow> row;
    // The order matters: creamatrici() needs the row and the m_topic that sceltadomande() sets. On
    // failure either one has already called refuse(), so a topic from an earlier build does not
    // survive.
    if (!sceltadomande(currentTopic, lookup, &row) || !creamatrici(*row, references))
        return false;
    ordinecasuale();
    return true;
}

bool Questionnaire::sceltadomande(const QString& currentTopic, const RowLookup& lookup, std::optional<StoredRow>* row)
{
    const QuestionnaireTopic* topic = QuestionnaireTopics::find(currentTopic);
    if (!topic)
        return refuse(QStringLiteral("Non esiste un questionario sull'argomento «%1».").arg(currentTopic) +
                      cannotStart);
    *row = lookup(topic->argomento);
    if (!*row)
        return refuse(QStringLiteral("Nell'archivio mancano le domande del questionario «%1».").arg(topic->argomento) +
                      cannotStart);
    m_topic = topic;
    return true;
}

bool Questionnaire::creamatrici(const StoredRow& row, const QuestionBankSource* references)
{
    const QString argomento = m_topic->argomento;
    const auto damaged = [&](const QString& what) {
        return refuse(QStringLiteral("Le domande del questionario «%1» nell'archivio sono danneggiate: %2.")
                          .arg(argomento, what) +
                      cannotStart);
    };
    // The last key sits at position 12 + 9 = 21, so the row needs at least 22 fields. Slot 0 reads
    // fields 2 and 12, slot 9 reads fields 11 and 21.
    if (row.fieldCount() < firstKeyField + slotCount)
        return damaged(
            QStringLiteral("la riga ha %1 campi invece di %2").arg(row.fieldCount()).arg(firstKeyField + slotCount));
    for (int k = 0; k < slotCount; ++k) {
        Slot& slot = m_slots[k];
        slot.text = row.value(firstStatementField + k).toString().trimmed();
        if (slot.text.isEmpty())
            return damaged(QStringLiteral("l'affermazione %1 è vuota").arg(k + 1));
        bool isNumber = false;
        const QVariant key = row.value(firstKeyField + k);
        slot.key = key.toInt(&isNumber);
        // A null value is tested separately, because its conversion to a number could pass for a
        // valid 0, which means false.
        if (key.isNull() || !isNumber || (slot.key != 0 && slot.key != 1))
            return damaged(QStringLiteral("la risposta dell'affermazione %1 non è né 0 né 1").arg(k + 1));
        slot.slide = slideOf(references, m_topic->key, slot.text).value_or(-1);
        // Stored before the shuffle and moved with the slot, so answers() can name the statement
        // by its place in the row, whatever its place on screen.
        slot.place = k + 1;
    }
    m_title = row.value(QStringLiteral("argomento")).toString();
    if (m_title.isEmpty())
        m_title = argomento;
    return true;
}

void Questionnaire::ordinecasuale()
{
    // Rejection: a position already drawn is drawn again, with no limit.
    const std::array<Slot, slotCount> scratch = m_slots;
    std::array<bool, slotCount> drawn{};
    for (Slot& slot : m_slots) {
        int position = 0;
        // Relies on uniform() staying at or above 0 and below 1: 0.37 gives position 3, while 1.0
        // would give 10, past the end. The slots are read from the copy, as m_slots is being
        // overwritten.
        do
            position = static_cast<int>(m_random.uniform() * slotCount);
        while (drawn[position]);
        drawn[position] = true;
        slot = scratch[position];
    }
    m_random.reseedFromClock();
}

// Ticking one box clears the other, and clicking a ticked box clears it. After V and then V again,
// answer is 1 but no box is ticked, so answered() is false and check() reports Incomplete. When a
// box is ticked it is the one clicked last, so it agrees with answer.
void Questionnaire::click(int index, Box box)
{
    if (!isBuilt())
        return;
    Slot& slot = m_slots.at(index);
    bool& clicked = box == Box::Vero ? slot.vero : slot.falso;
    bool& other = box == Box::Vero ? slot.falso : slot.vero;
    clicked = !clicked;
    if (clicked)
        other = false;
    slot.answer = box == Box::Vero ? 1 : 0;
}

int Questionnaire::verifica()
{
    m_unanswered = 0;
    for (const Slot& slot : m_slots)
        m_unanswered += slot.answered() ? 0 : 1;
    return m_unanswered;
}

// Must run only when verifica() has found no gaps: an unanswered slot has answer 0 by default and
// would count as right wherever the key is 0.
void Questionnaire::risultato()
{
    int score = 0;
    for (Slot& slot : m_slots) {
        if (slot.answer == slot.key)
            ++score;
        else
            slot.wrong = true;
    }
    m_score = score;
}

Questionnaire::CheckResult Questionnaire::check()
{
    if (!isBuilt())
        return CheckResult::NotBuilt;
    if (verifica() > 0)
        return CheckResult::Incomplete;
    risultato();
    return CheckResult::Scored;
}

Schema::FieldValues Questionnaire::resultFields(const QDateTime& now) const
{
    // Without a scored check there is nothing to store, and the caller gets an empty set.
    if (!m_topic || !m_score)
        return {};
    return {{m_topic->scoreField, *m_score}, {m_topic->dateField, now}};
}

Answers Questionnaire::answers() const
{
    if (!m_topic || !m_score)
        return {};
    Answers list;
    for (const Slot& slot : m_slots)
        list.push_back({m_topic->key, QString::number(slot.place),
                        slot.answer == 1 ? QStringLiteral("V") : QStringLiteral("F"), slot.answer == slot.key});
    return list;
}

int Questionnaire::chapterEra() const
{
    return m_topic ? QuestionnaireTopics::chapterEra(m_topic->key) : 0;
}
