// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "ui/MessageBox.h"

#include <QMessageBox>
#include <QPointer>

namespace {
MessageBox::Responder& testResponder()
{
    static MessageBox::Responder responder;
    return responder;
}
QPointer<QWidget>& defaultParent()
{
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
    box.setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
}

void MessageBox::setDefaultParent(QWidget* window)
{
    defaultParent() = window;
}

void MessageBox::setTestResponder(Responder responder)
{
    testResponder() = std::move(responder);
}
