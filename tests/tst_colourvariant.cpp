// Colour variants: which pixels are of the chosen colour, what they become
// (the new colour, with the shades keeping their lightness apart), that
// every other colour stays, that no new colour is a key colour; and the
// variant stored as a record of the item data file that the program's own
// readers read, its pixels where the original's are.
#include "formats/picture/Colour.h"
#include "formats/picture/ColourVariant.h"
#include "formats/text/LineReader.h"
#include "formats/wardrobe/ItemFormat.h"
#include "formats/wardrobe/ItemIndex.h"
#include "formats/wardrobe/ItemLayer.h"
#include "formats/wardrobe/VariantRecord.h"

#include <QBuffer>
#include <QtTest>

namespace {

using Rgb = std::array<int, 3>;
// Packs an Rgb triple with Colour::rgb into the int colour that the rule, the layer builder and
// the format functions all take.
int colourOf(const Rgb& c) { return Colour::rgb(c[0], c[1], c[2]); }

// The pixel lines of the record that begins at offset: colour, x, y each.
QList<std::array<qint64, 3>> pixelLinesOf(const QByteArray& file, qint64 offset)
{
    // The buffer holds the whole file, so seeking to a record's offset reads that record as the
    // program's readers would.
    QBuffer buffer;
    buffer.setData(file);
    buffer.open(QIODevice::ReadOnly);
    buffer.seek(offset);
    LineReader reader(buffer);
    // The first six lines from the offset are skipped as the record's header; the pixel lines
    // follow them.
    for (int i = 0; i < 6; ++i)
        reader.readLine();
    QList<std::array<qint64, 3>> lines;
    while (!reader.atEnd()) {
        const QString line = reader.readLine();
        // Reading stops at the record's own end line, so records appended after it are never mixed
        // in.
        if (line == QLatin1String(ItemFormat::kEndLine))
            break;
        // Blanks are skipped because pixel lines are padded, as in " 99999999  1  1 "; a missing
        // field gives an empty string and so the number 0.
        const QStringList fields = line.split(' ', Qt::SkipEmptyParts);
        lines.append({fields.value(0).toLongLong(), fields.value(1).toLongLong(), fields.value(2).toLongLong()});
    }
    return lines;
}

// A dress in shades of red with a green bow, on the purple key colour.
QImage redDress()
{
    // The dress fills columns 1 to 4: column 1 dark, columns 2 and 3 red, column 4 light. Columns
    // 0 and 5 stay purple, so 4 × 5 = 20 pixels are stored, and 2 of them are the green bow.
    const Rgb red{200, 30, 30}, dark{120, 18, 18}, light{240, 120, 110}, green{20, 160, 40};
    QImage picture(6, 5, QImage::Format_RGB32);
    picture.fill(Colour::toQRgb(Colour::Purple));
    for (int x = 1; x < 5; ++x)
        for (int y = 0; y < 5; ++y)
            picture.setPixel(x, y, Colour::toQRgb(colourOf(x == 1 ? dark : x == 4 ? light : red)));
    picture.setPixel(2, 1, Colour::toQRgb(colourOf(green)));
    picture.setPixel(3, 1, Colour::toQRgb(colourOf(green)));
    return picture;
}

}  // namespace

// Lets Rgb be a column type of the QTest data tables below.
Q_DECLARE_METATYPE(Rgb)

class ColourVariantTest : public QObject {
    Q_OBJECT
private slots:
    void pixelsOfTheColourFollowItsShades_data();
    void pixelsOfTheColourFollowItsShades();
    void hslRoundTripsEveryGrey();
    void mostCommonColour_data();
    void mostCommonColour();
    void previewChangesTheLayerAsTheRuleSays();
    void variantRecordKeepsEveryPixelInPlace();
    void variantOfAForeignRecordKeepsItsLines();
    void noVariantOfWhatIsNoWholeRecord();
    void suggestedName_data();
    void suggestedName();
    void colourFamilies_data();
    void colourFamilies();
};

