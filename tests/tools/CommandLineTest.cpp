// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
// Every command as a user types it in a terminal with no display: --help, --version and a wrong argument
// answer in Italian, in the command's own name, with the status Unix commands give, and touch nothing.
#include <QDirIterator>
#include <QProcess>
#include <QtTest>

// Starts the built commands as child processes and checks how each run ends, which output stream
// carries the answer, how that answer begins and that the other stream stays empty. One static
// table of commands feeds both tests: answers_data() turns it into rows of arguments and expected
// results, answers() runs each row in two fresh folders that must still be empty afterwards, and
// manualPages() goes through the table itself. Stream tells a row where its answer is due.
enum class Stream { Out, Err };
// QTest keeps the values of a data column by metatype, so addColumn<Stream>() and QFETCH rely on
// this.
Q_DECLARE_METATYPE(Stream)

namespace {

// The name is what the command must call itself in its answers and also picks its manual page; the
// path is the binary to start, set by a macro at build time.
struct Command {
    const char* name;
    const char* path;
    // Arguments the command does not take, beyond an unknown option.
    QList<QStringList> wrongArguments;
};

const QList<Command>& commands()
{
    // An empty inner list is a case of its own: the command started with no arguments at all,
    // which velandoria-importa and velandoria-server must refuse.
    static const QList<Command> all{
        {"velandoria", PROGRAM, {{"di-troppo"}, {"--database"}, {"-database", "x.db"}}},
        {"velandoria-esporta", EXPORT_TOOL, {{"di-troppo"}, {"--database"}, {"--help=no"}}},
        {"velandoria-importa", IMPORT_TOOL, {{}, {"vecchio.mdb", "di-troppo"}, {"--database"}}},
#ifdef SERVER_TOOL
        {"velandoria-server", SERVER_TOOL, {{}, {"sconosciuto"}}},
#endif
    };
    return all;
}

// Every file and folder under root.
QStringList contents(const QString& root)
{
    QStringList found;
    // Folders and hidden entries count too, so even an empty dot folder left in HOME is found.
    // Without NoDotAndDotDot an empty folder would never give an empty list.
    for (QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
         it.hasNext();)
        found << it.next();
    return found;
}

} // namespace

class CommandLineTest final : public QObject {
    Q_OBJECT

private slots:
    void answers_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<Stream>("stream");
        QTest::addColumn<QString>("start");

        for (const Command& command : commands()) {
            const QString name = QString::fromLatin1(command.name);
            // The space after the name matters: without it "Uso: velandoria-esporta" would also
            // pass as the usage of velandoria.
            const QString usage = QStringLiteral("Uso: %1 ").arg(name);
            const QString version = QStringLiteral("%1 (La Velandoria) %2\n").arg(name, QStringLiteral(VERSION));
            const QString refusal = name + QStringLiteral(": ");
            // Fills the first two columns and hands the row back, so that each caller streams the
            // other three in column order: status, stream, start.
            auto row = [&](const QStringList& arguments) -> QTestData& {
                return QTest::newRow(qPrintable(name + u' ' + arguments.join(u' ')))
                       << QString::fromLatin1(command.path) << arguments;
            };
            row({"--help"}) << 0 << Stream::Out << usage;
            row({"-h"}) << 0 << Stream::Out << usage;
            row({"--version"}) << 0 << Stream::Out << version;
            row({"--nessuna-opzione"}) << 2 << Stream::Err
                                       << refusal + QStringLiteral("opzione sconosciuta «--nessuna-opzione»");
            for (const QStringList& wrong : command.wrongArguments)
                row(wrong) << 2 << Stream::Err << refusal;
        }
        // Where the toolkit would abort with a message of its own.
        QTest::newRow("velandoria with no display")
            << QStringLiteral(PROGRAM) << QStringList() << 1 << Stream::Err << QStringLiteral("velandoria: ");
    }

    void answers()
    {
        QFETCH(QString, path);
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(Stream, stream);
        QFETCH(QString, start);

        QTemporaryDir home;
        QTemporaryDir working;
        QVERIFY(home.isValid() && working.isValid());
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // An inherited QT_QPA_PLATFORM such as "offscreen" would let the program start without a
        // display, and the XDG folders would take precedence over HOME and lead writes away from
        // the folder checked below.
        for (const char* display :
             {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_DATA_HOME", "XDG_CONFIG_HOME"})
            environment.remove(QString::fromLatin1(display));
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(working.path());
        process.start(path, arguments);
        // Also false when the binary could not be started.
        QVERIFY2(process.waitForFinished(30000), "the command did not end");

        // Comes before the exit code, which means nothing after a crash.
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        const QString out = QString::fromUtf8(process.readAllStandardOutput());
        const QString err = QString::fromUtf8(process.readAllStandardError());
        QCOMPARE(process.exitCode(), status);
        const QString& answer = stream == Stream::Out ? out : err;
        QVERIFY2(answer.startsWith(start),
                 qPrintable(QStringLiteral("«%1» does not start with «%2»").arg(answer, start)));
        QVERIFY2((stream == Stream::Out ? err : out).isEmpty(), qPrintable(out + err));
        // 79 characters pass and 80 fail; the empty piece after the last newline passes too.
        for (const QString& line : answer.split(u'\n'))
            QVERIFY2(line.size() < 80, qPrintable(QStringLiteral("wider than a terminal: ") + line));
        // Answering, or refusing, is all a run like these does.
        QCOMPARE(contents(home.path()), QStringList());
        QCOMPARE(contents(working.path()), QStringList());
    }

    // Each of them has its manual page, and its help says where it is.
    void manualPages()
    {
        for (const Command& command : commands()) {
            const QString name = QString::fromLatin1(command.name);
            QVERIFY2(QFileInfo::exists(QStringLiteral(MAN_PAGES "/%1.1").arg(name)), qPrintable(name));
            QProcess process;
            process.start(QString::fromLatin1(command.path), {QStringLiteral("--help")});
            QVERIFY(process.waitForFinished(30000));
            QVERIFY2(process.readAllStandardOutput().contains("man " + name.toUtf8()), qPrintable(name));
        }
    }
};

QTEST_GUILESS_MAIN(CommandLineTest)
#include "CommandLineTest.moc"
