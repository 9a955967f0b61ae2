// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QFile>
#include <QTest>

#include "../app/AppFixture.h"
#include "program/Program.h"
#include "ui/ProgramWindow.h"

namespace {

// What the process has loaded, as the kernel lists its mappings.
QByteArray mappedFiles()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray();
}

// Notes what the program had done when its window was painted for the first time.
class FirstPaintWitness final : public QObject {
public:
    FirstPaintWitness(QWidget& window, const QStringList& log) : m_window(window), m_log(log)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

    bool painted = false;
    QStringList logAtPaint;
    QByteArray mappedAtPaint;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !painted && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == &m_window) {
            painted = true;
            logAtPaint = m_log;
            mappedAtPaint = mappedFiles();
        }
        return false;
    }

private:
    QWidget& m_window;
    const QStringList& m_log;
};

} // namespace

// The menu is painted before anything it does not show is loaded: the soundtrack starts after it, and
// printing and reading aloud wait for the first screen that needs them.
class StartupOrderTest final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void firstPaintComesFirst_data();
    void firstPaintComesFirst();

private:
    StoreFixture m_files;
    QStringList m_log;
    std::unique_ptr<Program> m_program;
    std::unique_ptr<FirstPaintWitness> m_witness;
};

void StartupOrderTest::initTestCase()
{
    QVERIFY(m_files.build());
    m_program = std::make_unique<Program>(std::make_unique<RecordingOutput>(&m_log));
    m_witness = std::make_unique<FirstPaintWitness>(m_program->navigator().window(), m_log);
    QVERIFY(m_program->start(m_files.path));
    QTRY_VERIFY(m_witness->painted);
    QTRY_VERIFY(m_log.contains(QStringLiteral("open PerVeland/sonata-c.mid")));
}

void StartupOrderTest::firstPaintComesFirst_data()
{
    QTest::addColumn<QByteArray>("library");
    QTest::newRow("the soundtrack") << QByteArray();
    QTest::newRow("Qt Print Support") << QByteArray("libQt6PrintSupport.so");
    QTest::newRow("CUPS") << QByteArray("libcups.so");
    QTest::newRow("eSpeak NG") << QByteArray("libespeak-ng.so");
    QTest::newRow("Qt Multimedia") << QByteArray("libQt6Multimedia.so");
    QTest::newRow("Qt Network") << QByteArray("libQt6Network.so");
    QTest::newRow("the printing module") << QByteArray("velandoria-print.so");
    QTest::newRow("the speech module") << QByteArray("velandoria-speech.so");
}

void StartupOrderTest::firstPaintComesFirst()
{
    QFETCH(QByteArray, library);
    if (library.isEmpty()) {
        QCOMPARE(m_witness->logAtPaint, QStringList());
        return;
    }
    QVERIFY(!m_witness->mappedAtPaint.isEmpty());
    QVERIFY2(!m_witness->mappedAtPaint.contains(library), library.constData());
}

QTEST_MAIN(StartupOrderTest)
#include "StartupOrderTest.moc"
