// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "register/MistakesModel.h"

#include "exercises/observation/ObservationContent.h"
#include "exercises/questionnaire/QuestionnaireTopics.h"
#include "exercises/tables/TableContent.h"
#include "store/ResultsStore.h"

using T = Schema::ResultsTable;

// MistakesScreen fills its drop-down from this list and uses the chosen index to look up the table
// here, so both must keep the same order.
const std::vector<MistakesModel::Exercise>& MistakesModel::exercises()
{
    static const std::vector<Exercise> all = {
        {T::Questionari, QStringLiteral("Questionari")},
        {T::Osserva, QStringLiteral("Osservazione delle immagini")},
        {T::Tabelle, QStringLiteral("Tabelle")},
        {T::Schemi, QStringLiteral("Schemi delle relazioni")},
    };
    return all;
}

// The lookup is kept for the model's whole life and called each time a questionnaire item's text
// is wanted, without a cache. It must be callable, and whatever it captures must outlive its use
// here.
MistakesModel::MistakesModel(StatementLookup statements, QObject* parent)
    : QAbstractTableModel(parent), m_statements(std::move(statements))
{
}

// The exercise and its items change together inside the reset, because the text methods interpret
// each item by m_exercise. Views drop their old indexes at the reset, so a caller that wants a
// current row must set it again.
bool MistakesModel::load(const ResultsStore& store, Schema::ResultsTable exercise, const QStringList& pupils)
{
    beginResetModel();
    m_exercise = exercise;
    std::optional<std::vector<AnswerRecords::ItemMistakes>> ranked = store.mistakes(exercise, pupils);
    // A failed read empties the list, so the rows of the previous exercise are not shown under the
    // new one.
    m_items = ranked ? std::move(*ranked) : std::vector<AnswerRecords::ItemMistakes>{};
    endResetModel();
    // Moving the vector out leaves the optional engaged, so this still tells a successful read
    // from a failed one. True with no rows means there was nothing to rank.
    return ranked.has_value();
}

// Gives nothing for the other exercises or for a row out of range, including the -1 that an
// invalid index reports when the table has no current row.
std::optional<std::pair<QString, QString>> MistakesModel::statementOf(int row) const
{
    if (m_exercise != T::Questionari || row < 0 || row >= rowCount())
        return std::nullopt;
    return std::pair{m_items[size_t(row)].subject, m_items[size_t(row)].item};
}

// A key that the content does not know is shown as it is stored, and so are the subjects of
// Schemi, which have no case here.
QString MistakesModel::subjectText(const AnswerRecords::ItemMistakes& item) const
{
    switch (m_exercise) {
    case T::Questionari:
        for (const QuestionnaireTopic& topic : QuestionnaireTopics::all())
            if (topic.key == item.subject)
                return topic.argomento;
        break;
    case T::Osserva:
        if (const ObservationDefinition* picture = ObservationContent::exercise(item.subject))
            return picture->caption;
        break;
    case T::Tabelle:
        if (const TableDefinition* table = TableContent::table(item.subject))
            return table->caption;
        break;
    default:
        break;
    }
    return item.subject;
}

// Falls back to the stored item whenever it cannot be turned into text, so a row is still
// recognisable when the content has no match for it.
QString MistakesModel::itemText(const AnswerRecords::ItemMistakes& item) const
{
    bool isNumber = false;
    // Places count from 1 and the lists from 0, so item "3" reads statements[2]. A cell such as
    // "2,3" is not a number: isNumber stays false and the table case splits it itself.
    const int place = item.item.toInt(&isNumber);
    switch (m_exercise) {
    case T::Questionari:
        if (isNumber)
            if (const QString text = m_statements(item.subject, place); !text.isEmpty())
                return text;
        break;
    case T::Osserva:
        if (const ObservationDefinition* picture = ObservationContent::exercise(item.subject);
            picture && isNumber && place >= 1 && place <= picture->maximum())
            return picture->statements[size_t(place - 1)].text;
        break;
    case T::Tabelle:
        if (const TableDefinition* table = TableContent::table(item.subject)) {
            const QStringList cell = item.item.split(QLatin1Char(','));
            // "2,3" gives row 2 and column 3, read from rowHeaders[1] and columnHeaders[2]. A
            // missing or unreadable part becomes 0, which the range check below refuses.
            const int row = cell.value(0).toInt(), column = cell.value(1).toInt();
            if (row >= 1 && row <= table->rows() && column >= 1 && column <= table->columns())
                return QStringLiteral("%1 — %2").arg(table->rowHeaders[row - 1].simplified(),
                                                     table->columnHeaders[column - 1].simplified());
        }
        break;
    default:
        break;
    }
    return item.item;
}

QString MistakesModel::shareText(const AnswerRecords::ItemMistakes& item)
{
    return QStringLiteral("%1 su %2").arg(item.wrong).arg(item.answered);
}

// The order must follow the Column enum, since headerData() looks a title up by its section
// number.
QStringList MistakesModel::headers()
{
    return {QStringLiteral("Argomento"), QStringLiteral("Domanda o casella"), QStringLiteral("Sbagliano"),
            QStringLiteral("Per cento"), QStringLiteral("Errore più frequente")};
}

// Goes through data(), so the export and the printout carry the same text as the table. Cells come
// in Column order, and callers may index them by that enum.
std::vector<QStringList> MistakesModel::rows() const
{
    std::vector<QStringList> all;
    for (int r = 0; r < rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < ColumnCount; ++c)
            cells << data(index(r, c)).toString();
        all.push_back(cells);
    }
    return all;
}

int MistakesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_items.size());
}

int MistakesModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant MistakesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const AnswerRecords::ItemMistakes& item = m_items[size_t(index.row())];
    if (role == Qt::TextAlignmentRole)
        return index.column() == Wrong || index.column() == Share ? QVariant(Qt::AlignCenter)
                                                                  : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    // The table does not wrap its text, so the tooltip is where a long statement can be read
    // whole.
    if (role == Qt::ToolTipRole && index.column() == Item)
        return itemText(item);
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    switch (index.column()) {
    case Subject:
        return subjectText(item);
    case Item:
        return itemText(item);
    case Wrong:
        return shareText(item);
    case Share:
        // The share is a fraction: 0.48 becomes "48 %" and 0.125, that is 12.5, rounds up to "13
        // %". The lone percent sign has no digit after it, so arg() leaves it alone.
        return QStringLiteral("%1 %").arg(qRound(100.0 * item.share()));
    case CommonWrong:
        // A questionnaire's wrong answer is just the other box; an observation's is picked or not.
        if (m_exercise == T::Tabelle || m_exercise == T::Schemi)
            return item.commonWrong.isEmpty()
                       ? QString()
                       : QStringLiteral("%1 (%2)").arg(item.commonWrong).arg(item.commonWrongCount);
        return {};
    default:
        return {};
    }
}

QVariant MistakesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
        return QAbstractTableModel::headerData(section, orientation, role);
    return headers().value(section);
}
