// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "speech/ReadAloudButton.h"

#include <QAccessibleWidget>
#include <QActionGroup>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <array>

#include "speech/ReadAloud.h"
#include "ui/Theme.h"

namespace {

// Draws and drives a speaker button that has a ReadAloud voice read the text of one widget. A
// press stores the text and calls speak with the button as owner; the voice then answers through
// signals that reach every connected button, so each handler first checks that the owner is
// itself. Whether it is reading is not stored here but asked of the voice, which lets another
// button take over without telling this one. The rate also lives in the voice, and the menus only
// mirror it.
struct RateChoice {
    SpeechRate rate;
    const char* caption;
};

const std::array<RateChoice, 3> rateChoices = {{
    {SpeechRate::Slow, "Lenta"},
    {SpeechRate::Normal, "Normale"},
    {SpeechRate::Fast, "Veloce"},
}};

// A button that, while it cannot read, says why instead of what it does.
class ReadAloudAccessible final : public QAccessibleWidget {
public:
    explicit ReadAloudAccessible(QWidget* button) : QAccessibleWidget(button, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Description && !widget()->isEnabled())
            return ReadAloudButton::noAudio;
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override
    {
        if (action == pressAction() && widget()->isEnabled())
            static_cast<QAbstractButton*>(widget())->click();
    }
};

// Qt asks with the names of the object's class and its base classes, and null lets it try further.
// The string has to match the class name: after a rename, buttons would quietly fall back to the
// standard interface.
QAccessibleInterface* readAloudFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("ReadAloudButton") && object && object->isWidgetType())
        return new ReadAloudAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

// The other constructors end here with the shared voice. The voice is kept by reference, so it has
// to outlive the button, whose destructor still uses it.
ReadAloudButton::ReadAloudButton(std::unique_ptr<ReadAloudText> text, QWidget* parent, ReadAloud& voice)
    : QAbstractButton(parent), m_text(std::move(text)), m_voice(voice), m_menu(new QMenu(this)),
      m_rates(new QActionGroup(this))
{
    // A static local runs its initialiser once, so the factory is installed with the first button
    // and not again with each later one.
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(readAloudFactory);
        return true;
    }();
    Q_UNUSED(accessibleInstalled);
    setObjectName(QStringLiteral("LeggiAdAltaVoce"));
    setAccessibleName(accessibleCaption);
    setToolTip(accessibleCaption);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);

    m_menu->setObjectName(QStringLiteral("VelocitaLettura"));
    m_menu->setTitle(QStringLiteral("Velocità della voce"));
    for (const RateChoice& choice : rateChoices) {
        QAction* action = m_menu->addAction(QString::fromUtf8(choice.caption));
        action->setCheckable(true);
        action->setData(int(choice.rate));
        m_rates->addAction(action);
        const SpeechRate rate = choice.rate;
        // The click only changes the voice; the check marks of all buttons then follow through
        // rateChanged and showRate.
        connect(action, &QAction::triggered, this, [this, rate] { m_voice.setRate(rate); });
    }
    showRate(m_voice.rate());

    connect(this, &QAbstractButton::clicked, this, &ReadAloudButton::toggle);
    connect(&m_voice, &ReadAloud::rateChanged, this, &ReadAloudButton::showRate);
    connect(&m_voice, &ReadAloud::wordChanged, this, [this](QObject* owner, const TextRange& word) {
        if (owner != this)
            return;
        // A label tells no one when it gets a new text: the next word finds it out.
        if (!word.isEmpty() && m_text->text() != m_reading) {
            // Stopping emits wordChanged again, with an empty word, before this call returns. The
            // isEmpty test above sends that nested call straight to highlight, which clears the
            // mark instead of stopping a second time.
            stopReading();
            return;
        }
        m_text->highlight(word);
    });
    connect(&m_voice, &ReadAloud::finished, this, [this](QObject* owner) {
        // The voice clears its owner before it emits finished, so this repaint already finds
        // isReading() false and drops the yellow.
        if (owner == this)
            update();
    });
    connect(&m_voice, &ReadAloud::availabilityChanged, this, &ReadAloudButton::showAvailability);
    // availabilityChanged reports changes only, so the state at the start has to be fetched here.
    showAvailability();
    // A new text (the next slide) is not the one being read.
    if (auto* edit = qobject_cast<QPlainTextEdit*>(m_text->widget()))
        connect(edit, &QPlainTextEdit::textChanged, this, &ReadAloudButton::stopReading);
    else if (auto* rich = qobject_cast<QTextEdit*>(m_text->widget()))
        connect(rich, &QTextEdit::textChanged, this, &ReadAloudButton::stopReading);
    else if (auto* list = qobject_cast<QListWidget*>(m_text->widget()))
        connect(list, &QListWidget::currentItemChanged, this, &ReadAloudButton::stopReading);
}

