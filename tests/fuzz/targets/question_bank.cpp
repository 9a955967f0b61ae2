// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <cstdlib>

#include "FuzzInput.h"
#include "store/QuestionBankSource.h"

// Any question-bank file: a file without complaints has its key, its title and ten statements.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzInput input(data, size);
    int notUtf8 = 0;
    const QString text = contentText(input.bytes, &notUtf8);
    QStringList errors;
    const QuestionBankTopic topic = QuestionBankSource::parse(text, QStringLiteral("x.txt"), &errors);
    if (errors.isEmpty()) {
        if (topic.key.isEmpty() || topic.argomento.isEmpty())
            std::abort();
        for (const QString& statement : topic.statements)
            if (statement.trimmed().isEmpty())
                std::abort();
    }
    for (const QString& error : errors)
        if (!error.startsWith(QStringLiteral("x.txt:")))
            std::abort();
    return 0;
}
