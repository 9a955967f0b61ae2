// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "register/MistakesScreen.h"

#include <QComboBox>
#include <QDate>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include "exercises/questionnaire/QuestionnaireTopics.h"
#include "exercises/questionnaire/SlideReview.h"
#include "print/PrintOutcome.h"
#include "print/Printing.h"
#include "register/MistakesLayout.h"
#include "register/NewFile.h"
#include "register/TeacherWidgets.h"
#include "store/ResultsExport.h"
#include "ui/ButtonLabel.h"
#include "ui/MessageBox.h"
#include "ui/Theme.h"

using namespace TeacherWidgets;

namespace {

// Characters in a printed line, counted from column 1; a line that starts further right has that
// much less room.
constexpr int printWidth = 72;

} // namespace

// The question bank is read once, here, and the model's lookup reads it through statement().
// m_bank is declared before m_model, so it is ready before the lookup can be called and outlives
// the model.
MistakesScreen::MistakesScreen(const ResultsStore& store, Routes routes, const QString& slideFolder, QWidget* parent)
    : Screen(screenName, Theme::background, fullCanvas, parent), m_store(store), m_routes(std::move(routes)),
      m_bank(QuestionBankSource::readFolder(QStringLiteral(":/domande"))), m_slides(SlideCatalogue::load(slideFolder)),
      m_model([this](const QString& topic, int place) { return statement(topic, place); })
{
    setWindowTitle(MistakesModel::title);
    heading(*this, MistakesModel::title);
    m_status = statusLine(*this);

    QLabel* exerciseCaption = caption(this, *this, QStringLiteral("Esercizio"), MistakesLayout::exerciseCaption);
    m_exercise = place(new QComboBox(this), MistakesLayout::exercise);
    m_exercise->setObjectName(QStringLiteral("Esercizio"));
    m_exercise->setAccessibleName(QStringLiteral("Esercizio"));
    for (const MistakesModel::Exercise& exercise : MistakesModel::exercises())
        m_exercise->addItem(exercise.caption);
    exerciseCaption->setBuddy(m_exercise);
    // Connected only after the drop-down is filled: adding the first item changes the current
    // index, and load() would then run before m_table exists.
    connect(m_exercise, &QComboBox::currentIndexChanged, this, &MistakesScreen::load);

    m_table = place(new QTableView(this), MistakesLayout::table);
    m_table->setObjectName(QStringLiteral("CosaSbaglia"));
    m_table->setAccessibleName(MistakesModel::title);
    m_table->setModel(&m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab moves on to the next control instead of the next cell, as the tab order set below
    // expects.
    m_table->setTabKeyNavigation(false);
    m_table->setWordWrap(false);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    styleTable(m_table);
    // Enter or a double click on a statement: the slide that teaches it.
    connect(m_table, &QTableView::activated, this, [this](const QModelIndex& index) { review(index.row()); });

    ButtonLabel* again =
        button(*this, QStringLiteral("LabRivedi"), QStringLiteral("Rivedi la diapositiva"), MistakesLayout::review);
    // With no current row the index is invalid and its row is -1, which review() answers with its
    // message.
    connect(again, &ButtonLabel::clicked, this, [this] { review(m_table->currentIndex().row()); });
    ButtonLabel* printIt = button(*this, QStringLiteral("LabStampa"), QStringLiteral("Stampa"), MistakesLayout::print);
    connect(printIt, &ButtonLabel::clicked, this, &MistakesScreen::print);
    ButtonLabel* save =
        button(*this, QStringLiteral("LabEsporta"), QStringLiteral("Esporta"), MistakesLayout::exportShown);
    connect(save, &ButtonLabel::clicked, this, &MistakesScreen::exportShown);
    QLabel* fileCaption = caption(this, *this, QStringLiteral("File"), MistakesLayout::fileCaption);
    m_exportFile = field(*this, QStringLiteral("FileEsporta"), QStringLiteral("File per l'esportazione"),
                         MistakesLayout::exportFile);
    m_exportFile->setFont(Theme::font(Theme::sans));
    fileCaption->setBuddy(m_exportFile);

    backAndExit(*this, m_routes.back, m_routes.exit);

    m_review = new SlideReview(*this, QStringLiteral("Torna a cosa sbaglia la classe"));
    m_review->hide();
    connect(m_review, &SlideReview::closed, this, [this] { m_table->setFocus(Qt::OtherFocusReason); });
    const QList<QWidget*> order{m_exercise, m_table, again, printIt, save, m_exportFile};
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// The base class handles the new size first, and the canvas widths are then fitted with the scale
// read after it.
void MistakesScreen::resizeEvent(QResizeEvent* event)
{
    Screen::resizeEvent(event);
    fitTable(m_table, MistakesLayout::columnWidths, scale());
}

// The pupils and the selection are stored before load(), which reads both. The drop-down is not
// touched, so the exercise chosen on an earlier visit stays chosen.
void MistakesScreen::open(const QStringList& pupils, const QString& selection)
{
    m_pupils = pupils;
    m_selection = selection;
    m_exportFile->setText(documentsFile(MistakesModel::title));
    load();
    m_table->setFocus(Qt::OtherFocusReason);
}

void MistakesScreen::load()
{
    // A drop-down with nothing chosen reports -1, which becomes the first exercise.
    const int chosen = std::max(0, m_exercise->currentIndex());
    const bool read = m_model.load(m_store, MistakesModel::exercises()[size_t(chosen)].table, m_pupils);
    m_status->setText(read ? QStringLiteral("%1 alunni: %2").arg(m_pupils.size()).arg(m_selection)
                           : QStringLiteral("Le risposte non si possono leggere ora: controlla l'archivio dei "
                                            "risultati (o il server della scuola) e riprova."));
    fitTable(m_table, MistakesLayout::columnWidths, scale());
    // The reset in the model cleared the current row. Choosing the first one gives Enter and the
    // review button a row to work on at once; an empty table keeps none.
    if (m_model.rowCount() > 0)
        m_table->setCurrentIndex(m_model.index(0, 0));
}

// Places count from 1. An unknown topic or a place out of range gives an empty string, which the
// model takes as the sign to show the stored item instead.
QString MistakesScreen::statement(const QString& topic, int place) const
{
    for (const QuestionBankTopic& bank : m_bank.topics)
        if (bank.key == topic && place >= 1 && place <= QuestionBankTopic::statementCount)
            return bank.statements[size_t(place - 1)];
    return {};
}

// A negative number in the bank means the statement has no slide, and is returned as no value,
// like an unknown topic or place.
std::optional<int> MistakesScreen::slideOf(const QString& topic, int place) const
{
    for (const QuestionBankTopic& bank : m_bank.topics)
        if (bank.key == topic && place >= 1 && place <= QuestionBankTopic::statementCount &&
            bank.slides[size_t(place - 1)] >= 0)
            return bank.slides[size_t(place - 1)];
    return std::nullopt;
}

void MistakesScreen::review(int row)
{
    const std::optional<std::pair<QString, QString>> which = m_model.statementOf(row);
    // A place that is not a number becomes 0, which slideOf() refuses. A slide is therefore found
    // only when there is also a statement, so both values can be read below the check.
    const std::optional<int> slide = which ? slideOf(which->first, which->second.toInt()) : std::nullopt;
    if (!slide) {
        MessageBox::inform(this, QStringLiteral("Solo le affermazioni dei questionari rimandano a una diapositiva: "
                                                "scegli «Questionari» e una sua riga."));
        return;
    }
    m_review->open(statement(which->first, which->second.toInt()),
                   m_slides.chapterSlide(QuestionnaireTopics::chapterEra(which->first), *slide));
}

// Prints what the model holds now, without reading the store again, so the paper matches the table
// on the screen.
void MistakesScreen::print()
{
    PrintPage page{MistakesModel::title, {}};
    // Breaks a text into lines that end within printWidth. The first starts at the given column
    // and the rest at column 7, so the room is 72 characters from column 1, 70 from column 3 and
    // 66 on continuation lines.
    const auto add = [&page](const QString& text, int column = 1) {
        QString rest = text;
        while (rest.size() > printWidth - (column - 1)) {
            // The search starts one place past the last character that fits, so a space right
            // after a full line still counts as a break.
            int cut = int(rest.lastIndexOf(u' ', printWidth - (column - 1)));
            // Without a usable space the text is cut at the full width, which also keeps the loop
            // moving: 100 unbroken characters from column 1 print as 72 and then 28.
            if (cut <= 0)
                cut = printWidth - (column - 1);
            page.lines.push_back({column, rest.left(cut).trimmed()});
            rest = rest.mid(cut).trimmed();
            column = 7;
        }
        page.lines.push_back({column, rest});
    };
    // Both texts go into one arg() call, so a "%2" inside the teacher's selection is printed as it
    // is and not replaced.
    add(QStringLiteral("COSA SBAGLIA LA CLASSE - %1 - %2").arg(m_exercise->currentText(), m_selection));
    add(QStringLiteral("%1 alunni, stampato il %2")
            .arg(m_pupils.size())
            .arg(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))));
    for (const QStringList& cells : m_model.rows()) {
        page.lines.push_back({});
        add(QStringLiteral("%1  %2  %3")
                .arg(cells[MistakesModel::Wrong], cells[MistakesModel::Share], cells[MistakesModel::Subject]));
        add(cells[MistakesModel::Item], 3);
        // Empty for questionnaires and observations, and for items without a common wrong answer;
        // no line is printed then.
        if (!cells[MistakesModel::CommonWrong].isEmpty())
            add(QStringLiteral("risposta sbagliata più data: %1").arg(cells[MistakesModel::CommonWrong]), 3);
    }
    const PrintOutcome outcome = Printing::print(page, m_selection);
    if (const QString message = outcome.message(); !message.isEmpty())
        MessageBox::inform(nullptr, message);
}

void MistakesScreen::exportShown()
{
    // The file opens with the UTF-8 byte order mark, by which spreadsheet programs recognise the
    // encoding and show accented letters correctly.
    QByteArray csv = QByteArrayLiteral("\xEF\xBB\xBF") + ResultsExport::line(MistakesModel::headers());
    for (const QStringList& cells : m_model.rows())
        csv += ResultsExport::line(cells);
    const QString path = m_exportFile->text();
    const QString problem = NewFile::write(path, csv);
    MessageBox::inform(nullptr,
                       problem.isEmpty() ? QStringLiteral("Ho esportato la classifica in %1.").arg(path) : problem);
    // After a success the field is given a newly computed path for the next export. After a
    // failure it keeps what was typed, so the teacher can correct it.
    if (problem.isEmpty())
        m_exportFile->setText(documentsFile(MistakesModel::title));
}
