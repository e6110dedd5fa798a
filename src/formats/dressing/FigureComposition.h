#pragma once
#include "formats/wardrobe/ItemLayer.h"

#include <QImage>
#include <QList>
#include <QPoint>
#include <QSize>

#include <vector>

// The dressed figure with items behind it: first the items marked behind
// the figure, in worn order; over them the body picture, whose background
// (the colour of its top-left pixel) lets them show through; over that
// every other worn item, in worn order. Where the figure's box reaches
// beyond the body picture there is no body, and the items behind show
// there too. Without items behind, the figure is the body picture with the
// worn items painted over it, pixel for pixel as the figure has always
// been painted.
namespace FigureComposition {

// The body as the composition needs it: the bare figure and where its
// background lets what lies behind show through. Made once for each body
// picture and kept, so that a repaint looks at no pixel of the body.
class Body {
public:
    Body() = default;
    // bare: the figure's box with nothing worn (the body picture over the
    // box's own colour), of the figure's size; picture: the size of the
    // body picture, which stands at the box's top-left corner.
    Body(const QImage& bare, QSize picture);

    const QImage& bare() const { return bare_; }
    QSize size() const { return bare_.size(); }
    // The body picture's background, in Qt's form; 0 without a picture.
    QRgb background() const { return background_; }
    // Whether what lies behind the figure shows at point (in the box).
    bool seeThrough(QPoint point) const;
    // The bare figure's cache key: a body made from another bare figure
    // must be made again.
    qint64 cacheKey() const { return bare_.cacheKey(); }

    // One byte per pixel of the box, row by row: 1 where it is see-through.
    const quint8* clearRow(int y) const { return clear_.data() + qsizetype(y) * bare_.width(); }

private:
    QImage bare_;  // RGB32
    std::vector<quint8> clear_;
    QRgb background_ = 0;
};

// Paints layer over figure (RGB32 or ARGB32 of the body's size) behind
// the body: only where the body is see-through.
void paintBehind(QImage& figure, const Body& body, const ItemLayer::Layer& layer);

// Paints layer over figure, as every worn item is painted: each pixel the
// layer paints replaces the figure's.
void paintFront(QImage& figure, const ItemLayer::Layer& layer);

// The whole figure (RGB32): the bare figure, the items behind painted
// where the body lets them show, then the others over it. Null layers
// paint nothing.
QImage composed(const Body& body, const QList<const ItemLayer::Layer*>& behind,
                const QList<const ItemLayer::Layer*>& front);

// What the figure shows at point: a layer of front (its index), the body,
// or a layer of behind (its index). Nothing outside the figure, and where
// only the background shows.
struct Hit {
    enum class Part { Nothing, Front, Body, Behind };
    Part part = Part::Nothing;
    int index = -1;
    bool operator==(const Hit&) const = default;
};
Hit hitAt(const Body& body, const QList<const ItemLayer::Layer*>& behind,
          const QList<const ItemLayer::Layer*>& front, QPoint point);

}  // namespace FigureComposition
