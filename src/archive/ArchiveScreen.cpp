// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "archive/ArchiveScreen.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>

#include "app/Navigator.h"
#include "app/ScreenContext.h"
#include "app/ScreenNames.h"
#include "app/SharedState.h"
#include "archive/ArchiveLayout.h"
#include "archive/ReportScreen.h"
#include "archive/ResultsGrid.h"
#include "register/RegisterScreen.h"
#include "session/ResultsSession.h"
#include "ui/ButtonLabel.h"
#include "ui/MessageBox.h"
#include "ui/PictureView.h"
#include "ui/ProgramWindow.h"
#include "ui/Theme.h"

namespace {

const QColor grey{0x40, 0x40, 0x40};
const QColor olive{0xC0, 0xC0, 0x00};
const QColor silver{0xC0, 0xC0, 0xC0};
const QColor cellBackground{0xFF, 0xF8, 0xE8};

QFrame* frame(Screen& screen, const QString& name, const QRect& where)
{
    auto* box = new QFrame(&screen);
    box->setObjectName(name);
    box->setFrameStyle(QFrame::Box | QFrame::Plain);
    // A plain frame draws its line in the foreground colour, so the text colour is what colours
    // the border of a box without text.
    Theme::setTextColour(box, Theme::lilac);
    return screen.place(box, where);
}

QLabel* text(Screen& screen, const QString& caption, const QColor& colour, const CanvasPlace& where, bool bold = false)
{
    QLabel* label = Theme::textLabel(&screen, caption, colour);
    label->setFont(Theme::font(Theme::sans, bold));
    return screen.place(label, where);
}

QLineEdit* searchBox(Screen& screen, const QString& name, const QString& accessibleName, const CanvasPlace& where)
{
    auto* box = new QLineEdit(&screen);
    box->setObjectName(name);
    box->setAccessibleName(accessibleName);
    // Each part alone may be as long as a whole stored name; the search says when the two are too long.
    box->setMaxLength(Schema::maxNomeLength);
    box->setAlignment(Qt::AlignCenter);
    box->setFont(Theme::font(Theme::sans, true));
    box->setFrame(false);
    Theme::colourArea(box, Theme::navy, Theme::lilac);
    return screen.place(box, where);
}

ButtonLabel* link(Screen& screen, const QString& name, const QString& caption, const QColor& resting,
                  const CanvasPlace& where)
{
    auto* label = new ButtonLabel(caption, resting, &screen);
    label->setObjectName(name);
    label->setFont(Theme::font(Theme::sans, true));
    return screen.place(label, where);
}

} // namespace

const Activity& ArchiveScreen::activity()
{
    // Made at the first call and shared by all later ones; its function makes a new screen each
    // time it is run.
    static const Activity activity{
        QStringLiteral("archivio"), ScreenNames::archive, std::nullopt, {}, [](ScreenContext& context) {
            return new ArchiveScreen(context);
        }};
    return activity;
}

// Builds the controls only. The header and the grids stay without contents until refresh, search
// or showPupil runs.
ArchiveScreen::ArchiveScreen(ScreenContext& context, QWidget* parent)
    : Screen(ScreenNames::archive, grey, fullCanvas, parent), m_context(context), m_common(*this, context),
      m_archive(context.results.store(), context.results)
{
    setWindowTitle(title);
    buildLayout();
}

ReportScreen* ArchiveScreen::report() const
{
    return m_report;
}

ArchiveScreen::~ArchiveScreen()
{
    // The report lives in the program window once shown; it goes with the archive that made it.
    delete m_report.data();
}

