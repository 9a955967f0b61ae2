// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "archive/ReportScreen.h"

#include <QFontMetricsF>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>

#include <cmath>

#include "app/Navigator.h"
#include "app/ScreenContext.h"
#include "app/ScreenNames.h"
#include "archive/ReportLayout.h"
#include "archive/ResultsGrid.h"
#include "print/Printing.h"
#include "session/ResultsSession.h"
#include "ui/ButtonLabel.h"
#include "ui/MessageBox.h"
#include "ui/PictureView.h"
#include "ui/ProgramWindow.h"
#include "ui/Theme.h"

namespace {

// Builds a report panel, fills it from a ResultsReport and prints it. buildLayout creates the
// widgets once, at places from ReportLayout, and showDisplay copies the report's current Display
// into them, so the constructor runs them in that order. avvio reloads the report for a pupil,
// refreshes the widgets and then works through the steps it got back, which are messages or a
// request to bring the panel forward. Printing reads the report object rather than the widgets, so
// showDisplay has to follow each open to keep paper and screen alike.
const QColor grey{0x40, 0x40, 0x40};
const QColor light{0xE0, 0xE0, 0xE0};
const QColor peach{0xFF, 0xE0, 0xC0};
const QColor purple{0xC0, 0x00, 0xC0};

// One row's pair of colours, shared by its composition box, panel, caption and count; the oval
// marker takes the text colour alone.
struct BoxLook {
    QColor text;
    QColor background;
};

// Box 1 to 3, and the count panel beside each in the same colours. The third box's blue is deeper than the
// layout's #8080FF, under whose peach text it read at 2.6:1; now 4.9:1.
const std::array<BoxLook, ResultsReport::compositionCount> boxLooks{{
    {{0x00, 0x00, 0xC0}, {0xC0, 0xC0, 0xFF}},
    {{0x80, 0x00, 0x00}, {0xFF, 0xC0, 0xFF}},
    {{0xFF, 0xE0, 0xC0}, {0x48, 0x48, 0xE8}},
}};

// Draws only an outline, so the panel underneath shows through, and lets mouse events pass.
class OvalMarker final : public QWidget {
public:
    OvalMarker(const QColor& colour, QWidget* parent) : QWidget(parent), m_colour(colour)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // A tenth of the height, but at least 1.5 pixels: a marker 36 high gets a 3.6 pixel line,
        // and the minimum takes over below a height of 15.
        const qreal pen = std::max(1.5, height() / 10.0);
        painter.setPen(QPen(m_colour, pen));
        painter.setBrush(Qt::NoBrush);
        // The line is centred on the ellipse's edge, so half of it falls outside; moving each side
        // in by a full pen width keeps it from being clipped.
        painter.drawEllipse(QRectF(rect()).adjusted(pen, pen, -pen, -pen));
    }

private:
    QColor m_colour;
};

// Shared by the labels placed directly on the screen. Passing {} as the background gives an
// invalid QColor, not black.
QLabel* text(Screen& screen, const QString& name, const QString& caption, const QColor& colour,
             const QColor& background, const CanvasPlace& where, bool bold,
             Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    QLabel* label = Theme::textLabel(&screen, caption, colour, alignment, background);
    label->setObjectName(name);
    label->setFont(Theme::font(Theme::sans, bold));
    return screen.place(label, where);
}

// Read-only, yet reachable with the keyboard so that a screen reader reads it; a long word breaks anywhere
// rather than leaving the box.
QPlainTextEdit* compositionBox(Screen& screen, int n, const BoxLook& look, const CanvasPlace& where)
{
    auto* box = new QPlainTextEdit(&screen);
    box->setObjectName(QStringLiteral("Text%1").arg(n));
    box->setAccessibleName(QStringLiteral("Componimento %1").arg(n));
    box->setReadOnly(true);
    // Set after setReadOnly, which resets the interaction flags and could drop selection by
    // keyboard.
    box->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    box->setFocusPolicy(Qt::StrongFocus);
    // Tab moves on to the next control, so the box does not hold keyboard focus captive.
    box->setTabChangesFocus(true);
    box->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setFrameStyle(QFrame::Box | QFrame::Plain);
    box->setFont(Theme::font(Theme::sans));
    Theme::colourArea(box, look.background, look.text);
    return screen.place(box, where);
}

