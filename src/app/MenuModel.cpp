// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "app/MenuModel.h"

#include <utility>

namespace {

// Keeps the menu's item table and works out what hovering does to it. The colours live in a map
// that starts from each item's initial colour and is then changed by hovering alone. An item turns
// red and stays red until a neighbour's side effect or hoverBackground() repaints it, so the state
// depends on the order in which items were visited. Picture and description follow the last
// hovered item.
constexpr Rgb white = 0xFFFFFF;
constexpr Rgb lilac = 0xC0C0FF;
constexpr Rgb pink = 0xFFC0FF;
// Lighter than the layout's #0000FF, which read at 2.3:1 on the dark menu; now 6:1.
constexpr Rgb blue = 0x8080FF;
constexpr Rgb salmon = 0xFF8080;

using A = MenuModel::Action;

// Besides turning red, some items reset a few neighbours, as the menu always did.
const std::map<QString, std::vector<std::pair<QString, Rgb>>>& sideEffects()
{
    // Going from "Tabelle" to "Schemi" turns "Schemi" red and "Tabelle" white, not its resting
    // pink. Items without a row, such as "Labarchivio", repaint no neighbour. No row lists its own
    // key, which would undo the red just set.
    static const std::map<QString, std::vector<std::pair<QString, Rgb>>> table = {
        {"Labquest", {{"Labtabella", pink}, {"LabVelandoria", white}}},
        {"Labtabella", {{"Labquest", lilac}, {"Labschemi", white}, {"Labosserva", white}, {"LabRIELABORA", blue}}},
        {"Labschemi", {{"Labquest", lilac}, {"Labtabella", white}, {"Labosserva", white}, {"LabRIELABORA", blue}}},
        {"Labosserva", {{"Labquest", lilac}, {"Labschemi", white}, {"Labtabella", white}, {"LabRIELABORA", blue}}},
        {"LabRIELABORA", {{"Labquest", lilac}, {"Labschemi", white}, {"Labosserva", white}, {"Labtabella", white}}},
    };
    return table;
}

} // namespace

const std::vector<MenuModel::Item>& MenuModel::items()
{
    // Built once and never changed, so pointers from item() and references held by the menu stay
    // valid. The two colours are the initial and the resting one; they differ only for
    // "Labtabella". The activity keys are what the navigator looks up.
    static const std::vector<Item> all = {
        {"LabVelandoria",
         "La Velandoria",
         white,
         white,
         "PerVeland/imveland/hsssepolt1.jpg",
         "Accesso allo studio della VELANDORIA",
         A::TimeLine,
         {}},
        {"Labquest", "Questionari", lilac, lilac, "PerVeland/questionario.jpg",
         "Accesso ai moduli per verificare la conoscenza degli argomenti presentati.", A::Activity, "questionario"},
        {"Labtabella", "Tabelle", lilac, pink, "PerVeland/laboratorio.jpg", "Accesso alle esercitazioni sulle TABELLE",
         A::Activity, "tabella"},
        {"Labschemi", "Schemi", white, white, "PerVeland/schemi.jpg",
         "Accesso alle esercitazioni con gli SCHEMI delle RELAZIONI.", A::Activity, "schema"},
        {"Labosserva", "    Osserva", white, white, "PerVeland/osserva.jpg",
         "Accesso alle esercitazioni basate sull'OSSERVAZIONE delle immagini.", A::Activity, "osserva"},
        {"LabRIELABORA", QString(22, QLatin1Char(' ')) + "Rielabora", blue, blue, "PerVeland/rielaborazione.jpg",
         "Accesso alle esercitazioni che richiedono la RIELABORAZIONE PERSONALE", A::Activity, "rielabora"},
        {"Labconcetti", QString(16, QLatin1Char(' ')) + "Esercizi con i CONCETTI", pink, pink, "PerVeland/concetti.jpg",
         "Accesso agli esercizi di CONCETTUALIZZAZIONE.", A::Activity, "concetti"},
        {"Labarchivio", "Archivio dei risultati", pink, pink, "PerVeland/archivio.jpg",
         "Accesso all'archivio dei RISULTATI conseguiti nelle esercitazioni.", A::Activity, "archivio"},
        {"Labesci", "esci", salmon, salmon, {}, "Per chiudere il programma e uscire", A::Exit, {}},
        {"Label10", {}, 0, 0, {}, "Per riavviare la colonna sonora...", A::MusicOn, {}, false},
        {"Label11", {}, 0, 0, {}, "Per interrompere la musica...", A::MusicOff, {}, false},
    };
    return all;
}

const MenuModel::Item* MenuModel::item(const QString& objectName)
{
    for (const Item& i : items())
        if (i.objectName == objectName)
            return &i;
    // hoverItem() relies on null to ignore an unknown name.
    return nullptr;
}

MenuModel::MenuModel()
{
    // Items that never turn red get no entry, and that absence is what colour() reports as none.
    for (const Item& i : items())
        if (i.turnsRed)
            m_colours[i.objectName] = i.initialColour;
}

std::optional<Rgb> MenuModel::colour(const QString& objectName) const
{
    // Searching with find() keeps the map unchanged; operator[] would add a black entry for an
    // unknown name.
    const auto found = m_colours.find(objectName);
    return found == m_colours.end() ? std::nullopt : std::optional<Rgb>(found->second);
}

void MenuModel::hoverItem(const QString& objectName)
{
    const Item* hovered = item(objectName);
    if (!hovered)
        return;
    // "esci" and the speaker hotspots have no picture. Moving from "Schemi" to "esci" therefore
    // keeps schemi.jpg while the description changes.
    if (!hovered->hoverPicture.isEmpty())
        m_picture = hovered->hoverPicture;
    m_description = hovered->description;
    // The speaker hotspots stop here: they change the description but no colours, so a red item
    // stays red.
    if (!hovered->turnsRed)
        return;
    m_colours[objectName] = hoverColour;
    if (const auto effects = sideEffects().find(objectName); effects != sideEffects().end())
        for (const auto& [other, colour] : effects->second)
            m_colours[other] = colour;
}

void MenuModel::hoverBackground()
{
    // Unlike hovering an item without a picture, the background does empty the picture area.
    m_picture.clear();
    m_description.clear();
    // Resting colours replace the initial ones for good: after the first pass over the background
    // "Tabelle" is pink, and its starting lilac does not come back.
    for (const Item& i : items())
        if (i.turnsRed)
            m_colours[i.objectName] = i.restingColour;
}

void MenuModel::hoverLargePicture()
{
    m_colours["Labquest"] = lilac;
}