// Each row gives a rule (source to target, with -1 for no key colour), one pixel and what the rule
// must make of it. Lightness moves by the same amount, as traced for the greys: the source is 128
// grey (L about 50.2%) and the pixel is 160 (L about 62.7%), a gap of +12.5%. The target 0,128,0
// has L about 25.1%, so the result lands at about 37.6%, which is 0,192,0. The pixel 90 gives
// −14.9%, which lands at about 10.2%, or 0,52,0.
void ColourVariantTest::pixelsOfTheColourFollowItsShades_data()
{
    QTest::addColumn<Rgb>("source");
    QTest::addColumn<Rgb>("target");
    QTest::addColumn<int>("keyColour");
    QTest::addColumn<Rgb>("pixel");
    QTest::addColumn<Rgb>("expected");

    const Rgb red{255, 0, 0}, blue{0, 0, 255}, dressRed{200, 30, 30}, dressBlue{30, 60, 200};
    QTest::newRow("the colour itself becomes the new colour") << dressRed << dressBlue << -1 << dressRed << dressBlue;
    QTest::newRow("a darker shade stays as much darker") << red << blue << -1 << Rgb{128, 0, 0} << Rgb{0, 0, 128};
    QTest::newRow("a lighter shade stays as much lighter") << red << blue << -1 << Rgb{255, 128, 128} << Rgb{128, 128, 255};
    QTest::newRow("a dark shade of another saturation") << dressRed << dressBlue << -1 << Rgb{120, 18, 18} << Rgb{18, 36, 120};
    QTest::newRow("a highlight a little off the hue") << dressRed << dressBlue << -1 << Rgb{240, 120, 110}
                                                     << Rgb{116, 137, 234};
    // The hue of 255,77,0 is about 77/255 × 60 ≈ 18°, so it counts as red. The hue of 255,106,0 is
    // about 25°, so it falls outside, and the cut-off lies between these two.
    QTest::newRow("hue 18 degrees away is of the colour") << red << blue << -1 << Rgb{255, 77, 0} << blue;
    QTest::newRow("hue 25 degrees away is another colour") << red << blue << -1 << Rgb{255, 106, 0} << Rgb{255, 106, 0};
    QTest::newRow("another colour stays") << red << blue << -1 << Rgb{0, 200, 0} << Rgb{0, 200, 0};
    QTest::newRow("a washed-out red is another colour") << red << blue << -1 << Rgb{150, 110, 110} << Rgb{150, 110, 110};
    QTest::newRow("a grey stays when a colour changes") << red << blue << -1 << Rgb{128, 128, 128} << Rgb{128, 128, 128};
    QTest::newRow("a dark outline stays when a colour changes") << red << blue << -1 << Rgb{20, 10, 10} << Rgb{20, 10, 10};
    QTest::newRow("a lighter grey follows a grey") << Rgb{128, 128, 128} << Rgb{0, 128, 0} << -1 << Rgb{160, 160, 160}
                                                   << Rgb{0, 192, 0};
    QTest::newRow("a darker grey follows a grey") << Rgb{128, 128, 128} << Rgb{0, 128, 0} << -1 << Rgb{90, 90, 90}
                                                  << Rgb{0, 52, 0};
    QTest::newRow("a black outline stays when a grey changes") << Rgb{128, 128, 128} << Rgb{0, 128, 0} << -1
                                                               << Rgb{0, 0, 0} << Rgb{0, 0, 0};
    // Source L ≈ 69.6%, pixel L ≈ 11.8%, gap −57.8%. The target's L ≈ 23.5%, so the result would
    // be below zero and is held at black.
    QTest::newRow("a shade beyond black is held at black") << Rgb{255, 100, 100} << Rgb{0, 0, 120} << -1 << Rgb{60, 0, 0}
                                                           << Rgb{0, 0, 0};
    QTest::newRow("a shade beyond white is held at white, which is a key colour")
        << Rgb{100, 0, 0} << Rgb{255, 200, 200} << -1 << Rgb{255, 150, 150} << Rgb{255, 254, 255};
    // When a result would equal a key colour (purple, white, or the one passed in), these rows
    // expect it moved one step in one channel instead.
    QTest::newRow("purple, a key colour, is never a new colour") << dressRed << Rgb{255, 0, 255} << -1 << dressRed
                                                                << Rgb{255, 1, 255};
    QTest::newRow("white, a key colour, is never a new colour") << dressRed << Rgb{255, 255, 255} << -1 << dressRed
                                                               << Rgb{255, 254, 255};
    QTest::newRow("the key colour in use is never a new colour")
        << dressRed << Rgb{10, 200, 30} << Colour::rgb(10, 200, 30) << dressRed << Rgb{10, 199, 30};
    QTest::newRow("a key colour already there stays") << red << blue << -1 << Rgb{255, 255, 255} << Rgb{255, 255, 255};
}

