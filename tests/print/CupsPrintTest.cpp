// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QDateTime>
#include <QDir>
#include <QPrinterInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "PdfText.h"
#include "PrintTexts.h"
#include "print/PrintLayout.h"
#include "print/TextPrinter.h"

// Printing through a real print queue: a private CUPS server whose default printer is cups-pdf, so the
// job comes out as a PDF that can be read back.
class CupsPrintTest final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void defaultQueuePrintsThePage();
    void stoppedQueueSavesThePage();

private:
    bool queue(const QString& command, QString* output = nullptr, int* status = nullptr);
    QStringList jobsFor(const QString& token) const;
    QStringList documents() const;

    // Holds the server folder and the test homes, and is deleted with the test object.
    QTemporaryDir m_dir;
    QString m_cups;
    // Folder where the queue leaves its PDFs, as reported by the script's start command.
    QString m_output;
    QString m_home;
    // Set only by a successful start, so that cleanup does not try to stop a server that never
    // ran.
    bool m_started = false;
};

namespace {

// cups-pdf writes the file in pieces; a PDF is whole once its end-of-file mark is there.
bool isWholePdf(const QString& path)
{
    QFile file(path);
    // The size check also keeps the seek below from going to a negative position.
    if (!file.open(QIODevice::ReadOnly) || file.size() < 16)
        return false;
    file.seek(file.size() - 16);
    return file.read(16).contains("%%EOF");
}

PrintPage samplePage(const QString& pupil)
{
    return PrintLayout::rewritePage(pupil, {{QStringLiteral("Processo di ominazione"), PrintTexts::composition(132)},
                                            {QStringLiteral("Evoluzione culturale"), PrintTexts::withEmoji(255)},
                                            {QStringLiteral("Il lavoro dello storico"), QString()}});
}

// The time in milliseconds lets a test recognise its own job among the files in the output folder.
QString uniquePupil()
{
    return QStringLiteral("PROVA S%1").arg(QDateTime::currentMSecsSinceEpoch());
}

} // namespace

// Runs one command of the queue script and returns true only if it ended normally with exit code
// 0. The output is standard output followed by standard error. The status is the exit code, or -1
// if the script did not start, crashed or took longer than 60 seconds. m_cups must be set before
// the first call, since it is passed to the script.
bool CupsPrintTest::queue(const QString& command, QString* output, int* status)
{
    QProcess script;
    script.start(QStringLiteral("sh"), {QFINDTESTDATA("cups-queue.sh"), command, m_cups});
    const bool finished = script.waitForFinished(60000);
    if (output)
        *output = QString::fromLocal8Bit(script.readAllStandardOutput() + script.readAllStandardError()).trimmed();
    if (status)
        *status = finished && script.exitStatus() == QProcess::NormalExit ? script.exitCode() : -1;
    return finished && script.exitStatus() == QProcess::NormalExit && script.exitCode() == 0;
}

// Spaces in the token are looked up as underscores, so "PROVA S17" matches a file name containing
// "PROVA_S17". Empty files are left out, as the queue may have only just created them.
QStringList CupsPrintTest::jobsFor(const QString& token) const
{
    QStringList found;
    for (const QFileInfo& file : QDir(m_output).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files))
        if (file.fileName().contains(QString(token).replace(QLatin1Char(' '), QLatin1Char('_'))) && file.size() > 0)
            found << file.absoluteFilePath();
    return found;
}

QStringList CupsPrintTest::documents() const
{
    return QDir(m_home + QStringLiteral("/Documents")).entryList(QDir::Files);
}

void CupsPrintTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The queue's filters run as another user, who must be able to reach the spool folder inside.
    QVERIFY(QFile::setPermissions(m_dir.path(), QFile::permissions(m_dir.path()) | QFile::ReadGroup | QFile::ExeGroup |
                                                    QFile::ReadOther | QFile::ExeOther));
    m_cups = m_dir.filePath(QStringLiteral("cups"));
    QVERIFY(QDir().mkpath(m_cups));
    QString output;
    int status = 0;
    m_started = queue(QStringLiteral("start"), &output, &status);
    // Tested before m_started, because this status also leaves m_started false and would otherwise
    // count as a failure rather than a skip.
    if (status == 77)
        QSKIP(qPrintable(QStringLiteral("no private print queue here: ") + output));
    QVERIFY2(m_started, qPrintable(output));
    // The path is everything after the last "output=", whose 7 characters are skipped, so the
    // script must print it last.
    const qsizetype at = output.lastIndexOf(QStringLiteral("output="));
    QVERIFY2(at >= 0, qPrintable(output));
    m_output = output.mid(at + 7).trimmed();

    // Read by the CUPS library the first time anything asks for a printer.
    qputenv("CUPS_SERVER", QFile::encodeName(m_cups + QStringLiteral("/cups.sock")));
    // Proves that the CUPS library talks to the private server before any test sends a page to the
    // default printer.
    QCOMPARE(QPrinterInfo::defaultPrinter().printerName(), QStringLiteral("velandoria-pdf"));
}

void CupsPrintTest::cleanupTestCase()
{
    if (m_started)
        queue(QStringLiteral("stop"));
}

// Gives each test a new, empty home, home1 and then home2, so that the saved documents it counts
// are its own. XDG_CONFIG_HOME moves along because the user's configuration there could point the
// documents folder elsewhere.
void CupsPrintTest::init()
{
    static int n = 0;
    m_home = m_dir.filePath(QStringLiteral("home%1").arg(++n));
    QVERIFY(QDir().mkpath(m_home));
    qputenv("HOME", QFile::encodeName(m_home));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home + QStringLiteral("/.config")));
}

void CupsPrintTest::defaultQueuePrintsThePage()
{
    const QString pupil = uniquePupil();
    const PrintPage page = samplePage(pupil);
    const PrintOutcome outcome = TextPrinter::print(page, pupil);
    QCOMPARE(outcome.kind, PrintOutcome::Kind::Printed);
    QVERIFY(outcome.message().isEmpty());

    // The job is handled by another process after print returns, so the test first polls for the
    // file and then for its end mark.
    QTRY_VERIFY_WITH_TIMEOUT(!jobsFor(pupil).isEmpty(), 30000);
    const QString job = jobsFor(pupil).constFirst();
    QTRY_VERIFY_WITH_TIMEOUT(isWholePdf(job), 30000);
    const PdfText::Page read = PdfText::read(job, TextPrinter::margins.left(), TextPrinter::margins.top());
    const QString text = read.lines.join(QLatin1Char('\n'));
    // Removed as soon as it is read, so that a failing check below does not leave it behind.
    QFile::remove(job);
    QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
    QString why;
    // The comparison is looser than the exact one for a saved page, because this PDF has passed
    // through the queue's filters.
    QVERIFY2(PdfText::matchesUpToRecoding(PdfText::expected(page), read.lines, &why),
             qPrintable(why + QStringLiteral("\nread:\n") + text));
    QVERIFY(documents().isEmpty());
}

// The queue stays disabled afterwards. Test slots run in the order of their declaration, so a test
// that needs a working queue must be declared before this one.
void CupsPrintTest::stoppedQueueSavesThePage()
{
    QString output;
    QVERIFY2(queue(QStringLiteral("disable"), &output), qPrintable(output));
    // Makes sure Qt already sees the stopped state, on which the expected outcome depends.
    QCOMPARE(QPrinterInfo::defaultPrinter().state(), QPrinter::Error);

    const QString pupil = uniquePupil();
    const PrintPage page = samplePage(pupil);
    const PrintOutcome outcome = TextPrinter::print(page, pupil);
    QCOMPARE(outcome.kind, PrintOutcome::Kind::SavedRefused);
    QCOMPARE(QFileInfo(outcome.path).dir().absolutePath(), m_home + QStringLiteral("/Documents"));
    QVERIFY(outcome.message().contains(outcome.path));
    QCOMPARE(documents().size(), 1);
    const PdfText::Page read = PdfText::read(outcome.path, TextPrinter::margins.left(), TextPrinter::margins.top());
    QCOMPARE(read.lines.join(QLatin1Char('\n')), PdfText::expected(page).join(QLatin1Char('\n')));
    // The page must end up in one place only: saved as a document, with no file from the queue.
    QVERIFY(jobsFor(pupil).isEmpty());
}

QTEST_MAIN(CupsPrintTest)
#include "CupsPrintTest.moc"
