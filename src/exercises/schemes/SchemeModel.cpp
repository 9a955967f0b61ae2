// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "exercises/schemes/SchemeModel.h"

using namespace SchemeTables;

// Keeps the state of one scheme and judges drops on it without any widget. drop compares the
// item's palette index with the key in the scheme's tables, writes the result into a box or a slot
// and raises one of the two counters. Registra turns these counters into fields, and chooseScheme
// passes them to the saver before it loads another scheme. m_scheme selects the tables that the
// other methods read through scheme(), so it has to change before anything is looked up for a new
// scheme.
SchemeModel::SchemeModel()
{
    load(0);
}

void SchemeModel::load(int index)
{
    // Comes first because scheme() below already reads the tables of m_scheme.
    m_scheme = index;
    m_boxes.fill(QString());
    m_slots.fill(SlotContent{});
    const int filled = scheme().filledBox;
    // The given box gets the text of its own key directly, not through benetesto, so it does not
    // count as a right choice.
    m_boxes.at(size_t(filled)) = paletteText(scheme().boxes.at(size_t(filled)).key);
}

QString SchemeModel::slotPicture(int index) const
{
    const SlotContent& content = slot(index);
    switch (content.picture) {
    case SlotContent::Picture::Arrow:
        // content.arrow is an index only beside Picture::Arrow; for the other pictures it is -1,
        // which at() would reject with an exception.
        return arrows().at(size_t(content.arrow)).picture;
    case SlotContent::Picture::Error:
        return errorPicture;
    case SlotContent::Picture::None:
        break;
    }
    return QString();
}

std::optional<DropTarget> SchemeModel::targetAt(const QPoint& twips) const
{
    // Slots are tested before boxes, so a point where both overlap goes to the arrow. A hidden
    // slot is passed over and the box beneath it can still be hit.
    for (int s = 0; s < slotCount; ++s)
        if (isSlotShown(s) && slotRect(scheme(), s).contains(twips))
            return DropTarget{DropTarget::Kind::ArrowSlot, s};
    for (int b = 0; b < boxCount; ++b)
        if (boxRect(scheme(), b).contains(twips))
            return DropTarget{DropTarget::Kind::TextBox, b};
    return std::nullopt;
}

std::vector<DropTarget> SchemeModel::targets() const
{
    std::vector<DropTarget> list;
    for (int b = 0; b < boxCount; ++b) {
        list.push_back({DropTarget::Kind::TextBox, b});
        // If shown slots 0 and 2 leave box 0, the list starts box 0, slot 0, slot 2, box 1.
        for (int s = 0; s < slotCount; ++s)
            if (isSlotShown(s) && scheme().arrowSlots.at(size_t(s)).from == b)
                list.push_back({DropTarget::Kind::ArrowSlot, s});
    }
    return list;
}

QRect SchemeModel::targetRect(const DropTarget& target) const
{
    return target.kind == DropTarget::Kind::ArrowSlot ? slotRect(scheme(), target.index)
                                                      : boxRect(scheme(), target.index);
}

DropOutcome SchemeModel::drop(const PaletteItem& item, const std::optional<DropTarget>& target)
{
    // isSlotShown is asked only for an arrow slot, since the index of a text box means nothing to
    // it.
    if (!target || (target->kind == DropTarget::Kind::ArrowSlot && !isSlotShown(target->index)))
        return DropOutcome::Ignored;
    const bool onSlot = target->kind == DropTarget::Kind::ArrowSlot;
    const bool isArrow = item.kind == PaletteItem::Kind::Arrow;
    // Both wrong-kind returns come before the counters, the contents and m_lastDrop are touched,
    // so such a drop costs the pupil nothing.
    if (onSlot && !isArrow)
        return DropOutcome::OnlyArrowHere;
    if (!onSlot && isArrow)
        return DropOutcome::OnlyTextHere;

    const size_t k = size_t(target->index);
    const int key = onSlot ? scheme().arrowSlots.at(k).key : scheme().boxes.at(k).key;
    // Keys are palette indices: a box with key 3 is right for text 3 alone. A filled target is
    // judged again like an empty one, so a wrong drop followed by a right one on the same box adds
    // one to each counter.
    const bool right = item.index == key;
    m_lastDrop = Answer{currentScheme(), targetName(*target), itemName(item), right};
    if (onSlot)
        right ? beneimage(target->index, item.index) : maleimage(target->index);
    else
        right ? benetesto(target->index, item.index) : maletesto(target->index);
    return right ? DropOutcome::Right : DropOutcome::Wrong;
}

