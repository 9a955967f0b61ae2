// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
// Compiles one note source of data/music into a Standard MIDI File.
#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

#include "ScoreCompiler.h"
#include "SmfWriter.h"

// Runs in one pass: read the source, compile it, write the MIDI bytes, then report the track count
// and duration. Wrong usage exits with 2, a failure to read, compile or write with 1, both with a
// message on stderr.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        err << "uso: velandoria_midic <sorgente delle note> <file.mid>\n";
        return 2;
    }
    QFile source(args[1]);
    if (!source.open(QIODevice::ReadOnly)) {
        err << args[1] << ": " << source.errorString() << '\n';
        return 1;
    }
    const ScoreCompiler::Result result = ScoreCompiler::compile(QString::fromUtf8(source.readAll()));
    if (!result.ok()) {
        err << args[1] << ", " << result.error << '\n';
        return 1;
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves an earlier output as it was.
    QSaveFile out(args[2]);
    if (!out.open(QIODevice::WriteOnly) || out.write(SmfWriter::write(result.score)) < 0 || !out.commit()) {
        err << args[2] << ": " << out.errorString() << '\n';
        return 1;
    }
    // The fraction is dropped: 125.9 seconds print as 2:05.
    const int seconds = int(result.score.secondsAt(result.score.fileEndTick()));
    QTextStream(stdout) << args[2] << ": " << result.score.tracks.size() << " tracce, " << seconds / 60 << ':'
                        << QString::number(seconds % 60).rightJustified(2, u'0') << '\n';
    return 0;
}
