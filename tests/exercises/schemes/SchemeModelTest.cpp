// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QSet>
#include <QtTest>

#include "../../store/StoreFixture.h"
#include "exercises/schemes/SchemeModel.h"
#include "store/ResultsStore.h"

using namespace SchemeTables;
using Item = PaletteItem;
using Target = DropTarget;
using Outcome = DropOutcome;

namespace {

Item arrow(int i)
{
    return {Item::Kind::Arrow, i};
}
Item text(int i)
{
    return {Item::Kind::Text, i};
}
Target box(int i)
{
    return {Target::Kind::TextBox, i};
}
Target slot(int i)
{
    return {Target::Kind::ArrowSlot, i};
}

// One drop of a sequence. An empty target stands for a release outside every box and slot.
struct Drop {
    Item item;
    std::optional<Target> target;
};

// What a target shows: a box its text, a slot the path of its picture.
QString shown(const SchemeModel& model, const Target& target)
{
    return target.kind == Target::Kind::TextBox ? model.boxText(target.index) : model.slotPicture(target.index);
}

const QString down = QStringLiteral("PerVeland/layout/freccia-giu.jpg");
// Text 4 of the first scheme, which its box 0 already shows before any drop.
const QString cold = QStringLiteral("Per motivi ignoti, il clima sta diventando molto più freddo.");

} // namespace

Q_DECLARE_METATYPE(Drop)
Q_DECLARE_METATYPE(QList<Drop>)
Q_DECLARE_METATYPE(QList<Outcome>)
Q_DECLARE_METATYPE(Target)
Q_DECLARE_METATYPE(std::optional<Target>)

class SchemeModelTest final : public QObject {
    Q_OBJECT

private slots:
    void opensOnTheFirstScheme();
    void drops_data();
    void drops();
    void everyArrowOnEverySlot_data();
    void everyArrowOnEverySlot();
    void targetUnderAPoint_data();
    void targetUnderAPoint();
    void savesOnlyWhenACounterIsNotZero_data();
    void savesOnlyWhenACounterIsNotZero();
    void changingSchemeSavesTheOldOne_data();
    void changingSchemeSavesTheOldOne();
    void aFailedSaveKeepsTheSchemeAndItsCounters();
    void everyItemAndTargetHasItsOwnName();
    void quotedTexts();
};

// Nothing is chosen here: a newly built model must already be in the first scheme, with its one
// filled box.
void SchemeModelTest::opensOnTheFirstScheme()
{
    const SchemeModel model;
    QCOMPARE(model.currentScheme(), QStringLiteral("velandoria1"));
    QCOMPARE(model.boxText(0), cold);
    // Starts from 1 because box 0 is the one filled from the beginning.
    for (int b = 1; b < boxCount; ++b)
        QVERIFY2(model.boxText(b).isEmpty(), qPrintable(QString::number(b)));
    for (int s = 0; s < slotCount; ++s)
        QVERIFY(model.slotPicture(s).isEmpty());
    // The first scheme uses slots 0 to 3, so 3 and 4 are the two sides of the limit.
    QCOMPARE(QList<bool>({model.isSlotShown(0), model.isSlotShown(3), model.isSlotShown(4), model.isSlotShown(5)}),
             QList<bool>({true, true, false, false}));
    QCOMPARE(model.rightCount(), 0);
    QCOMPARE(model.wrongCount(), 0);
}

