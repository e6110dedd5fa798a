// Items behind the figure: painted under the body, where its background
// lets them show.
#include "window/dressing/BehindFigure.h"

#include "window/controls/PictureBox.h"

BehindFigure::BehindFigure(PictureBox* bodyPic, WindowServices::ItemStore& store) : bodyPic_(bodyPic), store_(store) {}

const FigureComposition::Body& BehindFigure::body()
{
    const Key key{bodyPic_->Picture().cacheKey(), QSize(bodyPic_->ScaleWidth(), bodyPic_->ScaleHeight()),
                  bodyPic_->BackColor()};
    if (!(key == key_)) {
        body_ = FigureComposition::Body(bodyPic_->bareSurface(), bodyPic_->Picture().size());
        key_ = key;
    }
    return body_;
}

void BehindFigure::paint(const QStringList& items, int dx, int dy)
{
    const FigureComposition::Body& bare = body();
    QImage figure = bodyPic_->surface();
    if (figure.size() != bare.size())
        return;
    QRect painted;
    for (const QString& item : items) {
        // Each layer is painted as soon as it is read: reading the next
        // may move the kept ones.
        if (const ItemLayer::Layer* layer = store_.itemLayer(item, dx, dy)) {
            FigureComposition::paintBehind(figure, bare, *layer);
            painted |= layer->bounds;
        }
    }
    if (!painted.isEmpty())
        bodyPic_->pixels().paint(figure, painted);
}
