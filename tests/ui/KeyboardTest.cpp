// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QAccessible>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QtTest>

#include "ProgramStates.h"
#include "app/MenuModel.h"
#include "concepts/ConceptsScreen.h"
#include "ui/FocusRing.h"
#include "ui/PictureView.h"
#include "ui/ProgramStyle.h"
#include "ui/SpeakerControl.h"

using ProgramStates::ProgramAtSize;

// Every screen of the program worked from the keyboard alone: Tab reaches every control in reading order,
// each one named and ringed so that it can be seen.
class KeyboardTest final : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs each private slot as a test of its own. A slot whose name ends in _data is
    // called first, to fill the rows, and its namesake then runs once for every row.
    void tabWalksEveryScreenInReadingOrder_data();
    void tabWalksEveryScreenInReadingOrder();
    void textsStandOutFromTheirBackground_data();
    void textsStandOutFromTheirBackground();
    void indicatorsGrowWithTheScreen_data();
    void indicatorsGrowWithTheScreen();
    void enterPressesEveryButton_data();
    void enterPressesEveryButton();
    void arrowsMoveByStatementAndBetweenTrueAndFalse();
    void focusComesBackToWhatOpenedTheSlide();
    void menuDescriptionFollowsTheKeyboard();
    void escapeClosesTheReport();
    void musicShowsOffWhereItCannotSound_data();
    void musicShowsOffWhereItCannotSound();
};

