// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <vector>

#include "speech/SpeechVoice.h"

// Which word is sounding at a point of the speech: the last one whose mark the sound has reached.
class WordFollower final {
public:
    void clear() { m_marks.clear(); }
    // Marks arrive in the order of the speech.
    void add(const std::vector<WordMark>& marks) { m_marks.insert(m_marks.end(), marks.begin(), marks.end()); }

    // Empty before the first word.
    TextRange wordAt(qint64 sample) const;
    const std::vector<WordMark>& marks() const { return m_marks; }

private:
    std::vector<WordMark> m_marks;
};