ButtonLabel* command(Screen& screen, const QString& name, const QString& caption, const CanvasPlace& where)
{
    auto* label = new ButtonLabel(caption, Theme::navy, &screen);
    label->setObjectName(name);
    label->setHoverColour(QColor());
    label->setBackgroundColour(Theme::lilac);
    label->setFont(Theme::font(Theme::sans, true));
    return screen.place(label, where);
}

// The caption with the count read in its gap, as a screen reader should say it.
QString spoken(const ResultsReport::Display& shown, int i)
{
    // An empty count is read aloud as zero, although the label itself stays blank.
    const QString count = shown.ideasFound[i].isEmpty() ? QStringLiteral("0") : shown.ideasFound[i];
    // The number goes in after the first space of the gap, and simplified() then squeezes the
    // spaces left over: a count of 3 gives "HAI INDIVIDUATO 3 IDEE CENTRALI SU 5".
    return QString(shown.captions[i])
        .replace(QStringLiteral("INDIVIDUATO "), QStringLiteral("INDIVIDUATO %1 ").arg(count))
        .simplified();
}

} // namespace

// The widget pointers are null until buildLayout has run, and showDisplay writes through them.
// That first call shows the report's initial display, before any pupil is loaded.
ReportScreen::ReportScreen(ScreenContext& context, QWidget* parent)
    : Screen(ScreenNames::report, grey, canvas, parent), m_context(context), m_report(context.results.store())
{
    setBorderColour(Theme::lilac);
    buildLayout();
    showDisplay();
}

