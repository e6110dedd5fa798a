#include "formats/dressing/FigureComposition.h"

namespace FigureComposition {

namespace {

// The part of layer's painted pixels that lies on a figure of size.
QRect paintedArea(const ItemLayer::Layer& layer, QSize size)
{
    return layer.bounds & QRect(QPoint(0, 0), size.boundedTo(layer.pixels.size()));
}

// All bits set where pixel paints (is not see-through), else none.
inline QRgb paints(QRgb pixel) { return QRgb(0) - QRgb(pixel > 0x00FFFFFFu); }

// Copies each pixel of layer that paints in area, where the body lets it
// (all of them without a body); the figure's pixels are opaque, as the box
// shows them. Without branches on the pixels: an item of scattered pixels
// costs what a solid one costs, and the compiler can take several at once.
void paintWhere(QImage& figure, const ItemLayer::Layer& layer, const QRect& area, const Body* body)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(layer.pixels.constScanLine(y));
        auto* to = reinterpret_cast<QRgb*>(figure.scanLine(y));
        if (body) {
            const quint8* clear = body->clearRow(y);
            for (int x = area.left(); x <= area.right(); ++x) {
                const QRgb take = paints(from[x]) & (QRgb(0) - QRgb(clear[x]));
                to[x] = (to[x] & ~take) | ((from[x] | 0xFF000000u) & take);
            }
        } else {
            for (int x = area.left(); x <= area.right(); ++x) {
                const QRgb take = paints(from[x]);
                to[x] = (to[x] & ~take) | ((from[x] | 0xFF000000u) & take);
            }
        }
    }
}

}  // namespace

Body::Body(const QImage& bare, QSize picture) : bare_(bare.convertToFormat(QImage::Format_RGB32))
{
    const int width = bare_.width(), height = bare_.height();
    clear_.assign(size_t(qMax(0, width)) * size_t(qMax(0, height)), 1);
    const QRect body = QRect(QPoint(0, 0), picture) & bare_.rect();
    if (body.isEmpty())
        return;
    background_ = bare_.pixel(0, 0);
    for (int y = body.top(); y <= body.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(bare_.constScanLine(y));
        quint8* clear = clear_.data() + qsizetype(y) * width;
        for (int x = body.left(); x <= body.right(); ++x)
            clear[x] = line[x] == background_;
    }
}

bool Body::seeThrough(QPoint point) const
{
    return bare_.rect().contains(point) && clearRow(point.y())[point.x()] != 0;
}

void paintBehind(QImage& figure, const Body& body, const ItemLayer::Layer& layer)
{
    paintWhere(figure, layer, paintedArea(layer, body.size().boundedTo(figure.size())), &body);
}

void paintFront(QImage& figure, const ItemLayer::Layer& layer)
{
    paintWhere(figure, layer, paintedArea(layer, figure.size()), nullptr);
}

QImage composed(const Body& body, const QList<const ItemLayer::Layer*>& behind,
                const QList<const ItemLayer::Layer*>& front)
{
    QImage figure = body.bare();
    for (const ItemLayer::Layer* layer : behind)
        if (layer)
            paintBehind(figure, body, *layer);
    for (const ItemLayer::Layer* layer : front)
        if (layer)
            paintFront(figure, *layer);
    return figure;
}

Hit hitAt(const Body& body, const QList<const ItemLayer::Layer*>& behind,
          const QList<const ItemLayer::Layer*>& front, QPoint point)
{
    if (!body.bare().rect().contains(point))
        return {};
    for (qsizetype i = front.size() - 1; i >= 0; --i)
        if (front[i] && ItemLayer::covers(*front[i], point))
            return {Hit::Part::Front, int(i)};
    if (!body.seeThrough(point))
        return {Hit::Part::Body, -1};
    for (qsizetype i = behind.size() - 1; i >= 0; --i)
        if (behind[i] && ItemLayer::covers(*behind[i], point))
            return {Hit::Part::Behind, int(i)};
    return {};
}

}  // namespace FigureComposition
