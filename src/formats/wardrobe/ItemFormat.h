#pragma once
#include "formats/picture/Colour.h"

#include <QByteArray>
#include <QImage>
#include <QString>

// The item data file: item records one after the other. A record is its
// heading "ITEM: " + name, a separator, the horizontal and vertical offset
// and a reserved value as number lines, a separator, one pixel line per
// opaque pixel (colour, x, y; column by column, each column top to bottom),
// and the end line. Every line ends with CR LF.
//
// The item table lists each heading with the number of its line in the data
// file (the first line is line 1), as a pair of lines.
namespace ItemFormat {

inline constexpr char kHeadingPrefix[] = "ITEM: ";
inline constexpr char kSeparator[] = "--------------------------------------";
inline constexpr char kEndLine[] = "-------------- END ------------------";

// What a record the program writes can hold: one pixel line for each pixel
// of the largest picture an item is made from, 200 x 320, each line at
// most 22 bytes, behind a header of a few short lines. More is damage.
inline constexpr qint64 kMaxPixelLines = 200 * 320;
inline constexpr qint64 kMaxRecordBytes = 2 << 20;
// The most items a wardrobe holds, and so the most entries an outfit holds,
// since a worn list holds each item once. The headings the index keeps are
// bounded with them: a name is at most 25 characters as the program
// stores it, and listed with at most 100.
inline constexpr int kMaxItems = 10000;
inline constexpr qint64 kMaxHeadingBytes = qint64(kMaxItems) * 256;

// A number as the item files write it: a sign position (blank or "-"),
// the digits, one trailing blank. 10 is " 10 ", -3 is "-3 ".
QByteArray numberLine(qint64 value);

// Colour, x and y as number lines one after the other, with CR LF.
QByteArray pixelLine(int colour, int x, int y);
// The same line added to the end of bytes, without a line made first: a
// record holds one for every opaque pixel.
void appendPixelLine(QByteArray& bytes, qint64 colour, qint64 x, qint64 y);

// A record's first six lines: its heading, a separator, the offsets and the
// reserved value as number lines, a separator; each with CR LF.
QByteArray recordHeader(const QString& name, int offsetX, int offsetY, int reserved);

bool isHeading(const QString& line);

// The heading line of the item of that name.
inline QString heading(const QString& name) { return QLatin1String(kHeadingPrefix) + name; }

// Hands each pixel of picture that a record keeps to keep(colour, x, y),
// in the record's order (column by column, each column top to bottom):
// those whose colour (in the handlers' form) differs from keyColour and
// that are not set in the one-bit mask seeThrough (where the picture's file
// was see-through; may be null). What is left out is the background.
template <class Keep>
void forEachStoredPixel(const QImage& picture, int keyColour, const QImage& seeThrough, Keep&& keep)
{
    const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
    const uchar* const top = pixels.constBits();
    const qsizetype stride = pixels.bytesPerLine();
    for (int x = 0; x < pixels.width(); ++x) {
        for (int y = 0; y < pixels.height(); ++y) {
            const int colour = Colour::fromQRgb(reinterpret_cast<const QRgb*>(top + y * stride)[x]);
            if (colour != keyColour && !(seeThrough.valid(x, y) && seeThrough.pixelIndex(x, y) == 1))
                keep(colour, x, y);
        }
    }
}

// A whole record for the pixels forEachStoredPixel keeps.
QByteArray record(const QString& name, int offsetX, int offsetY, int reserved, const QImage& picture,
                  int keyColour, const QImage& seeThrough = QImage());

// The value of a number line read as a whole line: its leading number after
// any blanks; 0 when the line has none. Values beyond the range of int are
// held at its ends.
int numericValue(const QString& line);

}  // namespace ItemFormat
