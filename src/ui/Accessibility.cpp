// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "ui/Accessibility.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QVariant>

namespace {

// Replaces the accessible interface Qt would give a widget by one with a fitting role, value or
// action. A public call stores a number for the wanted kind in a dynamic property of the widget
// and drops any interface Qt has already made. When Qt next needs one, it asks the factory, which
// reads the property and builds the matching class. The interfaces keep no copy of the widget's
// state: they read it at each question, so later changes of text or check mark need no new call.
const char* const kind = "velandoriaAccessible";

// Counting starts at 1 because a missing property converts to 0, which the factory takes as
// unmarked.
enum class Kind { Text = 1, Value, Radio, Combo, Picture, Button };

class TextLabelAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TextLabelAccessible(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast matters: the result is a void pointer, and the text interface is the second
        // base, so its address differs from that of the object itself.
        return type == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface*>(this)
                                                  : QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return passage();
        return QAccessibleWidget::text(t);
    }

    // There is no selection, but the caller reads both outputs, so they have to be set.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    // The end is exclusive: on "Homo habilis", 5 to 12 gives "habilis". An end of -1 with start 0
    // makes the length negative, and mid() then returns the whole text.
    QString text(int start, int end) const override { return passage().mid(start, end - start); }
    int characterCount() const override { return int(passage().size()); }
    QRect characterRect(int) const override { return QRect(); }
    // Positions on screen are not worked out: -1 says no character is there, just as characterRect
    // answers with an empty rectangle.
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    // Reports the whole passage as a single run without attributes, whatever offset is asked for.
    QString attributes(int, int* start, int* end) const override
    {
        *start = 0;
        *end = characterCount();
        return QString();
    }

private:
    QString passage() const { return static_cast<QLabel*>(widget())->text(); }
};

class ValueLabelAccessible final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit ValueLabelAccessible(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ValueInterface ? static_cast<QAccessibleValueInterface*>(this)
                                                   : QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return shown();
        return QAccessibleWidget::text(t);
    }

    // The number is parsed from the caption at each call. A caption of " 7 " gives 7; one that is
    // no plain integer, such as "7/10", gives 0, while the text value still returns it as shown.
    QVariant currentValue() const override { return shown().toInt(); }
    void setCurrentValue(const QVariant&) override {}
    // An invalid variant states that there is no known upper limit.
    QVariant maximumValue() const override { return {}; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    QString shown() const { return static_cast<QLabel*>(widget())->text().trimmed(); }
};

class RadioAccessible final : public QAccessibleWidget {
public:
    explicit RadioAccessible(QAbstractButton* button) : QAccessibleWidget(button, QAccessible::RadioButton) {}

    QString text(QAccessible::Text t) const override
    {
        // An accessible name set on the widget wins; the caption is only the fallback.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return button()->text();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        // The base class fills in what holds for any widget, such as disabled or focused; the
        // check state is known only to the button and is added here.
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = button()->isChecked();
        return s;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override
    {
        // click() takes the same path as a user's click, so the button's check state and its
        // signals follow as usual.
        if (action == pressAction() && button()->isEnabled())
            button()->click();
    }

private:
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
};

class EnterButtonAccessible final : public QAccessibleWidget {
public:
    explicit EnterButtonAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Button) {}

    // simplified() also joins lines: a caption broken as "Homo" and "habilis" is read as "Homo
    // habilis". A widget that is no label, or has a name of its own, gets the base answer.
    QString text(QAccessible::Text t) const override
    {
        // A label's caption is its name, as a button's is.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            if (auto* label = qobject_cast<QLabel*>(widget()))
                return label->text().simplified();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.focusable = true;
        return s;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override
    {
        if (action != pressAction() || !widget()->isEnabled())
            return;
        // The press is the widget's own Enter, with the keyboard focus where Enter would find it.
        widget()->setFocus(Qt::OtherFocusReason);
        // The events are posted, not sent, so doAction returns before the widget reacts. The queue
        // owns and deletes them, which is why each is created with new. The press must come before
        // the release.
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
            QCoreApplication::postEvent(widget(), new QKeyEvent(type, Qt::Key_Return, Qt::NoModifier));
    }
};

class ComboAccessible final : public QAccessibleWidget {
public:
    explicit ComboAccessible(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override
    {
        // The choice is reported as the value only; the name is left to the base class and so does
        // not change with it.
        if (t == QAccessible::Value)
            return combo()->currentText();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = combo()->view()->isVisible();
        return s;
    }
    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString& action) override
    {
        // Both actions open the list; neither closes it again.
        if ((action == showMenuAction() || action == pressAction()) && combo()->isEnabled())
            combo()->showPopup();
    }

private:
    QComboBox* combo() const { return static_cast<QComboBox*>(widget()); }
};

// Returns a new interface that Qt takes over, or null to let Qt go on to other factories and its
// own defaults.
QAccessibleInterface* factory(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    const int wanted = object->property(kind).toInt();
    // Asked once per class of the object's ancestry: answer for its own class only.
    if (!wanted || className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    // The casts below are unchecked. They hold because each kind is set by a function whose
    // parameter has the matching widget type, so a new kind needs the same pairing.
    switch (Kind(wanted)) {
    case Kind::Text:
        return new TextLabelAccessible(static_cast<QLabel*>(object));
    case Kind::Value:
        return new ValueLabelAccessible(static_cast<QLabel*>(object));
    case Kind::Radio:
        return new RadioAccessible(static_cast<QAbstractButton*>(object));
    case Kind::Combo:
        return new ComboAccessible(static_cast<QComboBox*>(object));
    case Kind::Button:
        return new EnterButtonAccessible(static_cast<QWidget*>(object));
    case Kind::Picture:
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
    }
    // Reached only if the property holds a number outside the enum.
    return nullptr;
}

// Marking again replaces the earlier kind, as a widget has just one property for it.
void mark(QObject* object, Kind k)
{
    // A static initialiser runs once, so the factory is registered at the first marking and not
    // again for each widget.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
    // This has to come before the query below: the query may itself call the factory, which
    // decides by this property.
    object->setProperty(kind, int(k));
    // Qt keeps the interface it made for the object, and a name set earlier may have made one already.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(object))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

} // namespace

namespace Accessibility {

void exposeText(QLabel* label)
{
    mark(label, Kind::Text);
}

void exposeValue(QLabel* label)
{
    mark(label, Kind::Value);
}

void exposeAsRadio(QAbstractButton* button)
{
    mark(button, Kind::Radio);
}

// Only the accessible side changes: the widget must already handle Return in its own key events
// and be able to take the focus, or the press action has no effect.
void exposeAsButton(QWidget* widget)
{
    mark(widget, Kind::Button);
}

void exposeAsPicture(QWidget* picture)
{
    // No special class is needed: the factory uses Qt's plain widget interface with the graphic
    // role, which takes name and description from the widget's own properties.
    mark(picture, Kind::Picture);
}

void keepName(QComboBox* comboBox)
{
    mark(comboBox, Kind::Combo);
}

} // namespace Accessibility
