/*
 * Builds the bytes of a colour variant's record from an existing record, and suggests a free name
 * for it. make opens the original through ItemRecord, writes its header under the new name, passes
 * each pixel's colour through the rule into pixel lines and closes with the end line.
 * suggestedName tries numbered endings until one matches no taken name in any letter case.
 */
#include "formats/wardrobe/VariantRecord.h"

#include "formats/wardrobe/ItemFormat.h"
#include "formats/wardrobe/ItemRecord.h"

#include <QSet>

namespace VariantRecord {

FileAccess::Result make(QIODevice& data, qint64 offset, const QString& heading, qint64 extent, const QString& name,
                        const ColourVariant::Rule& rule, QByteArray& record)
{
    // Cleared first, so every failing return leaves record empty.
    record.clear();
    ItemRecord original;
    if (!original.open(data, offset, heading, extent))
        return FileAccess::Result::failure(QStringLiteral("the item data file holds no record \"%1\" there").arg(heading));
    const ItemRecord::Header& header = original.header();
    QByteArray bytes = ItemFormat::recordHeader(name, header.offsetX, header.offsetY, header.reserved);
    // The colour of the last pixel and its variant: an item is painted in
    // runs of few colours.
    qint64 lastIn = -1, lastOut = -1;
    const bool whole = original.readPixels([&](qint64 colour, qint64 x, qint64 y) {
        if (colour != lastIn) {
            lastIn = colour;
            // Colours outside 0 to 0xFFFFFF pass through unchanged; the rule runs only when the
            // colour differs from the previous pixel's, so a run of 500 pixels in one colour calls
            // it once.
            lastOut = colour >= 0 && colour <= 0xFFFFFF ? rule(int(colour)) : colour;
        }
        ItemFormat::appendPixelLine(bytes, lastOut, x, y);
    });
    if (!whole)
        return FileAccess::Result::failure(
            QStringLiteral("the record \"%1\" holds more than a record can; no variant is made of part of it").arg(heading));
    bytes += QByteArray(ItemFormat::kEndLine) + "\r\n";
    record = bytes;
    return FileAccess::Result::success();
}

QString suggestedName(const QString& oldName, const QString& colourWord, const QStringList& taken, int maxLength)
{
    QSet<QString> upper;
    for (const QString& name : taken)
        upper.insert(name.toUpper());
    // Of this many numbers one is free, unless shortening makes them alike.
    for (qsizetype number = 1; number <= taken.size() + 1; ++number) {
        const QString ending = QLatin1Char(' ') + colourWord + (number > 1 ? QStringLiteral(" %1").arg(number) : QString());
        // The old name keeps only what the ending leaves room for: with maxLength 20 and the
        // ending " red 2" (6 characters), its first 14 characters.
        const QString start = oldName.left(qMax(0, maxLength - int(ending.size()))).trimmed();
        const QString name = (start + ending).trimmed().left(maxLength).trimmed();
        if (!upper.contains(name.toUpper()))
            return name;
    }
    return QString();
}

}  // namespace VariantRecord
