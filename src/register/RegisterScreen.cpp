// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "register/RegisterScreen.h"

#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStandardPaths>
#include <QTableView>

#include "print/PrintOutcome.h"
#include "print/Printing.h"
#include "register/NewFile.h"
#include "register/RegisterLayout.h"
#include "register/RegisterPrint.h"
#include "register/ResultsDeletion.h"
#include "register/ScoreDelegate.h"
#include "register/TeacherPin.h"
#include "register/TeacherWidgets.h"
#include "store/ResultsExport.h"
#include "store/ResultsStore.h"
#include "ui/ButtonLabel.h"
#include "ui/MessageBox.h"
#include "ui/Theme.h"

namespace {

using TeacherWidgets::caption;
using TeacherWidgets::documentsFile;
using TeacherWidgets::field;

} // namespace

// Builds the register, the PIN gate and the delete panel once, all on the same canvas; later only
// their visibility changes. The routes are the ways out to other screens, and each is tested
// before it is called, so a caller may leave some unset.
RegisterScreen::RegisterScreen(ResultsStore& store, Routes routes, QWidget* parent)
    : Screen(QStringLiteral("RegistroClasse"), Theme::background, fullCanvas, parent), m_store(store),
      m_routes(std::move(routes))
{
    setWindowTitle(title);
    TeacherWidgets::heading(*this, title);
    m_status = TeacherWidgets::statusLine(*this);
    m_status->setWordWrap(true);
    buildRegister();
    buildGate();
    buildDeletePanel();

    TeacherWidgets::backAndExit(
        *this,
        [this] {
            // Whoever comes next finds the register locked again.
            lock();
            if (m_routes.back)
                m_routes.back();
        },
        [this] {
            if (m_routes.exit)
                m_routes.exit();
        });
    // This comes after all three build methods because lock touches widgets from each of them. The
    // screen therefore starts with an empty model and the gate showing.
    lock();
}

ButtonLabel* RegisterScreen::button(const QString& name, const QString& text, const CanvasPlace& where)
{
    return TeacherWidgets::button(*this, name, text, where);
}

