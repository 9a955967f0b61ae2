// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "timeline/SlideCatalogue.h"

#include "store/QuestionBankSource.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <climits>
#include <optional>

namespace {

const QString introductionHeader = QStringLiteral("[introduzione]");
const QString openingHeader = QStringLiteral("[apertura]");
const QString pictureKey = QStringLiteral("immagine:");
const QString unchangedWord = QStringLiteral("invariata");
// Lives as long as the program, because chapterSlide() returns it by reference.
const Slide emptySlide;

// Which slide a section header names: -2 the introduction, -1 the opening, 0 and up a chapter slide.
constexpr int introductionSection = -2;
// Both special values are negative, so they cannot meet a slide number, and they sort in the order
// the sections take in the file; the search for missing sections in read() compares them.
constexpr int openingSection = -1;

// Gives nothing for a line that is not exactly a header, so a misspelt one ends up among the
// unrecognised lines. Whether the slide exists in the era is left to read().
std::optional<int> sectionOf(const QString& line)
{
    static const QRegularExpression slideHeader(QStringLiteral("^\\[diapositiva (\\d+)\\]$"));
    if (line == introductionHeader)
        return introductionSection;
    if (line == openingHeader)
        return openingSection;
    const QRegularExpressionMatch match = slideHeader.match(line);
    if (match.hasMatch())
        return match.captured(1).toInt();
    return std::nullopt;
}

// The reverse of sectionOf(), so that messages quote a header just as it must be typed.
QString sectionName(int section)
{
    if (section == introductionSection)
        return introductionHeader;
    if (section == openingSection)
        return openingHeader;
    return QStringLiteral("[diapositiva %1]").arg(section);
}

} // namespace

QString Slide::text() const
{
    return SlideCatalogue::joinParagraphs(paragraphs);
}

QString SlideCatalogue::Problem::toString() const
{
    return line > 0 ? QStringLiteral("%1, riga %2: %3").arg(file).arg(line).arg(message)
                    : QStringLiteral("%1: %2").arg(file, message);
}

QString SlideCatalogue::fileName(int era)
{
    return QStringLiteral("era%1.txt").arg(era);
}

QString SlideCatalogue::joinParagraphs(const QStringList& paragraphs)
{
    return paragraphs.join(paragraphBreak + paragraphBreak);
}

QString SlideCatalogue::picturePath(const QString& name)
{
    // No name gives no path, rather than the bare folder.
    return name.isEmpty() ? QString() : pictureFolder + name;
}

SlideCatalogue::SlideCatalogue()
{
    // Every era gets its empty slides at once, so one whose file cannot be read still has a slide
    // at each index.
    for (int era = 0; era < TimelineTables::eraCount; ++era)
        m_eras[era] = emptyEra(era);
}

SlideCatalogue::EraSlides SlideCatalogue::emptyEra(int era)
{
    // An era without a chapter has no chapter slides; otherwise they run from 0 to endIndex - 1.
    const TimelineTables::Chapter* chapter = TimelineTables::chapter(era);
    return EraSlides{Slide(), std::vector<Slide>(chapter ? chapter->endIndex : 0)};
}

SlideCatalogue SlideCatalogue::load(const QString& folder)
{
    SlideCatalogue catalogue;
    catalogue.m_folder = folder;
    for (int era = 0; era < TimelineTables::eraCount; ++era) {
        const QString path = folder + QLatin1Char('/') + fileName(era);
        // Opening a pipe or a device would wait for a writer that never comes.
        const QFileInfo info(path);
        // A missing file passes this test and is reported below, when opening it fails. Each
        // failure skips only its own era.
        if (info.exists() && !info.isFile()) {
            catalogue.report(era, 0, QStringLiteral("non è un file di testo, e il programma non lo legge"));
            continue;
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            catalogue.report(era, 0, QStringLiteral("il file manca o non si può leggere"));
            continue;
        }
        const QByteArray bytes = file.readAll();
        // Stopping here gives one message instead of one for every section the file lacks.
        if (bytes.trimmed().isEmpty()) {
            catalogue.report(era, 0, QStringLiteral("il file è vuoto"));
            continue;
        }
        int notUtf8 = 0;
        // The text is used even when its encoding is wrong; the problem is added afterwards, with
        // notUtf8 as its line.
        catalogue.read(era, contentText(bytes, &notUtf8));
        if (notUtf8 > 0)
            catalogue.report(era, notUtf8, QStringLiteral("il file non è salvato in UTF-8"));
    }
    return catalogue;
}

void SlideCatalogue::report(int era, int line, const QString& message)
{
    m_problems.append({fileName(era), line, message});
}

