// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QStringList>

#include <functional>

#include "register/RegisterFilter.h"
#include "register/RegisterModel.h"
#include "ui/Screen.h"

class ButtonLabel;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QTableView;
class ResultsStore;

// RegistroClasse: every pupil in one table, found as the teacher types, sorted by any column, given a
// class, printed, exported and deleted at the end of the year. Behind the teacher's PIN: the pupil's archive
// stays open to everyone, the register does not.
class RegisterScreen final : public Screen {
    Q_OBJECT
    Q_DISABLE_COPY(RegisterScreen)

public:
    static inline const QString title = QStringLiteral("Registro della classe");

    // Where the register leads; the screen knows nothing else of the program.
    struct Routes {
        std::function<void()> back;                         // TORNA
        std::function<void(const QString& nome)> openPupil; // the archive for that pupil
        std::function<void()> exit;                         // Esco
        // "Cosa sbaglia la classe" for the pupils shown, and what the teacher chose to see.
        std::function<void(const QStringList& nomi, const QString& selection)> openMistakes;
        std::function<void(const QString& nome)> openProgress; // "Come va" for the pupil on the current row
    };

    RegisterScreen(ResultsStore& store, Routes routes, QWidget* parent = nullptr);

    // Opened from the archive: locked until the PIN is given, or chosen the first time.
    void open();
    // Reads the results again, keeping the search, the class chosen and the sort.
    void reload();

    const RegisterModel& model() const { return m_model; }
    const RegisterFilter& filter() const { return m_filter; }
    bool isUnlocked() const { return m_unlocked; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildRegister();
    void buildGate();
    void buildDeletePanel();
    // Nothing of the pupils stays on screen; the PIN is asked again at the next opening.
    void lock();
    void showGate();
    void confirmPin();
    void unlock();
    void setRegisterVisible(bool visible);
    void fitTable();
    void refillClasses();
    QStringList selectedNames() const;
    QString selection() const;
    void assignClass();
    void askToDelete();
    void exportBeforeDeleting();
    void deleteChosen();
    void closeDeletePanel();
    void printRegister();
    void exportShown();
    // Writes the CSV of these pupils to a file that does not exist yet; the message to show either way.
    QString writeCsv(const QStringList& nomi, const QString& path);
    ButtonLabel* button(const QString& name, const QString& caption, const CanvasPlace& where);

    ResultsStore& m_store;
    Routes m_routes;
    RegisterModel m_model;
    RegisterFilter m_filter{m_model};
    bool m_unlocked = false;
    bool m_choosing = false;

    QLabel* m_status = nullptr;
    QLineEdit* m_search = nullptr;
    QComboBox* m_class = nullptr;
    QTableView* m_table = nullptr;
    QLineEdit* m_newClass = nullptr;
    QLineEdit* m_exportFile = nullptr;
    QList<QWidget*> m_registerWidgets;

    QLabel* m_gateText = nullptr;
    QLineEdit* m_pin = nullptr;
    QLabel* m_repeatLabel = nullptr;
    QLineEdit* m_repeat = nullptr;
    QList<QWidget*> m_gateWidgets;

    QFrame* m_deletePanel = nullptr;
    QLabel* m_deleteText = nullptr;
    QLineEdit* m_deleteFile = nullptr;
    QStringList m_toDelete;
};
