// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QImageReader>
#include <QStandardPaths>

#include <fontconfig/fontconfig.h>

#include <thread>

#include "app/StartupPaths.h"
#include "app/music/FluidSynthOutput.h"
#include "commandline/CommandLine.h"
#include "program/EndOfSession.h"
#include "program/Program.h"
#include "store/ResultsLocation.h"
#include "ui/MessageBox.h"
#include "ui/ProgramWindow.h"

int main(int argc, char* argv[])
{
    // Read before the display is opened, so that --help answers where there is none.
    CommandLine options(QStringLiteral("velandoria"), QStringLiteral("[--database FILE]"),
                        QStringLiteral("La Velandoria: l'evoluzione umana e la preistoria. Apre a tutto schermo "
                                       "la linea del tempo, gli esercizi e l'archivio dei risultati degli alunni."));
    const QCommandLineOption database(QStringLiteral("database"),
                                      QStringLiteral("Tiene i risultati degli alunni nel file indicato."),
                                      QStringLiteral("FILE"));
    options.addOption(database);
    if (const std::optional<int> status = options.parse(argc, argv))
        return *status;
    // Without this the toolkit would abort with a message in English.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        options.complain(QStringLiteral("nessuno schermo a disposizione: avviare il programma dal desktop."));
        return 1;
    }

    // The first label waits for the font configuration, which takes some milliseconds to read: it is
    // read meanwhile, while the connection to the display is made.
    std::thread fontConfiguration([] { FcInit(); });
    QApplication app(argc, argv);
    fontConfiguration.join();
    // The window's class, which the desktop entry's StartupWMClass names, and the folder of the results.
    QApplication::setApplicationName(QStringLiteral("velandoria"));
    QApplication::setApplicationDisplayName(QStringLiteral("La Velandoria"));
    QApplication::setDesktopFileName(QStringLiteral("it.velandoria.Velandoria"));
    // Read as PNG, no guessing: a reader left to guess would load every picture format's plugin to ask it.
    QIcon icon;
    for (const char* size : {"48x48", "64x64", "128x128"}) {
        QImageReader reader(QStringLiteral(":/icons/%1/velandoria.png").arg(QLatin1String(size)), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    QApplication::setWindowIcon(icon);
    QApplication::setQuitOnLastWindowClosed(false);

    if (options.isSet(database)) {
        if (const QString problem = ResultsLocation::namedFileProblem(options.value(database), QDir::currentPath());
            !problem.isEmpty()) {
            // Whoever typed the command may be reading the terminal rather than the screen.
            options.complain(problem);
            MessageBox::inform(nullptr, problem);
            return 2;
        }
    }

    const StartupPaths paths = StartupPaths::choose(QDir::currentPath(), QApplication::applicationDirPath(),
                                                    QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
                                                    options.value(database));
    if (paths.dataFolder.isEmpty()) {
        MessageBox::inform(nullptr, QStringLiteral("Non trovo la cartella dei dati «%1» del programma: "
                                                   "immagini, musica e testi mancano.")
                                        .arg(StartupPaths::dataFolderName));
        return 1;
    }
    // Every path of the program into the data folder is relative to the folder that holds it.
    QDir::setCurrent(paths.runFolder());

    Program program(std::make_unique<FluidSynthOutput>());
    EndOfSession endOfSession(program.navigator(), program.store());
    program.navigator().window().guardClicks();
    const ResultsLocation results = ResultsLocation::ofProgram(
        options.isSet(database), paths.databasePath, QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    if (!program.start(results))
        return 1;
    return QApplication::exec();
}
