#include "formats/print/PaperDoll.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace PaperDoll {

namespace {

// How far an item's edge may lie beyond the figure's outline, or the
// outline beyond it, and still end there; how long a stretch of edge at
// the outline is at least to get a tab, and how long for each further one;
// how many tabs a side gets at most, the longest stretches first.
constexpr int kEdgeSlack = 4;
constexpr int kShortestStretch = 8;
constexpr int kTabSpacing = 60;
constexpr int kMostTabsASide = 4;

// The lines printed: where to cut, and the fold at a tab's root.
const QColor kCutLine(96, 96, 96);
const QColor kTabFill(221, 221, 221);

bool opaque(const QImage& argb, int x, int y)
{
    return x >= 0 && y >= 0 && x < argb.width() && y < argb.height() && qAlpha(argb.pixel(x, y)) >= 128;
}

bool inMask(const QImage& mask, int x, int y)
{
    return x >= 0 && y >= 0 && x < mask.width() && y < mask.height() && mask.constScanLine(y)[x] != 0;
}

QPoint step(Qt::Edge side)
{
    switch (side) {
    case Qt::TopEdge: return {0, -1};
    case Qt::BottomEdge: return {0, 1};
    case Qt::LeftEdge: return {-1, 0};
    case Qt::RightEdge: break;
    }
    return {1, 0};
}

constexpr Qt::Edge kSides[] = {Qt::TopEdge, Qt::BottomEdge, Qt::LeftEdge, Qt::RightEdge};

// Whether the item's pixel at p (picture coordinates; at on the figure)
// is an edge toward side that ends at the figure's outline: outside it,
// beyond the item, is no figure, and within the slack inward is.
bool endsAtOutline(const QImage& argb, const QImage& mask, QPoint p, QPoint at, Qt::Edge side)
{
    const QPoint out = step(side);
    if (opaque(argb, p.x() + out.x(), p.y() + out.y()) || inMask(mask, at.x() + out.x(), at.y() + out.y()))
        return false;
    for (int k = 0; k <= kEdgeSlack; ++k)
        if (inMask(mask, at.x() - k * out.x(), at.y() - k * out.y()))
            return true;
    return false;
}

// The item's picture cut to the pixels it has.
QImage trimmed(const WornItem& item, QPoint* origin)
{
    const QImage argb = item.image.convertToFormat(QImage::Format_ARGB32);
    QRect box;
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            if (opaque(argb, x, y))
                box |= QRect(x, y, 1, 1);
    *origin = item.position + box.topLeft();
    return argb.copy(box);
}

// A piece's room around its picture: the cut room, and the tabs' reach.
QRectF reach(const Piece& piece, double mmPerPixel)
{
    QRectF box(QPointF(0, 0), QSizeF(piece.image.size()) * mmPerPixel);
    for (const Tab& tab : piece.tabs) {
        const QPointF root = (QPointF(tab.at) + QPointF(0.5, 0.5)) * mmPerPixel;
        const QPointF out = QPointF(step(tab.side)) * ((kTabLength + 0.5) * mmPerPixel);
        const double half = kTabWidth * mmPerPixel / 2;
        box |= QRectF(root + out - QPointF(half, half), QSizeF(2 * half, 2 * half));
    }
    return box.adjusted(-kCutRoomMm, -kCutRoomMm, kCutRoomMm, kCutRoomMm);
}

// A free part of a page, filled in rows from its top-left corner.
struct Shelves {
    QRectF region;
    int page;
    double x, y, rowHeight = 0;
    Shelves(const QRectF& free, int onPage) : region(free), page(onPage), x(free.left()), y(free.top()) {}

