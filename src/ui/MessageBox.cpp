// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "ui/MessageBox.h"

#include <QMessageBox>

namespace {
MessageBox::Responder& testResponder()
{
    static MessageBox::Responder responder;
    return responder;
}
} // namespace

void MessageBox::inform(QWidget* parent, const QString& text)
{
    if (testResponder()) {
        testResponder()(text);
        return;
    }
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, parent);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
}

void MessageBox::setTestResponder(Responder responder)
{
    testResponder() = std::move(responder);
}
