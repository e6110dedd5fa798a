#include "formats/wardrobe/ItemTable.h"

#include "formats/text/BoundedReader.h"
#include "formats/text/LineReader.h"
#include "formats/wardrobe/ItemFormat.h"

ItemTable ItemTable::read(QIODevice& in)
{
    ItemTable table;
    BoundedReader bounded(in, kMaxBytes);
    LineReader reader(bounded);
    // A heading field waiting for the field after it.
    QString waiting;
    bool isWaiting = false;
    while (!reader.atEnd()) {
        LineReader::Field field = reader.readField();
        if (isWaiting && !table.lines_.contains(waiting))
            table.lines_.insert(waiting, field.isNumber ? qBound(qint64(-1), field.number, qint64(1) << 30) : 0);
        isWaiting = !field.isNumber && ItemFormat::isHeading(field.text);
        if (isWaiting)
            waiting = std::move(field.text);
    }
    // A heading as the last field is followed by the empty field of the end.
    if (isWaiting && !table.lines_.contains(waiting))
        table.lines_.insert(waiting, 0);
    table.cut_ = bounded.clipped();
    return table;
}
