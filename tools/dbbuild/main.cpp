// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
// Builds or refreshes the program's database from the question bank kept as text in the repository.
#include <QCoreApplication>
#include <QTextStream>

#include "store/DatabaseBuilder.h"
#include "store/QuestionBankSource.h"

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        err << "uso: velandoria_dbbuild <cartella delle domande> <file del database>\n";
        return 2;
    }
    const QuestionBankSource source = QuestionBankSource::readFolder(args[1]);
    if (!source.errors.isEmpty()) {
        for (const QString& e : source.errors)
            err << e << '\n';
        return 1;
    }
    const DatabaseBuilder::Result result = DatabaseBuilder::build(args[2], source.topics);
    if (result.ok)
        QTextStream(stdout) << result.message << '\n';
    else
        err << result.message << '\n';
    return result.ok ? 0 : 1;
}
