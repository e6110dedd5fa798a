#include "formats/wardrobe/ItemRecord.h"

#include "formats/wardrobe/ItemFormat.h"

bool ItemRecord::open(QIODevice& data, qint64 offset, const QString& heading)
{
    reader_.reset();
    // The heading must start a line: the index may be of an older file.
    char before = '\n';
    if (offset > 0 && (!data.seek(offset - 1) || !data.getChar(&before)))
        return false;
    if (before != '\n' && before != '\r')
        return false;
    if (!data.seek(offset))
        return false;
    LineReader& reader = reader_.emplace(data);
    if (reader.readLine() != heading) {
        reader_.reset();
        return false;
    }
    reader.readLine();  // the separator
    header_.offsetX = ItemFormat::numericValue(reader.readLine());
    header_.offsetY = ItemFormat::numericValue(reader.readLine());
    header_.reserved = ItemFormat::numericValue(reader.readLine());
    reader.readLine();  // the separator before the pixels
    return true;
}
