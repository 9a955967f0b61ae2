// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "IsolatedJetFile.h"

#include <QDataStream>
#include <QElapsedTimer>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

#include "JetReader.h"

namespace {

// Runs a second copy of the program to read a Jet file and takes its tables back over a pipe.
// read() hands the path to runIsolated(), which starts the child with the path in an environment
// variable, collects its output and ends it when it breaks a limit. In the child, serveAsChild()
// finds that variable, lets readWhole() turn the tables into one QDataStream and writes it out.
// read() then takes the stream apart into m_tables, from which readTable() answers. Both sides
// must use the same stream version and the same order of fields.
constexpr QDataStream::Version streamVersion = QDataStream::Qt_6_4;

// In the child: reads everything and writes it, in one piece, for the parent to take apart.
QByteArray readWhole(const QString& path)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(streamVersion);
    QString error;
    const std::unique_ptr<JetReader> reader = JetReader::open(path, &error);
    // The order written here is the one read() expects: opened flag and error, then version and
    // names, then for each name a flag, an error and, if the flag is true, columns, row count and
    // rows. A change on one side needs the same change on the other.
    out << bool(reader) << error;
    if (!reader)
        return bytes;
    const QStringList names = reader->tableNames();
    out << reader->version() << names;
    for (const QString& name : names) {
        QString tableError;
        const std::optional<SourceTable> table = reader->readTable(name, &tableError);
        out << bool(table) << tableError;
        // One unreadable table doesn't end the reading: its flag and error stand in the stream
        // without columns or rows, and the next name follows at once.
        if (!table)
            continue;
        // The row count goes before the rows because the parent has no other mark of where a table
        // ends.
        out << table->columns << qint64(table->rows.size());
        for (const QVariantList& row : table->rows)
            out << row;
    }
    return bytes;
}

// Names the file to the child: an argument would reach the importer's own argument reading.
constexpr char childVariable[] = "VELANDORIA_LETTORE_JET";

qint64 residentBytes(pid_t pid)
{
    // The second field of statm counts resident pages, so it is multiplied by the page size: 1000
    // pages of 4096 bytes give 4096000. When the file can't be opened the answer is 0, which
    // breaks no limit.
    QFile statm(QStringLiteral("/proc/%1/statm").arg(pid));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * ::sysconf(_SC_PAGESIZE) : 0;
}

// Reads what is there without waiting, keeping it when asked to, counting it all; false at the end of the pipe.
bool drain(int fd, QByteArray* keep, qint64* count)
{
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            if (keep)
                keep->append(buffer, n);
            *count += n;
            continue;
        }
        // A signal that interrupts the read is no end of data, so the read is tried again.
        if (n < 0 && errno == EINTR)
            continue;
        // An empty pipe that is still open gives EAGAIN and counts as true. A read of 0 bytes,
        // when the writers have closed it, or a real error gives false, and the caller stops
        // watching the pipe.
        return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
}

// What one child left behind. When finished is false, data may be cut short; an empty brokenLimit
// then means that the child failed by itself or never started.
struct ChildRun {
    QByteArray data;
    QString brokenLimit;   // Italian, what the child was ended for
    bool finished = false; // exited by itself with status 0
};

ChildRun runIsolated(const QString& path, const QString& reader, const IsolatedJetFile::Limits& limits)
{
    ChildRun run;
    // Everything the child needs is made before it exists.
    const QByteArray program = QFile::encodeName(reader);
    const QByteArray variable = QByteArray(childVariable) + '=' + QFile::encodeName(path);
    // The array holds pointers only: the strings belong to environ and to variable, which must
    // stay alive until execve() in the child. execve() finds the end by the closing nullptr.
    std::vector<char*> environment;
    for (char** entry = environ; *entry; ++entry)
        environment.push_back(*entry);
    environment.push_back(const_cast<char*>(variable.constData()));
    environment.push_back(nullptr);
    char* const arguments[] = {const_cast<char*>(program.constData()), nullptr};

    // O_CLOEXEC closes the original descriptors at execve(); the copies made by dup2() on the
    // standard numbers don't inherit the flag and stay open for the new program.
    int dataPipe[2];
    int errorPipe[2];
    if (::pipe2(dataPipe, O_CLOEXEC) != 0)
        return {{}, QStringLiteral("il sistema non ha lasciato avviare il lettore")};
    if (::pipe2(errorPipe, O_CLOEXEC) != 0) {
        ::close(dataPipe[0]);
        ::close(dataPipe[1]);
        return {{}, QStringLiteral("il sistema non ha lasciato avviare il lettore")};
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        // With /dev/null as standard input a read there ends at once instead of waiting on the
        // terminal. If execve() returns it has failed, and _exit(127) leaves without running the
        // parent's exit handlers in the copy; the parent sees a status other than 0.
        const int nothing = ::open("/dev/null", O_RDONLY);
        ::dup2(nothing, STDIN_FILENO);
        ::dup2(dataPipe[1], STDOUT_FILENO);
        ::dup2(errorPipe[1], STDERR_FILENO);
        ::execve(program.constData(), arguments, environment.data());
        ::_exit(127);
    }
    ::close(dataPipe[1]);
    ::close(errorPipe[1]);
    if (pid < 0) {
        ::close(dataPipe[0]);
        ::close(errorPipe[0]);
        return {{}, QStringLiteral("il sistema non ha lasciato avviare il lettore")};
    }
    // Without O_NONBLOCK the loop in drain() would wait for more data once the pipe is empty, and
    // the limits would go unchecked meanwhile.
    for (const int fd : {dataPipe[0], errorPipe[0]})
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);

    QElapsedTimer clock;
    clock.start();
    // The reader's warnings say nothing to a teacher: they are only counted.
    qint64 errorBytes = 0;
    qint64 dataBytes = 0;
    bool dataOpen = true;
    bool errorsOpen = true;
    while (dataOpen || errorsOpen) {
        // poll() skips an entry whose descriptor is -1, so a closed pipe no longer wakes it. The
        // 20 ms timeout brings the loop round to the limits even when the child writes nothing.
        pollfd watched[2] = {{dataOpen ? dataPipe[0] : -1, POLLIN, 0}, {errorsOpen ? errorPipe[0] : -1, POLLIN, 0}};
        ::poll(watched, 2, 20);
        if (dataOpen && watched[0].revents)
            dataOpen = drain(dataPipe[0], &run.data, &dataBytes);
        if (errorsOpen && watched[1].revents)
            errorsOpen = drain(errorPipe[0], nullptr, &errorBytes);
        // The limits are checked after each round of reading, the first broken one giving the
        // message. The memory limit holds for the child's resident memory and also for the bytes
        // gathered here in the parent.
        if (clock.elapsed() > limits.milliseconds)
            run.brokenLimit = QStringLiteral("la lettura non finiva più");
        else if (residentBytes(pid) > limits.memoryBytes || dataBytes > limits.memoryBytes)
            run.brokenLimit = QStringLiteral("la lettura occupava troppa memoria");
        else if (errorBytes > limits.errorBytes)
            run.brokenLimit = QStringLiteral("il lettore dava avviso dopo avviso");
        if (!run.brokenLimit.isEmpty()) {
            ::kill(pid, SIGKILL);
            break;
        }
    }
    ::close(dataPipe[0]);
    ::close(errorPipe[0]);
    int status = 0;
    // The child is waited for after a kill as well, or it would remain as a zombie. Only EINTR
    // repeats the call.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A child ended by a signal fails WIFEXITED, and one that broke a limit is not finished even
    // if it managed to exit with 0.
    run.finished = run.brokenLimit.isEmpty() && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

} // namespace

