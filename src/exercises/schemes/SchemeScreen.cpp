// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "exercises/schemes/SchemeScreen.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

#include "app/ScreenContext.h"
#include "app/ScreenNames.h"
#include "app/SharedState.h"
#include "exercises/schemes/SchemeLayout.h"
#include "exercises/schemes/SchemeWidgets.h"
#include "session/ResultsSession.h"
#include "ui/ButtonLabel.h"
#include "ui/MessageBox.h"
#include "ui/Theme.h"

using namespace SchemeTables;
using namespace SchemeWidgets;

namespace {

// Builds the widgets of the exercise, turns mouse and keyboard input into drops on the model and
// shows the model's state again after each one. The mouse path runs through eventFilter from press
// to release with m_pressed and m_dragging; the keyboard path runs through handleKey with
// m_keyboard and m_carried. Both end in judged, which hands the counters to the results session,
// calls refresh and then shows a message if there is one. The two paths share m_dragPicture and
// m_highlighted, so a mouse press first ends a keyboard carry.
const QColor screenBackground{0x80, 0x80, 0x80};
const QColor blue{0x00, 0x00, 0xFF};
const QColor salmon{0xFF, 0x80, 0x80};

// The counters and captions keep to one line.
const Theme::LabelLook oneLine(Qt::AlignCenter, QColor(), true, false);
const Theme::LabelLook oneLineLeft(Qt::AlignLeft | Qt::AlignVCenter, QColor(), true, false);

} // namespace

const Activity& SchemeScreen::activity()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid. The factory makes the screen without a parent.
    static const Activity activity{QStringLiteral("schema"), ScreenNames::schemes, Schema::ResultsTable::Schemi,
                                   QStringLiteral("Schemi"),
                                   [](ScreenContext& context) { return new SchemeScreen(context); }};
    return activity;
}

SchemeScreen::SchemeScreen(ScreenContext& context, QWidget* parent)
    : Screen(screenName, screenBackground, fullCanvas, parent), m_context(context)
{
    buildDiagram();
    buildPalette();
    buildCounters();
    buildCommonLabels();
    setReadingAreas({SchemeLayout::diagramArea, SchemeLayout::textsArea});

    place(Theme::textLabel(this, QStringLiteral("Label2"), instructions, salmon, {Qt::AlignCenter, Theme::darkGrey}),
          SchemeLayout::instructions);

    m_dragPicture = new QLabel(this);
    m_dragPicture->setObjectName(QStringLiteral("dragPicture"));
    // The picture can lie over tiles and targets; clicks have to pass through it to the widget
    // beneath.
    m_dragPicture->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_dragPicture->hide();

    // Must follow the build methods, because it writes to the boxes, slots, tiles, counters and
    // drop-down they create.
    refresh();
}

SchemeScreen::~SchemeScreen() = default;

void SchemeScreen::buildDiagram()
{
    const CanvasPlace& where = SchemeLayout::diagram;
    // The width is given in twips and in canvas pixels. refresh places the children in twips, and
    // targetAtGlobal turns a mouse position back into twips for the model.
    m_diagram = place(new DiagramArea(where.rect.width() * SchemeLayout::twipsPerCanvasPixel, where.rect.width(),
                                      where.fontPixels, this),
                      where);
    m_diagram->setObjectName(QStringLiteral("diagram"));
    for (int b = 0; b < boxCount; ++b) {
        m_boxes[size_t(b)] = new DiagramBox(m_diagram);
        m_boxes[size_t(b)]->setObjectName(QStringLiteral("Text1_%1").arg(b));
        // During a keyboard carry the focus sits on a box or a slot, so key presses and focus
        // changes arrive there and not at the palette tile.
        m_boxes[size_t(b)]->installEventFilter(this);
    }
    for (int s = 0; s < slotCount; ++s) {
        m_slots[size_t(s)] = new DiagramSlot(m_diagram);
        m_slots[size_t(s)]->setObjectName(QStringLiteral("Image1_%1").arg(s));
        m_slots[size_t(s)]->installEventFilter(this);
    }
}

