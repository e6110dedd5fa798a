// Kinds on the worn list: a new item of a kind takes the worn one of its
// kind off (accessories and items of no kind excepted), the worn items
// split into those behind the figure and the rest, and a random look of
// one item of each kind, drawn with a seed that makes it repeatable.
#include "formats/dressing/ItemMarks.h"
#include "formats/dressing/Wearing.h"

#include <QRandomGenerator>
#include <QSet>
#include <QtTest>

namespace {

// A wardrobe of every sort: two of most kinds, a cape behind the figure,
// long hair behind it too, and items of no kind.
ItemMarks wardrobeMarks()
{
    ItemMarks marks;
    const std::pair<const char*, ItemKind> kinds[] = {
        {"Sun hat", ItemKind::Hat},       {"Cap", ItemKind::Hat},         {"Long hair", ItemKind::Hair},
        {"Bob", ItemKind::Hair},          {"Blouse", ItemKind::Top},      {"Cape", ItemKind::Top},
        {"Summer dress", ItemKind::Dress}, {"Skirt", ItemKind::Bottom},   {"Jeans", ItemKind::Bottom},
        {"Shorts", ItemKind::Bottom},     {"Boots", ItemKind::Shoes},     {"Necklace", ItemKind::Accessory},
        {"Bracelet", ItemKind::Accessory}};
    for (const auto& [item, kind] : kinds)
        marks.setKind(item, kind);
    marks.setBehind("Cape", true);
    marks.setBehind("Long hair", true);
    marks.setBehind("Wings", true);  // behind, of no kind
    return marks;
}

const QStringList kWardrobe = {"Blouse",   "Bob",   "Boots",    "Bracelet",     "Cap",    "Cape",    "Jeans", "Long hair",
                               "Necklace", "Scarf", "Shorts",   "Skirt",        "Summer dress", "Sun hat", "Wings"};

}  // namespace

class WearingTest : public QObject {
    Q_OBJECT
private slots:
    void puttingOnTakesOffTheWornItemOfItsKind_data();
    void puttingOnTakesOffTheWornItemOfItsKind();
    void wornItemsSplitIntoBehindAndFront();
    void aRandomLookTakesOneOfEachKind_data();
    void aRandomLookTakesOneOfEachKind();
    void aRandomLookDrawsEveryItemOfAKind();
    void aRandomLookOfNoKindsIsEmpty();
};

void WearingTest::puttingOnTakesOffTheWornItemOfItsKind_data()
{
    QTest::addColumn<QStringList>("worn");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QStringList>("takenOff");

    QTest::newRow("a bottom replaces the bottom, on top of the rest")
        << QStringList{"Skirt", "Blouse"} << "Jeans" << QStringList{"Blouse", "Jeans"} << QStringList{"Skirt"};
    QTest::newRow("a top behind the figure replaces the top")
        << QStringList{"Skirt", "Blouse", "Necklace"} << "Cape" << QStringList{"Skirt", "Necklace", "Cape"}
        << QStringList{"Blouse"};
    QTest::newRow("two bottoms worn from before the kinds both go")
        << QStringList{"Skirt", "Jeans", "Blouse"} << "Shorts" << QStringList{"Blouse", "Shorts"}
        << QStringList{"Skirt", "Jeans"};
    QTest::newRow("accessories are worn together")
        << QStringList{"Necklace"} << "Bracelet" << QStringList{"Necklace", "Bracelet"} << QStringList();
    QTest::newRow("items of no kind are worn together")
        << QStringList{"Scarf"} << "Wings" << QStringList{"Scarf", "Wings"} << QStringList();
    QTest::newRow("an item of no kind takes nothing off")
        << QStringList{"Skirt", "Blouse"} << "Scarf" << QStringList{"Skirt", "Blouse", "Scarf"} << QStringList();
    QTest::newRow("a worn item put on again changes nothing")
        << QStringList{"Skirt", "Blouse"} << "Skirt" << QStringList{"Skirt", "Blouse"} << QStringList();
    QTest::newRow("an item of a kind nothing worn has") << QStringList{"Skirt"} << "Sun hat"
                                                        << QStringList{"Skirt", "Sun hat"} << QStringList();
}

