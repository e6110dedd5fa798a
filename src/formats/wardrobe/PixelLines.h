#pragma once
#include "formats/text/LineReader.h"
#include "formats/wardrobe/ItemFormat.h"

#include <QtEndian>

#include <bit>
#include <cstring>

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

// The longest pixel line read in one pass, line end included: a blank,
// then three numbers of at most eight digits (a colour has at most eight),
// each followed by a blank, with one more blank between them.
constexpr qsizetype kLongestWritten = 1 + 3 * (8 + 1) + 2 + 2;

// The number of one to eight digits at p, into value; where it ends, or
// nullptr where no digit stands. A ninth digit is then what follows the
// number, which no caller takes for a blank. The eight bytes
// at p are looked at together: each digit becomes its value, the first
// byte that is no digit ends the number, and the digits are added up in
// pairs, fours and eights.
inline const char* digitsAt(const char* p, qint64& value)
{
    quint64 bytes;
    std::memcpy(&bytes, p, sizeof bytes);
    bytes = qFromLittleEndian(bytes) - 0x3030303030303030u;
    // A byte that was no digit now holds more than 9 (or wrapped below
    // 0, with its top bit set): adding 0x76 sets its top bit. A carry out
    // of such a byte only reaches bytes after it, which are not read.
    const quint64 notDigits = ((bytes + 0x7676767676767676u) | bytes) & 0x8080808080808080u;
    const int count = notDigits ? std::countr_zero(notDigits) / 8 : 8;
    if (count == 0)
        return nullptr;
    // The digits to the top bytes, zeros before them as leading zeros.
    bytes <<= 8 * (8 - count);
    bytes = (bytes * 10 + (bytes >> 8)) & 0x00FF00FF00FF00FFu;
    bytes = (bytes * 100 + (bytes >> 16)) & 0x0000FFFF0000FFFFu;
    value = qint64((bytes * 10000 + (bytes >> 32)) & 0xFFFFFFFFu);
    return p + count;
}

// The same for a number of a few digits, as a pixel's place is: one
// digit at a time is then the shorter way.
inline const char* shortDigitsAt(const char* p, qint64& value)
{
    unsigned digit = unsigned(*p - '0');
    if (digit >= 10u)
        return nullptr;
    quint32 number = digit;
    const char* const last = p + 8;
    while (++p < last && (digit = unsigned(*p - '0')) < 10u)
        number = number * 10 + digit;
    value = number;
    return p;
}

// The pixel line at p exactly as the program writes it, " C  X  Y " and
// CR LF: its numbers, and where the next line begins. nullptr for every
// other line, which shapeOf reads to the same numbers where it is a pixel.
// Needs kLongestWritten bytes at p.
inline const char* writtenPixel(const char* p, qint64 (&numbers)[3])
{
    if (*p != ' ' || !(p = digitsAt(p + 1, numbers[0])) || p[0] != ' ' || p[1] != ' ')
        return nullptr;
    if (!(p = shortDigitsAt(p + 2, numbers[1])) || p[0] != ' ' || p[1] != ' ')
        return nullptr;
    if (!(p = shortDigitsAt(p + 2, numbers[2])) || p[0] != ' ' || p[1] != '\r' || p[2] != '\n')
        return nullptr;
    return p + 3;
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
        // Lines as the program writes them are read in one pass each.
        const qint64 written = reader.takeLines([&](const char* at, const char* end) -> const char* {
            if (left == 0 || end - at < kLongestWritten)
                return nullptr;
            const char* const next = writtenPixel(at, numbers);
            if (next) {
                paint(numbers[0], numbers[1], numbers[2]);
                --left;
            }
            return next;
        });
        if (written > 0)
            continue;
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
