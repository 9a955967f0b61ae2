// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "ui/ProgramWindow.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStackedLayout>

#include <cmath>
#include <utility>

#include "ui/FocusRing.h"
#include "ui/Screen.h"
#include "ui/Theme.h"

// Covers the whole window behind a panel: it takes every pointer event, so nothing behind reacts, and
// dims the screen behind a modal panel.
class ProgramWindow::ModalLayer final : public QWidget {
public:
    explicit ModalLayer(QWidget* parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_NoMousePropagation);
        setMouseTracking(true);
        hide();
    }
    bool modal = true;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (modal)
            QPainter(this).fillRect(rect(), QColor(0, 0, 0, 96));
    }
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
    void mouseDoubleClickEvent(QMouseEvent* event) override { event->accept(); }
    void mouseMoveEvent(QMouseEvent* event) override { event->accept(); }
    void wheelEvent(QWheelEvent* event) override { event->accept(); }
};

namespace {

// While a modal panel is up, a screen reader sees the panel, as a dialog, and not the screen behind it that no
// input reaches.
class WindowAccessible final : public QAccessibleWidget {
public:
    explicit WindowAccessible(ProgramWindow* window) : QAccessibleWidget(window, QAccessible::Window) {}

    int childCount() const override { return int(children().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QList<QWidget*> shown = children();
        return index >= 0 && index < shown.size() ? QAccessible::queryAccessibleInterface(shown[index]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child ? int(children().indexOf(child->object())) : -1;
    }

private:
    QList<QWidget*> children() const
    {
        auto* window = static_cast<ProgramWindow*>(widget());
        auto* panel = qobject_cast<Screen*>(window->currentPanel());
        // The panel lives on the layer that covers the window.
        QWidget* layer = panel ? panel->parentWidget() : nullptr;
        if (layer && panel->isModal())
            return {layer};
        QList<QWidget*> shown;
        if (QWidget* screen = window->currentScreen())
            shown << screen;
        if (layer)
            shown << layer;
        return shown;
    }
};

QAccessibleInterface* accessibleForWindow(const QString& className, QObject* object)
{
    if (className == QLatin1String("ProgramWindow"))
        return new WindowAccessible(static_cast<ProgramWindow*>(object));
    if (auto* screen = qobject_cast<Screen*>(object); screen && screen->isPanel())
        return new QAccessibleWidget(screen, QAccessible::Dialog);
    return nullptr;
}

} // namespace

ProgramWindow::ProgramWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_stack(new QStackedLayout(this)),
      m_layer(new ModalLayer(this))
{
    FocusRing::install();
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(accessibleForWindow);
        return true;
    }();
    Q_UNUSED(accessibleInstalled)
    setObjectName(QStringLiteral("ProgramWindow"));
    setWindowTitle(QStringLiteral("La Velandoria"));
    m_stack->setContentsMargins(0, 0, 0, 0);
    QPalette p = palette();
    p.setColor(QPalette::Window, Theme::background);
    setPalette(p);
    setAutoFillBackground(true);
    resize(Screen::fullCanvas);
}

void ProgramWindow::guardClicks()
{
    qApp->installEventFilter(this);
}

void ProgramWindow::noteChange()
{
    m_sinceChange.start();
}

bool ProgramWindow::swallowsClick(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (m_sinceChange.isValid() && m_sinceChange.elapsed() < QApplication::doubleClickInterval()) {
            m_swallowingRelease = true;
            return true;
        }
        return false;
    case QEvent::MouseButtonRelease:
        // Only the release of a press that was swallowed: any other release ends a click begun before.
        return std::exchange(m_swallowingRelease, false);
    default:
        return false;
    }
}

void ProgramWindow::showFullDisplay()
{
    QScreen* display = screen() ? screen() : QGuiApplication::primaryScreen();
    // The geometry as well as full screen: without a window manager nobody else sizes the window.
    if (display)
        setGeometry(display->geometry());
    showFullScreen();
    raise();
    activateWindow();
}

void ProgramWindow::present(QWidget* screen)
{
    if (!screen)
        return;
    if (!isVisible())
        showFullDisplay();
    auto* asScreen = qobject_cast<Screen*>(screen);
    if (asScreen && asScreen->isPanel()) {
        showPanel(asScreen);
        return;
    }
    if (m_stack->indexOf(screen) < 0)
        m_stack->addWidget(screen);
    if (m_stack->currentWidget() != screen) {
        if (m_stack->currentWidget())
            emit screenLeft();
        noteChange();
    }
    m_stack->setCurrentWidget(screen);
    screen->show();
    if (currentPanel())
        m_layer->raise(); // a screen just added to the window lies above the layer until then
    else
        screen->setFocus();
    // Without a window manager nobody activates the window when it comes back to the front.
    activateWindow();
}

QWidget* ProgramWindow::currentScreen() const
{
    return m_stack->currentWidget();
}

QWidget* ProgramWindow::currentPanel() const
{
    Screen* shown = panel();
    return shown && shown->isVisible() ? shown : nullptr;
}

void ProgramWindow::release(QWidget* screen)
{
    if (!screen)
        return;
    if (screen == panel())
        screen->hide();
    m_stack->removeWidget(screen);
    screen->setParent(nullptr);
}

void ProgramWindow::showPanel(Screen* panel)
{
    if (this->panel() != panel) {
        if (Screen* previous = this->panel())
            previous->removeEventFilter(this);
        m_panel = panel;
        m_panelGuard = panel;
        panel->setParent(m_layer);
        panel->installEventFilter(this);
    }
    noteChange();
    m_layer->modal = panel->isModal();
    m_layer->setGeometry(rect());
    m_layer->show();
    m_layer->raise();
    placePanel();
    panel->show();
    panel->raise();
    panel->setFocus();
    panel->panelShown();
    activateWindow();
}

void ProgramWindow::placePanel()
{
    Screen* shown = panel();
    if (!shown)
        return;
    const qreal scale =
        std::min(qreal(width()) / Screen::fullCanvas.width(), qreal(height()) / Screen::fullCanvas.height());
    const QSize size(int(std::lround(shown->canvasSize().width() * scale)),
                     int(std::lround(shown->canvasSize().height() * scale)));
    shown->setGeometry(QRect(shown->panelPosition(this->size()), size));
}

bool ProgramWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A message box coming up is a change under the pointer too.
    if (event->type() == QEvent::Show && qobject_cast<QDialog*>(watched) && static_cast<QWidget*>(watched)->isWindow())
        noteChange();
    if (watched->isWidgetType() && swallowsClick(event))
        return true;
    if (watched == m_panelGuard.data() && event->type() == QEvent::Hide) {
        m_layer->hide();
        if (QWidget* current = currentScreen())
            current->setFocus();
    }
    return QWidget::eventFilter(watched, event);
}

void ProgramWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_layer->setGeometry(rect());
    placePanel();
}

void ProgramWindow::closeEvent(QCloseEvent* event)
{
    // Only the program's own exit ends the run, so that pending results are saved first; on a panel,
    // closing closes just the panel.
    event->ignore();
    if (QWidget* panel = currentPanel())
        panel->hide();
    else
        emit closeRequested();
}