// Siblings created later are stacked above earlier ones, so the order of creation matters wherever
// places overlap, as with a panel and its caption, or the stone and TORNA.
void ReportScreen::buildLayout()
{
    namespace L = ReportLayout;
    text(*this, QStringLiteral("LabRielaborazione"), QStringLiteral("RIELABORAZIONE"), light, {}, L::compositionsTitle,
         true);
    m_compositionsDate = text(*this, QStringLiteral("LabData"), {}, light, {}, L::compositionsDate, false);

    QFont captionFont = Theme::font(Theme::sans, true);
    captionFont.setPixelSize(int(L::ideasCaption.fontPixels));
    // Measured at the canvas font size, because the places computed from it are canvas coordinates
    // too. The plural caption is the longer one, so the singular fits the same width.
    const QFontMetricsF metrics(captionFont);
    // Room to spare: the type is hinted differently at every scale.
    const int captionWidth = int(std::ceil(metrics.horizontalAdvance(ResultsReport::ideasCaption) * 1.05)) + 6;
    // The caption has ten spaces in its gap: the first is counted in gapStart and the other nine
    // make up gapWidth. This holds for both captions, as they begin alike, and relies on the
    // caption being left-aligned.
    const int gapStart = int(metrics.horizontalAdvance(QStringLiteral("HAI INDIVIDUATO ")));
    const int gapWidth = int(metrics.horizontalAdvance(QString(9, QLatin1Char(' '))));
    // Rows are indexed from 0 but named from 1. The third row is two steps down, at y = 48 + 2 *
    // 128 = 304, and ends at 424, above the totals' title at 436.
    for (int i = 0; i < ResultsReport::compositionCount; ++i) {
        const int n = i + 1;
        const BoxLook& look = boxLooks[i];
        m_boxes[i] = compositionBox(*this, n, look, stepped(L::box, i, L::rowStep));

        // Created before the caption and the oval so that its background lies behind them.
        text(*this, QStringLiteral("Frame%1").arg(n), {}, look.text, look.background,
             {stepped(L::panel, i, L::rowStep)}, false)
            ->setFrameStyle(QFrame::Box | QFrame::Plain);
        const QRect captionRow = stepped(L::ideasCaption.rect, i, L::rowStep);
        // Centres the caption's rectangle instead of its text: if captionWidth came to 353, the
        // left edge would be 600 + (408 - 353) / 2 = 627.
        const QRect captionPlace(captionRow.x() + (captionRow.width() - captionWidth) / 2, captionRow.y(), captionWidth,
                                 captionRow.height());
        m_captions[i] = text(*this, QStringLiteral("LabIdee%1").arg(n), {}, look.text, look.background,
                             {captionPlace, L::ideasCaption.fontPixels}, true);
        // A wrapped caption would move its words and the count would no longer stand in the gap.
        m_captions[i]->setWordWrap(false);
        // The count stands in the gap the caption leaves for it.
        QLabel* count = Theme::textLabel(m_captions[i], {}, look.text, Qt::AlignCenter, look.background);
        count->setObjectName(QStringLiteral("LabIndividuati%1").arg(n));
        count->setFont(Theme::font(Theme::sans, true));
        // The count is a child of the caption, so these coordinates start from the caption's own
        // corner and not from the canvas.
        m_counts[i] = place(count, {gapStart, L::ideasCount.rect.y(), gapWidth, L::ideasCount.rect.height()},
                            L::ideasCount.fontPixels);
        // Labels take no focus by default; this lets the keyboard reach the count, whose
        // accessible name carries the whole sentence.
        m_counts[i]->setFocusPolicy(Qt::TabFocus);
        place(new OvalMarker(look.text, this), stepped(L::oval, i, L::rowStep));
    }

    text(*this, QStringLiteral("LabConcettualizzazione"), QStringLiteral("CONCETTUALIZZAZIONE"), peach, {},
         L::conceptsTitle, true);
    m_conceptsDate = text(*this, QStringLiteral("LabDataConcetti"), {}, peach, {}, L::conceptsDate, false);
    // The first width is the row header's, which leaves three data columns. The header takes 1100
    // of 5500 twips, a fifth of the grid's inner width.
    m_concepts = place(new ResultsGrid(2, {1100, 1500, 1300, 1600}, this), L::concepts);
    m_concepts->setObjectName(QStringLiteral("GridConcetti"));
    m_concepts->setAccessibleName(QStringLiteral("Concettualizzazione"));
    m_concepts->setCellColours(Theme::background, Theme::pink);
    // Only stored here: the colours reach the items when showDisplay calls setContents, and row 0
    // must stay the right answers and row 1 the wrong ones.
    m_concepts->setRowColours(0, purple, Theme::pink);
    m_concepts->setRowColours(1, Theme::hoverRed, Theme::hoverRed);
    // No text colour for the sections here: the row headers keep their own.
    m_concepts->setStyleSheet(QStringLiteral("QTableWidget { gridline-color: #808080; }"
                                             "QTableWidget::item:selected { background: #404080; }"
                                             "QHeaderView::section { background: #000040;"
                                             " border: 1px solid #808080; padding: 1px; }"
                                             "QTableCornerButton::section { background: #000040;"
                                             " border: 1px solid #808080; }"));
    // The style sheet names no text colour, so the column headers take peach from this palette,
    // while the row headers use the foreground given by setRowColours.
    for (QHeaderView* header : {m_concepts->horizontalHeader(), m_concepts->verticalHeader()}) {
        QPalette p = header->palette();
        p.setColor(QPalette::ButtonText, peach);
        header->setPalette(p);
    }

    m_print = command(*this, QStringLiteral("LabStampa"), QStringLiteral("Stampa questi risultati"), L::print);
    connect(m_print, &ButtonLabel::clicked, this, &ReportScreen::print);
    ButtonLabel* exit = command(*this, QStringLiteral("LabEsci"), QStringLiteral("ESCI"), L::exit);
    connect(exit, &ButtonLabel::clicked, &m_context.navigator, &Navigator::exitProgram);

    auto* stone = place(new PictureView(this), L::stone);
    stone->setObjectName(QStringLiteral("ImageTorna"));
    stone->setPicture(QStringLiteral("PerVeland/layout/cornice-torna.jpg"));
    auto* torna = place(new ButtonLabel(QStringLiteral("TORNA"), Theme::pink, this), L::torna);
    torna->setObjectName(QStringLiteral("LabTORNA"));
    torna->setFont(Theme::font(Theme::sans, true));
    torna->setBackgroundColour(grey);
    connect(torna, &ButtonLabel::clicked, this, &ReportScreen::back);
}