namespace {

// Relative luminance, from 0 for black to 1 for white. The three weights add up to 1, and green
// counts most because the eye is most sensitive to it.
double luminance(const QColor& c)
{
    // Undoes the sRGB curve: a straight line near black, a power of 2.4 above. A channel at 128 of
    // 255 is 0.502 and comes out near 0.216, so the weights must be applied after this step and
    // not to the stored values.
    const auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// The order of the two colours does not matter, since the lighter one always goes on top. The
// result runs from 1 for equal colours to 21 for black on white (1.05 / 0.05); middle grey 128 on
// white gives 1.05 / 0.266, about 3.9, and passes the 3:1 asked by the tests below.
double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Puts a widget in the screen's coordinates, whatever its parent, so that two controls can be
// compared and their pixels found in a grab of the screen.
QRect rectOn(const QWidget* widget, const QWidget* screen)
{
    return {widget->mapTo(screen, QPoint()), widget->size()};
}

QString nameOf(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// What Tab reaches from the screen's first control, once round.
QList<QWidget*> tabWalk(Screen* screen)
{
    // The focus is read only after each Tab, so what held it beforehand enters the list only when
    // Tab comes to it. The order of the list is the order of the walk, which the reading order
    // test relies on.
    QList<QWidget*> walk;
    screen->setFocus(Qt::OtherFocusReason);
    // The walk normally ends when Tab comes to a control already listed, or when nothing has the
    // focus. The limit of 200 keeps the loop finite whatever the focus does.
    for (int i = 0; i < 200; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        if (!now || walk.contains(now))
            break;
        walk << now;
    }
    return walk;
}

// The ring drawn on the screen beside one side of a control: each band found where it belongs, and its
// contrast with the control and with what lies beyond.
QStringList ringProblems(const QImage& shot, const QRect& r, int band, const QString& name, bool& found)
{
    QStringList problems;
    // Four sample points on one side of the control, taken at the middle of that side: the centre
    // of each band, a point just past the ring and a point just inside the control.
    struct Side {
        QPoint outer, inner, beyond, control;
    };
    const int y = r.center().y();
    const int x = r.center().x();
    // With the left edge at 100 and a band of 4, the inner band covers 96 to 99 and the outer 92
    // to 95. The samples fall at 94 (outer), 98 (inner), 90 (beyond) and 101 (control). The right
    // and bottom sides mirror this, QRect's right() and bottom() being the last pixel inside the
    // control.
    const Side sides[] = {
        {{r.left() - 2 * band + band / 2, y},
         {r.left() - band + band / 2, y},
         {r.left() - 2 * band - 2, y},
         {r.left() + 1, y}},
        {{x, r.top() - 2 * band + band / 2},
         {x, r.top() - band + band / 2},
         {x, r.top() - 2 * band - 2},
         {x, r.top() + 1}},
        {{r.right() + 2 * band - band / 2, y},
         {r.right() + band - band / 2, y},
         {r.right() + 2 * band + 2, y},
         {r.right() - 1, y}},
        {{x, r.bottom() + 2 * band - band / 2},
         {x, r.bottom() + band - band / 2},
         {x, r.bottom() + 2 * band + 2},
         {x, r.bottom() - 1}},
    };
    for (const Side& side : sides) {
        // The point beyond is the furthest out of the four. Where it falls off the picture, as
        // beside a control at the edge of the screen, the side is not judged.
        if (!shot.rect().contains(side.beyond))
            continue;
        const QColor outer = shot.pixelColor(side.outer);
        const QColor inner = shot.pixelColor(side.inner);
        // A side counts only if both bands show in their exact colours. One hidden by a neighbour
        // is passed over without a problem; the caller complains only if no side at all was found.
        if (outer != ProgramStyle::ringOuter || inner != ProgramStyle::ringInner)
            continue;
        found = true;
        // One band reaching 3:1 is enough, which is why the larger contrast is taken. A ring of
        // two colours can then stand out from a light neighbour by one band and from a dark one by
        // the other.
        for (const QColor& next : {shot.pixelColor(side.beyond), shot.pixelColor(side.control)})
            if (std::max(contrast(outer, next), contrast(inner, next)) < 3.0)
                problems << QStringLiteral("%1: the ring stands under 3:1 against %2").arg(name, next.name());
    }
    return problems;
}

} // namespace

// Fifteen states at two sizes make thirty rows, each with a program started afresh, so no row
// inherits the focus or the results of another.
void KeyboardTest::tabWalksEveryScreenInReadingOrder_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QSize>("display");
    for (const QString& state : ProgramStates::all())
        for (const QSize& size : {QSize(1024, 768), QSize(1920, 1080)})
            QTest::addRow("%s %dx%d", qPrintable(state), size.width(), size.height()) << state << size;
}

void KeyboardTest::tabWalksEveryScreenInReadingOrder()
{
    QFETCH(QString, state);
    QFETCH(QSize, display);
    ProgramAtSize p(display);
    Screen* screen = ProgramStates::reach(p, state);
    QVERIFY2(screen && screen->isVisible(), "the screen is not shown");
    // Only the active window has a focus widget, and the walk sends its keys to that widget. The
    // window must therefore be active before the first Tab.
    QApplication::setActiveWindow(screen->window());
    QVERIFY(QTest::qWaitForWindowActive(screen->window()));

    const QList<QWidget*> walk = tabWalk(screen);
    // Problems are gathered and reported together at the end, so that one run names every control
    // at fault on the screen.
    QStringList problems;
    QList<QWidget*> expected;
    // What the pupil can see: a control under a panel or an overlay is out of reach by design.
    for (QWidget* w : screen->readingOrder()) {
        // childAt gives the topmost widget at the control's centre. The control is expected in the
        // walk if that is the control itself or something inside it; anything else there covers
        // it.
        QWidget* top = screen->childAt(rectOn(w, screen).center());
        if (w->isVisibleTo(screen) && w->isEnabled() && top && (top == w || w->isAncestorOf(top)))
            expected << w;
    }
    for (QWidget* w : expected)
        if (!walk.contains(w))
            problems << QStringLiteral("%1 cannot be reached by Tab").arg(nameOf(w));

    // The screen numbers its areas in the order they are read, and a control belongs to the area
    // under its centre.
    const auto areaOf = [screen](const QRect& r) { return screen->readingAreaAt(r.center()); };
    for (int i = 0; i < walk.size(); ++i) {
        QWidget* w = walk[i];
        const QString name = nameOf(w);
        if (!screen->isAncestorOf(w)) {
            problems << QStringLiteral("Tab leaves the screen for %1").arg(name);
            continue;
        }
        // A name alone does not tell a screen reader what the control is. Client is the role Qt
        // gives a plain widget that has declared none, so it counts as missing here.
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        if (!a || a->text(QAccessible::Name).trimmed().isEmpty())
            problems << QStringLiteral("%1 has no accessible name").arg(name);
        else if (a->role() == QAccessible::Client || a->role() == QAccessible::NoRole)
            problems << QStringLiteral("%1 has no role").arg(name);
        if (i > 0) {
            const QRect before = rectOn(walk[i - 1], screen);
            const QRect now = rectOn(w, screen);
            // Two controls share a line when the centre of one lies within the height of the
            // other. With the first from 100 to 139 and the second centred at 120, they do, and
            // the second must start further right; otherwise it must start lower down. Controls of
            // unequal height side by side are thus still read across.
            const bool sameLine = (now.center().y() >= before.top() && now.center().y() <= before.bottom()) ||
                                  (before.center().y() >= now.top() && before.center().y() <= now.bottom());
            const int areaBefore = areaOf(before);
            const int areaNow = areaOf(now);
            // Position is compared only inside one area. A step to a later area may go back up or
            // left, as from the foot of one column to the head of the next, but a step to an
            // earlier area is a problem.
            if (areaNow < areaBefore)
                problems << QStringLiteral("%1 comes after %2, in an area read later").arg(name, nameOf(walk[i - 1]));
            else if (areaNow == areaBefore && (sameLine ? now.left() <= before.left() : now.top() <= before.top()))
                problems
                    << QStringLiteral("%1 comes after %2, against the reading order").arg(name, nameOf(walk[i - 1]));
        }
    }

    // The ring, as the screen shows it, around every control in turn.
    for (QWidget* w : walk) {
        // The focus is given with Tab's own reason, and pending events are delivered before the
        // ring is asked for and the screen grabbed.
        w->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        if (FocusRing::instance()->ringed() != w) {
            problems << QStringLiteral("%1 has no focus ring").arg(nameOf(w));
            continue;
        }
        // The whole screen is grabbed, not the control, because the ring lies outside the
        // control's rectangle.
        const QImage now = screen->grab().toImage();
        bool found = false;
        problems << ringProblems(now, rectOn(w, screen), ProgramStyle::ringBand(w), nameOf(w), found);
        if (!found)
            problems << QStringLiteral("%1: no side of its focus ring shows").arg(nameOf(w));
    }
    // With an empty walk the loops over it would find nothing to report, so this is checked apart.
    QVERIFY2(!walk.isEmpty(), "Tab reaches nothing");
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
}

void KeyboardTest::textsStandOutFromTheirBackground_data()
{
    QTest::addColumn<QString>("state");
    for (const QString& state : ProgramStates::all())
        QTest::newRow(qPrintable(state)) << state;
}

// Every caption against the colour most of its own area shows, as the screen draws it.
void KeyboardTest::textsStandOutFromTheirBackground()
{
    QFETCH(QString, state);
    ProgramAtSize p(QSize(1024, 768));
    Screen* screen = ProgramStates::reach(p, state);
    QVERIFY(screen);
    const QImage shot = screen->grab().toImage();
    QStringList problems;
    for (QLabel* label : screen->findChildren<QLabel*>()) {
        if (!label->isVisibleTo(screen) || !label->isEnabled() || label->text().trimmed().isEmpty())
            continue;
        // The same test of what lies on top as in the Tab walk: the pixels at a covered caption
        // would belong to whatever covers it.
        QWidget* top = screen->childAt(rectOn(label, screen).center());
        if (top != label && !label->isAncestorOf(top))
            continue; // under a panel or an overlay
        // A caption over a picture is judged by looking at it, not by counting.
        bool overPicture = false;
        // Only a caption wholly inside a visible picture is left out; one that merely touches a
        // picture is still measured.
        for (PictureView* picture : screen->findChildren<PictureView*>())
            overPicture |= picture->isVisibleTo(screen) && rectOn(picture, screen).contains(rectOn(label, screen));
        if (overPicture)
            continue;
        // One pixel in four is counted, every second one each way. The commonest colour is taken
        // as the background, since letters cover less of a caption than the ground around them.
        QHash<QRgb, int> counts;
        // Cut to the picture, because pixels outside an image cannot be read.
        const QRect r = rectOn(label, screen).intersected(shot.rect());
        for (int y = r.top(); y <= r.bottom(); y += 2)
            for (int x = r.left(); x <= r.right(); x += 2)
                ++counts[shot.pixel(x, y)];
        QRgb background = 0;
        int most = -1;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            if (it.value() > most) {
                most = it.value();
                background = it.key();
            }
        // The text colour comes from the palette and not from the grab, where smoothed edges blend
        // the letters with their background.
        const QColor text = label->palette().color(QPalette::Active, label->foregroundRole());
        const double ratio = contrast(text, QColor(background));
        if (ratio < 3.0)
            problems << QStringLiteral("%1 \"%2\": %3 on %4, %5:1")
                            .arg(nameOf(label), label->text().left(30), text.name(), QColor(background).name())
                            .arg(ratio, 0, 'f', 1);
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
}

void KeyboardTest::indicatorsGrowWithTheScreen_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QSize>("display");
    for (const char* state : {"concepts", "questionnaire"})
        for (const QSize& size : {QSize(1024, 768), QSize(1920, 1080), QSize(3840, 2160)})
            QTest::addRow("%s %dx%d", state, size.width(), size.height()) << QString(state) << size;
}

// A check box's square as tall as most of its caption, at every size of the screen.
void KeyboardTest::indicatorsGrowWithTheScreen()
{
    QFETCH(QString, state);
    QFETCH(QSize, display);
    ProgramAtSize p(display);
    Screen* screen = ProgramStates::reach(p, state);
    QVERIFY(screen);
    const QList<QCheckBox*> boxes = screen->findChildren<QCheckBox*>();
    // Without any box the loop below would check nothing and the test would pass.
    QVERIFY(!boxes.isEmpty());
    for (QCheckBox* box : boxes) {
        QStyleOptionButton option;
        option.initFrom(box);
        // The style is asked for the same rectangle it uses to place the square, so the check
        // follows ProgramStyle and not a fixed size.
        const int side = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).height();
        // QFontInfo gives the pixel size of the font in use, even where the font was set in points
        // and QFont::pixelSize() would return -1. In whole numbers, type of 22 px asks for a
        // square of at least 66 / 4 = 16 px.
        const int caption = QFontInfo(box->font()).pixelSize();
        QVERIFY2(
            side >= caption * 3 / 4,
            qPrintable(
                QStringLiteral("%1: a %2 px box beside %3 px type").arg(box->objectName()).arg(side).arg(caption)));
    }
}

