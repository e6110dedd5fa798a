// The figure composed with items behind it: the items behind first, the
// body over them with its background see-through, the other items over
// all; and what a click on such a figure meets. Small figures drawn as
// text, one character a pixel, make each case readable.
#include "formats/dressing/FigureComposition.h"
#include "formats/picture/Colour.h"
#include "formats/wardrobe/ItemLayer.h"

#include <QtTest>

#include <map>

namespace {

using FigureComposition::Hit;

// '.' the body picture's background, 'b' the body, '#' the box beyond the
// body picture; in layers ' ' paints nothing and each letter its colour.
int colourOf(char c)
{
    // Any character outside the six gives -1; layerOf skips spaces before asking, so a layer here
    // is only ever given one of the six colours.
    switch (c) {
    case '.': return Colour::rgb(250, 240, 230);
    case 'b': return Colour::rgb(200, 150, 120);
    case '#': return Colour::rgb(20, 40, 250);
    case 'c': return Colour::rgb(200, 0, 30);
    case 'w': return Colour::rgb(20, 200, 20);
    case 'f': return Colour::rgb(250, 0, 250);
    default: return -1;
    }
}

QImage pictureOf(const QStringList& rows)
{
    // The width is taken from the first row, so every row must be as long as the first and the
    // list must not be empty. Format_RGB32 matches the format the composed figure is checked
    // against.
    QImage image(int(rows.first().size()), int(rows.size()), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, Colour::toQRgb(colourOf(rows[y].at(x).toLatin1())));
    return image;
}

QStringList rowsOf(const QImage& image)
{
    QStringList rows;
    for (int y = 0; y < image.height(); ++y) {
        QString row;
        for (int x = 0; x < image.width(); ++x) {
            const int colour = Colour::fromQRgb(image.pixel(x, y));
            // '?' marks a pixel of none of the six colours, so a wrong colour shows up at its
            // place when the rows are compared.
            char found = '?';
            for (char c : QByteArray(".b#cwf"))
                if (colourOf(c) == colour)
                    found = c;
            row += QLatin1Char(found);
        }
        rows << row;
    }
    return rows;
}

// A layer as a record paints it: offsets (1, 0) and pixels moved back by
// one, so that the layer is made the way a record makes it.
ItemLayer::Layer layerOf(const QStringList& rows)
{
    // With the offset of (1, 0), each pixel set at x - 1 lands in column x. For example, the
    // cape's 'c' at column 0 of row 1 is set at -1 and shows at column 0, as the expected
    // "cccccc##" bears out.
    ItemLayer::Builder builder(QSize(int(rows.first().size()), int(rows.size())), 1, 0, 0, 0);
    for (int y = 0; y < rows.size(); ++y)
        for (int x = 0; x < rows[y].size(); ++x)
            if (rows[y].at(x) != QLatin1Char(' '))
                builder.set(colourOf(rows[y].at(x).toLatin1()), x - 1, y);
    return builder.finish();
}

// An 8 by 6 box whose top-left 6 by 5 is the body picture (kPicture). Columns 6 and 7 and row 5
// lie beyond it, and the top-left '.' is the background.
const QStringList kBare = {"......##", ".bbb..##", ".bbbb.##", "..bb..##", "..b...##", "########"};
const QSize kPicture(6, 5);

const std::map<QString, ItemLayer::Layer>& layers()
{
    // A function-local static, so the layers are built once and the pointers handed out by named
    // stay valid for the whole run.
    static const std::map<QString, ItemLayer::Layer> made = {
        {"cape", layerOf({"        ", "cccccc  ", "cccccccc", "  cccc  ", "        ", "   ccc  "})},
        {"wings", layerOf({"ww    ww", "ww      ", "        ", "        ", "        ", "        "})},
        {"scarf", layerOf({"        ", "        ", "  ff    ", "  ff    ", "        ", "      f "})},
        {"nothing", layerOf({"        ", "        ", "        ", "        ", "        ", "        "})},
    };
    return made;
}

QList<const ItemLayer::Layer*> named(const QStringList& names)
{
    QList<const ItemLayer::Layer*> found;
    for (const QString& name : names)
        found << (name == "null" ? nullptr : &layers().at(name));
    return found;
}

}  // namespace

class CompositionTest : public QObject {
    Q_OBJECT
private slots:
    void itemsBehindShowWhereTheBodyLetsThem_data();
    void itemsBehindShowWhereTheBodyLetsThem();
    void withoutItemsBehindTheFigureIsAsPaintedBefore();
    void paintingItemByItemGivesTheSameFigure();
    void aClickMeetsWhatTheFigureShows_data();
    void aClickMeetsWhatTheFigureShows();
};

