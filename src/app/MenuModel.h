// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QString>

#include <map>
#include <optional>
#include <vector>

// The main menu's items and its hover rules, without a window: what the picture area, the description
// and every item's colour become as the pointer moves.
// Colours as #RRGGBB numbers: the model needs no GUI library.
using Rgb = quint32;

class MenuModel final {
public:
    enum class Action { TimeLine, Activity, Exit, MusicOn, MusicOff };

    struct Item {
        QString objectName;
        QString caption;
        Rgb initialColour;
        Rgb restingColour;
        QString hoverPicture; // empty: the picture area stays as it is
        QString description;
        Action action;
        QString activityKey;
        bool turnsRed = true;
    };

    static constexpr Rgb hoverColour = 0xFF0000;

    MenuModel();

    static const std::vector<Item>& items();
    static const Item* item(const QString& objectName);

    void hoverItem(const QString& objectName);
    void hoverBackground();
    // The large picture behind the "La Velandoria" caption.
    void hoverLargePicture();

    // None for the caption-less speaker hotspots, whose colour never changes.
    std::optional<Rgb> colour(const QString& objectName) const;
    QString picture() const { return m_picture; }
    QString description() const { return m_description; }

private:
    std::map<QString, Rgb> m_colours;
    QString m_picture;
    QString m_description;
};