void SchemeModelTest::drops_data()
{
    QTest::addColumn<int>("scheme");
    QTest::addColumn<QList<Drop>>("sequence");
    QTest::addColumn<QList<Outcome>>("outcomes");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("wrong");
    QTest::addColumn<QString>("lastShows"); // what the target of the last drop shows afterwards

    const QString changes = QStringLiteral("L'ambiente si modifica: cambia la vegetazione.");
    // A wrong text is not shown itself: the box shows this fixed message in its place.
    const QString wrong = SchemeModel::wrongText;
    const QString error = errorPicture;

    QTest::newRow("right text on its box")
        << 0 << QList<Drop>{{text(1), box(1)}} << QList<Outcome>{Outcome::Right} << 1 << 0 << changes;
    // The box looks the same before and after, but the drop is judged like any other and adds one
    // right.
    QTest::newRow("right text on the filled starting box")
        << 0 << QList<Drop>{{text(4), box(0)}} << QList<Outcome>{Outcome::Right} << 1 << 0 << cold;
    // The starting text is not protected: a wrong drop replaces it with the error message.
    QTest::newRow("wrong text on the filled starting box")
        << 0 << QList<Drop>{{text(2), box(0)}} << QList<Outcome>{Outcome::Wrong} << 0 << 1 << wrong;
    QTest::newRow("wrong text on an empty box")
        << 0 << QList<Drop>{{text(0), box(5)}} << QList<Outcome>{Outcome::Wrong} << 0 << 1 << wrong;
    QTest::newRow("right arrow on its slot")
        << 0 << QList<Drop>{{arrow(1), slot(3)}} << QList<Outcome>{Outcome::Right} << 1 << 0 << down;
    QTest::newRow("wrong arrow shows the error picture")
        << 0 << QList<Drop>{{arrow(0), slot(2)}} << QList<Outcome>{Outcome::Wrong} << 0 << 1 << error;
    // The wrong kind is answered, not counted. Neither counter moves and the box stays empty.
    QTest::newRow("arrow on a text box") << 0 << QList<Drop>{{arrow(1), box(1)}}
                                         << QList<Outcome>{Outcome::OnlyTextHere} << 0 << 0 << QString();
    QTest::newRow("arrow on the filled box keeps its text")
        << 0 << QList<Drop>{{arrow(4), box(0)}} << QList<Outcome>{Outcome::OnlyTextHere} << 0 << 0 << cold;
    QTest::newRow("text on an arrow slot")
        << 0 << QList<Drop>{{text(1), slot(0)}} << QList<Outcome>{Outcome::OnlyArrowHere} << 0 << 0 << QString();
    // The refused text must leave the arrow dropped before it, so the slot still shows the picture
    // of arrow 1.
    QTest::newRow("text on a filled slot keeps its arrow")
        << 0 << QList<Drop>{{arrow(1), slot(0)}, {text(1), slot(0)}}
        << QList<Outcome>{Outcome::Right, Outcome::OnlyArrowHere} << 1 << 0 << down;
    // An error does not lock its box, and putting it right does not take the error back: the
    // counters end at 1 and 1.
    QTest::newRow("right after wrong on the same box")
        << 0 << QList<Drop>{{text(2), box(1)}, {text(1), box(1)}} << QList<Outcome>{Outcome::Wrong, Outcome::Right} << 1
        << 1 << changes;
    // The reverse order gives the same counters, but the box now shows the error, since the last
    // judged drop decides what is seen.
    QTest::newRow("wrong after right on the same box")
        << 0 << QList<Drop>{{text(1), box(1)}, {text(0), box(1)}} << QList<Outcome>{Outcome::Right, Outcome::Wrong} << 1
        << 1 << wrong;
    QTest::newRow("right after wrong on the same slot")
        << 0 << QList<Drop>{{arrow(5), slot(1)}, {arrow(1), slot(1)}} << QList<Outcome>{Outcome::Wrong, Outcome::Right}
        << 1 << 1 << down;
    // The counters count drops, not targets solved: slot 0 twice and box 0 once make 3.
    QTest::newRow("a repeated right drop counts again")
        << 0 << QList<Drop>{{arrow(1), slot(0)}, {arrow(1), slot(0)}, {text(4), box(0)}}
        << QList<Outcome>{Outcome::Right, Outcome::Right, Outcome::Right} << 3 << 0 << cold;
    // There is no target to look at afterwards, so the last column is a filler that drops() skips.
    QTest::newRow("a drop outside every target")
        << 0 << QList<Drop>{{text(1), std::nullopt}} << QList<Outcome>{Outcome::Ignored} << 0 << 0 << QString();
    // Slot 4 belongs to the second scheme only. In the first it answers like empty space, even for
    // an arrow, and its content is not compared.
    QTest::newRow("a drop on a hidden slot")
        << 0 << QList<Drop>{{arrow(1), slot(4)}} << QList<Outcome>{Outcome::Ignored} << 0 << 0 << QString();
    // Nine drops fill boxes 1 to 5 and slots 0 to 3; box 0 is left as it starts. The texts for
    // boxes 1 to 5 are 1, 3, 5, 0 and 2, so the number of a text is not the number of its box.
    QTest::newRow("the whole first scheme")
        << 0 << QList<Drop>{{arrow(1), slot(0)}, {text(1), box(1)},   {arrow(1), slot(1)},
                            {text(3), box(2)},   {arrow(1), slot(2)}, {text(5), box(3)},
                            {text(0), box(4)},   {arrow(1), slot(3)}, {text(2), box(5)}}
        << QList<Outcome>(9, Outcome::Right) << 9 << 0
        << QStringLiteral("L'ambiente freddo viene popolato dai discendenti della gazzella geneticamente diversa.");
    // Fifteen drops: twelve right, one for each of boxes 0 to 5 and slots 0 to 5. The slips are
    // text 2 on box 3 and arrow 4 on slot 4, both corrected by the next drop on that target, and
    // text 3 on slot 5, which is refused without being counted.
    QTest::newRow("the whole second scheme, with slips")
        << 1 << QList<Drop>{{text(5), box(0)},   {arrow(4), slot(0)}, {arrow(5), slot(1)}, {text(0), box(1)},
                            {text(4), box(2)},   {arrow(1), slot(2)}, {arrow(1), slot(3)}, {text(2), box(3)},
                            {text(1), box(3)},   {text(2), box(4)},   {arrow(4), slot(4)}, {arrow(5), slot(4)},
                            {arrow(4), slot(5)}, {text(3), slot(5)},  {text(3), box(5)}}
        << QList<Outcome>{Outcome::Right, Outcome::Right, Outcome::Right, Outcome::Right,         Outcome::Right,
                          Outcome::Right, Outcome::Right, Outcome::Wrong, Outcome::Right,         Outcome::Right,
                          Outcome::Wrong, Outcome::Right, Outcome::Right, Outcome::OnlyArrowHere, Outcome::Right}
        << 12 << 2 << QStringLiteral("Aumentano le attività dell'uomo.");
}