ReadAloudButton::ReadAloudButton(QPlainTextEdit* edit, QWidget* parent)
    : ReadAloudButton(ReadAloudText::of(edit), parent, ReadAloud::shared())
{
}

ReadAloudButton::ReadAloudButton(QTextEdit* edit, QWidget* parent)
    : ReadAloudButton(ReadAloudText::of(edit), parent, ReadAloud::shared())
{
}

ReadAloudButton::ReadAloudButton(QLabel* label, QWidget* parent)
    : ReadAloudButton(ReadAloudText::of(label), parent, ReadAloud::shared())
{
}

ReadAloudButton::ReadAloudButton(QListWidget* list, QWidget* parent)
    : ReadAloudButton(ReadAloudText::of(list), parent, ReadAloud::shared())
{
}

ReadAloudButton::~ReadAloudButton()
{
    // Takes the mark off a text widget that may outlive the button, and keeps the voice from
    // reading on for an owner that is gone.
    stopReading();
}

bool ReadAloudButton::isReading() const
{
    return m_voice.owner() == this;
}

void ReadAloudButton::showAvailability()
{
    const bool available = m_voice.isAvailable();
    if (!available && isReading())
        stopReading();
    setEnabled(available);
    setToolTip(available ? accessibleCaption : noAudio);
    // Sent after setEnabled because ReadAloudAccessible::text picks the description by the enabled
    // state.
    QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
    update();
}

void ReadAloudButton::toggle()
{
    if (isReading()) {
        stopReading();
        return;
    }
    // Kept as a snapshot because the word positions refer to this text; the wordChanged handler
    // compares it with the current one. If speak cannot start, the voice has no owner and the
    // button simply stays unpressed in look.
    m_reading = m_text->text();
    m_voice.speak(m_reading, this);
    update();
}

void ReadAloudButton::stopReading()
{
    // The voice may be reading for another button, which a text change or a hide event here must
    // not silence.
    if (isReading())
        m_voice.stop();
    m_text->highlight({});
    update();
}

void ReadAloudButton::showRate(SpeechRate rate)
{
    // setChecked does not emit triggered, so updating the marks does not call setRate again.
    for (QAction* action : m_rates->actions())
        action->setChecked(action->data().toInt() == int(rate));
}

void ReadAloudButton::keyPressEvent(QKeyEvent* event)
{
    // Enter acts as Space does, as on every label of the program.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        m_menu->popup(mapToGlobal(rect().bottomLeft()));
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void ReadAloudButton::contextMenuEvent(QContextMenuEvent* event)
{
    // The menu key has no pointer position to go by, so the menu opens below the button, as it
    // does for Shift+F10.
    const QPoint at =
        event->reason() == QContextMenuEvent::Mouse ? event->globalPos() : mapToGlobal(rect().bottomLeft());
    m_menu->popup(at);
}

void ReadAloudButton::hideEvent(QHideEvent* event)
{
    // Leaving the screen hides it too.
    stopReading();
    QAbstractButton::hideEvent(event);
}

void ReadAloudButton::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void ReadAloudButton::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void ReadAloudButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Drawn on a 40 x 32 grid, scaled to the size the screen gives.
    const qreal unit = std::min(width() / 40.0, height() / 32.0);
    // Centres the grid in the room left over. At 80 x 32 the unit is min(2, 1) = 1 and the drawing
    // moves right by (80 - 40) / 2 = 20. This comes before scale because the offset is in widget
    // pixels, not grid units.
    painter.translate((width() - 40 * unit) / 2, (height() - 32 * unit) / 2);
    painter.scale(unit, unit);

    const bool reading = isReading();
    // Disabled is tested first, so the pointer over a disabled button does not turn it red.
    const QColor ink = !isEnabled() ? Theme::disabledCaption : (m_hovered || isDown()) ? Theme::hoverRed : Theme::white;
    painter.setPen(QPen(Theme::black, 1.2));
    painter.setBrush(ink);
    QPainterPath speaker;
    speaker.moveTo(4, 12);
    speaker.lineTo(10, 12);
    speaker.lineTo(18, 5);
    speaker.lineTo(18, 27);
    speaker.lineTo(10, 20);
    speaker.lineTo(4, 20);
    speaker.closeSubpath();
    painter.drawPath(speaker);

    // The sound lines: yellow, the colour of the marked word, while the voice reads.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(reading ? ReadAloudText::highlightBackground : ink, 2.4, Qt::SolidLine, Qt::RoundCap));
    // Radii 5, 10 and 15 around (18, 16), the middle of the speaker's right edge. drawArc counts
    // in sixteenths of a degree: from -45 degrees over 90, so the arcs open to the right and the
    // widest reaches x = 33.
    for (int i = 0; i < 3; ++i) {
        const qreal r = 5 + 5 * i;
        painter.drawArc(QRectF(18 - r, 16 - r, 2 * r, 2 * r), -45 * 16, 90 * 16);
    }
}
