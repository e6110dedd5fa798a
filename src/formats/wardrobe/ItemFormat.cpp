/*
 * Writes and reads the text lines of item records, each ended by CR LF. putNumber formats one
 * number as a sign position, digits and a trailing blank, and the other writers build on it.
 * appendPixelLine packs a pixel's three numbers into one stack buffer and appends them once.
 * record writes the header, reserves room, and then appends a line for each pixel that
 * forEachStoredPixel keeps. numericValue reads a number line back, accepting lines that are not
 * well formed.
 */
#include "formats/wardrobe/ItemFormat.h"

#include "formats/picture/Colour.h"
#include "formats/text/Cp1252.h"

#include <limits>

namespace ItemFormat {

namespace {
const QByteArray kCrLf("\r\n");

// Writes value as a number line's text at out; returns the end. Room for
// 22 characters is needed.
char* putNumber(char* out, qint64 value)
{
    *out++ = value < 0 ? '-' : ' ';
    // Negating in unsigned arithmetic gives the magnitude even for the lowest qint64, whose plain
    // negation would overflow; for -3, rest is 3.
    quint64 rest = value < 0 ? 0 - quint64(value) : quint64(value);
    // The digits are gathered lowest first and written out reversed. Twenty places hold the
    // longest quint64, so the sign, the digits and the blank fit in 22 bytes.
    char digits[20];
    int count = 0;
    // The loop is do/while so that zero still writes one digit and comes out as " 0 ".
    do {
        digits[count++] = char('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    while (count > 0)
        *out++ = digits[--count];
    *out++ = ' ';
    return out;
}
}  // namespace

// A pixel line is written in place: a record holds one for every opaque
// pixel, tens of thousands of them.
void appendPixelLine(QByteArray& bytes, qint64 colour, qint64 x, qint64 y)
{
    // The buffer holds three numbers of at most 22 bytes each, plus CR LF.
    char line[3 * 22 + 2];
    char* end = putNumber(putNumber(putNumber(line, colour), x), y);
    *end++ = '\r';
    *end++ = '\n';
    bytes.append(line, end - line);
}

QByteArray numberLine(qint64 value)
{
    char text[22];
    return QByteArray(text, putNumber(text, value) - text);
}

QByteArray pixelLine(int colour, int x, int y)
{
    QByteArray line;
    appendPixelLine(line, colour, x, y);
    return line;
}

QByteArray recordHeader(const QString& name, int offsetX, int offsetY, int reserved)
{
    QByteArray bytes = QByteArray(kHeadingPrefix) + Cp1252::encode(name) + kCrLf;
    bytes += QByteArray(kSeparator) + kCrLf;
    bytes += numberLine(offsetX) + kCrLf;
    bytes += numberLine(offsetY) + kCrLf;
    bytes += numberLine(reserved) + kCrLf;
    bytes += QByteArray(kSeparator) + kCrLf;
    return bytes;
}

bool isHeading(const QString& line) { return line.startsWith(QLatin1String(kHeadingPrefix)); }

QByteArray record(const QString& name, int offsetX, int offsetY, int reserved, const QImage& picture,
                  int keyColour, const QImage& seeThrough)
{
    QByteArray bytes;
    // Room for about 20 bytes per pixel plus 64 for the header is reserved, so appending pixel
    // lines seldom reallocates.
    bytes.reserve(64 + qsizetype(picture.width()) * picture.height() * 20);
    bytes += recordHeader(name, offsetX, offsetY, reserved);
    forEachStoredPixel(picture, keyColour, seeThrough,
                       [&bytes](int colour, int x, int y) { appendPixelLine(bytes, colour, x, y); });
    bytes += QByteArray(kEndLine) + kCrLf;
    return bytes;
}

int numericValue(const QString& line)
{
    qsizetype i = 0;
    while (i < line.size() && line.at(i) == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < line.size() && (line.at(i) == QLatin1Char('-') || line.at(i) == QLatin1Char('+')))
        negative = line.at(i++) == QLatin1Char('-');
    qint64 value = 0;
    bool any = false;
    // isDigit also accepts non-ASCII digits, so the check below 128 keeps only '0' to '9'.
    for (; i < line.size() && line.at(i).isDigit() && line.at(i).unicode() < 128; ++i) {
        any = true;
        // Capping at 2^40 keeps value * 10 inside qint64 however many digits follow. The result is
        // clamped to int afterwards, so "-99999999999" gives the lowest int.
        value = qMin<qint64>(value * 10 + (line.at(i).unicode() - '0'), qint64(1) << 40);
    }
    // A line of blanks only, or a bare sign, gives 0.
    if (!any)
        return 0;
    value = negative ? -value : value;
    const qint64 lowest = std::numeric_limits<int>::min(), highest = std::numeric_limits<int>::max();
    return int(qBound(lowest, value, highest));
}

}  // namespace ItemFormat