void ArchiveScreen::buildLayout()
{
    namespace L = ArchiveLayout;
    // A band across the top, so that it stays in sight above the report.
    m_header = text(*this, QString(), olive, L::header, true);
    m_header->setObjectName(QStringLiteral("LabNOME"));
    // A label normally lets what is behind it show through; filling it with the palette's Window
    // colour makes the band opaque.
    m_header->setAutoFillBackground(true);
    QPalette band = m_header->palette();
    band.setColor(QPalette::Window, Theme::background);
    m_header->setPalette(band);
    // Labels take no focus by default; this lets the Tab key reach the pupil's name.
    m_header->setFocusPolicy(Qt::TabFocus);

    for (int i = 0; i < ArchiveGrids::count; ++i) {
        const auto index = ArchiveGrids::Index(i);
        const ArchiveGrids::Grid& definition = ArchiveGrids::grid(index);
        // The place follows from the index, two to a row: grid 3 is in column 1 of row 1, at x = 8
        // + 372 = 380 and y = 62 + 408 + 4 + 40 = 514. The height depends on the number of data
        // rows, so the caption is placed from this rectangle too.
        const QRect where = L::grid(i, definition.dataRows);
        QLabel* caption = text(*this, definition.caption, Theme::lilac, L::gridCaption(where), true);
        caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        caption->setObjectName(QStringLiteral("Caption%1").arg(i + 1));
        auto* grid = place(new ResultsGrid(definition.dataRows, definition.widths, this), where, L::gridFontPixels);
        grid->setObjectName(QStringLiteral("Grid%1").arg(i + 1));
        grid->setAccessibleName(definition.caption);
        grid->setCellColours(cellBackground, Theme::black);
        grid->setStyleSheet(QStringLiteral("QTableWidget { gridline-color: #808080; }"
                                           "QTableWidget::item:selected { background: #FFE080; color: black; }"
                                           "QHeaderView::section { background: #C0C0FF; color: #000040;"
                                           " border: 1px solid #808080; padding: 1px; }"
                                           "QTableCornerButton::section { background: #C0C0FF;"
                                           " border: 1px solid #808080; }"
                                           "QLabel#corner { color: #000040; }"));
        caption->setBuddy(grid);
        // Stored under its ArchiveGrids index, by which showArchive matches each widget with its
        // contents.
        m_grids[i] = grid;
    }

    // Made before the captions and boxes it surrounds, since Qt stacks later siblings above
    // earlier ones. The report frame and the stone under "TORNA" follow the same order.
    frame(*this, QStringLiteral("FrameCerca"), L::searchFrame);
    text(*this, QStringLiteral("Cerca i RISULTATI di......... Scrivi il NOME qui sotto"), Theme::lilac, L::nomeCaption)
        ->setObjectName(QStringLiteral("LabCercaNome"));
    m_nome = searchBox(*this, QStringLiteral("NOME"), QStringLiteral("Nome da cercare"), L::nome);
    text(*this, QStringLiteral("e qui sotto scrivi il COGNOME"), Theme::lilac, L::cognomeCaption)
        ->setObjectName(QStringLiteral("LabCercaCognome"));
    m_cognome = searchBox(*this, QStringLiteral("COGNOME"), QStringLiteral("Cognome da cercare"), L::cognome);
    ButtonLabel* search = link(*this, QStringLiteral("LabCERCA"), searchCaption, silver, L::search);
    search->setBackgroundColour(Theme::navy);
    search->setCaptionColour(Theme::lilac);
    connect(search, &ButtonLabel::clicked, this, &ArchiveScreen::search);
    // Enter leads from the first name to the surname, and from there starts the search, as a click
    // on the link does. The overload is named because setFocus also has a form that takes a
    // reason.
    connect(m_nome, &QLineEdit::returnPressed, m_cognome, qOverload<>(&QWidget::setFocus));
    connect(m_cognome, &QLineEdit::returnPressed, this, &ArchiveScreen::search);

    frame(*this, QStringLiteral("FrameRielabora"), L::reportFrame);
    ButtonLabel* report = link(*this, QStringLiteral("LabRielabora"), reportCaption, Theme::pink, L::report);
    connect(report, &ButtonLabel::clicked, this, &ArchiveScreen::openReport);

    ButtonLabel* classRegister = link(*this, QStringLiteral("LabRegistro"), QStringLiteral("Registro della classe"),
                                      Theme::lilac, L::classRegister);
    connect(classRegister, &ButtonLabel::clicked, this, [this] {
        // The cast gives null when the screen shown is not the register, and then nothing is
        // opened.
        if (auto* opened = qobject_cast<RegisterScreen*>(m_context.navigator.showScreen(ScreenNames::classRegister)))
            opened->open();
    });

    m_common.speakers(QStringLiteral("Label6"), QStringLiteral("Label7"), L::speakers);

    auto* stone = place(new PictureView(this), L::stone);
    stone->setObjectName(QStringLiteral("ImageTorna"));
    stone->setPicture(QStringLiteral("PerVeland/layout/cornice-torna.jpg"));
    ButtonLabel* torna = link(*this, QStringLiteral("LabTORNA"), QStringLiteral("TORNA"), Theme::pink, L::torna);
    torna->setBackgroundColour(grey);
    connect(torna, &ButtonLabel::clicked, this, &ArchiveScreen::back);

    m_common.exit(QStringLiteral("Esco"), {L::exit, Theme::pink, Theme::hoverRed});
}