void CompositionTest::itemsBehindShowWhereTheBodyLetsThem_data()
{
    QTest::addColumn<QStringList>("bare");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QStringList>("behind");
    QTest::addColumn<QStringList>("front");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("nothing worn") << kBare << kPicture << QStringList() << QStringList() << kBare;
    QTest::newRow("cape worn in front covers the body")
        << kBare << kPicture << QStringList() << QStringList{"cape"}
        << QStringList{"......##", "cccccc##", "cccccccc", "..cccc##", "..b...##", "###ccc##"};
    // Row 2 traced: ".bbbb.##" with the cape "cccccccc" behind gives "cbbbbccc". The background at
    // columns 0 and 5 and the box at columns 6 and 7 take the cape, while the body stays.
    QTest::newRow("cape behind shows around the body and beyond the picture")
        << kBare << kPicture << QStringList{"cape"} << QStringList()
        << QStringList{"......##", "cbbbcc##", "cbbbbccc", "..bbcc##", "..b...##", "###ccc##"};
    QTest::newRow("scarf in front of the body and of the cape behind")
        << kBare << kPicture << QStringList{"cape"} << QStringList{"scarf"}
        << QStringList{"......##", "cbbbcc##", "cbffbccc", "..ffcc##", "..b...##", "###cccf#"};
    // The lists run in worn order, so a later behind item covers an earlier one. At (0, 1) the
    // wings, worn second, cover the cape, but at (1, 1) the body still covers the wings.
    QTest::newRow("behind items in worn order: wings over the cape")
        << kBare << kPicture << QStringList{"cape", "wings"} << QStringList()
        << QStringList{"ww....ww", "wbbbcc##", "cbbbbccc", "..bbcc##", "..b...##", "###ccc##"};
    QTest::newRow("behind items in worn order: cape over the wings")
        << kBare << kPicture << QStringList{"wings", "cape"} << QStringList()
        << QStringList{"ww....ww", "cbbbcc##", "cbbbbccc", "..bbcc##", "..b...##", "###ccc##"};
    QTest::newRow("items that paint nothing, and none at all")
        << kBare << kPicture << QStringList{"nothing", "null"} << QStringList{"null", "nothing"} << kBare;
    // An empty picture size leaves no background: the whole box counts as beyond the picture. The
    // cape then paints wherever it has pixels, and the scarf still goes over it, as row 3 shows:
    // "##cccc##" turns into "##ffcc##".
    QTest::newRow("without a body picture, behind is only lower")
        << QStringList(6, "########") << QSize() << QStringList{"cape"} << QStringList{"scarf"}
        << QStringList{"########", "cccccc##", "ccffcccc", "##ffcc##", "########", "###cccf#"};
    // The background is the top-left pixel's colour, whatever it is: here
    // the body's, so the body's colour is see-through and '.' is body.
    QTest::newRow("the top-left pixel names the background")
        << QStringList{"b.....##", "..bb..##", "bbbbbb##", "########", "########", "########"} << kPicture
        << QStringList{"cape"} << QStringList()
        << QStringList{"b.....##", "..cc..##", "cccccccc", "########", "########", "###ccc##"};
}

void CompositionTest::itemsBehindShowWhereTheBodyLetsThem()
{
    QFETCH(QStringList, bare);
    QFETCH(QSize, picture);
    QFETCH(QStringList, behind);
    QFETCH(QStringList, front);
    QFETCH(QStringList, expected);

    // The body is kept apart from the figures made from it, and is checked below to be unchanged
    // after two compositions.
    const FigureComposition::Body body(pictureOf(bare), picture);
    const QImage figure = FigureComposition::composed(body, named(behind), named(front));
    QCOMPARE(figure.format(), QImage::Format_RGB32);
    QCOMPARE(rowsOf(figure), expected);
    // The body is made once and serves again.
    QCOMPARE(rowsOf(FigureComposition::composed(body, named(behind), named(front))), expected);
    QCOMPARE(rowsOf(body.bare()), bare);
}