void RegisterScreen::buildRegister()
{
    QLabel* searchCaption = caption(this, *this, QStringLiteral("Cerca un alunno"), RegisterLayout::searchCaption);
    m_search = field(*this, QStringLiteral("Cerca"), QStringLiteral("Cerca un alunno"), RegisterLayout::search);
    m_search->setMaxLength(2 * Schema::maxNomeLength);
    searchCaption->setBuddy(m_search);
    // The filter follows the typing letter by letter; there is no search button.
    connect(m_search, &QLineEdit::textChanged, &m_filter, &RegisterFilter::setSearch);

    QLabel* classCaption = caption(this, *this, QStringLiteral("Classe"), RegisterLayout::classCaption);
    m_class = place(new QComboBox(this), RegisterLayout::classChoice);
    m_class->setObjectName(QStringLiteral("Classe"));
    m_class->setAccessibleName(QStringLiteral("Classe"));
    classCaption->setBuddy(m_class);
    connect(m_class, &QComboBox::currentTextChanged, &m_filter, &RegisterFilter::setClass);

    ButtonLabel* progress = button(QStringLiteral("LabComeVa"), QStringLiteral("Come va"), RegisterLayout::progress);
    progress->setAccessibleDescription(QStringLiteral("I progressi dell'alunno della riga scelta"));
    connect(progress, &ButtonLabel::clicked, this, [this] {
        // This goes by the current row, the one with the keyboard cursor, not by the selection, as
        // progress is shown for one pupil at a time.
        const QModelIndex current = m_table->currentIndex();
        if (!current.isValid()) {
            MessageBox::inform(this, QStringLiteral("Scegli prima, nel registro, la riga di un alunno."));
            return;
        }
        if (m_routes.openProgress)
            m_routes.openProgress(current.data(RegisterModel::NomeRole).toString());
    });
    ButtonLabel* again = button(QStringLiteral("LabAggiorna"), QStringLiteral("Aggiorna"), RegisterLayout::reload);
    connect(again, &ButtonLabel::clicked, this, &RegisterScreen::reload);

    m_table = place(new QTableView(this), RegisterLayout::table);
    m_table->setObjectName(QStringLiteral("Registro"));
    m_table->setAccessibleName(title);
    // The table sees the filter, not the model. Its row numbers are therefore those on screen and
    // must pass through mapToSource before they are used with m_model.
    m_table->setModel(&m_filter);
    // The view does not take ownership of a delegate, so the table is made its parent.
    m_table->setItemDelegate(new ScoreDelegate(m_table));
    m_table->setSortingEnabled(true);
    m_table->sortByColumn(RegisterColumns::Pupil, Qt::AscendingOrder);
    // Whole rows are selected because selectedNames relies on selectedRows, which leaves out rows
    // selected only in part.
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table for the next control instead of walking through every cell.
    m_table->setTabKeyNavigation(false);
    m_table->setWordWrap(false);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setHighlightSections(false);
    m_table->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    TeacherWidgets::styleTable(m_table);
    // Enter, or a double click, on a row: the archive of that pupil.
    connect(m_table, &QTableView::activated, this, [this](const QModelIndex& index) {
        if (m_routes.openPupil && index.isValid())
            m_routes.openPupil(index.data(RegisterModel::NomeRole).toString());
    });

    m_newClass = field(*this, QStringLiteral("NuovaClasse"), QStringLiteral("Classe da dare agli alunni scelti"),
                       RegisterLayout::newClass);
    m_newClass->setMaxLength(20);
    ButtonLabel* give =
        button(QStringLiteral("LabDaiClasse"), QStringLiteral("Dai la classe"), RegisterLayout::giveClass);
    connect(give, &ButtonLabel::clicked, this, &RegisterScreen::assignClass);
    connect(m_newClass, &QLineEdit::returnPressed, this, &RegisterScreen::assignClass);
    ButtonLabel* erase =
        button(QStringLiteral("LabCancella"), QStringLiteral("Cancella i risultati"), RegisterLayout::erase);
    connect(erase, &ButtonLabel::clicked, this, &RegisterScreen::askToDelete);
    ButtonLabel* print =
        button(QStringLiteral("LabStampa"), QStringLiteral("Stampa il registro"), RegisterLayout::print);
    connect(print, &ButtonLabel::clicked, this, &RegisterScreen::printRegister);
    ButtonLabel* save = button(QStringLiteral("LabEsporta"), QStringLiteral("Esporta"), RegisterLayout::exportShown);
    connect(save, &ButtonLabel::clicked, this, &RegisterScreen::exportShown);
    QLabel* fileCaption = caption(this, *this, QStringLiteral("File"), RegisterLayout::fileCaption);
    m_exportFile = field(*this, QStringLiteral("FileEsporta"), QStringLiteral("File per l'esportazione"),
                         RegisterLayout::exportFile);
    m_exportFile->setFont(Theme::font(Theme::sans));
    fileCaption->setBuddy(m_exportFile);
    ButtonLabel* mistakes =
        button(QStringLiteral("LabCosaSbaglia"), QStringLiteral("Cosa sbaglia la classe"), RegisterLayout::mistakes);
    mistakes->setAccessibleName(QStringLiteral("Cosa sbaglia la classe"));
    connect(mistakes, &ButtonLabel::clicked, this, [this] {
        if (m_routes.openMistakes)
            m_routes.openMistakes(m_filter.shownNames(), selection());
    });

    // The controls that vanish behind the gate and are disabled while the delete panel is open. A
    // control added to the register must be listed here too, or it stays visible while the
    // register is locked.
    m_registerWidgets = {searchCaption, m_search, classCaption, m_class, progress,    again,        m_table, m_newClass,
                         give,          erase,    print,        save,    fileCaption, m_exportFile, mistakes};
}

