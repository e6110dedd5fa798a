/*
 * Recolours an item's pixels from one source colour to a target colour, carrying along every
 * colour of the source's family, and names a colour's family in words. A Rule holds the source and
 * target with their HSL worked out once, and applies to one colour at a time; recolour runs it
 * over an image area, and mostCommonColour finds a likely source to start from. Colours here are
 * ints of red + 256 x green + 65536 x blue, converted to and from QRgb through Colour only.
 */
#include "formats/picture/ColourVariant.h"

#include "formats/picture/Colour.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace ColourVariant {

namespace {

int red(int colour) { return colour & 0xFF; }
int green(int colour) { return (colour >> 8) & 0xFF; }
int blue(int colour) { return (colour >> 16) & 0xFF; }

int chroma(int colour)
{
    const auto [low, high] = std::minmax({red(colour), green(colour), blue(colour)});
    return high - low;
}

double hueDistance(double a, double b)
{
    // The shorter way round the hue circle: 350 and 10 are 20 apart, not 340.
    const double d = std::fabs(a - b);
    return std::min(d, 360.0 - d);
}

// Moves one channel (at shift) of colour by one step, towards the middle.
int stepped(int colour, int shift)
{
    const int value = (colour >> shift) & 0xFF;
    // A channel below 128 goes up and one from 128 goes down, so a step never leaves 0 to 255:
    // white's green 255 becomes 254.
    return colour + (value < 128 ? 1 : -1) * (1 << shift);
}

}  // namespace

Hsl toHsl(int colour)
{
    const double r = red(colour) / 255.0, g = green(colour) / 255.0, b = blue(colour) / 255.0;
    const double high = std::max({r, g, b}), low = std::min({r, g, b});
    const double d = high - low;
    Hsl hsl;
    hsl.lightness = (high + low) / 2;
    // A grey has no hue or saturation; they keep the values Hsl starts with.
    if (d <= 0)
        return hsl;
    hsl.saturation = d / (1 - std::fabs(2 * hsl.lightness - 1));
    double hue;
    if (high == r)
        hue = std::fmod((g - b) / d, 6.0);
    else if (high == g)
        hue = (b - r) / d + 2;
    else
        hue = (r - g) / d + 4;
    hsl.hue = hue * 60;
    if (hsl.hue < 0)
        hsl.hue += 360;
    return hsl;
}

int fromHsl(const Hsl& hsl)
{
    const double l = std::clamp(hsl.lightness, 0.0, 1.0), s = std::clamp(hsl.saturation, 0.0, 1.0);
    const double c = (1 - std::fabs(2 * l - 1)) * s;
    // Wraps any hue into 0 to 360 first, negative ones too: -30 becomes 330, sector 5.
    const double h = std::fmod(std::fmod(hsl.hue, 360.0) + 360.0, 360.0) / 60;
    const double x = c * (1 - std::fabs(std::fmod(h, 2.0) - 1));
    double r = 0, g = 0, b = 0;
    switch (int(h)) {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, b = x; break;
    case 3: g = x, b = c; break;
    case 4: r = x, b = c; break;
    // Sector 5, and any h that rounding brings to 6.
    default: r = c, b = x; break;
    }
    const double m = l - c / 2;
    const auto channel = [m](double v) { return std::clamp(int(std::lround((v + m) * 255)), 0, 255); };
    return Colour::rgb(channel(r), channel(g), channel(b));
}

bool isGrey(int colour) { return chroma(colour) <= kGreyChroma; }

namespace {

// sameFamily, with the source's and the pixel's HSL worked out once.
bool inFamily(int source, const Hsl& a, int colour, const Hsl& b)
{
    if (colour == source)
        return true;
    // A grey source reaches only greys of near lightness, and a coloured source never reaches a
    // grey, so greys and colours never mix.
    if (isGrey(source))
        return isGrey(colour) && std::fabs(a.lightness - b.lightness) <= kGreyReach;
    return !isGrey(colour) && hueDistance(a.hue, b.hue) <= kHueReach &&
           std::fabs(a.saturation - b.saturation) <= kSaturationReach;
}

}  // namespace

bool sameFamily(int source, int colour) { return inFamily(source, toHsl(source), colour, toHsl(colour)); }

Rule::Rule(int source, int target, int keyColour)
    : source_(source & 0xFFFFFF),
      target_(target & 0xFFFFFF),
      sourceHsl_(toHsl(source_)),
      targetHsl_(toHsl(target_)),
      keyColours_{Colour::Purple, Colour::White}
{
    // Purple and White are always kept out of results; a negative keyColour adds none.
    if (keyColour >= 0 && !keyColours_.contains(keyColour))
        keyColours_.append(keyColour);
}

