// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QHash>

#include "app/MenuModel.h"
#include "ui/Screen.h"

class ButtonLabel;
class PictureView;
class QLabel;
struct ScreenContext;

// FMenù, the first screen: the way into the time line and every activity.
class MainMenu final : public Screen {
    Q_OBJECT
    Q_DISABLE_COPY(MainMenu)

public:
    explicit MainMenu(ScreenContext& context, QWidget* parent = nullptr);

    const MenuModel& model() const { return m_model; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void restoreRestingColours() override;

private:
    void run(const MenuModel::Item& item);
    void showModel();

    ScreenContext& m_context;
    MenuModel m_model;
    QHash<QString, ButtonLabel*> m_labels;
    PictureView* m_largePicture = nullptr;
    PictureView* m_hoverPicture;
    QLabel* m_description;
};
