// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QString>

#include <vector>

// One line of a typed page: its text starts at a character column, counted from 1 at the left margin.
// An empty line has no text.
struct PrintLine {
    int column = 1;
    QString text;

    bool operator==(const PrintLine& other) const { return column == other.column && text == other.text; }
};

// A page of text lines in a fixed-pitch font, top to bottom. The title names the print job and the file
// a page is saved in when it cannot be printed.
struct PrintPage {
    QString title;
    std::vector<PrintLine> lines;
};
