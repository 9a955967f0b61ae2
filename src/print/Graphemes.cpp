// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "print/Graphemes.h"

#include <QTextBoundaryFinder>

namespace Graphemes {

// Walks a text with Qt's grapheme boundary finder, which gives -1 past the end, so an empty text
// yields an empty list, a count of 0 and an empty left part. Each function makes its own finder
// and they share no state.
QStringList split(const QString& text)
{
    QStringList result;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    for (qsizetype end = finder.toNextBoundary(); end != -1; end = finder.toNextBoundary()) {
        result << text.mid(start, end - start);
        start = end;
    }
    return result;
}

int count(const QString& text)
{
    int n = 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    while (finder.toNextBoundary() != -1)
        ++n;
    return n;
}

QString left(const QString& text, int n)
{
    if (n <= 0)
        return {};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    for (int i = 0; i < n; ++i) {
        const qsizetype next = finder.toNextBoundary();
        // A text with fewer than n characters comes back whole, as end already stands at its last
        // boundary.
        if (next == -1)
            break;
        end = next;
    }
    return text.left(end);
}

} // namespace Graphemes
