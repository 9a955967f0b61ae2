// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include "../common/TestContext.h"
#include "../ui/LayoutCheck.h"
#include "store/ResultsStore.h"
#include "timeline/TimelineScreen.h"

namespace {

// The texts as a teacher left them in the sources, not the copy in the build's data folder.
SlideCatalogue sourceContent()
{
    return SlideCatalogue::load(qEnvironmentVariable("VELANDORIA_SOURCE_DIR") + QStringLiteral("/content/slides"));
}

} // namespace

// Every text of the time line in the screen's own text box at every display size: a pupil must never have to
// scroll, or the end of a slide (on the introduction, the instruction to start) goes unread.
class SlideFitTest final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void fitsItsBox_data();
    void fitsItsBox();

private:
    ResultsStore m_store{QStringLiteral("slide-fit-test")};
    TestContext m_program{m_store};
    std::unique_ptr<TimelineScreen> m_screen;
    QPlainTextEdit* m_text = nullptr;
};

void SlideFitTest::initTestCase()
{
    m_screen = std::make_unique<TimelineScreen>(m_program.context);
    m_text = m_screen->findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    QVERIFY(m_text);
    // The box lays its text out only once it is on the display, as it is for the pupil.
    m_screen->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_screen.get()));
}

void SlideFitTest::cleanupTestCase()
{
    m_screen.reset();
}

void SlideFitTest::fitsItsBox_data()
{
    QTest::addColumn<QString>("text");
    const SlideCatalogue content = sourceContent();
    QVERIFY(content.problems().isEmpty());
    QTest::newRow("introduction") << content.introduction().text();
    for (int era = 0; era < TimelineTables::eraCount; ++era) {
        QTest::addRow("opening %d", era) << content.opening(era).text();
        for (int slide = 0; slide < content.chapterSize(era); ++slide)
            if (!content.chapterSlide(era, slide).unchanged)
                QTest::addRow("chapter %d slide %d", era, slide) << content.chapterSlide(era, slide).text();
    }
}

void SlideFitTest::fitsItsBox()
{
    QFETCH(QString, text);
    QStringList overflows;
    for (const QSize& display : LayoutCheck::displays()) {
        m_screen->resize(display);
        QCoreApplication::processEvents();
        // The screen hands the box its text with line feeds alone.
        m_text->setPlainText(QString(text).replace(SlideCatalogue::paragraphBreak, QStringLiteral("\n")));
        QCoreApplication::processEvents();
        if (m_text->verticalScrollBar()->maximum() > 0 || m_text->horizontalScrollBar()->maximum() > 0)
            overflows << QStringLiteral("%1 lines do not fit at %2x%3")
                             .arg(m_text->document()->lineCount())
                             .arg(display.width())
                             .arg(display.height());
    }
    QVERIFY2(overflows.isEmpty(), qPrintable(overflows.join(QStringLiteral("; "))));
}

QTEST_MAIN(SlideFitTest)
#include "SlideFitTest.moc"