// One gate serves two cases: typing the PIN, and choosing it the first time, when the second box
// appears as well. showGate decides between them through m_choosing.
void RegisterScreen::buildGate()
{
    m_gateText = caption(this, *this, QString(), RegisterLayout::gateText, Qt::AlignCenter);
    m_gateText->setObjectName(QStringLiteral("LabPin"));
    m_gateText->setWordWrap(true);
    QLabel* pinCaption = caption(this, *this, QStringLiteral("PIN del docente"), RegisterLayout::pinCaption);
    m_pin = field(*this, QStringLiteral("Pin"), QStringLiteral("PIN del docente"), RegisterLayout::pin);
    m_repeatLabel = caption(this, *this, QStringLiteral("Ripeti il PIN"), RegisterLayout::repeatCaption);
    m_repeat = field(*this, QStringLiteral("RipetiPin"), QStringLiteral("Ripeti il PIN"), RegisterLayout::repeat);
    for (QLineEdit* box : {m_pin, m_repeat}) {
        box->setEchoMode(QLineEdit::Password);
        box->setMaxLength(TeacherPin::maxDigits);
        // The pattern lets through digits and the empty box; too short a PIN is caught later, in
        // confirmPin. The box is the validator's parent because a line edit does not own its
        // validator.
        box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), box));
    }
    pinCaption->setBuddy(m_pin);
    m_repeatLabel->setBuddy(m_repeat);
    ButtonLabel* enter = button(QStringLiteral("LabApri"), QStringLiteral("Apri il registro"), RegisterLayout::open);
    connect(enter, &ButtonLabel::clicked, this, &RegisterScreen::confirmPin);
    connect(m_pin, &QLineEdit::returnPressed, this, [this] {
        // While a PIN is being chosen, Enter in the first box moves on to the second; otherwise it
        // is the same as pressing the button.
        if (m_choosing)
            m_repeat->setFocus();
        else
            confirmPin();
    });
    connect(m_repeat, &QLineEdit::returnPressed, this, &RegisterScreen::confirmPin);
    // The repeat box and its label are listed although they show only while a PIN is chosen;
    // setRegisterVisible corrects them after it has gone through the list.
    m_gateWidgets = {m_gateText, pinCaption, m_pin, m_repeatLabel, m_repeat, enter};
}

// The panel is a child of this screen, not a separate window, so nothing blocks the controls
// beneath by itself: askToDelete disables them and closeDeletePanel or lock enables them again.
void RegisterScreen::buildDeletePanel()
{
    m_deletePanel = place(new QFrame(this), RegisterLayout::deletePanel);
    m_deletePanel->setObjectName(QStringLiteral("PannelloCancella"));
    m_deletePanel->setAccessibleName(QStringLiteral("Cancella i risultati"));
    m_deletePanel->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_deletePanel->setLineWidth(2);
    // A child widget does not paint its background unless told to; without this the table would
    // show through.
    m_deletePanel->setAutoFillBackground(true);
    QPalette panel = m_deletePanel->palette();
    panel.setColor(QPalette::Window, Theme::navy);
    panel.setColor(QPalette::WindowText, Theme::pink);
    m_deletePanel->setPalette(panel);

    m_deleteText =
        caption(m_deletePanel, *this, QString(), RegisterLayout::deleteSummary, Qt::AlignLeft | Qt::AlignTop);
    m_deleteText->setObjectName(QStringLiteral("LabRiepilogo"));
    m_deleteText->setWordWrap(true);
    // A label normally takes no focus. This one must, so that the summary can be reached with the
    // keyboard and askToDelete can start there.
    m_deleteText->setFocusPolicy(Qt::TabFocus);
    caption(m_deletePanel, *this, QStringLiteral("Esporta prima in questo file:"), RegisterLayout::deleteFileCaption);
    m_deleteFile = new QLineEdit(m_deletePanel);
    m_deleteFile->setObjectName(QStringLiteral("FileCancellati"));
    m_deleteFile->setAccessibleName(QStringLiteral("File dove esportare prima"));
    Theme::colourArea(m_deleteFile, Theme::white, Theme::black);
    place(m_deleteFile, RegisterLayout::deleteFile);
    // The button method makes children of the screen; these buttons must belong to the panel, so
    // that they show, hide and are placed with it.
    const auto panelButton = [this](const QString& name, const QString& text, const CanvasPlace& where) {
        auto* label = new ButtonLabel(text, Theme::pink, m_deletePanel);
        label->setObjectName(name);
        label->setFont(Theme::font(Theme::sans, true));
        label->setBackgroundColour(Theme::background);
        return place(label, where);
    };
    ButtonLabel* first =
        panelButton(QStringLiteral("LabEsportaPrima"), QStringLiteral("Esporta prima"), RegisterLayout::exportFirst);
    connect(first, &ButtonLabel::clicked, this, &RegisterScreen::exportBeforeDeleting);
    ButtonLabel* go =
        panelButton(QStringLiteral("LabConfermaCancella"), QStringLiteral("Cancella"), RegisterLayout::confirmDelete);
    connect(go, &ButtonLabel::clicked, this, &RegisterScreen::deleteChosen);
    ButtonLabel* cancel =
        panelButton(QStringLiteral("LabAnnulla"), QStringLiteral("Annulla"), RegisterLayout::cancelDelete);
    connect(cancel, &ButtonLabel::clicked, this, &RegisterScreen::closeDeletePanel);
    m_deletePanel->hide();
}

