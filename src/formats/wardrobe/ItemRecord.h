#pragma once
#include "formats/text/BoundedReader.h"
#include "formats/text/LineReader.h"
#include "formats/wardrobe/PixelLines.h"

#include <QIODevice>
#include <QString>

#include <memory>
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
    // index does not fit the file. No more than extent bytes are read
    // (up to the next heading, where the index tells it), and never more
    // than a record can hold.
    bool open(QIODevice& data, qint64 offset, const QString& heading, qint64 extent = -1);

    const Header& header() const { return header_; }

    // Hands each pixel of the record to paint(colour, x, y), up to its end
    // line (or a heading, for a record that lacks one). A record is read
    // no further than the most a record can hold, in pixels and in bytes;
    // false when it held more, which is damage and left out.
    template <class Paint>
    bool readPixels(Paint&& paint)
    {
        if (!reader_)
            return true;
        const bool whole = PixelLines::read(*reader_, paint);
        return whole && !(clippedIsDamage_ && bounded_->clipped());
    }

private:
    std::unique_ptr<BoundedReader> bounded_;
    bool clippedIsDamage_ = true;
    std::optional<LineReader> reader_;
    Header header_;
};
