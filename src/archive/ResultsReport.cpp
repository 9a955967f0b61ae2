// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "archive/ResultsReport.h"

#include "archive/ArchiveFormat.h"
#include "archive/ResultsArchive.h"
#include "rewrite/RewriteExercise.h"
#include "store/ResultsStore.h"

namespace {

using Step = ResultsReport::Step;
using Table = Schema::ResultsTable;

// Takes the text by reference and copies it into the step, so the result does not depend on how
// long the argument lives.
Step message(const QString& text)
{
    return {Step::Kind::Message, text};
}

// Step::operator== compares the message as well as the kind, so this step carries an empty one and
// two of them compare equal.
const Step bringToFront{Step::Kind::BringToFront, {}};

// The rielaboration fields of the one subject there is.
QString compositionField(int n)
{
    // Field numbers start at 1: compositionField(1) gives "velandoria1".
    return QStringLiteral("velandoria%1").arg(n);
}

} // namespace

ResultsReport::ResultsReport(const ResultsStore& store) : m_store(store) {}

// Also the default value of m_display, so display() and printout() have defined contents before
// the first open(). Counts start at "0", while dates, compositions and ideasFound stay empty.
ResultsReport::Display ResultsReport::initialDisplay()
{
    Display display;
    for (QString& caption : display.captions)
        caption = countCaption({});
    const QString zero = QStringLiteral("0");
    // A braced list cannot hold references, so it holds pointers, and each assignment reaches the
    // member of display itself.
    for (QString* count : {&display.overconceptsRight, &display.overconceptsWrong, &display.conceptsRight,
                           &display.conceptsWrong, &display.spaceTimeRight, &display.spaceTimeWrong})
        *count = zero;
    return display;
}

QString ResultsReport::countCaption(const QString& count)
{
    // An empty text is passed on as a null QVariant, not as an empty string. Without a value the
    // plural is chosen, so "1" gives ideaCaption while "0", "2" and an empty count give
    // ideasCaption.
    const std::optional<double> value = ArchiveFormat::number(count.isEmpty() ? QVariant() : QVariant(count));
    return value && *value == 1 ? ideaCaption : ideasCaption;
}

// Returns exactly two steps, the one for rielabora before the one for concetti, because each
// loader adds one whether or not it finds a row.
std::vector<Step> ResultsReport::open(const QString& identity)
{
    // Both loaders look up m_student, so it must be set first. The display is reset before loading
    // so that an area without a row shows its starting values and not those of the pupil opened
    // before.
    m_student = identity;
    m_display = initialDisplay();
    std::vector<Step> steps;
    loadRewrite(steps);
    loadConcepts(steps);
    return steps;
}

void ResultsReport::loadRewrite(std::vector<Step>& steps)
{
    const ResultsStore::RowLookup row = m_store.lookup(Table::Rielabora, m_student);
    if (!row) {
        // A failed read and a missing row both leave the lookup empty; readFailed() tells them
        // apart, so a store error is not announced as an unknown name.
        steps.push_back(message(row.readFailed() ? ResultsArchive::readFailedMessage(QStringLiteral("rielabora"))
                                                 : RewriteExercise::notFoundMessage));
        // Only this area is given up; open() still goes on to load the concepts.
        return;
    }
    steps.push_back(bringToFront);
    m_display.compositionsDate = ArchiveFormat::shortDate(row->value(QStringLiteral("data velandoria")));
    for (int i = 0; i < compositionCount; ++i) {
        // For i = 0 the text comes from "velandoria1" and its count from "velandoria1 indovinati".
        const QString field = compositionField(i + 1);
        m_display.compositions[i] = row->value(field).toString();
        // The count is shown as stored, "2" for 2.0; the caption reads the same text.
        m_display.ideasFound[i] = ArchiveFormat::numberText(row->value(field + QStringLiteral(" indovinati")));
        m_display.captions[i] = countCaption(m_display.ideasFound[i]);
    }
}

void ResultsReport::loadConcepts(std::vector<Step>& steps)
{
    const ResultsStore::RowLookup row = m_store.lookup(Table::Concetti, m_student);
    if (!row) {
        steps.push_back(message(row.readFailed() ? ResultsArchive::readFailedMessage(QStringLiteral("concetti"))
                                                 : conceptsNotFound));
        return;
    }
    // Captures row by reference, so it must stay local to this function. The field names have to
    // be plain Latin-1, as QLatin1String requires.
    const auto count = [&row](const char* field) {
        return ArchiveFormat::numberText(row->value(QLatin1String(field)));
    };
    m_display.overconceptsRight = count("sovragiusti");
    m_display.overconceptsWrong = count("sovrasbagliati");
    m_display.conceptsRight = count("concettigiusti");
    m_display.conceptsWrong = count("concettisbagliati");
    m_display.spaceTimeRight = count("spaziotempogiusti");
    m_display.spaceTimeWrong = count("spaziotemposbagliati");
    m_display.conceptsDate = ArchiveFormat::shortDate(row->value(QStringLiteral("data")));
    // Steps are only recorded here and the display is not handed out until open() returns, so it
    // makes no difference that loadRewrite adds this step before filling its fields and this one
    // after.
    steps.push_back(bringToFront);
}

// Copies what the last open() left in m_display and does not query the store again, so the page
// agrees with the screen even if the row has changed since.
PrintPage ResultsReport::printout() const
{
    PrintLayout::ReportValues values;
    values.student = m_student;
    values.compositionsDate = m_display.compositionsDate;
    values.compositions = m_display.compositions;
    values.ideasFound = m_display.ideasFound;
    values.overconceptsRight = m_display.overconceptsRight;
    values.overconceptsWrong = m_display.overconceptsWrong;
    values.conceptsRight = m_display.conceptsRight;
    values.conceptsWrong = m_display.conceptsWrong;
    values.spaceTimeRight = m_display.spaceTimeRight;
    values.spaceTimeWrong = m_display.spaceTimeWrong;
    return PrintLayout::reportPage(values);
}
