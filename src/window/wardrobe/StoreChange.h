#pragma once
#include "formats/files/FileAccess.h"
#include "formats/files/RewriteRecord.h"

#include <QByteArray>
#include <QString>

#include <optional>

// What a change of the wardrobe's files changed, kept so that Ctrl+Z can
// put them back and Ctrl+Shift+Z make the change again, byte for byte: the
// item data file as a record of its rewrite, with the working file it was
// rewritten through, and the item table before and after. An item's new
// name changes the outfits that name it too: their file and its record.
struct StoreChange {
    QString data, dataWorking;
    RewriteRecord record;
    QString table;
    std::optional<QByteArray> tableBefore, tableAfter;
    QString outfits, outfitsWorking;  // empty: the outfit file did not change
    RewriteRecord outfitRecord;

    // The item table as it is now, for tableBefore and tableAfter. The
    // table is a list of headings; one that cannot be read is made again
    // from the data file instead.
    std::optional<QByteArray> tableNow() const
    {
        QByteArray bytes;
        if (!FileAccess::readAll(table, bytes))
            return std::nullopt;
        return bytes;
    }
};