    // Where a piece of this room goes here, in the row or in a new one
    // below it; false when it fits in neither.
    bool take(const QRectF& room, QPointF* at)
    {
        constexpr double slack = 1e-9;
        const auto fitsAt = [&](double left, double top) {
            return left + room.width() <= region.right() + slack && top + room.height() <= region.bottom() + slack;
        };
        if (!fitsAt(x, y)) {
            if (x == region.left() || !fitsAt(region.left(), y + rowHeight))
                return false;
            x = region.left();
            y += rowHeight;
            rowHeight = 0;
        }
        *at = QPointF(x, y);
        x += room.width();
        rowHeight = qMax(rowHeight, room.height());
        return true;
    }
};

// Places the pieces in rows, left to right: the figure at the top left of
// the first page, the items beside it, then below it, then on further
// pages, each in the first free part of any page it fits in, so that a
// small piece still fills a gap a larger one left. A piece larger than a
// page has a page of its own.
int placePieces(QList<Piece>& pieces, double mmPerPixel, QSizeF pageMm)
{
    const QRectF area(kPageMarginMm, kPageMarginMm, pageMm.width() - 2 * kPageMarginMm,
                      pageMm.height() - 2 * kPageMarginMm);
    QList<Shelves> free{Shelves(area, 0)};
    int pages = 1;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const QRectF room = reach(pieces[i], mmPerPixel);
        QPointF at;
        int page = -1;
        for (Shelves& shelves : free)
            if (shelves.take(room, &at)) {
                page = shelves.page;
                break;
            }
        if (page < 0) {
            page = pages++;
            free.append(Shelves(area, page));
            if (!free.last().take(room, &at)) {
                at = area.topLeft();
                free.removeLast();
            }
        }
        pieces[i].page = page;
        pieces[i].place = QRectF(at - room.topLeft(), QSizeF(pieces[i].image.size()) * mmPerPixel);
        if (i == 0) {
            // Beside the figure, then below it.
            const double right = at.x() + room.width(), bottom = at.y() + room.height();
            free = {Shelves(QRectF(right, area.top(), area.right() - right, bottom - area.top()), 0),
                    Shelves(QRectF(area.left(), bottom, area.width(), area.bottom() - bottom), 0)};
        }
    }
    return pieces.isEmpty() ? 0 : pages;
}

// The picture's pixels as squares: each row in runs of one colour, each
// run a rectangle a little taller than its row, so that the next row
// covers the seam a viewer's smoothing of the edges would leave.
void drawPixels(QPainter& painter, const QImage& argb, const QRectF& place)
{
    const double w = place.width() / argb.width(), h = place.height() / argb.height();
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width();) {
            if (qAlpha(line[x]) < 128) {
                ++x;
                continue;
            }
            int end = x + 1;
            while (end < argb.width() && qAlpha(line[end]) >= 128 && qRgb(qRed(line[end]), qGreen(line[end]), qBlue(line[end])) ==
                                                                           qRgb(qRed(line[x]), qGreen(line[x]), qBlue(line[x])))
                ++end;
            const bool lastRow = y + 1 == argb.height();
            painter.fillRect(QRectF(place.left() + x * w, place.top() + y * h, (end - x) * w + (end < argb.width() ? w * 0.02 : 0),
                                    h * (lastRow ? 1.0 : 1.02)),
                             QColor::fromRgb(qRed(line[x]), qGreen(line[x]), qBlue(line[x])));
            x = end;
        }
    }
}

// The outline of the piece's pixels: where to cut.
void drawCutLine(QPainter& painter, const Piece& piece, const QRectF& place, double unitsPerMm)
{
    const double w = place.width() / piece.image.width(), h = place.height() / piece.image.height();
    QList<QLineF> edges;
    for (int y = 0; y < piece.image.height(); ++y)
        for (int x = 0; x < piece.image.width(); ++x) {
            if (!opaque(piece.image, x, y))
                continue;
            const double left = place.left() + x * w, top = place.top() + y * h;
            if (!opaque(piece.image, x, y - 1))
                edges.append(QLineF(left, top, left + w, top));
            if (!opaque(piece.image, x, y + 1))
                edges.append(QLineF(left, top + h, left + w, top + h));
            if (!opaque(piece.image, x - 1, y))
                edges.append(QLineF(left, top, left, top + h));
            if (!opaque(piece.image, x + 1, y))
                edges.append(QLineF(left + w, top, left + w, top + h));
        }
    QPen pen(kCutLine, 0.2 * unitsPerMm);
    pen.setCapStyle(Qt::SquareCap);
    painter.setPen(pen);
    painter.drawLines(edges);
}

void drawTab(QPainter& painter, const Tab& tab, const QRectF& place, QSizeF pixel, double unitsPerMm)
{
    const QPointF out(step(tab.side));
    const QPointF across(-out.y(), out.x());
    const double scale = tab.side == Qt::TopEdge || tab.side == Qt::BottomEdge ? pixel.height() : pixel.width();
    const double along = tab.side == Qt::TopEdge || tab.side == Qt::BottomEdge ? pixel.width() : pixel.height();
    // Its root lies on the item's edge, beside the pixel it grows from.
    const QPointF centre(place.left() + (tab.at.x() + 0.5) * pixel.width(), place.top() + (tab.at.y() + 0.5) * pixel.height());
    const QPointF root = centre + out * (scale / 2);
    const double half = kTabWidth * along / 2, tip = kTabWidth * along / 3;
    const QPointF reachOut = out * (kTabLength * scale);
    const QPolygonF shape({root + across * half, root + reachOut + across * tip, root + reachOut - across * tip,
                           root - across * half});
    painter.setPen(QPen(kCutLine, 0.2 * unitsPerMm));
    painter.setBrush(kTabFill);
    painter.drawPolygon(shape);
    QPen fold(kCutLine, 0.2 * unitsPerMm, Qt::DashLine);
    painter.setPen(fold);
    painter.drawLine(root + across * half, root - across * half);
}

}  // namespace

