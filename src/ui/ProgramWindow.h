// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

class QStackedLayout;
class Screen;

// The one top-level window of the program: borderless, full display, holding every screen in a stack.
// A panel (a screen smaller than the display) is shown in front of the current screen, inside the window;
// a modal panel blocks the screen behind it. Focus and stacking thus never depend on a window manager.
//
// Pupils double-click everything: a press that comes within the double-click interval of a new screen, panel
// or message box is the second half of the click that brought it, and nothing in the program gets it.
class ProgramWindow final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY(ProgramWindow)

public:
    explicit ProgramWindow(QWidget* parent = nullptr);

    // Brings a full screen to the front, or shows a panel in front of the current screen.
    void present(QWidget* screen);
    QWidget* currentScreen() const;
    QWidget* currentPanel() const;
    // Takes a screen out of the window, as when it is destroyed.
    void release(QWidget* screen);

    void showFullDisplay();
    // Turns on the double-click guard; widget tests that click at machine speed leave it off.
    void guardClicks();
    // Something new came up under the pointer (an overlay of a screen): the next press may belong to the
    // click that opened it.
    void noteChange();

signals:
    // The screen at the front is about to give way to another one.
    void screenLeft();
    // Alt+F4 or the desktop asked to close the window while no panel was up.
    void closeRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class ModalLayer;

    void showPanel(Screen* panel);
    void placePanel();

    bool swallowsClick(QEvent* event);

    QStackedLayout* m_stack;
    QElapsedTimer m_sinceChange;
    bool m_swallowingRelease = false;
    ModalLayer* m_layer;
    // The panel itself, valid while the guard says it lives: a QPointer<Screen> would cast an object that is
    // already being destroyed back to a Screen.
    Screen* panel() const { return m_panelGuard ? m_panel : nullptr; }
    Screen* m_panel = nullptr;
    QPointer<QObject> m_panelGuard;
};