void SchemeModelTest::drops()
{
    QFETCH(int, scheme);
    QFETCH(QList<Drop>, sequence);
    QFETCH(QList<Outcome>, outcomes);

    SchemeModel model;
    // With both counters at zero nothing is offered for saving, so the callback is only there to
    // satisfy the call.
    QVERIFY(model.chooseScheme(scheme, QDateTime(), [](const auto&) { return true; }));
    QList<Outcome> seen;
    // The whole sequence runs on one model, so each drop meets what the earlier ones left.
    for (const Drop& d : sequence)
        seen << model.drop(d.item, d.target);
    QCOMPARE(seen, outcomes);
    QTEST(model.rightCount(), "right");
    QTEST(model.wrongCount(), "wrong");
    // Needs at least one drop in the sequence, which each row provides.
    const std::optional<Target> last = sequence.back().target;
    // A drop outside has no content, and a hidden slot shows nothing worth comparing. The box test
    // comes first because isSlotShown takes a slot number.
    if (last && (last->kind == Target::Kind::TextBox || model.isSlotShown(last->index)))
        QTEST(shown(model, *last), "lastShows");
}

void SchemeModelTest::everyArrowOnEverySlot_data()
{
    QTest::addColumn<int>("scheme");
    QTest::addColumn<QList<int>>("rightArrows"); // per shown slot, in slot order
    QTest::newRow("Velandoria1: four times down") << 0 << QList<int>{1, 1, 1, 1};
    // The second scheme opens out with arrows 4 and 5, goes down twice with arrow 1, and closes
    // with 5 and 4.
    QTest::newRow("Velandoria2: out, down, in") << 1 << QList<int>{4, 5, 1, 1, 5, 4};
}

void SchemeModelTest::everyArrowOnEverySlot()
{
    QFETCH(int, scheme);
    QFETCH(QList<int>, rightArrows);
    // The length of the expected list also limits the slots, so only the four or six that the
    // scheme shows are tried.
    for (int s = 0; s < rightArrows.size(); ++s)
        for (int a = 0; a < arrowCount; ++a) {
            // Built anew for each pair, so the picture checked can only come from this one drop.
            SchemeModel model;
            model.chooseScheme(scheme, QDateTime(), [](const auto&) { return true; });
            const bool right = a == rightArrows[s];
            QCOMPARE(model.drop(arrow(a), slot(s)), right ? Outcome::Right : Outcome::Wrong);
            // A right arrow shows its own picture from the table; any wrong one shows the same
            // error picture, whichever arrow it was.
            QCOMPARE(model.slotPicture(s), right ? arrows()[size_t(a)].picture : errorPicture);
        }
}