QImage figureMask(const QImage& body) { return figureMask(body, body.isNull() ? 0 : body.pixel(0, 0)); }

QImage figureMask(const QImage& body, QRgb background)
{
    QImage mask(body.size(), QImage::Format_Grayscale8);
    mask.fill(0);
    if (body.isNull())
        return mask;
    background |= 0xFF000000;
    for (int y = 0; y < body.height(); ++y) {
        uchar* line = mask.scanLine(y);
        for (int x = 0; x < body.width(); ++x)
            line[x] = (body.pixel(x, y) | 0xFF000000) == background ? 0 : 255;
    }
    return mask;
}

QImage dressed(const Figure& figure)
{
    if (!figure.dressed.isNull())
        return figure.dressed.convertToFormat(QImage::Format_ARGB32);
    // The items behind the figure first, where the body picture shows its
    // background, then the others over everything.
    const QImage mask = figureMask(figure.body);
    QImage picture = figure.body.convertToFormat(QImage::Format_ARGB32);
    for (const bool behind : {true, false})
        for (const WornItem& item : figure.items) {
            if (item.behind != behind)
                continue;
            const QImage argb = item.image.convertToFormat(QImage::Format_ARGB32);
            for (int y = 0; y < argb.height(); ++y)
                for (int x = 0; x < argb.width(); ++x) {
                    const QPoint at = item.position + QPoint(x, y);
                    if (opaque(argb, x, y) && picture.rect().contains(at) && !(behind && inMask(mask, at.x(), at.y())))
                        picture.setPixel(at, argb.pixel(x, y) | 0xFF000000);
                }
        }
    return picture;
}