namespace {

// The real program on one screen with its window active, as a pupil at the keyboard finds it.
struct AtTheKeyboard {
    // Declared before the screen, which belongs to this program: the program must be running
    // before reach() is called and must outlive every use of the pointer.
    ProgramAtSize p{QSize(1024, 768)};
    Screen* screen = nullptr;

    explicit AtTheKeyboard(const QString& state)
    {
        screen = ProgramStates::reach(p, state);
        QApplication::setActiveWindow(screen->window());
        QVERIFY(QTest::qWaitForWindowActive(screen->window()));
    }
    // Returns null when the screen has no widget of that name, so the caller can check the result
    // before pressing a key.
    QWidget* focusOn(const QString& name)
    {
        auto* w = screen->findChild<QWidget*>(name);
        if (w)
            w->setFocus(Qt::TabFocusReason);
        return w;
    }
    // The key goes to whatever has the focus at that moment, so a row of presses follows the focus
    // as each one moves it.
    static void press(int key) { QTest::keyClick(QApplication::focusWidget(), Qt::Key(key)); }
};

} // namespace

void KeyboardTest::enterPressesEveryButton_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    // Three buttons by three keys, nine rows. Return is the main key and Enter the one on the
    // keypad; Qt reports them as different keys, so both are tried.
    for (const char* button : {"Cmdnuovo", "cmd2", "cmdaiuto"})
        for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space})
            QTest::addRow("%s %s", button,
                          key == Qt::Key_Space   ? "Space"
                          : key == Qt::Key_Enter ? "Enter"
                                                 : "Return")
                << QString(button) << key;
}