void ColourVariantTest::pixelsOfTheColourFollowItsShades()
{
    QFETCH(Rgb, source);
    QFETCH(Rgb, target);
    QFETCH(int, keyColour);
    QFETCH(Rgb, pixel);
    QFETCH(Rgb, expected);

    const ColourVariant::Rule rule(colourOf(source), colourOf(target), keyColour);
    QCOMPARE(rule(colourOf(pixel)), colourOf(expected));
    // sameFamily must agree with the rule: a pixel is of the chosen colour exactly when the rule
    // changed it, or when it is the source colour itself.
    QCOMPARE(ColourVariant::sameFamily(colourOf(source), colourOf(pixel)), pixel != expected || pixel == source);
}

void ColourVariantTest::hslRoundTripsEveryGrey()
{
    // Every grey level and a few colours, Purple among them, must come back unchanged from toHsl
    // and fromHsl. Without this, the rule could alter pixels it means to keep.
    for (int v = 0; v < 256; ++v) {
        const int grey = Colour::rgb(v, v, v);
        QCOMPARE(ColourVariant::fromHsl(ColourVariant::toHsl(grey)), grey);
    }
    for (int colour : {Colour::rgb(200, 30, 30), Colour::rgb(30, 60, 200), Colour::rgb(1, 254, 128), Colour::Purple})
        QCOMPARE(ColourVariant::fromHsl(ColourVariant::toHsl(colour)), colour);
}

void ColourVariantTest::mostCommonColour_data()
{
    // The rows make a 4 × 3 picture. A letter other than 'r' or 'g' that is not blank is taken as
    // blue.
    QTest::addColumn<QStringList>("rows");  // 'r', 'g', 'b' opaque; ' ' see-through
    QTest::addColumn<QRect>("area");
    QTest::addColumn<int>("expected");

    const int red = Colour::rgb(255, 0, 0), green = Colour::rgb(0, 255, 0), blue = Colour::rgb(0, 0, 255);
    // Counts here are red 2, green 1, blue 5, so blue wins.
    QTest::newRow("most pixels") << QStringList{"rgb ", "rbb ", "  bb"} << QRect(0, 0, 4, 3) << blue;
    QTest::newRow("see-through pixels do not count") << QStringList{"r   ", "    ", "    "} << QRect(0, 0, 4, 3) << red;
    // Red and green both appear twice. The tie goes to the lowest colour value, which this row
    // expects to be red.
    QTest::newRow("of equally common, the lowest") << QStringList{"rg  ", "gr  ", "    "} << QRect(0, 0, 4, 3) << red;
    // The rect covers columns 2 and 3 of rows 0 and 1, where there is only green, so the red and
    // blue outside are ignored.
    QTest::newRow("only inside the area") << QStringList{"rrgg", "rrgg", "bbbb"} << QRect(2, 0, 2, 2) << green;
    // With no opaque pixel in the area, the answer is -1.
    QTest::newRow("nothing opaque") << QStringList{"    ", "    ", "    "} << QRect(0, 0, 4, 3) << -1;
}

void ColourVariantTest::mostCommonColour()
{
    QFETCH(QStringList, rows);
    QFETCH(QRect, area);
    QFETCH(int, expected);

    ItemLayer::Builder builder(QSize(4, 3), 0, 0, 0, 0);
    for (int y = 0; y < rows.size(); ++y)
        for (int x = 0; x < rows[y].size(); ++x) {
            const char c = rows[y].at(x).toLatin1();
            // Blank cells are never set, so they stay see-through in the finished layer.
            if (c != ' ')
                builder.set(c == 'r' ? Colour::rgb(255, 0, 0) : c == 'g' ? Colour::rgb(0, 255, 0) : Colour::rgb(0, 0, 255), x, y);
        }
    QCOMPARE(ColourVariant::mostCommonColour(builder.finish().pixels, area), expected);
}

