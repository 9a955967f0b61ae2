// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "ui/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

#include <algorithm>

#include "ui/Screen.h"
#include "ui/Theme.h"

namespace {
// Shows a modal message and returns once it has been dismissed, unless a test responder is
// installed, which then gets the text in place of the box. The responder and the fallback owner
// window are function-local statics created on first use, and inform reads both anew on each call.
MessageBox::Responder& testResponder()
{
    static MessageBox::Responder responder;
    return responder;
}
QPointer<QWidget>& defaultParent()
{
    // A QPointer turns null when its window is destroyed, so a later message simply has no owner
    // instead of a dangling one.
    static QPointer<QWidget> parent;
    return parent;
}
} // namespace

void MessageBox::inform(QWidget* parent, const QString& text)
{
    if (testResponder()) {
        testResponder()(text);
        return;
    }
    QWidget* owner = parent ? parent->window() : defaultParent().data();
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, owner);
    // In the program's colours, and as large as the screens are scaled: at 4K Qt's own box is unreadable.
    const int height = owner ? owner->height() : Screen::fullCanvas.height();
    const int pixels = std::max(15, height * 19 / Screen::fullCanvas.height());
    box.setStyleSheet(QStringLiteral("QMessageBox { background: %1; }"
                                     "QMessageBox QLabel { color: %2; font-size: %3px; }"
                                     "QPushButton { color: %4; background: %5; border: 2px solid %4;"
                                     " font-size: %3px; padding: %6px %7px; }"
                                     "QPushButton:focus { border-color: %2; }")
                          .arg(Theme::background.name(), Theme::pink.name())
                          .arg(pixels)
                          .arg(Theme::lilac.name(), Theme::navy.name())
                          .arg(pixels / 4)
                          .arg(pixels));
    box.setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    const QPointer<QWidget> opener = QApplication::focusWidget();
    box.exec();
    // Without a window manager the keyboard would stay with the closed box; it goes back where it was.
    if (opener) {
        opener->window()->activateWindow();
        opener->setFocus(Qt::OtherFocusReason);
    }
}

void MessageBox::setDefaultParent(QWidget* window)
{
    defaultParent() = window;
}

void MessageBox::setTestResponder(Responder responder)
{
    testResponder() = std::move(responder);
}