void SchemeModelTest::targetUnderAPoint_data()
{
    QTest::addColumn<int>("scheme");
    // Points are in twips, 1440 to the inch, not in pixels, so they do not depend on the size of
    // the screen.
    QTest::addColumn<QPoint>("twips");
    QTest::addColumn<std::optional<Target>>("target");
    QTest::newRow("inside the first box") << 0 << QPoint(1000, 600) << std::optional(box(0));
    // Slot 0 overlaps the lower edge of box 0. At height 1325 the point at x 900 belongs to both
    // and the slot must win, while x 300 in the next row is clear of the slot and gives the box.
    QTest::newRow("the slot over the edge of the box above it") << 0 << QPoint(900, 1325) << std::optional(slot(0));
    QTest::newRow("beside the slot, on the box") << 0 << QPoint(300, 1325) << std::optional(box(0));
    QTest::newRow("the gap between two boxes") << 0 << QPoint(300, 2000) << std::optional<Target>();
    // Hidden slots must not be found under the pointer, or an arrow could land on something the
    // pupil does not see.
    QTest::newRow("where a hidden slot would be") << 0 << QPoint(10, 10) << std::optional<Target>();
    QTest::newRow("right of the diagram") << 0 << QPoint(9000, 4700) << std::optional<Target>();
    // This row and the next use the same point: slot 4 in the second scheme, slot 2 in the first.
    // The search must therefore follow the current layout.
    QTest::newRow("a lower slot of the diamond") << 1 << QPoint(1805, 6200) << std::optional(slot(4));
    QTest::newRow("the same point in the other scheme") << 0 << QPoint(1805, 6200) << std::optional(slot(2));
    QTest::newRow("the right column of the first scheme") << 0 << QPoint(6200, 7000) << std::optional(box(5));
    QTest::newRow("the bottom box of the diamond") << 1 << QPoint(2200, 8400) << std::optional(box(5));
}

void SchemeModelTest::targetUnderAPoint()
{
    QFETCH(int, scheme);
    QFETCH(QPoint, twips);
    SchemeModel model;
    model.chooseScheme(scheme, QDateTime(), [](const auto&) { return true; });
    QTEST(model.targetAt(twips), "target");
}

void SchemeModelTest::savesOnlyWhenACounterIsNotZero_data()
{
    QTest::addColumn<QList<Drop>>("sequence");
    QTest::addColumn<QVariant>("right"); // as stored; null when nothing was written
    QTest::addColumn<QVariant>("wrong");

    QTest::newRow("no drop") << QList<Drop>{} << QVariant() << QVariant();
    // Three drops were made, yet none was judged, so for saving this is the same as no drop at
    // all.
    QTest::newRow("only drops of the wrong kind and outside")
        << QList<Drop>{{arrow(1), box(1)}, {text(1), slot(0)}, {text(1), std::nullopt}} << QVariant() << QVariant();
    // A right count of zero is written too when the other counter is not zero. The expected values
    // are doubles because that is how the store gives the numbers back.
    QTest::newRow("one wrong drop") << QList<Drop>{{text(0), box(0)}} << QVariant(0.0) << QVariant(1.0);
    // Arrow 2 on slot 1 is the wrong one; the other three are right.
    QTest::newRow("three right and one wrong")
        << QList<Drop>{{arrow(1), slot(0)}, {text(1), box(1)}, {arrow(2), slot(1)}, {text(3), box(2)}} << QVariant(3.0)
        << QVariant(1.0);
}

void SchemeModelTest::savesOnlyWhenACounterIsNotZero()
{
    QFETCH(QList<Drop>, sequence);
    QFETCH(QVariant, right);
    QFETCH(QVariant, wrong);

    StoreFixture files;
    QVERIFY(files.build());
    ResultsStore store(QStringLiteral("scheme-model-test"));
    QVERIFY(store.open(files.path).ok);
    // The pupil's row is made before the exercise, so the later lookup finds it even when no
    // counter was saved.
    const std::optional<ResultsStore::PupilRow> row = store.findOrCreate(Schema::ResultsTable::Schemi, "ROSSI ANNA");
    QVERIFY(row);

    SchemeModel model;
    for (const Drop& d : sequence)
        model.drop(d.item, d.target);
    // A fixed moment with one-digit parts, so that the leading zeros of the stored date are
    // checked as well.
    const QDateTime moment(QDate(2026, 3, 2), QTime(9, 30, 5));
    // Registra saves nothing by itself: it returns the fields to write, or nothing when both
    // counters are zero.
    if (const std::optional<SchemeModel::FieldValues> values = model.Registra(moment))
        QVERIFY(store.save(*row, *values));

    const std::optional<StoredRow> stored = store.lookup(Schema::ResultsTable::Schemi, "ROSSI ANNA");
    QVERIFY(stored);
    // The row exists in either case, so an unsaved exercise is recognised by its three empty
    // fields.
    if (right.isNull()) {
        for (const char* field : {"giusti velandoria1", "errori velandoria1", "datavelandoria1"})
            QVERIFY2(stored->isEmpty(field), field);
    } else {
        QCOMPARE(stored->value("giusti velandoria1"), right);
        QCOMPARE(stored->value("errori velandoria1"), wrong);
        QCOMPARE(stored->value("datavelandoria1"), QVariant("2026-03-02 09:30:05"));
    }
    // Checked for each row of data: the model stayed in the first scheme, so the fields of the
    // second must not be touched.
    for (const char* other : {"giusti velandoria2", "errori velandoria2", "datavelandoria2"})
        QVERIFY2(stored->isEmpty(other), other);
}