// Qt's push buttons take only Space outside a dialog; on the concepts screen Enter must do as much.
void KeyboardTest::enterPressesEveryButton()
{
    QFETCH(QString, button);
    QFETCH(int, key);
    AtTheKeyboard k(QStringLiteral("concepts"));
    auto* concepts = qobject_cast<ConceptsScreen*>(k.screen);
    QVERIFY(concepts);
    QVERIFY(k.focusOn(button));
    // The group and the text are noted before the key is pressed. The text is known by its
    // address, so a new one is recognised even if its words were alike.
    const int group = concepts->exercise().currentGroup();
    const ConceptText* text = &concepts->exercise().text();
    k.press(key);
    // Each button is judged by its own effect. The help must be the only message shown since the
    // program started, so a stray message or a second press fails too.
    if (button == "cmdaiuto")
        QCOMPARE(k.p.messages, QStringList{concepts->exercise().catalogue().helpText()});
    else if (button == "cmd2")
        QVERIFY(concepts->exercise().currentGroup() != group);
    else
        QVERIFY(&concepts->exercise().text() != text);
}

void KeyboardTest::arrowsMoveByStatementAndBetweenTrueAndFalse()
{
    AtTheKeyboard k(QStringLiteral("questionnaire"));
    QVERIFY(k.focusOn(QStringLiteral("Check1_3")));
    // Each move starts where the last one ended. Up and Down change the number after the
    // underscore, Left and Right the one before it. The last Left is pressed in the first column
    // already and must leave the focus where it is.
    const struct {
        int key;
        const char* reached;
    } moves[] = {{Qt::Key_Down, "Check1_4"}, {Qt::Key_Right, "Check2_4"}, {Qt::Key_Up, "Check2_3"},
                 {Qt::Key_Up, "Check2_2"},   {Qt::Key_Left, "Check1_2"},  {Qt::Key_Left, "Check1_2"}};
    for (const auto& move : moves) {
        k.press(move.key);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(move.reached));
    }
    // The arrows only move: nothing is ticked on the way.
    for (QCheckBox* box : k.screen->findChildren<QCheckBox*>())
        QVERIFY(!box->isChecked());
    // Return acts on Check1_2, where the arrows ended, which shows that the focus and the box
    // ticked are the same.
    k.press(Qt::Key_Return);
    QVERIFY(k.screen->findChild<QCheckBox*>(QStringLiteral("Check1_2"))->isChecked());
}