void SchemeModel::beneimage(int slot, int arrow)
{
    m_slots.at(size_t(slot)) = {SlotContent::Picture::Arrow, arrow};
    ++m_right;
}

void SchemeModel::maleimage(int slot)
{
    m_slots.at(size_t(slot)) = {SlotContent::Picture::Error, -1};
    ++m_wrong;
}

void SchemeModel::benetesto(int box, int text)
{
    m_boxes.at(size_t(box)) = paletteText(text);
    ++m_right;
}

void SchemeModel::maletesto(int box)
{
    // Replaces whatever the box showed, a right text included.
    m_boxes.at(size_t(box)) = wrongText;
    ++m_wrong;
}

QString SchemeModel::message(DropOutcome outcome)
{
    switch (outcome) {
    case DropOutcome::OnlyArrowHere:
        return onlyArrowMessage;
    case DropOutcome::OnlyTextHere:
        return onlyTextMessage;
    case DropOutcome::Ignored:
    case DropOutcome::Right:
    case DropOutcome::Wrong:
        break;
    }
    return QString();
}

std::optional<SchemeModel::FieldValues> SchemeModel::Registra(const QDateTime& moment) const
{
    if (m_right == 0 && m_wrong == 0)
        return std::nullopt;
    // The field names belong to the scheme on screen, so this must run before load moves to
    // another one.
    return FieldValues{{scheme().wrongField, m_wrong}, {scheme().rightField, m_right}, {scheme().dateField, moment}};
}

bool SchemeModel::chooseScheme(int index, const QDateTime& moment, const Saver& save)
{
    // With both counters at 0 there are no values, save is not called and the change goes ahead.
    if (const std::optional<FieldValues> values = Registra(moment); values && !save(*values))
        return false;
    load(index);
    // load leaves the counters alone; they are cleared here, once the save has succeeded or was
    // not needed.
    m_right = 0;
    m_wrong = 0;
    return true;
}

QString SchemeModel::itemName(const PaletteItem& item) const
{
    if (item.kind == PaletteItem::Kind::Arrow)
        return arrows().at(size_t(item.index)).name;
    return paletteText(item.index);
}

QString SchemeModel::targetName(const DropTarget& target) const
{
    const auto place = [this](int box) { return scheme().boxes.at(size_t(box)).place; };
    if (target.kind == DropTarget::Kind::TextBox) {
        QString name = place(target.index);
        // The place opens the name here but stands inside the sentence for a slot, hence the
        // capital only in this branch. The place must hold at least one character.
        name[0] = name[0].toUpper();
        return name;
    }
    const ArrowSlot& s = scheme().arrowSlots.at(size_t(target.index));
    return QStringLiteral("Casella della freccia dal %1 al %2").arg(place(s.from), place(s.to));
}

QString SchemeModel::targetContent(const DropTarget& target) const
{
    if (target.kind == DropTarget::Kind::TextBox) {
        const QString text = boxText(target.index);
        return text.isEmpty() ? QStringLiteral("vuoto") : text;
    }
    const SlotContent& content = slot(target.index);
    switch (content.picture) {
    case SlotContent::Picture::Arrow:
        return arrows().at(size_t(content.arrow)).name;
    case SlotContent::Picture::Error:
        return QStringLiteral("Freccia sbagliata");
    case SlotContent::Picture::None:
        break;
    }
    return QStringLiteral("vuota");
}