// An ordinary opening, so any register remembered from a pupil picked there is forgotten, or
// "TORNA" would lead to it. The window's current screen becomes the one to go back to; when that
// is already the archive, the earlier m_below is kept, so that "TORNA" does not lead back here.
void ArchiveScreen::refresh()
{
    m_register.clear();
    if (QWidget* current = m_context.navigator.window().currentScreen(); current && current != this)
        m_below = current;
    showArchive(m_archive.refresh());
}

void ArchiveScreen::search()
{
    showArchive(m_archive.search(m_nome->text(), m_cognome->text()));
}

// Draws what m_archive holds now. The callers pass the result of the archive call that changes it,
// and as an argument is evaluated before the body runs, the header and grids read here are already
// the new ones. Messages come last, in the order given, once all the grids are set.
void ArchiveScreen::showArchive(const QStringList& messages)
{
    m_header->setText(m_archive.header());
    m_header->setAccessibleName(QStringLiteral("Risultati di %1").arg(m_archive.header()));
    for (int i = 0; i < ArchiveGrids::count; ++i) {
        const GridContents& contents = m_archive.grid(ArchiveGrids::Index(i));
        m_grids[i]->setContents(contents.corner, contents.columnHeaders, contents.rowLabels, contents.cells);
        // Tells assistive technology whose results the grid holds, or that this pupil has none in
        // it.
        m_grids[i]->setAccessibleDescription(
            contents.filled ? m_archive.header() : QStringLiteral("Nessun risultato di %1").arg(m_archive.header()));
    }
    for (const QString& message : messages)
        MessageBox::inform(nullptr, message); // the archive may not be in the window yet
}

// The counterpart of refresh for a pupil chosen in the register: it sets m_register and leaves
// m_below alone. Were refresh to run after this, it would clear m_register and "TORNA" would miss
// the register.
void ArchiveScreen::showPupil(const QString& identity)
{
    // Read before present, which makes the archive itself the screen in the window.
    if (QWidget* current = m_context.navigator.window().currentScreen(); current && current != this)
        m_register = current;
    m_context.navigator.window().present(this);
    showArchive(m_archive.showPupil(identity));
}

// Restores the archive's own state first, then chooses the screen: the register if a pupil came
// from it, else the screen below, else the menu. Both pointers are QPointers, so a screen
// destroyed meanwhile counts as absent and the next choice is taken.
void ArchiveScreen::back()
{
    m_archive.back();
    if (m_register) {
        m_context.navigator.window().present(m_register);
        // Cleared only after it has been presented. A later "TORNA" then goes to m_below unless
        // showPupil sets it again.
        m_register.clear();
    } else if (m_below)
        m_context.navigator.window().present(m_below);
    else
        m_context.navigator.showScreen(ScreenNames::menu);
}

// The report is made once and used again; if it has been destroyed, the pointer is null and a new
// one is made. The current student is handed over at every call, so a reused report does not keep
// the pupil of the time before.
void ArchiveScreen::openReport()
{
    if (!m_report)
        m_report = new ReportScreen(m_context);
    m_report->avvio(m_context.results.currentStudent());
}
