// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "app/MainMenu.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>

#include "app/CommonLabels.h"
#include "app/MainMenuLayout.h"
#include "app/Navigator.h"
#include "app/ScreenContext.h"
#include "app/ScreenNames.h"
#include "ui/ButtonLabel.h"
#include "ui/PictureView.h"
#include "ui/SpeakerControl.h"
#include "ui/Theme.h"

namespace {

// Builds the menu on its canvas and ties each label to MenuModel, which decides colours, picture
// and description. Pointer and focus events change the model first, and showModel() then copies
// the whole model onto the widgets, so no handler sets a colour itself. A click goes through run()
// to the navigator. The hash m_labels, keyed by object name, joins the two sides: a label missing
// from it gets neither colours nor keyboard hover.
CanvasPlace itemPlace(const QString& objectName)
{
    for (const MainMenuLayout::ItemPlace& item : MainMenuLayout::items)
        if (objectName == QLatin1String(item.objectName))
            return item.place;
    // A name without a row in the layout table gets a default place. The two speaker hotspots have
    // no row and never come here, because their labels are already in m_labels.
    return {};
}

} // namespace

MainMenu::MainMenu(ScreenContext& context, QWidget* parent)
    : Screen(ScreenNames::menu, Theme::background, fullCanvas, parent), m_context(context),
      m_hoverPicture(new PictureView(this)), m_description(Theme::textLabel(this, QString(), Theme::pink))
{
    place(new PictureView(this), MainMenuLayout::topStrip)
        ->setPicture(QStringLiteral("PerVeland/layout/striscia1.jpg"));
    place(new PictureView(this), MainMenuLayout::bottomStrip)
        ->setPicture(QStringLiteral("PerVeland/layout/striscia2.jpg"));
    m_largePicture = place(new PictureView(this), MainMenuLayout::largePicture);
    m_largePicture->setPicture(QStringLiteral("PerVeland/layout/menu.jpg"));
    m_largePicture->setObjectName(QStringLiteral("largePicture"));
    // Without tracking, Qt sends move events only while a button is held, and eventFilter() would
    // miss plain hovering.
    m_largePicture->setMouseTracking(true);
    m_largePicture->installEventFilter(this);
    auto* pictureFrame = new QFrame(this);
    pictureFrame->setFrameStyle(QFrame::Box | QFrame::Plain);
    // A plain QFrame draws its line in the palette's foreground, so sharing the description's
    // palette gives both the same colour.
    pictureFrame->setPalette(m_description->palette());
    place(pictureFrame, MainMenuLayout::pictureFrame);
    place(m_hoverPicture, MainMenuLayout::hoverPicture);
    m_hoverPicture->setObjectName(QStringLiteral("menuPicture"));
    place(m_description, MainMenuLayout::description);
    m_description->setObjectName(QStringLiteral("menuDescription"));
    QLabel* heading = Theme::textLabel(this, QStringLiteral("laboratori"), Theme::pink);
    heading->setFont(Theme::font(Theme::serif, true, true));
    place(heading, MainMenuLayout::workshopsHeading);

    SpeakerControl* speakers =
        CommonLabels(*this, m_context)
            .speakers(QStringLiteral("Label10"), QStringLiteral("Label11"), MainMenuLayout::speakers);
    // Both hotspots must be in the hash before the loop below, which then only wires them up
    // instead of creating new labels under the same names.
    m_labels.insert(QStringLiteral("Label10"), speakers->onHotspot());
    m_labels.insert(QStringLiteral("Label11"), speakers->offHotspot());

    for (const MenuModel::Item& item : MenuModel::items()) {
        ButtonLabel* label = m_labels.value(item.objectName);
        if (!label) {
            label = new ButtonLabel(item.caption, QColor::fromRgb(item.initialColour), this);
            label->setObjectName(item.objectName);
            const bool isTitle = item.action == MenuModel::Action::TimeLine;
            label->setFont(Theme::font(isTitle ? Theme::serif : Theme::sans, true, isTitle));
            // Eight or more leading blanks mark a right-aligned caption: "Rielabora" has 22 and
            // the concepts item 16, while "Osserva" has 4 and keeps the default alignment.
            if (item.caption.startsWith(QString(8, QLatin1Char(' '))))
                label->setAlignment(Qt::AlignRight | Qt::AlignBottom);
            place(label, itemPlace(item.objectName));
            m_labels.insert(item.objectName, label);
        }
        // The caption's hover colour comes from the model through showModel(), so the label gets
        // no valid one of its own.
        label->setHoverColour(QColor());
        // What the pointer shows, the keyboard shows too, and a screen reader reads it with the name.
        label->setAccessibleDescription(item.description);
        // Brings each label's focus events to eventFilter(), the keyboard's way into the model.
        label->installEventFilter(this);
        connect(label, &ButtonLabel::hovered, this, [this, name = item.objectName] {
            m_model.hoverItem(name);
            showModel();
        });
        // Capturing the item by reference holds because MenuModel::items() returns a constant
        // static table that outlives the loop.
        connect(label, &ButtonLabel::clicked, this, [this, &item] { run(item); });
    }
    // Applies the starting colours, which can differ from the resting ones: "Tabelle" opens lilac
    // and turns pink later.
    showModel();
}

void MainMenu::run(const MenuModel::Item& item)
{
    switch (item.action) {
    case MenuModel::Action::TimeLine:
        m_context.navigator.showScreen(ScreenNames::timeline);
        break;
    case MenuModel::Action::Activity:
        m_context.navigator.openActivity(item.activityKey);
        break;
    case MenuModel::Action::Exit:
        m_context.navigator.exitProgram();
        break;
    case MenuModel::Action::MusicOn:
    case MenuModel::Action::MusicOff:
        break; // the speaker control forwards these itself
    }
}

bool MainMenu::eventFilter(QObject* watched, QEvent* event)
{
    // The large picture is background too, except that it calls back "Questionari".
    if (watched == m_largePicture && event->type() == QEvent::MouseMove) {
        // Only the colour of "Questionari" changes here; the last hovered item's picture and
        // description stay on show.
        m_model.hoverLargePicture();
        showModel();
        return true;
    }
    if (event->type() == QEvent::FocusIn) {
        // The filter knows only the object that got the focus, so its name is looked up by value.
        // The event is not consumed and still reaches the label.
        for (auto it = m_labels.cbegin(); it != m_labels.cend(); ++it)
            if (it.value() == watched) {
                m_model.hoverItem(it.key());
                showModel();
            }
    }
    return Screen::eventFilter(watched, event);
}

void MainMenu::restoreRestingColours()
{
    // Besides the colours, this empties the picture and the description.
    m_model.hoverBackground();
    showModel();
}

void MainMenu::showModel()
{
    for (auto it = m_labels.cbegin(); it != m_labels.cend(); ++it) {
        // The speaker hotspots have no colour in the model and are left untouched.
        if (const std::optional<Rgb> colour = m_model.colour(it.key()))
            it.value()->setCaptionColour(QColor::fromRgb(*colour));
    }
    // The path is empty at the start and after hoverBackground(); hovering an item never empties
    // it.
    if (m_model.picture().isEmpty())
        m_hoverPicture->clear();
    else
        m_hoverPicture->setPicture(m_model.picture());
    m_description->setText(m_model.description());
}
