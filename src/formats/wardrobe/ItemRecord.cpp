#include "formats/wardrobe/ItemRecord.h"

#include "formats/wardrobe/ItemFormat.h"

bool ItemRecord::open(QIODevice& data, qint64 offset, const QString& heading, qint64 extent)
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
    // Stopping at the next heading cuts nothing; stopping at the most a
    // record holds cuts a damaged one.
    clippedIsDamage_ = extent < 0 || extent > ItemFormat::kMaxRecordBytes;
    bounded_ = std::make_unique<BoundedReader>(data, clippedIsDamage_ ? ItemFormat::kMaxRecordBytes : extent);
    LineReader& reader = reader_.emplace(*bounded_);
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