void WearingTest::puttingOnTakesOffTheWornItemOfItsKind()
{
    QFETCH(QStringList, worn);
    QFETCH(QString, item);
    QFETCH(QStringList, after);
    QFETCH(QStringList, takenOff);

    QStringList gone;
    QCOMPARE(Wearing::putOn(worn, item, wardrobeMarks(), &gone), after);
    QCOMPARE(gone, takenOff);
}

void WearingTest::wornItemsSplitIntoBehindAndFront()
{
    const Wearing::Layers layers =
        Wearing::layers({"Skirt", "Wings", "Blouse", "Cape", "Long hair", "Sun hat"}, wardrobeMarks());
    QCOMPARE(layers.behind, (QStringList{"Wings", "Cape", "Long hair"}));
    QCOMPARE(layers.front, (QStringList{"Skirt", "Blouse", "Sun hat"}));
}

void WearingTest::aRandomLookTakesOneOfEachKind_data()
{
    QTest::addColumn<quint32>("seed");
    for (quint32 seed : {1u, 7u, 42u, 2026u})
        QTest::newRow(qPrintable(QString("seed %1").arg(seed))) << seed;
}

void WearingTest::aRandomLookTakesOneOfEachKind()
{
    QFETCH(quint32, seed);

    const ItemMarks marks = wardrobeMarks();
    QRandomGenerator random(seed);
    const QStringList look = Wearing::randomLook(kWardrobe, marks, random);

    // One of each of the seven kinds, none of no kind.
    QCOMPARE(look.size(), 7);
    QSet<ItemKind> kinds;
    for (const QString& item : look) {
        QVERIFY2(kWardrobe.contains(item), qPrintable(item));
        QVERIFY2(marks.kindOf(item) != ItemKind::None, qPrintable(item));
        kinds.insert(marks.kindOf(item));
    }
    QCOMPARE(kinds.size(), 7);
    // Behind the figure first, then the rest, each in the order of the kinds.
    const Wearing::Layers layers = Wearing::layers(look, marks);
    QCOMPARE(look, layers.behind + layers.front);
    for (const QStringList& part : {layers.behind, layers.front})
        for (qsizetype i = 1; i < part.size(); ++i)
            QVERIFY(std::find(std::begin(Wearing::kLookOrder), std::end(Wearing::kLookOrder), marks.kindOf(part[i - 1])) <
                    std::find(std::begin(Wearing::kLookOrder), std::end(Wearing::kLookOrder), marks.kindOf(part[i])));

    // The same seed gives the same look.
    QRandomGenerator again(seed);
    QCOMPARE(Wearing::randomLook(kWardrobe, marks, again), look);
}

void WearingTest::aRandomLookDrawsEveryItemOfAKind()
{
    const ItemMarks marks = wardrobeMarks();
    QRandomGenerator random(99);
    QSet<QString> drawn;
    QSet<QStringList> looks;
    for (int i = 0; i < 200; ++i) {
        const QStringList look = Wearing::randomLook(kWardrobe, marks, random);
        looks.insert(look);
        for (const QString& item : look)
            drawn.insert(item);
    }
    // Every item of a kind turns up, and the looks differ.
    for (const QString& item : kWardrobe)
        QCOMPARE(drawn.contains(item), marks.kindOf(item) != ItemKind::None);
    QVERIFY(looks.size() > 20);
}

void WearingTest::aRandomLookOfNoKindsIsEmpty()
{
    ItemMarks marks;
    marks.setBehind("Wings", true);
    QRandomGenerator random(1);
    QCOMPARE(Wearing::randomLook({"Scarf", "Wings"}, marks, random), QStringList());
    QCOMPARE(Wearing::randomLook({}, wardrobeMarks(), random), QStringList());
    // Marks of items no longer in the wardrobe are not drawn.
    QCOMPARE(Wearing::randomLook({"Scarf", "Boots"}, wardrobeMarks(), random), QStringList{"Boots"});
}

QTEST_GUILESS_MAIN(WearingTest)
#include "tst_wearing.moc"
