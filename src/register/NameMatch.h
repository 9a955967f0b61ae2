// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QString>
#include <QStringList>

// How the register finds a pupil as the teacher types: every word typed is part of some word of the
// stored name, in any order, with case, accents and extra blanks ignored ("anna r" finds "ROSSI ANNA").
namespace NameMatch {

// The words of a text folded for comparison: no accents, lower case, split at any run of blanks.
QStringList words(const QString& text);
// Each typed word inside a different word of the name, so that "anna anna" does not find "ROSSI ANNA".
bool matches(const QStringList& nameWords, const QStringList& typedWords);

} // namespace NameMatch