void RegisterScreen::resizeEvent(QResizeEvent* event)
{
    // The base class handles the resize first; the column widths are then worked out again from
    // scale().
    Screen::resizeEvent(event);
    fitTable();
}

void RegisterScreen::fitTable()
{
    TeacherWidgets::fitTable(m_table, RegisterLayout::columnWidths, scale());
}

// Shows either the register or the gate, never both. It reads m_choosing, so whoever changes that
// must call this again afterwards.
void RegisterScreen::setRegisterVisible(bool visible)
{
    for (QWidget* widget : std::as_const(m_registerWidgets))
        widget->setVisible(visible);
    for (QWidget* widget : std::as_const(m_gateWidgets))
        widget->setVisible(!visible);
    // These two lines must follow the loops, which have just shown the repeat box with the rest of
    // the gate.
    m_repeatLabel->setVisible(!visible && m_choosing);
    m_repeat->setVisible(!visible && m_choosing);
}

void RegisterScreen::open()
{
    // Opening the screen asks for the PIN each time, even if the register was unlocked when it was
    // last shown.
    showGate();
}

// Brings the screen back to its closed state from any other, including with the delete panel open.
// It is called by the constructor, on leaving with the back button and by showGate.
void RegisterScreen::lock()
{
    m_unlocked = false;
    // Hiding the table is not enough: the pupils are taken out of the model too, so a locked
    // screen holds no results.
    m_model.clear();
    m_toDelete.clear();
    m_deletePanel->hide();
    // If the delete panel was open the controls are still disabled, and without this they would be
    // so at the next unlocking.
    for (QWidget* widget : std::as_const(m_registerWidgets))
        widget->setEnabled(true);
    m_pin->clear();
    m_repeat->clear();
    setRegisterVisible(false);
}

// Locks, then asks the store whether a PIN exists and words the gate to match. An empty error
// string means success, here and in the other store calls of this screen.
void RegisterScreen::showGate()
{
    lock();
    TeacherPin::State state;
    // withConnection hands back just an error text, so the lambda leaves the real answer in a
    // variable of the caller. The same pattern returns below for checking, reading, exporting and
    // deleting.
    const QString error = m_store.withConnection([&state](QSqlDatabase& db) {
        state = TeacherPin::read(db);
        return state.error;
    });
    // A read that failed does not prove that no PIN exists, so choosing one is offered only when
    // the read went well.
    m_choosing = error.isEmpty() && !state.chosen;
    if (!error.isEmpty())
        m_gateText->setText(
            QStringLiteral("Il registro ora non si può aprire: %1").arg(ResultsStore::inItalian(error)));
    else if (m_choosing)
        m_gateText->setText(
            QStringLiteral("Il registro mostra i risultati di tutti gli alunni e permette di cancellarli: "
                           "è del docente. Scegli un PIN da %1 a %2 cifre e scrivilo due volte.")
                .arg(TeacherPin::minDigits)
                .arg(TeacherPin::maxDigits));
    else
        m_gateText->setText(QStringLiteral("Il registro è del docente: scrivi il PIN."));
    m_status->setText(m_store.onSchoolServer() ? QStringLiteral("Risultati del server della scuola.") : QString());
    // lock has already called this, but with the earlier m_choosing; the second call shows or
    // hides the repeat box for the state just read.
    setRegisterVisible(false);
    if (isVisible())
        m_pin->setFocus();
}

