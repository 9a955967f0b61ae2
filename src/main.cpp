// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QApplication>

#include "app/Program.h"
#include "app/music/FluidSynthOutput.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("La Velandoria"));
    QApplication::setQuitOnLastWindowClosed(false);
    Program program(std::make_unique<FluidSynthOutput>());
    if (!program.start())
        return 1;
    return QApplication::exec();
}
