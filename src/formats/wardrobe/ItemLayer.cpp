#include "formats/wardrobe/ItemLayer.h"

#include "formats/picture/Colour.h"
#include "formats/wardrobe/ItemRecord.h"

#include <QPainter>

namespace ItemLayer {

std::optional<Layer> read(QIODevice& data, qint64 offset, const QString& heading, QSize figure, int dx, int dy)
{
    ItemRecord record;
    if (!record.open(data, offset, heading))
        return std::nullopt;
    Layer layer;
    layer.offsetX = record.header().offsetX;
    layer.offsetY = record.header().offsetY;
    layer.pixels = QImage(figure, QImage::Format_ARGB32);
    layer.pixels.fill(Qt::transparent);
    const qint64 moveX = qint64(layer.offsetX) + dx;
    const qint64 moveY = qint64(layer.offsetY) + dy;
    const int width = figure.width(), height = figure.height();
    int left = width, top = height, right = -1, bottom = -1;
    QRgb* const bits = reinterpret_cast<QRgb*>(layer.pixels.bits());
    const qsizetype stride = layer.pixels.bytesPerLine() / qsizetype(sizeof(QRgb));
    // The same pixels the figure's painting sets: a colour beyond 24 bits
    // paints nothing, nor does a pixel off the figure.
    record.readPixels([&](qint64 colour, qint64 x, qint64 y) {
        if (colour < 0 || colour > 0xFFFFFF)
            return;
        const qint64 atX = x + moveX, atY = y + moveY;
        if (quint64(atX) >= quint64(width) || quint64(atY) >= quint64(height))
            return;
        bits[atY * stride + atX] = Colour::toQRgb(int(colour));
        left = qMin(left, int(atX));
        right = qMax(right, int(atX));
        top = qMin(top, int(atY));
        bottom = qMax(bottom, int(atY));
    });
    if (right >= 0)
        layer.bounds = QRect(QPoint(left, top), QPoint(right, bottom));
    return layer;
}

bool covers(const Layer& layer, QPoint point)
{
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
    if (layer.bounds.isEmpty())
        return QImage();
    return fitted(layer.pixels.copy(layer.bounds), maxSide);
}

QImage dressed(const QImage& body, const QList<const Layer*>& layers)
{
    QImage figure = body.convertToFormat(QImage::Format_ARGB32);
    QPainter painter(&figure);
    for (const Layer* layer : layers)
        if (layer && !layer->bounds.isEmpty())
            painter.drawImage(layer->bounds.topLeft(), layer->pixels, layer->bounds);
    return figure;
}

}  // namespace ItemLayer