std::optional<int> IsolatedJetFile::serveAsChild()
{
    if (!qEnvironmentVariableIsSet(childVariable))
        return std::nullopt;
    // The reader library prints on standard output too: that goes with its warnings, the tables alone to
    // the parent.
    const int data = ::dup(STDOUT_FILENO);
    ::dup2(STDERR_FILENO, STDOUT_FILENO);
    const QByteArray bytes = readWhole(qEnvironmentVariable(childVariable));
    // What the library left in the stdio buffer goes out now to standard error, where descriptor 1
    // points, while the tables use the saved descriptor.
    std::fflush(stdout);
    // write() may take only part of a large block, so the loop goes on from what was written. A
    // failure gives status 1, which the parent treats as an interrupted reader. A file that can't
    // be opened still gives 0, since its error travels in the stream.
    for (qint64 written = 0; written < bytes.size();) {
        const ssize_t n = ::write(data, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return 1;
        written += n;
    }
    return 0;
}

std::unique_ptr<IsolatedJetFile> IsolatedJetFile::read(const QString& path, QString* error, const QString& reader,
                                                       const Limits& limits)
{
    const ChildRun run = runIsolated(path, reader, limits);
    const QString damaged = QStringLiteral(
        "Il file %1 è danneggiato e non si legge: %2. Se ne hai una copia di riserva, prova con quella.");
    if (!run.finished) {
        *error = damaged.arg(path, run.brokenLimit.isEmpty() ? QStringLiteral("il lettore si è interrotto")
                                                             : run.brokenLimit);
        return nullptr;
    }
    QDataStream in(run.data);
    in.setVersion(streamVersion);
    bool opened = false;
    QString openError;
    in >> opened >> openError;
    // The reader's own error is passed on only if the flag itself was read properly; a broken
    // stream falls through to the check for an incomplete answer.
    if (in.status() == QDataStream::Ok && !opened) {
        *error = openError;
        return nullptr;
    }
    std::unique_ptr<IsolatedJetFile> file(new IsolatedJetFile);
    in >> file->m_version >> file->m_names;
    for (const QString& name : file->m_names) {
        bool read = false;
        Table table;
        in >> read >> table.error;
        if (read) {
            SourceTable contents;
            qint64 rows = 0;
            in >> contents.columns >> rows;
            // The status is tested at each row so that a cut stream ends the loop, whatever row
            // count it announced.
            for (qint64 i = 0; i < rows && in.status() == QDataStream::Ok; ++i) {
                QVariantList row;
                in >> row;
                contents.rows.push_back(std::move(row));
            }
            table.contents = std::move(contents);
        }
        file->m_tables[name] = std::move(table);
    }
    // Both too few and too many bytes count as an incomplete answer, and the file built so far is
    // dropped whole.
    if (in.status() != QDataStream::Ok || !in.atEnd()) {
        *error = damaged.arg(path, QStringLiteral("il lettore ha dato una risposta incompleta"));
        return nullptr;
    }
    return file;
}

std::optional<SourceTable> IsolatedJetFile::readTable(const QString& name, QString* error) const
{
    const auto found = m_tables.find(name);
    if (found == m_tables.end()) {
        *error = QStringLiteral("la tabella non c'è o non si legge");
        return std::nullopt;
    }
    // A table that the child could not read is in the map without contents, so the caller gets the
    // child's own message; a name that isn't in the map gets the general one above.
    if (!found->second.contents)
        *error = found->second.error;
    return found->second.contents;
}
