#pragma once
#include <QImage>
#include <QList>
#include <QRect>

// A colour variant of an item: the pixels of one of its colours take
// another colour, and their shades follow. Colours are in the handlers'
// form (red + 256 x green + 65536 x blue) throughout.
//
// The rule, in hue, saturation and lightness (HSL; hue in degrees, the
// others from 0 to 1):
// - A pixel is of the source colour's family when
//   - the source is a colour (not a grey): the pixel is a colour too, its
//     hue at most kHueReach degrees from the source's and its saturation
//     at most kSaturationReach from the source's; its lightness may be
//     anything, so the light and dark shades of the colour come along;
//   - the source is a grey: the pixel is a grey too, its lightness at most
//     kGreyReach from the source's, so that black outlines and white
//     highlights of a grey item stay.
//   A grey is a pixel whose strongest and weakest of red, green and blue
//   differ by at most kGreyChroma (of 255): its hue means nothing.
// - Such a pixel takes the new colour's hue and saturation, and as its
//   lightness the new colour's lightness plus its own lightness less the
//   source's (held between 0 and 1): a shade 0.2 darker than the source is
//   0.2 darker than the new colour. A pixel of exactly the source colour
//   becomes exactly the new colour.
// - Every other pixel keeps its colour exactly.
// - A new colour that would be one of the key colours (purple, white, or
//   the key colour in use) would vanish when the item is next taken for
//   its background; it moves by one step of green (or else of blue, then
//   red) to the next colour that is no key colour.
namespace ColourVariant {

inline constexpr double kHueReach = 20.0;
inline constexpr double kSaturationReach = 0.5;
inline constexpr double kGreyReach = 0.4;
inline constexpr int kGreyChroma = 16;

struct Hsl {
    double hue = 0;  // 0 to 360, 0 for a grey
    double saturation = 0;
    double lightness = 0;
};
Hsl toHsl(int colour);
int fromHsl(const Hsl& hsl);

bool isGrey(int colour);

// Whether colour belongs to the family of source, as above.
bool sameFamily(int source, int colour);

class Rule {
public:
    // The variant that turns source into target; the key colours named
    // above and keyColour (-1: none beside them) are never a new colour.
    Rule(int source, int target, int keyColour = -1);

    int source() const { return source_; }
    int target() const { return target_; }

    // The colour a pixel of colour has in the variant; colour itself when
    // the rule leaves it.
    int operator()(int colour) const;

private:
    int avoidKeyColours(int colour) const;

    int source_, target_;
    Hsl sourceHsl_, targetHsl_;
    QList<int> keyColours_;
};

// Changes every pixel of pixels in area that is not see-through (an item's
// layer: premultiplied ARGB32, each pixel opaque or wholly see-through),
// as rule says.
void recolour(QImage& pixels, const QRect& area, const Rule& rule);

// The colour most pixels of pixels in area have that are not see-through;
// of colours equally common, the lowest in the handlers' form. -1 when
// every pixel there is see-through.
int mostCommonColour(const QImage& pixels, const QRect& area);

// What a colour is called, for the name a variant suggests: one of
// "black", "grey", "white", "red", "orange", "brown", "yellow", "green",
// "cyan", "blue", "purple", "pink".
enum class Family { Black, Grey, White, Red, Orange, Brown, Yellow, Green, Cyan, Blue, Purple, Pink };
Family familyOf(int colour);
const char* familyWord(Family family);

}  // namespace ColourVariant