void ColourVariantTest::previewChangesTheLayerAsTheRuleSays()
{
    const QImage dress = redDress();
    ItemLayer::Builder builder(QSize(10, 8), 2, 1, 0, 0);
    // Only pixels other than the purple key colour are handed to the builder, so the purple margin
    // stays see-through.
    ItemFormat::forEachStoredPixel(dress, Colour::Purple, QImage(), [&](int colour, int x, int y) { builder.set(colour, x, y); });
    const ItemLayer::Layer layer = builder.finish();
    // Inside the bounds there are 8 red pixels, 5 dark, 5 light and 2 green, so red is the most
    // common.
    QCOMPARE(ColourVariant::mostCommonColour(layer.pixels, layer.bounds), Colour::rgb(200, 30, 30));

    // Built without a key colour argument, unlike the table rows that pass -1.
    const ColourVariant::Rule rule(Colour::rgb(200, 30, 30), Colour::rgb(30, 60, 200));
    QImage preview = layer.pixels;
    ColourVariant::recolour(preview, layer.bounds, rule);
    int changed = 0;
    for (int y = 0; y < preview.height(); ++y)
        for (int x = 0; x < preview.width(); ++x) {
            const QRgb before = layer.pixels.pixel(x, y), after = preview.pixel(x, y);
            // Recolouring may change colour only, never alpha, so see-through pixels stay
            // see-through.
            QCOMPARE(qAlpha(after), qAlpha(before));
            if (qAlpha(before) == 0)
                continue;
            QCOMPARE(Colour::fromQRgb(after), rule(Colour::fromQRgb(before)));
            // Counts the opaque pixels whose value differs. Only the bow should escape the rule.
            changed += after != before;
        }
    // Every pixel of the dress but the bow's two.
    QCOMPARE(changed, 4 * 5 - 2);
}

void ColourVariantTest::variantRecordKeepsEveryPixelInPlace()
{
    // A record placed in front keeps the original off offset 0, so the offsets the index gives are
    // really exercised.
    const QByteArray first = ItemFormat::record("Sun hat", 3, 4, 1, redDress(), Colour::Purple);
    const QByteArray original = ItemFormat::record("Dress", 25, 60, 1, redDress(), Colour::Purple);
    QByteArray file = first + original;
    ItemIndex index;
    QBuffer buffer(&file);
    buffer.open(QIODevice::ReadOnly);
    QVERIFY(ItemIndex::scan(buffer, index));
    const ItemIndex::Heading* heading = index.find("ITEM: Dress", 1);
    QVERIFY(heading);

    const ColourVariant::Rule rule(Colour::rgb(200, 30, 30), Colour::rgb(30, 60, 200));
    QByteArray variant;
    const FileAccess::Result made =
        VariantRecord::make(buffer, heading->offset, heading->text, index.extentOf(*heading), "Dress blue", rule, variant);
    QVERIFY2(made.ok, qPrintable(made.error));
    // Only the name changes in the header; the numbers 25, 60 and 1 are copied from the original.
    QVERIFY(variant.startsWith(ItemFormat::recordHeader("Dress blue", 25, 60, 1)));
    QVERIFY(variant.endsWith(QByteArray(ItemFormat::kEndLine) + "\r\n"));

    // Appended, as a new item is, it is a record the program reads.
    file += variant;
    // The buffer reads the same byte array that the variant was just appended to, so it is
    // reopened to scan again from the start.
    buffer.close();
    buffer.open(QIODevice::ReadOnly);
    ItemIndex after;
    QVERIFY(ItemIndex::scan(buffer, after));
    QCOMPARE(after.headings().size(), 3);
    const ItemIndex::Heading* added = after.find("ITEM: Dress blue", 1);
    QVERIFY(added);
    // The new record begins where the old file ended, just as an appended new item would.
    QCOMPARE(added->offset, qint64(first.size() + original.size()));

    // Line by line: the same places in the same order, each colour as the
    // rule says, the bow's lines byte for byte as they were.
    const auto before = pixelLinesOf(file, heading->offset), now = pixelLinesOf(file, added->offset);
    QCOMPARE(now.size(), before.size());
    // 20 lines, one per dress pixel; purple pixels are never stored as lines.
    QCOMPARE(now.size(), qsizetype(4 * 5));
    int kept = 0;
    for (qsizetype i = 0; i < now.size(); ++i) {
        QCOMPARE(now[i][1], before[i][1]);
        QCOMPARE(now[i][2], before[i][2]);
        QCOMPARE(now[i][0], qint64(rule(int(before[i][0]))));
        kept += now[i][0] == before[i][0];
    }
    // Exactly the two bow pixels keep their colour.
    QCOMPARE(kept, 2);
    for (int x : {2, 3}) {
        // The bow's lines must match byte for byte in both records, not only by value.
        const QByteArray bow = ItemFormat::pixelLine(Colour::rgb(20, 160, 40), x, 1);
        QVERIFY(original.contains(bow));
        QVERIFY(variant.contains(bow));
    }

    // Painted, both items cover the same pixels of the figure.
    const auto layerOf = [&](const ItemIndex::Heading* at) {
        // Each record is read back as a layer for a 200 by 450 figure, which is how the program
        // paints it.
        return ItemLayer::read(buffer, at->offset, at->text, QSize(200, 450), 0, 0, after.extentOf(*at));
    };
    const auto a = layerOf(after.find("ITEM: Dress", 1)), b = layerOf(added);
    QVERIFY(a && b);
    // Same bounds, because every pixel kept its place.
    QCOMPARE(b->bounds, a->bounds);
    for (int y = a->bounds.top(); y <= a->bounds.bottom(); ++y)
        for (int x = a->bounds.left(); x <= a->bounds.right(); ++x)
            QCOMPARE(Colour::fromQRgb(b->pixels.pixel(x, y)), rule(Colour::fromQRgb(a->pixels.pixel(x, y))));
}