// Handles the button and the Enter key of the gate. With m_choosing the PIN is validated, compared
// and stored; otherwise it is checked against the stored one. unlock is reached from two places: a
// PIN just saved, and the verdict Right.
void RegisterScreen::confirmPin()
{
    const QString pin = m_pin->text();
    if (m_choosing) {
        if (const QString problem = TeacherPin::formProblem(pin); !problem.isEmpty()) {
            MessageBox::inform(nullptr, problem);
            return;
        }
        if (pin != m_repeat->text()) {
            // Only the repeated PIN is emptied; the first stays, so the teacher types one box
            // again and not both.
            m_repeat->clear();
            MessageBox::inform(nullptr, QStringLiteral("I due PIN non sono uguali: scrivi di nuovo il PIN sotto."));
            m_repeat->setFocus();
            return;
        }
        const QString error = m_store.withConnection([&pin](QSqlDatabase& db) { return TeacherPin::choose(db, pin); });
        if (!error.isEmpty()) {
            MessageBox::inform(nullptr, QStringLiteral("Il PIN non è stato salvato: %1\n\nRiprova più tardi.")
                                            .arg(ResultsStore::inItalian(error)));
            // Both boxes keep their text here, so trying again needs no typing.
            return;
        }
        unlock();
        return;
    }
    TeacherPin::Check result;
    const QString error = m_store.withConnection([&](QSqlDatabase& db) {
        // The time goes in from here as milliseconds since the epoch, the same unit in which
        // lockedUntil comes back.
        result = TeacherPin::check(db, pin, QDateTime::currentMSecsSinceEpoch());
        return result.error;
    });
    // The box is emptied before the outcome is looked at, so the digits remain after neither an
    // error nor a wrong PIN.
    m_pin->clear();
    if (!error.isEmpty()) {
        MessageBox::inform(nullptr, QStringLiteral("Il PIN non si può controllare: %1\n\nRiprova più tardi.")
                                        .arg(ResultsStore::inItalian(error)));
        return;
    }
    switch (result.verdict) {
    case TeacherPin::Verdict::Right:
        unlock();
        return;
    case TeacherPin::Verdict::Wrong:
        MessageBox::inform(nullptr,
                           result.triesLeft == 1
                               ? QStringLiteral("Il PIN è sbagliato. Hai ancora un tentativo, poi il registro "
                                                "resta chiuso per un minuto.")
                               : QStringLiteral("Il PIN è sbagliato. Hai ancora %1 tentativi.").arg(result.triesLeft));
        return;
    case TeacherPin::Verdict::Locked:
        // The hour shown is lockedUntil turned into the computer's local time, with seconds
        // because the wait is short.
        MessageBox::inform(
            nullptr, QStringLiteral("Troppi PIN sbagliati: il registro resta chiuso fino alle %1. Riprova "
                                    "allora.\n\nChi ha dimenticato il PIN lo azzera con il comando "
                                    "velandoria-azzera-pin.")
                         .arg(QDateTime::fromMSecsSinceEpoch(result.lockedUntil).toString(QStringLiteral("HH:mm:ss"))));
        return;
    case TeacherPin::Verdict::NotChosen:
        // The PIN was there when the gate was drawn and is gone now. showGate reads the state
        // again and, finding none, offers to choose one.
        showGate();
        return;
    case TeacherPin::Verdict::Failed:
        break;
    }
}

