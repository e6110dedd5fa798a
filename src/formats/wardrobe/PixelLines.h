#pragma once
#include "formats/text/LineReader.h"
#include "formats/wardrobe/ItemFormat.h"

// The pixel lines of a record, read as fields: colour, x and y, wherever
// the line ends fall. A line the program wrote holds exactly one pixel
// (" 255  3  40 "); such lines are taken whole, so that the millions of
// lines of a large wardrobe cost one look each, and every other line goes
// through the reader's fields one by one.
namespace PixelLines {

enum class Shape { Blank, Pixel, Other };

// Whether line is blanks only, exactly three whole numbers (a sign, 1 to
// 18 digits) between blanks, or anything else.
inline Shape shapeOf(QByteArrayView line, qint64 (&numbers)[3])
{
    const char* p = line.data();
    const char* const end = p + line.size();
    int count = 0;
    for (;;) {
        while (p < end && *p == ' ')
            ++p;
        if (p == end)
            return count == 0 ? Shape::Blank : count == 3 ? Shape::Pixel : Shape::Other;
        if (count == 3)
            return Shape::Other;
        const bool negative = *p == '-';
        if (*p == '-' || *p == '+')
            ++p;
        const char* const digits = p;
        // Unsigned, so that a run of digits too long wraps instead of
        // overflowing; such a run is refused below all the same.
        quint64 value = 0;
        for (unsigned digit; p < end && (digit = unsigned(*p - '0')) < 10u; ++p)
            value = value * 10 + digit;
        if (p == digits || p - digits > 18 || (p < end && *p != ' '))
            return Shape::Other;
        numbers[count++] = negative ? -qint64(value) : qint64(value);
    }
}

// Whether the record goes on with more than blank lines before its end
// line, a heading or the end of the file, as the fields read them.
inline bool isMore(LineReader& reader)
{
    qint64 numbers[3];
    while (!reader.atEnd() && shapeOf(reader.peekLine(), numbers) == Shape::Blank)
        reader.readLineView();
    if (reader.atEnd())
        return false;
    QByteArrayView next = reader.peekLine();
    while (!next.isEmpty() && next.front() == ' ')
        next = next.sliced(1);
    const QByteArrayView prefix(ItemFormat::kHeadingPrefix, sizeof(ItemFormat::kHeadingPrefix) - 1);
    return !next.startsWith(QByteArrayView(ItemFormat::kEndLine)) && !next.startsWith(prefix);
}

// Hands each pixel of the record to paint(colour, x, y), up to the end
// line or a heading, at most maxPixels of them. A pixel whose fields are not
// whole numbers is left out with the rest of its line. False when the
// record holds more pixels than that: the rest is damage and not read.
template <class Paint>
bool read(LineReader& reader, Paint&& paint, qint64 maxPixels = ItemFormat::kMaxPixelLines)
{
    const QString endLine = QLatin1String(ItemFormat::kEndLine);
    qint64 numbers[3];
    qint64 left = maxPixels;
    while (!reader.atEnd()) {
        if (left == 0)
            return !isMore(reader);
        // Runs of whole lines ended by CR LF, as the program writes them,
        // are taken from the reader's buffer with one look at each line.
        const QByteArrayView run = reader.readCrLfLines([&](QByteArrayView line) {
            if (left == 0)
                return true;
            switch (shapeOf(line, numbers)) {
            case Shape::Pixel:
                paint(numbers[0], numbers[1], numbers[2]);
                --left;
                return false;
            case Shape::Blank:
                return false;
            case Shape::Other:
                break;
            }
            return true;
        });
        if (!run.isEmpty())
            continue;
        switch (shapeOf(reader.peekLine(), numbers)) {
        case Shape::Pixel:
            reader.readLineView();
            paint(numbers[0], numbers[1], numbers[2]);
            --left;
            continue;
        case Shape::Blank:
            reader.readLineView();
            continue;
        case Shape::Other:
            break;
        }
        const LineReader::Field colour = reader.readField();
        if (colour == endLine || (!colour.isNumber && ItemFormat::isHeading(colour.text)))
            return true;
        if (!colour.isNumber) {
            reader.skipRestOfLine();
            continue;
        }
        const LineReader::Field x = reader.readField();
        const LineReader::Field y = reader.readField();
        if (!x.isNumber || !y.isNumber) {
            reader.skipRestOfLine();
            continue;
        }
        paint(colour.number, x.number, y.number);
        --left;
    }
    return true;
}

}  // namespace PixelLines
