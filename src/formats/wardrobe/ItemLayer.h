#pragma once
#include "formats/picture/Colour.h"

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
    int reserved = 0;  // the record's reserved value
    QImage pixels;  // premultiplied ARGB32 of the figure's size; opaque where the item paints
    QRect bounds;   // the pixels it paints; empty when it paints none
    bool whole = true;  // false when its record held more than a record can, and was cut
};

// Makes a layer pixel by pixel, as a record's pixels are read: painting
// the figure fills one on the way, so that the hit test after a repaint
// reads nothing again.
class Builder {
public:
    // A layer of figure's size for a record with these offsets, moved by
    // (dx, dy).
    Builder(QSize figure, int offsetX, int offsetY, int dx, int dy);
    // The pixel of the record at (x, y) in colour, as the figure paints it:
    // a colour beyond 24 bits, or a pixel off the figure, paints nothing.
    void set(qint64 colour, qint64 x, qint64 y)
    {
        if (colour < 0 || colour > 0xFFFFFF)
            return;
        const qint64 atX = x + moveX_, atY = y + moveY_;
        if (quint64(atX) >= quint64(width_) || quint64(atY) >= quint64(height_))
            return;
        bits_[atY * stride_ + atX] = Colour::toQRgb(int(colour));
        left_ = qMin(left_, atX);
        right_ = qMax(right_, atX);
        top_ = qMin(top_, atY);
        bottom_ = qMax(bottom_, atY);
    }
    Layer finish();

private:
    Layer layer_;
    QRgb* bits_ = nullptr;
    qsizetype stride_ = 0;
    // Wider than a pixel, so that writing a pixel cannot change them
    // as far as the compiler knows, and they stay in registers while a
    // record is read.
    qint64 moveX_ = 0, moveY_ = 0;
    qint64 width_ = 0, height_ = 0;
    qint64 left_, top_, right_ = -1, bottom_ = -1;
};

// The layer of the record whose heading line begins at byte offset of
// data, moved by (dx, dy) as the figure paints it. Nothing when no line
// equal to heading begins there (the index does not fit the file).
std::optional<Layer> read(QIODevice& data, qint64 offset, const QString& heading, QSize figure, int dx = 0,
                          int dy = 0, qint64 extent = -1);

// Whether the layer paints the figure's pixel at point.
bool covers(const Layer& layer, QPoint point);

// The layer's pixels cropped to what it paints and, when larger, scaled
// down to fit maxSide x maxSide; a null picture when it paints nothing.
QImage cropped(const Layer& layer, int maxSide);

// Paints layer over figure (ARGB32, of the figure's size).
void paintOver(QImage& figure, const Layer& layer);

// body with the layers painted over it in order, the first lowest.
QImage dressed(const QImage& body, const QList<const Layer*>& layers);

// picture scaled down to fit maxSide x maxSide, keeping its proportions;
// never enlarged.
QImage fitted(const QImage& picture, int maxSide);

}  // namespace ItemLayer