void RegisterScreen::unlock()
{
    // The flag has to be set before reload, which returns at once while the register is locked.
    m_unlocked = true;
    m_pin->clear();
    m_repeat->clear();
    m_exportFile->setText(documentsFile(title));
    setRegisterVisible(true);
    reload();
    m_search->setFocus();
}

// Reads all pupils afresh and replaces the model. Unlocking, the Aggiorna button, a class given
// and a deletion all end here, so the table shows what the store holds rather than a copy patched
// by hand.
void RegisterScreen::reload()
{
    if (!m_unlocked)
        return;
    RegisterData::Result read;
    const QString error = m_store.withConnection([&read](QSqlDatabase& db) {
        read = RegisterData::read(db);
        return read.error;
    });
    if (!error.isEmpty()) {
        // Nothing stale stays on screen as if it were current.
        m_model.clear();
        m_status->setText(
            m_store.onSchoolServer()
                ? QStringLiteral("Il server dei risultati della scuola non risponde: il registro resta vuoto "
                                 "finché non risponde. Riprova con «Aggiorna».")
                : QStringLiteral("I risultati non si leggono: %1").arg(ResultsStore::inItalian(error)));
        // With the model empty the list shrinks to its two fixed entries, and a class chosen
        // before falls back to all classes.
        refillClasses();
        return;
    }
    m_model.setPupils(std::move(read.pupils));
    m_status->setText(m_store.onSchoolServer()
                          ? QStringLiteral("Risultati del server della scuola, letti alle %1. Sul server cancella i "
                                           "risultati soltanto il suo responsabile.")
                                .arg(QTime::currentTime().toString(QStringLiteral("HH:mm")))
                          : QString());
    // This must come after setPupils, because the list is filled from the classes the model has
    // just worked out.
    refillClasses();
}

// Rebuilds the class list and keeps the teacher's choice if it still exists. If 2B was chosen and
// its last pupil has moved to 3B, findText gives -1 and the list returns to its first entry, all
// classes.
void RegisterScreen::refillClasses()
{
    const QString chosen = m_class->currentText();
    // Clearing and filling the box would each change the current text, and the filter would run
    // for choices nobody made.
    const QSignalBlocker quiet(m_class);
    m_class->clear();
    m_class->addItem(RegisterFilter::allClasses);
    m_class->addItems(m_model.classes());
    m_class->addItem(RegisterFilter::withoutClass);
    const int again = m_class->findText(chosen);
    m_class->setCurrentIndex(again < 0 ? 0 : again);
    // The signals are blocked, so the filter has to be told by hand. It is told even when the
    // choice is the same as before.
    m_filter.setClass(m_class->currentText());
}

// One name per selected row, in the order the selection gives them, which need not be the order on
// screen.
QStringList RegisterScreen::selectedNames() const
{
    QStringList names;
    const QModelIndexList rows = m_table->selectionModel()->selectedRows();
    for (const QModelIndex& row : rows)
        names << row.data(RegisterModel::NomeRole).toString();
    return names;
}

// Says in words what is on screen, for the printed heading and the mistakes screen: class 2B with
// the search ros gives "classe 2B, cerca «ros»". A search of spaces alone is not mentioned.
QString RegisterScreen::selection() const
{
    QString chosen =
        m_class->currentText() == RegisterFilter::allClasses || m_class->currentText() == RegisterFilter::withoutClass
            ? m_class->currentText()
            : QStringLiteral("classe %1").arg(m_class->currentText());
    if (!m_search->text().trimmed().isEmpty())
        chosen += QStringLiteral(", cerca «%1»").arg(m_search->text().simplified());
    return chosen;
}

// Gives the typed class to all selected pupils in one store call. After an error the table is left
// as it is; after success it is read again, since a new class changes the ranks, the class list
// and perhaps which rows pass the filter.
void RegisterScreen::assignClass()
{
    const QStringList names = selectedNames();
    if (names.isEmpty()) {
        MessageBox::inform(nullptr, QStringLiteral("Scegli prima nel registro gli alunni a cui dare la classe."));
        return;
    }
    const QString classe = m_newClass->text();
    const QString error =
        m_store.withConnection([&](QSqlDatabase& db) { return RegisterData::assignClass(db, names, classe); });
    if (!error.isEmpty()) {
        MessageBox::inform(nullptr,
                           QStringLiteral("La classe non è stata data: %1").arg(ResultsStore::inItalian(error)));
        return;
    }
    reload();
}