void SchemeModelTest::changingSchemeSavesTheOldOne_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QList<Drop>>("sequence");
    QTest::addColumn<QStringList>("saved"); // "field=value"; empty when nothing was saved

    // Arrow 1 on slot 0 is right, text 2 on box 1 is wrong and text 1 then corrects it: two right,
    // one wrong.
    const QList<Drop> twoRightOneWrong{{arrow(1), slot(0)}, {text(2), box(1)}, {text(1), box(1)}};
    QTest::newRow("first to second") << 0 << 1 << twoRightOneWrong
                                     << QStringList{"errori velandoria1=1", "giusti velandoria1=2",
                                                    "datavelandoria1=2026-03-02 10:00:00"};
    // Choosing the current scheme is not ignored. It saves and starts afresh like a real change.
    QTest::newRow("the same scheme again clears and saves")
        << 0 << 0 << twoRightOneWrong
        << QStringList{"errori velandoria1=1", "giusti velandoria1=2", "datavelandoria1=2026-03-02 10:00:00"};
    // Text 3 belongs to box 5 here, so the single drop is wrong and the zero for right is saved
    // with it.
    QTest::newRow("second to first") << 1 << 0 << QList<Drop>{{text(3), box(3)}}
                                     << QStringList{"errori velandoria2=1", "giusti velandoria2=0",
                                                    "datavelandoria2=2026-03-02 10:00:00"};
    // An arrow on a box is refused without being counted, so the change goes through with nothing
    // to save.
    QTest::newRow("nothing to save") << 0 << 1 << QList<Drop>{{arrow(0), box(2)}} << QStringList{};
}

void SchemeModelTest::changingSchemeSavesTheOldOne()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QList<Drop>, sequence);

    SchemeModel model;
    model.chooseScheme(from, QDateTime(), [](const auto&) { return true; });
    for (const Drop& d : sequence)
        model.drop(d.item, d.target);

    QStringList saved;
    int calls = 0;
    // Stands in for the database: it notes each field in the order received, and the expected
    // lists follow that same order.
    const auto record = [&](const SchemeModel::FieldValues& values) {
        ++calls;
        // Dates are turned into text by the store's own function, since QVariant would give a
        // different format from the stored one.
        for (const auto& [field, value] : values)
            saved << field + "=" +
                         (value.typeId() == QMetaType::QDateTime ? ResultsStore::timestamp(value.toDateTime())
                                                                 : value.toString());
        // Reporting success is what allows the change of scheme to go on.
        return true;
    };
    QVERIFY(model.chooseScheme(to, QDateTime(QDate(2026, 3, 2), QTime(10, 0)), record));
    QTEST(saved, "saved");
    // All three fields must come in a single call, and an exercise without counted drops must make
    // none.
    QCOMPARE(calls, saved.isEmpty() ? 0 : 1);

    const Scheme& chosen = scheme(to);
    QCOMPARE(model.currentScheme(), chosen.key);
    QCOMPARE(model.rightCount(), 0);
    QCOMPARE(model.wrongCount(), 0);
    // From here on the model must look newly opened in the chosen scheme, also when it is the same
    // one as before.
    for (int t = 0; t < textCount; ++t)
        QCOMPARE(model.paletteText(t), chosen.texts[size_t(t)]);
    // Only the filled box starts with a text, found through the box's key into the texts of the
    // scheme; the rest must be empty.
    for (int b = 0; b < boxCount; ++b)
        QCOMPARE(model.boxText(b),
                 b == chosen.filledBox ? chosen.texts[size_t(chosen.boxes[size_t(b)].key)] : QString());
    for (int s = 0; s < slotCount; ++s) {
        QVERIFY(model.slotPicture(s).isEmpty());
        // The first scheme shows slots 0 to 3 only, the second all of them.
        QCOMPARE(model.isSlotShown(s), to == 1 || s < 4);
    }
}

