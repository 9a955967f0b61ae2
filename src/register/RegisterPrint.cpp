// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "register/RegisterPrint.h"

namespace RegisterPrint {

namespace {

using C = RegisterColumns::Index;

QString shown(const RegisterPupil& pupil, int column)
{
    const RegisterCell& cell = pupil.score(column);
    return cell.present ? cell.text() : QStringLiteral("-");
}

// Joins a column with the one right after it, as in 12/3, or -/- when neither was done; the two
// counts must therefore stay neighbours in RegisterColumns.
QString pair(const RegisterPupil& pupil, int column)
{
    return shown(pupil, column) + u'/' + shown(pupil, column + 1);
}

std::vector<QString> pupilLines(const RegisterPupil& pupil)
{
    const QString date = shown(pupil, C::LastResult);
    // With a width of 72 the name is cut at 46 characters and padded to 48, and the class cut at 6
    // and padded to 8. At least two spaces thus part the fields, and the date starts at column 57
    // on every first line.
    QString first = pupil.nome.left(lineWidth - 26).leftJustified(lineWidth - 24) +
                    (pupil.classe.isEmpty() ? QString() : pupil.classe).left(6).leftJustified(8) + date;
    QString questionnaires = QStringLiteral("Questionari");
    // Padding to two characters keeps the eight results under each other from pupil to pupil,
    // whether 7, 10 or a dash.
    for (int i = 0; i < 8; ++i)
        questionnaires += u' ' + shown(pupil, C::FirstQuestionnaire + i).rightJustified(2);
    const QString second = QStringLiteral("   %1   Tabelle %2 %3")
                               .arg(questionnaires, pair(pupil, C::FirstTable), pair(pupil, C::FirstTable + 2));
    const QString third =
        QStringLiteral("   Schemi %1 %2  Osserva %3, %4  Rielab. %5 testi %6 idee  Concetti %7")
            .arg(pair(pupil, C::FirstScheme), pair(pupil, C::FirstScheme + 2), shown(pupil, C::FirstObservation),
                 shown(pupil, C::FirstObservation + 1), shown(pupil, C::Compositions), shown(pupil, C::CentralIdeas),
                 pair(pupil, C::ConceptsRight));
    return {first, second, third};
}

// A line too long for the page goes on below, indented, rather than off the paper.
void add(PrintPage& page, const QString& text)
{
    QString rest = text;
    int column = 1;
    // The first piece has the full 72 characters; pieces that go on below start at column 7 and
    // have 66.
    while (rest.size() > lineWidth - (column - 1)) {
        const int room = lineWidth - (column - 1);
        // The search starts at index room, so a word that ends exactly at the margin still fits.
        int cut = int(rest.lastIndexOf(u' ', room));
        // With no space to break at, the text is cut at the margin. This also keeps cut above
        // zero, so each turn shortens the rest and the loop ends.
        if (cut <= 0)
            cut = room;
        page.lines.push_back({column, rest.left(cut).trimmed()});
        rest = rest.mid(cut).trimmed();
        column = 7;
    }
    page.lines.push_back({column, rest});
}

} // namespace

// The pupils are borrowed for the length of the call and none may be null. The heading goes
// through add as well, because a long search in the selection can pass the margin.
PrintPage page(const std::vector<const RegisterPupil*>& pupils, const QString& selection, const QString& printedOn)
{
    PrintPage result{QStringLiteral("Registro della classe"), {}};
    add(result, QStringLiteral("REGISTRO DELLA CLASSE - %1").arg(selection));
    add(result, QStringLiteral("%1 alunni, stampato il %2").arg(pupils.size()).arg(printedOn));
    add(result, QStringLiteral("Tabelle e schemi: giusti/errori; concetti: giusti/sbagliati; - : non fatto"));
    for (const RegisterPupil* pupil : pupils) {
        result.lines.push_back({});
        for (const QString& text : pupilLines(*pupil))
            add(result, text);
    }
    return result;
}

} // namespace RegisterPrint