void SchemeScreen::buildPalette()
{
    auto* texts = place(new RoundedPanel(Theme::darkGrey, Theme::mediumBlue, this), SchemeLayout::textPanel);
    texts->setObjectName(QStringLiteral("Shape1"));
    for (int t = 0; t < textCount; ++t) {
        // The tile carries its palette index, which drop later compares with the key. Its words
        // are set in refresh because they change with the scheme.
        auto* tile = new PaletteTile({PaletteItem::Kind::Text, t}, texts);
        tile->setObjectName(QStringLiteral("Label1_%1").arg(t));
        place(tile, stepped(SchemeLayout::firstText, t, SchemeLayout::textStep));
        tile->installEventFilter(this);
        m_texts[size_t(t)] = tile;
    }

    auto* arrows = place(new RoundedPanel(Theme::periwinkle, blue, this), SchemeLayout::arrowPanel);
    arrows->setObjectName(QStringLiteral("Shape2"));
    for (int a = 0; a < arrowCount; ++a) {
        auto* tile = new PaletteTile({PaletteItem::Kind::Arrow, a}, arrows);
        tile->setObjectName(QStringLiteral("Image2_%1").arg(a));
        place(tile, inGrid(SchemeLayout::firstArrow, a, SchemeLayout::arrowsPerRow, SchemeLayout::arrowPitch));
        // Arrow names do not depend on the scheme, so they are set once here, unlike those of the
        // texts.
        tile->setAccessibleName(m_model.itemName(tile->item()));
        tile->installEventFilter(this);
        m_arrows[size_t(a)] = tile;
    }
}

void SchemeScreen::buildCounters()
{
    auto* panel = place(new RoundedPanel(Theme::darkGrey, Theme::darkGrey, this), SchemeLayout::countersPanel);
    place(Theme::textLabel(panel, QStringLiteral("Label3_0"), QStringLiteral("Scelte corrette :"), Theme::periwinkle,
                           oneLineLeft),
          SchemeLayout::rightCaption);
    place(Theme::textLabel(panel, QStringLiteral("Label3_1"), QStringLiteral("Scelte sbagliate:"), Theme::lightRed,
                           oneLineLeft),
          SchemeLayout::wrongCaption);
    m_right =
        place(Theme::textLabel(panel, QStringLiteral("Labgiuste"), QStringLiteral("0"), Theme::periwinkle, oneLine),
              SchemeLayout::rightCount);
    m_wrong =
        place(Theme::textLabel(panel, QStringLiteral("Labsbagliate"), QStringLiteral("0"), Theme::lightRed, oneLine),
              SchemeLayout::wrongCount);
}

// The labels every activity screen repeats, with this screen's places and colours.
void SchemeScreen::buildCommonLabels()
{
    CommonLabels& common = m_common;
    ButtonLabel* menu = common.menu({SchemeLayout::menu, Theme::pink, Theme::hoverRed});
    menu->setBackgroundColour(Theme::background);
    common.speakers(QStringLiteral("Label3"), QStringLiteral("Label4"), SchemeLayout::speakers);

    place(Theme::textLabel(this, QStringLiteral("Label5"), QStringLiteral("Scegli gli altri schemi"), Theme::background,
                           oneLine),
          SchemeLayout::schemesCaption);
    m_schemes = place(new QComboBox(this), SchemeLayout::schemes);
    m_schemes->setObjectName(QStringLiteral("Combo1"));
    m_schemes->setAccessibleName(QStringLiteral("Scegli gli altri schemi"));
    m_schemes->setStyleSheet(QStringLiteral("QComboBox, QComboBox QAbstractItemView { color: %1; "
                                            "background: %2; selection-background-color: %3; }")
                                 .arg(Theme::lilac.name(), Theme::background.name(), Theme::navy.name()));
    // Entries are added in the order of schemes(), so an index in the drop-down is also a scheme
    // index; chooseScheme and refresh rely on this.
    for (const Scheme& s : schemes())
        m_schemes->addItem(s.caption);
    // activated is sent only when the user picks an entry, also the current one again. The
    // setCurrentIndex in refresh therefore does not start another save.
    connect(m_schemes, &QComboBox::activated, this, &SchemeScreen::chooseScheme);

    common.otherLabs(SchemeLayout::otherLabs);

    place(new RoundedPanel(Theme::silver, Theme::silver, this), SchemeLayout::archivePanel);
    common.archive({SchemeLayout::archive, Theme::navy, Theme::hoverRed});
    ButtonLabel* exit = common.exit(QStringLiteral("Esco"), {SchemeLayout::exit, Theme::periwinkle, Theme::hoverRed});
    exit->setBackgroundColour(Theme::darkGrey);
}

