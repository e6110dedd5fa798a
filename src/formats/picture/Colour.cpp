#include "formats/picture/Colour.h"

namespace Colour {

QColor toQColor(int colour) { return QColor(toQRgb(colour)); }

int fromQColor(const QColor& colour) { return fromQRgb(colour.rgb()); }

// By the background's brightness as the eye weighs red, green and blue.
int readableOn(int background)
{
    const int red = background & 0xFF, green = (background >> 8) & 0xFF, blue = (background >> 16) & 0xFF;
    return 299 * red + 587 * green + 114 * blue >= 128000 ? rgb(0, 0, 0) : White;
}

}  // namespace Colour
