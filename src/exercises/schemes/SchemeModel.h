// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QDateTime>
#include <QPoint>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "exercises/schemes/SchemeTables.h"
#include "store/Answer.h"
#include "store/Schema.h"

// What the pupil drags out of the palette: one of the six arrows or one of the six texts.
struct PaletteItem {
    enum class Kind { Arrow, Text };
    Kind kind;
    int index;

    bool operator==(const PaletteItem& other) const { return kind == other.kind && index == other.index; }
};

// Where a palette item can be dropped: a shown arrow slot or a text box of the diagram.
struct DropTarget {
    enum class Kind { ArrowSlot, TextBox };
    Kind kind;
    int index;

    bool operator==(const DropTarget& other) const { return kind == other.kind && index == other.index; }
};

enum class DropOutcome { Ignored, OnlyArrowHere, OnlyTextHere, Right, Wrong };

// What an arrow slot shows.
struct SlotContent {
    enum class Picture { None, Arrow, Error };
    Picture picture = Picture::None;
    int arrow = -1;

    bool operator==(const SlotContent& other) const { return picture == other.picture && arrow == other.arrow; }
};

// The relation-schemes exercise without a window: the scheme on screen, what every box and slot shows, the
// judgement of each drop against the answer key, the two counters and the values they are saved as.
class SchemeModel final {
public:
    using FieldValues = Schema::FieldValues;
    using Saver = std::function<bool(const FieldValues&)>;

    static inline const QString wrongText = QStringLiteral("HAI SBAGLIATO!");
    static inline const QString onlyArrowMessage = QStringLiteral("Qui può andare solo una freccia");
    static inline const QString onlyTextMessage = QStringLiteral("Qui può andare solo un testo");

    // As the screen opens: every box empty, then the first scheme loaded.
    SchemeModel();

    int schemeIndex() const { return m_scheme; }
    const SchemeTables::Scheme& scheme() const { return SchemeTables::scheme(m_scheme); }
    const QString& currentScheme() const { return scheme().key; }

    QString paletteText(int text) const { return scheme().texts.at(size_t(text)); }
    QString boxText(int box) const { return m_boxes.at(size_t(box)); }
    const SlotContent& slot(int slot) const { return m_slots.at(size_t(slot)); }
    // The picture an arrow slot shows; empty while it holds none.
    QString slotPicture(int slot) const;
    bool isSlotShown(int slot) const { return scheme().arrowSlots.at(size_t(slot)).shown; }

    int rightCount() const { return m_right; }
    int wrongCount() const { return m_wrong; }

    // The target under a point of the diagram in twips; the slots lie over the edges of the boxes.
    std::optional<DropTarget> targetAt(const QPoint& twips) const;
    // Every target on screen, each box followed by the arrows that leave it.
    std::vector<DropTarget> targets() const;
    // Where a target lies on the diagram, in twips.
    QRect targetRect(const DropTarget& target) const;

    // Judges a drop at once; a drop on no target, or on a hidden slot, does nothing.
    DropOutcome drop(const PaletteItem& item, const std::optional<DropTarget>& target);
    // The last drop that was judged right or wrong: its target, the item, and the judgement.
    std::optional<Answer> lastDrop() const { return m_lastDrop; }
    // The message a drop of the wrong kind is answered with; empty for every other outcome.
    static QString message(DropOutcome outcome);

    // The fields to write into the pupil's row of schemi; nothing while both counters are 0.
    std::optional<FieldValues> Registra(const QDateTime& moment) const;
    // Saves the scheme on screen, then loads the chosen one (also when it is the same) with both counters at
    // 0. When the save fails nothing changes, so the counters are not lost.
    bool chooseScheme(int index, const QDateTime& moment, const Saver& save);

    // Names for assistive technology: an arrow says its direction, a text its words, a target its place.
    QString itemName(const PaletteItem& item) const;
    QString targetName(const DropTarget& target) const;
    // What a target shows at present, in words.
    QString targetContent(const DropTarget& target) const;

private:
    void load(int index);
    void beneimage(int slot, int arrow);
    void maleimage(int slot);
    void benetesto(int box, int text);
    void maletesto(int box);

    int m_scheme = 0;
    std::array<QString, SchemeTables::boxCount> m_boxes;
    std::array<SlotContent, SchemeTables::slotCount> m_slots;
    int m_right = 0;
    int m_wrong = 0;
    std::optional<Answer> m_lastDrop;
};