// Prepares the deletion and shows the panel, but deletes nothing; that is left to deleteChosen.
// With results on the school server it stops at once with a message, before any name is collected.
void RegisterScreen::askToDelete()
{
    if (m_store.onSchoolServer()) {
        MessageBox::inform(nullptr,
                           QStringLiteral("Sul server della scuola i risultati li cancella soltanto il responsabile "
                                          "del server, con il comando\nvelandoria-server cancella --alunno "
                                          "NOME oppure --classe CLASSE."));
        return;
    }
    // The names are fixed here, and both the export and the deletion use this list. What is
    // deleted is therefore what the panel described, not whatever is selected later.
    m_toDelete = selectedNames();
    if (m_toDelete.isEmpty()) {
        MessageBox::inform(nullptr,
                           QStringLiteral("Scegli prima nel registro gli alunni da cancellare: uno, alcuni "
                                          "(con Ctrl o Maiusc) o tutta una classe (scegli la classe, poi Ctrl+A)."));
        return;
    }
    // At most eight names are written out, to fit the panel: of 11 pupils, eight are named and "e
    // altri 3" follows.
    QStringList shown = m_toDelete.mid(0, 8);
    if (m_toDelete.size() > shown.size())
        shown << QStringLiteral("e altri %1").arg(m_toDelete.size() - shown.size());
    // These pointers go into the model's own vector and hold only until the next setPupils, so
    // they are used for the summary and not kept.
    std::vector<const RegisterPupil*> chosen;
    for (const QModelIndex& row : m_table->selectionModel()->selectedRows())
        chosen.push_back(&m_model.pupil(m_filter.mapToSource(row).row()));
    const QString results = RegisterData::resultsSummary(chosen);
    const bool one = m_toDelete.size() == 1;
    // The four texts go in with a single arg call, which fills all places in one pass; a percent
    // sign followed by a digit inside a name is then left alone.
    m_deleteText->setText(
        QStringLiteral(
            "Stai per cancellare tutti i risultati di %1: %2.\n\nVanno via %3%4. Quello che è cancellato non si "
            "può più recuperare: se vuoi tenerne una copia, esporta prima.")
            .arg(one ? QStringLiteral("un alunno") : QStringLiteral("%1 alunni").arg(m_toDelete.size()),
                 shown.join(QStringLiteral(", ")),
                 results.isEmpty()
                     ? (one ? QStringLiteral("il suo nome") : QStringLiteral("i loro nomi"))
                     : QStringLiteral("%1: %2").arg(
                           one ? QStringLiteral("i suoi risultati") : QStringLiteral("i loro risultati"), results),
                 one ? QStringLiteral(" e la sua classe") : QStringLiteral(" e la loro classe")));
    m_deleteFile->setText(documentsFile(QStringLiteral("Risultati cancellati")));
    // The register stays visible under the panel but cannot be used, so the selection and the
    // filter do not move while the teacher decides.
    for (QWidget* widget : std::as_const(m_registerWidgets))
        widget->setEnabled(false);
    m_deletePanel->show();
    m_deletePanel->raise();
    m_deleteText->setFocus();
}

// Ends the question, whether cancelled or carried out. It empties m_toDelete, so a caller that
// still needs the names must copy them first.
void RegisterScreen::closeDeletePanel()
{
    m_toDelete.clear();
    m_deletePanel->hide();
    for (QWidget* widget : std::as_const(m_registerWidgets))
        widget->setEnabled(true);
    // The focus comes after the loop, because a disabled table would not take it.
    m_table->setFocus();
}