// The smaller ratio fits the full canvas inside the window, and whatever space remains is split
// evenly on both sides.
QPoint ReportScreen::panelPosition(QSize windowSize) const
{
    // Where it would stand over the archive's canvas: flush left, 400 twips down.
    const qreal scale =
        std::min(qreal(windowSize.width()) / fullCanvas.width(), qreal(windowSize.height()) / fullCanvas.height());
    const int left = (windowSize.width() - int(std::lround(fullCanvas.width() * scale))) / 2;
    const int top = (windowSize.height() - int(std::lround(fullCanvas.height() * scale))) / 2;
    // Twips are divided by 15.0 to keep the fraction: 400 twips are 26.67 canvas pixels, which at
    // a scale of 1.5 round to 40.
    return {left, top + int(std::lround(topTwips / 15.0 * scale))};
}

void ReportScreen::panelShown()
{
    m_boxes[0]->setFocus(Qt::OtherFocusReason);
}

void ReportScreen::avvio(const QString& identity)
{
    // The whole report is reset before anything is shown, so nothing of the pupil shown before remains.
    const std::vector<ResultsReport::Step> steps = m_report.open(identity);
    // Runs before the steps, so the widgets already hold the new pupil's values when a message
    // appears. Without a BringToFront step the panel is never presented.
    showDisplay();
    for (const ResultsReport::Step& step : steps) {
        if (step.kind == ResultsReport::Step::Kind::Message)
            MessageBox::inform(nullptr, step.message);
        else
            m_context.navigator.window().present(this);
    }
}

void ReportScreen::showDisplay()
{
    const ResultsReport::Display& shown = m_report.display();
    m_compositionsDate->setText(shown.compositionsDate);
    m_compositionsDate->setAccessibleName(QStringLiteral("Data dei componimenti: %1").arg(shown.compositionsDate));
    for (int i = 0; i < ResultsReport::compositionCount; ++i) {
        m_boxes[i]->setPlainText(shown.compositions[i]);
        m_captions[i]->setText(shown.captions[i]);
        m_counts[i]->setText(shown.ideasFound[i]);
        m_counts[i]->setAccessibleName(QStringLiteral("Componimento %1: %2").arg(i + 1).arg(spoken(shown, i)));
    }
    // The rows are given as right, then wrong, and each follows the column order of the headers.
    m_concepts->setContents(
        QString(), {QStringLiteral("SOVRACONCETTI"), QStringLiteral("CONCETTI"), QStringLiteral("SPAZIO - TEMPO")},
        {QStringLiteral("GIUSTI"), QStringLiteral("SBAGLIATI")},
        {{shown.overconceptsRight, shown.conceptsRight, shown.spaceTimeRight},
         {shown.overconceptsWrong, shown.conceptsWrong, shown.spaceTimeWrong}});
    m_conceptsDate->setText(shown.conceptsDate);
    m_conceptsDate->setAccessibleName(QStringLiteral("Data della concettualizzazione: %1").arg(shown.conceptsDate));
}

void ReportScreen::print()
{
    const PrintOutcome outcome = Printing::print(m_report.printout(), m_report.student());
    // An empty message means there is nothing to tell the user.
    if (const QString message = outcome.message(); !message.isEmpty())
        MessageBox::inform(this, message);
}

void ReportScreen::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        back();
        // Returns without calling the base class, so Escape is not handled twice.
        return;
    }
    Screen::keyPressEvent(event);
}

void ReportScreen::back()
{
    // The panel is only hidden: its widgets and loaded report stay until the next avvio.
    hide();
}