// A record from elsewhere: lines that are no pixel, a colour beyond 24
// bits, a place off the picture; each pixel stays where it was.
void ColourVariantTest::variantOfAForeignRecordKeepsItsLines()
{
    // The odd line carries a colour past 24 bits, and the last pixel sits at -3, 900. The rule
    // must leave the odd line as it is and recolour only the two red lines, in place.
    const QByteArray record = ItemFormat::recordHeader("Odd", -5, 7, 3) + ItemFormat::pixelLine(Colour::rgb(200, 30, 30), 0, 0) +
                              " 99999999  1  1 \r\n" + ItemFormat::pixelLine(Colour::rgb(200, 30, 30), -3, 900) +
                              "-------------- END ------------------\r\n";
    QByteArray file = record;
    QBuffer buffer(&file);
    buffer.open(QIODevice::ReadOnly);
    QByteArray variant;
    QVERIFY(VariantRecord::make(buffer, 0, "ITEM: Odd", -1, "Odd blue",
                                ColourVariant::Rule(Colour::rgb(200, 30, 30), Colour::rgb(30, 60, 200)), variant)
                .ok);
    // The whole output is compared exactly, so padding, line ends and the end line all have to
    // survive unchanged.
    QCOMPARE(variant, ItemFormat::recordHeader("Odd blue", -5, 7, 3) + ItemFormat::pixelLine(Colour::rgb(30, 60, 200), 0, 0) +
                          " 99999999  1  1 \r\n" + ItemFormat::pixelLine(Colour::rgb(30, 60, 200), -3, 900) +
                          "-------------- END ------------------\r\n");
}

void ColourVariantTest::noVariantOfWhatIsNoWholeRecord()
{
    const ColourVariant::Rule rule(Colour::rgb(255, 0, 0), Colour::rgb(0, 0, 255));
    QImage huge(200, 321, QImage::Format_RGB32);
    huge.fill(Colour::toQRgb(Colour::rgb(255, 0, 0)));
    // More pixel lines than a record holds: one column more than the
    // largest picture an item is made from.
    QByteArray file = ItemFormat::record("Huge", 0, 0, 1, huge, Colour::Purple);
    QBuffer buffer(&file);
    buffer.open(QIODevice::ReadOnly);
    // Starts with content, so the test can show that a failed make leaves the output empty.
    QByteArray variant = "left over";
    FileAccess::Result made = VariantRecord::make(buffer, 0, "ITEM: Huge", -1, "Huge blue", rule, variant);
    QVERIFY(!made.ok);
    // The error text names the item the variant was asked for.
    QVERIFY(made.error.contains("Huge"));
    QVERIFY(variant.isEmpty());

    // Where the index is out of date: no heading at that place.
    made = VariantRecord::make(buffer, 3, "ITEM: Huge", -1, "Huge blue", rule, variant);
    QVERIFY(!made.ok);
    QVERIFY(variant.isEmpty());
}