QList<Tab> tabsOf(const QImage& figureMask, const WornItem& item)
{
    QPoint origin;
    const QImage argb = trimmed(item, &origin);
    QList<Tab> tabs;
    for (Qt::Edge side : kSides) {
        // The places along this side, in their order along the edge.
        const bool upright = side == Qt::LeftEdge || side == Qt::RightEdge;
        const int alongSize = upright ? argb.height() : argb.width(), acrossSize = upright ? argb.width() : argb.height();
        QList<QPoint> found;
        for (int along = 0; along < alongSize; ++along)
            for (int across = 0; across < acrossSize; ++across) {
                const QPoint p = upright ? QPoint(across, along) : QPoint(along, across);
                if (opaque(argb, p.x(), p.y()) && endsAtOutline(argb, figureMask, p, origin + p, side))
                    found.append(p);
            }
        // The stretches of edge at the outline, the longest first; each gets
        // its tabs spread along it, none too near another.
        QList<QPair<qsizetype, qsizetype>> stretches;  // length, first place
        qsizetype first = 0;
        for (qsizetype i = 1; i <= found.size(); ++i) {
            const QPoint gap = i < found.size() ? found[i] - found[i - 1] : QPoint(alongSize, alongSize);
            const int alongGap = upright ? gap.y() : gap.x(), acrossGap = upright ? gap.x() : gap.y();
            if (i < found.size() && qAbs(alongGap) <= 2 && qAbs(acrossGap) <= kEdgeSlack)
                continue;
            if (i - first >= kShortestStretch)
                stretches.append({i - first, first});
            first = i;
        }
        std::stable_sort(stretches.begin(), stretches.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        int onSide = 0;
        for (const auto& [length, start] : std::as_const(stretches)) {
            const qsizetype count = qMax(qsizetype(1), length / kTabSpacing);
            for (qsizetype n = 0; n < count && onSide < kMostTabsASide; ++n) {
                const QPoint at = found[start + (2 * n + 1) * length / (2 * count)];
                bool crowded = false;
                for (const Tab& tab : std::as_const(tabs))
                    crowded = crowded || (tab.at - at).manhattanLength() < kTabWidth * 3 / 2;
                if (!crowded) {
                    tabs.append({at, side});
                    ++onSide;
                }
            }
        }
    }
    if (!tabs.isEmpty() || argb.isNull())
        return tabs;
    // Nowhere at the outline: a tab at each side's middle, to hang by.
    const int middle = argb.height() / 2;
    for (int x = 0; x < argb.width(); ++x)
        if (opaque(argb, x, middle)) {
            tabs.append({{x, middle}, Qt::LeftEdge});
            break;
        }
    for (int x = argb.width() - 1; x >= 0; --x)
        if (opaque(argb, x, middle)) {
            tabs.append({{x, middle}, Qt::RightEdge});
            break;
        }
    return tabs;
}

Layout layout(const Figure& figure, QSizeF pageMm)
{
    Layout laid;
    const QImage mask = figureMask(figure.body);
    int top = mask.height(), bottom = -1;
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x)
            if (mask.constScanLine(y)[x]) {
                top = qMin(top, y);
                bottom = qMax(bottom, y);
            }
    const int figureHeight = bottom >= top ? bottom - top + 1 : qMax(1, figure.body.height());

    Piece whole;
    QPoint ignored;
    const QImage composed = dressed(figure);
    // The figure piece: the figure and what it wears, without the background.
    QImage cutOut = composed;
    // An item over the body picture's top-left corner is no background.
    const QImage dressedMask = figureMask(composed, figure.body.isNull() ? 0 : figure.body.pixel(0, 0));
    for (int y = 0; y < cutOut.height(); ++y)
        for (int x = 0; x < cutOut.width(); ++x)
            if (!inMask(dressedMask, x, y))
                cutOut.setPixel(x, y, 0);
    whole.image = trimmed({cutOut, {0, 0}, false}, &ignored);
    laid.pieces.append(whole);
    for (const WornItem& item : figure.items) {
        Piece piece;
        piece.image = trimmed(item, &ignored);
        piece.tabs = tabsOf(mask, item);
        if (!piece.image.isNull())
            laid.pieces.append(piece);
    }

    // One scale: the figure about 20 cm tall, smaller where a piece would
    // not fit on a page.
    laid.mmPerPixel = kFigureHeightMm / figureHeight;
    const QSizeF area(pageMm.width() - 2 * kPageMarginMm, pageMm.height() - 2 * kPageMarginMm);
    for (const Piece& piece : std::as_const(laid.pieces)) {
        const QRectF room = reach(piece, laid.mmPerPixel);
        const double fit = qMin(area.width() / room.width(), area.height() / room.height());
        if (fit < 1)
            laid.mmPerPixel *= fit * 0.98;
    }
    laid.pages = placePieces(laid.pieces, laid.mmPerPixel, pageMm);
    return laid;
}

void usePaper(QPagedPaintDevice& device, Paper paper)
{
    device.setPageLayout(QPageLayout(QPageSize(paper == Paper::A4 ? QPageSize::A4 : QPageSize::Letter),
                                     QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
}

QString print(QPagedPaintDevice& device, const Figure& figure)
{
    if (figure.body.isNull())
        return QStringLiteral("no figure to print");
    const QPageLayout page = device.pageLayout();
    const QRectF full = page.fullRectPoints();
    const QSizeF pageMm = page.pageSize().size(QPageSize::Millimeter);
    const Layout laid = layout(figure, pageMm);
    QPainter painter;
    if (!painter.begin(&device))
        return QStringLiteral("the printer or file cannot be drawn on");
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Millimetres from the page's top-left corner; the device draws from
    // the corner of its margins.
    const double unitsPerMm = device.logicalDpiX() / 25.4;
    const QPointF margins = page.paintRectPoints().topLeft() - full.topLeft();
    painter.translate(-margins * (device.logicalDpiX() / 72.0));
    for (int number = 0; number < laid.pages; ++number) {
        if (number > 0 && !device.newPage()) {
            painter.end();
            return QStringLiteral("no new page");
        }
        for (const Piece& piece : laid.pieces) {
            if (piece.page != number)
                continue;
            const QRectF place(piece.place.topLeft() * unitsPerMm, piece.place.size() * unitsPerMm);
            const QSizeF pixel(place.width() / piece.image.width(), place.height() / piece.image.height());
            drawCutLine(painter, piece, place, unitsPerMm);
            for (const Tab& tab : piece.tabs)
                drawTab(painter, tab, place, pixel, unitsPerMm);
            painter.setRenderHint(QPainter::Antialiasing, false);
            drawPixels(painter, piece.image, place);
            painter.setRenderHint(QPainter::Antialiasing, true);
        }
    }
    return painter.end() ? QString() : QStringLiteral("the pages could not be finished");
}

}  // namespace PaperDoll
