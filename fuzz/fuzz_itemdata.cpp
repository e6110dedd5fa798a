// The item data file as the window reads and rewrites it: its index, the
// wardrobe list and the item table made from the index, finding and
// painting the first listed items, the rewrites that store a nudge and
// delete an item, and capturing a picture as a new item behind the rest.
//
// The input is the data file, optionally followed by a NUL byte and the
// sizes of the pieces the file is indexed in a second time (each byte one
// size, over and over; one byte at a time where none are given). The
// picture captured is made of the file's first bytes. What must hold
// beside running clean:
// - the index made from the pieces is the index made in one piece;
// - the list, the table, finding and painting each item and both rewrites
//   give what the line-by-line reference gives, byte for byte and pixel
//   for pixel;
// - the index a rewrite makes of what it writes is the index of the bytes
//   written;
// - key-colour safety marks exactly the pixels of the key colour that the
//   picture's edge cannot reach, and the hatching exactly those;
// - the captured item starts a line of its own and paints back as the
//   picture, less its key colour and see-through pixels.
#include "FuzzItemStore.h"
#include "formats/wardrobe/ItemRewrite.h"
#include "formats/wardrobe/KeyColourSafety.h"

#include <limits>
#include <vector>

namespace {

// Painting reads the file again for each item; a few bound the time per input.
constexpr int kItemsPainted = 3;

ItemIndex indexInPieces(QByteArrayView bytes, QByteArrayView sizes)
{
    ItemIndex::Builder builder;
    qsizetype at = 0, next = 0;
    while (at < bytes.size()) {
        const qsizetype size = sizes.isEmpty() ? 1 : uchar(sizes[next++ % sizes.size()]);
        const qsizetype piece = qMin(size, bytes.size() - at);
        builder.feed(bytes.sliced(at, piece));
        at += piece;
    }
    return builder.finish();
}

// What a rewrite wrote, and the index it made of that while writing.
struct Rewritten {
    QByteArray bytes;
    ItemIndex index;
};

// A rewrite of bytes as the window runs it, through a writer that indexes
// what it writes: that index must be the index of the bytes written.
template <class Copy>
Rewritten rewriteIndexed(const QByteArray& bytes, Copy copy)
{
    InputDevice in(bytes);
    OutputDevice out;
    ItemIndex::Builder builder;
    {
        IndexingWriter indexing(out, builder);
        require(copy(in, indexing), "a rewrite into memory fails");
    }
    Rewritten rewritten{out.bytes(), builder.finish()};
    require(sameIndex(rewritten.index, indexInOnePiece(rewritten.bytes)), "a rewrite indexes other bytes than it writes");
    return rewritten;
}

// What the rewrite writes must be what the reference writes.
template <class Copy, class ReferenceCopy>
void rewriteAsReference(const QByteArray& bytes, Copy copy, ReferenceCopy referenceCopy, const char* what)
{
    const Rewritten rewritten = rewriteIndexed(bytes, copy);
    InputDevice in(bytes);
    OutputDevice out;
    require(referenceCopy(in, out), "the reference's rewrite into memory fails");
    require(rewritten.bytes == out.bytes(), what);
}

// ---- Capturing a picture

constexpr int kCaptureSide = 24;
constexpr int kKey = Colour::Purple;
const QString kCaptured = QStringLiteral("Captured");

bool bitAt(const QImage& mask, int x, int y) { return mask.pixelIndex(x, y) == 1; }

// A picture to import with the mask of where its file was see-through.
struct Import {
    QImage picture, seeThrough;
};

// A picture made of the file's first bytes, one a pixel, row by row, so
// that any shape is a few mutations away. A byte's two low bits make its
// pixel the key colour, the key colour see-through in the file, a grey
// see-through in the file, or a grey; none for a file of less than a row.
Import importOf(const QByteArray& bytes)
{
    const int height = int(qMin<qsizetype>(kCaptureSide, bytes.size() / kCaptureSide));
    if (height == 0)
        return {};
    Import import{QImage(kCaptureSide, height, QImage::Format_RGB32), QImage(kCaptureSide, height, QImage::Format_Mono)};
    import.seeThrough.fill(0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < kCaptureSide; ++x) {
            const int byte = uchar(bytes[y * kCaptureSide + x]);
            import.picture.setPixel(x, y, Colour::toQRgb(byte & 2 ? Colour::rgb(byte, byte, byte) : kKey));
            if ((byte & 3) == 1 || (byte & 3) == 2)
                import.seeThrough.setPixel(x, y, 1);
        }
    }
    return import;
}

// The pixels of the key colour, not see-through, that no path through key
// colour and see-through pixels joins to the edge: what is reached grows
// from the edge a step at a time until it stops.
std::vector<bool> enclosedByGrowing(const Import& import)
{
    const int width = import.picture.width(), height = import.picture.height();
    std::vector<bool> open(size_t(width) * height), reached(open.size());
    const auto at = [width](int x, int y) { return size_t(y) * width + x; };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            open[at(x, y)] =
                bitAt(import.seeThrough, x, y) || Colour::fromQRgb(import.picture.pixel(x, y)) == kKey;
            reached[at(x, y)] = open[at(x, y)] && (x == 0 || y == 0 || x == width - 1 || y == height - 1);
        }
    }
    for (bool grew = true; grew;) {
        grew = false;
        for (int y = 1; y < height - 1; ++y) {
            for (int x = 1; x < width - 1; ++x) {
                if (!open[at(x, y)] || reached[at(x, y)])
                    continue;
                if (reached[at(x - 1, y)] || reached[at(x + 1, y)] || reached[at(x, y - 1)] ||
                    reached[at(x, y + 1)]) {
                    reached[at(x, y)] = true;
                    grew = true;
                }
            }
        }
    }
    std::vector<bool> enclosed(open.size());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            enclosed[at(x, y)] = open[at(x, y)] && !reached[at(x, y)] && !bitAt(import.seeThrough, x, y);
    return enclosed;
}