void KeyboardTest::focusComesBackToWhatOpenedTheSlide()
{
    AtTheKeyboard k(QStringLiteral("questionnaire checked"));
    QWidget* review = nullptr;
    // Which statements offer a review depends on the answers, so the first visible one is taken.
    for (int i = 0; i < 10 && !review; ++i)
        if (auto* w = k.screen->findChild<QWidget*>(QStringLiteral("Rivedi_%1").arg(i)); w && w->isVisible())
            review = w;
    QVERIFY2(review, "no statement to review");
    review->setFocus(Qt::TabFocusReason);
    k.press(Qt::Key_Return);
    auto* close = k.screen->findChild<QWidget*>(QStringLiteral("LabChiudi"));
    QVERIFY(close->isVisible());
    // The focus must move to the closing control by itself, or the Escape below would be sent to
    // the control underneath.
    QCOMPARE(QApplication::focusWidget(), close);
    k.press(Qt::Key_Escape);
    QVERIFY(!close->isVisible());
    QCOMPARE(QApplication::focusWidget(), review);
    // The ring is checked apart from the focus, since the focus could come back without being
    // seen.
    QCOMPARE(FocusRing::instance()->ringed(), review);
}

void KeyboardTest::menuDescriptionFollowsTheKeyboard()
{
    AtTheKeyboard k(QStringLiteral("menu"));
    auto* description = k.screen->findChild<QLabel*>(QStringLiteral("menuDescription"));
    QVERIFY(description);
    // Counts the items really compared. Items without a label on the screen or without a
    // description are skipped, and the final check, at least four, keeps the test from passing on
    // skips alone.
    int described = 0;
    for (const MenuModel::Item& item : MenuModel::items()) {
        QWidget* label = k.screen->findChild<QWidget*>(item.objectName);
        if (!label || item.description.isEmpty())
            continue;
        label->setFocus(Qt::TabFocusReason);
        QCOMPARE(description->text(), item.description);
        // The description must reach a screen reader as well as the eye.
        QCOMPARE(QAccessible::queryAccessibleInterface(label)->text(QAccessible::Description), item.description);
        ++described;
    }
    QVERIFY(described > 3);
}

void KeyboardTest::escapeClosesTheReport()
{
    AtTheKeyboard k(QStringLiteral("report"));
    QVERIFY(k.screen->isVisible());
    // Escape is sent to the focused widget, so the report must already hold the focus when it
    // opens.
    QVERIFY(k.screen->isAncestorOf(QApplication::focusWidget()));
    k.press(Qt::Key_Escape);
    QVERIFY(!k.screen->isVisible());
}

void KeyboardTest::musicShowsOffWhereItCannotSound_data()
{
    QTest::addColumn<QString>("state");
    for (const char* state : {"menu", "concepts", "questionnaire"})
        QTest::newRow(state) << QString(state);
}

// The test program's synthesiser opens nothing, as where there is no sound device: every speaker shows the
// music off, and "Musica sì" cannot turn it on.
void KeyboardTest::musicShowsOffWhereItCannotSound()
{
    QFETCH(QString, state);
    AtTheKeyboard k(state);
    const QList<SpeakerControl*> speakers = k.screen->findChildren<SpeakerControl*>();
    QCOMPARE(speakers.size(), 1);
    auto* picture = speakers.front()->findChild<PictureView*>();
    // Checked before the press as well as after, so that the test shows a picture that was off and
    // stayed off.
    QCOMPARE(picture->picturePath(), SpeakerControl::musicOffPicture);
    speakers.front()->onHotspot()->setFocus(Qt::TabFocusReason);
    k.press(Qt::Key_Return);
    QCOMPARE(picture->picturePath(), SpeakerControl::musicOffPicture);
}

// Makes the application object and the main function. The moc file is included after it because
// the class with Q_OBJECT is declared in this source and not in a header.
QTEST_MAIN(KeyboardTest)
#include "KeyboardTest.moc"
