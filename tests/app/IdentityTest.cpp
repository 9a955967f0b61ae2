// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QtTest>

#include "app/Identity.h"

// Checks how buildIdentity() turns a first name and a surname into the one key a pupil is stored
// under. The data function lists the inputs with the expected key and validity, and Qt Test runs
// buildsTheKey() once per row. The rows fall into three groups: spellings that must meet in the
// same key, characters that must survive, and names that must be refused.
class IdentityTest final : public QObject {
    Q_OBJECT

private slots:
    void buildsTheKey_data();
    void buildsTheKey();
};

void IdentityTest::buildsTheKey_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("cognome");
    QTest::addColumn<QString>("identity");
    QTest::addColumn<bool>("valid");
    QTest::newRow("outer blanks stripped") << "  ab "
                                           << " cd  "
                                           << "CD AB" << true;
    // Gives the same key as the row before it, so neither case nor outer blanks make a second
    // pupil.
    QTest::newRow("same pupil, other case") << "Ab"
                                            << "CD"
                                            << "CD AB" << true;
    QTest::newRow("inner blank kept") << "ab"
                                      << "de cd"
                                      << "DE CD AB" << true;
    QTest::newRow("accents upper-cased") << "niccolò"
                                         << "dè medici"
                                         << "DÈ MEDICI NICCOLÒ" << true;
    // An e followed by a combining grave accent must become the single character U+00C8. The two
    // look alike on screen but compare as different strings, so without this a pupil could end up
    // with two keys.
    QTest::newRow("combining accent = precomposed") << QString("Noe\u0300") << "Ro" << QString("RO NO\u00C8") << true;
    QTest::newRow("apostrophe") << "Anna"
                                << "d'Angelo"
                                << "D'ANGELO ANNA" << true;
    QTest::newRow("emoji kept") << "Lia 🦴"
                                << "Bo"
                                << "BO LIA 🦴" << true;
    // One missing part is enough to refuse the name, whichever it is; the next two rows cover the
    // other cases.
    QTest::newRow("surname only blanks") << "ab"
                                         << "   "
                                         << " AB" << false;
    QTest::newRow("first name only blanks") << "   "
                                            << "cd"
                                            << "CD " << false;
    QTest::newRow("both empty") << ""
                                << ""
                                << " " << false;
    QTest::newRow("tabs count as blanks") << "\tab"
                                          << "cd\t"
                                          << "CD AB" << true;
    // Runs of blanks shrink to one: three between "de" and "santis" leave a single one in the key.
    QTest::newRow("doubled blanks folded") << "anna  maria"
                                           << "de   santis"
                                           << "DE SANTIS ANNA MARIA" << true;
    // Line breaks and tabs inside a name become blanks; dropping them would give ANNAMARIA.
    QTest::newRow("line break and tab inside") << "anna\nmaria"
                                               << "de\tsantis"
                                               << "DE SANTIS ANNA MARIA" << true;
    // Dropped without leaving a blank, so "ma" and "rio" close up to MARIO.
    QTest::newRow("zero-width space dropped") << QString("ma\u200Brio") << "rossi"
                                              << "ROSSI MARIO" << true;
    QTest::newRow("direction marks dropped")
        << QString("mario\u200F") << QString("\u202Erossi") << "ROSSI MARIO" << true;
    // Unlike the zero-width space, this one is visible as a gap and so becomes an ordinary blank.
    QTest::newRow("no-break space is a blank") << QString("anna\u00A0maria") << "rossi"
                                               << "ROSSI ANNA MARIA" << true;
    // The first name isn't an empty string, but nothing is left once the invisible characters are
    // dropped, so emptiness has to be judged after the cleaning.
    QTest::newRow("only invisible characters") << QString("\u200B\u200F") << "rossi"
                                               << "" << false;
    // U+200D is invisible too, but it binds the two emoji into one sign; dropping it would split
    // them.
    QTest::newRow("emoji joiner kept") << QString("Lia 👩\u200D💻") << "Bo" << QString("BO LIA 👩\u200D💻") << true;
}

void IdentityTest::buildsTheKey()
{
    QFETCH(QString, nome);
    QFETCH(QString, cognome);
    QFETCH(QString, identity);
    QFETCH(bool, valid);
    const Identity built = buildIdentity(nome, cognome);
    QCOMPARE(built.valid, valid);
    // A refused name is judged by its flag alone; the key text is compared only for valid rows.
    if (valid)
        QCOMPARE(built.text, identity);
}

// No widgets are used here, so a core application without a display is enough.
QTEST_GUILESS_MAIN(IdentityTest)
#include "IdentityTest.moc"
