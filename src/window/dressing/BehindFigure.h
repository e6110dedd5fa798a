#pragma once
#include "formats/dressing/FigureComposition.h"
#include "window/shell/WindowServices.h"

#include <QPoint>
#include <QStringList>

class PictureBox;

// The items that lie behind the figure, painted where the body picture's
// background lets them show. The body's see-through mask is made from the
// figure's bare surface once for each body picture, box size and back
// colour, and kept, so that a repaint looks at no pixel of the body.
class BehindFigure {
public:
    // The figure is the one bodyPic shows; store paints the items.
    BehindFigure(PictureBox* bodyPic, WindowServices::ItemStore& store);

    // The body of the figure as bodyPic shows it now.
    const FigureComposition::Body& body();
    // Paints items, moved by (dx, dy), on the figure as it stands (the
    // bare body, as Cls leaves it) where the body lets them show, each
    // over the one before.
    void paint(const QStringList& items, int dx, int dy);
    // Whether what lies behind the figure shows at point of the figure.
    bool seeThrough(QPoint point) { return body().seeThrough(point); }

private:
    PictureBox* bodyPic_;
    WindowServices::ItemStore& store_;
    FigureComposition::Body body_;
    // What the body was made from: the body picture, the box's size and
    // its back colour.
    struct Key {
        qint64 picture = -1;
        QSize size;
        int backColour = -1;
        bool operator==(const Key&) const = default;
    };
    Key key_;
};
