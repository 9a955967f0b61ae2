// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "store/ResultsFileFault.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ResultsFileFault {

namespace {

// Made absolute against the working directory, so that a message about a relative path still says
// where the file or folder is.
QString shown(const QString& path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

// As the effective user, who is the one that writes.
bool writable(const QString& path)
{
    return ::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), W_OK, AT_EACCESS) == 0;
}

// Looks for the words anywhere in the engine's text and in either case, because more text may
// stand around them.
bool says(const QString& engineText, const char* words)
{
    return engineText.contains(QLatin1String(words), Qt::CaseInsensitive);
}

QString readOnlyFolder(const QString& folder)
{
    return QStringLiteral("La cartella %1 è di sola lettura: accanto al file dei risultati il programma deve "
                          "scrivere un file di appoggio, e lì non può.\n\nChiedi al tecnico di dare il permesso di "
                          "scrittura sulla cartella, oppure avvia il programma con --database e un file in una "
                          "cartella tua.")
        .arg(shown(folder));
}

QString readOnlyFile(const QString& path)
{
    return QStringLiteral("Il file dei risultati %1 è di sola lettura: i risultati nuovi non si possono salvare.\n\n"
                          "Chiedi al tecnico di dare il permesso di scrittura sul file.")
        .arg(shown(path));
}

QString fullDisk(const QString& path)
{
    return QStringLiteral("Il disco del file dei risultati %1 è pieno: i risultati nuovi non ci stanno.\n\n"
                          "Chiedi all'insegnante di liberare un po' di spazio, poi riprova.")
        .arg(shown(path));
}

} // namespace

// stat follows symbolic links, so a link is identified by the file it leads to. A stat that fails
// for whatever reason gives the empty identity, so a path that cannot be reached counts as not
// existing.
Identity Identity::of(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return {true, quint64(info.st_dev), quint64(info.st_ino)};
}

// Existence is tested before permission: the access test fails for a missing folder too, and would
// report it as read-only.
QString folderProblem(const QString& folder)
{
    const QFileInfo info(folder);
    if (!info.isDir())
        return QStringLiteral("La cartella %1 non esiste.").arg(shown(folder));
    if (!writable(folder))
        return readOnlyFolder(folder);
    return {};
}

// Meant for a file that exists: the access test fails for a missing one as well, which would then
// be called read-only.
QString readOnlyFileProblem(const QString& file)
{
    return writable(file) ? QString() : readOnlyFile(file);
}

// The first test that fits gives the answer, so the order matters: file gone or replaced, folder
// gone, full disk, lock, permissions, I/O error, and last the general message.
Explanation explain(const QString& path, const QString& engineText, const Identity& opened)
{
    if (!engineText.isEmpty())
        QTextStream(stderr) << "velandoria: " << shown(path) << ": " << engineText << '\n';
    const QFileInfo file(path);
    const QString folder = file.absolutePath();
    const Identity now = Identity::of(path);
    // With the default opened, exists is false and both identity tests are passed over, since a
    // file being made has no earlier state to compare.
    if (opened.exists && !now.exists)
        return {QStringLiteral("Il file dei risultati %1 è stato cancellato o spostato mentre il programma era aperto: "
                               "i risultati nuovi non si possono salvare.\n\nEsci dal programma. Se il file è stato "
                               "spostato, rimettilo al suo posto; poi apri di nuovo il programma, che altrimenti "
                               "prepara un file nuovo.")
                    .arg(shown(path)),
                false};
    // Both exist here, so device and inode decide: another file renamed onto the path differs,
    // while one rewritten in place keeps its inode and passes.
    if (opened.exists && !now.sameFile(opened))
        return {
            QStringLiteral("Il file dei risultati %1 è stato sostituito da un altro mentre il programma era aperto: "
                           "i risultati nuovi non si possono salvare.\n\nEsci dal programma e aprilo di nuovo: "
                           "userà il file che c'è ora.")
                .arg(shown(path))};
    // Has to come before the permission test on the folder, which a missing folder would fail as
    // well.
    if (!QFileInfo(folder).isDir())
        return {QStringLiteral("La cartella %1 dei risultati non c'è più: i risultati nuovi non si possono salvare.\n\n"
                               "Esci dal programma; se la cartella è stata spostata, rimettila al suo posto.")
                    .arg(shown(folder)),
                false};
    if (says(engineText, "disk is full") || says(engineText, "no space left"))
        return {fullDisk(path)};
    if (says(engineText, "database is locked") || says(engineText, "database is busy"))
        return {QStringLiteral("Il file dei risultati %1 è in uso da un altro programma.\n\nChiudi l'altro programma, "
                               "poi riprova.")
                    .arg(shown(path))};
    if (!writable(folder))
        return {readOnlyFolder(folder)};
    // Without the exists test, a file not made yet would fail the access test and be called
    // read-only.
    if (now.exists && !writable(path))
        return {readOnlyFile(path)};
    // After the permission tests, so that a missing permission is named in preference to a disk
    // that does not answer.
    if (says(engineText, "disk I/O error"))
        return {QStringLiteral("Il disco del file dei risultati %1 non risponde: i risultati nuovi non si possono "
                               "salvare.\n\nControlla che il disco o la chiavetta siano collegati, poi riprova.")
                    .arg(shown(path))};
    return {QStringLiteral("Il file dei risultati %1 non si può usare: il database ha dato un errore, descritto "
                           "sull'uscita degli errori.\n\nChiedi al tecnico di controllare il file.")
                .arg(shown(path))};
}

} // namespace ResultsFileFault