void SchemeModelTest::aFailedSaveKeepsTheSchemeAndItsCounters()
{
    SchemeModel model;
    // One right and one wrong drop, so there is something to save and something visible that could
    // be lost.
    model.drop(text(1), box(1));
    model.drop(arrow(0), slot(0));
    // The callback reports failure, so the change must be refused. The save comes before anything
    // is cleared, and the pupil can try again with the counters intact.
    QVERIFY(!model.chooseScheme(1, QDateTime::currentDateTime(), [](const auto&) { return false; }));
    QCOMPARE(model.currentScheme(), QStringLiteral("velandoria1"));
    QCOMPARE(model.rightCount(), 1);
    QCOMPARE(model.wrongCount(), 1);
    QCOMPARE(model.boxText(1), model.paletteText(1));
    QCOMPARE(model.slotPicture(0), errorPicture);
}

void SchemeModelTest::everyItemAndTargetHasItsOwnName()
{
    for (int s = 0; s < schemeCount; ++s) {
        SchemeModel model;
        model.chooseScheme(s, QDateTime(), [](const auto&) { return true; });
        // A set drops duplicates, so its size reaches the full sum only if no two names agree,
        // across items and targets together.
        QSet<QString> names;
        for (int a = 0; a < arrowCount; ++a)
            names << model.itemName(arrow(a));
        for (int t = 0; t < textCount; ++t)
            names << model.itemName(text(t));
        const std::vector<Target> targets = model.targets();
        for (const Target& t : targets)
            names << model.targetName(t);
        QCOMPARE(names.size(), arrowCount + textCount + int(targets.size()));
        // One empty name would still count as distinct, so it is looked for separately.
        QVERIFY(!names.contains(QString()));
        // Hidden slots are not targets: the first scheme lists four slots beside its boxes, the
        // second six.
        QCOMPARE(int(targets.size()), boxCount + (s == 0 ? 4 : 6));
    }

    SchemeModel model;
    QCOMPARE(model.itemName(arrow(4)), QStringLiteral("Freccia in basso a sinistra"));
    QCOMPARE(model.itemName(text(3)),
             QStringLiteral("Una mandria di gazzelle non trova più l'erba con cui si nutriva."));
    QCOMPARE(model.targetName(box(4)), QStringLiteral("Primo riquadro della colonna di destra"));
    QCOMPARE(model.targetName(slot(3)),
             QStringLiteral("Casella della freccia dal primo riquadro della colonna di destra "
                            "al secondo riquadro della colonna di destra"));
    // What a target contains is told apart from its name: the text itself for a filled box, a word
    // for an empty one.
    QCOMPARE(model.targetContent(box(0)), cold);
    QCOMPARE(model.targetContent(box(1)), QStringLiteral("vuoto"));
    model.drop(arrow(2), slot(3));
    QCOMPARE(model.targetContent(slot(3)), QStringLiteral("Freccia sbagliata"));
    // The right arrow replaces the error, and the description must follow what the slot now holds.
    model.drop(arrow(1), slot(3));
    QCOMPARE(model.targetContent(slot(3)), QStringLiteral("Freccia verso il basso"));
}

void SchemeModelTest::quotedTexts()
{
    const Scheme& first = scheme(0);
    const QString gazelle = first.texts[0];
    QVERIFY(gazelle.startsWith(QStringLiteral("Nasce, casualmente, una gazzella con geni ")));
    // Together with the beginning and the full stop, the number of words guards against a text cut
    // short or with words lost.
    QCOMPARE(gazelle.split(QLatin1Char(' '), Qt::SkipEmptyParts).size(), 18);
    QVERIFY(gazelle.endsWith(QLatin1Char('.')));
    // Ties the text to its place: box 4 takes text 0.
    QCOMPARE(first.boxes[4].key, 0);

    QCOMPARE(first.texts[5], QStringLiteral("Le gazzelle che non emigrano cominciano ad estinguersi."));
    const Scheme& second = scheme(1);
    QCOMPARE(second.caption, QStringLiteral("Velandoria2"));
    QCOMPARE(second.texts[3], QStringLiteral("Aumentano le attività dell'uomo."));
    QCOMPARE(second.texts[5], QStringLiteral("Nel Neolitico, molti si dedicano all'agricoltura."));
}

// The model and the store need no window, so this runs on a core application.
QTEST_GUILESS_MAIN(SchemeModelTest)
#include "SchemeModelTest.moc"