void SchemeScreen::refresh()
{
    const Scheme& s = m_model.scheme();
    for (int t = 0; t < textCount; ++t) {
        m_texts[size_t(t)]->setText(m_model.paletteText(t));
        m_texts[size_t(t)]->setAccessibleName(m_model.itemName({PaletteItem::Kind::Text, t}));
    }
    for (int b = 0; b < boxCount; ++b) {
        DiagramBox* box = m_boxes[size_t(b)];
        const DropTarget target{DropTarget::Kind::TextBox, b};
        // Positions come from the scheme, so they are set at each refresh and not only when the
        // box is built.
        m_diagram->setTwips(box, boxRect(s, b));
        box->setText(m_model.boxText(b));
        box->setAccessibleName(m_model.targetName(target));
        box->setAccessibleDescription(m_model.targetContent(target));
    }
    for (int k = 0; k < slotCount; ++k) {
        DiagramSlot* slot = m_slots[size_t(k)];
        const DropTarget target{DropTarget::Kind::ArrowSlot, k};
        slot->setVisible(m_model.isSlotShown(k));
        if (!m_model.isSlotShown(k))
            continue;
        m_diagram->setTwips(slot, slotRect(s, k));
        // Keeps the slots above the boxes they overlap, in line with targetAt, which tests slots
        // first.
        slot->raise();
        slot->setPicture(m_model.slotPicture(k));
        slot->setAccessibleName(m_model.targetName(target));
        slot->setAccessibleDescription(m_model.targetContent(target));
    }
    m_right->setNum(m_model.rightCount());
    m_wrong->setNum(m_model.wrongCount());
    m_schemes->setCurrentIndex(m_model.schemeIndex());
}

QWidget* SchemeScreen::targetWidget(const DropTarget& target) const
{
    if (target.kind == DropTarget::Kind::TextBox)
        return m_boxes.at(size_t(target.index));
    return m_slots.at(size_t(target.index));
}

void SchemeScreen::highlight(const std::optional<DropTarget>& target)
{
    // Mouse moves inside one target end here, so the highlight is not switched off and on at each
    // of them.
    if (m_highlighted == target)
        return;
    // The cast goes sideways from QWidget to Highlightable and its result is used at once, so the
    // widgets in m_boxes and m_slots must implement Highlightable.
    if (m_highlighted)
        dynamic_cast<Highlightable*>(targetWidget(*m_highlighted))->setHighlighted(false);
    m_highlighted = target;
    if (target)
        dynamic_cast<Highlightable*>(targetWidget(*target))->setHighlighted(true);
}

