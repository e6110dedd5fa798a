#pragma once
#include "formats/text/LineReader.h"
#include "formats/wardrobe/PixelLines.h"

#include <QIODevice>
#include <QString>

#include <optional>

// One record of the item data file, reached through the byte position the
// item index gives for its heading: the header's values, then its pixels.
// Painting an item on the figure, the hit test on the figure and the
// pictures of the wardrobe's tooltips all read a record this way.
class ItemRecord {
public:
    struct Header {
        int offsetX = 0;
        int offsetY = 0;
        int reserved = 0;
    };

    // Reads the header of the record whose heading line begins at offset:
    // false when no line equal to heading begins there, which means the
    // index does not fit the file.
    bool open(QIODevice& data, qint64 offset, const QString& heading);

    const Header& header() const { return header_; }

    // Hands each pixel of the record to paint(colour, x, y), up to its end
    // line (or a heading, for a record that lacks one).
    template <class Paint>
    void readPixels(Paint&& paint)
    {
        if (reader_)
            PixelLines::read(*reader_, paint);
    }

private:
    std::optional<LineReader> reader_;
    Header header_;
};
