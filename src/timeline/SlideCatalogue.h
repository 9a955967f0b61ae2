// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

#include "timeline/TimelineTables.h"

// One picture and one text of the time line. A slide that keeps what is on the screen has neither.
struct Slide final {
    QString picture; // file name inside the picture folder; empty: the picture area is left empty
    QStringList paragraphs;
    bool unchanged = false;

    QString text() const;
};

// The pictures and texts of the introduction, the ten era openings and the eight chapters, read from
// era0.txt to era9.txt in the data folder's testi/ (the build copies them there from content/slides/; their
// format is in content/README.md). A missing or broken file never stops the time line: whatever could not be
// read shows as an empty slide, and problems() says where the fault lies, by file and line. A line that is
// not UTF-8 is read as Latin-1, so that its accented letters still show, and the first one is reported.
class SlideCatalogue final {
public:
    static inline const QString defaultFolder = QStringLiteral("PerVeland/testi");
    static inline const QString pictureFolder = QStringLiteral("PerVeland/imveland/");
    static inline const QString paragraphBreak = QStringLiteral("\r\n");

    struct Problem {
        QString file;
        int line; // 0 when the fault is a section missing at the end of the file
        QString message;

        QString toString() const;
    };

    // Every slide of every chapter is there, empty until read.
    SlideCatalogue();

    static SlideCatalogue load(const QString& folder = defaultFolder);
    static QString fileName(int era);
    // Paragraphs are separated by two paragraph breaks; a single paragraph is shown as it is.
    static QString joinParagraphs(const QStringList& paragraphs);
    static QString picturePath(const QString& name);

    // Reads the content of one era file; what it held before is replaced.
    void read(int era, const QString& contents);

    const Slide& introduction() const { return m_introduction; }
    const Slide& opening(int era) const;
    // An empty slide for an index the chapter does not have.
    const Slide& chapterSlide(int era, int index) const;
    int chapterSize(int era) const;

    const QList<Problem>& problems() const { return m_problems; }
    // What the pupil is told the first time a slide of this era's file is shown; empty when the file is whole.
    QString problemMessage(int era) const;

private:
    struct EraSlides {
        Slide opening;
        std::vector<Slide> chapter;
    };

    void report(int era, int line, const QString& message);
    static EraSlides emptyEra(int era);

    QString m_folder = defaultFolder;
    Slide m_introduction;
    std::array<EraSlides, TimelineTables::eraCount> m_eras;
    QList<Problem> m_problems;
};