// Goes through the lines once, with current pointing at the slide being filled, and then names the
// sections that never appeared. Faults are reported and reading goes on, so one bad line costs
// only itself.
void SlideCatalogue::read(int era, const QString& contents)
{
    EraSlides& target = m_eras.at(era);
    target = emptyEra(era);
    const int slides = int(target.chapter.size());
    if (era == 0)
        m_introduction = Slide();

    // Of char and not bool, because a vector of bool has no elements that a pointer such as
    // already could point at.
    std::vector<char> seen(slides, 0);
    char openingSeen = 0;
    char introductionSeen = 0;
    // The header line of every section read, in file order, to say where a missing one belongs.
    std::vector<std::pair<int, int>> headerLines; // section, line
    // A section that cannot be used still takes its own lines, so that they are not reported one by one.
    Slide ignored;
    // Null until the first header; text met before it belongs to no section.
    Slide* current = nullptr;
    int currentSection = 0;
    int currentStart = 0;
    bool currentHasBadLine = false; // its own message already says what the section lacks

    // A section is complete when it shows something: paragraphs, or the word that keeps the screen as it is.
    const auto closeSection = [&] {
        // Called at each header and at the end, so the first call may find no section open.
        if (!current)
            return;
        if (!current->unchanged && current->paragraphs.isEmpty() && !currentHasBadLine)
            report(era, currentStart, sectionName(currentSection) + QStringLiteral(" non ha paragrafi"));
        // The introduction may go without a picture, and a section marked as unchanged needs
        // neither picture nor paragraphs.
        if (!current->unchanged && current->picture.isEmpty() && currentSection != introductionSection)
            report(era, currentStart, sectionName(currentSection) + QStringLiteral(" non ha la riga «immagine:»"));
        current = nullptr;
    };

    // Empty lines are kept in the list, so that an index plus one is the line number an editor
    // shows.
    const QStringList lines = contents.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const int lineNumber = i + 1;
        QString line = lines.at(i);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // trimmed() does not remove a byte order mark, which would keep a header or a remark on
        // the first line from being recognised.
        if (i == 0 && line.startsWith(QChar(0xFEFF)))
            line.remove(0, 1);
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')))
            continue;

        if (const std::optional<int> section = sectionOf(trimmed)) {
            // Must come before the variables below change, since its messages use the old
            // section's name and starting line.
            closeSection();
            Slide* slide = nullptr;
            char* already = nullptr;
            // Only era 0 has an introduction; in any other era the header leaves slide null and is
            // reported as foreign.
            if (*section == introductionSection && era == 0) {
                slide = &m_introduction;
                already = &introductionSeen;
            } else if (*section == openingSection) {
                slide = &target.opening;
                already = &openingSeen;
            } else if (*section >= 0 && *section < slides) {
                slide = &target.chapter[*section];
                already = &seen[*section];
            }
            if (!slide) {
                report(era, lineNumber, trimmed + QStringLiteral(" non appartiene a questa era"));
                slide = &ignored;
            } else if (*already) {
                // The first copy of a section wins; the second is read into the ignored slide.
                report(era, lineNumber, trimmed + QStringLiteral(" compare due volte"));
                slide = &ignored;
            } else {
                *already = 1;
                headerLines.emplace_back(*section, lineNumber);
            }
            *slide = Slide();
            // An ignored section is still checked for paragraphs and picture when it closes.
            current = slide;
            currentSection = *section;
            currentStart = lineNumber;
            currentHasBadLine = false;
            continue;
        }

        if (!current) {
            report(era, lineNumber, QStringLiteral("testo fuori da una sezione"));
            continue;
        }
        // Looks at the untrimmed line, so the bar must be its first character. What follows keeps
        // its leading spaces, and a bar alone becomes a single space, which counts as a paragraph.
        if (line.startsWith(QLatin1Char('|'))) {
            const QString paragraph = line.mid(1);
            current->paragraphs.append(paragraph.trimmed().isEmpty() ? QStringLiteral(" ") : paragraph);
        } else if (trimmed.startsWith(pictureKey)) {
            // A later picture line replaces an earlier one, and a key with no name counts as no
            // picture.
            current->picture = trimmed.mid(pictureKey.size()).trimmed();
        } else if (trimmed == unchangedWord) {
            current->unchanged = true;
        } else {
            report(era, lineNumber, QStringLiteral("riga non riconosciuta: un paragrafo comincia con «|»"));
            currentHasBadLine = true;
        }
    }
    // No header follows the last section to close it.
    closeSection();

    // A missing section is named at the header of the section that should follow it; one missing at the end
    // is the file's.
    const auto missing = [&](int section) {
        int line = 0;
        for (const auto& [other, at] : headerLines)
            if (other > section && (line == 0 || at < line))
                line = at;
        report(era, line,
               QStringLiteral("manca la sezione ") + sectionName(section) +
                   (line > 0 ? QStringLiteral(", che va prima di questa riga") : QString()));
    };
    if (era == 0 && !introductionSeen)
        missing(introductionSection);
    if (!openingSeen)
        missing(openingSection);
    for (int s = 0; s < slides; ++s) {
        if (!seen[s])
            missing(s);
    }
}

QString SlideCatalogue::problemMessage(int era) const
{
    QList<Problem> found;
    for (const Problem& problem : m_problems)
        if (problem.file == fileName(era))
            found << problem;
    if (found.isEmpty())
        return {};
    // The line a teacher edits first; without one, the fault is the file's.
    const auto first = std::min_element(found.begin(), found.end(), [](const Problem& a, const Problem& b) {
        return (a.line > 0 ? a.line : INT_MAX) < (b.line > 0 ? b.line : INT_MAX);
    });
    const QString where = first->line > 0 ? QStringLiteral(" alla riga %1").arg(first->line) : QString();
    // One arg() call fills all four places in a single pass, so a percent sign in a folder's name
    // is not taken for a place to fill.
    QString text = QStringLiteral("Il file delle diapositive %1/%2 ha un errore%3: %4.")
                       .arg(m_folder, first->file, where, first->message);
    if (found.size() > 1)
        text += QStringLiteral(" Nello stesso file ci sono altri %1 errori.").arg(found.size() - 1);
    return text + QStringLiteral("\n\nLe diapositive si vedono lo stesso, con quello che si può leggere. Avvisa "
                                 "l'insegnante, che può correggere il file.");
}

const Slide& SlideCatalogue::opening(int era) const
{
    return m_eras.at(era).opening;
}

const Slide& SlideCatalogue::chapterSlide(int era, int index) const
{
    const std::vector<Slide>& chapter = m_eras.at(era).chapter;
    // An index outside the chapter gives the empty slide, so callers need not check it first.
    return index >= 0 && index < int(chapter.size()) ? chapter[index] : emptySlide;
}

int SlideCatalogue::chapterSize(int era) const
{
    return int(m_eras.at(era).chapter.size());
}