int Rule::operator()(int colour) const
{
    // Anything outside 24 bits is passed through untouched.
    if (colour < 0 || colour > 0xFFFFFF)
        return colour;
    if (colour == source_)
        return avoidKeyColours(target_);
    const Hsl own = toHsl(colour);
    if (!inFamily(source_, sourceHsl_, colour, own))
        return colour;
    Hsl shade = targetHsl_;
    // The pixel keeps its lightness offset from the source: source 0.5, pixel 0.6 and target 0.3
    // give 0.4, clamped to 0 to 1.
    shade.lightness = std::clamp(targetHsl_.lightness + own.lightness - sourceHsl_.lightness, 0.0, 1.0);
    return avoidKeyColours(fromHsl(shade));
}

int Rule::avoidKeyColours(int colour) const
{
    if (!keyColours_.contains(colour))
        return colour;
    // Tries green, then blue, then red, one step each, so the result stays within one unit of what
    // was asked.
    for (int shift : {8, 16, 0})
        if (const int moved = stepped(colour, shift); !keyColours_.contains(moved))
            return moved;
    // Reached only when every single step lands on a key colour; then green and blue both move.
    return stepped(stepped(colour, 8), 16);
}

void recolour(QImage& pixels, const QRect& area, const Rule& rule)
{
    // Only the part of area inside the image is touched; scan lines are read as QRgb, so the image
    // must be of a 32-bit format.
    const QRect inside = area & pixels.rect();
    // Items are painted in few colours, in runs: the last colour's answer
    // is kept.
    QRgb lastIn = 0, lastOut = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(pixels.scanLine(y));
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb pixel = line[x];
            // Fully transparent pixels stay as they are; since lastIn starts at 0, which is
            // transparent, the cache cannot match before the first real pixel.
            if (qAlpha(pixel) == 0)
                continue;
            if (pixel != lastIn) {
                lastIn = pixel;
                lastOut = Colour::toQRgb(rule(Colour::fromQRgb(pixel)));
            }
            line[x] = lastOut;
        }
    }
}

int mostCommonColour(const QImage& pixels, const QRect& area)
{
    const QRect inside = area & pixels.rect();
    QHash<QRgb, qint64> counts;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (qAlpha(line[x]) != 0)
                ++counts[line[x] | 0xFF000000u];
    }
    int best = -1;
    qint64 most = 0;
    for (auto entry = counts.cbegin(); entry != counts.cend(); ++entry) {
        const int colour = Colour::fromQRgb(entry.key());
        // A tie goes to the lower colour number, so the answer does not depend on the hash's
        // order; -1 when no pixel is visible.
        if (entry.value() > most || (entry.value() == most && colour < best)) {
            best = colour;
            most = entry.value();
        }
    }
    return best;
}

Family familyOf(int colour)
{
    const Hsl hsl = toHsl(colour);
    // Greys split by lightness alone: below 0.2 black, above 0.85 white.
    if (isGrey(colour))
        return hsl.lightness < 0.2 ? Family::Black : hsl.lightness > 0.85 ? Family::White : Family::Grey;
    if (hsl.lightness < 0.1)
        return Family::Black;
    const double h = hsl.hue;
    if (h < 15 || h >= 345)
        return hsl.lightness > 0.75 ? Family::Pink : hsl.lightness < 0.3 ? Family::Brown : Family::Red;
    // Dark orange hues read as brown: hue 30 at lightness 0.35 gives Brown.
    if (h < 45)
        return hsl.lightness < 0.4 ? Family::Brown : Family::Orange;
    if (h < 70)
        return hsl.lightness < 0.3 ? Family::Brown : Family::Yellow;
    if (h < 165)
        return Family::Green;
    if (h < 195)
        return Family::Cyan;
    if (h < 260)
        return Family::Blue;
    if (h < 290)
        return Family::Purple;
    return Family::Pink;
}

const char* familyWord(Family family)
{
    switch (family) {
    case Family::Black: return "black";
    case Family::Grey: return "grey";
    case Family::White: return "white";
    case Family::Red: return "red";
    case Family::Orange: return "orange";
    case Family::Brown: return "brown";
    case Family::Yellow: return "yellow";
    case Family::Green: return "green";
    case Family::Cyan: return "cyan";
    case Family::Blue: return "blue";
    case Family::Purple: return "purple";
    case Family::Pink: return "pink";
    }
    // Only a value outside the enum gets here.
    return "grey";
}

}  // namespace ColourVariant