void ColourVariantTest::suggestedName_data()
{
    QTest::addColumn<QString>("oldName");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QStringList>("taken");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("expected");

    QTest::newRow("name and colour") << "Dress" << "blue" << QStringList{"Dress"} << 25 << "Dress blue";
    // Taken names are matched without regard to case, and the first number given is 2.
    QTest::newRow("taken in other letters: numbered")
        << "Dress" << "blue" << QStringList{"Dress", "DRESS BLUE"} << 25 << "Dress blue 2";
    QTest::newRow("numbers go on") << "Dress" << "blue" << QStringList{"Dress blue", "Dress blue 2"} << 25 << "Dress blue 3";
    // "Summer dress with flowers" plus " red" is 29 characters. The name is cut to 21 so the total
    // is exactly 25.
    QTest::newRow("long name shortened to fit")
        << "Summer dress with flowers" << "red" << QStringList() << 25 << "Summer dress with flo red";
    // Room for the name is 25 − 7 = 18, which cuts it to "Summer dress with " with a trailing
    // blank. The blank is dropped, giving 24 characters.
    QTest::newRow("no blank left where it was shortened")
        << "Summer dress with roses" << "purple" << QStringList() << 25 << "Summer dress with purple";
    // "purple" alone fills all 6 characters but is taken, and "purple 2" is too long, so the
    // result is empty.
    QTest::newRow("no room for a free name") << "Dress" << "purple" << QStringList{"PURPLE"} << 6 << "";
}

void ColourVariantTest::suggestedName()
{
    QFETCH(QString, oldName);
    QFETCH(QString, colour);
    QFETCH(QStringList, taken);
    QFETCH(int, maxLength);
    QFETCH(QString, expected);

    const QString name = VariantRecord::suggestedName(oldName, colour, taken, maxLength);
    QCOMPARE(name, expected);
    // Holds for every row, including the empty result.
    QVERIFY(name.size() <= maxLength);
}

void ColourVariantTest::colourFamilies_data()
{
    QTest::addColumn<Rgb>("colour");
    QTest::addColumn<QString>("word");

    QTest::newRow("black") << Rgb{10, 10, 12} << "black";
    QTest::newRow("grey") << Rgb{128, 128, 128} << "grey";
    QTest::newRow("white") << Rgb{250, 250, 250} << "white";
    QTest::newRow("red") << Rgb{200, 30, 30} << "red";
    QTest::newRow("pink") << Rgb{255, 200, 210} << "pink";
    QTest::newRow("brown") << Rgb{110, 60, 20} << "brown";
    QTest::newRow("orange") << Rgb{255, 140, 0} << "orange";
    QTest::newRow("yellow") << Rgb{240, 220, 30} << "yellow";
    QTest::newRow("green") << Rgb{20, 160, 40} << "green";
    QTest::newRow("cyan") << Rgb{0, 200, 200} << "cyan";
    QTest::newRow("blue") << Rgb{30, 60, 200} << "blue";
    QTest::newRow("purple") << Rgb{120, 40, 200} << "purple";
    // A magenta hue is put in the pink family, not in a family of its own.
    QTest::newRow("magenta is pink") << Rgb{220, 0, 180} << "pink";
}

void ColourVariantTest::colourFamilies()
{
    QFETCH(Rgb, colour);
    QFETCH(QString, word);
    QCOMPARE(QString(ColourVariant::familyWord(ColourVariant::familyOf(colourOf(colour)))), word);
}

// Runs the tests without a GUI application; QImage is used only for pixels here.
QTEST_GUILESS_MAIN(ColourVariantTest)
#include "tst_colourvariant.moc"
