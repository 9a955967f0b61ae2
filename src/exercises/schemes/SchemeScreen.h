// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <array>
#include <optional>

#include "app/Activity.h"
#include "app/CommonLabels.h"
#include "app/ScreenNames.h"
#include "exercises/schemes/KeyboardDrag.h"
#include "exercises/schemes/SchemeModel.h"
#include "ui/Screen.h"

class QComboBox;
class QKeyEvent;
class QLabel;

namespace SchemeWidgets {
class DiagramArea;
class DiagramBox;
class DiagramSlot;
class PaletteTile;
} // namespace SchemeWidgets

// The relation-schemes screen "Fschema": the pupil drags arrows and texts from the palette onto the diagram,
// with the mouse or with the keyboard, and every drop is judged at once. The counters are held by the results
// session, which stores them when the screen is left and at every end of the program; a change of scheme
// stores them at once.
class SchemeScreen final : public Screen {
    Q_OBJECT
    Q_DISABLE_COPY(SchemeScreen)

public:
    static inline const QString screenName = ScreenNames::schemes;
    static inline const QString instructions =
        QStringLiteral("Devi disegnare uno schema delle relazioni corretto. Scegli, a destra, le frecce giuste ed i "
                       "testi e TRASCINALI sulle caselle vuote.");

    static const Activity& activity();

    explicit SchemeScreen(ScreenContext& context, QWidget* parent = nullptr);
    ~SchemeScreen() override;

    const SchemeModel& model() const { return m_model; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void buildDiagram();
    void buildPalette();
    void buildCounters();
    void buildCommonLabels();

    void startMouseDrag(SchemeWidgets::PaletteTile* tile, const QPoint& globalPos);
    void moveMouseDrag(const QPoint& globalPos);
    void endMouseDrag(const QPoint& globalPos);
    std::optional<DropTarget> targetAtGlobal(const QPoint& globalPos) const;
    bool handleKey(SchemeWidgets::PaletteTile* focusedTile, QKeyEvent* event);
    void showKeyboardTarget();
    void judged(DropOutcome outcome);

    void chooseScheme(int index);
    bool save(const SchemeModel::FieldValues& values);
    void refresh();
    void endKeyboardCarry();
    QWidget* targetWidget(const DropTarget& target) const;
    void highlight(const std::optional<DropTarget>& target);

    ScreenContext& m_context;
    // Kept for the life of the screen: the frame's links call back into it.
    CommonLabels m_common{*this, m_context};
    SchemeModel m_model;
    KeyboardDrag m_keyboard{m_model};

    SchemeWidgets::DiagramArea* m_diagram = nullptr;
    std::array<SchemeWidgets::DiagramBox*, SchemeTables::boxCount> m_boxes{};
    std::array<SchemeWidgets::DiagramSlot*, SchemeTables::slotCount> m_slots{};
    std::array<SchemeWidgets::PaletteTile*, SchemeTables::textCount> m_texts{};
    std::array<SchemeWidgets::PaletteTile*, SchemeTables::arrowCount> m_arrows{};
    QLabel* m_right = nullptr;
    QLabel* m_wrong = nullptr;
    QComboBox* m_schemes = nullptr;
    QLabel* m_dragPicture = nullptr;
    SchemeWidgets::PaletteTile* m_pressed = nullptr;
    SchemeWidgets::PaletteTile* m_carried = nullptr;
    QPoint m_pressPos;
    QPoint m_grabOffset;
    bool m_dragging = false;
    std::optional<DropTarget> m_highlighted;
};
