// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QString>

#include <vector>

#include "store/QuestionBankSource.h"

// Makes the database the program finds in its data folder. A missing file is created whole (written
// beside it, then renamed into place); an existing one keeps every results row: only missing tables are
// added and the question bank is replaced.
namespace DatabaseBuilder {

struct Result {
    bool ok = false;
    bool created = false;
    QString message;
};

Result build(const QString& path, const std::vector<QuestionBankTopic>& topics);

} // namespace DatabaseBuilder