// Returns an empty string on success, otherwise a sentence ready to show. The whole CSV is made in
// memory first, and the path is touched only once that has worked, so a store that does not answer
// leaves no half-written file.
QString RegisterScreen::writeCsv(const QStringList& nomi, const QString& path)
{
    ResultsExport::Result csv;
    const QString error = m_store.withConnection([&](QSqlDatabase& db) {
        csv = ResultsExport::write(db, nomi);
        return csv.ok ? QString() : csv.error;
    });
    if (!error.isEmpty())
        return QStringLiteral("Non ho esportato nulla: %1").arg(ResultsStore::inItalian(error));
    return NewFile::write(path, csv.csv);
}

// Writes the copy and leaves the panel and m_toDelete as they are, so the teacher can go on to
// delete or cancel. The copy is offered, not required: deleteChosen does not ask whether it was
// made.
void RegisterScreen::exportBeforeDeleting()
{
    const QString path = m_deleteFile->text();
    if (const QString problem = writeCsv(m_toDelete, path); !problem.isEmpty()) {
        MessageBox::inform(nullptr, problem);
        return;
    }
    MessageBox::inform(nullptr,
                       QStringLiteral("I risultati di questi alunni sono nel file\n%1\n\nOra puoi cancellarli.")
                           .arg(QDir::toNativeSeparators(path.trimmed())));
}

void RegisterScreen::deleteChosen()
{
    // A copy, because closeDeletePanel empties m_toDelete while the names are still needed for the
    // message at the end.
    const QStringList nomi = m_toDelete;
    ResultsDeletion::Outcome outcome;
    const QString error = m_store.withConnection([&](QSqlDatabase& db) {
        outcome = ResultsDeletion::deletePupils(db, nomi);
        return outcome.error;
    });
    // The panel closes before the result is looked at, so the register is usable again after a
    // failure as well as after a success.
    closeDeletePanel();
    if (!error.isEmpty()) {
        MessageBox::inform(
            nullptr,
            QStringLiteral("%1\n\nI risultati sono rimasti tutti come prima.").arg(ResultsStore::inItalian(error)));
        return;
    }
    // The table is read again before the message, so the deleted pupils are no longer behind it.
    reload();
    MessageBox::inform(
        nullptr, nomi.size() == 1 ? QStringLiteral("I risultati di %1 sono stati cancellati.").arg(nomi.front())
                                  : QStringLiteral("I risultati di %1 alunni sono stati cancellati.").arg(nomi.size()));
}

// Prints the rows that pass the filter, in the order of the current sorting; the selection plays
// no part.
void RegisterScreen::printRegister()
{
    std::vector<const RegisterPupil*> shown;
    shown.reserve(std::size_t(m_filter.rowCount()));
    // Each row on screen is mapped to its row in the model, as the two differ once the table is
    // sorted or filtered. The pointers stay good because the model does not change before the page
    // is made.
    for (int row = 0; row < m_filter.rowCount(); ++row)
        shown.push_back(&m_model.pupil(m_filter.mapToSource(m_filter.index(row, 0)).row()));
    const PrintPage page =
        RegisterPrint::page(shown, selection(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    const PrintOutcome outcome = Printing::print(page, selection());
    // An empty message means there is nothing to tell the teacher.
    if (const QString message = outcome.message(); !message.isEmpty())
        MessageBox::inform(nullptr, message);
}

// Exports the results of the pupils that pass the filter, selected or not. If writing fails the
// path stays in its box, ready to be corrected.
void RegisterScreen::exportShown()
{
    const QString path = m_exportFile->text();
    if (const QString problem = writeCsv(m_filter.shownNames(), path); !problem.isEmpty()) {
        MessageBox::inform(nullptr, problem);
        return;
    }
    // The path goes in last, so a percent sign followed by a digit in a folder name cannot be
    // taken for a place to fill.
    MessageBox::inform(nullptr, QStringLiteral("Il registro così come lo vedi (%1 alunni) è nel file\n%2")
                                    .arg(m_filter.rowCount())
                                    .arg(QDir::toNativeSeparators(path.trimmed())));
    // The proposed name is asked for again now that a file has been written, in place of the one
    // just used.
    m_exportFile->setText(documentsFile(title));
}
