#pragma once
// The item store of a project as the window works it (Form1_ItemStore.cpp),
// put together from the formats' functions it calls, and checked against
// the line-by-line reference the benchmarks and tests use: the index of the
// item data file, the wardrobe list and item table made from it, finding an
// item by the table and painting it from its own lines.
#include "FuzzInput.h"
#include "ReferenceStore.h"
#include "formats/files/FileAccess.h"
#include "formats/picture/Colour.h"
#include "formats/text/Cp1252.h"
#include "formats/text/LineReader.h"
#include "formats/wardrobe/ItemFormat.h"
#include "formats/wardrobe/ItemIndex.h"
#include "formats/wardrobe/ItemRecord.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

// The fuzzer's bytes as an item file, cut where a line could grow longer
// than any the program reads: such a line reads as an empty one there by
// design, while the reference keeps it whole.
inline QByteArray storeBytes(const uint8_t* data, size_t size)
{
    return inputBytes(data, qMin(size, size_t(LineReader::kMaxLine)));
}

// The project folder the item files are written to, made on the first input
// and kept for the run.
class StoreFolder {
public:
    StoreFolder()
    {
        if (!dir_.isValid())
            failSetup("cannot make the project folder");
    }

    QString dataPath() const { return dir_.filePath(QStringLiteral("Default.Data")); }
    QString tablePath() const { return dir_.filePath(QStringLiteral("Default.Table")); }

    void writeData(const QByteArray& bytes) const { writeInputFile(dataPath(), bytes); }
    void writeTable(const QByteArray& bytes) const { writeInputFile(tablePath(), bytes); }

private:
    QTemporaryDir dir_;
};

// What the window does with the item files, step for step.
namespace WindowStore {

// The body picture items are painted on, of the window's size; its colour
// is the default key colour.
inline QImage body()
{
    QImage image(200, 450, QImage::Format_RGB32);
    image.fill(Colour::toQRgb(Colour::Purple));
    return image;
}

// The index StoreIndex keeps: one pass over the file.
inline ItemIndex index(const QString& dataPath)
{
    ItemIndex index;
    QFile data;
    if (FileAccess::openForReading(data, dataPath))
        require(ItemIndex::scan(data, index), "a readable item data file cannot be indexed");
    return index;
}

// The entries FillWardrobeList makes.
inline QStringList wardrobeNames(const ItemIndex& index)
{
    QStringList names;
    for (const ItemIndex::Heading& heading : index.headings())
        names << heading.text.mid(6, 100);
    return names;
}

// The item table RebuildItemTable writes.
inline QByteArray itemTable(const ItemIndex& index)
{
    QByteArray table;
    for (const ItemIndex::Heading& heading : index.headings())
        table += Cp1252::encode(heading.text) + "\r\n" + ItemFormat::numberLine(heading.line) + "\r\n";
    return table;
}

// LocateItem: the line number the table gives the item, or -1.
inline qint64 locateItem(const QString& tablePath, const QString& name)
{
    QFile table;
    FileAccess::openForReading(table, tablePath);
    LineReader reader(table);
    const QString heading = QLatin1String(ItemFormat::kHeadingPrefix) + name;
    while (!reader.atEnd()) {
        if (reader.readField() == heading) {
            const LineReader::Field number = reader.readField();
            return number.isNumber ? qBound(qint64(-1), number.number, qint64(1) << 30) : 0;
        }
    }
    return -1;
}

struct Drawn : ReferenceStore::Drawn {
    bool fits = true;  // false where the index does not fit the file
};

// DrawIndexedItem: the first heading of the item from two lines before the
// line start on, by the index, and its record painted from there.
inline Drawn drawIndexedItem(QImage& body, const ItemIndex& index, const QString& dataPath, const QString& name,
                             qint64 start, int shiftX, int shiftY)
{
    Drawn drawn;
    const qint64 skipped = qBound<qint64>(0, start - 3, index.lineCount());
    const QString heading = QLatin1String(ItemFormat::kHeadingPrefix) + name;
    const ItemIndex::Heading* found = index.find(heading, skipped + 1);
    QFile data;
    if (!found || !FileAccess::openForReading(data, dataPath))
        return drawn;
    ItemRecord record;
    drawn.fits = record.open(data, found->offset, heading);
    if (!drawn.fits)
        return drawn;
    drawn.found = true;
    drawn.offsetX = record.header().offsetX;
    drawn.offsetY = record.header().offsetY;
    const qint64 dx = qint64(drawn.offsetX) + shiftX, dy = qint64(drawn.offsetY) + shiftY;
    record.readPixels([&body, dx, dy](qint64 colour, qint64 x, qint64 y) {
        x += dx;
        y += dy;
        if (colour >= 0 && colour <= 0xFFFFFF && quint64(x) < quint64(body.width()) &&
            quint64(y) < quint64(body.height()))
            reinterpret_cast<QRgb*>(body.scanLine(int(y)))[x] = Colour::toQRgb(int(colour));
    });
    return drawn;
}

}  // namespace WindowStore

// Finds and paints name on a copy of body as the window does, by the table
// and the index of the store in folder, and checks both against the
// reference: the line the table gives, whether the item is found, its
// offsets and every pixel.
inline void paintAsReference(const QImage& body, const StoreFolder& folder, const ItemIndex& index,
                             const QString& name)
{
    const qint64 start = WindowStore::locateItem(folder.tablePath(), name);
    require(start == ReferenceStore::locateItem(folder.tablePath(), name), "the table gives another line");
    QImage painted = body.copy(), expected = body.copy();
    const WindowStore::Drawn drawn =
        WindowStore::drawIndexedItem(painted, index, folder.dataPath(), name, start, 0, 0);
    require(drawn.fits, "the index does not fit the file it was made from");
    const ReferenceStore::Drawn reference =
        ReferenceStore::drawItem(expected, folder.tablePath(), folder.dataPath(), name);
    require(drawn.found == reference.found, "the item is found where the reference does not find it, or not found");
    require(!drawn.found || (drawn.offsetX == reference.offsetX && drawn.offsetY == reference.offsetY),
            "the item's offsets differ from the reference's");
    require(painted == expected, "the item is painted otherwise than by the reference");
}

// Whether two indexes say the same of their files.
inline bool sameIndex(const ItemIndex& a, const ItemIndex& b)
{
    if (a.lineCount() != b.lineCount() || a.size() != b.size() || a.lastLine() != b.lastLine() ||
        a.headings().size() != b.headings().size())
        return false;
    for (qsizetype i = 0; i < a.headings().size(); ++i) {
        const ItemIndex::Heading &x = a.headings()[i], &y = b.headings()[i];
        if (x.line != y.line || x.offset != y.offset || x.text != y.text)
            return false;
    }
    return true;
}

// The index of bytes fed to a builder in one piece.
inline ItemIndex indexInOnePiece(QByteArrayView bytes)
{
    ItemIndex::Builder builder;
    builder.feed(bytes);
    return builder.finish();
}
