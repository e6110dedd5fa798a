/*
 * Builds item layers and uses them to paint, hit-test and make pictures. read opens a record
 * through ItemRecord at a heading's byte offset and passes each pixel to a Builder. The Builder
 * writes each pixel into a see-through premultiplied picture of the figure's size and widens the
 * painted bounds as it goes. finish sets the bounds only when a pixel landed on the figure. Every
 * other function works only within those bounds, so an item that paints nothing costs nothing.
 */
#include "formats/wardrobe/ItemLayer.h"

#include "formats/wardrobe/ItemRecord.h"

#include <QPainter>

namespace ItemLayer {

// The shifts are summed in qint64 so that offset plus shift cannot overflow int. left_ and top_
// start at the width and height, above any coordinate on the figure, so the first pixel set lowers
// them.
Builder::Builder(QSize figure, int offsetX, int offsetY, int dx, int dy)
    : moveX_(qint64(offsetX) + dx),
      moveY_(qint64(offsetY) + dy),
      width_(figure.width()),
      height_(figure.height()),
      left_(figure.width()),
      top_(figure.height())
{
    layer_.offsetX = offsetX;
    layer_.offsetY = offsetY;
    // Every pixel is opaque or wholly see-through, which premultiplied
    // holds in the same bytes: the layer is scaled and painted without
    // being converted first.
    layer_.pixels = QImage(figure, QImage::Format_ARGB32_Premultiplied);
    layer_.pixels.fill(Qt::transparent);
    bits_ = reinterpret_cast<QRgb*>(layer_.pixels.bits());
    stride_ = layer_.pixels.bytesPerLine() / qsizetype(sizeof(QRgb));
}

Layer Builder::finish()
{
    // right_ stays -1 when no pixel landed, which leaves bounds as an empty QRect that the
    // painters and cropped test for. Pixels at x 3 and 7 give a rectangle of width 5, since both
    // corners are inclusive.
    if (right_ >= 0)
        layer_.bounds = QRect(QPoint(int(left_), int(top_)), QPoint(int(right_), int(bottom_)));
    return std::move(layer_);
}

std::optional<Layer> read(QIODevice& data, qint64 offset, const QString& heading, QSize figure, int dx, int dy,
                          qint64 extent)
{
    ItemRecord record;
    if (!record.open(data, offset, heading, extent))
        return std::nullopt;
    Builder builder(figure, record.header().offsetX, record.header().offsetY, dx, dy);
    // When whole is false the layer is still returned with the pixels read so far.
    const bool whole = record.readPixels([&builder](qint64 colour, qint64 x, qint64 y) { builder.set(colour, x, y); });
    Layer layer = builder.finish();
    layer.whole = whole;
    layer.reserved = record.header().reserved;
    return layer;
}

bool covers(const Layer& layer, QPoint point)
{
    // Testing the bounds first keeps pixel() from being asked about a point off the picture.
    return layer.bounds.contains(point) && qAlpha(layer.pixels.pixel(point)) != 0;
}

QImage fitted(const QImage& picture, int maxSide)
{
    if (picture.isNull() || (picture.width() <= maxSide && picture.height() <= maxSide))
        return picture;
    return picture.scaled(maxSide, maxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QImage cropped(const Layer& layer, int maxSide)
{
    const QRect& bounds = layer.bounds;
    if (bounds.isEmpty())
        return QImage();
    if (bounds.width() <= maxSide && bounds.height() <= maxSide)
        return layer.pixels.copy(bounds);
    // Scaled from the bounds where they stand, without a copy of them
    // first: the picture made here is only read.
    const QImage inPlace(layer.pixels.constScanLine(bounds.top()) + bounds.left() * sizeof(QRgb), bounds.width(),
                         bounds.height(), layer.pixels.bytesPerLine(), layer.pixels.format());
    return fitted(inPlace, maxSide);
}

void paintOver(QImage& figure, const Layer& layer)
{
    if (layer.bounds.isEmpty())
        return;
    QPainter painter(&figure);
    // Only the part inside the bounds is drawn, at the same place on the figure.
    painter.drawImage(layer.bounds.topLeft(), layer.pixels, layer.bounds);
}

QImage dressed(const QImage& body, const QList<const Layer*>& layers)
{
    // The conversion gives a picture of its own to paint on, so body is left unchanged.
    QImage figure = body.convertToFormat(QImage::Format_ARGB32);
    QPainter painter(&figure);
    // Null and empty layers are skipped. Later layers are drawn over earlier ones.
    for (const Layer* layer : layers)
        if (layer && !layer->bounds.isEmpty())
            painter.drawImage(layer->bounds.topLeft(), layer->pixels, layer->bounds);
    return figure;
}

}  // namespace ItemLayer