void checkKeyColourSafety(const Import& import)
{
    const QImage& picture = import.picture;
    const KeyColourSafety::Enclosed found = KeyColourSafety::findEnclosed(picture, kKey, import.seeThrough);
    if (picture.isNull()) {
        require(found.count == 0 && found.mask.isNull(), "enclosed pixels found in no picture");
        return;
    }
    require(found.mask.format() == QImage::Format_Mono && found.mask.size() == picture.size(),
            "the mask of enclosed pixels is not one bit a pixel of the picture");
    const std::vector<bool> expected = enclosedByGrowing(import);
    const QImage hatching = KeyColourSafety::hatch(found.mask);
    const QRgb red = Colour::toQRgb(Colour::rgb(255, 0, 0)), black = Colour::toQRgb(0);
    qint64 count = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const bool enclosed = bitAt(found.mask, x, y);
            require(enclosed == expected[size_t(y) * picture.width() + x],
                    "an enclosed pixel is missed, or a reachable one marked");
            const QRgb mark = hatching.pixel(x, y);
            require(enclosed ? mark == red || mark == black : qAlpha(mark) == 0,
                    "the hatching marks other pixels than the enclosed ones");
            count += enclosed;
        }
    }
    require(found.count == count, "the count of enclosed pixels differs from the mask");
}

// Stores the picture as a new item behind bytes, as capturing does, and
// paints it back from the stored file on a picture of the key colour.
void captureAndPaintBack(const StoreFolder& folder, const QByteArray& bytes, const Import& import)
{
    checkKeyColourSafety(import);
    const QByteArray record = ItemFormat::record(kCaptured, 0, 0, 1, import.picture, kKey, import.seeThrough);

    const Rewritten added = rewriteIndexed(
        bytes, [&record](QIODevice& in, QIODevice& out) { return ItemRewrite::copyAdding(in, out, record); });
    const ItemIndex& index = added.index;
    const qint64 start = bytes.size() + lineEndBefore(bytes).size();
    require(!index.headings().isEmpty() && index.headings().last().offset == start &&
                index.headings().last().text == QLatin1String(ItemFormat::kHeadingPrefix) + kCaptured,
            "the added record does not start a line of its own after the old bytes");

    folder.writeData(added.bytes);
    QImage back(import.picture.size(), QImage::Format_RGB32);
    back.fill(Colour::toQRgb(kKey));
    // Told the record's own line, painting looks from two lines before it;
    // two lines further on, an item of the same name before it is passed.
    const WindowStore::Drawn drawn =
        WindowStore::drawIndexedItem(back, index, folder.dataPath(), kCaptured, index.headings().last().line + 2, 0, 0);
    require(drawn.fits && drawn.found, "the captured item is not found where it was stored");
    QImage expected = import.picture;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            if (bitAt(import.seeThrough, x, y))
                expected.setPixel(x, y, Colour::toQRgb(kKey));
    require(back == expected, "the captured item paints back otherwise than the picture");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const StoreFolder folder;
    const InputParts input = splitAtLastNul(storeBytes(data, size));
    const QByteArray& bytes = input.file;
    folder.writeData(bytes);

    // The index, as the window keeps it and from pieces.
    const ItemIndex index = WindowStore::index(folder.dataPath());
    require(sameIndex(index, indexInPieces(bytes, input.steering.value_or(QByteArray()))),
            "the index of the file in pieces differs from the index made in one piece");

    // The wardrobe list and the item table.
    const QStringList names = WindowStore::wardrobeNames(index);
    require(names == ReferenceStore::wardrobeNames(folder.dataPath()), "the wardrobe lists other names");
    const QByteArray table = WindowStore::itemTable(index);
    require(table == ReferenceStore::itemTable(folder.dataPath()), "the item table differs from the reference's");
    require(FileAccess::replaceWith(folder.tablePath(), folder.tablePath() + QStringLiteral(".new"), table).ok,
            "the item table cannot be written");

    // The first listed items, each on the bare body.
    const QImage body = WindowStore::body();
    for (qsizetype i = 0; i < qMin<qsizetype>(names.size(), kItemsPainted); ++i)
        paintAsReference(body, folder, index, names[i]);

    // Both rewrites of the record listed first, with the largest nudges an
    // int holds.
    const QString heading = QLatin1String(ItemFormat::kHeadingPrefix) + names.value(0);
    constexpr int kMost = std::numeric_limits<int>::max(), kLeast = std::numeric_limits<int>::min();
    rewriteAsReference(
        bytes, [&](QIODevice& in, QIODevice& out) { return ItemRewrite::copyShifted(in, out, heading, kMost, kLeast); },
        [&](QIODevice& in, QIODevice& out) { return ReferenceStore::copyShifted(in, out, heading, kMost, kLeast); },
        "storing a nudge writes otherwise than the reference");
    rewriteAsReference(
        bytes, [&](QIODevice& in, QIODevice& out) { return ItemRewrite::copyWithout(in, out, heading); },
        [&](QIODevice& in, QIODevice& out) { return ReferenceStore::copyWithout(in, out, heading); },
        "deleting an item writes otherwise than the reference");

    captureAndPaintBack(folder, bytes, importOf(bytes));
    return 0;
}