bool SchemeScreen::eventFilter(QObject* watched, QEvent* event)
{
    // Null when the event comes from a box or a slot. The first switch serves all watched widgets,
    // the second only palette tiles.
    auto* tile = qobject_cast<PaletteTile*>(watched);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // The mouse takes over: a carry of the keyboard is put back, wherever the click falls.
        if (m_keyboard.isCarrying())
            endKeyboardCarry();
        break;
    case QEvent::KeyPress:
        // A key that the carry does not use returns false, so the focused widget still handles it
        // in its usual way.
        return handleKey(tile, static_cast<QKeyEvent*>(event));
    // showKeyboardTarget itself moves the focus, from the tile to the first target and then from
    // target to target. The test for a tile and the two casts keep the carry alive through these
    // moves; focusWidget() already names the new holder when FocusOut arrives.
    case QEvent::FocusOut:
        // A carried item is put back when the focus leaves the diagram, by a click elsewhere for instance.
        if (m_keyboard.isCarrying() && !tile && !qobject_cast<DiagramBox*>(QApplication::focusWidget()) &&
            !qobject_cast<DiagramSlot*>(QApplication::focusWidget()))
            endKeyboardCarry();
        break;
    default:
        break;
    }
    if (!tile)
        return Screen::eventFilter(watched, event);

    // Only the mouse cases below may look at the event as a mouse event.
    const auto mouse = [event] { return static_cast<QMouseEvent*>(event); };
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (mouse()->button() != Qt::LeftButton)
            break;
        // A press only remembers the tile and the point; the drag starts once the mouse has moved
        // far enough.
        m_pressed = tile;
        m_pressPos = mouse()->globalPosition().toPoint();
        return true;
    case QEvent::MouseMove:
        if (!m_pressed || !(mouse()->buttons() & Qt::LeftButton))
            break;
        // The distance is the sum of both directions: with a start distance of 10, a move of 6
        // across and 5 down gives 11 and starts the drag. The press point is passed, not the
        // present one, so the tile stays held where it was grabbed.
        if (!m_dragging &&
            (mouse()->globalPosition().toPoint() - m_pressPos).manhattanLength() >= QApplication::startDragDistance())
            startMouseDrag(m_pressed, m_pressPos);
        // Also runs for the move that started the drag, so the picture goes to the cursor at once.
        if (m_dragging)
            moveMouseDrag(mouse()->globalPosition().toPoint());
        return true;
    case QEvent::MouseButtonRelease:
        if (mouse()->button() != Qt::LeftButton || !m_pressed)
            break;
        // A release without a drag is a plain click and judges nothing. m_pressed is cleared only
        // afterwards, because endMouseDrag takes the item and the cursor change from it.
        if (m_dragging)
            endMouseDrag(mouse()->globalPosition().toPoint());
        m_pressed = nullptr;
        return true;
    default:
        break;
    }
    return Screen::eventFilter(watched, event);
}

void SchemeScreen::startMouseDrag(PaletteTile* tile, const QPoint& globalPos)
{
    m_dragging = true;
    // Pressing a tile 20 pixels from its left and 10 from its top gives (20, 10); moveMouseDrag
    // subtracts this, so the picture's corner stays 20 left of and 10 above the cursor.
    m_grabOffset = tile->mapFromGlobal(globalPos);
    m_dragPicture->setPixmap(tile->picture());
    m_dragPicture->resize(tile->size());
    m_dragPicture->raise();
    m_dragPicture->show();
    tile->setCursor(Qt::ClosedHandCursor);
}

void SchemeScreen::moveMouseDrag(const QPoint& globalPos)
{
    m_dragPicture->move(mapFromGlobal(globalPos) - m_grabOffset);
    highlight(targetAtGlobal(globalPos));
}

void SchemeScreen::endMouseDrag(const QPoint& globalPos)
{
    // The drag is fully undone before judged runs, so no picture or highlight remains while a
    // message is shown.
    m_dragging = false;
    m_dragPicture->hide();
    m_pressed->setCursor(Qt::OpenHandCursor);
    highlight(std::nullopt);
    // A release outside the diagram gives no target, which the model answers with Ignored.
    judged(m_model.drop(m_pressed->item(), targetAtGlobal(globalPos)));
}

std::optional<DropTarget> SchemeScreen::targetAtGlobal(const QPoint& globalPos) const
{
    const QPoint local = m_diagram->mapFromGlobal(globalPos);
    // Points outside the visible area are turned away before the conversion to twips, so a release
    // elsewhere on the screen cannot hit a target.
    if (!m_diagram->rect().contains(local))
        return std::nullopt;
    return m_model.targetAt(m_diagram->toTwips(local));
}

