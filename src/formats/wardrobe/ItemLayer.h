#pragma once
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

class QIODevice;

// What one stored item paints on the figure, kept as a picture of its own:
// the record's pixels at its offsets moved by a shift, on a see-through
// picture of the figure's size. The hit test on the figure and the pictures
// of the wardrobe's and the outfits' tooltips are made from layers.
namespace ItemLayer {

struct Layer {
    int offsetX = 0;
    int offsetY = 0;
    QImage pixels;  // ARGB32 of the figure's size; opaque where the item paints
    QRect bounds;   // the pixels it paints; empty when it paints none
};

// The layer of the record whose heading line begins at byte offset of
// data, moved by (dx, dy) as the figure paints it. Nothing when no line
// equal to heading begins there (the index does not fit the file).
std::optional<Layer> read(QIODevice& data, qint64 offset, const QString& heading, QSize figure, int dx = 0,
                          int dy = 0);

// Whether the layer paints the figure's pixel at point.
bool covers(const Layer& layer, QPoint point);

// The layer's pixels cropped to what it paints and, when larger, scaled
// down to fit maxSide x maxSide; a null picture when it paints nothing.
QImage cropped(const Layer& layer, int maxSide);

// body with the layers painted over it in order, the first lowest.
QImage dressed(const QImage& body, const QList<const Layer*>& layers);

// picture scaled down to fit maxSide x maxSide, keeping its proportions;
// never enlarged.
QImage fitted(const QImage& picture, int maxSide);

}  // namespace ItemLayer
