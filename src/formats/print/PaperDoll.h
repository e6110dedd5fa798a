#pragma once
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPagedPaintDevice;

// The dressed figure printed as a paper doll: the figure with its clothes,
// and each worn item on its own, all at one scale at which the figure
// stands about 20 cm tall, laid out on the pages with room to cut around
// each piece; each item with small tabs at its edges where it ends at the
// figure's outline, to fold behind the cut-out figure. Every stored pixel
// is printed as a square of its own colour, never blurred.
namespace PaperDoll {

// One worn item: its picture, see-through where the item has no pixel (an
// alpha of at least 128 is a pixel of the item), and where the picture's
// top-left corner lies on the body picture; behind: drawn behind the figure.
struct WornItem {
    QImage image;
    QPoint position;
    bool behind = false;
};

// The body picture, its worn items from the lowest layer up, and the
// figure as the window shows it dressed (null: composed here, the items
// behind the figure where the body picture shows its background, the
// others over it).
struct Figure {
    QImage body;
    QList<WornItem> items;
    QImage dressed;
};

enum class Paper { A4, Letter };

// How tall the figure stands on paper, unless the page cannot hold it.
inline constexpr double kFigureHeightMm = 200.0;
// The room around each piece for cutting, between pieces and at the
// page's edges.
inline constexpr double kCutRoomMm = 4.0;
inline constexpr double kPageMarginMm = 10.0;
// A tab: how far it reaches out of the item's edge and how wide it is
// there, in the figure's pixels before scaling.
inline constexpr int kTabLength = 8;
inline constexpr int kTabWidth = 12;

// A tab on an item's edge: the pixel of the item it grows from, in the
// item piece's picture, and the side it reaches out to.
struct Tab {
    QPoint at;
    Qt::Edge side = Qt::TopEdge;
};

// One piece to cut out: its picture (see-through around it), its tabs,
// and where it goes: the page, and the place of the picture on it in
// millimetres from the page's top-left corner.
struct Piece {
    QImage image;
    QList<Tab> tabs;
    int page = 0;
    QRectF place;
};

struct Layout {
    double mmPerPixel = 0;  // the one scale of every piece
    QList<Piece> pieces;    // the figure first, then the items from the lowest up
    int pages = 0;
};

// Which pixels of the body picture are the figure: those not of the
// background colour, the colour of its top-left pixel. A mask of the
// body's size (Format_Grayscale8, 255 for the figure).
QImage figureMask(const QImage& body);
// The same for a picture of the body dressed: those not of background.
QImage figureMask(const QImage& body, QRgb background);

// The figure dressed as the window shows it, where figure.dressed is null.
QImage dressed(const Figure& figure);

// Where an item of figure gets its tabs: the places where its edge ends at
// the figure's outline, at most a few a side; an item that meets the
// outline nowhere gets one at its leftmost and one at its rightmost edge.
// Positions in the item's picture.
QList<Tab> tabsOf(const QImage& figureMask, const WornItem& item);

// Lays the pieces out on pages of pageMm (portrait).
Layout layout(const Figure& figure, QSizeF pageMm);

// Gives device pages of paper, portrait, with the page margin.
void usePaper(QPagedPaintDevice& device, Paper paper);

// Prints figure on device (a PDF writer or a printer) on pages of the size
// it has; more pieces than a page holds go on further pages. Empty when
// done, else why not.
QString print(QPagedPaintDevice& device, const Figure& figure);

}  // namespace PaperDoll