bool SchemeScreen::handleKey(PaletteTile* focusedTile, QKeyEvent* event)
{
    const std::optional<PaletteItem> focused =
        focusedTile ? std::optional<PaletteItem>(focusedTile->item()) : std::nullopt;
    const KeyboardDrag::Result result = m_keyboard.keyPress(event->key(), event->modifiers(), focused);
    switch (result.step) {
    case KeyboardDrag::Step::Picked:
        // Picked must come only while a palette tile has the focus, since focusedTile is used here
        // without a test. m_carried remembers it because the focus now leaves for the target.
        m_carried = focusedTile;
        m_carried->setCarried(true);
        // At the size of its tile, so that its words stay readable beside the target.
        m_dragPicture->setPixmap(m_carried->picture());
        m_dragPicture->resize(m_carried->size());
        showKeyboardTarget();
        break;
    case KeyboardDrag::Step::Moved:
        showKeyboardTarget();
        break;
    case KeyboardDrag::Step::Dropped:
        // The carry ends first, so the focus is back on the tile and the picture hidden before a
        // message can open. The outcome was already taken into result.
        endKeyboardCarry();
        judged(result.outcome);
        break;
    case KeyboardDrag::Step::Cancelled:
        endKeyboardCarry();
        break;
    case KeyboardDrag::Step::None:
        break;
    }
    return result.consumed;
}

void SchemeScreen::showKeyboardTarget()
{
    // Call this only during a carry: the target is used below without a test for none.
    const std::optional<DropTarget> target = m_keyboard.target();
    highlight(target);
    QWidget* widget = targetWidget(*target);
    // The carried item hangs beside its target, which stays readable.
    const QPoint right = widget->mapTo(this, QPoint(widget->width(), widget->height() / 2));
    // With scale() at 1.5 and a picture 40 high, its left edge lands 6 pixels right of the target
    // and its top 20 above the target's middle, so the two are centred on one line.
    m_dragPicture->move(right + QPoint(int(4 * scale()), -m_dragPicture->height() / 2));
    m_dragPicture->raise();
    m_dragPicture->show();
    // The next key press now arrives at the target, and assistive technology can read the name and
    // content that refresh gave it.
    widget->setFocus(Qt::OtherFocusReason);
}

void SchemeScreen::mousePressEvent(QMouseEvent* event)
{
    // A press on the bare screen does not pass through eventFilter, so the carry is also ended
    // here.
    if (m_keyboard.isCarrying())
        endKeyboardCarry();
    Screen::mousePressEvent(event);
}

void SchemeScreen::endKeyboardCarry()
{
    // Must come before setFocus below: that call sends FocusOut to the target, and eventFilter
    // would enter this method again while the carry still counted as active.
    m_keyboard.cancel();
    highlight(std::nullopt);
    m_dragPicture->hide();
    // m_carried is emptied before the focus moves. Without a carried tile nothing is left to
    // restore.
    if (PaletteTile* tile = std::exchange(m_carried, nullptr)) {
        tile->setCarried(false);
        tile->setFocus(Qt::OtherFocusReason);
    }
}

void SchemeScreen::judged(DropOutcome outcome)
{
    // Registra: the counters wait in the session, unless both are 0.
    if (const std::optional<SchemeModel::FieldValues> values = m_model.Registra(QDateTime::currentDateTime())) {
        Answers drop;
        // The answer goes along only when this drop was judged. After a right drop, an arrow let
        // go on a text box would otherwise hand over the earlier answer a second time, since
        // lastDrop still holds it.
        if (outcome == DropOutcome::Right || outcome == DropOutcome::Wrong)
            drop.push_back(*m_model.lastDrop());
        m_context.results.hold(m_context.results.earn(Schema::ResultsTable::Schemi, *values, drop));
    }
    // The board and the counters are brought up to date before a message can cover them.
    refresh();
    if (const QString message = SchemeModel::message(outcome); !message.isEmpty())
        MessageBox::inform(this, message);
}

void SchemeScreen::chooseScheme(int index)
{
    // The carry chose its target among the boxes and shown slots of the old scheme, and the new
    // one may show other slots.
    if (m_keyboard.isCarrying())
        endKeyboardCarry();
    m_model.chooseScheme(index, QDateTime::currentDateTime(),
                         [this](const SchemeModel::FieldValues& values) { return save(values); });
    // A failed save keeps the scheme and its counters; refresh puts the drop-down back on it.
    refresh();
}

bool SchemeScreen::save(const SchemeModel::FieldValues& values)
{
    // The model acts on this result: false makes it keep the scheme and its counters.
    return m_context.results.save(Schema::ResultsTable::Schemi, values);
}
