// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QStringList>
#include <QWidget>

#include "../common/SilentOutput.h"

// Stands for a screen the one under test opens, remembering that it was shown.
class StandInScreen final : public QWidget {
public:
    StandInScreen(const QString& name, QStringList* log) : m_log(log) { setObjectName(name); }

protected:
    void showEvent(QShowEvent*) override { m_log->append(QStringLiteral("shown ") + objectName()); }

private:
    QStringList* m_log;
};
