// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "exercises/schemes/SchemeTables.h"

#include <QSize>

namespace SchemeTables {

namespace {

// Supplies the fixed content of both relation schemes and turns their stored positions into
// rectangles for layout and hit testing. The tables refer to one another by index: a box's key
// picks an entry of the same scheme's texts, a slot's key picks an entry of arrows(), and a slot's
// from and to name boxes. Reordering one list therefore means renumbering what points into it.
// These constants are such indexes, so they must follow the order of arrows(). The data never
// changes at run time, and the accessors return references to it.
constexpr int down = 1;
constexpr int downLeft = 4;
constexpr int downRight = 5;

// Two widths and two heights serve all six boxes; the tall ones stand where the diagrams leave room.
const std::array<QSize, boxCount> boxSizes = {
    QSize(2415, 1095), QSize(2415, 1095), QSize(2535, 1095), QSize(2535, 1215), QSize(2535, 1095), QSize(2535, 1215),
};

} // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. Building it inside the function also makes it usable from other static initialisers,
// whatever order they run in.
const std::array<Arrow, arrowCount>& arrows()
{
    static const std::array<Arrow, arrowCount> all = {{
        {QStringLiteral("PerVeland/layout/freccia-destra.jpg"), QStringLiteral("Freccia verso destra")},
        {QStringLiteral("PerVeland/layout/freccia-giu.jpg"), QStringLiteral("Freccia verso il basso")},
        {QStringLiteral("PerVeland/layout/freccia-su.jpg"), QStringLiteral("Freccia verso l'alto")},
        {QStringLiteral("PerVeland/layout/freccia-sinistra.jpg"), QStringLiteral("Freccia verso sinistra")},
        {QStringLiteral("PerVeland/layout/freccia-giu-sinistra.jpg"), QStringLiteral("Freccia in basso a sinistra")},
        {QStringLiteral("PerVeland/layout/freccia-giu-destra.jpg"), QStringLiteral("Freccia in basso a destra")},
    }};
    return all;
}

// In each scheme the six box keys use every number from 0 to 5 once, so each text has exactly one
// right box. In velandoria1 the first box has key 4, so the text "Per motivi ignoti..." belongs
// there; filledBox is 0, so that text is already in place at the start.
const std::array<Scheme, schemeCount>& schemes()
{
    // Velandoria1 needs only four arrows, so its last two slots have shown set to false and -1 as
    // key, from and to. Check shown before using those numbers as indexes.
    static const std::array<Scheme, schemeCount> all = {{
        {QStringLiteral("velandoria1"),
         QStringLiteral("Velandoria1"),
         {QStringLiteral("Nasce, casualmente, una gazzella con geni diversi, che vive bene al freddo e mangia "
                         "volentieri le nuove erbe."),
          QStringLiteral("L'ambiente si modifica: cambia la vegetazione."),
          QStringLiteral("L'ambiente freddo viene popolato dai discendenti della gazzella geneticamente diversa."),
          QStringLiteral("Una mandria di gazzelle non trova più l'erba con cui si nutriva."),
          QStringLiteral("Per motivi ignoti, il clima sta diventando molto più freddo."),
          QStringLiteral("Le gazzelle che non emigrano cominciano ad estinguersi.")},
         {{{QPoint(240, 240), 4, QStringLiteral("primo riquadro della colonna di sinistra")},
           {QPoint(240, 2400), 1, QStringLiteral("secondo riquadro della colonna di sinistra")},
           {QPoint(240, 4680), 3, QStringLiteral("terzo riquadro della colonna di sinistra")},
           {QPoint(240, 6840), 5, QStringLiteral("quarto riquadro della colonna di sinistra")},
           {QPoint(3720, 4680), 0, QStringLiteral("primo riquadro della colonna di destra")},
           {QPoint(3720, 6840), 2, QStringLiteral("secondo riquadro della colonna di destra")}}},
         {{{QPoint(840, 1320), true, down, 0, 1},
           {QPoint(840, 3600), true, down, 1, 2},
           {QPoint(840, 5880), true, down, 2, 3},
           {QPoint(4560, 5880), true, down, 4, 5},
           {QPoint(), false, -1, -1, -1},
           {QPoint(), false, -1, -1, -1}}},
         0,
         QStringLiteral("giusti velandoria1"),
         QStringLiteral("errori velandoria1"),
         QStringLiteral("datavelandoria1")},
        {QStringLiteral("velandoria2"),
         QStringLiteral("Velandoria2"),
         {QStringLiteral("Hanno bisogno di contenitori per conservare il grano e l'acqua."),
          QStringLiteral("Inventano la ceramica."), QStringLiteral("Inventano la tessitura per fabbricarsi i vestiti."),
          QStringLiteral("Aumentano le attività dell'uomo."),
          QStringLiteral("Non dispongono più delle pelli di animali per coprirsi."),
          QStringLiteral("Nel Neolitico, molti si dedicano all'agricoltura.")},
         {{{QPoint(2280, 240), 5, QStringLiteral("riquadro in alto")},
           {QPoint(240, 2400), 0, QStringLiteral("riquadro della seconda fila a sinistra")},
           {QPoint(4080, 2400), 4, QStringLiteral("riquadro della seconda fila a destra")},
           {QPoint(240, 4800), 1, QStringLiteral("riquadro della terza fila a sinistra")},
           {QPoint(4200, 4800), 2, QStringLiteral("riquadro della terza fila a destra")},
           {QPoint(2160, 7200), 3, QStringLiteral("riquadro in basso")}}},
         {{{QPoint(1200, 1320), true, downLeft, 0, 1},
           {QPoint(4800, 1320), true, downRight, 0, 2},
           {QPoint(960, 3720), true, down, 1, 3},
           {QPoint(4920, 3720), true, down, 2, 4},
           {QPoint(1800, 6120), true, downRight, 3, 5},
           {QPoint(4080, 6120), true, downLeft, 4, 5}}},
         1,
         QStringLiteral("giusti velandoria2"),
         QStringLiteral("errori velandoria2"),
         QStringLiteral("datavelandoria2")},
    }};
    return all;
}

// An index outside the table throws std::out_of_range; a negative one does too, because the cast
// turns it into a huge unsigned number.
const Scheme& scheme(int index)
{
    return schemes().at(size_t(index));
}

// The size depends only on the box number, the position on the scheme. Box 3 of velandoria1 starts
// at (240, 6840) and measures 2535 by 1215 twips, which is 169 by 81 pixels at 15 twips to a
// pixel.
QRect boxRect(const Scheme& s, int box)
{
    return QRect(s.boxes.at(size_t(box)).position, boxSizes.at(size_t(box)));
}

// A hidden slot still yields a full-size square at the origin, not an empty rectangle, so callers
// must test shown first.
QRect slotRect(const Scheme& s, int slot)
{
    return QRect(s.arrowSlots.at(size_t(slot)).position, QSize(slotSide, slotSide));
}

} // namespace SchemeTables