// With nothing behind, the figure is the body with every item painted
// over it in worn order, as the items' layers have always been painted.
void CompositionTest::withoutItemsBehindTheFigureIsAsPaintedBefore()
{
    const QImage bare = pictureOf(kBare);
    const QList<const ItemLayer::Layer*> worn = named({"wings", "cape", "scarf"});
    // The dressed image is converted so that both images share a format before they are compared.
    const QImage before = ItemLayer::dressed(bare, worn).convertToFormat(QImage::Format_RGB32);
    const QImage now = FigureComposition::composed(FigureComposition::Body(bare, kPicture), {}, worn);
    QCOMPARE(now, before);
}

void CompositionTest::paintingItemByItemGivesTheSameFigure()
{
    const FigureComposition::Body body(pictureOf(kBare), kPicture);
    // The figure starts from the unpainted body. The behind items are painted first in worn order,
    // then the front ones, the same order composed uses. paintBehind needs the body to know where
    // the background and the box beyond lie.
    QImage figure = body.bare();
    FigureComposition::paintBehind(figure, body, layers().at("cape"));
    FigureComposition::paintBehind(figure, body, layers().at("wings"));
    FigureComposition::paintFront(figure, layers().at("scarf"));
    QCOMPARE(figure, FigureComposition::composed(body, named({"cape", "wings"}), named({"scarf"})));
    // A figure smaller than the body's box takes what fits.
    QImage small = body.bare().copy(0, 0, 4, 3);
    FigureComposition::paintBehind(small, body, layers().at("cape"));
    FigureComposition::paintFront(small, layers().at("scarf"));
    // Traced on the 4 by 3 crop: the cape shows only at the background pixel of rows 1 and 2, and
    // the scarf lands at columns 2 and 3 of row 2. Rows 3 to 5 of both layers fall outside and are
    // dropped.
    QCOMPARE(rowsOf(small), (QStringList{"....", "cbbb", "cbff"}));
}

void CompositionTest::aClickMeetsWhatTheFigureShows_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("part");
    QTest::addColumn<int>("index");

    // The index is the item's place in its own list, with behind being {cape, wings}, and -1 for
    // the body or nothing. Every point below can be read off the composition case "scarf in front
    // of the body and of the cape behind", with the wings added behind.
    QTest::newRow("scarf over the body") << QPoint(2, 2) << int(Hit::Part::Front) << 0;
    QTest::newRow("scarf beyond the picture") << QPoint(6, 5) << int(Hit::Part::Front) << 0;
    QTest::newRow("body over the cape") << QPoint(1, 1) << int(Hit::Part::Body) << -1;
    QTest::newRow("cape beside the body") << QPoint(0, 2) << int(Hit::Part::Behind) << 0;
    // The wings are second in the behind list, hence index 1.
    QTest::newRow("wings over the cape") << QPoint(0, 0) << int(Hit::Part::Behind) << 1;
    QTest::newRow("cape beyond the picture") << QPoint(7, 2) << int(Hit::Part::Behind) << 0;
    QTest::newRow("background") << QPoint(3, 0) << int(Hit::Part::Nothing) << -1;
    // '#' of the box with no item over it meets nothing, like the background.
    QTest::newRow("box beyond the picture") << QPoint(7, 4) << int(Hit::Part::Nothing) << -1;
    // Column 8 lies just outside the 8-wide figure.
    QTest::newRow("off the figure") << QPoint(8, 0) << int(Hit::Part::Nothing) << -1;
}

void CompositionTest::aClickMeetsWhatTheFigureShows()
{
    QFETCH(QPoint, point);
    QFETCH(int, part);
    QFETCH(int, index);

    const FigureComposition::Body body(pictureOf(kBare), kPicture);
    const QList<const ItemLayer::Layer*> behind = named({"cape", "wings"}), front = named({"scarf"});
    const Hit hit = FigureComposition::hitAt(body, behind, front, point);
    QCOMPARE(int(hit.part), part);
    QCOMPARE(hit.index, index);
    // What is met is what the figure shows there.
    const QImage figure = FigureComposition::composed(body, behind, front);
    // Only an item that was met, inside the figure, has a pixel to compare. The layer's pixels are
    // read at the same point, so they share the figure's coordinates.
    if (figure.rect().contains(point) && hit.part != Hit::Part::Nothing && hit.part != Hit::Part::Body) {
        const ItemLayer::Layer* layer = (hit.part == Hit::Part::Front ? front : behind)[hit.index];
        QCOMPARE(figure.pixel(point), layer->pixels.pixel(point));
    }
}

// Runs on QCoreApplication; QImage needs no GUI application for these pixel tests.
QTEST_GUILESS_MAIN(CompositionTest)
#include "tst_composition.moc"
