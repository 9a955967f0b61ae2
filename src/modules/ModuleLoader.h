// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// Printing and reading aloud bring dozens of libraries of their own (Qt Print Support with CUPS, eSpeak NG
// with Qt Multimedia and Qt Network). They are built as modules and opened the first time a screen needs one,
// so that none of those libraries is loaded, or searched at every symbol lookup, before the first screen.
class ModuleLoader final {
public:
    static inline const QString printing = QStringLiteral("velandoria-print");
    static inline const QString speech = QStringLiteral("velandoria-speech");

    // Where the program in programFolder looks for modules: the folder VELANDORIA_MODULES names when it is
    // set; otherwise "modules" beside the program in a build folder, then the folder an install puts them in.
    static QStringList folders(const QString& programFolder);

    // The module's interface, or null when no folder holds a module of that name that opens and
    // provides it. A module is opened at most once a run from the same folders, and stays loaded.
    template <class Interface> static Interface* find(const QString& name)
    {
        return qobject_cast<Interface*>(open(name));
    }

private:
    static QObject* open(const QString& name);
};
